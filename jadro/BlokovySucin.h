#pragma once

// The one driver of both products, the real and the complex: the direct way for small
// products, and for the others the right factor packed into panels, the rows split among the
// threads, and register tiles carried over slices of p. What differs per element type comes
// from its description in TypyPrvkov.h (Typ below), the tile kernels from the sets' files.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jadro/TypyPrvkov.h"
#include "vlakna/Vlakna.h"

namespace matice::JadroSucinu {

// The memory of a product's packed panels, aligned for the widest vector loads and kept from
// one product to the next (Sucin.cpp): packing into fresh memory faults on every page of
// it (some 8,000 at n = 2000), where a kept block, on huge pages where the system has them, is
// mapped already. A product takes the kept block where it is large enough, or a new one, and
// gives it back as it ends; the block given back last is kept, until UvolniPamat.
class PamatPanelov {
public:
    explicit PamatPanelov(std::size_t bajtov);
    ~PamatPanelov();
    PamatPanelov(const PamatPanelov&) = delete;
    PamatPanelov& operator=(const PamatPanelov&) = delete;

    template <class T>
    T* Ako() const {
        return static_cast<T*>(data);
    }

private:
    void* blok;  // the whole block, which holds its size at its start
    void* data;  // the panels, past the size
};

// Values of p per slice, and rows of the left factor per block: a block's slices (512 KiB of
// doubles) stay in the second-level cache while every panel's slice passes over them, so the
// panels come from the shared cache once per block rather than once per tile.
inline constexpr std::uint32_t KC = 512;
inline constexpr std::uint32_t MC = 128;
// Rows rounded down to whole tiles of MR, so that only the last block of rows has an edge
// tile (which goes through a buffer).
template <int MR>
constexpr std::uint32_t CeleDlazdice(std::uint32_t riadkov) {
    return riadkov / MR * MR;
}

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

// Small real products whose right factor is read straight from its rows, but for the columns
// of its last panel if that panel is not whole: up to here, packing costs more than reading
// rows unaligned (a tenth of the product at n = 100).
template <class Typ>
bool BezBalenia(std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    return std::uint64_t{m} * k * n <= Typ::BezBalenia;
}

// The right factor (k x n) as panels of NR columns: from the panel `baleneOd` on packed, NaStlpec
// numbers per column and p, zeros past column n - 1; the panels before it read straight from
// b's rows. Packed once, read by every thread, for one product or many.
template <class Typ, int NR>
class Panely {
public:
    using Prvok = typename Typ::Prvok;
    using Cislo = typename Typ::Cislo;
    static constexpr std::size_t NaP = std::size_t{NR} * Typ::NaStlpec;

    // Packing is a pass over all of b: it is split among `vlakna` threads too, by panels.
    Panely(const Prvok* const* b, std::uint32_t riadkov, std::uint32_t stlpcov, unsigned vlakna,
           std::uint32_t baleneOdPanelu = 0)
        : k(riadkov),
          n(stlpcov),
          panelov((stlpcov + NR - 1) / NR),
          baleneOd(baleneOdPanelu),
          riadky(b),
          pamat(std::size_t{panelov - baleneOd} * riadkov * NaP * sizeof(Cislo)),
          panely(pamat.Ako<Cislo>()) {
        Vlakna::PoRiadkoch(panelov - baleneOd, 1, vlakna,
                           [&](std::uint32_t prvy, std::uint32_t po) {
                               for (std::uint32_t jp = baleneOd + prvy; jp < baleneOd + po; ++jp)
                                   for (std::uint32_t p = 0; p < k; ++p)
                                       Typ::template Zbal<NR>(Panel(jp, p), b[p], jp * NR, n);
                           });
    }

    const Cislo* Panel(std::uint32_t jp, std::uint32_t p) const {
        return panely + (std::size_t{jp - baleneOd} * k + p) * NaP;
    }
    Cislo* Panel(std::uint32_t jp, std::uint32_t p) {
        return panely + (std::size_t{jp - baleneOd} * k + p) * NaP;
    }
    // b's rows from p, for the panels before baleneOd.
    const Prvok* const* Riadky(std::uint32_t p) const { return riadky + p; }

