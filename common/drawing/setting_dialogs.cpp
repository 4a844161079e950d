// Qt dialogs of the drawing settings.
#include "common/drawing/setting_dialogs.h"
#include "common/drawing/font_size_controls.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/setting_dialog_runner.h"
#include "platform/gdi/gdi.h"

namespace {

using P = VORNAPrograms;

// Colour values keep red in the lowest byte, then green, then blue: 0x808000 gives red 0, green
// 128, blue 128. This is the reverse of the usual RRGGBB reading, so a constant must be written
// blue first.
QColor colorOf(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The inverse of colorOf for the three channels. Alpha is dropped, so a colour that passes through
// here comes back opaque.
int32_t colorValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The colour box of the font dialog's effects (the sixteen basic colours and
// the item's own when it is none of them); its data are colour values.
QComboBox* addFontColorChoice(QFontDialog& dlg, int32_t color) {
    // The same byte order as colorOf: 0x0000FF is full red and 0xFF0000 full blue.
    static const int32_t basic[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                                      0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    auto* box = new QComboBox(&dlg);
    box->setObjectName("cboFontColor");
    auto swatch = [](int32_t c) {
        QPixmap pm(28, 12);
        pm.fill(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        return QIcon(pm);
    };
    // The items have no text, only a swatch and the value as user data. That data is what findData
    // compares below and what the font dialog reads back after OK.
    for (int32_t c : basic) box->addItem(swatch(c), QString(), c);
    int at = box->findData(color);
    // A colour outside the sixteen gets its own seventeenth entry and is selected. Otherwise
    // opening the dialog and pressing OK without touching the box would change the item's colour.
    if (at < 0) {
        box->addItem(swatch(color), QString(), color);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
    // beside the effects (strike-out, underline) when the dialog has that group
    QGroupBox* effects = nullptr;
    // The search is by structure, since the dialog's group boxes are not known by name here. The
    // last group that holds a check box wins; with none, the dialog's own layout takes the label
    // and the box.
    for (QGroupBox* g : dlg.findChildren<QGroupBox*>())
        if (!g->findChildren<QCheckBox*>().isEmpty()) effects = g;
    auto* label = new QLabel("اللون", &dlg);
    if (effects && effects->layout()) {
        effects->layout()->addWidget(label);
        effects->layout()->addWidget(box);
    } else if (dlg.layout()) {
        dlg.layout()->addWidget(label);
        dlg.layout()->addWidget(box);
    }
    return box;
}

// A child widget does not fill its background from its own palette unless autoFillBackground is
// on. Both roles are set because labels are filled from Window and tool buttons draw themselves
// with Button.
void paint(QWidget* w, int32_t color) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colorOf(color));
    pal.setColor(QPalette::Button, colorOf(color));
    w->setPalette(pal);
}

// A line edit as the input validation sees it.
class BoxInput : public KalderInputControl {
public:
    // The box is borrowed, not owned. validateBox creates the adapter on the stack for one
    // InputType call, so the box outlives it.
    explicit BoxInput(QLineEdit* box) : box_(box) {}
    std::string text() const override { return box_->text().toStdString(); }
    bool setText(const std::string& t) override {
        box_->setText(QString::fromStdString(t));
        return true;
    }
    bool setFocus() override {
        box_->setFocus();
        return true;
    }
    bool select(int start, int length) override {
        box_->setSelection(start, length);
        return true;
    }

private:
    QLineEdit* box_;
};

// Indexed by style minus one, for the style buttons and the preview label alike. Stored styles run
// from 1 to 5, so the order here fixes which button means which style.
const char* kStyleNames[5] = {"—————", "— — —", "· · · · ·", "— · — ·", "— · · —"};

}  // namespace

// ---- frame ----

SettingDialogBase::SettingDialogBase(SettingWorkingCopy& copy, const QString& caption, QWidget* parent)
    : QDialog(parent), w_(copy) {
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    setLayoutDirection(Qt::RightToLeft);
    CboItem = new QComboBox(this);
    CmdOK = new QPushButton("&نعم", this);
    CmdSave = new QPushButton("&حفظ", this);
    CmdCancel = new QPushButton("&إلغاء الأمر", this);
    cmdHelp = new QPushButton("&تعليمات", this);
    CboItem->setObjectName("CboItem");
    CmdOK->setObjectName("CmdOK");
    CmdSave->setObjectName("CmdSave");
    CmdCancel->setObjectName("CmdCancel");
    cmdHelp->setObjectName("cmdHelp");
    // Enter anywhere in the dialog therefore presses OK, except where keyPressEvent swallows it.
    CmdOK->setDefault(true);
    connect(CmdOK, &QPushButton::clicked, this, [this] { onOk(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { onSave(); });
    // Only this button takes back a font Save. Escape or the window's close button rejects the
    // dialog without clearing savedAppliesOnClose_, so applied() stays true after those.
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        savedAppliesOnClose_ = false;
        ok_ = false;
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ClsKalder::ShowHelp(helpTopic().toStdString(), w_.program); });
    // activated comes only from a user's choice, so putting the index back below does not call
    // this handler again. The list counts from 0 and CurrentItem from 1: with item 3 current,
    // index 2 is restored when the typed value is refused.
    connect(CboItem, &QComboBox::activated, this, [this](int i) {
        if (!takeLeftBox()) {
            CboItem->setCurrentIndex(CurrentItem - 1);
            return;
        }
        chooseItem(i);
    });
}

// Holds one box per dialog; a second call would replace the first. The slot returns a reference
// into the working copy, so takeLeftBox both compares with and writes through it. Call it before
// connecting the dialog's own returnPressed handler: Qt runs slots in connection order, and the
// text has to be noted before that handler moves the focus and so triggers editingFinished.
void SettingDialogBase::storeWhenLeft(QLineEdit* box, const QString& title, std::function<float&(int32_t)> slot) {
    leftBox_ = box;
    leftTitle_ = title;
    leftSlot_ = std::move(slot);
    connect(box, &QLineEdit::returnPressed, this, [this] {
        enterText_ = leftBox_->text();
        enterTaken_ = true;  // the same key press reaches keyPressEvent next
    });
    connect(box, &QLineEdit::editingFinished, this, [this] {
        // Cancel discards the dialog: no question about the box then
        if (QApplication::focusWidget() == CmdCancel) return;
        takeLeftBox();
    });
}

void SettingDialogBase::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The exchange clears the flag on whatever key comes next, so one Enter in the box swallows
    // one key event at most. Without this, QDialog would press the default button and the first
    // Enter would close the dialog.
    if (std::exchange(enterTaken_, false) && enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool SettingDialogBase::takeLeftBox() {
    // Dialogs that registered no box, and an empty item list, have nothing to hold back.
    if (!leftBox_ || CurrentItem < 1) return true;
    // the value as shown, or as Enter took it, is stored already
    const QString text = leftBox_->text();
    // The comparison is on text, not on numbers. With 0.9 stored, "0.9" passes untouched, while
    // "0.90" is validated and stored again. Skipping untouched text also keeps digits of the
    // stored float beyond the seven shown.
    if (text == numberText(leftSlot_(CurrentItem)) || text == enterText_) return true;
    // one refusal for one action: leaving the box for the list refuses once
    if (justRefused_) return false;
    if (!validateBox(leftBox_, leftTitle_)) {
        // The flag is reset from the event loop instead of here. Leaving the box and choosing in
        // the list can both call this method for one action, and the second call must still find
        // the flag set.
        justRefused_ = true;
        QTimer::singleShot(0, this, [this] { justRefused_ = false; });
        return false;
    }
    leftSlot_(CurrentItem) = boxValue(leftBox_);
    return true;
}

// Call this last in a derived constructor: it ends in the virtual showItem, which uses the derived
// controls. In the base constructor the call would reach only the empty base version. With n = 0
// the list stays empty, CurrentItem stays 0 and showItem is not called.
void SettingDialogBase::fillItems() {
    for (int32_t i = 1; i <= w_.n; ++i) CboItem->addItem(QString::fromStdString(w_.names[i]));
    CboItem->setCurrentIndex(0);
    chooseItem(0);
}

void SettingDialogBase::chooseItem(int comboIndex) {
    // The text Enter accepted belonged to the item shown before; the same text typed for the next
    // item has to be checked on its own.
    enterText_.clear();
    const std::string text = CboItem->itemText(comboIndex).toStdString();
    // The item is found by its name, and the first match wins. When nothing matches, CurrentItem
    // keeps its value and that item is shown again.
    for (int32_t i = 1; i <= w_.n; ++i)
        if (w_.names[i] == text) {
            CurrentItem = i;
            break;
        }
    if (CurrentItem >= 1) showItem();
}

float SettingDialogBase::boxValue(const QLineEdit* box) {
    return ClsKalder::CSngPrivate(KalderVariant(box->text().toStdString()));
}

bool SettingDialogBase::validateBox(QLineEdit* box, const QString& title) {
    BoxInput in(box);
    // InputType returns true for a refusal, hence the negation. The upper limit of 1E+38 lies
    // within the range of a float, so an accepted number fits the stored value.
    return !ClsKalder::InputType(in, InputTypeMode::InputSingle, 1E+38, 0, title.toStdString());
}

QString SettingDialogBase::numberText(float v) {
    char buf[32];
    // Widening 0.9f to double gives 0.899999976158142; rounding to seven significant digits prints
    // 0.9, and strtod turns that into the double nearest 0.9 for NumberText. snprintf and strtod
    // use the same C locale, so the decimal sign agrees between them.
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    return QString::fromStdString(ClsKalder::NumberText(std::strtod(buf, nullptr)));
}

QString SettingDialogBase::fixed2(double v) {
    // QString::number writes a point whatever the locale, so the comma is put in by hand: 0.6
    // becomes "0.60" or "0,60".
    QString s = QString::number(v, 'f', 2);
    if (ClsKalder::DecimalSystem() == SystemType::SystemComma) s.replace('.', ',');
    return s;
}

void SettingDialogBase::onOk() {
    // A refused box leaves the dialog open with neither flag changed.
    if (!finishInput()) return;
    ok_ = true;
    accept();
}

void SettingDialogBase::onSave() {
    if (!finishInput()) return;
    // Save leaves the dialog open. For fonts alone, a successful save also makes the caller take
    // the copy when the window is closed without OK; for the other kinds applied() still depends
    // on OK.
    if (SettingClass::SaveWorkingCopy(w_) && w_.kind == SettingKind::Font) savedAppliesOnClose_ = true;
}

// ---- lines ----

frmSetLine::frmSetLine(SettingWorkingCopy& copy, QWidget* parent) : SettingDialogBase(copy, "تهيئة الخطوط", parent) {
    auto* grid = new QGridLayout;
    // Fifteen swatches fill five rows of three: k = 7 lands in row 2, column 1. k is also the
    // value stored, a palette index and not a colour value as in the fill and font dialogs.
    for (int k = 0; k < 15; ++k) {
        ShpLine[k] = new QToolButton(this);
        ShpLine[k]->setFixedSize(18, 18);
        ShpLine[k]->setCheckable(true);
        paint(ShpLine[k], SettingClass::PaletteColor(k));
        grid->addWidget(ShpLine[k], k / 3, k % 3);
        connect(ShpLine[k], &QToolButton::clicked, this, [this, k] {
            // The arrays of the working copy count from 1, and CurrentItem is 0 while the list is
            // empty.
            if (CurrentItem < 1) return;
            w_.color[CurrentItem] = k;
            showItem();
        });
    }
    auto* styles = new QVBoxLayout;
    for (int k = 0; k < 5; ++k) {
        LinLineWidth[k] = new QToolButton(this);
        LinLineWidth[k]->setText(QString::fromUtf8(kStyleNames[k]));
        LinLineWidth[k]->setCheckable(true);
        styles->addWidget(LinLineWidth[k]);
        connect(LinLineWidth[k], &QToolButton::clicked, this, [this, k] {
            if (CurrentItem < 1) return;
            // Styles are stored from 1, buttons count from 0: the third button stores 3.
            w_.style[CurrentItem] = static_cast<int16_t>(k + 1);
            showItem();
        });
    }
    PicLineColor = new QLabel(this);
    PicLineColor->setFixedSize(40, 20);
    LinStyle = new QLabel(this);
    TxtLinewidth = new QLineEdit(this);
    TxtLinewidth->setObjectName("TxtLinewidth");
    UpDnUp = new QToolButton(this);
    UpDnUp->setArrowType(Qt::UpArrow);
    UpDnDown = new QToolButton(this);
    UpDnDown->setArrowType(Qt::DownArrow);
    storeWhenLeft(TxtLinewidth, "السمك", [this](int32_t i) -> float& { return w_.width[i]; });
    // Enter stores the value unchecked; finishInput validates it before OK or Save goes through.
    // The focus then rests on OK, so a second Enter confirms the dialog.
    connect(TxtLinewidth, &QLineEdit::returnPressed, this, [this] {
        if (CurrentItem >= 1) w_.width[CurrentItem] = boxValue(TxtLinewidth);
        CmdOK->setFocus();
    });
    connect(UpDnUp, &QToolButton::clicked, this, [this] {
        // The sum is written to the box first and read back, so the stored width is the rounded
        // one shown: 1.234 becomes "1.33". A refused value is not stored.
        TxtLinewidth->setText(fixed2(boxValue(TxtLinewidth) + 0.1));
        if (validateBox(TxtLinewidth, "السمك") && CurrentItem >= 1) w_.width[CurrentItem] = boxValue(TxtLinewidth);
    });
    connect(UpDnDown, &QToolButton::clicked, this, [this] {
        const float v = boxValue(TxtLinewidth);
        // The small margin absorbs float rounding so that 0.1 counts as the lower stop: 0.2 goes
        // to "0.10" and stays there, while 0.15 goes to "0.05" and then stops.
        if (v > 0.1f + 1e-6f) TxtLinewidth->setText(fixed2(v - 0.1));
        if (CurrentItem >= 1) w_.width[CurrentItem] = boxValue(TxtLinewidth);
    });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("خطوط", this));
    top->addWidget(CboItem);
    auto* mid = new QHBoxLayout;
    auto* colorBox = new QVBoxLayout;
    colorBox->addWidget(new QLabel("لون", this));
    colorBox->addWidget(PicLineColor);
    colorBox->addLayout(grid);
    auto* styleBox = new QVBoxLayout;
    styleBox->addWidget(new QLabel("نسق", this));
    styleBox->addWidget(LinStyle);
    styleBox->addLayout(styles);
    mid->addLayout(colorBox);
    mid->addLayout(styleBox);
    auto* width = new QHBoxLayout;
    width->addWidget(new QLabel("السمك [مم]", this));
    width->addWidget(TxtLinewidth);
    width->addWidget(UpDnUp);
    width->addWidget(UpDnDown);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdOK, CmdSave, CmdCancel, cmdHelp}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(mid);
    all->addLayout(width);
    all->addLayout(buttons);
    // Every control that showItem fills has to exist by now.
    fillItems();
}

void frmSetLine::showItem() {
    const int32_t i = CurrentItem;
    // Out-of-range values are repaired in the working copy itself, not just on screen, so OK hands
    // back the repaired ones. A colour of -1 or 16 becomes 0; a style of 0 or 9 becomes 1, which
    // keeps the kStyleNames index below between 0 and 4.
    if (w_.color[i] < 0 || w_.color[i] > 15) w_.color[i] = 0;
    if (w_.style[i] < 1 || w_.style[i] > 5) w_.style[i] = 1;
    paint(PicLineColor, SettingClass::PaletteColor(w_.color[i]));
    // White (15) has no swatch: none is marked.
    for (int k = 0; k < 15; ++k) ShpLine[k]->setChecked(k == w_.color[i]);
    // setChecked does not emit clicked, so marking the buttons here does not run their handlers.
    // It also undoes the toggle a checkable button makes by itself when the chosen one is clicked
    // again.
    for (int k = 0; k < 5; ++k) LinLineWidth[k]->setChecked(k + 1 == w_.style[i]);
    LinStyle->setText(QString::fromUtf8(kStyleNames[w_.style[i] - 1]));
    TxtLinewidth->setText(numberText(w_.width[i]));
}

bool frmSetLine::finishInput() {
    // Needed even though the box is checked on leaving, because Enter lets a value through
    // unchecked.
    if (!validateBox(TxtLinewidth, "السمك")) return false;
    if (CurrentItem >= 1) w_.width[CurrentItem] = boxValue(TxtLinewidth);
    return true;
}

QString frmSetLine::helpTopic() const { return w_.program == P::VORNAData ? "5_3_6_1" : "8_1"; }

// ---- fill colours ----

namespace {

// Lets a plain label react to a double click, for which QLabel has no signal. The label is made
// the filter's parent, so both are destroyed together.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(std::function<void()> act, QObject* parent) : QObject(parent), act_(std::move(act)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Other events go on to the label; the double click is consumed after the action has
        // returned.
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        act_();
        return true;
    }

private:
    std::function<void()> act_;
};

}  // namespace

