// Misuses of the classes, one per run, named by the first argument: each must end in the fatal
// stop with its message, never read or write outside a matrix. Run by zneuzitie_test.
#include <cstdint>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

#include "komplexna_matica/KomplexnaMatica.h"
#include "matica/Matica.h"
#include "matica/StvorcovaMatica.h"

namespace {

const std::map<std::string, std::function<void()>> Pripady = {
    // More than any machine of today holds: 80 GB, and 160 GB of complex elements.
    {"VelkaMatica", [] { const Matica B(100000, 100000); }},
    {"VelkaKomplexna", [] { const KomplexnaMatica K(100000); }},
    // 3.2 GB, refused under a limit of the address space.
    {"MaticaNadLimit", [] { const StvorcovaMatica B(20000); }},
    // Factors of 650 MB whose product's packed copy of the right one does not fit.
    {"SucinNadLimit",
     [] {
         const Matica a(1, 9000);
         const Matica b(9000, 9000);
         const Matica c = a * b;
     }},
    // A base of 450 MB whose power takes as much again twice.
    {"MocninaNadLimit", [] { const StvorcovaMatica B = StvorcovaMatica(7500).Mocnina(3); }},
    {"VacsiaZMensej",
     [] {
         Matica velka(3, 3);
         velka = Matica(2, 2);
     }},
    {"StvorcovaZMensej",
     [] {
         StvorcovaMatica velka(3);
         velka = StvorcovaMatica(2);
     }},
    {"StvorcovaZMensejMatice",
     [] {
         StvorcovaMatica velka(3);
         velka = Matica(2, 2);
     }},
    {"ZlozenePriradenieInejVelkosti",
     [] {
         Matica b(2, 3);
         b *= Matica(3, 2);
     }},
    {"KomplexnaZMensej",
     [] {
         KomplexnaMatica velka(3);
         velka = KomplexnaMatica(2);
     }},
    {"SucetSMensou", [] { (void)(Matica(2, 3) + Matica(2, 2)); }},
    {"SucetSNizsou", [] { (void)(Matica(3, 2) + Matica(2, 2)); }},
    {"KomplexnySucetSMensou", [] { (void)(KomplexnaMatica(3) + KomplexnaMatica(2)); }},
    {"ZapornaMocnina", [] { (void)StvorcovaMatica(2).Mocnina(-1); }},
    {"NajzapornejsiaMocnina",
     [] { (void)StvorcovaMatica(2).Mocnina(std::numeric_limits<std::int32_t>::min()); }},
    {"StvorcovaZKomplexnej",
     [] {
         StvorcovaMatica s(2);
         s = KomplexnaMatica(2);
     }},
    {"MaticaZKomplexnej",
     [] {
         const KomplexnaMatica K(2);
         const Matica m = K;
         (void)m;
     }},
    {"KopiaKomplexnejAkoStvorcovej",
     [] {
         const KomplexnaMatica K(2);
         const StvorcovaMatica s = K;
         (void)s;
     }},
    {"RealnySucinKomplexnej",
     [] { (void)(static_cast<const Matica&>(KomplexnaMatica(2)) * Matica(2, 2)); }},
    {"RealnySucetKomplexnej",
     [] { (void)(Matica(2, 2) + static_cast<const Matica&>(KomplexnaMatica(2))); }},
    {"TlacKomplexnejAkoRealnej",
     [] {
         KomplexnaMatica K(2);
         std::cout << static_cast<Matica&>(K);
     }},
    {"CitanieKomplexnejAkoRealnej",
     [] {
         KomplexnaMatica K(2);
         std::istringstream vstup("1 2 3 4");
         vstup >> static_cast<Matica&>(K);
     }},
    {"PrvokKomplexnejAkoRealnej", [] { (void)KomplexnaMatica(2).StvorcovaMatica::DajPrvok(0, 0); }},
    {"MocninaKomplexnej",
     [] { (void)static_cast<const StvorcovaMatica&>(KomplexnaMatica(2)).Mocnina(2); }},
    {"RealnePriradenieDoKomplexnej",
     [] {
         KomplexnaMatica K(2);
         K.StvorcovaMatica::operator=(StvorcovaMatica(2));
     }},
    {"PrvokMimo", [] { (void)Matica(2, 2).DajPrvok(2, 0); }},
    {"StlpecMimo", [] { (void)StvorcovaMatica(2).DajPrvok(0, 2); }},
    {"KomplexnyPrvokMimo", [] { (void)KomplexnaMatica(2).DajPrvok(0, 5); }},
};

}  // namespace

int main(int pocet, char** argumenty) {
    if (pocet != 2 || Pripady.count(argumenty[1]) == 0) {
        std::cerr << "usage: zneuzitie CASE\n";
        return 2;
    }
    Pripady.at(argumenty[1])();
    std::cout << "no stop\n";
    return 0;
}
