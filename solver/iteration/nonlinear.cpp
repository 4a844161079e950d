// The nonlinear soil analysis and the nonlinear piled-raft analysis: secant
// moduli of a hyperbolic contact law bounded by the ultimate bearing capacity,
// the piles as nonlinear springs, and a plate solution per cycle.
#include <algorithm>
#include <cmath>
#include <memory>

#include "files/codecs/pile_results_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/iteration/fixed_point.h"
#include "solver/iteration/iteration_process.h"
#include "solver/iteration/iteration_texts.h"
#include "solver/iteration/nonlinear_law.h"
#include "solver/iteration/pile_settlement.h"
#include "solver/iteration/slab_files.h"
#include "solver/iteration/slab_iterations.h"
#include "solver/matrices/matrix_io.h"
#include "solver/results/plate_solutions.h"

namespace {

using BasIterationProcess::Clock;
using BasIterationProcess::failed;
using solver::exitState;
using solver::setExitState;

bool readNodeFile(const std::string& name, int32_t n, Vector1& v, const std::vector<int32_t>& order, int kind,
                  StepContext* form) {
    return BasBW_Optimization::ReadNodeVector(name, n, v, order, kind, form) == 0;
}

// The moduli of the linear solution. ".PK0" keeps them from the first run, and
// ".PK1" the moduli a nonlinear run left in ".PW1": while ".PW1" still holds
// those, a new run starts from ".PK0", not from the secant moduli of the last.
bool initialModuli(const std::string& slab, int32_t n, const std::vector<int32_t>& order, StepContext& ctx,
                   Vector1& k0) {
    if (!readNodeFile(slab + ".PW1", n, k0, order, kShowFileName, &ctx)) return false;
    const std::string pk0 = matrices::dataPath(slab + ".PK0"), pk1 = matrices::dataPath(slab + ".PK1");
    if (plat::fileExists(pk0) && plat::fileExists(pk1)) {
        Vector1 last, linear;
        if (readNodeFile(slab + ".PK1", n, last, order, kNoWindow, nullptr) &&
            readNodeFile(slab + ".PK0", n, linear, order, kNoWindow, nullptr)) {
            bool same = true;
            // ".PW1" holds Singles of seven digits.
            for (int32_t i = 1; i <= n && same; ++i) {
                const double a = last[static_cast<size_t>(i)], b = k0[static_cast<size_t>(i)];
                same = std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b));
            }
            if (same) {
                k0 = linear;
                return true;
            }
        }
    }
    iteration::writeNodeVector(slab + ".PK0", n, k0, order);
    return true;
}

void writeModuli(const std::string& slab, int32_t n, const Vector1& k, const std::vector<int32_t>& order) {
    iteration::writeResultNodeVector(slab + ".PW1", n, k, order);
    iteration::writeNodeVector(slab + ".PK1", n, k, order);
}

// The plate (or the rigid plate) again on the moduli of ".PW1"; a solution
// that wrote nothing fails the step.
bool solveAgain() {
    const int32_t m = slabOptions().MethodNo;
    return (m == 7 || m == 19) ? BasRigidPlate::SolveRigidPlate() : BasPlateBending::SolvePlateBending();
}

// The loads cannot be carried when they reach the soil's capacity.
bool loadBelowCapacity(const std::string& slab, const Vector1& qult, const Vector1& A, int32_t n, StepContext& ctx) {
    Vector1 pc7;
    int32_t two = 2;
    if (GLOBAL::ReadVector(slab + ".PC7", two, pc7, kShowFileName, &ctx, false) != 0) return false;
    double capacity = 0;
    for (int32_t i = 1; i <= n; ++i) capacity += qult[static_cast<size_t>(i)] * A[static_cast<size_t>(i)];
    if (pc7[2] < capacity) return true;
    plat::msgBox(BasIterationProcess::texts::loadAtCapacity(matrices::dataPath(slab + ".QUN"), pc7[2], capacity),
                 plat::vbOKOnly | plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, ctx.title());
    return false;
}

// The share of the change of a pile's force taken in one cycle, before the
// last cycles' forces are combined.
constexpr double kPileForceRelaxation = 0.5;

