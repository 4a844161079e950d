#include "graphics/gui/graphic_server.h"

#include <QApplication>

#include "common/core/cls_kalder.h"
#include "graphics/gui/mdi_graphic.h"
#include "platform/automation/transport.h"
#include "program_common/units/bas_units.h"

namespace graphics {

namespace {

using plat::automation::Args;
using plat::automation::AutoObject;
using plat::automation::Value;

class ClsGraphicExeServer : public plat::automation::DispatchObject {
public:
    explicit ClsGraphicExeServer(MDIGraphic& window) {
        property(
            "VORNAGroup", [&window](Args&) { return window.group() ? Value(window.group()) : Value(); },
            [&window](Args& a) {
                window.setGroup(arg(a, a.empty() ? 0 : a.size() - 1).toObject());
                return Value();
            });
        method("MDIHide", [&window](Args&) {
            window.SaveTBar();
            window.hide();
            return Value();
        });
        method("SetProgFocus", [&window](Args&) {
            window.showNormal();
            window.raise();
            window.activateWindow();
            return Value();
        });
        method("MDIShow", [&window](Args& a) {
            window.setStartMode(1);
            ClsKalder::VORNAProg = VORNAPrograms::VORNAGraphic;
            // The launcher's change flags of this program (flag index 1).
            if (auto g = window.group()) {
                try {
                    if (g->get("Update_NumberFormat", {Value(1)}).toBool()) {
                        BasStart::ReadNumberFormats(QCoreApplication::applicationDirPath().toStdString() + "/");
                        g->let("Update_NumberFormat", {Value(1), Value(false)});
                    }
                    if (g->get("Update_mnuUnits", {Value(1)}).toBool()) {
                        BasStart::ReadUnits();
                        g->let("Update_mnuUnits", {Value(1), Value(false)});
                    }
                } catch (...) {
                }
            }
            window.show();
            const std::string path = a.empty() ? std::string() : arg(a, 0).toString();
            const GraphicProject* p = window.project();
            if (!path.empty() && (!p || p->list.CompleteFileName != path)) {
                window.packProjects(path);  // the project being left
                window.openProject(path, true);
            }
            return Value();
        });
        method("RestToolBar", [&window](Args&) {
            window.ResetToolbars();
            return Value();
        });
    }
};

}  // namespace

std::shared_ptr<AutoObject> makeClsGraphicExe(MDIGraphic& window) {
    return std::make_shared<ClsGraphicExeServer>(window);
}

bool serveGraphicAutomation(MDIGraphic& window, const std::string& socketName) {
    return plat::automation::serveAutomation(
        socketName, {{"ClsGraphicExe", [&window] { return makeClsGraphicExe(window); }}});
}

}  // namespace graphics
