/*
 * Cuts the critical area of a column out of the slab's element net and finds which part of its
 * outline really lies in concrete. BuildCriticalArea lays the perimeter of the design code around
 * the column, clips the elements by it and collects the pieces in a sub-net that remembers each
 * piece's parent element. FindPerimeterEdges then keeps the outer sides of that sub-net which are
 * not on the slab edges delivered by FindBoundaryEdges. IndexElements may be called beforehand to
 * put a search grid on the net; without a usable grid the same searches run over all elements.
 * Node, element and corner numbers count from 1, and polygons run counterclockwise, which the
 * inside test depends on.
 */
#include "solver/design/punching_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "analysis/fem/geometry_class.h"

namespace BasSlabRft {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSliverArea = 0.0001;  // pieces of this area or less are dropped [m2]

// The library's vectors count from 1, the point lists from 0, hence the shift by one.
vorna::Vector xs(const std::vector<Point>& p) {
    vorna::Vector v(static_cast<int>(p.size()));
    for (size_t i = 0; i < p.size(); ++i) v(static_cast<int>(i) + 1) = p[i].x;
    return v;
}
vorna::Vector ys(const std::vector<Point>& p) {
    vorna::Vector v(static_cast<int>(p.size()));
    for (size_t i = 0; i < p.size(); ++i) v(static_cast<int>(i) + 1) = p[i].y;
    return v;
}

// cos and sin of m * pi / 8, m = 0..15, from the values of the first quadrant.
std::pair<double, double> eighth(int m) {
    const double c[] = {1, std::cos(kPi / 8), std::cos(2 * kPi / 8), std::cos(3 * kPi / 8), 0};
    const double s[] = {0, std::sin(kPi / 8), std::sin(2 * kPi / 8), std::sin(3 * kPi / 8), 1};
    // The quadrant turns the first-quadrant values, so points on the axes get exact zeros and ones
    // instead of rounded cosines. For m = 8, q = 2 and r = 0 give (-1, 0).
    const int q = (m / 4) % 4, r = m % 4;
    switch (q) {
    case 0: return {c[r], s[r]};
    case 1: return {-s[r], c[r]};
    case 2: return {-c[r], -s[r]};
    default: return {s[r], -c[r]};
    }
}

// Sixteen points counterclockwise from the leftmost one. The polygon is inscribed, so its length
// is about 6.243 R rather than 6.283 R.
std::vector<Point> circle(double X, double Y, double R) {
    std::vector<Point> p;
    for (int k = 1; k <= 16; ++k) {
        const auto [c, s] = eighth(8 + k - 1);
        p.push_back({X + R * c, Y + R * s});
    }
    return p;
}

// The column outline offset by 1.5 d, with quarter circles about the column corners of three
// intermediate points each. With A = 0.4 and d = 0.2 the left side lies 0.5 m from the centre.
// Later points copy coordinates of earlier ones so that opposite points match exactly.
std::vector<Point> roundedRectangle(double X, double Y, double A, double B, double d) {
    const double c1 = std::cos(kPi / 8), c2 = std::cos(2 * kPi / 8), c3 = std::cos(3 * kPi / 8);
    const double s1 = std::sin(kPi / 8), s2 = std::sin(2 * kPi / 8), s3 = std::sin(3 * kPi / 8);
    std::vector<Point> p(21);
    p[1] = {X - (3 * d + A) / 2, Y - B / 2};
    p[2] = {X - (A + 3 * d * c1) / 2, Y - (B + 3 * d * s1) / 2};
    p[3] = {X - (A + 3 * d * c2) / 2, Y - (B + 3 * d * s2) / 2};
    p[4] = {X - (A + 3 * d * c3) / 2, Y - (B + 3 * d * s3) / 2};
    p[5] = {X - A / 2, Y - (3 * d + B) / 2};
    p[6] = {X + A / 2, p[5].y};
    p[7] = {X + (A + 3 * d * c3) / 2, p[4].y};
    p[8] = {X + (A + 3 * d * c2) / 2, p[3].y};
    p[9] = {X + (A + 3 * d * c1) / 2, p[2].y};
    p[10] = {X + (3 * d + A) / 2, p[1].y};
    p[11] = {p[10].x, Y + B / 2};
    p[12] = {p[9].x, Y + (B + 3 * d * s1) / 2};
    p[13] = {p[8].x, Y + (B + 3 * d * s2) / 2};
    p[14] = {p[7].x, Y + (B + 3 * d * s3) / 2};
    p[15] = {p[6].x, Y + (3 * d + B) / 2};
    p[16] = {p[5].x, p[15].y};
    p[17] = {p[4].x, p[14].y};
    p[18] = {p[3].x, p[13].y};
    p[19] = {p[2].x, p[12].y};
    p[20] = {p[1].x, p[11].y};
    // The points were numbered from 1; the unused slot 0 would otherwise be a false vertex at the
    // origin.
    p.erase(p.begin());
    return p;
}

// Points sorted counterclockwise about their centroid.
std::vector<Point> sorted(std::vector<Point> p) {
    if (p.empty()) return p;
    vorna::Vector X = xs(p), Y = ys(p);
    vorna::IntVector order(static_cast<int>(p.size()));
    vorna::Geometry_Class().SortingPolygonPoints(static_cast<int>(p.size()), X, Y, order);
    // The call reorders X and Y themselves, so the points are read back from them.
    for (size_t i = 0; i < p.size(); ++i) p[i] = {X(static_cast<int>(i) + 1), Y(static_cast<int>(i) + 1)};
    return p;
}

struct Box {
    double x0, x1, y0, y1;
};
// Needs at least one point, since the box starts from the first.
Box boxOf(const std::vector<Point>& p) {
    Box b{p[0].x, p[0].x, p[0].y, p[0].y};
    for (const Point& q : p) {
        b.x0 = std::min(b.x0, q.x);
        b.x1 = std::max(b.x1, q.x);
        b.y0 = std::min(b.y0, q.y);
        b.y1 = std::max(b.y1, q.y);
    }
    return b;
}

// The part of an element inside the perimeter (both convex): its corners
// inside the perimeter, the crossings of the sides and the perimeter vertices
// inside it, as one piece.
std::vector<Point> piece(const std::vector<Point>& element, const std::vector<Point>& perimeter) {
    vorna::Geometry_Class g;
    // Sorting makes neighbouring entries real sides, which the crossing loop and the inside test
    // of the perimeter vertices need.
    std::vector<Point> corners = sorted(element);
    int n = 0;
    vorna::Vector PX(1), PY(1);
    // n counts the used entries; PX and PY start with one slot that is not yet a point. Corners,
    // crossings and perimeter vertices all go into this one list.
    auto add = [&](double x, double y) {
        ++n;
        PX.redimPreserve(n);
        PY.redimPreserve(n);
        PX(n) = x;
        PY(n) = y;
    };
    const vorna::Vector VX = xs(perimeter), VY = ys(perimeter), EX = xs(corners), EY = ys(corners);
    for (const Point& c : element)
        if (g.PointInPolygon(static_cast<int>(perimeter.size()), VX, VY, c.x, c.y)) add(c.x, c.y);
    const size_t ne = corners.size(), np = perimeter.size();
    for (size_t j = 0; j < ne; ++j) {
        const Point& a = corners[j];
        const Point& b = corners[(j + 1) % ne];
        for (size_t k = 0; k < np; ++k) {
            const Point& p = perimeter[k];
            const Point& q = perimeter[(k + 1) % np];
            // Every element side is paired with every perimeter side; the crossings join the same
            // list through n, PX and PY.
            g.DefiningPoint(p.x, p.y, q.x, q.y, a.x, a.y, b.x, b.y, n, PX, PY);
        }
    }
    for (const Point& v : perimeter)
        if (g.PointInPolygon(static_cast<int>(ne), EX, EY, v.x, v.y)) add(v.x, v.y);
    g.DeletingDuplicatePoints(n, PX, PY);
    std::vector<Point> out;
    for (int i = 1; i <= n; ++i) {
        bool near = false;
        // A corner lying on the perimeter can be found as a corner and as a crossing. Points
        // closer than 1e-7 m in both directions are merged, so no side of nearly zero length
        // remains.
        for (const Point& o : out) near = near || (std::fabs(o.x - PX(i)) < 1e-7 && std::fabs(o.y - PY(i)) < 1e-7);
        if (!near) out.push_back({PX(i), PY(i)});
    }
    // The points were gathered by kind, not along the outline. Sorting makes them a
    // counterclockwise ring with positive area, which the sliver test of the caller relies on.
    return sorted(out);
}

using SideKey = std::pair<int32_t, int32_t>;
// Independent of direction: neighbours run through a common side in opposite senses, and both 5-2
// and 2-5 become (2, 5).
SideKey sideKey(int32_t a, int32_t b) { return a < b ? SideKey{a, b} : SideKey{b, a}; }

// The sides of a net, sorted, to count how many elements share one.
struct SideCount {
    std::vector<SideKey> keys;
    void add(int32_t a, int32_t b) { keys.push_back(sideKey(a, b)); }
    void sort() { std::sort(keys.begin(), keys.end()); }
    // Needs sort() after the last add(). Equal keys then stand together and the search returns the
    // first of them, so one look at the next key tells a single side from a shared one.
    bool single(int32_t a, int32_t b) const {
        const SideKey k = sideKey(a, b);
        const auto it = std::lower_bound(keys.begin(), keys.end(), k);
        return it != keys.end() && *it == k && (it + 1 == keys.end() || *(it + 1) != k);
    }
};

}  // namespace

