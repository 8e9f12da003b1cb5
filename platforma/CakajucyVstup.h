#pragma once

#include <streambuf>

namespace matice::Platforma {

// Reads through another stream buffer, one character at a time, and where that finds
// nothing only because standard input is non-blocking, waits for it instead of taking it for
// the end of the input.
class CakajucyVstup : public std::streambuf {
public:
    explicit CakajucyVstup(std::streambuf* povodny) : zdroj(povodny) {}

protected:
    int_type underflow() override;
    int_type uflow() override;
    int_type pbackfail(int_type znak) override;

private:
    std::streambuf* zdroj;
};

}  // namespace matice::Platforma
