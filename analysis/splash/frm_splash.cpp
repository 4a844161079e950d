#include "analysis/splash/frm_splash.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "platform/core/vb_error.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kFormWidth = 7455;
constexpr int kFormHeight = 4890;
constexpr int kFrameWidth = 4215;
constexpr int kFrameLimit = 4050;
const char* const kStartTag = "Start Prog";

int px(int twips) { return twips / kTwipsPerPixel; }
int twips(int pixels) { return pixels * kTwipsPerPixel; }

QColor darkBlue() { return QColor(0, 0, 192); }

// Places a child by its left-to-right design position, mirrored right to left.
void placeMirrored(QWidget* w, int parentWidthTw, int leftTw, int topTw, int widthTw, int heightTw) {
    w->setGeometry(px(parentWidthTw - leftTw - widthTw), px(topTw), px(widthTw), px(heightTw));
}

QPixmap iconPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(darkBlue());
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(size * 0.1, size * 0.55, size * 0.8, size * 0.2));  // the slab
    p.setBrush(QColor(160, 110, 60));
    p.drawRect(QRectF(size * 0.05, size * 0.75, size * 0.9, size * 0.2));  // the soil
    return pm;
}

QPixmap logoPicture(int w, int h) {
    QPixmap pm(w, h);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(220, 230, 255));
    g.setColorAt(1, QColor(120, 140, 200));
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(darkBlue(), 2));
    // A slab on springs.
    p.drawRect(QRectF(w * 0.15, h * 0.35, w * 0.7, h * 0.12));
    for (int i = 0; i < 6; ++i) {
        const double x = w * (0.2 + 0.12 * i);
        p.drawLine(QPointF(x, h * 0.47), QPointF(x, h * 0.75));
    }
    p.drawLine(QPointF(w * 0.1, h * 0.75), QPointF(w * 0.9, h * 0.75));
    return pm;
}

QPointer<FrmSplash> gSplash;
bool gSplashCursor = false;  // the hourglass ShowSplash set

}  // namespace

int splashFrameWidth(int productNameLeft, int productNameWidth, int platformWidth) {
    const int platformLeft = productNameLeft + productNameWidth + 80;
    if (platformLeft + platformWidth > kFrameLimit) return platformLeft + platformWidth + 150;
    return kFrameWidth;
}

qint64 splashRemainingMs(qint64 elapsedMs) {
    return elapsedMs > kSplashMinimumMs ? 0 : kSplashMinimumMs - elapsedMs + 1;
}

FrmSplash::FrmSplash(QWidget* parent) : QDialog(parent) {
    loadTime_.start();
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(px(kFormWidth), px(kFormHeight));
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::WaitCursor);

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::NoFrame);
    Image1 = new QLabel(Frame1);
    Image1->setPixmap(iconPicture(px(480)));
    lblProductName = new QLabel(Frame1);
    lblPlatform = new QLabel(Frame1);
    imgLogo = new QLabel(this);
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(logoPicture(px(3135), px(2025)));
    lblVersion = new QLabel(this);
    Label3 = new QLabel(this);
    Label6 = new QLabel(this);

    QFont product("MS Sans Serif");
    product.setFamilies({"Arabic Transparent", "MS Sans Serif", "Arial"});
    product.setPointSizeF(32.25);
    product.setBold(true);
    lblProductName->setFont(product);
    QFont platform = product;
    platform.setPointSizeF(15.75);
    lblPlatform->setFont(platform);
    QFont version("MS Sans Serif");
    version.setPointSizeF(12);
    version.setBold(true);
    lblVersion->setFont(version);
    for (QLabel* l : {lblProductName, lblPlatform, lblVersion}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, darkBlue());
        l->setPalette(pal);
    }
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setWordWrap(true);
    Label6->setWordWrap(true);

    lblProductName->setText("VORNA");
    lblVersion->setText(QString::fromUtf8("النسخة القياسية، الإصدار ") + "9.0");
    Label3->setText(QString::fromUtf8("تحديد"));
    Label6->setText(QString::fromUtf8(
        "ضغط التلامس، الهبوط، العزوم، قوى القص لبلاطات الأساسات باستخدام طريقة العناصر المحددة"));

    placeMirrored(imgLogo, kFormWidth, 120, 1260, 3135, 2025);
    placeMirrored(lblVersion, kFormWidth, 2865, 1020, 3900, 420);
    placeMirrored(Label3, kFormWidth, 3360, 1500, 3615, 240);
    placeMirrored(Label6, kFormWidth, 3360, 1740, 3615, 585);
    for (QWidget* w : std::initializer_list<QWidget*>{imgLogo, lblProductName, lblVersion, Label3, Label6})
        w->installEventFilter(this);
    layoutTitle();

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

void FrmSplash::layoutTitle() {
    lblProductName->adjustSize();
    lblPlatform->adjustSize();
    const int nameWidth = twips(lblProductName->width());
    const int platformWidth = twips(lblPlatform->width());
    const int frameWidth = splashFrameWidth(720, nameWidth, platformWidth);
    const int platformLeft = 720 + nameWidth + 80;
    placeMirrored(Frame1, kFormWidth, 120, 120, frameWidth, 915);
    placeMirrored(Image1, frameWidth, 120, 240, 480, 480);
    placeMirrored(lblProductName, frameWidth, 720, 120, nameWidth, twips(lblProductName->height()));
    placeMirrored(lblPlatform, frameWidth, platformLeft, 360, platformWidth, twips(lblPlatform->height()));
}

void FrmSplash::setPlatformName(const QString& PlatFormName) {
    lblPlatform->setText(PlatFormName);
    layoutTitle();
}

void FrmSplash::endSplash() {
    tag_ = kStartTag;
    while (splashRemainingMs(elapsedMs()) > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    tag_.clear();
    close();
}

void FrmSplash::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    close();
}

void FrmSplash::keyPressEvent(QKeyEvent* event) {
    event->accept();
    close();
}

bool FrmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && tag_.isEmpty()) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

FrmSplash* currentSplash() { return gSplash.data(); }

void installSplashWindow() {
    VORNAClass::ShowSplashHook = [](const std::string& name) {
        if (!qApp) return;
        if (!gSplash) {
            gSplash = new FrmSplash();
            gSplash->setAttribute(Qt::WA_DeleteOnClose);
        }
        if (!gSplashCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
        gSplashCursor = true;
        gSplash->setPlatformName(QString::fromStdString(name));
        gSplash->show();
        gSplash->raise();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    VORNAClass::EndSplashHook = [] {
        // Closed by the user already: nothing to wait for.
        if (gSplash && gSplash->isVisible()) gSplash->endSplash();
        if (gSplashCursor) QApplication::restoreOverrideCursor();
        gSplashCursor = false;
    };
}

void GetPictureFromFile(QLabel* ObjPct, const std::string& CompleteFileName) {
    try {
        if (!ObjPct) throw plat::VbError(91, {});
        if (ClsKalder::FileNotExist(CompleteFileName, true)) {
            ObjPct->setEnabled(false);
            ObjPct->setText(QString::fromStdString("ملف" + std::string(" '") + CompleteFileName + "' غير موجود!"));
            return;
        }
        QPixmap picture;
        if (!picture.load(QString::fromStdString(CompleteFileName)))
            throw plat::VbError(481, "الصورة غير صالحة", CompleteFileName);
        ObjPct->setPixmap(picture);
    } catch (...) {
        Global::HandleError();
    }
}
