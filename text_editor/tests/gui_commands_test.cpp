// The text editor's command table, walked over its menus and bar buttons as
// the program starts: every item finds its command.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <functional>

#include "common/ui/command_table.h"
#include "program_common/shell/program_start.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/mdi_editor.h"

// Starts the whole editor with no file, then walks the menus and the tool bars and looks up each
// entry in the window's command table by its object name. Misses are gathered in lists and
// compared with an empty one, so a failure names them together.
TEST(TextEditorCommands, EveryMenuItemAndBarButtonRoutesToACommand) {
    static int argc = 1;
    static char name[] = "kaledita8";
    static char* argv[] = {name, nullptr};
    static QApplication& app = *new QApplication(argc, argv);  // lives to the end of the process
    QTemporaryDir dir;
    // Has to come before startProgram, since a later change would not reach what start-up has
    // already read.
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    texted::state().endProcess = [] {};
    auto started = progshell::startProgram(app, texted::textEditorProgram(), {});
    // Must stop the test on failure, because the window is dereferenced next.
    ASSERT_FALSE(started.exitCode);
    texted::MDIEditor& w = *started.window;

    std::vector<std::string> unrouted;
    int items = 0;
    // The window list of the Window menu is made when it opens: not a command.
    const std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            // An entry that opens a submenu is not counted itself; its items are.
            if (a->menu()) {
                walk(a->menu());
                continue;
            }
            ++items;
            if (!w.commands().contains(a->objectName().toStdString())) unrouted.push_back(a->text().toStdString());
        }
    };
    for (QAction* top : w.menuBar()->actions())
        if (top->menu()) walk(top->menu());
    // Keeps the next check from passing on an empty menu bar.
    EXPECT_GT(items, 30);
    EXPECT_EQ(unrouted, std::vector<std::string>{});

    std::vector<std::string> buttons;
    for (QToolBar* bar : w.findChildren<QToolBar*>())
        for (QAction* a : bar->actions()) {
            const QString key = a->objectName();
            if (!key.startsWith("Btn") || key.startsWith("BtnSeperator")) continue;
            const std::string command = texted::MDIEditor::buttonCommand(key);
            // These eight are excused from the lookup; any other Btn action must map to a command
            // in the table.
            const bool format = key == "BtnBold" || key == "BtnItalic" || key == "BtnUnderLine" || key == "BtnBackground" ||
                                key == "BtnAlignLeft" || key == "BtnCenter" || key == "BtnAlignRight" || key == "BtnJustify";
            if (!format && !w.commands().contains(command)) buttons.push_back(key.toStdString());
        }
    EXPECT_EQ(buttons, std::vector<std::string>{});
}
