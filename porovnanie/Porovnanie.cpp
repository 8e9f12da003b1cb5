/*
 * Compares the expected output of a program with the received one, finds the first byte where they
 * part and puts a cause on it in Slovak words. Porovnaj splits both texts into lines, fills a
 * Kontext with the place of the difference and hands it to the rules in Pravidla in turn; the
 * first rule that returns a text decides the cause. The rules share no state beyond that Kontext,
 * so their order in the table is what keeps a narrow case ahead of a wider one that would match
 * too. RozdielneRiadky goes another way: it aligns the lines by a shortest edit and lists the rows
 * that differ. OdpustTerminal prepares a terminal transcript, so that typed entries and blanks at
 * line ends do not count as differences.
 */
#include "porovnanie/Porovnanie.h"

#include <algorithm>
#include <optional>

namespace matice::Porovnanie {

namespace {

// The text is a view into the output it was cut from, so that output must outlive it. Equality
// includes the line break: a last line without LF differs from the same text with one.
struct Riadok {
    std::string_view text;  // without its line break
    bool koniec = false;    // a line break follows it
    bool operator==(const Riadok&) const = default;
};

// A break at the very end opens no further line: "a\n" gives one line, "a\n\nb" gives "a", "" and
// "b", and an empty text gives none. The number of line breaks before a byte is therefore also the
// index of its line.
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

// Drops a CR only where an LF follows at once, so a lone CR stays and "a\r\r\n" becomes "a\r\n".
std::string BezCr(std::string_view text) {
    std::string vysledok;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) vysledok += text[i];
    return vysledok;
}

// True for an empty text as well, so callers first make sure that there is a remainder to judge.
bool LenMedzery(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view BezOdsadenia(std::string_view text) {
    // For a text of blanks alone the search gives npos; the minimum turns that into removing the
    // whole text, where npos itself would reach past its end.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text;
}

// A run of characters between blanks, and where it ends.
struct Slovo {
    std::string_view text;
    // The position just past the last character. Numbers stand at the right of their fields, so
    // this end, not the start, shows whether a field has the right width.
    std::size_t koniec;
};

// Splits at spaces only; a tab stays part of a word. The ends rise from word to word, which
// SlovoNa relies on when it takes the first end beyond a position.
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
    // In "  1.00  12.00" the words end at 6 and 13: position 3 gives "1.00", while 6 and 7, in the
    // gap, give "12.00".
    for (const Slovo& slovo : Slova(riadok))
        if (kde < slovo.koniec) return slovo.text;
    return std::nullopt;
}

// Looks at the characters, not at their order: "1-2" passes, while "+" or "." fails for want of a
// digit.
bool JeCislo(std::string_view text) {
    return !text.empty() && text.find_first_not_of("+-0123456789.") == std::string_view::npos &&
           text.find_first_of("0123456789") != std::string_view::npos;
}

// The caption of a power: "12-ha mocnina matice A je:" gives 12 and "ha".
std::optional<std::pair<std::string_view, std::string_view>> Mocnina(std::string_view riadok) {
    // The first dash must come after digits alone and before the first space, and from that space
    // on the line must equal the caption to its end. An indented line fails, as its first space
    // comes before the dash. Both returned parts are views into the line.
    const std::size_t pomlcka = riadok.find('-');
    const std::size_t medzera = riadok.find(' ');
    if (pomlcka == 0 || pomlcka == std::string_view::npos || medzera == std::string_view::npos ||
        medzera < pomlcka || riadok.substr(medzera) != " mocnina matice A je:" ||
        riadok.substr(0, pomlcka).find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::pair{riadok.substr(0, pomlcka), riadok.substr(pomlcka + 1, medzera - pomlcka - 1)};
}

// Slovak counts: 1 stlpec, 2 stlpce, 5 stlpcov.
std::string Pocet(std::size_t pocet, const char* jeden, const char* dva, const char* pat) {
    return std::to_string(pocet) + " " + (pocet == 1 ? jeden : pocet < 5 ? dva : pat);
}

// Characters of a long line shown around a difference.
constexpr std::size_t Okno = 160;

// The message of a reader that found no input file, or could not read it.
constexpr std::string_view SpravaVstupu = "Vstupny subor sa nepodarilo otvorit.";

constexpr const char* RozlozenieRealnych =
    "realny prvok sa tlaci vpravo v poli sirky 8, kazdy riadok matice zacina dvoma medzerami";
constexpr const char* RozlozenieKomplexnych =
    "komplexny prvok: realna cast vpravo v poli sirky 6, imaginarna so znamienkom (+ pri "
    "kladnej) v poli sirky 8 a hned za nou i, potom tri medzery; pri nulovej realnej casti 5 "
    "medzier a kladna imaginarna cast bez + a s jednou medzerou navyse (zaporna ma teda len 14 "
    "znakov), nulova imaginarna cast je 9 medzier; kazdy riadok matice zacina dvoma medzerami";

// Where the outputs part, as every rule sees it.
struct Kontext {
    std::string_view e, r;  // the expected output and the received one
    // References to the vectors that Porovnaj holds, so a Kontext is valid only while that call
    // runs.
    const std::vector<Riadok>& er;
    const std::vector<Riadok>& rr;
    std::size_t l;       // the line of the first difference, from 0
    std::size_t d;       // its byte in both outputs
    std::size_t stlpec;  // its column in that line, from 0
    // The text of line l in each output, empty also where the output has no such line. A rule that
    // looks for a blank line must therefore ask maE or maR first.
    std::string_view le, lr;
    bool maE, maR;  // whether each output has that line

    // Whether the expected lines from i and the received ones from j agree for three lines.
    bool Zhoda(std::size_t i, std::size_t j) const {
        for (std::size_t k = 0; k < 3; ++k) {
            // Both sides must run out at the same line; beyond both ends they agree. With one line
            // left on each side, that line alone decides, and with none left the answer is true.
            if ((i + k < er.size()) != (j + k < rr.size())) return false;
            if (i + k < er.size() && !(er[i + k] == rr[j + k])) return false;
        }
        return true;
    }
};

using Vysvetlenie = std::optional<std::string>;

// Fires only when the line ends are the sole difference: without the CRs the whole received output
// must equal the expected one. The search for CR LF comes first to spare the copy, since an output
// without any would stay as it is and is already known to differ.
Vysvetlenie CrLf(const Kontext& k) {
    if (k.r.find("\r\n") == std::string_view::npos || BezCr(k.r) != k.e) return std::nullopt;
    return "Riadky koncia znakmi CR LF (ako ich pise Windows), ocakava sa len LF.";
}

// The mirror of CrLf, with the CRs taken from the expected output.
Vysvetlenie LenLf(const Kontext& k) {
    if (k.e.find("\r\n") == std::string_view::npos || BezCr(k.e) != k.r) return std::nullopt;
    return "Riadky koncia len LF, ocakava sa CR LF.";
}

Vysvetlenie VstupZPracovnehoPriecinka(const Kontext& k) {
    // The message may stand well after the first difference, and still names the cause ahead of
    // the rules for a single line. Where the expected output holds the message too, it is no sign
    // of a wrong folder.
    const std::size_t sprava = k.r.find(SpravaVstupu);
    if (sprava == std::string_view::npos || k.e.find(SpravaVstupu) != std::string_view::npos ||
        sprava + SpravaVstupu.size() < k.d)
        return std::nullopt;
    return "Program nenasiel vstupny subor, ktory tento program nacital: inputs/MATICE.TXT sa "
           "hlada v priecinku, v ktorom lezi program (z cesty k programu, napriklad "
           "/proc/self/exe alebo GetModuleFileNameW), nie v pracovnom priecinku, z ktoreho bol "
           "spusteny.";
}

// The caption of the matrices read, then an empty line where their first row stands: the
// program printed them empty, as a program does that opened no file and never tested its
// stream.
Vysvetlenie PrazdneNacitane(const Kontext& k) {
    constexpr std::string_view Nadpis = "  Z textoveho suboru boli nacitane matice A a KA:";
    // The test for l == 0 must come before er[l - 1] is read. Looking at the expected lines is
    // enough for the caption, because the two outputs agree in all lines before l.
    if (!k.maE || !k.maR || k.l == 0 || k.er[k.l - 1].text != Nadpis || !k.lr.empty() ||
        k.le.empty())
        return std::nullopt;
    return "Program vypisal nacitane matice prazdne, hoci inputs/MATICE.TXT ich prvky obsahuje: "
           "subor zrejme neotvoril (hlada sa v priecinku, v ktorom lezi program, nie v pracovnom "
           "priecinku, z ktoreho bol spusteny) a neoveril, ze citanie zlyhalo.";
}

// The shortest piece that the end of `text` repeats at least 20 times in a row, where it does.
std::optional<std::string_view> Opakovany(std::string_view text) {
    constexpr std::size_t Najdlhsi = 256;
    constexpr std::size_t Krat = 20;
    // Short pieces are tried first, so "abab..." gives "ab" and not "abab". The bound on the
    // text's length keeps the subtraction below from going under zero: 60 characters allow pieces
    // of at most 3. The piece ends where the text ends, so an output cut in the middle gives a
    // rotated one, "ba" for "...ababa".
    for (std::size_t dlzka = 1; dlzka <= Najdlhsi && dlzka * Krat <= text.size(); ++dlzka) {
        const std::string_view kus = text.substr(text.size() - dlzka);
        std::size_t krat = 1;
        while (krat < Krat && text.substr(text.size() - (krat + 1) * dlzka, dlzka) == kus) ++krat;
        if (krat == Krat) return kus;
    }
    return std::nullopt;
}

Vysvetlenie Opakovanie(const Kontext& k) {
    const auto kus = Opakovany(k.r);
    // An expected output that ends in the same repetition makes it no fault of the program.
    if (!kus || Opakovany(k.e) == kus) return std::nullopt;
    return "Vystup sa opakuje bez konca: \"" + Viditelne(*kus, false) +
           "\" znova a znova (napriklad vyzva v cykle, ktory cita z prudu v chybovom stave: po "
           "neuspesnom citani prud nic dalsie nenacita, kym sa nezavola clear()).";
}

// The received line must be the expected one plus spaces or tabs. The length is compared first
// because LenMedzery accepts an empty remainder, which would let equal lines through.
Vysvetlenie MedzeryNavyse(const Kontext& k) {
    if (!k.maE || !k.maR || k.lr.size() <= k.le.size() || !k.lr.starts_with(k.le) ||
        !LenMedzery(k.lr.substr(k.le.size())))
        return std::nullopt;
    return "Na konci riadku su medzery navyse.";
}

Vysvetlenie ChybajuMedzery(const Kontext& k) {
    if (!k.maE || !k.maR || k.le.size() <= k.lr.size() || !k.le.starts_with(k.lr) ||
        !LenMedzery(k.le.substr(k.lr.size())))
        return std::nullopt;
    // Three blanks at the end of the expected line mark a row of complex elements, for which the
    // text can name the exact rule.
    return k.le.ends_with("   ")
               ? "Na konci riadku chybaju medzery: za kazdym komplexnym prvkom su tri medzery, "
                 "aj za poslednym v riadku."
               : "Na konci riadku chybaju medzery.";
}

// Stands before ChybaZalomenie and ChybaRiadok, which match here too. With "a\n\nb\n" expected and
// "a\nb\n" received, l is 1 and the expected lines from 2 agree with the received ones from 1;
// dropping one LF at byte 2 would make the texts equal as well.
Vysvetlenie ChybaPrazdnyRiadok(const Kontext& k) {
    if (!k.maE || !k.le.empty() || !k.Zhoda(k.l + 1, k.l)) return std::nullopt;
    return "Chyba prazdny riadok.";
}

// The reverse shift: the received lines after the blank one are held against the expected ones
// from the blank one's place.
Vysvetlenie PrazdnyRiadokNavyse(const Kontext& k) {
    if (!k.maR || !k.lr.empty() || !k.Zhoda(k.l, k.l + 1)) return std::nullopt;
    return "Prazdny riadok navyse.";
}

// Only the final LF is lacking, as in "a\n" against "a". It must be tried before ChybaZalomenie,
// where both remainders would be empty and so equal, and before KoniecPredcasne, which takes a
// received output that simply stops.
Vysvetlenie ChybaZalomenieNaKonci(const Kontext& k) {
    if (k.d + 1 != k.e.size() || k.e[k.d] != '\n' || k.r.size() != k.d) return std::nullopt;
    return "Na konci vystupu chyba zalomenie riadku.";
}

// Skipping the one LF at the difference must make the rest of both outputs equal to the last byte:
// for "a\nb" against "ab", d is 1 and both remainders are "b". A second difference further on
// keeps the rule silent.
Vysvetlenie ChybaZalomenie(const Kontext& k) {
    if (k.d >= k.e.size() || k.e[k.d] != '\n' || k.e.substr(k.d + 1) != k.r.substr(k.d))
        return std::nullopt;
    return "Chyba zalomenie riadku: ocakavany text tu pokracuje na novom riadku (sprava alebo "
           "nadpis ho ma na tomto mieste).";
}

// The same test with the sides exchanged: here the received output holds the LF to be skipped.
Vysvetlenie ZalomenieNavyse(const Kontext& k) {
    if (k.d >= k.r.size() || k.r[k.d] != '\n' || k.r.substr(k.d + 1) != k.e.substr(k.d))
        return std::nullopt;
    return "Zalomenie riadku navyse: ocakavany text tu pokracuje na tom istom riadku (niektore "
           "spravy a nadpisy zalomenim nekoncia).";
}

// Holds when the received output is a beginning of the expected one, even cut within a line.
// Missing blanks or a missing last line break fit this too, so their rules stand earlier.
Vysvetlenie KoniecPredcasne(const Kontext& k) {
    if (k.maR && k.d < k.r.size()) return std::nullopt;
    return "Vystup konci predcasne: chyba vsetko od tohto miesta.";
}

// The counterpart: the expected output is a beginning of the received one. Extra blanks and an
// extra empty line have been tried before.
Vysvetlenie PokracujeZaKoncom(const Kontext& k) {
    if (k.maE && k.d < k.e.size()) return std::nullopt;
    return "Vystup pokracuje za ocakavanym koncom (vyzva na stlacenie klavesu sa nevypisuje).";
}

// Leaves out one expected line and compares from there: with A B C D expected and A C D received,
// l is 1 and C D is found on both sides. An empty line has already been taken by
// ChybaPrazdnyRiadok.
Vysvetlenie ChybaRiadok(const Kontext& k) {
    if (!k.maE || !k.Zhoda(k.l + 1, k.l)) return std::nullopt;
    return "Chyba cely riadok \"" + Viditelne(k.le, false) + "\"; dalej sa vystupy zhoduju.";
}

Vysvetlenie RiadokNavyse(const Kontext& k) {
    if (!k.maR || !k.Zhoda(k.l, k.l + 1)) return std::nullopt;
    return "Riadok \"" + Viditelne(k.lr, false) + "\" je navyse; dalej sa vystupy zhoduju.";
}

// Both lines must be captions of the same power; a different number is not a wrong ending. A line
// that does not exist is empty here and Mocnina refuses it, so maE and maR need no test.
Vysvetlenie KoncovkaMocniny(const Kontext& k) {
    const auto e = Mocnina(k.le);
    const auto r = Mocnina(k.lr);
    if (!e || !r || e->first != r->first || e->second == r->second) return std::nullopt;
    return "Koncovka nadpisu mocniny pre k = " + std::string(e->first) + " je -" +
           std::string(e->second) +
           ": rozhoduje posledna cifra k (1 -va, 2 -ha, 3 -tia, inak -ta; aj 11 -va, 12 -ha, 13 "
           "-tia).";
}

// A message or a caption (text, not numbers) with other blanks before it.
Vysvetlenie Odsadenie(const Kontext& k) {
    const std::string_view textE = BezOdsadenia(k.le);
    // A letter at the front keeps rows of numbers out of this rule; their blanks belong to field
    // widths, which SirkaPola explains.
    const auto pismeno = [](char znak) {
        return (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z');
    };
    if (!k.maE || !k.maR || textE.empty() || !pismeno(textE.front()) || textE != BezOdsadenia(k.lr))
        return std::nullopt;
    // Both texts are equal after their blanks, so the length of one serves to count the blanks of
    // both lines.
    const std::size_t ma = k.le.size() - textE.size();
    const std::size_t je = k.lr.size() - textE.size();
    return "Odsadenie: pred textom " + std::string(k.le.ends_with(":") ? "nadpisu" : "spravy") +
           " ma byt " + Pocet(ma, "medzera", "medzery", "medzier") + ", program ich ma " +
           std::to_string(je) + ".";
}

// Fires when the words are the same and only their places differ. The first word whose end is
// displaced decides, because later ones add up the error: with fields of 7 for 8 the ends are 7
// and 14 against 8 and 16, so the first shows the true 1 and the second would show 2.
Vysvetlenie SirkaPola(const Kontext& k) {
    const auto slovaE = Slova(k.le);
    const auto slovaR = Slova(k.lr);
    if (slovaE.size() != slovaR.size() ||
        !std::equal(slovaE.begin(), slovaE.end(), slovaR.begin(),
                    [](const Slovo& a, const Slovo& b) { return a.text == b.text; }))
        return std::nullopt;
    for (std::size_t i = 0; i < slovaE.size(); ++i) {
        if (slovaE[i].koniec == slovaR[i].koniec) continue;
        const bool uzsie = slovaR[i].koniec < slovaE[i].koniec;
        const std::size_t o =
            uzsie ? slovaE[i].koniec - slovaR[i].koniec : slovaR[i].koniec - slovaE[i].koniec;
        // A complex row: an imaginary part, or the three blanks after its last element.
        const bool komplexny = k.le.find("i ") != std::string_view::npos || k.le.ends_with("i") ||
                               k.le.ends_with("   ");
        return "Pole je o " + Pocet(o, "stlpec", "stlpce", "stlpcov") +
               (uzsie ? " uzsie" : " sirsie") + ", nez ma byt (" +
               (komplexny ? RozlozenieKomplexnych : RozlozenieRealnych) + ").";
    }
    return std::nullopt;
}

// The number of each line at the difference's column, where both are numbers.
std::optional<std::pair<std::string_view, std::string_view>> Cisla(const Kontext& k) {
    // The difference may fall on padding in one of the lines: for "    1.23" and "   -1.23" the
    // column is 3, a blank in the first, and SlovoNa still gives "1.23" beside "-1.23".
    const auto a = SlovoNa(k.le, k.stlpec);
    const auto b = SlovoNa(k.lr, k.stlpec);
    if (!a || !b || !JeCislo(*a) || !JeCislo(*b)) return std::nullopt;
    return std::pair{*a, *b};
}

Vysvetlenie ZapornaNula(const Kontext& k) {
    const auto c = Cisla(k);
    // The first number is the expected one, the second the received. Plain zeros are compared as
    // whole words, because "10.00" ends with "0.00" too.
    if (!c || !((c->first == "-0.00" && c->second == "0.00") ||
                (c->first.ends_with("-0.00") && c->second.ends_with("+0.00"))))
        return std::nullopt;
    return "Znamienko zapornej nuly: zaporna hodnota, ktora sa zaokruhli na nulu, sa tlaci ako "
           "-0.00, tak ako ju tlaci standardny vystup v pevnej notacii.";
}

// ZapornaNula with the sides exchanged: the minus stands in the received number.
Vysvetlenie KladnaNula(const Kontext& k) {
    const auto c = Cisla(k);
    if (!c || !((c->second == "-0.00" && c->first == "0.00") ||
                (c->second.ends_with("-0.00") && c->first.ends_with("+0.00"))))
        return std::nullopt;
    return "Tu ma byt nula bez zaporneho znamienka: hodnota je kladna alebo presne nula.";
}

Vysvetlenie PoslednaCifra(const Kontext& k) {
    const auto c = Cisla(k);
    // JeCislo refuses empty words, so the length less one cannot wrap. Only the last character may
    // differ: 2.67 against 2.68 fits, while 2.69 against 2.70 does not, as the carry changes the
    // digit before.
    if (!c || c->first.size() != c->second.size() ||
        c->first.substr(0, c->first.size() - 1) != c->second.substr(0, c->second.size() - 1))
        return std::nullopt;
    return "Posledna cifra zaokruhlenia: cislo sa zaokruhluje na dve desatinne miesta z jeho "
           "binarnej hodnoty (2.675 je v double o nieco menej, preto 2.67) a sucty sa scitavaju "
           "v poradi p = 0, 1, ... bez spojenia nasobenia so scitanim (double pre A, float pre "
           "KA).";
}

// Binds a cause to its text key and to its test, which returns the explanation or nullopt. Kluc
// looks the key up in the same table, so a cause without a row there has an empty key.
struct Pravidlo {
    Pricina pricina;
    const char* kluc;
    Vysvetlenie (*test)(const Kontext&);
};

// The rules in the order they are tried: the whole output's line ends and causes first, then
// the line's own.
constexpr Pravidlo Pravidla[] = {
    {Pricina::CrLf, "crlf", CrLf},
    {Pricina::LenLf, "len_lf", LenLf},
    {Pricina::VstupZPracovnehoPriecinka, "vstup_z_pracovneho_priecinka", VstupZPracovnehoPriecinka},
    {Pricina::PrazdneNacitane, "prazdne_nacitane", PrazdneNacitane},
    {Pricina::Opakovanie, "opakovanie", Opakovanie},
    {Pricina::MedzeryNavyse, "medzery_navyse", MedzeryNavyse},
    {Pricina::ChybajuMedzery, "chybaju_medzery", ChybajuMedzery},
    {Pricina::ChybaPrazdnyRiadok, "chyba_prazdny_riadok", ChybaPrazdnyRiadok},
    {Pricina::PrazdnyRiadokNavyse, "prazdny_riadok_navyse", PrazdnyRiadokNavyse},
    {Pricina::ChybaZalomenieNaKonci, "chyba_zalomenie_na_konci", ChybaZalomenieNaKonci},
    {Pricina::ChybaZalomenie, "chyba_zalomenie", ChybaZalomenie},
    {Pricina::ZalomenieNavyse, "zalomenie_navyse", ZalomenieNavyse},
    {Pricina::KoniecPredcasne, "koniec_predcasne", KoniecPredcasne},
    {Pricina::PokracujeZaKoncom, "pokracuje_za_koncom", PokracujeZaKoncom},
    {Pricina::ChybaRiadok, "chyba_riadok", ChybaRiadok},
    {Pricina::RiadokNavyse, "riadok_navyse", RiadokNavyse},
    {Pricina::KoncovkaMocniny, "koncovka_mocniny", KoncovkaMocniny},
    {Pricina::Odsadenie, "odsadenie", Odsadenie},
    {Pricina::SirkaPola, "sirka_pola", SirkaPola},
    {Pricina::ZapornaNula, "zaporna_nula", ZapornaNula},
    {Pricina::KladnaNula, "kladna_nula", KladnaNula},
    {Pricina::PoslednaCifra, "posledna_cifra", PoslednaCifra},
};

// The rows of a line diff: a pair of line numbers from 0, -1 on the side that has none.
std::vector<std::pair<long, long>> Zarovnaj(const std::vector<Riadok>& a,
                                            const std::vector<Riadok>& b) {
    // Lines that agree at both ends need no search.
    std::size_t od = 0;
    while (od < a.size() && od < b.size() && a[od] == b[od]) ++od;
    std::size_t koniecA = a.size();
    std::size_t koniecB = b.size();
    while (koniecA > od && koniecB > od && a[koniecA - 1] == b[koniecB - 1]) --koniecA, --koniecB;
    // The lengths of the middle parts, between the common beginning and the common end; the search
    // below counts its lines from od.
    const long n = static_cast<long>(koniecA - od);
    const long m = static_cast<long>(koniecB - od);
    std::vector<std::pair<long, long>> cesta;
    for (std::size_t i = 0; i < od; ++i) cesta.emplace_back(i, i);
    // Myers' greedy search of the shortest edit. Before each number of edits dd the frontier
    // of dd - 1 edits is kept (its diagonals -(dd - 1) .. dd - 1), for the way back; past a
    // bound of edits the lines are paired as they stand.
    constexpr long Najviac = 1000;
    // Deleting all n lines and inserting all m is always enough, so n + m edits bound the search.
    const long dMax = std::min(n + m, Najviac);
    std::vector<long> v(static_cast<std::size_t>(2 * dMax + 3), 0);
    // Diagonal k is x - y, lines taken from a less lines taken from b, and V(k) is the furthest x
    // reached on it. The shift by dMax + 1 leaves room for neighbours from -(dMax + 1) to dMax +
    // 1; V(1), read at dd = 0, is the zero from which the search starts.
    const auto V = [&](long k) -> long& { return v[static_cast<std::size_t>(k + dMax + 1)]; };
    std::vector<std::vector<long>> stopa;
    long najdene = -1;
    for (long dd = 0; dd <= dMax && najdene < 0; ++dd) {
        stopa.emplace_back();
        for (long k = -(dd - 1); k <= dd - 1; ++k) stopa.back().push_back(V(k));
        for (long k = -dd; k <= dd; k += 2) {
            // Coming from diagonal k + 1 keeps x and takes a line of b, an insertion; coming from
            // k - 1 takes a line of a, a deletion. The neighbour that got further wins, and at the
            // two outer diagonals there is only one to come from.
            long x = (k == -dd || (k != dd && V(k - 1) < V(k + 1))) ? V(k + 1) : V(k - 1) + 1;
            long y = x - k;
            while (x < n && y < m &&
                   a[od + static_cast<std::size_t>(x)] == b[od + static_cast<std::size_t>(y)])
                ++x, ++y;
            V(k) = x;
            if (x >= n && y >= m) {
                najdene = dd;
                break;
            }
        }
    }
    // Filled from the end to the start by the way back, and therefore reversed afterwards.
    std::vector<std::pair<long, long>> stred;
    if (najdene < 0) {
        for (long i = 0; i < std::max(n, m); ++i)
            stred.emplace_back(i < n ? i : -1, i < m ? i : -1);
    } else {
        long x = n;
        long y = m;
        for (long dd = najdene; dd > 0; --dd) {
            // The frontier as it was before edit dd, from which that edit was chosen. It has 2 *
            // dd - 1 entries, so diagonal k lies at k + dd - 1.
            const std::vector<long>& w = stopa[static_cast<std::size_t>(dd)];
            const auto W = [&](long k) { return w[static_cast<std::size_t>(k + dd - 1)]; };
            const long k = x - y;
            // Must be the same choice as in the search above, ties included, or the way back
            // leaves the path that was found.
            const bool dole = k == -dd || (k != dd && W(k - 1) < W(k + 1));
            const long kPred = dole ? k + 1 : k - 1;
            const long xPred = W(kPred);
            const long yPred = xPred - kPred;
            while (x > xPred && y > yPred) stred.emplace_back(--x, --y);
            // The equal lines after the edit are already taken off, so a single step in one
            // direction remains: a line of b alone or a line of a alone.
            if (dole)
                stred.emplace_back(-1, --y);
            else
                stred.emplace_back(--x, -1);
        }
        while (x > 0 && y > 0) stred.emplace_back(--x, --y);
        std::reverse(stred.begin(), stred.end());
    }
    // Back from numbers within the middle to those of the whole outputs; -1 marks a missing side
    // and must not be moved.
    for (auto [i, j] : stred)
        cesta.emplace_back(i < 0 ? -1 : i + static_cast<long>(od),
                           j < 0 ? -1 : j + static_cast<long>(od));
    // The common end has the same number of lines on both sides, so one bound serves both
    // counters.
    for (std::size_t i = koniecA, j = koniecB; i < a.size(); ++i, ++j) cesta.emplace_back(i, j);
    return cesta;
}

// Takes off spaces only, so blanks before a CR stay. Line breaks are kept as they were, a missing
// last one included.
std::string BezKoncovychMedzier(std::string_view text) {
    std::string vysledok;
    for (const Riadok& riadok : Riadky(text)) {
        const std::size_t koniec = riadok.text.find_last_not_of(' ');
        vysledok += riadok.text.substr(0, koniec == std::string_view::npos ? 0 : koniec + 1);
        if (riadok.koniec) vysledok += '\n';
    }
    return vysledok;
}

}  // namespace

const char* Kluc(Pricina pricina) {
    for (const Pravidlo& pravidlo : Pravidla)
        if (pravidlo.pricina == pricina) return pravidlo.kluc;
    return "";
}

std::vector<std::string> Miesto(const Rozdiel& rozdiel, std::string_view ocakavany,
                                std::string_view skutocny) {
    // The longer name plus one blank, so that both texts start in the same column. With names of 9
    // and 7 characters the width is 10, and a mark at 4 puts the caret after 14 blanks. Lengths
    // are in bytes, so names should be plain ASCII to line up.
    const std::size_t sirka = std::max(ocakavany.size(), skutocny.size()) + 1;
    std::vector<std::string> riadky;
    for (const auto& [nazov, riadok] :
         {std::pair{ocakavany, &rozdiel.ocakavany}, std::pair{skutocny, &rozdiel.skutocny}}) {
        std::string text(nazov);
        text.resize(sirka, ' ');
        riadky.push_back(text + *riadok);
    }
    riadky.push_back(std::string(sirka + rozdiel.znacka, ' ') + '^');
    return riadky;
}

// Each blank, tab or CR becomes one visible character, so columns counted in the original line
// still point at the right place. Other bytes pass unchanged.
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
    // Equal outputs give the Rozdiel as it was constructed; its fields are filled only past this
    // point.
    if (e == ocakavany.end() && r == skutocny.end()) return rozdiel;
    const auto d = static_cast<std::size_t>(e - ocakavany.begin());
    const std::size_t zaciatok = d == 0 || ocakavany.rfind('\n', d - 1) == std::string_view::npos
                                     ? 0
                                     : ocakavany.rfind('\n', d - 1) + 1;
    const auto riadkyE = Riadky(ocakavany);
    const auto riadkyR = Riadky(skutocny);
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
        const std::string_view kus = od < text.size() ? text.substr(od, Okno) : std::string_view{};
        // Whether the window reaches the end of the line: only then is the sign of the line break
        // shown, otherwise dots follow.
        const bool cely = od + kus.size() >= text.size();
        return (od > 0 ? "..." : "") + Viditelne(kus, cely && riadky[l].koniec) +
               (cely ? "" : "...");
    };
    rozdiel.ocakavany = okno(riadkyE);
    rozdiel.skutocny = okno(riadkyR);
    // The mark's offset in the text shown, from 0, with three more for the leading dots. Column
    // 200 gives a window from 120 and a mark at 200 - 1 - 120 + 3 = 82.
    rozdiel.znacka = rozdiel.stlpec - 1 - od + (od > 0 ? 3 : 0);
    // The nearest caption at or above the line: a line that ends with a colon.
    for (std::size_t i = std::min(l + 1, riadkyE.size()); i > 0; --i) {
        if (riadkyE[i - 1].text.ends_with(':')) {
            // Taken from the expected output, whose captions are right even where the program
            // printed a wrong one. Without a caption above the line the field stays as
            // constructed.
            rozdiel.nadpis = BezOdsadenia(riadkyE[i - 1].text);
            break;
        }
    }
    const Kontext kontext{ocakavany,
                          skutocny,
                          riadkyE,
                          riadkyR,
                          l,
                          d,
                          d - zaciatok,
                          l < riadkyE.size() ? riadkyE[l].text : std::string_view{},
                          l < riadkyR.size() ? riadkyR[l].text : std::string_view{},
                          l < riadkyE.size(),
                          l < riadkyR.size()};
    // The first explanation ends the search. Where no rule fits, the place is still reported, and
    // the cause and its text stay as constructed.
    for (const Pravidlo& pravidlo : Pravidla) {
        if (auto vysvetlenie = pravidlo.test(kontext)) {
            rozdiel.pricina = pravidlo.pricina;
            rozdiel.vyznam = std::move(*vysvetlenie);
            break;
        }
    }
    return rozdiel;
}

