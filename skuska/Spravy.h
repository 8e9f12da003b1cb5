#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "skuska/Skusanie.h"

// The checker's reports of programs graded on the cases: the report of one program, JUnit XML
// for automatic grading, and for a class a table, CSV and a page. Each counts the cases and,
// where it was checked, the key wait (Nastavenia::klaves).
namespace matice::Skuska {

// The report of one program's checks, without the summary line. By default the passing cases
// are a count, and the cases that fail for one reason (Hodnotenie::skupina) are their first
// case whole, with its context, and the others by name; with `podrobne` every case, each
// failing one whole. Then the key wait.
std::string Sprava(const Nastavenia& nastavenia, const Vysledky& vysledky, bool podrobne);

// "N passed, N failed".
std::string Sucet(const Nastavenia& nastavenia, const Vysledky& vysledky);

// Whether every check passed.
bool Uspech(const Nastavenia& nastavenia, const Vysledky& vysledky);

// A JUnit file whose test suite is `vysledky.meno`, a test case for each check.
void ZapisJunit(const std::filesystem::path& subor, const Nastavenia& nastavenia,
                const Vysledky& vysledky);

// A line per submission (its name, passed, failed, the first failing check and its kind),
// then the total.
std::string Tabulka(const Nastavenia& nastavenia, const std::vector<Vysledky>& trieda);

// RFC 4180: a header and a row per submission, lines ending in CR LF, UTF-8.
std::string Csv(const Nastavenia& nastavenia, const std::vector<Vysledky>& trieda);

// One page that opens from a file and loads nothing: the students by the checks, each cell its
// result, then each student's failing checks as the checker shows them. Everything a program
// printed stands in it as text.
std::string Html(const Nastavenia& nastavenia, const std::vector<Vysledky>& trieda);

// Text as XML and HTML take it: the five special characters escaped, control characters but
// tab and line breaks left out.
std::string XmlText(std::string_view text);

// Writes a file whole; throws std::runtime_error where it cannot.
void ZapisSubor(const std::filesystem::path& cesta, const std::string& obsah);

}  // namespace matice::Skuska
