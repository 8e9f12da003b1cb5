#pragma once

// What the program prints, as it is defined: the banner, the captions of the run and every
// message of a fatal stop, written once for all the tests.
#include <string>

namespace Spravy {

inline const std::string Banner =
    "\n  Tento program nacita z textoveho suboru stvorcovu maticu A,\n"
    "z klavesnice prirodzene cislo k a na obrazovku a do textoveho\n"
    "suboru vypise k-tu mocninu matice A spolu s vysledkami dalsich\n"
    "operacii s realnymi a komplexnymi maticami.";
inline const std::string Nacitane = "\n  Z textoveho suboru boli nacitane matice A a KA:";
inline const std::string Vyzva =
    "\n  Zadajte prirodzene cislo ako exponent matice A!\n    Exponent=";

// The driver's.
inline const std::string ChybaSuboru = "\n\n  Vstupny subor sa nepodarilo otvorit.\n";
inline const std::string ChybaKomplexnej = "Subor MaticaKomplexna.TXT sa nepodarilo otvorit.";
inline const std::string PrvaNieJeStvorcova =
    "\n  Prva nacitana matica nie je stvorcova a neda sa umocnit!";
inline const std::string DruhaNieJeStvorcova =
    "\n  Druha nacitana matica nie je stvorcova a neda sa umocnit!";
inline const std::string ChybaExponentu = "\n  Exponent sa nepodarilo nacitat zo vstupu.\n";
inline const std::string NedostatokPamate = "\n  Na matice nie je dost pamate.\n";
// Every message with which a run of the program itself can end.
inline const std::string ProgramuASuborov[] = {ChybaSuboru,        ChybaKomplexnej,
                                               PrvaNieJeStvorcova, DruhaNieJeStvorcova,
                                               ChybaExponentu,     NedostatokPamate};

// The real matrices'.
inline const std::string NedajuSaScitat = "\n  Matice sa nedaju scitat!\n";
inline const std::string NedajuSaNasobit = "\n  Matice sa nedaju nasobit!\n";
inline const std::string NedajuSaPriradit = "\n  Matice sa nedaju priradit!\n";
inline const std::string NieJeStvorcova =
    "\nTato obdlznikova matica sa neda previest na stvorcovu!";
inline const std::string MimoMatice = "\n  Prvok je mimo matice!\n";
inline const std::string NieSuRealne = "\n  Komplexna matica nema realne prvky!\n";
inline const std::string ZapornyExponent = "\n  Exponent mocniny nesmie byt zaporny!\n";

// The complex matrix's.
inline const std::string KomplexneNedajuSaScitat = "\nMatice sa nedaju scitat!";
inline const std::string KomplexneNedajuSaNasobit = "\nMatice sa nedaju nasobit!";
inline const std::string KomplexneNedajuSaPriradit = "\nMatice sa nedaju priradit!";

}  // namespace Spravy
