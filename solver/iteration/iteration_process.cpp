#include "solver/iteration/iteration_process.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "analysis/services/vorna_class.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/iteration/fixed_point.h"
#include "solver/iteration/iteration_texts.h"
#include "solver/iteration/result_snapshot.h"
#include "solver/iteration/slab_iterations.h"
#include "solver/matrices/step_support.h"
#include "solver/results/result_step.h"

namespace BasIterationProcess {

using solver::exitState;
using solver::setExitState;

namespace {

iteration::IterationView& batchView() {
    static iteration::IterationView v;
    return v;
}

bool among(int32_t v, std::initializer_list<int32_t> set) {
    for (int32_t s : set)
        if (v == s) return true;
    return false;
}

void stopQuestionCancelled(StepContext& ctx) {
    setExitState(SolvingState::StartSolving);
    view(ctx).setFlashing(texts::kRunning);
    view(ctx).processEvents(false);
}

// The slab being iterated: in a system the one whose change the cycle ends
// with, else the slab of a list that is current, else the project.
std::string iteratedSlab() {
    const SolverProjectState& p = solverProject();
    if (!p.IsolatedSlab && !iterationState().DeltaSlab.empty()) return iterationState().DeltaSlab;
    const auto i = static_cast<size_t>(p.ISlab);
    return p.ISlab >= 1 && i < p.SlabNames.size() && !p.SlabNames[i].empty() ? p.SlabNames[i] : p.Proda;
}

// OK: the stop is confirmed. The pointer of the pending stop is normal again
// for the answer.
bool stopQuestion(int32_t cycle, double delta, const char* title) {
    plat::interaction().setWaitPointer(false);
    return plat::msgBox(texts::stopQuestion(cycle, delta), plat::vbOKCancel | plat::vbQuestion, title) == plat::vbOK;
}

// Holds while the exit state stays StartSolving; the hold of a pause or of the
// no-convergence dialog.
void hold(StepContext& ctx) {
    iteration::IterationView& v = view(ctx);
    // The computation time stands still while the run is held.
    const Clock::time_point held = Clock::now();
    while (exitState() == SolvingState::StartSolving) v.processEvents(true);
    iterationState().StartTime += Clock::now() - held;
    iterationState().Paused = false;
    v.setPaused(false);
}

}  // namespace

IterationState& iterationState() {
    static IterationState s;
    return s;
}

iteration::IterationView& view(StepContext& ctx) {
    if (auto* v = dynamic_cast<iteration::IterationView*>(&ctx)) return *v;
    return batchView();
}

bool HandlePause(StepContext& ctx) {
    iteration::IterationView& v = view(ctx);
    v.processEvents(false);
    // Without the iteration window the wait window's cancel is the user's.
    if (!dynamic_cast<iteration::IterationView*>(&ctx) && plat::interaction().waitCancelled()) {
        setExitState(SolvingState::ExitWithoutSaving);
        VORNAClass::CancelRequested = true;
    }
    switch (exitState()) {
        case SolvingState::StopAndSaveResults:
            // The stop waits for the end of the cycle: the hourglass till its question.
            plat::interaction().setWaitPointer(true);
            v.setFlashing(texts::kPleaseWait);
            v.processEvents(false);
            return false;
        case SolvingState::MakePause:
            iterationState().Paused = true;
            v.setPaused(true);
            v.setFlashing(texts::kPaused);
            setExitState(SolvingState::StartSolving);
            if (v.interactive()) hold(ctx);
            iterationState().Paused = false;
            v.setPaused(false);
            if (exitState() == SolvingState::MakePause || exitState() == SolvingState::StartSolving) {
                setExitState(SolvingState::StartSolving);
                v.setFlashing(texts::kRunning);
            }
            return false;
        case SolvingState::ExitWithoutSaving:
            plat::interaction().setWaitPointer(false);
            ctx.unload();
            return true;
        default:
            return false;
    }
}

bool EndCycle(StepContext& ctx, int32_t cycle, double delta, bool& noConvergenceShown, Clock::time_point start,
              bool redCircle, double growthFloor) {
    const IterationSettings& it = iterationSettings();
    IterationState& st = iterationState();
    iteration::IterationView& v = view(ctx);
    const Clock::time_point entry = st.StartTime;  // a hold below moves it on
    const bool byAccuracy = it.OptStart == static_cast<int32_t>(SolvingState::EndSolvingByAccuracy);
    if (byAccuracy && !v.interactive()) {
        if (cycle <= 1 || st.SmallestCycle == 0 || delta < st.SmallestDelta) {
            st.SmallestDelta = delta;
            st.SmallestCycle = cycle;
        } else if (noConvergenceShown && cycle - st.SmallestCycle >= kBatchStallCycles) {
            plat::msgBox(texts::batchStalled(iteratedSlab(), cycle, delta, st.SmallestDelta, st.SmallestCycle),
                         plat::vbOKOnly | plat::vbCritical, texts::kConvergenceTest);
            setExitState(SolvingState::ExitWithoutSaving);
            st.DeltaOld = delta;
            return true;
        }
    }
    if (byAccuracy && !noConvergenceShown && delta > st.DeltaOld + growthFloor && cycle > 1) {
        noConvergenceShown = true;
        const std::string explanation = texts::noConvergenceExplanation(cycle, it.Accuracy, delta, st.DeltaOld);
        if (!v.interactive()) {
            // Without a user the run goes on as Continue in the window does, told
            // once; one that cannot converge ends at the cycle limit, saying so.
            plat::msgBox(texts::kNoConvergence + std::string(" ") + explanation + " " +
                             texts::batchNoConvergence(iteratedSlab(), cycle, delta),
                         plat::vbOKOnly | plat::vbExclamation, texts::kConvergenceTest);
        } else {
        st.Paused = true;
        v.setPaused(true);
        v.setFlashing(texts::kPaused);
        v.processEvents(false);
        v.showNoConvergence(texts::kNoConvergence, explanation);
        hold(ctx);
        v.setFlashing(texts::kRunning);
        if (exitState() == SolvingState::MakePause) setExitState(SolvingState::StartSolving);
        if (exitState() == SolvingState::StopAndSaveResults) {
            if (stopQuestion(cycle, delta, texts::kEndTitle)) return true;
            stopQuestionCancelled(ctx);
        }
        }
    }
    const std::string elapsed = texts::elapsed(start + (st.StartTime - entry));
    const int limit = byAccuracy ? 0 : it.INr;
    // The cycles done of those asked, in the main window's status bar too; none at the last.
    if (limit > 0)
        plat::interaction().setStatusText(cycle >= limit ? std::string()
                                                         : texts::stepCount(cycle, limit, true));
    if (cycle == 1) v.runningLayout(byAccuracy, texts::endCriterion(byAccuracy), redCircle);
    v.showCycle(cycle, delta, elapsed, limit);
    if (HandlePause(ctx)) return false;
    if (exitState() == SolvingState::StopAndSaveResults) {
        if (stopQuestion(cycle, delta, texts::kEndTitle)) return true;
        stopQuestionCancelled(ctx);
    }
    st.DeltaOld = delta;
    return false;
}

void ShowIterationEnd(StepContext& ctx, bool iterationLayout, bool converged) {
    // Ended before the layout lets the window's messages through: an OK pressed
    // as soon as it shows closes the window.
    setExitState(SolvingState::EndSolving);
    plat::interaction().setWaitPointer(false);
    view(ctx).endLayout(iterationLayout ? iteration::EndLayout::Iteration : iteration::EndLayout::ComputationTime,
                        converged, texts::elapsed(iterationState().StartTime));
}

Outcome failed(StepContext& ctx) {
    setExitState(SolvingState::ExitWithoutSaving);
    plat::interaction().setWaitPointer(false);
    ctx.unload();
    return Outcome::Failed;
}

namespace {

Outcome runSlabOfMethod(StepContext& ctx, int32_t method) {
    if (among(method, {7, 19})) return IterateRigidSlab(ctx);
    if (among(method, {13, 20})) return IterateFlexibleFoundation(ctx);
    if (among(method, {5, 6, 17, 18})) return IterateElasticSlab(ctx);
    return Outcome::Done;
}

void fail(StepContext& ctx) { failed(ctx); }

}  // namespace

void RunIteration(StepContext& ctx) {
    SolverProjectState& p = solverProject();
    IterationState& st = iterationState();
    const IterationSettings& it = iterationSettings();
    st = IterationState{};
    st.IterationFormKind = kShowFileName;
    st.StartTime = Clock::now();
    view(ctx).waitLayout(p.IsolatedSlab || slabOptions().SystemMethodNo != 12 ? texts::kIterationSteps
                                                                              : texts::kCalculations);
    if (GLOBAL::ReadSlabList(p.Proda, 2, &ctx)) return fail(ctx);
    const bool byAccuracy = it.OptStart == static_cast<int32_t>(SolvingState::EndSolvingByAccuracy);

    if (p.IsolatedSlab) {
        p.ISlab = 1;
        if (!matrices::readSlabOptions(p.SlabNames.at(1), ctx)) return fail(ctx);
        const int32_t m = slabOptions().MethodNo;
        if (!among(m, {5, 6, 17, 18})) st.Iter = 1;
        const Outcome r = runSlabOfMethod(ctx, m);
        if (r == Outcome::Failed) return fail(ctx);
        if (r == Outcome::Stopped) return;  // end layout shown, results of the last cycle kept
        if (HandlePause(ctx)) return fail(ctx);
        const bool single = among(m, {7, 13, 19, 20});
        ShowIterationEnd(ctx, !single, !single && byAccuracy && !st.NoConvergenceShown);
        return;
    }

    if (slabOptions().SystemMethodNo == 12) {
        st.Iter = 1;
        for (p.ISlab = 1; p.ISlab <= p.NSlab; ++p.ISlab) {
            if (!matrices::readSlabOptions(p.SlabNames.at(static_cast<size_t>(p.ISlab)), ctx)) return fail(ctx);
            if (IterateFlexibleFoundation(ctx) != Outcome::Done) return fail(ctx);
        }
        if (HandlePause(ctx)) return fail(ctx);
        ShowIterationEnd(ctx, false, false);
        return;
    }

    // Systems of elastic or rigid slabs: cycles over all slabs until the end criterion.
    // Each cycle starts from the pressures that the cycles so far make settle
    // (the same mixing as a single slab's): the plain update, each cycle's own
    // pressures, swings up where the band leaves strong soil coupling out or on
    // stiff soil. At the fixed point the update is the cycle's own.
    iteration::ResultSnapshot snapshot;
    std::optional<iteration::FixedPointMixing> mixing;
    Vector1 input;  // the pressures the cycle started from (none in the first)
    // The pressures pass from cycle to cycle through the slabs' files.
    iteration::ErrorEstimate error(iteration::kFileResolution), pressureError(iteration::kFileResolution);
    bool stopped = false;
    for (;;) {
        ++st.Iter;
        st.Delta = 0;
        st.MissShare = 0;
        st.DeltaSlab.clear();
        snapshot.take(p.SlabNames, p.NSlab);
        for (p.ISlab = 1; p.ISlab <= p.NSlab; ++p.ISlab) {
            const double deltaBefore = st.Delta;
            if (!matrices::readSlabOptions(p.SlabNames.at(static_cast<size_t>(p.ISlab)), ctx) ||
                runSlabOfMethod(ctx, slabOptions().MethodNo) != Outcome::Done) {
                // Cancelled or failed within the cycle: back to the files of the last complete cycle.
                snapshot.restore();
                return fail(ctx);
            }
            // The slabs after it take its new pressures.
            st.SystemPressures.erase(p.SlabNames.at(static_cast<size_t>(p.ISlab)));
            if (st.DeltaSlab.empty() || st.Delta > deltaBefore) st.DeltaSlab = p.SlabNames.at(static_cast<size_t>(p.ISlab));
        }
        SystemPressures out;
        if (!readSystemPressures(out, ctx)) {
            snapshot.restore();
            return fail(ctx);
        }
        const double bound = error.next(out.w);
        const double pShare = pressureShare(pressureError, out.p);
        if (EndCycle(ctx, st.Iter, st.Delta, st.NoConvergenceShown, st.StartTime, false, growthFloor(error, it.Accuracy))) {
            if (exitState() == SolvingState::ExitWithoutSaving) return fail(ctx);
            stopped = true;
            break;
        }
        // A cancel seen at the end of the cycle ends the run as cancelled, whatever cycle it is.
        if (exitState() == SolvingState::ExitWithoutSaving) return fail(ctx);
        st.IterationFormKind = kKeepText;
        if (byAccuracy && error.beyondReach(it.Accuracy)) {
            plat::msgBox(texts::beyondResolution(iteratedSlab(), st.Iter, st.Delta, error.resolution()),
                         plat::vbOKOnly | plat::vbCritical, texts::kConvergenceTest);
            return fail(ctx);
        }
        const bool more = byAccuracy ? !withinAccuracy(st.Delta, bound, pShare, st.MissShare, it.Accuracy) : st.Iter < it.INr;
        if (!more) break;
        if (st.Iter >= kMostCycles) {
            plat::msgBox(texts::mostCyclesReached(iteratedSlab(), st.Iter, st.Delta), plat::vbOKOnly | plat::vbCritical,
                         texts::kConvergenceTest);
            return fail(ctx);
        }
        if (!mixing) mixing.emplace(iteration::kMixedCycles, out.area);
        const Vector1 next = input.size() == out.p.size() ? mixing->next(input, out.p) : out.p;
        keepSystemPressures(out, next);
        input = next;
    }
    if (!stopped) setExitState(SolvingState::EndSystemIteration);
    const bool converged = !stopped && byAccuracy && !st.NoConvergenceShown;
    if (!stopped && HandlePause(ctx)) return fail(ctx);
    ShowIterationEnd(ctx, true, converged);
}

}  // namespace BasIterationProcess
