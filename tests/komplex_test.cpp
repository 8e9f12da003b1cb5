/*
 * Checks the arithmetic, reading and printing of Komplex, comparing floats by their bits, so that
 * 0.0 and -0.0, equal under ==, count as different. Reading and printing each have a table whose
 * rows run through one TEST_P body, and a row's own data names its test. A reading row gets a
 * fresh stream, and what is left in it afterwards shows where the reader stopped. The printing
 * tests also look at the format left in the stream, because it carries over to whatever is printed
 * next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "komplex/Komplex.h"
#include "podpora/Pomocky.h"

namespace {

// As an integer -0.0f is 0x80000000 and 0.0f is 0, and a NaN equals another with the same bits.
std::uint32_t Bity(float x) { return __builtin_bit_cast(std::uint32_t, x); }

// Both parts equal bit for bit, signed zeros included.
::testing::AssertionResult RovnakeBity(const Komplex& z, float re, float im) {
    if (Bity(z.re) == Bity(re) && Bity(z.im) == Bity(im)) return ::testing::AssertionSuccess();
    // The message shows values, not bits: a wrong sign of zero reads as -0 against 0, but two NaNs
    // that differ only in payload look alike.
    return ::testing::AssertionFailure()
           << "(" << z.re << ", " << z.im << ") instead of (" << re << ", " << im << ")";
}

TEST(KomplexTest, Konstrukcia) {
    EXPECT_TRUE(RovnakeBity(Komplex(), 0.0f, 0.0f));
    EXPECT_TRUE(RovnakeBity(Komplex(1.5f, -2.0f), 1.5f, -2.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Komplex z(-0.0f, -nan);
    const Komplex kopia(z);  // NOLINT(performance-unnecessary-copy-initialization): under test
    // A NaN is unequal to itself under ==, so only the bits can show that the copy kept it, sign
    // included.
    EXPECT_TRUE(RovnakeBity(kopia, -0.0f, -nan));
}

TEST(KomplexTest, PriradenieSamejSebe) {
    Komplex z(3.0f, 4.0f);
    // The reference makes both sides the same object without spelling out z = z, which compilers
    // may warn about.
    const Komplex& ten_isty = z;
    EXPECT_EQ(&(z = ten_isty), &z);
    EXPECT_TRUE(RovnakeBity(z, 3.0f, 4.0f));
}

TEST(KomplexTest, SucetASucin) {
    EXPECT_TRUE(RovnakeBity(Komplex(1, 2) + Komplex(3, -4), 4, -2));
    // Real part 1 * 3 - 2 * 4 = -5, imaginary part 1 * 4 + 2 * 3 = 10.
    EXPECT_TRUE(RovnakeBity(Komplex(1, 2) * Komplex(3, 4), -5, 10));
    // Single precision: 2^24 + 1 is not a float.
    EXPECT_TRUE(RovnakeBity(Komplex(16777216.0f, 0) + Komplex(1, 0), 16777216.0f, 0));
    // Each product rounded on its own: (1 + 2^-12)^2 rounds to 1 + 2^-11, so the real part is
    // exactly 2^-11; a fused multiply-subtract would keep 2^-24 more.
    const float x = 1.0f + std::ldexp(1.0f, -12);
    // The imaginary part is x * 1 + 1 * x = 2x = 2 + 2^-11, exact in a float, so only the real
    // part depends on how the products are rounded.
    EXPECT_TRUE(RovnakeBity(Komplex(x, 1) * Komplex(x, 1), std::ldexp(1.0f, -11),
                            2.0f + std::ldexp(1.0f, -11)));
}

TEST(KomplexTest, Zdruzene) {
    // The sign of the zero has to flip; computing 0 - im would give +0.0 here.
    EXPECT_TRUE(RovnakeBity(Komplex(3, 0).Zdruzene(), 3, -0.0f));
    EXPECT_TRUE(RovnakeBity(Komplex(1, -2).Zdruzene(), 1, 2));
    EXPECT_TRUE(std::isnan(Komplex(1, std::numeric_limits<float>::quiet_NaN()).Zdruzene().im));
}

// --- reading ---------------------------------------------------------------------------------

struct PripadCitania {
    // Also names the row's test, so no two rows may have the same text: gtest refuses duplicate
    // names.
    const char* vstup;
    std::optional<Komplex> hodnota;     // nothing where the value is unspecified
    bool dobry;                         // the stream's state afterwards
    std::optional<std::string> zvysok;  // what the next read sees, where it matters
};

class CitaniePripadyTest : public ::testing::TestWithParam<PripadCitania> {};

TEST_P(CitaniePripadyTest, PodlaTabulky) {
    const PripadCitania& p = GetParam();
    std::istringstream vstup(p.vstup);
    // No row expects (7, 7), so a read that stores nothing cannot pass for one that stored zeros.
    Komplex z(7, 7);
    vstup >> z;
    // fail() ignores eofbit, so a read that succeeds while reaching the end of the text still
    // counts as good.
    EXPECT_EQ(!vstup.fail(), p.dobry);
    if (p.hodnota) {
        EXPECT_TRUE(RovnakeBity(z, p.hodnota->re, p.hodnota->im));
    }
    if (p.zvysok) {
        // Without clear() a failed stream would give getline nothing. The '\0' delimiter lets it
        // run over line breaks to the end of the text; with nothing left, zvysok stays empty.
        vstup.clear();
        std::string zvysok;
        std::getline(vstup, zvysok, '\0');
        EXPECT_EQ(zvysok, *p.zvysok);
    }
}

// A real number takes one more character with it, whatever it is: "2,5i" gives 2, swallows the
// comma and leaves "5i". A sign directly after the number opens the imaginary part, which may have
// a sign of its own, so "3--2i" is 3 - (-2)i. White space before the closing i is skipped and the
// i itself may be missing: in "3+2\n5" the 5 is consumed in its place, hence the empty rest.
INSTANTIATE_TEST_SUITE_P(
    Tvary, CitaniePripadyTest,
    ::testing::Values(PripadCitania{"i", Komplex(0, 1), true, ""},
                      PripadCitania{"2i", Komplex(0, 2), true, ""},
                      PripadCitania{"-2.5i", Komplex(0, -2.5f), true, ""},
                      PripadCitania{"+2i", Komplex(0, 2), true, ""},
                      PripadCitania{"3\n", Komplex(3, 0), true, ""},
                      PripadCitania{"3+2i", Komplex(3, 2), true, ""},
                      PripadCitania{"3-2i", Komplex(3, -2), true, ""},
                      PripadCitania{"3-2 i", Komplex(3, -2), true, ""},
                      PripadCitania{"3+ 2i", Komplex(3, 2), true, ""},
                      PripadCitania{"3--2i", Komplex(3, 2), true, ""},
                      PripadCitania{"1e2+3i", Komplex(100, 3), true, ""},
                      PripadCitania{"  \ni", Komplex(0, 1), true, ""},
                      PripadCitania{"\t\v\f\r 4i x", Komplex(0, 4), true, " x"},
                      PripadCitania{"3-0i", Komplex(3, -0.0f), true, ""},
                      // A blank before the sign splits one written number into two.
                      PripadCitania{"1.5 +2i", Komplex(1.5f, 0), true, "+2i"},
                      PripadCitania{"2 i", Komplex(2, 0), true, "i"},
                      PripadCitania{"2,5i", Komplex(2, 0), true, "5i"},
                      PripadCitania{"3+2\n5", Komplex(3, 2), true, ""},
                      PripadCitania{"3+i", std::nullopt, false, std::nullopt},
                      PripadCitania{"-i", std::nullopt, false, std::nullopt},
                      PripadCitania{"I", std::nullopt, false, std::nullopt},
                      // A purely real number needs one more character after it.
                      PripadCitania{"3", Komplex(3, 0), false, ""},
                      PripadCitania{"3+2", Komplex(3, 2), false, ""},
                      PripadCitania{" \n\t ", std::nullopt, false, ""},
                      PripadCitania{"", std::nullopt, false, ""}),
    [](const auto& pripad) { return NazovZTextu(pripad.param.vstup); });

TEST(CitanieTest, NasledujuceCitanie) {
    // The rows whose next read the table names: what the split leaves is read next.
    for (const auto& [text, druhy] :
         {std::pair{"1.5 +2i", Komplex(0, 2)}, std::pair{"2 i", Komplex(0, 1)},
          std::pair{"2,5i", Komplex(0, 5)}}) {
        std::istringstream vstup(text);
        Komplex prvy;
        Komplex z;
        // With "2,5i" the first read takes the 2 and the comma, and the second starts at "5i" and
        // gives (0, 5).
        vstup >> prvy >> z;
        EXPECT_FALSE(vstup.fail()) << text;
        EXPECT_TRUE(RovnakeBity(z, druhy.re, druhy.im)) << text;
    }
}

TEST(CitanieTest, ZlyhanyPrudNicNecita) {
    std::istringstream vstup("5i");
    vstup.setstate(std::ios::failbit);
    Komplex z(7, 7);
    vstup >> z;
    // get() on a failed stream returns end of file, so the state is cleared first; the '5' then
    // proves that nothing was consumed.
    vstup.clear();
    EXPECT_EQ(vstup.get(), '5');
}

// --- printing --------------------------------------------------------------------------------

struct PripadZapisu {
    Komplex hodnota;
    const char* text;
};

class ZapisPripadyTest : public ::testing::TestWithParam<PripadZapisu> {};

TEST_P(ZapisPripadyTest, PodlaTabulky) {
    std::ostringstream vystup;
    // The caller's notation and precision must not show in the text. The operator has to replace
    // scientific, not just add fixed: both flags together mean hexadecimal floats.
    vystup << std::scientific << std::setprecision(9) << GetParam().hodnota;
    EXPECT_EQ(vystup.str(), GetParam().text);
    // The stream is left in fixed notation with two decimals and without the plus sign.
    EXPECT_EQ(vystup.flags() & std::ios::floatfield, std::ios::fixed);
    EXPECT_EQ(vystup.precision(), 2);
    EXPECT_FALSE(vystup.flags() & std::ios::showpos);
    // A width left behind would pad the next item printed.
    EXPECT_EQ(vystup.width(), 0);
}

// The real part is padded to 6 columns and a signed imaginary part to 8, then comes the i. A wider
// number is not cut: -100.50 takes 7 columns and shifts the rest by one. A zero imaginary part
// leaves blanks, and so does a zero real part beside a nonzero imaginary one. The value decides,
// not its rounded text, so 0.001 still prints as 0.00i.
INSTANTIATE_TEST_SUITE_P(
    Hodnoty, ZapisPripadyTest,
    ::testing::Values(PripadZapisu{Komplex(1, 2), "  1.00   +2.00i"},
                      PripadZapisu{Komplex(1, -2), "  1.00   -2.00i"},
                      PripadZapisu{Komplex(0, 2), "          2.00i"},
                      PripadZapisu{Komplex(0, -2), "        -2.00i"},
                      PripadZapisu{Komplex(3, 0), "  3.00         "},
                      PripadZapisu{Komplex(0, 0), "  0.00         "},
                      PripadZapisu{Komplex(-1.5f, 0.25f), " -1.50   +0.25i"},
                      PripadZapisu{Komplex(12.345f, -6.789f), " 12.35   -6.79i"},
                      PripadZapisu{Komplex(-100.5f, -0.5f), "-100.50   -0.50i"},
                      PripadZapisu{Komplex(2, 0.001f), "  2.00   +0.00i"},
                      PripadZapisu{Komplex(0, 0.001f), "          0.00i"},
                      PripadZapisu{Komplex(3, -0.0f), "  3.00         "},
                      PripadZapisu{Komplex(-0.0f, -0.0f), " -0.00         "},
                      PripadZapisu{Komplex(-0.0f, 5), "          5.00i"},
                      // Exact ties round to even.
                      PripadZapisu{Komplex(0.125f, -62.125f), "  0.12  -62.12i"},
                      PripadZapisu{Komplex(0, 0.375f), "          0.38i"}),
    // 12_bodka_345_medzera_minus_6_bodka_789i: the real part, then the imaginary one.
    [](const auto& pripad) {
        // A new stream has the default format, which keeps 0.001 and -0 apart from 0, so that rows
        // differing only in these get different names.
        std::ostringstream text;
        text << pripad.param.hodnota.re << ' ' << pripad.param.hodnota.im << 'i';
        return NazovZTextu(text.str());
    });

TEST(ZapisTest, PlusLenPriImaginarnejCasti) {
    std::ostringstream vystup;
    vystup << Komplex(1, 2) << 3.0 << Komplex(0, 0) << 4.0;
    // 3.0 and 4.0 come out without a plus sign or padding, but with the two decimals that the
    // first Komplex set.
    EXPECT_EQ(vystup.str(), "  1.00   +2.00i3.00  0.00         4.00");
}

}  // namespace
