// matice-skuska: runs a student's program on this program's cases and compares its standard
// output, byte for byte, and its exit status with what this program does on the same case;
// for a difference it shows the first one and what it usually means.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pripady/Pripady.h"
#include "skuska/Beh.h"
#include "skuska/Hodnotenie.h"

namespace fs = std::filesystem;
using namespace matice;
using Pripady::Pripad;

namespace {

// CitajVolby prints this text to standard output and exits with 0. The limits it quotes, 5 seconds
// and 16777216 bytes, are plain words here, while the values in force come from the initial state
// of Volby::obmedzenia; a change of those defaults must be repeated in this text.
constexpr std::string_view Pomoc =
    R"(Pouzitie: matice-skuska [MOZNOSTI] PROGRAM

Spusti PROGRAM (vas program, napriklad ./a.out) na kazdom pripade programu matice a porovna
jeho standardny vystup, bajt po bajte, a jeho navratovy kod s tym, co na tom istom pripade
urobi matice. Kazdy pripad sa spusti v novom docasnom priecinku s kopiou programu a jeho
inputs/MATICE.TXT, z ineho pracovneho priecinka, bez terminalu a bez shellu, so zadaniami
pripadu na standardnom vstupe a potom s jeho koncom; po case sa skonci cela skupina procesov.

Kazdy pripad da jeden riadok:
  USPECH     rovnaky vystup a kod
  ROZDIEL    iny vystup: prvy rozdiel (riadok, stlpec, cast vystupu, ocakavany a vypisany
             riadok s viditelnymi medzerami: medzera ·, tabulator →, CR ␍, koniec riadku ↵)
             a co taky rozdiel zvycajne znamena
  INY KOD    rovnaky vystup, iny navratovy kod
  NESKONCIL  neskoncil do casoveho limitu (napriklad caka na klaves aj bez terminalu)
  SIGNAL     ukonceny signalom (napriklad pad programu)
  PRIVELA    vypisal viac, nez sa cita
Na konci riadok "N passed, N failed"; navratovy kod 0 len ked vsetky pripady presli.

Moznosti:
  --pripad NAZOV      len tento pripad (zoznam: --zoznam)
  --zoznam            vypise nazvy a popisy pripadov a skonci
  --junit SUBOR       zapise vysledky ako JUnit XML (pre automaticke hodnotenie a CI)
  --zapis PRIECINOK   zapise kazdy pripad ako subory: NAZOV/inputs/MATICE.TXT, zadania.txt,
                      vystup.txt (ocakavany vystup), kod.txt (ocakavany kod), popis.txt;
                      PROGRAM vtedy netreba
  --crlf              ocakava riadky ukoncene CR LF (program zostaveny na Windows)
  --limit SEKUNDY     casovy limit jedneho behu (5, ak nie je dany)
  --najviac BAJTOV    najviac bajtov vystupu jedneho behu (16777216, ak nie je dany)
  --help              tento text

Vzorovy program je matice v tom istom priecinku ako matice-skuska. Toto nie je pieskovisko:
PROGRAM bezi s pravami pouzivatela, ktory skusku spustil. Program, ktoremu neverite, spustajte
v kontajneri alebo virtualnom stroji.
)";

// What CitajVolby hands to the rest. An empty program gets past it only together with zoznam or
// zapis, and main deals with both of these before anything dereferences program.
struct Volby {
    std::optional<fs::path> program;
    std::optional<std::string> pripad;
    std::optional<fs::path> junit;
    std::optional<fs::path> zapis;
    bool zoznam = false;
    bool crlf = false;
    Skuska::Obmedzenia obmedzenia;
};

// Status 2 keeps a wrong call apart from status 1, which Skusaj returns when a case fails.
// std::exit does not unwind the callers' locals, so this suits only the time before any program
// has been started.
[[noreturn]] void ZlePouzitie(const std::string& co) {
    std::cerr << "matice-skuska: " << co << "\n(matice-skuska --help povie viac)\n";
    std::exit(2);
}

