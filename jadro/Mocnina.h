#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

// The work of a matrix power: its passes, each a product by the base in place, the early end
// once the powers repeat, the small bases held in registers, and the progress that a program
// may follow.
namespace matice::JadroSucinu {

// y = base^k for a square n x n base and k >= 1, y holding the base on entry; y may not share
// rows with the base. k - 1 products from the left, each rounded as NasobRealne rounds, or
// fewer with the same bits: each power is a function of the bits of the one before, so once a
// power repeats an earlier one, the rest of the sequence is known.
void Umocni(const double* const* zaklad, double* const* y, std::uint32_t n, std::int64_t k);

// The bytes that Umocni takes for an n x n base beside the base and y: a snapshot of an
// earlier power, the packed base and the buffers of rows.
double PamatMocniny(std::uint32_t n);

// Rows of the one buffer that every thread of a large power shares.
inline constexpr std::uint32_t MCSpolocny = 64;

// Once a power has run for `oneskorenie`, and then at most every 200 ms, the observer learns
// that `hotovych` of its `vsetkych` products are done; a power that told it anything calls it
// once more with `koniec` when it ends. Returns the previous observer; null for none.
using Sledovatel = void (*)(std::int64_t hotovych, std::int64_t vsetkych, bool koniec);
Sledovatel NastavSledovatela(Sledovatel sledovatel, std::chrono::milliseconds oneskorenie);

// What one pass of a power found about the new power, bit for bit.
struct Porovnanie {
    bool akoPredosla = true;  // equal to the power before it
    bool akoSnimka = true;    // equal to the snapshot (where it was asked for)
};

// The passes of a power of a square n x n base, each y = y x base in place, with the rounding
// of NasobRealne: the base is packed once for all of them, and a pass holds only a buffer of
// a few rows beside y. The base must not change while the object lives.
class KrokyMocniny {
public:
    KrokyMocniny(const double* const* zaklad, std::uint32_t n);
    ~KrokyMocniny();
    KrokyMocniny(const KrokyMocniny&) = delete;
    KrokyMocniny& operator=(const KrokyMocniny&) = delete;

    // y = y x base. Compares the new power with the old one, and where `porovnaj` with the
    // snapshot s; where `uloz`, s then holds the new power. s may be null where neither is
    // asked.
    Porovnanie Krok(double* const* y, double* const* s, bool porovnaj, bool uloz);

    struct Cesta;

private:
    std::unique_ptr<Cesta> cesta;
};

}  // namespace matice::JadroSucinu
