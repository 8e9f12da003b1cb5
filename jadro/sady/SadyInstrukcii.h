#pragma once

// The instruction sets of the tile kernels, one line a set: everything else (the enum, the
// detection, the automatic choice, the tiles' table and its dispatch, the tests' list of sets
// and their names) is made from this table. A new set is its line here, its file
// jadro/SadaNAME.cpp and that file's line in jadro/CMakeLists.txt.

// The processors and builds the sets belong to, 1 or 0.
#if defined(__x86_64__) || defined(__i386__)
#define MATICE_X86 1
#define MATICE_X86_MA(VLASTNOST) __builtin_cpu_supports(VLASTNOST)
#define MATICE_X86_JE(PROCESOR) __builtin_cpu_is(PROCESOR)
#else
#define MATICE_X86 0
#define MATICE_X86_MA(VLASTNOST) false
#define MATICE_X86_JE(PROCESOR) false
#endif
#if defined(__aarch64__)
#define MATICE_ARM64 1
#else
#define MATICE_ARM64 0
#endif
#if defined(__wasm_simd128__)
#define MATICE_WASM_SIMD 1
#else
#define MATICE_WASM_SIMD 0
#endif

// SADA(Name, "name in the tests", built here, the processor has it, the automatic choice where
//      the processor has it, real tile: rows, columns, numbers a vector, complex tile: the same)
// In the order of the automatic choice: the first set that the processor has and that is
// chosen where it has it is the fastest. The shapes fill each set's registers (its file says
// how).
// clang-format off
#define MATICE_SADY(SADA)                                                                          \
    /* The fourth Zen generation (family 19h) spends a slot of the adders on a broadcast of \
       its own: the left element is broadcast inside each multiplication there. Elsewhere (the \
       fifth, family 1Ah) the tiles with a broadcast of their own measured 20 % faster. */    \
    SADA(Avx512Vlozene, "AVX-512, broadcasts in the multiplications", MATICE_X86,                \
         MATICE_X86_MA("avx512f"), MATICE_X86_JE("amdfam19h"), 8, 24, 8, 4, 32, 16)             \
    SADA(Avx512, "AVX-512", MATICE_X86, MATICE_X86_MA("avx512f"), true, 8, 24, 8, 4, 32, 16)     \
    /* AVX2's encoding on 128-bit vectors, for processors that split every 256-bit operation in \
       two halves: 10 to 20 % faster on the first Zen generation. */                              \
    SADA(Avx2Polovicne, "AVX2 on 128 bits", MATICE_X86, MATICE_X86_MA("avx2"),                   \
         MATICE_X86_JE("znver1"), 3, 8, 2, 2, 8, 4)                                              \
    SADA(Avx2, "AVX2", MATICE_X86, MATICE_X86_MA("avx2"), true, 4, 12, 4, 2, 16, 8)              \
    /* Advanced SIMD, which every 64-bit ARM processor has. */                                    \
    SADA(Neon, "NEON", MATICE_ARM64, true, true, 6, 8, 2, 4, 8, 4)                               \
    /* WebAssembly's 128-bit SIMD: a module built with it loads only where the engine has it. */ \
    SADA(Simd128, "WebAssembly SIMD128", MATICE_WASM_SIMD, true, true, 2, 8, 2, 4, 4, 4)         \
    /* Plain C++, for any compiler and processor. */                                              \
    SADA(Prenosna, "portable", 1, true, true, 4, 8, 1, 2, 8, 1)
// clang-format on
