#include "spustenie/Spustenie.h"

#include <fstream>
#include <random>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

DocasnyPriecinok::DocasnyPriecinok() {
    std::random_device nahoda;
    const fs::path koren = fs::temp_directory_path();
    for (;;) {
        cesta = koren / ("matice-test-" + std::to_string(nahoda()));
        if (fs::create_directory(cesta)) return;
    }
}

DocasnyPriecinok::~DocasnyPriecinok() {
    std::error_code chyba;
    fs::remove_all(cesta, chyba);
}

fs::path PripravProgram(const fs::path& priecinok, const std::optional<std::string>& subor) {
    fs::create_directories(priecinok);
    fs::path kopia = priecinok / fs::path(MATICE_PROGRAM).filename();
    // Copied beside and renamed over the old copy: the system may still count a program that
    // has just ended as running for a moment, and refuse to open it for writing.
    fs::path nova = kopia;
    nova += ".novy";
    fs::copy_file(MATICE_PROGRAM, nova, fs::copy_options::overwrite_existing);
    fs::rename(nova, kopia);
    if (subor) {
        fs::create_directories(priecinok / "inputs");
        std::ofstream(priecinok / "inputs" / "MATICE.TXT", std::ios::binary) << *subor;
    }
    return kopia;
}

std::string Utf8(const fs::path& cesta) {
    const std::u8string text = cesta.u8string();
    return {text.begin(), text.end()};
}

std::string ZoznamSuborov(const fs::path& koren) {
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
