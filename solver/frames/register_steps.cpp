/*
 * Enters three calculation steps in the registry, each wrapped so that it runs through
 * matrices::runGuarded.
 */
#include "solver/frames/register_steps.h"

#include "solver/core/step_registry.h"
#include "solver/frames/plane_frame.h"
#include "solver/frames/preparing_calc.h"
#include "solver/frames/wall_plate.h"
#include "solver/matrices/matrix_steps.h"

void registerFramesSteps(StepRegistry& registry) {
    auto guarded = [](void (*step)(StepContext&)) {
        // The function pointer is captured by value, so the stored handler does not depend on this
        // function's locals.
        return [step](StepContext& ctx) { matrices::runGuarded(ctx, step); };
    };
    registry.add(1, guarded(&BasPreparingCalc::PrepareCalculation));
    registry.add(26, guarded(&BasPlaneFrame::AnalysePlaneFrame));
    registry.add(27, guarded(&BasWallPlate::AnalyseWallPlate));
}
