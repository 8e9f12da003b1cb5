#include "text_cisla/KomplexneCisla.h"

#include "platforma/PresnaAritmetika.h"
#include "text_cisla/Citac.h"

namespace matice::TextCisla {

namespace {

// The forms of KomplexNa, well inside the buffer's window, as CitajKomplex reads them; false,
// with nothing consumed, for anything else.
bool RychlyKomplex(Citac& citac, float& re, float& im) {
    const char* zaciatok;
    const char* koniec;
    if (!citac.Viditelne(zaciatok, koniec)) return false;
    const char* const p = PoBielych(zaciatok, koniec);
    if (koniec - p < RezervaCisla) return false;
    const char* const q = KomplexNa(p, koniec, re, im);
    if (q == nullptr) return false;
    citac.Preskoc(q - zaciatok);
    return true;
}

}  // namespace

const char* KomplexNa(const char* p, const char* k, float& re, float& im) {
    if (*p == 'i') {
        re = 0.0f;
        im = 1.0f;
        return p + 1;
    }
    // Each part on the quick way, or on the extraction's own where that does not read it.
    const auto cislo = [k](const char* z, const char*& koniec, float& x) {
        return CisloNa(z, koniec, x) || (koniec = CisloPresne(z, k, x)) != nullptr;
    };
    float x;
    const char* q;
    if (!cislo(p, q, x)) return nullptr;
    if (*q == 'i' || JeBiely(*q)) {
        re = *q == 'i' ? 0.0f : x;
        im = *q == 'i' ? x : 0.0f;
        return q + 1;
    }
    float y;
    const char* r;
    if ((*q != '+' && *q != '-') || k - (q + 1) < RezervaCisla || !cislo(q + 1, r, y) || *r != 'i')
        return nullptr;
    re = x;
    im = *q == '-' ? y * -1.0f : y;
    return r + 1;
}

void CitajKomplex(Citac& citac, float& re, float& im) {
    if (RychlyKomplex(citac, re, im)) return;
    char c1 = ' ';
    do {
        if (!citac.Znak(c1)) return;
    } while (JeBiely(c1));
    if (c1 == 'i') {
        re = 0.0f;
        im = 1.0f;
        return;
    }
    citac.Vrat(c1);
    c1 = ' ';
    float x = 0.0f;
    citac.Cislo(x);
    citac.Znak(c1);  // keeps the blank when nothing follows
    if (c1 == 'i') {
        re = 0.0f;
        im = x;
        return;
    }
    re = x;
    if (c1 == '+' || c1 == '-') {
        citac.Cislo(im);
        char c2;
        citac.ZnakPoBielych(c2);  // the closing character, whatever it is
        if (c1 == '-') im *= -1.0f;
    } else {
        im = 0.0f;
    }
}

}  // namespace matice::TextCisla
