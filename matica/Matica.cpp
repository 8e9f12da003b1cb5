#include "matica/Matica.h"

#include <iomanip>
#include <istream>
#include <ostream>

#include "app/Konzola.h"
#include "jadro/Sucin.h"
#include "matica/TabulkaRiadkov.h"
#include "platforma/PresnaAritmetika.h"
#include "text_cisla/Citac.h"
#include "text_cisla/VypisPoBlokoch.h"
#include "text_cisla/Zapisovac.h"

using namespace matice;

namespace {
// The messages of misuse, each the whole text of its fatal stop.
constexpr std::string_view NieSuRealne = "\n  Komplexna matica nema realne prvky!\n";
constexpr std::string_view PrvokMimoMatice = "\n  Prvok je mimo matice!\n";
constexpr std::string_view NedajuSaPriradit = "\n  Matice sa nedaju priradit!\n";
constexpr std::string_view NedajuSaScitat = "\n  Matice sa nedaju scitat!\n";
constexpr std::string_view NedajuSaNasobit = "\n  Matice sa nedaju nasobit!\n";
}  // namespace

Matica::Matica() = default;

Matica::Matica(std::uint32_t riadkov, std::uint32_t stlpcov)
    : m(riadkov), n(stlpcov), prvky(AlokujPrvky(riadkov, stlpcov)) {
    VyplnNulami();
}

Matica::Matica(std::uint32_t riadkov, std::uint32_t stlpcov, BezNul)
    : m(riadkov), n(stlpcov), prvky(AlokujPrvky(riadkov, stlpcov)) {}

// The source is checked before anything is allocated.
Matica::Matica(const Matica& zdroj)
    : m(zdroj.m), n(zdroj.n), prvky((zdroj.OverRealnePrvky(), AlokujPrvky(zdroj.m, zdroj.n))) {
    KopirujPrvky(zdroj);
}

Matica::~Matica() { UvolniPrvky(); }

Matica& Matica::operator=(const Matica& zdroj) {
    if (this != &zdroj) PriradPrvky(zdroj);
    return *this;
}

double** Matica::AlokujPrvky(std::uint32_t m, std::uint32_t n) {
    return TabulkaRiadkov::Alokuj<double>(m, n);
}

void Matica::UvolniPrvky() { TabulkaRiadkov::Uvolni(prvky, m); }

void Matica::VyplnNulami() { TabulkaRiadkov::Vypln(prvky, m, n, 0.0); }

void Matica::KopirujPrvky(const Matica& zdroj) {
    TabulkaRiadkov::Kopiruj(prvky, zdroj.prvky, m, n);
}

void Matica::PriradPrvky(const Matica& zdroj) {
    OverRealnePrvky();
    zdroj.OverRealnePrvky();
    if (zdroj.m < m || zdroj.n < n) UkonciSChybou(NedajuSaPriradit);
    KopirujPrvky(zdroj);
}

void Matica::OverRealnePrvky() const {
    if (prvky == nullptr && m != 0) UkonciSChybou(NieSuRealne);
}

void Matica::MimoMatice() { UkonciSChybou(PrvokMimoMatice); }

void Matica::ZlyPristup() const {
    OverRealnePrvky();
    MimoMatice();
}

Matica& Matica::operator+=(const Matica& b) {
    const Matica sucet = *this + b;
    *this = sucet;
    return *this;
}

Matica& Matica::operator*=(const Matica& b) {
    const Matica sucin = *this * b;
    *this = sucin;
    return *this;
}

Matica operator+(const Matica& a, const Matica& b) {
    a.OverRealnePrvky();
    b.OverRealnePrvky();
    // A larger b gives its leading rows and columns, as an assignment from it does.
    if (b.m < a.m || b.n < a.n) UkonciSChybou(NedajuSaScitat);
    Matica VyslMatica(a.m, a.n, Matica::BezNul{});
    double* const* const c = VyslMatica.prvky;
    TabulkaRiadkov::PoRiadkoch<double>(a.m, a.n, [&a, &b, c](std::uint32_t i) {
        for (std::uint32_t j = 0; j < a.n; ++j) c[i][j] = a.prvky[i][j] + b.prvky[i][j];
    });
    return VyslMatica;
}

Matica operator*(const Matica& a, const Matica& b) {
    a.OverRealnePrvky();
    b.OverRealnePrvky();
    // Tested before the result is allocated: mismatched large factors end in the message,
    // never in a lack of memory.
    if (b.m != a.n) UkonciSChybou(NedajuSaNasobit);
    if (!TabulkaRiadkov::ZmestiSaPraca(JadroSucinu::Praca::RealnySucin, a.m, a.n, b.n,
                                       sizeof(double)))
        UkonciSChybou(NedostatokPamate);
    // The engine writes every element, each sum from +0.
    Matica VyslMatica(a.m, b.n, Matica::BezNul{});
    JadroSucinu::NasobRealne(a.prvky, b.prvky, VyslMatica.prvky, a.m, a.n, b.n);
    return VyslMatica;
}

std::istream& operator>>(std::istream& in, Matica& a) {
    // No test between values: once an extraction fails the rest do nothing, and the one test
    // after the loop catches it.
    a.OverRealnePrvky();
    TextCisla::Citac citac(in);
    citac.Riadky(a.prvky, a.m, a.n);
    if (in.fail()) UkonciSChybou(ChybaNacitaniaMatice);
    return in;
}

std::ostream& operator<<(std::ostream& out, const Matica& a) {
    a.OverRealnePrvky();
    out << std::fixed << std::setprecision(2);
    TextCisla::VypisPoBlokoch(out, a.m, 2 + 8 * std::uint64_t{a.n}, "\n",
                              [&a](TextCisla::Zapisovac& zapis, std::uint32_t i) {
                                  zapis.Text("\n  ");
                                  zapis.Cisla(a.prvky[i], a.n, 8);
                              });
    return out;
}
