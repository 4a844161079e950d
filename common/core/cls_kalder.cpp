#include "common/core/cls_kalder.h"
#include "common/core/user_error_detail.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

namespace fs = std::filesystem;

namespace {

const char* const kErrorTitle = "خطأ";
const char* const kFileWord = "ملف";
const char* const kOpenQuote = " '";
const char* const kNotFoundTail = "' غير موجود!";
const char* const kReadingTail = "' يتم قراءته! ";
const char* const kSavingTail = "' يتم حفظه! ";

constexpr int kBoxRight = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

// Guard against pairs whose repeated replacement never settles.
constexpr size_t kMaxReplacements = 1000000;

std::string replaceAll(std::string text, const std::string& find, const std::string& replacement) {
    if (find.empty()) return text;
    if (replacement.find(find) != std::string::npos) {
        // The replacement holds the find text: go on after each insertion.
        size_t pos = 0;
        while ((pos = text.find(find, pos)) != std::string::npos) {
            text.replace(pos, find.size(), replacement);
            pos += replacement.size();
        }
        return text;
    }
    // Searching again from the first character: a new occurrence can only
    // start within find.size() - 1 characters before the last insertion.
    size_t from = 0;
    for (size_t n = 0; n < kMaxReplacements; ++n) {
        const size_t pos = text.find(find, from);
        if (pos == std::string::npos) break;
        text.replace(pos, find.size(), replacement);
        from = pos >= find.size() - 1 ? pos - (find.size() - 1) : 0;
    }
    return text;
}

std::string kindSuffix() {
    return ClsKalder::TextInf.empty() ? std::string() : " (" + ClsKalder::TextInf + ") ";
}

bool isHiddenName(const std::string& name) { return !name.empty() && name.front() == '.'; }

bool wildcardMatch(const std::string& pattern, const std::string& name) {
    // '*' any run, '?' one byte; case-insensitive for ASCII.
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    auto eq = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || eq(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

// A plain (not hidden) file at the path; wildcards in the file name match
// as in a directory listing.
bool plainFileFound(const std::string& path) {
    if (path.empty()) return false;
    const std::string norm = plat::normalizeSeparators(path);
    const std::string name = plat::fileNameOf(norm);
    if (name.find_first_of("*?") != std::string::npos) {
        std::string folder = plat::folderOf(norm);
        if (folder.empty()) folder = "./";
        const std::string real = plat::findFileCaseInsensitive(folder);
        if (real.empty()) return false;
        std::error_code ec;
        for (fs::directory_iterator it(real, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            if (isHiddenName(entry) || !wildcardMatch(name, entry)) continue;
            if (it->is_regular_file(ec)) return true;
        }
        return false;
    }
    const std::string real = plat::findFileCaseInsensitive(norm);
    return !real.empty() && isRegularFile(real) && !isHiddenName(plat::fileNameOf(real));
}

bool variantIsNumeric(const KalderVariant& v, double* value) {
    if (std::holds_alternative<std::monostate>(v)) { *value = 0; return true; }
    if (std::holds_alternative<KalderNull>(v)) return false;
    if (auto b = std::get_if<bool>(&v)) { *value = *b ? -1.0 : 0.0; return true; }
    if (auto i = std::get_if<int32_t>(&v)) { *value = *i; return true; }
    if (auto d = std::get_if<double>(&v)) { *value = *d; return std::isfinite(*d); }
    const auto parsed = BasGlobal::ParseLocaleNumber(std::get<std::string>(v), ClsKalder::DecimalSystem() == SystemType::SystemComma ? ',' : '.');
    if (!parsed) return false;
    *value = *parsed;
    return true;
}

// The text shown for an error: its own Arabic text as thrown, else its kind
// in Arabic (with its file).
std::string describe(const std::exception& error, int* number) {
    if (auto vb = dynamic_cast<const plat::VbError*>(&error)) {
        *number = vb->number();
        // a text written for the user reaches the user as written, with its file
        const std::string& detail = vb->detail();
        if (ClsKalderText::IsUserText(detail)) {
            if (vb->path().empty() || detail.find(vb->path()) != std::string::npos) return detail;
            return "خطأ بالملف '" + vb->path() + "': " + detail;
        }
        std::string text = ClsKalderText::ArabicErrorDescription(vb->number());
        if (!vb->path().empty()) text += " '" + vb->path() + "'";
        return text;
    }
    if (dynamic_cast<const std::bad_alloc*>(&error)) {
        *number = plat::kErrOutOfMemory;
        return ClsKalderText::ArabicErrorDescription(plat::kErrOutOfMemory);
    }
    *number = 51;  // internal error
    return ClsKalderText::IsUserText(error.what()) ? std::string(error.what())
                                                    : ClsKalderText::ArabicErrorDescription(51);
}

}  // namespace

// ---------------------------------------------------------------------------
// Placeholders and small utilities

std::string BasGlobal::ReplacePlaceholders(const std::string& text, const std::vector<std::string>& list,
                                           int lowerBound) {
    const long upper = static_cast<long>(lowerBound) + static_cast<long>(list.size()) - 1;
    if (list.empty() || upper < 1) {
        std::string out = text;
        const size_t pos = out.find("|1");
        if (pos != std::string::npos) out.erase(pos, 2);
        return out;
    }
    std::string out = text;
    std::string replacement;
    for (size_t k = 0; k < list.size(); k += 2) {
        if (k + 1 < list.size()) replacement = list[k + 1];
        out = replaceAll(std::move(out), list[k], replacement);
    }
    return out;
}

std::string ClsKalder::ResolveString(const std::string& StrWithMacro,
                                     const std::vector<std::string>& varReplacements, int lowerBound) {
    return BasGlobal::ReplacePlaceholders(StrWithMacro, varReplacements, lowerBound);
}

std::string ClsKalder::ResolveStringValues(const std::string& StrWithMacro,
                                           const std::vector<KalderVariant>& varReplacements,
                                           int lowerBound) {
    std::vector<std::string> texts;
    texts.reserve(varReplacements.size());
    for (const KalderVariant& v : varReplacements) texts.push_back(BasGlobal::VariantText(v));
    return BasGlobal::ReplacePlaceholders(StrWithMacro, texts, lowerBound);
}

std::string ClsKalder::TextFromMenu(const std::string& MenuCaption) {
    return ResolveString(ResolveString(MenuCaption, {"&", ""}), {"...", ""});
}

int32_t ClsKalder::CIntPrivate(const KalderVariant& CheckValue) {
    double v = 0;
    if (!variantIsNumeric(CheckValue, &v)) return 0;
    return plat::vbCLng(v);
}

float ClsKalder::CSngPrivate(const KalderVariant& CheckValue) {
    double v = 0;
    if (!variantIsNumeric(CheckValue, &v)) return 0.0f;
    if (std::fabs(v) > FLT_MAX) throw plat::VbError(plat::kErrOverflow, {});
    return static_cast<float>(v);
}

float BasGlobal::ToSingleOrZero(KalderVariant& value) {
    double v = 0;
    if (!variantIsNumeric(value, &v)) value = int32_t{0};
    return ClsKalder::CSngPrivate(value);
}

// printf "%.*G" with a point under every locale.
std::string BasGlobal::GeneralNumberText(double value, int digits) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    std::string text(buf, r.ptr);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));  // as %G
    return text;
}

