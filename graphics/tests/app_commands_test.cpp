// The graphics program's command table, walked over its menus as the program
// starts: every menu item and program link finds its command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "common/ui/command_table.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "platform/ui/kaltbar.h"

TEST(GraphicCommands, EveryMenuItemAndProgramLinkRoutesToACommand) {
    static int argc = 1;
    static char name[] = "vornagraphicqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("VORNA_SETTINGS_DIR", settings.path().toUtf8());
    graphics::startGraphicProgram(app);
    graphics::MDIGraphic window;
    graphics::installGraphicWindow(window);

    EXPECT_EQ(menuKeysWithoutCommand(*window.m_cMenu, window.commands()), std::vector<std::string>{});
    EXPECT_EQ(menuKeysWithoutCommand(*window.m_cPrograms, window.commands()), std::vector<std::string>{});
    for (const std::string& key : window.commands().keys()) {
        if (key.back() == '(') continue;
        EXPECT_GT(window.m_cMenu->MenuItemIndex(QString::fromStdString(key)), 0) << key << " has no menu item";
    }
}
