// matice-skuska: runs a student's program, or each program of a class's submissions, on this
// program's cases and compares its standard output, byte for byte, and its exit status with
// what this program does on the same case; for a difference it shows the first one and what
// it usually means. Every submitted program runs in a sandbox where the machine has one.
#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platforma/Platforma.h"
#include "pripady/Pripady.h"
#include "skuska/Beh.h"
#include "skuska/Izolacia.h"
#include "skuska/Skusanie.h"
#include "skuska/Spravy.h"
#include "skuska/Spustitelny.h"
#include "skuska/Trieda.h"
#include "skuska/Triedy.h"
#include "spustac/Priecinok.h"
#include "spustac/Spustac.h"

namespace fs = std::filesystem;
using namespace matice;
using Pripady::Pripad;

namespace {

// Printed by --help as it stands. The defaults of the limits are only described here: CitajVolby
// leaves an absent option alone, so they come from Obmedzenia, and a change there needs one here
// too.
constexpr std::string_view Pomoc =
    R"(Pouzitie: matice-skuska [MOZNOSTI] PROGRAM
         matice-skuska --trieda PRIECINOK [MOZNOSTI]
         matice-skuska --triedy PRIECINOK [--junit SUBOR]

Spusti PROGRAM (vas program, napriklad ./a.out) na kazdom pripade programu matice a porovna
jeho standardny vystup, bajt po bajte, a jeho navratovy kod s tym, co na tom istom pripade
urobi matice. Kazdy pripad sa spusti v novom docasnom priecinku s kopiou programu a jeho
inputs/MATICE.TXT, z ineho pracovneho priecinka, bez terminalu a bez shellu, so zadaniami
pripadu na standardnom vstupe a potom s jeho koncom; s pripadom skonci vsetko, co spustil.

Na Linuxe bezi kazdy program izolovany programom bubblewrap (bwrap): bez siete, vo vlastnom priestore
procesov (co spustil, skonci s nim), s povolenim len citat systemove programy a kniznice, bez
domovskeho priecinka, bez /tmp pocitaca, bez priecinka skusky a jej vzoroveho programu; pisat
moze len do svojho docasneho priecinka. Nie je to virtualny stroj: chyba jadra systemu je mimo
nej. Kde bwrap chyba alebo sa nespusti, skuska to povie; jeden program vtedy spusti bez
izolacie, triedu bez izolacie hodnoti len s volbou --bez-izolacie. Na Windows a macOS
bubblewrap nie je: programy tam bezia s vasimi pravami.

Sprava je kratka: pripady, ktore presli, su len ich pocet; pripady, ktore zlyhali z jedneho
dovodu, ukaze prvy cely a ostatne len menom. Druhy vysledkov:
  USPECH     rovnaky vystup a kod
  NAD RAMEC  zadanie vysledok pripadu neurcuje (koniec vstupu pred exponentom, cislo mimo
             32 bitov, matica nad pamat) a program skoncil sam: to staci, pripad presiel
  ROZDIEL    iny vystup: prvy rozdiel (riadok, stlpec, cast vystupu, ocakavany a vypisany
             riadok s viditelnymi medzerami: medzera ·, tabulator →, CR ␍, koniec riadku ↵),
             co taky rozdiel zvycajne znamena, zadania pripadu, jeho vstupny subor, chybovy
             vystup programu a ako skoncil
  INY KOD    rovnaky vystup, iny navratovy kod
  NESKONCIL  neskoncil do casoveho limitu (napriklad caka na klaves aj bez terminalu)
  SIGNAL     ukonceny signalom (napriklad pad programu)
  PRIVELA    vypisal viac, nez sa cita (napriklad vystup, ktory sa opakuje bez konca)
  NECHAL     skoncil, ale proces, ktory spustil, bezal dalej (mimo izolacie)
Potom KLAVES: cely beh este raz s terminalom; po vystupe ma program cakat na jeden klaves
bez Enter a bez ozveny, potom skoncit s kodom 0 a terminal nechat, ako bol (len na Linuxe
a bez --pripad). Na konci riadok "N passed, N failed"; navratovy kod 0 len ked vsetko preslo.
Subor, ktory nie je program pre tento system (zdrojovy subor, skript bez interpretera,
program pre iny system), sa nespusti: povie sa to a navratovy kod je 2.

Trieda (--trieda PRIECINOK): kazdy podpriecinok je jedno odovzdanie, pomenovane podla neho;
jeho program je jediny spustitelny subor v nom (alebo subor z volby --program). Odovzdania sa
hodnotia naraz (-j), na tych istych pripadoch; vypise sa riadok za kazde odovzdanie (presli,
zlyhali, prvy zlyhany pripad a jeho druh) a sucet. Navratovy kod 0, ked kazde odovzdanie
preslo kazdym pripadom, inak 1.

Moznosti:
  --pripad NAZOV      len tento pripad, moze byt aj viackrat (zoznam: --zoznam)
  --zoznam            vypise nazvy a popisy pripadov a skonci
  --junit SUBOR       zapise vysledky ako JUnit XML (pre automaticke hodnotenie a CI)
  --zapis PRIECINOK   zapise kazdy pripad ako subory: NAZOV/inputs/MATICE.TXT, zadania.txt,
                      vystup.txt (ocakavany vystup), kod.txt (ocakavany kod), popis.txt;
                      PROGRAM vtedy netreba
  --crlf              ocakava riadky ukoncene CR LF (program zostaveny na Windows)
  --limit SEKUNDY     casovy limit jedneho behu (5, ak nie je dany)
  --najviac BAJTOV    najviac bajtov vystupu jedneho behu (16777216, ak nie je dany)
  --pamat MB          najviac adresneho priestoru programu (4096; 0 bez limitu)
  --subor MB          najvacsi subor, ktory program zapise (64; 0 bez limitu)
  --procesor SEKUNDY  najviac casu procesora jedneho behu (60; 0 bez limitu)
  --deskriptory N     najviac otvorenych suborov programu (256; 0 bez limitu)
  --prisne            aj pripady, ktorych vysledok zadanie neurcuje, porovna s programom
                      matice bajt po bajte
  --podrobne          vypise kazdy pripad, aj ten, ktory presiel, a kazdy rozdiel cely
  --bez-izolacie      programy bezia bez bubblewrap, s pravami pouzivatela skusky
  --help              tento text
Vlastne triedy (--triedy PRIECINOK): prelozi triedy Komplex, Matica, StvorcovaMatica a
KomplexnaMatica z PRIECINKA (usporiadaneho ako zadanie, komplex/, matica/, komplexna_matica/,
app/, alebo vsetko v jednom priecinku; vas main sa vynecha) s kontrolami kazdej operacie zo
zadania, kazdu kontrolu samostatne a so sanitizermi, kde ich prekladac ma; pri chybe povie
pravidlo, ktore trieda porusila. Potrebuje CMake a prekladac C++. --junit zapise vysledky.

Pre triedu:
  --trieda PRIECINOK  ohodnoti kazde odovzdanie v PRIECINKU
  --program NAZOV     program odovzdania je subor NAZOV v jeho priecinku
  -j N                kolko behov naraz (predvolene tolko, kolko procesorov moze pouzit)
  --csv SUBOR         vysledky ako CSV (UTF-8, RFC 4180)
  --html SUBOR        vysledky ako stranka: tabulka odovzdani a pripadov, prve rozdiely
  --junit-priecinok PRIECINOK
                      jeden subor JUnit XML za kazde odovzdanie, NAZOV.xml

Vzorovy program je matice v tom istom priecinku ako matice-skuska; spusti sa na kazdom
pripade raz, skor nez akykolvek iny program.
)";

