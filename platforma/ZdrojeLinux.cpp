// The Linux layer: the memory and the processors that the process may take, within the limits
// of its own, of its control group and of the machine.
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "platforma/Platforma.h"

namespace matice::Platforma {

namespace {

std::uint64_t Zvysok(std::uint64_t limit, std::uint64_t pouzite) {
    return limit > pouzite ? limit - pouzite : 0;
}

// The first number in a file of /proc or /sys (after `kluc` and a space where given);
// nullopt when there is none, as for "max".
std::optional<std::uint64_t> CisloZoSuboru(const std::string& subor, std::string_view kluc = {}) {
    std::ifstream in(subor);
    in.imbue(std::locale::classic());
    std::string riadok;
    while (std::getline(in, riadok)) {
        if (!kluc.empty() && (riadok.size() <= kluc.size() || !riadok.starts_with(kluc) ||
                              riadok[kluc.size()] != ' '))
            continue;
        const char* z = riadok.data() + (kluc.empty() ? 0 : kluc.size() + 1);
        std::uint64_t cislo = 0;
        const auto [koniec, chyba] = std::from_chars(z, riadok.data() + riadok.size(), cislo);
        if (chyba != std::errc() || koniec == z) return std::nullopt;
        return cislo;
    }
    return std::nullopt;
}

// The path of the process's control group in the unified hierarchy (`radic` empty) or in the
// older hierarchy of the controller `radic`; empty when there is none. /proc/self/cgroup has
// lines "id:controllers:path"; the unified hierarchy has id 0 and no controllers.
std::string Skupina(std::string_view radic) {
    std::string hladane(1, ',');
    hladane.append(radic).push_back(',');
    std::ifstream in("/proc/self/cgroup");
    std::string riadok;
    while (std::getline(in, riadok)) {
        const auto prva = riadok.find(':');
        const auto druha = riadok.find(':', prva + 1);
        if (prva == std::string::npos || druha == std::string::npos) continue;
        std::string radice(1, ',');
        radice.append(riadok, prva + 1, druha - prva - 1).push_back(',');
        const bool zjednotena = riadok.starts_with("0::");
        if (radic.empty() ? zjednotena : !zjednotena && radice.find(hladane) != std::string::npos)
            return riadok.substr(druha + 1);
    }
    return {};
}

// Calls skus(directory) for the group `skupina` below `koren` and for each group above it.
template <class Skus>
void PoSkupinach(const std::string& koren, const std::string& skupina, Skus skus) {
    if (skupina.empty() || skupina.front() != '/') return;
    for (std::string priecinok = koren + (skupina == "/" ? "" : skupina);;) {
        skus(priecinok);
        if (priecinok.size() <= koren.size()) break;
        priecinok.resize(priecinok.rfind('/'));
    }
}

// What the memory limits of the process's control group and of each one above it still
// leave, in the unified hierarchy (memory.max) or in the older one of the memory controller
// (memory.limit_in_bytes). The file cache that a group has gathered is given back on demand,
// so it does not count as taken.
std::uint64_t VolnaPamatSkupiny() {
    std::uint64_t volna = NeobmedzenaPamat;
    const auto podla = [&volna](const char* limit, const char* pouzite, const char* vyrovnavacia) {
        return [&volna, limit, pouzite, vyrovnavacia](const std::string& priecinok) {
            const auto najviac = CisloZoSuboru(priecinok + "/" + limit);
            const auto teraz = CisloZoSuboru(priecinok + "/" + pouzite);
            if (!najviac || !teraz) return;
            const std::uint64_t cache =
                CisloZoSuboru(priecinok + "/memory.stat", vyrovnavacia).value_or(0);
            volna = std::min(volna, Zvysok(*najviac, *teraz - std::min(*teraz, cache)));
        };
    };
    PoSkupinach("/sys/fs/cgroup", Skupina(""), podla("memory.max", "memory.current", "file"));
    PoSkupinach("/sys/fs/cgroup/memory", Skupina("memory"),
                podla("memory.limit_in_bytes", "memory.usage_in_bytes", "total_cache"));
    return volna;
}

// The processors' worth of time that the CPU quotas of the process's control group and of
// those above it allow, rounded up; 0 where no quota is set.
unsigned KvotaProcesorov() {
    std::uint64_t najviac = 0;
    const auto pridaj = [&najviac](std::uint64_t kvota, std::uint64_t perioda) {
        if (kvota == 0 || perioda == 0) return;
        const std::uint64_t procesorov = (kvota + perioda - 1) / perioda;
        najviac = najviac == 0 ? procesorov : std::min(najviac, procesorov);
    };
    // "max 100000" where there is no quota, "50000 100000" for half a processor.
    PoSkupinach("/sys/fs/cgroup", Skupina(""), [&pridaj](const std::string& priecinok) {
        std::ifstream in(priecinok + "/cpu.max");
        std::string kvota;
        std::uint64_t perioda = 0;
        std::uint64_t cislo = 0;
        if (!(in >> kvota >> perioda)) return;
        const auto [koniec, chyba] =
            std::from_chars(kvota.data(), kvota.data() + kvota.size(), cislo);
        if (chyba == std::errc() && koniec == kvota.data() + kvota.size()) pridaj(cislo, perioda);
    });
    // A quota of -1 (none) is no number here.
    PoSkupinach("/sys/fs/cgroup/cpu", Skupina("cpu"), [&pridaj](const std::string& priecinok) {
        const auto kvota = CisloZoSuboru(priecinok + "/cpu.cfs_quota_us");
        const auto perioda = CisloZoSuboru(priecinok + "/cpu.cfs_period_us");
        if (kvota && perioda) pridaj(*kvota, *perioda);
    });
    return static_cast<unsigned>(std::min<std::uint64_t>(najviac, 1u << 16));
}

}  // namespace

VolnaPamat DajVolnuPamat() {
    VolnaPamat volna = {NeobmedzenaPamat, NeobmedzenaPamat};
    // The address space and the data that the process has mapped so far (in pages: the
    // first and the sixth number of statm).
    std::uint64_t stranok[7] = {};
    {
        std::ifstream in("/proc/self/statm");
        for (std::uint64_t& cislo : stranok) in >> cislo;
    }
    const std::uint64_t stranka = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::pair<int, std::uint64_t> limity[] = {{RLIMIT_AS, stranok[0] * stranka},
                                                    {RLIMIT_DATA, stranok[5] * stranka}};
    for (const auto& [druh, pouzite] : limity) {
        rlimit limit;
        if (::getrlimit(druh, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            volna.adresy = std::min<std::uint64_t>(volna.adresy, Zvysok(limit.rlim_cur, pouzite));
    }
    struct sysinfo info;
    if (::sysinfo(&info) == 0)
        volna.zapisana = (std::uint64_t{info.totalram} + info.totalswap) * info.mem_unit;
    volna.zapisana = std::min(volna.zapisana, VolnaPamatSkupiny());
    return volna;
}

unsigned PocetProcesorov() {
    unsigned pocet = 0;
    // The mask may be larger than a cpu_set_t on machines with many processors.
    for (int procesorov = CPU_SETSIZE; pocet == 0 && procesorov <= (1 << 20); procesorov *= 2) {
        cpu_set_t* const mnozina = CPU_ALLOC(procesorov);
        if (mnozina == nullptr) break;
        const std::size_t velkost = CPU_ALLOC_SIZE(procesorov);
        const bool precitana = ::sched_getaffinity(0, velkost, mnozina) == 0;
        const bool malo = !precitana && errno == EINVAL;
        if (precitana) pocet = static_cast<unsigned>(CPU_COUNT_S(velkost, mnozina));
        CPU_FREE(mnozina);
        if (!precitana && !malo) break;
    }
    if (pocet == 0) pocet = std::max(1u, std::thread::hardware_concurrency());
    // The quota's files are read once: they cost tens of microseconds, and every large product
    // asks; the affinity mask, one cheap call, is read each time.
    static const unsigned kvota = KvotaProcesorov();
    if (kvota > 0) pocet = std::min(pocet, kvota);
    return std::max(1u, pocet);
}

std::uint64_t ZasobnikVlakna() {
    pthread_attr_t atributy;
    std::size_t velkost = 0;
    if (::pthread_getattr_default_np(&atributy) == 0) {
        ::pthread_attr_getstacksize(&atributy, &velkost);
        ::pthread_attr_destroy(&atributy);
    }
    return velkost > 0 ? velkost : std::uint64_t{8} << 20;
}

}  // namespace matice::Platforma
