/*
 * Edits the axis raster of a net in two directions, index 0 for x and index 1 for y. The
 * constructor turns the line positions held in vmesh::MeshWork() into interval widths, and the
 * handlers then work on those widths and on the text boxes. CmdOK_Click checks the boxes and turns
 * the widths back into line positions, so edits reach the shared arrays only there. A direction
 * has either one width typed in a box or a table opened by cmdElementSize_Click. The outcome is
 * left in the static ClsKalder::chooseControl.
 */
#include "mesh/forms/frm_grid_based.h"
#include "common/ui/line_edit_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"
#include "common/dialogs/dialog_layout.h"
#include "common/dialogs/frm_grid_input.h"
#include "common/ui/kalder_ui.h"
#include "mesh/core/mesh_types.h"
#include "mesh/lib/shown_length.h"
#include "platform/core/vb_number.h"

using namespace kaldlg;

namespace {

// Sizes and positions in this form are layout units and go through px() before they reach Qt.
constexpr int kFormWidth = 5580;
const char* const kLetters[2] = {"س", "ص"};

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
}

std::string shown(double value) { return vmesh::ShownLength(value); }

// Fills the |1 place of a caption with the letter of the direction, so one text serves both
// directions.
std::string withLetter(const char* text, int i) { return ClsKalder::ResolveString(text, {"|1", kLetters[i]}); }

}  // namespace

FrmGridBased::FrmGridBased(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    setFont(f);
    setFixedSize(px(kFormWidth), px(3525));
    setWindowTitle(u8("المحاور المتعامدة"));
    ClsKalder::chooseControl = false;
    vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    int32_t* counts[2] = {&w.NxElement, &w.NyElement};
    std::vector<float>* lines[2] = {&w.XElement, &w.YElement};
    for (int i = 0; i < 2; ++i) {
        // Lines are stored from index 1, so n intervals need n + 1 lines and a vector of n + 2
        // entries. A missing or too short raster becomes one interval from 0 to 1. This goes
        // straight into the shared arrays and so remains after Cancel.
        if (*counts[i] <= 0 || lines[i]->size() < static_cast<size_t>(*counts[i]) + 2) {
            *counts[i] = 1;
            lines[i]->assign(3, 0.0f);
            (*lines[i])[2] = 1.0f;
        }
        count_[i] = *counts[i];
        widths_[i].assign(static_cast<size_t>(count_[i]) + 1, 0.0f);
        for (int32_t k = 1; k <= count_[i]; ++k) widths_[i][k] = (*lines[i])[k + 1] - (*lines[i])[k];

        FraDimension[i] = new QGroupBox(qs(withLetter("المحاور في اتجاه-|1", i)), this);
        place(FraDimension[i], i == 0 ? 120 : 105, i == 0 ? 120 : 1800, 3915, 1575);
        chkConstantDim[i] = new QCheckBox(u8("تباعد ثابت للمحاور"), FraDimension[i]);
        place(chkConstantDim[i], 120, 360, 2655, 255);
        lblNElement[i] = new QLabel(u8("عدد الفرغات بين المحاور"), FraDimension[i]);
        place(lblNElement[i], 120, 720, 2655, 255);
        txtNElement[i] = new QLineEdit(FraDimension[i]);
        txtNElement[i]->setMaxLength(30);
        place(txtNElement[i], 2880, 720, 675, 285);
        txtNElement[i]->installEventFilter(this);
        // The two arrow buttons share the height of the text box: 143 + 142 = 285, and the lower
        // one starts at 720 + 143 = 863.
        UpDownUp[i] = new QToolButton(FraDimension[i]);
        UpDownUp[i]->setArrowType(Qt::UpArrow);
        place(UpDownUp[i], 3540, 720, 240, 143);
        UpDownDown[i] = new QToolButton(FraDimension[i]);
        UpDownDown[i]->setArrowType(Qt::DownArrow);
        place(UpDownDown[i], 3540, 863, 240, 142);
        lblElementSize[i] = new QLabel(qs(std::string("تباعد المحاور") + (i == 0 ? "  Dx " : "  Dy ") + w.StrUnit_LengthSymb),
                                       FraDimension[i]);
        place(lblElementSize[i], 120, 1080, 2655, 255);
        // The button lies at the same spot as lblElementSize; chkConstantDim_Click shows one and
        // hides the other.
        cmdElementSize[i] = new QPushButton(u8("تباعد المحاور"), FraDimension[i]);
        cmdElementSize[i]->setAutoDefault(false);
        place(cmdElementSize[i], 120, 1080, 1815, 375);
        txtDElement[i] = new QLineEdit(FraDimension[i]);
        txtDElement[i]->setMaxLength(30);
        place(txtDElement[i], 2880, 1080, 855, 285);
        txtDElement[i]->installEventFilter(this);

        // constant when every width shows as the first does (widths whose lines do
        // not add up exactly in single precision are still one spacing)
        bool constant = true;
        // A single interval skips this loop and counts as constant.
        for (int32_t k = 2; k <= count_[i] && constant; ++k) constant = shown(widths_[i][k]) == shown(widths_[i][1]);
        chkConstantDim[i]->setChecked(constant);
        txtNElement[i]->setText(QString::number(count_[i]));
        showSpacing(i);
        // setChecked does not emit clicked, so visibility and enabled state are brought in line
        // with the box by a direct call.
        chkConstantDim_Click(i);
        connect(chkConstantDim[i], &QCheckBox::clicked, this, [this, i] { chkConstantDim_Click(i); });
        connect(cmdElementSize[i], &QPushButton::clicked, this, [this, i] { cmdElementSize_Click(i); });
        connect(UpDownUp[i], &QToolButton::clicked, this, [this, i] { UpDownNElement_UpClick(i); });
        connect(UpDownDown[i], &QToolButton::clicked, this, [this, i] { UpDownNElement_DownClick(i); });
    }
    auto button = [&](const QString& text, int top) {
        auto* b = new QPushButton(text, this);
        // An autoDefault button could be pressed by Enter; here Enter is kept for eventFilter,
        // which moves the focus.
        b->setAutoDefault(false);
        place(b, 4200, top, 1250, 375);
        return b;
    };
    CmdOK = button(captionYes(), 240);
    CmdCancel = button(captionCancel(), 840);
    cmdHelp = button(captionHelp(), 1440);
    connect(CmdOK, &QPushButton::clicked, this, &FrmGridBased::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = false;
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        // HelpText is shared, and cmdElementSize_Click overwrites it, so it is set anew at each
        // click.
        ClsKalder::HelpText =
            std::string("المحاور المتعامدة هي شبكة خلفية من النقط للمساعدة في رسم شبكة العناصر المحددة.") + "\r" +
            "يتم ربط عقد الشبكة تلقائيا بهذه النقط عند توليد شكل الشبكة،" + "\r" +
            "حتى يتثنى إنشاء عقد و عناصر بإحداثيات مضبوطة.";
        ClsKalderUi::HelpMsg(ss(windowTitle()));
    });
    ClsKalderUi::SetRightToLeft(this);
}

