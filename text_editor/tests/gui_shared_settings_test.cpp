// The data folder ("STEU") as the text editor reads it at its own start-up:
// a short or damaged file gives one Arabic message that names it, then the
// user's default folder, where the save dialog starts.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>

#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "testing/damaged_settings.h"
#include "testing/installed_program.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/rich_edit_control.h"
#include "testing/program_start.h"

using texted::MDIEditor;

namespace {

// Qt keeps references to argc and argv for as long as the application lives, so all three are
// static. The application is created on the first call, shared by both tests and never deleted,
// since a process may hold only one at a time.
QApplication& app() {
    static int argc = 1;
    static char name[] = "kaledita8";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Several passes, because an event handled in one pass can post others.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

TEST(TextEditorSharedSettings, AShortOrDamagedDataFolderFileIsReportedByNameAndGivesTheDefaultFolder) {
    app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    for (const vorna_test::BrokenSettingsFile& b : vorna_test::brokenSettingsFiles({"STEU"})) {
        SCOPED_TRACE(b.how);
        vorna_test::ReadOnlyProgramFolder folder("texted_broken_settings");
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const std::string path = vorna_test::writeUserSettingsFile(b.file, b.bytes);
        ui.clear();
        const vorna_test::ShownMessageBoxes shown;
        // The editor state is global: a fresh one keeps the UserDir of the previous round from
        // satisfying the check below.
        texted::state() = texted::EditorState{};
        texted::state().endProcess = [] {};
        plat::setInteraction(&ui);
        auto started = progshell::startProgram(app(), texted::textEditorProgram(), {});
        ASSERT_FALSE(started.exitCode);
        // Set a second time so that the exit below meets the empty endProcess and the scripted
        // answers, whatever the start has put in their place.
        texted::state().endProcess = [] {};
        plat::setInteraction(&ui);
        settle();
        vorna_test::expectOneReportNaming(shown, ui, path);
        EXPECT_EQ(texted::state().UserDir, kalder::defaultDataFolder());
        // With no document marked as modified, closing raises no save question that would use up
        // the one answer queued next.
        for (texted::RichEditor* d : started.window->documents()) d->CtlREditor->setModified(false);
        // Queued before the click, because the exit question is asked while the click is being
        // handled.
        ui.expect(plat::vbOK);
        vorna_test::clickMenuItem(*started.window, "mnuFileExit");
        started.window.reset();
        settle();
    }
    // ui is local to the test, so the global pointer to it is cleared before it goes out of scope.
    plat::setInteraction(nullptr);
}

// A new user, who has chosen no data folder, works in the projects folder of
// the home folder, never in the program folder (which cannot be written).
TEST(TextEditorSharedSettings, ANewUsersDataFolderIsTheProjectsFolderOfTheHomeFolder) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("texteditorsharedsettings_new_user");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    // Declared after folder and so destroyed before it, as the home lies below that folder's root.
    const vorna_test::NewUserHome home(folder.root() / "home");
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const vorna_test::ShownMessageBoxes shown;
    texted::state() = texted::EditorState{};
    texted::state().endProcess = [] {};
    plat::setInteraction(&ui);
    auto started = progshell::startProgram(app(), texted::textEditorProgram(), {});
    ASSERT_FALSE(started.exitCode);
    texted::state().endProcess = [] {};
    plat::setInteraction(&ui);
    settle();
    EXPECT_EQ(texted::state().UserDir, home.projects());
    ui.expect(plat::vbOK);
    vorna_test::clickMenuItem(*started.window, "mnuFileExit");
    started.window.reset();
    settle();
    // Messages are recorded in two places: ui may hold the exit question alone, while any entry in
    // shown is a failure.
    for (const plat::MessageRequest& m : ui.messages())
        EXPECT_NE(m.text.find("خروج"), std::string::npos) << "only the exit question: " << m.text;
    for (const plat::MessageRequest& m : shown.messages()) ADD_FAILURE() << "a message at start: " << m.text;
    plat::setInteraction(nullptr);
}
