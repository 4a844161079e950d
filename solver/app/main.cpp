// Start of the solver: the main window with the project named on the command
// line, or "--calculate-all PROJECT" without any window.
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"

int main(int argc, char** argv) { return progshell::runProgram(argc, argv, solver::solverProgram()); }
