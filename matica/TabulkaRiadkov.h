#pragma once

#include <cstdint>

// The row table of a matrix: a table of m row pointers, each row a separately allocated array
// of n elements. Each matrix class owns its table and calls these to manage it.
namespace matice::TabulkaRiadkov {

// A table of m rows of n elements, each as new T[n] leaves it. If an allocation fails,
// whatever was already allocated is released before the failure goes on.
template <class T>
T** Alokuj(std::uint32_t m, std::uint32_t n) {
    T** tabulka = new T*[m];
    std::uint32_t i = 0;
    try {
        for (; i < m; ++i) tabulka[i] = new T[n];
    } catch (...) {
        while (i > 0) delete[] tabulka[--i];
        delete[] tabulka;
        throw;
    }
    return tabulka;
}

// Releases the m rows, then the table, and leaves it null, so that a base destructor that
// runs afterwards on the same pointer releases nothing again.
template <class T>
void Uvolni(T**& tabulka, std::uint32_t m) {
    if (tabulka == nullptr) return;
    for (std::uint32_t i = 0; i < m; ++i) delete[] tabulka[i];
    delete[] tabulka;
    tabulka = nullptr;
}

// Element by element, rows ascending and columns inside.
template <class T>
void Kopiruj(T* const* ciel, const T* const* zdroj, std::uint32_t m, std::uint32_t n) {
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) ciel[i][j] = zdroj[i][j];
}

template <class T>
void Vypln(T* const* tabulka, std::uint32_t m, std::uint32_t n, const T& hodnota) {
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) tabulka[i][j] = hodnota;
}

}  // namespace matice::TabulkaRiadkov
