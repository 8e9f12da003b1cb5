// The tiles of AVX2: on 256-bit vectors, and on 128-bit ones in AVX2's encoding for processors
// that split every 256-bit operation in two. The left element is broadcast once per row of a
// tile and multiplied into every vector of the panel's row.
#include "jadro/Dlazdice.h"
#include "platforma/PresnaAritmetika.h"

#ifdef MATICE_X86
#include <immintrin.h>

#define MATICE_CIEL __attribute__((target("avx2")))
#include "jadro/MikroVektorove.h"

#define MATICE_VEKTOR __attribute__((target("avx2"), always_inline)) static inline

namespace matice::JadroSucinu {
namespace {

// 4 x 12 real: 12 accumulators, the 3 vectors of the panel's row and the left element in the
// 16 registers. 2 x 16 complex: 8 accumulators, 4 vectors of the panel and the two parts.
struct Double256 {
    using Typ = __m256d;
    static constexpr int Sirka = 4;
    MATICE_VEKTOR Typ Nula() { return _mm256_setzero_pd(); }
    MATICE_VEKTOR Typ Nacitaj(const double* p) { return _mm256_loadu_pd(p); }
    MATICE_VEKTOR Typ NacitajZarovnane(const double* p) { return _mm256_load_pd(p); }
    MATICE_VEKTOR void Uloz(double* p, Typ v) { _mm256_storeu_pd(p, v); }
    MATICE_VEKTOR Typ Krat(const double* a, Typ b) {
        return _mm256_mul_pd(_mm256_broadcast_sd(a), b);
    }
    MATICE_VEKTOR Typ Plus(Typ a, Typ b) { return _mm256_add_pd(a, b); }
    MATICE_VEKTOR Typ Minus(Typ a, Typ b) { return _mm256_sub_pd(a, b); }
};

struct Float256 {
    using Typ = __m256;
    static constexpr int Sirka = 8;
    MATICE_VEKTOR Typ Nula() { return _mm256_setzero_ps(); }
    MATICE_VEKTOR Typ Nacitaj(const float* p) { return _mm256_loadu_ps(p); }
    MATICE_VEKTOR Typ NacitajZarovnane(const float* p) { return _mm256_load_ps(p); }
    MATICE_VEKTOR void Uloz(float* p, Typ v) { _mm256_storeu_ps(p, v); }
    MATICE_VEKTOR Typ Krat(const float* a, Typ b) {
        return _mm256_mul_ps(_mm256_broadcast_ss(a), b);
    }
    MATICE_VEKTOR Typ Plus(Typ a, Typ b) { return _mm256_add_ps(a, b); }
    MATICE_VEKTOR Typ Minus(Typ a, Typ b) { return _mm256_sub_ps(a, b); }
};

// 3 x 8 real: 12 accumulators, the 4 vectors of the panel's row and the left element with
// its product in the 16 registers; the element comes with one movddup, which takes no slot of
// the arithmetic. 2 x 8 complex: 8 accumulators, 4 vectors of the panel and the two parts.
struct Double128 {
    using Typ = __m128d;
    static constexpr int Sirka = 2;
    MATICE_VEKTOR Typ Nula() { return _mm_setzero_pd(); }
    MATICE_VEKTOR Typ Nacitaj(const double* p) { return _mm_loadu_pd(p); }
    MATICE_VEKTOR Typ NacitajZarovnane(const double* p) { return _mm_load_pd(p); }
    MATICE_VEKTOR void Uloz(double* p, Typ v) { _mm_storeu_pd(p, v); }
    MATICE_VEKTOR Typ Krat(const double* a, Typ b) { return _mm_mul_pd(_mm_loaddup_pd(a), b); }
    MATICE_VEKTOR Typ Plus(Typ a, Typ b) { return _mm_add_pd(a, b); }
    MATICE_VEKTOR Typ Minus(Typ a, Typ b) { return _mm_sub_pd(a, b); }
};

struct Float128 {
    using Typ = __m128;
    static constexpr int Sirka = 4;
    MATICE_VEKTOR Typ Nula() { return _mm_setzero_ps(); }
    MATICE_VEKTOR Typ Nacitaj(const float* p) { return _mm_loadu_ps(p); }
    MATICE_VEKTOR Typ NacitajZarovnane(const float* p) { return _mm_load_ps(p); }
    MATICE_VEKTOR void Uloz(float* p, Typ v) { _mm_storeu_ps(p, v); }
    MATICE_VEKTOR Typ Krat(const float* a, Typ b) { return _mm_mul_ps(_mm_broadcast_ss(a), b); }
    MATICE_VEKTOR Typ Plus(Typ a, Typ b) { return _mm_add_ps(a, b); }
    MATICE_VEKTOR Typ Minus(Typ a, Typ b) { return _mm_sub_ps(a, b); }
};

}  // namespace

MATICE_KERNELY(Avx2, Double256, Float256);
MATICE_KERNELY(Avx2Polovicne, Double128, Float128);

}  // namespace matice::JadroSucinu
#endif
