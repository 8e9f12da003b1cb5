// Generated and mutated input files and standard inputs, each run through the real program:
// it must end in time with status 0 or 1, print the banner and then either the complete run
// or exactly one of its messages, say nothing on standard error and leave no file behind.
// What it prints is compared with the same run done here through the program's own
// functions. Seeded: MATICE_SEED sets the seed of the whole test, MATICE_PRIPAD replays the
// one case whose seed a failure reports.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "podpora/Pomocky.h"
#include "podpora/Spravy.h"
#include "podpora/Zastavenie.h"
#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

using namespace matice::Program;

// Checks whole runs of the program against a replay of the same case made in this process. One
// 64-bit seed becomes a Pripad, which holds the state of the input file and the text for standard
// input. The test lays that state out on disk, runs the program on it, and checks the output by
// rules that need no replay before comparing it with Ocakavany. Every case rebuilds the inputs
// folder, so no case depends on the one before it.
constexpr int NajviacPripadov = 3000;
// The loop stops at this time or at the count above, whichever comes first. The clock is read only
// between cases, so a run already started is not cut short by it.
constexpr auto NajdlhsieTestovanie = std::chrono::seconds(90);

// The order fixes the meaning of podlaSpravy and of the counts printed at the end. No message may
// contain another, or one printed message would be counted twice.
const std::string Spravy[] = {
    Spravy::ChybaSuboru,     Spravy::PrvaNieJeStvorcova, Spravy::DruhaNieJeStvorcova,
    Spravy::ChybaKomplexnej, Spravy::ChybaExponentu,     Spravy::NedostatokPamate,
};

// With adresar set, subor is not used. An empty string in subor is an empty file, which differs
// from no file.
struct Pripad {
    std::optional<std::string> subor;  // nothing: no file at all
    bool adresar = false;              // a directory where the file should be
    std::string vstup;
};

// Every choice comes from the one engine, so a seed gives the same case again only while the order
// and number of draws stay the same. Adding a draw changes what old seeds produce.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : nahoda(seed) {}

    Pripad Vytvor() {
        Pripad pripad;
        // Each value has one chance in ten: mutated files take two (6 and 7) and valid ones two (8
        // and 9).
        switch (Cislo(0, 9)) {
            case 0:
                pripad.subor = std::nullopt;
                break;
            case 1:
                pripad.adresar = true;
                break;
            case 2:
                pripad.subor = NahodneBajty(Cislo(0, 300));
                break;
            case 3:
                // The cut may fall inside a number or leave nothing; a length past the end keeps
                // the whole text.
                pripad.subor = PlatnySubor().substr(0, Cislo(0, 80));
                break;
            case 4:
                pripad.subor = ObrovskePocty();
                break;
            case 5:
                pripad.subor = DlhyRiadok();
                break;
            case 6:
            case 7:
                pripad.subor = Zmutuj(PlatnySubor());
                break;
            default:
                pripad.subor = PlatnySubor();
                break;
        }
        pripad.vstup = Vstup();
        return pripad;
    }

