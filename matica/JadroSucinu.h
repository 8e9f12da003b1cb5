#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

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
    // AVX2's encoding on 128-bit vectors, for processors that split every 256-bit operation
    // in two halves (the first Zen generations), where its tiles measured faster
    Avx2Polovicne,
    Avx512,
    Neon,  // Advanced SIMD, which every 64-bit ARM processor has
};

// Whether this processor and this build can take the instruction set.
bool Dostupna(SadaInstrukcii sada);

// For tests and benchmarks: the instruction set to use (Automaticka: the fastest available),
// the number of threads (0: as many as pay off, up to all of the processor's), and the most
// bytes that the threads of a power may take for buffers of their own rows before they share
// one buffer (0: they always share).
void Nastav(SadaInstrukcii sada, unsigned vlakna, std::size_t bufferyMocniny = 4u << 20);

// The most bytes of KrokyMocniny's per-thread buffers, as Nastav set it.
std::size_t BufferyMocniny();

// The instruction set that products use now, never Automaticka.
SadaInstrukcii Zvolena();

// c (m x n) = a (m x k) times b (k x n), all as row tables; c may not share rows with a or b.
void NasobRealne(const double* const* a, const double* const* b, double* const* c, std::uint32_t m,
                 std::uint32_t k, std::uint32_t n);

// What one pass of a power found about the new power, bit for bit.
struct Porovnanie {
    bool akoPredosla = true;  // equal to the power before it
    bool akoSnimka = true;    // equal to the snapshot (where it was asked for)
};

// The passes of a power of a square n x n base, each y = y x base in place, with the rounding
// of NasobRealne: the base is packed once for all of them, and a pass holds only a buffer of
// a few rows beside y. The base must not change while the object lives.
class KrokyMocniny {
public:
    KrokyMocniny(const double* const* zaklad, std::uint32_t n);
    ~KrokyMocniny();
    KrokyMocniny(const KrokyMocniny&) = delete;
    KrokyMocniny& operator=(const KrokyMocniny&) = delete;

    // y = y x base. Compares the new power with the old one, and where `porovnaj` with the
    // snapshot s; where `uloz`, s then holds the new power. s may be null where neither is
    // asked.
    Porovnanie Krok(double* const* y, double* const* s, bool porovnaj, bool uloz);

    struct Cesta;

private:
    std::unique_ptr<Cesta> cesta;
};

}  // namespace matice::JadroSucinu
