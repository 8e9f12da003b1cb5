// Arbitrary bytes as the whole input file: both sections with their checks and readers, then
// the printout of the matrices and of every operation. The fatal stop throws (tests/Zastavenie),
// so that the fuzzer goes on with the next input.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "podpora/Zastavenie.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream vstup(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream vystup;
    try {
        using namespace matice::Program;
        Matice matice = NacitajMatice(vstup);
        VypisNacitane(vystup, matice);
        VypisVysledky(vystup, matice, size % 5);
    } catch (const Zastavenie&) {
    }
    return 0;
}
