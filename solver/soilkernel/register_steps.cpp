#include "solver/soilkernel/register_steps.h"

void registerSoilkernelSteps(StepRegistry& /*registry*/) {}
