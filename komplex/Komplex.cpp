#include "komplex/Komplex.h"

#include <iomanip>
#include <istream>
#include <ostream>

#include "platforma/PresnaAritmetika.h"
#include "text_cisla/Citac.h"
#include "text_cisla/KomplexneCisla.h"
#include "text_cisla/Zapisovac.h"

Komplex::Komplex(float realna, float imaginarna) : re(realna), im(imaginarna) {}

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

std::istream& operator>>(std::istream& in, Komplex& z) {
    matice::TextCisla::Citac citac(in);
    matice::TextCisla::CitajKomplex(citac, z.re, z.im);
    return in;
}

std::ostream& operator<<(std::ostream& out, const Komplex& z) {
    out << std::fixed << std::setprecision(2);
    matice::TextCisla::Zapisovac zapis(out);
    matice::TextCisla::ZapisKomplex(zapis, z.re, z.im);
    return out;
}