struct PileState {
    int32_t np = 0;
    int32_t cycles = 0;  // pile updates made
    // The pile forces of the next cycle from those of the cycles so far.
    std::shared_ptr<iteration::FixedPointMixing> mixing =
        std::make_shared<iteration::FixedPointMixing>(iteration::kMixedCycles, std::vector<double>{});
    std::vector<int32_t> node{0};
    double c0 = 0;
    // force: the load of each pile's line at its toe settlement, which its
    // base and skin share.
    Vector1 c, force, toe, elastic, curve, base, skin, weight, w1, w2, w3, w4, head, modulus;
    Matrix1 fp[4];
    // The largest change of a pile's force that its line asks at the last
    // solution, as that share of the head's settlement (m): 0 once the piles
    // carry what their springs do.
    double miss = 0;
};

// What the results of a plate solution need of the piles it was solved on:
// their springs and the lines' state that gave them.
struct PileSprings {
    int32_t np = 0;
    std::vector<int32_t> node{0};
    Vector1 modulus, base, skin, elastic, curve, w1, w2, w3, w4;
};

PileSprings springsOf(const PileState& ps) {
    return {ps.np, ps.node, ps.modulus, ps.base, ps.skin, ps.elastic, ps.curve, ps.w1, ps.w2, ps.w3, ps.w4};
}

bool readPiles(const std::string& slab, int32_t Nk, const std::vector<int32_t>& order, const Vector1& k0,
               PileState& ps, StepContext& ctx) {
    double c0 = 0;
    if (GLOBAL::ReadSingleValue(slab + ".PC7", c0, 1, &ctx) != 0) return false;
    ps.c0 = c0;
    int32_t n = Nk;
    if (GLOBAL::ReadVector(slab + ".PC4", n, ps.c, 1, &ctx, false) != 0) return false;
    std::vector<matrices::PileNode> piles;
    if (!matrices::readPileNodes(slab, order, piles, &ctx)) return false;
    ps.np = static_cast<int32_t>(piles.size());
    const auto n1 = static_cast<size_t>(ps.np) + 1;
    ps.node.assign(n1, 0);
    for (size_t k = 1; k < n1; ++k) ps.node[k] = piles[k - 1].node;
    for (Vector1* v : {&ps.force, &ps.toe, &ps.elastic, &ps.curve, &ps.base, &ps.skin, &ps.weight, &ps.w1, &ps.w2,
                       &ps.w3, &ps.w4, &ps.head, &ps.modulus})
        v->assign(n1, 0.0);
    // Until the first update the piles' springs are those the plate was solved on.
    for (size_t k = 1; k < n1; ++k) ps.modulus[k] = k0.at(static_cast<size_t>(ps.node[k]));
    const std::string pei = matrices::dataPath(slab + ".PEI");
    if (!plat::fileExists(pei) && !BasPileSettlement::WriteStartingPileResults(slab, &ctx)) return false;
    solver::setProd(pei);
    if (GLOBAL::OpenDataFile(pei, FileOpenMode::InputMode, 1, kShowFileName, &ctx) != 0) return false;
    GLOBAL::CloseDataFile(1);
    const std::vector<kalfiles::PileResult> r = kalfiles::readPileResults(plat::resolvePath(pei), ps.np);
    for (size_t k = 1; k < n1; ++k) {
        ps.base[k] = r[k - 1].baseForce;
        ps.skin[k] = r[k - 1].skinForce;
        ps.elastic[k] = r[k - 1].elasticShortening;
        ps.curve[k] = r[k - 1].curveSettlement;
    }
    int32_t four = 4 * ps.np;
    Vector1 fp6;
    if (GLOBAL::ReadVector(slab + ".FP6", four, fp6, kShowFileName, &ctx, false) != 0) return false;
    for (size_t k = 1; k < n1; ++k) {
        ps.w1[k] = fp6[4 * k - 3];
        ps.w2[k] = fp6[4 * k - 2];
        ps.w3[k] = fp6[4 * k - 1];
        ps.w4[k] = fp6[4 * k];
    }
    // The pile flexibility matrices do not change between cycles: read once.
    const char* names[4] = {".FP1", ".FP2", ".FP3", ".FP4"};
    for (int m = 0; m < 4; ++m) {
        int32_t order2 = 0;
        if (GLOBAL::ReadSquareMatrix(slab + names[m], order2, ps.fp[m], kShowFileName, &ctx) != 0) return false;
        iteration::requireOrder(slab + names[m], order2, ps.np);
    }
    return true;
}