// The command line as read, before any case or file is looked up. An empty optional means the
// option was not given, which CitajVolby needs to refuse options that do not go together and main
// needs to choose what to do.
struct Volby {
    std::optional<fs::path> program;
    std::vector<std::string> pripady;
    std::optional<fs::path> junit;
    std::optional<fs::path> zapis;
    std::optional<fs::path> trieda;
    std::optional<fs::path> triedy;
    std::optional<std::string> nazovProgramu;
    std::optional<fs::path> csv;
    std::optional<fs::path> html;
    std::optional<fs::path> junitPriecinok;
    std::optional<unsigned> vlakien;
    bool zoznam = false;
    bool crlf = false;
    bool bezIzolacie = false;
    bool prisne = false;
    bool podrobne = false;
    Skuska::Obmedzenia obmedzenia;
};

// The checker's own path, whose folder holds the reference.
fs::path CestaSkusky() {
    Platforma::RetazecCesty cesta;
    if (Platforma::DajCestuProgramu(cesta) != Platforma::StavCesty::Ok)
        throw std::runtime_error("nepodarilo sa zistit cestu k matice-skuska");
    return fs::path(cesta);
}

// This program beside the checker, as the build and the install place them.
#ifdef _WIN32
constexpr const char* NazovVzoru = "matice.exe";
#else
constexpr const char* NazovVzoru = "matice";
#endif

