/*
 * Implements a dense matrix of doubles held as separately allocated rows, with deep copying, text
 * input and output, sums and products. The binary operators return new matrices sized from their
 * operands. The compound operators go through them and then assign the result, which copies
 * elements without reallocating.
 */
#include "Matica.h"

#include <iomanip>

#include "../app/Konzola.h"

Matica::Matica() : prvky(nullptr) {}

Matica::Matica(std::uint32_t riadkov, std::uint32_t stlpcov) : m(riadkov), n(stlpcov) {
    prvky = new double*[m];
    for (std::uint32_t i = 0; i < m; ++i) prvky[i] = new double[n];
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) prvky[i][j] = 0.0;
}

Matica::Matica(const Matica& zdroj) : m(zdroj.m), n(zdroj.n) {
    prvky = new double*[m];
    for (std::uint32_t i = 0; i < m; ++i) prvky[i] = new double[n];
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) prvky[i][j] = zdroj.prvky[i][j];
}

Matica::~Matica() {
    if (prvky == nullptr) return;
    for (std::uint32_t i = 0; i < m; ++i) delete[] prvky[i];
    delete[] prvky;
    prvky = nullptr;
}

Matica& Matica::operator=(const Matica& zdroj) {
    if (this == &zdroj) return *this;
    // The target keeps its own m, n and rows, so the source must have the same shape.
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) prvky[i][j] = zdroj.prvky[i][j];
    return *this;
}

Matica& Matica::operator+=(const Matica& b) {
    const Matica vysledok = *this + b;
    *this = vysledok;
    return *this;
}

Matica& Matica::operator*=(const Matica& b) {
    // Since assignment keeps the shape, the product has to be as large as *this, which holds when
    // b is square.
    const Matica vysledok = *this * b;
    *this = vysledok;
    return *this;
}

std::istream& operator>>(std::istream& in, Matica& a) {
    for (std::uint32_t i = 0; i < a.m; ++i)
        for (std::uint32_t j = 0; j < a.n; ++j) in >> a.prvky[i][j];
    // A failed extraction leaves the stream failed, so one test after the loops catches an
    // unopened file as well as short or non-numeric input.
    if (in.fail()) Koniec("\n\n  Vstupny subor sa nepodarilo otvorit.\n");
    return in;
}

std::ostream& operator<<(std::ostream& out, const Matica& a) {
    // These two settings remain on the stream after the return, whereas setw lasts for one number
    // and is repeated for each element.
    out << std::fixed << std::setprecision(2);
    for (std::uint32_t i = 0; i < a.m; ++i) {
        out << "\n  ";
        for (std::uint32_t j = 0; j < a.n; ++j) out << std::setw(8) << a.prvky[i][j];
    }
    out << "\n";
    return out;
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
    if (b.m != a.n) Koniec("\n  Matice sa nedaju nasobit!\n");
    for (std::uint32_t i = 0; i < a.m; ++i)
        for (std::uint32_t j = 0; j < b.n; ++j) {
            double suma = 0.0;
            // For a 2x3 matrix times a 3x2 one, p runs over 0 to 2 and fills a 2x2 result. Adding
            // in ascending p fixes the rounding, as floating-point addition is not associative.
            for (std::uint32_t p = 0; p < a.n; ++p) suma = suma + a.prvky[i][p] * b.prvky[p][j];
            VyslMatica.prvky[i][j] = suma;
        }
    return VyslMatica;
}
