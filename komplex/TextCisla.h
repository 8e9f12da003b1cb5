#pragma once

#include <cstddef>
#include <iosfwd>

// Numbers as text at buffer speed, with exactly the characters and the stream states of the
// stream's own formatted insertion and extraction in the classic locale. Each class decides
// once, from the stream's locale, flags and buffer, whether it may stand in for the stream;
// where it may not, or for the rare number it does not format or parse itself, it leaves
// the work to the stream.
namespace TextCisla {

// Writes x as printf's "%.2f" does (correctly rounded, ties to even, -0.00 for a negative
// value that rounds to zero). For a finite x only; writes at most NajdlhsieDveDesatinne
// characters (a sign, 309 digits, the point and two) and returns the end of the text.
inline constexpr std::size_t NajdlhsieDveDesatinne = 313;
char* ZapisDveDesatinne(char* ciel, double x);

// Collects the text of whole rows and hands it to the stream in large pieces.
class Zapisovac {
public:
    explicit Zapisovac(std::ostream& out);
    ~Zapisovac();
    Zapisovac(const Zapisovac&) = delete;
    Zapisovac& operator=(const Zapisovac&) = delete;

    // False when the stream's state asks for more than right-aligned fields filled with
    // blanks in the classic locale; the caller then prints through the stream itself.
    bool Rychly() const { return rychly; }

    void Text(const char* text, std::size_t dlzka);
    void Medzery(std::size_t pocet);
    // x right-aligned in a field of `sirka`, in fixed notation with two decimals, with a
    // "+" before a positive value when `plus`. Infinities and NaNs go through the stream,
    // which renders them as its platform does.
    void Cislo(double x, int sirka, bool plus = false);
    void Vyprazdni();

private:
    static constexpr std::size_t Velkost = 16384;
    std::ostream& out;
    bool rychly;
    std::size_t dlzka = 0;
    char buffer[Velkost];
};

// Takes characters and numbers from the stream's buffer directly, each as the stream's own
// operation on the stream would.
class Citac {
public:
    explicit Citac(std::istream& in);

    // As in >> x.
    void Cislo(double& x);
    void Cislo(float& x);
    // As in.get(znak): the next character, white space included.
    bool Znak(char& znak);
    // As in.putback(znak) right after the Znak that read it.
    void Vrat(char znak);
    // As in >> znak: the next character that is not white space.
    void ZnakPoBielych(char& znak);

private:
    enum class Stav { Pripraveny, Zlyhal, Nevidno };
    // Skips white space as a formatted extraction does before its work.
    Stav PreskocBiele();
    template <class T>
    void CisloZ(T& x);

    std::istream& in;
    std::streambuf* buf;
};

}  // namespace TextCisla
