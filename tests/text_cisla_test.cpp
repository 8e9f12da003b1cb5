// The buffered writers and readers against the stream's own formatted insertion and
// extraction, which they must match character for character and state for state.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iterator>
#include <limits>
#include <locale>
#include <new>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "jadro/Sucin.h"
#include "komplex/Komplex.h"
#include "komplexna_matica/KomplexnaMatica.h"
#include "matica/Matica.h"
#include "matica/StvorcovaMatica.h"
#include "podpora/CezStream.h"
#include "podpora/Pomocky.h"
#include "text_cisla/Citac.h"
#include "text_cisla/KomplexneCisla.h"
#include "text_cisla/Zapisovac.h"
#include "text_cisla/ZnakyCisla.h"
#include "vlakna/Vlakna.h"

// Arrays from malloc, so that a test may refuse the writer's buffer (an allocation without
// exceptions) on this thread; every array form goes the same way, which the sanitizers see as
// one pair.
namespace {
thread_local bool odmietniPolia = false;
}  // namespace

void* operator new[](std::size_t bajtov) {
    if (void* p = std::malloc(bajtov > 0 ? bajtov : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t bajtov, const std::nothrow_t&) noexcept {
    return odmietniPolia ? nullptr : std::malloc(bajtov > 0 ? bajtov : 1);
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

namespace TextCisla = matice::TextCisla;
using matice::TextCisla::CitajKomplex;

// Whether the standard library's own extraction is the reader's reference. libc++ (the
// WebAssembly build's) keeps an infinity or a zero where a value is out of range, and parts
// the text after it otherwise, where the standard gives the largest value and failbit as the
// reader does; there the reader is held to the values written out here alone.
constexpr bool StreamCitaAkoStandard() {
#ifdef _LIBCPP_VERSION
    return false;
#else
    return true;
#endif
}
const char* const NieAkoStandard =
    "this standard library reads numbers out of range otherwise than the standard says";

// --- the stream's own forms ------------------------------------------------------------------

std::string StreamomText(double x) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << x;
    return out.str();
}

std::string Rychlo(double x) {
    char text[TextCisla::NajdlhsieDveDesatinne];
    return std::string(text, TextCisla::ZapisDveDesatinne(text, x));
}

// --- writing ---------------------------------------------------------------------------------

const double Nekonecno = std::numeric_limits<double>::infinity();

TEST(ZapisCislaTest, TazkePripady) {
    const double pripady[] = {0.0,
                              -0.0,
                              0.125,  // exact ties go to the even hundredth
                              0.375,
                              -0.125,
                              2.675,  // just below its tie in binary
                              0.005,
                              0.015,
                              0.025,
                              -0.004,
                              -0.005,
                              0.5,
                              99.995,
                              999999.995,
                              1e-300,
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::max(),
                              std::ldexp(1.0, 53) + 2,
                              std::ldexp(1.0, 62),
                              std::ldexp(1.0, 63),
                              std::ldexp(1.0, 63) - 1024,
                              std::ldexp(1.0, 64),
                              -std::ldexp(1.0, 70) - std::ldexp(1.0, 18),
                              1e17,
                              123456789012345678.0,
                              std::ldexp(3.0, -60),
                              std::ldexp(1.0, -8),  // 0.00390625
                              std::ldexp(5.0, -10) + 0.01,
                              std::nextafter(0.005, 1.0),
                              std::nextafter(0.125, 0.0),
                              std::nextafter(0.125, 1.0)};
    for (double x : pripady) EXPECT_EQ(Rychlo(x), StreamomText(x)) << std::hexfloat << x;
}

// Ties, values a hair around them, and every exponent, besides random bit patterns.
double NahodnaHodnota(std::mt19937_64& nahoda) {
    const std::uint64_t bity = nahoda();
    switch (bity & 3) {
        case 0:
            return __builtin_bit_cast(double, nahoda());
        case 1: {
            // A decimal with three places ending in 5, or the neighbours of one.
            const double x =
                static_cast<double>(static_cast<std::int64_t>(nahoda() % 20000001) - 10000000) /
                    100.0 +
                0.005;
            const int krok = static_cast<int>((bity >> 2) % 5) - 2;
            return krok < 0   ? std::nextafter(x, -Nekonecno)
                   : krok > 0 ? std::nextafter(x, Nekonecno)
                              : x;
        }
        case 2:
            // Exact binary fractions: the ties of two decimals lie among them.
            return std::ldexp(
                static_cast<double>(static_cast<std::int64_t>(nahoda() >> 40)) - 8388608.0,
                -static_cast<int>((bity >> 2) % 12));
        default: {
            // Any exponent where the hundredths decide: about 2^-70 to 2^70.
            const std::uint64_t mantisa = nahoda() & ((std::uint64_t{1} << 52) - 1);
            const std::uint64_t exponent = 1023 - 70 + (bity >> 2) % 141;
            return __builtin_bit_cast(
                double, (bity & (std::uint64_t{1} << 63)) | (exponent << 52) | mantisa);
        }
    }
}

// MATICE_POCET_HODNOT sets how many values are checked (hundreds of millions by hand).
TEST(ZapisCislaTest, NahodneHodnotyAkoStream) {
    const std::uint64_t pocet = CisloZPremennej("MATICE_POCET_HODNOT", 1000000);
#ifdef __EMSCRIPTEN__
    const unsigned vlakien = 1;  // the WebAssembly build has no threads
#else
    const unsigned vlakien = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
#endif
    std::vector<std::uint64_t> chyby(vlakien);
    std::vector<double> prva(vlakien);
    const auto cast = [&](unsigned v) {
        std::mt19937_64 nahoda(12345 + v);
        std::ostringstream out;
        out << std::fixed << std::setprecision(2);
        char text[TextCisla::NajdlhsieDveDesatinne];
        for (std::uint64_t i = v; i < pocet; i += vlakien) {
            const double x = NahodnaHodnota(nahoda);
            if (!std::isfinite(x)) continue;
            out.str(std::string());
            out << x;
            const std::string ocakavane = out.str();
            const char* koniec = TextCisla::ZapisDveDesatinne(text, x);
            if (ocakavane.compare(0, std::string::npos, text,
                                  static_cast<std::size_t>(koniec - text)) != 0 &&
                chyby[v]++ == 0)
                prva[v] = x;
        }
    };
#ifdef __EMSCRIPTEN__
    cast(0);
#else
    std::vector<std::thread> vlakna;
    for (unsigned v = 0; v < vlakien; ++v) vlakna.emplace_back(cast, v);
    for (std::thread& vlakno : vlakna) vlakno.join();
#endif
    for (unsigned v = 0; v < vlakien; ++v)
        EXPECT_EQ(chyby[v], 0u) << "first: " << std::hexfloat << prva[v] << " "
                                << StreamomText(prva[v]) << " / " << Rychlo(prva[v]);
}

#if MATICE_ZNAKY_STANDARDNE
// Where the library has both, the C library's path (the one of libc++ and of WebAssembly)
// beside the standard one: the same text for every double, the same bits for every number
// read, float midpoints and values out of range among them.
TEST(ZnakyCislaTest, ObeCestyRovnako) {
    namespace Z = matice::TextCisla::ZnakyCisla;
    std::mt19937_64 nahoda(4242);
    char a[TextCisla::NajdlhsieDveDesatinne];
    char b[TextCisla::NajdlhsieDveDesatinne];
    for (int i = 0; i < 300000; ++i) {
        const double x =
            i < 2000 ? std::ldexp(1.0 + (i % 7), 40 + i % 980) : NahodnaHodnota(nahoda);
        if (!std::isfinite(x)) continue;
        const std::string cezC(a, Z::CezC::DveDesatinne(a, a + sizeof a, x));
        ASSERT_EQ(cezC, std::string(b, Z::Standardne::DveDesatinne(b, b + sizeof b, x)))
            << std::hexfloat << x;
    }
    const auto rovnako = [](const std::string& text) {
        const char* z = text.data();
        const char* k = z + text.size();
        float fa = 1;
        float fb = 1;
        double da = 1;
        double db = 1;
        const bool ra = Z::CezC::ZoZnakov(z, k, fa);
        EXPECT_EQ(ra, Z::Standardne::ZoZnakov(z, k, fb)) << text;
        if (ra) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(fa), std::bit_cast<std::uint32_t>(fb)) << text;
        }
        const bool rd = Z::CezC::ZoZnakov(z, k, da);
        EXPECT_EQ(rd, Z::Standardne::ZoZnakov(z, k, db)) << text;
        if (rd) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(da), std::bit_cast<std::uint64_t>(db)) << text;
        }
    };
    for (int i = 0; i < 100000; ++i) {
        // Digits with a point somewhere and an exponent, of every length to past 20 digits.
        std::string text = nahoda() % 2 ? "-" : "";
        const int cifier = 1 + static_cast<int>(nahoda() % 24);
        const int bodka = static_cast<int>(nahoda() % (cifier + 1));
        for (int c = 0; c < cifier; ++c) {
            if (c == bodka && c > 0) text += '.';
            text += static_cast<char>('0' + nahoda() % 10);
        }
        if (nahoda() % 2) {
            text += 'e';
            text += std::to_string(static_cast<int>(nahoda() % 700) - 350);
        }
        rovnako(text);
        // The exact decimal midpoint of two neighbouring floats: a double, written in full.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(nahoda() % 0x7f000000u));
        const double stred =
            (static_cast<double>(f) + static_cast<double>(std::nextafter(f, HUGE_VALF))) / 2;
        char presne[800];
        std::snprintf(presne, sizeof presne, "%.760g", stred);
        rovnako(presne);
    }
}
#endif

