#pragma once

#include <filesystem>
#include <string_view>

#include "platforma/Platforma.h"

namespace matice::Program {

// The directory part of an executable's path: everything up to and including its last
// separator, or nothing when it has none.
Platforma::RetazecCesty PriecinokProgramu(const Platforma::RetazecCesty& exePath);

}  // namespace matice::Program

// The path of the file `name` in the subdirectory inputs beside the running executable; a
// relative path inputs/name when the executable's path holds no separator. Ends the program
// with its message when the executable's path cannot be found.
void ZostavCestu(std::string_view name, std::filesystem::path& out);
