#pragma once

#include <filesystem>
#include <string>

#include "pripady/Pripady.h"
#include "skuska/Beh.h"

// The key wait at the end of a run, which no case without a terminal sees: the program runs a
// case under a pseudo-terminal as at a keyboard (its entries typed at the prompt), and after
// its whole output it must wait for one key, take it without Enter and without echo, end with
// status 0, and leave the terminal as it was.
namespace matice::Skuska {

struct Kontrola {
    bool uspech = false;
    std::string sprava;  // what it did, in a sentence
};

// The name of the check in a report and in JUnit.
inline constexpr const char* NazovKontrolyKlavesu = "cakanie_na_klaves";

Kontrola SkusKlaves(const std::filesystem::path& program, const Pripady::Pripad& pripad,
                    const Obmedzenia& obmedzenia, const Izolacia* izolacia);

}  // namespace matice::Skuska