// The command line's words in UTF-8: on Windows from the command line itself, since the C
// runtime's words are in the code page, which holds few of the letters a path may have.
std::vector<std::string> Argumenty(int pocet, char** argumenty) {
#ifdef _WIN32
    int slov = 0;
    // Gives one block that holds the array and its words, so a single LocalFree releases it, after
    // the words have been copied as UTF-8. Where it gives null, the runtime's own words are used
    // below.
    wchar_t** slova = ::CommandLineToArgvW(::GetCommandLineW(), &slov);
    if (slova != nullptr) {
        std::vector<std::string> vysledok;
        for (int i = 0; i < slov; ++i) vysledok.push_back(Spustac::Utf8(fs::path(slova[i])));
        ::LocalFree(slova);
        return vysledok;
    }
#endif
    return {argumenty, argumenty + pocet};
}

// Leaves through std::exit, so no caller has to handle a bad command line. Locals are not
// destroyed, but the atexit handlers run, among them the one that gives the Windows console its
// code page back.
[[noreturn]] void ZlePouzitie(const std::string& co) {
    std::cerr << "matice-skuska: " << co << "\n(matice-skuska --help povie viac)\n";
    std::exit(2);
}

// Goes through the words once; the two lambdas that take a value move the loop's own index. Checks
// between options wait until the end, so the order of the options does not matter. An option given
// twice keeps its last value, except --pripad, which collects them.
Volby CitajVolby(const std::vector<std::string>& argumenty) {
    Volby volby;
    const auto pocet = static_cast<int>(argumenty.size());
    for (int i = 1; i < pocet; ++i) {
        const std::string_view volba = argumenty[static_cast<std::size_t>(i)];
        const auto hodnota = [&]() -> std::string {
            if (i + 1 >= pocet) ZlePouzitie(std::string(volba) + " potrebuje hodnotu");
            // Moves i onto the value, so the loop goes on after it: in "--limit 5 ./a.out" word 1
            // takes word 2 and the loop continues at word 3. The value is taken even where it
            // starts with a dash.
            return argumenty[static_cast<std::size_t>(++i)];
        };
        const auto cislo = [&](double najmenej) {
            const std::string text = hodnota();
            char* koniec = nullptr;
            const double x = std::strtod(text.c_str(), &koniec);
            // The whole word must be a number: "12abc" stops strtod at the 'a' and is refused. The
            // comparisons are written negated because NaN fails both, and so is refused too; the
            // upper bound also refuses infinity.
            if (text.empty() || *koniec != '\0' || !(x >= najmenej) || !(x < 1e15))
                ZlePouzitie(std::string(volba) + ": zle cislo " + text);
            return x;
        };
        // Fractions are allowed: 64 gives 67108864 bytes, 0.5 gives 524288, and 0 stays 0, which
        // the help describes as no limit.
        const auto mebibajtov = [&] { return static_cast<std::uint64_t>(cislo(0) * 1048576); };
        if (volba == "--help" || volba == "-h") {
            std::cout << Pomoc;
            std::exit(0);
        } else if (volba == "--pripad") {
            volby.pripady.push_back(hodnota());
        } else if (volba == "--zoznam") {
            volby.zoznam = true;
        } else if (volba == "--junit") {
            volby.junit = Spustac::CestaZUtf8(hodnota());
        } else if (volba == "--zapis") {
            volby.zapis = Spustac::CestaZUtf8(hodnota());
        } else if (volba == "--crlf") {
            volby.crlf = true;
        } else if (volba == "--limit") {
            // Kept in milliseconds, so fractions of a second count: 2.5 becomes 2500, and the
            // least allowed, 0.1, becomes 100.
            volby.obmedzenia.cas =
                std::chrono::milliseconds(static_cast<long long>(cislo(0.1) * 1000));
        } else if (volba == "--najviac") {
            volby.obmedzenia.vystup = static_cast<std::size_t>(cislo(1));
        } else if (volba == "--pamat") {
            volby.obmedzenia.pamat = mebibajtov();
        } else if (volba == "--subor") {
            volby.obmedzenia.velkostSuboru = mebibajtov();
        } else if (volba == "--procesor") {
            volby.obmedzenia.sekundProcesora = static_cast<std::uint64_t>(cislo(0));
        } else if (volba == "--deskriptory") {
            volby.obmedzenia.otvorenychSuborov = static_cast<std::uint64_t>(cislo(0));
        } else if (volba == "--bez-izolacie") {
            volby.bezIzolacie = true;
        } else if (volba == "--prisne") {
            volby.prisne = true;
        } else if (volba == "--podrobne") {
            volby.podrobne = true;
        } else if (volba == "--trieda") {
            volby.trieda = Spustac::CestaZUtf8(hodnota());
        } else if (volba == "--triedy") {
            volby.triedy = Spustac::CestaZUtf8(hodnota());
        } else if (volba == "--program") {
            volby.nazovProgramu = hodnota();
        } else if (volba == "-j") {
            volby.vlakien = static_cast<unsigned>(cislo(1));
        } else if (volba == "--csv") {
            volby.csv = Spustac::CestaZUtf8(hodnota());
        } else if (volba == "--html") {
            volby.html = Spustac::CestaZUtf8(hodnota());
        } else if (volba == "--junit-priecinok") {
            // A mistyped option is refused here and not taken for the program's path. A lone "-"
            // passes on as a path.
            volby.junitPriecinok = Spustac::CestaZUtf8(hodnota());
        } else if (volba.starts_with("-") && volba != "-") {
            ZlePouzitie("neznama moznost " + std::string(volba));
        } else if (volby.program) {
            ZlePouzitie("len jeden PROGRAM");
        } else {
            volby.program = Spustac::CestaZUtf8(volba);
        }
    }
    // Each of the three that is given adds 1, so a sum above 1 means two kinds of run were asked
    // for at once. The --zapis and --zoznam options are not counted: main handles them first,
    // whatever else is given.
    if ((volby.trieda ? 1 : 0) + (volby.program ? 1 : 0) + (volby.triedy ? 1 : 0) > 1)
        ZlePouzitie("PROGRAM, --trieda alebo --triedy, len jedno");
    if (!volby.trieda && (volby.nazovProgramu || volby.csv || volby.html || volby.junitPriecinok))
        ZlePouzitie("--program, --csv, --html a --junit-priecinok patria k --trieda");
    if (volby.trieda && volby.junit) ZlePouzitie("pre triedu --junit-priecinok, nie --junit");
    // Listing and writing out the cases run no student's program, so they are the two uses that
    // need none named.
    if (!volby.program && !volby.trieda && !volby.triedy && !volby.zoznam && !volby.zapis)
        ZlePouzitie("chyba PROGRAM");
    return volby;
}

