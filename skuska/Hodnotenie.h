#pragma once

#include <string>
#include <vector>

#include "skuska/Beh.h"

// How a student's run of a case compares with this program's: one kind, a line that says it,
// and for a difference where it is and what it usually means.
namespace matice::Skuska {

enum class Druh {
    Uspech,          // the same bytes and status
    Rozdiel,         // standard output differs
    InyKod,          // the same output, another exit status
    Neskoncil,       // did not end in time
    Signal,          // ended by a signal
    PrivelaVystupu,  // printed more than the bound
};

// The kind's word in a report, of the same width for every kind.
const char* Nazov(Druh druh);

// The kind's word alone, without the blanks that pad it.
std::string NazovDruhu(Druh druh);

struct Hodnotenie {
    Druh druh = Druh::Uspech;
    std::string zhrnutie;                  // what follows the case's name on its line
    std::vector<std::string> podrobnosti;  // the lines under it
    std::string vyznam;                    // what such a result usually means, where known
};

Hodnotenie Ohodnot(const VysledokBehu& ocakavany, const VysledokBehu& skutocny,
                   const Obmedzenia& obmedzenia);

}  // namespace matice::Skuska
