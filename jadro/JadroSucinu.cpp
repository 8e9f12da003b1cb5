#include "jadro/JadroSucinu.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "jadro/BlokovySucin.h"
#include "jadro/Dlazdice.h"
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

template <class Typ>
double PamatSucinu(std::uint32_t k, std::uint32_t n) {
    const std::uint64_t sirka = SJadrom<Typ>([]<class J>() { return std::uint64_t{J::NR}; });
    const std::uint64_t stlpcov = (n + sirka - 1) / sirka * sirka;
    return static_cast<double>(k) * static_cast<double>(stlpcov) * Typ::NaStlpec *
           sizeof(typename Typ::Cislo);
}

}  // namespace

bool Dostupna(SadaInstrukcii sada) {
    switch (sada) {
        case SadaInstrukcii::Automaticka:
        case SadaInstrukcii::Prenosna:
            return true;
#ifdef MATICE_X86
        case SadaInstrukcii::Avx2:
        case SadaInstrukcii::Avx2Polovicne:
            return __builtin_cpu_supports("avx2");
        case SadaInstrukcii::Avx512:
        case SadaInstrukcii::Avx512Vlozene:
            return __builtin_cpu_supports("avx512f");
#endif
#ifdef MATICE_ARM64
        case SadaInstrukcii::Neon:
            return true;
#endif
#ifdef MATICE_WASM_SIMD
        // A module built with SIMD128 loads only where the engine has it.
        case SadaInstrukcii::Simd128:
            return true;
#endif
        default:
            return false;
    }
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
    if (Dostupna(SadaInstrukcii::Neon)) return SadaInstrukcii::Neon;
    if (Dostupna(SadaInstrukcii::Simd128)) return SadaInstrukcii::Simd128;
#ifdef MATICE_X86
    // Family 19h with AVX-512 is the fourth Zen generation. On the fifth (family 1Ah) the tiles
    // with a broadcast of their own measured 20 % faster.
    if (Dostupna(SadaInstrukcii::Avx512))
        return __builtin_cpu_is("amdfam19h") ? SadaInstrukcii::Avx512Vlozene
                                             : SadaInstrukcii::Avx512;
    // Measured on the first Zen generation: the 128-bit tiles are 10 to 20 % faster there.
    if (Dostupna(SadaInstrukcii::Avx2))
        return __builtin_cpu_is("znver1") ? SadaInstrukcii::Avx2Polovicne : SadaInstrukcii::Avx2;
#endif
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

double PamatRealnehoSucinu(std::uint32_t k, std::uint32_t n) { return PamatSucinu<Realne>(k, n); }

double PamatKomplexnehoSucinu(std::uint32_t k, std::uint32_t n) {
    return PamatSucinu<Komplexne>(k, n);
}

}  // namespace matice::JadroSucinu
