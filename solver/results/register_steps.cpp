/*
 * Binds result items 21, 22 and 23 to one driver and gives the registry its remover of negative
 * contact pressures.
 */
#include "solver/results/register_steps.h"

#include "solver/core/step_registry.h"
#include "solver/results/control_step.h"

void registerResultsSteps(StepRegistry& registry) {
    for (int item : {21, 22, 23}) registry.add(item, [](StepContext& ctx) { BasControl::runResultStep(ctx); });
    registry.setNegativePressureRemover([](StepContext& ctx) { return BasControl::removeNegativePressuresRound(ctx); });
}
