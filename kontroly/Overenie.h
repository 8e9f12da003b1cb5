#pragma once

// What every check of a student's classes (kontroly/TabulkaKontrol.h) stands on: the classes
// with their fields in reach, a way to fail with what was expected and what was found, and a
// way to expect the fatal stop of an operation. A check is a program of its own: it ends with
// status 0 when the classes keep its rule, and otherwise prints "ZLYHANIE", the expected and
// the found on three lines of standard output and ends with status 1; a crash, a hang or a
// sanitizer's report fails it too.
//
// The checks are written from the classes' interface and conventions alone (the names and
// fields that the exercise gives: m, n, prvky, kprvky, re, im), so that every correct
// implementation passes, whatever it adds.

// The standard headers first, so that what follows does not change them.
#ifdef _WIN32
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iosfwd>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The fields are the exercise's own, private or protected in a student's classes: a check
// sets and reads them directly, so that it depends on no other operation than its own. (Both
// that and a check's `a = a` are meant; clang warns of each.)
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wkeyword-macro"
#pragma clang diagnostic ignored "-Wself-assign-overloaded"
#endif
#define private public
#define protected public
#include "Komplex.h"
#include "KomplexnaMatica.h"
#include "Matica.h"
#include "StvorcovaMatica.h"
#undef private
#undef protected

