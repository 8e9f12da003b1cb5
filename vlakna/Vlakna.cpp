#include "vlakna/Vlakna.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platforma/Platforma.h"

namespace matice::Vlakna {

namespace {

std::atomic<unsigned> vynutenyPocet{0};

// The processor's hint that this thread spins, waiting.
void PauzaProcesora() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Threads started once and kept for every later product: starting them costs more than a
// whole product of a few hundred rows. Between rounds a helper spins for a short while before
// it sleeps, and the tasks of a round are handed out by one atomic word, so that a round of a
// product of a fraction of a millisecond (a power of a mid-size matrix makes thousands) costs
// microseconds, not a wake-up of every thread through the scheduler.
class Pomocnici {
public:
    // Runs uloha(0) .. uloha(pocet - 1), the first on the calling thread, and returns when all
    // have ended. The calling thread also takes the tasks that no helper has taken, so the
    // round completes with however many helpers there are, none included.
    void Spusti(unsigned pocet, const std::function<void(unsigned)>& uloha) {
        std::lock_guard<std::mutex> jeden(volajuci);
        Pribuduj(pocet - 1);
        const std::uint64_t nove = kolo.load(std::memory_order_relaxed) + 1;
        // First a word of the new round with no task to take: a helper late from the round
        // before, which may still try to take a task of it, sees its round is over before the
        // fields below change.
        pridelene.store(Slovo(nove, 0, 0), std::memory_order_seq_cst);
        aktualna = &uloha;
        zostava.store(pocet, std::memory_order_relaxed);
        // A task is taken only through this word, so what a taker reads of the round comes
        // with it.
        pridelene.store(Slovo(nove, pocet, 1), std::memory_order_release);
        kolo.store(nove, std::memory_order_seq_cst);
        if (spiacich.load(std::memory_order_seq_cst) > 0) {
            { std::lock_guard<std::mutex> zamok(stav); }
            zmena.notify_all();
        }
        Dokonci(0);
        Odoberaj(nove);
        const auto skoncene = [this] { return zostava.load(std::memory_order_acquire) == 0; };
        if (!Pockaj(skoncene)) {
            std::unique_lock<std::mutex> zamok(stav);
            hotovo.wait(zamok, skoncene);
        }
        aktualna = nullptr;
    }

    // Before a fork: waits for the product in progress, and keeps the next one from starting.
    void Zastav() { volajuci.lock(); }
    void Pokracuj() { volajuci.unlock(); }

    ~Pomocnici() {
        {
            std::lock_guard<std::mutex> zamok(stav);
            koniec.store(true, std::memory_order_seq_cst);
        }
        zmena.notify_all();
        for (std::thread& vlakno : vlakna) vlakno.join();
    }

private:
    // Spins until `podmienka` holds, for at most a fifth of a millisecond; false if it did not
    // come to hold by then, and the thread should sleep.
    template <class Podmienka>
    static bool Pockaj(const Podmienka& podmienka) {
        const auto dokedy = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        for (unsigned pokus = 1;; ++pokus) {
            if (podmienka()) return true;
            PauzaProcesora();
            if (pokus % 64 == 0 && std::chrono::steady_clock::now() >= dokedy) return false;
        }
    }

    // Starts helpers up to `pocet`. A process or thread limit, or an address space too small
    // for another stack, may refuse one: the round then goes on with those there are, and
    // the next round tries again.
    void Pribuduj(std::size_t pocet) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // A WebAssembly module without shared memory can start no thread at all.
        (void)pocet;
        return;
#endif
        try {
            // A new helper counts from the round before this one, so that it takes part in it.
            while (vlakna.size() < pocet)
                vlakna.emplace_back(
                    [this, videne = kolo.load(std::memory_order_relaxed)] { Pracuj(videne); });
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
    }

    // The word that hands out the tasks: the round (low 32 bits of it), how many tasks it has
    // and the next one to take (16 bits each; a round has at most 1025, the most threads and
    // a writer).
    static std::uint64_t Slovo(std::uint64_t r, unsigned uloh, unsigned dalsia) {
        return r << 32 | std::uint64_t{uloh} << 16 | dalsia;
    }

