#pragma once
// The soil analysis steps of the Calculations menu. Each runs in its step
// window and ends with the window's exit state.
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
