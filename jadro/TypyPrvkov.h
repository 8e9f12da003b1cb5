#pragma once

// The element types of the products, as the blocked driver and the tiles take them: real
// elements in panels of doubles, complex ones with their parts apart in panels of floats.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "komplex/Komplex.h"

namespace matice::JadroSucinu {

// An element type for the blocked driver gives:
//   Prvok        the element of the row tables
//   Cislo        the number that the packed panels hold
//   NaStlpec     how many numbers one column of the right factor takes in a panel, per p
//   Vaha         how many real multiply-adds one multiply-add of elements is worth
//   MalySucin    up to how many multiply-adds a product is done directly
//   BezBalenia   up to how many its whole panels are read from the right factor's rows, on
//                the kernels MikroPriamo (0: always packed)
//   Mikro        the type of its tile kernels, which Dlazdica (below) calls
//   Zbal<NR>(ciel, riadok, j0, n)
//                the panel's numbers for one p: the columns j0 .. j0 + NR - 1 of one row of
//                the right factor, zeros past its column n - 1

// How many vectors of the tiles of J (of the table below) hold `stlpcov` columns of a tile: the
// kernel of that many, mikra[VektorovPre<J>(stlpcov) - 1], carries the tile.
template <class J>
constexpr std::uint32_t VektorovPre(std::uint32_t stlpcov) {
    return (stlpcov + J::Sirka - 1) / J::Sirka;
}

// Real elements: panels of doubles.
struct Realne {
    using Prvok = double;
    using Cislo = double;
    static constexpr std::size_t NaStlpec = 1;
    static constexpr std::uint32_t Vaha = 1;
    static constexpr std::uint64_t MalySucin = 4096;
    // A tile of MR rows by NR columns, cr[r][j], carried over one slice of kc values of p:
    // cr[r][j] = cr[r][j] + ar[r][p] * bp[p * NR + j] for p ascending, each product rounded
    // first; with `prvy` the sums start at +0.0 instead of what cr holds. Its last vector of
    // columns holds `posledny` of them: it neither reads nor writes the others.
    using Mikro = void (*)(const double* const* ar, const double* bp, std::uint32_t kc,
                           double* const* cr, bool prvy, std::uint32_t posledny);
    static constexpr std::uint64_t BezBalenia = 100 * 100 * 100;
    // The same on a whole tile whose panel is the rows br[p] of the right factor, from column
    // j0.
    using MikroPriamo = void (*)(const double* const* ar, const double* const* br, std::uint32_t j0,
                                 std::uint32_t kc, double* const* cr, bool prvy);

    template <int NR>
    static void Zbal(double* ciel, const double* riadok, std::uint32_t j0, std::uint32_t n) {
        // The panel's columns from j0 lie before n (j0 < n).
        if (j0 + NR <= n) {  // a whole panel, in moves of vectors without a call
            std::memcpy(ciel, riadok + j0, NR * sizeof(double));
            return;
        }
        const std::uint32_t platnych = n - j0;
        for (std::uint32_t j = 0; j < platnych; ++j) ciel[j] = riadok[j0 + j];
        std::fill(ciel + platnych, ciel + NR, 0.0);
    }
};

// Complex elements: the real and the imaginary parts apart, in the panels (for each p, NR
// real parts and then NR imaginary parts) and in the kernels' registers. The order of every
// operation is Komplex's: sum.re + (ar br - ai bi), sum.im + (ar bi + ai br).
struct Komplexne {
    using Prvok = Komplex;
    using Cislo = float;
    static constexpr std::size_t NaStlpec = 2;
    static constexpr std::uint32_t Vaha = 4;
    static constexpr std::uint64_t MalySucin = 1024;
    // A tile of MR x NR over one slice of kc values of p, in the rows cr of complex numbers
    // as the tables hold them (each kernel takes the parts apart and puts them back
    // together): cr[r][j] = cr[r][j] + ar[r][p] * b(p, j) for p ascending, in the order of
    // Komplex's own product and sum; with `prvy` the sums start at (+0, +0). Its last vector
    // of columns holds `posledny` of them, as the real one's.
    using Mikro = void (*)(const Komplex* const* ar, const float* bp, std::uint32_t kc,
                           Komplex* const* cr, bool prvy, std::uint32_t posledny);
    // Always packed, with the parts apart: the kernels from rows are declared for the table's
    // sake, and no set makes them.
    static constexpr std::uint64_t BezBalenia = 0;
    using MikroPriamo = void (*)(const Komplex* const* ar, const Komplex* const* br,
                                 std::uint32_t j0, std::uint32_t kc, Komplex* const* cr, bool prvy);

