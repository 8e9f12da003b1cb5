#pragma once

// The one driver of both products, the real and the complex: the direct way for small
// products, and for the others the right factor packed into panels, the rows split among the
// threads, and register tiles carried over slices of p. What differs per element type comes
// from a description of the type (below); the tile kernels of each instruction set stay
// functions of their own beside it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "matica/JadroSucinu.h"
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
// Rows of the one buffer that every thread of a large power shares.
inline constexpr std::uint32_t MCSpolocny = 64;
// Rows rounded down to whole tiles of MR, so that only the last block of rows has an edge
// tile (which goes through a buffer).
template <int MR>
constexpr std::uint32_t CeleDlazdice(std::uint32_t riadkov) {
    return riadkov / MR * MR;
}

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

// The right factor (k x n) packed into panels of NR columns, NaStlpec numbers per column and
// p, zeros past column n - 1: packed once, read by every thread, for one product or many.
template <class Typ, int NR>
class Panely {
public:
    using Cislo = typename Typ::Cislo;
    static constexpr std::size_t NaP = std::size_t{NR} * Typ::NaStlpec;

    // Packing is a pass over all of b: it is split among `vlakna` threads too, by panels.
    Panely(const typename Typ::Prvok* const* b, std::uint32_t k, std::uint32_t n, unsigned vlakna)
        : k(k),
          n(n),
          panelov((n + NR - 1) / NR),
          panely(Zarovnane<Cislo>(std::size_t{panelov} * k * NaP)) {
        Vlakna::PoRiadkoch(panelov, 1, vlakna, [&](std::uint32_t prvy, std::uint32_t po) {
            for (std::uint32_t jp = prvy; jp < po; ++jp)
                for (std::uint32_t p = 0; p < k; ++p)
                    Typ::template Zbal<NR>(Panel(jp, p), b[p], jp * NR, n);
        });
    }

    const Cislo* Panel(std::uint32_t jp, std::uint32_t p) const {
        return panely.get() + (std::size_t{jp} * k + p) * NaP;
    }
    Cislo* Panel(std::uint32_t jp, std::uint32_t p) {
        return panely.get() + (std::size_t{jp} * k + p) * NaP;
    }

    const std::uint32_t k;
    const std::uint32_t n;
    const std::uint32_t panelov;

private:
    ZarovnanePole<Cislo> panely;
};