namespace kontroly {

// x with every digit that tells it apart from its neighbours, and its bits.
template <class T>
std::string Cislo(T x) {
    using Bity =
        std::conditional_t<sizeof(T) == sizeof(std::uint64_t), std::uint64_t, std::uint32_t>;
    static_assert(sizeof(Bity) == sizeof(T), "a double or a float");
    std::ostringstream text;
    text << std::setprecision(std::numeric_limits<T>::max_digits10) << x;
    Bity bity;
    std::memcpy(&bity, &x, sizeof bity);
    text << " (bity 0x" << std::hex << bity << ")";
    return text.str();
}

[[noreturn]] inline void Zlyhaj(const std::string& ocakava, const std::string& naslo) {
    std::cout.flush();
    std::printf("ZLYHANIE\n%s\n%s\n", ocakava.c_str(), naslo.c_str());
    std::fflush(stdout);
    std::_Exit(1);
}

inline void Over(bool podmienka, const std::string& ocakava, const std::string& naslo) {
    if (!podmienka) Zlyhaj(ocakava, naslo);
}

// Bit for bit: the sign of a zero and every NaN counted.
template <class T>
void OverCislo(T ocakava, T naslo, const std::string& kde) {
    if (std::memcmp(&ocakava, &naslo, sizeof(T)) != 0)
        Zlyhaj(kde + ": " + Cislo(ocakava), kde + ": " + Cislo(naslo));
}

inline std::string Viditelne(const std::string& text) {
    std::string vysledok;
    for (const char znak : text) {
        if (znak == ' ')
            vysledok += "\u00b7";
        else if (znak == '\n')
            vysledok += "\u21b5";
        else
            vysledok += znak;
    }
    return vysledok;
}

inline std::string VUvodzovkach(const std::string& text) {
    std::string vysledok(1, '"');
    vysledok += Viditelne(text);
    vysledok += '"';
    return vysledok;
}

inline void OverText(const std::string& ocakava, const std::string& naslo) {
    Over(ocakava == naslo, VUvodzovkach(ocakava), VUvodzovkach(naslo));
}

// The operation must end in the fatal stop: exactly this message on standard output, then
// status 1. Made in a child, whose standard output the check reads and whose key wait
// finds no terminal or console.
inline std::string OcakavaneZastavenie(const std::string& sprava) {
    return "sprava " + VUvodzovkach(sprava) + " a koniec s kodom 1";
}

#ifdef _WIN32
// Windows has no fork: the child is this check once more, told by its argument which stop it
// makes (counted in the order they come), passing over the others as they were made already.
inline int& ZastavenieDietata() {
    static int ktore = 0;  // 0 in the check itself
    return ktore;
}

inline void OcakavajZastavenie(const std::string& sprava, const std::function<void()>& operacia) {
    static int poradie = 0;
    ++poradie;
    std::cout.flush();
    std::fflush(stdout);
    if (ZastavenieDietata() != 0) {
        if (poradie != ZastavenieDietata()) return;
        operacia();
        std::cout.flush();
        std::fflush(stdout);
        std::_Exit(99);
    }
    std::wstring cesta(32768, L'\0');
    cesta.resize(::GetModuleFileNameW(nullptr, cesta.data(), static_cast<DWORD>(cesta.size())));
    std::wstring riadok = L"\"" + cesta + L"\" " + std::to_wstring(poradie);
    SECURITY_ATTRIBUTES dedit = {sizeof dedit, nullptr, TRUE};
    HANDLE citanie = nullptr;
    HANDLE zapis = nullptr;
    HANDLE chyby = nullptr;
    if (!::CreatePipe(&citanie, &zapis, &dedit, 0)) Zlyhaj("rura", "ziadna");
    ::SetHandleInformation(citanie, HANDLE_FLAG_INHERIT, 0);
    const HANDLE nic = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &dedit, OPEN_EXISTING, 0, nullptr);
    // Its errors (a sanitizer's report) are the check's.
    ::DuplicateHandle(::GetCurrentProcess(), ::GetStdHandle(STD_ERROR_HANDLE),
                      ::GetCurrentProcess(), &chyby, 0, TRUE, DUPLICATE_SAME_ACCESS);
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = nic;
    start.hStdOutput = zapis;
    start.hStdError = chyby;
    PROCESS_INFORMATION proces = {};
    if (!::CreateProcessW(nullptr, riadok.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                          nullptr, &start, &proces))
        Zlyhaj("dieta kontroly", "nespustilo sa");
    for (const HANDLE h : {zapis, nic, chyby, proces.hThread})
        if (h != nullptr && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    std::string surovy;
    char kus[4096];
    for (DWORD precitane = 0;
         ::ReadFile(citanie, kus, sizeof kus, &precitane, nullptr) && precitane > 0;)
        surovy.append(kus, precitane);
    ::CloseHandle(citanie);
    ::WaitForSingleObject(proces.hProcess, INFINITE);
    DWORD kod = 0;
    ::GetExitCodeProcess(proces.hProcess, &kod);
    ::CloseHandle(proces.hProcess);
    // The console's text mode writes each line break as CR LF.
    std::string vystup;
    for (std::size_t i = 0; i < surovy.size(); ++i)
        if (surovy[i] != '\r' || i + 1 == surovy.size() || surovy[i + 1] != '\n')
            vystup += surovy[i];
    const std::string ocakava = OcakavaneZastavenie(sprava);
    if (kod == 99)
        Zlyhaj(ocakava, "operacia skoncila bez zastavenia, vypisala " + VUvodzovkach(vystup));
    if ((kod & 0xF0000000U) == 0xC0000000U) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(kod));
        Zlyhaj(ocakava,
               std::string("ukoncena vynimkou ") + text + ", vypisala " + VUvodzovkach(vystup));
    }
    Over(vystup == sprava && kod == 1, ocakava,
         "sprava " + VUvodzovkach(vystup) + " a koniec s kodom " + std::to_string(kod));
}
#else
inline void OcakavajZastavenie(const std::string& sprava, const std::function<void()>& operacia) {
    std::cout.flush();
    std::fflush(stdout);
    int rura[2];
    if (::pipe(rura) != 0) Zlyhaj("rura", "ziadna");
    const pid_t dieta = ::fork();
    if (dieta == 0) {
        ::setsid();
        const int nic = ::open("/dev/null", O_RDONLY);
        ::dup2(nic, STDIN_FILENO);
        ::dup2(rura[1], STDOUT_FILENO);
        ::close(rura[0]);
        ::close(rura[1]);
        operacia();
        std::cout.flush();
        std::fflush(stdout);
        std::_Exit(99);
    }
    ::close(rura[1]);
    std::string vystup;
    char kus[4096];
    for (ssize_t precitane; (precitane = ::read(rura[0], kus, sizeof kus)) > 0;)
        vystup.append(kus, static_cast<std::size_t>(precitane));
    ::close(rura[0]);
    int stav = 0;
    ::waitpid(dieta, &stav, 0);
    const std::string ocakava = OcakavaneZastavenie(sprava);
    if (WIFEXITED(stav) && WEXITSTATUS(stav) == 99)
        Zlyhaj(ocakava, "operacia skoncila bez zastavenia, vypisala " + VUvodzovkach(vystup));
    if (!WIFEXITED(stav))
        Zlyhaj(ocakava, "ukoncena signalom " + std::to_string(WTERMSIG(stav)) + ", vypisala " +
                            VUvodzovkach(vystup));
    Over(vystup == sprava && WEXITSTATUS(stav) == 1, ocakava,
         "sprava " + VUvodzovkach(vystup) + " a koniec s kodom " +
             std::to_string(WEXITSTATUS(stav)));
}
#endif