std::string ClsKalder::NumberText(double value) {
    if (value == 0.0) return "0";
    std::string text = BasGlobal::GeneralNumberText(value, 15);
    if (DecimalSystem() == SystemType::SystemComma)
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

std::string BasGlobal::VariantText(const KalderVariant& value) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (std::holds_alternative<KalderNull>(value))
        throw plat::VbError(plat::kErrTypeMismatch, "Null has no text");
    if (auto b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (auto i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&value)) return ClsKalder::NumberText(*d);
    return std::get<std::string>(value);
}

std::optional<double> BasGlobal::ParseLocaleNumber(const std::string& text, char decimalSeparator) {
    const char grouping = decimalSeparator == ',' ? '.' : ',';
    std::string norm;
    norm.reserve(text.size());
    for (char c : text) {
        if (c == grouping) continue;
        norm.push_back(c == decimalSeparator ? '.' : c);
    }
    size_t a = norm.find_first_not_of(" \t");
    if (a == std::string::npos) return std::nullopt;
    return plat::vbParseNumber(norm);
}

SystemType ClsKalder::DecimalSystem() {
    const char sep = DecimalSeparatorHook ? DecimalSeparatorHook() : '.';
    return sep == ',' ? SystemType::SystemComma : SystemType::SystemPoint;
}

