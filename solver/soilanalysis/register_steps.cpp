#include "solver/soilanalysis/register_steps.h"

#include "solver/core/step_registry.h"

void registerSoilanalysisSteps(StepRegistry&) {}
