// vornagraphicqe9: the result graphics program, started alone with an
// optional project, or as the launcher's server with "--automation SOCKET".
#include <QApplication>

#include <string>

#include "common/core/cls_kalder.h"
#include "analysis/services/vorna_class.h"
#include "analysis/splash/analysis_gui_start.h"
#include "graphics/app/dialog_wiring.h"
#include "graphics/app/result_wiring.h"
#include "graphics/gui/graphic_server.h"
#include "graphics/gui/mdi_graphic.h"
#include "platform/automation/transport.h"
#include "platform/qt/qt_interaction.h"
#include "program_common/units/bas_units.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VORNA-رسومات");
    startAnalysisGui(app);
    plat::QtInteraction& ui = plat::QtInteraction::install();
    ClsKalder::VORNAProg = VORNAPrograms::VORNAGraphic;
    const std::string automation = plat::automation::automationSocketArgument(argc, argv);
    if (automation.empty()) VORNAClass::ShowSplash("-رسومات");
    std::string progrDir, dataDir;
    CompressFlagTypes compress = CompressFlagTypes::NoCompressedFlag;
    try {
        ClsKalder::DataDirectory(progrDir, dataDir, compress);
    } catch (...) {
    }
    try {
        BasStart::ReadUnits();
    } catch (...) {
        unitSettings() = UnitSettings{};
    }
    BasStart::ReadNumberFormats(QCoreApplication::applicationDirPath().toStdString() + "/");
    graphics::RegisterResultGraphics();
    graphics::MDIGraphic window;
#ifdef VORNA_GRAPHIC_DIALOGS
    graphics::InstallGraphicDialogs(window);
#endif
    window.CompressFlag = static_cast<int32_t>(compress);
    ui.setParentWidget(&window);
    ui.setStatusBar(window.StBGraphic);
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
