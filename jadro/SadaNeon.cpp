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

#ifdef MATICE_ARM64
#include <arm_neon.h>

#define MATICE_CIEL __attribute__((optimize("no-schedule-insns")))
#include "jadro/MikroVektorove.h"

#define MATICE_VEKTOR __attribute__((always_inline)) static inline

namespace matice::JadroSucinu {
namespace {

struct Double128 {
    using Typ = float64x2_t;
    static constexpr int Sirka = 2;
    MATICE_VEKTOR Typ Nula() { return vdupq_n_f64(0.0); }
    MATICE_VEKTOR Typ Nacitaj(const double* p) { return vld1q_f64(p); }
    MATICE_VEKTOR Typ NacitajZarovnane(const double* p) { return vld1q_f64(p); }
    MATICE_VEKTOR void Uloz(double* p, Typ v) { vst1q_f64(p, v); }
    MATICE_VEKTOR Typ Krat(const double* a, Typ b) { return vmulq_f64(vld1q_dup_f64(a), b); }
    MATICE_VEKTOR Typ Plus(Typ a, Typ b) { return vaddq_f64(a, b); }
    MATICE_VEKTOR Typ Minus(Typ a, Typ b) { return vsubq_f64(a, b); }
};

struct Float128 {
    using Typ = float32x4_t;
    static constexpr int Sirka = 4;
    MATICE_VEKTOR Typ Nula() { return vdupq_n_f32(0.0f); }
    MATICE_VEKTOR Typ Nacitaj(const float* p) { return vld1q_f32(p); }
    MATICE_VEKTOR Typ NacitajZarovnane(const float* p) { return vld1q_f32(p); }
    MATICE_VEKTOR void Uloz(float* p, Typ v) { vst1q_f32(p, v); }
    MATICE_VEKTOR Typ Krat(const float* a, Typ b) { return vmulq_f32(vld1q_dup_f32(a), b); }
    MATICE_VEKTOR Typ Plus(Typ a, Typ b) { return vaddq_f32(a, b); }
    MATICE_VEKTOR Typ Minus(Typ a, Typ b) { return vsubq_f32(a, b); }
};

}  // namespace

MATICE_KERNELY(Neon, Double128, Float128);

}  // namespace matice::JadroSucinu
#endif
