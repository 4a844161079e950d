/*
 * Builds the exception and the message texts used for run-time errors. A VbError composes its full
 * message once, at construction, from the number, the detail and the path, and an empty detail is
 * replaced by the standard description of the number. The errno texts stand apart: they are looked
 * up by value and throw nothing.
 */
#include "platform/core/vb_error.h"
#include "platform/core/folder_error.h"

#include "platform/core/system_reason.h"

#include <cerrno>
#include <utility>

namespace plat {

namespace {
// Gives, for example, "Error 53: File not found (data/a.txt)" for number 53, an empty detail and
// that path. Without a path the parentheses are left out.
std::string composeMessage(int number, const std::string& detail, const std::string& path) {
    std::string m = "Error ";
    m += std::to_string(number);
    m += ": ";
    m += detail.empty() ? vbErrorDescription(number) : detail;
    if (!path.empty()) {
        m += " (";
        m += path;
        m += ")";
    }
    return m;
}
}  // namespace

// The base class is initialised first, so the message has already copied the path when path_ takes
// it over by move. Moving it any earlier would lose it from what().
VbError::VbError(int number, const std::string& detail, std::string path)
    : std::runtime_error(composeMessage(number, detail, path)),
      number_(number),
      detail_(detail.empty() ? vbErrorDescription(number) : detail),
      path_(std::move(path)) {}

// Works on a passed value instead of reading errno, so a caller can save the code before another
// library call changes it. An unlisted code still shows its number in the text.
std::string systemReasonText(int err) {
    switch (err) {
        case ENOENT: return "الملف أو المجلد غير موجود";
        case ENOTDIR: return "جزء من المسار ليس مجلدا";
        case EACCES:
        case EPERM: return "لا توجد صلاحية للوصول";
        case EROFS: return "القرص للقراءة فقط";
        case ENOSPC: return "القرص ممتلئ";
        case EISDIR: return "المسار مجلد وليس ملفا";
        case EEXIST: return "الملف موجود بالفعل";
        case ENAMETOOLONG: return "اسم الملف طويل جدا";
        case EMFILE:
        case ENFILE: return "ملفات مفتوحة كثيرة جدا";
        case EIO: return "خطأ في القرص أثناء القراءة أو الكتابة";
        default: return "رمز خطأ النظام " + std::to_string(err);
    }
}

// Never returns an empty text: numbers without an entry share the default, so a VbError built
// without a detail still says something.
std::string vbErrorDescription(int number) {
    switch (number) {
        case 3: return "Return without GoSub";
        case 5: return "Invalid procedure call or argument";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 10: return "This array is fixed or temporarily locked";
        case 11: return "Division by zero";
        case 13: return "Type mismatch";
        case 14: return "Out of string space";
        case 28: return "Out of stack space";
        case 35: return "Sub or Function not defined";
        case 48: return "Error in loading DLL";
        case 51: return "Internal error";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 54: return "Bad file mode";
        case 55: return "File already open";
        case 57: return "Device I/O error";
        case 58: return "File already exists";
        case 59: return "Bad record length";
        case 61: return "Disk full";
        case 62: return "Input past end of file";
        case 63: return "Bad record number";
        case 67: return "Too many files";
        case 68: return "Device unavailable";
        case 70: return "Permission denied";
        case 71: return "Disk not ready";
        case 74: return "Can't rename with different drive";
        case 75: return "Path/File access error";
        case 76: return "Path not found";
        case 91: return "Object variable or With block variable not set";
        case 92: return "For loop not initialized";
        case 93: return "Invalid pattern string";
        case 94: return "Invalid use of Null";
        case kErrDamagedFile: return "The file is damaged or has an unexpected layout";
        case kErrUnsafePath: return "The file name is not allowed";
        default: return "Application-defined or object-defined error";
    }
}

VbError folderNotWritable(const std::string& target) {
    const size_t slash = target.find_last_of('/');
    // The slash is kept, so "out/a.dat" gives "out/" and "/a.dat" gives "/", not an empty name. A
    // bare file name stands for the current folder.
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    // The error is returned, not thrown, so the caller decides. Its detail names the folder, while
    // path() carries the whole target.
    return VbError(kErrPathFileAccess,
                   "لا يمكن الكتابة في المجلد '" + folder +
                       "': المجلد للقراءة فقط أو لا يسمح للمستخدم بالكتابة فيه. لم يتم حفظ الملف.",
                   target);
}

}  // namespace plat
