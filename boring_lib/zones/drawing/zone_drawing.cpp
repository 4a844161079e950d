/*
 * Draws the zones stored in a BoringZonesType without assigning any node itself. Drawer::run
 * chooses the painter for the current ZoneMethod, lays the boring polygon with its diagonals over
 * methods 1 and 2, and then adds symbols, boring labels and, on request, node labels. Painting
 * goes from background to foreground, so the order of calls decides what stays visible. The
 * painters read edge directions, border ends and sub-area borders left by the zone run, so the box
 * and that run must come first.
 */
#include "boring_lib/zones/drawing/zone_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "boring_lib/zones/zone_geometry.h"
#include "platform/gdi/gdi.h"

namespace PeloraLayout {

namespace {

// A growing polygon whose entry 0 is a placeholder, so corners count from 1 as in the zone arrays;
// n() leaves the placeholder out.
struct Poly {
    std::vector<float> x{0.0f}, y{0.0f};  // from index 1
    int32_t n() const { return int32_t(x.size()) - 1; }
    void add(float px, float py) { x.push_back(px), y.push_back(py); }
};

// Keeps references to the zone set and the settings, so it must not outlive them; DrawBoringZones
// uses it as a temporary within one call.
class Drawer {
public:
    Drawer(const BoringZonesType& z, const ZoneDrawSettings& s, const ZoneProject* labelNet)
        : z_(z), s_(s), labelNet_(labelNet) {}

    // Without a Brush callback the handle is 0.
    int32_t brush(int32_t item) const { return s_.Brush ? s_.Brush(item) : 0; }
    int32_t fill(int32_t item) const { return s_.ColourBoringAreas ? brush(item) : s_.NullBrush; }

    void polygon(const Poly& p, int32_t paint) { g_.DrawPolygon(int16_t(p.n()), p.x, p.y, true, paint, false); }
    // Leaves the pen at (x2, y2), so further plot calls can continue the line, as byHand does.
    void line(float x1, float y1, float x2, float y2) {
        g_.MovePen(x1, y1, 0, false, true);
        g_.plot(x2, y2, 0, false, true);
    }

    // Paints the whole box as a background for the zones drawn after it; without colouring it does
    // nothing.
    void boxFill(int32_t item) {
        if (!s_.ColourBoringAreas) return;
        const auto& z = z_;
        Poly p;
        p.add(z.BoringBoxXMin, z.BoringBoxYMin);
        p.add(z.BoringBoxXMax, z.BoringBoxYMin);
        p.add(z.BoringBoxXMax, z.BoringBoxYMax);
        p.add(z.BoringBoxXMin, z.BoringBoxYMax);
        polygon(p, brush(item));
    }

    // Adds the box corners that lie on the far side of the line P(a)-P(b) from R.
    void cornerCompletion(Poly& p, int32_t a, int32_t b, float rx, float ry) {
        const auto& z = z_;
        // The end points are copied first, because the insertions below shift the entries of p.
        // Index b must be the last corner of p, so that added corners follow it.
        const float ax = p.x[a], ay = p.y[a], bx = p.x[b], by = p.y[b];
        const float cx[4] = {z.BoringBoxXMin, z.BoringBoxXMax, z.BoringBoxXMax, z.BoringBoxXMin};
        const float cy[4] = {z.BoringBoxYMin, z.BoringBoxYMin, z.BoringBoxYMax, z.BoringBoxYMax};
        for (int k = 0; k < 4; ++k) {
            if (!IsOnOppositeSides(ax, ay, bx, by, cx[k], cy[k], rx, ry, 1)) continue;
            // A box corner that shares an edge with point b is appended after b; any other goes in
            // before a. In a box from (0,0) to (20,10), the cut (5,0)-(5,10) with R on the right
            // first gets (0,0) in front and then (0,10) at the end, which closes the left part in
            // order.
            if (std::fabs(p.x[b] - cx[k]) >= 0.01f && std::fabs(p.y[b] - cy[k]) >= 0.01f) {
                p.x.insert(p.x.begin() + a, cx[k]);
                p.y.insert(p.y.begin() + a, cy[k]);
                // The insertion moved both points up by one.
                ++a, ++b;
            } else {
                p.add(cx[k], cy[k]);
            }
        }
    }

