/*
 * Builds four dialogs for the page: drawing parameters, legend size, drawing scale and the choice
 * of borings to draw. The widgets only show and collect values; a model object beside each dialog
 * holds the texts and options, does the stepping and decides whether an input is accepted. A
 * constructor lays out the widgets, loads the model, copies it to the screen and then connects the
 * signals. Typed text has to be copied back to the model before a step, OK or save, since the
 * model does not see the boxes. OK closes a dialog only when the model's Ok returns true;
 * otherwise the dialog stays open.
 */
#include "boring/gui/page_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/core/cls_kalder.h"
#include "common/ui/focused_button_enter.h"
#include "common/ui/kalder_ui.h"
#include "program_common/units/bas_units.h"

namespace vornaboring {

namespace {

// Reads the bytes as UTF-8, so the Arabic captions in this source come out right only while it is
// saved and compiled as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

// A command button: Enter presses it while it has the focus, so that Enter in
// the last box (which moves the focus onto OK) confirms on the next Enter.
QPushButton* button(const char* word, QWidget* parent) {
    // The ampersand in front makes the first letter the Alt shortcut. A word that needs its
    // shortcut elsewhere can't come through here; the insert and delete buttons of the boring
    // group are built by hand for that reason.
    auto* b = new QPushButton(q(std::string("&") + word), parent);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    b->setAutoDefault(false);
    kalui::enterClicksWhenFocused(b);
    return b;
}

// Makes a check box, names it and appends it to the given layout. The layout should be the one
// that sits on the parent, so that the box is placed inside its own frame.
QCheckBox* check(const char* caption, const char* name, QWidget* parent, QVBoxLayout* into) {
    auto* c = new QCheckBox(q(caption), parent);
    c->setObjectName(name);
    into->addWidget(c);
    return c;
}

// Returns a layout without a parent; the caller adds it to another layout, which then owns it. The
// stretch at the end keeps the buttons together at the leading edge.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) row->addWidget(b);
    row->addStretch();
    return row;
}

// Selecting the whole text lets the next key typed replace a refused entry.
void focusField(QLineEdit* e) {
    e->setFocus();
    e->selectAll();
}

}  // namespace

// ---- drawing parameters ----

