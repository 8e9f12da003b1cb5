#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "matica/Matica.h"
#include "matica/StvorcovaMatica.h"
#include "podpora/Pomocky.h"
#include "podpora/Spravy.h"
#include "podpora/Zastavenie.h"
#include "vlakna/Vlakna.h"

namespace {

Matica Obdlznikova(std::uint32_t m, std::uint32_t n, const std::string& text) {
    return Nacitaj<Matica>(text, m, n);
}

StvorcovaMatica Stvorcova(std::uint32_t n, const std::string& text) {
    return Nacitaj<StvorcovaMatica>(text, n);
}

std::vector<double> Prvky(const Matica& a) {
    std::vector<double> prvky;
    for (std::uint32_t i = 0; i < a.DajM(); ++i)
        for (std::uint32_t j = 0; j < a.DajN(); ++j) prvky.push_back(a.DajPrvok(i, j));
    return prvky;
}

// --- storage and text form ---------------------------------------------------------------

struct PripadZapisu {
    const char* nazov;
    std::uint32_t m, n;
    const char* prvky;
    const char* text;
};

class ZapisMaticeTest : public ::testing::TestWithParam<PripadZapisu> {};

TEST_P(ZapisMaticeTest, TlaciPoRiadkoch) {
    const auto& p = GetParam();
    EXPECT_EQ(Text(Obdlznikova(p.m, p.n, p.prvky)), p.text);
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, ZapisMaticeTest,
    ::testing::Values(
        PripadZapisu{"Prazdna", 0, 0, "", "\n"}, PripadZapisu{"BezStlpcov", 2, 0, "", "\n  \n  \n"},
        PripadZapisu{"Zaokruhlenie", 2, 2, "1 -2.5 3.14159 123.456",
                     "\n      1.00   -2.50\n      3.14  123.46\n"},
        // Values too wide for their field touch their neighbour.
        PripadZapisu{"SirokeHodnoty", 1, 3, "100000 -10000 99999.999",
                     "\n  100000.00-10000.00100000.00\n"},
        // Exact ties between two printed values round to even, whatever the C runtime.
        PripadZapisu{"PresnePolovice", 1, 4, "0.125 62.125 -0.375 1.005",
                     "\n      0.12   62.12   -0.38    1.00\n"},
        // Negative values that round to zero keep their sign.
        PripadZapisu{"ZaporneNuly", 1, 4, "-0.001 -0 0.005 -1e-300",
                     "\n     -0.00   -0.00    0.01   -0.00\n"}),
    [](const auto& pripad) { return std::string(pripad.param.nazov); });

TEST(MaticaTest, NovaMaticaMaNuly) {
    const Matica a(2, 3);
    EXPECT_EQ(a.DajM(), 2u);
    EXPECT_EQ(a.DajN(), 3u);
    EXPECT_EQ(Text(a), "\n      0.00    0.00    0.00\n      0.00    0.00    0.00\n");
    EXPECT_FALSE(std::signbit(a.DajPrvok(1, 2)));
}

TEST(MaticaTest, ZapisNechaPevnyFormat) {
    std::ostringstream vystup;
    vystup << std::scientific << Matica(0, 0) << 3.14159;
    EXPECT_EQ(vystup.str(), "\n3.14");
}

TEST(MaticaTest, KopiaJeNezavisla) {
    Matica a = Obdlznikova(1, 2, "1 2");
    Matica kopia(a);
    a = Obdlznikova(1, 2, "5 6");
    EXPECT_EQ(Prvky(kopia), (std::vector<double>{1, 2}));
    EXPECT_EQ(Prvky(a), (std::vector<double>{5, 6}));
}

TEST(MaticaTest, PriradenieSamejSebeNicNemeni) {
    Matica a = Obdlznikova(2, 2, "1 2 3 4");
    Matica& ta_ista = a;
    a = ta_ista;
    EXPECT_EQ(Prvky(a), (std::vector<double>{1, 2, 3, 4}));
}

// Copies, sums, assignments and zeros of matrices large enough to go on the kept threads,
// read from a text large enough to be read in pieces: each element as one thread makes it.
TEST(MaticaTest, VelkeMaticeNaVlaknach) {
    matice::Vlakna::NastavPocet(4);
    constexpr std::uint32_t n = 600;
    const auto hodnota = [](std::uint32_t i, std::uint32_t j) {
        return static_cast<double>((i * n + j) % 1999) * 0.25 - 100;
    };
    std::ostringstream text;
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j) text << hodnota(i, j) << (j + 1 < n ? ' ' : '\n');
    const Matica a = Obdlznikova(n, n, text.str());
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is tested
    const Matica kopia(a);
    const Matica sucet = a + kopia;
    const Matica nuly(n, n);
    Matica priradena(n, n);
    priradena = sucet;
    std::uint64_t zlych = 0;
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j) {
            const double x = hodnota(i, j);
            zlych += a.DajPrvok(i, j) != x || kopia.DajPrvok(i, j) != x ||
                     sucet.DajPrvok(i, j) != 2 * x || priradena.DajPrvok(i, j) != 2 * x ||
                     nuly.DajPrvok(i, j) != 0;
        }
    EXPECT_EQ(zlych, 0u);
    matice::Vlakna::NastavPocet(0);
}

