// The macOS layer: the program's own path, the memory and the processors, through Apple's
// documented calls (_NSGetExecutablePath, sysctlbyname) and POSIX; the terminals, fork and
// the key wait are the POSIX layer's, shared with Linux. Built on another system only for its
// tests, which supply Apple's two calls themselves.
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "platforma/Platforma.h"

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#include <sys/sysctl.h>
#else
// Apple's names, as its documentation declares them.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int _NSGetExecutablePath(char* buf, std::uint32_t* bufsize);
extern "C" int sysctlbyname(const char* name, void* oldp, std::size_t* oldlenp, void* newp,
                            std::size_t newlen);
#endif

namespace matice::Platforma {

namespace {

// A number that sysctl gives, of the size it has; none where it gives none.
template <class T>
bool Sysctl(const char* meno, T& hodnota) {
    std::size_t velkost = sizeof hodnota;
    return ::sysctlbyname(meno, &hodnota, &velkost, nullptr, 0) == 0 && velkost == sizeof hodnota;
}

}  // namespace

StavCesty DajCestuProgramu(RetazecCesty& cesta) {
    // The size the call asks for when the buffer is too small, then the path it was started
    // by, with its links resolved.
    std::uint32_t velkost = 0;
    std::string kandidat;
    char prazdny = '\0';
    if (::_NSGetExecutablePath(&prazdny, &velkost) == 0) return StavCesty::ZiadnaCesta;
    kandidat.resize(velkost);
    if (velkost == 0 || ::_NSGetExecutablePath(kandidat.data(), &velkost) != 0)
        return StavCesty::ZiadnaCesta;
    char* const skutocna = ::realpath(kandidat.c_str(), nullptr);
    if (skutocna == nullptr) return StavCesty::ZiadnaCesta;
    cesta = skutocna;
    std::free(skutocna);
    return StavCesty::Ok;
}

// macOS takes paths of any length that its file functions allow; none is shortened here.
CestaNaOtvorenie::CestaNaOtvorenie(const std::filesystem::path& povodna) : cesta(povodna) {}

CestaNaOtvorenie::~CestaNaOtvorenie() = default;

VolnaPamat DajVolnuPamat() {
    VolnaPamat volna = {NeobmedzenaPamat, NeobmedzenaPamat};
    for (const int druh : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit;
        if (::getrlimit(druh, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            volna.adresy = std::min<std::uint64_t>(volna.adresy, limit.rlim_cur);
    }
    // Physical memory: macOS grows its swap as it needs, so that is the bound that holds.
    std::uint64_t pamat = 0;
    if (Sysctl("hw.memsize", pamat) && pamat > 0) volna.zapisana = pamat;
    return volna;
}

// macOS binds no thread to processors: the logical processors there are.
unsigned PocetProcesorov() {
    int pocet = 0;
    if (Sysctl("hw.logicalcpu", pocet) && pocet > 0) return static_cast<unsigned>(pocet);
    return std::max(1u, std::thread::hardware_concurrency());
}

std::uint64_t ZasobnikVlakna() {
    pthread_attr_t atributy;
    std::size_t velkost = 0;
    if (::pthread_attr_init(&atributy) == 0) {
        ::pthread_attr_getstacksize(&atributy, &velkost);
        ::pthread_attr_destroy(&atributy);
    }
    return velkost > 0 ? velkost : std::uint64_t{512} << 10;
}

}  // namespace matice::Platforma
