#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The folders of a run: a fresh one for it, and the copy of the program in it with its
// inputs/MATICE.TXT beside it, as a program of the exercise finds its file.
namespace matice::Spustac {

// A fresh folder under the system's temporary one ("<predpona><number>"), removed with all in
// it.
class DocasnyPriecinok {
public:
    explicit DocasnyPriecinok(const std::string& predpona = "matice-");
    ~DocasnyPriecinok();
    DocasnyPriecinok(const DocasnyPriecinok&) = delete;
    DocasnyPriecinok& operator=(const DocasnyPriecinok&) = delete;
    const std::filesystem::path& Cesta() const { return cesta; }

private:
    std::filesystem::path cesta;
};

// Copies `program` into `priecinok` (made where missing) under its own name, executable, with
// `subor` (when given) as inputs/MATICE.TXT; returns the copy's path. An earlier copy there is
// replaced by a rename, not opened: a program that has just ended may still count as running
// for a moment, and refuse to be written. No run makes a child meanwhile (BezNovychDeti).
std::filesystem::path SkopirujProgram(const std::filesystem::path& program,
                                      const std::filesystem::path& priecinok,
                                      const std::optional<std::string>& subor);

// A path as UTF-8 text, and UTF-8 text as a path, whatever the system's own encoding (on
// Windows neither the narrow path nor the code page is UTF-8 of itself).
std::string Utf8(const std::filesystem::path& cesta);
std::filesystem::path CestaZUtf8(std::string_view text);

}  // namespace matice::Spustac