// Right-aligned fields of every width around the buffered writer's limits, with and without
// a forced sign, as the stream prints them; infinities and NaNs among them.
TEST(ZapisCislaTest, PoliaAkoStream) {
    std::mt19937_64 nahoda(777);
    std::vector<double> hodnoty;
    hodnoty.reserve(20017);
    for (int i = 0; i < 20000; ++i) hodnoty.push_back(NahodnaHodnota(nahoda));
    for (const double x :
         {0.0, -0.0, 0.004, -0.004, 9999.994, 9999.995, -99999.99, 123456.78, -654321.5, 999999.99,
          999999.995, -999999.995, 1e13, 9.2233720368547758e18, -1e19, Nekonecno, -Nekonecno})
        hodnoty.push_back(x);
    for (const int sirka : {0, 1, 4, 5, 6, 7, 8, 9, 10, 12, 15, 16, 17, 30})
        for (const bool plus : {false, true}) {
            std::ostringstream ocakavane;
            std::ostringstream out;
            ocakavane << std::fixed << std::setprecision(2);
            out << std::fixed << std::setprecision(2);
            {
                TextCisla::Zapisovac zapis(out);
                for (const double x : hodnoty) {
                    if (plus) ocakavane << std::showpos;
                    ocakavane << std::setw(sirka) << x << std::noshowpos << '|';
                    zapis.Cislo(x, sirka, plus);
                    zapis.BezPlusu();
                    zapis.Text("|");
                }
            }
            ASSERT_EQ(out.str(), ocakavane.str()) << sirka << (plus ? " plus" : "");
        }
}

