#pragma once

#include <chrono>
#include <cstdint>

#include "jadro/SledovatelMocniny.h"

// A matrix power: the early end once the powers repeat, the small bases held in registers, and
// the progress that a program may follow. Its passes are KrokyMocniny.h's.
namespace matice::JadroSucinu {

// y = base^k for a square n x n base and k >= 1, y holding the base on entry; y may not share
// rows with the base. k - 1 products from the left, each rounded as NasobRealne rounds, or
// fewer with the same bits: each power is a function of the bits of the one before, so once a
// power repeats an earlier one, the rest of the sequence is known.
void Umocni(const double* const* zaklad, double* const* y, std::uint32_t n, std::int64_t k);

// The bytes that Umocni takes for an n x n base beside the base, y and the packed base
// (PamatPrace tells them all): a snapshot of an earlier power and the buffers of rows.
double PamatMocniny(std::uint32_t n);

// Once a power has run for `oneskorenie`, and then at most every 200 ms, the observer learns
// how far it is (SledovatelMocniny.h). Returns the previous observer; null for none.
Sledovatel NastavSledovatela(Sledovatel sledovatel, std::chrono::milliseconds oneskorenie);

}  // namespace matice::JadroSucinu
