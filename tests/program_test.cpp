// The program as a user runs it: a copy of the built executable in a fresh directory with its
// inputs/MATICE.TXT, started from another directory without a terminal; all of standard
// output and the exit status are compared.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "podpora/Pomocky.h"
#include "podpora/Spravy.h"
#include "podpora/Texty.h"
#include "pripady/Pripady.h"
#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

using namespace Spravy;

// The bundled input: A has the rows 1 2 and 3 4; KA the rows (1, 1), (2, 0) and (0, -1), (1, 0).
const std::string Pribaleny = Obsah(fs::path(MATICE_VSTUPY) / "MATICE.TXT");
// Its whole run with the entry 2, as standard output holds it (without the terminal's echo).
const std::string UplnyBeh = Obsah(fs::path(MATICE_TESTOVACIE_DATA) / "uplny_beh.txt");

const std::string A = "\n      1.00    2.00\n      3.00    4.00\n";
const std::string KA =
    "\n    1.00   +1.00i     2.00            \n          -1.00i     1.00            \n";
const std::string OperacieA =
    "\nMatica B = A + A je:\n      2.00    4.00\n      6.00    8.00\n"
    "\nMatica B = A * A je:\n      7.00   10.00\n     15.00   22.00\n"
    "\nMatica A += A je:\n      2.00    4.00\n      6.00    8.00\n"
    "\nMatica A *= A je:\n      7.00   10.00\n     15.00   22.00\n";
const std::string OperacieKA = UplnyBeh.substr(UplnyBeh.find("\nMatica KB = KA + KA je:"));
const std::string PrvaPoVyzvu = Banner + Nacitane + A + KA + Vyzva;

// A case of the table (pripady/pripady.json) by its name.
const matice::Pripady::Pripad& Pripad(const char* nazov) {
    const matice::Pripady::Pripad* pripad = matice::Pripady::Najdi(nazov);
    if (pripad == nullptr) throw std::invalid_argument(std::string("no case ") + nazov);
    return *pripad;
}

class ProgramTest : public ::testing::Test {
protected:
    // Runs a copy of the program placed in `kde` below a fresh directory, from a sibling
    // directory (under `predProgramom` when given), and checks that the run left no file
    // behind.
    Vysledok Spusti(const std::optional<std::string>& subor, const std::string& vstup,
                    const fs::path& kde = "program",
                    const std::vector<std::string>& predProgramom = {}) {
        const fs::path program = PripravProgram(koren.Cesta() / kde, subor);
        const fs::path inde = koren.Cesta() / "inde";
        fs::create_directories(inde);
        const std::string predtym = ZoznamSuborov(koren.Cesta());
        std::vector<std::string> prikaz = predProgramom;
        prikaz.push_back(program.string());
        Vysledok vysledok = SpustiBezTerminalu(prikaz, inde, vstup);
        EXPECT_EQ(ZoznamSuborov(koren.Cesta()), predtym) << "the run left files behind";
        // Everything the program says goes to standard output.
        EXPECT_EQ(vysledok.chyby, "");
        return vysledok;
    }

    DocasnyPriecinok koren;
};

TEST_F(ProgramTest, UplnyBehPribalenehoVstupu) {
    const Vysledok beh = Spusti(Pribaleny, "2\n");
    EXPECT_EQ(beh.vystup, UplnyBeh);
    EXPECT_EQ(beh.kod, 0);
}

TEST_F(ProgramTest, AdresarSMedzeramiANeAsciiZnakmi) {
    const Vysledok beh = Spusti(
        Pribaleny, "2\n",
        fs::path(u8"adres\u00e1r s medzerami/\u010fal\u0161\u00ed \u0161\u010d\u0165\u017e"));
    EXPECT_EQ(beh.vystup, UplnyBeh);
    EXPECT_EQ(beh.kod, 0);
}