FrmPlotPar::FrmPlotPar(DrawingParameters& p, ProgramMode mode, double lengthFactor, const std::string& formatDim,
                       const std::string& programFolder, DrawingParameters* onFile, QWidget* parent)
    : QDialog(parent), p_(p), model_(mode, lengthFactor, formatDim, programFolder, onFile) {
    setObjectName("frmPlotPar");
    setWindowTitle(q(FrmPlotParModel::Caption()));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    root->addLayout(grid);

    Frame4 = new QGroupBox(q("قطاع الجسات"), this);
    auto* f4 = new QVBoxLayout(Frame4);
    chkColourBoringLayer = check("تلوين طبقات الجسات", "chkColourBoringLayer", Frame4, f4);
    chkWaterTable = check("رسم منسوب المياه", "chkWaterTable", Frame4, f4);
    chkVerDarst = check("رسم مختصر للجسة", "chkVerDarst", Frame4, f4);
    chkSettingSoilColor = check("إعداد لون التربة طبقا للمواصفات الألمانية DIN 4023", "chkSettingSoilColor", Frame4, f4);
    chkDisplayC_Fhi = check("إظهار معاملات التربة C, Fhi و Nue", "chkDisplayC_Fhi", Frame4, f4);
    grid->addWidget(Frame4, 0, 0);

    Frame7 = new QGroupBox(q("شريط القياس"), this);
    auto* f7 = new QVBoxLayout(Frame7);
    ChkDrawAxis = check("رسم شريط القياس", "ChkDrawAxis", Frame7, f7);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(q("فترة"), Frame7));
    txtDy = new QLineEdit(Frame7);
    txtDy->setObjectName("txtDy");
    txtDy->setMaxLength(15);
    row->addWidget(txtDy);
    UpInterval = new QPushButton(QStringLiteral("▲"), Frame7);
    DownInterval = new QPushButton(QStringLiteral("▼"), Frame7);
    for (QPushButton* b : {UpInterval, DownInterval}) {
        b->setAutoDefault(false);
        b->setFixedWidth(24);
        row->addWidget(b);
    }
    // the interval is a length in the first length unit
    lblUnitDy = new QLabel(q(unitSettings().Unit_Length1Symb), Frame7);
    lblUnitDy->setObjectName("lblUnitDy");
    row->addWidget(lblUnitDy);
    row->addStretch();
    f7->addLayout(row);
    grid->addWidget(Frame7, 0, 1);

    fraFoundation = new QGroupBox(q("الأساس"), this);
    auto* ff = new QVBoxLayout(fraFoundation);
    ChkFoundColor = check("تلوين الأساس", "ChkFoundColor", fraFoundation, ff);
    ChkFoundDraw = check("رسم الأساس", "ChkFoundDraw", fraFoundation, ff);
    grid->addWidget(fraFoundation, 1, 0);

    auto* right = new QVBoxLayout;
    Frame6 = new QGroupBox(q("العمق الفعال"), this);
    auto* f6 = new QVBoxLayout(Frame6);
    ChkLimitDepthColor = check("تلوين العمق الفعال", "ChkLimitDepthColor", Frame6, f6);
    right->addWidget(Frame6);
    fraDrawParameter = new QGroupBox(q("الأعدادات الرئيسية للرسم"), this);
    auto* fd = new QVBoxLayout(fraDrawParameter);
    chkRand = check("صفحة باطار خارجي", "chkRand", fraDrawParameter, fd);
    right->addWidget(fraDrawParameter);
    grid->addLayout(right, 1, 1);

    CmdOK = button("نعم", this);
    cmdSave = button("حفظ", this);
    CmdCancel = button("إلغاء الأمر", this);
    cmdHelp = button("تعليمات", this);
    root->addLayout(buttonRow({CmdOK, cmdSave, CmdCancel, cmdHelp}));

    // Edit mode: the boring-section frame alone.
    if (model_.BoringSectionOnly())
        for (QGroupBox* g : {Frame7, fraFoundation, Frame6, fraDrawParameter}) g->hide();

    // Frames hidden for edit mode are loaded too, because toModel() reads every box back whether
    // it shows or not. A hidden box left unloaded would hand the model an unchecked state in place
    // of the real one.
    model_.Load(p_);
    chkRand->setChecked(model_.chkRand);
    chkColourBoringLayer->setChecked(model_.chkColourBoringLayer);
    chkWaterTable->setChecked(model_.chkWaterTable);
    chkVerDarst->setChecked(model_.chkVerDarst);
    ChkFoundColor->setChecked(model_.ChkFoundColor);
    ChkFoundDraw->setChecked(model_.ChkFoundDraw);
    ChkDrawAxis->setChecked(model_.ChkDrawAxis);
    ChkLimitDepthColor->setChecked(model_.ChkLimitDepthColor);
    chkSettingSoilColor->setChecked(model_.chkSettingSoilColor);
    chkDisplayC_Fhi->setChecked(model_.chkDisplayC_Fhi);
    txtDy->setText(q(model_.txtDy.text()));
    ClsKalderUi::SetRightToLeft(this);

    // The box's text goes to the model first, so the step starts from what the user has typed and
    // not from the value last loaded; the model's new text then replaces it.
    connect(UpInterval, &QPushButton::clicked, this, [this] {
        model_.txtDy.setText(txtDy->text().toStdString());
        model_.UpClick();
        txtDy->setText(q(model_.txtDy.text()));
    });
    connect(DownInterval, &QPushButton::clicked, this, [this] {
        model_.txtDy.setText(txtDy->text().toStdString());
        model_.DownClick();
        txtDy->setText(q(model_.txtDy.text()));
    });
    connect(CmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        reject();
    });
    // HelpMsg is handed the caption alone, so the text has to be in the static HelpText before the
    // call.
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        ClsKalder::HelpText = FrmPlotParModel::HelpText();
        ClsKalder::HelpMsg(FrmPlotParModel::Caption());
    });
}

