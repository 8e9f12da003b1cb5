/*
 * Declares a real matrix of any shape; its dimensions and row table are protected so that derived
 * matrices can allocate and fill them themselves.
 */
#pragma once

#include <cstdint>
#include <iostream>

class Matica {
public:
    Matica();
    Matica(std::uint32_t m, std::uint32_t n);
    Matica(const Matica& zdroj);
    ~Matica();
    Matica& operator=(const Matica& zdroj);
    Matica& operator+=(const Matica& b);
    Matica& operator*=(const Matica& b);

    std::uint32_t DajM() const { return m; }
    std::uint32_t DajN() const { return n; }
    /* The indices are not checked: i must be below m and j below n. */
    double DajPrvok(std::uint32_t i, std::uint32_t j) const { return prvky[i][j]; }

    friend std::istream& operator>>(std::istream& in, Matica& a);
    friend std::ostream& operator<<(std::ostream& out, const Matica& a);
    friend Matica operator+(const Matica& a, const Matica& b);
    friend Matica operator*(const Matica& a, const Matica& b);

protected:
    std::uint32_t m;
    std::uint32_t n;
    /* Owned array of m pointers to rows of n doubles, null when nothing is allocated. */
    double** prvky;
};
