#pragma once
class StepRegistry;

// Registers the load-vector step (item 0).
void registerLoadvectorSteps(StepRegistry& registry);
