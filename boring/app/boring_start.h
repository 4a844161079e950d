#pragma once
// Start of the boring program: run mode from the arguments, settings, the main
// window, and the file of the command line or a new data set.
#include <memory>
#include <string>
#include <vector>

#include "program_common/shell/program_start.h"

class QApplication;

namespace vornaboring {

class MDIGraphic;

// The boring program as the start road takes it: the common window start-up
// (no analysis services: its splash is the boring library's), the hooks of
// the boring class library and of the program, the main window and
// StartProgram with the command line, then the script of a run without a
// user (VORNA_BORING_SCRIPT). No automation server.
progshell::ProgramDescription<MDIGraphic> boringProgram();

// The whole road with these arguments, without the event loop. The window is
// shown; exited() tells whether it has ended.
std::unique_ptr<MDIGraphic> StartBoringProgram(QApplication& app, const std::vector<std::string>& args);

// Declares the program's own hooks (all with a working default).
void declareBoringProgramHooks();

// Runs the start-up in the window; returns the parsed file argument's outcome.
void StartProgram(MDIGraphic& window, const std::vector<std::string>& args);

// Script lines for runs without a user (tests and batch use), one command a line:
// "answer N" queues the answer of the next question, "insert PATH" inserts the
// borings of a boring file after the last boring and confirms the dialog,
// "key KEY" runs a menu command, "shot PATH" saves a picture of the window.
void RunScript(MDIGraphic& window, const std::string& scriptPath);
// The batch interaction of a scripted run, installed before the start-up.
void InstallScriptInteraction();

}  // namespace vornaboring
