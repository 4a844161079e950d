#pragma once
class StepRegistry;
// Items 16 to 20: the contact-pressure iterations and the nonlinear analyses.
void registerIterationSteps(StepRegistry& registry);
