/*
 * Waits for a key, alone or before exiting with status 1.
 */
#pragma once

#include <string>

void Cakaj();
[[noreturn]] void Koniec(const std::string& sprava);
