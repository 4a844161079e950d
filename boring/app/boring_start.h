#pragma once
// Start of the boring program: run mode from the arguments, settings, the main
// window, and the file of the command line or a new data set.
#include <string>
#include <vector>

namespace vornaboring {

class MDIGraphic;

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
