#include "app/Vstup.h"

#include <algorithm>
#include <limits>

#include "app/Konzola.h"
#include "jadro/Sucin.h"
#include "komplex/Komplex.h"
#include "platforma/Platforma.h"

namespace matice::Program {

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

bool ZmestiSaDoPamate(std::uint32_t n, std::uint32_t m) {
    // In double: n * n * size overflows 64 bits for the largest counts.
    const auto tabulka = [](std::uint32_t rozmer, std::size_t velkostPrvku) {
        const double riadkov = rozmer;
        return riadkov * (riadkov * static_cast<double>(velkostPrvku) + sizeof(void*));
    };
    const double realna = tabulka(n, sizeof(double));
    const double komplexna = tabulka(m, sizeof(Komplex));
    using JadroSucinu::Praca;
    const JadroSucinu::Pamat mocnina = JadroSucinu::PamatPrace(Praca::Mocnina, n, n, n);
    const JadroSucinu::Pamat sucin = JadroSucinu::PamatPrace(Praca::KomplexnySucin, m, m, m);
    // The power holds A, B and the running power while KA and KB wait; a complex product
    // holds A, B, KA, KB and its result. The real products take less than the power.
    const double spicka = std::max(3 * realna + 2 * komplexna + mocnina.buffery,
                                   2 * realna + 3 * komplexna + sucin.buffery);
    const double zasobniky = std::max(mocnina.zasobniky, sucin.zasobniky);
    const Platforma::VolnaPamat volna = Platforma::DajVolnuPamat();
    return spicka <= static_cast<double>(volna.zapisana) &&
           spicka + zasobniky <= static_cast<double>(volna.adresy);
}

}  // namespace matice::Program
