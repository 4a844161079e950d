// Device contexts, objects, mapping and drawing onto QPainter targets.
#include "platform/gdi/gdi.h"

#include "platform/core/bidi.h"
#include "platform/qt/qt_bidi.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdi_window.h"

namespace gdi {
namespace detail {
namespace {

// Handle-based drawing calls are turned either into QPainter output on an image, window buffer or
// printer, or into records of a metafile. Two tables map integer handles to objects and to device
// contexts; each call looks its context up first and gives a failure value when there is none.
// Setters change the context's state and, while recording, also add a record. Drawing calls add a
// record and stop, or else open the painter lazily, sync it with the state, map logical to device
// coordinates and report a window as changed. Painters stay open between calls until a flush,
// EndDoc or DeleteDC ends them.
constexpr HGDIOBJ kStockBase = 0x7E000000;

std::map<HGDIOBJ, Object>& objects() {
    static std::map<HGDIOBJ, Object> table;
    return table;
}
std::map<HDC, std::unique_ptr<Dc>>& dcs() {
    static std::map<HDC, std::unique_ptr<Dc>> table;
    return table;
}
// Contexts and objects draw from this one counter, so a number names either a context or an object
// and GetObjectType can try both tables. It steps up by 4 and is not wound back on deletion, which
// lets the painter cache compare handles instead of object contents.
int32_t& nextHandle() {
    static int32_t next = 0x1000;
    return next;
}

}  // namespace

// Stock objects come into being on first use, so a stock handle may be valid before its entry
// exists. The second lookup is needed because GetStockObject adds nothing for an index in range
// that it does not list; the result is then null. The pointer holds until the entry is erased,
// since std::map does not move its nodes.
Object* object(HGDIOBJ h) {
    auto& t = objects();
    auto it = t.find(h);
    if (it != t.end()) return &it->second;
    if (h >= kStockBase && h <= kStockBase + DEFAULT_GUI_FONT) {
        GetStockObject(h - kStockBase);
        it = t.find(h);
        if (it != t.end()) return &it->second;
    }
    return nullptr;
}

Dc* dc(HDC h) {
    auto& t = dcs();
    auto it = t.find(h);
    return it == t.end() ? nullptr : it->second.get();
}

HGDIOBJ addObject(Object obj) {
    HGDIOBJ h = nextHandle();
    nextHandle() += 4;
    objects().emplace(h, std::move(obj));
    return h;
}

// A new context starts with stock objects selected, so its three handles resolve from the start
// and SelectObject has an old handle to give back.
HDC addDc(std::unique_ptr<Dc> d) {
    HDC h = nextHandle();
    nextHandle() += 4;
    d->st.pen = GetStockObject(BLACK_PEN);
    d->st.brush = GetStockObject(WHITE_BRUSH);
    d->st.font = GetStockObject(SYSTEM_FONT);
    dcs().emplace(h, std::move(d));
    return h;
}

// Gives the object's slot in the recording's handle table, and writes its create record the first
// time it is asked for, so creation precedes the first select in the stream. Returns -1 for a
// handle that is not a pen, brush or font. A later call for the same handle returns the known slot
// and writes nothing.
int recordSlot(Dc& d, HGDIOBJ h) {
    Recording& rec = *d.rec;
    auto it = rec.slotOf.find(h);
    if (it != rec.slotOf.end()) return it->second;
    Object* o = object(h);
    if (!o || (o->type != OBJ_PEN && o->type != OBJ_BRUSH && o->type != OBJ_FONT)) return -1;
    // Takes the lowest free slot, because a metafile player gives each created object the lowest
    // free index and the numbers must agree. With slots 0, 1 and 2 in use and 1 then deleted, the
    // next new object gets 1 and maxSlots stays 3.
    int slot = 0;
    while (slot < static_cast<int>(rec.slotUsed.size()) && rec.slotUsed[slot]) ++slot;
    if (slot == static_cast<int>(rec.slotUsed.size())) rec.slotUsed.push_back(true);
    rec.slotUsed[slot] = true;
    rec.maxSlots = std::max(rec.maxSlots, static_cast<int>(rec.slotUsed.size()));
    rec.slotOf[h] = slot;
    if (o->type == OBJ_PEN)
        rec.records->add(META_CREATEPENINDIRECT, {o->pen.style, o->pen.width, static_cast<int32_t>(o->pen.color)});
    else if (o->type == OBJ_BRUSH)
        rec.records->add(META_CREATEBRUSHINDIRECT,
                         {o->brush.style, static_cast<int32_t>(o->brush.color), o->brush.hatch});
    else
        rec.records->addFont(o->font);
    return slot;
}

// Ends the open painters on one window's buffer while the contexts keep their state and selected
// objects. The next drawing call opens a new painter through painterFor. Laid-out text and fonts
// are dropped along with the painter they were made for.
void flushWindowDcs(GdiWindow* w) {
    for (auto& [h, d] : dcs())
        if (d->target == Target::Window && d->window == w && d->painter) {
            if (d->painter->isActive()) d->painter->end();
            d->painter.reset();
            d->shapes.clear();
            d->fonts.clear();
        }
}

std::vector<Dc*> recordingDcs() {
    std::vector<Dc*> out;
    for (auto& [h, d] : dcs())
        if (d->rec) out.push_back(d.get());
    return out;
}

// Looks at the current selection of each context, which decides whether a deleted object may go
// now or has to wait.
bool selectedAnywhere(HGDIOBJ h) {
    for (auto& [hdc, d] : dcs())
        if (d->st.pen == h || d->st.brush == h || d->st.font == h) return true;
    return false;
}

// Removes an object whose deletion waited for it to be deselected.
void releaseIfPending(HGDIOBJ h) {
    // Callers must first replace the handle in the context or erase the context; otherwise
    // selectedAnywhere still finds it and the object stays. Handles already gone or not marked for
    // deletion are left alone, so calling this for any old handle does no harm.
    auto& t = objects();
    auto it = t.find(h);
    if (it != t.end() && it->second.pendingDelete && !selectedAnywhere(h)) t.erase(it);
}

}  // namespace detail

using namespace detail;

namespace {

// ---- mapping ----
double scaleX(const DcState& s) {
    if (s.mapMode == MM_TEXT || s.winExt.cx == 0) return 1.0;
    return static_cast<double>(s.vpExt.cx) / s.winExt.cx;
}
double scaleY(const DcState& s) {
    if (s.mapMode == MM_TEXT || s.winExt.cy == 0) return 1.0;
    return static_cast<double>(s.vpExt.cy) / s.winExt.cy;
}
// The window origin is taken off before scaling and the viewport origin added after it, so the
// first is in logical units and the second in pixels. With scale 0.5, window origin 100 and
// viewport origin 10, x = 300 becomes (300 - 100) * 0.5 + 10 = 110.
QPointF toDeviceF(const DcState& s, double x, double y) {
    return {(x - s.winOrg.x) * scaleX(s) + s.vpOrg.x, (y - s.winOrg.y) * scaleY(s) + s.vpOrg.y};
}
// Rounds to the nearest pixel, halves away from zero. Shapes use this; text and arc radials keep
// the fraction through toDeviceF.
QPoint toDevice(const DcState& s, double x, double y) {
    QPointF p = toDeviceF(s, x, y);
    return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
}
int sign(int v) { return v < 0 ? -1 : 1; }

// Makes both axes use the same scale by reducing one viewport extent. Window 100x100 on viewport
// 200x50 has scales 2 and 0.5, so the width becomes 100 * 0.5 = 50 and the viewport 50x50. The
// sign of the extent is kept, so a mirrored axis stays mirrored. Does nothing outside MM_ISOTROPIC
// or while an extent is 0.
void adjustIsotropic(DcState& s) {
    if (s.mapMode != MM_ISOTROPIC) return;
    if (!s.winExt.cx || !s.winExt.cy || !s.vpExt.cx || !s.vpExt.cy) return;
    const double ax = std::fabs(static_cast<double>(s.vpExt.cx) / s.winExt.cx);
    const double ay = std::fabs(static_cast<double>(s.vpExt.cy) / s.winExt.cy);
    // The larger scale shrinks to the smaller one; an extent never becomes 0.
    auto shrunk = [](int32_t winExt, double scale) {
        return std::max<int32_t>(1, static_cast<int32_t>(std::lround(std::fabs(static_cast<double>(winExt)) * scale)));
    };
    if (ax > ay)
        s.vpExt.cx = sign(s.vpExt.cx) * shrunk(s.winExt.cx, ay);
    else if (ay > ax)
        s.vpExt.cy = sign(s.vpExt.cy) * shrunk(s.winExt.cy, ax);
}

// A COLORREF holds red in its lowest byte and blue in the third, the reverse of Qt's packed RGB:
// 0x0000FF is red. The bytes must be taken apart, not passed on as one number.
QColor qcolor(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Null means there is nothing to paint on: a recording, or a window context without a window.
// GetDeviceCaps relies on this to pick its fixed screen values.
QPaintDevice* deviceOf(Dc& d) {
    switch (d.target) {
        case Target::Image: return d.image;
        case Target::Window: return d.window ? &d.window->buffer() : nullptr;
        case Target::Printer: return d.printer;
        case Target::Meta: return nullptr;
    }
    return nullptr;
}

// Reuses the open painter, or opens one if the target has pixels. Null tells the drawing call to
// fail. Qt allows one active painter per paint device, so two contexts on the same device cannot
// both have one open.
QPainter* painterFor(Dc& d) {
    if (d.target == Target::Meta) return nullptr;
    if (d.painter && d.painter->isActive()) return d.painter.get();
    QPaintDevice* dev = deviceOf(d);
    if (!dev) return nullptr;
    if (d.target == Target::Image && d.image->isNull()) return nullptr;
    if (d.target == Target::Window && d.window->buffer().isNull()) return nullptr;
    d.painter = std::make_unique<QPainter>();
    // A fresh painter has Qt's default pen, brush and modes, so what was remembered about the
    // previous one no longer applies and begin must set everything again.
    d.painterSet.valid = false;
    // A painter that failed to start is dropped, so a later call tries again from scratch.
    if (!d.painter->begin(dev)) {
        d.painter.reset();
        return nullptr;
    }
    return d.painter.get();
}

void changed(Dc& d) {
    if (d.target == Target::Window && d.window) windowChanged(d.window);
}

// A handle that no longer resolves to a pen gives a default pen, so drawing goes on. The brush and
// font lookups below fall back the same way, the brush to solid white.
PenObj penOf(const DcState& s) {
    Object* o = object(s.pen);
    if (o && o->type == OBJ_PEN) return o->pen;
    return PenObj{};
}
BrushObj brushOf(const DcState& s) {
    Object* o = object(s.brush);
    if (o && o->type == OBJ_BRUSH) return o->brush;
    return BrushObj{BS_SOLID, RGB(255, 255, 255), 0};
}
LogFont fontOf(const DcState& s) {
    Object* o = object(s.font);
    if (o && o->type == OBJ_FONT) return o->font;
    return LogFont{};
}

// Codes without a case here draw as plain painting. R2_BLACK and R2_WHITE are among them: makePen
// swaps the pen colour for these instead.
void applyRop(QPainter& p, const DcState& s) {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (s.rop2) {
        case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
        case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
        case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
        default: break;
    }
    // Raster operations exist only on raster targets.
    if (p.paintEngine() && p.paintEngine()->type() != QPaintEngine::Raster)
        mode = QPainter::CompositionMode_SourceOver;
    p.setCompositionMode(mode);
}

QPen makePen(const DcState& s) {
    PenObj po = penOf(s);
    if (po.style == PS_NULL) return QPen(Qt::NoPen);
    QColor c = qcolor(po.color);
    if (s.rop2 == R2_BLACK) c = Qt::black;
    if (s.rop2 == R2_WHITE) c = Qt::white;
    // Width 0 stays 0, which Qt draws one pixel wide at any scale. A positive width is scaled but
    // kept at 1 or more: width 3 at scale 0.1 rounds to 0 and is raised to 1.
    int w = po.width <= 0 ? 0 : std::max(1, static_cast<int>(std::lround(po.width * std::fabs(scaleX(s)))));
    QPen pen(c);
    pen.setWidth(w);
    if (w <= 1) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    // Qt measures dash patterns in pen widths, while the tables below are in pixels, so each entry
    // is divided by the width. PS_DASH at width 3 turns {18, 6} into {6, 2}, which is again 18 and
    // 6 pixels. The lower bound of 1 covers width 0.
    const double unit = std::max(1, w);
    QList<qreal> pattern;
    switch (po.style) {
        case PS_DASH: pattern = {18, 6}; break;
        case PS_DOT: pattern = {3, 3}; break;
        case PS_DASHDOT: pattern = {9, 6, 3, 6}; break;
        case PS_DASHDOTDOT: pattern = {9, 3, 3, 3, 3, 3}; break;
        default: break;
    }
    if (!pattern.isEmpty()) {
        for (auto& v : pattern) v /= unit;
        // Wide pens were given round caps above; these would stick out of each dash and eat into
        // the gaps, so patterned pens go back to flat ends.
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(pattern);
    }
    return pen;
}

// A hatch value without a case keeps the horizontal pattern set first. The gaps of a hatch are
// filled or left open by the background mode that begin sets on the painter.
QBrush makeBrush(const DcState& s) {
    BrushObj b = brushOf(s);
    if (b.style == BS_NULL) return QBrush(Qt::NoBrush);
    QColor c = qcolor(b.color);
    if (b.style == BS_HATCHED) {
        Qt::BrushStyle st = Qt::HorPattern;
        switch (b.hatch) {
            case HS_VERTICAL: st = Qt::VerPattern; break;
            case HS_FDIAGONAL: st = Qt::FDiagPattern; break;
            case HS_BDIAGONAL: st = Qt::BDiagPattern; break;
            case HS_CROSS: st = Qt::CrossPattern; break;
            case HS_DIAGCROSS: st = Qt::DiagCrossPattern; break;
            default: break;
        }
        return QBrush(c, st);
    }
    return QBrush(c);
}

// Painter in device pixels with the DC's pen, brush and raster operation.
QPainter* begin(Dc& d, bool withBrush) {
    QPainter* p = painterFor(d);
    if (!p) return nullptr;
    // The values that the painter's setup depends on. If they equal those of the last setup, the
    // painter is used as it is. The horizontal scale is included because makePen derives the pen
    // width from it; origins are left out because coordinates are mapped before they reach the
    // painter. A new state value that affects the setup must be added both here and to the
    // comparison.
    const PainterSet want{true, d.st.pen, withBrush ? d.st.brush : 0, withBrush, d.st.rop2, d.st.bkMode,
                          d.st.bkColor, scaleX(d.st)};
    const PainterSet& had = d.painterSet;
    if (had.valid && had.pen == want.pen && had.brush == want.brush && had.withBrush == want.withBrush &&
        had.rop2 == want.rop2 && had.bkMode == want.bkMode && had.bkColor == want.bkColor && had.scale == want.scale)
        return p;
    // Shapes are drawn in device pixels that have already been mapped, so any transform left on
    // the painter would map them twice.
    p->resetTransform();
    p->setRenderHint(QPainter::Antialiasing, false);
    applyRop(*p, d.st);
    p->setPen(makePen(d.st));
    p->setBrush(withBrush ? makeBrush(d.st) : QBrush(Qt::NoBrush));
    p->setBackgroundMode(d.st.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p->setBackground(qcolor(d.st.bkColor));
    d.painterSet = want;
    return p;
}

// Corners are sorted after mapping, because a negative scale or swapped arguments can reverse
// them. In MM_TEXT, left 10 and right 20 give columns 10 to 19, a width of 10. Equal edges still
// give one pixel, as the end is not allowed to fall below the start.
QRect deviceRect(const DcState& s, int l, int t, int r, int b) {
    QPoint a = toDevice(s, l, t), c = toDevice(s, r, b);
    int x0 = std::min(a.x(), c.x()), x1 = std::max(a.x(), c.x());
    int y0 = std::min(a.y(), c.y()), y1 = std::max(a.y(), c.y());
    // GDI leaves out the right and bottom edge.
    return QRect(QPoint(x0, y0), QPoint(std::max(x0, x1 - 1), std::max(y0, y1 - 1)));
}

// Angle (degrees, counterclockwise on the device) of a radial point.
double radialAngle(const QRectF& r, QPointF p) {
    const QPointF c = r.center();
    const double a = r.width() / 2.0, b = r.height() / 2.0;
    // Device y grows downwards, so the vertical difference is taken the other way round to make
    // angles run counterclockwise. A point exactly at the centre has no direction and gives 0.
    const double dx = p.x() - c.x(), dy = c.y() - p.y();
    if (dx == 0 && dy == 0) return 0;
    // Polar angle to the parametric angle Qt's arcs use.
    const double polar = std::atan2(dy, dx);
    // On an ellipse x = a cos t and y = b sin t, so t follows from sin/b and cos/a. With a = 100
    // and b = 50, a point seen at 45 degrees gives atan2(2, 1), about 63.4 degrees; on a circle
    // both angles agree. The tiny lower bounds prevent a division by zero.
    double t = std::atan2(std::sin(polar) / std::max(b, 1e-9), std::cos(polar) / std::max(a, 1e-9));
    return t * 180.0 / M_PI;
}

// Shared by Arc, Chord and Pie, with kind 0, 1 and 2 in that order; kind also indexes the record
// table, so the two must stay in step. An arc has no area and is drawn without a brush. Recording
// stores the logical coordinates unmapped.
bool arcLike(HDC hdc, int kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    Dc* d = dc(hdc);
    if (!d) return false;
    if (d->rec) {
        static const uint16_t fns[] = {META_ARC, META_CHORD, META_PIE};
        d->rec->records->add(fns[kind], {l, t, r, b, xs, ys, xe, ye});
        return true;
    }
    QPainter* p = begin(*d, kind != 0);
    if (!p) return false;
    const QRectF rect = deviceRect(d->st, l, t, r, b);
    const double a0 = radialAngle(rect, toDeviceF(d->st, xs, ys));
    const double a1 = radialAngle(rect, toDeviceF(d->st, xe, ye));
    // The span is brought into the range above 0 up to 360 and runs counterclockwise from start to
    // end. Start 90 and end 0 give -90, which becomes 270. Equal angles give 0, which becomes 360,
    // the whole ellipse.
    double span = a1 - a0;
    while (span <= 0) span += 360.0;
    while (span > 360.0) span -= 360.0;
    // Qt takes arc angles in sixteenths of a degree, so 270 degrees is passed as 4320.
    const int s16 = static_cast<int>(std::lround(a0 * 16)), sp16 = static_cast<int>(std::lround(span * 16));
    if (kind == 0)
        p->drawArc(rect, s16, sp16);
    else if (kind == 1)
        p->drawChord(rect, s16, sp16);
    else
        p->drawPie(rect, s16, sp16);
    changed(*d);
    return true;
}

// Builds the font in device pixels from the vertical scale. A negative height is the character
// height and is used directly, a positive one is the height of the whole cell, and 0 means 16
// pixels at any scale. Weight 0 counts as 400. The height before the cell correction goes to
// cellOut if it is given.
QFont qfontFor(const DcState& s, const LogFont& lf, double* cellOut) {
    QFont f(QString::fromStdString(MapFaceName(lf.faceName)));
    double h = std::fabs(lf.height * scaleY(s));
    bool cell = lf.height >= 0;
    if (lf.height == 0) h = 16;
    f.setWeight(static_cast<QFont::Weight>(std::clamp(lf.weight == 0 ? 400 : lf.weight, 100, 900)));
    f.setItalic(lf.italic);
    f.setUnderline(lf.underline);
    f.setStrikeOut(lf.strikeOut);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(h))));
    if (cell) {
        // A positive height is the cell height (ascent + descent).
        QFontMetricsF fm(f);
        const double full = fm.ascent() + fm.descent();
        // The font is first measured at size h, then scaled so that its cell fits. With h = 20 and
        // a measured ascent plus descent of 25, the size becomes 20 * 20 / 25 = 16, whose cell is
        // about 20 pixels. The size must be set before measuring, and a font reporting no height
        // keeps it.
        if (full > 0) f.setPixelSize(std::max(1, static_cast<int>(std::lround(h * h / full))));
    }
    if (cellOut) *cellOut = h;
    return f;
}

// The text laid out in the context's font, from the context's store.
const TextShape& shapeFor(Dc& d, const LogFont& lf, std::string_view utf8) {
    // Everything the laid-out font depends on; the turn is the painter's.
    const double h = lf.height * scaleY(d.st);
    const int32_t form[] = {lf.height, lf.weight, lf.italic, lf.underline, lf.strikeOut};
    std::string fontKey = lf.faceName;
    fontKey.push_back('\0');
    fontKey.append(reinterpret_cast<const char*>(form), sizeof form);
    fontKey.append(reinterpret_cast<const char*>(&h), sizeof h);
    std::string key(utf8);
    key.push_back('\0');
    key += fontKey;
    if (auto it = d.shapes.find(key); it != d.shapes.end()) return *it->second;
    // A full store is emptied as a whole. The returned reference therefore holds only until the
    // next call here or until the painter is ended, so use it at once and don't keep it.
    if (d.shapes.size() >= 512) d.shapes.clear();
    auto f = d.fonts.find(fontKey);
    if (f == d.fonts.end()) {
        if (d.fonts.size() >= 64) d.fonts.clear();
        TextFont tf;
        tf.font = qfontFor(d.st, lf, nullptr);
        const QFontMetricsF fm(tf.font);
        tf.ascent = fm.ascent();
        tf.descent = fm.descent();
        f = d.fonts.emplace(std::move(fontKey), std::move(tf)).first;
    }
    auto shape = std::make_unique<TextShape>();
    // The shape keeps its own copy of the font data, so emptying the font store does not affect
    // shapes made earlier.
    shape->font = f->second;
    QTextLayout& layout = shape->layout;
    plat::layoutLine(layout, QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())), shape->font.font);
    // A layout without lines counts as width 0 and borrows the font's ascent, so callers need no
    // special case.
    shape->width = layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0.0;
    shape->lineAscent = layout.lineCount() > 0 ? layout.lineAt(0).ascent() : shape->font.ascent;
    return *d.shapes.emplace(std::move(key), std::move(shape)).first->second;
}

