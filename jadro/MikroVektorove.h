#pragma once

// The tile kernels of every instruction set, written once over the set's vectors. A set's
// file defines MATICE_CIEL (the attributes of its kernels: the instruction set they may use)
// and a description V of its vectors, then includes this header, whose kernels then belong to
// that file alone. V gives:
//   Typ                     the vector
//   Sirka                   how many numbers it holds
//   Nula()                  a vector of +0
//   Nacitaj(p), Uloz(p, v)  Sirka numbers from or to p, of any alignment
//   NacitajZarovnane(p)     Sirka numbers from p, aligned to the panels' 64 bytes
//   Krat(a, v)              *a times every number of v, each product rounded
//   Plus(u, v), Minus(u, v) number by number, each rounded
// A multiplication, then the addition or subtraction: never fused (the build contracts
// nothing, and no V uses a fused operation).
#include <cstddef>
#include <cstdint>

#include "komplex/Komplex.h"

#ifndef MATICE_CIEL
#error "A kernel file defines MATICE_CIEL before it includes this header."
#endif

namespace matice::JadroSucinu {
namespace {

// MR rows by NR columns of real sums, cr[r][j], carried over kc values of p: NR / Sirka
// vectors per row, and the panel's row for p loaded once for all MR rows.
template <class V, int MR, int NR>
MATICE_CIEL void MikroRealne(const double* const* ar, const double* bp, std::uint32_t kc,
                             double* const* cr, bool prvy) {
    constexpr int NV = NR / V::Sirka;
    static_assert(NV * V::Sirka == NR, "a tile's row is whole vectors");
    typename V::Typ c[MR][NV];
#pragma GCC unroll 8
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) c[r][v] = prvy ? V::Nula() : V::Nacitaj(cr[r] + V::Sirka * v);
    for (std::uint32_t p = 0; p < kc; ++p) {
        const double* b = bp + std::size_t{p} * NR;
        typename V::Typ bv[NV];
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) bv[v] = V::NacitajZarovnane(b + V::Sirka * v);
#pragma GCC unroll 8
        for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
            for (int v = 0; v < NV; ++v) c[r][v] = V::Plus(c[r][v], V::Krat(ar[r] + p, bv[v]));
    }
#pragma GCC unroll 8
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) V::Uloz(cr[r] + V::Sirka * v, c[r][v]);
}

// MR rows by NR columns of complex sums, their real parts at t and their imaginary ones at
// t + MR NR, carried over kc values of p; the panel holds, for each p, NR real parts and then
// NR imaginary ones.
template <class V, int MR, int NR>
MATICE_CIEL void MikroKomplexne(const Komplex* const* ar, const float* bp, std::uint32_t kc,
                                float* t) {
    constexpr int NV = NR / V::Sirka;
    static_assert(NV * V::Sirka == NR, "a tile's row is whole vectors");
    float* const tim = t + MR * NR;
    typename V::Typ cre[MR][NV];
    typename V::Typ cim[MR][NV];
#pragma GCC unroll 8
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) {
            cre[r][v] = V::Nacitaj(t + r * NR + V::Sirka * v);
            cim[r][v] = V::Nacitaj(tim + r * NR + V::Sirka * v);
        }
    for (std::uint32_t p = 0; p < kc; ++p) {
        const float* b = bp + std::size_t{p} * 2 * NR;
        typename V::Typ bre[NV];
        typename V::Typ bim[NV];
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) {
            bre[v] = V::NacitajZarovnane(b + V::Sirka * v);
            bim[v] = V::NacitajZarovnane(b + NR + V::Sirka * v);
        }
#pragma GCC unroll 8
        for (int r = 0; r < MR; ++r) {
            const float* are = &ar[r][p].re;
            const float* aim = &ar[r][p].im;
#pragma GCC unroll 8
            for (int v = 0; v < NV; ++v) {
                cre[r][v] =
                    V::Plus(cre[r][v], V::Minus(V::Krat(are, bre[v]), V::Krat(aim, bim[v])));
                cim[r][v] = V::Plus(cim[r][v], V::Plus(V::Krat(are, bim[v]), V::Krat(aim, bre[v])));
            }
        }
    }
#pragma GCC unroll 8
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) {
            V::Uloz(t + r * NR + V::Sirka * v, cre[r][v]);
            V::Uloz(tim + r * NR + V::Sirka * v, cim[r][v]);
        }
}

}  // namespace
}  // namespace matice::JadroSucinu

// A set's file binds its kernels to the table's shapes with
// MATICE_KERNELY(SADA, real vectors, complex vectors).
#define MATICE_KERNELY(SADA, V_REALNE, V_KOMPLEXNE)                             \
    const Realne::Mikro Jadro<Realne, SadaInstrukcii::SADA>::mikro =            \
        MikroRealne<V_REALNE, Jadro<Realne, SadaInstrukcii::SADA>::MR,          \
                    Jadro<Realne, SadaInstrukcii::SADA>::NR>;                   \
    const Komplexne::Mikro Jadro<Komplexne, SadaInstrukcii::SADA>::mikro =      \
        MikroKomplexne<V_KOMPLEXNE, Jadro<Komplexne, SadaInstrukcii::SADA>::MR, \
                       Jadro<Komplexne, SadaInstrukcii::SADA>::NR>
