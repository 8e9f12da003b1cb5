#pragma once

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <type_traits>

class Komplex;

/// For a class derived from Komplex that is not Komplex itself, as KomplexnaMatica: its Komplex
/// base is no number, so the number's own operations refuse it (they do not compile) rather
/// than take the base of a matrix for a number.
template <class T>
using AkNieJeCislo =
    std::enable_if_t<std::is_base_of_v<Komplex, T> && !std::is_same_v<T, Komplex>, int>;

/// A complex number in single precision: exactly two IEEE floats and nothing else.
class Komplex {
public:
    Komplex() = default;
    Komplex(float realna, float imaginarna);
    /// Member-wise: both floats bit for bit, signed zeros and NaNs included.
    Komplex(const Komplex&) = default;
    ~Komplex() {}

    Komplex& operator=(const Komplex& zdroj);

    /// Not made or assigned from a class derived from Komplex: that would cut a matrix down to
    /// its base.
    template <class T, AkNieJeCislo<T> = 0>
    Komplex(const T&) = delete;
    template <class T, AkNieJeCislo<T> = 0>
    Komplex& operator=(const T&) = delete;

    /// The conjugate (re, -im); the sign bit of im is inverted, so 0 becomes -0.
    Komplex Zdruzene() const;

    friend Komplex operator+(const Komplex& a, const Komplex& b);
    friend Komplex operator*(const Komplex& a, const Komplex& b);

    float re = 0.0f;
    float im = 0.0f;
};

/// The number's operators do not take a class derived from it, in either place.
template <class T, AkNieJeCislo<T> = 0>
Komplex operator+(const T& a, const Komplex& b) = delete;
template <class T, AkNieJeCislo<T> = 0>
Komplex operator+(const Komplex& a, const T& b) = delete;
template <class T, AkNieJeCislo<T> = 0>
Komplex operator*(const T& a, const Komplex& b) = delete;
template <class T, AkNieJeCislo<T> = 0>
Komplex operator*(const Komplex& a, const T& b) = delete;

static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4);
static_assert(sizeof(Komplex) == 2 * sizeof(float) && std::is_standard_layout_v<Komplex>);
static_assert(offsetof(Komplex, re) == 0 && offsetof(Komplex, im) == sizeof(float));

/// Reads one complex number: i, Ni, N+Mi, N-Mi (the sign directly after N; any character
/// closes M) or a plain N followed by one more character, which is consumed. Reports nothing:
/// a failure leaves the stream failed and the value unspecified.
std::istream& operator>>(std::istream& in, Komplex& z);

/// Prints the number in 15 columns (14 for a purely imaginary negative one): the real part in
/// 6, the imaginary part with its sign in 8 followed by i, or blanks for a zero part.
std::ostream& operator<<(std::ostream& out, const Komplex& z);
