/*
 * Builds three small modal windows for editing a page number, a zoom percentage and up to four
 * title lines. A Show function creates the window on the stack, fills it from the caller's
 * variables, centres it and runs it with exec. The outcome travels through the shared flag
 * ClsKalder::chooseControl: it is cleared before the window opens, the OK button sets it, and the
 * Show function reads it afterwards, before it copies text back. Event filters on the text boxes
 * decide where Enter leads and when the custom zoom option is taken.
 */
#include "common/dialogs/graphic_dialogs.h"
#include "common/ui/focused_button_enter.h"
#include "common/ui/line_edit_input.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include "common/core/cls_kalder.h"
#include "common/dialogs/dialog_layout.h"
#include "platform/core/vb_number.h"

using namespace kaldlg;

namespace {

// Covers Return and the keypad's Enter, which Qt reports as two different keys. The type is tested
// first because the cast is valid only for key events.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Gives the window a fixed size, which suits widgets placed at absolute positions, and a font and
// right-to-left direction that the child widgets inherit.
void setupDialog(QDialog* d, int widthTw, int heightTw) {
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                      Qt::WindowTitleHint);
    d->setLayoutDirection(Qt::RightToLeft);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    d->setFont(f);
    d->setFixedSize(px(widthTw), px(heightTw) - 30);
}

QPushButton* button(QWidget* parent, const QString& text, int formWidth, int left, int top, int height) {
    auto* b = new QPushButton(text, parent);
    // An auto-default button would react to Enter while a text box has the focus, so that is
    // turned off; a form that wants it names its default button itself, as FrmZoom does.
    b->setAutoDefault(false);
    kalui::enterClicksWhenFocused(b);
    placeMirrored(b, formWidth, left, top, 1250, height);
    return b;
}

// The topic of the running drawing program, as listed for the two dialogs.
std::string topicOf(const char* graphic, const char* section, const char* boring) {
    // Read at the moment of the click, since both callers call this inside the Help handler. A
    // program outside the listed ones gets an empty topic.
    switch (ClsKalder::VORNAProg) {
    case VORNAPrograms::VORNAGraphic: return graphic;
    case VORNAPrograms::VORNASection: return section;
    case VORNAPrograms::VORNAPELORA:
    case VORNAPrograms::ProgPELORA: return boring;
    default: return {};
    }
}

// The whole number in a text, when it is one within the 16-bit range.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    // toInt refuses empty text and fractions, so "" and "12.5" give nullopt; "40000" parses but
    // fails the range test.
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < -32768 || v > 32767) return std::nullopt;
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// Page number

FrmPageNo::FrmPageNo(QWidget* parent) : QDialog(parent) {
    constexpr int W = 3585;
    setupDialog(this, W, 1740);
    txtPageNo = new QLineEdit(this);
    txtPageNo->setObjectName("txtPageNo");
    txtPageNo->setMaxLength(12);
    placeMirrored(txtPageNo, W, 1200, 360, 615, 280);
    txtPageNo->installEventFilter(this);
    Label23 = new QLabel(this);
    placeMirrored(Label23, W, 360, 360, 800, 280);
    CmdOK = button(this, captionYes(), W, 2160, 240, 360);
    CmdCancel = button(this, captionCancel(), W, 2160, 720, 355);
    cmdHelp = button(this, captionHelp(), W, 2160, 1200, 375);
    CmdOK->setObjectName("CmdOK");
    CmdCancel->setObjectName("CmdCancel");
    cmdHelp->setObjectName("cmdHelp");
    // Only the two buttons write the flag. Escape and the window's close box end in reject()
    // without passing here, so the false set by ShowPageNo stands and counts as a cancel.
    connect(CmdOK, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = true;
        accept();
    });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = false;
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [] { ClsKalder::ShowHelp(topicOf("7_7", "7_6", "7_5")); });
}

