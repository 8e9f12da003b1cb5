#include "matica/JadroSucinu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MATICE_X86 1
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__FAST_MATH__)
#error "The printed digits depend on exact IEEE arithmetic: build without -ffast-math or -Ofast."
#endif

namespace JadroSucinu {

namespace {

std::atomic<Cesta> vynutenaCesta{Cesta::Automaticka};
std::atomic<unsigned> vynutenePocetVlakien{0};

// Values of p per slice, and rows of the left factor per block: a block's slices (512 KiB)
// stay in the second-level cache while every panel's slice passes over them, so the panels
// come from the shared cache once per block rather than once per tile.
constexpr std::uint32_t KC = 512;
constexpr std::uint32_t MC = 128;
// Up to this many multiply-adds a product is done directly, on every path.
constexpr std::uint64_t MalySucin = 4096;

// A tile of MR rows by NR columns of the result, cr[r][j], carried over one slice of kc
// values of p: cr[r][j] = cr[r][j] + ar[r][p] * bp[p * NR + j] for p ascending, each product
// rounded first; with `prvy` the sums start at +0.0 instead of what cr holds.
template <int MR, int NR>
void MikroPrenosny(const double* const* ar, const double* bp, std::uint32_t kc, double* const* cr,
                   bool prvy) {
    double t[MR][NR];
    for (int r = 0; r < MR; ++r)
        for (int j = 0; j < NR; ++j) t[r][j] = prvy ? 0.0 : cr[r][j];
    for (std::uint32_t p = 0; p < kc; ++p) {
        const double* b = bp + std::size_t{p} * NR;
        for (int r = 0; r < MR; ++r) {
            const double a = ar[r][p];
            for (int j = 0; j < NR; ++j) t[r][j] = t[r][j] + a * b[j];
        }
    }
    for (int r = 0; r < MR; ++r)
        for (int j = 0; j < NR; ++j) cr[r][j] = t[r][j];
}

#ifdef MATICE_X86
__attribute__((target("avx2"))) void MikroAvx2(const double* const* ar, const double* bp,
                                               std::uint32_t kc, double* const* cr, bool prvy) {
    constexpr int MR = 4;
    constexpr int NV = 3;  // 12 columns
    __m256d c[MR][NV];
#pragma GCC unroll 4
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 3
        for (int v = 0; v < NV; ++v)
            c[r][v] = prvy ? _mm256_setzero_pd() : _mm256_loadu_pd(cr[r] + 4 * v);
    for (std::uint32_t p = 0; p < kc; ++p) {
        const double* b = bp + std::size_t{p} * 4 * NV;
        const __m256d b0 = _mm256_load_pd(b);
        const __m256d b1 = _mm256_load_pd(b + 4);
        const __m256d b2 = _mm256_load_pd(b + 8);
#pragma GCC unroll 4
        for (int r = 0; r < MR; ++r) {
            const __m256d a = _mm256_broadcast_sd(ar[r] + p);
            c[r][0] = _mm256_add_pd(c[r][0], _mm256_mul_pd(a, b0));
            c[r][1] = _mm256_add_pd(c[r][1], _mm256_mul_pd(a, b1));
            c[r][2] = _mm256_add_pd(c[r][2], _mm256_mul_pd(a, b2));
        }
    }
#pragma GCC unroll 4
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 3
        for (int v = 0; v < NV; ++v) _mm256_storeu_pd(cr[r] + 4 * v, c[r][v]);
}

template <int MR, int NV>
__attribute__((target("avx512f"))) void MikroAvx512(const double* const* ar, const double* bp,
                                                    std::uint32_t kc, double* const* cr,
                                                    bool prvy) {
    __m512d c[MR][NV];
#pragma GCC unroll 8
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v)
            c[r][v] = prvy ? _mm512_setzero_pd() : _mm512_loadu_pd(cr[r] + 8 * v);
    for (std::uint32_t p = 0; p < kc; ++p) {
        const double* b = bp + std::size_t{p} * 8 * NV;
        __m512d bv[NV];
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) bv[v] = _mm512_load_pd(b + 8 * v);
#pragma GCC unroll 8
        for (int r = 0; r < MR; ++r) {
#pragma GCC unroll 8
            for (int v = 0; v < NV; ++v) {
                // The left element broadcast inside the multiplication: a broadcast of its
                // own would take a slot of the adders, which are the other half of the peak.
                __m512d sucin;
                asm("vmulpd %1%{1to8%}, %2, %0" : "=v"(sucin) : "m"(ar[r][p]), "v"(bv[v]));
                c[r][v] = _mm512_add_pd(c[r][v], sucin);
            }
        }
    }
#pragma GCC unroll 8
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) _mm512_storeu_pd(cr[r] + 8 * v, c[r][v]);
}
#endif

