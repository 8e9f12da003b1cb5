#include "komplexna_matica/KomplexnaMatica.h"

#include <istream>
#include <ostream>
#include <string_view>

#include "app/Konzola.h"
#include "jadro/Sucin.h"
#include "matica/TabulkaRiadkov.h"
#include "text_cisla/Citac.h"
#include "text_cisla/KomplexneCisla.h"
#include "text_cisla/VypisPoBlokoch.h"
#include "text_cisla/Zapisovac.h"

using namespace matice;

namespace {
// The messages of misuse, each the whole text of its fatal stop.
constexpr std::string_view NedajuSaPriradit = "\nMatice sa nedaju priradit!";
constexpr std::string_view NedajuSaScitat = "\nMatice sa nedaju scitat!";
constexpr std::string_view NedajuSaNasobit = "\nMatice sa nedaju nasobit!";
}  // namespace

KomplexnaMatica::KomplexnaMatica() = default;

// Every element made by the allocation is (0, 0) already, as Komplex() leaves it: no pass of
// assignments over them (a product's result is made this way).
KomplexnaMatica::KomplexnaMatica(std::uint32_t rozmer) {
    n = rozmer;
    m = rozmer;
    kprvky = TabulkaRiadkov::Alokuj<Komplex>(m, n);
}

// The source's Komplex part is not copied: it stays (0, 0) in every matrix.
KomplexnaMatica::KomplexnaMatica(const KomplexnaMatica& zdroj) : StvorcovaMatica(), Komplex() {
    m = zdroj.m;
    n = zdroj.n;
    kprvky = TabulkaRiadkov::Alokuj<Komplex>(m, n);
    KopirujPrvky(zdroj);
}

KomplexnaMatica::~KomplexnaMatica() { TabulkaRiadkov::Uvolni(kprvky, m); }

KomplexnaMatica& KomplexnaMatica::operator=(const KomplexnaMatica& zdroj) {
    if (this == &zdroj) return *this;
    if (zdroj.m < m) UkonciSChybou(NedajuSaPriradit);
    KopirujPrvky(zdroj);
    return *this;
}

void KomplexnaMatica::KopirujPrvky(const KomplexnaMatica& zdroj) {
    TabulkaRiadkov::Kopiruj(kprvky, zdroj.kprvky, m, n);
}

KomplexnaMatica& KomplexnaMatica::operator+=(const KomplexnaMatica& b) {
    const KomplexnaMatica sucet = *this + b;
    *this = sucet;
    return *this;
}

KomplexnaMatica& KomplexnaMatica::operator*=(const KomplexnaMatica& b) {
    const KomplexnaMatica sucin = *this * b;
    *this = sucin;
    return *this;
}

KomplexnaMatica operator+(const KomplexnaMatica& a, const KomplexnaMatica& b) {
    // A larger b gives its leading rows and columns, as an assignment from it does.
    if (b.m < a.m) UkonciSChybou(NedajuSaScitat);
    KomplexnaMatica VyslMatica(a.m);
    Komplex* const* const c = VyslMatica.kprvky;
    TabulkaRiadkov::PoRiadkoch<Komplex>(a.m, a.n, [&a, &b, c](std::uint32_t i) {
        for (std::uint32_t j = 0; j < a.n; ++j) c[i][j] = a.kprvky[i][j] + b.kprvky[i][j];
    });
    return VyslMatica;
}

KomplexnaMatica operator*(const KomplexnaMatica& a, const KomplexnaMatica& b) {
    // Tested before the result is allocated, as for the real product.
    if (b.m != a.n) UkonciSChybou(NedajuSaNasobit);
    if (!TabulkaRiadkov::ZmestiSaPraca(JadroSucinu::Praca::KomplexnySucin, a.m, a.n, b.n,
                                       sizeof(Komplex)))
        UkonciSChybou(NedostatokPamate);
    KomplexnaMatica VyslMatica(a.m);
    JadroSucinu::NasobKomplexne(a.kprvky, b.kprvky, VyslMatica.kprvky, a.m, a.n, b.n);
    return VyslMatica;
}

std::istream& operator>>(std::istream& in, KomplexnaMatica& a) {
    // Every read is attempted; the single test after the loop catches any failure.
    TextCisla::Citac citac(in);
    TextCisla::CitajKomplexy(citac, a.kprvky, a.m, a.n);
    if (in.fail()) UkonciSChybou(ChybaNacitaniaKomplexnejMatice);
    return in;
}

std::ostream& operator<<(std::ostream& out, const KomplexnaMatica& a) {
    out << std::fixed;
    out.precision(2);
    // An element takes 18 characters with its gap, nearly always.
    TextCisla::VypisPoBlokoch(out, a.m, 2 + 18 * std::uint64_t{a.n}, "\n",
                              [&a](TextCisla::Zapisovac& zapis, std::uint32_t i) {
                                  zapis.Text("\n  ");
                                  TextCisla::ZapisKomplexy(zapis, a.kprvky[i], a.n, 3);
                              });
    return out;
}
