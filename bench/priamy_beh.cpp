// The whole run as the exercise is plainly written, the yardstick of the program's own: the
// products' loops as defined (rows, then columns, k ascending, a new matrix for every result),
// >> to read and << with setw, fixed and a precision of 2 to write, built as such programs are
// (-O2). It prints the same bytes as the program on an input without faults, and checks
// nothing: it only times. Run it in a folder with inputs/MATICE.TXT, the exponent on its input.
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>
struct Komplex {
    float re = 0, im = 0;
};
Komplex operator*(Komplex a, Komplex b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
Komplex operator+(Komplex a, Komplex b) { return {a.re + b.re, a.im + b.im}; }
std::istream& operator>>(std::istream& in, Komplex& z) {
    char c1 = ' ';
    do {
        if (!in.get(c1)) return in;
    } while (c1 == ' ' || (c1 >= '\t' && c1 <= '\r'));
    if (c1 == 'i') {
        z = {0, 1};
        return in;
    }
    in.putback(c1);
    c1 = ' ';
    float x = 0;
    in >> x;
    in.get(c1);
    if (c1 == 'i') {
        z = {0, x};
        return in;
    }
    z.re = x;
    if (c1 == '+' || c1 == '-') {
        in >> z.im;
        char c2;
        in >> c2;
        if (c1 == '-') z.im *= -1.0f;
    } else
        z.im = 0;
    return in;
}
std::ostream& operator<<(std::ostream& out, Komplex z) {
    if (z.re != 0.0f || z.im == 0.0f)
        out << std::setw(6) << z.re;
    else
        out << "     ";
    if (z.im != 0.0f) {
        if (z.re != 0.0f)
            out << std::showpos;
        else if (z.im > 0.0f)
            out << ' ';
        out << std::setw(8) << z.im << 'i' << std::noshowpos;
    } else
        out << "         ";
    return out;
}
template <class T>
struct Matica {
    int n;
    std::vector<std::vector<T>> p;
    explicit Matica(int rozmer) : n(rozmer), p(rozmer, std::vector<T>(rozmer)) {}
};
template <class T>
Matica<T> operator*(const Matica<T>& a, const Matica<T>& b) {
    Matica<T> c(a.n);
    for (int i = 0; i < a.n; ++i)
        for (int j = 0; j < a.n; ++j) {
            T s{};
            for (int k = 0; k < a.n; ++k) s = s + a.p[i][k] * b.p[k][j];
            c.p[i][j] = s;
        }
    return c;
}
template <class T>
Matica<T> operator+(const Matica<T>& a, const Matica<T>& b) {
    Matica<T> c(a.n);
    for (int i = 0; i < a.n; ++i)
        for (int j = 0; j < a.n; ++j) c.p[i][j] = a.p[i][j] + b.p[i][j];
    return c;
}
void Vypis(std::ostream& out, const Matica<double>& a) {
    out << std::fixed << std::setprecision(2);
    for (int i = 0; i < a.n; ++i) {
        out << "\n  ";
        for (int j = 0; j < a.n; ++j) out << std::setw(8) << a.p[i][j];
    }
    out << "\n";
}
void Vypis(std::ostream& out, const Matica<Komplex>& a) {
    out << std::fixed << std::setprecision(2);
    for (int i = 0; i < a.n; ++i) {
        out << "\n  ";
        for (int j = 0; j < a.n; ++j) out << a.p[i][j] << "   ";
    }
    out << "\n";
}
// B = A + A, B = A * A, A += A and A *= A, each from the matrix as read.
template <class T>
void Vysledky(const std::string& b, const std::string& a, const Matica<T>& x) {
    std::cout << "\nMatica " << b << " = " << a << " + " << a << " je:";
    Vypis(std::cout, x + x);
    std::cout << "\nMatica " << b << " = " << a << " * " << a << " je:";
    Vypis(std::cout, x * x);
    std::cout << "\nMatica " << a << " += " << a << " je:";
    Vypis(std::cout, x + x);
    std::cout << "\nMatica " << a << " *= " << a << " je:";
    Vypis(std::cout, x * x);
}

int main() {
    std::cout
        << "\n  Tento program nacita z textoveho suboru stvorcovu maticu A,\nz klavesnice "
           "prirodzene cislo k a na obrazovku a do textoveho\nsuboru vypise k-tu mocninu matice A "
           "spolu s vysledkami dalsich\noperacii s realnymi a komplexnymi maticami.\n";
    std::ifstream in("inputs/MATICE.TXT");
    int m, n;
    in >> m >> n;
    Matica<double> A(n);
    for (auto& r : A.p)
        for (auto& x : r) in >> x;
    in >> m >> n;
    Matica<Komplex> KA(n);
    for (auto& r : KA.p)
        for (auto& x : r) in >> x;
    std::cout << "  Z textoveho suboru boli nacitane matice A a KA:";
    Vypis(std::cout, A);
    Vypis(std::cout, KA);
    std::cout << "\n  Zadajte prirodzene cislo ako exponent matice A!\n    Exponent=";
    int k;
    std::cin >> k;
    Matica<double> B = A;
    for (int i = 1; i < k; ++i) B = B * A;
    std::cout << std::endl << k << "-ta mocnina matice A je:";
    Vypis(std::cout, B);
    Vysledky("B", "A", A);
    Vysledky("KB", "KA", KA);
}
