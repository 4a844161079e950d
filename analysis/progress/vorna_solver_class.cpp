/*
 * Arranges the solver's progress window and runs two dialogs, one to choose how the iteration ends
 * and one to report that it no longer converges. Layout is done in twips measured from the left
 * and then mirrored for the right-to-left forms. The static steps follow the run: FormLoadSetting
 * writes the texts, FirstStepSetting shows and arranges the window, StartCalculation swaps the bar
 * for the waiting label, and ComputationTime turns the window into the closing report. These steps
 * find controls by object name, so the names given in the FrmSolverProgress constructor are part
 * of the contract.
 */
#include "analysis/progress/vorna_solver_class.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

namespace {

// There are 1440 twips to the inch, so 15 per pixel corresponds to 96 pixels per inch.
constexpr int kTwipsPerPixel = 15;
// Cuts off the fraction, so a round trip can lose up to 14 twips: 2542.5 becomes pixel 169, which
// tw turns back into 2535.
int px(double twips) { return static_cast<int>(twips / kTwipsPerPixel); }
int tw(int pixels) { return pixels * kTwipsPerPixel; }

// The form's height from its controls: the lowest one and a margin of 120
// twips below it (a height in twips counted the caption bar too).
void fitHeightToControls(QWidget* form) {
    // Direct children only, since their geometry is relative to the form itself; hidden ones count
    // as well. QRect::bottom() is the last row inside the rectangle, hence the 1 added to it.
    int bottom = 0;
    for (const QWidget* c : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, c->geometry().bottom() + 1);
    form->setFixedSize(form->width(), bottom + px(120));
}
QString u8(const char* s) { return QString::fromUtf8(s); }
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Frame minus border of the window, in twips; Qt places children in the
// client area, where the mirrored positions need no such correction.
constexpr int kFrameCorrection = 0;

// Searches the whole widget tree below the form and ignores case, so cmdOK also finds a button
// named cmdOk. The result is null when nothing matches.
QWidget* control(QWidget* form, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

// Properties of a control in twips, as the layout reads and writes them.
struct Ctl {
    // Borrowed from the form, which must outlive this view. Values read back are multiples of 15,
    // because the position is really held in whole pixels.
    QWidget* w;
    int left() const { return tw(w->x()); }
    int top() const { return tw(w->y()); }
    int width() const { return tw(w->width()); }
    int height() const { return tw(w->height()); }
    void setLeft(int v) const { w->move(px(v), w->y()); }
    void setTop(int v) const { w->move(w->x(), px(v)); }
    void setWidth(int v) const { w->resize(px(v), w->height()); }
    // Labels and push buttons take the text; other widgets stay as they are. An unwrapped label
    // changes its width here, so set the caption before reading width() for the layout.
    void setCaption(const QString& text) const {
        if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(text);
            if (!l->wordWrap()) l->adjustSize();  // labels size to their text
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            b->setText(text);
        }
    }
};

// Throws instead of returning null, which lets the layout steps use the widget without a test.
Ctl need(QWidget* form, const char* name) {
    QWidget* w = control(form, name);
    if (!w) throw plat::VbError(plat::kErrInvalidCall, std::string("progress window lacks ") + name);
    return {w};
}

// Without a primary screen a size of 1024 by 768 pixels is assumed, that is 15360 by 11520 twips,
// so callers need no case of their own for it.
QSize screenTwips() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const QRect r = s ? s->geometry() : QRect(0, 0, 1024, 768);
    return {tw(r.width()), tw(r.height())};
}

// Uses the size without the window frame. A form 5850 twips wide on a screen of 1920 pixels goes
// to (28800 - 5850) / 2 = 11475 twips, pixel 765.
void centreOnScreen(QWidget* form) {
    const QSize screen = screenTwips();
    form->move(px((screen.width() - tw(form->width())) / 2.0), px((screen.height() - tw(form->height())) / 2.0));
}

