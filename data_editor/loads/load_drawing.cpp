/*
 * Draws the slab loads kind by kind into the current target device, after first working out scales
 * from the largest moment and the largest point load. Input comes from SlabLoads and DrawSettings,
 * and every position is in slab coordinates, turned into global ones when GlobalView is set. Line
 * loads and line moments share a helper that divides a line into evenly spaced stations for their
 * symbols. Pen and text attributes carry over from one step to the next, so each step sets what it
 * needs before drawing. An exception in any step skips the remaining ones and goes to HandleError.
 */
#include "data_editor/loads/load_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "data_editor/core/global_files.h"
#include "data_editor/loads/load_model.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace BasLoad {

namespace {

// Leading blanks from the formatted number would push the text away from its anchor point, so they
// are removed; a result of blanks alone becomes empty.
std::string label(double value, double factor) {
    std::string s = BasUnits::FormatValue(value * factor, numberFormats().format[0]);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// Division of a line: (ux, uy) is the unit direction, (nx, ny) the unit normal, L the length, t
// the station spacing and m the number of intervals, which gives m + 1 stations.
struct Line {
    double ux, uy, nx, ny, L, t;
    int m;
};

// A line of zero length has no stations (m = -1): only its labels are
// written, above its point, and the loads after it are drawn as usual.
Line stations(const kalfiles::LineLoad& l) {
    const double dx = l.X2 - l.X1, dy = l.Y2 - l.Y1;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L == 0) return Line{1, 0, 0, -1, 0, 0, -1};
    Line s{dx / L, dy / L, dy / L, -dx / L, L, 0, 0};
    // Spacing is at least 0.25 except on short lines, which still get two intervals. L = 3.1 gives
    // m = 12 and t = 0.258; L = 0.3 gives 1, raised to 2, and t = 0.15.
    s.m = std::max(static_cast<int>(L / 0.25), 2);
    s.t = L / s.m;
    return s;
}

// Angle in degrees for text along the line. The arctangent stays between -90 and 90, so labels do
// not turn upside down when a line was entered from right to left. Vertical lines are handled
// first because the slope would divide by zero. A line from (0,0) to (2,2) gives about 45.
double lineAngle(const kalfiles::LineLoad& l) {
    if (l.X1 == l.X2 && l.Y1 == l.Y2) return 0;  // a point: its labels upright
    if (l.X1 == l.X2) return 90;
    return std::atan(static_cast<double>(l.Y2 - l.Y1) / (l.X2 - l.X1)) / 0.0174532;
}

}  // namespace

