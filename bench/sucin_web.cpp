// The products of the WebAssembly build on SIMD128 beside the portable tiles, in one module
// in one browser (bench/prehliadac.js loads it), at the sizes of the browser's runs: the two
// sides take turns round by round, and each cell prints its median and range as one line of
// JSON.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "jadro/Sucin.h"
#include "komplex/Komplex.h"
#include "podpora/Pomocky.h"

namespace {

namespace JadroSucinu = matice::JadroSucinu;
using JadroSucinu::SadaInstrukcii;

// Milliseconds of one product c = a b on the instruction set `sada`, from `opakovani` in a
// row: a browser's clock ticks in tenths of a millisecond.
template <class T>
double Sucin(SadaInstrukcii sada, const Tabulka<T>& a, const Tabulka<T>& b, Tabulka<T>& c,
             int opakovani) {
    JadroSucinu::Nastav(sada, 1);
    const auto zaciatok = std::chrono::steady_clock::now();
    for (int k = 0; k < opakovani; ++k) {
        if constexpr (std::is_same_v<T, Komplex>)
            JadroSucinu::NasobKomplexne(a.riadky.data(), b.riadky.data(), c.riadky.data(), a.m, a.n,
                                        b.n);
        else
            JadroSucinu::NasobRealne(a.riadky.data(), b.riadky.data(), c.riadky.data(), a.m, a.n,
                                     b.n);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - zaciatok)
               .count() /
           opakovani;
}

void Vypis(const char* druh, std::uint32_t n, const char* sada, std::vector<double> casy) {
    std::sort(casy.begin(), casy.end());
    std::printf(
        "{\"sucin\": \"%s\", \"n\": %u, \"sada\": \"%s\", \"median_ms\": %.4f, \"min_ms\": %.4f, "
        "\"max_ms\": %.4f, \"kol\": %zu}\n",
        druh, n, sada, casy[casy.size() / 2], casy.front(), casy.back(), casy.size());
}

template <class T>
void Porovnaj(const char* druh, std::uint32_t n, int kol) {
    const Tabulka<T> a = NahodnaTabulka<T>(n, 1);
    const Tabulka<T> b = NahodnaTabulka<T>(n, 2);
    Tabulka<T> c(n);
    std::vector<double> simd;
    std::vector<double> prenosne;
    // Some 20 million multiply-adds a sample.
    const int opakovani = std::max(1, static_cast<int>(2e7 / (double{1.0} * n * n * n)));
    // The first runs of each pay for fresh pages and for code that the engine has not yet
    // compiled at its best.
    for (int k = 0; k < 3; ++k) {
        Sucin(SadaInstrukcii::Simd128, a, b, c, opakovani);
        Sucin(SadaInstrukcii::Prenosna, a, b, c, opakovani);
    }
    for (int k = 0; k < kol; ++k) {
        simd.push_back(Sucin(SadaInstrukcii::Simd128, a, b, c, opakovani));
        prenosne.push_back(Sucin(SadaInstrukcii::Prenosna, a, b, c, opakovani));
    }
    Vypis(druh, n, "SIMD128", simd);
    Vypis(druh, n, "portable", prenosne);
}

}  // namespace

int main() {
    for (const std::uint32_t n : {100u, 300u, 500u}) {
        const int kol = n <= 300 ? 21 : 11;
        Porovnaj<double>("real", n, kol);
        Porovnaj<Komplex>("complex", n, kol);
    }
    std::puts("{\"hotovo\": true}");
    return 0;
}
