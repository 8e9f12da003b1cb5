#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's end-to-end cases, from pripady/pripady.json: what the tests, the page's tests
// and the checker run the program on. A case keeps no expected output: what this program
// prints for it is what it expects.
namespace matice::Pripady {

struct Pripad {
    std::string nazov;  // letters, digits and underscores
    std::string popis;  // what the case shows, in Slovak
    // Where the exercise leaves the result to the implementer, why (in Slovak): then a program
    // that ends by itself within the limit does what the exercise asks, whatever it prints.
    std::string otvoreny;
    std::optional<std::string> vstup;  // inputs/MATICE.TXT; none: the file is missing
    std::string zadania;               // all of standard input
};

// Every case, in the table's order.
const std::vector<Pripad>& Vsetky();

// The case of that name; nullptr when there is none.
const Pripad* Najdi(std::string_view nazov);

}  // namespace matice::Pripady
