/*
 * Builds the pair file names and finds the first repeated one by walking the ordered pairs row by
 * row and remembering which pair took each name.
 */
#include "solver/soilsteps/system_file_names.h"

#include <cctype>
#include <map>
#include <utility>

namespace soilsteps {

std::string systemFileName(const std::string& project, int32_t i, int32_t j) {
    return project + std::to_string(i) + std::to_string(j) + ".PD3";
}

NameClash firstSystemNameClash(const std::string& project, int32_t nSlab) {
    std::map<std::string, std::pair<int32_t, int32_t>> seen;
    for (int32_t i = 1; i <= nSlab; ++i)
        for (int32_t j = 1; j <= nSlab; ++j) {
            if (i == j) continue;
            const std::string name = systemFileName(project, i, j);
            std::string key = name;
            for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            auto [it, added] = seen.emplace(key, std::make_pair(i, j));
            // emplace leaves an existing entry alone, so it->second is still the pair that took
            // the name first.
            if (!added) return NameClash{true, name, it->second.first, it->second.second, i, j};
        }
    return {};
}

}  // namespace soilsteps
