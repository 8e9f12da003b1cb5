// The checks of a student's classes, one table: every operation that the exercise defines, each
// check with its class, its operation and the rule it holds the class to (in Slovak, as the
// checker reports it). A program of one check is this file with MATICE_KONTROLA set to the
// check's number: only that check's code is compiled, so that a member that a class lacks
// fails that check alone. The lines "#if KONTROLA(number, class, operation, rule)" are the
// table that the checker and the tests read.
#include "kontroly/Overenie.h"

// Only the number takes part in the comparison; the three texts are dropped by the preprocessor
// and serve the readers of the table. The numbers must be distinct, because each block defines the
// same function Kontrola, and two blocks chosen together would define it twice. Each use must
// begin its line as "#if KONTROLA(", since Vsetky searches for exactly that text.
#define KONTROLA(cislo, trieda, operacia, pravidlo) (MATICE_KONTROLA == cislo)

// What a destructor writes into its object is seen afterwards only where the classes were
// built to keep it (GCC drops such a write as dead unless -fno-lifetime-dse): there the build
// defines MATICE_OBJEKT_PO_DESTRUKTORE, and the destructors' checks read the row table they
// left. Everywhere they release each table once, which the sanitizers see.

// Whether `T` has a member operator op of its own (not only one it inherits), for telling a
// missing member from a wrong one: the member pointer's class is T itself.
#define MATICE_VLASTNY_CLEN(T, op)                                        \
    []<class U = T>() {                                                   \
        if constexpr (requires { &U::op; })                               \
            return std::is_same_v<decltype(&U::op), U& (U::*)(const U&)>; \
        else                                                              \
            return false;                                                 \
    }                                                                     \
    ()

namespace kontroly {

#if KONTROLA(1, "Komplex", "konstruktory", "Komplex() je (0, 0) a Komplex(re, im) nastavi re a im")
// The values 1.5 and -2 are exact in float, so the comparison by bits needs no tolerance. For the
// default constructor it demands +0.0 in both parts; a -0.0 would fail.
void Kontrola() {
    const Komplex nula;
    OverCislo(0.0f, nula.re, "Komplex().re");
    OverCislo(0.0f, nula.im, "Komplex().im");
    const Komplex z(1.5f, -2.0f);
    OverCislo(1.5f, z.re, "Komplex(1.5, -2).re");
    OverCislo(-2.0f, z.im, "Komplex(1.5, -2).im");
}
#endif

#if KONTROLA(2, "Komplex", \
             "operator =", "priradenie skopiruje re a im, samemu sebe nic nezmeni a vrati ciel")
// The result is compared by address, because an operator that returned a copy would still show the
// right values. The self-assignment comes second, when a already holds (-3, 4.5), so a loss of
// either part is seen against values known to be right.
void Kontrola() {
    Komplex a(1.0f, 2.0f);
    const Komplex b(-3.0f, 4.5f);
    Komplex& vysledok = (a = b);
    Over(&vysledok == &a, "a = b vrati a", "vratil iny objekt");
    OverCislo(-3.0f, a.re, "re");
    OverCislo(4.5f, a.im, "im");
    Komplex& sam = (a = a);
    Over(&sam == &a, "a = a vrati a", "vratil iny objekt");
    OverCislo(-3.0f, a.re, "re po a = a");
    OverCislo(4.5f, a.im, "im po a = a");
}
#endif

#if KONTROLA(3, "Komplex", "operator +", "sucet po castiach v presnosti float")
void Kontrola() {
    const Komplex c = Komplex(1.0f, 2.0f) + Komplex(3.0f, -4.0f);
    OverCislo(4.0f, c.re, "(1, 2) + (3, -4), re");
    OverCislo(-2.0f, c.im, "(1, 2) + (3, -4), im");
    // Above 2^24 neighbouring floats are 2 apart, so 2^24 + 1 lies halfway between 2^24 and 2^24 +
    // 2. The tie goes to the even neighbour and the 1 disappears: the expected sum is 16777216
    // again.
    const Komplex d = Komplex(16777216.0f, 0.0f) + Komplex(1.0f, 0.0f);
    OverCislo(16777216.0f, d.re, "(2^24, 0) + (1, 0), re");
}
#endif

#if KONTROLA(4, "Komplex", "operator *", \
             "sucin (ac - bd, ad + bc) v presnosti float, kazdy sucin zaokruhleny osobitne")
void Kontrola() {
    const Komplex c = Komplex(1.0f, 2.0f) * Komplex(3.0f, 4.0f);
    OverCislo(-5.0f, c.re, "(1, 2) * (3, 4), re");
    OverCislo(10.0f, c.im, "(1, 2) * (3, 4), im");
    // The exact square of x = 1 + 2^-12 is 1 + 2^-11 + 2^-24. Rounded to float it loses the last
    // term, a tie that goes to even, so subtracting 1 leaves exactly 2^-11. A product kept in
    // double, or fused with the subtraction, would leave 2^-11 + 2^-24, which float can hold, and
    // the check would fail. The imaginary part is x + x = 2 + 2^-11.
    const float x = 1.0f + std::ldexp(1.0f, -12);
    const Komplex d = Komplex(x, 1.0f) * Komplex(x, 1.0f);
    OverCislo(std::ldexp(1.0f, -11), d.re, "(1 + 2^-12, 1)^2, re");
    OverCislo(2.0f + std::ldexp(1.0f, -11), d.im, "(1 + 2^-12, 1)^2, im");
}
#endif