// True when both ends of v lie within 0.1 mm of e, across it and along it. A side that reaches
// past an end of e does not count, nor does anything on an edge of zero length.
bool onEdge(const Edge& v, const Edge& e) {
    const double ex = e.x2 - e.x1, ey = e.y2 - e.y1;
    const double L = std::hypot(ex, ey);
    if (L == 0) return false;
    for (const auto& [x, y] : {std::pair{v.x1, v.y1}, std::pair{v.x2, v.y2}}) {
        const double off = std::fabs((x - e.x1) * ey - (y - e.y1) * ex) / L;
        const double along = ((x - e.x1) * ex + (y - e.y1) * ey) / L;
        if (off > 1e-4 || along < -1e-4 || along > L + 1e-4) return false;
    }
    return true;
}

// A uniform grid over the element net for finding the elements at a point or under a box. An
// element is either listed in all cells its enlarged box touches or, if its inside region could
// not be bounded, in the everywhere list that each query also goes through.
struct ElementIndex {
    int32_t Nk = 0, NE = 0;
    std::vector<Box> box;                      // of the corners, per element from 1
    std::vector<std::array<double, 8>> xy;     // corner coordinates x1, y1, x2, ...
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;     // the grid
    double cw = 1, ch = 1;
    int nx = 0, ny = 0;
    // Cell k owns the entries from cellStart[k] up to, not including, cellStart[k + 1].
    std::vector<int32_t> cellStart, cellElements;  // the elements of each cell, ascending
    std::vector<int32_t> everywhere;               // elements whose inside region is not bounded
    // The clamp puts a point on the upper border into the last cell. It would also pull far points
    // into a border cell, so callers first compare with the grid's limits.
    int cellX(double x) const { return std::clamp(static_cast<int>(std::floor((x - x0) / cw)), 0, nx - 1); }
    int cellY(double y) const { return std::clamp(static_cast<int>(std::floor((y - y0) / ch)), 0, ny - 1); }
};

