#pragma once

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <type_traits>

// A complex number in single precision: exactly two IEEE floats and nothing else.
class Komplex {
public:
    Komplex() = default;
    Komplex(float realna, float imaginarna);
    // Member-wise: both floats bit for bit, signed zeros and NaNs included.
    Komplex(const Komplex&) = default;
    ~Komplex() {}

    Komplex& operator=(const Komplex& zdroj);

    // The conjugate (re, -im); the sign bit of im is inverted, so 0 becomes -0.
    Komplex Zdruzene() const;

    friend Komplex operator+(const Komplex& a, const Komplex& b);
    friend Komplex operator*(const Komplex& a, const Komplex& b);

    float re = 0.0f;
    float im = 0.0f;
};

static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4);
static_assert(sizeof(Komplex) == 2 * sizeof(float) && std::is_standard_layout_v<Komplex>);
static_assert(offsetof(Komplex, re) == 0 && offsetof(Komplex, im) == sizeof(float));

// Reads one complex number: i, Ni, N+Mi, N-Mi (the sign directly after N; any character
// closes M) or a plain N followed by one more character, which is consumed. Reports nothing:
// a failure leaves the stream failed and the value unspecified.
std::istream& operator>>(std::istream& in, Komplex& z);

// Prints the number in 15 columns (14 for a purely imaginary negative one): the real part in
// 6, the imaginary part with its sign in 8 followed by i, or blanks for a zero part.
std::ostream& operator<<(std::ostream& out, const Komplex& z);

namespace matice {

namespace TextCisla {
class Citac;
class Zapisovac;
}  // namespace TextCisla

// The reader and the writer above on a reader or writer that serves a whole matrix.
void CitajKomplex(TextCisla::Citac& citac, Komplex& z);
void ZapisKomplex(TextCisla::Zapisovac& zapis, const Komplex& z);
// The writer for each of the `pocet` numbers from z on, each followed by `medzery` blanks.
void ZapisKomplexy(TextCisla::Zapisovac& zapis, const Komplex* z, std::size_t pocet,
                   std::size_t medzery);

}  // namespace matice
