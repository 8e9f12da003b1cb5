#pragma once

// A file's bytes, and a text with one part replaced, as the tests build their inputs and
// expected outputs.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// All of a file's bytes; empty where it cannot be read.
inline std::string Obsah(const std::filesystem::path& subor) {
    std::ifstream vstup(subor, std::ios::binary);
    return {std::istreambuf_iterator<char>(vstup), {}};
}

// `text` with its first `co` replaced by `cim`; a `co` that is not there is the test's own
// fault, and fails it.
inline std::string Nahrad(std::string text, const std::string& co, const std::string& cim) {
    const std::size_t kde = text.find(co);
    if (kde == std::string::npos) throw std::invalid_argument("no \"" + co + "\" to replace");
    return text.replace(kde, co.size(), cim);
}
