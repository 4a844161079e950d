/*
 * Reads, checks and writes the small settings files "NOFORMAT", "Units", "STEU" and "Firma". A
 * load function hands loadSettingsFile the file's name, its default values and a decoder, which
 * throws a VbError carrying the path when the content is short or damaged. A save function finds
 * the path for writing, stores it in the shared ClsKalder::Prod and passes it to an encoder, which
 * writes the records and commits last. Text read by lines is turned from code page 1256 into
 * UTF-8, and unit symbols are translated between their file form and their shown form. Each
 * encoder must keep the record order its decoder expects.
 */
#include "common/core/settings_files.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <set>
#include <vector>

#include "common/core/user_error_detail.h"
#include "platform/core/codepage.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace kalder {

namespace {

using plat::VbError;

// A settings file is a few lines; anything larger is no settings file.
constexpr std::uintmax_t kLargestSettingsFile = 64 * 1024;

// Two error numbers keep damaged content apart from a file that ends too early. Being noreturn,
// both helpers can stand as the last statement of a branch that must not go on.
[[noreturn]] void damaged(const std::string& path, const std::string& what) {
    throw VbError(plat::kErrDamagedFile, what, path);
}
[[noreturn]] void tooShort(const std::string& path, const std::string& what) {
    throw VbError(plat::kErrInputPastEndOfFile, what, path);
}

// A text the settings file stores in code page 1256: a character it has no
// byte for is refused before anything is written, the character named.
void refuseOutsideCodePage(const std::string& path, const std::string& text, const std::string& what) {
    // Walks the text one UTF-8 character at a time, so that the message can show the whole
    // character and not a single byte of it.
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the length: the Arabic letter meem is D9 85, and
        // D9 & E0 = C0 means two bytes. A byte that cannot start a character counts as one, so the
        // loop still advances.
        const size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        // substr stops at the end of the text, so a character cut off there is taken short without
        // reading past it.
        const std::string c = text.substr(i, len);
        i += len;
        // The conversion shows a character without a byte by giving "?". A real question mark
        // gives the same result, so it is exempted first.
        if (c != "?" && plat::utf8ToCp1256(c) == "?")
            throw VbError(plat::kErrInvalidCall,
                          what + " يحتوي على الحرف '" + c + "' الذي لا يمكن حفظه في الملف (ترميز 1256)؛ اختر اسما بدونه",
                          path);
    }
}

// Runs before the content is read, so that a huge file is refused without being loaded into
// memory. Exactly 65536 bytes still pass; one byte more is damaged.
void checkReadable(const std::string& path) {
    std::error_code ec;
    const std::string found = plat::resolvePath(path);
    // The error_code form does not throw a filesystem error; a failure becomes a VbError with the
    // path, the type readItem and the callers deal in.
    const auto size = std::filesystem::file_size(found, ec);
    if (ec) throw VbError(plat::kErrPathFileAccess, "تعذر فتح الملف للقراءة", path);
    if (size > kLargestSettingsFile)
        damaged(path, "الملف أكبر من أي ملف إعدادات (" + std::to_string(size) + " بايت)");
}

