// The tiles of AVX2: on 256-bit vectors, and on 128-bit ones in AVX2's encoding for processors
// that split every 256-bit operation in two. The left element is broadcast once per row of a
// tile and multiplied into every vector of the panel's row.
#include "jadro/Dlazdice.h"
#include "platforma/PresnaAritmetika.h"

#if MATICE_X86
#include <immintrin.h>

#define MATICE_CIEL __attribute__((target("avx2")))
#include "jadro/sady/MikroVektorove.h"

#define MATICE_VEKTOR __attribute__((target("avx2"), always_inline)) static inline
#include "jadro/sady/VektorX86.h"

namespace matice::JadroSucinu {
namespace {

// The first `pocet` numbers of a vector, under a mask whose lanes below pocet are all ones.
// NOLINTBEGIN(bugprone-macro-parentheses): CISLO is a type
#define MATICE_MASKOU(TYP, CISLO, PREDPONA, PRIPONA, MASKA)                                      \
    __attribute__((target("avx2"), always_inline)) inline TYP NacitajMaskou(                     \
        const CISLO* p, std::uint32_t pocet, TYP) {                                              \
        return PREDPONA##maskload_##PRIPONA(p, MASKA);                                           \
    }                                                                                            \
    __attribute__((target("avx2"), always_inline)) inline void UlozMaskou(CISLO* p, TYP v,       \
                                                                          std::uint32_t pocet) { \
        PREDPONA##maskstore_##PRIPONA(p, MASKA, v);                                              \
    }
// NOLINTEND(bugprone-macro-parentheses)
MATICE_MASKOU(__m256d, double, _mm256_, pd,
              _mm256_cmpgt_epi64(_mm256_set1_epi64x(pocet), _mm256_setr_epi64x(0, 1, 2, 3)))
MATICE_MASKOU(__m256, float, _mm256_, ps,
              _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(pocet)),
                                 _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)))
MATICE_MASKOU(__m128d, double, _mm_, pd,
              _mm_cmpgt_epi64(_mm_set1_epi64x(pocet), _mm_set_epi64x(1, 0)))
MATICE_MASKOU(__m128, float, _mm_, ps,
              _mm_cmpgt_epi32(_mm_set1_epi32(static_cast<int>(pocet)), _mm_setr_epi32(0, 1, 2, 3)))
#undef MATICE_MASKOU

// 4 x 12 real: 12 accumulators, the 3 vectors of the panel's row and the left element in the
// 16 registers. 2 x 16 complex: 8 accumulators, 4 vectors of the panel and the two parts.
MATICE_VEKTOR_X86(Double256, __m256d, double, 4, _mm256_, pd,
                  return _mm256_mul_pd(_mm256_broadcast_sd(a), b););
MATICE_VEKTOR_X86(Float256Zaklad, __m256, float, 8, _mm256_, ps,
                  return _mm256_mul_ps(_mm256_broadcast_ss(a), b););
// The parts of 8 complex numbers apart, in each half of the vectors and then the halves'
// quarters in order, and back together the other way.
struct Float256 : Float256Zaklad {
    MATICE_VEKTOR void Rozdel(__m256 prve, __m256 druhe, __m256& re, __m256& im) {
        constexpr int Poradie = _MM_SHUFFLE(3, 1, 2, 0);
        re = _mm256_castpd_ps(_mm256_permute4x64_pd(
            _mm256_castps_pd(_mm256_shuffle_ps(prve, druhe, _MM_SHUFFLE(2, 0, 2, 0))), Poradie));
        im = _mm256_castpd_ps(_mm256_permute4x64_pd(
            _mm256_castps_pd(_mm256_shuffle_ps(prve, druhe, _MM_SHUFFLE(3, 1, 3, 1))), Poradie));
    }
    MATICE_VEKTOR void Spoj(__m256 re, __m256 im, __m256& prve, __m256& druhe) {
        constexpr int Poradie = _MM_SHUFFLE(3, 1, 2, 0);
        const __m256 r = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(re), Poradie));
        const __m256 i = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(im), Poradie));
        prve = _mm256_unpacklo_ps(r, i);
        druhe = _mm256_unpackhi_ps(r, i);
    }
};

// 3 x 8 real: 12 accumulators, the 4 vectors of the panel's row and the left element with
// its product in the 16 registers; the element comes with one movddup, which takes no slot of
// the arithmetic. 2 x 8 complex: 8 accumulators, 4 vectors of the panel and the two parts.
MATICE_VEKTOR_X86(Double128, __m128d, double, 2, _mm_, pd,
                  return _mm_mul_pd(_mm_loaddup_pd(a), b););
MATICE_VEKTOR_X86(Float128Zaklad, __m128, float, 4, _mm_, ps,
                  return _mm_mul_ps(_mm_broadcast_ss(a), b););
// The parts of 4 complex numbers apart and back together, one shuffle or unpacking each.
struct Float128 : Float128Zaklad {
    MATICE_VEKTOR void Rozdel(__m128 prve, __m128 druhe, __m128& re, __m128& im) {
        re = _mm_shuffle_ps(prve, druhe, _MM_SHUFFLE(2, 0, 2, 0));
        im = _mm_shuffle_ps(prve, druhe, _MM_SHUFFLE(3, 1, 3, 1));
    }
    MATICE_VEKTOR void Spoj(__m128 re, __m128 im, __m128& prve, __m128& druhe) {
        prve = _mm_unpacklo_ps(re, im);
        druhe = _mm_unpackhi_ps(re, im);
    }
};

}  // namespace

MATICE_KERNELY(Avx2, Double256, Float256);
MATICE_KERNELY(Avx2Polovicne, Double128, Float128);

}  // namespace matice::JadroSucinu
#endif
