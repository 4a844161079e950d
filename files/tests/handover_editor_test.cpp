// The text hand-over through the text editor program as a server: the text is
// shown in the editor, and the temporary file goes once the editor has let
// go of it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <filesystem>

#include "files/showedit/cls_show_edit.h"
#include "files/showedit_server/text_editor_server.h"
#include "platform/automation/transport.h"

namespace fs = std::filesystem;

TEST(HandOverEditor, TheEditorShowsTheTextAndTheFileGoesWhenItIsDone) {
    static int argc = 1;
    static char arg0[] = "handover_editor_test";
    static char* argv[] = {arg0, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    plat::automation::ServerRegistry::registerClass("ClsTextExe", KALEDITA8);

    const std::string path = BasShowEdit::WriteTempText("listing line 1\nlisting line 2", dir.path().toStdString());
    ASSERT_TRUE(fs::exists(path));
    bool done = false;
    {
        std::shared_ptr<BasShowEdit::TextEditorTransport> editor = BasShowEdit::AutomationTextEditorTransport();
        ASSERT_TRUE(editor->Show(path, [&] {
            done = true;
            fs::remove(path);
        }));
        EXPECT_TRUE(fs::exists(path));  // shown, not yet let go of
    }  // the last user lets go: the editor closes and calls back
    EXPECT_TRUE(done);
    EXPECT_FALSE(fs::exists(path));

    // an editor that cannot be started: the caller falls back
    plat::automation::ServerRegistry::registerClass("ClsTextExe", dir.filePath("none").toStdString());
    auto missing = BasShowEdit::AutomationTextEditorTransport();
    EXPECT_FALSE(missing->Show(path, [] {}));
}
