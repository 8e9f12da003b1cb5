/*
 * Helpers for the tests: they copy the program for a run, list a directory tree as comparable text
 * and probe a process number.
 */
#include "spustenie/Spustenie.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#endif

#include <cerrno>

#include <set>

namespace fs = std::filesystem;

fs::path PripravProgram(const fs::path& priecinok, const std::optional<std::string>& subor) {
    return matice::Spustac::SkopirujProgram(MATICE_PROGRAM, priecinok, subor);
}

std::string ZoznamSuborov(const fs::path& koren) {
    // Directory iteration has no fixed order; the sorted set makes listings of equal trees equal.
    std::set<std::string> cesty;
#ifdef _WIN32
    // Past 260 characters Windows walks a directory only with the long-path prefix.
    const fs::path zaciatok = L"\\\\?\\" + fs::absolute(koren).make_preferred().native();
#else
    const fs::path& zaciatok = koren;
#endif
    for (const auto& polozka : fs::recursive_directory_iterator(zaciatok))
        cesty.insert(Utf8(polozka.path().lexically_relative(zaciatok)));
    std::string zoznam;
    for (const auto& cesta : cesty) zoznam += cesta + '\n';
    return zoznam;
}

bool Bezi(long pid) {
#ifdef _WIN32
    const HANDLE proces = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (proces == nullptr) return false;
    // An ended process still opens while another handle to it exists; the zero wait tells without
    // blocking.
    const bool bezi = ::WaitForSingleObject(proces, 0) == WAIT_TIMEOUT;
    ::CloseHandle(proces);
    return bezi;
#elif defined(__EMSCRIPTEN__)
    (void)pid;
    return false;
#else
    // Signal 0 only probes: failure with EPERM still means the process exists, ESRCH alone that it
    // does not.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
#endif
}
