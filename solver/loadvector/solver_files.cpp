#include "solver/loadvector/solver_files.h"

#include <cstdint>

#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace loadvector {

namespace {

void single(plat::TextFileWriter& out, double v) { out.writeSingle(static_cast<float>(v)).endLine(); }
void integer(plat::TextFileWriter& out, int v) { out.writeLong(v).endLine(); }

int readCount(plat::TextFileReader& in, const std::string& path) {
    const int32_t n = in.inputLong();
    if (n < 0) throw plat::VbError(plat::kErrDamagedFile, "negative count", path);
    return n;
}

}  // namespace

void writeSolverNet(plat::TextFileWriter& out, const SolverNet& net) {
    integer(out, net.Nk);
    for (int k = 1; k <= net.Nk; ++k) {
        single(out, net.XGriD[k]);
        single(out, net.YGriD[k]);
    }
    integer(out, net.NE);
    for (int e = 1; e <= net.NE; ++e) {
        integer(out, net.I_ElementType[e]);
        for (int j = 1; j <= net.I_ElementType[e]; ++j) integer(out, net.I_Corner[e][j]);
    }
    for (int e = 1; e <= net.NE; ++e) integer(out, net.ElementGroup[e]);
}

void writeSolverNet(const std::string& path, const SolverNet& net) {
    plat::TextFileWriter out(path);
    writeSolverNet(out, net);
    out.commit();
}

SolverNet readSolverNet(const std::string& path) {
    plat::TextFileReader in(path);
    SolverNet net;
    net.Nk = readCount(in, path);
    net.XGriD.assign(size_t(net.Nk) + 1, 0.0);
    net.YGriD.assign(size_t(net.Nk) + 1, 0.0);
    for (int k = 1; k <= net.Nk; ++k) {
        net.XGriD[k] = in.inputSingle();
        net.YGriD[k] = in.inputSingle();
    }
    net.NE = readCount(in, path);
    net.I_ElementType.assign(size_t(net.NE) + 1, 0);
    net.I_Corner.assign(size_t(net.NE) + 1, {});
    net.ElementGroup.assign(size_t(net.NE) + 1, 0);
    for (int e = 1; e <= net.NE; ++e) {
        const int c = in.inputLong();
        if (c != 3 && c != 4) throw plat::VbError(plat::kErrDamagedFile, "element corner count", path);
        net.I_ElementType[e] = c;
        for (int j = 1; j <= c; ++j) {
            const int n = in.inputLong();
            if (n < 1 || n > net.Nk) throw plat::VbError(plat::kErrDamagedFile, "element corner outside the net", path);
            net.I_Corner[e][j] = n;
        }
    }
    for (int e = 1; e <= net.NE; ++e) net.ElementGroup[e] = in.inputLong();
    return net;
}

void writeLoadVectorFile(plat::TextFileWriter& out, const std::vector<double>& loadVector, int Nk,
                         const std::vector<double>& elementLoad, int NE) {
    for (int i = 1; i <= 3 * Nk; ++i) single(out, loadVector.at(i));
    for (int e = 1; e <= NE; ++e) single(out, elementLoad.at(e));
}

void writeLoadVectorFile(const std::string& path, const std::vector<double>& loadVector, int Nk,
                         const std::vector<double>& elementLoad, int NE) {
    plat::TextFileWriter out(path);
    writeLoadVectorFile(out, loadVector, Nk, elementLoad, NE);
    out.commit();
}

void writeContactPressureFile(plat::TextFileWriter& out, const std::vector<double>& pressure, const SolverNet& net,
                              double X0, double Y0) {
    for (int k = 1; k <= net.Nk; ++k) single(out, pressure.at(k));
    for (int k = 1; k <= net.Nk; ++k) {
        single(out, net.XGriD[k] - X0);
        single(out, net.YGriD[k] - Y0);
    }
}

void writeContactPressureFile(const std::string& path, const std::vector<double>& pressure, const SolverNet& net,
                              double X0, double Y0) {
    plat::TextFileWriter out(path);
    writeContactPressureFile(out, pressure, net, X0, Y0);
    out.commit();
}

void writeLoadTotalsFile(plat::TextFileWriter& out, const LoadTotals& t, const std::vector<double>& boringOverburden) {
    for (double v : {t.Qo, t.P, t.SumMx, t.SumMy, t.A, t.Pw, t.Pe, t.Ix, t.Iy, t.Ixy}) single(out, v);
    for (size_t b = 1; b < boringOverburden.size(); ++b) single(out, boringOverburden[b]);
}

void writeLoadTotalsFile(const std::string& path, const LoadTotals& t, const std::vector<double>& boringOverburden) {
    plat::TextFileWriter out(path);
    writeLoadTotalsFile(out, t, boringOverburden);
    out.commit();
}

void writeSlabValuesFile(plat::TextFileWriter& out, const LoadTotals& t) {
    for (double v : {t.Qo, t.X0, t.Y0, t.A, t.V}) single(out, v);
}

void writeSlabValuesFile(const std::string& path, const LoadTotals& t) {
    plat::TextFileWriter out(path);
    writeSlabValuesFile(out, t);
    out.commit();
}

void writeElementCentresFile(plat::TextFileWriter& out, const std::vector<double>& xs, const std::vector<double>& ys,
                             int NE) {
    for (int e = 1; e <= NE; ++e) {
        single(out, xs.at(e));
        single(out, ys.at(e));
    }
}

void writeElementCentresFile(const std::string& path, const std::vector<double>& xs, const std::vector<double>& ys,
                             int NE) {
    plat::TextFileWriter out(path);
    writeElementCentresFile(out, xs, ys, NE);
    out.commit();
}

void writeValues(plat::TextFileWriter& out, const std::vector<double>& v, int n, bool countLine) {
    if (countLine) integer(out, n);
    for (int i = 1; i <= n; ++i) single(out, v.at(i));
}

void writeValues(const std::string& path, const std::vector<double>& v, int n, bool countLine) {
    plat::TextFileWriter out(path);
    writeValues(out, v, n, countLine);
    out.commit();
}

void writeRestraintsFile(plat::TextFileWriter& out, const Restraints& r) {
    integer(out, r.NF);
    for (int i = 1; i <= r.NF; ++i) {
        integer(out, r.NS[i]);
        single(out, r.AufL[i]);
    }
}

void writeRestraintsFile(const std::string& path, const Restraints& r) {
    plat::TextFileWriter out(path);
    writeRestraintsFile(out, r);
    out.commit();
}

std::vector<double> readLeadingValues(const std::string& path, int count) {
    plat::TextFileReader in(path);
    std::vector<double> v(size_t(count) + 1, 0.0);
    for (int i = 1; i <= count; ++i) v[i] = in.inputSingle();
    return v;
}

}  // namespace loadvector
