/*
 * Reads and writes the text files of rigid supports and spring supports for slab, plane frame and
 * wall plate. The variant decides which fields a record has and in what order, so each reader and
 * its writer must be changed together. Readers take the counts first, then the records, then
 * column types or hinges, and check the values once everything is read. Writers check first and
 * open the output afterwards, so refused data never reaches it. Supports keep their conditions as
 * text, because a condition may be free instead of a number; springs hold plain numbers.
 */
#include "files/codecs/support_files.h"
#include "files/codecs/value_ranges.h"
#include "files/codecs/value_refusal.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "files/codecs/codec_io.h"
#include "platform/core/vb_number.h"

namespace kalfiles {

std::optional<std::string> normalizeSupportCondition(const std::string& text) {
    if (text.empty()) return std::string("F");
    if (text == "F" || text == "f") return text;
    // A comma is refused before parsing, so the result does not depend on what the number parser
    // makes of it.
    if (text.find(',') != std::string::npos) return std::nullopt;
    auto value = plat::vbParseNumber(text);
    if (!value) return std::nullopt;
    // Going through Single gives the text the precision of the stored value, so digits beyond it
    // vanish: "10.00000001" becomes "10".
    return plat::vbWriteNumber(static_cast<float>(*value), plat::VbNumKind::Single);
}

// True does not mean the text is a number: "abc" passes here and is stopped by condition() on
// writing. For a displacement "10" holds and "12" does not.
bool supportConditionHolds(const std::string& text, const ValueRange& range) {
    if (text.empty() || text == "F" || text == "f") return true;
    // A text that is no number is refused where it is read as one.
    const auto v = plat::vbParseNumber(text);
    return !v || range.holds(*v);
}

namespace {

// Turns the nullopt of normalizeSupportCondition into a type mismatch error that quotes the text
// and names the file.
std::string condition(const std::string& text, const std::string& path) {
    auto n = normalizeSupportCondition(text);
    if (!n) throw plat::VbError(plat::kErrTypeMismatch, "شرط الركيزة \"" + text + "\" ليس عددا", path);
    return *n;
}

// Slab: column type, node and three values; frame: node and three values; wall: node and two.
// Supports and springs share these counts, and the readers pass them to inputCount with the file
// size, so a field added to a record must be counted here too.
int valuesPerSupport(SupportVariant v) { return v == SupportVariant::Slab ? 5 : v == SupportVariant::Frame ? 4 : 3; }

using ranges::kColumnSide;
using ranges::kSpring;

using refusal::valueText;

using refusal::refuse;

// A side of 0 is accepted, as the range is closed at both ends. Types are numbered from 1 in the
// message.
void checkColumnTypes(const std::string& path, const std::vector<ColumnDimensions>& types) {
    for (size_t k = 0; k < types.size(); ++k)
        for (float v : {types[k].a, types[k].b})
            if (!kColumnSide.holds(v))
                refuse(path, "نوع العمود " + std::to_string(k + 1) + ": البعد " + valueText(v) + " م يجب أن يكون " +
                                 kColumnSide.text(1, "م"));
}

void checkNode(const std::string& path, const std::string& item, int32_t node, int32_t nodeCount) {
    // Nodes count from 1: in a net of 50 nodes, 0 and 51 are refused and 50 is accepted. A
    // nodeCount of 0 switches the test off, which the writers use because they know no net.
    if (nodeCount > 0 && (node < 1 || node > nodeCount))
        refuse(path, item + ": العقدة " + std::to_string(node) + " ليست في الشبكة (عدد العقد " +
                         std::to_string(nodeCount) + ")");
}

// A prescribed value that is a number must be a finite one within the range
// of its quantity.
void checkCondition(const std::string& path, const std::string& item, const char* name, const std::string& text,
                    const ValueRange& range, const char* unit) {
    // Empty counts as free, which also lets fields pass that the variant does not have.
    if (text.empty() || text == "F" || text == "f") return;
    const auto v = plat::vbParseNumber(text);
    // Written as a negated comparison so that NaN is caught too, since comparing with NaN gives
    // false. "1e39" gets this message, while "12" for a displacement gets the range message below.
    if (v && !(std::fabs(*v) <= 3.4e38))
        refuse(path, item + ": القيمة المفروضة \"" + text + "\" ليست عددا منتهيا");
    if (!supportConditionHolds(text, range))
        refuse(path, item + ": القيمة المفروضة " + name + " \"" + text + "\" يجب أن تكون " + range.text(1, unit));
}

// Takes no variant: it tests the five conditions of each support, and those a reader did not fill
// are empty and pass.
void checkSupports(const std::string& path, const SupportFileData& d, int32_t nodeCount) {
    using ranges::kPrescribedDisplacement;
    using ranges::kPrescribedRotation;
    for (size_t k = 0; k < d.supports.size(); ++k) {
        const SupportRecord& s = d.supports[k];
        const std::string item = "الركيزة " + std::to_string(k + 1);
        checkNode(path, item, s.node, nodeCount);
        checkCondition(path, item, "للإزاحة w", s.w, kPrescribedDisplacement, "م");
        checkCondition(path, item, "للإزاحة u", s.u, kPrescribedDisplacement, "م");
        checkCondition(path, item, "للدوران Theta x", s.thetaX, kPrescribedRotation, "راديان");
        checkCondition(path, item, "للدوران Theta y", s.thetaY, kPrescribedRotation, "راديان");
        checkCondition(path, item, "للدوران Theta", s.theta, kPrescribedRotation, "راديان");
    }
    checkColumnTypes(path, d.columnTypes);
}

// Spring constants are stiffnesses: finite and not below 0.
void checkSprings(const std::string& path, const SpringFileData& d, int32_t nodeCount) {
    for (size_t k = 0; k < d.springs.size(); ++k) {
        const SpringRecord& s = d.springs[k];
        const std::string item = "ركيزة الياي " + std::to_string(k + 1);
        checkNode(path, item, s.node, nodeCount);
        // Constants the variant does not read stay 0, which the range includes.
        for (float v : {s.vertical, s.rotationX, s.rotationY, s.horizontal})
            if (!kSpring.holds(v))
                refuse(path, item + ": ثابت الياي " + valueText(v) + " يجب أن يكون " + kSpring.text());
    }
    checkColumnTypes(path, d.columnTypes);
}

}  // namespace

SupportFileData readSupports(const std::string& path, SupportVariant variant, int32_t nodeCount) {
    SupportFileData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        // The first line is kept but not compared with anything, so another version text does not
        // stop the reading.
        d.versionLine = in.lineInput();
        const int32_t n = inputCount(in, valuesPerSupport(variant), size, "عدد الركائز");
        int32_t second = 0;
        // Both counts stand ahead of the records, so the second is read here although its list
        // comes last. A column type has two values, and so has a hinge.
        if (variant == SupportVariant::Slab) second = inputCount(in, 2, size, "عدد أنواع الأعمدة");
        if (variant == SupportVariant::Frame) second = inputCount(in, 2, size, "عدد المفاصل");
        d.supports.resize(n);
        for (auto& s : d.supports) {
            if (variant == SupportVariant::Slab) {
                s.columnType = in.inputLong();
                s.node = in.inputLong();
                // Conditions are read as whole lines because "F" may stand in place of a number.
                s.w = in.lineInput();
                // Theta y comes before Theta x in the file; swapping these two lines would
                // exchange the rotations without an error.
                s.thetaY = in.lineInput();
                s.thetaX = in.lineInput();
            } else {
                s.node = in.inputLong();
                s.u = in.lineInput();
                s.w = in.lineInput();
                if (variant == SupportVariant::Frame) s.theta = in.lineInput();
            }
        }
        if (variant == SupportVariant::Slab) {
            d.columnTypes.resize(second);
            for (auto& c : d.columnTypes) {
                c.a = in.inputSingle();
                c.b = in.inputSingle();
            }
        } else if (variant == SupportVariant::Frame) {
            d.hinges.resize(second);
            for (auto& h : d.hinges) {
                h.beam = in.inputLong();
                h.kind = in.inputInteger();
            }
        }
        // Runs after the last list, so a damaged layout is reported before a value out of range. A
        // condition that is neither free nor a number passes and is returned as it stands.
        checkSupports(path, d, nodeCount);
    });
    return d;
}

