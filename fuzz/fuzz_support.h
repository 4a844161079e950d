#pragma once
// What the fuzz targets share: the input as a file of the data folder (the
// readers open files by name), and the errors a damaged file may give.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/vb_error.h"

namespace fuzz {

// A folder of its own per process, made once.
inline const std::string& folder() {
    static const std::string dir = [] {
        const auto d = std::filesystem::temp_directory_path() / ("vorna_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string() + "/";
    }();
    return dir;
}

// Writes the input to folder() + name and returns the path.
inline std::string inputFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = folder() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path;
}

// The refusals a reader is built to give for a damaged or hostile file;
// anything else (another exception, a crash, a sanitizer report, a hang, a
// huge allocation) is a finding.
inline bool expectedError(const plat::VbError& e) {
    switch (e.number()) {
        case plat::kErrDamagedFile:
        case plat::kErrInputPastEndOfFile:
        case plat::kErrTypeMismatch:
        case plat::kErrOverflow:
        case plat::kErrSubscriptOutOfRange:
        case plat::kErrDivisionByZero:    // a value that would divide by zero, reported with its file
        case plat::kErrUnsafePath:        // a name in the file that is not a plain file name
        case plat::kErrFileNotFound:      // a file the input names is not in the folder
        case plat::kErrBadRecordNumber:   // a record number past the file
        case plat::kErrBadRecordLength:
            return true;
        default:
            return false;
    }
}

}  // namespace fuzz

// Runs body; an expected error is fine, any other VbError aborts (a finding).
#define VORNA_FUZZ_GUARD(...)                                                        \
    try {                                                                              \
        __VA_ARGS__;                                                                   \
    } catch (const plat::VbError& e) {                                                 \
        if (!fuzz::expectedError(e)) {                                                 \
            std::fprintf(stderr, "unexpected error %d: %s\n", e.number(), e.what());  \
            __builtin_trap();                                                          \
        }                                                                              \
    }
