// Every setting of the data editor survives a restart as an ordinary user
// starts the installed program (a program folder that cannot be written):
// set it through the program's own dialog or command, end the program, start
// it again as main does, and find it shown and used.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "data_dialogs/forms/cls_data_lib.h"
#include "data_editor/app/wiring.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/dialogs/gui/data_dialog_forms.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/settings_dialogs.h"
#include "platform/core/interaction.h"
#include "files/codecs/design_code_parameters_file.h"
#include "platform/core/paths.h"
#include "platform/core/vb_number.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/installed_program.h"
#include "testing/modal_dialog.h"
#include "testing/restart_table.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;
using DataShell::FrmData;

namespace {

// One process plays all the program runs of this test, and Qt allows a single application object
// at a time, so it is built on the first call, kept for later ones and not deleted. argc and argv
// are static because QApplication keeps references to them for as long as it lives.
QApplication& app() {
    static int argc = 1;
    static char name[] = "vornadataqe9";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

void settle() {
    // Handling one event may post others, so the queue is worked through five times. This is a
    // fixed number of rounds, not a wait for some condition.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// What a new process starts with: nothing of the run before in memory.
void forgetProcessState() {
    // The restart happens inside one process, so a global left over from the first run would let a
    // check pass without the setting having been read back. A new case whose check reads another
    // global needs that global reset here too.
    G::Proda.clear();
    G::DataDir.clear();
    G::NumberFormat = {};
    unitSettings() = ClsKalder::DefaultUnits();
    ClsKalder::AppHelpFile.clear();
    DataShell::project() = DataShell::ProjectState{};
}

// Used for the first start and for the restart alike. A failed expectation does not leave this
// function, so the caller still has to test the returned window for null.
std::unique_ptr<FrmData> start(plat::ScriptedInteraction& ui) {
    forgetProcessState();
    auto started = progshell::startProgram(app(), DataEditorWiring::dataEditorProgram(), {});
    EXPECT_FALSE(started.exitCode);
    // Set after startProgram, so that ui is the interaction in place from here on, whatever was
    // installed during the start-up.
    plat::setInteraction(&ui);
    settle();
    return std::move(started.window);
}

// The user's exit: File > Exit, answered OK.
void endProgram(std::unique_ptr<FrmData>& w, plat::ScriptedInteraction& ui) {
    // subWindowList() returns its list by value, so deleting the windows does not disturb the
    // loop.
    for (QMdiSubWindow* s : w->mdiArea()->subWindowList()) delete s;
    // The answer has to be queued before the click, because the question is asked while the click
    // is still being handled.
    ui.expect(plat::vbOK);
    vorna_test::clickMenuItem(*w, "mnuFileExit");
    // Destroys the window and leaves w null, so the next start builds a new window that can take
    // its values only from what was stored.
    w.reset();
    settle();
}

// The settings dialog the command opens, acted on by code, then closed.
template <class Dialog>
void onDialog(std::function<void(Dialog&)> act) {
    // Installs the runner and returns; act runs later, when a command opens a dialog, so this must
    // be called before the menu click. act is captured by value because the runner outlives this
    // call. It stays installed until it is replaced, which is why the test sets an empty runner
    // after each set and check.
    datalib::setModalRunner([act](QDialog& d) {
        auto* dialog = dynamic_cast<Dialog*>(&d);
        EXPECT_NE(dialog, nullptr);
        if (dialog) act(*dialog);
        // A dialog that act has saved is already accepted and keeps that result. One that was only
        // read is rejected here, so looking at a setting does not save it.
        if (d.result() != QDialog::Accepted) d.reject();
        return d.result();
    });
}

// The help-language dialog, answered with a language and Save.
void chooseHelpLanguage(const char* language) {
    // Call this before the menu click: the click does not return while the dialog is open, and the
    // timer fires in the dialog's own event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [language] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // For a list that cannot be edited, setCurrentText selects the entry with exactly this
        // text and changes nothing when there is none, so the name must match the list letter for
        // letter.
        d->findChild<QComboBox*>("CmbLanguage")->setCurrentText(QString::fromUtf8(language));
        d->findChild<QPushButton*>("cmdSave")->click();
    });
}

// Both pages are put into the program folder, so opening the wrong language shows up as a wrong
// page and not as a missing one.
const std::string kHelpPage = "help/vorna_en/vorna_data/vorna_data_Titel.htm";
const std::string kArabicPage = "help/vorna_ar/vorna_data/vorna_data_Titel.htm";

// set acts on the window of the first run and check on that of the second. Nothing may be handed
// over in memory between them; check has to see the value as the new start restored it.
struct Case {
    const char* setting;
    std::function<void(FrmData&, plat::ScriptedInteraction&)> set;
    std::function<void(FrmData&, plat::ScriptedInteraction&)> check;
};

}  // namespace

