// The portable tiles: plain C++ on one number at a time, for any compiler and processor.
#include "jadro/Dlazdice.h"
#include "platforma/PresnaAritmetika.h"

#define MATICE_CIEL
#include "jadro/sady/MikroVektorove.h"

namespace matice::JadroSucinu {
namespace {

template <class T>
struct Cisla {
    using Typ = T;
    static constexpr int Sirka = 1;
    static T Nula() { return T{0}; }
    static T Nacitaj(const T* p) { return *p; }
    static T NacitajZarovnane(const T* p) { return *p; }
    static void Uloz(T* p, T x) { *p = x; }
    static T Krat(const T* a, T b) { return *a * b; }
    static T Plus(T a, T b) { return a + b; }
    static T Minus(T a, T b) { return a - b; }
    // One number a vector: a part of it is all of it or none.
    static T NacitajCast(const T* p, std::uint32_t pocet) { return pocet == 0 ? T{0} : *p; }
    static void UlozCast(T* p, T x, std::uint32_t pocet) {
        if (pocet != 0) *p = x;
    }
    // A complex number's two parts are the two vectors.
    static void Rozdel(T prve, T druhe, T& re, T& im) {
        re = prve;
        im = druhe;
    }
    static void Spoj(T re, T im, T& prve, T& druhe) {
        prve = re;
        druhe = im;
    }
};

}  // namespace

MATICE_KERNELY(Prenosna, Cisla<double>, Cisla<float>);

}  // namespace matice::JadroSucinu
