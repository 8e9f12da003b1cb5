// Differential fuzzing of the products and the power: shapes from 0 to 300 (the product of its
// counts bounded, so that an input takes milliseconds), values of every kind (normal,
// subnormal, infinite, NaN, signed zeros, huge beside tiny), every instruction set the
// processor has and 1 to 4 threads, each result held to the definition bit for bit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "jadro/Mocnina.h"
#include "jadro/Sucin.h"
#include "komplex/Komplex.h"
#include "podpora/Pomocky.h"
#include "podpora/Referencia.h"
#include "podpora/Sady.h"

namespace {

namespace JadroSucinu = matice::JadroSucinu;
using JadroSucinu::SadaInstrukcii;

// The input's bytes, one at a time, zeros once they run out.
class Bajty {
public:
    Bajty(const std::uint8_t* data, std::size_t size) : z(data), k(data + size) {}
    std::uint8_t Dalsi() { return z < k ? *z++ : 0; }
    std::uint32_t Do(std::uint32_t najviac) {
        const std::uint32_t x = Dalsi() | std::uint32_t{Dalsi()} << 8;
        return x % (najviac + 1);
    }
    // A value of a kind the first byte chooses, the rest from the following bytes.
    double Hodnota() {
        const std::uint8_t druh = Dalsi();
        std::uint64_t bity = 0;
        for (int i = 0; i < 8; ++i) bity = bity << 8 | Dalsi();
        double x;
        std::memcpy(&x, &bity, sizeof x);
        switch (druh % 12) {
            case 0:
                return 0.0;
            case 1:
                return -0.0;
            case 2:
                return std::numeric_limits<double>::infinity();
            case 3:
                return -std::numeric_limits<double>::infinity();
            case 4:
                return std::numeric_limits<double>::quiet_NaN();
            case 5:
                return std::numeric_limits<double>::denorm_min() * static_cast<double>(bity % 1000);
            case 6:
                return (bity & 1 ? -1e300 : 1e300) * static_cast<double>(bity % 7);
            case 7:
                return (bity & 1 ? -1e-300 : 1e-300) * static_cast<double>(bity % 7);
            case 8:
                return x;  // any bits, NaNs and subnormals among them
            default:
                return static_cast<double>(static_cast<std::int32_t>(bity % 2001) - 1000) / 64;
        }
    }

private:
    const std::uint8_t* z;
    const std::uint8_t* k;
};

template <class T>
bool RovnakeBity(T a, T b) {
    return Bity(a) == Bity(b);
}
bool RovnakeBity(const Komplex& a, const Komplex& b) {
    return Bity(a.re) == Bity(b.re) && Bity(a.im) == Bity(b.im);
}

template <class T>
void Over(const Tabulka<T>& vysledok, const Tabulka<T>& ocakavany) {
    for (std::uint32_t i = 0; i < ocakavany.m; ++i)
        for (std::uint32_t j = 0; j < ocakavany.n; ++j)
            if (!RovnakeBity(vysledok(i, j), ocakavany(i, j))) std::abort();
}

template <class T>
T Prvok(Bajty& bajty) {
    if constexpr (std::is_same_v<T, Komplex>)
        return Komplex(static_cast<float>(bajty.Hodnota()), static_cast<float>(bajty.Hodnota()));
    else
        return bajty.Hodnota();
}

// a (m x k) times b (k x n) of values from the input, on every set, against the definition.
template <class T, class Nasob>
void SkusSucin(Bajty& bajty, std::uint32_t m, std::uint32_t k, std::uint32_t n, unsigned vlakna,
               Nasob nasob) {
    Tabulka<T> a(m, k), b(k, n), ocakavany(m, n);
    for (T& x : a.prvky) x = Prvok<T>(bajty);
    for (T& x : b.prvky) x = Prvok<T>(bajty);
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) ocakavany(i, j) = PrvokSucinu<T>(a, b, i, j, k);
    for (SadaInstrukcii sada : DostupneSady()) {
        JadroSucinu::Nastav(sada, vlakna);
        Tabulka<T> c(m, n);
        nasob(a.riadky.data(), b.riadky.data(), c.riadky.data(), m, k, n);
        Over(c, ocakavany);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bajty bajty(data, size);
    const std::uint32_t m = bajty.Do(300);
    const std::uint32_t k = bajty.Do(300);
    const std::uint32_t n = std::min<std::uint32_t>(
        bajty.Do(300), static_cast<std::uint32_t>(200'000 / (std::max(1u, m) * std::max(1u, k))));
    const unsigned vlakna = 1 + bajty.Dalsi() % 4;
    const bool komplexny = bajty.Dalsi() & 1;

    if (komplexny)
        SkusSucin<Komplex>(bajty, m, k, n, vlakna, JadroSucinu::NasobKomplexne);
    else
        SkusSucin<double>(bajty, m, k, n, vlakna, JadroSucinu::NasobRealne);

    // A power of a square base of the first min(m, 40) rows of values, to an exponent up to
    // 40, against as many products by the definition.
    const std::uint32_t r = std::min<std::uint32_t>(m, 40);
    const std::int64_t exponent = 2 + bajty.Dalsi() % 39;
    Tabulka<double> zaklad(r);
    for (double& x : zaklad.prvky) x = bajty.Hodnota();
    Tabulka<double> ocakavana = zaklad;
    for (std::int64_t e = 1; e < exponent; ++e) {
        Tabulka<double> dalsia(r);
        for (std::uint32_t i = 0; i < r; ++i)
            for (std::uint32_t j = 0; j < r; ++j)
                dalsia(i, j) = PrvokSucinu<double>(ocakavana, zaklad, i, j, r);
        ocakavana.prvky = dalsia.prvky;
    }
    for (SadaInstrukcii sada : DostupneSady()) {
        JadroSucinu::Nastav(sada, vlakna);
        Tabulka<double> y = zaklad;
        JadroSucinu::Umocni(zaklad.riadky.data(), y.riadky.data(), r, exponent);
        Over(y, ocakavana);
    }
    JadroSucinu::Nastav(SadaInstrukcii::Automaticka, 0);
    return 0;
}
