// The text editor: started directly with a file, or for an automation client
// (--automation).
#include "program_common/shell/program_start.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/mdi_editor.h"

int main(int argc, char** argv) { return progshell::runProgram(argc, argv, texted::textEditorProgram()); }
