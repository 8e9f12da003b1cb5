#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pripady/Pripady.h"
#include "skuska/Beh.h"
#include "skuska/Hodnotenie.h"
#include "skuska/Klaves.h"

// Programs run on the cases and compared with this program's runs of them, many runs at once.
// This program runs first, on every case, and never again once another program has run: what
// a program does can change no other's grade.
namespace matice::Skuska {

struct Nastavenia {
    std::vector<const Pripady::Pripad*> pripady;
    Obmedzenia obmedzenia;
    const Izolacia* izolacia = nullptr;  // the sandbox of every run, none where null
    bool crlf = false;                   // this program's line breaks expected as CR LF
    bool prisne = false;                 // the cases left open held to this program's bytes
    // The case under which the key wait is checked (the whole run), none where it is not.
    const Pripady::Pripad* klaves = nullptr;
    unsigned vlakien = 1;  // runs at once
};

// Runs uloha(0) .. uloha(pocet - 1) on `vlakien` threads, in order of their numbers as
// threads come free. The first exception ends the taking of new ones and is thrown here once
// the runs under way have ended.
void Paralelne(std::size_t pocet, unsigned vlakien, const std::function<void(std::size_t)>& uloha);

// This program's run of every case, in the order of the cases.
std::vector<VysledokBehu> Ocakavane(const std::filesystem::path& vzor,
                                    const Nastavenia& nastavenia);

struct VysledokPripadu {
    Hodnotenie hodnotenie;
    double sekund = 0;  // of the program's run
};

// One program's grades: a student's submission, or the one program checked.
struct Vysledky {
    std::string meno;
    std::string problem;  // why nothing was run, where nothing was (then every check failed)
    std::vector<VysledokPripadu> pripady;  // by case, where the program ran
    std::optional<Kontrola> klaves;        // the key wait, where it was checked

    // The cases and the key wait's check, where it was made or was to be made.
    std::size_t Kontrol(std::size_t pripadov, bool klavesu) const {
        return pripadov + (klavesu ? 1 : 0);
    }
    std::size_t Uspechov() const;
    std::size_t Zlyhani(std::size_t kontrol) const { return kontrol - Uspechov(); }
    // The first case that failed, pripady.size() where none did.
    std::size_t PrvyZlyhany() const;
    double Sekund() const;
};

// Every program on every case, and the key wait where it is asked for, in the programs'
// order. `hotovy(p)` runs (on one thread at a time) once program p has been graded.
std::vector<Vysledky> Skusaj(const std::vector<std::filesystem::path>& programy,
                             const std::vector<VysledokBehu>& ocakavane,
                             const Nastavenia& nastavenia,
                             const std::function<void(std::size_t)>& hotovy = {});

}  // namespace matice::Skuska
