#include "app/Konzola.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

#include "app/CakajucyVstup.h"
#include "app/Platforma.h"
#include "app/StrazVystupu.h"

using namespace matice;

namespace {
ObsluhaChyby obsluhaChyby = nullptr;
// Never destroyed, nor the buffer of std::cin: std::cout still flushes through it after every
// static object is gone.
StrazVystupu* straz = nullptr;
}  // namespace

void Cakaj() {
    std::cout.flush();
    std::fflush(stdout);
    Platforma::PrecitajKlaves();
}

ObsluhaChyby NastavObsluhuChyby(ObsluhaChyby obsluha) {
    return std::exchange(obsluhaChyby, obsluha);
}

void UkonciSChybou(std::string_view sprava) {
    if (obsluhaChyby != nullptr) obsluhaChyby(sprava);
    std::cout << sprava;
    Cakaj();
    VystupJeZapisany();
    std::exit(1);
}

void StrazStandardneProudy() {
    if (straz != nullptr) return;
    straz = new StrazVystupu(std::cout.rdbuf());
    std::cout.rdbuf(straz);
    std::cin.rdbuf(new CakajucyVstup(std::cin.rdbuf()));
}

bool VystupJeZapisany() {
    std::cout.flush();
    errno = 0;
    int chyba = std::fflush(stdout) != 0 || std::ferror(stdout) ? errno : 0;
    if (straz != nullptr && straz->Chyba() != 0) chyba = straz->Chyba();
    if (chyba == 0 && !std::cout.bad()) return true;
    std::cerr << "Vystup sa nepodarilo zapisat: " << std::strerror(chyba != 0 ? chyba : EIO)
              << '\n';
    std::cerr.flush();
    return false;
}
