#include "analysis/progress/cls_wait_message.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"

namespace {

constexpr int kTwipsPerPixel = 15;
int px(int twips) { return twips / kTwipsPerPixel; }
void placeMirrored(QWidget* w, int parentWidthTw, int leftTw, int topTw, int widthTw, int heightTw) {
    w->setGeometry(px(parentWidthTw - leftTw - widthTw), px(topTw), px(widthTw), px(heightTw));
}
QString u8(const char* s) { return QString::fromUtf8(s); }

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

// ---------------------------------------------------------------------------
// The window

FrmWaitMessage::FrmWaitMessage(QWidget* parent) : QDialog(parent) {
    constexpr int formWidth = 5760;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(formWidth), px(1440) - 30);
    setLayoutDirection(Qt::RightToLeft);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);

    Lblmessage = new QLabel(this);
    Lblmessage->setObjectName("Lblmessage");
    placeMirrored(Lblmessage, formWidth, 240, 240, 4815, 255);
    lblPlaeseWaite = new QLabel(u8("من فضلك انتظر!"), this);
    lblPlaeseWaite->setObjectName("lblPlaeseWaite");
    placeMirrored(lblPlaeseWaite, formWidth, 240, 600, 3900, 255);
    PrB = new QProgressBar(this);
    PrB->setObjectName("PrB");
    PrB->setRange(0, 100);
    PrB->setValue(0);
    PrB->setTextVisible(false);
    placeMirrored(PrB, formWidth, 240, 920, 3960, 255);
    CmdCancel = new QPushButton(u8("&") + u8("إلغاء الأمر"), this);
    CmdCancel->setObjectName("CmdCancel");
    CmdCancel->setAutoDefault(false);
    placeMirrored(CmdCancel, formWidth, 4440, 840, 1250, 375);
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setPixmap(hourglass(true));
    placeMirrored(Picture1, formWidth, 5280, 240, 255, 255);
    Picture2 = new QLabel(this);
    Picture2->setObjectName("Picture2");
    Picture2->setPixmap(hourglass(false));
    placeMirrored(Picture2, formWidth, 5280, 240, 255, 255);
    Picture2->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(400);
    connect(Timer1, &QTimer::timeout, this, &FrmWaitMessage::onTimer);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmWaitMessage::onCancel);
}

void FrmWaitMessage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Timer1->start();
    if (activatedOnce_) return;
    activatedOnce_ = true;
    // The job runs once the modal loop is running.
    QTimer::singleShot(0, this, [this] {
        if (ObjClsWaitMessage) ObjClsWaitMessage->RaiseWaitMessage();
    });
}

void FrmWaitMessage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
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
    closing_ = true;
    Timer1->stop();
    done(QDialog::Rejected);
    closing_ = false;
}

void FrmWaitMessage::onTimer() {
    if (VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving) return;
    Picture2->setVisible(Picture1->isVisible());
    Picture1->setVisible(!Picture2->isVisible());
}

void FrmWaitMessage::onCancel() {
    Global::CancelOrClose([this] { closeWindow(); });
    Timer1->stop();
    QApplication::processEvents();
    Picture2->show();
    Picture1->hide();
    if (VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving) closeWindow();
}

// ---------------------------------------------------------------------------
// The job protocol

ClsWaitMessage::ClsWaitMessage(QWidget* owner) : window_(new FrmWaitMessage(owner)) {}

ClsWaitMessage::~ClsWaitMessage() { delete window_.data(); }

void ClsWaitMessage::StartWaitMessage() {
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    if (!window_) return;
    window_->ObjClsWaitMessage = this;
    runModal();
}

void ClsWaitMessage::runModal() {
    QPointer<FrmWaitMessage> w = window_;
    ++modalDepth_;
    w->exec();
    --modalDepth_;
    // A window ended inside its own modal loop is released once the loop is left.
    if (!window_ && w && modalDepth_ == 0) delete w.data();
}

void ClsWaitMessage::RaiseWaitMessage() {
    try {
        emit RunWaitMessage();
    } catch (...) {
        Global::HandleError();
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        EndWaitMessage();
    }
}

void ClsWaitMessage::EndWaitMessage() {
    if (FrmWaitMessage* w = window_.data()) {
        window_ = nullptr;
        w->ObjClsWaitMessage = nullptr;
        w->Timer1->stop();
        w->hide();
        w->done(QDialog::Accepted);
        if (modalDepth_ == 0) delete w;
    }
    BasGlobal::DefaultMousePointer();
    VORNAClass::Exitcontrol = SolvingState::EndSolving;
}

bool ClsWaitMessage::CancelPressed(bool BlnUpdateProgress) {
    QApplication::processEvents();
    if (VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving ||
        VORNAClass::Exitcontrol == SolvingState::EndSolving) {
        EndWaitMessage();
        BasGlobal::DefaultMousePointer();
        return true;
    }
    if (BlnUpdateProgress) UpdateProgressBarValue(1);
    return false;
}

void ClsWaitMessage::ShowWaitMessage() {
    if (window_) runModal();
}

void ClsWaitMessage::Caption(const std::string& text) {
    if (window_) window_->setWindowTitle(QString::fromStdString(text));
}

void ClsWaitMessage::message(const std::string& text) {
    if (!window_) {
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        return;
    }
    window_->Lblmessage->setText(QString::fromStdString(text));
    window_->repaint();
}

void ClsWaitMessage::UpdateProgressBarValue(int16_t ProgressStep) {
    if (!window_) return;
    QProgressBar* bar = window_->PrB;
    if (bar->value() + ProgressStep < bar->maximum()) bar->setValue(bar->value() + ProgressStep);
}

void ClsWaitMessage::SetProgressBar(int32_t value) {
    if (!window_) return;
    QProgressBar* bar = window_->PrB;
    if (value == -1) bar->hide();
    else if (value > 0) bar->setMaximum(value);
    bar->setValue(0);
}