// A matrix's elements set directly, row by row.
inline void Napln(Matica& a, const std::vector<double>& prvky) {
    std::size_t k = 0;
    for (std::uint32_t i = 0; i < a.m; ++i)
        for (std::uint32_t j = 0; j < a.n; ++j) a.prvky[i][j] = prvky[k++];
}

inline void Napln(KomplexnaMatica& a, const std::vector<std::pair<float, float>>& prvky) {
    std::size_t k = 0;
    for (std::uint32_t i = 0; i < a.m; ++i)
        for (std::uint32_t j = 0; j < a.n; ++j) {
            a.kprvky[i][j].re = prvky[k].first;
            a.kprvky[i][j].im = prvky[k].second;
            ++k;
        }
}

inline std::string Prvok(std::uint32_t i, std::uint32_t j) {
    return "prvok (" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

// Every element of `a` bit for bit as `ocakava`, row by row.
inline void OverPrvky(const Matica& a, const std::vector<double>& ocakava) {
    std::size_t k = 0;
    for (std::uint32_t i = 0; i < a.m; ++i)
        for (std::uint32_t j = 0; j < a.n; ++j) OverCislo(ocakava[k++], a.prvky[i][j], Prvok(i, j));
}

inline void OverPrvky(const KomplexnaMatica& a,
                      const std::vector<std::pair<float, float>>& ocakava) {
    std::size_t k = 0;
    for (std::uint32_t i = 0; i < a.m; ++i)
        for (std::uint32_t j = 0; j < a.n; ++j) {
            OverCislo(ocakava[k].first, a.kprvky[i][j].re, Prvok(i, j) + ", re");
            OverCislo(ocakava[k].second, a.kprvky[i][j].im, Prvok(i, j) + ", im");
            ++k;
        }
}

inline void OverRozmery(const Matica& a, std::uint32_t m, std::uint32_t n) {
    Over(a.m == m && a.n == n, std::to_string(m) + " x " + std::to_string(n),
         std::to_string(a.m) + " x " + std::to_string(a.n));
}

template <class T>
std::string Text(const T& hodnota) {
    std::ostringstream vystup;
    vystup << hodnota;
    return vystup.str();
}

void Kontrola();

}  // namespace kontroly

int main(int argc, char** argv) {
#ifdef _WIN32
    // A child of the check's: the stop it makes (OcakavajZastavenie).
    if (argc > 1) kontroly::ZastavenieDietata() = std::atoi(argv[1]);
#else
    (void)argc;
    (void)argv;
#endif
    std::cout.imbue(std::locale::classic());
    kontroly::Kontrola();
    std::cout.flush();
    return 0;
}
