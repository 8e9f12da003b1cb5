// The table of the program's end-to-end cases, as the build writes it from pripady.json.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pripady/Pripady.h"

namespace {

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
