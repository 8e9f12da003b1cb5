// matice-skuska as a teacher uses it: this program passes every case; programs with one fault
// each (tests/chybny_program.cpp, named after its fault) are reported with the right kind,
// line, column and meaning; nothing it started outlives it; its files for a grader.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "pripady/Pripady.h"
#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

std::string Obsah(const fs::path& subor) {
    std::ifstream vstup(subor, std::ios::binary);
    return {std::istreambuf_iterator<char>(vstup), {}};
}

class SkuskaTest : public ::testing::Test {
protected:
    // The checker's temporary folders go below the test's own, which must be empty after it.
    void SetUp() override {
        fs::create_directories(koren.Cesta() / "tmp");
        ::setenv("TMPDIR", (koren.Cesta() / "tmp").c_str(), 1);
    }
    void TearDown() override {
        EXPECT_TRUE(fs::is_empty(koren.Cesta() / "tmp")) << "the checker left folders behind";
        ::unsetenv("TMPDIR");
    }

    Vysledok Skusaj(const std::vector<std::string>& argumenty) {
        std::vector<std::string> prikaz = {MATICE_SKUSKA};
        prikaz.insert(prikaz.end(), argumenty.begin(), argumenty.end());
        return SpustiBezTerminalu(prikaz, koren.Cesta(), "");
    }

    // The faulty program, under the name of its fault.
    std::string Chybny(const std::string& chyba) {
        const fs::path cesta = koren.Cesta() / "chybne" / chyba;
        fs::create_directories(cesta.parent_path());
        fs::copy_file(MATICE_CHYBNY, cesta, fs::copy_options::overwrite_existing);
        return cesta.string();
    }

    DocasnyPriecinok koren;
};

TEST_F(SkuskaTest, VzorovyProgramPrejdeKazdyPripad) {
    const Vysledok beh = Skusaj({MATICE_PROGRAM});
    const std::size_t pocet = matice::Pripady::Vsetky().size();
    EXPECT_EQ(beh.kod, 0) << beh.vystup;
    std::string koniec = "\n";
    koniec += std::to_string(pocet);
    koniec += " passed, 0 failed\n";
    EXPECT_TRUE(beh.vystup.ends_with(koniec)) << beh.vystup;
    for (const auto& pripad : matice::Pripady::Vsetky())
        EXPECT_NE(beh.vystup.find("USPECH    " + pripad.nazov + "\n"), std::string::npos)
            << pripad.nazov;
    EXPECT_EQ(beh.chyby, "");
}

struct Chyba {
    const char* nazov;
    const char* pripad;
    std::vector<std::string> volby;
    std::string riadok;  // the case's line
    std::string vyznam;  // in the lines under it
};

class ChybnyProgramTest : public SkuskaTest, public ::testing::WithParamInterface<Chyba> {};

TEST_P(ChybnyProgramTest, HlasiDruhMiestoAVyznam) {
    const Chyba& chyba = GetParam();
    std::vector<std::string> argumenty = {"--pripad", chyba.pripad};
    argumenty.insert(argumenty.end(), chyba.volby.begin(), chyba.volby.end());
    argumenty.push_back(Chybny(chyba.nazov));
    const Vysledok beh = Skusaj(argumenty);
    EXPECT_EQ(beh.kod, 1);
    EXPECT_TRUE(beh.vystup.starts_with(chyba.riadok + "\n")) << beh.vystup;
    EXPECT_NE(beh.vystup.find(chyba.vyznam), std::string::npos) << beh.vystup;
    EXPECT_TRUE(beh.vystup.ends_with("\n0 passed, 1 failed\n")) << beh.vystup;
}

INSTANTIATE_TEST_SUITE_P(
    Chyby, ChybnyProgramTest,
    ::testing::Values(Chyba{"medzera_na_konci",
                            "uplny_beh",
                            {},
                            "ROZDIEL   uplny_beh: riadok 7, stlpec 19",
                            "vyznam:          Na konci riadku su medzery navyse."},
                      Chyba{"uzsie_pole",
                            "uplny_beh",
                            {},
                            "ROZDIEL   uplny_beh: riadok 7, stlpec 14",
                            "Pole je o 1 stlpec uzsie"},
                      Chyba{"crlf",
                            "uplny_beh",
                            {},
                            "ROZDIEL   uplny_beh: riadok 1, stlpec 1",
                            "Riadky koncia znakmi CR LF"},
                      Chyba{"bez_prazdneho_riadku",
                            "uplny_beh",
                            {},
                            "ROZDIEL   uplny_beh: riadok 12, stlpec 1",
                            "Chyba prazdny riadok."},
                      Chyba{"sprava_bez_zalomenia",
                            "chyba_prazdny_subor",
                            {},
                            "ROZDIEL   chyba_prazdny_subor: riadok 7, stlpec 39",
                            "Na konci vystupu chyba zalomenie riadku."},
                      Chyba{"kod_0",
                            "chyba_prva_nie_stvorcova",
                            {},
                            "INY KOD   chyba_prva_nie_stvorcova: skoncil s kodom 0, ocakava sa 1",
                            "Po kazdej sprave o chybe program konci s kodom 1."},
                      Chyba{"nekonci",
                            "uplny_beh",
                            {"--limit", "1"},
                            "NESKONCIL uplny_beh: neskoncil do 1 s",
                            "caka dalej: bez terminalu ma skoncit hned"},
                      Chyba{"bez_konca",
                            "uplny_beh",
                            {"--najviac", "100000"},
                            "PRIVELA   uplny_beh: viac nez 100000 bajtov vystupu, ukonceny",
                            "    prvy rozdiel:    riadok 50, stlpec 1\n"},
                      Chyba{"signal",
                            "uplny_beh",
                            {},
                            "SIGNAL    uplny_beh: ukonceny signalom SIGKILL (Killed)",
                            "0 passed"}),
    [](const auto& pripad) { return std::string(pripad.param.nazov); });

