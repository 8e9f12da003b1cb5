/*
 * Runs the matrix products of real and complex elements and tells how much memory they take. A
 * product goes through one template: small ones are multiplied directly, the others go to the
 * blocked driver on the kernels of the instruction set in use. That set, forced or picked from the
 * registry, also gives the panel width that the memory figures rest on. One block for packed
 * panels stays behind between products in an atomic pointer, and whoever exchanges it out owns it
 * alone.
 */
#include "jadro/Sucin.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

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
    // The set is chosen once per product; J then reaches the whole blocked driver as a type, so
    // tile sizes are compile-time constants there.
    SJadrom<Typ>([&]<class J>() { NasobPoBlokoch<Typ, J>(a, b, c, m, k, n); });
}

// The figure is that of the blocked path, even for a product small enough for NasobPriamo.
template <class Typ>
Pamat PamatSucinu(std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    const std::uint64_t sirka = SJadrom<Typ>([]<class J>() { return std::uint64_t{J::NR}; });
    // Whole panels: with NR = 12, n = 13 gives (13 + 11) / 12 * 12 = 24 columns.
    const std::uint64_t stlpcov = (n + sirka - 1) / sirka * sirka;
    // Past 2^32 the weighted count saturates, as the threads do long before.
    const auto vazene = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{Typ::Vaha} * n, UINT32_MAX));
    // The calling thread is one of the count and brings its own stack.
    const unsigned pomocnikov = Vlakna::Pocet(m, k, vazene) - 1;
    // Multiplied as doubles, since the byte count of huge sizes could overflow an integer.
    return {static_cast<double>(k) * static_cast<double>(stlpcov) * Typ::NaStlpec *
                sizeof(typename Typ::Cislo),
            static_cast<double>(pomocnikov) * static_cast<double>(Platforma::ZasobnikVlakna())};
}

// The kept block of packed panels, or null. A block starts with its size, in the first 64
// bytes, which keep the panels after it aligned.
constexpr std::size_t Hlavicka = 64;
std::atomic<void*> odlozenyBlok{nullptr};

// Takes null, so that callers can pass on whatever an exchange returned.
void UvolniBlok(void* blok) {
    if (blok == nullptr) return;
    std::size_t bajtov;
    std::memcpy(&bajtov, blok, sizeof bajtov);
    Platforma::UvolniVelkyBlok(blok, bajtov);
}

// A forked child has none of the threads that use the kept block: it releases its copy, as
// the child of a program that forks to run another one needs none of it.
void PoForkuVDietati() { UvolniBlok(odlozenyBlok.exchange(nullptr)); }

}  // namespace

PamatPanelov::PamatPanelov(std::size_t bajtov) {
    static const bool priForku = (Platforma::PriForku(nullptr, nullptr, PoForkuVDietati), true);
    (void)priForku;
    const std::size_t potrebnych = Hlavicka + bajtov;
    // Taking the block leaves null behind, so a product running at once allocates its own. The
    // acquire pairs with the destructor's release, which makes the size in the header visible
    // here.
    blok = odlozenyBlok.exchange(nullptr, std::memory_order_acquire);
    if (blok != nullptr) {
        std::size_t odlozenych;
        std::memcpy(&odlozenych, blok, sizeof odlozenych);
        // A larger block is reused whole and its header keeps the size it was allocated with,
        // which its release needs.
        if (odlozenych < potrebnych) {
            UvolniBlok(blok);
            blok = nullptr;
        }
    }
    if (blok == nullptr) {
        blok = Platforma::AlokujVelkyBlok(potrebnych);
        if (blok == nullptr) throw std::bad_alloc();
        std::memcpy(blok, &potrebnych, sizeof potrebnych);
    }
    data = static_cast<char*>(blok) + Hlavicka;
}

// Keeps the block given back last: a block of another product that runs at once is released.
PamatPanelov::~PamatPanelov() {
    UvolniBlok(odlozenyBlok.exchange(blok, std::memory_order_acq_rel));
}

void UvolniPamat() { UvolniBlok(odlozenyBlok.exchange(nullptr, std::memory_order_acq_rel)); }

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

SadaInstrukcii Zvolena() {
    const SadaInstrukcii sada = vynutenaSada;
    if (sada != SadaInstrukcii::Automaticka) return sada;
// The first set in the registry's order that meets all three conditions wins, so reordering
// MATICE_SADY changes the choice. A set with ZVOLENA false can still be forced through Nastav.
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
            Pamat pamat = PamatSucinu<Realne>(n, n, n);
            // A power is counted as a real n x n product, whatever m and k say.
            pamat.buffery += PamatMocniny(n);
            return pamat;
        }
        default:
            return PamatSucinu<Realne>(m, k, n);
    }
}

}  // namespace matice::JadroSucinu
