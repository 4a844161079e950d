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

// Tolerance of the control sums, a share of the sum of the absolute terms of
// each balance: the contact pressures come from files of Singles (7 digits,
// 5e-7 of each term), so 1e-6, or the share a stiff slab on soft soil or an
// iteration ended by accuracy leaves (ControlSums::RoundingShare), never more
// than kControlToleranceLimit: a lossy file misses by 0.7 % and more.
constexpr double kControlTolerance = 1e-6;
constexpr double kControlToleranceLimit = 1e-3;
// After a removal of negative pressures: the removal stops once the tension
// left is below 0.01 % of the compression.
constexpr double kRemovalTolerance = 1e-4;

// The first slab whose contact forces and reactions miss its vertical load or
// one of its moments that must balance (ControlSums::Balances) beyond
// tolerance, as a line naming the slab, the sum and both values; empty when
// all balance. The tolerance of a balance is the rounding share of its terms
// with what the iteration and the removal of tension allow, and never more
// than kControlToleranceLimit of its loads with kIterationAllowanceShare of
// them for those allowances: the loads' forces, for a moment no less than
// those forces times the slab's extent (ControlSums::Extent).
// slab, when given, receives the slab's number (1-based).
std::string unbalancedSlab(const ControlSums& sums, double tolerance, int32_t* slab = nullptr);

// One line per slab: loads against contact forces and reactions, for V and
// for the moments the slab must balance.
std::string controlSumsText(const ControlSums& sums);

}  // namespace BasControl
