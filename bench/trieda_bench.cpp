// A class graded as a teacher grades it: 16 submissions, 15 of them this program and one that
// never ends, on every case with the default limits, each run in the sandbox where bubblewrap
// starts, as many runs at once as the processors that the benchmark may use.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

extern char** environ;

namespace {

void Trieda(benchmark::State& stav) {
    const fs::path koren =
        fs::temp_directory_path() / ("matice-trieda-" + std::to_string(getpid()));
    for (int i = 1; i <= 16; ++i) {
        const fs::path priecinok = koren / ("student " + std::to_string(i));
        fs::create_directories(priecinok);
        if (i < 16)
            fs::copy_file(MATICE_PROGRAM, priecinok / "a.out");
        else
            fs::copy_file(MATICE_NEKONECNY, priecinok / "nekonecny");
    }
    std::string trieda = koren.string();
    std::vector<char*> argumenty = {const_cast<char*>(MATICE_SKUSKA), const_cast<char*>("--trieda"),
                                    trieda.data(), nullptr};
    posix_spawn_file_actions_t akcie;
    posix_spawn_file_actions_init(&akcie);
    posix_spawn_file_actions_addopen(&akcie, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&akcie, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    for (auto _ : stav) {
        pid_t pid = 0;
        int vysledok = 0;
        if (posix_spawn(&pid, argumenty[0], &akcie, nullptr, argumenty.data(), environ) != 0 ||
            waitpid(pid, &vysledok, 0) != pid || !WIFEXITED(vysledok) ||
            WEXITSTATUS(vysledok) != 1) {
            stav.SkipWithError("the checker did not grade the class (one submission fails)");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&akcie);
    std::error_code chyba;
    fs::remove_all(koren, chyba);
    stav.counters["procesorov"] = static_cast<double>(sysconf(_SC_NPROCESSORS_ONLN));
}

}  // namespace

BENCHMARK(Trieda)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_MAIN();