namespace {

// pointInPolygon on n corners given as x1, y1, x2, y2, ...: the same arithmetic.
bool insideCorners(const double* c, int n, double x, double y) {
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        // Positive when the point is to the right of the side, which is outside for
        // counterclockwise corners. The value is a cross product, so the tolerance in distance
        // grows as sides shorten: 0.1 mm at a 1 m side, 1 mm at 0.1 m.
        const double d = (c[2 * j + 1] - c[2 * i + 1]) * (x - c[2 * i]) - (c[2 * j] - c[2 * i]) * (y - c[2 * i + 1]);
        if (std::fabs(d) >= 0.0001 && d > 0) return false;
    }
    return true;
}

// Whether every point that counts as inside the corners lies in r. The region is
// convex (a side's test is linear in the point) and holds the first corner, so it
// lies in r when no point of r's boundary counts as inside, with a margin for rounding.
bool insideRegionWithin(const double* c, int n, const Box& r) {
    // The argument above needs the first corner inside. Clockwise corners usually fail here, and
    // the element is then kept in the everywhere list.
    if (!insideCorners(c, n, c[0], c[1])) return false;
    // Slightly above the tolerance of insideCorners, so rounding can only make an element count as
    // unbounded, never as bounded by mistake.
    constexpr double kThreshold = 0.0001 + 1e-7;
    const double sides[4][4] = {{r.x0, r.y0, r.x1, r.y0}, {r.x1, r.y0, r.x1, r.y1},
                                {r.x1, r.y1, r.x0, r.y1}, {r.x0, r.y1, r.x0, r.y0}};
    for (const auto& sd : sides) {
        double lo = 0, hi = 1;  // the part of the side that may count as inside
        for (int i = 0; i < n && lo <= hi; ++i) {
            const int j = i + 1 == n ? 0 : i + 1;
            const double ex = c[2 * j] - c[2 * i], ey = c[2 * j + 1] - c[2 * i + 1];
            const double f0 = ey * (sd[0] - c[2 * i]) - ex * (sd[1] - c[2 * i + 1]);
            // Along the side the test value is f0 + slope * t with t from 0 to 1; each element
            // side cuts away the part of t where it would reject the point.
            const double slope = ey * (sd[2] - sd[0]) - ex * (sd[3] - sd[1]);
            if (slope > 0) hi = std::min(hi, (kThreshold - f0) / slope);
            else if (slope < 0) lo = std::max(lo, (kThreshold - f0) / slope);
            else if (!(f0 < kThreshold)) lo = 2;
        }
        if (lo <= hi) return false;
    }
    return true;
}

