#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace matice {
/// What the readers report when the input cannot supply a whole matrix; the program also
/// reports it when a section's counts promise more elements than the file can hold.
inline constexpr std::string_view ChybaNacitaniaMatice =
    "\n\n  Vstupny subor sa nepodarilo otvorit.\n";
}  // namespace matice

/// A real m x n matrix stored as a table of separately allocated rows.
class Matica {
public:
    Matica();
    Matica(std::uint32_t riadkov, std::uint32_t stlpcov);
    Matica(const Matica& zdroj);
    ~Matica();

    /// Copies element by element over this matrix's own dimensions; never reallocates. A
    /// source smaller than this matrix in either dimension stops the program.
    Matica& operator=(const Matica& zdroj);
    Matica& operator+=(const Matica& b);
    Matica& operator*=(const Matica& b);

    std::uint32_t DajM() const { return m; }
    std::uint32_t DajN() const { return n; }
    /// An element inside the matrix; any other stops the program.
    double DajPrvok(std::uint32_t i, std::uint32_t j) const {
        if (i >= m || j >= n || prvky == nullptr) ZlyPristup();
        return prvky[i][j];
    }

    friend std::istream& operator>>(std::istream& in, Matica& a);
    friend std::ostream& operator<<(std::ostream& out, const Matica& a);
    friend Matica operator+(const Matica& a, const Matica& b);
    friend Matica operator*(const Matica& a, const Matica& b);

protected:
    /// A matrix of riadkov x stlpcov whose elements are left as the allocation leaves them, for
    /// a result that is written whole right after (a sum, a product).
    struct BezNul {};
    Matica(std::uint32_t riadkov, std::uint32_t stlpcov, BezNul);

    /// A table of m rows of n elements, not initialised. If an allocation fails, whatever was
    /// already allocated is released before the failure goes on.
    static double** AlokujPrvky(std::uint32_t m, std::uint32_t n);
    /// Releases the rows, then the table, and leaves prvky null, so that a base destructor
    /// that runs afterwards releases nothing again.
    void UvolniPrvky();
    void VyplnNulami();
    /// Copies the elements of zdroj over this matrix's dimensions.
    void KopirujPrvky(const Matica& zdroj);
    /// KopirujPrvky for an assignment: stops the program where zdroj lacks elements for this
    /// matrix's dimensions.
    void PriradPrvky(const Matica& zdroj);

    /// Stops the program when this matrix has dimensions but no real elements: the real view of
    /// a KomplexnaMatica, whose elements are complex and live elsewhere.
    void OverRealnePrvky() const;
    /// The fatal stop of an access outside the matrix.
    [[noreturn]] static void MimoMatice();

    std::uint32_t m = 0;
    std::uint32_t n = 0;
    double** prvky = nullptr;

private:
    [[noreturn]] void ZlyPristup() const;
};
