/*
 * Specialises the real matrix to equal dimensions and adds integer powers. Its constructors start
 * from the empty base and allocate the inherited table themselves. Products still come from the
 * base operator as a general matrix, and the assignment from that type brings them back to a
 * square one.
 */
#include "StvorcovaMatica.h"

#include "../app/Konzola.h"

StvorcovaMatica::StvorcovaMatica() : Matica() { prvky = nullptr; }

StvorcovaMatica::StvorcovaMatica(std::uint32_t rozmer) : Matica() {
    m = rozmer;
    n = rozmer;
    prvky = new double*[m];
    for (std::uint32_t i = 0; i < m; ++i) prvky[i] = new double[n];
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) prvky[i][j] = 0.0;
}

StvorcovaMatica::StvorcovaMatica(const StvorcovaMatica& zdroj) : Matica() {
    m = zdroj.m;
    n = zdroj.n;
    prvky = new double*[m];
    for (std::uint32_t i = 0; i < m; ++i) prvky[i] = new double[n];
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) prvky[i][j] = zdroj.prvky[i][j];
}

StvorcovaMatica::~StvorcovaMatica() {
    if (prvky == nullptr) return;
    for (std::uint32_t i = 0; i < m; ++i) delete[] prvky[i];
    delete[] prvky;
    // The base destructor runs next and frees any table that is not null, so without this reset
    // the rows would be deleted twice.
    prvky = nullptr;
}

StvorcovaMatica& StvorcovaMatica::operator=(const StvorcovaMatica& zdroj) {
    if (this == &zdroj) return *this;
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) prvky[i][j] = zdroj.prvky[i][j];
    return *this;
}

StvorcovaMatica& StvorcovaMatica::operator=(const Matica& zdroj) {
    if (this == &zdroj) return *this;
    if (zdroj.DajM() != zdroj.DajN())
        Koniec("\nTato obdlznikova matica sa neda previest na stvorcovu!");
    // The source is read through its public getters because a derived class cannot reach protected
    // members through a reference to the base.
    for (std::uint32_t i = 0; i < m; ++i)
        for (std::uint32_t j = 0; j < n; ++j) prvky[i][j] = zdroj.DajPrvok(i, j);
    return *this;
}

StvorcovaMatica StvorcovaMatica::Mocnina(std::int32_t k) const {
    StvorcovaMatica Y(m);
    StvorcovaMatica PomMatica0(m);
    StvorcovaMatica PomMatica(m);
    if (k == 0) {
        // The zeroth power is the identity: zeros everywhere, then a one on the diagonal.
        for (std::uint32_t i = 0; i < m; ++i) {
            for (std::uint32_t j = 0; j < m; ++j) Y.prvky[i][j] = 0.0;
            Y.prvky[i][i] = 1.0;
        }
    } else if (k == 1) {
        Y = *this;
    } else {
        PomMatica = *this;
        PomMatica0 = PomMatica;
        // An exponent k takes k - 1 products, with PomMatica0 holding the base unchanged. For k =
        // 3 the first pass gives the square and the second the cube, so rows 1 1 and 0 1 become 1
        // 3 and 0 1.
        for (std::int32_t krok = 0; krok < k - 1; ++krok) {
            Y = PomMatica * PomMatica0;
            PomMatica = Y;
        }
    }
    return StvorcovaMatica(Y);
}
