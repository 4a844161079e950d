#pragma once
// A file's bytes read whole and written whole, for the tests.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vorna_test {

// The bytes of a file; empty when it cannot be read.
inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeAll(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace vorna_test
