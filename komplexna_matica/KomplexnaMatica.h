#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "komplex/Komplex.h"
#include "matica/StvorcovaMatica.h"

namespace matice {
/// What the reader reports when the input cannot supply a whole complex matrix.
inline constexpr std::string_view ChybaNacitaniaKomplexnejMatice =
    "Subor MaticaKomplexna.TXT sa nepodarilo otvorit.";
}  // namespace matice

/// A square matrix of complex numbers. Its dimensions are those of the StvorcovaMatica base,
/// whose real storage stays empty; the elements live in a row table of its own. The Komplex
/// base stays (0, 0).
class KomplexnaMatica : public StvorcovaMatica, public Komplex {
public:
    KomplexnaMatica();
    explicit KomplexnaMatica(std::uint32_t rozmer);
    KomplexnaMatica(const KomplexnaMatica& zdroj);
    ~KomplexnaMatica();

    /// Copies element by element over this matrix's own dimension; never reallocates. A
    /// smaller source stops the program.
    KomplexnaMatica& operator=(const KomplexnaMatica& zdroj);
    KomplexnaMatica& operator+=(const KomplexnaMatica& b);
    KomplexnaMatica& operator*=(const KomplexnaMatica& b);

    /// An element inside the matrix; any other stops the program.
    const Komplex& DajPrvok(std::uint32_t i, std::uint32_t j) const {
        if (i >= m || j >= n) MimoMatice();
        return kprvky[i][j];
    }

    /// The real power has no meaning for the empty real storage.
    StvorcovaMatica Mocnina(std::int32_t k) const = delete;

    friend std::istream& operator>>(std::istream& in, KomplexnaMatica& a);
    friend std::ostream& operator<<(std::ostream& out, const KomplexnaMatica& a);
    friend KomplexnaMatica operator+(const KomplexnaMatica& a, const KomplexnaMatica& b);
    friend KomplexnaMatica operator*(const KomplexnaMatica& a, const KomplexnaMatica& b);

private:
    void KopirujPrvky(const KomplexnaMatica& zdroj);

    Komplex** kprvky = nullptr;
};

/// The real operators do not take a complex matrix, whose elements are not real: a sum or a
/// product that mixes the two does not compile.
Matica operator+(const KomplexnaMatica& a, const Matica& b) = delete;
Matica operator+(const Matica& a, const KomplexnaMatica& b) = delete;
Matica operator*(const KomplexnaMatica& a, const Matica& b) = delete;
Matica operator*(const Matica& a, const KomplexnaMatica& b) = delete;
