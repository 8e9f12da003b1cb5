#pragma once

// Complex numbers as text, on the reader and the writer of a whole matrix: the forms that
// Komplex reads and the columns that it prints, for a number and for a row of them. A number
// is its parts re and im, floats, as Komplex holds them.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "text_cisla/CitaniePoKusoch.h"
#include "text_cisla/Zapisovac.h"
#include "text_cisla/ZapisovacPodrobnosti.h"

namespace matice::TextCisla {

// Reads one complex number: i, Ni, N+Mi, N-Mi (the sign directly after N; any character
// closes M) or a plain N followed by one more character, which is consumed. Reports nothing:
// a failure leaves the stream failed and the parts unspecified.
void CitajKomplex(Citac& citac, float& re, float& im);

// The forms i, N (with a blank after it, which is consumed), Ni and N+Mi or N-Mi with nothing
// between the parts, at p, not white space, with RezervaCisla characters before k, as
// CitajKomplex reads them: where the number ends, or null for anything else.
const char* KomplexNa(const char* p, const char* k, float& re, float& im);

// CitajKomplex for each of the m rows of n numbers (of any type with the parts re and im)
// from riadky[0] on, row after row: in a large window, by several threads side by side. Where
// the stream fails, the numbers from the one that failed on are unspecified.
template <class Cislo>
void CitajKomplexy(Citac& citac, Cislo* const* riadky, std::uint32_t m, std::uint32_t n) {
    struct Casti {
        float re;
        float im;
    };
    const auto precitaj = [](const char* p, const char* k, Casti& z) {
        return KomplexNa(p, k, z.re, z.im);
    };
    const auto prirad = [](Cislo& ciel, const Casti& z) {
        ciel.re = z.re;
        ciel.im = z.im;
    };
    const auto zvysok = [&citac](Cislo* od, std::size_t pocet) {
        for (std::size_t j = 0; j < pocet; ++j) CitajKomplex(citac, od[j].re, od[j].im);
    };
    PoKusoch::Riadky<Casti>(citac, riadky, m, n, precitaj, prirad, zvysok);
}

// Writes the number in 15 columns (14 for a purely imaginary negative one): the real part in
// 6, the imaginary part with its sign in 8 followed by i, or blanks for a zero part; on the
// writer or on a PriamyZapis.
template <class Zapis>
[[gnu::always_inline]] inline void ZapisKomplex(Zapis& zapis, float re, float im) {
    if (re != 0.0f || im == 0.0f)
        zapis.Cislo(re, 6);
    else
        zapis.Medzery(5);
    if (im != 0.0f) {
        if (re == 0.0f && im > 0.0f) zapis.Medzery(1);
        zapis.Cislo(im, 8, re != 0.0f);
        zapis.Text("i");
        zapis.BezPlusu();
    } else {
        zapis.Medzery(9);
    }
}

// Each of the `pocet` numbers from z on (of any type with the parts re and im), each followed
// by `medzery` blanks.
template <class Cislo>
void ZapisKomplexy(Zapisovac& zapis, const Cislo* z, std::size_t pocet, std::size_t medzery) {
    // The most an element takes: two fields, then a blank, the i and the gap in pieces that
    // each may store a field's width of blanks.
    constexpr std::size_t NaPrvok = 2 * PriamyZapis::NaPole + 3 * NajsirsiePole;
    for (std::size_t j = 0; j < pocet; ++j) {
        char* miesto = nullptr;
        if (medzery <= NajsirsiePole && std::isfinite(z[j].re) && std::isfinite(z[j].im))
            miesto = zapis.Miesto(NaPrvok);
        if (miesto != nullptr) {
            PriamyZapis priamo{miesto};
            ZapisKomplex(priamo, z[j].re, z[j].im);
            priamo.Medzery(medzery);
            zapis.Zapisane(priamo.p);
        } else {
            ZapisKomplex(zapis, z[j].re, z[j].im);
            zapis.Medzery(medzery);
        }
    }
}

}  // namespace matice::TextCisla