// Ends a context's painter; the text it laid out goes with it.
void endPainter(Dc& d) {
    if (d.painter && d.painter->isActive()) d.painter->end();
    d.painter.reset();
    d.shapes.clear();
    d.fonts.clear();
}

}  // namespace

// ---- device contexts ----

HDC CreateImageDC(QImage* image) {
    if (!image) return 0;
    auto d = std::make_unique<Dc>();
    d->target = Target::Image;
    d->image = image;
    return addDc(std::move(d));
}

HDC CreatePrinterDC(QPrinter* printer) {
    if (!printer) return 0;
    auto d = std::make_unique<Dc>();
    d->target = Target::Printer;
    d->printer = printer;
    return addDc(std::move(d));
}

// Has no device: drawing calls only add records. They are collected until CloseMetaFile takes
// them; an empty path means that no file gets written.
HDC CreateMetaFile(const std::string& path) {
    auto d = std::make_unique<Dc>();
    d->target = Target::Meta;
    d->rec = std::make_unique<Recording>();
    d->rec->records = newRecordTables();
    d->rec->path = path;
    return addDc(std::move(d));
}

HMETAFILE CloseMetaFile(HDC hdc) {
    Dc* d = dc(hdc);
    if (!d || !d->rec) return 0;
    // The records, path and state are taken out before the context is erased, because d dangles
    // after that. Only then can objects waiting for deletion be released, as the context still
    // counted as a user of them.
    std::shared_ptr<MetaRecords> recs = std::move(d->rec->records);
    const std::string path = d->rec->path;
    const DcState st = d->st;
    dcs().erase(hdc);
    for (HGDIOBJ h : {st.pen, st.brush, st.font}) releaseIfPending(h);
    // A file that cannot be written leaves the recording usable in memory.
    if (!path.empty()) writeWmfFile(*recs, path);
    return addMetaFile(std::move(recs), true);
}