// The hard values of the table above as text, and a product that overflows into infinities
// and NaNs of both signs.
Matica RealneHodnoty() {
    return Nacitaj<Matica>(
        "0 -0 1 -2.5 3.14159 123.456 1e5 -1e4 0.125 -0.004 1e300 -1e-300 99999.995 "
        "12345678.9 2.675 -0.005 4.9e-324 1.7976931348623157e308 0.375 -1e17",
        4, 5);
}
Matica Nekonecne() {
    const StvorcovaMatica a = Nacitaj<StvorcovaMatica>("1e300 -1e300 1e300 1e300", 2);
    return a * a;
}
KomplexnaMatica KomplexneHodnoty() {
    return Nacitaj<KomplexnaMatica>(
        "0 -0 i -1i 1+2i 1-2i 2i -2i 3 -1.5+0.25i 12.345-6.789i -100.5-0.5i 2+0.001i "
        "0.001i 3-0i 3e38+3e38i ",
        4);
}

// The stream's state before a writer runs: the usual one, and those the buffered writer
// leaves to the stream.
struct Nastavenie {
    const char* nazov;
    void (*nastav)(std::ostream&);
};

// A locale whose numbers use a decimal comma.
struct CiarkaVCisle : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

const Nastavenie Nastavenia[] = {
    {"obvykle", [](std::ostream&) {}},
    {"showpos", [](std::ostream& out) { out << std::showpos; }},
    {"left", [](std::ostream& out) { out << std::left; }},
    {"internal", [](std::ostream& out) { out << std::internal << std::showpos; }},
    {"fill", [](std::ostream& out) { out << std::setfill('*'); }},
    {"width", [](std::ostream& out) { out << std::setw(12); }},
    {"scientific_uppercase", [](std::ostream& out) { out << std::scientific << std::uppercase; }},
    {"locale", [](std::ostream& out) { out.imbue(std::locale(out.getloc(), new CiarkaVCisle)); }},
};

template <class M>
void OverZapis(const M& a) {
    for (const Nastavenie& nastavenie : Nastavenia) {
        std::ostringstream ocakavane;
        std::ostringstream out;
        nastavenie.nastav(ocakavane);
        nastavenie.nastav(out);
        CezStream::Zapis(ocakavane, a);
        out << a;
        EXPECT_EQ(out.str(), ocakavane.str()) << nastavenie.nazov;
        EXPECT_EQ(out.flags(), ocakavane.flags()) << nastavenie.nazov;
        EXPECT_EQ(out.precision(), 2) << nastavenie.nazov;
        EXPECT_EQ(out.width(), ocakavane.width()) << nastavenie.nazov;
        // Later output on the stream goes on in its state.
        out << 1.0 / 3;
        ocakavane << 1.0 / 3;
        EXPECT_EQ(out.str(), ocakavane.str()) << nastavenie.nazov;
    }
}

TEST(ZapisovacMaticeTest, AkoStream) {
    OverZapis(RealneHodnoty());
    OverZapis(Nekonecne());
    OverZapis(KomplexneHodnoty());
    OverZapis(KomplexneHodnoty() * KomplexneHodnoty());
    OverZapis(Matica(3, 0));
    OverZapis(Matica(0, 0));
}

// A stream that takes each write slowly, so that the threads formatting blocks run ahead of
// the one that hands them to it.
struct PomalyBuffer : std::stringbuf {
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::stringbuf::xsputn(s, n);
    }
};

