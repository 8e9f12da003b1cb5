#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/sysinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "app/Platforma.h"

namespace matice::Platforma {

StavCesty DajCestuProgramu(RetazecCesty& cesta) {
    std::string kandidat(256, '\0');
    for (;;) {
        const ssize_t dlzka = ::readlink("/proc/self/exe", kandidat.data(), kandidat.size());
        if (dlzka <= 0) return StavCesty::ZiadnaCesta;
        if (static_cast<std::size_t>(dlzka) < kandidat.size()) {
            kandidat.resize(static_cast<std::size_t>(dlzka));
            cesta = std::move(kandidat);
            return StavCesty::Ok;
        }
        // The link filled the buffer, so it may have been cut: try again with more room.
        kandidat.resize(kandidat.size() * 2);
    }
}

std::filesystem::path CestaNaOtvorenie(const std::filesystem::path& cesta) { return cesta; }

void PriForku(void (*pred)(), void (*rodic)(), void (*dieta)()) {
    ::pthread_atfork(pred, rodic, dieta);
}

bool ChybovyVystupJeTerminal() { return ::isatty(STDERR_FILENO) == 1; }

std::uint64_t CelkovaPamat() {
    struct sysinfo info;
    if (::sysinfo(&info) != 0) return 0;
    return (std::uint64_t{info.totalram} + info.totalswap) * info.mem_unit;
}

namespace {

// What a signal handler needs to give the terminal back before the process dies.
int terminal = -1;
termios povodneNastavenie;

constexpr int UkoncujuceSignaly[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

extern "C" void ObnovAUkonci(int signal) {
    ::tcsetattr(terminal, TCSANOW, &povodneNastavenie);
    // The handler was installed with SA_RESETHAND: the default action ends the process as
    // soon as this handler returns.
    ::raise(signal);
}

}  // namespace

void PrecitajKlaves() {
    // The terminal itself, not standard input: a key is waited for even when standard input
    // is a file or a pipe.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    termios nastavenie;
    if (::tcgetattr(fd, &nastavenie) != 0) {
        ::close(fd);
        return;
    }
    terminal = fd;
    povodneNastavenie = nastavenie;

    struct sigaction obnova = {};
    obnova.sa_handler = ObnovAUkonci;
    obnova.sa_flags = SA_RESETHAND;
    sigemptyset(&obnova.sa_mask);
    struct sigaction predtym[std::size(UkoncujuceSignaly)];
    for (std::size_t s = 0; s < std::size(UkoncujuceSignaly); ++s)
        ::sigaction(UkoncujuceSignaly[s], &obnova, &predtym[s]);

    // One key, unechoed, without Enter; Ctrl-C, Ctrl-\, Ctrl-Z and Ctrl-S are keys too.
    nastavenie.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
    nastavenie.c_iflag &= ~(IXON);
    nastavenie.c_cc[VMIN] = 1;
    nastavenie.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &nastavenie) == 0) {
        // A key may arrive as several bytes (arrows, function keys, UTF-8): one read takes
        // all that one press delivered, so nothing is left behind for the shell.
        char klaves[64];
        while (::read(fd, klaves, sizeof klaves) < 0 && errno == EINTR) {
        }
        ::tcsetattr(fd, TCSANOW, &povodneNastavenie);
    }

    for (std::size_t s = 0; s < std::size(UkoncujuceSignaly); ++s)
        ::sigaction(UkoncujuceSignaly[s], &predtym[s], nullptr);
    terminal = -1;
    ::close(fd);
}

}  // namespace matice::Platforma
