#pragma once

#include <termios.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "spustac/Spustac.h"

// Linux: a run under a terminal, for a dialog as a person has it at the keyboard: a
// pseudo-terminal of this process's as the program's controlling terminal and all three of its
// standard streams. Whatever the run started ends with the object.
namespace matice::Spustac {

class BehVTerminali {
public:
    // The command (a sandbox around the program, say) from `pracovny`; `stavovyKanal` as in
    // Ziadost.
    BehVTerminali(const std::vector<std::string>& prikaz, const std::filesystem::path& pracovny,
                  const Obmedzenia& obmedzenia, bool stavovyKanal);
    ~BehVTerminali();
    BehVTerminali(const BehVTerminali&) = delete;
    BehVTerminali& operator=(const BehVTerminali&) = delete;

    // Takes what the terminal shows, waiting up to `najviac` for it.
    void Citaj(std::chrono::milliseconds najviac);
    // All the terminal has shown, its CR LF as the terminal sends them.
    const std::string& Obrazovka() const { return obrazovka; }
    // Types `text`, as keys typed at the terminal.
    void Pis(std::string_view text);
    // Whether the program has ended; how, once it has (kod or signal, and the status channel).
    bool Skoncil();
    const Vysledok& Koniec() const { return vysledok; }
    // Whether a process of the run waits for the terminal (a read or poll blocked on it) with
    // nothing typed that it has not taken yet: it waits for a key or a line.
    bool CakaNaTerminal() const;
    // The terminal's settings as the program has them now.
    termios Nastavenie() const;

private:
    struct Stav;
    std::unique_ptr<Stav> stav;
    std::string obrazovka;
    Vysledok vysledok;
};

}  // namespace matice::Spustac
