#pragma once
// Connects the data editor's main window to the net editor, the data tables and
// the data dialogs, and installs the services the readers need.
#include <memory>
#include <string>

#include "program_common/shell/program_start.h"

class QApplication;
class QWidget;
class NetEditorWindow;

namespace DataShell {
class FrmData;
}

namespace DataEditorWiring {

// Declares the hooks of the data editor's libraries and installs those that
// need no main window.
void Install();
// The hooks that go to the main window.
void InstallOnMainWindow(DataShell::FrmData& window);

// The data editor as the start road takes it: the analysis services (splash
// "- معطيات", project check), the hooks of its libraries, the settings files,
// the main window (shown unless it is the launcher's server), the server
// ClsDataExe or the command line's project.
progshell::ProgramDescription<DataShell::FrmData> dataEditorProgram();

// The road without the event loop, for tests that start the program again
// and again in one process: startMode 0 as main runs it without a command
// line; 1 up to the server's hidden window, which the caller serves.
std::unique_ptr<DataShell::FrmData> StartProgram(QApplication& app, int startMode);

// A command of the net editor that another module handles ("Mnutable(n)",
// "mnuEditNode(n)", "MnuFoundation(n)", "MnuLoadWithFormula(n)",
// "MnuBoringZone(n)", the generation items, "mnuDistributingLoad",
// "mnuElementData"). False when the key is none of them.
bool NetEditorCommand(NetEditorWindow& editor, const std::string& key);

}  // namespace DataEditorWiring