using Mikro = void (*)(const double* const*, const double*, std::uint32_t, double* const*, bool);

// The product with the tile kernel `mikro` of MR x NR: the right factor packed once into
// panels of NR columns (zeros past its last column), shared read-only by all threads; each
// thread takes its own rows. For every tile the slices of p go in ascending order and the
// partial sums are carried from one slice to the next, so each element sees its products
// in the order of p.
template <int MR, int NR>
void Nasob(Mikro mikro, const double* const* a, const double* const* b, double* const* c,
           std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    const std::uint32_t panelov = (n + NR - 1) / NR;
    const ZarovnanePole<double> panely = Zarovnane<double>(std::size_t{panelov} * k * NR);
    const unsigned vlakna = PocetVlakien(m, k, n);
    // Packing is a pass over all of b: it is split among the threads too, by panels.
    PoRiadkoch(panelov, 1, vlakna, [&](std::uint32_t prvy, std::uint32_t poslednyPo) {
        for (std::uint32_t jp = prvy; jp < poslednyPo; ++jp)
            for (std::uint32_t p = 0; p < k; ++p) {
                double* ciel = panely.get() + (std::size_t{jp} * k + p) * NR;
                for (std::uint32_t j = 0; j < NR; ++j) {
                    const std::uint32_t stlpec = jp * NR + j;
                    ciel[j] = stlpec < n ? b[p][stlpec] : 0.0;
                }
            }
    });
    const std::vector<double> nulovyRiadok(std::min(k, KC), 0.0);

    PoRiadkoch(m, MR, vlakna, [&](std::uint32_t od, std::uint32_t po) {
        double dlazdica[MR][NR];
        for (std::uint32_t pc = 0; pc < k; pc += KC) {
            const std::uint32_t kc = std::min(KC, k - pc);
            for (std::uint32_t ic = od; ic < po; ic += MC) {
                const std::uint32_t icPo = std::min(po, ic + MC);
                for (std::uint32_t jp = 0; jp < panelov; ++jp) {
                    const double* panel = panely.get() + (std::size_t{jp} * k + pc) * NR;
                    const std::uint32_t j0 = jp * NR;
                    const std::uint32_t stlpcov = std::min<std::uint32_t>(NR, n - j0);
                    for (std::uint32_t i = ic; i < icPo; i += MR) {
                        const std::uint32_t riadkov = std::min<std::uint32_t>(MR, icPo - i);
                        const double* ar[MR];
                        double* cr[MR];
                        for (std::uint32_t r = 0; r < MR; ++r)
                            ar[r] = r < riadkov ? a[i + r] + pc : nulovyRiadok.data();
                        if (riadkov == MR && stlpcov == NR) {
                            for (std::uint32_t r = 0; r < MR; ++r) cr[r] = c[i + r] + j0;
                            mikro(ar, panel, kc, cr, pc == 0);
                            continue;
                        }
                        // An edge tile goes through a full one: the first slice starts every
                        // sum at +0.0, later ones go on from the partial sums in c.
                        for (std::uint32_t r = 0; r < MR; ++r) {
                            cr[r] = dlazdica[r];
                            for (std::uint32_t j = 0; j < NR; ++j)
                                dlazdica[r][j] =
                                    pc > 0 && r < riadkov && j < stlpcov ? c[i + r][j0 + j] : 0.0;
                        }
                        mikro(ar, panel, kc, cr, false);
                        for (std::uint32_t r = 0; r < riadkov; ++r)
                            for (std::uint32_t j = 0; j < stlpcov; ++j)
                                c[i + r][j0 + j] = dlazdica[r][j];
                    }
                }
            }
        }
    });
}

}  // namespace

bool Dostupna(Cesta cesta) {
    switch (cesta) {
        case Cesta::Automaticka:
        case Cesta::Prenosna:
            return true;
#ifdef MATICE_X86
        case Cesta::Avx2:
            return __builtin_cpu_supports("avx2");
        case Cesta::Avx512:
            return __builtin_cpu_supports("avx512f");
#endif
        default:
            return false;
    }
}

void Nastav(Cesta cesta, unsigned vlakna) {
    vynutenaCesta = cesta;
    vynutenePocetVlakien = vlakna;
}

