/*
 * Binds three step numbers of the run to the soil computations; each lambda holds no state and
 * passes the step's context straight on.
 */
#include "solver/soilsteps/register_steps.h"

#include "solver/core/step_registry.h"
#include "solver/soilsteps/soil_steps.h"

void registerSoilstepsSteps(StepRegistry& registry) {
    registry.add(4, [](StepContext& ctx) { BasFlexibilityMatrix::ComputeSubgradeModuli(ctx); });
    registry.add(6, [](StepContext& ctx) { BasFlexibilityMatrix::ComputeSoilFlexibility(ctx); });
    registry.add(7, [](StepContext& ctx) { BasFlexibilityMatrix::ComputeSystemFlexibility(ctx); });
}