void DrawLoads() {
    const auto& S = DrawSettings;
    const auto& L = SlabLoads;
    const int32_t hdc = ClsKalGraphic::TargetDevice_hDC;
    VORNAGraphicClass g;
    const bool G = S.GlobalView;
    try {
        // 1. Scales.
        double mMax = 0;
        for (const auto& m : L.MomentsX) mMax = std::max(mMax, std::fabs(static_cast<double>(m.M)));
        for (const auto& m : L.MomentsY) mMax = std::max(mMax, std::fabs(static_cast<double>(m.M)));
        // The largest moment gets the full arrow length: LoadOrdinate 10 and mMax 50 give 0.02, so
        // a moment of 25 scales to 0.5. Without any nonzero moment the scale is 1, which avoids a
        // division by zero.
        const float sM = mMax == 0 ? 1.0f : static_cast<float>(0.1 * S.LoadOrdinate / mMax);
        double sP = 1.0;
        // Column boxes are drawn at their real size, so the point load scale is worked out only
        // for circles.
        if (!S.ShowColumnType) {
            double pMax = 0;
            for (const auto& p : L.PointLoads) pMax = std::max(pMax, std::fabs(static_cast<double>(p.P)));
            if (pMax != 0) sP = 0.1 * S.LoadCircDiameter / pMax;
        }
        const double hT = 0.05 * S.FontSize;
        // labels along a line turn with the slab only where the slab is drawn turned
        const double slabAngle = G ? VORNAGraphicClass::Beta : 0;
        const double fP = unitSettings().Unit_Force1Factor;

        // 2.-3. Point loads.
        gdi::SelectObject(hdc, S.ShowColumnType ? S.ColumnPen : S.LoadPen);
        // Column types are numbered from 1 while the vector starts at 0. A load with a missing
        // type throws, which ends the drawing at that load.
        auto columnType = [&](int t) -> const kalfiles::ColumnType& {
            if (t < 1 || t > static_cast<int>(L.ColumnTypes.size()))
                throw plat::VbError(plat::kErrSubscriptOutOfRange, "حمل مركز نوع عموده غير موجود");
            return L.ColumnTypes[t - 1];
        };
        for (const auto& p : L.PointLoads) {
            if (S.ShowColumnType) {
                const auto& c = columnType(p.ColumnTypeNo);
                // Types from 14 upwards share the last brush, since the array ends at index 14.
                // The lookup above has already refused types below 1.
                const int32_t brush = S.ColumnBrushes[std::min(p.ColumnTypeNo, int16_t(14))];
                g.DrawCenteredBox(p.X, p.Y, c.A, c.B, false, brush, G);
            } else {
                float cx = p.X, cy = p.Y;
                // Circ gets a centre that is already global and false as its last argument, while
                // the box takes slab coordinates and G. Passing G to Circ as well would risk
                // turning the centre twice.
                if (G) g.LocalToGlobal(p.X, p.Y, cx, cy);
                g.Circ(cx, cy, 0, static_cast<float>(sP * p.P), true, S.LoadBrush, true, false);
            }
        }
        // 4.-5. Moments.
        gdi::SelectObject(hdc, S.LoadPen);
        for (const auto& m : L.MomentsX) g.Arrow(m.X, m.Y, 0, m.M, 0, 0, sM, 2, G, true);
        for (const auto& m : L.MomentsY) g.Arrow(m.X, m.Y, 0, 0, m.M, 0, sM, 2, G, true);
        // 6. Labels of point loads and moments.
        if (S.ShowValues) {
            g.TextAtt(0, 0, false, false);
            for (const auto& p : L.PointLoads) {
                if (S.ShowColumnType) {
                    const auto& c = columnType(p.ColumnTypeNo);
                    g.PlotText(label(p.P, fP), p.X + c.A / 2.0, p.Y - c.B / 2.0, 0, G, true);
                } else {
                    g.PlotText(label(p.P, fP), p.X + sP * p.P, p.Y - sP * p.P, 0, G, true);
                }
            }
            g.TextAtt(24, 0, false, false);
            const double f2 = BasUnits::GetUnitFactor(2);
            for (const auto& m : L.MomentsX)
                g.PlotText(label(m.M, f2), m.X + 0.55 * sM * std::fabs(m.M), m.Y + hT, 0, G, true);
            for (const auto& m : L.MomentsY)
                g.PlotText(label(m.M, f2), m.X + hT, m.Y + 0.55 * sM * std::fabs(m.M), 0, G, true);
        }
        // 7. Line loads.
        for (const auto& l : L.LineLoads) {
            const Line s = stations(l);
            // Cross ticks 0.8 t long, centred on the line. A line of length 1 has m = 4 and t =
            // 0.25, so it gets five ticks of 0.2. With m = -1 the loop does not run.
            for (int i = 0; i <= s.m; ++i) {
                const double px = l.X1 + i * s.t * s.ux, py = l.Y1 + i * s.t * s.uy;
                g.MovePen(px + 0.4 * s.t * s.nx, py + 0.4 * s.t * s.ny, 0, G, true);
                g.plot(px - 0.4 * s.t * s.nx, py - 0.4 * s.t * s.ny, 0, G, true);
            }
            if (s.m >= 0) {
                g.MovePen(l.X1, l.Y1, 0, G, true);
                g.plot(l.X2, l.Y2, 0, G, true);
            }
            if (S.ShowValues) {
                const double f4 = BasUnits::GetUnitFactor(4);
                g.TextAtt(30, slabAngle + lineAngle(l), false, false);
                // The offset depends on the direction: a horizontal line has its label 0.05 above,
                // a vertical one 0.05 to the side. A zero-length line has ux = 1 and so uses the
                // horizontal offset.
                g.PlotText(label(l.StartValue, f4), l.X1 + 0.05 * s.uy, l.Y1 + 0.05 * std::fabs(s.ux), 0, G, true);
                g.PlotText(label(l.EndValue, f4), l.X2 + 0.05 * s.uy, l.Y2 + 0.05 * std::fabs(s.ux), 0, G, true);
            }
        }
        // 8. Line moments.
        for (const auto& l : L.LineMoments) {
            const Line s = stations(l);
            // Each station carries two arrowheads in a row, both pointing towards the end of the
            // line. The first has its tip at p and its base at q, 0.3 t behind; the second has its
            // tip at q and its base at r. The base is 2b = 0.3 t wide.
            const double b = 0.15 * s.t;
            for (int i = 0; i <= s.m; ++i) {
                const double px = l.X1 + i * s.t * s.ux, py = l.Y1 + i * s.t * s.uy;
                const double qx = px - 0.3 * s.t * s.ux, qy = py - 0.3 * s.t * s.uy;
                const double rx = qx - 0.3 * s.t * s.ux, ry = qy - 0.3 * s.t * s.uy;
                g.MovePen(px, py, 0, G, true);
                g.plot(qx + b * s.nx, qy + b * s.ny, 0, G, true);
                g.plot(qx - b * s.nx, qy - b * s.ny, 0, G, true);
                g.plot(px, py, 0, G, true);
                g.MovePen(qx, qy, 0, G, true);
                g.plot(rx + b * s.nx, ry + b * s.ny, 0, G, true);
                g.plot(rx - b * s.nx, ry - b * s.ny, 0, G, true);
                g.plot(qx, qy, 0, G, true);
            }
            if (s.m >= 0) {
                g.MovePen(l.X1, l.Y1, 0, G, true);
                g.plot(l.X2, l.Y2, 0, G, true);
            }
            if (S.ShowValues) {
                const double f1 = BasUnits::GetUnitFactor(1);
                g.TextAtt(30, slabAngle + lineAngle(l), false, false);
                g.PlotText(label(l.StartValue, f1), l.X1 + 0.03 * s.uy, l.Y1 + 0.03 * std::fabs(s.ux), 0, G, true);
                g.PlotText(label(l.EndValue, f1), l.X2 + 0.03 * s.uy, l.Y2 + 0.03 * std::fabs(s.ux), 0, G, true);
            }
        }
        // 9.-11. Distributed loads and load polygons.
        if (S.ShowValues) g.TextAtt(0, 0, false, false);
        const double f0 = BasUnits::GetUnitFactor(0);
        for (const auto& d : L.DistLoads) {
            // One pen path draws the four sides and then the first diagonal; the second diagonal
            // needs a new start. The corners may come in any order, because the same rectangle and
            // centre result.
            g.MovePen(d.X2, d.Y1, 0, G, true);
            g.plot(d.X2, d.Y2, 0, G, true);
            g.plot(d.X1, d.Y2, 0, G, true);
            g.plot(d.X1, d.Y1, 0, G, true);
            g.plot(d.X2, d.Y1, 0, G, true);
            g.plot(d.X1, d.Y2, 0, G, true);
            g.MovePen(d.X1, d.Y1, 0, G, true);
            g.plot(d.X2, d.Y2, 0, G, true);
            if (S.ShowValues) g.PlotText(label(d.P, f0), (d.X1 + d.X2) / 2.0, (d.Y1 + d.Y2) / 2.0, 0, G, true);
        }
        for (const auto& poly : L.LoadPolygons) {
            const auto& P = poly.Points;
            // An empty polygon has to stop here: the code below reads P[0] and divides by the
            // number of points.
            if (P.empty()) throw plat::VbError(plat::kErrSubscriptOutOfRange, "مضلع أحمال بدون نقاط");
            double cx = 0, cy = 0;
            bool constant = true;
            for (const auto& p : P) {
                cx += p.X, cy += p.Y;
                constant = constant && p.Value == P[0].Value;
            }
            // This is the mean of the corner points, not the centroid of the area; it anchors the
            // spokes and the single label.
            cx /= static_cast<double>(P.size()), cy /= static_cast<double>(P.size());
            // Corner values 5, 5, 5 give one label in the middle; 5, 5, 8 give a label at each
            // corner instead.
            if (S.ShowValues && constant) g.PlotText(label(P[0].Value, f0), cx, cy, 0, G, true);
            const size_t n = P.size();
            for (size_t j = 0; j < n; ++j) {
                const auto& a = P[j];
                // The modulo joins the last corner to the first and so closes the outline. Each
                // pass draws one spoke and one side.
                const auto& b = P[(j + 1) % n];
                g.MovePen(cx, cy, 0, G, true);
                g.plot(a.X, a.Y, 0, G, true);
                g.plot(b.X, b.Y, 0, G, true);
                if (S.ShowValues && !constant) g.PlotText(label(a.Value, f0), a.X, a.Y, 0, G, true);
            }
        }
    } catch (...) {
        GLOBAL::HandleError();
    }
}

}  // namespace BasLoad
