/*
 * Spreads numbered tasks over threads and, on top of that, runs programs on cases and grades them.
 * The reference's results from Ocakavane go by the caller into Skusaj, which turns each pair of
 * program and run into one task number. Each task writes to its own slot of a vector sized
 * beforehand, so the results themselves need no lock. What threads share is atomic counters, the
 * first exception, and the caller's callback, which runs under a mutex.
 */
#include "skuska/Skusanie.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <numeric>
#include <thread>

namespace fs = std::filesystem;

namespace matice::Skuska {

void Paralelne(std::size_t pocet, unsigned vlakien, const std::function<void(std::size_t)>& uloha) {
    std::atomic<std::size_t> dalsia{0};
    std::atomic<bool> koniec{false};
    std::exception_ptr chyba;
    std::mutex zamokChyby;
    const auto pracuj = [&] {
        while (!koniec) {
            // Read and raised in one atomic step, so no number is drawn twice. With pocet 3 and
            // two threads, 0, 1 and 2 are run, and the threads leave on drawing 3 and 4.
            const std::size_t i = dalsia++;
            if (i >= pocet) return;
            try {
                uloha(i);
            } catch (...) {
                const std::lock_guard<std::mutex> zamok(zamokChyby);
                // Only the first exception is kept; one from a run still under way is dropped.
                if (!chyba) chyba = std::current_exception();
                koniec = true;
            }
        }
    };
    std::vector<std::thread> vlakna;
    // The calling thread works too, so the loop starts at 1: vlakien 4 with pocet 2 starts one
    // helper. A vlakien of 0 counts as 1.
    const std::size_t pomocnikov = std::min<std::size_t>(std::max(vlakien, 1U), pocet);
    for (std::size_t i = 1; i < pomocnikov; ++i) vlakna.emplace_back(pracuj);
    pracuj();
    // The threads use this function's locals by reference, so all must end before it returns or
    // throws. After the joins chyba is read without the lock.
    for (std::thread& vlakno : vlakna) vlakno.join();
    if (chyba) std::rethrow_exception(chyba);
}

namespace {

// Every line break as CR LF; one that is CR LF already (the program's on Windows) stays.
std::string SCrLf(const std::string& text) {
    std::string vysledok;
    vysledok.reserve(text.size() + text.size() / 8);
    for (const char znak : text) {
        // Looks at the text built so far: "a\nb\r\n" becomes "a\r\nb\r\n".
        if (znak == '\n' && (vysledok.empty() || vysledok.back() != '\r')) vysledok += '\r';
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

std::size_t Vysledky::Uspechov() const {
    return static_cast<std::size_t>(
               std::count_if(pripady.begin(), pripady.end(),
                             [](const VysledokPripadu& v) { return Presiel(v.hodnotenie.druh); })) +
           (klaves && klaves->uspech ? 1 : 0);
}

std::size_t Vysledky::PrvyZlyhany() const {
    return static_cast<std::size_t>(
        std::find_if(pripady.begin(), pripady.end(),
                     [](const VysledokPripadu& v) { return !Presiel(v.hodnotenie.druh); }) -
        pripady.begin());
}

double Vysledky::Sekund() const {
    return std::accumulate(pripady.begin(), pripady.end(), 0.0,
                           [](double spolu, const VysledokPripadu& v) { return spolu + v.sekund; });
}

std::vector<Vysledky> Skusaj(const std::vector<fs::path>& programy,
                             const std::vector<VysledokBehu>& ocakavane,
                             const Nastavenia& nastavenia,
                             const std::function<void(std::size_t)>& hotovy) {
    const std::size_t pripadov = nastavenia.pripady.size();
    // A program's runs: its cases, then the key wait.
    const std::size_t uloh = pripadov + (nastavenia.klaves != nullptr ? 1 : 0);
    std::vector<Vysledky> vysledky(programy.size());
    for (Vysledky& v : vysledky) v.pripady.resize(pripadov);
    // The runs of a program still to make, so that its end is told once.
    std::vector<std::atomic<std::size_t>> zostava(programy.size());
    for (auto& pocet : zostava) pocet = uloh;
    std::mutex zamokHotovych;
    Paralelne(programy.size() * uloh, nastavenia.vlakien, [&](std::size_t i) {
        // With 3 cases and a key wait uloh is 4: task 6 is program 1 on case 2, task 7 its key
        // wait. An uloh of 0 makes no tasks, so it never divides.
        const std::size_t p = i / uloh;
        const std::size_t c = i % uloh;
        if (c == pripadov) {
#ifdef __linux__
            vysledky[p].klaves = SkusKlaves(programy[p], *nastavenia.klaves, nastavenia.obmedzenia,
                                            nastavenia.izolacia);
#endif
        } else {
            const Pripady::Pripad& pripad = *nastavenia.pripady[c];
            const auto zaciatok = std::chrono::steady_clock::now();
            const VysledokBehu skutocny = Spusti(programy[p], pripad.vstup, pripad.zadania,
                                                 nastavenia.obmedzenia, nastavenia.izolacia);
            VysledokPripadu& vysledok = vysledky[p].pripady[c];
            vysledok.sekund =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - zaciatok).count();
            vysledok.hodnotenie =
                Ohodnot(pripad, ocakavane[c], skutocny, nastavenia.obmedzenia, nastavenia.prisne);
        }
        // Counted down after the result is stored, so the one thread that reaches 0 finds the
        // program fully graded. A run that throws skips this, and its program is never reported.
        if (--zostava[p] == 0 && hotovy) {
            const std::lock_guard<std::mutex> zamok(zamokHotovych);
            hotovy(p);
        }
    });
    return vysledky;
}

}  // namespace matice::Skuska
