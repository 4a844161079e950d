// Window target: an image buffer painted by the widget.
#include "platform/gdi/gdi_window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

using namespace detail;

namespace detail {

QImage* windowBuffer(GdiWindow* w) { return w ? &w->buffer() : nullptr; }
void windowChanged(GdiWindow* w) {
    if (w) w->update();
}

}  // namespace detail

GdiWindow::GdiWindow(QWidget* parent) : QWidget(parent) {
    // Qt then skips erasing the background before a paint, which paintEvent makes needless by
    // covering the exposed area from the buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
    buffer_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    buffer_.fill(Qt::white);
}

GdiWindow::~GdiWindow() {
    // Must run here, while buffer_ still exists: members are destroyed after this body.
    flushWindowDcs(this);
    if (ownDc_) DeleteDC(ownDc_);
}

void GdiWindow::clear(COLORREF background) {
    flushWindowDcs(this);
    // Red sits in the lowest byte: 0x0000FF is pure red, 0xFF0000 pure blue.
    buffer_.fill(QColor(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF));
    update();
}

HDC GdiWindow::hDC() {
    // The kept handle is looked up again because DeleteDC or ReleaseDC may have ended it; a fresh
    // context then takes its place.
    if (!ownDc_ || !dc(ownDc_)) ownDc_ = GetDC(this);
    return ownDc_;
}

void GdiWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), buffer_, event->rect());
}

void GdiWindow::resizeEvent(QResizeEvent* event) {
    // Painters on the old buffer end before it is replaced; they begin again on the new one.
    flushWindowDcs(this);
    QImage next(std::max(1, event->size().width()), std::max(1, event->size().height()),
                QImage::Format_RGB32);
    next.fill(Qt::white);
    QPainter p(&next);
    // The old picture stays at the top left. Growing adds white, while shrinking from 200 to 100
    // pixels wide loses the right half for good.
    p.drawImage(0, 0, buffer_);
    p.end();
    buffer_ = std::move(next);
    QWidget::resizeEvent(event);
}

HDC GetDC(GdiWindow* window) {
    if (!window) return 0;
    auto d = std::make_unique<Dc>();
    d->target = Target::Window;
    d->window = window;
    return addDc(std::move(d));
}

bool ReleaseDC(GdiWindow* window, HDC hdc) {
    Dc* d = dc(hdc);
    // A context of another target or another window is refused and stays alive.
    if (!d || d->target != Target::Window || d->window != window) return false;
    return DeleteDC(hdc);
}

}  // namespace gdi
