/*
 * Builds the modal dialog that edits the mesh generation settings held in the shared MeshWork
 * arrays, and hooks it together with its sister dialogs into Clsmeshgeneration. The constructor
 * fills three number boxes and two check boxes from MeshWork, and CmdOK_Click checks the boxes and
 * writes the values back. The outcome travels through the static ClsKalder::chooseControl, which
 * the constructor clears, CmdOK_Click sets and the installed callbacks read once exec has
 * returned. NoColGrid is shared in the same way and gives the last row index to the loops over the
 * boxes.
 */
#include "mesh/forms/frm_generation.h"
#include "common/ui/line_edit_input.h"
#include "mesh/forms/frm_wizard.h"
#include "mesh/forms/frm_generation_type.h"
#include "mesh/forms/frm_grid_based.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/splash/frm_splash.h"
#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"
#include "common/dialogs/dialog_layout.h"
#include "common/ui/kalder_ui.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "mesh/lib/shown_length.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_number.h"

using namespace kaldlg;

namespace {

constexpr int kFormWidth = 5805;

// Design places in twips, left to right; SetRightToLeft mirrors the form afterwards.
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
}

struct Row {
    const char* label;
    double minimum, maximum;
};
// The row index is shared with TxtInputData, shown_ and the value array in CmdOK_Click, so a
// reordered row needs its per-index cases changed too. The limit 1e38 lies below the largest
// float, about 3.4e38, which matters because accepted values are cast to float.
const Row kRows[3] = {{"أقل زاوية", 0.005, 180}, {"قطر دائرة العنصر", 0.005, 1e38}, {"أقل قطر دائرة للعنصر", 0.005, 1e38}};

std::string appName() { return ss(QCoreApplication::applicationName()); }

}  // namespace

frmGeneration::frmGeneration(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    setFont(f);
    vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    // Any stored text other than "0" means expanded, including the default "1" used when nothing
    // has been saved.
    moreState_ = ClsKalder::GetPrivateSettingText(appName(), "frmGeneration", "More State", "1") != "0";
    // Cleared before the form is shown, so closing it from the title bar reads as a cancel.
    ClsKalder::chooseControl = false;
    setWindowTitle(u8("توليد لشبكة العناصر المحددة"));
    // This is the highest row index, not a count: loops run from 0 to 2 inclusive. The member
    // arrays hold three entries, so the value must not exceed 2 while the dialog lives.
    ClsKalder::NoColGrid = 2;
    const int rows = ClsKalder::NoColGrid;

    // With two as the last index the frame is 2 * 360 + 840 = 1560 twips high, which puts the
    // optimization frame at 1800 and the buttons at 3135.
    const int frameHeight = rows * 360 + 840;
    FraInputData = new QGroupBox(u8("إعدادات التوليد") + u8(":"), this);
    place(FraInputData, 120, 120, 5535, frameHeight);
    const std::string unit = w.StrUnit_LengthSymb;
    const std::string units[3] = {"Theta [°]", "R " + unit, "Min. R " + unit};
    const double values[3] = {w.MinAngle, w.CircumRadius * w.dblUnit_LengthFactor,
                              w.MinCircumRadius * w.dblUnit_LengthFactor};
    for (int i = 0; i <= rows; ++i) {
        const int top = 360 + 360 * i;
        LblInputData[i] = new QLabel(u8(kRows[i].label), FraInputData);
        place(LblInputData[i], 240, top, 2200, 255);
        LblInputUnit[i] = new QLabel(qs(units[i]), FraInputData);
        LblInputUnit[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);  // beside the box once mirrored
        place(LblInputUnit[i], 2520, top, 1680, 255);
        TxtInputData[i] = new QLineEdit(FraInputData);
        TxtInputData[i]->setObjectName(QStringLiteral("TxtInputData%1").arg(i));
        // QLineEdit applies this limit to text set from code as well as to typing.
        TxtInputData[i]->setMaxLength(9);
        place(TxtInputData[i], 4440, top, 800, 280);
        TxtInputData[i]->installEventFilter(this);
        const std::string text = i == 0 ? ClsKalder::NumberText(values[i])
                                        : vmesh::ShownLength(i == 1 ? w.CircumRadius : w.MinCircumRadius);
        const double stored = i == 0 ? w.MinAngle : i == 1 ? w.CircumRadius : w.MinCircumRadius;
        // The angle has no length unit, so its factor is 1; a length factor of 0 is also replaced
        // by 1.
        const double factor = i == 0 || w.dblUnit_LengthFactor == 0 ? 1.0 : w.dblUnit_LengthFactor;
        LineEditInput box(TxtInputData[i]);
        // Kept for CmdOK_Click, which needs it both to check the box and to turn its text back
        // into a value.
        shown_[i] = kalder::showIn(box, stored, factor, text);
    }
    const int optTop = 120 + frameHeight + 120;
    FraOptimization = new QGroupBox(u8("تحسين أمثل للشبكة"), this);
    place(FraOptimization, 120, optTop, 5535, 1215);
    chkSmoothMesh = new QCheckBox(u8("تنعيم الشبكة"), FraOptimization);
    place(chkSmoothMesh, 120, 360, 3600, 255);
    chkSmoothMesh->setChecked(w.SmoothMeshFlag);
    chkBoundaryFrontPoint = new QCheckBox(u8("توجيه العناصر الحدية"), FraOptimization);
    place(chkBoundaryFrontPoint, 120, 720, 3600, 255);
    chkBoundaryFrontPoint->setChecked(w.BoundaryFrontPointFlag);

    const int buttonTop = optTop + 1215 + 120;
    auto button = [&](const QString& text, int left) {
        auto* b = new QPushButton(text, this);
        // Qt makes push buttons in a dialog auto-default, which would let Enter press one; here
        // Enter steps through the boxes instead.
        b->setAutoDefault(false);
        place(b, left, buttonTop, 1250, 375);
        return b;
    };
    CmdOK = button(u8("نعم"), 120);
    CmdCancel = button(u8("إلغاء الأمر"), 1560);
    cmdHelp = button(u8("تعليمات"), 3000);
    CmdMoreLess = button(QString(), 4440);
    CmdMoreLess->setObjectName(QStringLiteral("cmdMoreLess"));
    PctInput = new QLabel(this);
    PctInput->setWordWrap(true);
    place(PctInput, 120, buttonTop + 375 + 120, 3615, 1815);
    setFixedSize(px(kFormWidth), px(buttonTop + 375 + 120 + 1815 + 120));

    connect(CmdOK, &QPushButton::clicked, this, &frmGeneration::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = false;
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ClsKalderUi::ShowHelp(this, "5_3_3_3"); });
    connect(CmdMoreLess, &QPushButton::clicked, this, &frmGeneration::CmdMoreLess_Click);

    // Must follow the last place call, because a control placed later would keep its unmirrored
    // position.
    ClsKalderUi::SetRightToLeft(this);
    ClsKalder::TextInf = ss(windowTitle());
    GetPictureFromFile(PctInput, ss(QCoreApplication::applicationDirPath()) + "/MeshGeneration.bmp");
    ClsKalderUi::ChangeMoreState(this, PctInput, moreState_);
}

