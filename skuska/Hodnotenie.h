#pragma once

#include <string>
#include <vector>

#include "porovnanie/Porovnanie.h"
#include "pripady/Pripady.h"
#include "skuska/Beh.h"

// How a student's run of a case compares with this program's: one kind, a line that says it,
// for a difference where it is and what it usually means, and the case's context beside it.
namespace matice::Skuska {

enum class Druh {
    Uspech,          // the same bytes and status
    NadRamec,        // another result where the exercise leaves it open, the run ended by itself
    Rozdiel,         // standard output differs
    InyKod,          // the same output, another exit status
    Neskoncil,       // did not end in time
    Signal,          // ended by a signal
    PrivelaVystupu,  // printed more than the bound
    NechalProcesy,   // ended, but a process it started still ran
};

// Whether the case passed: the same result, or one of the program's own choice where the
// exercise leaves the choice.
inline bool Presiel(Druh druh) { return druh == Druh::Uspech || druh == Druh::NadRamec; }

// The kind's word in a report, of the same width for every kind.
const char* Nazov(Druh druh);

// The kind's word alone, without the blanks that pad it.
std::string NazovDruhu(Druh druh);

struct Hodnotenie {
    Druh druh = Druh::Uspech;
    std::string zhrnutie;                  // what follows the case's name on its line
    std::vector<std::string> podrobnosti;  // the lines under it: the difference
    std::vector<std::string> kontext;      // then the case: its entries, input, errors, end
    std::string vyznam;                    // what such a result usually means, where known
    // Cases of one key fail for one reason: a report shows the first whole and names the rest.
    std::string skupina;
};

// `prisne`: a case that the exercise leaves open is held to this program's bytes too.
Hodnotenie Ohodnot(const Pripady::Pripad& pripad, const VysledokBehu& ocakavany,
                   const VysledokBehu& skutocny, const Obmedzenia& obmedzenia, bool prisne);

// How a run ended, in words: "s kodom 1", "signalom SIGSEGV (Segmentation fault)", ...
std::string AkoSkoncil(const VysledokBehu& beh, const Obmedzenia& obmedzenia);

}  // namespace matice::Skuska
