// The kept threads: how many a product takes, and what a process made by fork() after a
// threaded product finds of them.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <thread>
#include <type_traits>
#include <vector>

#include "jadro/Sucin.h"
#include "komplex/Komplex.h"
#include "platforma/Platforma.h"
#include "podpora/Pomocky.h"
#include "vlakna/Vlakna.h"

namespace {

namespace JadroSucinu = matice::JadroSucinu;
using JadroSucinu::SadaInstrukcii;

// A product that several threads share, and its bits.
std::vector<std::uint64_t> SucinNaVlaknach(unsigned vlakna) {
    JadroSucinu::Nastav(SadaInstrukcii::Automaticka, vlakna);
    constexpr std::uint32_t n = 200;
    std::mt19937_64 nahoda(99);
    std::uniform_real_distribution<double> rozdelenie(-10.0, 10.0);
    Tabulka<double> a(n, n), b(n, n), c(n, n);
    for (auto& x : a.prvky) x = rozdelenie(nahoda);
    for (auto& x : b.prvky) x = rozdelenie(nahoda);
    JadroSucinu::NasobRealne(a.riadky.data(), b.riadky.data(), c.riadky.data(), n, n, n);
    JadroSucinu::Nastav(SadaInstrukcii::Automaticka, 0);
    std::vector<std::uint64_t> bity;
    for (const double x : c.prvky) bity.push_back(__builtin_bit_cast(std::uint64_t, x));
    return bity;
}

void NastavPremennu(const char* nazov, const char* hodnota) {
#ifdef _WIN32
    ::_putenv_s(nazov, hodnota == nullptr ? "" : hodnota);
#else
    if (hodnota == nullptr)
        ::unsetenv(nazov);
    else
        ::setenv(nazov, hodnota, 1);
#endif
}

// A product takes no more threads than the processors the process may run on (under
// taskset, one), or than MATICE_VLAKNA asks for where it is a whole number from 1.
TEST(VlaknaTest, PocetPodlaProcesorovAPremennej) {
    JadroSucinu::Nastav(SadaInstrukcii::Automaticka, 0);
    constexpr std::uint32_t n = 4000;  // a product that would take every thread there is
    const unsigned procesorov = matice::Platforma::PocetProcesorov();
    EXPECT_EQ(matice::Vlakna::Pocet(n, n, n), procesorov);
#ifndef _WIN32
    cpu_set_t predtym;
    ASSERT_EQ(::sched_getaffinity(0, sizeof predtym, &predtym), 0);
    cpu_set_t jeden;
    CPU_ZERO(&jeden);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &predtym)) {
            CPU_SET(cpu, &jeden);
            break;
        }
    ASSERT_EQ(::sched_setaffinity(0, sizeof jeden, &jeden), 0);
    EXPECT_EQ(matice::Platforma::PocetProcesorov(), 1u);
    EXPECT_EQ(matice::Vlakna::Pocet(n, n, n), 1u);
    ASSERT_EQ(::sched_setaffinity(0, sizeof predtym, &predtym), 0);
#endif
    const struct {
        const char* hodnota;
        unsigned vlakien;
    } pripady[] = {{"1", 1}, {"3", 3}, {"0", procesorov}, {"x", procesorov}, {"2x", procesorov}};
    for (const auto& pripad : pripady) {
        NastavPremennu("MATICE_VLAKNA", pripad.hodnota);
        EXPECT_EQ(matice::Vlakna::Pocet(n, n, n), pripad.vlakien) << pripad.hodnota;
    }
    NastavPremennu("MATICE_VLAKNA", nullptr);
}

// The bits of a product of n x n random factors, real or complex, on the threads set now.
template <class T>
std::vector<std::uint64_t> BityNahodnehoSucinu(std::uint32_t n) {
    const auto a = NahodnaTabulka<T>(n, 5), b = NahodnaTabulka<T>(n, 6);
    Tabulka<T> c(n);
    std::vector<std::uint64_t> bity;
    if constexpr (std::is_same_v<T, Komplex>) {
        JadroSucinu::NasobKomplexne(a.riadky.data(), b.riadky.data(), c.riadky.data(), n, n, n);
        for (const Komplex& z : c.prvky)
            bity.push_back(std::uint64_t{__builtin_bit_cast(std::uint32_t, z.re)} << 32 |
                           __builtin_bit_cast(std::uint32_t, z.im));
    } else {
        JadroSucinu::NasobRealne(a.riadky.data(), b.riadky.data(), c.riadky.data(), n, n, n);
        for (const double x : c.prvky) bity.push_back(__builtin_bit_cast(std::uint64_t, x));
    }
    return bity;
}

