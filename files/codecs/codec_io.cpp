/*
 * Bounds counts read from files by the size of the file before callers rely on them, and makes
 * errors name the file concerned. The count checks report through throwDamaged, and
 * updateRandomFile runs its work inside withFilePath.
 */
#include "files/codecs/codec_io.h"

#include "platform/core/random_file_output.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "platform/core/paths.h"

namespace kalfiles {

namespace fs = std::filesystem;

void throwDamaged(const std::string& path, const std::string& what) {
    throw plat::VbError(plat::kErrDamagedFile, "الملف '" + path + "' تالف: " + what, path);
}

int64_t fileSizeOf(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(plat::resolvePath(path), ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

int32_t checkTextCount(int64_t count, int64_t valuesPerItem, int64_t fileSize,
                       const std::string& path, const char* what) {
    if (count < 0) throwDamaged(path, std::string(what) + " سالب");
    // The INT32_MAX test comes first and keeps the product small. With 3 values an item and 10
    // bytes, 2 items need 12 and pass, 3 need 18 and fail.
    if (count > INT32_MAX || count * valuesPerItem * 2 > fileSize + 2)
        throwDamaged(path, std::string(what) + " أكبر مما يتسع له الملف");
    return static_cast<int32_t>(count);
}

int32_t checkRecordCount(int64_t count, int64_t recordsPerItem, int64_t firstRecord,
                         int64_t recordCount, const std::string& path, const char* what) {
    if (count < 0) throwDamaged(path, std::string(what) + " سالب");
    // With 4 records an item after record 2 of 10, 2 items end exactly at 10 and pass; 3 would
    // reach 14.
    if (count > INT32_MAX || firstRecord + count * recordsPerItem > recordCount)
        throwDamaged(path, std::string(what) + " يتجاوز نهاية الملف");
    return static_cast<int32_t>(count);
}

void withFilePath(const std::string& path, const std::function<void()>& body) {
    try {
        body();
    } catch (const plat::VbError& e) {
        // An error that already names a file keeps it, so a nested file is not mistaken for this
        // one.
        if (!e.path().empty()) throw;
        throw plat::VbError(e.number(), e.detail(), path);
    }
}

void updateRandomFile(const std::string& path,
                      const std::function<void(plat::RandomFile&)>& body) {
    withFilePath(path, [&] {
        // An exception from body skips commit().
        plat::RandomFileOutput out(path, plat::RandomFileOutput::Start::KeepRecords);
        body(out.file());
        out.commit();
    });
}

int32_t inputCount(plat::TextFileReader& in, int64_t valuesPerItem, int64_t fileSize,
                   const char* what) {
    return checkTextCount(in.inputLong(), valuesPerItem, fileSize, in.path(), what);
}

}  // namespace kalfiles
