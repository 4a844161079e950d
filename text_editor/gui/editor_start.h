#pragma once
// The text editor on the start road, as its main runs it: the common window
// start-up (Arabic Qt texts, right to left, style, icons, the common
// library's hooks; no analysis services, no splash), the settings store, the
// interaction, the editor's hooks and the main window with the file of the
// command line, or the server of an automation client.
#include <string>

#include "program_common/shell/program_start.h"

namespace texted {

class MDIEditor;

// Declares the editor's hooks in the hook registry.
void declareTextEditorHooks();

// The editor as the start road takes it. The whole command line is the
// file's path (not split at blanks, no quotes removed); "--automation
// SOCKET": the client's server, shown by its first MDIShow.
progshell::ProgramDescription<MDIEditor> textEditorProgram();

}  // namespace texted
