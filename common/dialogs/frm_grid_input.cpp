/*
 * Runs a modal table editor, checks what was typed and hands the accepted cells back in the
 * caller's vectors. ShowGridInput copies the column rules into one process-wide state, builds the
 * form on its stack and runs it; the row commands and ReadGridValues then work from that state.
 * Cells are edited in one floating line edit, so its pending value must be taken before a row
 * command, a view switch or the final reading. The sheet view works on a copy of the cells that is
 * written back when it is left. OK closes the dialog once ReadGridValues has set
 * ClsKalder::chooseControl.
 */
#include "common/dialogs/frm_grid_input.h"

#include <cmath>

#include <QAbstractButton>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <vector>

#include "common/ui/focused_button_enter.h"
#include "common/dialogs/dialog_layout.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

using namespace kaldlg;

namespace {

// Process-wide working state of the open table dialog.
struct GridState {
    // Not owned: the form lives on the stack of ShowGridInput, sets this pointer in its
    // constructor and clears it in its destructor. Non-null therefore means that a dialog is open.
    FrmGridInput* form = nullptr;
    // The type, maximum, minimum and description vectors hold elements 0 to cols, so index c is
    // column c of the table; element 0 belongs to no data column.
    std::vector<int> types;
    std::vector<double> maxima, minima;
    std::vector<std::string> infos;
    // Cell texts as [row][column], both counted from 1. ReadGridValues fills it, and ShowGridInput
    // copies it to the caller after the form is gone.
    std::vector<std::vector<std::string>> entered;
    bool openedEmpty = false;  // opened with no rows: its one row a new one
};
GridState& state() {
    static GridState s;
    return s;
}

// Row and column count from 0 here, unlike in FlexGrid. QTableWidget returns null for a cell that
// was never set, so the item is made on demand; the table owns it from setItem on.
QTableWidgetItem* itemAt(QTableWidget* t, int r, int c) {
    QTableWidgetItem* it = t->item(r, c);
    if (!it) {
        it = new QTableWidgetItem;
        t->setItem(r, c, it);
    }
    return it;
}

// One cell of the grid as a control for the validation.
class GridCell : public KalderInputControl {
public:
    // The FlexGrid works on the real table, so a text that the input check sets lands in the table
    // itself, and ReadGridValues reads it back from there.
    GridCell(FlexGrid grid, int row, int col) : grid_(grid), row_(row), col_(col) {}
    std::string text() const override { return ss(grid_.text(row_, col_)); }
    bool setText(const std::string& text) override {
        grid_.setText(row_, col_, qs(text));
        return true;
    }
    std::string name() const override { return "GrdInput"; }

private:
    FlexGrid grid_;
    int row_, col_;
};

void enableDelete(QAbstractButton* cmdDelete, bool enabled) {
    if (cmdDelete) cmdDelete->setEnabled(enabled);
}

void focusGrid(QTableWidget* t) { t->setFocus(Qt::OtherFocusReason); }

// The cell of a new row: empty, or the lowest number of a whole-number column
// that cannot hold 0 (a type or group number counted from 1).
QString newCellText(int c) {
    // The result depends on the rules in the state, so those must be filled before a row is
    // created. A column without a type or minimum gets an empty cell.
    const GridState& st = state();
    if (c >= static_cast<int>(st.types.size()) || c >= static_cast<int>(st.minima.size())) return {};
    if (st.types[c] != static_cast<int>(InputTypeMode::InputInteger)) return {};
    const double lowest = st.minima[c];
    // A minimum of 1 gives "1" and 0.5 is rounded up to "1", while 0 or less gives an empty text
    // because 0 is then a valid entry. A maximum below the minimum also means no default.
    if (lowest <= 0 || lowest > 32767 || (c < static_cast<int>(st.maxima.size()) && st.maxima[c] < lowest)) return {};
    return QString::number(static_cast<long long>(std::ceil(lowest)));
}

// A column of column-type, pile-type or group numbers (its description says
// so), whose new cells start with the first number; node numbers do not.
bool namesTypesOrGroups(int c) {
    const GridState& st = state();
    if (c >= static_cast<int>(st.infos.size())) return false;
    const std::string& info = st.infos[c];
    // The choice rests on the wording of the column description: rewording one in the caller can
    // turn the default on or off. Singular and plural are both listed because neither Arabic form
    // contains the other.
    for (const char* word : {"نماذج", "نموذج", "المجموعة"})
        if (info.find(word) != std::string::npos) return true;
    return false;
}

// A slot that reports its failures instead of letting them into the event loop.
template <typename F>
auto trapped(F f) {
    // The closure keeps its own copy of f and drops the signal's arguments, so a slot without
    // parameters fits clicked(bool).
    return [f](auto&&...) {
        try {
            f();
        } catch (...) {
            ClsKalder::KalderErrorHandling();
        }
    };
}

class WaitCursor {
public:
    // Qt keeps override cursors on a stack. Pairing set and restore in one object keeps that stack
    // balanced on an early return or an exception too.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// ---------------------------------------------------------------------------
// FlexGrid

int FlexGrid::rows() const { return t_->rowCount() + 1; }
// Both counts include the headings at index 0: a table with 3 data rows reports rows() == 4, and
// its data rows run from 1 to rows() - 1.
int FlexGrid::cols() const { return t_->columnCount() + 1; }

// The count passed in includes the heading, so setRows(2) leaves one data row. Anything below 1 is
// treated as 1 and leaves none.
void FlexGrid::setRows(int rows) { t_->setRowCount(std::max(rows, 1) - 1); }
void FlexGrid::setCols(int cols) { t_->setColumnCount(std::max(cols, 1) - 1); }

// With no current cell this answers 1, which gives the row commands a valid starting row even on
// an empty table.
int FlexGrid::row() const { return t_->currentRow() < 0 ? 1 : t_->currentRow() + 1; }
int FlexGrid::col() const { return t_->currentColumn() < 0 ? 1 : t_->currentColumn() + 1; }

// A position outside the data cells is silently ignored, whereas setText throws for one outside
// the table. Callers can thus pass a position that may not exist.
void FlexGrid::setCurrent(int row, int col) {
    if (row >= 1 && col >= 1 && row < rows() && col < cols()) t_->setCurrentCell(row - 1, col - 1);
}

// Index 0 selects the headings and (0, 0) the corner. A cell without an item, or one outside the
// table, reads as an empty text.
QString FlexGrid::text(int row, int col) const {
    if (row == 0 && col == 0) return t_->property("cornerText").toString();
    if (row == 0) {
        const QTableWidgetItem* it = t_->horizontalHeaderItem(col - 1);
        return it ? it->text() : QString();
    }
    if (col == 0) {
        const QTableWidgetItem* it = t_->verticalHeaderItem(row - 1);
        return it ? it->text() : QString();
    }
    const QTableWidgetItem* it = t_->item(row - 1, col - 1);
    return it ? it->text() : QString();
}

void FlexGrid::setText(int row, int col, const QString& text) {
    if (row < 0 || col < 0 || row >= rows() || col >= cols())
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "grid cell outside the table");
    if (row == 0 && col == 0) {
        // The property is what text(0, 0) reads back; the label merely displays it. It is found by
        // object name, so that name must match the one given in the form's constructor, and a
        // table without such a label still works.
        t_->setProperty("cornerText", text);
        if (auto* corner = t_->findChild<QLabel*>("cornerLabel")) corner->setText(text);
        return;
    }
    if (row == 0) {
        // The table takes ownership of the heading item and deletes the one it replaces.
        t_->setHorizontalHeaderItem(col - 1, new QTableWidgetItem(text));
        return;
    }
    if (col == 0) {
        t_->setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
        return;
    }
    itemAt(t_, row - 1, col - 1)->setText(text);
}

// ---------------------------------------------------------------------------
// Row operations

namespace {

// The columns in view stay in view across a row command: only the row scrolls.
class KeepColumnsInView {
public:
    // The row commands end by moving the current cell to column 1, which can scroll the table
    // sideways. As the first local of a command this object is destroyed last, so the old position
    // is restored after that move.
    explicit KeepColumnsInView(QTableWidget* t) : t_(t), value_(t ? t->horizontalScrollBar()->value() : 0) {}
    ~KeepColumnsInView() {
        if (t_) t_->horizontalScrollBar()->setValue(value_);
    }

private:
    QTableWidget* t_;
    int value_;
};

}  // namespace

// Duplicates the current row directly below itself and makes the duplicate current. On a table
// without rows it adds one empty row.
void KalderGrid::InputGridCopy(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    const KeepColumnsInView keep(GrdInput);
    FlexGrid g(GrdInput);
    const int r = g.row();
    g.setRows(g.rows() + 1);
    const int last = g.rows() - 1;
    // The shift runs from the bottom up so that no row is overwritten before it has been moved.
    // With 3 rows and row 2 current, row 4 takes row 3 and then row 3 takes row 2, leaving row 2
    // twice.
    for (int c = 1; c < g.cols(); ++c)
        for (int k = last; k >= r + 1; --k) g.setText(k, c, g.text(k - 1, c));
    // Headings stay in place while the cell texts move, so the added last row is the one that
    // still lacks a number.
    g.setText(last, 0, QString::number(last));
    g.setCurrent(r + 1, 1);
    focusGrid(GrdInput);
    if (g.rows() > 2) enableDelete(cmdDelete, true);
}

// Makes room as InputGridCopy does, but then resets the current row to new-row defaults: the new
// row stands at r and the old one moves to r + 1.
void KalderGrid::InputGridInsert(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    const KeepColumnsInView keep(GrdInput);
    FlexGrid g(GrdInput);
    const int r = g.row();
    g.setRows(g.rows() + 1);
    const int last = g.rows() - 1;
    for (int c = 1; c < g.cols(); ++c)
        for (int k = last; k >= r + 1; --k) g.setText(k, c, g.text(k - 1, c));
    g.setText(last, 0, QString::number(last));
    // This must follow the shift, which still needs the old texts of row r.
    for (int c = 1; c < g.cols(); ++c) g.setText(r, c, newCellText(c));
    g.setCurrent(r, 1);
    focusGrid(GrdInput);
    if (g.rows() > 2) enableDelete(cmdDelete, true);
}

// Asks first, with No as the default button, then closes the gap by moving the later rows up. The
// pending edit must already be taken, or its text would go to whichever row stands there
// afterwards.
void KalderGrid::InputGridDelete(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    const KeepColumnsInView keep(GrdInput);
    FlexGrid g(GrdInput);
    const int r = g.row();
    if (g.rows() <= 2) return;  // a table keeps one data row
    const std::string question = "هل تريد بالتأكيد حذف الصف رقم " + std::to_string(r) + " ؟";
    const int answer = plat::msgBox(question,
                                    plat::vbYesNo | plat::vbDefaultButton2 | plat::vbQuestion |
                                        plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                                    "حذف صف");
    if (answer != plat::vbYes) return;
    // The shift runs from the top down, the opposite of inserting. With 4 data rows rows() is 5,
    // so deleting row 2 copies 3 to 2 and 4 to 3; the last row, now a duplicate, is then cut off.
    for (int c = 1; c < g.cols(); ++c)
        for (int k = r; k <= g.rows() - 2; ++k) g.setText(k, c, g.text(k + 1, c));
    g.setRows(g.rows() - 1);
    // The row above the deleted one becomes current, or row 1 when the first was deleted.
    g.setCurrent(std::max(r - 1, 1), 1);
    focusGrid(GrdInput);
    if (g.rows() == 2) enableDelete(cmdDelete, false);
}

// Shrinks the table to one data row and overwrites that row with defaults. One row is the least a
// table keeps, so deleting is switched off.
void KalderGrid::InputGridNew(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    FlexGrid g(GrdInput);
    g.setRows(2);
    g.setText(1, 0, "1");
    for (int c = 1; c < g.cols(); ++c) g.setText(1, c, newCellText(c));
    g.setCurrent(1, 1);
    focusGrid(GrdInput);
    enableDelete(cmdDelete, false);
}

// ---------------------------------------------------------------------------
// Edit box

void KalderGrid::ShowTxtInputBox(QLineEdit* txtInput, QTableWidget* GrdInput, int KeyAscii) {
    if (!txtInput || !GrdInput) return;
    if (KeyAscii == 27) return;
    int r = GrdInput->currentRow(), c = GrdInput->currentColumn();
    if (r < 0 || c < 0) {
        if (GrdInput->rowCount() == 0 || GrdInput->columnCount() == 0) return;
        r = 0;
        c = 0;
        GrdInput->setCurrentCell(0, 0);
    }
    // Scrolling comes first because the rectangle read below is relative to the viewport and would
    // be stale afterwards. Scrolling also stores a box that is still open, through the form's
    // scroll handlers, before the new cell is recorded.
    GrdInput->scrollToItem(itemAt(GrdInput, r, c));
    txtInput->raise();
    const QRect cell = GrdInput->visualItemRect(itemAt(GrdInput, r, c));
    // The box is a child of the form and not of the table, so the cell position is mapped into the
    // form's coordinates.
    const QPoint topLeft = GrdInput->viewport()->mapTo(txtInput->parentWidget(), cell.topLeft());
    txtInput->setGeometry(QRect(topLeft, cell.size()));
    const QString cellText = FlexGrid(GrdInput).text(r + 1, c + 1);
    // the cell the box edits, whatever cell is current when the box is left
    txtInput->setProperty("editRow", r);
    txtInput->setProperty("editCol", c);
    txtInput->setProperty("editOpenedWith", KeyAscii == -1 || KeyAscii == 13 ? cellText : QString());
    // Needed to tell an emptied box from an untouched one. If "5" is typed over "12" and then
    // erased, the text equals the empty editOpenedWith; this flag makes takeEdit store the empty
    // text all the same.
    txtInput->setProperty("editTyped", KeyAscii != -1 && KeyAscii != 13);
    if (KeyAscii == -1) {
        txtInput->setText(cellText);
        txtInput->show();
        txtInput->setFocus(Qt::OtherFocusReason);
        txtInput->setSelection(0, static_cast<int>(cellText.size()));
        return;
    }
    if (KeyAscii == 13) {
        txtInput->setText(cellText);
    } else {
        // The code is a full Unicode code point, so a character outside the 16-bit range arrives
        // whole.
        const char32_t code = static_cast<char32_t>(KeyAscii);
        txtInput->setText(QString::fromUcs4(&code, 1));
    }
    txtInput->show();
    txtInput->setFocus(Qt::OtherFocusReason);
    txtInput->setCursorPosition(static_cast<int>(txtInput->text().size()));
}

// ---------------------------------------------------------------------------
// The form

FrmGridInput::FrmGridInput(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setLayoutDirection(Qt::RightToLeft);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    setFont(f);

    GrdInput = new QTableWidget(this);
    GrdInput->setObjectName("GrdInput");
    // The table's own editors stay off because editing goes through txtInput, which records its
    // cell and takes part in the Escape and focus handling.
    GrdInput->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdInput->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdInput->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    GrdInput->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    GrdInput->verticalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    GrdInput->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Fixed keeps the user from dragging sections; widths set by the program still apply.
    GrdInput->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GrdInput->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GrdInput->installEventFilter(this);
    corner_ = new QLabel(GrdInput);
    corner_->setObjectName("cornerLabel");
    corner_->setAlignment(Qt::AlignCenter);
    // Mouse clicks pass through the label to the table's corner beneath it.
    corner_->setAttribute(Qt::WA_TransparentForMouseEvents);

    txtInput = new QLineEdit(this);
    txtInput->setObjectName("txtInput");
    txtInput->hide();
    txtInput->setStyleSheet("background: white");
    txtInput->installEventFilter(this);

    auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // In a QDialog an auto-default button would answer Enter from other widgets; Enter is
        // meant for editing cells here.
        b->setAutoDefault(false);
        kalui::enterClicksWhenFocused(b);
        return b;
    };
    cmdOK = button(captionYes(), "cmdOK");
    CmdCancel = button(captionCancel(), "CmdCancel");
    cmdInsert = button(u8("إ&دراج"), "cmdInsert");
    cmdCopy = button(u8("&") + u8("نسخ"), "cmdCopy");
    cmdDelete = button(u8("ح&ذف"), "cmdDelete");
    cmdNeu = button(captionNew(), "cmdNeu");
    cmdHelp = button(captionHelp(), "cmdHelp");
    CmdExcel = button(u8("إكسل"), "CmdExcel");

