#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// One run of a program, as the checker and the tests make it: started without a shell from a
// working folder, without a terminal or console, with its entries on standard input and then
// its end, under limits of time, output and the process's resources, its standard error
// kept; whatever it started is ended with it. One part for each kind of system:
// - POSIX (SpustacPosix.cpp): fork, then in the child a session (so a process group) of its
//   own, the limits of the process and exec (posix_spawn cannot set those limits); the
//   group ended at the end;
// - Linux adds the subreaper (PrevezmiSiroty), which ends what leaves the group too; on
//   macOS and FreeBSD a child that leaves the group (setsid) is beyond the run's reach;
// - Windows: CreateProcessW without a console, in a job object that ends every process of
//   the run and limits how many there are at once.
// In WebAssembly only the folders of a run (Priecinok.h) are here.
namespace matice::Spustac {

struct Obmedzenia {
    std::chrono::milliseconds cas{5000};        // then the run and all it started end
    std::size_t vystup = std::size_t{1} << 30;  // bytes of standard output read at most
    std::size_t chyby = std::size_t{1} << 30;   // bytes of standard error kept (its end)
    // Of the process (setrlimit where the system has it), 0 for none.
    std::uint64_t pamat = 0;              // address space, bytes
    std::uint64_t velkostSuboru = 0;      // a file written, bytes
    std::uint64_t sekundProcesora = 0;    // processor time
    std::uint64_t otvorenychSuborov = 0;  // descriptors
    unsigned procesov = 0;                // processes at once (Windows' job object), 0 none
};

// Where standard output goes: the pipe the run reads, or (for the tests) somewhere that
// refuses every write.
enum class Vystup {
    Rura,           // a pipe that the run reads
    LenNaCitanie,   // a file opened for reading only
    ZatvorenaRura,  // a pipe whose reading end is closed before the start
    PlnyDisk,       // a device that is always full (POSIX)
    Zatvoreny,      // no descriptor at all (POSIX)
};

struct Ziadost {
    std::vector<std::string> prikaz;  // the program (a path) and its arguments, in UTF-8
    std::filesystem::path pracovny;   // the working folder
    std::string vstup;                // all of standard input, then its end
    Obmedzenia obmedzenia;
    Vystup vystup = Vystup::Rura;
    std::filesystem::path suborNaCitanie;  // the file of Vystup::LenNaCitanie
    // When not empty, the input is sent only once standard output holds this text.
    std::string vstupPo;
    // POSIX: runs in the child just before the program starts (limits, another user); only
    // calls that are safe after fork.
    std::function<void()> predSpustenim;
    // Linux: a pipe on the child's descriptor 3 whose text comes back in Vysledok::stav (a
    // sandbox's report of how the program inside it ended).
    bool stavovyKanal = false;
};

struct Vysledok {
    std::string vystup;       // standard output, up to its bound
    std::string chyby;        // the end of standard error
    std::string stav;         // the text of the status channel, where it was asked for
    int kod = -1;             // the exit status, where the program exited
    int signal = 0;           // POSIX: the signal that ended it, where one did
    bool casVyprsal = false;  // it had not ended within the time limit
    bool privelaVystupu = false;
    // It ended of itself while a process it had started still ran (ended by the run then).
    // What leaves the program's process group in a session of its own, or runs in a sandbox
    // whose end ends it, is not seen (POSIX).
    bool nechalProcesy = false;
    bool spustil = true;  // false: the program could not be started at all
};

// Throws std::runtime_error when the run cannot be set up, and Prerusenie when the process
// that makes it was asked to stop (PrevezmiSiroty) while it ran. On POSIX the first run has
// this process ignore SIGPIPE: a program may end before it has read all its entries.
Vysledok Spusti(const Ziadost& ziadost);

// Runs `praca` while no run makes a child: a file written in it (a copy of a program) is then
// held open by no child when it is started.
void BezNovychDeti(const std::function<void()>& praca);

// A trusted tool of the machine's (CMake, say), found on PATH: run from `pracovny` with
// nothing on standard input and no limit, its output and errors together.
Vysledok SpustiNastroj(const std::vector<std::string>& prikaz,
                       const std::filesystem::path& pracovny);

// The process that makes runs is the one that what its programs leave falls to (Linux), so
// that nothing outlives it; SIGINT, SIGTERM and SIGHUP (Ctrl+C and Ctrl+Break on Windows) end
// a run as its time limit does, and Spusti then throws Prerusenie.
void PrevezmiSiroty();

struct Prerusenie {
    int signal;
};

// How a run ended that did not end with an exit status of its own choice, in words: "signalom
// SIGSEGV (Segmentation fault)" (POSIX), "vynimkou 0xC0000005 (...)" for a crash's status on
// Windows; empty for an ordinary exit status.
std::string AkoPadol(const Vysledok& vysledok);

}  // namespace matice::Spustac
