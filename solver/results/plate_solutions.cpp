/*
 * Computes the settlements and contact pressures of a slab, either as a bending plate on nodal
 * springs or as a rigid plate that can only sink and tilt. SolvePlateBending gathers elements,
 * girders, loads, soil and supports into one band system and solves it in place; SolveRigidPlate
 * reduces the soil to at most three equilibrium equations, solved by solveRigidMotion. Both work
 * in solver order, with lists from 1, and take added settlements as extra load that is removed
 * again from the pressures. They write the deformation vector, settlements and pressures after
 * solving, return false when a read fails, and throw on damaged data or a singular system.
 */
#include "solver/results/plate_solutions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/fem/fem_class.h"
#include "files/readers/cls_read_files.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "files/matrix/matrix_files.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/rigid_motion.h"
#include "solver/matrices/system_core.h"
#include "solver/results/result_step.h"

namespace {

bool among(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Settlements added by neighbouring foundations, additional settlements and
// (plates only) the temperature change, in solver order.
bool addedSettlements(const std::string& slab, int32_t Nk, const std::vector<int32_t>& NodeOrder, bool temperature,
                      std::vector<double>& s) {
    // The sources in use are summed node by node. With none in use, s is all zeros and the result
    // is still true; after a false, s can hold part of the sum and must not be used.
    const SlabOptions& o = slabOptions();
    s.assign(static_cast<size_t>(Nk) + 1, 0.0);
    struct Source {
        bool used;
        const char* ext;
    };
    for (const Source& src : {Source{o.FlagExternalSlabs == 1, ".PP3"}, Source{o.FlagAdditionalSetllement == 1, ".PV1"},
                              Source{temperature && o.FlagTemperatureChange == 1, ".PT3"}}) {
        if (!src.used) continue;
        std::vector<double> v;
        if (BasBW_Optimization::ReadNodeVector(slab + src.ext, Nk, v, NodeOrder, kNoWindow, nullptr) != 0) return false;
        for (int32_t i = 1; i <= Nk; ++i) s[static_cast<size_t>(i)] += v[static_cast<size_t>(i)];
    }
    return true;
}

}  // namespace

namespace BasPlateBending {

using namespace matrices;

bool SolvePlateBending() {
    const std::string& slab = solverProject().Proda;
    const SlabOptions& o = slabOptions();
    const int32_t method = o.MethodNo;
    PlateNet net;
    if (!readPlateNet(slab + ".PL9", net, false, kNoWindow, nullptr)) return false;
    // Three unknowns per node: for node i, equation 3i-2 is the deflection, 3i-1 the slope in x
    // and 3i the slope in y. The index arithmetic below rests on this.
    const int32_t Nk = net.Nk, NE = net.NE, N3 = 3 * Nk;
    SlabAssemblyInput in;
    in.net = &net;
    int32_t n = NE;
    if (GLOBAL::ReadVector(slab + ".PL7", n, in.ElementArea, kNoWindow, nullptr, false) != 0) return false;
    std::vector<int32_t> NodeOrder;
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", Nk, NodeOrder, kNoWindow, nullptr) != 0) return false;

    // Girders: assembled here for the iterated methods, else the girder matrix of the girder step.
    BandSystem girders;
    const bool girdersHere = among(method, {5, 6, 17, 18});
    if (o.BlnSlabWithGirders) {
        if (girdersHere) {
            int32_t NEGrid = 0, NG = 0;
            std::vector<int32_t> NodeStart, NodeEnd, NTy;
            std::vector<float> QL, Em, Gm, In, Tor;
            if (ClsReadFiles::ReadGrid(solverProject().DataDir + slab, NEGrid, NodeStart, NodeEnd, QL, NTy, NG, Em, Gm,
                                       In, Tor, kNoWindow))
                return false;
            vorna::IntVector s(NEGrid), e(NEGrid), t(NEGrid);
            vorna::Vector q(NEGrid), vEm(NG), vGm(NG), vIn(NG), vTor(NG);
            int32_t d = 0;
            for (int32_t k = 1; k <= NEGrid; ++k) {
                const auto kk = static_cast<size_t>(k);
                // The check must come before NodeOrder is indexed with these numbers, since
                // operator[] does not test the range.
                for (int32_t node : {NodeStart[kk], NodeEnd[kk]})
                    if (node < 1 || node > Nk)
                        throw plat::VbError(plat::kErrDamagedFile, "الكمرة " + std::to_string(k) + " تنتهي عند العقدة " +
                                                                       std::to_string(node) + " وهي ليست في الشبكة");
                // The girder ends are turned into solver numbers first, because both the equations
                // and the band width depend on that numbering.
                s(k) = NodeOrder[static_cast<size_t>(NodeStart[kk])];
                e(k) = NodeOrder[static_cast<size_t>(NodeEnd[kk])];
                t(k) = NTy[kk];
                q(k) = QL[kk];
                // The largest distance between the two ends of a girder sets the half band. A
                // girder from node 4 to node 9 couples equations 10 to 27, that is 18 = 3 * (5 +
                // 1) columns.
                d = std::max(d, std::abs(s(k) - e(k)));
            }
            for (int32_t g = 1; g <= NG; ++g) {
                const auto gg = static_cast<size_t>(g);
                vEm(g) = Em[gg];
                vGm(g) = Gm[gg];
                vIn(g) = In[gg];
                vTor(g) = Tor[gg];
            }
            girders.resize(3 * (d + 1), N3);
            vorna::FEM_Class fem;
            vorna::Vector XG(net.XGriD), YG(net.YGriD);
            if (fem.SetBeamStiffnessMatrix(s, e, t, vEm, vIn, vGm, vTor, XG, YG, NEGrid, q, girders.Q, girders.A))
                return false;
        } else {
            if (!readBandFile(slab + ".GF1", girders, kNoWindow, nullptr, false)) return false;
            // A matrix of another size belongs to another mesh; adding it row by row would put
            // stiffness on the wrong equations or run past the end.
            if (girders.N3 != N3)
                throw plat::VbError(plat::kErrDamagedFile, "مصفوفة الكمرات لا تطابق البلاطة",
                                    dataPath(slab + ".GF1"));
        }
        // The slab band has to be at least as wide as the girder band, since the girder columns
        // are later added into it one for one.
        in.minBandWidth = girders.Nw;
    }

    std::vector<double> Q(static_cast<size_t>(N3) + 1, 0.0);
    in.ElementLoad.assign(static_cast<size_t>(NE) + 1, 0.0);
    {
        // ".PC5" holds the N3 nodal loads followed by one load per element. With 100 nodes and 81
        // elements that is 381 values, and element 1 is at index 301.
        int32_t total = N3 + NE;
        Vector1 v;
        if (GLOBAL::ReadVector(slab + ".PC5", total, v, kNoWindow, nullptr, false) != 0) return false;
        for (int32_t i = 1; i <= N3; ++i) Q[static_cast<size_t>(i)] = v[static_cast<size_t>(i)];
        for (int32_t e = 1; e <= NE; ++e) in.ElementLoad[static_cast<size_t>(e)] = v[static_cast<size_t>(N3 + e)];
    }
    std::vector<double> given;
    if (method == 4) {
        // Method 4 reads no moduli, so an added settlement could not be turned into a load here.
        if (o.HasAddedSettlements)
            throw plat::VbError(plat::kErrDamagedFile,
                                "الطريقة التقليدية لا تقبل هبوطا مضافا في حل جديد للبلاطة");
        int32_t count = Nk;
        if (GLOBAL::ReadVector(slab + ".PC6", count, given, kNoWindow, nullptr, false) != 0) return false;
        for (int32_t e = 1; e <= NE; ++e) {
            // The given pressure acts against the load, so the mean of the corner values is taken
            // off the element load. Corners of 40, 40, 60 and 60 give 50, which leaves 30 of a
            // load of 80. The type number serves as the number of corners.
            const int32_t c = net.I_ElementType[e];
            double sum = 0;
            for (int32_t a = 1; a <= c; ++a) sum += given[static_cast<size_t>(net.I_Corner[e][a])];
            in.ElementLoad[static_cast<size_t>(e)] -= sum / c;
        }
    }
    {
        int32_t groups = 0;
        Vector1 E, nu, T;
        if (GLOBAL::ReadElementGroups(dataPath(slab), groups, E, nu, T, kNoWindow, nullptr) != 0) return false;
        in.E = E;
        in.nu = nu;
        in.T = T;
        if (method == 16) in.withoutPlateStiffness = true;
    }
    if (method != 4 &&
        BasBW_Optimization::ReadNodeVector(slab + ".PW1", Nk, in.ks, NodeOrder, kNoWindow, nullptr) != 0)
        return false;
    std::vector<double> A, s, F(static_cast<size_t>(Nk) + 1, 0.0);
    // The soil answers to the difference between plate and added settlement, ks (w - s). The part
    // ks s A goes to the load side here, and F is kept because the same part is taken off the
    // pressure at the end. With ks = 2000, s = 0.01 and A = 3, F is 60; w = 0.03 then gives a
    // pressure of 60 - 20 = 40.
    if (o.HasAddedSettlements) {
        int32_t count = 0;
        if (GLOBAL::ReadVector(slab + ".PL4", count, A, kNoWindow, nullptr, true) != 0) return false;
        if (count != Nk) throw plat::VbError(plat::kErrDamagedFile, "مساحات العقد لا تطابق الشبكة", dataPath(slab + ".PL4"));
        if (!addedSettlements(slab, Nk, NodeOrder, true, s)) return false;
        for (int32_t i = 1; i <= Nk; ++i) {
            const auto ii = static_cast<size_t>(i);
            F[ii] = in.ks[ii] * s[ii] * A[ii];
            Q[3 * ii - 2] += F[ii];
        }
    }
    if (o.BlnSystemWithSprings) {
        int32_t count = 0;
        std::vector<int32_t> nodes;
        std::vector<double> k;
        if (BasControl::ReadSpringSupports(slab, count, nodes, k, NodeOrder, nullptr) != 0) return false;
        in.NV = count;
        in.KV = vorna::IntVector(std::move(nodes));
        in.Fk = vorna::Vector(std::move(k));
        // The springs must be in their final form before assembleSlabBand reads them from the
        // input.
        shareSpringsOutToCorners(net, in.NV, in.KV, in.Fk);
    }

    BandSystem band;
    assembleSlabBand(in, Q, band);
    if (o.BlnSlabWithGirders) {
        // Both matrices store the band by row and distance from the diagonal, so equal indices are
        // equal couplings. This has to happen before the restraints are worked in, or held
        // equations would get girder terms again.
        for (int32_t r = 1; r <= N3; ++r) {
            for (int32_t j = 1; j <= girders.Nw; ++j) band.A(r, j) += girders.A(r, j);
            band.Q(r) += girders.Q(r);
        }
    }
    std::vector<Restraint> restraints;
    if (!readRestraints(slab, N3, restraints, kNoWindow, nullptr)) return false;
    // The conventional method loads the plate with a self-balanced load and no
    // soil springs: the rigid motions its restraints and springs leave free are
    // held at a few nodes and taken out of the solution again.
    RigidMotionFix fix;
    if (method == 4) {
        // Collects the equations that already have a hold. Spring support sp has its three
        // stiffnesses at 3sp-2 to 3sp: the second support at node 7 uses entries 4 to 6 for
        // equations 19 to 21. A stiffness of 0 holds nothing and is left out.
        std::vector<int32_t> held;
        for (const Restraint& r : restraints) held.push_back(r.eq);
        for (int32_t sp = 1; sp <= in.NV; ++sp)
            for (int32_t a = 0; a < 3; ++a)
                if (in.Fk(3 * sp - 2 + a) != 0) held.push_back(3 * in.KV(sp) - 2 + a);
        fix = freeRigidMotions(net, held);
        // The auxiliary holds fix the deflection at 0 and leave both slopes of the node free.
        for (int32_t node : fix.nodes) restraints.push_back({3 * node - 2, 0.0});
    }
    const auto NF = static_cast<int32_t>(restraints.size());
    vorna::IntVector NS(NF);
    vorna::Vector AufL(NF);
    for (int32_t i = 1; i <= NF; ++i) {
        NS(i) = restraints[static_cast<size_t>(i - 1)].eq;
        AufL(i) = restraints[static_cast<size_t>(i - 1)].value;
    }
    vorna::FEM_Class fem;
    // The restraints change matrix and right side together, so all loads and stiffnesses must be
    // in by now. SolveMatrix then leaves the solution in band.Q, where the loads were.
    if (fem.SetBoundaryToMatrix(band.Nw, NF, band.A, band.Q, AufL, NS)) return false;
    try {
        if (fem.SolveMatrix(band.Nw, N3, band.A, band.Q)) return false;
    } catch (const plat::VbError& e) {
        // A zero pivot means the slab can move freely; the message is rebuilt to name the place,
        // using the equation found in the error detail. Other errors pass through unchanged.
        if (e.number() != plat::kErrDivisionByZero) throw;
        throw plat::VbError(e.number(), plateMechanismText(slab, mechanismEquation(e.detail()), NodeOrder));
    }

    std::vector<double> w(static_cast<size_t>(Nk) + 1, 0.0), q = w, d(static_cast<size_t>(N3) + 1, 0.0);
    for (int32_t i = 1; i <= N3; ++i) d[static_cast<size_t>(i)] = band.Q(i);
    // Settlements about the mean plane, as in the band solution.
    if (fix.free()) removeRigidMotion(net, fix, cornerAreas(net), d);
    for (int32_t i = 1; i <= Nk; ++i) {
        const auto ii = static_cast<size_t>(i);
        w[ii] = d[3 * ii - 2];
        // For method 4 the pressure is an input and goes out as it was read; otherwise it follows
        // from the settlement just computed.
        q[ii] = method == 4 ? given[ii] : in.ks[ii] * w[ii];
        if (o.HasAddedSettlements) {
            if (A[ii] == 0) throw plat::VbError(plat::kErrDivisionByZero, "العقدة " + std::to_string(i) + " مساحتها صفر",
                                                  dataPath(solverProject().Proda + ".PL4"));
            q[ii] -= F[ii] / A[ii];
        }
    }
    // The deformation vector is written as it stands, in solver order, while the nodal results go
    // out with NodeOrder.
    GLOBAL::WriteVector(slab + ".PG1", N3, d, false);
    BasBW_Optimization::WriteResultNodeVector(slab + ".PH1", Nk, w, NodeOrder);
    BasBW_Optimization::WriteResultNodeVector(slab + ".PH2", Nk, q, NodeOrder);
    return true;
}

}  // namespace BasPlateBending

namespace BasRigidPlate {

// Finds the plane w = w0 + ax y + ay x that balances the load on springs k. The symmetry case
// decides which tilts exist: both in 1, ay in 2, ax in 3, none in 4; any other case returns zero
// motion. Mx belongs to ax and the y coordinates, My to ay and the x coordinates.
RigidPlateMotion solveRigidMotion(const std::vector<double>& k, const std::vector<double>& x,
                                  const std::vector<double>& y, double P, double Mx, double My, int sym,
                                  const std::vector<double>& Z, double KRx, double KRy) {
    const size_t nk = k.size();
    const bool useY = sym == 1 || sym == 3, useX = sym == 1 || sym == 2;
    if (sym == 2 || sym == 4) Mx = 0;
    if (sym == 3 || sym == 4) My = 0;
    double A3[4][4] = {};
    double sZ = 0, sZy = 0, sZx = 0;
    for (size_t i = 1; i < nk; ++i) {
        // Row r is the equilibrium equation weighted with 1, y or x, and the columns repeat these
        // weights, so the matrix is symmetric. For case 2 with k = 100 at x = -1 and x = 1, P =
        // 200 and My = 50, w0 is 1 and ay is 0.25; the springs carry 75 and 125.
        const double B[4] = {0, k[i], useY ? k[i] * y[i] : 0, useX ? k[i] * x[i] : 0};
        for (int r = 1; r <= 3; ++r) {
            A3[r][1] += B[r];
            A3[r][2] += useY ? B[r] * y[i] : 0;
            A3[r][3] += useX ? B[r] * x[i] : 0;
        }
        // Z is the spring force of the added settlement at each node; it joins the load with its
        // force and both moments. An empty list means there is none.
        if (!Z.empty()) {
            sZ += Z[i];
            sZy += Z[i] * y[i];
            sZx += Z[i] * x[i];
        }
    }
    // The rotational springs enter the matrix with their tangent at zero tilt and
    // the right sides with the rest of their moment, so that the passes settle
    // for springs of any stiffness (the same equilibrium as KR atan(a)).
    if (useY) A3[2][2] += KRy;
    if (useX) A3[3][3] += KRx;
    auto singular = [] { throw plat::VbError(plat::kErrDivisionByZero, "البلاطة الجاسئة ليس لها ما يرتكز عليه (كل النوابض صفر)"); };
    RigidPlateMotion m;
    double t0x = 0, t0y = 0, mRx = 0, mRy = 0;  // spring moments beyond their tangent part
    for (int pass = 0;; ++pass) {
        // The matrix stays the same in each pass; the right sides change with the spring moments
        // left over from the pass before.
        const double R1 = P + sZ, R2 = Mx - mRy + sZy, R3 = My - mRx + sZx;
        if (sym == 4) {
            if (A3[1][1] == 0) singular();
            m = {R1 / A3[1][1], 0, 0};
        } else if (sym == 3) {
            const double D = A3[1][1] * A3[2][2] - A3[2][1] * A3[1][2];
            if (D == 0) singular();
            m = {(R1 * A3[2][2] - R2 * A3[1][2]) / D, (R2 * A3[1][1] - R1 * A3[2][1]) / D, 0};
        } else if (sym == 2) {
            const double D = A3[1][1] * A3[3][3] - A3[3][1] * A3[1][3];
            if (D == 0) singular();
            m = {(R1 * A3[3][3] - R3 * A3[1][3]) / D, 0, (R3 * A3[1][1] - R1 * A3[3][1]) / D};
        } else if (sym == 1) {
            auto det = [](const double a[4][4]) {
                return a[1][1] * (a[2][2] * a[3][3] - a[2][3] * a[3][2]) - a[1][2] * (a[2][1] * a[3][3] - a[2][3] * a[3][1]) +
                       a[1][3] * (a[2][1] * a[3][2] - a[2][2] * a[3][1]);
            };
            const double D = det(A3);
            if (D == 0) singular();
            const double R[4] = {0, R1, R2, R3};
            double sol[4] = {};
            // Cramer's rule: column c is replaced by the right side and the determinant divided by
            // that of the matrix. Row and column 0 are copied along but not used by det.
            for (int c = 1; c <= 3; ++c) {
                double Ac[4][4];
                for (int r = 0; r < 4; ++r)
                    for (int j = 0; j < 4; ++j) Ac[r][j] = j == c ? R[r] : A3[r][j];
                sol[c] = det(Ac) / D;
            }
            m = {sol[1], sol[2], sol[3]};
        } else {
            m = {};  // antisymmetric cases: no rigid-body motion
        }
        const double tx = std::atan(m.ax), ty = std::atan(m.ay);
        // Ends when neither angle moved by 1e-6 since the last pass. The first pass compares with
        // zero, so a nearly level plate ends at once; without rotational springs the second pass
        // repeats the first and ends the loop. After the pass limit the last motion is returned.
        if ((static_cast<float>(std::fabs(t0x - tx)) < 1e-6f && static_cast<float>(std::fabs(t0y - ty)) < 1e-6f) ||
            pass > 1000)
            break;
        t0x = tx;
        t0y = ty;
        mRy = useY ? KRy * (tx - m.ax) : 0;
        mRx = useX ? KRx * (ty - m.ay) : 0;
    }
    return m;
}

bool SolveRigidPlate() {
    const std::string& slab = solverProject().Proda;
    const SlabOptions& o = slabOptions();
    int32_t Nk = 0;
    std::vector<double> A, ks;
    if (GLOBAL::ReadVector(slab + ".PL4", Nk, A, kNoWindow, nullptr, true) != 0) return false;
    std::vector<int32_t> NodeOrder;
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", Nk, NodeOrder, kNoWindow, nullptr) != 0) return false;
    if (BasBW_Optimization::ReadNodeVector(slab + ".PW1", Nk, ks, NodeOrder, kNoWindow, nullptr) != 0) return false;
    std::vector<double> k(static_cast<size_t>(Nk) + 1, 0.0);
    // ks is per unit area; times the nodal area it becomes the stiffness of one spring under the
    // node.
    for (int32_t i = 1; i <= Nk; ++i) k[static_cast<size_t>(i)] = ks[static_cast<size_t>(i)] * A[static_cast<size_t>(i)];
    int32_t n = 4;
    Vector1 pc7;
    if (GLOBAL::ReadVector(slab + ".PC7", n, pc7, kNoWindow, nullptr, false) != 0) return false;
    Vector1 first, x, y;
    if (GLOBAL::ReadNodalAreas(slab, Nk, first, x, y, kNoWindow, nullptr) != 0) return false;
    std::vector<double> Z;
    if (o.HasAddedSettlements) {
        std::vector<double> s;
        if (!addedSettlements(slab, Nk, NodeOrder, false, s)) return false;
        Z.assign(static_cast<size_t>(Nk) + 1, 0.0);
        // Must be done while k still holds the soil alone. The support springs are added to k
        // further down and take no part in the added settlement.
        for (int32_t i = 1; i <= Nk; ++i) Z[static_cast<size_t>(i)] = k[static_cast<size_t>(i)] * s[static_cast<size_t>(i)];
    }
    double KRx = 0, KRy = 0;
    if (o.BlnSystemWithSprings) {
        int32_t count = 0;
        std::vector<int32_t> nodes;
        std::vector<double> c;
        if (BasControl::ReadSpringSupports(slab, count, nodes, c, NodeOrder, nullptr) != 0) return false;
        for (int32_t j = 1; j <= count; ++j) {
            // Vertical stiffness stays at its node, and several supports at one node add up. The
            // rotational stiffnesses can be summed for the whole slab because a rigid plate has
            // the same tilt everywhere.
            k.at(static_cast<size_t>(nodes[static_cast<size_t>(j)])) += c[3 * static_cast<size_t>(j) - 2];
            KRx += c[3 * static_cast<size_t>(j) - 1];
            KRy += c[3 * static_cast<size_t>(j)];
        }
    }
    const RigidPlateMotion m = solveRigidMotion(k, x, y, pc7[2], pc7[3], pc7[4], o.ISymtery, Z, KRx, KRy);
    std::vector<double> w(static_cast<size_t>(Nk) + 1, 0.0), q = w;
    for (int32_t i = 1; i <= Nk; ++i) {
        const auto ii = static_cast<size_t>(i);
        w[ii] = m.w0 + m.ax * y[ii] + m.ay * x[ii];
        // Uses ks and not k, so the force of a support spring at this node does not appear as
        // contact pressure.
        q[ii] = ks[ii] * w[ii];
        if (!Z.empty()) {
            if (A[ii] == 0) throw plat::VbError(plat::kErrDivisionByZero, "العقدة " + std::to_string(i) + " مساحتها صفر",
                                                  matrices::dataPath(solverProject().Proda + ".PL4"));
            q[ii] -= Z[ii] / A[ii];
        }
    }
    const std::string path = matrices::dataPath(slab + ".PS1");
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, kNoWindow, nullptr);
    matrixfiles::Writer(GLOBAL::dataFile(1).out()).line({m.w0, m.ax, m.ay});
    GLOBAL::CloseDataFile(1);
    // The deformation vector of the plane, so that the rotations and reactions
    // of the result step never read the one of an earlier solution.
    std::vector<double> d(3 * static_cast<size_t>(Nk) + 1, 0.0);
    for (int32_t i = 1; i <= Nk; ++i) {
        const auto ii = static_cast<size_t>(i);
        d[3 * ii - 2] = w[ii];
        // The order is the reverse of the line in ".PS1": first the slope in x, which is ay, then
        // the one in y. They are stored as angles, whereas ".PS1" has the plain tilts. Node 2
        // fills entries 4, 5 and 6.
        d[3 * ii - 1] = std::atan(m.ay);
        d[3 * ii] = std::atan(m.ax);
    }
    GLOBAL::WriteVector(slab + ".PG1", 3 * Nk, d, false);
    BasBW_Optimization::WriteResultNodeVector(slab + ".PH1", Nk, w, NodeOrder);
    BasBW_Optimization::WriteResultNodeVector(slab + ".PH2", Nk, q, NodeOrder);
    return true;
}

}  // namespace BasRigidPlate
