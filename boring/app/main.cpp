// Start of the boring program: edit mode when the data editor starts it with its
// marker, view and print mode otherwise.
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>
#include <string>
#include <vector>

#include "boring/core/boring_shell.h"
#include "boring/gui/mdi_graphic.h"
#include "boring_start.h"
#include "boring_lib/core/pelora_class.h"
#include "boring_lib/splash/frm_pelora_splash.h"
#include "common/core/cls_kalder.h"
#include "common/dialogs/dialog_hooks.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_settings_store.h"

int main(int argc, char** argv) {
    using namespace vornaboring;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(kProgramTitle));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    plat::QtSettingsStore::install();
    plat::QtInteraction& ui = plat::QtInteraction::install();
    installCommonDialogHooks();
    installPeloraSplash();

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const StartArguments a = ParseStartArguments(args);
    ClsKalder::VORNAProg = VORNAPrograms::VORNAPELORA;
    state().Mode = a.Mode;
    const QString script = qEnvironmentVariable("VORNA_BORING_SCRIPT");
    if (a.Mode != ProgramMode::EditMode && !a.FromGraphics && script.isEmpty())
        PELORAClass::ShowSplash(kProgramTitle);

    if (!script.isEmpty()) InstallScriptInteraction();
    MDIGraphic window;
    ui.setParentWidget(&window);
    ui.setStatusBar(window.StBGraphic);
    window.showMaximized();
    StartProgram(window, args);
    if (!script.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, script] { RunScript(window, script.toStdString()); });
    }
    if (window.exited()) return 0;
    return app.exec();
}
