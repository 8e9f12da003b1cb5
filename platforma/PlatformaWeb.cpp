// The WebAssembly layer: the program runs in a page's worker or under node, and what it
// needs of its host comes from the host's script through Module (web/pracovnik.js in the
// page, web/hostitel-node.js under node). The page puts the program's folder, with
// inputs/MATICE.TXT, in the module's file system; under node that folder is the one of the
// script started.
#include <emscripten.h>
#include <emscripten/heap.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platforma/Platforma.h"

namespace {

// The program's path into `ciel`, which holds `miesta` bytes with the terminator; the path's
// length in bytes (more than fits: call again with more room), or -1 where the host names none.
EM_JS(int, MaticeCestaProgramu, (char* ciel, int miesta), {
    const cesta = Module.cestaProgramu;
    if (typeof cesta != 'string' || cesta.length == 0) return -1;
    const dlzka = lengthBytesUTF8(cesta);
    if (dlzka < miesta) stringToUTF8(cesta, ciel, miesta);
    return dlzka;
});

EM_JS(int, MaticeChybovyTerminal, (), { return Module.chybovyTerminal ? 1 : 0; });

// Waits, without holding the page, until the host's standard input has more or has ended:
// 1 when there is more to read, 0 at its end. A host that has all of its input from the
// start (node) has nothing to wait for.
EM_ASYNC_JS(int, MaticePockajNaVstup, (), {
    const cakaj = Module.cakajNaVstup;
    return cakaj ? await cakaj() : 0;
});

}  // namespace

namespace matice::Platforma {

StavCesty DajCestuProgramu(RetazecCesty& cesta) {
    std::string kandidat(256, '\0');
    for (;;) {
        const int dlzka = MaticeCestaProgramu(kandidat.data(), static_cast<int>(kandidat.size()));
        if (dlzka <= 0) return StavCesty::ZiadnaCesta;
        if (static_cast<std::size_t>(dlzka) < kandidat.size()) {
            kandidat.resize(static_cast<std::size_t>(dlzka));
            cesta = std::move(kandidat);
            return StavCesty::Ok;
        }
        kandidat.resize(static_cast<std::size_t>(dlzka) + 1);
    }
}

// The module's file system takes paths of any length.
CestaNaOtvorenie::CestaNaOtvorenie(const std::filesystem::path& povodna) : cesta(povodna) {}

CestaNaOtvorenie::~CestaNaOtvorenie() = default;

// All that the program may take is what its memory can still grow to; the host may refuse
// growth sooner, which the program meets as a failed allocation.
VolnaPamat DajVolnuPamat() {
    const std::uint64_t najviac = emscripten_get_heap_max();
    const auto koniec = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const std::uint64_t volna = najviac > koniec ? najviac - koniec : 0;
    return {volna, volna};
}

// No thread is ever started: the module has no shared memory.
std::uint64_t ZasobnikVlakna() { return 0; }

unsigned PocetProcesorov() { return 1; }

void PriForku(void (*)(), void (*)(), void (*)()) {}

bool VystupBezPrekladu() { return false; }

// The page shows standard error as a line of its own, where a progress line belongs.
bool ChybovyVystupJeTerminal() { return MaticeChybovyTerminal() != 0; }

bool PockajNaVstup() {
    // Only a read that found nothing yet: the host's input has not ended.
    if (!std::ferror(stdin) || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    std::clearerr(stdin);
    return MaticePockajNaVstup() != 0;
}

// A page's console takes no escape sequences.
bool VystupJeTerminal() { return false; }

// No console to wait on: a run in a page or under node ends as it ends without a terminal.
void PrecitajKlaves(void (*)(bool)) {}

}  // namespace matice::Platforma
