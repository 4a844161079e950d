// Grid-based net generation (types 0 to 4): key points of the boundaries,
// their crossings with the grid lines, nodes at key points and grid points,
// elements of the grid cells.
#include "mesh/core/grid_based.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"

namespace vmesh::BasGridBased {

namespace {

// Upper limit that checkCount applies to key points, grid lines, nodes, elements and boundary
// pieces alike.
constexpr int32_t kMaxCount = 32767;

// A point in whole hundredths, as made by hundredths(), so that the region tests compare integers.
struct IPoint {
    int64_t x = 0, y = 0;
};

// A closed polygon; its last point is joined to its first without being repeated. Changing pts
// calls for indexRegion again, or the bands refer to the old edges.
struct Region {
    std::vector<IPoint> pts;
    // Edges (a, b = a - 1 cyclically) by bands of y: each band lists the edges
    // whose y span [min, max) meets it, so a test reads only nearby edges.
    int64_t bandLow = 0, bandHeight = 1;
    std::vector<std::vector<uint32_t>> bands;
};

// Builds the bands of r from its points.
void indexRegion(Region& r) {
    // With fewer than two points the bands stay empty and ptInRegion falls back to its plain loop,
    // which finds nothing inside.
    r.bands.clear();
    const size_t n = r.pts.size();
    if (n < 2) return;
    int64_t lo = r.pts[0].y, hi = r.pts[0].y;
    for (const IPoint& p : r.pts) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    const int64_t count = std::clamp<int64_t>(static_cast<int64_t>(n), 1, 4096);
    r.bandLow = lo;
    // Adding 1 keeps the height above zero and the number of bands near the number of points. Four
    // points from y = 0 to 1000 give a height of 251 and 1000 / 251 + 1 = 4 bands.
    r.bandHeight = std::max<int64_t>(1, (hi - lo) / count + 1);
    r.bands.assign(static_cast<size_t>((hi - lo) / r.bandHeight + 1), {});
    // An edge is stored under its second point a; ptInRegion finds the other end again as a - 1,
    // or the last point for a = 0.
    for (size_t a = 0, b = n - 1; a < n; b = a++) {
        const int64_t y0 = std::min(r.pts[a].y, r.pts[b].y), y1 = std::max(r.pts[a].y, r.pts[b].y);
        if (y0 == y1) continue;  // a level edge is never crossed
        for (int64_t k = (y0 - lo) / r.bandHeight; k <= (y1 - lo) / r.bandHeight; ++k)
            r.bands[static_cast<size_t>(k)].push_back(static_cast<uint32_t>(a));
    }
}

// Working state of one generation. Lines, key points and nodes count from 1 with entry 0 as a
// placeholder. A direction with N intervals has N + 1 lines, and GridNode has room for indices 0
// to N + 1.
struct GridData {
    // Key points up to NInputKeyPoint come from the input; later ones are crossings with grid
    // lines. MakeKeyNodes treats the two groups differently.
    int32_t NKeyPoint = 0, NInputKeyPoint = 0;
    std::vector<SinglePoint> KeyPoint{SinglePoint{}};
    int32_t NGridX = 0, NGridY = 0;
    std::vector<float> GridX, GridDX, GridY, GridDY;
    std::vector<std::vector<int32_t>> GridNode;  // [i][j]
    // Nodes 1 to NKeyNode stand at key points, the nodes after them at plain grid points.
    int32_t NKeyNode = 0;
    std::vector<int32_t> NodeGridI, NodeGridJ;
    std::vector<NodePair> BoundarySideKeyPoint;  // from 1, parallel to LineEdges
    // Collects the outline being traced; it is copied into the border or an opening once complete,
    // then cleared for the next.
    std::vector<IPoint> RegionPoint;
    Region border;
    std::vector<Region> openings;
    // ForceDiagonal is set when a triangle is put off because its diagonal would cross the one
    // between two key nodes; the next attempt then goes through. TriangleNotAdded is raised at the
    // start of an attempt and lowered when a triangle is stored.
    bool ForceDiagonal = false, TriangleNotAdded = false;
    bool attempt[4] = {false, false, false, false};  // corner above, side above, side below, corner below
    // key points by cells a little wider than their coincidence tolerance
    std::unordered_map<uint64_t, std::vector<int32_t>> keyCells;
};

// Shared by all functions here and kept between calls, so two generations cannot run at the same
// time.
GridData g;

// Rounds to the nearest whole hundredth: 1.234 becomes 123.
int64_t hundredths(float v) { return static_cast<int64_t>(std::nearbyint(static_cast<double>(v) * 100.0)); }

// Whether edge p-q crosses the ray from (x, y) to the right.
bool crossesRight(const IPoint& p, const IPoint& q, int64_t x, int64_t y) {
    // One end counts as above and the other as not above, so a corner shared by two edges is not
    // counted twice. Level edges leave here too, which keeps the division below from dividing by
    // zero.
    if ((p.y > y) == (q.y > y)) return false;
    const double xi = static_cast<double>(p.x) + static_cast<double>(y - p.y) * static_cast<double>(q.x - p.x) /
                                                     static_cast<double>(q.y - p.y);
    return static_cast<double>(x) < xi;
}

// Even-odd rule on the integer polygon.
bool ptInRegion(const Region& r, int64_t x, int64_t y) {
    bool in = false;
    const size_t n = r.pts.size();
    if (!r.bands.empty()) {
        // Tested before the division: a small negative difference would be cut to 0 and land in
        // the first band.
        if (y < r.bandLow) return false;
        const size_t k = static_cast<size_t>((y - r.bandLow) / r.bandHeight);
        if (k >= r.bands.size()) return false;
        for (const uint32_t a : r.bands[k])
            if (crossesRight(r.pts[a], r.pts[a == 0 ? n - 1 : a - 1], x, y)) in = !in;
        return in;
    }
    for (size_t a = 0, b = n - 1; a < n; b = a++)
        if (crossesRight(r.pts[a], r.pts[b], x, y)) in = !in;
    return in;
}

// Inside when any of the four points one hundredth off diagonally is in.
bool ptInRegionTolerant(const Region& r, int64_t x, int64_t y) {
    // Grid points often lie exactly on the border, where the plain test takes them on some edges
    // and not on others. With the border at x = 0, the point (0, 50) is accepted through (1, 49).
    return ptInRegion(r, x - 1, y - 1) || ptInRegion(r, x + 1, y - 1) || ptInRegion(r, x + 1, y + 1) ||
           ptInRegion(r, x - 1, y + 1);
}

bool inAnyOpening(int64_t x, int64_t y) {
    for (const Region& r : g.openings)
        if (ptInRegion(r, x, y)) return true;
    return false;
}

void checkCount(int32_t n, const char* what) {
    if (n > kMaxCount) throw MeshInputError(std::string("عدد ") + what + " أكبر من 32767!");
}

// Gives 0 both for a position off the grid and for one without a node, so callers can ask for any
// neighbour without checking the range.
int32_t gridNode(int i, int j) {
    if (i < 0 || j < 0 || i > g.NGridX + 1 || j > g.NGridY + 1) return 0;
    return g.GridNode[i][j];
}

// Coordinates beyond this (in m) lose the hundredths the cells are found by.
constexpr double kMaxExtent = 1e7;

// Grid lines of one direction from the user's lines and the extent. The
// extent and the number of lines are checked before any line is made.
void takeGridLines(const std::vector<float>& E, int32_t n, float lo, float hi, std::vector<float>& grid,
                   std::vector<float>& delta, int32_t& count) {
    // E holds the n + 1 lines of n intervals from index 1. The result covers lo to hi: user lines
    // that are not needed are left out, and missing ones are added in the spacing of the first or
    // last interval.
    if (n < 1 || static_cast<int32_t>(E.size()) < n + 2) throw MeshInputError("خطوط الشبكية غير معرفة!");
    auto inRange = [](double v) { return std::isfinite(v) && std::fabs(v) <= kMaxExtent; };
    if (!inRange(lo) || !inRange(hi)) throw MeshInputError("إحداثيات حدود البلاطة خارج النطاق المسموح!");
    for (int32_t i = 1; i <= n + 1; ++i)
        if (!inRange(E[i])) throw MeshInputError("خطوط الشبكية غير صالحة!");
    // Lines added below the first and above the last user line, in their spacing.
    auto added = [](double m) {
        // Compared as a double before the conversion, since converting a value too large for
        // int32_t is undefined. The negated form also refuses NaN.
        if (!(m <= kMaxCount)) throw MeshInputError(std::string("عدد ") + "خطوط الشبكية" + " أكبر من 32767!");
        return m > 0 ? static_cast<int32_t>(m) : 0;
    };
    grid.assign(1, 0.0f);
    int32_t s;
    if (lo < E[1]) {
        const float d = E[2] - E[1];
        // A zero or negative spacing would give no usable number of lines, so it is refused before
        // the division.
        if (!(d > 0)) throw MeshInputError("خطوط الشبكية غير صالحة!");
        // counted from the first user line back to the border's edge
        const int32_t m = added(-std::floor((static_cast<double>(lo) - E[1]) / d + 0.5));
        checkCount(m + n + 1, "خطوط الشبكية");
        for (int32_t k = m; k >= 1; --k) grid.push_back(E[1] - static_cast<float>(k) * d);
        s = 1;
    } else if (lo <= E[2]) {
        s = 1;
    } else {
        // Starts at the first user line at or above lo. If there is none, the last user line is
        // taken and may be replaced further down.
        s = n + 1;
        for (int32_t i = 2; i <= n + 1; ++i)
            if (E[i] >= lo) {
                s = i;
                break;
            }
    }
    // Ends at the first line above hi, which is included, so the grid reaches past the border's
    // edge.
    int32_t e = n + 1;
    if (!(hi >= E[n + 1]))
        for (int32_t i = 1; i <= n + 1; ++i)
            if (E[i] > hi) {
                e = i;
                break;
            }
    for (int32_t i = s; i <= e; ++i) grid.push_back(E[i]);
    if (hi > E[n + 1]) {
        const float d = E[n + 1] - E[n];
        if (!(d > 0)) throw MeshInputError("خطوط الشبكية غير صالحة!");
        auto line = [&](int32_t k) { return E[n + 1] + static_cast<float>(k) * d; };
        // User lines that all end before the border are clipped to it: the
        // lines in their spacing start at the last one at or before the border.
        int32_t first = 1;
        if (E[n + 1] < lo) {
            const double k = std::floor((static_cast<double>(lo) - E[n + 1]) / d);
            // lines counted in Singles: beyond 2^24 the count itself is lost
            if (!(k <= 16777216.0))
                throw MeshInputError("خط الشبكية " + kalder::shortestSingleText(E[n + 1]) +
                                     " بعيد جدا عن حدود البلاطة بالنسبة لتباعد الخطوط " + kalder::shortestSingleText(d) + "!");
            // k was computed in double but the lines are floats, so the two loops shift k0 until
            // line(k0) is the last one at or before lo.
            int32_t k0 = std::max<int32_t>(0, static_cast<int32_t>(k));
            while (k0 > 0 && line(k0) > lo) --k0;
            while (line(k0 + 1) <= lo) ++k0;
            if (k0 > 0) {
                grid.pop_back();  // E[n + 1], the only user line taken
                grid.push_back(line(k0));
                first = k0 + 1;
            }
        }
        // Rounds to the nearest line: with the last user line at 10 and spacing 1, hi = 12.6 adds
        // lines up to 13, hi = 12.4 up to 12.
        const double last = std::floor(static_cast<double>((hi - E[n + 1]) / d + 0.5f));
        if (!(last - first + 1 <= kMaxCount)) throw MeshInputError(std::string("عدد ") + "خطوط الشبكية" + " أكبر من 32767!");
        const int32_t m = static_cast<int32_t>(std::max(last, 0.0));
        checkCount(static_cast<int32_t>(grid.size()) + std::max(0, m - first + 1), "خطوط الشبكية");
        for (int32_t k = first; k <= m; ++k) grid.push_back(line(k));
    }
    // One entry is the placeholder and n + 1 lines bound n intervals, hence minus 2. Fewer than
    // two lines enclose no cell.
    count = static_cast<int32_t>(grid.size()) - 2;
    if (count < 1) throw MeshInputError("خطوط الشبكية لا تغطي حدود البلاطة!");
    checkCount(count + 1, "خطوط الشبكية");
    delta.assign(static_cast<size_t>(count) + 1, 0.0f);
    for (int32_t i = 1; i <= count; ++i) {
        delta[i] = grid[i + 1] - grid[i];
        // Strictly ascending lines are what the binary search in findInterval and the division in
        // nearestLine depend on.
        if (!(delta[i] > 0)) throw MeshInputError("خطوط الشبكية يجب أن تكون تصاعدية!");
    }
}

// The first interval i of 1..n with G[i] <= v <= G[i+1] (the lines ascend);
// 1 below the first line, n above the last (and for NaN).
float findInterval(const std::vector<float>& G, int32_t n, float v) {
    if (v < G[1]) return 1.0f;
    if (!(v <= G[n + 1])) return static_cast<float>(n);
    const auto first = G.begin() + 2, last = G.begin() + 2 + n;
    const auto it = std::lower_bound(first, last, v);
    if (it == last) return static_cast<float>(n);
    return static_cast<float>(it - first + 1);
}

float nearestLine(const std::vector<float>& G, const std::vector<float>& D, int32_t n, float v) {
    const int32_t i = static_cast<int32_t>(findInterval(G, n, v));
    return static_cast<float>(i) + std::floor((v - G[i]) / D[i] + 0.5f);
}

// key orders the crossings along a segment from its start: a distance on a straight one, an angle
// in degrees on an arc.
struct Crossing {
    SinglePoint p;
    float key;
};

// Both lists grow together so that index p means the same piece in each. The entries are key point
// numbers until MakeKeyNodes turns LineEdges into node numbers.
void addBoundaryPiece(int32_t a, int32_t b) {
    MeshWorkArrays& w = MeshWork();
    w.LineEdges.push_back({a, b});
    g.BoundarySideKeyPoint.push_back({a, b});
    ++w.LineEdgeCount;
    checkCount(w.LineEdgeCount, "أضلاع الحدود");
}

int gridCol(float x) { return static_cast<int>(NearestGridI(x)); }
int gridRow(float y) { return static_cast<int>(NearestGridJ(y)); }

}  // namespace

namespace {

// Cells of 0.0011: two points within 0.001 of each other lie in the same or
// in neighbouring cells. A point that is not finite matches no other.
constexpr double kKeyCell = 0.0011;

bool keyCellOf(const SinglePoint& p, int64_t& i, int64_t& j) {
    // The limit is tested before the conversion to int64_t, which is undefined for values out of
    // range; NaN fails the negated comparison as well.
    const double u = std::floor(p.X / kKeyCell), v = std::floor(p.Y / kKeyCell);
    if (!(std::fabs(u) < 4e18) || !(std::fabs(v) < 4e18)) return false;
    i = static_cast<int64_t>(u), j = static_cast<int64_t>(v);
    return true;
}

// Different cells may share a key. That does no harm, because AddKeyPoint compares the coordinates
// of every candidate.
uint64_t cellKey(int64_t i, int64_t j) {
    return (static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(j);
}

bool sameKeyPoint(const SinglePoint& a, const SinglePoint& p) {
    return std::fabs(a.X - p.X) < 0.001f && std::fabs(a.Y - p.Y) < 0.001f;
}

}  // namespace

// Returns the number of the key point within 0.001 of p in both directions, or adds p. The
// coordinates first stored stay, so a later point nearly equal to an earlier one takes over its
// position. UseLiteralSearch picks the plain scan; both ways return the lowest match.
int32_t AddKeyPoint(const SinglePoint& p) {
    if (MeshWork().UseLiteralSearch) {
        for (int32_t k = 1; k <= g.NKeyPoint; ++k)
            if (sameKeyPoint(g.KeyPoint[k], p)) return k;
    } else {
        // the lowest matching number, as the scan in order finds it
        int64_t i = 0, j = 0;
        if (keyCellOf(p, i, j)) {
            int32_t best = 0;
            // A match can lie just across a cell edge, so the eight neighbouring cells are read
            // too.
            for (int64_t a = i - 1; a <= i + 1; ++a)
                for (int64_t b = j - 1; b <= j + 1; ++b) {
                    auto it = g.keyCells.find(cellKey(a, b));
                    if (it == g.keyCells.end()) continue;
                    for (int32_t k : it->second)
                        if ((best == 0 || k < best) && sameKeyPoint(g.KeyPoint[k], p)) best = k;
                }
            if (best) return best;
        }
    }
    checkCount(g.NKeyPoint + 1, "النقاط المفتاحية");
    g.KeyPoint.push_back(p);
    ++g.NKeyPoint;
    int64_t i = 0, j = 0;
    // A point without a cell still gets its number but is not found again by this search.
    if (keyCellOf(p, i, j)) g.keyCells[cellKey(i, j)].push_back(g.NKeyPoint);
    return g.NKeyPoint;
}

float FindGridIntervalX(float x) { return findInterval(g.GridX, g.NGridX, x); }
float FindGridIntervalY(float y) { return findInterval(g.GridY, g.NGridY, y); }
float NearestGridI(float x) { return nearestLine(g.GridX, g.GridDX, g.NGridX, x); }
float NearestGridJ(float y) { return nearestLine(g.GridY, g.GridDY, g.NGridY, y); }

// Makes room for one node at 0, 0; the caller fills in the coordinates at index Nk. The limit is
// checked before the count changes.
void AddNode() {
    MeshWorkArrays& w = MeshWork();
    checkCount(w.Nk + 1, "العقد");
    ++w.Nk;
    w.XGriD.resize(static_cast<size_t>(w.Nk) + 1, 0.0f);
    w.YGriD.resize(static_cast<size_t>(w.Nk) + 1, 0.0f);
}

// Takes lists counted from 0 and shifts them to count from 1, with the spacings worked out afresh.
// GridNode is not resized here.
void SetGrid(const std::vector<float>& GridX, const std::vector<float>& GridY) {
    g.GridX.assign(1, 0.0f);
    g.GridX.insert(g.GridX.end(), GridX.begin(), GridX.end());
    g.GridY.assign(1, 0.0f);
    g.GridY.insert(g.GridY.end(), GridY.begin(), GridY.end());
    g.NGridX = static_cast<int32_t>(GridX.size()) - 1;
    g.NGridY = static_cast<int32_t>(GridY.size()) - 1;
    g.GridDX.assign(static_cast<size_t>(g.NGridX) + 1, 0.0f);
    g.GridDY.assign(static_cast<size_t>(g.NGridY) + 1, 0.0f);
    for (int32_t i = 1; i <= g.NGridX; ++i) g.GridDX[i] = g.GridX[i + 1] - g.GridX[i];
    for (int32_t j = 1; j <= g.NGridY; ++j) g.GridDY[j] = g.GridY[j + 1] - g.GridY[j];
}

// The cells have to be emptied with the points, or searches would turn up numbers that no longer
// exist.
void ResetKeyPoints() {
    g.NKeyPoint = 0;
    g.KeyPoint.assign(1, SinglePoint{});
    g.keyCells.clear();
}

// Copies without the placeholder at index 0; a grid must have been set or generated before.
std::vector<float> UsedGridX() { return {g.GridX.begin() + 1, g.GridX.end()}; }
std::vector<float> UsedGridY() { return {g.GridY.begin() + 1, g.GridY.end()}; }
int32_t KeyNodeCount() { return g.NKeyNode; }

// Finds the crossings of one segment with all grid lines, sorts them from start to end and stores
// them as key points. For a border or opening segment they also extend the outline in RegionPoint;
// for a line boundary each stretch between neighbouring points becomes a boundary piece.
void SplitSegmentAtGridLines(const ArcDataType& S, bool BlnLineBoundary) {
    MeshWaitWindow& wait = ActiveWait();
    // Only the start is added, as the end is the start of the next segment. The caller appends the
    // end of the last one.
    if (!BlnLineBoundary) g.RegionPoint.push_back({hundredths(S.Pt1.X), hundredths(S.Pt1.Y)});
    // Stands for a straight segment. An arc with a radius above 10000 is also treated as straight,
    // along its chord.
    double R = 100000.0;
    float lo = 0, hi = 0;
    if (S.ArcType) {
        R = std::hypot(static_cast<double>(S.Pt1.X) - S.Center.X, static_cast<double>(S.Pt1.Y) - S.Center.Y);
        const float a1 = BasDelaunay::GetSegmentAngle(S.Center, S.Pt1);
        const float a2 = BasDelaunay::GetSegmentAngle(S.Center, S.Pt2);
        // Brings the arc's angles into one range without a jump at 360. In the reverse direction
        // from 350 to 20 the range is -10 to 20; in the other direction from 20 to 350 it is 350
        // to 380, run from hi down to lo.
        if (S.ReverseDirection) {
            lo = a1, hi = a2;
            if (lo > hi) lo -= 360.0f;
        } else {
            lo = a2, hi = a1;
            if (lo > hi) hi += 360.0f;
        }
    }
    std::vector<Crossing> cross;
    auto straightCandidate = [&](float x, float y) {
        if (x < std::min(S.Pt1.X, S.Pt2.X) || x > std::max(S.Pt1.X, S.Pt2.X) || y < std::min(S.Pt1.Y, S.Pt2.Y) ||
            y > std::max(S.Pt1.Y, S.Pt2.Y))
            return;
        // The ends are key points of their own. A crossing merely close to an end is dropped
        // later, by its grid point.
        if ((x == S.Pt1.X && y == S.Pt1.Y) || (x == S.Pt2.X && y == S.Pt2.Y)) return;
        cross.push_back({{x, y}, static_cast<float>(std::hypot(static_cast<double>(S.Pt1.X) - x,
                                                                static_cast<double>(S.Pt1.Y) - y))});
    };
    auto arcCandidate = [&](float x, float y) {
        // The angle is first shifted by a full turn into the range of the arc, then kept if it
        // lies between the ends. The key is the angle travelled from the start in either
        // direction.
        float t = BasDelaunay::GetSegmentAngle(S.Center, SinglePoint{x, y});
        if (S.ReverseDirection) {
            if (t > hi) t -= 360.0f;
        } else if (t < lo) {
            t += 360.0f;
        }
        if (lo <= t && t <= hi) cross.push_back({{x, y}, S.ReverseDirection ? t - lo : hi - t});
    };
    const bool straight = R > 10000.0;
    // horizontal lines
    {
        float y = g.GridY[1];
        float T = std::max(S.Pt1.Y, S.Pt2.Y);
        T = std::min(std::max(T, g.GridY[g.NGridY + 1]), g.GridY[g.NGridY + 1]);
        for (;;) {
            // A level segment runs along the horizontal lines and has no single crossing with
            // them; the vertical lines cut it in the second loop.
            if (straight && S.Pt1.Y != S.Pt2.Y) {
                float x;
                // An upright segment has no finite slope, so its x is taken directly.
                if (S.Pt1.X == S.Pt2.X) {
                    x = S.Pt1.X;
                } else {
                    const float m = (S.Pt2.Y - S.Pt1.Y) / (S.Pt2.X - S.Pt1.X);
                    const float b = S.Pt1.Y - m * S.Pt1.X;
                    x = (y - b) / m;
                }
                straightCandidate(x, y);
            } else if (S.ArcType && std::fabs(static_cast<double>(y) - S.Center.Y) < R) {
                // The line is nearer to the centre than R, so the root is real and there are two
                // crossings, one on either side of the centre.
                const double dy = static_cast<double>(y) - S.Center.Y;
                const float d = static_cast<float>(std::sqrt(R * R - dy * dy));
                arcCandidate(S.Center.X + d, y);
                arcCandidate(S.Center.X - d, y);
            }
            const int32_t k = static_cast<int32_t>(FindGridIntervalY(y));
            if (0.05f * g.GridDY[k] > g.GridY[k + 1] - y) y += g.GridDY[std::min(k + 1, g.NGridY)];
            else y += g.GridDY[k];
            if (wait.CancelPressed(false)) return;
            if (0.05f * g.GridDY[g.NGridY] >= T - y) break;
        }
    }
    // vertical lines
    {
        float x = g.GridX[1];
        float T = std::max(S.Pt1.X, S.Pt2.X);
        T = std::min(std::max(T, g.GridX[g.NGridX + 1]), g.GridX[g.NGridX + 1]);
        for (;;) {
            if (straight && S.Pt1.X != S.Pt2.X) {
                float y;
                if (S.Pt1.Y == S.Pt2.Y) {
                    y = S.Pt1.Y;
                } else {
                    const float m = (S.Pt2.Y - S.Pt1.Y) / (S.Pt2.X - S.Pt1.X);
                    const float b = S.Pt1.Y - m * S.Pt1.X;
                    y = m * x + b;
                }
                straightCandidate(x, y);
            } else if (S.ArcType && std::fabs(static_cast<double>(x) - S.Center.X) < R) {
                const double dx = static_cast<double>(x) - S.Center.X;
                const float d = static_cast<float>(std::sqrt(R * R - dx * dx));
                arcCandidate(x, S.Center.Y + d);
                arcCandidate(x, S.Center.Y - d);
            }
            const int32_t k = static_cast<int32_t>(FindGridIntervalX(x));
            if (0.01f * g.GridDX[k] > g.GridX[k + 1] - x) x += g.GridDX[std::min(k + 1, g.NGridX)];
            else x += g.GridDX[k];
            if (wait.CancelPressed(false)) return;
            if (0.05f * g.GridDX[g.NGridX] >= T - x) break;
        }
    }
    // crossings snapping to one grid point: the first found stays
    {
        std::unordered_set<uint64_t> taken;
        taken.reserve(cross.size());
        std::vector<Crossing> kept;
        kept.reserve(cross.size());
        for (const Crossing& c : cross) {
            // Column and row of the nearest grid point packed into one key. A segment through a
            // grid point is found once by each loop; this keeps the first.
            const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(gridCol(c.p.X))) << 32) |
                                 static_cast<uint32_t>(gridRow(c.p.Y));
            if (taken.insert(key).second) kept.push_back(c);
        }
        cross.swap(kept);
    }
    std::stable_sort(cross.begin(), cross.end(), [](const Crossing& a, const Crossing& b) { return a.key < b.key; });
    if (cross.empty()) return;
    // A crossing that snaps to the same grid point as the start or the end would compete with that
    // end for one node. After the step above there is at most one such crossing at each end.
    if (gridCol(cross.front().p.X) == gridCol(S.Pt1.X) && gridRow(cross.front().p.Y) == gridRow(S.Pt1.Y))
        cross.erase(cross.begin());
    if (!cross.empty() && gridCol(cross.back().p.X) == gridCol(S.Pt2.X) && gridRow(cross.back().p.Y) == gridRow(S.Pt2.Y))
        cross.pop_back();
    if (!BlnLineBoundary) {
        // The outline follows the crossings too, so an arc is represented by the chords between
        // them.
        for (const Crossing& c : cross) {
            g.RegionPoint.push_back({hundredths(c.p.X), hundredths(c.p.Y)});
            AddKeyPoint(c.p);
        }
        return;
    }
    // The ends usually exist as key points already, in which case AddKeyPoint returns their
    // numbers. A piece whose ends turn out to be one point is removed in MakeKeyNodes.
    std::vector<SinglePoint> chain{S.Pt1};
    for (const Crossing& c : cross) chain.push_back(c.p);
    chain.push_back(S.Pt2);
    for (size_t k = 1; k < chain.size(); ++k) {
        const int32_t a = AddKeyPoint(chain[k - 1]);
        const int32_t b = AddKeyPoint(chain[k]);
        addBoundaryPiece(a, b);
    }
}

