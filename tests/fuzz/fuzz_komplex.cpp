// Reads complex numbers from arbitrary bytes until the reader fails, printing each one.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "komplex/Komplex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream vstup(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream vystup;
    Komplex z;
    // Every successful read consumes at least one character, so this ends.
    while (vstup >> z) vystup << z;
    return 0;
}
