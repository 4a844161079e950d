#pragma once
class StepRegistry;

// Registers the soil steps: subgrade moduli (item 4), soil flexibility (item 6),
// system flexibility (item 7).
void registerSoilstepsSteps(StepRegistry& registry);
