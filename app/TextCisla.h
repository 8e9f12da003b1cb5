#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <istream>
#include <iterator>
#include <streambuf>
#include <string>
#include <string_view>

// Numbers as text at buffer speed, with exactly the characters and the stream states of the
// stream's own formatted insertion and extraction in the classic locale. Each class decides
// once, from the stream's locale, flags and buffer, whether it may stand in for the stream;
// where it may not, or for the rare number it does not format or parse itself, it leaves
// the work to the stream.
namespace matice::TextCisla {

// The six characters of the classic locale's white space, and nothing else.
inline bool JeBiely(char znak) { return znak == ' ' || (znak >= '\t' && znak <= '\r'); }

// The first character of [p, k) that is not white space, or k.
inline const char* PoBielych(const char* p, const char* k) {
    while (p < k && JeBiely(*p)) ++p;
    return p;
}

// Writes x as printf's "%.2f" does (correctly rounded, ties to even, -0.00 for a negative
// value that rounds to zero). For a finite x only; writes at most NajdlhsieDveDesatinne
// characters (a sign, 309 digits, the point and two) and returns the end of the text.
inline constexpr std::size_t NajdlhsieDveDesatinne = 313;
char* ZapisDveDesatinne(char* ciel, double x);

namespace Podrobnosti {

// The widest field that the buffered writer fills in one go.
inline constexpr int NajsirsiePole = 16;

inline constexpr char DveCifry[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the digits of v so that they end at `koniec`, and returns where they begin.
inline char* CeleOdzadu(char* koniec, std::uint64_t v) {
    while (v >= 100) {
        koniec -= 2;
        std::memcpy(koniec, DveCifry + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v >= 10) {
        koniec -= 2;
        std::memcpy(koniec, DveCifry + 2 * v, 2);
    } else {
        *--koniec = static_cast<char>('0' + v);
    }
    return koniec;
}

// x as cele.stotiny, correctly rounded to hundredths with ties to even, and its sign bit; false
// where the integer part may not fit 64 bits (|x| of 2^63 and more).
struct DveDesatinne {
    std::uint64_t cele = 0;
    unsigned stotiny = 0;
    bool zaporne = false;
};

[[gnu::always_inline]] inline bool Rozloz(double x, DveDesatinne& d) {
    std::uint64_t bity;
    std::memcpy(&bity, &x, sizeof bity);
    const int exponent = static_cast<int>((bity >> 52) & 0x7ff);
    const std::uint64_t m = (bity & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    d.zaporne = (bity >> 63) != 0;
    // x = m 2^e. Zeros and subnormals lie far below half a hundredth.
    const int e = exponent - 1075;
    if (exponent != 0 && e >= 0) {
        if (e > 10) return false;
        d.cele = m << e;
        d.stotiny = 0;
    } else if (exponent != 0 && e > -64) {
        // m < 2^53, so 100 m < 2^60 is exact; round the shifted-out part half to even.
        const int s = -e;
        const std::uint64_t sto = m * 100;
        std::uint64_t q = sto >> s;
        const std::uint64_t zvysok = sto - (q << s);
        const std::uint64_t polovica = std::uint64_t{1} << (s - 1);
        q += static_cast<std::uint64_t>(zvysok > polovica) | (zvysok == polovica ? q & 1 : 0);
        d.cele = q / 100;
        d.stotiny = static_cast<unsigned>(q % 100);
    } else {
        d.cele = 0;
        d.stotiny = 0;
    }
    return true;
}

// Any field, the values of more than 12 whole digits that the quick form does not take: the
// text alone, then moved right within its field.
char* DlhePole(char* ciel, double x, int sirka, bool plus);

// x right-aligned in a field of sirka <= NajsirsiePole characters, as the stream prints it in
// fixed notation with two decimals (with a '+' before a value without a sign bit where
// `plus`): at most NajsirsiePole + NajdlhsieDveDesatinne + 1 characters from ciel, of which
// the first NajsirsiePole may be overwritten whatever the field's width. For a finite x only;
// returns the end of the field. Here, to be inlined into every writer's loop.
inline char* ZapisPole(char* ciel, double x, int sirka, bool plus) {
    static constexpr std::uint64_t Mocniny[] = {
        1,           10,           100,           1000,           10000,
        100000,      1000000,      10000000,      100000000,      1000000000,
        10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000};
    static_assert(std::size(Mocniny) > NajsirsiePole - 3);
    DveDesatinne d;
    const bool rozlozene = Rozloz(x, d);
    const bool znamienko = d.zaporne || plus;
    // The digits of the integer part that the field has room for. A value that fills it
    // exactly or less, nearly every one, ends where the field ends, whatever its length, so
    // that the next field's place never waits for this one's digits.
    const int naCele = sirka - 3 - static_cast<int>(znamienko);
    if (!rozlozene) return DlhePole(ciel, x, sirka, plus);
    int dlzka = sirka;
    if (naCele < 1 || d.cele >= Mocniny[naCele]) {
        // Longer than its field: the text alone, up to NajsirsiePole characters.
        constexpr int NajviacCifier = NajsirsiePole - 4;
        if (d.cele >= Mocniny[NajviacCifier]) return DlhePole(ciel, x, sirka, plus);
        int cifier = 1;
        while (d.cele >= Mocniny[cifier]) ++cifier;
        dlzka = cifier + 3 + static_cast<int>(znamienko);
    }
    std::memset(ciel, ' ', NajsirsiePole);
    char* const koniec = ciel + dlzka;
    std::memcpy(koniec - 2, DveCifry + 2 * d.stotiny, 2);
    koniec[-3] = '.';
    char* const zaciatok = CeleOdzadu(koniec - 3, d.cele);
    if (znamienko) zaciatok[-1] = d.zaporne ? '-' : '+';
    return koniec;
}

}  // namespace Podrobnosti

// Collects the text of whole rows and hands it to the stream in large pieces. Where the
// stream's state asks for more than right-aligned fields filled with blanks in the classic
// locale, every piece goes through the stream's own insertion instead, as it comes.
class Zapisovac {
public:
    explicit Zapisovac(std::ostream& out);
    ~Zapisovac();
    Zapisovac(const Zapisovac&) = delete;
    Zapisovac& operator=(const Zapisovac&) = delete;

    void Text(std::string_view text) {
        if (rychly && text.size() <= Velkost - dlzka) {
            std::memcpy(buffer + dlzka, text.data(), text.size());
            dlzka += text.size();
        } else {
            TextPoKusoch(text);
        }
    }
    void Medzery(std::size_t pocet) {
        constexpr std::size_t Kus = Podrobnosti::NajsirsiePole;
        if (rychly && pocet <= Kus && Kus <= Velkost - dlzka) {
            // A few blanks in stores of a fixed length, whatever their count.
            std::memset(buffer + dlzka, ' ', Kus);
            dlzka += pocet;
        } else if (rychly && pocet <= Velkost - dlzka) {
            std::memset(buffer + dlzka, ' ', pocet);
            dlzka += pocet;
        } else {
            MedzeryPoKusoch(pocet);
        }
    }
    // x right-aligned in a field of `sirka` as the stream prints it in fixed notation with
    // two decimals, switching the show-positive-sign flag on first when `plus`. Infinities
    // and NaNs always go through the stream, which renders them as its platform does.
    void Cislo(double x, int sirka, bool plus = false) {
        if (rychly && sirka <= Podrobnosti::NajsirsiePole && std::isfinite(x)) {
            if (Velkost - dlzka < Rezerva) Vyprazdni();
            dlzka = static_cast<std::size_t>(
                Podrobnosti::ZapisPole(buffer + dlzka, x, sirka, plus) - buffer);
        } else {
            CisloCezStream(x, sirka, plus);
        }
    }
    // Cislo(x[j], sirka) for each of the `pocet` values from x on, in one call.
    void Cisla(const double* x, std::size_t pocet, int sirka);
    // Switches the show-positive-sign flag off (in the buffered form it is never on).
    void BezPlusu() {
        if (!rychly) BezPlusuCezStream();
    }

    // For writers of forms of their own: where `pocet` more characters may be written at once
    // (a PriamyZapis), or nullptr where the buffered form does not serve the stream; then
    // Zapisane(koniec) keeps what was written up to koniec.
    char* Miesto(std::size_t pocet) {
        if (!rychly || pocet > Velkost) return nullptr;
        if (Velkost - dlzka < pocet) Vyprazdni();
        return buffer + dlzka;
    }
    void Zapisane(const char* koniec) { dlzka = static_cast<std::size_t>(koniec - buffer); }

    // Whether a writer on `out` formats the numbers itself, in which case one on a stream of
    // the same format (NastavAko) over another buffer writes the same characters.
    static bool Bufruje(const std::ostream& out);

private:
    void Vyprazdni();
    void TextPoKusoch(std::string_view text);
    void MedzeryPoKusoch(std::size_t pocet);
    void CisloCezStream(double x, int sirka, bool plus);
    void BezPlusuCezStream();

    static constexpr std::size_t Velkost = 16384;
    // Room that one field of the fast form may take.
    static constexpr std::size_t Rezerva = Podrobnosti::NajsirsiePole + NajdlhsieDveDesatinne + 1;
    std::ostream& out;
    bool rychly;
    std::size_t dlzka = 0;
    char buffer[Velkost];
};

// A stream buffer that appends what it is given to a string: the text of a block formatted
// apart from the stream it goes to.
class DoTextu : public std::streambuf {
public:
    explicit DoTextu(std::string& text) : text(text) {}

protected:
    int_type overflow(int_type znak) override;
    std::streamsize xsputn(const char* znaky, std::streamsize pocet) override;

private:
    std::string& text;
};

// The pieces of a Zapisovac's buffered form written straight into room that its Miesto gave,
// with no test of room or form per piece: the same characters. Finite numbers in fields of up
// to Podrobnosti::NajsirsiePole, and up to as many blanks at once.
struct PriamyZapis {
    // The room that a field may take.
    static constexpr std::size_t NaPole = Podrobnosti::NajsirsiePole + NajdlhsieDveDesatinne + 1;

    void Cislo(double x, int sirka, bool plus = false) {
        p = Podrobnosti::ZapisPole(p, x, sirka, plus);
    }
    void Medzery(std::size_t pocet) {
        std::memset(p, ' ', Podrobnosti::NajsirsiePole);
        p += pocet;
    }
    void Text(std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    }
    void BezPlusu() {}

    char* p;
};

// Gives `ciel` the format of `vzor`: its flags, precision, fill and locale.
void NastavAko(std::ostream& ciel, const std::ostream& vzor);

namespace Podrobnosti {

// The get area of a stream buffer, which the buffer keeps to itself: a pointer to a
// protected member may be formed through a derived class and used on any buffer.
struct Okno : std::streambuf {
    static char* Zaciatok(std::streambuf& b) { return (b.*&Okno::gptr)(); }
    static char* Koniec(std::streambuf& b) { return (b.*&Okno::egptr)(); }
    static char* Pociatok(std::streambuf& b) { return (b.*&Okno::eback)(); }
    static void Posun(std::streambuf& b, std::ptrdiff_t o) {
        (b.*&Okno::gbump)(static_cast<int>(o));
    }
};

}  // namespace Podrobnosti

// How many characters CisloNa may read from where it starts.
inline constexpr std::ptrdiff_t RezervaCisla = 48;

// The number at z as the extraction reads it, where it has at most 19 digits and an exponent
// of at most 7 and RezervaCisla characters from z may be read; its end in `koniec`. False, with
// x untouched, for anything else, which the stream's own extraction is left to read.
bool CisloNa(const char* z, const char*& koniec, float& x);

// Takes characters and numbers from the stream's buffer directly, each as the stream's own
// operation on the stream would.
class Citac {
public:
    explicit Citac(std::istream& in);

    // As in >> x.
    void Cislo(double& x);
    void Cislo(float& x);
    // As in >> x for each of the `pocet` values from ciel on.
    void Cisla(double* ciel, std::size_t pocet);
    // As in.get(znak): the next character, white space included.
    bool Znak(char& znak);
    // As in.putback(znak) right after the Znak that read it.
    void Vrat(char znak);
    // As in >> znak: the next character that is not white space.
    void ZnakPoBielych(char& znak);
    // For readers of forms of their own: the characters [zaciatok, koniec) that the buffer's
    // window shows, where the stream is good (false otherwise), and Preskoc to consume the
    // first `pocet` of them.
    bool Viditelne(const char*& zaciatok, const char*& koniec);
    void Preskoc(std::ptrdiff_t pocet);

private:
    // Where the next value comes from: the buffer's window, nowhere (the stream has failed),
    // the buffer's own calls (a buffer without a window) or the stream's own extraction (no
    // buffer to read).
    enum class Stav { ZBufra, Zlyhal, PoZnakoch, CezStream };
    // Skips white space as a formatted extraction does before its work.
    Stav PreskocBiele();
    template <class T>
    void CisloZ(T& x);
    // As in >> x, through the buffer's calls one character at a time, in bounded memory
    // whatever the length of the number.
    template <class T>
    void CisloPoZnakoch(T& x);
    bool ZnakCezStream(char& znak);
    void VratCezStream(char znak);

    std::istream& in;
    std::streambuf* buf;
};

// The two that the complex reader calls for almost every character, here to be inlined.
inline bool Citac::Znak(char& znak) {
    using Podrobnosti::Okno;
    if (buf != nullptr && in.good()) {
        const char* z = Okno::Zaciatok(*buf);
        if (z < Okno::Koniec(*buf)) {
            znak = *z;
            Okno::Posun(*buf, 1);
            return true;
        }
    }
    return ZnakCezStream(znak);
}

inline void Citac::Vrat(char znak) {
    using Podrobnosti::Okno;
    if (buf != nullptr && in.good()) {
        const char* z = Okno::Zaciatok(*buf);
        if (z > Okno::Pociatok(*buf) && z[-1] == znak) {
            Okno::Posun(*buf, -1);
            return;
        }
    }
    VratCezStream(znak);
}

}  // namespace matice::TextCisla
