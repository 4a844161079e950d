/*
 * Binds step number 24 to the slab design routine in the registry.
 */
#include "solver/design/register_steps.h"

#include "solver/core/step_registry.h"
#include "solver/design/design_step.h"

void registerDesignSteps(StepRegistry& registry) {
    registry.add(24, [](StepContext& ctx) { BasSlabRft::DesignSlab(ctx); });
}