// The elements (ascending) of the cells under a finite box, with those of no
// bounded region: every element whose box meets it.
std::vector<int32_t> elementsNear(const ElementIndex& ix, const Box& b) {
    std::vector<int32_t> near = ix.everywhere;
    // Clipped to the grid first; a box wholly beside it leaves only the everywhere elements.
    const double x0 = std::max(b.x0, ix.x0), x1 = std::min(b.x1, ix.x1);
    const double y0 = std::max(b.y0, ix.y0), y1 = std::min(b.y1, ix.y1);
    if (x0 <= x1 && y0 <= y1)
        for (int cy = ix.cellY(y0), cy1 = ix.cellY(y1); cy <= cy1; ++cy)
            for (int cx = ix.cellX(x0), cx1 = ix.cellX(x1); cx <= cx1; ++cx) {
                const size_t cell = static_cast<size_t>(cy) * static_cast<size_t>(ix.nx) + static_cast<size_t>(cx);
                near.insert(near.end(), ix.cellElements.begin() + ix.cellStart[cell],
                            ix.cellElements.begin() + ix.cellStart[cell + 1]);
            }
    // An element spanning several cells was added once per cell. Ascending order without repeats
    // makes the caller handle elements, and so number the sub-net nodes, as a plain loop would.
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
}

// An index is trusted only while the counts of nodes and elements match. Moved nodes or changed
// corners with equal counts go unnoticed, so IndexElements must run again after such a change.
const ElementIndex* usableIndex(const SlabNet& net) {
    const ElementIndex* ix = net.index.get();
    return ix && ix->NE == net.NE && ix->Nk == net.Nk ? ix : nullptr;
}

// The first element (in element order) whose corners hold (x, y), 0 for none.
int32_t firstElementAt(const SlabNet& net, double x, double y) {
    const ElementIndex* ix = usableIndex(net);
    if (!ix) {
        for (int32_t e = 1; e <= net.NE; ++e)
            if (pointInPolygon(elementCorners(net, e), x, y)) return e;
        return 0;
    }
    const int32_t *a = nullptr, *ae = nullptr;
    // Outside the grid, or for a coordinate that is not a number, no cell is read and only the
    // everywhere list remains.
    if (ix->nx > 0 && x >= ix->x0 && x <= ix->x1 && y >= ix->y0 && y <= ix->y1) {
        const size_t cell = static_cast<size_t>(ix->cellY(y)) * static_cast<size_t>(ix->nx) + static_cast<size_t>(ix->cellX(x));
        a = ix->cellElements.data() + ix->cellStart[cell];
        ae = ix->cellElements.data() + ix->cellStart[cell + 1];
    }
    const int32_t *b = ix->everywhere.data(), *be = b + ix->everywhere.size();
    // Merges two ascending lists, so a point on a common side goes to the lowest element number,
    // as in the plain loop. Cell {3, 8} with everywhere {5} is tried as 3, 5, 8.
    while (a != ae || b != be) {
        const int32_t e = (b == be || (a != ae && *a < *b)) ? *a++ : *b++;
        if (insideCorners(ix->xy[static_cast<size_t>(e)].data(), net.I_ElementType[static_cast<size_t>(e)], x, y))
            return e;
    }
    return 0;
}

}  // namespace

