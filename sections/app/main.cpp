// vornasectionqe9: the section program, started alone with an optional
// project, or as the launcher's server with "--automation SOCKET".
#include <QApplication>

#include <string>

#include "common/core/cls_kalder.h"
#include "common/dialogs/gui_start.h"
#include "platform/automation/transport.h"
#include "platform/core/paths.h"
#include "platform/qt/qt_interaction.h"
#include "program_common/units/bas_units.h"
#include "section_range/gui/frm_section_rang.h"
#include "sections/core/section_project.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_server.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VORNA-قطاعات");
    startCommonGui(app);
    plat::QtInteraction& ui = plat::QtInteraction::install();
    ClsKalder::VORNAProg = VORNAPrograms::VORNASection;
    try {
        BasStart::ReadUnits();
    } catch (...) {
        unitSettings() = UnitSettings{};
    }
    sections::MDISection window;
    ui.setParentWidget(&window);
    ui.setStatusBar(window.StBGraphic);
    section_range::installSectionRangeDialog(&window);
    // Settings files: read from the user's copy, else the shipped default; written
    // to the user's settings folder.
    window.SettingsFolder = plat::withTrailingSeparator(plat::userSettingsFolder());
    auto folderFor = [](const char* name) { return plat::folderOf(plat::settingsFileForRead(name)); };
    try {
        sections::readNumberFormats(folderFor("NOFORMAT"), window.state.settings);
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
    }
    // The office name of the title block, when one is set up (no question at start).
    if (plat::fileExists(plat::settingsFileForRead("Firma"))) {
        try {
            ClsKalder::ReadFirma(window.state.Firma1, window.state.Firma2);
        } catch (...) {
        }
    }
    window.state.settings.legend = sections::readLegendSettings(folderFor("LEGENDE.SEC"));
    window.state.settings.plot = sections::readPlotParameters(folderFor("PLOTPAR.SEC"));
    sections::readDrawingSettings(window.state.settings);
    const std::string automation = plat::automation::automationSocketArgument(argc, argv);
    if (!automation.empty()) {
        window.StartMode = 1;
        if (!sections::serveSectionAutomation(window, automation)) return 3;
    } else {
        window.showMaximized();
        std::string project;
        for (int i = 1; i < argc; ++i) project += (i > 1 ? " " : "") + std::string(argv[i]);
        if (!project.empty()) window.openProject(project);
    }
    const int rc = app.exec();
    plat::automation::stopServing();
    return rc;
}
