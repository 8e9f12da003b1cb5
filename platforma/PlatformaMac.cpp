// The macOS layer: the program's own path through Apple's documented _NSGetExecutablePath and
// realpath, and what its sysctl calls the memory and the processors; the rest is shared with
// FreeBSD (ZdrojeSysctl.cpp) and with Linux (the POSIX part). Built on another system only for
// its tests, which supply Apple's calls themselves.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platforma/Platforma.h"
#include "platforma/Sysctl.h"

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#else
// Apple's name, as its documentation declares it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int _NSGetExecutablePath(char* buf, std::uint32_t* bufsize);
#endif

namespace matice::Platforma {

const char* const Sysctl::Pamat = "hw.memsize";
const char* const Sysctl::Procesory = "hw.logicalcpu";

StavCesty DajCestuProgramu(RetazecCesty& cesta) {
    // The size the call asks for when the buffer is too small, then the path it was started
    // by, with its links resolved.
    std::uint32_t velkost = 0;
    char prazdny = '\0';
    if (::_NSGetExecutablePath(&prazdny, &velkost) == 0 || velkost == 0)
        return StavCesty::ZiadnaCesta;
    std::string kandidat(velkost, '\0');
    if (::_NSGetExecutablePath(kandidat.data(), &velkost) != 0) return StavCesty::ZiadnaCesta;
    char* const skutocna = ::realpath(kandidat.c_str(), nullptr);
    if (skutocna == nullptr) return StavCesty::ZiadnaCesta;
    cesta = skutocna;
    std::free(skutocna);
    return StavCesty::Ok;
}

}  // namespace matice::Platforma
