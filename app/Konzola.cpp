#include "app/Konzola.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "app/Platforma.h"

using namespace matice;

namespace {
ObsluhaChyby obsluhaChyby = nullptr;
}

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
    std::exit(1);
}