TEST(ZapisovacMaticeTest, VelkaMaticaVKusoch) {
    // More rows than the writer's buffer holds, formatted in blocks of rows on any number of
    // threads; infinities of both signs in the sum.
    std::string text;
    for (int k = 0; k < 400 * 400; ++k)
        text += (k % 997 == 0 ? std::string(k % 2 ? "1.7e308" : "-1.7e308")
                              : std::to_string(k * 37 % 1000003 - 500000) + ".005") +
                ' ';
    const StvorcovaMatica a = Nacitaj<StvorcovaMatica>(text, 400);
    const Matica sucet = a + a;
    std::string komplexny;
    for (int k = 0; k < 300 * 300; ++k)
        komplexny +=
            std::to_string(k % 1001 - 500) + (k % 3 ? "+" : "-") + std::to_string(k % 77) + ".25i ";
    const KomplexnaMatica ka = Nacitaj<KomplexnaMatica>(komplexny, 300);
    // A column of many blocks, so that the blocks' texts are used over and over.
    std::string stlpec;
    for (int k = 0; k < 300000; ++k) stlpec += std::to_string(k % 2 ? k : -k) + ".5 ";
    const Matica vysoka = Nacitaj<Matica>(stlpec, 300000, 1);
    OverZapis(a);
    const auto streamom = [](const auto& matica) {
        std::ostringstream out;
        CezStream::Zapis(out, matica);
        return out.str();
    };
    const auto nami = [](const auto& matica) {
        std::ostringstream out;
        out << matica;
        return out.str();
    };
    const std::string ocakavane[] = {streamom(a), streamom(sucet), streamom(ka), streamom(vysoka)};
    for (const unsigned vlakna : {1u, 2u, 3u, 7u}) {
        matice::JadroSucinu::Nastav(matice::JadroSucinu::SadaInstrukcii::Automaticka, vlakna);
        EXPECT_TRUE(nami(a) == ocakavane[0]) << vlakna << " threads";
        EXPECT_TRUE(nami(sucet) == ocakavane[1]) << vlakna << " threads";
        EXPECT_TRUE(nami(ka) == ocakavane[2]) << vlakna << " threads";
        EXPECT_TRUE(nami(vysoka) == ocakavane[3]) << vlakna << " threads";
        PomalyBuffer pomaly;
        std::ostream doPomaleho(&pomaly);
        doPomaleho << vysoka;
        EXPECT_TRUE(pomaly.str() == ocakavane[3]) << vlakna << " threads, a slow stream";
    }
    matice::JadroSucinu::Nastav(matice::JadroSucinu::SadaInstrukcii::Automaticka, 0);
}

// A writer made while another lives on the same thread takes a buffer of its own, and where
// none can be had, works in a small one: rows far longer than that, real and complex, come out
// as the stream prints them.
TEST(ZapisovacMaticeTest, MalyBufferAkVelkyNieJe) {
    std::string text;
    for (int k = 0; k < 60 * 60; ++k) text += std::to_string(k * 37 % 100003 - 50000) + ".125 ";
    const StvorcovaMatica a = Nacitaj<StvorcovaMatica>(text, 60);
    std::string komplexny;
    for (int k = 0; k < 40 * 40; ++k) komplexny += std::to_string(k % 101 - 50) + "-7.5i ";
    const KomplexnaMatica ka = Nacitaj<KomplexnaMatica>(komplexny, 40);
    std::ostringstream streamom;
    CezStream::Zapis(streamom, a);
    CezStream::Zapis(streamom, ka);
    matice::JadroSucinu::Nastav(matice::JadroSucinu::SadaInstrukcii::Automaticka, 1);
    std::ostringstream nic;
    for (const bool odmietnut : {false, true}) {
        const TextCisla::Zapisovac vonkajsi(nic);  // holds the thread's kept buffer
        odmietniPolia = odmietnut;
        std::ostringstream out;
        out << a << ka;
        odmietniPolia = false;
        EXPECT_TRUE(out.str() == streamom.str()) << (odmietnut ? "small buffer" : "a second one");
    }
    matice::JadroSucinu::Nastav(matice::JadroSucinu::SadaInstrukcii::Automaticka, 0);
}

TEST(ZapisKomplexTest, AkoStream) {
    const float f = std::numeric_limits<float>::infinity();
    const float fnan = std::numeric_limits<float>::quiet_NaN();
    const float hodnoty[] = {0.0f,       -0.0f,   1.0f,   -2.5f, 0.001f, -0.004f, 0.125f, 123456.8f,
                             -99999.99f, 3.4e38f, 1e-40f, f,     -f,     fnan,    -fnan};
    for (const Nastavenie& nastavenie : Nastavenia)
        for (float re : hodnoty)
            for (float im : hodnoty) {
                std::ostringstream ocakavane;
                std::ostringstream out;
                nastavenie.nastav(ocakavane);
                nastavenie.nastav(out);
                CezStream::ZapisKomplex(ocakavane, Komplex(re, im));
                out << Komplex(re, im);
                EXPECT_EQ(out.str(), ocakavane.str()) << nastavenie.nazov << " " << re << " " << im;
                EXPECT_EQ(out.flags(), ocakavane.flags()) << nastavenie.nazov;
                EXPECT_EQ(out.width(), ocakavane.width()) << nastavenie.nazov;
            }
}

// --- reading ---------------------------------------------------------------------------------

