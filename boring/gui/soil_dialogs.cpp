/*
 * Builds three dialogs in code: the main soil data, the groundwater depth and the preferences. The
 * first two load a model, show its texts in the boxes and on OK copy the boxes back, closing only
 * if the model accepts them. The preferences dialog has no model; it checks the number format and
 * stores the settings itself. In all three an event filter turns Enter in the filtered widgets
 * into a step to the next one, ending on the OK or Save button.
 */
#include "boring/gui/soil_dialogs.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/core/cls_kalder.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/ui/focused_button_enter.h"
#include "common/ui/kalder_ui.h"

namespace vornaboring {

namespace {

// fromStdString reads the bytes as UTF-8, which the Arabic captions need; toStdString is the way
// back when the boxes are read.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The main Enter key arrives as Key_Return and the one on the numeric keypad as Key_Enter, so both
// are tested. The type is checked first because the cast holds only for key events.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(event)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// No default button; the focused one takes Enter, so that Enter in the last
// box (which moves the focus onto OK or Save) confirms on the next Enter.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) {
        // A push button inside a QDialog is auto-default unless this is switched off, and the
        // dialog would then press one on Enter by itself.
        b->setAutoDefault(false);
        kalui::enterClicksWhenFocused(b);
        row->addWidget(b);
    }
    return row;
}

// Selecting the whole text lets the user type straight over a refused value.
void focusField(QLineEdit* e) {
    e->setFocus();
    e->selectAll();
}

}  // namespace

// ---- main soil data ----

