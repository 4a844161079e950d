// The raster, the boundary input with its rubber bands, and the mesh input
// drawn in the generation modes. Plain GDI calls in logical units (world x 50).
#include <algorithm>
#include <cmath>
#include <exception>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/net_view/net_view.h"

namespace Graphik {

namespace {

// Draws the raster, the mesh input (border, openings, lines and points) and the rubber band that
// follows the cursor, on ClsKalGraphic::TargetDevice_hDC. World values become logical units
// through lg, cursor points in hundredths through AdjustmentFactor, and both must give the same
// unit for lines to meet. DrawBoundaryPolyline draws the finished segments and then the band;
// MoveRubberBand later draws that same band again to erase it, so the two must choose the same
// points. The segment and band routines rely on the pen and raster operation selected before the
// call.
constexpr int32_t kMaxRasterLines = 250;
// Upper bound applied before the cast to int32_t, since converting a double beyond that type's
// range is undefined.
constexpr double kLongCap = 214748368.0;

// Ties go to the even neighbour in the default rounding mode: 12.5 gives 12, 37.5 gives 38.
int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
int32_t lg(double worldValue) { return roundEven(std::min(worldValue * 50, kLongCap)); }
gdi::HDC dc() { return ClsKalGraphic::TargetDevice_hDC; }

// The braces fill ArcDataType by position, so a change in the order of its fields must be followed
// here.
ArcDataType toArc(const kalfiles::MeshSegment& m) { return {m.Pt1, m.Pt2, m.ArcType, m.Center, m.ReverseDirection}; }

// Middle point of an arc segment, on the side GDI draws it.
SinglePoint arcMiddle(const ArcDataType& s) {
    // The radius comes from Pt1 alone; Pt2 contributes just its angle.
    const double r = std::hypot(s.Pt1.X - s.Center.X, s.Pt1.Y - s.Center.Y);
    double a1 = std::atan2(s.Pt1.Y - s.Center.Y, s.Pt1.X - s.Center.X);
    double a2 = std::atan2(s.Pt2.Y - s.Center.Y, s.Pt2.X - s.Center.X);
    // As the arc is drawn under the view mapping: counterclockwise in world
    // coordinates from the start to the end radial.
    double from = s.ReverseDirection ? a1 : a2, to = s.ReverseDirection ? a2 : a1;
    while (to <= from) to += 2 * 3.14159265358979323846;
    // The end angle has been raised above the start, so the mean lies on the arc: from 170 to -170
    // degrees becomes 170 to 190, middle 180, not 0. Equal angles count as a full turn.
    const double m = (from + to) / 2;
    return {static_cast<float>(s.Center.X + r * std::cos(m)), static_cast<float>(s.Center.Y + r * std::sin(m))};
}

}  // namespace

void DrawRaster() {
    const auto& xe = GLOBAL::MeshInput.xElement;
    const auto& ye = GLOBAL::MeshInput.yElement;
    // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number. Both directions need two lines, because spacings are taken from neighbouring values
    // below.
    const int32_t nx = static_cast<int32_t>(xe.size()) - 1, ny = static_cast<int32_t>(ye.size()) - 1;
    if (nx < 1 || ny < 1) return;
    const gdi::HDC h = dc();
    if (Pens.size() > 33) gdi::SelectObject(h, Pens[33]);
    gdi::SetROP2(h, gdi::R2_COPYPEN);
    // Visible window in world units.
    gdi::Point c[2] = {{ClientWidth(), ClientHeight()}, {0, 0}};
    // The visible corners come from the window's own mapping; the drawing target serves when no
    // window is set.
    gdi::DPtoLP(ViewWindowDC() ? ViewWindowDC() : h, c, 2);
    const double f = VORNAGraphicClass::AdjustmentFactor();
    // Logical to world: 160 / 0.5 / 100 = 3.2. Minimum and maximum are taken because the mapping
    // may run either axis backwards.
    const double left = std::min(c[0].x, c[1].x) / f / 100, right = std::max(c[0].x, c[1].x) / f / 100;
    const double bottom = std::min(c[0].y, c[1].y) / f / 100, top = std::max(c[0].y, c[1].y) / f / 100;
    VORNAGraphicClass v;
    auto hline = [&](double y, double x1, double x2) {
        v.MovePen(x1, y, 0, GlobalView);
        v.plot(x2, y, 0, GlobalView);
    };
    auto vline = [&](double x, double y1, double y2) {
        v.MovePen(x, y1, 0, GlobalView);
        v.plot(x, y2, 0, GlobalView);
    };
    // Lines of one direction: continued below 0 with the first spacing (counted
    // from 0, not from the first line) and above the last line with the last spacing.
    auto group = [&](const std::vector<float>& e, int32_t n, double lo, double hi, double a, double b, auto line) {
        if (PlotFlags.RasterOverEntireArea) {
            // Coincident first lines give no spacing; the test below keeps them from causing a
            // division by zero.
            const double d = e[1] - e[0];
            if (d > 0) {
                // With lo = -7 and spacing 2 this is 3: lines at -2, -4 and -6. A view that starts
                // at or above 0 gets none.
                const int32_t k = static_cast<int32_t>(std::floor(-lo / d));
                for (int32_t i = 1; i <= k && i <= kMaxRasterLines; ++i) line(-i * d, a, b);
            }
        }
        for (int32_t i = 0; i <= n && i < kMaxRasterLines; ++i) line(e[i], a, b);
        if (PlotFlags.RasterOverEntireArea) {
            const double d = e[n] - e[n - 1];
            if (d > 0) {
                // With the last line at 10, the spacing 3 and hi = 17 this is 2: lines at 13 and
                // 16.
                const int32_t k = static_cast<int32_t>(std::floor((hi - e[n]) / d));
                for (int32_t i = 1; i <= k && i <= kMaxRasterLines; ++i) line(e[n] + i * d, a, b);
            }
        }
    };
    double x1, x2, y1, y2;
    if (PlotFlags.RasterOverEntireArea) {
        x1 = left, x2 = right, y1 = top, y2 = bottom;
    } else {
        // Without the whole-area option the lines overhang the grid by one end spacing: x values
        // 0, 2, 5 give lines from -2 to 8.
        x1 = xe[0] - (xe[1] - xe[0]), x2 = xe[nx] + (xe[nx] - xe[nx - 1]);
        y1 = ye[0] - (ye[1] - ye[0]), y2 = ye[ny] + (ye[ny] - ye[ny - 1]);
    }
    // An exception ends the raster but not the redraw around it; the lines drawn so far stay.
    try {
        group(ye, ny, bottom, top, x1, x2, hline);
        group(xe, nx, left, right, y1, y2, vline);
    } catch (const std::exception&) {
    }
}

void DrawBoundarySegment(const ArcDataType& s, bool filled) {
    const gdi::HDC h = dc();
    const double r = std::hypot(static_cast<double>(s.Pt1.X) - s.Center.X, static_cast<double>(s.Pt1.Y) - s.Center.Y);
    // A very large radius is drawn as its chord, filled or not, which also keeps the circle's box
    // from growing out of range.
    if (!s.ArcType || r > 10000) {
        gdi::MoveToEx(h, lg(s.Pt1.X), lg(s.Pt1.Y));
        gdi::LineTo(h, lg(s.Pt2.X), lg(s.Pt2.Y));
        return;
    }
    const int32_t l = lg(s.Center.X - r), rt = lg(s.Center.X + r), t = lg(s.Center.Y + r), b = lg(s.Center.Y - r);
    // GDI draws from the first radial to the second, so the direction is set by swapping the end
    // points. arcMiddle makes the same choice; change both together, or DrawMeshInput tests the
    // wrong side of the arc.
    const SinglePoint& a = s.ReverseDirection ? s.Pt1 : s.Pt2;
    const SinglePoint& e = s.ReverseDirection ? s.Pt2 : s.Pt1;
    if (filled)
        gdi::Chord(h, l, t, rt, b, lg(a.X), lg(a.Y), lg(e.X), lg(e.Y));
    else
        gdi::Arc(h, l, t, rt, b, lg(a.X), lg(a.Y), lg(e.X), lg(e.Y));
}

void DrawArcRubberBand(const SinglePoint& a, const SinglePoint& b) {
    const gdi::HDC h = dc();
    const double f = VORNAGraphicClass::AdjustmentFactor();
    const SinglePoint c{CursorPoint.x / 100.f, CursorPoint.y / 100.f};
    SinglePoint m{};
    bool ccw = true;
    // Stays this large when GetArcData finds no circle, so the test below falls back to the
    // straight band.
    double r = 1e30;
    if (ArcInput && GetArcData(a, b, c, m, ccw)) r = std::hypot(c.X - m.X, c.Y - m.Y);
    if (!ArcInput || r > 10000) {
        gdi::MoveToEx(h, lg(b.X), lg(b.Y));
        // The cursor is already in hundredths, hence the factor and not lg: 250 * 0.5 = 125, the
        // same as lg(2.5).
        gdi::LineTo(h, roundEven(CursorPoint.x * f), roundEven(CursorPoint.y * f));
        return;
    }
    const int32_t l = lg(m.X - r), rt = lg(m.X + r), t = lg(m.Y + r), bo = lg(m.Y - r);
    if (ccw)
        gdi::Arc(h, l, t, rt, bo, lg(b.X), lg(b.Y), lg(c.X), lg(c.Y));
    else
        gdi::Arc(h, l, t, rt, bo, lg(c.X), lg(c.Y), lg(b.X), lg(b.Y));
}

void DrawBoundaryPolyline() {
    try {
        const int32_t n = NInputPoints;
        if (n <= 0) return;
        for (int32_t i = 1; i <= n - 1; ++i) DrawBoundarySegment(InputSegments.at(i), false);
        // The band leaves the last point in the direction of the last segment. With one point
        // there is no direction yet and that point is passed twice.
        DrawArcRubberBand(InputPoints.at(n > 1 ? n - 1 : 1), InputPoints.at(n));
    } catch (const std::exception&) {
        GLOBAL::HandleError();
    }
}

void DrawLine(const LongPoint& p, const LongPoint& q) {
    const double f = VORNAGraphicClass::AdjustmentFactor();
    gdi::MoveToEx(dc(), roundEven(p.x * f), roundEven(p.y * f));
    gdi::LineTo(dc(), roundEven(q.x * f), roundEven(q.y * f));
}

void DrawMeshInput() {
    const auto& mi = GLOBAL::MeshInput;
    const gdi::HDC h = dc();
    const gdi::HBRUSH white = gdi::CreateSolidBrush(gdi::RGB(255, 255, 255));
    const gdi::HBRUSH green = gdi::CreateSolidBrush(gdi::RGB(0, 255, 0));
    // Pens[0] is the null pen: the filled areas get no outline here, the outlines follow after the
    // fills.
    if (!Pens.empty()) gdi::SelectObject(h, Pens[0]);
    // Filled area of a closed polygon of segments; arcs bulge in (fill) or out (cut).
    auto fillArea = [&](const std::vector<kalfiles::MeshSegment>& segs, gdi::HBRUSH area, gdi::HBRUSH inside,
                        gdi::HBRUSH outside) {
        std::vector<gdi::Point> pts;
        // Start points alone describe the polygon, so the segments must be in order and closed;
        // GDI joins the last point to the first.
        for (const auto& s : segs) pts.push_back({lg(s.Pt1.X), lg(s.Pt1.Y)});
        gdi::HRGN rgn = 0;
        // A border of two arcs has no polygon; its arcs then count as outside, and their two chord
        // areas make up the fill.
        if (pts.size() >= 3) {
            rgn = gdi::CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), gdi::ALTERNATE);
            gdi::SelectObject(h, area);
            gdi::Polygon(h, pts.data(), static_cast<int>(pts.size()));
        }
        for (const auto& s : segs) {
            if (!s.ArcType) continue;
            const ArcDataType a = toArc(s);
            const SinglePoint mid = arcMiddle(a);
            // Region and test point are both in logical units, so the comparison needs no mapping.
            const bool in = rgn && gdi::PtInRegion(rgn, lg(mid.X), lg(mid.Y));
            gdi::SelectObject(h, in ? inside : outside);
            DrawBoundarySegment(a, true);
        }
        if (rgn) gdi::DeleteObject(rgn);
    };
    if (!mi.border.empty()) {
        // An arc bulging outwards adds green to the border's area, one bulging inwards is painted
        // white to cut it out. Openings use the colours the other way round.
        fillArea(mi.border, green, white, green);
        gdi::SelectObject(h, RubberBandPen);
        for (const auto& s : mi.border) DrawBoundarySegment(toArc(s), false);
    }
    if (!mi.openings.empty()) {
        if (!Pens.empty()) gdi::SelectObject(h, Pens[0]);
        for (const auto& o : mi.openings)
            if (o.size() > 2) fillArea(o, white, green, white);
        gdi::SelectObject(h, RubberBandPen);
        for (const auto& o : mi.openings)
            for (const auto& s : o) DrawBoundarySegment(toArc(s), false);
    }
    gdi::SelectObject(h, RubberBandPen);
    // GDI does not delete an object that is still selected, so the stock brush replaces white and
    // green before they are deleted.
    gdi::SelectObject(h, gdi::GetStockObject(gdi::NULL_BRUSH));
    gdi::DeleteObject(white);
    gdi::DeleteObject(green);
    for (const auto& l : mi.lines) {
        gdi::MoveToEx(h, lg(l.start.X), lg(l.start.Y));
        gdi::LineTo(h, lg(l.end.X), lg(l.end.Y));
    }
    VORNAGraphicClass v;
    for (const auto& p : mi.points) v.DrawCenteredBox(p.X, p.Y, 0.1f, 0.1f, false, NullBrush, GlobalView);
}

