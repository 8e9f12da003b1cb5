#pragma once

// The passes of a power, each a product by the base in place, for the power itself and for
// the tests that hold every pass to the definition.
#include <cstdint>
#include <memory>

namespace matice::JadroSucinu {

// Rows of the one buffer that every thread of a large power shares.
inline constexpr std::uint32_t MCSpolocny = 64;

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