void writeSupports(const std::string& path, SupportVariant variant, const SupportFileData& data) {
    // Normalising works on a copy; the caller's data keeps its own texts.
    std::vector<SupportRecord> s = data.supports;
    for (auto& r : s) {
        r.w = condition(r.w, path);
        // Just the conditions this variant writes are normalised, so a leftover text in another
        // field does not raise the type mismatch.
        if (variant == SupportVariant::Slab) {
            r.thetaX = condition(r.thetaX, path);
            r.thetaY = condition(r.thetaY, path);
        } else {
            r.u = condition(r.u, path);
            if (variant == SupportVariant::Frame) r.theta = condition(r.theta, path);
        }
    }
    SupportFileData written = data;
    written.supports = s;
    // The check sees the normalised texts, that is, what the file will hold: "10.00000001" has
    // become "10" and is within the range. Node numbers are not tested, as 0 stands for no net.
    checkSupports(path, written, 0);
    plat::TextFileWriter out(path);
    // The version is a constant; data.versionLine, which may hold another text from reading, is
    // not written.
    out.printLine("Version 9");
    out.writeLong(static_cast<int32_t>(s.size())).endLine();
    if (variant == SupportVariant::Slab) out.writeLong(static_cast<int32_t>(data.columnTypes.size())).endLine();
    if (variant == SupportVariant::Frame) out.writeLong(static_cast<int32_t>(data.hinges.size())).endLine();
    for (const auto& r : s) {
        if (variant == SupportVariant::Slab) {
            out.writeLong(r.columnType).endLine();
            out.writeLong(r.node).endLine();
            out.printLine(r.w);
            out.printLine(r.thetaY);
            out.printLine(r.thetaX);
        } else {
            out.writeLong(r.node).endLine();
            out.printLine(r.u);
            out.printLine(r.w);
            if (variant == SupportVariant::Frame) out.printLine(r.theta);
        }
    }
    // Both sides of a column go on one line, whereas a hinge below takes two lines.
    if (variant == SupportVariant::Slab)
        for (const auto& c : data.columnTypes) out.writeSingle(c.a).writeSingle(c.b).endLine();
    if (variant == SupportVariant::Frame)
        for (const auto& h : data.hinges) {
            out.writeLong(h.beam).endLine();
            out.writeInteger(h.kind).endLine();
        }
    // Must stay the last step: an error before it leaves the former file in place.
    out.commit();
}