// A line edit as a control for the validation.
class LineEditControl : public KalderInputControl {
public:
    // Does not own the edit. The dialogs create this adapter on the stack for a single validation,
    // while the edit belongs to the dialog.
    explicit LineEditControl(QLineEdit* edit) : edit_(edit) {}
    std::string text() const override { return edit_->text().toStdString(); }
    bool setText(const std::string& text) override {
        edit_->setText(qs(text));
        return true;
    }
    std::string name() const override { return edit_->objectName().toStdString(); }
    bool setFocus() override {
        edit_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    bool select(int start, int length) override {
        edit_->setSelection(start, length);
        return true;
    }

private:
    QLineEdit* edit_;
};

// Takes the left offset as in a left-to-right form and measures it from the right edge instead. A
// button at 4440 with width 1250 in a form of 5850 lands at 5850 - 4440 - 1250 = 160 twips, pixel
// 10.
void placeMirrored(QWidget* w, int parentWidthTw, int leftTw, int topTw, int widthTw, int heightTw) {
    w->setGeometry(px(parentWidthTw - leftTw - widthTw), px(topTw), px(widthTw), px(heightTw));
}

QFont dialogFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// A value in a display unit to the seven digits a 32-bit float holds, taken
// from the exact product (0.0001 m shows 0.1 mm, not 0.09999999).
QString sevenDigitText(double value) {
    const std::string text = BasGlobal::GeneralNumberText(value, 7);
    // Preset to the unrounded value, because from_chars leaves its target untouched when it cannot
    // read the text.
    double rounded = value;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return qs(ClsKalder::NumberText(rounded));
}

// A change of the iteration as the cycles' grid shows it: from 1 on its text to
// seven digits, below 1 with eleven decimals of the exact value.
std::string smallNoText(double value) {
    // Below 1 the fixed decimals keep two small changes comparable digit by digit: 0.00012 is
    // written as 0.00012000000. Zero and negative values take this form too.
    if (value >= 1) return sevenDigitText(value).toStdString();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.11f", value);
    return buf;
}

}  // namespace

// ---------------------------------------------------------------------------
// Progress window layout

void VORNASolverClass::FormLoadSetting(QWidget* FrmShow, const std::string& FrmCaption,
                                       const std::string& LblInfTextCaption) {
    // The ampersand put before a button text makes its first letter the keyboard shortcut.
    need(FrmShow, "LblFlashing").setCaption(u8("من فضلك انتظر!"));
    need(FrmShow, "cmdOK").setCaption(u8("&") + u8("إلغاء الأمر"));
    need(FrmShow, "CmdHelp").setCaption(u8("&") + u8("تعليمات"));
    FrmShow->setWindowTitle(qs(FrmCaption));
    need(FrmShow, "LblInfText").setCaption(qs(LblInfTextCaption));
}

