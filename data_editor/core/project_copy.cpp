/*
 * Copies a project's files to another folder and name in three passes, keeping the old targets
 * until the end so that a failure can put them back. The first pass copies each source to a
 * temporary file next to its target, the second refuses targets that are folders, and the third
 * renames existing targets aside and the temporaries into place. The list of pending copies links
 * the passes and tells a failure what to reverse. Errors come back in the result with a reason in
 * Arabic.
 */
#include "data_editor/core/project_copy.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/paths.h"

namespace fs = std::filesystem;

namespace GLOBAL {

namespace {

// Why a file operation failed, in the user's words.
std::string failureReason(const std::error_code& ec) {
    // The comparisons use portable conditions, so the codes of different systems end in the same
    // text; a code that matches none is shown by its number.
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return "لا يوجد إذن بالكتابة في المجلد";
    if (ec == std::errc::read_only_file_system) return "وسيط التخزين للقراءة فقط";
    if (ec == std::errc::no_space_on_device) return "لا توجد مساحة كافية على القرص";
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return "المجلد غير موجود";
    if (ec == std::errc::device_or_resource_busy || ec == std::errc::text_file_busy) return "الملف مستخدم";
    if (ec == std::errc::is_a_directory || ec == std::errc::directory_not_empty)
        return "يوجد مجلد بنفس اسم الملف";
    if (ec == std::errc::filename_too_long) return "اسم الملف طويل جدا";
    return "خطأ في نظام الملفات (رقم " + std::to_string(ec.value()) + ")";
}

}  // namespace

ProjectCopyResult CopyProjectFiles(const std::string& oldDir, const std::string& oldName, const std::string& newDir,
                                   const std::string& newName, const std::vector<std::string>& extensions) {
    struct Pending {
        fs::path temp, target;
    };
    std::vector<Pending> pending;
    // Drops the temporary files of finished copies. Those already renamed over their targets no
    // longer exist under that name, and removing a missing file does nothing.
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
            // This copy is not in pending yet, so undo alone would leave a half-written temporary
            // behind.
            fs::remove(temp, ec);
            undo();
            return {false, target.string(), why};
        }
        pending.push_back({temp, target});
    }
    // A target that is a folder takes no file: refused before anything is renamed.
    for (const Pending& p : pending) {
        std::error_code ec;
        if (fs::is_directory(p.target, ec)) {
            undo();
            return {false, p.target.string(), failureReason(std::make_error_code(std::errc::is_a_directory))};
        }
    }
    // Each target that exists is set aside first; a rename that fails puts
    // every target back as it was and leaves no copy behind.
    std::vector<fs::path> kept(pending.size());
    // After a failure this is the index of the file that failed, and the ones before it are fully
    // renamed: with three files and a failure at the second, done is 1 and just entry 0 has to be
    // reversed.
    size_t done = 0;
    std::error_code failed;
    for (; done < pending.size(); ++done) {
        const Pending& p = pending[done];
        std::error_code ec;
        if (fs::exists(p.target, ec)) {
            fs::path aside = p.target;
            aside += ".keep~";
            fs::rename(p.target, aside, ec);
            if (ec) {
                failed = ec;
                break;
            }
            kept[done] = aside;
        }
        fs::rename(p.temp, p.target, ec);
        if (ec) {
            failed = ec;
            std::error_code back;
            if (!kept[done].empty()) fs::rename(kept[done], p.target, back);
            kept[done].clear();
            break;
        }
    }
    if (failed) {
        for (size_t j = 0; j < done; ++j) {
            std::error_code ec;
            fs::remove(pending[j].target, ec);
            if (!kept[j].empty()) fs::rename(kept[j], pending[j].target, ec);
        }
        const std::string target = pending[done].target.string();
        undo();
        return {false, target, failureReason(failed)};
    }
    // All renames succeeded, so the originals set aside can go. An error here is ignored, since
    // the new files are already in place.
    for (const fs::path& aside : kept) {
        std::error_code ec;
        if (!aside.empty()) fs::remove(aside, ec);
    }
    return {};
}

}  // namespace GLOBAL