namespace {

// ---- elements ----

void appendElement(const FElementType& e) {
    MeshWorkArrays& w = MeshWork();
    checkCount(w.NE + 1, "العناصر");
    // Cuts the list to exactly NE + 1 entries first, so that the new element lands at index NE + 1
    // whatever the list held beyond.
    w.FElement.resize(static_cast<size_t>(w.NE) + 1);
    w.FElement.push_back(e);
    ++w.NE;
}

void AddTriangleIfInside(int32_t a, int32_t b, int32_t c) {
    const MeshWorkArrays& w = MeshWork();
    // The centroid in hundredths decides: it must lie in no opening and, with the tolerance,
    // within the border. Corners at x = 0, 1 and 0 give cx = 33.
    const int64_t cx = static_cast<int64_t>(
        std::nearbyint((static_cast<double>(w.XGriD[b]) + w.XGriD[a] + w.XGriD[c]) * 100.0 / 3.0));
    const int64_t cy = static_cast<int64_t>(
        std::nearbyint((static_cast<double>(w.YGriD[b]) + w.YGriD[a] + w.YGriD[c]) * 100.0 / 3.0));
    if (inAnyOpening(cx, cy)) return;
    if (!ptInRegionTolerant(g.border, cx, cy)) return;
    // counter-clockwise, as the quadrilaterals and every net reader expect
    const double turn = (static_cast<double>(w.XGriD[b]) - w.XGriD[a]) * (static_cast<double>(w.YGriD[c]) - w.YGriD[a]) -
                        (static_cast<double>(w.YGriD[b]) - w.YGriD[a]) * (static_cast<double>(w.XGriD[c]) - w.XGriD[a]);
    // A negative turn means clockwise; swapping two corners reverses it and leaves the triangle
    // the same.
    if (turn < 0) std::swap(b, c);
    FElementType e;
    e.Type = ElementType::TriangularElement;
    e.Node[1] = a, e.Node[2] = b, e.Node[3] = c;
    appendElement(e);
    g.TriangleNotAdded = false;
}

bool isKeyNode(int32_t n) { return n >= 1 && n <= g.NKeyNode; }

// Triangle of node P, the node V above (s = 1) or below (s = -1) and the node L to its left. Its
// long side V-L cuts the cell's other diagonal P-D. If P and D are both key nodes, a boundary may
// run between them, so the first attempt is put off and ForceDiagonal set.
void AddCornerTriangle(int i, int j, int s) {
    g.TriangleNotAdded = true;
    if (j + s > g.NGridY + 1 || j + s < 0 || i - 1 < 0) return;
    const int32_t P = gridNode(i, j), V = gridNode(i, j + s), L = gridNode(i - 1, j), D = gridNode(i - 1, j + s);
    if (!V || !L) return;
    if (D && isKeyNode(P) && isKeyNode(D) && !g.ForceDiagonal) {
        g.ForceDiagonal = true;
        return;
    }
    AddTriangleIfInside(P, V, L);
    // Noted even when the triangle was refused by its centroid: FormStaggeredTriangles needs to
    // know that the nodes for it were there.
    g.attempt[s > 0 ? 0 : 3] = true;
}

// Counterpart of AddCornerTriangle in the same cell: it uses diagonal P-D and is put off when the
// key nodes L and V face each other across it. Called right after such a delay, either function
// finds ForceDiagonal set and goes ahead.
void AddSideTriangle(int i, int j, int s) {
    g.TriangleNotAdded = true;
    if (j + s > g.NGridY + 1 || j + s < 0 || i - 1 < 0) return;
    const int32_t P = gridNode(i, j), V = gridNode(i, j + s), L = gridNode(i - 1, j), D = gridNode(i - 1, j + s);
    if (!D || !L) return;
    if (V && isKeyNode(L) && isKeyNode(V) && !g.ForceDiagonal) {
        g.ForceDiagonal = true;
        return;
    }
    AddTriangleIfInside(P, D, L);
    g.attempt[s > 0 ? 1 : 2] = true;
}

// Triangle with a base two columns wide, from (i - 2, j) to (i, j), and its tip in the column
// between. This is the normal shape where grid points are filled alternately.
void AddSpanTriangle(int i, int j, int s) {
    g.TriangleNotAdded = true;
    if (j + s > g.NGridY + 1 || j + s < 0 || i - 2 < 0) return;
    const int32_t P = gridNode(i, j), D = gridNode(i - 1, j + s), F = gridNode(i - 2, j);
    if (!D || !F) return;
    AddTriangleIfInside(P, D, F);
}

// Element of the cell left of and above (i, j). The caller has made sure that both lower corners
// hold nodes. With one upper corner missing a triangle remains, with both missing nothing.
void FormRectCellElement(int i, int j) {
    g.TriangleNotAdded = true;
    if (j + 1 > g.NGridY + 1 || i - 1 < 0) return;
    const MeshWorkArrays& w = MeshWork();
    const int32_t LL = gridNode(i - 1, j), LR = gridNode(i, j), UR = gridNode(i, j + 1), UL = gridNode(i - 1, j + 1);
    if (!(UR && UL)) {
        if (UR) AddTriangleIfInside(LR, UR, LL);
        else if (UL) AddTriangleIfInside(LR, UL, LL);
        return;
    }
    auto centroid = [&](int32_t a, int32_t b, int32_t c) {
        return IPoint{static_cast<int64_t>(std::nearbyint(
                          (static_cast<double>(w.XGriD[a]) + w.XGriD[b] + w.XGriD[c]) * 100.0 / 3.0)),
                      static_cast<int64_t>(std::nearbyint(
                          (static_cast<double>(w.YGriD[a]) + w.YGriD[b] + w.YGriD[c]) * 100.0 / 3.0))};
    };
    // The four halves that the two diagonals cut the cell into. If any centroid lies outside the
    // border or in an opening, the cell is treated as cut and gets a triangle at most.
    const IPoint tests[4] = {centroid(LR, UR, UL), centroid(UL, UR, LL), centroid(UL, LL, LR), centroid(LR, LL, UR)};
    bool cut = false;
    for (const IPoint& t : tests)
        if (!ptInRegionTolerant(g.border, t.x, t.y) || inAnyOpening(t.x, t.y)) cut = true;
    if (cut) {
        // The change in NE tells whether an attempt stored a triangle, and the first success ends
        // the search. ForceDiagonal is cleared before the attempts from the upper corner so that a
        // delay below does not carry over.
        const int32_t before = w.NE;
        AddCornerTriangle(i, j, +1);
        if (w.NE == before) AddSideTriangle(i, j, +1);
        if (w.NE == before) {
            g.ForceDiagonal = false;
            AddSideTriangle(i, j + 1, -1);
            if (w.NE == before) AddCornerTriangle(i, j + 1, -1);
        }
        return;
    }
    g.TriangleNotAdded = false;
    // LineEdges holds node numbers by now. A boundary piece along a diagonal must be an element
    // side, so the cell is split there instead of becoming a quadrilateral.
    for (int32_t p = 1; p <= w.LineEdgeCount; ++p) {
        const int32_t a = w.LineEdges[p][0], b = w.LineEdges[p][1];
        if ((a == LR && b == UL) || (a == UL && b == LR)) {
            AddTriangleIfInside(LR, UL, LL);
            AddTriangleIfInside(LR, UL, UR);
            return;
        }
        if ((a == LL && b == UR) || (a == UR && b == LL)) {
            AddTriangleIfInside(LR, UR, LL);
            AddTriangleIfInside(UL, UR, LL);
            return;
        }
    }
    FElementType e;
    e.Type = ElementType::QuadrilateralElement;
    // Counter-clockwise from the lower right corner, the same sense AddTriangleIfInside gives its
    // triangles.
    e.Node[1] = LR, e.Node[2] = UR, e.Node[3] = UL, e.Node[4] = LL;
    appendElement(e);
}

// Goes through the nodes (i, j) that have a left neighbour and builds elements on that edge. Type
// 0 makes quadrilaterals where it can; the other types split the cells into triangles, with the
// type choosing the diagonal.
void FormGridElements() {
    MeshWaitWindow& wait = ActiveWait();
    const int type = enumValue(MeshWork().MeshGenerationType);
    wait.SetProgressBar(g.NGridX + 1);
    using Fn = void (*)(int, int, int);
    for (int i = 2; i <= g.NGridX + 1; ++i) {
        for (int j = 1; j <= g.NGridY + 1; ++j) {
            if (!gridNode(i, j) || !gridNode(i - 1, j)) continue;
            if (type == 0) {
                const int32_t below = gridNode(i, j - 1), belowLeft = gridNode(i - 1, j - 1);
                // The cell below was skipped in the previous step because one of its lower corners
                // holds no node. The triangle under this edge fills what is left of it.
                if (j > 1 && below && !belowLeft) AddTriangleIfInside(gridNode(i, j), below, gridNode(i - 1, j));
                if (j > 1 && belowLeft && !below) AddTriangleIfInside(gridNode(i, j), belowLeft, gridNode(i - 1, j));
                if (j + 1 <= g.NGridY + 1) {
                    g.ForceDiagonal = false;
                    FormRectCellElement(i, j);
                }
                continue;
            }
            Fn aboveFirst, aboveBack, belowFirst, belowBack;
            // A cell is filled from its lower edge upwards and from its upper edge downwards, so
            // both must pick the same diagonal. Corner above pairs with side below, as both use
            // the lower left to upper right diagonal. In type 3 the parity of i + j alternates the
            // diagonal; the upper edge has j + 1, which turns the choice around as needed.
            if (type == 1 || (type == 3 && (i + j) % 2 == 1)) {
                aboveFirst = AddCornerTriangle, aboveBack = AddSideTriangle;
            } else {
                aboveFirst = AddSideTriangle, aboveBack = AddCornerTriangle;
            }
            if (type == 1) belowFirst = AddSideTriangle, belowBack = AddCornerTriangle;
            else if (type == 2) belowFirst = AddCornerTriangle, belowBack = AddSideTriangle;
            else belowFirst = aboveFirst, belowBack = aboveBack;
            if (j + 1 <= g.NGridY + 1) {
                g.ForceDiagonal = false;
                aboveFirst(i, j, +1);
                if (g.TriangleNotAdded) aboveBack(i, j, +1);
            }
            // Cleared so that a delay in the cell above does not force a diagonal in the cell
            // below.
            g.ForceDiagonal = false;
            belowFirst(i, j, -1);
            if (g.TriangleNotAdded) belowBack(i, j, -1);
        }
        if (wait.CancelPressed(true)) return;
    }
}

// Elements for type 4, where plain grid points are filled alternately. Key nodes can sit on any
// grid point, so the narrow triangles within one column are tried first and the wide ones where
// those find no nodes.
void FormStaggeredTriangles() {
    MeshWaitWindow& wait = ActiveWait();
    const MeshWorkArrays& w = MeshWork();
    wait.SetProgressBar(g.NGridX + 1);
    for (int i = 2; i <= g.NGridX + 1; ++i) {
        for (int j = 1; j <= g.NGridY + 1; ++j) {
            if (!gridNode(i, j)) continue;
            if (j + 1 <= g.NGridY + 1) {
                g.ForceDiagonal = false;
                const int32_t before = w.NE;
                AddCornerTriangle(i, j, +1);
                if (w.NE == before) AddSideTriangle(i, j, +1);
            }
            g.ForceDiagonal = false;
            const int32_t before = w.NE;
            AddSideTriangle(i, j, -1);
            if (w.NE == before) AddCornerTriangle(i, j, -1);
            if (w.NE == before) {
                // A wide triangle is tried on a side only if neither narrow one had its nodes
                // there; otherwise the two could overlap.
                if (!g.attempt[0] && !g.attempt[1]) AddSpanTriangle(i, j, +1);
                if (!g.attempt[2] && !g.attempt[3]) AddSpanTriangle(i, j, -1);
            }
            // The marks belong to one grid point and are cleared before the next.
            std::fill(std::begin(g.attempt), std::end(g.attempt), false);
        }
        if (wait.CancelPressed(true)) return;
    }
}

// ---- nodes ----

double distTo(const SinglePoint& p, float gx, float gy) {
    return std::hypot(static_cast<double>(p.X) - gx, static_cast<double>(p.Y) - gy);
}

void checkGridIndex(int i, int j) {
    // Allows the same range as gridNode, 0 to N + 1, which is also the size of GridNode.
    if (i < 0 || j < 0 || i > g.NGridX + 1 || j > g.NGridY + 1)
        throw MeshInputError("خطوط الشبكية لا تغطي حدود البلاطة!");
}

// Assigns key points to their nearest grid points, moves crowded crossings to free neighbours,
// drops those that still share a point, makes nodes of the rest and rewrites the boundary pieces
// as node pairs. Input points are not moved or dropped and come first, so input key point k
// becomes node k.
void MakeKeyNodes() {
    MeshWorkArrays& w = MeshWork();
    const int32_t n = g.NKeyPoint;
    std::vector<char> drop(static_cast<size_t>(n) + 1, 0);
    std::vector<int> ci(static_cast<size_t>(n) + 1, 0), rj(static_cast<size_t>(n) + 1, 0);
    for (int32_t k = 1; k <= n; ++k) {
        ci[k] = gridCol(g.KeyPoint[k].X);
        rj[k] = gridRow(g.KeyPoint[k].Y);
        checkGridIndex(ci[k], rj[k]);
    }
    // crossing points on one grid point are moved apart: for each crossing
    // point a, each later one b on a's grid point (as it stands when b comes)
    const bool literal = w.UseLiteralSearch;
    const auto gridKey = [](int i, int j) { return (static_cast<uint64_t>(static_cast<uint32_t>(i)) << 32) | static_cast<uint32_t>(j); };
    // Kept in step with ci and rj while points move. The ordered set lets upper_bound deliver the
    // next higher number, as the plain scan would.
    std::unordered_map<uint64_t, std::set<int32_t>> crossingsAt;  // grid point -> crossing points on it
    if (!literal)
        for (int32_t k = g.NInputKeyPoint + 1; k <= n; ++k) crossingsAt[gridKey(ci[k], rj[k])].insert(k);
    // Reads the grid point of a afresh each time, because a itself may have been the one moved.
    const auto nextOnSamePoint = [&](int32_t a, int32_t after) -> int32_t {
        if (literal) {
            for (int32_t b = after + 1; b <= n; ++b)
                if (ci[b] == ci[a] && rj[b] == rj[a]) return b;
            return 0;
        }
        const auto it = crossingsAt.find(gridKey(ci[a], rj[a]));
        if (it == crossingsAt.end()) return 0;
        const auto b = it->second.upper_bound(after);
        return b == it->second.end() ? 0 : *b;
    };
    for (int32_t a = g.NInputKeyPoint + 1; a <= n; ++a)
        for (int32_t b = nextOnSamePoint(a, a); b != 0; b = nextOnSamePoint(a, b)) {
            const float gx = g.GridX[ci[a]], gy = g.GridY[rj[a]];
            // The crossing farther from the grid point moves; at equal distance it is b, the later
            // one.
            const int32_t f = distTo(g.KeyPoint[a], gx, gy) > distTo(g.KeyPoint[b], gx, gy) ? a : b;
            int ti = ci[a], tj = rj[a];
            // A crossing on the horizontal line moves along it, any other one along the vertical
            // line, towards the side it lies on. With the grid point at (1, 0), a crossing at
            // (1.4, 0) goes one column to the right.
            if (std::fabs(g.KeyPoint[f].Y - gy) < 0.0001f) ti += g.KeyPoint[f].X > gx ? 1 : -1;
            else tj += g.KeyPoint[f].Y > gy ? 1 : -1;
            if (ti < 0 || tj < 0 || ti > g.NGridX + 1 || tj > g.NGridY + 1) continue;
            // Only crossings are looked at here. If an input point holds the target, the moved
            // crossing is dropped in the next stage.
            bool taken = false;
            if (literal) {
                for (int32_t m = g.NInputKeyPoint + 1; m <= n && !taken; ++m) taken = ci[m] == ti && rj[m] == tj;
            } else {
                const auto it = crossingsAt.find(gridKey(ti, tj));
                taken = it != crossingsAt.end() && !it->second.empty();
            }
            if (taken) continue;
            if (!literal) {
                crossingsAt[gridKey(ci[f], rj[f])].erase(f);
                crossingsAt[gridKey(ti, tj)].insert(f);
            }
            ci[f] = ti, rj[f] = tj;
        }
    // every key point by its grid point, in increasing number
    std::unordered_map<uint64_t, std::vector<int32_t>> pointsAt;
    if (!literal)
        for (int32_t k = 1; k <= n; ++k) pointsAt[gridKey(ci[k], rj[k])].push_back(k);
    static const std::vector<int32_t> none;
    const auto onGridPoint = [&](int32_t k) -> const std::vector<int32_t>& {
        const auto it = pointsAt.find(gridKey(ci[k], rj[k]));
        return it == pointsAt.end() ? none : it->second;
    };
    w.Nk = 0;
    std::vector<int32_t> nodeOf(static_cast<size_t>(n) + 1, 0);
    std::vector<int32_t> nodeI{0}, nodeJ{0};
    for (int32_t k = 1; k <= n; ++k) {
        if (drop[k]) continue;
        if (k > g.NInputKeyPoint) {
            const float gx = g.GridX[ci[k]], gy = g.GridY[rj[k]];
            // the other key points on k's grid point in increasing number
            const auto look = [&](int32_t m) {  // true: stop
                // Decides who keeps a shared grid point: an input point wins over any crossing,
                // and of two crossings the nearer one stays, or k when they are equally near.
                if (m == k || ci[m] != ci[k] || rj[m] != rj[k]) return false;
                if (m <= g.NInputKeyPoint) {
                    drop[k] = 1;
                    return true;
                }
                if (drop[m]) return false;
                if (distTo(g.KeyPoint[k], gx, gy) > distTo(g.KeyPoint[m], gx, gy)) {
                    drop[k] = 1;
                    return true;
                }
                drop[m] = 1;
                return false;
            };
            if (literal) {
                for (int32_t m = 1; m <= n; ++m)
                    if (look(m)) break;
            } else {
                for (int32_t m : onGridPoint(k))
                    if (look(m)) break;
            }
            if (drop[k]) continue;
        }
        AddNode();
        // The node stands at the key point itself, not on the grid point it is assigned to, so the
        // net follows the boundary exactly.
        w.XGriD[w.Nk] = g.KeyPoint[k].X;
        w.YGriD[w.Nk] = g.KeyPoint[k].Y;
        nodeI.push_back(ci[k]);
        nodeJ.push_back(rj[k]);
        nodeOf[k] = w.Nk;
    }
    g.NKeyNode = w.Nk;
    g.NodeGridI = nodeI;
    g.NodeGridJ = nodeJ;
    for (int32_t m = 1; m <= g.NKeyNode; ++m) g.GridNode[g.NodeGridI[m]][g.NodeGridJ[m]] = m;
    // boundary pieces as node pairs; an end whose key point was dropped goes
    // to the node that holds its grid point, a piece that shrinks to a point goes
    std::vector<NodePair> pieces{NodePair{0, 0}};
    for (int32_t p = 1; p <= w.LineEdgeCount; ++p) {
        NodePair q{};
        for (int e = 0; e < 2; ++e) {
            const int32_t k = g.BoundarySideKeyPoint[p][e];
            // A dropped crossing shared its grid point with one that stayed, so GridNode names its
            // replacement. GridNode must therefore be filled before this loop.
            q[e] = nodeOf[k] ? nodeOf[k] : g.GridNode[ci[k]][rj[k]];
        }
        if (q[0] && q[1] && q[0] != q[1]) pieces.push_back(q);
    }
    // From here on LineEdges holds nodes and is no longer parallel to BoundarySideKeyPoint.
    w.LineEdges = pieces;
    w.LineEdgeCount = static_cast<int32_t>(pieces.size()) - 1;
}

// Adds nodes at the grid points inside the border and outside the openings that no key node holds.
// It runs after MakeKeyNodes, so these nodes are numbered above NKeyNode. Returns false on a
// cancel.
bool MakeGridNodes() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    const bool staggered = w.MeshGenerationType == MeshGenerationTypes::GridBased_IV;
    wait.SetProgressBar(g.NGridY + 1);
    std::vector<std::vector<char>> keyHeld(static_cast<size_t>(g.NGridX) + 2,
                                           std::vector<char>(static_cast<size_t>(g.NGridY) + 2, 0));
    for (int32_t m = 1; m <= g.NKeyNode; ++m) keyHeld[g.NodeGridI[m]][g.NodeGridJ[m]] = 1;
    for (int j = 1; j <= g.NGridY + 1; ++j) {
        const int64_t y = hundredths(g.GridY[j]);
        for (int i = 1; i <= g.NGridX + 1; ++i) {
            // Keeps points whose column and row are both even or both odd, which leaves every
            // second point of a row empty.
            if (staggered && (i % 2) != (j % 2)) continue;
            const int64_t x = hundredths(g.GridX[i]);
            if (inAnyOpening(x, y)) continue;
            if (keyHeld[i][j]) continue;
            if (!ptInRegionTolerant(g.border, x, y)) continue;
            AddNode();
            // Registers the node so that the element functions find it through gridNode.
            g.GridNode[i][j] = w.Nk;
            w.XGriD[w.Nk] = g.GridX[i];
            w.YGriD[w.Nk] = g.GridY[j];
        }
        if (wait.CancelPressed(true)) return false;
    }
    return true;
}

