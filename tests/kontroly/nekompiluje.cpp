// Misuses of the classes that the compiler refuses: each case, compiled alone, must fail at
// the line that names it (tests/kontroly/Nekompiluje.cmake); with no case the file compiles.
#include "komplexna_matica/KomplexnaMatica.h"
#include "matica/Matica.h"

int main() {
    KomplexnaMatica K(2);
    const Matica M(2, 2);
    Komplex z(1, 2);
    // What stays possible.
    KomplexnaMatica L = K + K;
    L = K * K;
    z = z * z + z;
    (void)M;
#if defined(MATICE_PRIPAD_MaticaKratCislu)
    (void)(K * Komplex(2, 0));  // PRIPAD MaticaKratCislu
#elif defined(MATICE_PRIPAD_CisloKratMatici)
    (void)(Komplex(2, 0) * K);  // PRIPAD CisloKratMatici
#elif defined(MATICE_PRIPAD_MaticaPlusCislo)
    (void)(K + Komplex(1, 1));  // PRIPAD MaticaPlusCislo
#elif defined(MATICE_PRIPAD_CisloPlusMatica)
    (void)(Komplex(1, 1) + K);  // PRIPAD CisloPlusMatica
#elif defined(MATICE_PRIPAD_CisloZMatice)
    const Komplex w = K;  // PRIPAD CisloZMatice
    (void)w;
#elif defined(MATICE_PRIPAD_PriradenieMaticeCislu)
    z = K;  // PRIPAD PriradenieMaticeCislu
#elif defined(MATICE_PRIPAD_KomplexnaKratRealnej)
    (void)(K * M);  // PRIPAD KomplexnaKratRealnej
#elif defined(MATICE_PRIPAD_RealnaPlusKomplexna)
    (void)(M + K);  // PRIPAD RealnaPlusKomplexna
#elif defined(MATICE_PRIPAD_MocninaKomplexnej)
    (void)K.Mocnina(2);  // PRIPAD MocninaKomplexnej
#endif
    return 0;
}