    const std::uint32_t k;
    const std::uint32_t n;
    const std::uint32_t panelov;
    const std::uint32_t baleneOd;

private:
    const Prvok* const* const riadky;
    const PamatPanelov pamat;
    Cislo* const panely;
};

// Asks for the tile of rows i .. (up to icPo) and the columns from j0 of the result (its rows
// c[i - ic] ...), and for the first line of each of its left rows from pc, while the tile
// before it computes: the result's rows come from memory, the left rows from the block's slice.
template <class Typ, class J>
[[gnu::always_inline]] inline void PrinesDlazdicu(const typename Typ::Prvok* const* a,
                                                  typename Typ::Prvok* const* c, std::uint32_t pc,
                                                  std::uint32_t i, std::uint32_t icPo,
                                                  std::uint32_t ic, std::uint32_t j0,
                                                  std::uint32_t n) {
    using Prvok = typename Typ::Prvok;
    constexpr std::uint32_t NaRiadok = 64 / sizeof(Prvok);
    const std::uint32_t stlpcov = std::min<std::uint32_t>(J::NR, n - j0);
    const std::uint32_t riadkov = std::min<std::uint32_t>(J::MR, icPo - i);
    for (std::uint32_t r = 0; r < riadkov; ++r) {
        const Prvok* const riadok = c[i - ic + r] + j0;
        for (std::uint32_t j = 0; j < stlpcov; j += NaRiadok) __builtin_prefetch(riadok + j, 1);
        __builtin_prefetch(riadok + stlpcov - 1, 1);
        __builtin_prefetch(a[i + r] + pc);
    }
}

// The rows ic .. icPo - 1 of a times the panels jpOd .. jpPo - 1, for the slice of kc values
// of p from pc, on the kernels of J (of the table in Dlazdice.h), into the rows
// c[0 .. icPo - ic), panel by panel, tile by tile; the sums start at +0 with the first slice
// and go on from what c holds with the others. Rows of a tile past icPo read `nuly`, a row of
// at least kc zeros.
template <class Typ, class J>
void Blok(const typename Typ::Prvok* const* a, const Panely<Typ, J::NR>& panely,
          typename Typ::Prvok* const* c, std::uint32_t pc, std::uint32_t kc, std::uint32_t ic,
          std::uint32_t icPo, std::uint32_t jpOd, std::uint32_t jpPo,
          const typename Typ::Prvok* nuly) {
    using Prvok = typename Typ::Prvok;
    constexpr int MR = J::MR;
    constexpr int NR = J::NR;
    for (std::uint32_t jp = jpOd; jp < jpPo; ++jp) {
        const std::uint32_t j0 = jp * NR;
        const std::uint32_t stlpcov = std::min<std::uint32_t>(NR, panely.n - j0);
        for (std::uint32_t i = ic; i < icPo; i += MR) {
            const std::uint32_t riadkov = std::min<std::uint32_t>(MR, icPo - i);
            const Prvok* ar[MR];
            for (std::uint32_t r = 0; r < MR; ++r) ar[r] = r < riadkov ? a[i + r] + pc : nuly;
            if (i + MR < icPo)
                PrinesDlazdicu<Typ, J>(a, c, pc, i + MR, icPo, ic, j0, panely.n);
            else if (jp + 1 < jpPo)
                PrinesDlazdicu<Typ, J>(a, c, pc, ic, icPo, ic, j0 + NR, panely.n);
            if constexpr (Typ::BezBalenia > 0)
                if (jp < panely.baleneOd) {
                    DlazdicaZRiadkov<Typ, J>(ar, panely.Riadky(pc), kc, c + (i - ic), j0, riadkov,
                                             pc == 0);
                    continue;
                }
            Dlazdica<Typ, J>(ar, panely.Panel(jp, pc), kc, c + (i - ic), j0, riadkov, stlpcov,
                             pc == 0);
        }
    }
}

// The blocked way with the tile kernels of J. The right factor is packed once into panels of
// NR columns, shared read-only by all threads. For every tile the slices of p go in strictly
// ascending order and the partial sums are carried from one slice to the next, so each element
// sees its products in the order of p.
//
// Where the rows make at least two blocks of MC for each of several threads, the threads take
// blocks one at a time as they finish the one before, each block over all slices of p: a
// thread that runs slower (a busy neighbour, a slower processor) takes fewer, rather than
// setting the time for all. Otherwise each thread takes one range of rows, and the slices go
// outside its blocks.
template <class Typ, class J>
void NasobPoBlokoch(const typename Typ::Prvok* const* a, const typename Typ::Prvok* const* b,
                    typename Typ::Prvok* const* c, std::uint32_t m, std::uint32_t k,
                    std::uint32_t n) {
    using Prvok = typename Typ::Prvok;
    const unsigned vlakna = Vlakna::Pocet(m, k, Typ::Vaha * n);
    const Panely<Typ, J::NR> panely(b, k, n, vlakna, BezBalenia<Typ>(m, k, n) ? n / J::NR : 0);
    const std::vector<Prvok> nuly(std::min(k, KC), Prvok{});
    constexpr std::uint32_t mc = CeleDlazdice<J::MR>(MC);
    const auto blok = [&](std::uint32_t ic, std::uint32_t icPo, std::uint32_t pc) {
        Blok<Typ, J>(a, panely, c + ic, pc, std::min(KC, k - pc), ic, icPo, 0, panely.panelov,
                     nuly.data());
    };
    const std::uint32_t blokov = (m + mc - 1) / mc;
    if (vlakna > 1 && blokov >= 2 * std::uint64_t{vlakna}) {
        std::atomic<std::uint32_t> dalsi{0};
        Vlakna::Ulohy(vlakna, [&](unsigned) {
            for (std::uint32_t i; (i = dalsi.fetch_add(1, std::memory_order_relaxed)) < blokov;)
                for (std::uint32_t pc = 0; pc < k; pc += KC)
                    blok(i * mc, std::min(m, i * mc + mc), pc);
        });
        return;
    }
    Vlakna::PoRiadkoch(m, J::MR, vlakna, [&](std::uint32_t od, std::uint32_t po) {
        for (std::uint32_t pc = 0; pc < k; pc += KC)
            for (std::uint32_t ic = od; ic < po; ic += mc) blok(ic, std::min(po, ic + mc), pc);
    });
}

}  // namespace matice::JadroSucinu
