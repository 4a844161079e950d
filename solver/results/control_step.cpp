#include "solver/results/control_step.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "solver/core/file_helpers.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/results/negative_pressure.h"

namespace BasControl {
namespace {
// True between a removal that asked for another round and that round.
bool removalRoundPending = false;
}  // namespace

ControlSums& lastControlSums() {
    static ControlSums sums;
    return sums;
}

std::string controlSumsText(const ControlSums& sums) {
    std::string text;
    for (int32_t i = 1; i <= sums.count(); ++i) {
        const auto k = static_cast<size_t>(i);
        char line[256];
        std::snprintf(line, sizeof line, "slab %d: V = %.6g kN, contact and reactions = %.6g kN; Mx = %.6g / %.6g kN.m; My = %.6g / %.6g kN.m\n",
                      i, sums.TotalLoad[k], sums.TotalContactForce[k], sums.MxLoads[k], sums.MxContact[k],
                      sums.MyLoads[k], sums.MyContact[k]);
        text += line;
    }
    return text;
}

void runResultStep(StepContext& form) {
    const auto start = std::chrono::steady_clock::now();
    if (!removalRoundPending) BasNegativePressur::negativePressureSums().NegativePressureCycles = 0;
    removalRoundPending = false;
    ControlSums& sums = lastControlSums();
    sums = ControlSums{};
    try {
        ComputeResults(sums, form);
    } catch (...) {
        GLOBAL::HandleStepError();
        solver::setExitState(SolvingState::ExitWithoutSaving);
        form.unload();
        return;
    }
    if (solver::exitState() == SolvingState::ExitWithoutSaving) {
        form.unload();
        return;
    }
    if (solverProject().CalculateAllRunning) std::cerr << controlSumsText(sums);
    form.computationTime(start);
}

int removeNegativePressuresRound(StepContext& form) {
    int cycles = 0;
    try {
        cycles = BasNegativePressur::RemoveNegativePressures(form);
    } catch (...) {
        GLOBAL::HandleStepError();
        BasNegativePressur::negativePressureSums().NegativePressureCycles = 0;
        solver::setExitState(SolvingState::ExitWithoutSaving);
        cycles = 0;
    }
    removalRoundPending = cycles != 0;
    return cycles;
}

}  // namespace BasControl