// Products that a program's own threads start at once, each of its own size and kind, take
// and give back the memory that the products keep in any order: each gives the bits it gives
// alone, and so do products after that memory is released.
TEST(VlaknaTest, SucinyNarazZdielajuOdlozenuPamat) {
    JadroSucinu::Nastav(SadaInstrukcii::Automaticka, 2);
    using Sucin = std::vector<std::uint64_t> (*)(std::uint32_t);
    const struct {
        Sucin sucin;
        std::uint32_t n;
    } pripady[] = {{BityNahodnehoSucinu<double>, 300},
                   {BityNahodnehoSucinu<Komplex>, 120},
                   {BityNahodnehoSucinu<double>, 40},
                   {BityNahodnehoSucinu<Komplex>, 260},
                   {BityNahodnehoSucinu<double>, 150}};
    std::vector<std::vector<std::uint64_t>> ocakavane;
    for (const auto& pripad : pripady) ocakavane.push_back(pripad.sucin(pripad.n));
    std::atomic<int> rozdielnych{0};
    std::vector<std::thread> vlakna;
    for (std::size_t i = 0; i < std::size(pripady); ++i)
        vlakna.emplace_back([&, i] {
            for (int opakovanie = 0; opakovanie < 6; ++opakovanie)
                if (pripady[i].sucin(pripady[i].n) != ocakavane[i]) ++rozdielnych;
        });
    for (std::thread& vlakno : vlakna) vlakno.join();
    EXPECT_EQ(rozdielnych, 0);
    JadroSucinu::UvolniPamat();
    for (std::size_t i = 0; i < std::size(pripady); ++i)
        EXPECT_EQ(pripady[i].sucin(pripady[i].n), ocakavane[i]) << pripady[i].n;
    JadroSucinu::Nastav(SadaInstrukcii::Automaticka, 0);
}

// qemu-user cannot fork a process that runs threads: its own checks stop the child.
#if MATICE_POD_EMULATOROM
#define MATICE_BEZ_FORKU_POD_EMULATOROM() GTEST_SKIP() << "qemu-user cannot fork a threaded process"
#else
#define MATICE_BEZ_FORKU_POD_EMULATOROM()
#endif

// A child made by fork() after a threaded product (as a death test makes one) has none of the
// threads that product left: it computes on threads of its own, and ends as it asks.
TEST(VlaknaTest, SmrtPoVlaknovomSucine) {
    MATICE_BEZ_FORKU_POD_EMULATOROM();
    const std::vector<std::uint64_t> ocakavane = SucinNaVlaknach(4);
    EXPECT_EXIT({ std::exit(SucinNaVlaknach(4) == ocakavane ? 3 : 4); },
                ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(SucinNaVlaknach(4), ocakavane);
}

#ifndef _WIN32
TEST(VlaknaTest, ForkPoVlaknovomSucine) {
    MATICE_BEZ_FORKU_POD_EMULATOROM();
    const std::vector<std::uint64_t> ocakavane = SucinNaVlaknach(3);
    const pid_t dieta = ::fork();
    ASSERT_GE(dieta, 0);
    if (dieta == 0)
        std::exit(SucinNaVlaknach(3) == ocakavane && SucinNaVlaknach(1) == ocakavane ? 3 : 4);
    // A child that hangs is ended after a generous bound.
    int stav = 0;
    const auto hranica = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(dieta, &stav, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > hranica) {
            ::kill(dieta, SIGKILL);
            ::waitpid(dieta, &stav, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(WIFEXITED(stav)) << "the child did not end by itself";
    EXPECT_EQ(WEXITSTATUS(stav), 3);
    // The parent's threads still work.
    EXPECT_EQ(SucinNaVlaknach(3), ocakavane);
    EXPECT_EQ(SucinNaVlaknach(7), ocakavane);
}
#endif

}  // namespace
