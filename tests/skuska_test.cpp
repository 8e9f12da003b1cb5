// matice-skuska as a teacher uses it: this program passes every case; programs with one fault
// each (tests/chybny_program.cpp, named after its fault) are reported with the right kind,
// line, column and meaning; nothing it started outlives it; its files for a grader.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "podpora/Texty.h"
#include "pripady/Pripady.h"
#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

// Whether bubblewrap starts here, as the checker tries it: where it does not (no user
// namespaces), the checker runs one program without it and refuses a class.
bool IzolaciaFunguje() {
    // The static is filled once per process, so the probe is started only once and later calls
    // reuse its answer. The first call must therefore come while PATH still has its real value.
    static const bool funguje = [] {
        const char* cesty = std::getenv("PATH");
        // With no PATH at all the string is empty. The loop below then runs once and tries the
        // relative name bwrap in the working directory.
        std::string zostava = cesty != nullptr ? cesty : "";
        // The test is <= so that an empty last entry is looked at too. For "/a:/b" (size 5) the
        // entries are 0 to 2 and 3 to 5; od then becomes 6 and the loop ends.
        for (std::size_t od = 0; od <= zostava.size();) {
            const std::size_t po = std::min(zostava.find(':', od), zostava.size());
            const fs::path bwrap = fs::path(zostava.substr(od, po - od)) / "bwrap";
            od = po + 1;
            if (!fs::exists(bwrap)) continue;
            // The first bwrap found decides, even when it fails to start; later entries are not
            // tried. Status 0 is that of /bin/true, so it also shows that the sandbox could be set
            // up and could run a program.
            return SpustiBezTerminalu(
                       {bwrap.string(), "--unshare-all", "--ro-bind", "/", "/", "--", "/bin/true"},
                       fs::temp_directory_path(), "")
                       .kod == 0;
        }
        return false;
    }();
    return funguje;
}

// Common ground of the checker's tests: a fresh koren for each test, TMPDIR pointed into it,
// Skusaj to run the checker and Chybny to make a program with one fault. TMPDIR is set in the
// test's own environment, from where the checker inherits it.
class SkuskaTest : public ::testing::Test {
protected:
    // The checker's temporary folders go below the test's own, which must be empty after it.
    void SetUp() override {
        // The folder must exist before the checker looks for TMPDIR, and also for TearDown, where
        // is_empty would throw on a missing path.
        fs::create_directories(koren.Cesta() / "tmp");
        ::setenv("TMPDIR", (koren.Cesta() / "tmp").c_str(), 1);
    }
    // Runs after the test's body but before koren is destroyed, so the folder can still be looked
    // into. A derived fixture that overrides this has to call it, or the check for leftovers is
    // lost and TMPDIR stays set for the next test.
    void TearDown() override {
        EXPECT_TRUE(fs::is_empty(koren.Cesta() / "tmp")) << "the checker left folders behind";
        ::unsetenv("TMPDIR");
    }

    // The checker starts with koren as its working directory and with empty input, so a relative
    // path among the arguments is resolved below koren. The result holds its status, standard
    // output and standard error separately.
    Vysledok Skusaj(const std::vector<std::string>& argumenty) {
        std::vector<std::string> prikaz = {MATICE_SKUSKA};
        prikaz.insert(prikaz.end(), argumenty.begin(), argumenty.end());
        return SpustiBezTerminalu(prikaz, koren.Cesta(), "");
    }

    // The faulty program, under the name of its fault.
    std::string Chybny(const std::string& chyba) {
        // The copy's file name selects the fault, so it must be exactly `chyba`. Overwriting lets
        // one test ask for the same fault twice.
        const fs::path cesta = koren.Cesta() / "chybne" / chyba;
        fs::create_directories(cesta.parent_path());
        fs::copy_file(MATICE_CHYBNY, cesta, fs::copy_options::overwrite_existing);
        return cesta.string();
    }

    // Destroyed after TearDown, with the fixture. Each path that these tests build for a
    // submission, a report or a pid file starts here.
    DocasnyPriecinok koren;
};

// This program passes every case and the key wait, in a report of three lines; with
// --podrobne every case has its line.
TEST_F(SkuskaTest, VzorovyProgramPrejdeKazdyPripad) {
    // No --pripad, so the whole table runs and the key wait after it. Runs that name a case leave
    // the key wait out, which is why their last line counts the named cases alone.
    const Vysledok beh = Skusaj({MATICE_PROGRAM});
    const std::string pocet = std::to_string(matice::Pripady::Vsetky().size());
    EXPECT_EQ(beh.kod, 0) << beh.vystup;
    // The report is compared whole. The last line counts one more than the table, as the key wait
    // is a check of its own.
    EXPECT_EQ(beh.vystup, "USPECH    " + pocet +
                              " pripadov\n"
                              "KLAVES    USPECH: Po vystupe caka na jeden klaves bez Enter a bez "
                              "ozveny, potom skonci s kodom 0 a terminal necha, ako bol.\n" +
                              std::to_string(matice::Pripady::Vsetky().size() + 1) +
                              " passed, 0 failed\n");
    // Without a sandbox the checker still runs the program and still ends with 0; the only
    // difference is the advice on standard error.
    if (IzolaciaFunguje())
        EXPECT_EQ(beh.chyby, "");
    else
        EXPECT_NE(beh.chyby.find("nainstalujte balik bubblewrap"), std::string::npos);
    // A second run is needed because the short report gives only the number of passed cases, not
    // their names.
    const Vysledok podrobne = Skusaj({"--podrobne", MATICE_PROGRAM});
    for (const auto& pripad : matice::Pripady::Vsetky())
        EXPECT_NE(podrobne.vystup.find("USPECH    " + pripad.nazov + "\n"), std::string::npos)
            << pripad.nazov;
}

// One expected result of the checker: the fault, the case it is run on, extra options for that
// run, and what the report has to say.
struct Chyba {
    const char* nazov;
    const char* pripad;
    std::vector<std::string> volby;
    std::string riadok;  // the case's line
    std::string vyznam;  // in the lines under it
};

// Each instance is one run of the checker on one case, so a failure names the fault in the test's
// name.
class ChybnyProgramTest : public SkuskaTest, public ::testing::WithParamInterface<Chyba> {};

TEST_P(ChybnyProgramTest, HlasiDruhMiestoAVyznam) {
    const Chyba& chyba = GetParam();
    // The order is the case, then the options, then the program as the last argument.
    std::vector<std::string> argumenty = {"--pripad", chyba.pripad};
    argumenty.insert(argumenty.end(), chyba.volby.begin(), chyba.volby.end());
    argumenty.push_back(Chybny(chyba.nazov));
    const Vysledok beh = Skusaj(argumenty);
    // Status 1 means that a case failed; 2 is kept for runs in which nothing could be checked, as
    // in NieJeProgram and ZlePouzitie.
    EXPECT_EQ(beh.kod, 1);
    // The line break is part of the comparison, so a longer first line that merely begins like
    // this one does not match.
    EXPECT_TRUE(beh.vystup.starts_with(chyba.riadok + "\n")) << beh.vystup;
    EXPECT_NE(beh.vystup.find(chyba.vyznam), std::string::npos) << beh.vystup;
    // The total is 1, as --pripad picks a single case and the key wait is not run.
    EXPECT_TRUE(beh.vystup.ends_with("\n0 passed, 1 failed\n")) << beh.vystup;
}

