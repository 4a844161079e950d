#include "solver/core/batch_run.h"

#include "platform/core/paths.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_dispatcher.h"

namespace solver {

int runCalculateAll(const std::string& projectFile, const StepRegistry& registry, std::ostream& err) {
    OpenHost openHost;
    SolverProjectState& p = solverProject();
    p.OpenFromLauncher = true;  // no completeness dialog in a batch run
    const ProjectSnapshot before = ProjectSnapshot::take();
    if (!VORNAFile(projectFile)) {
        err << "vornasolverqe9: \"" << projectFile << "\" is not an existing .PO1 or .PO2 project file\n";
        return 2;
    }
    const OpenOutcome opened = OpenProject(openHost, before);
    p.OpenFromLauncher = false;
    if (!opened.changed) {
        err << "vornasolverqe9: the project \"" << projectFile << "\" could not be read\n";
        return 2;
    }
    if (!opened.menuEnabled) {
        err << "vornasolverqe9: the project \"" << projectFile << "\" cannot be calculated\n";
        return 2;
    }
    StepHost host;
    StepDispatcher dispatcher(registry, host);
    dispatcher.applyOpen(opened);
    const StepCommandResult result = dispatcher.RunCalculationStep(kCalculateAllItem);
    if (result.completed) {
        err << "vornasolverqe9: every step of \"" << p.Proda << "\" ended successfully\n";
        return 0;
    }
    if (result.failedItem >= 0)
        err << "vornasolverqe9: step " << result.failedItem << " \"" << result.failedTitle << "\" failed\n";
    else
        err << "vornasolverqe9: calculate all did not complete\n";
    return 1;
}

}  // namespace solver
