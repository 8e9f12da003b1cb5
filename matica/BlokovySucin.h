#pragma once

// The one driver of both products, the real and the complex: the direct way for small
// products, and for the others the right factor packed into panels, the rows split among the
// threads, and register tiles carried over slices of p. What differs per element type comes
// from a description of the type (below); the tile kernels of each instruction set stay
// functions of their own beside it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "matica/Vlakna.h"

namespace matice::JadroSucinu {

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

// Values of p per slice, and rows of the left factor per block: a block's slices (512 KiB of
// doubles) stay in the second-level cache while every panel's slice passes over them, so the
// panels come from the shared cache once per block rather than once per tile.
inline constexpr std::uint32_t KC = 512;
inline constexpr std::uint32_t MC = 128;

// A description of an element type, Typ, gives:
//   Prvok        the element of the row tables
//   Cislo        the number that the packed panels hold
//   NaStlpec     how many numbers one column of the right factor takes in a panel, per p
//   Vaha         how many real multiply-adds one multiply-add of elements is worth
//   MalySucin    up to how many multiply-adds a product is done directly
//   Mikro        the type of its tile kernels
//   Zbal<NR>(ciel, riadok, j0, n)
//                the panel's numbers for one p: the columns j0 .. j0 + NR - 1 of one row of
//                the right factor, zeros past its column n - 1
//   Dlazdica<MR, NR>(mikro, ar, panel, kc, c, j0, riadkov, stlpcov, prvy)
//                one tile of the result carried over one slice of kc values of p: the rows
//                c[0 .. riadkov) in the columns j0 .. j0 + stlpcov, from the rows ar of the
//                left factor and the panel; its sums start at +0 where `prvy`, and go on from
//                what c holds otherwise

// Small products directly, where packing would cost more than the work; also those without
// any p, whose elements are all +0.
template <class Typ>
bool JeMaly(std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    return std::uint64_t{m} * k * n <= Typ::MalySucin || k == 0;
}

// The direct way, p outside j, so that each element's running sum goes in the order of p.
template <class Prvok>
void NasobPriamo(const Prvok* const* a, const Prvok* const* b, Prvok* const* c, std::uint32_t m,
                 std::uint32_t k, std::uint32_t n) {
    for (std::uint32_t i = 0; i < m; ++i) {
        std::fill(c[i], c[i] + n, Prvok{});
        for (std::uint32_t p = 0; p < k; ++p) {
            const Prvok aip = a[i][p];
            const Prvok* const bp = b[p];
            for (std::uint32_t j = 0; j < n; ++j) c[i][j] = c[i][j] + aip * bp[j];
        }
    }
}

// The blocked way with the tile kernel `mikro` of MR x NR elements. The right factor is packed
// once into panels of NR columns, shared read-only by all threads; each thread takes its own
// rows. For every tile the slices of p go in strictly ascending order and the partial sums are
// carried from one slice to the next, so each element sees its products in the order of p.
template <class Typ, int MR, int NR>
void NasobPoBlokoch(typename Typ::Mikro mikro, const typename Typ::Prvok* const* a,
                    const typename Typ::Prvok* const* b, typename Typ::Prvok* const* c,
                    std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    using Prvok = typename Typ::Prvok;
    using Cislo = typename Typ::Cislo;
    constexpr std::size_t NaP = std::size_t{NR} * Typ::NaStlpec;
    const std::uint32_t panelov = (n + NR - 1) / NR;
    const ZarovnanePole<Cislo> panely = Zarovnane<Cislo>(std::size_t{panelov} * k * NaP);
    const auto panel = [&](std::uint32_t jp, std::uint32_t p) {
        return panely.get() + (std::size_t{jp} * k + p) * NaP;
    };
    const unsigned vlakna = Vlakna::Pocet(m, k, Typ::Vaha * n);

    // Packing is a pass over all of b: it is split among the threads too, by panels.
    Vlakna::PoRiadkoch(panelov, 1, vlakna, [&](std::uint32_t prvy, std::uint32_t po) {
        for (std::uint32_t jp = prvy; jp < po; ++jp)
            for (std::uint32_t p = 0; p < k; ++p)
                Typ::template Zbal<NR>(panel(jp, p), b[p], jp * NR, n);
    });

    // The rows of a tile past the last row of a block read zeros.
    const std::vector<Prvok> nulovyRiadok(std::min(k, KC), Prvok{});
    // One slice of p over the rows ic .. icPo - 1, panel by panel, tile by tile.
    const auto blok = [&](std::uint32_t pc, std::uint32_t kc, std::uint32_t ic,
                          std::uint32_t icPo) {
        for (std::uint32_t jp = 0; jp < panelov; ++jp) {
            const std::uint32_t j0 = jp * NR;
            const std::uint32_t stlpcov = std::min<std::uint32_t>(NR, n - j0);
            for (std::uint32_t i = ic; i < icPo; i += MR) {
                const std::uint32_t riadkov = std::min<std::uint32_t>(MR, icPo - i);
                const Prvok* ar[MR];
                for (std::uint32_t r = 0; r < MR; ++r)
                    ar[r] = r < riadkov ? a[i + r] + pc : nulovyRiadok.data();
                Typ::template Dlazdica<MR, NR>(mikro, ar, panel(jp, pc), kc, c + i, j0, riadkov,
                                               stlpcov, pc == 0);
            }
        }
    };
    Vlakna::PoRiadkoch(m, MR, vlakna, [&](std::uint32_t od, std::uint32_t po) {
        for (std::uint32_t pc = 0; pc < k; pc += KC) {
            const std::uint32_t kc = std::min(KC, k - pc);
            for (std::uint32_t ic = od; ic < po; ic += MC) blok(pc, kc, ic, std::min(po, ic + MC));
        }
    });
}

}  // namespace matice::JadroSucinu