#if KONTROLA(5, "Komplex", "Zdruzene", "zdruzene cislo (re, -im) so zmenenym znamienkovym bitom im")
// The conjugate of (3, 0) must hold -0.0: flipping the sign bit gives it, whereas 0 - im would
// give +0.0. An ordinary comparison takes the two zeros as equal, so only the comparison by bits
// in OverCislo tells them apart.
void Kontrola() {
    const Komplex a = Komplex(3.0f, 0.0f).Zdruzene();
    OverCislo(3.0f, a.re, "(3, 0) zdruzene, re");
    OverCislo(-0.0f, a.im, "(3, 0) zdruzene, im");
    const Komplex b = Komplex(1.0f, -2.0f).Zdruzene();
    OverCislo(2.0f, b.im, "(1, -2) zdruzene, im");
}
#endif

#if KONTROLA(                    \
    6, "Komplex", "operator <<", \
    "zapis: realna cast v sirke 6, imaginarna so znamienkom v sirke 8 a i (ciste imaginarne bez +, nula 9 medzier); prud ostane fixed s presnostou 2 bez showpos")
void Kontrola() {
    // An element normally fills 15 characters: 6 for the real part, 8 for the imaginary part and 1
    // for the i, with spaces where a part is left out. The width is a minimum, so -100.50 pushes
    // its text to 16. The form follows the value and not the printed digits: 0.001 is not zero and
    // prints as +0.00i, while an imaginary part of -0.0 counts as zero and is left blank.
    const std::pair<Komplex, const char*> priklady[] = {
        {Komplex(1.0f, 2.0f), "  1.00   +2.00i"},   {Komplex(1.0f, -2.0f), "  1.00   -2.00i"},
        {Komplex(0.0f, 2.0f), "          2.00i"},   {Komplex(0.0f, -2.0f), "        -2.00i"},
        {Komplex(3.0f, 0.0f), "  3.00         "},   {Komplex(0.0f, 0.0f), "  0.00         "},
        {Komplex(-1.5f, 0.25f), " -1.50   +0.25i"}, {Komplex(-100.5f, -0.5f), "-100.50   -0.50i"},
        {Komplex(2.0f, 0.001f), "  2.00   +0.00i"}, {Komplex(3.0f, -0.0f), "  3.00         "},
    };
    // Text makes a new stream for each example, so the operator has to set the fixed notation and
    // the precision itself and cannot lean on an earlier write.
    for (const auto& [z, text] : priklady) OverText(text, Text(z));
    std::ostringstream prud;
    prud << Komplex(1.0f, 2.0f);
    // The number format outlives the write, and later output on the same stream depends on it. A
    // showpos left on would put a plus sign before every positive number that follows.
    Over((prud.flags() & std::ios::floatfield) == std::ios::fixed && prud.precision() == 2 &&
             !(prud.flags() & std::ios::showpos),
         "prud po zapise: fixed, presnost 2, bez showpos", "iny stav prudu");
}
#endif

#if KONTROLA(7, "Komplex", "operator >>", \
             "citanie tvarov i, Ni, N+Mi, N-Mi a N s uzatvaracim znakom; bez cisla prud zlyha")
void Kontrola() {
    struct Priklad {
        const char* text;
        float re, im;
        bool dobry;
        const char* zvysok;  // what the next read sees
    };
    // A real number needs a character to close it, and that character is consumed: "3" and a line
    // break reads well, "3" alone fails. In "1.5 +2i" the space closes 1.5 and "+2i" is left for
    // the next read; in "2,5i" the comma does the same and leaves "5i". After an imaginary part
    // the next character that is not white space is taken in the place of the i, which is why
    // "3+2", a line break and 5 leave nothing behind.
    const Priklad priklady[] = {
        {"i", 0.0f, 1.0f, true, ""},          {"2i", 0.0f, 2.0f, true, ""},
        {"-2.5i", 0.0f, -2.5f, true, ""},     {"3\n", 3.0f, 0.0f, true, ""},
        {"3+2i", 3.0f, 2.0f, true, ""},       {"3-2 i", 3.0f, -2.0f, true, ""},
        {"3--2i", 3.0f, 2.0f, true, ""},      {"1e2+3i", 100.0f, 3.0f, true, ""},
        {"1.5 +2i", 1.5f, 0.0f, true, "+2i"}, {"2,5i", 2.0f, 0.0f, true, "5i"},
        {"3+2\n5", 3.0f, 2.0f, true, ""},     {"  \ni", 0.0f, 1.0f, true, ""},
        {"I", 0.0f, 0.0f, false, ""},         {"3", 3.0f, 0.0f, false, ""},
    };
    for (const Priklad& p : priklady) {
        std::istringstream vstup(p.text);
        Komplex z;
        vstup >> z;
        const std::string kde = VUvodzovkach(p.text);
        // Reaching the end of the text is no failure by itself, since fail() does not report the
        // end-of-file bit. An example such as "2i" may therefore use up its whole input and still
        // be good.
        Over(!vstup.fail() == p.dobry, kde + (p.dobry ? ": prud v poriadku" : ": prud zlyha"),
             kde + (vstup.fail() ? ": prud zlyhal" : ": prud v poriadku"));
        if (p.dobry) {
            OverCislo(p.re, z.re, kde + ", re");
            OverCislo(p.im, z.im, kde + ", im");
            std::string zvysok;
            // With a zero character as the delimiter getline takes everything that is left, line
            // breaks included. When nothing is left, zvysok stays empty, as the examples with an
            // empty rest expect.
            std::getline(vstup, zvysok, '\0');
            OverText(p.zvysok, zvysok);
        } else if (std::string(p.text) == "3") {
            OverCislo(3.0f, z.re, kde + ", re");
        }
    }
}
#endif