size_t BasGlobal::CharCount(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string BasGlobal::LastChars(const std::string& text, size_t count) {
    if (count == 0) return {};
    size_t pos = text.size();
    size_t seen = 0;
    while (pos > 0) {
        --pos;
        if ((static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80 && ++seen == count) break;
    }
    return text.substr(pos);
}

std::string BasGlobal::FirstChars(const std::string& text, size_t count) {
    size_t pos = 0;
    size_t seen = 0;
    while (pos < text.size()) {
        if ((static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            if (seen == count) break;
            ++seen;
        }
        ++pos;
    }
    return text.substr(0, pos);
}

// ---------------------------------------------------------------------------
// Error report, file checks, status texts

void BasGlobal::DefaultMousePointer() {
    if (ClsKalder::DefaultPointerHook) ClsKalder::DefaultPointerHook();
}

void BasGlobal::ShowFileErrorMessage(int number, const std::string& description) {
    DefaultMousePointer();
    const std::string& prod = ClsKalder::Prod;
    const std::string inFile = "خطأ بالملف '" + prod + "' !" + "\r\r" + kindSuffix();
    const std::string notFound = std::string(kFileWord) + kOpenQuote + prod + kNotFoundTail;
    switch (number) {
        case 0:
            return;
        case plat::kErrFileNotFound:
            plat::msgBox(notFound, plat::vbOKOnly | plat::vbExclamation | kBoxRight, kErrorTitle);
            return;
        case plat::kErrInputPastEndOfFile:
        case plat::kErrDamagedFile:
            plat::msgBox(inFile, plat::vbOKOnly | plat::vbCritical | kBoxRight, kErrorTitle);
            return;
        default:
            plat::msgBox(description.empty() ? ClsKalderText::ArabicErrorDescription(number) : description,
                         plat::vbOKOnly | plat::vbCritical | kBoxRight, kErrorTitle);
    }
}

void ClsKalder::KalderErrorHandling(int number, const std::string& description) {
    BasGlobal::ShowFileErrorMessage(number, description);
}

bool ClsKalderText::IsUserText(const std::string& text) {
    // Arabic letters are U+0600..U+06FF: lead bytes 0xD8..0xDB in UTF-8.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]), next = static_cast<unsigned char>(text[i + 1]);
        if (lead >= 0xD8 && lead <= 0xDB && (next & 0xC0) == 0x80) return true;
    }
    return false;
}

std::string ClsKalderText::ArabicErrorDescription(int number) {
    switch (number) {
        case plat::kErrInvalidCall: return "استدعاء أو قيمة غير صالحة";
        case plat::kErrOverflow: return "تجاوز في القيمة";
        case plat::kErrOutOfMemory: return "لا تكفي الذاكرة";
        case plat::kErrSubscriptOutOfRange: return "فهرس خارج المدى";
        case plat::kErrDivisionByZero: return "قسمة على صفر";
        case plat::kErrTypeMismatch: return "قيمة من نوع غير متوقع";
        case plat::kErrBadFileNameOrNumber: return "اسم ملف أو رقمه غير صالح";
        case plat::kErrFileNotFound: return "الملف غير موجود";
        case plat::kErrBadFileMode: return "طريقة فتح الملف غير صالحة";
        case plat::kErrFileAlreadyOpen: return "الملف مفتوح بالفعل";
        case plat::kErrDeviceIO: return "خطأ في القراءة أو الكتابة على الجهاز";
        case 58: return "الملف موجود بالفعل";
        case plat::kErrBadRecordLength: return "طول السجل غير صالح";
        case 61: return "القرص ممتلئ";
        case plat::kErrInputPastEndOfFile: return "انتهى الملف قبل اكتمال البيانات";
        case plat::kErrBadRecordNumber: return "رقم السجل غير صالح";
        case 67: return "ملفات مفتوحة أكثر من اللازم";
        case 68: return "الجهاز غير متاح";
        case plat::kErrPermissionDenied: return "لا يسمح بالوصول إلى الملف";
        case 71: return "القرص غير جاهز";
        case plat::kErrPathFileAccess: return "تعذر الوصول إلى المسار أو الملف: لا يسمح بالكتابة أو القراءة فيه";
        case plat::kErrPathNotFound: return "المسار غير موجود";
        case 91: return "خطأ داخلي: كائن غير مهيأ";
        case plat::kErrDamagedFile: return "الملف تالف أو ترتيب بياناته غير متوقع";
        case plat::kErrUnsafePath: return "مسار غير آمن: الاسم يخرج من مجلد البيانات";
        default: return "خطأ داخلي في البرنامج (خطأ رقم " + std::to_string(number) + ")";
    }
}

std::string ClsKalderText::UserErrorDetail(const plat::VbError& error) {
    const std::string& detail = error.detail();
    if (!detail.empty() && static_cast<unsigned char>(detail[0]) >= 0x80) return detail;
    switch (error.number()) {
        case plat::kErrFileNotFound: return "الملف غير موجود!";
        case plat::kErrInputPastEndOfFile: return "انتهى الملف قبل آخر قيمة: الملف أقصر مما يجب";
        case plat::kErrTypeMismatch: return "قيمة في الملف ليست عددا";
        case plat::kErrOverflow: return "عدد في الملف خارج المدى أو ليس عددا منتهيا";
        case plat::kErrDivisionByZero: return "قيمة صفرية في الملف لا يمكن القسمة عليها";
        case plat::kErrDamagedFile: return "الملف تالف أو ترتيب بياناته غير متوقع";
        default: return "تعذرت قراءة الملف (خطأ رقم " + std::to_string(error.number()) + ")";
    }
}

void ClsKalder::KalderErrorHandling(const std::exception& error) {
    int number = 0;
    const std::string text = describe(error, &number);
    // An error that carries its file is reported with that file and its kind,
    // not with whatever file was current before.
    const auto* vb = dynamic_cast<const plat::VbError*>(&error);
    // An Arabic message reaches the user as thrown; a short or damaged file
    // gets it after the file's name and kind below.
    const bool ownText = vb && ClsKalderText::IsUserText(vb->detail());
    const bool fileReport = number == plat::kErrDamagedFile || number == plat::kErrInputPastEndOfFile;
    if (ownText && (vb->path().empty() || !fileReport)) {
        BasGlobal::DefaultMousePointer();
        plat::msgBox(text, plat::vbOKOnly | (number == plat::kErrFileNotFound ? plat::vbExclamation : plat::vbCritical) | kBoxRight,
                     kErrorTitle);
        return;
    }
    if (!vb || vb->path().empty()) {
        BasGlobal::ShowFileErrorMessage(number, text);
        return;
    }
    const std::string prod = Prod, textInf = TextInf;
    Prod = vb->path();
    BasGlobal::DescribeFileKind(Prod);
    // A damaged file's detail written for the user (in Arabic, e.g. the node at
    // fault) follows the kind; the English details are for the log only.
    const std::string& detail = vb->detail();
    if (fileReport && ClsKalderText::IsUserText(detail))
        TextInf = TextInf.empty() ? detail : TextInf + ": " + detail;
    BasGlobal::ShowFileErrorMessage(number, text);
    Prod = prod;
    TextInf = textInf;
}

void ClsKalder::KalderErrorHandling() {
    const std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        KalderErrorHandling(e);
    } catch (...) {
        KalderErrorHandling(51, ClsKalderText::ArabicErrorDescription(51));
    }
}

bool BasGlobal::PlainFileExists(const std::string& pathname) {
    try {
        return plainFileFound(pathname);
    } catch (...) {
        return false;
    }
}

bool BasGlobal::FileMissing(const std::string& pathname, bool NOConfirm) {
    if (PlainFileExists(pathname)) return false;
    DefaultMousePointer();
    if (!NOConfirm) {
        if (ClsKalder::TextInf.empty()) ClsKalder::TextInf = kErrorTitle;
        plat::msgBox(std::string(kFileWord) + kOpenQuote + pathname + kNotFoundTail,
                     plat::vbOKOnly | plat::vbExclamation | kBoxRight, ClsKalder::TextInf);
    }
    return true;
}

bool ClsKalder::FileNotExist(const std::string& pathname, bool NOConfirm) {
    return BasGlobal::FileMissing(pathname, NOConfirm);
}

bool BasGlobal::OpenDataFile(const std::string& path, FileOpenMode mode) {
    DescribeFileKind(path);
    if (mode == FileOpenMode::InputMode || mode == FileOpenMode::GetRandomMode) return FileMissing(path, false);
    return false;
}

std::string BasGlobal::WithBackslash(const std::string& path) {
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) return path;
    return path + "/";
}

