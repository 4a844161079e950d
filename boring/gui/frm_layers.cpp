/*
 * Builds the soil layers dialog and keeps its widgets in step with a model that holds the values
 * and carries out the commands. Most user actions go through run: the typed texts are copied into
 * the model, the command is executed, and sync writes the model's state back to the widgets. While
 * sync works, syncing_ stops the scroll bars and lists from sending their changes back as new
 * commands. The data are loaded into the model once on opening and handed to it again when OK is
 * pressed.
 */
#include "boring/gui/frm_layers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "boring/gui/mdi_graphic.h"
#include "common/core/cls_kalder.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/ui/focused_button_enter.h"
#include "common/ui/kalder_ui.h"

namespace vornaboring {

namespace {

// fromStdString reads the bytes as UTF-8, so the model's strings and the Arabic literals here must
// be in that encoding.
QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* unitLabel(const std::string& text, QWidget* parent) {
    auto* l = new QLabel(q(text), parent);
    l->setMinimumWidth(60);
    return l;
}

}  // namespace

// The order matters: build makes the widgets and needs the model's units, Load fills the model,
// and sync shows the result.
FrmLayers::FrmLayers(kalfiles::BoringData& data, DialogUnits units, std::string dataDir, std::string proda,
                     QWidget* parent)
    : QDialog(parent), data_(data), model_(std::move(units)), dataDir_(std::move(dataDir)), proda_(std::move(proda)) {
    setObjectName("frmLayers");
    setWindowTitle(q(ClsKalder::ResolveString("|1معطيات التربة")));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    build();
    ClsKalderUi::SetRightToLeft(this);
    try {
        model_.Load(data_);
    } catch (...) {
        // A failed load is reported and the dialog still opens, showing whatever the model holds
        // at that point.
        ClsKalder::KalderErrorHandling();
    }
    sync();
}

void FrmLayers::build() {
    // The constructor's units were moved into the model, so the symbols have to be read from
    // there.
    const DialogUnits& u = model_.units();
    auto* root = new QVBoxLayout(this);

    fraBorings = new QGroupBox(this);
    auto* bg = new QGridLayout(fraBorings);
    HSbSec = new QScrollBar(Qt::Horizontal, fraBorings);
    HSbSec->setObjectName("HSbSec");
    bg->addWidget(HSbSec, 0, 0, 1, 4);
    auto* lblName = new QLabel(q("عنوان الجسة"), fraBorings);
    txtBPN = new QLineEdit(fraBorings);
    txtBPN->setObjectName("txtBPN");
    txtBPN->setMaxLength(100);
    auto* lblX = new QLabel(q("الأحداثي-س للجسة"), fraBorings);
    txtXBP = new QLineEdit(fraBorings);
    txtXBP->setObjectName("txtXBP");
    txtXBP->setMaxLength(100);
    auto* lblY = new QLabel(q("الأحداثي-ص للجسة"), fraBorings);
    txtYBP = new QLineEdit(fraBorings);
    txtYBP->setObjectName("txtYBP");
    txtYBP->setMaxLength(100);
    bg->addWidget(lblName, 1, 0);
    bg->addWidget(txtBPN, 1, 1);
    bg->addWidget(lblX, 2, 0);
    bg->addWidget(txtXBP, 2, 1);
    bg->addWidget(unitLabel(u.LengthSymbol, fraBorings), 2, 2);
    bg->addWidget(lblY, 3, 0);
    bg->addWidget(txtYBP, 3, 1);
    bg->addWidget(unitLabel(u.LengthSymbol, fraBorings), 3, 2);
    auto* boringButtons = new QVBoxLayout;
    fraInsirtBoring = new QGroupBox(q("ادراج جسة:"), fraBorings);
    auto* ib = new QVBoxLayout(fraInsirtBoring);
    chkfromFile = new QCheckBox(q("من ملف"), fraInsirtBoring);
    cmdInsertBoring = new QPushButton(q("ا&دراج جسة"), fraInsirtBoring);
    ib->addWidget(chkfromFile);
    ib->addWidget(cmdInsertBoring);
    cmdCopyBoring = new QPushButton(q("&نسخ جسة"), fraBorings);
    cmdDeleteBoring = new QPushButton(q("ح&ذف جسة"), fraBorings);
    boringButtons->addWidget(fraInsirtBoring);
    boringButtons->addWidget(cmdCopyBoring);
    boringButtons->addWidget(cmdDeleteBoring);
    boringButtons->addStretch();
    bg->addLayout(boringButtons, 1, 3, 3, 1);

    fraSoilLayers = new QGroupBox(fraBorings);
    auto* lg = new QGridLayout(fraSoilLayers);
    VSbSec = new QScrollBar(Qt::Vertical, fraSoilLayers);
    VSbSec->setObjectName("VSbSec");
    auto* lblDepth = new QLabel(q("عمق الطبقة اسفل منسوب سطح الأرض"), fraSoilLayers);
    txtDepth = new QLineEdit(fraSoilLayers);
    txtDepth->setObjectName("txtDepth");
    txtDepth->setMaxLength(20);
    lg->addWidget(lblDepth, 0, 0);
    lg->addWidget(txtDepth, 0, 1);
    lg->addWidget(unitLabel(u.LengthSymbol, fraSoilLayers), 0, 2);

    Frame2 = new QGroupBox(q("رموز التربة والصخور:"), fraSoilLayers);
    auto* sg = new QGridLayout(Frame2);
    // The index ties a label to its list, to SoilLists and SoilSel in sync and to SelectSoil, so
    // the order of these five must match the model's.
    const char* soilLabels[5] = {"نوع تربة رئيسي 1", "نوع تربة رئيسي 2", "نوع تربة ثانوي 1", "نوع تربة ثانوي 2",
                                 "لون"};
    for (int i = 0; i < 5; ++i) {
        cmbSoilSymble[i] = new QComboBox(Frame2);
        cmbSoilSymble[i]->setObjectName(QString("cmbSoilSymble%1").arg(i));
        cmbSoilSymble[i]->setMinimumWidth(170);
        cmbSoilSymble[i]->setMaxVisibleItems(20);
        sg->addWidget(new QLabel(q(soilLabels[i]), Frame2), i, 0);
        sg->addWidget(cmbSoilSymble[i], i, 1);
    }
    LblShortTxt = new QLabel(Frame2);
    LblShortTxt->setObjectName("LblShortTxt");
    LblShortTxt->setFrameShape(QFrame::Box);
    LblShortTxt->setMinimumHeight(22);
    sg->addWidget(new QLabel(q("النص المختصر"), Frame2), 5, 0);
    sg->addWidget(LblShortTxt, 5, 1);

    Frame3D2 = new QGroupBox(q(std::string("معطيات تقنية-أرضية للطبقة") + ":"), fraSoilLayers);
    auto* pg = new QGridLayout(Frame3D2);
    cmbDefiningSoilProperties = new QComboBox(Frame3D2);
    cmbDefiningSoilProperties->setObjectName("cmbDefiningSoilProperties");
    pg->addWidget(cmbDefiningSoilProperties, 0, 0, 1, 3);
    // These three labels stay empty here; sync writes the names the model gives, and replaces the
    // two modulus units below in the same way.
    lblEsCcE = new QLabel(Frame3D2);
    lblWsCrW = new QLabel(Frame3D2);
    lblNue = new QLabel(Frame3D2);
    lblUnitkNm2_1 = unitLabel(u.StressSymbol, Frame3D2);
    lblUnitkNm2_2 = unitLabel(u.StressSymbol, Frame3D2);
    lblUnit_ = unitLabel("[ـ]", Frame3D2);
    // Entry i of both arrays stands in the row of txtText[i], so the three must be reordered
    // together.
    QLabel* names[6] = {lblEsCcE, lblWsCrW, new QLabel("Gam", Frame3D2), new QLabel("Fhi", Frame3D2),
                        new QLabel("c", Frame3D2), lblNue};
    QLabel* unitsLbl[6] = {lblUnitkNm2_1, lblUnitkNm2_2, unitLabel(u.WeightSymbol, Frame3D2),
                           unitLabel("[°]", Frame3D2), unitLabel(u.StressSymbol, Frame3D2), lblUnit_};
    for (int i = 0; i < 6; ++i) {
        txtText[i] = new QLineEdit(Frame3D2);
        // Object names count from 1, so txtText[0] is "txtText1". fieldByName looks up the model's
        // FocusField by these names; a box renamed here would no longer get the focus after a
        // refused OK.
        txtText[i]->setObjectName(QString("txtText%1").arg(i + 1));
        txtText[i]->setMaxLength(100);
        pg->addWidget(names[i], i + 1, 0);
        pg->addWidget(txtText[i], i + 1, 1);
        pg->addWidget(unitsLbl[i], i + 1, 2);
    }
    lg->addWidget(Frame2, 1, 0, 1, 3);
    lg->addWidget(Frame3D2, 2, 0, 1, 3);
    auto* layerButtons = new QVBoxLayout;
    cmdInsertLayer = new QPushButton(q("ا&دراج طبقة"), fraSoilLayers);
    CmdCopyLayer = new QPushButton(q("&نسخ طبقة"), fraSoilLayers);
    cmdDeleteLayer = new QPushButton(q("&حذف طبقة"), fraSoilLayers);
    layerButtons->addWidget(cmdInsertLayer);
    layerButtons->addWidget(CmdCopyLayer);
    layerButtons->addWidget(cmdDeleteLayer);
    layerButtons->addStretch();
    lg->addLayout(layerButtons, 0, 3, 3, 1);
    lg->addWidget(VSbSec, 0, 4, 3, 1);
    bg->addWidget(fraSoilLayers, 4, 0, 1, 4);
    root->addWidget(fraBorings);

    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(q(std::string("&") + "نعم"), this);
    CmdCancel = new QPushButton(q(std::string("&") + "إلغاء الأمر"), this);
    cmdHelp = new QPushButton(q(std::string("&") + "تعليمات"), this);
    cmdNew = new QPushButton(q(std::string("&") + "جديد"), this);
    for (QPushButton* b : {cmdOK, CmdCancel, cmdHelp, cmdNew}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and one of them could
        // then take an Enter meant for a field.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Enter walks the fields to OK; a further Enter presses the focused button
    for (QPushButton* b : findChildren<QPushButton*>()) kalui::enterClicksWhenFocused(b);
    buttons->addStretch();
    root->addLayout(buttons);

    // Events.
    connect(HSbSec, &QScrollBar::valueChanged, this, [this](int v) {
        // setRange and setValue in sync raise this signal too. Without the return, the command
        // would run and call sync again from within sync.
        if (syncing_) return;
        run([this, v] { model_.SetHSb(v); });
    });
    connect(VSbSec, &QScrollBar::valueChanged, this, [this](int v) {
        if (syncing_) return;
        run([this, v] { model_.SetVSb(v); });
    });
    for (int i = 0; i < 5; ++i)
        connect(cmbSoilSymble[i], qOverload<int>(&QComboBox::currentIndexChanged), this, [this, i](int index) {
            // Clearing and refilling a list in sync also changes its index, so the guard is needed
            // here as well.
            if (syncing_) return;
            run([this, i, index] { model_.SelectSoil(i, index); });
        });
    connect(cmbDefiningSoilProperties, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (syncing_) return;
        run([this, index] { model_.SelectDefinition(index); });
    });
    for (QLineEdit* e : {txtBPN, txtXBP, txtYBP, txtDepth, txtText[0], txtText[1], txtText[2], txtText[3],
                         txtText[4], txtText[5]}) {
        // textEdited comes from the user's typing and not from setText, so no syncing_ guard is
        // needed. sync is not called either, which leaves the text and cursor alone while the user
        // types.
        connect(e, &QLineEdit::textEdited, this, [this] {
            model_.KeyTyped();
            fieldsToModel();
        });
        e->installEventFilter(this);
    }
    for (QComboBox* c : cmbSoilSymble) c->installEventFilter(this);
    connect(cmdNew, &QPushButton::clicked, this, [this] { run([this] { model_.New(); }); });
    connect(CmdCopyLayer, &QPushButton::clicked, this, [this] { run([this] { model_.CopyLayer(); }); });
    connect(cmdInsertLayer, &QPushButton::clicked, this, [this] { run([this] { model_.InsertLayer(); }); });
    connect(cmdDeleteLayer, &QPushButton::clicked, this, [this] { run([this] { model_.DeleteLayer(); }); });
    connect(cmdCopyBoring, &QPushButton::clicked, this, [this] { run([this] { model_.CopyBoring(); }); });
    connect(cmdDeleteBoring, &QPushButton::clicked, this, [this] { run([this] { model_.DeleteBoring(); }); });
    connect(cmdInsertBoring, &QPushButton::clicked, this, [this] { cmdInsertBoring_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        // HelpMsg is given the title alone, so the text has to be put into ClsKalder::HelpText
        // first.
        ClsKalder::HelpText = FrmLayersModel::HelpText();
        ClsKalder::HelpMsg(ClsKalder::ResolveString("|1معطيات التربة"));
    });
}

// Copies the texts as typed, without checking them. Scroll bars and lists are left out, because
// their changes reach the model through commands of their own.
void FrmLayers::fieldsToModel() {
    model_.txtBPN.setText(txtBPN->text().toStdString());
    model_.txtXBP.setText(txtXBP->text().toStdString());
    model_.txtYBP.setText(txtYBP->text().toStdString());
    model_.txtDepth.setText(txtDepth->text().toStdString());
    for (int i = 0; i < 6; ++i) model_.txtText[i].setText(txtText[i]->text().toStdString());
}

// Carries out a model command. The texts go in first, so that a command that moves to another
// layer or boring still finds what was typed for the current one. sync follows even when the
// command throws, so the widgets show the state the model was left in.
void FrmLayers::run(const std::function<void()>& command) {
    fieldsToModel();
    try {
        command();
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
    sync();
}

// Writes the whole model state to the widgets. A return added ahead of the last line would leave
// syncing_ set, and the scroll bars and lists would no longer reach the model.
void FrmLayers::sync() {
    syncing_ = true;
    const FrmLayersModel& m = model_;
    fraBorings->setTitle(q(m.fraBoringsCaption));
    fraSoilLayers->setTitle(q(m.fraSoilLayersCaption));
    // The range goes before the value because a scroll bar clamps its value. When a fourth boring
    // is added and selected, setting 4 under the old range 1..3 would end at 3. The lower bound of
    // 1 on the maximum keeps the range valid when the model reports 0.
    HSbSec->setRange(1, std::max(1, m.HSbMax));
    HSbSec->setValue(m.HSbValue);
    VSbSec->setRange(1, std::max(1, m.VSbMax));
    VSbSec->setValue(m.VSbValue);
    txtBPN->setText(q(m.txtBPN.text()));
    txtXBP->setText(q(m.txtXBP.text()));
    txtYBP->setText(q(m.txtYBP.text()));
    txtDepth->setText(q(m.txtDepth.text()));
    for (int i = 0; i < 6; ++i) txtText[i]->setText(q(m.txtText[i].text()));
    // Entries are compared by count alone, which saves refilling the list at each sync; this
    // relies on the texts staying the same while their number does.
    if (cmbDefiningSoilProperties->count() != static_cast<int>(m.DefinitionTexts.size())) {
        cmbDefiningSoilProperties->clear();
        for (const auto& t : m.DefinitionTexts) cmbDefiningSoilProperties->addItem(q(t));
    }
    cmbDefiningSoilProperties->setCurrentIndex(m.cmbDefinition);
    for (int i = 0; i < 5; ++i) {
        if (cmbSoilSymble[i]->count() != static_cast<int>(m.SoilLists[i].size())) {
            cmbSoilSymble[i]->clear();
            for (const auto& t : m.SoilLists[i]) cmbSoilSymble[i]->addItem(q(t));
        }
        // An index of -1 is allowed and shows the list with nothing chosen.
        cmbSoilSymble[i]->setCurrentIndex(m.SoilSel[i]);
    }
    LblShortTxt->setText(q(m.LblShortTxt));
    lblEsCcE->setText(q(m.lblEsCcE));
    lblWsCrW->setText(q(m.lblWsCrW));
    lblNue->setText(q(m.lblNue));
    lblUnitkNm2_1->setText(q(m.lblUnitModulus1));
    lblUnitkNm2_2->setText(q(m.lblUnitModulus2));
    // Box, name and unit of the sixth property appear and vanish together. The Enter order in
    // eventFilter passes over the box while it is hidden.
    txtText[5]->setVisible(m.txtText6Visible);
    lblNue->setVisible(m.txtText6Visible);
    lblUnit_->setVisible(m.txtText6Visible);
    cmdDeleteLayer->setEnabled(m.cmdDeleteLayerEnabled);
    cmdDeleteBoring->setEnabled(m.cmdDeleteBoringEnabled);
    syncing_ = false;
}

// Returns null for an empty or unknown name, and the caller then leaves the focus where it is.
QLineEdit* FrmLayers::fieldByName(const std::string& name) const {
    for (QLineEdit* e : {txtBPN, txtXBP, txtYBP, txtDepth, txtText[0], txtText[1], txtText[2], txtText[3],
                         txtText[4], txtText[5]})
        if (e->objectName().toStdString() == name) return e;
    return nullptr;
}

// Follows the steps of run but needs the model's answer. An exception leaves accepted false, so
// the dialog stays open.
void FrmLayers::cmdOK_Click() {
    fieldsToModel();
    bool accepted = false;
    try {
        accepted = model_.Ok(data_);
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
    sync();
    if (accepted) {
        accept();
        return;
    }
    // This comes after sync because setText drops the selection; selecting earlier would be
    // undone.
    if (QLineEdit* e = fieldByName(model_.FocusField)) {
        e->setFocus();
        e->selectAll();
    }
}

void FrmLayers::CmdCancel_Click() { reject(); }

// QDialog sends Esc and the closing of the window through reject as well, so overriding it gives
// these the same model_.Cancel as the button.
void FrmLayers::reject() {
    model_.Cancel();
    QDialog::reject();
}

void FrmLayers::cmdInsertBoring_Click() {
    if (!chkfromFile->isChecked()) {
        run([this] { model_.InsertBoring(); });
        return;
    }
    std::optional<std::string> path;
    // A hook that is set replaces the file dialog. Either way an empty path means that nothing was
    // chosen, and the model is left alone.
    if (ChooseFileHook) {
        path = ChooseFileHook(this, dataDir_);
    } else {
        // the program's remembered file name starts the choice and takes the chosen one
        ClsShowDialog dialogs;
        std::string& remembered = shell().CompleteFileName;
        // The dialog works on copies, so a cancelled choice leaves the remembered name unchanged.
        std::string full = remembered, dir = dataDir_, name = proda_;
        std::vector<std::string> filters{"*.BAU"};
        if (dialogs.ShowOpenDialog(this, full, dataDir_, dir, name, filters, true).confirmed()) {
            remembered = full;
            // The parts are joined with nothing in between: dir has to end in a separator and name
            // has to come without its extension.
            path = dir + name + ".BAU";
        }
    }
    if (!path) return;
    run([this, &path] { model_.InsertBoringsFromFile(*path); });
}

// Sees the keys of the line edits and the soil lists before they do. Enter is handled here; other
// keys are passed on, after being noted as typing where they carry a character.
bool FrmLayers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
        // a typed character; moving the focus, shift and arrow keys change nothing
        const QString typed = key->text();
        // Backspace is a control character and not printable, so it is tested separately. For a
        // soil list this is the place where typing is noted, as it sends no textEdited.
        if (!typed.isEmpty() && (typed[0].isPrint() || typed[0] == QChar('\b'))) model_.KeyTyped();
        return QDialog::eventFilter(watched, event);
    }
    // Enter moves along the fixed order of the fields, after the last one to OK.
    std::vector<QWidget*> order;
    for (QComboBox* c : cmbSoilSymble) order.push_back(c);
    for (QLineEdit* e : txtText) order.push_back(e);
    for (QWidget* w : {static_cast<QWidget*>(txtDepth), static_cast<QWidget*>(txtXBP),
                       static_cast<QWidget*>(txtYBP), static_cast<QWidget*>(txtBPN)})
        order.push_back(w);
    // Runs before the next field is sought, because the sync inside run can show or hide the sixth
    // property box.
    for (int i = 0; i < 5; ++i)
        if (watched == cmbSoilSymble[i]) run([this, i] { model_.SoilListEnter(i); });
    auto it = std::find(order.begin(), order.end(), watched);
    QWidget* next = cmdOK;
    // The search starts behind the current field and skips hidden or disabled ones: with the sixth
    // property box hidden, Enter in txtText5 leads to txtDepth. The last field, or a widget that
    // is not in the order, leads to OK.
    for (auto n = it == order.end() ? order.end() : it + 1; n != order.end(); ++n)
        if ((*n)->isVisible() && (*n)->isEnabled()) {
            next = *n;
            break;
        }
    next->setFocus();
    // Reporting the key as handled keeps the field and the dialog from acting on the same Enter.
    return true;
}

// Reduces the dialog to one panel for a given boring and layer, both counted from 1. Changing the
// scroll bars sends the usual commands, so the model moves along. The boring is set first because
// the range of layers depends on it.
void FrmLayers::ShowPanel(Panel panel, int boring, int layer) {
    HSbSec->setValue(boring);
    VSbSec->setValue(layer);
    // The widgets are hidden and not deleted, since fieldsToModel and sync go on using them.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdHelp, cmdNew, fraInsirtBoring, cmdInsertBoring, cmdCopyBoring,
                                                      cmdDeleteBoring, cmdInsertLayer, CmdCopyLayer, cmdDeleteLayer,
                                                      txtBPN, txtXBP, txtYBP, HSbSec, VSbSec})
        if (w) w->hide();
    // The boring's own labels, and the depth row unless it is the panel shown.
    for (QLabel* l : fraBorings->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) l->hide();
    // The search takes direct children only. Labels inside Frame2 and Frame3D2 follow the
    // visibility of their frame and must not be switched one by one.
    for (QLabel* l : fraSoilLayers->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        l->setVisible(panel == DepthPanel);
    txtDepth->setVisible(panel == DepthPanel);
    Frame2->setVisible(panel == SymbolsPanel);
    Frame3D2->setVisible(panel == PropertiesPanel);
    // Shrinks the window to what is still visible.
    adjustSize();
}

}  // namespace vornaboring
