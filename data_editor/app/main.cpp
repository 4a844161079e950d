// vornadataqe9: the data editor, started alone with an optional project or by
// the launcher as the server ClsDataExe.
#include "data_editor/app/wiring.h"
#include "data_editor/shell/frm_data.h"
#include "program_common/shell/program_start.h"

int main(int argc, char** argv) { return progshell::runProgram(argc, argv, DataEditorWiring::dataEditorProgram()); }
