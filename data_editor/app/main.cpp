// vornadataqe9: the data editor, started alone with an optional project or by
// the launcher as the server ClsDataExe.
#include <QApplication>

#include <string>

#include "analysis/services/vorna_class.h"
#include "data_editor/app/wiring.h"
#include "data_editor/shell/data_server.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/data_start.h"
#include "data_editor/shell/frm_data.h"
#include "platform/automation/transport.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_settings_store.h"
#include "common/dialogs/gui_start.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(DataShell::kAppTitle));
    startCommonGui(app);
    plat::QtSettingsStore::install();
    plat::QtInteraction& ui = plat::QtInteraction::install();
    const std::string automation = plat::automation::automationSocketArgument(argc, argv);
    const int startMode = automation.empty() ? 0 : 1;
    if (startMode != 1) VORNAClass::ShowSplash("- معطيات");
    DataShell::ReadStartupSettings();
    DataEditorWiring::Install();
    DataShell::FrmData window;
    ui.setParentWidget(&window);
    DataShell::StartMainWindow(window, startMode);
    VORNAClass::EndSplash();
    if (startMode == 1) {
        if (!DataShell::serveDataAutomation(window, automation)) return 3;
    } else {
        window.OpenProjectFromCommand(DataShell::CommandLineProject(argc, argv));
    }
    const int rc = app.exec();
    plat::automation::stopServing();  // the server object goes before its window
    return rc;
}
