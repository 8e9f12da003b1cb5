#pragma once

// The tiles of the products: one table of {element type, instruction set, tile shape,
// kernels}, made from the registry of the sets, and the one dispatch to the set in use. The
// kernels of a set, in the set's own file, are made for the shapes stated in the registry.
#include <array>

#include "jadro/Sucin.h"
#include "jadro/TypyPrvkov.h"
#include "jadro/sady/SadyInstrukcii.h"

namespace matice::JadroSucinu {

// The tile kernels of one element type on one instruction set: its shape, MR rows by NR
// columns, each row of NR / Sirka vectors of Sirka numbers, and `mikra`, defined in the set's
// file for that shape: mikra[v - 1] carries the first v vectors of each row, the last one the
// whole tile; `mikraPolovice` the same on the first Polovica (half of MR) rows alone;
// `mikroPriamo` and `mikroPriamoPolovice` a whole tile's and a half's from the right factor's
// rows, where its type has them.
template <class Typ, SadaInstrukcii Sada>
struct Jadro;

#define MATICE_JADRO(TYP, SADA, RIADKOV, STLPCOV, SIRKA)             \
    template <>                                                      \
    struct Jadro<TYP, SadaInstrukcii::SADA> {                        \
        using Typ = TYP;                                             \
        static constexpr int MR = RIADKOV;                           \
        static constexpr int NR = STLPCOV;                           \
        static constexpr int Sirka = SIRKA;                          \
        static constexpr int Vektorov = (STLPCOV) / (SIRKA);         \
        static constexpr int Polovica = (RIADKOV) / 2;               \
        static const std::array<TYP::Mikro, Vektorov> mikra;         \
        static const std::array<TYP::Mikro, Vektorov> mikraPolovice; \
        static const TYP::MikroPriamo mikroPriamo;                   \
        static const TYP::MikroPriamo mikroPriamoPolovice;           \
    }

// The table: for every set of the registry, built here or not, the shapes of its two
// tiles; only the sets built here have kernels.
#define MATICE_JADRO_SADY(SADA, NAZOV, ZOSTAVENA, MA, ZVOLENA, RR, RS, RV, KR, KS, KV) \
    MATICE_JADRO(Realne, SADA, RR, RS, RV);                                            \
    MATICE_JADRO(Komplexne, SADA, KR, KS, KV);
MATICE_SADY(MATICE_JADRO_SADY)
#undef MATICE_JADRO_SADY
#undef MATICE_JADRO

// Calls f.template operator()<Jadro<Typ, S>>() for the instruction set S that products use
// now.
template <class Typ, class F>
auto SJadrom(F&& f) {
    const SadaInstrukcii zvolena = Zvolena();
#define MATICE_SADA_VOLANIE(SADA, NAZOV, ZOSTAVENA, ...)                         \
    if constexpr (ZOSTAVENA && SadaInstrukcii::SADA != SadaInstrukcii::Prenosna) \
        if (zvolena == SadaInstrukcii::SADA)                                     \
            return f.template operator()<Jadro<Typ, SadaInstrukcii::SADA>>();
    MATICE_SADY(MATICE_SADA_VOLANIE)
#undef MATICE_SADA_VOLANIE
    return f.template operator()<Jadro<Typ, SadaInstrukcii::Prenosna>>();
}

}  // namespace matice::JadroSucinu
