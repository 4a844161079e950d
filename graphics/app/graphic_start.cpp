/*
 * Describes the graphics program to the common start code and prepares its window. The hooks are
 * declared first; settings are then read before the window is made, and the window is tied to its
 * dialogs and to the user interaction. Tests can take the same road through startGraphicProgram
 * and installGraphicWindow.
 */
#include "graphics/app/graphic_start.h"

#include <QApplication>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "graphics/app/dialog_wiring.h"
#include "graphics/app/result_wiring.h"
#include "contour/core/cls_contour.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/gui/graphic_dialog_hooks.h"
#include "graphics/gui/graphic_server.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/solids/gui/frm_rotation.h"
#include "platform/qt/qt_interaction.h"
#include "program_common/units/bas_units.h"

namespace graphics {

namespace {

// The program's settings before its window; returns the compression flag
// and gives the data folder.
int readGraphicSettings(std::string& dataDir) {
    // Set before the reads below, so that they run with this program as the current one.
    ClsKalder::VORNAProg = VORNAPrograms::VORNAGraphic;
    std::string progrDir;
    CompressFlagTypes compress = CompressFlagTypes::NoCompressedFlag;
    // A failure here does not stop the start: the flag keeps its uncompressed default unless it
    // was already assigned.
    try {
        ClsKalder::DataDirectory(progrDir, dataDir, compress);
    } catch (...) {
    }
    try {
        BasStart::ReadUnits();
    } catch (...) {
        // Back to the defaults as a whole, so that a read broken off halfway leaves no mix of
        // units.
        unitSettings() = UnitSettings{};
    }
    BasStart::ReadNumberFormats();
    ClsKalderUi::GetHelpFileName("vorna");  // in the help language chosen in any program
    return static_cast<int>(compress);
}

}  // namespace

progshell::ProgramDescription<MDIGraphic> graphicProgram() {
    progshell::ProgramDescription<MDIGraphic> d;
    d.title = "VORNA-رسومات";
    d.splashText = "-رسومات";
    d.analysisServices = true;
    d.declareHooks = {declareGraphicHooks, RegisterResultGraphics};
    d.makeWindow = [](const progshell::ProgramArguments& args) {
        std::string dataDir;
        // Comes before the window is constructed, so that its constructor already finds units and
        // number formats read.
        const int compress = readGraphicSettings(dataDir);
        auto window = std::make_unique<MDIGraphic>();
        installGraphicWindow(*window);
        window->CompressFlag = compress;
        window->DataFolder = dataDir;
        if (args.server()) window->setStartMode(1);
        return window;
    };
    d.serve = [](MDIGraphic& window, const std::string& socket) { return serveGraphicAutomation(window, socket); };
    d.startByUser = [](MDIGraphic& window, const progshell::ProgramArguments& args) {
        window.show();  // in the stored state and place
        // Empty when no project was given; the window then opens without one.
        const std::string project = args.projectPath();
        if (!project.empty()) window.openProject(project, false, true);
        return true;
    };
    return d;
}

int startGraphicProgram(QApplication& app) {
    progshell::prepareProgram(app, graphicProgram());
    std::string dataDir;
    // The data folder is dropped here; callers get only the flag.
    return readGraphicSettings(dataDir);
}

void declareGraphicHooks() {
    declareContourHooks();
    declareDispatcherHooks();
    page::declarePageHooks();
    declareGraphicGuiHooks();
    declareSolidsGuiHooks();
}

void installGraphicWindow(MDIGraphic& window) {
    InstallGraphicDialogs(window);
    // The dialogs work on this window: they go with it.
    QObject::connect(&window, &QObject::destroyed, [] {
        // An empty function replaces each dialog's callback, which holds a reference to the
        // window. The handler itself captures nothing, since the window is already being destroyed
        // when it runs.
        for (const std::string& form : graphicDialogForms()) setGraphicDialog(form, {});
        setRotationPreviewSource({});
    });
    // Under another kind of interaction, such as a scripted one, the cast gives null and there is
    // no parent or status bar to set.
    if (auto* ui = dynamic_cast<plat::QtInteraction*>(&plat::interaction())) {
        ui->setParentWidget(&window);
        ui->setStatusBar(window.StBGraphic);
    }
}

}  // namespace graphics
