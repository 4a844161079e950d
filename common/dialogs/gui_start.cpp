/*
 * Runs the platform's GUI start first, then installs the common dialog hooks.
 */
#include "common/dialogs/gui_start.h"

#include "common/dialogs/dialog_hooks.h"

void startCommonGui(QApplication& app, const plat::GuiStartOptions& options) {
    plat::startGuiProgram(app, options);
    installCommonDialogHooks();
}
