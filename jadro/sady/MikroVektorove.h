#pragma once

// The tile kernels of every instruction set, written once over the set's vectors. A set's
// file defines MATICE_CIEL (the attributes of its kernels: the instruction set they may use)
// and a description V of its vectors, then includes this header, whose kernels then belong to
// that file alone. V gives:
//   Typ                     the vector
//   Sirka                   how many numbers it holds
//   Nula()                  a vector of +0
//   Nacitaj(p), Uloz(p, v)  Sirka numbers from or to p, of any alignment
//   NacitajCast(p, pocet), UlozCast(p, v, pocet)
//                           the first pocet (0 .. Sirka) of them, touching no number past
//                           them (a load gives +0 there); CastCezRiadok below gives them to a
//                           set without masked moves
//   NacitajZarovnane(p)     Sirka numbers from p, aligned to the panels' 64 bytes
//   Krat(a, v)              *a times every number of v, each product rounded
//   Plus(u, v), Minus(u, v) number by number, each rounded
// and its vectors of floats, for the complex kernels, on two vectors that hold Sirka complex
// numbers as the tables do (parts alternating):
//   Rozdel(prve, druhe, re, im)  their real and their imaginary parts apart
//   Spoj(re, im, prve, druhe)    the numbers from their parts, bit for bit
// A multiplication, then the addition or subtraction: never fused (the build contracts
// nothing, and no V uses a fused operation).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "jadro/Dlazdice.h"
#include "komplex/Komplex.h"

#ifndef MATICE_CIEL
#error "A kernel file defines MATICE_CIEL before it includes this header."
#endif

namespace matice::JadroSucinu {
namespace {

// A part of a vector through a row of Sirka numbers, for the sets without masked moves: a
// base of their description V that gives it NacitajCast and UlozCast.
template <class V>
struct CastCezRiadok {
    template <class Cislo>
    [[gnu::always_inline]] MATICE_CIEL static auto NacitajCast(const Cislo* p,
                                                               std::uint32_t pocet) {
        Cislo riadok[V::Sirka] = {};
        std::copy_n(p, pocet, riadok);
        return V::Nacitaj(riadok);
    }
    template <class Cislo, class Typ>
    [[gnu::always_inline]] MATICE_CIEL static void UlozCast(Cislo* p, Typ v, std::uint32_t pocet) {
        Cislo riadok[V::Sirka];
        V::Uloz(riadok, v);
        std::copy_n(riadok, pocet, p);
    }
};

// The first `pocet` numbers of a vector from or to p: all of them in a plain move, fewer in a
// masked one, so that the last vector of an edge tile goes straight to its row's end.
template <class V, class Cislo>
[[gnu::always_inline]] MATICE_CIEL inline typename V::Typ NacitajPrvych(const Cislo* p,
                                                                        std::uint32_t pocet) {
    return pocet == V::Sirka ? V::Nacitaj(p) : V::NacitajCast(p, pocet);
}
template <class V, class Cislo>
[[gnu::always_inline]] MATICE_CIEL inline void UlozPrvych(Cislo* p, typename V::Typ v,
                                                          std::uint32_t pocet) {
    if (pocet == V::Sirka)
        V::Uloz(p, v);
    else
        V::UlozCast(p, v, pocet);
}

// Where a real kernel finds the right factor's row for p: in the packed panel (aligned, its
// rows NR apart), or in the right factor's own rows from column j0.
template <int NR>
struct ZPanelu {
    static constexpr bool Zarovnane = true;
    const double* bp;
    const double* Riadok(std::uint32_t p) const { return bp + std::size_t{p} * NR; }
};
struct ZRiadkov {
    static constexpr bool Zarovnane = false;
    const double* const* br;
    std::uint32_t j0;
    const double* Riadok(std::uint32_t p) const { return br[p] + j0; }
};

// MR rows of real sums, cr[r][j], carried over kc values of p, in the first NV vectors of a
// tile's row of NR columns: NR / Sirka vectors for a whole tile, fewer for the last panel of a
// product whose columns end early in it, the last of them holding `posledny` (1 .. Sirka)
// columns. The right factor's row for p (from B) is loaded once for all MR rows.
template <class V, int MR, int NR, int NV, class B>
[[gnu::always_inline]] MATICE_CIEL inline void SucetRealny(const double* const* ar, B pravy,
                                                           std::uint32_t kc, double* const* cr,
                                                           bool prvy, std::uint32_t posledny) {
    static_assert(NR % V::Sirka == 0 && NV * V::Sirka <= NR, "a tile's row is whole vectors");
    const auto cisel = [posledny](int v) { return v == NV - 1 ? posledny : V::Sirka; };
    typename V::Typ c[MR][NV];
#pragma GCC unroll 8
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v)
            c[r][v] = prvy ? V::Nula() : NacitajPrvych<V>(cr[r] + V::Sirka * v, cisel(v));
    for (std::uint32_t p = 0; p < kc; ++p) {
        const double* b = pravy.Riadok(p);
        typename V::Typ bv[NV];
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v)
            bv[v] =
                B::Zarovnane ? V::NacitajZarovnane(b + V::Sirka * v) : V::Nacitaj(b + V::Sirka * v);
#pragma GCC unroll 8
        for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
            for (int v = 0; v < NV; ++v) c[r][v] = V::Plus(c[r][v], V::Krat(ar[r] + p, bv[v]));
    }
#pragma GCC unroll 8
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) UlozPrvych<V>(cr[r] + V::Sirka * v, c[r][v], cisel(v));
}

