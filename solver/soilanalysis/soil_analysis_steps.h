#pragma once
// The soil analysis steps of the Calculations menu. Each runs in its step
// window and ends with the window's exit state.
#include <functional>
#include <string>

class StepContext;

namespace BasFlexibilityMatrix {

// ".QUN" (qult per node) and ".QUB" (per boring) of the project's slab.
void ComputeBearingCapacity(StepContext& form);
// <slab><k>".LD1" for every chosen boring k of every slab.
void ComputeLimitDepth(StepContext& form);
// ".FP1" to ".FP4", ".FKP", ".FP6" of the piled raft.
void ComputePileFlexibility(StepContext& form);
// ".PP2" loads and ".PP3" settlements from the neighbouring foundations.
void ComputeNeighbourInfluence(StepContext& form);
// Displacements, stresses and strains in the soil, one file per level.
void ComputeSoilResults(StepContext& form);

}  // namespace BasFlexibilityMatrix

namespace soilanalysis {
// Writes the slab's ".PEI" when the pile flexibility step finds none (the
// iteration steps install it); false when it could not.
using StartingPileResults = std::function<bool(const std::string& slab, StepContext* form)>;
void setStartingPileResults(StartingPileResults fn);
}  // namespace soilanalysis