#if KONTROLA(8, "Matica", "konstruktor s rozmermi", \
             "m a n ulozene, kazdy riadok vlastne pole, vsetky prvky +0.0")
// The sides differ, so exchanged dimensions are noticed. The table is tested for null before its
// rows are compared, because that comparison already reads from it. The elements must be +0.0 by
// bits.
void Kontrola() {
    const Matica a(2, 3);
    OverRozmery(a, 2, 3);
    Over(a.prvky != nullptr, "tabulka riadkov", "nullptr");
    Over(a.prvky[0] != a.prvky[1], "kazdy riadok vlastne pole", "dva riadky v tom istom poli");
    OverPrvky(a, {0, 0, 0, 0, 0, 0});
}
#endif

#if KONTROLA(9, "Matica", "DajM, DajN, DajPrvok", "pristup k rozmerom a prvkom bez ich zmeny")
void Kontrola() {
    Matica a(2, 3);
    Napln(a, {1, 2, 3, 4, 5, -6.5});
    // The access goes through a const reference, so accessors that are not const members do not
    // compile here. With 2 rows and 3 columns, an exchanged DajM and DajN, or exchanged indices in
    // DajPrvok, cannot give the expected answers.
    const Matica& b = a;
    Over(b.DajM() == 2 && b.DajN() == 3, "DajM() 2, DajN() 3",
         "DajM() " + std::to_string(b.DajM()) + ", DajN() " + std::to_string(b.DajN()));
    OverCislo(-6.5, b.DajPrvok(1, 2), "DajPrvok(1, 2)");
    OverCislo(2.0, b.DajPrvok(0, 1), "DajPrvok(0, 1)");
}
#endif

#if KONTROLA(10, "Matica", "kopirovaci konstruktor", \
             "kopia ma vlastne riadky: kopia a jej zdroj su nezavisle a kazda uvolni len svoje")
void Kontrola() {
    // Both matrices live on the heap so that the source can be released while the copy is still in
    // use. The copy must keep its 1 after the source's element becomes 9, and must still be
    // readable once the source is gone; rows shared between the two would by then be freed, and
    // the copy's own destructor would free them again.
    auto zdroj = std::make_unique<Matica>(2, 2);
    Napln(*zdroj, {1, 2, 3, 4});
    auto kopia = std::make_unique<Matica>(*zdroj);
    OverRozmery(*kopia, 2, 2);
    Over(kopia->prvky != zdroj->prvky && kopia->prvky[0] != zdroj->prvky[0],
         "vlastna tabulka a vlastne riadky", "riadky zdroja");
    zdroj->prvky[0][0] = 9;
    OverCislo(1.0, kopia->prvky[0][0], "prvok (0, 0) kopie po zmene zdroja");
    zdroj.reset();
    OverPrvky(*kopia, {1, 2, 3, 4});
}
#endif

#if KONTROLA(                   \
    11, "Matica", "operator =", \
    "priradenie kopiruje prvky do vlastnych riadkov ciela v jeho rozmeroch, nic nealokuje ani neuvolni, samemu sebe nic nezmeni a vrati ciel")
void Kontrola() {
    // The target is smaller than the source on purpose. It keeps its 2 x 2 shape and takes the
    // leading corner of the 3 x 3 source: 1, 2 from the first row and 4, 5 from the second. An
    // assignment that copied the elements as one run would give 1, 2, 3, 4.
    Matica a(2, 2);
    Matica b(3, 3);
    Napln(b, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The addresses of the table and of its first row are kept from before the assignment; finding
    // them unchanged afterwards shows that the elements were written into the existing storage.
    double** tabulka = a.prvky;
    double* riadok = a.prvky[0];
    Matica& vysledok = (a = b);
    Over(&vysledok == &a, "a = b vrati a", "vratil iny objekt");
    OverRozmery(a, 2, 2);
    Over(a.prvky == tabulka && a.prvky[0] == riadok, "tie iste riadky ciela",
         "ciel dostal nove riadky");
    OverPrvky(a, {1, 2, 4, 5});
    Matica& sam = (a = a);
    Over(&sam == &a, "a = a vrati a", "vratil iny objekt");
    OverPrvky(a, {1, 2, 4, 5});
}
#endif

#if KONTROLA(12, "Matica", "destruktor", \
             "destruktor uvolni riadky a tabulku a nastavi prvky na nullptr")
void Kontrola() {
    // The object is built in a raw buffer, so its destructor runs only where it is called by name
    // and not once more at the end of the scope. The buffer outlives the object, which leaves the
    // place of the field there to be read.
    alignas(Matica) unsigned char miesto[sizeof(Matica)];
    Matica* a = new (miesto) Matica(2, 2);
    a->~Matica();
#ifdef MATICE_OBJEKT_PO_DESTRUKTORE
    Over(a->prvky == nullptr, "prvky == nullptr po destruktore", "prvky zostali nastavene");
#endif
}
#endif