// Each line of a difference: the section, both lines with their blanks visible, the mark.
TEST_F(SkuskaTest, RozdielUkazujeRiadkyAMiesto) {
    const Vysledok beh = Skusaj({"--pripad", "uplny_beh", Chybny("uzsie_pole")});
    EXPECT_NE(
        beh.vystup.find("    cast:            Z textoveho suboru boli nacitane matice A a KA:\n"
                        "    ocakava sa:      \u00b7\u00b7\u00b7\u00b7\u00b7\u00b71.00\u00b7"
                        "\u00b7\u00b7\u00b72.00\u21b5\n"
                        "    program vypisal: \u00b7\u00b7\u00b7\u00b7\u00b7\u00b71.00\u00b7"
                        "\u00b7\u00b72.00\u21b5\n"
                        "                                  ^\n"),
        std::string::npos)
        << beh.vystup;
}

TEST_F(SkuskaTest, CrLfSVolbouPrejde) {
    const Vysledok beh = Skusaj({"--crlf", "--pripad", "uplny_beh", Chybny("crlf")});
    EXPECT_EQ(beh.vystup, "USPECH    uplny_beh\n1 passed, 0 failed\n");
    EXPECT_EQ(beh.kod, 0);
}

// Without the sandbox too, a child that left the program's group still ends with the run.
TEST_F(SkuskaTest, NicNeprezijeSkusku) {
    const fs::path subor = koren.Cesta() / "dieta.pid";
    ::setenv("MATICE_DIETA", subor.c_str(), 1);
    const Vysledok beh = Skusaj({"--bez-izolacie", "--pripad", "uplny_beh", Chybny("dieta")});
    ::unsetenv("MATICE_DIETA");
    EXPECT_EQ(beh.vystup, "USPECH    uplny_beh\n1 passed, 0 failed\n");
    std::ifstream cislo(subor);
    pid_t dieta = 0;
    ASSERT_TRUE(cislo >> dieta);
    EXPECT_EQ(::kill(dieta, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// Stopped by a signal while a program runs, the checker ends that program first and leaves
// no folder (TearDown), then ends as the signal ends it. (Outside the sandbox, where the
// program can tell the test its number.)
TEST_F(SkuskaTest, PrerusenaSkuskaUkonciProgram) {
    const fs::path subor = koren.Cesta() / "program.pid";
    ::setenv("MATICE_PID", subor.c_str(), 1);
    pid_t program = 0;
    std::thread prerus([&] {
        pid_t skuska = 0;
        for (int i = 0; i < 1000 && skuska == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream cisla(subor);
            cisla >> program >> skuska;
        }
        if (skuska != 0) ::kill(skuska, SIGTERM);
    });
    const Vysledok beh =
        Skusaj({"--bez-izolacie", "--limit", "60", "--pripad", "uplny_beh", Chybny("nekonci")});
    prerus.join();
    ::unsetenv("MATICE_PID");
    EXPECT_EQ(beh.kod, -1);
    ASSERT_NE(program, 0);
    EXPECT_EQ(::kill(program, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(SkuskaTest, CestaSMedzeramiANeAsciiZnakmi) {
    const fs::path cesta = koren.Cesta() / u8"adres\u00e1r s medzerami" / u8"m\u00f4j program";
    fs::create_directories(cesta.parent_path());
    fs::copy_file(MATICE_PROGRAM, cesta);
    const Vysledok beh = Skusaj({"--pripad", "uplny_beh", cesta.string()});
    EXPECT_EQ(beh.vystup, "USPECH    uplny_beh\n1 passed, 0 failed\n");
}

// Well-formed XML: every element closed in order, every attribute quoted, only the five
// entities. Returns the names of the elements opened, in order.
std::vector<std::string> ZnackyXml(const std::string& xml) {
    std::vector<std::string> otvorene;
    std::vector<std::string> vsetky;
    std::size_t i = xml.find("?>");
    EXPECT_TRUE(xml.starts_with("<?xml ") && i != std::string::npos);
    for (i += 2; (i = xml.find_first_of("<&", i)) != std::string::npos;) {
        if (xml[i] == '&') {
            const std::string entita = xml.substr(i, xml.find(';', i) - i + 1);
            EXPECT_TRUE(entita == "&amp;" || entita == "&lt;" || entita == "&gt;" ||
                        entita == "&quot;" || entita == "&apos;")
                << entita;
            ++i;
            continue;
        }
        const std::size_t koniec = xml.find('>', i);
        EXPECT_NE(koniec, std::string::npos);
        std::string znacka = xml.substr(i + 1, koniec - i - 1);
        i = koniec + 1;
        if (znacka.starts_with("/")) {
            EXPECT_FALSE(otvorene.empty());
            EXPECT_EQ(otvorene.back(), znacka.substr(1));
            otvorene.pop_back();
            continue;
        }
        const bool prazdna = znacka.ends_with("/");
        const std::string meno = znacka.substr(0, znacka.find_first_of(" /"));
        EXPECT_EQ(std::count(znacka.begin(), znacka.end(), '"') % 2, 0) << znacka;
        vsetky.push_back(meno);
        if (!prazdna) otvorene.push_back(meno);
    }
    EXPECT_TRUE(otvorene.empty());
    return vsetky;
}

TEST_F(SkuskaTest, JunitPreAutomatickeHodnotenie) {
    const fs::path junit = koren.Cesta() / "vysledky.xml";
    const Vysledok beh =
        Skusaj({"--junit", junit.string(), "--pripad", "uplny_beh", Chybny("uzsie_pole")});
    EXPECT_EQ(beh.kod, 1);
    const std::string xml = Obsah(junit);
    const auto znacky = ZnackyXml(xml);
    EXPECT_EQ(znacky, (std::vector<std::string>{"testsuites", "testsuite", "testcase", "failure"}));
    EXPECT_NE(xml.find("<testsuites name=\"matice-skuska\" tests=\"1\" failures=\"1\">"),
              std::string::npos);
    EXPECT_NE(xml.find("<failure type=\"ROZDIEL\" message=\"riadok 7, stlpec 14\">"),
              std::string::npos)
        << xml;
}

TEST_F(SkuskaTest, PripadyAkoSuborySoZoznamom) {
    const fs::path priecinok = koren.Cesta() / "pripady";
    const Vysledok beh = Skusaj({"--zapis", priecinok.string()});
    EXPECT_EQ(beh.kod, 0) << beh.chyby;
    const auto& pripady = matice::Pripady::Vsetky();
    EXPECT_EQ(beh.vystup, std::to_string(pripady.size()) + " pripadov zapisanych do " +
                              priecinok.string() + "\n");
    EXPECT_EQ(Obsah(priecinok / "uplny_beh" / "vystup.txt"),
              Obsah(fs::path(MATICE_TESTOVACIE_DATA) / "uplny_beh.txt"));
    EXPECT_EQ(Obsah(priecinok / "uplny_beh" / "kod.txt"), "0\n");
    EXPECT_EQ(Obsah(priecinok / "uplny_beh" / "zadania.txt"), "2\n");
    EXPECT_EQ(Obsah(priecinok / "chyba_prva_nie_stvorcova" / "kod.txt"), "1\n");
    EXPECT_FALSE(fs::exists(priecinok / "chyba_subor_chyba" / "inputs"));
    EXPECT_TRUE(fs::exists(priecinok / "chyba_pismeno" / "inputs" / "MATICE.TXT"));

    const Vysledok zoznam = Skusaj({"--zoznam"});
    for (const auto& pripad : pripady)
        EXPECT_NE(zoznam.vystup.find(pripad.nazov + "  " + pripad.popis + "\n"), std::string::npos);
}

TEST_F(SkuskaTest, ZlePouzitie) {
    for (const std::vector<std::string>& argumenty : {std::vector<std::string>{},
                                                      {"--nieco", MATICE_PROGRAM},
                                                      {"--pripad", "ziadny", MATICE_PROGRAM},
                                                      {"--limit", "x", MATICE_PROGRAM},
                                                      {"neexistuje"}}) {
        const Vysledok beh = Skusaj(argumenty);
        EXPECT_EQ(beh.kod, 2);
        EXPECT_TRUE(beh.chyby.starts_with("matice-skuska: ")) << beh.chyby;
    }
    const Vysledok pomoc = Skusaj({"--help"});
    EXPECT_EQ(pomoc.kod, 0);
    EXPECT_NE(pomoc.vystup.find("--junit SUBOR"), std::string::npos);
}

}  // namespace
