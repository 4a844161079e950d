#include "files/codecs/support_files.h"

#include <cctype>

#include "files/codecs/codec_io.h"
#include "platform/core/vb_number.h"

namespace kalfiles {

std::optional<std::string> normalizeSupportCondition(const std::string& text) {
    if (text.empty()) return std::string("F");
    if (text == "F" || text == "f") return text;
    if (text.find(',') != std::string::npos) return std::nullopt;
    auto value = plat::vbParseNumber(text);
    if (!value) return std::nullopt;
    return plat::vbWriteNumber(static_cast<float>(*value), plat::VbNumKind::Single);
}

namespace {

std::string condition(const std::string& text, const std::string& path) {
    auto n = normalizeSupportCondition(text);
    if (!n) throw plat::VbError(plat::kErrTypeMismatch, "Support condition \"" + text + "\" is not a number", path);
    return *n;
}

int valuesPerSupport(SupportVariant v) { return v == SupportVariant::Slab ? 5 : v == SupportVariant::Frame ? 4 : 3; }

}  // namespace

SupportFileData readSupports(const std::string& path, SupportVariant variant) {
    SupportFileData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        d.versionLine = in.lineInput();
        const int32_t n = inputCount(in, valuesPerSupport(variant), size, "support count");
        int32_t second = 0;
        if (variant == SupportVariant::Slab) second = inputCount(in, 2, size, "column type count");
        if (variant == SupportVariant::Frame) second = inputCount(in, 2, size, "hinge count");
        d.supports.resize(n);
        for (auto& s : d.supports) {
            if (variant == SupportVariant::Slab) {
                s.columnType = in.inputLong();
                s.node = in.inputLong();
                s.w = in.lineInput();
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
    });
    return d;
}

void writeSupports(const std::string& path, SupportVariant variant, const SupportFileData& data) {
    std::vector<SupportRecord> s = data.supports;
    for (auto& r : s) {
        r.w = condition(r.w, path);
        if (variant == SupportVariant::Slab) {
            r.thetaX = condition(r.thetaX, path);
            r.thetaY = condition(r.thetaY, path);
        } else {
            r.u = condition(r.u, path);
            if (variant == SupportVariant::Frame) r.theta = condition(r.theta, path);
        }
    }
    plat::TextFileWriter out(path);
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
    if (variant == SupportVariant::Slab)
        for (const auto& c : data.columnTypes) out.writeSingle(c.a).writeSingle(c.b).endLine();
    if (variant == SupportVariant::Frame)
        for (const auto& h : data.hinges) {
            out.writeLong(h.beam).endLine();
            out.writeInteger(h.kind).endLine();
        }
    out.commit();
}

SpringFileData readSprings(const std::string& path, SupportVariant variant) {
    SpringFileData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        d.versionLine = in.lineInput();
        const int32_t n = inputCount(in, valuesPerSupport(variant), size, "spring support count");
        int32_t nColumn = 0;
        if (variant == SupportVariant::Slab) nColumn = inputCount(in, 2, size, "column type count");
        d.springs.resize(n);
        for (auto& s : d.springs) {
            if (variant == SupportVariant::Slab) {
                s.columnType = in.inputLong();
                s.node = in.inputLong();
                s.vertical = in.inputSingle();
                s.rotationX = in.inputSingle();
                s.rotationY = in.inputSingle();
            } else {
                s.node = in.inputLong();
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
    });
    return d;
}

void writeSprings(const std::string& path, SupportVariant variant, const SpringFileData& data) {
    plat::TextFileWriter out(path);
    out.printLine("Version 9");
    out.writeLong(static_cast<int32_t>(data.springs.size())).endLine();
    if (variant == SupportVariant::Slab) out.writeLong(static_cast<int32_t>(data.columnTypes.size())).endLine();
    for (const auto& s : data.springs) {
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
