#include "app/TextCisla.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <istream>
#include <iterator>
#include <limits>
#include <locale>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace matice::TextCisla {

namespace {

using Podrobnosti::CeleOdzadu;
using Podrobnosti::DveCifry;
using Podrobnosti::DveDesatinne;
using Podrobnosti::Okno;
using Podrobnosti::Rozloz;

// Beyond this a number or a run of blanks is left to the stream, which keeps every offset
// within what gbump takes.
constexpr std::ptrdiff_t NajdlhsiKus = 1 << 20;

// The end of the window, or of its first NajdlhsiKus characters.
const char* Hranica(std::streambuf& b) {
    const char* z = Okno::Zaciatok(b);
    const char* k = Okno::Koniec(b);
    return k - z > NajdlhsiKus ? z + NajdlhsiKus : k;
}

bool JeCifra(char znak) { return znak >= '0' && znak <= '9'; }

char* ZapisCele(char* ciel, std::uint64_t cislo) {
    char odzadu[20];
    const char* const zaciatok = CeleOdzadu(odzadu + sizeof odzadu, cislo);
    const auto dlzka = static_cast<std::size_t>(odzadu + sizeof odzadu - zaciatok);
    std::memcpy(ciel, zaciatok, dlzka);
    return ciel + dlzka;
}

// What the extraction of a number takes from [z, k): an optional sign, digits with at most
// one point, and an exponent (e or E, an optional sign, digits) once a digit has been seen.
// It also gathers up to 19 significant digits, so that most numbers need no parser.
struct Slovo {
    const char* koniec;
    bool uplne = false;   // a character that cannot go on stopped it before k
    bool platne = false;  // the text is a number (a digit, and digits after an exponent)
    bool zaporne = false;
    bool presne = true;       // cifry and exponent hold the whole value
    std::uint64_t cifry = 0;  // the value is cifry 10^exponent
    int exponent = 0;
};

Slovo Preskenuj(const char* z, const char* k) {
    Slovo s;
    const char* p = z;
    if (p < k && (*p == '+' || *p == '-')) s.zaporne = *p++ == '-';
    const char* cele = p;
    while (p < k && JeCifra(*p)) ++p;
    const char* koniecCelych = p;
    const char* zlomok = p;
    if (p < k && *p == '.') {
        zlomok = ++p;
        while (p < k && JeCifra(*p)) ++p;
    }
    const char* koniecZlomku = p;
    bool cifra = koniecCelych > cele || koniecZlomku > zlomok;
    s.koniec = p;
    if (p == k) return s;
    if ((*p == 'e' || *p == 'E') && cifra) {
        if (++p < k && (*p == '+' || *p == '-')) ++p;
        const bool zapornyExponent = p[-1] == '-';
        const char* cifryExponentu = p;
        int exponent = 0;
        for (; p < k && JeCifra(*p); ++p) exponent = std::min(exponent * 10 + (*p - '0'), 100000);
        s.koniec = p;
        if (p == k) return s;
        s.exponent = zapornyExponent ? -exponent : exponent;
        cifra = p > cifryExponentu;
    }
    s.uplne = true;
    s.platne = cifra;
    // The significant digits, without the zeros that lead them.
    while (cele < koniecCelych && *cele == '0') ++cele;
    s.exponent -= static_cast<int>(koniecZlomku - zlomok);
    if (cele == koniecCelych)
        while (zlomok < koniecZlomku && *zlomok == '0') ++zlomok;
    if ((koniecCelych - cele) + (koniecZlomku - zlomok) > 19) {
        s.presne = false;
        return s;
    }
    for (; cele < koniecCelych; ++cele) s.cifry = s.cifry * 10 + static_cast<unsigned>(*cele - '0');
    for (; zlomok < koniecZlomku; ++zlomok)
        s.cifry = s.cifry * 10 + static_cast<unsigned>(*zlomok - '0');
    return s;
}

// --- the quick path: a number of a few words well inside the window ---

// Eight characters from p as one word, the first in its lowest byte.
std::uint64_t Osem(const char* p) {
    std::uint64_t w = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&w, p, sizeof w);
    } else {
        for (int i = 7; i >= 0; --i) w = w << 8 | static_cast<unsigned char>(p[i]);
    }
    return w;
}

