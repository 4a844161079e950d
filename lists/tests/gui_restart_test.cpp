// The list program started on the start road as its main starts it: the
// analysis services' hooks declared, no hook left empty, and the project
// opened in one run is on the recent-file list of the next run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += n + "\n";
    return s;
}

// A name that was never registered and a hook that was registered but left empty both give false.
// The isSet callable is itself tested before it is called, because calling an empty std::function
// throws.
bool installed(const std::string& name) {
    const auto entries = plat::hookRegistry().entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const plat::HookEntry& e) { return e.name == name && e.isSet && e.isSet(); });
}

// Gives an empty string when the item is missing or hidden, so a contains() check on the result
// simply fails. For n = 1 the item looked up is "MnuRecentFile(1)".
QString recentCaption(lists::FrmListMain& window, int n) {
    KalTBar::Menu& menu = *window.menu();
    KalTBar::MenuItem* item = menu.entryItem(menu.MenuItemIndex(QString("MnuRecentFile(%1)").arg(n)));
    return item && item->Visible() ? item->Caption() : QString();
}

TEST(ListRestart, TheRoadInstallsTheAnalysisHooksAndTheRecentFilesOutliveTheProgram) {
    QTemporaryDir dir;
    // Set before either start, so both runs share one settings folder inside the temporary
    // directory.
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    // QApplication keeps a reference to argc and uses argv for its whole life, hence the static
    // storage.
    static int argc = 1;
    static char name[] = "vornalistqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const fs::path raft = fs::path(dir.path().toStdString()) / "raft";
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", raft);
    QTimer answer;
    // A modal message box runs its own event loop, which blocks this function but still delivers
    // timer events. Each tick therefore answers an open box with OK; other modal dialogs are left
    // alone.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
    });
    answer.start(50);
    {
        auto started = progshell::startProgram(app, lists::listProgram(), {});
        ASSERT_FALSE(started.exitCode);
        lists::FrmListMain& window = *started.window;
        window.endHook = [] {};
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
        for (const char* hook : {"VORNAClass::ShowSplashHook", "VORNAClass::EndSplashHook",
                                 "VORNAClass::ProjectCheckDialogHook"})
            EXPECT_TRUE(installed(hook)) << hook;
        plat::ScriptedInteraction ui;
        plat::ScopedInteraction scope(ui);
        ASSERT_TRUE(window.openProject((raft / "RAFT.PO1").string()));
        EXPECT_TRUE(recentCaption(window, 1).contains("RAFT.PO1")) << recentCaption(window, 1).toStdString();
    }
    // A new process: nothing of the first run is left in memory.
    plat::MemorySettingsStore fresh;
    // Swapped in only after the first window is gone, so the second start reads through a store
    // that holds nothing from the first run.
    plat::setSettingsStore(&fresh);
    {
        auto again = progshell::startProgram(app, lists::listProgram(), {});
        ASSERT_FALSE(again.exitCode);
        again.window->endHook = [] {};
        // No project is opened in this run, so the caption can only come from what the first run
        // saved.
        EXPECT_TRUE(recentCaption(*again.window, 1).contains("RAFT.PO1"))
            << recentCaption(*again.window, 1).toStdString();
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
    }
    answer.stop();
    // The store is a local object, so its pointer is taken back before it goes out of scope.
    plat::setSettingsStore(nullptr);
}

}  // namespace
