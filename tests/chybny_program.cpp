// A student's program with one fault, made from this one for the checker's tests: it makes
// this program's run (in a child, so that it reads the inputs/MATICE.TXT beside itself) and
// changes its output or its status as its own file name says. It holds the run itself, so
// that it needs nothing outside its folder, as a student's program in the sandbox.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <string>

#include "app/Program.h"

namespace fs = std::filesystem;

namespace {

std::string Nahrad(std::string text, const std::string& co, const std::string& cim) {
    const std::size_t kde = text.find(co);
    return kde == std::string::npos ? text : text.replace(kde, co.size(), cim);
}

void Vypis(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// The wait for a key at the end, as the fault named has it, or as this program waits.
void KlavesNaKonci(const std::string& chyba) {
    if (chyba == "bez_klavesu") return;
    const int terminal = ::open("/dev/tty", O_RDWR | O_NOCTTY);
    if (terminal < 0) return;
    termios povodny;
    ::tcgetattr(terminal, &povodny);
    termios klaves = povodny;
    char znak;
    if (chyba == "klaves_s_enter") {
        // A line, Enter and all.
        while (::read(terminal, &znak, 1) == 1 && znak != '\n') {
        }
        return;
    }
    klaves.c_lflag &= ~ICANON;
    if (chyba != "klaves_s_ozvenou") klaves.c_lflag &= ~ECHO;
    klaves.c_cc[VMIN] = 1;
    klaves.c_cc[VTIME] = 0;
    ::tcsetattr(terminal, TCSANOW, &klaves);
    ::read(terminal, &znak, 1);
    if (chyba != "terminal_nevrati") ::tcsetattr(terminal, TCSANOW, &povodny);
}

}  // namespace

int main() {
    // Where MATICE_PID names a file, the program's number and its parent's, the checker's.
    if (const char* subor = std::getenv("MATICE_PID"))
        std::ofstream(subor) << ::getpid() << ' ' << ::getppid() << '\n';
    const std::string chyba = fs::read_symlink("/proc/self/exe").filename().string();
    if (chyba == "dieta") {
        // A child that leaves the program's group and would run on for ever; its number goes
        // to the file that MATICE_DIETA names.
        const pid_t dieta = ::fork();
        if (dieta == 0) {
            ::setsid();
            for (;;) ::pause();
        }
        std::ofstream(std::getenv("MATICE_DIETA")) << dieta << '\n';
    }
    // A program that reads inputs/ from its working folder, which the checker's runs never
    // start from: it finds no file there.
    if (chyba == "pracovny_priecinok" && !fs::exists("inputs/MATICE.TXT")) {
        Vypis(std::string(matice::Program::Banner) +
              "\n\n  Vstupny subor sa nepodarilo otvorit.\n");
        return 1;
    }
    // This program's run with the same standard input, its output through a pipe, in a
    // session of its own without a terminal, so that the key wait at its end is this one's.
    int rura[2];
    if (::pipe(rura) != 0) return 4;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::dup2(rura[1], STDOUT_FILENO);
        ::close(rura[0]);
        ::close(rura[1]);
        std::cin.imbue(std::locale::classic());
        std::cout.imbue(std::locale::classic());
        std::exit(matice::Program::SpustiProgram());
    }
    ::close(rura[1]);
    std::string vystup;
    char kus[4096];
    for (ssize_t n; (n = ::read(rura[0], kus, sizeof kus)) > 0;)
        vystup.append(kus, static_cast<std::size_t>(n));
    int stav = 0;
    ::waitpid(pid, &stav, 0);
    int kod = WIFEXITED(stav) ? WEXITSTATUS(stav) : 3;

    if (chyba == "medzera_na_konci") {
        vystup = Nahrad(vystup, "      1.00    2.00\n", "      1.00    2.00 \n");
    } else if (chyba == "uzsie_pole") {
        vystup = Nahrad(vystup, "      1.00    2.00\n", "      1.00   2.00\n");
    } else if (chyba == "crlf") {
        std::string s;
        for (const char znak : vystup)
            s += znak == '\n' ? std::string("\r\n") : std::string(1, znak);
        vystup = s;
    } else if (chyba == "bez_prazdneho_riadku") {
        vystup = Nahrad(vystup, "\n\n  Zadajte", "\n  Zadajte");
    } else if (chyba == "sprava_bez_zalomenia") {
        if (!vystup.empty() && vystup.back() == '\n') vystup.pop_back();
    } else if (chyba == "znacky") {
        vystup = Nahrad(vystup, "      1.00    2.00\n",
                        "<script>alert(1)</script><img src=x onerror=alert(2)>\n");
    } else if (chyba == "kod_0") {
        kod = 0;
    } else if (chyba == "inak_po_konci_vstupu") {
        // Where the exercise leaves the choice, a choice of its own.
        const std::string sprava = "\n  Exponent sa nepodarilo nacitat zo vstupu.\n";
        if (vystup.ends_with(sprava)) {
            vystup = vystup.substr(0, vystup.size() - sprava.size()) + "\nKoniec vstupu.\n";
            kod = 0;
        }
    }
    Vypis(vystup);
    if (chyba == "chyby") {
        std::fputs(
            "terminate called after throwing an instance of 'std::invalid_argument'\n"
            "  what():  stoi\n",
            stderr);
        std::abort();
    }
    KlavesNaKonci(chyba);
    if (chyba == "nekonci") {
        for (;;) ::pause();
    } else if (chyba == "bez_konca") {
        for (;;) Vypis(std::string(4096, 'x'));
    } else if (chyba == "signal") {
        // A signal that no sanitizer's runtime catches.
        ::raise(SIGKILL);
    }
    return kod;
}