// Builds the grid and hands it to the net only when complete. Any early return leaves the net
// without an index, and the searches then go through all elements.
void IndexElements(SlabNet& net) {
    net.index.reset();
    if (net.NE < 0 || net.Nk < 0 || net.I_Corner.size() <= static_cast<size_t>(net.NE) ||
        net.I_ElementType.size() <= static_cast<size_t>(net.NE))
        return;
    auto ix = std::make_shared<ElementIndex>();
    ix->Nk = net.Nk;
    ix->NE = net.NE;
    ix->box.resize(static_cast<size_t>(net.NE) + 1);
    ix->xy.resize(static_cast<size_t>(net.NE) + 1);
    std::vector<Box> region(static_cast<size_t>(net.NE) + 1);
    std::vector<char> bounded(static_cast<size_t>(net.NE) + 1, 0);
    bool any = false;
    for (int32_t e = 1; e <= net.NE; ++e) {
        const auto ee = static_cast<size_t>(e);
        const int32_t n = net.I_ElementType[ee];
        if (n != 3 && n != 4) return;  // left to the plain search
        std::array<double, 8>& c = ix->xy[ee];
        c.fill(0);
        bool finite = true;
        for (int32_t k = 0; k < n; ++k) {
            const int32_t node = net.I_Corner[ee][static_cast<size_t>(k) + 1];
            // A corner number outside the coordinate lists gives up the index; elementCorners then
            // throws if a plain search reaches this element.
            if (node < 0 || static_cast<size_t>(node) >= net.XGriD.size() || static_cast<size_t>(node) >= net.YGriD.size())
                return;
            c[2 * static_cast<size_t>(k)] = net.XGriD[static_cast<size_t>(node)];
            c[2 * static_cast<size_t>(k) + 1] = net.YGriD[static_cast<size_t>(node)];
            finite = finite && std::isfinite(c[2 * static_cast<size_t>(k)]) && std::isfinite(c[2 * static_cast<size_t>(k) + 1]);
        }
        Box b{c[0], c[0], c[1], c[1]};
        for (int32_t k = 0; k < n; ++k) {
            b.x0 = std::min(b.x0, c[2 * static_cast<size_t>(k)]);
            b.x1 = std::max(b.x1, c[2 * static_cast<size_t>(k)]);
            b.y0 = std::min(b.y0, c[2 * static_cast<size_t>(k) + 1]);
            b.y1 = std::max(b.y1, c[2 * static_cast<size_t>(k) + 1]);
        }
        // Stored before the finite test, because BuildCriticalArea also reads the boxes of
        // elements in the everywhere list.
        ix->box[ee] = b;
        if (!finite) continue;
        // The inside test accepts points slightly beyond the corners, so the cells must cover more
        // than the corner box. A 0.5 m square gets a margin of 0.026 m.
        const double m = 0.001 + 0.05 * std::max(b.x1 - b.x0, b.y1 - b.y0);
        const Box r{b.x0 - m, b.x1 + m, b.y0 - m, b.y1 + m};
        // An element whose accepted region may pass the margin, such as one with very sharp
        // corners, stays out of the cells; a query there could otherwise miss it.
        if (!insideRegionWithin(c.data(), n, r)) continue;
        region[ee] = r;
        bounded[ee] = 1;
        if (!any) {
            ix->x0 = r.x0, ix->x1 = r.x1, ix->y0 = r.y0, ix->y1 = r.y1;
            any = true;
        }
        ix->x0 = std::min(ix->x0, r.x0);
        ix->x1 = std::max(ix->x1, r.x1);
        ix->y0 = std::min(ix->y0, r.y0);
        ix->y1 = std::max(ix->y1, r.y1);
    }
    int32_t boundedCount = 0;
    for (int32_t e = 1; e <= net.NE; ++e) {
        if (bounded[static_cast<size_t>(e)]) ++boundedCount;
        else ix->everywhere.push_back(e);
    }
    if (any) {
        const double w = ix->x1 - ix->x0, h = ix->y1 - ix->y0;
        // Aims at about one cell per bounded element: 10 m by 5 m with 200 elements gives a side
        // of 0.5 m and 20 by 10 cells. The limit of 1024 per direction bounds the memory.
        const double side = std::sqrt(std::max(w * h, 1e-12) / boundedCount);
        ix->nx = std::clamp(static_cast<int>(std::ceil(w / side)), 1, 1024);
        ix->ny = std::clamp(static_cast<int>(std::ceil(h / side)), 1, 1024);
        ix->cw = w > 0 ? w / ix->nx : 1;
        ix->ch = h > 0 ? h / ix->ny : 1;
        const size_t cells = static_cast<size_t>(ix->nx) * static_cast<size_t>(ix->ny);
        ix->cellStart.assign(cells + 1, 0);
        // The first pass counts the entries of each cell one slot ahead, the second turns the
        // counts into starts and places the elements. Counts 2, 0, 3 become starts 0, 2, 2, 5.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<int32_t> fill;
            if (pass == 1) {
                for (size_t k = 0; k < cells; ++k) ix->cellStart[k + 1] += ix->cellStart[k];
                ix->cellElements.resize(static_cast<size_t>(ix->cellStart[cells]));
                fill.assign(ix->cellStart.begin(), ix->cellStart.end() - 1);
            }
            // Going through the elements in ascending order keeps every cell sorted, which the
            // merge in firstElementAt needs.
            for (int32_t e = 1; e <= net.NE; ++e) {
                if (!bounded[static_cast<size_t>(e)]) continue;
                const Box& r = region[static_cast<size_t>(e)];
                for (int cy = ix->cellY(r.y0), cy1 = ix->cellY(r.y1); cy <= cy1; ++cy)
                    for (int cx = ix->cellX(r.x0), cx1 = ix->cellX(r.x1); cx <= cx1; ++cx) {
                        const size_t cell = static_cast<size_t>(cy) * static_cast<size_t>(ix->nx) + static_cast<size_t>(cx);
                        if (pass == 0) ++ix->cellStart[cell + 1];
                        else ix->cellElements[static_cast<size_t>(fill[cell]++)] = e;
                    }
            }
        }
    }
    net.index = std::move(ix);
}

int32_t SubNet::addNode(double x, double y) {
    // The library's search: the first node within 0.001 of (x, y), else a new one.
    int nn = nodeCount();
    vorna::Vector X(nn), Y(nn);
    for (int i = 1; i <= nn; ++i) {
        X(i) = SubX[static_cast<size_t>(i)];
        Y(i) = SubY[static_cast<size_t>(i)];
    }
    const int k = vorna::Geometry_Class().RepeatedNode(nn, X, Y, x, y);
    // A number above the count means no node was near enough; the new point then stands at k in X
    // and Y. Slot 0 of SubX and SubY is not a node, so appending gives it index k.
    if (k > nodeCount()) {
        SubX.push_back(X(k));
        SubY.push_back(Y(k));
    }
    return k;
}

