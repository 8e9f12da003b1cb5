#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// Numbers written as text at buffer speed, with exactly the characters of the stream's own
// formatted insertion in the classic locale. The writer decides once, from the stream's
// locale, flags and buffer, whether it may stand in for the stream; where it may not, or for
// the rare number it does not format itself, it leaves the work to the stream.
namespace matice::TextCisla {

// Writes x as printf's "%.2f" does (correctly rounded, ties to even, -0.00 for a negative
// value that rounds to zero). For a finite x only; writes at most NajdlhsieDveDesatinne
// characters (a sign, 309 digits, the point and two) and returns the end of the text.
inline constexpr std::size_t NajdlhsieDveDesatinne = 313;
char* ZapisDveDesatinne(char* ciel, double x);

// The widest field that the buffered writer fills in one go.
inline constexpr int NajsirsiePole = 16;

// Collects the text of whole rows and hands it to the stream in large pieces. Where the
// stream's state asks for more than right-aligned fields filled with blanks in the classic
// locale, every piece goes through the stream's own insertion instead, as it comes.
class Zapisovac {
public:
    explicit Zapisovac(std::ostream& ciel);
    ~Zapisovac();
    Zapisovac(const Zapisovac&) = delete;
    Zapisovac& operator=(const Zapisovac&) = delete;

    void Text(std::string_view text) {
        if (rychly && text.size() <= velkost - dlzka) {
            std::memcpy(buffer + dlzka, text.data(), text.size());
            dlzka += text.size();
        } else {
            TextPoKusoch(text);
        }
    }
    void Medzery(std::size_t pocet) {
        constexpr std::size_t Kus = NajsirsiePole;
        if (rychly && pocet <= Kus && Kus <= velkost - dlzka) {
            // A few blanks in stores of a fixed length, whatever their count.
            std::memset(buffer + dlzka, ' ', Kus);
            dlzka += pocet;
        } else if (rychly && pocet <= velkost - dlzka) {
            std::memset(buffer + dlzka, ' ', pocet);
            dlzka += pocet;
        } else {
            MedzeryPoKusoch(pocet);
        }
    }
    // x right-aligned in a field of `sirka` as the stream prints it in fixed notation with
    // two decimals, switching the show-positive-sign flag on first when `plus`. Infinities
    // and NaNs always go through the stream, which renders them as its platform does.
    void Cislo(double x, int sirka, bool plus = false);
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
        if (!rychly || pocet > velkost) return nullptr;
        if (velkost - dlzka < pocet) Vyprazdni();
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

    // A buffer of the thread's, kept between writers (Velkost), or where none can be had this
    // writer's own small one.
    char* VezmiBuffer();

    static constexpr std::size_t Velkost = std::size_t{1} << 18;
    static constexpr std::size_t MalaVelkost = 4096;
    // Room that one field of the fast form may take.
    static constexpr std::size_t Rezerva = NajsirsiePole + NajdlhsieDveDesatinne + 1;
    std::ostream& out;
    bool rychly;
    std::size_t dlzka = 0;
    std::size_t velkost = Velkost;
    char* buffer;
    char maly[MalaVelkost];
};

// A stream buffer that appends what it is given to a string: the text of a block formatted
// apart from the stream it goes to.
class DoTextu : public std::streambuf {
public:
    explicit DoTextu(std::string& ciel) : text(ciel) {}

protected:
    int_type overflow(int_type znak) override;
    std::streamsize xsputn(const char* znaky, std::streamsize pocet) override;

private:
    std::string& text;
};

// Gives `ciel` the format of `vzor`: its flags, precision, fill and locale.
void NastavAko(std::ostream& ciel, const std::ostream& vzor);

}  // namespace matice::TextCisla