FrmMainSoilData::FrmMainSoilData(kalfiles::BoringData& data, DialogUnits units, QWidget* parent)
    : QDialog(parent), data_(data), model_(units) {
    // The widgets of all three tabs are built first; only then is the model loaded and shown,
    // because showing it needs the boxes and radio buttons to exist.
    setObjectName("frmMainSoilData");
    const std::string caption = FrmMainSoilDataModel::Caption();
    setWindowTitle(q(caption));
    auto* root = new QVBoxLayout(this);
    sstSoilProperties = new QTabWidget(this);
    root->addWidget(sstSoilProperties);

    auto* tab0 = new QWidget;
    auto* t0 = new QVBoxLayout(tab0);
    auto* fra = new QGroupBox(q(caption + ":"), tab0);
    auto* g = new QGridLayout(fra);
    txtAlfa = new QLineEdit(fra);
    // The object name is more than a label: cmdOK_Click compares it with model_.FocusField to find
    // the box to return to. Renaming it here alone would lose the focus after a refused entry. The
    // same holds for txtGw and txtLimitDistance.
    txtAlfa->setObjectName("txtAlfa");
    // Limits the number of characters, not the value: 1234.56 just fits. Judging the value is left
    // to model_.Ok.
    txtAlfa->setMaxLength(7);
    txtGw = new QLineEdit(fra);
    txtGw->setObjectName("txtGw");
    txtGw->setMaxLength(7);
    g->addWidget(new QLabel(q(std::string("معامل خفض الهبوط") + " Alfa <= 1"), fra), 0, 0);
    g->addWidget(new QLabel("Alfa", fra), 0, 1);
    g->addWidget(txtAlfa, 0, 2);
    g->addWidget(new QLabel(q("[ـ]"), fra), 0, 3);
    g->addWidget(new QLabel(q("عمق المياة الجوفية اسفل سطح الأرض"), fra), 1, 0);
    g->addWidget(new QLabel("Gw", fra), 1, 1);
    g->addWidget(txtGw, 1, 2);
    g->addWidget(new QLabel(q(units.LengthSymbol), fra), 1, 3);
    t0->addWidget(fra);
    t0->addStretch();

    auto* tab1 = new QWidget;
    auto* t1 = new QVBoxLayout(tab1);
    auto* fii = new QGroupBox(q(std::string("معامل المرونة (c(i, i") + ":"), tab1);
    auto* vii = new QVBoxLayout(fii);
    auto* lii = new QLabel(q("معامل المرونة (c(i, i للعقدة i نتيجة لحمل مساحة موزع عند تللك النقطة يتم حسابه عند:"), fii);
    lii->setWordWrap(true);
    vii->addWidget(lii);
    // Each question has its own button group, so a choice in one leaves the others alone. The
    // position in the array is also the number the model holds, so buttons and captions must keep
    // the same order.
    auto* gii = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        OptCoefficientii[i] = new QRadioButton(q(FrmMainSoilDataModel::CoefficientiiCaptions()[i]), fii);
        gii->addButton(OptCoefficientii[i]);
        vii->addWidget(OptCoefficientii[i]);
    }
    auto* fij = new QGroupBox(q(std::string("معامل المرونة (c(i, j") + ":"), tab1);
    auto* vij = new QGridLayout(fij);
    vij->addWidget(new QLabel(q("معامل المرونة (c(i, j للعقدة i يتم حسابه نتيجة إلى:"), fij), 0, 0, 1, 4);
    auto* gij = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        OptCoefficientij[i] = new QRadioButton(q(FrmMainSoilDataModel::CoefficientijCaptions()[i]), fij);
        gij->addButton(OptCoefficientij[i]);
        // Row 0 holds the explanation, so options 0 and 1 go into rows 1 and 2, and the distance
        // box below them into row 3.
        vij->addWidget(OptCoefficientij[i], i + 1, 0, 1, 4);
    }
    txtLimitDistance = new QLineEdit(fij);
    txtLimitDistance->setObjectName("txtLimitDistance");
    txtLimitDistance->setMaxLength(7);
    auto* lzr = new QLabel(q("المسافة الفعالة بين العقدة i و j لحساب معامل المرونة (c(i,j"), fij);
    vij->addWidget(lzr, 3, 0);
    vij->addWidget(new QLabel("Zr", fij), 3, 1);
    vij->addWidget(txtLimitDistance, 3, 2);
    vij->addWidget(new QLabel(q(units.LengthSymbol), fij), 3, 3);
    t1->addWidget(fii);
    t1->addWidget(fij);

    auto* tab2 = new QWidget;
    auto* t2 = new QVBoxLayout(tab2);
    auto* ff = new QGroupBox(q(std::string("معاملات قدرة تحمل التربة") + ":"), tab2);
    auto* vf = new QVBoxLayout(ff);
    vf->addWidget(new QLabel(q("يتم حساب معاملات قدرة تحمل التربة طبقاً إلى:"), ff));
    auto* gf = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        OptFactors[i] = new QRadioButton(q(FrmMainSoilDataModel::FactorCaptions()[i]), ff);
        gf->addButton(OptFactors[i]);
        vf->addWidget(OptFactors[i]);
    }
    t2->addWidget(ff);
    t2->addStretch();
    // The order of the tabs is fixed by the model: cmdOK_Click passes model_.Tab to
    // setCurrentIndex, so moving a tab would bring the wrong page to the front.
    sstSoilProperties->addTab(tab0, q("خواص التربة"));
    sstSoilProperties->addTab(tab1, q("إعدادات حساب معاملات المرونة"));
    sstSoilProperties->addTab(tab2, q("معاملات قدرة تحمل التربة"));

    cmdOK = new QPushButton(q(std::string("&") + "نعم"), this);
    cmdOK->setObjectName("cmdOK");
    CmdCancel = new QPushButton(q(std::string("&") + "إلغاء الأمر"), this);
    CmdCancel->setObjectName("CmdCancel");
    cmdHelp = new QPushButton(q(std::string("&") + "تعليمات"), this);
    cmdHelp->setObjectName("cmdHelp");
    root->addLayout(buttonRow({cmdOK, CmdCancel, cmdHelp}));
    ClsKalderUi::SetRightToLeft(this);

    model_.Load(data_);
    txtAlfa->setText(q(model_.txtAlfa.text()));
    txtGw->setText(q(model_.txtGw.text()));
    txtLimitDistance->setText(q(model_.txtLimitDistance.text()));
    // A negative number means no choice. No button is then checked, and unless the user picks one,
    // cmdOK_Click hands -1 back to the model.
    if (model_.OptFactors >= 0) OptFactors[model_.OptFactors]->setChecked(true);
    if (model_.OptCoefficientii >= 0) OptCoefficientii[model_.OptCoefficientii]->setChecked(true);
    if (model_.OptCoefficientij >= 0) OptCoefficientij[model_.OptCoefficientij]->setChecked(true);
    sstSoilProperties->setCurrentIndex(0);
    txtAlfa->installEventFilter(this);
    txtGw->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // The boxes are not copied into the model on this way out, so whatever was typed is dropped.
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        reject();
    });
    // caption is a local variable of the constructor, so the lambda keeps a copy; a reference
    // would be dangling by the time Help is clicked.
    connect(cmdHelp, &QPushButton::clicked, this, [caption] {
        // HelpMsg is given only the caption; the text travels through the shared HelpText and has
        // to be set before the call.
        ClsKalder::HelpText = FrmMainSoilDataModel::HelpText();
        ClsKalder::HelpMsg(caption);
    });
}

