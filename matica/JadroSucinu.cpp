#include "matica/JadroSucinu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MATICE_X86 1
#endif
#if defined(__aarch64__)
#include <arm_neon.h>
#define MATICE_ARM64 1
#endif

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/PresnaAritmetika.h"
#include "matica/BlokovySucin.h"
#include "matica/Vlakna.h"

namespace matice::JadroSucinu {

namespace {

std::atomic<SadaInstrukcii> vynutenaSada{SadaInstrukcii::Automaticka};
std::atomic<std::size_t> vynuteneBuffery{4u << 20};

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

// MR rows by 2 NV columns on 128-bit vectors: 3 x 8 holds 12 accumulators, the 4 vectors
// of the panel's row and the left element with its product in the 16 registers, and loads
// the element with one movddup, which takes no slot of the arithmetic.
template <int MR, int NV>
__attribute__((target("avx2"))) void MikroAvx2Polovicne(const double* const* ar, const double* bp,
                                                        std::uint32_t kc, double* const* cr,
                                                        bool prvy) {
    __m128d c[MR][NV];
#pragma GCC unroll 8
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v)
            c[r][v] = prvy ? _mm_setzero_pd() : _mm_loadu_pd(cr[r] + 2 * v);
    for (std::uint32_t p = 0; p < kc; ++p) {
        const double* b = bp + std::size_t{p} * 2 * NV;
        __m128d bv[NV];
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) bv[v] = _mm_load_pd(b + 2 * v);
#pragma GCC unroll 8
        for (int r = 0; r < MR; ++r) {
            const __m128d a = _mm_loaddup_pd(ar[r] + p);
#pragma GCC unroll 8
            for (int v = 0; v < NV; ++v) c[r][v] = _mm_add_pd(c[r][v], _mm_mul_pd(a, bv[v]));
        }
    }
#pragma GCC unroll 8
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 8
        for (int v = 0; v < NV; ++v) _mm_storeu_pd(cr[r] + 2 * v, c[r][v]);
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

#ifdef MATICE_ARM64
// 6 rows by 8 columns: 24 accumulators of two doubles, the 4 vectors of the panel's row, the
// left element and one product take 30 of the 32 vector registers. A multiplication and then
// an addition, never fused (the build contracts nothing). Scheduling before register
// allocation is off here: it would hoist all 24 products above the additions and spill
// accumulators. The inner loop, as compiled, loads the panel's row with two ldp of q
// registers, and for each of the six rows one ldr of the left element, four fmul v.2d by that
// element and four fadd v.2d into the accumulators, which stay in registers for the whole
// slice.
__attribute__((optimize("no-schedule-insns"))) void MikroNeon(const double* const* ar,
                                                              const double* bp, std::uint32_t kc,
                                                              double* const* cr, bool prvy) {
    constexpr int MR = 6;
    constexpr int NV = 4;  // 8 columns
    float64x2_t c[MR][NV];
#pragma GCC unroll 6
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 4
        for (int v = 0; v < NV; ++v) c[r][v] = prvy ? vdupq_n_f64(0.0) : vld1q_f64(cr[r] + 2 * v);
    for (std::uint32_t p = 0; p < kc; ++p) {
        const double* b = bp + std::size_t{p} * 2 * NV;
        float64x2_t bv[NV];
#pragma GCC unroll 4
        for (int v = 0; v < NV; ++v) bv[v] = vld1q_f64(b + 2 * v);
#pragma GCC unroll 6
        for (int r = 0; r < MR; ++r) {
            const float64x2_t a = vld1q_dup_f64(ar[r] + p);
#pragma GCC unroll 4
            for (int v = 0; v < NV; ++v) c[r][v] = vaddq_f64(c[r][v], vmulq_f64(a, bv[v]));
        }
    }
#pragma GCC unroll 6
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 4
        for (int v = 0; v < NV; ++v) vst1q_f64(cr[r] + 2 * v, c[r][v]);
}
#endif

// The real element type for the blocked driver: panels of doubles, and tiles that the kernels
// carry straight in the rows of the result where the tile is whole.
struct Realne {
    using Prvok = double;
    using Cislo = double;
    static constexpr std::size_t NaStlpec = 1;
    static constexpr std::uint32_t Vaha = 1;
    static constexpr std::uint64_t MalySucin = 4096;
    // A tile of MR rows by NR columns, cr[r][j], carried over one slice of kc values of p; with
    // `prvy` the sums start at +0.0 instead of what cr holds.
    using Mikro = void (*)(const double* const* ar, const double* bp, std::uint32_t kc,
                           double* const* cr, bool prvy);