Cesta Zvolena() {
    const Cesta cesta = vynutenaCesta;
    if (cesta != Cesta::Automaticka) return cesta;
    if (Dostupna(Cesta::Avx512)) return Cesta::Avx512;
    if (Dostupna(Cesta::Avx2)) return Cesta::Avx2;
    return Cesta::Prenosna;
}

unsigned PocetVlakien(std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    if (const unsigned vynutene = vynutenePocetVlakien; vynutene > 0) return vynutene;
    // Starting a thread costs about as much as a few million multiply-adds.
    const double prace = static_cast<double>(m) * k * n;
    constexpr double NaVlakno = 4e6;
    if (prace < 4 * NaVlakno) return 1;
    const unsigned jadier = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<double>(jadier, prace / NaVlakno));
}

namespace {

// Threads started once and kept for every later product: starting them costs more than a
// whole product of a few hundred rows.
class Pomocnici {
public:
    static Pomocnici& Vsetci() {
        static Pomocnici pomocnici;
        return pomocnici;
    }

    // Runs uloha(0) .. uloha(pocet - 1), the first on the calling thread, and returns when all
    // have ended.
    void Spusti(unsigned pocet, const std::function<void(unsigned)>& uloha) {
        std::lock_guard<std::mutex> jeden(volajuci);
        std::unique_lock<std::mutex> zamok(stav);
        // A new helper counts from the round before this one, so that it takes part in it.
        while (vlakna.size() + 1 < pocet)
            vlakna.emplace_back([this, videne = kolo] { Pracuj(videne); });
        aktualna = &uloha;
        uloh = pocet;
        dalsia = 1;
        zostava = pocet - 1;
        ++kolo;
        zamok.unlock();
        zmena.notify_all();
        uloha(0);
        zamok.lock();
        hotovo.wait(zamok, [this] { return zostava == 0; });
        aktualna = nullptr;
    }

    ~Pomocnici() {
        {
            std::lock_guard<std::mutex> zamok(stav);
            koniec = true;
        }
        zmena.notify_all();
        for (std::thread& vlakno : vlakna) vlakno.join();
    }

private:
    void Pracuj(std::uint64_t videne) {
        std::unique_lock<std::mutex> zamok(stav);
        for (;;) {
            zmena.wait(zamok, [&] { return koniec || (kolo != videne && dalsia < uloh); });
            if (koniec) return;
            videne = kolo;
            while (dalsia < uloh) {
                const unsigned moja = dalsia++;
                const std::function<void(unsigned)>& uloha = *aktualna;
                zamok.unlock();
                uloha(moja);
                zamok.lock();
                if (--zostava == 0) hotovo.notify_one();
            }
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

}  // namespace

void PoRiadkoch(std::uint32_t m, std::uint32_t krok, unsigned vlakna,
                const std::function<void(std::uint32_t, std::uint32_t)>& praca) {
    const std::uint32_t blokov = (m + krok - 1) / krok;
    vlakna = std::max(1u, std::min<unsigned>(vlakna, blokov));
    if (vlakna == 1) {
        praca(0, m);
        return;
    }
    Pomocnici::Vsetci().Spusti(vlakna, [&](unsigned v) {
        const auto hranica = [&](unsigned u) {
            return static_cast<std::uint32_t>(
                std::min<std::uint64_t>(m, std::uint64_t{blokov} * u / vlakna * krok));
        };
        praca(hranica(v), hranica(v + 1));
    });
}

void NasobRealne(const double* const* a, const double* const* b, double* const* c, std::uint32_t m,
                 std::uint32_t k, std::uint32_t n) {
    // Small products directly: packing would cost more than the work. p outside j keeps
    // each element's sum in the order of p.
    if (std::uint64_t{m} * k * n <= MalySucin || k == 0) {
        for (std::uint32_t i = 0; i < m; ++i) {
            std::fill(c[i], c[i] + n, 0.0);
            for (std::uint32_t p = 0; p < k; ++p) {
                const double aip = a[i][p];
                const double* const bp = b[p];
                for (std::uint32_t j = 0; j < n; ++j) c[i][j] = c[i][j] + aip * bp[j];
            }
        }
        return;
    }
    switch (Zvolena()) {
#ifdef MATICE_X86
        case Cesta::Avx512:
            return Nasob<8, 24>(MikroAvx512<8, 3>, a, b, c, m, k, n);
        case Cesta::Avx2:
            return Nasob<4, 12>(MikroAvx2, a, b, c, m, k, n);
#endif
        default:
            return Nasob<4, 8>(MikroPrenosny<4, 8>, a, b, c, m, k, n);
    }
}

}  // namespace JadroSucinu