// One pass from left to right: a repeated option replaces its earlier value, and --help ends the
// program as soon as it is reached, so arguments after it are not checked.
Volby CitajVolby(int pocet, char** argumenty) {
    Volby volby;
    for (int i = 1; i < pocet; ++i) {
        const std::string_view volba = argumenty[i];
        // Moves the loop's own i, so the value is not read again as an option or as PROGRAM. Call
        // it once per option. The next argument is taken whatever it looks like: "--junit --crlf"
        // names a report file "--crlf".
        const auto hodnota = [&]() -> std::string {
            if (i + 1 >= pocet) ZlePouzitie(std::string(volba) + " potrebuje hodnotu");
            return argumenty[++i];
        };
        const auto cislo = [&](double najmenej) {
            const std::string text = hodnota();
            char* koniec = nullptr;
            const double x = std::strtod(text.c_str(), &koniec);
            // The whole text must be a number: "5s" stops at the s and is refused. Empty text
            // needs its own test, because strtod then leaves koniec at the terminating zero, just
            // as after a good number. The negated comparison also refuses NaN, which x < najmenej
            // would let through.
            if (text.empty() || *koniec != '\0' || !(x >= najmenej))
                ZlePouzitie(std::string(volba) + ": zle cislo " + text);
            return x;
        };
        if (volba == "--help" || volba == "-h") {
            std::cout << Pomoc;
            std::exit(0);
        } else if (volba == "--pripad") {
            volby.pripad = hodnota();
        } else if (volba == "--zoznam") {
            volby.zoznam = true;
        } else if (volba == "--junit") {
            volby.junit = hodnota();
        } else if (volba == "--zapis") {
            volby.zapis = hodnota();
        } else if (volba == "--crlf") {
            volby.crlf = true;
        } else if (volba == "--limit") {
            // Seconds may have a fraction, and what is below a millisecond is cut off: 2.5 gives
            // 2500 ms. The lower bound of 0.1 gives 100 ms, so the limit cannot come out as zero.
            volby.obmedzenia.cas =
                std::chrono::milliseconds(static_cast<long long>(cislo(0.1) * 1000));
        } else if (volba == "--najviac") {
            volby.obmedzenia.vystup = static_cast<std::size_t>(cislo(1));
        } else if (volba.starts_with("-") && volba != "-") {
            // A lone "-" does not come here; it is taken as the name of PROGRAM.
            ZlePouzitie("neznama moznost " + std::string(volba));
        } else if (volby.program) {
            ZlePouzitie("len jeden PROGRAM");
        } else {
            volby.program = fs::path(volba);
        }
    }
    if (!volby.program && !volby.zoznam && !volby.zapis) ZlePouzitie("chyba PROGRAM");
    return volby;
}

// Each LF gets a CR before it, whatever precedes it, as a C library's text mode does on Windows:
// "a\nb\r\n" becomes "a\r\nb\r\r\n". The reserve allows for one line break in eight characters;
// text with shorter lines only makes the string grow again.
std::string SCrLf(const std::string& text) {
    std::string vysledok;
    vysledok.reserve(text.size() + text.size() / 8);
    for (const char znak : text) {
        if (znak == '\n') vysledok += '\r';
        vysledok += znak;
    }
    return vysledok;
}

// Serves both element text and attribute values; apostrophes may stay because ZapisJunit puts its
// attributes in double quotes. The cast to unsigned char matters where char is signed: without it
// the bytes of non-ASCII UTF-8 letters would be negative and would be dropped as control
// characters.
std::string Xml(std::string_view text) {
    std::string vysledok;
    for (const char znak : text) {
        switch (znak) {
            case '&':
                vysledok += "&amp;";
                break;
            case '<':
                vysledok += "&lt;";
                break;
            case '>':
                vysledok += "&gt;";
                break;
            case '"':
                vysledok += "&quot;";
                break;
            default:
                // Control characters other than tab and line breaks are not XML.
                if (static_cast<unsigned char>(znak) >= 0x20 || znak == '\t' || znak == '\n' ||
                    znak == '\r')
                    vysledok += znak;
        }
    }
    return vysledok;
}

