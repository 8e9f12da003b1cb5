#pragma once

#include <cstdint>

namespace matice::JadroSucinu {

/// The observer of a long power: it learns that `hotovych` of the power's `vsetkych` products
/// are done; a power that told it anything calls it once more with `koniec` when it ends.
using Sledovatel = void (*)(std::int64_t hotovych, std::int64_t vsetkych, bool koniec);

}  // namespace matice::JadroSucinu
