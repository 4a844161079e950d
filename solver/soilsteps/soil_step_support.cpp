/*
 * Groundwork shared by the soil steps: reads a slab's net, node order and areas into the one soil
 * state, prepares that state for the influence kernel and writes finished coefficient matrices.
 * The net is held first in local, then in global coordinates, so extents, symmetry lines and local
 * copies are taken before turnNetToGlobal overwrites it. Mirror images of a symmetric part are
 * built from those copies and added to the part's own coefficients.
 */
#include "solver/soilsteps/soil_step_support.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/fem/fem_class.h"
#include "analysis/fem/geometry_class.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "files/matrix/matrix_files.h"
#include "solver/core/matrix_handover.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/huge_pages.h"
#include "solver/matrices/parallel_for.h"
#include "solver/soilkernel/flexibility_matrix.h"

namespace soilsteps {

// The net comes first because its node count Nk is needed for the node order and the check of the
// areas. s.P changes only once the counts agree.
int readNetOrderAndAreas(const std::string& slab, StepContext& form) {
    SoilKernelState& s = BasFlexibilityMatrix::soilKernelState();
    if (BasFlexibilityMatrix::ReadOptimisedNet(slab, kReadKind, &form) != 0) return -1;
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", s.Nk, s.NodeOrder, kReadKind, &form) != 0) return -1;
    Vector1 p;
    int32_t n = 0;
    if (GLOBAL::ReadVector(slab + ".PL4", n, p, kReadKind, &form, true) != 0) return -1;
    if (n != s.Nk)
        throw plat::VbError(plat::kErrDamagedFile, "مساحات العقد لعدد " + std::to_string(n) + " عقدة، والشبكة لها " +
                                                       std::to_string(s.Nk),
                            solverProject().DataDir + slab + ".PL4");
    s.P = Vector(std::move(p));
    return 0;
}

int readPlainVector(const std::string& name, int32_t n, Vector& v, StepContext& form) {
    Vector1 tmp;
    if (GLOBAL::ReadVector(name, n, tmp, kReadKind, &form, false) != 0) return -1;
    v = Vector(std::move(tmp));
    return 0;
}

// Starts from node 1, not from 0, so a net lying wholly at negative coordinates still gets its
// true maximum; an empty net gives 0.
void localExtent(const SoilKernelState& s, double& xmax, double& ymax) {
    xmax = s.Nk >= 1 ? s.XGriD(1) : 0.0;
    ymax = s.Nk >= 1 ? s.YGriD(1) : 0.0;
    for (int32_t n = 2; n <= s.Nk; ++n) {
        if (s.XGriD(n) > xmax) xmax = s.XGriD(n);
        if (s.YGriD(n) > ymax) ymax = s.YGriD(n);
    }
}

void localCopyExtent(const SoilKernelState& s, double& xmax, double& ymax) {
    xmax = s.Nk >= 1 ? s.XLocal(1) : 0.0;
    ymax = s.Nk >= 1 ? s.YLocal(1) : 0.0;
    for (int32_t n = 2; n <= s.Nk; ++n) {
        if (s.XLocal(n) > xmax) xmax = s.XLocal(n);
        if (s.YLocal(n) > ymax) ymax = s.YLocal(n);
    }
}

// Needs the net in local coordinates. The symmetry lines are stored before the doubling that makes
// up the whole slab: a part 6 by 4 with isym 2 keeps YSym = 4, becomes 6 by 8 and gives sqrt(36 +
// 64) / 2 = 5.
void setHalfDiagonal(SoilKernelState& s, int32_t isym) {
    double xmax = 0, ymax = 0;
    localExtent(s, xmax, ymax);
    s.XSym = xmax;
    s.YSym = ymax;
    if (isym == 2 || isym == 4 || isym == 5) ymax *= 2;
    if (isym == 3 || isym == 4 || isym == 6) xmax *= 2;
    s.HalfDiagonal = static_cast<float>(std::sqrt(xmax * xmax + ymax * ymax) / 2.0);
}

void makeLocalCopies(SoilKernelState& s) {
    s.XLocal = s.XGriD;
    s.YLocal = s.YGriD;
    s.XCentreLocal = s.XCentre;
    s.YCentreLocal = s.YCentre;
}

// Works in place, so a second call would turn the net again. Cached nodal polygons belong to the
// old coordinates and are dropped.
void turnNetToGlobal(SoilKernelState& s) {
    vorna::FEM_Class fem;
    fem.GetGlobalNodeCoordinate(s.Nk, s.XGriD, s.YGriD, s.Beta, s.Xo, s.yo);
    fem.GetGlobalNodeCoordinate(s.NE, s.XCentre, s.YCentre, s.Beta, s.Xo, s.yo);
    s.invalidateGeometry();
}

// Fills TFV, from which SetNodeInfluencePoints takes the levels, so it has to run before that.
void setFoundationLevels(SoilKernelState& s) {
    vorna::FEM_Class fem;
    fem.SetFoundationLevel(s.Nk, s.NE, s.I_ElementType, s.I_Corner, s.TF, s.Tk, s.Ngs, s.MGRU, s.pt, s.TFV);
}

// Part 1 is the net itself, so the images count from 2.
std::vector<MirrorImage> mirrorImages(int32_t isym) {
    switch (isym) {
    case 4: return {{true, true, 2, 4}, {true, false, 3, 4}, {false, true, 4, 4}};
    case 2:
    case 5: return {{false, true, 2, 2}};
    case 3:
    case 6: return {{true, false, 2, 2}};
    default: return {};
    }
}

// With -1 the image's influence is subtracted: in the antisymmetric cases 5 and 6 its loads act
// the opposite way.
int32_t mirrorFactor(int32_t isym) { return isym == 5 || isym == 6 ? -1 : 1; }

// The evaluation points stay and only the loaded points move, so the image of node j adds to
// column j of the real nodes. I_Corner and the loaded points are left as the image's; the caller
// puts them back.
int addMirrorImage(SoilKernelState& s, const MirrorImage& image, double xmax, double ymax,
                   const vorna::Array2<int>& cornersOfNet, StepContext& form, int32_t component) {
    Vector xm(s.Nk), ym(s.Nk), xc(s.NE), yc(s.NE);
    for (int32_t n = 1; n <= s.Nk; ++n) {
        // Reflection about the line x = xmax: with xmax = 6 a node at 2 lands at 10, and one on
        // the line stays at 6.
        xm(n) = image.mirrorX ? 2 * xmax - s.XLocal(n) : s.XLocal(n);
        ym(n) = image.mirrorY ? 2 * ymax - s.YLocal(n) : s.YLocal(n);
    }
    for (int32_t e = 1; e <= s.NE; ++e) {
        xc(e) = image.mirrorX ? 2 * xmax - s.XCentreLocal(e) : s.XCentreLocal(e);
        yc(e) = image.mirrorY ? 2 * ymax - s.YCentreLocal(e) : s.YCentreLocal(e);
    }
    vorna::Geometry_Class geo;
    for (int32_t e = 1; e <= s.NE; ++e) {
        const int n = s.I_ElementType(e);
        Vector x(4), y(4);
        vorna::IntVector node(4);
        for (int c = 1; c <= n; ++c) {
            node(c) = cornersOfNet(e, c);
            x(c) = xm(node(c));
            y(c) = ym(node(c));
        }
        // A single reflection reverses the sense in which the corners run round the element;
        // sorting orders them again and carries the node numbers along.
        geo.SortingPolygonPoints(n, x, y, node);
        for (int c = 1; c <= n; ++c) s.I_Corner(e, c) = node(c);
    }
    s.KernelComponent = component;
    vorna::FEM_Class fem;
    fem.GetGlobalNodeCoordinate(s.Nk, xm, ym, s.Beta, s.Xo, s.yo);
    fem.GetGlobalNodeCoordinate(s.NE, xc, yc, s.Beta, s.Xo, s.yo);
    BasFlexibilityMatrix::SetLoadedPoints(xm, ym, xc, yc);
    return BasFlexibilityMatrix::AddMutualInfluence(&form);
}

void writeCoefficientMatrix(const std::string& name, int32_t rows, int32_t cols, const Eigen::MatrixXd& c,
                            bool countLine) {
    const std::string path = solverProject().DataDir + name;
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, kNoWindow, nullptr);
    matrixfiles::writeCoefficients(GLOBAL::dataFile(1).out(), rows, cols, c, countLine);
    GLOBAL::CloseDataFile(1);
}

