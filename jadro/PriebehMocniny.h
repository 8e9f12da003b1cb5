#pragma once

// One pass of a power on the tiles of the blocked driver: y = y x base in place, with the
// comparisons that find where a power stops changing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "jadro/BlokovySucin.h"
#include "jadro/KrokyMocniny.h"
#include "vlakna/Vlakna.h"

namespace matice::JadroSucinu {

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
template <class Typ, class J>
class PriebehMocniny {
public:
    using Prvok = typename Typ::Prvok;
    static constexpr int MR = J::MR;
    static constexpr int NR = J::NR;
    // Rows of a block in whole tiles: in a thread's own buffer, and in the shared one.
    static constexpr std::uint32_t RiadkovBloku = CeleDlazdice<MR>(MC);
    static constexpr std::uint32_t RiadkovSpolocneho = CeleDlazdice<MR>(MCSpolocny);

    PriebehMocniny(const Prvok* const* zaklad, std::uint32_t rozmer)
        : n(rozmer),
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
                Blok<Typ, J>(y, panely, w, pc, std::min(KC, n - pc), ic, icPo, jpOd, jpPo,
                             nuly.data());
        };
        if (riadkami) {
            Vlakna::Ulohy(ulohy, [&](unsigned v) {
                const std::uint32_t od = Vlakna::Hranica(n, MR, ulohy, v);
                const std::uint32_t po = Vlakna::Hranica(n, MR, ulohy, v + 1);
                Prvok* const* w = riadky.data() + std::size_t{v} * riadkovBuffera;
                for (std::uint32_t ic = od; ic < po; ic += riadkovBuffera) {
                    const std::uint32_t icPo = std::min(po, ic + riadkovBuffera);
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
