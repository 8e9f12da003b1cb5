// The runs on Windows: CreateProcessW with the standard streams redirected and without a
// console, in a job object that ends every process of the run when it is closed and at the
// time limit, and that bounds how many processes run at once and how much processor time
// each takes. Paths and arguments in UTF-16.
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "spustac/Spustac.h"

namespace fs = std::filesystem;

namespace matice::Spustac {

namespace {

std::atomic<int> prerusenie{0};

// Held while a process is made, so that no file of the runs is open for writing then (its
// handle would be inherited).
std::mutex deti;

[[noreturn]] void Chyba(const char* co) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), co);
}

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

bool PodWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// What a run gathers from its pipes, each on a thread of its own, so that a program that
// never ends cannot hold the run past its limit.
struct Zber {
    std::mutex zamok;
    std::condition_variable zmena;
    std::string vystup;
    std::string chyby;
    bool privela = false;
};

// Whether a process of the job other than `hlavny` still runs.
bool BeziIny(HANDLE uloha, DWORD hlavny) {
    struct {
        JOBOBJECT_BASIC_PROCESS_ID_LIST zoznam;
        ULONG_PTR dalsie[63];
    } procesy = {};
    procesy.zoznam.NumberOfAssignedProcesses = 64;
    if (!::QueryInformationJobObject(uloha, JobObjectBasicProcessIdList, &procesy, sizeof procesy,
                                     nullptr))
        return ::GetLastError() == ERROR_MORE_DATA;
    const ULONG_PTR* id = procesy.zoznam.ProcessIdList;
    for (DWORD i = 0; i < procesy.zoznam.NumberOfProcessIdsInList; ++i)
        if (id[i] != hlavny) return true;
    return false;
}

// Ends every process of the job, and waits until none runs: TerminateJobObject only asks.
void UkonciUlohu(HANDLE uloha) {
    ::TerminateJobObject(uloha, 255);
    for (;;) {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION ucet = {};
        if (!::QueryInformationJobObject(uloha, JobObjectBasicAccountingInformation, &ucet,
                                         sizeof ucet, nullptr) ||
            ucet.ActiveProcesses == 0)
            return;
        ::Sleep(1);
    }
}

std::thread Zbieraj(HANDLE citanie, Zber& zber, std::string Zber::*kam, std::size_t najviac,
                    bool koniec, HANDLE uloha) {
    return std::thread([=, &zber] {
        char kus[65536];
        DWORD precitane = 0;
        while (::ReadFile(citanie, kus, sizeof kus, &precitane, nullptr) && precitane > 0) {
            const std::lock_guard<std::mutex> zamok(zber.zamok);
            std::string& text = zber.*kam;
            text.append(kus, precitane);
            if (text.size() > najviac) {
                if (koniec) {
                    text.erase(0, text.size() - najviac);
                } else {
                    text.resize(najviac);
                    zber.privela = true;
                    ::TerminateJobObject(uloha, 255);
                }
            }
            zber.zmena.notify_all();
        }
    });
}

