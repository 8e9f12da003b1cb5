#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A submitted program's sandbox: bubblewrap (bwrap), an audited tool that many distributions
// ship, in namespaces of the program's own. No network; a PID namespace, so that all the
// program started ends with it; a read-only view of the system's programs and libraries
// (/usr, /bin, /lib*, the loader's files of /etc) and nothing else of the machine: no home,
// not the host's /tmp, not the checker's folder or its reference; the run's fresh folder as
// its only writable place. It is no virtual machine: a fault of the kernel is outside it.
namespace matice::Skuska {

// Where the run's folder appears inside the sandbox.
inline constexpr const char* KorenVIzolacii = "/skuska";

struct Izolacia {
    std::string bwrap;                // the program bubblewrap
    std::vector<std::string> skryte;  // files of the visible trees hidden under an empty one
};

// bwrap from PATH; nullopt where it is missing. `skryt` are files that no sandbox may see even
// where they lie in a visible tree (the reference). Whether it starts: IzolaciaFunguje.
std::optional<Izolacia> NajdiIzolaciu(const std::vector<std::filesystem::path>& skryt);

// The command that runs `program` (its file name in the run's folder `koren`, below
// "program/") in the sandbox, from the folder "inde", with bwrap's status as JSON on
// descriptor `stavovy`. With `terminal` the program keeps the controlling terminal it was
// started with (the checker's own pseudo-terminal); otherwise it runs in a session without
// one.
std::vector<std::string> PrikazVIzolacii(const Izolacia& izolacia,
                                         const std::filesystem::path& koren,
                                         const std::string& program, int stavovy,
                                         bool terminal = false);

}  // namespace matice::Skuska
