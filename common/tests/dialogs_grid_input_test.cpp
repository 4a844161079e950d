// The table input dialog and the row operations, driven by code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QFontMetrics>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "common/dialogs/frm_grid_input.h"
#include "platform/core/interaction.h"

namespace {

// Drives the modal table input dialog from inside its own event loop and checks what comes back to
// the caller. A test queues its steps with whenShown first and calls show() next, which blocks
// until a step closes the dialog; the steps copy what they see into locals, and the checks on the
// returned table follow. The column rules, row count and accept flag travel through static members
// of ClsKalder and through arrays that the call empties, so SetUp fills them before a run. The
// second fixture applies the row operations to a bare table, with the answers to questions
// scripted beforehand.
QApplication& app() {
    static int argc = 1;
    static char name[] = "dialogs_grid_input_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Runs the steps on the dialog once it is shown; a step that leaves the
// dialog open lets the next one run on the next turn of the event loop.
using Steps = std::vector<std::function<void(FrmGridInput*)>>;

// Step i works on whatever modal dialog is active at that moment. If an earlier step closed the
// dialog although more steps were queued, the lookup gives null and the test fails here instead of
// using a stale pointer. The shared pointer is copied into each timer, which keeps the steps alive
// between turns.
void runStep(std::shared_ptr<Steps> steps, size_t i) {
    auto* d = qobject_cast<FrmGridInput*>(QApplication::activeModalWidget());
    if (!d) {
        ADD_FAILURE() << "table dialog not shown at step " << i;
        return;
    }
    (*steps)[i](d);
    // The next step is queued and not called directly, so the dialog gets back to its event loop
    // in between and can finish handling what this step clicked.
    if (i + 1 < steps->size()) {
        QTimer::singleShot(0, [steps, i] { runStep(steps, i + 1); });
    } else if (QApplication::activeModalWidget() == d) {
        // The last step has to close the dialog. One left open would keep show() blocked and hang
        // the whole run, so it is reported and then rejected.
        ADD_FAILURE() << "dialog left open";
        d->reject();
    }
}

// Must be called before show(): the zero timer fires once events are processed, which happens
// while show() is blocked in the dialog. Queued afterwards, the steps would come too late to close
// it.
void whenShown(Steps steps) {
    auto shared = std::make_shared<Steps>(std::move(steps));
    QTimer::singleShot(0, [shared] { runStep(shared, 0); });
}

// Coordinates count the heading row and the number column as 0, so data starts at (1, 1). The
// QTableWidget beneath counts data cells from 0: cell (3, 1) here is its item (2, 0).
QString cell(FrmGridInput* d, int r, int c) { return FlexGrid(d->GrdInput).text(r, c); }

// Types a value into cell (r, c) through the edit box and takes it with Enter.
void typeInto(FrmGridInput* d, int r, int c, const QString& text) {
    FlexGrid(d->GrdInput).setCurrent(r, c);
    // The first character goes to the table, since a key pressed there is what opens the edit box;
    // the remainder goes to the box itself. The text must therefore have at least one character,
    // and the first must exist in Latin-1.
    QTest::keyClick(d->GrdInput, text.at(0).toLatin1());
    QTest::keyClicks(d->txtInput, text.mid(1));
    QTest::keyClick(d->txtInput, Qt::Key_Return);
}

// Compares cells as text, whichever type the variant holds: the double 1.5 gives "1.5", and a
// string cell "3" gives "3".
std::string text(const KalderVariant& v) { return BasGlobal::VariantText(v); }

// Holds the arguments of one dialog call. The arrays are indexed like the grid, with entry 0
// belonging to the number column and row 0 to the headings, so two data columns need three entries
// and three data rows need four.
class GridInputTest : public ::testing::Test {
protected:
    // Also called by tests that run the dialog several times, because a finished run leaves the
    // column arrays empty and the static row count possibly changed.
    void SetUp() override {
        app();
        ClsKalder::HeadGrid = "جدول";
        ClsKalder::NoColGrid = 2;
        ClsKalder::NoRowGrid = 3;
        // Widths and heights are given in units of which 15 make a pixel: the column width of 1200
        // comes out as 80 pixels.
        kalder_.FixedColWidthGrid = 600;
        kalder_.FixedRowHeightGrid = 500;
        kalder_.ColWidthGrid = 1200;
        title_ = {"No", "L\n[m]", "Name"};
        types_ = {0, static_cast<int>(InputTypeMode::InputSingle), static_cast<int>(InputTypeMode::InputString)};
        // Column 1 accepts 0 to 100, the range that the rejection test oversteps with 500.
        max_ = {0, 100, 0};
        min_ = {0, 0, 0};
        info_ = {"", "Length", "Name"};
        // The value column mixes a double, an integer and a string on purpose, so that reading the
        // table into the dialog is tried with all three.
        grid_ = {{}, {{}, 1.5, std::string("a")}, {{}, int32_t(2), std::string("b")}, {{}, std::string("3"), {}}};
        // Brings the empty row 0 to full width too; the data rows already have their three cells.
        for (auto& row : grid_) row.resize(3);
    }
    // Blocks until the dialog is closed and returns true when it was cancelled or could not run,
    // false after OK. The arrays are handed over as they are and changed by the call.
    bool show() { return KalderGrid::ShowGridInput(kalder_, title_, grid_, types_, max_, min_, info_); }

    // Messages are recorded here instead of being shown, so no message box waits for a user.
    // Declared before scope_, which refers to it and so has to be destroyed first.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    ClsKalder kalder_;
    std::vector<std::string> title_, info_;
    std::vector<std::vector<KalderVariant>> grid_;
    std::vector<int> types_;
    std::vector<double> max_, min_;
};

TEST_F(GridInputTest, ShowsTheTableEditsAndReturnsTheRows) {
    QString caption, heading, rowLabel, first;
    bool deleteEnabled = false;
    whenShown({[&](FrmGridInput* d) {
        caption = d->windowTitle();
        heading = cell(d, 0, 1);
        rowLabel = cell(d, 3, 0);
        first = cell(d, 1, 1);
        deleteEnabled = d->cmdDelete->isEnabled();
        // Both edits stay within their column's rules: 42 lies inside 0 to 100, and the other goes
        // to the string column.
        typeInto(d, 2, 1, "42");
        typeInto(d, 3, 2, "xyz");
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    EXPECT_EQ(caption, QString::fromUtf8("جدول"));
    EXPECT_EQ(heading, "L\n[m]");
    EXPECT_EQ(rowLabel, "3");
    EXPECT_EQ(first, "1.5");
    EXPECT_TRUE(deleteEnabled);
    ASSERT_EQ(ClsKalder::NoRowGrid, 3);
    // Four entries for three rows, as the unused row 0 is part of the returned table.
    ASSERT_EQ(grid_.size(), 4u);
    EXPECT_EQ(text(grid_[1][1]), "1.5");
    EXPECT_EQ(text(grid_[2][1]), "42");
    EXPECT_EQ(text(grid_[3][2]), "xyz");
    // The cell was not edited, so its string value has to survive the trip through the dialog
    // unchanged.
    EXPECT_EQ(text(grid_[3][1]), "3");
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(ClsKalder::HelpTitle, "جدول");
    // The call empties the column arrays even after OK, which is why a second run needs them
    // filled again.
    EXPECT_TRUE(title_.empty() && types_.empty() && max_.empty() && min_.empty() && info_.empty());
}

// A column keeps its given width unless a heading line or a value would be cut:
// then it is as wide as the widest of them, and the table's window with it.
TEST_F(GridInputTest, AColumnIsWideEnoughForItsHeadingAndValues) {
    // The first line of this heading is much longer than its second. It alone sets the width
    // needed, since the lines stand below each other and do not add up.
    title_ = {"No", "L\n[m]", "معامل المرونة للكمرة\nE"};
    grid_[1][2] = std::string("30000000000.0");
    int given = 0, narrow = 0, wide = 0, needHeading = 0, needValue = 0, tableWidth = 0;
    whenShown({[&](FrmGridInput* d) {
        QTableWidget* t = d->GrdInput;
        given = kalder_.ColWidthGrid / 15;
        // Table column 0 is the first data column, the one after the number column. Its short
        // heading lines and values fit, so it must stay at the given 80 pixels.
        narrow = t->columnWidth(0);
        wide = t->columnWidth(1);
        QFont bold = t->horizontalHeader()->font();
        // The heading is measured in bold and the value in the table's own font, so the column has
        // to pass both measures separately.
        bold.setBold(true);
        needHeading = QFontMetrics(bold).horizontalAdvance(QString::fromUtf8("معامل المرونة للكمرة"));
        needValue = t->fontMetrics().horizontalAdvance("30000000000.0");
        tableWidth = t->width();
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    EXPECT_EQ(narrow, given);
    EXPECT_GT(wide, given);
    EXPECT_GE(wide, needHeading);
    EXPECT_GE(wide, needValue);
    // The table need not grow without end. By integer division 6200 / 15 is 413, less 40 leaves
    // 373: columns of 80 and 200 pixels must show in full at 280, while 80 and 400 need no more
    // than 373.
    EXPECT_GE(tableWidth, std::min(narrow + wide, 6200 / 15 - 40));
    EXPECT_EQ(text(grid_[1][2]), "30000000000.0");
}

TEST_F(GridInputTest, EmptyValidatedCellsComeBackAsZeroAndStringCellsEmpty) {
    whenShown({[&](FrmGridInput* d) {
        FlexGrid g(d->GrdInput);
        // Written straight into the cells, past the edit box, so that what OK makes of empty text
        // is tested alone.
        g.setText(1, 1, "");
        g.setText(1, 2, "");
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    // Row 1 is now wholly empty but is not dropped, because rows 2 and 3 below it still hold
    // values. Had it been removed, the old row 2 would stand here with "2".
    EXPECT_EQ(text(grid_[1][1]), "0");
    EXPECT_EQ(text(grid_[1][2]), "");
}

TEST_F(GridInputTest, LowerCaseFInAVariantColumnComesBackUpperCase) {
    // The change to upper case is tested with the variant type; the fixture's own type for this
    // column is a number.
    types_[1] = static_cast<int>(InputTypeMode::InputVariant);
    whenShown({[&](FrmGridInput* d) {
        typeInto(d, 1, 1, "f");
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    EXPECT_EQ(text(grid_[1][1]), "F");
}

TEST_F(GridInputTest, RejectedCellKeepsTheDialogOpenWithTheBoxOverIt) {
    bool stillOpen = false, boxShown = false;
    QString boxText, selected;
    whenShown({[&](FrmGridInput* d) {
                   // 500 is above the column's maximum of 100. Enter still puts it into the cell,
                   // as the limits are applied when OK reads the table.
                   typeInto(d, 3, 1, "500");
                   d->cmdOK->click();
               },
               [&](FrmGridInput* d) {
                   stillOpen = d->isVisible();
                   boxShown = d->txtInput->isVisible();
                   boxText = d->txtInput->text();
                   selected = d->txtInput->selectedText();
                   // Counted from 0 by the table widget, so 2 is data row 3, the one with the
                   // rejected value.
                   EXPECT_EQ(d->GrdInput->currentRow(), 2);
                   QTest::keyClicks(d->txtInput, "50");  // replaces the selected text
                   QTest::keyClick(d->txtInput, Qt::Key_Return);
                   d->cmdOK->click();
               }});
    EXPECT_FALSE(show());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(boxText, "500");
    EXPECT_EQ(selected, "500");
    // One message from the first OK. The second OK, with 50 in the cell, must add none.
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "Length، الصف 3");  // the column and the row at fault
    EXPECT_EQ(text(grid_[3][1]), "50");
}

// Every way out other than OK erases the table and keeps the row count of the last OK.
TEST_F(GridInputTest, CancelErasesTheTableAndKeepsTheRowCount) {
    // Each entry is one way to leave the dialog and runs as the single step of its own show(), so
    // it has to close the dialog itself.
    const std::vector<std::pair<const char*, std::function<void(FrmGridInput*)>>> ways = {
        {"cancel button", [](FrmGridInput* d) { d->CmdCancel->click(); }},
        {"close box", [](FrmGridInput* d) { d->close(); }},
        {"cancel after a rejected cell",
         [](FrmGridInput* d) {
             FlexGrid g(d->GrdInput);
             // Raises the table from three rows to four, so that the count at the rejected OK
             // differs from the count on entry.
             KalderGrid::InputGridInsert(d->GrdInput, d->cmdDelete);
             g.setText(1, 1, "abc");
             d->cmdOK->click();
             // OK stores the new row count before it rejects "abc", so the static member already
             // reads 4 here. Cancel has to set it back to 3, which the loop checks after the
             // dialog has closed.
             EXPECT_EQ(ClsKalder::NoRowGrid, 4);
             d->CmdCancel->click();
         }},
        {"escape after an edit",
         [](FrmGridInput* d) {
             // The edit comes first because Escape in the table cancels only once something has
             // been edited; without it the dialog would stay open.
             typeInto(d, 1, 1, "7");
             QTest::keyClick(d->GrdInput, Qt::Key_Escape);
         }},
    };
    for (const auto& [name, act] : ways) {
        // The previous way out erased the table and the column arrays, so the next one starts from
        // fresh values.
        SetUp();
        ASSERT_FALSE(grid_.empty());
        whenShown({act});
        EXPECT_TRUE(show()) << name;
        EXPECT_TRUE(grid_.empty()) << name;
        EXPECT_EQ(ClsKalder::NoRowGrid, 3) << name;
        EXPECT_FALSE(ClsKalder::chooseControl) << name;
        EXPECT_TRUE(title_.empty()) << name;
    }
}

TEST_F(GridInputTest, EscapeDoesNotCancelBeforeTheFirstEdit) {
    bool open = false;
    whenShown({[&](FrmGridInput* d) {
        // Sent to the table and then to the dialog itself. A plain QDialog rejects on Escape, so
        // the second key shows that this default is held back as well.
        QTest::keyClick(d->GrdInput, Qt::Key_Escape);
        QTest::keyClick(d, Qt::Key_Escape);
        open = d->isVisible();
        // The dialog is still open at this point, and without this click show() would not return.
        d->CmdCancel->click();
    }});
    EXPECT_TRUE(show());
    EXPECT_TRUE(open);
}

TEST_F(GridInputTest, NoRowsOnEntryOffersOneEmptyRowAndReturnsNone) {
    ClsKalder::NoRowGrid = 0;
    // Not even row 0 is left, so the call must accept an entirely empty table when the row count
    // is 0.
    grid_.clear();
    int rows = 0;
    bool deleteEnabled = true;
    whenShown({[&](FrmGridInput* d) {
        rows = FlexGrid(d->GrdInput).rows();
        deleteEnabled = d->cmdDelete->isEnabled();
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    // The heading row plus one empty row to type into. With a single data row there is nothing
    // that may be deleted, hence the disabled button.
    EXPECT_EQ(rows, 2);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(ClsKalder::NoRowGrid, 0);
    // Row 0 alone: the untouched row offered on entry is not counted as data.
    EXPECT_EQ(grid_.size(), 1u);
}

TEST_F(GridInputTest, EditBoxOpensByKeyEnterAndDoubleClick) {
    // The fixture's limit of 100 would reject the 123 typed below.
    max_[1] = 1000;
    whenShown({[&](FrmGridInput* d) {
        FlexGrid g(d->GrdInput);
        g.setText(1, 1, "12");
        g.setCurrent(1, 1);
        // A character key starts a new value in place of the old one: the box shows "5" and not
        // "125". Escape then has to leave the "12" in the cell.
        QTest::keyClick(d->GrdInput, '5');
        EXPECT_EQ(d->txtInput->text(), "5");
        QTest::keyClick(d->txtInput, Qt::Key_Escape);
        EXPECT_FALSE(d->txtInput->isVisible());
        EXPECT_EQ(g.text(1, 1), "12");
        // Return opens the box on the present value with the cursor behind it, so the "3" typed
        // next makes "123" out of "12".
        QTest::keyClick(d->GrdInput, Qt::Key_Return);
        EXPECT_EQ(d->txtInput->text(), "12");
        EXPECT_EQ(d->txtInput->cursorPosition(), 2);
        // Down in the box takes the edit and moves one row down.
        QTest::keyClicks(d->txtInput, "3");
        QTest::keyClick(d->txtInput, Qt::Key_Down);
        EXPECT_EQ(g.text(1, 1), "123");
        EXPECT_EQ(g.row(), 2);
        // An edit not taken with Enter is taken by OK too.
        QTest::keyClick(d->GrdInput, '9');
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    EXPECT_EQ(text(grid_[1][1]), "123");
    EXPECT_EQ(text(grid_[2][1]), "9");
}

// A value typed into a cell is kept however the box is left: a click on
// another cell, Tab, Return; Esc alone drops it. It goes to the cell the
// box was opened over, whatever cell is current then.
TEST_F(GridInputTest, AnEditIsKeptHoweverItsCellIsLeft) {
    ClsKalder::NoRowGrid = 3;
    grid_.assign(4, std::vector<KalderVariant>(3));
    // The range is widened so that the limits play no part in what this test checks.
    max_[1] = 1000;
    // Each row starts with its own number, so a value that lands in the wrong row or gets lost can
    // be told apart.
    for (int r = 1; r <= 3; ++r) grid_[r][1] = std::to_string(r);
    std::vector<QString> cells;
    bool focused = false;
    whenShown({[&](FrmGridInput* d) {
        QTableWidget* t = d->GrdInput;
        FlexGrid g(t);
        // A widget has the keyboard focus only in an active window. The activation is handled as
        // an event, so it is processed before the focus is checked.
        d->activateWindow();
        QApplication::processEvents();
        // Gives the middle of a cell in viewport coordinates, which is why the click below goes to
        // the viewport and not to the table. The item must exist, and both indexes drop by one for
        // the widget's own count.
        auto at = [t](int r, int c) { return t->visualItemRect(t->item(r - 1, c - 1)).center(); };
        // the first key opens the box over the current cell, the rest go into it
        auto typeAt = [&](int r, const char* keys) {
            g.setCurrent(r, 1);
            t->setFocus();
            QTest::keyClick(t, keys[0]);
            QTest::keyClicks(d->txtInput, QString::fromLatin1(keys + 1));
        };
        typeAt(1, "41");
        focused = d->txtInput->hasFocus();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at(2, 1));  // another cell
        cells.push_back(g.text(1, 1));
        EXPECT_EQ(g.row(), 2);
        typeAt(2, "42");
        QTest::keyClick(d->txtInput, Qt::Key_Tab);
        cells.push_back(g.text(2, 1));
        EXPECT_FALSE(d->txtInput->isVisible());
        typeAt(3, "43");
        g.setCurrent(1, 2);  // moved by code while the box is open: the box's own cell takes it
        QTest::keyClick(d->txtInput, Qt::Key_Return);
        cells.push_back(g.text(3, 1));
        typeAt(1, "7");
        // Row 1 holds "41" from the first edit. Escape drops the "7", so the last entry collected
        // is "41" again.
        QTest::keyClick(d->txtInput, Qt::Key_Escape);
        cells.push_back(g.text(1, 1));
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    EXPECT_TRUE(focused);
    EXPECT_EQ(cells, (std::vector<QString>{"41", "42", "43", "41"}));
}

// Tab in the box takes the value and leaves the focus in the table, on the
// next cell (Shift+Tab the one before): Return then edits that cell and presses
// no button (no row is copied), whatever button had the focus before.
TEST_F(GridInputTest, TabTakesTheValueAndKeepsTheFocusInTheTable) {
    ClsKalder::NoRowGrid = 2;
    grid_.assign(3, std::vector<KalderVariant>(3));
    grid_[1][1] = std::string("1");
    grid_[2][1] = std::string("2");
    int rows = 0, column = 0, back = 0;
    bool boxOpen = false;
    whenShown({[&](FrmGridInput* d) {
        FlexGrid g(d->GrdInput);
        d->activateWindow();
        QApplication::processEvents();
        // The copy button gets the focus first. If Tab let the focus fall back to it, the Return
        // below would press it and add a row.
        d->cmdCopy->setFocus();
        g.setCurrent(1, 1);
        d->GrdInput->setFocus();
        QTest::keyClick(d->GrdInput, '7');
        QTest::keyClicks(d->txtInput, "5");
        QTest::keyClick(d->txtInput, Qt::Key_Tab);
        column = g.col();
        EXPECT_EQ(g.text(1, 1), "75");
        EXPECT_FALSE(d->txtInput->isVisible());
        // Sent to whichever widget has the focus, as a real key would be. Sending it to the table
        // directly would hide a focus that had gone elsewhere.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The heading row is taken off, so 2 means that no row was added.
        rows = g.rows() - 1;
        boxOpen = d->txtInput->isVisible();
        // The box is now open over (1, 2), the cell Tab moved to, so "x" lands in the string
        // column and Backtab returns to column 1.
        QTest::keyClicks(d->txtInput, "x");
        QTest::keyClick(d->txtInput, Qt::Key_Backtab);
        back = g.col();
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    EXPECT_EQ(column, 2);
    EXPECT_EQ(rows, 2) << "Return copied a row";
    EXPECT_TRUE(boxOpen);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(text(grid_[1][1]), "75");
    EXPECT_EQ(text(grid_[1][2]), "x");
}

// A table opened without rows shows one new row, its column of type numbers
// with its default as Insert gives it; OK on it untouched gives no row. A
// column of node numbers starts empty.
TEST_F(GridInputTest, TheNewRowOfAnEmptyTableShowsItsDefaults) {
    // the dialog empties the column arrays: each run gets them anew
    const auto columns = [this] {
        ClsKalder::NoRowGrid = 0;
        grid_.clear();
        title_ = {"No", "L\n[m]", "نماذج الأعمدة"};
        // The second column is an integer from 1 to 3. The run with node numbers keeps this type
        // and these limits, so a different result can come only from the changed headings.
        types_ = {0, static_cast<int>(InputTypeMode::InputSingle), static_cast<int>(InputTypeMode::InputInteger)};
        max_ = {0, 100, 3};
        min_ = {0, 0, 1};
        info_ = {"", "Length", "نماذج الأعمدة"};
    };
    columns();
    QString shown;
    whenShown({[&](FrmGridInput* d) {
        shown = cell(d, 1, 2);
        EXPECT_EQ(cell(d, 1, 1), "");
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    EXPECT_EQ(shown, "1");
    // The default "1" does not count as input: a row holding nothing else is dropped by OK.
    EXPECT_EQ(ClsKalder::NoRowGrid, 0);
    columns();
    // Same type and limits, another heading: now the cell must start empty.
    info_[2] = title_[2] = "رقم العقدة";
    whenShown({[&](FrmGridInput* d) {
        shown = cell(d, 1, 2);
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    EXPECT_EQ(shown, "");
    // a value typed beside it makes the row
    columns();
    whenShown({[&](FrmGridInput* d) {
        typeInto(d, 1, 1, "4");
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    // The typed 4 turns the offered row into a real one, and the default beside it is returned
    // along with it.
    ASSERT_EQ(ClsKalder::NoRowGrid, 1);
    EXPECT_EQ(text(grid_[1][1]), "4");
    EXPECT_EQ(text(grid_[1][2]), "1");
}

TEST_F(GridInputTest, SheetRoundTripKeepsEveryRowWithValues) {
    // Row 3 stays empty, row 4 has just its second cell filled and row 5 follows both. A copy that
    // stopped at the first empty row or empty first cell would lose the end of the table.
    ClsKalder::NoRowGrid = 5;
    grid_.assign(6, std::vector<KalderVariant>(3));
    grid_[1][1] = std::string("1");
    grid_[2][1] = std::string("2");
    grid_[4][2] = std::string("only name");  // first cell empty
    grid_[5][1] = std::string("5");          // after a row with an empty first cell and a gap
    whenShown({[&](FrmGridInput* d) {
        d->CmdExcel->click();
        EXPECT_TRUE(d->spreadsheetShown());
        EXPECT_TRUE(d->FrmSpreadSheet->isVisible());
        EXPECT_FALSE(d->GrdInput->isVisible());
        EXPECT_EQ(d->CmdExcel->text(), "VORNA");
        // Two columns, because the number column is not part of the sheet.
        EXPECT_EQ(d->SprInput->columnCount(), 2);
        // The sheet counts from 0, so its row 6 becomes data row 7. Row 6 of the table is left
        // empty in between, and the grid must then have 8 rows with the heading.
        d->SprInput->setItem(6, 0, new QTableWidgetItem("7"));  // a new row typed in the sheet
        d->CmdExcel->click();
        EXPECT_EQ(d->CmdExcel->text(), QString::fromUtf8("إكسل"));
        EXPECT_EQ(FlexGrid(d->GrdInput).rows(), 8);
        EXPECT_EQ(cell(d, 7, 0), "7");
        // OK in sheet mode switches back first.
        d->CmdExcel->click();
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    ASSERT_EQ(ClsKalder::NoRowGrid, 7);
    EXPECT_EQ(text(grid_[4][2]), "only name");
    // The empty number cell beside "only name" comes back as 0, as do those of the empty row 6:
    // rows above the last filled one are kept.
    EXPECT_EQ(text(grid_[4][1]), "0");
    EXPECT_EQ(text(grid_[5][1]), "5");
    EXPECT_EQ(text(grid_[6][1]), "0");
    EXPECT_EQ(text(grid_[7][1]), "7");
}

TEST_F(GridInputTest, ReadingWhileTheSheetIsShownTakesTheSheet) {
    whenShown({[&](FrmGridInput* d) {
        d->CmdExcel->click();
        d->SprInput->item(0, 0)->setText("8");
        // Takes no dialog as argument and finds the open one itself. It has to leave the sheet
        // first, or the 8 typed there would not reach the table.
        KalderGrid::ReadGridValues();
        EXPECT_TRUE(ClsKalder::chooseControl);
        EXPECT_FALSE(d->spreadsheetShown());
        // Closes without the OK button, so the 8 found afterwards must have been stored by the
        // read above.
        d->accept();
    }});
    EXPECT_FALSE(show());
    EXPECT_EQ(text(grid_[1][1]), "8");
    EXPECT_EQ(ClsKalder::NoRowGrid, 3);
}

TEST_F(GridInputTest, EmptiedSheetGivesOneEmptyRow) {
    whenShown({[&](FrmGridInput* d) {
        d->CmdExcel->click();
        // Removes the sheet's cell contents but keeps its rows. Back in the table these must
        // shrink to one empty row, not to none and not to three.
        d->SprInput->clearContents();
        d->CmdExcel->click();
        EXPECT_EQ(FlexGrid(d->GrdInput).rows(), 2);
        EXPECT_EQ(cell(d, 1, 1), "");
        EXPECT_FALSE(d->cmdDelete->isEnabled());
        d->cmdOK->click();
    }});
    EXPECT_FALSE(show());
    EXPECT_EQ(ClsKalder::NoRowGrid, 0);
}

TEST_F(GridInputTest, DamagedCallArraysAreReportedAndKept) {
    struct Case {
        const char* name;
        // Gets the table and the maximum values, so one signature serves the cases that damage
        // either of them.
        std::function<void(std::vector<std::vector<KalderVariant>>&, std::vector<double>&)> damage;
    };
    const std::vector<Case> cases = {
        {"short HGrid", [](auto& g, auto&) { g.resize(2); }},
        {"short column rules", [](auto&, auto& m) { m.resize(2); }},
        {"short HGrid row", [](auto& g, auto&) { g[3].resize(2); }},
    };
    for (const auto& c : cases) {
        SetUp();
        ui_.clear();
        c.damage(grid_, max_);
        // Taken after the damage, since the call has to hand the table back exactly as it got it.
        const auto before = grid_;
        // No step is queued here: the call must return by itself, reporting cancelled after one
        // message. A dialog opened in spite of the damage would block the test.
        EXPECT_TRUE(show()) << c.name;
        EXPECT_EQ(ui_.messages().size(), 1u) << c.name;
        EXPECT_EQ(grid_, before) << c.name;
        // The column arrays keep their entries, unlike after a run in which the dialog was shown.
        EXPECT_EQ(title_.size(), 3u) << c.name;
        EXPECT_EQ(ClsKalder::NoRowGrid, 3) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Row operations on a grid of their own

class RowOperationsTest : public ::testing::Test {
protected:
    // The grid members are built with the fixture, so the application must exist first.
    static void SetUpTestSuite() { app(); }
    // Builds five data rows below the heading, where cell (3, 2) reads "3.2", so a moved or copied
    // row can be recognised by its text. Setting the size again also undoes what the previous case
    // did to the row count.
    void SetUp() override {
        FlexGrid g(&table_);
        g.setRows(6);
        g.setCols(3);
        for (int r = 1; r <= 5; ++r) {
            g.setText(r, 0, QString::number(r));
            for (int c = 1; c <= 2; ++c) g.setText(r, c, QString("%1.%2").arg(r).arg(c));
        }
    }
    // Starts at row 1, so the heading does not appear in the lists compared.
    QStringList column(int c) {
        FlexGrid g(&table_);
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) out << g.text(r, c);
        return out;
    }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    QTableWidget table_;
    QPushButton del_;
};

TEST_F(RowOperationsTest, CopyInsertDeleteAndNew) {
    struct Case {
        const char* name;
        int row;
        std::function<void(QTableWidget*, QAbstractButton*)> op;
        int answer;  // 0: no question
        QStringList col1;
        QStringList numbers;
        int currentRow;
        bool deleteEnabled;
    };
    const QStringList n5 = {"1", "2", "3", "4", "5"}, n6 = n5 + QStringList{"6"};
    // A copy goes below its source and becomes current: copying row 2 makes the new row 3 current.
    // An inserted row takes the current place and pushes the old one down. Deleting row 3 makes
    // row 2 current, while deleting row 1 stays on 1, having no row above. The numbers in column 0
    // run without gaps after each operation.
    const std::vector<Case> cases = {
        {"copy row 2", 2, KalderGrid::InputGridCopy, 0, {"1.1", "2.1", "2.1", "3.1", "4.1", "5.1"}, n6, 3, true},
        {"copy last", 5, KalderGrid::InputGridCopy, 0, {"1.1", "2.1", "3.1", "4.1", "5.1", "5.1"}, n6, 6, true},
        {"insert row 1", 1, KalderGrid::InputGridInsert, 0, {"", "1.1", "2.1", "3.1", "4.1", "5.1"}, n6, 1, true},
        {"delete row 1", 1, KalderGrid::InputGridDelete, plat::vbYes, {"2.1", "3.1", "4.1", "5.1"},
         {"1", "2", "3", "4"}, 1, true},
        {"delete row 3", 3, KalderGrid::InputGridDelete, plat::vbYes, {"1.1", "2.1", "4.1", "5.1"},
         {"1", "2", "3", "4"}, 2, true},
        {"delete answered no", 3, KalderGrid::InputGridDelete, plat::vbNo, {"1.1", "2.1", "3.1", "4.1", "5.1"}, n5,
         3, true},
        {"new", 4, KalderGrid::InputGridNew, 0, {""}, {"1"}, 1, false},
    };
    for (const auto& c : cases) {
        SetUp();
        ui_.clear();
        del_.setEnabled(true);
        // Starts in column 2 so that the column tells the outcomes apart: a completed operation
        // moves to column 1, a deletion answered with no leaves it at 2.
        FlexGrid(&table_).setCurrent(c.row, 2);
        // The answer has to be queued beforehand, because the deletion asks and goes on within the
        // same call.
        if (c.answer) ui_.expect(c.answer);
        c.op(&table_, &del_);
        EXPECT_EQ(column(1), c.col1) << c.name;
        EXPECT_EQ(column(0), c.numbers) << c.name;
        EXPECT_EQ(FlexGrid(&table_).row(), c.currentRow) << c.name;
        EXPECT_EQ(FlexGrid(&table_).col(), c.answer == plat::vbNo ? 2 : 1) << c.name;
        EXPECT_EQ(del_.isEnabled(), c.deleteEnabled) << c.name;
        // Shows that the queued answer was really used, so the question was asked.
        EXPECT_EQ(ui_.pendingAnswers(), 0u) << c.name;
        if (c.answer) {
            ASSERT_EQ(ui_.messages().size(), 1u);
            EXPECT_EQ(ui_.messages()[0].text, "هل تريد بالتأكيد حذف الصف رقم " + std::to_string(c.row) + " ؟");
            EXPECT_EQ(ui_.messages()[0].title, "حذف صف");
            EXPECT_EQ(ui_.messages()[0].defaultButtonIndex(), 1);
        }
    }
}

TEST_F(RowOperationsTest, DeletingDownToOneRowDisablesTheButton) {
    FlexGrid g(&table_);
    // Cuts the table to the heading and two data rows, one deletion away from the limit.
    g.setRows(3);
    g.setCurrent(2, 1);
    ui_.expect(plat::vbYes);
    KalderGrid::InputGridDelete(&table_, &del_);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_FALSE(del_.isEnabled());
    // The last data row is never deleted.
    KalderGrid::InputGridDelete(&table_, &del_);
    EXPECT_EQ(g.rows(), 2);
    // Still the one question from the first deletion: on the last row the call returns without
    // asking.
    EXPECT_TRUE(ui_.messages().size() == 1u);
}

}  // namespace
