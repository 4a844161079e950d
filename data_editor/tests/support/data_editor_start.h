#pragma once
// The data editor started for a test as main starts it (the road without the
// event loop), on a scratch root with its settings and undo folders and no
// project in memory; ended with its windows, undo files and root.
#include <QMdiArea>
#include <QMdiSubWindow>

#include <filesystem>
#include <memory>
#include <string>

#include "data_editor/app/wiring.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "testing/program_start.h"

namespace vorna_test {

class DataEditorStart {
public:
    // The folders and the empty project of a first start (before startProgram).
    void prepareStart(const std::string& prefix, bool ownSettings = false) {
        root_ = programTestRoot(prefix, ownSettings);
        BasDoAction::SetUndoBaseFolder((root_ / "tmp").string());
        DataShell::project() = DataShell::ProjectState{};
        GLOBAL::Proda.clear();
        GLOBAL::CheckedMenus.clear();
    }
    void startProgram() { window_ = DataEditorWiring::StartProgram(*qApp, 0); }
    void closeSubWindows() {
        for (QMdiSubWindow* s : window_->mdiArea()->subWindowList()) delete s;
    }
    // The main window gone, the undo files and the root removed.
    void endProgram() {
        window_.reset();
        BasDoAction::DeleteUndoFiles();
        fs::remove_all(root_);
    }

protected:
    fs::path root_;
    std::unique_ptr<DataShell::FrmData> window_;
};

}  // namespace vorna_test
