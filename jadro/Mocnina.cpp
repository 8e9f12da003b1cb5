#include "jadro/Mocnina.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "jadro/Dlazdice.h"
#include "jadro/KrokyMocniny.h"
#include "jadro/PriebehMocniny.h"
#include "jadro/Sucin.h"
#include "platforma/PresnaAritmetika.h"

namespace matice::JadroSucinu {

struct KrokyMocniny::Cesta {
    virtual ~Cesta() = default;
    virtual Porovnanie Krok(double* const* y, double* const* s, bool porovnaj, bool uloz) = 0;
};

namespace {

// The bits of x. The builtin, which both compilers have, where not every standard library has
// std::bit_cast yet.
constexpr std::uint64_t Bity(double x) { return __builtin_bit_cast(std::uint64_t, x); }

// A small base directly, a row of the new power at a time through a buffer of one row.
class MocninaPriamo final : public KrokyMocniny::Cesta {
public:
    MocninaPriamo(const double* const* baza, std::uint32_t rozmer)
        : zaklad(baza), n(rozmer), riadok(rozmer) {}

    Porovnanie Krok(double* const* y, double* const* s, bool porovnaj, bool uloz) override {
        Porovnanie porovnanie;
        double* const w[1] = {riadok.data()};
        for (std::uint32_t i = 0; i < n; ++i) {
            NasobPriamo(y + i, zaklad, w, 1, n, n);
            ZapisRiadky(w, y + i, s == nullptr ? nullptr : s + i, 1, 0, n, porovnaj, uloz,
                        porovnanie);
        }
        return porovnanie;
    }

private:
    const double* const* const zaklad;
    const std::uint32_t n;
    std::vector<double> riadok;
};

template <class J>
class MocninaPoBlokoch final : public KrokyMocniny::Cesta {
public:
    MocninaPoBlokoch(const double* const* zaklad, std::uint32_t n) : priebeh(zaklad, n) {}

    Porovnanie Krok(double* const* y, double* const* s, bool porovnaj, bool uloz) override {
        return priebeh.Krok(y, s, porovnaj, uloz);
    }

private:
    PriebehMocniny<Realne, J> priebeh;
};

std::unique_ptr<KrokyMocniny::Cesta> CestaMocniny(const double* const* zaklad, std::uint32_t n) {
    if (JeMaly<Realne>(n, n, n)) return std::make_unique<MocninaPriamo>(zaklad, n);
    return SJadrom<Realne>([&]<class J>() -> std::unique_ptr<KrokyMocniny::Cesta> {
        return std::make_unique<MocninaPoBlokoch<J>>(zaklad, n);
    });
}

std::atomic<Sledovatel> sledovatelMocniny{nullptr};
std::atomic<std::chrono::milliseconds::rep> oneskorenieSledovania{1000};

// Tells the observer, if there is one, how far a power has got. The clock is read once the
// passes since the last reading have done about a million multiply-adds: a tiny matrix then
// pays for a reading every hundred thousand passes, a large one reads it after every pass.
class Priebeh {
public:
    Priebeh(std::int64_t vsetkych, std::uint32_t n)
        : sledovatel(sledovatelMocniny),
          krokov(vsetkych),
          medziHodinami(static_cast<std::int64_t>(
              std::max(1.0, MedziHodinami / std::max(1.0, static_cast<double>(n) * n * n)))),
          oneskorenie(oneskorenieSledovania.load()) {}
    ~Priebeh() {
        if (hlasene) sledovatel(krokov, krokov, true);
    }
    Priebeh(const Priebeh&) = delete;
    Priebeh& operator=(const Priebeh&) = delete;

    // How many passes to make before the next call of Hodiny: the loop of passes then calls
    // nothing else, which keeps a small power's values in registers.
    std::int64_t Davka() const {
        return sledovatel == nullptr ? std::numeric_limits<std::int64_t>::max() : medziHodinami;
    }