#if KONTROLA(                    \
    13, "Matica", "operator >>", \
    "citanie m.n cisel s lubovolnymi medzerami, prud hned za poslednym; pri zlyhani sprava a kod 1")
void Kontrola() {
    Matica a(2, 2);
    // Tabs, empty lines and a carriage return all separate numbers, and 3e1 must read as 30. The
    // word after the last number has to be left in the stream, so the matrix reads exactly its
    // four elements and no further.
    std::istringstream vstup(" 1\t2\n\n  3e1\r\n-4.5 zvysok");
    std::istream& prud = (vstup >> a);
    Over(&prud == &vstup, "vrati ten isty prud", "iny prud");
    OverPrvky(a, {1, 2, 30, -4.5});
    std::string zvysok;
    vstup >> zvysok;
    OverText("zvysok", zvysok);
    // Three ways to run out of numbers: too few, a word in the place of one, and a decimal comma,
    // where the first read takes 1 and the next one stops at the comma. Each matrix is built
    // inside the operation, so it belongs to the child that is expected to stop. The order of
    // these expectations must be the same in every run, because on Windows a child finds its stop
    // by counting them.
    for (const char* zly : {"1 2 3", "1 2 x 4", "1,5 2 3 4"}) {
        OcakavajZastavenie("\n\n  Vstupny subor sa nepodarilo otvorit.\n", [&] {
            Matica b(2, 2);
            std::istringstream chybny(zly);
            chybny >> b;
        });
    }
}
#endif

#if KONTROLA(                    \
    14, "Matica", "operator <<", \
    "zapis: kazdy riadok \\n a dve medzery, prvky v sirke 8 s dvoma desatinnymi, na konci \\n; prud ostane fixed s presnostou 2")
void Kontrola() {
    Matica a(2, 2);
    // The last value needs 9 characters, 123456.70, and overruns its width of 8. It therefore
    // follows 3.14 without a gap, as the expected text shows; the width must not cut a number
    // short. The third value shows the rounding to two decimals.
    Napln(a, {1, -2.5, 3.14159, 123456.7});
    std::ostringstream vystup;
    std::ostream& prud = (vystup << a);
    Over(&prud == &vystup, "vrati ten isty prud", "iny prud");
    OverText("\n      1.00   -2.50\n      3.14123456.70\n", vystup.str());
    Over((vystup.flags() & std::ios::floatfield) == std::ios::fixed && vystup.precision() == 2,
         "prud po zapise: fixed, presnost 2", "iny stav prudu");
    // A matrix without rows prints only its closing line break.
    OverText("\n", Text(Matica(0, 0)));
}
#endif

#if KONTROLA(15, "Matica", "operator +", \
             "sucet prvok po prvku do novej matice rozmerov laveho operandu")
void Kontrola() {
    Matica a(2, 3);
    Matica b(2, 3);
    Napln(a, {1, 2, 3, 4, 5, 6});
    // The third pair is 3 + 1e16. Doubles of that size are 2 apart, so the sum is rounded, and the
    // expected value is computed with the same single addition. The second pair, 2 - 2, must give
    // +0.0. The left operand is compared again at the end, since the sum belongs in a new matrix.
    Napln(b, {0.5, -2, 1e16, 0, 0.1, -0.0});
    const Matica c = a + b;
    OverRozmery(c, 2, 3);
    OverPrvky(c, {1.5, 0, 1e16 + 3, 4, 5.1, 6});
    OverPrvky(a, {1, 2, 3, 4, 5, 6});
}
#endif

#if KONTROLA(                   \
    16, "Matica", "operator *", \
    "sucin: kazdy prvok sucet od nuly cez p = 0, 1, ... v double, kazdy sucin zaokruhleny pred pricitanim; rozmery a.m x b.n")
void Kontrola() {
    Matica riadok(1, 3);
    Matica stlpec(3, 1);
    // The order of the additions decides this result. From zero upwards the sum is 1, then 1e16 +
    // 1, which rounds back to 1e16, and then 0. Adding from the other end, or in a wider type,
    // would keep the 1.
    Napln(riadok, {1, 1e16, -1e16});
    Napln(stlpec, {1, 1, 1});
    OverPrvky(riadok * stlpec, {0.0});
    Matica a(2, 3);
    Matica b(3, 2);
    Napln(a, {1, 2, 3, 4, 5, 6});
    Napln(b, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
    const Matica c = a * b;
    OverRozmery(c, 2, 2);
    const double x[] = {1, 2, 3, 4, 5, 6};
    const double y[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    std::vector<double> ocakava;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            double suma = 0.0;
            for (int p = 0; p < 3; ++p) {
                // The volatile variable makes the product a rounded double before it is added.
                // Without it a compiler could fuse the multiplication and the addition into one
                // step with a single rounding, and the expected bits would differ from the rule's.
                const volatile double sucin = x[i * 3 + p] * y[p * 2 + j];
                suma = suma + sucin;
            }
            ocakava.push_back(suma);
        }
    OverPrvky(c, ocakava);
    // The reversed product has the other outer dimensions, 3 x 3, which shows that the shape comes
    // from a.m and b.n and not from the common side.
    OverRozmery(b * a, 3, 3);
    // With a common side of 0 no product is ever added, so each of the 2 x 3 elements remains the
    // +0.0 that its sum starts from.
    Matica prazdne(2, 0);
    Matica prazdne2(0, 3);
    OverPrvky(prazdne * prazdne2, {0, 0, 0, 0, 0, 0});
}
#endif

#if KONTROLA(                                    \
    17, "Matica", "operator * s inymi rozmermi", \
    "sucin matic, ktore sa nedaju nasobit, skonci spravou \\n  Matice sa nedaju nasobit!\\n a kodom 1")
