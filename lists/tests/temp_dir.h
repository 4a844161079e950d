/*
 * Each call empties and recreates one folder under the system's temporary directory and records
 * its path in a function-local static, whose destructor deletes the recorded folders at normal
 * exit.
 */
#pragma once
// Per-process scratch folders of the list tests, removed when the test
// program ends.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace liststest {

inline std::filesystem::path freshDir(const std::string& name) {
    struct Cleanup {
        std::vector<std::filesystem::path> dirs;
        ~Cleanup() {
            // Filesystem errors land in ec, since an exception leaving a destructor would end the
            // program.
            std::error_code ec;
            for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
        }
    };
    static Cleanup cleanup;
    const std::filesystem::path d = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    if (std::find(cleanup.dirs.begin(), cleanup.dirs.end(), d) == cleanup.dirs.end()) cleanup.dirs.push_back(d);
    return d;
}

}  // namespace liststest
