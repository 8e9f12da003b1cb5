/*
 * Turns the results of graded programs into terminal text, JUnit XML, CSV and an HTML page. Checks
 * are numbered alike throughout: an index below nastavenia.pripady.size() is a case, and the index
 * after the last case is the key wait. OpisKontroly turns such an index into texts, PrvaZlyhana
 * finds the first failing one, and Skupiny gathers cases of one reason for Sprava and Html. The
 * reports share no state between calls and return strings, except ZapisJunit, which hands its text
 * to ZapisSubor. Names and messages of programs and cases pass through Xml or the one-argument Csv
 * before they enter markup or a CSV field.
 */
#include "skuska/Spravy.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "spustac/Priecinok.h"

namespace fs = std::filesystem;

namespace matice::Skuska {

namespace {

// The kind that OpisKontroly gives to each check of a submission whose `problem` is set. Znacka
// has no branch for it, so its cells get the closing dash.
constexpr const char* BezProgramu = "BEZ PROGRAMU";
constexpr const char* Klaves = "KLAVES   ";

}  // namespace

// Works byte by byte: `a<b` becomes `a&lt;b`. The cast to unsigned char keeps UTF-8 intact,
// because where char is signed, bytes from 0x80 up are negative and would be dropped as control
// characters.
std::string XmlText(std::string_view text) {
    std::string vysledok;
    for (const char znak : text) {
        switch (znak) {
            case '&':
                vysledok += "&amp;";
                break;
            case '<':
                vysledok += "&lt;";
                break;
            case '>':
                vysledok += "&gt;";
                break;
            case '"':
                vysledok += "&quot;";
                break;
            case '\'':
                vysledok += "&#39;";
                break;
            default:
                // Control characters other than tab and line breaks are not XML.
                if (static_cast<unsigned char>(znak) >= 0x20 || znak == '\t' || znak == '\n' ||
                    znak == '\r')
                    vysledok += znak;
        }
    }
    return vysledok;
}

namespace {

std::string Xml(std::string_view text) { return XmlText(text); }

// Characters as a terminal counts them: UTF-8's continuation bytes take no column.
std::size_t Stlpcov(std::string_view text) {
    // A continuation byte has the bits 10xxxxxx, so masking with 0xC0 leaves 0x80. The two bytes
    // of "á" are C3 and A1: C3 gives C0 and counts, A1 gives 80 and does not, so the letter takes
    // one column.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char znak) {
        return (static_cast<unsigned char>(znak) & 0xC0) != 0x80;
    }));
}

