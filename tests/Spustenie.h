#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A fresh directory under the system's temporary directory, removed with everything in it.
class DocasnyPriecinok {
public:
    DocasnyPriecinok();
    ~DocasnyPriecinok();
    DocasnyPriecinok(const DocasnyPriecinok&) = delete;
    DocasnyPriecinok& operator=(const DocasnyPriecinok&) = delete;
    const std::filesystem::path& Cesta() const { return cesta; }

private:
    std::filesystem::path cesta;
};

struct Vysledok {
    std::string vystup;  // all of standard output
    std::string chyby;   // all of standard error (not collected on Windows)
    int kod = -1;        // exit status; -1 when ended by a signal, -2 when it had to be killed
};

// Runs `prikaz` (the program and its arguments) in its own session, so with no controlling
// terminal, from `pracovny`, with `vstup` as all of its standard input. A run that has not
// ended within `limit` is killed. On Windows the program runs detached from any console, and
// every line break of its output must be CR LF; they come back as LF.
Vysledok SpustiBezTerminalu(const std::vector<std::string>& prikaz,
                            const std::filesystem::path& pracovny, const std::string& vstup,
                            std::chrono::seconds limit = std::chrono::minutes(3));

// Copies the built program into `priecinok` with `subor` (when given) as its
// inputs/MATICE.TXT; returns the copy's path.
std::filesystem::path PripravProgram(const std::filesystem::path& priecinok,
                                     const std::optional<std::string>& subor);

// The path in UTF-8, whatever the platform's own encoding.
std::string Utf8(const std::filesystem::path& cesta);

// Every path below `koren`, for telling whether a run left anything behind.
std::string ZoznamSuborov(const std::filesystem::path& koren);
