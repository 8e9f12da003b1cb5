/*
 * A complex value in two public floats, which the free operators read and set directly.
 */
#pragma once

#include <iostream>

class Komplex {
public:
    Komplex();
    Komplex(float r, float i);
    ~Komplex() {}
    Komplex& operator=(const Komplex& z);
    /* Negates im in a copy: 1+2i gives 1-2i. */
    Komplex Zdruzene() const;

    float re;
    float im;
};

Komplex operator+(const Komplex& a, const Komplex& b);
Komplex operator*(const Komplex& a, const Komplex& b);
std::istream& operator>>(std::istream& in, Komplex& z);
std::ostream& operator<<(std::ostream& out, const Komplex& z);
