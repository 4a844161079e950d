// The launcher's start-up as its main runs it: no hook of the libraries it
// uses is left empty.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "analysis/splash/analysis_gui_start.h"
#include "launcher/group/bas_vorna_group.h"
#include "launcher/tray/frm_vorna_group.h"
#include "platform/core/hook_registry.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_settings_store.h"

namespace {

TEST(LauncherStart, LeavesNoHookEmpty) {
    const auto dir = std::filesystem::temp_directory_path() / ("launcher_start_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("VORNA_SETTINGS_DIR", dir.c_str(), 1);
    static int argc = 1;
    static char name[] = "launcher_start_test";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    startAnalysisGui(app);
    plat::QtSettingsStore::install();
    plat::QtInteraction::install();
    {
        launcher::BasVORNAGroup group;
        launcher::FrmVORNAGroup tray(group);
        std::string names;
        for (const std::string& n : plat::MissingHooks()) names += n + " ";
        EXPECT_TRUE(plat::MissingHooks().empty()) << names;
        EXPECT_FALSE(plat::hookRegistry().entries().empty());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