// The lines of a text file: CR LF, LF or CR end a line; a last line end
// starts no further line; a closing Ctrl-Z is no text.
std::vector<std::string> textLines(const std::string& path) {
    checkReadable(path);
    // Binary mode passes CR and Ctrl-Z through unchanged on every platform, so the loop below
    // alone decides where a line ends.
    std::ifstream in(plat::resolvePath(path), std::ios::binary);
    if (!in) throw VbError(plat::kErrPathFileAccess, "تعذر فتح الملف للقراءة", path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();
    std::vector<std::string> lines;
    std::string line;
    // True while characters have been collected since the last line end. It tells "A\r\n", which
    // is one line, from "A\r\nB", which is two; an empty line in the middle is still kept, because
    // each line end pushes one.
    bool open = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty
            // line.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            // The split is done on the raw bytes and each line is converted afterwards, so CR and
            // LF are compared as single bytes.
            lines.push_back(plat::cp1256ToUtf8(line));
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(plat::cp1256ToUtf8(line));
    return lines;
}

// One value of a comma-separated settings file; its failures name the item.
template <class F>
auto readItem(const std::string& path, const std::string& item, F read) -> decltype(read()) {
    // Runs one read and rewraps its VbError so that the message names the item. Running out of
    // input keeps its meaning through tooShort; every other number becomes the damaged-file error
    // with the first error's detail in the text. Exceptions of other types pass through.
    try {
        return read();
    } catch (const VbError& e) {
        if (e.number() == plat::kErrInputPastEndOfFile) tooShort(path, "انتهى الملف قبل " + item);
        damaged(path, item + " غير صالح: " + ClsKalderText::UserErrorDetail(e));
    }
}

std::string lineNumber(int n) { return "السطر " + std::to_string(n); }

// An empty string counts as blank too, since nothing is found in it.
bool isBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// ---- unit symbols ----

struct SymbolPair {
    // The symbol as it stands in the file; shown is its counterpart for display and for the values
    // in memory.
    const char* file;
    const char* shown;
};
// The table is built at the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<SymbolPair>& lengthSymbols() {
    static const std::vector<SymbolPair> t = {{"[m]", "[م]"},   {"[ft]", "[قدم]"}, {"[in]", "[بوصة]"},
                                              {"[cm]", "[سم]"}, {"[mm]", "[مم]"},  {"[yd]", "[ياردة]"}};
    return t;
}
const std::vector<SymbolPair>& forceSymbols() {
    static const std::vector<SymbolPair> t = {{"[kN]", "[كن]"},     {"[N]", "[نيوتن]"}, {"[kgf]", "[ث كجم]"},
                                              {"[kip]", "[ك رطل]"}, {"[lbf]", "[رطل]"}, {"[tonf]", "[ث طن]"},
                                              {"[kg]", "[كجم]"},    {"[ton]", "[طن]"},  {"[MN]", "[ميجن]"}};
    return t;
}
const std::vector<SymbolPair>& temperatureSymbols() {
    static const std::vector<SymbolPair> t = {{"[°K]", "[K]"}};
    return t;
}

// Compares the whole symbol, brackets included. A symbol without an entry is returned as it is:
// "[kN]" is translated, while "[°C]" stays "[°C]".
std::string shownSymbol(const std::vector<SymbolPair>& table, const std::string& file) {
    for (const SymbolPair& p : table)
        if (file == p.file) return p.shown;
    return file;
}
// The way back of shownSymbol. The first match wins, so the shown texts must differ within a
// table; with two equal ones, the later unit would be saved as the earlier one.
std::string fileSymbol(const std::vector<SymbolPair>& table, const std::string& shown) {
    for (const SymbolPair& p : table)
        if (shown == p.shown) return p.file;
    return shown;
}

// Either slash counts as a separator already present. An empty folder stays empty; with a slash
// added it would turn into the root folder.
std::string withSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    return dir;
}

// An error while looking, such as a denied access, gives false and no exception.
bool isFolder(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(dir, ec);
}

}  // namespace

// ---------------------------------------------------------------------------
// NOFORMAT

std::string numberFormatKind(int e) {
    static const char* const kinds[NumberFormatSet::kCount] = {
        "الأحمال",           "الهبوط/ التشوه", "ضغوط التلامس/ الإجهادات", "عزوم",
        "قوى القص",          "ردود الأفعال",   "معامل رد فعل التربة",      "التسليح",
        "الأبعاد",           "الانفعالات",     "معامل النفاذية",           "معامل التضاغط",
        "وزن وحدة الحجوم",   "معامل/ نسبة/ دليل", "نسبة مئوية",           "زمن"};
    // An index outside the table gives an empty name, so callers can build a message without
    // checking the range.
    return e >= 0 && e < NumberFormatSet::kCount ? kinds[e] : std::string();
}

// Checks length and characters, not their order: "0.000" passes and "0,00" fails because of the
// comma. An empty line passes as well.
bool isNumberFormat(const std::string& format) {
    return format.size() <= static_cast<size_t>(NumberFormatSet::kLongestFormat) &&
           format.find_first_not_of("+.0Ee") == std::string::npos;
}

// Accepts a short file as long as it has one line: kinds without a line keep the values of a new
// NumberFormatSet, and surplus lines are ignored. One invalid line among those used rejects the
// whole file. linesRead may be null and is set just before the successful return.
NumberFormatSet decodeNumberFormats(const std::string& path, int* linesRead) {
    const std::vector<std::string> lines = textLines(path);
    if (lines.empty())
        tooShort(path, "الملف يحوي 0 من الأسطر، وأقلها سطر " + numberFormatKind(0));
    NumberFormatSet f;
    for (int i = 0; i < NumberFormatSet::kCount && i < static_cast<int>(lines.size()); ++i) {
        if (!isNumberFormat(lines[static_cast<size_t>(i)]))
            damaged(path, lineNumber(i + 1) + " (" + numberFormatKind(i) + ") '" + lines[static_cast<size_t>(i)] +
                              "' ليس تهيئة أرقام: لا يقبل إلا + . 0 E e وعشرة أحرف على الأكثر");
        f.format[static_cast<size_t>(i)] = lines[static_cast<size_t>(i)];
    }
    if (linesRead) *linesRead = static_cast<int>(std::min<size_t>(lines.size(), NumberFormatSet::kCount));
    return f;
}

