/*
 * Builds two modal Qt dialogs in which the user confirms or changes contour levels. Both fill
 * their widgets from the process-wide contourLevelState() while they are constructed, so the state
 * has to be complete before either is created. OK hands the entries to a BasContour check and
 * closes the window when they are accepted; Cancel and Escape record the cancel there before
 * closing. Results go back through that shared state, not through the return value of exec().
 * installContourDialogs() stores the two openers in the state as callbacks.
 */
#include "contour/gui/contour_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QAbstractButton>
#include <QStyleOptionHeader>
#include <QStylePainter>

#include <algorithm>

#include "common/ui/kalder_ui.h"
#include "common/ui/line_edit_input.h"
#include "common/ui/table_keys.h"
#include "contour/core/cls_contour.h"
#include "platform/core/bidi.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The level table's layout in twips, drawn at 15 twips to the pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int kHeadingRowHeight = 700, kNumberColumnWidth = 700, kDataColumnWidth = 1200, kGridWidthCap = 6200;
// Adding half a pixel before the integer division rounds to the nearest pixel for non-negative
// sizes: 700 twips give 707 / 15 = 47, 1200 give 1207 / 15 = 80.
int px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// The corner over the row numbers shows the heading of the row-number column.
class CornerHeading : public QObject {
public:
    // The button is the QObject parent, so the filter is deleted along with it.
    explicit CornerHeading(QAbstractButton* corner) : QObject(corner) {}
    // Returning true for a paint event keeps the button from painting over the heading afterwards;
    // returning false for other events leaves clicks and resizing to the button. The cast relies
    // on the filter being installed on a QAbstractButton.
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* b = static_cast<QAbstractButton*>(o);
        if (e->type() != QEvent::Paint) return false;
        QStyleOptionHeader opt;
        opt.initFrom(b);
        opt.rect = b->rect();
        opt.text = b->text();
        opt.textAlignment = Qt::AlignHCenter | Qt::AlignTop;
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.orientation = Qt::Horizontal;
        QStylePainter p(b);
        p.drawControl(QStyle::CE_Header, opt);
        return true;
    }
};

// Both dialogs share this frame. The label pointers come back through the reference parameters
// into the caller's members, while the box owns the labels through its layout. The box itself has
// no parent until the caller adds it to a layout.
QGroupBox* rangeFrame(QLabel*& l1, QLabel*& l2, QLabel*& n1, QLabel*& n2) {
    auto* box = new QGroupBox(q("حدود النتائج:"));
    auto* g = new QGridLayout(box);
    l1 = new QLabel;
    l2 = new QLabel;
    n1 = new QLabel;
    n2 = new QLabel;
    l1->setObjectName("lblResultTitel1");
    l2->setObjectName("lblResultTitel2");
    n1->setObjectName("lblResultTitelNode1");
    n2->setObjectName("lblResultTitelNode2");
    g->addWidget(l1, 0, 0);
    g->addWidget(n1, 0, 1);
    g->addWidget(l2, 1, 0);
    g->addWidget(n2, 1, 1);
    const ContourResultRange& r = contourLevelState().Range;
    l1->setText(q(plat::isolateLtrRuns(r.lblResultTitel1())));
    l2->setText(q(plat::isolateLtrRuns(r.lblResultTitel2())));
    n1->setText(q(plat::isolateLtrRuns(r.lblResultTitelNode1())));
    n2->setText(q(plat::isolateLtrRuns(r.lblResultTitelNode2())));
    return box;
}

}  // namespace

frmContour::frmContour(QWidget* parent) : QDialog(parent) {
    setObjectName("frmContour");
    setWindowTitle(q("إعدادات خطوط الكنتور"));
    ClsKalderUi::SetRightToLeft(this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(rangeFrame(lblResultTitel1, lblResultTitel2, lblResultTitelNode1, lblResultTitelNode2));
    auto* levels = new QGroupBox(q(std::string("خطوط الكنتور") + ":"));
    auto* g = new QGridLayout(levels);
    TxtCmin = new QLineEdit;
    TxtCmax = new QLineEdit;
    TxtDc = new QLineEdit;
    TxtCmin->setObjectName("TxtCmin");
    TxtCmax->setObjectName("TxtCmax");
    TxtDc->setObjectName("TxtDc");
    LblNoOfContours = new QLabel;
    g->addWidget(new QLabel(q("أدنى قيمة كنتور")), 0, 0);
    g->addWidget(TxtCmin, 0, 1);
    g->addWidget(new QLabel(q("أقصى قيمة كنتور")), 1, 0);
    g->addWidget(TxtCmax, 1, 1);
    g->addWidget(new QLabel(q("فترات الكنتور")), 2, 0);
    g->addWidget(TxtDc, 2, 1);
    g->addWidget(new QLabel(q("عدد خطوط الكنتور:")), 3, 0);
    g->addWidget(LblNoOfContours, 3, 1);
    v->addWidget(levels);
    auto* buttons = new QHBoxLayout;
    CmdOK = new QPushButton(q(std::string("&") + "نعم"));
    CmdCancel = new QPushButton(q(std::string("&") + "إلغاء الأمر"));
    cmdHelp = new QPushButton(q(std::string("&") + "تعليمات"));
    // Push buttons in a QDialog are auto-default, which makes Enter click one of them. Turning
    // that off lets Enter reach keyPressEvent, which decides by focus.
    CmdOK->setAutoDefault(false);
    CmdCancel->setAutoDefault(false);
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    buttons->addWidget(cmdHelp);
    v->addLayout(buttons);
    const ContourLevelState& s = contourLevelState();
    TxtCmin->setText(q(s.TxtCmin));
    TxtCmax->setText(q(s.TxtCmax));
    TxtDc->setText(q(s.TxtDc));
    LblNoOfContours->setText(q(s.LblNoOfContours));
    // Starts as not chosen: closing the window by its title bar runs neither click handler, so the
    // flag then stays false.
    ClsKalder::chooseControl = false;
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ClsKalderUi::ShowHelp(this, "6_2", static_cast<VORNAPrograms>(2)); });
}

