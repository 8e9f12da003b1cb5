// Large blocks: mapped by the system where it maps memory (the POSIX systems), so that they
// can be aligned to a huge page and marked for one; elsewhere (Windows, and WebAssembly, whose
// mappings come from its allocator and are released only whole) from the allocator.
#include <cstddef>
#include <cstdint>
#include <new>

#include "platforma/Platforma.h"

#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#define MATICE_MMAP 1
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace matice::Platforma {

#ifdef MATICE_MMAP

namespace {
constexpr std::size_t VelkaStranka = std::size_t{2} << 20;
}  // namespace

void* AlokujVelkyBlok(std::size_t bajtov) {
    if (bajtov == 0) bajtov = 1;
    // One huge page more than asked, then the parts before the first aligned address and after
    // the block given back, so that the block starts on a huge page.
    const std::size_t mapovanych = bajtov + VelkaStranka;
    void* const mapa =
        ::mmap(nullptr, mapovanych, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapa == MAP_FAILED) return nullptr;
    char* const zaciatok = static_cast<char*>(mapa);
    const std::size_t predBlokom =
        (VelkaStranka - reinterpret_cast<std::uintptr_t>(zaciatok) % VelkaStranka) % VelkaStranka;
    char* const blok = zaciatok + predBlokom;
    if (predBlokom > 0) ::munmap(zaciatok, predBlokom);
    const auto stranka = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t bloku = (bajtov + stranka - 1) / stranka * stranka;
    if (predBlokom + bloku < mapovanych) ::munmap(blok + bloku, mapovanych - predBlokom - bloku);
#ifdef MADV_HUGEPAGE
    ::madvise(blok, bajtov, MADV_HUGEPAGE);  // a hint: where it is refused, small pages serve
#endif
    return blok;
}

void UvolniVelkyBlok(void* blok, std::size_t bajtov) {
    if (blok != nullptr) ::munmap(blok, bajtov == 0 ? 1 : bajtov);
}

#else

void* AlokujVelkyBlok(std::size_t bajtov) {
    return ::operator new (bajtov == 0 ? 1 : bajtov, std::align_val_t{64}, std::nothrow);
}

void UvolniVelkyBlok(void* blok, std::size_t /*bajtov*/) {
    ::operator delete (blok, std::align_val_t{64}, std::nothrow);
}

#endif

}  // namespace matice::Platforma
