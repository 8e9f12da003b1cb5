#pragma once

#include <filesystem>
#include <optional>

#include "skuska/Beh.h"

// A student's own classes under the checks of kontroly/TabulkaKontrol.h: the student's
// sources (all but their main) built with CMake and the compiler it finds, in a temporary
// folder, with the sanitizers where the compiler has them; each check a program of its own,
// run in the sandbox like a student's program; a failure said by the rule it breaks. The
// student's folder is only read.
namespace matice::Skuska {

struct NastaveniaTried {
    Obmedzenia obmedzenia;               // of each check's run
    const Izolacia* izolacia = nullptr;  // the sandbox of each check, none where null
    unsigned vlakien = 1;                // builds and runs at once
};

// Prints the report; returns 0 when every check passed, 1 when any failed, 2 when nothing
// could be built (with why on standard error).
int SkusajTriedy(const std::filesystem::path& priecinok,
                 const std::optional<std::filesystem::path>& junit,
                 const NastaveniaTried& nastavenia);

}  // namespace matice::Skuska
