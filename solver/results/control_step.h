#pragma once
// The executor of the result step: computes the results of every slab, keeps
// the control sums for the control window, and reports them in a run without
// windows.
#include <string>

#include "solver/results/result_step.h"

class StepContext;

namespace BasControl {

// The control sums of the last result step.
ControlSums& lastControlSums();

// The step inside its window: the step's errors are reported and end it with
// ExitWithoutSaving; success ends it with EndSolving.
void runResultStep(StepContext& form);

// The removal of negative pressures between two rounds of the result step.
int removeNegativePressuresRound(StepContext& form);

// One line per slab: loads against contact forces and reactions.
std::string controlSumsText(const ControlSums& sums);

}  // namespace BasControl
