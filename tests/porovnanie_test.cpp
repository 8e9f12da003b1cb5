// The comparison of two outputs: where they part, in which section, and what it usually means,
// on the bundled run's output changed as students' programs change it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "podpora/Texty.h"
#include "porovnanie/Porovnanie.h"

namespace {

using matice::Porovnanie::Porovnaj;
using matice::Porovnanie::Viditelne;

// The expected side of every case in the table below: a case edits a copy of it, and Porovnaj
// reports the first place where the two part. The line and column numbers in the table are
// positions in this text, so a change to the data file moves them. Obsah gives an empty string
// when the file cannot be read, and Nahrad then throws because it finds nothing to replace. It has
// to stay defined above BezVstupu, which is cut from it during the same static initialization.
const std::string Beh = Obsah(std::filesystem::path(MATICE_TESTOVACIE_DATA) / "uplny_beh.txt");

using matice::Porovnanie::Pricina;

// One changed output and the whole diagnosis expected for it.
struct PripadRozdielu {
    // Becomes the test's name through the lambda at the end of the table, so it must be unique
    // there and hold only characters GoogleTest accepts in names.
    const char* nazov;
    std::string skutocny;
    std::size_t riadok;
    // Counted from 1, at the first character that differs. With the row "      7.00" left out, the
    // next row "     15.00" stands in its place, and the two part at column 6, a blank against the
    // 1.
    std::size_t stlpec;
    // The caption of the section where the outputs part, as the expected output has it and without
    // its indentation; empty when they part before any caption.
    std::string nadpis;
    Pricina pricina;
    std::string vyznam;  // how the explanation begins
};

class PorovnanieTest : public ::testing::TestWithParam<PripadRozdielu> {};

// Position, caption and cause must match exactly, but the explanation only by its beginning, so
// its later wording can change freely. The checks are all EXPECT, so one wrong case shows every
// field that is off.
TEST_P(PorovnanieTest, NajdeMiestoAVyznam) {
    const PripadRozdielu& p = GetParam();
    // The expected output goes first; swapped, a missing line would be an extra one.
    const auto rozdiel = Porovnaj(Beh, p.skutocny);
    EXPECT_FALSE(rozdiel.rovnake);
    EXPECT_EQ(rozdiel.riadok, p.riadok);
    EXPECT_EQ(rozdiel.stlpec, p.stlpec);
    EXPECT_EQ(rozdiel.nadpis, p.nadpis);
    EXPECT_EQ(rozdiel.pricina, p.pricina) << matice::Porovnanie::Kluc(rozdiel.pricina);
    EXPECT_TRUE(rozdiel.vyznam.starts_with(p.vyznam)) << rozdiel.vyznam;
}

std::string CrLf(const std::string& text) {
    std::string vysledok;
    for (const char znak : text)
        vysledok += znak == '\n' ? std::string("\r\n") : std::string(1, znak);
    return vysledok;
}

// Written without the two blanks that indent it in the output, since that is how the comparison
// reports a caption.
const char* const Nacitane = "Z textoveho suboru boli nacitane matice A a KA:";
// The first row of A on the console.
const char* const Riadok7 = "      1.00    2.00\n";

// The bundled run as a program that reads inputs/ from its working folder prints it.
const std::string BezVstupu =
    Beh.substr(0, Beh.find("  Z textoveho")) + "\n  Vstupny subor sa nepodarilo otvorit.\n";

INSTANTIATE_TEST_SUITE_P(
    Pripady, PorovnanieTest,
    ::testing::Values(
        PripadRozdielu{"MedzeraNaKonci", Nahrad(Beh, Riadok7, "      1.00    2.00 \n"), 7, 19,
                       Nacitane, Pricina::MedzeryNavyse, "Na konci riadku su medzery navyse"},
        PripadRozdielu{"UzsiePole", Nahrad(Beh, Riadok7, "      1.00   2.00\n"), 7, 14, Nacitane,
                       Pricina::SirkaPola,
                       "Pole je o 1 stlpec uzsie, nez ma byt (realny prvok sa tlaci vpravo"},
        PripadRozdielu{"SirsiePole", Nahrad(Beh, Riadok7, "       1.00    2.00\n"), 7, 7, Nacitane,
                       Pricina::SirkaPola, "Pole je o 1 stlpec sirsie"},
        // A purely imaginary element laid out as the others: its rule as the program has it.
        PripadRozdielu{"KomplexnePole",
                       Nahrad(Beh, "          -1.00i     1.00", "           -1.00i     1.00"), 11,
                       11, Nacitane, Pricina::SirkaPola,
                       "Pole je o 1 stlpec sirsie, nez ma byt (komplexny prvok: realna cast "
                       "vpravo v poli sirky 6, imaginarna so znamienkom (+ pri kladnej) v poli "
                       "sirky 8 a hned za nou i, potom tri medzery; pri nulovej realnej casti 5 "
                       "medzier a kladna imaginarna cast bez + a s jednou medzerou navyse "
                       "(zaporna ma teda len 14 znakov)"},
        PripadRozdielu{"CrLf", CrLf(Beh), 1, 1, "", Pricina::CrLf, "Riadky koncia znakmi CR LF"},
        PripadRozdielu{"ChybaPrazdnyRiadok", Nahrad(Beh, "  \n\n  Zadajte", "  \n  Zadajte"), 12, 1,
                       Nacitane, Pricina::ChybaPrazdnyRiadok, "Chyba prazdny riadok"},
        PripadRozdielu{"PrazdnyRiadokNavyse", Nahrad(Beh, "A je:\n      7", "A je:\n\n      7"), 16,
                       1, "2-ha mocnina matice A je:", Pricina::PrazdnyRiadokNavyse,
                       "Prazdny riadok navyse"},
        PripadRozdielu{"ZaokruhlenieCifry", Nahrad(Beh, "     15.00   22.00", "     15.00   22.01"),
                       17, 18, "2-ha mocnina matice A je:", Pricina::PoslednaCifra,
                       "Posledna cifra zaokruhlenia"},
        // A caption is a section of its own.
        PripadRozdielu{"KoncovkaNadpisu", Nahrad(Beh, "2-ha mocnina", "2-ta mocnina"), 15, 3,
                       "2-ha mocnina matice A je:", Pricina::KoncovkaMocniny,
                       "Koncovka nadpisu mocniny pre k = 2 je -ha"},
        PripadRozdielu{"KoniecPredcasne", Beh.substr(0, Beh.size() - 40), 48, 39,
                       "Matica KA *= KA je:", Pricina::KoniecPredcasne, "Vystup konci predcasne"},
        PripadRozdielu{"NavyseNaKonci", Beh + "Stlac klaves.", 50, 1, "Matica KA *= KA je:",
                       Pricina::PokracujeZaKoncom, "Vystup pokracuje za ocakavanym koncom"},
        PripadRozdielu{"BezPoslednehoZalomenia", Beh.substr(0, Beh.size() - 1), 49, 39,
                       "Matica KA *= KA je:", Pricina::ChybaZalomenieNaKonci,
                       "Na konci vystupu chyba zalomenie riadku"},
        PripadRozdielu{"ZPracovnehoPriecinka", BezVstupu, 6, 1, Nacitane,
                       Pricina::VstupZPracovnehoPriecinka,
                       "Program nenasiel vstupny subor, ktory tento program nacital: "
                       "inputs/MATICE.TXT sa hlada v priecinku, v ktorom lezi program"},
        // ... and one that, besides, never tests its stream: the matrices printed empty.
        PripadRozdielu{"PrazdneNacitane",
                       Beh.substr(0, Beh.find("      1.00    2.00")) +
                           "\n\n  Zadajte prirodzene cislo ako exponent matice A!\n    Exponent=\n",
                       7, 1, Nacitane, Pricina::PrazdneNacitane,
                       "Program vypisal nacitane matice prazdne, hoci inputs/MATICE.TXT ich "
                       "prvky obsahuje"},
        PripadRozdielu{"Opakovanie",
                       Beh.substr(0, Beh.find("\n2-ha")) +
                           [] {
                               std::string s;
                               for (int i = 0; i < 50; ++i) s += "    Exponent=";
                               return s;
                           }(),
                       14, 14, Nacitane, Pricina::Opakovanie,
                       "Vystup sa opakuje bez konca: \"\u00b7\u00b7\u00b7\u00b7Exponent=\" znova"},
        PripadRozdielu{"BezOdsadeniaSpravy", Nahrad(Beh, "\n  Zadajte", "\nZadajte"), 13, 1,
                       Nacitane, Pricina::Odsadenie,
                       "Odsadenie: pred textom spravy ma byt 2 medzery, program ich ma 0."},
        PripadRozdielu{"ChybaRiadok", Nahrad(Beh, "      7.00   10.00\n", ""), 16, 6,
                       "2-ha mocnina matice A je:", Pricina::ChybaRiadok,
                       "Chyba cely riadok \"\u00b7\u00b7\u00b7\u00b7\u00b7\u00b77.00"},
        PripadRozdielu{"RiadokNavyse",
                       Nahrad(Beh, "Matica B = A + A je:\n", "Matica B = A + A je:\nB:\n"), 20, 1,
                       "Matica B = A + A je:", Pricina::RiadokNavyse, "Riadok \"B:\" je navyse"}),
    [](const auto& pripad) { return std::string(pripad.param.nazov); });

TEST(Porovnanie, RovnakeVystupy) { EXPECT_TRUE(Porovnaj(Beh, Beh).rovnake); }

// The prompt of the exponent ends with a question and no colon: it is no section, the banner's
// lines neither.
TEST(Porovnanie, NadpisKoncovkyANula) {
    // The number in the caption has two digits, so the explanation has to name k = 12 and not just
    // the last digit.
    const auto koncovka =
        Porovnaj("x:\n12-ha mocnina matice A je:\n", "x:\n12-va mocnina matice A je:\n");
    EXPECT_EQ(koncovka.nadpis, "12-ha mocnina matice A je:");
    EXPECT_TRUE(koncovka.vyznam.starts_with("Koncovka nadpisu mocniny pre k = 12 je -ha"))
        << koncovka.vyznam;
    // Both fields have the same width, so only the sign differs: five blanks, then a minus against
    // a blank at column 6.
    const auto nula = Porovnaj("B:\n     -0.00\n", "B:\n      0.00\n");
    EXPECT_TRUE(nula.vyznam.starts_with("Znamienko zapornej nuly")) << nula.vyznam;
    EXPECT_EQ(nula.stlpec, 6u);
    const auto sprava = Porovnaj("\n  Sprava.\nDalej", "\n  Sprava.Dalej");
    EXPECT_TRUE(sprava.vyznam.starts_with("Chyba zalomenie riadku")) << sprava.vyznam;
}

TEST(Porovnanie, ViditelneMedzery) {
    // The second argument says whether the line ends in a break, which is then drawn as the last
    // mark.
    EXPECT_EQ(Viditelne(" a\tb\r", true), "\u00b7a\u2192b\u240d\u21b5");
    EXPECT_EQ(Viditelne("x", false), "x");
    const auto rozdiel = Porovnaj("a \nb\n", "a\nb\n");
    EXPECT_EQ(rozdiel.ocakavany, "a\u00b7\u21b5");
    EXPECT_EQ(rozdiel.skutocny, "a\u21b5");
    // The program's output has no second line, so a note in brackets stands for it.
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
    // The same offset must hit the differing character in both windows, so both have to be cut at
    // the same place.
    EXPECT_EQ(rozdiel.skutocny.substr(rozdiel.znacka, 1), "b");
    EXPECT_EQ(rozdiel.ocakavany.substr(rozdiel.znacka, 1), "a");
}

// The rows as a line diff aligns them: a line that differs beside its counterpart, a missing
// line as one missing line (not every later line different).
TEST(Porovnanie, KazdyRozdielnyRiadok) {
    using matice::Porovnanie::RozdielneRiadky;
    const auto zmena = RozdielneRiadky("a\nb\nc\nd\n", "a\nB\nc\n", 10);
    ASSERT_EQ(zmena.size(), 2u);
    EXPECT_EQ(zmena[0].riadok, 2u);
    EXPECT_EQ(zmena[0].riadokProgramu, 2u);
    EXPECT_EQ(zmena[0].skutocny, "B\u21b5");
    // The program has no line to set against d, so its line number is 0.
    EXPECT_EQ(zmena[1].riadok, 4u);
    EXPECT_EQ(zmena[1].riadokProgramu, 0u);
    EXPECT_EQ(zmena[1].skutocny, "(koniec vystupu)");
    // The last argument limits the rows returned: two lines differ here, one comes back.
    EXPECT_EQ(RozdielneRiadky("a\nb\n", "x\ny\n", 1).size(), 1u);

    const auto chyba = RozdielneRiadky(Beh, Nahrad(Beh, "  \n\n  Zadajte", "  \n  Zadajte"), 100);
    ASSERT_EQ(chyba.size(), 1u);
    EXPECT_EQ(chyba[0].riadok, 12u);
    EXPECT_EQ(chyba[0].ocakavany, "\u21b5");
    // A line missing in the middle is marked differently from one missing after the program's last
    // line.
    EXPECT_EQ(chyba[0].skutocny, "(chyba)");
    const auto navyse = RozdielneRiadky("a\nc\n", "a\nb\nc\n", 10);
    ASSERT_EQ(navyse.size(), 1u);
    // An extra line has no expected counterpart, so here the expected number is the 0.
    EXPECT_EQ(navyse[0].riadok, 0u);
    EXPECT_EQ(navyse[0].riadokProgramu, 2u);
    EXPECT_EQ(navyse[0].ocakavany, "(chyba)");
}

// A terminal's copy of a correct run: the entries typed after the prompt and the blanks the
// terminal dropped at the lines' ends are forgiven, and nothing else.
TEST(Porovnanie, KopiaZTerminalu) {
    std::string prepis;
    // The entries -1 and 2 each bring the break of their Enter key, and the last break is the
    // program's own.
    for (const char znak : Nahrad(Beh, "Exponent=\n", "Exponent=-1\n2\n\n")) prepis += znak;
    std::string bezMedzier;
    std::istringstream riadky(prepis);
    // For an empty or all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // line becomes empty.
    for (std::string riadok; std::getline(riadky, riadok);)
        bezMedzier += riadok.substr(0, riadok.find_last_not_of(' ') + 1) + "\n";
    // Both texts come back adjusted, so the comparison must use the returned pair and not Beh.
    const auto kopia = matice::Porovnanie::OdpustTerminal(Beh, bezMedzier);
    EXPECT_TRUE(Porovnaj(kopia.ocakavany, kopia.skutocny).rovnake)
        << Porovnaj(kopia.ocakavany, kopia.skutocny).skutocny;
    // A wrong caption ending must survive the forgiving and still be diagnosed as such.
    const auto zla = matice::Porovnanie::OdpustTerminal(Beh, Nahrad(bezMedzier, "2-ha", "2-ta"));
    EXPECT_EQ(Porovnaj(zla.ocakavany, zla.skutocny).pricina, Pricina::KoncovkaMocniny);
}

}  // namespace
