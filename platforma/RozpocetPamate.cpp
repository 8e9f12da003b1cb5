#include <algorithm>
#include <atomic>

#include "platforma/Platforma.h"

namespace matice::Platforma {

namespace {

// What the process may still take by the last answer, less what was granted since; below 0
// before the first question. Threads that ask at once may each see the same estimate: it only
// decides when to ask again.
std::atomic<double> zostava{-1};

}  // namespace

bool ZmestiSaDoPamate(double bajtov) {
    double odhad = zostava.load(std::memory_order_relaxed);
    if (odhad < 0 || bajtov * 4 > odhad) {
        const VolnaPamat volna = DajVolnuPamat();
        odhad = static_cast<double>(std::min(volna.adresy, volna.zapisana));
        if (bajtov > odhad) {
            zostava.store(odhad, std::memory_order_relaxed);
            return false;
        }
    }
    zostava.store(odhad - bajtov, std::memory_order_relaxed);
    return true;
}

}  // namespace matice::Platforma
