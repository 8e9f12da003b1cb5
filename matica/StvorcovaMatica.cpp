#include "matica/StvorcovaMatica.h"

#include <chrono>
#include <string_view>

#include "app/Konzola.h"
#include "jadro/Mocnina.h"
#include "jadro/Sucin.h"
#include "matica/TabulkaRiadkov.h"

using namespace matice;

namespace {
// The message of misuse, the whole text of its fatal stop.
constexpr std::string_view NieJeStvorcova =
    "\nTato obdlznikova matica sa neda previest na stvorcovu!";
constexpr std::string_view ZapornyExponent = "\n  Exponent mocniny nesmie byt zaporny!\n";
}  // namespace

StvorcovaMatica::StvorcovaMatica() { prvky = nullptr; }

StvorcovaMatica::StvorcovaMatica(std::uint32_t rozmer) {
    m = rozmer;
    n = rozmer;
    prvky = AlokujPrvky(m, n);
    VyplnNulami();
}

StvorcovaMatica::StvorcovaMatica(const StvorcovaMatica& zdroj) : Matica() {
    zdroj.OverRealnePrvky();
    m = zdroj.m;
    n = zdroj.n;
    prvky = AlokujPrvky(m, n);
    KopirujPrvky(zdroj);
}

// Releases the storage here; the Matica destructor then finds prvky null.
StvorcovaMatica::~StvorcovaMatica() { UvolniPrvky(); }

StvorcovaMatica& StvorcovaMatica::operator=(const StvorcovaMatica& zdroj) {
    if (this != &zdroj) PriradPrvky(zdroj);
    return *this;
}

StvorcovaMatica& StvorcovaMatica::operator=(const Matica& zdroj) {
    if (static_cast<const Matica*>(this) == &zdroj) return *this;
    // A larger square source gives its leading rows and columns.
    if (zdroj.DajM() != zdroj.DajN()) UkonciSChybou(NieJeStvorcova);
    PriradPrvky(zdroj);
    return *this;
}

SledovatelMocniny NastavSledovatelaMocniny(SledovatelMocniny sledovatel,
                                           std::chrono::milliseconds oneskorenie) {
    return JadroSucinu::NastavSledovatela(sledovatel, oneskorenie);
}

StvorcovaMatica StvorcovaMatica::Mocnina(std::int32_t k) const {
    OverRealnePrvky();
    if (k < 0) UkonciSChybou(ZapornyExponent);
    if (k > 1 &&
        !TabulkaRiadkov::ZmestiSaPraca(JadroSucinu::Praca::Mocnina, m, m, m, sizeof(double)))
        UkonciSChybou(NedostatokPamate);
    StvorcovaMatica Y(m);
    if (k == 0) {
        for (std::uint32_t i = 0; i < m; ++i) Y.prvky[i][i] = 1.0;
        return Y;
    }
    // A^k = (...((A A) A) ...) A: k - 1 products, the running power on the left, each pass in
    // place in Y's rows. Once a power repeats an earlier one bit for bit (it stops changing,
    // or comes back after a period), the rest is known and fewer products give the same bits.
    Y = *this;
    JadroSucinu::Umocni(prvky, Y.prvky, m, k);
    return Y;
}
