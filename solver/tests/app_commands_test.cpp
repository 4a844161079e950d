// The solver window's command table, walked over its menus as the program
// starts: every menu item and program link finds its command.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "common/ui/command_table.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/gui/frm_solver.h"

// Starts the solver against a throwaway settings folder, then checks the command table in both
// directions: from the menu and the program links to the commands, and from each command key back
// to a menu item.
TEST(SolverCommands, EveryMenuItemAndProgramLinkRoutesToACommand) {
    const auto dir = std::filesystem::temp_directory_path() / ("solver_commands_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("VORNA_SETTINGS_DIR", dir.c_str(), 1);
    // QApplication keeps references to argc and argv, so they are static and outlive it.
    static int argc = 1;
    static char name[] = "solver_app_commands_test";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    {
        // The inner block destroys the started program before its settings folder is removed.
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        // Comparing with an empty list makes a failure print the unmatched keys.
        EXPECT_EQ(menuKeysWithoutCommand(window.menu(), window.commands()), std::vector<std::string>{});
        EXPECT_EQ(menuKeysWithoutCommand(window.programMenu(), window.commands()), std::vector<std::string>{});
        for (const std::string& key : window.commands().keys()) {
            // A key ending in "(" lacks an item number, so no single menu item is looked up for
            // it.
            if (key.back() == '(') continue;
            EXPECT_GT(window.menu().MenuItemIndex(QString::fromStdString(key)), 0) << key << " has no menu item";
        }
    }
    std::filesystem::remove_all(dir);
}