// The painter is ended first, while the context still exists. The state is copied because erasing
// destroys it, and its objects are released last, when this context no longer holds them. Unlike
// CloseMetaFile this writes no file for a recording.
bool DeleteDC(HDC hdc) {
    Dc* d = dc(hdc);
    if (!d) return false;
    if (d->painter && d->painter->isActive()) d->painter->end();
    const DcState st = d->st;
    dcs().erase(hdc);
    for (HGDIOBJ h : {st.pen, st.brush, st.font}) releaseIfPending(h);
    return true;
}

// Closes the painter so that the image or window buffer is free for other use; the state stays and
// the next drawing call opens a new painter. Ending a printer's painter would finish the job,
// hence the early return.
void GdiFlush(HDC hdc) {
    Dc* d = dc(hdc);
    if (!d || !d->painter) return;
    if (d->target == Target::Printer) return;  // a printer job stays open until EndDoc
    endPainter(*d);
}

int GetObjectType(HGDIOBJ h) {
    if (Dc* d = dc(h)) return d->rec ? OBJ_METADC : OBJ_DC;
    Object* o = object(h);
    return o ? o->type : 0;
}

QPaintDevice* PaintDeviceOf(HDC hdc) {
    Dc* d = dc(hdc);
    return d ? deviceOf(*d) : nullptr;
}

