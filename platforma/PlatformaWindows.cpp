#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "platforma/Platforma.h"

namespace matice::Platforma {

StavCesty DajCestuProgramu(RetazecCesty& cesta) {
    const HMODULE modul = ::GetModuleHandleW(nullptr);
    if (modul == nullptr) return StavCesty::ZiadnyModul;
    // The longest path Windows allows, terminator included.
    constexpr DWORD NajdlhsiaCesta = 32768;
    std::wstring kandidat(255, L'\0');
    for (;;) {
        const DWORD velkost = static_cast<DWORD>(kandidat.size());
        const DWORD dlzka = ::GetModuleFileNameW(modul, kandidat.data(), velkost);
        if (dlzka == 0) return StavCesty::ZiadnaCesta;
        if (dlzka < velkost) {
            kandidat.resize(dlzka);
            cesta = std::move(kandidat);
            return StavCesty::Ok;
        }
        // The buffer was filled, so the path was cut: try again with more room.
        if (velkost >= NajdlhsiaCesta) return StavCesty::ZiadnaCesta;
        kandidat.resize(std::min<DWORD>(velkost * 2, NajdlhsiaCesta));
    }
}

CestaNaOtvorenie::CestaNaOtvorenie(const std::filesystem::path& povodna) : cesta(povodna) {
    const std::wstring& text = povodna.native();
    // Short paths, relative ones and those already in the long form stay as they are.
    if (text.size() < MAX_PATH - 12 || text.starts_with(L"\\\\?\\")) return;
    if (text.starts_with(L"\\\\"))
        cesta = L"\\\\?\\UNC\\" + text.substr(2);
    else if (text.size() >= 3 && text[1] == L':' && text[2] == L'\\')
        cesta = L"\\\\?\\" + text;
}

CestaNaOtvorenie::~CestaNaOtvorenie() = default;

// Windows makes new processes only from a program file, never as a copy of this one.
void PriForku(void (*)(), void (*)(), void (*)()) {}

bool VystupBezPrekladu() {
    std::fflush(stdout);
    return ::_setmode(::_fileno(stdout), _O_BINARY) != -1;
}

bool ChybovyVystupJeTerminal() { return ::_isatty(::_fileno(stderr)) != 0; }

bool VystupJeTerminal() { return ::_isatty(::_fileno(stdout)) != 0; }

VolnaPamat DajVolnuPamat() {
    MEMORYSTATUSEX stav = {};
    stav.dwLength = sizeof stav;
    if (!::GlobalMemoryStatusEx(&stav)) return {NeobmedzenaPamat, NeobmedzenaPamat};
    // Windows charges what a process may write against the commit limit (physical memory
    // plus the page file) when it is allocated, not when it is touched.
    return {stav.ullAvailVirtual, stav.ullAvailPageFile};
}

// A thread's stack is reserved address space, committed only as it grows.
std::uint64_t ZasobnikVlakna() { return 0; }

unsigned PocetProcesorov() {
    DWORD_PTR procesu = 0;
    DWORD_PTR systemu = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &procesu, &systemu) || procesu == 0)
        return std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::popcount(static_cast<std::uint64_t>(procesu)));
}

// The console, files and pipes that a program is given to read all block.
bool PockajNaVstup() { return false; }

void PrecitajKlaves(void (*ukaz)(bool caka)) {
    // A process without a console (started detached, or as a service) has no key to wait for.
    const HANDLE konzola =
        ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (konzola == INVALID_HANDLE_VALUE) return;
    ::CloseHandle(konzola);
    // The hint of the wait moves the cursor with escape sequences, which a console takes only
    // once they are switched on; the modes are given back afterwards.
    const HANDLE vystupy[] = {::GetStdHandle(STD_OUTPUT_HANDLE), ::GetStdHandle(STD_ERROR_HANDLE)};
    DWORD rezimy[2] = {};
    bool zmenene[2] = {};
    for (int v = 0; v < 2; ++v)
        zmenene[v] = ::GetConsoleMode(vystupy[v], &rezimy[v]) &&
                     ::SetConsoleMode(vystupy[v], rezimy[v] | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    if (ukaz != nullptr) ukaz(true);
    // Arrows and function keys come as two codes: take both, so that nothing is left over.
    const int klaves = ::_getch();
    if (klaves == 0 || klaves == 0xE0) ::_getch();
    if (ukaz != nullptr) ukaz(false);
    for (int v = 1; v >= 0; --v)
        if (zmenene[v]) ::SetConsoleMode(vystupy[v], rezimy[v]);
}

}  // namespace matice::Platforma
