#include "solver/iteration/register_steps.h"

#include "solver/core/solver_services.h"
#include "solver/core/step_registry.h"
#include "solver/iteration/iteration_process.h"
#include "solver/iteration/pile_settlement.h"
#include "solver/soilanalysis/soil_analysis_steps.h"

void registerIterationSteps(StepRegistry& registry) {
    for (int item : {16, 17, 18}) registry.add(item, [](StepContext& ctx) { BasIterationProcess::RunIteration(ctx); });
    registry.add(19, [](StepContext& ctx) { BasNonlinearProcess::AnalyseNonlinearSoil(ctx); });
    registry.add(20, [](StepContext& ctx) { BasNonlinear::AnalysePiledRaft(ctx); });
    // The pile flexibility step starts a piled raft without pile results from
    // the single piles under their share of the loads on a rigid cap.
    soilanalysis::setStartingPileResults(
        [](const std::string& slab, StepContext* form) { return BasPileSettlement::WriteStartingPileResults(slab, form); });
}