// The rows ic .. icPo - 1 of a times the panels jpOd .. jpPo - 1, for the slice of kc values
// of p from pc, into the rows c[0 .. icPo - ic), panel by panel, tile by tile; the sums start
// at +0 with the first slice and go on from what c holds with the others. Rows of a tile past
// icPo read `nuly`, a row of at least kc zeros.
template <class Typ, int MR, int NR>
void Blok(typename Typ::Mikro mikro, const typename Typ::Prvok* const* a,
          const Panely<Typ, NR>& panely, typename Typ::Prvok* const* c, std::uint32_t pc,
          std::uint32_t kc, std::uint32_t ic, std::uint32_t icPo, std::uint32_t jpOd,
          std::uint32_t jpPo, const typename Typ::Prvok* nuly) {
    using Prvok = typename Typ::Prvok;
    for (std::uint32_t jp = jpOd; jp < jpPo; ++jp) {
        const std::uint32_t j0 = jp * NR;
        const std::uint32_t stlpcov = std::min<std::uint32_t>(NR, panely.n - j0);
        for (std::uint32_t i = ic; i < icPo; i += MR) {
            const std::uint32_t riadkov = std::min<std::uint32_t>(MR, icPo - i);
            const Prvok* ar[MR];
            for (std::uint32_t r = 0; r < MR; ++r) ar[r] = r < riadkov ? a[i + r] + pc : nuly;
            Typ::template Dlazdica<MR, NR>(mikro, ar, panely.Panel(jp, pc), kc, c + (i - ic), j0,
                                           riadkov, stlpcov, pc == 0);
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
    const unsigned vlakna = Vlakna::Pocet(m, k, Typ::Vaha * n);
    const Panely<Typ, NR> panely(b, k, n, vlakna);
    const std::vector<Prvok> nuly(std::min(k, KC), Prvok{});
    Vlakna::PoRiadkoch(m, MR, vlakna, [&](std::uint32_t od, std::uint32_t po) {
        for (std::uint32_t pc = 0; pc < k; pc += KC) {
            const std::uint32_t kc = std::min(KC, k - pc);
            constexpr std::uint32_t mc = CeleDlazdice<MR>(MC);
            for (std::uint32_t ic = od; ic < po; ic += mc) {
                const std::uint32_t icPo = std::min(po, ic + mc);
                Blok<Typ, MR, NR>(mikro, a, panely, c + ic, pc, kc, ic, icPo, 0, panely.panelov,
                                  nuly.data());
            }
        }
    });
}

// Compares the new rows w[0 .. riadkov) with y and, where asked, with the snapshot s, in the
// columns j0 .. j1 - 1; stores them into the snapshot where asked, then into y.
template <class Prvok>
void ZapisRiadky(const Prvok* const* w, Prvok* const* y, Prvok* const* s, std::uint32_t riadkov,
                 std::uint32_t j0, std::uint32_t j1, bool porovnaj, bool uloz,
                 Porovnanie& porovnanie) {
    const std::size_t bajtov = std::size_t{j1 - j0} * sizeof(Prvok);
    for (std::uint32_t r = 0; r < riadkov; ++r) {
        if (porovnanie.akoPredosla && std::memcmp(w[r] + j0, y[r] + j0, bajtov) != 0)
            porovnanie.akoPredosla = false;
        if (porovnaj && porovnanie.akoSnimka && std::memcmp(w[r] + j0, s[r] + j0, bajtov) != 0)
            porovnanie.akoSnimka = false;
        if (uloz) std::memcpy(s[r] + j0, w[r] + j0, bajtov);
        std::memcpy(y[r] + j0, w[r] + j0, bajtov);
    }
}

// One pass of a power, y = y x base (n x n), in place, with the base packed once for every
// pass. A row of the new power needs only the same row of the old one, so the rows go in
// blocks of at most MC through buffers, and beside the matrices a power holds only those.
// Where the buffers of every thread take at most a few MiB, the threads split the rows and
// each carries its blocks through a buffer of its own, in one round per pass. Otherwise (large
// matrices on many threads) one buffer of MC rows serves all: the threads split a block's
// panels (columns), and each, in the round after it computed its columns of a block, compares
// them and stores them into y and the snapshot s while the next block is read from rows of y
// that no one writes yet.
template <class Typ, int MR, int NR>
class PriebehMocniny {
public:
    using Prvok = typename Typ::Prvok;
    // Rows of a block in whole tiles: in a thread's own buffer, and in the shared one.
    static constexpr std::uint32_t RiadkovBloku = CeleDlazdice<MR>(MC);
    static constexpr std::uint32_t RiadkovSpolocneho = CeleDlazdice<MR>(MCSpolocny);

    PriebehMocniny(typename Typ::Mikro mikro, const Prvok* const* zaklad, std::uint32_t n)
        : mikro(mikro),
          n(n),
          vlakna(Vlakna::Pocet(n, n, Typ::Vaha * n)),
          panely(zaklad, n, n, vlakna),
          nuly(std::min(n, KC), Prvok{}) {
        const std::uint32_t blokov = (n + MR - 1) / MR;
        const unsigned poRiadkoch = std::max(1u, std::min<unsigned>(vlakna, blokov));
        const std::uint32_t riadkovUlohy =
            std::min(RiadkovBloku, (blokov + poRiadkoch - 1) / poRiadkoch * MR);
        riadkami = std::uint64_t{poRiadkoch} * riadkovUlohy * n * sizeof(Prvok) <= BufferyMocniny();
        ulohy = riadkami ? poRiadkoch : std::max(1u, std::min(vlakna, panely.panelov));
        riadkovBuffera = riadkami ? riadkovUlohy : std::min(n, RiadkovSpolocneho);
        buffer.resize(std::size_t{riadkami ? ulohy : 1} * riadkovBuffera * n);
        for (std::size_t r = 0; r * n < buffer.size(); ++r) riadky.push_back(buffer.data() + r * n);
    }

    // s: the snapshot, compared where `porovnaj` and overwritten with the new power where
    // `uloz`.
    Porovnanie Krok(Prvok* const* y, Prvok* const* s, bool porovnaj, bool uloz) {
        porovnania.assign(ulohy, Porovnanie{});
        const auto zapis = [&](Prvok* const* w, std::uint32_t ic, std::uint32_t riadkov,
                               std::uint32_t j0, std::uint32_t j1, Porovnanie& porovnanie) {
            ZapisRiadky(w, y + ic, s == nullptr ? nullptr : s + ic, riadkov, j0, j1, porovnaj, uloz,
                        porovnanie);
        };
        const auto blok = [&](Prvok* const* w, std::uint32_t ic, std::uint32_t icPo,
                              std::uint32_t jpOd, std::uint32_t jpPo) {
            for (std::uint32_t pc = 0; pc < n; pc += KC)
                Blok<Typ, MR, NR>(mikro, y, panely, w, pc, std::min(KC, n - pc), ic, icPo, jpOd,
                                  jpPo, nuly.data());
        };
        if (riadkami) {
            const std::uint32_t blokov = (n + MR - 1) / MR;
            Vlakna::Ulohy(ulohy, [&](unsigned v) {
                const auto hranica = [&](unsigned u) {
                    return static_cast<std::uint32_t>(
                        std::min<std::uint64_t>(n, std::uint64_t{blokov} * u / ulohy * MR));
                };
                Prvok* const* w = riadky.data() + std::size_t{v} * riadkovBuffera;
                for (std::uint32_t ic = hranica(v); ic < hranica(v + 1); ic += riadkovBuffera) {
                    const std::uint32_t icPo = std::min(hranica(v + 1), ic + riadkovBuffera);
                    blok(w, ic, icPo, 0, panely.panelov);
                    zapis(w, ic, icPo - ic, 0, n, porovnania[v]);
                }
            });
        } else {
            constexpr std::uint32_t MB = RiadkovSpolocneho;
            const std::uint32_t blokov = (n + MB - 1) / MB;
            for (std::uint32_t kolo = 0; kolo <= blokov; ++kolo) {
                Vlakna::Ulohy(ulohy, [&](unsigned v) {
                    const std::uint32_t jpOd = panely.panelov * v / ulohy;
                    const std::uint32_t jpPo = panely.panelov * (v + 1) / ulohy;
                    const std::uint32_t j0 = jpOd * NR;
                    const std::uint32_t j1 = std::min(n, jpPo * NR);
                    if (kolo > 0) {
                        const std::uint32_t ic = (kolo - 1) * MB;
                        zapis(riadky.data(), ic, std::min(MB, n - ic), j0, j1, porovnania[v]);
                    }
                    if (kolo < blokov)
                        blok(riadky.data(), kolo * MB, std::min(n, kolo * MB + MB), jpOd, jpPo);
                });
            }
        }
        Porovnanie spolu;
        for (const Porovnanie& p : porovnania) {
            spolu.akoPredosla = spolu.akoPredosla && p.akoPredosla;
            spolu.akoSnimka = spolu.akoSnimka && p.akoSnimka;
        }
        return spolu;
    }

private:
    const typename Typ::Mikro mikro;
    const std::uint32_t n;
    const unsigned vlakna;
    const Panely<Typ, NR> panely;
    const std::vector<Prvok> nuly;
    bool riadkami = true;  // the threads split the rows, each with a buffer of its own
    unsigned ulohy = 1;
    std::uint32_t riadkovBuffera = 0;
    std::vector<Prvok> buffer;
    std::vector<Prvok*> riadky;          // the buffer's rows
    std::vector<Porovnanie> porovnania;  // each task's, for the pass in progress
};

}  // namespace matice::JadroSucinu
