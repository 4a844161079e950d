/*
 * Binds the soil analysis functions to their item numbers in the step registry, each through a
 * lambda that hands on the step context; the numbers are the keys, so the order of the calls
 * carries no meaning.
 */
#include "solver/soilanalysis/register_steps.h"

#include "solver/core/step_registry.h"
#include "solver/soilanalysis/soil_analysis_steps.h"

void registerSoilanalysisSteps(StepRegistry& registry) {
    registry.add(2, [](StepContext& ctx) { BasFlexibilityMatrix::ComputeBearingCapacity(ctx); });
    registry.add(3, [](StepContext& ctx) { BasFlexibilityMatrix::ComputeLimitDepth(ctx); });
    registry.add(5, [](StepContext& ctx) { BasFlexibilityMatrix::ComputePileFlexibility(ctx); });
    registry.add(9, [](StepContext& ctx) { BasFlexibilityMatrix::ComputeNeighbourInfluence(ctx); });
    registry.add(25, [](StepContext& ctx) { BasFlexibilityMatrix::ComputeSoilResults(ctx); });
}
