// The elastic slab iteration: the plate on soil springs that are recomputed
// from the soil's flexibility (methods 6, 18) or that carry the part of the
// soil stiffness outside the plate's band (methods 5, 17).
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "analysis/fem/fem_class.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/iteration/fixed_point.h"
#include "solver/iteration/iteration_texts.h"
#include "solver/iteration/slab_files.h"
#include "solver/iteration/slab_iterations.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/soil_band.h"
#include "solver/matrices/step_support.h"
#include "solver/matrices/system_core.h"
#include "solver/results/result_step.h"

namespace BasIterationProcess {

namespace {

using solver::exitState;
using solver::setExitState;

// What one call of the elastic slab iteration keeps: the plate assembled once
// without its soil springs, the soil matrices read once.
struct ElasticSlabModel {
    matrices::PlateNet net;
    int32_t N3 = 0;
    Vector1 A;            // nodal areas (".PL4")
    Vector1 springArea;   // per node: the element areas shared to the corner
    double q0 = 0;
    matrices::BandSystem plate;  // slab, girders, springs and piles; loads Q0 and the element loads
    std::vector<matrices::Restraint> restraints;
    int32_t nb = 0;       // band width in nodes
    Matrix1 D, Ks, Kr;    // flexibility, soil stiffness, the soil stiffness outside the band
    Vector1 outside;      // per node: sum_j |Kr(i, j)|
    Vector1 uniform;      // per node: the modulus under a uniform pressure, 1 / sum_j |D(i, j)| A_j
    std::vector<int32_t> pileNodes;
    bool tarsen = false;  // methods 5, 17
    double loadScale = 0;  // sum of the absolute vertical loads of the plate
};

bool readModel(const std::string& slab, ElasticSlabModel& m, StepContext& ctx) {
    SlabState& s = slabState();
    const SlabOptions& o = slabOptions();
    const SolverProjectState& p = solverProject();
    const int kind = iterationState().IterationFormKind;
    m.tarsen = o.MethodNo == 5 || o.MethodNo == 17;
    if (!matrices::readPlateNet(slab + ".PL9", m.net, false, kind, &ctx)) return false;
    const int32_t Nk = m.net.Nk, NE = m.net.NE;
    s.NodeCount = Nk;
    m.N3 = 3 * Nk;
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", Nk, s.NodeOrder, kind, &ctx) != 0) return false;
    int32_t count = 0;
    if (GLOBAL::ReadVector(slab + ".PL4", count, m.A, kind, &ctx, true) != 0) return false;
    iteration::requireOrder(slab + ".PL4", count, Nk);
    Vector1 Ae;
    int32_t ne = NE;
    if (GLOBAL::ReadVector(slab + ".PL7", ne, Ae, kind, &ctx, false) != 0) return false;
    if (!matrices::readRestraints(slab, m.N3, m.restraints, kind, &ctx)) return false;
    if (iterationState().Iter == 1) view(ctx).waitLayout(texts::kBandWidth);
    matrices::BandSystem girders;
    if (o.BlnSlabWithGirders) {
        if (!matrices::readBandFile(slab + ".GF1", girders, kind, &ctx, false)) return false;
        if (girders.N3 != m.N3)
            throw plat::VbError(plat::kErrDamagedFile, "مصفوفة الكمرات لا تطابق البلاطة", matrices::dataPath(slab + ".GF1"));
    }
    if (GLOBAL::ReadSingleValue(slab + ".PC7", m.q0, kind, &ctx) != 0) return false;
    int32_t total = m.N3 + NE;
    Vector1 pc5;
    if (GLOBAL::ReadVector(slab + ".PC5", total, pc5, kind, &ctx, false) != 0) return false;
    if (!readUseDepthSettlements(slab, ctx)) return false;
    matrices::SlabAssemblyInput in;
    in.net = &m.net;
    {
        int32_t groups = 0;
        Vector1 E, nu, T;
        if (GLOBAL::ReadElementGroups(matrices::dataPath(slab), groups, E, nu, T, kind, &ctx) != 0) return false;
        in.E = E;
        in.nu = nu;
        in.T = T;
    }
    iteration::SpringList springs;
    if (!iteration::readSpringsAndPiles(slab, s.NodeOrder, springs, kind, ctx)) return false;
    m.pileNodes = springs.pileNodes;
    if (GLOBAL::ReadSoilDefinitionType(slab, kind, &ctx) != 0) return false;
    if (HandlePause(ctx)) return false;

    int32_t order = 0;
    if (GLOBAL::ReadSquareMatrix(slab + ".PD1", order, m.D, kind, &ctx) != 0) return false;
    iteration::requireOrder(slab + ".PD1", order, Nk);
    m.uniform.assign(static_cast<size_t>(Nk) + 1, 0.0);
    for (int32_t i = 1; i <= Nk; ++i) {
        double sum = 0;
        for (int32_t j = 1; j <= Nk; ++j) sum += std::fabs(m.D(i, j)) * m.A[static_cast<size_t>(j)];
        m.uniform[static_cast<size_t>(i)] = sum > 0 ? 1.0 / sum : 0.0;
    }
    if (m.tarsen || o.HasAddedSettlements || !p.IsolatedSlab) {
        if (GLOBAL::ReadSquareMatrix(slab + ".PE1", order, m.Ks, kind, &ctx) != 0) return false;
        iteration::requireOrder(slab + ".PE1", order, Nk);
    }

    // Loads and the plate without soil springs.
    std::vector<double> Q(static_cast<size_t>(m.N3) + 1, 0.0);
    for (int32_t i = 1; i <= m.N3; ++i) Q[static_cast<size_t>(i)] = pc5[static_cast<size_t>(i)];
    in.ElementLoad.assign(static_cast<size_t>(NE) + 1, 0.0);
    for (int32_t e = 1; e <= NE; ++e) in.ElementLoad[static_cast<size_t>(e)] = pc5[static_cast<size_t>(m.N3 + e)];
    in.ElementArea = Ae;
    in.minBandWidth = girders.Nw;
    in.NV = springs.count;
    in.KV = vorna::IntVector(springs.nodes);
    in.Fk = vorna::Vector(springs.constants);
    if (in.NV > 0) matrices::shareSpringsOutToCorners(m.net, in.NV, in.KV, in.Fk);
    // Settlements from outside act on the plate as the soil forces they cause.
    s.ExternalSettlements.resize(static_cast<size_t>(Nk) + 1, 0.0);
    m.springArea.assign(static_cast<size_t>(Nk) + 1, 0.0);
    for (int32_t e = 1; e <= NE; ++e) {
        const int32_t nc = m.net.I_ElementType[e];
        const std::array<double, 4> share = matrices::cornerShares(m.net, e, Ae[static_cast<size_t>(e)]);
        for (int32_t a = 1; a <= nc; ++a)
            m.springArea[static_cast<size_t>(m.net.I_Corner[e][a])] += share[static_cast<size_t>(a - 1)];
    }
    if (!matrices::assembleSlabBand(in, Q, m.plate)) return false;
    if (o.BlnSlabWithGirders)
        for (int32_t r = 1; r <= m.N3; ++r) {
            for (int32_t j = 1; j <= girders.Nw; ++j) m.plate.A(r, j) += girders.A(r, j);
            m.plate.Q(r) += girders.Q(r);
        }
    m.nb = m.plate.Nw / 3;
    if (m.tarsen) {
        // Ks = Kb + Kr: the upper band (with the diagonal) goes into the plate
        // matrix, mirrored by the band solver; Kr keeps the rest.
        m.Kr = matrices::soilOutsideBand(m.Ks, Nk, m.nb);
        m.outside = matrices::absoluteRowSums(m.Kr, Nk);
    }
    return true;
}

// The loads of the settlements that the slab does not cause itself.
void addSettlementLoads(ElasticSlabModel& m, const std::string& slab, StepContext& ctx, bool& ok) {
    SlabState& s = slabState();
    const SlabOptions& o = slabOptions();
    const int32_t n = s.NodeCount;
    ok = true;
    if (m.Ks.size() > 0 && (o.HasAddedSettlements || !solverProject().IsolatedSlab)) {
        const Vector1 F = iteration::productMatrixByVector(m.Ks, s.ExternalSettlements, n);
        for (int32_t i = 1; i <= n; ++i) m.plate.Q(3 * i - 2) += F[static_cast<size_t>(i)];
    }
    if (s.UseDepthSettlements && o.MethodNo == 5) {
        int32_t count = n;
        Vector1 pe2;
        if (GLOBAL::ReadVector(slab + ".PE2", count, pe2, iterationState().IterationFormKind, &ctx, false) != 0) {
            ok = false;
            return;
        }
        for (int32_t i = 1; i <= n; ++i) m.plate.Q(3 * i - 2) += pe2[static_cast<size_t>(i)];
    }
    m.loadScale = 0;
    for (int32_t i = 1; i <= n; ++i) m.loadScale += std::fabs(m.plate.Q(3 * i - 2));
}

// One plate solution on the springs k: the degrees of freedom 1..N3.
bool solvePlate(const ElasticSlabModel& m, const Vector1& k, const Vector1& f, Vector1& d) {
    matrices::BandSystem band = m.plate;
    const int32_t n = m.net.Nk;
    for (int32_t i = 1; i <= n; ++i) {
        band.A(3 * i - 2, 1) += k[static_cast<size_t>(i)] * m.springArea[static_cast<size_t>(i)];
        if (!f.empty()) band.Q(3 * i - 2) -= f[static_cast<size_t>(i)];
    }
    if (m.tarsen)
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = i; j < i + m.nb && j <= n; ++j) band.A(3 * i - 2, 3 * (j - i + 1) - 2) += m.Ks(i, j);
    const auto NF = static_cast<int32_t>(m.restraints.size());
    vorna::IntVector NS(NF);
    vorna::Vector AufL(NF);
    for (int32_t r = 1; r <= NF; ++r) {
        NS(r) = m.restraints[static_cast<size_t>(r - 1)].eq;
        AufL(r) = m.restraints[static_cast<size_t>(r - 1)].value;
    }
    vorna::FEM_Class fem;
    if (fem.SetBoundaryToMatrix(band.Nw, NF, band.A, band.Q, AufL, NS)) return false;
    if (fem.SolveMatrix(band.Nw, m.N3, band.A, band.Q)) return false;
    d.assign(static_cast<size_t>(m.N3) + 1, 0.0);
    for (int32_t r = 1; r <= m.N3; ++r) d[static_cast<size_t>(r)] = band.Q(r);
    return true;
}

struct CycleState {
    Vector1 q, p, b, s, k, w, f, r, d;
    Vector1 g;  // the part of a node's soil pressure that its spring k does not carry, as a load
};

// The plate carries the soil pressure X of a node of soil settlement t by a
// spring k and a load g, X = k t + g, so that at the fixed point w = t it
// carries X. The spring is the secant X / t within the stiffness the soil can
// give the node, else the nearest bound of it with the rest of X as the load:
// where t is near or at zero (loads that sum to nothing, the axis of an
// antisymmetric load, the edge of a zone in tension) the secant would pin the
// node, pull it or let it go.
//  - 5, 17: X is the coupling pressure of the soil outside the band, Kr (s + b)
//    per area; the spring's stiffness |k| A stays within that coupling's own
//    sum_j |Kr(i, j)|; a node that does not settle carries X as a load.
//  - 6, 18: X is the contact pressure; the modulus lies between the node's
//    modulus under a uniform pressure, 1 / sum_j |D(i, j)| A_j, and twice
//    that. A softer spring lets the plate run past the soil and the cycles
//    swing; a stiffer one, which a secant reaches only where the pressure
//    changes sign or peaks at an edge, makes the cycles jump as it moves.
void springsOfCycle(const ElasticSlabModel& m, const Vector1& X, const Vector1& t, Vector1& k, Vector1& g) {
    for (size_t i = 1; i < k.size(); ++i) {
        const auto r = static_cast<Eigen::Index>(i);
        const double a = iteration::area(m.A, static_cast<int32_t>(i));
        const bool settles = static_cast<float>(t[i]) != 0;
        const double secant = settles ? X[i] / t[i] : 0.0;
        if (m.tarsen) {
            const double bound = m.outside[i] / a;
            k[i] = settles ? std::clamp(secant, -bound, bound) : 0.0;
            g[i] = X[i] - k[i] * t[i];
            continue;
        }
        if (!(m.D(r, r) > 0)) {
            // The soil does not see the node (the cut of an antisymmetric half,
            // held there): it presses nothing on it.
            k[i] = g[i] = 0;
            continue;
        }
        const double uniform = m.uniform[i];
        k[i] = settles ? std::clamp(secant, uniform, 2 * uniform) : uniform;
        g[i] = X[i] - k[i] * t[i];
    }
}

// One cycle; false ends the call (cancel or failure).
bool runCycle(ElasticSlabModel& m, CycleState& c, const std::string& slab, StepContext& ctx) {
    SlabState& st = slabState();
    IterationState& it = iterationState();
    const SlabOptions& o = slabOptions();
    const int32_t n = st.NodeCount;
    const bool compression = o.CompressionIndexSoil;
    const auto nn = static_cast<size_t>(n) + 1;
    if (!solverProject().IsolatedSlab && it.Iter > 1) {
        Vector1 ph2;
        if (!readCyclePressures(slab, n, ph2, st.NodeOrder, it.IterationFormKind, ctx)) return false;
        for (size_t i = 1; i < nn; ++i) c.q[i] = ph2[i] - st.DepthPressures[i];
    }
    c.s = iteration::productTwoVectorsByMatrix(m.D, c.q, m.A, n);
    if (compression) {
        if (m.tarsen) {
            for (size_t i = 1; i < nn; ++i) c.s[i] -= c.r[i];
        } else {
            for (size_t i = 1; i < nn; ++i) c.p[i] = c.q[i] + st.DepthPressures[i];
            Vector1 sn;
            if (!iteration::compressionSettlement(slab, c.p, sn)) return false;
            for (size_t i = 1; i < nn; ++i) c.s[i] += sn[i];
        }
    }
    if (HandlePause(ctx)) return false;
    Vector1 X(nn, 0.0);
    if (m.tarsen) {
        Vector1 sb(nn, 0.0);
        for (size_t i = 1; i < nn; ++i) sb[i] = c.s[i] + c.b[i];
        X = iteration::productMatrixByVector(m.Kr, sb, n);
        for (int32_t i = 1; i <= n; ++i) X[static_cast<size_t>(i)] /= iteration::area(m.A, i);
    } else {
        for (size_t i = 1; i < nn; ++i) X[i] = c.p[i] = c.q[i] + st.DepthPressures[i];
    }
    Vector1 t(nn, 0.0);
    for (size_t i = 1; i < nn; ++i) t[i] = c.s[i] + c.b[i];
    springsOfCycle(m, X, t, c.k, c.g);
    for (size_t k = 1; k < m.pileNodes.size(); ++k) {
        c.k.at(static_cast<size_t>(m.pileNodes[k])) = 0;
        c.g.at(static_cast<size_t>(m.pileNodes[k])) = 0;
    }
    Vector1 loads(nn, 0.0);
    for (size_t i = 1; i < nn; ++i)
        loads[i] = c.g[i] * m.springArea[i] + (compression && m.tarsen ? c.f[i] : 0.0);
    if (!solvePlate(m, c.k, loads, c.d)) return false;
    if (HandlePause(ctx)) return false;
    for (size_t i = 1; i < nn; ++i) {
        c.w[i] = c.d[3 * i - 2];
        // The change is the soil's miss of the plate where the soil carries it:
        // a pile node (its row of the soil cleared, the pile's spring in its
        // place) settles with its pile, whatever the soil beside it does.
        const auto r = static_cast<Eigen::Index>(i);
        if (m.D(r, r) > 0) it.Delta = std::max(it.Delta, std::fabs(c.b[i] + c.s[i] - c.w[i]));
    }
    if (m.tarsen) {
        Vector1 wb(nn, 0.0);
        for (size_t i = 1; i < nn; ++i) wb[i] = c.w[i] - c.b[i];
        const Vector1 F = iteration::productMatrixByVector(m.Ks, wb, n);
        for (int32_t i = 1; i <= n; ++i) c.q[static_cast<size_t>(i)] = F[static_cast<size_t>(i)] / iteration::area(m.A, i);
        // The contact forces Ks (w - b) against the soil forces the plate was
        // solved with, Kb w + (k w + g) A: they differ by Kr w - (k w + g) A,
        // which vanishes at the fixed point.
        const Vector1 Krw = iteration::productMatrixByVector(m.Kr, c.w, n);
        double miss = 0, carried = 0;
        for (size_t i = 1; i < nn; ++i) {
            miss += std::fabs(Krw[i] - (c.k[i] * c.w[i] + c.g[i]) * m.springArea[i]);
            carried += std::fabs(F[i]);
        }
        const double scale = std::max(m.loadScale, carried);
        it.MissShare = std::max(it.MissShare, scale > 0 ? miss / scale : 0.0);
    } else {
        for (size_t i = 1; i < nn; ++i) c.q[i] = c.k[i] * c.w[i] + c.g[i] - st.DepthPressures[i];
    }
    for (size_t i = 1; i < nn; ++i) c.p[i] = c.q[i] + st.DepthPressures[i];
    if (HandlePause(ctx)) return false;
    if (compression && m.tarsen) {
        for (int32_t i = 1; i <= n; ++i) c.p[static_cast<size_t>(i)] += c.f[static_cast<size_t>(i)] / iteration::area(m.A, i);
        Vector1 sn;
        if (!iteration::compressionSettlement(slab, c.p, sn)) return false;
        for (size_t i = 1; i < nn; ++i) c.q[i] = c.p[i] - st.DepthPressures[i];
        const Vector1 sl = iteration::productTwoVectorsByMatrix(m.D, c.q, m.A, n);
        for (size_t i = 1; i < nn; ++i) c.r[i] = sl[i] - sn[i];
        c.f = iteration::productMatrixByVector(m.Ks, c.r, n);
    }
    if (m.tarsen && it.Iter == 1)
        for (size_t i = 1; i < nn; ++i) c.w[i] -= c.r[i];
    return !HandlePause(ctx);
}

void writeResults(const std::string& slab, const CycleState& c, int32_t N3) {
    const SlabState& st = slabState();
    const int32_t n = st.NodeCount;
    Vector1 ks(static_cast<size_t>(n) + 1, 0.0);
    for (size_t i = 1; i < ks.size(); ++i) ks[i] = c.p[i] / (c.w[i] != 0 ? c.w[i] : 1e-20);
    GLOBAL::WriteVector(slab + ".PG1", N3, c.d, false);
    iteration::writeResultNodeVector(slab + ".PH1", n, c.w, st.NodeOrder);
    iteration::writeResultNodeVector(slab + ".PH2", n, c.p, st.NodeOrder);
    iteration::writeResultNodeVector(slab + ".PW1", n, ks, st.NodeOrder);
    BasControl::writeIterationChange(slab, iterationState().Delta);
}

}  // namespace

