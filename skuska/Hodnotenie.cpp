/*
 * Turns two runs of one case, this program's and the student's, into a verdict with its
 * explanation. Ohodnot has PorovnajBehy pick the kind of result, the first matching test deciding;
 * the helpers fill the summary, details, meaning and group key of the same Hodnotenie on the way.
 * A success is returned as it is, and an open case may get a fresh verdict in place of the
 * failure. Any other failure gets its kind put before the key, which is built up in pieces
 * starting with "|", and then the context of the case.
 */
#include "skuska/Hodnotenie.h"

#include <sstream>

#include "porovnanie/Porovnanie.h"

namespace matice::Skuska {

namespace {

// Dividing as double keeps fractions, and the stream drops trailing zeros: 5000 ms gives "5", 1500
// ms gives "1.5".
std::string Sekundy(std::chrono::milliseconds cas) {
    std::ostringstream text;
    text << static_cast<double>(cas.count()) / 1000;
    return text.str();
}

// An empty meaning changes nothing, so callers need not check. Otherwise the text goes both to its
// own field and, labelled, to the printed details.
void PridajVyznam(const std::string& vyznam, Hodnotenie& hodnotenie) {
    if (vyznam.empty()) return;
    hodnotenie.vyznam = vyznam;
    hodnotenie.podrobnosti.push_back("vyznam:          " + vyznam);
}

// The checker's own advice beside the comparison's meaning, which the page shares.
std::string SRadouSkusky(const Porovnanie::Rozdiel& rozdiel) {
    if (rozdiel.pricina == Porovnanie::Pricina::CrLf)
        return rozdiel.vyznam + " Program zostaveny na Windows skuste s volbou --crlf.";
#ifdef _WIN32
    // Here this program's own output has CR LF: the student's is written in binary mode.
    if (rozdiel.pricina == Porovnanie::Pricina::LenLf)
        return rozdiel.vyznam + " Na Windows ich pise standardny vystup v textovom rezime.";
#else
    if (rozdiel.pricina == Porovnanie::Pricina::LenLf) return rozdiel.vyznam + " (volba --crlf)";
#endif
    return rozdiel.vyznam;
}

// The first difference: where, in which section, both lines with their blanks visible, a
// mark under the column, and what it usually means; its key for the report's groups.
void PopisRozdielu(const Porovnanie::Rozdiel& rozdiel, Hodnotenie& hodnotenie) {
    const std::string miesto =
        "riadok " + std::to_string(rozdiel.riadok) + ", stlpec " + std::to_string(rozdiel.stlpec);
    auto& p = hodnotenie.podrobnosti;
    // A run that timed out, crashed or printed too much already has its summary, so the place
    // moves to the details. For a plain difference the place itself is the summary.
    if (hodnotenie.zhrnutie.empty())
        hodnotenie.zhrnutie = miesto;
    else
        p.push_back("prvy rozdiel:    " + miesto);
    if (!rozdiel.nadpis.empty()) p.push_back("cast:            " + rozdiel.nadpis);
    for (std::string& riadok : Porovnanie::Miesto(rozdiel, "ocakava sa:", "program vypisal:"))
        p.push_back(std::move(riadok));
    PridajVyznam(SRadouSkusky(rozdiel), hodnotenie);
    // A repetition cut off by a limit starts anywhere in the repeated text: the text does not
    // tell repetitions apart.
    hodnotenie.skupina += std::string("|") + Porovnanie::Kluc(rozdiel.pricina);
    if (rozdiel.pricina != Porovnanie::Pricina::Opakovanie)
        hodnotenie.skupina += "|" + rozdiel.vyznam;
    // With no recognised cause, both differing lines join the key, so such cases share a group
    // only when their texts match too.
    if (rozdiel.pricina == Porovnanie::Pricina::Ziadna)
        hodnotenie.skupina += "|" + rozdiel.ocakavany + "|" + rozdiel.skutocny;
}

// A text of several lines on one, its blanks and line breaks visible.
std::string Viditelny(std::string_view text) {
    std::string vysledok;
    while (!text.empty()) {
        const std::size_t zlom = text.find('\n');
        // The second argument says whether the line really ended with a break, so a last line
        // without one is shown differently.
        vysledok += Porovnanie::Viditelne(text.substr(0, zlom), zlom != std::string_view::npos);
        // Without the test, npos + 1 would wrap to 0, nothing would be removed and the loop would
        // never end.
        text.remove_prefix(zlom == std::string_view::npos ? text.size() : zlom + 1);
    }
    return vysledok;
}

// The views point into the caller's text, which must outlive them. A final line break opens no
// extra line: "a\n\nb\n" gives "a", "" and "b", and an empty text gives no lines.
std::vector<std::string_view> RiadkyTextu(std::string_view text) {
    std::vector<std::string_view> riadky;
    while (!text.empty()) {
        const std::size_t zlom = text.find('\n');
        riadky.push_back(text.substr(0, zlom));
        text.remove_prefix(zlom == std::string_view::npos ? text.size() : zlom + 1);
    }
    return riadky;
}

// Under a label of 17 characters, the rest of the lines aligned with the first.
void PodNazvom(std::vector<std::string>& kam, const char* nazov,
               const std::vector<std::string>& riadky) {
    // With no lines even the label is left out, so a program silent on standard error gets no
    // "chyby programu" entry.
    for (std::size_t i = 0; i < riadky.size(); ++i)
        kam.push_back((i == 0 ? std::string(nazov) : std::string(17, ' ')) + riadky[i]);
}

// An input file shown whole up to this size; a larger one is named with the command that
// writes it.
constexpr std::size_t KratkyVstupRiadkov = 8;
constexpr std::size_t KratkyVstupBajtov = 300;
constexpr std::size_t RiadkovChyb = 5;

// Beside a failing case: what the case is, what it typed, its input, what the program said on
// standard error, and how it ended.
std::vector<std::string> Kontext(const Pripady::Pripad& pripad, const VysledokBehu& ocakavany,
                                 const VysledokBehu& skutocny, const Obmedzenia& obmedzenia) {
    std::vector<std::string> k;
    k.push_back("pripad:          " + pripad.popis);
    k.push_back("zadania:         " + (pripad.zadania.empty()
                                           ? std::string("(ziadne: vstup hned konci)")
                                           : Viditelny(pripad.zadania)));
    if (!pripad.vstup) {
        k.push_back("vstup:           (ziadny subor inputs/MATICE.TXT)");
    } else {
        const auto riadky = RiadkyTextu(*pripad.vstup);
        // Both bounds must hold: nine short lines, or one line of 301 bytes, are already replaced
        // by the command.
        if (riadky.size() <= KratkyVstupRiadkov && pripad.vstup->size() <= KratkyVstupBajtov) {
            std::vector<std::string> viditelne;
            // Every line but the last was ended by a break; the last only if the file ends with
            // one. For "1 2\n3" just the first is marked.
            for (std::size_t i = 0; i < riadky.size(); ++i)
                viditelne.push_back(Porovnanie::Viditelne(
                    riadky[i], i + 1 < riadky.size() || pripad.vstup->ends_with('\n')));
            // An empty file has no lines, and PodNazvom would then print nothing; this keeps it
            // distinct from a missing file.
            if (viditelne.empty()) viditelne.push_back("(prazdny subor)");
            PodNazvom(k, "vstup:           ", viditelne);
        } else {
            k.push_back("vstup:           " + std::to_string(pripad.vstup->size()) +
                        " bajtov, zapise ho: matice-skuska --zapis PRIECINOK --pripad " +
                        pripad.nazov);
        }
    }
    std::vector<std::string> chyby;
    for (const std::string_view riadok : RiadkyTextu(skutocny.chyby))
        if (!riadok.empty()) chyby.emplace_back(riadok.substr(0, 200));
    // The last lines are kept: of eight, the first three go. Blank ones were dropped before, so
    // they do not use up the count.
    if (chyby.size() > RiadkovChyb) chyby.erase(chyby.begin(), chyby.end() - RiadkovChyb);
    PodNazvom(k, "chyby programu:  ", chyby);
    std::string koniec = "skoncil:         " + AkoSkoncil(skutocny, obmedzenia);
    // A run stopped by the checker has no status of its own (kod stays -1), so comparing it would
    // say nothing. A crashed run does get the expected status added.
    if (!skutocny.casVyprsal && !skutocny.privelaVystupu && skutocny.kod != ocakavany.kod)
        koniec += ", ocakava sa kod " + std::to_string(ocakavany.kod);
    k.push_back(koniec);
    return k;
}

// The last line a run printed, for saying how it ended.
std::string PoslednyRiadok(const std::string& vystup) {
    // Searches from the end and skips empty lines, so closing line breaks do not hide the last
    // text. The line is cut to 80 bytes; output without any text gives "nic".
    const auto riadky = RiadkyTextu(vystup);
    for (auto i = riadky.rbegin(); i != riadky.rend(); ++i)
        if (!i->empty()) {
            std::string riadok = "\"";
            riadok += Porovnanie::Viditelne(i->substr(0, 80), false);
            return riadok += '"';
        }
    return "nic";
}

// The run beside this program's, whatever the case.
Hodnotenie PorovnajBehy(const VysledokBehu& ocakavany, const VysledokBehu& skutocny,
                        const Obmedzenia& obmedzenia) {
    // The order of the tests matters. Stopped and crashed runs come first, since their output may
    // be cut short and their kod is still -1; later they would pass for a plain difference or a
    // wrong status. The status is compared only once the outputs agree, and leftover processes
    // only once both do. A run that passes every test keeps the default Uspech.
    Hodnotenie hodnotenie;
    const Porovnanie::Rozdiel rozdiel = Porovnanie::Porovnaj(ocakavany.vystup, skutocny.vystup);
    if (skutocny.casVyprsal) {
        hodnotenie.druh = Druh::Neskoncil;
        hodnotenie.zhrnutie = "neskoncil do " + Sekundy(obmedzenia.cas) + " s";
        if (skutocny.vystup.starts_with(ocakavany.vystup)) {
            PridajVyznam(
                "Vypisal vsetko, co ma, ale caka dalej: bez terminalu ma skoncit hned, necakat "
                "na klaves.",
                hodnotenie);
            // The key holds only the meaning, so all cases that hang after the full output form
            // one group.
            hodnotenie.skupina = "|" + hodnotenie.vyznam;
        } else {
            PopisRozdielu(rozdiel, hodnotenie);
        }
        return hodnotenie;
    }
    if (skutocny.privelaVystupu) {
        hodnotenie.druh = Druh::PrivelaVystupu;
        hodnotenie.zhrnutie =
            "viac nez " + std::to_string(obmedzenia.vystup) + " bajtov vystupu, ukonceny";
        if (!rozdiel.rovnake) PopisRozdielu(rozdiel, hodnotenie);
        return hodnotenie;
    }
    if (!skutocny.pad.empty()) {
        hodnotenie.druh = Druh::Signal;
        hodnotenie.zhrnutie = "ukonceny " + skutocny.pad;
        // Set before PopisRozdielu, which appends to the key; assigned afterwards, it would wipe
        // out the cause of the difference.
        hodnotenie.skupina = '|';
        hodnotenie.skupina += skutocny.pad;
        if (!rozdiel.rovnake) PopisRozdielu(rozdiel, hodnotenie);
        return hodnotenie;
    }
    if (!rozdiel.rovnake) {
        hodnotenie.druh = Druh::Rozdiel;
        PopisRozdielu(rozdiel, hodnotenie);
        return hodnotenie;
    }
    if (skutocny.kod != ocakavany.kod) {
        hodnotenie.druh = Druh::InyKod;
        hodnotenie.zhrnutie = "skoncil s kodom " + std::to_string(skutocny.kod) + ", ocakava sa " +
                              std::to_string(ocakavany.kod);
        // The expected status picks the advice: 1 stands for a case that ends in an error message,
        // anything else for a complete run.
        PridajVyznam(ocakavany.kod == 1 ? "Po kazdej sprave o chybe program konci s kodom 1."
                                        : "Uplny beh konci s kodom 0.",
                     hodnotenie);
        // The student's status alone makes the key, so all cases wrongly ending with 3 share "INY
        // KOD|3".
        hodnotenie.skupina = '|';
        hodnotenie.skupina += std::to_string(skutocny.kod);
        return hodnotenie;
    }
    if (skutocny.nechalProcesy) {
        hodnotenie.druh = Druh::NechalProcesy;
        hodnotenie.zhrnutie = "skoncil, ale proces, ktory spustil, bezal dalej (ukonceny)";
        PridajVyznam("Program ma skoncit cely: nic, co spustil, nema bezat po nom.", hodnotenie);
        hodnotenie.skupina = "|nechal";
    }
    return hodnotenie;
}

}  // namespace

// Each word is padded to nine characters, the length of "NESKONCIL", to keep report columns
// aligned. A new kind needs a word of that width here.
const char* Nazov(Druh druh) {
    switch (druh) {
        case Druh::Uspech:
            return "USPECH   ";
        case Druh::NadRamec:
            return "NAD RAMEC";
        case Druh::Rozdiel:
            return "ROZDIEL  ";
        case Druh::InyKod:
            return "INY KOD  ";
        case Druh::Neskoncil:
            return "NESKONCIL";
        case Druh::Signal:
            return "SIGNAL   ";
        case Druh::PrivelaVystupu:
            return "PRIVELA  ";
        case Druh::NechalProcesy:
            return "NECHAL   ";
    }
    return "?";
}

std::string NazovDruhu(Druh druh) {
    std::string nazov = Nazov(druh);
    // Cuts after the last character that is not a blank, so the blank inside stays: "INY KOD  "
    // becomes "INY KOD".
    nazov.erase(nazov.find_last_not_of(' ') + 1);
    return nazov;
}

// Tests in the same order as PorovnajBehy, because kod means something only when the run was
// neither stopped nor crashed.
std::string AkoSkoncil(const VysledokBehu& beh, const Obmedzenia& obmedzenia) {
    if (beh.casVyprsal) return "neskoncil do " + Sekundy(obmedzenia.cas) + " s, ukonceny";
    if (beh.privelaVystupu)
        return "vypisal viac nez " + std::to_string(obmedzenia.vystup) + " bajtov, ukonceny";
    if (!beh.pad.empty()) return beh.pad;
    return "s kodom " + std::to_string(beh.kod) +
           (beh.nechalProcesy ? ", proces, ktory spustil, bezal dalej" : "");
}

Hodnotenie Ohodnot(const Pripady::Pripad& pripad, const VysledokBehu& ocakavany,
                   const VysledokBehu& skutocny, const Obmedzenia& obmedzenia, bool prisne) {
    Hodnotenie hodnotenie = PorovnajBehy(ocakavany, skutocny, obmedzenia);
    // A matching run returns here without key or context, whether the case is open or prisne is
    // set.
    if (hodnotenie.druh == Druh::Uspech) return hodnotenie;
    // Where the exercise leaves the result open, the run must only have ended by itself.
    if (!pripad.otvoreny.empty() && !prisne && !skutocny.casVyprsal && !skutocny.privelaVystupu &&
        !skutocny.nechalProcesy) {
        // Starts afresh, so nothing of the failure's details or key is carried over into a result
        // that counts as passed.
        Hodnotenie nadRamec;
        nadRamec.druh = Druh::NadRamec;
        // Compared again because PorovnajBehy keeps its comparison to itself. The outputs may be
        // equal here, when only the exit status differed.
        const Porovnanie::Rozdiel rozdiel = Porovnanie::Porovnaj(ocakavany.vystup, skutocny.vystup);
        nadRamec.zhrnutie =
            "matice skonci " + AkoSkoncil(ocakavany, obmedzenia) + ", vas program " +
            AkoSkoncil(skutocny, obmedzenia) +
            (rozdiel.rovnake ? ", rovnaky vystup"
                             : ", iny vystup od riadku " + std::to_string(rozdiel.riadok));
        nadRamec.podrobnosti = {"matice:          skonci " + AkoSkoncil(ocakavany, obmedzenia) +
                                    ", naposledy vypise " + PoslednyRiadok(ocakavany.vystup),
                                "vas program:     skoncil " + AkoSkoncil(skutocny, obmedzenia) +
                                    ", naposledy vypisal " + PoslednyRiadok(skutocny.vystup)};
        nadRamec.vyznam = pripad.otvoreny;
        // Keyed by the reason the case is open, so cases left open for the same reason are
        // reported together.
        nadRamec.skupina = "NAD RAMEC|" + pripad.otvoreny;
        return nadRamec;
    }
    // The kind goes in front, so equal causes under different kinds, say a difference in a
    // finished run and in a timed-out one, stay in separate groups.
    hodnotenie.skupina = NazovDruhu(hodnotenie.druh) + hodnotenie.skupina;
    hodnotenie.kontext = Kontext(pripad, ocakavany, skutocny, obmedzenia);
    return hodnotenie;
}

}  // namespace matice::Skuska
