#pragma once
// A random-access file written whole: records go to a temporary file beside the
// target, which commit() renames over the target. Without commit() the target
// stays as it was and the temporary file is removed.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "platform/core/paths.h"
#include "platform/core/random_file.h"
#include "platform/core/vb_error.h"

namespace kalfiles {

class BoringFileOutput {
public:
    explicit BoringFileOutput(const std::string& path) : target_(plat::resolvePath(path)) {
        static std::atomic<unsigned> serial{0};
        temp_ = target_ + ".~" + std::to_string(::getpid()) + "_" + std::to_string(serial++);
        std::error_code ec;
        std::filesystem::remove(temp_, ec);
        file_ = std::make_unique<plat::RandomFile>(temp_, plat::RandomFile::Mode::Write);
    }
    ~BoringFileOutput() {
        file_.reset();
        if (!committed_) {
            std::error_code ec;
            std::filesystem::remove(temp_, ec);
        }
    }
    BoringFileOutput(const BoringFileOutput&) = delete;
    BoringFileOutput& operator=(const BoringFileOutput&) = delete;

    plat::RandomFile& file() { return *file_; }
    const std::string& target() const { return target_; }

    void commit() {
        file_->flush();
        file_.reset();
        std::error_code ec;
        std::filesystem::rename(temp_, target_, ec);
        if (ec)
            throw plat::VbError(plat::kErrPathFileAccess, "Cannot replace the file: " + ec.message(),
                                target_);
        committed_ = true;
    }

private:
    std::string target_;
    std::string temp_;
    std::unique_ptr<plat::RandomFile> file_;
    bool committed_ = false;
};

}  // namespace kalfiles
