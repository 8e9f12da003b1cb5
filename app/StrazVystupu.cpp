/*
 * Hands writes and flushes on to ciel, clearing errno before each so that Zaznamenaj cannot record
 * a stale reason.
 */
#include "app/StrazVystupu.h"

#include <cerrno>

namespace matice {

void StrazVystupu::Zaznamenaj() {
    // A zero errno becomes EIO, because chyba at 0 means no failure yet.
    if (chyba == 0) chyba = errno != 0 ? errno : EIO;
}

StrazVystupu::int_type StrazVystupu::overflow(int_type znak) {
    if (traits_type::eq_int_type(znak, traits_type::eof())) return traits_type::not_eof(znak);
    errno = 0;
    const int_type vysledok = ciel->sputc(traits_type::to_char_type(znak));
    if (traits_type::eq_int_type(vysledok, traits_type::eof())) Zaznamenaj();
    return vysledok;
}

std::streamsize StrazVystupu::xsputn(const char_type* text, std::streamsize pocet) {
    errno = 0;
    const std::streamsize zapisane = ciel->sputn(text, pocet);
    // A partial write, say 3 of 5 characters, counts as refused.
    if (zapisane < pocet) Zaznamenaj();
    return zapisane;
}

int StrazVystupu::sync() {
    errno = 0;
    const int vysledok = ciel->pubsync();
    if (vysledok != 0) Zaznamenaj();
    return vysledok;
}

}  // namespace matice
