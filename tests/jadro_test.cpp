// Every path of the product kernels, on every number of threads, against a direct
// transcription of the definition: a running sum from +0.0 adding the rounded products for
// p ascending. Compared bit for bit, NaNs and signed zeros included.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "jadro/KrokyMocniny.h"
#include "jadro/Sucin.h"
#include "komplex/Komplex.h"
#include "podpora/Pomocky.h"
#include "podpora/Referencia.h"
#include "podpora/Sady.h"

namespace {

namespace JadroSucinu = matice::JadroSucinu;
using JadroSucinu::SadaInstrukcii;

// Values of one kind of data, chosen by `druh`.
class Data {
public:
    Data(int ktory, std::uint64_t seed) : druh(ktory), nahoda(seed) {}

    double Dalsie() {
        std::uniform_real_distribution<double> rovnomerne(-1.0, 1.0);
        const double x = rovnomerne(nahoda);
        // The default NaN, the one the arithmetic itself makes, so that NaN bits do not
        // depend on which of two NaN operands an instruction keeps.
        const double nan = std::numeric_limits<double>::infinity() * 0.0;
        switch (druh) {
            case 0:
                return x;
            case 1: {  // cancellation: 1, 1e16, -1e16 in random places
                const double hodnoty[] = {1.0, 1e16, -1e16, 0.5, -1.0};
                return hodnoty[nahoda() % 5];
            }
            case 2:  // magnitudes from 2^-40 to 2^40
                return std::ldexp(x, static_cast<int>(nahoda() % 81) - 40);
            case 3: {  // subnormals, zeros of both signs, infinities and NaN among ordinary
                const double hodnoty[] = {5e-324,
                                          -1e-310,
                                          0.0,
                                          -0.0,
                                          x,
                                          x,
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          nan,
                                          x};
                return hodnoty[nahoda() % 10];
            }
            default:  // rows of negative zeros, like a matrix times minus zero
                return -0.0;
        }
    }

private:
    int druh;
    std::mt19937_64 nahoda;
};

// The kinds of data of Data, by name.
const char* const Druhy[] = {"nahodne", "zrusenie", "rady", "krajne", "zaporneNuly"};

bool RovnakeBity(const Tabulka<double>& a, const Tabulka<double>& b) {
    return std::memcmp(a.prvky.data(), b.prvky.data(), std::size_t{a.m} * a.n * sizeof(double)) ==
           0;
}

class JadroTest : public ::testing::TestWithParam<std::tuple<int, int, int, int>> {
protected:
    void TearDown() override { JadroSucinu::Nastav(SadaInstrukcii::Automaticka, 0); }
};

// What the product's test needs of an element type: a value from the data, the product of
// the engine, a value that stands in the result before it, and the bits that must agree.
template <class T>
struct Prvky;

template <>
struct Prvky<double> {
    static double Z(Data& data) { return data.Dalsie(); }
    static void Nasob(const Tabulka<double>& a, const Tabulka<double>& b, Tabulka<double>& c, int m,
                      int k, int n) {
        JadroSucinu::NasobRealne(a.riadky.data(), b.riadky.data(), c.riadky.data(), m, k, n);
    }
    static constexpr double Predtym = 12345.0;  // whatever was there before
    static std::vector<std::uint64_t> Bity(double x) { return {::Bity(x)}; }
    static std::uint32_t Semienko(int m, int k, int n) { return 1000003u * m + 1009u * k + n; }
};

template <>
struct Prvky<Komplex> {
    static Komplex Z(Data& data) {
        const auto re = static_cast<float>(data.Dalsie());
        return Komplex(re, static_cast<float>(data.Dalsie()));
    }
    static void Nasob(const Tabulka<Komplex>& a, const Tabulka<Komplex>& b, Tabulka<Komplex>& c,
                      int m, int k, int n) {
        JadroSucinu::NasobKomplexne(a.riadky.data(), b.riadky.data(), c.riadky.data(), m, k, n);
    }
    static inline const Komplex Predtym = Komplex(123.0f, -45.0f);
    static std::vector<std::uint64_t> Bity(const Komplex& z) {
        return {::Bity(z.re), ::Bity(z.im)};
    }
    static std::uint32_t Semienko(int m, int k, int n) { return 7u * m + 11u * k + 13u * n; }
};

// Every instruction set on 1, 2, 3 and 7 threads, bit for bit against the definition.
template <class T>
void BitZaBitom(int m, int k, int n, int druh) {
    using P = Prvky<T>;
    Data data(druh, P::Semienko(m, k, n));
    Tabulka<T> a(m, k), b(k, n), ocakavane(m, n);
    for (auto& x : a.prvky) x = P::Z(data);
    for (auto& x : b.prvky) x = P::Z(data);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) ocakavane(i, j) = PrvokSucinu<T>(a, b, i, j, k);
    for (SadaInstrukcii sada : DostupneSady())
        for (unsigned vlakna : {1u, 2u, 3u, 7u}) {
            JadroSucinu::Nastav(sada, vlakna);
            Tabulka<T> c(m, n);
            for (auto& x : c.prvky) x = P::Predtym;
            P::Nasob(a, b, c, m, k, n);
            for (int i = 0; i < m; ++i)
                for (int j = 0; j < n; ++j)
                    ASSERT_EQ(P::Bity(c(i, j)), P::Bity(ocakavane(i, j)))
                        << JadroSucinu::Nazov(sada) << ", " << vlakna << " threads, element " << i
                        << ", " << j << ": " << c(i, j) << " instead of " << ocakavane(i, j);
        }
}