TEST(MaticaTest, CitanieNezavisiOdRozlozenia) {
    const std::vector<double> ocakavane{1, -2.5, 100, 0.25};
    for (const char* text :
         {"1 -2.5 1e2 .25", "1\n-2.5\n100\n0.25\n", "\t1\t-2.5\r\n+1E+2 \v 25e-2"})
        EXPECT_EQ(Prvky(Obdlznikova(2, 2, text)), ocakavane) << text;
}

TEST(MaticaTest, CitanieNechaZvysokVolajucemu) {
    std::istringstream vstup("1 2 3 4 5 rest");
    Matica a(2, 2);
    vstup >> a;
    EXPECT_EQ(Prvky(a), (std::vector<double>{1, 2, 3, 4}));
    std::string zvysok;
    std::getline(vstup, zvysok);
    EXPECT_EQ(zvysok, " 5 rest");
}

TEST(MaticaTest, NeuplnyAleboChybnyVstupZastavi) {
    for (const char* text : {"1 2 3", "1 2 x 4", "1,5 2 3 4", "", "   \n", "1 2 3 -"}) {
        EXPECT_EQ(SpravaZastavenia([&] { Obdlznikova(2, 2, text); }), Spravy::ChybaSuboru) << text;
    }
    // A stream that failed earlier stops even a reader with nothing to read.
    std::istringstream zlyhany("");
    zlyhany.setstate(std::ios::failbit);
    Matica prazdna(0, 0);
    EXPECT_TRUE(SpravaZastavenia([&] { zlyhany >> prazdna; }).has_value());
}

// --- arithmetic ------------------------------------------------------------------------------

TEST(AritmetikaTest, SucetASucin) {
    const Matica a = Obdlznikova(2, 2, "1 2 3 4");
    EXPECT_EQ(Prvky(a + a), (std::vector<double>{2, 4, 6, 8}));
    EXPECT_EQ(Prvky(a * a), (std::vector<double>{7, 10, 15, 22}));
    const Matica jednotkova = Obdlznikova(2, 2, "1 0 0 1");
    EXPECT_EQ(Prvky(jednotkova * jednotkova), (std::vector<double>{1, 0, 0, 1}));
}

// A right operand with more rows or columns gives its leading block, as an assignment from it
// does; one with fewer stops.
TEST(AritmetikaTest, SucetSVacsouPravou) {
    const Matica a = Obdlznikova(2, 2, "1 2 3 4");
    const Matica b = Obdlznikova(3, 3, "10 20 30 40 50 60 70 80 90");
    const Matica c = a + b;
    EXPECT_EQ(c.DajM(), 2u);
    EXPECT_EQ(c.DajN(), 2u);
    EXPECT_EQ(Prvky(c), (std::vector<double>{11, 22, 43, 54}));
    Matica d = a;
    d += b;
    EXPECT_EQ(Prvky(d), Prvky(c));
    EXPECT_EQ(SpravaZastavenia([&] { (void)(b + a); }), Spravy::NedajuSaScitat);
    EXPECT_EQ(SpravaZastavenia([&] { (void)(a + Obdlznikova(2, 1, "1 2")); }),
              Spravy::NedajuSaScitat);
}

TEST(AritmetikaTest, RozmerySucinu) {
    const Matica a = Obdlznikova(2, 3, "1 2 3 4 5 6");
    const Matica b = Obdlznikova(3, 2, "7 8 9 10 11 12");
    const Matica ab = a * b;
    EXPECT_EQ(ab.DajM(), 2u);
    EXPECT_EQ(ab.DajN(), 2u);
    EXPECT_EQ(Prvky(ab), (std::vector<double>{58, 64, 139, 154}));
    const Matica ba = b * a;
    EXPECT_EQ(ba.DajM(), 3u);
    EXPECT_EQ(ba.DajN(), 3u);
    EXPECT_EQ(Prvky(ba), (std::vector<double>{39, 54, 69, 49, 68, 87, 59, 82, 105}));
    // An empty inner dimension gives zeros.
    const Matica nuly = Matica(2, 0) * Matica(0, 3);
    EXPECT_EQ(Prvky(nuly), std::vector<double>(6, 0.0));
}

