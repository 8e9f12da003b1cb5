// What the runs of every system share.
#include "spustac/Spustac.h"

namespace matice::Spustac {

Vysledok SpustiNastroj(const std::vector<std::string>& prikaz,
                       const std::filesystem::path& pracovny) {
    Ziadost ziadost;
    ziadost.prikaz = prikaz;
    ziadost.pracovny = pracovny;
    ziadost.obmedzenia.cas = std::chrono::hours(24);
    Vysledok vysledok = Spusti(ziadost);
    vysledok.vystup += vysledok.chyby;
    return vysledok;
}

}  // namespace matice::Spustac