    void interpolation() {
        const auto& z = z_;
        const int32_t NB = z.NB;
        const auto& X = z.BoringX;
        const auto& Y = z.BoringY;
        // A border end that was not stored reads as 0 instead of running past the array.
        auto E = [&](int32_t j, float& ex, float& ey) {
            ex = j < int32_t(z.BorderEndX.size()) ? z.BorderEndX[j] : 0;
            ey = j < int32_t(z.BorderEndY.size()) ? z.BorderEndY[j] : 0;
        };
        // The same exact comparison as in the zone run. It has to agree with it, because border
        // ends are not computed for borings on one line.
        bool oneLine = true;
        for (int32_t i = 2; i <= NB - 1; ++i)
            if (z.EdgeDirY[i] != z.EdgeDirY[1] || z.EdgeDirX[i] != z.EdgeDirX[1]) oneLine = false;
        if (oneLine) {
            if (s_.ColourBoringAreas) {
                boxFill(5);
                for (int end = 0; end < 2; ++end) {
                    // The other end boring serves as reference, so the polygon is completed with
                    // the box corners beyond the first or last boring.
                    const int32_t k = end == 0 ? 1 : NB, r = end == 0 ? NB : 1;
                    PointList px{}, py{};
                    ClipLineToBox(z, X[k], Y[k], z.EdgeDirY[1], z.EdgeDirX[1], px, py);
                    Poly p;
                    p.add(px[1], py[1]);
                    p.add(px[2], py[2]);
                    cornerCompletion(p, 1, 2, X[r], Y[r]);
                    polygon(p, brush(6));
                }
            }
            for (int32_t k = 1; k <= NB; ++k) {
                if (s_.ColourBoringAreas && (k == 1 || k == NB)) continue;
                PointList px{}, py{};
                ClipLineToBox(z, X[k], Y[k], z.EdgeDirY[1], z.EdgeDirX[1], px, py);
                line(px[1], py[1], px[2], py[2]);
            }
            return;
        }
        for (int32_t i = 1; i <= NB; ++i) {
            // Entries 2i - 1 and 2i belong to side i, so the previous side ends at boring i in
            // entry 2i - 2, and for boring 1 in entry 2 * NB. With NB = 4, boring 3 uses entries 5
            // and 4, boring 1 uses 1 and 8.
            const int32_t prev = i == 1 ? 2 * NB : 2 * i - 2, next = i == NB ? 1 : i + 1;
            float e1x, e1y, epx, epy, e2x, e2y;
            E(2 * i - 1, e1x, e1y), E(prev, epx, epy), E(2 * i, e2x, e2y);
            if (s_.ColourBoringAreas) {
                Poly c;
                c.add(e1x, e1y), c.add(X[i], Y[i]), c.add(epx, epy);
                // Adds the box corners lying beyond the line between the two border ends, seen
                // from the boring, so that the wedge reaches the edge of the box.
                cornerCompletion(c, 1, 3, X[i], Y[i]);
                polygon(c, brush(6));
                Poly l;
                l.add(e1x, e1y), l.add(X[i], Y[i]), l.add(X[next], Y[next]), l.add(e2x, e2y);
                cornerCompletion(l, 1, 4, X[i], Y[i]);
                polygon(l, brush(5));
            } else if (s_.ShowBoringAreaBorders) {
                line(X[i], Y[i], epx, epy);
                line(X[i], Y[i], e1x, e1y);
            }
        }
    }

    void subAreas() {
        const auto& z = z_;
        const int32_t NB = z.NB;
        const auto& X = z.BoringX;
        const auto& Y = z.BoringY;
        // the cell of each boring: the box cut by the borders at that boring,
        // kept on the boring's side as the assignment decides (a value 0 or
        // below is side 2); later cells paint over earlier ones as the higher
        // boring number wins there
        for (int32_t k = 1; k <= NB; ++k) {
            Poly cell;
            cell.add(z.BoringBoxXMin, z.BoringBoxYMin);
            cell.add(z.BoringBoxXMax, z.BoringBoxYMin);
            cell.add(z.BoringBoxXMax, z.BoringBoxYMax);
            cell.add(z.BoringBoxXMin, z.BoringBoxYMax);
            const int32_t count = k < int32_t(z.SubareaListCount.size()) ? z.SubareaListCount[k] : 0;
            // Each pass cuts the cell with one border and keeps the part on the side of boring k.
            // Once fewer than three corners are left the cell is empty and the cutting stops.
            for (int32_t q = 1; q <= count && cell.n() >= 3; ++q) {
                const int32_t b = z.SubareaList.at(k).at(q);
                const double mx = z.SubareaBorderMidX.at(b), my = z.SubareaBorderMidY.at(b);
                const double nx = z.SubareaBorderNormalX.at(b), ny = z.SubareaBorderNormalY.at(b);
                const float vk = float((X[k] - mx) * nx + (Y[k] - my) * ny);
                // The sign turns the measure so that the kept side is positive for either position
                // of the boring.
                const double sign = vk > 0 ? 1.0 : -1.0;
                // inside: the side of boring k (value > 0 for side 1, <= 0 for side 2)
                auto side = [&](double x, double y) { return ((x - mx) * nx + (y - my) * ny) * sign; };
                Poly out;
                const int32_t n = cell.n();
                for (int32_t i = 1; i <= n; ++i) {
                    const int32_t j = i == n ? 1 : i + 1;
                    const double si = side(cell.x[i], cell.y[i]), sj = side(cell.x[j], cell.y[j]);
                    if (si >= 0) out.add(cell.x[i], cell.y[i]);
                    // A crossing is added when the edge passes strictly from one side to the
                    // other; a corner lying on the border is kept above and not doubled here.
                    if ((si < 0 && sj > 0) || (si > 0 && sj < 0)) {
                        // Fraction of the edge at which the measure becomes 0: with si = 3 and sj
                        // = -1 it is 3 / 4, three quarters of the way from corner i to corner j.
                        const double t = si / (si - sj);
                        out.add(float(cell.x[i] + t * (cell.x[j] - cell.x[i])), float(cell.y[i] + t * (cell.y[j] - cell.y[i])));
                    }
                }
                cell = out;
            }
            if (cell.n() < 3) continue;
            // Items 22 to 81 serve borings 1 to 60; borings after the 60th share item 81.
            if (s_.ColourBoringAreas) polygon(cell, brush(k <= 60 ? 21 + k : 21 + 60));
            else if (s_.ShowBoringAreaBorders) polygon(cell, s_.NullBrush);
        }
    }

