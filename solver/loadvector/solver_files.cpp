/*
 * Turns the net, load vector, totals and restraints into text files and reads the net and leading
 * values back. Each file has a stream writer that fixes the order of its values, and a path writer
 * that opens the file, calls the stream writer and commits. The commit is the last step, so an
 * exception thrown while values are written skips it. Apart from the net and the restraints, whose
 * layout is delegated to shared routines, values go out one by one through two small helpers.
 */
#include "solver/loadvector/solver_files.h"

#include <cstdint>
#include <utility>

#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "files/matrix/matrix_files.h"
#include "solver/core/solver_net_file.h"

namespace loadvector {

namespace {

void single(plat::TextFileWriter& out, double v) { matrixfiles::Writer(out).value(v); }
void integer(plat::TextFileWriter& out, int v) { out.writeLong(v).endLine(); }

// The arrays are copied whole, entry 0 included, so the records keep the numbering from 1. assign
// goes through iterators, which converts entry by entry where the element types differ.
solvernet::SolverNetRecords toRecords(const SolverNet& net) {
    solvernet::SolverNetRecords r;
    r.Nk = net.Nk;
    r.XGriD = net.XGriD;
    r.YGriD = net.YGriD;
    r.NE = net.NE;
    r.I_ElementType.assign(net.I_ElementType.begin(), net.I_ElementType.end());
    r.I_Corner.assign(net.I_Corner.begin(), net.I_Corner.end());
    r.ElementGroup.assign(net.ElementGroup.begin(), net.ElementGroup.end());
    return r;
}

}  // namespace

void writeSolverNet(plat::TextFileWriter& out, const SolverNet& net) {
    solvernet::writeSolverNetRecords(out, toRecords(net));
}

void writeSolverNet(const std::string& path, const SolverNet& net) {
    plat::TextFileWriter out(path);
    writeSolverNet(out, net);
    out.commit();
}

SolverNet readSolverNet(const std::string& path) {
    plat::TextFileReader in(path);
    solvernet::SolverNetRecords r = solvernet::readSolverNetRecords(in, path);
    SolverNet net;
    net.Nk = r.Nk;
    // The coordinates are moved out of the local records, so r.XGriD and r.YGriD must not be read
    // after this.
    net.XGriD = std::move(r.XGriD);
    net.YGriD = std::move(r.YGriD);
    net.NE = r.NE;
    net.I_ElementType.assign(r.I_ElementType.begin(), r.I_ElementType.end());
    net.I_Corner.assign(r.I_Corner.begin(), r.I_Corner.end());
    net.ElementGroup.assign(r.ElementGroup.begin(), r.ElementGroup.end());
    return net;
}

void writeLoadVectorFile(plat::TextFileWriter& out, const std::vector<double>& loadVector, int Nk,
                         const std::vector<double>& elementLoad, int NE) {
    // Three entries per node: Nk = 2 writes entries 1 to 6 before the first element value. A
    // vector shorter than its count makes at() throw instead of writing a short file.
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
        // Offsets are signed and x and y alternate: a node at x = 3 with X0 = 5 is written as -2.
        // The coordinates are indexed unchecked, unlike the pressures, so the net must hold Nk + 1
        // of them.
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
    // Values carry no labels, so their position is their only identity; a new one in between would
    // shift all that follow.
    for (double v : {t.Qo, t.P, t.SumMx, t.SumMy, t.A, t.Pw, t.Pe, t.Ix, t.Iy, t.Ixy}) single(out, v);
    // Starts at 1 because entry 0 is unused; an empty vector writes nothing. No count is written,
    // so a reader has to know the number of borings.
    for (size_t b = 1; b < boringOverburden.size(); ++b) single(out, boringOverburden[b]);
}

void writeLoadTotalsFile(const std::string& path, const LoadTotals& t, const std::vector<double>& boringOverburden) {
    plat::TextFileWriter out(path);
    writeLoadTotalsFile(out, t, boringOverburden);
    out.commit();
}

void writeSlabValuesFile(plat::TextFileWriter& out, const LoadTotals& t) {
    // Qo leads here as in the totals file, but the area comes fourth instead of fifth, so the
    // positions of the two files are not interchangeable.
    for (double v : {t.Qo, t.X0, t.Y0, t.A, t.V}) single(out, v);
}

void writeSlabValuesFile(const std::string& path, const LoadTotals& t) {
    plat::TextFileWriter out(path);
    writeSlabValuesFile(out, t);
    out.commit();
}

void writeElementCentresFile(plat::TextFileWriter& out, const std::vector<double>& xs, const std::vector<double>& ys,
                             int NE) {
    // Both coordinates of an element are written before the next element, not all x and then all
    // y.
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

// n, not the size of v, decides how much is written: n = 3 with a count line gives four lines, n =
// 0 only the count. Entries beyond n are left out.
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
    // The braces build temporary copies from the whole vectors, entry 0 included, so equation i
    // and its value stay at the same index.
    matrixfiles::writeRestraints(out, r.NF, {r.NS.begin(), r.NS.end()}, {r.AufL.begin(), r.AufL.end()});
}

void writeRestraintsFile(const std::string& path, const Restraints& r) {
    plat::TextFileWriter out(path);
    writeRestraintsFile(out, r);
    out.commit();
}

// The caller supplies the count because the files read here begin directly with values: 5 covers
// all that writeSlabValuesFile puts out.
std::vector<double> readLeadingValues(const std::string& path, int count) {
    plat::TextFileReader in(path);
    std::vector<double> v;
    int32_t n = count;
    matrixfiles::readVector(in, n, v, false);
    return v;
}

}  // namespace loadvector
