/*
 * Offers the launcher's commands as a tray icon with a menu, or as a small window with the same
 * actions where the desktop has no tray. A choice is not carried out in its click handler: it is
 * stored as a number in Timer1Tag, and the timeout of Timer1 then calls the group. In the other
 * direction the group reaches the ticks, the tag, the icon and the cursor through hooks set in the
 * constructor and cleared in the destructor. Form_Load must follow the constructor, since it sets
 * the captions and shows the icon or window. While Tag is "Wait", choices are dropped.
 */
#include "launcher/tray/frm_vorna_group.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "launcher/group/bas_vorna_group.h"

namespace launcher {

namespace {

// Captions of the menu items, program indexes 1 to 5.
const char* const kProgramCaptions[] = {"", "&معطيات", "&رسومات", "&جداول", "&قطاعات", "&حسابات"};
const char* const kNotAvailable = "غير متوفر في هذه النسخة";

}  // namespace

// Drawn in fractions of the size, so the picture is the same at all four sizes: at 32 the slab
// starts at y 11.2 and is 8 high. Pixmaps need the application object to exist first.
QIcon launcherIcon() {
    QIcon icon;
    for (int size : {16, 22, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 128));
        p.drawRect(QRectF(size * 0.1, size * 0.35, size * 0.8, size * 0.25));  // the slab
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(QRectF(size * 0.05, size * 0.62, size * 0.9, size * 0.3));  // the soil
        icon.addPixmap(pm);
    }
    return icon;
}

FrmVORNAGroup::FrmVORNAGroup(BasVORNAGroup& group) : group_(group) {
    setWindowTitle(kAppTitle);
    setLayoutDirection(Qt::RightToLeft);
    Timer1.setInterval(1);
    Timer1.stop();
    connect(&Timer1, &QTimer::timeout, this, &FrmVORNAGroup::Timer1_Timer);

    mnuVORNA = new QMenu(this);
    mnuVORNA->setLayoutDirection(Qt::RightToLeft);
    // QMenu does not show the tooltips of its actions by default; without this the reason for a
    // disabled item would stay hidden.
    mnuVORNA->setToolTipsVisible(true);
    for (int i = 1; i <= kProgramCount; ++i) {
        QAction* a = mnuVORNA->addAction(QStringLiteral("mnuVORNAProg"));
        a->setCheckable(true);
        // Qt flips a checkable action before it emits triggered. The handler puts the tick back to
        // the program in use, so with program 3 shown a click on 5 leaves 5 unticked until the
        // group calls CheckProgramItem.
        connect(a, &QAction::triggered, this, [this, i] {
            mnuVORNAProg[static_cast<size_t>(i)]->setChecked(i == group_.CurrentProgram);
            mnuVORNAProg_Click(i);
        });
        mnuVORNAProg[static_cast<size_t>(i)] = a;
    }
    mnuVORNA->addSeparator();  // mnuRestToolbardash
    mnuRestToolbar = mnuVORNA->addAction(QStringLiteral("mnuRestToolbar"));
    connect(mnuRestToolbar, &QAction::triggered, this, &FrmVORNAGroup::mnuRestToolbar_Click);
    mnuVORNA->addSeparator();  // mnuClosedash
    mnuClose = mnuVORNA->addAction(QStringLiteral("mnuClose"));
    connect(mnuClose, &QAction::triggered, this, &FrmVORNAGroup::mnuClose_Click);
    connect(mnuVORNA, &QMenu::aboutToShow, this, &FrmVORNAGroup::refreshAvailability);

    group_.CheckProgramItem = [this](int index, bool checked) { setProgramChecked(index, checked); };
    group_.SetTrayTag = [this](const std::string& tag) { Tag = QString::fromStdString(tag); };
    group_.RemoveTrayIcon = [this] { removeIcon(); };
    // Qt keeps override cursors on a stack, so each call with true needs one with false, on
    // failure too, or the hourglass stays.
    group_.SetHourglass = [](bool busy) {
        if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
}

// Three of the hooks capture this window, and the group may live on after it, so they are taken
// back before the members go.
FrmVORNAGroup::~FrmVORNAGroup() {
    group_.CheckProgramItem = nullptr;
    group_.SetTrayTag = nullptr;
    group_.RemoveTrayIcon = nullptr;
    group_.SetHourglass = nullptr;
    removeIcon();
}

void FrmVORNAGroup::Form_Load() {
    for (int i = 1; i <= kProgramCount; ++i)
        mnuVORNAProg[static_cast<size_t>(i)]->setText(QString::fromUtf8(kProgramCaptions[i]));
    mnuRestToolbar->setText(QStringLiteral("إعاد&ة تعيين شريط الأدوات"));
    mnuClose->setText(QStringLiteral("ا&غلاق"));
    QApplication::setApplicationDisplayName(kAppTitle);
    refreshAvailability();
    const QIcon icon = launcherIcon();
    setWindowIcon(icon);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        trayIcon = new QSystemTrayIcon(icon, this);
        trayIcon->setToolTip(kAppTitle);
        // The icon does not take ownership of the menu, which stays a child of this window.
        trayIcon->setContextMenu(mnuVORNA);
        connect(trayIcon, &QSystemTrayIcon::activated, this, &FrmVORNAGroup::iconActivated);
        trayIcon->show();
    } else {
        // Has no parent, so it is not destroyed along with this object; removeIcon has to delete
        // it.
        auto* window = new FrmVORNAMenuWindow(mnuVORNA, mnuVORNAProg, mnuRestToolbar, mnuClose);
        menuWindow = window;
        window->setWindowIcon(icon);
        window->adjustSize();
        window->placeInWorkArea();
        window->show();
    }
}

