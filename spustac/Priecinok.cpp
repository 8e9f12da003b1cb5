/*
 * Prepares the folders that runs work in: a uniquely named temporary one that lives as long as its
 * object, and a program's copy placed with its input. The copy is made under a second name and
 * then renamed, all while no child can be made. The text conversions keep paths in UTF-8 on every
 * system.
 */
#include "spustac/Priecinok.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "spustac/Spustac.h"

namespace fs = std::filesystem;

namespace matice::Spustac {

DocasnyPriecinok::DocasnyPriecinok(const std::string& predpona) {
    std::random_device nahoda;
    const fs::path koren = fs::temp_directory_path();
    for (;;) {
        cesta = koren / (predpona + std::to_string(nahoda()));
        // False means that the name is taken, so another number is drawn; other failures throw and
        // end the loop.
        if (fs::create_directory(cesta)) return;
    }
}

DocasnyPriecinok::~DocasnyPriecinok() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code chyba;
    fs::remove_all(cesta, chyba);
}

std::string Utf8(const fs::path& cesta) {
    const std::u8string text = cesta.u8string();
    return {text.begin(), text.end()};
}

fs::path CestaZUtf8(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

fs::path SkopirujProgram(const fs::path& program, const fs::path& priecinok,
                         const std::optional<std::string>& subor) {
    fs::create_directories(priecinok);
    fs::path kopia = priecinok / program.filename();
    fs::path nova = kopia;
    nova += ".novy";
    // A child made while the copy is open for writing would hold it open, and the copy's
    // start would fail as a busy file.
    BezNovychDeti([&] {
        fs::copy_file(program, nova, fs::copy_options::overwrite_existing);
        fs::permissions(nova, fs::perms::owner_all, fs::perm_options::add);
        fs::rename(nova, kopia);
        if (subor) {
            fs::create_directories(priecinok / "inputs");
            std::ofstream vstup(priecinok / "inputs" / "MATICE.TXT", std::ios::binary);
            vstup << *subor;
            // Flushing here brings out a failed open or write, which the stream's destructor would
            // swallow.
            if (!vstup.flush()) throw std::runtime_error("inputs/MATICE.TXT sa neda zapisat");
        }
    });
    return kopia;
}

}  // namespace matice::Spustac
