#include "skuska/Klaves.h"

#include <chrono>
#include <sstream>

#include "skuska/Hodnotenie.h"

namespace matice::Skuska {

namespace {

using Hodiny = std::chrono::steady_clock;
constexpr std::chrono::milliseconds Krok(20);

// The key typed: no output of the program holds it, so where it shows it is the terminal's
// echo.
constexpr char Klaves = '@';

// What the terminal does with what a person types: Enter is CR, which it turns into LF.
std::string AkoKlavesy(const std::string& zadania) {
    std::string klavesy = zadania;
    for (char& znak : klavesy)
        if (znak == '\n') znak = '\r';
    return klavesy;
}

// What the terminal shows of the keys it echoes: a CR as CR LF.
std::string Ozvena(const std::string& klavesy) {
    std::string ozvena;
    for (const char znak : klavesy)
        ozvena += znak == '\r' ? std::string("\r\n") : std::string(1, znak);
    return ozvena;
}

// The settings a key wait changes for a while and must give back.
bool RovnakyTerminal(const termios& a, const termios& b) {
    constexpr tcflag_t Riadok = ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
    constexpr tcflag_t Vstup = ICRNL | IXON;
    return (a.c_lflag & Riadok) == (b.c_lflag & Riadok) &&
           (a.c_iflag & Vstup) == (b.c_iflag & Vstup) && (a.c_oflag & OPOST) == (b.c_oflag & OPOST);
}

// Reads the terminal until the run ends or the time is up; whether it ended.
bool PockajNaKoniec(BehVTerminali& beh, std::chrono::milliseconds najviac) {
    const auto koniec = Hodiny::now() + najviac;
    while (!beh.Skoncil() && Hodiny::now() < koniec) beh.Citaj(Krok);
    return beh.Skoncil();
}

constexpr const char* AkoCakat =
    " (terminal bez kanonickeho rezimu a bez ozveny: _getch na Windows, termios s vypnutym "
    "ICANON a ECHO na Linuxe a macOS)";

}  // namespace

Kontrola SkusKlaves(const std::filesystem::path& program, const Pripady::Pripad& pripad,
                    const Obmedzenia& obmedzenia, const Izolacia* izolacia) {
    BehVTerminali beh(program, pripad.vstup, obmedzenia, izolacia);
    const termios povodny = beh.Nastavenie();
    const auto koniec = Hodiny::now() + obmedzenia.cas;
    std::ostringstream sekund;
    sekund << static_cast<double>(obmedzenia.cas.count()) / 1000;
    const std::string limit = sekund.str();

    // The entries, typed once the program asks for them or waits for the terminal.
    const std::string klavesy = AkoKlavesy(pripad.zadania);
    for (bool napisane = klavesy.empty(); !napisane;) {
        if (Hodiny::now() >= koniec) return {false, "Do " + limit + " s sa nepytal na exponent."};
        beh.Citaj(Krok);
        if (beh.Skoncil())
            return {false, "Skoncil " + AkoSkoncil(beh.Vysledok(), obmedzenia) +
                               " skor, nez sa spytal na exponent."};
        if (beh.Obrazovka().find("Exponent=") != std::string::npos || beh.CakaNaTerminal()) {
            // Where the terminal echoes, its echo says the entries have reached it, to be taken
            // by the program; until then the program may still seem to wait for them.
            const std::size_t od = beh.Obrazovka().size();
            const bool ozvena = (beh.Nastavenie().c_lflag & ECHO) != 0;
            beh.Pis(klavesy);
            napisane = true;
            while (ozvena && beh.Obrazovka().find(Ozvena(klavesy), od) == std::string::npos &&
                   !beh.Skoncil() && Hodiny::now() < koniec)
                beh.Citaj(Krok);
        }
    }
    // The rest of the output, then the wait: blocked on the terminal with all typed taken.
    for (;;) {
        if (Hodiny::now() >= koniec)
            return {false, "Do " + limit + " s neskoncil ani nezacal cakat na klaves."};
        beh.Citaj(Krok);
        if (beh.Skoncil())
            return {false,
                    "Po vystupe necaka na klaves: s terminalom ma po vypise pockat na jeden "
                    "stlaceny klaves, a az potom skoncit (skoncil " +
                        AkoSkoncil(beh.Vysledok(), obmedzenia) + ")."};
        if (beh.CakaNaTerminal()) break;
    }
    const std::size_t predKlavesom = beh.Obrazovka().size();
    beh.Pis(std::string(1, Klaves));
    if (!PockajNaKoniec(beh, obmedzenia.cas)) {
        beh.Pis("\r");
        const bool poEnter = PockajNaKoniec(beh, obmedzenia.cas);
        const bool ozvena = beh.Obrazovka().find(Klaves, predKlavesom) != std::string::npos;
        if (!poEnter) return {false, "Po klavese ani po Enter neskoncil do " + limit + " s."};
        return {false, std::string("Caka na Enter: ma skoncit po jednom klavese, bez Enter") +
                           (ozvena ? " a bez jeho ozveny" : "") + AkoCakat + "."};
    }
    if (beh.Vysledok().kod != 0)
        return {false, "Po klavese skoncil " + AkoSkoncil(beh.Vysledok(), obmedzenia) +
                           ", ocakava sa kod 0."};
    if (beh.Obrazovka().find(Klaves, predKlavesom) != std::string::npos)
        return {false, std::string("Stlaceny klaves sa vypisal na terminal: ma sa precitat bez "
                                   "ozveny") +
                           AkoCakat + "."};
    if (!RovnakyTerminal(povodny, beh.Nastavenie()))
        return {false,
                "Po skonceni nechal terminal zmeneny: nastavenie terminalu, ktore pocas cakania "
                "zmeni, ma pred koncom vratit, ako bolo."};
    return {true,
            "Po vystupe caka na jeden klaves bez Enter a bez ozveny, potom skonci s kodom 0 a "
            "terminal necha, ako bol."};
}

}  // namespace matice::Skuska
