#pragma once

// What several tests and benchmarks need: a matrix read from text and printed to text, a row
// table over contiguous storage, one of random values, counts from the environment, and names
// for the cases of a table of tests.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "komplex/Komplex.h"

// A matrix M made with `rozmery`, its elements read from `text` with its own reader; made in
// place, so that its rows lie in memory as the program's own matrices do.
template <class M, class... Rozmery>
M Nacitaj(const std::string& text, Rozmery... rozmery) {
    M matica(rozmery...);
    std::istringstream vstup(text);
    vstup >> matica;
    return matica;
}

// What the matrix's own writer prints.
template <class M>
std::string Text(const M& matica) {
    std::ostringstream vystup;
    vystup << matica;
    return vystup.str();
}

// An m x n row table over one contiguous array (one element more, so that an empty table has
// storage too), as the product kernels take it.
template <class T>
struct Tabulka {
    Tabulka(std::uint32_t riadkov, std::uint32_t stlpcov)
        : m(riadkov), n(stlpcov), prvky(std::size_t{riadkov} * stlpcov + 1) {
        for (std::uint32_t i = 0; i < m; ++i) riadky.push_back(prvky.data() + std::size_t{i} * n);
    }
    explicit Tabulka(std::uint32_t rozmer) : Tabulka(rozmer, rozmer) {}
    // A copy has rows of its own.
    Tabulka(const Tabulka& zdroj) : Tabulka(zdroj.m, zdroj.n) { prvky = zdroj.prvky; }
    Tabulka(Tabulka&&) noexcept = default;
    Tabulka& operator=(const Tabulka&) = delete;
    Tabulka& operator=(Tabulka&&) = delete;
    T& operator()(std::uint32_t i, std::uint32_t j) { return riadky[i][j]; }
    const T& operator()(std::uint32_t i, std::uint32_t j) const { return riadky[i][j]; }

    std::uint32_t m, n;
    std::vector<T> prvky;
    std::vector<T*> riadky;
};

// An n x n table of values (each part of a complex one) uniform in [-1, 1), the same for the
// same seed.
template <class T>
Tabulka<T> NahodnaTabulka(std::uint32_t n, unsigned seed) {
    Tabulka<T> t(n);
    std::mt19937 nahoda(seed);
    std::uniform_real_distribution<float> x(-1.0f, 1.0f);
    for (auto& prvok : t.prvky) {
        if constexpr (std::is_same_v<T, Komplex>)
            prvok = Komplex(x(nahoda), x(nahoda));
        else
            prvok = x(nahoda);
    }
    return t;
}

// The value of the environment variable `nazov` as a number, or `inak` when it is not set.
inline std::uint64_t CisloZPremennej(const char* nazov, std::uint64_t inak) {
    const char* hodnota = std::getenv(nazov);
    return hodnota != nullptr ? std::strtoull(hodnota, nullptr, 0) : inak;
}

// A name for a test case from its text, as GoogleTest takes it: letters and digits stay as
// they are, every other character is named, and the pieces are joined by underscores
// ("3-2 i" is 3_minus_2_medzera_i; a bare number, which would pass for the case's index,
// becomes cislo_0).
inline std::string NazovZTextu(std::string_view text) {
    if (text.empty()) return "prazdny";
    if (text.find_first_not_of("0123456789") == std::string_view::npos)
        return "cislo_" + std::string(text);
    std::string nazov;
    bool slovo = false;  // the name ends in letters or digits
    for (const char znak : text) {
        if (std::isalnum(static_cast<unsigned char>(znak))) {
            if (!nazov.empty() && !slovo) nazov += '_';
            nazov += znak;
            slovo = true;
            continue;
        }
        std::string meno;
        switch (znak) {
            case '-':
                meno = "minus";
                break;
            case '+':
                meno = "plus";
                break;
            case '.':
                meno = "bodka";
                break;
            case ',':
                meno = "ciarka";
                break;
            case ' ':
                meno = "medzera";
                break;
            case '\n':
                meno = "LF";
                break;
            case '\r':
                meno = "CR";
                break;
            case '\t':
                meno = "TAB";
                break;
            case '\v':
                meno = "VT";
                break;
            case '\f':
                meno = "FF";
                break;
            default: {
                char kod[8];
                std::snprintf(kod, sizeof kod, "x%02X", static_cast<unsigned char>(znak));
                meno = kod;
            }
        }
        if (!nazov.empty()) nazov += '_';
        nazov += meno;
        slovo = false;
    }
    return nazov;
}
