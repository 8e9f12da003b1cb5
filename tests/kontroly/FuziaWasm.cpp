// Deliberately fused: relaxed SIMD's multiply-add, which the guard against fused
// multiply-adds must find in WebAssembly code.
typedef float Styri __attribute__((vector_size(16)));

Styri Fuzia(Styri a, Styri b, Styri c) { return __builtin_wasm_fma_f32x4(a, b, c); }
