#pragma once
// The list program's start-up, as its main runs it: the common window
// start-up with the common library's hooks, the list program's own hooks,
// the settings readers and the main window.
#include <memory>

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

// Everything up to the main window, hidden (startMode 1, the launcher's
// server) or not yet shown (0). The text editor is reached through the
// automation transport.
std::unique_ptr<FrmListMain> startListProgram(QApplication& app, int startMode);

}  // namespace lists
