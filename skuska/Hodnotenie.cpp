#include "skuska/Hodnotenie.h"

#include <string.h>

#include <sstream>

#include "porovnanie/Porovnanie.h"

namespace matice::Skuska {

namespace {

std::string Sekundy(std::chrono::milliseconds cas) {
    std::ostringstream text;
    text << static_cast<double>(cas.count()) / 1000;
    return text.str();
}

std::string NazovSignalu(int signal) {
    const char* skratka = ::sigabbrev_np(signal);
    const char* popis = ::strsignal(signal);
    return std::string(skratka != nullptr ? std::string("SIG") + skratka : std::to_string(signal)) +
           (popis != nullptr ? std::string(" (") + popis + ")" : std::string());
}

void PridajVyznam(const std::string& vyznam, Hodnotenie& hodnotenie) {
    if (vyznam.empty()) return;
    hodnotenie.vyznam = vyznam;
    hodnotenie.podrobnosti.push_back("vyznam:          " + vyznam);
}

// The first difference: where, in which section, both lines with their blanks visible, a
// mark under the column, and what it usually means.
void PopisRozdielu(const Porovnanie::Rozdiel& rozdiel, Hodnotenie& hodnotenie) {
    const std::string miesto =
        "riadok " + std::to_string(rozdiel.riadok) + ", stlpec " + std::to_string(rozdiel.stlpec);
    auto& p = hodnotenie.podrobnosti;
    if (hodnotenie.zhrnutie.empty())
        hodnotenie.zhrnutie = miesto;
    else
        p.push_back("prvy rozdiel:    " + miesto);
    if (!rozdiel.nadpis.empty()) p.push_back("cast:            " + rozdiel.nadpis);
    p.push_back("ocakava sa:      " + rozdiel.ocakavany);
    p.push_back("program vypisal: " + rozdiel.skutocny);
    p.push_back("                 " + std::string(rozdiel.znacka, ' ') + "^");
    PridajVyznam(rozdiel.vyznam, hodnotenie);
}

}  // namespace

const char* Nazov(Druh druh) {
    switch (druh) {
        case Druh::Uspech:
            return "USPECH   ";
        case Druh::Rozdiel:
            return "ROZDIEL  ";
        case Druh::InyKod:
            return "INY KOD  ";
        case Druh::Neskoncil:
            return "NESKONCIL";
        case Druh::Signal:
            return "SIGNAL   ";
        case Druh::PrivelaVystupu:
            return "PRIVELA  ";
    }
    return "?";
}

std::string NazovDruhu(Druh druh) {
    std::string nazov = Nazov(druh);
    nazov.erase(nazov.find_last_not_of(' ') + 1);
    return nazov;
}

Hodnotenie Ohodnot(const VysledokBehu& ocakavany, const VysledokBehu& skutocny,
                   const Obmedzenia& obmedzenia) {
    Hodnotenie hodnotenie;
    const Porovnanie::Rozdiel rozdiel = Porovnanie::Porovnaj(ocakavany.vystup, skutocny.vystup);
    if (skutocny.casVyprsal) {
        hodnotenie.druh = Druh::Neskoncil;
        hodnotenie.zhrnutie = "neskoncil do " + Sekundy(obmedzenia.cas) + " s";
        if (skutocny.vystup.starts_with(ocakavany.vystup))
            PridajVyznam(
                "Vypisal vsetko, co ma, ale caka dalej: bez terminalu ma skoncit hned, necakat "
                "na klaves.",
                hodnotenie);
        else
            PopisRozdielu(rozdiel, hodnotenie);
        return hodnotenie;
    }
    if (skutocny.privelaVystupu) {
        hodnotenie.druh = Druh::PrivelaVystupu;
        hodnotenie.zhrnutie =
            "viac nez " + std::to_string(obmedzenia.vystup) + " bajtov vystupu, ukonceny";
        if (!rozdiel.rovnake) PopisRozdielu(rozdiel, hodnotenie);
        return hodnotenie;
    }
    if (skutocny.signal != 0) {
        hodnotenie.druh = Druh::Signal;
        hodnotenie.zhrnutie = "ukonceny signalom " + NazovSignalu(skutocny.signal);
        if (!rozdiel.rovnake) PopisRozdielu(rozdiel, hodnotenie);
        return hodnotenie;
    }
    if (!rozdiel.rovnake) {
        hodnotenie.druh = Druh::Rozdiel;
        PopisRozdielu(rozdiel, hodnotenie);
        if (skutocny.kod != ocakavany.kod)
            hodnotenie.podrobnosti.push_back("kod:             " + std::to_string(skutocny.kod) +
                                             ", ocakava sa " + std::to_string(ocakavany.kod));
        return hodnotenie;
    }
    if (skutocny.kod != ocakavany.kod) {
        hodnotenie.druh = Druh::InyKod;
        hodnotenie.zhrnutie = "skoncil s kodom " + std::to_string(skutocny.kod) + ", ocakava sa " +
                              std::to_string(ocakavany.kod);
        PridajVyznam(ocakavany.kod == 1 ? "Po kazdej sprave o chybe program konci s kodom 1."
                                        : "Uplny beh konci s kodom 0.",
                     hodnotenie);
    }
    return hodnotenie;
}

}  // namespace matice::Skuska