// Varying widths lock the count as well as the spacing box, because the count then follows from
// the rows of the table. widths_ is not touched, so ticking the box on and off loses no table
// values.
void FrmGridBased::chkConstantDim_Click(int i) {
    const bool constant = chkConstantDim[i]->isChecked();
    cmdElementSize[i]->setVisible(!constant);
    lblElementSize[i]->setVisible(constant);
    txtDElement[i]->setEnabled(constant);
    txtNElement[i]->setEnabled(constant);
    lblNElement[i]->setEnabled(constant);
}

// Changes the text only. count_ is left alone, and the upper limit of 32000 is checked in
// CmdOK_Click.
void FrmGridBased::UpDownNElement_UpClick(int i) {
    txtNElement[i]->setText(QString::number(ClsKalder::CIntPrivate(ss(txtNElement[i]->text())) + 1));
}

// Stops at one interval: 3 becomes 2, while 1 stays and beeps.
void FrmGridBased::UpDownNElement_DownClick(int i) {
    const int32_t n = ClsKalder::CIntPrivate(ss(txtNElement[i]->text()));
    if (n > 1) txtNElement[i]->setText(QString::number(n - 1));
    else QApplication::beep();
}

// Edits the widths in a table with one row per interval. The ClsKalder statics carry row count,
// heading and help text to the table dialog, so they are set before ShowGridInput; NoRowGrid is
// read back afterwards as the new number of rows.
void FrmGridBased::cmdElementSize_Click(int i) {
    const vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    ClsKalder kalder;
    kalder.FixedRowHeightGrid = 500;
    kalder.FixedColWidthGrid = 700;
    kalder.ColWidthGrid = 1100;
    ClsKalder::NoRowGrid = count_[i];
    ClsKalder::HeadGrid = withLetter("تباعد المحاور في اتجاه-|1", i);
    ClsKalder::HelpText = std::string("من خلال هذه القائمة، يتم تعريف تباعد المحاور في اتجاه-") + kLetters[i] + ".";
    ClsKalder::NoColGrid = 1;
    std::vector<std::string> titles = {std::string("رقم") + "\n" + "ن", std::string(i == 0 ? "Dx" : "Dy") + "\n" + w.StrUnit_LengthSymb};
    std::vector<int> types = {0, static_cast<int>(InputTypeMode::InputSingle)};
    std::vector<double> maxima = {0, 1e38}, minima = {0, 0};
    std::vector<std::string> help = {"", std::string("تباعد المحاور في اتجاه-") + kLetters[i]};
    // A length factor of 0 is taken as 1, so the conversion does not work with zero.
    const double factor = w.dblUnit_LengthFactor != 0 ? w.dblUnit_LengthFactor : 1.0;
    // Row 0 and column 0 get no values here; the widths stand in column 1 from row 1, with the
    // same row index as in widths_.
    std::vector<std::vector<KalderVariant>> grid(static_cast<size_t>(count_[i]) + 1, std::vector<KalderVariant>(2));
    std::vector<kalder::ValueBox> cells(static_cast<size_t>(count_[i]) + 1);
    for (int32_t k = 1; k <= count_[i]; ++k) {
        cells[static_cast<size_t>(k)] = kalder::ValueBox::of(widths_[i][k], factor, shown(widths_[i][k]));
        grid[static_cast<size_t>(k)][1] = cells[static_cast<size_t>(k)].shown;
    }
    // A true result ends the edit with count_ and widths_ as they were.
    if (KalderGrid::ShowGridInput(kalder, titles, grid, types, maxima, minima, help)) return;
    // a cell left as shown keeps its width exactly, a typed one is taken as typed
    const int32_t n = std::max<int32_t>(1, ClsKalder::NoRowGrid);
    std::vector<float> widths(static_cast<size_t>(n) + 1, 0.0f);
    for (int32_t k = 1; k <= n && k < static_cast<int32_t>(grid.size()); ++k) {
        const std::string text = BasGlobal::VariantText(grid[static_cast<size_t>(k)][1]);
        // A row beyond the former ones has no remembered cell, so its text is read against an
        // empty box of value 0. With 3 rows before and 5 in the returned grid, rows 4 and 5 go
        // this way.
        const kalder::ValueBox cell = k < static_cast<int32_t>(cells.size())
                                          ? cells[static_cast<size_t>(k)].with(text)
                                          : kalder::ValueBox::of(0, factor, std::string()).with(text);
        widths[static_cast<size_t>(k)] = static_cast<float>(cell.value());
    }
    // The new widths are kept in the form only, so Cancel still drops them.
    count_[i] = n;
    widths_[i] = std::move(widths);
    txtNElement[i]->setText(QString::number(count_[i]));
    showSpacing(i);
}

