// The products at the sizes that matter, on one thread and on all of them, beside OpenBLAS
// on the same row-table data where it is installed, and the power.
#include <benchmark/benchmark.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "jadro/Sucin.h"
#include "komplex/Komplex.h"
#include "komplexna_matica/KomplexnaMatica.h"
#include "matica/StvorcovaMatica.h"
#include "platforma/Platforma.h"
#include "podpora/Pomocky.h"
#include "podpora/Referencia.h"

#ifdef MATICE_OPENBLAS
#include <cblas.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

namespace JadroSucinu = matice::JadroSucinu;

// The number of threads from the argument `arg`: that many, 0 for every processor the process
// may run on, -1 (VlastnaVolba) for the program's own choice. The own choice is 0 for the
// products here and every processor for OpenBLAS.
constexpr int VlastnaVolba = -1;
unsigned Vlakna(const benchmark::State& stav, int arg = 1) {
    if (stav.range(arg) > 0) return static_cast<unsigned>(stav.range(arg));
    return stav.range(arg) == 0 ? matice::Platforma::PocetProcesorov() : 0;
}

void Oznac(benchmark::State& stav, double flopNaPrvok) {
    const double n = static_cast<double>(stav.range(0));
    stav.counters["GFLOP"] = benchmark::Counter(flopNaPrvok * n * n * n * 1e-9,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void RealnySucin(benchmark::State& stav) {
    const auto n = static_cast<std::uint32_t>(stav.range(0));
    const auto a = NahodnaTabulka<double>(n, 1), b = NahodnaTabulka<double>(n, 2);
    Tabulka<double> c(n);
    JadroSucinu::Nastav(JadroSucinu::SadaInstrukcii::Automaticka, Vlakna(stav));
    for (auto _ : stav) {
        JadroSucinu::NasobRealne(a.riadky.data(), b.riadky.data(), c.riadky.data(), n, n, n);
        benchmark::DoNotOptimize(c.prvky.data());
    }
    JadroSucinu::Nastav(JadroSucinu::SadaInstrukcii::Automaticka, 0);
    Oznac(stav, 2);
}

void KomplexnySucin(benchmark::State& stav) {
    const auto n = static_cast<std::uint32_t>(stav.range(0));
    const auto a = NahodnaTabulka<Komplex>(n, 1), b = NahodnaTabulka<Komplex>(n, 2);
    Tabulka<Komplex> c(n);
    JadroSucinu::Nastav(JadroSucinu::SadaInstrukcii::Automaticka, Vlakna(stav));
    for (auto _ : stav) {
        JadroSucinu::NasobKomplexne(a.riadky.data(), b.riadky.data(), c.riadky.data(), n, n, n);
        benchmark::DoNotOptimize(c.prvky.data());
    }
    JadroSucinu::Nastav(JadroSucinu::SadaInstrukcii::Automaticka, 0);
    Oznac(stav, 8);
}

// The tiles near their own ceiling: one panel of the right factor (`n` columns, a whole tile's
// width) over a slice of 128 values of p, which fits the first-level cache, times 512 rows of
// the left factor, one thread. Beside the Vrchol cells, what the kernels reach where the
// right factor's panel never leaves that cache.
template <class Prvok>
void DlazdicaVCache(benchmark::State& stav) {
    constexpr std::uint32_t M = 512;
    constexpr std::uint32_t K = 128;
    const auto n = static_cast<std::uint32_t>(stav.range(0));
    const auto a = NahodnaTabulka<Prvok>(M, 1), b = NahodnaTabulka<Prvok>(M, 2);
    Tabulka<Prvok> c(M);
    JadroSucinu::Nastav(JadroSucinu::SadaInstrukcii::Automaticka, 1);
    for (auto _ : stav) {
        if constexpr (std::is_same_v<Prvok, double>)
            JadroSucinu::NasobRealne(a.riadky.data(), b.riadky.data(), c.riadky.data(), M, K, n);
        else
            JadroSucinu::NasobKomplexne(a.riadky.data(), b.riadky.data(), c.riadky.data(), M, K, n);
        benchmark::DoNotOptimize(c.prvky.data());
    }
    JadroSucinu::Nastav(JadroSucinu::SadaInstrukcii::Automaticka, 0);
    constexpr double FlopNaSucin = std::is_same_v<Prvok, double> ? 2 : 8;
    stav.counters["GFLOP"] = benchmark::Counter(FlopNaSucin * M * K * n * 1e-9,
                                                benchmark::Counter::kIsIterationInvariantRate);
}
void RealnaDlazdicaVCache(benchmark::State& stav) { DlazdicaVCache<double>(stav); }
void KomplexnaDlazdicaVCache(benchmark::State& stav) { DlazdicaVCache<Komplex>(stav); }

// The same products through the public operators, as a program computes them, on the same
// values: the result's allocation (with the real one's zeroing) and its fresh pages included.
template <class M>
M NahodnaMatica(std::uint32_t n, unsigned seed) {
    constexpr bool Komplexna = std::is_same_v<M, KomplexnaMatica>;
    const auto hodnoty = NahodnaTabulka<std::conditional_t<Komplexna, Komplex, double>>(n, seed);
    std::ostringstream text;
    text.precision(17);
    for (std::size_t p = 0; p < std::size_t{n} * n; ++p) {
        if constexpr (Komplexna)
            text << hodnoty.prvky[p].re << std::showpos << hodnoty.prvky[p].im << std::noshowpos
                 << "i ";
        else
            text << hodnoty.prvky[p] << ' ';
    }
    return Nacitaj<M>(text.str(), n);
}

// Where `ina`, other work before each product (untimed), as in a program: 64 MiB written,
// more than the caches of this kind of processor hold, so that the product finds its factors
// in memory, its TLB empty of them and its buffers' pages cold, rather than all of it where
// the previous repetition left it. In pages of 4 KiB, never huge ones: the system may join the
// block into huge pages at any moment of a run, after which the same work evicts far less of
// the TLB, and the cells that ran before that moment measured up to five times as slow at
// n = 100 as the same product after it.
void PredSucinom(benchmark::State& stav, bool ina) {
    if (!ina) return;
    constexpr std::size_t Bajtov = std::size_t{64} << 20;
    static char* const pamat = [] {
#ifdef __linux__
        void* const blok =
            ::mmap(nullptr, Bajtov, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (blok == MAP_FAILED) std::abort();
        ::madvise(blok, Bajtov, MADV_NOHUGEPAGE);
        return static_cast<char*>(blok);
#else
        return new char[Bajtov];
#endif
    }();
    static char hodnota = 0;
    stav.PauseTiming();
    std::fill(pamat, pamat + Bajtov, ++hodnota);
    benchmark::ClobberMemory();
    stav.ResumeTiming();
}

template <class M>
void SucinOperatorom(benchmark::State& stav, double flopNaPrvok, bool poInejPraci = false) {
    const auto n = static_cast<std::uint32_t>(stav.range(0));
    const M a = NahodnaMatica<M>(n, 1);
    const M b = NahodnaMatica<M>(n, 2);
    JadroSucinu::Nastav(JadroSucinu::SadaInstrukcii::Automaticka, Vlakna(stav));
    for (auto _ : stav) {
        PredSucinom(stav, poInejPraci);
        const auto c = a * b;
        benchmark::DoNotOptimize(c.DajM());
    }
    JadroSucinu::Nastav(JadroSucinu::SadaInstrukcii::Automaticka, 0);
    Oznac(stav, flopNaPrvok);
}

void RealnySucinOperatorom(benchmark::State& stav) { SucinOperatorom<StvorcovaMatica>(stav, 2); }
void KomplexnySucinOperatorom(benchmark::State& stav) { SucinOperatorom<KomplexnaMatica>(stav, 8); }

// After other work, the sizes on one thread, a fixed count of products each: the work between
// them costs some milliseconds, which a count chosen by time would multiply by thousands at
// n = 100.
template <class F>
void PoInejPraci(const char* nazov, F&& sucin) {
    for (const auto& [n, sucinov] : {std::pair{100, 400}, {500, 100}, {1000, 20}, {2000, 4}})
        benchmark::RegisterBenchmark(nazov, sucin)
            ->Args({n, 1})
            ->ArgNames({"n", "threads"})
            ->Iterations(sucinov)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

#ifdef MATICE_OPENBLAS
unsigned VlaknaOpenBlas(const benchmark::State& stav) {
    return stav.range(1) > 0 ? static_cast<unsigned>(stav.range(1))
                             : matice::Platforma::PocetProcesorov();
}

// The row tables here are contiguous, so OpenBLAS gets them as ordinary row-major matrices.
void Dgemm(benchmark::State& stav, bool poInejPraci) {
    const auto n = static_cast<int>(stav.range(0));
    const auto a = NahodnaTabulka<double>(n, 1), b = NahodnaTabulka<double>(n, 2);
    Tabulka<double> c(n);
    openblas_set_num_threads(static_cast<int>(VlaknaOpenBlas(stav)));
    for (auto _ : stav) {
        PredSucinom(stav, poInejPraci);
        cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, n, n, n, 1.0, a.prvky.data(), n,
                    b.prvky.data(), n, 0.0, c.prvky.data(), n);
        benchmark::DoNotOptimize(c.prvky.data());
    }
    Oznac(stav, 2);
}

void Cgemm(benchmark::State& stav, bool poInejPraci) {
    const auto n = static_cast<int>(stav.range(0));
    const auto a = NahodnaTabulka<Komplex>(n, 1), b = NahodnaTabulka<Komplex>(n, 2);
    Tabulka<Komplex> c(n);
    const float jedna[2] = {1.0f, 0.0f};
    const float nula[2] = {0.0f, 0.0f};
    openblas_set_num_threads(static_cast<int>(VlaknaOpenBlas(stav)));
    for (auto _ : stav) {
        PredSucinom(stav, poInejPraci);
        cblas_cgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, n, n, n, jedna, a.prvky.data(), n,
                    b.prvky.data(), n, nula, c.prvky.data(), n);
        benchmark::DoNotOptimize(c.prvky.data());
    }
    Oznac(stav, 8);
}

void OpenBlasDgemm(benchmark::State& stav) { Dgemm(stav, false); }
void OpenBlasCgemm(benchmark::State& stav) { Cgemm(stav, false); }
#endif

// Entries small enough that the powers neither overflow nor reach a fixed point.
StvorcovaMatica Zaklad(std::uint32_t n) {
    std::mt19937 nahoda(3);
    std::uniform_real_distribution<double> x(-1.0, 1.0);
    std::string text;
    for (std::uint32_t p = 0; p < n * n; ++p) text += std::to_string(x(nahoda) * 2 / n) + ' ';
    return Nacitaj<StvorcovaMatica>(text, n);
}

// A base whose powers keep their size for thousands of passes, so that none ends early: a
// rotation for n = 2, otherwise random entries scaled so that the eigenvalues fill the unit
// disc.
StvorcovaMatica ZakladNaKruhu(std::uint32_t n) {
    if (n == 2) return Nacitaj<StvorcovaMatica>("0.6 -0.8 0.8 0.6", 2);
    std::mt19937 nahoda(3);
    std::uniform_real_distribution<double> x(-1.0, 1.0);
    const double mierka = std::sqrt(3.0 / n);
    std::ostringstream text;
    text.precision(17);
    for (std::uint32_t p = 0; p < n * n; ++p) text << x(nahoda) * mierka << ' ';
    return Nacitaj<StvorcovaMatica>(text.str(), n);
}

// n, k and the threads (as Vlakna takes them); the time of one pass beside the whole.
void Mocnina(benchmark::State& stav) {
    const StvorcovaMatica a = ZakladNaKruhu(static_cast<std::uint32_t>(stav.range(0)));
    const auto k = static_cast<std::int32_t>(stav.range(1));
    JadroSucinu::Nastav(JadroSucinu::SadaInstrukcii::Automaticka, Vlakna(stav, 2));
    for (auto _ : stav) benchmark::DoNotOptimize(a.Mocnina(k));
    JadroSucinu::Nastav(JadroSucinu::SadaInstrukcii::Automaticka, 0);
    stav.counters["ns_na_krok"] =
        benchmark::Counter(1e-9 * (k - 1), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

// The same power as k - 1 direct products, a new result matrix every pass.
void MocninaPriamo(benchmark::State& stav) {
    const auto n = static_cast<std::uint32_t>(stav.range(0));
    const StvorcovaMatica zaklad = Zaklad(n);
    PriamaMatica<double> a(n);
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j)
            a.prvky[std::size_t{i} * n + j] = zaklad.DajPrvok(i, j);
    for (auto _ : stav) {
        PriamaMatica<double> mocnina = a;
        for (std::int64_t krok = 1; krok < stav.range(1); ++krok) mocnina = NasobPriamo(mocnina, a);
        benchmark::DoNotOptimize(mocnina.prvky.data());
    }
}

#if defined(__x86_64__)
// The core's own ceiling for the products' arithmetic: multiplications and additions of 512-bit
// vectors in registers, never fused, twelve independent chains of each, as the tiles issue
// them, on one thread. A product's GFLOP beside this one's is the share of the core it takes.
// (The factor 1 and the term 0 are hidden from the compiler, which would fold x * 1 away.)
#define MATICE_VRCHOL(NAZOV, TYP, SET1, MUL, ADD, CISEL)                                  \
    [[gnu::target("avx512f")]] void NAZOV(benchmark::State& stav) {                       \
        if (!__builtin_cpu_supports("avx512f")) return stav.SkipWithError("no AVX-512F"); \
        constexpr int Retazcov = 12;                                                      \
        constexpr int Krokov = 4096;                                                      \
        TYP jedna = SET1(1);                                                              \
        TYP nula = SET1(0);                                                               \
        TYP m[Retazcov];                                                                  \
        TYP a[Retazcov];                                                                  \
        for (int i = 0; i < Retazcov; ++i) m[i] = a[i] = jedna;                           \
        for (auto _ : stav) {                                                             \
            for (int krok = 0; krok < Krokov; ++krok) {                                   \
                asm volatile("" : "+v"(jedna), "+v"(nula));                               \
                _Pragma("GCC unroll 12") for (int i = 0; i < Retazcov; ++i) {             \
                    m[i] = MUL(m[i], jedna);                                              \
                    a[i] = ADD(a[i], nula);                                               \
                }                                                                         \
            }                                                                             \
        }                                                                                 \
        for (int i = 0; i < Retazcov; ++i) {                                              \
            benchmark::DoNotOptimize(m[i]);                                               \
            benchmark::DoNotOptimize(a[i]);                                               \
        }                                                                                 \
        stav.counters["GFLOP"] =                                                          \
            benchmark::Counter(2.0 * Retazcov * Krokov * (CISEL)*1e-9,                    \
                               benchmark::Counter::kIsIterationInvariantRate);            \
    }
MATICE_VRCHOL(VrcholDouble512, __m512d, _mm512_set1_pd, _mm512_mul_pd, _mm512_add_pd, 8)
MATICE_VRCHOL(VrcholFloat512, __m512, _mm512_set1_ps, _mm512_mul_ps, _mm512_add_ps, 16)
#undef MATICE_VRCHOL
#endif

void Velkosti(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "threads"});
    for (int vlakna : {1, 2, 0, VlastnaVolba})
        for (int n : {100, 500, 1000, 2000}) b->Args({n, vlakna});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

#if defined(__x86_64__)
BENCHMARK(VrcholDouble512);
BENCHMARK(VrcholFloat512);
#endif
// n: the AVX-512 tiles' widths (24 real, 32 complex numbers).
BENCHMARK(RealnaDlazdicaVCache)->ArgName("n")->Arg(24)->Arg(48);
BENCHMARK(KomplexnaDlazdicaVCache)->ArgName("n")->Arg(32)->Arg(64);
BENCHMARK(RealnySucin)->Apply(Velkosti);
BENCHMARK(RealnySucinOperatorom)->Apply(Velkosti);
BENCHMARK(KomplexnySucin)->Apply(Velkosti);
BENCHMARK(KomplexnySucinOperatorom)->Apply(Velkosti);
#ifdef MATICE_OPENBLAS
BENCHMARK(OpenBlasDgemm)->Apply(Velkosti);
BENCHMARK(OpenBlasCgemm)->Apply(Velkosti);
#endif
BENCHMARK(Mocnina)
    ->ArgNames({"n", "k", "threads"})
    ->Args({2, 20000000, VlastnaVolba})
    ->Args({200, 1000, 1})
    ->Args({200, 1000, 0})
    ->Args({200, 1000, VlastnaVolba})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(MocninaPriamo)->Args({200, 50})->ArgNames({"n", "k"})->Unit(benchmark::kMillisecond);

namespace {

// The processor, as /proc/cpuinfo names it, with its family.
std::string Procesor() {
    std::ifstream info("/proc/cpuinfo");
    std::string riadok;
    std::string model;
    std::string rodina;
    while (std::getline(info, riadok) && (model.empty() || rodina.empty())) {
        const auto hodnota = [&riadok] { return riadok.substr(riadok.find(':') + 2); };
        if (model.empty() && riadok.rfind("model name", 0) == 0) model = hodnota();
        if (rodina.empty() && riadok.rfind("cpu family", 0) == 0) rodina = hodnota();
    }
    if (model.empty()) return "unknown";
    return rodina.empty() ? model : model + ", family " + rodina;
}

#ifdef MATICE_OPENBLAS
// OpenBLAS picks its kernels as it loads, from OPENBLAS_CORETYPE where that is set: against its
// best for this processor, SkylakeX where AVX-512F is present, with the cache sizes it finds
// itself (OPENBLAS_L2_SIZE unset), the benchmark starts itself again with those where the
// environment asks for others. Elsewhere the environment's choice stands.
void ZvolJadroOpenBlas(char** argumenty) {
#if defined(__x86_64__)
    if (!__builtin_cpu_supports("avx512f") || std::getenv("MATICE_OPENBLAS_ZVOLENE") != nullptr)
        return;
    const char* typ = std::getenv("OPENBLAS_CORETYPE");
    if (typ != nullptr && std::string_view(typ) == "SkylakeX" &&
        std::getenv("OPENBLAS_L2_SIZE") == nullptr)
        return;
    ::setenv("OPENBLAS_CORETYPE", "SkylakeX", 1);
    ::unsetenv("OPENBLAS_L2_SIZE");
    ::setenv("MATICE_OPENBLAS_ZVOLENE", "1", 1);
    ::execv("/proc/self/exe", argumenty);  // where it fails, the run goes on as it is
#else
    (void)argumenty;
#endif
}
#endif

}  // namespace

int main(int pocet, char** argumenty) {
    PoInejPraci("RealnySucinPoInejPraci",
                [](benchmark::State& stav) { SucinOperatorom<StvorcovaMatica>(stav, 2, true); });
    PoInejPraci("KomplexnySucinPoInejPraci",
                [](benchmark::State& stav) { SucinOperatorom<KomplexnaMatica>(stav, 8, true); });
#ifdef MATICE_OPENBLAS
    PoInejPraci("OpenBlasDgemmPoInejPraci", [](benchmark::State& stav) { Dgemm(stav, true); });
    PoInejPraci("OpenBlasCgemmPoInejPraci", [](benchmark::State& stav) { Cgemm(stav, true); });
    ZvolJadroOpenBlas(argumenty);
    benchmark::AddCustomContext("openblas_kernel", openblas_get_corename());
#endif
    benchmark::AddCustomContext("processor", Procesor());
    benchmark::Initialize(&pocet, argumenty);
    if (benchmark::ReportUnrecognizedArguments(pocet, argumenty)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