    void Hodiny(std::int64_t hotovych) {
        const auto teraz = std::chrono::steady_clock::now();
        if (teraz - zaciatok < oneskorenie || teraz - naposledy < Interval) return;
        naposledy = teraz;
        hlasene = true;
        sledovatel(hotovych, krokov, false);
    }

private:
    static constexpr double MedziHodinami = 1e6;  // multiply-adds between two readings
    static constexpr auto Interval = std::chrono::milliseconds(200);
    const Sledovatel sledovatel;
    const std::int64_t krokov;
    const std::int64_t medziHodinami;  // passes between two readings
    const std::chrono::milliseconds oneskorenie;
    const std::chrono::steady_clock::time_point zaciatok = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point naposledy = zaciatok - Interval;
    bool hlasene = false;
};

// Where a power stands: the running power holds the base to `exponent`, the power ends at
// `ciel` (k, or less once a period is known), and the snapshot holds the power at
// `exponentSnimky` (0: none yet).
struct StavMocniny {
    std::int64_t k;
    std::int64_t exponent = 1;
    std::int64_t ciel = k;
    std::int64_t exponentSnimky = 0;
};

// The passes up to the next one that compares or may store a snapshot (an exponent that is a
// multiple of KontrolaKazdy or a power of two), and short of the last, at most `davka`: they go
// without any of the loop's bookkeeping, which decides nothing for them. Returns how many it
// made.
template <class Kroky>
[[gnu::always_inline]] inline std::int64_t TicheKroky(Kroky& kroky, StavMocniny& stav,
                                                      std::int64_t davka) {
    if constexpr (Kroky::KontrolaKazdy == 1) {
        return 0;
    } else {
        const std::int64_t exponent = stav.exponent;
        const std::int64_t predKontrolou = exponent | (Kroky::KontrolaKazdy - 1);
        const std::int64_t predSnimkou =
            (std::int64_t{1} << std::bit_width(static_cast<std::uint64_t>(exponent))) - 1;
        // Counted from the exponent, which stays below the goal: the batch may be the largest
        // count there is.
        const std::int64_t po = std::min(
            {predKontrolou, predSnimkou, exponent + std::min(davka - 1, stav.ciel - 1 - exponent)});
        if (po <= exponent) return 0;
        kroky.Kroky(po - exponent);
        stav.exponent = po;
        return po - exponent;
    }
}

// One pass with the comparisons that a later pass can use: none in the last pass, no snapshot
// in the last two, none once a period is known. False once the power is done: the pass
// reached the goal, changed nothing, or found the period that leaves nothing more to do.
template <class Kroky>
[[gnu::always_inline]] inline bool SledovanyKrok(Kroky& kroky, StavMocniny& stav) {
    const std::int64_t exponent = stav.exponent;
    const bool periodaNeznama = stav.ciel == stav.k;
    const bool kontrola =
        Kroky::KontrolaKazdy == 1 || ((exponent + 1) & (Kroky::KontrolaKazdy - 1)) == 0;
    const bool porovnaj =
        kontrola && stav.exponentSnimky > 0 && periodaNeznama && exponent + 1 < stav.ciel;
    const bool uloz =
        periodaNeznama && ((exponent + 1) & exponent) == 0 && exponent + 2 < stav.ciel;
    const Porovnanie porovnanie = kroky.Krok(kontrola, porovnaj, uloz);
    ++stav.exponent;
    if (stav.exponent == stav.ciel || porovnanie.akoPredosla) return false;
    if (porovnaj && porovnanie.akoSnimka) {
        stav.ciel =
            stav.exponent + (stav.k - stav.exponent) % (stav.exponent - stav.exponentSnimky);
        if (stav.exponent == stav.ciel) return false;
    }
    if (uloz) stav.exponentSnimky = stav.exponent;
    return true;
}

// The passes of a power, each y = y x base with `kroky`, until k - 1 are done or the rest is
// known. Each power is a function of the bits of the one before, so once a power repeats an
// earlier one bit for bit, the powers repeat from there on: a pass that changes nothing (an
// overflow to infinities or NaN, an underflow to zeros, an idempotent matrix) ends the power
// at once, and a repetition after a longer period (a permutation, a rotation by a right angle)
// leaves only the rest of the exponent modulo the period. The snapshot holds the power at an
// exponent of 2, 4, 8, ..., which finds every period within a few times its length. Each pass
// makes its comparisons and the snapshot as it stores the new power.
template <class Kroky>
void Umocnuj(Kroky& kroky, std::int64_t k, std::uint32_t n) {
    StavMocniny stav{k};
    Priebeh priebeh(k - 1, n);
    for (;;) {
        for (std::int64_t davka = priebeh.Davka(); davka > 0; --davka) {
            davka -= TicheKroky(kroky, stav, davka);
            if (!SledovanyKrok(kroky, stav)) return;
        }
        priebeh.Hodiny(stav.exponent - 1);
    }
}

// The running power and the snapshot of a large base in the program's rows.
class VelkeKroky {
public:
    VelkeKroky(const double* const* zaklad, double* const* mocnina, double* const* ulozena,
               std::uint32_t n)
        : kroky(zaklad, n), y(mocnina), snimka(ulozena) {}
    // A pass costs far more than its comparisons, made as it stores the new power.
    static constexpr std::int64_t KontrolaKazdy = 1;
    Porovnanie Krok(bool /*kontrola*/, bool porovnaj, bool uloz) {
        return kroky.Krok(y, snimka, porovnaj, uloz);
    }

private:
    KrokyMocniny kroky;
    double* const* const y;
    double* const* const snimka;
};

// A base of up to four rows, held whole in local arrays that the compiler keeps in registers,
// so that a pass costs about the latency of its roundings; the same sums in the same order as
// the product's.
template <int N>
class MaleKroky {
public:
    explicit MaleKroky(const double* const* zaklad) {
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) a[i][j] = y[i][j] = zaklad[i][j];
    }
    // The comparisons would cost about as much as the arithmetic, so they are made in every
    // fourth pass: a fixed point or a period is found a few passes later, with the same result.
    static constexpr std::int64_t KontrolaKazdy = 4;
    Porovnanie Krok(bool kontrola, bool porovnaj, bool uloz) {
        double w[N][N];
        Sucin(w);
        Porovnanie porovnanie{false, false};
        if (kontrola) {
            // Bit patterns element by element, without taking addresses, so that the arrays
            // can stay in registers.
            std::uint64_t odPredoslej = 0;
            std::uint64_t odSnimky = 0;
            for (int i = 0; i < N; ++i)
                for (int j = 0; j < N; ++j) {
                    const std::uint64_t bity = Bity(w[i][j]);
                    odPredoslej |= bity ^ Bity(y[i][j]);
                    odSnimky |= bity ^ Bity(s[i][j]);
                }
            porovnanie.akoPredosla = odPredoslej == 0;
            porovnanie.akoSnimka = porovnaj && odSnimky == 0;
        }
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                if (uloz) s[i][j] = w[i][j];
                y[i][j] = w[i][j];
            }
        return porovnanie;
    }
    // `pocet` passes without comparisons or a snapshot.
    void Kroky(std::int64_t pocet) {
        for (; pocet > 0; --pocet) {
            double w[N][N];
            Sucin(w);
            for (int i = 0; i < N; ++i)
                for (int j = 0; j < N; ++j) y[i][j] = w[i][j];
        }
    }
    void Vrat(double* const* ciel) const {
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) ciel[i][j] = y[i][j];
    }

