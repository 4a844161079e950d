/*
 * Shows a three-step wizard for net generation whose state and rules live in vmesh::WizardDriver,
 * while the dialog holds only widgets. Most user actions run through act(), which copies the
 * widgets into the driver with pull(), runs the action, redraws from the driver with push(), and
 * closes the dialog once the driver says so. The spacing table follows the same path by hand,
 * because it can be left halfway. Units come from vmesh::MeshWork(), and the outcome is read from
 * the static ClsKalder::chooseControl by the hook that InstallMeshWizardDialog sets.
 */
#include "mesh/forms/frm_wizard.h"
#include "common/core/value_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include "common/core/cls_kalder.h"
#include "common/dialogs/dialog_layout.h"
#include "common/dialogs/frm_grid_input.h"
#include "common/ui/kalder_ui.h"
#include "mesh/core/mesh_types.h"
#include "mesh/forms/frm_generation_type.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "mesh/lib/shown_length.h"
#include "platform/core/vb_number.h"

using namespace kaldlg;

namespace {

// The order matches the cases of slabPicture and the index handed to OptSlabType_Click, so the
// three must change together.
const char* const kSlabTips[5] = {"بلاطة غير منتظمة", "بلاطة مربعة", "بلاطة مستطيلة", "بلاطة دائرية", "بلاطة حلقية"};

// The outline of a slab kind, filled grey.
QPixmap slabPicture(int index) {
    // The shapes are laid out by hand for a 64 by 64 picture and do not scale with S. The
    // rectangle, 56 by 32, leaves margins of (64 - 56) / 2 = 4 and (64 - 32) / 2 = 16.
    constexpr int S = 64;
    QPixmap pm(S, S);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(190, 190, 190));
    switch (index) {
        case 0: {
            const QPointF v[] = {{8, 56}, {40, 56}, {40, 36}, {56, 36}, {56, 8}, {20, 8}, {8, 24}};
            p.drawPolygon(v, 7);
            break;
        }
        case 1: p.drawRect(QRectF(10, 10, 44, 44)); break;
        case 2: p.drawRect(QRectF(4, 16, 56, 32)); break;
        case 3: p.drawEllipse(QPointF(32, 32), 25, 25); break;
        default: {
            // Both circles go into one path. The default odd-even fill of QPainterPath leaves the
            // inner one empty, so a ring 25 - 12 = 13 wide is filled.
            QPainterPath path;
            path.addEllipse(QPointF(32, 32), 25, 25);
            path.addEllipse(QPointF(32, 32), 12, 12);
            p.drawPath(path);
        }
    }
    return pm;
}

// autoExclusive works among buttons with the same parent, so the buttons of one choice must share
// a group box, and separate choices need separate boxes.
QToolButton* pictureButton(QWidget* parent, const QPixmap& pm, int size) {
    auto* b = new QToolButton(parent);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setIcon(QIcon(pm));
    b->setIconSize(pm.size());
    b->setFixedSize(size, size);
    return b;
}

QString q(const std::string& s) { return qs(s); }

}  // namespace

