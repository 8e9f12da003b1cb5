// The tiles of AVX-512 on 512-bit vectors: 8 x 24 real and 4 x 32 complex, 24 and 16
// accumulators, the panel's row, the left element and the products in the 32 registers. The
// left element is broadcast once per row of a tile; where a broadcast of its own takes a slot
// of the adders, which are the other half of the peak (the fourth Zen generation), it is
// broadcast inside each multiplication instead.
#include "jadro/Dlazdice.h"
#include "platforma/PresnaAritmetika.h"

#if MATICE_X86
#include <immintrin.h>

#define MATICE_CIEL __attribute__((target("avx512f")))
#include "jadro/sady/MikroVektorove.h"

#define MATICE_VEKTOR __attribute__((target("avx512f"), always_inline)) static inline
#include "jadro/sady/VektorX86.h"

namespace matice::JadroSucinu {
namespace {

// *a times every number of b, *a broadcast from memory inside the multiplication (left to
// itself, the compiler broadcasts it once per row).
__attribute__((target("avx512f"), always_inline)) inline __m512d KratPd(const double* a,
                                                                        __m512d b) {
    __m512d sucin;
    asm("vmulpd %1%{1to8%}, %2, %0" : "=v"(sucin) : "m"(*a), "v"(b));
    return sucin;
}
__attribute__((target("avx512f"), always_inline)) inline __m512 KratPs(const float* a, __m512 b) {
    __m512 sucin;
    asm("vmulps %1%{1to16%}, %2, %0" : "=v"(sucin) : "m"(*a), "v"(b));
    return sucin;
}

// The first `pocet` numbers of a vector, under a mask.
// NOLINTBEGIN(bugprone-macro-parentheses): CISLO is a type
#define MATICE_MASKOU(TYP, CISLO, MASKA, PRIPONA)                                      \
    __attribute__((target("avx512f"), always_inline)) inline TYP NacitajMaskou(        \
        const CISLO* p, std::uint32_t pocet, TYP) {                                    \
        return _mm512_maskz_loadu_##PRIPONA(static_cast<MASKA>((1U << pocet) - 1), p); \
    }                                                                                  \
    __attribute__((target("avx512f"), always_inline)) inline void UlozMaskou(          \
        CISLO* p, TYP v, std::uint32_t pocet) {                                        \
        _mm512_mask_storeu_##PRIPONA(p, static_cast<MASKA>((1U << pocet) - 1), v);     \
    }
// NOLINTEND(bugprone-macro-parentheses)
MATICE_MASKOU(__m512d, double, __mmask8, pd)
MATICE_MASKOU(__m512, float, __mmask16, ps)
#undef MATICE_MASKOU

MATICE_VEKTOR_X86(Double512, __m512d, double, 8, _mm512_, pd,
                  return _mm512_mul_pd(_mm512_set1_pd(*a), b););
MATICE_VEKTOR_X86(Float512Zaklad, __m512, float, 16, _mm512_, ps,
                  return _mm512_mul_ps(_mm512_set1_ps(*a), b););
MATICE_VEKTOR_X86(Double512Vlozene, __m512d, double, 8, _mm512_, pd, return KratPd(a, b););
MATICE_VEKTOR_X86(Float512VlozeneZaklad, __m512, float, 16, _mm512_, ps, return KratPs(a, b););

// The parts of 16 complex numbers apart and back together, each way two permutations of two
// vectors.
template <class Zaklad>
struct SCastami512 : Zaklad {
    MATICE_VEKTOR void Rozdel(__m512 prve, __m512 druhe, __m512& re, __m512& im) {
        re = _mm512_permutex2var_ps(
            prve, _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30),
            druhe);
        im = _mm512_permutex2var_ps(
            prve, _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31),
            druhe);
    }
    MATICE_VEKTOR void Spoj(__m512 re, __m512 im, __m512& prve, __m512& druhe) {
        prve = _mm512_permutex2var_ps(
            re, _mm512_setr_epi32(0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23), im);
        druhe = _mm512_permutex2var_ps(
            re, _mm512_setr_epi32(8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31),
            im);
    }
};
using Float512 = SCastami512<Float512Zaklad>;
using Float512Vlozene = SCastami512<Float512VlozeneZaklad>;

}  // namespace

MATICE_KERNELY(Avx512, Double512, Float512);
MATICE_KERNELY(Avx512Vlozene, Double512Vlozene, Float512Vlozene);

}  // namespace matice::JadroSucinu
#endif
