#pragma once
class StepRegistry;

// Registers the soil analysis steps: bearing capacity (item 2), limit depth (3),
// pile flexibility (5), neighbour influence (9) and soil results (25).
void registerSoilanalysisSteps(StepRegistry& registry);
