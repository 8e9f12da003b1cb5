#pragma once

// Floating-point numbers to and from text through the standard library's to_chars and
// from_chars, and a layer of our own where the library lacks their floating-point forms
// (the WebAssembly build's): the C library's conversions there round correctly too, and
// give the same numbers and the same texts.
#include <charconv>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace matice::ZnakyCisla {

// All of [z, koniec), a decimal number without a leading plus, correctly rounded into x; false,
// with x untouched, where it lies out of the type's range (an overflow, or a value that
// rounds to zero from digits that are not all zeros).
template <class T>
inline bool ZoZnakov(const char* z, const char* koniec, T& x) {
#ifdef __EMSCRIPTEN__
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
#else
    const auto [k, chyba] = std::from_chars(z, koniec, x);
    return chyba == std::errc() && k == koniec;
#endif
}

// x in fixed notation with two decimals, correctly rounded, into [ciel, koniec), which has
// room for it; the end of the text.
inline char* DveDesatinne(char* ciel, char* koniec, double x) {
#ifdef __EMSCRIPTEN__
    // The longest: a sign, 309 digits, the point and two decimals, then the terminator.
    char text[320];
    const int dlzka = std::snprintf(text, sizeof text, "%.2f", x);
    if (dlzka <= 0 || dlzka > koniec - ciel) return ciel;
    std::memcpy(ciel, text, static_cast<std::size_t>(dlzka));
    return ciel + dlzka;
#else
    return std::to_chars(ciel, koniec, x, std::chars_format::fixed, 2).ptr;
#endif
}

}  // namespace matice::ZnakyCisla
