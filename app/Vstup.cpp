#include "app/Vstup.h"

#include <limits>

#include "app/Konzola.h"
#include "app/Platforma.h"

using namespace matice;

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

bool ZmestiSaDoPamate(std::uint32_t pocet, std::uint32_t n, std::size_t velkostPrvku) {
    const std::uint64_t pamat = Platforma::CelkovaPamat();
    if (pamat == 0) return true;
    // In double: n * n * size overflows 64 bits for the largest counts.
    const double riadok = static_cast<double>(n) * static_cast<double>(velkostPrvku);
    const double bajty = pocet * (static_cast<double>(n) * riadok + n * sizeof(void*));
    return bajty <= static_cast<double>(pamat);
}
