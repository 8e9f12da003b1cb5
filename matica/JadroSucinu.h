#pragma once

#include <cstdint>

// The inner work of the matrix products. Every element of a product is a running sum that
// starts at +0.0 and adds the products for p = 0, 1, ..., k-1 in that order, each product
// rounded before it is added; every path below keeps exactly that sequence of roundings, so
// all of them, on any number of threads, give the same bits.
namespace matice::JadroSucinu {

// The instruction set whose tile kernels the products use.
enum class SadaInstrukcii {
    Automaticka,  // the fastest one this processor has
    Prenosna,     // plain C++, for any compiler and processor
    Avx2,
    Avx512,
    Neon,  // Advanced SIMD, which every 64-bit ARM processor has
};

// Whether this processor and this build can take the instruction set.
bool Dostupna(SadaInstrukcii sada);

// For tests and benchmarks: the instruction set to use (Automaticka: the fastest available)
// and the number of threads (0: as many as pay off, up to all of the processor's).
void Nastav(SadaInstrukcii sada, unsigned vlakna);

// The instruction set that products use now, never Automaticka.
SadaInstrukcii Zvolena();

// c (m x n) = a (m x k) times b (k x n), all as row tables; c may not share rows with a or b.
void NasobRealne(const double* const* a, const double* const* b, double* const* c, std::uint32_t m,
                 std::uint32_t k, std::uint32_t n);

}  // namespace matice::JadroSucinu