// The reverse of the loading in the constructor. A new check box needs a line in both places, or
// its state is lost in one direction. The interval is passed on as raw text; whether it is
// accepted is decided later by Ok or Save.
void FrmPlotPar::toModel() {
    model_.chkRand = chkRand->isChecked();
    model_.chkColourBoringLayer = chkColourBoringLayer->isChecked();
    model_.chkWaterTable = chkWaterTable->isChecked();
    model_.chkVerDarst = chkVerDarst->isChecked();
    model_.ChkFoundColor = ChkFoundColor->isChecked();
    model_.ChkFoundDraw = ChkFoundDraw->isChecked();
    model_.ChkDrawAxis = ChkDrawAxis->isChecked();
    model_.ChkLimitDepthColor = ChkLimitDepthColor->isChecked();
    model_.chkSettingSoilColor = chkSettingSoilColor->isChecked();
    model_.chkDisplayC_Fhi = chkDisplayC_Fhi->isChecked();
    model_.txtDy.setText(txtDy->text().toStdString());
}

// Cuts the dialog down to the measuring-bar frame with OK and Cancel. The frame is shown
// explicitly because the constructor hides it when the model asks for the boring section alone.
// The hidden check boxes keep their loaded states, so OK still passes them on through toModel().
// The size is adjusted last, once the layout no longer counts the hidden frames.
void FrmPlotPar::ShowMeasuringBarOnly() {
    for (QWidget* w : std::initializer_list<QWidget*>{fraDrawParameter, Frame4, Frame6, fraFoundation, cmdHelp, cmdSave})
        if (w) w->hide();
    if (Frame7) Frame7->show();
    adjustSize();
}

// Closes only if the model accepts the values; otherwise the dialog stays open with the interval
// selected for retyping, the interval being the only typed field here.
void FrmPlotPar::cmdOK_Click() {
    toModel();
    if (model_.Ok(p_)) accept();
    else focusField(txtDy);
}

// Saving leaves the dialog open, whatever the result, so OK or Cancel is still needed to end it.
void FrmPlotPar::cmdSave_Click() {
    toModel();
    // A refused interval keeps the focus there; a failed write has been reported.
    if (!model_.Save(p_)) focusField(txtDy);
}

// ---- legend ----

