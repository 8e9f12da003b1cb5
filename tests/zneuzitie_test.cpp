// Each misuse of the classes runs in a program of its own (zneuzitie), built like the rest: it
// must end with its message on standard output and status 1, and with nothing on standard
// error, where a sanitizer or the C++ runtime would report a fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Spustenie.h"
#include "komplexna_matica/KomplexnaMatica.h"
#include "matica/Matica.h"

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

const std::string Priradit = "\n  Matice sa nedaju priradit!\n";
const std::string NieSuRealne = "\n  Komplexna matica nema realne prvky!\n";
const std::string Mimo = "\n  Prvok je mimo matice!\n";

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
    ::testing::Values(PripadZneuzitia{"VacsiaZMensej", Priradit},
                      PripadZneuzitia{"StvorcovaZMensej", Priradit},
                      PripadZneuzitia{"StvorcovaZMensejMatice", Priradit},
                      PripadZneuzitia{"ZlozenePriradenieInejVelkosti", Priradit},
                      PripadZneuzitia{"KomplexnaZMensej", "\nMatice sa nedaju priradit!"},
                      PripadZneuzitia{"SucetRoznych", "\n  Matice sa nedaju scitat!\n"},
                      PripadZneuzitia{"KomplexnySucetRoznych", "\nMatice sa nedaju scitat!"},
                      PripadZneuzitia{"StvorcovaZKomplexnej", NieSuRealne},
                      PripadZneuzitia{"MaticaZKomplexnej", NieSuRealne},
                      PripadZneuzitia{"KopiaKomplexnejAkoStvorcovej", NieSuRealne},
                      PripadZneuzitia{"RealnySucinKomplexnej", NieSuRealne},
                      PripadZneuzitia{"RealnySucetKomplexnej", NieSuRealne},
                      PripadZneuzitia{"TlacKomplexnejAkoRealnej", NieSuRealne},
                      PripadZneuzitia{"CitanieKomplexnejAkoRealnej", NieSuRealne},
                      PripadZneuzitia{"PrvokKomplexnejAkoRealnej", NieSuRealne},
                      PripadZneuzitia{"MocninaKomplexnej", NieSuRealne},
                      PripadZneuzitia{"RealnePriradenieDoKomplexnej", NieSuRealne},
                      PripadZneuzitia{"PrvokMimo", Mimo}, PripadZneuzitia{"StlpecMimo", Mimo},
                      PripadZneuzitia{"KomplexnyPrvokMimo", Mimo}),
    [](const auto& info) { return std::string(info.param.nazov); });

}  // namespace
