#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>

// The inner work of the matrix products. Every element of a product is a running sum that
// starts at +0.0 and adds the products for p = 0, 1, ..., k-1 in that order, each product
// rounded before it is added; every path below keeps exactly that sequence of roundings, so
// all of them, on any number of threads, give the same bits.
namespace JadroSucinu {

enum class Cesta {
    Automaticka,  // the fastest one this processor has
    Prenosna,     // plain C++, for any compiler and processor
    Avx2,
    Avx512,
};

// Whether this processor and this build can take the path.
bool Dostupna(Cesta cesta);

// For tests and benchmarks: the path to take (Automaticka: the fastest available) and the
// number of threads (0: as many as pay off, up to all of the processor's).
void Nastav(Cesta cesta, unsigned vlakna);

// The path that products take now, never Automaticka.
Cesta Zvolena();

// How many threads a product of m x k by k x n elements gets.
unsigned PocetVlakien(std::uint32_t m, std::uint32_t k, std::uint32_t n);

// Memory for packed panels, aligned for the widest vector loads.
template <class T>
struct UvolniZarovnane {
    void operator()(T* p) const { ::operator delete[](p, std::align_val_t{64}); }
};
template <class T>
using ZarovnanePole = std::unique_ptr<T[], UvolniZarovnane<T>>;
template <class T>
ZarovnanePole<T> Zarovnane(std::size_t pocet) {
    return ZarovnanePole<T>(
        static_cast<T*>(::operator new[](pocet * sizeof(T), std::align_val_t{64})));
}

// Runs praca(od, do) over disjoint ranges of the rows 0 .. m-1, each a multiple of `krok`
// long but the last, on `vlakna` threads.
void PoRiadkoch(std::uint32_t m, std::uint32_t krok, unsigned vlakna,
                const std::function<void(std::uint32_t, std::uint32_t)>& praca);

// c (m x n) = a (m x k) times b (k x n), all as row tables; c may not share rows with a or b.
void NasobRealne(const double* const* a, const double* const* b, double* const* c, std::uint32_t m,
                 std::uint32_t k, std::uint32_t n);

}  // namespace JadroSucinu
