// The examples of docs/output.md, the output byte by byte, are this program's output: each one
// is run as the checker runs a case and compared, the whole output with its status or a piece
// of it where the page shows a piece. (On the page a blank is · and a line break ↵.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

struct Priklad {
    bool cely;  // the whole output, with its status, or a piece of it
    std::optional<std::string> vstup;
    std::string zadania;
    int kod = 0;
    std::string vystup;
};

std::string Nahrad(std::string text, const std::string& co, const std::string& cim) {
    for (std::size_t kde = 0; (kde = text.find(co, kde)) != std::string::npos; kde += cim.size())
        text.replace(kde, co.size(), cim);
    return text;
}

// An attribute's value, its \n, \" and \\ taken back.
std::string Hodnota(const std::string& text) {
    std::string hodnota;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            hodnota += text[i] == 'n' ? '\n' : text[i];
        } else {
            hodnota += text[i];
        }
    }
    return hodnota;
}

std::vector<Priklad> Priklady() {
    std::ifstream subor(fs::path(MATICE_DOKUMENTACIA), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(subor), {}};
    const std::regex vzor(R"(<!-- (vystup|vyrez) ([^\n]*) -->\n```\n([^`]*)```)");
    const std::regex atribut(R"re((\w[\w-]*)(="((?:[^"\\]|\\.)*)")?)re");
    std::vector<Priklad> priklady;
    for (std::sregex_iterator i(text.begin(), text.end(), vzor), koniec; i != koniec; ++i) {
        Priklad priklad{(*i)[1] == "vystup", std::nullopt, "", 0, ""};
        const std::string atributy = (*i)[2];
        for (std::sregex_iterator a(atributy.begin(), atributy.end(), atribut); a != koniec; ++a) {
            const std::string hodnota = Hodnota((*a)[3]);
            if ((*a)[1] == "vstup") priklad.vstup = hodnota;
            if ((*a)[1] == "zadania") priklad.zadania = hodnota;
            if ((*a)[1] == "kod") priklad.kod = std::stoi(hodnota);
        }
        priklad.vystup = Nahrad(Nahrad(Nahrad((*i)[3], "\n", ""), "\u21b5", "\n"), "\u00b7", " ");
        priklady.push_back(priklad);
    }
    return priklady;
}

TEST(Dokumentacia, PrikladyVystupuSuVystupomProgramu) {
    const auto priklady = Priklady();
    ASSERT_GE(priklady.size(), 10u);
    for (const Priklad& priklad : priklady) {
        DocasnyPriecinok koren;
        const fs::path program = PripravProgram(koren.Cesta() / "program", priklad.vstup);
        fs::create_directories(koren.Cesta() / "inde");
        const Vysledok beh =
            SpustiBezTerminalu({program.string()}, koren.Cesta() / "inde", priklad.zadania);
        if (priklad.cely) {
            EXPECT_EQ(beh.vystup, priklad.vystup);
            EXPECT_EQ(beh.kod, priklad.kod) << priklad.vystup;
        } else {
            EXPECT_NE(beh.vystup.find(priklad.vystup), std::string::npos)
                << priklad.vystup << "\nis not in\n"
                << beh.vystup;
        }
    }
}

}  // namespace
