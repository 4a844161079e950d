/*
 * Reads and writes the text records of a solver net, and refuses a damaged file before its numbers
 * can size an array or serve as an index. The reader takes the file size first, tests each count
 * against it, and then fills the arrays in file order. The writer puts the values out in that same
 * order, so a change to one must be made in the other.
 */
#include "solver/core/solver_net_file.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace solvernet {

namespace {

[[noreturn]] void damaged(const std::string& what, const std::string& path) {
    throw plat::VbError(plat::kErrDamagedFile, what, path);
}

// Every value takes at least one byte (its separator), so the file size bounds the counts.
int64_t fileBytes(const plat::TextFileReader& in) {
    // With no size to be had the limit becomes the largest int64_t, so readCount then refuses only
    // negative counts.
    std::error_code ec;
    const auto size = std::filesystem::file_size(in.path(), ec);
    if (ec) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(size);
}

// Returns a count that is fit to allocate for. valuesPerEntry is the least number of values one
// entry takes: with 100 bytes and 2 values per node, 50 nodes pass and 51 are refused.
int32_t readCount(plat::TextFileReader& in, const char* what, int64_t valuesPerEntry, int64_t bytes,
                  const std::string& path) {
    const int32_t n = in.inputLong();
    if (n < 0) damaged(std::string(what) + " سالب: " + std::to_string(n), path);
    if (static_cast<int64_t>(n) > bytes / valuesPerEntry)
        damaged(std::string(what) + " " + std::to_string(n) + " أكبر مما يتسع له الملف", path);
    return n;
}

}  // namespace

SolverNetRecords readSolverNetRecords(plat::TextFileReader& in, const std::string& path,
                                      const SolverNetReadOptions& options) {
    const int64_t bytes = fileBytes(in);
    SolverNetRecords net;
    net.Nk = readCount(in, "عدد العقد", 2, bytes, path);
    net.XGriD.assign(static_cast<size_t>(net.Nk) + 1, 0.0);
    net.YGriD.assign(static_cast<size_t>(net.Nk) + 1, 0.0);
    for (int32_t k = 1; k <= net.Nk; ++k) {
        net.XGriD[k] = in.inputSingle();
        net.YGriD[k] = in.inputSingle();
    }
    // NE stays 0 and the element arrays stay empty here.
    if (options.nodesOnly) return net;
    // An element takes at least its corner count, minCorners nodes and its group, which makes 5
    // values for minCorners 3.
    net.NE = readCount(in, "عدد العناصر", 2 + options.minCorners, bytes, path);
    net.I_ElementType.assign(static_cast<size_t>(net.NE) + 1, 0);
    net.I_Corner.assign(static_cast<size_t>(net.NE) + 1, {});
    net.ElementGroup.assign(static_cast<size_t>(net.NE) + 1, 0);
    for (int32_t e = 1; e <= net.NE; ++e) {
        const int32_t c = in.inputLong();
        // The upper limit of 4 also keeps j inside the five entries of I_Corner[e].
        if (c < options.minCorners || c > 4)
            damaged("العنصر " + std::to_string(e) + " له " + std::to_string(c) + " أركان", path);
        net.I_ElementType[e] = c;
        for (int32_t j = 1; j <= c; ++j) {
            const int32_t n = in.inputLong();
            if (n < 1 || n > net.Nk)
                damaged("الركن " + std::to_string(n) + " للعنصر " + std::to_string(e) + " خارج الشبكة",
                        path);
            net.I_Corner[e][j] = n;
        }
    }
    for (int32_t e = 1; e <= net.NE; ++e) net.ElementGroup[e] = in.inputLong();
    return net;
}

// Checks nothing: the arrays must reach index Nk or NE, and coordinates are narrowed to Single.
void writeSolverNetRecords(plat::TextFileWriter& out, const SolverNetRecords& net) {
    out.writeLong(net.Nk).endLine();
    for (int32_t k = 1; k <= net.Nk; ++k) {
        out.writeSingle(static_cast<float>(net.XGriD[k])).endLine();
        out.writeSingle(static_cast<float>(net.YGriD[k])).endLine();
    }
    out.writeLong(net.NE).endLine();
    for (int32_t e = 1; e <= net.NE; ++e) {
        out.writeLong(net.I_ElementType[e]).endLine();
        for (int32_t j = 1; j <= net.I_ElementType[e]; ++j) out.writeLong(net.I_Corner[e][j]).endLine();
    }
    for (int32_t e = 1; e <= net.NE; ++e) out.writeLong(net.ElementGroup[e]).endLine();
}

}  // namespace solvernet
