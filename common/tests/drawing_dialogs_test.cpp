// The drawing-settings dialogs, driven by code while they run modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/core/cls_kalder.h"
#include "common/drawing/setting_dialogs.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;
using P = VORNAPrograms;

namespace {

// Each test follows one path: drive() stores the code that will act on the dialog, then a Show...
// call of SettingClass opens it and blocks while that code clicks. Results come back in the lists
// passed in and in ClsKalder::chooseControl, which is true when the edits were applied and false
// after Cancel.
class SettingDialogs : public ::testing::Test {
protected:
    // Runs once for the suite. The application object is made only if the process has none yet,
    // and argc and argv are static because Qt uses them for as long as it lives.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "drawing_dialogs_test";
        static char* argv[] = {name, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("drawing_dialogs_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "user");
        fs::create_directories(root_ / "shipped");
        plat::setUserSettingsFolder((root_ / "user").string() + "/");
        plat::setShippedDefaultsFolder((root_ / "shipped").string() + "/");
        // Static, and some tests switch it to another program, which changes for instance the name
        // of the font file. Setting it here gives each test the same start.
        ClsKalder::VORNAProg = P::VORNAGraphic;
    }
    // The hooks are static and may hold lambdas that refer to locals of the finished test, so they
    // must not stay set for the next one.
    void TearDown() override {
        SettingClass::DialogShownHook = nullptr;
        SettingDialogBase::ColorDialogHook = nullptr;
        fs::remove_all(root_);
    }
    // Runs `drive` on the dialog once its modal loop runs.
    template <typename Dlg>
    void drive(std::function<void(Dlg*)> f) {
        // The hook runs when the dialog is shown; the zero timer then puts the work off until the
        // dialog's own event loop turns. With the dialog as context, the timer is dropped if the
        // dialog goes first. The hook stays set until the next drive() or TearDown(), so drive()
        // has to come before the Show... call it is meant for.
        SettingClass::DialogShownHook = [f](QDialog* d) {
            QTimer::singleShot(0, d, [d, f] {
                auto* dlg = dynamic_cast<Dlg*>(d);
                ASSERT_NE(dlg, nullptr);
                f(dlg);
                // A driver that merely reads values may return without closing anything; the
                // dialog then counts as cancelled.
                if (dlg->isVisible()) dlg->CmdCancel->click();  // never left waiting
            });
        };
    }
    std::string userFile(const std::string& name) {
        std::ifstream in(root_ / "user" / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path root_;
    // Records the messages of one test, so a count starts at zero. It must stay above scoped_,
    // which refers to it and has to be destroyed first.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scoped_{ui_};
};

}  // namespace

TEST_F(SettingDialogs, LineDialogCorrectsAndAppliesTheChosenItem) {
    // The lists are one longer than the number of items: the 35 items use elements 1 to 35, and
    // element 0 belongs to none. Colour 20 and style 0 are values the dialog has no button for.
    std::vector<int32_t> color(36, 20), style(36, 0);
    std::vector<float> width(36, 0.5f);
    drive<frmSetLine>([](frmSetLine* d) {
        EXPECT_EQ(d->windowTitle(), "تهيئة الخطوط");
        EXPECT_EQ(d->CboItem->count(), 35);
        EXPECT_EQ(d->CurrentItem, 1);
        EXPECT_TRUE(d->ShpLine[0]->isChecked());       // colour 20 shows as 0
        EXPECT_TRUE(d->LinLineWidth[0]->isChecked());  // style 0 shows as 1
        d->ShpLine[12]->click();
        // The colour buttons are numbered like the colours, so button 12 gives 12. The style
        // buttons start at 0 while styles start at 1, so button 2 gives style 3.
        d->LinLineWidth[2]->click();
        d->TxtLinewidth->setText("1.5");
        d->CmdOK->click();
    });
    SettingClass().ShowLineSetting(color, style, width);
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(color[1], 12);
    EXPECT_EQ(style[1], 3);
    EXPECT_EQ(width[1], 1.5f);
    // The correction touches the item shown and not the whole list, so an item nobody opened keeps
    // even a value the dialog cannot display.
    EXPECT_EQ(color[2], 20);  // never chosen: kept as it was
    EXPECT_EQ(style[2], 0);
}

TEST_F(SettingDialogs, LineWidthArrowsAndValidation) {
    std::vector<int32_t> color(36, 1), style(36, 1);
    std::vector<float> width(36, 0.5f);
    drive<frmSetLine>([this](frmSetLine* d) {
        // An arrow moves the width by 0.1. From 0.15 it goes down to 0.05. From 0.10 it would
        // reach 0, so the text stays as it is. Text that is no number counts as 0, so "abc" goes
        // up to 0.10.
        struct Step {
            const char* start;
            QToolButton* button;
            const char* result;
        } steps[] = {{"0.15", d->UpDnDown, "0.05"}, {"0.10", d->UpDnDown, "0.10"}, {"abc", d->UpDnUp, "0.10"}};
        for (const Step& s : steps) {
            d->TxtLinewidth->setText(s.start);
            s.button->click();
            EXPECT_EQ(d->TxtLinewidth->text(), s.result) << s.start;
        }
        // A width that is no number stays in the box: OK refuses and the dialog stays open.
        d->TxtLinewidth->setText("1x");
        d->CmdOK->click();
        EXPECT_TRUE(d->isVisible());
        // Exactly one message since the test began: OK reported "1x", while the arrow steps before
        // it, "abc" included, reported nothing.
        EXPECT_EQ(ui_.messages().size(), 1u);
        d->CmdCancel->click();
    });
    SettingClass().ShowLineSetting(color, style, width);
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_EQ(width[1], 0.5f);
}

TEST_F(SettingDialogs, SaveThenCancelWritesTheFileOnly) {
    std::vector<int32_t> color(36, 1), style(36, 1);
    std::vector<float> width(36, 0.5f);
    drive<frmSetLine>([](frmSetLine* d) {
        d->ShpLine[4]->click();
        // Save writes the file and leaves the dialog open, so how it is closed afterwards still
        // decides whether the caller gets the edits.
        d->CmdSave->click();
        EXPECT_TRUE(d->isVisible());
        d->CmdCancel->click();
    });
    SettingClass().ShowLineSetting(color, style, width);
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_EQ(color[1], 1);
    // The line of item 1 starts with colour and style: the new colour 4, then the unchanged style
    // 1.
    EXPECT_EQ(userFile("lineform.gra").substr(0, 4), "4,1,");
    // Fresh lists filled with zeros, so the 4 and the 1 found below can only come from the file.
    // Item 2 was never opened, yet it is written as well.
    std::vector<int32_t> c2(36), s2(36);
    std::vector<float> w2(36);
    SettingClass().ReadLineSetting(c2, s2, w2);
    EXPECT_EQ(c2[1], 4);
    EXPECT_EQ(c2[2], 1);
}

TEST_F(SettingDialogs, DisplayDialogKeepsSelectAllInStep) {
    // Row k of the list stands for flag k + 1, so 19 flags give 18 rows. Flag 3 is row 2; being
    // the one switched off, it makes the select-all box start half checked.
    std::vector<bool> flags(19, true);
    flags[3] = false;
    drive<frmflags>([](frmflags* d) {
        EXPECT_EQ(d->LstGroup->count(), 18);
        EXPECT_EQ(d->ChkSelectAll->checkState(), Qt::PartiallyChecked);
        d->ChkSelectAll->setCheckState(Qt::Checked);
        for (int k = 0; k < 18; ++k) EXPECT_EQ(d->LstGroup->item(k)->checkState(), Qt::Checked);
        // The two sides follow each other: one row off makes the box half checked, and the last
        // row on again makes it fully checked. This must not set off the box's own action, which
        // would switch the other rows too.
        d->LstGroup->item(5)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(d->ChkSelectAll->checkState(), Qt::PartiallyChecked);
        d->LstGroup->item(5)->setCheckState(Qt::Checked);
        EXPECT_EQ(d->ChkSelectAll->checkState(), Qt::Checked);
        d->ChkSelectAll->setCheckState(Qt::Unchecked);
        d->LstGroup->item(0)->setCheckState(Qt::Checked);
        d->CmdOK->click();
    });
    SettingClass().ShowDisplayVal(flags);
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_TRUE(flags[1]);
    // Counting starts at element 1 because element 0 has no row. Clearing the box emptied the
    // rows, and checking row 0 afterwards leaves flag 1 as the single one set.
    EXPECT_EQ(std::count(flags.begin() + 1, flags.end(), true), 1);
}

TEST_F(SettingDialogs, OrdinateArrowsStepByOne) {
    std::vector<float> ord(21, 10);
    drive<frmMaxOrdinate>([](frmMaxOrdinate* d) {
        EXPECT_EQ(d->LbLOrdinate->text(), "[مم]");
        // An arrow moves the ordinate by 1. From 1.5 it goes down to 0.5; a second step would give
        // -0.5, so the text stays. "abc" counts as 0 and goes up to 1.
        d->txtOrdinate->setText("1.5");
        d->UpDnDown->click();
        EXPECT_EQ(d->txtOrdinate->text(), "0.5");
        d->UpDnDown->click();
        EXPECT_EQ(d->txtOrdinate->text(), "0.5");
        d->txtOrdinate->setText("abc");
        d->UpDnUp->click();
        EXPECT_EQ(d->txtOrdinate->text(), "1");
        // Choosing another item first stores the box for the item shown.
        d->txtOrdinate->setText("7");
        d->CboItem->setCurrentIndex(3);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the signal is sent by hand. Index 3 is item 4.
        emit d->CboItem->activated(3);
        EXPECT_EQ(d->CurrentItem, 4);
        d->CmdOK->click();
    });
    SettingClass().ShowOrdinateSetting(ord);
    EXPECT_EQ(ord[1], 7.0f);
    // By the time of OK the box shows item 4, so its own 10 is stored there and not the 7 typed
    // for item 1.
    EXPECT_EQ(ord[4], 10.0f);
}

TEST_F(SettingDialogs, FillColourFromTheColourDialog) {
    ClsKalder::VORNAProg = P::VORNAData;
    std::vector<int32_t> colors(82, 0);
    // Stands in for the colour dialog: true means a colour was chosen and placed in the argument,
    // false means cancelled.
    SettingDialogBase::ColorDialogHook = [](QWidget*, int32_t& c) {
        c = 0x123456;
        return true;
    };
    drive<frmPaintColors>([](frmPaintColors* d) {
        d->CmdSet->click();
        d->CmdOK->click();
    });
    SettingClass().ShowPaintSetting(colors);
    EXPECT_EQ(colors[1], 0x123456);
    // The second round starts from the colour set in the first. OK still applies the dialog, so
    // chooseControl is true although the colour choice was cancelled and the colour stays.
    SettingDialogBase::ColorDialogHook = [](QWidget*, int32_t&) { return false; };
    drive<frmPaintColors>([](frmPaintColors* d) {
        d->CmdSet->click();
        d->CmdOK->click();
    });
    SettingClass().ShowPaintSetting(colors);
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(colors[1], 0x123456);
}

TEST_F(SettingDialogs, FontDialogDefaultFontAndSaveRules) {
    ClsKalder::VORNAProg = P::VORNAList;
    // Two elements make one item, at index 1. It starts bold, italic and coloured, so that the
    // default font has something to reset.
    std::vector<std::string> face(2, "Arial");
    std::vector<float> size(2, 3);
    std::vector<int32_t> esc(2, 0), weight(2, 700), color(2, 255);
    std::vector<bool> it(2, true), un(2, false), st(2, false);
    drive<frmFont>([](frmFont* d) {
        EXPECT_FALSE(d->cmdDefaultFont->isHidden());
        d->cmdDefaultFont->click();
        EXPECT_EQ(d->txtFont->text(), "10");
        EXPECT_EQ(d->lblFontName->text(), "Simplified Arabic Fixed");
        d->CmdSave->click();
        // Closing by the title bar after Save counts as accepting, unlike Cancel after Save in the
        // second half. The dialog is then no longer visible, so drive() does not click Cancel as
        // well.
        d->close();  // the title bar after Save applies the edits
    });
    SettingClass().ShowFontSetting(face, size, esc, weight, it, un, st, color, true);
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(face[1], "Simplified Arabic Fixed");
    EXPECT_EQ(size[1], 10.0f);
    EXPECT_EQ(weight[1], 400);
    EXPECT_FALSE(it[1]);
    // The whole file is compared: face, size, a line of numbers, and the three style flags as
    // #FALSE#, each line ended by CRLF.
    EXPECT_EQ(userFile("font.lst"), "Simplified Arabic Fixed\r\n10\r\n0,400,0\r\n#FALSE#,#FALSE#,#FALSE#\r\n");

    // Save, then Cancel: nothing applied.
    ClsKalder::VORNAProg = P::VORNAData;
    face[1] = "Arial";
    drive<frmFont>([](frmFont* d) {
        // This call leaves out the last argument of the first one and runs under another program;
        // the button is then hidden.
        EXPECT_TRUE(d->cmdDefaultFont->isHidden());
        // Takes the place of the font dialog and has to be set before the click on cmdFontName
        // below. It changes face and weight alone.
        frmFont::FontDialogHook = [](QWidget*, frmFont::FontChoice& c) {
            c.face = "Courier New";
            c.weight = 700;
            return true;
        };
        d->txtFont->setText("5");
        d->cmdFontName->click();
        EXPECT_EQ(d->txtFont->text(), "5");  // the size stays
        d->CmdSave->click();
        d->CmdCancel->click();
    });
    SettingClass().ShowFontSetting(face, size, esc, weight, it, un, st, color);
    // TearDown() does not clear this hook. Left set, it would answer in place of the real font
    // dialog that the next tests look for.
    frmFont::FontDialogHook = nullptr;
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_EQ(face[1], "Arial");
    // 13 characters are the 11 of the face name and the CRLF. The file is font.dat here and
    // font.lst above, because the program was switched in between.
    EXPECT_EQ(userFile("font.dat").substr(0, 13), "Courier New\r\n");
}

namespace {

// The font-name button opens the real font dialog; the colour chosen there
// (and the style) comes back to the item and, with OK, to the caller; a
// cancelled font dialog changes nothing.
TEST_F(SettingDialogs, FontDialogReturnsTheChosenColour) {
    ClsKalder::VORNAProg = P::VORNAData;
    std::vector<std::string> face(2, "Arial");
    std::vector<float> size(2, 12);
    std::vector<int32_t> esc(2, 0), weight(2, 400), color(2, 0x123456);
    std::vector<bool> it(2, false), un(2, false), st(2, false);
    struct Case {
        const char* name;
        bool accept;
        int32_t expected;
    };
    for (const Case& c : {Case{"red chosen", true, 0x0000FF}, Case{"cancelled", false, 0x123456}}) {
        // The first case leaves red in the list, so the starting colour is set again for the
        // second.
        color[1] = 0x123456;
        // Proves that the inner code ran to the colour box. Without it, the cancelled case would
        // also pass if no font dialog had opened, because there nothing is expected to change.
        bool seen = false;
        drive<frmFont>([&](frmFont* d) {
            // A second timer inside the first: the click on cmdFontName blocks in the font
            // dialog's own modal loop, so the code for that dialog must be armed beforehand. The
            // active modal widget is then the inner dialog and not frmFont.
            QTimer::singleShot(0, d, [&] {
                auto* fd = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(fd, nullptr);
                auto* box = fd->findChild<QComboBox*>("cboFontColor");
                ASSERT_NE(box, nullptr);
                seen = true;
                EXPECT_EQ(box->currentData().toInt(), 0x123456);  // the item's own colour is offered
                // Red is picked in both cases, so that cancelling has a change to throw away.
                box->setCurrentIndex(box->findData(0x0000FF));
                auto* buttons = fd->findChild<QDialogButtonBox*>();
                ASSERT_NE(buttons, nullptr);
                buttons->button(c.accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            });
            d->cmdFontName->click();
            // The colour number holds red in its lowest byte: 0x0000FF is pure red with 255, and
            // 0x123456 has a red part of 0x56. The sample text must show the new colour already,
            // before OK.
            EXPECT_EQ(d->LblAbc->palette().color(QPalette::WindowText).red(), c.accept ? 255 : 0x56) << c.name;
            d->CmdOK->click();
        });
        SettingClass().ShowFontSetting(face, size, esc, weight, it, un, st, color);
        EXPECT_TRUE(seen) << c.name;
        EXPECT_TRUE(ClsKalder::chooseControl) << c.name;
        EXPECT_EQ(color[1], c.expected) << c.name;
        EXPECT_EQ(size[1], 12.0f) << c.name;
    }
}

}  // namespace

// A stored Single shows as typed: seven significant digits, not the widened
// double (0.9f is 0.899999976158142 as a double).
TEST_F(SettingDialogs, StoredSinglesShowAsTyped) {
    struct Case {
        float stored;
        const char* shown;
    };
    // The cases need rounding in both directions: 12.7f is about 12.6999998 as a double and 1.2f
    // about 1.20000005. Whole numbers and zero must appear without a decimal point.
    const std::vector<Case> cases = {{0.9f, "0.9"}, {0.1f, "0.1"}, {0.35f, "0.35"}, {1.2f, "1.2"},
                                     {0.05f, "0.05"}, {2.0f, "2"},   {12.7f, "12.7"}, {0.0f, "0"}};
    for (const Case& c : cases) {
        std::vector<int32_t> color(36, 1), style(36, 1);
        std::vector<float> width(36, c.stored);
        QString line, ordinate, font;
        // The driver reads the box and returns, so drive() cancels the dialog. The local it fills
        // is still alive, because ShowLineSetting returns only after the dialog has closed.
        drive<frmSetLine>([&](frmSetLine* d) { line = d->TxtLinewidth->text(); });
        SettingClass().ShowLineSetting(color, style, width);
        EXPECT_EQ(line.toStdString(), c.shown) << "line width " << c.stored;
        // Compared exactly: Cancel must not send the stored value through its shown text and back.
        EXPECT_EQ(width[1], c.stored);  // cancelled: kept

        std::vector<float> ordinates(21, c.stored);
        drive<frmMaxOrdinate>([&](frmMaxOrdinate* d) { ordinate = d->txtOrdinate->text(); });
        SettingClass().ShowOrdinateSetting(ordinates);
        EXPECT_EQ(ordinate.toStdString(), c.shown) << "ordinate " << c.stored;

        std::vector<std::string> face(10, "Arial");
        std::vector<float> size(10, c.stored);
        std::vector<int32_t> escapement(10, 0), weight(10, 400), fontColor(10, 0);
        std::vector<bool> italic(10, false), underline(10, false), strike(10, false);
        drive<frmFont>([&](frmFont* d) { font = d->txtFont->text(); });
        SettingClass().ShowFontSetting(face, size, escapement, weight, italic, underline, strike, fontColor);
        EXPECT_EQ(font.toStdString(), c.shown) << "font size " << c.stored;
    }
}

// The font-name button of the text dialog opens the font choice without its
// size controls (the size is the item's, in the dialog's own box), with the
// text colour offered also for black text; the chosen face comes back.
TEST_F(SettingDialogs, TheFontNameButtonHidesTheSizeAndOffersTheColour) {
    std::vector<std::string> face(10, "Sans");
    std::vector<float> size(10, 2.5f);
    std::vector<int32_t> escapement(10, 0), weight(10, 400), fontColor(10, 0);
    std::vector<bool> italic(10, false), underline(10, false), strike(10, false);
    // The flags start at the opposite of what is expected, so the test fails if the inner code
    // never reaches the font dialog.
    bool sizeShown = true, listShown = true, colourOffered = false;
    drive<frmFont>([&](frmFont* d) {
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            // QFontDialog offers no public access to its size box and size list, so they are
            // recognised by content: a line edit holding a number, and a list whose first row is a
            // number. Face and style names do not parse as numbers.
            auto numeric = [](const QString& t) {
                bool ok = false;
                t.toDouble(&ok);
                return ok;
            };
            sizeShown = false;
            // isVisibleTo() asks whether the box would show whenever the dialog does, so a box
            // that is hidden, or lies in a hidden parent, is left out.
            for (QLineEdit* e : f->findChildren<QLineEdit*>())
                if (numeric(e->text()) && e->isVisibleTo(f)) sizeShown = true;
            listShown = false;
            // The row count is checked first, so an empty list is passed over before its first row
            // is read.
            for (QListView* v : f->findChildren<QListView*>())
                if (v->isVisibleTo(f) && v->model()->rowCount() > 0 && numeric(v->model()->index(0, 0).data().toString()))
                    listShown = true;
            // The text colour in this test is 0, black, which must not be taken for "no colour"
            // and lose the choice.
            colourOffered = f->findChild<QComboBox*>("cboFontColor") != nullptr;
            f->reject();
        });
        d->cmdFontName->click();
        EXPECT_EQ(d->txtFont->text().toStdString(), "2.5");  // the item's size stays
        d->CmdCancel->click();
    });
    SettingClass().ShowFontSetting(face, size, escapement, weight, italic, underline, strike, fontColor);
    EXPECT_FALSE(sizeShown) << "the size box";
    EXPECT_FALSE(listShown) << "the list of sizes";
    EXPECT_TRUE(colourOffered) << "black text gets the colour choice";
}

namespace {

// The box of a size, width or ordinate dialog typed into as a user types.
void typeInto(QLineEdit* box, const QString& text) {
    // Real key events go to the box, so its editing signals are sent as for a user; setText()
    // would skip some of them. Selecting the old text first makes the typing replace it.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Another item chosen as a user chooses it: the list takes the focus (the
// box is left), then the next item by the keyboard.
void nextItem(SettingDialogBase* d) {
    // Moving the focus makes the box check and store its value. Pending events are handled before
    // the key is sent, so the storing is over when the item changes. The down key on a closed
    // combo box picks the next entry and emits activated(), so no signal has to be sent by hand
    // here.
    d->CboItem->setFocus();
    QApplication::processEvents();
    QTest::keyClick(d->CboItem, Qt::Key_Down);
}

}  // namespace

// A value typed for one item survives choosing another item, in the font,
// line-width and ordinate dialogs alike: leaving the box checks and stores
// it. Save writes both items (Cancel after it applies nothing), OK applies
// them; a refused value keeps the item and the stored value.
TEST_F(SettingDialogs, ATypedValueSurvivesChoosingAnotherItem) {
    enum Kind { Font, Line, Ordinate };
    for (const Kind kind : {Font, Line, Ordinate}) {
        for (const bool save : {false, true}) {
            SCOPED_TRACE(std::to_string(kind) + (save ? " Save, Cancel" : " OK"));
            // Sized for the line dialog; the font and ordinate rounds cut it to 10 and 21. With 3
            // everywhere, a changed element stands out.
            std::vector<float> values(36, 3.0f);
            // One run for the three dialogs, working through their common base class; the box is
            // passed in because each dialog has its own. Item 1 gets 3.5, item 2 gets 5.5, and
            // item 3 gets the refused "4x" and then 3.
            auto act = [&](SettingDialogBase* d, QLineEdit* box) {
                // A widget has the keyboard focus only in the active window. Without this, leaving
                // the box would send no focus event and hasFocus() below would be false.
                d->activateWindow();
                QApplication::processEvents();
                typeInto(box, "3.5");
                nextItem(d);
                EXPECT_EQ(d->CurrentItem, 2);
                typeInto(box, "5.5");
                nextItem(d);
                EXPECT_EQ(d->CurrentItem, 3);
                // a value that is no number: refused when the box is left, the item stays
                typeInto(box, "4x");
                const size_t before = ui_.messages().size();
                d->CboItem->setFocus();  // the box left for the list
                QApplication::processEvents();
                // One message for leaving the box once: putting the focus back must not start the
                // check a second time.
                EXPECT_EQ(ui_.messages().size(), before + 1);
                EXPECT_TRUE(box->hasFocus()) << "the focus back in the box refused";
                for (size_t m = before; m < ui_.messages().size(); ++m)
                    EXPECT_NE(ui_.messages()[m].text.find("4x"), std::string::npos) << ui_.messages()[m].text;
                EXPECT_EQ(d->CurrentItem, 3);
                // The bad text has to go before the next step, because leaving the box for a
                // button would be refused again.
                typeInto(box, "3");
                if (save) {
                    // click() does not move the focus as a mouse press can, so the focus is set
                    // first. That way the box is left, and its value checked, before the button
                    // acts.
                    d->CmdSave->setFocus();
                    d->CmdSave->click();
                    d->CmdCancel->setFocus();
                    d->CmdCancel->click();
                } else {
                    d->CmdOK->setFocus();
                    d->CmdOK->click();
                }
            };
            if (kind == Font) {
                std::vector<std::string> face(10, "Arial");
                std::vector<int32_t> escapement(10, 0), weight(10, 400), fontColor(10, 0);
                std::vector<bool> italic(10, false), underline(10, false), strike(10, false);
                values.resize(10);
                drive<frmFont>([&](frmFont* d) { act(d, d->txtFont); });
                SettingClass().ShowFontSetting(face, values, escapement, weight, italic, underline, strike, fontColor);
            } else if (kind == Line) {
                std::vector<int32_t> color(36, 1), style(36, 1);
                drive<frmSetLine>([&](frmSetLine* d) { act(d, d->TxtLinewidth); });
                SettingClass().ShowLineSetting(color, style, values);
            } else {
                values.resize(21);
                drive<frmMaxOrdinate>([&](frmMaxOrdinate* d) { act(d, d->txtOrdinate); });
                SettingClass().ShowOrdinateSetting(values);
            }
            if (save) {
                EXPECT_EQ(values[1], 3.0f) << "Cancel after Save applies nothing";
                // the file saved holds both typed values; a new dialog shows them
                QString first, second;
                // Shows item 1 as the dialog opens, then index 1, which is item 2. It closes
                // nothing, so drive() cancels the dialog when it returns.
                auto look = [&](SettingDialogBase* d, QLineEdit* box) {
                    first = box->text();
                    d->CboItem->setCurrentIndex(1);
                    emit d->CboItem->activated(1);
                    second = box->text();
                };
                // Filled with zeros, so 3.5 and 5.5 can only have come from the saved file and not
                // from the lists of the first dialog.
                std::vector<float> again(values.size(), 0.0f);
                if (kind == Font) {
                    std::vector<std::string> face(10, "Arial");
                    std::vector<int32_t> escapement(10, 0), weight(10, 400), fontColor(10, 0);
                    std::vector<bool> italic(10, false), underline(10, false), strike(10, false);
                    SettingClass().ReadFontSetting(face, again, escapement, weight, italic, underline, strike, fontColor);
                    drive<frmFont>([&](frmFont* d) { look(d, d->txtFont); });
                    SettingClass().ShowFontSetting(face, again, escapement, weight, italic, underline, strike, fontColor);
                } else if (kind == Line) {
                    std::vector<int32_t> color(36, 1), style(36, 1);
                    SettingClass().ReadLineSetting(color, style, again);
                    drive<frmSetLine>([&](frmSetLine* d) { look(d, d->TxtLinewidth); });
                    SettingClass().ShowLineSetting(color, style, again);
                } else {
                    SettingClass().ReadOrdinateSetting(again);
                    drive<frmMaxOrdinate>([&](frmMaxOrdinate* d) { look(d, d->txtOrdinate); });
                    SettingClass().ShowOrdinateSetting(again);
                }
                EXPECT_EQ(first.toStdString(), "3.5");
                EXPECT_EQ(second.toStdString(), "5.5");
            } else {
                EXPECT_EQ(values[1], 3.5f);
                EXPECT_EQ(values[2], 5.5f);
                // Item 3 holds the 3 typed after the refusal, with no trace of the 4 in "4x". Item
                // 4 was never opened and keeps its starting value.
                EXPECT_EQ(values[3], 3.0f);
                EXPECT_EQ(values[4], 3.0f);
            }
        }
    }
}