void ClsKalder::StatusWait(int ITxtCont) {
    std::string text;
    switch (ITxtCont) {
        case 1:
        case 3:
            text = std::string(kFileWord) + kOpenQuote + Prod + kReadingTail + " " + kindSuffix();
            break;
        case 2:
        case 4:
            text = std::string(kFileWord) + kOpenQuote + Prod + kSavingTail + " " + kindSuffix();
            break;
        default:
            text = TextInf;
    }
    plat::interaction().setStatusText(text);
    plat::interaction().processEvents();
}

void ClsKalder::StatusClear() {
    plat::interaction().setStatusText({});
    plat::interaction().processEvents();
}

std::string ClsKalder::StartWait(int ITxtCont, bool toStatusBar) {
    std::string text;
    switch (ITxtCont) {
        case 1:
            text = TextInf;
            break;
        case 2:
            text = std::string(kFileWord) + kOpenQuote + Prod + kReadingTail + "\r\r" + kindSuffix();
            break;
        case 3:
            text = std::string(kFileWord) + kOpenQuote + Prod + kSavingTail + "\r\r" + kindSuffix();
            break;
        default:
            text = kindSuffix();
    }
    if (toStatusBar) plat::interaction().setStatusText(text);
    plat::interaction().processEvents();
    return text;
}

ClsKalder::WaitLayout ClsKalder::StartWaitLayout(bool maximised, int formWidth, int formHeight, int flashingWidth,
                                                 int flashingHeight, int infTextWidth, int infTextHeight,
                                                 int okHeight) {
    WaitLayout l;
    l.formWidth = formWidth;
    l.formHeight = formHeight;
    if (!maximised) {
        int w = 3200;
        if (!(infTextWidth + 250 < 3200)) w = infTextWidth + 250;
        if (w > formWidth) l.formWidth = w;  // never shrinks
    }
    l.flashingTop = 30;
    l.infTextTop = flashingHeight + 60;
    l.okTop = 90 + flashingHeight + std::max(flashingHeight, infTextHeight) + 90;
    if (!maximised) l.formHeight = l.okTop + okHeight + 500;
    l.flashingLeft = (l.formWidth - flashingWidth) / 2;
    l.infTextLeft = (l.formWidth - infTextWidth) / 2;
    l.okLeft = (l.formWidth - 1250) / 2;
    return l;
}
