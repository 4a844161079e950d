// The solver program's start-up shared by the program and its window tour:
// the step modules and the windows of the other modules that were built, and
// the program's description for the start road.
#pragma once

#include <memory>

#include "program_common/shell/program_start.h"
#include "solver/core/step_registry.h"

class frmSolver;

namespace solver {

// What the solver's start makes: the steps and the main window working on them.
struct SolverProgram {
    StepRegistry registry;
    std::unique_ptr<frmSolver> window;
    ~SolverProgram();
};

// Registers the steps of every step module linked into the program.
void registerProgramSteps(StepRegistry& registry);

// The windows and dialogs of the other modules (never in the batch run,
// which takes the defaults without a display).
void installProgramWindows(frmSolver& window);

// The solver as the start road takes it: title, splash, the analysis
// services, the window with the project of the command line, the server
// ClsSolverExe, and "--calculate-all PROJECT" without any window.
progshell::ProgramDescription<SolverProgram> solverProgram();

}  // namespace solver
