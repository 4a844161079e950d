#include "graphics/app/graphic_start.h"

#include <QApplication>

#include "analysis/services/vorna_class.h"
#include "analysis/splash/analysis_gui_start.h"
#include "common/core/cls_kalder.h"
#include "graphics/app/dialog_wiring.h"
#include "graphics/app/result_wiring.h"
#include "contour/core/cls_contour.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/gui/graphic_dialog_hooks.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/solids/gui/frm_rotation.h"
#include "platform/qt/qt_interaction.h"
#include "program_common/units/bas_units.h"

namespace graphics {

int startGraphicProgram(QApplication& app, bool splash) {
    QApplication::setApplicationName("VORNA-رسومات");
    startAnalysisGui(app);
    plat::QtInteraction::install();
    ClsKalder::VORNAProg = VORNAPrograms::VORNAGraphic;
    if (splash) VORNAClass::ShowSplash("-رسومات");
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
    declareGraphicHooks();
    RegisterResultGraphics();
    return static_cast<int>(compress);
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
        for (const std::string& form : graphicDialogForms()) setGraphicDialog(form, {});
        setRotationPreviewSource({});
    });
    if (auto* ui = dynamic_cast<plat::QtInteraction*>(&plat::interaction())) {
        ui->setParentWidget(&window);
        ui->setStatusBar(window.StBGraphic);
    }
}

}  // namespace graphics
