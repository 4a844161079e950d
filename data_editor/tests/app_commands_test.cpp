// The data editor's command table, walked over its menus as the program starts:
// every menu item and program link finds its command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "common/ui/command_table.h"
#include "data_editor/app/wiring.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/shell/frm_data.h"
#include "platform/core/paths.h"
#include "platform/ui/kaltbar.h"

TEST(DataEditorCommands, EveryMenuItemAndProgramLinkRoutesToACommand) {
    static int argc = 1;
    static char name[] = "vornadataqe9";
    static char* argv[] = {name, nullptr};
    static QApplication& app = *new QApplication(argc, argv);  // lives to the end of the process
    QTemporaryDir root;
    plat::setUserSettingsFolder(root.filePath("user").toStdString() + "/");
    BasDoAction::SetUndoBaseFolder(root.filePath("tmp").toStdString());
    {
        const auto window = DataEditorWiring::StartProgram(app, 1);
        EXPECT_EQ(menuKeysWithoutCommand(*window->mainMenu(), window->commands()), std::vector<std::string>{});
        EXPECT_EQ(menuKeysWithoutCommand(*window->programMenu(), window->commands()), std::vector<std::string>{});
        for (const std::string& key : window->commands().keys()) {
            if (key.back() == '(') continue;
            EXPECT_GT(window->mainMenu()->MenuItemIndex(QString::fromStdString(key)), 0) << key << " has no menu item";
        }
    }
    BasDoAction::DeleteUndoFiles();
}
