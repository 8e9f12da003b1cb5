// The examples of docs/output.md, the output byte by byte, are this program's output: each one
// is run as the checker runs a case and compared, the whole output with its status or a piece
// of it where the page shows a piece. (On the page a blank is · and a line break ↵.) And
// docs/classes-check.md lists the checks of a student's classes as their table has them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kontroly/Kontroly.h"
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

std::string NahradVsetky(std::string text, const std::string& co, const std::string& cim) {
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

// The value of the attribute `meno="..."` in a marker's text, where it has one.
std::optional<std::string> Atribut(const std::string& znacka, const std::string& meno) {
    const std::size_t od = znacka.find(" " + meno + "=\"");
    if (od == std::string::npos) return std::nullopt;
    std::size_t po = od + meno.size() + 3;
    while (po < znacka.size() && znacka[po] != '"') po += znacka[po] == '\\' ? 2 : 1;
    return Hodnota(znacka.substr(od + meno.size() + 3, po - od - meno.size() - 3));
}

// Each example: a marker <!-- vystup ... --> or <!-- vyrez ... --> and the block after it.
std::vector<Priklad> Priklady() {
    std::ifstream subor(fs::path(MATICE_DOKUMENTACIA), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(subor), {}};
    std::vector<Priklad> priklady;
    for (std::size_t od = 0; (od = text.find("<!-- ", od)) != std::string::npos;) {
        const std::size_t koniec = text.find(" -->\n```\n", od);
        const std::string znacka = text.substr(od + 5, koniec - od - 5);
        od = koniec;
        if (!znacka.starts_with("vystup ") && !znacka.starts_with("vyrez ")) continue;
        const std::size_t blok = koniec + 9;
        const std::size_t koniecBloku = text.find("```", blok);
        Priklad priklad{znacka.starts_with("vystup "), Atribut(znacka, "vstup"),
                        Atribut(znacka, "zadania").value_or(""),
                        std::stoi(Atribut(znacka, "kod").value_or("0")), ""};
        priklad.vystup =
            NahradVsetky(NahradVsetky(NahradVsetky(text.substr(blok, koniecBloku - blok), "\n", ""),
                                      "\u21b5", "\n"),
                         "\u00b7", " ");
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

// The page of the checks of a student's classes lists each check of the table as it is.
TEST(Dokumentacia, KontrolyTriedSuNaStranke) {
    std::ifstream subor(fs::path(MATICE_KONTROLY_TRIED), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(subor), {}};
    ASSERT_FALSE(matice::Kontroly::Vsetky().empty());
    for (const auto& kontrola : matice::Kontroly::Vsetky()) {
        const std::string riadok =
            "| " + kontrola.trieda + " | " + kontrola.operacia + " | " + kontrola.pravidlo + " |\n";
        EXPECT_NE(text.find(riadok), std::string::npos) << riadok;
    }
}

}  // namespace