// Length of the closed perimeter as if the slab had no edges. It is measured on the same polygon
// as the effective perimeter, so the ratio of the two is not disturbed by replacing arcs with
// chords.
double CriticalArea::perimeterLength() const {
    double u = 0;
    for (size_t k = 0; k < perimeter.size(); ++k) {
        const Point& a = perimeter[k];
        const Point& b = perimeter[(k + 1) % perimeter.size()];
        u += std::hypot(b.x - a.x, b.y - a.y);
    }
    return u;
}

// For A = B = 0.4 and d = 0.2, ACI and ECP give a square of 0.6 m side, EC 2 an outline 0.3 m off
// the faces, and DIN 1045 a circle of radius 0.326 m, or 0.426 m for the load area. An unknown
// code gives no points, which leaves the area empty.
std::vector<Point> criticalPerimeter(const std::string& code, double X, double Y, double A, double B, double d,
                                     bool loadArea, bool circular) {
    if (code == "ACI" || code == "ECP (Limit)" || code == "ECP (Working)") {
        if (circular) return circle(X, Y, (A + d) / 2);
        const double hx = (A + d) / 2, hy = (B + d) / 2;
        return {{X - hx, Y - hy}, {X + hx, Y - hy}, {X + hx, Y + hy}, {X - hx, Y + hy}};
    }
    if (code == "EC 2") return circular ? circle(X, Y, A / 2 + 1.5 * d) : roundedRectangle(X, Y, A, B, d);
    if (code == "DIN 1045") {
        const double dst = circular ? 1.13 * A : 1.13 * std::sqrt(A * B);
        return circle(X, Y, loadArea ? (dst + 2 * d) / 2 : (dst + d) / 2);
    }
    return {};
}

// Corners in the order of the net, taken from slot 1 on. A node number outside the coordinate
// lists throws.
std::vector<Point> elementCorners(const SlabNet& net, int32_t e) {
    std::vector<Point> c;
    const auto ee = static_cast<size_t>(e);
    for (int32_t k = 1; k <= net.I_ElementType[ee]; ++k) {
        const auto n = static_cast<size_t>(net.I_Corner[ee][static_cast<size_t>(k)]);
        c.push_back({net.XGriD.at(n), net.YGriD.at(n)});
    }
    return c;
}

bool pointInPolygon(const std::vector<Point>& polygon, double x, double y) {
    return vorna::Geometry_Class().PointInPolygon(static_cast<int>(polygon.size()), xs(polygon), ys(polygon), x, y);
}

