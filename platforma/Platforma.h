#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// The little the program needs from its operating system, behind one interface so that each
// platform supplies its own calls.
namespace matice::Platforma {

using RetazecCesty = std::filesystem::path::string_type;

// The separator between the directories of a path on this platform.
#ifdef _WIN32
inline constexpr RetazecCesty::value_type Oddelovac = L'\\';
#else
inline constexpr RetazecCesty::value_type Oddelovac = '/';
#endif

enum class StavCesty {
    Ok,
    ZiadnyModul,  // the running executable has no handle
    ZiadnaCesta,  // the executable's path cannot be obtained
};

// Full path of the running executable, of any length, every character kept.
StavCesty DajCestuProgramu(RetazecCesty& cesta);

// A path as the platform's file functions take it at any length, for as long as the object
// lives: on Windows a long absolute path gets the \\?\ prefix; on Linux a path longer than
// the system takes in one piece names the file through its directory, opened on the way and
// kept open with the object; any other path stays as it is.
class CestaNaOtvorenie {
public:
    explicit CestaNaOtvorenie(const std::filesystem::path& povodna);
    ~CestaNaOtvorenie();
    CestaNaOtvorenie(const CestaNaOtvorenie&) = delete;
    CestaNaOtvorenie& operator=(const CestaNaOtvorenie&) = delete;

    const std::filesystem::path& Cesta() const { return cesta; }

private:
    std::filesystem::path cesta;
    [[maybe_unused]] int priecinok = -1;  // the directory opened on the way, where there is one
};

// How many more bytes the process may take, against the tightest limit of each kind; both
// NeobmedzenaPamat where nothing limits them.
struct VolnaPamat {
    // Address space: what a mapping takes, touched or not (the limits of the process's
    // address space and data on Linux; the address space left on Windows).
    std::uint64_t adresy;
    // Memory that is written: the process's control group and all of physical memory and
    // swap on Linux; the commit that is still available on Windows.
    std::uint64_t zapisana;
};
inline constexpr std::uint64_t NeobmedzenaPamat = ~std::uint64_t{0};
VolnaPamat DajVolnuPamat();

// Whether `bajtov` more bytes fit in what the process may still take, by the tightest bound of
// DajVolnuPamat. The system is asked again only when the request is a good part of what was
// left by its last answer, less what was granted since (what is released is not counted back),
// so that a program making many matrices does not read the limits' files for each.
bool ZmestiSaDoPamate(double bajtov);

// The address space that a new thread's stack takes, in bytes.
std::uint64_t ZasobnikVlakna();

// A large block of memory that a program keeps for a while: aligned to 2 MiB and, where the
// system takes the hint (Linux's transparent huge pages), on pages of 2 MiB, which fault and
// miss the TLB 512 times less often than pages of 4 KiB; elsewhere aligned to 64 bytes. Null
// where the system refuses it. Released only by UvolniVelkyBlok with the same size.
void* AlokujVelkyBlok(std::size_t bajtov);
void UvolniVelkyBlok(void* blok, std::size_t bajtov);

// How many processors the calling thread may run on at once: those of its affinity mask
// (`taskset`, a container's cpuset), fewer where a CPU quota of its control group allows
// less time; at least 1.
unsigned PocetProcesorov();

// Where the C library turns each LF of standard output into CR LF (Windows), switches that
// off, so that a program that writes CR LF itself hands the system large pieces of text, and
// returns true; false where line breaks are written as they are anyway.
bool VystupBezPrekladu();

// Whether standard error is a terminal, where a progress line may be shown.
bool ChybovyVystupJeTerminal();

// Whether standard output is a terminal.
bool VystupJeTerminal();

// Handlers that fork() runs around making a child process: `pred` in the parent before,
// `rodic` in the parent after, `dieta` in the child. Nothing where processes do not fork.
void PriForku(void (*pred)(), void (*rodic)(), void (*dieta)());

// After a read of standard input that gave nothing: when that was only because the input is
// non-blocking and had nothing yet, waits until it has something (or ends) and returns
// true, so that the read may be tried again; false when the input really ended or failed.
bool PockajNaVstup();

// Waits for one key press on the console, without echo and without Enter, and discards it.
// Returns at once when the process has no console. Where it does wait, `ukaz(true)` runs
// once the wait has begun and `ukaz(false)` once the key has come (a hint of the wait comes
// and goes with them); a console whose escape sequences need switching on has them on
// between the two.
void PrecitajKlaves(void (*ukaz)(bool caka) = nullptr);

}  // namespace matice::Platforma
