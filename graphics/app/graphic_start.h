#pragma once
// The graphics program's start-up, as main runs it: the common start-up of
// the windows, settings, units and number formats, the result graphics and
// every hook of the program's libraries; then the window's own share.
#include <string>

class QApplication;

namespace graphics {

class MDIGraphic;

// Before the main window is made; the splash shows when asked. Returns the
// compression flag of the data folder.
int startGraphicProgram(QApplication& app, bool splash = false);
// The window's dialogs and preview, the interaction's parent and status bar.
void installGraphicWindow(MDIGraphic& window);
// Declares the hooks of the program's libraries (contours, dispatcher, page,
// window, 3D view) in the hook registry.
void declareGraphicHooks();

}  // namespace graphics
