// Settlements from outside the slab and the flexible and rigid slab iterations.
#include "solver/iteration/slab_iterations.h"

#include <cmath>

#include "analysis/fem/math_class.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/iteration/iteration_texts.h"
#include "solver/iteration/slab_files.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/step_support.h"
#include "solver/results/result_step.h"
#include "solver/soilsteps/system_file_names.h"

namespace BasIterationProcess {

using solver::exitState;
using solver::setExitState;

// One state shared by the functions of this namespace. An iteration fills NodeCount, NodeOrder and
// UseDepthSettlements for the current slab before ComputeExternalSettlements sizes and fills the
// rest, so values left by the previous slab must not be relied on.
SlabState& slabState() {
    static SlabState s;
    return s;
}

std::string currentSlab() {
    const SolverProjectState& p = solverProject();
    return p.SlabNames.at(static_cast<size_t>(p.ISlab));
}

// The depth terms apply in the layered soil model alone, and there for type "J" or a positive Tf.
// If the read fails the flag keeps its former value, so callers have to stop on false.
bool readUseDepthSettlements(const std::string& slab, StepContext& ctx) {
    double Xo = 0, yo = 0, Beta = 0, level = 0, Tk = 0, Tf = 0;
    std::string type;
    if (GLOBAL::ReadSlabOrigin(matrices::dataPath(slab), Xo, yo, Beta, level, type, Tk, Tf,
                               iterationState().IterationFormKind, &ctx) != 0)
        return false;
    slabState().UseDepthSettlements = slabOptions().LayeredSoilModel && (type == "J" || Tf > 0);
    return true;
}

bool readCyclePressures(const std::string& slab, int32_t n, Vector1& q, const std::vector<int32_t>& order, int kind,
                        StepContext& ctx) {
    const auto& kept = iterationState().SystemPressures;
    // Pressures kept in memory win over ".PH2", whose result format holds Singles. The size test
    // drops an entry that does not fit the present node count, and the file is then read instead.
    if (const auto found = kept.find(slab); found != kept.end() && found->second.size() == static_cast<size_t>(n) + 1) {
        q = found->second;
        return true;
    }
    return BasBW_Optimization::ReadNodeVector(slab + ".PH2", n, q, order, kind, &ctx) == 0;
}

// Strings the nodes of all slabs together into common arrays, slab after slab, with entry 0 spare.
// For slabs of 3 and 2 nodes, node 1 of the second slab is entry 4. The pressures come from ".PH2"
// even when newer ones are kept in memory. On false the arrays hold just the slabs read so far.
bool readSystemPressures(SystemPressures& out, StepContext& ctx) {
    const SolverProjectState& p = solverProject();
    const int kind = iterationState().IterationFormKind;
    out = SystemPressures{};
    out.p.assign(1, 0.0);
    out.area.assign(1, 0.0);
    out.w.assign(1, 0.0);
    for (int32_t i = 1; i <= p.NSlab; ++i) {
        const std::string slab = p.SlabNames.at(static_cast<size_t>(i));
        int32_t n = 0;
        std::vector<int32_t> order;
        Vector1 A, q, w;
        if (GLOBAL::ReadVector(slab + ".PL4", n, A, kind, &ctx, true) != 0) return false;
        if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", n, order, kind, &ctx) != 0) return false;
        if (BasBW_Optimization::ReadNodeVector(slab + ".PH2", n, q, order, kind, &ctx) != 0) return false;
        if (BasBW_Optimization::ReadNodeVector(slab + ".PH1", n, w, order, kind, &ctx) != 0) return false;
        for (int32_t k = 1; k <= n; ++k) {
            out.p.push_back(q.at(static_cast<size_t>(k)));
            out.area.push_back(A.at(static_cast<size_t>(k)));
            out.w.push_back(w.at(static_cast<size_t>(k)));
        }
        out.counts.push_back(n);
    }
    return true;
}

// The reverse of readSystemPressures: cuts p back into one 1-based vector per slab, for
// readCyclePressures to find by name. p must follow the same layout and hold one entry more than
// the sum of the counts. With counts 3 and 2, the second slab takes entries 4 and 5.
void keepSystemPressures(const SystemPressures& layout, const Vector1& p) {
    const SolverProjectState& pr = solverProject();
    auto& kept = iterationState().SystemPressures;
    size_t at = 1;
    // counts starts at 0 and SlabNames at 1, hence the i + 1 below.
    for (size_t i = 0; i < layout.counts.size(); ++i) {
        const auto n = static_cast<size_t>(layout.counts[i]);
        Vector1 q(1, 0.0);
        q.insert(q.end(), p.begin() + static_cast<std::ptrdiff_t>(at), p.begin() + static_cast<std::ptrdiff_t>(at + n));
        kept[pr.SlabNames.at(i + 1)] = std::move(q);
        at += n;
    }
}

// Gathers the settlements at this slab's nodes that its own contact pressures do not cause: the
// optional files first, then the effect of each other slab. NodeCount, NodeOrder and
// UseDepthSettlements must be set beforehand. False means a failed read, a name clash or a
// requested stop, and the vectors may then be incomplete.
bool ComputeExternalSettlements(StepContext& ctx) {
    SlabState& s = slabState();
    const SolverProjectState& p = solverProject();
    const SlabOptions& o = slabOptions();
    const IterationState& st = iterationState();
    const int kind = st.IterationFormKind;
    const auto n1 = static_cast<size_t>(s.NodeCount) + 1;
    // Zeros stand for absent terms, so the iterations add and subtract these vectors without
    // asking whether they apply.
    s.DepthSettlements.assign(n1, 0.0);
    s.DepthPressures.assign(n1, 0.0);
    s.ExternalSettlements.assign(n1, 0.0);
    const std::string slab = currentSlab();
    auto nodeVector = [&](const char* ext, Vector1& v) {
        return BasBW_Optimization::ReadNodeVector(slab + ext, s.NodeCount, v, s.NodeOrder, kind, &ctx) == 0;
    };
    if (s.UseDepthSettlements && (!nodeVector(".PH8", s.DepthSettlements) || !nodeVector(".PH9", s.DepthPressures)))
        return false;
    for (const auto& [used, ext] : {std::pair{o.FlagExternalSlabs == 1, ".PP3"}, std::pair{o.FlagAdditionalSetllement == 1, ".PV1"},
                                    std::pair{o.FlagTemperatureChange == 1, ".PT3"}}) {
        if (!used) continue;
        Vector1 v;
        if (!nodeVector(ext, v)) return false;
        for (size_t i = 1; i < n1; ++i) s.ExternalSettlements[i] += v[i];
    }
    if (p.NSlab < 2) return true;
    // From eleven slabs on two pairs of slabs can share one cross file name.
    const soilsteps::NameClash clash = soilsteps::firstSystemNameClash(p.Proda, p.NSlab);
    // Two pairs sharing a file name would make one pair read the other's flexibility, so the
    // calculation is refused before a cross file is opened.
    if (clash.found) {
        plat::msgBox("ملفا المرونة المتبادلة للبلاطتين " + std::to_string(clash.i1) + " و" + std::to_string(clash.j1) +
                         " وللبلاطتين " + std::to_string(clash.i2) + " و" + std::to_string(clash.j2) +
                         " لهما الاسم نفسه \"" + clash.name + "\" في مجلد '" + p.DataDir +
                         "'؛ لا يمكن حساب نظام البلاطات بالتكرار. غير اسم إحدى البلاطات.",
                     plat::vbOKOnly | plat::vbCritical, ctx.title());
        return false;
    }
    for (int32_t i = 1; i <= p.NSlab; ++i) {
        if (i == p.ISlab) continue;
        const std::string t = p.SlabNames.at(static_cast<size_t>(i));
        int32_t n = 0;
        Vector1 A, q;
        if (GLOBAL::ReadVector(t + ".PL4", n, A, kind, &ctx, true) != 0) return false;
        // In the first cycle there are no pressures of a former cycle to use, so the other slab
        // acts with one uniform pressure. Later cycles take its latest pressures, from memory or
        // file.
        if (st.Iter <= 1) {
            double q0 = 0;
            if (GLOBAL::ReadSingleValue(t + ".PC7", q0, kind, &ctx) != 0) return false;
            q.assign(static_cast<size_t>(n) + 1, q0);
        } else {
            std::vector<int32_t> order;
            if (BasBW_Optimization::ReadIntegerVector(t + ".PL3", n, order, kind, &ctx) != 0) return false;
            if (!readCyclePressures(t, n, q, order, kind, ctx)) return false;
        }
        // The order of the two slab numbers matters: this slab comes first, matching the matrix
        // whose rows are this slab's nodes.
        const std::string name = soilsteps::systemFileName(p.Proda, p.ISlab, i);
        const std::string path = matrices::dataPath(name);
        solver::setProd(path);
        if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kind, &ctx) != 0) return false;
        plat::TextFileReader& in = GLOBAL::dataFile(1).in();
        // The cross flexibility, this slab's nodes by the other's, times the
        // other's contact forces.
        vorna::Matrix cross(s.NodeCount, n);
        // The file is read row by row, with all the other slab's nodes for one node of this slab
        // before the next; swapping the loops would scramble the matrix.
        for (int32_t j = 1; j <= s.NodeCount; ++j)
            for (int32_t k = 1; k <= n; ++k) cross(j, k) = in.inputDouble();
        GLOBAL::CloseDataFile(1);
        vorna::Vector forces(n), settlements;
        // The flexibility works on forces, so each pressure is multiplied by its nodal area: 50 on
        // an area of 0.25 gives 12.5.
        for (int32_t k = 1; k <= n; ++k) forces(k) = q.at(static_cast<size_t>(k)) * A.at(static_cast<size_t>(k));
        vorna::Math_Class().ProductUnsymmetricalMatrxByVector(s.NodeCount, n, cross, forces, settlements);
        iteration::libraryAddInPlace(s.ExternalSettlements, iteration::fromLibrary(settlements, s.NodeCount), s.NodeCount);
        // The stop is polled here, after the cross file has been closed.
        if (solver::activateDoEvents(&ctx)) return false;
    }
    return true;
}

