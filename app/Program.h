#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>

#include "komplexna_matica/KomplexnaMatica.h"
#include "matica/StvorcovaMatica.h"

namespace matice::Program {

inline constexpr std::string_view Banner =
    "\n  Tento program nacita z textoveho suboru stvorcovu maticu A,\n"
    "z klavesnice prirodzene cislo k a na obrazovku a do textoveho\n"
    "suboru vypise k-tu mocninu matice A spolu s vysledkami dalsich\n"
    "operacii s realnymi a komplexnymi maticami.";

// The matrices of a run: A and KA as read from the file, B and KB for the results. Destroyed
// in the order KB, KA, B, A.
struct Matice {
    std::unique_ptr<StvorcovaMatica> A;
    std::unique_ptr<StvorcovaMatica> B;
    std::unique_ptr<KomplexnaMatica> KA;
    std::unique_ptr<KomplexnaMatica> KB;
};

// Both sections of the input: counts, square checks, size checks and elements. Every fault
// ends in the fatal stop with its message.
Matice NacitajMatice(std::istream& in);

// The loading caption, then A and KA.
void VypisNacitane(std::ostream& out, const Matice& matice);

// The prompt on `out`, then the exponent from `vstup`.
std::int32_t VyziadajExponent(std::istream& vstup, std::ostream& out);

// The power of A, then the four operations of A and the four of KA, each under its caption.
void VypisVysledky(std::ostream& out, Matice& matice, std::int32_t Exponent);

// The whole run of the program, from the banner to the final key; returns the exit status.
int SpustiProgram();

}  // namespace matice::Program