    template <int NR>
    static void Zbal(double* ciel, const double* riadok, std::uint32_t j0, std::uint32_t n) {
        for (std::uint32_t j = 0; j < NR; ++j) ciel[j] = j0 + j < n ? riadok[j0 + j] : 0.0;
    }

    template <int MR, int NR>
    static void Dlazdica(Mikro mikro, const double* const* ar, const double* panel,
                         std::uint32_t kc, double* const* c, std::uint32_t j0,
                         std::uint32_t riadkov, std::uint32_t stlpcov, bool prvy) {
        double* cr[MR];
        if (riadkov == MR && stlpcov == NR) {
            for (std::uint32_t r = 0; r < MR; ++r) cr[r] = c[r] + j0;
            mikro(ar, panel, kc, cr, prvy);
            return;
        }
        // An edge tile goes through a full one: the first slice starts every sum at +0.0,
        // later ones go on from the partial sums in c.
        double dlazdica[MR][NR];
        for (std::uint32_t r = 0; r < MR; ++r) {
            cr[r] = dlazdica[r];
            for (std::uint32_t j = 0; j < NR; ++j)
                dlazdica[r][j] = !prvy && r < riadkov && j < stlpcov ? c[r][j0 + j] : 0.0;
        }
        mikro(ar, panel, kc, cr, false);
        for (std::uint32_t r = 0; r < riadkov; ++r)
            for (std::uint32_t j = 0; j < stlpcov; ++j) c[r][j0 + j] = dlazdica[r][j];
    }
};

}  // namespace

bool Dostupna(SadaInstrukcii sada) {
    switch (sada) {
        case SadaInstrukcii::Automaticka:
        case SadaInstrukcii::Prenosna:
            return true;
#ifdef MATICE_X86
        case SadaInstrukcii::Avx2:
        case SadaInstrukcii::Avx2Polovicne:
            return __builtin_cpu_supports("avx2");
        case SadaInstrukcii::Avx512:
            return __builtin_cpu_supports("avx512f");
#endif
#ifdef MATICE_ARM64
        case SadaInstrukcii::Neon:
            return true;
#endif
        default:
            return false;
    }
}

void Nastav(SadaInstrukcii sada, unsigned vlakna, std::size_t bufferyMocniny) {
    vynutenaSada = sada;
    vynuteneBuffery = bufferyMocniny;
    Vlakna::NastavPocet(vlakna);
}

std::size_t BufferyMocniny() { return vynuteneBuffery; }

SadaInstrukcii Zvolena() {
    const SadaInstrukcii sada = vynutenaSada;
    if (sada != SadaInstrukcii::Automaticka) return sada;
    if (Dostupna(SadaInstrukcii::Neon)) return SadaInstrukcii::Neon;
    if (Dostupna(SadaInstrukcii::Avx512)) return SadaInstrukcii::Avx512;
#ifdef MATICE_X86
    // Measured on the first Zen generation: the 128-bit tiles are 10 to 20 % faster there.
    if (Dostupna(SadaInstrukcii::Avx2))
        return __builtin_cpu_is("znver1") ? SadaInstrukcii::Avx2Polovicne : SadaInstrukcii::Avx2;
#endif
    return SadaInstrukcii::Prenosna;
}