    void byHand() {
        const auto& z = z_;
        const auto& X = z.BoringX;
        const auto& Y = z.BoringY;
        auto E = [&](int32_t j, float& ex, float& ey) {
            ex = j < int32_t(z.LinearEndX.size()) ? z.LinearEndX[j] : 0;
            ey = j < int32_t(z.LinearEndY.size()) ? z.LinearEndY[j] : 0;
        };
        if (s_.ColourBoringAreas) {
            // The background has the brush that interpolation uses for its corner zones, so what
            // no strip or triangle covers looks like a constant zone.
            boxFill(6);
            for (int32_t l = 1; l <= z.LinearCount; ++l) {
                const int32_t a = z.LinearBoring1[l], b = z.LinearBoring2[l];
                float e1x, e1y, e2x, e2y;
                E(2 * l - 1, e1x, e1y), E(2 * l, e2x, e2y);
                Poly p;
                p.add(e1x, e1y), p.add(X[a], Y[a]), p.add(X[b], Y[b]), p.add(e2x, e2y);
                // Point 3 is boring b. As the reference it makes the strip extend to the box
                // corners on the far side of the line between the two border ends.
                cornerCompletion(p, 1, 4, p.x[3], p.y[3]);
                polygon(p, brush(5));
            }
        }
        if (s_.ShowBoringAreaBorders || s_.ColourBoringAreas)
            for (int32_t t = 1; t <= z.TriangleCount; ++t) {
                Poly p;
                for (int32_t b : {int32_t(z.TriangleBoring1[t]), int32_t(z.TriangleBoring2[t]), int32_t(z.TriangleBoring3[t])})
                    p.add(X[b], Y[b]);
                polygon(p, s_.ColourBoringAreas ? brush(4) : s_.NullBrush);
            }
        if (s_.ShowBoringAreaBorders && !s_.ColourBoringAreas)
            for (int32_t l = 1; l <= z.LinearCount; ++l) {
                const int32_t a = z.LinearBoring1[l], b = z.LinearBoring2[l];
                float e1x, e1y, e2x, e2y;
                E(2 * l - 1, e1x, e1y), E(2 * l, e2x, e2y);
                // One open line from the first border end through borings a and b to the second;
                // line() leaves the pen at a and the two plot calls go on from there.
                line(e1x, e1y, X[a], Y[a]);
                g_.plot(X[b], Y[b], 0, false, true);
                g_.plot(e2x, e2y, 0, false, true);
            }
    }

    // Builds the name followed by the scaled position, for example B1(100.00, 50.00) with factor
    // 1, two decimals and no FormatLength callback. A missing name gives an empty text before the
    // bracket.
    std::string label(int32_t i) const {
        const auto& z = z_;
        auto text = [this](double v) {
            if (s_.FormatLength) return s_.FormatLength(v);
            char buf[64];
            const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::max(0, s_.Decimals));
            return std::string(buf, r.ptr);
        };
        return (i < int32_t(z.BoringName.size()) ? z.BoringName[i] : std::string()) + "(" +
               text(z.BoringX[i] * s_.LengthFactor) + ", " + text(z.BoringY[i] * s_.LengthFactor) + ")";
    }

