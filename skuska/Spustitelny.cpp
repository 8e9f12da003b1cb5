/*
 * Decides from a file's first 512 bytes whether this system can start it, and otherwise returns a
 * Slovak sentence for the student. NieJeProgram compares the leading signature with Tento and
 * Stroj, both fixed at compile time, and looks for plain text only after the signatures.
 * OznacenyAkoProgram is independent of it: it asks about the permission or extension and never
 * reads the contents.
 */
#include "skuska/Spustitelny.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "spustac/Priecinok.h"

namespace fs = std::filesystem;

namespace matice::Skuska {

namespace {

// The kind of program that this system starts.
enum class Format { Elf, Pe, MachO };
#if defined(_WIN32)
constexpr Format Tento = Format::Pe;
#elif defined(__APPLE__)
constexpr Format Tento = Format::MachO;
#else
// Any system other than Windows and macOS is taken to start ELF programs.
constexpr Format Tento = Format::Elf;
#endif

// The ELF machine of the processor the checker runs on: its programs are the ones that start.
#if defined(__x86_64__)
constexpr std::uint16_t Stroj = 62;
#elif defined(__aarch64__)
constexpr std::uint16_t Stroj = 183;
#else
constexpr std::uint16_t Stroj = 0;  // not known here: any ELF program is taken
#endif

// A machine without a name here is shown by its number, such as "stroj 8".
std::string NazovStroja(std::uint16_t stroj) {
    switch (stroj) {
        case 3:
            return "32-bitovy x86";
        case 40:
            return "32-bitovy ARM";
        case 62:
            return "x86-64";
        case 183:
            return "64-bitovy ARM";
        case 243:
            return "RISC-V";
    }
    return "stroj " + std::to_string(stroj);
}

#ifdef _WIN32
constexpr const char* Prelozte =
    "najprv ho prelozte, napriklad cl /std:c++20 /EHsc /O2 moj-program.cpp alebo g++ -std=c++20 "
    "-O2 -o moj-program.exe moj-program.cpp, a skuste vysledny program";
#else
// Continues a sentence, so it begins in lower case and callers put a colon or semicolon before it.
constexpr const char* Prelozte =
    "najprv ho prelozte, napriklad g++ -std=c++20 -O2 -o moj-program moj-program.cpp, a skuste "
    "vysledny program";
#endif

// A program of another system: which, and what to do.
std::string InySystem(const char* system) {
    return std::string("je to program pre ") + system + "; pre tento system " + Prelozte;
}

// A single zero byte or other control character makes the content binary. Bytes from 0x80 up count
// as text, so accented UTF-8 passes.
bool JeText(std::string_view zaciatok) {
    return std::all_of(zaciatok.begin(), zaciatok.end(), [](char znak) {
        const auto bajt = static_cast<unsigned char>(znak);
        return bajt >= 0x20 || znak == '\n' || znak == '\r' || znak == '\t' || bajt >= 0x80;
    });
}

}  // namespace

std::optional<std::string> NieJeProgram(const fs::path& subor) {
    std::ifstream vstup(subor, std::ios::binary);
    std::string zaciatok(512, '\0');
    vstup.read(zaciatok.data(), static_cast<std::streamsize>(zaciatok.size()));
    // A file shorter than 512 bytes ends the read early; gcount gives the bytes really read, and
    // the padding zeros are cut off before JeText could see them.
    zaciatok.resize(static_cast<std::size_t>(vstup.gcount()));
    if (zaciatok.empty()) return "je to prazdny subor";
    // Gives 0 past the end, so a cut-off header can be examined without reading outside the
    // string.
    const auto bajt = [&](std::size_t i) {
        return i < zaciatok.size() ? static_cast<unsigned char>(zaciatok[i]) : 0U;
    };
    // The literal is split because E is a hexadecimal digit and would otherwise join the \x7f
    // escape.
    if (zaciatok.starts_with("\x7f"
                             "ELF")) {
        if (Tento != Format::Elf) return InySystem("Linux");
        // Byte 5 of an ELF header tells the byte order, 2 being big-endian, and bytes 18 and 19
        // hold the machine. Little-endian B7 00 gives 0 << 8 | B7, which is 183.
        const auto stroj = static_cast<std::uint16_t>(bajt(5) == 2 ? bajt(18) << 8 | bajt(19)
                                                                   : bajt(19) << 8 | bajt(18));
        if (Stroj != 0 && stroj != Stroj)
            return "je to program pre iny procesor (" + NazovStroja(stroj) + "), tento system je " +
                   NazovStroja(Stroj) + ": prelozte ho tu";
        return std::nullopt;
    }
    if (zaciatok.starts_with("#!")) {
        if (Tento == Format::Pe)
            return std::string("je to skript; Windows spusti len program (.exe): ") + Prelozte;
        std::string_view riadok = std::string_view(zaciatok).substr(2);
        riadok = riadok.substr(0, riadok.find('\n'));
        // On a blank line the search returns npos; the minimum then removes the whole line and
        // leaves the interpreter empty.
        riadok.remove_prefix(std::min(riadok.find_first_not_of(" \t"), riadok.size()));
        // `#! /usr/bin/env python3` gives `/usr/bin/env`: arguments are cut off, so only env
        // itself is looked for. Stopping at CR keeps a Windows line end out of the path.
        const std::string interpreter(riadok.substr(0, riadok.find_first_of(" \t\r")));
        std::error_code chyba;
        // The overload with an error code answers false for a path that cannot be examined,
        // instead of throwing.
        if (interpreter.empty() || !fs::is_regular_file(interpreter, chyba))
            return "je to skript, ale jeho interpreter " +
                   (interpreter.empty() ? std::string("(nijaky)") : interpreter) + " tu nie je";
        return std::nullopt;
    }
    if (zaciatok.starts_with("MZ")) {
        if (Tento != Format::Pe) return InySystem("Windows");
        return std::nullopt;
    }
    // The third and fourth signatures are the first two with their bytes reversed, for the other
    // byte order.
    for (const std::string_view macho : {"\xfe\xed\xfa\xce", "\xfe\xed\xfa\xcf", "\xce\xfa\xed\xfe",
                                         "\xcf\xfa\xed\xfe", "\xca\xfe\xba\xbe"})
        if (zaciatok.starts_with(macho)) {
            if (Tento != Format::MachO) return InySystem("macOS");
            return std::nullopt;
        }
    // Must follow the "#!" test, as a script is text too. The extension only chooses the wording.
    if (JeText(zaciatok)) {
        const std::string pripona = Spustac::Utf8(subor.extension());
        const bool zdrojovy = pripona == ".cpp" || pripona == ".cc" || pripona == ".cxx" ||
                              pripona == ".c" || pripona == ".h" || pripona == ".hpp";
        return std::string(zdrojovy ? "je to zdrojovy subor, nie program: "
                                    : "je to text, nie program (zdrojovy subor?): ") +
               Prelozte;
    }
    return "nie je to program, ktory tento system spusti";
}

bool OznacenyAkoProgram(const fs::path& subor) {
#ifdef _WIN32
    std::string pripona = Spustac::Utf8(subor.extension());
    // Lower-casing lets `.EXE` match; tolower needs the unsigned cast, as negative values are
    // undefined for it.
    for (char& znak : pripona)
        znak = static_cast<char>(std::tolower(static_cast<unsigned char>(znak)));
    return pripona == ".exe";
#else
    // Asks for the user who runs the checker, so execute permission granted only to others does
    // not count.
    return ::access(subor.c_str(), X_OK) == 0;
#endif
}

}  // namespace matice::Skuska
