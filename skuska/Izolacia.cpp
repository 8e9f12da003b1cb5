#include "skuska/Izolacia.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace matice::Skuska {

namespace {

// The trees that a dynamically linked program of the system needs to start, seen read-only.
// Where the system has merged /bin and /lib into /usr, they are links into it there too.
constexpr const char* Korene[] = {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};
// The loader's own files, the little of /etc that a dynamic program reads.
constexpr const char* ZEtc[] = {"/etc/ld.so.cache", "/etc/ld.so.conf", "/etc/ld.so.conf.d"};

bool Vnutri(const fs::path& cesta, const fs::path& strom) {
    const auto [koniecStromu, _] =
        std::mismatch(strom.begin(), strom.end(), cesta.begin(), cesta.end());
    return koniecStromu == strom.end();
}

// The visible trees as the system resolves them, for telling what lies inside them.
std::vector<fs::path> ViditelneStromy() {
    std::vector<fs::path> stromy = {"/usr"};
    std::error_code chyba;
    for (const char* koren : Korene)
        if (fs::is_directory(koren, chyba)) stromy.push_back(fs::canonical(koren, chyba));
    for (const char* subor : ZEtc)
        if (fs::exists(subor, chyba)) stromy.push_back(fs::canonical(subor, chyba));
    return stromy;
}

}  // namespace

std::optional<Izolacia> NajdiIzolaciu(const std::vector<fs::path>& skryt) {
    const char* cesty = std::getenv("PATH");
    std::string_view zostava = cesty != nullptr ? cesty : "";
    Izolacia izolacia;
    while (izolacia.bwrap.empty() && !zostava.empty()) {
        const std::size_t dvojbodka = zostava.find(':');
        const std::string_view priecinok = zostava.substr(0, dvojbodka);
        zostava = dvojbodka == std::string_view::npos ? "" : zostava.substr(dvojbodka + 1);
        // An empty entry would mean the working folder, which is nobody's choice here.
        if (priecinok.empty() || priecinok.front() != '/') continue;
        const fs::path kandidat = fs::path(priecinok) / "bwrap";
        std::error_code chyba;
        if (fs::is_regular_file(kandidat, chyba) && ::access(kandidat.c_str(), X_OK) == 0)
            izolacia.bwrap = kandidat.string();
    }
    if (izolacia.bwrap.empty()) return std::nullopt;
    const std::vector<fs::path> stromy = ViditelneStromy();
    for (const fs::path& subor : skryt) {
        std::error_code chyba;
        const fs::path skutocna = fs::canonical(subor, chyba);
        if (chyba) continue;
        for (const fs::path& strom : stromy) {
            if (Vnutri(skutocna, strom)) {
                izolacia.skryte.push_back(skutocna.string());
                break;
            }
        }
    }
    return izolacia;
}

std::vector<std::string> PrikazVIzolacii(const Izolacia& izolacia, const fs::path& koren,
                                         const std::string& program, int stavovy, bool terminal) {
    const std::string vnutri = KorenVIzolacii;
    std::vector<std::string> prikaz = {
        izolacia.bwrap,
        // Every namespace: user, PID, network, IPC, UTS, cgroup. Inside, the program is
        // nobody without capabilities.
        "--unshare-all", "--uid", "65534", "--gid", "65534", "--cap-drop", "ALL",
        "--die-with-parent",
        // Only the environment that a program needs, none of the teacher's.
        "--clearenv", "--setenv", "PATH", "/usr/local/bin:/usr/bin:/bin", "--setenv", "HOME",
        vnutri + "/inde", "--ro-bind", "/usr", "/usr"};
    // A session of its own, without a terminal to type into, but where the checker gives it
    // its own pseudo-terminal.
    if (!terminal) prikaz.push_back("--new-session");
    std::error_code chyba;
    for (const char* strom : Korene) {
        if (fs::is_symlink(strom, chyba)) {
            prikaz.insert(prikaz.end(),
                          {"--symlink", fs::read_symlink(strom, chyba).string(), strom});
        } else if (fs::is_directory(strom, chyba)) {
            prikaz.insert(prikaz.end(), {"--ro-bind", strom, strom});
        }
    }
    for (const char* subor : ZEtc) prikaz.insert(prikaz.end(), {"--ro-bind-try", subor, subor});
    for (const std::string& subor : izolacia.skryte)
        prikaz.insert(prikaz.end(), {"--ro-bind", "/dev/null", subor});
    prikaz.insert(
        prikaz.end(),
        {"--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp", "--bind", koren.string(), vnutri,
         // Nothing else of the sandbox's own root is writable.
         "--remount-ro", "/", "--chdir", vnutri + "/inde", "--json-status-fd",
         std::to_string(stavovy), "--", vnutri + "/program/" + program});
    return prikaz;
}

}  // namespace matice::Skuska