FrmLegend::FrmLegend(LegendSettings& s, int16_t& legendStartEntry, double length2Factor,
                     const std::string& length2Symbol, const std::string& formatDim,
                     const std::string& programFolder, QWidget* parent)
    : QDialog(parent), s_(s), model_(length2Factor, formatDim, programFolder) {
    setObjectName("frmLegend");
    setWindowTitle(q(FrmLegendModel::Caption()));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(q(FrmLegendModel::Caption()), this));
    CboLegend = new QComboBox(this);
    CboLegend->setObjectName("CboLegend");
    // The model counts entries from 1 and the combo box from 0, so entry 1 sits at index 0. The
    // two have to be added in this order for the conversions further down to hold.
    CboLegend->addItem(q(FrmLegendModel::EntryName(1)));
    CboLegend->addItem(q(FrmLegendModel::EntryName(2)));
    left->addWidget(CboLegend);
    left->addStretch();
    top->addLayout(left);
    auto* frame = new QGroupBox(q(FrmLegendModel::SizeFrameCaption()), this);
    auto* g = new QGridLayout(frame);
    txtHeight = new QLineEdit(frame);
    // Member 0 is the height and member 1 the width. The same numbers serve store(), the arrow
    // handlers and the grid rows.
    txtHeight->setObjectName("txtLegende0");
    txtWidth = new QLineEdit(frame);
    txtWidth->setObjectName("txtLegende1");
    for (QLineEdit* e : {txtHeight, txtWidth}) e->setMaxLength(10);
    g->addWidget(new QLabel(q("الارتفاع " + length2Symbol), frame), 0, 0);
    g->addWidget(txtHeight, 0, 1);
    g->addWidget(new QLabel(q("العرض " + length2Symbol), frame), 1, 0);
    g->addWidget(txtWidth, 1, 1);
    // Here i is both the grid row and the member number. The lambdas take it by value, since the
    // loop variable is gone by the time a button is clicked.
    for (int i : {0, 1}) {
        auto* pair = new QVBoxLayout;
        pair->setSpacing(0);
        auto* up = new QPushButton(QStringLiteral("▲"), frame);
        auto* down = new QPushButton(QStringLiteral("▼"), frame);
        up->setObjectName(QString("UpDnLegende%1Up").arg(i));
        down->setObjectName(QString("UpDnLegende%1Down").arg(i));
        for (QPushButton* b : {up, down}) {
            b->setAutoDefault(false);
            b->setFixedSize(20, 12);
            pair->addWidget(b);
        }
        UpDnLegendeUp[static_cast<size_t>(i)] = up;
        UpDnLegendeDown[static_cast<size_t>(i)] = down;
        g->addLayout(pair, i, 2);
        connect(up, &QPushButton::clicked, this, [this, i] { UpDnLegende_UpClick(i); });
        connect(down, &QPushButton::clicked, this, [this, i] { UpDnLegende_DownClick(i); });
    }
    top->addWidget(frame);
    root->addLayout(top);
    ChkLegend = new QCheckBox(q("إظهار المفتاح"), this);
    ChkLegend->setObjectName("ChkLegend");
    root->addWidget(ChkLegend);
    CmdOK = button("نعم", this);
    CmdOK->setObjectName("CmdOK");
    CmdSave = button("حفظ", this);
    CmdCancel = button("إلغاء الأمر", this);
    cmdHelp = button("تعليمات", this);
    root->addLayout(buttonRow({CmdOK, CmdSave, CmdCancel, cmdHelp}));
    ClsKalderUi::SetRightToLeft(this);

    model_.Load(s_, legendStartEntry);
    // Done before the combo box is connected: its handler would store the still empty boxes into
    // the model. With CurrentEntry 2 the index becomes 1, and show(2) then fills the boxes
    // directly.
    CboLegend->setCurrentIndex(model_.CurrentEntry - 1);
    show(model_.CurrentEntry);
    // Both boxes are stored while the model still has the old entry chosen; show() switches it. In
    // the other order the old entry's texts would already be overwritten on screen. Picking index
    // 1 ends in show(2).
    connect(CboLegend, &QComboBox::currentIndexChanged, this, [this](int i) {
        store(0);
        store(1);
        show(i + 1);
    });
    connect(ChkLegend, &QCheckBox::toggled, this, [this](bool on) { model_.ShownChanged(on); });
    // The filter goes in after the first filling; from here on, leaving a box or pressing Enter in
    // it stores its text.
    txtHeight->installEventFilter(this);
    txtWidth->installEventFilter(this);
    connect(CmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        ClsKalder::HelpText = FrmLegendModel::HelpText();
        ClsKalder::HelpMsg(FrmLegendModel::Caption());
    });
}

// Switches the model to the entry, counted from 1, and then shows its values. Choose has to come
// first, because the texts read afterwards are those of the chosen entry.
void FrmLegend::show(int entry) {
    model_.Choose(entry);
    txtHeight->setText(q(model_.txtHeight.text()));
    txtWidth->setText(q(model_.txtWidth.text()));
    // Without the blocker, setChecked would emit toggled and ShownChanged would run as if the user
    // had clicked, merely because another entry is being displayed.
    const QSignalBlocker block(ChkLegend);
    ChkLegend->setChecked(model_.ChkLegend);
}

