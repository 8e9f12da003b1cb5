// What Linux and macOS share of the platform layer, in POSIX calls: fork's handlers, the
// terminals, and the wait for a non-blocking standard input.
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platforma/Platforma.h"

namespace matice::Platforma {

void PriForku(void (*pred)(), void (*rodic)(), void (*dieta)()) {
    ::pthread_atfork(pred, rodic, dieta);
}

bool VystupBezPrekladu() { return false; }

bool ChybovyVystupJeTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool VystupJeTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool PockajNaVstup() {
    // Only a read that failed because the descriptor is non-blocking and had nothing yet.
    if (!std::ferror(stdin) || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    std::clearerr(stdin);
    pollfd cakanie = {STDIN_FILENO, POLLIN, 0};
    while (::poll(&cakanie, 1, -1) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace matice::Platforma
