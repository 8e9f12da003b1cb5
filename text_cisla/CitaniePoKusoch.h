#pragma once

// The elements of a matrix read by several threads from one large window of the reader: the
// window cut into pieces at the starts of words, the words of each piece counted, and then
// each piece's elements read into their places side by side. Only the quick forms are read
// here, each a word of its own (with the one blank after it that its form may consume):
// whatever else comes, and all that follows it, is left to the one reader, so every element
// and the stream's position after the last one read are those of reading them one by one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "text_cisla/Citac.h"
#include "vlakna/Vlakna.h"

namespace matice::TextCisla::PoKusoch {

// A window smaller than this is read by the caller alone; the pieces are at least NaKus long,
// so that each costs far more than handing it out.
inline constexpr std::ptrdiff_t NajmensieOkno = 256 << 10;
inline constexpr std::ptrdiff_t NaKus = 64 << 10;

// How many words begin in [z, k), the first at z if z is not white space.
inline std::size_t Slov(const char* z, const char* k) {
    std::size_t pocet = 0;
    bool biely = true;
    for (const char* p = z; p < k; ++p) {
        const bool teraz = JeBiely(*p);
        pocet += biely && !teraz;
        biely = teraz;
    }
    return pocet;
}

// Where the element [p, q) would end if it were the whole word at p: q where its word ends
// with it or with the blank it consumed, some other place where it reads past its word or
// stops inside it.
inline const char* SlovoKonci(const char* p, const char* q) {
    while (p < q && !JeBiely(*p)) ++p;
    return p == q ? (JeBiely(*q) ? q : nullptr) : p + 1;
}

// Reads up to `pocet` elements from the reader's window, the e-th by `precitaj(p, k, x)`
// (the element at p, not white space, with at least RezervaCisla characters before k: where
// the element ends, or null where the quick way does not read it) and stores it by
// `uloz(e, x)`. Returns how many it read, 0 where the window or the processors are too few;
// the window then stands right after the last of them.
template <class Prvok, class Precitaj, class Uloz>
std::size_t Citaj(Citac& citac, std::size_t pocet, const Precitaj& precitaj, const Uloz& uloz) {
    const char* z;
    const char* k;
    if (pocet == 0 || !citac.Viditelne(z, k) || k - z < NajmensieOkno) return 0;
    const unsigned kusov = Vlakna::NaTlac(static_cast<std::uint32_t>((k - z) / NaKus));
    if (kusov < 2) return 0;
    // A first element that the pieces would not read costs no round of them: a text of other
    // forms is read as fast as by the one reader alone.
    const char* const prvy = PoBielych(z, k);
    if (Prvok x; k - prvy < RezervaCisla || precitaj(prvy, k, x) == nullptr) return 0;

    // Each piece from the first word that starts at or after its share of the window.
    std::vector<const char*> od(kusov + 1, k);
    od[0] = z;
    for (unsigned u = 1; u < kusov; ++u) {
        const char* p = std::max(od[u - 1], z + (k - z) * u / kusov);
        while (p < k && !(p > z && JeBiely(p[-1]) && !JeBiely(*p))) ++p;
        od[u] = p;
    }
    std::vector<std::size_t> prve(kusov + 1, 0);  // the index of each piece's first word
    Vlakna::Ulohy(kusov, [&](unsigned u) { prve[u + 1] = Slov(od[u], od[u + 1]); });
    for (unsigned u = 0; u < kusov; ++u) prve[u + 1] += prve[u];

    // Each piece reads until its first element that is not one quick word, or its last one
    // needed; the elements before the first such element of all pieces are read.
    constexpr std::size_t Ziadna = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> chyba(kusov, Ziadna);
    std::vector<const char*> koniec(kusov, z);  // where each piece's last element read ends
    Vlakna::Ulohy(kusov, [&](unsigned u) {
        const std::size_t po = std::min(prve[u + 1], pocet);
        const char* p = od[u];
        for (std::size_t e = prve[u]; e < po; ++e) {
            p = PoBielych(p, k);
            Prvok x;
            const char* const q = k - p < RezervaCisla ? nullptr : precitaj(p, k, x);
            if (q == nullptr || q >= k || SlovoKonci(p, q) != q) {
                chyba[u] = e;
                return;
            }
            uloz(e, x);
            koniec[u] = p = q;
        }
    });
    std::size_t precitanych = std::min(prve[kusov], pocet);
    for (unsigned u = 0; u < kusov; ++u) precitanych = std::min(precitanych, chyba[u]);
    if (precitanych == 0) return 0;
    // The last element read is the last one its piece read.
    const auto posledny = std::upper_bound(prve.begin(), prve.end(), precitanych - 1);
    citac.Preskoc(koniec[static_cast<std::size_t>(posledny - prve.begin()) - 1] - z);
    return precitanych;
}

// The m rows of n elements from riadky[0] on, row after row: by Citaj where the window allows,
// each element stored by `prirad(ciel, x)`, and from where its pieces stop to the row's end by
// `zvysok(od, pocet)`, the one reader's way.
template <class Prvok, class Ciel, class Precitaj, class Prirad, class Zvysok>
void Riadky(Citac& citac, Ciel* const* riadky, std::uint32_t m, std::uint32_t n,
            const Precitaj& precitaj, const Prirad& prirad, const Zvysok& zvysok) {
    const std::size_t vsetkych = std::size_t{m} * n;
    for (std::size_t e = 0; e < vsetkych;) {
        const auto uloz = [riadky, n, e, &prirad](std::size_t i, const Prvok& x) {
            prirad(riadky[(e + i) / n][(e + i) % n], x);
        };
        e += Citaj<Prvok>(citac, vsetkych - e, precitaj, uloz);
        if (e == vsetkych) return;
        const std::size_t j = e % n;
        zvysok(riadky[e / n] + j, n - j);
        e += n - j;
    }
}

}  // namespace matice::TextCisla::PoKusoch
