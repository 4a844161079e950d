// The section program started on the start road as its main starts it: the
// analysis services' hooks declared, no hook left empty, and the project
// opened in one run is on the recent-file list of the next run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "sections/tests/section_test_support.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

using vorna_test::hookInstalled;
using vorna_test::joined;

QString recentCaption(sections::MDISection& window, int n) { return vorna_test::recentFileCaption(*window.menu(), n); }

TEST(SectionRestart, TheRoadInstallsTheAnalysisHooksAndTheRecentFilesOutliveTheProgram) {
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    static int argc = 1;
    static char name[] = "vornasectionqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const fs::path folder = fs::path(dir.path().toStdString()) / "project";
    fs::create_directories(folder);
    const std::string po1 = sections_test::writeGridProject(folder, "P", 4, 2, 1, 15);
    vorna_test::MessageBoxesAnsweredOk answer;
    {
        auto started = progshell::startProgram(app, sections::sectionProgram(), {});
        ASSERT_FALSE(started.exitCode);
        sections::MDISection& window = *started.window;
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.StartMode, 0);
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
        for (const std::string& hook : vorna_test::kAnalysisStartHooks) EXPECT_TRUE(hookInstalled(hook)) << hook;
        plat::ScriptedInteraction ui;
        plat::ScopedInteraction scope(ui);
        ASSERT_TRUE(window.openProject(po1));
        EXPECT_TRUE(recentCaption(window, 1).contains("P.PO1")) << recentCaption(window, 1).toStdString();
    }
    // A new process: nothing of the first run is left in memory.
    plat::MemorySettingsStore fresh;
    plat::setSettingsStore(&fresh);
    {
        auto again = progshell::startProgram(app, sections::sectionProgram(), {});
        ASSERT_FALSE(again.exitCode);
        EXPECT_TRUE(recentCaption(*again.window, 1).contains("P.PO1"))
            << recentCaption(*again.window, 1).toStdString();
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
    }
    plat::setSettingsStore(nullptr);
}

}  // namespace
