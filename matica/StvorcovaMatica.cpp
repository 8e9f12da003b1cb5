#include "matica/StvorcovaMatica.h"

#include "app/Konzola.h"

StvorcovaMatica::StvorcovaMatica() { prvky = nullptr; }

StvorcovaMatica::StvorcovaMatica(std::uint32_t n) {
    m = n;
    this->n = n;
    prvky = AlokujPrvky(m, n);
    VyplnNulami();
}

StvorcovaMatica::StvorcovaMatica(const StvorcovaMatica& zdroj) : Matica() {
    m = zdroj.m;
    n = zdroj.n;
    prvky = AlokujPrvky(m, n);
    KopirujPrvky(zdroj);
}

// Releases the storage here; the Matica destructor then finds prvky null.
StvorcovaMatica::~StvorcovaMatica() { UvolniPrvky(); }

StvorcovaMatica& StvorcovaMatica::operator=(const StvorcovaMatica& zdroj) {
    if (this != &zdroj) KopirujPrvky(zdroj);
    return *this;
}

StvorcovaMatica& StvorcovaMatica::operator=(const Matica& zdroj) {
    if (static_cast<const Matica*>(this) == &zdroj) return *this;
    // Only the source's own shape is tested, not its size against this matrix.
    if (zdroj.DajM() != zdroj.DajN())
        UkonciSChybou("\nTato obdlznikova matica sa neda previest na stvorcovu!");
    KopirujPrvky(zdroj);
    return *this;
}

StvorcovaMatica StvorcovaMatica::Mocnina(std::int32_t k) const {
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
        for (std::int32_t krok = 1; krok < k; ++krok) {
            Y = PomMatica * PomMatica0;
            PomMatica = Y;
        }
    }
    return Y;
}
