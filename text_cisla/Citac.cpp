#include "text_cisla/Citac.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <istream>
#include <limits>
#include <locale>
#include <streambuf>
#include <system_error>

#include "text_cisla/CitacPodrobnosti.h"
#include "text_cisla/CitaniePoKusoch.h"
#include "text_cisla/ZnakyCisla.h"

namespace matice::TextCisla {

using Podrobnosti::CisloNaZ;
using Podrobnosti::Hranica;
using Podrobnosti::JeCifra;
using Podrobnosti::KoniecSlova;
using Podrobnosti::Okno;

namespace {

// The digits of a number as the extraction takes them one at a time: its value is the digits
// kept (with a final 1 standing for any non-zero digit left out) times 10^posun.
class CifryCisla {
public:
    // Enough significant digits for any value of float or double: a value halfway between
    // two neighbours has at most 767 of them, so the digits kept and a non-zero one standing
    // for all that followed round exactly as the whole number does.
    static constexpr std::size_t Najviac = 800;

    CifryCisla() = default;
    CifryCisla(const CifryCisla&) = delete;
    CifryCisla& operator=(const CifryCisla&) = delete;

    // A digit, before the point or after it (`bodka`).
    void Pridaj(char znak, bool bodka) {
        if (pocet < Najviac && (pocet > 0 || znak != '0')) {
            cifry[pocet++] = znak;
            posun -= bodka;
        } else if (pocet == 0) {
            posun -= bodka;  // a zero that leads the digits
        } else {
            vynechaneNenulove |= znak != '0';
            posun += !bodka;
        }
    }

