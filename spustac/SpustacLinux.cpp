// Linux's own part of the runs: this process as the subreaper of all its runs' programs leave,
// which it ends after each run, and the run under a terminal (Terminal.h), whose wait for the
// terminal /proc tells.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "spustac/Deti.h"
#include "spustac/Terminal.h"

namespace fs = std::filesystem;

namespace matice::Spustac {

namespace {

// Whether this process takes what its runs leave (PrevezmiSiroty): only then is a child that
// no run made an orphan of theirs, not a child of the process's own.
std::atomic<bool> subreaper{false};

// The session of a process (/proc/N/stat: the fields after the name's closing parenthesis),
// 0 where it has gone.
pid_t Relacia(pid_t pid) {
    std::ifstream subor("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(subor), {}};
    const std::size_t koniecMena = stat.rfind(')');
    if (koniecMena == std::string::npos) return 0;
    std::istringstream polia(stat.substr(koniecMena + 1));
    std::string stav;
    pid_t rodic = 0, skupina = 0, relacia = 0;
    polia >> stav >> rodic >> skupina >> relacia;
    return relacia;
}

// The children of this process that no run made: orphans of the runs' programs. An orphan of
// a run that has not ended yet (of its session, which the run's program leads) is that run's
// to see and end; `vsetky` takes those too.
std::vector<pid_t> Siroty(bool vsetky) {
    std::vector<pid_t> siroty;
    std::error_code chyba;
    for (const auto& vlakno : fs::directory_iterator("/proc/self/task", chyba)) {
        std::ifstream zoznam(vlakno.path() / "children");
        for (pid_t pid; zoznam >> pid;)
            if (!JeNase(pid) && (vsetky || !JeNase(Relacia(pid)))) siroty.push_back(pid);
    }
    return siroty;
}

}  // namespace

void PochovajSiroty() {
    if (!subreaper) return;
    const std::lock_guard<std::mutex> zamok(ZamokDeti());
    for (const pid_t pid : Siroty(true)) ::waitpid(pid, nullptr, WNOHANG);
}

void UkonciSiroty() {
    if (!subreaper) return;
    const std::lock_guard<std::mutex> zamok(ZamokDeti());
    for (int kolo = 0; kolo < 100; ++kolo) {
        const std::vector<pid_t> siroty = Siroty(false);
        if (siroty.empty()) return;
        for (const pid_t pid : siroty) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
}

void PrevezmiSiroty() {
    subreaper = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
    NastavPrerusenie();
}

namespace {

[[noreturn]] void Zlyhanie(const std::string& co) {
    throw std::runtime_error(co + ": " + std::strerror(errno));
}

void Zatvor(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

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
// (a process of the program's, not a sandbox's own, that has a terminal open).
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

struct BehVTerminali::Stav {
    int terminal = -1;    // the master side
    int podriadeny = -1;  // the program's side, kept for its settings
    int citanieStavu = -1;
    pid_t pid = 0;
    int stavProcesu = 0;
    bool skoncil = false;
};

BehVTerminali::BehVTerminali(const std::vector<std::string>& prikaz, const fs::path& pracovny,
                             const Obmedzenia& obmedzenia, bool stavovyKanal)
    : stav(std::make_unique<Stav>()) {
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
    int stavovy[2] = {-1, -1};
    if (stavovyKanal) Rura(stavovy);
    Dieta dieta;
    dieta.prikaz = prikaz;
    dieta.pracovny = pracovny.string();
    dieta.vstup = dieta.vystup = dieta.chyby = s.podriadeny;
    dieta.stav = stavovy[1];
    dieta.obmedzenia = &obmedzenia;
    dieta.terminal = true;
    s.pid = dieta.Zacni();
    if (stavovy[1] >= 0) ::close(stavovy[1]);
    s.citanieStavu = stavovy[0];
    ::fcntl(s.terminal, F_SETFL, O_NONBLOCK);
}

BehVTerminali::~BehVTerminali() {
    Dieta::Ukonci(stav->pid, stav->skoncil, stav->stavProcesu);
    for (int* fd : {&stav->terminal, &stav->podriadeny, &stav->citanieStavu}) Zatvor(*fd);
}

void BehVTerminali::Citaj(std::chrono::milliseconds najviac) {
    pollfd cakanie[2] = {{stav->terminal, POLLIN, 0}, {stav->citanieStavu, POLLIN, 0}};
    if (::poll(cakanie, 2, static_cast<int>(najviac.count())) <= 0) return;
    char kus[4096];
    if (cakanie[1].revents != 0) {
        const ssize_t precitane = ::read(stav->citanieStavu, kus, sizeof kus);
        if (precitane > 0)
            vysledok.stav.append(kus, static_cast<std::size_t>(precitane));
        else
            Zatvor(stav->citanieStavu);
    }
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
        // The status channel's report follows the end: read to its end.
        char kus[4096];
        for (ssize_t precitane; stav->citanieStavu >= 0;) {
            precitane = ::read(stav->citanieStavu, kus, sizeof kus);
            if (precitane > 0)
                vysledok.stav.append(kus, static_cast<std::size_t>(precitane));
            else if (precitane == 0 || errno != EINTR)
                Zatvor(stav->citanieStavu);
        }
        Citaj(std::chrono::milliseconds(0));
        if (WIFEXITED(stav->stavProcesu)) vysledok.kod = WEXITSTATUS(stav->stavProcesu);
        if (WIFSIGNALED(stav->stavProcesu)) vysledok.signal = WTERMSIG(stav->stavProcesu);
    }
    return stav->skoncil;
}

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

}  // namespace matice::Spustac