bool FrmPageNo::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves the focus to OK without accepting yet; returning true keeps the key from
    // QDialog's own handling.
    if (watched == txtPageNo && isEnter(event)) {
        CmdOK->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Zoom

FrmZoom::FrmZoom(QWidget* parent) : QDialog(parent) {
    constexpr int W = 4320, FW = 4095;
    setupDialog(this, W, 2130);
    Frame1 = new QGroupBox(u8("تخصيص %"), this);
    placeMirrored(Frame1, W, 120, 120, FW, 1455);
    const int lefts[5] = {120, 840, 1560, 2400, 3240};
    for (int i = 0; i < 5; ++i) {
        OptZ[i] = new QRadioButton(QString::number(kPresets[i]) + " %", Frame1);
        OptZ[i]->setObjectName(QString("OptZ%1").arg(kPresets[i]));
        placeMirrored(OptZ[i], FW, lefts[i], 360, 800, 255);
        // The handler hangs on clicked, which a setChecked call from code doesn't emit, so a
        // preset writes its number only when the user picks it. It uses txtZoom, which is created
        // further down but exists by the time of a click.
        connect(OptZ[i], &QRadioButton::clicked, this, [this, i] { txtZoom->setText(QString::number(kPresets[i])); });
    }
    OptAndere = new QRadioButton(u8("مخصص"), Frame1);
    placeMirrored(OptAndere, FW, 120, 960, 900, 255);
    txtZoom = new QLineEdit(Frame1);
    txtZoom->setObjectName("txtZoom");
    txtZoom->setMaxLength(10);
    placeMirrored(txtZoom, FW, 1080, 960, 645, 280);
    txtZoom->installEventFilter(this);
    UpDnZoomUp = new QToolButton(Frame1);
    UpDnZoomUp->setArrowType(Qt::UpArrow);
    placeMirrored(UpDnZoomUp, FW, 1740, 960, 240, 142);
    UpDnZoomDown = new QToolButton(Frame1);
    UpDnZoomDown->setArrowType(Qt::DownArrow);
    placeMirrored(UpDnZoomDown, FW, 1740, 1103, 240, 142);
    connect(UpDnZoomUp, &QToolButton::clicked, this, [this] { stepZoom(10); });
    connect(UpDnZoomDown, &QToolButton::clicked, this, [this] { stepZoom(-10); });
    cmdOk = button(this, captionYes(), W, 120, 1680, 375);
    // The text box filter lets Enter through, so Enter in txtZoom reaches this default button and
    // runs the check below.
    cmdOk->setDefault(true);
    cmdCancel = button(this, captionCancel(), W, 1560, 1680, 375);
    cmdHelp = button(this, captionHelp(), W, 3000, 1680, 375);
    cmdOk->setObjectName("cmdOk");
    cmdCancel->setObjectName("cmdCancel");
    cmdHelp->setObjectName("cmdHelp");
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (rejectZoom()) return;
        ClsKalder::chooseControl = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = false;
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        ClsKalder::HelpText = "من خلال الأمر ’إطار’، يتم تحديد مقاس الرسمة على الشاشة.\r"
                              "يمكن إظهار الرسمة بأي مقاس بتحديد النسبة المئوية للإطار.";
        ClsKalder::HelpMsg(ss(windowTitle()));
    });
    // Runs once the event loop is going, after ShowZoom has filled the box. The window thus opens
    // with the custom option checked, even when the zoom equals a preset such as 75.
    QTimer::singleShot(0, this, [this] {
        txtZoom->setFocus(Qt::OtherFocusReason);
        OptAndere->setChecked(true);
    });
}

bool FrmZoom::rejectZoom() {
    LineEditInput c(txtZoom);
    return ClsKalder::InputType(c, InputTypeMode::InputInteger, 32000, 0.1, ss(windowTitle()));
}