constexpr std::uint64_t Nuly = 0x3030303030303030;

// How many of the eight characters of w, from the first, are digits. A character is a digit
// when its high half is 3 both as it stands and with 6 added; a carry out of a character
// above '9' changes only what follows it.
int CifierNaZaciatku(std::uint64_t w) {
    constexpr std::uint64_t Horne = 0xF0F0F0F0F0F0F0F0;
    const std::uint64_t ine = ((w & Horne) ^ Nuly) | (((w + 0x0606060606060606) & Horne) ^ Nuly);
    return ine == 0 ? 8 : std::countr_zero(ine) / 8;
}

// The value of the first n (0 to 8) characters of w, all digits: moved to the top of the
// word behind zeros (in two shifts, so that n = 0 moves them all out), then pairs, fours and
// eights of digits combined in three multiplications.
std::uint64_t HodnotaCifier(std::uint64_t w, int n) {
    const int posun = 32 - 4 * n;
    std::uint64_t v = (w - Nuly) << posun << posun;
    v = v * 10 + (v >> 8);
    constexpr std::uint64_t Dolne = 0x000000FF000000FF;
    return ((v & Dolne) * (100 + (std::uint64_t{1000000} << 32)) +
            ((v >> 16) & Dolne) * (1 + (std::uint64_t{10000} << 32))) >>
           32;
}

// A run of digits at p added to cifry and counted in pocet, p moved past it; it stops early
// once pocet passes 19, where the digits may not fit. It reads no word that starts past the
// 20th digit of the number.
[[gnu::always_inline]] inline void Cifry(const char*& p, std::uint64_t& cifry, int& pocet) {
    static constexpr std::uint64_t Mocniny[] = {1,      10,      100,      1000,     10000,
                                                100000, 1000000, 10000000, 100000000};
    for (;;) {
        const std::uint64_t w = Osem(p);
        const int n = CifierNaZaciatku(w);
        cifry = cifry * Mocniny[n] + HodnotaCifier(w, n);
        pocet += n;
        p += n;
        if (n < 8 || pocet > 19) return;
    }
}

// Where the word at p ends: the first of its 32 characters at or below a blank or from 0x80
// up (none of them can be part of a number), or 32. It takes no step that waits on the one
// before, so a row's next number is found long before this one is parsed.
int KoniecSlova(const char* p) {
#if defined(__SSE2__)
    const __m128i hranica = _mm_set1_epi8(' ' + 1);
    // Signed, so that the characters from 0x80 up count too.
    const auto maska = [&](const char* q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(v, hranica)));
    };
    const std::uint32_t m = maska(p) | maska(p + 16) << 16;
    return m == 0 ? 32 : std::countr_zero(m);
#elif defined(__ARM_NEON)
    const int8x16_t hranica = vdupq_n_s8(' ' + 1);
    // Each character's answer in four bits of one word.
    const auto maska = [&](const char* q) {
        const uint8x16_t v = vcltq_s8(vld1q_s8(reinterpret_cast<const std::int8_t*>(q)), hranica);
        return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(v), 4)), 0);
    };
    if (const std::uint64_t m = maska(p)) return std::countr_zero(m) / 4;
    const std::uint64_t m = maska(p + 16);
    return m == 0 ? 32 : 16 + std::countr_zero(m) / 4;
#else
    for (int i = 0; i < 32; i += 8) {
        const std::uint64_t w = Osem(p + i);
        // The high bit of each character below '!' or from 0x80 up; a borrow changes only
        // what follows the first of them.
        const std::uint64_t m = ((w - 0x2121212121212121) | w) & 0x8080808080808080;
        if (m != 0) return i + std::countr_zero(m) / 8;
    }
    return 32;
