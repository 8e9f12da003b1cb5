// A faulty program for the runner's and the checker's tests, on POSIX and Windows: the fault
// is the first argument, or (for the checker, which passes none) the one it was built with.
//   nekonci    never ends, prints nothing
//   nechava    starts a process that never ends, then runs as this program does and returns
//   bez_konca  prints without end
//   nic        prints nothing, status 0
//   ozvena K   "priecinok <working folder>", then its standard input; a line on standard
//              error; status K
//   pad        aborts
//   dieta      starts a process that never ends, prints "pid N" (its number) and returns
//   odide      the same, the process in a session of its own (POSIX)
// Where MATICE_DIETA names a file, the number of the process that never ends goes there too.
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <locale>
#include <string>

#include "app/Program.h"

namespace {

[[noreturn]] void Navzdy() {
    for (;;) {
#ifdef _WIN32
        ::Sleep(1000);
#else
        ::pause();
#endif
    }
}

// Starts a process that never ends, in a session of its own where `odide`; returns its number.
long DietaNavzdy(bool odide) {
#ifdef _WIN32
    (void)odide;
    wchar_t cesta[MAX_PATH];
    ::GetModuleFileNameW(nullptr, cesta, MAX_PATH);
    std::wstring riadok = L"\"" + std::wstring(cesta) + L"\" nekonci";
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    PROCESS_INFORMATION proces = {};
    if (!::CreateProcessW(nullptr, riadok.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                          nullptr, nullptr, &start, &proces))
        std::exit(4);
    ::CloseHandle(proces.hThread);
    ::CloseHandle(proces.hProcess);
    const long pid = static_cast<long>(proces.dwProcessId);
#else
    int rura[2];
    if (::pipe(rura) != 0) std::exit(4);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (odide) ::setsid();
        ::close(rura[0]);
        ::close(rura[1]);
        Navzdy();
    }
    // Returns once the child has left the group, where it does.
    ::close(rura[1]);
    char nic;
    while (::read(rura[0], &nic, 1) > 0) {
    }
    ::close(rura[0]);
#endif
    if (const char* subor = std::getenv("MATICE_DIETA")) std::ofstream(subor) << pid << '\n';
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string chyba = argc > 1 ? argv[1] : MATICE_ZLY;
    if (chyba == "nekonci") Navzdy();
    if (chyba == "nechava") {
        DietaNavzdy(false);
        std::cin.imbue(std::locale::classic());
        std::cout.imbue(std::locale::classic());
        return matice::Program::SpustiProgram();
    }
    if (chyba == "bez_konca")
        for (;;) std::fputs("Zadajte exponent: \n", stdout);
    if (chyba == "nic") return 0;
    if (chyba == "ozvena") {
        const std::string vstup{std::istreambuf_iterator<char>(std::cin), {}};
        std::cout << "priecinok " << std::filesystem::current_path().string() << '\n'
                  << vstup << std::flush;
        std::cerr << "na chybovy vystup\n";
        return argc > 2 ? std::atoi(argv[2]) : 0;
    }
    if (chyba == "pad") std::abort();
    if (chyba == "dieta" || chyba == "odide") {
        std::cout << "pid " << DietaNavzdy(chyba == "odide") << '\n';
        return 0;
    }
    return 5;
}