TEST_F(ProgramTest, DlhaCesta) {
    fs::path kde;
#ifdef _WIN32
    // Longer than the first buffer the program asks the system to fill, yet short enough for
    // the test to start it the ordinary way; the input's path is past the old limit of 260.
    const std::size_t dlzka = 255 - (koren.Cesta() / "matice.exe").native().size();
    kde = std::string(dlzka - 61, 'a');
    kde /= std::string(60, 'b');
    ASSERT_EQ((koren.Cesta() / kde / "matice.exe").native().size(), 256u);
#else
    for (int i = 0; i < 6; ++i) kde /= std::string(60, static_cast<char>('a' + i));
    ASSERT_GT((koren.Cesta() / kde).native().size(), 300u);
#endif
    const Vysledok beh = Spusti(Pribaleny, "2\n", kde);
    EXPECT_EQ(beh.vystup, UplnyBeh);
    EXPECT_EQ(beh.kod, 0);
}

TEST_F(ProgramTest, PrazdnaMatica) {
    const auto& pripad = Pripad("prazdna_matica");
    const Vysledok beh = Spusti(pripad.vstup, pripad.zadania);
    EXPECT_EQ(beh.vystup, Banner + Nacitane + "\n\n" + Vyzva + "\n3-tia mocnina matice A je:\n" +
                              "\nMatica B = A + A je:\n\nMatica B = A * A je:\n" +
                              "\nMatica A += A je:\n\nMatica A *= A je:\n" +
                              "\nMatica KB = KA + KA je:\n\nMatica KB = KA * KA je:\n" +
                              "\nMatica KA += KA je:\n\nMatica KA *= KA je:\n");
    EXPECT_EQ(beh.kod, 0);
}

TEST_F(ProgramTest, RiadkyKonciaceCrLf) {
    const auto& pripad = Pripad("riadky_crlf");
    const Vysledok beh = Spusti(pripad.vstup, pripad.zadania);
    EXPECT_EQ(beh.vystup, UplnyBeh);
    EXPECT_EQ(beh.kod, 0);
}

TEST_F(ProgramTest, SekcieRoznejVelkosti) {
    const auto& pripad = Pripad("sekcie_roznej_velkosti");
    const Vysledok beh = Spusti(pripad.vstup, pripad.zadania);
    const auto riadky = [](const char* a, const char* b, const char* c) {
        return std::string("\n  ") + a + "\n  " + b + "\n  " + c + "\n";
    };
    const std::string A3 =
        riadky("    1.00    1.00    0.00", "    0.00    1.00    0.00", "    0.00    0.00    2.00");
    const std::string A3A3 =
        riadky("    1.00    2.00    0.00", "    0.00    1.00    0.00", "    0.00    0.00    4.00");
    const std::string dvojnasobok =
        riadky("    2.00    2.00    0.00", "    0.00    2.00    0.00", "    0.00    0.00    4.00");
    EXPECT_EQ(beh.vystup,
              Banner + Nacitane + A3 + KA + Vyzva + "\n2-ha mocnina matice A je:" + A3A3 +
                  "\nMatica B = A + A je:" + dvojnasobok + "\nMatica B = A * A je:" + A3A3 +
                  "\nMatica A += A je:" + dvojnasobok + "\nMatica A *= A je:" + A3A3 + OperacieKA);
    EXPECT_EQ(beh.kod, 0);
}

// Under valgrind: no invalid access and no use of an uninitialised value on any path; no leak
// of any kind after a complete run. A fatal stop deletes nothing by design, so there only
// memory that nothing points to counts.
struct PripadValgrindu {
    const char* pripad;  // of the table
    std::string vystup;  // after the banner
    int kod;
};

class ValgrindTest : public ProgramTest, public ::testing::WithParamInterface<PripadValgrindu> {};

