// The tests' runs of a native program: the runs of the checker (spustac/), with the whole
// output kept and the tests' own reading of how the run ended.
#include "spustac/Spustac.h"
#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// The console's CR LF line breaks as LF; an output with any other line break is marked so
// that it cannot match an expected text.
std::string BezCr(const std::string& vystup) {
    std::string text;
    for (std::size_t i = 0; i < vystup.size(); ++i) {
        if (vystup[i] == '\r' && i + 1 < vystup.size() && vystup[i + 1] == '\n') continue;
        if (vystup[i] == '\r' || (vystup[i] == '\n' && (i == 0 || vystup[i - 1] != '\r')))
            return "[line breaks are not CR LF]\n" + vystup;
        text += vystup[i];
    }
    return text;
}
#endif

matice::Spustac::Vystup Kam(Vystup vystup) {
    using matice::Spustac::Vystup;
    switch (vystup) {
        case ::Vystup::Rura:
            return Vystup::Rura;
        case ::Vystup::LenNaCitanie:
            return Vystup::LenNaCitanie;
        case ::Vystup::ZatvorenaRura:
            return Vystup::ZatvorenaRura;
#ifndef _WIN32
        case ::Vystup::PlnyDisk:
            return Vystup::PlnyDisk;
        case ::Vystup::Zatvoreny:
            return Vystup::Zatvoreny;
#endif
    }
    return Vystup::Rura;
}

}  // namespace

Vysledok Spusti(const std::vector<std::string>& prikaz, const fs::path& pracovny,
                const std::string& vstup, const Moznosti& moznosti) {
    matice::Spustac::Ziadost ziadost;
    // A program built for another processor starts through its emulator.
    const char* const emulator = MATICE_EMULATOR;
    if (*emulator != '\0') ziadost.prikaz.emplace_back(emulator);
    ziadost.prikaz.insert(ziadost.prikaz.end(), prikaz.begin(), prikaz.end());
    ziadost.pracovny = pracovny;
    ziadost.vstup = vstup;
    ziadost.obmedzenia.cas = moznosti.limit;
    ziadost.vystup = Kam(moznosti.vystup);
    ziadost.suborNaCitanie = MATICE_PROGRAM;
#if !defined(_WIN32)
    ziadost.predSpustenim = moznosti.predSpustenim;
    ziadost.vstupPo = moznosti.vstupPo;
#endif
    matice::Spustac::Vysledok beh = matice::Spustac::Spusti(ziadost);
    Vysledok vysledok;
#ifdef _WIN32
    vysledok.vystup = BezCr(beh.vystup);
    vysledok.chyby = BezCr(beh.chyby);
#else
    vysledok.vystup = std::move(beh.vystup);
    vysledok.chyby = std::move(beh.chyby);
#endif
    vysledok.kod = beh.casVyprsal ? -2 : beh.kod;
    vysledok.nechal = beh.nechalProcesy;
    return vysledok;
}