// Line edits pass Enter on to their parent, so it arrives here and walks the focus from minimum to
// maximum to interval to OK; one more Enter on OK confirms.
void frmContour::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (TxtCmin->hasFocus()) TxtCmax->setFocus();
        else if (TxtCmax->hasFocus()) TxtDc->setFocus();
        else if (TxtDc->hasFocus()) CmdOK->setFocus();
        else if (CmdOK->hasFocus()) CmdOK_Click();
        return;  // Enter never accepts the dialog by itself
    }
    // QDialog's own Escape handling would call just reject() and leave out CancelLevelDialog().
    if (e->key() == Qt::Key_Escape) {
        CmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmContour::CmdOK_Click() {
    LineEditInput cmin(TxtCmin), cmax(TxtCmax), dc(TxtDc);
    // A refused entry leaves the dialog open with the texts as typed. For results from -17 to
    // 12567, a maximum of 99999 is refused, while 0, 10 and 4 are accepted.
    if (!BasContour::AcceptConstantInterval(cmin, cmax, dc)) return;
    accept();
}

void frmContour::CmdCancel_Click() {
    BasContour::CancelLevelDialog();
    reject();
}

frmContourGridInput::frmContourGridInput(QWidget* parent) : QDialog(parent) {
    setObjectName("frmContourGridInput");
    ClsKalderUi::SetRightToLeft(this);
    const ContourLevelState& s = contourLevelState();
    setWindowTitle(q(s.GridTitle));
    auto* v = new QVBoxLayout(this);
    v->addWidget(rangeFrame(lblResultTitel1, lblResultTitel2, lblResultTitelNode1, lblResultTitelNode2));
    auto* h = new QHBoxLayout;
    GrdInput = new QTableWidget;
    GrdInput->setObjectName("GrdInput");
    kallib::editCellOnEnter(GrdInput);
    h->addWidget(GrdInput, 1);
    auto* side = new QVBoxLayout;
    cmdNew = new QPushButton(q("&جديد"));
    cmdInsert = new QPushButton(q("إدر&اج"));
    cmdCopy = new QPushButton(q("&نسخ"));
    cmdDelete = new QPushButton(q("م&سح"));
    for (QPushButton* b : {cmdNew, cmdInsert, cmdCopy, cmdDelete}) side->addWidget(b);
    side->addStretch();
    h->addLayout(side);
    v->addLayout(h);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(q(std::string("&") + "نعم"));
    CmdCancel = new QPushButton(q(std::string("&") + "إلغاء الأمر"));
    cmdHelp = new QPushButton(q(std::string("&") + "تعليمات"));
    cmdOK->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(CmdCancel);
    buttons->addWidget(cmdHelp);
    v->addLayout(buttons);
    ClsKalder::chooseControl = false;
    // FillGrid() ends in updateDelete(), which uses cmdDelete, so the buttons must exist by now.
    FillGrid();
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ClsKalderUi::ShowHelp(this, "6_2", static_cast<VORNAPrograms>(2)); });
    // Makes a click handler from a ClsKalder row operation. The member pointer is captured by
    // value because the handler outlives this call, and the delete button is refreshed afterwards
    // since the operation may change the number of rows.
    auto rowOp = [this](void (ClsKalder::*op)(QTableWidget*, QAbstractButton*)) {
        return [this, op] {
            ClsKalder k;
            (k.*op)(GrdInput, cmdDelete);
            updateDelete();
        };
    };
    connect(cmdNew, &QPushButton::clicked, this, rowOp(&ClsKalder::InputGridNew));
    connect(cmdInsert, &QPushButton::clicked, this, rowOp(&ClsKalder::InputGridInsert));
    connect(cmdCopy, &QPushButton::clicked, this, rowOp(&ClsKalder::InputGridCopy));
    connect(cmdDelete, &QPushButton::clicked, this, rowOp(&ClsKalder::InputGridDelete));
}