    FrmSpreadSheet = new QGroupBox(this);
    FrmSpreadSheet->setObjectName("FrmSpreadSheet");
    FrmSpreadSheet->hide();
    SprInput = new QTableWidget(FrmSpreadSheet);
    SprInput->setObjectName("SprInput");
    SprInput->setEditTriggers(QAbstractItemView::AllEditTriggers);
    SprInput->installEventFilter(this);
    // KeepSpreadsheetInTable may itself change the current cell and so come back here. The second
    // call finds a column inside the table and ends the chain.
    connect(SprInput, &QTableWidget::currentCellChanged, this, [this] { KeepSpreadsheetInTable(); });
    connect(SprInput, &QTableWidget::itemChanged, this, [this] { KeepSpreadsheetInTable(); });

    // The order matters: the open box goes into the table, a shown sheet is copied back, and then
    // the table is read. If a check fails chooseControl is still false and the dialog stays open
    // with the rows as typed.
    connect(cmdOK, &QPushButton::clicked, this, trapped([this] {
        takeEdit(false);  // a value typed is stored however its cell is left
        if (spreadsheetShown_) switchSpreadsheet();
        KalderGrid::ReadGridValues();
        if (ClsKalder::chooseControl) accept();
    }));
    // Leaves chooseControl false, which ShowGridInput takes as cancelled, whatever was typed.
    connect(CmdCancel, &QPushButton::clicked, this, trapped([this] { reject(); }));
    connect(cmdHelp, &QPushButton::clicked, this, trapped([this] { ClsKalder::HelpMsg(ss(windowTitle())); }));
    // The open box is taken before the rows move because it remembers its cell by row and column
    // number. The other row commands do the same.
    connect(cmdCopy, &QPushButton::clicked, this, trapped([this] {
        takeEdit(false);
        KalderGrid::InputGridCopy(GrdInput, cmdDelete);
    }));
    connect(cmdDelete, &QPushButton::clicked, this, trapped([this] {
        takeEdit(false);
        KalderGrid::InputGridDelete(GrdInput, cmdDelete);
    }));
    connect(cmdInsert, &QPushButton::clicked, this, trapped([this] {
        takeEdit(false);
        KalderGrid::InputGridInsert(GrdInput, cmdDelete);
    }));
    connect(cmdNeu, &QPushButton::clicked, this, trapped([this] {
        takeEdit(false);
        KalderGrid::InputGridNew(GrdInput, cmdDelete);
    }));
    connect(CmdExcel, &QPushButton::clicked, this, trapped([this] {
        takeEdit(false);
        switchSpreadsheet();
    }));
    connect(GrdInput, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { KalderGrid::ShowTxtInputBox(txtInput, GrdInput, 13); });
    // The box does not move with the cells, so after a scroll it would cover a different one; its
    // value is stored and the box closed.
    auto onScroll = [this] {
        if (txtInput->isVisible()) takeEdit();
    };
    connect(GrdInput->verticalScrollBar(), &QScrollBar::valueChanged, this, onScroll);
    connect(GrdInput->horizontalScrollBar(), &QScrollBar::valueChanged, this, onScroll);

