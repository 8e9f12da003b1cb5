// macOS and FreeBSD: no subreaper, so what a program starts in a session of its own is beyond
// the runs' reach; the rest is the POSIX part's (SpustacPosix.cpp).
#include "spustac/Deti.h"

namespace matice::Spustac {

void PochovajSiroty() {}

void UkonciSiroty() {}

void PrevezmiSiroty() { NastavPrerusenie(); }

}  // namespace matice::Spustac
