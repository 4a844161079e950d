/*
 * Fills the step registry with the matrix steps, each number bound to a plain function that runs
 * through matrices::runGuarded.
 */
#include "solver/matrices/register_steps.h"

#include "solver/core/step_registry.h"
#include "solver/matrices/matrix_steps.h"

void registerMatricesSteps(StepRegistry& registry) {
    // The returned closure copies the function pointer, so it stays valid after this call ends.
    auto guarded = [](void (*step)(StepContext&)) {
        return [step](StepContext& ctx) { matrices::runGuarded(ctx, step); };
    };
    registry.add(8, guarded(&BasSoilStiffness::AssembleSoilStiffness));
    // Steps 10 and 11 share one routine.
    registry.add(10, guarded(&BasAddedSettlement::ComputeSettlementLoads));
    registry.add(11, guarded(&BasAddedSettlement::ComputeSettlementLoads));
    registry.add(12, guarded(&BasBeamStifness::AssembleBeamStiffness));
    registry.add(13, guarded(&BasSlabStiffness::AssembleSlabStiffness));
    registry.add(14, guarded(&BasUnsymMatrix::SolveSlabSoilSystem));
    registry.add(15, guarded(&BasBandMatrix::SolveBandSystem));
}
