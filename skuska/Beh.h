#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// One run of a program on one case, as the checker makes it: a copy of the program in a fresh
// temporary folder with the case's inputs/MATICE.TXT beside it, started without a shell from
// another folder, in a session (and so a process group) of its own without a controlling
// terminal, with the case's entries on standard input and then its end. The folder goes
// afterwards, whatever happened. This is no sandbox: the program runs as the user who started
// the checker.
namespace matice::Skuska {

struct Obmedzenia {
    std::chrono::milliseconds cas{5000};         // then the program's process group ends
    std::size_t vystup = std::size_t{16} << 20;  // bytes of standard output read at most
};

struct VysledokBehu {
    std::string vystup;       // standard output, up to the bound
    int kod = -1;             // the exit status, where the program exited
    int signal = 0;           // the signal that ended it, where one did
    bool casVyprsal = false;  // it had not ended within the time limit
    bool privelaVystupu = false;
};

// Whatever the program left running (children in its group, or that left it) is ended before
// this returns. Throws std::runtime_error when the run cannot be set up.
VysledokBehu Spusti(const std::filesystem::path& program, const std::optional<std::string>& vstup,
                    const std::string& zadania, const Obmedzenia& obmedzenia);

// Makes the checker the one that orphans of its programs fall to, so that none outlives it,
// and lets SIGINT, SIGTERM and SIGHUP end a run as its time limit does, with all it started;
// Spusti then throws Prerusenie.
void PrevezmiSiroty();

// The signal that interrupted the checker.
struct Prerusenie {
    int signal;
};

}  // namespace matice::Skuska
