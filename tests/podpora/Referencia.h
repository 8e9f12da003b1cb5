#pragma once

// The arithmetic as it is defined, in direct loops: the reference that every kernel and the
// whole program are held to bit for bit, and the baseline they are measured against.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

// Element (i, j) of a times b by the definition: a running sum from zero adding the products
// for p = 0 .. k-1 in that order, each rounded before it is added. a(i, p) and b(p, j) give
// the factors' elements.
template <class T, class A, class B>
T PrvokSucinu(const A& a, const B& b, std::uint32_t i, std::uint32_t j, std::uint32_t k) {
    T suma{};
    for (std::uint32_t p = 0; p < k; ++p) suma = suma + a(i, p) * b(p, j);
    return suma;
}

// The bits of x as the products are held to them. x86's scalar addition passes on the NaN of
// its first operand, and clang, unlike GCC, may swap the operands of an addition to save a
// register move, so that of two NaNs its build may pass on the other (and WebAssembly, a clang
// build, leaves a NaN's payload to the engine): there every NaN compares as one, and every
// other value bit for bit. The tests take bits with the compilers' builtin, since not every
// standard library has std::bit_cast yet.
template <class T>
auto Bity(T x) {
    using Slovo = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
#if defined(__clang__)
    if (std::isnan(x)) return __builtin_bit_cast(Slovo, std::numeric_limits<T>::quiet_NaN());
#endif
    return __builtin_bit_cast(Slovo, x);
}

// A square matrix in contiguous row-major storage.
template <class T>
struct PriamaMatica {
    explicit PriamaMatica(std::uint32_t rozmer) : n(rozmer), prvky(std::size_t{rozmer} * rozmer) {}
    std::uint32_t DajM() const { return n; }
    std::uint32_t DajN() const { return n; }
    const T& DajPrvok(std::uint32_t i, std::uint32_t j) const {
        return prvky[std::size_t{i} * n + j];
    }
    const T& operator()(std::uint32_t i, std::uint32_t j) const { return DajPrvok(i, j); }

    std::uint32_t n;
    std::vector<T> prvky;
};

template <class T>
PriamaMatica<T> NasobPriamo(const PriamaMatica<T>& a, const PriamaMatica<T>& b) {
    const std::uint32_t n = a.n;
    PriamaMatica<T> c(n);
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j)
            c.prvky[std::size_t{i} * n + j] = PrvokSucinu<T>(a, b, i, j, n);
    return c;
}

template <class T>
PriamaMatica<T> SucetPriamo(const PriamaMatica<T>& a, const PriamaMatica<T>& b) {
    PriamaMatica<T> c(a.n);
    for (std::size_t k = 0; k < a.prvky.size(); ++k) c.prvky[k] = a.prvky[k] + b.prvky[k];
    return c;
}
