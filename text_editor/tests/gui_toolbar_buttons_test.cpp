// The five tool bars of the text editor in the running program (its own
// start-up): each button enabled like the menu item it stands for, with and
// without a document; tool tips as the menus read when the buttons were made;
// the alignment buttons set the paragraph's alignment and follow the caret;
// the status text outlives a hidden status bar.
// The find-and-replace dialog opened from the Edit menu takes the keys from
// its texts to its buttons and then to its options.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QLabel>
#include <QStatusBar>

#include <map>
#include <memory>
#include <string>

#include "common/core/cls_kalder.h"
#include "platform/core/bidi.h"
#include "program_common/shell/program_start.h"
#include "testing/action_click.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/frm_find_replace.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/rich_edit_control.h"

namespace {

using texted::MDIEditor;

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

std::string plain(const QString& t) { return plat::withoutBidiMarks(t.toStdString()); }

struct Running {
    QTemporaryDir dir;
    progshell::StartedProgram<MDIEditor> started;
    Running() {
        app();
        qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
        texted::state() = texted::EditorState{};
        texted::state().endProcess = [] {};
        started = progshell::startProgram(app(), texted::textEditorProgram(), progshell::ProgramArguments{});
        w().resize(1000, 700);
        w().show();
        settle();
    }
    ~Running() {
        if (started.window)
            for (texted::RichEditor* d : w().documents()) d->CtlREditor->setModified(false);
        started.window.reset();
        texted::state() = texted::EditorState{};
    }
    MDIEditor& w() { return *started.window; }
    QAction* button(const char* key) {
        for (QToolBar* bar : w().tbrNav)
            for (QAction* a : bar->actions())
                if (a->objectName() == QLatin1String(key)) return a;
        return nullptr;
    }
    // The button clicked as the mouse clicks it.
    void click(const char* key) {
        QAction* a = button(key);
        ASSERT_NE(a, nullptr) << key;
        for (QToolBar* bar : w().tbrNav)
            if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
                ASSERT_TRUE(b->isEnabled()) << key;
                QTest::mouseClick(b, Qt::LeftButton);
            }
        settle();
    }
};

// The enabled state of every button by key (separators left out).
std::map<std::string, bool> enabledButtons(MDIEditor& w) {
    std::map<std::string, bool> out;
    for (QToolBar* bar : w.tbrNav)
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && !a->objectName().startsWith("BtnSeperator"))
                out[a->objectName().toStdString()] = a->isEnabled();
    return out;
}

// The first start: every bar shown, File, Window and Help in the first row
// (in that order from the right, as the window reads), Edit and Format in the
// second; transparent bars and the status bar on.
TEST(TextEditorToolBars, TheFirstStartShowsTheDefaultArrangement) {
    Running r;
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(r.w().MnuVeiwToolBar[i]->isChecked()) << i;
        EXPECT_TRUE(r.w().tbrNav[i]->isVisible()) << i;
    }
    EXPECT_TRUE(r.w().mnu_TBStyle->isChecked());
    EXPECT_TRUE(r.w().MnuStatusBar->isChecked());
    EXPECT_TRUE(r.w().statusBar()->isVisible());
    auto top = [&](size_t i) { return r.w().tbrNav[i]->mapTo(&r.w(), QPoint(0, 0)).y(); };
    auto right = [&](size_t i) { return r.w().tbrNav[i]->mapTo(&r.w(), QPoint(r.w().tbrNav[i]->width(), 0)).x(); };
    EXPECT_EQ(top(3), top(0));
    EXPECT_EQ(top(4), top(0));
    EXPECT_EQ(top(2), top(1));
    EXPECT_GT(top(1), top(0)) << "Edit starts the second row";
    EXPECT_GT(right(0), right(3)) << "File before Window from the right";
    EXPECT_GT(right(3), right(4)) << "Window before Help";
    EXPECT_GT(right(1), right(2)) << "Edit before Format";
}

