#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "komplexna_matica/KomplexnaMatica.h"
#include "podpora/Pomocky.h"
#include "podpora/Spravy.h"
#include "podpora/Zastavenie.h"
#include "vlakna/Vlakna.h"

namespace {

using matice::ChybaNacitaniaKomplexnejMatice;

// Reads n x n elements row by row. A text whose last element is purely real must go on with one
// more character, hence the closing blank in texts such as "0 0 0 0 ".
KomplexnaMatica Komplexna(std::uint32_t n, const std::string& text) {
    return Nacitaj<KomplexnaMatica>(text, n);
}

// KA of the bundled input: rows (1, 1), (2, 0) and (0, -1), (1, 0).
const std::string KA = "1+1i 2\n-1i 1\n";

TEST(KomplexnaMaticaTest, VzorovyVypis) {
    const KomplexnaMatica a = Komplexna(2, "1+2i 3-1.5i\n0 -4\n");
    // Each row opens with a line break and two blanks. An element takes 18 columns: 6 for the real
    // part, 8 for the imaginary one, the i and three blanks. The 13 blanks before -4.00 are thus
    // the 12 after a purely real 0.00 and one that pads -4.00 to 6.
    EXPECT_EQ(Text(a),
              "\n    1.00   +2.00i     3.00   -1.50i   "
              "\n    0.00" +
                  std::string(13, ' ') + "-4.00" + std::string(12, ' ') + "\n");
}

TEST(KomplexnaMaticaTest, NovaMaticaMaNuly) {
    const KomplexnaMatica a(2);
    EXPECT_EQ(a.DajM(), 2u);
    EXPECT_EQ(a.DajN(), 2u);
    const std::string nula = "  0.00            ";
    EXPECT_EQ(Text(a), "\n  " + nula + nula + "\n  " + nula + nula + "\n");
    // The Komplex base is (0, 0) and stays so.
    const Komplex& zaklad = a;
    EXPECT_EQ(zaklad.re, 0.0f);
    EXPECT_EQ(zaklad.im, 0.0f);
    EXPECT_EQ(Text(KomplexnaMatica(0)), "\n");
}

TEST(KomplexnaMaticaTest, KopiaAPriradenie) {
    KomplexnaMatica a = Komplexna(2, KA);
    const KomplexnaMatica kopia(a);
    KomplexnaMatica b(2);
    b = a;
    const std::string povodny = Text(a);
    // Overwriting a shows that neither the copy nor the assigned matrix shares its elements.
    a = Komplexna(2, "0 0 0 0 ");
    EXPECT_EQ(Text(kopia), povodny);
    EXPECT_EQ(Text(b), povodny);
    const KomplexnaMatica& ta_ista = b;
    EXPECT_EQ(&(b = ta_ista), &b);
    EXPECT_EQ(Text(b), povodny);
}

TEST(KomplexnaMaticaTest, CitanieCezRiadky) {
    // Line ends of either kind, and any white space between elements.
    const std::string ocakavany = Text(Komplexna(2, KA));
    // Only the count of elements matters, not the lines they stand on; reading stops after the
    // fourth, before "rest".
    for (const char* text : {"1+1i 2\r\n-1i 1\r\n", "1+1i\t2 -1i\n\n1\n", "1+1i 2 -1i 1 rest"})
        EXPECT_EQ(Text(Komplexna(2, text)), ocakavany) << text;
}

TEST(KomplexnaMaticaTest, NeuplnyAleboChybnyVstupZastavi) {
    const char* const zle[] = {
        "1+1i 2\n-1i 1",  // a purely real last element needs a character after it
        "1+1i 2\n-1i",   "1+1i 2 x 1\n", "1+1i 2 I 1\n", "1+i 2 -1i 1\n", "",
    };
    // PrintToString escapes line breaks, so the failing text stays on one line of the message.
    for (const char* text : zle)
        EXPECT_EQ(SpravaZastavenia([&] { Komplexna(2, text); }), ChybaNacitaniaKomplexnejMatice)
            << ::testing::PrintToString(std::string(text));
    // An element ending in i may close the input.
    EXPECT_EQ(Text(Komplexna(2, "1+1i 2\n1 -1i")),
              "\n    1.00   +1.00i     2.00            "
              "\n    1.00" +
                  std::string(20, ' ') + "-1.00i   \n");
    // A 0 x 0 matrix has no element whose reading could fail, so the stop has to come from the
    // state of the stream itself.
    std::istringstream zlyhany("");
    zlyhany.setstate(std::ios::failbit);
    KomplexnaMatica prazdna(0);
    EXPECT_TRUE(SpravaZastavenia([&] { zlyhany >> prazdna; }).has_value());
}

// The copy, sum and assignment of complex matrices large enough to go on the kept threads,
// read from a text large enough to be read in pieces: each element as one thread makes it.
TEST(AritmetikaKomplexnejTest, VelkeMaticeNaVlaknach) {
    matice::Vlakna::NastavPocet(4);
    constexpr std::uint32_t n = 400;
    const auto hodnota = [](std::uint32_t i, std::uint32_t j) {
        const auto p = static_cast<float>((i * n + j) % 997);
        return Komplex(p * 0.5f - 100, 50 - p * 0.25f);
    };
    std::ostringstream text;
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j) {
            const Komplex z = hodnota(i, j);
            text << z.re << std::showpos << z.im << std::noshowpos << "i ";
        }
    const KomplexnaMatica a = Komplexna(n, text.str());
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is tested
    const KomplexnaMatica kopia(a);
    KomplexnaMatica sucet(n);
    sucet = a + kopia;
    std::uint64_t zlych = 0;
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j) {
            const Komplex z = hodnota(i, j);
            zlych += a.DajPrvok(i, j).re != z.re || a.DajPrvok(i, j).im != z.im ||
                     kopia.DajPrvok(i, j).re != z.re || kopia.DajPrvok(i, j).im != z.im ||
                     sucet.DajPrvok(i, j).re != 2 * z.re || sucet.DajPrvok(i, j).im != 2 * z.im;
        }
    EXPECT_EQ(zlych, 0u);
    matice::Vlakna::NastavPocet(0);
}

