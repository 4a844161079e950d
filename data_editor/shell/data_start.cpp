/*
 * Prepares the data editor around the creation of its main window. Folders, units, number formats
 * and preferences go into process-wide state first; the window then gets its caption, undo files,
 * recent files and bars. The command line is turned into one project path, and the shell's hooks
 * are entered in the hook registry.
 */
#include "data_editor/shell/data_start.h"

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/settings_files.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "platform/core/paths.h"
#include "program_common/units/bas_units.h"

namespace DataShell {

void ReadStartupSettings() {
    ClsKalder::VORNAProg = VORNAPrograms::VORNAData;
    CompressFlagTypes flag = CompressFlagTypes::CompressIntermediateResults;
    ClsKalder::DataDirectory(GLOBAL::ProgrDir, GLOBAL::DataDir, flag);
    project().CompressFlag = static_cast<int32_t>(flag);
    try {
        unitSettings() = ClsKalder::ReadUnits();
    } catch (...) {
        unitSettings() = ClsKalder::DefaultUnits();
    }
    GLOBAL::ReadStartupNumberFormats();
    GLOBAL::PlotFlags = GLOBAL::ReadPlotParameters();
    GLOBAL::Preferences = GLOBAL::ReadPreferences();
}

void StartMainWindow(FrmData& window, int startMode) {
    project().StartMode = startMode;
    // Disabled until the bars and recent files are in place, so no click meets a half-built
    // window; it is enabled again below even after an error.
    window.setEnabled(false);
    try {
        window.updateCaption();
        // In server mode the window stays hidden here; prepareShow brings it up when the launcher
        // asks.
        if (startMode != 1) window.show();
        ClsKalder::AppHelpFile = ClsKalderUi::GetHelpFileName("vorna");
        BasDoAction::CreateUndoFiles();
        window.LoadRecentFiles();
        window.RestoreToolbarLayout();
        window.ReadToolbarVisibility();
    } catch (...) {
        try {
            GLOBAL::HandleError();
        } catch (...) {
        }
    }
    window.setEnabled(true);
}

std::string CommandLineProject(int argc, char** argv) {
    std::string path;
    // Arguments are joined with one blank, so a path split at its blank comes together again:
    // "/p/My" and "Raft.PO1" give "/p/My Raft.PO1". Without arguments the result is empty.
    for (int i = 1; i < argc; ++i) path += (i > 1 ? " " : "") + std::string(argv[i]);
    return path;
}

}  // namespace DataShell

#include "platform/core/hook_registry.h"

namespace DataShell {

void declareShellHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "vornadata_shell";
    r.declareHook("DataShell::OpenNetEditorHook", lib, OpenNetEditorHook);
    r.declareHook("DataShell::CloseNetEditorHook", lib, CloseNetEditorHook);
    r.declareHook("DataShell::ShowDataDialogHook", lib, ShowDataDialogHook);
    // the built-in rule of the main window, the Qt file dialogs and the wizard of the data dialogs library
    r.declareHook("DataShell::SetDataMenuStateHook", lib, SetDataMenuStateHook, true);
    r.declareHook("DataShell::OpenFileHook", lib, OpenFileHook, true);
    r.declareHook("DataShell::SaveFileHook", lib, SaveFileHook, true);
    r.declareHook("DataShell::MethodWizardHook", lib, MethodWizardHook, true);
}

}  // namespace DataShell