// The sandbox for the students' programs; none, with a word of why, where it cannot be had.
std::optional<Skuska::Izolacia> Izoluj(const fs::path& vzor, bool trieda) {
#ifdef __linux__
    std::optional<Skuska::Izolacia> izolacia = Skuska::NajdiIzolaciu({vzor, CestaSkusky()});
    // Stands as the reason where no sandbox was found, since the && below then skips the trial of
    // it.
    std::string preco = "bwrap nie je v PATH";
    if (izolacia && Skuska::IzolaciaFunguje(*izolacia, preco)) return izolacia;
    std::cerr << "matice-skuska: programy sa nedaju izolovat, lebo bubblewrap chyba alebo sa "
                 "nespusti ("
              << preco << "); nainstalujte balik bubblewrap (apt-get install bubblewrap).\n";
#else
    (void)vzor;
    std::cerr << "matice-skuska: izolacia programov (bubblewrap) je len na Linuxe.\n";
#endif
    // A class is not graded with the user's rights unless --bez-izolacie asks for it, and with
    // that option the callers do not come here at all. So for a class this function either returns
    // a sandbox or ends the checker with 2; a single program goes on with only a warning.
    if (trieda) {
        std::cerr << "matice-skuska: bez izolacie sa trieda hodnoti len s volbou "
                     "--bez-izolacie.\n";
        std::exit(2);
    }
    std::cerr << "matice-skuska: program sa spusti bez izolacie, s vasimi pravami.\n";
    return std::nullopt;
}

