#include <windows.h>

#include <string>
#include <system_error>
#include <thread>

#include "Spustenie.h"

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

Vysledok SpustiRaz(const std::vector<std::string>& prikaz, const fs::path& pracovny,
                   const std::string& vstup, std::chrono::seconds limit) {
    SECURITY_ATTRIBUTES dedit = {sizeof dedit, nullptr, TRUE};
    HANDLE vstupCitanie, vstupZapis, vystupCitanie, vystupZapis;
    if (!::CreatePipe(&vstupCitanie, &vstupZapis, &dedit, 0) ||
        !::CreatePipe(&vystupCitanie, &vystupZapis, &dedit, 0))
        Chyba("CreatePipe");
    // Only the program's ends are inherited.
    ::SetHandleInformation(vstupZapis, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(vystupCitanie, HANDLE_FLAG_INHERIT, 0);
    const HANDLE nic =
        ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &dedit, OPEN_EXISTING, 0, nullptr);

    STARTUPINFOW start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = vstupCitanie;
    start.hStdOutput = vystupZapis;
    start.hStdError = nic;
    PROCESS_INFORMATION proces = {};
    std::wstring riadok = PrikazovyRiadok(prikaz);
    const std::wstring priecinok = pracovny.native();
    if (!::CreateProcessW(nullptr, riadok.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                          priecinok.c_str(), &start, &proces))
        Chyba("CreateProcessW");
    ::CloseHandle(proces.hThread);
    ::CloseHandle(vstupCitanie);
    ::CloseHandle(vystupZapis);
    ::CloseHandle(nic);

    // Input from its own thread, so that a program that does not read cannot block the test.
    std::thread zapisovac([vstupZapis, &vstup] {
        DWORD poslane = 0;
        for (std::size_t zapisane = 0; zapisane < vstup.size(); zapisane += poslane)
            if (!::WriteFile(vstupZapis, vstup.data() + zapisane,
                             static_cast<DWORD>(vstup.size() - zapisane), &poslane, nullptr))
                break;
        ::CloseHandle(vstupZapis);
    });
    // Output from a thread too, so that a program that never ends cannot hold the test past
    // the limit.
    std::string surovy;
    std::thread citac([vystupCitanie, &surovy] {
        char kus[65536];
        DWORD precitane = 0;
        while (::ReadFile(vystupCitanie, kus, sizeof kus, &precitane, nullptr) && precitane > 0)
            surovy.append(kus, precitane);
    });

    Vysledok vysledok;
    const auto milisekundy = std::chrono::duration_cast<std::chrono::milliseconds>(limit);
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
    ::CloseHandle(vystupCitanie);
    zapisovac.join();
    ::CloseHandle(proces.hProcess);
    vysledok.vystup = BezCr(surovy);
    return vysledok;
}

}  // namespace

Vysledok SpustiBezTerminalu(const std::vector<std::string>& prikaz, const fs::path& pracovny,
                            const std::string& vstup, std::chrono::seconds limit) {
    // Now and then wine fails to start a process at all: it ends at once with status 1 and
    // prints nothing. The program prints its banner before anything else, so such a run is
    // wine's failure, not the program's, and it is started again, a few times at most.
    for (int pokus = 1;; ++pokus) {
        Vysledok vysledok = SpustiRaz(prikaz, pracovny, vstup, limit);
        if (pokus == 3 || vysledok.kod != 1 || !vysledok.vystup.empty() || !PodWine())
            return vysledok;
    }
}
