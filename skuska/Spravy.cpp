#include "skuska/Spravy.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace fs = std::filesystem;

namespace matice::Skuska {

namespace {

constexpr const char* BezProgramu = "BEZ PROGRAMU";

std::string Xml(std::string_view text) {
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

// Characters as a terminal counts them: UTF-8's continuation bytes take no column.
std::size_t Stlpcov(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char znak) {
        return (static_cast<unsigned char>(znak) & 0xC0) != 0x80;
    }));
}

std::string Csv(std::string_view pole) {
    if (pole.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(pole);
    std::string vysledok = "\"";
    for (const char znak : pole) {
        if (znak == '"') vysledok += '"';
        vysledok += znak;
    }
    return vysledok + "\"";
}

// A case's kind and its line in every report.
struct Opis {
    std::string druh;
    std::string zhrnutie;
    std::string vyznam;
};

Opis OpisPripadu(const Vysledky& vysledky, std::size_t pripad) {
    if (vysledky.pripady.empty()) return {BezProgramu, vysledky.problem, ""};
    const Hodnotenie& h = vysledky.pripady[pripad].hodnotenie;
    return {NazovDruhu(h.druh), h.zhrnutie, h.vyznam};
}

bool Presiel(const Vysledky& vysledky, std::size_t pripad) {
    return !vysledky.pripady.empty() && vysledky.pripady[pripad].hodnotenie.druh == Druh::Uspech;
}

// The mark of a kind in the page's table: a letter, since colour alone says nothing to many.
const char* Znacka(const std::string& druh) {
    if (druh == "USPECH") return "\u2713";
    if (druh == "ROZDIEL") return "R";
    if (druh == "INY KOD") return "K";
    if (druh == "NESKONCIL") return "N";
    if (druh == "SIGNAL") return "S";
    if (druh == "PRIVELA") return "P";
    return "\u2013";
}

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

std::size_t Vysledky::Uspechov() const {
    return static_cast<std::size_t>(
        std::count_if(pripady.begin(), pripady.end(),
                      [](const VysledokPripadu& v) { return v.hodnotenie.druh == Druh::Uspech; }));
}

std::size_t Vysledky::Zlyhani(std::size_t pripadov) const { return pripadov - Uspechov(); }

std::size_t Vysledky::PrvyZlyhany() const {
    return static_cast<std::size_t>(
        std::find_if(pripady.begin(), pripady.end(),
                     [](const VysledokPripadu& v) { return v.hodnotenie.druh != Druh::Uspech; }) -
        pripady.begin());
}

double Vysledky::Sekund() const {
    return std::accumulate(pripady.begin(), pripady.end(), 0.0,
                           [](double spolu, const VysledokPripadu& v) { return spolu + v.sekund; });
}

void ZapisSubor(const fs::path& cesta, const std::string& obsah) {
    if (cesta.has_parent_path()) fs::create_directories(cesta.parent_path());
    std::ofstream subor(cesta, std::ios::binary);
    subor << obsah;
    if (!subor.flush()) throw std::runtime_error("nemozno zapisat " + cesta.string());
}

void ZapisJunit(const fs::path& subor, const ZoznamPripadov& pripady, const Vysledky& vysledky) {
    const std::size_t zlyhani = vysledky.Zlyhani(pripady.size());
    const std::string meno = Xml(vysledky.meno);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites name=\"matice-skuska\" tests=\"" << pripady.size() << "\" failures=\""
        << zlyhani << "\">\n"
        << "  <testsuite name=\"" << meno << "\" tests=\"" << pripady.size() << "\" failures=\""
        << zlyhani << "\">\n";
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        xml << "    <testcase classname=\"" << meno << "\" name=\"" << Xml(pripady[i]->nazov)
            << "\" time=\"" << (vysledky.pripady.empty() ? 0.0 : vysledky.pripady[i].sekund)
            << "\"";
        if (Presiel(vysledky, i)) {
            xml << "/>\n";
            continue;
        }
        const Opis opis = OpisPripadu(vysledky, i);
        xml << ">\n      <failure type=\"" << Xml(opis.druh) << "\" message=\""
            << Xml(opis.zhrnutie) << "\">" << Xml(pripady[i]->popis) << '\n';
        if (!vysledky.pripady.empty())
            for (const std::string& riadok : vysledky.pripady[i].hodnotenie.podrobnosti)
                xml << Xml(riadok) << '\n';
        xml << "</failure>\n    </testcase>\n";
    }
    xml << "  </testsuite>\n</testsuites>\n";
    ZapisSubor(subor, xml.str());
}

std::string Tabulka(const ZoznamPripadov& pripady, const std::vector<Vysledky>& trieda) {
    std::size_t siroke = 0;
    for (const Vysledky& v : trieda) siroke = std::max(siroke, Stlpcov(v.meno));
    const std::size_t cislic = std::to_string(pripady.size()).size();
    const auto cislo = [&](std::size_t n) {
        const std::string text = std::to_string(n);
        return std::string(cislic - text.size(), ' ') + text;
    };
    std::ostringstream text;
    std::size_t bezChyby = 0;
    for (const Vysledky& v : trieda) {
        const std::size_t zlyhani = v.Zlyhani(pripady.size());
        text << v.meno << std::string(siroke - Stlpcov(v.meno) + 2, ' ') << cislo(v.Uspechov())
             << " passed, " << cislo(zlyhani) << " failed";
        if (!v.problem.empty()) {
            text << "  " << BezProgramu << ": " << v.problem;
        } else if (zlyhani > 0) {
            const std::size_t prvy = v.PrvyZlyhany();
            text << "  " << pripady[prvy]->nazov << ' ' << OpisPripadu(v, prvy).druh;
        } else {
            ++bezChyby;
        }
        text << '\n';
    }
    text << "spolu " << trieda.size() << " odovzdani: " << bezChyby << " preslo kazdym pripadom, "
         << trieda.size() - bezChyby << " nie\n";
    return text.str();
}

