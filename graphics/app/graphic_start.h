#pragma once
// The graphics program on the start road, as main runs it: the analysis
// services, the hooks of the program's libraries and the result graphics,
// then the settings, units and number formats, the main window with its
// share of the hooks, and the server or the command line's project.
#include <string>

#include "program_common/shell/program_start.h"

class QApplication;

namespace graphics {

class MDIGraphic;

// The program as the start road takes it.
progshell::ProgramDescription<MDIGraphic> graphicProgram();

// The road up to the window, for tests and benchmarks that make windows of
// their own (each through installGraphicWindow); returns the compression
// flag of the data folder.
int startGraphicProgram(QApplication& app);
// The window's dialogs and preview, the interaction's parent and status bar.
void installGraphicWindow(MDIGraphic& window);
// Declares the hooks of the program's libraries (contours, dispatcher, page,
// window, 3D view) in the hook registry.
void declareGraphicHooks();

}  // namespace graphics
