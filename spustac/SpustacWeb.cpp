// WebAssembly: the runs are node's (the tests' own); only the folders are this library's, and
// no run here makes a child.
#include "spustac/Spustac.h"

namespace matice::Spustac {

void BezNovychDeti(const std::function<void()>& praca) { praca(); }

}  // namespace matice::Spustac