std::string Csv(const ZoznamPripadov& pripady, const std::vector<Vysledky>& trieda) {
    std::ostringstream text;
    text << "student,passed,failed,first_failed_case,kind,seconds,summary,meaning\r\n";
    for (const Vysledky& v : trieda) {
        const std::size_t zlyhani = v.Zlyhani(pripady.size());
        text << Csv(v.meno) << ',' << v.Uspechov() << ',' << zlyhani << ',';
        if (zlyhani > 0) {
            const std::size_t prvy = v.pripady.empty() ? 0 : v.PrvyZlyhany();
            const Opis opis = OpisPripadu(v, prvy);
            text << Csv(v.pripady.empty() ? "" : pripady[prvy]->nazov) << ',' << Csv(opis.druh)
                 << ',' << v.Sekund() << ',' << Csv(opis.zhrnutie) << ',' << Csv(opis.vyznam);
        } else {
            text << ",," << v.Sekund() << ",,";
        }
        text << "\r\n";
    }
    return text.str();
}

std::string Html(const ZoznamPripadov& pripady, const std::vector<Vysledky>& trieda) {
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"sk\">\n<head>\n<meta charset=\"utf-8\">\n"
            // Nothing from elsewhere, and no script at all, whatever a report holds.
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "style-src 'unsafe-inline'\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>Vysledky triedy</title>\n<style>"
         << Styl << "</style>\n</head>\n<body>\n<h1>Vysledky triedy</h1>\n";
    std::size_t bezChyby = 0;
    for (const Vysledky& v : trieda) bezChyby += v.Zlyhani(pripady.size()) == 0 ? 1 : 0;
    html << "<p>" << trieda.size() << " odovzdani, " << pripady.size() << " pripadov: " << bezChyby
         << " odovzdani preslo kazdym pripadom. Znacky: \u2713 uspech, R rozdiel "
         << "vo vystupe, K iny kod, N neskoncil, S signal, P privela vystupu, \u2013 bez "
         << "programu.</p>\n<div class=\"tabulka\">\n<table>\n<thead>\n<tr><th scope=\"col\">"
         << "Odovzdanie</th><th scope=\"col\">presli</th><th scope=\"col\">zlyhali</th>";
    for (const auto* pripad : pripady)
        html << "<th scope=\"col\" class=\"pripad\">" << Xml(pripad->nazov) << "</th>";
    html << "</tr>\n</thead>\n<tbody>\n";
    for (std::size_t s = 0; s < trieda.size(); ++s) {
        const Vysledky& v = trieda[s];
        html << "<tr><th scope=\"row\"><a href=\"#o" << s << "\">" << Xml(v.meno) << "</a></th><td>"
             << v.Uspechov() << "</td><td>" << v.Zlyhani(pripady.size()) << "</td>";
        for (std::size_t c = 0; c < pripady.size(); ++c) {
            const Opis opis = OpisPripadu(v, c);
            const bool ok = Presiel(v, c);
            html << "<td class=\"" << (ok ? "ok" : "zle") << "\" title=\""
                 << Xml(pripady[c]->nazov + ": " + opis.druh) << "\">";
            if (ok || v.pripady.empty())
                html << Znacka(opis.druh);
            else
                html << "<a href=\"#o" << s << "-" << c << "\">" << Znacka(opis.druh) << "</a>";
            html << "</td>";
        }
        html << "</tr>\n";
    }
    html << "</tbody>\n</table>\n</div>\n";
    for (std::size_t s = 0; s < trieda.size(); ++s) {
        const Vysledky& v = trieda[s];
        html << "<section id=\"o" << s << "\">\n<h2>" << Xml(v.meno) << "</h2>\n<p>" << v.Uspechov()
             << " passed, " << v.Zlyhani(pripady.size()) << " failed";
        if (!v.problem.empty()) html << ". " << BezProgramu << ": " << Xml(v.problem);
        html << "</p>\n";
        for (std::size_t c = 0; c < v.pripady.size(); ++c) {
            if (Presiel(v, c)) continue;
            const Hodnotenie& h = v.pripady[c].hodnotenie;
            html << "<h3 id=\"o" << s << "-" << c << "\">" << Xml(pripady[c]->nazov) << ": "
                 << NazovDruhu(h.druh) << (h.zhrnutie.empty() ? "" : ", " + Xml(h.zhrnutie))
                 << "</h3>\n<p>" << Xml(pripady[c]->popis) << "</p>\n";
            if (!h.podrobnosti.empty()) {
                html << "<pre>";
                for (const std::string& riadok : h.podrobnosti) html << Xml(riadok) << '\n';
                html << "</pre>\n";
            }
        }
        html << "</section>\n";
    }
    html << "</body>\n</html>\n";
    return html.str();
}

}  // namespace matice::Skuska
