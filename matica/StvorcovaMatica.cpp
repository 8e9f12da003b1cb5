#include "matica/StvorcovaMatica.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

#include "app/Konzola.h"
#include "app/Platforma.h"
#include "matica/JadroSucinu.h"

using namespace matice;

StvorcovaMatica::StvorcovaMatica() { prvky = nullptr; }

StvorcovaMatica::StvorcovaMatica(std::uint32_t n) {
    m = n;
    this->n = n;
    prvky = AlokujPrvky(m, n);
    VyplnNulami();
}

StvorcovaMatica::StvorcovaMatica(const StvorcovaMatica& zdroj) : Matica() {
    zdroj.OverRealnePrvky();
    m = zdroj.m;
    n = zdroj.n;
    prvky = AlokujPrvky(m, n);
    KopirujPrvky(zdroj);
}

// Releases the storage here; the Matica destructor then finds prvky null.
StvorcovaMatica::~StvorcovaMatica() { UvolniPrvky(); }

StvorcovaMatica& StvorcovaMatica::operator=(const StvorcovaMatica& zdroj) {
    if (this != &zdroj) PriradPrvky(zdroj);
    return *this;
}

StvorcovaMatica& StvorcovaMatica::operator=(const Matica& zdroj) {
    if (static_cast<const Matica*>(this) == &zdroj) return *this;
    // A larger square source gives its leading rows and columns.
    if (zdroj.DajM() != zdroj.DajN())
        UkonciSChybou("\nTato obdlznikova matica sa neda previest na stvorcovu!");
    PriradPrvky(zdroj);
    return *this;
}

namespace {

// Shows on standard error, when it is a terminal, how far a power has got once it has taken
// longer than a second; erased when the power is done. Standard output is never touched.
class Priebeh {
public:
    explicit Priebeh(std::int32_t krokov) : krokov(krokov) {}
    ~Priebeh() {
        if (ukazany) std::cerr << '\r' << std::string(60, ' ') << '\r' << std::flush;
    }

    void Krok(std::int32_t krok) {
        // A look at the clock every so many passes: a pass of a tiny matrix takes less.
        if (krok % 256 != 0) return;
        const auto teraz = std::chrono::steady_clock::now();
        if (teraz - zaciatok < std::chrono::seconds(1) || teraz - naposledy < Interval) return;
        if (terminal < 0) terminal = Platforma::ChybovyVystupJeTerminal() ? 1 : 0;
        if (terminal == 0) return;
        ukazany = true;
        naposledy = teraz;
        std::cerr << "\r  Mocnina: " << krok << " z " << krokov << " sucinov" << std::flush;
    }

private:
    static constexpr auto Interval = std::chrono::milliseconds(200);
    const std::int32_t krokov;
    const std::chrono::steady_clock::time_point zaciatok = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point naposledy = zaciatok - Interval;
    int terminal = -1;  // not yet known
    bool ukazany = false;
};

}  // namespace

StvorcovaMatica StvorcovaMatica::Mocnina(std::int32_t k) const {
    OverRealnePrvky();
    StvorcovaMatica Y(m);
    StvorcovaMatica PomMatica0(m);
    StvorcovaMatica PomMatica(m);
    if (k == 0) {
        for (std::uint32_t i = 0; i < m; ++i) Y.prvky[i][i] = 1.0;
    } else if (k == 1) {
        Y = *this;
    } else {
        PomMatica = *this;
        PomMatica0 = PomMatica;
        // k - 1 products, running power on the left, base on the right, each straight into
        // Y's storage; the storage of Y and of the running power then trade places instead
        // of being copied.
        //
        // Each power is a function of the bits of the one before, so once a power repeats
        // an earlier one bit for bit, the powers repeat from there on: a pass that changes
        // nothing (an overflow to infinities or NaN, an underflow to zeros, an idempotent
        // matrix) ends the power at once, and a repetition after a longer period (a
        // permutation, a rotation by a right angle) leaves only the rest of the exponent
        // modulo the period. Earlier powers are kept at exponents 2, 4, 8, ..., which finds
        // every period within a few times its length.
        StvorcovaMatica Snimka(m);
        std::int64_t exponentSnimky = 0;
        std::int64_t ciel = k;
        Priebeh priebeh(k - 1);
        for (std::int64_t exponent = 1;;) {
            JadroSucinu::NasobRealne(PomMatica.prvky, PomMatica0.prvky, Y.prvky, m, m, m);
            ++exponent;  // Y holds the base to this power
            if (exponent == ciel || RovnakePrvky(Y, PomMatica)) break;
            if (exponentSnimky > 0 && ciel == k && RovnakePrvky(Y, Snimka)) {
                ciel = exponent + (k - exponent) % (exponent - exponentSnimky);
                if (exponent == ciel) break;
            }
            if ((exponent & (exponent - 1)) == 0) {
                Snimka = Y;
                exponentSnimky = exponent;
            }
            std::swap(Y.prvky, PomMatica.prvky);
            priebeh.Krok(static_cast<std::int32_t>(exponent - 1));
        }
    }
    return Y;
}

bool StvorcovaMatica::RovnakePrvky(const StvorcovaMatica& a, const StvorcovaMatica& b) {
    for (std::uint32_t i = 0; i < a.m; ++i)
        if (std::memcmp(a.prvky[i], b.prvky[i], std::size_t{a.n} * sizeof(double)) != 0)
            return false;
    return true;
}