    state().form = this;
}

// Releases the slot for the next dialog. The comparison keeps a form from clearing a pointer that
// belongs to another.
FrmGridInput::~FrmGridInput() {
    if (state().form == this) state().form = nullptr;
}

FrmGridInput* FrmGridInput::current() { return state().form; }

// Sets the form's size from the table width in twips, with 1750 added for the margins and the
// button column. The width is remembered for later resizes and for the return from the sheet.
void FrmGridInput::layoutTable(int gridWidthTw) {
    gridWidthTw_ = gridWidthTw;
    const int formWidth = gridWidthTw + 1750;
    QPushButton* order[] = {cmdOK, CmdCancel, cmdInsert, cmdCopy, cmdDelete, cmdNeu, cmdHelp, CmdExcel};
    // The client area holds the whole column of buttons, whatever the font.
    const int buttonsBottom = 120 + 480 * (static_cast<int>(std::size(order)) - 1) + 375 + 120;
    // With 8 buttons buttonsBottom is 120 + 480 * 7 + 375 + 120 = 3975 twips, so the form is at
    // least that high.
    const int formHeight = std::max(4020 - 30 * kTwipsPerPixel, buttonsBottom);
    // opened at this size, the least; a larger window gives the table the room
    setMinimumSize(px(formWidth), px(formHeight));
    // Lifts the upper limit that setFixedSize imposed while the sheet was shown; without it the
    // window could not be enlarged after coming back.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(px(formWidth), px(formHeight));
    // Called directly because resize() sends no event when the size is unchanged, and a hidden
    // window gets its event later.
    placeTable();
}

