#include "skuska/Spustitelny.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace fs = std::filesystem;

namespace matice::Skuska {

namespace {

// The ELF machine of the processor the checker runs on: its programs are the ones that start.
#if defined(__x86_64__)
constexpr std::uint16_t Stroj = 62;
#elif defined(__aarch64__)
constexpr std::uint16_t Stroj = 183;
#else
constexpr std::uint16_t Stroj = 0;  // not known here: any ELF program is taken
#endif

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

constexpr const char* Prelozte =
    "najprv ho prelozte, napriklad g++ -std=c++20 -O2 -o moj-program moj-program.cpp, a skuste "
    "vysledny program";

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
    zaciatok.resize(static_cast<std::size_t>(vstup.gcount()));
    if (zaciatok.empty()) return "je to prazdny subor";
    const auto bajt = [&](std::size_t i) {
        return i < zaciatok.size() ? static_cast<unsigned char>(zaciatok[i]) : 0U;
    };
    if (zaciatok.starts_with("\x7f"
                             "ELF")) {
        const auto stroj = static_cast<std::uint16_t>(bajt(5) == 2 ? bajt(18) << 8 | bajt(19)
                                                                   : bajt(19) << 8 | bajt(18));
        if (Stroj != 0 && stroj != Stroj)
            return "je to program pre iny procesor (" + NazovStroja(stroj) + "), tento system je " +
                   NazovStroja(Stroj) + ": prelozte ho tu";
        return std::nullopt;
    }
    if (zaciatok.starts_with("#!")) {
        std::string_view riadok = std::string_view(zaciatok).substr(2);
        riadok = riadok.substr(0, riadok.find('\n'));
        riadok.remove_prefix(std::min(riadok.find_first_not_of(" \t"), riadok.size()));
        const std::string interpreter(riadok.substr(0, riadok.find_first_of(" \t\r")));
        std::error_code chyba;
        if (interpreter.empty() || !fs::is_regular_file(interpreter, chyba))
            return "je to skript, ale jeho interpreter " +
                   (interpreter.empty() ? std::string("(nijaky)") : interpreter) + " tu nie je";
        return std::nullopt;
    }
    if (zaciatok.starts_with("MZ"))
        return std::string("je to program pre Windows; pre tento system ") + Prelozte;
    for (const std::string_view macho : {"\xfe\xed\xfa\xce", "\xfe\xed\xfa\xcf", "\xce\xfa\xed\xfe",
                                         "\xcf\xfa\xed\xfe", "\xca\xfe\xba\xbe"})
        if (zaciatok.starts_with(macho))
            return std::string("je to program pre macOS; pre tento system ") + Prelozte;
    if (JeText(zaciatok)) {
        const std::string pripona = subor.extension().string();
        const bool zdrojovy = pripona == ".cpp" || pripona == ".cc" || pripona == ".cxx" ||
                              pripona == ".c" || pripona == ".h" || pripona == ".hpp";
        return std::string(zdrojovy ? "je to zdrojovy subor, nie program: "
                                    : "je to text, nie program (zdrojovy subor?): ") +
               Prelozte;
    }
    return "nie je to program, ktory tento system spusti";
}

}  // namespace matice::Skuska