// Sets only the name and page count. The painter, and with it the print job, starts in StartPage,
// so the name is in place by then.
int StartDoc(HDC hdc, const std::string& docName) {
    Dc* d = dc(hdc);
    if (!d || d->target != Target::Printer) return 0;
    d->printer->setDocName(QString::fromStdString(docName));
    d->pagesDone = 0;
    return 1;
}

int StartPage(HDC hdc) {
    Dc* d = dc(hdc);
    if (!d || d->target != Target::Printer) return 0;
    // Starting a painter on a QPrinter already opens the first page, so a page break is asked for
    // only from the second page on. EndPage merely counts; as the break waits for the next
    // StartPage, no blank sheet follows the last page.
    if (d->pagesDone > 0 && d->painter && d->painter->isActive()) d->printer->newPage();
    // Makes the next shape set pen, brush and modes again on the new page.
    d->painterSet.valid = false;
    if (!painterFor(*d)) return 0;
    d->pageOpen = true;
    return 1;
}

int EndPage(HDC hdc) {
    Dc* d = dc(hdc);
    if (!d || d->target != Target::Printer || !d->pageOpen) return 0;
    d->pageOpen = false;
    ++d->pagesDone;
    return 1;
}

// Ending the painter is what completes the job in Qt. This calls endPainter directly, since
// GdiFlush deliberately skips printers.
int EndDoc(HDC hdc) {
    Dc* d = dc(hdc);
    if (!d || d->target != Target::Printer) return 0;
    endPainter(*d);
    return 1;
}

