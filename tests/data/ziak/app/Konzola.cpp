/*
 * Shows pending output and, on a terminal, waits for one key before going on or exiting.
 */
#include "Konzola.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

void Cakaj() {
    std::cout.flush();
    if (!isatty(STDIN_FILENO)) return;
    termios povodny;
    tcgetattr(STDIN_FILENO, &povodny);
    termios klaves = povodny;
    // Without ICANON the read needs no Enter; without ECHO the key stays unseen.
    klaves.c_lflag &= ~(ICANON | ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &klaves);
    char znak;
    if (read(STDIN_FILENO, &znak, 1) < 0) znak = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &povodny);
}

void Koniec(const std::string& sprava) {
    std::cout << sprava;
    Cakaj();
    std::exit(1);
}
