// The WebAssembly tests run under node, and start the program under node as a user does,
// through node's child_process (SpustenieWeb.js).
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

// SpustenieWeb.js does the work; the command's words come separated by NUL bytes.
EM_JS(int, MaticeSpusti,
      (const char* slova, int dlzkaSlov, const char* pracovny, const char* vstup, int dlzkaVstupu,
       int vystup, int sekund),
      {
          const text = new TextDecoder().decode(HEAPU8.subarray(slova, slova + dlzkaSlov));
          return Module.maticeSpusti(text.split(String.fromCharCode(0)), UTF8ToString(pracovny),
                                     Buffer.from(HEAPU8.subarray(vstup, vstup + dlzkaVstupu)),
                                     vystup, sekund);
      });

EM_JS(int, MaticeDlzkaBehu, (int ktory), { return Module.poslednyBeh[ktory].length; });

EM_JS(void, MaticeKopirujBeh, (int ktory, char* ciel),
      { HEAPU8.set(Module.poslednyBeh[ktory], ciel); });

std::string Precitaj(int ktory) {
    std::string text(static_cast<std::size_t>(MaticeDlzkaBehu(ktory)), '\0');
    MaticeKopirujBeh(ktory, text.data());
    return text;
}

}  // namespace

Vysledok Spusti(const std::vector<std::string>& prikaz, const fs::path& pracovny,
                const std::string& vstup, const Moznosti& moznosti) {
    // The program is a script: it starts through node, as a program for another processor
    // starts through its emulator.
    std::string slova = MATICE_EMULATOR;
    for (const std::string& slovo : prikaz) slova += '\0' + slovo;
    Vysledok vysledok;
    vysledok.kod =
        MaticeSpusti(slova.data(), static_cast<int>(slova.size()), pracovny.c_str(), vstup.data(),
                     static_cast<int>(vstup.size()), static_cast<int>(moznosti.vystup),
                     static_cast<int>(moznosti.limit.count()));
    vysledok.vystup = Precitaj(0);
    vysledok.chyby = Precitaj(1);
    return vysledok;
}