// Progress where standard error is a terminal: how many are done, and for how long, the clock
// going on each second while a long run holds them all.
class Priebeh {
public:
    // Where standard error is no terminal, no thread starts and nothing is drawn, so logs stay
    // free of control codes. The thread starts in the body, once every member it uses has been
    // initialised, whatever their order in the class.
    Priebeh(std::size_t pocet, const char* nazov)
        : vsetkych(pocet), coho(nazov), ukaz(Platforma::ChybovyVystupJeTerminal()) {
        if (!ukaz) return;
        hodiny = std::thread([this] {
            std::unique_lock<std::mutex> zamok(mutex);
            // Draws at once, then after each second without an end. The wait gives up the mutex,
            // so Dalsi can count meanwhile, and it returns early once hotovo is set.
            do Ukaz();
            while (!koniec.wait_for(zamok, std::chrono::seconds(1), [this] { return hotovo; }));
        });
    }
    ~Priebeh() {
        if (!ukaz) return;
        {
            // Set under the mutex, so the change cannot fall between the clock's test of hotovo
            // and its going to sleep, where the notification would be lost.
            const std::lock_guard<std::mutex> zamok(mutex);
            hotovo = true;
        }
        koniec.notify_one();
        // The clock has to be gone before the line is cleared, or it could draw once more over
        // what is printed next.
        hodiny.join();
        std::fputs("\r\033[K", stderr);
    }
    Priebeh(const Priebeh&) = delete;
    Priebeh& operator=(const Priebeh&) = delete;
    // Called from whichever thread finished a program. The mutex guards the count against the
    // clock thread and keeps two drawings from mixing.
    void Dalsi() {
        const std::lock_guard<std::mutex> zamok(mutex);
        ++hotovych;
        Ukaz();
    }

private:
    // The caller holds the mutex, since this reads hotovych and writes the shared line.
    void Ukaz() const {
        if (!ukaz) return;
        const auto sekund = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::steady_clock::now() - zaciatok)
                                .count();
        // Goes back to the start of the line and clears it, so a shorter text leaves no rest of a
        // longer one. After 125 seconds the time reads 2:05.
        std::fprintf(stderr, "\r\033[K%zu/%zu %s, %lld:%02lld", hotovych, vsetkych, coho,
                     static_cast<long long>(sekund / 60), static_cast<long long>(sekund % 60));
    }

    std::size_t hotovych = 0;
    std::size_t vsetkych;
    // Not copied, so the text must outlive the object; the callers pass string literals.
    const char* coho;
    bool ukaz;
    std::chrono::steady_clock::time_point zaciatok = std::chrono::steady_clock::now();
    std::mutex mutex;
    std::condition_variable koniec;
    bool hotovo = false;
    // Holds no thread where nothing is drawn, which is why the destructor returns before its join
    // in that case.
    std::thread hodiny;
};

