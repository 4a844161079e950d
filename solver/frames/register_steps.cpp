#include "solver/frames/register_steps.h"

#include "solver/core/step_registry.h"
#include "solver/frames/plane_frame.h"
#include "solver/frames/preparing_calc.h"
#include "solver/frames/wall_plate.h"

void registerFramesSteps(StepRegistry& registry) {
    registry.add(1, [](StepContext& ctx) { BasPreparingCalc::PrepareCalculation(ctx); });
    registry.add(26, [](StepContext& ctx) { BasPlaneFrame::AnalysePlaneFrame(ctx); });
    registry.add(27, [](StepContext& ctx) { BasWallPlate::AnalyseWallPlate(ctx); });
}
