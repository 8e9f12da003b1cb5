// The tiles of Advanced SIMD, which every 64-bit ARM processor has, on 128-bit vectors.
// 6 x 8 real: 24 accumulators of two doubles, the 4 vectors of the panel's row, the left
// element and one product take 30 of the 32 registers; 4 x 8 complex: 16 accumulators of four
// floats, the 4 vectors of the panel's row, the two parts of the left element and the
// products take the rest. Scheduling before register allocation is off: it would hoist all
// the products above the additions and spill accumulators. As compiled, the inner loop loads
// the panel's row with two ldp of q registers, each row's element with one ldr, and keeps the
// accumulators in registers for the whole slice.
#include "jadro/Dlazdice.h"
#include "platforma/PresnaAritmetika.h"

#if MATICE_ARM64
#include <arm_neon.h>

#define MATICE_CIEL __attribute__((optimize("no-schedule-insns")))
#include "jadro/sady/MikroVektorove.h"

#define MATICE_VEKTOR __attribute__((always_inline)) static inline

namespace matice::JadroSucinu {
namespace {

// A vector of SIRKA numbers of type CISLO, whose operations are v<operation>q_PRIPONA.
#define MATICE_VEKTOR_NEON(NAZOV, TYP, CISLO, SIRKA, PRIPONA)                             \
    struct NAZOV : CastCezRiadok<NAZOV> {                                                 \
        using Typ = TYP;                                                                  \
        static constexpr int Sirka = SIRKA;                                               \
        MATICE_VEKTOR Typ Nula() { return vdupq_n_##PRIPONA(0); }                         \
        MATICE_VEKTOR Typ Nacitaj(const CISLO* p) { return vld1q_##PRIPONA(p); }          \
        MATICE_VEKTOR Typ NacitajZarovnane(const CISLO* p) { return vld1q_##PRIPONA(p); } \
        MATICE_VEKTOR void Uloz(CISLO* p, Typ v) { vst1q_##PRIPONA(p, v); }               \
        MATICE_VEKTOR Typ Krat(const CISLO* a, Typ b) {                                   \
            return vmulq_##PRIPONA(vld1q_dup_##PRIPONA(a), b);                            \
        }                                                                                 \
        MATICE_VEKTOR Typ Plus(Typ a, Typ b) { return vaddq_##PRIPONA(a, b); }            \
        MATICE_VEKTOR Typ Minus(Typ a, Typ b) { return vsubq_##PRIPONA(a, b); }           \
    }

MATICE_VEKTOR_NEON(Double128, float64x2_t, double, 2, f64);
MATICE_VEKTOR_NEON(Float128Zaklad, float32x4_t, float, 4, f32);
// The parts of 4 complex numbers apart and back together: the even and the odd lanes of two
// vectors, and two zips.
struct Float128 : Float128Zaklad {
    MATICE_VEKTOR void Rozdel(float32x4_t prve, float32x4_t druhe, float32x4_t& re,
                              float32x4_t& im) {
        re = vuzp1q_f32(prve, druhe);
        im = vuzp2q_f32(prve, druhe);
    }
    MATICE_VEKTOR void Spoj(float32x4_t re, float32x4_t im, float32x4_t& prve, float32x4_t& druhe) {
        prve = vzip1q_f32(re, im);
        druhe = vzip2q_f32(re, im);
    }
};

}  // namespace

MATICE_KERNELY(Neon, Double128, Float128);

}  // namespace matice::JadroSucinu
#endif
