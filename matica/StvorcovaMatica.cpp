#include "matica/StvorcovaMatica.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <utility>

#include "app/Konzola.h"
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

std::atomic<SledovatelMocniny> sledovatelMocniny{nullptr};
std::atomic<std::chrono::milliseconds::rep> oneskorenieSledovania{1000};

// Tells the observer, if there is one, how far a power has got. The clock is read once the
// passes since the last reading have done about a million multiply-adds: a tiny matrix then
// pays for a reading every hundred thousand passes, a large one reads it after every pass.
class Priebeh {
public:
    Priebeh(std::int64_t krokov, std::uint32_t n)
        : sledovatel(sledovatelMocniny),
          krokov(krokov),
          medziHodinami(static_cast<std::int64_t>(
              std::max(1.0, MedziHodinami / std::max(1.0, static_cast<double>(n) * n * n)))),
          oneskorenie(oneskorenieSledovania.load()) {}
    ~Priebeh() {
        if (hlasene) sledovatel(krokov, krokov, true);
    }
    Priebeh(const Priebeh&) = delete;
    Priebeh& operator=(const Priebeh&) = delete;

    void Krok(std::int64_t hotovych) {
        if (sledovatel == nullptr || --doHodin > 0) return;
        doHodin = medziHodinami;
        const auto teraz = std::chrono::steady_clock::now();
        if (teraz - zaciatok < oneskorenie || teraz - naposledy < Interval) return;
        naposledy = teraz;
        hlasene = true;
        sledovatel(hotovych, krokov, false);
    }

private:
    static constexpr double MedziHodinami = 1e6;  // multiply-adds between two readings
    static constexpr auto Interval = std::chrono::milliseconds(200);
    const SledovatelMocniny sledovatel;
    const std::int64_t krokov;
    const std::int64_t medziHodinami;  // passes between two readings
    const std::chrono::milliseconds oneskorenie;
    const std::chrono::steady_clock::time_point zaciatok = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point naposledy = zaciatok - Interval;
    std::int64_t doHodin = medziHodinami;
    bool hlasene = false;
};

}  // namespace

SledovatelMocniny NastavSledovatelaMocniny(SledovatelMocniny sledovatel,
                                           std::chrono::milliseconds oneskorenie) {
    oneskorenieSledovania = oneskorenie.count();
    return sledovatelMocniny.exchange(sledovatel);
}

StvorcovaMatica StvorcovaMatica::Mocnina(std::int32_t k) const {
    OverRealnePrvky();
    StvorcovaMatica Y(m);
    if (k == 0) {
        for (std::uint32_t i = 0; i < m; ++i) Y.prvky[i][i] = 1.0;
    } else if (k == 1) {
        Y = *this;
    } else {
        StvorcovaMatica PomMatica(*this);
        // k - 1 products, running power on the left, the base itself on the right (a product
        // only reads it), each straight into Y's storage; the storage of Y and of the
        // running power then trade places instead of being copied.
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
        Priebeh priebeh(k - 1, m);
        for (std::int64_t exponent = 1;;) {
            JadroSucinu::NasobRealne(PomMatica.prvky, prvky, Y.prvky, m, m, m);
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
            priebeh.Krok(exponent - 1);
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