// Runs from the group's hook and again from the destructor; the pointers set to null make the
// second run do nothing. deleteLater keeps the objects alive until control is back in the event
// loop.
void FrmVORNAGroup::removeIcon() {
    if (trayIcon) {
        trayIcon->hide();
        trayIcon->deleteLater();
        trayIcon = nullptr;
    }
    if (menuWindow) {
        menuWindow->hide();
        menuWindow->deleteLater();
        menuWindow = nullptr;
    }
}

void FrmVORNAGroup::refreshAvailability() {
    for (int i = 1; i <= kProgramCount; ++i) {
        QAction* a = mnuVORNAProg[static_cast<size_t>(i)];
        const bool stands = group_.ProgramAvailable(i);
        a->setEnabled(stands);
        a->setToolTip(stands ? QString() : QString::fromUtf8(kNotAvailable));
    }
}

void FrmVORNAGroup::setProgramChecked(int index, bool checked) {
    if (index >= 1 && index <= kProgramCount) mnuVORNAProg[static_cast<size_t>(index)]->setChecked(checked);
}

void FrmVORNAGroup::iconActivated(QSystemTrayIcon::ActivationReason reason) {
    if (Tag == QLatin1String("Wait")) return;
    if (reason == QSystemTrayIcon::Trigger) mnuVORNAProg_Click(group_.CurrentProgram);
}

// A second choice made before the timeout replaces the first, as there is one tag and no queue.
void FrmVORNAGroup::mnuVORNAProg_Click(int index) {
    if (Tag == QLatin1String("Wait")) return;
    Timer1Tag = QString::number(index);
    Timer1.start();
}

void FrmVORNAGroup::mnuRestToolbar_Click() {
    if (Tag == QLatin1String("Wait")) return;
    Timer1Tag = QString::number(-1);
    Timer1.start();
}

void FrmVORNAGroup::mnuClose_Click() {
    if (Tag == QLatin1String("Wait")) return;
    Timer1Tag = QString::number(0);
    Timer1.start();
}