void FrmGridInput::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The sheet view places its own controls, and before layoutTable has set a width there is
    // nothing to lay out.
    if (spreadsheetShown_ || gridWidthTw_ <= 0) return;
    if (txtInput->isVisible()) takeEdit();  // the box would stand over another cell
    placeTable();
}

void FrmGridInput::placeTable() {
    // Extra window width goes to the table while the button column keeps its size. The local
    // gridWidthTw is the width now shown; the member keeps the least width. For a member of 6200
    // the form is at least 7950 wide and the buttons span 6450 to 7700.
    const int formWidth = std::max(tw(width()), gridWidthTw_ + 1750), formHeight = tw(height());
    const int gridWidthTw = formWidth - 1750;
    QPushButton* order[] = {cmdOK, CmdCancel, cmdInsert, cmdCopy, cmdDelete, cmdNeu, cmdHelp, CmdExcel};
    placeMirrored(GrdInput, formWidth, 120, 120, gridWidthTw, formHeight - 240);
    const int left = gridWidthTw + 250;
    int top = 120;
    for (QPushButton* b : order) {
        placeMirrored(b, formWidth, left, top, 1250, 375);
        // Also brings back the buttons that switchSpreadsheet has hidden.
        b->show();
        top += 480;
    }
    const int cw = GrdInput->verticalHeader()->width();
    // Above the row headings: at the right when the table is right to left.
    const int cornerX = GrdInput->isRightToLeft() ? GrdInput->width() - GrdInput->frameWidth() - std::max(cw, 1)
                                                  : GrdInput->frameWidth();
    corner_->setGeometry(cornerX, GrdInput->frameWidth(), std::max(cw, 1),
                         std::max(GrdInput->horizontalHeader()->height(), 1));
}

