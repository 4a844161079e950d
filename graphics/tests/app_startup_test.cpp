// The graphics program started on the start road as its main starts it: every
// hook of its libraries without a default is installed, the analysis services
// among them, and a project opened in one run is on the recent-file list of
// the next.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <string>

#include <unistd.h>

#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "program_common/shell/program_start.h"

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += n + "\n";
    return s;
}

bool declared(const std::string& name) {
    const auto entries = plat::hookRegistry().entries();
    return std::any_of(entries.begin(), entries.end(), [&](const plat::HookEntry& e) { return e.name == name; });
}

}  // namespace

TEST(GraphicsStartup, TheRoadLeavesNoHookEmptyAndTheRecentFilesOutliveTheProgram) {
    const gtest_support::fs::path settings =
        gtest_support::fs::path(VORNA_TEST_CONFIG) / ("graphics_start_" + std::to_string(::getpid()));
    gtest_support::fs::remove_all(settings);
    qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString(settings.string()));
    static int argc = 1;
    static char name[] = "vornagraphicqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const gtest_support::fs::path raft = gtest_support::calculatedExample("raft", "RAFT");
    ASSERT_FALSE(raft.empty());
    {
        auto started = progshell::startProgram(app, graphics::graphicProgram(), {});
        ASSERT_FALSE(started.exitCode);
        graphics::MDIGraphic& window = *started.window;
        EXPECT_TRUE(window.isVisible());
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        plat::ScopedInteraction scope{ui};
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
        for (const char* hook : {"VORNAClass::ShowSplashHook", "VORNAClass::EndSplashHook",
                                 "VORNAClass::ProjectCheckDialogHook", "graphics::page::pageContentHook"})
            EXPECT_TRUE(declared(hook)) << hook;
        ASSERT_TRUE(window.openProject((raft / "RAFT.PO1").string()));
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
        ASSERT_TRUE(window.recentVisible(1));
        EXPECT_NE(window.recentCaption(1).find("RAFT.PO1"), std::string::npos) << window.recentCaption(1);
    }
    // The window's dialogs go with the window.
    const std::string missing = joined(plat::MissingHooks());
    EXPECT_NE(missing.find("graphics::GraphicDialog(frmPlotPar)"), std::string::npos) << missing;

    // A new process: nothing of the first run is left in memory.
    plat::MemorySettingsStore fresh;
    plat::setSettingsStore(&fresh);
    {
        auto again = progshell::startProgram(app, graphics::graphicProgram(), {});
        ASSERT_FALSE(again.exitCode);
        ASSERT_TRUE(again.window->recentVisible(1));
        EXPECT_NE(again.window->recentCaption(1).find("RAFT.PO1"), std::string::npos)
            << again.window->recentCaption(1);
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
    }
    plat::setSettingsStore(nullptr);
    gtest_support::fs::remove_all(settings);
}
