// The list program's command table, walked over its menus as the program
// starts: every menu item and program link finds its command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include "common/ui/command_table.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "platform/ui/kaltbar.h"

TEST(ListCommands, EveryMenuItemAndProgramLinkRoutesToACommand) {
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vornalistqe9";
    static char* argv[] = {name, nullptr};
    static QApplication& app = *new QApplication(argc, argv);  // lives to the end of the process
    std::unique_ptr<lists::FrmListMain> window = lists::startListProgram(app, 1);
    window->endHook = [] {};

    EXPECT_EQ(menuKeysWithoutCommand(*window->menu(), window->commands()), std::vector<std::string>{});
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(window->commands().contains("mnuPrjLink(" + std::to_string(n) + ")"));
    for (const std::string& key : window->commands().keys()) {
        if (key.back() == '(') continue;
        EXPECT_GT(window->menu()->MenuItemIndex(QString::fromStdString(key)), 0) << key << " has no menu item";
    }
}
