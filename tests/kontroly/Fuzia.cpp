// Deliberately fused (built with contraction on): the guard against fused multiply-adds must
// find both the scalar and the vector forms here.
double Fuzia(double a, double b, double c) { return a * b + c; }

void FuziaPola(float* c, const float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i) c[i] += a[i] * b[i];
}
