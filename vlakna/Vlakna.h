#pragma once

#include <cstdint>
#include <functional>

// The threads of the products and of the printing: started once and kept, each product split
// among them by disjoint ranges of rows.
namespace matice::Vlakna {

// For tests and benchmarks: the number of threads every product takes (0: as many as pay off,
// up to all of the processor's).
void NastavPocet(unsigned vlakna);

// How many threads may format `blokov` blocks of text side by side: as many as a product may
// take at most, but no more than the blocks; 1 where nothing beside the caller should run.
unsigned NaTlac(std::uint32_t blokov);

// How many threads a product of m x k by k x n multiply-adds gets.
unsigned Pocet(std::uint32_t m, std::uint32_t k, std::uint32_t n);

// Runs uloha(0) .. uloha(pocet - 1), on up to `pocet` threads, and returns when all have
// ended; the calling thread takes the first. The tasks may run in any order and any number of
// them on one thread, so none may wait for another that may not have started.
void Ulohy(unsigned pocet, const std::function<void(unsigned)>& uloha);

// A pause of a thread that waits, spinning, for another that runs: the processor's hint
// that this is a wait, and every 64th (counted by the caller from 1) gives the processor up, so
// that a thread it waits for can run where there are more threads than processors.
void Pauza(unsigned kolkata);

// Where the part u of `casti` parts of the rows 0 .. m-1 begins (the part casti: m), each part
// a multiple of `krok` rows long but the last.
std::uint32_t Hranica(std::uint32_t m, std::uint32_t krok, unsigned casti, unsigned u);

// Runs praca(od, po) over disjoint ranges of the rows 0 .. m-1, each a multiple of `krok`
// long but the last, on `vlakna` threads; the calling thread takes the first range.
void PoRiadkoch(std::uint32_t m, std::uint32_t krok, unsigned vlakna,
                const std::function<void(std::uint32_t, std::uint32_t)>& praca);

}  // namespace matice::Vlakna