// Takes the contact pressures in ".PH2" as given and computes the soil settlements under them,
// then the subgrade moduli as pressure over settlement. It writes ".PH1" and ".PW1" after the last
// stop check and leaves ".PH2" as it is.
Outcome IterateFlexibleFoundation(StepContext& ctx) {
    SlabState& s = slabState();
    IterationState& st = iterationState();
    const int kind = st.IterationFormKind;
    const std::string slab = currentSlab();
    view(ctx).processEvents(false);
    Vector1 A, p;
    if (GLOBAL::ReadVector(slab + ".PL4", s.NodeCount, A, kind, &ctx, true) != 0) return failed(ctx);
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", s.NodeCount, s.NodeOrder, kind, &ctx) != 0) return failed(ctx);
    if (!readUseDepthSettlements(slab, ctx)) return failed(ctx);
    if (BasBW_Optimization::ReadNodeVector(slab + ".PH2", s.NodeCount, p, s.NodeOrder, kind, &ctx) != 0) return failed(ctx);
    Matrix1 C;
    int32_t order = 0;
    if (GLOBAL::ReadSquareMatrix(slab + ".PD1", order, C, kind, &ctx) != 0) return failed(ctx);
    iteration::requireOrder(slab + ".PD1", order, s.NodeCount);
    if (GLOBAL::ReadSoilDefinitionType(slab, kind, &ctx) != 0) return failed(ctx);
    if (!ComputeExternalSettlements(ctx)) return failed(ctx);
    if (HandlePause(ctx)) return Outcome::Failed;
    if (solverProject().IsolatedSlab) {
        st.StartTime = Clock::now();
        view(ctx).waitLayout(texts::kCalculations);
    }
    const int32_t n = s.NodeCount;
    Vector1 q(p.size(), 0.0), w(p.size(), 0.0), ks(p.size(), 0.0);
    // The flexibility matrix gets the pressure without its depth part, whose settlement is added
    // from DepthSettlements below. For 80 with a depth part of 30, C acts on 50 and q returns to
    // 80.
    for (int32_t i = 1; i <= n; ++i) p[i] -= s.DepthPressures[i];
    const Vector1 w0 = iteration::libraryProductTwoVectors(C, p, A, n);
    for (int32_t i = 1; i <= n; ++i) {
        q[i] = p[i] + s.DepthPressures[i];
        w[i] = w0[i] + s.DepthSettlements[i] + s.ExternalSettlements[i];
    }
    if (HandlePause(ctx)) return Outcome::Failed;
    // This settlement depends on the stress, so it is computed from the full pressure q and added
    // to the linear part in w.
    if (slabOptions().CompressionIndexSoil) {
        Vector1 sn;
        if (!iteration::compressionSettlement(slab, q, sn)) return failed(ctx);
        iteration::libraryAddInPlace(w, sn, n);
    }
    if (HandlePause(ctx)) return Outcome::Failed;
    // A zero settlement is replaced by 1e-20 to keep the quotient finite: 100 / 0.02 gives 5000,
    // while 100 at zero settlement gives 1e22.
    for (int32_t i = 1; i <= n; ++i) ks[i] = q[i] / (w[i] == 0 ? 1e-20 : w[i]);
    iteration::writeResultNodeVector(slab + ".PH1", n, w, s.NodeOrder);
    iteration::writeResultNodeVector(slab + ".PW1", n, ks, s.NodeOrder);
    return Outcome::Done;
}

