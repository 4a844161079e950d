// The boring program's command table, walked over its menus as the program
// starts on the layered example: every menu item finds its command.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include <vector>

#include "boring/gui/mdi_graphic.h"
#include "boring_start.h"
#include "common/ui/command_table.h"
#include "platform/ui/kaltbar.h"

namespace fs = std::filesystem;

TEST(BoringCommands, EveryMenuItemRoutesToACommand) {
    static int argc = 1;
    static char name[] = "vornaboringqe9";
    static char* argv[] = {name, nullptr};
    static QApplication& app = *new QApplication(argc, argv);  // lives to the end of the process
    const fs::path dir = fs::temp_directory_path() / ("boring_commands_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", dir / "project");
    qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString((dir / "settings").string()));
    {
        const std::unique_ptr<vornaboring::MDIGraphic> window =
            vornaboring::StartBoringProgram(app, {(dir / "project" / "LAYERED.BAU").string()});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(menuKeysWithoutCommand(*window->m_cMenu, window->commands()), std::vector<std::string>{});
        for (const std::string& key : window->commands().keys()) {
            if (key.back() == '(') continue;
            EXPECT_GT(window->m_cMenu->MenuItemIndex(QString::fromStdString(key)), 0) << key << " has no menu item";
        }
        // Export and copy of the page are never offered.
        EXPECT_FALSE(window->commands().enabled("MnuWMFFile"));
        EXPECT_FALSE(window->commands().enabled("MnuCopyWMF"));
    }
    fs::remove_all(dir);
}
