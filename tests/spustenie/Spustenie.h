#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "spustac/Priecinok.h"

// A fresh directory under the system's temporary directory, removed with everything in it.
using matice::Spustac::DocasnyPriecinok;

struct Vysledok {
    std::string vystup;   // all of standard output
    std::string chyby;    // all of standard error
    int kod = -1;         // exit status; -1 when ended by a signal, -2 when it had to be killed
    bool nechal = false;  // it ended while a process it had started still ran (native runs)
};

// Where the program's standard output goes. All but the first refuse every write.
enum class Vystup {
    Rura,           // a pipe that the test reads
    LenNaCitanie,   // a file opened for reading only
    ZatvorenaRura,  // a pipe whose reading end is closed before the start (SIGPIPE ignored)
#ifndef _WIN32
    PlnyDisk,   // /dev/full
    Zatvoreny,  // no descriptor at all
#endif
};

struct Moznosti {
    std::chrono::seconds limit = std::chrono::minutes(3);
    Vystup vystup = Vystup::Rura;
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    // Runs in the child just before the program starts (limits, another user); it may only
    // make calls that are safe after fork().
    std::function<void()> predSpustenim;
    // When not empty, the input is sent only once standard output holds this text.
    std::string vstupPo;
#endif
};

// Runs `prikaz` (the program and its arguments) in its own session, so with no controlling
// terminal, from `pracovny`, with `vstup` as all of its standard input. A run that has not
// ended within the limit is killed. On Windows the program runs detached from any console,
// and every line break of its output must be CR LF; they come back as LF. In the WebAssembly
// build the program runs under node.
Vysledok Spusti(const std::vector<std::string>& prikaz, const std::filesystem::path& pracovny,
                const std::string& vstup, const Moznosti& moznosti);

inline Vysledok SpustiBezTerminalu(const std::vector<std::string>& prikaz,
                                   const std::filesystem::path& pracovny, const std::string& vstup,
                                   std::chrono::seconds limit = std::chrono::minutes(3)) {
    Moznosti moznosti;
    moznosti.limit = limit;
    return Spusti(prikaz, pracovny, vstup, moznosti);
}

// Copies the built program into `priecinok` with `subor` (when given) as its
// inputs/MATICE.TXT; returns the copy's path.
std::filesystem::path PripravProgram(const std::filesystem::path& priecinok,
                                     const std::optional<std::string>& subor);

// The path in UTF-8, whatever the platform's own encoding.
using matice::Spustac::Utf8;

// Whether a process of that number runs: on POSIX whether the number is taken (by a process
// not yet waited for), on Windows whether the process has not ended.
bool Bezi(long pid);

// Every path below `koren`, for telling whether a run left anything behind.
std::string ZoznamSuborov(const std::filesystem::path& koren);