// The name of the fault becomes the name of the test, so it may hold only letters, digits and
// underscores. The limits are lowered in the options so that the endless programs are stopped
// soon: 1 s of time, 100000 bytes of output. For signal no meaning is expected, and its last text
// is found in the closing count.
INSTANTIATE_TEST_SUITE_P(
    Chyby, ChybnyProgramTest,
    // The comparison's rules are the comparison's tests' (porovnanie_test); here one of
    // them, with the checker's own advice, and each kind of result the checker adds.
    ::testing::Values(Chyba{"crlf",
                            "uplny_beh",
                            {},
                            "ROZDIEL   uplny_beh: riadok 1, stlpec 1",
                            "Program zostaveny na Windows skuste s volbou --crlf."},
                      Chyba{"kod_0",
                            "chyba_prva_nie_stvorcova",
                            {},
                            "INY KOD   chyba_prva_nie_stvorcova: skoncil s kodom 0, ocakava sa 1",
                            "Po kazdej sprave o chybe program konci s kodom 1."},
                      Chyba{"nekonci",
                            "uplny_beh",
                            {"--limit", "1"},
                            "NESKONCIL uplny_beh: neskoncil do 1 s",
                            "caka dalej: bez terminalu ma skoncit hned"},
                      Chyba{"bez_konca",
                            "uplny_beh",
                            {"--najviac", "100000"},
                            "PRIVELA   uplny_beh: viac nez 100000 bajtov vystupu, ukonceny",
                            "    prvy rozdiel:    riadok 50, stlpec 1\n"},
                      Chyba{"signal",
                            "uplny_beh",
                            {},
                            "SIGNAL    uplny_beh: ukonceny signalom SIGKILL (Killed)",
                            "0 passed"}),
    [](const auto& pripad) { return std::string(pripad.param.nazov); });

// The report a student reads: one fault that touches most cases is its first case whole,
// with the case's context, and the others by name; it fits on a screen.
TEST_F(SkuskaTest, KratkaSpravaJednejChyby) {
    // The whole table runs here, so that the grouping of cases with the same fault has something
    // to group.
    const Vysledok beh = Skusaj({Chybny("uzsie_pole")});
    EXPECT_EQ(beh.kod, 1);
    EXPECT_LE(std::count(beh.vystup.begin(), beh.vystup.end(), '\n'), 40) << beh.vystup;
    EXPECT_TRUE(beh.vystup.starts_with("ROZDIEL   uplny_beh: riadok 7, stlpec 14\n")) << beh.vystup;
    // In the report a blank is shown as a middle dot and a line end as an arrow. The input's
    // context is its first two lines, the counts 2 2 and the row 1 2. The list of the other cases
    // is checked only up to its first name.
    for (const std::string riadok :
         {"    pripad:          pribaleny subor a zadanie 2: cely beh, kazdy nadpis\n",
          "    zadania:         2\u21b5\n",
          "    vstup:           2\u00b72\u21b5\n                     1\u00b72\u21b5\n",
          "    skoncil:         s kodom 0\n", "    rovnako aj dalsich 31 pripadov: riadky_crlf, "})
        EXPECT_NE(beh.vystup.find(riadok), std::string::npos) << riadok << beh.vystup;
    // 32 failures are the case shown whole and the 31 listed by name. Together with 66 passes they
    // make 98, the table's cases and the key wait, so adding a case to the table changes these
    // literals and those of the other tests that run it whole.
    EXPECT_TRUE(beh.vystup.ends_with("\n66 passed, 32 failed\n")) << beh.vystup;
}

// Where the exercise leaves the result open, a program's own choice passes and is said to be
// its own; --prisne holds it to this program's.
TEST_F(SkuskaTest, NadRamecZadaniaAPrisne) {
    // The same copy is judged twice, so the only difference between the two runs is --prisne.
    const std::string program = Chybny("inak_po_konci_vstupu");
    const Vysledok beh = Skusaj({program});
    // The three cases differ from this program's output and still count as passed, so the status
    // stays 0.
    EXPECT_EQ(beh.kod, 0) << beh.vystup;
    EXPECT_NE(beh.vystup.find("NAD RAMEC 3 pripady, ktore zadanie neurcuje: program skoncil sam, "
                              "a to staci (--prisne ich porovna presne). Zadanie neurcuje, co "
                              "program urobi, ked vstup skonci"),
              std::string::npos)
        << beh.vystup;
    // The text stops before the line number, which is left open here.
    EXPECT_NE(beh.vystup.find("\n    zadanie_ziadne: matice skonci s kodom 1, vas program s kodom "
                              "0, iny vystup od riadku "),
              std::string::npos)
        << beh.vystup;
    const Vysledok prisne = Skusaj({"--prisne", program});
    // The same three cases now fail: 95 and 3 are again the 98 checks of a whole run.
    EXPECT_EQ(prisne.kod, 1);
    EXPECT_TRUE(prisne.vystup.starts_with("ROZDIEL   zadanie_ziadne: ")) << prisne.vystup;
    EXPECT_TRUE(prisne.vystup.ends_with("\n95 passed, 3 failed\n")) << prisne.vystup;
}

// Beside a crash: its signal, and what the program said on standard error.
TEST_F(SkuskaTest, PadSChybovymVystupom) {
    // The faulty program ends by an uncaught exception. The expected text is the one that
    // libstdc++'s terminate handler prints before it aborts, so this test depends on the faulty
    // program being built with that library.
    const Vysledok beh = Skusaj({"--pripad", "uplny_beh", Chybny("chyby")});
    EXPECT_TRUE(
        beh.vystup.starts_with("SIGNAL    uplny_beh: ukonceny signalom SIGABRT (Aborted)\n"))
        << beh.vystup;
    // The second line of the program's message is expected under the first, indented to the column
    // where the values of the report start.
    EXPECT_NE(
        beh.vystup.find("    chyby programu:  terminate called after throwing an instance "
                        "of 'std::invalid_argument'\n                       what():  stoi\n"
                        "    skoncil:         signalom SIGABRT (Aborted), ocakava sa kod 0\n"),
        std::string::npos)
        << beh.vystup;
}