// Signed: positive for counterclockwise points, negative for clockwise ones. The unit square gives
// 1, and -1 when reversed.
double polygonArea(const std::vector<Point>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& u = p[i];
        const Point& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

CriticalArea BuildCriticalArea(const SlabNet& net, const std::string& code, double d2x, double d2y, double X,
                               double Y, double A, double B, bool loadArea, bool circular) {
    CriticalArea c;
    if (const int32_t e = firstElementAt(net, X, Y); e > 0) {
        c.inNet = true;
        // The thickness of the element under the column centre holds for the whole area, even
        // where the perimeter reaches elements of another group.
        c.D = net.GroupThickness.at(static_cast<size_t>(net.MGRU[static_cast<size_t>(e)]));
    }
    // The covers are in cm and the depth is taken to the mean of both steel layers: 0.50 m with 4
    // and 6 cm gives 0.45 m.
    c.D -= (d2x + d2y) / 2 / 100;
    c.perimeter = criticalPerimeter(code, X, Y, A, B, c.D, loadArea, circular);
    // Without an element, an outline or a positive depth the sub-net stays empty; callers learn
    // the cause from inNet and D.
    if (!c.inNet || c.perimeter.empty() || c.D <= 0) return c;
    const Box pb = boxOf(c.perimeter);
    const ElementIndex* index = usableIndex(net);
    // With the index only the elements of the cells under the perimeter's box (and
    // those of no bounded region) can touch it; they are taken in element order.
    std::vector<int32_t> near;
    // A box that is not finite cannot be turned into cell numbers, so it falls back to the loop
    // over all elements.
    const bool fromCells = index && index->nx > 0 && std::isfinite(pb.x0) && std::isfinite(pb.x1) &&
                           std::isfinite(pb.y0) && std::isfinite(pb.y1);
    if (fromCells) near = elementsNear(*index, pb);
    const size_t count = fromCells ? near.size() : static_cast<size_t>(std::max(net.NE, 0));
    for (size_t i = 0; i < count; ++i) {
        const int32_t e = fromCells ? near[i] : static_cast<int32_t>(i) + 1;
        if (index) {
            // Rejects by the stored box before the corners are copied; the same test below serves
            // the nets without an index.
            const Box& eb = index->box[static_cast<size_t>(e)];
            if (eb.x1 < pb.x0 || eb.x0 > pb.x1 || eb.y1 < pb.y0 || eb.y0 > pb.y1) continue;
        }
        const std::vector<Point> corners = elementCorners(net, e);
        const Box eb = boxOf(corners);
        if (eb.x1 < pb.x0 || eb.x0 > pb.x1 || eb.y1 < pb.y0 || eb.y0 > pb.y1) continue;
        bool whole = true;
        // The perimeter is convex, so an element with all corners inside lies inside entirely and
        // can be taken over without clipping.
        for (const Point& q : corners) whole = whole && pointInPolygon(c.perimeter, q.x, q.y);
        const std::vector<Point> pts = whole ? corners : piece(corners, c.perimeter);
        if (pts.size() < 3) continue;
        // Only clipped pieces can be dropped as slivers; a whole element counts however small it
        // is.
        if (!whole && polygonArea(pts) <= kSliverArea) continue;
        std::vector<int32_t> nodes;
        for (const Point& q : pts) {
            const int32_t n = c.sub.addNode(q.x, q.y);
            // addNode merges points closer than 0.001, so neighbouring corners, or the last and
            // the first, can become the same node. Such repeats are skipped to avoid sides from a
            // node to itself.
            if (nodes.empty() || (nodes.back() != n && nodes.front() != n)) nodes.push_back(n);
        }
        // A piece that shrank to a point or a line is dropped. Nodes it added stay in the sub-net
        // but belong to no piece and so carry no area.
        if (nodes.size() < 3) continue;
        c.sub.SubElementNode.push_back(nodes);
        // Appended together with SubElementNode, so both lists share the piece number by which
        // checkColumn looks up the element load.
        c.sub.ParentElement.push_back(e);
    }
    return c;
}

namespace {

// The sides of a net whose corners are all nodes 0..Nk, listed by their lower
// corner: a few a node, so a side's count is found without a search.
class SidesByNode {
public:
    // False (nothing listed) when a corner is not such a node.
    bool list(const SlabNet& net) {
        // One more than Nk, because node 0 is accepted too.
        const auto nodes = static_cast<size_t>(std::max(net.Nk, 0)) + 1;
        start_.assign(nodes + 1, 0);
        // Counts the sides per lower corner, then places their upper corners, so each node owns
        // one contiguous range of upper_.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                for (size_t k = 1; k <= nodes; ++k) start_[k] += start_[k - 1];
                upper_.resize(static_cast<size_t>(start_[nodes]));
                fill_.assign(start_.begin(), start_.end() - 1);
            }
            for (int32_t e = 1; e <= net.NE; ++e) {
                const auto& c = net.I_Corner[static_cast<size_t>(e)];
                const int32_t n = net.I_ElementType[static_cast<size_t>(e)];
                for (int32_t j = 1; j <= n; ++j) {
                    // j % n + 1 closes the ring: in a quadrilateral corner 4 is followed by corner
                    // 1.
                    int32_t a = c[static_cast<size_t>(j)], b = c[static_cast<size_t>(j % n + 1)];
                    if (a > b) std::swap(a, b);
                    if (a < 0 || static_cast<size_t>(b) >= nodes) return false;
                    if (pass == 0)
                        ++start_[static_cast<size_t>(a) + 1];
                    else
                        upper_[static_cast<size_t>(fill_[static_cast<size_t>(a)]++)] = b;
                }
            }
        }
        return true;
    }
    // The side a-b of one element only.
    bool single(int32_t a, int32_t b) const {
        if (a > b) std::swap(a, b);
        int count = 0;
        // Only the sides starting at the lower corner are compared. A side between two elements
        // was listed by both and gives 2.
        for (int32_t k = start_[static_cast<size_t>(a)]; k < start_[static_cast<size_t>(a) + 1]; ++k)
            count += upper_[static_cast<size_t>(k)] == b;
        return count == 1;
    }

private:
    std::vector<int32_t> start_, fill_, upper_;
};

}  // namespace

// A side of one element only is a slab edge, and this includes the edges of openings. If a corner
// number does not fit the node range, the sides are counted by a sorted list instead, with the
// same result.
std::vector<Edge> FindBoundaryEdges(const SlabNet& net) {
    SidesByNode byNode;
    SideCount count;
    const bool listed = byNode.list(net);
    if (!listed) {
        for (int32_t e = 1; e <= net.NE; ++e) {
            const auto& c = net.I_Corner[static_cast<size_t>(e)];
            const int32_t n = net.I_ElementType[static_cast<size_t>(e)];
            for (int32_t j = 1; j <= n; ++j) count.add(c[static_cast<size_t>(j)], c[static_cast<size_t>(j % n + 1)]);
        }
        count.sort();
    }
    std::vector<Edge> edges;
    for (int32_t e = 1; e <= net.NE; ++e) {
        const auto& c = net.I_Corner[static_cast<size_t>(e)];
        const int32_t n = net.I_ElementType[static_cast<size_t>(e)];
        for (int32_t j = 1; j <= n; ++j) {
            const auto a = static_cast<size_t>(c[static_cast<size_t>(j)]), b = static_cast<size_t>(c[static_cast<size_t>(j % n + 1)]);
            const bool single = listed ? byNode.single(static_cast<int32_t>(a), static_cast<int32_t>(b))
                                       : count.single(static_cast<int32_t>(a), static_cast<int32_t>(b));
            if (!single) continue;
            // Edge takes both x values first, then both y values, not point by point.
            edges.push_back({net.XGriD.at(a), net.XGriD.at(b), net.YGriD.at(a), net.YGriD.at(b)});
        }
    }
    return edges;
}

