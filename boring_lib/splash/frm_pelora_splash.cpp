/*
 * Builds the splash window and installs the two hooks through which PELORAClass shows and ends it.
 * installPeloraSplash() must run after the QApplication exists and before the first splash is
 * requested. The show hook stores the window in g_splash, and the end hook keeps events running
 * for the waiting time before it closes that window.
 */
#include "boring_lib/splash/frm_pelora_splash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "boring_lib/core/pelora_class.h"

namespace {

// Becomes null by itself when the window is destroyed, so a splash closed by a click leaves no
// dangling pointer.
QPointer<FrmPeloraSplash> g_splash;

}  // namespace

FrmPeloraSplash::FrmPeloraSplash(const QString& programName, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint) {
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::WaitCursor);
    setStyleSheet("FrmPeloraSplash { background: #f4f1e8; border: 2px solid #6b4f2a; }");
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(36, 28, 36, 28);
    box->setSpacing(10);
    QFont face("Arabic Transparent");
    lblProductName = new QLabel(programName, this);
    QFont big = face;
    big.setPointSize(36);
    big.setBold(true);
    lblProductName->setFont(big);
    lblSubtitle = new QLabel(QString::fromUtf8("رسم طبقات التربة"), this);
    QFont mid = face;
    mid.setPointSize(16);
    lblSubtitle->setFont(mid);
    lblStandard = new QLabel(QString::fromUtf8("طبقا للمواصفات الألمانية DIN 4023"), this);
    lblVersion = new QLabel(QString::fromUtf8("إصدار ") + "9", this);
    lblVersion->setFont(face);
    for (QLabel* l : {lblProductName, lblSubtitle, lblStandard, lblVersion}) {
        l->setAlignment(Qt::AlignCenter);
        box->addWidget(l);
    }
    // The size must be settled before the window is centred, since the move uses width() and
    // height().
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
}

void FrmPeloraSplash::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    // With WA_DeleteOnClose, which the show hook sets, this also destroys the window.
    close();
}

FrmPeloraSplash* currentPeloraSplash() { return g_splash.data(); }

void installPeloraSplash() {
    declarePeloraHooks();
    PELORAClass::ShowSplashHook = [](const std::string& name) {
        if (g_splash) g_splash->deleteLater();
        g_splash = new FrmPeloraSplash(QString::fromStdString(name));
        g_splash->setAttribute(Qt::WA_DeleteOnClose);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        g_splash->show();
        // Events are processed by hand so that the splash can be painted before control returns to
        // the start-up code.
        QApplication::processEvents();
        QApplication::processEvents();
    };
    PELORAClass::EndSplashHook = [] {
        // over the main window while it is seen, also where no window manager keeps it on top
        if (g_splash) g_splash->raise();
        // The time runs from the call of EndSplash, not from the moment the splash appeared.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() <= kPeloraSplashWaitMs) QApplication::processEvents(QEventLoop::AllEvents, 50);
        // Tested again, because a click during the wait may have destroyed the window. The loop
        // after it empties the whole stack of override cursors, including those set elsewhere.
        if (g_splash) g_splash->close();
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };
}