TEST(AritmetikaTest, NesuhlasneRozmeryZastavia) {
    const Matica a = Obdlznikova(2, 3, "1 2 3 4 5 6");
    EXPECT_EQ(SpravaZastavenia([&] { (void)(a * a); }), Spravy::NedajuSaNasobit);
    Matica b = a;
    EXPECT_EQ(SpravaZastavenia([&] { b *= a; }), Spravy::NedajuSaNasobit);
    EXPECT_EQ(Prvky(b), Prvky(a));
}

// The products are added one by one from the first to the last, each rounded before it is
// added: neither reordered sums nor a fused multiply-add may change a printed digit.
struct PripadPresnosti {
    const char* nazov;
    const char* riadok;
    const char* stlpec;
};

class PresnostSucinuTest : public ::testing::TestWithParam<PripadPresnosti> {};

TEST_P(PresnostSucinuTest, DavaNulu) {
    const Matica sucin =
        Obdlznikova(1, 3, GetParam().riadok) * Obdlznikova(3, 1, GetParam().stlpec);
    EXPECT_EQ(sucin.DajPrvok(0, 0), 0.0);
    EXPECT_EQ(Text(sucin), "\n      0.00\n");
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, PresnostSucinuTest,
    ::testing::Values(
        // 1 + 1e16 is 1e16: summed in any other order the result would be 1.
        PripadPresnosti{"poradie", "1 1e16 -1e16", "1 1 1"},
        // (2^27 + 1)^2 = 2^54 + 2^28 + 1 rounds to 2^54 + 2^28, which the first product
        // cancels exactly; a fused multiply-add would keep the 1.
        PripadPresnosti{"fuzia", "-18014398777917440 134217729 0", "1 134217729 0"}),
    [](const auto& pripad) { return std::string(pripad.param.nazov); });

TEST(AritmetikaTest, ZlozenePriradenia) {
    // Not commuting, so the left factor of *= shows.
    const StvorcovaMatica a = Stvorcova(2, "1 2 3 4");
    const StvorcovaMatica c = Stvorcova(2, "0 1 1 0");
    StvorcovaMatica b = a;
    b += a;
    EXPECT_EQ(Prvky(b), (std::vector<double>{2, 4, 6, 8}));
    b = a;
    Matica& vysledok = (b *= c);
    EXPECT_EQ(&vysledok, &b);
    EXPECT_EQ(Prvky(b), (std::vector<double>{2, 1, 4, 3}));
    b = a;
    b *= b;
    EXPECT_EQ(Prvky(b), (std::vector<double>{7, 10, 15, 22}));
    EXPECT_EQ(Prvky(a), (std::vector<double>{1, 2, 3, 4}));
}

// --- square matrices -------------------------------------------------------------------------

TEST(StvorcovaMaticaTest, VelkostANuly) {
    EXPECT_EQ(Text(StvorcovaMatica(0)), "\n");
    const StvorcovaMatica a(3);
    EXPECT_EQ(a.DajM(), 3u);
    EXPECT_EQ(a.DajN(), 3u);
    EXPECT_EQ(Prvky(a), std::vector<double>(9, 0.0));
    const StvorcovaMatica prazdna;  // owns nothing, releases nothing
}

TEST(StvorcovaMaticaTest, PrevodZObdlznikovejZastavi) {
    StvorcovaMatica b = Stvorcova(2, "1 2 3 4");
    const Matica a = Obdlznikova(2, 3, "1 2 3 4 5 6");
    EXPECT_EQ(SpravaZastavenia([&] { b = a; }), Spravy::NieJeStvorcova);
    EXPECT_EQ(Prvky(b), (std::vector<double>{1, 2, 3, 4}));
}

TEST(StvorcovaMaticaTest, PrevodStvorcovejKopiruje) {
    StvorcovaMatica b(3);
    const Matica a = Obdlznikova(3, 3, "1 2 3 4 5 6 7 8 9");
    b = a;
    EXPECT_EQ(Prvky(b), Prvky(a));
    b = b * b;
    EXPECT_EQ(Prvky(b), (std::vector<double>{30, 36, 42, 66, 81, 96, 102, 126, 150}));
}

TEST(StvorcovaMaticaTest, PriradenieSamejSebe) {
    StvorcovaMatica a = Stvorcova(2, "1 2 3 4");
    const StvorcovaMatica& ako_stvorcova = a;
    const Matica& ako_matica = a;
    a = ako_stvorcova;
    a = ako_matica;
    EXPECT_EQ(Prvky(a), (std::vector<double>{1, 2, 3, 4}));
}

