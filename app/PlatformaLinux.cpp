#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/Platforma.h"

namespace matice::Platforma {

StavCesty DajCestuProgramu(RetazecCesty& cesta) {
    std::string kandidat(256, '\0');
    for (;;) {
        const ssize_t dlzka = ::readlink("/proc/self/exe", kandidat.data(), kandidat.size());
        if (dlzka <= 0) return StavCesty::ZiadnaCesta;
        if (static_cast<std::size_t>(dlzka) < kandidat.size()) {
            kandidat.resize(static_cast<std::size_t>(dlzka));
            cesta = std::move(kandidat);
            return StavCesty::Ok;
        }
        // The link filled the buffer, so it may have been cut: try again with more room.
        kandidat.resize(kandidat.size() * 2);
    }
}

std::filesystem::path CestaNaOtvorenie(const std::filesystem::path& cesta) { return cesta; }

void PriForku(void (*pred)(), void (*rodic)(), void (*dieta)()) {
    ::pthread_atfork(pred, rodic, dieta);
}

bool ChybovyVystupJeTerminal() { return ::isatty(STDERR_FILENO) == 1; }

namespace {

std::uint64_t Zvysok(std::uint64_t limit, std::uint64_t pouzite) {
    return limit > pouzite ? limit - pouzite : 0;
}

// The first number in a file of /proc or /sys (after `kluc` and a space where given);
// nullopt when there is none, as for "max".
std::optional<std::uint64_t> CisloZoSuboru(const std::string& subor, std::string_view kluc = {}) {
    std::ifstream in(subor);
    in.imbue(std::locale::classic());
    std::string riadok;
    while (std::getline(in, riadok)) {
        if (!kluc.empty() && (riadok.size() <= kluc.size() || !riadok.starts_with(kluc) ||
                              riadok[kluc.size()] != ' '))
            continue;
        const char* z = riadok.data() + (kluc.empty() ? 0 : kluc.size() + 1);
        std::uint64_t cislo = 0;
        const auto [koniec, chyba] = std::from_chars(z, riadok.data() + riadok.size(), cislo);
        if (chyba != std::errc() || koniec == z) return std::nullopt;
        return cislo;
    }
    return std::nullopt;
}

// What the memory limits of the process's control group and of each one above it still
// leave. The file cache that a group has gathered is given back on demand, so it does not
// count as taken.
std::uint64_t VolnaPamatSkupiny() {
    std::ifstream in("/proc/self/cgroup");
    std::string riadok;
    std::string skupina;
    while (std::getline(in, riadok))
        if (riadok.starts_with("0::")) skupina = riadok.substr(3);
    std::uint64_t volna = NeobmedzenaPamat;
    if (skupina.empty() || skupina.front() != '/') return volna;
    const std::string koren = "/sys/fs/cgroup";
    for (std::string priecinok = koren + (skupina == "/" ? "" : skupina);;) {
        const auto najviac = CisloZoSuboru(priecinok + "/memory.max");
        const auto teraz = CisloZoSuboru(priecinok + "/memory.current");
        if (najviac && teraz) {
            const std::uint64_t vyrovnavacia =
                CisloZoSuboru(priecinok + "/memory.stat", "file").value_or(0);
            volna = std::min(volna, Zvysok(*najviac, *teraz - std::min(*teraz, vyrovnavacia)));
        }
        if (priecinok.size() <= koren.size()) break;
        priecinok.resize(priecinok.rfind('/'));
    }
    return volna;
}

}  // namespace

VolnaPamat DajVolnuPamat() {
    VolnaPamat volna = {NeobmedzenaPamat, NeobmedzenaPamat};
    // The address space and the data that the process has mapped so far (in pages: the
    // first and the sixth number of statm).
    std::uint64_t stranok[7] = {};
    {
        std::ifstream in("/proc/self/statm");
        for (std::uint64_t& cislo : stranok) in >> cislo;
    }
    const std::uint64_t stranka = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::pair<int, std::uint64_t> limity[] = {{RLIMIT_AS, stranok[0] * stranka},
                                                    {RLIMIT_DATA, stranok[5] * stranka}};
    for (const auto& [druh, pouzite] : limity) {
        rlimit limit;
        if (::getrlimit(druh, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            volna.adresy = std::min<std::uint64_t>(volna.adresy, Zvysok(limit.rlim_cur, pouzite));
    }
    struct sysinfo info;
    if (::sysinfo(&info) == 0)
        volna.zapisana = (std::uint64_t{info.totalram} + info.totalswap) * info.mem_unit;
    volna.zapisana = std::min(volna.zapisana, VolnaPamatSkupiny());
    return volna;
}

std::uint64_t ZasobnikVlakna() {
    pthread_attr_t atributy;
    std::size_t velkost = 0;
    if (::pthread_getattr_default_np(&atributy) == 0) {
        ::pthread_attr_getstacksize(&atributy, &velkost);
        ::pthread_attr_destroy(&atributy);
    }
    return velkost > 0 ? velkost : std::uint64_t{8} << 20;
}

namespace {

// What a signal handler needs to give the terminal back before the process dies.
int terminal = -1;
termios povodneNastavenie;

constexpr int UkoncujuceSignaly[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

extern "C" void ObnovAUkonci(int signal) {
    ::tcsetattr(terminal, TCSANOW, &povodneNastavenie);
    // The handler was installed with SA_RESETHAND: the default action ends the process as
    // soon as this handler returns.
    ::raise(signal);
}

}  // namespace

void PrecitajKlaves() {
    // The terminal itself, not standard input: a key is waited for even when standard input
    // is a file or a pipe.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    termios nastavenie;
    if (::tcgetattr(fd, &nastavenie) != 0) {
        ::close(fd);
        return;
    }
    terminal = fd;
    povodneNastavenie = nastavenie;

    struct sigaction obnova = {};
    obnova.sa_handler = ObnovAUkonci;
    obnova.sa_flags = SA_RESETHAND;
    sigemptyset(&obnova.sa_mask);
    struct sigaction predtym[std::size(UkoncujuceSignaly)];
    for (std::size_t s = 0; s < std::size(UkoncujuceSignaly); ++s)
        ::sigaction(UkoncujuceSignaly[s], &obnova, &predtym[s]);

    // One key, unechoed, without Enter; Ctrl-C, Ctrl-\, Ctrl-Z and Ctrl-S are keys too.
    nastavenie.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
    nastavenie.c_iflag &= ~(IXON);
    nastavenie.c_cc[VMIN] = 1;
    nastavenie.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &nastavenie) == 0) {
        // A key may arrive as several bytes (arrows, function keys, UTF-8): one read takes
        // all that one press delivered, so nothing is left behind for the shell.
        char klaves[64];
        while (::read(fd, klaves, sizeof klaves) < 0 && errno == EINTR) {
        }
        ::tcsetattr(fd, TCSANOW, &povodneNastavenie);
    }

    for (std::size_t s = 0; s < std::size(UkoncujuceSignaly); ++s)
        ::sigaction(UkoncujuceSignaly[s], &predtym[s], nullptr);
    terminal = -1;
    ::close(fd);
}

}  // namespace matice::Platforma