TEST(TextEditorToolBars, ButtonsEnabledLikeTheirMenuItemsWithAndWithoutADocument) {
    Running r;
    // no document: the edit and format bars off; close, save and print off
    const std::map<std::string, bool> none = enabledButtons(r.w());
    const struct {
        const char* key;
        bool withoutDocument;
    } file[] = {{"BtnFile0", true},  {"BtnFile1", true}, {"BtnFile2", false}, {"BtnFile4", false},
                {"BtnFile7", false}, {"BtnFile8", true}, {"BtnExit", true}};
    for (const auto& f : file) EXPECT_EQ(none.at(f.key), f.withoutDocument) << f.key;
    for (const char* k : {"BtnEdit0", "BtnEdit3", "BtnEdit5", "BtnEdit10", "BtnFormat0", "BtnBold", "BtnCenter",
                          "BtnFormat3"})
        EXPECT_FALSE(none.at(k)) << k << " without a document";
    for (const char* k : {"BtnCascade", "BtnTileHorz", "BtnTileVert", "BtnHelpContent", "BtnHelpAbout", "BtnLanguage"})
        EXPECT_TRUE(none.at(k)) << k;

    // File > New: the file bar's buttons for the document come on with their items
    ASSERT_TRUE(vorna_test::clickAction(r.w(), "mnuFile(0)"));
    settle();
    const std::map<std::string, bool> one = enabledButtons(r.w());
    for (const auto& f : file) EXPECT_TRUE(one.at(f.key)) << f.key << " with a document";
    for (const char* k : {"BtnFormat0", "BtnBold", "BtnCenter", "BtnFormat1", "BtnFormat2", "BtnFormat3", "BtnEdit10"})
        EXPECT_TRUE(one.at(k)) << k << " with a document";
    // every button as its menu item
    EXPECT_EQ(one.at("BtnEdit0"), r.w().mnuEdit[0]->isEnabled());
    EXPECT_EQ(one.at("BtnEdit3"), r.w().mnuEdit[3]->isEnabled());
    EXPECT_EQ(one.at("BtnEdit5"), r.w().mnuEdit[5]->isEnabled());

    // the last document closed by its button: back to the state without one
    r.click("BtnFile2");
    ASSERT_TRUE(r.w().documents().empty());
    EXPECT_EQ(enabledButtons(r.w()), none);
}

TEST(TextEditorToolBars, ToolTipsAreTheMenuCaptionsOfTheStartAndTheFormatBarsOwn) {
    Running r;
    auto tip = [&](const char* key) { return plain(r.button(key)->toolTip()); };
    const struct {
        const char* key;
        const char* text;
    } own[] = {{"BtnBold", "عريض"},         {"BtnItalic", "مائل"},   {"BtnUnderLine", "مسطر"},
               {"BtnBackground", "خلفية"},  {"BtnAlignLeft", "إلى اليسار"}, {"BtnCenter", "توسيط"},
               {"BtnAlignRight", "إلى اليمين"}, {"BtnJustify", "مضبوطة"}};
    for (const auto& o : own) EXPECT_EQ(tip(o.key), o.text) << o.key;
    // from the menus, without the access key and dots
    EXPECT_EQ(tip("BtnFile0"), ClsKalder::TextFromMenu(r.w().mnuFile[0]->text().toStdString()));
    for (const char* k : {"BtnFile0", "BtnFile1", "BtnFile8", "BtnEdit0", "BtnFormat1", "BtnHelpAbout"}) {
        EXPECT_EQ(tip(k).find('&'), std::string::npos) << k << ": " << tip(k);
        EXPECT_EQ(tip(k).find("..."), std::string::npos) << k << ": " << tip(k);
        EXPECT_FALSE(tip(k).empty()) << k;
    }
    // the undo tool tip keeps the caption it was made with
    const std::string undoTip = tip("BtnEdit0");
    ASSERT_TRUE(vorna_test::clickAction(r.w(), "mnuFile(0)"));
    texted::RichEditControl* c = r.w().activeDocument()->CtlREditor;
    c->setFocus();
    QTest::keyClicks(c, "typed");
    settle();
    EXPECT_EQ(tip("BtnEdit0"), undoTip);
}

