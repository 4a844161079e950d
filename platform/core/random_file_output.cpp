/*
 * Builds a file under a temporary name and puts it in the target's place with one rename, so
 * readers of the target do not meet a half-written file. The constructor prepares the temporary
 * file, the caller fills it through file(), and commit() closes and renames it; the destructor
 * removes it if that did not happen.
 */
#include "platform/core/random_file_output.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/core/paths.h"
#include "platform/core/folder_error.h"
#include "platform/core/system_reason.h"
#include "platform/core/vb_error.h"

namespace plat {

namespace fs = std::filesystem;

RandomFileOutput::RandomFileOutput(const std::string& path, Start start)
    : target_(resolvePath(path)) {
    static std::atomic<unsigned> serial{0};
    temp_ = target_ + ".~" + std::to_string(::getpid()) + "_" + std::to_string(serial++);
    std::error_code ec;
    // Mode::Write does not truncate, so a leftover file of this name would lend its old records to
    // the new one.
    fs::remove(temp_, ec);
    // the file is written beside its target: a folder that takes no new file is named, with the target
    auto refused = [this](const std::error_code& e) {
        return e == std::errc::permission_denied || e == std::errc::operation_not_permitted ||
               e == std::errc::read_only_file_system || ::access(folderOf(target_).c_str(), W_OK) != 0;
    };
    if (start == Start::KeepRecords && fs::exists(target_)) {
        if (!fs::copy_file(target_, temp_, fs::copy_options::overwrite_existing, ec) || ec) {
            if (refused(ec)) throw folderNotWritable(target_);
            throw VbError(kErrPathFileAccess, "تعذر نسخ الملف: " + systemReasonText(ec.value()), target_);
        }
    }
    try {
        file_ = std::make_unique<RandomFile>(temp_, RandomFile::Mode::Write);
    } catch (...) {
        fs::remove(temp_, ec);
        if (refused({})) throw folderNotWritable(target_);
        throw;
    }
}

RandomFileOutput::~RandomFileOutput() {
    file_.reset();
    if (!committed_) {
        std::error_code ec;
        fs::remove(temp_, ec);
    }
}

void RandomFileOutput::commit() {
    // Flushed before closing because the RandomFile destructor reports no error. After the reset,
    // file() must not be used again.
    file_->flush();
    file_.reset();
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) throw VbError(kErrPathFileAccess, "تعذر استبدال الملف: " + systemReasonText(ec.value()), target_);
    // Set only after the rename succeeded; a failed commit leaves the removal to the destructor.
    committed_ = true;
}

}  // namespace plat
