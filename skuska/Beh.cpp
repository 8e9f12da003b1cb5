#include "skuska/Beh.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

extern char** environ;

namespace matice::Skuska {

namespace {

[[noreturn]] void Zlyhanie(const std::string& co) {
    throw std::runtime_error(co + ": " + std::strerror(errno));
}

// The signal that asked the checker to stop, 0 while none did: set by the handler, read by
// every thread that runs a program.
std::atomic<int> prerusenie{0};
static_assert(std::atomic<int>::is_always_lock_free, "set in a signal handler");

// The checker's own children, the runs' programs or sandboxes: any other child is an orphan
// that fell to the checker. A child is added in the same hold of the lock as it is made, so
// that no search for orphans takes it for one.
std::mutex deti;
std::set<pid_t> nasi;

void Zatvor(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The children that orphans of the checker's programs have become: ended, and waited for.
void UkonciSiroty() {
    const std::lock_guard<std::mutex> zamok(deti);
    for (int kolo = 0; kolo < 100; ++kolo) {
        std::vector<pid_t> siroty;
        std::error_code chyba;
        for (const auto& vlakno : fs::directory_iterator("/proc/self/task", chyba)) {
            std::ifstream zoznam(vlakno.path() / "children");
            for (pid_t pid; zoznam >> pid;)
                if (nasi.count(pid) == 0) siroty.push_back(pid);
        }
        if (siroty.empty()) return;
        for (const pid_t pid : siroty) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
}

void Obmedz(int zdroj, std::uint64_t najviac) {
    if (najviac == 0) return;
    const rlimit limit = {najviac, najviac};
    ::setrlimit(zdroj, &limit);
}

struct Spustenie {
    std::vector<std::string> prikaz;  // the program or the sandbox, and its arguments
    const char* pracovny;             // the working folder, outside a sandbox
    int vstup, vystup, chyby, stav;   // the child's ends of its pipes; stav -1 without one
    const Obmedzenia* obmedzenia;
    bool terminal = false;  // vstup is a terminal, to become the child's controlling one
};

// In the child, after fork: only calls that are safe there.
[[noreturn]] void Spust(const Spustenie& s, char* const* argumenty) {
    ::setsid();
    // Each end first above the numbers it goes to, so that none is one of them already (whose
    // dup2 would keep it closing on exec) or is overwritten before it is moved.
    int zdroje[] = {s.vstup, s.vystup, s.chyby, s.stav};
    for (int& zdroj : zdroje)
        if (zdroj >= 0) zdroj = ::fcntl(zdroj, F_DUPFD_CLOEXEC, 10);
    int ciel = 0;
    for (const int zdroj : zdroje)
        if (zdroj >= 0) ::dup2(zdroj, ciel++);
    ::close_range(static_cast<unsigned>(ciel), ~0U, 0);
    if (s.terminal) ::ioctl(STDIN_FILENO, TIOCSCTTY, 0);
    ::signal(SIGPIPE, SIG_DFL);
    Obmedz(RLIMIT_AS, s.obmedzenia->pamat);
    Obmedz(RLIMIT_FSIZE, s.obmedzenia->velkostSuboru);
    Obmedz(RLIMIT_CPU, s.obmedzenia->sekundProcesora);
    Obmedz(RLIMIT_NOFILE, s.obmedzenia->otvorenychSuborov);
    if (s.pracovny != nullptr && ::chdir(s.pracovny) != 0) ::_exit(126);
    ::execv(argumenty[0], argumenty);
    ::_exit(127);
}

// Appends what is ready on `fd`, keeping at most `najviac` bytes (the first ones, or with
// `koniec` the last); closes it at its end. Returns whether more came than is kept.
bool Citaj(int& fd, std::string& kam, std::size_t najviac, bool koniec = false) {
    char kus[65536];
    const ssize_t precitane = ::read(fd, kus, sizeof kus);
    if (precitane > 0) {
        kam.append(kus, static_cast<std::size_t>(precitane));
        if (kam.size() <= najviac) return false;
        if (koniec)
            kam.erase(0, kam.size() - najviac);
        else
            kam.resize(najviac);
        return true;
    }
    if (precitane == 0 || errno != EINTR) Zatvor(fd);
    return false;
}

// The exit status in bwrap's JSON status, where the program ran to its end in the sandbox.
std::optional<int> KodVIzolacii(const std::string& stav) {
    const std::string kluc = "\"exit-code\":";
    const std::size_t kde = stav.find(kluc);
    if (kde == std::string::npos) return std::nullopt;
    return std::atoi(stav.c_str() + kde + kluc.size());
}

constexpr std::size_t NajviacChyb = 16384;  // of standard error, its end is kept

// A run's fresh folder: the program's copy with its inputs/MATICE.TXT in "program/", and the
// working folder "inde".
struct PriecinokBehu {
    DocasnyPriecinok koren;
    fs::path kopia;
    std::string inde;

    PriecinokBehu(const fs::path& program, const std::optional<std::string>& vstup) {
        // No child is made while the copy is open for writing: one made meanwhile would hold
        // it open until its own exec, and the copy's exec would fail as a busy text file.
        const std::lock_guard<std::mutex> zamok(deti);
        const fs::path priecinok = koren.Cesta() / "program";
        inde = (koren.Cesta() / "inde").string();
        fs::create_directories(priecinok);
        fs::create_directories(inde);
        kopia = priecinok / program.filename();
        fs::copy_file(program, kopia);
        fs::permissions(kopia, fs::perms::owner_all, fs::perm_options::add);
        if (vstup) {
            fs::create_directories(priecinok / "inputs");
            std::ofstream subor(priecinok / "inputs" / "MATICE.TXT", std::ios::binary);
            subor << *vstup;
            if (!subor.flush()) Zlyhanie("inputs/MATICE.TXT");
        }
    }

    // The command that starts the copy, in the sandbox where there is one (its status on
    // descriptor 3 of the child), with the working folder it needs outside.
    void Prikaz(Spustenie& s, const Izolacia* izolacia) const {
        if (izolacia != nullptr) {
            s.prikaz =
                PrikazVIzolacii(*izolacia, koren.Cesta(), kopia.filename().string(), 3, s.terminal);
        } else {
            s.prikaz = {kopia.string()};
            s.pracovny = inde.c_str();
        }
    }
};

// Starts the child, counted among the checker's own from the moment it exists.
pid_t Spust(Spustenie& spustenie) {
    std::vector<char*> argumenty;
    for (std::string& argument : spustenie.prikaz) argumenty.push_back(argument.data());
    argumenty.push_back(nullptr);
    // A pipe that the child's exec closes: once it has, the child's session (and its group)
    // is its own, so that the child can be ended as a group. (Setting the group from here
    // instead would make the child a group leader before its setsid, which then fails and
    // leaves it in the checker's session, with the checker's terminal.)
    int start[2];
    if (::pipe2(start, O_CLOEXEC) != 0) Zlyhanie("pipe2");
    pid_t pid;
    {
        const std::lock_guard<std::mutex> zamok(deti);
        pid = ::fork();
        if (pid < 0) Zlyhanie("fork");
        if (pid == 0) Spust(spustenie, argumenty.data());
        nasi.insert(pid);
    }
    ::close(start[1]);
    char nic;
    while (::read(start[0], &nic, 1) < 0 && errno == EINTR) {
    }
    ::close(start[0]);
    return pid;
}

// Ends the child's group and all that fell to the checker, and waits for the child.
void Dokonci(pid_t pid, bool skoncil, int& stavProcesu) {
    ::kill(-pid, SIGKILL);
    if (!skoncil) {
        while (::waitpid(pid, &stavProcesu, 0) < 0 && errno == EINTR) {
        }
    }
    {
        const std::lock_guard<std::mutex> zamok(deti);
        nasi.erase(pid);
    }
    UkonciSiroty();
}

// How the program ended: the child's own status, or the sandbox's report of the program's.
void Vyhodnot(VysledokBehu& vysledok, int stavProcesu, const std::string& stav,
              const Izolacia* izolacia) {
    if (izolacia != nullptr) {
        const std::optional<int> kod = KodVIzolacii(stav);
        if (!kod) {
            // The sandbox did not run the program to its end: it could not start it (not a
            // program of this system, say), or could not be set up at all.
            if (vysledok.chyby.find("bwrap: execvp ") == std::string::npos)
                throw std::runtime_error("bwrap: " + vysledok.chyby);
            vysledok.kod = 127;
        } else if (*kod > 128 && *kod <= 128 + SIGRTMAX) {
            vysledok.signal = *kod - 128;
        } else {
            vysledok.kod = *kod;
        }
        return;
    }
    if (WIFEXITED(stavProcesu)) vysledok.kod = WEXITSTATUS(stavProcesu);
    if (WIFSIGNALED(stavProcesu)) vysledok.signal = WTERMSIG(stavProcesu);
}

}  // namespace

DocasnyPriecinok::DocasnyPriecinok() {
    std::string vzor = (fs::temp_directory_path() / "matice-skuska-XXXXXX").string();
    if (::mkdtemp(vzor.data()) == nullptr) Zlyhanie("mkdtemp");
    cesta = vzor;
}

DocasnyPriecinok::~DocasnyPriecinok() {
    std::error_code chyba;
    fs::remove_all(cesta, chyba);
}

void PrevezmiSiroty() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    // A program may end before it has read all its entries.
    ::signal(SIGPIPE, SIG_IGN);
    struct sigaction akcia = {};
    akcia.sa_handler = [](int signal) { prerusenie = signal; };
    sigemptyset(&akcia.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &akcia, nullptr);
}

VysledokBehu Spusti(const fs::path& program, const std::optional<std::string>& vstup,
                    const std::string& zadania, const Obmedzenia& obmedzenia,
                    const Izolacia* izolacia) {
    const PriecinokBehu priecinok(program, vstup);
    int doProgramu[2];
    int zProgramu[2];
    int chybyProgramu[2];
    int stavIzolacie[2] = {-1, -1};
    if (::pipe2(doProgramu, O_CLOEXEC) != 0 || ::pipe2(zProgramu, O_CLOEXEC) != 0 ||
        ::pipe2(chybyProgramu, O_CLOEXEC) != 0 ||
        (izolacia != nullptr && ::pipe2(stavIzolacie, O_CLOEXEC) != 0))
        Zlyhanie("pipe2");
    Spustenie spustenie{
        {}, nullptr, doProgramu[0], zProgramu[1], chybyProgramu[1], stavIzolacie[1], &obmedzenia};
    priecinok.Prikaz(spustenie, izolacia);
    const pid_t pid = Spust(spustenie);
    for (const int fd : {doProgramu[0], zProgramu[1], chybyProgramu[1], stavIzolacie[1]})
        if (fd >= 0) ::close(fd);
    int zapis = doProgramu[1];
    int citanie = zProgramu[0];
    int citanieChyb = chybyProgramu[0];
    int citanieStavu = stavIzolacie[0];
    ::fcntl(zapis, F_SETFL, O_NONBLOCK);
    if (zadania.empty()) Zatvor(zapis);

    VysledokBehu vysledok;
    std::string stav;
    std::size_t poslane = 0;
    int stavProcesu = 0;
    bool skoncil = false;
    const auto zaciatok = std::chrono::steady_clock::now();
    // Once the program has ended, what it left running may still hold its output open: that
    // is read a short while longer, then the group ends.
    auto poKonci = zaciatok;
    for (;;) {
        const auto teraz = std::chrono::steady_clock::now();
        if ((!skoncil && teraz - zaciatok > obmedzenia.cas) || prerusenie != 0) {
            vysledok.casVyprsal = true;
            break;
        }
        if (skoncil && ((citanie < 0 && citanieChyb < 0 && citanieStavu < 0) || teraz > poKonci))
            break;
        // A closed descriptor (-1) is passed over by poll.
        pollfd cakanie[4] = {{citanie, POLLIN, 0},
                             {citanieChyb, POLLIN, 0},
                             {citanieStavu, POLLIN, 0},
                             {zapis, POLLOUT, 0}};
        if (::poll(cakanie, 4, 20) < 0 && errno != EINTR) Zlyhanie("poll");
        if (cakanie[0].revents != 0 && Citaj(citanie, vysledok.vystup, obmedzenia.vystup)) {
            vysledok.privelaVystupu = true;
            break;
        }
        if (cakanie[1].revents != 0) Citaj(citanieChyb, vysledok.chyby, NajviacChyb, true);
        if (cakanie[2].revents != 0) Citaj(citanieStavu, stav, 4096);
        if (cakanie[3].revents != 0) {
            const ssize_t zapisane =
                ::write(zapis, zadania.data() + poslane, zadania.size() - poslane);
            if (zapisane > 0) poslane += static_cast<std::size_t>(zapisane);
            if ((zapisane < 0 && errno != EAGAIN && errno != EINTR) || poslane == zadania.size())
                Zatvor(zapis);
        }
        if (!skoncil && ::waitpid(pid, &stavProcesu, WNOHANG) == pid) {
            skoncil = true;
            poKonci = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        }
    }
    for (int* fd : {&zapis, &citanie, &citanieChyb, &citanieStavu}) Zatvor(*fd);
    Dokonci(pid, skoncil, stavProcesu);
    if (prerusenie != 0) throw Prerusenie{prerusenie};
    // A program ended here for its time or its output: what it did counts, not how it ended.
    if (vysledok.casVyprsal || vysledok.privelaVystupu) return vysledok;
    Vyhodnot(vysledok, stavProcesu, stav, izolacia);
    return vysledok;
}

struct BehVTerminali::Stav {
    PriecinokBehu priecinok;
    const Izolacia* izolacia;
    int terminal = -1;    // the master side
    int podriadeny = -1;  // the program's side, kept for its settings
    int citanieStavu = -1;
    std::string stav;
    pid_t pid = 0;
    int stavProcesu = 0;
    bool skoncil = false;