// Grades one program: 0 when it passed, 1 when it did not, 2 when it could not be run at all. The
// file is checked before the sandbox is looked for and the reference is run, so a wrong path is
// reported at once.
int SkusajProgram(const Volby& volby, Skuska::Nastavenia& nastavenia, const fs::path& vzor) {
    if (!fs::is_regular_file(*volby.program)) {
        std::cerr << "matice-skuska: " << Spustac::Utf8(*volby.program) << " nie je subor\n";
        return 2;
    }
    if (const auto problem = Skuska::NieJeProgram(*volby.program)) {
        std::cerr << "matice-skuska: " << Spustac::Utf8(*volby.program)
                  << " nie je program pre tento system: " << *problem << ".\n";
        return 2;
    }
    const std::optional<Skuska::Izolacia> izolacia =
        volby.bezIzolacie ? std::nullopt : Izoluj(vzor, false);
    // Points into the local optional above, while nastavenia belongs to the caller: the pointer
    // holds only until this function returns, and must not be used after it.
    nastavenia.izolacia = izolacia ? &*izolacia : nullptr;
    const std::vector<Skuska::VysledokBehu> ocakavane = Skuska::Ocakavane(vzor, nastavenia);
    Skuska::Vysledky vysledky;
    {
        // The block ends the progress line before the report is printed. No callback is passed to
        // Skusaj here, so the line stays at 0/1 and only its clock moves.
        Priebeh priebeh(1, "programov");
        // One program goes in, so one result comes out, and front() always has something to give.
        vysledky = std::move(Skuska::Skusaj({*volby.program}, ocakavane, nastavenia).front());
    }
    // Skusaj leaves the name empty, and the assignment above would overwrite one set earlier, so
    // it is set here, before the reports are made.
    vysledky.meno = "matice";
    std::cout << Skuska::Sprava(nastavenia, vysledky, volby.podrobne);
    if (volby.junit) Skuska::ZapisJunit(*volby.junit, nastavenia, vysledky);
    std::cout << Skuska::Sucet(nastavenia, vysledky);
    return Skuska::Uspech(nastavenia, vysledky) ? 0 : 1;
}

