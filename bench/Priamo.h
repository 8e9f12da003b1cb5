#pragma once

// The arithmetic as it is defined, in direct loops over contiguous row-major storage: the
// baseline that the kernels and the whole program are measured against.
#include <cstdint>
#include <vector>

template <class T>
struct PriamaMatica {
    explicit PriamaMatica(std::uint32_t n) : n(n), prvky(std::size_t{n} * n) {}
    std::uint32_t DajM() const { return n; }
    std::uint32_t DajN() const { return n; }
    const T& DajPrvok(std::uint32_t i, std::uint32_t j) const {
        return prvky[std::size_t{i} * n + j];
    }

    std::uint32_t n;
    std::vector<T> prvky;
};

// Each element a running sum from zero over p in ascending order, p innermost.
template <class T>
PriamaMatica<T> NasobPriamo(const PriamaMatica<T>& a, const PriamaMatica<T>& b) {
    const std::uint32_t n = a.n;
    PriamaMatica<T> c(n);
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j) {
            T suma{};
            for (std::uint32_t p = 0; p < n; ++p) suma = suma + a.DajPrvok(i, p) * b.DajPrvok(p, j);
            c.prvky[std::size_t{i} * n + j] = suma;
        }
    return c;
}

template <class T>
PriamaMatica<T> SucetPriamo(const PriamaMatica<T>& a, const PriamaMatica<T>& b) {
    PriamaMatica<T> c(a.n);
    for (std::size_t k = 0; k < a.prvky.size(); ++k) c.prvky[k] = a.prvky[k] + b.prvky[k];
    return c;
}