void Kontrola() {
    // Both operands are 2 x 3, so they could be added but not multiplied: the left has 3 columns
    // and the right 2 rows. A test that compared only equal shapes would let them through. The
    // message has to match to the last character, with its indentation and closing line break.
    OcakavajZastavenie("\n  Matice sa nedaju nasobit!\n", [] {
        const Matica a(2, 3);
        const Matica b(2, 3);
        const Matica c = a * b;
    });
}
#endif

#if KONTROLA(18, "Matica", "operator +=", \
             "+= vypocita sucet a priradi ho lavemu operandu, ktory vrati (Matica&)")
// In a template, so that a += of another type than the rule's fails here, not in the compiler.
template <class M>
void Skus() {
    // The branch not taken is never instantiated, because the condition depends on M. A class
    // without a fitting operator thus gets as far as reporting it, although the code below would
    // not compile for it.
    if constexpr (!MATICE_VLASTNY_CLEN(M, operator+=)) {
        Zlyhaj("clen Matica& Matica::operator+=(const Matica&)",
               "nie je, alebo s inym typom (napriklad vracia kopiu, nie lavy operand)");
    } else {
        M a(2, 2);
        M b(2, 2);
        Napln(a, {1, 2, 3, 4});
        Napln(b, {10, 20, 30, 40});
        // The row's address must survive the operator: the sum goes into the rows that a already
        // has, as an assignment does, and a does not take over the rows of a temporary.
        double* riadok = a.prvky[0];
        M& vysledok = (a += b);
        Over(&vysledok == &a, "a += b vrati a", "vratil iny objekt");
        Over(a.prvky[0] == riadok, "vlastne riadky a", "a dostal nove riadky");
        OverPrvky(a, {11, 22, 33, 44});
        // Both operands are the same object here, so each element must double: 11 becomes 22 and
        // 44 becomes 88.
        a += a;
        OverPrvky(a, {22, 44, 66, 88});
    }
}
void Kontrola() { Skus<Matica>(); }
#endif

#if KONTROLA(                    \
    19, "Matica", "operator *=", \
    "*= vypocita sucin (lavy operand nalavo) a priradi ho lavemu operandu, ktory vrati (Matica&)")
template <class M>
void Skus() {
    if constexpr (!MATICE_VLASTNY_CLEN(M, operator*=)) {
        Zlyhaj("clen Matica& Matica::operator*=(const Matica&)",
               "nie je, alebo s inym typom (napriklad vracia kopiu, nie lavy operand)");
    } else {
        M a(2, 2);
        M b(2, 2);
        Napln(a, {1, 2, 3, 4});
        // Multiplying by this matrix from the right exchanges the columns of a and gives 2, 1, 4,
        // 3. From the left it would exchange the rows and give 3, 4, 1, 2, so the side is visible
        // in the result.
        Napln(b, {0, 1, 1, 0});
        M& vysledok = (a *= b);
        Over(&vysledok == &a, "a *= b vrati a", "vratil iny objekt");
        OverPrvky(a, {2, 1, 4, 3});
        // The operand is also the target, so the product must be complete before anything is
        // written back. From 2, 1, 4, 3 the first element is 2 * 2 + 1 * 4 = 8 and the last 4 * 1
        // + 3 * 3 = 13; a product written in place would read elements it had already replaced.
        a *= a;
        OverPrvky(a, {8, 5, 20, 13});
    }
}
void Kontrola() { Skus<Matica>(); }
#endif

#if KONTROLA(20, "StvorcovaMatica", "konstruktor s rozmerom", \
             "n x n nul, kazdy riadok vlastne pole; 0 da prazdnu maticu")
void Kontrola() {
    const StvorcovaMatica a(3);
    OverRozmery(a, 3, 3);
    OverPrvky(a, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    Over(a.prvky[0] != a.prvky[1], "kazdy riadok vlastne pole", "dva riadky v tom istom poli");
    // Size 0 is a valid matrix: it has no rows to print, so only the closing line break appears,
    // and its destruction must pass as well.
    OverText("\n", Text(StvorcovaMatica(0)));
}
#endif

#if KONTROLA(21, "StvorcovaMatica", "kopirovaci konstruktor", \
             "kopia ma vlastne riadky: kopia a jej zdroj su nezavisle a kazda uvolni len svoje")
void Kontrola() {
    auto zdroj = std::make_unique<StvorcovaMatica>(2);
    Napln(*zdroj, {1, 2, 3, 4});
    auto kopia = std::make_unique<StvorcovaMatica>(*zdroj);
    Over(kopia->prvky != zdroj->prvky && kopia->prvky[0] != zdroj->prvky[0],
         "vlastna tabulka a vlastne riadky", "riadky zdroja");
    // The source is changed and then released before the copy is read. The copy must still show 4
    // in its last place, which it can do only from rows of its own.
    zdroj->prvky[1][1] = 9;
    zdroj.reset();
    OverPrvky(*kopia, {1, 2, 3, 4});
}
#endif

