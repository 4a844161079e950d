/*
 * Measures a window's title in bold and plain type and widens the window when the larger result
 * plus the reserve does not fit; it never narrows one. The width is settled first, and the
 * children of a hand-mirrored window without a layout are then shifted by the same amount.
 */
#include "platform/qt/qt_window_title.h"

#include <QApplication>

#include <algorithm>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace plat {

QFont titleBarFont() {
    QFont f = QApplication::font();
    f.setBold(true);
    return f;
}

int titleFitWidth(const QString& title) {
    QFont plain = QApplication::font();
    // The application's font may itself be bold, so plain has to be forced.
    plain.setBold(false);
    const int text = std::max(QFontMetrics(titleBarFont()).horizontalAdvance(title),
                              QFontMetrics(plain).horizontalAdvance(title));
    return text + kTitleBarReserve;
}

void fitWidthToTitle(QWidget& window) {
    const int needed = titleFitWidth(window.windowTitle());
    const int width = window.width();
    if (width >= needed) return;
    // With a title needing 282 pixels in a window of 250, delta is 32, and a mirrored child at x =
    // 10 moves to 42.
    const int delta = needed - width;
    const bool fixed = window.minimumWidth() == window.maximumWidth();
    if (fixed) {
        window.setFixedWidth(needed);
    } else {
        window.setMinimumWidth(needed);
        window.resize(needed, window.height());
    }
    // Only a window whose places were mirrored by hand keeps them against its right edge.
    if (!window.property("kalderMirrored").toBool() || window.layout()) return;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) child->move(child->x() + delta, child->y());
}

}  // namespace plat
