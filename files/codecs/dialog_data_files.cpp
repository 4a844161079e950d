/*
 * Reads and writes five small text formats that hold one value a line and carry no field names, so
 * position alone gives a line its meaning. The readers pull lines through numberLine, singleLine
 * and textLine in strict file order; these helpers turn a missing or unreadable line into an error
 * with its number. The writers check their data first, then print the lines in the order the
 * matching reader expects and end with commit. Reading and writing both run inside withFilePath.
 */
#include "files/codecs/dialog_data_files.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "files/codecs/codec_io.h"
#include "files/codecs/value_ranges.h"
#include "platform/core/vb_number.h"

namespace kalfiles {
namespace {

// The reader keeps its own position; `line` serves the error text alone, so a caller that skips or
// repeats a number still reads the right value but reports the wrong place.
double numberLine(plat::TextFileReader& in, int line) {
    if (in.eof()) throw plat::VbError(plat::kErrInputPastEndOfFile, "السطر " + std::to_string(line) + " غير موجود: الملف أقصر مما يجب", in.path());
    const std::string text = in.lineInput();
    const std::optional<double> v = plat::vbParseNumber(text);
    // A text can parse and still be infinite or not a number; both are refused here, so callers
    // may compare and round the result without testing it again.
    if (!v || !std::isfinite(*v))
        throw plat::VbError(plat::kErrTypeMismatch, "السطر " + std::to_string(line) + " \"" + text + "\" ليس عددا",
                            in.path());
    return *v;
}

// The range is tested while the value is still a double, because converting one beyond the float
// range is undefined. 1e39 is refused; 3.4028235e38, the usual printed form of the largest float,
// still passes. Very small values are not refused: 1e-50 becomes 0.
float singleLine(plat::TextFileReader& in, int line) {
    const double v = numberLine(in, line);
    if (std::fabs(v) > 3.4028235e38)
        throw plat::VbError(plat::kErrOverflow, "قيمة السطر " + std::to_string(line) + " خارج المدى", in.path());
    return static_cast<float>(v);
}

// The last line of a file may be empty: at its end it reads as "".
std::string textLine(plat::TextFileReader& in, int line, bool last = false) {
    if (in.eof() && last) return {};
    // Without `last` a missing line is an error, so a truncated file is not mistaken for one with
    // empty texts.
    if (in.eof()) throw plat::VbError(plat::kErrInputPastEndOfFile, "السطر " + std::to_string(line) + " غير موجود: الملف أقصر مما يجب", in.path());
    return in.lineInput();
}

// The formats have no quoting: a text with a line break would come back as two lines and shift the
// meaning of those after it.
void refuseLineBreak(const std::string& text, const std::string& path, const char* what) {
    if (text.find_first_of("\r\n") != std::string::npos)
        throw plat::VbError(plat::kErrInvalidCall, std::string(what) + " يحتوي على فاصل أسطر", path);
}

// Shared by reader and writer, so a size that one accepts the other accepts too. `element` counts
// from 1, as the user sees it.
void refuseSoilNetSize(float size, int element, const std::string& path) {
    if (ranges::kSoilNetSize.holds(size)) return;
    throwDamaged(path, "مقاس عنصر التربة " + std::to_string(element) + " (" +
                           plat::vbStrNumber(size, plat::VbNumKind::Single) + " م) ليس " + ranges::kSoilNetSize.text(1, "م"));
}

}  // namespace

// The file does not say how many choices it holds, so a wrong `boringCount` shifts the lines
// behind them. With 2 borings and three choices in the file, the third lands in Mode and x then
// meets a mode such as "SlabCenter", which is no number. The choices themselves are taken as they
// stand, without a test for "J" or "N".
LimitDepthData readLimitDepth(const std::string& path, int32_t boringCount) {
    LimitDepthData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        int line = 1;
        d.Dz = numberLine(in, line++);
        d.Cs = singleLine(in, line++);
        d.ProfileFlag.clear();
        for (int32_t k = 0; k < boringCount; ++k) d.ProfileFlag.push_back(textLine(in, line++));
        d.Mode = textLine(in, line++);
        d.X = numberLine(in, line++);
        d.Y = numberLine(in, line++);
    });
    return d;
}