bool withinAccuracy(double change, double errorBound, double pressureShare, double missShare, double accuracy) {
    // Singles compared, as the accuracy is stored.
    const auto asked = static_cast<float>(accuracy);
    return static_cast<float>(change) <= asked && static_cast<float>(errorBound) <= asked &&
           pressureShare <= kIterationPressureShare && missShare <= kIterationMissShare;
}

double growthFloor(const iteration::ErrorEstimate& error, double accuracy) {
    return std::max(error.resolution(), accuracy - iterationState().DeltaOld);
}

double pressureShare(iteration::ErrorEstimate& error, const Vector1& p) {
    double largest = 0;
    for (size_t i = 1; i < p.size(); ++i) largest = std::max(largest, std::fabs(p[i]));
    const double bound = error.next(p);
    return largest > 0 ? bound / largest : 0.0;
}

Outcome IterateElasticSlab(StepContext& ctx) {
    SlabState& st = slabState();
    IterationState& it = iterationState();
    const IterationSettings& set = iterationSettings();
    const std::string slab = currentSlab();
    view(ctx).processEvents(false);
    ElasticSlabModel m;
    if (!readModel(slab, m, ctx)) return exitState() == SolvingState::ExitWithoutSaving ? failed(ctx) : failed(ctx);
    if (!ComputeExternalSettlements(ctx)) return failed(ctx);
    bool ok = true;
    addSettlementLoads(m, slab, ctx, ok);
    if (!ok || HandlePause(ctx)) return failed(ctx);
    const auto nn = static_cast<size_t>(st.NodeCount) + 1;
    CycleState c;
    for (Vector1* v : {&c.q, &c.p, &c.b, &c.s, &c.k, &c.w, &c.f, &c.r, &c.g}) v->assign(nn, 0.0);
    for (size_t i = 1; i < nn; ++i) {
        c.q[i] = m.q0 - st.DepthPressures[i];
        c.b[i] = st.DepthSettlements[i] + st.ExternalSettlements[i];
    }
    if (!solverProject().IsolatedSlab) {
        if (!runCycle(m, c, slab, ctx)) return failed(ctx);
        writeResults(slab, c, m.N3);
        return Outcome::Done;
    }
    it.StartTime = Clock::now();
    view(ctx).waitLayout(texts::kIterationSteps);
    const bool byAccuracy = set.OptStart == static_cast<int32_t>(SolvingState::EndSolvingByAccuracy);
    // The next cycle starts from the pressures that the cycles so far make
    // settle as the plate deflects; the plain update, each cycle's own
    // pressures, swings up where the band leaves strong soil coupling out
    // (long thin elements) or on stiff soil.
    iteration::FixedPointMixing mixing(iteration::kMixedCycles, {});
    iteration::ErrorEstimate error(iteration::kMemoryResolution), pressureError(iteration::kMemoryResolution);
    for (;;) {
        const Vector1 input = c.q;
        if (it.Iter >= kMostCycles) {
            // The cycle count ends: the iteration did not converge, and says so.
            plat::msgBox(texts::mostCyclesReached(slab, it.Iter, it.Delta), plat::vbOKOnly | plat::vbCritical,
                         texts::kConvergenceTest);
            return failed(ctx);
        }
        ++it.Iter;
        it.Delta = 0;
        it.MissShare = 0;
        if (it.Iter > 1) it.IterationFormKind = kKeepText;
        if (!runCycle(m, c, slab, ctx)) return failed(ctx);
        if (HandlePause(ctx)) return failed(ctx);
        const double bound = error.next(c.w);
        const double pShare = pressureShare(pressureError, c.p);
        if (EndCycle(ctx, it.Iter, it.Delta, it.NoConvergenceShown, it.StartTime, false, growthFloor(error, set.Accuracy))) {
            writeResults(slab, c, m.N3);
            if (exitState() == SolvingState::ExitWithoutSaving) return failed(ctx);
            ShowIterationEnd(ctx, true, false);
            return Outcome::Stopped;
        }
        if (exitState() == SolvingState::ExitWithoutSaving) return failed(ctx);
        if (byAccuracy && error.beyondReach(set.Accuracy)) {
            plat::msgBox(texts::beyondResolution(slab, it.Iter, it.Delta, error.resolution()),
                         plat::vbOKOnly | plat::vbCritical, texts::kConvergenceTest);
            return failed(ctx);
        }
        const bool more = byAccuracy ? !withinAccuracy(it.Delta, bound, pShare, it.MissShare, set.Accuracy) : set.INr > it.Iter;
        if (!more) break;
        Vector1 change(nn, 0.0);
        for (size_t i = 1; i < nn; ++i)
            if (m.D(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(i)) > 0) change[i] = c.b[i] + c.s[i] - c.w[i];
        c.q = mixing.next(input, c.q, change);
    }
    setExitState(SolvingState::EndSingleIteration);
    writeResults(slab, c, m.N3);
    return Outcome::Done;
}

}  // namespace BasIterationProcess
