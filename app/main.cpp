#include <iostream>
#include <locale>

#include "app/Program.h"

int main() {
    // The program's own buffers, not the C library's: output is flushed before every wait.
    std::ios::sync_with_stdio(false);
    std::cin.imbue(std::locale::classic());
    std::cout.imbue(std::locale::classic());
    return SpustiProgram();
}