void MoveRubberBand(const LongPoint& newCursor) {
    const int32_t m = MouseState;
    const bool line = ((m >= 13 && m <= 14) || m == kBeamAdd || m == kDrawLineBoundary) && FormTag == "Startpostion";
    const bool poly = m == 15 || m == kDrawMeshBoundary || m == kDrawOpeningBoundary;
    // Without a band to move, or during a redraw, the cursor is just stored for the next drawing.
    if (RedrawBusy || (!line && !poly) || !ViewWindowDC()) {
        CursorPoint = newCursor;
        return;
    }
    const gdi::HDC h = ViewWindowDC();
    ClsKalGraphic::TargetDevice_hDC = h;
    gdi::SetROP2(h, gdi::R2_NOT);
    gdi::SelectObject(h, RubberBandPen);
    auto band = [&] {
        if (line) {
            DrawLine(StartPoint, CursorPoint);
        } else if (NInputPoints > 0) {
            const int32_t n = NInputPoints;
            DrawArcRubberBand(InputPoints.at(n > 1 ? n - 1 : 1), InputPoints.at(n));
        }
    };
    // R2_NOT inverts pixels, so an identical second drawing cancels the first. CursorPoint must
    // still hold the old position here; if it changes before this call, the old band stays on the
    // screen.
    band();  // the old band again: the pixels beneath come back
    CursorPoint = newCursor;
    band();
}

}  // namespace Graphik