// Builds the three pages and the navigation row once. Later steps only switch pages and show, hide
// or fill widgets in push(), so widgets for all slab kinds and groups are created here.
frmWizard::frmWizard(QWidget* parent) : QDialog(parent) {
    // The flags ask for a title but no close button; the dialog is meant to be left through the
    // navigation buttons, so that the driver takes part.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    setFont(f);
    setWindowTitle(q(vmesh::WizardDriver::Caption()));
    // InstallMeshWizardDialog returns this flag after exec, so it starts out as not confirmed.
    ClsKalder::chooseControl = false;
    // The driver must exist before the pages are built, since groupOptionCount is asked while the
    // option buttons are created.
    driver_ = std::make_unique<vmesh::WizardDriver>();
    const std::string unit = vmesh::MeshWork().StrUnit_LengthSymb;

    auto* root = new QVBoxLayout(this);
    steps = new QStackedWidget(this);
    root->addWidget(steps);
    for (int s = 0; s < 3; ++s) {
        fraStep[s] = new QGroupBox(q(vmesh::WizardDriver::StepCaption(s)));
        // The stack takes ownership of the page, which was created without a parent.
        steps->addWidget(fraStep[s]);
    }

    // step 0
    auto* l0 = new QVBoxLayout(fraStep[0]);
    FraSlabType = new QGroupBox(u8("نوع البلاطة"), fraStep[0]);
    auto* kinds = new QHBoxLayout(FraSlabType);
    for (int i = 0; i < 5; ++i) {
        OptSlabType[i] = pictureButton(FraSlabType, slabPicture(i), 76);
        OptSlabType[i]->setToolTip(u8(kSlabTips[i]));
        OptSlabType[i]->setObjectName(QStringLiteral("OptSlabType%1").arg(i));
        kinds->addWidget(OptSlabType[i]);
        // The handlers hang on clicked, which setChecked does not emit. push() can therefore set
        // the buttons without starting act() again.
        connect(OptSlabType[i], &QToolButton::clicked, this, [this, i] { act([this, i] { driver_->OptSlabType_Click(i); }); });
    }
    l0->addWidget(FraSlabType);
    FraSlabDimension = new QGroupBox(fraStep[0]);
    auto* dims = new QGridLayout(FraSlabDimension);
    for (int r = 0; r < 2; ++r) {
        LblSlabDimension[r] = new QLabel(FraSlabDimension);
        TxtSlabDimension[r] = new QLineEdit(FraSlabDimension);
        TxtSlabDimension[r]->setMaxLength(9);
        TxtSlabDimension[r]->setFixedWidth(px(1000));
        TxtSlabDimension[r]->installEventFilter(this);
        LblSlabDimensionUnit[r] = new QLabel(FraSlabDimension);
        dims->addWidget(LblSlabDimension[r], r, 0);
        dims->addWidget(TxtSlabDimension[r], r, 1);
        dims->addWidget(LblSlabDimensionUnit[r], r, 2);
    }
    dims->setColumnStretch(0, 1);
    l0->addWidget(FraSlabDimension);
    l0->addStretch();

    // step 1
    auto* l1 = new QVBoxLayout(fraStep[1]);
    // Five option groups are built on this page, and push() shows only the one that the driver
    // names in shownGroup().
    for (int g = 0; g < 5; ++g) {
        FraType[g] = new QGroupBox(u8("نوع التوليد"), fraStep[1]);
        auto* grid = new QGridLayout(FraType[g]);
        const int n = driver_->groupOptionCount(g);
        for (int i = 0; i < n; ++i) {
            OptType[g][i] = pictureButton(FraType[g], GenerationPatternPicture(i), 96);
            OptType[g][i]->setObjectName(QStringLiteral("OptType%1_%2").arg(g).arg(i));
            // Four pictures to a row: option 5 lands in row 1, column 1.
            grid->addWidget(OptType[g][i], i / 4, i % 4);
            connect(OptType[g][i], &QToolButton::clicked, this,
                    [this, i] { act([this, i] { driver_->OptGenerationType_Click(i); }); });
        }
        l1->addWidget(FraType[g]);
    }
    l1->addStretch();

    // step 2
    auto* l2 = new QVBoxLayout(fraStep[2]);
    // The last step holds two alternative boxes, this one and settingsPage; push() shows exactly
    // one of them.
    gridPage = new QGroupBox(u8("تعريف المحاور المتعامدة"), fraStep[2]);
    auto* gp = new QHBoxLayout(gridPage);
    for (int i = 0; i < 2; ++i) {
        FraDimension[i] = new QGroupBox(q(vmesh::WizardDriver::directionCaption(i)), gridPage);
        auto* g = new QGridLayout(FraDimension[i]);
        chkConstantDim[i] = new QCheckBox(u8("تباعد ثابت للمحاور"), FraDimension[i]);
        lblNElement[i] = new QLabel(u8("عدد الفرغات بين المحاور"), FraDimension[i]);
        txtNElement[i] = new QLineEdit(FraDimension[i]);
        txtNElement[i]->setMaxLength(30);
        txtNElement[i]->setFixedWidth(px(700));
        // Enter in the box is caught by eventFilter, which sends the focus to the next field.
        txtNElement[i]->installEventFilter(this);
        UpDownUp[i] = new QToolButton(FraDimension[i]);
        UpDownUp[i]->setArrowType(Qt::UpArrow);
        UpDownDown[i] = new QToolButton(FraDimension[i]);
        UpDownDown[i]->setArrowType(Qt::DownArrow);
        auto* updown = new QVBoxLayout;
        updown->setSpacing(0);
        updown->addWidget(UpDownUp[i]);
        updown->addWidget(UpDownDown[i]);
        lblElementSize[i] = new QLabel(q(std::string("تباعد المحاور") + (i == 0 ? "  Dx " : "  Dy ") + unit), FraDimension[i]);
        txtDElement[i] = new QLineEdit(FraDimension[i]);
        txtDElement[i]->setMaxLength(30);
        txtDElement[i]->setFixedWidth(px(900));
        txtDElement[i]->installEventFilter(this);
        cmdElementSize[i] = new QPushButton(u8("تباعد المحاور"), FraDimension[i]);
        cmdElementSize[i]->setAutoDefault(false);
        g->addWidget(chkConstantDim[i], 0, 0, 1, 3);
        g->addWidget(lblNElement[i], 1, 0);
        g->addWidget(txtNElement[i], 1, 1);
        g->addLayout(updown, 1, 2);
        g->addWidget(lblElementSize[i], 2, 0);
        g->addWidget(cmdElementSize[i], 3, 0);
        g->addWidget(txtDElement[i], 2, 1);
        gp->addWidget(FraDimension[i]);
        // spacings typed in the boxes are what the table shows once they are no longer constant
        connect(chkConstantDim[i], &QCheckBox::clicked, this, [this, i] {
            act([this, i] {
                // pull() has already copied the new check state, so false here means that the box
                // was just unticked. The typed count and spacing are then taken over before the
                // table can be opened.
                if (!driver_->chkConstantDim[i]) driver_->TakeConstantSpacing(i);
            });
        });
        connect(UpDownUp[i], &QToolButton::clicked, this, [this, i] { act([this, i] { driver_->UpDownNElement(i, true); }); });
        connect(UpDownDown[i], &QToolButton::clicked, this, [this, i] {
            act([this, i] {
                // A false result means that the step down was not made, and the beep tells the
                // user.
                if (!driver_->UpDownNElement(i, false)) QApplication::beep();
            });
        });
        // This one is not wrapped in act(), because the method calls pull() and push() itself and
        // skips push() when the table is left without a result.
        connect(cmdElementSize[i], &QPushButton::clicked, this, [this, i] { cmdElementSize_Click(i); });
    }
    l2->addWidget(gridPage);
    settingsPage = new QGroupBox(u8("إعدادات التوليد"), fraStep[2]);
    auto* sp = new QGridLayout(settingsPage);
    // Three rows are created, but push() shows only as many as settingsRows() gives, and sets
    // their labels and units.
    for (int r = 0; r < 3; ++r) {
        LblInputData[r] = new QLabel(settingsPage);
        TxtInputData[r] = new QLineEdit(settingsPage);
        TxtInputData[r]->setMaxLength(9);
        TxtInputData[r]->setFixedWidth(px(1000));
        TxtInputData[r]->installEventFilter(this);
        LblInputUnit[r] = new QLabel(settingsPage);
        sp->addWidget(LblInputData[r], r, 0);
        sp->addWidget(TxtInputData[r], r, 1);
        sp->addWidget(LblInputUnit[r], r, 2);
    }
    sp->setColumnStretch(0, 1);
    l2->addWidget(settingsPage);
    FraOptimization = new QGroupBox(u8("تحسين أمثل للشبكة"), fraStep[2]);
    auto* op = new QVBoxLayout(FraOptimization);
    chkSmoothMesh = new QCheckBox(u8("تنعيم الشبكة"), FraOptimization);
    chkBoundaryFrontPoint = new QCheckBox(u8("توجيه العناصر الحدية"), FraOptimization);
    op->addWidget(chkSmoothMesh);
    op->addWidget(chkBoundaryFrontPoint);
    l2->addWidget(FraOptimization);
    l2->addStretch();

    // navigation
    auto* nav = new QHBoxLayout;
    // The position in this list is the button's index in cmdNav_Click, push() and eventFilter: 0
    // help, 1 cancel, 2 back, 3 next, 4 finish. An ampersand marks the shortcut letter.
    const char* const navTexts[5] = {"تعليمات", "إلغاء الأمر", "<ال&سابق", "&التالي>", "&إنهاء"};
    for (int i = 0; i < 5; ++i) {
        cmdNav[i] = new QPushButton(u8(navTexts[i]), this);
        // Without this, Enter in a text box could press a navigation button instead of moving the
        // focus.
        cmdNav[i]->setAutoDefault(false);
        cmdNav[i]->setMinimumWidth(px(1100));
        nav->addWidget(cmdNav[i]);
        // The stretch separates help and cancel from the three buttons that move through the
        // steps.
        if (i == 1) nav->addStretch();
        connect(cmdNav[i], &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
    }
    root->addLayout(nav);
    setFixedSize(px(8400), px(6600));
    ClsKalderUi::SetRightToLeft(this);
    // Must come last, since push() touches widgets of all three pages and the navigation row. It
    // fills them with the driver's starting state.
    push();
}

// Defined here, where WizardDriver is a complete type, as deleting it through driver_ requires.
frmWizard::~frmWizard() = default;

// Copies texts and check boxes to the driver as they stand, without checking them. The slab kind
// and generation type are not copied, because their buttons report to the driver when clicked.
void frmWizard::pull() {
    vmesh::WizardDriver& d = *driver_;
    for (int r = 0; r < 2; ++r) d.TxtSlabDimension[r].setText(ss(TxtSlabDimension[r]->text()));
    for (int r = 0; r < 3; ++r) d.TxtInputData[r].setText(ss(TxtInputData[r]->text()));
    for (int i = 0; i < 2; ++i) {
        d.txtNElement[i].setText(ss(txtNElement[i]->text()));
        d.txtDElement[i].setText(ss(txtDElement[i]->text()));
        d.chkConstantDim[i] = chkConstantDim[i]->isChecked();
    }
    d.chkSmoothMesh = chkSmoothMesh->isChecked();
    d.chkBoundaryFrontPoint = chkBoundaryFrontPoint->isChecked();
}

// Redraws the form from the driver, including pages not on view. It overwrites the text boxes, so
// anything typed since the last pull() would be lost; call pull() first.
void frmWizard::push() {
    const vmesh::WizardDriver& d = *driver_;
    steps->setCurrentIndex(d.CurrentStep());
    for (int r = 0; r < 2; ++r) {
        TxtSlabDimension[r]->setText(q(d.TxtSlabDimension[r].text()));
        LblSlabDimension[r]->setText(q(d.dimensionLabel(r)));
        LblSlabDimensionUnit[r]->setText(q(d.dimensionUnit(r)));
        for (QWidget* w : {static_cast<QWidget*>(LblSlabDimension[r]), static_cast<QWidget*>(TxtSlabDimension[r]),
                           static_cast<QWidget*>(LblSlabDimensionUnit[r])}) {
            w->setEnabled(d.dimensionEnabled());
            // Only the second dimension row can disappear; the first stays visible for all slab
            // kinds.
            if (r == 1) w->setVisible(d.dimensionRow1Visible());
        }
    }
    FraSlabDimension->setTitle(q(d.dimensionCaption()));
    FraSlabDimension->setEnabled(d.dimensionEnabled());
    for (int i = 0; i < 5; ++i) OptSlabType[i]->setChecked(d.slabButton() == i);
    for (int g = 0; g < 5; ++g) {
        FraType[g]->setVisible(d.shownGroup() == g);
        for (int i = 0; i < d.groupOptionCount(g); ++i) {
            // Only the chosen option is set, and autoExclusive clears its neighbours. Unticking
            // the old one first would do nothing, since Qt does not let the checked button of an
            // exclusive set be unchecked that way.
            if (d.selectedOption(g) == i) OptType[g][i]->setChecked(true);
            // Only the options of group 4 can be greyed out as a whole; the other groups stay
            // enabled.
            if (g == 4) OptType[g][i]->setEnabled(d.elementTypesEnabled());
        }
    }
    const bool grid = d.gridPageShown();
    gridPage->setVisible(grid);
    settingsPage->setVisible(!grid);
    for (int r = 0; r < 3; ++r) {
        // With settingsRows() = 2, rows 0 and 1 are shown and row 2 is hidden. Hidden rows are
        // still filled, so the next pull() reads back the driver's own text.
        const bool shown = r < d.settingsRows();
        LblInputData[r]->setVisible(shown);
        TxtInputData[r]->setVisible(shown);
        LblInputUnit[r]->setVisible(shown);
        LblInputData[r]->setText(q(d.inputLabel(r)));
        LblInputUnit[r]->setText(q(d.inputUnit(r)));
        TxtInputData[r]->setText(q(d.TxtInputData[r].text()));
    }
    for (int i = 0; i < 2; ++i) {
        // A constant spacing is typed in the boxes, a varying one comes from the table. The boxes
        // are therefore locked and the table button shown when the tick is off.
        const bool constant = d.chkConstantDim[i];
        chkConstantDim[i]->setChecked(constant);
        txtNElement[i]->setText(q(d.txtNElement[i].text()));
        txtDElement[i]->setText(q(d.txtDElement[i].text()));
        cmdElementSize[i]->setVisible(!constant);
        lblElementSize[i]->setVisible(constant);
        txtDElement[i]->setEnabled(constant);
        txtNElement[i]->setEnabled(constant);
        lblNElement[i]->setEnabled(constant);
    }
    chkSmoothMesh->setChecked(d.chkSmoothMesh);
    chkBoundaryFrontPoint->setChecked(d.chkBoundaryFrontPoint);
    // Help and cancel are left out here and stay usable in all steps.
    cmdNav[2]->setEnabled(d.backEnabled());
    cmdNav[3]->setEnabled(d.nextEnabled());
    cmdNav[4]->setEnabled(d.finishEnabled());
}

// The order matters: the action must see what was typed, and push() must then show what the action
// changed. The dialog closes only after that, accepted if the driver finished and rejected if it
// closed without finishing.
void frmWizard::act(const std::function<void()>& action) {
    pull();
    action();
    push();
    if (driver_->closed()) done(driver_->finished() ? QDialog::Accepted : QDialog::Rejected);
}

void frmWizard::cmdNav_Click(int index) {
    switch (index) {
        // Help goes straight to the driver, without pull() or push(), so the form stays as it is.
        case 0: driver_->Help(); break;
        case 1: act([this] { driver_->Cancel(); }); break;
        case 2: act([this] { driver_->Back(); }); break;
        case 3: act([this] { driver_->Next(); }); break;
        default: act([this] { driver_->Finish(); }); break;
    }
}

// Edits the spacings of one direction in a table. pull() comes first because the push() at the end
// rewrites all boxes, which would otherwise drop text typed but not yet handed to the driver.
void frmWizard::cmdElementSize_Click(int i) {
    pull();
    const vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    const double factor = w.dblUnit_LengthFactor != 0 ? w.dblUnit_LengthFactor : 1.0;
    const std::vector<float>& current = driver_->spacings(i);
    // Entry 0 of the driver's list is not a spacing, so a list of 4 entries holds 3 spacings at
    // indexes 1 to 3.
    const int32_t n = static_cast<int32_t>(current.size()) - 1;
    const char* letter = i == 0 ? "س" : "ص";
    ClsKalder kalder;
    kalder.FixedRowHeightGrid = 500;
    kalder.FixedColWidthGrid = 700;
    kalder.ColWidthGrid = 1100;
    // Set before the call as the number of rows to show, and read again after it as the number of
    // rows left by the user.
    ClsKalder::NoRowGrid = n;
    ClsKalder::HeadGrid = ClsKalder::ResolveString("تباعد المحاور في اتجاه-|1", {"|1", letter});
    ClsKalder::HelpText = std::string("من خلال هذه القائمة، يتم تعريف تباعد المحاور في اتجاه-") + letter + ".";
    ClsKalder::NoColGrid = 1;
    std::vector<std::string> titles = {std::string("رقم") + "\n" + "ن", std::string(i == 0 ? "Dx" : "Dy") + "\n" + w.StrUnit_LengthSymb};
    std::vector<int> types = {0, static_cast<int>(InputTypeMode::InputSingle)};
    std::vector<double> maxima = {0, 1e38}, minima = {0, 0};
    std::vector<std::string> help = {"", std::string("تباعد المحاور في اتجاه-") + letter};
    std::vector<std::vector<KalderVariant>> grid(static_cast<size_t>(n) + 1, std::vector<KalderVariant>(2));
    std::vector<kalder::ValueBox> cells(static_cast<size_t>(n) + 1);
    for (int32_t k = 1; k <= n; ++k) {
        const double v = current[static_cast<size_t>(k)];
        // The cell remembers the exact value beside its shown text, so a spacing that was only
        // displayed is not rounded.
        cells[static_cast<size_t>(k)] =
            kalder::ValueBox::of(v, factor, vmesh::ShownLength(v));
        grid[static_cast<size_t>(k)][1] = cells[static_cast<size_t>(k)].shown;
    }
    // A true result leaves the driver's spacings unchanged. The boxes still show what pull()
    // copied, so no push() is needed.
    if (KalderGrid::ShowGridInput(kalder, titles, grid, types, maxima, minima, help)) return;
    // a cell left as shown keeps its spacing exactly, a typed one is taken as typed
    std::vector<float> widths;
    // The list handed to SetSpacings starts at index 0, unlike the one from spacings(): table row
    // 1 becomes widths[0]. Rows are read up to NoRowGrid, but not past the end of the returned
    // grid.
    for (int32_t k = 1; k <= std::max<int32_t>(1, ClsKalder::NoRowGrid) && k < static_cast<int32_t>(grid.size()); ++k) {
        const std::string text = BasGlobal::VariantText(grid[static_cast<size_t>(k)][1]);
        // Rows added in the table have no remembered cell and start from an empty box of value 0.
        const kalder::ValueBox cell = k < static_cast<int32_t>(cells.size()) && k <= n
                                          ? cells[static_cast<size_t>(k)].with(text)
                                          : kalder::ValueBox::of(0, factor, std::string()).with(text);
        widths.push_back(static_cast<float>(cell.value()));
    }
    driver_->SetSpacings(i, widths);
    push();
}

// QDialog would answer Escape with reject() and pass the driver by. Sending it through the cancel
// button lets the driver decide, and F1 acts as the help button.
void frmWizard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        cmdNav_Click(0);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cmdNav_Click(1);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Leads Enter through the fields in the order they are filled in: slab dimensions end at the next
// button, settings and spacings at the finish button. The last button only gets the focus and is
// not pressed.
bool frmWizard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget* next = nullptr;
            // The second dimension row may be hidden, and then the focus goes directly to the next
            // button.
            if (watched == TxtSlabDimension[0]) next = TxtSlabDimension[1]->isVisible() ? static_cast<QWidget*>(TxtSlabDimension[1]) : cmdNav[3];
            else if (watched == TxtSlabDimension[1]) next = cmdNav[3];
            for (int r = 0; r < 3 && !next; ++r)
                if (watched == TxtInputData[r]) next = r < 2 && TxtInputData[r + 1]->isVisible() ? static_cast<QWidget*>(TxtInputData[r + 1]) : cmdNav[4];
            for (int i = 0; i < 2 && !next; ++i) {
                if (watched == txtNElement[i]) next = txtDElement[i];
                else if (watched == txtDElement[i]) next = i == 0 ? static_cast<QWidget*>(chkConstantDim[1]) : cmdNav[4];
            }
            if (next) {
                next->setFocus();
                // Consumes the key, so the dialog does not handle Enter a second time.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gives the generation code a way to open the wizard without knowing the dialog class. It must run
// before WizardDialog is called. Each call builds a new dialog and blocks until it closes; the
// answer is chooseControl, not the result of exec().
void InstallMeshWizardDialog() {
    Clsmeshgeneration::WizardDialog = [] {
        frmWizard dlg;
        dlg.exec();
        return ClsKalder::chooseControl;
    };
}
