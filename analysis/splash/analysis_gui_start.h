#pragma once
// Start-up of the windows of a program built on the analysis library (data
// editor, solver, graphics, lists, sections): the common start-up
// (startCommonGui: Qt's Arabic texts, direction, locale, style, icon theme,
// the common hooks), the splash window behind VORNAClass::ShowSplash and the
// missing-data list behind VORNAClass::ShowProjectCheck.
// Call it once right after making the QApplication.
#include "common/dialogs/gui_start.h"

void startAnalysisGui(QApplication& app, const plat::GuiStartOptions& options = {});

// Declares the analysis library's hooks in the hook registry.
void declareAnalysisHooks();
