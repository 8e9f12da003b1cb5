#include "app/Konzola.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

#include "platforma/CakajucyVstup.h"
#include "platforma/Platforma.h"
#include "platforma/StrazVystupu.h"

using namespace matice;

namespace {

ObsluhaChyby obsluhaChyby = nullptr;

// The buffers put around standard output and input, and the ones they stand before. They
// are taken away at exit, before the streams' own last flush, which would otherwise pass
// through a buffer that no longer exists.
Platforma::StrazVystupu* straz = nullptr;
Platforma::CakajucyVstup* cakajucyVstup = nullptr;
std::streambuf* povodnyVystup = nullptr;
std::streambuf* povodnyVstup = nullptr;

// What the key wait shows on standard error where that is a terminal, as the power's
// progress line is shown: so that a wait at the end is not taken for a hang.
constexpr std::string_view NapovedaCakania = "  (Stlacte lubovolny klaves, program sa skonci.)";

// The hint stands on a line of its own below the output; once the key has come it is erased
// and the cursor goes back to where the output left it (after a message that ends without a
// line break, on that message's line), so that the screen is as it was without the hint.
void UkazNapovedu(bool caka) {
    static std::size_t stlpec = 0;
    if (!Platforma::ChybovyVystupJeTerminal()) return;
    if (caka) {
        stlpec = straz != nullptr && Platforma::VystupJeTerminal() ? straz->Stlpec() : 0;
        std::cerr << (stlpec > 0 ? "\n" : "") << NapovedaCakania;
    } else {
        std::cerr << '\r' << std::string(NapovedaCakania.size(), ' ') << '\r';
        if (stlpec > 0) std::cerr << "\x1b[A\x1b[" << stlpec << 'C';
    }
    std::cerr.flush();
}

void VratStandardneProudy() {
    std::cout.flush();
    std::cout.rdbuf(povodnyVystup);
    std::cin.rdbuf(povodnyVstup);
    delete straz;
    delete cakajucyVstup;
    straz = nullptr;
    cakajucyVstup = nullptr;
}

}  // namespace

void Cakaj() {
    std::cout.flush();
    std::fflush(stdout);
    Platforma::PrecitajKlaves(UkazNapovedu);
}

ObsluhaChyby NastavObsluhuChyby(ObsluhaChyby obsluha) {
    return std::exchange(obsluhaChyby, obsluha);
}

void UkonciSChybou(std::string_view sprava) {
    if (obsluhaChyby != nullptr) obsluhaChyby(sprava);
    std::cout << sprava;
    Cakaj();
    VystupJeZapisany();
    std::exit(1);
}

void StrazStandardneProudy() {
    if (straz != nullptr) return;
    povodnyVystup = std::cout.rdbuf();
    povodnyVstup = std::cin.rdbuf();
    straz = new Platforma::StrazVystupu(povodnyVystup, Platforma::VystupBezPrekladu());
    cakajucyVstup = new Platforma::CakajucyVstup(povodnyVstup);
    std::cout.rdbuf(straz);
    std::cin.rdbuf(cakajucyVstup);
    std::atexit(VratStandardneProudy);
}

bool VystupJeZapisany() {
    std::cout.flush();
    errno = 0;
    int chyba = std::fflush(stdout) != 0 || std::ferror(stdout) ? errno : 0;
    if (straz != nullptr && straz->Chyba() != 0) chyba = straz->Chyba();
    if (chyba == 0 && !std::cout.bad()) return true;
    std::cerr << "Vystup sa nepodarilo zapisat: " << std::strerror(chyba != 0 ? chyba : EIO)
              << '\n';
    std::cerr.flush();
    return false;
}