SpringFileData readSprings(const std::string& path, SupportVariant variant, int32_t nodeCount) {
    SpringFileData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        d.versionLine = in.lineInput();
        const int32_t n = inputCount(in, valuesPerSupport(variant), size, "عدد ركائز الياي");
        // Stays 0 for frame and wall, so the column type loop below needs no test of the variant.
        int32_t nColumn = 0;
        if (variant == SupportVariant::Slab) nColumn = inputCount(in, 2, size, "عدد أنواع الأعمدة");
        d.springs.resize(n);
        for (auto& s : d.springs) {
            if (variant == SupportVariant::Slab) {
                s.columnType = in.inputLong();
                s.node = in.inputLong();
                s.vertical = in.inputSingle();
                // Here rotation x comes before y, the reverse of the order in the support file.
                s.rotationX = in.inputSingle();
                s.rotationY = in.inputSingle();
            } else {
                s.node = in.inputLong();
                // Horizontal comes before vertical, as u comes before w in the support file. A
                // frame has one rotation, kept in rotationX; a wall has none.
                s.horizontal = in.inputSingle();
                s.vertical = in.inputSingle();
                if (variant == SupportVariant::Frame) s.rotationX = in.inputSingle();
            }
        }
        d.columnTypes.resize(nColumn);
        for (auto& c : d.columnTypes) {
            c.a = in.inputSingle();
            c.b = in.inputSingle();
        }
        checkSprings(path, d, nodeCount);
    });
    return d;
}

// The check also covers column types and constants that the variant will not write, so a bad value
// left in an unused field refuses the write. Node numbers are not tested.
void writeSprings(const std::string& path, SupportVariant variant, const SpringFileData& data) {
    // nothing is written that the reader would refuse
    checkSprings(path, data, 0);
    plat::TextFileWriter out(path);
    out.printLine("Version 9");
    out.writeLong(static_cast<int32_t>(data.springs.size())).endLine();
    if (variant == SupportVariant::Slab) out.writeLong(static_cast<int32_t>(data.columnTypes.size())).endLine();
    for (const auto& s : data.springs) {
        // The order of fields must match readSprings line for line, because the file has no labels
        // to tell one number from another.
        if (variant == SupportVariant::Slab) {
            out.writeLong(s.columnType).endLine();
            out.writeLong(s.node).endLine();
            out.writeSingle(s.vertical).endLine();
            out.writeSingle(s.rotationX).endLine();
            out.writeSingle(s.rotationY).endLine();
        } else {
            out.writeLong(s.node).endLine();
            out.writeSingle(s.horizontal).endLine();
            out.writeSingle(s.vertical).endLine();
            if (variant == SupportVariant::Frame) out.writeSingle(s.rotationX).endLine();
        }
    }
    if (variant == SupportVariant::Slab)
        for (const auto& c : data.columnTypes) out.writeSingle(c.a).writeSingle(c.b).endLine();
    out.commit();
}

}  // namespace kalfiles
