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

// The malloc arenas of the process, capped before its first worker thread:
// glibc gives every thread that allocates an arena of 64 MB of address space,
// up to eight per core, and keeps them after the thread has ended, so that a
// run's address space grows with the worker and sync threads of its steps to
// gigabytes it never touches, and a limit on it (ulimit -v) fails a large
// raft though its memory would do. The threads compute on buffers made before
// them: a few arenas serve them. Returns the cap set (0 where there is none).
inline constexpr int kMallocArenas = 4;
int limitMallocArenas();

// The solver as the start road takes it: title, splash, the analysis
// services, the window with the project of the command line, the server
// ClsSolverExe, and "--calculate-all PROJECT" without any window.
progshell::ProgramDescription<SolverProgram> solverProgram();

}  // namespace solver
