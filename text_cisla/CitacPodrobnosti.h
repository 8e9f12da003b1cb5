#pragma once

// The reader's inner parts, for its own source: the window of a stream buffer, and the quick
// parser of a number that lies whole inside it.
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <streambuf>
#include <system_error>

#include "text_cisla/Citac.h"
#include "text_cisla/ZnakyCisla.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace matice::TextCisla::Podrobnosti {

// The get area of a stream buffer, which the buffer keeps to itself: a pointer to a
// protected member may be formed through a derived class and used on any buffer.
struct Okno : std::streambuf {
    static char* Zaciatok(std::streambuf& b) { return (b.*&Okno::gptr)(); }
    static char* Koniec(std::streambuf& b) { return (b.*&Okno::egptr)(); }
    static char* Pociatok(std::streambuf& b) { return (b.*&Okno::eback)(); }
    static void Posun(std::streambuf& b, std::ptrdiff_t o) {
        (b.*&Okno::gbump)(static_cast<int>(o));
    }
};

// Beyond this a number or a run of blanks is left to the stream, which keeps every offset
// within what gbump takes.
inline constexpr std::ptrdiff_t NajdlhsiKus = 1 << 20;

// The end of the window, or of its first NajdlhsiKus characters.
inline const char* Hranica(std::streambuf& b) {
    const char* z = Okno::Zaciatok(b);
    const char* k = Okno::Koniec(b);
    return k - z > NajdlhsiKus ? z + NajdlhsiKus : k;
}

inline bool JeCifra(char znak) { return znak >= '0' && znak <= '9'; }

// Eight characters from p as one word, the first in its lowest byte.
inline std::uint64_t Osem(const char* p) {
    std::uint64_t w = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&w, p, sizeof w);
    } else {
        for (int i = 7; i >= 0; --i) w = w << 8 | static_cast<unsigned char>(p[i]);
    }
    return w;
}

inline constexpr std::uint64_t Nuly = 0x3030303030303030;

// How many of the eight characters of w, from the first, are digits. A character is a digit
// when its high half is 3 both as it stands and with 6 added; a carry out of a character
// above '9' changes only what follows it.
inline int CifierNaZaciatku(std::uint64_t w) {
    constexpr std::uint64_t Horne = 0xF0F0F0F0F0F0F0F0;
    const std::uint64_t ine = ((w & Horne) ^ Nuly) | (((w + 0x0606060606060606) & Horne) ^ Nuly);
    return ine == 0 ? 8 : std::countr_zero(ine) / 8;
}

// The value of the first n (0 to 8) characters of w, all digits: moved to the top of the
// word behind zeros (in two shifts, so that n = 0 moves them all out), then pairs, fours and
// eights of digits combined in three multiplications.
inline std::uint64_t HodnotaCifier(std::uint64_t w, int n) {
    const int posun = 32 - 4 * n;
    std::uint64_t v = (w - Nuly) << posun << posun;
    v = v * 10 + (v >> 8);
    constexpr std::uint64_t Dolne = 0x000000FF000000FF;
    return ((v & Dolne) * (100 + (std::uint64_t{1000000} << 32)) +
            ((v >> 16) & Dolne) * (1 + (std::uint64_t{10000} << 32))) >>
           32;
}

// A run of digits at p added to cifry and counted in pocet, p moved past it; it stops early
// once pocet passes 19, where the digits may not fit. It reads no word that starts past the
// 20th digit of the number.
[[gnu::always_inline]] inline void Cifry(const char*& p, std::uint64_t& cifry, int& pocet) {
    static constexpr std::uint64_t Mocniny[] = {1,      10,      100,      1000,     10000,
                                                100000, 1000000, 10000000, 100000000};
    for (;;) {
        const std::uint64_t w = Osem(p);
        const int n = CifierNaZaciatku(w);
        cifry = cifry * Mocniny[n] + HodnotaCifier(w, n);
        pocet += n;
        p += n;
        if (n < 8 || pocet > 19) return;
    }
}

// Where the word at p ends: the first of its 32 characters at or below a blank or from 0x80
// up (none of them can be part of a number), or 32. It takes no step that waits on the one
// before, so a row's next number is found long before this one is parsed.
inline int KoniecSlova(const char* p) {
#if defined(__SSE2__)
    const __m128i hranica = _mm_set1_epi8(' ' + 1);
    // Signed, so that the characters from 0x80 up count too.
    const auto maska = [&](const char* q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(v, hranica)));
    };
    const std::uint32_t m = maska(p) | maska(p + 16) << 16;
    return m == 0 ? 32 : std::countr_zero(m);
#elif defined(__ARM_NEON)
    const int8x16_t hranica = vdupq_n_s8(' ' + 1);
    // Each character's answer in four bits of one word.
    const auto maska = [&](const char* q) {
        const uint8x16_t v = vcltq_s8(vld1q_s8(reinterpret_cast<const std::int8_t*>(q)), hranica);
        return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(v), 4)), 0);
    };
    if (const std::uint64_t m = maska(p)) return std::countr_zero(m) / 4;
    const std::uint64_t m = maska(p + 16);
    return m == 0 ? 32 : 16 + std::countr_zero(m) / 4;
#else
    for (int i = 0; i < 32; i += 8) {
        const std::uint64_t w = Osem(p + i);
        // The high bit of each character below '!' or from 0x80 up; a borrow changes only
        // what follows the first of them.
        const std::uint64_t m = ((w - 0x2121212121212121) | w) & 0x8080808080808080;
        if (m != 0) return i + std::countr_zero(m) / 8;
    }
    return 32;
