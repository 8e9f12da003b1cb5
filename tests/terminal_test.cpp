// The final wait under a real terminal: the program waits for one key, does not echo it,
// and leaves the terminal as it found it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class Terminal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        termios nastavenie;
        ASSERT_EQ(::tcgetattr(slave, &nastavenie), 0);
        ASSERT_TRUE(nastavenie.c_lflag & ECHO);
        ASSERT_TRUE(nastavenie.c_lflag & ICANON);
    }

    void TearDown() override {
        if (programPid > 0 && programPid != pid) ::kill(programPid, SIGKILL);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::close(master);
        ::close(slave);
    }

    // Starts the program with the terminal as its controlling terminal and standard output,
    // and `vstup` as its standard input through a pipe; with or without the bundled input.
    // In the foreground, the program runs under a stand-in for a shell with job control;
    // programPid is then the program's own process, pid that of the shell.
    // With `vystupDoSuboru`, standard output goes to that file and only standard error to the
    // terminal; `subor` replaces the bundled input.
    void Spusti(const std::string& vstup, bool sVstupnymSuborom = true, bool vPopredi = false,
                const std::optional<std::string>& subor = std::nullopt) {
        const fs::path program = PripravProgram(koren.Cesta() / "program", subor);
        if (sVstupnymSuborom && !subor)
            fs::copy(fs::path(MATICE_VSTUPY), koren.Cesta() / "program" / "inputs");
        int rura[2];
        ASSERT_EQ(::pipe(rura), 0);
        int cislo[2];
        ASSERT_EQ(::pipe(cislo), 0);
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            // No core file from the signals whose default action dumps one.
            const rlimit bezJadra = {0, 0};
            ::setrlimit(RLIMIT_CORE, &bezJadra);
            if (ignorovany != 0) ::signal(ignorovany, SIG_IGN);
            if (!vPopredi) Spust(program, rura);
            // As a shell with job control runs it: in a process group of its own in the
            // foreground of the terminal, with the shell still in the session, so that a
            // stop signal stops it.
            const pid_t dieta = ::fork();
            if (dieta == 0) {
                ::setpgid(0, 0);
                Spust(program, rura);
            }
            ::setpgid(dieta, dieta);
            ::tcsetpgrp(slave, dieta);
            ::write(cislo[1], &dieta, sizeof dieta);
            int stav = 0;
            while (::waitpid(dieta, &stav, 0) < 0 && errno == EINTR) {
            }
            ::_exit(WIFEXITED(stav) ? WEXITSTATUS(stav) : 128 + WTERMSIG(stav));
        }
        ::close(rura[0]);
        ::close(cislo[1]);
        programPid = pid;
        if (vPopredi) {
            ASSERT_EQ(::read(cislo[0], &programPid, sizeof programPid),
                      static_cast<ssize_t>(sizeof programPid));
        }
        ::close(cislo[0]);
        ASSERT_EQ(::write(rura[1], vstup.data(), vstup.size()), static_cast<ssize_t>(vstup.size()));
        ::close(rura[1]);
    }

    // In the child: the program with the pipe as standard input and the terminal as the rest.
    [[noreturn]] void Spust(const fs::path& program, const int rura[2]) {
        ::dup2(rura[0], STDIN_FILENO);
        if (vystupDoSuboru.empty()) {
            ::dup2(slave, STDOUT_FILENO);
        } else {
            const int subor = ::open(vystupDoSuboru.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(subor, STDOUT_FILENO);
            ::close(subor);
        }
        ::dup2(slave, STDERR_FILENO);
        ::close(rura[0]);
        ::close(rura[1]);
        ::close(master);
        ::close(slave);
        // A program built for another processor starts through its emulator.
        const char* const emulator = MATICE_EMULATOR;
        if (*emulator == '\0')
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        else
            ::execl(emulator, emulator, program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }

    // Whether the program's process is stopped, as /proc tells.
    bool JeZastaveny() const {
        std::ifstream stat("/proc/" + std::to_string(programPid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        const auto zatvorka = text.rfind(')');
        return zatvorka != std::string::npos && zatvorka + 2 < text.size() &&
               text[zatvorka + 2] == 'T';
    }

    bool Pocka(const std::function<bool()>& podmienka) const {
        const auto hranica = std::chrono::steady_clock::now() + 10s;
        while (!podmienka()) {
            if (std::chrono::steady_clock::now() > hranica) return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    // Reads what the program shows until `koniec` appears (or a generous bound passes).
    void CitajPo(const std::string& koniec) {
        const auto hranica = std::chrono::steady_clock::now() + 60s;
        while (obrazovka.find(koniec) == std::string::npos &&
               std::chrono::steady_clock::now() < hranica)
            CitajDostupne(100);
    }

    void CitajDostupne(int ms) {
        pollfd cakanie{master, POLLIN, 0};
        if (::poll(&cakanie, 1, ms) > 0) {
            char kus[4096];
            const ssize_t n = ::read(master, kus, sizeof kus);
            if (n > 0) obrazovka.append(kus, static_cast<std::size_t>(n));
        }
    }

    termios Nastavenie() const {
        termios nastavenie{};
        ::tcgetattr(slave, &nastavenie);
        return nastavenie;
    }

    // Waits until the program has switched the terminal to reading a single unechoed key.
    bool CakaNaKlaves(std::chrono::seconds najdlhsie = 60s) {
        const auto hranica = std::chrono::steady_clock::now() + najdlhsie;
        while (std::chrono::steady_clock::now() < hranica) {
            const termios nastavenie = Nastavenie();
            if (!(nastavenie.c_lflag & (ECHO | ICANON))) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    int Koniec() {
        int stav = 0;
        ::waitpid(pid, &stav, 0);
        pid = -1;
        return WIFEXITED(stav) ? WEXITSTATUS(stav) : -1000 - WTERMSIG(stav);
    }

    DocasnyPriecinok koren;
    int master = -1;
    int slave = -1;
    pid_t pid = -1;
    pid_t programPid = -1;
    int ignorovany = 0;  // a signal the program is started with ignored, as nohup does
    fs::path vystupDoSuboru;
    std::string obrazovka;
};

// What the key wait shows on standard error, and what erases it once the key has come.
const std::string Napoveda = "  (Stlacte lubovolny klaves, program sa skonci.)";
const std::string Zmazanie = "\r" + std::string(Napoveda.size(), ' ') + "\r";

TEST_F(Terminal, KoniecCakaNaKlavesBezOzveny) {
    Spusti("2\n");
    // The terminal turns every line break into CR LF.
    CitajPo(
        "Matica KA *= KA je:\r\n    0.00              4.00   +2.00i   \r\n"
        "    1.00   -2.00i     1.00   -2.00i   \r\n");
    ASSERT_TRUE(CakaNaKlaves()) << obrazovka;
    // Everything has been shown, and the program is still waiting.
    std::this_thread::sleep_for(200ms);
    int stav = 0;
    EXPECT_EQ(::waitpid(pid, &stav, WNOHANG), 0);

    // The output ended its line: the hint stands at its start, and the key erases it alone.
    CitajPo(Napoveda);
    EXPECT_TRUE(obrazovka.ends_with("\r\n" + Napoveda)) << obrazovka;
    const std::string predKlavesom = obrazovka;
    ASSERT_EQ(::write(master, "x", 1), 1);
    EXPECT_EQ(Koniec(), 0);
    CitajDostupne(200);
    EXPECT_EQ(obrazovka, predKlavesom + Zmazanie) << "the key was echoed";
    const termios potom = Nastavenie();
    EXPECT_TRUE(potom.c_lflag & ECHO);
    EXPECT_TRUE(potom.c_lflag & ICANON);
    EXPECT_TRUE(potom.c_lflag & ISIG);
}

TEST_F(Terminal, CtrlCJeKlaves) {
    // A missing input file: the fatal stop waits for its key the same way.
    Spusti("", false);
    ASSERT_TRUE(CakaNaKlaves());
    ASSERT_EQ(::write(master, "\x03", 1), 1);
    EXPECT_EQ(Koniec(), 1);  // ended by the program, not by SIGINT
    EXPECT_TRUE(Nastavenie().c_lflag & ECHO);
    EXPECT_TRUE(Nastavenie().c_lflag & ISIG);
}

// A message without a line break of its own: the hint goes on the next line, and once it is
// erased the cursor stands again right after the message.
TEST_F(Terminal, NapovedaPodSpravouBezKoncaRiadku) {
    const std::string sprava = "  Prva nacitana matica nie je stvorcova a neda sa umocnit!";
    Spusti("", true, false, "2 3\n1 2 3\n4 5 6\n");
    CitajPo(sprava + "\r\n" + Napoveda);
    ASSERT_TRUE(CakaNaKlaves());
    const std::string predKlavesom = obrazovka;
    ASSERT_EQ(::write(master, "x", 1), 1);
    EXPECT_EQ(Koniec(), 1);
    CitajDostupne(200);
    EXPECT_EQ(obrazovka,
              predKlavesom + Zmazanie + "\x1b[A\x1b[" + std::to_string(sprava.size()) + "C");
}

// Standard output to a file, standard error on the terminal: the file holds the run's bytes
// and nothing of the hint, which the terminal alone shows, at the start of its line.
TEST_F(Terminal, NapovedaLenNaChybovomVystupe) {
    vystupDoSuboru = koren.Cesta() / "vystup.txt";
    Spusti("2\n");
    CitajPo(Napoveda);
    ASSERT_TRUE(CakaNaKlaves());
    EXPECT_EQ(obrazovka, Napoveda);
    ASSERT_EQ(::write(master, "x", 1), 1);
    EXPECT_EQ(Koniec(), 0);
    CitajDostupne(200);
    EXPECT_EQ(obrazovka, Napoveda + Zmazanie);
    std::ifstream subor(vystupDoSuboru, std::ios::binary);
    std::ifstream ocakavany(fs::path(MATICE_TESTOVACIE_DATA) / "uplny_beh.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(subor), {}),
              std::string(std::istreambuf_iterator<char>(ocakavany), {}));
}

class SignalTest : public Terminal, public ::testing::WithParamInterface<int> {};

// Every signal that would end the process during the wait gives the terminal back first, and
// then ends it as it would have.
TEST_P(SignalTest, VratiNastavenieAUkonci) {
    Spusti("2\n");
    ASSERT_TRUE(CakaNaKlaves());
    ::kill(pid, GetParam());
    EXPECT_EQ(Koniec(), -1000 - GetParam());
    EXPECT_TRUE(Nastavenie().c_lflag & ECHO);
    EXPECT_TRUE(Nastavenie().c_lflag & ICANON);
}

INSTANTIATE_TEST_SUITE_P(Ukoncujuce, SignalTest,
                         ::testing::Values(SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                           SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGXCPU, SIGXFSZ),
                         [](const auto& pripad) {
                             return std::string(sigabbrev_np(pripad.param));
                         });

// A signal that the program was started with ignored stays ignored during the wait.
TEST_F(Terminal, IgnorovanySignalOstaneIgnorovany) {
    ignorovany = SIGHUP;
    Spusti("2\n");
    ASSERT_TRUE(CakaNaKlaves());
    ::kill(pid, SIGHUP);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), 0);
    ASSERT_EQ(::write(master, "x", 1), 1);
    EXPECT_EQ(Koniec(), 0);
}

// Stopped during the wait and brought back: while it is stopped the terminal is as the shell
// gave it, and once it goes on the wait takes one unechoed key again, though the shell has put
// the terminal back in its own mode meanwhile.
TEST_F(Terminal, ZastavenieAPokracovanie) {
    Spusti("2\n", true, true);
    ASSERT_TRUE(CakaNaKlaves());
    const termios predtym = Nastavenie();
    ::kill(programPid, SIGTSTP);
    ASSERT_TRUE(Pocka([this] { return JeZastaveny(); }));
    EXPECT_TRUE(Nastavenie().c_lflag & ECHO);
    EXPECT_TRUE(Nastavenie().c_lflag & ICANON);

    // As a shell does on fg: its own mode, the job in the foreground, then SIGCONT.
    termios shell = Nastavenie();
    shell.c_lflag |= ECHO | ICANON | ISIG;
    ASSERT_EQ(::tcsetattr(slave, TCSANOW, &shell), 0);
    ::kill(programPid, SIGCONT);
    ASSERT_TRUE(CakaNaKlaves(10s));
    EXPECT_EQ(Nastavenie().c_lflag, predtym.c_lflag);

    CitajDostupne(100);
    const std::string predKlavesom = obrazovka;
    ASSERT_EQ(::write(master, "x", 1), 1);
    EXPECT_EQ(Koniec(), 0);
    programPid = -1;
    CitajDostupne(200);
    EXPECT_EQ(obrazovka, predKlavesom + Zmazanie) << "the key was echoed";
    EXPECT_TRUE(Nastavenie().c_lflag & ECHO);
}

}  // namespace
