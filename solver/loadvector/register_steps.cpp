#include "solver/loadvector/register_steps.h"

#include "solver/core/step_registry.h"
#include "solver/loadvector/load_vector_step.h"

void registerLoadvectorSteps(StepRegistry& registry) {
    // A step window that shows the summaries is the loop's host; without one
    // (calculate all in batch) the loop runs through.
    registry.add(0, [](StepContext& ctx) {
        loadvector::RunLoadVectorStep(ctx, dynamic_cast<loadvector::LoadVectorHost*>(&ctx));
    });
}
