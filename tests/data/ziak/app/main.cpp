// The driver, which the check of the classes leaves out.
#include <iostream>

#include "../app/Konzola.h"
#include "../komplexna_matica/KomplexnaMatica.h"

int main() {
    StvorcovaMatica A(2);
    std::cout << A.Mocnina(2);
    Cakaj();
    return 0;
}