private:
    // w = y x base, each sum from +0 in the order of p, as the product makes it.
    void Sucin(double (&w)[N][N]) const {
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                double suma = 0.0;
                for (int p = 0; p < N; ++p) suma = suma + y[i][p] * a[p][j];
                w[i][j] = suma;
            }
    }

    double a[N][N];
    double y[N][N];
    double s[N][N] = {};
};

template <int N>
void UmocnujMalu(const double* const* zaklad, double* const* y, std::int64_t k) {
    MaleKroky<N> kroky(zaklad);
    Umocnuj(kroky, k, N);
    kroky.Vrat(y);
}

}  // namespace

KrokyMocniny::KrokyMocniny(const double* const* zaklad, std::uint32_t n)
    : cesta(CestaMocniny(zaklad, n)) {}

KrokyMocniny::~KrokyMocniny() = default;

Porovnanie KrokyMocniny::Krok(double* const* y, double* const* s, bool porovnaj, bool uloz) {
    return cesta->Krok(y, s, porovnaj, uloz);
}

Sledovatel NastavSledovatela(Sledovatel sledovatel, std::chrono::milliseconds oneskorenie) {
    oneskorenieSledovania = oneskorenie.count();
    return sledovatelMocniny.exchange(sledovatel);
}

void Umocni(const double* const* zaklad, double* const* y, std::uint32_t n, std::int64_t k) {
    if (k <= 1 || n == 0) return;
    using Mala = void (*)(const double* const*, double* const*, std::int64_t);
    static constexpr Mala Male[] = {nullptr, UmocnujMalu<1>, UmocnujMalu<2>, UmocnujMalu<3>,
                                    UmocnujMalu<4>};
    if (n < std::size(Male)) {
        Male[n](zaklad, y, k);
        return;
    }
    // The snapshot is made only where a pass may store one.
    std::vector<double> snimka;
    std::vector<double*> riadkySnimky;
    if (k > 3) {
        snimka.resize(std::size_t{n} * n);
        for (std::uint32_t i = 0; i < n; ++i)
            riadkySnimky.push_back(snimka.data() + std::size_t{i} * n);
    }
    VelkeKroky kroky(zaklad, y, riadkySnimky.empty() ? nullptr : riadkySnimky.data(), n);
    Umocnuj(kroky, k, n);
}

double PamatMocniny(std::uint32_t n) {
    const double riadok = static_cast<double>(n) * sizeof(double);
    const double snimka = static_cast<double>(n) * (riadok + sizeof(double*));
    const double buffery = std::max(static_cast<double>(BufferyMocniny()), MCSpolocny * riadok);
    return snimka + buffery;
}

}  // namespace matice::JadroSucinu
