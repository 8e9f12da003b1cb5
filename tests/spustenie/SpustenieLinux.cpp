/*
 * Starts a program in a child process, feeds it its input and gathers both output streams until
 * they end or the time runs out. Pipes join the two processes, and a single poll loop serves them
 * all, so a full pipe on one side cannot block the other. A descriptor set to -1 marks a finished
 * stream, and the loop ends when both outputs are finished. Only then is the child waited for and
 * its status turned into the result.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

// Setting -1 makes a second call harmless, which the closing calls after the loop rely on.
void Zatvor(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Appends what is ready on `fd`; closes it at its end.
void Citaj(int& fd, std::string& kam) {
    // Reads once per call; whatever is left makes the next poll return at once. An interrupted
    // read leaves the descriptor open for another try.
    char kus[65536];
    const ssize_t precitane = ::read(fd, kus, sizeof kus);
    if (precitane > 0)
        kam.append(kus, static_cast<std::size_t>(precitane));
    else if (precitane == 0 || errno != EINTR)
        Zatvor(fd);
}

}  // namespace

Vysledok Spusti(const std::vector<std::string>& prikaz, const fs::path& pracovny,
                const std::string& vstup, const Moznosti& moznosti) {
    std::vector<char*> argumenty;
    argumenty.reserve(prikaz.size() + 2);
    // A program built for another processor starts through its emulator.
    const char* const emulator = MATICE_EMULATOR;
    if (*emulator != '\0') argumenty.push_back(const_cast<char*>(emulator));
    for (const std::string& argument : prikaz)
        argumenty.push_back(const_cast<char*>(argument.c_str()));
    argumenty.push_back(nullptr);
    // The program may end before it has read its input; that must not kill the test.
    ::signal(SIGPIPE, SIG_IGN);
    int doProgramu[2];
    int vystup[2];
    int chyby[2];
    // Without O_CLOEXEC the program would inherit the writing end of its own input and never see
    // it end. The copies made by dup2 do not carry the flag.
    if (::pipe2(doProgramu, O_CLOEXEC) != 0 || ::pipe2(vystup, O_CLOEXEC) != 0 ||
        ::pipe2(chyby, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    // Every kind of output but the pipe read is opened here, before fork.
    int ciel = vystup[1];
    // Where `ciel` is replaced, nothing writes to the output pipe, so its reading end reports the
    // end at once.
    switch (moznosti.vystup) {
        case Vystup::Rura:
        case Vystup::Zatvoreny:
            break;
        case Vystup::LenNaCitanie:
            ciel = ::open(MATICE_PROGRAM, O_RDONLY | O_CLOEXEC);
            break;
        case Vystup::ZatvorenaRura: {
            int rura[2];
            if (::pipe2(rura, O_CLOEXEC) != 0)
                throw std::system_error(errno, std::generic_category());
            ::close(rura[0]);
            ciel = rura[1];
            break;
        }
        case Vystup::PlnyDisk:
            ciel = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            break;
    }
    if (ciel < 0) throw std::system_error(errno, std::generic_category(), "open");

    const pid_t pid = ::fork();
    if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (pid == 0) {
        ::setsid();
        // An ignored signal stays ignored across execv, so the default is restored, except where
        // the program should see its write fail.
        if (moznosti.vystup != Vystup::ZatvorenaRura) ::signal(SIGPIPE, SIG_DFL);
        ::dup2(doProgramu[0], STDIN_FILENO);
        if (moznosti.vystup == Vystup::Zatvoreny)
            ::close(STDOUT_FILENO);
        else
            ::dup2(ciel, STDOUT_FILENO);
        ::dup2(chyby[1], STDERR_FILENO);
        if (::chdir(pracovny.c_str()) != 0) ::_exit(126);
        if (moznosti.predSpustenim) moznosti.predSpustenim();
        ::execv(argumenty[0], argumenty.data());
        ::_exit(127);
    }
    // The parent must give up its writing ends, or the reads would never reach the end and each
    // run would last until the limit.
    if (ciel != vystup[1]) ::close(ciel);
    ::close(doProgramu[0]);
    ::close(vystup[1]);
    ::close(chyby[1]);
    // Made non-blocking below: a large input could otherwise stall the parent while the program
    // waits for its output to be read.
    int zapis = doProgramu[1];
    int citanie = vystup[0];
    int citanieChyb = chyby[0];
    ::fcntl(zapis, F_SETFL, O_NONBLOCK);

    Vysledok vysledok;
    std::size_t zapisane = 0;
    if (vstup.empty()) Zatvor(zapis);
    const auto koniec = std::chrono::steady_clock::now() + moznosti.limit;
    bool zabity = false;
    while (citanie >= 0 || citanieChyb >= 0) {
        if (std::chrono::steady_clock::now() > koniec) {
            ::kill(pid, SIGKILL);
            zabity = true;
            break;
        }
        // A closed descriptor (-1) is passed over by poll.
        const bool posielat =
            moznosti.vstupPo.empty() || vysledok.vystup.find(moznosti.vstupPo) != std::string::npos;
        pollfd cakanie[3] = {
            {citanie, POLLIN, 0}, {citanieChyb, POLLIN, 0}, {posielat ? zapis : -1, POLLOUT, 0}};
        // Waking at least every 100 ms keeps the limit checked while the program is silent.
        if (::poll(cakanie, 3, 100) < 0 && errno != EINTR) break;
        // Any event counts, because a closed pipe may report only POLLHUP; the read then returns 0
        // and closes it.
        if (cakanie[0].revents != 0) Citaj(citanie, vysledok.vystup);
        if (cakanie[1].revents != 0) Citaj(citanieChyb, vysledok.chyby);
        if (cakanie[2].revents != 0) {
            const ssize_t poslane =
                ::write(zapis, vstup.data() + zapisane, vstup.size() - zapisane);
            // A pipe may take only part: of 100000 bytes perhaps 65536, and the rest follows in
            // later rounds.
            if (poslane > 0) zapisane += static_cast<std::size_t>(poslane);
            if ((poslane < 0 && errno != EAGAIN && errno != EINTR) || zapisane == vstup.size())
                Zatvor(zapis);
        }
    }
    Zatvor(zapis);
    Zatvor(citanie);
    Zatvor(citanieChyb);
    int stav = 0;
    while (::waitpid(pid, &stav, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal of its own matches neither branch and keeps the initial -1.
    if (zabity)
        vysledok.kod = -2;
    else if (WIFEXITED(stav))
        vysledok.kod = WEXITSTATUS(stav);
    return vysledok;
}