#endif
}

// What CisloNa reads from the start of a number at most: a sign, 19 digits, the point, the
// exponent's letter and sign and a word of eight; a word among the digits starts no later.
static_assert(RezervaCisla >= 1 + 19 + 1 + 2 + 8);

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// cifry 10^exponent for cifry < 2^63 and |exponent| <= 27, whose powers of ten the x87
// format holds exactly: one rounding to its 64 bits, then one to T. The second rounds as the
// exact value does unless the first landed exactly halfway between two values of T, which its
// low bits show; false then, and out of these bounds or of T's range.
template <class T>
bool SkalujDlhe(std::uint64_t cifry, int exponent, T& h) {
    static constexpr auto Mocniny = [] {
        std::array<long double, 28> m{};
        long double mocnina = 1;
        for (long double& x : m) {
            x = mocnina;
            mocnina *= 10;
        }
        return m;
    }();
    if ((cifry >> 63) != 0 || exponent < -27 || exponent > 27) return false;
    const auto c = static_cast<long double>(static_cast<std::int64_t>(cifry));
    const long double v = exponent < 0 ? c / Mocniny[static_cast<std::size_t>(-exponent)]
                                       : c * Mocniny[static_cast<std::size_t>(exponent)];
    std::uint64_t mantisa;
    std::memcpy(&mantisa, &v, sizeof mantisa);
    constexpr std::uint64_t Polovica = std::uint64_t{1}
                                       << (64 - std::numeric_limits<T>::digits - 1);
    if ((mantisa & (2 * Polovica - 1)) == Polovica || v > std::numeric_limits<T>::max())
        return false;
    h = static_cast<T>(v);
    return true;
}
#endif

// cifry 10^exponent in one rounding, where both are exact in T, or in two where they are exact
// in the x87 format and the two round as one; false where neither does.
template <class T>
[[gnu::always_inline]] inline bool Skaluj(std::uint64_t cifry, int exponent, T& h) {
    constexpr bool Dvojita = sizeof(T) == 8;
    constexpr std::uint64_t NajviacCifier = Dvojita ? std::uint64_t{1} << 53 : 1 << 24;
    constexpr int NajvyssiExponent = Dvojita ? 22 : 10;
    // 10^e as a divisor and a multiplier, one of them 1, so that either takes one rounding.
    struct Mierka {
        T delitel;
        T nasobitel;
    };
    static constexpr auto Mierky = [] {
        std::array<Mierka, 2 * NajvyssiExponent + 1> m{};
        T mocnina = 1;
        for (int e = 0; e <= NajvyssiExponent; ++e, mocnina *= 10) {
            m[NajvyssiExponent - e] = {mocnina, 1};
            m[NajvyssiExponent + e] = {1, mocnina};
        }
        return m;
    }();
    if (cifry > NajviacCifier || exponent < -NajvyssiExponent || exponent > NajvyssiExponent) {
#if defined(__x86_64__) && LDBL_MANT_DIG == 64
        return SkalujDlhe(cifry, exponent, h);
#else
        return false;
#endif
    }
    const int index = exponent + NajvyssiExponent;
    const Mierka& m = Mierky[static_cast<std::size_t>(index)];
    h = static_cast<T>(cifry) / m.delitel * m.nasobitel;
    return true;
}

// The number [z, koniec), known to be one in the extraction's grammar, where no single rounding
// gives it; false, with x untouched, out of range.
template <class T>
bool CezFromChars(const char* z, const char* koniec, T& x) {
    // from_chars takes no leading plus and has its own rules out of range.
    const auto [k, chyba] = std::from_chars(z + (*z == '+'), koniec, x);
    return chyba == std::errc() && k == koniec;
}