TEST(StvorcovaMaticaTest, KopiaJeNezavisla) {
    StvorcovaMatica a = Stvorcova(2, "1 2 3 4");
    const StvorcovaMatica kopia(a);
    a = Stvorcova(2, "0 0 0 0");
    EXPECT_EQ(Prvky(kopia), (std::vector<double>{1, 2, 3, 4}));
}

// --- power -----------------------------------------------------------------------------------

struct PripadMocniny {
    const char* zaklad;
    std::int32_t k;
    std::vector<double> vysledok;
};

class MocninaPripadyTest : public ::testing::TestWithParam<PripadMocniny> {};

TEST_P(MocninaPripadyTest, OpakovanySucin) {
    const StvorcovaMatica zaklad = Stvorcova(2, GetParam().zaklad);
    const StvorcovaMatica povodny(zaklad);  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(Prvky(zaklad.Mocnina(GetParam().k)), GetParam().vysledok);
    EXPECT_EQ(Prvky(zaklad), Prvky(povodny));
}

INSTANTIATE_TEST_SUITE_P(Pripady, MocninaPripadyTest,
                         ::testing::Values(PripadMocniny{"1 1 0 1", 0, {1, 0, 0, 1}},
                                           PripadMocniny{"1 1 0 1", 1, {1, 1, 0, 1}},
                                           PripadMocniny{"1 1 0 1", 2, {1, 2, 0, 1}},
                                           PripadMocniny{"1 1 0 1", 3, {1, 3, 0, 1}},
                                           PripadMocniny{"0 0 0 0", 0, {1, 0, 0, 1}},
                                           PripadMocniny{"1 2 3 4", 3, {37, 54, 81, 118}},
                                           PripadMocniny{"0 1 1 0", 7, {0, 1, 1, 0}}),
                         // 1_2_3_4_na_3: the base's elements, then the exponent.
                         [](const auto& pripad) {
                             std::string zaklad = pripad.param.zaklad;
                             std::replace(zaklad.begin(), zaklad.end(), ' ', '_');
                             return zaklad + "_na_" + std::to_string(pripad.param.k);
                         });

TEST(MocninaTest, DruhaMocninaJeSucin) {
    const StvorcovaMatica a = Stvorcova(2, "0.1 0.7 -1.3 2.9");
    EXPECT_EQ(Prvky(a.Mocnina(2)), Prvky(a * a));
    // Left to right: ((a a) a) a, each product rounded as the product of two matrices.
    const Matica zlava = ((a * a) * a) * a;
    EXPECT_EQ(Prvky(a.Mocnina(4)), Prvky(zlava));
}

TEST(MocninaTest, PevnyBodKonciHned) {
    // Each of these stops changing after a few products, so the largest exponent answers at
    // once with what all the products would give.
    const StvorcovaMatica idempotentna = Stvorcova(2, "1 0 0 0");
    EXPECT_EQ(Prvky(idempotentna.Mocnina(2147483647)), (std::vector<double>{1, 0, 0, 0}));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Prvky(Stvorcova(1, "2").Mocnina(2000000000)), (std::vector<double>{inf}));
    EXPECT_EQ(Prvky(Stvorcova(1, "0.5").Mocnina(2000000000)), (std::vector<double>{0}));
    const std::vector<double> nan =
        Prvky(Stvorcova(2, "1e300 -1e300 1e300 1e300").Mocnina(2000000000));
    for (double x : nan) EXPECT_TRUE(std::isnan(x));
}

TEST(MocninaTest, OpakujuceSaMocniny) {
    // Powers that come back after a period: the rest of the exponent modulo the period.
    const StvorcovaMatica otocenie = Stvorcova(2, "0 -1 1 0");
    const StvorcovaMatica permutacia = Stvorcova(3, "0 1 0 0 0 1 1 0 0");
    for (std::int32_t k : {2, 3, 4, 5, 6, 7, 9, 10, 17, 31, 33, 64, 1000, 2147483647}) {
        Matica otocena = otocenie;
        for (std::int32_t p = 1; p < 1 + (k - 1) % 4; ++p) otocena = Matica(otocena * otocenie);
        EXPECT_EQ(Prvky(otocenie.Mocnina(k)), Prvky(otocena)) << k;
        Matica permutovana = permutacia;
        for (std::int32_t p = 1; p < 1 + (k - 1) % 3; ++p)
            permutovana = Matica(permutovana * permutacia);
        EXPECT_EQ(Prvky(permutacia.Mocnina(k)), Prvky(permutovana)) << k;
    }
}

