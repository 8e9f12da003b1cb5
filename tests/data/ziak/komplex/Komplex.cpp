/*
 * Computes with complex numbers in single precision and reads and writes them as text such as
 * 3-2i; the arithmetic builds new values and leaves its operands unchanged.
 */
#include "Komplex.h"

#include <cmath>
#include <iomanip>

Komplex::Komplex() : re(0.0f), im(0.0f) {}

Komplex::Komplex(float r, float i) : re(r), im(i) {}

Komplex& Komplex::operator=(const Komplex& z) {
    if (this == &z) return *this;
    re = z.re;
    im = z.im;
    return *this;
}

Komplex Komplex::Zdruzene() const {
    Komplex Y;
    Y = *this;
    Y.im = -im;
    return Y;
}

Komplex operator+(const Komplex& a, const Komplex& b) {
    Komplex Z;
    Z.re = a.re + b.re;
    Z.im = a.im + b.im;
    return Z;
}

Komplex operator*(const Komplex& a, const Komplex& b) {
    Komplex Z;
    // For (1+2i)(3+4i) these are 3, 8, 4 and 6, which gives -5+10i.
    const float ac = a.re * b.re, bd = a.im * b.im, ad = a.re * b.im, bc = a.im * b.re;
    Z.re = ac - bd;
    Z.im = ad + bc;
    return Z;
}

static bool Medzera(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::istream& operator>>(std::istream& in, Komplex& z) {
    char c1;
    do {
        if (!in.get(c1)) return in;
    } while (Medzera(c1));
    if (c1 == 'i') {
        z.re = 0;
        z.im = 1;
        return in;
    }
    // The character may be the number's first digit or sign, so it goes back before the parse.
    in.putback(c1);
    c1 = ' ';
    float x = 0;
    in >> x;
    in.get(c1);
    if (c1 == 'i') {
        z.re = 0;
        z.im = x;
        return in;
    }
    z.re = x;
    // In 3-2i the minus is already taken as c1, so 2 is read and then negated; c2 takes the i.
    if (c1 == '+' || c1 == '-') {
        char c2;
        in >> z.im;
        in >> c2;
        if (c1 == '-') z.im = -z.im;
    } else {
        z.im = 0;
    }
    return in;
}

std::ostream& operator<<(std::ostream& out, const Komplex& z) {
    out << std::fixed << std::setprecision(2);
    if (z.re != 0 || z.im == 0)
        out << std::setw(6) << z.re;
    else
        out << "     ";
    if (z.im != 0) {
        if (z.re != 0)
            out << std::showpos;
        else if (z.im > 0)
            out << " ";
        out << std::setw(8) << z.im << "i" << std::noshowpos;
    } else {
        // Nine blanks stand for the 8 columns and the i of an imaginary part, so matrix columns
        // stay aligned.
        out << "         ";
    }
    return out;
}