TEST_P(ValgrindTest, BezChybPamate) {
    if (std::string(MATICE_VALGRIND).empty()) GTEST_SKIP() << "valgrind is not installed";
    const PripadValgrindu& p = GetParam();
    const auto& pripad = Pripad(p.pripad);
    DocasnyPriecinok zaznamy;
    const fs::path zaznam = zaznamy.Cesta() / "valgrind.log";
    const Vysledok beh =
        Spusti(pripad.vstup, pripad.zadania, "program",
               {MATICE_VALGRIND, "--error-exitcode=99", "--track-origins=yes", "--leak-check=full",
                "--show-leak-kinds=all",
                p.kod == 0 ? "--errors-for-leak-kinds=all" : "--errors-for-leak-kinds=definite",
                "--log-file=" + Utf8(zaznam)});
    EXPECT_EQ(beh.vystup, Banner + p.vystup);
    EXPECT_EQ(beh.kod, p.kod) << Obsah(zaznam);
}

// The complete run and each kind of stop: before a matrix, in each section, at the exponent.
INSTANTIATE_TEST_SUITE_P(
    Behy, ValgrindTest,
    ::testing::Values(PripadValgrindu{"uplny_beh", UplnyBeh.substr(Banner.size()), 0},
                      PripadValgrindu{"chyba_subor_chyba", ChybaSuboru, 1},
                      PripadValgrindu{"chyba_prva_nie_stvorcova", PrvaNieJeStvorcova, 1},
                      PripadValgrindu{"chyba_prva_neuplna", ChybaSuboru, 1},
                      PripadValgrindu{"chyba_obrovske_rozmery", ChybaSuboru, 1},
                      PripadValgrindu{"chyba_druha_nie_stvorcova", DruhaNieJeStvorcova, 1},
                      PripadValgrindu{"chyba_druha_neuplna", ChybaKomplexnej, 1},
                      PripadValgrindu{"zadanie_necislo_potom_koniec",
                                      PrvaPoVyzvu.substr(Banner.size()) + Spravy::ChybaExponentu,
                                      1}),
    [](const auto& pripad) { return std::string(pripad.param.pripad); });

// The cases of the table that end in a message, each with its message.
struct PripadChyby {
    const char* pripad;
    std::string vystup;  // after the banner
};

class ChybaVstupuTest : public ProgramTest, public ::testing::WithParamInterface<PripadChyby> {};

TEST_P(ChybaVstupuTest, ZastaviSoSpravou) {
    const auto& pripad = Pripad(GetParam().pripad);
    const Vysledok beh = Spusti(pripad.vstup, pripad.zadania);
    EXPECT_EQ(beh.vystup, Banner + GetParam().vystup);
    EXPECT_EQ(beh.kod, 1);
}

// Counts that no file of this size can satisfy are refused before any allocation; the counts
// of the first section stay where nothing follows them; a purely real last element must be
// followed by a character.
INSTANTIATE_TEST_SUITE_P(
    Subory, ChybaVstupuTest,
    ::testing::Values(PripadChyby{"chyba_subor_chyba", ChybaSuboru},
                      PripadChyby{"chyba_prazdny_subor", ChybaSuboru},
                      PripadChyby{"chyba_prva_nie_stvorcova", PrvaNieJeStvorcova},
                      PripadChyby{"chyba_necitatelny_stlpcov", PrvaNieJeStvorcova},
                      PripadChyby{"chyba_necitatelny_riadkov", ChybaSuboru},
                      PripadChyby{"chyba_prva_neuplna", ChybaSuboru},
                      PripadChyby{"chyba_pismeno", ChybaSuboru},
                      PripadChyby{"chyba_desatinna_ciarka", ChybaSuboru},
                      PripadChyby{"chyba_obrovske_rozmery", ChybaSuboru},
                      PripadChyby{"chyba_zaporne_rozmery", ChybaSuboru},
                      PripadChyby{"chyba_velke_rozmery", ChybaSuboru},
                      PripadChyby{"chyba_druha_nie_stvorcova", DruhaNieJeStvorcova},
                      PripadChyby{"chyba_bez_druhej", ChybaKomplexnej},
                      PripadChyby{"chyba_druha_neuplna", ChybaKomplexnej},
                      PripadChyby{"chyba_zly_komplexny", ChybaKomplexnej},
                      PripadChyby{"chyba_velke_i", ChybaKomplexnej},
                      PripadChyby{"chyba_realny_na_konci", ChybaKomplexnej},
                      PripadChyby{"chyba_obrovske_rozmery_druhej", ChybaKomplexnej}),
    [](const auto& pripad) { return std::string(pripad.param.pripad); });

