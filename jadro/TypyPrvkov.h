#pragma once

// The element types of the products, as the blocked driver and the tiles take them: real
// elements in panels of doubles, complex ones with their parts apart in panels of floats.
#include <algorithm>
#include <array>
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
//   Mikro        the type of its tile kernels
//   Zbal<NR>(ciel, riadok, j0, n)
//                the panel's numbers for one p: the columns j0 .. j0 + NR - 1 of one row of
//                the right factor, zeros past its column n - 1
//   Dlazdica<J>(ar, panel, kc, c, j0, riadkov, stlpcov, prvy)
//                one tile of the result on the kernels of J (of the table below) carried over
//                one slice of kc values of p: the rows c[0 .. riadkov) in the columns
//                j0 .. j0 + stlpcov, from the rows ar of the left factor and the panel; its
//                sums start at +0 where `prvy`, and go on from what c holds otherwise

// How many vectors of the tiles of J (of the table below) hold `stlpcov` columns of a tile: the
// kernel of that many, mikra[VektorovPre<J>(stlpcov) - 1], carries the tile.
template <class J>
constexpr std::uint32_t VektorovPre(std::uint32_t stlpcov) {
    return (stlpcov + J::Sirka - 1) / J::Sirka;
}

// Real elements: panels of doubles, and tiles that the kernels carry straight in the rows of
// the result where the tile is whole.
struct Realne {
    using Prvok = double;
    using Cislo = double;
    static constexpr std::size_t NaStlpec = 1;
    static constexpr std::uint32_t Vaha = 1;
    static constexpr std::uint64_t MalySucin = 4096;
    // A tile of MR rows by NR columns, cr[r][j], carried over one slice of kc values of p:
    // cr[r][j] = cr[r][j] + ar[r][p] * bp[p * NR + j] for p ascending, each product rounded
    // first; with `prvy` the sums start at +0.0 instead of what cr holds.
    using Mikro = void (*)(const double* const* ar, const double* bp, std::uint32_t kc,
                           double* const* cr, bool prvy);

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

    template <class J>
    static void Dlazdica(const double* const* ar, const double* panel, std::uint32_t kc,
                         double* const* c, std::uint32_t j0, std::uint32_t riadkov,
                         std::uint32_t stlpcov, bool prvy) {
        constexpr int MR = J::MR;
        constexpr int NR = J::NR;
        // The kernel of the fewest vectors that hold the tile's columns, and of half the rows
        // where the tile has no more: at the edges of a product, the columns past its end cost
        // no arithmetic beyond their last vector, and the rows past it none beyond half a tile.
        const std::uint32_t vektorov = VektorovPre<J>(stlpcov);
        const bool polovica = riadkov <= J::Polovica;
        const Mikro mikro = (polovica ? J::mikraPolovice : J::mikra)[vektorov - 1];
        const std::uint32_t riadkovMikra = polovica ? J::Polovica : MR;
        double* cr[MR];
        if (stlpcov == vektorov * J::Sirka) {
            // Whole vectors go straight into the result; the kernel's rows past the tile's
            // last one into a tile of their own, which nothing reads.
            double navyse[MR][NR];
            for (std::uint32_t r = 0; r < riadkovMikra; ++r) {
                cr[r] = r < riadkov ? c[r] + j0 : navyse[r];
                if (r >= riadkov && !prvy) std::fill_n(navyse[r], NR, 0.0);
            }
            mikro(ar, panel, kc, cr, prvy);
            return;
        }
        // Any other edge tile goes through a full one. The first slice starts every sum at
        // +0.0 in the kernel itself; later ones go on from the partial sums in c, in the columns
        // that the kernel reads.
        double dlazdica[MR][NR];
        for (std::uint32_t r = 0; r < riadkovMikra; ++r) cr[r] = dlazdica[r];
        if (!prvy)
            for (std::uint32_t r = 0; r < riadkovMikra; ++r)
                for (std::uint32_t j = 0; j < vektorov * J::Sirka; ++j)
                    dlazdica[r][j] = r < riadkov && j < stlpcov ? c[r][j0 + j] : 0.0;
        mikro(ar, panel, kc, cr, prvy);
        for (std::uint32_t r = 0; r < riadkov; ++r)
            for (std::uint32_t j = 0; j < stlpcov; ++j) c[r][j0 + j] = dlazdica[r][j];
    }
};

