#pragma once
class StepRegistry;

// The soil kernel computes no menu step of its own; the soil steps call it.
void registerSoilkernelSteps(StepRegistry& registry);