// CisloNa for either type. A part that a number does not have costs one branch, and a number
// of up to 14 digits and no exponent, the form of most matrices, takes a single rounding
// straight away.
template <class T>
[[gnu::always_inline]] inline bool CisloNaZ(const char* z, const char*& koniec, T& x) {
    const char* p = z;
    const bool zaporne = *p == '-';
    p += zaporne || *p == '+';
    const std::uint64_t w = Osem(p);
    int cele = CifierNaZaciatku(w);
    std::uint64_t cifry = HodnotaCifier(w, cele);
    p += cele;
    if (cele == 8) Cifry(p, cifry, cele);
    if (cele > 19) return false;
    int pocet = cele;
    if (*p == '.') {
        ++p;
        Cifry(p, cifry, pocet);
    }
    const int zlomok = pocet - cele;
    if (pocet == 0 || pocet > 19) return false;
    T h;
    if ((*p | 0x20) != 'e') {
        koniec = p;
        if (!Skaluj(cifry, -zlomok, h)) return CezFromChars(z, koniec, x);
    } else {
        ++p;
        const bool zapornyExponent = *p == '-';
        p += zapornyExponent || *p == '+';
        const std::uint64_t w3 = Osem(p);
        const int n = CifierNaZaciatku(w3);
        if (n == 0 || n == 8) return false;
        koniec = p + n;
        const int zapisany = static_cast<int>(HodnotaCifier(w3, n));
        if (!Skaluj(cifry, (zapornyExponent ? -zapisany : zapisany) - zlomok, h))
            return CezFromChars(z, koniec, x);
    }
    x = zaporne ? -h : h;
    return true;
}

}  // namespace

char* ZapisDveDesatinne(char* ciel, double x) {
    DveDesatinne d;
    if (!Rozloz(x, d))
        return std::to_chars(ciel, ciel + NajdlhsieDveDesatinne, x, std::chars_format::fixed, 2)
            .ptr;
    if (d.zaporne) *ciel++ = '-';
    ciel = ZapisCele(ciel, d.cele);
    *ciel++ = '.';
    std::memcpy(ciel, DveCifry + 2 * d.stotiny, 2);
    return ciel + 2;
}

namespace Podrobnosti {

// Any field: the text alone, then moved right within its field.
char* DlhePole(char* ciel, double x, int sirka, bool plus) {
    char text[1 + NajdlhsieDveDesatinne];
    char* koniec = text;
    if (plus && !std::signbit(x)) *koniec++ = '+';
    koniec = ZapisDveDesatinne(koniec, x);
    const auto dlzka = static_cast<int>(koniec - text);
    const int medzier = std::max(0, sirka - dlzka);
    std::memset(ciel, ' ', static_cast<std::size_t>(medzier));
    std::memcpy(ciel + medzier, text, static_cast<std::size_t>(dlzka));
    return ciel + medzier + dlzka;
}

}  // namespace Podrobnosti

bool Zapisovac::Bufruje(const std::ostream& out) {
    return out.rdbuf() != nullptr && out.exceptions() == std::ios_base::goodbit &&
           out.width() == 0 && out.fill() == ' ' && !(out.flags() & std::ios_base::showpos) &&
           (out.flags() & std::ios_base::adjustfield & ~std::ios_base::right) == 0 &&
           out.getloc() == std::locale::classic();
}

Zapisovac::Zapisovac(std::ostream& out) : out(out), rychly(Bufruje(out)) {}

Zapisovac::~Zapisovac() { Vyprazdni(); }

void Zapisovac::Vyprazdni() {
    if (dlzka > 0) out.write(buffer, static_cast<std::streamsize>(dlzka));
    dlzka = 0;
}

// Tests the form once for the row rather than per field: 8 % faster than a loop of Cislo.
void Zapisovac::Cisla(const double* x, std::size_t pocet, int sirka) {
    if (!rychly || sirka > Podrobnosti::NajsirsiePole) {
        for (std::size_t j = 0; j < pocet; ++j) CisloCezStream(x[j], sirka, false);
        return;
    }
    for (std::size_t j = 0; j < pocet; ++j) {
        if (!std::isfinite(x[j])) {
            CisloCezStream(x[j], sirka, false);
            continue;
        }
        if (Velkost - dlzka < Rezerva) Vyprazdni();
        dlzka = static_cast<std::size_t>(
            Podrobnosti::ZapisPole(buffer + dlzka, x[j], sirka, false) - buffer);
    }
}

