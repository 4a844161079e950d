// The boring layer (borings with their zones in plan) and the zone label of
// every node. The zones are drawn by the boring library's zone drawing on its
// zone geometry, run on the graphics program's box.
#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "boring_lib/zones/boring_zones.h"
#include "boring_lib/zones/drawing/zone_drawing.h"
#include "boring_lib/zones/zone_geometry.h"
#include "files/boring/boring_file.h"
#include "files/codecs/boring_zones_file.h"
#include "graphics/layers/layer_frame.h"
#include "graphics/page/core/page_settings.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace graphics::layers {

namespace {

// Puts a default element in front so that data counted from 0 can be read with indices from 1: {5,
// 7} becomes {0, 5, 7}. An empty input gives a vector holding just the unused element.
template <typename T>
std::vector<T> fromOne(const std::vector<T>& v) {
    std::vector<T> out{T{}};
    out.insert(out.end(), v.begin(), v.end());
    return out;
}

// The hand strips' directions and outer ends against the box (several projects drawn together).
void handBorders(PeloraLayout::BoringZonesType& z) {
    float rx = 0, ry = 0;
    for (int32_t i = 1; i <= z.LinearCount; ++i) {
        const int32_t a = z.LinearBoring1[static_cast<size_t>(i)], b = z.LinearBoring2[static_cast<size_t>(i)];
        // Boring numbers are checked before they index the coordinates. A strip with a number
        // outside 1 to NB keeps the direction and ends that were read from its file.
        if (a < 1 || b < 1 || a > z.NB || b > z.NB) continue;
        // The side number picks the box corner that serves as the reference for both borings of
        // the strip; the ends chosen below lie across from it.
        switch (z.LinearSide[static_cast<size_t>(i)]) {
            case 4: rx = z.BoringBoxXMin, ry = z.BoringBoxYMin; break;
            case 3: rx = z.BoringBoxXMax, ry = z.BoringBoxYMin; break;
            case 2: rx = z.BoringBoxXMin, ry = z.BoringBoxYMax; break;
            case 1: rx = z.BoringBoxXMax, ry = z.BoringBoxYMax; break;
            default: break;
        }
        // These are references into z, so the direction computed next lands in the strip itself
        // and the clipping below already works with it.
        float& dy = z.LinearDirY[static_cast<size_t>(i)];
        float& dx = z.LinearDirX[static_cast<size_t>(i)];
        const float ax = z.BoringX[static_cast<size_t>(a)], ay = z.BoringY[static_cast<size_t>(a)];
        // A true result leaves the whole function, not just this strip: it and the strips after it
        // keep the ends they had.
        if (PeloraLayout::GetUnitDirection(ax, ay, z.BoringX[static_cast<size_t>(b)], z.BoringY[static_cast<size_t>(b)], dy, dx))
            return;
        for (int end = 0; end < 2; ++end) {
            const int32_t k = end == 0 ? a : b;
            const float kx = z.BoringX[static_cast<size_t>(k)], ky = z.BoringY[static_cast<size_t>(k)];
            PeloraLayout::PointList X{}, Y{};
            PeloraLayout::ClipLineToBox(z, kx, ky, dy, dx, X, Y);
            // The clipped line meets the box at two points, stored at index 1 and 2. The first is
            // kept when it lies across from the reference corner, otherwise the second. The calls
            // with a last argument of 0 pass a direction after the first point, those with 1 pass
            // a second point.
            const bool first = PeloraLayout::IsOnOppositeSides(kx, ky, dx, dy, X[1], Y[1], rx, ry, 0);
            // Strip i owns the ends 2i-1 and 2i, so strip 3 writes 5 and 6. This is the order in
            // which readBorings fills the arrays.
            z.LinearEndX[static_cast<size_t>(2 * i - 1 + end)] = first ? X[1] : X[2];
            z.LinearEndY[static_cast<size_t>(2 * i - 1 + end)] = first ? Y[1] : Y[2];
        }
    }
}

// The zone polygon of the boring layer, points from 1.
struct ZonePolygon {
    // Both lists start with an unused element and must grow together, which is why n() is one less
    // than the size. Code that inserts or rotates has to leave index 0 alone.
    std::vector<float> x{0.0f}, y{0.0f};
    int n() const { return static_cast<int>(x.size()) - 1; }
    void add(float px, float py) { x.push_back(px), y.push_back(py); }
};

// Adds the box corners beyond the chord i1-i2, seen from (rx, ry): those away
// from point i2's side before point i1, those on its side at the end.
void completeZonePolygon(const PeloraLayout::BoringZonesType& z, ZonePolygon& p, int i1, int i2, float rx, float ry) {
    // The corners run around the box, so neighbours in this list share a box side. Example with a
    // box from 0 to 10, chord (0, 4)-(10, 6) and a reference above it: (0, 0) goes before point 1
    // and (10, 0) to the end, giving (0,0), (0,4), (10,6), (10,0), an outline that does not cross
    // itself.
    const float cx[4] = {z.BoringBoxXMin, z.BoringBoxXMax, z.BoringBoxXMax, z.BoringBoxXMin};
    const float cy[4] = {z.BoringBoxYMin, z.BoringBoxYMin, z.BoringBoxYMax, z.BoringBoxYMax};
    for (int k = 0; k < 4; ++k) {
        if (!PeloraLayout::IsOnOppositeSides(p.x[static_cast<size_t>(i1)], p.y[static_cast<size_t>(i1)],
                                             p.x[static_cast<size_t>(i2)], p.y[static_cast<size_t>(i2)], cx[k], cy[k], rx, ry, 1))
            continue;
        // A corner that differs from point i2 by at least 0.01 in both x and y shares no box side
        // with it, so it has to be reached from point i1. The tolerance absorbs rounding in the
        // clipped ends.
        if (std::fabs(cx[k] - p.x[static_cast<size_t>(i2)]) >= 0.01f && std::fabs(cy[k] - p.y[static_cast<size_t>(i2)]) >= 0.01f) {
            p.x.insert(p.x.begin() + i1, cx[k]);
            p.y.insert(p.y.begin() + i1, cy[k]);
            // The insertion moved both chord points up by one; without this step the next corner
            // would be tested against the wrong chord.
            ++i1, ++i2;
        } else {
            p.add(cx[k], cy[k]);
        }
    }
}

// The sub-areas of the borings (zone method 2): strips for borings in a row,
// otherwise the cells around the fan of diagonals from boring 1.
void drawSubareaZones(const PeloraLayout::BoringZonesType& z, const std::vector<int16_t>& junctionLine, bool colour,
                      bool borders, const DrawingObjects& obj) {
    VORNAGraphicClass g;
    // Expects at least two borings, which the caller checks. The accessors below use at(), so a
    // border or junction number that the file does not cover throws and ends in the caller's error
    // report instead of reading past an array.
    const int32_t NB = z.NB, L = z.SubareaBorderCount, P = static_cast<int32_t>(junctionLine.size());
    auto px = [&](int k) { return z.SubareaBorderMidX.at(static_cast<size_t>(k)); };
    auto py = [&](int k) { return z.SubareaBorderMidY.at(static_cast<size_t>(k)); };
    auto dx = [&](int k) { return z.SubareaBorderNormalX.at(static_cast<size_t>(k)); };
    auto dy = [&](int k) { return z.SubareaBorderNormalY.at(static_cast<size_t>(k)); };
    auto jx = [&](int d) { return z.SubareaPointX.at(static_cast<size_t>(d)); };
    auto jy = [&](int d) { return z.SubareaPointY.at(static_cast<size_t>(d)); };
    auto bx = [&](int b) { return z.BoringX.at(static_cast<size_t>(b)); };
    auto by = [&](int b) { return z.BoringY.at(static_cast<size_t>(b)); };
    // The junction list comes straight from the file and counts from 0, unlike the arrays in z,
    // hence the d - 1.
    auto jline = [&](int d) { return static_cast<int>(junctionLine.at(static_cast<size_t>(d - 1))); };
    auto clip = [&](int k, PeloraLayout::PointList& X, PeloraLayout::PointList& Y) {
        PeloraLayout::ClipLineToBox(z, px(k), py(k), dy(k), dx(k), X, Y);
    };
    // Adds the end of border k that lies across from (rx, ry). With a reference point on the inner
    // side this is the end that runs outwards to the box.
    auto farEnd = [&](ZonePolygon& poly, int k, float rx, float ry) {
        PeloraLayout::PointList X{}, Y{};
        clip(k, X, Y);
        if (PeloraLayout::IsOnOppositeSides(px(k), py(k), dx(k), dy(k), X[1], Y[1], rx, ry, 0)) poly.add(X[1], Y[1]);
        else poly.add(X[2], Y[2]);
    };
    auto fill = [&](const ZonePolygon& poly, int f) {
        // Zone 1 gets brush item 40, zone 2 gets 41, and from zone 42 on the item stays at 81.
        g.DrawPolygon(static_cast<int16_t>(poly.n()), poly.x, poly.y, true, obj.brush(std::min(39 + f, 81)), false, 0);
    };
    auto mean3 = [&](int a, int b, int c, float& rx, float& ry) {
        rx = (bx(a) + bx(b) + bx(c)) / 3, ry = (by(a) + by(b) + by(c)) / 3;
    };
    // Cross product of the offset from the border's midpoint with (dx, dy); its sign tells on
    // which side a point lies. With midpoint (0, 0) and direction (1, 0), the point (0, 5) gives
    // -5 and (0, -5) gives 5.
    auto side = [&](int k, float x, float y) { return (x - px(k)) * dy(k) - (y - py(k)) * dx(k); };
    // Counts neighbouring borders with exactly equal normals. Four borings are treated as a row
    // when borders 1 to 4 agree, which makes three equal pairs; two borings always are.
    int same = NB == 2 ? 1 : 0;
    if (NB > 2)
        for (int k = 1; k <= NB - 1 && k + 1 <= L; ++k) same += dx(k) == dx(k + 1) && dy(k) == dy(k + 1);
    if (same == NB - 1) {
        for (int f = 1; f <= NB; ++f) {
            // Strip f lies between borders f-1 and f. The first strip has border 1 as its one
            // limit, the last strip border NB-1.
            const int k = f == 1 ? 1 : f - 1;
            if (k > L) break;
            // E1 holds the x values of both ends and E2 the y values, not one end each; F1 and F2
            // below are used the same way.
            PeloraLayout::PointList E1{}, E2{};
            clip(k, E1, E2);
            if (borders && !colour) {
                // Strip 1 is skipped because it shares border 1 with strip 2, and the line would
                // be drawn twice.
                if (f != 1) g.MovePen(E1[1], E2[1], 0, false, true), g.plot(E1[2], E2[2], 0, false, true);
                continue;
            }
            if (!colour) continue;
            ZonePolygon poly;
            poly.add(E1[1], E2[1]);
            poly.add(E1[2], E2[2]);
            if (f == 1 || f == NB) {
                // An end strip is closed with the box corners beyond its border, seen from the
                // boring at the other end of the row.
                const int r = f == 1 ? NB : 1;
                completeZonePolygon(z, poly, 1, poly.n(), bx(r), by(r));
            } else {
                if (f > L) break;
                // The clipping may return the ends of the two borders in different order.
                // Comparing the sides of point 2 and of the first end of border f finds the end
                // that belongs next to point 2, so that the strip does not become a bow tie.
                const int s1 = side(k, poly.x[2], poly.y[2]) < 0 ? 1 : 2;
                PeloraLayout::PointList F1{}, F2{};
                clip(f, F1, F2);
                const int s2 = side(f, F1[1], F2[1]) < 0 ? 1 : 2;
                const int a = s1 == s2 ? 1 : 2, b = s1 == s2 ? 2 : 1;
                poly.add(F1[static_cast<size_t>(a)], F2[static_cast<size_t>(a)]);
                // Point 2 is remembered by its coordinates because the corner insertion below can
                // move it to a higher index.
                const float sx = poly.x[2], sy = poly.y[2];
                completeZonePolygon(z, poly, 2, 3, poly.x[1], poly.y[1]);
                // Brings the corners between points 2 and 3. If completion gave 1, c, 2, 3, d, the
                // rotation leaves point 1 in place and gives 1, 2, 3, d, c; reversing everything
                // after point 2 then gives 1, 2, c, d, 3. Without added corners the first check
                // matches and nothing changes.
                for (int t = 0, n = poly.n(); t < n - 2; ++t) {
                    if (poly.x[2] == sx && poly.y[2] == sy) {
                        std::reverse(poly.x.begin() + 3, poly.x.end());
                        std::reverse(poly.y.begin() + 3, poly.y.end());
                        break;
                    }
                    std::rotate(poly.x.begin() + 2, poly.x.begin() + 3, poly.x.end());
                    std::rotate(poly.y.begin() + 2, poly.y.begin() + 3, poly.y.end());
                }
                // Point 3 is last again, so the other end of border f can follow it. The open side
                // back to point 1 is then completed with the corners beyond it, seen from point 3.
                poly.add(F1[static_cast<size_t>(b)], F2[static_cast<size_t>(b)]);
                completeZonePolygon(z, poly, 1, poly.n(), poly.x[static_cast<size_t>(poly.n() - 1)],
                                    poly.y[static_cast<size_t>(poly.n() - 1)]);
            }
            fill(poly, f);
        }
        return;
    }
    if (NB < 3 || P < 1) return;
    if (colour) {
        for (int f = 1; f <= NB; ++f) {
            // Cell f starts on border k and turns inwards to junction j. Cell 1 touches the whole
            // fan, so it starts on border 1 and ends on the last border L.
            const int k = f == 1 ? 1 : f - 1;
            const int j = f <= 2 ? 1 : f - 2;
            float rx = 0, ry = 0;
            if (f <= 2) mean3(3, 2, 1, rx, ry);
            else mean3(f - 2, f - 1, 1, rx, ry);
            ZonePolygon poly;
            farEnd(poly, k, rx, ry);
            poly.add(px(k), py(k));
            if (j <= P - 1) poly.add(jx(j), jy(j));
            if (f == 1) {
                // Cell 1 walks along all remaining junctions, passing the midpoint of the fan line
                // before each one.
                for (int d = 2; d <= P - 1; ++d) poly.add(px(jline(d)), py(jline(d))), poly.add(jx(d), jy(d));
            } else if (f != 2 && f != NB) {
                // Border number of the diagonal from boring 1 to boring f: with NB = 5, boring 3
                // has border 5 and boring 4 has border 6. Cells 2 and NB have no diagonal of their
                // own.
                const int b = NB - 1 + (f - 2);
                poly.add(px(b), py(b));
                poly.add(jx(f - 1), jy(f - 1));
            }
            const int m = f == 1 || f == NB ? L : f;
            poly.add(px(m), py(m));
            if (f == 1 || f == NB) mean3(NB, NB - 1, 1, rx, ry);
            else mean3(f + 1, f, 1, rx, ry);
            farEnd(poly, m, rx, ry);
            // The cell now ends on the box at both its first and last point. The corners outside
            // that chord are added as seen from the midpoint of the closing border, the point
            // before the last.
            completeZonePolygon(z, poly, 1, poly.n(), poly.x[static_cast<size_t>(poly.n() - 1)],
                                poly.y[static_cast<size_t>(poly.n() - 1)]);
            fill(poly, f);
        }
    } else if (borders) {
        for (int f = 1; f <= NB; ++f) {
            // Each outer border runs from its junction through its midpoint to the box. With NB =
            // 5, borders 1 and 2 start at junction 1, border 3 at junction 2 and border 4 at
            // junction 3; the last one is border L from junction P-1.
            int m = f, j = f == 1 ? 1 : f - 1;
            if (f == NB) m = L, j = P - 1;
            float rx = 0, ry = 0;
            if (f <= 2) mean3(3, 2, 1, rx, ry);
            else if (f == NB) mean3(NB, NB - 1, 1, rx, ry);
            else mean3(f - 2, f - 1, 1, rx, ry);
            g.MovePen(jx(j), jy(j), 0, false, true);
            g.plot(px(m), py(m), 0, false, true);
            ZonePolygon poly;
            farEnd(poly, m, rx, ry);
            g.plot(poly.x[1], poly.y[1], 0, false, true);
        }
        // The inner borders bend at junction d between the midpoints of two successive fan lines,
        // so P lines need P-1 junctions.
        for (int d = 1; d <= P - 1; ++d) {
            g.MovePen(px(jline(d)), py(jline(d)), 0, false, true);
            g.plot(jx(d), jy(d), 0, false, true);
            g.plot(px(jline(d + 1)), py(jline(d + 1)), 0, false, true);
        }
    }
}

// z is the zone geometry with indices from 1 as the zone library wants it; file keeps the data as
// read, because the junction list is taken from there with indices from 0.
struct BoringSet {
    PeloraLayout::BoringZonesType z;
    kalfiles::BoringZonesData file;
    bool zonesRead = false;
};

// Reads ".BAU" and, for more than one boring, ".P41". False when a file is missing.
bool readBorings(LayerContext& c, BoringSet& s) {
    const std::string bau = c.path(".BAU");
    if (!layerFileExists(c, bau, true)) return false;
    const kalfiles::BoringData b = kalfiles::readBoringFile(bau).Data;
    auto& z = s.z;
    z.NB = static_cast<int32_t>(b.Borings.size());
    z.BoringX.assign(1, 0.0f), z.BoringY.assign(1, 0.0f), z.BoringName.assign(1, std::string());
    for (const auto& r : b.Borings) z.BoringX.push_back(r.BoringX), z.BoringY.push_back(r.BoringY), z.BoringName.push_back(r.BoringName);
    z.ZoneMethod = 3;
    // One boring covers everything, so no zone file is needed and the method stays at 3.
    if (z.NB == 1) return true;
    const std::string p41 = c.path(".P41");
    if (!layerFileExists(c, p41, true)) return false;
    s.file = kalfiles::readBoringZones(p41, c.net.NK, z.NB);
    s.zonesRead = true;
    const auto& d = s.file;
    z.ZoneMethod = d.ZoneMethod;
    z.EdgeDirY = fromOne(d.EdgeDirY), z.EdgeDirX = fromOne(d.EdgeDirX);
    z.BorderEndX = fromOne(d.BorderEndX), z.BorderEndY = fromOne(d.BorderEndY);
    z.TriangleCount = static_cast<int32_t>(d.Triangles.size());
    z.TriangleBoring1.assign(1, 0), z.TriangleBoring2.assign(1, 0), z.TriangleBoring3.assign(1, 0);
    for (const auto& t : d.Triangles)
        z.TriangleBoring1.push_back(t.boring1), z.TriangleBoring2.push_back(t.boring2), z.TriangleBoring3.push_back(t.boring3);
    z.LinearCount = static_cast<int32_t>(d.Linears.size());
    z.LinearBoring1.assign(1, 0), z.LinearBoring2.assign(1, 0), z.LinearSide.assign(1, 0);
    z.LinearDirY.assign(1, 0.0f), z.LinearDirX.assign(1, 0.0f), z.LinearEndX.assign(1, 0.0f), z.LinearEndY.assign(1, 0.0f);
    // A strip adds one entry to the direction arrays but two to the end arrays, first end before
    // second. Changing this order breaks the 2i-1 and 2i indexing in handBorders.
    for (const auto& l : d.Linears) {
        z.LinearBoring1.push_back(l.boring1), z.LinearBoring2.push_back(l.boring2), z.LinearSide.push_back(l.side);
        z.LinearDirY.push_back(l.dirY), z.LinearDirX.push_back(l.dirX);
        z.LinearEndX.push_back(l.end1X), z.LinearEndY.push_back(l.end1Y);
        z.LinearEndX.push_back(l.end2X), z.LinearEndY.push_back(l.end2Y);
    }
    z.SubareaPointX = fromOne(d.SubareaPointX), z.SubareaPointY = fromOne(d.SubareaPointY);
    z.SubareaBorderCount = static_cast<int32_t>(d.SubareaBorders.size());
    z.SubareaBorderMidX.assign(1, 0.0f), z.SubareaBorderMidY.assign(1, 0.0f);
    z.SubareaBorderNormalX.assign(1, 0.0f), z.SubareaBorderNormalY.assign(1, 0.0f);
    for (const auto& e : d.SubareaBorders) {
        z.SubareaBorderMidX.push_back(e.midX), z.SubareaBorderMidY.push_back(e.midY);
        z.SubareaBorderNormalX.push_back(e.normalX), z.SubareaBorderNormalY.push_back(e.normalY);
    }
    return true;
}

}  // namespace

