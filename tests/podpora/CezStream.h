/*
 * Komplex values and whole matrices go out as fixed-width text, and one Komplex comes back in from
 * its text form. Zapis walks the rows and hands each Komplex element to ZapisKomplex, while other
 * elements get a plain field of width 8. Fixed notation and precision 2 stay set on the stream
 * after a call, but showpos is cleared again.
 */
#pragma once

// The text forms written directly with the stream's formatted insertion and extraction: the
// reference that the buffered writers and readers must match, and the baseline they are
// measured against.
#include <cstdint>
#include <iomanip>
#include <istream>
#include <ostream>
#include <type_traits>

#include "komplex/Komplex.h"

namespace CezStream {

inline void ZapisKomplex(std::ostream& out, const Komplex& z) {
    out << std::fixed << std::setprecision(2);
    if (z.re != 0.0f || z.im == 0.0f)
        out << std::setw(6) << z.re;
    else
        out << "     ";
    if (z.im != 0.0f) {
        // With a real part the sign is forced, as in 1.00 +1.00i. Without one, a positive value
        // gets an extra space instead.
        if (z.re != 0.0f)
            out << std::showpos;
        else if (z.im > 0.0f)
            out << ' ';
        out << std::setw(8) << z.im << 'i' << std::noshowpos;
    } else {
        out << "         ";
    }
}

inline void CitajKomplex(std::istream& in, Komplex& z) {
    char c1 = ' ';
    do {
        if (!in.get(c1)) return;
    } while (c1 == ' ' || (c1 >= '\t' && c1 <= '\r'));
    if (c1 == 'i') {
        z.re = 0.0f;
        z.im = 1.0f;
        return;
    }
    in.putback(c1);
    // If no character follows the number, c1 keeps this blank: the value counts as purely real,
    // yet the failed get leaves the stream failed.
    c1 = ' ';
    float x = 0.0f;
    in >> x;
    in.get(c1);
    if (c1 == 'i') {
        z.re = 0.0f;
        z.im = x;
        return;
    }
    z.re = x;
    // The sign is already consumed here, so for 3-2i the extraction gives 2, c2 takes the i, and
    // the sign is applied afterwards.
    if (c1 == '+' || c1 == '-') {
        in >> z.im;
        char c2;
        in >> c2;
        if (c1 == '-') z.im *= -1.0f;
    } else {
        z.im = 0.0f;
    }
}

template <class M>
void Zapis(std::ostream& out, const M& a) {
    out << std::fixed << std::setprecision(2);
    for (std::uint32_t i = 0; i < a.DajM(); ++i) {
        out << "\n  ";
        for (std::uint32_t j = 0; j < a.DajN(); ++j) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a.DajPrvok(0, 0))>, Komplex>) {
                ZapisKomplex(out, a.DajPrvok(i, j));
                out << "   ";
            } else {
                out << std::setw(8) << a.DajPrvok(i, j);
            }
        }
    }
    out << '\n';
}

}  // namespace CezStream