    // The value, negative where `zaporne`, times 10^exponent as the extraction stores it;
    // failbit where it is out of range, goodbit otherwise.
    template <class T>
    std::ios_base::iostate Hodnota(bool zaporne, std::int64_t exponent, T& x) {
        // The written exponent saturates far past any count of digits that could offset it,
        // and their sum far past any value's exponent, so that no count overflows.
        constexpr std::int64_t NajvacsiExponent = 100000;
        if (pocet == 0) {
            x = zaporne ? -T(0) : T(0);
            return std::ios_base::goodbit;
        }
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
        if (ZnakyCisla::ZoZnakov(z, k, x)) return std::ios_base::goodbit;
        // Out of range: the stream stores the largest value and fails on an overflow, and
        // keeps the zero of an underflow.
        if (spolu + static_cast<std::int64_t>(pocet) <= 0) {
            x = zaporne ? -T(0) : T(0);
            return std::ios_base::goodbit;
        }
        x = zaporne ? -std::numeric_limits<T>::max() : std::numeric_limits<T>::max();
        return std::ios_base::failbit;
    }

private:
    char text[Najviac + 32];
    char* const cifry = text + 1;  // room for a sign before them
    std::size_t pocet = 0;
    bool vynechaneNenulove = false;
    std::int64_t posun = 0;
};

// The characters [p, k) as a stream buffer hands them out, for the number of CisloPresne.
struct ZRozsahu {
    using Znaky = std::char_traits<char>;
    const char* p;
    const char* const k;
    Znaky::int_type sgetc() const { return p < k ? Znaky::to_int_type(*p) : Znaky::eof(); }
    Znaky::int_type snextc() {
        ++p;
        return sgetc();
    }
};

// As in >> x on a stream whose buffer is `zdroj` (a stream buffer or ZRozsahu), one character
// at a time, in bounded memory whatever the length of the number: the state the extraction
// leaves.
template <class T, class Zdroj>
std::ios_base::iostate CisloZoZdroja(Zdroj& zdroj, T& x) {
    using Znaky = std::streambuf::traits_type;
    // The written exponent saturates far past any that a value could need.
    constexpr std::int64_t NajvacsiZapisany = std::int64_t{1} << 58;

    Znaky::int_type c = zdroj.sgetc();
    const auto koniec = [&c] { return Znaky::eq_int_type(c, Znaky::eof()); };
    const auto dalsi = [&] { c = zdroj.snextc(); };
    const auto je = [&](char a, char b) {
        return !koniec() && (Znaky::to_char_type(c) == a || Znaky::to_char_type(c) == b);
    };
    while (!koniec() && JeBiely(Znaky::to_char_type(c))) dalsi();
    if (koniec()) return std::ios_base::eofbit | std::ios_base::failbit;

    const bool zaporne = c == '-';
    if (je('+', '-')) dalsi();
    CifryCisla cifry;
    bool mantisa = false;
    bool bodka = false;
    for (; !koniec(); dalsi()) {
        const char znak = Znaky::to_char_type(c);
        if (JeCifra(znak)) {
            mantisa = true;
            cifry.Pridaj(znak, bodka);
        } else if (znak == '.' && !bodka) {
            bodka = true;
        } else {
            break;
        }
    }
    // An exponent once a digit has been seen: e or E, an optional sign, digits.
    bool platne = mantisa;
    std::int64_t exponent = 0;
    if (mantisa && je('e', 'E')) {
        dalsi();
        const bool zapornyExponent = je('-', '-');
        if (je('+', '-')) dalsi();
        for (platne = false; !koniec() && JeCifra(Znaky::to_char_type(c)); dalsi()) {
            platne = true;
            exponent = std::min(exponent * 10 + (c - '0'), NajvacsiZapisany);
        }
        if (zapornyExponent) exponent = -exponent;
    }
    const std::ios_base::iostate stav = koniec() ? std::ios_base::eofbit : std::ios_base::goodbit;
    if (!platne) {
        x = 0;
        return stav | std::ios_base::failbit;
    }
    return stav | cifry.Hodnota(zaporne, exponent, x);
}

}  // namespace

template <class T>
const char* CisloPresne(const char* p, const char* k, T& x) {
    ZRozsahu zdroj{p, k};
    T y;
    if (CisloZoZdroja(zdroj, y) != std::ios_base::goodbit) return nullptr;
    x = y;
    return zdroj.p;
}
template const char* CisloPresne(const char*, const char*, double&);
template const char* CisloPresne(const char*, const char*, float&);

template <class T>
void Citac::CisloPoZnakoch(T& x) {
    if (const std::ios_base::iostate stav = CisloZoZdroja(*buf, x); stav != std::ios_base::goodbit)
        in.setstate(stav);
}

Citac::Citac(std::istream& vstup)
    : in(vstup),
      buf(vstup.rdbuf() != nullptr && vstup.exceptions() == std::ios_base::goodbit &&
                  (vstup.flags() & std::ios_base::skipws) &&
                  vstup.getloc() == std::locale::classic()
              ? vstup.rdbuf()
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
bool Citac::CisloZOkna(T& x) {
    const char* z;
    const char* k;
    if (!Viditelne(z, k)) return false;
    const char* p = PoBielych(z, k);
    const char* koniec;
    if (k - p < RezervaCisla || !CisloNaZ(p, koniec, x)) return false;
    Okno::Posun(*buf, koniec - z);
    return true;
}

// The quick way where the number lies well inside the window, also once the blanks before it
// have taken the window on to the next piece of the input; every other number, whatever
// it holds or wherever it ends, one character at a time.
template <class T>
void Citac::CisloZ(T& x) {
    if (CisloZOkna(x)) return;
    switch (PreskocBiele()) {
        case Stav::ZBufra:
            if (CisloZOkna(x)) return;
            [[fallthrough]];
        case Stav::PoZnakoch:
            CisloPoZnakoch(x);
            return;
        case Stav::Zlyhal:
            return;
        case Stav::CezStream:
            in >> x;
            return;
    }
}

bool CisloNa(const char* z, const char*& koniec, float& x) { return CisloNaZ(z, koniec, x); }

void Citac::Preskoc(std::ptrdiff_t pocet) { Okno::Posun(*buf, pocet); }

namespace {

// The numbers ciel[i], ciel[i + 1], ... up to ciel[pocet - 1] that stand whole and well inside
// the window from p to k, each read as the stream reads it; i ends at the first number left
// unread, and the result is where the last one read ends. The window's pointer stays in a
// register while the numbers go: each one's end is found first, so the next one need not wait
// for it to be parsed.
[[gnu::always_inline]] inline const char* CislaZOkna(const char* p, const char* k, double* ciel,
                                                     std::size_t& i, std::size_t pocet) {
    for (; i < pocet; ++i) {
        const char* const zaciatok = PoBielych(p, k);
        if (k - zaciatok < RezervaCisla) break;
        double x;
        const char* const koniec = SlovoCislo(zaciatok, x);
        if (koniec == nullptr) break;
        ciel[i] = x;
        p = koniec;
    }
    return p;
}

}  // namespace

const char* SlovoCislo(const char* p, double& x) {
    const char* const koniec = p + KoniecSlova(p);
    const char* precitane;
    if (!CisloNaZ(p, precitane, x) || precitane != koniec) return nullptr;
    return koniec;
}

void Citac::Cisla(double* ciel, std::size_t pocet) {
    std::size_t i = 0;
    while (i < pocet) {
        if (const char* z, *k; Viditelne(z, k)) {
            Okno::Posun(*buf, CislaZOkna(z, k, ciel, i, pocet) - z);
            if (i == pocet) return;
        }
        // The one number that the window does not hold whole, with all that the stream does.
        CisloZ(ciel[i++]);
    }
}

void Citac::Riadky(double* const* riadky, std::uint32_t m, std::uint32_t n) {
    // The quick way, or the extraction's own for a number it does not read.
    const auto precitaj = [](const char* p, const char* k, double& x) {
        const char* const q = SlovoCislo(p, x);
        return q != nullptr ? q : CisloPresne(p, k, x);
    };
    PoKusoch::Riadky<double>(
        *this, riadky, m, n, precitaj, [](double& ciel, double x) { ciel = x; },
        [this](double* od, std::size_t pocet) { Cisla(od, pocet); });
}

void Citac::Cislo(double& x) { CisloZ(x); }
void Citac::Cislo(float& x) { CisloZ(x); }

bool Citac::Znak(char& znak) {
    if (buf != nullptr && in.good()) {
        const char* z = Okno::Zaciatok(*buf);
        if (z < Okno::Koniec(*buf)) {
            znak = *z;
            Okno::Posun(*buf, 1);
            return true;
        }
    }
    return static_cast<bool>(in.get(znak));
}

void Citac::Vrat(char znak) {
    if (buf != nullptr && in.good()) {
        const char* z = Okno::Zaciatok(*buf);
        if (z > Okno::Pociatok(*buf) && z[-1] == znak) {
            Okno::Posun(*buf, -1);
            return;
        }
    }
    in.putback(znak);
}

void Citac::ZnakPoBielych(char& znak) {
    if (const Stav stav = PreskocBiele(); stav != Stav::ZBufra) {
        if (stav != Stav::Zlyhal) in >> znak;
        return;
    }
    znak = *Okno::Zaciatok(*buf);
    Okno::Posun(*buf, 1);
}

}  // namespace matice::TextCisla
