#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "text_cisla/Zapisovac.h"
#include "vlakna/Vlakna.h"

namespace matice::TextCisla {

// Prints the rows 0 .. m-1 of a matrix, each by riadok(zapis, i), then `zaver`. A matrix of
// many blocks of text, on a stream that the buffered writer serves, is formatted by the kept
// threads: blocks of rows into texts of their own, handed to the stream in order while the
// blocks after them are formatted. The stream so receives the same bytes in one sequence of
// writes. Otherwise, and on one processor, one writer serves the stream directly.
template <class Riadok>
void VypisPoBlokoch(std::ostream& out, std::uint32_t m, std::uint64_t bajtovNaRiadok,
                    std::string_view zaver, const Riadok& riadok) {
    // Text per block: long enough that a block costs far more than taking it, short enough
    // that two blocks per thread take a few MiB.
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
    // One round in which every task formats the next block whose text is free and writes, in
    // order, the blocks that are ready, whichever task formatted them: no task waits for the
    // others at the end of each few blocks (under wine, threads that slept between such
    // rounds woke one after another), and a task waits only for blocks that a running task
    // took, so any number of threads completes it. A ring of texts, two per task, reserved
    // here one after another before the threads start: some heaps make large allocations
    // side by side wait for each other.
    const std::uint32_t textov = std::min<std::uint32_t>(2 * formatujucich, blokov);
    std::vector<std::string> texty(textov);
    for (std::string& text : texty) text.reserve(riadkovBloku * bajtovNaRiadok + riadkovBloku * 8);
    std::vector<std::atomic<bool>> pripraveny(textov);  // each false to begin with
    std::atomic<std::uint32_t> dalsi{0};                // the next block to format
    std::atomic<std::uint32_t> zapisanych{0};           // blocks handed to the stream
    std::atomic<bool> pise{false};                      // a task is handing blocks to the stream
    // Hands the ready blocks to the stream in order, unless another task already does. After
    // it stops, it looks once more: a block that became ready meanwhile was left to it.
    const auto zapisuj = [&] {
        for (;;) {
            bool nikto = false;
            if (!pise.compare_exchange_strong(nikto, true)) return;
            std::uint32_t b = zapisanych.load(std::memory_order_relaxed);
            while (b < blokov && pripraveny[b % textov].load(std::memory_order_acquire)) {
                std::string& text = texty[b % textov];
                out.write(text.data(), static_cast<std::streamsize>(text.size()));
                text.clear();
                pripraveny[b % textov].store(false, std::memory_order_relaxed);
                zapisanych.store(++b, std::memory_order_release);
            }
            pise.store(false);
            if (b == blokov || !pripraveny[b % textov].load()) return;
        }
    };
    Vlakna::Ulohy(formatujucich, [&](unsigned) {
        for (unsigned cakanie = 1;; ++cakanie) {
            zapisuj();
            std::uint32_t blok = dalsi.load(std::memory_order_relaxed);
            if (blok >= blokov) return;  // the tasks formatting the last blocks write them
            // A block's text is free once the block a ring before it was written.
            if (blok >= zapisanych.load(std::memory_order_acquire) + textov ||
                !dalsi.compare_exchange_weak(blok, blok + 1, std::memory_order_relaxed)) {
                Vlakna::Pauza(cakanie);
                continue;
            }
            {
                TextCisla::DoTextu ciel(texty[blok % textov]);
                std::ostream proud(&ciel);
                TextCisla::NastavAko(proud, out);
                TextCisla::Zapisovac zapis(proud);  // its last characters go as it ends
                const auto od = static_cast<std::uint32_t>(std::uint64_t{blok} * riadkovBloku);
                const std::uint32_t po = std::min(m, od + riadkovBloku);
                for (std::uint32_t i = od; i < po; ++i) riadok(zapis, i);
            }
            pripraveny[blok % textov].store(true);
            cakanie = 0;
        }
    });
    // Every block is ready once all tasks have ended: what the look after the last write may
    // have missed goes now.
    zapisuj();
    out.write(zaver.data(), static_cast<std::streamsize>(zaver.size()));
}

}  // namespace matice::TextCisla
