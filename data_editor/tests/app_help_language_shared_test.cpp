// One help language for the whole system: chosen in the data editor's help
// language dialog, the text editor opens that language's help page after
// its own start-up, and chosen in the text editor, the data editor does. Both
// run as an ordinary user runs them (a program folder that cannot be
// written), each ended before the other starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <string>

#include "common/core/cls_kalder.h"
#include "data_editor/app/wiring.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"
#include "testing/restart_table.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/rich_edit_control.h"

using DataShell::FrmData;

namespace {

QApplication& app() { return vorna_test::testApplication("vornadataqe9"); }

// One pass of processEvents can post further events, so several passes let follow-up work such as
// repaints and queued slots run as well.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The help-language dialog, answered with a language and Save.
void answerLanguage(const char* language) {
    // Must be called before the menu click: a modal dialog holds that click until it closes, so
    // the answer is queued first and fires inside the dialog's own event loop. The pointer is
    // captured, not the text, so the string must live until then, as the literals passed here do.
    QTimer::singleShot(0, [language] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QComboBox*>("CmbLanguage")->setCurrentText(QString::fromUtf8(language));
        d->findChild<QPushButton*>("cmdSave")->click();
    });
}

// The data editor from its start-up: the language chosen by its command, or
// the page its help command opens; then ended.
QUrl inDataEditor(plat::ScriptedInteraction& ui, const char* choose) {
    // Both editors run in this one process. Emptying the help file name and the project state
    // keeps values left in memory by the previous run from passing for a remembered choice.
    ClsKalder::AppHelpFile.clear();
    DataShell::project() = DataShell::ProjectState{};
    auto started = progshell::startProgram(app(), DataEditorWiring::dataEditorProgram(), {});
    EXPECT_FALSE(started.exitCode);
    // Set after the start, so the scripted answers are in place from here on whatever start-up
    // installed.
    plat::setInteraction(&ui);
    settle();
    FrmData& w = *started.window;
    QUrl opened;
    if (choose) {
        answerLanguage(choose);
        vorna_test::clickMenuItem(w, "MnuLanguage");
    } else {
        opened = vorna_test::helpPageOpenedBy([&] { vorna_test::clickMenuItem(w, "mnuHelpContents"); });
    }
    // The list is returned by value, so deleting the windows does not disturb the loop.
    for (QMdiSubWindow* s : w.mdiArea()->subWindowList()) delete s;
    // The answer to the exit question is queued before the click that raises it.
    ui.expect(plat::vbOK);
    vorna_test::clickMenuItem(w, "mnuFileExit");
    started.window.reset();
    settle();
    return opened;
}

// Same course as inDataEditor: with a language it makes the choice and returns an empty URL, with
// null it returns the help page opened.
QUrl inTextEditor(plat::ScriptedInteraction& ui, const char* choose) {
    ClsKalder::AppHelpFile.clear();
    texted::state() = texted::EditorState{};
    // Has to follow the line above, which replaces the whole state and would discard it.
    texted::state().endProcess = [] {};
    auto started = progshell::startProgram(app(), texted::textEditorProgram(), {});
    EXPECT_FALSE(started.exitCode);
    // Set again so that the empty function is in place at exit even if start-up assigned another.
    texted::state().endProcess = [] {};
    plat::setInteraction(&ui);
    settle();
    texted::MDIEditor& w = *started.window;
    QUrl opened;
    if (choose) {
        answerLanguage(choose);
        vorna_test::clickMenuItem(w, "MnuLanguage");
    } else {
        opened = vorna_test::helpPageOpenedBy([&] { vorna_test::clickMenuItem(w, "mnuHelpContents"); });
    }
    // Only one answer is queued for the exit, so no document may still count as modified and raise
    // a question of its own.
    for (texted::RichEditor* d : w.documents()) d->CtlREditor->setModified(false);
    ui.expect(plat::vbOK);
    vorna_test::clickMenuItem(w, "mnuFileExit");
    started.window.reset();
    settle();
    return opened;
}

}  // namespace

TEST(SharedHelpLanguage, TheDataEditorsChoiceIsTheTextEditorsAndTheOtherWayRound) {
    app();
    const std::string textGerman = "help/text_gr/text_titel.htm", textArabic = "help/text_ar/text_titel.htm";
    const std::string dataEnglish = "help/vorna_en/vorna_data/vorna_data_Titel.htm",
                      dataArabic = "help/vorna_ar/vorna_data/vorna_data_Titel.htm";
    // Each program has an Arabic page beside the expected one, so the path opened shows which
    // language was used.
    vorna_test::ReadOnlyProgramFolder folder("shared_help_language", {{textGerman, "<html>gr</html>"},
                                                                     {textArabic, "<html>ar</html>"},
                                                                     {dataEnglish, "<html>en</html>"},
                                                                     {dataArabic, "<html>ar</html>"}});
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    BasDoAction::SetUndoBaseFolder((folder.root() / "tmp").string());
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);

    inDataEditor(ui, "الألمانية");
    QUrl opened = inTextEditor(ui, nullptr);
    EXPECT_NE(opened.toLocalFile().toStdString().find(textGerman), std::string::npos) << opened.toString().toStdString();

    // English differs from the German chosen before, so the second half cannot pass on the first
    // half's choice.
    inTextEditor(ui, "الإنجليزية");
    opened = inDataEditor(ui, nullptr);
    EXPECT_NE(opened.toLocalFile().toStdString().find(dataEnglish), std::string::npos) << opened.toString().toStdString();

    // Any other message recorded in the four runs, such as an error or warning, fails here.
    for (const plat::MessageRequest& m : ui.messages())
        EXPECT_NE(m.text.find("خروج"), std::string::npos) << "only the exit questions: " << m.text;
    // The interaction is a local object, so the global pointer to it is cleared before it goes out
    // of scope.
    plat::setInteraction(nullptr);
}