void FrmGridInput::switchSpreadsheet() {
    WaitCursor wait;
    // The flag is flipped before any size changes because resizeEvent reads it: it must be true
    // while the sheet is laid out and false by the time layoutTable restores the table.
    spreadsheetShown_ = !spreadsheetShown_;
    FlexGrid g(GrdInput);
    if (spreadsheetShown_) {
        const int frameWidth = std::max(gridWidthTw_ + 1500, 7000);
        const int frameHeight = 5000;
        const int formWidth = frameWidth + 240;
        const int buttonsTop = frameHeight + 120;
        setFixedSize(px(formWidth), px(buttonsTop + 375 + 550) - 30);
        placeMirrored(FrmSpreadSheet, formWidth, 120, 0, frameWidth, frameHeight);
        placeMirrored(SprInput, frameWidth, 80, 120, frameWidth - 120, frameHeight - 200);
        FrmSpreadSheet->show();
        GrdInput->hide();
        for (QPushButton* b : {cmdInsert, cmdCopy, cmdDelete, cmdNeu, cmdHelp}) b->hide();
        CmdExcel->setText(QStringLiteral("VORNA"));
        placeMirrored(cmdOK, formWidth, 120, buttonsTop, 1250, 375);
        placeMirrored(CmdCancel, formWidth, 1490, buttonsTop, 1250, 375);
        placeMirrored(CmdExcel, formWidth, 2860, buttonsTop, 1250, 375);
        centreWindow(this);

        // The sheet holds the table's values and room below them.
        const QSignalBlocker block(SprInput);
        SprInput->clear();
        SprInput->setColumnCount(g.cols() - 1);
        // At least 50 rows, and at least 20 free ones below the data: 10 rows give 50, 40 rows
        // give 60.
        SprInput->setRowCount(std::max(g.rows() - 1 + 20, 50));
        for (int r = 1; r < g.rows(); ++r) {
            for (int c = 1; c < g.cols(); ++c) {
                const QString text = g.text(r, c);
                if (!text.isEmpty()) SprInput->setItem(r - 1, c - 1, new QTableWidgetItem(text));
            }
            plat::interaction().processEvents();
        }
        SprInput->setCurrentCell(0, 0);
        SprInput->scrollToTop();
        SprInput->setFocus(Qt::OtherFocusReason);
        return;
    }

    FrmSpreadSheet->hide();
    GrdInput->show();
    CmdExcel->setText(u8("إكسل"));
    // Replaces the fixed size by a resizable one and, through placeTable, repositions the buttons
    // and shows the hidden ones again.
    layoutTable(gridWidthTw_);
    centreWindow(this);
    // Every row up to the last one holding a value comes back, gaps included.
    int lastRow = 0;
    for (int r = 0; r < SprInput->rowCount(); ++r)
        for (int c = 0; c < SprInput->columnCount(); ++c)
            if (const auto* it = SprInput->item(r, c); it && !it->text().isEmpty()) lastRow = r + 1;
    // An empty sheet still gives one empty row. Values in rows 1 and 4 alone give 4 rows, with 2
    // and 3 empty; ReadGridValues fills in column defaults later.
    const int rows = std::max(lastRow, 1);
    GrdInput->setUpdatesEnabled(false);
    g.setRows(rows + 1);
    for (int v = 1; v <= rows; ++v) {
        g.setText(v, 0, QString::number(v));
        for (int c = 1; c < g.cols(); ++c) {
            const auto* it = c - 1 < SprInput->columnCount() ? SprInput->item(v - 1, c - 1) : nullptr;
            g.setText(v, c, it ? it->text() : QString());
        }
        plat::interaction().processEvents();
    }
    GrdInput->setUpdatesEnabled(true);
    // Applies the rule of the row commands: rows() == 2 means one data row, which may not be
    // deleted.
    cmdDelete->setEnabled(g.rows() != 2);
    g.setCurrent(1, 1);
}

// Pulls the current cell back to the last column the table has. With no current cell
// currentColumn() is -1, the condition is false and nothing happens.
void FrmGridInput::KeepSpreadsheetInTable() {
    const int lastCol = FlexGrid(GrdInput).cols() - 1;
    if (SprInput->currentColumn() + 1 > lastCol && lastCol >= 1)
        SprInput->setCurrentCell(std::max(SprInput->currentRow(), 0), lastCol - 1);
}

// Stores the box's text in the cell it was opened for and hides it. It does nothing when the box
// is hidden, so callers need not check first. focusTheGrid is false where the focus should stay
// where it went.
void FrmGridInput::takeEdit(bool focusTheGrid) {
    if (!txtInput->isVisible()) return;
    bool known = false;
    // The target is the cell recorded by ShowTxtInputBox, since a click may already have made
    // another one current. If nothing was recorded, the current cell is used.
    int r = txtInput->property("editRow").toInt(&known), c = known ? txtInput->property("editCol").toInt(&known) : -1;
    if (!known) r = GrdInput->currentRow(), c = GrdInput->currentColumn();
    const QString text = txtInput->text();
    // a box left as it opened over its cell changes nothing
    const bool asOpened = !txtInput->property("editTyped").toBool() && text == txtInput->property("editOpenedWith").toString();
    txtInput->hide();
    // The range test drops the text when the recorded cell no longer exists, where setText would
    // throw.
    if (!asOpened && r >= 0 && c >= 0 && r < GrdInput->rowCount() && c < GrdInput->columnCount())
        FlexGrid(GrdInput).setText(r + 1, c + 1, text);
    cancelAnswersEscape_ = true;
    if (focusTheGrid) focusGrid(GrdInput);
}

// Closes the box without storing, so the cell keeps its earlier text. From then on Escape may
// close the dialog again.
void FrmGridInput::dropEdit() {
    if (!txtInput->isVisible()) return;
    txtInput->hide();
    cancelAnswersEscape_ = true;
}

