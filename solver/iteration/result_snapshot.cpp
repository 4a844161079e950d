/*
 * Keeps the result files of the slabs in memory and puts them back on request. take() replaces the
 * earlier snapshot with one entry per slab and extension, also for files that do not exist;
 * restore() walks these entries and changes none, so it can be repeated.
 */
#include "solver/iteration/result_snapshot.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/paths.h"
#include "solver/core/solver_state.h"

namespace iteration {

namespace {
constexpr const char* kResultFiles[] = {".PG1", ".PH1", ".PH2", ".PW1", ".PS1"};
}

void ResultSnapshot::take(const std::vector<std::string>& slabNames, int32_t nSlab) {
    entries_.clear();
    const std::string& dir = solverProject().DataDir;
    for (int32_t i = 1; i <= nSlab && i < static_cast<int32_t>(slabNames.size()); ++i)
        for (const char* ext : kResultFiles) {
            Entry e;
            e.path = plat::resolvePath(dir + slabNames[static_cast<size_t>(i)] + ext);
            std::ifstream f(e.path, std::ios::binary);
            e.existed = static_cast<bool>(f);
            if (e.existed) {
                std::ostringstream s;
                s << f.rdbuf();
                e.bytes = s.str();
            }
            entries_.push_back(std::move(e));
        }
}

void ResultSnapshot::restore() const {
    for (const Entry& e : entries_) {
        std::error_code ec;
        // A file absent at take() was created since, so going back means deleting it.
        if (!e.existed) {
            std::filesystem::remove(e.path, ec);
            continue;
        }
        const std::string tmp = e.path + ".restore";
        {
            // The inner block closes the stream, which flushes the bytes before the rename
            // replaces the result file.
            std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
            f << e.bytes;
        }
        std::filesystem::rename(tmp, e.path, ec);
    }
}

}  // namespace iteration
