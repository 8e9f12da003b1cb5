// The tiles of WebAssembly's 128-bit SIMD, on two doubles or four floats a vector. The
// engine that runs the module maps its vectors onto the processor's (16 registers on x86-64)
// as it allocates them itself: 8 accumulators measured fastest in Chromium, 2 x 8 real with
// the 4 vectors of the panel's row, and 4 x 4 complex with the two parts of the panel's row;
// 12 accumulators (4 x 6, 3 x 8 real) were slower than the portable tiles there. A
// multiplication and an addition are two instructions, each rounded: SIMD128 has no fused
// form (only its relaxed extension has, which the build refuses).
#include "jadro/Dlazdice.h"
#include "platforma/PresnaAritmetika.h"

#if MATICE_WASM_SIMD
#include <wasm_simd128.h>

#define MATICE_CIEL
#include "jadro/sady/MikroVektorove.h"

#define MATICE_VEKTOR __attribute__((always_inline)) static inline

namespace matice::JadroSucinu {
namespace {

// A vector of SIRKA numbers of type CISLO, whose operations are wasm_PRIPONA_<operation>.
#define MATICE_VEKTOR_WASM(NAZOV, CISLO, SIRKA, PRIPONA)                                 \
    struct NAZOV : CastCezRiadok<NAZOV> {                                                \
        using Typ = v128_t;                                                              \
        static constexpr int Sirka = SIRKA;                                              \
        MATICE_VEKTOR Typ Nula() { return wasm_##PRIPONA##_splat(0); }                   \
        MATICE_VEKTOR Typ Nacitaj(const CISLO* p) { return wasm_v128_load(p); }          \
        MATICE_VEKTOR Typ NacitajZarovnane(const CISLO* p) { return wasm_v128_load(p); } \
        MATICE_VEKTOR void Uloz(CISLO* p, Typ v) { wasm_v128_store(p, v); }              \
        MATICE_VEKTOR Typ Krat(const CISLO* a, Typ b) {                                  \
            return wasm_##PRIPONA##_mul(wasm_##PRIPONA##_splat(*a), b);                  \
        }                                                                                \
        MATICE_VEKTOR Typ Plus(Typ a, Typ b) { return wasm_##PRIPONA##_add(a, b); }      \
        MATICE_VEKTOR Typ Minus(Typ a, Typ b) { return wasm_##PRIPONA##_sub(a, b); }     \
    }

MATICE_VEKTOR_WASM(Double128, double, 2, f64x2);
MATICE_VEKTOR_WASM(Float128Zaklad, float, 4, f32x4);
// The parts of 4 complex numbers apart and back together, one shuffle each.
struct Float128 : Float128Zaklad {
    MATICE_VEKTOR void Rozdel(v128_t prve, v128_t druhe, v128_t& re, v128_t& im) {
        re = wasm_i32x4_shuffle(prve, druhe, 0, 2, 4, 6);
        im = wasm_i32x4_shuffle(prve, druhe, 1, 3, 5, 7);
    }
    MATICE_VEKTOR void Spoj(v128_t re, v128_t im, v128_t& prve, v128_t& druhe) {
        prve = wasm_i32x4_shuffle(re, im, 0, 4, 1, 5);
        druhe = wasm_i32x4_shuffle(re, im, 2, 6, 3, 7);
    }
};

}  // namespace

MATICE_KERNELY(Simd128, Double128, Float128);

}  // namespace matice::JadroSucinu
#endif
