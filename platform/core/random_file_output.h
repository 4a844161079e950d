#pragma once
// A random-access file written through a temporary file beside the target,
// which commit() renames over the target. Without commit() the target stays as
// it was and the temporary file is removed. KeepRecords starts the temporary
// file as a copy of the target, so records not written again keep their contents.
#include <memory>
#include <string>

#include "platform/core/random_file.h"

namespace plat {

class RandomFileOutput {
public:
    enum class Start { Empty, KeepRecords };
    explicit RandomFileOutput(const std::string& path, Start start = Start::Empty);
    ~RandomFileOutput();
    RandomFileOutput(const RandomFileOutput&) = delete;
    RandomFileOutput& operator=(const RandomFileOutput&) = delete;

    RandomFile& file() { return *file_; }
    const std::string& target() const { return target_; }
    void commit();  // VbError 75 when the target cannot be replaced

private:
    std::string target_;
    std::string temp_;
    std::unique_ptr<RandomFile> file_;
    bool committed_ = false;
};

}  // namespace plat
