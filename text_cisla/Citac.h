#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>

// Numbers read from text at buffer speed, with exactly the values and the stream states of the
// stream's own formatted extraction in the classic locale. The reader decides once, from the
// stream's locale, flags and buffer, whether it may stand in for the stream; where it may not,
// it leaves the work to the stream.
namespace matice::TextCisla {

// The six characters of the classic locale's white space, and nothing else.
inline bool JeBiely(char znak) { return znak == ' ' || (znak >= '\t' && znak <= '\r'); }

// The first character of [p, k) that is not white space, or k.
inline const char* PoBielych(const char* p, const char* k) {
    while (p < k && JeBiely(*p)) ++p;
    return p;
}

// How many characters CisloNa may read from where it starts.
inline constexpr std::ptrdiff_t RezervaCisla = 48;

// The number at z as the extraction reads it, where it has at most 19 digits and an exponent
// of at most 7 and RezervaCisla characters from z may be read; its end in `koniec`. False, with
// x untouched, for anything else, which the stream's own extraction is left to read.
bool CisloNa(const char* z, const char*& koniec, float& x);

// The number at p as the extraction reads it, whatever its length: where it ends, with x
// its value; null, with x untouched, where the extraction would fail or read on past k.
template <class T>
const char* CisloPresne(const char* p, const char* k, T& x);

// The word at p, not white space, with RezervaCisla characters readable from p, as one number
// of CisloNa's: where it ends, or null where the word is not one such number.
const char* SlovoCislo(const char* p, double& x);

// Takes characters and numbers from the stream's buffer directly, each as the stream's own
// operation on the stream would.
class Citac {
public:
    explicit Citac(std::istream& vstup);

    // As in >> x.
    void Cislo(double& x);
    void Cislo(float& x);
    // As in >> x for each of the `pocet` values from ciel on.
    void Cisla(double* ciel, std::size_t pocet);
    // The same for the m rows of n values from riadky[0] on, row after row: in a large window,
    // by several threads side by side. Where the stream fails, the values from the one that
    // failed on are unspecified.
    void Riadky(double* const* riadky, std::uint32_t m, std::uint32_t n);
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
    // A number whole inside the window, in one go; false, with nothing consumed, otherwise.
    template <class T>
    bool CisloZOkna(T& x);
    // As in >> x, through the buffer's calls one character at a time, in bounded memory
    // whatever the length of the number.
    template <class T>
    void CisloPoZnakoch(T& x);

    std::istream& in;
    std::streambuf* buf;
};

}  // namespace matice::TextCisla