    // Takes the round's tasks that are left, one at a time. A task is taken only while the
    // word still names round `r`, so a helper late from an earlier round takes nothing.
    void Odoberaj(std::uint64_t r) {
        std::uint64_t slovo = pridelene.load(std::memory_order_acquire);
        for (;;) {
            const unsigned dalsia = slovo & 0xffffu;
            if (slovo >> 32 != (r & 0xffffffffu) || dalsia >= (slovo >> 16 & 0xffffu)) return;
            if (pridelene.compare_exchange_weak(slovo, slovo + 1, std::memory_order_acq_rel))
                Dokonci(dalsia);
        }
    }

    void Dokonci(unsigned moja) {
        (*aktualna)(moja);
        if (zostava.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard<std::mutex> zamok(stav);
            hotovo.notify_one();
        }
    }

    void Pracuj(std::uint64_t videne) {
        for (;;) {
            const auto noveKolo = [&] {
                return koniec.load(std::memory_order_relaxed) ||
                       kolo.load(std::memory_order_acquire) != videne;
            };
            if (!Pockaj(noveKolo)) {
                std::unique_lock<std::mutex> zamok(stav);
                spiacich.fetch_add(1, std::memory_order_seq_cst);
                zmena.wait(zamok, [&] {
                    return koniec.load(std::memory_order_seq_cst) ||
                           kolo.load(std::memory_order_seq_cst) != videne;
                });
                spiacich.fetch_sub(1, std::memory_order_relaxed);
            }
            if (koniec.load(std::memory_order_acquire)) return;
            videne = kolo.load(std::memory_order_acquire);
            Odoberaj(videne);
        }
    }

    std::mutex volajuci;
    std::mutex stav;
    std::condition_variable zmena;
    std::condition_variable hotovo;
    std::vector<std::thread> vlakna;
    // Written by the caller before it publishes the round in `kolo`.
    const std::function<void(unsigned)>* aktualna = nullptr;
    std::atomic<std::uint64_t> kolo{0};
    std::atomic<std::uint64_t> pridelene{0};  // Slovo of the round
    std::atomic<unsigned> zostava{0};         // tasks of the round not yet ended
    std::atomic<unsigned> spiacich{0};        // helpers waiting on `zmena`
    std::atomic<bool> koniec{false};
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

void Pauza(unsigned kolkata) {
    PauzaProcesora();
    if (kolkata % 64 == 0) std::this_thread::yield();
}

void NastavPocet(unsigned vlakna) { vynutenyPocet = std::min(vlakna, 1024u); }

unsigned Pocet(std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    if (const unsigned vynutene = vynutenyPocet; vynutene > 0) return vynutene;
    // The helpers are kept and spin between rounds, so a round costs some microseconds: a
    // share of a quarter of a million multiply-adds (some 50 us) pays for a thread.
    const double prace = static_cast<double>(m) * k * n;
    constexpr double NaVlakno = 2.5e5;
    if (prace < 2 * NaVlakno) return 1;
    const unsigned jadier = NajviacVlakien();
    return static_cast<unsigned>(std::min<double>(jadier, prace / NaVlakno));
}

void Ulohy(unsigned pocet, const std::function<void(unsigned)>& uloha) {
    if (pocet == 1)
        uloha(0);
    else if (pocet > 1)
        Pool().Spusti(pocet, uloha);
}

unsigned NaTlac(std::uint32_t blokov) {
    const unsigned vynutene = vynutenyPocet;
    return std::max(1u, std::min<unsigned>(vynutene > 0 ? vynutene : NajviacVlakien(), blokov));
}

std::uint32_t Hranica(std::uint32_t m, std::uint32_t krok, unsigned casti, unsigned u) {
    const std::uint64_t blokov = (std::uint64_t{m} + krok - 1) / krok;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(m, blokov * u / casti * krok));
}

void PoRiadkoch(std::uint32_t m, std::uint32_t krok, unsigned vlakna,
                const std::function<void(std::uint32_t, std::uint32_t)>& praca) {
    const std::uint32_t blokov = (m + krok - 1) / krok;
    vlakna = std::max(1u, std::min<unsigned>(vlakna, blokov));
    Ulohy(vlakna,
          [&](unsigned v) { praca(Hranica(m, krok, vlakna, v), Hranica(m, krok, vlakna, v + 1)); });
}

}  // namespace matice::Vlakna
