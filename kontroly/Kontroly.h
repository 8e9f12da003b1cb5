#pragma once

#include <string>
#include <vector>

// The checks of a student's classes, as the checker builds them: the text of the harness
// (kontroly/Overenie.h) and of the table (kontroly/TabulkaKontrol.h), and the table's checks.
namespace matice::Kontroly {

struct Kontrola {
    int cislo;             // MATICE_KONTROLA of its program
    std::string trieda;    // Komplex, Matica, StvorcovaMatica, KomplexnaMatica
    std::string operacia;  // the operation it checks
    std::string pravidlo;  // the rule it holds the class to, in a sentence
};

// In the table's order.
const std::vector<Kontrola>& Vsetky();

// The files' text, to be written where a student's classes are built.
std::string Overenie();
std::string TabulkaKontrol();

}  // namespace matice::Kontroly