namespace {

// The 3 x 3 rigid-body system by the symmetry case; the antisymmetric cases move nothing.
void solvePlane(const double A3[4][4], double R1, double R2, double R3, int sym, double& w0, double& ax, double& ay) {
    // Reached when the determinant is exactly zero, which means the supports cannot fix the plane.
    auto singular = [] { throw plat::VbError(plat::kErrDivisionByZero, "البلاطة الجاسئة ليس لها ما يرتكز عليه: لا تربة ولا ركائز تحملها"); };
    if (sym == 4) {
        // With both slopes zero, the vertical equation alone remains.
        if (A3[1][1] == 0) singular();
        w0 = R1 / A3[1][1];
        ax = ay = 0;
    } else if (sym == 3) {
        // Cramer's rule for w0 and ax. With A3 = (4 2; 2 3), R1 = 10 and R2 = 7, d is 8, w0 = (30
        // - 14) / 8 = 2 and ax = (28 - 20) / 8 = 1.
        const double d = A3[1][1] * A3[2][2] - A3[2][1] * A3[1][2];
        if (d == 0) singular();
        w0 = (R1 * A3[2][2] - R2 * A3[1][2]) / d;
        ax = (R2 * A3[1][1] - R1 * A3[2][1]) / d;
        ay = 0;
    } else if (sym == 2) {
        // The same rule on rows and columns 1 and 3, for w0 and ay.
        const double d = A3[1][1] * A3[3][3] - A3[3][1] * A3[1][3];
        if (d == 0) singular();
        w0 = (R1 * A3[3][3] - R3 * A3[1][3]) / d;
        ax = 0;
        ay = (R3 * A3[1][1] - R1 * A3[3][1]) / d;
    } else if (sym == 1) {
        auto det = [](const double a[4][4]) {
            return a[1][1] * (a[2][2] * a[3][3] - a[2][3] * a[3][2]) - a[1][2] * (a[2][1] * a[3][3] - a[2][3] * a[3][1]) +
                   a[1][3] * (a[2][1] * a[3][2] - a[2][2] * a[3][1]);
        };
        const double d = det(A3);
        if (d == 0) singular();
        const double R[4] = {0, R1, R2, R3};
        double sol[4] = {};
        // Each unknown is the determinant with its column replaced by R, over d. Row and column 0
        // are copied along but det does not read them.
        for (int c = 1; c <= 3; ++c) {
            double Ac[4][4];
            for (int r = 0; r < 4; ++r)
                for (int j = 0; j < 4; ++j) Ac[r][j] = j == c ? R[r] : A3[r][j];
            sol[c] = det(Ac) / d;
        }
        w0 = sol[1];
        ax = sol[2];
        ay = sol[3];
    }
}

}  // namespace

