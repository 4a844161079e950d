/*
 * Arranges the subwindows of an MDI area for the choices of the Window menu. arrangeMdi leaves
 * cascading to Qt and does the rest here: tiling takes the visible windows that are not minimised,
 * lining up icons takes the visible minimised ones. Both get their windows from visibleWindows,
 * topmost first.
 */
#include "common/ui/mdi_arrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <vector>

namespace kallib {

namespace {

std::vector<QMdiSubWindow*> visibleWindows(QMdiArea& area, bool minimised) {
    std::vector<QMdiSubWindow*> out;
    for (QMdiSubWindow* w : area.subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && w->isMinimized() == minimised) out.push_back(w);
    std::reverse(out.begin(), out.end());  // the active (topmost) window first
    return out;
}

void tile(QMdiArea& area, bool rows) {
    const std::vector<QMdiSubWindow*> windows = visibleWindows(area, false);
    const int n = static_cast<int>(windows.size());
    if (n == 0) return;
    const QRect r = area.viewport()->rect();
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[static_cast<size_t>(i)];
        if (w->isMaximized()) w->showNormal();
        // Both edges use the same integer division, so neighbours meet without a gap and the last
        // one reaches the border: height 100 with three windows gives rows of 33, 33 and 34.
        w->setGeometry(rows ? QRect(0, r.height() * i / n, r.width(), r.height() * (i + 1) / n - r.height() * i / n)
                            : QRect(r.width() * i / n, 0, r.width() * (i + 1) / n - r.width() * i / n, r.height()));
    }
}

void arrangeIcons(QMdiArea& area) {
    const std::vector<QMdiSubWindow*> icons = visibleWindows(area, true);
    const QRect r = area.viewport()->rect();
    const bool rtl = area.layoutDirection() == Qt::RightToLeft;
    // x is the width already used from the reading side, y the bottom edge of the current row.
    int x = 0, y = r.height();
    int rowHeight = 0;
    for (QMdiSubWindow* w : icons) {
        const QSize s = w->size();
        // Testing x > 0 keeps an icon wider than the area from leaving an empty row below it.
        if (x > 0 && x + s.width() > r.width()) {
            y -= rowHeight;
            x = 0;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, s.height());
        const int left = rtl ? r.width() - x - s.width() : x;
        w->move(left, y - s.height());
        x += s.width();
    }
}

}  // namespace

void arrangeMdi(QMdiArea& area, MdiArrangement how) {
    switch (how) {
    case MdiArrangement::Cascade: area.cascadeSubWindows(); break;
    case MdiArrangement::TileHorizontal: tile(area, true); break;
    case MdiArrangement::TileVertical: tile(area, false); break;
    case MdiArrangement::ArrangeIcons: arrangeIcons(area); break;
    }
}

}  // namespace kallib