// Grades every submission of a class and writes the reports asked for. A submission that cannot be
// run keeps its entry in trieda, with the reason in problem, so it still has a row and counts in
// the exit status.
int SkusajTriedu(const Volby& volby, Skuska::Nastavenia& nastavenia, const fs::path& vzor) {
    const std::vector<Skuska::Odovzdanie> odovzdania =
        Skuska::NajdiOdovzdania(*volby.trieda, volby.nazovProgramu);
    const std::optional<Skuska::Izolacia> izolacia =
        volby.bezIzolacie ? std::nullopt : Izoluj(vzor, true);
    nastavenia.izolacia = izolacia ? &*izolacia : nullptr;
    const std::vector<Skuska::VysledokBehu> ocakavane = Skuska::Ocakavane(vzor, nastavenia);

    std::vector<fs::path> programy;
    // For each program to run, the place of its submission in trieda. Where the second of three
    // submissions has no program, programy has two entries and this holds 0 and 2.
    std::vector<std::size_t> odovzdanieProgramu;
    std::vector<Skuska::Vysledky> trieda;
    for (const Skuska::Odovzdanie& odovzdanie : odovzdania) {
        std::string problem = odovzdanie.problem;
        if (odovzdanie.program) {
            if (const auto nieJe = Skuska::NieJeProgram(*odovzdanie.program)) {
                // Takes the place of what the search for submissions reported, and keeps the
                // program out of the run.
                problem = Spustac::Utf8(odovzdanie.program->filename()) +
                          " nie je program pre tento system: " + *nieJe;
            } else {
                programy.push_back(*odovzdanie.program);
                // The size before the push_back below, which is the index this submission is about
                // to get. Moving that push_back above this line would shift every result to the
                // next submission.
                odovzdanieProgramu.push_back(trieda.size());
            }
        }
        trieda.push_back({odovzdanie.meno, problem, {}, std::nullopt});
    }
    {
        // Declared before the call, because the callback uses it from the worker threads. It is
        // gone at the end of the block, so its line is cleared before the table is printed.
        Priebeh priebeh(programy.size(), "odovzdani");
        auto vysledky =
            Skuska::Skusaj(programy, ocakavane, nastavenia, [&](std::size_t) { priebeh.Dalsi(); });
        for (std::size_t p = 0; p < programy.size(); ++p) {
            // Only the grades are moved over: the name and the problem were set above, and the
            // results of Skusaj have neither.
            Skuska::Vysledky& odovzdanie = trieda[odovzdanieProgramu[p]];
            odovzdanie.pripady = std::move(vysledky[p].pripady);
            odovzdanie.klaves = std::move(vysledky[p].klaves);
        }
    }
    std::cout << Skuska::Tabulka(nastavenia, trieda);
    if (volby.csv) Skuska::ZapisSubor(*volby.csv, Skuska::Csv(nastavenia, trieda));
    if (volby.html) Skuska::ZapisSubor(*volby.html, Skuska::Html(nastavenia, trieda));
    if (volby.junitPriecinok) {
        // The ending is added to the name, not put in place of one, so a submission called "a.b"
        // gets "a.b.xml".
        for (const Skuska::Vysledky& vysledky : trieda)
            Skuska::ZapisJunit(*volby.junitPriecinok / (vysledky.meno + ".xml"), nastavenia,
                               vysledky);
    }
    // Looked at last, so the table and the files are complete even when a submission failed. One
    // failure is enough for 1.
    for (const Skuska::Vysledky& vysledky : trieda)
        if (!Skuska::Uspech(nastavenia, vysledky)) return 1;
    return 0;
}

// Writes the cases out with what the reference does on them; no student's program runs, and no
// sandbox is set on this path. With --crlf the expected output already has CR LF from Ocakavane,
// while the entries are written as they are.
void ZapisPripady(const Volby& volby, const Skuska::Nastavenia& nastavenia, const fs::path& vzor) {
    const std::vector<Skuska::VysledokBehu> ocakavane = Skuska::Ocakavane(vzor, nastavenia);
    for (std::size_t i = 0; i < nastavenia.pripady.size(); ++i) {
        const Pripad& pripad = *nastavenia.pripady[i];
        const fs::path priecinok = *volby.zapis / pripad.nazov;
        // A case may have no input file. None is written then, which is not the same as an empty
        // one.
        if (pripad.vstup) Skuska::ZapisSubor(priecinok / "inputs" / "MATICE.TXT", *pripad.vstup);
        Skuska::ZapisSubor(priecinok / "zadania.txt", pripad.zadania);
        Skuska::ZapisSubor(priecinok / "vystup.txt", ocakavane[i].vystup);
        Skuska::ZapisSubor(priecinok / "kod.txt", std::to_string(ocakavane[i].kod) + "\n");
        Skuska::ZapisSubor(priecinok / "popis.txt", pripad.popis + "\n");
    }
    std::cout << nastavenia.pripady.size() << " pripadov zapisanych do "
              << Spustac::Utf8(*volby.zapis) << '\n';
}

}  // namespace