// A pile whose spring would not hold its settling node: the step fails and
// names the pile, the slab and the cycle.
bool refuseModulus(const std::string& slab, int32_t cycle, int32_t pile, double modulus, StepContext& ctx) {
    plat::msgBox(BasIterationProcess::texts::pileModulusRefused(slab, cycle, pile, modulus,
                                                                matrices::dataPath(slab + ".PIL")),
                 plat::vbOKOnly | plat::vbCritical, ctx.title());
    return false;
}

bool updatePiles(const std::string& slab, int32_t cycle, PileState& ps, const Vector1& w, const Vector1& A, Vector1& k,
                 StepContext& ctx) {
    const int32_t np = ps.np;
    for (int32_t p = 1; p <= np; ++p) {
        const auto pp = static_cast<size_t>(p);
        ps.toe[pp] = w[static_cast<size_t>(ps.node[pp])] - ps.elastic[pp] - ps.w1[pp] - ps.w2[pp] - ps.w3[pp] - ps.w4[pp];
    }
    // The load of each pile's line at its toe settlement. A head that settles
    // does not pull its pile: where the neighbours' settlements lift its toe
    // above the head's, the line carries nothing.
    // From the second cycle on the pile takes half of the change, combined
    // with the cycles before so that the combined change is least. The lagged
    // interaction settlements make the undamped update swing, and a large
    // group on the half-space swings up even halved; both keep the same fixed
    // point.
    const Vector1 previous = ps.force;
    Vector1 lineForce = ps.force;
    if (!BasPileSettlement::ComputePileSettlements(slab, previous, ps.toe, ps.elastic, ps.curve, lineForce, ps.base,
                                                   ps.skin, &ps.weight))
        return false;
    Vector1 relaxed(previous.size(), 0.0);
    ps.miss = 0;
    for (int32_t p = 1; p <= np; ++p) {
        const auto pp = static_cast<size_t>(p);
        const int32_t node = ps.node[pp];
        const bool settles = w[static_cast<size_t>(node)] > 0;
        const double line = settles ? std::max(lineForce[pp], 0.0) : lineForce[pp];
        // The share of the force that the line changes, as a settlement of the head.
        const double change = std::fabs(line - previous[pp]);
        const double force = std::max(std::fabs(line), std::fabs(previous[pp]));
        const double settlement = std::max(std::fabs(w[static_cast<size_t>(node)]), std::fabs(ps.head[pp]));
        if (change > 0) ps.miss = std::max(ps.miss, change / force * settlement);
        relaxed[pp] = ps.cycles == 0 ? line : previous[pp] + kPileForceRelaxation * (line - previous[pp]);
    }
    ps.force = ps.cycles == 0 ? relaxed : ps.mixing->next(previous, relaxed);
    for (int32_t p = 1; p <= np; ++p) {
        const auto pp = static_cast<size_t>(p);
        if (w[static_cast<size_t>(ps.node[pp])] > 0) ps.force[pp] = std::max(ps.force[pp], 0.0);
    }
    ++ps.cycles;
    // The pile's line, its shortening and the shares of base and skin at that
    // load: the line's load is the pile's whole load, its weight included, so
    // that the head settles as far as its toe settlement came from; else the
    // weight would move the head off the slab by its share of the line, which
    // on the line's flat end near the pile's capacity is no small length.
    Vector1 atLine = ps.force, unused = ps.force;
    for (int32_t p = 1; p <= np; ++p) atLine[static_cast<size_t>(p)] -= ps.weight.at(static_cast<size_t>(p));
    if (!BasPileSettlement::ComputePileSettlements(slab, atLine, ps.toe, ps.elastic, ps.curve, unused, ps.base,
                                                   ps.skin))
        return false;
    Vector1 b1(ps.force.size(), 0.0), b2 = b1, s1 = b1, s2 = b1;
    if (ps.c0 == 0) throw plat::VbError(plat::kErrDivisionByZero, "متوسط ضغط التلامس للبلاطة صفر");
    for (int32_t p = 1; p <= np; ++p) {
        const auto pp = static_cast<size_t>(p);
        const double ck = ps.c.at(static_cast<size_t>(ps.node[pp]));
        const double f1 = ck >= ps.c0 ? 0 : ps.c0 - ck, f2 = ck >= ps.c0 ? ps.c0 : ck;
        s1[pp] = f1 * ps.skin[pp] / ps.c0;
        s2[pp] = f2 * ps.skin[pp] / ps.c0;
        b1[pp] = f1 * ps.base[pp] / ps.c0;
        b2[pp] = f2 * ps.base[pp] / ps.c0;
    }
    ps.w1 = iteration::libraryProduct(ps.fp[0], b1, np);
    ps.w2 = iteration::libraryProduct(ps.fp[1], b2, np);
    ps.w3 = iteration::libraryProduct(ps.fp[2], s1, np);
    ps.w4 = iteration::libraryProduct(ps.fp[3], s2, np);
    for (int32_t p = 1; p <= np; ++p) {
        const auto pp = static_cast<size_t>(p);
        const int32_t node = ps.node[pp];
        ps.head[pp] = ps.elastic[pp] + ps.curve[pp] + ps.w1[pp] + ps.w2[pp] + ps.w3[pp] + ps.w4[pp];
        // The secant of the pile's base and skin load at its head settlement; a
        // pile whose line carries nothing under its settling head holds nothing.
        const bool settles = w[static_cast<size_t>(node)] > 0;
        if (settles && ps.force[pp] == 0)
            ps.modulus[pp] = 0;
        else
            ps.modulus[pp] =
                ps.head[pp] != 0 ? (ps.base[pp] + ps.skin[pp]) / ps.head[pp] / iteration::area(A, node) : 9.0e8;
        if (!std::isfinite(ps.modulus[pp]) || (settles && ps.modulus[pp] < 0))
            return refuseModulus(slab, cycle, p, ps.modulus[pp], ctx);
        k[static_cast<size_t>(node)] = ps.modulus[pp];
    }
    return true;
}

