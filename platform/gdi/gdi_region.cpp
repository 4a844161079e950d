// Polygon and rectangle regions as sets of integer points.
#include <QPolygon>
#include <QRegion>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"

namespace gdi {

using namespace detail;

namespace {

// A handle to some other kind of object counts as no region at all, so callers need only one null
// check.
Object* regionObj(HRGN h) {
    Object* o = object(h);
    return (o && o->type == OBJ_REGION) ? o : nullptr;
}

int kindOf(const QRegion& r) {
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreatePolygonRgn(const Point* pts, int count, int fillMode) {
    if (!pts || count < 0) return 0;
    QPolygon poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) poly << QPoint(pts[i].x, pts[i].y);
    Object o;
    o.type = OBJ_REGION;
    // Fewer than three points enclose no area: the caller still gets a handle, but to an empty
    // region, for which GetRgnBox returns NULLREGION.
    if (count >= 3) o.region = QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return addObject(std::move(o));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    Object o;
    o.type = OBJ_REGION;
    // Corners may come in either order, and right and bottom are exclusive: (10, 8, 2, 3) gives
    // left 2, top 3, width 8, height 5. Equal edges leave the region empty.
    const int l = std::min(left, right), r = std::max(left, right);
    const int t = std::min(top, bottom), b = std::max(top, bottom);
    if (r > l && b > t) o.region = QRegion(l, t, r - l, b - t);
    return addObject(std::move(o));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    Object* d = regionObj(dest);
    Object* a = regionObj(src1);
    if (!d || !a) return RGN_ERROR;
    // A copy returns before src2 is looked up, so src2 may be 0 in this mode.
    if (mode == RGN_COPY) {
        d->region = a->region;
        return kindOf(d->region);
    }
    Object* b = regionObj(src2);
    if (!b) return RGN_ERROR;
    // The result is built apart from dest, so dest may also be a source, and an unknown mode
    // leaves it unchanged.
    QRegion r;
    switch (mode) {
        case RGN_AND: r = a->region.intersected(b->region); break;
        case RGN_OR: r = a->region.united(b->region); break;
        case RGN_XOR: r = a->region.xored(b->region); break;
        case RGN_DIFF: r = a->region.subtracted(b->region); break;
        default: return RGN_ERROR;
    }
    d->region = r;
    return kindOf(d->region);
}

bool PtInRegion(HRGN rgn, int x, int y) {
    Object* o = regionObj(rgn);
    return o && o->region.contains(QPoint(x, y));
}

int GetRgnBox(HRGN rgn, Rect* box) {
    Object* o = regionObj(rgn);
    if (!o || !box) return RGN_ERROR;
    // QRect::right() is left + width - 1, hence the 1 added below: left 2 and width 8 give right()
    // 9 and a box edge of 10.
    const QRect r = o->region.boundingRect();
    *box = o->region.isEmpty() ? Rect{} : Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return kindOf(o->region);
}

}  // namespace gdi
