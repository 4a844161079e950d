#include "data_editor/core/project_copy.h"

#include <filesystem>
#include <system_error>

#include "platform/core/paths.h"

namespace fs = std::filesystem;

namespace GLOBAL {

namespace {

// Why a file operation failed, in the user's words.
std::string failureReason(const std::error_code& ec) {
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return "لا يوجد إذن بالكتابة في المجلد";
    if (ec == std::errc::read_only_file_system) return "وسيط التخزين للقراءة فقط";
    if (ec == std::errc::no_space_on_device) return "لا توجد مساحة كافية على القرص";
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return "المجلد غير موجود";
    if (ec == std::errc::device_or_resource_busy || ec == std::errc::text_file_busy) return "الملف مستخدم";
    return "خطأ في نظام الملفات (" + ec.message() + ")";
}

}  // namespace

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
            // the reason of the copy, before the clean-up reuses the error code
            const std::string why = failureReason(ec);
            fs::remove(temp, ec);
            undo();
            return {false, target.string(), why};
        }
        pending.push_back({temp, target});
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        std::error_code ec;
        fs::rename(pending[i].temp, pending[i].target, ec);
        if (ec) {
            pending.erase(pending.begin(), pending.begin() + static_cast<long>(i));
            undo();
            return {false, pending.empty() ? std::string() : pending.front().target.string(), failureReason(ec)};
        }
    }
    return {};
}

}  // namespace GLOBAL
