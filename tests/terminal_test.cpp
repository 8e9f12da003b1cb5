// The final wait under a real terminal: the program waits for one key, does not echo it,
// and leaves the terminal as it found it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "Spustenie.h"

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
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::close(master);
        ::close(slave);
    }

    // Starts the program with the terminal as its controlling terminal and standard output,
    // and `vstup` as its standard input through a pipe; with or without the bundled input.
    void Spusti(const std::string& vstup, bool sVstupnymSuborom = true) {
        const fs::path program = PripravProgram(koren.Cesta() / "program", std::nullopt);
        if (sVstupnymSuborom)
            fs::copy(fs::path(MATICE_VSTUPY), koren.Cesta() / "program" / "inputs");
        int rura[2];
        ASSERT_EQ(::pipe(rura), 0);
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(rura[0], STDIN_FILENO);
            ::dup2(slave, STDOUT_FILENO);
            ::dup2(slave, STDERR_FILENO);
            ::close(rura[0]);
            ::close(rura[1]);
            ::close(master);
            ::close(slave);
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(rura[0]);
        ASSERT_EQ(::write(rura[1], vstup.data(), vstup.size()), static_cast<ssize_t>(vstup.size()));
        ::close(rura[1]);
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
    bool CakaNaKlaves() {
        const auto hranica = std::chrono::steady_clock::now() + 60s;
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
    std::string obrazovka;
};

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

    const std::string predKlavesom = obrazovka;
    ASSERT_EQ(::write(master, "x", 1), 1);
    EXPECT_EQ(Koniec(), 0);
    CitajDostupne(200);
    EXPECT_EQ(obrazovka, predKlavesom) << "the key was echoed";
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

TEST_F(Terminal, SignalVratiNastavenie) {
    Spusti("2\n");
    ASSERT_TRUE(CakaNaKlaves());
    ::kill(pid, SIGTERM);
    EXPECT_EQ(Koniec(), -1000 - SIGTERM);
    EXPECT_TRUE(Nastavenie().c_lflag & ECHO);
    EXPECT_TRUE(Nastavenie().c_lflag & ICANON);
}

}  // namespace