// Copies one box into the model and has the model take it over; member 0 is the height, anything
// else the width. False means the text was refused, and callers then stop their step or keep the
// focus.
bool FrmLegend::store(int member) {
    (member == 0 ? model_.txtHeight : model_.txtWidth)
        .setText((member == 0 ? txtHeight : txtWidth)->text().toStdString());
    return model_.StoreText(member);
}

// Stores a size when its box is left and turns Enter into a move: from the height to the width,
// from the width to OK, where the next Enter confirms.
bool FrmLegend::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // a message over the dialog takes the focus from the window, not from the box
    if (edit && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) store(edit == txtHeight ? 0 : 1);
    }
    if (edit && event->type() == QEvent::KeyPress) {
        // Return is the main key and Enter the one on the number pad; both count.
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // A refused text keeps the focus in its box. The key is swallowed in either case, so
            // the dialog does not handle it a second time. When the focus does move on, the box's
            // FocusOut passes through this filter as well and stores the same text again.
            if (!store(edit == txtHeight ? 0 : 1)) {
                focusField(edit);
                return true;
            }
            (edit == txtHeight ? static_cast<QWidget*>(txtWidth) : CmdOK)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Stores the typed text first, so that the step starts from it; a refused text ends the click with
// the box left as typed. Index 0 steps the height, 1 the width.
void FrmLegend::UpDnLegende_UpClick(int index) {
    QLineEdit* box = index == 0 ? txtHeight : txtWidth;
    if (!store(index)) return;
    model_.UpClick(index);
    box->setText(q((index == 0 ? model_.txtHeight : model_.txtWidth).text()));
}

// Works as the up arrow does, including the stop on a refused text.
void FrmLegend::UpDnLegende_DownClick(int index) {
    QLineEdit* box = index == 0 ? txtHeight : txtWidth;
    if (!store(index)) return;
    model_.DownClick(index);
    box->setText(q((index == 0 ? model_.txtHeight : model_.txtWidth).text()));
}

// Hands both texts over without storing them one by one as store() does; the check is left to the
// Ok or Save that follows. The names are carried over from the old boxes.
void FrmLegend::takeTexts() {
    // fresh boxes, so that the one a check refuses is the one that holds the focus
    model_.txtHeight = KalderTextValue(txtHeight->text().toStdString(), model_.txtHeight.name());
    model_.txtWidth = KalderTextValue(txtWidth->text().toStdString(), model_.txtWidth.name());
}

// Goes to the width only if the width alone is marked. If both boxes or neither are marked, the
// height is chosen, as it comes first.
void FrmLegend::focusRefused() {
    focusField(model_.txtWidth.focused() && !model_.txtHeight.focused() ? txtWidth : txtHeight);
}

void FrmLegend::cmdOK_Click() {
    takeTexts();
    if (model_.Ok(s_)) accept();
    else focusRefused();
}

// Save can also return false with neither box marked; the focus then stays where it is, as there
// is no entry to correct.
void FrmLegend::cmdSave_Click() {
    takeTexts();
    if (!model_.Save(s_) && (model_.txtHeight.focused() || model_.txtWidth.focused())) focusRefused();
}

// ---- drawing scale ----

FrmScale::FrmScale(PageGeometry& page, float& drawingScale, QWidget* parent)
    : QDialog(parent), page_(page), scale_(drawingScale) {
    setObjectName("frmScale");
    setWindowTitle(q(FrmScaleModel::Caption()));
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(q("مقياس الرسم"), this);
    auto* f = new QVBoxLayout(frame);
    auto* presets = new QHBoxLayout;
    // The presets fill the slots from 0 up and slot 5 belongs to the custom scale, so there may be
    // at most five of them. The index is also the option number given to the model. A preset of
    // 100 would read "1:100".
    for (size_t i = 0; i < FrmScaleModel::Presets.size(); ++i) {
        Options[i] = new QRadioButton(q("1:" + std::to_string(FrmScaleModel::Presets[i])), frame);
        presets->addWidget(Options[i]);
        // Uses clicked and not toggled: showText() checks these buttons from code, and that must
        // not count as a choice by the user.
        connect(Options[i], &QRadioButton::clicked, this, [this, i] {
            model_.ChoosePreset(static_cast<int>(i));
            showText();
        });
    }
    f->addLayout(presets);
    auto* custom = new QHBoxLayout;
    // Shares its parent with the presets although it sits in another row; radio buttons exclude
    // each other by parent, so choosing it clears the presets.
    Options[5] = new QRadioButton(q("مخصص 1:"), frame);
    txtScale = new QLineEdit(frame);
    txtScale->setObjectName("txtScale");
    txtScale->setMaxLength(10);
    UpScale = new QPushButton(QStringLiteral("▲"), frame);
    DownScale = new QPushButton(QStringLiteral("▼"), frame);
    custom->addWidget(Options[5]);
    custom->addWidget(txtScale);
    for (QPushButton* b : {UpScale, DownScale}) {
        b->setAutoDefault(false);
        b->setFixedWidth(24);
        custom->addWidget(b);
    }
    custom->addStretch();
    f->addLayout(custom);
    root->addWidget(frame);
    cmdOk = button("نعم", this);
    // Makes Enter in the scale box confirm at once, unlike in the other dialogs here, where no
    // default button is set.
    cmdOk->setDefault(true);
    cmdCancel = button("إلغاء الأمر", this);
    cmdHelp = button("تعليمات", this);
    root->addLayout(buttonRow({cmdOk, cmdCancel, cmdHelp}));
    ClsKalderUi::SetRightToLeft(this);

    model_.Load(scale_);
    txtScale->setText(q(model_.txtScale.text()));
    Options[5]->setChecked(true);
    // textEdited reports typing only, so the setText calls of this class do not switch the choice
    // to the custom scale.
    connect(txtScale, &QLineEdit::textEdited, this, [this] {
        model_.Edited();
        Options[5]->setChecked(true);
    });
    txtScale->installEventFilter(this);
    // Shared by both arrows: takes the typed text, steps it in the model and shows the result. A
    // downward step the model turns down gives a beep, and the text is shown again all the same.
    auto arrow = [this](bool up) {
        model_.txtScale.setText(txtScale->text().toStdString());
        if (up) model_.UpClick();
        else if (!model_.DownClick()) QApplication::beep();
        showText();
        // When the focus returns from the arrow button, eventFilter() sees it enter the box and
        // selects the custom option, even if showText() has just checked a preset.
        txtScale->setFocus();
    };
    // The lambda is captured by value because the local one ends with the constructor, while the
    // connections live on.
    connect(UpScale, &QPushButton::clicked, this, [arrow] { arrow(true); });
    connect(DownScale, &QPushButton::clicked, this, [arrow] { arrow(false); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        ClsKalder::HelpText = FrmScaleModel::HelpText();
        ClsKalder::HelpMsg("مقياس الرسم");
    });
}

// The dialog opens in the box, with "مخصص 1:" chosen.
void FrmScale::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtScale->setFocus();
    // Repeats what eventFilter() does on entry, since no FocusIn arrives if the box has the focus
    // already. The model's option is set by hand because setChecked does not emit clicked.
    Options[5]->setChecked(true);
    model_.Option = 5;
}