#if KONTROLA(                                               \
    22, "StvorcovaMatica", "operator = zo StvorcovaMatica", \
    "priradenie kopiruje prvky do vlastnych riadkov ciela, samemu sebe nic nezmeni a vrati ciel")
void Kontrola() {
    StvorcovaMatica a(2);
    StvorcovaMatica b(2);
    Napln(b, {1, 2, 3, 4});
    double* riadok = a.prvky[0];
    StvorcovaMatica& vysledok = (a = b);
    Over(&vysledok == &a, "a = b vrati a", "vratil iny objekt");
    Over(a.prvky[0] == riadok, "tie iste riadky ciela", "ciel dostal nove riadky");
    OverPrvky(a, {1, 2, 3, 4});
    // By now a holds the values of b, so the self-assignment has something to lose: an operator
    // that cleared or released its rows before copying would be seen in the next line.
    a = a;
    OverPrvky(a, {1, 2, 3, 4});
}
#endif

#if KONTROLA(                                     \
    23, "StvorcovaMatica", "operator = z Matica", \
    "stvorcovy zdroj sa skopiruje; obdlznikovy skonci spravou \\nTato obdlznikova matica sa neda previest na stvorcovu! a kodom 1")
void Kontrola() {
    StvorcovaMatica a(2);
    Matica b(2, 2);
    Napln(b, {5, 6, 7, 8});
    // The source is taken as a const Matica, so this is the assignment from the general matrix and
    // not the one between two square matrices that the previous check covers.
    StvorcovaMatica& vysledok = (a = static_cast<const Matica&>(b));
    Over(&vysledok == &a, "a = b vrati a", "vratil iny objekt");
    OverPrvky(a, {5, 6, 7, 8});
    OcakavajZastavenie("\nTato obdlznikova matica sa neda previest na stvorcovu!", [] {
        StvorcovaMatica c(2);
        // The source has as many rows as the target and only its columns differ. A comparison of
        // the row counts alone would accept it, so the operator has to notice that the source
        // itself is not square.
        const Matica d(2, 3);
        c = d;
    });
}
#endif

#if KONTROLA(24, "StvorcovaMatica", "destruktor", \
             "destruktor uvolni riadky raz a nastavi prvky na nullptr; bez riadkov nic neuvolni")
void Kontrola() {
    alignas(StvorcovaMatica) unsigned char miesto[sizeof(StvorcovaMatica)];
    StvorcovaMatica* a = new (miesto) StvorcovaMatica(2);
    // The explicit call runs the base's destructor too, right after the body of this one. Rows
    // released in the derived class must therefore not be found again by the base, which is what
    // setting the pointer to nullptr secures.
    a->~StvorcovaMatica();
#ifdef MATICE_OBJEKT_PO_DESTRUKTORE
    Over(a->prvky == nullptr, "prvky == nullptr po destruktore", "prvky zostali nastavene");
#endif
    { const StvorcovaMatica prazdna; }
    { const StvorcovaMatica s(3); }
}
#endif

#if KONTROLA(25, "StvorcovaMatica", "Mocnina", \
             "k = 0 jednotkova matica, k = 1 kopia, inak k - 1 sucinov zlava ((A.A).A)...")
void Kontrola() {
    StvorcovaMatica a(2);
    // Values whose products round differently in another order: the order is seen.
    Napln(a, {0.1, 0.7, 0.3, 1.3});
    // The zeros outside the diagonal are compared by bits, so they must be +0.0. The power 1 must
    // come back as a matrix with rows of its own, equal to the base.
    OverPrvky(a.Mocnina(0), {1, 0, 0, 1});
    const StvorcovaMatica jedna = a.Mocnina(1);
    OverPrvky(jedna, {0.1, 0.7, 0.3, 1.3});
    Over(jedna.prvky != a.prvky, "vlastne riadky vysledku", "riadky zakladu");
    double y[4] = {0.1, 0.7, 0.3, 1.3};
    const double z[4] = {0.1, 0.7, 0.3, 1.3};
    // The reference starts from A itself and multiplies by A from the right four times, which
    // gives the fifth power in the order ((((A.A).A).A).A). Repeated squaring would need fewer
    // products but would round differently in the last bits.
    for (int krok = 1; krok < 5; ++krok) {
        // The new power is collected apart from y, because every element of y is still needed
        // until the last sum is done; only then is it copied over.
        double novy[4];
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                double suma = 0.0;
                for (int p = 0; p < 2; ++p) {
                    const volatile double sucin = y[i * 2 + p] * z[p * 2 + j];
                    suma = suma + sucin;
                }
                novy[i * 2 + j] = suma;
            }
        std::memcpy(y, novy, sizeof y);
    }
    OverPrvky(a.Mocnina(5), {y[0], y[1], y[2], y[3]});
    // The base must come out of all the powers unchanged.
    OverPrvky(a, {0.1, 0.7, 0.3, 1.3});
}
#endif

#if KONTROLA(                                        \
    26, "KomplexnaMatica", "konstruktor s rozmerom", \
    "n x n prvkov (0, 0) vo vlastnej tabulke kprvky, realne prvky nullptr a zakladna cast Komplex (0, 0)")