// Complex elements: the real and the imaginary parts apart, in the panels (for each p, NR
// real parts and then NR imaginary parts) and in the tiles. The order of every operation is
// Komplex's: sum.re + (ar br - ai bi), sum.im + (ar bi + ai br).
struct Komplexne {
    using Prvok = Komplex;
    using Cislo = float;
    static constexpr std::size_t NaStlpec = 2;
    static constexpr std::uint32_t Vaha = 4;
    static constexpr std::uint64_t MalySucin = 1024;
    // A tile of MR x NR over one slice of kc values of p, its real parts at t and its
    // imaginary ones at t + MR NR, from the sums that t holds.
    using Mikro = void (*)(const Komplex* const* ar, const float* bp, std::uint32_t kc, float* t);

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

    template <class J>
    static void Dlazdica(const Komplex* const* ar, const float* panel, std::uint32_t kc,
                         Komplex* const* c, std::uint32_t j0, std::uint32_t riadkov,
                         std::uint32_t stlpcov, bool prvy) {
        // A tile of no more rows than half of one, on the kernel of half the rows: in its own
        // layout, with the imaginary parts after its R rows of real ones.
        if (riadkov <= J::Polovica)
            CezDlazdicu<J, J::Polovica>(J::mikraPolovice, ar, panel, kc, c, j0, riadkov, stlpcov,
                                        prvy);
        else
            CezDlazdicu<J, J::MR>(J::mikra, ar, panel, kc, c, j0, riadkov, stlpcov, prvy);
    }

private:
    template <class J, int R>
    static void CezDlazdicu(const std::array<Mikro, J::Vektorov>& mikra, const Komplex* const* ar,
                            const float* panel, std::uint32_t kc, Komplex* const* c,
                            std::uint32_t j0, std::uint32_t riadkov, std::uint32_t stlpcov,
                            bool prvy) {
        constexpr int NR = J::NR;
        // The first slice starts every sum at (+0, +0); later ones go on from the partial sums
        // in c.
        alignas(64) float t[2 * R * NR];
        float* const tim = t + R * NR;
        // A whole tile goes through loops of fixed bounds, which the compiler makes of vectors.
        const bool cela = riadkov == R && stlpcov == NR;
        if (prvy) {
            std::fill_n(t, 2 * R * NR, 0.0f);
        } else if (cela) {
            for (std::uint32_t r = 0; r < R; ++r)
                for (std::uint32_t j = 0; j < NR; ++j) {
                    t[r * NR + j] = c[r][j0 + j].re;
                    tim[r * NR + j] = c[r][j0 + j].im;
                }
        } else {
            for (std::uint32_t r = 0; r < R; ++r)
                for (std::uint32_t j = 0; j < NR; ++j) {
                    const bool platny = r < riadkov && j < stlpcov;
                    t[r * NR + j] = platny ? c[r][j0 + j].re : 0.0f;
                    tim[r * NR + j] = platny ? c[r][j0 + j].im : 0.0f;
                }
        }
        // The kernel of the fewest vectors that hold the tile's columns.
        mikra[VektorovPre<J>(stlpcov) - 1](ar, panel, kc, t);
        // The parts stored straight into the result: no call per element.
        const auto uloz = [&](std::uint32_t riadkovUloz, std::uint32_t stlpcovUloz) {
            for (std::uint32_t r = 0; r < riadkovUloz; ++r) {
                Komplex* const riadok = c[r] + j0;
                for (std::uint32_t j = 0; j < stlpcovUloz; ++j) {
                    riadok[j].re = t[r * NR + j];
                    riadok[j].im = tim[r * NR + j];
                }
            }
        };
        if (cela)
            uloz(R, NR);
        else
            uloz(riadkov, stlpcov);
    }
};

}  // namespace matice::JadroSucinu
