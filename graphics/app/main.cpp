// vornagraphicqe9: the result graphics program, started alone with an
// optional project, or as the launcher's server with "--automation SOCKET".
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "program_common/shell/program_start.h"

int main(int argc, char** argv) { return progshell::runProgram(argc, argv, graphics::graphicProgram()); }
