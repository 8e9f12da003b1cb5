/*
 * Keeps a square matrix of complex numbers in a row table of its own and gives it reading,
 * printing, sums and products. The dimensions are the inherited m and n, while the inherited real
 * table stays null, so the base destructors find nothing to free. The binary operators build a
 * fresh result, and the compound ones copy such a result back through the assignment.
 */
#include "KomplexnaMatica.h"

#include <iomanip>

#include "../app/Konzola.h"

KomplexnaMatica::KomplexnaMatica() : StvorcovaMatica(), Komplex(), kprvky(nullptr) {}

KomplexnaMatica::KomplexnaMatica(std::uint32_t rozmer) : StvorcovaMatica(), Komplex() {
    const Komplex zero(0, 0);
    // The base constructor allocates nothing, so both dimensions must be set here before the
    // allocations below use them.
    n = rozmer;
    m = rozmer;
    kprvky = new Komplex*[m];
    for (std::uint32_t i = 0; i < m; ++i) kprvky[i] = new Komplex[n];
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) kprvky[i][j] = zero;
}

KomplexnaMatica::KomplexnaMatica(const KomplexnaMatica& zdroj) : StvorcovaMatica(), Komplex() {
    m = zdroj.m;
    n = zdroj.n;
    kprvky = new Komplex*[m];
    for (std::uint32_t i = 0; i < m; ++i) kprvky[i] = new Komplex[n];
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) kprvky[i][j] = zdroj.kprvky[i][j];
}

KomplexnaMatica::~KomplexnaMatica() {
    // The default constructor leaves the table null, so this test has to come before m is used to
    // walk the rows.
    if (kprvky == nullptr) return;
    for (std::uint32_t i = 0; i < m; ++i) delete[] kprvky[i];
    delete[] kprvky;
    kprvky = nullptr;
}

KomplexnaMatica& KomplexnaMatica::operator=(const KomplexnaMatica& zdroj) {
    if (this == &zdroj) return *this;
    // Elements go into the rows already allocated and the dimensions stay as they are, so both
    // matrices must have the same dimension.
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) kprvky[i][j] = zdroj.kprvky[i][j];
    return *this;
}

KomplexnaMatica& KomplexnaMatica::operator+=(const KomplexnaMatica& b) {
    const KomplexnaMatica vysledok = *this + b;
    *this = vysledok;
    return *this;
}

KomplexnaMatica& KomplexnaMatica::operator*=(const KomplexnaMatica& b) {
    // The product is complete before *this changes, so a *= a still multiplies the old elements.
    const KomplexnaMatica vysledok = *this * b;
    *this = vysledok;
    return *this;
}

std::istream& operator>>(std::istream& in, KomplexnaMatica& a) {
    for (std::uint32_t i = 0; i < a.m; ++i)
        for (std::uint32_t j = 0; j < a.n; ++j) in >> a.kprvky[i][j];
    if (in.fail()) Koniec("Subor MaticaKomplexna.TXT sa nepodarilo otvorit.");
    return in;
}

std::ostream& operator<<(std::ostream& out, const KomplexnaMatica& a) {
    out << std::fixed << std::setprecision(2);
    for (std::uint32_t i = 0; i < a.m; ++i) {
        out << "\n  ";
        for (std::uint32_t j = 0; j < a.n; ++j) out << a.kprvky[i][j] << "   ";
    }
    out << "\n";
    return out;
}

KomplexnaMatica operator+(const KomplexnaMatica& a, const KomplexnaMatica& b) {
    KomplexnaMatica VyslMatica(a.m);
    for (std::uint32_t i = 0; i < a.m; ++i)
        for (std::uint32_t j = 0; j < a.n; ++j)
            VyslMatica.kprvky[i][j] = a.kprvky[i][j] + b.kprvky[i][j];
    return VyslMatica;
}

KomplexnaMatica operator*(const KomplexnaMatica& a, const KomplexnaMatica& b) {
    KomplexnaMatica VyslMatica(a.m);
    // Each element pairs a row of a with a column of b, hence a.n must equal b.m; the test
    // precedes the first read of b.
    if (b.m != a.n) Koniec("\nMatice sa nedaju nasobit!");
    for (std::uint32_t i = 0; i < a.m; ++i)
        for (std::uint32_t j = 0; j < b.n; ++j) {
            Komplex Suma(0, 0);
            // With dimension 2, element (0, 1) becomes a(0,0)*b(0,1) + a(0,1)*b(1,1).
            for (std::uint32_t p = 0; p < a.n; ++p) Suma = Suma + a.kprvky[i][p] * b.kprvky[p][j];
            VyslMatica.kprvky[i][j] = Suma;
        }
    return VyslMatica;
}
