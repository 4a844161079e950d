// Every setting of the text editor survives a restart as an ordinary user
// starts the installed program (a program folder that cannot be written):
// set it through the program's own dialog or command, end the program, start
// it again as main does, and find it shown and used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontDialog>
#include <QMdiArea>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "testing/action_click.h"
#include "testing/installed_program.h"
#include "testing/restart_table.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/rich_edit_control.h"

using texted::MDIEditor;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "kaledita8";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

std::unique_ptr<MDIEditor> start(plat::ScriptedInteraction& ui, const std::string& file = {}) {
    // a new process: nothing of the run before in memory
    texted::state() = texted::EditorState{};
    texted::state().endProcess = [] {};
    ClsKalder::AppHelpFile.clear();
    progshell::ProgramArguments args;
    if (!file.empty()) args.words = {file};
    auto started = progshell::startProgram(app(), texted::textEditorProgram(), args);
    EXPECT_FALSE(started.exitCode);
    texted::state().endProcess = [] {};
    plat::setInteraction(&ui);
    settle();
    return std::move(started.window);
}

// The user's exit: File > Exit, answered OK.
void endProgram(std::unique_ptr<MDIEditor>& w, plat::ScriptedInteraction& ui) {
    for (texted::RichEditor* d : w->documents()) d->CtlREditor->setModified(false);
    ui.expect(plat::vbOK);
    w->mnuFileExit->trigger();
    w.reset();
    settle();
}

// True when every button of the five bars is drawn flat (transparent style).
bool flatButtons(MDIEditor& w) {
    int buttons = 0;
    for (QToolBar* bar : w.tbrNav)
        for (QAction* a : bar->actions())
            if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
                ++buttons;
                if (!b->autoRaise()) return false;
            }
    return buttons > 0;
}

// Runs act on the modal dialog of type D once it is shown, then accepts it.
template <class D>
void onModal(std::function<void(D&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d) return;
        timer->stop();
        timer->deleteLater();
        act(*d);
        d->accept();
    });
    timer->start();
}

void inMillimetres(QPageSetupDialog& d) {
    if (auto* units = d.findChild<QComboBox*>("unitCombo")) units->setCurrentIndex(0);
}

const std::string kHelpPage = "help/text_en/text_titel.htm";
const std::string kArabicPage = "help/text_ar/text_titel.htm";

struct Case {
    const char* setting;
    std::function<void(MDIEditor&, plat::ScriptedInteraction&)> set;
    std::function<void(MDIEditor&, plat::ScriptedInteraction&)> check;
};

}  // namespace

