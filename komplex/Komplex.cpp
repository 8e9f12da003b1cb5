#include "komplex/Komplex.h"

#include <iomanip>
#include <istream>
#include <ostream>

#if defined(__FAST_MATH__)
#error "The printed digits depend on exact IEEE arithmetic: build without -ffast-math or -Ofast."
#endif

Komplex::Komplex(float re, float im) : re(re), im(im) {}

Komplex& Komplex::operator=(const Komplex& zdroj) {
    if (this != &zdroj) {
        re = zdroj.re;
        im = zdroj.im;
    }
    return *this;
}

Komplex Komplex::Zdruzene() const {
    Komplex Y;
    Y = *this;
    Y.im = -im;  // negation flips only the sign bit, also of a zero or a NaN
    return Y;
}

// All in float: each product is rounded before the addition (the build forbids contraction).
Komplex operator+(const Komplex& a, const Komplex& b) {
    Komplex Z;
    Z.re = a.re + b.re;
    Z.im = a.im + b.im;
    return Z;
}

Komplex operator*(const Komplex& a, const Komplex& b) {
    Komplex Z;
    Z.re = (a.re * b.re) - (a.im * b.im);
    Z.im = (a.re * b.im) + (a.im * b.re);
    return Z;
}

namespace {

// The six characters of the classic locale's white space, and nothing else.
bool JeBiely(char znak) { return znak == ' ' || (znak >= '\t' && znak <= '\r'); }

}  // namespace

std::istream& operator>>(std::istream& in, Komplex& z) {
    char c1 = ' ';
    do {
        if (!in.get(c1)) return in;
    } while (JeBiely(c1));
    if (c1 == 'i') {
        z.re = 0.0f;
        z.im = 1.0f;
        return in;
    }
    in.putback(c1);
    c1 = ' ';
    float x = 0.0f;
    in >> x;
    in.get(c1);  // keeps the blank when nothing follows
    if (c1 == 'i') {
        z.re = 0.0f;
        z.im = x;
        return in;
    }
    z.re = x;
    if (c1 == '+' || c1 == '-') {
        in >> z.im;
        char c2;
        in >> c2;  // the closing character, whatever it is
        if (c1 == '-') z.im *= -1.0f;
    } else {
        z.im = 0.0f;
    }
    return in;
}

std::ostream& operator<<(std::ostream& out, const Komplex& z) {
    out << std::fixed << std::setprecision(2);
    if (z.re != 0.0f || z.im == 0.0f)
        out << std::setw(6) << z.re;
    else
        out << "     ";
    if (z.im != 0.0f) {
        if (z.re != 0.0f)
            out << std::showpos;
        else if (z.im > 0.0f)
            out << ' ';
        out << std::setw(8) << z.im << 'i' << std::noshowpos;
    } else {
        out << "         ";
    }
    return out;
}