// Finds the plane w0 + ax * y + ay * x on which soil, springs and piles balance the load, then the
// contact pressures from the soil stiffness. The steps are: read the inputs, move the settlements
// from outside to the right side, sum the stiffness into a 3 x 3 system, solve it, repeat for
// stress-dependent soil, write. No result file is written until the calculation has finished.
Outcome IterateRigidSlab(StepContext& ctx) {
    SlabState& s = slabState();
    IterationState& st = iterationState();
    const SolverProjectState& pr = solverProject();
    const SlabOptions& o = slabOptions();
    const int kind = st.IterationFormKind;
    const std::string slab = currentSlab();
    view(ctx).processEvents(false);

    matrices::PlateNet net;
    if (!matrices::readPlateNet(slab + ".PL9", net, true, kind, &ctx)) return failed(ctx);
    if (!readUseDepthSettlements(slab, ctx)) return failed(ctx);
    Vector1 A, pc7, pc8;
    if (GLOBAL::ReadVector(slab + ".PL4", s.NodeCount, A, kind, &ctx, true) != 0) return failed(ctx);
    const int32_t n = s.NodeCount;
    iteration::requireOrder(slab + ".PL4", n, net.Nk);
    int32_t four = 4, three = 3;
    if (GLOBAL::ReadVector(slab + ".PC7", four, pc7, kind, &ctx, false) != 0) return failed(ctx);
    if (GLOBAL::ReadVector(slab + ".PC8", three, pc8, kind, &ctx, false) != 0) return failed(ctx);
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", n, s.NodeOrder, kind, &ctx) != 0) return failed(ctx);
    Matrix1 Ks;
    int32_t order = 0;
    if (GLOBAL::ReadSquareMatrix(slab + ".PE1", order, Ks, kind, &ctx) != 0) return failed(ctx);
    iteration::requireOrder(slab + ".PE1", order, n);
    iteration::SpringList springs;
    if (!iteration::readSpringsAndPiles(slab, s.NodeOrder, springs, kind, ctx)) return failed(ctx);
    if (GLOBAL::ReadSoilDefinitionType(slab, kind, &ctx) != 0) return failed(ctx);
    Vector1 pe2(static_cast<size_t>(n) + 1, 0.0);
    if (s.UseDepthSettlements) {
        int32_t count = n;
        if (GLOBAL::ReadVector(slab + ".PE2", count, pe2, kind, &ctx, false) != 0) return failed(ctx);
    }
    if (HandlePause(ctx)) return Outcome::Failed;
    // Comes after the reads above because it relies on the node count, node order and depth flag
    // they set.
    if (!ComputeExternalSettlements(ctx)) return failed(ctx);

    if (pr.IsolatedSlab) {
        st.StartTime = Clock::now();
        view(ctx).waitLayout(texts::kCalculations);
    }
    const double q0 = pc8[1], P = pc7[2];
    double Mx = pc7[3], My = pc7[4];
    const int sym = o.ISymtery;
    Vector1 x(static_cast<size_t>(n) + 1, 0.0), y = x;
    for (int32_t i = 1; i <= n; ++i) {
        // Coordinates are taken from the point in pc8[2] and pc8[3], so the moments and lever arms
        // below refer to it.
        x[i] = net.XGriD[static_cast<size_t>(i)] - pc8[2];
        y[i] = net.YGriD[static_cast<size_t>(i)] - pc8[3];
    }
    // A moment is dropped where the symmetry case fixes its slope at zero: Mx belongs to ax, My to
    // ay.
    if (sym == 4 || sym == 2) Mx = 0;
    if (sym == 4 || sym == 3) My = 0;
    Vector1 Z(static_cast<size_t>(n) + 1, 0.0);
    // The soil force is Ks * (w - external settlement), so the external part moves to the load
    // side as Ks times that settlement. A node with stiffness 1000 and an external settlement of
    // 0.002 adds 2 to the load.
    if (o.HasAddedSettlements || !pr.IsolatedSlab) Z = iteration::productMatrixByVector(Ks, s.ExternalSettlements, n);
    if (s.UseDepthSettlements)
        for (int32_t i = 1; i <= n; ++i) Z[i] += pe2[i];
    // Force and moment resultants of Z, added to P, Mx and My on the right side.
    double sZ = 0, sZy = 0, sZx = 0;
    for (int32_t i = 1; i <= n; ++i) {
        sZ += Z[i];
        sZy += Z[i] * y[i];
        sZx += Z[i] * x[i];
    }
    double KRx = 0, KRy = 0;
    for (int32_t k = 1; k <= springs.count; ++k) {
        KRx += springs.constants[3 * static_cast<size_t>(k) - 1];
        KRy += springs.constants[3 * static_cast<size_t>(k)];
    }
    Vector1 ov(static_cast<size_t>(n) + 1, 0.0);
    Matrix1 D;
    if (!pr.IsolatedSlab) {
        // The pressures of the former cycle, or q0 in the first, serve only to compute ov, the
        // settlements compared with the new plane for st.Delta. A slab on its own has no such
        // comparison.
        Vector1 qPrev(static_cast<size_t>(n) + 1, q0);
        if (st.Iter > 1 && !readCyclePressures(slab, n, qPrev, s.NodeOrder, kind, ctx)) return failed(ctx);
        for (int32_t i = 1; i <= n; ++i) qPrev[i] -= s.DepthPressures[i];
        if (GLOBAL::ReadSquareMatrix(slab + ".PD1", order, D, kind, &ctx) != 0) return failed(ctx);
        iteration::requireOrder(slab + ".PD1", order, n);
        ov = iteration::productTwoVectorsByMatrix(D, qPrev, A, n);
    }
    if (HandlePause(ctx)) return Outcome::Failed;

    // Rigid-body stiffness of the soil and the vertical springs: forces and moments of the three planes.
    const bool useY = sym == 1 || sym == 3, useX = sym == 1 || sym == 2;
    // Per node i, the resultant force and the two moments that a unit settlement of that node
    // alone raises over the whole slab, that is the column sums of Ks, plain and weighted by y and
    // x.
    std::vector<double> colSum(static_cast<size_t>(n) + 1, 0.0), colY = colSum, colX = colSum;
    for (int32_t j = 1; j <= n; ++j)
        for (int32_t i = 1; i <= n; ++i) {
            colSum[static_cast<size_t>(i)] += Ks(j, i);
            colY[static_cast<size_t>(i)] += Ks(j, i) * y[j];
            colX[static_cast<size_t>(i)] += Ks(j, i) * x[j];
        }
    for (int32_t k = 1; k <= springs.count; ++k) {
        // A spring acts at its own node alone, so it adds to that node's column. Piles are already
        // in this list.
        const auto m = static_cast<size_t>(springs.nodes[static_cast<size_t>(k)]);
        const double kz = springs.constants[3 * static_cast<size_t>(k) - 2];
        colSum[m] += kz;
        colY[m] += kz * y[m];
        colX[m] += kz * x[m];
    }
    double A3[4][4] = {};
    for (int32_t i = 1; i <= n; ++i) {
        // Row r of A3 sums B[r] times 1, y and x, the node's settlements in the three planes. A
        // column sum of 100 at y = 2 adds 100 to A3[1][1] and 200 to A3[1][2]. Planes ruled out by
        // symmetry stay zero.
        const double B[4] = {0, colSum[static_cast<size_t>(i)], useY ? colY[static_cast<size_t>(i)] : 0,
                             useX ? colX[static_cast<size_t>(i)] : 0};
        for (int r = 1; r <= 3; ++r) {
            A3[r][1] += B[r];
            if (useY) A3[r][2] += B[r] * y[i];
            if (useX) A3[r][3] += B[r] * x[i];
        }
    }
    // The rotational springs with their tangent in the matrix and the rest of
    // their moment on the right side, so that stiff springs settle too.
    if (useY) A3[2][2] += KRy;
    if (useX) A3[3][3] += KRx;
    HandlePause(ctx);
    if (exitState() == SolvingState::ExitWithoutSaving) return Outcome::Failed;

    double w0 = 0, ax = 0, ay = 0, sc = 0, scy = 0, scx = 0;
    Vector1 w(static_cast<size_t>(n) + 1, 0.0), p = w;
    // Solves for the plane with the current corrections sc, scx and scy, then overwrites w and p.
    // False means a stop was requested during the passes.
    auto solveAndPressures = [&]() -> bool {
        double t0x = 0, t0y = 0, mRx = 0, mRy = 0;
        for (int pass = 0;; ++pass) {
            // The rotational springs answer to the angle atan(ax), while the matrix holds KRy *
            // ax; the difference KRy * (tx - ax) goes to the right side and is renewed each pass.
            // For ax = 0.1 the angle is 0.09967, leaving -0.00033 * KRy. Slopes whose angles are
            // below 1e-5 end on the first pass.
            solvePlane(A3, P + sZ - sc, Mx - mRy + sZy - scy, My - mRx + sZx - scx, sym, w0, ax, ay);
            const double tx = std::atan(ax), ty = std::atan(ay);
            // After more than 1000 repeats the last plane is accepted without an error.
            if ((std::fabs(t0x - tx) < 1e-5 && std::fabs(t0y - ty) < 1e-5) || pass > 1000) break;
            t0x = tx;
            t0y = ty;
            mRy = useY ? KRy * (tx - ax) : 0;
            mRx = useX ? KRx * (ty - ay) : 0;
            if (HandlePause(ctx)) return false;
        }
        for (int32_t i = 1; i <= n; ++i) w[i] = ay * x[i] + ax * y[i] + w0;
        if (!pr.IsolatedSlab)
            for (int32_t i = 1; i <= n; ++i)
                st.Delta = std::max(st.Delta, std::fabs(s.DepthSettlements[i] + ov[i] + s.ExternalSettlements[i] - w[i]));
        Vector1 d(static_cast<size_t>(n) + 1, 0.0);
        // The soil springs carry only the part of w that the contact pressures themselves cause;
        // the depth pressure is added back afterwards.
        for (int32_t i = 1; i <= n; ++i) d[i] = w[i] - s.DepthSettlements[i] - s.ExternalSettlements[i];
        const Vector1 f = iteration::productMatrixByVector(Ks, d, n);
        for (int32_t i = 1; i <= n; ++i) p[i] = f[i] / iteration::area(A, i) + s.DepthPressures[i];
        return true;
    };
    // Kept so that each repeat below can start from it; otherwise the gap of a discarded plane
    // would stay in the maximum.
    const double deltaBefore = st.Delta;
    if (!solveAndPressures()) return Outcome::Failed;

    if (o.CompressionIndexSoil) {
        // In a system of slabs the matrix was already read for ov; an isolated slab needs it only
        // here.
        if (D.size() == 0) {
            if (GLOBAL::ReadSquareMatrix(slab + ".PD1", order, D, kNoWindow, nullptr) != 0) return failed(ctx);
            iteration::requireOrder(slab + ".PD1", order, n);
        }
        Vector1 c(static_cast<size_t>(n) + 1, 0.0);
        vorna::Vector wPrev(n);
        vorna::Math_Class math;
        // Corrects the linear soil until the plane settles. Each cycle compares the linear
        // settlement sl with the stress-dependent sn under the same pressures, turns the
        // difference into nodal forces c, and solves again.
        for (int cycle = 1;; ++cycle) {
            // c is zero in the first cycle. solveAndPressures computes p afresh, so adding c here
            // does not accumulate over the cycles.
            for (int32_t i = 1; i <= n; ++i) p[i] += c[i] / iteration::area(A, i);
            Vector1 sn, net(static_cast<size_t>(n) + 1, 0.0);
            if (!iteration::compressionSettlement(slab, p, sn)) return failed(ctx);
            for (int32_t i = 1; i <= n; ++i) net[i] = p[i] - s.DepthPressures[i];
            const Vector1 sl = iteration::productTwoVectorsByMatrix(D, net, A, n);
            if (HandlePause(ctx)) return Outcome::Failed;
            Vector1 e(static_cast<size_t>(n) + 1, 0.0);
            for (int32_t i = 1; i <= n; ++i) e[i] = sl[i] - sn[i];
            // The test follows the correction of p, so on leaving, w and p belong to the same c.
            // The loop also ends, without an error, once cycle exceeds 1000.
            if (math.CheckConvergence(n, iteration::libraryVector(w, n), wPrev, 1e-5) || cycle > 1000) break;
            // If sl = 0.010 and sn = 0.014, e is -0.004; with a stiffness of 1000, c is -4. The
            // node then carries 4 less at the same plane, and the right side P + sZ - sc grows by
            // 4, which pushes the slab deeper.
            c = iteration::productMatrixByVector(Ks, e, n);
            sc = scy = scx = 0;
            for (int32_t i = 1; i <= n; ++i) {
                sc += c[i];
                scx += c[i] * x[i];
                scy += c[i] * y[i];
            }
            st.Delta = deltaBefore;
            if (!solveAndPressures()) return Outcome::Failed;
        }
    }

    Vector1 ks(static_cast<size_t>(n) + 1, 0.0), d(3 * static_cast<size_t>(n) + 1, 0.0);
    for (int32_t i = 1; i <= n; ++i) {
        ks[i] = p[i] / (w[i] != 0 ? w[i] : 1e-20);
        // Three entries per node, from 1: settlement, angle along x, angle along y. Node 2 fills
        // d[4], d[5] and d[6]. The angles are the same at each node because the slab stays plane.
        d[3 * static_cast<size_t>(i) - 2] = w[i];
        d[3 * static_cast<size_t>(i) - 1] = std::atan(ay);
        d[3 * static_cast<size_t>(i)] = std::atan(ax);
    }
    iteration::writePlane(slab, w0, ax, ay);
    GLOBAL::WriteVector(slab + ".PG1", 3 * n, d, false);
    iteration::writeResultNodeVector(slab + ".PH1", n, w, s.NodeOrder);
    // Unlike the flexible iteration, this one replaces ".PH2", since its pressures follow from the
    // plane.
    iteration::writeResultNodeVector(slab + ".PH2", n, p, s.NodeOrder);
    iteration::writeResultNodeVector(slab + ".PW1", n, ks, s.NodeOrder);
    return Outcome::Done;
}

}  // namespace BasIterationProcess