int GetDeviceCaps(HDC hdc, int index) {
    Dc* d = dc(hdc);
    if (!d) return 0;
    QPaintDevice* dev = deviceOf(*d);
    if (!dev) {
        // A recording measures like a 96-dpi screen.
        switch (index) {
            case LOGPIXELSX:
            case LOGPIXELSY: return 96;
            default: return 0;
        }
    }
    switch (index) {
        case HORZSIZE: return dev->widthMM();
        case VERTSIZE: return dev->heightMM();
        case HORZRES: return dev->width();
        case VERTRES: return dev->height();
        case LOGPIXELSX: return dev->logicalDpiX();
        case LOGPIXELSY: return dev->logicalDpiY();
        case PHYSICALWIDTH:
            if (d->printer) return static_cast<int>(d->printer->paperRect(QPrinter::DevicePixel).width());
            return dev->width();
        case PHYSICALHEIGHT:
            if (d->printer) return static_cast<int>(d->printer->paperRect(QPrinter::DevicePixel).height());
            return dev->height();
        // The painter's origin is the printable area's corner: its place on the paper.
        case PHYSICALOFFSETX:
            if (d->printer)
                return static_cast<int>(std::lround(d->printer->pageRect(QPrinter::DevicePixel).left() -
                                                    d->printer->paperRect(QPrinter::DevicePixel).left()));
            return 0;
        case PHYSICALOFFSETY:
            if (d->printer)
                return static_cast<int>(std::lround(d->printer->pageRect(QPrinter::DevicePixel).top() -
                                                    d->printer->paperRect(QPrinter::DevicePixel).top()));
            return 0;
        default: return 0;
    }
}

// ---- mapping ----

int SetMapMode(HDC hdc, int mode) {
    Dc* d = dc(hdc);
    if (!d || (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)) return 0;
    int old = d->st.mapMode;
    d->st.mapMode = mode;
    if (mode == MM_TEXT) d->st.winExt = d->st.vpExt = Size{1, 1};
    adjustIsotropic(d->st);
    if (d->rec) d->rec->records->add(META_SETMAPMODE, {mode});
    return old;
}

int GetMapMode(HDC hdc) {
    Dc* d = dc(hdc);
    return d ? d->st.mapMode : 0;
}

bool SetWindowExtEx(HDC hdc, int x, int y, Size* old) {
    Dc* d = dc(hdc);
    if (!d) return false;
    if (old) *old = d->st.winExt;
    if (d->rec) d->rec->records->add(META_SETWINDOWEXT, {x, y});
    // In MM_TEXT the extents have no effect, so a drawing context reports success and keeps its
    // 1x1. A recording context goes on and stores them even in that mode.
    if (d->st.mapMode == MM_TEXT && !d->rec) return true;
    if (x == 0 || y == 0) return false;
    d->st.winExt = Size{x, y};
    // In MM_ISOTROPIC this can reduce the viewport extent, and a later change starts from the
    // reduced value. A viewport of 50x50 with a new window of 200x100 becomes 50x25. Set the
    // window extent first and the viewport extent after it.
    adjustIsotropic(d->st);
    return true;
}

bool SetViewportExtEx(HDC hdc, int x, int y, Size* old) {
    Dc* d = dc(hdc);
    if (!d) return false;
    if (old) *old = d->st.vpExt;
    if (d->rec) d->rec->records->add(META_SETVIEWPORTEXT, {x, y});
    if (d->st.mapMode == MM_TEXT && !d->rec) return true;
    if (x == 0 || y == 0) return false;
    d->st.vpExt = Size{x, y};
    adjustIsotropic(d->st);
    return true;
}

bool SetWindowOrgEx(HDC hdc, int x, int y, Point* old) {
    Dc* d = dc(hdc);
    if (!d) return false;
    if (old) *old = d->st.winOrg;
    d->st.winOrg = Point{x, y};
    if (d->rec) d->rec->records->add(META_SETWINDOWORG, {x, y});
    return true;
}

bool SetViewportOrgEx(HDC hdc, int x, int y, Point* old) {
    Dc* d = dc(hdc);
    if (!d) return false;
    if (old) *old = d->st.vpOrg;
    d->st.vpOrg = Point{x, y};
    if (d->rec) d->rec->records->add(META_SETVIEWPORTORG, {x, y});
    return true;
}

bool GetWindowExtEx(HDC hdc, Size* s) {
    Dc* d = dc(hdc);
    if (!d || !s) return false;
    *s = d->st.winExt;
    return true;
}
bool GetViewportExtEx(HDC hdc, Size* s) {
    Dc* d = dc(hdc);
    if (!d || !s) return false;
    *s = d->st.vpExt;
    return true;
}
bool GetWindowOrgEx(HDC hdc, Point* p) {
    Dc* d = dc(hdc);
    if (!d || !p) return false;
    *p = d->st.winOrg;
    return true;
}
bool GetViewportOrgEx(HDC hdc, Point* p) {
    Dc* d = dc(hdc);
    if (!d || !p) return false;
    *p = d->st.vpOrg;
    return true;
}

// Converts in place with the current mapping and rounds to whole pixels. A null array is accepted
// as long as the count is not positive.
bool LPtoDP(HDC hdc, Point* pts, int count) {
    Dc* d = dc(hdc);
    if (!d || (!pts && count > 0)) return false;
    for (int i = 0; i < count; ++i) {
        QPoint q = toDevice(d->st, pts[i].x, pts[i].y);
        pts[i] = Point{q.x(), q.y()};
    }
    return true;
}

