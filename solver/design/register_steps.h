#pragma once
class StepRegistry;

// Registers the slab design step (item 24: bending reinforcement at the nodes
// and punching shear at the columns).
void registerDesignSteps(StepRegistry& registry);
