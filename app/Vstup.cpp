#include "app/Vstup.h"

#include <limits>

#include "app/Konzola.h"

std::int32_t NacitajExponent(std::istream& vstup) {
    std::int32_t exponent = -1;
    for (;;) {
        if (vstup >> exponent) {
            if (exponent >= 0) return exponent;
            continue;
        }
        if (vstup.eof() || vstup.bad())
            UkonciSChybou("\n  Exponent sa nepodarilo nacitat zo vstupu.\n");
        vstup.clear();
        vstup.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
}

bool ZmestiSaDoVstupu(std::istream& vstup, std::uint64_t pocet) {
    if (pocet == 0) return true;
    std::streambuf& buffer = *vstup.rdbuf();
    const std::streampos nepozname(std::streamoff(-1));
    const std::streampos tu = buffer.pubseekoff(0, std::ios::cur, std::ios::in);
    if (tu == nepozname) return true;
    const std::streampos koniec = buffer.pubseekoff(0, std::ios::end, std::ios::in);
    buffer.pubseekpos(tu, std::ios::in);
    if (koniec == nepozname || koniec < tu) return true;
    return pocet <= static_cast<std::uint64_t>(koniec - tu);
}