// Binary mode keeps the bytes as given, CR LF included. The explicit flush brings a failed write
// to light here, since the stream's destructor would swallow it; a file that could not be opened
// fails the same test.
void ZapisSubor(const fs::path& cesta, const std::string& obsah) {
    fs::create_directories(cesta.parent_path());
    std::ofstream subor(cesta, std::ios::binary);
    subor << obsah;
    if (!subor.flush()) throw std::runtime_error("cannot write " + cesta.string());
}

// The case is not owned: the pointer leads to an element of Pripady::Vsetky(), which must stay in
// place until the report is written.
struct Zaznam {
    const Pripad* pripad;
    Skuska::Hodnotenie hodnotenie;
    // Time of the student's program alone, without the reference run.
    double sekund;
};

// zlyhani must equal the number of records whose kind is not Uspech, because exactly those get a
// failure element. The text is put together in memory first, so the file is not touched until the
// whole report is ready.
void ZapisJunit(const fs::path& cesta, const std::vector<Zaznam>& zaznamy, int zlyhani) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites name=\"matice-skuska\" tests=\"" << zaznamy.size() << "\" failures=\""
        << zlyhani << "\">\n"
        << "  <testsuite name=\"matice\" tests=\"" << zaznamy.size() << "\" failures=\"" << zlyhani
        << "\">\n";
    for (const Zaznam& z : zaznamy) {
        xml << "    <testcase classname=\"matice\" name=\"" << Xml(z.pripad->nazov) << "\" time=\""
            << z.sekund << "\"";
        if (z.hodnotenie.druh == Skuska::Druh::Uspech) {
            xml << "/>\n";
            continue;
        }
        std::string druh = Skuska::Nazov(z.hodnotenie.druh);
        // Nazov pads its words to one width, and the padding does not belong in the type
        // attribute. Only trailing spaces go: in "INY KOD  " the last other character is at index
        // 6, so erasing starts at 7 and the inner space stays.
        druh.erase(druh.find_last_not_of(' ') + 1);
        xml << ">\n      <failure type=\"" << Xml(druh) << "\" message=\""
            << Xml(z.hodnotenie.zhrnutie) << "\">" << Xml(z.pripad->popis) << '\n';
        for (const std::string& riadok : z.hodnotenie.podrobnosti) xml << Xml(riadok) << '\n';
        xml << "</failure>\n    </testcase>\n";
    }
    xml << "  </testsuite>\n</testsuites>\n";
    ZapisSubor(cesta, xml.str());
}

// The expected result is not stored anywhere: each case first runs vzor, then the student's
// program, with the same input and limits. One failed case does not stop the others; the status is
// 0 only when none failed.
int Skusaj(const Volby& volby, const std::vector<const Pripad*>& pripady, const fs::path& vzor) {
    std::vector<Zaznam> zaznamy;
    int uspechov = 0;
    int zlyhani = 0;
    for (const Pripad* pripad : pripady) {
        Skuska::VysledokBehu ocakavany =
            Skuska::Spusti(vzor, pripad->vstup, pripad->zadania, volby.obmedzenia);
        // Only the expected side is converted, so the student's output is still compared exactly
        // as it was printed.
        if (volby.crlf) ocakavany.vystup = SCrLf(ocakavany.vystup);
        const auto zaciatok = std::chrono::steady_clock::now();
        const Skuska::VysledokBehu skutocny =
            Skuska::Spusti(*volby.program, pripad->vstup, pripad->zadania, volby.obmedzenia);
        const double sekund =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - zaciatok).count();
        Skuska::Hodnotenie hodnotenie = Skuska::Ohodnot(ocakavany, skutocny, volby.obmedzenia);
        std::cout << Skuska::Nazov(hodnotenie.druh) << ' ' << pripad->nazov
                  << (hodnotenie.zhrnutie.empty() ? "" : ": " + hodnotenie.zhrnutie) << '\n';
        for (const std::string& riadok : hodnotenie.podrobnosti)
            std::cout << "    " << riadok << '\n';
        // Shows each result before the next case starts, which may take up to the time limit, even
        // when the output goes to a pipe.
        std::cout.flush();
        (hodnotenie.druh == Skuska::Druh::Uspech ? uspechov : zlyhani) += 1;
        // Moves hodnotenie away, so everything that reads it has to stand above.
        zaznamy.push_back({pripad, std::move(hodnotenie), sekund});
    }
    // Written before the totals: when the report cannot be written, the exception skips the
    // closing line and main returns 2.
    if (volby.junit) ZapisJunit(*volby.junit, zaznamy, zlyhani);
    std::cout << uspechov << " passed, " << zlyhani << " failed\n";
    return zlyhani == 0 ? 0 : 1;
}

