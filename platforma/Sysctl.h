#pragma once

// The sysctl calls of macOS and FreeBSD, from their own headers there; elsewhere, where only
// the tests build these layers and supply the calls themselves, declared as the systems
// document them.
#include <cstddef>
#include <cstdint>

#if defined(__APPLE__) || defined(__FreeBSD__)
#include <sys/sysctl.h>
#include <sys/types.h>
#else
extern "C" int sysctlbyname(const char* name, void* oldp, std::size_t* oldlenp, void* newp,
                            std::size_t newlen);
extern "C" int sysctl(const int* name, unsigned namelen, void* oldp, std::size_t* oldlenp,
                      const void* newp, std::size_t newlen);
#endif

namespace matice::Platforma::Sysctl {

// What each system's sysctl calls the physical memory (a 64-bit count of bytes) and the
// processors (an int); each system's own file defines them.
extern const char* const Pamat;
extern const char* const Procesory;

}  // namespace matice::Platforma::Sysctl
