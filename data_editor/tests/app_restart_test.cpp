// The data editor started on the start road as its main starts it: the
// analysis services' hooks (splash, project check) declared and installed, no
// hook left empty, and the project opened in one run is on the recent-file
// list of the next run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "data_editor/app/wiring.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "platform/core/hook_registry.h"
#include "platform/core/paths.h"
#include "platform/core/settings_store.h"
#include "program_common/shell/program_start.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

using vorna_test::hookInstalled;
using vorna_test::joined;

// Caption of recent-file slot n, empty when the item is missing or hidden, so text left in a
// hidden slot does not count as an entry.
QString recentCaption(DataShell::FrmData& window, int n) {
    const QAction* a = window.item("MnuRecentFile(" + std::to_string(n) + ")");
    return a && a->isVisible() ? a->text() : QString();
}

void closeAll(DataShell::FrmData& window) {
    // Deleting a subwindow sends it no close event, so no close question can come up. The list is
    // a copy, so the loop goes on undisturbed as windows vanish.
    for (QMdiSubWindow* s : window.mdiArea()->subWindowList()) delete s;
}

TEST(DataEditorRestart, TheRoadInstallsTheAnalysisHooksAndTheRecentFilesOutliveTheProgram) {
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "vornadataqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::path(VORNA_TEST_CONFIG) / ("data_restart_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "user");
    fs::create_directories(root / "settings");
    // Both folders are set once, before the first start, and stay unchanged for the second.
    qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString((root / "settings").string()));
    plat::setUserSettingsFolder((root / "user").string() + "/");
    BasDoAction::SetUndoBaseFolder((root / "tmp").string());
    // A copy is opened, so the example in the source tree is left alone.
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", root / "raft");
    // A modal window is answered (Yes / OK), never left waiting.
    QTimer closer;
    // The timer also fires inside a dialog's own event loop, which is how a blocking dialog gets
    // its answer. A box with a No button gets No, otherwise OK; one with neither is rejected.
    QObject::connect(&closer, &QTimer::timeout, [] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->inherits("FrmWaitMessage")) return;  // ends by itself
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            for (auto b : {QMessageBox::No, QMessageBox::Ok})
                if (QAbstractButton* button = box->button(b)) return button->click();
            box->reject();
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->accept();
        }
    });
    closer.start(30);
    {
        auto started = progshell::startProgram(app, DataEditorWiring::dataEditorProgram(), {});
        // Stops before the window pointer is used.
        ASSERT_FALSE(started.exitCode);
        DataShell::FrmData& window = *started.window;
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
        for (const std::string& hook : vorna_test::kAnalysisStartHooks) EXPECT_TRUE(hookInstalled(hook)) << hook;
        window.OpenProjectFromCommand((root / "raft" / "RAFT.PO1").string());
        ASSERT_EQ(GLOBAL::Proda, "RAFT");
        EXPECT_TRUE(recentCaption(window, 1).contains("RAFT.PO1")) << recentCaption(window, 1).toStdString();
        closeAll(window);
    }
    // A new process: nothing of the first run is left in memory.
    plat::MemorySettingsStore fresh;
    // The store is set by address: it is declared before the second start to outlive it, and unset
    // below before it goes out of scope.
    plat::setSettingsStore(&fresh);
    GLOBAL::Proda.clear();
    DataShell::project() = DataShell::ProjectState{};
    {
        // No project is opened in this run, so RAFT.PO1 in slot 1 has to come from what the first
        // run stored.
        auto again = progshell::startProgram(app, DataEditorWiring::dataEditorProgram(), {});
        ASSERT_FALSE(again.exitCode);
        EXPECT_TRUE(recentCaption(*again.window, 1).contains("RAFT.PO1"))
            << recentCaption(*again.window, 1).toStdString();
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
        closeAll(*again.window);
    }
    closer.stop();
    plat::setSettingsStore(nullptr);
    // The undo folder lies under root, so its files go before the whole tree is removed.
    BasDoAction::DeleteUndoFiles();
    fs::remove_all(root);
}

}  // namespace