// The tile kernels of real products: from a packed panel, and a whole tile from the rows.
template <class V, int MR, int NR, int NV>
MATICE_CIEL void MikroRealne(const double* const* ar, const double* bp, std::uint32_t kc,
                             double* const* cr, bool prvy, std::uint32_t posledny) {
    SucetRealny<V, MR, NR, NV>(ar, ZPanelu<NR>{bp}, kc, cr, prvy, posledny);
}
template <class V, int MR, int NR>
MATICE_CIEL void MikroRealnePriamo(const double* const* ar, const double* const* br,
                                   std::uint32_t j0, std::uint32_t kc, double* const* cr,
                                   bool prvy) {
    SucetRealny<V, MR, NR, NR / V::Sirka>(ar, ZRiadkov{br, j0}, kc, cr, prvy, V::Sirka);
}

// MR rows by NR columns of complex sums, cr[r][j], carried over kc values of p in the first NV
// vectors of each row, the last of them holding `posledny` (1 .. Sirka) columns: the parts of
// each row's numbers apart in vectors of real and of imaginary parts while the slice goes, and
// back together as they are stored. The panel holds, for each p, NR real parts and then NR
// imaginary ones.
template <class V, int MR, int NR, int NV>
MATICE_CIEL void MikroKomplexne(const Komplex* const* ar, const float* bp, std::uint32_t kc,
                                Komplex* const* cr, bool prvy, std::uint32_t posledny) {
    static_assert(NR % V::Sirka == 0 && NV * V::Sirka <= NR, "a tile's row is whole vectors");
    // A vector's Sirka numbers are 2 Sirka floats in the row, two vectors' worth: how many of
    // them each of the two takes.
    const auto cisel = [posledny](int v, int polovica) {
        const std::uint32_t casti = v == NV - 1 ? 2 * posledny : 2 * V::Sirka;
        const std::uint32_t od = polovica * V::Sirka;
        return casti <= od ? 0 : std::min<std::uint32_t>(casti - od, V::Sirka);
    };
    typename V::Typ cre[MR][NV];
    typename V::Typ cim[MR][NV];
#pragma GCC unroll 8
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) {
            if (prvy) {
                cre[r][v] = V::Nula();
                cim[r][v] = V::Nula();
            } else {
                const auto* f = reinterpret_cast<const float*>(cr[r] + V::Sirka * v);
                V::Rozdel(NacitajPrvych<V>(f, cisel(v, 0)),
                          NacitajPrvych<V>(f + V::Sirka, cisel(v, 1)), cre[r][v], cim[r][v]);
            }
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
            auto* f = reinterpret_cast<float*>(cr[r] + V::Sirka * v);
            typename V::Typ prve;
            typename V::Typ druhe;
            V::Spoj(cre[r][v], cim[r][v], prve, druhe);
            UlozPrvych<V>(f, prve, cisel(v, 0));
            UlozPrvych<V>(f + V::Sirka, druhe, cisel(v, 1));
        }
}

// The kernels of the table's entry J on the vectors V, for R rows and 1, 2, ..., NR / Sirka
// vectors of a tile's row.
template <class J, class V, int R, std::size_t... Vektorov>
constexpr std::array<typename J::Typ::Mikro, J::Vektorov> Mikra(std::index_sequence<Vektorov...>) {
    static_assert(V::Sirka == J::Sirka, "the table's width is the vectors' own");
    if constexpr (std::is_same_v<typename J::Typ, Realne>)
        return {MikroRealne<V, R, J::NR, Vektorov + 1>...};
    else
        return {MikroKomplexne<V, R, J::NR, Vektorov + 1>...};
}
template <class J, class V, int R>
constexpr std::array<typename J::Typ::Mikro, J::Vektorov> Mikra() {
    return Mikra<J, V, R>(std::make_index_sequence<J::Vektorov>{});
}

}  // namespace
}  // namespace matice::JadroSucinu

// A set's file binds its kernels to the table's shapes with
// MATICE_KERNELY(SADA, real vectors, complex vectors).
#define MATICE_KERNELY_TYPU(TYP, SADA, V)                                                       \
    const decltype(Jadro<TYP, SadaInstrukcii::SADA>::mikra)                                     \
        Jadro<TYP, SadaInstrukcii::SADA>::mikra =                                               \
            Mikra<Jadro<TYP, SadaInstrukcii::SADA>, V, Jadro<TYP, SadaInstrukcii::SADA>::MR>(); \
    const decltype(Jadro<TYP, SadaInstrukcii::SADA>::mikraPolovice) Jadro<                      \
        TYP, SadaInstrukcii::SADA>::mikraPolovice =                                             \
        Mikra<Jadro<TYP, SadaInstrukcii::SADA>, V, Jadro<TYP, SadaInstrukcii::SADA>::Polovica>()
#define MATICE_KERNELY(SADA, V_REALNE, V_KOMPLEXNE)                                      \
    MATICE_KERNELY_TYPU(Realne, SADA, V_REALNE);                                         \
    MATICE_KERNELY_TYPU(Komplexne, SADA, V_KOMPLEXNE);                                   \
    const Realne::MikroPriamo Jadro<Realne, SadaInstrukcii::SADA>::mikroPriamo =         \
        MikroRealnePriamo<V_REALNE, Jadro<Realne, SadaInstrukcii::SADA>::MR,             \
                          Jadro<Realne, SadaInstrukcii::SADA>::NR>;                      \
    const Realne::MikroPriamo Jadro<Realne, SadaInstrukcii::SADA>::mikroPriamoPolovice = \
        MikroRealnePriamo<V_REALNE, Jadro<Realne, SadaInstrukcii::SADA>::Polovica,       \
                          Jadro<Realne, SadaInstrukcii::SADA>::NR>
