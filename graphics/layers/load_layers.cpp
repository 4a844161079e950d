// The load layers: slab loads (".PC1"), plane-frame loads (".PCF") and
// wall-plate loads (".PCW").
#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "files/loads/frame_loads.h"
#include "files/loads/slab_loads.h"
#include "graphics/layers/layer_frame.h"
#include "graphics/page/core/page_settings.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace graphics::layers {

namespace {

// Radians per degree: dividing an atan result by it gives the text angle in degrees, e.g. atan(1)
// / kDeg is about 45.
constexpr double kDeg = 0.0174532;

float ordinate(int item) { return layerSettings().OrdinateVal[static_cast<size_t>(item)]; }
bool labelsOn() { return layerSettings().DisplayVal[SystemlastenBeschriftenFlag]; }
void raise(int flag) { layerState().LegendEntryFlags[static_cast<size_t>(flag)] = true; }
const std::string& loadsFormat() { return numberFormats().format[0]; }
std::string fmt(double v) { return BasUnits::FormatValue(v, loadsFormat()); }

// ---- plane frames and wall plates ----

bool planeLoads(LayerContext& c, bool frame) {
    // Frames and wall plates share this routine: both use the nodal forces H and V, while nodal
    // moments and member loads count for frames only. A missing file returns false, a file without
    // loads returns true with a message.
    const std::string path = c.path(frame ? ".PCF" : ".PCW");
    if (!layerFileExists(c, path, true)) return false;
    kalfiles::FrameLoads d;
    readLayerFile(path, [&] {
        if (frame) d = kalfiles::readFrameLoads(path);
        else kalfiles::readWallLoads(path, d);
        return true;
    });
    if (!frame) d.MemberLoads.clear();
    if (d.NodalLoads.empty() && d.MemberLoads.empty()) {
        sayNothing(c, "أحمال");
        return true;
    }
    const float f = c.DrawingScale;
    const float S = ordinate(LoadOrdinate) * f;
    ensureFontHeight(c);
    const float q = 0.25f * layerSettings().FontSize * f;
    float Fmax = 0;
    for (const auto& n : d.NodalLoads) Fmax = std::max({Fmax, std::fabs(n.NodalForceH), std::fabs(n.NodalForceV)});
    // The largest nodal force component gets the full symbol length S and the others shrink in
    // proportion. With the default ordinate of 10 mm and scale 0.1, S is 1 m; if Fmax is 200, k is
    // 0.005 and a force of 50 is drawn 0.25 m long. Without nodal forces k stays 1, which avoids a
    // division by zero.
    const float k = Fmax > 0 ? S / Fmax : 1;
    const float A = 0.25f * S;
    DrawingObjects obj;
    obj.select(14);
    VORNAGraphicClass g;
    // Resolves a load's node number to coordinates. An invalid number throws and so ends the whole
    // layer; DrawLoads catches the error and reports it with this file path.
    auto node = [&](int32_t n, float& x, float& y) {
        if (n < 1 || n > c.net.NK)
            throw plat::VbError(plat::kErrSubscriptOutOfRange, "عقدة الحمل " + std::to_string(n) + " خارج الشبكة", path);
        x = c.net.XGriD[static_cast<size_t>(n)], y = c.net.YGriD[static_cast<size_t>(n)];
    };
    for (const auto& n : d.NodalLoads) {
        float x = 0, y = 0;
        node(n.NodalLoadNode, x, y);
        if (n.NodalForceV != 0) {
            // Measuring has to match drawing: the box is extended to y + k * V, the far end of the
            // arrow that is drawn with -V and factor k. A change to one needs the same change to
            // the other.
            if (c.ExtentsOnly) ExtendGlobal(c, x, y + k * n.NodalForceV, 0);
            else raise(1), g.Arrow(x, y, 0, 0, -n.NodalForceV, 0, k, 1, false, true);
        }
        if (n.NodalForceH != 0) {
            if (c.ExtentsOnly) ExtendGlobal(c, x - k * n.NodalForceH, y, 0);
            else raise(2), g.Arrow(x, y, 0, n.NodalForceH, 0, 0, k, 1, false, true);
        }
        if (frame && n.NodalMoment != 0) {
            // The radius follows from S alone, not from the size of the moment; its sign carries
            // the sense of rotation. The measured square is the same for either sign.
            const float r = (n.NodalMoment > 0 ? 1.0f : -1.0f) * S / 6;
            if (c.ExtentsOnly) {
                ExtendGlobal(c, x - r, y - r, 0), ExtendGlobal(c, x + r, y - r, 0);
                ExtendGlobal(c, x + r, y + r, 0), ExtendGlobal(c, x - r, y + r, 0);
            } else {
                raise(3), g.MomentSymbol(r, x, y, 0, false, true);
            }
        }
    }
    std::vector<int> skipped;
    for (const auto& m : d.MemberLoads) {
        if (m.MemberLoadBeam < 1 || m.MemberLoadBeam > c.net.NEGrid()) continue;
        raise(4);
        const int32_t i = c.net.NodeStart[static_cast<size_t>(m.MemberLoadBeam)];
        const int32_t j = c.net.NodeEnd[static_cast<size_t>(m.MemberLoadBeam)];
        // A member whose end lies outside the net is left out and named, not drawn from a wrong node.
        if (i < 1 || i > c.net.NK || j < 1 || j > c.net.NK) {
            skipped.push_back(m.MemberLoadBeam);
            continue;
        }
        const int type = m.MemberLoadType;
        if (type < 1 || type > 3) continue;
        if (!c.ExtentsOnly) raise(4);  // the member loads' legend entry
        const float x1 = c.net.XGriD[static_cast<size_t>(i)], y1 = c.net.YGriD[static_cast<size_t>(i)];
        const float x2 = c.net.XGriD[static_cast<size_t>(j)], y2 = c.net.YGriD[static_cast<size_t>(j)];
        const float dx = x2 - x1, dy = y2 - y1;
        const float L = std::sqrt(dx * dx + dy * dy);
        if (L == 0) throw plat::VbError(plat::kErrDivisionByZero, "عضو طوله صفر", path);
        // Splits the member into parts of 0.25 m or a little more, with a minimum of two parts: L
        // = 3.1 gives 12 parts and 13 arrows. hx and hy are the step from one arrow to the next.
        const int n = std::max(2, static_cast<int>(L / 0.25f));
        const float h = L / n, hx = dx * h / L, hy = dy * h / L;
        // atan keeps the angle between -90 and 90, so labels do not stand upside down relative to
        // the view. The vertical case is set by hand because dx is 0 there.
        const double theta = x1 != x2 ? std::atan(dy / dx) / kDeg : 90.0;
        // The wind arrows stand across the member with the length A of the other member loads.
        const float wx = -dy / L * A, wy = dx / L * A;
        float t1x = 0, t1y = 0, t2x = 0, t2y = 0, lx = 0, ly = 0;
        double angle = VORNAGraphicClass::Beta + theta;
        const float yt = std::max(y1, y2);
        // t1 and t2 end the line that closes the arrows, l is the label point. Type 1 follows the
        // member's slope, shifted up by A; type 2 lies level above the higher end, so its label is
        // horizontal; type 3 is offset square to the member. For a level member running in +x, wx
        // = 0 and wy = A, so type 3 stands above it; with start and end node swapped it stands
        // below.
        if (type == 1) {
            t1x = x1, t1y = y1 + A, t2x = x2, t2y = y2 + A;
            lx = (x1 + x2) / 2 - 0.2f * A, ly = (y1 + y2) / 2 + 1.2f * A;
        } else if (type == 2) {
            t1x = x1, t1y = yt + A, t2x = x2, t2y = yt + A;
            lx = (x1 + x2) / 2, ly = yt + 1.2f * A, angle = 0;
        } else {
            t1x = x1 + wx, t1y = y1 + wy, t2x = x2 + wx, t2y = y2 + wy;
            lx = (x1 + x2) / 2 + 1.25f * wx, ly = (y1 + y2) / 2 + 1.25f * wy;
        }
        if (c.ExtentsOnly) {
            if (type == 2) ExtendGlobal(c, x1, yt, 0), ExtendGlobal(c, x2, yt, 0);
            ExtendGlobal(c, t1x, t1y, 0);
            ExtendGlobal(c, t2x, t2y, 0);
            continue;
        }
        for (int s = 0; s <= n; ++s) {
            // The vector 0.25 times the factor S gives the length A, so the arrows reach the line
            // from t1 to t2. Type 3 passes its vector at full size and therefore uses factor 1.
            if (type == 1) g.Arrow(x1 + s * hx, y1 + s * hy, 0, 0, -0.25, 0, S, 1, false, true);
            else if (type == 2) g.Arrow(x1 + s * hx, yt, 0, 0, -0.25, 0, S, 1, false, true);
            else g.Arrow(x1 + s * hx, y1 + s * hy, 0, -wx, -wy, 0, 1, 1, false, true);
        }
        if (type == 2) {
            g.MovePen(x1, yt, 0, false, true);
            g.plot(x2, yt, 0, false, true);
        }
        g.MovePen(t1x, t1y, 0, false, true);
        g.plot(t2x, t2y, 0, false, true);
        if (labelsOn()) {
            g.TextAtt(30, angle, false, false);
            // the value alone: the legend's "Pl" entry gives the unit per length
            plotLabel(g, fmt(m.MemberLoadValue * BasUnits::GetResultUnitFactor(kUnitForcePerLength)), lx, ly, 0, false,
                      true);
        }
    }
    // Only a drawing run shows the box, so measuring the same layer does not bring it up as well.
    if (!skipped.empty() && !c.ExtentsOnly) {
        std::string list;
        for (int b : skipped) list += (list.empty() ? "" : "، ") + std::to_string(b);
        c.message = "لم ترسم أحمال الأعضاء " + list + ": عقدة طرف العضو خارج الشبكة!";
        plat::msgBox(c.message, plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "نظام التحميل");
    }
    if (c.ExtentsOnly || !labelsOn()) return true;
    // Member labels leave a rotated text setting behind, so it is reset before the nodal values,
    // which are written in a pass of their own after the symbols.
    g.TextAtt(0, 0, false, false);
    const double pi = 4 * std::atan(1.0);
    for (const auto& n : d.NodalLoads) {
        float x = 0, y = 0;
        node(n.NodalLoadNode, x, y);
        const double f1 = unitSettings().Unit_Force1Factor;
        if (n.NodalForceV != 0) plotLabel(g, fmt(n.NodalForceV * f1), x + q, y + 1.2f * k * n.NodalForceV, 0, false, true);
        if (n.NodalForceH != 0) plotLabel(g, fmt(n.NodalForceH * f1), x + q, y - q, 0, false, true);
        if (frame && n.NodalMoment != 0) {
            const float r = (n.NodalMoment > 0 ? 1.0f : -1.0f) * S / 6;
            // Places the value at 67.5 degrees on the symbol's circle: 0.38 r across and 0.92 r
            // down, plus the text gap q. With a negative r the point moves to the opposite side.
            plotLabel(g, fmt(n.NodalMoment * BasUnits::GetResultUnitFactor(kUnitMoment)), x + r * std::cos(3 * pi / 8) + q,
                       y - r * std::sin(3 * pi / 8), 0, false, true);
        }
    }
    return true;
}

// ---- slabs ----

struct Seg {
    float x1, y1, x2, y2;
};

// Clips a segment to the visible net; false when nothing is left. line: the
// other coordinate of a cut end is interpolated ("Line"), else only clamped.
bool clip(const LayerContext& c, Seg& s, bool line) {
    if (!IsSegmentInVisibleNet(c, s.x1, s.y1, s.x2, s.y2)) return false;
    const float xmin = c.VisXmin, xmax = c.VisXmax, ymin = c.VisYmin, ymax = c.VisYmax;
    // With line false, or when the two ends hardly differ in the cut coordinate, the other
    // coordinate stays as it is; the 1e-6 limit also guards the division.
    auto interp = [&](float a, float b) { return line && std::fabs(a - b) > 1e-6f; };
    float &x1 = s.x1, &y1 = s.y1, &x2 = s.x2, &y2 = s.y2;
    // Cuts in x come before cuts in y, and later steps use the coordinates already cut. The
    // partner coordinate has to be worked out before the end is overwritten. Example with xmin =
    // 0: for (-2, 0) to (8, 5), y1 = 5 + (0 - 5) * 8 / 10 = 1, so the segment now starts at (0,
    // 1).
    if (x1 <= xmin && xmin <= x2) {
        if (interp(x1, x2)) y1 = y2 + (y1 - y2) * (x2 - xmin) / (x2 - x1);
        x1 = xmin;
    } else if (x1 >= xmax && xmax >= x2) {
        if (interp(x1, x2)) y1 = y2 + (y1 - y2) * (xmax - x2) / (x1 - x2);
        x1 = xmax;
    }
    if (x2 <= xmin && xmin <= x1) {
        if (interp(x1, x2)) y2 = y1 + (y2 - y1) * (x1 - xmin) / (x1 - x2);
        x2 = xmin;
    } else if (x2 >= xmax && xmax >= x1) {
        if (interp(x1, x2)) y2 = y1 + (y2 - y1) * (xmax - x1) / (x2 - x1);
        x2 = xmax;
    }
    if (y1 <= ymin && ymin <= y2) {
        if (interp(y1, y2)) x1 = x2 + (x1 - x2) * (y2 - ymin) / (y2 - y1);
        y1 = ymin;
    } else if (y1 >= ymax && ymax >= y2) {
        if (interp(y1, y2)) x1 = x2 + (x1 - x2) * (ymax - y2) / (y1 - y2);
        y1 = ymax;
    }
    if (y2 <= ymin && ymin <= y1) {
        if (interp(y1, y2)) x2 = x1 + (x2 - x1) * (y1 - ymin) / (y1 - y2);
        y2 = ymin;
    } else if (y2 >= ymax && ymax >= y1) {
        if (interp(y1, y2)) x2 = x1 + (x2 - x1) * (ymax - y1) / (y2 - y1);
        y2 = ymax;
    }
    // The length is cut down to whole millimetres, so anything under 1 mm counts as nothing left.
    // Line loads and line moments rely on this when they divide by the clipped length.
    const double Lc = std::floor(1000.0 * std::hypot(x2 - x1, y2 - y1)) / 1000.0;
    return Lc > 0.00099;
}

// Value at Q along the uncut segment from S (vS) to E (vE).
float along(float sx, float sy, float ex, float ey, float vS, float vE, float qx, float qy) {
    // Interpolates by distance from the uncut start, so a cut end gets the value the load has
    // there: 10 to 30 over 4 m gives 15 at 1 m. The distance has no sign, so Q must lie on the
    // segment.
    const double L = std::hypot(ex - sx, ey - sy);
    if (L == 0) return vS;
    return static_cast<float>(vS + (vE - vS) * std::hypot(qx - sx, qy - sy) / L);
}

// The n + 1 arrow positions along a clipped segment.
struct Layout {
    int n = 2;
    float d = 0, dx = 0, dy = 0;
};
Layout layout(const Seg& s, float unit) {
    Layout l;
    const float L = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    // The spacing grows with the line width but is at least 0.25 m. unit = 0.05 asks for 0.4 m; on
    // L = 3 that makes 7 parts of about 0.43 m, because the count is rounded down and the parts
    // are stretched to fill the segment.
    float step = 8 * unit;
    if (step <= 0.25f) step = 0.25f;
    l.n = std::max(2, static_cast<int>(L / step));
    l.d = L / l.n;
    if (L > 0) l.dx = (s.x2 - s.x1) * l.d / L, l.dy = (s.y2 - s.y1) * l.d / L;
    return l;
}

// A load polygon with its derived centre, centre value and uniform flag. p points into the loads
// read by slabLoads, so an entry must not outlive that object.
struct Polygon {
    const kalfiles::LoadPolygon* p;
    float xm = 0, ym = 0, wm = 0;
    bool uniform = true;
};

// Draws or measures the slab's loads in a fixed order: scales, point loads, moments, line loads,
// line moments, polygons, rectangles. Text settings and legend flags carry over from one group to
// the next, so reordering the groups can change the picture. Load coordinates are local to the
// slab.
bool slabLoads(LayerContext& c) {
    const std::string path = c.path(".PC1");
    if (!layerFileExists(c, path, true)) return false;
    const kalfiles::SlabLoads d = readLayerFile(path, [&] { return kalfiles::readSlabLoads(path); });
    layerState().LegendTexts.assign(6, std::string());
    if (d.PointLoads.empty() && d.MomentsX.empty() && d.MomentsY.empty() && d.LineLoads.empty() &&
        d.LineMoments.empty() && d.LoadPolygons.empty() && d.DistLoads.empty()) {
        sayNothing(c, "أحمال");
        return true;
    }
    std::vector<Polygon> polys;
    for (const auto& lp : d.LoadPolygons) {
        // A polygon without vertices has no centre and is dropped, so later loops can rely on at
        // least one vertex.
        if (lp.Points.empty()) continue;
        Polygon q{&lp};
        std::vector<float> x, y, v;
        for (const auto& p : lp.Points) x.push_back(p.X), y.push_back(p.Y), v.push_back(p.Value);
        q.wm = loadPolygonLabelValue(x, y, v, q.xm, q.ym, q.uniform);
        polys.push_back(q);
    }
    DrawingObjects obj;
    if (!c.ExtentsOnly) obj.select(14);
    const float f = c.DrawingScale;
    // the symbol unit: the width of the loads' line (item 14) on paper
    const float s = f * page::pageDrawingSettings().lineThickness[14];
    float fz = 1, fx = 1, fy = 1;
    GetSymbolSizeFactors(c, ordinate(LoadOrdinate), fz, fx, fy);
    const bool iso = c.rotated();
    float kP = 1, kM = 1, kL = 1, kA = 1;
    // Line and area loads have heights only in the rotated view, so kL and kA are worked out just
    // there, from the loads that touch the visible net. Narrowing that net to the weaker part of a
    // line load therefore enlarges its arrows. With 10 mm, scale 0.1 and a largest value of 40, kL
    // is 0.025 and a value of 20 stands 0.5 m high before fz is applied.
    if (iso) {
        float v = 0;
        for (const auto& l : d.LineLoads) {
            Seg sg{l.X1, l.Y1, l.X2, l.Y2};
            if (!IsSegmentInVisibleNet(c, sg.x1, sg.y1, sg.x2, sg.y2)) continue;
            clip(c, sg, true);
            v = std::max({v, std::fabs(along(l.X1, l.Y1, l.X2, l.Y2, l.StartValue, l.EndValue, sg.x1, sg.y1)),
                          std::fabs(along(l.X1, l.Y1, l.X2, l.Y2, l.StartValue, l.EndValue, sg.x2, sg.y2))});
        }
        if (v > 0) kL = ordinate(LoadOrdinate) * f / v;
        // Rectangles and polygons share one scale, so equal area loads stand equally high
        // whichever way they were entered.
        v = 0;
        for (const auto& r : d.DistLoads)
            if (IsSegmentInVisibleNet(c, r.X1, r.Y1, r.X2, r.Y2)) v = std::max(v, std::fabs(r.P));
        for (const Polygon& q : polys) {
            const auto& P = q.p->Points;
            for (size_t j = 0; j < P.size(); ++j) {
                const auto& a = P[j];
                const auto& b = P[(j + 1) % P.size()];
                Seg e{a.X, a.Y, b.X, b.Y};
                if (clip(c, e, true))
                    v = std::max({v, std::fabs(along(a.X, a.Y, b.X, b.Y, a.Value, b.Value, e.x1, e.y1)),
                                  std::fabs(along(a.X, a.Y, b.X, b.Y, a.Value, b.Value, e.x2, e.y2))});
                Seg sp{a.X, a.Y, q.xm, q.ym};
                if (clip(c, sp, true))
                    v = std::max({v, std::fabs(along(a.X, a.Y, q.xm, q.ym, a.Value, q.wm, sp.x1, sp.y1)),
                                  std::fabs(along(a.X, a.Y, q.xm, q.ym, a.Value, q.wm, sp.x2, sp.y2))});
            }
        }
        if (v > 0) kA = ordinate(LoadOrdinate) * f / v;
    }
    {
        float v = 0;
        for (const auto& p : d.PointLoads)
            if (IsPointInVisibleNet(c, p.X, p.Y)) v = std::max(v, std::fabs(p.P));
        // In plan r is half the width measured for the circle, and another symbol size applies: 2
        // mm at scale 0.1 gives the largest load r = 0.2 m.
        if (v > 0) kP = ordinate(iso ? LoadOrdinate : LoadCircDiameter) * f / v;
        v = 0;
        // Both directions share kM, so the lengths of Mx and My symbols can be compared.
        for (const auto* list : {&d.MomentsX, &d.MomentsY})
            for (const auto& m : *list)
                if (IsPointInVisibleNet(c, m.X, m.Y)) v = std::max(v, std::fabs(m.M));
        if (v > 0) kM = ordinate(LoadOrdinate) * f / v;
    }
    ensureFontHeight(c);
    const float h = 0.5f * layerSettings().FontSize * f;
    const bool labels = !c.ExtentsOnly && labelsOn();
    VORNAGraphicClass g;
    if (labels) {
        if (iso) g.TextAtt(24, 0, false, false);
        else g.TextAtt(0, VORNAGraphicClass::Beta, false, false);
    }
    // point loads
    for (const auto& p : d.PointLoads) {
        if (!IsPointInVisibleNet(c, p.X, p.Y)) continue;
        const float r = kP * p.P;
        if (c.ExtentsOnly) {
            if (iso) {
                // Uses the signed value, so a negative load reaches to the other side of the slab
                // plane. In plan all four corners are measured, so the sign of r does not matter.
                ExtendDrawingExtents(c, p.X, p.Y, fz * kP * p.P);
            } else {
                ExtendDrawingExtents(c, p.X + r, p.Y - r, 0), ExtendDrawingExtents(c, p.X - r, p.Y - r, 0);
                ExtendDrawingExtents(c, p.X - r, p.Y + r, 0), ExtendDrawingExtents(c, p.X + r, p.Y + r, 0);
            }
            continue;
        }
        raise(1);
        if (iso) {
            g.Arrow(p.X, p.Y, 0, 0, 0, p.P, -fz * kP, 1, true, true);
        } else {
            float gx = 0, gy = 0;
            // Circ is given a point already converted to global axes, whereas the arrows and
            // labels of this routine are passed local coordinates.
            g.LocalToGlobal(p.X, p.Y, gx, gy);
            g.Circ(gx, gy, 0, std::fabs(r), true, obj.brush(1), true, false);
        }
        if (labels) {
            const std::string t = fmt(p.P * unitSettings().Unit_Force1Factor);
            if (iso) plotLabel(g, t, p.X + h, p.Y, fz * kP * p.P, true, true);
            else plotLabel(g, t, p.X + r, p.Y - r, 0, true, true);
        }
    }
    // moments Mx along x, My along y
    for (int axis = 0; axis < 2; ++axis) {
        const auto& list = axis == 0 ? d.MomentsX : d.MomentsY;
        // fx or fy makes up for the foreshortening of that axis in the rotated view; both are 1 in
        // plan.
        const float a = (axis == 0 ? fx : fy) * kM;
        for (const auto& m : list) {
            if (!IsPointInVisibleNet(c, m.X, m.Y)) continue;
            const float len = a * m.M;
            if (c.ExtentsOnly) {
                // The symbol is measured centred on its point, half the length to each side. The
                // label, at 0.55 of the length, therefore clears the tip by 0.05 of it.
                if (axis == 0) ExtendDrawingExtents(c, m.X - len / 2, m.Y, 0), ExtendDrawingExtents(c, m.X + len / 2, m.Y, 0);
                else ExtendDrawingExtents(c, m.X, m.Y - len / 2, 0), ExtendDrawingExtents(c, m.X, m.Y + len / 2, 0);
                continue;
            }
            raise(axis == 0 ? 3 : 2);
            if (axis == 0) g.Arrow(m.X, m.Y, 0, m.M, 0, 0, a, 2, true, true);
            else g.Arrow(m.X, m.Y, 0, 0, m.M, 0, a, 2, true, true);
            if (labels) {
                const std::string t = fmt(m.M * BasUnits::GetResultUnitFactor(kUnitMoment));
                if (axis == 0) plotLabel(g, t, m.X + 0.55f * a * std::fabs(m.M), m.Y + h, 0, true, true);
                else plotLabel(g, t, m.X + h, m.Y + 0.55f * a * std::fabs(m.M), 0, true, true);
            }
        }
    }
    // line loads
    {
        if (iso && !c.ExtentsOnly) g.TextAtt(30, 0, false, false);
        // Zero in plan, so the heights -v * a below vanish and the same calls serve both views.
        const float a = iso ? -fz * kL : 0;
        for (const auto& l : d.LineLoads) {
            Seg sg{l.X1, l.Y1, l.X2, l.Y2};
            if (!clip(c, sg, true)) continue;
            const Layout lay = layout(sg, s);
            const float L = std::hypot(sg.x2 - sg.x1, sg.y2 - sg.y1);
            const float v1 = along(l.X1, l.Y1, l.X2, l.Y2, l.StartValue, l.EndValue, sg.x1, sg.y1);
            const float v2 = along(l.X1, l.Y1, l.X2, l.Y2, l.StartValue, l.EndValue, sg.x2, sg.y2);
            // (mm, rr) runs along the segment with 0.4 of the arrow spacing, and (rr, -mm) is
            // square to it. For a level segment with d = 0.5, mm = 0.2 and rr = 0, so the plan
            // ticks run from Y - 0.2 to Y + 0.2.
            const float mm = 0.4f * lay.d * (sg.x2 - sg.x1) / L, rr = 0.4f * lay.d * (sg.y2 - sg.y1) / L;
            if (c.ExtentsOnly) {
                if (iso) {
                    ExtendDrawingExtents(c, sg.x1, sg.y1, -v1 * a), ExtendDrawingExtents(c, sg.x2, sg.y2, -v2 * a);
                } else {
                    for (const auto& [X, Y] : {std::pair{sg.x1, sg.y1}, std::pair{sg.x2, sg.y2}})
                        ExtendDrawingExtents(c, X + rr, Y - mm, 0), ExtendDrawingExtents(c, X - rr, Y + mm, 0);
                }
                continue;
            }
            raise(4);
            for (int k = 0; k <= lay.n; ++k) {
                const float X = sg.x1 + k * lay.dx, Y = sg.y1 + k * lay.dy;
                if (iso) {
                    g.Arrow(X, Y, 0, 0, 0, along(l.X1, l.Y1, l.X2, l.Y2, l.StartValue, l.EndValue, X, Y), a, 1, true, true);
                } else {
                    g.MovePen(X + rr, Y - mm, 0, true, true);
                    g.plot(X - rr, Y + mm, 0, true, true);
                }
            }
            if (iso) {
                g.Arrow(sg.x2, sg.y2, 0, 0, 0, v2, a, 1, true, true);
                g.MovePen(sg.x1, sg.y1, -v1 * a, true, true);
                g.plot(sg.x2, sg.y2, -v2 * a, true, true);
            }
            g.MovePen(sg.x1, sg.y1, 0, true, true);
            g.plot(sg.x2, sg.y2, 0, true, true);
            if (labels) {
                const double phi = sg.x1 != sg.x2 ? std::atan((sg.y2 - sg.y1) / (sg.x2 - sg.x1)) / kDeg : 90.0;
                if (!iso) g.TextAtt(30, VORNAGraphicClass::Beta + phi, false, false);
                const float ox = 5 * s * (sg.y2 - sg.y1) / L, oy = 5 * s * std::fabs(sg.x2 - sg.x1) / L;
                const double k4 = BasUnits::GetResultUnitFactor(kUnitForcePerLength);
                plotLabel(g, fmt(v1 * k4), sg.x1 + ox, sg.y1 + oy, -v1 * a, true, true);
                plotLabel(g, fmt(v2 * k4), sg.x2 + ox, sg.y2 + oy, -v2 * a, true, true);
            }
        }
    }
    // line moments
    for (const auto& l : d.LineMoments) {
        Seg sg{l.X1, l.Y1, l.X2, l.Y2};
        if (!clip(c, sg, true)) continue;
        const Layout lay = layout(sg, s);
        const float L = std::hypot(sg.x2 - sg.x1, sg.y2 - sg.y1);
        const float mm = 0.15f * lay.d * (sg.x2 - sg.x1) / L, rr = 0.15f * lay.d * (sg.y2 - sg.y1) / L;
        // Draws or measures a double arrowhead with its tip at (X, Y). The second head starts at
        // the base of the first; each is 0.3 of the spacing long and reaches 0.15 of it to either
        // side. With d = 0.5 both together take up 0.3 m of a 0.5 m step.
        auto heads = [&](float X, float Y, bool measure) {
            const float b1x = X - 0.3f * lay.dx, b1y = Y - 0.3f * lay.dy;
            const float b2x = b1x - 0.3f * lay.dx, b2y = b1y - 0.3f * lay.dy;
            if (measure) {
                for (const auto& [px, py] : {std::pair{X, Y}, std::pair{b1x + rr, b1y - mm}, std::pair{b1x - rr, b1y + mm},
                                             std::pair{b1x, b1y}, std::pair{b2x + rr, b2y - mm}, std::pair{b2x - rr, b2y + mm}})
                    ExtendDrawingExtents(c, px, py, 0);
                return;
            }
            g.MovePen(X, Y, 0, true, true);
            g.plot(b1x + rr, b1y - mm, 0, true, true);
            g.plot(b1x - rr, b1y + mm, 0, true, true);
            g.plot(X, Y, 0, true, true);
            g.MovePen(b1x, b1y, 0, true, true);
            g.plot(b2x + rr, b2y - mm, 0, true, true);
            g.plot(b2x - rr, b2y + mm, 0, true, true);
            g.plot(b1x, b1y, 0, true, true);
        };
        if (c.ExtentsOnly) {
            // The heads in between are shifted copies of the same shape, so the two end ones
            // already span the slab area they cover.
            heads(sg.x1, sg.y1, true);
            heads(sg.x2, sg.y2, true);
            continue;
        }
        // Line moments share the legend entries of the point moments. Entry 3 is raised only if
        // neither 2 nor 3 is set yet, which is why the point moments have to come first.
        if (!layerState().LegendEntryFlags[2] && !layerState().LegendEntryFlags[3]) raise(3);
        for (int k = 0; k <= lay.n; ++k) heads(sg.x1 + k * lay.dx, sg.y1 + k * lay.dy, false);
        g.MovePen(sg.x1, sg.y1, 0, true, true);
        g.plot(sg.x2, sg.y2, 0, true, true);
        if (labels) {
            const double phi = sg.x1 != sg.x2 ? std::atan((sg.y2 - sg.y1) / (sg.x2 - sg.x1)) / kDeg : 90.0;
            g.TextAtt(30, VORNAGraphicClass::Beta + phi, false, false);
            const float v1 = along(l.X1, l.Y1, l.X2, l.Y2, l.StartValue, l.EndValue, sg.x1, sg.y1);
            const float v2 = along(l.X1, l.Y1, l.X2, l.Y2, l.StartValue, l.EndValue, sg.x2, sg.y2);
            const float ox = 3 * s * (sg.y2 - sg.y1) / L, oy = 3 * s * (sg.x2 - sg.x1) / L;
            // kUnitForce equals BasUnits::kResultMomentPerLength, which is the unit a moment per
            // length of line needs.
            const double k1 = BasUnits::GetResultUnitFactor(kUnitForce);
            plotLabel(g, fmt(v1 * k1), sg.x1 + ox, sg.y1 + oy, 0, true, true);
            plotLabel(g, fmt(v2 * k1), sg.x2 + ox, sg.y2 + oy, 0, true, true);
        }
    }
    // load polygons
    const float aA = iso ? -fz * kA : 0;
    // Turns an area load into a height above the slab, 0 in plan; aA is the same scale with the
    // sign that Arrow needs.
    auto height = [&](float w) { return iso ? w * fz * kA : 0.0f; };
    if (labels) g.TextAtt(0, 0, false, false);
    const double k0 = BasUnits::GetResultUnitFactor(kUnitForcePerArea);
    for (const Polygon& q : polys) {
        const auto& P = q.p->Points;
        // A uniform load gets one label at its centre. Otherwise each edge labels its end, and
        // since the edges close the ring, no vertex is written twice; an edge cut by the visible
        // net shows the value at the cut.
        if (labels && q.uniform && IsPointInVisibleNet(c, q.xm, q.ym))
            plotLabel(g, fmt(q.wm * k0), q.xm, q.ym, height(q.wm), true, true);
        for (size_t j = 0; j < P.size(); ++j) {
            const auto& A = P[j];
            const auto& B = P[(j + 1) % P.size()];
            Seg e{A.X, A.Y, B.X, B.Y};
            if (clip(c, e, true)) {
                const float v1 = along(A.X, A.Y, B.X, B.Y, A.Value, B.Value, e.x1, e.y1);
                const float v2 = along(A.X, A.Y, B.X, B.Y, A.Value, B.Value, e.x2, e.y2);
                if (c.ExtentsOnly) {
                    ExtendDrawingExtents(c, e.x1, e.y1, height(v1)), ExtendDrawingExtents(c, e.x2, e.y2, height(v2));
                } else {
                    raise(5);
                    if (iso) {
                        const Layout lay = layout(e, s);
                        for (int k = 0; k <= lay.n; ++k) {
                            const float X = e.x1 + k * lay.dx, Y = e.y1 + k * lay.dy;
                            g.Arrow(X, Y, 0, 0, 0, along(A.X, A.Y, B.X, B.Y, A.Value, B.Value, X, Y), aA, 1, true, true);
                        }
                    }
                    g.MovePen(e.x1, e.y1, height(v1), true, true);
                    g.plot(e.x2, e.y2, height(v2), true, true);
                    if (labels && !q.uniform) plotLabel(g, fmt(v2 * k0), e.x2, e.y2, height(v2), true, true);
                    g.MovePen(e.x1, e.y1, 0, true, true);
                    g.plot(e.x2, e.y2, 0, true, true);
                }
            }
            // Spokes from each vertex to the centre show the load surface, which runs in a
            // straight line from the vertex value to wm.
            Seg sp{A.X, A.Y, q.xm, q.ym};
            if (clip(c, sp, true)) {
                const float v1 = along(A.X, A.Y, q.xm, q.ym, A.Value, q.wm, sp.x1, sp.y1);
                const float v2 = along(A.X, A.Y, q.xm, q.ym, A.Value, q.wm, sp.x2, sp.y2);
                if (c.ExtentsOnly) {
                    ExtendDrawingExtents(c, sp.x1, sp.y1, height(v1)), ExtendDrawingExtents(c, sp.x2, sp.y2, height(v2));
                } else {
                    g.MovePen(sp.x1, sp.y1, height(v1), true, true);
                    g.plot(sp.x2, sp.y2, height(v2), true, true);
                }
            }
        }
    }
    // distributed loads over rectangles
    for (const auto& r : d.DistLoads) {
        // The two points are opposite corners, not a line, so each coordinate is clamped by
        // itself; interpolation would shift the other sides of the rectangle.
        Seg b{r.X1, r.Y1, r.X2, r.Y2};
        if (!clip(c, b, false)) continue;
        const float hh = height(r.P);
        raise(5);
        if (c.ExtentsOnly) {
            if (iso)
                for (const auto& [X, Y] : {std::pair{b.x2, b.y2}, std::pair{b.x1, b.y2}, std::pair{b.x1, b.y1}, std::pair{b.x2, b.y1}})
                    ExtendDrawingExtents(c, X, Y, hh);
            continue;
        }
        if (iso) {
            const Seg sides[4] = {{b.x1, b.y1, b.x2, b.y1}, {b.x2, b.y1, b.x2, b.y2}, {b.x2, b.y2, b.x1, b.y2}, {b.x1, b.y2, b.x1, b.y1}};
            for (const Seg& sd : sides) {
                // clip checks the diagonal only, so a rectangle cut down to a strip can still have
                // sides without length; these get no arrows.
                if (std::hypot(sd.x2 - sd.x1, sd.y2 - sd.y1) <= 0.00099f) continue;
                const Layout lay = layout(sd, s);
                for (int k = 0; k <= lay.n; ++k) g.Arrow(sd.x1 + k * lay.dx, sd.y1 + k * lay.dy, 0, 0, 0, r.P, aA, 1, true, true);
            }
            g.MovePen(b.x2, b.y1, hh, true, true);
            g.plot(b.x2, b.y2, hh, true, true);
            g.plot(b.x1, b.y2, hh, true, true);
            g.plot(b.x1, b.y1, hh, true, true);
            g.plot(b.x2, b.y1, hh, true, true);
            g.MovePen(b.x1, b.y1, hh, true, true);
            g.plot(b.x2, b.y2, hh, true, true);
            g.MovePen(b.x1, b.y2, hh, true, true);
            g.plot(b.x2, b.y1, hh, true, true);
        }
        g.MovePen(b.x2, b.y1, 0, true, true);
        g.plot(b.x2, b.y2, 0, true, true);
        g.plot(b.x1, b.y2, 0, true, true);
        g.plot(b.x1, b.y1, 0, true, true);
        g.plot(b.x2, b.y1, 0, true, true);
        if (!iso) {
            // Continues from (x2, y1), where the outline ended, so the first diagonal needs no
            // MovePen; a pen move inserted before it would change the line. In the rotated view
            // the cross lies on the top face instead.
            g.plot(b.x1, b.y2, 0, true, true);
            g.MovePen(b.x1, b.y1, 0, true, true);
            g.plot(b.x2, b.y2, 0, true, true);
        }
        if (labels) plotLabel(g, fmt(r.P * k0), (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, hh, true, true);
    }
    layerState().LegendTexts.assign(6, std::string());
    return true;
}

}  // namespace

float loadPolygonLabelValue(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& v,
                            float& xm, float& ym, bool& uniform) {
    const size_t n = std::min({x.size(), y.size(), v.size()});
    xm = ym = 0;
    uniform = true;
    if (n == 0) return 0;
    double sx = 0, sy = 0;
    // The comparison is exact: values that differ only by rounding count as different and take the
    // weighted path.
    for (size_t j = 0; j < n; ++j) sx += x[j], sy += y[j], uniform = uniform && v[j] == v[0];
    xm = static_cast<float>(sx / n), ym = static_cast<float>(sy / n);
    if (uniform) return v[0];
    double num = 0, den = 0;
    for (size_t j = 0; j < n; ++j) {
        const double dj = std::hypot(x[j] - xm, y[j] - ym);
        if (dj == 0) return v[j];  // a vertex at the centre gives its own value there
        num += v[j] / dj, den += 1 / dj;
    }
    return den == 0 ? 0.0f : static_cast<float>(num / den);
}

// MethodNo 21 selects frame loads, 22 wall-plate loads and any other value slab loads. Standard
// exceptions from reading, node checks or drawing end here as a message and false; the
// DrawingObjects destructor has released its pens by then. True does not prove that something was
// drawn, since a file without loads returns it too.
bool DrawLoads(LayerContext& c) {
    try {
        if (c.MethodNo == 21) return planeLoads(c, true);
        if (c.MethodNo == 22) return planeLoads(c, false);
        return slabLoads(c);
    } catch (const std::exception& e) {
        reportLayerError(c, e);
        return false;
    }
}

}  // namespace graphics::layers
