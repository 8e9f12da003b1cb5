#include "text_cisla/KomplexneCisla.h"

#include "platforma/PresnaAritmetika.h"
#include "text_cisla/Citac.h"

namespace matice::TextCisla {

namespace {

// The forms i, N (with a blank after it), Ni and N+Mi or N-Mi with nothing between the parts,
// well inside the buffer's window, as CitajKomplex reads them; false, with nothing consumed,
// for anything else.
bool RychlyKomplex(Citac& citac, float& re, float& im) {
    const char* zaciatok;
    const char* koniec;
    if (!citac.Viditelne(zaciatok, koniec)) return false;
    const char* const p = PoBielych(zaciatok, koniec);
    if (koniec - p < RezervaCisla) return false;
    if (*p == 'i') {
        re = 0.0f;
        im = 1.0f;
        citac.Preskoc(p + 1 - zaciatok);
        return true;
    }
    float x;
    const char* q;
    if (!CisloNa(p, q, x)) return false;
    if (*q == 'i' || JeBiely(*q)) {
        re = *q == 'i' ? 0.0f : x;
        im = *q == 'i' ? x : 0.0f;
        citac.Preskoc(q + 1 - zaciatok);
        return true;
    }
    float y;
    const char* r;
    if ((*q != '+' && *q != '-') || koniec - (q + 1) < RezervaCisla || !CisloNa(q + 1, r, y) ||
        *r != 'i')
        return false;
    re = x;
    im = *q == '-' ? y * -1.0f : y;
    citac.Preskoc(r + 1 - zaciatok);
    return true;
}

}  // namespace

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
