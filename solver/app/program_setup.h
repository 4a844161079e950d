// The solver program's start-up shared by the program and its window tour:
// the step modules and the windows of the other modules that were built.
#pragma once

class QApplication;
class StepRegistry;
class frmSolver;

namespace solver {

// Registers the steps of every step module linked into the program.
void registerProgramSteps(StepRegistry& registry);

// The windows and dialogs of the other modules (never in the batch run,
// which takes the defaults without a display).
void installProgramWindows(frmSolver& window);

// The window start-up of the program (common and analysis libraries: texts,
// direction, style, splash, project check, their hooks) and the settings store.
void startSolverGui(QApplication& app);

}  // namespace solver
