/*
 * Places top-level windows on the screen and resizes them around their content. keepInsideScreen
 * attaches an event filter to a window, and on each show or visible resize the filter calls
 * placeInsideScreen, which shrinks a window that is too large, then centres and clamps it.
 * fitLabelText is called on its own and only changes sizes; a visible window with the filter is
 * placed again by the resize that follows. Both paths take their limits from availableScreenArea
 * and keep a fixed-size window fixed.
 */
#include "platform/qt/qt_window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace plat {

QRect availableScreenArea(const QWidget& window) {
    const QScreen* s = window.screen();
    if (const QWidget* p = window.parentWidget(); p && p->window()->isVisible() && p->window()->screen())
        s = p->window()->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    // With no screen at all the result is empty, so callers test its width before using it.
    return s ? s->availableGeometry() : QRect();
}

namespace {

constexpr const char* kScrollName = "plat_screen_scroll";

// Moves the window's children into a scroll area of the window's size, the
// contents keeping their places and the window's former size.
void scrollContents(QWidget& window, QSize full, QSize room) {
    // The named scroll area marks a window already converted; a second pass would wrap the scroll
    // area in another one.
    if (window.findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly)) return;
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(kScrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* c : children) {
        // The new scroll area is itself a child by now, and child windows such as dialogs keep
        // their own place on the screen.
        if (c == scroll || c->isWindow()) continue;
        const QRect g = c->geometry();
        // setParent hides a widget and moves it to the origin, so geometry and hidden state are
        // read before it and put back after.
        const bool hidden = c->isHidden();
        c->setParent(content);
        c->setGeometry(g);
        c->setVisible(!hidden);
    }
    content->setMinimumSize(full);
    content->resize(full);
    scroll->setWidget(content);
    scroll->setGeometry(0, 0, room.width(), room.height());
    // A child added to a window that is already visible stays hidden until it is shown.
    scroll->show();
}

}  // namespace

void placeInsideScreen(QWidget& window) {
    if (!window.isWindow()) return;
    const QRect area = availableScreenArea(window);
    if (area.width() <= 0 || area.height() <= 0) return;
    // The frame's edges beyond the client area (none before a window manager adds them).
    const QRect frame = window.frameGeometry(), client = window.geometry();
    const int extraW = std::max(0, frame.width() - client.width());
    const int extraH = std::max(0, frame.height() - client.height());
    const QSize room(area.width() - extraW, area.height() - extraH);
    if (client.width() > room.width() || client.height() > room.height()) {
        const QSize full = client.size();
        const QSize fit(std::min(full.width(), room.width()), std::min(full.height(), room.height()));
        // A layout can squeeze its children once the minimum is dropped; children placed by hand
        // cannot adapt, so they go into a scroll area at full size.
        if (window.layout()) {
            window.setMinimumSize(0, 0);
            window.setMaximumSize(fit);
        } else {
            scrollContents(window, full, fit);
        }
        if (window.minimumSize() == window.maximumSize())
            window.setFixedSize(fit);
        else
            window.setMaximumSize(fit);
        window.resize(fit);
    }
    // Read again from the window, because client still holds the size before shrinking.
    const QSize size(window.width() + extraW, window.height() + extraH);
    QRect ref = area;
    if (const QWidget* p = window.parentWidget(); p && p->window()->isVisible() && !p->window()->isMinimized())
        ref = p->window()->frameGeometry();
    int x = ref.left() + (ref.width() - size.width()) / 2;
    int y = ref.top() + (ref.height() - size.height()) / 2;
    // QRect::right() is left + width - 1, hence the + 1: in an area 1920 wide from 0, a window 500
    // wide may start at 1420 at most. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    if (frame.topLeft() != QPoint(x, y)) window.move(x, y);
}

namespace {

void setWindowSize(QWidget& window, QSize size) {
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(size);
    else {
        // placeInsideScreen may have left a maximum size, which would cut the resize short.
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.resize(size);
    }
}

}  // namespace

void fitLabelText(QWidget& window, QLabel& label, int margin) {
    const int oldHeight = label.height();
    label.setWordWrap(false);
    label.adjustSize();
    const QRect area = availableScreenArea(window);
    const int frameW = std::max(0, window.frameGeometry().width() - window.width());
    const int room = area.width() > 0 ? area.width() - frameW : QWIDGETSIZE_MAX;
    const int needed = label.width() + 2 * margin;
    if (needed > window.width()) setWindowSize(window, QSize(std::min(needed, room), window.height()));
    const int width = window.width() - 2 * margin;
    if (label.width() <= width) return;
    label.setWordWrap(true);
    label.resize(width, label.heightForWidth(width));
    // Only height beyond the old label counts: from 20 to 60 pixels, with a 16 pixel font, gives
    // 40, and widgets starting at or below the old bottom edge move down by 40.
    const int grow = label.height() - std::max(oldHeight, label.fontMetrics().height());
    if (grow <= 0) return;
    const int below = label.geometry().top() + std::max(oldHeight, 1);
    for (QWidget* c : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c != &label && !c->isWindow() && c->y() >= below) c->move(c->x(), c->y() + grow);
    setWindowSize(window, QSize(window.width(), window.height() + grow));
}

namespace {

class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget& window) : QObject(&window), window_(&window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // place() resizes the window, which sends a Resize back here; placing_ stops that
        // recursion.
        if (watched != window_ || placing_) return false;
        const QEvent::Type t = event->type();
        if (t == QEvent::Show || (t == QEvent::Resize && window_->isVisible())) {
            place();
            // a window manager adds its frame after the show
            if (t == QEvent::Show)
                QTimer::singleShot(0, this, [this] {
                    if (window_ && window_->isVisible()) place();
                });
        }
        return false;
    }

private:
    void place() {
        placing_ = true;
        placeInsideScreen(*window_);
        placing_ = false;
    }
    QPointer<QWidget> window_;
    bool placing_ = false;
};

}  // namespace

void keepInsideScreen(QWidget& window) {
    if (window.property("plat_keep_inside_screen").toBool()) return;
    window.setProperty("plat_keep_inside_screen", true);
    // The window owns the keeper as its parent, so both go together.
    window.installEventFilter(new ScreenKeeper(window));
}

}  // namespace plat
