// vornalistqe9: the result list program, started alone with an optional
// project, or as the launcher's server with "--automation SOCKET" (hidden
// until MDIShow).
#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "program_common/shell/program_start.h"

int main(int argc, char** argv) { return progshell::runProgram(argc, argv, lists::listProgram()); }
