#include "komplexna_matica/JadroKomplexnehoSucinu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MATICE_X86 1
#endif
#if defined(__aarch64__)
#include <arm_neon.h>
#define MATICE_ARM64 1
#endif

#include <cstddef>
#include <cstdint>

#include "app/PresnaAritmetika.h"
#include "matica/BlokovySucin.h"
#include "matica/JadroSucinu.h"

namespace matice::JadroKomplexnehoSucinu {

namespace {

using JadroSucinu::SadaInstrukcii;

// A tile of MR rows by NR columns, kept as separate real and imaginary parts (t and t + MR
// NR), over one slice of kc values of p. The panel holds, for each p, NR real parts and then
// NR imaginary parts of the right factor. The order of every operation is Komplex's:
// sum.re + (ar br - ai bi), sum.im + (ar bi + ai br).
template <int MR, int NR>
void MikroPrenosny(const Komplex* const* ar, const float* bp, std::uint32_t kc, float* t) {
    float* const tre = t;
    float* const tim = t + MR * NR;
    for (std::uint32_t p = 0; p < kc; ++p) {
        const float* bre = bp + std::size_t{p} * 2 * NR;
        const float* bim = bre + NR;
        for (int r = 0; r < MR; ++r) {
            const float are = ar[r][p].re;
            const float aim = ar[r][p].im;
            for (int j = 0; j < NR; ++j) {
                const float re = are * bre[j] - aim * bim[j];
                const float im = are * bim[j] + aim * bre[j];
                tre[r * NR + j] = tre[r * NR + j] + re;
                tim[r * NR + j] = tim[r * NR + j] + im;
            }
        }
    }
}

#ifdef MATICE_X86
__attribute__((target("avx2"))) void MikroAvx2(const Komplex* const* ar, const float* bp,
                                               std::uint32_t kc, float* t) {
    constexpr int MR = 2;
    constexpr int NV = 2;  // 16 columns
    constexpr int NR = 8 * NV;
    __m256 cre[MR][NV];
    __m256 cim[MR][NV];
#pragma GCC unroll 2
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 2
        for (int v = 0; v < NV; ++v) {
            cre[r][v] = _mm256_loadu_ps(t + r * NR + 8 * v);
            cim[r][v] = _mm256_loadu_ps(t + MR * NR + r * NR + 8 * v);
        }
    for (std::uint32_t p = 0; p < kc; ++p) {
        const float* b = bp + std::size_t{p} * 2 * NR;
        const __m256 bre0 = _mm256_load_ps(b);
        const __m256 bre1 = _mm256_load_ps(b + 8);
        const __m256 bim0 = _mm256_load_ps(b + NR);
        const __m256 bim1 = _mm256_load_ps(b + NR + 8);
#pragma GCC unroll 2
        for (int r = 0; r < MR; ++r) {
            const __m256 are = _mm256_broadcast_ss(&ar[r][p].re);
            const __m256 aim = _mm256_broadcast_ss(&ar[r][p].im);
            cre[r][0] = _mm256_add_ps(
                cre[r][0], _mm256_sub_ps(_mm256_mul_ps(are, bre0), _mm256_mul_ps(aim, bim0)));
            cim[r][0] = _mm256_add_ps(
                cim[r][0], _mm256_add_ps(_mm256_mul_ps(are, bim0), _mm256_mul_ps(aim, bre0)));
            cre[r][1] = _mm256_add_ps(
                cre[r][1], _mm256_sub_ps(_mm256_mul_ps(are, bre1), _mm256_mul_ps(aim, bim1)));
            cim[r][1] = _mm256_add_ps(
                cim[r][1], _mm256_add_ps(_mm256_mul_ps(are, bim1), _mm256_mul_ps(aim, bre1)));
        }
    }
#pragma GCC unroll 2
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 2
        for (int v = 0; v < NV; ++v) {
            _mm256_storeu_ps(t + r * NR + 8 * v, cre[r][v]);
            _mm256_storeu_ps(t + MR * NR + r * NR + 8 * v, cim[r][v]);
        }
}

// MR rows by 4 NV columns on 128-bit vectors; 2 x 8 holds its 8 accumulators, the 4 vectors
// of the panel's row and the two parts of the left element in the 16 registers.
template <int MR, int NV>
__attribute__((target("avx2"))) void MikroAvx2Polovicne(const Komplex* const* ar, const float* bp,
                                                        std::uint32_t kc, float* t) {
    constexpr int NR = 4 * NV;
    __m128 cre[MR][NV];
    __m128 cim[MR][NV];
#pragma GCC unroll 4
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 4
        for (int v = 0; v < NV; ++v) {
            cre[r][v] = _mm_loadu_ps(t + r * NR + 4 * v);
            cim[r][v] = _mm_loadu_ps(t + MR * NR + r * NR + 4 * v);
        }
    for (std::uint32_t p = 0; p < kc; ++p) {
        const float* b = bp + std::size_t{p} * 2 * NR;
        __m128 bre[NV], bim[NV];
#pragma GCC unroll 4
        for (int v = 0; v < NV; ++v) {
            bre[v] = _mm_load_ps(b + 4 * v);
            bim[v] = _mm_load_ps(b + NR + 4 * v);
        }
#pragma GCC unroll 4
        for (int r = 0; r < MR; ++r) {
            const __m128 are = _mm_broadcast_ss(&ar[r][p].re);
            const __m128 aim = _mm_broadcast_ss(&ar[r][p].im);
#pragma GCC unroll 4
            for (int v = 0; v < NV; ++v) {
                cre[r][v] = _mm_add_ps(
                    cre[r][v], _mm_sub_ps(_mm_mul_ps(are, bre[v]), _mm_mul_ps(aim, bim[v])));
                cim[r][v] = _mm_add_ps(
                    cim[r][v], _mm_add_ps(_mm_mul_ps(are, bim[v]), _mm_mul_ps(aim, bre[v])));
            }
        }
    }
#pragma GCC unroll 4
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 4
        for (int v = 0; v < NV; ++v) {
            _mm_storeu_ps(t + r * NR + 4 * v, cre[r][v]);
            _mm_storeu_ps(t + MR * NR + r * NR + 4 * v, cim[r][v]);
        }
}

// *a times every lane of b, the element broadcast inside the multiplication: a broadcast of
// its own would take a slot of the adders, which are the other half of the peak.
__attribute__((target("avx512f"), always_inline)) inline __m512 Krat(const float* a, __m512 b) {
    __m512 sucin;
    asm("vmulps %1%{1to16%}, %2, %0" : "=v"(sucin) : "m"(*a), "v"(b));
    return sucin;
}

__attribute__((target("avx512f"))) void MikroAvx512(const Komplex* const* ar, const float* bp,
                                                    std::uint32_t kc, float* t) {
    constexpr int MR = 4;
    constexpr int NV = 2;  // 32 columns
    constexpr int NR = 16 * NV;
    __m512 cre[MR][NV];
    __m512 cim[MR][NV];
#pragma GCC unroll 4
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 2
        for (int v = 0; v < NV; ++v) {
            cre[r][v] = _mm512_loadu_ps(t + r * NR + 16 * v);
            cim[r][v] = _mm512_loadu_ps(t + MR * NR + r * NR + 16 * v);
        }
    for (std::uint32_t p = 0; p < kc; ++p) {
        const float* b = bp + std::size_t{p} * 2 * NR;
        const __m512 bre0 = _mm512_load_ps(b);
        const __m512 bre1 = _mm512_load_ps(b + 16);
        const __m512 bim0 = _mm512_load_ps(b + NR);
        const __m512 bim1 = _mm512_load_ps(b + NR + 16);
#pragma GCC unroll 4
        for (int r = 0; r < MR; ++r) {
            const float* are = &ar[r][p].re;
            const float* aim = &ar[r][p].im;
            cre[r][0] = _mm512_add_ps(cre[r][0], _mm512_sub_ps(Krat(are, bre0), Krat(aim, bim0)));
            cim[r][0] = _mm512_add_ps(cim[r][0], _mm512_add_ps(Krat(are, bim0), Krat(aim, bre0)));
            cre[r][1] = _mm512_add_ps(cre[r][1], _mm512_sub_ps(Krat(are, bre1), Krat(aim, bim1)));
            cim[r][1] = _mm512_add_ps(cim[r][1], _mm512_add_ps(Krat(are, bim1), Krat(aim, bre1)));
        }
    }
#pragma GCC unroll 4
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 2
        for (int v = 0; v < NV; ++v) {
            _mm512_storeu_ps(t + r * NR + 16 * v, cre[r][v]);
            _mm512_storeu_ps(t + MR * NR + r * NR + 16 * v, cim[r][v]);
        }
}
#endif

#ifdef MATICE_ARM64
// 4 rows by 8 columns: 16 accumulators of four floats (8 real, 8 imaginary), the 4 vectors of
// the panel's row, the two parts of the left element and the products take the rest of the 32
// vector registers. Multiplications, then the subtraction or addition, then the addition to
// the sum, never fused. Scheduling before register allocation is off, as for the real tile.
// The inner loop, as compiled, loads the panel's row with two ldp of q registers, and for
// each row two ldr (the real and the imaginary part), eight fmul v.4s by those elements, two
// fsub and two fadd, then four fadd into the accumulators, which stay in registers for the
// whole slice.
__attribute__((optimize("no-schedule-insns"))) void MikroNeon(const Komplex* const* ar,
                                                              const float* bp, std::uint32_t kc,
                                                              float* t) {
    constexpr int MR = 4;
    constexpr int NV = 2;  // 8 columns
    constexpr int NR = 4 * NV;
    float32x4_t cre[MR][NV];
    float32x4_t cim[MR][NV];
#pragma GCC unroll 4
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 2
        for (int v = 0; v < NV; ++v) {
            cre[r][v] = vld1q_f32(t + r * NR + 4 * v);
            cim[r][v] = vld1q_f32(t + MR * NR + r * NR + 4 * v);
        }
    for (std::uint32_t p = 0; p < kc; ++p) {
        const float* b = bp + std::size_t{p} * 2 * NR;
        const float32x4_t bre0 = vld1q_f32(b);
        const float32x4_t bre1 = vld1q_f32(b + 4);
        const float32x4_t bim0 = vld1q_f32(b + NR);
        const float32x4_t bim1 = vld1q_f32(b + NR + 4);
#pragma GCC unroll 4
        for (int r = 0; r < MR; ++r) {
            const float32x4_t are = vld1q_dup_f32(&ar[r][p].re);
            const float32x4_t aim = vld1q_dup_f32(&ar[r][p].im);
            cre[r][0] = vaddq_f32(cre[r][0], vsubq_f32(vmulq_f32(are, bre0), vmulq_f32(aim, bim0)));
            cim[r][0] = vaddq_f32(cim[r][0], vaddq_f32(vmulq_f32(are, bim0), vmulq_f32(aim, bre0)));
            cre[r][1] = vaddq_f32(cre[r][1], vsubq_f32(vmulq_f32(are, bre1), vmulq_f32(aim, bim1)));
            cim[r][1] = vaddq_f32(cim[r][1], vaddq_f32(vmulq_f32(are, bim1), vmulq_f32(aim, bre1)));
        }
    }
#pragma GCC unroll 4
    for (int r = 0; r < MR; ++r)
#pragma GCC unroll 2
        for (int v = 0; v < NV; ++v) {
            vst1q_f32(t + r * NR + 4 * v, cre[r][v]);
            vst1q_f32(t + MR * NR + r * NR + 4 * v, cim[r][v]);
        }
}
#endif

// The complex element type for the blocked driver: the real and the imaginary parts apart,
// in the panels (for each p, NR real parts and then NR imaginary parts) and in the tiles.
struct Komplexne {
    using Prvok = Komplex;
    using Cislo = float;
    static constexpr std::size_t NaStlpec = 2;
    static constexpr std::uint32_t Vaha = 4;
    static constexpr std::uint64_t MalySucin = 1024;
    // A tile of MR x NR, its real parts at t and its imaginary ones at t + MR NR.
    using Mikro = void (*)(const Komplex* const* ar, const float* bp, std::uint32_t kc, float* t);

