/*
 * Lists a class folder's submissions, sorted by name, for the grading that follows. Each subfolder
 * becomes one entry that leaves the loop with either a program path or a problem text, so a faulty
 * submission is reported in its own entry and the rest are still listed. A class folder that
 * cannot be opened throws instead, since there is then nothing to list.
 */
#include "skuska/Trieda.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "skuska/Spustitelny.h"
#include "spustac/Priecinok.h"

namespace fs = std::filesystem;

namespace matice::Skuska {

namespace {

// A file of the submission's own: a link could name any file of the teacher's, the
// reference among them, which the checker would copy into the sandbox.
bool Spustitelny(const fs::directory_entry& subor) {
    // The code is not examined: a status that cannot be read is not that of a regular file, so the
    // entry is refused.
    std::error_code chyba;
    return fs::is_regular_file(subor.symlink_status(chyba)) && OznacenyAkoProgram(subor.path());
}

}  // namespace

std::vector<Odovzdanie> NajdiOdovzdania(const fs::path& trieda,
                                        const std::optional<std::string>& nazovProgramu) {
    std::error_code chyba;
    fs::directory_iterator priecinky(trieda, chyba);
    if (chyba) throw std::runtime_error(Spustac::Utf8(trieda) + ": " + chyba.message());
    std::vector<Odovzdanie> odovzdania;
    for (const fs::directory_entry& priecinok : priecinky) {
        // This test follows links, so a link to a folder gets past it and is reported below rather
        // than silently skipped.
        if (!priecinok.is_directory(chyba)) continue;
        Odovzdanie odovzdanie{Spustac::Utf8(priecinok.path().filename()), std::nullopt, ""};
        if (priecinok.is_symlink(chyba)) {
            odovzdanie.problem = "odkaz na iny priecinok, nie priecinok odovzdania";
        } else if (nazovProgramu) {
            // A missing file sets the error code instead of throwing, and Spustitelny then refuses
            // it.
            const fs::directory_entry subor(priecinok.path() / Spustac::CestaZUtf8(*nazovProgramu),
                                            chyba);
            if (Spustitelny(subor))
                odovzdanie.program = subor.path();
            else
                odovzdanie.problem = "ziadny spustitelny subor " + *nazovProgramu;
        } else {
            std::vector<std::string> programy;
            // A subfolder that cannot be opened gives an empty range, and so ends as one without a
            // program.
            for (const fs::directory_entry& subor : fs::directory_iterator(priecinok, chyba))
                if (Spustitelny(subor)) programy.push_back(Spustac::Utf8(subor.path().filename()));
            // Directory order is unspecified; sorting keeps the message below the same from run to
            // run.
            std::sort(programy.begin(), programy.end());
            if (programy.size() == 1) {
                odovzdanie.program = priecinok.path() / Spustac::CestaZUtf8(programy.front());
            } else if (programy.empty()) {
                odovzdanie.problem = "ziadny spustitelny subor";
            } else {
                odovzdanie.problem = "viac spustitelnych suborov (";
                for (std::size_t i = 0; i < programy.size(); ++i)
                    odovzdanie.problem += (i > 0 ? ", " : "") + programy[i];
                odovzdanie.problem += "), zvolte jeden volbou --program NAZOV";
            }
        }
        odovzdania.push_back(std::move(odovzdanie));
    }
    // Names compare byte by byte, so "Zuzana" comes before "adam".
    std::sort(odovzdania.begin(), odovzdania.end(),
              [](const Odovzdanie& a, const Odovzdanie& b) { return a.meno < b.meno; });
    return odovzdania;
}

}  // namespace matice::Skuska
