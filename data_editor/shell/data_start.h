#pragma once
// Start of the data editor: identity of the process, the settings files, the
// undo journal's files, recent files and the bar layout of the main window.
#include <string>

namespace DataShell {

class FrmData;

// Reads every settings file (the program's defaults when missing).
void ReadStartupSettings();
// The steps after the window exists; startMode 1 = server of the launcher.
void StartMainWindow(FrmData& window, int startMode);
// The project path of the command line: the one argument as it stands.
std::string CommandLineProject(int argc, char** argv);

}  // namespace DataShell