// A buffer that shows its text a few characters at a time (and the one before, for putback),
// so that numbers straddle refills.
class PoKusoch : public std::streambuf {
public:
    PoKusoch(std::string obsah, unsigned dlzka) : text(std::move(obsah)), kus(dlzka) {
        setg(text.data(), text.data(), text.data());
    }

protected:
    int_type underflow() override {
        char* z = text.data();
        const std::size_t pozicia = static_cast<std::size_t>(gptr() - z);
        if (pozicia >= text.size()) return traits_type::eof();
        kus = kus % 7 + 1;
        setg(z + (pozicia > 0 ? pozicia - 1 : 0), z + pozicia,
             z + std::min(text.size(), pozicia + kus));
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text;
    unsigned kus;
};

// A buffer with no window at all: every character through the virtual calls.
class BezOkna : public std::streambuf {
public:
    explicit BezOkna(std::string obsah) : text(std::move(obsah)) {}

protected:
    int_type underflow() override {
        return pozicia < text.size() ? traits_type::to_int_type(text[pozicia]) : traits_type::eof();
    }
    int_type uflow() override {
        return pozicia < text.size() ? traits_type::to_int_type(text[pozicia++])
                                     : traits_type::eof();
    }
    int_type pbackfail(int_type znak) override {
        if (pozicia == 0) return traits_type::eof();
        --pozicia;
        return traits_type::not_eof(znak);
    }

private:
    std::string text;
    std::size_t pozicia = 0;
};

// Pieces that the extraction of a number and the complex reader treat each in their own way.
const char* const Kusy[] = {" ",
                            "\n",
                            "\t",
                            "\r\n",
                            "\v\f",
                            "i",
                            "I",
                            "+",
                            "-",
                            ".",
                            "e",
                            "E",
                            "x",
                            ",",
                            "0",
                            "1",
                            "7",
                            "00",
                            "0x10",
                            "1e",
                            "1e+",
                            "2E-5",
                            "1.5",
                            ".5",
                            "5.",
                            "-.",
                            "+.e1",
                            "2.675",
                            "1e400",
                            "-1e400",
                            "1e-400",
                            "4.9e-324",
                            "2.5e-324",
                            "3.4028236e38",
                            "-3.4028235e38",
                            "1e-46",
                            "1.00000005960464477539062500000001",
                            "1.000000059604644775390625",
                            "nan",
                            "inf",
                            "+2i",
                            "3-2i",
                            "3+ 2 i",
                            "\xff",
                            "123456789012345678901234567890",
                            "1e-45",
                            "7.038531e-26",
                            "9007199254740993",
                            "9007199254740995",  // halfway: to the even neighbour above
                            "4503599627370496.5",
                            "33554434",  // halfway between two floats
                            "1.7976931348623157e308",
                            "2.2250738585072011e-308",
                            "e5",
                            "--1"};

std::string NahodnyText(std::mt19937_64& nahoda) {
    std::string text;
    const int kusov = 1 + static_cast<int>(nahoda() % 8);
    for (int k = 0; k < kusov; ++k) {
        const std::uint64_t volba = nahoda();
        if (volba % 8 == 0) {
            // A run of random digits, sometimes long.
            const std::size_t dlzka = 1 + (volba >> 3) % ((volba >> 20) % 16 == 0 ? 800 : 25);
            for (std::size_t c = 0; c < dlzka; ++c) text += static_cast<char>('0' + nahoda() % 10);
        } else {
            text += Kusy[(volba >> 3) % std::size(Kusy)];
        }
    }
    return text;
}

template <class T>
std::uint64_t Bity(T x) {
    if constexpr (sizeof(T) == 8)
        return __builtin_bit_cast(std::uint64_t, x);
    else
        return __builtin_bit_cast(std::uint32_t, x);
}

enum class Druh { Realne, Float, Komplexne, Znaky, Rad };

// What a run of reads leaves: each value bit for bit, the state after each read (after the
// whole row for Rad, five values read in one call), and the text not consumed.
std::string Stopa(std::istream& in, Druh druh, bool cezCitac) {
    std::ostringstream stopa;
    TextCisla::Citac citac(in);
    if (druh == Druh::Rad) {
        double rad[5] = {-7.0, -7.0, -7.0, -7.0, -7.0};
        if (cezCitac)
            citac.Cisla(rad, std::size(rad));
        else
            for (double& x : rad) in >> x;
        for (double x : rad) stopa << std::hex << Bity(x) << ' ';
        stopa << '/' << in.rdstate() << ' ';
    }
    for (int k = 0; druh != Druh::Rad && k < 5; ++k) {
        switch (druh) {
            case Druh::Realne: {
                double x = -7.0;
                cezCitac ? citac.Cislo(x) : void(in >> x);
                stopa << std::hex << Bity(x);
                break;
            }
            case Druh::Float: {
                float x = -7.0f;
                cezCitac ? citac.Cislo(x) : void(in >> x);
                stopa << std::hex << Bity(x);
                break;
            }
            case Druh::Komplexne: {
                Komplex z(-7.0f, -7.0f);
                if (cezCitac)
                    CitajKomplex(citac, z.re, z.im);
                else
                    CezStream::CitajKomplex(in, z);
                stopa << std::hex << Bity(z.re) << ',' << Bity(z.im);
                break;
            }
            case Druh::Znaky: {
                char znak = '?';
                if (k % 2 == 0) {
                    cezCitac ? citac.ZnakPoBielych(znak) : void(in >> znak);
                } else if (cezCitac ? citac.Znak(znak) : static_cast<bool>(in.get(znak))) {
                    cezCitac ? citac.Vrat(znak) : void(in.putback(znak));
                }
                stopa << znak;
                break;
            }
            case Druh::Rad:
                break;
        }
        stopa << '/' << in.rdstate() << ' ';
    }
    in.clear();
    stopa << '[' << std::string(std::istreambuf_iterator<char>(in), {}) << ']';
    return stopa.str();
}

// MATICE_POCET_TEXTOV sets how many random texts are read (millions by hand). Every other
// text goes on with blanks, so that each of its numbers stands well inside the window, where
// the reader takes its quick paths.
TEST(CitacTest, AkoStream) {
    if (!StreamCitaAkoStandard()) GTEST_SKIP() << NieAkoStandard;
    const std::uint64_t pocet = CisloZPremennej("MATICE_POCET_TEXTOV", 100000);
    std::mt19937_64 nahoda(2026);
    std::uint64_t chyb = 0;
    for (std::uint64_t i = 0; i < pocet && chyb < 10; ++i) {
        std::string text = NahodnyText(nahoda);
        if (i % 2 == 1) text.append(64, ' ');
        for (Druh druh : {Druh::Realne, Druh::Float, Druh::Komplexne, Druh::Znaky, Druh::Rad}) {
            std::istringstream stream(text);
            const std::string ocakavane = Stopa(stream, druh, false);
            std::istringstream priamo(text);
            PoKusoch poKusoch(text, static_cast<unsigned>(i));
            std::istream kusy(&poKusoch);
            std::string bezOknaStopa = ocakavane;
            if (i % 8 == 0) {
                BezOkna bezOkna(text);
                std::istream in(&bezOkna);
                bezOknaStopa = Stopa(in, druh, true);
            }
            const std::string stopy[] = {Stopa(priamo, druh, true), Stopa(kusy, druh, true),
                                         bezOknaStopa};
            for (const std::string& stopa : stopy)
                if (stopa != ocakavane) {
                    ++chyb;
                    ADD_FAILURE() << "text \"" << text << "\" kind " << static_cast<int>(druh)
                                  << "\n  stream: " << ocakavane << "\n  reader: " << stopa;
                }
        }
    }
}

// Decimal numbers of every length around the limits of a single rounding (2^53 and 10^22
// for a double, 2^24 and 10^10 for a float), bit for bit as the stream reads them.
TEST(CitacTest, DesatinneCislaBitPreBit) {
    std::mt19937_64 nahoda(7);
    for (int k = 0; k < 200000; ++k) {
        std::string text = nahoda() % 2 ? "-" : "";
        const int cifier = 1 + static_cast<int>(nahoda() % 22);
        const int bodka = static_cast<int>(nahoda() % (cifier + 1));
        for (int c = 0; c < cifier; ++c) {
            if (c == bodka) text += '.';
            text += static_cast<char>('0' + nahoda() % 10);
        }
        if (nahoda() % 2) {
            const int exponent = static_cast<int>(nahoda() % 61) - 30;
            text += "eE"[nahoda() % 2];
            if (exponent >= 0 && nahoda() % 2) text += '+';
            text += std::to_string(exponent);
        }
        // Short, and followed by blanks as inside a row, where the quick paths take it.
        for (const std::string& cely : {text + ' ', text + std::string(64, ' ')}) {
            std::istringstream a(cely), b(cely), c(cely), d(cely), e(cely);
            double x = 0, y = 1, z = 2;
            float f = 0, g = 1;
            a >> x;
            b >> f;
            TextCisla::Citac(c).Cislo(y);
            TextCisla::Citac(d).Cislo(g);
            TextCisla::Citac(e).Cisla(&z, 1);
            if (!StreamCitaAkoStandard() && (a.fail() || b.fail())) continue;
            ASSERT_EQ(Bity(x), Bity(y)) << cely;
            ASSERT_EQ(Bity(x), Bity(z)) << cely;
            ASSERT_EQ(Bity(f), Bity(g)) << cely;
            ASSERT_EQ(a.rdstate(), c.rdstate()) << cely;
            ASSERT_EQ(a.rdstate(), e.rdstate()) << cely;
            ASSERT_EQ(b.rdstate(), d.rdstate()) << cely;
        }
    }
}

// Floats of short texts that one double rounding cannot decide: exactly halfway between two
// floats the tie goes to the even one, and just beside it to the nearer one.
TEST(CitacTest, FloatNaPolceciste) {
    const std::pair<const char*, float> pripady[] = {
        {"16777217 ", 16777216.0f},        {"16777219 ", 16777220.0f},
        {"-16777217 ", -16777216.0f},      {"16777217.000001 ", 16777218.0f},
        {"16777216.999999 ", 16777216.0f}, {"1.6777217e7 ", 16777216.0f},
        {"33554434e0 ", 33554432.0f},      {"0.000000059604644775390625 ", 5.9604644775390625e-8f},
    };
    for (const auto& [text, ocakavane] : pripady) {
        std::istringstream in(text);
        float x = -7.0f;
        TextCisla::Citac(in).Cislo(x);
        EXPECT_EQ(Bity(x), Bity(ocakavane)) << text;
        EXPECT_FALSE(in.fail()) << text;
    }
}

// Numbers far longer than any window, each with the value, the state and the rest of the
// text that a correctly rounded extraction gives, whatever follows their digits (the C
// runtime of Windows rounds some of them otherwise, so the values are written out). Reading
// them takes bounded memory: the program's own test feeds one of a quarter of a gigabyte
// through a pipe under a memory limit.
struct DlheCislo {
    std::string text;
    double realne;
    float kratke;
    std::ios_base::iostate stav;
    std::string zvysok;
};

TEST(CitacTest, DlheCisla) {
    const std::string nuly(20000, '0');
    const std::string dlzka = std::to_string(nuly.size());
    const std::string devinky(3000, '9');
    constexpr auto dobre = std::ios_base::goodbit;
    constexpr auto koniec = std::ios_base::eofbit;
    constexpr auto zlyhanie = std::ios_base::failbit;
    const double dve53 = std::ldexp(1.0, 53);
    const double najviac = std::numeric_limits<double>::max();
    const float najviacF = std::numeric_limits<float>::max();
    const DlheCislo pripady[] = {
        {"1." + nuly + " 2", 1.0, 1.0f, dobre, " 2"},
        {"1." + nuly, 1.0, 1.0f, koniec, ""},
        {"-0." + nuly + "x", -0.0, -0.0f, dobre, "x"},
        {"0." + nuly + "1e" + std::to_string(nuly.size() + 1), 1.0, 1.0f, koniec, ""},
        {"1" + nuly + "e-" + dlzka + " ", 1.0, 1.0f, dobre, " "},
        {"." + nuly + "e", 0.0, 0.0f, zlyhanie | koniec, ""},
        {"1e" + nuly + "5 ", 1e5, 1e5f, dobre, " "},
        {"1e-" + nuly, 1.0, 1.0f, koniec, ""},
        // 2^53 + 1 lies halfway between two doubles: what follows far behind decides.
        {"9007199254740993." + nuly + "1 ", dve53 + 2, static_cast<float>(dve53), dobre, " "},
        {"9007199254740993." + nuly + " ", dve53, static_cast<float>(dve53), dobre, " "},
        {"9007199254740993" + nuly.substr(0, 900) + "1e-901 ", dve53 + 2, static_cast<float>(dve53),
         dobre, " "},
        // 2^24 + 1 for a float.
        {"16777217." + nuly + "1 ", 16777217.0, 16777218.0f, dobre, " "},
        {devinky + nuly + " ", najviac, najviacF, zlyhanie, " "},
        {"-" + devinky + "." + devinky, -najviac, -najviacF, zlyhanie | koniec, ""},
        {"0." + nuly + devinky + "e-300 ", 0.0, 0.0f, dobre, " "},
        // Halfway between two neighbours whose upper one is even, so the exact value rounds
        // up while any of its digits left out would round it down: 1 + 3 2^-53 and 3 2^-1075.
        {"1.00000000000000033306690738754696212708950042724609375" + nuly + " ",
         1.0 + std::ldexp(1.0, -51), 1.0f, dobre, " "},
        {"7."
         "4109846876186981626485318930233205854758970392148714663837852375101326090531312779794975"
         "45424539885696948470431685765963899850655339096945981621940161728171894510697854671067917"
         "6"
         "87257517734731555330779540854980960845750095811137303474765809687100959097544227100475730"
         "7"
         "80971111893578483867565399878350301522805593404659373979179073872386829939581848166016912"
         "2"
         "01945649993128979841136206248449867871357218035220901702390328579173252022052897402080290"
         "6"
         "85402160661237554998340267130003581248647904138574340187552090159017259254714629617513415"
         "9"
         "77493871857473787096164563890871811984127167305601704549300470526959016576377688490826798"
         "6"
         "97257336652176556794107250876433756084600398490497214911746308553955635418864151316847843"
         "6"
         "313080237596295773983001708984375e-324 ",
         2 * std::numeric_limits<double>::denorm_min(), 0.0f, dobre, " "},
    };
    for (const DlheCislo& pripad : pripady) {
        const auto porovnaj = [&pripad](auto x, auto ocakavane) {
            PoKusoch kusy(pripad.text, 1);
            std::istream in(&kusy);
            TextCisla::Citac(in).Cislo(x);
            const std::string zaciatok = pripad.text.substr(0, 40);
            EXPECT_EQ(Bity(x), Bity(ocakavane)) << zaciatok;
            EXPECT_EQ(in.rdstate(), pripad.stav) << zaciatok;
            in.clear();
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), pripad.zvysok)
                << zaciatok;
#ifndef _WIN32
            // Exactly as the stream's own extraction reads it, where that rounds correctly.
            if (StreamCitaAkoStandard()) {
                std::istringstream stream(pripad.text);
                decltype(x) y = -7;
                stream >> y;
                EXPECT_EQ(Bity(y), Bity(ocakavane)) << zaciatok;
                EXPECT_EQ(stream.rdstate(), pripad.stav) << zaciatok;
            }
#endif
        };
        porovnaj(-7.0, pripad.realne);
        porovnaj(-7.0f, pripad.kratke);
    }
}