frmPaintColors::frmPaintColors(SettingWorkingCopy& copy, QWidget* parent)
    : SettingDialogBase(copy, "لون التعبئة", parent) {
    auto* frame = new QGroupBox("لون التعبئة", this);
    PicPaintColor = new QLabel(frame);
    PicPaintColor->setFixedSize(60, 24);
    CmdSet = new QPushButton("ت&حديد اللون...", frame);
    auto* f = new QGridLayout(frame);
    f->addWidget(new QLabel("العنصر", frame), 0, 0);
    f->addWidget(CboItem, 0, 1, 1, 2);
    f->addWidget(new QLabel("لون", frame), 1, 0);
    f->addWidget(PicPaintColor, 1, 1);
    f->addWidget(CmdSet, 1, 2);
    // a double click on the preview chooses the colour as the button does
    PicPaintColor->installEventFilter(new DoubleClickFilter([this] { CmdSet->click(); }, PicPaintColor));
    connect(CmdSet, &QPushButton::clicked, this, [this] {
        if (CurrentItem < 1) return;
        int32_t c = w_.color[CurrentItem];
        // An installed hook replaces the Qt dialog entirely, since the lambda is called only in
        // the other branch. Either way c carries the current colour in and the chosen one out.
        const bool chosen = ColorDialogHook ? ColorDialogHook(this, c) : [&] {
            const QColor q = QColorDialog::getColor(colorOf(c), this);
            // QColorDialog returns an invalid colour on Cancel; c is left alone then.
            if (!q.isValid()) return false;
            c = colorValue(q);
            return true;
        }();
        if (!chosen) return;
        w_.color[CurrentItem] = c;
        showItem();
    });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdOK, CmdSave, CmdCancel, cmdHelp}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(frame);
    all->addLayout(buttons);
    fillItems();
}

