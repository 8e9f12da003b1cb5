#include "skuska/Skusanie.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace matice::Skuska {

namespace {

// Runs uloha(0) .. uloha(pocet - 1) on `vlakien` threads, in order of their numbers as
// threads come free. The first exception ends the taking of new ones and is thrown here once
// the runs under way have ended.
void Paralelne(std::size_t pocet, unsigned vlakien, const std::function<void(std::size_t)>& uloha) {
    std::atomic<std::size_t> dalsia{0};
    std::atomic<bool> koniec{false};
    std::exception_ptr chyba;
    std::mutex zamokChyby;
    const auto pracuj = [&] {
        while (!koniec) {
            const std::size_t i = dalsia++;
            if (i >= pocet) return;
            try {
                uloha(i);
            } catch (...) {
                const std::lock_guard<std::mutex> zamok(zamokChyby);
                if (!chyba) chyba = std::current_exception();
                koniec = true;
            }
        }
    };
    std::vector<std::thread> vlakna;
    const std::size_t pomocnikov = std::min<std::size_t>(std::max(vlakien, 1U), pocet);
    for (std::size_t i = 1; i < pomocnikov; ++i) vlakna.emplace_back(pracuj);
    pracuj();
    for (std::thread& vlakno : vlakna) vlakno.join();
    if (chyba) std::rethrow_exception(chyba);
}

std::string SCrLf(const std::string& text) {
    std::string vysledok;
    vysledok.reserve(text.size() + text.size() / 8);
    for (const char znak : text) {
        if (znak == '\n') vysledok += '\r';
        vysledok += znak;
    }
    return vysledok;
}

}  // namespace

std::vector<VysledokBehu> Ocakavane(const fs::path& vzor, const Nastavenia& nastavenia) {
    std::vector<VysledokBehu> vysledky(nastavenia.pripady.size());
    Paralelne(vysledky.size(), nastavenia.vlakien, [&](std::size_t i) {
        const Pripady::Pripad& pripad = *nastavenia.pripady[i];
        vysledky[i] =
            Spusti(vzor, pripad.vstup, pripad.zadania, nastavenia.obmedzenia, nastavenia.izolacia);
        if (nastavenia.crlf) vysledky[i].vystup = SCrLf(vysledky[i].vystup);
    });
    return vysledky;
}

std::vector<std::vector<VysledokPripadu>> Skusaj(const std::vector<fs::path>& programy,
                                                 const std::vector<VysledokBehu>& ocakavane,
                                                 const Nastavenia& nastavenia,
                                                 const std::function<void(std::size_t)>& hotovy) {
    const std::size_t pripadov = nastavenia.pripady.size();
    std::vector<std::vector<VysledokPripadu>> vysledky(programy.size(),
                                                       std::vector<VysledokPripadu>(pripadov));
    // The cases of a program still to grade, so that its end is told once.
    std::vector<std::atomic<std::size_t>> zostava(programy.size());
    for (auto& pocet : zostava) pocet = pripadov;
    std::mutex zamokHotovych;
    Paralelne(programy.size() * pripadov, nastavenia.vlakien, [&](std::size_t i) {
        const std::size_t p = i / pripadov;
        const std::size_t c = i % pripadov;
        const Pripady::Pripad& pripad = *nastavenia.pripady[c];
        const auto zaciatok = std::chrono::steady_clock::now();
        const VysledokBehu skutocny = Spusti(programy[p], pripad.vstup, pripad.zadania,
                                             nastavenia.obmedzenia, nastavenia.izolacia);
        VysledokPripadu& vysledok = vysledky[p][c];
        vysledok.sekund =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - zaciatok).count();
        vysledok.hodnotenie = Ohodnot(ocakavane[c], skutocny, nastavenia.obmedzenia);
        if (--zostava[p] == 0 && hotovy) {
            const std::lock_guard<std::mutex> zamok(zamokHotovych);
            hotovy(p);
        }
    });
    return vysledky;
}

}  // namespace matice::Skuska
