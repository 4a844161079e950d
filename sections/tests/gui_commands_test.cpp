// The section program's command table, walked over its menus as the program
// starts: every menu item finds its command, and every command its item.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "common/ui/command_table.h"
#include "platform/core/paths.h"
#include "platform/ui/kaltbar.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "sections/tests/section_test_support.h"

TEST(SectionCommands, EveryMenuItemAndProgramLinkRoutesToACommand) {
    const auto settings = sections_test::freshDir("commands_settings");
    qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString(settings.string()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vornasectionqe9";
    static char* argv[] = {name, nullptr};
    static QApplication& app = *new QApplication(argc, argv);  // lives to the end of the process
    plat::setUserSettingsFolder(settings.string() + "/");
    std::unique_ptr<sections::MDISection> window = sections::startSectionProgram(app, 1);

    EXPECT_EQ(menuKeysWithoutCommand(*window->menu(), window->commands()), std::vector<std::string>{});
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(window->commands().contains("mnuPrjLink(" + std::to_string(n) + ")"));
    for (const std::string& key : window->commands().keys()) {
        if (key.back() == '(') continue;
        EXPECT_GT(window->menu()->MenuItemIndex(QString::fromStdString(key)), 0) << key << " has no menu item";
    }
}
