// The runner of a program for a case (spustac/), on tests/zly_program: what it gives the
// program and keeps of it, its limits, and that nothing the program started outlives the run.
// Built once more on Linux with the part of macOS and FreeBSD in place of Linux's own
// (MATICE_SPUSTAC_BSD): no subreaper, the program's process group alone.
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#endif
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "spustac/Priecinok.h"
#include "spustac/Spustac.h"
#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

// The suite's name says which part it holds.
#ifdef MATICE_SPUSTAC_BSD
#define SpustacTest SpustacBsdTest
#endif

namespace {

using matice::Spustac::AkoPadol;
using matice::Spustac::Obmedzenia;
using matice::Spustac::PrevezmiSiroty;
using matice::Spustac::Vysledok;
using matice::Spustac::Ziadost;

class SpustacTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#if defined(MATICE_SPUSTAC_BSD)
        // This test takes the orphans itself, so that it can wait for them: the part under
        // test does not.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
#else
        PrevezmiSiroty();
#endif
#if defined(__linux__)
        // qemu-user refuses a subreaper: an orphan then falls to init, whose reaping of it no
        // test can wait for.
        int subreaper = 0;
        siroty = ::prctl(PR_GET_CHILD_SUBREAPER, &subreaper) == 0 && subreaper == 1;
#endif
    }

    // Whether the orphans of the runs' programs fall to this process.
    static inline bool siroty = true;

    Vysledok Spusti(const std::vector<std::string>& argumenty, const std::string& vstup = "",
                    const Obmedzenia& obmedzenia = {}) const {
        Ziadost ziadost;
        // A program built for another processor starts through its emulator.
        const char* const emulator = MATICE_EMULATOR;
        if (*emulator != '\0') ziadost.prikaz.emplace_back(emulator);
        ziadost.prikaz.emplace_back(MATICE_ZLY_PROGRAM);
        ziadost.prikaz.insert(ziadost.prikaz.end(), argumenty.begin(), argumenty.end());
        ziadost.pracovny = koren.Cesta();
        ziadost.vstup = vstup;
        ziadost.obmedzenia = obmedzenia;
        return matice::Spustac::Spusti(ziadost);
    }

    // The number that the program printed as "pid N".
    static long Cislo(const std::string& vystup) {
        std::istringstream text(vystup);
        std::string slovo;
        long pid = 0;
        text >> slovo >> pid;
        EXPECT_EQ(slovo, "pid") << vystup;
        return pid;
    }

    // Whether the process has ended, once the run that it was started in has returned.
    static bool Skoncil(long pid) {
#if defined(MATICE_SPUSTAC_BSD)
        // It fell to this test, which waits for it: the runner's kill has been sent, and a
        // process that it missed would keep the test waiting until its time runs out.
        int stav = 0;
        return ::waitpid(static_cast<pid_t>(pid), &stav, 0) == pid && WIFSIGNALED(stav) &&
               WTERMSIG(stav) == SIGKILL;
#else
        // The runner has waited for it (Windows: until no process of the run is left).
        return !Bezi(pid);
#endif
    }

    matice::Spustac::DocasnyPriecinok koren{"matice-spustac-"};
};

// Normalises the console's CR LF, where the program writes them.
std::string Riadky(std::string text) {
#ifdef _WIN32
    for (std::size_t kde; (kde = text.find("\r\n")) != std::string::npos;) text.erase(kde, 1);
#endif
    return text;
}

TEST_F(SpustacTest, VstupVystupChybyKodAPriecinok) {
    const Vysledok beh = Spusti({"ozvena", "7"}, "1 2\nkoniec\n");
    EXPECT_EQ(Riadky(beh.vystup),
              "priecinok " + fs::canonical(koren.Cesta()).string() + "\n1 2\nkoniec\n");
    EXPECT_EQ(Riadky(beh.chyby), "na chybovy vystup\n");
    EXPECT_EQ(beh.kod, 7);
    EXPECT_TRUE(beh.spustil);
    EXPECT_FALSE(beh.casVyprsal || beh.privelaVystupu || beh.nechalProcesy);
    EXPECT_EQ(AkoPadol(beh), "");
}

TEST_F(SpustacTest, CasovyLimit) {
    Obmedzenia obmedzenia;
    obmedzenia.cas = std::chrono::milliseconds(300);
    const Vysledok beh = Spusti({"nekonci"}, "", obmedzenia);
    EXPECT_TRUE(beh.casVyprsal);
    EXPECT_EQ(beh.kod, -1);
    EXPECT_FALSE(beh.nechalProcesy);
}

TEST_F(SpustacTest, HranicaVystupu) {
    Obmedzenia obmedzenia;
    obmedzenia.vystup = 100000;
    const Vysledok beh = Spusti({"bez_konca"}, "", obmedzenia);
    EXPECT_TRUE(beh.privelaVystupu);
    EXPECT_FALSE(beh.casVyprsal);
    EXPECT_EQ(beh.vystup.size(), 100000U);
}

TEST_F(SpustacTest, ProgramNieJe) {
    Ziadost ziadost;
    ziadost.prikaz = {(koren.Cesta() / "nie-je").string()};
    ziadost.pracovny = koren.Cesta();
    EXPECT_FALSE(matice::Spustac::Spusti(ziadost).spustil);
}

#ifndef _WIN32
// A file that is no program does not start, not even through a shell, which would run a text
// file's lines as commands.
TEST_F(SpustacTest, ZiadnyShell) {
    const fs::path subor = koren.Cesta() / "skript";
    std::ofstream(subor) << "echo zo shellu\n";
    fs::permissions(subor, fs::perms::owner_all);
    Ziadost ziadost;
    ziadost.prikaz = {subor.string()};
    ziadost.pracovny = koren.Cesta();
    const Vysledok beh = matice::Spustac::Spusti(ziadost);
    EXPECT_FALSE(beh.spustil);
    EXPECT_EQ(beh.vystup, "");
}

TEST_F(SpustacTest, PadPovieSignal) {
    EXPECT_EQ(AkoPadol(Spusti({"pad"})), "signalom SIGABRT (Aborted)");
}
#endif

// A process that the program started and left running is seen, and ends with the run.
TEST_F(SpustacTest, ProcesNechanyBezatSkonciSBehom) {
    const Vysledok beh = Spusti({"dieta"});
    EXPECT_EQ(beh.kod, 0);
    EXPECT_TRUE(beh.nechalProcesy);
    const long pid = Cislo(Riadky(beh.vystup));
    ASSERT_GT(pid, 0);
    if (!siroty) GTEST_SKIP() << "the system gives no orphan to this process (qemu-user)";
    EXPECT_TRUE(Skoncil(pid));
}

#ifndef _WIN32
// A process in a session of its own leaves the program's group: on Linux the runner, which
// takes the orphans of its programs, ends it all the same; where the group is all there is
// (macOS, FreeBSD) it runs on, as the runner's header says.
TEST_F(SpustacTest, ProcesVInejRelacii) {
    const Vysledok beh = Spusti({"odide"});
    EXPECT_EQ(beh.kod, 0);
    const long pid = Cislo(beh.vystup);
    ASSERT_GT(pid, 0);
    if (!siroty) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        GTEST_SKIP() << "the system gives no orphan to this process (qemu-user)";
    }
#if defined(MATICE_SPUSTAC_BSD)
    // Nothing has ended it: it still runs, and the test ends it.
    EXPECT_EQ(::waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG), 0);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    ::waitpid(static_cast<pid_t>(pid), nullptr, 0);
#else
    EXPECT_TRUE(Skoncil(pid));
#endif
}
#endif

}  // namespace
