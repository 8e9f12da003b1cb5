// The table of the program's end-to-end cases: its reader, and the table itself.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "pripady/Pripady.h"

namespace {

using matice::Pripady::Citaj;

TEST(TabulkaPripadov, CitacBeriePoliaUnikyANull) {
    const auto pripady = Citaj(R"({"popis": "x", "ine": [1, {"a": null}],
        "pripady": [{"nazov": "a", "popis": "p\u00e1r \"slov\"", "vstup": "1 1\n2\r\n\t\\",
                     "zadania": "3\n", "navyse": {"x": ["y"]}},
                    {"nazov": "b", "vstup": null, "zadania": ""}]})");
    ASSERT_EQ(pripady.size(), 2u);
    EXPECT_EQ(pripady[0].nazov, "a");
    EXPECT_EQ(pripady[0].popis, "p\xc3\xa1r \"slov\"");
    EXPECT_EQ(pripady[0].vstup, "1 1\n2\r\n\t\\");
    EXPECT_EQ(pripady[0].zadania, "3\n");
    EXPECT_FALSE(pripady[1].vstup.has_value());
    EXPECT_EQ(pripady[1].zadania, "");
}

TEST(TabulkaPripadov, CitacOdmietaPokazenyText) {
    for (const char* text : {R"({"pripady": [{"nazov": "a"})", R"({"pripady": [{"popis": "a"}]})",
                             R"({"pripady": [{"nazov": "a\u12"}]})", R"({"pripady": []} x)",
                             R"({"pripady": [{"nazov": "a"]})"})
        EXPECT_THROW(Citaj(text), std::runtime_error) << text;
}

// Names that serve as test names, file names and options: letters, digits, underscores, each
// once.
TEST(TabulkaPripadov, TabulkaMaJedinecneNazvy) {
    const auto& pripady = matice::Pripady::Vsetky();
    ASSERT_GT(pripady.size(), 50u);
    std::set<std::string> nazvy;
    for (const auto& pripad : pripady) {
        // insert reports false in `second` for a name already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(nazvy.insert(pripad.nazov).second) << pripad.nazov;
        EXPECT_EQ(pripad.nazov.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"),
                  std::string::npos)
            << pripad.nazov;
        EXPECT_FALSE(pripad.popis.empty()) << pripad.nazov;
    }
    // Comparing addresses requires Najdi to point into the table that Vsetky returns, not at a
    // copy, and uplny_beh to stay its first case.
    EXPECT_EQ(matice::Pripady::Najdi("uplny_beh"), &pripady.front());
    EXPECT_EQ(matice::Pripady::Najdi("ziadny"), nullptr);
}

}  // namespace
