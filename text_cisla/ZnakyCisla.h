#pragma once

// Floating-point numbers to and from text: through the standard library's to_chars and
// from_chars where the library has their floating-point forms (libstdc++ from GCC 11 on,
// Microsoft's), through the C library's conversions elsewhere (libc++, of clang and of
// WebAssembly alike), which round correctly too and give the same numbers and the same
// texts. Both paths are compiled where the standard one exists, so that the tests hold them
// to each other.
#include <version>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "text_cisla/ZapisovacPodrobnosti.h"

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define MATICE_ZNAKY_STANDARDNE 1
#else
#define MATICE_ZNAKY_STANDARDNE 0
#endif

namespace matice::TextCisla::ZnakyCisla {

// The C library's path.
namespace CezC {

// A float from [z, koniec) without the C library where one double rounding gives it: M 10^q
// with M < 2^53 and |q| <= 22 is one rounding away in double (both factors exact), and that
// double rounds to the correctly rounded float unless it lies exactly halfway between two
// floats (every such midpoint is a double, so the exact value is on the same side of any other
// one). False where this does not decide; the C library's strtof then does (through long
// double, which WebAssembly computes in software: far slower).
inline bool FloatCezDouble(const char* z, const char* koniec, float& x) {
    static constexpr double Mocniny[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = z;
    const bool zaporne = *p == '-';
    p += zaporne;
    std::uint64_t m = 0;
    long q = 0;
    bool bodka = false;
    for (; p != koniec && (*p == '.' || (*p >= '0' && *p <= '9')); ++p) {
        if (*p == '.') {
            bodka = true;
            continue;
        }
        if (m >= (std::uint64_t{1} << 53) / 10) return false;
        m = m * 10 + static_cast<unsigned>(*p - '0');
        q -= bodka;
    }
    if (p != koniec) {
        if (*p != 'e' && *p != 'E') return false;
        ++p;
        const bool zaporny = *p == '-';
        p += zaporny || *p == '+';
        long e = 0;
        for (; p != koniec && *p >= '0' && *p <= '9' && e < 1000; ++p) e = e * 10 + (*p - '0');
        if (p != koniec) return false;
        q += zaporny ? -e : e;
    }
    if (q < -22 || q > 22) return false;
    double d = static_cast<double>(m);
    d = q < 0 ? d / Mocniny[-q] : d * Mocniny[q];
    const float f = static_cast<float>(d);
    if (std::isinf(f) || (f == 0 && m != 0)) return false;
    // Halfway between f and its neighbour towards d: the one case the double cannot decide.
    if (static_cast<double>(f) != d) {
        const float sused = std::nextafter(f, static_cast<double>(f) < d ? HUGE_VALF : -HUGE_VALF);
        if ((static_cast<double>(f) + static_cast<double>(sused)) / 2 == d) return false;
    }
    x = zaporne ? -f : f;
    return true;
}

// As ZoZnakov below.
template <class T>
inline bool ZoZnakov(const char* z, const char* koniec, T& x) {
    if constexpr (sizeof(T) == sizeof(float))
        if (FloatCezDouble(z, koniec, x)) return true;
    const std::string text(z, koniec);
    char* k = nullptr;
    errno = 0;
    T hodnota;
    if constexpr (sizeof(T) == sizeof(float))
        hodnota = std::strtof(text.c_str(), &k);
    else
        hodnota = std::strtod(text.c_str(), &k);
    if (k != text.c_str() + text.size() || std::isinf(hodnota) || (hodnota == 0 && errno == ERANGE))
        return false;
    x = hodnota;
    return true;
}

// The decimal digits of the integer m 2^e (m < 2^53, 0 <= e <= 971) from ciel; their end. The
// C library's printf may take this through long double, which WebAssembly computes in
// software, far slower than the limbs of nine digits here.
inline char* CeleCislo(char* ciel, std::uint64_t m, int e) {
    constexpr std::uint32_t Limb = 1000000000;
    std::uint32_t limby[36];  // least significant first; 2^1024 < 10^309
    int pocet = 0;
    do {
        limby[pocet++] = static_cast<std::uint32_t>(m % Limb);
        m /= Limb;
    } while (m != 0);
    while (e > 0) {
        // A limb times 2^29, with the carry, stays below 2^64.
        const int k = e < 29 ? e : 29;
        std::uint64_t prenos = 0;
        for (int i = 0; i < pocet; ++i) {
            const std::uint64_t v = (std::uint64_t{limby[i]} << k) + prenos;
            limby[i] = static_cast<std::uint32_t>(v % Limb);
            prenos = v / Limb;
        }
        for (; prenos != 0; prenos /= Limb)
            limby[pocet++] = static_cast<std::uint32_t>(prenos % Limb);
        e -= k;
    }
    using TextCisla::Podrobnosti::CeleOdzadu;
    // The highest limb as it is, every other one with its nine digits.
    char prvy[10];
    const char* const zaciatok = CeleOdzadu(prvy + sizeof prvy, limby[pocet - 1]);
    const auto cifier = static_cast<std::size_t>(prvy + sizeof prvy - zaciatok);
    std::memcpy(ciel, zaciatok, cifier);
    ciel += cifier;
    for (int i = pocet - 2; i >= 0; --i, ciel += 9)
        std::memset(ciel, '0', static_cast<std::size_t>(CeleOdzadu(ciel + 9, limby[i]) - ciel));
    return ciel;
}

// As DveDesatinne below.
inline char* DveDesatinne(char* ciel, const char* koniec, double x) {
    std::uint64_t bity;
    std::memcpy(&bity, &x, sizeof bity);
    const int exponent = static_cast<int>((bity >> 52) & 0x7ff);
    // Every double of 2^52 and more is an integer: its digits, and two zeros.
    if (exponent >= 1075 && exponent < 0x7ff && koniec - ciel >= 313) {
        if (bity >> 63) *ciel++ = '-';
        const std::uint64_t m = (bity & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        ciel = CeleCislo(ciel, m, exponent - 1075);
        *ciel++ = '.';
        *ciel++ = '0';
        *ciel++ = '0';
        return ciel;
    }
    // The longest: a sign, 309 digits, the point and two decimals, then the terminator.
    char text[320];
    const int dlzka = std::snprintf(text, sizeof text, "%.2f", x);
    if (dlzka <= 0 || dlzka > koniec - ciel) return ciel;
    std::memcpy(ciel, text, static_cast<std::size_t>(dlzka));
    return ciel + dlzka;
}

}  // namespace CezC

#if MATICE_ZNAKY_STANDARDNE
// The standard library's path.
namespace Standardne {

template <class T>
inline bool ZoZnakov(const char* z, const char* koniec, T& x) {
    const auto [k, chyba] = std::from_chars(z, koniec, x);
    return chyba == std::errc() && k == koniec;
}

inline char* DveDesatinne(char* ciel, char* koniec, double x) {
    return std::to_chars(ciel, koniec, x, std::chars_format::fixed, 2).ptr;
}

}  // namespace Standardne
namespace Cesta = Standardne;
#else
namespace Cesta = CezC;
#endif

// All of [z, koniec), a decimal number without a leading plus, correctly rounded into x; false,
// with x untouched, where it lies out of the type's range (an overflow, or a value that
// rounds to zero from digits that are not all zeros).
template <class T>
inline bool ZoZnakov(const char* z, const char* koniec, T& x) {
    return Cesta::ZoZnakov(z, koniec, x);
}

// x in fixed notation with two decimals, correctly rounded, into [ciel, koniec), which has
// room for it; the end of the text.
inline char* DveDesatinne(char* ciel, char* koniec, double x) {
    return Cesta::DveDesatinne(ciel, koniec, x);
}

}  // namespace matice::TextCisla::ZnakyCisla