// Fetches all its controls first, so a missing one throws before anything has moved. Positions are
// then set as in a left-to-right form and flipped in one pass at the end; a control moved after
// that pass would need its mirrored position directly.
void VORNASolverClass::FirstStepSetting(QWidget* FrmShow, const std::string& LblInfTextCaption) {
    const Ctl prb = need(FrmShow, "PrB"), stufe = need(FrmShow, "LblStufe"), time = need(FrmShow, "lbltime"),
              inf = need(FrmShow, "LblInfText"), flashing = need(FrmShow, "LblFlashing"),
              ok = need(FrmShow, "cmdOK");
    // Sets the size to 390 by 128 pixels again, undoing the widening of an earlier call. The
    // position is provisional, as centreOnScreen replaces it below.
    FrmShow->setGeometry(px(1875), px(2542.5), px(5850), px(1920));
    flashing.w->hide();
    FrmShow->show();
    stufe.w->show();
    prb.w->show();

    inf.setCaption(qs(LblInfTextCaption));
    inf.setLeft(120);
    inf.setTop(120);
    ok.setTop(960);
    ok.setLeft(4440);
    ok.w->setFocus(Qt::OtherFocusReason);

    int width = 5850;
    // The caption with a margin of 120 twips on either side. A caption of 7500 gives 7740, which
    // exceeds 5850 and widens the window to 516 pixels.
    int w = inf.width() + 240;
    if (w > 5850) {
        const int screenWidth = screenTwips().width();
        // Leaves at least 400 twips of the screen uncovered, even if the caption is then cut off.
        if (w + 400 > screenWidth) w = screenWidth - 400;
        width = w;
        FrmShow->resize(px(width), FrmShow->height());
        ok.setLeft(w - ok.width() - 240);
        prb.setLeft(120);
        // The bar starts at 120, so this width ends it 120 twips before the button. The button
        // must therefore have its new place already.
        prb.setWidth(ok.left() - 240);
    }
    time.setLeft(stufe.left());
    // Puts the time just above the stage label: with the constructor's sizes 720 - 255 - 40 = 425
    // twips, pixel 28.
    time.setTop(stufe.top() - time.height() - 40);
    centreOnScreen(FrmShow);

    // Right to left.
    const int W = tw(FrmShow->width()), b = kFrameCorrection;
    // The distance from the left edge becomes the distance from the right one: a caption at 120
    // with width 2400 in a form of 5850 moves to 3330. The step is its own inverse, so doing it
    // twice would put the control back on the left.
    inf.setLeft(W - inf.left() - inf.width() - b);
    ok.setLeft(W - ok.left() - ok.width() - b);
    flashing.setLeft(W - flashing.left() - flashing.width() - b);
    // The time, the bar and the stage label use the fixed offset 120 instead of their current
    // left, because the constructor has placed them mirrored already and flipping them again would
    // send them to the wrong side.
    time.setLeft(W - 120 - time.width() - b);
    prb.setLeft(W - 120 - prb.width() - b);
    stufe.setLeft(W - 120 - stufe.width() - b);
    BasGlobal::DefaultMousePointer();
}

// Used when no progress can be counted yet: the cancel button stays in reach while the label takes
// the place of the bar, the stage and the time.
void VORNASolverClass::StartCalculation(QWidget* FrmShow) {
    need(FrmShow, "PrB").w->hide();
    need(FrmShow, "LblStufe").w->hide();
    need(FrmShow, "lbltime").w->hide();
    need(FrmShow, "LblFlashing").w->show();
}