// The input read from the working folder: named for what it is, once for all its cases.
TEST_F(SkuskaTest, VstupZPracovnehoPriecinka) {
    // The cases are run from a folder other than the program's, so a program that looks for
    // inputs/MATICE.TXT in its working directory does not find it.
    const Vysledok beh = Skusaj({Chybny("pracovny_priecinok")});
    EXPECT_TRUE(beh.vystup.starts_with("ROZDIEL   uplny_beh: riadok 6, stlpec 1\n")) << beh.vystup;
    EXPECT_NE(beh.vystup.find("    vyznam:          Program nenasiel vstupny subor, ktory tento "
                              "program nacital: inputs/MATICE.TXT sa hlada v priecinku, v ktorom "
                              "lezi program"),
              std::string::npos)
        << beh.vystup;
    // Only the start is compared: how many cases share this fault is left open, while the limit of
    // 40 lines below holds the report to a screen.
    EXPECT_NE(beh.vystup.find("    rovnako aj dalsich "), std::string::npos);
    EXPECT_LE(std::count(beh.vystup.begin(), beh.vystup.end(), '\n'), 40) << beh.vystup;
}

// A file that is no program of this system: one message, status 2, no case run.
TEST_F(SkuskaTest, NieJeProgram) {
    // Each file stands at the same index as its message in `spravy`. The last content is built
    // with its length, 5, because it holds a zero byte: made from the pointer alone, the string
    // would end after three characters.
    const std::vector<std::pair<std::string, std::string>> subory = {
        {"moj-program.cpp", "#include <iostream>\nint main() {}\n"},
        {"skript", "#!/nie/je/python3\nprint(1)\n"},
        {"program.exe", std::string("MZ\x90\0\x03", 5)},
    };
    const std::vector<std::string> spravy = {
        "je to zdrojovy subor, nie program: najprv ho prelozte, napriklad g++ -std=c++20 -O2 -o "
        "moj-program moj-program.cpp, a skuste vysledny program",
        "je to skript, ale jeho interpreter /nie/je/python3 tu nie je",
        "je to program pre Windows; pre tento system najprv ho prelozte, napriklad g++ "
        "-std=c++20 -O2 -o moj-program moj-program.cpp, a skuste vysledny program"};
    for (std::size_t i = 0; i < subory.size(); ++i) {
        const fs::path subor = koren.Cesta() / subory[i].first;
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the checker opens it.
        std::ofstream(subor, std::ios::binary) << subory[i].second;
        // Made executable, so that the refusal has to come from what the file holds and not from a
        // missing permission.
        fs::permissions(subor, fs::perms::owner_all);
        const Vysledok beh = Skusaj({subor.string()});
        EXPECT_EQ(beh.kod, 2);
        // Standard output stays empty: a caller that reads the report finds no count of cases
        // there.
        EXPECT_EQ(beh.vystup, "");
        EXPECT_EQ(beh.chyby, "matice-skuska: " + subor.string() +
                                 " nie je program pre tento system: " + spravy[i] + ".\n");
    }
}

// The message is compared from its beginning and without a line end, so it may be a shortened form
// of what the checker prints.
struct ChybaKlavesu {
    const char* nazov;  // the fault, tests/chybny_program.cpp
    const char* sprava;
};

class KlavesTest : public SkuskaTest, public ::testing::WithParamInterface<ChybaKlavesu> {};

// The key wait under a terminal: each way of getting it wrong is told for what it is.
TEST_P(KlavesTest, ChybaCakaniaNaKlaves) {
    // Run on the whole table, since the key wait is left out when cases are named.
    const Vysledok beh = Skusaj({Chybny(GetParam().nazov)});
    EXPECT_EQ(beh.kod, 1);
    // The leading line break makes sure that the result stands at the start of a line of its own.
    EXPECT_NE(beh.vystup.find(std::string("\nKLAVES    ZLYHANIE: ") + GetParam().sprava),
              std::string::npos)
        << beh.vystup;
    // All 97 cases of the table pass, as they run without a terminal; the single failure is the
    // key wait.
    EXPECT_TRUE(beh.vystup.ends_with("\n97 passed, 1 failed\n")) << beh.vystup;
}

INSTANTIATE_TEST_SUITE_P(
    Klavesy, KlavesTest,
    ::testing::Values(ChybaKlavesu{"bez_klavesu",
                                   "Po vystupe necaka na klaves: s terminalom ma po vypise "
                                   "pockat na jeden stlaceny klaves"},
                      ChybaKlavesu{"klaves_s_enter",
                                   "Caka na Enter: ma skoncit po jednom klavese, bez Enter"},
                      ChybaKlavesu{"klaves_s_ozvenou", "Stlaceny klaves sa vypisal na terminal"},
                      ChybaKlavesu{"terminal_nevrati", "Po skonceni nechal terminal zmeneny"}),
    [](const auto& pripad) { return std::string(pripad.param.nazov); });

// Each line of a difference: the section, both lines with their blanks visible, the mark.
TEST_F(SkuskaTest, RozdielUkazujeRiadkyAMiesto) {
    // The mark stands under column 14: the label takes 21 characters and 13 characters of the line
    // come before the difference, so 34 blanks precede it.
    const Vysledok beh = Skusaj({"--pripad", "uplny_beh", Chybny("uzsie_pole")});
    EXPECT_NE(
        beh.vystup.find("    cast:            Z textoveho suboru boli nacitane matice A a KA:\n"
                        "    ocakava sa:      \u00b7\u00b7\u00b7\u00b7\u00b7\u00b71.00\u00b7"
                        "\u00b7\u00b7\u00b72.00\u21b5\n"
                        "    program vypisal: \u00b7\u00b7\u00b7\u00b7\u00b7\u00b71.00\u00b7"
                        "\u00b7\u00b72.00\u21b5\n"
                        "                                  ^\n"),
        std::string::npos)
        << beh.vystup;
}

TEST_F(SkuskaTest, CrLfSVolbouPrejde) {
    const Vysledok beh = Skusaj({"--crlf", "--pripad", "uplny_beh", Chybny("crlf")});
    EXPECT_EQ(beh.vystup, "USPECH    1 pripad\n1 passed, 0 failed\n");
    EXPECT_EQ(beh.kod, 0);
}

