#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "pripady/Pripady.h"
#include "skuska/Beh.h"
#include "skuska/Hodnotenie.h"

// Programs run on the cases and compared with this program's runs of them, many runs at once.
// This program runs first, on every case, and never again once another program has run: what
// a program does can change no other's grade.
namespace matice::Skuska {

struct Nastavenia {
    std::vector<const Pripady::Pripad*> pripady;
    Obmedzenia obmedzenia;
    const Izolacia* izolacia = nullptr;  // the sandbox of every run, none where null
    bool crlf = false;                   // this program's line breaks expected as CR LF
    unsigned vlakien = 1;                // runs at once
};

// This program's run of every case, in the order of the cases.
std::vector<VysledokBehu> Ocakavane(const std::filesystem::path& vzor,
                                    const Nastavenia& nastavenia);

struct VysledokPripadu {
    Hodnotenie hodnotenie;
    double sekund = 0;  // of the program's run
};

// Every program on every case: [program][case]. `hotovy(p)` runs (on one thread at a time)
// once every case of program p has been graded.
std::vector<std::vector<VysledokPripadu>> Skusaj(
    const std::vector<std::filesystem::path>& programy, const std::vector<VysledokBehu>& ocakavane,
    const Nastavenia& nastavenia, const std::function<void(std::size_t)>& hotovy = {});

}  // namespace matice::Skuska