// Copies boxes and choices into the model, lets model_.Ok decide with data_, and closes the dialog
// only on success. After a refusal it stays open on the tab and in the box that the model names.
void FrmMainSoilData::cmdOK_Click() {
    model_.txtAlfa.setText(txtAlfa->text().toStdString());
    model_.txtGw.setText(txtGw->text().toStdString());
    model_.txtLimitDistance.setText(txtLimitDistance->text().toStdString());
    // Gives the position of the checked button, or -1 if there is none; with the third button
    // checked the result is 2. The auto parameter lets it serve arrays of different lengths.
    auto checked = [](const auto& buttons) {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked()) return static_cast<int>(i);
        return -1;
    };
    model_.OptFactors = checked(OptFactors);
    model_.OptCoefficientii = checked(OptCoefficientii);
    model_.OptCoefficientij = checked(OptCoefficientij);
    const bool ok = model_.Ok(data_);
    // The tab comes to the front before the focus is set, so that the box focused below is in
    // view.
    sstSoilProperties->setCurrentIndex(model_.Tab);
    // The texts are shown again whether or not the entry was accepted, so the boxes match what the
    // model now holds.
    txtAlfa->setText(q(model_.txtAlfa.text()));
    txtGw->setText(q(model_.txtGw.text()));
    txtLimitDistance->setText(q(model_.txtLimitDistance.text()));
    if (ok) {
        accept();
        return;
    }
    // If FocusField matches none of the three names, the focus stays where it is.
    for (QLineEdit* e : {txtAlfa, txtGw, txtLimitDistance})
        if (e->objectName().toStdString() == model_.FocusField) focusField(e);
}

// Enter leads from txtAlfa to txtGw and from there to OK. Returning true swallows the key, so
// neither the box nor the dialog acts on it; other events take the normal way.
bool FrmMainSoilData::eventFilter(QObject* watched, QEvent* event) {
    if (!isEnter(event)) return QDialog::eventFilter(watched, event);
    if (watched == txtAlfa) txtGw->setFocus();
    else cmdOK->setFocus();
    return true;
}

// ---- groundwater depth ----

