/*
 * Runs the program on standard streams set to the classic locale.
 */
#include <iostream>
#include <locale>

#include "app/Program.h"

int main() {
    std::cin.imbue(std::locale::classic());
    std::cout.imbue(std::locale::classic());
    return matice::Program::SpustiProgram();
}