// Nodes count from 1, so n nodes need n + 1 rows and columns, and the block written starts at
// index 1. With n above 0 the caller's matrix is given up.
void writeSquareMatrix(const std::string& name, int32_t n, Eigen::MatrixXd&& c, bool handOver) {
    const std::string path = solverProject().DataDir + name;
    solver::setProd(path);
    if (n > 0 && (c.rows() <= n || c.cols() <= n))
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "coefficient matrix smaller than its counts", path);
    matrixhandover::writeSquareBlock(
        path, n > 0 ? std::move(c) : Eigen::MatrixXd(0, 0), n > 0 ? 1 : 0, std::max(n, 0),
        [](plat::TextFileWriter& out, const Eigen::Ref<const Eigen::MatrixXd>& m) { matrixfiles::writeSquare(out, m); },
        solverProject().CalculateAllRunning, handOver);
}

Eigen::MatrixXd zeroMatrix(Eigen::Index rows, Eigen::Index cols) {
    Eigen::MatrixXd m(std::max<Eigen::Index>(rows, 0), std::max<Eigen::Index>(cols, 0));
    // Asked for before the first write, since memory pages are normally assigned when first
    // touched.
    matrices::preferHugePages(m);
    constexpr Eigen::Index kPieceValues = Eigen::Index(1) << 18;  // 2 MB a piece
    double* data = m.data();
    matrices::parallelForBlocks(m.size(), kPieceValues,
                                [&](Eigen::Index from, Eigen::Index to) { std::fill(data + from, data + to, 0.0); });
    return m;
}