FrmGroundwater::FrmGroundwater(const GroundwaterRow& row, double depthLimit, DialogUnits units, QWidget* parent)
    : QDialog(parent), model_(units) {
    // row is only read here. The accepted depth stays in the model, and nothing in this dialog
    // writes it back to the row.
    setObjectName("frmGroundwater");
    setWindowTitle(q("منسوب المياه الجوفية"));
    auto* root = new QVBoxLayout(this);
    auto* fra = new QGroupBox(q("منسوب المياه الجوفية:"), this);
    auto* h = new QHBoxLayout(fra);
    txtDepthSteadyState = new QLineEdit(fra);
    txtDepthSteadyState->setObjectName("txtDepthSteadyState");
    txtDepthSteadyState->setMaxLength(20);
    lblGWVorna = new QLabel(q(std::string("عمق المياة الجوفية اسفل سطح الأرض") + " " + units.LengthSymbol), fra);
    h->addWidget(txtDepthSteadyState);
    h->addWidget(lblGWVorna);
    root->addWidget(fra);
    CmdOK = new QPushButton(q(std::string("&") + "نعم"), this);
    CmdOK->setObjectName("CmdOK");
    CmdCancel = new QPushButton(q(std::string("&") + "إلغاء الأمر"), this);
    CmdCancel->setObjectName("CmdCancel");
    root->addLayout(buttonRow({CmdOK, CmdCancel}));
    ClsKalderUi::SetRightToLeft(this);
    model_.Load(row, depthLimit);
    txtDepthSteadyState->setText(q(model_.txtDepthSteadyState.text()));
    txtDepthSteadyState->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText. Loading the box and rewriting it
    // in cmdOK_Click therefore do not count as typing; textChanged would report those too.
    connect(txtDepthSteadyState, &QLineEdit::textEdited, this, [this] { model_.KeyTyped(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        reject();
    });
}

// The box is refreshed from the model before the result is acted on, so after a refusal the text
// selected for retyping is the one the model holds.
void FrmGroundwater::cmdOK_Click() {
    model_.txtDepthSteadyState.setText(txtDepthSteadyState->text().toStdString());
    const bool ok = model_.Ok();
    txtDepthSteadyState->setText(q(model_.txtDepthSteadyState.text()));
    if (ok) accept();
    else focusField(txtDepthSteadyState);
}

// Only one box is filtered, so Enter goes straight to OK without confirming yet.
bool FrmGroundwater::eventFilter(QObject* watched, QEvent* event) {
    if (!isEnter(event)) return QDialog::eventFilter(watched, event);
    CmdOK->setFocus();
    return true;
}

// ---- preferences ----

std::string FrmPreferences::HelpText() {
    // A single carriage return ends a line of the message, and two in a row leave an empty line
    // between paragraphs.
    const std::string cr = "\r";
    return std::string("تهيئة الأرقام:") + " من خلال الاختيار ’تهيئة الأرقام’، يستطيع المستخدم تحديد كيفية " +
           " تهيئة الأرقام عند الطباعة. " + cr + cr + " الأمثلة التالية توصف تهيئة الأرقام:" + cr +
           "رقم = 5459.3472" + cr + "تهيئة  '0.00'              يعطي  5459.35" + cr +
           "تهيئة  '0'                   يعطي  5459" + cr + cr + "ملف معطيات التربة الافتراضي:" +
           " من خلال الاختيار ’ملف معطيات التربة الافتراضي’، يتم تحديد ملف معطيات التربة الافتراضي.";
}

// The boxes start with the current number format and soil file. Both values change only in
// cmdSave_Click, so Cancel needs nothing but reject.
FrmPreferences::FrmPreferences(std::string& formatDim, std::string& defaultSoilFile, const std::string& appTitle,
                               const std::string& programFolder, QWidget* parent)
    : QDialog(parent),
      formatDim_(formatDim),
      defaultSoilFile_(defaultSoilFile),
      appTitle_(appTitle),
      programFolder_(programFolder) {
    setObjectName("frmPreferences");
    setWindowTitle(q(ClsKalder::ResolveString("إعدادا|1ت")));
    auto* root = new QVBoxLayout(this);
    auto* f1 = new QGroupBox(q("تهيئة الأرقام:"), this);
    auto* g1 = new QHBoxLayout(f1);
    TxtDim = new QLineEdit(q(formatDim), f1);
    TxtDim->setObjectName("TxtDim");
    g1->addWidget(new QLabel(q("تهيئة الأرقام:"), f1));
    g1->addWidget(TxtDim);
    root->addWidget(f1);
    auto* f2 = new QGroupBox(q("معطيات التربة الافتراضية:"), this);
    auto* g2 = new QHBoxLayout(f2);
    txtDefaultSoilFile = new QLineEdit(q(defaultSoilFile), f2);
    txtDefaultSoilFile->setObjectName("txtDefaultSoilFile");
    txtDefaultSoilFile->setMinimumWidth(320);
    cmdDefaultSoilFile = new QPushButton("...", f2);
    cmdDefaultSoilFile->setObjectName("cmdDefaultSoilFile");
    // This button is not part of buttonRow, so its auto-default has to be switched off separately.
    cmdDefaultSoilFile->setAutoDefault(false);
    g2->addWidget(new QLabel(q("ملف معطيات التربة الافتراضي"), f2));
    g2->addWidget(txtDefaultSoilFile);
    g2->addWidget(cmdDefaultSoilFile);
    root->addWidget(f2);
    cmdSave = new QPushButton(q("&حفظ"), this);
    cmdSave->setObjectName("cmdSave");
    CmdCancel = new QPushButton(q(std::string("&") + "إلغاء الأمر"), this);
    CmdCancel->setObjectName("CmdCancel");
    cmdHelp = new QPushButton(q(std::string("&") + "تعليمات"), this);
    cmdHelp->setObjectName("cmdHelp");
    root->addLayout(buttonRow({cmdSave, CmdCancel, cmdHelp}));
    ClsKalderUi::SetRightToLeft(this);
    // The flag is shared and is set to true only at the end of a successful save. Clearing it here
    // keeps an earlier true from being taken for a save when this dialog is cancelled.
    ClsKalder::chooseControl = false;
    // The browse button is filtered as well: Enter on it moves on to Save, while a click or the
    // space bar opens the file dialog.
    for (QWidget* w : {static_cast<QWidget*>(TxtDim), static_cast<QWidget*>(txtDefaultSoilFile),
                       static_cast<QWidget*>(cmdDefaultSoilFile)})
        w->installEventFilter(this);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        ClsKalder::HelpText = HelpText();
        ClsKalder::HelpMsg(windowTitle().toStdString());
    });
    connect(cmdDefaultSoilFile, &QPushButton::clicked, this, [this] {
        // A confirmed choice goes into the text box only and is stored on Save. The path is dir
        // and name joined directly, so dir has to end with its separator.
        ClsShowDialog dialogs;
        std::string full, dir, name;
        std::vector<std::string> filters{"*.BAU"};
        if (dialogs.ShowOpenDialog(this, full, programFolder_, dir, name, filters).confirmed())
            txtDefaultSoilFile->setText(q(dir + name));
    });
}