void Kontrola() {
    const KomplexnaMatica a(2);
    OverRozmery(a, 2, 2);
    Over(a.kprvky != nullptr && a.kprvky[0] != a.kprvky[1], "vlastna tabulka a riadky kprvky",
         "ziadne alebo spolocne riadky");
    // The dimensions come from the real matrix classes, but their own table must stay empty. Were
    // it allocated as well, every complex matrix would carry a second set of elements that nothing
    // fills.
    Over(a.prvky == nullptr, "realne prvky nullptr", "realna tabulka alokovana");
    OverPrvky(a, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    // The cast names the Komplex that the matrix inherits, as opposed to the Komplex elements in
    // its table.
    OverCislo(0.0f, static_cast<const Komplex&>(a).re, "zakladna cast Komplex, re");
}
#endif

#if KONTROLA(27, "KomplexnaMatica", "kopirovaci konstruktor", \
             "kopia ma vlastne riadky: kopia a jej zdroj su nezavisle a kazda uvolni len svoje")
void Kontrola() {
    auto zdroj = std::make_unique<KomplexnaMatica>(2);
    Napln(*zdroj, {{1, 1}, {2, 0}, {0, -1}, {1, 0}});
    auto kopia = std::make_unique<KomplexnaMatica>(*zdroj);
    Over(kopia->kprvky != zdroj->kprvky && kopia->kprvky[0] != zdroj->kprvky[0],
         "vlastna tabulka a vlastne riadky", "riadky zdroja");
    // Only the real part of one element is changed, and then the source is released. A copy that
    // had merely taken over the pointer to kprvky would show the 9 or read freed rows.
    zdroj->kprvky[0][0].re = 9;
    zdroj.reset();
    OverPrvky(*kopia, {{1, 1}, {2, 0}, {0, -1}, {1, 0}});
}
#endif

#if KONTROLA(                            \
    28, "KomplexnaMatica", "operator =", \
    "priradenie kopiruje prvky do vlastnych riadkov ciela, samemu sebe nic nezmeni a vrati ciel")
void Kontrola() {
    KomplexnaMatica a(2);
    KomplexnaMatica b(2);
    Napln(b, {{1, 1}, {2, 0}, {0, -1}, {1, 0}});
    // The address of the first complex row is kept to show that the assignment fills the target's
    // own rows. The real table is no witness here, since it is empty in both matrices.
    Komplex* riadok = a.kprvky[0];
    KomplexnaMatica& vysledok = (a = b);
    Over(&vysledok == &a, "a = b vrati a", "vratil iny objekt");
    Over(a.kprvky[0] == riadok, "tie iste riadky ciela", "ciel dostal nove riadky");
    OverPrvky(a, {{1, 1}, {2, 0}, {0, -1}, {1, 0}});
    a = a;
    OverPrvky(a, {{1, 1}, {2, 0}, {0, -1}, {1, 0}});
}
#endif

#if KONTROLA(                            \
    29, "KomplexnaMatica", "destruktor", \
    "destruktor uvolni kazdy riadok a tabulku raz a nastavi kprvky na nullptr, potom zakladne triedy nic neuvolnia")
void Kontrola() {
    alignas(KomplexnaMatica) unsigned char miesto[sizeof(KomplexnaMatica)];
    KomplexnaMatica* a = new (miesto) KomplexnaMatica(2);
    // After this destructor's body the destructors of the bases run as well. They find the real
    // table still null, so the complex rows are released here and nowhere else.
    a->~KomplexnaMatica();
#ifdef MATICE_OBJEKT_PO_DESTRUKTORE
    Over(a->kprvky == nullptr, "kprvky == nullptr po destruktore", "kprvky zostali nastavene");
#endif
    { const KomplexnaMatica b(3); }
    // The same matrix on the heap, where reset also gives back the object's own memory after its
    // destructor.
    auto c = std::make_unique<KomplexnaMatica>(2);
    c.reset();
}
#endif

#if KONTROLA(                             \
    30, "KomplexnaMatica", "operator >>", \
    "citanie m.n komplexnych cisel; pri zlyhani sprava Subor MaticaKomplexna.TXT sa nepodarilo otvorit. a kod 1")
void Kontrola() {
    KomplexnaMatica a(2);
    // The elements are (1, 1), (2, 0), (0, -1) and (1, 0). The closing line break belongs to the
    // input: the last element is a real number, and such a number needs a character after it.
    std::istringstream vstup("1+1i 2\n-1i 1\n");
    std::istream& prud = (vstup >> a);
    Over(&prud == &vstup, "vrati ten isty prud", "iny prud");
    OverPrvky(a, {{1, 1}, {2, 0}, {0, -1}, {1, 0}});
    // The first text has only three elements. The second has all four, but its last one, a real
    // number, ends with the text and is not closed, so the stream fails as it does for a single
    // Komplex. The third has a word where the second element should be.
    for (const char* zly : {"1+1i 2 -1i", "1+1i 2 -1i 1", "1+1i x -1i 1\n"}) {
        OcakavajZastavenie("Subor MaticaKomplexna.TXT sa nepodarilo otvorit.", [&] {
            KomplexnaMatica b(2);
            std::istringstream chybny(zly);
            chybny >> b;
        });
    }
}
#endif

#if KONTROLA(31, "KomplexnaMatica", "operator <<", \
             "zapis: kazdy riadok \\n a dve medzery, za kazdym prvkom tri medzery, na konci \\n")
