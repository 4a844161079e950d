#include "analysis/splash/frm_project_check.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/qt/qt_window_place.h"

namespace {

constexpr int kTwipsPerPixel = 15;
int px(int twips) { return twips / kTwipsPerPixel; }

void placeMirrored(QWidget* w, int parentWidthTw, int leftTw, int topTw, int widthTw, int heightTw) {
    w->setGeometry(px(parentWidthTw - leftTw - widthTw), px(topTw), px(widthTw), px(heightTw));
}

// Open-project and close-project signs: a folder, open or crossed out.
QPixmap projectSign(bool open, int w, int h) {
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 70, 20), 1));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(w * 0.1, h * 0.3, w * 0.8, h * 0.6));
    p.drawRect(QRectF(w * 0.1, h * 0.2, w * 0.35, h * 0.12));
    if (open) {
        p.setBrush(QColor(255, 225, 120));
        const QPointF flap[] = {{w * 0.2, h * 0.45}, {w * 0.98, h * 0.45}, {w * 0.85, h * 0.9}, {w * 0.1, h * 0.9}};
        p.drawPolygon(flap, 4);
    } else {
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.drawLine(QPointF(w * 0.2, h * 0.4), QPointF(w * 0.8, h * 0.85));
        p.drawLine(QPointF(w * 0.8, h * 0.4), QPointF(w * 0.2, h * 0.85));
    }
    return pm;
}

QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

FrmProjectCheck::FrmProjectCheck(const ProjectCheckRequest& request, QWidget* parent)
    : QDialog(parent), closing_(request.BlnCloseProject) {
    constexpr int formWidth = 5400;
    constexpr int frameWidth = 5175;
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The client area holds the buttons' row (at 3840 twips, 375 high) and a margin below it.
    setFixedSize(px(formWidth), px(3840 + 375 + 120));
    plat::keepInsideScreen(*this);
    setLayoutDirection(Qt::RightToLeft);
    const QString action = closing_ ? u8("إغلاق مشروع") : u8("فتح مشروع");
    setWindowTitle(action + " - [" + QString::fromStdString(request.Proda) + "]");

    fraProjectCheck = new QGroupBox(action + ":", this);
    placeMirrored(fraProjectCheck, formWidth, 120, 120, frameWidth, 3615);
    lblProjectCheck = new QLabel(u8("المعطيات التالية غير موجودة:"), fraProjectCheck);
    placeMirrored(lblProjectCheck, frameWidth, 120, 360, 3900, 285);
    txtProjectCheck = new QPlainTextEdit(fraProjectCheck);
    txtProjectCheck->setReadOnly(true);
    QString list = QString::fromStdString(request.TxtResidulaData);
    list.replace("\r\n", "\n");
    txtProjectCheck->setPlainText(list);
    placeMirrored(txtProjectCheck, frameWidth, 120, 840, 4875, 2565);
    PctProjectOpen[0] = new QLabel(fraProjectCheck);
    PctProjectOpen[0]->setPixmap(projectSign(false, px(615), px(615)));
    placeMirrored(PctProjectOpen[0], frameWidth, 4320, 160, 615, 615);
    PctProjectOpen[1] = new QLabel(fraProjectCheck);
    PctProjectOpen[1]->setPixmap(projectSign(true, px(615), px(495)));
    placeMirrored(PctProjectOpen[1], frameWidth, 4440, 360, 615, 495);
    PctProjectOpen[0]->setVisible(closing_);
    PctProjectOpen[1]->setVisible(!closing_);

    setObjectName("frmProjectCheck");  // found by name, as the other dialogs
    CmdOK = new QPushButton(u8("&") + u8("نعم"), this);
    CmdOK->setObjectName("CmdOK");
    placeMirrored(CmdOK, formWidth, 120, 3840, 1250, 360);
    CmdCancel = new QPushButton(u8("&") + u8("إلغاء الأمر"), this);
    CmdCancel->setObjectName("CmdCancel");
    placeMirrored(CmdCancel, formWidth, 1560, 3840, 1250, 355);
    CmdCancel->setVisible(closing_);
    cmdHelp = new QPushButton(u8("&") + u8("تعليمات"), this);
    placeMirrored(cmdHelp, formWidth, 4080, 3840, 1250, 375);
    CmdOK->setDefault(true);

    connect(CmdOK, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = true;
        accept();
    });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = false;
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        if (HelpHook) {
            HelpHook();
            return;
        }
        plat::msgBox(ClsKalder::HelpText, plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight |
                                              plat::vbMsgBoxRtlReading,
                     ClsKalder::HelpTitle);
    });
}

void FrmProjectCheck::keyPressEvent(QKeyEvent* event) {
    // Escape answers the Cancel button, which only the close dialog has.
    if (event->key() == Qt::Key_Escape && !closing_) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void installProjectCheckDialog() {
    VORNAClass::ProjectCheckDialogHook = [](const ProjectCheckRequest& request) {
        if (!qApp) return false;
        FrmProjectCheck dialog(request, QApplication::activeWindow());
        ClsKalder::chooseControl = false;
        dialog.exec();
        return ClsKalder::chooseControl;
    };
}