bool DrawBoringProfiles(LayerContext& c) {
    try {
        BoringSet s;
        if (!readBorings(c, s)) return false;
        auto& z = s.z;
        LayerState& st = layerState();
        st.BoringCount = z.NB;
        const float r = c.DrawingScale * layerSettings().OrdinateVal[PeloraCircDiameter];
        // The extents pass returns before any pen or brush is made. It covers the square around
        // each boring symbol and the border points of the zone method in force.
        if (c.ExtentsOnly) {
            for (int32_t i = 1; i <= z.NB; ++i)
                for (float sx : {-1.0f, 1.0f})
                    for (float sy : {-1.0f, 1.0f})
                        ExtendGlobal(c, z.BoringX[static_cast<size_t>(i)] + sx * r, z.BoringY[static_cast<size_t>(i)] + sy * r, 0);
            if (z.ZoneMethod == 1)
                for (size_t j = 1; j < z.BorderEndX.size(); ++j) ExtendGlobal(c, z.BorderEndX[j], z.BorderEndY[j], 0);
            if (z.ZoneMethod == 2)
                for (int32_t k = 1; k <= z.SubareaBorderCount; ++k)
                    ExtendGlobal(c, z.SubareaBorderMidX[static_cast<size_t>(k)], z.SubareaBorderMidY[static_cast<size_t>(k)], 0);
            if (z.ZoneMethod == 3)
                for (size_t j = 1; j < z.LinearEndX.size(); ++j) ExtendGlobal(c, z.LinearEndX[j], z.LinearEndY[j], 0);
            return true;
        }
        if (z.NB == 0) sayNothing(c, "جسات");
        // The box must be set before the borders are run out and before anything is clipped, since
        // both work against it.
        z.BoringBoxXMin = st.ZoneXmin, z.BoringBoxXMax = st.ZoneXmax;
        z.BoringBoxYMin = st.ZoneYmin, z.BoringBoxYMax = st.ZoneYmax;
        if (c.ProjectCount() > 1) {
            // Several slabs: the stored border ends belong to one slab's box; run them out to this box.
            if (z.ZoneMethod == 1 && z.NB >= 3) PeloraLayout::DeriveBoringBorders(z);
            if (z.ZoneMethod == 3) handBorders(z);
        }
        // Must outlive zs: the brush callback below holds a reference to it.
        DrawingObjects obj;
        obj.select(16);
        const LayerSettings& ls = layerSettings();
        PeloraLayout::ZoneDrawSettings zs;
        // Method 2 is coloured and bordered by drawSubareaZones, so both switches are turned off
        // here to keep DrawBoringZones from doing it again.
        zs.ColourBoringAreas = ls.ColourBoringAreas && z.ZoneMethod != 2;
        zs.ShowBoringAreaBorders = ls.ShowBoringAreaBorders && z.ZoneMethod != 2;
        zs.MarkBoringAreas = false;
        zs.BoringSymbolOrdinate = r * 10;
        zs.LengthFactor = unitSettings().Unit_Length1Factor;
        const std::string& df = numberFormats().format[8];
        const size_t dot = df.find('.');
        // The decimals are the characters after the point in the format: "0.00" has its point at
        // index 1 and size 4, which gives 2. A format without a point gives 0.
        zs.Decimals = dot == std::string::npos ? 0 : static_cast<int32_t>(df.size() - dot - 1);
        zs.BoringPen = obj.pen(16);
        zs.NullBrush = obj.nullBrush();
        // Items from 21 up are zone colours and move to 39 and beyond, with 53 as the limit: 21
        // becomes 39, 35 and above become 53. Lower items pass unchanged.
        zs.Brush = [&obj](int32_t item) { return obj.brush(item >= 21 ? std::min(39 + item - 21, 53) : item); };
        ensureFontHeight(c);
        VORNAGraphicClass g;
        if (z.ZoneMethod == 2 && z.NB >= 2) {
            drawSubareaZones(z, s.file.SubareaList, ls.ColourBoringAreas, ls.ShowBoringAreaBorders, obj);
            if (ls.ColourBoringAreas || ls.ShowBoringAreaBorders) {
                // the boring polygon as an outline and the diagonals from boring 1
                std::vector<float> px(z.BoringX.begin(), z.BoringX.end()), py(z.BoringY.begin(), z.BoringY.end());
                g.DrawPolygon(static_cast<int16_t>(z.NB), px, py, true, obj.nullBrush(), false, 0);
                for (int32_t k = z.NB; k <= z.SubareaBorderCount; ++k) {
                    // Border NB belongs to boring 3, the next to boring 4 and so on; with NB = 5,
                    // borders 5, 6 and 7 lead to borings 3, 4 and 5.
                    const size_t o = static_cast<size_t>(k - z.NB + 3);
                    if (o >= z.BoringX.size()) break;
                    g.MovePen(z.BoringX[1], z.BoringY[1], 0, false, true);
                    g.plot(z.BoringX[o], z.BoringY[o], 0, false, true);
                }
            }
        }
        PeloraLayout::DrawBoringZones(z, zs);
        // The slab over the zones: its border always, its net when switched on.
        std::vector<FElementType> shown{FElementType{}};
        for (size_t e = 1; e < c.net.FElement.size(); ++e) {
            const FElementType& el = c.net.FElement[e];
            const int n = static_cast<int>(el.Type);
            bool inside = n > 0;
            for (int j = 1; j <= n && inside; ++j)
                inside = el.Node[j] >= 1 && el.Node[j] <= c.net.NK && IsNodeInRange(c, el.Node[j]);
            if (inside) shown.push_back(el);
        }
        if (shown.size() > 1) {
            const page::PlotParameters& pp = page::plotParameters();
            g.DrawFEBorder(shown, c.net.XGriD, c.net.YGriD, obj.pen(1), obj.pen(31), obj.nullBrush(),
                           c.DrawingScale * page::pageDrawingSettings().ordinate[10], true, pp.ReferenceLines);
            if (ls.Grid) {
                gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, obj.pen(2));
                g.DrawFEGrid(shown, c.net.XGriD, c.net.YGriD, true);
            }
        }
        return true;
    } catch (const std::exception& e) {
        reportLayerError(c, e);
        return false;
    }
}

