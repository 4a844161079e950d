#pragma once
// The load-vector step: for every slab of the project the solver net, the load
// vector, the section values, the restraints and the load summary, written as
// the solver's net and load files; then the pile forces or pile springs.
#include <string>
#include <vector>

#include "solver/loadvector/load_summary.h"

class StepContext;

namespace BasLoadVector {

struct SlabOutcome {
    bool written = false;  // every file of the slab was written
    loadvector::SummaryInput summaryInput;
    loadvector::SummaryOutput summary;
    int elementCount = 0;
    int boringCount = 0;
};

// Units of the load summary (the shell installs the user's units).
loadvector::SummaryUnits& summaryUnits();
// The summary and the load messages in the user's units and number formats.
void useUserSummaryUnits();

// Assembles one slab. False when it ended early: a missing or unreadable input,
// a declined conversion or a cancel; the exit state is then ExitWithoutSaving.
// Run-time errors propagate (VbError) to the caller's trap.
bool AssembleLoadVector(const std::string& SlabName, StepContext* form, SlabOutcome& out);

}  // namespace BasLoadVector

namespace BasPileForces {
// Pile forces of a rigid cap from the slab's ".PC7", ".PC8", ".PL9", ".PL3" and
// ".PIL" into ".QPF". False (exit state ExitWithoutSaving) when an input is missing
// or, with carryMoment (the conventional method, whose plate rests on these
// forces), when the piles cannot carry the load's moment (told in Arabic).
bool ComputePileForces(const std::string& SlabName, StepContext* form, bool carryMoment = false);
}  // namespace BasPileForces

namespace BasPileStiffness {
// Spring stiffness of every pile of ".PIL" into ".FKP". False (exit state
// ExitWithoutSaving) when ".PIL" cannot be read.
bool ComputePileStiffness(const std::string& SlabName, StepContext* form);
}  // namespace BasPileStiffness

namespace loadvector {

// What the step window does between slabs. Without a host the loop runs
// through (calculate all, batch).
class LoadVectorHost {
public:
    virtual ~LoadVectorHost() = default;
    virtual void slabStarts(int slabIndex, int NSlab) { (void)slabIndex; (void)NSlab; }
    // Shows the summary and waits for the confirmation; false when the window was
    // closed instead, which ends the step as cancelled.
    virtual bool confirmSummary(int slabIndex, int NSlab, const BasLoadVector::SlabOutcome& outcome) = 0;
};

// The slab loop. Ends with EndSolving after the last slab, or ExitWithoutSaving.
// Run-time errors are reported through GLOBAL::HandleStepError.
void RunLoadVectorStep(StepContext& ctx, LoadVectorHost* host);

}  // namespace loadvector
