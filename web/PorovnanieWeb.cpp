// The comparison of two outputs for the page: the same as the checker's, as JSON for its
// script (web/stranka.js loads this module when the comparison is first asked for).
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "porovnanie/Porovnanie.h"

namespace {

// The differing lines that the page shows side by side, at most.
constexpr std::size_t NajviacRiadkov = 200;

void Retazec(std::string& json, std::string_view text) {
    json += '"';
    for (const char znak : text) {
        const auto bajt = static_cast<unsigned char>(znak);
        if (znak == '"' || znak == '\\') {
            json += '\\';
            json += znak;
        } else if (bajt < 0x20) {
            char unik[8];
            std::snprintf(unik, sizeof unik, "\\u%04x", bajt);
            json += unik;
        } else {
            json += znak;
        }
    }
    json += '"';
}

std::string vysledok;

}  // namespace

// The outputs as UTF-8 bytes; the result stays valid until the next call. With `kopia` the
// received output is a terminal's copy (a pasted text): compared as OdpustTerminal makes it,
// and "presne" says whether it was the same bytes even so.
extern "C" EMSCRIPTEN_KEEPALIVE const char* PorovnajVystupy(const char* ocakavany,
                                                            std::size_t dlzkaOcakavaneho,
                                                            const char* skutocny,
                                                            std::size_t dlzkaSkutocneho,
                                                            int kopia) {
    const std::string_view povodnyE(ocakavany, dlzkaOcakavaneho);
    const std::string_view povodnyR(skutocny, dlzkaSkutocneho);
    const auto odpustene = kopia != 0 ? matice::Porovnanie::OdpustTerminal(povodnyE, povodnyR)
                                      : matice::Porovnanie::BezTerminalu{};
    const std::string_view e = kopia != 0 ? std::string_view(odpustene.ocakavany) : povodnyE;
    const std::string_view r = kopia != 0 ? std::string_view(odpustene.skutocny) : povodnyR;
    const auto rozdiel = matice::Porovnanie::Porovnaj(e, r);
    vysledok = "{\"rovnake\":";
    vysledok += rozdiel.rovnake ? "true" : "false";
    vysledok += ",\"presne\":";
    vysledok += povodnyE == povodnyR ? "true" : "false";
    vysledok += ",\"pricina\":";
    Retazec(vysledok, matice::Porovnanie::Kluc(rozdiel.pricina));
    vysledok += ",\"riadok\":" + std::to_string(rozdiel.riadok);
    vysledok += ",\"stlpec\":" + std::to_string(rozdiel.stlpec);
    vysledok += ",\"znacka\":" + std::to_string(rozdiel.znacka);
    for (const auto& [kluc, hodnota] :
         {std::pair<const char*, const std::string*>{"ocakavany", &rozdiel.ocakavany},
          {"skutocny", &rozdiel.skutocny},
          {"nadpis", &rozdiel.nadpis},
          {"vyznam", &rozdiel.vyznam}}) {
        vysledok += ",\"";
        vysledok += kluc;
        vysledok += "\":";
        Retazec(vysledok, *hodnota);
    }
    // The place as the page shows it.
    std::string miesto;
    for (const std::string& riadok :
         matice::Porovnanie::Miesto(rozdiel, "ocakava sa:", "vas program:"))
        miesto += (miesto.empty() ? "" : "\n") + riadok;
    vysledok += ",\"miesto\":";
    Retazec(vysledok, miesto);
    vysledok += ",\"riadky\":[";
    const auto riadky = matice::Porovnanie::RozdielneRiadky(e, r, NajviacRiadkov);
    for (std::size_t i = 0; i < riadky.size(); ++i) {
        if (i > 0) vysledok += ',';
        vysledok += "[" + std::to_string(riadky[i].riadok) + "," +
                    std::to_string(riadky[i].riadokProgramu) + ",";
        Retazec(vysledok, riadky[i].ocakavany);
        vysledok += ',';
        Retazec(vysledok, riadky[i].skutocny);
        vysledok += ']';
    }
    vysledok += "]}";
    return vysledok.c_str();
}
