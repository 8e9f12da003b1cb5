#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Whether a file is a program that this system starts: a program of this system and
// processor, or a script whose interpreter is there. A student who gives the checker a source
// file, a script without its interpreter or a program built elsewhere is told so once, rather
// than by every case failing.
namespace matice::Skuska {

// Where the file is no such program, what it is instead, in a sentence.
std::optional<std::string> NieJeProgram(const std::filesystem::path& subor);

// Whether the file is marked as a program, as the system marks one: permission to execute it
// (POSIX), the extension .exe (Windows).
bool OznacenyAkoProgram(const std::filesystem::path& subor);

}  // namespace matice::Skuska
