#pragma once
class StepRegistry;

// The soil kernel computes no menu step of its own; the soil steps call it.
// Registering it installs the settlements of compression-index soil that the
// slab-and-soil solution needs.
void registerSoilkernelSteps(StepRegistry& registry);

// Installs AssembleFlexibilityMatrix as the compression-index settlement of the matrix steps.
void installCompressionSettlement();
