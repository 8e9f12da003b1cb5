#pragma once

#include <cstdint>

#include "komplex/Komplex.h"

// The inner work of the complex product, on the instruction sets and threads of JadroSucinu. Every
// element is a running sum from (+0, +0) adding, for p ascending, the product
// (ar br - ai bi, ar bi + ai br) with each of its four products rounded to float first,
// exactly as Komplex computes it.
namespace matice::JadroKomplexnehoSucinu {

// c (m x n) = a (m x k) times b (k x n), all as row tables; c may not share rows with a or b.
void NasobKomplexne(const Komplex* const* a, const Komplex* const* b, Komplex* const* c,
                    std::uint32_t m, std::uint32_t k, std::uint32_t n);

}  // namespace matice::JadroKomplexnehoSucinu
