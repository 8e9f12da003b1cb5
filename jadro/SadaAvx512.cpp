// The tiles of AVX-512 on 512-bit vectors. The left element is broadcast inside each
// multiplication: a broadcast of its own would take a slot of the adders, which are the other
// half of the peak. 8 x 24 real and 4 x 32 complex: 24 and 16 accumulators, the panel's row
// and the products in the 32 registers.
#include "jadro/Dlazdice.h"
#include "platforma/PresnaAritmetika.h"

#ifdef MATICE_X86
#include <immintrin.h>

#define MATICE_CIEL __attribute__((target("avx512f")))
#include "jadro/MikroVektorove.h"

#define MATICE_VEKTOR __attribute__((target("avx512f"), always_inline)) static inline

namespace matice::JadroSucinu {
namespace {

struct Double512 {
    using Typ = __m512d;
    static constexpr int Sirka = 8;
    MATICE_VEKTOR Typ Nula() { return _mm512_setzero_pd(); }
    MATICE_VEKTOR Typ Nacitaj(const double* p) { return _mm512_loadu_pd(p); }
    MATICE_VEKTOR Typ NacitajZarovnane(const double* p) { return _mm512_load_pd(p); }
    MATICE_VEKTOR void Uloz(double* p, Typ v) { _mm512_storeu_pd(p, v); }
    MATICE_VEKTOR Typ Krat(const double* a, Typ b) {
        Typ sucin;
        asm("vmulpd %1%{1to8%}, %2, %0" : "=v"(sucin) : "m"(*a), "v"(b));
        return sucin;
    }
    MATICE_VEKTOR Typ Plus(Typ a, Typ b) { return _mm512_add_pd(a, b); }
    MATICE_VEKTOR Typ Minus(Typ a, Typ b) { return _mm512_sub_pd(a, b); }
};

struct Float512 {
    using Typ = __m512;
    static constexpr int Sirka = 16;
    MATICE_VEKTOR Typ Nula() { return _mm512_setzero_ps(); }
    MATICE_VEKTOR Typ Nacitaj(const float* p) { return _mm512_loadu_ps(p); }
    MATICE_VEKTOR Typ NacitajZarovnane(const float* p) { return _mm512_load_ps(p); }
    MATICE_VEKTOR void Uloz(float* p, Typ v) { _mm512_storeu_ps(p, v); }
    MATICE_VEKTOR Typ Krat(const float* a, Typ b) {
        Typ sucin;
        asm("vmulps %1%{1to16%}, %2, %0" : "=v"(sucin) : "m"(*a), "v"(b));
        return sucin;
    }
    MATICE_VEKTOR Typ Plus(Typ a, Typ b) { return _mm512_add_ps(a, b); }
    MATICE_VEKTOR Typ Minus(Typ a, Typ b) { return _mm512_sub_ps(a, b); }
};

}  // namespace

MATICE_KERNELY(Avx512, Double512, Float512);

}  // namespace matice::JadroSucinu
#endif