#endif
}

// What CisloNa reads from the start of a number at most: a sign, 19 digits, the point, the
// exponent's letter and sign and a word of eight; a word among the digits starts no later.
static_assert(RezervaCisla >= 1 + 19 + 1 + 2 + 8);

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// cifry 10^exponent for cifry < 2^63 and |exponent| <= 27, whose powers of ten the x87
// format holds exactly: one rounding to its 64 bits, then one to T. The second rounds as the
// exact value does unless the first landed exactly halfway between two values of T, which its
// low bits show; false then, and out of these bounds or of T's range.
template <class T>
inline bool SkalujDlhe(std::uint64_t cifry, int exponent, T& h) {
    static constexpr auto Mocniny = [] {
        std::array<long double, 28> m{};
        long double mocnina = 1;
        for (long double& x : m) {
            x = mocnina;
            mocnina *= 10;
        }
        return m;
    }();
    if ((cifry >> 63) != 0 || exponent < -27 || exponent > 27) return false;
    const auto c = static_cast<long double>(static_cast<std::int64_t>(cifry));
    const long double v = exponent < 0 ? c / Mocniny[static_cast<std::size_t>(-exponent)]
                                       : c * Mocniny[static_cast<std::size_t>(exponent)];
    std::uint64_t mantisa;
    std::memcpy(&mantisa, &v, sizeof mantisa);
    constexpr std::uint64_t Polovica = std::uint64_t{1}
                                       << (64 - std::numeric_limits<T>::digits - 1);
    if ((mantisa & (2 * Polovica - 1)) == Polovica || v > std::numeric_limits<T>::max())
        return false;
    h = static_cast<T>(v);
    return true;
}
#endif

// cifry 10^exponent in one rounding, where both are exact in T, or in two where they are exact
// in the x87 format and the two round as one; false where neither does.
template <class T>
[[gnu::always_inline]] inline bool Skaluj(std::uint64_t cifry, int exponent, T& h) {
    constexpr bool Dvojita = sizeof(T) == 8;
    constexpr std::uint64_t NajviacCifier = Dvojita ? std::uint64_t{1} << 53 : 1 << 24;
    constexpr int NajvyssiExponent = Dvojita ? 22 : 10;
    // 10^e as a divisor and a multiplier, one of them 1, so that either takes one rounding.
    struct Mierka {
        T delitel;
        T nasobitel;
    };
    static constexpr auto Mierky = [] {
        std::array<Mierka, 2 * NajvyssiExponent + 1> m{};
        T mocnina = 1;
        for (int e = 0; e <= NajvyssiExponent; ++e, mocnina *= 10) {
            m[NajvyssiExponent - e] = {mocnina, 1};
            m[NajvyssiExponent + e] = {1, mocnina};
        }
        return m;
    }();
    if (cifry > NajviacCifier || exponent < -NajvyssiExponent || exponent > NajvyssiExponent) {
#if defined(__x86_64__) && LDBL_MANT_DIG == 64
        return SkalujDlhe(cifry, exponent, h);
#else
        return false;
#endif
    }
    const int index = exponent + NajvyssiExponent;
    const Mierka& m = Mierky[static_cast<std::size_t>(index)];
    h = static_cast<T>(cifry) / m.delitel * m.nasobitel;
    return true;
}

// The number [z, koniec), known to be one in the extraction's grammar, where no single rounding
// gives it; false, with x untouched, out of range.
template <class T>
inline bool CezFromChars(const char* z, const char* koniec, T& x) {
    return ZnakyCisla::ZoZnakov(z + (*z == '+'), koniec, x);
}

// CisloNa for either type. A part that a number does not have costs one branch, and a number
// of up to 14 digits and no exponent, the form of most matrices, takes a single rounding
// straight away.
template <class T>
[[gnu::always_inline]] inline bool CisloNaZ(const char* z, const char*& koniec, T& x) {
    const char* p = z;
    const bool zaporne = *p == '-';
    p += zaporne || *p == '+';
    const std::uint64_t w = Osem(p);
    int cele = CifierNaZaciatku(w);
    std::uint64_t cifry = HodnotaCifier(w, cele);
    p += cele;
    if (cele == 8) Cifry(p, cifry, cele);
    if (cele > 19) return false;
    int pocet = cele;
    if (*p == '.') {
        ++p;
        Cifry(p, cifry, pocet);
    }
    const int zlomok = pocet - cele;
    if (pocet == 0 || pocet > 19) return false;
    T h;
    if ((*p | 0x20) != 'e') {
        koniec = p;
        if (!Skaluj(cifry, -zlomok, h)) return CezFromChars(z, koniec, x);
    } else {
        ++p;
        const bool zapornyExponent = *p == '-';
        p += zapornyExponent || *p == '+';
        const std::uint64_t w3 = Osem(p);
        const int n = CifierNaZaciatku(w3);
        if (n == 0 || n == 8) return false;
        koniec = p + n;
        const int zapisany = static_cast<int>(HodnotaCifier(w3, n));
        if (!Skaluj(cifry, (zapornyExponent ? -zapisany : zapisany) - zlomok, h))
            return CezFromChars(z, koniec, x);
    }
    x = zaporne ? -h : h;
    return true;
}

}  // namespace matice::TextCisla::Podrobnosti