// ---- the border's extent ----

struct Extent {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// Nearer than this to the extent counts as on it (the key points' tolerance).
constexpr float kExtentTolerance = 0.001f;

// The box of the border's points; an arc widens it by half its chord around
// both end points, so that a bulge past the end points lies within the grid.
Extent borderExtent(const MeshWorkArrays& w) {
    // Starts from a point of the border, not from zeros, which would pull the box towards the
    // origin. For a half circle from (0, 0) to (2, 0), h is 1 and the box runs from -1 to 3 in x
    // and from -1 to 1 in y.
    Extent e{w.BorderSegment[1].Pt1.X, w.BorderSegment[1].Pt1.X, w.BorderSegment[1].Pt1.Y, w.BorderSegment[1].Pt1.Y};
    auto widen = [&](float x, float y) {
        e.xmin = std::min(e.xmin, x), e.xmax = std::max(e.xmax, x);
        e.ymin = std::min(e.ymin, y), e.ymax = std::max(e.ymax, y);
    };
    for (int32_t i = 1; i <= w.NBorderPoint; ++i) {
        const ArcDataType& a = w.BorderSegment[i];
        widen(a.Pt1.X, a.Pt1.Y);
        widen(a.Pt2.X, a.Pt2.Y);
        if (!a.ArcType) continue;
        const float h = static_cast<float>(std::hypot(static_cast<double>(a.Pt2.X) - a.Pt1.X,
                                                      static_cast<double>(a.Pt2.Y) - a.Pt1.Y) / 2);
        for (const SinglePoint& p : {a.Pt1, a.Pt2}) {
            widen(p.X - h, p.Y - h);
            widen(p.X + h, p.Y + h);
        }
    }
    return e;
}

bool within(const Extent& e, const SinglePoint& p) {
    return p.X >= e.xmin - kExtentTolerance && p.X <= e.xmax + kExtentTolerance && p.Y >= e.ymin - kExtentTolerance &&
           p.Y <= e.ymax + kExtentTolerance;
}

// A length as the user reads it: the value as stored, in the unit shown.
std::string lengthText(float v) {
    const MeshWorkArrays& w = MeshWork();
    // Without a positive factor the stored value is shown as it is; unitText then names the metre
    // to match.
    const double f = w.dblUnit_LengthFactor > 0 ? w.dblUnit_LengthFactor : 1.0;
    return kalder::shortestSingleText(static_cast<double>(v) * f);
}
std::string pointText(const SinglePoint& p) { return "(" + lengthText(p.X) + "، " + lengthText(p.Y) + ")"; }
std::string unitText() {
    const MeshWorkArrays& w = MeshWork();
    return w.StrUnit_LengthSymb.empty() || !(w.dblUnit_LengthFactor > 0) ? std::string("[م]") : w.StrUnit_LengthSymb;
}
std::string extentText(const Extent& e) {
    return "حدود البلاطة من " + pointText({e.xmin, e.ymin}) + " إلى " + pointText({e.xmax, e.ymax}) + " " + unitText();
}

// An opening reaching beyond the border's extent is refused.
void checkOpeningsWithin(const MeshWorkArrays& w, const Extent& e) {
    // Stops at the first point found outside and names it, the opening and the extent in the
    // message.
    for (int32_t k = 1; k <= w.NE_Opening; ++k)
        for (int32_t j = 1; j <= w.OpeningNBorderPoint[k]; ++j)
            for (const SinglePoint& p : {w.OpeningSegment[k][j].Pt1, w.OpeningSegment[k][j].Pt2})
                if (!within(e, p))
                    throw MeshInputError("الفتحة رقم " + std::to_string(k) + " تخرج عن حدود البلاطة: النقطة " +
                                         pointText(p) + " " + unitText() + " خارج " + extentText(e) + "!");
}

// A point boundary outside the border's extent is refused: no node of the net can be there.
void checkPointsWithin(const MeshWorkArrays& w, const Extent& e) {
    for (int32_t i = 1; i <= w.NPointBoundary; ++i)
        if (!within(e, w.PointBoundary[i]))
            throw MeshInputError("الشرط الحدي عند النقطة رقم " + std::to_string(i) + " " + pointText(w.PointBoundary[i]) +
                                 " " + unitText() + " خارج " + extentText(e) + "!");
}

// The line boundaries clipped to the border's extent (Liang-Barsky); an end
// inside stays as it is. A line wholly outside is refused.
std::vector<ArcDataType> linesWithin(const MeshWorkArrays& w, const Extent& e) {
    // Points on a line are a + t (b - a) with t from 0 to 1; each edge of the box narrows the
    // range t0 to t1. For (-5, 1) to (5, 1) and a box from x = 0 to 10, the left edge raises t0 to
    // 0.5 and the line starts at (0, 1).
    std::vector<ArcDataType> out;
    for (int32_t i = 1; i <= w.NLineBoundary; ++i) {
        const SinglePoint a = w.lineBoundary1[i], b = w.lineBoundary2[i];
        ArcDataType l;
        l.Pt1 = a, l.Pt2 = b;
        if (within(e, a) && within(e, b)) {
            out.push_back(l);
            continue;
        }
        const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
        double t0 = 0, t1 = 1;
        auto edge = [&](double p, double q) {  // p t <= q
            // The line runs parallel to this edge: it is on the inner side for every t or for
            // none.
            if (p == 0) return q >= 0;
            const double t = q / p;
            if (p < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
            return t0 <= t1;
        };
        const bool crosses = edge(-dx, a.X - static_cast<double>(e.xmin)) && edge(dx, e.xmax - static_cast<double>(a.X)) &&
                             edge(-dy, a.Y - static_cast<double>(e.ymin)) && edge(dy, e.ymax - static_cast<double>(a.Y));
        auto at = [&](double t) {
            return SinglePoint{static_cast<float>(a.X + t * dx), static_cast<float>(a.Y + t * dy)};
        };
        // A line that only touches the box leaves a stretch shorter than the tolerance, whose two
        // ends would be one key point; it is refused like one wholly outside.
        if (!crosses || (t1 - t0) * std::hypot(dx, dy) < kExtentTolerance)
            throw MeshInputError("الشرط الحدي على الخط رقم " + std::to_string(i) + " من " + pointText(a) + " إلى " +
                                 pointText(b) + " " + unitText() + " يقع كله خارج " + extentText(e) + "!");
        // An end within the tolerance keeps its exact coordinates even if t0 or t1 has moved
        // slightly.
        if (!within(e, a)) l.Pt1 = at(t0);
        if (!within(e, b)) l.Pt2 = at(t1);
        out.push_back(l);
    }
    return out;
}

}  // namespace

// Collects key points from the input, fixes the grid lines, cuts all boundaries at them, makes
// nodes and then elements, and finally flags the outer sides. Later steps read what earlier ones
// left in g and in the work arrays, so the order cannot be changed.
void GenerateGridBasedMesh() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    const int type = enumValue(w.MeshGenerationType);
    // the other types form no element on the grid: refused before the net is touched
    if (type < 0 || type > 4) throw MeshInputError("نوع التوليد المختار لا يولد شبكة على الشبكية!");
    w.SmoothMeshFlag = false;
    w.BoundaryFrontPointFlag = false;
    if (VORNAClass::HourglassPointerHook) VORNAClass::HourglassPointerHook();
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    wait.message("يتم الآن توليد شبكة العناصر المحددة!");
    if (wait.CancelPressed(false)) return;

