// The launcher started on the start road as its main starts it: no hook of
// the libraries it uses is left empty, the analysis services among them; a
// second instance ends at once; the last program of one run is that of the
// next.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "common/core/cls_kalder.h"
#include "launcher/app/launcher_start.h"
#include "platform/core/hook_registry.h"
#include "platform/core/paths.h"
#include "platform/core/settings_store.h"
#include "program_common/shell/program_start.h"

namespace {

bool declared(const std::string& name) {
    const auto entries = plat::hookRegistry().entries();
    return std::any_of(entries.begin(), entries.end(), [&](const plat::HookEntry& e) { return e.name == name; });
}

TEST(LauncherStart, TheRoadLeavesNoHookEmptyAndTheLastProgramOutlivesTheGroup) {
    const auto dir = std::filesystem::path(VORNA_TEST_CONFIG) / ("launcher_start_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "user");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    plat::setUserSettingsFolder((dir / "user").string() + "/");
    static int argc = 1;
    static char name[] = "vornaqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    {
        auto started = progshell::startProgram(app, launcher::launcherProgram(), {});
        ASSERT_FALSE(started.exitCode);
        launcher::LauncherProgram& program = *started.window;
        // The group's start-up would start the programs: not in this test.
        ASSERT_TRUE(program.groupStart.isActive());
        program.groupStart.stop();
        std::string names;
        for (const std::string& n : plat::MissingHooks()) names += n + " ";
        EXPECT_TRUE(plat::MissingHooks().empty()) << names;
        EXPECT_FALSE(plat::hookRegistry().entries().empty());
        for (const char* hook : {"VORNAClass::ShowSplashHook", "VORNAClass::EndSplashHook",
                                 "VORNAClass::ProjectCheckDialogHook"})
            EXPECT_TRUE(declared(hook)) << hook;

        // A second instance ends at once.
        auto second = progshell::startProgram(app, launcher::launcherProgram(), {});
        EXPECT_EQ(second.exitCode, 0);
        EXPECT_EQ(second.window, nullptr);

        // The group's end keeps the program that was shown last.
        program.group.EndProcess = [] {};
        program.group.CurrentProgram = 3;
        program.group.CloseGroup();
    }
    // A new process: nothing of the first run is left in memory.
    plat::MemorySettingsStore fresh;
    plat::setSettingsStore(&fresh);
    {
        auto again = progshell::startProgram(app, launcher::launcherProgram(), {});
        ASSERT_FALSE(again.exitCode);
        again.window->groupStart.stop();
        EXPECT_EQ(ClsKalder::GetPrivateSettingText(launcher::kAppTitle, "Settings", "Last Program", ""), "3");
        again.window->group.EndProcess = [] {};
    }
    plat::setSettingsStore(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
