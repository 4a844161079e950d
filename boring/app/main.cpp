// Start of the boring program: edit mode when the data editor starts it with its
// marker, view and print mode otherwise.
#include "boring/gui/mdi_graphic.h"
#include "boring_start.h"
#include "program_common/shell/program_start.h"

int main(int argc, char** argv) { return progshell::runProgram(argc, argv, vornaboring::boringProgram()); }
