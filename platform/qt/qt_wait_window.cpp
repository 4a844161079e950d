/*
 * Builds a small fixed-size wait window and handles its blinking sign, its cancel button and its
 * closing. The constructor places the controls from twip coordinates, mirrored for right to left.
 * The first showing queues the job, so that it starts from the event loop. Escape and the button
 * both lead to onCancel(), which reports the cancel and may close the window. Close events are
 * ignored except while closeWindow() runs.
 */
#include "platform/qt/qt_wait_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kFormWidth = 5760;
int px(int twips) { return twips / kTwipsPerPixel; }
// Takes coordinates measured from the right edge. The cancel button, at 4440 and 1250 wide, gets x
// = (5760 - 4440 - 1250) / 15 = 4 pixels, as integer division drops the rest.
void placeMirrored(QWidget* w, int leftTw, int topTw, int widthTw, int heightTw) {
    w->setGeometry(px(kFormWidth - leftTw - widthTw), px(topTw), px(widthTw), px(heightTw));
}
QString u8(const char* s) { return QString::fromUtf8(s); }
const char* const kPleaseWait = "من فضلك انتظر!";

// The two frames of the blinking sign: an hourglass, sand above or below.
QPixmap hourglass(bool sandAbove) {
    QPixmap pm(17, 17);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    const QPointF glass[] = {{3, 1}, {14, 1}, {9, 8.5}, {14, 16}, {3, 16}, {8, 8.5}};
    p.setBrush(Qt::white);
    p.drawPolygon(glass, 6);
    p.setBrush(QColor(210, 160, 40));
    p.setPen(Qt::NoPen);
    if (sandAbove) {
        const QPointF sand[] = {{4.5, 2.5}, {12.5, 2.5}, {8.5, 7.5}};
        p.drawPolygon(sand, 3);
    } else {
        const QPointF sand[] = {{8.5, 10}, {12.5, 15}, {4.5, 15}};
        p.drawPolygon(sand, 3);
    }
    return pm;
}

}  // namespace

FrmWaitMessage::FrmWaitMessage(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(kFormWidth), px(1440) - 30);
    setLayoutDirection(Qt::RightToLeft);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);

    Lblmessage = new QLabel(this);
    Lblmessage->setObjectName("Lblmessage");
    Lblmessage->setWordWrap(true);
    Lblmessage->setAlignment(Qt::AlignRight | Qt::AlignTop);
    placeMirrored(Lblmessage, 240, 240, 4815, 255);
    lblPlaeseWaite = new QLabel(u8(kPleaseWait), this);
    lblPlaeseWaite->setObjectName("lblPlaeseWaite");
    placeMirrored(lblPlaeseWaite, 240, 600, 3900, 255);
    PrB = new QProgressBar(this);
    PrB->setObjectName("PrB");
    PrB->setRange(0, 100);
    PrB->setValue(0);
    PrB->setTextVisible(false);
    placeMirrored(PrB, 240, 920, 3960, 255);
    CmdCancel = new QPushButton(u8("&") + u8("إلغاء الأمر"), this);
    CmdCancel->setObjectName("CmdCancel");
    // Buttons in a QDialog are auto-default, so Enter would otherwise cancel the job.
    CmdCancel->setAutoDefault(false);
    placeMirrored(CmdCancel, 4440, 840, 1250, 375);
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setPixmap(hourglass(true));
    placeMirrored(Picture1, 5280, 240, 255, 255);
    Picture2 = new QLabel(this);
    Picture2->setObjectName("Picture2");
    Picture2->setPixmap(hourglass(false));
    placeMirrored(Picture2, 5280, 240, 255, 255);
    // Both signs share one place, so only one may be visible at a time.
    Picture2->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(400);
    connect(Timer1, &QTimer::timeout, this, &FrmWaitMessage::onTimer);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmWaitMessage::onCancel);
}

void FrmWaitMessage::setMessage(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar('\r'), QChar('\n'));
    // The window has a label of its own for this phrase, so a message that contains it would show
    // it twice.
    shown.remove(u8(kPleaseWait));
    QStringList lines = shown.split(QChar('\n'));
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& l) { return l.trimmed().isEmpty(); }),
                lines.end());
    Lblmessage->setText(lines.join(QChar('\n')));
    // room for every line of the message: the controls below move down
    const int base = px(255);
    const int need = Lblmessage->text().isEmpty() ? base : std::max(base, Lblmessage->heightForWidth(Lblmessage->width()));
    // extraHeight_ is what earlier messages already added, so only the difference moves the
    // controls. With a base of 17, a need of 51 shifts them down by 34; a following one-line
    // message gives 0 - 34 and brings them back up.
    const int delta = (need - base) - extraHeight_;
    if (delta == 0) return;
    extraHeight_ = need - base;
    Lblmessage->resize(Lblmessage->width(), need);
    for (QWidget* w : {static_cast<QWidget*>(lblPlaeseWaite), static_cast<QWidget*>(PrB), static_cast<QWidget*>(CmdCancel)})
        w->move(w->x(), w->y() + delta);
    setFixedHeight(height() + delta);
}

void FrmWaitMessage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Timer1->start();
    // The timer restarts at each showing, but the job is queued only at the first.
    if (activatedOnce_) return;
    activatedOnce_ = true;
    // The job runs once the window's loop is running.
    if (ObjClsWaitMessage)
        QTimer::singleShot(0, this, [this] {
            // Checked again because the object may be gone by the time the queued call runs. The
            // method is looked up by name at run time, so renaming it breaks this without a
            // compile error.
            if (ObjClsWaitMessage) QMetaObject::invokeMethod(ObjClsWaitMessage.data(), "RaiseWaitMessage", Qt::DirectConnection);
        });
}

void FrmWaitMessage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Goes through the button so that Escape takes the same path as a click; QDialog's own
        // handling would reject the dialog without reaching onCancel().
        CmdCancel->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmWaitMessage::closeEvent(QCloseEvent* event) {
    // The window has no close box; only the program closes it.
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
}

void FrmWaitMessage::closeWindow() {
    // Lets a close event that arrives during done() pass closeEvent(); cleared afterwards, so the
    // window refuses closing again if it is shown once more.
    closing_ = true;
    Timer1->stop();
    done(QDialog::Rejected);
    closing_ = false;
}

void FrmWaitMessage::onTimer() {
    // The timer keeps running while paused, so blinking resumes by itself at a later tick.
    if (BlinkPaused && BlinkPaused()) return;
    Picture2->setVisible(Picture1->isVisible());
    // Reads the state just set above, which makes the two signs swap at each tick.
    Picture1->setVisible(!Picture2->isVisible());
}

void FrmWaitMessage::onCancel() {
    // A callback replaces the flag: cancelled_ stays untouched when CancelAction is set.
    if (CancelAction) CancelAction();
    else cancelled_ = true;
    // Stopped before events are processed, so that no tick can swap the signs again and the second
    // one stays shown.
    Timer1->stop();
    QApplication::processEvents();
    Picture2->show();
    Picture1->hide();
    // Without a ClosesAfterCancel callback the window closes; one that returns false keeps it open
    // with the sign at rest.
    if (ClosesAfterCancel ? ClosesAfterCancel() : true) closeWindow();
}