// Takes clipboard text as lines of tab-separated cells and writes it from the current cell on, or
// from the first cell when none is current.
void FrmGridInput::pasteIntoSheet() {
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    QStringList lines = text.split('\n');
    // A final line break yields an empty last piece: "1\t2\r\n3\r\n" splits into three parts but
    // means two rows.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    const int r0 = std::max(SprInput->currentRow(), 0), c0 = std::max(SprInput->currentColumn(), 0);
    // Rows are added to fit, columns are not: pasting 4 lines at index 48 of 50 rows grows the
    // sheet to 52, while cells beyond the last column are dropped.
    if (r0 + lines.size() > SprInput->rowCount()) SprInput->setRowCount(r0 + static_cast<int>(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        const QStringList cells = line.split('\t');
        for (int j = 0; j < cells.size() && c0 + j < SprInput->columnCount(); ++j)
            itemAt(SprInput, r0 + i, c0 + j)->setText(cells[j].trimmed());
    }
}

// Empties the texts and keeps the items. Cells that never had an item are not in the selection
// list and are empty already.
void FrmGridInput::clearSheetSelection() {
    for (QTableWidgetItem* it : SprInput->selectedItems()) it->setText(QString());
}

// Catches here because Qt does not support exceptions passing through its event delivery. After a
// failure the event counts as handled and goes no further.
bool FrmGridInput::eventFilter(QObject* watched, QEvent* event) {
    try {
        return filterEvent(watched, event);
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return true;
    }
}

// Returning true consumes the key. What the table does not need, such as the arrow keys, passes on
// to the widget's normal handling.
bool FrmGridInput::filterEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == GrdInput) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                KalderGrid::ShowTxtInputBox(txtInput, GrdInput, 13);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // Escape closes the dialog from the table unless an edit is in progress; it is
                // consumed either way.
                if (cancelAnswersEscape_) reject();
                return true;
            }
            const QString typed = key->text();
            // A printable key starts a new entry in the cell, replacing its text. Combinations
            // with Ctrl are left to the table as shortcuts.
            if (!typed.isEmpty() && typed.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
                KalderGrid::ShowTxtInputBox(txtInput, GrdInput, static_cast<int>(typed.toUcs4().value(0)));
                return true;
            }
            return false;
        }
        if (watched == txtInput) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                takeEdit();
                return true;
            case Qt::Key_Escape:
                dropEdit();
                focusGrid(GrdInput);
                return true;
            case Qt::Key_Tab:
            case Qt::Key_Backtab: {
                // the value is taken and the focus stays in the table, on the next
                // cell: a following Enter edits that cell and presses no button
                takeEdit();
                const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                // Moves on in reading order with wrapping: with 3 columns, Tab in column 2 of row
                // 0 gives column 3, which becomes column 0 of row 1. Past either end of the table
                // the current cell stays.
                int r = GrdInput->currentRow(), c = GrdInput->currentColumn() + (back ? -1 : 1);
                if (c >= GrdInput->columnCount()) c = 0, ++r;
                if (c < 0) c = GrdInput->columnCount() - 1, --r;
                if (r >= 0 && r < GrdInput->rowCount()) GrdInput->setCurrentCell(r, c);
                return true;
            }
            case Qt::Key_Up:
            case Qt::Key_Down: {
                takeEdit();
                const int step = key->key() == Qt::Key_Up ? -1 : 1;
                const int r = GrdInput->currentRow() + step;
                if (r >= 0 && r < GrdInput->rowCount()) GrdInput->setCurrentCell(r, GrdInput->currentColumn());
                return true;
            }
            default:
                // Typing in the box disarms Escape for the dialog until takeEdit or dropEdit arms
                // it again. The key itself goes on to the line edit.
                cancelAnswersEscape_ = false;
                return false;
            }
        }
        if (watched == SprInput) {
            // Works on whole cells when the sheet itself has the focus; an open cell editor is a
            // widget of its own and gets its keys first.
            if (key->matches(QKeySequence::Paste)) {
                pasteIntoSheet();
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                clearSheetSelection();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && watched == txtInput) {
        // left by a click elsewhere or Tab: the value typed is kept; a message box
        // or another window taking the focus leaves the box open
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) takeEdit(false);
    }
    return QDialog::eventFilter(watched, event);
}

void FrmGridInput::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject on Escape. Swallowing it during an edit keeps the typed table from
    // being lost.
    if (event->key() == Qt::Key_Escape && !cancelAnswersEscape_) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Reading the table

