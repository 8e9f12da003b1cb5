// The portable tiles: plain C++ on one number at a time, for any compiler and processor.
#include "jadro/Dlazdice.h"
#include "platforma/PresnaAritmetika.h"

#define MATICE_CIEL
#include "jadro/MikroVektorove.h"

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
    static void NacitajCasti(const Komplex* p, T& re, T& im) {
        re = p->re;
        im = p->im;
    }
    static void UlozCasti(Komplex* p, T re, T im) {
        p->re = re;
        p->im = im;
    }
};

}  // namespace

MATICE_KERNELY(Prenosna, Cisla<double>, Cisla<float>);

}  // namespace matice::JadroSucinu