// Every case of the table, as the checker and the page run it: the run ends by itself, with
// status 0 after the last caption's matrix or with status 1 right after one of the messages,
// with nothing on standard error and no file left behind (Spusti checks those two).
class TabulkaPripadovTest : public ProgramTest,
                            public ::testing::WithParamInterface<matice::Pripady::Pripad> {};

TEST_P(TabulkaPripadovTest, KonciUplnymBehomAleboSpravou) {
    const Vysledok beh = Spusti(GetParam().vstup, GetParam().zadania);
    EXPECT_TRUE(beh.vystup.starts_with(Banner));
    if (beh.kod == 0) {
        EXPECT_NE(beh.vystup.find("\nMatica KA *= KA je:\n"), std::string::npos);
        EXPECT_TRUE(beh.vystup.ends_with("\n"));
        return;
    }
    EXPECT_EQ(beh.kod, 1);
    const bool sprava =
        std::any_of(std::begin(Spravy::ProgramuASuborov), std::end(Spravy::ProgramuASuborov),
                    [&](const std::string& text) { return beh.vystup.ends_with(text); });
    EXPECT_TRUE(sprava) << beh.vystup;
}

INSTANTIATE_TEST_SUITE_P(Pripady, TabulkaPripadovTest,
                         ::testing::ValuesIn(matice::Pripady::Vsetky()),
                         [](const auto& pripad) { return pripad.param.nazov; });

TEST_F(ProgramTest, AdresarMiestoSuboru) {
    fs::create_directories(koren.Cesta() / "program" / "inputs" / "MATICE.TXT");
    const Vysledok beh = Spusti(std::nullopt, "2\n");
    EXPECT_EQ(beh.vystup, Banner + ChybaSuboru);
    EXPECT_EQ(beh.kod, 1);
}

// Where the runner forks, the program's input and its start can be set up in the child.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// A non-blocking standard input that has nothing yet is waited on, not taken for its end.
TEST_F(ProgramTest, NeblokujuciVstupPocka) {
    const fs::path program = PripravProgram(koren.Cesta() / "program", Pribaleny);
    Moznosti moznosti;
    moznosti.vstupPo = Vyzva;
    moznosti.predSpustenim = [] {
        ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    };
    const Vysledok beh = ::Spusti({program.string()}, koren.Cesta(), "2\n", moznosti);
    EXPECT_EQ(beh.vystup, UplnyBeh);
    EXPECT_EQ(beh.chyby, "");
    EXPECT_EQ(beh.kod, 0);
}

// A directory deeper than the kernel names in one path, made and removed one level at a
// time, as no call takes its whole path.
class HlbokyPriecinok {
public:
    HlbokyPriecinok(const fs::path& koren, std::size_t dlzka) {
        priecinky.push_back(::open(koren.c_str(), O_DIRECTORY | O_CLOEXEC));
        for (char znak = 'a'; dlzka > 0; ++znak) {
            mena.emplace_back(std::min<std::size_t>(dlzka, 200), znak);
            dlzka -= mena.back().size();
            ::mkdirat(priecinky.back(), mena.back().c_str(), 0755);
            priecinky.push_back(
                ::openat(priecinky.back(), mena.back().c_str(), O_DIRECTORY | O_CLOEXEC));
        }
    }
    ~HlbokyPriecinok() {
        for (const char* subor : {"inputs/MATICE.TXT", "matice"})
            ::unlinkat(priecinky.back(), subor, 0);
        ::unlinkat(priecinky.back(), "inputs", AT_REMOVEDIR);
        for (std::size_t i = mena.size(); i > 0; --i) {
            ::close(priecinky[i]);
            ::unlinkat(priecinky[i - 1], mena[i - 1].c_str(), AT_REMOVEDIR);
        }
        ::close(priecinky[0]);
    }
    HlbokyPriecinok(const HlbokyPriecinok&) = delete;
    HlbokyPriecinok& operator=(const HlbokyPriecinok&) = delete;