bool DPtoLP(HDC hdc, Point* pts, int count) {
    Dc* d = dc(hdc);
    if (!d || (!pts && count > 0)) return false;
    const double sx = scaleX(d->st), sy = scaleY(d->st);
    // The inverse divides by the scale, so a zero scale is refused before any point is changed.
    // With the scale 0.5 and origins 100 and 10 used for toDeviceF, device 110 gives back (110 -
    // 10) / 0.5 + 100 = 300.
    if (sx == 0 || sy == 0) return false;
    for (int i = 0; i < count; ++i) {
        const double x = (pts[i].x - d->st.vpOrg.x) / sx + d->st.winOrg.x;
        const double y = (pts[i].y - d->st.vpOrg.y) / sy + d->st.winOrg.y;
        pts[i] = Point{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
    }
    return true;
}

// The returned depth is also the level that RestoreDC accepts; the first save gives 1.
int SaveDC(HDC hdc) {
    Dc* d = dc(hdc);
    if (!d) return 0;
    d->saved.push_back(d->st);
    if (d->rec) d->rec->records->add(META_SAVEDC, {});
    return static_cast<int>(d->saved.size());
}

bool RestoreDC(HDC hdc, int savedDC) {
    Dc* d = dc(hdc);
    if (!d) return false;
    const int n = static_cast<int>(d->saved.size());
    // A positive number is an absolute level, a negative one counts back from the latest save.
    // With three saves, -1 means level 3 and -2 level 2. Restoring level 2 also discards level 3,
    // and the restored level itself is used up.
    const int level = savedDC < 0 ? n + 1 + savedDC : savedDC;
    if (level < 1 || level > n) return false;
    if (d->rec) d->rec->records->add(META_RESTOREDC, {savedDC});
    d->st = d->saved[level - 1];
    d->saved.resize(level - 1);
    return true;
}

// ---- objects ----

HPEN CreatePen(int style, int width, COLORREF color) {
    Object o;
    o.type = OBJ_PEN;
    o.pen = PenObj{(style >= PS_SOLID && style <= PS_NULL) ? style : PS_SOLID, std::max(0, width),
                   color & 0xFFFFFF};
    return addObject(std::move(o));
}

HBRUSH CreateBrushIndirect(int style, COLORREF color, int hatch) {
    Object o;
    o.type = OBJ_BRUSH;
    o.brush = BrushObj{(style >= BS_SOLID && style <= BS_HATCHED) ? style : BS_SOLID, color & 0xFFFFFF,
                       std::clamp(hatch, 0, HS_DIAGCROSS)};
    return addObject(std::move(o));
}
HBRUSH CreateSolidBrush(COLORREF color) { return CreateBrushIndirect(BS_SOLID, color, 0); }
HBRUSH CreateHatchBrush(int hatch, COLORREF color) { return CreateBrushIndirect(BS_HATCHED, color, hatch); }

HFONT CreateFontIndirect(const LogFont& lf) {
    Object o;
    o.type = OBJ_FONT;
    o.font = lf;
    return addObject(std::move(o));
}

// Of these values, drawing here uses height, weight, italic, underline, strikeout and face name
// for the font and escapement for the turn. The rest is kept with the object, for instance for
// GetLogFont.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, bool italic,
                 bool underline, bool strikeOut, int charSet, int outPrecision, int clipPrecision,
                 int quality, int pitchAndFamily, const std::string& faceName) {
    LogFont lf;
    lf.height = height;
    lf.width = width;
    lf.escapement = escapement;
    lf.orientation = orientation;
    lf.weight = weight;
    lf.italic = italic;
    lf.underline = underline;
    lf.strikeOut = strikeOut;
    lf.charSet = charSet;
    lf.outPrecision = outPrecision;
    lf.clipPrecision = clipPrecision;
    lf.quality = quality;
    lf.pitchAndFamily = pitchAndFamily;
    lf.faceName = faceName;
    return CreateFontIndirect(lf);
}

// The handle is the base plus the index, so the same index gives the same handle each time.
// Entries are made once and marked as stock, which keeps DeleteObject from removing them. An index
// out of range or without a case gives 0.
HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index > DEFAULT_GUI_FONT) return 0;
    const HGDIOBJ h = kStockBase + index;
    auto& t = objects();
    if (t.count(h)) return h;
    Object o;
    o.stock = true;
    switch (index) {
        case WHITE_BRUSH: o.type = OBJ_BRUSH; o.brush = {BS_SOLID, RGB(255, 255, 255), 0}; break;
        case LTGRAY_BRUSH: o.type = OBJ_BRUSH; o.brush = {BS_SOLID, RGB(192, 192, 192), 0}; break;
        case GRAY_BRUSH: o.type = OBJ_BRUSH; o.brush = {BS_SOLID, RGB(128, 128, 128), 0}; break;
        case DKGRAY_BRUSH: o.type = OBJ_BRUSH; o.brush = {BS_SOLID, RGB(64, 64, 64), 0}; break;
        case BLACK_BRUSH: o.type = OBJ_BRUSH; o.brush = {BS_SOLID, 0, 0}; break;
        case NULL_BRUSH: o.type = OBJ_BRUSH; o.brush = {BS_NULL, 0, 0}; break;
        case WHITE_PEN: o.type = OBJ_PEN; o.pen = {PS_SOLID, 0, RGB(255, 255, 255)}; break;
        case BLACK_PEN: o.type = OBJ_PEN; o.pen = {PS_SOLID, 0, 0}; break;
        case NULL_PEN: o.type = OBJ_PEN; o.pen = {PS_NULL, 0, 0}; break;
        case SYSTEM_FONT:
        case DEFAULT_GUI_FONT:
            o.type = OBJ_FONT;
            o.font.faceName = "MS Sans Serif";
            break;
        default: return 0;
    }
    t.emplace(h, std::move(o));
    return h;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    Dc* d = dc(hdc);
    Object* o = object(h);
    if (!d || !o) return 0;
    HGDIOBJ* slot = nullptr;
    if (o->type == OBJ_PEN) slot = &d->st.pen;
    else if (o->type == OBJ_BRUSH) slot = &d->st.brush;
    else if (o->type == OBJ_FONT) slot = &d->st.font;
    else return 0;
    // Recorded before the state changes; recordSlot writes the create record if needed, so the
    // select record refers to a slot that is already filled.
    if (d->rec) {
        const int s = recordSlot(*d, h);
        if (s >= 0) d->rec->records->add(META_SELECTOBJECT, {s});
    }
    HGDIOBJ old = *slot;
    *slot = h;
    // Must follow the assignment, or the old object would still count as selected here. If its
    // deletion was pending and no other context has it selected, it is erased now and the returned
    // handle no longer resolves.
    if (old != h) releaseIfPending(old);
    return old;
}

HGDIOBJ GetCurrentObject(HDC hdc, int objType) {
    Dc* d = dc(hdc);
    if (!d) return 0;
    if (objType == OBJ_PEN) return d->st.pen;
    if (objType == OBJ_BRUSH) return d->st.brush;
    if (objType == OBJ_FONT) return d->st.font;
    return 0;
}