    void run() {
        const auto& z = z_;
        if (ClsKalGraphic::TargetDevice_hDC && s_.BoringPen)
            gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, s_.BoringPen);
        const int32_t NB = z.NB;
        // The painters index positions up to NB and edge directions up to NB - 1 unchecked. When
        // these arrays are too short the zones are left out, but the symbols are still drawn.
        const bool sizes = int32_t(z.BoringX.size()) > NB && int32_t(z.BoringY.size()) > NB &&
                           int32_t(z.EdgeDirX.size()) > std::max(NB - 1, 0) && int32_t(z.EdgeDirY.size()) > std::max(NB - 1, 0);
        if (NB >= 2 && sizes) {
            if (z.ZoneMethod == 1) interpolation();
            else if (z.ZoneMethod == 2) subAreas();
            else if (z.ZoneMethod == 3) byHand();
        } else if (NB <= 1) {
            boxFill(6);
        }
        if ((z.ZoneMethod == 1 || z.ZoneMethod == 2) && (s_.ColourBoringAreas || s_.ShowBoringAreaBorders) && NB >= 2 &&
            sizes) {
            Poly p;
            for (int32_t i = 1; i <= NB; ++i) p.add(z.BoringX[i], z.BoringY[i]);
            polygon(p, z.ZoneMethod == 1 && s_.ColourBoringAreas ? brush(4) : s_.NullBrush);
            // The lines from boring 1 to borings 3 to NB show the fan triangles of interpolation
            // and, for sub-areas, the pairs whose bisectors are the borders.
            for (int32_t j = 1; j <= NB - 2; ++j) line(z.BoringX[1], z.BoringY[1], z.BoringX[j + 2], z.BoringY[j + 2]);
        }
        g_.TextAtt(0, 0, false, false);
        const float r = s_.BoringSymbolOrdinate * 0.1f;
        for (int32_t i = 1; i <= NB && i < int32_t(z.BoringX.size()); ++i) {
            const float x = z.BoringX[i], y = z.BoringY[i];
            // Fills two opposite quarters of the symbol, from 90 to 180 degrees and from 0 to -90
            // degrees. Each has ten arc points 10 degrees apart plus the centre, and the circle is
            // drawn around them afterwards.
            for (int quarter = 0; quarter < 2; ++quarter) {
                Poly q;
                for (int m = 0; m <= 9; ++m) {
                    const double a = (quarter == 0 ? 90.0 + m * 10.0 : -m * 10.0) * 0.0174532;
                    q.add(float(x + r * std::cos(a)), float(y + r * std::sin(a)));
                }
                q.add(x, y);
                polygon(q, brush(7));
            }
            g_.Circ(x, y, 0, r, false, 1, true, false);
            g_.PlotText(label(i), x + r, y - r, 0, false, true);
        }
        if (s_.MarkBoringAreas && labelNet_) DrawNodeZoneLabels(z_, *labelNet_);
    }

private:
    const BoringZonesType& z_;
    const ZoneDrawSettings& s_;
    const ZoneProject* labelNet_;
    VORNAGraphicClass g_;
};

}  // namespace

void DrawBoringZones(const BoringZonesType& z, const ZoneDrawSettings& s, const ZoneProject* labelNet) {
    Drawer(z, s, labelNet).run();
}

// Labels each node with its zone number under the current method, followed by the first letter of
// the type for methods 1 and 3, such as 1L or 2C. The net arrays must reach index Nk.
void DrawNodeZoneLabels(const BoringZonesType& z, const ZoneProject& net) {
    VORNAGraphicClass g;
    g.TextAtt(24, 0, false, false);
    for (int32_t i = 1; i <= net.Nk; ++i) {
        std::string t;
        // Missing or empty entries give no letter and, below, the number 0, so a net larger than
        // the zone arrays can still be labelled.
        auto first = [](const std::vector<std::string>& v, int32_t k) {
            return k < int32_t(v.size()) && !v[k].empty() ? v[k].substr(0, 1) : std::string();
        };
        auto no = [](const std::vector<int16_t>& v, int32_t k) { return k < int32_t(v.size()) ? v[k] : int16_t(0); };
        switch (z.ZoneMethod) {
            case 1: t = std::to_string(no(z.InterpolationZone, i)) + first(z.InterpolationZoneType, i); break;
            case 2: t = std::to_string(no(z.SubareaNo, i)); break;
            case 3: t = std::to_string(no(z.HandZone, i)) + first(z.HandZoneType, i); break;
            // An unknown method ends the function at the first node, so no label is drawn.
            default: return;
        }
        // The node coordinates are in the slab system. The flag after the angle is true here,
        // while the boring labels, given in global coordinates, pass false.
        g.PlotText(t, net.XGriD[i], net.YGriD[i], 0, true, true);
    }
}

}  // namespace PeloraLayout
