// Each misuse of the classes runs in a program of its own (zneuzitie), built like the rest: it
// must end with its message on standard output and status 1, and with nothing on standard
// error, where a sanitizer or the C++ runtime would report a fault.
#include <gtest/gtest.h>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "komplexna_matica/KomplexnaMatica.h"
#include "matica/Matica.h"
#include "podpora/Spravy.h"
#include "spustenie/Spustenie.h"

namespace {

// The mixed sums and products are refused by the compiler.
template <class A, class B>
concept Scitatelne = requires(const A& a, const B& b) {
    a + b;
};
template <class A, class B>
concept Nasobitelne = requires(const A& a, const B& b) {
    a* b;
};
static_assert(!Scitatelne<KomplexnaMatica, Matica> && !Scitatelne<Matica, KomplexnaMatica>);
static_assert(!Nasobitelne<KomplexnaMatica, Matica> && !Nasobitelne<Matica, KomplexnaMatica>);
static_assert(!Nasobitelne<KomplexnaMatica, StvorcovaMatica>);
static_assert(Scitatelne<KomplexnaMatica, KomplexnaMatica> && Nasobitelne<Matica, Matica>);

struct PripadZneuzitia {
    const char* nazov;
    std::string sprava;
};

class ZneuzitieTest : public ::testing::TestWithParam<PripadZneuzitia> {};

TEST_P(ZneuzitieTest, KonciSpravou) {
    DocasnyPriecinok priecinok;
    const Vysledok beh =
        SpustiBezTerminalu({MATICE_ZNEUZITIE, GetParam().nazov}, priecinok.Cesta(), "");
    EXPECT_EQ(beh.vystup, GetParam().sprava);
    EXPECT_EQ(beh.chyby, "");
    EXPECT_EQ(beh.kod, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pripady, ZneuzitieTest,
    ::testing::Values(PripadZneuzitia{"VelkaMatica", Spravy::NedostatokPamate},
                      PripadZneuzitia{"VelkaKomplexna", Spravy::NedostatokPamate},
                      PripadZneuzitia{"VacsiaZMensej", Spravy::NedajuSaPriradit},
                      PripadZneuzitia{"StvorcovaZMensej", Spravy::NedajuSaPriradit},
                      PripadZneuzitia{"StvorcovaZMensejMatice", Spravy::NedajuSaPriradit},
                      PripadZneuzitia{"ZlozenePriradenieInejVelkosti", Spravy::NedajuSaPriradit},
                      PripadZneuzitia{"KomplexnaZMensej", Spravy::KomplexneNedajuSaPriradit},
                      PripadZneuzitia{"SucetSMensou", Spravy::NedajuSaScitat},
                      PripadZneuzitia{"SucetSNizsou", Spravy::NedajuSaScitat},
                      PripadZneuzitia{"KomplexnySucetSMensou", Spravy::KomplexneNedajuSaScitat},
                      PripadZneuzitia{"ZapornaMocnina", Spravy::ZapornyExponent},
                      PripadZneuzitia{"NajzapornejsiaMocnina", Spravy::ZapornyExponent},
                      PripadZneuzitia{"StvorcovaZKomplexnej", Spravy::NieSuRealne},
                      PripadZneuzitia{"MaticaZKomplexnej", Spravy::NieSuRealne},
                      PripadZneuzitia{"KopiaKomplexnejAkoStvorcovej", Spravy::NieSuRealne},
                      PripadZneuzitia{"RealnySucinKomplexnej", Spravy::NieSuRealne},
                      PripadZneuzitia{"RealnySucetKomplexnej", Spravy::NieSuRealne},
                      PripadZneuzitia{"TlacKomplexnejAkoRealnej", Spravy::NieSuRealne},
                      PripadZneuzitia{"CitanieKomplexnejAkoRealnej", Spravy::NieSuRealne},
                      PripadZneuzitia{"PrvokKomplexnejAkoRealnej", Spravy::NieSuRealne},
                      PripadZneuzitia{"MocninaKomplexnej", Spravy::NieSuRealne},
                      PripadZneuzitia{"RealnePriradenieDoKomplexnej", Spravy::NieSuRealne},
                      PripadZneuzitia{"PrvokMimo", Spravy::MimoMatice},
                      PripadZneuzitia{"StlpecMimo", Spravy::MimoMatice},
                      PripadZneuzitia{"KomplexnyPrvokMimo", Spravy::MimoMatice}),
    [](const auto& pripad) { return std::string(pripad.param.nazov); });

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// A matrix, or a product's or a power's work beside its matrices, that the machine could
// hold, but not the process under its limit (as a lab's grader sets one): the memory message,
// not an abort on an exception nobody catches.
class ZneuzitiePamate : public ::testing::TestWithParam<const char*> {};

TEST_P(ZneuzitiePamate, NadLimitomProcesu) {
    if (MATICE_POD_EMULATOROM)
        GTEST_SKIP() << "the emulator's own mappings count against the limit";
    DocasnyPriecinok priecinok;
    Moznosti moznosti;
    moznosti.predSpustenim = [] {
        const rlimit limit = {rlim_t{1} << 30, rlim_t{1} << 30};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(125);
    };
    const Vysledok beh = Spusti({MATICE_ZNEUZITIE, GetParam()}, priecinok.Cesta(), "", moznosti);
    EXPECT_EQ(beh.vystup, Spravy::NedostatokPamate);
    EXPECT_EQ(beh.chyby, "");
    EXPECT_EQ(beh.kod, 1);
}

INSTANTIATE_TEST_SUITE_P(Pripady, ZneuzitiePamate,
                         ::testing::Values("MaticaNadLimit", "SucinNadLimit", "MocninaNadLimit"),
                         [](const auto& pripad) { return std::string(pripad.param); });
#endif

}  // namespace
