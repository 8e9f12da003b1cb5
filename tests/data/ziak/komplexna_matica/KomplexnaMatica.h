/*
 * Declares a square matrix whose elements are complex, with its arithmetic and stream operators as
 * friends that reach the private table directly.
 */
#pragma once

#include "../komplex/Komplex.h"
#include "../matica/StvorcovaMatica.h"

class KomplexnaMatica : public StvorcovaMatica, public Komplex {
public:
    KomplexnaMatica();
    explicit KomplexnaMatica(std::uint32_t rozmer);
    KomplexnaMatica(const KomplexnaMatica& zdroj);
    ~KomplexnaMatica();
    KomplexnaMatica& operator=(const KomplexnaMatica& zdroj);
    KomplexnaMatica& operator+=(const KomplexnaMatica& b);
    KomplexnaMatica& operator*=(const KomplexnaMatica& b);

    friend std::istream& operator>>(std::istream& in, KomplexnaMatica& a);
    friend std::ostream& operator<<(std::ostream& out, const KomplexnaMatica& a);
    friend KomplexnaMatica operator+(const KomplexnaMatica& a, const KomplexnaMatica& b);
    friend KomplexnaMatica operator*(const KomplexnaMatica& a, const KomplexnaMatica& b);

private:
    /* Owned by the object: an array of m row pointers, each to n elements, or null after default
       construction. The copy constructor allocates new rows, so no two matrices share them. */
    Komplex** kprvky;
};