TEST(TextEditorToolBars, TheAlignmentButtonsSetTheParagraphAndFollowIt) {
    Running r;
    ASSERT_TRUE(vorna_test::clickAction(r.w(), "mnuFile(0)"));
    texted::RichEditControl* c = r.w().activeDocument()->CtlREditor;
    c->setFocus();
    QTest::keyClicks(c, "a paragraph");
    settle();
    // a new document is right-aligned, its button pressed
    EXPECT_EQ(c->ParagraphAlignment(), 2);
    EXPECT_TRUE(r.button("BtnAlignRight")->isChecked());
    EXPECT_EQ(c->currentFont().family(), QString("Courier New"));
    const struct {
        const char* key;
        int code;
    } buttons[] = {{"BtnCenter", 3}, {"BtnAlignRight", 2}, {"BtnJustify", 4}, {"BtnAlignLeft", 1}};
    for (const auto& b : buttons) {
        r.click(b.key);
        EXPECT_EQ(c->ParagraphAlignment(), b.code) << b.key;
        for (const auto& other : buttons)
            EXPECT_EQ(r.button(other.key)->isChecked(), other.key == b.key) << b.key << " pressed, " << other.key;
    }
    // a second paragraph centred; the caret moved between them presses the button of each
    c->setFocus();
    QTest::keyClick(c, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(c, Qt::Key_Return);
    QTest::keyClicks(c, "second");
    settle();
    r.click("BtnCenter");
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Up);
    settle();
    EXPECT_EQ(c->ParagraphAlignment(), 1);
    EXPECT_TRUE(r.button("BtnAlignLeft")->isChecked()) << "the first paragraph's button";
    EXPECT_FALSE(r.button("BtnCenter")->isChecked());
    QTest::keyClick(c, Qt::Key_Down);
    settle();
    EXPECT_TRUE(r.button("BtnCenter")->isChecked()) << "the second paragraph's button";
    EXPECT_FALSE(r.button("BtnAlignLeft")->isChecked());
}

// The line indicator written while the status bar is hidden (View > Status
// bar) is there when the status bar is shown again.
TEST(TextEditorToolBars, AStatusTextWrittenWhileTheBarIsHiddenIsShownWithIt) {
    Running r;
    ASSERT_TRUE(vorna_test::clickAction(r.w(), "MnuStatusBar"));
    ASSERT_FALSE(r.w().statusBar()->isVisible());
    ASSERT_TRUE(vorna_test::clickAction(r.w(), "mnuFile(0)"));
    texted::RichEditControl* c = r.w().activeDocument()->CtlREditor;
    c->setFocus();
    QTest::keyClicks(c, "one");
    QTest::keyClick(c, Qt::Key_Return);
    QTest::keyClicks(c, "two");
    settle();
    ASSERT_TRUE(vorna_test::clickAction(r.w(), "MnuStatusBar"));
    settle();
    EXPECT_TRUE(r.w().statusBar()->isVisible());
    EXPECT_EQ(plain(r.w().statusText->text()), "سطر  2 من 2");
}

TEST(TextEditorFindDialog, TheKeysGoFromTheTextsToTheButtonsThenToTheOptions) {
    const struct {
        const char* item;
        bool replace;
    } modes[] = {{"mnuEdit(10)", false}, {"mnuEdit(12)", true}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.item);
        Running r;  // a run of its own: the dialog shown the first time
        ASSERT_TRUE(vorna_test::clickAction(r.w(), "mnuFile(0)"));
        texted::frmFindReplace* d = r.w().fFindReplace;
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(vorna_test::clickAction(r.w(), m.item));
        for (int i = 0; i < 400 && QApplication::activeWindow() != d; ++i) {
            d->activateWindow();
            QTest::qWait(5);
        }
        d->cboFindWhat->setFocus();
        settle();
        std::vector<QWidget*> order = {d->cboFindWhat};
        if (m.replace) order.push_back(d->cboReplaceWith);
        order.insert(order.end(), {d->cmdFindNext, d->cmdCancel, d->cmdReplace});
        if (m.replace) order.push_back(d->cmdReplaceAll);
        order.insert(order.end(), {d->chkOption[0], d->chkOption[1], d->chkOption[2], d->cboFindWhat});
        for (size_t i = 1; i < order.size(); ++i) {
            QWidget* from = QApplication::focusWidget();
            ASSERT_NE(from, nullptr) << "visible " << d->isVisible() << " active "
                                     << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
            QTest::keyClick(from, Qt::Key_Tab);
            settle();
            QWidget* at = QApplication::focusWidget();
            // an editable combo box takes the focus in its line edit
            if (at && at->parentWidget() == order[i]) at = order[i];
            ASSERT_EQ(at, order[i]) << "Tab " << i << " went to "
                                    << (at ? at->metaObject()->className() + std::string(" ") + plain(at->property("text").toString())
                                           : std::string("nothing"));
        }
        d->cmdCancel->click();
        settle();
    }
}

}  // namespace