// Entering the box chooses "مخصص 1:".
bool FrmScale::eventFilter(QObject* watched, QEvent* event) {
    // Only watches the event and passes it on, so the box still handles its focus itself.
    if (watched == txtScale && event->type() == QEvent::FocusIn) {
        Options[5]->setChecked(true);
        model_.Option = 5;
    }
    return QDialog::eventFilter(watched, event);
}

// Shows the model's text and checks the button of its option. A negative option leaves the buttons
// as they are; cast to size_t, -1 would index far beyond the array.
void FrmScale::showText() {
    txtScale->setText(q(model_.txtScale.text()));
    if (model_.Option >= 0) Options[static_cast<size_t>(model_.Option)]->setChecked(true);
}

// Takes over the typed text before the check, as typing alone only tells the model that the box
// was edited. A refused scale is selected for retyping.
void FrmScale::cmdOk_Click() {
    model_.txtScale.setText(txtScale->text().toStdString());
    if (model_.Ok(page_, scale_)) accept();
    else focusField(txtScale);
}

// ---- boring group ----

namespace {

// Rebuilds a list from scratch. The number and name of the boring are shown in both lists;
// numbered puts a running number in front and kinds adds the type at the end, so the grid has two
// to four columns.
void fillGrid(QTableWidget* grid, const std::vector<FrmGroupBoringModel::Row>& rows, bool numbered, bool kinds) {
    QStringList heads;
    if (numbered) heads << q("رقم");
    heads << q("رقم الجسة") << q("عنوان الجسة");
    if (kinds) heads << q("نوع");
    grid->clear();
    // clear() removes the headings but keeps the dimensions, so the column count is set anew
    // before the labels, which only apply to columns that exist.
    grid->setColumnCount(static_cast<int>(heads.size()));
    grid->setHorizontalHeaderLabels(heads);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        int c = 0;
        // Each call fills the next column of the row, so the calls below must keep the order and
        // the conditions of the headings above. The grid takes ownership of the item.
        auto put = [&](const std::string& text) {
            auto* item = new QTableWidgetItem(q(text));
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            grid->setItem(static_cast<int>(i), c++, item);
        };
        if (numbered) put(std::to_string(i + 1));
        put(std::to_string(rows[i].Boring));
        put(rows[i].Name);
        if (kinds) put(rows[i].Kind);
    }
}

