// What macOS and FreeBSD give alike, through sysctl and POSIX: the memory and the processors
// the process may take, a thread's stack, and paths as they are. Each system's own file names
// what its sysctl calls them (PlatformaMac.cpp, PlatformaFreeBSD.cpp).
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "platforma/Platforma.h"
#include "platforma/Sysctl.h"

namespace matice::Platforma {

namespace {

// A number that sysctl gives, of the size it has; none where it gives none.
template <class T>
bool CisloSysctl(const char* meno, T& hodnota) {
    std::size_t velkost = sizeof hodnota;
    return ::sysctlbyname(meno, &hodnota, &velkost, nullptr, 0) == 0 && velkost == sizeof hodnota;
}

}  // namespace

// These systems take paths of any length that their file functions allow; none is shortened.
CestaNaOtvorenie::CestaNaOtvorenie(const std::filesystem::path& povodna) : cesta(povodna) {}

CestaNaOtvorenie::~CestaNaOtvorenie() = default;

VolnaPamat DajVolnuPamat() {
    VolnaPamat volna = {NeobmedzenaPamat, NeobmedzenaPamat};
    for (const int druh : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit;
        if (::getrlimit(druh, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            volna.adresy = std::min<std::uint64_t>(volna.adresy, limit.rlim_cur);
    }
    // Physical memory: the bound that holds where swap grows as it is needed (macOS).
    std::uint64_t pamat = 0;
    if (CisloSysctl(Sysctl::Pamat, pamat) && pamat > 0) volna.zapisana = pamat;
    return volna;
}

// No thread is bound to processors here: the logical processors there are.
unsigned PocetProcesorov() {
    int pocet = 0;
    if (CisloSysctl(Sysctl::Procesory, pocet) && pocet > 0) return static_cast<unsigned>(pocet);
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
