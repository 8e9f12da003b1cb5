// Outside Linux there is no bubblewrap (its namespaces are Linux's): no sandbox is found, and
// the programs run as the user who started the checker.
#include <stdexcept>

#include "skuska/Izolacia.h"

namespace matice::Skuska {

std::optional<Izolacia> NajdiIzolaciu(const std::vector<std::filesystem::path>&) {
    return std::nullopt;
}

std::vector<std::string> PrikazVIzolacii(const Izolacia&, const std::filesystem::path&,
                                         const std::string&, int, bool) {
    throw std::logic_error("bubblewrap je len na Linuxe");
}

}  // namespace matice::Skuska
