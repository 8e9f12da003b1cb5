/*
 * Compares an expected output with an actual one byte by byte and explains the first difference
 * for a reader. Porovnaj finds that byte, turns it into a line and column, cuts a window of both
 * lines around it, and has Vyznam guess the usual cause. RozdielneRiadky instead pairs lines by
 * their number and lists those that differ, up to a limit. Both split the texts with Riadky and
 * print them through Viditelne, so blanks and line ends can be seen. The helper structures hold
 * views into the two texts, which must stay alive while the lines are in use.
 */
#include "porovnanie/Porovnanie.h"

#include <algorithm>
#include <optional>

namespace matice::Porovnanie {

namespace {

struct Riadok {
    std::string_view text;  // without its line break
    bool koniec = false;    // a line break follows it
};

// Text that ends in a line break gives no empty line after it: "a\n" is one line with koniec true,
// "a\nb" is two with the last one false, and empty text gives none. Whether the final break is
// there can thus be told only from koniec.
std::vector<Riadok> Riadky(std::string_view text) {
    std::vector<Riadok> riadky;
    while (!text.empty()) {
        const std::size_t zlom = text.find('\n');
        if (zlom == std::string_view::npos) {
            riadky.push_back({text, false});
            break;
        }
        riadky.push_back({text.substr(0, zlom), true});
        text.remove_prefix(zlom + 1);
    }
    return riadky;
}

// Only a CR directly before an LF is dropped; a lone CR stays, so it still counts as a difference.
std::string BezCr(std::string_view text) {
    std::string vysledok;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) vysledok += text[i];
    return vysledok;
}

// True for empty text as well; the calls in Vyznam pass a remainder that is at least one character
// long.
bool LenMedzery(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// A run of characters between blanks, and where it ends.
struct Slovo {
    std::string_view text;
    // Position just past the word's last character, counted from 0 in the line.
    std::size_t koniec;
};

// Only the space separates words; a tab or a CR stays part of its word.
std::vector<Slovo> Slova(std::string_view riadok) {
    std::vector<Slovo> slova;
    std::size_t i = 0;
    while (i < riadok.size()) {
        const std::size_t od = riadok.find_first_not_of(' ', i);
        if (od == std::string_view::npos) break;
        std::size_t po = riadok.find(' ', od);
        if (po == std::string_view::npos) po = riadok.size();
        slova.push_back({riadok.substr(od, po - od), po});
        i = po;
    }
    return slova;
}

// The word of the line at position `kde`, or the first after it (where the other line has a
// blank that pads the field).
std::optional<std::string_view> SlovoNa(std::string_view riadok, std::size_t kde) {
    for (const Slovo& slovo : Slova(riadok))
        if (kde < slovo.koniec) return slovo.text;
    return std::nullopt;
}

// Checks the characters and not the form: at least one digit, and otherwise just signs and points.
// "1.00-0.00" passes, while a word with a letter, such as "2.00i", does not.
bool JeCislo(std::string_view text) {
    return !text.empty() && text.find_first_not_of("+-0123456789.") == std::string_view::npos &&
           text.find_first_of("0123456789") != std::string_view::npos;
}

// The caption of a power: "12-ha mocnina matice A je:" gives 12 and "ha".
std::optional<std::pair<std::string_view, std::string_view>> Mocnina(std::string_view riadok) {
    // The first hyphen must come before the first space, with nothing but digits in front of it;
    // from the space on, the text must match exactly. Both returned parts are views into the line.
    const std::size_t pomlcka = riadok.find('-');
    const std::size_t medzera = riadok.find(' ');
    if (pomlcka == 0 || pomlcka == std::string_view::npos || medzera == std::string_view::npos ||
        medzera < pomlcka || riadok.substr(medzera) != " mocnina matice A je:" ||
        riadok.substr(0, pomlcka).find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::pair{riadok.substr(0, pomlcka), riadok.substr(pomlcka + 1, medzera - pomlcka - 1)};
}

// Slovak takes one form for 1, another for 2 to 4 and a third from 5 up. The caller passes a
// difference of two unequal positions, so 0 does not come here.
std::string Stlpcov(std::size_t pocet) {
    return std::to_string(pocet) + (pocet == 1 ? " stlpec" : pocet < 5 ? " stlpce" : " stlpcov");
}

// Characters of a long line shown around a difference.
constexpr std::size_t Okno = 160;

const char* const Sirky =
    "realny prvok ma sirku 8, realna cast komplexneho 6 a imaginarna 8 so znamienkom a i za "
    "nou, za komplexnym prvkom su tri medzery, kazdy riadok matice zacina dvoma medzerami";

// What a difference of the line `l` usually means, of the first causes that fit.
// e and r: the outputs, er and rr their lines; the first difference at byte d, in the line l
// at its column stlpec (both from 0).
std::string Vyznam(std::string_view e, std::string_view r, const std::vector<Riadok>& er,
                   const std::vector<Riadok>& rr, std::size_t l, std::size_t d,
                   std::size_t stlpec) {
    // The order of the tests below matters, since the first that fits returns: causes that explain
    // the rest of the output come before those that explain one word. A line past the end reads as
    // empty here, so maE and maR are needed to tell a missing line from a blank one.
    const auto riadok = [](const std::vector<Riadok>& riadky, std::size_t i) {
        return i < riadky.size() ? riadky[i].text : std::string_view{};
    };
    const std::string_view le = riadok(er, l);
    const std::string_view lr = riadok(rr, l);
    const bool maE = l < er.size();
    const bool maR = l < rr.size();

    // Line ends.
    if (r.find("\r\n") != std::string_view::npos && BezCr(r) == e)
        return "Riadky koncia znakmi CR LF (ako ich pise Windows), ocakava sa len LF. Program "
               "zostaveny na Windows skuste s volbou --crlf.";
    // The search for CR LF is a cheap filter that spares building the copy without CR when there
    // is none to remove.
    if (e.find("\r\n") != std::string_view::npos && BezCr(e) == r)
        return "Riadky koncia len LF, ocakava sa CR LF (volba --crlf).";
    // Blanks at a line's end.
    if (maE && maR && lr.size() > le.size() && lr.substr(0, le.size()) == le &&
        LenMedzery(lr.substr(le.size())))
        return "Na konci riadku su medzery navyse.";
    if (maE && maR && le.size() > lr.size() && le.substr(0, lr.size()) == lr &&
        LenMedzery(le.substr(lr.size())))
        return le.ends_with("   ")
                   ? "Na konci riadku chybaju medzery: za kazdym komplexnym prvkom su tri "
                     "medzery, aj za poslednym v riadku."
                   : "Na konci riadku chybaju medzery.";
    // A blank line missing or extra: the lines after it agree again.
    const auto zhoda = [&](std::size_t i, std::size_t j) {
        // Three lines in step are taken as proof that the texts agree again; both may also end
        // together. For expected lines a, "", b and actual a, b, the difference is at l = 1, and
        // zhoda(2, 1) compares b with b, then finds both ended.
        for (std::size_t k = 0; k < 3; ++k) {
            if ((i + k < er.size()) != (j + k < rr.size())) return false;
            if (i + k < er.size() && er[i + k].text != rr[j + k].text) return false;
        }
        return true;
    };
    if (maE && le.empty() && zhoda(l + 1, l)) return "Chyba prazdny riadok.";
    if (maR && lr.empty() && zhoda(l, l + 1)) return "Prazdny riadok navyse.";
    // A line break missing or extra.
    if (d < e.size() && e[d] == '\n' && e.substr(d + 1) == r.substr(d))
        return d + 1 == e.size() ? "Na konci vystupu chyba zalomenie riadku."
                                 : "Chyba zalomenie riadku: ocakavany text tu pokracuje na novom "
                                   "riadku (sprava alebo nadpis ho ma na tomto mieste).";
    // The whole remainder must agree, so a second difference further on rules this cause out. For
    // "ab" against "a\nb", d is 1 and both remainders are "b". Here d may equal e.size(), where
    // substr still gives an empty view.
    if (d < r.size() && r[d] == '\n' && r.substr(d + 1) == e.substr(d))
        return "Zalomenie riadku navyse: ocakavany text tu pokracuje na tom istom riadku "
               "(niektore spravy a nadpisy zalomenim nekoncia).";
    // Must follow the line break tests: for "a\n" against "a" the output has also ended at d, but
    // the missing final break is the more exact answer.
    if (!maR || d >= r.size()) return "Vystup konci predcasne: chyba vsetko od tohto miesta.";
    if (!maE || d >= e.size())
        return "Vystup pokracuje za ocakavanym koncom (vyzva na stlacenie klavesu sa "
               "nevypisuje).";
    // The caption of the power.
    const auto mocninaE = Mocnina(le);
    const auto mocninaR = Mocnina(lr);
    if (mocninaE && mocninaR && mocninaE->first == mocninaR->first &&
        mocninaE->second != mocninaR->second)
        return "Koncovka nadpisu mocniny pre k = " + std::string(mocninaE->first) + " je -" +
               std::string(mocninaE->second) +
               ": rozhoduje posledna cifra k (1 -va, 2 -ha, 3 -tia, inak -ta; aj 11 -va, 12 -ha, "
               "13 -tia).";
    // The same words elsewhere: fields of another width.
    const auto slovaE = Slova(le);
    const auto slovaR = Slova(lr);
    const bool rovnakeSlova =
        slovaE.size() == slovaR.size() &&
        std::equal(slovaE.begin(), slovaE.end(), slovaR.begin(),
                   [](const Slovo& a, const Slovo& b) { return a.text == b.text; });
    // With equal words only the blanks differ, and the first word that ends elsewhere shows the
    // field at fault. If "1.50" ends at 8 in the expected line and at 7 in the actual one, the
    // field is 1 column too narrow.
    if (rovnakeSlova) {
        for (std::size_t i = 0; i < slovaE.size(); ++i) {
            if (slovaE[i].koniec == slovaR[i].koniec) continue;
            const bool uzsie = slovaR[i].koniec < slovaE[i].koniec;
            const std::size_t o =
                uzsie ? slovaE[i].koniec - slovaR[i].koniec : slovaR[i].koniec - slovaE[i].koniec;
            return "Pole je o " + Stlpcov(o) + (uzsie ? " uzsie" : " sirsie") + ", nez ma byt (" +
                   Sirky + ").";
        }
    }
    // One number for another.
    const auto cisloE = SlovoNa(le, stlpec);
    const auto cisloR = SlovoNa(lr, stlpec);
    if (cisloE && cisloR && JeCislo(*cisloE) && JeCislo(*cisloR)) {
        const std::string_view a = *cisloE;
        const std::string_view b = *cisloR;
        if ((a == "-0.00" && b == "0.00") || (a.ends_with("-0.00") && b.ends_with("+0.00")))
            return "Znamienko zapornej nuly: zaporna hodnota, ktora sa zaokruhli na nulu, sa "
                   "tlaci ako -0.00, tak ako ju tlaci standardny vystup v pevnej notacii.";
        if ((b == "-0.00" && a == "0.00") || (b.ends_with("-0.00") && a.ends_with("+0.00")))
            return "Tu ma byt nula bez zaporneho znamienka: hodnota je kladna alebo presne nula.";
        // JeCislo has refused empty words, so size() - 1 cannot wrap. "2.68" against "2.67" fits:
        // the same length and the same "2.6" before the last character.
        if (a.size() == b.size() && a.substr(0, a.size() - 1) == b.substr(0, b.size() - 1))
            return "Posledna cifra zaokruhlenia: cislo sa zaokruhluje na dve desatinne miesta z "
                   "jeho binarnej hodnoty (2.675 je v double o nieco menej, preto 2.67) a sucty "
                   "sa scitavaju v poradi p = 0, 1, ... bez spojenia nasobenia so scitanim "
                   "(double pre A, float pre KA).";
    }
    // Empty means that no known cause fits.
    return "";
}

}  // namespace

// Each replaced character becomes exactly one visible character, which keeps columns, and the
// marker that Porovnaj computes, in place. The line end mark is added last and shifts nothing.
std::string Viditelne(std::string_view riadok, bool koniec) {
    std::string vysledok;
    for (const char znak : riadok) {
        if (znak == ' ')
            vysledok += "\u00b7";
        else if (znak == '\t')
            vysledok += "\u2192";
        else if (znak == '\r')
            vysledok += "\u240d";
        else
            vysledok += znak;
    }
    if (koniec) vysledok += "\u21b5";
    return vysledok;
}

Rozdiel Porovnaj(std::string_view ocakavany, std::string_view skutocny) {
    Rozdiel rozdiel;
    const auto [e, r] =
        std::mismatch(ocakavany.begin(), ocakavany.end(), skutocny.begin(), skutocny.end());
    // Equal texts return the Rozdiel as it was constructed.
    if (e == ocakavany.end() && r == skutocny.end()) return rozdiel;
    const auto d = static_cast<std::size_t>(e - ocakavany.begin());
    // The search starts at d - 1 because a line break at d itself belongs to the line it ends; d
    // == 0 is tested first, as d - 1 would wrap. In "ab\ncd" with d = 4 the break is at 2, so the
    // line starts at 3 and the column is 2.
    const std::size_t zaciatok = d == 0 || ocakavany.rfind('\n', d - 1) == std::string_view::npos
                                     ? 0
                                     : ocakavany.rfind('\n', d - 1) + 1;
    const auto riadkyE = Riadky(ocakavany);
    const auto riadkyR = Riadky(skutocny);
    // Everything before d is the same in both texts, so this index, counted from 0, is valid for
    // both.
    const auto l = static_cast<std::size_t>(
        std::count(ocakavany.begin(), ocakavany.begin() + static_cast<std::ptrdiff_t>(d), '\n'));
    rozdiel.rovnake = false;
    rozdiel.riadok = l + 1;
    rozdiel.stlpec = d - zaciatok + 1;
    // Of long lines a window around the column.
    const std::size_t od = rozdiel.stlpec > Okno ? rozdiel.stlpec - Okno / 2 : 0;
    const auto okno = [&](const std::vector<Riadok>& riadky) {
        if (l >= riadky.size()) return std::string("(koniec vystupu)");
        const std::string_view text = riadky[l].text;
        // The other line may end before the window starts, and substr would throw for a start
        // beyond the end.
        const std::string_view kus = od < text.size() ? text.substr(od, Okno) : std::string_view{};
        const bool cely = od + kus.size() >= text.size();
        return (od > 0 ? "..." : "") + Viditelne(kus, cely && riadky[l].koniec) +
               (cely ? "" : "...");
    };
    rozdiel.ocakavany = okno(riadkyE);
    rozdiel.skutocny = okno(riadkyR);
    // Offset of the difference in the shown text, from 0, past the leading dots if there are any.
    // For column 200, od is 120 and the marker is 199 - 120 + 3 = 82.
    rozdiel.znacka = rozdiel.stlpec - 1 - od + (od > 0 ? 3 : 0);
    // Looks upwards from the line before the difference for the nearest expected line ending in a
    // colon; the differing line itself is not considered.
    for (std::size_t i = std::min(l, riadkyE.size()); i > 0; --i) {
        if (riadkyE[i - 1].text.ends_with(':')) {
            std::string_view nadpis = riadkyE[i - 1].text;
            nadpis.remove_prefix(std::min(nadpis.find_first_not_of(' '), nadpis.size()));
            rozdiel.nadpis = nadpis;
            break;
        }
    }
    // Vyznam takes the column from 0, unlike rozdiel.stlpec, which counts from 1.
    rozdiel.vyznam = Vyznam(ocakavany, skutocny, riadkyE, riadkyR, l, d, d - zaciatok);
    return rozdiel;
}

std::vector<RozdielnyRiadok> RozdielneRiadky(std::string_view ocakavany, std::string_view skutocny,
                                             std::size_t najviac) {
    const auto riadkyE = Riadky(ocakavany);
    const auto riadkyR = Riadky(skutocny);
    std::vector<RozdielnyRiadok> riadky;
    const auto viditelny = [](const std::vector<Riadok>& z, std::size_t i) {
        return i < z.size() ? Viditelne(z[i].text, z[i].koniec) : std::string("(koniec vystupu)");
    };
    // Lines are not realigned: after a missing line, the following ones are compared with their
    // shifted neighbours. The longer text sets the end, so surplus lines are listed against
    // "(koniec vystupu)".
    for (std::size_t i = 0; i < std::max(riadkyE.size(), riadkyR.size()) && riadky.size() < najviac;
         ++i) {
        // Comparing koniec too catches a last line that differs only in its line break.
        const bool rovnaky = i < riadkyE.size() && i < riadkyR.size() &&
                             riadkyE[i].text == riadkyR[i].text &&
                             riadkyE[i].koniec == riadkyR[i].koniec;
        if (!rovnaky) riadky.push_back({i + 1, viditelny(riadkyE, i), viditelny(riadkyR, i)});
    }
    return riadky;
}

}  // namespace matice::Porovnanie
