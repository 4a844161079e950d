// vornalistqe9: the result list program, started alone with an optional project.
#include <QApplication>

#include <string>

#include "lists/gui/frm_list_main.h"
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
    lists::FrmListMain window;
    ui.setParentWidget(&window);
    window.show();
    std::string project;
    for (int i = 1; i < argc; ++i) project += (i > 1 ? " " : "") + std::string(argv[i]);
    if (!project.empty()) window.openProject(project);
    return app.exec();
}
