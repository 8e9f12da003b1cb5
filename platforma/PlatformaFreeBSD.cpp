// The FreeBSD layer: the program's own path from the kernel (sysctl kern.proc.pathname of this
// process), and what its sysctl calls the memory and the processors; the rest is shared with
// macOS (ZdrojeSysctl.cpp) and with Linux (the POSIX part). Built on another system only for
// its tests, which supply sysctl themselves.
#include <cstddef>
#include <string>
#include <utility>

#include "platforma/Platforma.h"
#include "platforma/Sysctl.h"

#if !defined(__FreeBSD__)
// The numbers of FreeBSD's sys/sysctl.h that name the path of a process.
constexpr int CTL_KERN = 1;
constexpr int KERN_PROC = 14;
constexpr int KERN_PROC_PATHNAME = 12;
#endif

namespace matice::Platforma {

const char* const Sysctl::Pamat = "hw.physmem";
const char* const Sysctl::Procesory = "hw.ncpu";

StavCesty DajCestuProgramu(RetazecCesty& cesta) {
    // This process (-1); its length first, then the path, the kernel's own, links resolved.
    const int meno[] = {CTL_KERN, KERN_PROC, KERN_PROC_PATHNAME, -1};
    std::size_t dlzka = 0;
    if (::sysctl(meno, 4, nullptr, &dlzka, nullptr, 0) != 0 || dlzka <= 1)
        return StavCesty::ZiadnaCesta;
    std::string kandidat(dlzka, '\0');
    if (::sysctl(meno, 4, kandidat.data(), &dlzka, nullptr, 0) != 0 || dlzka <= 1)
        return StavCesty::ZiadnaCesta;
    kandidat.resize(dlzka - 1);  // without its terminator
    cesta = std::move(kandidat);
    return StavCesty::Ok;
}

}  // namespace matice::Platforma
