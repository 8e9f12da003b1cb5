#pragma once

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

// The path as the platform's file functions take it at any length (on Windows a long
// absolute path gets the \\?\ prefix); unchanged elsewhere.
std::filesystem::path CestaNaOtvorenie(const std::filesystem::path& cesta);

// Physical memory and swap together, in bytes; 0 when unknown.
std::uint64_t CelkovaPamat();

// Whether standard error is a terminal, where a progress line may be shown.
bool ChybovyVystupJeTerminal();

// Handlers that fork() runs around making a child process: `pred` in the parent before,
// `rodic` in the parent after, `dieta` in the child. Nothing where processes do not fork.
void PriForku(void (*pred)(), void (*rodic)(), void (*dieta)());

// Waits for one key press on the console, without echo and without Enter, and discards it.
// Returns at once when the process has no console.
void PrecitajKlaves();

}  // namespace matice::Platforma
