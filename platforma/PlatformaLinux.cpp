#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/auxv.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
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

std::filesystem::path CestaNaOtvorenie(const std::filesystem::path& cesta) {
    const std::string& text = cesta.native();
    if (text.size() < PATH_MAX || text.front() != '/') return cesta;
    // The system refuses a path this long in one piece: the directories are opened one by
    // one, and the file is named through the last of them. That directory stays open for the
    // opening that follows, until the next call.
    static int priecinok = -1;
    if (priecinok >= 0) ::close(priecinok);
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
    if (priecinok < 0) return cesta;
    return "/proc/self/fd/" + std::to_string(priecinok) + "/" + text.substr(zaciatok);
}

void PriForku(void (*pred)(), void (*rodic)(), void (*dieta)()) {
    ::pthread_atfork(pred, rodic, dieta);
}

bool VystupBezPrekladu() { return false; }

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

// The path of the process's control group in the unified hierarchy (`radic` empty) or in the
// older hierarchy of the controller `radic`; empty when there is none. /proc/self/cgroup has
// lines "id:controllers:path"; the unified hierarchy has id 0 and no controllers.
std::string Skupina(std::string_view radic) {
    std::string hladane(1, ',');
    hladane.append(radic).push_back(',');
    std::ifstream in("/proc/self/cgroup");
    std::string riadok;
    while (std::getline(in, riadok)) {
        const auto prva = riadok.find(':');
        const auto druha = riadok.find(':', prva + 1);
        if (prva == std::string::npos || druha == std::string::npos) continue;
        std::string radice(1, ',');
        radice.append(riadok, prva + 1, druha - prva - 1).push_back(',');
        const bool zjednotena = riadok.starts_with("0::");
        if (radic.empty() ? zjednotena : !zjednotena && radice.find(hladane) != std::string::npos)
            return riadok.substr(druha + 1);
    }
    return {};
}

// Calls skus(directory) for the group `skupina` below `koren` and for each group above it.
template <class Skus>
void PoSkupinach(const std::string& koren, const std::string& skupina, Skus skus) {
    if (skupina.empty() || skupina.front() != '/') return;
    for (std::string priecinok = koren + (skupina == "/" ? "" : skupina);;) {
        skus(priecinok);
        if (priecinok.size() <= koren.size()) break;
        priecinok.resize(priecinok.rfind('/'));
    }
}

// What the memory limits of the process's control group and of each one above it still
// leave, in the unified hierarchy (memory.max) or in the older one of the memory controller
// (memory.limit_in_bytes). The file cache that a group has gathered is given back on demand,
// so it does not count as taken.
std::uint64_t VolnaPamatSkupiny() {
    std::uint64_t volna = NeobmedzenaPamat;
    const auto podla = [&volna](const char* limit, const char* pouzite, const char* vyrovnavacia) {
        return [&volna, limit, pouzite, vyrovnavacia](const std::string& priecinok) {
            const auto najviac = CisloZoSuboru(priecinok + "/" + limit);
            const auto teraz = CisloZoSuboru(priecinok + "/" + pouzite);
            if (!najviac || !teraz) return;
            const std::uint64_t cache =
                CisloZoSuboru(priecinok + "/memory.stat", vyrovnavacia).value_or(0);
            volna = std::min(volna, Zvysok(*najviac, *teraz - std::min(*teraz, cache)));
        };
    };
    PoSkupinach("/sys/fs/cgroup", Skupina(""), podla("memory.max", "memory.current", "file"));
    PoSkupinach("/sys/fs/cgroup/memory", Skupina("memory"),
                podla("memory.limit_in_bytes", "memory.usage_in_bytes", "total_cache"));
    return volna;
}

