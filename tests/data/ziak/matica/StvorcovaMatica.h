/*
 * Declares the square real matrix, which can be assigned from a general matrix if that one is
 * square too.
 */
#pragma once

#include "Matica.h"

class StvorcovaMatica : public Matica {
public:
    StvorcovaMatica();
    explicit StvorcovaMatica(std::uint32_t rozmer);
    StvorcovaMatica(const StvorcovaMatica& zdroj);
    ~StvorcovaMatica();
    StvorcovaMatica& operator=(const StvorcovaMatica& zdroj);
    StvorcovaMatica& operator=(const Matica& zdroj);
    StvorcovaMatica Mocnina(std::int32_t k) const;
};