TEST(CitacTest, ZlyhanyStreamUzNicNecita) {
    std::istringstream in("1 2 3");
    in.setstate(std::ios_base::failbit);
    TextCisla::Citac citac(in);
    double x = -7.0;
    citac.Cislo(x);
    Komplex z(-7.0f, -7.0f);
    CitajKomplex(citac, z.re, z.im);
    EXPECT_EQ(x, -7.0);
    EXPECT_EQ(z.re, -7.0f);
    in.clear();
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1 2 3");
}

// A matrix's text in one window large enough for its pieces to be read side by side on four
// threads: numbers of the quick forms, numbers that only the extraction's own way reads (more
// than 19 digits), blanks of every kind, and in most texts, at random places, a few pieces of
// any text, words of two numbers or a complex number over two words. Each element before the
// first that fails, the stream's state and the text left are those of reading the elements
// one by one through the stream.
TEST(CitacTest, VelkaMaticaPoKusochAkoStream) {
    if (!StreamCitaAkoStandard()) GTEST_SKIP() << NieAkoStandard;
    matice::Vlakna::NastavPocet(4);
    std::mt19937_64 nahoda(47);
    const char* const medzery[] = {" ", "  ", "\n", "\t", "\r\n", " \v\f"};
    const auto cislo = [&nahoda] {
        char text[64];
        switch (nahoda() % 4) {
            case 0:
                std::snprintf(text, sizeof text, "%.2f",
                              static_cast<double>(nahoda() % 2000) / 100 - 10);
                break;
            case 1:
                std::snprintf(text, sizeof text, "%.4e",
                              static_cast<double>(nahoda() % 20000) / 1000 - 10);
                break;
            case 2:
                std::snprintf(text, sizeof text, "%.17g",
                              static_cast<double>(nahoda() % 100000) / 7919);
                break;
            default:  // more digits than the quick way takes
                std::snprintf(text, sizeof text, "-0.00%019llu",
                              static_cast<unsigned long long>(nahoda() % 10000000000000000000ULL));
                break;
        }
        return std::string(text);
    };
    for (int pokus = 0; pokus < 16; ++pokus) {
        const bool komplexne = pokus % 2 == 1;
        const std::uint32_t n = komplexne ? 200 : 300;
        std::vector<std::size_t> cudzie;  // the elements that are any text
        for (std::uint64_t k = nahoda() % 8; pokus % 4 != 0 && k > 0; --k)
            cudzie.push_back(nahoda() % (std::size_t{n} * n));
        std::string text;
        for (std::size_t e = 0; e < std::size_t{n} * n; ++e) {
            if (std::find(cudzie.begin(), cudzie.end(), e) != cudzie.end()) {
                // Any text, or two numbers in one word, which the stream reads as two.
                if (nahoda() % 4 == 0)
                    text += NahodnyText(nahoda);
                else
                    text += komplexne ? (nahoda() % 2 ? "1+2i3-4i" : "3+ 2i") : "1.5-2";
            } else if (!komplexne) {
                text += cislo();
            } else {
                switch (nahoda() % 4) {
                    case 0:
                        text += cislo() + (nahoda() % 2 ? "+" : "-") + cislo() + "i";
                        break;
                    case 1:
                        text += cislo() + "i";
                        break;
                    case 2:
                        text += nahoda() % 8 == 0 ? "i" : cislo();
                        break;
                    default:
                        text += cislo() + "+0i";
                        break;
                }
            }
            text += medzery[nahoda() % std::size(medzery)];
        }
        text += "3 3 zvysok";

        std::istringstream stream(text);
        std::vector<double> realne(std::size_t{n} * n, -7.0);
        std::vector<Komplex> komplexy(std::size_t{n} * n, Komplex(-7.0f, -7.0f));
        std::size_t prvaChyba = realne.size();
        for (std::size_t e = 0; e < realne.size(); ++e) {
            komplexne ? CezStream::CitajKomplex(stream, komplexy[e]) : void(stream >> realne[e]);
            if (stream.fail()) prvaChyba = std::min(prvaChyba, e);
        }

        std::istringstream priamo(text);
        Tabulka<double> a(komplexne ? 0 : n);
        Tabulka<Komplex> ka(komplexne ? n : 0);
        TextCisla::Citac citac(priamo);
        if (komplexne)
            TextCisla::CitajKomplexy(citac, ka.riadky.data(), n, n);
        else
            citac.Riadky(a.riadky.data(), n, n);

        ASSERT_EQ(priamo.rdstate(), stream.rdstate()) << "text " << pokus;
        for (std::size_t e = 0; e < prvaChyba; ++e) {
            if (komplexne) {
                const Komplex z = ka.prvky[e];
                ASSERT_EQ(Bity(z.re), Bity(komplexy[e].re))
                    << "text " << pokus << ", element " << e;
                ASSERT_EQ(Bity(z.im), Bity(komplexy[e].im))
                    << "text " << pokus << ", element " << e;
            } else {
                ASSERT_EQ(Bity(a.prvky[e]), Bity(realne[e]))
                    << "text " << pokus << ", element " << e;
            }
        }
        stream.clear();
        priamo.clear();
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(priamo), {}),
                  std::string(std::istreambuf_iterator<char>(stream), {}))
            << "text " << pokus;
    }
    matice::Vlakna::NastavPocet(0);
}

}  // namespace
