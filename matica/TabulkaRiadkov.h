#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "app/Konzola.h"
#include "jadro/Sucin.h"
#include "platforma/Platforma.h"
#include "vlakna/Vlakna.h"

// The row table of a matrix: a table of m row pointers, each row a separately allocated array
// of n elements. Each matrix class owns its table and calls these to manage it, and holds
// its tables and the engine's work against the memory the process may take.
namespace matice::TabulkaRiadkov {

// Tables from this size on are held against the memory that the process may still take; a
// smaller one costs less than the question.
inline constexpr double VelkaTabulka = 1 << 20;

// Whether a table of m rows of n elements of `velkost` bytes fits in what the process may
// still take. The system may promise memory that it does not have and end the process (or
// swap for minutes) once the rows are filled, so a table beyond it is refused beforehand.
inline bool ZmestiSa(std::uint32_t m, std::uint32_t n, std::size_t velkost) {
    // In double: m * n * size overflows 64 bits for the largest counts.
    const double bajtov =
        static_cast<double>(m) * (static_cast<double>(n) * static_cast<double>(velkost) +
                                  static_cast<double>(sizeof(void*)));
    return bajtov < VelkaTabulka || Platforma::ZmestiSaDoPamate(bajtov);
}

// Whether the engine's buffers for a product or a power (JadroSucinu::PamatPrace) fit in
// what the process may still take. They are about the size of the right factor (k x n of
// `velkost` bytes), so that work with a small one is not asked about, as a small table is not.
inline bool ZmestiSaPraca(JadroSucinu::Praca praca, std::uint32_t m, std::uint32_t k,
                          std::uint32_t n, std::size_t velkost) {
    if (static_cast<double>(k) * static_cast<double>(n) * static_cast<double>(velkost) <
        VelkaTabulka)
        return true;
    return Platforma::ZmestiSaDoPamate(JadroSucinu::PamatPrace(praca, m, k, n).buffery);
}

// A table of m rows of n elements, each as new T[n] leaves it. Storage beyond what the
// process may take, or refused by the system, stops the program with its memory message,
// through the fatal stop (whatever was already allocated released first, for a handler that
// goes on).
template <class T>
T** Alokuj(std::uint32_t m, std::uint32_t n) {
    if (!ZmestiSa(m, n, sizeof(T))) UkonciSChybou(NedostatokPamate);
    T** tabulka = nullptr;
    std::uint32_t i = 0;
    try {
        tabulka = new T*[m];
        for (; i < m; ++i) tabulka[i] = new T[n];
    } catch (const std::bad_alloc&) {
        while (i > 0) delete[] tabulka[--i];
        delete[] tabulka;
        UkonciSChybou(NedostatokPamate);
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

// riadok(i) for each row i of a table of m rows of n elements of T: for a large table on the
// kept threads, each a range of rows, so that the copies and sums of large matrices (and the
// first touch of their fresh pages) go side by side as their products do; for a small one,
// rows ascending, on the calling thread alone.
template <class T, class Riadok>
void PoRiadkoch(std::uint32_t m, std::uint32_t n, const Riadok& riadok) {
    // Blocks of a quarter of a large table's size, so that each costs far more than taking it.
    constexpr double NaBlok = VelkaTabulka / 4;
    const double bajtov =
        static_cast<double>(m) * static_cast<double>(n) * static_cast<double>(sizeof(T));
    const unsigned vlakna = bajtov < VelkaTabulka
                                ? 1
                                : Vlakna::NaTlac(static_cast<std::uint32_t>(
                                      std::min(bajtov / NaBlok, static_cast<double>(m))));
    if (vlakna < 2) {
        for (std::uint32_t i = 0; i < m; ++i) riadok(i);
        return;
    }
    Vlakna::PoRiadkoch(m, 1, vlakna, [&riadok](std::uint32_t od, std::uint32_t po) {
        for (std::uint32_t i = od; i < po; ++i) riadok(i);
    });
}

// Element by element, each row's columns ascending.
template <class T>
void Kopiruj(T* const* ciel, const T* const* zdroj, std::uint32_t m, std::uint32_t n) {
    PoRiadkoch<T>(m, n, [=](std::uint32_t i) {
        for (std::uint32_t j = 0; j < n; ++j) ciel[i][j] = zdroj[i][j];
    });
}

template <class T>
void Vypln(T* const* tabulka, std::uint32_t m, std::uint32_t n, const T& hodnota) {
    PoRiadkoch<T>(m, n, [=, &hodnota](std::uint32_t i) {
        for (std::uint32_t j = 0; j < n; ++j) tabulka[i][j] = hodnota;
    });
}

}  // namespace matice::TabulkaRiadkov