private:
    // Both ends are included, and od must not exceed po.
    int Cislo(int od, int po) { return std::uniform_int_distribution<int>(od, po)(nahoda); }

    template <std::size_t N>
    const char* Vyber(const char* const (&moznosti)[N]) {
        return moznosti[Cislo(0, N - 1)];
    }

    // The single space is listed twice, so it comes up two times in seven. No entry is empty, so
    // neighbouring numbers never run together.
    std::string Oddelovac() { return Vyber({" ", " ", "\n", "\r\n", "\t", "  ", " \n "}); }

    std::string PlatnySubor() {
        static const char* const realne[] = {"1",  "-2.5",    "1e3",    ".5",      "0",
                                             "-0", "1e308",   "1e-320", "-1e-300", "123456.789",
                                             "+7", "3.14159", "2.675",  "-0.004",  "99999999"};
        // Some elements have blanks inside, such as "2-2 i", so one element may span two words.
        static const char* const komplexne[] = {"i",    "2i",    "-3.5i",  "1+2i",   "1-2i",
                                                "3-0i", "4",     "1e2+3i", "0",      "-1e30+1e30i",
                                                "+2i",  "2-2 i", "5+ 1i",  "0.001i", "1.5 +2i"};
        // A size of 0 writes the header "0 0" and no elements; 3 writes "3 3" and nine.
        const int n = Cislo(0, 4);
        const int nk = Cislo(0, 4);
        std::string text = std::to_string(n) + " " + std::to_string(n) + "\n";
        for (int p = 0; p < n * n; ++p) text += Vyber(realne) + Oddelovac();
        text += std::to_string(nk) + Oddelovac() + std::to_string(nk) + "\n";
        for (int p = 0; p < nk * nk; ++p) text += Vyber(komplexne) + Oddelovac();
        if (Cislo(0, 5) == 0) text += "zvysok, ktory sa necita\n";
        return text;
    }

    std::string NahodneBajty(int dlzka) {
        std::string text;
        for (int p = 0; p < dlzka; ++p) {
            // Mostly characters that the readers care about, sometimes any byte at all.
            static const std::string zaujimave = "0123456789 \n\r\t+-.eEi,xI";
            // One character in four is any byte from 0 to 255, zero bytes included.
            text += Cislo(0, 3) == 0 ? static_cast<char>(Cislo(0, 255))
                                     : zaujimave[Cislo(0, zaujimave.size() - 1)];
        }
        return text;
    }

    std::string Zmutuj(std::string text) {
        for (int zmena = Cislo(1, 5); zmena > 0; --zmena) {
            // The size is taken anew for each change because the text grows and shrinks. For an
            // empty text, size() - 1 would wrap, so the place is 0, where only the insertions act.
            const std::size_t kde = text.empty() ? 0 : Cislo(0, text.size() - 1);
            switch (Cislo(0, 3)) {
                case 0:
                    if (!text.empty()) text[kde] = static_cast<char>(Cislo(0, 255));
                    break;
                case 1:
                    text.insert(kde, 1, static_cast<char>(Cislo(0, 255)));
                    break;
                case 2:
                    if (!text.empty()) text.erase(kde, 1);
                    break;
                default:
                    text.insert(kde, NahodneBajty(Cislo(1, 8)));
                    break;
            }
        }
        return text;
    }

    std::string ObrovskePocty() {
        const char* const pocty[] = {"4294967295", "4294967296",           "-1",       "99999",
                                     "65536",      "18446744073709551617", "100000000"};
        const std::string a = Vyber(pocty);
        // The huge size stands either in the first matrix or in the second, after a valid 1 x 1
        // one: "1 1\n5\n65536 65536\n1 2 3 4\n".
        const std::string prva = Cislo(0, 1) ? a + " " + a : "1 1\n5\n" + a + " " + a;
        return prva + "\n1 2 3 4\n";
    }

    std::string DlhyRiadok() {
        // Long stretches of blanks before the 5 and of newlines before the last element push the
        // numbers far apart in the input. The file ends right after "2+3i", with no newline.
        return "1 1" + std::string(Cislo(1000, 200000), Cislo(0, 1) ? ' ' : '\t') + "5\n1 1\n" +
               std::string(Cislo(0, 100000), '\n') + "2+3i";
    }

    std::string Vstup() {
        static const char* const vstupy[] = {
            "",       "abc\n", "99999999999\n", "-3\n-1\n", "2", "-2147483649\n",
            "\n\n\n", "x 3\n", "1e5\n",         "+\n"};
        // The two parts can join: "2" followed by 7 gives "27", while "abc\n" leaves the number on
        // a line of its own. Both may also be left out, giving an empty input.
        std::string text = Cislo(0, 2) == 0 ? Vyber(vstupy) : "";
        if (Cislo(0, 4) != 0) text += std::to_string(Cislo(0, 12)) + (Cislo(0, 3) ? "\n" : "");
        return text;
    }

    std::mt19937_64 nahoda;
};

// The same run through the program's own functions: what it prints, and its exit status.
std::pair<std::string, int> Ocakavany(const Pripad& pripad) {
    std::ostringstream vystup;
    vystup << Banner;
    std::istringstream subor(pripad.subor.value_or(""));
    // No file, or a directory: the stream is failed from the start.
    if (!pripad.subor || pripad.adresar) subor.setstate(std::ios::failbit);
    std::istringstream vstup(pripad.vstup);
    try {
        Matice matice = NacitajMatice(subor);
        VypisNacitane(vystup, matice);
        const std::int32_t exponent = VyziadajExponent(vstup, vystup);
        VypisVysledky(vystup, matice, exponent);
    } catch (const Zastavenie& z) {
        // What was printed before the stop stays, and the message follows it, as the check with
        // ends_with expects of the real run.
        vystup << z.sprava;
        return {vystup.str(), 1};
    }
    return {vystup.str(), 0};
}