// Reuses the progress window as the final report. It expects FirstStepSetting to have run, since
// the help button copies the left of the OK button, which must be the mirrored one.
void VORNASolverClass::ComputationTime(QWidget* FrmShow, float StartTime) {
    const Ctl prb = need(FrmShow, "PrB"), stufe = need(FrmShow, "LblStufe"), time = need(FrmShow, "lbltime"),
              inf = need(FrmShow, "LblInfText"), flashing = need(FrmShow, "LblFlashing"),
              ok = need(FrmShow, "cmdOK"), help = need(FrmShow, "CmdHelp");
    prb.w->hide();
    stufe.w->hide();
    time.w->hide();
    help.setLeft(ok.left());
    help.w->show();
    ok.setCaption(u8("&") + u8("نعم"));
    flashing.w->show();
    flashing.setLeft(120);
    flashing.setTop(840);
    // Wrapping has to be off before the caption is set, because only an unwrapped label is resized
    // to its text, and the mirroring below needs that width.
    if (auto* l = qobject_cast<QLabel*>(inf.w)) l->setWordWrap(false);
    inf.setCaption(u8("زمن الحساب = ") + qs(GetElapsedTime(StartTime)));
    inf.setLeft(120);
    inf.setTop(480);
    flashing.setCaption(u8("انتهاء الحساب"));

    const int W = tw(FrmShow->width()), b = kFrameCorrection;
    inf.setLeft(W - inf.left() - inf.width() - b);
    flashing.setLeft(W - flashing.left() - flashing.width() - b);

    // Set before the events are processed, so that a click handled there already meets the
    // finished state.
    VORNAClass::Exitcontrol = SolvingState::EndSolving;
    centreOnScreen(FrmShow);
    QApplication::beep();
    QApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Times and numbers

float VORNASolverClass::SecondsSinceMidnight() {
    // A float near the end of the day resolves about 0.008 seconds, which is ample for times shown
    // in whole seconds.
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

std::string VORNASolverClass::GetElapsedTime(float StartTime) { return GetElapsedTime(StartTime, SecondsSinceMidnight()); }

// Both times are seconds since midnight. From 86390 to 50 the difference is -86340, and adding a
// day gives 60, shown as 00:01:00. At most one midnight can be recognised, so a run of 25 hours
// reads as one hour.
std::string VORNASolverClass::GetElapsedTime(float StartTime, float Now) {
    double diff = static_cast<double>(Now) - static_cast<double>(StartTime);
    if (diff < 0) diff += 86400.0;  // the run crossed midnight
    // Fractions are dropped, not rounded: 3725.9 becomes 3725, which splits into 62 minutes and 5
    // seconds and then into 01:02:05.
    const long long t = static_cast<long long>(std::trunc(diff));
    long long m = t / 60;
    const long long s = t - 60 * m;
    const long long h = m / 60;
    m -= 60 * h;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
    return buf;
}

// The single-precision counterpart of smallNoText with the same limit at 1; 0.5 comes out with
// eleven decimals. The text is returned through ZTxt.
void VORNASolverClass::FormatSmallNo(float Z, std::string& ZTxt) {
    if (Z >= 1.0f) {
        ZTxt = plat::vbWriteNumber(Z, plat::VbNumKind::Single);
        return;
    }
    ZTxt = plat::vbFormat(Z, "0.00000000000", plat::VbNumKind::Single);
}

// ---------------------------------------------------------------------------
// The windows

FrmSolverProgress::FrmSolverProgress(QWidget* parent) : QDialog(parent) {
    constexpr int formWidth = 5850;
    // CustomizeWindowHint drops the default title bar buttons, and since no close button is
    // requested, only the title remains.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setLayoutDirection(Qt::RightToLeft);
    setFont(dialogFont());
    resize(px(formWidth), px(1920));
    LblInfText = new QLabel(this);
    // The layout steps look the controls up by these names, so renaming one makes need() throw.
    // The widgets themselves are deleted with the dialog, their parent.
    LblInfText->setObjectName("LblInfText");
    LblInfText->move(px(120), px(120));
    LblStufe = new QLabel(this);
    LblStufe->setObjectName("LblStufe");
    placeMirrored(LblStufe, formWidth, 120, 720, 2400, 255);
    lbltime = new QLabel(this);
    lbltime->setObjectName("lbltime");
    placeMirrored(lbltime, formWidth, 120, 420, 2400, 255);
    PrB = new QProgressBar(this);
    PrB->setObjectName("PrB");
    PrB->setTextVisible(false);
    placeMirrored(PrB, formWidth, 120, 1020, 4080, 255);
    LblFlashing = new QLabel(this);
    LblFlashing->setObjectName("LblFlashing");
    LblFlashing->move(px(formWidth - 120 - 1500), px(840));
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName("cmdOK");
    placeMirrored(cmdOK, formWidth, 4440, 960, 1250, 375);
    CmdHelp = new QPushButton(this);
    CmdHelp->setObjectName("CmdHelp");
    placeMirrored(CmdHelp, formWidth, 4440, 480, 1250, 375);
    CmdHelp->hide();
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, px(1920) - 50, px(formWidth), 20);
    // The closing is handed over as a callback, so VORNAClass::OKCancel decides whether and when
    // the window goes.
    connect(cmdOK, &QPushButton::clicked, this, [this] { VORNAClass::OKCancel([this] { done(QDialog::Accepted); }); });
}

void FrmSolverProgress::closeEvent(QCloseEvent* event) {
    // Closing is the OK/Cancel rule of the button.
    event->ignore();
    // The close event itself is refused in every case; the window can go only through the button's
    // handler.
    cmdOK->click();
}

FrmIterPara::FrmIterPara(QWidget* parent) : QDialog(parent) {
    constexpr int formWidth = 4605;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setLayoutDirection(Qt::RightToLeft);
    setFont(dialogFont());
    setFixedSize(px(formWidth), px(2280) - 30);
    LblKon2 = new QLabel(this);
    LblKon2->setObjectName("LblKon2");
    Option1 = new QRadioButton(this);
    Option1->setObjectName("Option1");
    placeMirrored(Option1, formWidth, 120, 720, 1815 + 900, 255);
    txtAccuracy = new QLineEdit(this);
    txtAccuracy->setObjectName("txtAccuracy");
    placeMirrored(txtAccuracy, formWidth, 3240, 720, 1080, 285);
    Option2 = new QRadioButton(this);
    Option2->setObjectName("Option2");
    placeMirrored(Option2, formWidth, 120, 1200, 1695 + 900, 255);
    txtINr = new QLineEdit(this);
    txtINr->setObjectName("txtINr");
    placeMirrored(txtINr, formWidth, 3240, 1200, 1080, 285);
    cmdOk = new QPushButton(this);
    cmdOk->setObjectName("cmdOk");
    placeMirrored(cmdOk, formWidth, 120, 1800, 1250, 375);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName("cmdCancel");
    placeMirrored(cmdCancel, formWidth, 1680, 1800, 1250, 375);
    CmdHelp = new QPushButton(this);
    CmdHelp->setObjectName("CmdHelp");
    placeMirrored(CmdHelp, formWidth, 3240, 1800, 1250, 375);
    cmdOk->setDefault(true);
    cmdCancel->setAutoDefault(false);
    CmdHelp->setAutoDefault(false);
    // Must follow the placing of the controls. The buttons start at pixel 120 and are 25 high, so
    // 145 plus a margin of 8 makes the form 153 pixels high, replacing the provisional 122.
    fitHeightToControls(this);

    // The two radio buttons share a parent and exclude each other, so watching the first is enough
    // to keep exactly one of the fields enabled.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        txtAccuracy->setEnabled(on);
        txtINr->setEnabled(!on);
    });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        const std::string title = windowTitle().toStdString();
        // InputType returns true for a refused entry. Cycles are checked against 32000 and 1,
        // which fits the int16_t handed back by ShowIterPara, and the accuracy against 1e38 and 0,
        // which stays below the largest float of about 3.4e38.
        bool rejected = false;
        if (Option2->isChecked()) {
            LineEditControl c(txtINr);
            rejected = ClsKalder::InputType(c, InputTypeMode::InputInteger, 32000, 1, title);
        } else {
            LineEditControl c(txtAccuracy);
            rejected = ClsKalder::InputType(c, InputTypeMode::InputSingle, 1e38, 0, title);
        }
        // The dialog stays open for a correction, and the flag that marks a confirmed choice is
        // not yet set.
        if (rejected) return;
        ClsKalder::chooseControl = true;
        // Has to precede accept(), so that closeEvent no longer refuses to close.
        closing_ = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // chooseControl is left false here, which is how ShowIterPara recognises the cancel.
        closing_ = true;
        reject();
    });
    connect(CmdHelp, &QPushButton::clicked, this,
            [] { ClsKalder::ShowHelp("6_16", VORNAPrograms::VORNASolver); });
}

