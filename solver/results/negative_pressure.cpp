/*
 * Looks for tension in the contact pressures of a finished solution, asks whether to remove it,
 * and solves again after a Yes. RemoveNegativePressures runs one round: it reads areas, node order
 * and pressures, has them summed, and puts the question. Method 4 then gets its pressures
 * redistributed directly; the other methods get zero moduli under the tensile nodes. The round
 * count lives in the shared sums object between calls, so every way out either returns it for
 * another check or sets it back to 0. A failed round also changes the exit state.
 */
#include "solver/results/negative_pressure.h"

#include <cmath>
#include <initializer_list>
#include <sstream>

#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "files/matrix/matrix_files.h"
#include "solver/core/node_order.h"
#include "solver/core/result_guard.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/matrix_steps.h"
#include "solver/results/plate_solutions.h"

namespace BasNegativePressur {
namespace {

// The contact pressures the sums are of.
std::string pressuresFile() { return solverProject().DataDir + solverProject().Proda + ".PH2"; }

// The sums as the dialog shows them: forces and areas in the user's units and
// number formats (loads, dimensions), the ratios with two places.
std::string sumsText(const NegativePressureSums& s) {
    // The factors apply to the text alone: s keeps its own units. The two ratios are already in
    // percent, so they take no factor.
    const UnitSettings& u = unitSettings();
    const double F = u.Unit_Force1Factor, A = BasUnits::GetUnitFactor(7);
    const std::string f = " " + u.Unit_Force1Symb, a = " " + BasUnits::GetUnitSymbol(7);
    const std::string& loads = numberFormats().format[NumberFormats::Loads];
    const std::string& dims = numberFormats().format[NumberFormats::Dimensions];
    auto value = [](double v, const std::string& format) { return BasUnits::FormatComputed(v, format); };
    return std::string("ضغوط تلامس سالبة: ") + "Q+ve = " + value(s.SumPositiveForces * F, loads) + f +
           "  Q-ve = " + value(s.SumNegativeForces * F, loads) + f +
           "  Q-ve/Q+ve = " + value(s.NegativeForcePercent, "0.00") + " [%]\n" + "مساحات الانفصال: " +
           "A+ve = " + value(s.ContactArea * A, dims) + a + "  A-ve = " + value(s.SeparationArea * A, dims) + a +
           "  A-ve/A+ve = " + value(s.SeparationAreaPercent, "0.00") + " [%]";
}

// Expects the round count to be raised before the call: 1 gives the first wording, 2 or more the
// "again" wording.
bool askThroughInteraction(const NegativePressureSums& s) {
    const std::string text = std::string(s.NegativePressureCycles <= 1 ? "ظهر ضغوط تلامس سالبة."
                                                                       : "ظهر ضغوط تلامس سالبة. مرة أُخرى.") +
                             " (الملف '" + pressuresFile() + "')\n" + sumsText(s) + "\n" +
                             "حذف ضغوط التلامس السالبة قد يستغرق بضع دقائق.\n" +
                             "هل تريد حذف ضغوط التلامس السالبة؟";
    return plat::msgBox(text, plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton1 | plat::vbMsgBoxRight |
                                  plat::vbMsgBoxRtlReading,
                        "ضغوط تلامس سالبة") == plat::vbYes;
}

// A function-local static, created on first use, so a dialog can be installed before the first
// question is asked. An empty function given to setNegativePressureDialog brings this default
// back, so the stored function can be called without a test.
NegativePressureDialog& dialog() {
    static NegativePressureDialog d = askThroughInteraction;
    return d;
}

// The removal after a Yes failed, went on too long or cannot be made: stop the
// repetition, fail the step; the solution on the disk is no result.
int stopRounds(NegativePressureSums& s) {
    // The 0 returned here is the same value a slab without tension gives. What tells the failure
    // apart is the refused results and the exit state, so both must be set before returning.
    s.NegativePressureCycles = 0;
    solver::refuseResults();
    solver::setExitState(SolvingState::ExitWithoutSaving);
    return 0;
}

// The steps after the moduli of subgrade reaction (or the conventional
// pressure) that read them, run again as calculate-all runs them, so that every
// file they write (the relative loads of the temperature change and of the
// additional settlement, ".PF1" and ".PF2", the solution) describes the state
// of the removal: a step run alone afterwards gives the same result. False
// when one of them failed (it has said why).
bool solveAgainByTheSteps(std::initializer_list<int> items) {
    // p refers to the live project state, and the loop below overwrites its caption for each step.
    // The caption is therefore kept and put back after the loop, also when a step failed.
    SolverProjectState& p = solverProject();
    const auto offered = solver::offeredSteps(slabOptions(), true);
    const std::string caption = p.StepCaption;
    bool ok = true;
    for (int item : items) {
        if (!offered.at(static_cast<size_t>(item))) continue;
        // Item 13 assembles the stiffness and 15 solves the band system; any other item given here
        // (10 and 11) goes to the settlement loads, with the item number passed on in ctx.
        void (*step)(StepContext&) = item == 13   ? &BasSlabStiffness::AssembleSlabStiffness
                                     : item == 15 ? &BasBandMatrix::SolveBandSystem
                                                  : &BasAddedSettlement::ComputeSettlementLoads;
        p.StepCaption = solver::menuStepCaption(item);
        StepContext ctx(item, p.StepCaption);
        matrices::runGuarded(ctx, step);
        // The steps return nothing, so success is read from the exit state. The loop ends at the
        // first failure, so that a later step does not run on files its predecessor did not
        // complete.
        ok = solver::exitState() == SolvingState::EndSolving;
        if (!ok) break;
    }
    p.StepCaption = caption;
    return ok;
}

// The hourglass while the slab is solved again after a Yes.
struct WaitPointer {
    // Tied to a scope, so that the pointer is reset on each return and also when a solver throws.
    // Copying is barred because a second destructor would switch it off early.
    WaitPointer() { plat::interaction().setWaitPointer(true); }
    ~WaitPointer() { plat::interaction().setWaitPointer(false); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

}  // namespace

NegativePressureSums& negativePressureSums() {
    static NegativePressureSums s;
    return s;
}

void setNegativePressureDialog(NegativePressureDialog d) { dialog() = d ? std::move(d) : askThroughInteraction; }

// Index 0 is unused, and A must reach as far as q or at() throws. A pressure of exactly 0 counts
// as contact. With q = 10 and -2 on areas 4 and 5, the sums are 40 and -10, the force ratio 25 %,
// and the area ratio 125 %: the base is the contact area, not the whole plan.
bool sumContactPressures(const std::vector<double>& q, const std::vector<double>& A, NegativePressureSums& s) {
    s.SumNegativeForces = s.SumPositiveForces = s.ContactArea = s.SeparationArea = 0;
    bool tension = false;
    for (size_t i = 1; i < q.size(); ++i) {
        if (q[i] >= 0) {
            s.SumPositiveForces += q[i] * A.at(i);
            s.ContactArea += A.at(i);
        } else {
            s.SumNegativeForces += q[i] * A.at(i);
            s.SeparationArea += A.at(i);
            tension = true;
        }
    }
    // Without compression or contact area a ratio is set to 0 instead of dividing by zero. A ratio
    // of 0 therefore does not mean that tension is absent; the returned flag tells that.
    const double tiny = static_cast<float>(1e-9);
    s.NegativeForcePercent = s.SumPositiveForces > tiny ? std::fabs(s.SumNegativeForces / s.SumPositiveForces) * 100 : 0;
    s.SeparationAreaPercent = s.ContactArea > tiny ? std::fabs(s.SeparationArea / s.ContactArea) * 100 : 0;
    return tension;
}

bool sumAntisymmetricContactPressures(const std::vector<double>& q, const std::vector<double>& A,
                                      NegativePressureSums& s) {
    // The mirrored nodes follow those of the half, and the unused entry 0 stays single. A node
    // with q = 5 and A = 2 adds 10 to one sum and -10 to the other, so the force ratio comes out
    // at 100 % whenever there is noticeable pressure.
    std::vector<double> whole = q, areas = A;
    whole.reserve(2 * q.size());
    areas.reserve(2 * q.size());
    for (size_t i = 1; i < q.size(); ++i) {
        whole.push_back(-q[i]);
        areas.push_back(A.at(i));
    }
    return sumContactPressures(whole, areas, s);
}

int redistributeTension(std::vector<double>& q, const std::vector<double>& A, const std::vector<double>& x,
                        const std::vector<double>& y, PlanSection sec, int sym, NegativePressureSums& s,
                        const TensionMeasure& measure) {
    const size_t n = q.size();
    // sec is a copy, so this does not reach the caller. Without the product of inertia D is 1 and
    // the slopes in x and y no longer depend on each other.
    if (sym == 2 || sym == 3 || sym == 4) sec.Ixy = 0;
    if (sec.Atot == 0 || sec.Ixx == 0 || sec.Iyy == 0)
        throw plat::VbError(plat::kErrDivisionByZero, "مسقط البلاطة بلا مساحة أو بلا عزم قصور ذاتي");
    // The determinant of the two moment equations divided by Ixx Iyy. Ixx = 4, Iyy = 9, Ixy = 3
    // gives 1 - 9/36 = 0.75; it falls to 0 when the plan shrinks to a line.
    const double D = 1 - sec.Ixy * sec.Ixy / (sec.Ixx * sec.Iyy);
    if (D == 0) throw plat::VbError(plat::kErrDivisionByZero, "مسقط البلاطة خط واحد: لا يمنع دورانها حوله");
    std::vector<double> t(n, 0.0);
    int passes = 0;
    for (;;) {
        s.SumNegativeForces = s.SumPositiveForces = 0;
        ++passes;
        // t must hold the tension of this pass alone; values left from the pass before would be
        // spread over the plan a second time.
        std::fill(t.begin(), t.end(), 0.0);
        for (size_t i = 1; i < n; ++i) {
            if (q[i] >= 0) {
                s.SumPositiveForces += q[i] * A[i];
            } else {
                s.SumNegativeForces += q[i] * A[i];
                t[i] = q[i];
                q[i] = 0;
            }
        }
        // Both exits come after the tension was cleared, so q has no negative value on return.
        // What the last pass cleared is not spread again: normally less than 0.01 % of the
        // compression. The first test also guards the division below, and the pass limit ends a
        // run that does not converge.
        if (s.SumPositiveForces == 0 || passes > 1000) break;
        s.NegativeForcePercent = std::fabs(s.SumNegativeForces / s.SumPositiveForces) * 100;
        if (s.NegativeForcePercent < static_cast<float>(0.01)) break;
        double F = 0, Mx = 0, My = 0;
        if (measure) {
            measure(t, F, Mx, My);
        } else {
            for (size_t i = 1; i < n; ++i) {
                F += t[i] * A[i];
                Mx += t[i] * y[i] * A[i];
                My += t[i] * x[i] * A[i];
            }
        }
        if (sym == 2 || sym == 4) Mx = 0;
        if (sym == 3 || sym == 4) My = 0;
        // The plane V + U x + W y has the force and moments of the cleared tension: Ixx W + Ixy U
        // = Mx and Iyy U + Ixy W = My, with x and y from the centroid. F is negative for tension:
        // F = -10 on Atot = 20 lowers every node by 0.5.
        const double V = F / sec.Atot;
        const double U = (My - sec.Ixy / sec.Ixx * Mx) / (sec.Iyy * D);
        const double W = (Mx - sec.Ixy / sec.Iyy * My) / (sec.Ixx * D);
        // The plane is added at the cleared nodes too. It can push lightly pressed nodes below
        // zero, which is why another pass has to look at them all.
        for (size_t i = 1; i < n; ++i) q[i] += V + U * x[i] + W * y[i];
    }
    return passes;
}

int RemoveNegativePressures(StepContext& form) {
    (void)form;
    const SolverProjectState& p = solverProject();
    const SlabOptions& o = slabOptions();
    NegativePressureSums& s = negativePressureSums();
    // For these slabs and methods there is no removal; the count goes back to 0 so that a later
    // slab starts at its first round.
    if (!p.IsolatedSlab || o.MethodNo == 13 || o.MethodNo == 20 || o.BlnPiledRaft) return s.NegativePressureCycles = 0;
    const std::string& slab = p.Proda;
    int32_t n = 0;
    std::vector<double> A, q;
    std::vector<int32_t> NodeOrder;
    if (GLOBAL::ReadVector(slab + ".PL4", n, A, kNoWindow, nullptr, true) != 0) return stopRounds(s);
    // The node order has to be read before the pressures, which need it to come out in the same
    // order as the areas.
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", n, NodeOrder, kNoWindow, nullptr) != 0) return stopRounds(s);
    if (BasBW_Optimization::ReadNodeVector(slab + ".PH2", n, q, NodeOrder, kNoWindow, nullptr) != 0) return stopRounds(s);

    const bool antisymmetric = o.ISymtery == 5 || o.ISymtery == 6;
    if (!(antisymmetric ? sumAntisymmetricContactPressures(q, A, s) : sumContactPressures(q, A, s)))
        return s.NegativePressureCycles = 0;
    // Raised before the question so that the dialog sees the current round. With the limit at 100,
    // the hundredth round still asks and the next one stops with the message.
    ++s.NegativePressureCycles;
    if (s.NegativePressureCycles > kMaxRemovalRounds) {
        plat::msgBox("ضغوط التلامس السالبة في الملف '" + pressuresFile() + "' لم تُحذف بعد " +
                         std::to_string(kMaxRemovalRounds) + " دورة:\n" + sumsText(s),
                     plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     "ضغوط تلامس سالبة");
        return stopRounds(s);
    }
    if (!dialog()(s)) return s.NegativePressureCycles = 0;
    if (antisymmetric) {
        plat::msgBox("لا يمكن حذف ضغوط التلامس السالبة في نصف بلاطة متماثل عكسياً (حالة التماثل " +
                         std::to_string(o.ISymtery) +
                         "): الجزء المنعكس يحمل ضغوط التلامس بإشارة معكوسة، فحذف الشد يكسر التماثل العكسي. "
                         "احسب البلاطة كاملة (حالة التماثل 1)، أو أجب بـ \"لا\" لتبقى النتائج الخطية.\r" +
                         solverProject().DataDir + slab + ".PO1",
                     plat::vbOKOnly | plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     "ضغوط تلامس سالبة");
        return stopRounds(s);
    }

    // The files from here on are those of the removal.
    GLOBAL::WriteVector(slab + solver::kTensionRemovalExtension, 1, Vector1{0.0, double(s.NegativePressureCycles)}, false);
    // A node with modulus 0 gives no pressure in the next solution, since pressure is modulus
    // times settlement. The reduced moduli replace ".PW1", and nothing here restores them, so the
    // released nodes add up from round to round.
    if (o.MethodNo != 4) {
        std::vector<double> k;
        if (BasBW_Optimization::ReadNodeVector(slab + ".PW1", n, k, NodeOrder, kNoWindow, nullptr) != 0)
            return stopRounds(s);
        for (int32_t i = 1; i <= n; ++i)
            if (q[static_cast<size_t>(i)] < 0) k[static_cast<size_t>(i)] = 0;
        BasBW_Optimization::WriteResultNodeVector(slab + ".PW1", n, k, NodeOrder);
        const bool subgrade = o.MethodNo == 3 || o.MethodNo == 8 || o.MethodNo == 9;
        const WaitPointer hourglass;
        const bool solved = subgrade                                  ? solveAgainByTheSteps({10, 11, 13, 15})
                            : (o.MethodNo == 7 || o.MethodNo == 19) ? BasRigidPlate::SolveRigidPlate()
                                                                     : BasPlateBending::SolvePlateBending();
        // A positive count sends the slab back for another check: once some nodes are released,
        // the load moves to others and new tension can appear.
        return solved ? s.NegativePressureCycles : stopRounds(s);
    }

    Vector1 first, x, y, pc7;
    if (GLOBAL::ReadNodalAreas(slab, n, first, x, y, kNoWindow, nullptr) != 0) return stopRounds(s);
    int32_t ten = 10;
    if (GLOBAL::ReadVector(slab + ".PC7", ten, pc7, kNoWindow, nullptr, false) != 0) return stopRounds(s);
    // The order must match the fields of PlanSection: area, Ixx, Iyy, Ixy. Entries 2 to 4 of the
    // same file are the force and moments that the rigid plate reads.
    PlanSection sec{pc7[5], pc7[8], pc7[9], pc7[10]};
    // The plane that carries the tension is measured with the section's exact
    // integrals: the tension is measured so too, over the elements (linear
    // between the corners), and the pressure keeps the loads' force and moments.
    matrices::PlateNet net;
    if (!matrices::readPlateNet(slab + ".PL9", net, false, kNoWindow, nullptr)) return stopRounds(s);
    const TensionMeasure overElements = [&](const std::vector<double>& t, double& F, double& Mx, double& My) {
        F = Mx = My = 0;
        for (int32_t e = 1; e <= net.NE; ++e) {
            const auto& c = net.I_Corner.at(static_cast<size_t>(e));
            auto triangle = [&](int32_t a, int32_t b, int32_t d) {
                const size_t k[3] = {static_cast<size_t>(a), static_cast<size_t>(b), static_cast<size_t>(d)};
                // Half the cross product of two sides; the absolute value makes the corner
                // direction irrelevant. With area 6 and t = -1, -1, -4 the force is 6/3 * -6 =
                // -12, and with y = 0, 0, 3 the moment Mx is 6/12 * (-12 - 18) = -15.
                const double area = std::fabs((x.at(k[1]) - x.at(k[0])) * (y.at(k[2]) - y.at(k[0])) -
                                              (x.at(k[2]) - x.at(k[0])) * (y.at(k[1]) - y.at(k[0]))) / 2;
                const double st = t.at(k[0]) + t.at(k[1]) + t.at(k[2]);
                // int t = A/3 sum t_i; int t d = A/12 (sum t_i d_i + sum t_i sum d_i)
                F += area / 3 * st;
                Mx += area / 12 * (t[k[0]] * y[k[0]] + t[k[1]] * y[k[1]] + t[k[2]] * y[k[2]] +
                                   st * (y[k[0]] + y[k[1]] + y[k[2]]));
                My += area / 12 * (t[k[0]] * x[k[0]] + t[k[1]] * x[k[1]] + t[k[2]] * x[k[2]] +
                                   st * (x[k[0]] + x[k[1]] + x[k[2]]));
            };
            triangle(c[1], c[2], c[3]);
            // A four-corner element is cut along the diagonal from corner 1 to corner 3, so the
            // two triangles together cover it once.
            if (net.I_ElementType.at(static_cast<size_t>(e)) == 4) triangle(c[1], c[3], c[4]);
        }
    };
    redistributeTension(q, A, x, y, sec, o.ISymtery, s, overElements);

    // ".PC6": the corrected pressures in solver order, then the coordinates as read.
    const std::string path = solverProject().DataDir + slab + ".PC6";
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, kNoWindow, nullptr);
    matrixfiles::Writer out(GLOBAL::dataFile(1).out());
    // The pressures must come first: SolvePlateBending takes the leading n values of this file as
    // the given pressures of method 4.
    for (int32_t i = 1; i <= n; ++i) out.value(q[static_cast<size_t>(i)]);
    for (int32_t i = 1; i <= n; ++i) {
        out.value(x[static_cast<size_t>(i)]);
        out.value(y[static_cast<size_t>(i)]);
    }
    GLOBAL::CloseDataFile(1);
    std::vector<double> copy = q;
    BasBW_Optimization::WriteResultNodeVector(slab + ".PH2", n, copy, NodeOrder);
    const WaitPointer hourglass;
    // The pressures are already corrected and no modulus changed, so assembling and solving are
    // enough and the settlement loads are not computed again.
    return solveAgainByTheSteps({13, 15}) ? s.NegativePressureCycles : stopRounds(s);
}

}  // namespace BasNegativePressur