// Common settings of both lists: whole rows are selected and cells can't be edited. The selection
// mode is left to the caller, as the lists differ in it.
QTableWidget* grid(const char* name, QWidget* parent) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

}  // namespace

FrmGroupBoring::FrmGroupBoring(const BoringProgramState& s, std::vector<int16_t>& chosen,
                               std::vector<int32_t>& kinds, QWidget* parent)
    : QDialog(parent), chosen_(chosen), kinds_(kinds) {
    setObjectName("frmGroupBoring");
    setWindowTitle(q(FrmGroupBoringModel::Caption()));
    auto* root = new QHBoxLayout(this);
    auto* lists = new QVBoxLayout;
    auto* frame1 = new QGroupBox(q("قائمة الجسات التي يتطلب رسمها:"), this);
    (new QVBoxLayout(frame1))->addWidget(GrdInput = grid("GrdInput", frame1));
    // One row at a time, because cmdDelete_Click() removes a single boring.
    GrdInput->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* frame2 = new QGroupBox(q("قائمة الجسات المتاحة:"), this);
    (new QVBoxLayout(frame2))->addWidget(GrdPeloraList = grid("GrdPeloraList", frame2));
    // An unbroken block of rows, because cmdInsert_Click() passes the model just a first and a
    // last row.
    GrdPeloraList->setSelectionMode(QAbstractItemView::ContiguousSelection);
    lists->addWidget(frame1);
    lists->addWidget(frame2);
    root->addLayout(lists);
    auto* buttons = new QVBoxLayout;
    cmdOK = button("نعم", this);
    CmdCancel = button("إلغاء الأمر", this);
    cmdHelp = button("تعليمات", this);
    cmdNeu = button("جديد", this);
    // These two carry the shortcut mark inside the word, which button() can't do, so their Enter
    // handling is added separately below.
    cmdInsert = new QPushButton(q("إ&دراج جسة"), this);
    cmdDelete = new QPushButton(q("ح&ذف جسة"), this);
    for (QPushButton* b : {cmdOK, CmdCancel, cmdHelp, cmdNeu, cmdInsert, cmdDelete}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // the focused insert and delete buttons take Enter as the others do
    for (QPushButton* b : {cmdInsert, cmdDelete}) kalui::enterClicksWhenFocused(b);
    buttons->addStretch();
    root->addLayout(buttons);
    ClsKalderUi::SetRightToLeft(this);
    resize(620, 400);

    // Fill comes before either grid is filled, since both show the model's lists and the type
    // column depends on WithKinds().
    filled_ = model_.Fill(s.Data, s.LimitDepth, chosen_, kinds_);
    fillGrid(GrdPeloraList, model_.Available, false, model_.WithKinds());
    // A selected first row lets the insert button work right away; with no selection it does
    // nothing.
    if (!model_.Available.empty()) GrdPeloraList->selectRow(0);
    showChosen();
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdNeu, &QPushButton::clicked, this, [this] {
        model_.New();
        showChosen();
    });
    // Inserting refills the chosen list and may enable the delete button, although the user is
    // still in the available list. availableFocused() afterwards puts the buttons back to match.
    connect(GrdPeloraList, &QTableWidget::cellDoubleClicked, this, [this] {
        cmdInsert_Click();
        availableFocused();
    });
    // The double click does not pass through the delete button, so the condition that disables the
    // button is checked here too.
    connect(GrdInput, &QTableWidget::cellDoubleClicked, this, [this] {
        if (model_.DeleteEnabled()) cmdDelete_Click();
        chosenFocused();
    });
    GrdPeloraList->installEventFilter(this);
    GrdInput->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        ClsKalder::HelpText = FrmGroupBoringModel::HelpText();
        ClsKalder::HelpMsg(FrmGroupBoringModel::Caption());
    });
}