TEST(MocninaTest, CyklickePosunutia) {
    // A cyclic shift of n rows has the period n; through each path of the power: the small
    // one held in registers, the direct one and the blocked one.
    for (const std::uint32_t n : {4u, 7u, 40u}) {
        const auto posunutie = [n](std::int64_t o) {
            std::vector<double> prvky(std::size_t{n} * n, 0.0);
            for (std::uint32_t i = 0; i < n; ++i) prvky[i * n + (i + o) % n] = 1.0;
            return prvky;
        };
        std::string text;
        for (const double x : posunutie(1)) text += x == 1.0 ? "1 " : "0 ";
        const StvorcovaMatica zaklad = Stvorcova(n, text);
        for (std::int32_t k : {2, 3, 4, 5, 39, 40, 41, 1000, 2147483647})
            EXPECT_EQ(Prvky(zaklad.Mocnina(k)), posunutie(k)) << n << ", " << k;
    }
}

TEST(MocninaTest, AkoOpakovanySucin) {
    // Against k - 1 products of the general matrix, for a base that keeps changing.
    const StvorcovaMatica a = Stvorcova(3, "0.3 -1.1 0.7 0.2 0.9 -0.4 1.3 0.1 -0.6");
    Matica mocnina = a;
    for (std::int32_t k = 2; k <= 12; ++k) {
        mocnina = Matica(mocnina * a);
        EXPECT_EQ(Prvky(a.Mocnina(k)), Prvky(mocnina)) << k;
    }
}

// What the observer of a power was told.
struct Hlasenie {
    std::int64_t hotovych, vsetkych;
    bool koniec;
};
std::vector<Hlasenie> hlasenia;

TEST(MocninaTest, SledovatelSaDozvieOPriebehu) {
    // A rotation whose powers keep changing: every one of its million products is made.
    const StvorcovaMatica otocenie = Stvorcova(2, "0.6 -0.8 0.8 0.6");
    constexpr std::int32_t k = 1000000;
    const std::vector<double> bezSledovania = Prvky(otocenie.Mocnina(k));
    hlasenia.clear();
    const SledovatelMocniny predtym = NastavSledovatelaMocniny(
        [](std::int64_t hotovych, std::int64_t vsetkych, bool koniec) {
            hlasenia.push_back({hotovych, vsetkych, koniec});
        },
        std::chrono::milliseconds(0));
    const std::vector<double> soSledovanim = Prvky(otocenie.Mocnina(k));
    NastavSledovatelaMocniny(predtym);
    EXPECT_EQ(soSledovanim, bezSledovania);
    // At least one report on the way, in order, then the end.
    ASSERT_GE(hlasenia.size(), 2u);
    for (std::size_t h = 0; h + 1 < hlasenia.size(); ++h) {
        EXPECT_FALSE(hlasenia[h].koniec);
        EXPECT_EQ(hlasenia[h].vsetkych, k - 1);
        EXPECT_GT(hlasenia[h].hotovych, 0);
        EXPECT_LT(hlasenia[h].hotovych, k - 1);
        if (h > 0) {
            EXPECT_GT(hlasenia[h].hotovych, hlasenia[h - 1].hotovych);
        }
    }
    EXPECT_TRUE(hlasenia.back().koniec);
    EXPECT_EQ(hlasenia.back().hotovych, k - 1);
    // A short power tells nothing before its second has passed.
    hlasenia.clear();
    NastavSledovatelaMocniny([](std::int64_t, std::int64_t, bool) {
        hlasenia.push_back({0, 0, false});
    });
    (void)otocenie.Mocnina(1000);
    NastavSledovatelaMocniny(predtym);
    EXPECT_TRUE(hlasenia.empty());
}

// A negative exponent is no power of the design's: it stops, for every one down to -2^31, and
// the cyclic permutation that once ran without end is among them.
TEST(MocninaTest, ZapornyExponentZastavi) {
    const StvorcovaMatica permutacia = Nacitaj<StvorcovaMatica>("0 1 1 0", 2);
    for (const std::int32_t k : {-1, -2, -1000, std::numeric_limits<std::int32_t>::min()})
        EXPECT_EQ(SpravaZastavenia([&] { (void)permutacia.Mocnina(k); }), Spravy::ZapornyExponent)
            << k;
}

TEST(MocninaTest, PrazdnaMatica) {
    for (std::int32_t k : {0, 1, 5}) EXPECT_EQ(StvorcovaMatica(0).Mocnina(k).DajM(), 0u);
}

}  // namespace
