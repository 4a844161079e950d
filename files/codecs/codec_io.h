#pragma once
// Helpers shared by the project file codecs: count checks against the file size,
// errors that name the file, and random files rewritten through a temporary copy.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/random_file.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace kalfiles {

[[noreturn]] void throwDamaged(const std::string& path, const std::string& what);

// Size in bytes of the file (found case-insensitively); 0 when missing.
int64_t fileSizeOf(const std::string& path);

// A count read from a text file: not negative, and `count` items of
// `valuesPerItem` values each (every value takes at least two bytes with its
// separator) must fit into the file. Returns the count.
int32_t checkTextCount(int64_t count, int64_t valuesPerItem, int64_t fileSize,
                       const std::string& path, const char* what);

// A count read from a random file: items of `recordsPerItem` records starting
// after record `firstRecord` must lie inside the file.
int32_t checkRecordCount(int64_t count, int64_t recordsPerItem, int64_t firstRecord,
                         int64_t recordCount, const std::string& path, const char* what);

// Runs `body`; a VbError without a path gets the path of the file.
void withFilePath(const std::string& path, const std::function<void()>& body);

// Updates records of a random file without losing it on a failure: the existing
// file (if any) is copied beside itself, `body` writes into the copy, and the
// copy is renamed over the target. Records that `body` does not write keep
// their former contents.
void updateRandomFile(const std::string& path, const std::function<void(plat::RandomFile&)>& body);

// Text-file helpers on top of the platform reader.
int32_t inputCount(plat::TextFileReader& in, int64_t valuesPerItem, int64_t fileSize,
                   const char* what);

}  // namespace kalfiles