    template <int NR>
    static void Zbal(float* ciel, const Komplex* riadok, std::uint32_t j0, std::uint32_t n) {
        for (std::uint32_t j = 0; j < NR; ++j) {
            const bool platny = j0 + j < n;
            ciel[j] = platny ? riadok[j0 + j].re : 0.0f;
            ciel[NR + j] = platny ? riadok[j0 + j].im : 0.0f;
        }
    }

    template <int MR, int NR>
    static void Dlazdica(Mikro mikro, const Komplex* const* ar, const float* panel,
                         std::uint32_t kc, Komplex* const* c, std::uint32_t j0,
                         std::uint32_t riadkov, std::uint32_t stlpcov, bool prvy) {
        // The first slice starts every sum at (+0, +0); later ones go on from the partial sums
        // in c.
        alignas(64) float t[2 * MR * NR];
        for (std::uint32_t r = 0; r < MR; ++r)
            for (std::uint32_t j = 0; j < NR; ++j) {
                const bool platny = !prvy && r < riadkov && j < stlpcov;
                t[r * NR + j] = platny ? c[r][j0 + j].re : 0.0f;
                t[MR * NR + r * NR + j] = platny ? c[r][j0 + j].im : 0.0f;
            }
        mikro(ar, panel, kc, t);
        // The parts stored straight into the result: no call per element.
        for (std::uint32_t r = 0; r < riadkov; ++r) {
            Komplex* const riadok = c[r] + j0;
            for (std::uint32_t j = 0; j < stlpcov; ++j) {
                riadok[j].re = t[r * NR + j];
                riadok[j].im = t[MR * NR + r * NR + j];
            }
        }
    }
};

}  // namespace

void NasobKomplexne(const Komplex* const* a, const Komplex* const* b, Komplex* const* c,
                    std::uint32_t m, std::uint32_t k, std::uint32_t n) {
    using JadroSucinu::NasobPoBlokoch;
    // Small products directly, with Komplex's own operations.
    if (JadroSucinu::JeMaly<Komplexne>(m, k, n)) return JadroSucinu::NasobPriamo(a, b, c, m, k, n);
    switch (JadroSucinu::Zvolena()) {
#ifdef MATICE_X86
        case SadaInstrukcii::Avx512:
            return NasobPoBlokoch<Komplexne, 4, 32>(MikroAvx512, a, b, c, m, k, n);
        case SadaInstrukcii::Avx2:
            return NasobPoBlokoch<Komplexne, 2, 16>(MikroAvx2, a, b, c, m, k, n);
        case SadaInstrukcii::Avx2Polovicne:
            return NasobPoBlokoch<Komplexne, 2, 8>(MikroAvx2Polovicne<2, 2>, a, b, c, m, k, n);
#endif
#ifdef MATICE_ARM64
        case SadaInstrukcii::Neon:
            return NasobPoBlokoch<Komplexne, 4, 8>(MikroNeon, a, b, c, m, k, n);
#endif
        default:
            return NasobPoBlokoch<Komplexne, 2, 8>(MikroPrenosny<2, 8>, a, b, c, m, k, n);
    }
}

}  // namespace matice::JadroKomplexnehoSucinu