namespace {

// Calls f.operator()<MR, NR>(mikro) with the tile kernel of MR x NR elements of the
// instruction set that products use now.
template <class F>
auto SJadrom(F&& f) {
    switch (Zvolena()) {
#ifdef MATICE_X86
        case SadaInstrukcii::Avx512:
            return f.template operator()<8, 24>(MikroAvx512<8, 3>);
        case SadaInstrukcii::Avx2:
            return f.template operator()<4, 12>(MikroAvx2);
        case SadaInstrukcii::Avx2Polovicne:
            return f.template operator()<3, 8>(MikroAvx2Polovicne<3, 4>);
#endif
#ifdef MATICE_ARM64
        case SadaInstrukcii::Neon:
            return f.template operator()<6, 8>(MikroNeon);
#endif
        default:
            return f.template operator()<4, 8>(MikroPrenosny<4, 8>);
    }
}

}  // namespace

void NasobRealne(const double* const* a, const double* const* b, double* const* c, std::uint32_t m,
                 std::uint32_t k, std::uint32_t n) {
    if (JeMaly<Realne>(m, k, n)) return NasobPriamo(a, b, c, m, k, n);
    SJadrom([&]<int MR, int NR>(Realne::Mikro mikro) {
        NasobPoBlokoch<Realne, MR, NR>(mikro, a, b, c, m, k, n);
    });
}

struct KrokyMocniny::Cesta {
    virtual ~Cesta() = default;
    virtual Porovnanie Krok(double* const* y, double* const* s, bool porovnaj, bool uloz) = 0;
};

namespace {

// A small base directly, a row of the new power at a time through a buffer of one row.
class MocninaPriamo final : public KrokyMocniny::Cesta {
public:
    MocninaPriamo(const double* const* zaklad, std::uint32_t n) : zaklad(zaklad), n(n), riadok(n) {}

    Porovnanie Krok(double* const* y, double* const* s, bool porovnaj, bool uloz) override {
        Porovnanie porovnanie;
        double* const w[1] = {riadok.data()};
        for (std::uint32_t i = 0; i < n; ++i) {
            NasobPriamo(y + i, zaklad, w, 1, n, n);
            ZapisRiadky(w, y + i, s == nullptr ? nullptr : s + i, 1, 0, n, porovnaj, uloz,
                        porovnanie);
        }
        return porovnanie;
    }

private:
    const double* const* const zaklad;
    const std::uint32_t n;
    std::vector<double> riadok;
};

template <int MR, int NR>
class MocninaPoBlokoch final : public KrokyMocniny::Cesta {
public:
    MocninaPoBlokoch(Realne::Mikro mikro, const double* const* zaklad, std::uint32_t n)
        : priebeh(mikro, zaklad, n) {}

    Porovnanie Krok(double* const* y, double* const* s, bool porovnaj, bool uloz) override {
        return priebeh.Krok(y, s, porovnaj, uloz);
    }

private:
    PriebehMocniny<Realne, MR, NR> priebeh;
};

std::unique_ptr<KrokyMocniny::Cesta> CestaMocniny(const double* const* zaklad, std::uint32_t n) {
    if (JeMaly<Realne>(n, n, n)) return std::make_unique<MocninaPriamo>(zaklad, n);
    return SJadrom(
        [&]<int MR, int NR>(Realne::Mikro mikro) -> std::unique_ptr<KrokyMocniny::Cesta> {
            return std::make_unique<MocninaPoBlokoch<MR, NR>>(mikro, zaklad, n);
        });
}

}  // namespace

KrokyMocniny::KrokyMocniny(const double* const* zaklad, std::uint32_t n)
    : cesta(CestaMocniny(zaklad, n)) {}

KrokyMocniny::~KrokyMocniny() = default;

Porovnanie KrokyMocniny::Krok(double* const* y, double* const* s, bool porovnaj, bool uloz) {
    return cesta->Krok(y, s, porovnaj, uloz);
}

}  // namespace matice::JadroSucinu