    Stav(const fs::path& program, const std::optional<std::string>& vstup,
         const Izolacia* izolaciaBehu)
        : priecinok(program, vstup), izolacia(izolaciaBehu) {}
};

BehVTerminali::BehVTerminali(const fs::path& program, const std::optional<std::string>& vstup,
                             const Obmedzenia& obmedzenia, const Izolacia* izolacia)
    : stav(std::make_unique<Stav>(program, vstup, izolacia)) {
    Stav& s = *stav;
    s.terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char meno[128];
    if (s.terminal < 0 || ::grantpt(s.terminal) != 0 || ::unlockpt(s.terminal) != 0 ||
        ::ptsname_r(s.terminal, meno, sizeof meno) != 0)
        Zlyhanie("posix_openpt");
    s.podriadeny = ::open(meno, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (s.podriadeny < 0) Zlyhanie(meno);
    const winsize velkost = {24, 80, 0, 0};
    ::ioctl(s.podriadeny, TIOCSWINSZ, &velkost);
    int stavIzolacie[2] = {-1, -1};
    if (izolacia != nullptr && ::pipe2(stavIzolacie, O_CLOEXEC) != 0) Zlyhanie("pipe2");
    Spustenie spustenie{{},           nullptr,         s.podriadeny, s.podriadeny,
                        s.podriadeny, stavIzolacie[1], &obmedzenia,  true};
    s.priecinok.Prikaz(spustenie, izolacia);
    s.pid = Spust(spustenie);
    if (stavIzolacie[1] >= 0) ::close(stavIzolacie[1]);
    s.citanieStavu = stavIzolacie[0];
    ::fcntl(s.terminal, F_SETFL, O_NONBLOCK);
}

BehVTerminali::~BehVTerminali() {
    Dokonci(stav->pid, stav->skoncil, stav->stavProcesu);
    for (int* fd : {&stav->terminal, &stav->podriadeny, &stav->citanieStavu}) Zatvor(*fd);
}

void BehVTerminali::Citaj(std::chrono::milliseconds najviac) {
    pollfd cakanie[2] = {{stav->terminal, POLLIN, 0}, {stav->citanieStavu, POLLIN, 0}};
    if (::poll(cakanie, 2, static_cast<int>(najviac.count())) <= 0) return;
    if (cakanie[1].revents != 0) matice::Skuska::Citaj(stav->citanieStavu, stav->stav, 4096);
    char kus[4096];
    const ssize_t precitane = ::read(stav->terminal, kus, sizeof kus);
    if (precitane > 0) obrazovka.append(kus, static_cast<std::size_t>(precitane));
}

void BehVTerminali::Pis(std::string_view text) {
    while (!text.empty()) {
        const ssize_t zapisane = ::write(stav->terminal, text.data(), text.size());
        if (zapisane < 0 && errno != EINTR && errno != EAGAIN) return;
        if (zapisane > 0) text.remove_prefix(static_cast<std::size_t>(zapisane));
    }
}

bool BehVTerminali::Skoncil() {
    if (!stav->skoncil && ::waitpid(stav->pid, &stav->stavProcesu, WNOHANG) == stav->pid) {
        stav->skoncil = true;
        // The sandbox's report follows its end: read to its end.
        while (stav->citanieStavu >= 0) matice::Skuska::Citaj(stav->citanieStavu, stav->stav, 4096);
        Citaj(std::chrono::milliseconds(0));
        Vyhodnot(vysledok, stav->stavProcesu, stav->stav, stav->izolacia);
    }
    return stav->skoncil;
}

namespace {

// The processes below `pid`, itself among them.
std::vector<pid_t> Potomkovia(pid_t pid) {
    std::vector<pid_t> vsetci = {pid};
    for (std::size_t i = 0; i < vsetci.size(); ++i) {
        std::error_code chyba;
        const fs::path vlakna = "/proc/" + std::to_string(vsetci[i]) + "/task";
        for (const auto& vlakno : fs::directory_iterator(vlakna, chyba)) {
            std::ifstream zoznam(vlakno.path() / "children");
            for (pid_t dieta; zoznam >> dieta;) vsetci.push_back(dieta);
        }
    }
    return vsetci;
}

bool JeTerminal(const std::string& proces, long fd) {
    std::error_code chyba;
    const std::string subor =
        fs::read_symlink(proces + "/fd/" + std::to_string(fd), chyba).string();
    return subor.find("pts") != std::string::npos || subor.find("tty") != std::string::npos;
}

// Whether the process is blocked in a read of a terminal, or in a wait that may be for one
// (a process of the program's, not the sandbox's own, that has a terminal open).
bool CitaTerminal(pid_t pid) {
    const std::string proces = "/proc/" + std::to_string(pid);
    std::string meno;
    std::getline(std::ifstream(proces + "/comm"), meno);
    if (meno == "bwrap") return false;
    std::ifstream volanie(proces + "/syscall");
    long cislo = -1;
    std::string prvy;
    if (!(volanie >> cislo >> prvy)) return false;
    if (cislo == SYS_read) return JeTerminal(proces, std::stol(prvy, nullptr, 16));
    bool terminal = false;
    for (long fd = 0; fd < 3; ++fd) terminal = terminal || JeTerminal(proces, fd);
    if (!terminal) return false;
    for (const long cakanie : {static_cast<long>(SYS_ppoll), static_cast<long>(SYS_pselect6)
#ifdef SYS_poll
                                                                 ,
                               static_cast<long>(SYS_poll), static_cast<long>(SYS_select)
#endif
         })
        if (cislo == cakanie) return true;
    return false;
}

}  // namespace

bool BehVTerminali::CakaNaTerminal() const {
    int nevybavene = 0;
    if (::ioctl(stav->podriadeny, FIONREAD, &nevybavene) != 0 || nevybavene > 0) return false;
    for (const pid_t pid : Potomkovia(stav->pid))
        if (CitaTerminal(pid)) return true;
    return false;
}

termios BehVTerminali::Nastavenie() const {
    termios nastavenie{};
    ::tcgetattr(stav->podriadeny, &nastavenie);
    return nastavenie;
}

VysledokNastroja SpustiNastroj(const std::vector<std::string>& prikaz, const fs::path& pracovny) {
    int rura[2];
    VysledokNastroja vysledok;
    if (::pipe2(rura, O_CLOEXEC) != 0) Zlyhanie("pipe2");
    posix_spawn_file_actions_t akcie;
    posix_spawn_file_actions_init(&akcie);
    posix_spawn_file_actions_addopen(&akcie, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&akcie, rura[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&akcie, rura[1], STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&akcie, pracovny.c_str());
    std::vector<std::string> kopia = prikaz;
    std::vector<char*> argumenty;
    for (std::string& argument : kopia) argumenty.push_back(argument.data());
    argumenty.push_back(nullptr);
    pid_t pid = 0;
    int chyba;
    {
        // Made as the runs' children are, so that it holds no copy of a program being written.
        const std::lock_guard<std::mutex> zamok(deti);
        chyba = ::posix_spawnp(&pid, argumenty[0], &akcie, nullptr, argumenty.data(), environ);
        if (chyba == 0) nasi.insert(pid);
    }
    posix_spawn_file_actions_destroy(&akcie);
    ::close(rura[1]);
    if (chyba != 0) {
        ::close(rura[0]);
        vysledok.kod = 127;
        vysledok.vystup = prikaz.front() + ": " + std::strerror(chyba);
        return vysledok;
    }
    char kus[65536];
    for (ssize_t precitane; (precitane = ::read(rura[0], kus, sizeof kus)) != 0;) {
        if (precitane < 0 && errno == EINTR) continue;
        if (precitane < 0) break;
        vysledok.vystup.append(kus, static_cast<std::size_t>(precitane));
    }
    ::close(rura[0]);
    int stav = 0;
    while (::waitpid(pid, &stav, 0) < 0 && errno == EINTR) {
    }
    {
        const std::lock_guard<std::mutex> zamok(deti);
        nasi.erase(pid);
    }
    vysledok.kod = WIFEXITED(stav) ? WEXITSTATUS(stav) : -1;
    return vysledok;
}

bool IzolaciaFunguje(const Izolacia& izolacia, std::string& preco) {
    // A small program that every system has, dynamically linked as students' programs are.
    for (const char* program : {"/usr/bin/true", "/bin/true"}) {
        std::error_code chyba;
        if (!fs::is_regular_file(program, chyba)) continue;
        try {
            const VysledokBehu beh = Spusti(program, std::nullopt, "", Obmedzenia{}, &izolacia);
            if (beh.kod == 0) return true;
            preco =
                beh.chyby.empty() ? "true skoncil s kodom " + std::to_string(beh.kod) : beh.chyby;
        } catch (const std::runtime_error& chybaBehu) {
            preco = chybaBehu.what();
        }
        while (!preco.empty() && preco.back() == '\n') preco.pop_back();
        return false;
    }
    preco = "v systeme nie je program true";
    return false;
}

}  // namespace matice::Skuska
