#pragma once
// The dialogs of the page layout and of the 3D view that the graphics
// program's commands open, found by form name: "frmPlotPar", "frmLegend",
// "frmSendPage", "frmScale", "frmBereiche", "frmAxis", "FrmRotation".
// A dialog answers true when it was confirmed; the command then lays the
// page out anew and redraws.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace graphics {

using GraphicDialogHook = std::function<bool(QWidget* parent)>;

// Installs (or, with an empty hook, removes) the dialog of a form.
void setGraphicDialog(const std::string& formName, GraphicDialogHook hook);
bool hasGraphicDialog(const std::string& formName);
// Runs the form's dialog: its answer, or nothing when none is installed.
std::optional<bool> runGraphicDialog(const std::string& formName, QWidget* parent);
// The forms the commands open, in menu order.
const std::vector<std::string>& graphicDialogForms();

// Declares the hooks of the graphics program's window library in the hook
// registry: the dialog of each form and the soil-plane dialog.
void declareGraphicGuiHooks();

}  // namespace graphics
