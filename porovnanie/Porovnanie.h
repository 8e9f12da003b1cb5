#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Two outputs of the program compared byte for byte: where they first part, in which section,
// and what such a difference usually means. The checker (matice-skuska) and the page's
// comparison say the same.
namespace matice::Porovnanie {

// What a difference usually means: one rule each, tried in this order, the first that fits.
enum class Pricina {
    Ziadna,                     // none recognised
    CrLf,                       // CR LF line ends where LF ones are expected
    LenLf,                      // LF line ends where CR LF ones are expected
    VstupZPracovnehoPriecinka,  // inputs/ looked for in the working folder
    PrazdneNacitane,            // the matrices read printed empty: no file opened, no test
    Opakovanie,                 // the output repeats without end
    MedzeryNavyse,              // blanks at a line's end
    ChybajuMedzery,             // blanks missing at a line's end
    ChybaPrazdnyRiadok,
    PrazdnyRiadokNavyse,
    ChybaZalomenieNaKonci,  // the output's last line break
    ChybaZalomenie,
    ZalomenieNavyse,
    ChybaRiadok,      // a whole line missing, the rest as expected
    RiadokNavyse,     // a whole line extra
    KoniecPredcasne,  // the output ends early
    PokracujeZaKoncom,
    KoncovkaMocniny,  // the caption of the power
    Odsadenie,        // a message's indentation
    SirkaPola,        // a field of another width
    ZapornaNula,
    KladnaNula,
    PoslednaCifra,  // the last digit of a rounding
};

// The cause's name in the page's JSON and the tests: "crlf", "chyba_zalomenie_na_konci", ...
const char* Kluc(Pricina pricina);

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
    // The caption of the section it is in (the line itself where it is a caption); empty
    // before the first one.
    std::string nadpis;
    Pricina pricina = Pricina::Ziadna;
    std::string vyznam;  // what it usually means; empty where no cause is recognised
};

// Compares what a program printed with what was expected.
Rozdiel Porovnaj(std::string_view ocakavany, std::string_view skutocny);

// The place of the difference as the reports show it: the expected line after the label
// `ocakavany`, the program's after `skutocny`, both labels padded to one width, and under them
// a mark at the column. Three lines, without their line breaks.
std::vector<std::string> Miesto(const Rozdiel& rozdiel, std::string_view ocakavany,
                                std::string_view skutocny);

// A line with its blanks made visible: a space as a middle dot, a tab as an arrow, a carriage
// return as its symbol, and (with `koniec`) the line break after it as a return arrow.
std::string Viditelne(std::string_view riadok, bool koniec);

// A row of the two outputs aligned as a line diff aligns them (Myers' algorithm): a line of
// each that differ, or a line that only one of them has.
struct RozdielnyRiadok {
    std::size_t riadok = 0;          // the expected line, from 1; 0 where it has none here
    std::size_t riadokProgramu = 0;  // the program's line, from 1; 0 where it has none here
    // Visible, as Viditelne; "(chyba)" on the side that has no line here, "(koniec vystupu)"
    // past its end.
    std::string ocakavany;
    std::string skutocny;
};

// The rows where the outputs differ, in order, up to `najviac` of them.
std::vector<RozdielnyRiadok> RozdielneRiadky(std::string_view ocakavany, std::string_view skutocny,
                                             std::size_t najviac);

// A transcript copied from a terminal, made comparable with the program's own output: the
// entries typed after the prompt (which the terminal echoes and the output does not hold) are
// left out, and so are the blanks at the ends of lines in both (which a terminal drops).
struct BezTerminalu {
    std::string ocakavany;
    std::string skutocny;
};
BezTerminalu OdpustTerminal(std::string_view ocakavany, std::string_view prepis);

}  // namespace matice::Porovnanie