// Checks the number format, takes over both values, writes them to the stored settings and only
// then closes.
void FrmPreferences::cmdSave_Click() {
    const std::string format = TxtDim->text().toStdString();
    // A refused format ends the save before anything is assigned or stored, and the dialog stays
    // open. The soil file name is taken as typed, without a check here.
    if (!CheckNumberFormat(format)) return;
    try {
        formatDim_ = format;
        defaultSoilFile_ = txtDefaultSoilFile->text().toStdString();
        // The section and key strings identify the stored entry, spelling included; changing one
        // would write to a different entry from the one saved so far.
        ClsKalder::SavePrivateSetting(appTitle_, "Prefernces", "FormatDim", formatDim_);
        ClsKalder::SavePrivateSetting(appTitle_, "Prefernces", "DefaultSoilFile", defaultSoilFile_);
    } catch (...) {
        // After an exception the dialog stays open and chooseControl remains false, so the save
        // does not count as done.
        ClsKalder::KalderErrorHandling();
        return;
    }
    ClsKalder::chooseControl = true;
    accept();
}

// Enter walks from the number format to the soil file, then to the browse button, then to Save,
// where the next Enter clicks the button.
bool FrmPreferences::eventFilter(QObject* watched, QEvent* event) {
    if (!isEnter(event)) return QDialog::eventFilter(watched, event);
    if (watched == TxtDim) txtDefaultSoilFile->setFocus();
    else if (watched == txtDefaultSoilFile) cmdDefaultSoilFile->setFocus();
    else cmdSave->setFocus();
    return true;
}

}  // namespace vornaboring