// Finds the end of the choices by content instead of by count, which works because no mode text is
// "J" or "N". For a file with J, N, J, a count of 2 gives J, N and a count of 4 gives J, N, J, N;
// `flagsInFile` is 3 both times.
LimitDepthData readLimitDepth(const std::string& path, int32_t boringCount, int32_t& flagsInFile,
                              LimitDepthData* readSoFar) {
    LimitDepthData local;
    // All values are stored through this reference as they are read, so with `readSoFar` they
    // outlive an exception; the local object is lost with it.
    LimitDepthData& d = readSoFar ? *readSoFar : local;
    // Must come before the first read: the ordinary defaults 0.5 and 0.2 would look like values
    // from the file.
    if (readSoFar) d = LimitDepthData::notRead(boringCount);
    flagsInFile = 0;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        int line = 1;
        d.Dz = numberLine(in, line++);
        d.Cs = singleLine(in, line++);
        // the profile choices run up to the first line that is none
        std::string text = textLine(in, line++);
        std::vector<std::string> flags;
        // Runs after each choice, because a later line may throw and the final assignment below
        // would then not be reached. The target already has `boringCount` entries of "N"; the
        // second bound drops surplus choices.
        auto keepFlags = [&] {
            if (!readSoFar) return;
            for (size_t k = 0; k < flags.size() && k < d.ProfileFlag.size(); ++k) d.ProfileFlag[k] = flags[k];
        };
        while (text == "J" || text == "N") {
            flags.push_back(text);
            keepFlags();
            text = textLine(in, line++);
        }
        // The line that ended the loop has already been consumed, so it is the mode and must not
        // be read again.
        d.Mode = text;
        d.X = numberLine(in, line++);
        d.Y = numberLine(in, line++);
        // Set after x and y have been read: for a refused file the count stays 0, even if choices
        // were kept in `readSoFar`.
        flagsInFile = static_cast<int32_t>(flags.size());
        flags.resize(static_cast<size_t>(std::max(boringCount, 0)), "N");
        d.ProfileFlag = std::move(flags);
    });
    return d;
}

// Because of the NaN members such an object compares unequal even to its own copy; test the fields
// with isnan instead of ==.
LimitDepthData LimitDepthData::notRead(int32_t boringCount) {
    LimitDepthData d;
    d.Dz = 0;
    d.Cs = std::numeric_limits<float>::quiet_NaN();
    d.X = d.Y = std::numeric_limits<double>::quiet_NaN();
    d.ProfileFlag.assign(static_cast<size_t>(std::max(boringCount, 0)), "N");
    return d;
}

void writeLimitDepth(const std::string& path, const LimitDepthData& data) {
    for (const std::string& f : data.ProfileFlag) refuseLineBreak(f, path, "اختيار القطاع");
    refuseLineBreak(data.Mode, path, "طريقة نقاط الإجهاد");
    withFilePath(path, [&] {
        plat::TextFileWriter out(path);
        out.writeDouble(data.Dz).endLine();
        out.writeSingle(data.Cs).endLine();
        for (const std::string& f : data.ProfileFlag) out.printLine(f);
        out.printLine(data.Mode);
        out.writeDouble(data.X).endLine();
        out.writeDouble(data.Y).endLine();
        out.commit();
    });
}

// Reads the count and the sizes and stops there; the levels that follow in the file are ignored,
// since soilNetLevels derives them from the sizes.
SoilNetData readSoilNet(const std::string& path) {
    SoilNetData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const double n = numberLine(in, 1);
        // Tested on the double, before any conversion to int. The comparison with floor refuses a
        // count such as 2.5.
        if (n < 1 || n > 32000 || n != std::floor(n)) throwDamaged(path, "عدد عناصر التربة غير صالح: " + plat::vbStrNumber(n, plat::VbNumKind::Double));
        // Holds the count against the file's length before the loop starts, so a damaged count is
        // reported as such.
        checkTextCount(static_cast<int64_t>(n), 1, fileSizeOf(path), path, "عدد عناصر التربة");
        for (int i = 0; i < static_cast<int>(n); ++i) {
            d.Dz.push_back(singleLine(in, i + 2));
            refuseSoilNetSize(d.Dz.back(), i + 1, path);
        }
    });
    return d;
}

