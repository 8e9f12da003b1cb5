/*
 * Joins the embedded text pieces of the harness and of the table into whole strings, and reads the
 * list of checks back out of the table's own text. The first call of Vsetky searches that text for
 * each line that opens a check, CitajKontrolu parses what follows the parenthesis, and the result
 * is kept for later calls. The table text is thus the one source of numbers, classes, operations
 * and rules.
 */
#include "kontroly/Kontroly.h"

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace matice::Kontroly {

// The files as the build embeds them, in pieces (cmake/VlozText.cmake).
extern const std::string_view KusyOverenieh[];
extern const std::size_t PocetKusovOverenieh;
extern const std::string_view KusyTabulkaKontrolh[];
extern const std::size_t PocetKusovTabulkaKontrolh;

namespace {

std::string Spoj(const std::string_view* kusy, std::size_t pocet) {
    std::string text;
    for (std::size_t i = 0; i < pocet; ++i) text += kusy[i];
    return text;
}

// The arguments of one "#if KONTROLA(...)" from `od`, the text after its parenthesis: the
// number, then each quoted argument, adjacent literals joined, their \\n and \\" as written.
// Backslashes that continue the line are skipped.
Kontrola CitajKontrolu(const std::string& text, std::size_t od) {
    Kontrola kontrola{0, "", "", ""};
    std::vector<std::string> argumenty(1);
    bool vRetazci = false;
    for (std::size_t i = od; i < text.size(); ++i) {
        const char znak = text[i];
        if (vRetazci) {
            if (znak == '"') {
                vRetazci = false;
            } else if (znak == '\\' && i + 1 < text.size()) {
                // An escaped n stays as two characters, a backslash and n, so a rule remains on
                // one line; any other escaped character loses its backslash.
                argumenty.back() +=
                    text[i + 1] == 'n' ? std::string("\\n") : std::string(1, text[i + 1]);
                ++i;
            } else {
                argumenty.back() += znak;
            }
        } else if (znak == '"') {
            vRetazci = true;
        } else if (znak == ',') {
            argumenty.emplace_back();
        } else if (znak == ')') {
            break;
        } else if (std::isdigit(static_cast<unsigned char>(znak)) && argumenty.size() == 1) {
            argumenty.back() += znak;
        }
    }
    // Missing arguments become empty strings, so the four reads below stay in range.
    argumenty.resize(4);
    kontrola.cislo = std::atoi(argumenty[0].c_str());
    kontrola.trieda = argumenty[1];
    kontrola.operacia = argumenty[2];
    kontrola.pravidlo = argumenty[3];
    return kontrola;
}

}  // namespace

std::string Overenie() { return Spoj(KusyOverenieh, PocetKusovOverenieh); }

std::string TabulkaKontrol() { return Spoj(KusyTabulkaKontrolh, PocetKusovTabulkaKontrolh); }

const std::vector<Kontrola>& Vsetky() {
    static const std::vector<Kontrola> kontroly = [] {
        std::vector<Kontrola> zoznam;
        const std::string text = TabulkaKontrol();
        // The leading line break keeps a mention of the macro inside a comment from counting as a
        // check.
        const std::string znacka = "\n#if KONTROLA(";
        for (std::size_t od = 0; (od = text.find(znacka, od)) != std::string::npos;) {
            od += znacka.size();
            zoznam.push_back(CitajKontrolu(text, od));
        }
        return zoznam;
    }();
    return kontroly;
}

}  // namespace matice::Kontroly
