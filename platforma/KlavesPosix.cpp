// One key press from the terminal, on Linux and macOS alike (POSIX calls only), and the
// terminal given back whatever signal comes meanwhile.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <iterator>
#include <optional>

#include "platforma/Platforma.h"

namespace matice::Platforma {

namespace {

// What the signal handlers need to give the terminal back, and to take it again.
int terminal = -1;
termios povodneNastavenie;
termios jedenKlaves;

// The signals whose default action ends the process, each caught only while that is still
// its action (one that is ignored stays ignored).
constexpr int UkoncujuceSignaly[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                     SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGXCPU, SIGXFSZ};

extern "C" void ObnovAUkonci(int signal) {
    ::tcsetattr(terminal, TCSANOW, &povodneNastavenie);
    // The handler was installed with SA_RESETHAND: the default action ends the process as
    // soon as the signal, blocked while this handler runs, is delivered again.
    ::raise(signal);
}

// A stop gives the terminal back as it was for as long as the process is stopped.
extern "C" void ObnovAZastav(int) {
    const int chyba = errno;
    ::tcsetattr(terminal, TCSANOW, &povodneNastavenie);
    struct sigaction zastavenie = {};
    struct sigaction tato;
    zastavenie.sa_handler = SIG_DFL;
    sigemptyset(&zastavenie.sa_mask);
    ::sigaction(SIGTSTP, &zastavenie, &tato);
    sigset_t len;
    sigemptyset(&len);
    sigaddset(&len, SIGTSTP);
    ::pthread_sigmask(SIG_UNBLOCK, &len, nullptr);
    ::raise(SIGTSTP);  // stops here until SIGCONT (a group without a shell does not stop)
    ::pthread_sigmask(SIG_BLOCK, &len, nullptr);
    ::sigaction(SIGTSTP, &tato, nullptr);
    ::tcsetattr(terminal, TCSANOW, &jedenKlaves);
    errno = chyba;
}

// After any stop, this one included, a shell has put the terminal back in its own mode.
extern "C" void ZnovaJedenKlaves(int) {
    const int chyba = errno;
    ::tcsetattr(terminal, TCSANOW, &jedenKlaves);
    errno = chyba;
}

// Installs the handlers of the key wait and puts back those that were there before.
class Obsluhy {
public:
    Obsluhy() {
        for (std::size_t s = 0; s < std::size(UkoncujuceSignaly); ++s)
            Nastav(UkoncujuceSignaly[s], ObnovAUkonci, SA_RESETHAND, ukoncujuce[s]);
        Nastav(SIGTSTP, ObnovAZastav, SA_RESTART, zastavenie);
        Nastav(SIGCONT, ZnovaJedenKlaves, SA_RESTART, pokracovanie);
    }
    ~Obsluhy() {
        for (std::size_t s = 0; s < std::size(UkoncujuceSignaly); ++s)
            Vrat(UkoncujuceSignaly[s], ukoncujuce[s]);
        Vrat(SIGTSTP, zastavenie);
        Vrat(SIGCONT, pokracovanie);
    }
    Obsluhy(const Obsluhy&) = delete;
    Obsluhy& operator=(const Obsluhy&) = delete;

private:
    struct Predtym {
        struct sigaction akcia;
        bool zmenena = false;
    };

    static void Nastav(int signal, void (*obsluha)(int), int priznaky, Predtym& predtym) {
        if (::sigaction(signal, nullptr, &predtym.akcia) != 0 ||
            predtym.akcia.sa_handler != SIG_DFL)
            return;
        struct sigaction nova = {};
        nova.sa_handler = obsluha;
        nova.sa_flags = priznaky;
        sigemptyset(&nova.sa_mask);
        predtym.zmenena = ::sigaction(signal, &nova, nullptr) == 0;
    }
    static void Vrat(int signal, const Predtym& predtym) {
        if (predtym.zmenena) ::sigaction(signal, &predtym.akcia, nullptr);
    }

    Predtym ukoncujuce[std::size(UkoncujuceSignaly)];
    Predtym zastavenie;
    Predtym pokracovanie;
};

}  // namespace

void PrecitajKlaves(void (*ukaz)(bool caka)) {
    // The terminal itself, not standard input: a key is waited for even when standard input
    // is a file or a pipe.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    termios nastavenie;
    if (::tcgetattr(fd, &nastavenie) != 0) {
        ::close(fd);
        return;
    }
    // One key, unechoed, without Enter; Ctrl-C, Ctrl-\, Ctrl-Z and Ctrl-S are keys too.
    termios surove = nastavenie;
    surove.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
    surove.c_iflag &= ~(IXON);
    surove.c_cc[VMIN] = 1;
    surove.c_cc[VTIME] = 0;
    terminal = fd;
    povodneNastavenie = nastavenie;
    jedenKlaves = surove;

    std::optional<Obsluhy> obsluhy(std::in_place);
    if (::tcsetattr(fd, TCSANOW, &surove) == 0) {
        if (ukaz != nullptr) ukaz(true);
        // A key may arrive as several bytes (arrows, function keys, UTF-8): one read takes
        // all that one press delivered, so nothing is left behind for the shell.
        char klaves[64];
        while (::read(fd, klaves, sizeof klaves) < 0 && errno == EINTR) {
        }
        if (ukaz != nullptr) ukaz(false);
    }
    // With every signal held back until the handlers are gone and the terminal is as it was,
    // so that none can take the terminal again or leave it unrestored.
    sigset_t vsetky;
    sigset_t predtym;
    sigfillset(&vsetky);
    ::pthread_sigmask(SIG_BLOCK, &vsetky, &predtym);
    obsluhy.reset();
    ::tcsetattr(fd, TCSANOW, &povodneNastavenie);
    terminal = -1;
    ::pthread_sigmask(SIG_SETMASK, &predtym, nullptr);
    ::close(fd);
}

}  // namespace matice::Platforma