bool DeleteObject(HGDIOBJ h) {
    auto& t = objects();
    auto it = t.find(h);
    if (it == t.end()) return false;
    if (it->second.stock) return true;
    if (it->second.pendingDelete) return true;
    // Each recording that has used the object gets a delete record, and its slot becomes free for
    // the next new object. The handle is forgotten there too, so selecting the object again would
    // write a new create record.
    for (Dc* d : recordingDcs()) {
        auto s = d->rec->slotOf.find(h);
        if (s == d->rec->slotOf.end()) continue;
        d->rec->records->add(META_DELETEOBJECT, {s->second});
        d->rec->slotUsed[s->second] = false;
        d->rec->slotOf.erase(s);
    }
    // As in GDI, an object still selected somewhere lives on until it is deselected.
    if (selectedAnywhere(h)) {
        it->second.pendingDelete = true;
        return true;
    }
    // Must come before the erase, as the record tables live in the entry that is about to be
    // destroyed.
    if (it->second.type == OBJ_METAFILE) recycleRecordTables(std::move(it->second.records));
    t.erase(it);
    return true;
}

bool GetLogFont(HFONT h, LogFont* lf) {
    Object* o = object(h);
    if (!o || o->type != OBJ_FONT || !lf) return false;
    *lf = o->font;
    return true;
}

// The name is trimmed and lowercased for the table only, so " Arial " finds its entry. The table
// wins even if the named family is installed. Other names are kept if the system has the family,
// which can be asked only once a QGuiApplication exists; the rest falls back to the default.
std::string MapFaceName(const std::string& faceName) {
    QString f = QString::fromStdString(faceName).trimmed().toLower();
    static const std::map<QString, const char*> table = {
        {"ms sans serif", "DejaVu Sans"},       {"microsoft sans serif", "DejaVu Sans"},
        {"ms shell dlg", "DejaVu Sans"},        {"arial", "DejaVu Sans"},
        {"tahoma", "DejaVu Sans"},              {"system", "DejaVu Sans"},
        {"courier new", "DejaVu Sans Mono"},    {"courier", "DejaVu Sans Mono"},
        {"times new roman", "DejaVu Serif"},    {"simplified arabic fixed", "Noto Sans Arabic"},
        {"simplified arabic", "Noto Naskh Arabic"}, {"traditional arabic", "Noto Naskh Arabic"},
        {"arabic transparent", "Noto Sans Arabic"}, {"symbol", "DejaVu Sans"},
    };
    auto it = table.find(f);
    if (it != table.end()) return it->second;
    if (!f.isEmpty() && qGuiApp && QFontDatabase::hasFamily(QString::fromStdString(faceName))) return faceName;
    return "DejaVu Sans";
}

// ---- attributes ----

COLORREF SetTextColor(HDC hdc, COLORREF c) {
    Dc* d = dc(hdc);
    // Stored colours have their top byte cleared, so this failure value cannot be mistaken for an
    // earlier colour.
    if (!d) return 0xFFFFFFFF;
    COLORREF old = d->st.textColor;
    d->st.textColor = c & 0xFFFFFF;
    if (d->rec) d->rec->records->add(META_SETTEXTCOLOR, {static_cast<int32_t>(c & 0xFFFFFF)});
    return old;
}

COLORREF SetBkColor(HDC hdc, COLORREF c) {
    Dc* d = dc(hdc);
    if (!d) return 0xFFFFFFFF;
    COLORREF old = d->st.bkColor;
    d->st.bkColor = c & 0xFFFFFF;
    if (d->rec) d->rec->records->add(META_SETBKCOLOR, {static_cast<int32_t>(c & 0xFFFFFF)});
    return old;
}

int SetBkMode(HDC hdc, int mode) {
    Dc* d = dc(hdc);
    if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = d->st.bkMode;
    d->st.bkMode = mode;
    if (d->rec) d->rec->records->add(META_SETBKMODE, {mode});
    return old;
}

int SetROP2(HDC hdc, int rop) {
    Dc* d = dc(hdc);
    // Codes 1 to 16 are stored and recorded even if applyRop has no case for them, so that a
    // recording keeps the exact code.
    if (!d || rop < 1 || rop > 16) return 0;
    int old = d->st.rop2;
    d->st.rop2 = rop;
    if (d->rec) d->rec->records->add(META_SETROP2, {rop});
    return old;
}

int SetPolyFillMode(HDC hdc, int mode) {
    Dc* d = dc(hdc);
    if (!d || (mode != ALTERNATE && mode != WINDING)) return 0;
    int old = d->st.polyFill;
    d->st.polyFill = mode;
    if (d->rec) d->rec->records->add(META_SETPOLYFILLMODE, {mode});
    return old;
}

uint32_t SetTextAlign(HDC hdc, uint32_t align) {
    Dc* d = dc(hdc);
    if (!d) return 0xFFFFFFFF;
    uint32_t old = d->st.textAlign;
    d->st.textAlign = align;
    if (d->rec) d->rec->records->add(META_SETTEXTALIGN, {static_cast<int32_t>(align)});
    return old;
}

uint32_t GetTextAlign(HDC hdc) {
    Dc* d = dc(hdc);
    return d ? d->st.textAlign : 0xFFFFFFFF;
}
int GetBkMode(HDC hdc) {
    Dc* d = dc(hdc);
    return d ? d->st.bkMode : 0;
}
int GetROP2(HDC hdc) {
    Dc* d = dc(hdc);
    return d ? d->st.rop2 : 0;
}
COLORREF GetTextColor(HDC hdc) {
    Dc* d = dc(hdc);
    return d ? d->st.textColor : 0xFFFFFFFF;
}

// ---- drawing ----

bool MoveToEx(HDC hdc, int x, int y, Point* old) {
    Dc* d = dc(hdc);
    if (!d) return false;
    if (old) *old = d->st.cur;
    d->st.cur = Point{x, y};
    if (d->rec) d->rec->records->add(META_MOVETO, {x, y});
    return true;
}

bool GetCurrentPositionEx(HDC hdc, Point* p) {
    Dc* d = dc(hdc);
    if (!d || !p) return false;
    *p = d->st.cur;
    return true;
}

bool LineTo(HDC hdc, int x, int y) {
    Dc* d = dc(hdc);
    if (!d) return false;
    // The start is read before the current position is overwritten. The position moves on before
    // any painting, so it is right for the next line even when nothing can be drawn.
    const Point from = d->st.cur;
    d->st.cur = Point{x, y};
    if (d->rec) {
        d->rec->records->add(META_LINETO, {x, y});
        return true;
    }
    QPainter* p = begin(*d, false);
    if (!p) return false;
    const QPoint a = toDevice(d->st, from.x, from.y), b = toDevice(d->st, x, y);
    // A line whose ends fall on the same pixel after mapping draws nothing but still counts as
    // success.
    if (a == b) return true;
    p->drawLine(a, b);
    changed(*d);
    return true;
}

