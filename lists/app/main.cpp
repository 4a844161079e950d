// vornalistqe9: the result list program, started alone with an optional
// project, or as the launcher's server with "--automation SOCKET".
#include <QApplication>

#include <string>

#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_server.h"
#include "lists/gui/list_start.h"
#include "platform/automation/transport.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // "--automation SOCKET": the launcher's server, hidden until MDIShow.
    const std::string automation = plat::automation::automationSocketArgument(argc, argv);
    std::unique_ptr<lists::FrmListMain> window = lists::startListProgram(app, automation.empty() ? 0 : 1);
    if (!automation.empty()) {
        if (!lists::serveListAutomation(*window, automation)) return 3;
    } else {
        window->show();
        std::string project;
        for (int i = 1; i < argc; ++i) project += (i > 1 ? " " : "") + std::string(argv[i]);
        if (!project.empty()) window->openProject(project);
    }
    const int rc = app.exec();
    plat::automation::stopServing();  // the server object goes before its window
    return rc;
}
