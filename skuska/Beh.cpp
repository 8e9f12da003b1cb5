#include "skuska/Beh.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#ifdef __linux__
#include "spustac/Terminal.h"
#endif

namespace fs = std::filesystem;

namespace matice::Skuska {

namespace {

constexpr std::size_t NajviacChyb = 16384;  // of standard error, its end is kept

// A run's fresh folder: the program's copy with its inputs/MATICE.TXT in "program/", and the
// working folder "inde".
struct PriecinokBehu {
    DocasnyPriecinok koren;
    fs::path kopia;
    fs::path inde;

    PriecinokBehu(const fs::path& program, const std::optional<std::string>& vstup)
        : koren("matice-skuska-"),
          kopia(Spustac::SkopirujProgram(program, koren.Cesta() / "program", vstup)),
          inde(koren.Cesta() / "inde") {
        fs::create_directories(inde);
    }

    // The command that starts the copy, in the sandbox where there is one (its status on the
    // status channel), and the folder it starts from.
    std::vector<std::string> Prikaz(const Izolacia* izolacia, bool terminal) const {
        if (izolacia != nullptr)
            return PrikazVIzolacii(*izolacia, koren.Cesta(), Spustac::Utf8(kopia.filename()), 3,
                                   terminal);
        return {Spustac::Utf8(kopia)};
    }
    fs::path Pracovny(const Izolacia* izolacia) const {
        return izolacia != nullptr ? koren.Cesta() : inde;
    }

    PriecinokBehu(const PriecinokBehu&) = delete;
    PriecinokBehu& operator=(const PriecinokBehu&) = delete;
};

Spustac::Obmedzenia ObmedzeniaBehu(const Obmedzenia& obmedzenia) {
    Spustac::Obmedzenia o;
    o.cas = obmedzenia.cas;
    o.vystup = obmedzenia.vystup;
    o.chyby = NajviacChyb;
    o.pamat = obmedzenia.pamat;
    o.velkostSuboru = obmedzenia.velkostSuboru;
    o.sekundProcesora = obmedzenia.sekundProcesora;
    o.otvorenychSuborov = obmedzenia.otvorenychSuborov;
    // Processes at once, where the system bounds them by the run (Windows' job object).
    o.procesov = 64;
    return o;
}

// The exit status in bwrap's JSON status, where the program ran to its end in the sandbox.
std::optional<int> KodVIzolacii(const std::string& stav) {
    const std::string kluc = "\"exit-code\":";
    const std::size_t kde = stav.find(kluc);
    if (kde == std::string::npos) return std::nullopt;
    return std::atoi(stav.c_str() + kde + kluc.size());
}

// How the program ended: the runner's status, or the sandbox's report of the program's.
VysledokBehu Vyhodnot(Spustac::Vysledok beh, const Izolacia* izolacia) {
    VysledokBehu vysledok;
    vysledok.vystup = std::move(beh.vystup);
    vysledok.chyby = std::move(beh.chyby);
    vysledok.casVyprsal = beh.casVyprsal;
    vysledok.privelaVystupu = beh.privelaVystupu;
    vysledok.nechalProcesy = beh.nechalProcesy;
    // A program ended here for its time or its output: what it did counts, not how it ended.
    if (vysledok.casVyprsal || vysledok.privelaVystupu) return vysledok;
    if (izolacia != nullptr) {
        const std::optional<int> kod = KodVIzolacii(beh.stav);
        if (!kod) {
            // The sandbox did not run the program to its end: it could not start it (not a
            // program of this system, say), or could not be set up at all.
            if (vysledok.chyby.find("bwrap: execvp ") == std::string::npos)
                throw std::runtime_error("bwrap: " + vysledok.chyby);
            vysledok.kod = 127;
        } else if (*kod > 128 && *kod <= 128 + 64) {
            Spustac::Vysledok signal;
            signal.signal = *kod - 128;
            vysledok.pad = Spustac::AkoPadol(signal);
        } else {
            vysledok.kod = *kod;
        }
        return vysledok;
    }
    vysledok.pad = Spustac::AkoPadol(beh);
    if (vysledok.pad.empty()) vysledok.kod = beh.kod;
    return vysledok;
}

}  // namespace

VysledokBehu Spusti(const fs::path& program, const std::optional<std::string>& vstup,
                    const std::string& zadania, const Obmedzenia& obmedzenia,
                    const Izolacia* izolacia) {
    const PriecinokBehu priecinok(program, vstup);
    Spustac::Ziadost ziadost;
    ziadost.prikaz = priecinok.Prikaz(izolacia, false);
    ziadost.pracovny = priecinok.Pracovny(izolacia);
    ziadost.vstup = zadania;
    ziadost.obmedzenia = ObmedzeniaBehu(obmedzenia);
    ziadost.stavovyKanal = izolacia != nullptr;
    return Vyhodnot(Spustac::Spusti(ziadost), izolacia);
}

bool IzolaciaFunguje(const Izolacia& izolacia, std::string& preco) {
    // A small program that every system has, dynamically linked as students' programs are.
    for (const char* program : {"/usr/bin/true", "/bin/true"}) {
        std::error_code chyba;
        if (!fs::is_regular_file(program, chyba)) continue;
        try {
            const VysledokBehu beh = Spusti(program, std::nullopt, "", Obmedzenia{}, &izolacia);
            if (beh.kod == 0) return true;
            preco =
                beh.chyby.empty() ? "true skoncil s kodom " + std::to_string(beh.kod) : beh.chyby;
        } catch (const std::runtime_error& chybaBehu) {
            preco = chybaBehu.what();
        }
        while (!preco.empty() && preco.back() == '\n') preco.pop_back();
        return false;
    }
    preco = "v systeme nie je program true";
    return false;
}

#ifdef __linux__
struct BehVTerminali::Stav {
    PriecinokBehu priecinok;
    const Izolacia* izolacia;
    Spustac::Obmedzenia obmedzenia;
    Spustac::BehVTerminali beh;

    Stav(const fs::path& program, const std::optional<std::string>& vstup,
         const Obmedzenia& obmedzeniaBehu, const Izolacia* izolaciaBehu)
        : priecinok(program, vstup),
          izolacia(izolaciaBehu),
          obmedzenia(ObmedzeniaBehu(obmedzeniaBehu)),
          beh(priecinok.Prikaz(izolacia, true), priecinok.Pracovny(izolacia), obmedzenia,
              izolacia != nullptr) {}
};

BehVTerminali::BehVTerminali(const fs::path& program, const std::optional<std::string>& vstup,
                             const Obmedzenia& obmedzenia, const Izolacia* izolacia)
    : stav(std::make_unique<Stav>(program, vstup, obmedzenia, izolacia)) {}

BehVTerminali::~BehVTerminali() = default;

void BehVTerminali::Citaj(std::chrono::milliseconds najviac) { stav->beh.Citaj(najviac); }

const std::string& BehVTerminali::Obrazovka() const { return stav->beh.Obrazovka(); }

void BehVTerminali::Pis(std::string_view text) { stav->beh.Pis(text); }

bool BehVTerminali::Skoncil() {
    const bool skoncil = stav->beh.Skoncil();
    if (skoncil) vysledok = Vyhodnot(stav->beh.Koniec(), stav->izolacia);
    return skoncil;
}

bool BehVTerminali::CakaNaTerminal() const { return stav->beh.CakaNaTerminal(); }

termios BehVTerminali::Nastavenie() const { return stav->beh.Nastavenie(); }
#endif

}  // namespace matice::Skuska
