#pragma once
class StepRegistry;

// Registers the result step (items 21, 22, 23: deformations with internal
// forces and/or contact pressures) and the removal of negative contact
// pressures between its rounds.
void registerResultsSteps(StepRegistry& registry);
