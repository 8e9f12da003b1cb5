#pragma once

#include <streambuf>

namespace matice {

// Passes everything written to another stream buffer, and remembers the first write that the
// system refused, with its reason taken from errno at once, before later calls change it.
class StrazVystupu : public std::streambuf {
public:
    explicit StrazVystupu(std::streambuf* ciel) : ciel(ciel) {}

    // errno of the first refused write (EIO when the system gave none); 0 while none failed.
    int Chyba() const { return chyba; }

protected:
    int_type overflow(int_type znak) override;
    std::streamsize xsputn(const char_type* text, std::streamsize pocet) override;
    int sync() override;

private:
    void Zaznamenaj();

    std::streambuf* ciel;
    int chyba = 0;
};

}  // namespace matice