    template <int NR>
    static void Zbal(float* __restrict ciel, const Komplex* __restrict riadok, std::uint32_t j0,
                     std::uint32_t n) {
        if (j0 + NR <= n) {  // a whole panel, without a test per element
            for (std::uint32_t j = 0; j < NR; ++j) {
                ciel[j] = riadok[j0 + j].re;
                ciel[NR + j] = riadok[j0 + j].im;
            }
            return;
        }
        const std::uint32_t platnych = n - j0;
        for (std::uint32_t j = 0; j < platnych; ++j) {
            ciel[j] = riadok[j0 + j].re;
            ciel[NR + j] = riadok[j0 + j].im;
        }
        std::fill(ciel + platnych, ciel + NR, 0.0f);
        std::fill(ciel + NR + platnych, ciel + 2 * NR, 0.0f);
    }
};

// The rows of a tile of the result for its kernel, c[0 .. riadkov) from column j0, and
// `nasob(polovica, cr)` on them: on the kernels of J of half of MR rows where `polovica`, where
// the tile has no more (the rows past it then cost no arithmetic beyond half a tile). The
// kernel's rows past the tile's last one go into a tile of their own, which nothing reads.
template <class J, class Prvok, class Nasob>
[[gnu::always_inline]] inline void DoRiadkov(Prvok* const* c, std::uint32_t j0,
                                             std::uint32_t riadkov, bool prvy, Nasob nasob) {
    constexpr int MR = J::MR;
    constexpr int NR = J::NR;
    const bool polovica = riadkov <= J::Polovica;
    const std::uint32_t riadkovMikra = polovica ? J::Polovica : MR;
    Prvok* cr[MR];
    if (riadkov == riadkovMikra) {
        for (std::uint32_t r = 0; r < riadkov; ++r) cr[r] = c[r] + j0;
        nasob(polovica, cr);
        return;
    }
    Prvok navyse[MR][NR];
    for (std::uint32_t r = 0; r < riadkovMikra; ++r) {
        cr[r] = r < riadkov ? c[r] + j0 : navyse[r];
        if (r >= riadkov && !prvy) std::fill_n(navyse[r], NR, Prvok{});
    }
    nasob(polovica, cr);
}

// One tile of the result on the kernels of J (of the table in Dlazdice.h) carried over one
// slice of kc values of p: the rows c[0 .. riadkov) in the columns j0 .. j0 + stlpcov, from
// the rows ar of the left factor and the panel; its sums start at +0 where `prvy`, and go on
// from what c holds otherwise. The columns go straight into the result, the last vector's
// past the tile's end masked off, on the kernel of the fewest vectors that hold them.
template <class Typ, class J>
void Dlazdica(const typename Typ::Prvok* const* ar, const typename Typ::Cislo* panel,
              std::uint32_t kc, typename Typ::Prvok* const* c, std::uint32_t j0,
              std::uint32_t riadkov, std::uint32_t stlpcov, bool prvy) {
    const std::uint32_t vektorov = VektorovPre<J>(stlpcov);
    const std::uint32_t posledny = stlpcov - (vektorov - 1) * J::Sirka;
    DoRiadkov<J>(c, j0, riadkov, prvy, [&](bool polovica, typename Typ::Prvok* const* cr) {
        (polovica ? J::mikraPolovice : J::mikra)[vektorov - 1](ar, panel, kc, cr, prvy, posledny);
    });
}

// The same for a whole panel's columns read straight from the right factor's rows br[p].
template <class Typ, class J>
void DlazdicaZRiadkov(const typename Typ::Prvok* const* ar, const typename Typ::Prvok* const* br,
                      std::uint32_t kc, typename Typ::Prvok* const* c, std::uint32_t j0,
                      std::uint32_t riadkov, bool prvy) {
    DoRiadkov<J>(c, j0, riadkov, prvy, [&](bool polovica, typename Typ::Prvok* const* cr) {
        (polovica ? J::mikroPriamoPolovice : J::mikroPriamo)(ar, br, j0, kc, cr, prvy);
    });
}

}  // namespace matice::JadroSucinu
