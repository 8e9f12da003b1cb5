#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace matice {
// What the readers report when the input cannot supply a whole matrix; the program also
// reports it when a section's counts promise more elements than the file can hold.
inline constexpr std::string_view ChybaNacitaniaMatice =
    "\n\n  Vstupny subor sa nepodarilo otvorit.\n";
}  // namespace matice

// A real m x n matrix stored as a table of separately allocated rows.
class Matica {
public:
    Matica();
    Matica(std::uint32_t m, std::uint32_t n);
    Matica(const Matica& zdroj);
    ~Matica();

    // Copies element by element over this matrix's own dimensions; never reallocates.
    Matica& operator=(const Matica& zdroj);
    Matica& operator+=(const Matica& b);
    Matica& operator*=(const Matica& b);

    std::uint32_t DajM() const { return m; }
    std::uint32_t DajN() const { return n; }
    double DajPrvok(std::uint32_t i, std::uint32_t j) const { return prvky[i][j]; }

    friend std::istream& operator>>(std::istream& in, Matica& a);
    friend std::ostream& operator<<(std::ostream& out, const Matica& a);
    friend Matica operator+(const Matica& a, const Matica& b);
    friend Matica operator*(const Matica& a, const Matica& b);

protected:
    // A table of m rows of n elements, not initialised. If an allocation fails, whatever was
    // already allocated is released before the failure goes on.
    static double** AlokujPrvky(std::uint32_t m, std::uint32_t n);
    // Releases the rows, then the table, and leaves prvky null, so that a base destructor
    // that runs afterwards releases nothing again.
    void UvolniPrvky();
    void VyplnNulami();
    // Copies the elements of zdroj over this matrix's dimensions.
    void KopirujPrvky(const Matica& zdroj);

    std::uint32_t m = 0;
    std::uint32_t n = 0;
    double** prvky = nullptr;
};
