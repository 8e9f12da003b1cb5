#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Two outputs of the program compared byte for byte: where they first part, in which section,
// and what such a difference usually means. The checker (matice-skuska) and the page's
// comparison say the same.
namespace matice::Porovnanie {

struct Rozdiel {
    bool rovnake = true;
    std::size_t riadok = 0;  // of the first difference, from 1
    std::size_t stlpec = 0;  // within that line, from 1
    // The expected line and the received one ("(koniec vystupu)" where the output ended),
    // their blanks visible (Viditelne); of a long line only a window around the column, with
    // "..." where it is cut.
    std::string ocakavany;
    std::string skutocny;
    std::size_t znacka = 0;  // where the column stands in both, in characters from 0
    std::string nadpis;      // the caption of the section it is in; empty before the first one
    std::string vyznam;      // what it usually means; empty where no cause is recognised
};

// Compares what a program printed with what was expected.
Rozdiel Porovnaj(std::string_view ocakavany, std::string_view skutocny);

// A line with its blanks made visible: a space as a middle dot, a tab as an arrow, a carriage
// return as its symbol, and (with `koniec`) the line break after it as a return arrow.
std::string Viditelne(std::string_view riadok, bool koniec);

// A line of both outputs, for showing every line that differs side by side.
struct RozdielnyRiadok {
    std::size_t riadok = 0;  // from 1
    std::string ocakavany;   // visible, as Viditelne
    std::string skutocny;
};

// The lines that differ at the same line number, in order, up to `najviac` of them.
std::vector<RozdielnyRiadok> RozdielneRiadky(std::string_view ocakavany, std::string_view skutocny,
                                             std::size_t najviac);

}  // namespace matice::Porovnanie