TEST(TextEditorSettingsRestart, EverySettingSurvivesARestartWithAProgramFolderThatCannotBeWritten) {
    app();
    const std::vector<Case> cases = {
        {"window position and size", [](MDIEditor& w, plat::ScriptedInteraction&) { vorna_test::placeWindow(w); },
         [](MDIEditor& w, plat::ScriptedInteraction&) { vorna_test::expectPlacedWindow(w); }},
        {"tool bars and status bar",
         [](MDIEditor& w, plat::ScriptedInteraction&) {
             ASSERT_TRUE(w.MnuVeiwToolBar[2]->isChecked());
             w.MnuVeiwToolBar[2]->trigger();  // the menu's check mark toggles
             w.MnuStatusBar->trigger();
             EXPECT_FALSE(w.statusBar()->isVisible());
         },
         [](MDIEditor& w, plat::ScriptedInteraction&) {
             EXPECT_FALSE(w.MnuVeiwToolBar[2]->isChecked());
             EXPECT_FALSE(w.tbrNav[2]->isVisible()) << "the format bar stays hidden";
             EXPECT_TRUE(w.MnuVeiwToolBar[0]->isChecked());
             EXPECT_TRUE(w.tbrNav[0]->isVisible()) << "the file bar stays shown";
             EXPECT_FALSE(w.MnuStatusBar->isChecked());
             EXPECT_FALSE(w.statusBar()->isVisible());
         }},
        {"transparent tool bars",
         [](MDIEditor& w, plat::ScriptedInteraction&) {
             ASSERT_TRUE(w.mnu_TBStyle->isChecked()) << "transparent at the first start";
             ASSERT_TRUE(flatButtons(w));
             w.mnu_TBStyle->trigger();
             EXPECT_FALSE(flatButtons(w));
         },
         [](MDIEditor& w, plat::ScriptedInteraction&) {
             EXPECT_FALSE(w.mnu_TBStyle->isChecked());
             EXPECT_FALSE(flatButtons(w)) << "the bars drawn in the standard style";
         }},
        {"a document window's place",
         [](MDIEditor& w, plat::ScriptedInteraction&) {
             w.resize(1000, 700);
             w.show();
             ASSERT_TRUE(vorna_test::clickAction(w, "mnuFile(0)"));
             texted::RichEditor* d = w.activeDocument();
             ASSERT_NE(d, nullptr);
             EXPECT_TRUE(d->isMaximized()) << "maximised while nothing is stored";
             d->showNormal();
             d->setGeometry(30, 40, 420, 270);
             settle();
         },
         [](MDIEditor& w, plat::ScriptedInteraction&) {
             w.resize(1000, 700);
             w.show();
             ASSERT_TRUE(vorna_test::clickAction(w, "mnuFile(0)"));
             texted::RichEditor* d = w.activeDocument();
             ASSERT_NE(d, nullptr);
             EXPECT_FALSE(d->isMaximized());
             const QRect g = d->geometry();
             EXPECT_NEAR(g.x(), 30, 1);
             EXPECT_NEAR(g.y(), 40, 1);
             EXPECT_NEAR(g.width(), 420, 1);
             EXPECT_NEAR(g.height(), 270, 1);
         }},
        {"page margins",
         [](MDIEditor& w, plat::ScriptedInteraction&) {
             onModal<QPageSetupDialog>([](QPageSetupDialog& d) {
                 inMillimetres(d);
                 d.findChild<QDoubleSpinBox*>("leftMargin")->setValue(30);
                 d.findChild<QDoubleSpinBox*>("topMargin")->setValue(25);
             });
             w.mnuFile[8]->trigger();
             EXPECT_FLOAT_EQ(texted::state().Margin[1], 3.0f);
         },
         [](MDIEditor& w, plat::ScriptedInteraction&) {
             // read at start: the page of every document takes them
             EXPECT_FLOAT_EQ(texted::state().Margin[1], 3.0f) << "left margin in cm";
             EXPECT_FLOAT_EQ(texted::state().Margin[3], 2.5f) << "top margin in cm";
             double left = -1, top = -1;
             onModal<QPageSetupDialog>([&](QPageSetupDialog& d) {
                 inMillimetres(d);
                 left = d.findChild<QDoubleSpinBox*>("leftMargin")->value();
                 top = d.findChild<QDoubleSpinBox*>("topMargin")->value();
             });
             w.mnuFile[8]->trigger();
             EXPECT_NEAR(left, 30, 1e-6) << "shown in the page set-up";
             EXPECT_NEAR(top, 25, 1e-6);
             EXPECT_FLOAT_EQ(texted::state().Margin[1], 3.0f) << "OK writes what it showed";
         }},
        {"help language",
         [](MDIEditor& w, plat::ScriptedInteraction&) {
             QTimer::singleShot(0, [] {
                 auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(d, nullptr);
                 d->findChild<QComboBox*>("CmbLanguage")->setCurrentText(QString::fromUtf8("الإنجليزية"));
                 d->findChild<QPushButton*>("cmdSave")->click();
             });
             vorna_test::clickAction(w, "MnuLanguage");
         },
         [](MDIEditor& w, plat::ScriptedInteraction& ui) {
             EXPECT_NE(ClsKalder::AppHelpFile.find("text_en.chm"), std::string::npos) << ClsKalder::AppHelpFile;
             const size_t before = ui.messages().size();
             const QUrl opened = vorna_test::helpPageOpenedBy([&] { vorna_test::clickAction(w, "mnuHelpContents"); });
             EXPECT_EQ(ui.messages().size(), before) << (ui.messages().empty() ? "" : ui.messages().back().text);
             EXPECT_NE(opened.toLocalFile().toStdString().find(kHelpPage), std::string::npos)
                 << opened.toString().toStdString();
         }},
    };
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    vorna_test::runRestartRows("text_restart", {{kHelpPage, "<html>en</html>"}, {kArabicPage, "<html>ar</html>"}}, cases, ui,
                               [](plat::ScriptedInteraction& u) { return start(u); }, endProgram);
    plat::setInteraction(nullptr);
    texted::state() = texted::EditorState{};
}

// A font chosen in the font dialog for a document's text is kept with the
// document; the file opened again from the recent-file list of the next
// start shows the text in that font; the list itself outlives the program.
TEST(TextEditorSettingsRestart, TheFontAndTheRecentFileOutliveTheProgram) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("text_font");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    const QString file = QString::fromStdString((folder.user() / "BRIEF.RTF").string());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs17 listing line\\par}");
    }
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    std::unique_ptr<MDIEditor> w = start(ui, file.toStdString());
    ASSERT_TRUE(w);
    texted::RichEditor* doc = w->activeDocument();
    ASSERT_NE(doc, nullptr);
    doc->CtlREditor->selectAll();
    QFont chosen("DejaVu Sans Mono");
    chosen.setPointSize(14);
    bool asked = false;
    onModal<QFontDialog>([&](QFontDialog& d) {
        asked = true;
        d.setCurrentFont(chosen);
    });
    w->mnuFormat[0]->trigger();
    EXPECT_TRUE(asked) << "the font dialog of Format > Font";
    EXPECT_EQ(doc->CtlREditor->SelectionFont().pointSize(), 14) << "used at once";
    EXPECT_EQ(doc->CtlREditor->SelectionFont().family(), chosen.family());
    ASSERT_TRUE(w->SaveDoc());
    endProgram(w, ui);

    ui.clear();
    w = start(ui);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->MnuRecentFile[1]->isVisible());
    EXPECT_TRUE(w->MnuRecentFile[1]->text().contains("BRIEF.RTF")) << w->MnuRecentFile[1]->text().toStdString();
    w->MnuRecentFile[1]->trigger();
    doc = w->activeDocument();
    ASSERT_NE(doc, nullptr);
    QTextCursor at(doc->CtlREditor->document());
    at.setPosition(3);
    const QFont shown = at.charFormat().font();
    EXPECT_EQ(shown.family(), chosen.family());
    EXPECT_EQ(shown.pointSize(), 14);
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    endProgram(w, ui);
    plat::setInteraction(nullptr);
    texted::state() = texted::EditorState{};
}