// The piles as the plate solution w found them on the springs of ps: each
// head settles with its node and carries its spring's force, the modulus times
// the node's area and settlement; the base and the skin share that force as
// the line shared its load.
std::vector<kalfiles::PileResult> pilesAtSolution(const PileSprings& ps, const Vector1& w, const Vector1& A) {
    std::vector<kalfiles::PileResult> r(static_cast<size_t>(ps.np));
    for (size_t k = 1; k <= r.size(); ++k) {
        const int32_t node = ps.node[k];
        const double s = w.at(static_cast<size_t>(node));
        const double force = ps.modulus[k] * iteration::area(A, node) * s;
        const double carried = ps.base[k] + ps.skin[k];
        const double baseShare = carried != 0 ? ps.base[k] / carried : 0.0;
        kalfiles::PileResult& p = r[k - 1];
        p.headForce = force;
        p.headSettlement = s;
        p.toeSettlement = s - ps.elastic[k] - ps.w1[k] - ps.w2[k] - ps.w3[k] - ps.w4[k];
        p.baseForce = baseShare * force;
        p.skinForce = force - p.baseForce;
        p.elasticShortening = ps.elastic[k];
        p.curveSettlement = ps.curve[k];
    }
    return r;
}

// ".FP5" and ".PEI" of one pile state: the springs the last plate solution w
// was solved on.
void writePileFiles(const std::string& slab, const PileSprings& solved, const Vector1& w, const Vector1& A) {
    std::vector<double> moduli(solved.modulus.begin() + 1, solved.modulus.end());
    const std::string fp5 = matrices::dataPath(slab + ".FP5"), pei = matrices::dataPath(slab + ".PEI");
    solver::setProd(fp5);
    kalfiles::writePileModuli(plat::resolvePath(fp5), moduli);
    solver::setProd(pei);
    kalfiles::writePileResults(plat::resolvePath(pei), pilesAtSolution(solved, w, A));
}

// ".PH2" holds the soil's contact pressure: a pile node's spring is the pile's
// alone, so the soil under it carries nothing there.
bool soilPressureAtPiles(const std::string& slab, int32_t n, const std::vector<int32_t>& order, const PileSprings& ps) {
    Vector1 q;
    if (!readNodeFile(slab + ".PH2", n, q, order, kNoWindow, nullptr)) return false;
    for (int32_t p = 1; p <= ps.np; ++p) q.at(static_cast<size_t>(ps.node[static_cast<size_t>(p)])) = 0;
    iteration::writeResultNodeVector(slab + ".PH2", n, q, order);
    return true;
}

