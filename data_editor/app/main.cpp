// vornadataqe9: the data editor, started alone with an optional project or by
// the launcher as the server ClsDataExe.
#include <QApplication>

#include <string>

#include "data_editor/app/wiring.h"
#include "data_editor/shell/data_server.h"
#include "data_editor/shell/data_start.h"
#include "data_editor/shell/frm_data.h"
#include "platform/automation/transport.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string automation = plat::automation::automationSocketArgument(argc, argv);
    const int startMode = automation.empty() ? 0 : 1;
    const auto program = DataEditorWiring::StartProgram(app, startMode, startMode != 1);
    DataShell::FrmData& window = *program;
    if (startMode == 1) {
        if (!DataShell::serveDataAutomation(window, automation)) return 3;
    } else {
        window.OpenProjectFromCommand(DataShell::CommandLineProject(argc, argv));
    }
    const int rc = app.exec();
    plat::automation::stopServing();  // the server object goes before its window
    return rc;
}
