#include "spustenie/Spustenie.h"

#include <set>

namespace fs = std::filesystem;

fs::path PripravProgram(const fs::path& priecinok, const std::optional<std::string>& subor) {
    return matice::Spustac::SkopirujProgram(MATICE_PROGRAM, priecinok, subor);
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
