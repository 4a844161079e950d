// Moduli of subgrade reaction of the project's slab: given per boring
// (method 3), one mean modulus from the half-space (method 8), or one per
// boring from its layered profile (method 9).
#include <chrono>

#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilkernel/soil_kernel.h"
#include "solver/matrices/matrix_io.h"
#include "solver/soilsteps/soil_step_support.h"
#include "solver/soilsteps/soil_steps.h"
#include "solver/soilsteps/subgrade_table.h"

namespace BasFlexibilityMatrix {

namespace {

using soilsteps::kReadKind;

constexpr int kModulusKind = 3;  // force/length^3
constexpr int kModulusFormat = 6;  // seventh number format

// All four vectors run 1..nk in solver numbering. q is read for every method. r, qn and qt are
// filled only when the modulus is computed (not method 3), with qn + r giving q again.
struct Pressures {
    Vector q;    // conventional contact pressure
    Vector r;    // relief by the overburden
    Vector qn;   // net pressure
    Vector qt;   // total pressure
};

double quotient(double a, double b) {
    // Only a settlement of exactly zero stops the step here. Without the test an infinite modulus
    // would spread through the element mean into the boring's value.
    if (b == 0) throw plat::VbError(plat::kErrDivisionByZero, "عقدة من البلاطة هبوطها صفر: لا يمكن حساب معامل رد فعل التربة عندها");
    return a / b;
}

// s(i) = sum over j of C(i, j) x v(j) x P(j).
Vector settlements(const Eigen::MatrixXd& c, const Vector& v, const Vector& p, int32_t nk) {
    // Row and column 0 of c are spare, so c must be at least (nk + 1) x (nk + 1). Pressure times
    // nodal area gives the force on node j, which c turns into settlement at node i.
    Vector out(nk);
    for (int32_t i = 1; i <= nk; ++i) {
        double sum = 0;
        for (int32_t j = 1; j <= nk; ++j) sum += c(i, j) * v(j) * p(j);
        out(i) = sum;
    }
    return out;
}

// The mean modulus of boring m; false ends the step.
bool boringModulus(int32_t m, const Pressures& pr, const vorna::Array2<int>& cornersOfNet, StepContext& form) {
    // Builds the coefficients for boring m, multiplies them by the pressures to get nodal
    // settlements, and averages pressure over settlement into BoringKs(m). It needs the net in
    // global coordinates and the levels set. It leaves C1, C2, W1, W2 and SubArea changed.
    SoilKernelState& s = soilKernelState();
    const SlabOptions& o = slabOptions();
    const int32_t nk = s.Nk;
    const std::string text = s.NB == 1 ? std::string("جاري حساب معامل رد فعل التربة!")
                                       : "جاري حساب معامل رد فعل التربة للجسة رقم " + std::to_string(m) + " من " +
                                             std::to_string(s.NB) + " جسة!";
    form.firstStepSetting(text, nk);
    // Assigns every node to boring m for this pass, so the whole slab is computed on one profile.
    // The caller puts the net's own assignment back after the last boring.
    if (o.LayeredSoilModel)
        for (int32_t i = 1; i <= nk; ++i) s.SubArea(i) = m;

    // Every boring starts from the net as read.
    s.I_Corner = cornersOfNet;
    s.KernelComponent = 1;
    s.ProgressMode = 1;
    SetNodeInfluencePoints();
    // The influence loops add into C1 and C2, so each boring needs fresh zeros. The extra row and
    // column allow indices from 1.
    s.C1 = soilsteps::zeroMatrix(nk + 1, nk + 1);
    s.C2 = soilsteps::zeroMatrix(nk + 1, nk + 1);
    s.W1.redim(nk);
    s.W2.redim(nk);
    if (AddMutualInfluence(&form) != 0) return false;

    // Case 1 has no mirror images. For the others the images are added on top of the real net's
    // influence, with factor -1 when antisymmetric. The mirror axes come from the local copies
    // because the net itself is already in global coordinates.
    if (o.ISymtery != 1) {
        s.InfluenceFactor = soilsteps::mirrorFactor(o.ISymtery);
        double xmax = 0, ymax = 0;
        soilsteps::localCopyExtent(s, xmax, ymax);
        for (const soilsteps::MirrorImage& image : soilsteps::mirrorImages(o.ISymtery))
            if (soilsteps::addMirrorImage(s, image, xmax, ymax, cornersOfNet, form) != 0) return false;
        // The last image left its own corner order and loaded points in the state. Both go back to
        // the real net before the corners are used below.
        s.I_Corner = cornersOfNet;
        SetNodeInfluencePoints();
    }

    // Net pressure acts through C1 and the overburden relief through C2. The two settlements are
    // kept apart in W1 and W2 and are added only in the quotient.
    const Vector s1 = settlements(s.C1, pr.qn, s.P, nk);
    const Vector s2 = s.OverburdenRelief ? settlements(s.C2, pr.r, s.P, nk) : Vector(nk);
    if (o.CompressionIndexSoil) {
        std::vector<double> w1 = s.W1.storage();
        AssembleFlexibilityMatrix(solverProject().Proda, pr.qt.storage(), w1);
        s.W1 = Vector(w1);
        // Sets the assignment to boring m again after the call above, so the rest of the pass does
        // not depend on what that call left in SubArea.
        if (o.LayeredSoilModel)
            for (int32_t i = 1; i <= nk; ++i) s.SubArea(i) = m;
    }
    for (int32_t i = 1; i <= nk; ++i) {
        s.W1(i) += s1(i);
        s.W2(i) += s2(i);
    }

    if (s.NE <= 0) throw plat::VbError(plat::kErrDivisionByZero, "الشبكة بدون عناصر");
    double sum = 0;
    // Each element counts once, whatever its size: elements with corner means 10000 and 14000 give
    // 12000. A node shared by several elements enters the mean of each.
    for (int32_t e = 1; e <= s.NE; ++e) {
        s.IArea = e;
        const int n = s.I_ElementType(e);
        if (n <= 0) throw plat::VbError(plat::kErrDivisionByZero, "العنصر " + std::to_string(e) + " بدون أركان");
        double mean = 0;
        for (int c = 1; c <= n; ++c) {
            const int v = s.I_Corner(e, c);
            // With relief, pressure 30 + 70 over settlement 0.004 + 0.001 gives 20000. Without
            // relief r is zero and qn equals q, so q over W1 is enough.
            mean += s.OverburdenRelief ? quotient(pr.r(v) + pr.qn(v), s.W1(v) + s.W2(v)) : quotient(pr.q(v), s.W1(v));
        }
        sum += mean / n;
    }
    s.BoringKs(m) = sum / s.NE;
    return true;
}

// Shows a table when the step runs on its own; false when it was cancelled.
bool editModuli(soilsteps::ModuliTable table, int32_t count, std::vector<double>& values) {
    const soilsteps::ModuliTableEditor& editor = soilsteps::moduliTableEditor();
    if (solverProject().CalculateAllRunning || !editor) return true;
    // The texts are copied before the editor can change the table, because reading back compares
    // each returned cell with the one shown.
    const std::vector<std::string> shown = table.Cells;
    if (editor(table)) return false;
    soilsteps::readBackModuli(shown, table.Cells, count, BasUnits::GetUnitFactor(kModulusKind), values);
    return true;
}

void endByCancel(StepContext& form) {
    // The exit state is set before the window unloads. The caller must return at once, and since
    // the files are written last, a cancel leaves them untouched.
    solver::setExitState(SolvingState::ExitWithoutSaving);
    form.unload();
}

}  // namespace

void ComputeSubgradeModuli(StepContext& form) {
    SoilKernelState& s = soilKernelState();
    const SlabOptions& o = slabOptions();
    const std::string slab = solverProject().Proda;

    if (soilsteps::readNetOrderAndAreas(slab, form) != 0) return;
    const int32_t nk = s.Nk;
    if (ReadSlabData(slab, kReadKind, &form) != 0) return;
    // Must be known before the next read, because ".PC4" is needed only when relief is taken into
    // account.
    s.OverburdenRelief = o.LayeredSoilModel && (s.Ngs == "J" || s.TF > 0);
    Pressures pr;
    Vector sigma0(nk);
    if (s.OverburdenRelief && soilsteps::readPlainVector(slab + ".PC4", nk, sigma0, form) != 0) return;
    if (ReadSoilData(slab, kReadKind, &form) != 0) return;
    BasFlexibilityMatrix::CheckSoilModuli(slab);
    if (o.BlnLimitDepth && ReadLimitDepths(slab, kReadKind, &form) != 0) return;
    if (soilsteps::readPlainVector(slab + ".PC6", nk, pr.q, form) != 0) return;

    // Pile nodes get neither contact pressure nor overburden, so they load no other node. Their
    // own quotient becomes zero, which lowers the mean of the elements around them. Entry 0 of the
    // list is spare.
    if (o.BlnPiledRaft) {
        std::vector<int32_t> piles;
        if (soilsteps::readPileNodes(slab, piles, form) != 0) return;
        for (size_t k = 1; k < piles.size(); ++k) {
            if (s.OverburdenRelief) sigma0(piles[k]) = 0;
            pr.q(piles[k]) = 0;
        }
    }

    // Method 3 keeps the moduli that were read, which a redim would lose. Method 8 works with a
    // single boring whatever the data hold.
    if (o.MethodNo != 3) {
        if (o.MethodNo == 8) s.NB = 1;
        s.BoringKs.redim(s.NB);
    }
    const int32_t nb = s.NB;
    s.W1.redim(nk);
    s.W2.redim(nk);
    // The half diagonal and the local copies are taken from local coordinates, so both must come
    // before the net is turned to the global system.
    soilsteps::setHalfDiagonal(s, o.ISymtery);
    if (o.ISymtery != 1) soilsteps::makeLocalCopies(s);
    soilsteps::turnNetToGlobal(s);
    soilsteps::setFoundationLevels(s);
    vorna::IntVector subAreaOfNet;
    if (o.LayeredSoilModel) subAreaOfNet = s.SubArea;
    s.LevelDifference = 0;
    const vorna::Array2<int> cornersOfNet = s.I_Corner;

    const auto start = std::chrono::steady_clock::now();
    if (o.MethodNo != 3) {
        pr.r = Vector(nk);
        pr.qn = Vector(nk);
        pr.qt = Vector(nk);
        for (int32_t i = 1; i <= nk; ++i) {
            // Overburden counts as relief only where it is below the slab's mean pressure. With
            // mean 100 and q = 120, sigma0 = 30 gives r = 30 and qn = 90, while sigma0 = 110 gives
            // r = 0 and qn = 120. The test does not use the node's own q, so q = 20 with sigma0 =
            // 30 gives qn = -10.
            if (s.OverburdenRelief && sigma0(i) < s.MeanContactPressure) pr.r(i) = sigma0(i);
            pr.qn(i) = pr.q(i) - pr.r(i);
            pr.qt(i) = pr.qn(i) + pr.r(i);
        }
        for (int32_t m = 1; m <= nb; ++m) {
            s.NB = nb;
            if (!boringModulus(m, pr, cornersOfNet, form)) return;
        }
        s.NB = nb;
        if (o.LayeredSoilModel) s.SubArea = subAreaOfNet;
    }

    const double factor = BasUnits::GetUnitFactor(kModulusKind);
    const std::string unit = BasUnits::GetUnitSymbol(kModulusKind);
    const std::string& format = numberFormats().format[kModulusFormat];
    std::vector<double> ksm = s.BoringKs.storage();
    ksm.resize(static_cast<size_t>(nb) + 1, 0.0);
    if (!editModuli(soilsteps::boringModuliTable(ksm, nb, factor, unit, format), nb, ksm)) {
        endByCancel(form);
        return;
    }
    // Edited boring values go back into the state before the interpolation, so the node moduli
    // follow the user's changes.
    s.BoringKs = Vector(ksm);

    std::vector<double> ks(static_cast<size_t>(nk) + 1, 0.0);
    for (int32_t i = 1; i <= nk; ++i) {
        s.IPoint = i;
        ks[static_cast<size_t>(i)] = o.MethodNo == 8 ? s.BoringKs(1) : InterpolateBoringValue(s.BoringKs, i);
    }
    // From here on ks is in the original numbering, so the table shows the user's node numbers and
    // edits land on those nodes.
    BasBW_Optimization::ToOriginalOrder(nk, ks, s.NodeOrder);
    if (!editModuli(soilsteps::nodeModuliTable(ks, nk, factor, unit, format), nk, ks)) {
        endByCancel(form);
        return;
    }

    // ".PW1" is a result the other programs read: Singles, already in the data editor's order.
    std::vector<int32_t> asIs(static_cast<size_t>(nk) + 1);
    // An identity order, because passing NodeOrder would permute the values a second time.
    for (int32_t i = 0; i <= nk; ++i) asIs[static_cast<size_t>(i)] = i;
    // nothing is written that its readers would refuse
    matrices::refuseNegativeModuli(slab + ".PW1", ks, asIs);
    BasBW_Optimization::WriteResultNodeVector(slab + ".PW1", nk, ks, asIs);
    GLOBAL::WriteVector(slab + ".PW2", nb, ksm, false);
    form.computationTime(start);
}

}  // namespace BasFlexibilityMatrix
