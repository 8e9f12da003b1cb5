#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "pripady/Pripady.h"
#include "skuska/Skusanie.h"

// The checker's reports of programs graded on the cases: JUnit XML for automatic grading,
// and for a class a table, CSV and a page.
namespace matice::Skuska {

using ZoznamPripadov = std::vector<const Pripady::Pripad*>;

// One program's grades: a student's submission, or the one program checked.
struct Vysledky {
    std::string meno;
    std::string problem;  // why nothing was run, where nothing was (then every case failed)
    std::vector<VysledokPripadu> pripady;  // by case, where the program ran

    std::size_t Uspechov() const;
    std::size_t Zlyhani(std::size_t pripadov) const;
    // The first case that failed, pripady.size() where none did.
    std::size_t PrvyZlyhany() const;
    double Sekund() const;
};

// A JUnit file whose test suite is `vysledky.meno`, a test case for each case.
void ZapisJunit(const std::filesystem::path& subor, const ZoznamPripadov& pripady,
                const Vysledky& vysledky);

// A line per submission (its name, passed, failed, the first failing case and its kind), then
// the total.
std::string Tabulka(const ZoznamPripadov& pripady, const std::vector<Vysledky>& trieda);

// RFC 4180: a header and a row per submission, lines ending in CR LF, UTF-8.
std::string Csv(const ZoznamPripadov& pripady, const std::vector<Vysledky>& trieda);

// One page that opens from a file and loads nothing: the students by the cases, each cell its
// result, then each student's failing cases as the checker shows them. Everything a program
// printed stands in it as text.
std::string Html(const ZoznamPripadov& pripady, const std::vector<Vysledky>& trieda);

// Writes a file whole; throws std::runtime_error where it cannot.
void ZapisSubor(const std::filesystem::path& cesta, const std::string& obsah);

}  // namespace matice::Skuska
