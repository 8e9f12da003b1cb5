#pragma once

// The writer's inner parts: the text of a number of two decimals in a field, for the writer
// and for the writers of forms of their own (PriamyZapis).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "text_cisla/Zapisovac.h"

namespace matice::TextCisla {

namespace Podrobnosti {

inline constexpr char DveCifry[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// v / 100 for any v below 2^32, as a multiplication and a shift: compilers make that of a
// division by a constant themselves for most processors, but leave a division for
// WebAssembly, where it costs several times as much (and 64 bits more than 32).
inline std::uint32_t Stovky(std::uint32_t v) {
    return static_cast<std::uint32_t>((std::uint64_t{v} * 1374389535U) >> 37);
}

// Writes the digits of v so that they end at `koniec`, and returns where they begin.
inline char* CeleOdzadu(char* koniec, std::uint64_t v) {
    for (; v > UINT32_MAX; v /= 100) {
        koniec -= 2;
        std::memcpy(koniec, DveCifry + 2 * (v % 100), 2);
    }
    auto w = static_cast<std::uint32_t>(v);
    while (w >= 100) {
        const std::uint32_t q = Stovky(w);
        koniec -= 2;
        std::memcpy(koniec, DveCifry + 2 * (w - 100 * q), 2);
        w = q;
    }
    if (w >= 10) {
        koniec -= 2;
        std::memcpy(koniec, DveCifry + 2 * w, 2);
    } else {
        *--koniec = static_cast<char>('0' + w);
    }
    return koniec;
}

// x as cele.stotiny, correctly rounded to hundredths with ties to even, and its sign bit; false
// where the integer part may not fit 64 bits (|x| of 2^63 and more).
struct DveDesatinne {
    std::uint64_t cele = 0;
    unsigned stotiny = 0;
    bool zaporne = false;
};

[[gnu::always_inline]] inline bool Rozloz(double x, DveDesatinne& d) {
    std::uint64_t bity;
    std::memcpy(&bity, &x, sizeof bity);
    const int exponent = static_cast<int>((bity >> 52) & 0x7ff);
    const std::uint64_t m = (bity & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    d.zaporne = (bity >> 63) != 0;
    // x = m 2^e. Zeros and subnormals lie far below half a hundredth.
    const int e = exponent - 1075;
    if (exponent != 0 && e >= 0) {
        if (e > 10) return false;
        d.cele = m << e;
        d.stotiny = 0;
    } else if (exponent != 0 && e > -64) {
        // m < 2^53, so 100 m < 2^60 is exact; round the shifted-out part half to even.
        const int s = -e;
        const std::uint64_t sto = m * 100;
        std::uint64_t q = sto >> s;
        const std::uint64_t zvysok = sto - (q << s);
        const std::uint64_t polovica = std::uint64_t{1} << (s - 1);
        q += static_cast<std::uint64_t>(zvysok > polovica) | (zvysok == polovica ? q & 1 : 0);
        if (q <= UINT32_MAX) {  // nearly every value: below 42,949,672.96
            const auto w = static_cast<std::uint32_t>(q);
            d.cele = Stovky(w);
            d.stotiny = w - 100 * static_cast<std::uint32_t>(d.cele);
        } else {
            d.cele = q / 100;
            d.stotiny = static_cast<unsigned>(q % 100);
        }
    } else {
        d.cele = 0;
        d.stotiny = 0;
    }
    return true;
}

// Any field, the values of more than 12 whole digits that the quick form does not take: the
// text alone, then moved right within its field.
char* DlhePole(char* ciel, double x, int sirka, bool plus);

// x right-aligned in a field of sirka <= NajsirsiePole characters, as the stream prints it in
// fixed notation with two decimals (with a '+' before a value without a sign bit where
// `plus`): at most NajsirsiePole + NajdlhsieDveDesatinne + 1 characters from ciel, of which
// the first NajsirsiePole may be overwritten whatever the field's width. For a finite x only;
// returns the end of the field. Here, to be inlined into every writer's loop.
inline char* ZapisPole(char* ciel, double x, int sirka, bool plus) {
    static constexpr std::uint64_t Mocniny[] = {
        1,           10,           100,           1000,           10000,
        100000,      1000000,      10000000,      100000000,      1000000000,
        10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000};
    static_assert(std::size(Mocniny) > NajsirsiePole - 3);
    DveDesatinne d;
    const bool rozlozene = Rozloz(x, d);
    const bool znamienko = d.zaporne || plus;
    // The digits of the integer part that the field has room for. A value that fills it
    // exactly or less, nearly every one, ends where the field ends, whatever its length, so
    // that the next field's place never waits for this one's digits.
    const int naCele = sirka - 3 - static_cast<int>(znamienko);
    if (!rozlozene) return DlhePole(ciel, x, sirka, plus);
    int dlzka = sirka;
    if (naCele < 1 || d.cele >= Mocniny[naCele]) {
        // Longer than its field: the text alone, up to NajsirsiePole characters.
        constexpr int NajviacCifier = NajsirsiePole - 4;
        if (d.cele >= Mocniny[NajviacCifier]) return DlhePole(ciel, x, sirka, plus);
        int cifier = 1;
        while (d.cele >= Mocniny[cifier]) ++cifier;
        dlzka = cifier + 3 + static_cast<int>(znamienko);
    }
    std::memset(ciel, ' ', NajsirsiePole);
    char* const koniec = ciel + dlzka;
    std::memcpy(koniec - 2, DveCifry + 2 * d.stotiny, 2);
    koniec[-3] = '.';
    char* const zaciatok = CeleOdzadu(koniec - 3, d.cele);
    if (znamienko) zaciatok[-1] = d.zaporne ? '-' : '+';
    return koniec;
}

}  // namespace Podrobnosti

// The pieces of a Zapisovac's buffered form written straight into room that its Miesto gave,
// with no test of room or form per piece: the same characters. Finite numbers in fields of up
// to NajsirsiePole, and up to as many blanks at once.
struct PriamyZapis {
    // The room that a field may take.
    static constexpr std::size_t NaPole = NajsirsiePole + NajdlhsieDveDesatinne + 1;

    void Cislo(double x, int sirka, bool plus = false) {
        p = Podrobnosti::ZapisPole(p, x, sirka, plus);
    }
    void Medzery(std::size_t pocet) {
        std::memset(p, ' ', NajsirsiePole);
        p += pocet;
    }
    void Text(std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    }
    void BezPlusu() {}

    char* p;
};

}  // namespace matice::TextCisla