// Backs Polyline and Polygon. Only the closed form uses the brush and the fill mode; the mode is
// passed with each drawing call, so it needs no place in the painter cache. The current position
// is neither used nor changed.
static bool polyShape(HDC hdc, const Point* pts, int count, bool closed) {
    Dc* d = dc(hdc);
    if (!d || !pts || count < 2) return false;
    if (d->rec) {
        d->rec->records->addPoints(closed ? META_POLYGON : META_POLYLINE, pts, static_cast<size_t>(count));
        return true;
    }
    QPainter* p = begin(*d, closed);
    if (!p) return false;
    QPolygon poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) poly << toDevice(d->st, pts[i].x, pts[i].y);
    if (closed)
        p->drawPolygon(poly, d->st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    else
        p->drawPolyline(poly);
    changed(*d);
    return true;
}

bool Polyline(HDC hdc, const Point* pts, int count) { return polyShape(hdc, pts, count, false); }
bool Polygon(HDC hdc, const Point* pts, int count) { return polyShape(hdc, pts, count, true); }

static bool boxShape(HDC hdc, bool ellipse, int l, int t, int r, int b) {
    Dc* d = dc(hdc);
    if (!d) return false;
    if (d->rec) {
        d->rec->records->add(ellipse ? META_ELLIPSE : META_RECTANGLE, {l, t, r, b});
        return true;
    }
    QPainter* p = begin(*d, true);
    if (!p) return false;
    const QRect rect = deviceRect(d->st, l, t, r, b);
    if (ellipse)
        p->drawEllipse(rect);
    else
        p->drawRect(rect);
    changed(*d);
    return true;
}

bool Rectangle(HDC hdc, int l, int t, int r, int b) { return boxShape(hdc, false, l, t, r, b); }
bool Ellipse(HDC hdc, int l, int t, int r, int b) { return boxShape(hdc, true, l, t, r, b); }

bool Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return arcLike(hdc, 0, l, t, r, b, xs, ys, xe, ye);
}
bool Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return arcLike(hdc, 1, l, t, r, b, xs, ys, xe, ye);
}
bool Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return arcLike(hdc, 2, l, t, r, b, xs, ys, xe, ye);
}

bool TextOut(HDC hdc, int x, int y, std::string_view utf8In) {
    Dc* d = dc(hdc);
    if (!d) return false;
    // Formulas, signed numbers, units and paths keep their order inside
    // Arabic text: a metafile keeps the runs of Arabic lines marked (they
    // become left-to-right marks in a written file); drawing lays every line
    // out by the one rule.
    if (d->rec) {
        d->rec->records->addText(x, y, plat::isolateLtrRuns(utf8In));
        return true;
    }
    QPainter* p = painterFor(*d);
    if (!p) return false;
    // Text sets its own pen, transform and modes below, bypassing begin. Marking the setup invalid
    // makes the next shape restore them; without it, that shape could be drawn with the text
    // colour.
    d->painterSet.valid = false;
    const LogFont lf = fontOf(d->st);
    const TextShape& shape = shapeFor(*d, lf, utf8In);
    const double w = shape.width;
    Point anchor{x, y};
    // With TA_UPDATECP the current position replaces the given point, so successive calls continue
    // one line of text.
    if (d->st.textAlign & TA_UPDATECP) anchor = d->st.cur;
    const QPointF dp = toDeviceF(d->st, anchor.x, anchor.y);

    double x0 = 0;
    // The horizontal alignment is a field of two bits that TA_CENTER sets completely, so it must
    // be masked and compared as a whole: testing for the TA_RIGHT bit alone would match centred
    // text too. TA_BASELINE masks the vertical field in the same way.
    const uint32_t h = d->st.textAlign & TA_CENTER;
    if (h == TA_CENTER) x0 = -w / 2;
    else if (h == TA_RIGHT) x0 = -w;
    // Distance from the anchor down to the baseline. With ascent 15 and descent 4 it is 15 for
    // top, 0 for baseline and -4 for bottom alignment.
    double base = shape.font.ascent;  // top alignment
    const uint32_t v = d->st.textAlign & TA_BASELINE;
    if (v == TA_BASELINE) base = 0;
    else if (v == TA_BOTTOM) base = -shape.font.descent;

    p->resetTransform();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setRenderHint(QPainter::Antialiasing, true);
    p->translate(dp);
    // Escapement is in tenths of a degree counterclockwise, while QPainter turns clockwise, hence
    // the minus: 900 makes the text run upwards. The origin was moved to the anchor first, so the
    // text and its background box turn about that point.
    p->rotate(-lf.escapement / 10.0);
    if (d->st.bkMode == OPAQUE)
        p->fillRect(QRectF(x0, base - shape.font.ascent, w, shape.font.ascent + shape.font.descent), qcolor(d->st.bkColor));
    p->setFont(shape.font.font);
    p->setPen(qcolor(d->st.textColor));
    // The layout is placed by its top edge, so the line's own ascent is taken off to put the
    // baseline at base. That ascent can differ from the font's, for example when a fallback font
    // supplies some glyphs.
    shape.layout.draw(p, QPointF(x0, base - shape.lineAscent));
    p->resetTransform();
    p->setRenderHint(QPainter::Antialiasing, false);
    if (d->st.textAlign & TA_UPDATECP) {
        // The current position moves along the text for left-aligned runs.
        const double a = lf.escapement / 10.0 * M_PI / 180.0;
        const double sx = scaleX(d->st), sy = scaleY(d->st);
        // The width is in pixels and the position in logical units, so it is divided by the scale.
        // A 60-pixel text at scale 0.5 and escapement 0 moves x by 120. The vertical part is
        // subtracted because y grows downwards. Centred and right-aligned text leaves the position
        // alone.
        if (h == TA_LEFT && sx != 0 && sy != 0)
            d->st.cur = Point{anchor.x + static_cast<int32_t>(std::lround(w * std::cos(a) / sx)),
                              anchor.y - static_cast<int32_t>(std::lround(w * std::sin(a) / sy))};
    }
    changed(*d);
    return true;
}

// Needs no painter, so it also measures for a recording. Font metrics require a QGuiApplication,
// hence the check. Pixels are divided by the absolute scale, so the size stays positive on a
// mirrored axis: an advance of 50 pixels at scale -0.5 is 100 units. Escapement is not taken into
// account.
bool GetTextExtentPoint32(HDC hdc, std::string_view utf8, Size* size) {
    Dc* d = dc(hdc);
    if (!d || !size) return false;
    if (!qGuiApp) return false;
    const LogFont lf = fontOf(d->st);
    const QFont font = qfontFor(d->st, lf, nullptr);
    QFontMetricsF fm(font);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
    const double sx = std::fabs(scaleX(d->st)), sy = std::fabs(scaleY(d->st));
    size->cx = static_cast<int32_t>(std::lround(fm.horizontalAdvance(text) / (sx == 0 ? 1 : sx)));
    size->cy = static_cast<int32_t>(std::lround((fm.ascent() + fm.descent()) / (sy == 0 ? 1 : sy)));
    return true;
}

}  // namespace gdi