void KalderGrid::ReadGridValues() {
    // Without an open dialog there is nothing to read, and chooseControl is left as it is. The
    // other early returns below either mark an empty table as accepted or report a fault and leave
    // the flag false.
    FrmGridInput* form = state().form;
    if (!form) return;
    // Values are read from the table: a shown sheet is copied back first.
    if (form->spreadsheetShown()) form->switchSpreadsheet();
    WaitCursor wait;
    GridState& st = state();
    const int cols = ClsKalder::NoColGrid;
    auto isString = [&](int c) {
        return c < static_cast<int>(st.types.size()) &&
               st.types[c] == static_cast<int>(InputTypeMode::InputString);
    };
    // A column without a stored bound is checked against 0.
    auto rule = [&](std::vector<double>& v, int c) { return c < static_cast<int>(v.size()) ? v[c] : 0.0; };

    FlexGrid g(form->GrdInput);
    const int rows = g.rows() - 1;
    // Changed before the checks have passed; ShowGridInput puts the entry value back if the dialog
    // is cancelled after a failed attempt.
    ClsKalder::NoRowGrid = rows;
    // One extra row and column, so that entered[r][c] uses the same numbers as the table.
    st.entered.assign(static_cast<size_t>(rows) + 1, std::vector<std::string>(static_cast<size_t>(cols) + 1));
    if (rows == 1) {
        bool allEmpty = true;
        // the new row of a table opened empty, holding no more than its defaults, is none
        for (int c = 1; c <= cols; ++c) {
            const QString text = g.text(1, c).trimmed();
            // Example: a new table whose group column shows "1" and whose other cells are blank
            // counts as having no rows. In a table opened with rows, the same "1" counts as a
            // value.
            allEmpty = allEmpty && (text.isEmpty() || (st.openedEmpty && namesTypesOrGroups(c) && text == newCellText(c)));
        }
        if (allEmpty) {
            // Zero rows is an accepted result, so the caller gets an empty table and not a
            // cancellation.
            ClsKalder::NoRowGrid = 0;
            ClsKalder::chooseControl = true;
            return;
        }
    }
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            // The edit box opens over the current cell, so the current cell must follow the loop
            // for a fault to be shown in the right place.
            g.setCurrent(r, c);
            // an empty cell of a column with a default (a type or group number) takes it
            if (g.text(r, c).trimmed().isEmpty()) {
                const QString fallback = newCellText(c);
                if (!fallback.isEmpty()) g.setText(r, c, fallback);
            }
            // Text columns skip both the type check and GridCellCheck; their content is taken as
            // it stands.
            if (!isString(c)) {
                GridCell cell(g, r, c);
                const int type = c < static_cast<int>(st.types.size()) ? st.types[c] : 0;
                // titled with the column's description; the edit box then opens over the cell at fault
                const std::string column = c < static_cast<int>(st.infos.size()) ? st.infos[c] : std::string();
                // the message names the column and the row
                const std::string info = (column.empty() ? std::string("العمود ") + std::to_string(c) : column) +
                                         "، الصف " + std::to_string(r);
                // a number beyond its reader's range is told with its column, row and unit
                const std::string raw = ss(g.text(r, c));
                const char point = ClsKalder::DecimalSystem() == SystemType::SystemComma ? ',' : '.';
                const bool number = BasGlobal::ParseLocaleNumber(raw, point).has_value();
                // For text that parses as a number the caller's check runs before InputType, so
                // its own message is the one shown. Text that is no number goes to InputType
                // first.
                const std::string early = number && ClsKalder::GridCellCheck ? ClsKalder::GridCellCheck(r, c, raw)
                                                                             : std::string();
                // A true result means the entry was refused. The box then opens with the whole
                // text selected, and leaving chooseControl false keeps the dialog open.
                if (early.empty() && ClsKalder::InputType(cell, type, rule(st.maxima, c), rule(st.minima, c), info)) {
                    ShowTxtInputBox(form->txtInput, form->GrdInput, -1);
                    return;
                }
                if (ClsKalder::GridCellCheck) {
                    // an empty cell (which the input check has set to 0) is judged as empty
                    const std::string judged = QString::fromStdString(raw).trimmed().isEmpty() ? raw : ss(g.text(r, c));
                    // InputType may have changed the cell, so the caller's check now judges the
                    // text as it stands in the table, unless the early check already gave a
                    // reason.
                    const std::string why = early.empty() ? ClsKalder::GridCellCheck(r, c, judged) : early;
                    if (!why.empty()) {
                        BasGlobal::DefaultMousePointer();
                        plat::msgBox(why,
                                     plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight |
                                         plat::vbMsgBoxRtlReading,
                                     info.empty() ? std::string("خطأ") : info);
                        ShowTxtInputBox(form->txtInput, form->GrdInput, -1);
                        return;
                    }
                }
            }
            // Read again from the table so that defaults and changes made by the input check are
            // included.
            st.entered[r][c] = ss(g.text(r, c));
        }
    }
    // Runs after the single cells have passed, as it judges the table as a whole. An empty answer
    // means that nothing is wrong.
    if (ClsKalder::GridRowsCheck) {
        // Cell (1, 1) is marked if the check leaves these two unchanged.
        int row = 1, col = 1;
        std::string title;
        const std::string why = ClsKalder::GridRowsCheck(st.entered, row, col, title);
        if (!why.empty()) {
            BasGlobal::DefaultMousePointer();
            // the typed rows stay; the cell at fault is shown behind the message
            g.setCurrent(row, col);
            plat::msgBox(why, plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                         title.empty() ? std::string("خطأ") : title);
            return;
        }
    }
    // The single place where a filled table is accepted; every refusal above returns before it.
    ClsKalder::chooseControl = true;
}

// ---------------------------------------------------------------------------
// The dialog

namespace {

// The caller's vectors are indexed from 1 to upper, so upper + 1 elements are needed: 3 columns
// take 4.
template <typename T>
void requireBound(const std::vector<T>& v, int upper, const char* what) {
    if (static_cast<int>(v.size()) <= upper)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, std::string(what) + " has too few elements");
}

}  // namespace