// Has to follow each change of the model's chosen list, because both the rows and the state of the
// delete button come from it.
void FrmGroupBoring::showChosen() {
    fillGrid(GrdInput, model_.Chosen, true, model_.WithKinds());
    cmdDelete->setEnabled(model_.DeleteEnabled());
}

// With the available list in use, inserting is the only action on offer; chosenFocused() is the
// counterpart.
void FrmGroupBoring::availableFocused() {
    cmdDelete->setEnabled(false);
    cmdInsert->setEnabled(true);
}

// Deleting also depends on the model here, so the button can stay off even though the list has the
// focus.
void FrmGroupBoring::chosenFocused() {
    cmdInsert->setEnabled(false);
    cmdDelete->setEnabled(model_.DeleteEnabled());
}

// Reacts only to a list gaining the focus, not to losing it. Otherwise the move from the list to
// the insert or delete button would disable the very button about to be pressed.
bool FrmGroupBoring::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == GrdPeloraList) availableFocused();
        if (watched == GrdInput) chosenFocused();
    }
    return QDialog::eventFilter(watched, event);
}

void FrmGroupBoring::cmdInsert_Click() {
    // The contiguous selection of whole rows makes a single range, so the first one covers it all.
    // Grid rows count from 0 and the model's from 1: rows 2 to 4 become Insert(3, 5).
    const auto ranges = GrdPeloraList->selectedRanges();
    if (ranges.isEmpty()) return;
    model_.Insert(ranges.front().topRow() + 1, ranges.front().bottomRow() + 1);
    showChosen();
}

void FrmGroupBoring::cmdDelete_Click() {
    // currentRow() is -1 without a current cell, which gives 0 here and ends the call before the
    // model is asked.
    const int r = GrdInput->currentRow() + 1;
    if (r < 1 || !model_.Delete(r)) return;
    showChosen();
    // Refilling replaces the rows, so the one above the deleted row is selected: after deleting r
    // = 3 that is grid row 1, the second boring. After deleting the first there is none above, and
    // nothing is selected here.
    if (r > 1) GrdInput->selectRow(r - 2);
}

// If the model refuses, the dialog just stays open; there is no text box to send the focus to.
void FrmGroupBoring::cmdOK_Click() {
    if (model_.Ok(chosen_, kinds_)) accept();
}

}  // namespace vornaboring
