#pragma once

// The instruction sets whose tiles this processor and this build can run, for the tests that
// hold every one of them to the definition.
#include <vector>

#include "jadro/JadroSucinu.h"

inline std::vector<matice::JadroSucinu::SadaInstrukcii> DostupneSady() {
    using matice::JadroSucinu::SadaInstrukcii;
    std::vector<SadaInstrukcii> sady;
    for (SadaInstrukcii sada :
         {SadaInstrukcii::Prenosna, SadaInstrukcii::Avx2, SadaInstrukcii::Avx2Polovicne,
          SadaInstrukcii::Avx512, SadaInstrukcii::Avx512Vlozene, SadaInstrukcii::Neon,
          SadaInstrukcii::Simd128})
        if (matice::JadroSucinu::Dostupna(sada)) sady.push_back(sada);
    return sady;
}
