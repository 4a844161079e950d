#pragma once
// The list program on the start road, as its main runs it: the window
// start-up with the analysis services, the list program's own hooks, the
// settings readers and the main window.
#include <memory>

#include "program_common/shell/program_start.h"

class QApplication;

namespace lists {

class FrmListMain;

// The list program's hooks in the registry (the main window's end of the
// program, declared by each window while it lives).
void declareListHooks();

// Units and number formats: the user's copy, else the shipped default; a
// failure keeps the defaults (reported for a damaged number format file).
void readListUnits();
void readListNumberFormats();

// The list program as the start road takes it: the analysis services, the
// splash, the main window (hidden for the launcher's server), the server or
// the command line's project. The text editor is reached through the
// automation transport.
progshell::ProgramDescription<FrmListMain> listProgram();

// The road up to the main window, not yet shown (startMode 0) or hidden for
// the launcher's server (1).
std::unique_ptr<FrmListMain> startListProgram(QApplication& app, int startMode);

}  // namespace lists
