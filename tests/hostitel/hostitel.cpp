// The host's own program: a power of a square matrix, printed by the classes.
#include <iostream>
#include <sstream>

#include "matica/StvorcovaMatica.h"

int main() {
    StvorcovaMatica A(2);
    std::istringstream("1 1 0 1") >> A;
    std::cout << A.Mocnina(3);
    return 0;
}