void Zapisovac::BezPlusuCezStream() { out << std::noshowpos; }

void Zapisovac::MedzeryPoKusoch(std::size_t pocet) {
    if (!rychly) {
        out << std::string(pocet, ' ');
        return;
    }
    while (pocet > 0) {
        if (dlzka == Velkost) Vyprazdni();
        const std::size_t kus = std::min(pocet, Velkost - dlzka);
        std::memset(buffer + dlzka, ' ', kus);
        dlzka += kus;
        pocet -= kus;
    }
}

void Zapisovac::CisloCezStream(double x, int sirka, bool plus) {
    if (!rychly || !std::isfinite(x)) {
        Vyprazdni();
        if (plus) out << std::showpos;
        out << std::setw(sirka) << x;
        if (plus && rychly) out << std::noshowpos;  // the buffered form keeps it off
        return;
    }
    // A field wider than the fast form takes.
    char text[1 + NajdlhsieDveDesatinne];
    char* koniec = text;
    if (plus && !std::signbit(x)) *koniec++ = '+';
    koniec = ZapisDveDesatinne(koniec, x);
    const std::size_t pocet = static_cast<std::size_t>(koniec - text);
    if (sirka > 0 && pocet < static_cast<std::size_t>(sirka))
        Medzery(static_cast<std::size_t>(sirka) - pocet);
    Text(std::string_view(text, pocet));
}

void Zapisovac::TextPoKusoch(std::string_view text) {
    if (!rychly) {
        out << text;
        return;
    }
    while (!text.empty()) {
        if (dlzka == Velkost) Vyprazdni();
        const std::size_t kus = std::min(text.size(), Velkost - dlzka);
        std::memcpy(buffer + dlzka, text.data(), kus);
        dlzka += kus;
        text.remove_prefix(kus);
    }
}

DoTextu::int_type DoTextu::overflow(int_type znak) {
    if (!traits_type::eq_int_type(znak, traits_type::eof()))
        text.push_back(traits_type::to_char_type(znak));
    return traits_type::not_eof(znak);
}

std::streamsize DoTextu::xsputn(const char* znaky, std::streamsize pocet) {
    text.append(znaky, static_cast<std::size_t>(pocet));
    return pocet;
}

void NastavAko(std::ostream& ciel, const std::ostream& vzor) {
    ciel.imbue(vzor.getloc());
    ciel.flags(vzor.flags());
    ciel.precision(vzor.precision());
    ciel.fill(vzor.fill());
}

Citac::Citac(std::istream& in)
    : in(in),
      buf(in.rdbuf() != nullptr && in.exceptions() == std::ios_base::goodbit &&
                  (in.flags() & std::ios_base::skipws) && in.getloc() == std::locale::classic()
              ? in.rdbuf()
              : nullptr) {
    // The one flush of the tied stream that the first extraction would make.
    if (buf != nullptr && in.good() && in.tie() != nullptr) in.tie()->flush();
}

Citac::Stav Citac::PreskocBiele() {
    if (buf == nullptr) return Stav::CezStream;
    if (!in.good()) {
        in.setstate(std::ios_base::failbit);
        return Stav::Zlyhal;
    }
    for (;;) {
        const char* z = Okno::Zaciatok(*buf);
        const char* k = Hranica(*buf);
        const char* p = PoBielych(z, k);
        Okno::Posun(*buf, p - z);
        if (p < k) return Stav::ZBufra;
        if (p == Okno::Koniec(*buf) && std::streambuf::traits_type::eq_int_type(
                                           buf->sgetc(), std::streambuf::traits_type::eof())) {
            in.setstate(std::ios_base::eofbit | std::ios_base::failbit);
            return Stav::Zlyhal;
        }
        // A buffer that hands out one character at a time shows no window to read from.
        if (Okno::Zaciatok(*buf) == Okno::Koniec(*buf)) return Stav::PoZnakoch;
    }
}

