// The program under the limits of a shared machine: no threads to spare, a small address
// space, a number without end from a pipe. Each run ends as a user expects, with the full
// result or with its message, never killed or aborted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "podpora/Spravy.h"
#include "spustenie/Spustenie.h"

namespace fs = std::filesystem;

namespace {

using namespace Spravy;

// An n x n matrix of small integers and the bundled complex section.
std::string Matica(int n) {
    std::string text = std::to_string(n) + ' ' + std::to_string(n) + '\n';
    for (int i = 0; i < n * n; ++i) text += i % 3 == 0 ? "1 " : "0 ";
    return text + "\n2 2\n1+1i 2\n-1i 1\n";
}

void Obmedz(int druh, rlim_t bajtov) {
    const rlimit limit = {bajtov, bajtov};
    if (::setrlimit(druh, &limit) != 0) ::_exit(125);
}

class ObmedzeniaTest : public ::testing::Test {
protected:
    // Limits of the process would fall on the emulator too, which maps far more than the
    // program and starts threads of its own.
    static bool PodEmulatorom() { return MATICE_POD_EMULATOROM; }

    Vysledok Spusti(const std::optional<std::string>& subor, const std::function<void()>& pred) {
        const fs::path program = PripravProgram(koren.Cesta() / "program", subor);
        Moznosti moznosti;
        moznosti.predSpustenim = pred;
        return ::Spusti({program.string()}, koren.Cesta(), "2\n", moznosti);
    }

    DocasnyPriecinok koren;
};

// With no thread to start beyond its own, the program computes alone, to the same bits.
TEST_F(ObmedzeniaTest, BezVlakienPocitaSam) {
    if (PodEmulatorom()) GTEST_SKIP() << "the emulator needs threads of its own";
    // Large enough for the products to want threads.
    const std::string subor = Matica(260);
    const Vysledok volny = Spusti(subor, {});
    ASSERT_EQ(volny.kod, 0);
    // Readable by another user, whatever the umask.
    const fs::path program = koren.Cesta() / "program";
    for (const fs::path& priecinok : {koren.Cesta(), program, program / "inputs"})
        fs::permissions(priecinok, static_cast<fs::perms>(0755));
    fs::permissions(program / "inputs" / "MATICE.TXT", static_cast<fs::perms>(0644));
    // A limit of one process for the user counts only against ordinary users: root runs the
    // program as nobody, who has no other process.
    const passwd* nikto = ::getpwnam("nobody");
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_NE(nikto, nullptr);
    }
    const uid_t uid = root ? nikto->pw_uid : 0;
    const gid_t gid = root ? nikto->pw_gid : 0;
    const Vysledok obmedzeny = Spusti(subor, [root, uid, gid] {
        Obmedz(RLIMIT_NPROC, 1);
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(125);
    });
    EXPECT_EQ(obmedzeny.chyby, "");
    EXPECT_EQ(obmedzeny.kod, 0);
    EXPECT_TRUE(obmedzeny.vystup == volny.vystup) << obmedzeny.vystup.substr(0, 2000);
}

// A run that cannot hold its matrices at their peak is refused before it allocates them,
// whichever limit is the tightest; one that fits runs whole.
struct PripadPamate {
    const char* nazov;
    int druh;
};

class PamatTest : public ObmedzeniaTest, public ::testing::WithParamInterface<PripadPamate> {};

TEST_P(PamatTest, SpickaSaNezmestiSpravaHned) {
    if (PodEmulatorom()) GTEST_SKIP() << "the emulator's own mappings count against the limit";
    // Two tables of 2000 x 2000 doubles take 64 MiB and fit; the power's peak does not.
    const Vysledok beh =
        Spusti(Matica(2000), [druh = GetParam().druh] { Obmedz(druh, rlim_t{128} << 20); });
    EXPECT_EQ(beh.vystup, Banner + NedostatokPamate) << beh.chyby;
    EXPECT_EQ(beh.kod, 1);
}

TEST_P(PamatTest, CoSaZmestiBeziCele) {
    if (PodEmulatorom()) GTEST_SKIP() << "the emulator's own mappings count against the limit";
    std::ifstream pribaleny(fs::path(MATICE_VSTUPY) / "MATICE.TXT", std::ios::binary);
    const std::string subor{std::istreambuf_iterator<char>(pribaleny), {}};
    const Vysledok volny = Spusti(subor, {});
    const Vysledok beh =
        Spusti(subor, [druh = GetParam().druh] { Obmedz(druh, rlim_t{32} << 20); });
    EXPECT_EQ(beh.vystup, volny.vystup) << beh.chyby;
    EXPECT_EQ(beh.kod, 0);
}

INSTANTIATE_TEST_SUITE_P(Limity, PamatTest,
                         ::testing::Values(PripadPamate{"AdresnyPriestor", RLIMIT_AS},
                                           PripadPamate{"Data", RLIMIT_DATA}),
                         [](const auto& pripad) { return std::string(pripad.param.nazov); });

