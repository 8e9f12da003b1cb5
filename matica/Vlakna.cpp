#include "matica/Vlakna.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "app/Platforma.h"

namespace matice::Vlakna {

namespace {

std::atomic<unsigned> vynutenyPocet{0};

// Threads started once and kept for every later product: starting them costs more than a
// whole product of a few hundred rows.
class Pomocnici {
public:
    // Runs uloha(0) .. uloha(pocet - 1), the first on the calling thread, and returns when all
    // have ended. The calling thread also takes the tasks that no helper has taken, so the
    // round completes with however many helpers there are, none included.
    void Spusti(unsigned pocet, const std::function<void(unsigned)>& uloha) {
        std::lock_guard<std::mutex> jeden(volajuci);
        std::unique_lock<std::mutex> zamok(stav);
        Pribuduj(pocet - 1);
        aktualna = &uloha;
        uloh = pocet;
        dalsia = 1;
        zostava = pocet - 1;
        ++kolo;
        zamok.unlock();
        zmena.notify_all();
        uloha(0);
        zamok.lock();
        Odoberaj(zamok);
        hotovo.wait(zamok, [this] { return zostava == 0; });
        aktualna = nullptr;
    }

    // Before a fork: waits for the product in progress, and keeps the next one from starting.
    void Zastav() { volajuci.lock(); }
    void Pokracuj() { volajuci.unlock(); }

    ~Pomocnici() {
        {
            std::lock_guard<std::mutex> zamok(stav);
            koniec = true;
        }
        zmena.notify_all();
        for (std::thread& vlakno : vlakna) vlakno.join();
    }

private:
    // Starts helpers up to `pocet`. A process or thread limit, or an address space too small
    // for another stack, may refuse one: the round then goes on with those there are, and
    // the next round tries again.
    void Pribuduj(std::size_t pocet) {
        try {
            // A new helper counts from the round before this one, so that it takes part in it.
            while (vlakna.size() < pocet)
                vlakna.emplace_back([this, videne = kolo] { Pracuj(videne); });
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
    }

    // Runs the round's tasks that are left, one at a time; `zamok` holds `stav`.
    void Odoberaj(std::unique_lock<std::mutex>& zamok) {
        while (dalsia < uloh) {
            const unsigned moja = dalsia++;
            const std::function<void(unsigned)>& uloha = *aktualna;
            zamok.unlock();
            uloha(moja);
            zamok.lock();
            if (--zostava == 0) hotovo.notify_one();
        }
    }

    void Pracuj(std::uint64_t videne) {
        std::unique_lock<std::mutex> zamok(stav);
        for (;;) {
            zmena.wait(zamok, [&] { return koniec || (kolo != videne && dalsia < uloh); });
            if (koniec) return;
            videne = kolo;
            Odoberaj(zamok);
        }
    }

    std::mutex volajuci;
    std::mutex stav;
    std::condition_variable zmena;
    std::condition_variable hotovo;
    std::vector<std::thread> vlakna;
    const std::function<void(unsigned)>* aktualna = nullptr;
    unsigned uloh = 0;
    unsigned dalsia = 0;
    unsigned zostava = 0;
    std::uint64_t kolo = 0;
    bool koniec = false;
};

// The pool of this process, made on first use and ended with the process. A child made by
// fork() has none of the parent's threads: it leaves the parent's pool as it is (its threads,
// locks and conditions belong to the parent), never to be used or ended, and makes a pool of
// its own when it first needs one.
std::mutex zamokPoolu;
Pomocnici* pool = nullptr;
// In a child: the pool it was copied with, kept only so that it stays reachable; it is never
// used or ended.
Pomocnici* poolRodica = nullptr;

struct KoniecPoolu {
    ~KoniecPoolu() { delete pool; }
} koniecPoolu;

void PredForkom() {
    zamokPoolu.lock();
    if (pool != nullptr) pool->Zastav();
}

void PoForkuVRodicovi() {
    if (pool != nullptr) pool->Pokracuj();
    zamokPoolu.unlock();
}

void PoForkuVDietati() {
    poolRodica = pool;
    pool = nullptr;
    zamokPoolu.unlock();
}

Pomocnici& Pool() {
    std::lock_guard<std::mutex> zamok(zamokPoolu);
    if (pool == nullptr) {
        static const bool sledovane = [] {
            Platforma::PriForku(PredForkom, PoForkuVRodicovi, PoForkuVDietati);
            return true;
        }();
        (void)sledovane;
        pool = new Pomocnici;
    }
    return *pool;
}

// The most threads a product may take: MATICE_VLAKNA where it is a whole number from 1,
// otherwise as many as there are processors the process may run on.
unsigned NajviacVlakien() {
    if (const char* text = std::getenv("MATICE_VLAKNA"); text != nullptr) {
        const char* const koniec = text + std::strlen(text);
        unsigned pocet = 0;
        const auto [kde, chyba] = std::from_chars(text, koniec, pocet);
        if (chyba == std::errc() && kde == koniec && pocet >= 1) return std::min(pocet, 1024u);
    }
    return Platforma::PocetProcesorov();
}

}  // namespace

void NastavPocet(unsigned vlakna) { vynutenyPocet = vlakna; }

unsigned Pocet(std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    if (const unsigned vynutene = vynutenyPocet; vynutene > 0) return vynutene;
    // Starting a thread costs about as much as a few million multiply-adds.
    const double prace = static_cast<double>(m) * k * n;
    constexpr double NaVlakno = 4e6;
    if (prace < 4 * NaVlakno) return 1;
    const unsigned jadier = NajviacVlakien();
    return static_cast<unsigned>(std::min<double>(jadier, prace / NaVlakno));
}

void PoRiadkoch(std::uint32_t m, std::uint32_t krok, unsigned vlakna,
                const std::function<void(std::uint32_t, std::uint32_t)>& praca) {
    const std::uint32_t blokov = (m + krok - 1) / krok;
    vlakna = std::max(1u, std::min<unsigned>(vlakna, blokov));
    if (vlakna == 1) {
        praca(0, m);
        return;
    }
    Pool().Spusti(vlakna, [&](unsigned v) {
        const auto hranica = [&](unsigned u) {
            return static_cast<std::uint32_t>(
                std::min<std::uint64_t>(m, std::uint64_t{blokov} * u / vlakna * krok));
        };
        praca(hranica(v), hranica(v + 1));
    });
}

}  // namespace matice::Vlakna
