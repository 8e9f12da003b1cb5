#pragma once

#include <chrono>
#include <cstdint>

#include "jadro/SledovatelMocniny.h"
#include "matica/Matica.h"

/// A square real matrix. The results of + and * are general matrices; the assignment from a
/// Matica stores them back and refuses one that is not square.
class StvorcovaMatica : public Matica {
public:
    StvorcovaMatica();
    explicit StvorcovaMatica(std::uint32_t rozmer);
    StvorcovaMatica(const StvorcovaMatica& zdroj);
    ~StvorcovaMatica();

    StvorcovaMatica& operator=(const StvorcovaMatica& zdroj);
    StvorcovaMatica& operator=(const Matica& zdroj);

    /// The k-th power for k >= 0: k - 1 successive products by this matrix, from the left
    /// (fewer when the running power stops changing, with the same result). A negative k
    /// stops the program.
    StvorcovaMatica Mocnina(std::int32_t k) const;
};

/// A program may follow a long power: once a power has run for `oneskorenie` (a second unless
/// given), and then at most every 200 ms, the observer learns that `hotovych` of its `vsetkych`
/// products are done; a power that told it anything calls it once more with `koniec` when it
/// ends. The classes print nothing of their own. Returns the previous observer; null for none.
using SledovatelMocniny = matice::JadroSucinu::Sledovatel;
SledovatelMocniny NastavSledovatelaMocniny(
    SledovatelMocniny sledovatel,
    std::chrono::milliseconds oneskorenie = std::chrono::milliseconds(1000));
