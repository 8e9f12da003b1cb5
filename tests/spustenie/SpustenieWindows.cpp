#include <windows.h>

#include <string>
#include <system_error>
#include <thread>

#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

// A command line that hands each argument over unchanged (quotes and backslashes escaped as
// the C runtime's parser expects).
std::wstring PrikazovyRiadok(const std::vector<std::string>& prikaz) {
    std::wstring riadok;
    for (const std::string& argument : prikaz) {
        if (!riadok.empty()) riadok += L' ';
        riadok += L'"';
        std::size_t spatne = 0;
        const fs::path text(std::u8string(argument.begin(), argument.end()));
        for (const wchar_t znak : text.native()) {
            if (znak == L'\\') {
                ++spatne;
                continue;
            }
            riadok.append(znak == L'"' ? 2 * spatne + 1 : spatne, L'\\');
            spatne = 0;
            riadok += znak;
        }
        riadok.append(2 * spatne, L'\\');
        riadok += L'"';
    }
    return riadok;
}

// The console's CR LF line breaks as LF; an output with any other line break is marked so
// that it cannot match an expected text.
std::string BezCr(const std::string& vystup) {
    std::string text;
    for (std::size_t i = 0; i < vystup.size(); ++i) {
        if (vystup[i] == '\r' && i + 1 < vystup.size() && vystup[i + 1] == '\n') continue;
        if (vystup[i] == '\r' || (vystup[i] == '\n' && (i == 0 || vystup[i - 1] != '\r')))
            return "[line breaks are not CR LF]\n" + vystup;
        text += vystup[i];
    }
    return text;
}

void Chyba(const char* co) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), co);
}

bool PodWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Reads all that comes from `citanie` on a thread of its own, so that a program that never
// ends cannot hold the test past the limit.
std::thread Zbieraj(HANDLE citanie, std::string& kam) {
    return std::thread([citanie, &kam] {
        char kus[65536];
        DWORD precitane = 0;
        while (::ReadFile(citanie, kus, sizeof kus, &precitane, nullptr) && precitane > 0)
            kam.append(kus, precitane);
    });
}

Vysledok SpustiRaz(const std::vector<std::string>& prikaz, const fs::path& pracovny,
                   const std::string& vstup, const Moznosti& moznosti) {
    SECURITY_ATTRIBUTES dedit = {sizeof dedit, nullptr, TRUE};
    HANDLE vstupCitanie, vstupZapis, vystupCitanie, vystupZapis, chybyCitanie, chybyZapis;
    if (!::CreatePipe(&vstupCitanie, &vstupZapis, &dedit, 0) ||
        !::CreatePipe(&vystupCitanie, &vystupZapis, &dedit, 0) ||
        !::CreatePipe(&chybyCitanie, &chybyZapis, &dedit, 0))
        Chyba("CreatePipe");
    // Only the program's ends are inherited.
    ::SetHandleInformation(vstupZapis, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(vystupCitanie, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(chybyCitanie, HANDLE_FLAG_INHERIT, 0);
    HANDLE ciel = vystupZapis;
    if (moznosti.vystup == Vystup::LenNaCitanie) {
        ciel = ::CreateFileW(fs::path(MATICE_PROGRAM).c_str(), GENERIC_READ, FILE_SHARE_READ,
                             &dedit, OPEN_EXISTING, 0, nullptr);
        if (ciel == INVALID_HANDLE_VALUE) Chyba("CreateFileW");
    } else if (moznosti.vystup == Vystup::ZatvorenaRura) {
        HANDLE citanie;
        if (!::CreatePipe(&citanie, &ciel, &dedit, 0)) Chyba("CreatePipe");
        ::CloseHandle(citanie);
    }

    STARTUPINFOW start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = vstupCitanie;
    start.hStdOutput = ciel;
    start.hStdError = chybyZapis;
    PROCESS_INFORMATION proces = {};
    std::wstring riadok = PrikazovyRiadok(prikaz);
    const std::wstring priecinok = pracovny.native();
    // Under wine on a loaded machine a start now and then fails with an internal error and
    // succeeds when asked again; any other failure is the test's.
    for (int pokus = 1;; ++pokus) {
        if (::CreateProcessW(nullptr, riadok.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                             nullptr, priecinok.c_str(), &start, &proces))
            break;
        if (::GetLastError() != ERROR_INTERNAL_ERROR || pokus == 5) Chyba("CreateProcessW");
        ::Sleep(100 * pokus);
    }
    ::CloseHandle(proces.hThread);
    ::CloseHandle(vstupCitanie);
    ::CloseHandle(vystupZapis);
    ::CloseHandle(chybyZapis);
    if (ciel != vystupZapis) ::CloseHandle(ciel);

    // Input from its own thread, so that a program that does not read cannot block the test.
    std::thread zapisovac([vstupZapis, &vstup] {
        DWORD poslane = 0;
        for (std::size_t zapisane = 0; zapisane < vstup.size(); zapisane += poslane)
            if (!::WriteFile(vstupZapis, vstup.data() + zapisane,
                             static_cast<DWORD>(vstup.size() - zapisane), &poslane, nullptr))
                break;
        ::CloseHandle(vstupZapis);
    });
    std::string surovy;
    std::string chyby;
    std::thread citac = Zbieraj(vystupCitanie, surovy);
    std::thread citacChyb = Zbieraj(chybyCitanie, chyby);

    Vysledok vysledok;
    const auto milisekundy = std::chrono::duration_cast<std::chrono::milliseconds>(moznosti.limit);
    if (::WaitForSingleObject(proces.hProcess, static_cast<DWORD>(milisekundy.count())) !=
        WAIT_OBJECT_0) {
        ::TerminateProcess(proces.hProcess, 255);
        ::WaitForSingleObject(proces.hProcess, INFINITE);
        vysledok.kod = -2;
    } else {
        DWORD kod = 0;
        ::GetExitCodeProcess(proces.hProcess, &kod);
        vysledok.kod = static_cast<int>(kod);
    }
    citac.join();
    citacChyb.join();
    ::CloseHandle(vystupCitanie);
    ::CloseHandle(chybyCitanie);
    zapisovac.join();
    ::CloseHandle(proces.hProcess);
    vysledok.vystup = BezCr(surovy);
    vysledok.chyby = BezCr(chyby);
    return vysledok;
}

}  // namespace

Vysledok Spusti(const std::vector<std::string>& prikaz, const fs::path& pracovny,
                const std::string& vstup, const Moznosti& moznosti) {
    // Now and then wine fails to start a process at all: it ends at once with status 1 and
    // prints nothing. The program prints its banner before anything else, so such a run is
    // wine's failure, not the program's, and it is started again, a few times at most.
    for (int pokus = 1;; ++pokus) {
        Vysledok vysledok = SpustiRaz(prikaz, pracovny, vstup, moznosti);
        if (pokus == 3 || vysledok.kod != 1 || !vysledok.vystup.empty() ||
            !vysledok.chyby.empty() || !PodWine())
            return vysledok;
    }
}
