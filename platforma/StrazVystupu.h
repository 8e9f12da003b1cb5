#pragma once

#include <cstddef>
#include <streambuf>

namespace matice::Platforma {

// Passes everything written to another stream buffer, and remembers the first write that the
// system refused, with its reason taken from errno at once, before later calls change it.
// With `crlf` it writes every LF as CR LF itself, collected in a buffer of its own that goes
// on in large pieces (for an output whose C library no longer does that).
class StrazVystupu : public std::streambuf {
public:
    explicit StrazVystupu(std::streambuf* povodny, bool crlf = false);
    ~StrazVystupu() override;
    StrazVystupu(const StrazVystupu&) = delete;
    StrazVystupu& operator=(const StrazVystupu&) = delete;

    // errno of the first refused write (EIO when the system gave none); 0 while none failed.
    int Chyba() const { return chyba; }

    // The characters written since the last line break: the column where a terminal that
    // shows this output has its cursor.
    std::size_t Stlpec() const { return stlpec; }

protected:
    int_type overflow(int_type znak) override;
    std::streamsize xsputn(const char_type* text, std::streamsize pocet) override;
    int sync() override;

private:
    void Zaznamenaj();
    void Posun(const char_type* text, std::streamsize pocet);
    // Hands the buffer's text to the target; false when it did not take all of it.
    bool Vyprazdni();

    static constexpr std::size_t Velkost = 1 << 16;
    std::streambuf* ciel;
    // Only with crlf; not a put area of the stream buffer, so that every character, a single
    // LF included, comes through xsputn or overflow.
    char* buffer = nullptr;
    std::size_t dlzka = 0;
    int chyba = 0;
    std::size_t stlpec = 0;
};

}  // namespace matice::Platforma