// Quotes a field only if it holds a comma, a quote or a line break, and doubles the quotes inside:
// `a"b` becomes `"a""b"`. Other fields, the empty one included, come back unchanged.
std::string Csv(std::string_view pole) {
    if (pole.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(pole);
    std::string vysledok = "\"";
    for (const char znak : pole) {
        if (znak == '"') vysledok += '"';
        vysledok += znak;
    }
    return vysledok + "\"";
}

// The number of checks by which the reports bound their loops and count failures. The key wait is
// taken from the settings, not from whether this result holds one.
std::size_t Kontrol(const Nastavenia& n, const Vysledky& v) {
    return v.Kontrol(n.pripady.size(), n.klaves != nullptr);
}

// A check's kind and its line in every report: the cases by their number, the key wait after
// them.
struct Opis {
    std::string nazov;
    // Also the key by which Znacka picks the mark, so a changed text here needs the same change
    // there.
    std::string druh;
    std::string zhrnutie;
    // Filled only from a case's evaluation; empty for the key wait and for a submission with a
    // problem.
    std::string vyznam;
    bool presiel;
};

// `i` follows the common numbering. For the index after the cases, v.klaves must be set unless
// v.problem is, because the last return dereferences it.
Opis OpisKontroly(const Nastavenia& n, const Vysledky& v, std::size_t i) {
    const std::string nazov = i < n.pripady.size() ? n.pripady[i]->nazov : NazovKontrolyKlavesu;
    // Tested before anything else, so that neither v.pripady nor v.klaves is read for a submission
    // with a problem; each of its checks fails with the same message.
    if (!v.problem.empty()) return {nazov, BezProgramu, v.problem, "", false};
    if (i < n.pripady.size()) {
        const Hodnotenie& h = v.pripady[i].hodnotenie;
        return {nazov, NazovDruhu(h.druh), h.zhrnutie, h.vyznam, Presiel(h.druh)};
    }
    return {nazov, v.klaves->uspech ? "USPECH" : "KLAVES", v.klaves->sprava, "", v.klaves->uspech};
}

// The first check that failed, Kontrol() where none did.
std::size_t PrvaZlyhana(const Nastavenia& n, const Vysledky& v) {
    // A problem fails every check, so the first one stands for all of them.
    if (!v.problem.empty()) return 0;
    const std::size_t prvy = v.PrvyZlyhany();
    if (prvy < v.pripady.size()) return prvy;
    // With 5 cases that all pass and a failed key wait this gives 5, the index OpisKontroly takes
    // for the key wait. If nothing failed, the result equals the number of checks, which callers
    // recognise by comparing with Kontrol().
    return v.klaves && !v.klaves->uspech ? n.pripady.size() : Kontrol(n, v);
}

// The mark of a kind in the page's table: a letter, since colour alone says nothing to many.
const char* Znacka(const std::string& druh) {
    // Kinds are compared as text because those of the key wait and of a missing program are
    // literals, not names from NazovDruhu. The marks are narrow strings in a page declared as
    // UTF-8, so they must be compiled with UTF-8 as the execution character set.
    if (druh == "USPECH" || druh == "NAD RAMEC") return "\u2713";
    if (druh == "ROZDIEL") return "R";
    if (druh == "INY KOD") return "K";
    if (druh == "NESKONCIL") return "N";
    if (druh == "SIGNAL") return "S";
    if (druh == "PRIVELA") return "P";
    if (druh == "NECHAL") return "B";
    if (druh == "KLAVES") return "\u2717";
    return "\u2013";
}

// The failing cases in groups of one reason, each group in the order of its first case.
std::vector<std::vector<std::size_t>> Skupiny(const Vysledky& vysledky) {
    std::vector<std::vector<std::size_t>> skupiny;
    // Runs parallel to `skupiny`: kluce[i] is the reason of skupiny[i]. The pointers refer into
    // `vysledky`, which stays unchanged here, so no reason is copied.
    std::vector<const std::string*> kluce;
    for (std::size_t c = 0; c < vysledky.pripady.size(); ++c) {
        const Hodnotenie& h = vysledky.pripady[c].hodnotenie;
        // Cases of the kind NadRamec stay in; Sprava lists them apart and Html passes over them.
        if (h.druh == Druh::Uspech) continue;
        // A linear search keeps the groups in the order of their first cases. If case 0 passes, 1
        // and 3 fail for one reason and 2 for another, the groups are {1, 3} and {2}.
        const auto kde = std::find_if(kluce.begin(), kluce.end(),
                                      [&](const std::string* kluc) { return *kluc == h.skupina; });
        if (kde == kluce.end()) {
            kluce.push_back(&h.skupina);
            skupiny.push_back({c});
        } else {
            skupiny[static_cast<std::size_t>(kde - kluce.begin())].push_back(c);
        }
    }
    // The failures first, then what the exercise leaves open.
    std::stable_partition(skupiny.begin(), skupiny.end(), [&](const auto& skupina) {
        // The first case decides for its whole group, so cases with an equal `skupina` are
        // expected to be of one kind. The partition must come after the loop, as it breaks the
        // match between `kluce` and `skupiny`.
        return vysledky.pripady[skupina.front()].hodnotenie.druh != Druh::NadRamec;
    });
    return skupiny;
}

std::string Pripadov(std::size_t pocet) {
    // Slovak has one form for 1, another for 2 to 4 and a third from 5 up. Each caller passes at
    // least 1, so 0 has no form of its own.
    return std::to_string(pocet) + (pocet == 1 ? " pripad" : pocet < 5 ? " pripady" : " pripadov");
}

// The cases of a group after its first, a few of them by name.
std::string Dalsie(const Nastavenia& n, const std::vector<std::size_t>& skupina) {
    constexpr std::size_t Najviac = 6;
    // The group must have at least two cases; both callers test that first.
    const std::size_t dalsich = skupina.size() - 1;
    std::string text = "rovnako aj " +
                       std::string(dalsich == 1  ? "dalsi "
                                   : dalsich < 5 ? "dalsie "
                                                 : "dalsich ") +
                       Pripadov(dalsich) + ": ";
    // Starts at 1 because the caller has already shown the first case whole. A group of 9 has 8
    // others: six are named, then the ellipsis follows. With exactly 6 others all are named and
    // there is no ellipsis.
    for (std::size_t i = 1; i < skupina.size() && i <= Najviac; ++i)
        text += (i > 1 ? ", " : "") + n.pripady[skupina[i]]->nazov;
    if (dalsich > Najviac) text += ", ... (vsetky: --podrobne)";
    return text;
}

// One line with kind, name and summary, then the details and after them the context, indented by
// four spaces to stand under that line.
void PripadCely(std::ostringstream& text, const std::string& nazov, const Hodnotenie& h) {
    text << Nazov(h.druh) << ' ' << nazov << (h.zhrnutie.empty() ? "" : ": " + h.zhrnutie) << '\n';
    for (const auto* riadky : {&h.podrobnosti, &h.kontext})
        for (const std::string& riadok : *riadky) text << "    " << riadok << '\n';
}

// Goes inline into the page's head, which the page's policy allows for styles. The class names
// must match those that Html writes. Case names are turned to run upwards, so that long names
// still make narrow columns.
constexpr const char* Styl = R"(
body { font-family: system-ui, sans-serif; margin: 1.5rem; line-height: 1.4; color: #1b1b1b; }
.tabulka { overflow-x: auto; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 0.2rem 0.35rem; text-align: center; }
th[scope=row] { text-align: left; white-space: nowrap; }
th.pripad { writing-mode: vertical-rl; transform: rotate(180deg); font-weight: normal;
            white-space: nowrap; }
td.ok { background: #d8f0d8; }
td.zle { background: #f8d4d4; font-weight: bold; }
td.zle a { color: #7a0000; }
pre { background: #f4f4f4; padding: 0.5rem; overflow-x: auto; }
)";

}  // namespace

std::string Sprava(const Nastavenia& nastavenia, const Vysledky& vysledky, bool podrobne) {
    std::ostringstream text;
    const auto& pripady = nastavenia.pripady;
    if (podrobne) {
        // Both lists are read by one index, so vysledky.pripady must hold a result for each case
        // of the settings, in the same order.
        for (std::size_t c = 0; c < pripady.size(); ++c)
            PripadCely(text, pripady[c]->nazov, vysledky.pripady[c].hodnotenie);
    } else {
        for (const auto& skupina : Skupiny(vysledky)) {
            const Hodnotenie& prvy = vysledky.pripady[skupina.front()].hodnotenie;
            if (prvy.druh == Druh::NadRamec) {
                // What the exercise leaves open: once why, then a line a case.
                text << Nazov(Druh::NadRamec) << ' ' << Pripadov(skupina.size())
                     << ", ktore zadanie neurcuje: program skoncil sam, a to staci (--prisne ich "
                        "porovna presne). "
                     << prvy.vyznam << '\n';
                for (const std::size_t c : skupina)
                    text << "    " << pripady[c]->nazov << ": "
                         << vysledky.pripady[c].hodnotenie.zhrnutie << '\n';
                // These cases have their own short form, so the whole print of a first case and
                // the list of the others are skipped.
                continue;
            }
            PripadCely(text, pripady[skupina.front()]->nazov, prvy);
            if (skupina.size() > 1) text << "    " << Dalsie(nastavenia, skupina) << '\n';
        }
        // Counted by kind, so that the NadRamec cases already listed above are not counted again
        // here.
        const std::size_t uspechov = static_cast<std::size_t>(std::count_if(
            vysledky.pripady.begin(), vysledky.pripady.end(),
            [](const VysledokPripadu& v) { return v.hodnotenie.druh == Druh::Uspech; }));
        // With 8 of 10 cases passed, the line ends with a pointer to --podrobne; where all passed,
        // the pointer is left out.
        if (uspechov > 0)
            text << Nazov(Druh::Uspech) << ' ' << Pripadov(uspechov)
                 << (uspechov < pripady.size() ? " (zoznam: --podrobne)" : "") << '\n';
    }
    // Printed in both modes, and only if the result holds a key wait.
    if (vysledky.klaves)
        text << Klaves << ' ' << (vysledky.klaves->uspech ? "USPECH: " : "ZLYHANIE: ")
             << vysledky.klaves->sprava << '\n';
    return text.str();
}

std::string Sucet(const Nastavenia& nastavenia, const Vysledky& vysledky) {
    return std::to_string(vysledky.Uspechov()) + " passed, " +
           std::to_string(vysledky.Zlyhani(Kontrol(nastavenia, vysledky))) + " failed\n";
}

bool Uspech(const Nastavenia& nastavenia, const Vysledky& vysledky) {
    // Counts failures just as Sucet does, so the verdict agrees with the printed "0 failed".
    return vysledky.Zlyhani(Kontrol(nastavenia, vysledky)) == 0;
}

void ZapisSubor(const fs::path& cesta, const std::string& obsah) {
    // A bare file name has no parent, so there is no directory to create. If creating one fails,
    // the exception is fs::filesystem_error, itself a std::runtime_error.
    if (cesta.has_parent_path()) fs::create_directories(cesta.parent_path());
    // Binary mode keeps line ends as the reports built them; in text mode Windows would turn the
    // CR LF of the CSV into CR CR LF.
    std::ofstream subor(cesta, std::ios::binary);
    subor << obsah;
    // The flush forces buffered bytes out, so a full disk shows here. A failed open or write
    // leaves the stream in a failed state too, so this one test covers all three.
    if (!subor.flush()) throw std::runtime_error("nemozno zapisat " + Spustac::Utf8(cesta));
}

void ZapisJunit(const fs::path& subor, const Nastavenia& nastavenia, const Vysledky& vysledky) {
    // The file has a single suite, so the same two totals stand on both the outer and the inner
    // element.
    const std::size_t kontrol = Kontrol(nastavenia, vysledky);
    const std::size_t zlyhani = vysledky.Zlyhani(kontrol);
    const std::string meno = Xml(vysledky.meno);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites name=\"matice-skuska\" tests=\"" << kontrol << "\" failures=\"" << zlyhani
        << "\">\n"
        << "  <testsuite name=\"" << meno << "\" tests=\"" << kontrol << "\" failures=\"" << zlyhani
        << "\">\n";
    for (std::size_t i = 0; i < kontrol; ++i) {
        const Opis opis = OpisKontroly(nastavenia, vysledky, i);
        // The key wait has no entry in vysledky.pripady, so its time is written as 0 and its
        // description is a fixed text.
        const bool pripad = i < nastavenia.pripady.size();
        xml << "    <testcase classname=\"" << meno << "\" name=\"" << Xml(opis.nazov)
            << "\" time=\""
            << (pripad && vysledky.problem.empty() ? vysledky.pripady[i].sekund : 0.0) << "\"";
        if (opis.presiel) {
            xml << "/>\n";
            continue;
        }
        xml << ">\n      <failure type=\"" << Xml(opis.druh) << "\" message=\""
            << Xml(opis.zhrnutie) << "\">"
            << Xml(pripad ? nastavenia.pripady[i]->popis : "cakanie na klaves po vystupe") << '\n';
        // With a problem there is no case result to quote; the failure then holds the problem as
        // its message and the case's description as its text.
        if (pripad && vysledky.problem.empty()) {
            const Hodnotenie& h = vysledky.pripady[i].hodnotenie;
            for (const auto* riadky : {&h.podrobnosti, &h.kontext})
                for (const std::string& riadok : *riadky) xml << Xml(riadok) << '\n';
        }
        xml << "</failure>\n    </testcase>\n";
    }
    xml << "  </testsuite>\n</testsuites>\n";
    // The document is complete in memory before the file is opened, so an error while building it
    // leaves an older file untouched.
    ZapisSubor(subor, xml.str());
}

std::string Tabulka(const Nastavenia& nastavenia, const std::vector<Vysledky>& trieda) {
    std::size_t siroke = 0;
    for (const Vysledky& v : trieda) siroke = std::max(siroke, Stlpcov(v.meno));
    // Digits of the largest possible count: 12 cases and the key wait make 13, so the width is 2
    // and 7 is printed as " 7".
    const std::size_t cislic =
        std::to_string(nastavenia.pripady.size() + (nastavenia.klaves != nullptr ? 1 : 0)).size();
    const auto cislo = [&](std::size_t n) {
        const std::string text = std::to_string(n);
        // The subtraction is unsigned and relies on no count being greater than the number of
        // checks.
        return std::string(cislic - text.size(), ' ') + text;
    };
    std::ostringstream text;
    std::size_t bezChyby = 0;
    for (const Vysledky& v : trieda) {
        const std::size_t kontrol = Kontrol(nastavenia, v);
        // Padding goes by columns, not bytes, or names with accents would shift the numbers after
        // them. The longest name still gets two spaces.
        text << v.meno << std::string(siroke - Stlpcov(v.meno) + 2, ' ') << cislo(v.Uspechov())
             << " passed, " << cislo(v.Zlyhani(kontrol)) << " failed";
        const std::size_t prva = PrvaZlyhana(nastavenia, v);
        if (!v.problem.empty()) {
            // A problem is printed in full instead of a check's name, since no single check is to
            // blame.
            text << "  " << BezProgramu << ": " << v.problem;
        } else if (prva < kontrol) {
            const Opis opis = OpisKontroly(nastavenia, v, prva);
            text << "  " << opis.nazov << ' ' << opis.druh;
        } else {
            ++bezChyby;
        }
        text << '\n';
    }
    text << "spolu " << trieda.size() << " odovzdani: " << bezChyby << " preslo kazdou kontrolou, "
         << trieda.size() - bezChyby << " nie\n";
    return text.str();
}

std::string Csv(const Nastavenia& nastavenia, const std::vector<Vysledky>& trieda) {
    std::ostringstream text;
    text << "student,passed,failed,first_failed_case,kind,seconds,summary,meaning\r\n";
    for (const Vysledky& v : trieda) {
        const std::size_t kontrol = Kontrol(nastavenia, v);
        text << Csv(v.meno) << ',' << v.Uspechov() << ',' << v.Zlyhani(kontrol) << ',';
        const std::size_t prva = PrvaZlyhana(nastavenia, v);
        if (prva < kontrol) {
            const Opis opis = OpisKontroly(nastavenia, v, prva);
            // With a problem the case column stays empty while the kind still says why; the row
            // keeps its eight fields.
            text << Csv(v.problem.empty() ? opis.nazov : "") << ',' << Csv(opis.druh) << ','
                 << v.Sekund() << ',' << Csv(opis.zhrnutie) << ',' << Csv(opis.vyznam);
        } else {
            // The four commas keep the columns in place: 5 passed, none failed and 1.2 seconds
            // give `name,5,0,,,1.2,,`, with case, kind, summary and meaning empty.
            text << ",," << v.Sekund() << ",,";
        }
        text << "\r\n";
    }
    return text.str();
}

std::string Html(const Nastavenia& nastavenia, const std::vector<Vysledky>& trieda) {
    const auto& pripady = nastavenia.pripady;
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"sk\">\n<head>\n<meta charset=\"utf-8\">\n"
            // Nothing from elsewhere, and no script at all, whatever a report holds.
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "style-src 'unsafe-inline'\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>Vysledky triedy</title>\n<style>"
         << Styl << "</style>\n</head>\n<body>\n<h1>Vysledky triedy</h1>\n";
    std::size_t bezChyby = 0;
    for (const Vysledky& v : trieda) bezChyby += v.Zlyhani(Kontrol(nastavenia, v)) == 0 ? 1 : 0;
    // Taken from the settings alone, so the header and each row have the same number of cells, and
    // an empty class still gets a header.
    const std::size_t kontrol = pripady.size() + (nastavenia.klaves != nullptr ? 1 : 0);
    // The legend must list the same marks as Znacka.
    html << "<p>" << trieda.size() << " odovzdani, " << kontrol << " kontrol: " << bezChyby
         << " odovzdani preslo kazdou kontrolou. Znacky: \u2713 uspech (aj tam, kde zadanie "
         << "vysledok neurcuje), R rozdiel vo vystupe, K iny kod, N neskoncil, S signal, P "
         << "privela vystupu, \u2717 necaka spravne na klaves, \u2013 bez programu.</p>\n"
         << "<div class=\"tabulka\">\n<table>\n<thead>\n<tr><th scope=\"col\">Odovzdanie</th>"
         << "<th scope=\"col\">presli</th><th scope=\"col\">zlyhali</th>";
    for (std::size_t c = 0; c < kontrol; ++c)
        html << "<th scope=\"col\" class=\"pripad\">"
             << Xml(c < pripady.size() ? pripady[c]->nazov : NazovKontrolyKlavesu) << "</th>";
    html << "</tr>\n</thead>\n<tbody>\n";
    for (std::size_t s = 0; s < trieda.size(); ++s) {
        const Vysledky& v = trieda[s];
        // Anchors are "o" with the student's index, then "-" and the check's index: `#o2-5` is
        // check 5 of student 2. Indexes are used because names may repeat or hold characters unfit
        // for an id.
        html << "<tr><th scope=\"row\"><a href=\"#o" << s << "\">" << Xml(v.meno) << "</a></th><td>"
             << v.Uspechov() << "</td><td>" << v.Zlyhani(kontrol) << "</td>";
        for (std::size_t c = 0; c < kontrol; ++c) {
            const Opis opis = OpisKontroly(nastavenia, v, c);
            html << "<td class=\"" << (opis.presiel ? "ok" : "zle") << "\" title=\""
                 << Xml(opis.nazov + ": " + opis.druh) << "\">";
            // Only failed checks of a submission without a problem have an entry below, so only
            // their cells are links.
            if (opis.presiel || !v.problem.empty())
                html << Znacka(opis.druh);
            else
                html << "<a href=\"#o" << s << "-" << c << "\">" << Znacka(opis.druh) << "</a>";
            html << "</td>";
        }
        html << "</tr>\n";
    }
    html << "</tbody>\n</table>\n</div>\n";
    // Each student's failures, a group of one reason as its first case whole, the others
    // named (their anchors too, for the table's links).
    for (std::size_t s = 0; s < trieda.size(); ++s) {
        const Vysledky& v = trieda[s];
        html << "<section id=\"o" << s << "\">\n<h2>" << Xml(v.meno) << "</h2>\n<p>" << v.Uspechov()
             << " passed, " << v.Zlyhani(kontrol) << " failed";
        if (!v.problem.empty()) html << ". " << BezProgramu << ": " << Xml(v.problem);
        html << "</p>\n";
        for (const auto& skupina : Skupiny(v)) {
            const std::size_t c = skupina.front();
            const Hodnotenie& h = v.pripady[c].hodnotenie;
            // The page details failures only; these cases have the tick in the table.
            if (h.druh == Druh::NadRamec) continue;
            html << "<h3 id=\"o" << s << "-" << c << "\">" << Xml(pripady[c]->nazov) << ": "
                 << NazovDruhu(h.druh) << (h.zhrnutie.empty() ? "" : ", " + Xml(h.zhrnutie))
                 << "</h3>\n<pre>";
            for (const auto* riadky : {&h.podrobnosti, &h.kontext})
                for (const std::string& riadok : *riadky) html << Xml(riadok) << '\n';
            html << "</pre>\n";
            if (skupina.size() > 1) {
                html << "<p>";
                // Empty spans carry the ids of the cases that are merely named, so their cells
                // lead to the group's shared explanation.
                for (std::size_t i = 1; i < skupina.size(); ++i)
                    html << "<span id=\"o" << s << "-" << skupina[i] << "\"></span>";
                html << Xml(Dalsie(nastavenia, skupina)) << "</p>\n";
            }
        }
        // The key wait's id uses the number of cases, the same index as its column in the table.
        if (v.klaves && !v.klaves->uspech)
            html << "<h3 id=\"o" << s << "-" << pripady.size() << "\">" << NazovKontrolyKlavesu
                 << "</h3>\n<p>" << Xml(v.klaves->sprava) << "</p>\n";
        html << "</section>\n";
    }
    html << "</body>\n</html>\n";
    return html.str();
}

}  // namespace matice::Skuska
