#include "data_editor/app/wiring.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <map>
#include <string>

#include "data_editor/app/net_generation.h"
#include "data_editor/app/undo_wiring.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "data_editor/dialogs/gui/data_dialog_forms.h"
#include "data_editor/loads/load_input.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/settings_dialogs.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "data_editor/tables/gui/show_data_table.h"
#include "data_editor/zones/boring_zones.h"
#include "mesh/forms/frm_generation.h"

namespace DataEditorWiring {

namespace {

// Menu keys of the main window's data menu and the dialogs they open.
const std::map<std::string, std::string>& dialogKeys() {
    static const std::map<std::string, std::string> keys = {
        {"mnuSoil", "soil"},
        {"mnuAuftrag", "description"},
        {"MnuRft", "reinforcement"},
        {"MnuRftParameter", "rftparameters"},
        {"mnuExternalFoundation", "neighbours"},
        {"mnuTemperatureChange", "temperature"},
        {"mnuSoilNet", "soilnet"},
        {"mnuLimitDepth", "limitdepth"},
    };
    return keys;
}

QWidget* openNetEditor(const std::string& kind, QWidget* mdiParent) {
    auto* area = qobject_cast<QMdiArea*>(mdiParent);
    DataEditorUndo::TakePlotFlags();  // the user's plot parameters
    QWidget* w = createNetEditor(kind, area ? nullptr : mdiParent);
    if (!w) return nullptr;
    if (auto* editor = qobject_cast<NetEditorWindow*>(w)) {
        editor->ShowDataTableHook = [editor](const std::string& key) { DataTables::showDataTable(key, editor); };
        DataEditorUndo::InstallOnNetEditor(*editor);
        // the plot parameters of the data editor, edited in its dialog
        editor->PlotParametersHook = [editor] {
            DataEditorUndo::StorePlotFlags(Graphik::PlotFlags);
            DataShell::FrmPlotPar dialog(editor);
            ClsKalder::chooseControl = false;
            dialog.exec();
            if (!ClsKalder::chooseControl) return false;
            DataEditorUndo::TakePlotFlags();
            return true;
        };
        editor->NetWizardHook = DataEditorNet::RunNetWizard;
        editor->GenerateNetHook = DataEditorNet::RunAutoGeneration;
        editor->NetVersionProblemHook = DataEditorNet::NetVersionProblem;
    }
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    } else {
        w->show();
    }
    return w;
}

}  // namespace

void Install() {
    PeloraLayout::InstallBoringZoneHooks();
    InstallMeshGenerationDialogs();
    InputData::InstallInputDataDialog();
    DataEditorUndo::InstallModuleHooks();
    // Slab loads entered by mouse, and the load polygon editor they and the tables open.
    BasLoad::LoadInputHook = [](int32_t mode, const std::vector<SinglePoint>& points) {
        BasLoad::LoadInputEditor input;
        return input.AddLoad(mode, points);
    };
    BasLoad::LoadPolygonEditorHook = [] {
        auto polygons = BasLoad::SlabLoads.LoadPolygons;
        // Every caller has recorded the step before: the editor's own record would be a second one.
        auto own = std::move(dedialogs::recordUndoHook());
        dedialogs::recordUndoHook() = [](const std::vector<std::string>&) { return true; };
        struct Back {
            decltype(own)& hook;
            ~Back() { dedialogs::recordUndoHook() = std::move(hook); }
        } back{own};
        if (!dedialogs::showLoadPolygonEditor(polygons, BasLoad::EditPolygonNo, BasLoad::DistLoadWithFormula != 0,
                                              QApplication::activeWindow()))
            return false;
        BasLoad::SlabLoads.LoadPolygons = std::move(polygons);
        BasLoad::SlabLoads.MaxPolygonPoints = static_cast<int16_t>(
            std::max<int>(BasLoad::SlabLoads.MaxPolygonPoints, kalfiles::largestPolygonPointCount(BasLoad::SlabLoads)));
        return true;
    };
    DataShell::OpenNetEditorHook = openNetEditor;
    DataShell::ShowDataDialogHook = [](const std::string& key, QWidget* parent) {
        const auto it = dialogKeys().find(key);
        if (it == dialogKeys().end()) return false;
        dedialogs::showDataDialog(it->second, parent);
        return true;  // shown; a cancelled dialog is no failure
    };
}

}  // namespace DataEditorWiring