// A control group of its own below the test's, with a memory limit, for one run; removed with
// the object. Made only where the test may make one (as root, on a writable hierarchy).
class SkupinaSLimitom {
public:
    explicit SkupinaSLimitom(std::uint64_t bajtov) {
        std::ifstream in("/proc/self/cgroup");
        std::string riadok;
        while (std::getline(in, riadok) && priecinok.empty()) {
            const auto prva = riadok.find(':');
            const auto druha = riadok.find(':', prva + 1);
            if (prva == std::string::npos || druha == std::string::npos) continue;
            const std::string radice = riadok.substr(prva + 1, druha - prva - 1);
            const std::string cesta = riadok.substr(druha + 1);
            if (riadok.starts_with("0::"))
                Skus("/sys/fs/cgroup" + cesta, "memory.max", bajtov);
            else if (("," + radice + ",").find(",memory,") != std::string::npos)
                Skus("/sys/fs/cgroup/memory" + cesta, "memory.limit_in_bytes", bajtov);
        }
        if (!priecinok.empty()) procesy = (priecinok / "cgroup.procs").string();
    }
    ~SkupinaSLimitom() {
        if (!priecinok.empty()) ::rmdir(priecinok.c_str());
    }
    SkupinaSLimitom(const SkupinaSLimitom&) = delete;
    SkupinaSLimitom& operator=(const SkupinaSLimitom&) = delete;

    bool Je() const { return !priecinok.empty(); }
    // In the child, after fork: moves the calling process into the group.
    void Vstup() const {
        char cislo[24];
        char* z = cislo + sizeof cislo;
        for (pid_t pid = ::getpid(); pid > 0 || z == cislo + sizeof cislo; pid /= 10)
            *--z = static_cast<char>('0' + pid % 10);
        const int fd = ::open(procesy.c_str(), O_WRONLY);
        if (fd < 0 || ::write(fd, z, static_cast<std::size_t>(cislo + sizeof cislo - z)) < 0)
            ::_exit(125);
        ::close(fd);
    }

private:
    void Skus(const fs::path& rodic, const char* limit, std::uint64_t bajtov) {
        const fs::path nova = rodic / ("matice-test-" + std::to_string(::getpid()));
        if (::mkdir(nova.c_str(), 0755) != 0) return;
        std::ofstream subor(nova / limit);
        subor << bajtov << std::flush;
        if (!subor) {
            ::rmdir(nova.c_str());
            return;
        }
        priecinok = nova;
    }

    fs::path priecinok;
    std::string procesy;
};

// The memory limit of the run's control group counts too.
TEST_F(ObmedzeniaTest, SpickaNadLimitomSkupiny) {
    const SkupinaSLimitom skupina(rlim_t{128} << 20);
    if (!skupina.Je()) GTEST_SKIP() << "no control group with a memory limit can be made here";
    const Vysledok beh = Spusti(Matica(2000), [&skupina] { skupina.Vstup(); });
    EXPECT_EQ(beh.vystup, Banner + NedostatokPamate) << beh.chyby;
    EXPECT_EQ(beh.kod, 1);
}

// A number of a quarter of a gigabyte from a pipe, in an address space of 64 MiB: it reads
// to the value the short form has.
TEST_F(ObmedzeniaTest, NekonecneCisloZRury) {
    const fs::path program = PripravProgram(koren.Cesta() / "program", std::nullopt);
    const fs::path vstupy = koren.Cesta() / "program" / "inputs";
    fs::create_directories(vstupy);
    ASSERT_EQ(::mkfifo((vstupy / "MATICE.TXT").c_str(), 0600), 0);
    std::thread pisar([subor = vstupy / "MATICE.TXT"] {
        // Until the program opens its end, and no longer than a minute, should it never do.
        int fd = -1;
        for (int pokus = 0; fd < 0 && pokus < 6000; ++pokus) {
            fd = ::open(subor.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd < 0) return;
        ::fcntl(fd, F_SETFL, 0);
        const auto zapis = [fd](const std::string& text) {
            for (std::size_t hotovo = 0; hotovo < text.size();) {
                const ssize_t n = ::write(fd, text.data() + hotovo, text.size() - hotovo);
                if (n <= 0) return false;  // the program stopped reading
                hotovo += static_cast<std::size_t>(n);
            }
            return true;
        };
        const std::string nuly(1 << 20, '0');
        bool dalej = zapis("1 1\n1.");
        for (int mb = 0; mb < 256 && dalej; ++mb) dalej = zapis(nuly);
        if (dalej) zapis("\n1 1\n1+1i\n");
        ::close(fd);
    });
    Moznosti moznosti;
    moznosti.predSpustenim = [] { Obmedz(RLIMIT_AS, rlim_t{64} << 20); };
    const Vysledok beh = ::Spusti({program.string()}, koren.Cesta(), "2\n", moznosti);
    pisar.join();

    DocasnyPriecinok inde;
    const fs::path kratky = PripravProgram(inde.Cesta(), std::string("1 1\n1.0\n1 1\n1+1i\n"));
    const Vysledok ocakavany = SpustiBezTerminalu({kratky.string()}, inde.Cesta(), "2\n");
    ASSERT_EQ(ocakavany.kod, 0);
    EXPECT_EQ(beh.vystup, ocakavany.vystup);
    EXPECT_EQ(beh.kod, 0);
}

}  // namespace