// A colour goes into the working copy as soon as it is picked, so this dialog has no pending input
// and keeps the base finishInput.
void frmPaintColors::showItem() { paint(PicPaintColor, w_.color[CurrentItem]); }

QString frmPaintColors::helpTopic() const { return w_.program == P::VORNAData ? "5_3_6_2" : "8_2"; }

// ---- maximum ordinates ----

frmMaxOrdinate::frmMaxOrdinate(SettingWorkingCopy& copy, QWidget* parent)
    : SettingDialogBase(copy, "أقصى بعد", parent) {
    auto* frame = new QGroupBox("أقصى بعد:", this);
    txtOrdinate = new QLineEdit(frame);
    txtOrdinate->setObjectName("txtOrdinate");
    txtOrdinate->setMaxLength(10);
    UpDnUp = new QToolButton(frame);
    UpDnUp->setArrowType(Qt::UpArrow);
    UpDnDown = new QToolButton(frame);
    UpDnDown->setArrowType(Qt::DownArrow);
    // The label gives a size factor for VORNAData and millimetres for the other programs; the
    // stored number is handled the same way in both cases.
    LbLOrdinate = new QLabel(w_.program == P::VORNAData ? "معامل الحجم" : "[مم]", frame);
    auto* f = new QGridLayout(frame);
    f->addWidget(CboItem, 0, 0, 1, 4);
    f->addWidget(LbLOrdinate, 1, 0);
    f->addWidget(txtOrdinate, 1, 1);
    f->addWidget(UpDnUp, 1, 2);
    f->addWidget(UpDnDown, 1, 3);
    // Changing the item first takes the box's value for the item shown.
    disconnect(CboItem, &QComboBox::activated, this, nullptr);
    // This replaces the base handler. If both stayed connected, the base one would run first and
    // CurrentItem would already have moved when this one stores the box.
    connect(CboItem, &QComboBox::activated, this, [this](int i) {
        if (CurrentItem != 0) {
            if (!validateBox(txtOrdinate, "أقصى بعد:")) return;
            // Must come before chooseItem, whose showItem overwrites the box with the new item's
            // value.
            w_.value[CurrentItem] = boxValue(txtOrdinate);
        }
        chooseItem(i);
    });
    storeWhenLeft(txtOrdinate, "أقصى بعد:", [this](int32_t i) -> float& { return w_.value[i]; });
    connect(txtOrdinate, &QLineEdit::returnPressed, this, [this] {
        if (CurrentItem >= 1) w_.value[CurrentItem] = boxValue(txtOrdinate);
        CmdOK->setFocus();
    });
    connect(UpDnUp, &QToolButton::clicked, this, [this] {
        // Whole steps that keep the fraction: 12.5 becomes 13.5.
        txtOrdinate->setText(numberText(boxValue(txtOrdinate) + 1));
        if (validateBox(txtOrdinate, "أقصى بعد:") && CurrentItem >= 1) w_.value[CurrentItem] = boxValue(txtOrdinate);
    });
    connect(UpDnDown, &QToolButton::clicked, this, [this] {
        const float v = boxValue(txtOrdinate);
        // The stop is at 1: 2 goes to 1 and stays, 1.5 goes to 0.5 and stays.
        if (v > 1) txtOrdinate->setText(numberText(v - 1));
        if (CurrentItem >= 1) w_.value[CurrentItem] = boxValue(txtOrdinate);
    });
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {CmdOK, CmdSave, CmdCancel, cmdHelp}) buttons->addWidget(b);
    auto* all = new QHBoxLayout(this);
    all->addWidget(frame);
    all->addLayout(buttons);
    fillItems();
}