void Kontrola() {
    KomplexnaMatica a(2);
    Napln(a, {{1, 2}, {3, -1.5f}, {0, 0}, {-4, 0}});
    std::ostringstream vystup;
    std::ostream& prud = (vystup << a);
    Over(&prud == &vystup, "vrati ten isty prud", "iny prud");
    // Each element takes 15 characters and the three spaces after it, 18 in all, and the gap
    // follows the last element of a row too. The spaces before the line breaks are therefore part
    // of the format. After 0.00 come 9 spaces for the absent imaginary part, 3 for the gap and 1
    // to fill the width of -4.00.
    OverText("\n    1.00   +2.00i     3.00   -1.50i   \n    0.00             -4.00            \n",
             vystup.str());
    OverText("\n", Text(KomplexnaMatica(0)));
}
#endif

#if KONTROLA(32, "KomplexnaMatica", "operator + a *", \
             "sucet a sucin cez operacie Komplex; sucin od (0, 0) cez p = 0, 1, ... vo float")
void Kontrola() {
    KomplexnaMatica a(2);
    Napln(a, {{1, 1}, {2, 0}, {0, -1}, {1, 0}});
    OverPrvky(a + a, {{2, 2}, {4, 0}, {0, -2}, {2, 0}});
    // These values are small integers and can be followed by hand. The first element is (1 + i)(1
    // + i) + 2(-i) = 2i - 2i = 0, and the second (1 + i) * 2 + 2 * 1 = 4 + 2i. Both zeros of the
    // first element must be +0.0.
    OverPrvky(a * a, {{0, 0}, {4, 2}, {1, -2}, {1, -2}});
    KomplexnaMatica b(2);
    Napln(b, {{0.1f, 0.7f}, {0.3f, 1.3f}, {-0.9f, 0.2f}, {1.7f, -0.6f}});
    const KomplexnaMatica c = b * b;
    for (std::uint32_t i = 0; i < 2; ++i)
        for (std::uint32_t j = 0; j < 2; ++j) {
            Komplex suma(0.0f, 0.0f);
            for (std::uint32_t p = 0; p < 2; ++p) {
                const Komplex& x = b.kprvky[i][p];
                const Komplex& y = b.kprvky[p][j];
                // Each of the four products is stored as a float, then each difference or sum, and
                // then the running total. The volatile variables keep the compiler from fusing
                // these steps or carrying more precision between them, so the reference has
                // exactly the roundings that the rule states.
                const volatile float rr = x.re * y.re, ii = x.im * y.im, ri = x.re * y.im,
                                     ir = x.im * y.re;
                const volatile float re = rr - ii, im = ri + ir;
                const volatile float sre = suma.re + re, sim = suma.im + im;
                suma.re = sre;
                suma.im = sim;
            }
            OverCislo(suma.re, c.kprvky[i][j].re, Prvok(i, j) + ", re");
            OverCislo(suma.im, c.kprvky[i][j].im, Prvok(i, j) + ", im");
        }
    // Two square matrices of different sizes have no common side, 2 against 3. The complex message
    // has neither the indentation nor the closing line break of the real one, so the two are not
    // interchangeable.
    OcakavajZastavenie("\nMatice sa nedaju nasobit!", [] {
        const KomplexnaMatica d(2);
        const KomplexnaMatica e(3);
        const KomplexnaMatica f = d * e;
    });
}
#endif

#if KONTROLA(                                  \
    33, "KomplexnaMatica", "operator += a *=", \
    "vlastne += a *= triedy KomplexnaMatica vypocitaju vysledok a priradia ho lavemu operandu, ktory vratia")
template <class K>
void Skus() {
    // An inherited operator does not satisfy this test: its member pointer belongs to the class
    // that declares it, and the types then differ. The distinction matters because a += b would
    // still compile with the inherited one, which works on the real table, and that table is empty
    // here.
    if constexpr (!MATICE_VLASTNY_CLEN(K, operator+=)) {
        Zlyhaj("vlastny clen KomplexnaMatica& operator+=(const KomplexnaMatica&)",
               "trieda ho nema (a += b by pouzil zdedeny operator += z Matica) alebo ma iny typ");
    } else if constexpr (!MATICE_VLASTNY_CLEN(K, operator*=)) {
        Zlyhaj("vlastny clen KomplexnaMatica& operator*=(const KomplexnaMatica&)",
               "trieda ho nema (a *= b by pouzil zdedeny operator *= z Matica) alebo ma iny typ");
    } else {
        K a(2);
        Napln(a, {{1, 1}, {2, 0}, {0, -1}, {1, 0}});
        K& sucet = (a += a);
        Over(&sucet == &a, "a += a vrati a", "vratil iny objekt");
        OverPrvky(a, {{2, 2}, {4, 0}, {0, -2}, {2, 0}});
        // The sum has doubled a, so its first values are set again before the product, whose
        // expected result is the one in the previous check. As a is both operand and target, the
        // product must be finished before the rows are overwritten.
        Napln(a, {{1, 1}, {2, 0}, {0, -1}, {1, 0}});
        K& sucin = (a *= a);
        Over(&sucin == &a, "a *= a vrati a", "vratil iny objekt");
        OverPrvky(a, {{0, 0}, {4, 2}, {1, -2}, {1, -2}});
    }
}
void Kontrola() { Skus<KomplexnaMatica>(); }
#endif

}  // namespace kontroly