// Sums in Single from the top down: sizes 0.5, 0.5 and 1 give 0, -0.5, -1 and -2. There is one
// level more than sizes, and no sizes give the single level 0.
std::vector<float> soilNetLevels(const SoilNetData& data) {
    std::vector<float> z{0.0f};
    for (float dz : data.Dz) z.push_back(z.back() - dz);
    return z;
}

// Applies the reader's limits before the file is opened. Three elements make eight lines: the
// count, three sizes and four levels.
void writeSoilNet(const std::string& path, const SoilNetData& data) {
    if (data.Dz.empty() || data.Dz.size() > 32000)
        throw plat::VbError(plat::kErrInvalidCall, "شبكة التربة من " + std::to_string(data.Dz.size()) + " عنصر ليست من 1 إلى 32000", path);
    for (size_t i = 0; i < data.Dz.size(); ++i) refuseSoilNetSize(data.Dz[i], static_cast<int>(i) + 1, path);
    withFilePath(path, [&] {
        plat::TextFileWriter out(path);
        out.writeLong(static_cast<int32_t>(data.Dz.size())).endLine();
        for (float v : data.Dz) out.writeSingle(v).endLine();
        for (float v : soilNetLevels(data)) out.writeSingle(v).endLine();
        out.commit();
    });
}

NeighbourList readNeighbourList(const std::string& path) {
    NeighbourList d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const double n = numberLine(in, 1);
        // A count of 0 is accepted and gives an empty list, although writeNeighbourList refuses to
        // write one.
        if (n < 0 || n != std::floor(n) || n > 32767) throwDamaged(path, "عدد الأساسات المجاورة غير صالح");
        checkTextCount(static_cast<int64_t>(n), 1, fileSizeOf(path), path, "عدد أسماء الأساسات المجاورة");
        for (int i = 0; i < static_cast<int>(n); ++i) d.Names.push_back(textLine(in, i + 2, i + 1 == static_cast<int>(n)));
    });
    return d;
}

void writeNeighbourList(const std::string& path, const NeighbourList& data) {
    if (data.Names.empty()) throw plat::VbError(plat::kErrInvalidCall, "لا يوجد أساس مجاور", path);
    for (const std::string& n : data.Names) refuseLineBreak(n, path, "اسم المشروع");
    withFilePath(path, [&] {
        plat::TextFileWriter out(path);
        out.writeLong(static_cast<int32_t>(data.Names.size())).endLine();
        for (const std::string& n : data.Names) out.printLine(n);
        out.commit();
    });
}

TemperatureData readTemperature(const std::string& path) {
    TemperatureData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        d.Td = singleLine(in, 1);
        d.AlfaT = singleLine(in, 2);
    });
    return d;
}

void writeTemperature(const std::string& path, const TemperatureData& data) {
    withFilePath(path, [&] {
        plat::TextFileWriter out(path);
        out.writeSingle(data.Td).endLine();
        out.writeSingle(data.AlfaT).endLine();
        out.commit();
    });
}

// Title and date must be present; the project line alone may be missing and then reads as empty.
ProjectDescription readProjectDescription(const std::string& path) {
    ProjectDescription d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        d.Title = textLine(in, 1);
        d.Date = textLine(in, 2);
        d.Project = textLine(in, 3, true);
    });
    return d;
}

void writeProjectDescription(const std::string& path, const ProjectDescription& data) {
    // Looping over pointers avoids copying the three texts.
    for (const std::string* t : {&data.Title, &data.Date, &data.Project}) refuseLineBreak(*t, path, "سطر الوصف");
    withFilePath(path, [&] {
        plat::TextFileWriter out(path);
        out.printLine(data.Title);
        out.printLine(data.Date);
        out.printLine(data.Project);
        out.commit();
    });
}

}  // namespace kalfiles
