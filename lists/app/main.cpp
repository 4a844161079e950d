// vornalistqe9: the result list program, started alone with an optional project.
#include <QApplication>

#include <string>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_server.h"
#include "platform/automation/transport.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_program_start.h"
#include "program_common/units/bas_units.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VORNA-جداول");
    plat::startGuiProgram(app);
    plat::QtInteraction& ui = plat::QtInteraction::install();
    try {
        BasStart::ReadUnits();
    } catch (...) {
        unitSettings() = UnitSettings{};
    }
    BasStart::ReadNumberFormats(QCoreApplication::applicationDirPath().toStdString() + "/");
    installKalderUiHooks();
    ClsKalder::VORNAProg = VORNAPrograms::VORNAList;
    // "--automation SOCKET": the launcher's server, hidden until MDIShow.
    const std::string automation = plat::automation::automationSocketArgument(argc, argv);
    lists::FrmListMain window(nullptr, automation.empty() ? 0 : 1);
    ui.setParentWidget(&window);
    if (!automation.empty()) {
        if (!lists::serveListAutomation(window, automation)) return 3;
    } else {
        window.show();
        std::string project;
        for (int i = 1; i < argc; ++i) project += (i > 1 ? " " : "") + std::string(argv[i]);
        if (!project.empty()) window.openProject(project);
    }
    const int rc = app.exec();
    plat::automation::stopServing();  // the server object goes before its window
    return rc;
}
