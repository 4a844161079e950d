#pragma once
// Connects the data editor's main window to the net editor, the data tables and
// the data dialogs, and installs the services the readers need.
#include <memory>
#include <string>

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

// The program's start-up as main runs it: the common Qt start-up, the
// settings files, the hooks, the main window (shown unless startMode is 1).
std::unique_ptr<DataShell::FrmData> StartProgram(QApplication& app, int startMode, bool splash = false);

// A command of the net editor that another module handles ("Mnutable(n)",
// "mnuEditNode(n)", "MnuFoundation(n)", "MnuLoadWithFormula(n)",
// "MnuBoringZone(n)", the generation items, "mnuDistributingLoad",
// "mnuElementData"). False when the key is none of them.
bool NetEditorCommand(NetEditorWindow& editor, const std::string& key);

}  // namespace DataEditorWiring
