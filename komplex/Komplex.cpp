#include "komplex/Komplex.h"

#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>

#include "platforma/PresnaAritmetika.h"
#include "text_cisla/Citac.h"
#include "text_cisla/ZapisovacPodrobnosti.h"

Komplex::Komplex(float realna, float imaginarna) : re(realna), im(imaginarna) {}

Komplex& Komplex::operator=(const Komplex& zdroj) {
    if (this != &zdroj) {
        re = zdroj.re;
        im = zdroj.im;
    }
    return *this;
}

Komplex Komplex::Zdruzene() const {
    Komplex Y;
    Y = *this;
    Y.im = -im;  // negation flips only the sign bit, also of a zero or a NaN
    return Y;
}

// All in float: each product is rounded before the addition (the build forbids contraction).
Komplex operator+(const Komplex& a, const Komplex& b) {
    Komplex Z;
    Z.re = a.re + b.re;
    Z.im = a.im + b.im;
    return Z;
}

Komplex operator*(const Komplex& a, const Komplex& b) {
    Komplex Z;
    Z.re = (a.re * b.re) - (a.im * b.im);
    Z.im = (a.re * b.im) + (a.im * b.re);
    return Z;
}

namespace matice {

namespace {

// The forms i, N (with a blank after it), Ni and N+Mi or N-Mi with nothing between the parts,
// well inside the buffer's window, as CitajKomplex reads them; false, with nothing consumed,
// for anything else.
bool RychlyKomplex(TextCisla::Citac& citac, Komplex& z) {
    const char* zaciatok;
    const char* koniec;
    if (!citac.Viditelne(zaciatok, koniec)) return false;
    const char* const p = TextCisla::PoBielych(zaciatok, koniec);
    if (koniec - p < TextCisla::RezervaCisla) return false;
    if (*p == 'i') {
        z.re = 0.0f;
        z.im = 1.0f;
        citac.Preskoc(p + 1 - zaciatok);
        return true;
    }
    float x;
    const char* q;
    if (!TextCisla::CisloNa(p, q, x)) return false;
    if (*q == 'i' || TextCisla::JeBiely(*q)) {
        z.re = *q == 'i' ? 0.0f : x;
        z.im = *q == 'i' ? x : 0.0f;
        citac.Preskoc(q + 1 - zaciatok);
        return true;
    }
    float y;
    const char* r;
    if ((*q != '+' && *q != '-') || koniec - (q + 1) < TextCisla::RezervaCisla ||
        !TextCisla::CisloNa(q + 1, r, y) || *r != 'i')
        return false;
    z.re = x;
    z.im = *q == '-' ? y * -1.0f : y;
    citac.Preskoc(r + 1 - zaciatok);
    return true;
}

}  // namespace

void CitajKomplex(TextCisla::Citac& citac, Komplex& z) {
    if (RychlyKomplex(citac, z)) return;
    char c1 = ' ';
    do {
        if (!citac.Znak(c1)) return;
    } while (TextCisla::JeBiely(c1));
    if (c1 == 'i') {
        z.re = 0.0f;
        z.im = 1.0f;
        return;
    }
    citac.Vrat(c1);
    c1 = ' ';
    float x = 0.0f;
    citac.Cislo(x);
    citac.Znak(c1);  // keeps the blank when nothing follows
    if (c1 == 'i') {
        z.re = 0.0f;
        z.im = x;
        return;
    }
    z.re = x;
    if (c1 == '+' || c1 == '-') {
        citac.Cislo(z.im);
        char c2;
        citac.ZnakPoBielych(c2);  // the closing character, whatever it is
        if (c1 == '-') z.im *= -1.0f;
    } else {
        z.im = 0.0f;
    }
}

namespace {

template <class Zapis>
[[gnu::always_inline]] inline void ZapisJeden(Zapis& zapis, const Komplex& z) {
    if (z.re != 0.0f || z.im == 0.0f)
        zapis.Cislo(z.re, 6);
    else
        zapis.Medzery(5);
    if (z.im != 0.0f) {
        if (z.re == 0.0f && z.im > 0.0f) zapis.Medzery(1);
        zapis.Cislo(z.im, 8, z.re != 0.0f);
        zapis.Text("i");
        zapis.BezPlusu();
    } else {
        zapis.Medzery(9);
    }
}

}  // namespace

void ZapisKomplex(TextCisla::Zapisovac& zapis, const Komplex& z) { ZapisJeden(zapis, z); }

void ZapisKomplexy(TextCisla::Zapisovac& zapis, const Komplex* z, std::size_t pocet,
                   std::size_t medzery) {
    // The most an element takes: two fields, then a blank, the i and the gap in pieces that
    // each may store a field's width of blanks.
    constexpr std::size_t NaPrvok =
        2 * TextCisla::PriamyZapis::NaPole + 3 * TextCisla::NajsirsiePole;
    for (std::size_t j = 0; j < pocet; ++j) {
        char* miesto = nullptr;
        if (medzery <= TextCisla::NajsirsiePole && std::isfinite(z[j].re) && std::isfinite(z[j].im))
            miesto = zapis.Miesto(NaPrvok);
        if (miesto != nullptr) {
            TextCisla::PriamyZapis priamo{miesto};
            ZapisJeden(priamo, z[j]);
            priamo.Medzery(medzery);
            zapis.Zapisane(priamo.p);
        } else {
            ZapisJeden(zapis, z[j]);
            zapis.Medzery(medzery);
        }
    }
}

}  // namespace matice

std::istream& operator>>(std::istream& in, Komplex& z) {
    matice::TextCisla::Citac citac(in);
    matice::CitajKomplex(citac, z);
    return in;
}

std::ostream& operator<<(std::ostream& out, const Komplex& z) {
    out << std::fixed << std::setprecision(2);
    matice::TextCisla::Zapisovac zapis(out);
    matice::ZapisKomplex(zapis, z);
    return out;
}
