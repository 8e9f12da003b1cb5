// The macOS layer and the FreeBSD layer, each built here on Linux into a test of its own
// (MATICE_SYSTEM says which), with their systems' calls answered by this test as the systems
// document them: the program's path, the memory and the processors that sysctl gives.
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

constexpr bool Mac = std::string_view(MATICE_SYSTEM) == "mac";

std::string cestaProgramu;
std::uint64_t pamat = 0;
int procesorov = 0;

// Bytes into a caller's buffer as sysctl hands them: the size first, with no buffer.
int Daj(const void* hodnota, std::size_t velkost, void* oldp, std::size_t* oldlenp) {
    if (oldp == nullptr) {
        *oldlenp = velkost;
        return 0;
    }
    if (*oldlenp < velkost) {
        errno = ENOMEM;
        return -1;
    }
    std::memcpy(oldp, hodnota, velkost);
    *oldlenp = velkost;
    return 0;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-reserved-identifier): Apple's name
extern "C" int _NSGetExecutablePath(char* buf, std::uint32_t* bufsize) {
    const auto potrebne = static_cast<std::uint32_t>(cestaProgramu.size() + 1);
    if (*bufsize < potrebne) {
        *bufsize = potrebne;
        return -1;
    }
    std::memcpy(buf, cestaProgramu.c_str(), potrebne);
    return 0;
}

// NOLINTNEXTLINE(readability-non-const-parameter): the systems' signature
extern "C" int sysctlbyname(const char* name, void* oldp, std::size_t* oldlenp, void*,
                            std::size_t) {
    const std::string_view meno = name;
    if (meno == (Mac ? "hw.memsize" : "hw.physmem") && pamat != 0)
        return Daj(&pamat, sizeof pamat, oldp, oldlenp);
    if (meno == (Mac ? "hw.logicalcpu" : "hw.ncpu"))
        return Daj(&procesorov, sizeof procesorov, oldp, oldlenp);
    errno = ENOENT;
    return -1;
}

// FreeBSD's kern.proc.pathname of this process (-1): the path with its terminator.
// NOLINTNEXTLINE(readability-non-const-parameter): the system's signature
extern "C" int sysctl(const int* name, unsigned namelen, void* oldp, std::size_t* oldlenp,
                      const void*, std::size_t) {
    if (namelen != 4 || name[0] != 1 || name[1] != 14 || name[2] != 12 || name[3] != -1 ||
        cestaProgramu.empty()) {
        errno = ENOENT;
        return -1;
    }
    return Daj(cestaProgramu.c_str(), cestaProgramu.size() + 1, oldp, oldlenp);
}

namespace {

TEST(PlatformaSysctl, CestaProgramuKazdejDlzky) {
    const fs::path koren =
        fs::temp_directory_path() / ("matice-sysctl-" + std::to_string(::getpid()));
    const fs::path priecinok = koren / "skutocny" / std::string(200, 'a') / std::string(200, 'b');
    fs::create_directories(priecinok);
    std::ofstream(priecinok / "matice") << "";
    fs::create_directory_symlink(koren / "skutocny", koren / "odkaz");
    // macOS gives the path it was started by, which the layer resolves; FreeBSD the kernel's.
    const fs::path spustena =
        koren / "odkaz" / std::string(200, 'a') / std::string(200, 'b') / "matice";
    cestaProgramu = (Mac ? spustena : fs::canonical(spustena)).string();
    RetazecCesty cesta;
    EXPECT_EQ(DajCestuProgramu(cesta), StavCesty::Ok);
    EXPECT_EQ(cesta, fs::canonical(priecinok / "matice").string());
    cestaProgramu = Mac ? (koren / "nie je").string() : std::string();
    EXPECT_EQ(DajCestuProgramu(cesta), StavCesty::ZiadnaCesta);
    fs::remove_all(koren);
}

TEST(PlatformaSysctl, PamatAProcesory) {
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
    const CestaNaOtvorenie dlha("/" + std::string(5000, 'x'));
    EXPECT_EQ(dlha.Cesta(), "/" + std::string(5000, 'x'));
}

}  // namespace
