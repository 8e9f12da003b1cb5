#include "skuska/Beh.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace matice::Skuska {

namespace {

[[noreturn]] void Zlyhanie(const std::string& co) {
    throw std::runtime_error(co + ": " + std::strerror(errno));
}

// A fresh folder under the system's temporary one, removed with all in it.
class DocasnyPriecinok {
public:
    DocasnyPriecinok() {
        std::string vzor = (fs::temp_directory_path() / "matice-skuska-XXXXXX").string();
        if (::mkdtemp(vzor.data()) == nullptr) Zlyhanie("mkdtemp");
        cesta = vzor;
    }
    ~DocasnyPriecinok() {
        std::error_code chyba;
        fs::remove_all(cesta, chyba);
    }
    DocasnyPriecinok(const DocasnyPriecinok&) = delete;
    DocasnyPriecinok& operator=(const DocasnyPriecinok&) = delete;
    const fs::path& Cesta() const { return cesta; }

private:
    fs::path cesta;
};

// The signal that asked the checker to stop, 0 while none did.
volatile std::sig_atomic_t prerusenie = 0;

void Zatvor(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The children that orphans of the checker's programs have become: ended, and waited for.
void UkonciSiroty() {
    for (int kolo = 0; kolo < 100; ++kolo) {
        std::ifstream deti("/proc/self/task/" + std::to_string(::getpid()) + "/children");
        std::vector<pid_t> zoznam;
        for (pid_t pid; deti >> pid;) zoznam.push_back(pid);
        if (zoznam.empty()) return;
        for (const pid_t pid : zoznam) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
}

// In the child, after fork: only calls that are safe there.
[[noreturn]] void Spust(const char* program, const char* pracovny, int vstup, int vystup) {
    ::setsid();
    ::dup2(vstup, STDIN_FILENO);
    ::dup2(vystup, STDOUT_FILENO);
    const int nic = ::open("/dev/null", O_WRONLY);
    if (nic >= 0) ::dup2(nic, STDERR_FILENO);
    ::close_range(3, ~0U, 0);
    ::signal(SIGPIPE, SIG_DFL);
    if (::chdir(pracovny) != 0) ::_exit(126);
    char* const argumenty[] = {const_cast<char*>(program), nullptr};
    ::execv(program, argumenty);
    ::_exit(127);
}

}  // namespace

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
                    const std::string& zadania, const Obmedzenia& obmedzenia) {
    DocasnyPriecinok koren;
    const fs::path priecinok = koren.Cesta() / "program";
    const fs::path inde = koren.Cesta() / "inde";
    fs::create_directories(priecinok);
    fs::create_directories(inde);
    const fs::path kopia = priecinok / program.filename();
    fs::copy_file(program, kopia);
    fs::permissions(kopia, fs::perms::owner_all, fs::perm_options::add);
    if (vstup) {
        fs::create_directories(priecinok / "inputs");
        std::ofstream subor(priecinok / "inputs" / "MATICE.TXT", std::ios::binary);
        subor << *vstup;
        if (!subor.flush()) Zlyhanie("inputs/MATICE.TXT");
    }

    int doProgramu[2];
    int zProgramu[2];
    if (::pipe2(doProgramu, O_CLOEXEC) != 0 || ::pipe2(zProgramu, O_CLOEXEC) != 0)
        Zlyhanie("pipe2");
    const std::string cestaKopie = kopia.string();
    const std::string cestaInde = inde.string();
    const pid_t pid = ::fork();
    if (pid < 0) Zlyhanie("fork");
    if (pid == 0) Spust(cestaKopie.c_str(), cestaInde.c_str(), doProgramu[0], zProgramu[1]);
    // The group is the child's own from its setsid; set here too, so that it is so before
    // anything below kills it.
    ::setpgid(pid, pid);
    ::close(doProgramu[0]);
    ::close(zProgramu[1]);
    int zapis = doProgramu[1];
    int citanie = zProgramu[0];
    ::fcntl(zapis, F_SETFL, O_NONBLOCK);
    if (zadania.empty()) Zatvor(zapis);

    VysledokBehu vysledok;
    std::size_t poslane = 0;
    int stav = 0;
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
        if (skoncil && (citanie < 0 || teraz > poKonci)) break;
        // A closed descriptor (-1) is passed over by poll.
        pollfd cakanie[2] = {{citanie, POLLIN, 0}, {zapis, POLLOUT, 0}};
        if (::poll(cakanie, 2, 20) < 0 && errno != EINTR) Zlyhanie("poll");
        if (cakanie[0].revents != 0) {
            char kus[65536];
            const ssize_t precitane = ::read(citanie, kus, sizeof kus);
            if (precitane > 0) {
                vysledok.vystup.append(kus, static_cast<std::size_t>(precitane));
                if (vysledok.vystup.size() > obmedzenia.vystup) {
                    vysledok.vystup.resize(obmedzenia.vystup);
                    vysledok.privelaVystupu = true;
                    break;
                }
            } else if (precitane == 0 || errno != EINTR) {
                Zatvor(citanie);
            }
        }
        if (cakanie[1].revents != 0) {
            const ssize_t zapisane =
                ::write(zapis, zadania.data() + poslane, zadania.size() - poslane);
            if (zapisane > 0) poslane += static_cast<std::size_t>(zapisane);
            if ((zapisane < 0 && errno != EAGAIN && errno != EINTR) || poslane == zadania.size())
                Zatvor(zapis);
        }
        if (!skoncil && ::waitpid(pid, &stav, WNOHANG) == pid) {
            skoncil = true;
            poKonci = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        }
    }
    Zatvor(zapis);
    Zatvor(citanie);
    ::kill(-pid, SIGKILL);
    if (!skoncil) {
        while (::waitpid(pid, &stav, 0) < 0 && errno == EINTR) {
        }
    }
    UkonciSiroty();
    if (prerusenie != 0) throw Prerusenie{prerusenie};
    // A program ended here for its time or its output: what it did counts, not how it ended.
    if (vysledok.casVyprsal || vysledok.privelaVystupu) return vysledok;
    if (WIFEXITED(stav)) vysledok.kod = WEXITSTATUS(stav);
    if (WIFSIGNALED(stav)) vysledok.signal = WTERMSIG(stav);
    return vysledok;
}

}  // namespace matice::Skuska