void FrmVORNAGroup::Timer1_Timer() {
    // The action is taken off the timer first: the calls below let events run,
    // and the same choice must not run again inside them.
    const QString tag = Timer1Tag;
    Timer1.stop();
    // An empty text would turn into 0 below, which is the code for closing the group.
    if (tag.isEmpty()) return;
    // The tag is kept here, so the same choice is tried again every 50 ms until the call is over.
    if (group_.InCall()) {  // a call in progress lets events run: come back after it
        Timer1.start(50);
        return;
    }
    // start(50) also changed the stored interval; without this the next choice would wait 50 ms
    // instead of 1.
    Timer1.setInterval(1);
    Timer1Tag.clear();
    // 0 closes, 1 to 5 choose a program, -1 resets the toolbars. With program 3 shown, tag "5"
    // becomes SwitchProgram(3, 5) and tag "3" becomes FocusProgram(3).
    const int code = tag.toInt();
    if (code == 0) return group_.CloseGroup();
    if (code >= 1 && code <= kProgramCount) {
        if (code == group_.CurrentProgram) {
            group_.FocusProgram(code);
        } else {
            group_.Switching = true;
            group_.SwitchProgram(group_.CurrentProgram, code);
            group_.Switching = false;
        }
        return;
    }
    if (code == -1) group_.ResetToolbars();
}

FrmVORNAMenuWindow::FrmVORNAMenuWindow(QMenu* menu, const std::array<QAction*, 6>& programs, QAction* reset,
                                       QAction* close)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), menu_(menu) {
    setWindowTitle(kAppTitle);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->setSpacing(2);
    auto* bar = new QMenuBar(this);
    QMenu* barMenu = bar->addMenu(QString(kAppTitle));
    barMenu->setLayoutDirection(Qt::RightToLeft);
    barMenu->addActions(menu->actions());
    // The bar's menu is a separate QMenu holding the same actions. Passing its signal on makes
    // refreshAvailability run when it opens, too.
    connect(barMenu, &QMenu::aboutToShow, menu, &QMenu::aboutToShow);
    layout->setMenuBar(bar);
    auto addButton = [&](QAction* action) {
        auto* b = new QToolButton(this);
        // The button takes text, tick, tooltip and enabled state from the action and triggers it,
        // so a click runs the same handler as the menu item.
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(b);
    };
    for (int i = 1; i <= kProgramCount; ++i) addButton(programs[static_cast<size_t>(i)]);
    auto line = [&] {
        auto* l = new QFrame(this);
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        layout->addWidget(l);
    };
    line();
    addButton(reset);
    line();
    addButton(close);
    setFixedWidth(std::max(sizeHint().width(), 220));
}

void FrmVORNAMenuWindow::placeInWorkArea() {
    // The bottom left corner: a maximised right-to-left program has its menus,
    // bars and program bar at the top, beginning at the right.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // right() and bottom() of a QRect are the last pixel inside, hence the + 1. std::max keeps the
    // upper limit from falling below the lower one, which std::clamp does not allow; a frame wider
    // than the area thus starts at its left edge.
    const int x = std::clamp(area.left() + 8, area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    // In an area 600 high from y 0, a frame 200 high gets 599 + 1 - 200 - 8 = 392, within the
    // limits 0 and 400.
    const int y = std::clamp(area.bottom() + 1 - frame.height() - 8, area.top(),
                             std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (frame.topLeft() != QPoint(x, y)) move(x, y);
}

void FrmVORNAMenuWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // the window manager adds its frame after the show
    QTimer::singleShot(0, this, &FrmVORNAMenuWindow::placeInWorkArea);
    // A second look for a frame that arrives later than the first pass through the event loop.
    QTimer::singleShot(300, this, &FrmVORNAMenuWindow::placeInWorkArea);
}

// A change in height shifts the bottom edge, so the window is placed again. Before the show
// nothing is posted, as Form_Load places it itself.
void FrmVORNAMenuWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) QTimer::singleShot(0, this, &FrmVORNAMenuWindow::placeInWorkArea);
}

// The window stands in for the icon, so closing it must not take the menu away. removeIcon hides
// and deletes it without a close event and is not held up here.
void FrmVORNAMenuWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    showMinimized();
}

void FrmVORNAMenuWindow::contextMenuEvent(QContextMenuEvent* event) { menu_->popup(event->globalPos()); }

}  // namespace launcher
