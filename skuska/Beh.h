#pragma once

#include <termios.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skuska/Izolacia.h"

// One run of a program on one case, as the checker makes it: a copy of the program in a fresh
// temporary folder with the case's inputs/MATICE.TXT beside it, started without a shell from
// another folder, in a session (and so a process group) of its own without a controlling
// terminal, with the case's entries on standard input and then its end, under limits of the
// process. With an Izolacia it runs in that sandbox, and sees nothing of the machine but what
// a program needs to start; without one it runs as the user who started the checker. The
// folder goes afterwards, whatever happened. Runs may be made from several threads at once.
namespace matice::Skuska {

// A fresh folder under the system's temporary one, removed with all in it.
class DocasnyPriecinok {
public:
    DocasnyPriecinok();
    ~DocasnyPriecinok();
    DocasnyPriecinok(const DocasnyPriecinok&) = delete;
    DocasnyPriecinok& operator=(const DocasnyPriecinok&) = delete;
    const std::filesystem::path& Cesta() const { return cesta; }

private:
    std::filesystem::path cesta;
};

struct Obmedzenia {
    std::chrono::milliseconds cas{5000};         // then the program's process group ends
    std::size_t vystup = std::size_t{16} << 20;  // bytes of standard output read at most
    // The limits of the process (setrlimit), 0 for none. A request for more memory than the
    // address space allows fails at once, rather than after the machine has swapped.
    std::uint64_t pamat = std::uint64_t{MATICE_PAMAT_MB} << 20;  // address space, bytes
    std::uint64_t velkostSuboru = std::uint64_t{64} << 20;       // a file written, bytes
    std::uint64_t sekundProcesora = 60;                          // processor time
    std::uint64_t otvorenychSuborov = 256;                       // descriptors
};

struct VysledokBehu {
    std::string vystup;       // standard output, up to the bound
    std::string chyby;        // the end of standard error
    int kod = -1;             // the exit status, where the program exited
    int signal = 0;           // the signal that ended it, where one did
    bool casVyprsal = false;  // it had not ended within the time limit
    bool privelaVystupu = false;
};

// Whatever the program left running (children in its group, or that left it) is ended before
// this returns. In the sandbox an exit status above 128 is the signal that ended the program,
// as the sandbox reports it. Throws std::runtime_error when the run cannot be set up.
VysledokBehu Spusti(const std::filesystem::path& program, const std::optional<std::string>& vstup,
                    const std::string& zadania, const Obmedzenia& obmedzenia,
                    const Izolacia* izolacia = nullptr);

// A run under a terminal: the program's copy in its fresh folder (as Spusti makes it) with a
// pseudo-terminal of the checker's as its controlling terminal and all three standard streams,
// for a dialog as a person has it at the keyboard. Whatever the run started ends with the
// object, and the folder goes.
class BehVTerminali {
public:
    BehVTerminali(const std::filesystem::path& program, const std::optional<std::string>& vstup,
                  const Obmedzenia& obmedzenia, const Izolacia* izolacia);
    ~BehVTerminali();
    BehVTerminali(const BehVTerminali&) = delete;
    BehVTerminali& operator=(const BehVTerminali&) = delete;

    // Takes what the terminal shows, waiting up to `najviac` for it.
    void Citaj(std::chrono::milliseconds najviac);
    // All the terminal has shown, its CR LF as the terminal sends them.
    const std::string& Obrazovka() const { return obrazovka; }
    // Types `text`, as keys typed at the terminal.
    void Pis(std::string_view text);
    // Whether the program has ended; its status (Spusti's kod or signal) once it has.
    bool Skoncil();
    const VysledokBehu& Vysledok() const { return vysledok; }
    // Whether a process of the run waits for the terminal (a read or poll blocked on it) with
    // nothing typed that it has not taken yet: it waits for a key or a line.
    bool CakaNaTerminal() const;
    // The terminal's settings as the program has them now.
    termios Nastavenie() const;

private:
    struct Stav;
    std::unique_ptr<Stav> stav;
    std::string obrazovka;
    VysledokBehu vysledok;
};

struct VysledokNastroja {
    int kod = -1;        // the exit status; 127 where it could not be started
    std::string vystup;  // standard output and error together
};

// A tool of the machine's (CMake, say), found on PATH and trusted: run from `pracovny`, with
// nothing on standard input, its output read whole.
VysledokNastroja SpustiNastroj(const std::vector<std::string>& prikaz,
                               const std::filesystem::path& pracovny);

// Whether the sandbox starts a program of the system; where it does not, why (bwrap's own
// words).
bool IzolaciaFunguje(const Izolacia& izolacia, std::string& preco);

// Makes the checker the one that orphans of its programs fall to, so that none outlives it,
// and lets SIGINT, SIGTERM and SIGHUP end a run as its time limit does, with all it started;
// Spusti then throws Prerusenie.
void PrevezmiSiroty();

// The signal that interrupted the checker.
struct Prerusenie {
    int signal;
};

}  // namespace matice::Skuska