std::vector<RozdielnyRiadok> RozdielneRiadky(std::string_view ocakavany, std::string_view skutocny,
                                             std::size_t najviac) {
    const auto riadkyE = Riadky(ocakavany);
    const auto riadkyR = Riadky(skutocny);
    // The text for one side of a row. For a side without a line, poslednyPred, the last line of
    // that output already passed, tells whether the output had ended there or merely lacks the
    // line: with 5 lines and 4 as the last index it had ended.
    const auto viditelny = [](const std::vector<Riadok>& z, long i, long poslednyPred) {
        if (i >= 0) {
            const Riadok& riadok = z[static_cast<std::size_t>(i)];
            return Viditelne(riadok.text, riadok.koniec);
        }
        return std::string(poslednyPred + 1 >= static_cast<long>(z.size()) ? "(koniec vystupu)"
                                                                           : "(chyba)");
    };
    // A line that one output lacks stands beside the other's in the same row, where the other
    // has a line that differs there.
    std::vector<RozdielnyRiadok> riadky;
    long poslednyE = -1;
    long poslednyR = -1;
    const auto cesta = Zarovnaj(riadkyE, riadkyR);
    for (std::size_t i = 0; i < cesta.size() && riadky.size() < najviac;) {
        // A pair gives no row; it only moves on the last line passed on each side.
        if (cesta[i].first >= 0 && cesta[i].second >= 0) {
            poslednyE = cesta[i].first;
            poslednyR = cesta[i].second;
            ++i;
            continue;
        }
        // A block of changes: the lines only the expected output has, then those only the
        // program's has, side by side.
        std::vector<long> lenE;
        std::vector<long> lenR;
        // The edit path may mix deletions and insertions up to the next pair; they are sorted by
        // side here so that they can stand beside each other.
        for (; i < cesta.size() && (cesta[i].first < 0 || cesta[i].second < 0); ++i)
            (cesta[i].first >= 0 ? lenE : lenR)
                .push_back(cesta[i].first >= 0 ? cesta[i].first : cesta[i].second);
        // Two expected lines against one received give two rows, the second without a received
        // line. The limit najviac can end the list in the middle of a block.
        for (std::size_t k = 0; k < std::max(lenE.size(), lenR.size()) && riadky.size() < najviac;
             ++k) {
            const long a = k < lenE.size() ? lenE[k] : -1;
            const long b = k < lenR.size() ? lenR[k] : -1;
            // Line numbers count from 1 here, so 0 is free to mean that the side has no line.
            riadky.push_back({a < 0 ? 0 : static_cast<std::size_t>(a) + 1,
                              b < 0 ? 0 : static_cast<std::size_t>(b) + 1,
                              viditelny(riadkyE, a, poslednyE), viditelny(riadkyR, b, poslednyR)});
            // Moved on only after the row is built, so that a later row lacking a line on this
            // side sees how far the output has come.
            if (a >= 0) poslednyE = a;
            if (b >= 0) poslednyR = b;
        }
    }
    return riadky;
}