    // stage 1
    w.NE = 0;
    // All lists count from 1, so each restarts with one unused entry at index 0.
    w.FElement.assign(1, FElementType{});
    w.Nk = 0;
    w.XGriD.assign(1, 0.0f);
    w.YGriD.assign(1, 0.0f);
    w.FixedNodeCount = 0;
    w.FixedNodes.assign(1, 0);
    w.LineEdgeCount = 0;
    w.LineEdges.assign(1, NodePair{0, 0});
    g.BoundarySideKeyPoint.assign(1, NodePair{0, 0});
    g.NKeyNode = 0;
    ResetKeyPoints();
    // Only the start points are needed for border and openings, as each end is the start of the
    // next segment.
    for (int32_t i = 1; i <= w.NBorderPoint; ++i) AddKeyPoint(w.BorderSegment[i].Pt1);
    for (int32_t k = 1; k <= w.NE_Opening; ++k)
        for (int32_t j = 1; j <= w.OpeningNBorderPoint[k]; ++j) AddKeyPoint(w.OpeningSegment[k][j].Pt1);
    if (w.NBorderPoint < 3) throw MeshInputError("حدود البلاطة غير معرفة!");
    // The grid covers the border; what lies beyond it is clipped or refused
    // before a grid line is made.
    const Extent box = borderExtent(w);
    checkOpeningsWithin(w, box);
    checkPointsWithin(w, box);
    // Runs before any line end becomes a key point, so the clipped ends and not the original ones
    // are registered.
    const std::vector<ArcDataType> lines = linesWithin(w, box);
    for (const ArcDataType& l : lines) {
        AddKeyPoint(l.Pt1);
        AddKeyPoint(l.Pt2);
    }
    for (int32_t i = 1; i <= w.NPointBoundary; ++i) {
        // These are key point numbers, yet they serve as node numbers later without conversion:
        // input key points are all kept by MakeKeyNodes and numbered first, so number and node
        // agree.
        w.FixedNodes.push_back(AddKeyPoint(w.PointBoundary[i]));
        ++w.FixedNodeCount;
    }
    // Must be taken after the last input point and before the first crossing, since MakeKeyNodes
    // tells the two apart by this number.
    g.NInputKeyPoint = g.NKeyPoint;
    const float xmin = box.xmin, xmax = box.xmax, ymin = box.ymin, ymax = box.ymax;
    takeGridLines(w.XElement, w.NxElement, xmin, xmax, g.GridX, g.GridDX, g.NGridX);
    takeGridLines(w.YElement, w.NyElement, ymin, ymax, g.GridY, g.GridDY, g.NGridY);
    // The sizes depend on the final grid, including lines added beyond the user's. The zeros mean
    // no node.
    g.GridNode.assign(static_cast<size_t>(g.NGridX) + 2, std::vector<int32_t>(static_cast<size_t>(g.NGridY) + 2, 0));

