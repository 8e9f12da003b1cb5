#include "pripady/Pripady.h"

namespace matice::Pripady {

// Vsetky() is written by the build from pripady.json (cmake/TabulkaPripadov.cmake).

const Pripad* Najdi(std::string_view nazov) {
    for (const Pripad& pripad : Vsetky())
        if (pripad.nazov == nazov) return &pripad;
    return nullptr;
}

}  // namespace matice::Pripady
