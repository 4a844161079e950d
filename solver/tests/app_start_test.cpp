// The solver started on the start road as its main starts it: no hook of the
// libraries it uses is left empty, the analysis services among them, and a
// project opened in one run is on the recent-file list of the next.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "common/core/cls_kalder.h"
#include "platform/core/hook_registry.h"
#include "platform/core/settings_store.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/gui/frm_solver.h"

namespace fs = std::filesystem;

namespace {

// Used for the failure texts, so that a failed check lists the hooks concerned.
std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += n + " ";
    return s;
}

// Tells whether a hook of exactly this name is in the registry, whether or not anything is
// attached to it.
bool declared(const std::string& name) {
    const auto entries = plat::hookRegistry().entries();
    return std::any_of(entries.begin(), entries.end(), [&](const plat::HookEntry& e) { return e.name == name; });
}

// An entry that is absent or hidden gives an empty string, so a caller's contains() check fails
// instead of following a null pointer. For n = 1 the item looked up is MnuRecentFile(1).
QString recentCaption(frmSolver& window, int n) {
    KalTBar::Menu& menu = window.menu();
    KalTBar::MenuItem* item = menu.entryItem(menu.MenuItemIndex(QString("MnuRecentFile(%1)").arg(n)));
    return item && item->Visible() ? item->Caption() : QString();
}

// Two starts in one process share the settings folder: the first opens a project, the second opens
// none and must still list it.
TEST(SolverStart, TheRoadLeavesNoHookEmptyAndTheRecentFilesOutliveTheProgram) {
    // The process id keeps test processes running side by side apart; what an earlier process with
    // the same id left behind is removed first.
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_start_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    // The project is opened from a copy, so the example in the source tree stays untouched.
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", dir / "raft");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    // QApplication keeps references to argc and argv, so they must outlive it; static storage
    // ensures that.
    static int argc = 1;
    static char name[] = "vornasolverqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // Any modal window of the start is answered, never left waiting.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        // QMessageBox is itself a QDialog, so it is tested first; the second branch takes the
        // other dialogs.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
        else if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    closer.start(50);
    const std::string project = (dir / "raft" / "RAFT.PO1").string();
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        // With an empty registry the check for missing hooks would pass without having looked at
        // anything.
        EXPECT_FALSE(plat::hookRegistry().entries().empty());
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
        EXPECT_TRUE(ClsKalder::MissingHooks().empty()) << joined(ClsKalder::MissingHooks());
        // A hook that was never registered cannot be reported as missing, so these three are
        // looked up by name.
        for (const char* hook : {"VORNAClass::ShowSplashHook", "VORNAClass::EndSplashHook",
                                 "VORNAClass::ProjectCheckDialogHook"})
            EXPECT_TRUE(declared(hook)) << hook;
        EXPECT_TRUE(window.isEnabled());
        window.openProjectFile(project);
        // Stops here if the project did not open, as the recent-file checks would then mean
        // nothing.
        ASSERT_EQ(solverProject().Proda, "RAFT");
        EXPECT_TRUE(recentCaption(window, 1).contains("RAFT.PO1")) << recentCaption(window, 1).toStdString();
    }
    // A new process: nothing of the first run is left in memory.
    plat::MemorySettingsStore fresh;
    // The empty store is put in place before the second start, so the caption found there has to
    // come from what the first run saved outside this store.
    plat::setSettingsStore(&fresh);
    {
        auto again = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(again.exitCode);
        again.window->window->setAskOnClose(false);
        EXPECT_TRUE(recentCaption(*again.window->window, 1).contains("RAFT.PO1"))
            << recentCaption(*again.window->window, 1).toStdString();
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
    }
    closer.stop();
    // The store is a local object and must not stay registered after the test ends.
    plat::setSettingsStore(nullptr);
    fs::remove_all(dir);
}

}  // namespace
