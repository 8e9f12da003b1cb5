// The tiles of AVX2: on 256-bit vectors, and on 128-bit ones in AVX2's encoding for processors
// that split every 256-bit operation in two. The left element is broadcast once per row of a
// tile and multiplied into every vector of the panel's row.
#include "jadro/Dlazdice.h"
#include "platforma/PresnaAritmetika.h"

#if MATICE_X86
#include <immintrin.h>

#define MATICE_CIEL __attribute__((target("avx2")))
#include "jadro/MikroVektorove.h"

#define MATICE_VEKTOR __attribute__((target("avx2"), always_inline)) static inline
#include "jadro/VektorX86.h"

namespace matice::JadroSucinu {
namespace {

// 4 x 12 real: 12 accumulators, the 3 vectors of the panel's row and the left element in the
// 16 registers. 2 x 16 complex: 8 accumulators, 4 vectors of the panel and the two parts.
MATICE_VEKTOR_X86(Double256, __m256d, double, 4, _mm256_, pd,
                  return _mm256_mul_pd(_mm256_broadcast_sd(a), b););
MATICE_VEKTOR_X86(Float256, __m256, float, 8, _mm256_, ps,
                  return _mm256_mul_ps(_mm256_broadcast_ss(a), b););

// 3 x 8 real: 12 accumulators, the 4 vectors of the panel's row and the left element with
// its product in the 16 registers; the element comes with one movddup, which takes no slot of
// the arithmetic. 2 x 8 complex: 8 accumulators, 4 vectors of the panel and the two parts.
MATICE_VEKTOR_X86(Double128, __m128d, double, 2, _mm_, pd,
                  return _mm_mul_pd(_mm_loaddup_pd(a), b););
MATICE_VEKTOR_X86(Float128, __m128, float, 4, _mm_, ps, return _mm_mul_ps(_mm_broadcast_ss(a), b););

}  // namespace

MATICE_KERNELY(Avx2, Double256, Float256);
MATICE_KERNELY(Avx2Polovicne, Double128, Float128);

}  // namespace matice::JadroSucinu
#endif