void frmMaxOrdinate::showItem() { txtOrdinate->setText(numberText(w_.value[CurrentItem])); }

bool frmMaxOrdinate::finishInput() {
    if (!validateBox(txtOrdinate, "أقصى بعد:")) return false;
    if (CurrentItem >= 1) w_.value[CurrentItem] = boxValue(txtOrdinate);
    return true;
}

QString frmMaxOrdinate::helpTopic() const {
    if (w_.program == P::VORNAData) return "5_3_6_3";
    return w_.program == P::VORNASection ? "7_2" : "8_3";
}

// ---- display values ----

frmflags::frmflags(SettingWorkingCopy& copy, QWidget* parent) : SettingDialogBase(copy, "إظهار القيم", parent) {
    // All items are shown at once as check rows, so the list of the base is unused: fillItems is
    // not called and CurrentItem stays 0.
    CboItem->hide();
    LstGroup = new QListWidget(this);
    ChkSelectAll = new QCheckBox("ت&حديد الكل", this);
    ChkSelectAll->setTristate(true);
    // Derives the "select all" box from the rows: with three rows, three ticks give checked, one
    // gives grey, none gives unchecked. guard_ is shared with the stateChanged handler below.
    // Setting the box here would otherwise make that handler overwrite the rows, and its row
    // changes would call back into this function halfway through the loop.
    auto syncBox = [this] {
        if (guard_) return;
        int on = 0;
        for (int k = 0; k < LstGroup->count(); ++k) on += LstGroup->item(k)->checkState() == Qt::Checked;
        guard_ = true;
        // The test for all rows comes first, so an empty list shows the box as checked.
        ChkSelectAll->setCheckState(on == LstGroup->count() ? Qt::Checked
                                    : on == 0               ? Qt::Unchecked
                                                            : Qt::PartiallyChecked);
        guard_ = false;
    };
    connect(LstGroup, &QListWidget::itemChanged, this, syncBox);
    connect(ChkSelectAll, &QCheckBox::clicked, this, [this] {
        // A click cycles through the three states; the grey one is never the user's choice.
        if (ChkSelectAll->checkState() == Qt::PartiallyChecked) ChkSelectAll->setCheckState(Qt::Checked);
    });
    connect(ChkSelectAll, &QCheckBox::stateChanged, this, [this](int state) {
        if (guard_ || state == Qt::PartiallyChecked) return;
        guard_ = true;
        // Only Unchecked and Checked get this far, so the state can be given to the rows as it is.
        for (int k = 0; k < LstGroup->count(); ++k) LstGroup->item(k)->setCheckState(static_cast<Qt::CheckState>(state));
        guard_ = false;
    });
    for (int32_t i = 1; i <= w_.n; ++i) {
        // Row k stands for item k + 1; finishInput relies on this order, so the list must not be
        // sorted.
        auto* item = new QListWidgetItem(QString::fromStdString(w_.names[i]), LstGroup);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(w_.flag[i] ? Qt::Checked : Qt::Unchecked);
    }
    LstGroup->setCurrentRow(0);
    // Rows added above have already updated the box through itemChanged; with no rows no signal
    // came, and this call sets it.
    syncBox();
    auto* buttons = new QVBoxLayout;
    // The element type is spelled out because the list mixes push buttons with a check box, from
    // which no common type could be deduced.
    for (QWidget* b : std::initializer_list<QWidget*>{CmdOK, CmdSave, CmdCancel, cmdHelp, ChkSelectAll})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* all = new QHBoxLayout(this);
    all->addWidget(LstGroup);
    all->addLayout(buttons);
}