// Runs however the dialog was closed, so the expanded state is remembered even after a cancel.
frmGeneration::~frmGeneration() {
    ClsKalder::SavePrivateSetting(appName(), "frmGeneration", "More State", moreState_ ? 1 : 0);
}

void frmGeneration::CmdMoreLess_Click() {
    moreState_ = !moreState_;
    ClsKalderUi::ChangeMoreState(this, PctInput, moreState_);
}

void frmGeneration::CmdOK_Click() {
    double value[3] = {};
    // Stops at the first refused box. MeshWork is not touched until every box has passed, so a
    // refusal leaves the old settings whole.
    for (int i = 0; i <= ClsKalder::NoColGrid; ++i) {
        LineEditInput box(TxtInputData[i]);
        if (kalder::refusedInput(box, shown_[i], kRows[i].maximum, kRows[i].minimum, kRows[i].label)) return;
        value[i] = shown_[i].with(ss(TxtInputData[i]->text())).value();
    }
    // The row limit of 180 alone would let through an angle such as 60, so the tighter mesher
    // limit is tested separately, on the same float that gets stored.
    const float angle = static_cast<float>(value[0]);
    if (angle > vmesh::BasDelaunay::kLargestMinAngle) {
        // refinement cannot reach a larger smallest angle: it would run away
        plat::msgBox("أقل زاوية يجب أن تكون بين 0.005 و 34 درجة!",
                     plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, kRows[0].label);
        TxtInputData[0]->setFocus();
        TxtInputData[0]->selectAll();
        return;
    }
    vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    w.MinAngle = angle;
    w.CircumRadius = static_cast<float>(value[1]);
    w.MinCircumRadius = static_cast<float>(value[2]);
    w.SmoothMeshFlag = chkSmoothMesh->isChecked();
    w.BoundaryFrontPointFlag = chkBoundaryFrontPoint->isChecked();
    ClsKalder::chooseControl = true;
    accept();
}

// Enter in box 0 moves to box 1, and in box 2 to the OK button, which gets the focus but is not
// pressed. A disabled next box also sends the focus to OK. Returning true swallows the key so that
// neither the box nor the dialog handles it.
bool frmGeneration::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i <= ClsKalder::NoColGrid; ++i)
                if (watched == TxtInputData[i]) {
                    if (i < ClsKalder::NoColGrid && TxtInputData[i + 1]->isEnabled()) TxtInputData[i + 1]->setFocus();
                    else CmdOK->setFocus();
                    return true;
                }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Each callback builds its dialog on the stack, blocks in exec and returns chooseControl, so the
// mesh code can ask for settings without including the forms. The saved expanded state of
// frmGeneration is written when its callback ends.
void InstallMeshGenerationDialogs() {
    InstallMeshWizardDialog();
    Clsmeshgeneration::GridBasedDialog = [] {
        FrmGridBased dlg;
        dlg.exec();
        return ClsKalder::chooseControl;
    };
    Clsmeshgeneration::GenerationTypeDialog = [] {
        frmGenerationType dlg;
        dlg.exec();
        return ClsKalder::chooseControl;
    };
    Clsmeshgeneration::GenerationSettingsDialog = [] {
        frmGeneration dlg;
        dlg.exec();
        return ClsKalder::chooseControl;
    };
}