TEST(AritmetikaKomplexnejTest, SucetASucin) {
    const KomplexnaMatica a = Komplexna(2, KA);
    EXPECT_EQ(Text(a + a), Text(Komplexna(2, "2+2i 4 -2i 2 ")));
    // First row: (1+i)(1+i) + 2(-i) = 2i - 2i = 0 and (1+i)2 + 2 * 1 = 4+2i.
    EXPECT_EQ(Text(a * a), Text(Komplexna(2, "0 4+2i 1-2i 1-2i")));
    KomplexnaMatica b = a;
    KomplexnaMatica& vysledok = (b += b);
    EXPECT_EQ(&vysledok, &b);
    EXPECT_EQ(Text(b), Text(a + a));
    b = a;
    // Both factors are also the destination, so no element may be overwritten while the product
    // still needs it.
    EXPECT_EQ(&(b *= b), &b);
    EXPECT_EQ(Text(b), Text(a * a));
    EXPECT_EQ(Text(a), Text(Komplexna(2, KA)));
}

TEST(AritmetikaKomplexnejTest, LavyCinitelJeLavy) {
    const KomplexnaMatica a = Komplexna(2, "1 2 3 4 ");
    const KomplexnaMatica c = Komplexna(2, "i 0 0 1 ");
    KomplexnaMatica b = a;
    b *= c;
    // b * c multiplies the first column by i; c * b would multiply the first row and give i, 2i,
    // 3, 4.
    EXPECT_EQ(Text(b), Text(Komplexna(2, "i 2 3i 4 ")));
}

TEST(AritmetikaKomplexnejTest, JednotkovaZObochStran) {
    // All nine elements differ, so one taken from a wrong row or column changes the text.
    const KomplexnaMatica a = Komplexna(3, "1+2i -3i 4.5 0 2-2i i 7 -1-1i 0.25+0.5i ");
    const KomplexnaMatica jednotkova = Komplexna(3, "1 0 0 0 1 0 0 0 1 ");
    EXPECT_EQ(Text(a * jednotkova), Text(a));
    EXPECT_EQ(Text(jednotkova * a), Text(a));
}

TEST(AritmetikaKomplexnejTest, MaleMatice) {
    const KomplexnaMatica a = Komplexna(1, "1+2i");
    const KomplexnaMatica b = Komplexna(1, "3+4i");
    EXPECT_EQ(Text(a + b), Text(Komplexna(1, "4+6i")));
    EXPECT_EQ(Text(a * b), Text(Komplexna(1, "-5+10i")));
    const KomplexnaMatica prazdna(0);
    EXPECT_EQ(Text(prazdna * prazdna), "\n");
    EXPECT_EQ(Text(prazdna + prazdna), "\n");
}

TEST(AritmetikaKomplexnejTest, RoznyRozmerZastavi) {
    const KomplexnaMatica a(2);
    const KomplexnaMatica b(3);
    EXPECT_EQ(SpravaZastavenia([&] { (void)(a * b); }), Spravy::KomplexneNedajuSaNasobit);
    // The larger matrix has to be on the left here: a + b does not stop, as the next test shows.
    EXPECT_EQ(SpravaZastavenia([&] { (void)(b + a); }), Spravy::KomplexneNedajuSaScitat);
}

// A larger right operand gives its leading block, as an assignment from it does.
TEST(AritmetikaKomplexnejTest, SucetSVacsouPravou) {
    const KomplexnaMatica a = Komplexna(2, KA);
    const KomplexnaMatica b = Komplexna(3, "1 i 9 2 2i 9 9 9 9 ");
    // Only the block 1, i, 2, 2i of b takes part, so the first element is 1+1i + 1 = 2+1i and no 9
    // reaches the sum.
    EXPECT_EQ(Text(a + b), Text(Komplexna(2, "2+1i 2+1i 2-1i 1+2i ")));
}

}  // namespace