void FrmIterPara::keyPressEvent(QKeyEvent* event) {
    // QDialog would take Escape as a rejection and close, so the key is caught before the base
    // class sees it.
    if (event->key() == Qt::Key_Escape) {
        CmdHelp->click();  // Escape answers the help button
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmIterPara::closeEvent(QCloseEvent* event) {
    if (!closing_) event->ignore();  // no close box
}

// Offers no choice that the caller could read: the OK button just closes it, and the details are
// reached through the help button.
FrmNoConv::FrmNoConv(QWidget* parent) : QDialog(parent) {
    constexpr int formWidth = 4200;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setLayoutDirection(Qt::RightToLeft);
    setFont(dialogFont());
    setFixedSize(px(formWidth), px(1200) - 30);
    LblKon2 = new QLabel(this);
    LblKon2->setObjectName("LblKon2");
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName("cmdOK");
    placeMirrored(cmdOK, formWidth, 120, 720, 1335, 375);
    CmdHelp = new QPushButton(this);
    CmdHelp->setObjectName("CmdHelp");
    placeMirrored(CmdHelp, formWidth, 2640, 720, 1335, 375);
    cmdOK->setDefault(true);
    CmdHelp->setAutoDefault(false);
    // Here the buttons end at pixel 48 + 25 = 73, so the form becomes 81 pixels high.
    fitHeightToControls(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        closing_ = true;
        accept();
    });
    // HelpTitle is read at the moment of the click, so ShowNoConvMessage has to store it before
    // the dialog runs.
    connect(CmdHelp, &QPushButton::clicked, this, [] { ClsKalder::HelpMsg(ClsKalder::HelpTitle); });
}

void FrmNoConv::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CmdHelp->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmNoConv::closeEvent(QCloseEvent* event) {
    // Until OK has set the flag, close requests from the window system are ignored.
    if (!closing_) event->ignore();
}

// ---------------------------------------------------------------------------
// The dialogs

void VORNASolverClass::ShowIterPara(float& Accuracy, int16_t& INr, int16_t& OptStart,
                                    const std::string& StrUnit_LengthSymb, double DblUnit_LengthFactor) {
    // Both are reset up front, so a cancelled dialog leaves OptStart at 0 and an earlier
    // confirmation cannot count for this one. Accuracy and INr are overwritten with the defaults
    // below even when the user cancels.
    ClsKalder::chooseControl = false;
    OptStart = 0;
    try {
        FrmIterPara dialog(QApplication::activeWindow());
        dialog.setWindowTitle(u8("إعدادات التكرار"));
        dialog.cmdOk->setText(u8("&") + u8("نعم"));
        dialog.cmdCancel->setText(u8("&") + u8("إلغاء الأمر"));
        dialog.CmdHelp->setText(u8("&") + u8("تعليمات"));
        dialog.Option2->setText(u8("عدد مرات التكرار"));
        dialog.Option1->setText(u8("الدقة") + "  " + qs(StrUnit_LengthSymb));
        dialog.LblKon2->setText(u8("أي خيار ينهي إجراء التكرار؟"));
        dialog.LblKon2->adjustSize();
        dialog.LblKon2->move(dialog.width() - px(120) - dialog.LblKon2->width(), px(240));
        Accuracy = 0.0001f;
        INr = 10;
        // The stored value is in the base unit and the shown one in the display unit. With a
        // factor of 1000 the float nearest to 0.0001 gives about 0.09999999747, which seven digits
        // turn into 0.1.
        dialog.txtAccuracy->setText(sevenDigitText(static_cast<double>(Accuracy) * DblUnit_LengthFactor));
        dialog.txtINr->setText(QString::number(INr));
        dialog.Option1->setChecked(true);
        dialog.txtINr->setEnabled(false);
        const QString shownAccuracy = dialog.txtAccuracy->text();
        dialog.exec();
        // an accuracy left as shown keeps its value, not the one its text reads back as
        const bool accuracyTyped = dialog.txtAccuracy->text() != shownAccuracy;
        if (!ClsKalder::chooseControl) return;
        const char sep = ClsKalder::DecimalSystem() == SystemType::SystemComma ? ',' : '.';
        if (dialog.Option1->isChecked()) {
            const auto v = BasGlobal::ParseLocaleNumber(dialog.txtAccuracy->text().toStdString(), sep);
            OptStart = static_cast<int16_t>(SolvingState::EndSolvingByAccuracy);
            // Converts back to the base unit: 0.5 typed with a factor of 1000 gives 0.0005. Text
            // that cannot be read counts as 0.
            if (accuracyTyped) Accuracy = static_cast<float>(v.value_or(0.0) / DblUnit_LengthFactor);
        } else {
            const auto v = BasGlobal::ParseLocaleNumber(dialog.txtINr->text().toStdString(), sep);
            OptStart = static_cast<int16_t>(SolvingState::EndSolvingByCycleNo);
            INr = plat::vbCInt(v.value_or(0.0));
        }
    } catch (...) {
        Global::HandleError();
    }
}

// The dialog shows a single sentence; the figures go into the shared help text that its help
// button opens. The values are written without conversion, so they must arrive in the unit named
// by LengthSymb. Cycle Iter belongs to Delta and the one before it to DeltaOld.
void VORNASolverClass::ShowNoConvMessage(int16_t Iter, double Accuracy, double Delta, double DeltaOld,
                                         const std::string& LengthSymb) {
    try {
        const std::string CR = "\r";
        const std::string unit = LengthSymb.empty() ? std::string() : " " + LengthSymb;
        const std::string delta = smallNoText(Delta) + unit, deltaOld = smallNoText(DeltaOld) + unit;
        ClsKalder::HelpText =
            "تَحكم الدقة على سير تقارب الحل. يتم اعتبار أن الحل متباعد إذا كانت الدقة من الخطوة i+1 أكبر من تلك في "
            "الخطوة السابقة i." + CR + CR +
            "هنا في هذا المشروع، وجد أن إجراء التكرار لم يعد يتقارب بعد." + CR + CR + "حيث:" + CR +
            "أن الدقة لدورة التكرار الحالية رقم " + std::to_string(Iter) + " = " + delta + CR + CR + "بينما:" + CR +
            "أن الدقة لدورة التكرار السابقة رقم " + std::to_string(Iter - 1) + " = " + deltaOld + CR + CR +
            "بالضغط الآن على زر ’إنهاء’ في القائمة التالية، فإن إجراء التكرار سوف يتوقف وسوف يتم حفظ نتائج دورة "
            "التكرار رقم " + std::to_string(Iter) + CR + CR +
            "بالضغط على زر ’متابعة’، فإن إجراء التكرار سوف يستمر حتى يتم الضغط على زر ’إنهاء’." + CR + CR +
            "يتم توقف التكرار أيضاً، عندما تصل الدقة إلى القيمة " + sevenDigitText(Accuracy).toStdString() + unit +
            " التي تم تحديدها سالفاً عند بدء الحل.";
        FrmNoConv dialog(QApplication::activeWindow());
        dialog.setWindowTitle(u8("اختبار التقارب"));
        dialog.cmdOK->setText(u8("&") + u8("نعم"));
        dialog.CmdHelp->setText(u8("&") + u8("تعليمات"));
        dialog.LblKon2->setText(u8("لم يحدث تقارب في الخطوة الأخيرة!"));
        dialog.LblKon2->adjustSize();
        // The label must have its final width by now, since its left is counted back from the
        // right edge with a gap of 32 pixels.
        dialog.LblKon2->move(dialog.width() - px(480) - dialog.LblKon2->width(), px(240));
        ClsKalder::HelpTitle = dialog.windowTitle().toStdString();
        dialog.exec();
    } catch (...) {
        // A failure is reported here and does not reach the running iteration.
        Global::HandleError();
    }
}
