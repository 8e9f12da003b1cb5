// Printing and reading the matrices, beside the same work done with the stream operators,
// and the whole run of the program on a large input beside a direct implementation of it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/Program.h"
#include "jadro/Sucin.h"
#include "komplexna_matica/KomplexnaMatica.h"
#include "matica/StvorcovaMatica.h"
#include "podpora/CezStream.h"
#include "podpora/Pomocky.h"
#include "podpora/Referencia.h"
#include "podpora/Spravy.h"

namespace {

using namespace matice::Program;

// Takes whatever it is given and forgets it, a buffer at a time.
class Zahadzovac : public std::streambuf {
public:
    // The put area spans all 65536 bytes, so stream inserts land straight in memory and overflow
    // is called only when a character finds no room.
    Zahadzovac() { setp(buffer, buffer + sizeof buffer); }

protected:
    // Moving the put pointer back to the start is what discards the full buffer. The character
    // that did not fit is then stored at its beginning; room has just been made, so sputc cannot
    // call overflow again. A call with eof only empties the buffer. The result is never eof, which
    // the stream would take for a failed write and set badbit, turning every later insertion into
    // a no-op.
    int_type overflow(int_type znak) override {
        setp(buffer, buffer + sizeof buffer);
        if (!traits_type::eq_int_type(znak, traits_type::eof()))
            sputc(traits_type::to_char_type(znak));
        return traits_type::not_eof(znak);
    }

private:
    char buffer[1 << 16];
};

// Numbers as people write them: whole, with a few decimals, in exponent form.
std::string Cislo(std::mt19937_64& nahoda, double rozsah) {
    std::uniform_real_distribution<double> x(-rozsah, rozsah);
    std::ostringstream text;
    // The form is drawn first, then the value, each form being equally likely. With 1234.5678 the
    // four give 1234, 1234.57, up to 17 significant digits (enough to restore the same double) and
    // 1.2346e+03. The cast truncates towards zero, so -0.7 becomes 0.
    switch (nahoda() % 4) {
        case 0:
            text << static_cast<long long>(x(nahoda));
            break;
        case 1:
            text << std::fixed << std::setprecision(2) << x(nahoda);
            break;
        case 2:
            text << std::setprecision(17) << x(nahoda);
            break;
        default:
            text << std::scientific << std::setprecision(4) << x(nahoda);
            break;
    }
    return text.str();
}

std::string RealnyText(std::uint32_t n, double rozsah) {
    // The fixed seed makes the text a function of n and rozsah alone: a second call with the same
    // arguments yields the same numbers, so both sides of a comparison work on equal input.
    std::mt19937_64 nahoda(1);
    std::string text;
    for (std::uint32_t i = 0; i < n; ++i) {
        for (std::uint32_t j = 0; j < n; ++j) text += Cislo(nahoda, rozsah) + ' ';
        text += '\n';
    }
    return text;
}

// Every form of a complex element: i, Ni, N+Mi, N-Mi and a plain N.
std::string KomplexnyText(std::uint32_t n, double rozsah) {
    std::mt19937_64 nahoda(2);
    std::string text;
    for (std::uint32_t i = 0; i < n; ++i) {
        for (std::uint32_t j = 0; j < n; ++j) {
            const std::string re = Cislo(nahoda, rozsah);
            std::string im = Cislo(nahoda, rozsah);
            // The sign of the imaginary part is written separately below, so its own is dropped:
            // 1.50 and -2.00 would otherwise join as 1.50+-2.00i. A purely imaginary element is
            // therefore never negative here.
            if (im[0] == '-') im.erase(0, 1);
            // One case in eight each for i, Ni and a plain N; the other five give the full form,
            // with either sign equally likely.
            switch (nahoda() % 8) {
                case 0:
                    text += "i ";
                    break;
                case 1:
                    text += im + "i ";
                    break;
                case 2:
                    text += re + ' ';
                    break;
                default:
                    text += re + (nahoda() % 2 ? '+' : '-') + im + "i ";
                    break;
            }
        }
        text += '\n';
    }
    return text;
}

const StvorcovaMatica& RealnaNaTlac() {
    // Built on the first call and kept for the whole process. Tlac makes that first call before
    // its timed loop, so generating and parsing the text stays out of the measurement.
    static const StvorcovaMatica a = Nacitaj<StvorcovaMatica>(RealnyText(1000, 1e4), 1000);
    return a;
}
const KomplexnaMatica& KomplexnaNaTlac() {
    static const KomplexnaMatica a = Nacitaj<KomplexnaMatica>(KomplexnyText(500, 1e3), 500);
    return a;
}

template <class Praca>
void Tlac(benchmark::State& stav, Praca tlac) {
    // One untimed print into a string gives the number of bytes per pass, from which the
    // throughput is counted. Each side is thus credited with the length of its own output.
    std::ostringstream vzor;
    tlac(vzor);
    // Declared before the stream that points to it, so that it is destroyed after it.
    Zahadzovac zahadzovac;
    std::ostream out(&zahadzovac);
    for (auto _ : stav) tlac(out);
    stav.SetBytesProcessed(static_cast<std::int64_t>(stav.iterations() * vzor.str().size()));
}

void TlacRealnej(benchmark::State& stav) {
    Tlac(stav, [](std::ostream& out) { out << RealnaNaTlac(); });
}
void TlacRealnejCezStream(benchmark::State& stav) {
    Tlac(stav, [](std::ostream& out) { CezStream::Zapis(out, RealnaNaTlac()); });
}
void TlacKomplexnej(benchmark::State& stav) {
    Tlac(stav, [](std::ostream& out) { out << KomplexnaNaTlac(); });
}
void TlacKomplexnejCezStream(benchmark::State& stav) {
    Tlac(stav, [](std::ostream& out) { CezStream::Zapis(out, KomplexnaNaTlac()); });
}

template <class Citanie>
void Citaj(benchmark::State& stav, const std::string& text, Citanie citanie) {
    // The text is copied into the stream once, outside the timed loop; each pass only rewinds it.
    std::istringstream in(text);
    for (auto _ : stav) {
        // The flags must be cleared before the rewind, since seekg does not move a stream whose
        // failbit is set.
        in.clear();
        in.seekg(0);
        citanie(in);
    }
    stav.SetBytesProcessed(static_cast<std::int64_t>(stav.iterations() * text.size()));
}

const std::string& RealnyVstup() {
    static const std::string text = RealnyText(1000, 1e4);
    return text;
}
const std::string& KomplexnyVstup() {
    static const std::string text = KomplexnyText(500, 1e3);
    return text;
}

void CitanieRealnej(benchmark::State& stav) {
    // The dimension must match the 1000 x 1000 numbers of RealnyVstup. The matrix is constructed
    // before the timing starts and every pass reads into the same one.
    StvorcovaMatica a(1000);
    Citaj(stav, RealnyVstup(), [&](std::istream& in) { in >> a; });
}
void CitanieRealnejCezStream(benchmark::State& stav) {
    PriamaMatica<double> a(1000);
    Citaj(stav, RealnyVstup(), [&](std::istream& in) {
        // The elements are stored row after row, the order of the text, and >> skips line ends
        // like spaces, so one flat loop reads the whole matrix.
        for (double& x : a.prvky) in >> x;
    });
}
void CitanieKomplexnej(benchmark::State& stav) {
    KomplexnaMatica a(500);
    Citaj(stav, KomplexnyVstup(), [&](std::istream& in) { in >> a; });
}
void CitanieKomplexnejCezStream(benchmark::State& stav) {
    PriamaMatica<Komplex> a(500);
    Citaj(stav, KomplexnyVstup(), [&](std::istream& in) {
        for (Komplex& z : a.prvky) CezStream::CitajKomplex(in, z);
    });
}

// --- the whole run ---------------------------------------------------------------------------

constexpr std::int32_t Exponent = 5;

std::filesystem::path Priecinok() {
    // The lambda runs once per process, so the input is generated and written a single time
    // however many benchmarks ask for the folder.
    static const std::filesystem::path priecinok = [] {
        const std::filesystem::path p = std::filesystem::temp_directory_path() / "matice_bench";
        std::filesystem::create_directories(p);
        // The file is the real matrix, then the complex one, each preceded by its two dimensions.
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone can open it.
        std::ofstream(p / "MATICE.TXT", std::ios::binary) << "1000 1000\n"
                                                          << RealnyText(1000, 10) << "500 500\n"
                                                          << KomplexnyText(500, 10);
        return p;
    }();
    return priecinok;
}

std::string Obsah(const std::filesystem::path& subor) {
    // Binary mode keeps line ends as they are, so the comparison is of the exact bytes. A file
    // that cannot be opened yields an empty string.
    std::ifstream in(subor, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the program does between its banner and its closing wait, with the exponent given.
void CelyBeh(benchmark::State& stav) {
    // The setting is global to the process, hence the return to 0 after the loop: benchmarks that
    // run later would otherwise inherit this thread count.
    matice::JadroSucinu::Nastav(matice::JadroSucinu::SadaInstrukcii::Automaticka,
                                static_cast<unsigned>(stav.range(0)));
    const std::filesystem::path priecinok = Priecinok();
    for (auto _ : stav) {
        std::ifstream in(priecinok / "MATICE.TXT", std::ios::binary);
        // A new stream takes the global locale; the classic one fixes the dot as the decimal point
        // whatever that is.
        in.imbue(std::locale::classic());
        Matice matice = NacitajMatice(in);
        in.close();
        std::ofstream out(priecinok / "vystup.txt", std::ios::binary);
        VypisNacitane(out, matice);
        VypisVysledky(out, matice, Exponent);
    }
    matice::JadroSucinu::Nastav(matice::JadroSucinu::SadaInstrukcii::Automaticka, 0);
}

// The same run written straight from its definition: stream operators, direct loops, a new
// matrix for every result.
void PriamyBeh(std::istream& in, std::ostream& out) {
    // The matrices are square, so n alone sizes them; m is read to move past it.
    std::uint32_t m = 0;
    std::uint32_t n = 0;
    in >> m >> n;
    PriamaMatica<double> A(n);
    for (double& x : A.prvky) in >> x;
    in >> m >> n;
    PriamaMatica<Komplex> KA(n);
    for (Komplex& z : KA.prvky) CezStream::CitajKomplex(in, z);

    // From here the order of the output is binding, because CelyBehPriamo compares it byte by byte
    // with that of CelyBeh.
    out << Spravy::Nacitane;
    CezStream::Zapis(out, A);
    CezStream::Zapis(out, KA);
    PriamaMatica<double> B = A;
    // B starts as the first power, so the loop makes Exponent - 1 products: for 5, k runs from 1
    // to 4 and B passes through the second, third and fourth powers to the fifth.
    for (std::int32_t k = 1; k < Exponent; ++k) B = NasobPriamo(B, A);
    out << std::endl << Exponent << "-ta mocnina matice A je:";
    CezStream::Zapis(out, B);
    const char* const realne[] = {"\nMatica B = A + A je:", "\nMatica B = A * A je:",
                                  "\nMatica A += A je:", "\nMatica A *= A je:"};
    // Even k are the sums and odd k the products, matching the order of the titles. A itself is
    // never changed, so the results titled += and *= repeat the numbers of the first two, yet are
    // computed anew.
    for (int k = 0; k < 4; ++k) {
        out << realne[k];
        CezStream::Zapis(out, k % 2 == 0 ? SucetPriamo(A, A) : NasobPriamo(A, A));
    }
    const char* const komplexne[] = {"\nMatica KB = KA + KA je:", "\nMatica KB = KA * KA je:",
                                     "\nMatica KA += KA je:", "\nMatica KA *= KA je:"};
    for (int k = 0; k < 4; ++k) {
        out << komplexne[k];
        CezStream::Zapis(out, k % 2 == 0 ? SucetPriamo(KA, KA) : NasobPriamo(KA, KA));
    }
}

void CelyBehPriamo(benchmark::State& stav) {
    // The loop leaves its last output on disk, closed as the stream goes out of scope, and the
    // check after it is untimed. That check needs the vystup.txt that CelyBeh writes into the same
    // folder.
    const std::filesystem::path priecinok = Priecinok();
    for (auto _ : stav) {
        std::ifstream in(priecinok / "MATICE.TXT", std::ios::binary);
        std::ofstream out(priecinok / "vystup_priamo.txt", std::ios::binary);
        PriamyBeh(in, out);
    }
    // Both runs must have printed the same bytes.
    if (Obsah(priecinok / "vystup.txt") != Obsah(priecinok / "vystup_priamo.txt"))
        stav.SkipWithError("the direct run printed something else");
}

}  // namespace

BENCHMARK(TlacRealnej)->Unit(benchmark::kMillisecond);
BENCHMARK(TlacRealnejCezStream)->Unit(benchmark::kMillisecond);
BENCHMARK(TlacKomplexnej)->Unit(benchmark::kMillisecond);
BENCHMARK(TlacKomplexnejCezStream)->Unit(benchmark::kMillisecond);
BENCHMARK(CitanieRealnej)->Unit(benchmark::kMillisecond);
BENCHMARK(CitanieRealnejCezStream)->Unit(benchmark::kMillisecond);
BENCHMARK(CitanieKomplexnej)->Unit(benchmark::kMillisecond);
BENCHMARK(CitanieKomplexnejCezStream)->Unit(benchmark::kMillisecond);
// threads: 1, 2, and 0 for the program's own choice (every processor it may run on).
BENCHMARK(CelyBeh)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Registered after CelyBeh, whose output it is checked against. A single iteration is fixed
// because the direct loops are slow: one real product at n = 1000 takes a billion multiplications,
// and the run makes six of them.
BENCHMARK(CelyBehPriamo)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