TEST(VlastnostiTest, LubovolnyVstupLubovolnyExponent) {
    const std::uint64_t seed = CisloZPremennej("MATICE_SEED", 20261221);
    // Zero means that no single case was asked for.
    const std::uint64_t jedenPripad = CisloZPremennej("MATICE_PRIPAD", 0);
    std::mt19937_64 seedy(seed);
    DocasnyPriecinok koren;
    const fs::path program = PripravProgram(koren.Cesta() / "program", std::nullopt);
    const fs::path subor = koren.Cesta() / "program" / "inputs" / "MATICE.TXT";
    const fs::path inde = koren.Cesta() / "inde";
    fs::create_directories(inde);

    const auto koniec = std::chrono::steady_clock::now() + NajdlhsieTestovanie;
    int pripadov = 0;
    int uplnych = 0;
    int podlaSpravy[std::size(Spravy)] = {};
    for (; pripadov < NajviacPripadov && std::chrono::steady_clock::now() < koniec; ++pripadov) {
        // Each case has a seed of its own, so it can be replayed without the cases before it.
        const std::uint64_t seedPripadu = jedenPripad ? jedenPripad : seedy();
        SCOPED_TRACE("MATICE_PRIPAD=" + std::to_string(seedPripadu));
        const Pripad pripad = Generator(seedPripadu).Vytvor();

        // The last case may have left a file or a directory under this name. When there is no file
        // to write, the inputs folder itself stays missing too.
        fs::remove_all(subor.parent_path());
        if (pripad.adresar) {
            fs::create_directories(subor);
        } else if (pripad.subor) {
            fs::create_directories(subor.parent_path());
            // Binary mode keeps "\r\n" and odd bytes exactly as Ocakavany reads them. The
            // temporary stream closes at the end of the statement, before the program starts.
            std::ofstream(subor, std::ios::binary) << *pripad.subor;
        }
        // Taken after the input is in place, so only what the run adds or removes makes a
        // difference.
        const std::string predtym = ZoznamSuborov(koren.Cesta());
        const Vysledok beh =
            SpustiBezTerminalu({program.string()}, inde, pripad.vstup, std::chrono::seconds(10));

        ASSERT_TRUE(beh.kod == 0 || beh.kod == 1) << "status " << beh.kod;
        ASSERT_EQ(beh.chyby, "");
        ASSERT_EQ(ZoznamSuborov(koren.Cesta()), predtym) << "the run left files behind";
        ASSERT_EQ(beh.vystup.substr(0, Banner.size()), Banner);
        int sprav = 0;
        for (const std::string& sprava : Spravy)
            for (auto kde = beh.vystup.find(sprava); kde != std::string::npos;
                 kde = beh.vystup.find(sprava, kde + 1))
                ++sprav;
        // Status 0 needs no message at all and status 1 exactly one, so the status serves as the
        // expected count.
        ASSERT_EQ(sprav, beh.kod) << beh.vystup;
        if (beh.kod == 1) {
            bool konciSpravou = false;
            for (std::size_t s = 0; s < std::size(Spravy); ++s) {
                const bool tato = beh.vystup.ends_with(Spravy[s]);
                podlaSpravy[s] += tato;
                konciSpravou |= tato;
            }
            ASSERT_TRUE(konciSpravou) << beh.vystup;
        } else {
            ++uplnych;
        }
        // The replay shares its functions with the program, so a fault in them could show on both
        // sides; the checks above do not rely on it.
        const auto [vystup, kod] = Ocakavany(pripad);
        ASSERT_EQ(beh.vystup, vystup);
        ASSERT_EQ(beh.kod, kod);
        // Without this a replay would repeat the same seed until the limits.
        if (jedenPripad) break;
    }
    std::cout << "[ cases    ] " << pripadov << " runs (seed " << seed << "): " << uplnych
              << " complete, by message";
    for (const int pocet : podlaSpravy) std::cout << ' ' << pocet;
    std::cout << "\n";
}

}  // namespace
