#include "solver/loadvector/register_steps.h"

#include "solver/core/step_registry.h"
#include "solver/loadvector/load_vector_step.h"

void registerLoadvectorSteps(StepRegistry& registry) {
    registry.add(0, [](StepContext& ctx) { loadvector::RunLoadVectorStep(ctx, nullptr); });
}
