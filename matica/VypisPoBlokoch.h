#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/TextCisla.h"
#include "matica/Vlakna.h"

namespace matice {

// Prints the rows 0 .. m-1 of a matrix, each by riadok(zapis, i), then `zaver`. A matrix of
// many blocks of text, on a stream that the buffered writer serves, is formatted by the kept
// threads: blocks of rows into texts of their own, while the caller's task hands the texts of
// the blocks before to the stream in order. The stream so receives the same bytes in one
// sequence of writes. Otherwise, and on one processor, one writer serves the stream directly.
template <class Riadok>
void VypisPoBlokoch(std::ostream& out, std::uint32_t m, std::uint64_t bajtovNaRiadok,
                    std::string_view zaver, const Riadok& riadok) {
    // Text per block: long enough that a block costs far more than a round of the threads,
    // short enough that two rounds of blocks take a few MiB.
    constexpr std::uint64_t NaBlok = 256 << 10;
    const auto riadkovBloku = static_cast<std::uint32_t>(
        std::max<std::uint64_t>(1, NaBlok / std::max<std::uint64_t>(1, bajtovNaRiadok)));
    const std::uint32_t blokov = (m + riadkovBloku - 1) / riadkovBloku;
    const unsigned formatujucich = blokov > 1 ? Vlakna::NaTlac(blokov) : 1;
    if (formatujucich < 2 || !TextCisla::Zapisovac::Bufruje(out)) {
        TextCisla::Zapisovac zapis(out);
        for (std::uint32_t i = 0; i < m; ++i) riadok(zapis, i);
        zapis.Text(zaver);
        return;
    }
    // Two rounds of texts: one being formatted, the one before it being written. Those that
    // blocks use (block b takes text b, then the texts of two rounds before) are reserved
    // here, one after another, before the threads start: some heaps make large allocations
    // side by side wait for each other (under wine, reserving them in the threads made printing
    // on 15 threads twice as slow).
    std::vector<std::string> texty(2 * std::size_t{formatujucich});
    for (std::size_t t = 0; t < std::min<std::size_t>(texty.size(), blokov); ++t)
        texty[t].reserve(riadkovBloku * bajtovNaRiadok + riadkovBloku * 8);
    const std::uint32_t kol = (blokov + formatujucich - 1) / formatujucich;
    for (std::uint32_t kolo = 0; kolo <= kol; ++kolo)
        Vlakna::Ulohy(formatujucich + 1, [&](unsigned v) {
            if (v == 0) {
                if (kolo == 0) return;
                for (unsigned t = 0; t < formatujucich; ++t) {
                    std::string& text = texty[(kolo - 1) % 2 * formatujucich + t];
                    out.write(text.data(), static_cast<std::streamsize>(text.size()));
                    text.clear();
                }
                return;
            }
            const std::uint64_t blok = std::uint64_t{kolo} * formatujucich + (v - 1);
            if (kolo == kol || blok >= blokov) return;
            std::string& text = texty[kolo % 2 * formatujucich + (v - 1)];
            TextCisla::DoTextu ciel(text);
            std::ostream proud(&ciel);
            TextCisla::NastavAko(proud, out);
            TextCisla::Zapisovac zapis(proud);
            const auto od = static_cast<std::uint32_t>(blok * riadkovBloku);
            const std::uint32_t po = std::min(m, od + riadkovBloku);
            for (std::uint32_t i = od; i < po; ++i) riadok(zapis, i);
        });
    out.write(zaver.data(), static_cast<std::streamsize>(zaver.size()));
}

}  // namespace matice
