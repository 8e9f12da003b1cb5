#pragma once

#include <cstddef>
#include <cstdint>

#include "jadro/sady/SadyInstrukcii.h"

class Komplex;

// The inner work of the matrix products. Every element of a product is a running sum that
// starts at +0 and adds the products for p = 0, 1, ..., k-1 in that order, each product
// rounded before it is added (a complex one as Komplex computes it, each of its four real
// products rounded to float first); every path below keeps exactly that sequence of
// roundings, so all of them, on any number of threads, give the same bits.
namespace matice::JadroSucinu {

// The instruction set whose tile kernels the products use: Automaticka, then the sets of the
// registry in sady/SadyInstrukcii.h.
#define MATICE_SADA_MENO(SADA, ...) SADA,
enum class SadaInstrukcii {
    Automaticka,  // the fastest one this processor has
    MATICE_SADY(MATICE_SADA_MENO)
};
#undef MATICE_SADA_MENO

// The most bytes that the threads of a power take for buffers of their own rows, unless a
// test sets another bound.
inline constexpr std::size_t PredvoleneBufferyMocniny = std::size_t{4} << 20;

// Whether this processor and this build can take the instruction set.
bool Dostupna(SadaInstrukcii sada);

// The set's name for people: "AVX2", "portable", "automatic".
const char* Nazov(SadaInstrukcii sada);

// For tests and benchmarks: the instruction set to use (Automaticka: the fastest available),
// the number of threads (0: as many as pay off, up to all of the processor's), and the most
// bytes that the threads of a power may take for buffers of their own rows before they share
// one buffer (0: they always share).
void Nastav(SadaInstrukcii sada, unsigned vlakna,
            std::size_t bufferyMocniny = PredvoleneBufferyMocniny);

// The most bytes of a power's per-thread buffers, as Nastav set it.
std::size_t BufferyMocniny();

// The instruction set that products use now, never Automaticka.
SadaInstrukcii Zvolena();

// c (m x n) = a (m x k) times b (k x n), all as row tables; c may not share rows with a or b.
void NasobRealne(const double* const* a, const double* const* b, double* const* c, std::uint32_t m,
                 std::uint32_t k, std::uint32_t n);
void NasobKomplexne(const Komplex* const* a, const Komplex* const* b, Komplex* const* c,
                    std::uint32_t m, std::uint32_t k, std::uint32_t n);

// Releases the memory that the products keep from one to the next (the packed panels of the
// last one): for a program that is done with large products, and for the tests.
void UvolniPamat();

// The work whose memory PamatPrace tells.
enum class Praca { RealnySucin, KomplexnySucin, Mocnina };

// What the engine takes for one piece of work beside its factors and its result, in bytes.
struct Pamat {
    // Written: the right factor (k x n) packed for the tiles of the instruction set in use,
    // its last panel filled up with zeros; for a power also a snapshot of an earlier power and
    // the buffers of rows.
    double buffery;
    // Address space alone: the stacks of the helper threads that the work starts.
    double zasobniky;
};

// For a product of m x k by k x n, or a power of an n x n base (m = k = n).
Pamat PamatPrace(Praca praca, std::uint32_t m, std::uint32_t k, std::uint32_t n);

}  // namespace matice::JadroSucinu