void ZapisPripady(const Volby& volby, const std::vector<const Pripad*>& pripady,
                  const fs::path& vzor) {
    for (const Pripad* pripad : pripady) {
        Skuska::VysledokBehu ocakavany =
            Skuska::Spusti(vzor, pripad->vstup, pripad->zadania, volby.obmedzenia);
        if (volby.crlf) ocakavany.vystup = SCrLf(ocakavany.vystup);
        const fs::path priecinok = *volby.zapis / pripad->nazov;
        // A case without an input file gets none here, which differs from a case whose file is
        // empty.
        if (pripad->vstup) ZapisSubor(priecinok / "inputs" / "MATICE.TXT", *pripad->vstup);
        ZapisSubor(priecinok / "zadania.txt", pripad->zadania);
        // With --crlf this file has CR LF line breaks, while the line ends added to kod.txt and
        // popis.txt stay LF.
        ZapisSubor(priecinok / "vystup.txt", ocakavany.vystup);
        ZapisSubor(priecinok / "kod.txt", std::to_string(ocakavany.kod) + "\n");
        ZapisSubor(priecinok / "popis.txt", pripad->popis + "\n");
    }
    std::cout << pripady.size() << " pripadov zapisanych do " << volby.zapis->string() << '\n';
}

}  // namespace

int main(int pocet, char** argumenty) {
    const Volby volby = CitajVolby(pocet, argumenty);
    std::vector<const Pripad*> pripady;
    // The loop variable must remain a reference, because its address is kept; a copy would be gone
    // after its turn.
    for (const Pripad& pripad : Pripady::Vsetky())
        if (!volby.pripad || pripad.nazov == *volby.pripad) pripady.push_back(&pripad);
    // Relies on Vsetky holding at least one case: then the list can be empty only because of
    // --pripad, and its name is there to be printed.
    if (pripady.empty()) ZlePouzitie("nie je pripad " + *volby.pripad);
    // Stands before the search for the reference program, so the list works without it. Together
    // with --pripad it shows just that case.
    if (volby.zoznam) {
        for (const Pripad* pripad : pripady)
            std::cout << pripad->nazov << "  " << pripad->popis << '\n';
        return 0;
    }
    try {
        // This program beside the checker, as the build and the install place them.
        const fs::path vzor = fs::read_symlink("/proc/self/exe").parent_path() / "matice";
        if (!fs::exists(vzor)) {
            std::cerr << "matice-skuska: vzorovy program " << vzor.string() << " chyba\n";
            return 2;
        }
        Skuska::PrevezmiSiroty();
        if (volby.zapis) {
            ZapisPripady(volby, pripady, vzor);
            return 0;
        }
        // Checked once here, so that a mistyped name or a directory gives one message and not a
        // failure in every case. Writing cases has already returned, as it needs no PROGRAM.
        if (!fs::is_regular_file(*volby.program)) {
            std::cerr << "matice-skuska: " << volby.program->string() << " nie je subor\n";
            return 2;
        }
        return Skusaj(volby, pripady, vzor);
    } catch (const Skuska::Prerusenie& prerusenie) {
        // Ended as the signal would have ended it, once all it started has ended.
        std::cout.flush();
        ::signal(prerusenie.signal, SIG_DFL);
        ::raise(prerusenie.signal);
        // Reached only if the raised signal did not end the process, for instance because it is
        // blocked. The value follows the shell's convention: SIGINT, number 2, gives 130.
        return 128 + prerusenie.signal;
    } catch (const std::exception& chyba) {
        std::cerr << "matice-skuska: " << chyba.what() << '\n';
        return 2;
    }
}
