#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "app/Vstup.h"
#include "app/ZostavCestu.h"
#include "podpora/Pomocky.h"
#include "podpora/Spravy.h"
#include "podpora/Zastavenie.h"

namespace {

using namespace matice::Program;

struct PripadPriecinka {
    const char* nazov;
    const char8_t* exePath;
    const char8_t* priecinok;
};

class PriecinokProgramuTest : public ::testing::TestWithParam<PripadPriecinka> {};

TEST_P(PriecinokProgramuTest, KonciSaPoslednymOddelovacom) {
    const auto nativna = [](const char8_t* text) { return std::filesystem::path(text).native(); };
    EXPECT_EQ(PriecinokProgramu(nativna(GetParam().exePath)), nativna(GetParam().priecinok));
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(
    Cesty, PriecinokProgramuTest,
    ::testing::Values(PripadPriecinka{"Disk", u8"C:\\work\\prog.exe", u8"C:\\work\\"},
                      PripadPriecinka{"Zdielany", u8"\\\\server\\share\\a\\matice.exe",
                                      u8"\\\\server\\share\\a\\"},
                      // A relative path follows.
                      PripadPriecinka{"BezOddelovaca", u8"prog.exe", u8""},
                      // Only the backslash separates.
                      PripadPriecinka{"LenLomky", u8"C:/work/prog.exe", u8""},
                      PripadPriecinka{"ZmiesaneLomky", u8"C:/work\\x/prog.exe", u8"C:/work\\"},
                      // Every character of a non-ASCII name is kept.
                      PripadPriecinka{"NeAscii",
                                      u8"C:\\adres\u00e1r \u010fal\u0161\u00ed\\matice.exe",
                                      u8"C:\\adres\u00e1r \u010fal\u0161\u00ed\\"}),
    [](const auto& pripad) { return std::string(pripad.param.nazov); });
#else
INSTANTIATE_TEST_SUITE_P(
    Cesty, PriecinokProgramuTest,
    ::testing::Values(PripadPriecinka{"Absolutna", u8"/work/prog", u8"/work/"},
                      PripadPriecinka{"Hlboka", u8"/a/b/c/matice", u8"/a/b/c/"},
                      // No separator: a relative path follows.
                      PripadPriecinka{"BezOddelovaca", u8"matice", u8""},
                      PripadPriecinka{"VKoreni", u8"/matice", u8"/"},
                      // A backslash is an ordinary character of a Linux name.
                      PripadPriecinka{"SpatneLomky", u8"/a\\b/c\\matice", u8"/a\\b/"},
                      // Every byte of a non-ASCII name is kept.
                      PripadPriecinka{"NeAscii", u8"/tmp/adres\u00e1r s medzerou/matice",
                                      u8"/tmp/adres\u00e1r s medzerou/"}),
    [](const auto& pripad) { return std::string(pripad.param.nazov); });
#endif

TEST(ZostavCestuTest, VstupJeVedlaProgramu) {
    std::filesystem::path cesta;
    ZostavCestu("MATICE.TXT", cesta);
    EXPECT_EQ(cesta.filename(), "MATICE.TXT");
    EXPECT_EQ(cesta.parent_path().filename(), "inputs");
    // The directory above is this test's own (a script under node in the WebAssembly build).
    const auto priecinok = cesta.parent_path().parent_path();
    EXPECT_TRUE(std::filesystem::exists(priecinok / "app_test") ||
                std::filesystem::exists(priecinok / "app_test.exe") ||
                std::filesystem::exists(priecinok / "app_test.js"))
        << priecinok;
}

struct PripadExponentu {
    const char* vstup;
    std::int32_t exponent;
    const char* zvysok;  // what the next read finds
};

class NacitajExponentPripadyTest : public ::testing::TestWithParam<PripadExponentu> {};

TEST_P(NacitajExponentPripadyTest, CitaPrveNezaporneCislo) {
    std::istringstream vstup(GetParam().vstup);
    EXPECT_EQ(NacitajExponent(vstup), GetParam().exponent);
    std::string zvysok;
    std::getline(vstup, zvysok, '\0');
    EXPECT_EQ(zvysok, GetParam().zvysok);
}

INSTANTIATE_TEST_SUITE_P(
    Vstupy, NacitajExponentPripadyTest,
    ::testing::Values(PripadExponentu{"2\n", 2, "\n"}, PripadExponentu{"0", 0, ""},
                      PripadExponentu{"  +7 8\n", 7, " 8\n"},
                      // Negative entries are read again from where they ended.
                      PripadExponentu{"-4\n3\n", 3, "\n"}, PripadExponentu{"-4 -1 5 6", 5, " 6"},
                      // Junk and numbers out of range go with the rest of their line.
                      PripadExponentu{"abc 9\n5\n", 5, "\n"},
                      PripadExponentu{"99999999999 1\n4\n", 4, "\n"},
                      PripadExponentu{"-2147483649\n1\n", 1, "\n"},
                      PripadExponentu{"2147483647\n", 2147483647, "\n"},
                      PripadExponentu{"12abc\n", 12, "abc\n"}),
    [](const auto& pripad) { return NazovZTextu(pripad.param.vstup); });

TEST(NacitajExponentTest, BezCislaNaKonciVstupuZastavi) {
    for (const char* vstup : {"", "\n\n", "-3", "-3\n-2\n", "abc", "abc\n", "99999999999", "-"}) {
        std::istringstream prud(vstup);
        EXPECT_EQ(SpravaZastavenia([&] { NacitajExponent(prud); }), Spravy::ChybaExponentu)
            << "input: " << ::testing::PrintToString(std::string(vstup));
    }
}

TEST(ZmestiSaDoVstupuTest, PorovnavaSoZvyskomSuboru) {
    std::istringstream vstup("2 2\n1 2 3 4");
    std::uint32_t m = 0;
    std::uint32_t n = 0;
    vstup >> m >> n;
    // Eight characters are left after the counts.
    EXPECT_TRUE(ZmestiSaDoVstupu(vstup, 4));
    EXPECT_TRUE(ZmestiSaDoVstupu(vstup, 8));
    EXPECT_FALSE(ZmestiSaDoVstupu(vstup, 9));
    EXPECT_FALSE(ZmestiSaDoVstupu(vstup, std::uint64_t{4294967295u} * 4294967295u));
    EXPECT_TRUE(ZmestiSaDoVstupu(vstup, 0));
    // The check does not move the reading position.
    double prvy = 0;
    vstup >> prvy;
    EXPECT_EQ(prvy, 1.0);
}

TEST(ZmestiSaDoVstupuTest, NeznamaVelkostNicNezakazuje) {
    // A stream that cannot seek, like a pipe, cannot tell what is left.
    struct BezPosunu : std::streambuf {
    } buffer;
    std::istream vstup(&buffer);
    EXPECT_TRUE(ZmestiSaDoVstupu(vstup, 1000000));
}

#ifdef __EMSCRIPTEN__
// The module's memory grows to 4 GiB at most: a run that needs more is refused up front, with
// the program's message, and never ends in an abort halfway; one that fits is let through.
TEST(ZmestiSaDoPamateTest, PocitaSoStvornasobnouPamatouModulu) {
    EXPECT_TRUE(ZmestiSaDoPamate(1000, 500));
    EXPECT_TRUE(ZmestiSaDoPamate(10000, 0));
    // Three real matrices of 15000 x 15000 alone take 5.4 GB.
    EXPECT_FALSE(ZmestiSaDoPamate(15000, 0));
    EXPECT_FALSE(ZmestiSaDoPamate(1000, 12000));
}
#endif

}  // namespace