bool frmflags::finishInput() {
    // Ticks reach the working copy only here, on OK or Save. The double bound keeps both the row
    // and the flag index in range.
    for (int k = 0; k < LstGroup->count() && k + 1 <= w_.n; ++k)
        w_.flag[k + 1] = LstGroup->item(k)->checkState() == Qt::Checked;
    return true;
}

QString frmflags::helpTopic() const { return w_.program == P::VORNAData ? "5_3_5_2" : "7_2"; }

// ---- fonts ----

frmFont::frmFont(SettingWorkingCopy& copy, QWidget* parent) : SettingDialogBase(copy, "خط", parent) {
    auto* frame = new QGroupBox("معامل الحجم للخط", this);
    txtFont = new QLineEdit(frame);
    txtFont->setObjectName("txtFont");
    UpDnUp = new QToolButton(frame);
    UpDnUp->setArrowType(Qt::UpArrow);
    UpDnDown = new QToolButton(frame);
    UpDnDown->setArrowType(Qt::DownArrow);
    auto* sample = new QGroupBox("معاينة", frame);
    LblAbc = new QLabel("أبجدهوز", sample);
    (new QVBoxLayout(sample))->addWidget(LblAbc);
    cmdFontName = new QPushButton("...&نوع الخط", frame);
    lblFontName = new QLabel(frame);
    lblFontName->setForegroundRole(QPalette::Highlight);
    cmdDefaultFont = new QPushButton("&الخط الافتراضي", this);
    // Resetting to the default font is offered only when the caller's copy asks for it.
    cmdDefaultFont->setVisible(w_.fontNameFlag);
    auto* f = new QGridLayout(frame);
    f->addWidget(new QLabel("العنصر", frame), 0, 0);
    f->addWidget(CboItem, 0, 1);
    f->addWidget(new QLabel("الحجم", frame), 0, 2);
    f->addWidget(txtFont, 0, 3);
    f->addWidget(UpDnUp, 0, 4);
    f->addWidget(UpDnDown, 0, 5);
    f->addWidget(sample, 1, 0, 2, 2);
    f->addWidget(cmdFontName, 1, 3, 1, 3);
    f->addWidget(lblFontName, 2, 2, 1, 4);
    f->addWidget(cmdDefaultFont, 3, 2, 1, 3);

    storeWhenLeft(txtFont, "معامل الحجم للخط", [this](int32_t i) -> float& { return w_.value[i]; });
    connect(txtFont, &QLineEdit::returnPressed, this, [this] {
        if (CurrentItem >= 1) w_.value[CurrentItem] = boxValue(txtFont);
        CmdOK->setFocus();
    });
    connect(UpDnUp, &QToolButton::clicked, this, [this] {
        txtFont->setText(fixed2(boxValue(txtFont) + 0.1));
        if (validateBox(txtFont, "معامل الحجم للخط") && CurrentItem >= 1) w_.value[CurrentItem] = boxValue(txtFont);
    });
    connect(UpDnDown, &QToolButton::clicked, this, [this] {
        const float v = boxValue(txtFont);
        if (v > 0.1f + 1e-6f) txtFont->setText(fixed2(v - 0.1));
        if (CurrentItem >= 1) w_.value[CurrentItem] = boxValue(txtFont);
    });
    connect(cmdFontName, &QPushButton::clicked, this, [this] {
        if (CurrentItem < 1) return;
        const int32_t i = CurrentItem;
        ClsKalGraphic::FontHeight = 12;
        // Filled by position, so the order must match the members of FontChoice. Several
        // neighbours share a type, and a swapped pair would still compile.
        FontChoice c{w_.face[i], w_.escapement[i], w_.weight[i], w_.color[i], w_.italic[i], w_.underline[i],
                     w_.strikeOut[i]};
        const bool chosen = FontDialogHook ? FontDialogHook(this, c) : [&] {
            QFont start(QString::fromStdString(c.face));
            // The Qt dialog is given only bold or not bold. After OK the weight is written back as
            // 700 or 400, so 600 starts as not bold and, if left so, returns as 400.
            start.setBold(c.weight >= 700);
            start.setItalic(c.italic);
            start.setUnderline(c.underline);
            start.setStrikeOut(c.strikeOut);
            QFontDialog dlg(start, this);
            // Hiding the size controls and adding the colour box work on Qt child widgets, which
            // the platform's native font dialog does not have.
            dlg.setOption(QFontDialog::DontUseNativeDialog);
            HideFontSizeControls(dlg);  // the size is the item's, in the box beside the button
            QComboBox* colors = addFontColorChoice(dlg, c.color);
            if (dlg.exec() != QDialog::Accepted) return false;
            const QFont q = dlg.selectedFont();
            c.color = colors->currentData().toInt();
            c.face = q.family().toStdString();
            c.weight = q.bold() ? 700 : 400;
            c.italic = q.italic();
            c.underline = q.underline();
            c.strikeOut = q.strikeOut();
            return true;
        }();
        if (!chosen) return;
        // The font state of the process keeps the choice; the size stays the item's.
        ClsKalGraphic::FontFaceName = c.face;
        ClsKalGraphic::FontEscapement = c.escapement;
        ClsKalGraphic::FontWeight = c.weight;
        ClsKalGraphic::FontItalicOut = c.italic;
        ClsKalGraphic::FontUnderlineOut = c.underline;
        ClsKalGraphic::FontStrikeOut = c.strikeOut;
        ClsKalGraphic::Font_Color = c.color;
        w_.face[i] = c.face, w_.escapement[i] = c.escapement, w_.weight[i] = c.weight, w_.color[i] = c.color;
        w_.italic[i] = c.italic, w_.underline[i] = c.underline, w_.strikeOut[i] = c.strikeOut;
        // showItem puts the stored size into the box. A size typed but not yet stored would be
        // lost, so the text is saved and put back; finishInput picks it up later.
        const QString size = txtFont->text();
        showItem();
        txtFont->setText(size);
    });
    connect(cmdDefaultFont, &QPushButton::clicked, this, [this] {
        if (CurrentItem < 1) return;
        const int32_t i = CurrentItem;
        // Unlike the font-name button, this resets the size as well, to 10. Face, styles and
        // colour go both to the process-wide font state and to the item, which keeps the two in
        // step.
        ClsKalGraphic::FontFaceName = "Simplified Arabic Fixed";
        ClsKalGraphic::FontEscapement = 0;
        ClsKalGraphic::FontWeight = 400;
        ClsKalGraphic::FontItalicOut = ClsKalGraphic::FontUnderlineOut = ClsKalGraphic::FontStrikeOut = false;
        ClsKalGraphic::Font_Color = 0;
        w_.face[i] = "Simplified Arabic Fixed", w_.escapement[i] = 0, w_.weight[i] = 400, w_.color[i] = 0;
        w_.italic[i] = w_.underline[i] = w_.strikeOut[i] = false;
        w_.value[i] = 10;
        showItem();
    });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdOK, CmdSave, CmdCancel, cmdHelp}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(frame);
    all->addLayout(buttons);
    fillItems();
}