    void Zapis(const char* meno, const std::string& obsah, mode_t prava) const {
        const int fd = ::openat(priecinky.back(), meno, O_WRONLY | O_CREAT | O_TRUNC, prava);
        ASSERT_GE(fd, 0) << meno;
        ASSERT_EQ(::write(fd, obsah.data(), obsah.size()), static_cast<ssize_t>(obsah.size()));
        ::close(fd);
    }
    int Najhlbsi() const { return priecinky.back(); }
    // Changes the working directory to the deepest level, a level at a time.
    void Vojdi() const {
        for (const std::string& meno : mena)
            if (::chdir(meno.c_str()) != 0) ::_exit(126);
    }

private:
    std::vector<std::string> mena;
    std::vector<int> priecinky;
};

// Past the length that /proc/self/exe gives, the program still finds itself from the path it
// was started with, and opens its input by a path of that length.
TEST_F(ProgramTest, CestaDlhsiaAkoLimitJadra) {
    const HlbokyPriecinok hlboky(koren.Cesta(), 5000);
    hlboky.Zapis("matice", Obsah(MATICE_PROGRAM), 0755);
    ASSERT_EQ(::mkdirat(hlboky.Najhlbsi(), "inputs", 0755), 0);
    hlboky.Zapis("inputs/MATICE.TXT", Pribaleny, 0644);
    Moznosti moznosti;
    moznosti.predSpustenim = [&hlboky] { hlboky.Vojdi(); };
    const Vysledok beh = ::Spusti({"./matice"}, koren.Cesta(), "2\n", moznosti);
    EXPECT_EQ(beh.vystup, UplnyBeh);
#if !MATICE_ASAN
    // The sanitizers' runtime says on standard error that it could not name the executable.
    EXPECT_EQ(beh.chyby, "");
#endif
    EXPECT_EQ(beh.kod, 0);
}