// The end of a run with piles: one pile state, that of the springs the last
// solution w was solved on, to ".FP5" and ".PEI", and the soil's pressure
// taken off the pile nodes.
bool endWithPiles(const std::string& slab, int32_t n, const std::vector<int32_t>& order, const PileSprings& solved,
                  const Vector1& w, const Vector1& A) {
    writePileFiles(slab, solved, w, A);
    return soilPressureAtPiles(slab, n, order, solved);
}

// The cycles of both analyses: soil law (when soil), piles (when piles).
void runNonlinear(StepContext& ctx, bool soil, bool withPiles) {
    BasIterationProcess::IterationState& st = BasIterationProcess::iterationState();
    const IterationSettings& set = iterationSettings();
    const std::string slab = solverProject().Proda;
    st.Paused = false;
    BasIterationProcess::view(ctx).waitLayout(BasIterationProcess::texts::kIterationSteps);
    int32_t n = 0;
    Vector1 A, qult, k0;
    std::vector<int32_t> order;
    if (GLOBAL::ReadVector(slab + ".PL4", n, A, kShowFileName, &ctx, true) != 0) return (void)failed(ctx);
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", n, order, kShowFileName, &ctx) != 0) return (void)failed(ctx);
    if (soil && !readNodeFile(slab + ".QUN", n, qult, order, kShowFileName, &ctx)) return (void)failed(ctx);
    if (!initialModuli(slab, n, order, ctx, k0)) return (void)failed(ctx);
    if (soil && !withPiles && !loadBelowCapacity(slab, qult, A, n, ctx)) return (void)failed(ctx);
    PileState ps;
    if (withPiles && !readPiles(slab, n, order, k0, ps, ctx)) return (void)failed(ctx);
    Vector1 k = k0, wprev(static_cast<size_t>(n) + 1, 0.0), w;
    st.StartTime = Clock::now();  // moved on by the time the run is held
    const bool byAccuracy = set.OptStart == static_cast<int32_t>(SolvingState::EndSolvingByAccuracy);
    bool noConvergence = false;
    double previousDx = 0, previousChange = 0;
    for (int32_t cycle = 1;; ++cycle) {
        if (BasIterationProcess::HandlePause(ctx)) return (void)failed(ctx);
        if (cycle > BasIterationProcess::kMostCycles) {
            // The cycle count ends: the analysis did not converge, and says so.
            plat::msgBox(BasIterationProcess::texts::mostCyclesReached(slab, cycle - 1, previousChange),
                         plat::vbOKOnly | plat::vbCritical, BasIterationProcess::texts::kConvergenceTest);
            return (void)failed(ctx);
        }
        if (!readNodeFile(slab + ".PH1", n, w, order, kNoWindow, nullptr)) return (void)failed(ctx);
        double contraction = 0, wmax = 0;
        // The error left against the law, at the pressures of the springs the
        // plate was solved on (k still holds them), and the part of it that the
        // file's digits cannot resolve.
        double lawLeft = 0, unresolved = 0, step = 0, resolutionStep = 0;
        if (soil && cycle > 1)
            for (int32_t i = 1; i <= n; ++i) {
                const auto ii = static_cast<size_t>(i);
                if (withPiles && std::find(ps.node.begin() + 1, ps.node.end(), i) != ps.node.end()) continue;
                // The change is read from Singles: both settlements and the
                // moduli and pressure of the solution each round by a spacing.
                const double p = k[ii] * w[ii], r = 4 * iteration::singleResolution(w[ii]);
                lawLeft = std::max(lawLeft, iteration::lawError(w[ii], wprev[ii], p, qult[ii], r));
                unresolved = std::max(unresolved, iteration::lawError(w[ii], w[ii], p, qult[ii], r));
                step = std::max(step, std::fabs(w[ii] - wprev[ii]));
                resolutionStep = std::max(resolutionStep, r);
            }
        if (soil)
            for (int32_t i = 1; i <= n; ++i) {
                const auto ii = static_cast<size_t>(i);
                k[ii] = iteration::secantModulus(k0[ii], qult[ii], w[ii]);
                contraction = std::max(contraction, iteration::secantContraction(k0[ii], qult[ii], w[ii]));
            }
        // The piles whose springs the plate was solved on (before a first
        // update, those of the solution the step started from).
        const bool solvedOnPiles = withPiles && ps.cycles > 0;
        const PileSprings solved = withPiles ? springsOf(ps) : PileSprings{};
        if (withPiles && !updatePiles(slab, cycle, ps, w, A, k, ctx)) return (void)failed(ctx);
        double dx = 0;
        for (int32_t i = 1; i <= n; ++i) {
            dx = std::max(dx, std::fabs(w[static_cast<size_t>(i)] - wprev[static_cast<size_t>(i)]));
            wmax = std::max(wmax, std::fabs(w[static_cast<size_t>(i)]));
        }
        // The settlement file holds seven digits: a growth of the change within
        // a few units of the last of them is the file's rounding, not divergence.
        const double resolution = 4e-6 * wmax;
        // The soil law's contraction, or the one measured when the plate closes the gap slower.
        if (soil && cycle > 1 && previousDx > 0 && dx < previousDx) contraction = std::max(contraction, dx / previousDx);
        const double remaining =
            soil && cycle > 1 ? std::max(iteration::remainingError(dx, contraction), lawLeft) : 0.0;
        // The change a cycle reports and watches: with piles also what their
        // lines still miss of their springs.
        const double change = withPiles ? std::max(dx, ps.miss) : dx;
        const bool grew = cycle > 1 && change > previousChange;
        previousDx = dx;
        previousChange = change;
        if (BasIterationProcess::HandlePause(ctx)) return (void)failed(ctx);
        if (BasIterationProcess::EndCycle(ctx, cycle, change, noConvergence, st.StartTime, true, soil ? resolution : 0.0)) {
            if (exitState() == SolvingState::ExitWithoutSaving) return (void)failed(ctx);
            // Stopped: the results are those of the last solution, its piles' too.
            if (withPiles && !endWithPiles(slab, n, order, solved, w, A)) return (void)failed(ctx);
            BasIterationProcess::ShowIterationEnd(ctx, true, false);
            return;
        }
        if (exitState() == SolvingState::ExitWithoutSaving) return (void)failed(ctx);
        // By accuracy the soil law stops on the error left, not on the last change
        // alone, and the piles once their springs carry the loads of their lines.
        const bool pilesSolved = !withPiles || (solvedOnPiles && ps.miss <= set.Accuracy);
        if (byAccuracy ? std::max(dx, remaining) <= set.Accuracy && pilesSolved : set.INr <= cycle) {
            // The cycles asked ran out while the change grew: the piles and the
            // slab have not come to one state.
            if (!byAccuracy && withPiles && grew && change > set.Accuracy) {
                plat::msgBox(BasIterationProcess::texts::pilesDiverged(slab, cycle, change),
                             plat::vbOKOnly | plat::vbCritical, BasIterationProcess::texts::kConvergenceTest);
                return (void)failed(ctx);
            }
            if (withPiles && !endWithPiles(slab, n, order, solved, w, A)) return (void)failed(ctx);
            BasIterationProcess::ShowIterationEnd(ctx, true, byAccuracy && !noConvergence);
            return;
        }
        // Near the capacity the accuracy may lie beyond the file's digits: once
        // the settlements change by no more than those, the run ends and says
        // which accuracy it reached.
        if (byAccuracy && soil && cycle > 1 && unresolved > set.Accuracy && step <= resolutionStep && pilesSolved) {
            if (withPiles && !endWithPiles(slab, n, order, solved, w, A)) return (void)failed(ctx);
            plat::msgBox(BasIterationProcess::texts::accuracyReached(slab, set.Accuracy, std::max(dx, remaining)),
                         plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                         ctx.title());
            BasIterationProcess::ShowIterationEnd(ctx, true, false);
            return;
        }
        wprev = w;
        writeModuli(slab, n, k, order);
        if (!solveAgain()) {
            plat::msgBox("تعذر حل البلاطة '" + slab + "' مرة أخرى في الدورة " + std::to_string(cycle) + "!",
                         plat::vbOKOnly | plat::vbCritical, ctx.title());
            return (void)failed(ctx);
        }
    }
}

}  // namespace

namespace BasNonlinearProcess {
void AnalyseNonlinearSoil(StepContext& ctx) { runNonlinear(ctx, true, false); }
}  // namespace BasNonlinearProcess

namespace BasNonlinear {
void AnalysePiledRaft(StepContext& ctx) {
    const SlabOptions& o = slabOptions();
    runNonlinear(ctx, o.BlnNonlinearSoil, o.BlnPiledRaft);
}
}  // namespace BasNonlinear