void frmFont::showItem() {
    const int32_t i = CurrentItem;
    // The preview is drawn with the mapped face, while the label beside it shows the stored name
    // unchanged. The preview's 14 points are fixed and do not follow the size in the box.
    QFont f(QString::fromStdString(gdi::MapFaceName(w_.face[i])));
    f.setPointSize(14);
    f.setBold(w_.weight[i] != 400);
    f.setItalic(w_.italic[i]);
    f.setUnderline(w_.underline[i]);
    f.setStrikeOut(w_.strikeOut[i]);
    LblAbc->setFont(f);
    QPalette pal = LblAbc->palette();
    pal.setColor(QPalette::WindowText, colorOf(w_.color[i]));
    LblAbc->setPalette(pal);
    lblFontName->setText(QString::fromStdString(w_.face[i]));
    txtFont->setText(numberText(w_.value[i]));
}

bool frmFont::finishInput() {
    // Covers a size that Enter stored unchecked and one that the font-name button put back into
    // the box.
    if (!validateBox(txtFont, "معامل الحجم للخط")) return false;
    if (CurrentItem >= 1) w_.value[CurrentItem] = boxValue(txtFont);
    return true;
}

QString frmFont::helpTopic() const {
    switch (w_.program) {
        case P::VORNAData: return "5_3_6_4";
        case P::VORNAList: return "7_2";
        case P::VORNASection: return "8_2";
        default: return "8_4";
    }
}

// ---- runner ----

bool runSettingDialog(SettingWorkingCopy& copy) {
    std::unique_ptr<SettingDialogBase> dlg;
    // Each kind needs its case here: dlg starts out null and is dereferenced right after the
    // switch.
    switch (copy.kind) {
        case SettingKind::Line: dlg = std::make_unique<frmSetLine>(copy); break;
        case SettingKind::Paint: dlg = std::make_unique<frmPaintColors>(copy); break;
        case SettingKind::Ordinate: dlg = std::make_unique<frmMaxOrdinate>(copy); break;
        case SettingKind::Display: dlg = std::make_unique<frmflags>(copy); break;
        case SettingKind::Font: dlg = std::make_unique<frmFont>(copy); break;
    }
    // The hook runs before exec, which blocks until the dialog closes, so anything meant to drive
    // the dialog has to be arranged in it. The pointer is borrowed and valid only until this
    // function returns.
    if (SettingClass::DialogShownHook) SettingClass::DialogShownHook(dlg.get());
    dlg->exec();
    // The result of exec would not do: a font dialog that was saved and then closed by its window
    // button ends as rejected, yet its values apply.
    return dlg->applied();
}
