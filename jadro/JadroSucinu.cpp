/*
 * Sends real and complex products through one template: small ones go to the direct loop, the
 * others to the blocked driver with the tile kernels of the set that Zvolena returns. The memory
 * estimates ask the same selection for the tile width, so they follow a forced set too. The
 * settings are process-wide atomics that Nastav stores one by one, so set them before starting
 * products that must see all of them together.
 */
#include "jadro/JadroSucinu.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "jadro/BlokovySucin.h"
#include "jadro/Dlazdice.h"
#include "jadro/Mocnina.h"
#include "platforma/Platforma.h"
#include "platforma/PresnaAritmetika.h"
#include "vlakna/Vlakna.h"

namespace matice::JadroSucinu {

namespace {

std::atomic<SadaInstrukcii> vynutenaSada{SadaInstrukcii::Automaticka};
std::atomic<std::size_t> vynuteneBuffery{PredvoleneBufferyMocniny};

template <class Typ>
void Nasob(const typename Typ::Prvok* const* a, const typename Typ::Prvok* const* b,
           typename Typ::Prvok* const* c, std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    if (JeMaly<Typ>(m, k, n)) return NasobPriamo(a, b, c, m, k, n);
    SJadrom<Typ>([&]<class J>() { NasobPoBlokoch<Typ, J>(a, b, c, m, k, n); });
}

// Estimates the bytes of the packed right factor and of the helper threads' stacks. Whole panels
// are counted, since the last one is padded with zeros: with tiles 8 wide, n = 10 counts as 16
// columns.
template <class Typ>
Pamat PamatSucinu(std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    const std::uint64_t sirka = SJadrom<Typ>([]<class J>() { return std::uint64_t{J::NR}; });
    const std::uint64_t stlpcov = (n + sirka - 1) / sirka * sirka;
    // Past 2^32 the weighted count saturates, as the threads do long before.
    const auto vazene = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{Typ::Vaha} * n, UINT32_MAX));
    // One less than the thread count, because the calling thread works too and already has its
    // stack.
    const unsigned pomocnikov = Vlakna::Pocet(m, k, vazene) - 1;
    // Multiplied as doubles, since the byte count of huge dimensions could overflow 64 bits.
    return {static_cast<double>(k) * static_cast<double>(stlpcov) * Typ::NaStlpec *
                sizeof(typename Typ::Cislo),
            static_cast<double>(pomocnikov) * static_cast<double>(Platforma::ZasobnikVlakna())};
}

}  // namespace

bool Dostupna(SadaInstrukcii sada) {
#define MATICE_SADA_DOSTUPNA(SADA, NAZOV, ZOSTAVENA, MA, ...) \
    if (sada == SadaInstrukcii::SADA) return (ZOSTAVENA) && (MA);
    MATICE_SADY(MATICE_SADA_DOSTUPNA)
#undef MATICE_SADA_DOSTUPNA
    return sada == SadaInstrukcii::Automaticka;
}

const char* Nazov(SadaInstrukcii sada) {
#define MATICE_SADA_NAZOV(SADA, NAZOV, ...) \
    if (sada == SadaInstrukcii::SADA) return NAZOV;
    MATICE_SADY(MATICE_SADA_NAZOV)
#undef MATICE_SADA_NAZOV
    return "automatic";
}

void Nastav(SadaInstrukcii sada, unsigned vlakna, std::size_t bufferyMocniny) {
    vynutenaSada = sada;
    vynuteneBuffery = bufferyMocniny;
    Vlakna::NastavPocet(vlakna);
}

std::size_t BufferyMocniny() { return vynuteneBuffery; }

// A forced set is returned without asking Dostupna, so whoever forces one must check it first.
// Otherwise the first set in registry order that passes all three conditions wins, with Prenosna
// as the fallback.
SadaInstrukcii Zvolena() {
    const SadaInstrukcii sada = vynutenaSada;
    if (sada != SadaInstrukcii::Automaticka) return sada;
#define MATICE_SADA_ZVOLENA(SADA, NAZOV, ZOSTAVENA, MA, ZVOLENA, ...) \
    if ((ZOSTAVENA) && (MA) && (ZVOLENA)) return SadaInstrukcii::SADA;
    MATICE_SADY(MATICE_SADA_ZVOLENA)
#undef MATICE_SADA_ZVOLENA
    return SadaInstrukcii::Prenosna;
}

void NasobRealne(const double* const* a, const double* const* b, double* const* c, std::uint32_t m,
                 std::uint32_t k, std::uint32_t n) {
    Nasob<Realne>(a, b, c, m, k, n);
}

void NasobKomplexne(const Komplex* const* a, const Komplex* const* b, Komplex* const* c,
                    std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    Nasob<Komplexne>(a, b, c, m, k, n);
}

Pamat PamatPrace(Praca praca, std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    switch (praca) {
        case Praca::KomplexnySucin:
            return PamatSucinu<Komplexne>(m, k, n);
        case Praca::Mocnina: {
            // A power multiplies n x n matrices, so m and k are ignored here.
            Pamat pamat = PamatSucinu<Realne>(n, n, n);
            pamat.buffery += PamatMocniny(n);
            return pamat;
        }
        default:
            return PamatSucinu<Realne>(m, k, n);
    }
}

}  // namespace matice::JadroSucinu