int main(int pocet, char** argumenty) {
#ifdef _WIN32
    // The reports are UTF-8 (the marks of a line's blanks and end, the paths): so the console
    // shows them, and then as it was.
    static const UINT stranka = ::GetConsoleOutputCP();
    ::SetConsoleOutputCP(CP_UTF8);
    // An exit handler and not a destructor, because --help and a bad command line leave through
    // std::exit, which destroys no locals. The old code page is static so that the lambda, which
    // may capture nothing here, can reach it.
    std::atexit([] { ::SetConsoleOutputCP(stranka); });
#endif
    const Volby volby = CitajVolby(Argumenty(pocet, argumenty));
    Skuska::Nastavenia nastavenia;
    // Picks the cases in their own order, not that of the command line, and a name given twice
    // picks its case once. The settings keep pointers and not copies, so the cases must live as
    // long as the runs.
    for (const Pripad& pripad : Pripady::Vsetky()) {
        bool vybrany = volby.pripady.empty();
        for (const std::string& nazov : volby.pripady) vybrany = vybrany || pripad.nazov == nazov;
        if (vybrany) nastavenia.pripady.push_back(&pripad);
    }
    // Without this a mistyped name would only make the run smaller, and the grade would look
    // complete.
    for (const std::string& nazov : volby.pripady) {
        bool je = false;
        for (const Pripad* pripad : nastavenia.pripady) je = je || pripad->nazov == nazov;
        if (!je) ZlePouzitie("nie je pripad " + nazov);
    }
    // Comes after the check of the names and before the reference is looked for, so the list can
    // be had without it.
    if (volby.zoznam) {
        for (const Pripad* pripad : nastavenia.pripady)
            std::cout << pripad->nazov << "  " << pripad->popis << '\n';
        return 0;
    }
    nastavenia.obmedzenia = volby.obmedzenia;
    nastavenia.crlf = volby.crlf;
    nastavenia.prisne = volby.prisne;
#ifdef __linux__
    // The key wait is checked under the whole run, where every case is asked for (where the
    // system tells when a program waits for its terminal).
    if (volby.pripady.empty()) nastavenia.klaves = Pripady::Najdi("uplny_beh");
#endif
    nastavenia.vlakien = volby.vlakien.value_or(Platforma::PocetProcesorov());
    try {
        // This program beside the checker, as the build and the install place them.
        const fs::path vzor = CestaSkusky().parent_path() / fs::path(NazovVzoru);
        if (!fs::exists(vzor)) {
            std::cerr << "matice-skuska: vzorovy program " << Spustac::Utf8(vzor) << " chyba\n";
            return 2;
        }
        Spustac::PrevezmiSiroty();
        // Comes before the choice of what to grade, so --zapis together with a program or a class
        // only writes the cases and ends with 0.
        if (volby.zapis) {
            ZapisPripady(volby, nastavenia, vzor);
            return 0;
        }
        if (volby.trieda) return SkusajTriedu(volby, nastavenia, vzor);
        if (volby.triedy) {
            // The student's classes, compiled into the checks, run as a student's program.
            const std::optional<Skuska::Izolacia> izolacia =
                volby.bezIzolacie ? std::nullopt : Izoluj(vzor, false);
            Skuska::NastaveniaTried triedy;
            triedy.obmedzenia = volby.obmedzenia;
            // Raises the time to at least ten seconds and never lowers it: --limit 5 gives 10000
            // ms here, --limit 30 stays 30000. It works on a copy, so the other limits remain as
            // given.
            triedy.obmedzenia.cas =
                std::max(triedy.obmedzenia.cas, std::chrono::milliseconds(10000));
            // Points into the optional of this block, which lives until SkusajTriedy has returned.
            triedy.izolacia = izolacia ? &*izolacia : nullptr;
            triedy.vlakien = nastavenia.vlakien;
            return Skuska::SkusajTriedy(*volby.triedy, volby.junit, triedy);
        }
        return SkusajProgram(volby, nastavenia, vzor);
    } catch (const Spustac::Prerusenie& prerusenie) {
        // Ended as the signal would have ended it, once all it started has ended.
        std::cout.flush();
        // The default action comes back first, so that raising the signal ends the process and its
        // parent sees which signal did it. Such an end flushes no streams, hence the flush before.
        // The return below serves only where the process survives: for SIGINT, 2, it gives 130.
        std::signal(prerusenie.signal, SIG_DFL);
        std::raise(prerusenie.signal);
        return 128 + prerusenie.signal;
    } catch (const std::exception& chyba) {
        // Whatever else goes wrong ends with 2, which keeps it apart from 1, the status for a
        // program that ran and did not pass.
        std::cerr << "matice-skuska: " << chyba.what() << '\n';
        return 2;
    }
}