void encodeNumberFormats(const std::string& path, const NumberFormatSet& f) {
    plat::TextFileWriter out(path);
    for (const std::string& s : f.format) out.printLine(s);
    // Reached when all lines were printed without an exception; the other encoders close in the
    // same way.
    out.commit();
}

NumberFormatSet loadNumberFormats() {
    // Starts at the full count, so that no note appears when the decoder does not run to its end
    // and leaves the variable alone.
    int lines = NumberFormatSet::kCount;
    const NumberFormatSet f = loadSettingsFile<NumberFormatSet>(
        "NOFORMAT", NumberFormatSet{}, [&lines](const std::string& path) { return decodeNumberFormats(path, &lines); });
    // A file that ends before the dimensions: its lines are kept, the kinds
    // it lacks take their defaults; said once a file.
    static std::set<std::string> noted;
    // The key joins path and line count, so the same file is mentioned again if its count changes.
    // The count is tested first, which keeps complete files out of the set. Kinds count from 0:
    // with 5 lines, kinds 0 to 4 come from the file and kind 5 is the first default.
    if (lines < NumberFormatSet::kLeastLines && noted.insert(ClsKalder::Prod + "\n" + std::to_string(lines)).second)
        plat::msgBox("ملف تهيئة الأرقام '" + ClsKalder::Prod + "' يحوي " + std::to_string(lines) +
                         " من الأسطر فقط (حتى سطر " + numberFormatKind(lines - 1) + "): أُخذت تهيئة الأرقام منه، " +
                         "وللأنواع من سطر " + numberFormatKind(lines) + " إلى سطر " +
                         numberFormatKind(NumberFormatSet::kCount - 1) +
                         " التهيئة الافتراضية. احفظ تهيئة الأرقام لتكتمل أسطر الملف.",
                     plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "تهيئة الأرقام");
    return f;
}

// The stricter reader for a program that needs just the first lines: a missing or invalid line
// among those is an error, while later ones may be absent or wrong. That is how it differs from
// decodeNumberFormats, where any invalid line fails.
NumberFormatSet decodeLeadingNumberFormats(const std::string& path, int needed) {
    // Brings the request into the valid range: 0 becomes 1, and anything above the number of kinds
    // becomes that number.
    needed = std::clamp(needed, 1, static_cast<int>(NumberFormatSet::kCount));
    const std::vector<std::string> lines = textLines(path);
    const int count = static_cast<int>(lines.size());
    if (count < needed)
        tooShort(path, "انتهى الملف بعد " + std::to_string(count) + " من الأسطر، قبل " + lineNumber(count + 1) + " (" +
                           numberFormatKind(count) + ")، والمطلوب " + std::to_string(needed) + " أسطر");
    NumberFormatSet f;
    for (int i = 0; i < needed; ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        if (!isNumberFormat(line))
            damaged(path, lineNumber(i + 1) + " (" + numberFormatKind(i) + ") '" + line +
                              "' ليس تهيئة أرقام: لا يقبل إلا + . 0 E e وعشرة أحرف على الأكثر");
        f.format[static_cast<size_t>(i)] = line;
    }
    // Lines the program does not need: taken when they are formats, else
    // their defaults, without a word.
    for (int i = needed; i < NumberFormatSet::kCount && i < count; ++i)
        if (isNumberFormat(lines[static_cast<size_t>(i)])) f.format[static_cast<size_t>(i)] = lines[static_cast<size_t>(i)];
    return f;
}

// Shows no note of its own about lines that took defaults, unlike loadNumberFormats.
NumberFormatSet loadLeadingNumberFormats(int needed) {
    return loadSettingsFile<NumberFormatSet>("NOFORMAT", NumberFormatSet{}, [needed](const std::string& path) {
        return decodeLeadingNumberFormats(path, needed);
    });
}

void saveNumberFormats(const NumberFormatSet& f) {
    const std::string path = plat::settingsFileForWrite("NOFORMAT");
    // Set before writing, so that Prod already names this file if the encoder throws.
    ClsKalder::Prod = path;
    encodeNumberFormats(path, f);
}

// ---------------------------------------------------------------------------
// Units

