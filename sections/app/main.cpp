// vornasectionqe9: the section program, started alone with an optional
// project, or as the launcher's server with "--automation SOCKET".
#include "program_common/shell/program_start.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"

int main(int argc, char** argv) { return progshell::runProgram(argc, argv, sections::sectionProgram()); }
