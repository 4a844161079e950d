#include "graphics/gui/graphic_dialog_hooks.h"

#include <map>

#include "graphics/gui/frm_choose_plane.h"
#include "platform/core/hook_registry.h"

namespace graphics {

namespace {

std::map<std::string, GraphicDialogHook>& table() {
    static std::map<std::string, GraphicDialogHook> t;
    return t;
}

}  // namespace

void setGraphicDialog(const std::string& formName, GraphicDialogHook hook) {
    if (hook) table()[formName] = std::move(hook);
    else table().erase(formName);
}

bool hasGraphicDialog(const std::string& formName) { return table().count(formName) > 0; }

std::optional<bool> runGraphicDialog(const std::string& formName, QWidget* parent) {
    const auto it = table().find(formName);
    if (it == table().end()) return std::nullopt;
    // A copy: the dialog may replace its own hook while it runs.
    const GraphicDialogHook hook = it->second;
    return hook(parent);
}

const std::vector<std::string>& graphicDialogForms() {
    static const std::vector<std::string> forms = {"frmPlotPar", "frmLegend", "frmSendPage", "frmScale",
                                                   "frmBereiche", "frmAxis",  "FrmRotation"};
    return forms;
}

void declareGraphicGuiHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "vornagraphic_gui";
    for (const std::string& form : graphicDialogForms())
        r.declare("graphics::GraphicDialog(" + form + ")", lib, [form] { return hasGraphicDialog(form); });
    // Without it the plane dialog of the library is shown.
    r.declareHook("graphics::ChoosePlaneHook", lib, ChoosePlaneHook, true);
}

}  // namespace graphics
