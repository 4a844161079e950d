#include "graphics/gui/graphic_server.h"

#include <QApplication>

#include <memory>

#include "common/core/cls_kalder.h"
#include "common/drawing/init_graphic_state.h"
#include "common/ui/program_server.h"
#include "graphics/gui/mdi_graphic.h"
#include "platform/automation/transport.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"

namespace graphics {

namespace {

// The launcher's flags of this program sit in slot 1.
constexpr int kGraphicFlagSlot = 1;

kalder::ProgramServer::Actions graphicActions(MDIGraphic& window) {
    kalder::ProgramServer::Actions a =
        kalder::ProgramServer::windowActions(window, kGraphicFlagSlot, VORNAPrograms::VORNAGraphic);
    // Office name, units or number formats read again: the picture shown is
    // drawn again once the launcher's call is through, so its title block,
    // legend and values and the node values of a double click show the
    // settings in force; a project opened anew has no picture to draw.
    auto redraw = std::make_shared<bool>(false);
    a.open = [&window, redraw](const std::string& path) {
        *redraw = false;
        window.packProjects(path);  // the project being left
        window.openProject(path, true);
    };
    a.resetBars = [&window] { window.ResetToolbars(); };
    // The bar-display switch of the four dock containers: the bars go with the
    // hidden window and come back with it, floating ones too.
    const auto barsShown = [&window](bool on) {
        if (!window.DkcToolbar) return;
        for (int c = 0; c < KalTBar::DockContainers::count(); ++c) (*window.DkcToolbar)[c].setVisible(on);
    };
    a.hide = [&window, barsShown] {
        window.SaveTBar();
        barsShown(false);
        window.hide();
    };
    // The window keeps the state and place its start restored (maximised when
    // none is stored), as a start alone shows it.
    a.beforeShow = [barsShown, before = a.beforeShow] {
        if (before) before();
        barsShown(true);
    };
    a.rereads.units = [redraw] {
        BasStart::ReadUnits();
        *redraw = true;
    };
    a.rereads.numberFormats = [redraw] {
        BasStart::ReadNumberFormats();
        *redraw = true;
    };
    // The title block reads the office lines at every drawing.
    a.rereads.firma = [redraw] { *redraw = true; };
    a.afterShow = [&window, redraw] {
        if (!*redraw) return;
        *redraw = false;
        if (window.project() && window.ControlInitGraphic == InitGraphic::Recorded) {
            window.ControlInitGraphic = InitGraphic::RedrawKeepView;
            window.DrawCurrentGraphic();
        }
    };
    return a;
}

class ClsGraphicExeServer : public kalder::ProgramServer {
public:
    explicit ClsGraphicExeServer(MDIGraphic& window) : ProgramServer(graphicActions(window)) {}
};

}  // namespace

std::shared_ptr<plat::automation::AutoObject> makeClsGraphicExe(MDIGraphic& window) {
    return std::make_shared<ClsGraphicExeServer>(window);
}

bool serveGraphicAutomation(MDIGraphic& window, const std::string& socketName) {
    return plat::automation::serveAutomation(
        socketName, {{"ClsGraphicExe", [&window] { return makeClsGraphicExe(window); }}});
}

}  // namespace graphics