// Sides between two pieces are inside the area and drop out; of the outer ones, those on a slab
// edge carry no shear and only clear complete. A 0.6 m square cut through its middle by a slab
// edge keeps 0.3 + 0.6 + 0.3 = 1.2 m of 2.4 m.
std::vector<Edge> FindPerimeterEdges(const SubNet& sub, const std::vector<Edge>& slabEdges, bool& complete) {
    SideCount count;
    for (int32_t s = 1; s <= sub.elementCount(); ++s) {
        const auto& c = sub.SubElementNode[static_cast<size_t>(s)];
        for (size_t j = 0; j < c.size(); ++j) count.add(c[j], c[(j + 1) % c.size()]);
    }
    count.sort();
    // A side lies on a slab edge only within 0.1 mm of it: the slab edges whose box
    // is well away from the sub-net's cannot hold one (which one does is of no matter).
    std::vector<const Edge*> nearEdges;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool finite = true;
    for (int32_t i = 1; i <= sub.nodeCount(); ++i) {
        const double x = sub.SubX[static_cast<size_t>(i)], y = sub.SubY[static_cast<size_t>(i)];
        finite = finite && std::isfinite(x) && std::isfinite(y);
        x0 = i == 1 ? x : std::min(x0, x), x1 = i == 1 ? x : std::max(x1, x);
        y0 = i == 1 ? y : std::min(y0, y), y1 = i == 1 ? y : std::max(y1, y);
    }
    // Ten times the tolerance of onEdge, plus a share of the coordinates' size for rounding, so
    // this sifting cannot drop an edge that onEdge would accept.
    const double m = 1e-3 + 1e-9 * (std::fabs(x0) + std::fabs(x1) + std::fabs(y0) + std::fabs(y1));
    for (const Edge& e : slabEdges) {
        // Coordinates that are not finite cannot be compared reliably, so such edges are kept for
        // the exact test.
        const bool away = finite && std::isfinite(e.x1) && std::isfinite(e.x2) && std::isfinite(e.y1) &&
                          std::isfinite(e.y2) &&
                          (std::max(e.x1, e.x2) < x0 - m || std::min(e.x1, e.x2) > x1 + m ||
                           std::max(e.y1, e.y2) < y0 - m || std::min(e.y1, e.y2) > y1 + m);
        if (!away) nearEdges.push_back(&e);
    }
    // Stays true for an empty sub-net as well; the caller has to tell that case by the zero
    // length.
    complete = true;
    std::vector<Edge> edges;
    for (int32_t s = 1; s <= sub.elementCount(); ++s) {
        const auto& c = sub.SubElementNode[static_cast<size_t>(s)];
        for (size_t j = 0; j < c.size(); ++j) {
            const auto a = static_cast<size_t>(c[j]), b = static_cast<size_t>(c[(j + 1) % c.size()]);
            if (!count.single(c[j], c[(j + 1) % c.size()])) continue;
            const Edge v{sub.SubX[a], sub.SubX[b], sub.SubY[a], sub.SubY[b]};
            const bool onSlabEdge =
                std::any_of(nearEdges.begin(), nearEdges.end(), [&](const Edge* e) { return onEdge(v, *e); });
            if (onSlabEdge) complete = false;
            else edges.push_back(v);
        }
    }
    return edges;
}

// Weights the corner values of the element at the point by the inverse of their distance. Values
// 10 at 1 m and 20 at 3 m alone would give 12.5. A point on a common side uses only the element
// with the lower number.
double InterpolateNodalValue(const SlabNet& net, const std::vector<double>& values, double X, double Y) {
    if (const int32_t e = firstElementAt(net, X, Y); e > 0) {
        const std::vector<Point> corners = elementCorners(net, e);
        double S = 0, W = 0;
        const auto& c = net.I_Corner[static_cast<size_t>(e)];
        for (size_t k = 0; k < corners.size(); ++k) {
            const double v = values.at(static_cast<size_t>(c[k + 1]));
            // At a corner the distance is zero and its weight would be infinite, so the nodal
            // value is returned directly.
            if (corners[k].x == X && corners[k].y == Y) return v;
            const double w = 1 / std::hypot(corners[k].x - X, corners[k].y - Y);
            S += w * v;
            W += w;
        }
        return S > 0 ? S / W : 0.0;
    }
    // Points outside the net count as zero.
    return 0.0;
}

}  // namespace BasSlabRft
