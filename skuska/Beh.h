#pragma once

#ifdef __linux__
#include <termios.h>
#endif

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
#include "spustac/Priecinok.h"
#include "spustac/Spustac.h"

// One run of a program on one case, as the checker makes it: a copy of the program in a fresh
// temporary folder with the case's inputs/MATICE.TXT beside it, started (spustac/) without a
// shell from another folder, without a terminal, with the case's entries on standard input
// and then its end, under limits of time, output and the process. With an Izolacia (Linux) it
// runs in that sandbox and sees nothing of the machine but what a program needs to start;
// without one it runs as the user who started the checker. The folder goes afterwards,
// whatever happened. Runs may be made from several threads at once.
namespace matice::Skuska {

using Spustac::DocasnyPriecinok;

struct Obmedzenia {
    std::chrono::milliseconds cas{5000};         // then the run and all it started end
    std::size_t vystup = std::size_t{16} << 20;  // bytes of standard output read at most
    // The limits of the process, 0 for none. A request for more memory than the address
    // space allows fails at once, rather than after the machine has swapped.
    std::uint64_t pamat = std::uint64_t{MATICE_PAMAT_MB} << 20;  // address space, bytes
    std::uint64_t velkostSuboru = std::uint64_t{64} << 20;       // a file written, bytes
    std::uint64_t sekundProcesora = 60;                          // processor time
    std::uint64_t otvorenychSuborov = 256;                       // descriptors
};

struct VysledokBehu {
    std::string vystup;       // standard output, up to the bound
    std::string chyby;        // the end of standard error
    int kod = -1;             // the exit status, where the program exited of itself
    std::string pad;          // how it crashed (a signal, an exception), where it did
    bool casVyprsal = false;  // it had not ended within the time limit
    bool privelaVystupu = false;
    bool nechalProcesy = false;  // it ended while a process it started still ran
};

// Whatever the program left running is ended before this returns. In the sandbox an exit
// status above 128 is the signal that ended the program, as the sandbox reports it. Throws
// std::runtime_error when the run cannot be set up, Spustac::Prerusenie when the checker was
// asked to stop.
VysledokBehu Spusti(const std::filesystem::path& program, const std::optional<std::string>& vstup,
                    const std::string& zadania, const Obmedzenia& obmedzenia,
                    const Izolacia* izolacia = nullptr);

// Whether the sandbox starts a program of the system; where it does not, why (bwrap's own
// words).
bool IzolaciaFunguje(const Izolacia& izolacia, std::string& preco);

#ifdef __linux__
// A run under a terminal: the program's copy in its fresh folder (as Spusti makes it), in the
// sandbox where there is one, with a pseudo-terminal of the checker's as its controlling
// terminal and all three standard streams (spustac/Terminal.h).
class BehVTerminali {
public:
    BehVTerminali(const std::filesystem::path& program, const std::optional<std::string>& vstup,
                  const Obmedzenia& obmedzenia, const Izolacia* izolacia);
    ~BehVTerminali();
    BehVTerminali(const BehVTerminali&) = delete;
    BehVTerminali& operator=(const BehVTerminali&) = delete;

    void Citaj(std::chrono::milliseconds najviac);
    const std::string& Obrazovka() const;
    void Pis(std::string_view text);
    // Whether the program has ended; its status (as Spusti's) once it has.
    bool Skoncil();
    const VysledokBehu& Vysledok() const { return vysledok; }
    bool CakaNaTerminal() const;
    termios Nastavenie() const;

private:
    struct Stav;
    std::unique_ptr<Stav> stav;
    VysledokBehu vysledok;
};
#endif

}  // namespace matice::Skuska
