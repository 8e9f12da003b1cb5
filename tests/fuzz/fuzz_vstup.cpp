// Arbitrary bytes as the whole input file: both sections with their checks and readers, then
// the printout of the matrices and of every operation.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Konzola.h"
#include "app/Program.h"

namespace {

// The fatal stop becomes an exception, so that the fuzzer goes on with the next input.
struct Zastavenie {};

const bool nainstalovane = [] {
    NastavObsluhuChyby([](std::string_view) { throw Zastavenie{}; });
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream vstup(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream vystup;
    try {
        Matice matice = NacitajMatice(vstup);
        VypisNacitane(vystup, matice);
        VypisVysledky(vystup, matice, size % 5);
    } catch (const Zastavenie&) {
    }
    return 0;
}
