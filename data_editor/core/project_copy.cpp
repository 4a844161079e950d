#include "data_editor/core/project_copy.h"

#include <filesystem>
#include <system_error>

#include "platform/core/paths.h"

namespace fs = std::filesystem;

namespace GLOBAL {

ProjectCopyResult CopyProjectFiles(const std::string& oldDir, const std::string& oldName, const std::string& newDir,
                                   const std::string& newName, const std::vector<std::string>& extensions) {
    struct Pending {
        fs::path temp, target;
    };
    std::vector<Pending> pending;
    auto undo = [&] {
        std::error_code ec;
        for (const Pending& p : pending) fs::remove(p.temp, ec);
    };
    for (const std::string& ext : extensions) {
        const std::string source = plat::findFileCaseInsensitive(oldDir + oldName + "." + ext);
        if (source.empty()) continue;
        const fs::path target = plat::resolvePath(newDir + newName + "." + ext);
        std::error_code ec;
        if (fs::exists(target, ec) && fs::equivalent(source, target, ec)) continue;
        fs::path temp = target;
        temp += ".copy~";
        fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            fs::remove(temp, ec);
            undo();
            return {false, target.string(), ec.message()};
        }
        pending.push_back({temp, target});
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        std::error_code ec;
        fs::rename(pending[i].temp, pending[i].target, ec);
        if (ec) {
            pending.erase(pending.begin(), pending.begin() + static_cast<long>(i));
            undo();
            return {false, pending.empty() ? std::string() : pending.front().target.string(), ec.message()};
        }
    }
    return {};
}

}  // namespace GLOBAL
