// The Linux layer: the program's own path and long paths.
#include <fcntl.h>
#include <limits.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platforma/Platforma.h"

namespace matice::Platforma {

namespace {

// The target of /proc/self/exe, which the kernel gives only up to a page long.
std::optional<std::string> OdkazNaProgram() {
    std::string kandidat(256, '\0');
    for (;;) {
        const ssize_t dlzka = ::readlink("/proc/self/exe", kandidat.data(), kandidat.size());
        if (dlzka <= 0) return std::nullopt;
        if (static_cast<std::size_t>(dlzka) < kandidat.size()) {
            kandidat.resize(static_cast<std::size_t>(dlzka));
            return kandidat;
        }
        // The link filled the buffer, so it may have been cut: try again with more room.
        kandidat.resize(kandidat.size() * 2);
    }
}

// The path the program was started with, as the kernel recorded it at exec, made absolute
// against the working directory, which the program never changes.
std::optional<std::string> SpustenaCesta() {
    // The auxiliary vector holds the string's address as a number.
    const auto* spustena = std::bit_cast<const char*>(::getauxval(AT_EXECFN));
    if (spustena == nullptr || *spustena == '\0') return std::nullopt;
    if (*spustena == '/') return std::string(spustena);
    // getcwd of glibc finds a working directory of any length.
    char* const pracovny = ::getcwd(nullptr, 0);
    if (pracovny == nullptr) return std::nullopt;
    std::string cesta = pracovny;
    std::free(pracovny);
    if (cesta.empty() || cesta.front() != '/') return std::nullopt;
    if (cesta.back() != '/') cesta += '/';
    return cesta + spustena;
}

}  // namespace

StavCesty DajCestuProgramu(RetazecCesty& cesta) {
    std::optional<std::string> najdena = OdkazNaProgram();
    if (!najdena) najdena = SpustenaCesta();
    if (!najdena) return StavCesty::ZiadnaCesta;
    cesta = std::move(*najdena);
    return StavCesty::Ok;
}

CestaNaOtvorenie::CestaNaOtvorenie(const std::filesystem::path& povodna) : cesta(povodna) {
    const std::string& text = povodna.native();
    if (text.size() < PATH_MAX || text.front() != '/') return;
    // The system refuses a path this long in one piece: the directories are opened one by
    // one, and the file is named through the last of them, which stays open with this object.
    priecinok = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::size_t zaciatok = 1;
    for (std::size_t lomka;
         priecinok >= 0 && (lomka = text.find('/', zaciatok)) != std::string::npos;
         zaciatok = lomka + 1) {
        if (lomka == zaciatok) continue;
        const std::string meno = text.substr(zaciatok, lomka - zaciatok);
        const int dalsi = ::openat(priecinok, meno.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(priecinok);
        priecinok = dalsi;
    }
    if (priecinok >= 0)
        cesta = "/proc/self/fd/" + std::to_string(priecinok) + "/" + text.substr(zaciatok);
}

CestaNaOtvorenie::~CestaNaOtvorenie() {
    if (priecinok >= 0) ::close(priecinok);
}

}  // namespace matice::Platforma
