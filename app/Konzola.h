#pragma once

#include <string_view>

/// Waits for one key press on the console and discards it; everything written to standard
/// output before the call is shown first.
void Cakaj();

/// The program's only way of reporting a fault: the message goes to standard output exactly as
/// given, then Cakaj, then VystupJeZapisany, then the process ends at once with exit status 1.
[[noreturn]] void UkonciSChybou(std::string_view sprava);

/// The message of the fatal stop when matrices need more memory than the process may take.
inline constexpr std::string_view NedostatokPamate = "\n  Na matice nie je dost pamate.\n";

/// A test or fuzz build may take over the fatal stop, for instance to throw instead of ending
/// the process. A handler that returns falls back to the real stop. Returns the previous one.
using ObsluhaChyby = void (*)(std::string_view sprava);
ObsluhaChyby NastavObsluhuChyby(ObsluhaChyby obsluha);

/// From now on, every write to standard output that the system refuses (a full disk, a closed
/// descriptor or pipe) is noted with its reason, and a standard input that is non-blocking is
/// waited on rather than taken for its end. The program calls it before it reads or writes.
void StrazStandardneProudy();

/// Flushes standard output and tells whether everything written to it got there. When not,
/// standard output cannot carry the message: it goes to standard error in one line, with the
/// system's reason.
bool VystupJeZapisany();
