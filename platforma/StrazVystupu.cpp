#include "platforma/StrazVystupu.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace matice::Platforma {

StrazVystupu::StrazVystupu(std::streambuf* povodny, bool crlf) : ciel(povodny) {
    if (crlf) buffer = new char[Velkost];
}

StrazVystupu::~StrazVystupu() {
    Vyprazdni();
    delete[] buffer;
}

void StrazVystupu::Zaznamenaj() {
    if (chyba == 0) chyba = errno != 0 ? errno : EIO;
}

// The last line break of a piece, searched from its end: on every write, so with the C
// library's vectorised search where it has one (a large output passes here byte by byte).
void StrazVystupu::Posun(const char_type* text, std::streamsize pocet) {
    const auto velkost = static_cast<std::size_t>(pocet);
#ifdef __GLIBC__
    const void* const zlom = ::memrchr(text, '\n', velkost);
    if (zlom != nullptr) {
        stlpec = velkost - 1 - static_cast<std::size_t>(static_cast<const char_type*>(zlom) - text);
        return;
    }
#else
    for (std::size_t i = velkost; i > 0; --i) {
        if (text[i - 1] == '\n') {
            stlpec = velkost - i;
            return;
        }
    }
#endif
    stlpec += velkost;
}

bool StrazVystupu::Vyprazdni() {
    if (dlzka == 0) return true;
    const auto pocet = static_cast<std::streamsize>(dlzka);
    errno = 0;
    const std::streamsize zapisane = ciel->sputn(buffer, pocet);
    // What the target did not take is dropped: a later write would only repeat the failure.
    dlzka = 0;
    if (zapisane == pocet) return true;
    Zaznamenaj();
    return false;
}

StrazVystupu::int_type StrazVystupu::overflow(int_type znak) {
    if (traits_type::eq_int_type(znak, traits_type::eof())) return traits_type::not_eof(znak);
    const char_type text = traits_type::to_char_type(znak);
    if (buffer != nullptr) return xsputn(&text, 1) == 1 ? znak : traits_type::eof();
    Posun(&text, 1);
    errno = 0;
    const int_type vysledok = ciel->sputc(text);
    if (traits_type::eq_int_type(vysledok, traits_type::eof())) Zaznamenaj();
    return vysledok;
}

std::streamsize StrazVystupu::xsputn(const char_type* text, std::streamsize pocet) {
    Posun(text, pocet);
    if (buffer == nullptr) {
        errno = 0;
        const std::streamsize zapisane = ciel->sputn(text, pocet);
        if (zapisane < pocet) Zaznamenaj();
        return zapisane;
    }
    for (std::streamsize hotovo = 0; hotovo < pocet;) {
        // Room for every character of a piece, each LF with its CR.
        if (Velkost - dlzka < 2 && !Vyprazdni()) return hotovo;
        const char_type* const zaciatok = text + hotovo;
        const std::size_t kus =
            std::min(static_cast<std::size_t>(pocet - hotovo), Velkost - dlzka - 1);
        const void* const lf = std::memchr(zaciatok, '\n', kus);
        const std::size_t pred =
            lf != nullptr ? static_cast<std::size_t>(static_cast<const char_type*>(lf) - zaciatok)
                          : kus;
        std::memcpy(buffer + dlzka, zaciatok, pred);
        dlzka += pred;
        hotovo += static_cast<std::streamsize>(pred);
        if (lf != nullptr) {
            buffer[dlzka++] = '\r';
            buffer[dlzka++] = '\n';
            ++hotovo;
        }
    }
    return pocet;
}

int StrazVystupu::sync() {
    const bool vsetko = Vyprazdni();
    errno = 0;
    const int vysledok = ciel->pubsync();
    if (vysledok != 0) Zaznamenaj();
    return vsetko ? vysledok : -1;
}

}  // namespace matice::Platforma
