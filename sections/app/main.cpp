// vornasectionqe9: the section program, started alone with an optional
// project, or as the launcher's server with "--automation SOCKET".
#include <QApplication>

#include <string>

#include "platform/automation/transport.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_server.h"
#include "sections/gui/section_start.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string automation = plat::automation::automationSocketArgument(argc, argv);
    std::unique_ptr<sections::MDISection> window = sections::startSectionProgram(app, automation.empty() ? 0 : 1);
    if (!automation.empty()) {
        if (!sections::serveSectionAutomation(*window, automation)) return 3;
    } else {
        window->showMaximized();
        std::string project;
        for (int i = 1; i < argc; ++i) project += (i > 1 ? " " : "") + std::string(argv[i]);
        if (!project.empty()) window->openProject(project);
    }
    const int rc = app.exec();
    plat::automation::stopServing();
    return rc;
}
