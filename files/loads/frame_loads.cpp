/*
 * Reads and writes the frame and wall-plate load files as plain numbers, one to a line. After the
 * version line come the counts, then the entries. A reader checks each count against the file's
 * size before it sizes a vector; a writer checks its counts before it creates the output and
 * commits last.
 */
#include "files/loads/frame_loads.h"

#include <filesystem>
#include <system_error>

#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace kalfiles {
namespace {

constexpr const char* kVersionLine = "Version 9";

// A count of entries of `linesPerEntry` lines each must fit into the file: every line
// takes at least two bytes (a digit and its line end).
int checkedCount(plat::TextFileReader& in, int linesPerEntry, uintmax_t fileSize) {
    const int16_t n = in.inputInteger();
    if (n < 0)
        throw plat::VbError(plat::kErrDamagedFile, "ملف الأحمال تالف: عدد الأحمال سالب", in.path());
    // Example: 100 entries of 4 lines need 800 bytes, so a file of 797 bytes is refused and one of
    // 798 passes; the 2 spare bytes allow for a missing last line end.
    if (static_cast<uintmax_t>(n) * linesPerEntry * 2 > fileSize + 2)
        throw plat::VbError(plat::kErrDamagedFile,
                            "ملف الأحمال تالف: عدد الأحمال أكبر مما يتسع له الملف", in.path());
    return n;
}

// A size that cannot be had counts as 0; checkedCount then lets only a count of 0 through.
uintmax_t sizeOf(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(plat::resolvePath(path), ec);
    return ec ? 0 : size;
}

// 32767 is the largest int16_t, so the writers' casts keep a count that passed unchanged.
void checkCount(size_t n, const std::string& path) {
    if (n > 32767)
        throw plat::VbError(plat::kErrOverflow, "عدد الأحمال أكبر مما يتسع له ملف الأحمال", path);
}

}  // namespace

FrameLoads readFrameLoads(const std::string& path) {
    plat::TextFileReader in(path);
    const uintmax_t size = sizeOf(in.path());
    in.lineInput();
    const int nNodal = checkedCount(in, 4, size);
    const int nMember = checkedCount(in, 3, size);
    FrameLoads loads;
    loads.NodalLoads.resize(nNodal);
    loads.MemberLoads.resize(nMember);
    for (auto& l : loads.NodalLoads) {
        l.NodalLoadNode = in.inputInteger();
        // H stands before V in the file, the reverse of the struct's field order.
        l.NodalForceH = in.inputSingle();
        l.NodalForceV = in.inputSingle();
        l.NodalMoment = in.inputSingle();
    }
    for (auto& m : loads.MemberLoads) {
        m.MemberLoadBeam = in.inputInteger();
        m.MemberLoadType = in.inputInteger();
        m.MemberLoadValue = in.inputSingle();
    }
    return loads;
}

void writeFrameLoads(const std::string& path, const FrameLoads& loads) {
    checkCount(loads.NodalLoads.size(), path);
    checkCount(loads.MemberLoads.size(), path);
    plat::TextFileWriter out(path);
    out.printLine(kVersionLine);
    out.writeInteger(static_cast<int16_t>(loads.NodalLoads.size())).endLine();
    out.writeInteger(static_cast<int16_t>(loads.MemberLoads.size())).endLine();
    for (const auto& l : loads.NodalLoads) {
        out.writeInteger(l.NodalLoadNode).endLine();
        out.writeSingle(l.NodalForceH).endLine();
        out.writeSingle(l.NodalForceV).endLine();
        out.writeSingle(l.NodalMoment).endLine();
    }
    for (const auto& m : loads.MemberLoads) {
        out.writeInteger(m.MemberLoadBeam).endLine();
        out.writeInteger(m.MemberLoadType).endLine();
        out.writeSingle(m.MemberLoadValue).endLine();
    }
    out.commit();
}

void readWallLoads(const std::string& path, FrameLoads& loads) {
    plat::TextFileReader in(path);
    const uintmax_t size = sizeOf(in.path());
    in.lineInput();
    const int n = checkedCount(in, 3, size);
    // Filled aside and moved in at the end, so a throw on the way leaves the caller's loads as
    // they were.
    std::vector<NodalLoad> read(n);
    for (int i = 0; i < n; ++i) {
        read[i].NodalLoadNode = in.inputInteger();
        read[i].NodalForceH = in.inputSingle();
        read[i].NodalForceV = in.inputSingle();
        // Moments are matched by position, not by node number: with 3 loads in memory and 5 in the
        // file, entries 0 to 2 keep theirs and 3 and 4 get 0.
        if (i < static_cast<int>(loads.NodalLoads.size()))
            read[i].NodalMoment = loads.NodalLoads[i].NodalMoment;
    }
    loads.NodalLoads = std::move(read);
}

// Moments and member loads are left out; the three lines per load must match what readWallLoads
// reckons with.
void writeWallLoads(const std::string& path, const FrameLoads& loads) {
    checkCount(loads.NodalLoads.size(), path);
    plat::TextFileWriter out(path);
    out.printLine(kVersionLine);
    out.writeInteger(static_cast<int16_t>(loads.NodalLoads.size())).endLine();
    for (const auto& l : loads.NodalLoads) {
        out.writeInteger(l.NodalLoadNode).endLine();
        out.writeSingle(l.NodalForceH).endLine();
        out.writeSingle(l.NodalForceV).endLine();
    }
    out.commit();
}

}  // namespace kalfiles
