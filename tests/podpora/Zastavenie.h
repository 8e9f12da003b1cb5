#pragma once

#include <optional>
#include <string>
#include <utility>

// In the unit tests the fatal stop throws this instead of ending the process.
struct Zastavenie {
    std::string sprava;
};

// Message of the fatal stop that `akcia` ends in; nothing when it returns normally.
template <class Akcia>
std::optional<std::string> SpravaZastavenia(Akcia&& akcia) {
    try {
        std::forward<Akcia>(akcia)();
    } catch (const Zastavenie& z) {
        return z.sprava;
    }
    return std::nullopt;
}
