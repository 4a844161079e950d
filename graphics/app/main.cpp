// vornagraphicqe9: the result graphics program, started alone with an
// optional project, or as the launcher's server with "--automation SOCKET".
#include <QApplication>

#include <string>

#include "analysis/services/vorna_class.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/graphic_server.h"
#include "graphics/gui/mdi_graphic.h"
#include "platform/automation/transport.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string automation = plat::automation::automationSocketArgument(argc, argv);
    const int compress = graphics::startGraphicProgram(app, automation.empty());
    graphics::MDIGraphic window;
    graphics::installGraphicWindow(window);
    window.CompressFlag = compress;
    if (!automation.empty()) {
        window.setStartMode(1);
        if (!graphics::serveGraphicAutomation(window, automation)) return 3;
    } else {
        VORNAClass::EndSplash();
        window.showMaximized();
        std::string project;
        for (int i = 1; i < argc; ++i) project += (i > 1 ? " " : "") + std::string(argv[i]);
        if (!project.empty()) window.openProject(project);
    }
    const int rc = app.exec();
    plat::automation::stopServing();
    return rc;
}
