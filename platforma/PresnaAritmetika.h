#pragma once

// Included by every source that computes: the printed digits depend on IEEE arithmetic done
// one rounding at a time, in the precision of each type.
#include <cfloat>

#if defined(__FAST_MATH__)
#error "The printed digits depend on exact IEEE arithmetic: build without -ffast-math or -Ofast."
#endif

// WebAssembly's relaxed SIMD fuses a multiplication into an addition where the engine
// chooses.
#if defined(__wasm_relaxed_simd__)
#error "The printed digits depend on exact IEEE arithmetic: build without -mrelaxed-simd."
#endif

// A wider evaluation (x87 code, -mfpmath=387) rounds a float or double sum only when it is
// stored, and gives other digits.
#if FLT_EVAL_METHOD != 0
#error \
    "The printed digits need float and double arithmetic in their own precision (FLT_EVAL_METHOD 0): build with SSE2 (-mfpmath=sse) or for a 64-bit target."
#endif
