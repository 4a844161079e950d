#pragma once
// Typed run-time error carrying the error numbers of the original runtime.
#include <stdexcept>
#include <string>

namespace plat {

enum VbErrorNumber : int {
    kErrInvalidCall = 5,
    kErrOverflow = 6,
    kErrOutOfMemory = 7,
    kErrSubscriptOutOfRange = 9,
    kErrDivisionByZero = 11,
    kErrTypeMismatch = 13,
    kErrBadFileNameOrNumber = 52,
    kErrBadRecordLength = 59,
    kErrFileNotFound = 53,
    kErrBadFileMode = 54,
    kErrFileAlreadyOpen = 55,
    kErrDeviceIO = 57,
    kErrInputPastEndOfFile = 62,
    kErrBadRecordNumber = 63,
    kErrPermissionDenied = 70,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
    // Errors of our own (no runtime counterpart): damaged or hostile file contents.
    kErrDamagedFile = 1001,
    kErrUnsafePath = 1002,
};

class VbError : public std::runtime_error {
public:
    // number: one of VbErrorNumber; detail: English description for logs and
    // the error handler; path: the file concerned, when there is one.
    VbError(int number, const std::string& detail, std::string path = {});
    int number() const noexcept { return number_; }
    const std::string& path() const noexcept { return path_; }
    // The detail as given (what() adds the number and the path).
    const std::string& detail() const noexcept { return detail_; }

private:
    int number_;
    std::string detail_;
    std::string path_;
};

// Runtime description of an error number (English, as the runtime's Err.Description).
std::string vbErrorDescription(int number);

}  // namespace plat
