#include "platforma/CakajucyVstup.h"

#include <cerrno>

#include "platforma/Platforma.h"

namespace matice::Platforma {

namespace {

// Reads with `citaj` until it gives a character, or nothing for a reason other than a
// non-blocking input that has nothing yet.
template <class Citanie>
std::streambuf::int_type Opakuj(Citanie citaj) {
    using Znaky = std::streambuf::traits_type;
    for (;;) {
        errno = 0;
        const Znaky::int_type znak = citaj();
        if (!Znaky::eq_int_type(znak, Znaky::eof()) || !Platforma::PockajNaVstup()) return znak;
    }
}

}  // namespace

CakajucyVstup::int_type CakajucyVstup::underflow() {
    return Opakuj([this] { return zdroj->sgetc(); });
}

CakajucyVstup::int_type CakajucyVstup::uflow() {
    return Opakuj([this] { return zdroj->sbumpc(); });
}

CakajucyVstup::int_type CakajucyVstup::pbackfail(int_type znak) {
    return traits_type::eq_int_type(znak, traits_type::eof())
               ? zdroj->sungetc()
               : zdroj->sputbackc(traits_type::to_char_type(znak));
}

}  // namespace matice::Platforma
