// The macOS layer, built here on Linux, with Apple's two calls answered by this test as
// Apple documents them: the program's path (its links resolved, of any length), the memory
// and the processors that sysctl gives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platforma/Platforma.h"

namespace fs = std::filesystem;
using namespace matice::Platforma;

namespace {

// Shared by the tests and the two system calls defined below: a test sets these first, then calls
// the layer, which reads them back through those calls.
std::string cestaProgramu;
std::uint64_t pamat = 0;
int procesorov = 0;

}  // namespace

// NOLINTNEXTLINE(bugprone-reserved-identifier): Apple's name
extern "C" int _NSGetExecutablePath(char* buf, std::uint32_t* bufsize) {
    // One byte more than the text, for the terminator that the copy below takes along.
    const auto potrebne = static_cast<std::uint32_t>(cestaProgramu.size() + 1);
    // A short buffer stays untouched and only the needed size goes back, so the caller can retry
    // with enough room.
    if (*bufsize < potrebne) {
        *bufsize = potrebne;
        return -1;
    }
    std::memcpy(buf, cestaProgramu.c_str(), potrebne);
    return 0;
}

// NOLINTNEXTLINE(readability-non-const-parameter): Apple's signature
extern "C" int sysctlbyname(const char* name, void* oldp, std::size_t* oldlenp, void*,
                            std::size_t) {
    const std::string_view meno = name;
    // Zero memory falls through to ENOENT, as if the system did not know the name.
    if (meno == "hw.memsize" && pamat != 0 && *oldlenp == sizeof pamat) {
        std::memcpy(oldp, &pamat, sizeof pamat);
        return 0;
    }
    // Unlike memory, a count of zero is still answered with success.
    if (meno == "hw.logicalcpu" && *oldlenp == sizeof procesorov) {
        std::memcpy(oldp, &procesorov, sizeof procesorov);
        return 0;
    }
    errno = ENOENT;
    return -1;
}

namespace {

TEST(PlatformaMac, CestaProgramuBezOdkazovAKazdejDlzky) {
    const fs::path koren = fs::temp_directory_path() / ("matice-mac-" + std::to_string(::getpid()));
    // Two names of 200 characters push the path past 400 while each stays under the usual limit of
    // 255 for one name.
    const fs::path priecinok = koren / "skutocny" / std::string(200, 'a') / std::string(200, 'b');
    fs::create_directories(priecinok);
    std::ofstream(priecinok / "matice") << "";
    fs::create_directory_symlink(koren / "skutocny", koren / "odkaz");
    cestaProgramu =
        (koren / "odkaz" / std::string(200, 'a') / std::string(200, 'b') / "matice").string();
    RetazecCesty cesta;
    EXPECT_EQ(DajCestuProgramu(cesta), StavCesty::Ok);
    EXPECT_EQ(cesta, fs::canonical(priecinok / "matice").string());
    // The call still succeeds with this path, so the refusal must come from the file's absence.
    cestaProgramu = (koren / "nie je").string();
    EXPECT_EQ(DajCestuProgramu(cesta), StavCesty::ZiadnaCesta);
    fs::remove_all(koren);
}

TEST(PlatformaMac, PamatAProcesory) {
    // 2^34 bytes does not fit in 32 bits, so a truncated value would show.
    pamat = std::uint64_t{16} << 30;
    procesorov = 10;
    EXPECT_EQ(DajVolnuPamat().zapisana, pamat);
    EXPECT_GT(DajVolnuPamat().adresy, 0u);
    EXPECT_EQ(PocetProcesorov(), 10u);
    pamat = 0;
    procesorov = 0;
    EXPECT_EQ(DajVolnuPamat().zapisana, NeobmedzenaPamat);
    EXPECT_GE(PocetProcesorov(), 1u);
    EXPECT_GT(ZasobnikVlakna(), 0u);
    // 5001 characters, beyond Linux's PATH_MAX of 4096; only the text is compared, nothing is
    // opened here.
    const CestaNaOtvorenie dlha("/" + std::string(5000, 'x'));
    EXPECT_EQ(dlha.Cesta(), "/" + std::string(5000, 'x'));
}

}  // namespace
