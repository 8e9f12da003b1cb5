#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A class's submissions: each subfolder of the class's folder is one, named by the subfolder,
// and its program is the one executable file in it, or the file of the name asked for.
namespace matice::Skuska {

struct Odovzdanie {
    std::string meno;  // the subfolder's name, as it is (UTF-8)
    std::optional<std::filesystem::path> program;
    std::string problem;  // why there is no program to grade, where there is none
};

// In the order of their names. Throws std::runtime_error where the folder cannot be read.
std::vector<Odovzdanie> NajdiOdovzdania(const std::filesystem::path& trieda,
                                        const std::optional<std::string>& nazovProgramu);

}  // namespace matice::Skuska