TEST_F(ProgramTest, ObrovskePoctyZRuryBezVelkosti) {
    // A pipe cannot tell how much follows, so the counts are held against the machine's
    // memory instead; the program must refuse them rather than be killed for using them.
#ifdef _LIBCPP_VERSION
    GTEST_SKIP() << "libc++'s file stream reads a pipe until its buffer is full or the pipe "
                    "ends, and this one's writer stays open";
#endif
    const fs::path vstupy = koren.Cesta() / "program" / "inputs";
    fs::create_directories(vstupy);
    ASSERT_EQ(::mkfifo((vstupy / "MATICE.TXT").c_str(), 0600), 0);
    const int rura = ::open((vstupy / "MATICE.TXT").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(rura, 0);
    const std::string pocty = "4000000 4000000\n1 2 3 4\n";
    ASSERT_EQ(::write(rura, pocty.data(), pocty.size()), static_cast<ssize_t>(pocty.size()));
    const Vysledok beh = Spusti(std::nullopt, "2\n");
    ::close(rura);
    EXPECT_EQ(beh.vystup, Banner + Spravy::NedostatokPamate);
    EXPECT_EQ(beh.kod, 1);
}

#endif

struct PripadExponentu {
    const char* pripad;   // of the table, on the bundled input
    std::string mocnina;  // from the line break after the prompt to the end of the power
};

class ExponentTest : public ProgramTest, public ::testing::WithParamInterface<PripadExponentu> {};

TEST_P(ExponentTest, VypiseMocninu) {
    const auto& pripad = Pripad(GetParam().pripad);
    const Vysledok beh = Spusti(pripad.vstup, pripad.zadania);
    EXPECT_EQ(beh.vystup, PrvaPoVyzvu + GetParam().mocnina + OperacieA + OperacieKA);
    EXPECT_EQ(beh.kod, 0);
}

// A negative entry is read again without a new prompt; junk and numbers outside 32 bits go
// with the rest of their line.
INSTANTIATE_TEST_SUITE_P(
    Vstupy, ExponentTest,
    ::testing::Values(
        PripadExponentu{"zadanie_zaporne",
                        "\n3-tia mocnina matice A je:\n     37.00   54.00\n     81.00  118.00\n"},
        PripadExponentu{"zadanie_necislo",
                        "\n2-ha mocnina matice A je:"
                        "\n      7.00   10.00\n     15.00   22.00\n"},
        PripadExponentu{"zadanie_mimo_rozsahu", "\n1-va mocnina matice A je:" + A},
        PripadExponentu{"zadanie_mimo_rozsahu_zaporne",
                        "\n0-ta mocnina matice A je:\n      1.00    0.00\n      0.00    1.00\n"}),
    [](const auto& pripad) { return std::string(pripad.param.pripad); });

// Only the last decimal digit of the exponent chooses the ending of the caption.
class PriponaTest : public ProgramTest,
                    public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(PriponaTest, PodlaPoslednejCifry) {
    const auto [k, pripona] = GetParam();
    const Vysledok beh = Spusti("1 1\n1\n0 0\n", std::to_string(k) + "\n");
    const std::string jedna = "\n      1.00\n";
    const std::string dva = "\n      2.00\n";
    EXPECT_EQ(beh.vystup, Banner + Nacitane + jedna + "\n" + Vyzva + "\n" + std::to_string(k) +
                              pripona + jedna + "\nMatica B = A + A je:" + dva +
                              "\nMatica B = A * A je:" + jedna + "\nMatica A += A je:" + dva +
                              "\nMatica A *= A je:" + jedna + "\nMatica KB = KA + KA je:\n" +
                              "\nMatica KB = KA * KA je:\n\nMatica KA += KA je:\n" +
                              "\nMatica KA *= KA je:\n");
    EXPECT_EQ(beh.kod, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Exponenty, PriponaTest,
    ::testing::Values(
        std::pair{0, "-ta mocnina matice A je:"}, std::pair{1, "-va mocnina matice A je:"},
        std::pair{2, "-ha mocnina matice A je:"}, std::pair{3, "-tia mocnina matice A je:"},
        std::pair{4, "-ta mocnina matice A je:"}, std::pair{9, "-ta mocnina matice A je:"},
        std::pair{10, "-ta mocnina matice A je:"}, std::pair{11, "-va mocnina matice A je:"},
        std::pair{12, "-ha mocnina matice A je:"}, std::pair{13, "-tia mocnina matice A je:"},
        std::pair{14, "-ta mocnina matice A je:"}, std::pair{21, "-va mocnina matice A je:"},
        std::pair{112, "-ha mocnina matice A je:"}, std::pair{1003, "-tia mocnina matice A je:"}),
    [](const auto& pripad) { return "Exponent" + std::to_string(pripad.param.first); });

TEST_F(ProgramTest, BezExponentuNaVstupeZastavi) {
    for (const char* nazov :
         {"zadanie_ziadne", "zadanie_len_zaporne", "zadanie_necislo_potom_koniec"}) {
        const auto& pripad = Pripad(nazov);
        const Vysledok beh = Spusti(pripad.vstup, pripad.zadania);
        EXPECT_EQ(beh.vystup, PrvaPoVyzvu + Spravy::ChybaExponentu) << nazov;
        EXPECT_EQ(beh.kod, 1);
    }
    // A number outside 32 bits at the end of the input, with no line break after it.
    const Vysledok beh = Spusti(Pribaleny, "99999999999");
    EXPECT_EQ(beh.vystup, PrvaPoVyzvu + Spravy::ChybaExponentu);
    EXPECT_EQ(beh.kod, 1);
}

}  // namespace
