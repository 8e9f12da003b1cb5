// The checker on every system it runs on (under wine for Windows): this program passes every
// case, and programs that never end, leave a process running, print without end or print
// nothing fail, each within the time limit, with nothing of theirs left running.
#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#endif

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

Vysledok Skusaj(std::vector<std::string> argumenty) {
    argumenty.insert(argumenty.begin(), MATICE_SKUSKA);
#ifdef __linux__
    // Outside the sandbox, whose end would end a process left running before the checker
    // could see it.
    argumenty.insert(argumenty.begin() + 1, "--bez-izolacie");
#endif
    const DocasnyPriecinok inde;
    return SpustiBezTerminalu(argumenty, inde.Cesta(), "");
}

std::string PrvyRiadok(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string PoslednyRiadok(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

#ifdef _WIN32
// On Linux and macOS the checker's own tests hold this (tests/skuska_test.cpp), with the key
// wait, which is checked only where the system tells when a program waits for its terminal.
TEST(SkuskaNaSysteme, VzorovyProgramPrejdeKazdyPripad) {
    const Vysledok beh = Skusaj({MATICE_PROGRAM});
    EXPECT_EQ(beh.kod, 0) << beh.vystup;
    EXPECT_EQ(PrvyRiadok(beh.vystup).substr(0, 10), "USPECH    ") << beh.vystup;
    const std::string posledny = PoslednyRiadok(beh.vystup);
    ASSERT_TRUE(posledny.ends_with(" passed, 0 failed")) << beh.vystup;
    EXPECT_GE(std::stoi(posledny), 30);
    EXPECT_FALSE(beh.nechal);
}

// A path with blanks and letters beyond any one code page, from the command line to the run.
TEST(SkuskaNaSysteme, CestaSMedzeramiANeAsciiZnakmi) {
    const DocasnyPriecinok subory;
    const fs::path cesta =
        subory.Cesta() / u8"adres\u00e1r s medzerami \u013e\u0161" / u8"m\u00f4j program.exe";
    fs::create_directories(cesta.parent_path());
    fs::copy_file(MATICE_PROGRAM, cesta);
    const Vysledok beh = Skusaj({"--pripad", "uplny_beh", Utf8(cesta)});
    EXPECT_EQ(beh.vystup, "USPECH    1 pripad\n1 passed, 0 failed\n") << beh.chyby;
}

// A class on Windows, whose programs are its .exe files: without a sandbox only when asked.
TEST(SkuskaNaSysteme, TriedaBezIzolacie) {
    const DocasnyPriecinok trieda;
    const std::vector<std::pair<std::string, std::string>> odovzdania = {
        {"J\u00e1n Nov\u00e1k/program.exe", MATICE_PROGRAM},
        {"Eva/riesenie.exe", MATICE_ZLY_NIC},
        {"Pr\u00e1zdny/readme.txt", MATICE_PROGRAM}};
    for (const auto& [subor, zdroj] : odovzdania) {
        const fs::path cesta = trieda.Cesta() / matice::Spustac::CestaZUtf8(subor);
        fs::create_directories(cesta.parent_path());
        fs::copy_file(zdroj, cesta);
    }
    const std::vector<std::string> argumenty = {"--trieda", Utf8(trieda.Cesta()), "--pripad",
                                                "uplny_beh"};
    EXPECT_EQ(Skusaj(argumenty).kod, 2);
    std::vector<std::string> bez = argumenty;
    bez.emplace_back("--bez-izolacie");
    const Vysledok beh = Skusaj(bez);
    EXPECT_EQ(beh.kod, 1);
    EXPECT_EQ(beh.vystup,
              "Eva        0 passed, 1 failed  uplny_beh ROZDIEL\n"
              "J\u00e1n Nov\u00e1k  1 passed, 0 failed\n"
              "Pr\u00e1zdny    0 passed, 1 failed  BEZ PROGRAMU: ziadny spustitelny "
              "subor\n"
              "spolu 3 odovzdani: 1 preslo kazdou kontrolou, 2 nie\n");
}

// A Linux program and a script are no programs of Windows: said once, with status 2.
TEST(SkuskaNaSysteme, NieJeProgramWindows) {
    const DocasnyPriecinok subory;
    const std::vector<std::pair<std::string, std::string>> pripady = {
        {"moj-program", std::string("\x7f"
                                    "ELF\x02\x01\x01\0",
                                    8)},
        {"skript.sh", "#!/bin/sh\necho 1\n"},
    };
    const std::vector<std::string> spravy = {
        "je to program pre Linux; pre tento system najprv ho prelozte, napriklad cl /std:c++20 "
        "/EHsc /O2 moj-program.cpp alebo g++ -std=c++20 -O2 -o moj-program.exe moj-program.cpp, "
        "a skuste vysledny program",
        "je to skript; Windows spusti len program (.exe): najprv ho prelozte, napriklad cl "
        "/std:c++20 /EHsc /O2 moj-program.cpp alebo g++ -std=c++20 -O2 -o moj-program.exe "
        "moj-program.cpp, a skuste vysledny program"};
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const fs::path subor = subory.Cesta() / pripady[i].first;
        std::ofstream(subor, std::ios::binary) << pripady[i].second;
        const Vysledok beh = Skusaj({Utf8(subor)});
        EXPECT_EQ(beh.kod, 2);
        EXPECT_EQ(beh.vystup, "");
        EXPECT_EQ(beh.chyby, "matice-skuska: " + Utf8(subor) +
                                 " nie je program pre tento system: " + spravy[i] + ".\n");
    }
}
#endif

struct Zly {
    const char* program;
    std::string riadok;  // its case's line: how it fails
};

class ZlyProgramTest : public ::testing::TestWithParam<Zly> {};

TEST_P(ZlyProgramTest, ZlyhaVCaseANicNezostane) {
    const DocasnyPriecinok subory;
    const fs::path dieta = subory.Cesta() / "dieta.pid";
#ifdef _WIN32
    ::SetEnvironmentVariableW(L"MATICE_DIETA", dieta.c_str());
#else
    ::setenv("MATICE_DIETA", dieta.c_str(), 1);
#endif
    // A limit and a bound far from what a program of the exercise needs, even under wine.
    const Vysledok beh = Skusaj(
        {"--pripad", "uplny_beh", "--limit", "10", "--najviac", "100000", GetParam().program});
#ifdef _WIN32
    ::SetEnvironmentVariableW(L"MATICE_DIETA", nullptr);
#else
    ::unsetenv("MATICE_DIETA");
#endif
    EXPECT_EQ(beh.kod, 1) << beh.vystup;
    EXPECT_EQ(PrvyRiadok(beh.vystup), GetParam().riadok) << beh.vystup;
    EXPECT_EQ(PoslednyRiadok(beh.vystup), "0 passed, 1 failed");
    // Nothing of the program's outlived the checker: not in the test's run (Windows' job of
    // all the checker started), not the process it left, by its number.
    EXPECT_FALSE(beh.nechal);
    std::ifstream cislo(dieta);
    long pid = 0;
    if (std::string(GetParam().program) == MATICE_ZLY_NECHAVA) {
        ASSERT_TRUE(cislo >> pid);
    }
    // The checker waits for what its programs leave: the number is free once it has ended.
    if (pid > 0) {
        EXPECT_FALSE(Bezi(pid)) << pid;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chyby, ZlyProgramTest,
    ::testing::Values(
        Zly{MATICE_ZLY_NEKONCI, "NESKONCIL uplny_beh: neskoncil do 10 s"},
        Zly{MATICE_ZLY_NECHAVA,
            "NECHAL    uplny_beh: skoncil, ale proces, ktory spustil, bezal dalej (ukonceny)"},
        Zly{MATICE_ZLY_BEZ_KONCA, "PRIVELA   uplny_beh: viac nez 100000 bajtov vystupu, ukonceny"},
        Zly{MATICE_ZLY_NIC, "ROZDIEL   uplny_beh: riadok 1, stlpec 1"}));

}  // namespace