TEST_P(JadroTest, RealneBitZaBitom) {
    const auto [m, k, n, druh] = GetParam();
    BitZaBitom<double>(m, k, n, druh);
}

TEST_P(JadroTest, KomplexneBitZaBitom) {
    const auto [m, k, n, druh] = GetParam();
    BitZaBitom<Komplex>(m, k, n, druh);
}

// The passes of a power, in place, against the definition: every path (direct for small
// bases, every instruction set's tiles for the others, one slice of p and several), every
// thread count, with the comparisons with the power before and with a snapshot.
TEST(KrokyMocninyTest, BitZaBitom) {
    for (const int n : {5, 9, 16, 17, 25, 47, 129, 520})
        for (const int druh : {0, 3, 4}) {
            if (n == 520 && druh != 0) continue;
            Data data(druh, 31u * n + druh);
            Tabulka<double> zaklad(n);
            for (auto& x : zaklad.prvky) x = data.Dalsie();
            const int krokov = n == 520 ? 2 : 4;
            // The powers 2 .. krokov + 1 by the definition.
            std::vector<Tabulka<double>> mocniny(1, zaklad);
            for (int e = 0; e < krokov; ++e) {
                Tabulka<double> dalsia(n);
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j)
                        dalsia(i, j) = PrvokSucinu<double>(mocniny.back(), zaklad, i, j, n);
                mocniny.push_back(std::move(dalsia));
            }
            const auto rovnake = [](const Tabulka<double>& a, const Tabulka<double>& b) {
                return std::equal(a.prvky.begin(), a.prvky.end() - 1, b.prvky.begin(),
                                  [](double x, double y) { return Bity(x) == Bity(y); });
            };
            // Each thread with a buffer of its own rows, or all sharing one.
            for (SadaInstrukcii sada : DostupneSady())
                for (unsigned vlakna : {1u, 2u, 3u, 7u})
                    for (const std::size_t buffery : {std::size_t{4} << 20, std::size_t{0}}) {
                        if (n == 520 && vlakna == 7) continue;
                        JadroSucinu::Nastav(sada, vlakna, buffery);
                        const std::string kde = std::string(JadroSucinu::Nazov(sada)) + ", " +
                                                std::to_string(vlakna) + " threads, n " +
                                                std::to_string(n) + ", " + Druhy[druh] +
                                                (buffery == 0 ? ", one buffer" : "");
                        Tabulka<double> y = zaklad;
                        Tabulka<double> snimka(n);
                        for (auto& x : snimka.prvky) x = 12345.0;
                        JadroSucinu::KrokyMocniny kroky(zaklad.riadky.data(), n);
                        for (int e = 1; e <= krokov; ++e) {
                            // The snapshot takes the first new power and is compared with the rest.
                            const Tabulka<double> predosla = y;
                            const JadroSucinu::Porovnanie porovnanie =
                                kroky.Krok(y.riadky.data(), snimka.riadky.data(), e > 1, e == 1);
                            ASSERT_TRUE(rovnake(y, mocniny[e])) << kde << ", power " << e + 1;
                            // The comparisons, bit for bit, of the powers that the passes made.
                            EXPECT_EQ(porovnanie.akoPredosla, RovnakeBity(y, predosla)) << kde;
                            if (e > 1) {
                                EXPECT_EQ(porovnanie.akoSnimka, RovnakeBity(y, snimka)) << kde;
                            }
                            ASSERT_TRUE(rovnake(snimka, mocniny[1])) << kde;
                        }
                    }
        }
}

// Square sizes around every tile edge, some rectangles, and one large enough to take several
// slices of p; each with every kind of data.
std::vector<std::tuple<int, int, int, int>> Rozmery() {
    std::vector<std::tuple<int, int, int, int>> rozmery;
    for (int n : {0, 1, 2, 3, 5, 7, 8, 9, 12, 13, 16, 17, 23, 24, 25, 31, 32, 33, 47, 64, 65, 100})
        for (int druh = 0; druh < 5; ++druh) rozmery.emplace_back(n, n, n, druh);
    // Small products go a direct way; the thin ones here keep tiny tiles on the kernels. Then
    // whole tiles and edge ones over three slices of p, and rows enough for the threads to take
    // blocks as they finish (at 2 and 3 threads; 1 and 7 take ranges).
    for (auto [m, k, n] :
         {std::tuple{1, 300, 1}, std::tuple{300, 1, 300}, std::tuple{3, 0, 5},
          std::tuple{3, 700, 5}, std::tuple{1, 5000, 1}, std::tuple{9, 100, 25},
          std::tuple{25, 100, 9}, std::tuple{17, 513, 29}, std::tuple{129, 257, 67},
          std::tuple{300, 300, 300}, std::tuple{9, 1100, 70}, std::tuple{800, 600, 30}})
        for (int druh = 0; druh < 5; ++druh) rozmery.emplace_back(m, k, n, druh);
    return rozmery;
}

// 17x513x29_krajne: m x k x n and the kind of data.
std::string NazovRozmerov(const ::testing::TestParamInfo<std::tuple<int, int, int, int>>& info) {
    const auto [m, k, n, druh] = info.param;
    return std::to_string(m) + "x" + std::to_string(k) + "x" + std::to_string(n) + "_" +
           Druhy[druh];
}

INSTANTIATE_TEST_SUITE_P(Rozmery, JadroTest, ::testing::ValuesIn(Rozmery()), NazovRozmerov);

}  // namespace
