#pragma once

#include <cstdint>
#include <istream>

namespace matice::Program {

// Reads the exponent: entries that are negative are read again; an entry that is not an
// integer or lies outside the 32-bit range is dropped with the rest of its line and read
// again. Ends the program with its message when the input ends before a number of at least 0.
std::int32_t NacitajExponent(std::istream& vstup);

// Whether `pocet` elements, each at least one character, can still follow in the stream.
// True when the stream cannot tell how much is left (a pipe, a terminal).
bool ZmestiSaDoVstupu(std::istream& vstup, std::uint64_t pocet);

// Whether a run with an n x n real and an m x m complex matrix fits in the memory that the
// process may still take, counted at its peak (m is 0 while the complex section is unread).
// The operating system may promise memory it does not have and end the process when it is
// touched, so a run beyond the limits is refused before anything is allocated.
bool ZmestiSaDoPamate(std::uint32_t n, std::uint32_t m);

}  // namespace matice::Program