std::string arabicLengthSymbol(const std::string& s) { return shownSymbol(lengthSymbols(), s); }
std::string arabicForceSymbol(const std::string& s) { return shownSymbol(forceSymbols(), s); }
std::string arabicTemperatureSymbol(const std::string& s) { return shownSymbol(temperatureSymbols(), s); }

// Reads five records in file order, the first four with symbol and factor, the last with a symbol
// alone. Failures name the record and the part of it that could not be read.
KalderUnits decodeUnits(const std::string& path) {
    checkReadable(path);
    // The reader is held by pointer because it is created inside readItem, which labels a failed
    // opening, but must outlive that call for the reads below.
    std::unique_ptr<plat::TextFileReader> reader;
    readItem(path, "فتح الملف", [&] {
        reader = std::make_unique<plat::TextFileReader>(path);
        return 0;
    });
    plat::TextFileReader& in = *reader;
    // Binds a record's name to the fields of u it fills. A null factor marks a record that has
    // none in the file.
    struct Record {
        const char* name;
        std::string* symbol;
        double* factor;
    };
    KalderUnits u;
    // This order is the file's order and must match the lines encodeUnits writes.
    const Record records[] = {{"وحدة الطول الأولى", &u.Unit_Length1Symb, &u.Unit_Length1Factor},
                              {"وحدة الطول الثانية", &u.Unit_Length2Symb, &u.Unit_Length2Factor},
                              {"وحدة القوة الأولى", &u.Unit_Force1Symb, &u.Unit_Force1Factor},
                              {"وحدة القوة الثانية", &u.Unit_Force2Symb, &u.Unit_Force2Factor},
                              {"وحدة الحرارة", &u.Unit_TemperatureSymb, nullptr}};
    int n = 0;
    for (const Record& r : records) {
        const std::string item = "السجل " + std::to_string(++n) + " (" + r.name + ")";
        *r.symbol = readItem(path, "رمز " + item, [&] { return in.inputString(); });
        if (!r.factor) continue;
        *r.factor = readItem(path, "معامل " + item, [&] { return in.inputDouble(); });
        // A factor must be finite and above zero; 0, negative values, infinity and NaN are
        // refused. The form !(x > 0) is also true for NaN.
        if (!std::isfinite(*r.factor) || !(*r.factor > 0))
            damaged(path, "معامل " + item + " " + ClsKalder::NumberText(*r.factor) + " ليس عددا موجبا");
    }
    // Translated once all records are read, so the rest of the program works with the shown
    // symbols.
    u.Unit_Length1Symb = arabicLengthSymbol(u.Unit_Length1Symb);
    u.Unit_Length2Symb = arabicLengthSymbol(u.Unit_Length2Symb);
    u.Unit_Force1Symb = arabicForceSymbol(u.Unit_Force1Symb);
    u.Unit_Force2Symb = arabicForceSymbol(u.Unit_Force2Symb);
    u.Unit_TemperatureSymb = arabicTemperatureSymbol(u.Unit_TemperatureSymb);
    return u;
}

void encodeUnits(const std::string& path, const KalderUnits& u) {
    plat::TextFileWriter out(path);
    // Symbols go back to their file form, so the file does not depend on the display language.
    // Line by line this mirrors the records of decodeUnits.
    out.writeString(fileSymbol(lengthSymbols(), u.Unit_Length1Symb)).writeDouble(u.Unit_Length1Factor).endLine();
    out.writeString(fileSymbol(lengthSymbols(), u.Unit_Length2Symb)).writeDouble(u.Unit_Length2Factor).endLine();
    out.writeString(fileSymbol(forceSymbols(), u.Unit_Force1Symb)).writeDouble(u.Unit_Force1Factor).endLine();
    out.writeString(fileSymbol(forceSymbols(), u.Unit_Force2Symb)).writeDouble(u.Unit_Force2Factor).endLine();
    // The temperature line ends after the symbol, as its record in decodeUnits has no factor.
    out.writeString(fileSymbol(temperatureSymbols(), u.Unit_TemperatureSymb)).endLine();
    out.commit();
}

KalderUnits loadUnits() { return loadSettingsFile<KalderUnits>("Units", ClsKalder::DefaultUnits(), decodeUnits); }

void saveUnits(const KalderUnits& u) {
    const std::string path = plat::settingsFileForWrite("Units");
    ClsKalder::Prod = path;
    encodeUnits(path, u);
}

// ---------------------------------------------------------------------------
// STEU