Vysledok SpustiRaz(const Ziadost& ziadost) {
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
    if (ziadost.vystup == Vystup::LenNaCitanie) {
        ciel = ::CreateFileW(ziadost.suborNaCitanie.c_str(), GENERIC_READ, FILE_SHARE_READ, &dedit,
                             OPEN_EXISTING, 0, nullptr);
        if (ciel == INVALID_HANDLE_VALUE) Chyba("CreateFileW");
    } else if (ziadost.vystup == Vystup::ZatvorenaRura) {
        HANDLE citanie;
        if (!::CreatePipe(&citanie, &ciel, &dedit, 0)) Chyba("CreatePipe");
        ::CloseHandle(citanie);
    }

    // Every process of the run in one job: it ends them all when it is closed, and at the
    // limits.
    HANDLE uloha = ::CreateJobObjectW(nullptr, nullptr);
    if (uloha == nullptr) Chyba("CreateJobObjectW");
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limity = {};
    limity.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (ziadost.obmedzenia.procesov > 0) {
        limity.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_ACTIVE_PROCESS;
        limity.BasicLimitInformation.ActiveProcessLimit = ziadost.obmedzenia.procesov;
    }
    if (ziadost.obmedzenia.sekundProcesora > 0) {
        limity.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_TIME;
        limity.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart =
            static_cast<LONGLONG>(ziadost.obmedzenia.sekundProcesora) * 10000000;
    }
    if (ziadost.obmedzenia.pamat > 0) {
        limity.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        limity.ProcessMemoryLimit = static_cast<SIZE_T>(ziadost.obmedzenia.pamat);
    }
    ::SetInformationJobObject(uloha, JobObjectExtendedLimitInformation, &limity, sizeof limity);

    STARTUPINFOW start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = vstupCitanie;
    start.hStdOutput = ciel;
    start.hStdError = chybyZapis;
    PROCESS_INFORMATION proces = {};
    std::wstring riadok = PrikazovyRiadok(ziadost.prikaz);
    const std::wstring priecinok = ziadost.pracovny.native();
    {
        const std::lock_guard<std::mutex> zamok(deti);
        // Under wine on a loaded machine a start now and then fails with an internal error and
        // succeeds when asked again.
        for (int pokus = 1;; ++pokus) {
            if (::CreateProcessW(nullptr, riadok.data(), nullptr, nullptr, TRUE,
                                 DETACHED_PROCESS | CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT,
                                 nullptr, priecinok.c_str(), &start, &proces))
                break;
            const DWORD chyba = ::GetLastError();
            if (chyba == ERROR_FILE_NOT_FOUND || chyba == ERROR_PATH_NOT_FOUND ||
                chyba == ERROR_BAD_EXE_FORMAT) {
                for (HANDLE h : {vstupCitanie, vstupZapis, vystupCitanie, vystupZapis, chybyCitanie,
                                 chybyZapis, uloha})
                    ::CloseHandle(h);
                Vysledok nespustil;
                nespustil.spustil = false;
                nespustil.kod = 127;
                return nespustil;
            }
            if (chyba != ERROR_INTERNAL_ERROR || pokus == 5) Chyba("CreateProcessW");
            ::Sleep(100 * pokus);
        }
    }
    ::AssignProcessToJobObject(uloha, proces.hProcess);
    ::ResumeThread(proces.hThread);
    ::CloseHandle(proces.hThread);
    ::CloseHandle(vstupCitanie);
    ::CloseHandle(vystupZapis);
    ::CloseHandle(chybyZapis);
    if (ciel != vystupZapis) ::CloseHandle(ciel);

    Zber zber;
    std::thread citac =
        Zbieraj(vystupCitanie, zber, &Zber::vystup, ziadost.obmedzenia.vystup, false, uloha);
    std::thread citacChyb =
        Zbieraj(chybyCitanie, zber, &Zber::chyby, ziadost.obmedzenia.chyby, true, uloha);
    // Input from its own thread, so that a program that does not read cannot block the run;
    // with vstupPo, once the output holds that text.
    std::atomic<bool> koniecVstupu{false};
    std::thread zapisovac([&] {
        if (!ziadost.vstupPo.empty()) {
            std::unique_lock<std::mutex> zamok(zber.zamok);
            zber.zmena.wait(zamok, [&] {
                return koniecVstupu || zber.vystup.find(ziadost.vstupPo) != std::string::npos;
            });
        }
        DWORD poslane = 0;
        for (std::size_t zapisane = 0; zapisane < ziadost.vstup.size() && !koniecVstupu;
             zapisane += poslane)
            if (!::WriteFile(vstupZapis, ziadost.vstup.data() + zapisane,
                             static_cast<DWORD>(ziadost.vstup.size() - zapisane), &poslane,
                             nullptr))
                break;
        ::CloseHandle(vstupZapis);
    });

    Vysledok vysledok;
    const auto zaciatok = std::chrono::steady_clock::now();
    bool skoncil = false;
    while (!skoncil) {
        skoncil = ::WaitForSingleObject(proces.hProcess, 20) == WAIT_OBJECT_0;
        if (prerusenie != 0 ||
            std::chrono::steady_clock::now() - zaciatok > ziadost.obmedzenia.cas) {
            vysledok.casVyprsal = true;
            break;
        }
        const std::lock_guard<std::mutex> zamok(zber.zamok);
        if (zber.privela) break;
    }
    if (skoncil) {
        DWORD kod = 0;
        ::GetExitCodeProcess(proces.hProcess, &kod);
        vysledok.kod = static_cast<int>(kod);
        vysledok.nechalProcesy = BeziIny(uloha, proces.dwProcessId);
    }
    // Whatever it started ends with it, and with that the pipes' last writers.
    UkonciUlohu(uloha);
    ::WaitForSingleObject(proces.hProcess, INFINITE);
    {
        const std::lock_guard<std::mutex> zamok(zber.zamok);
        koniecVstupu = true;
        zber.zmena.notify_all();
    }
    citac.join();
    citacChyb.join();
    zapisovac.join();
    for (HANDLE h : {vystupCitanie, chybyCitanie, proces.hProcess, uloha}) ::CloseHandle(h);
    if (prerusenie != 0) throw Prerusenie{prerusenie};
    vysledok.vystup = std::move(zber.vystup);
    vysledok.chyby = std::move(zber.chyby);
    vysledok.privelaVystupu = zber.privela;
    if (vysledok.casVyprsal || vysledok.privelaVystupu) {
        vysledok.kod = -1;
        vysledok.nechalProcesy = false;
    }
    return vysledok;
}

}  // namespace

Vysledok Spusti(const Ziadost& ziadost) {
    // Now and then wine fails to start a process at all: it ends at once with status 1 and
    // prints nothing. Such a run is started again, a few times at most (a program that truly
    // does so does it again).
    for (int pokus = 1;; ++pokus) {
        Vysledok vysledok = SpustiRaz(ziadost);
        if (pokus == 3 || vysledok.kod != 1 || !vysledok.vystup.empty() ||
            !vysledok.chyby.empty() || !PodWine())
            return vysledok;
    }
}

void BezNovychDeti(const std::function<void()>& praca) {
    const std::lock_guard<std::mutex> zamok(deti);
    praca();
}

void PrevezmiSiroty() {
    ::SetConsoleCtrlHandler(
        [](DWORD udalost) -> BOOL {
            if (udalost != CTRL_C_EVENT && udalost != CTRL_BREAK_EVENT) return FALSE;
            prerusenie = 2;
            return TRUE;
        },
        TRUE);
}

std::string AkoPadol(const Vysledok& vysledok) {
    // A crash ends a program with the exception's status (NTSTATUS, 0xC... ).
    const auto kod = static_cast<std::uint32_t>(vysledok.kod);
    if ((kod & 0xF0000000U) != 0xC0000000U) return "";
    const char* nazov = kod == 0xC0000005U   ? "pristup do neplatnej pamate"
                        : kod == 0xC00000FDU ? "pretecenie zasobnika"
                        : kod == 0xC0000094U ? "delenie nulou"
                        : kod == 0xC0000409U ? "poskodeny zasobnik alebo abort"
                        : kod == 0xC000013AU ? "Ctrl+C"
                                             : "vynimka";
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", kod);
    return std::string("vynimkou ") + text + " (" + nazov + ")";
}

}  // namespace matice::Spustac
