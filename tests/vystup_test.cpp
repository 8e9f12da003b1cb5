// A run whose standard output the system refuses ends with status 1 and says why in one line
// on standard error, whether the run itself succeeded or stopped on a fault.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

const std::string Sprava = "Vystup sa nepodarilo zapisat: ";

std::string Pribaleny() {
    std::ifstream vstup(fs::path(MATICE_VSTUPY) / "MATICE.TXT", std::ios::binary);
    return {std::istreambuf_iterator<char>(vstup), std::istreambuf_iterator<char>()};
}

// A 40 x 40 matrix: its output passes every buffer, so writes fail long before the end.
std::string Velky() {
    std::string text = "40 40\n";
    for (int i = 0; i < 40 * 40; ++i) text += std::to_string(i % 7) + ' ';
    return text + "\n1 1\n1+1i\n";
}

struct Pripad {
    const char* nazov;
    Vystup vystup;
    int errno_;  // the reason the system gives on Linux
};

const char* Behy[] = {"UplnyBeh", "VelkyBeh", "ChybajuciSubor"};

class ZlyhanyVystupTest : public ::testing::TestWithParam<std::tuple<Pripad, const char*>> {};

TEST_P(ZlyhanyVystupTest, KonciChybouSDovodom) {
    const auto& [pripad, beh] = GetParam();
    const std::string nazov = beh;
    std::optional<std::string> subor;
    if (nazov == "UplnyBeh") subor = Pribaleny();
    if (nazov == "VelkyBeh") subor = Velky();
    DocasnyPriecinok koren;
    const fs::path program = PripravProgram(koren.Cesta() / "program", subor);
    Moznosti moznosti;
    moznosti.vystup = pripad.vystup;
    const Vysledok vysledok = Spusti({program.string()}, koren.Cesta(), "2\n", moznosti);
    EXPECT_EQ(vysledok.kod, 1);
#ifdef _WIN32
    // The C runtime's own words; the line is the point.
    EXPECT_EQ(vysledok.chyby.rfind(Sprava, 0), 0u) << vysledok.chyby;
    EXPECT_GT(vysledok.chyby.size(), Sprava.size() + 1) << vysledok.chyby;
    EXPECT_EQ(vysledok.chyby.find('\n'), vysledok.chyby.size() - 1) << vysledok.chyby;
#else
    EXPECT_EQ(vysledok.chyby, Sprava + std::strerror(pripad.errno_) + "\n");
#endif
}

const Pripad Vystupy[] = {
#ifndef _WIN32
    {"PlnyDisk", Vystup::PlnyDisk, ENOSPC},
#endif
// node opens a standard stream that it was started without on /dev/null.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    {"Zatvoreny", Vystup::Zatvoreny, EBADF},
#endif
    {"LenNaCitanie", Vystup::LenNaCitanie, EBADF},
    {"ZatvorenaRura", Vystup::ZatvorenaRura, EPIPE},
};

INSTANTIATE_TEST_SUITE_P(Vystupy, ZlyhanyVystupTest,
                         ::testing::Combine(::testing::ValuesIn(Vystupy),
                                            ::testing::ValuesIn(Behy)),
                         [](const auto& pripad) {
                             return std::string(std::get<0>(pripad.param).nazov) + "_" +
                                    std::get<1>(pripad.param);
                         });

}  // namespace