// Returns false when the table was accepted and true when it was cancelled or failed. On
// acceptance HGrid and NoRowGrid hold the new table; on cancelling HGrid is emptied and NoRowGrid
// restored.
bool KalderGrid::ShowGridInput(ClsKalder& kalder, std::vector<std::string>& TitleGrid,
                               std::vector<std::vector<KalderVariant>>& HGrid, std::vector<int>& InputTypeGrid,
                               std::vector<double>& MaxInputGrid, std::vector<double>& MinInputGrid,
                               std::vector<std::string>& TextInfGrid) {
    GridState& st = state();
    ClsKalder::chooseControl = false;
    const int32_t rowsOnEntry = ClsKalder::NoRowGrid;
    try {
        if (!qApp) throw plat::VbError(plat::kErrInvalidCall, "no application object for the dialog");
        // Tested before the state is written, because a nested call would otherwise replace the
        // column rules of the dialog that is open.
        if (st.form) throw plat::VbError(plat::kErrInvalidCall, "a table dialog is already open");
        const int cols = ClsKalder::NoColGrid;
        if (cols < 1 || ClsKalder::NoRowGrid < 0)
            throw plat::VbError(plat::kErrSubscriptOutOfRange, "table size out of range");
        requireBound(TitleGrid, cols, "TitleGrid");
        requireBound(InputTypeGrid, cols, "InputTypeGrid");
        requireBound(MaxInputGrid, cols, "MaxInputGrid");
        requireBound(MinInputGrid, cols, "MinInputGrid");
        requireBound(TextInfGrid, cols, "TextInfGrid");
        // A table without rows is shown with one new row. HGrid is then not read at all, which is
        // why its size is checked just for NoRowGrid above 0.
        const int rows = std::max<int>(ClsKalder::NoRowGrid, 1);
        if (ClsKalder::NoRowGrid > 0) {
            requireBound(HGrid, rows, "HGrid");
            for (int r = 1; r <= rows; ++r) requireBound(HGrid[r], cols, "HGrid");
        }

        // Filled before the form exists, since newCellText and the row commands depend on these
        // rules.
        st.types.assign(InputTypeGrid.begin(), InputTypeGrid.begin() + cols + 1);
        st.maxima.assign(MaxInputGrid.begin(), MaxInputGrid.begin() + cols + 1);
        st.minima.assign(MinInputGrid.begin(), MinInputGrid.begin() + cols + 1);
        st.infos.assign(TextInfGrid.begin(), TextInfGrid.begin() + cols + 1);
        st.entered.clear();
        st.openedEmpty = ClsKalder::NoRowGrid == 0;

        bool accepted = false;
        {
            // The inner block destroys the form, and with it the state's form pointer, before the
            // results are copied.
            FrmGridInput form(QApplication::activeWindow());
            QTableWidget* t = form.GrdInput;
            FlexGrid g(t);
            // Hidden while it is filled and measured; it is shown once the layout is complete.
            t->hide();
            form.setWindowTitle(qs(ClsKalder::HeadGrid));
            ClsKalder::HelpTitle = ClsKalder::HeadGrid;
            g.setRows(rows + 1);
            g.setCols(cols + 1);
            for (int c = 0; c <= cols; ++c) g.setText(0, c, qs(TitleGrid[c]));
            // Every line of the headings shows, whatever the font.
            int headingLines = 1;
            for (int c = 0; c <= cols; ++c)
                headingLines = std::max<int>(headingLines, qs(TitleGrid[c]).count('\n') + 1);
            const int headingHeight = headingLines * t->fontMetrics().lineSpacing() + 8;
            // The greater of the given height and what the text needs: a title with one line break
            // counts as 2 lines of the current font plus 8 pixels.
            t->horizontalHeader()->setFixedHeight(std::max(px(kalder.FixedRowHeightGrid), headingHeight));
            t->verticalHeader()->setFixedWidth(std::max(px(kalder.FixedColWidthGrid), 1));
            for (int r = 1; r <= rows; ++r) {
                g.setText(r, 0, QString::number(r));
                if (ClsKalder::NoRowGrid == 0) {
                    // one new row: a column of type or group numbers shows its default
                    for (int c = 1; c <= cols; ++c)
                        if (namesTypesOrGroups(c)) g.setText(r, c, newCellText(c));
                    continue;
                }
                for (int c = 1; c <= cols; ++c) {
                    // Leading spaces are stripped one by one; trailing ones stay.
                    QString text = qs(BasGlobal::VariantText(HGrid[r][c]));
                    while (text.startsWith(' ')) text.remove(0, 1);
                    g.setText(r, c, text);
                }
            }
            // A column is as wide as given, or wider where a heading line or a value
            // would be cut ("30000000.0" in a column of 1000 twips).
            std::vector<int> widthsPx(static_cast<size_t>(cols) + 1, px(kalder.ColWidthGrid));
            const QFontMetrics fm = t->fontMetrics();
            QFont boldFont = t->horizontalHeader()->font();
            boldFont.setBold(true);  // the heading of the current column is bold
            const QFontMetrics hm(boldFont);
            for (int c = 1; c <= cols; ++c) {
                int need = 0;
                for (const QString& line : qs(TitleGrid[c]).split('\n')) need = std::max(need, hm.horizontalAdvance(line));
                for (int r = 1; r <= rows; ++r) need = std::max(need, fm.horizontalAdvance(g.text(r, c)));
                // Content that is 90 pixels wide asks for 102; the given width is kept if it is
                // larger.
                widthsPx[static_cast<size_t>(c)] = std::max(widthsPx[static_cast<size_t>(c)], need + 12);
                t->setColumnWidth(c - 1, widthsPx[static_cast<size_t>(c)]);
            }
            // Grid width: every column and a pixel of gridline, plus the scroll bar room.
            int width = 0;
            width += kalder.FixedColWidthGrid + kTwipsPerPixel;
            for (int c = 1; c <= cols; ++c) width += widthsPx[static_cast<size_t>(c)] * kTwipsPerPixel + kTwipsPerPixel;
            // Widths are summed in twips and capped at 6200, so a wider table scrolls sideways
            // instead of widening the form.
            width = std::min(width + 300, 6200);
            form.cmdDelete->setEnabled(g.rows() != 2);
            form.layoutTable(width);
            centreWindow(&form);
            t->show();
            g.setCurrent(1, 1);
            t->setFocus(Qt::OtherFocusReason);
            // Blocks until the dialog closes. The outcome is then read from chooseControl, which
            // ReadGridValues sets, and not from the return value of exec().
            form.exec();
            accepted = ClsKalder::chooseControl;
        }

        if (accepted) {
            const int newRows = ClsKalder::NoRowGrid;
            // Rebuilt at the new size with an unused row and column 0. An accepted empty table
            // leaves one such row, and the loop below does not run.
            HGrid.assign(static_cast<size_t>(newRows) + 1,
                         std::vector<KalderVariant>(static_cast<size_t>(cols) + 1));
            for (int r = 1; r <= newRows; ++r)
                for (int c = 1; c <= cols; ++c) HGrid[r][c] = st.entered[r][c];
        } else {
            // cancelled: the table is erased, the row count is the last OK's
            HGrid.clear();
            ClsKalder::NoRowGrid = rowsOnEntry;
        }
        // The caller's column descriptions are used up by the call, accepted or cancelled. They
        // must be filled again before the next one, or requireBound will throw.
        TextInfGrid.clear();
        MinInputGrid.clear();
        MaxInputGrid.clear();
        InputTypeGrid.clear();
        TitleGrid.clear();
        st.types.clear();
        st.maxima.clear();
        st.minima.clear();
        st.infos.clear();
        st.entered.clear();
        return !accepted;
    } catch (...) {
        // A failure counts as cancelled, with the row count of the entry restored. HGrid and the
        // caller's descriptions are not cleared on this path.
        ClsKalder::NoRowGrid = rowsOnEntry;
        ClsKalder::chooseControl = false;
        ClsKalder::KalderErrorHandling();
        return true;
    }
}
