#include "skuska/Triedy.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "kontroly/Kontroly.h"
#include "skuska/Skusanie.h"
#include "skuska/Spravy.h"
#include "spustac/Priecinok.h"

namespace fs = std::filesystem;

namespace matice::Skuska {

namespace {

using Kontroly::Kontrola;

// The four headers that the exercise's classes have; the checks include them by these names.
constexpr const char* Hlavicky[] = {"Komplex.h", "Matica.h", "StvorcovaMatica.h",
                                    "KomplexnaMatica.h"};

// What compiling one check's program says, alone; one at a time, since the builds of one
// folder do not run side by side.
// The command that builds in `zostava`, in the configuration without the debug runtime's
// checks (which Visual Studio's AddressSanitizer does not take), with `dalsie` after it.
std::vector<std::string> Zostav(const fs::path& zostava, std::vector<std::string> dalsie) {
    std::vector<std::string> prikaz = {"cmake", "--build", Spustac::Utf8(zostava), "--config",
                                       "RelWithDebInfo"};
    prikaz.insert(prikaz.end(), dalsie.begin(), dalsie.end());
    return prikaz;
}

std::string ChybaPrekladu(const fs::path& zostava, const std::string& ciel) {
    static std::mutex jeden;
    const std::lock_guard<std::mutex> zamok(jeden);
    return Spustac::SpustiNastroj(Zostav(zostava, {"--target", ciel}), zostava).vystup;
}

// What tells the generator's build tool to go on past a target that fails: make's and
// NMake's own flag, Ninja's with no bound; MSBuild goes on with the other projects itself.
std::vector<std::string> PokracujPoChybe(const std::string& generator) {
    if (generator.starts_with("Ninja")) return {"--", "-k", "0"};
    if (generator == "NMake Makefiles") return {"--", "/K"};
    if (generator.ends_with("Makefiles")) return {"--", "-k"};
    return {};
}

// The first line of a compiler's output that says an error, shortened to one line.
std::string PrvaChyba(const std::string& vystup) {
    std::istringstream riadky(vystup);
    for (std::string riadok; std::getline(riadky, riadok);)
        if (riadok.find("error") != std::string::npos) return riadok.substr(0, 300);
    std::string posledny;
    for (std::istringstream znova(vystup); std::getline(znova, posledny);) {
    }
    return posledny.substr(0, 300);
}

std::string Obsah(const fs::path& subor) {
    std::ifstream vstup(subor, std::ios::binary);
    return {std::istreambuf_iterator<char>(vstup), {}};
}

// The generator that CMake chose for the build in `zostava`, from its cache.
std::string Generator(const fs::path& zostava) {
    std::istringstream riadky(Obsah(zostava / "CMakeCache.txt"));
    const std::string kluc = "CMAKE_GENERATOR:INTERNAL=";
    for (std::string riadok; std::getline(riadky, riadok);)
        if (riadok.starts_with(kluc)) {
            if (!riadok.empty() && riadok.back() == '\r') riadok.pop_back();
            return riadok.substr(kluc.size());
        }
    return "";
}

#ifdef _WIN32
constexpr const char* Pripona = ".exe";
#else
constexpr const char* Pripona = "";
#endif

// Whether a source defines main: the program's entry point, left out with the driver.
bool MaMain(const std::string& text) {
    for (std::size_t kde = 0; (kde = text.find("main", kde)) != std::string::npos; kde += 4) {
        const bool zaciatok =
            kde == 0 ||
            !(std::isalnum(static_cast<unsigned char>(text[kde - 1])) || text[kde - 1] == '_');
        std::size_t za = kde + 4;
        while (za < text.size() && (text[za] == ' ' || text[za] == '\t')) ++za;
        const std::size_t pred = text.find_last_not_of(" \t\n", kde == 0 ? 0 : kde - 1);
        const bool int_ =
            pred != std::string::npos && pred >= 2 && text.compare(pred - 2, 3, "int") == 0;
        if (zaciatok && int_ && za < text.size() && text[za] == '(') return true;
    }
    return false;
}

struct Subory {
    std::vector<fs::path> zdroje;      // the student's sources, all but the one with main
    std::vector<fs::path> priecinky;   // every folder that holds a header
    std::vector<std::string> chybaju;  // the exercise's headers not found
};

// The student's folder as they have it, laid out as the exercise lays it out or flat: no
// build folder, no hidden one.
Subory NajdiSubory(const fs::path& koren) {
    Subory subory;
    std::map<std::string, bool> najdene;
    std::vector<fs::path> priecinky = {koren};
    std::error_code chyba;
    for (auto it = fs::recursive_directory_iterator(koren, chyba);
         it != fs::recursive_directory_iterator(); it.increment(chyba)) {
        const fs::path cesta = it->path();
        const std::string meno = Spustac::Utf8(cesta.filename());
        if (it->is_directory(chyba)) {
            if (meno.starts_with(".") || meno.starts_with("build") || meno == "CMakeFiles" ||
                meno.starts_with("cmake-build") || it.depth() >= 3)
                it.disable_recursion_pending();
            continue;
        }
        const std::string pripona = Spustac::Utf8(cesta.extension());
        if (pripona == ".h" || pripona == ".hpp") {
            najdene[meno] = true;
            if (std::find(priecinky.begin(), priecinky.end(), cesta.parent_path()) ==
                priecinky.end())
                priecinky.push_back(cesta.parent_path());
        } else if ((pripona == ".cpp" || pripona == ".cc" || pripona == ".cxx") &&
                   !MaMain(Obsah(cesta))) {
            subory.zdroje.push_back(cesta);
        }
    }
    std::sort(subory.zdroje.begin(), subory.zdroje.end());
    subory.priecinky = priecinky;
    for (const char* hlavicka : Hlavicky)
        if (!najdene[hlavicka]) subory.chybaju.push_back(hlavicka);
    return subory;
}

// A path in a CMake bracket argument: nothing in it is taken for syntax.
std::string VCMake(const fs::path& cesta) {
    return "[==[" + Spustac::Utf8(fs::absolute(cesta)) + "]==]";
}

void Zapis(const fs::path& subor, const std::string& obsah) {
    fs::create_directories(subor.parent_path());
    std::ofstream(subor, std::ios::binary) << obsah;
}

// The project that builds the student's classes and a program for each check.
void NapisProjekt(const fs::path& kam, const Subory& subory) {
    Zapis(kam / "kontroly" / "Overenie.h", Kontroly::Overenie());
    Zapis(kam / "kontroly" / "TabulkaKontrol.h", Kontroly::TabulkaKontrol());
    std::ostringstream cmake;
    cmake
        << "cmake_minimum_required(VERSION 3.16)\nproject(kontroly_tried CXX)\n"
           "set(CMAKE_CXX_STANDARD 20)\nset(CMAKE_CXX_STANDARD_REQUIRED ON)\n"
           "set(CMAKE_CXX_EXTENSIONS OFF)\n"
           // The configuration built is the checker's (Zostav) and its flags the ones below.
           "set(CMAKE_CXX_FLAGS_RELWITHDEBINFO \"\")\n"
           // The programs in one folder, whatever configurations the generator has.
           "set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)\n"
           "foreach(k DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)\n"
           "    set(CMAKE_RUNTIME_OUTPUT_DIRECTORY_${k} ${CMAKE_BINARY_DIR}/bin)\nendforeach()\n"
           "include(CheckCXXSourceCompiles)\n"
           // Visual Studio's compiler has AddressSanitizer alone (where it is new enough);
           // GCC and Clang both it and UndefinedBehaviorSanitizer, where their runtimes are.
           "if(MSVC)\n"
           "    set(sanitizery /fsanitize=address)\n    set(volby /Zi /Od)\n"
           "else()\n"
           "    set(sanitizery -fsanitize=address,undefined)\n"
           "    set(volby -g -O1 -fno-omit-frame-pointer)\nendif()\n"
           "set(CMAKE_REQUIRED_FLAGS ${sanitizery})\n"
           "set(CMAKE_REQUIRED_LINK_OPTIONS ${sanitizery})\n"
           "check_cxx_source_compiles(\"int main() { return 0; }\" SANITIZERY)\n"
           "unset(CMAKE_REQUIRED_FLAGS)\nunset(CMAKE_REQUIRED_LINK_OPTIONS)\n"
           "set(spojenie \"\")\n"
           "if(SANITIZERY)\n"
           "    list(APPEND volby ${sanitizery})\n"
           "    if(NOT MSVC)\n"
           "        list(APPEND volby -fno-sanitize-recover=all)\n"
           "        set(spojenie ${sanitizery})\n    endif()\nendif()\n"
           // A destructor's last writes into its object stay, for the checks that read them.
           "if(CMAKE_CXX_COMPILER_ID STREQUAL \"GNU\")\n    list(APPEND volby -fno-lifetime-dse)\n"
           "endif()\n"
           "file(WRITE ${CMAKE_BINARY_DIR}/sanitizery.txt \"${SANITIZERY}\")\n"
           "add_library(triedy STATIC";
    for (const fs::path& zdroj : subory.zdroje) cmake << "\n    " << VCMake(zdroj);
    cmake << ")\ntarget_include_directories(triedy PUBLIC";
    for (const fs::path& priecinok : subory.priecinky) cmake << "\n    " << VCMake(priecinok);
    cmake << ")\ntarget_compile_options(triedy PRIVATE ${volby})\n";
    for (const Kontrola& kontrola : Kontroly::Vsetky()) {
        const std::string n = std::to_string(kontrola.cislo);
        Zapis(kam / "kontroly" / ("kontrola_" + n + ".cpp"),
              "#define MATICE_KONTROLA " + n + "\n#include \"kontroly/TabulkaKontrol.h\"\n");
        cmake
            << "add_executable(kontrola_" << n << " kontroly/kontrola_" << n << ".cpp)\n"
            << "target_include_directories(kontrola_" << n << " PRIVATE ${CMAKE_SOURCE_DIR})\n"
            << "target_compile_options(kontrola_" << n << " PRIVATE ${volby})\n"
            << "target_compile_definitions(kontrola_" << n
            << " PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:MATICE_OBJEKT_PO_DESTRUKTORE>)\n"
            << "target_link_libraries(kontrola_" << n << " PRIVATE triedy)\n"
            << "target_link_options(kontrola_" << n << " PRIVATE ${spojenie})\n";
    }
    Zapis(kam / "CMakeLists.txt", cmake.str());
}

// What a sanitizer's report says, in a sentence, with the first frame in the student's code.
std::string Sanitizer(const std::string& chyby, const fs::path& ziak) {
    struct Druh {
        const char* anglicky;
        const char* slovensky;
    };
    const Druh druhy[] = {
        {"heap-use-after-free", "pouzitie uz uvolnenej pamate"},
        {"attempting double-free", "dvojite uvolnenie pamate"},
        {"heap-buffer-overflow", "pristup za koniec alokovaneho pola"},
        {"alloc-dealloc-mismatch",
         "uvolnenie inym sposobom, nez bola pamat alokovana (new[] "
         "s delete[], new s delete)"},
        {"detected memory leaks", "neuvolnena pamat"},
        {"attempting free on address which was not malloc",
         "uvolnenie adresy, ktora nebola "
         "alokovana"},
        {"stack-buffer-overflow", "pristup mimo pola na zasobniku"},
        {"SEGV", "pristup na neplatnu adresu"},
        {"runtime error", "nedefinovane spravanie"},
    };
    std::string druh = "chyba pamate";
    for (const Druh& d : druhy) {
        if (chyby.find(d.anglicky) != std::string::npos) {
            druh = std::string(d.slovensky) + " (" + d.anglicky + ")";
            break;
        }
    }
    const std::string nastroj = chyby.find("LeakSanitizer") != std::string::npos ? "LeakSanitizer"
                                : chyby.find("runtime error") != std::string::npos
                                    ? "UndefinedBehaviorSanitizer"
                                    : "AddressSanitizer";
    // The first frame of the report in a file of the student's.
    const std::string koren = Spustac::Utf8(fs::absolute(ziak).lexically_normal());
    std::istringstream riadky(chyby);
    for (std::string riadok; std::getline(riadky, riadok);) {
        const std::size_t kde = riadok.find(koren);
        if (kde == std::string::npos) continue;
        std::string miesto = riadok.substr(kde + koren.size());
        if (!miesto.empty() && miesto.front() == '/') miesto.erase(0, 1);
        const std::size_t v = riadok.find(" in ");
        std::string funkcia;
        if (v != std::string::npos && v < kde) funkcia = riadok.substr(v + 4, kde - v - 5);
        std::string veta = nastroj;
        veta.append(": ").append(druh).append(", vo vasom kode ").append(miesto);
        if (!funkcia.empty()) veta += " (" + funkcia + ")";
        return veta;
    }
    return nastroj + ": " + druh;
}

struct Vysledok {
    bool uspech = false;
    std::vector<std::string> riadky;  // under the check's line
};

Vysledok Vyhodnot(const VysledokBehu& beh, const NastaveniaTried& nastavenia,
                  const fs::path& ziak) {
    Vysledok v;
    if (beh.casVyprsal) {
        v.riadky.push_back("neskoncila do " +
                           std::to_string(nastavenia.obmedzenia.cas.count() / 1000) +
                           " s (nekonecny cyklus?)");
        return v;
    }
    if (beh.chyby.find("Sanitizer") != std::string::npos ||
        beh.chyby.find("runtime error:") != std::string::npos) {
        v.riadky.push_back(Sanitizer(beh.chyby, ziak));
        return v;
    }
    if (beh.vystup.starts_with("ZLYHANIE\n")) {
        std::istringstream riadky(beh.vystup.substr(9));
        std::string ocakava, naslo;
        std::getline(riadky, ocakava);
        std::getline(riadky, naslo);
        v.riadky = {"ocakava sa: " + ocakava, "naslo sa:   " + naslo};
        return v;
    }
    if (!beh.pad.empty()) {
        v.riadky.push_back("skoncila " + beh.pad);
        return v;
    }
    if (beh.kod != 0) {
        v.riadky.push_back(
            "skoncila s kodom " + std::to_string(beh.kod) +
            (beh.vystup.empty() ? "" : ", vypisala \"" + beh.vystup.substr(0, 200) + "\""));
        return v;
    }
    v.uspech = true;
    return v;
}

}  // namespace

int SkusajTriedy(const fs::path& priecinok, const std::optional<fs::path>& junit,
                 const NastaveniaTried& nastavenia) {
    if (!fs::is_directory(priecinok)) {
        std::cerr << "matice-skuska: " << Spustac::Utf8(priecinok) << " nie je priecinok\n";
        return 2;
    }
    const Subory subory = NajdiSubory(priecinok);
    if (!subory.chybaju.empty()) {
        std::cerr << "matice-skuska: v priecinku " << Spustac::Utf8(priecinok) << " chyba hlavicka "
                  << subory.chybaju.front() << " (triedy zadania su v Komplex.h, Matica.h, "
                  << "StvorcovaMatica.h a KomplexnaMatica.h)\n";
        return 2;
    }
    const DocasnyPriecinok docasny("matice-triedy-");
    const fs::path projekt = docasny.Cesta() / "projekt";
    const fs::path zostava = docasny.Cesta() / "zostava";
    NapisProjekt(projekt, subory);
    const Spustac::Vysledok nastavenie = Spustac::SpustiNastroj(
        {"cmake", "-S", Spustac::Utf8(projekt), "-B", Spustac::Utf8(zostava)}, docasny.Cesta());
    if (nastavenie.kod != 0) {
        std::cerr << "matice-skuska: triedy sa nedaju zostavit: "
                  << (nastavenie.kod == 127 ? "CMake nie je v PATH (nainstalujte balik cmake)"
                                            : PrvaChyba(nastavenie.vystup))
                  << '\n';
        return 2;
    }
    const Spustac::Vysledok kniznica =
        Spustac::SpustiNastroj(Zostav(zostava, {"--target", "triedy"}), docasny.Cesta());
    if (kniznica.kod != 0) {
        std::cerr << "matice-skuska: vase triedy sa nedaju prelozit: " << PrvaChyba(kniznica.vystup)
                  << '\n';
        return 2;
    }
    const bool sanitizery = Obsah(zostava / "sanitizery.txt") == "1";

    // Each check built and run on its own: one that does not compile, crashes or hangs fails
    // alone.
    // All at once, going on past those that do not compile; each of those then alone, for its
    // own first error.
    const auto& kontroly = Kontroly::Vsetky();
    std::vector<std::string> vsetky = {"--parallel", std::to_string(nastavenia.vlakien)};
    for (std::string& slovo : PokracujPoChybe(Generator(zostava))) vsetky.push_back(slovo);
    Spustac::SpustiNastroj(Zostav(zostava, vsetky), docasny.Cesta());
    std::vector<Vysledok> vysledky(kontroly.size());
    Obmedzenia obmedzenia = nastavenia.obmedzenia;
    if (sanitizery) obmedzenia.pamat = 0;  // their shadow takes terabytes of address space
    Paralelne(kontroly.size(), nastavenia.vlakien, [&](std::size_t i) {
        const std::string ciel = "kontrola_" + std::to_string(kontroly[i].cislo);
        const fs::path program = zostava / "bin" / (ciel + Pripona);
        if (!fs::exists(program)) {
            vysledky[i].riadky = {"neprelozi sa: " + PrvaChyba(ChybaPrekladu(zostava, ciel))};
            return;
        }
        const VysledokBehu beh = Spusti(program, std::nullopt, "", obmedzenia, nastavenia.izolacia);
        vysledky[i] = Vyhodnot(beh, nastavenia, priecinok);
    });

    std::size_t uspechov = 0;
    for (std::size_t i = 0; i < kontroly.size(); ++i) {
        if (vysledky[i].uspech) {
            ++uspechov;
            continue;
        }
        std::cout << "ZLYHANIE  " << kontroly[i].trieda << ": " << kontroly[i].operacia << '\n'
                  << "    pravidlo:   " << kontroly[i].pravidlo << '\n';
        for (const std::string& riadok : vysledky[i].riadky) std::cout << "    " << riadok << '\n';
    }
    if (uspechov > 0) std::cout << "USPECH    " << uspechov << " kontrol\n";
    if (!sanitizery)
        std::cout
            << "(prekladac nema sanitizery: pamat sa kontroluje len tym, co vidno bez nich)\n";
    const std::size_t zlyhani = kontroly.size() - uspechov;
    std::cout << uspechov << " passed, " << zlyhani << " failed\n";

    if (junit) {
        std::ostringstream xml;
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"matice-skuska\" "
               "tests=\""
            << kontroly.size() << "\" failures=\"" << zlyhani
            << "\">\n  <testsuite name=\"triedy\" "
            << "tests=\"" << kontroly.size() << "\" failures=\"" << zlyhani << "\">\n";
        for (std::size_t i = 0; i < kontroly.size(); ++i) {
            xml << "    <testcase classname=\"" << XmlText(kontroly[i].trieda) << "\" name=\""
                << XmlText(kontroly[i].operacia) << "\"";
            if (vysledky[i].uspech) {
                xml << "/>\n";
                continue;
            }
            xml << ">\n      <failure type=\"ZLYHANIE\" message=\"" << XmlText(kontroly[i].pravidlo)
                << "\">";
            for (const std::string& riadok : vysledky[i].riadky) xml << XmlText(riadok) << '\n';
            xml << "</failure>\n    </testcase>\n";
        }
        xml << "  </testsuite>\n</testsuites>\n";
        ZapisSubor(*junit, xml.str());
    }
    return zlyhani == 0 ? 0 : 1;
}

}  // namespace matice::Skuska
