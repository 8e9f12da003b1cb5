// An exercise of the kind a course hands out: two matrices in the format of MATICE.TXT, their
// products and a power, and what happens when two matrices do not fit.
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Konzola.h"
#include "komplexna_matica/KomplexnaMatica.h"
#include "matica/StvorcovaMatica.h"

namespace {

const char* const Vstup =
    "3 3\n"
    "1 2 0\n"
    "0 1 -1\n"
    "2 0 1\n"
    "2 2\n"
    "1+2i -1i\n"
    "3 0.5-1i\n";

// A misuse ends the program with a message; here it is caught instead, to go on.
struct Chyba {
    std::string sprava;
};

}  // namespace

int main() {
    std::istringstream in(Vstup);
    std::uint32_t m = 0;
    std::uint32_t n = 0;
    in >> m >> n;
    StvorcovaMatica A(n);
    in >> A;
    in >> m >> n;
    KomplexnaMatica KA(n);
    in >> KA;

    std::cout << "A:" << A << "\nA * A:" << Matica(A * A) << "\nA na tretiu:" << A.Mocnina(3);
    std::cout << "\nKA:" << KA << "\nKA * KA:" << KA * KA;

    // A sum of a 3 x 3 and a 2 x 3 matrix: the classes stop the program with their message.
    // An exercise (or its GoogleTest test) can take the stop over, as this one does.
    NastavObsluhuChyby([](std::string_view sprava) { throw Chyba{std::string(sprava)}; });
    try {
        std::cout << Matica(A + Matica(2, 3));
    } catch (const Chyba& chyba) {
        std::cout << "\nA + (matica 2 x 3) sa skoncila spravou:" << chyba.sprava;
    }
    return 0;
}