bool Citac::Viditelne(const char*& zaciatok, const char*& koniec) {
    if (buf == nullptr || !in.good()) return false;
    zaciatok = Okno::Zaciatok(*buf);
    koniec = Hranica(*buf);
    return true;
}

template <class T>
void Citac::CisloZ(T& x) {
    if (const char* z, *k; Viditelne(z, k)) {
        const char* p = PoBielych(z, k);
        const char* koniec;
        if (k - p >= RezervaCisla && CisloNaZ(p, koniec, x)) {
            Okno::Posun(*buf, koniec - z);
            return;
        }
    }
    switch (PreskocBiele()) {
        case Stav::ZBufra:
            break;
        case Stav::Zlyhal:
            return;
        case Stav::PoZnakoch:
            CisloPoZnakoch(x);
            return;
        case Stav::CezStream:
            in >> x;
            return;
    }
    const char* z = Okno::Zaciatok(*buf);
    const Slovo slovo = Preskenuj(z, Hranica(*buf));
    // A number that may go on past the window, or the end of the input right after it, is
    // read across the refills.
    if (!slovo.uplne) {
        CisloPoZnakoch(x);
        return;
    }
    if (!slovo.platne) {
        // The stream consumes what it took, stores zero and fails.
        Okno::Posun(*buf, slovo.koniec - z);
        x = 0;
        in.setstate(std::ios_base::failbit);
        return;
    }
    T h;
    if (slovo.presne && Skaluj(slovo.cifry, slovo.exponent, h)) {
        x = slovo.zaporne ? -h : h;
    } else if (!CezFromChars(z, slovo.koniec, x)) {
        CisloPoZnakoch(x);
        return;
    }
    Okno::Posun(*buf, slovo.koniec - z);
}

bool CisloNa(const char* z, const char*& koniec, float& x) { return CisloNaZ(z, koniec, x); }

void Citac::Preskoc(std::ptrdiff_t pocet) { Okno::Posun(*buf, pocet); }

void Citac::Cisla(double* ciel, std::size_t pocet) {
    std::size_t i = 0;
    while (i < pocet) {
        // The window's pointer stays in a register while the numbers go: each one's end is
        // found first, so the next one need not wait for it to be parsed.
        if (const char* z, *k; Viditelne(z, k)) {
            const char* p = z;
            for (; i < pocet; ++i) {
                const char* const zaciatok = PoBielych(p, k);
                if (k - zaciatok < RezervaCisla) break;
                const char* const koniec = zaciatok + KoniecSlova(zaciatok);
                const char* precitane;
                double x;
                if (!CisloNaZ(zaciatok, precitane, x) || precitane != koniec) break;
                ciel[i] = x;
                p = koniec;
            }
            Okno::Posun(*buf, p - z);
            if (i == pocet) return;
        }
        // The one number that the loop does not take, with all that the stream does.
        CisloZ(ciel[i++]);
    }
}

