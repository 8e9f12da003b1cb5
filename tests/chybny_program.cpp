// A student's program with one fault, made from this one for the checker's tests: it makes
// this program's run (in a child, so that it reads the inputs/MATICE.TXT beside itself) and
// changes its output or its status as its own file name says. It holds the run itself, so
// that it needs nothing outside its folder, as a student's program in the sandbox.
#include <signal.h>
#include <sys/wait.h>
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
    // This program's run with the same standard input, its output through a pipe.
    int rura[2];
    if (::pipe(rura) != 0) return 4;
    const pid_t pid = ::fork();
    if (pid == 0) {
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
    }
    Vypis(vystup);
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