    // stage 2
    wait.SetProgressBar(w.NBorderPoint + w.NE_Opening + w.NLineBoundary);
    g.RegionPoint.clear();
    for (int32_t i = 1; i <= w.NBorderPoint; ++i) {
        SplitSegmentAtGridLines(w.BorderSegment[i], false);
        if (wait.CancelPressed(true)) return;
    }
    const SinglePoint& last = w.BorderSegment[w.NBorderPoint].Pt2;
    g.RegionPoint.push_back({hundredths(last.X), hundredths(last.Y)});
    // If the outline is closed, the end just added repeats the first point. The edge between the
    // two has no length and is ignored by the crossing test.
    g.border.pts = g.RegionPoint;
    indexRegion(g.border);
    // Starts from empty regions, so an opening without segments contains no point and none from an
    // earlier run remains.
    g.openings.assign(static_cast<size_t>(w.NE_Opening), Region{});
    for (int32_t k = 1; k <= w.NE_Opening; ++k) {
        g.RegionPoint.clear();
        const int32_t n = w.OpeningNBorderPoint[k];
        for (int32_t j = 1; j <= n; ++j) SplitSegmentAtGridLines(w.OpeningSegment[k][j], false);
        if (n >= 1) {
            const SinglePoint& e = w.OpeningSegment[k][n].Pt2;
            g.RegionPoint.push_back({hundredths(e.X), hundredths(e.Y)});
            g.openings[static_cast<size_t>(k) - 1].pts = g.RegionPoint;
            indexRegion(g.openings[static_cast<size_t>(k) - 1]);
        }
        if (wait.CancelPressed(true)) return;
    }
    // The clipped lines are used, matching the ends registered as key points above.
    for (const ArcDataType& l : lines) {
        SplitSegmentAtGridLines(l, true);
        if (wait.CancelPressed(true)) return;
    }

    // stages 3 and 4
    MakeKeyNodes();
    // Comes after the key nodes, which decide the grid points that are already held.
    if (!MakeGridNodes()) return;

    // stage 5
    if (w.MeshGenerationType == MeshGenerationTypes::GridBased_IV) FormStaggeredTriangles();
    else FormGridElements();
    if (wait.cancelled()) return;
    // nodes without any element are no net
    if (w.NE == 0) throw MeshInputError("لم يتم توليد أي عنصر! يجب تصغير خطوط الشبكية بالنسبة لأبعاد البلاطة.");
    // Runs on the finished element list, before the sides are classified from it.
    BasDelaunay::MarkBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    BasFEMesh::ClassifyElementSides(w.FElement, &wait);
    g.BoundarySideKeyPoint.assign(1, NodePair{0, 0});
}

}  // namespace vmesh::BasGridBased
