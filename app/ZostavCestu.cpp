/*
 * Builds the path of an input file from the executable's own location. PriecinokProgramu cuts the
 * path that the platform layer reports just after its last separator. ZostavCestu then appends
 * inputs, another separator and the given name, and moves the result into out.
 */
#include "app/ZostavCestu.h"

#include "app/Konzola.h"

using namespace matice;
using Platforma::RetazecCesty;

RetazecCesty Program::PriecinokProgramu(const RetazecCesty& exePath) {
    const auto posledny = exePath.rfind(Platforma::Oddelovac);
    if (posledny == RetazecCesty::npos) return {};
    // The separator stays: with / as Oddelovac, /a/b/prog gives /a/b/, so the next name can follow
    // directly.
    return exePath.substr(0, posledny + 1);
}

void ZostavCestu(std::string_view name, std::filesystem::path& out) {
    RetazecCesty exePath;
    switch (Platforma::DajCestuProgramu(exePath)) {
        case Platforma::StavCesty::ZiadnyModul:
            UkonciSChybou("Module handle is NULL.\n\n");
        case Platforma::StavCesty::ZiadnaCesta:
            UkonciSChybou("Nepodarila sa zistit cesta k exe-suboru.\n");
        case Platforma::StavCesty::Ok:
            break;
    }
    RetazecCesty current_path = Program::PriecinokProgramu(exePath);
    // Both names are ASCII, so widening each character is exact on every platform.
    const auto pripoj = [&current_path](std::string_view text) {
        for (const char znak : text) current_path.push_back(static_cast<unsigned char>(znak));
    };
    pripoj("inputs");
    current_path.push_back(Platforma::Oddelovac);
    pripoj(name);
    out = std::move(current_path);
}
