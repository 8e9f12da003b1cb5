// The runs on POSIX systems: fork, then in the child a session of its own (and so a process
// group), the standard streams, the limits of the process and exec; the parent feeds the
// entries, reads both outputs, keeps the time, and at the end ends the child's whole group.
// (posix_spawn cannot set the limits of the process that the checker asks for, so the child
// is made by fork, as on Linux.) What a program starts in a session of its own escapes the
// group: only Linux (SpustacLinux.cpp, the subreaper) ends that too.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "spustac/Deti.h"
#include "spustac/Spustac.h"

// macOS has neither pipe2 nor close_range: there only the calls that POSIX has make the pipes
// and close the descriptors, a way that the tests take on Linux too.
#if defined(__APPLE__) && !defined(MATICE_LEN_POSIX)
#define MATICE_LEN_POSIX 1
#endif

namespace fs = std::filesystem;

namespace matice::Spustac {

namespace {

[[noreturn]] void Zlyhanie(const std::string& co) {
    throw std::runtime_error(co + ": " + std::strerror(errno));
}

// The signal that asked the runs to stop, 0 while none did: set by the handler, read by every
// thread that makes a run.
std::atomic<int> prerusenie{0};
static_assert(std::atomic<int>::is_always_lock_free, "set in a signal handler");

// The runs' own children: any other child is an orphan that fell to this process. A child is
// added in the same hold of the lock as it is made, so that no search for orphans takes it
// for one.
std::mutex deti;
std::set<pid_t> nasi;

void Zatvor(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

void Obmedz(int zdroj, std::uint64_t najviac) {
    if (najviac == 0) return;
    const rlimit limit = {najviac, najviac};
    ::setrlimit(zdroj, &limit);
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

#ifdef MATICE_LEN_POSIX
// The descriptors that a child closes: all below the process's bound, up to a sane number.
int PocetDeskriptorov() {
    const long najviac = ::sysconf(_SC_OPEN_MAX);
    return najviac > 0 && najviac < 65536 ? static_cast<int>(najviac) : 65536;
}
#endif

// The file that a command names: a path as it is, a bare name found on PATH as the shell would
// find it. (execvp would do the search, but it also hands a file that is no program to
// /bin/sh, and no run goes through a shell.)
std::string Najdi(const std::string& meno) {
    if (meno.find('/') != std::string::npos) return meno;
    const char* cesty = std::getenv("PATH");
    std::string_view zostava = cesty != nullptr ? cesty : "/usr/bin:/bin";
    while (!zostava.empty()) {
        const std::size_t dvojbodka = zostava.find(':');
        const std::string_view priecinok = zostava.substr(0, dvojbodka);
        zostava = dvojbodka == std::string_view::npos ? "" : zostava.substr(dvojbodka + 1);
        const fs::path kandidat = fs::path(priecinok.empty() ? "." : priecinok) / meno;
        if (::access(kandidat.c_str(), X_OK) == 0) return kandidat.string();
    }
    return meno;
}

}  // namespace

void Rura(int konce[2]) {
#ifdef MATICE_LEN_POSIX
    // Both ends closed on exec before any child can be made: fork waits for the same lock.
    const std::lock_guard<std::mutex> zamok(deti);
    if (::pipe(konce) != 0) Zlyhanie("pipe");
    for (int i = 0; i < 2; ++i) ::fcntl(konce[i], F_SETFD, FD_CLOEXEC);
#else
    if (::pipe2(konce, O_CLOEXEC) != 0) Zlyhanie("pipe2");
#endif
}

std::mutex& ZamokDeti() { return deti; }

void ZaznamenajDieta(pid_t pid) { nasi.insert(pid); }

void ZabudniDieta(pid_t pid) {
    const std::lock_guard<std::mutex> zamok(deti);
    nasi.erase(pid);
}

bool JeNase(pid_t pid) { return nasi.count(pid) > 0; }

// In the child, after fork: only calls that are safe there.
[[noreturn]] void Dieta::Spust() const {
    ::setsid();
    // Each end first above the numbers it goes to, so that none is one of them already (whose
    // dup2 would keep it closing on exec) or is overwritten before it is moved.
    int zdroje[] = {vstup, vystup, chyby, stav};
    for (int& zdroj : zdroje)
        if (zdroj >= 0) zdroj = ::fcntl(zdroj, F_DUPFD_CLOEXEC, 10);
    int ciel = 0;
    for (const int zdroj : zdroje) {
        if (zdroj >= 0)
            ::dup2(zdroj, ciel);
        else if (ciel == STDOUT_FILENO)
            ::close(STDOUT_FILENO);
        ++ciel;
        if (ciel == 3 && stav < 0) break;
    }
#ifdef MATICE_LEN_POSIX
    for (int fd = ciel; fd < deskriptorov; ++fd) ::close(fd);
#else
    ::close_range(static_cast<unsigned>(ciel), ~0U, 0);
#endif
    if (terminal) ::ioctl(STDIN_FILENO, TIOCSCTTY, 0);
    if (!sigpipeIgnorovany) ::signal(SIGPIPE, SIG_DFL);
    Obmedz(RLIMIT_AS, obmedzenia->pamat);
    Obmedz(RLIMIT_FSIZE, obmedzenia->velkostSuboru);
    Obmedz(RLIMIT_CPU, obmedzenia->sekundProcesora);
    Obmedz(RLIMIT_NOFILE, obmedzenia->otvorenychSuborov);
    if (!pracovny.empty() && ::chdir(pracovny.c_str()) != 0) ::_exit(126);
    if (predSpustenim) (*predSpustenim)();
    ::execv(program.c_str(), argumenty.data());
    ::_exit(127);
}

pid_t Dieta::Zacni() {
    for (std::string& argument : prikaz) argumenty.push_back(argument.data());
    argumenty.push_back(nullptr);
    program = Najdi(prikaz.front());
    // A pipe that the child's exec closes: once it has, the child's session (and its group)
    // is its own, so that the child can be ended as a group. (Setting the group from here
    // instead would make the child a group leader before its setsid, which then fails and
    // leaves it in this process's session, with its terminal.)
    int start[2];
    Rura(start);
#ifdef MATICE_LEN_POSIX
    deskriptorov = PocetDeskriptorov();
#endif
    pid_t pid;
    {
        const std::lock_guard<std::mutex> zamok(ZamokDeti());
        pid = ::fork();
        if (pid < 0) Zlyhanie("fork");
        if (pid == 0) Spust();
        ZaznamenajDieta(pid);
    }
    ::close(start[1]);
    char nic;
    while (::read(start[0], &nic, 1) < 0 && errno == EINTR) {
    }
    ::close(start[0]);
    return pid;
}

bool Dieta::Ukonci(pid_t pid, bool skoncil, int& stavProcesu) {
    // The child has been waited for: a process of its group that lives is one it left.
    PochovajSiroty();
    const bool zostalo = skoncil && ::kill(-pid, 0) == 0;
    ::kill(-pid, SIGKILL);
    if (!skoncil) {
        while (::waitpid(pid, &stavProcesu, 0) < 0 && errno == EINTR) {
        }
    }
    ZabudniDieta(pid);
    UkonciSiroty();
    return zostalo;
}

void Dieta::OverPrerusenie() {
    if (prerusenie != 0) throw Prerusenie{prerusenie};
}

void BezNovychDeti(const std::function<void()>& praca) {
    const std::lock_guard<std::mutex> zamok(ZamokDeti());
    praca();
}

Vysledok Spusti(const Ziadost& ziadost) {
    // A program may end before it has read all its entries: the write that finds its end gone
    // fails, rather than ending this process.
    static std::once_flag sigpipe;
    std::call_once(sigpipe, [] { ::signal(SIGPIPE, SIG_IGN); });
    int doProgramu[2];
    int zProgramu[2];
    int chybyProgramu[2];
    int stavovy[2] = {-1, -1};
    Rura(doProgramu);
    Rura(zProgramu);
    Rura(chybyProgramu);
    if (ziadost.stavovyKanal) Rura(stavovy);
    // Every kind of output but the pipe read is opened here, before fork.
    int ciel = zProgramu[1];
    switch (ziadost.vystup) {
        case Vystup::Rura:
            break;
        case Vystup::Zatvoreny:
            ciel = -1;
            break;
        case Vystup::LenNaCitanie:
            ciel = ::open(ziadost.suborNaCitanie.c_str(), O_RDONLY | O_CLOEXEC);
            break;
        case Vystup::ZatvorenaRura: {
            int rura[2];
            Rura(rura);
            ::close(rura[0]);
            ciel = rura[1];
            break;
        }
        case Vystup::PlnyDisk:
            ciel = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            break;
    }
    if (ciel < 0 && ziadost.vystup != Vystup::Zatvoreny) Zlyhanie("open");

    Dieta dieta;
    dieta.prikaz = ziadost.prikaz;
    dieta.pracovny = ziadost.pracovny.string();
    dieta.vstup = doProgramu[0];
    dieta.vystup = ciel;
    dieta.chyby = chybyProgramu[1];
    dieta.stav = stavovy[1];
    dieta.obmedzenia = &ziadost.obmedzenia;
    dieta.sigpipeIgnorovany = ziadost.vystup == Vystup::ZatvorenaRura;
    dieta.predSpustenim = ziadost.predSpustenim ? &ziadost.predSpustenim : nullptr;
    const pid_t pid = dieta.Zacni();
    for (const int fd : {doProgramu[0], zProgramu[1], chybyProgramu[1], stavovy[1]})
        if (fd >= 0) ::close(fd);
    if (ciel != zProgramu[1] && ciel >= 0) ::close(ciel);
    int zapis = doProgramu[1];
    int citanie = zProgramu[0];
    int citanieChyb = chybyProgramu[0];
    int citanieStavu = stavovy[0];
    ::fcntl(zapis, F_SETFL, O_NONBLOCK);
    if (ziadost.vstup.empty()) Zatvor(zapis);

    Vysledok vysledok;
    std::size_t poslane = 0;
    int stavProcesu = 0;
    bool skoncil = false;
    const auto zaciatok = std::chrono::steady_clock::now();
    // Once the program has ended, what it left running may still hold its output open: that
    // is read a short while longer, then the group ends.
    auto poKonci = zaciatok;
    for (;;) {
        const auto teraz = std::chrono::steady_clock::now();
        if ((!skoncil && teraz - zaciatok > ziadost.obmedzenia.cas) || prerusenie != 0) {
            vysledok.casVyprsal = true;
            break;
        }
        if (skoncil && ((citanie < 0 && citanieChyb < 0 && citanieStavu < 0) || teraz > poKonci))
            break;
        const bool posielat =
            ziadost.vstupPo.empty() || vysledok.vystup.find(ziadost.vstupPo) != std::string::npos;
        // A closed descriptor (-1) is passed over by poll.
        pollfd cakanie[4] = {{citanie, POLLIN, 0},
                             {citanieChyb, POLLIN, 0},
                             {citanieStavu, POLLIN, 0},
                             {posielat ? zapis : -1, POLLOUT, 0}};
        if (::poll(cakanie, 4, 20) < 0 && errno != EINTR) Zlyhanie("poll");
        if (cakanie[0].revents != 0 && Citaj(citanie, vysledok.vystup, ziadost.obmedzenia.vystup)) {
            vysledok.privelaVystupu = true;
            break;
        }
        if (cakanie[1].revents != 0)
            Citaj(citanieChyb, vysledok.chyby, ziadost.obmedzenia.chyby, true);
        if (cakanie[2].revents != 0) Citaj(citanieStavu, vysledok.stav, 4096);
        if (cakanie[3].revents != 0) {
            const ssize_t zapisane =
                ::write(zapis, ziadost.vstup.data() + poslane, ziadost.vstup.size() - poslane);
            if (zapisane > 0) poslane += static_cast<std::size_t>(zapisane);
            if ((zapisane < 0 && errno != EAGAIN && errno != EINTR) ||
                poslane == ziadost.vstup.size())
                Zatvor(zapis);
        }
        if (!skoncil && ::waitpid(pid, &stavProcesu, WNOHANG) == pid) {
            skoncil = true;
            poKonci = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        }
    }
    for (int* fd : {&zapis, &citanie, &citanieChyb, &citanieStavu}) Zatvor(*fd);
    vysledok.nechalProcesy = Dieta::Ukonci(pid, skoncil, stavProcesu) && !vysledok.casVyprsal &&
                             !vysledok.privelaVystupu;
    Dieta::OverPrerusenie();
    // A program ended here for its time or its output: what it did counts, not how it ended.
    if (vysledok.casVyprsal || vysledok.privelaVystupu) return vysledok;
    if (WIFEXITED(stavProcesu)) vysledok.kod = WEXITSTATUS(stavProcesu);
    if (WIFSIGNALED(stavProcesu)) vysledok.signal = WTERMSIG(stavProcesu);
    vysledok.spustil = vysledok.kod != 127;
    return vysledok;
}

void NastavPrerusenie() {
    struct sigaction akcia = {};
    akcia.sa_handler = [](int signal) { prerusenie = signal; };
    sigemptyset(&akcia.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &akcia, nullptr);
}

std::string AkoPadol(const Vysledok& vysledok) {
    if (vysledok.signal == 0) return "";
    const char* popis = ::strsignal(vysledok.signal);
#if defined(__GLIBC__)
    const char* skratka = ::sigabbrev_np(vysledok.signal);
#else
    const char* skratka = vysledok.signal < NSIG ? sys_signame[vysledok.signal] : nullptr;
#endif
    std::string nazov =
        skratka != nullptr ? std::string("SIG") + skratka : std::to_string(vysledok.signal);
#if !defined(__GLIBC__)
    for (std::size_t i = 3; i < nazov.size(); ++i)
        nazov[i] = static_cast<char>(std::toupper(nazov[i]));
#endif
    return "signalom " + nazov +
           (popis != nullptr ? std::string(" (") + popis + ")" : std::string());
}

}  // namespace matice::Spustac