namespace {

// Where each of the five bars stands: its row (by its top) and its place in
// the row, from the right as the window reads.
std::vector<std::pair<int, int>> barPlaces(MDIEditor& w) {
    std::vector<std::pair<int, int>> out;
    for (QToolBar* bar : w.tbrNav) out.emplace_back(bar->geometry().top(), -bar->geometry().right());
    return out;
}

// A tool bar hidden, the program ended and started again, then the bar shown
// again: it comes back where it stood, in its own row before the bar that
// followed it, without a row of its own; so after the next restart too.
TEST(TextEditorSettingsRestart, AToolBarHiddenAndShownAgainKeepsItsPlace) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("text_bars");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    for (const int hidden : {1, 3}) {  // the first bar of row 2, a bar inside row 1
        SCOPED_TRACE(hidden);
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        std::unique_ptr<MDIEditor> w = start(ui);
        ASSERT_TRUE(w);
        w->resize(1000, 700);
        w->show();
        settle();
        for (QAction* a : w->MnuVeiwToolBar)
            if (!a->isChecked()) a->trigger();
        settle();
        const auto before = barPlaces(*w);
        w->MnuVeiwToolBar[static_cast<size_t>(hidden)]->trigger();  // View > Tool bars: hidden
        settle();
        ASSERT_FALSE(w->tbrNav[static_cast<size_t>(hidden)]->isVisible());
        endProgram(w, ui);

        w = start(ui);
        ASSERT_TRUE(w);
        w->resize(1000, 700);
        w->show();
        settle();
        ASSERT_FALSE(w->MnuVeiwToolBar[static_cast<size_t>(hidden)]->isChecked());
        w->MnuVeiwToolBar[static_cast<size_t>(hidden)]->trigger();  // shown again
        settle();
        EXPECT_EQ(barPlaces(*w), before);
        endProgram(w, ui);

        w = start(ui);
        ASSERT_TRUE(w);
        w->resize(1000, 700);
        w->show();
        settle();
        EXPECT_EQ(barPlaces(*w), before) << "after the next restart";
        for (const auto& m : ui.messages()) EXPECT_EQ(m.text, "خروج من البرنامج!");  // the exit questions only
        endProgram(w, ui);
    }
    plat::setInteraction(nullptr);
    texted::state() = texted::EditorState{};
}

// A stored band layout that cannot be read: one message, then the default
// arrangement with every tool bar hidden and unchecked; a bar shown again from
// the View menu shows the cool bar; the next end stores a sound layout, so the
// start after it says nothing.
TEST(TextEditorSettingsRestart, ADamagedBandLayoutGivesTheDefaultsHiddenWithOneMessage) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("text_bands");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    std::unique_ptr<MDIEditor> w = start(ui);
    ASSERT_TRUE(w);
    endProgram(w, ui);
    ClsKalder::SavePrivateSetting(texted::kAppTitle, "SettingsBand", "BandWidth2", std::string("wide"));
    std::vector<std::string> said;
    {
        // the start-up's own message boxes, answered OK
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            said.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        });
        watch.start(5);
        w = start(ui);
    }
    ASSERT_TRUE(w);
    w->resize(1000, 700);
    w->show();
    settle();
    ASSERT_EQ(said.size(), 1u) << "one message for the damaged layout";
    EXPECT_NE(said[0].find("BandWidth2"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("wide"), std::string::npos) << said[0];
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(w->MnuVeiwToolBar[i]->isChecked()) << i;
        EXPECT_FALSE(w->tbrNav[i]->isVisible()) << i;
    }
    w->MnuVeiwToolBar[0]->trigger();  // View > File tool bar
    settle();
    EXPECT_TRUE(w->tbrNav[0]->isVisible());
    EXPECT_FALSE(w->tbrNav[1]->isVisible());
    endProgram(w, ui);
    said.clear();
    {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            said.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        });
        watch.start(5);
        w = start(ui);
    }
    ASSERT_TRUE(w);
    w->resize(1000, 700);
    w->show();
    settle();
    EXPECT_TRUE(said.empty()) << said.front();
    EXPECT_TRUE(w->MnuVeiwToolBar[0]->isChecked());
    EXPECT_TRUE(w->tbrNav[0]->isVisible());
    EXPECT_FALSE(w->MnuVeiwToolBar[2]->isChecked());
    endProgram(w, ui);
    plat::setInteraction(nullptr);
    texted::state() = texted::EditorState{};
}

}  // namespace