void FrmZoom::stepZoom(int delta) {
    const auto v = wholeNumber(txtZoom->text());
    // Beeps and leaves the text alone when it is no whole number, or when a step down would go
    // below zero: 9 with -10 is refused, 10 gives 0.
    if (!v || (delta < 0 && *v < 10)) {
        QApplication::beep();
        return;
    }
    txtZoom->setText(QString::number(*v + delta));
    txtZoom->setFocus(Qt::OtherFocusReason);
    OptAndere->setChecked(true);
}

bool FrmZoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtZoom) {
        if (event->type() == QEvent::FocusIn) OptAndere->setChecked(true);
        if (event->type() == QEvent::MouseButtonPress) {
            // Bad text is reported on the press itself. With accepted text a checked preset must
            // match the box: 75 checked and 80 in the box switches to the custom option. The event
            // is still passed on, so the caret is placed as usual.
            if (!rejectZoom()) {
                const auto v = wholeNumber(txtZoom->text());
                for (int i = 0; i < 5; ++i)
                    if (OptZ[i]->isChecked() && (!v || *v != kPresets[i])) OptAndere->setChecked(true);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Titles

FrmTitel::FrmTitel(QWidget* parent) : QDialog(parent) {
    constexpr int W = 6585, FW = 6375;
    setupDialog(this, W, 3450);
    // Builds one frame with two labelled lines. The pointers come in by reference because the
    // members are assigned here, and both boxes get the event filter that drives the Enter key.
    auto group = [&](QGroupBox*& box, const QString& title, int top, QLabel*& l1, QLabel*& l2, QLineEdit*& t1,
                     QLineEdit*& t2, const QString& c1, const QString& c2) {
        box = new QGroupBox(title, this);
        placeMirrored(box, W, 120, top, FW, 1215);
        l1 = new QLabel(c1, box);
        placeMirrored(l1, FW, 240, 360, 600, 285);
        l2 = new QLabel(c2, box);
        placeMirrored(l2, FW, 240, 720, 600, 285);
        t1 = new QLineEdit(box);
        placeMirrored(t1, FW, 840, 360, 5415, 285);
        t2 = new QLineEdit(box);
        placeMirrored(t2, FW, 840, 720, 5415, 285);
        for (QLineEdit* t : {t1, t2}) {
            t->setMaxLength(100);
            t->installEventFilter(this);
        }
    };
    group(FraParData, u8("عنوان أعلى الرسم"), 120, Panel3D2, Panel3D3, txtTitelUe1, txtTitelUe2, u8("ع-عنوان1"),
          u8("ع-عنوان2"));
    group(Frame1, u8("عنوان أسفل الرسم"), 1560, LblUTitel1, LblUTitel2, txtTitelU1, txtTitelU2, u8("س-عنوان1"),
          u8("س-عنوان2"));
    CmdOK = button(this, captionYes(), W, 120, 3000, 360);
    CmdCancel = button(this, captionCancel(), W, 1800, 3000, 355);
    cmdNeu = button(this, captionNew(), W, 3480, 3000, 360);
    cmdHelp = button(this, captionHelp(), W, 5280, 3000, 375);
    CmdOK->setObjectName("CmdOK");
    CmdCancel->setObjectName("CmdCancel");
    cmdNeu->setObjectName("cmdNeu");
    cmdHelp->setObjectName("cmdHelp");
    txtTitelUe1->setObjectName("txtTitelUe1");
    txtTitelUe2->setObjectName("txtTitelUe2");
    txtTitelU1->setObjectName("txtTitelU1");
    txtTitelU2->setObjectName("txtTitelU2");
    connect(CmdOK, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = true;
        accept();
    });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = false;
        reject();
    });
    connect(cmdNeu, &QPushButton::clicked, this, [this] {
        for (QLineEdit* t : {txtTitelUe1, txtTitelUe2, txtTitelU1, txtTitelU2}) t->clear();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [] { ClsKalder::ShowHelp(topicOf("7_6", "7_5", "7_4")); });
}

bool FrmTitel::eventFilter(QObject* watched, QEvent* event) {
    // The filter sits on the four title boxes only, so an Enter that gets here belongs to one of
    // them and is consumed. Enter walks down the lines to OK; from the second upper line it skips
    // a disabled lower frame, whose boxes can't take the focus.
    if (!isEnter(event)) return QDialog::eventFilter(watched, event);
    if (watched == txtTitelUe1) txtTitelUe2->setFocus();
    else if (watched == txtTitelUe2) (Frame1->isEnabled() ? static_cast<QWidget*>(txtTitelU1) : CmdOK)->setFocus();
    else if (watched == txtTitelU1) txtTitelU2->setFocus();
    else if (watched == txtTitelU2) CmdOK->setFocus();
    return true;
}

// ---------------------------------------------------------------------------
// The members

bool KalGraphicDialogs::ShowPageNo(std::string& Seite) {
    // Cleared first so that closing without a button, or an exception, can't leave an old true
    // behind.
    ClsKalder::chooseControl = false;
    try {
        FrmPageNo form(QApplication::activeWindow());
        const QString caption = qs(ClsKalder::ResolveString("|1رقم الصفحة"));
        form.setWindowTitle(caption);
        form.Label23->setText(caption);
        form.txtPageNo->setText(qs(Seite));
        centreWindow(&form);
        form.exec();
        if (!ClsKalder::chooseControl) return true;
        Seite = ss(form.txtPageNo->text());
        return false;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return true;
    }
}

bool KalGraphicDialogs::ShowZoom(float& ScalePercentage) {
    ClsKalder::chooseControl = false;
    try {
        FrmZoom form(QApplication::activeWindow());
        form.setWindowTitle(qs(ClsKalder::ResolveString("|1تخصيص %")));
        // The percent as the factor shows it in single precision.
        const float percent = ScalePercentage * 100.0f;
        // The Single is written as text and read again before the fraction is cut off, so the
        // whole part comes from the number as displayed: a factor of 1.255 gives 125.5 and the box
        // shows 125.
        const double shown = plat::vbParseNumber(plat::vbWriteNumber(percent, plat::VbNumKind::Single)).value_or(0);
        form.txtZoom->setText(QString::number(static_cast<long long>(std::trunc(shown))));
        BasGlobal::DefaultMousePointer();
        centreWindow(&form);
        form.exec();
        if (!ClsKalder::chooseControl) return true;
        const auto v = wholeNumber(form.txtZoom->text());
        // The box holds percent, the caller a factor: 150 becomes 1.5.
        ScalePercentage = static_cast<float>(v.value_or(0) * 0.01);
        return false;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return true;
    }
}

bool KalGraphicDialogs::ShowTitel(std::string& TitelUe1, std::string& TitelUe2, std::string& TitelU1,
                                  std::string& TitelU2, const KalderVariant& controlInitGraphic) {
    ClsKalder::chooseControl = false;
    try {
        FrmTitel form(QApplication::activeWindow());
        form.setWindowTitle(qs(ClsKalder::ResolveString("|1عنوان")));
        form.txtTitelUe1->setText(qs(TitelUe1));
        form.txtTitelUe2->setText(qs(TitelUe2));
        form.txtTitelU1->setText(qs(TitelU1));
        form.txtTitelU2->setText(qs(TitelU2));
        // The frame's disabled state also steers Enter past these lines in FrmTitel::eventFilter.
        // The caller's lower titles are lost only after OK, since a cancel returns before the
        // write-back.
        if (ClsKalder::CSngPrivate(controlInitGraphic) == 0.0f) {
            form.Frame1->setEnabled(false);
            form.txtTitelU1->clear();
            form.txtTitelU2->clear();
        }
        centreWindow(&form);
        form.exec();
        if (!ClsKalder::chooseControl) return true;
        TitelUe1 = ss(form.txtTitelUe1->text());
        TitelUe2 = ss(form.txtTitelUe2->text());
        TitelU1 = ss(form.txtTitelU1->text());
        TitelU2 = ss(form.txtTitelU2->text());
        return false;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return true;
    }
}
