#pragma once

// What the POSIX part of the runs (SpustacPosix.cpp) shares with the system's own part (the
// Linux subreaper, SpustacLinux.cpp, or SpustacBsd.cpp elsewhere): the child as it is made,
// and the record of the children that the runs made.
#include <sys/types.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "spustac/Spustac.h"

namespace matice::Spustac {

// A child about to be made: its command, its folder, the ends of its standard streams (and of
// the status channel, -1 without one) and its limits.
struct Dieta {
    std::vector<std::string> prikaz;
    std::string pracovny;
    int vstup = -1, vystup = -1, chyby = -1, stav = -1;
    const Obmedzenia* obmedzenia = nullptr;
    bool sigpipeIgnorovany = false;
    bool terminal = false;  // vstup is a terminal, to become the child's controlling one
    const std::function<void()>* predSpustenim = nullptr;
    std::vector<char*> argumenty;
    std::string program;   // the file that prikaz[0] names
    int deskriptorov = 0;  // where close_range is missing: the descriptors that the child closes

    // Makes the child, counted among the runs' own from the moment it exists; returns once it
    // has started its program (or failed to).
    pid_t Zacni();
    // Ends the child's group and all that fell to this process, and waits for the child.
    // Returns whether a process of the child's group still ran once the child had ended of
    // itself (`skoncil`).
    static bool Ukonci(pid_t pid, bool skoncil, int& stavProcesu);
    // Throws Prerusenie where a signal asked the runs to stop.
    static void OverPrerusenie();

private:
    [[noreturn]] void Spust() const;
};

// A pipe whose both ends close on exec.
void Rura(int konce[2]);
// Held while a child is made: a child is never made while a file of the runs is open for
// writing (BezNovychDeti).
std::mutex& ZamokDeti();
void ZaznamenajDieta(pid_t pid);  // with ZamokDeti held
void ZabudniDieta(pid_t pid);
bool JeNase(pid_t pid);  // with ZamokDeti held
// The children that orphans of the runs' programs have become (Linux): those that have ended
// already waited for, so that only the living count as left behind; then all of them ended
// and waited for.
void PochovajSiroty();
void UkonciSiroty();
// The handlers of SIGINT, SIGTERM and SIGHUP that stop the runs.
void NastavPrerusenie();

}  // namespace matice::Spustac
