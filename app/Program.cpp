#include "app/Program.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <memory>
#include <new>

#include "app/Konzola.h"
#include "app/Platforma.h"
#include "app/Vstup.h"
#include "app/ZostavCestu.h"
#include "komplexna_matica/KomplexnaMatica.h"
#include "matica/Matica.h"
#include "matica/StvorcovaMatica.h"

namespace {

constexpr const char* NedostatokPamate = "\n  Na matice nie je dost pamate.\n";

const char* PriponaMocniny(std::int32_t exponent) {
    switch (exponent % 10) {
        case 1:
            return "-va mocnina matice A je:";
        case 2:
            return "-ha mocnina matice A je:";
        case 3:
            return "-tia mocnina matice A je:";
        default:
            return "-ta mocnina matice A je:";
    }
}

int Beh() {
    std::cout << "\n  Tento program nacita z textoveho suboru stvorcovu maticu A,\n"
              << "z klavesnice prirodzene cislo k a na obrazovku a do textoveho\n"
              << "suboru vypise k-tu mocninu matice A spolu s vysledkami dalsich\n"
              << "operacii s realnymi a komplexnymi maticami.";

    std::filesystem::path nameoffile;
    ZostavCestu("MATICE.TXT", nameoffile);
    // A file that cannot be opened is not reported here: the stream stays failed and the
    // reader of A reports it. Binary, so that stream positions are exact on every platform
    // for the size checks; a CR is white space to both readers, so CR LF lines read alike.
    std::ifstream in(Platforma::CestaNaOtvorenie(nameoffile), std::ios::binary);
    in.imbue(std::locale::classic());

    std::uint32_t m = 0;
    std::uint32_t n = 0;
    in >> m >> n;
    if (m != n) UkonciSChybou("\n  Prva nacitana matica nie je stvorcova a neda sa umocnit!");
    // A count that the rest of the file cannot hold is refused before anything is allocated.
    if (!ZmestiSaDoVstupu(in, std::uint64_t{m} * n)) UkonciSChybou(ChybaNacitaniaMatice);
    if (!ZmestiSaDoPamate(2, n, sizeof(double))) UkonciSChybou(NedostatokPamate);
    auto A = std::make_unique<StvorcovaMatica>(n);
    auto B = std::make_unique<StvorcovaMatica>(n);
    in >> *A;

    in >> m >> n;
    if (m != n) UkonciSChybou("\n  Druha nacitana matica nie je stvorcova a neda sa umocnit!");
    if (!ZmestiSaDoVstupu(in, std::uint64_t{m} * n)) UkonciSChybou(ChybaNacitaniaKomplexnejMatice);
    if (!ZmestiSaDoPamate(2, n, sizeof(Komplex))) UkonciSChybou(NedostatokPamate);
    auto KA = std::make_unique<KomplexnaMatica>(n);
    auto KB = std::make_unique<KomplexnaMatica>(n);
    in >> *KA;
    in.close();

    std::cout << "\n  Z textoveho suboru boli nacitane matice A a KA:" << *A << *KA;

    std::cout << "\n  Zadajte prirodzene cislo ako exponent matice A!\n    Exponent=";
    const std::int32_t Exponent = NacitajExponent(std::cin);
    *B = A->Mocnina(Exponent);
    std::cout << std::endl << Exponent << PriponaMocniny(Exponent) << *B;

    *B = *A + *A;
    std::cout << "\nMatica B = A + A je:" << *B;
    *B = *A * *A;
    std::cout << "\nMatica B = A * A je:" << *B;
    *B = *A;
    *B += *A;
    std::cout << "\nMatica A += A je:" << *B;
    *B = *A;
    *B *= *A;
    std::cout << "\nMatica A *= A je:" << *B;

    *KB = *KA + *KA;
    std::cout << "\nMatica KB = KA + KA je:" << *KB;
    *KB = *KA * *KA;
    std::cout << "\nMatica KB = KA * KA je:" << *KB;
    *KB = *KA;
    *KB += *KA;
    std::cout << "\nMatica KA += KA je:" << *KB;
    *KB = *KA;
    *KB *= *KA;
    std::cout << "\nMatica KA *= KA je:" << *KB;

    KB.reset();
    KA.reset();
    B.reset();
    A.reset();
    Cakaj();
    return 0;
}

}  // namespace

int SpustiProgram() {
    try {
        return Beh();
    } catch (const std::bad_alloc&) {
        UkonciSChybou(NedostatokPamate);
    }
}
