#pragma once
// The one start-up call of a program with windows: Qt's Arabic texts,
// direction, locale, style and icon theme (plat::startGuiProgram) and every
// window hook of the common library's services objects
// (installCommonDialogHooks). Call it right after making the QApplication,
// before the splash and the main window.
#include "platform/qt/qt_program_start.h"

class QApplication;

void startCommonGui(QApplication& app, const plat::GuiStartOptions& options = {});