// The processors' worth of time that the CPU quotas of the process's control group and of
// those above it allow, rounded up; 0 where no quota is set.
unsigned KvotaProcesorov() {
    std::uint64_t najviac = 0;
    const auto pridaj = [&najviac](std::uint64_t kvota, std::uint64_t perioda) {
        if (kvota == 0 || perioda == 0) return;
        const std::uint64_t procesorov = (kvota + perioda - 1) / perioda;
        najviac = najviac == 0 ? procesorov : std::min(najviac, procesorov);
    };
    // "max 100000" where there is no quota, "50000 100000" for half a processor.
    PoSkupinach("/sys/fs/cgroup", Skupina(""), [&pridaj](const std::string& priecinok) {
        std::ifstream in(priecinok + "/cpu.max");
        std::string kvota;
        std::uint64_t perioda = 0;
        std::uint64_t cislo = 0;
        if (!(in >> kvota >> perioda)) return;
        const auto [koniec, chyba] =
            std::from_chars(kvota.data(), kvota.data() + kvota.size(), cislo);
        if (chyba == std::errc() && koniec == kvota.data() + kvota.size()) pridaj(cislo, perioda);
    });
    // A quota of -1 (none) is no number here.
    PoSkupinach("/sys/fs/cgroup/cpu", Skupina("cpu"), [&pridaj](const std::string& priecinok) {
        const auto kvota = CisloZoSuboru(priecinok + "/cpu.cfs_quota_us");
        const auto perioda = CisloZoSuboru(priecinok + "/cpu.cfs_period_us");
        if (kvota && perioda) pridaj(*kvota, *perioda);
    });
    return static_cast<unsigned>(std::min<std::uint64_t>(najviac, 1u << 16));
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

unsigned PocetProcesorov() {
    unsigned pocet = 0;
    // The mask may be larger than a cpu_set_t on machines with many processors.
    for (int procesorov = CPU_SETSIZE; pocet == 0 && procesorov <= (1 << 20); procesorov *= 2) {
        cpu_set_t* const mnozina = CPU_ALLOC(procesorov);
        if (mnozina == nullptr) break;
        const std::size_t velkost = CPU_ALLOC_SIZE(procesorov);
        const bool precitana = ::sched_getaffinity(0, velkost, mnozina) == 0;
        const bool malo = !precitana && errno == EINVAL;
        if (precitana) pocet = static_cast<unsigned>(CPU_COUNT_S(velkost, mnozina));
        CPU_FREE(mnozina);
        if (!precitana && !malo) break;
    }
    if (pocet == 0) pocet = std::max(1u, std::thread::hardware_concurrency());
    // The quota's files are read once: they cost tens of microseconds, and every large product
    // asks; the affinity mask, one cheap call, is read each time.
    static const unsigned kvota = KvotaProcesorov();
    if (kvota > 0) pocet = std::min(pocet, kvota);
    return std::max(1u, pocet);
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

bool PockajNaVstup() {
    // Only a read that failed because the descriptor is non-blocking and had nothing yet.
    if (!std::ferror(stdin) || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    std::clearerr(stdin);
    pollfd cakanie = {STDIN_FILENO, POLLIN, 0};
    while (::poll(&cakanie, 1, -1) < 0 && errno == EINTR) {
    }
    return true;
}

namespace {

// What the signal handlers need to give the terminal back, and to take it again.
int terminal = -1;
termios povodneNastavenie;
termios jedenKlaves;

// The signals whose default action ends the process, each caught only while that is still
// its action (one that is ignored stays ignored).
constexpr int UkoncujuceSignaly[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                     SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGXCPU, SIGXFSZ};

extern "C" void ObnovAUkonci(int signal) {
    ::tcsetattr(terminal, TCSANOW, &povodneNastavenie);
    // The handler was installed with SA_RESETHAND: the default action ends the process as
    // soon as the signal, blocked while this handler runs, is delivered again.
    ::raise(signal);
}

// A stop gives the terminal back as it was for as long as the process is stopped.
extern "C" void ObnovAZastav(int) {
    const int chyba = errno;
    ::tcsetattr(terminal, TCSANOW, &povodneNastavenie);
    struct sigaction zastavenie = {};
    struct sigaction tato;
    zastavenie.sa_handler = SIG_DFL;
    sigemptyset(&zastavenie.sa_mask);
    ::sigaction(SIGTSTP, &zastavenie, &tato);
    sigset_t len;
    sigemptyset(&len);
    sigaddset(&len, SIGTSTP);
    ::pthread_sigmask(SIG_UNBLOCK, &len, nullptr);
    ::raise(SIGTSTP);  // stops here until SIGCONT (a group without a shell does not stop)
    ::pthread_sigmask(SIG_BLOCK, &len, nullptr);
    ::sigaction(SIGTSTP, &tato, nullptr);
    ::tcsetattr(terminal, TCSANOW, &jedenKlaves);
    errno = chyba;
}

// After any stop, this one included, a shell has put the terminal back in its own mode.
extern "C" void ZnovaJedenKlaves(int) {
    const int chyba = errno;
    ::tcsetattr(terminal, TCSANOW, &jedenKlaves);
    errno = chyba;
}

// Installs the handlers of the key wait and puts back those that were there before.
class Obsluhy {
public:
    Obsluhy() {
        for (std::size_t s = 0; s < std::size(UkoncujuceSignaly); ++s)
            Nastav(UkoncujuceSignaly[s], ObnovAUkonci, SA_RESETHAND, ukoncujuce[s]);
        Nastav(SIGTSTP, ObnovAZastav, SA_RESTART, zastavenie);
        Nastav(SIGCONT, ZnovaJedenKlaves, SA_RESTART, pokracovanie);
    }
    ~Obsluhy() {
        for (std::size_t s = 0; s < std::size(UkoncujuceSignaly); ++s)
            Vrat(UkoncujuceSignaly[s], ukoncujuce[s]);
        Vrat(SIGTSTP, zastavenie);
        Vrat(SIGCONT, pokracovanie);
    }
    Obsluhy(const Obsluhy&) = delete;
    Obsluhy& operator=(const Obsluhy&) = delete;

private:
    struct Predtym {
        struct sigaction akcia;
        bool zmenena = false;
    };

    static void Nastav(int signal, void (*obsluha)(int), int priznaky, Predtym& predtym) {
        if (::sigaction(signal, nullptr, &predtym.akcia) != 0 ||
            predtym.akcia.sa_handler != SIG_DFL)
            return;
        struct sigaction nova = {};
        nova.sa_handler = obsluha;
        nova.sa_flags = priznaky;
        sigemptyset(&nova.sa_mask);
        predtym.zmenena = ::sigaction(signal, &nova, nullptr) == 0;
    }
    static void Vrat(int signal, const Predtym& predtym) {
        if (predtym.zmenena) ::sigaction(signal, &predtym.akcia, nullptr);
    }

    Predtym ukoncujuce[std::size(UkoncujuceSignaly)];
    Predtym zastavenie;
    Predtym pokracovanie;
};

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
    // One key, unechoed, without Enter; Ctrl-C, Ctrl-\, Ctrl-Z and Ctrl-S are keys too.
    termios surove = nastavenie;
    surove.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
    surove.c_iflag &= ~(IXON);
    surove.c_cc[VMIN] = 1;
    surove.c_cc[VTIME] = 0;
    terminal = fd;
    povodneNastavenie = nastavenie;
    jedenKlaves = surove;

    std::optional<Obsluhy> obsluhy(std::in_place);
    if (::tcsetattr(fd, TCSANOW, &surove) == 0) {
        // A key may arrive as several bytes (arrows, function keys, UTF-8): one read takes
        // all that one press delivered, so nothing is left behind for the shell.
        char klaves[64];
        while (::read(fd, klaves, sizeof klaves) < 0 && errno == EINTR) {
        }
    }
    // With every signal held back until the handlers are gone and the terminal is as it was,
    // so that none can take the terminal again or leave it unrestored.
    sigset_t vsetky;
    sigset_t predtym;
    sigfillset(&vsetky);
    ::pthread_sigmask(SIG_BLOCK, &vsetky, &predtym);
    obsluhy.reset();
    ::tcsetattr(fd, TCSANOW, &povodneNastavenie);
    terminal = -1;
    ::pthread_sigmask(SIG_SETMASK, &predtym, nullptr);
    ::close(fd);
}

}  // namespace matice::Platforma