std::string partLine(int part, int of) {
    return "الجزء " + std::to_string(part) + " من " + std::to_string(of) + " أجزاء";
}

// Needs Nk and NodeOrder from readNetOrderAndAreas. Entry 0 of nodes stays spare.
int readPileNodes(const std::string& slab, std::vector<int32_t>& nodes, StepContext& form) {
    SoilKernelState& s = BasFlexibilityMatrix::soilKernelState();
    const std::string path = solverProject().DataDir + slab + ".PIL";
    solver::setProd(path);
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kReadKind, &form) != 0) return -1;
    plat::TextFileReader& in = GLOBAL::dataFile(1).in();
    // Two values per pile at least: a count the file cannot hold is damaged.
    const int32_t np = matrixfiles::Reader(in).count("pile count", 2);
    // Read only to move on to the piles.
    in.inputSingle();
    in.inputSingle();
    in.inputLong();
    nodes.assign(static_cast<size_t>(np) + 1, 0);
    for (int32_t k = 1; k <= np; ++k) {
        const int32_t node = in.inputLong();
        in.inputLong();
        if (node < 1 || node > s.Nk)
            throw plat::VbError(plat::kErrDamagedFile, "الخازوق " + std::to_string(k) + " عند العقدة " +
                                                           std::to_string(node) + " خارج الشبكة",
                                path);
        // The matrices use solver numbers: if NodeOrder[12] is 7, a pile at node 12 is recorded as
        // 7.
        nodes[static_cast<size_t>(k)] = s.NodeOrder[static_cast<size_t>(node)];
    }
    GLOBAL::CloseDataFile(1);
    return GLOBAL::stopAnswer(&form);
}

}  // namespace soilsteps
