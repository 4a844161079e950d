/*
 * Brings the section program from its settings files to a filled main window and describes it to
 * the shared program shell. makeSectionWindow does this work for both ways in: the description's
 * makeWindow callback and startSectionProgram. The units, number formats and office name have
 * readers of their own because the automation object runs them again on a live window. A failed
 * read does not stop the start: the units fall back to defaults and the office lines stay as they
 * were.
 */
#include "sections/gui/section_start.h"

#include <QApplication>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/qt/qt_interaction.h"
#include "program_common/units/bas_units.h"
#include "section_range/gui/frm_section_rang.h"
#include "sections/core/section_project.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_server.h"

namespace sections {

namespace {

// The folder is looked up for each file name by itself, so the legend may come from the user's
// folder while the plot parameters come from the shipped one.
std::string settingsFolderFor(const char* name) { return plat::folderOf(plat::settingsFileForRead(name)); }

}  // namespace

void declareSectionHooks() {
    // Called when a settings dialog shows, for tests that drive it.
    plat::hookRegistry().declareHook("MDISection::DialogOnShow", "vornasectionqe9", MDISection::DialogOnShow, true);
}

void readSectionUnits() {
    try {
        BasStart::ReadUnits();
    } catch (...) {
        // Any exception replaces the whole global set, so no mix of newly read and older units is
        // left behind.
        unitSettings() = UnitSettings{};
    }
}

void readSectionNumberFormats(MDISection& window) { readNumberFormats(window.state.settings); }

void readSectionFirma(MDISection& window, bool always) {
    if (!always && !plat::fileExists(plat::settingsFileForRead("Firma"))) return;
    try {
        std::string f1, f2;
        ClsKalder::ReadFirma(f1, f2);
        // Both lines are copied only after the read has succeeded; an exception before this leaves
        // the old pair together.
        window.state.Firma1 = f1, window.state.Firma2 = f2;
    } catch (...) {
        // the lines read before stay
    }
}

namespace {

std::unique_ptr<MDISection> makeSectionWindow(int startMode) {
    ClsKalder::VORNAProg = VORNAPrograms::VORNASection;
    readSectionUnits();
    ClsKalderUi::GetHelpFileName("vorna");  // in the help language chosen in any program
    // The program folder, the data folder and its packing bits.
    std::string progrDir, dataDir;
    CompressFlagTypes compress = CompressFlagTypes::NoCompressedFlag;
    try {
        ClsKalder::DataDirectory(progrDir, dataDir, compress);
    } catch (...) {
        // The call may have changed the flag before it failed, so it is set back; the start goes
        // on with whatever dataDir holds, empty if nothing was stored.
        compress = CompressFlagTypes::NoCompressedFlag;
    }
    auto window = std::make_unique<MDISection>();
    window->StartMode = startMode;
    window->CompressFlag = static_cast<int32_t>(compress);
    window->DataFolder = dataDir;
    window->SetProgramBar();
    // Only the Qt interaction can take a parent window and a status bar; for another kind the cast
    // gives null and the step is left out. The raw pointers stay valid after the return, since the
    // unique_ptr moves and the window does not.
    if (auto* ui = dynamic_cast<plat::QtInteraction*>(&plat::interaction())) {
        ui->setParentWidget(window.get());
        ui->setStatusBar(window->StBGraphic);
    }
    section_range::installSectionRangeDialog(window.get());
    window->RefreshPrinterInfo();
    // Settings files: read from the user's copy, else the shipped default;
    // written to the user's settings folder.
    window->SettingsFolder = plat::withTrailingSeparator(plat::userSettingsFolder());
    readSectionNumberFormats(*window);
    readSectionFirma(*window, false);
    window->state.settings.legend = readLegendSettings(settingsFolderFor("LEGENDE.SEC"));
    window->state.settings.plot = readPlotParameters(settingsFolderFor("PLOTPAR.SEC"));
    readDrawingSettings(window->state.settings);
    return window;
}

}  // namespace

progshell::ProgramDescription<MDISection> sectionProgram() {
    progshell::ProgramDescription<MDISection> d;
    d.title = "VORNA-قطاعات";
    d.splashText = "- قطاعات";
    d.analysisServices = true;
    d.declareHooks = {section_range::declareSectionRangeHooks, declareSectionHooks};
    d.makeWindow = [](const progshell::ProgramArguments& args) { return makeSectionWindow(args.startMode()); };
    d.serve = [](MDISection& window, const std::string& socket) { return serveSectionAutomation(window, socket); };
    d.startByUser = [](MDISection& window, const progshell::ProgramArguments& args) {
        window.show();  // in the stored state and place
        const std::string project = args.projectPath();
        // Without a project path the window simply stays open with none loaded, and the start
        // still counts as done.
        if (!project.empty()) window.openProject(project);
        return true;
    };
    return d;
}

std::unique_ptr<MDISection> startSectionProgram(QApplication& app, int startMode) {
    // The description serves only to prepare the application here; the window is made directly
    // with the caller's startMode, and showing it is left to the caller.
    progshell::prepareProgram(app, sectionProgram());
    return makeSectionWindow(startMode);
}

}  // namespace sections
