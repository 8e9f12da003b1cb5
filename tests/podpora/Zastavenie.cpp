#include "podpora/Zastavenie.h"

#include "app/Konzola.h"

namespace {
// Installed before main, so that no unit test can end the test process by a fatal stop.
const bool nainstalovane = [] {
    NastavObsluhuChyby([](std::string_view sprava) { throw Zastavenie{std::string(sprava)}; });
    return true;
}();
}  // namespace
