// Start of the launcher: one instance per user, the tray window, then the
// group's start-up; it lives on its tray menu and on the programs' calls.
#include "launcher/app/launcher_start.h"
#include "program_common/shell/program_start.h"

int main(int argc, char** argv) { return progshell::runProgram(argc, argv, launcher::launcherProgram()); }
