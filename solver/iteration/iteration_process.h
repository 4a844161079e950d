#pragma once
// The iteration steps (items 16 to 20): the driver of the contact-pressure
// iterations of elastic, rigid and flexible slabs and of systems of slabs, the
// nonlinear soil and the nonlinear piled-raft analyses, and what every
// iteration loop shares (the cycle display, the pause, the stop question and
// the end of the run).
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "solver/iteration/iteration_view.h"

class StepContext;

namespace BasIterationProcess {

// The most cycles an iteration runs (the count is a 16-bit number).
inline constexpr int32_t kMostCycles = 32767;

using Clock = std::chrono::steady_clock;

struct IterationState {
    int32_t Iter = 0;
    double Delta = 0, DeltaOld = 0;
    // The largest share of its load by which a slab's contact forces of the
    // cycle miss the soil forces its plate was solved with (methods 5, 17);
    // reset with Delta.
    double MissShare = 0;
    // Systems of slabs: the slab whose change is the cycle's Delta.
    std::string DeltaSlab;
    Clock::time_point StartTime{};
    bool NoConvergenceShown = false;
    int IterationFormKind = 4;
    bool Paused = false;
    // The smallest change so far and its cycle (runs without a user).
    double SmallestDelta = 0;
    int32_t SmallestCycle = 0;
    // Systems of slabs: the contact pressures (with the depth pressures, solver
    // order, from 1) a slab's next cycle starts from where they are not its
    // ".PH2", by slab name; a slab's entry goes once it has run its cycle.
    std::map<std::string, std::vector<double>> SystemPressures;
};
// The share of a slab's load that an iteration ended by accuracy may leave its
// contact forces missing its loads: a tenth of what the result step's check
// allows it (kControlToleranceLimit).
inline constexpr double kIterationMissShare = 1e-4;
// The share of the largest contact pressure that the error of the pressures
// of an iteration ended by accuracy may reach: the accuracy asked bounds the
// settlements, and on stiff soil a settlement error within it can still move
// the pressures by a third.
inline constexpr double kIterationPressureShare = 1e-3;
// Without a user, a run past its first growth fails once its change has not
// fallen below its smallest for this many cycles.
inline constexpr int32_t kBatchStallCycles = 50;
IterationState& iterationState();

// How a slab iteration or a cycle ended.
enum class Outcome {
    Done,     // results written
    Stopped,  // the user confirmed a stop; the results of the last cycle are written, end layout shown
    Failed,   // an input was missing, the user cancelled or the solution failed: the step has failed
};

// The window of the running step (the batch view when ctx is no IterationView).
iteration::IterationView& view(StepContext& ctx);

// The poll between steps: true when the run was cancelled (the window is then
// unloaded and the exit state is ExitWithoutSaving).
bool HandlePause(StepContext& ctx);
// After every cycle: true when the user confirmed a stop (or, without a user,
// the run did not converge and ends with the results of this cycle).
// cycle, delta and the no-convergence flag are those of the calling run.
// redCircle: the running layout of the nonlinear analyses. growthFloor: a growth of delta up to it
// is the resolution of the files, not a failure to converge.
bool EndCycle(StepContext& ctx, int32_t cycle, double delta, bool& noConvergenceShown, Clock::time_point start,
              bool redCircle, double growthFloor = 0);
void ShowIterationEnd(StepContext& ctx, bool systemOrSingleIteration, bool converged);

// Executors of items 16-18, 19 and 20.
void RunIteration(StepContext& ctx);

}  // namespace BasIterationProcess

namespace BasNonlinearProcess {
void AnalyseNonlinearSoil(StepContext& ctx);
}

namespace BasNonlinear {
void AnalysePiledRaft(StepContext& ctx);
}