TEST(DataEditorSettingsRestart, EverySettingSurvivesARestartWithAProgramFolderThatCannotBeWritten) {
    app();
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path projects = fs::temp_directory_path() / ("data_settings_projects_" + std::to_string(::getpid()));
    fs::remove_all(projects);
    // Also creates the parent folder that the copy below needs. The Arabic name makes the data
    // folder setting carry letters outside ASCII through the settings file.
    fs::create_directories(projects / "مشاريع");
    // A copy, so that opening the project leaves the example in the source tree alone. Without the
    // recursive option, only the files directly in the folder are copied, not its subfolders.
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", projects / "raft");
    const std::string project = (projects / "raft" / "RAFT.PO1").string();
    // The slash at the end belongs to the value: the checks compare the whole string, both in
    // G::DataDir and in the dialog.
    const std::string dataFolder = (projects / "مشاريع").string() + "/";
    const std::vector<Case> cases = {
        {"window position and size", [](FrmData& w, plat::ScriptedInteraction&) { vorna_test::placeWindow(w); },
         [](FrmData& w, plat::ScriptedInteraction&) { vorna_test::expectPlacedWindow(w); }},
        {"tool bars and status bar",
         [](FrmData& w, plat::ScriptedInteraction&) {
             // The menu entries toggle, so the bar must be shown at first; otherwise the click
             // would show it instead of hiding it.
             ASSERT_TRUE(w.isChecked("MnuVeiwToolBar(2)"));
             ASSERT_TRUE(w.commandBar(2)->hWnd()->isVisible());
             vorna_test::clickMenuItem(w, "MnuVeiwToolBar(2)");
             vorna_test::clickMenuItem(w, "MnuStatusBar");
             EXPECT_FALSE(w.commandBar(2)->hWnd()->isVisible());
         },
         [](FrmData& w, plat::ScriptedInteraction&) {
             EXPECT_FALSE(w.isChecked("MnuVeiwToolBar(2)"));
             EXPECT_FALSE(w.commandBar(2)->hWnd()->isVisible()) << "the main-data bar stays hidden";
             EXPECT_TRUE(w.isChecked("MnuVeiwToolBar(1)"));
             EXPECT_TRUE(w.commandBar(1)->hWnd()->isVisible()) << "the others stay shown";
             EXPECT_FALSE(w.isChecked("MnuStatusBar"));
         }},
        {"tool bars closed by the user on the bars themselves",
         [](FrmData& w, plat::ScriptedInteraction&) {
             for (int i = 0; i < 4; ++i) {
                 const std::string entry = "MnuVeiwToolBar(" + std::to_string(i) + ")";
                 ASSERT_TRUE(w.isChecked(entry));
                 QToolBar* bar = w.commandBar(i)->hWnd();
                 bar->toggleViewAction()->trigger();  // the bar's own close, from its menu
                 EXPECT_FALSE(bar->isVisible()) << entry;
                 EXPECT_FALSE(w.isChecked(entry)) << entry << ": the View entry follows the closed bar";
             }
         },
         [](FrmData& w, plat::ScriptedInteraction&) {
             for (int i = 0; i < 4; ++i) {
                 const std::string entry = "MnuVeiwToolBar(" + std::to_string(i) + ")";
                 EXPECT_FALSE(w.isChecked(entry)) << entry;
                 EXPECT_FALSE(w.commandBar(i)->hWnd()->isVisible()) << entry << " stays closed";
                 // A bar restored as hidden must still answer its View entry, so each one is
                 // toggled back after its closed state has been checked.
                 vorna_test::clickAction(w, entry);
                 EXPECT_TRUE(w.isChecked(entry)) << entry;
                 EXPECT_TRUE(w.commandBar(i)->hWnd()->isVisible()) << entry << " shown again from the View menu";
             }
         }},
        {"recent files",
         [project](FrmData& w, plat::ScriptedInteraction&) {
             w.OpenProjectFromCommand(project);
             ASSERT_EQ(G::Proda, "RAFT");
             w.CloseProject(false);
         },
         [](FrmData& w, plat::ScriptedInteraction&) {
             const QAction* a = w.item("MnuRecentFile(1)");
             ASSERT_NE(a, nullptr);
             EXPECT_TRUE(a->isVisible());
             EXPECT_TRUE(a->text().contains("RAFT.PO1")) << a->text().toStdString();
             // G::Proda was cleared before the restart, so finding RAFT in it afterwards shows
             // that this click opened the project.
             vorna_test::clickMenuItem(w, "MnuRecentFile(1)");
             EXPECT_EQ(G::Proda, "RAFT") << "the entry opens the project";
         }},
        {"data folder",
         [dataFolder](FrmData& w, plat::ScriptedInteraction&) {
             onDialog<DataShell::FrmDataDir>([dataFolder](DataShell::FrmDataDir& d) {
                 d.txtDataDir->setText(QString::fromStdString(dataFolder));
                 d.cmdSave->click();
             });
             vorna_test::clickMenuItem(w, "mnuDirOfData");
         },
         [dataFolder](FrmData& w, plat::ScriptedInteraction&) {
             EXPECT_EQ(G::DataDir, dataFolder) << "new projects and the open dialog start there";
             std::string shown;
             // shown is captured by reference while the runner stays installed after this function
             // returns. The test clears the runner right after check, before another dialog can
             // open.
             onDialog<DataShell::FrmDataDir>(
                 [&shown](DataShell::FrmDataDir& d) { shown = d.txtDataDir->text().toStdString(); });
             vorna_test::clickMenuItem(w, "mnuDirOfData");
             EXPECT_EQ(shown, dataFolder);
         }},
        {"units",
         [](FrmData& w, plat::ScriptedInteraction&) {
             onDialog<DataShell::FrmUnits>([](DataShell::FrmUnits& d) {
                 // The combo arrays count from 0 and the unit fields from 1: CboLength[1] is
                 // checked below as Unit_Length2Factor (10), CboForce[0] as Unit_Force1Factor
                 // (100).
                 d.CboLength[1]->setCurrentIndex(4);  // millimetre
                 d.CboForce[0]->setCurrentIndex(6);   // kilogram
                 d.cmdSave->click();
             });
             vorna_test::clickMenuItem(w, "mnuUnits");
         },
         [](FrmData& w, plat::ScriptedInteraction&) {
             EXPECT_DOUBLE_EQ(unitSettings().Unit_Length2Factor, 10) << "used: lengths in millimetres";
             EXPECT_DOUBLE_EQ(unitSettings().Unit_Force1Factor, 100);
             std::string length;
             onDialog<DataShell::FrmUnits>(
                 [&length](DataShell::FrmUnits& d) { length = d.CboLength[1]->currentText().toStdString(); });
             vorna_test::clickMenuItem(w, "mnuUnits");
             EXPECT_EQ(length, "ميليمتر, [مم]");
         }},
        {"number formats",
         [](FrmData& w, plat::ScriptedInteraction&) {
             onDialog<DataShell::FrmNoFormat>([](DataShell::FrmNoFormat& d) {
                 d.txtFormat->setText("0.000");  // loads
                 d.cmdSave->click();
             });
             vorna_test::clickMenuItem(w, "mnuNoFormat");
         },
         [](FrmData& w, plat::ScriptedInteraction&) {
             EXPECT_EQ(G::NumberFormat.FormatLoads, "0.000");
             std::string shown, sample;
             onDialog<DataShell::FrmNoFormat>([&](DataShell::FrmNoFormat& d) {
                 shown = d.txtFormat->text().toStdString();
                 // The label proves that the format is applied and not just listed: "0.000" has
                 // three places after the point, and so has 5459.347.
                 sample = d.lblFormatedNo->text().toStdString();
             });
             vorna_test::clickMenuItem(w, "mnuNoFormat");
             EXPECT_EQ(shown, "0.000");
             EXPECT_EQ(sample, "5459.347") << "the sample number in the stored form";
         }},
        {"design-code parameters: beta1 of ACI and the ECP limit entered, Rmax of ACI by the code",
         [](FrmData& w, plat::ScriptedInteraction&) {
             vorna_test::whenShown<dedialogs::DesignParametersForm>([](dedialogs::DesignParametersForm& d) {
                 // Each tuple holds the index of the "entered" button, the name of its text box
                 // and the value: button 2 goes with txtBeta1ACI, button 4 with txtRmaxECP.
                 for (auto [flag, box, value] : {std::tuple{2, "txtBeta1ACI", "0.78"}, std::tuple{4, "txtRmaxECP", "0.6"}}) {
                     d.entered[flag]->click();
                     d.edit(box)->setText(value);
                     // setText does not emit textEdited, which Qt sends only for typing by the
                     // user, so the signal is emitted by hand.
                     emit d.edit(box)->textEdited(value);
                 }
                 d.button("cmdSave")->click();
             });
             w.item("MnuRftParameter")->trigger();
         },
         [](FrmData& w, plat::ScriptedInteraction&) {
             // The expectations inside the callback run only if the dialog appears. Without this
             // flag, a command that opened nothing would pass them unnoticed.
             bool shown = false;
             vorna_test::whenShown<dedialogs::DesignParametersForm>([&shown](dedialogs::DesignParametersForm& d) {
                 shown = true;
                 for (size_t k = 0; k < 5; ++k) EXPECT_EQ(d.entered[k]->isChecked(), k == 2 || k == 4) << k;
                 // Compared as numbers, because the box may write the value in another form. Text
                 // that cannot be read counts as 0 and so fails against 0.78.
                 EXPECT_DOUBLE_EQ(plat::vbParseNumber(d.edit("txtBeta1ACI")->text().toStdString()).value_or(0), 0.78);
                 EXPECT_DOUBLE_EQ(plat::vbParseNumber(d.edit("txtRmaxECP")->text().toStdString()).value_or(0), 0.6);
                 // The file is read after this second save, so the values below also show that
                 // saving an untouched dialog keeps them.
                 d.button("cmdSave")->click();  // without an edit
             });
             w.item("MnuRftParameter")->trigger();
             EXPECT_TRUE(shown);
             // what the design reads
             const kalfiles::DesignCodeParameters p =
                 kalfiles::readDesignCodeParameters(plat::settingsFileForRead("RFT"));
             EXPECT_FALSE(p.Beta1ByCode);
             EXPECT_FALSE(p.RmaxByCodeECP);
             EXPECT_TRUE(p.XiByCode && p.ChiByCode && p.RmaxByCodeACI);
             EXPECT_FLOAT_EQ(p.Beta1ACI, 0.78f);
             EXPECT_FLOAT_EQ(p.RmaxECP, 0.6f);
         }},
        {"help language",
         [](FrmData& w, plat::ScriptedInteraction&) {
             chooseHelpLanguage("الإنجليزية");
             vorna_test::clickMenuItem(w, "MnuLanguage");
         },
         [](FrmData& w, plat::ScriptedInteraction& ui) {
             EXPECT_NE(ClsKalder::AppHelpFile.find("vorna_en.chm"), std::string::npos) << ClsKalder::AppHelpFile;
             // ui already holds messages from the start, so only the count before and after the
             // click tells whether opening the help brought up a message.
             const size_t before = ui.messages().size();
             const QUrl opened = vorna_test::helpPageOpenedBy([&] { vorna_test::clickMenuItem(w, "mnuHelpContents"); });
             EXPECT_EQ(ui.messages().size(), before) << (ui.messages().empty() ? "" : ui.messages().back().text);
             EXPECT_NE(opened.toLocalFile().toStdString().find(kHelpPage), std::string::npos)
                 << opened.toString().toStdString();
         }},
    };
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ui.clear();
        vorna_test::ReadOnlyProgramFolder folder("data_restart",
                                                 {{kHelpPage, "<html>Titel</html>"}, {kArabicPage, "<html>ar</html>"}});
        // If the folder could not be locked, the cases would prove nothing about a read-only
        // installation, so the whole test is skipped with the reason.
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        BasDoAction::SetUndoBaseFolder((folder.root() / "tmp").string());
        // Listed before the first start, so the comparison at the end of the case covers both
        // runs, including what each writes on exit.
        const std::vector<std::string> shipped = folder.programFiles();
        std::unique_ptr<FrmData> w = start(ui);
        ASSERT_TRUE(w);
        // A failed ASSERT inside set or check leaves only that function; the case still goes on to
        // end the program.
        c.set(*w, ui);
        datalib::setModalRunner({});
        endProgram(w, ui);
        w = start(ui);
        ASSERT_TRUE(w);
        c.check(*w, ui);
        datalib::setModalRunner({});
        // The recent files check leaves its project open, so it is closed before the exit.
        if (!G::Proda.empty()) w->CloseProject(false);
        endProgram(w, ui);
        vorna_test::expectNothingWrittenToProgramFolder(folder, shipped, ui);
    }
    // ui is local to this test, so the global pointer to it must not outlive it.
    plat::setInteraction(nullptr);
    fs::remove_all(projects);
}
