// The comparison of two outputs: where they part, in which section, and what it usually means,
// on the bundled run's output changed as students' programs change it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "porovnanie/Porovnanie.h"

namespace {

using matice::Porovnanie::Porovnaj;
using matice::Porovnanie::Viditelne;

// Binary mode keeps carriage returns and line feeds as stored, so that columns and line ends are
// compared exactly. A file that cannot be opened gives an empty string.
std::string Obsah(const std::filesystem::path& subor) {
    std::ifstream vstup(subor, std::ios::binary);
    return {std::istreambuf_iterator<char>(vstup), {}};
}

const std::string Beh = Obsah(std::filesystem::path(MATICE_TESTOVACIE_DATA) / "uplny_beh.txt");

// Changes the first occurrence only, which decides the expected line: the row 15.00 22.00 is
// printed again by later products, but the power's comes first. When `co` is missing, the
// expectation names it before replace throws std::out_of_range for the position npos.
std::string Nahrad(std::string text, const std::string& co, const std::string& cim) {
    const std::size_t kde = text.find(co);
    EXPECT_NE(kde, std::string::npos) << co;
    return text.replace(kde, co.size(), cim);
}

struct PripadRozdielu {
    const char* nazov;
    std::string skutocny;
    std::size_t riadok;
    std::size_t stlpec;
    std::string nadpis;
    std::string vyznam;  // how the explanation begins
};

class PorovnanieTest : public ::testing::TestWithParam<PripadRozdielu> {};

// Beh is always the expected side and the changed copy the actual one; swapping them would turn a
// missing line into an extra one.
TEST_P(PorovnanieTest, NajdeMiestoAVyznam) {
    const PripadRozdielu& p = GetParam();
    const auto rozdiel = Porovnaj(Beh, p.skutocny);
    EXPECT_FALSE(rozdiel.rovnake);
    EXPECT_EQ(rozdiel.riadok, p.riadok);
    EXPECT_EQ(rozdiel.stlpec, p.stlpec);
    EXPECT_EQ(rozdiel.nadpis, p.nadpis);
    EXPECT_TRUE(rozdiel.vyznam.starts_with(p.vyznam)) << rozdiel.vyznam;
}

std::string CrLf(const std::string& text) {
    std::string vysledok;
    for (const char znak : text)
        vysledok += znak == '\n' ? std::string("\r\n") : std::string(1, znak);
    return vysledok;
}

// The program prints this caption indented by two spaces; the comparison reports it without them.
const char* const Nacitane = "Z textoveho suboru boli nacitane matice A a KA:";
// The first row of A on the console.
const char* const Riadok7 = "      1.00    2.00\n";

INSTANTIATE_TEST_SUITE_P(
    Pripady, PorovnanieTest,
    ::testing::Values(
        PripadRozdielu{"MedzeraNaKonci", Nahrad(Beh, Riadok7, "      1.00    2.00 \n"), 7, 19,
                       Nacitane, "Na konci riadku su medzery navyse"},
        PripadRozdielu{"UzsiePole", Nahrad(Beh, Riadok7, "      1.00   2.00\n"), 7, 14, Nacitane,
                       "Pole je o 1 stlpec uzsie"},
        PripadRozdielu{"SirsiePole", Nahrad(Beh, Riadok7, "       1.00    2.00\n"), 7, 7, Nacitane,
                       "Pole je o 1 stlpec sirsie"},
        PripadRozdielu{"CrLf", CrLf(Beh), 1, 1, "", "Riadky koncia znakmi CR LF"},
        PripadRozdielu{"ChybaPrazdnyRiadok", Nahrad(Beh, "  \n\n  Zadajte", "  \n  Zadajte"), 12, 1,
                       Nacitane, "Chyba prazdny riadok"},
        PripadRozdielu{"PrazdnyRiadokNavyse", Nahrad(Beh, "A je:\n      7", "A je:\n\n      7"), 16,
                       1, "2-ha mocnina matice A je:", "Prazdny riadok navyse"},
        PripadRozdielu{"ZaokruhlenieCifry", Nahrad(Beh, "     15.00   22.00", "     15.00   22.01"),
                       17, 18, "2-ha mocnina matice A je:", "Posledna cifra zaokruhlenia"},
        PripadRozdielu{"KoncovkaNadpisu", Nahrad(Beh, "2-ha mocnina", "2-ta mocnina"), 15, 3,
                       Nacitane, "Koncovka nadpisu mocniny pre k = 2 je -ha"},
        PripadRozdielu{"KoniecPredcasne", Beh.substr(0, Beh.size() - 40), 48, 39,
                       "Matica KA *= KA je:", "Vystup konci predcasne"},
        PripadRozdielu{"NavyseNaKonci", Beh + "Stlac klaves.", 50, 1,
                       "Matica KA *= KA je:", "Vystup pokracuje za ocakavanym koncom"},
        PripadRozdielu{"BezPoslednehoZalomenia", Beh.substr(0, Beh.size() - 1), 49, 39,
                       "Matica KA *= KA je:", "Na konci vystupu chyba zalomenie riadku"}),
    [](const auto& pripad) { return std::string(pripad.param.nazov); });

TEST(Porovnanie, RovnakeVystupy) { EXPECT_TRUE(Porovnaj(Beh, Beh).rovnake); }

// The prompt of the exponent ends with a question and no colon: it is no section, the banner's
// lines neither.
TEST(Porovnanie, NadpisKoncovkyANula) {
    const auto koncovka =
        Porovnaj("x:\n12-ha mocnina matice A je:\n", "x:\n12-va mocnina matice A je:\n");
    EXPECT_EQ(koncovka.nadpis, "x:");
    EXPECT_TRUE(koncovka.vyznam.starts_with("Koncovka nadpisu mocniny pre k = 12 je -ha"))
        << koncovka.vyznam;
    // Both fields are 10 wide and differ only where the minus stands, after five spaces, so this
    // must not be explained as a change of width.
    const auto nula = Porovnaj("B:\n     -0.00\n", "B:\n      0.00\n");
    EXPECT_TRUE(nula.vyznam.starts_with("Znamienko zapornej nuly")) << nula.vyznam;
    EXPECT_EQ(nula.stlpec, 6u);
    // Here text follows directly where the line feed was expected, unlike a line feed missing at
    // the very end of the output.
    const auto sprava = Porovnaj("\n  Sprava.\nDalej", "\n  Sprava.Dalej");
    EXPECT_TRUE(sprava.vyznam.starts_with("Chyba zalomenie riadku")) << sprava.vyznam;
}

TEST(Porovnanie, ViditelneMedzery) {
    // A space becomes a middle dot, a tab an arrow and a carriage return its own symbol; the
    // second argument says whether to append the mark of a line feed.
    EXPECT_EQ(Viditelne(" a\tb\r", true), "\u00b7a\u2192b\u240d\u21b5");
    EXPECT_EQ(Viditelne("x", false), "x");
    const auto rozdiel = Porovnaj("a \nb\n", "a\nb\n");
    EXPECT_EQ(rozdiel.ocakavany, "a\u00b7\u21b5");
    EXPECT_EQ(rozdiel.skutocny, "a\u21b5");
    // The actual output has no second line at all, so a note in parentheses stands in its place
    // rather than an empty string, which would look like a blank line.
    const auto koniec = Porovnaj("a\nb\n", "a\n");
    EXPECT_EQ(koniec.skutocny, "(koniec vystupu)");
}

// Of a long line, a window around the column, marked where it is cut.
TEST(Porovnanie, DlhyRiadokOknomOkoloStlpca) {
    const std::string ocakavany = std::string(1000, 'a') + "\n";
    std::string skutocny = ocakavany;
    // Index 899 is column 900, far enough from both ends for the window to be cut on each side.
    skutocny[899] = 'b';
    const auto rozdiel = Porovnaj(ocakavany, skutocny);
    EXPECT_EQ(rozdiel.stlpec, 900u);
    EXPECT_TRUE(rozdiel.skutocny.starts_with("...") && rozdiel.skutocny.ends_with("..."));
    // `znacka` is an offset into the shortened text, leading dots included, and the same offset
    // must hit the differing character in both lines.
    EXPECT_EQ(rozdiel.skutocny.substr(rozdiel.znacka, 1), "b");
    EXPECT_EQ(rozdiel.ocakavany.substr(rozdiel.znacka, 1), "a");
}

TEST(Porovnanie, KazdyRozdielnyRiadok) {
    const auto riadky = matice::Porovnanie::RozdielneRiadky("a\nb\nc\nd\n", "a\nB\nc\n", 10);
    ASSERT_EQ(riadky.size(), 2u);
    EXPECT_EQ(riadky[0].riadok, 2u);
    EXPECT_EQ(riadky[0].skutocny, "B\u21b5");
    EXPECT_EQ(riadky[1].riadok, 4u);
    EXPECT_EQ(riadky[1].skutocny, "(koniec vystupu)");
    // The last argument caps the result: both lines differ here, but only one is returned.
    EXPECT_EQ(matice::Porovnanie::RozdielneRiadky("a\nb\n", "x\ny\n", 1).size(), 1u);
}

}  // namespace
