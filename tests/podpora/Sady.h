#pragma once

// The instruction sets whose tiles this processor and this build can run, for the tests that
// hold every one of them to the definition.
#include <vector>

#include "jadro/Sucin.h"

inline std::vector<matice::JadroSucinu::SadaInstrukcii> DostupneSady() {
    using matice::JadroSucinu::SadaInstrukcii;
    std::vector<SadaInstrukcii> sady;
#define MATICE_SADA_TESTU(SADA, ...) \
    if (matice::JadroSucinu::Dostupna(SadaInstrukcii::SADA)) sady.push_back(SadaInstrukcii::SADA);
    MATICE_SADY(MATICE_SADA_TESTU)
#undef MATICE_SADA_TESTU
    return sady;
}
