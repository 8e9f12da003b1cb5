/*
 * Forwards reads to zdroj and repeats one that ends in eof for as long as PockajNaVstup returns
 * true, so a reader sees eof only once it returns false.
 */
#include "app/CakajucyVstup.h"

#include <cerrno>

#include "app/Platforma.h"

namespace matice {

CakajucyVstup::int_type CakajucyVstup::underflow() {
    for (;;) {
        // Cleared first, so an errno seen after the read was not left by an earlier call.
        errno = 0;
        const int_type znak = zdroj->sgetc();
        if (!traits_type::eq_int_type(znak, traits_type::eof()) || !Platforma::PockajNaVstup())
            return znak;
    }
}

CakajucyVstup::int_type CakajucyVstup::uflow() {
    for (;;) {
        errno = 0;
        const int_type znak = zdroj->sbumpc();
        if (!traits_type::eq_int_type(znak, traits_type::eof()) || !Platforma::PockajNaVstup())
            return znak;
    }
}

CakajucyVstup::int_type CakajucyVstup::pbackfail(int_type znak) {
    return traits_type::eq_int_type(znak, traits_type::eof())
               ? zdroj->sungetc()
               : zdroj->sputbackc(traits_type::to_char_type(znak));
}

}  // namespace matice