std::string defaultDataFolder() {
    const char* projects = std::getenv("VORNA_PROJECTS");
    const char* home = std::getenv("HOME");
    const std::string homeDir = home && *home ? withSeparator(home) : std::string();
    // getenv gives null for an unset variable, which a std::string must not be built from. Without
    // HOME the second candidate stays empty, or it would be a path relative to the working folder.
    for (const std::string& dir : {std::string(projects ? projects : ""),
                                   homeDir.empty() ? std::string() : homeDir + "vorna-projects"})
        if (isFolder(dir)) return withSeparator(dir);
    if (isFolder(homeDir)) return homeDir;
    return plat::executableFolder();
}

DataFolderSettings defaultDataFolderSettings() { return {defaultDataFolder(), 2}; }

DataFolderSettings decodeDataFolder(const std::string& path) {
    const std::vector<std::string> lines = textLines(path);
    if (lines.empty()) tooShort(path, "الملف فارغ: لا يحوي مجلد المعطيات");
    DataFolderSettings s;
    // A blank first line stands for the default folder. Any other text is taken as it is, without
    // a look whether the folder exists.
    s.DataDir = isBlank(lines[0]) ? defaultDataFolder() : lines[0];
    if (lines.size() < 2) return {s.DataDir, defaultDataFolderSettings().CompressFlag};  // the folder alone
    const std::string& flag = lines[1];
    // Blanks around the flag are allowed: " 7 " is read as 7.
    const size_t a = flag.find_first_not_of(" \t");
    const size_t b = flag.find_last_not_of(" \t");
    const std::string digits = a == std::string::npos ? std::string() : flag.substr(a, b - a + 1);
    // Bits beyond the three known ones are kept as they are.
    const bool number = !digits.empty() && digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string::npos;
    // A sign, a decimal point or a tenth digit ends here, as does an empty second line.
    if (!number) damaged(path, "السطر 2 (طريقة ضغط المشروع) '" + flag + "' ليس عددا صحيحا موجبا");
    // At most nine digits get this far, and 999999999 fits a 32-bit int, so stoi cannot overflow.
    s.CompressFlag = std::stoi(digits);
    return s;
}

void encodeDataFolder(const std::string& path, const DataFolderSettings& s) {
    plat::TextFileWriter out(path);
    out.printLine(s.DataDir);
    out.writeLong(s.CompressFlag).endLine();
    out.commit();
}

DataFolderSettings loadDataFolder() {
    return loadSettingsFile<DataFolderSettings>("STEU", defaultDataFolderSettings(), decodeDataFolder);
}

void saveDataFolder(const DataFolderSettings& s) {
    const std::string path = plat::settingsFileForWrite("STEU");
    ClsKalder::Prod = path;
    // Checked before the encoder opens the file, so a refused folder name leaves the stored
    // settings as they were.
    refuseOutsideCodePage(path, s.DataDir, "مجلد المعطيات '" + s.DataDir + "'");
    encodeDataFolder(path, s);
}

// ---------------------------------------------------------------------------
// Firma

OfficeName decodeOfficeName(const std::string& path) {
    const std::vector<std::string> lines = textLines(path);
    // Adding one to the count names the first missing line: 1 for an empty file, 2 for a file with
    // a single line.
    if (lines.size() < 2)
        tooShort(path, "انتهى الملف قبل السطر " + std::to_string(lines.size() + 1) + " من اسم المكتب");
    return {lines[0], lines[1]};
}

void encodeOfficeName(const std::string& path, const OfficeName& o) {
    plat::TextFileWriter out(path);
    out.printLine(o.Firma1);
    out.printLine(o.Firma2);
    // A closing rule of 68 dashes; decodeOfficeName takes the first two lines and ignores it.
    out.printLine(std::string(68, '-'));
    out.commit();
}

OfficeName loadOfficeName() { return loadSettingsFile<OfficeName>("Firma", OfficeName{}, decodeOfficeName); }

void saveOfficeName(const OfficeName& o) {
    const std::string path = plat::settingsFileForWrite("Firma");
    ClsKalder::Prod = path;
    // Both names are tested before anything is written, so an unsuitable second line cannot leave
    // a file with just the first one changed.
    refuseOutsideCodePage(path, o.Firma1, "اسم المكتب '" + o.Firma1 + "'");
    refuseOutsideCodePage(path, o.Firma2, "اسم المكتب '" + o.Firma2 + "'");
    encodeOfficeName(path, o);
}

// ---------------------------------------------------------------------------

std::string settingsPathForRead(const std::string& name) { return plat::settingsFileForRead(name); }

void reportSettingsFileError(const std::exception& e) { ClsKalder::KalderErrorHandling(e); }

}  // namespace kalder
