#pragma once
class StepRegistry;

// Registers the matrix steps: soil stiffness (8), temperature change (10),
// additional settlement (11), girder stiffness (12), slab stiffness (13),
// slab-and-soil solution (14) and band solution (15).
void registerMatricesSteps(StepRegistry& registry);