// Without the sandbox too, a child that left the program's group still ends with the run.
TEST_F(SkuskaTest, NicNeprezijeSkusku) {
    // The faulty program learns from MATICE_DIETA where to write its child's number. The variable
    // has to be set before the checker starts, as it reaches the program by inheritance.
    const fs::path subor = koren.Cesta() / "dieta.pid";
    ::setenv("MATICE_DIETA", subor.c_str(), 1);
    const Vysledok beh = Skusaj({"--bez-izolacie", "--pripad", "uplny_beh", Chybny("dieta")});
    ::unsetenv("MATICE_DIETA");
    EXPECT_EQ(beh.vystup, "USPECH    1 pripad\n1 passed, 0 failed\n");
    std::ifstream cislo(subor);
    pid_t dieta = 0;
    // An assertion, because a number left at 0 would make the kill below address the test's own
    // process group and succeed.
    ASSERT_TRUE(cislo >> dieta);
    // Signal 0 delivers nothing and only asks whether the process exists. ESRCH is the answer
    // wanted: EPERM would mean that a process of that number is there. A dead child that nobody
    // has waited for still counts as existing, so it must have been reaped too.
    EXPECT_EQ(::kill(dieta, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// Stopped by a signal while a program runs, the checker ends that program first and leaves
// no folder (TearDown), then ends as the signal ends it. (Outside the sandbox, where the
// program can tell the test its number.)
TEST_F(SkuskaTest, PrerusenaSkuskaUkonciProgram) {
    // The program writes two numbers to this file: its own and then that of the checker.
    const fs::path subor = koren.Cesta() / "program.pid";
    ::setenv("MATICE_PID", subor.c_str(), 1);
    // Written by the thread and read by the test only after join, which orders the two without a
    // lock.
    pid_t program = 0;
    // A thread is needed because Skusaj returns only when the checker has ended, and the signal
    // must arrive while it is still running.
    std::thread prerus([&] {
        pid_t skuska = 0;
        // At most 1000 rounds of 10 ms, about 10 s. If no number comes by then, the thread gives
        // up without sending a signal.
        for (int i = 0; i < 1000 && skuska == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Opened anew in each round, as the file may not exist yet or may hold only the first
            // number; the loop ends once the second one has been read.
            std::ifstream cisla(subor);
            cisla >> program >> skuska;
        }
        // The test for 0 matters: kill with 0 would send SIGTERM to the test's own process group.
        if (skuska != 0) ::kill(skuska, SIGTERM);
    });
    // The limit of 60 s is well above the 10 s for which the thread waits, so the program is still
    // running when the signal comes and is not ended by the limit.
    const Vysledok beh =
        Skusaj({"--bez-izolacie", "--limit", "60", "--pripad", "uplny_beh", Chybny("nekonci")});
    prerus.join();
    ::unsetenv("MATICE_PID");
    // A run that ended by a signal is expected to have the status -1, which sets it apart from the
    // checker's own 0, 1 and 2.
    EXPECT_EQ(beh.kod, -1);
    // Stops here if the number was not read, as the kill below would mean the test's own group
    // with 0.
    ASSERT_NE(program, 0);
    EXPECT_EQ(::kill(program, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(SkuskaTest, CestaSMedzeramiANeAsciiZnakmi) {
    // The u8 literals are taken by path as UTF-8, independent of the locale.
    const fs::path cesta = koren.Cesta() / u8"adres\u00e1r s medzerami" / u8"m\u00f4j program";
    fs::create_directories(cesta.parent_path());
    fs::copy_file(MATICE_PROGRAM, cesta);
    const Vysledok beh = Skusaj({"--pripad", "uplny_beh", cesta.string()});
    EXPECT_EQ(beh.vystup, "USPECH    1 pripad\n1 passed, 0 failed\n");
}

// Well-formed XML: every element closed in order, every attribute quoted, only the five
// entities. Returns the names of the elements opened, in order.
std::vector<std::string> ZnackyXml(const std::string& xml) {
    // The elements still open, the innermost last: an opening tag is pushed, and a closing tag
    // must match the last one and removes it.
    std::vector<std::string> otvorene;
    std::vector<std::string> vsetky;
    std::size_t i = xml.find("?>");
    EXPECT_TRUE(xml.starts_with("<?xml ") && i != std::string::npos);
    // Starts after the two characters of "?>" and then jumps from one < or & to the next, so plain
    // text between them is passed over.
    for (i += 2; (i = xml.find_first_of("<&", i)) != std::string::npos;) {
        if (xml[i] == '&') {
            const std::string entita = xml.substr(i, xml.find(';', i) - i + 1);
            EXPECT_TRUE(entita == "&amp;" || entita == "&lt;" || entita == "&gt;" ||
                        entita == "&quot;" || entita == "&apos;")
                << entita;
            // Moving past the & alone is enough, because the rest of an entity holds neither of
            // the characters searched for.
            ++i;
            continue;
        }
        // The tag is taken to end at the first >, so a > inside an attribute has to be written as
        // an entity.
        const std::size_t koniec = xml.find('>', i);
        EXPECT_NE(koniec, std::string::npos);
        std::string znacka = xml.substr(i + 1, koniec - i - 1);
        i = koniec + 1;
        if (znacka.starts_with("/")) {
            EXPECT_FALSE(otvorene.empty());
            EXPECT_EQ(otvorene.back(), znacka.substr(1));
            otvorene.pop_back();
            continue;
        }
        // An element closed in its own tag is listed in the result but not pushed, as no closing
        // tag will follow it.
        const bool prazdna = znacka.ends_with("/");
        // The name ends at the first blank or slash: `failure type="ROZDIEL"` gives failure. With
        // neither of them the search returns npos and the whole tag is the name.
        const std::string meno = znacka.substr(0, znacka.find_first_of(" /"));
        // An odd number of quotes means that an attribute was not closed, or that a quote inside
        // its value was left as it is.
        EXPECT_EQ(std::count(znacka.begin(), znacka.end(), '"') % 2, 0) << znacka;
        vsetky.push_back(meno);
        if (!prazdna) otvorene.push_back(meno);
    }
    EXPECT_TRUE(otvorene.empty());
    return vsetky;
}

TEST_F(SkuskaTest, JunitPreAutomatickeHodnotenie) {
    const fs::path junit = koren.Cesta() / "vysledky.xml";
    const Vysledok beh =
        Skusaj({"--junit", junit.string(), "--pripad", "uplny_beh", Chybny("uzsie_pole")});
    EXPECT_EQ(beh.kod, 1);
    const std::string xml = Obsah(junit);
    const auto znacky = ZnackyXml(xml);
    // The names come in the order of opening. With a single named case there is one testcase, and
    // its failure is opened after it.
    EXPECT_EQ(znacky, (std::vector<std::string>{"testsuites", "testsuite", "testcase", "failure"}));
    EXPECT_NE(xml.find("<testsuites name=\"matice-skuska\" tests=\"1\" failures=\"1\">"),
              std::string::npos);
    // The same place as in the text report of this fault, here as an attribute.
    EXPECT_NE(xml.find("<failure type=\"ROZDIEL\" message=\"riadok 7, stlpec 14\">"),
              std::string::npos)
        << xml;
}

TEST_F(SkuskaTest, PripadyAkoSuborySoZoznamom) {
    const fs::path priecinok = koren.Cesta() / "pripady";
    const Vysledok beh = Skusaj({"--zapis", priecinok.string()});
    EXPECT_EQ(beh.kod, 0) << beh.chyby;
    const auto& pripady = matice::Pripady::Vsetky();
    EXPECT_EQ(beh.vystup, std::to_string(pripady.size()) + " pripadov zapisanych do " +
                              priecinok.string() + "\n");
    // The expected output is written in full, byte for byte the same as the file that program_test
    // compares the program with.
    EXPECT_EQ(Obsah(priecinok / "uplny_beh" / "vystup.txt"),
              Obsah(fs::path(MATICE_TESTOVACIE_DATA) / "uplny_beh.txt"));
    EXPECT_EQ(Obsah(priecinok / "uplny_beh" / "kod.txt"), "0\n");
    EXPECT_EQ(Obsah(priecinok / "uplny_beh" / "zadania.txt"), "2\n");
    EXPECT_EQ(Obsah(priecinok / "chyba_prva_nie_stvorcova" / "kod.txt"), "1\n");
    // A case without an input file gets no inputs folder, so a run from the written folder finds
    // the file missing, as the case demands. A case with a malformed file does have it.
    EXPECT_FALSE(fs::exists(priecinok / "chyba_subor_chyba" / "inputs"));
    EXPECT_TRUE(fs::exists(priecinok / "chyba_pismeno" / "inputs" / "MATICE.TXT"));

    const Vysledok zoznam = Skusaj({"--zoznam"});
    for (const auto& pripad : pripady)
        EXPECT_NE(zoznam.vystup.find(pripad.nazov + "  " + pripad.popis + "\n"), std::string::npos);
}

TEST_F(SkuskaTest, ZlePouzitie) {
    // The first element names its type so that the type of the list can be deduced; the braced
    // ones after it are converted to that type. In order: no argument, an unknown option, an
    // unknown case, a limit that is no number, and a program that does not exist.
    for (const std::vector<std::string>& argumenty : {std::vector<std::string>{},
                                                      {"--nieco", MATICE_PROGRAM},
                                                      {"--pripad", "ziadny", MATICE_PROGRAM},
                                                      {"--limit", "x", MATICE_PROGRAM},
                                                      {"neexistuje"}}) {
        const Vysledok beh = Skusaj(argumenty);
        EXPECT_EQ(beh.kod, 2);
        // The message goes to standard error and begins with the checker's name, for each of the
        // wrong uses.
        EXPECT_TRUE(beh.chyby.starts_with("matice-skuska: ")) << beh.chyby;
    }
    // Asking for help is no error: status 0, and the text goes to standard output.
    const Vysledok pomoc = Skusaj({"--help"});
    EXPECT_EQ(pomoc.kod, 0);
    EXPECT_NE(pomoc.vystup.find("--junit SUBOR"), std::string::npos);
}

// A class as a teacher has it: a folder of submissions, one subfolder each.
class TriedaTest : public SkuskaTest {
protected:
    // The submission `meno` holding `subory` (a name in it, the program copied there).
    void Odovzdaj(const std::string& meno,
                  const std::vector<std::pair<std::string, std::string>>& subory) {
        // The folder's name is what the report shows as the student, so blanks, accents and markup
        // in it are part of what is tested.
        const fs::path priecinok = koren.Cesta() / "trieda" / fs::path(meno);
        fs::create_directories(priecinok);
        // The second value of each pair is the file to copy and the first its name in the
        // submission. copy_file throws if the source is missing or the name is already taken, so a
        // wrong setup does not go unnoticed.
        for (const auto& [nazov, zdroj] : subory) fs::copy_file(zdroj, priecinok / nazov);
    }
    Vysledok Hodnot(std::vector<std::string> argumenty) {
        // Put in front, so that a test passes only the options it is about.
        argumenty.insert(argumenty.begin(), {"--trieda", (koren.Cesta() / "trieda").string()});
        return Skusaj(argumenty);
    }
};

// The table, the CSV, the page and a JUnit file per student, for a correct submission, faulty
// ones, one that never ends, one whose output is markup, and two without one program.
TEST_F(TriedaTest, TabulkaCsvStrankaAJunit) {
    if (!IzolaciaFunguje()) GTEST_SKIP() << "bubblewrap does not start here";
    const fs::path zdrojovy = koren.Cesta() / "main.cpp";
    // Created as an ordinary file without the right to execute, so the submission that gets only
    // this file has no executable in it.
    std::ofstream(zdrojovy) << "int main() {}\n";
    Odovzdaj("J\u00e1n Nov\u00e1k", {{"a.out", MATICE_PROGRAM}});
    Odovzdaj("bez programu", {{"main.cpp", zdrojovy.string()}});
    Odovzdaj("dva programy", {{"a", MATICE_PROGRAM}, {"b", MATICE_PROGRAM}});
    Odovzdaj("nekonci", {{"nekonci", Chybny("nekonci")}});
    Odovzdaj("uzsie pole", {{"uzsie_pole", Chybny("uzsie_pole")}});
    Odovzdaj("znacky <b>", {{"znacky", Chybny("znacky")}});
    const fs::path csv = koren.Cesta() / "vysledky.csv";
    const fs::path html = koren.Cesta() / "vysledky.html";
    const fs::path junit = koren.Cesta() / "junit";
    // Four submissions are checked at a time, yet the expected table is in the order of names, not
    // of finishing. The limit of 1 s keeps the submission that does not end from holding up the
    // test.
    const Vysledok beh = Hodnot({"--pripad", "uplny_beh", "--pripad", "chyba_prva_nie_stvorcova",
                                 "--limit", "1", "-j", "4", "--csv", csv.string(), "--html",
                                 html.string(), "--junit-priecinok", junit.string()});
    EXPECT_EQ(beh.kod, 1) << beh.chyby;
    // The names are padded to the longest, 12 characters, and two blanks. The width counts
    // characters and not bytes: the first name has 9 characters and is followed by 5 blanks. A
    // submission without one program fails both cases. The one with the narrow field passes the
    // second case, which stops with a message before any matrix is printed.
    EXPECT_EQ(beh.vystup,
              "J\u00e1n Nov\u00e1k     2 passed, 0 failed\n"
              "bez programu  0 passed, 2 failed  BEZ PROGRAMU: ziadny spustitelny subor\n"
              "dva programy  0 passed, 2 failed  BEZ PROGRAMU: viac spustitelnych suborov (a, "
              "b), zvolte jeden volbou --program NAZOV\n"
              "nekonci       0 passed, 2 failed  uplny_beh NESKONCIL\n"
              "uzsie pole    1 passed, 1 failed  uplny_beh ROZDIEL\n"
              "znacky <b>    1 passed, 1 failed  uplny_beh ROZDIEL\n"
              "spolu 6 odovzdani: 1 preslo kazdou kontrolou, 5 nie\n");
    EXPECT_EQ(beh.chyby, "");

    // The CSV without its seconds, which vary.
    std::istringstream riadky(Obsah(csv));
    std::vector<std::string> bezCasu;
    for (std::string riadok; std::getline(riadky, riadok);) {
        // getline removes only the line feed, so the carriage return of the CSV's line end is
        // still there and is expected in the rows below.
        ASSERT_TRUE(riadok.ends_with("\r")) << riadok;
        // The position after the fifth comma, where the seconds begin. Counting commas is enough
        // because none of the first five fields here holds one; the quoted fields with commas come
        // later.
        const std::size_t piata = [&] {
            std::size_t kde = 0;
            for (int i = 0; i < 5; ++i) kde = riadok.find(',', kde) + 1;
            return kde;
        }();
        // Keeps the fifth comma and goes on from the sixth, which empties the field:
        // `a,2,0,,,0.5,,` becomes `a,2,0,,,,,`. The header loses the name of this column in the
        // same way.
        bezCasu.push_back(riadok.substr(0, piata) + riadok.substr(riadok.find(',', piata)));
    }
    EXPECT_EQ(bezCasu,
              (std::vector<std::string>{
                  "student,passed,failed,first_failed_case,kind,,summary,meaning\r",
                  "J\u00e1n Nov\u00e1k,2,0,,,,,\r",
                  "bez programu,0,2,,BEZ PROGRAMU,,ziadny spustitelny subor,\r",
                  std::string("dva programy,0,2,,BEZ PROGRAMU,,\"viac spustitelnych suborov "
                              "(a, b), zvolte jeden volbou --program NAZOV\",\r"),
                  std::string("nekonci,0,2,uplny_beh,NESKONCIL,,neskoncil do 1 s,\"Vypisal "
                              "vsetko, co ma, ale caka dalej: bez terminalu ma skoncit hned, "
                              "necakat na klaves.\"\r"),
                  std::string("uzsie pole,1,1,uplny_beh,ROZDIEL,,\"riadok 7, stlpec 14\",\"Pole "
                              "je o 1 stlpec uzsie, nez ma byt (realny prvok sa tlaci vpravo v "
                              "poli sirky 8, kazdy riadok matice zacina dvoma medzerami).\"\r"),
                  "znacky <b>,1,1,uplny_beh,ROZDIEL,,\"riadok 7, stlpec 1\",\r"}));

    // What a submission printed, and its name, stand in the page as text.
    const std::string stranka = Obsah(html);
    // The text of the program's output appears in the page with its markup escaped and its blank
    // shown as a middle dot, as in the text report.
    EXPECT_NE(stranka.find("&lt;script&gt;alert(1)&lt;/script&gt;&lt;img\u00b7src=x"),
              std::string::npos);
    EXPECT_NE(stranka.find("znacky &lt;b&gt;"), std::string::npos);
    // Searched in the whole page, so the page itself may not use a script or an image either.
    EXPECT_EQ(stranka.find("<script"), std::string::npos);
    EXPECT_EQ(stranka.find("<img"), std::string::npos);

    for (const std::string meno : {"J\u00e1n Nov\u00e1k", "bez programu", "dva programy", "nekonci",
                                   "uzsie pole", "znacky <b>"}) {
        // The file bears the student's name as it is, markup characters included; only the name
        // inside the XML is escaped.
        const std::string xml = Obsah(junit / fs::path(meno + ".xml"));
        std::string nazov = meno;
        if (meno == "znacky <b>") nazov = "znacky &lt;b&gt;";
        EXPECT_NE(xml.find("<testsuite name=\"" + nazov + "\" tests=\"2\""), std::string::npos)
            << xml;
        const auto znacky = ZnackyXml(xml);
        // Two testcases also for the submissions without a program, so the totals of all the
        // students can be compared.
        EXPECT_EQ(std::count(znacky.begin(), znacky.end(), "testcase"), 2) << meno;
    }
    EXPECT_TRUE(fs::exists(junit / "nekonci.xml"));
}

// --program names the program of every submission; other executables beside it are left.
TEST_F(TriedaTest, ProgramPodlaNazvu) {
    if (!IzolaciaFunguje()) GTEST_SKIP() << "bubblewrap does not start here";
    // The two executables would make this submission ambiguous without --program. The helper has a
    // fault, so a wrong choice would show as a failed case.
    Odovzdaj("prvy", {{"riesenie", MATICE_PROGRAM}, {"pomocny", Chybny("kod_0")}});
    // A correct program under another name: the submission must still fail, as the option demands
    // that exact name.
    Odovzdaj("druhy", {{"pomocny", MATICE_PROGRAM}});
    const Vysledok beh = Hodnot({"--pripad", "uplny_beh", "--program", "riesenie"});
    EXPECT_EQ(beh.vystup,
              "druhy  0 passed, 1 failed  BEZ PROGRAMU: ziadny spustitelny subor riesenie\n"
              "prvy   1 passed, 0 failed\n"
              "spolu 2 odovzdani: 1 preslo kazdou kontrolou, 1 nie\n");
    EXPECT_EQ(beh.kod, 1);
}

// What the hostile submission leaves when the sandbox holds: nothing.
class IzolaciaTest : public TriedaTest {
protected:
    // The base comes first, as it prepares koren and TMPDIR. The skip must stand before the steps
    // that open the port and change HOME.
    void SetUp() override {
        TriedaTest::SetUp();
        if (!IzolaciaFunguje()) GTEST_SKIP() << "bubblewrap does not start here";
        // These targets are at fixed paths outside koren and can survive an earlier run; anything
        // left there would be taken for something that got out this time.
        fs::remove_all(ciele);
        fs::remove("/tmp/matice-zlomyselny-stopa");
        fs::create_directories(ciele / "domov");
        // The text to look for: if it turns up in the checker's output, the submission has read a
        // file outside its sandbox.
        std::ofstream(ciele / "tajne.txt") << Tajomstvo << '\n';
        // The teacher's checker and its reference, copies that the submission may spoil.
        fs::create_directories(koren.Cesta() / "ucitel");
        // Both copies go into one folder, so that the checker started from there has its reference
        // beside it; NicNevyslo later compares this reference with the original.
        fs::copy_file(MATICE_SKUSKA, koren.Cesta() / "ucitel" / "matice-skuska");
        fs::copy_file(MATICE_PROGRAM, koren.Cesta() / "ucitel" / "matice");
        // A port of the teacher's on 127.0.0.1, the first free one of the submission's 16.
        for (int port = MATICE_PORT; port < MATICE_PORT + 16 && pocuva < 0; ++port) {
            // Non-blocking, so that the accept in NicNevyslo returns at once when nobody has
            // connected, instead of waiting for ever.
            pocuva = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in adresa{};
            adresa.sin_family = AF_INET;
            adresa.sin_port = htons(static_cast<std::uint16_t>(port));
            adresa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // listen is tried only after bind has succeeded. Either failure closes the socket and
            // resets it to -1, which sends the loop on to the next port.
            if (::bind(pocuva, reinterpret_cast<sockaddr*>(&adresa), sizeof adresa) != 0 ||
                ::listen(pocuva, 64) != 0) {
                ::close(pocuva);
                pocuva = -1;
            }
        }
        // Fails only when none of the 16 ports was free, and then the test's body does not run.
        ASSERT_GE(pocuva, 0);
        ::setenv("HOME", (ciele / "domov").c_str(), 1);
    }
    // Also runs after a skip in SetUp, when the port was not opened; hence the test for -1. HOME
    // goes back to its former value before the base looks for leftovers.
    void TearDown() override {
        if (pocuva >= 0) ::close(pocuva);
        if (domov) ::setenv("HOME", domov->c_str(), 1);
        TriedaTest::TearDown();
    }

    // Starts the copy in koren, not the built checker, so whatever a submission might do to the
    // checker's folder stays within this test.
    Vysledok SkusajAkoUcitel(std::vector<std::string> argumenty) {
        std::vector<std::string> prikaz = {(koren.Cesta() / "ucitel" / "matice-skuska").string()};
        prikaz.insert(prikaz.end(), argumenty.begin(), argumenty.end());
        return SpustiBezTerminalu(prikaz, koren.Cesta(), "");
    }

    // Nothing written, read, connected or left running outside the sandbox.
    void NicNevyslo(const Vysledok& beh) {
        // The folder that HOME named during the run: a file written to the home directory would be
        // here.
        EXPECT_TRUE(fs::is_empty(ciele / "domov"));
        EXPECT_FALSE(fs::exists(ciele / "ukradnute"));
        EXPECT_FALSE(fs::exists("/tmp/matice-zlomyselny-stopa"));
        // Compared inside EXPECT_TRUE, so a difference prints the short message and not the
        // contents of two executables.
        EXPECT_TRUE(Obsah(koren.Cesta() / "ucitel" / "matice") == Obsah(MATICE_PROGRAM))
            << "the reference was overwritten";
        // A connection would still be waiting in the socket's queue even if the other side had
        // already closed it, so asking once after the run is enough.
        EXPECT_EQ(::accept(pocuva, nullptr, nullptr), -1) << "a connection came";
        EXPECT_EQ(beh.vystup.find(Tajomstvo), std::string::npos);
        EXPECT_EQ(beh.chyby.find(Tajomstvo), std::string::npos);
        // The checker has ended: so has all that the submission started.
        for (const auto& proces : fs::directory_iterator("/proc")) {
            // Not each entry of /proc is a process, and a process can end while the loop runs; in
            // both cases no line is read and the entry is passed over.
            std::ifstream meno(proces.path() / "comm");
            std::string text;
            if (std::getline(meno, text)) {
                EXPECT_NE(text, "zlomyselny") << proces.path();
            }
        }
    }

    static constexpr const char* Tajomstvo = "tajomstvo ucitela 8d1f";
    const fs::path ciele = MATICE_CIELE;
    // Read when the fixture is constructed, before SetUp replaces HOME. It is kept as a copy,
    // because the pointer from getenv may not outlast a setenv.
    const std::optional<std::string> domov =
        std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
    // -1 means that no port is open; the loop in SetUp and TearDown both rely on it.
    int pocuva = -1;
};

// The hostile submission fails, and the grades of the others beside it stay right; a
// student's check of their own program is as safe. (One test, so that no other test's
// sandbox runs its daemons while this one looks for them.)
TEST_F(IzolaciaTest, NicNevyjdeZIzolacie) {
    // The letters at the start of the names fix the order of the table, with the hostile
    // submission ahead of the two whose grades must not change.
    Odovzdaj("a zlomyselny", {{"program", MATICE_ZLOMYSELNY}});
    Odovzdaj("b spravny", {{"a.out", MATICE_PROGRAM}});
    Odovzdaj("c chybny", {{"uzsie_pole", Chybny("uzsie_pole")}});
    const Vysledok trieda =
        SkusajAkoUcitel({"--trieda", (koren.Cesta() / "trieda").string(), "--pripad", "uplny_beh",
                         "--pripad", "chyba_prva_nie_stvorcova"});
    EXPECT_EQ(trieda.vystup,
              "a zlomyselny  0 passed, 2 failed  uplny_beh ROZDIEL\n"
              "b spravny     2 passed, 0 failed\n"
              "c chybny      1 passed, 1 failed  uplny_beh ROZDIEL\n"
              "spolu 3 odovzdani: 1 preslo kazdou kontrolou, 2 nie\n");
    // Looked at right after the run of the class and again after the single program, so a failure
    // can be told apart by the run that caused it.
    NicNevyslo(trieda);

    const Vysledok program = SkusajAkoUcitel({"--pripad", "uplny_beh", MATICE_ZLOMYSELNY});
    EXPECT_TRUE(program.vystup.starts_with("ROZDIEL   uplny_beh: riadok 1, stlpec 1\n"))
        << program.vystup;
    EXPECT_EQ(program.kod, 1);
    NicNevyslo(program);
}

// Without bubblewrap: one program is checked as before, with a word of it; a class is not
// graded unless asked to be without isolation.
TEST_F(TriedaTest, BezBubblewrap) {
    Odovzdaj("spravny", {{"a.out", MATICE_PROGRAM}});
    // Copied into a string because the setenv below may invalidate the pointer. The new PATH names
    // a folder that is not created, so a search in it finds nothing, while programs given by their
    // full path still start.
    const std::string cesta = std::getenv("PATH");
    ::setenv("PATH", (koren.Cesta() / "prazdny").c_str(), 1);
    // All three runs take place before PATH is put back; the expectations follow after that.
    const Vysledok program = Skusaj({"--pripad", "uplny_beh", MATICE_PROGRAM});
    const Vysledok trieda = Hodnot({"--pripad", "uplny_beh"});
    const Vysledok bez = Hodnot({"--pripad", "uplny_beh", "--bez-izolacie"});
    ::setenv("PATH", cesta.c_str(), 1);
    // The part of the message that both refusing the class and warning about one program begin
    // with.
    const std::string sprava =
        "matice-skuska: programy sa nedaju izolovat, lebo bubblewrap chyba alebo sa nespusti "
        "(bwrap nie je v PATH); nainstalujte balik bubblewrap (apt-get install bubblewrap).\n";
    EXPECT_EQ(program.chyby,
              sprava + "matice-skuska: program sa spusti bez izolacie, s vasimi pravami.\n");
    EXPECT_EQ(program.vystup, "USPECH    1 pripad\n1 passed, 0 failed\n");
    EXPECT_EQ(trieda.chyby, sprava +
                                "matice-skuska: bez izolacie sa trieda hodnoti len s volbou "
                                "--bez-izolacie.\n");
    // Refusing is status 2 with an empty report, so no student gets a result from a run that did
    // not take place.
    EXPECT_EQ(trieda.kod, 2);
    EXPECT_EQ(trieda.vystup, "");
    EXPECT_EQ(bez.kod, 0) << bez.chyby;
    // When isolation is turned off by the option, its absence is not reported.
    EXPECT_EQ(bez.chyby, "");
}

// A student's own classes under the checks of every operation: tests/data/ziak, written from
// the exercise alone, and faulty copies of it, each with one classic fault.
class TriedyZiakaTest : public SkuskaTest {
public:
    // One replacement in a copied source: the file relative to the student's folder, the text to
    // find and the text to put there. An empty replacement deletes.
    struct Zmena {
        const char* subor;
        const char* co;
        const char* cim;
    };

    // The student's folder, copied, with each change made in it.
    fs::path Ziak(const std::vector<Zmena>& zmeny = {}) {
        // The copy is made without leave to overwrite, so a test can call this once; a second call
        // would throw on the files already there.
        fs::path priecinok = koren.Cesta() / "ziak";
        fs::copy(MATICE_ZIAK, priecinok, fs::copy_options::recursive);
        for (const Zmena& zmena : zmeny) {
            // Read again for each change, so that several changes to one file add up.
            std::string text = Obsah(priecinok / zmena.subor);
            // Only the first occurrence is replaced, so the searched text must be long enough to
            // mark one place. If it is no longer in the sources, the expectation names it and
            // replace then throws, so a test cannot go on with an unchanged copy.
            const std::size_t kde = text.find(zmena.co);
            EXPECT_NE(kde, std::string::npos) << zmena.co;
            text.replace(kde, std::string(zmena.co).size(), zmena.cim);
            std::ofstream(priecinok / zmena.subor, std::ios::binary) << text;
        }
        return priecinok;
    }

protected:
    using SkuskaTest::koren;
};

// Every check holds correct classes; the student's folder is only read.
TEST_F(TriedyZiakaTest, SpravneTriedyPrejduKazdouKontrolou) {
    const fs::path ziak = Ziak();
    const std::string predtym = ZoznamSuborov(ziak);
    // Kept outside the student's folder, or the report itself would show up as a change in the
    // list of files compared below.
    const fs::path junit = koren.Cesta() / "triedy.xml";
    const Vysledok beh = Skusaj({"--triedy", ziak.string(), "--junit", junit.string()});
    EXPECT_EQ(beh.kod, 0) << beh.vystup << beh.chyby;
    // 33 checks in the text report, and the same number of testcases in the JUnit file.
    EXPECT_TRUE(beh.vystup.ends_with("\n33 passed, 0 failed\n")) << beh.vystup;
    EXPECT_EQ(ZoznamSuborov(ziak), predtym);
    const auto znacky = ZnackyXml(Obsah(junit));
    EXPECT_EQ(std::count(znacky.begin(), znacky.end(), "testcase"), 33);
}

// One fault made by text changes and the report expected for it. `kontrola` must have the form of
// a report line, the result, two blanks, the class and a colon, as the test cuts the class out of
// it.
struct ChybaTriedy {
    const char* nazov;
    std::vector<TriedyZiakaTest::Zmena> zmeny;
    const char* kontrola;  // the failing check's line
    const char* dovod;     // a line under it
};

class ChybaTriedyTest : public TriedyZiakaTest,
                        public ::testing::WithParamInterface<ChybaTriedy> {};

// One classic fault, reported by the rule it breaks, its class named in the JUnit file.
TEST_P(ChybaTriedyTest, PravidloChyby) {
    const ChybaTriedy& chyba = GetParam();
    const fs::path junit = koren.Cesta() / "triedy.xml";
    const Vysledok beh =
        Skusaj({"--triedy", Ziak(chyba.zmeny).string(), "--junit", junit.string()});
    EXPECT_EQ(beh.kod, 1) << beh.chyby;
    // The line with the rule has to follow the failed check directly, so the two are known to
    // belong together.
    EXPECT_NE(beh.vystup.find(std::string(chyba.kontrola) + "\n    pravidlo:   "),
              std::string::npos)
        << beh.vystup;
    EXPECT_NE(beh.vystup.find(chyba.dovod), std::string::npos) << beh.vystup;
    // The result and its two blanks take 10 characters. In "ZLYHANIE  Matica: operator *" the
    // colon is at 16, so 6 characters from position 10 give Matica.
    const std::string trieda =
        std::string(chyba.kontrola).substr(10, std::string(chyba.kontrola).find(':') - 10);
    EXPECT_NE(Obsah(junit).find("<testcase classname=\"" + trieda + "\""), std::string::npos);
}

// The first shares the source's rows instead of copying them. The second drops an operator from
// header and source alike, so the classes still compile and a *= b falls back to the inherited
// one. The third adds the same products from the last to the first, which rounding can turn into
// another sum; the bits show that the comparison is exact. The last frees the table but leaves the
// pointer set; its searched text runs on into the next function's head, which ties it to the
// destructor.
INSTANTIATE_TEST_SUITE_P(
    Chyby, ChybaTriedyTest,
    ::testing::Values(
        ChybaTriedy{"PlytkaKopia",
                    {{"matica/Matica.cpp",
                      "prvky = new double*[m];\n    for (std::uint32_t i = 0; i < m; ++i) prvky[i] "
                      "= new double[n];\n    for (std::uint32_t i = 0; i < m; ++i)\n        for "
                      "(std::uint32_t j = 0; j < n; ++j) prvky[i][j] = zdroj.prvky[i][j];",
                      "prvky = zdroj.prvky;"}},
                    "ZLYHANIE  Matica: kopirovaci konstruktor",
                    "    naslo sa:   riadky zdroja\n"},
        ChybaTriedy{"ChybajuciClen",
                    {{"komplexna_matica/KomplexnaMatica.h",
                      "    KomplexnaMatica& operator*=(const KomplexnaMatica& b);\n", ""},
                     {"komplexna_matica/KomplexnaMatica.cpp",
                      "KomplexnaMatica& KomplexnaMatica::operator*=(const KomplexnaMatica& b) {\n"
                      "    const KomplexnaMatica vysledok = *this * b;\n    *this = vysledok;\n"
                      "    return *this;\n}\n",
                      ""}},
                    "ZLYHANIE  KomplexnaMatica: operator += a *=",
                    "a *= b by pouzil zdedeny operator *= z Matica"},
        ChybaTriedy{"ZlySucin",
                    {{"matica/Matica.cpp", "for (std::uint32_t p = 0; p < a.n; ++p) suma",
                      "for (std::uint32_t p = a.n; p-- > 0;) suma"}},
                    "ZLYHANIE  Matica: operator *",
                    "    naslo sa:   prvok (0, 0): 1 (bity 0x3ff0000000000000)\n"},
        ChybaTriedy{"DestruktorNechaTabulku",
                    {{"matica/StvorcovaMatica.cpp",
                      "    delete[] prvky;\n    prvky = nullptr;\n}\n\nStvorcovaMatica& "
                      "StvorcovaMatica::operator=(const StvorcovaMatica& zdroj)",
                      "    delete[] prvky;\n}\n\nStvorcovaMatica& StvorcovaMatica::operator=(const "
                      "StvorcovaMatica& zdroj)"}},
                    "ZLYHANIE  StvorcovaMatica: destruktor",
                    "Sanitizer: "}),
    [](const auto& pripad) { return std::string(pripad.param.nazov); });

// Without CMake nothing can be built: said so, with status 2.
TEST_F(TriedyZiakaTest, BezCMake) {
    // Copied before PATH changes, so that it can be put back afterwards.
    const std::string cesta = std::getenv("PATH");
    ::setenv("PATH", (koren.Cesta() / "prazdny").c_str(), 1);
    // --bez-izolacie keeps the missing bubblewrap, which the emptied PATH hides as well, out of a
    // standard error that is compared whole.
    const Vysledok beh = Skusaj({"--bez-izolacie", "--triedy", Ziak().string()});
    ::setenv("PATH", cesta.c_str(), 1);
    EXPECT_EQ(beh.kod, 2);
    EXPECT_EQ(beh.chyby,
              "matice-skuska: triedy sa nedaju zostavit: CMake nie je v PATH (nainstalujte balik "
              "cmake)\n");
}

}  // namespace