bool DrawNodeZoneLabels(LayerContext& c) {
    try {
        // Every slab counts its own borings: its zone file was written for them.
        const std::string bau = c.path(".BAU");
        if (!layerFileExists(c, bau, true)) return false;
        const int32_t NB = static_cast<int32_t>(kalfiles::readBoringFile(bau).Data.Borings.size());
        const int32_t NK = c.net.NK;
        // Labels are indexed by node number; an entry left empty is skipped when plotting.
        std::vector<std::string> label(static_cast<size_t>(NK) + 1);
        if (NB == 1) {
            for (int32_t k = 1; k <= NK; ++k) label[static_cast<size_t>(k)] = "1C";
        } else {
            const std::string p41 = c.path(".P41");
            if (!layerFileExists(c, p41, true)) return false;
            const kalfiles::BoringZonesData d = kalfiles::readBoringZones(p41, NK, NB);
            // First character that is not a blank, or an empty string for a blank field. Zone 3
            // with type " C" is thus labelled "3C".
            auto first = [](const std::string& t) {
                const size_t p = t.find_first_not_of(' ');
                return p == std::string::npos ? std::string() : t.substr(p, 1);
            };
            for (int32_t k = 1; k <= NK; ++k) {
                const size_t i = static_cast<size_t>(k - 1);
                switch (d.ZoneMethod) {
                    case 1: label[i + 1] = std::to_string(d.InterpolationZone.at(i)) + first(d.InterpolationZoneType.at(i)); break;
                    case 2: label[i + 1] = std::to_string(d.SubareaNo.at(i)); break;
                    case 3: label[i + 1] = std::to_string(d.HandZone.at(i)) + first(d.HandZoneType.at(i)); break;
                    default: break;
                }
            }
        }
        // The switch is looked at after reading, so a missing or unreadable file makes the layer
        // fail even with the labels turned off.
        if (!layerSettings().MarkBoringAreas) return true;
        ensureFontHeight(c);
        VORNAGraphicClass g;
        g.TextAtt(24, VORNAGraphicClass::Beta, false, false);
        for (int32_t k = 1; k <= NK; ++k) {
            if (label[static_cast<size_t>(k)].empty() || !IsNodeInRange(c, k)) continue;
            plotLabel(g, label[static_cast<size_t>(k)], c.net.XGriD[static_cast<size_t>(k)], c.net.YGriD[static_cast<size_t>(k)], 0,
                       true, true);
        }
        return true;
    } catch (const std::exception& e) {
        reportLayerError(c, e);
        return false;
    }
}

}  // namespace graphics::layers