void frmContourGridInput::FillGrid() {
    ContourLevelState& s = contourLevelState();
    // An empty table is given one blank row to type in. GridData gets two rows because row 0 is
    // the heading, and GridCols + 1 strings per row because column 0 holds the row numbers.
    if (s.GridRows == 0) {
        s.GridRows = 1;
        s.GridData.assign(2, std::vector<std::string>(static_cast<size_t>(s.GridCols) + 1));
    }
    // Row 0 and column 0 of the level table are the headers here.
    GrdInput->setRowCount(s.GridRows);
    GrdInput->setColumnCount(s.GridCols);
    QStringList vh;
    for (int r = 1; r <= s.GridRows; ++r) vh << QString::number(r);
    GrdInput->setVerticalHeaderLabels(vh);
    QStringList heads;
    // GridHead[0] belongs to the row numbers, so data headings start at 1; a GridHead that is too
    // short gives blank headings.
    for (int c = 1; c <= s.GridCols; ++c)
        heads << q(static_cast<size_t>(c) < s.GridHead.size() ? s.GridHead[static_cast<size_t>(c)] : std::string());
    GrdInput->setHorizontalHeaderLabels(heads);
    const QString numberHeading = q(s.GridHead.empty() ? std::string() : s.GridHead[0]);
    GrdInput->verticalHeader()->setToolTip(numberHeading);
    // The table view's corner is an internal button without an accessor, hence the search among
    // the children. It does not draw its own text; CornerHeading reads it from there.
    if (auto* corner = GrdInput->findChild<QAbstractButton*>()) {
        corner->setText(numberHeading);
        if (!corner->findChild<CornerHeading*>()) corner->installEventFilter(new CornerHeading(corner));
    }
    // Heading row 700, row-number column 700, data columns 1 200 twips; the
    // grid as wide as its columns (a pixel each between) and 300 more, at most 6 200.
    GrdInput->horizontalHeader()->setFixedHeight(px(kHeadingRowHeight));
    GrdInput->verticalHeader()->setFixedWidth(px(kNumberColumnWidth));
    for (int c = 0; c < s.GridCols; ++c) GrdInput->setColumnWidth(c, px(kDataColumnWidth));
    // One data column gives 715 + 1215 + 300 = 2230 twips, or 149 pixels. Four give 5875; from
    // five columns on (7090) the cap of 6200 applies.
    const int width = (kNumberColumnWidth + kTwipsPerPixel) + s.GridCols * (kDataColumnWidth + kTwipsPerPixel) + 300;
    GrdInput->setFixedWidth(px(std::min(width, kGridWidthCap)));
    for (int r = 1; r <= s.GridRows; ++r) {
        const auto& row = s.GridData[static_cast<size_t>(r)];
        QString t = row.size() > 1 ? q(row[1]).trimmed() : QString();
        GrdInput->setItem(r - 1, 0, new QTableWidgetItem(t));
    }
    updateDelete();
}

// The last remaining row cannot be deleted, so the user always has a row to type in.
void frmContourGridInput::updateDelete() { cmdDelete->setEnabled(GrdInput->rowCount() != 1); }

void frmContourGridInput::cmdOK_Click() {
    // Slot 0 stays null for the heading row, so table row r lands in cells[r + 1] and the check
    // counts rows from 1. It returns 0 on success or the refused row: with results from 0 to 10,
    // the entries 0 and 50 give 2.
    std::vector<std::unique_ptr<KalderInputControl>> cells(1);
    for (int r = 0; r < GrdInput->rowCount(); ++r) {
        // the data column is column 1 of the common check's view
        struct Cell : KalderInputControl {
            QTableWidget* g;
            int row;
            std::string text() const override {
                // A table cell may have no item, for instance in a newly inserted row; it then
                // reads as empty text.
                const QTableWidgetItem* it = g->item(row, 0);
                return it ? it->text().trimmed().toStdString() : std::string();
            }
            std::string name() const override { return "GrdInput"; }
            bool setFocus() override {
                g->setCurrentCell(row, 0);
                g->setFocus(Qt::OtherFocusReason);
                // Opens the editor as well, so that a refused value can be corrected at once.
                if (QTableWidgetItem* it = g->item(row, 0)) g->editItem(it);
                return true;
            }
        };
        auto c = std::make_unique<Cell>();
        c->g = GrdInput;
        c->row = r;
        cells.push_back(std::move(c));
    }
    if (BasContour::AcceptLevelTable(cells) != 0) return;
    accept();
}

void frmContourGridInput::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        CmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmContourGridInput::CmdCancel_Click() {
    BasContour::CancelLevelDialog();
    reject();
}

void installContourDialogs() {
    ContourLevelState& s = contourLevelState();
    // The dialog is created at each call, so it shows the state as it is at that moment, and
    // exec() blocks until it is closed.
    s.ShowConstantIntervalDialog = [] {
        frmContour f;
        f.exec();
    };
    s.ShowLevelTableDialog = [] {
        frmContourGridInput f;
        f.exec();
    };
}