// Puts the first width into the box and remembers what was shown, so that CmdOK_Click can keep the
// exact width when the text was not changed.
void FrmGridBased::showSpacing(int i) {
    const vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    const double factor = w.dblUnit_LengthFactor != 0 ? w.dblUnit_LengthFactor : 1.0;
    const double first = widths_[i].size() > 1 ? widths_[i][1] : 0.0;
    LineEditInput d(txtDElement[i]);
    spacingShown_[i] = kalder::showIn(d, first, factor, shown(first));
}

// Both directions are checked before the shared arrays are written. A refused entry returns with
// the dialog still open; direction 0 may by then have new widths_, but the raster itself is
// unchanged.
void FrmGridBased::CmdOK_Click() {
    vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    for (int i = 0; i < 2; ++i) {
        // With varying widths the boxes are disabled and not checked; the widths from the table
        // are used as they are.
        if (!chkConstantDim[i]->isChecked()) continue;
        LineEditInput n(txtNElement[i]), d(txtDElement[i]);
        if (ClsKalder::InputType(n, InputTypeMode::InputInteger, 32000, 1,
                                 std::string("عدد الفرغات بين المحاور في اتجاه-") + kLetters[i]))
            return;
        if (kalder::refusedInput(d, spacingShown_[i], 1e38, 0, std::string("تباعد المحاور في اتجاه-") + kLetters[i]))
            return;
        const float width = static_cast<float>(spacingShown_[i].with(ss(txtDElement[i]->text())).value());
        const int32_t count = ClsKalder::CIntPrivate(ss(txtNElement[i]->text()));
        bool same = count == count_[i];
        for (int32_t k = 1; k <= count_[i] && same; ++k) same = widths_[i][k] == width;
        if (same) continue;  // the widths as they are: the raster keeps its lines
        count_[i] = count;
        widths_[i].assign(static_cast<size_t>(count_[i]) + 1, width);
    }
    int32_t* counts[2] = {&w.NxElement, &w.NyElement};
    std::vector<float>* lines[2] = {&w.XElement, &w.YElement};
    for (int i = 0; i < 2; ++i) {
        // the lines from 0, one width after the other (the caller places the raster)
        *counts[i] = count_[i];
        lines[i]->assign(static_cast<size_t>(count_[i]) + 2, 0.0f);
        for (int32_t k = 1; k <= count_[i]; ++k) (*lines[i])[k + 1] = (*lines[i])[k] + widths_[i][k];
    }
    ClsKalder::chooseControl = true;
    accept();
}

// Uses Enter, on the main keys or the keypad, to move on from a text box. Returning true consumes
// the key, so neither the box nor the dialog handles it as well.
bool FrmGridBased::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i < 2; ++i) {
                if (watched == txtNElement[i]) {
                    txtDElement[i]->setFocus();
                    return true;
                }
                if (watched == txtDElement[i]) {
                    if (i == 0 && FraDimension[0]->isVisible()) chkConstantDim[0]->setFocus();
                    else if (FraDimension[1]->isVisible()) chkConstantDim[1]->setFocus();
                    else CmdOK->setFocus();
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
