#include "matica/Matica.h"

#include <iomanip>
#include <istream>
#include <ostream>

#include "app/Konzola.h"
#include "app/PresnaAritmetika.h"
#include "app/TextCisla.h"
#include "matica/JadroSucinu.h"
#include "matica/TabulkaRiadkov.h"

using namespace matice;

Matica::Matica() = default;

Matica::Matica(std::uint32_t m, std::uint32_t n) : m(m), n(n), prvky(AlokujPrvky(m, n)) {
    VyplnNulami();
}

Matica::Matica(const Matica& zdroj) : m(zdroj.m), n(zdroj.n), prvky(AlokujPrvky(zdroj.m, zdroj.n)) {
    KopirujPrvky(zdroj);
}

Matica::~Matica() { UvolniPrvky(); }

Matica& Matica::operator=(const Matica& zdroj) {
    if (this != &zdroj) KopirujPrvky(zdroj);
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
    Matica VyslMatica(a.m, a.n);
    for (std::uint32_t i = 0; i < a.m; ++i)
        for (std::uint32_t j = 0; j < a.n; ++j)
            VyslMatica.prvky[i][j] = a.prvky[i][j] + b.prvky[i][j];
    return VyslMatica;
}

Matica operator*(const Matica& a, const Matica& b) {
    Matica VyslMatica(a.m, b.n);
    if (b.m != a.n) UkonciSChybou("\n  Matice sa nedaju nasobit!\n");
    JadroSucinu::NasobRealne(a.prvky, b.prvky, VyslMatica.prvky, a.m, a.n, b.n);
    return VyslMatica;
}

std::istream& operator>>(std::istream& in, Matica& a) {
    // No test between values: once an extraction fails the rest do nothing, and the one test
    // after the loop catches it.
    TextCisla::Citac citac(in);
    for (std::uint32_t i = 0; i < a.m; ++i)
        for (std::uint32_t j = 0; j < a.n; ++j) citac.Cislo(a.prvky[i][j]);
    if (in.fail()) UkonciSChybou(ChybaNacitaniaMatice);
    return in;
}

std::ostream& operator<<(std::ostream& out, const Matica& a) {
    out << std::fixed << std::setprecision(2);
    TextCisla::Zapisovac zapis(out);
    for (std::uint32_t i = 0; i < a.m; ++i) {
        zapis.Text("\n  ");
        for (std::uint32_t j = 0; j < a.n; ++j) zapis.Cislo(a.prvky[i][j], 8);
    }
    zapis.Text("\n");
    return out;
}