BezTerminalu OdpustTerminal(std::string_view ocakavany, std::string_view prepis) {
    // What the terminal shows after the prompt, the entries and their line breaks, stands
    // before what the program printed next: the line after the prompt in the expected output.
    constexpr std::string_view Vyzva = "Exponent=";
    std::string skutocny(prepis);
    const std::size_t vyzvaE = ocakavany.find(Vyzva);
    const std::size_t vyzvaR = skutocny.find(Vyzva);
    // Without the prompt in both texts nothing is cut out, and only the blanks at line ends go.
    if (vyzvaE != std::string_view::npos && vyzvaR != std::string::npos) {
        const std::size_t za = vyzvaE + Vyzva.size();
        std::string_view dalej = ocakavany.substr(za);
        if (dalej.starts_with('\n')) {
            // The expected line after the prompt's line break, found after the entries; or,
            // where the program printed another, the entries up to the first empty line (the
            // program's line break after them), a few short lines at most.
            const std::size_t od = vyzvaR + Vyzva.size();
            // The line break together with the line after it, so that the match starts at a line's
            // beginning. For "Exponent=\n  A:" expected and "Exponent=3\n\n  A:" in the
            // transcript, it is found after "3\n", and erasing that leaves the expected text. When
            // the next expected line is empty, a lone LF would match the end of the first entry,
            // so the search is skipped.
            const std::string_view riadok = dalej.substr(0, dalej.find('\n', 1));
            std::size_t kde = riadok.size() > 1 ? skutocny.find(riadok, od) : std::string::npos;
            if (kde == std::string::npos) {
                kde = skutocny.find("\n\n", od);
                // An empty line more than 200 bytes away, or with ten or more line breaks before
                // it, is taken for later output and nothing is erased. Otherwise the step by one
                // erases the break that ended the entry and keeps the program's own.
                if (kde != std::string::npos &&
                    (kde - od > 200 ||
                     std::count(skutocny.begin() + static_cast<long>(od),
                                skutocny.begin() + static_cast<long>(kde), '\n') >= 10))
                    kde = std::string::npos;
                else if (kde != std::string::npos)
                    ++kde;
            }
            if (kde != std::string::npos) skutocny.erase(od, kde - od);
        }
    }
    // Both texts lose the blanks at their line ends, so a comparison of this pair cannot report
    // missing or extra ones.
    return {BezKoncovychMedzier(ocakavany), BezKoncovychMedzier(skutocny)};
}

}  // namespace matice::Porovnanie