template <class T>
void Citac::CisloPoZnakoch(T& x) {
    using Znaky = std::streambuf::traits_type;
    // Enough significant digits for any value of T: a value halfway between two neighbours
    // has at most 767 of them, so the digits kept and a non-zero one standing for all that
    // followed round exactly as the whole number does.
    constexpr std::size_t NajviacCifier = 800;
    // The written exponent saturates far past any count of digits that could offset it, and
    // their sum far past any value's exponent, so that no count overflows.
    constexpr std::int64_t NajvacsiZapisany = std::int64_t{1} << 58;
    constexpr std::int64_t NajvacsiExponent = 100000;

    Znaky::int_type c = buf->sgetc();
    const auto koniec = [&c] { return Znaky::eq_int_type(c, Znaky::eof()); };
    const auto dalsi = [&] { c = buf->snextc(); };
    while (!koniec() && JeBiely(Znaky::to_char_type(c))) dalsi();
    if (koniec()) {
        in.setstate(std::ios_base::eofbit | std::ios_base::failbit);
        return;
    }

    // The value is cifry (with a final 1 when a non-zero digit was left out) times
    // 10^posun, times 10^exponent.
    char text[NajviacCifier + 32];
    char* cifry = text + 1;
    std::size_t pocet = 0;
    bool vynechaneNenulove = false;
    std::int64_t posun = 0;
    bool mantisa = false;
    bool bodka = false;
    const bool zaporne = c == '-';
    if (c == '+' || c == '-') dalsi();
    for (; !koniec(); dalsi()) {
        const char znak = Znaky::to_char_type(c);
        if (JeCifra(znak)) {
            mantisa = true;
            if (pocet < NajviacCifier && (pocet > 0 || znak != '0')) {
                cifry[pocet++] = znak;
                posun -= bodka;
            } else if (pocet == 0) {
                posun -= bodka;  // a zero that leads the digits
            } else {
                vynechaneNenulove |= znak != '0';
                posun += !bodka;
            }
        } else if (znak == '.' && !bodka) {
            bodka = true;
        } else {
            break;
        }
    }
    bool platne = mantisa;
    std::int64_t exponent = 0;
    if (mantisa && !koniec() && (c == 'e' || c == 'E')) {
        platne = false;
        dalsi();
        bool zapornyExponent = false;
        if (!koniec() && (c == '+' || c == '-')) {
            zapornyExponent = c == '-';
            dalsi();
        }
        for (; !koniec() && JeCifra(Znaky::to_char_type(c)); dalsi()) {
            platne = true;
            exponent = std::min(exponent * 10 + (c - '0'), NajvacsiZapisany);
        }
        if (zapornyExponent) exponent = -exponent;
    }
    std::ios_base::iostate stav = koniec() ? std::ios_base::eofbit : std::ios_base::goodbit;

    if (!platne) {
        x = 0;
        stav |= std::ios_base::failbit;
    } else if (pocet == 0) {
        x = zaporne ? -T(0) : T(0);
    } else {
        if (vynechaneNenulove) {
            cifry[pocet++] = '1';
            --posun;
        }
        const std::int64_t spolu =
            std::clamp(posun + exponent, -NajvacsiExponent, NajvacsiExponent);
        char* z = cifry;
        if (zaporne) *--z = '-';
        char* k = cifry + pocet;
        *k++ = 'e';
        k = std::to_chars(k, text + sizeof text, spolu).ptr;
        if (std::from_chars(z, k, x).ec != std::errc()) {
            // Out of range: the stream stores the largest value and fails on an overflow,
            // and keeps the zero of an underflow.
            if (spolu + static_cast<std::int64_t>(pocet) > 0) {
                x = zaporne ? -std::numeric_limits<T>::max() : std::numeric_limits<T>::max();
                stav |= std::ios_base::failbit;
            } else {
                x = zaporne ? -T(0) : T(0);
            }
        }
    }
    if (stav != std::ios_base::goodbit) in.setstate(stav);
}

void Citac::Cislo(double& x) { CisloZ(x); }
void Citac::Cislo(float& x) { CisloZ(x); }

bool Citac::ZnakCezStream(char& znak) { return static_cast<bool>(in.get(znak)); }

void Citac::VratCezStream(char znak) { in.putback(znak); }

void Citac::ZnakPoBielych(char& znak) {
    if (const Stav stav = PreskocBiele(); stav != Stav::ZBufra) {
        if (stav != Stav::Zlyhal) in >> znak;
        return;
    }
    znak = *Okno::Zaciatok(*buf);
    Okno::Posun(*buf, 1);
}

}  // namespace matice::TextCisla
