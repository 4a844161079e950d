/*
 * Finds defects in the element net held in GLOBAL and repairs the kinds the user picks. CheckNet
 * reads the net and returns one bit per kind of defect; CorrectionTexts turns the bits into list
 * entries, FlagOfCorrectionText turns picked entries back into bits, and CorrectNet changes the
 * arrays for those bits. RunNetCheck joins these steps with the wait window, the list and an undo
 * step. Nodes and elements count from 1, so arrays indexed by their numbers carry an unused entry
 * 0. Areas and regions look up coordinates by corner number, so validCorners has to pass before
 * they are computed.
 */
#include "data_editor/editing/net_check.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/editing/edit_undo.h"
#include "data_editor/editing/net_ops.h"
#include "platform/core/interaction.h"

namespace NetCheck {

namespace {

// Degrees to radians for the angle limits: 30 degrees become 0.523596.
constexpr double kDeg = 0.0174532;
// Side values for the new edge when CorrectNet recuts a quadrilateral: the quadrilateral's copy of
// the edge gets kInnerSide, the triangle's copy kRepeatedSide.
constexpr int32_t kInnerSide = 8, kRepeatedSide = 32;

using GLOBAL::FElement;
using GLOBAL::XGriD;
using GLOBAL::YGriD;

// The numeric value of Type serves as the corner count. The clamp keeps loops over Node[1..4] in
// range whatever the type holds: 7 counts as 4, a negative value as 0.
int corners(const FElementType& e) { return std::clamp(static_cast<int>(e.Type), 0, 4); }

// Looks at the corners the type counts, so a number left in Node[4] of a triangle does not match.
bool hasNode(const FElementType& e, int32_t node) {
    for (int k = 1; k <= corners(e); ++k)
        if (e.Node[k] == node) return true;
    return false;
}

// True for three or four corners that all name a node in 1..Nk. An element with fewer than three
// corners fails too and is therefore reported as MissingNode.
bool validCorners(const FElementType& e) {
    for (int k = 1; k <= corners(e); ++k)
        if (e.Node[k] < 1 || e.Node[k] > GLOBAL::Nk) return false;
    return corners(e) >= 3;
}

// The element's corners in logical units of the view (world units x 50, rounded).
struct Region {
    // 0 marks an element without a usable region; the other fields are then unset, so test n >= 3
    // before reading them.
    int n = 0;
    double x[4], y[4];
    double xmin, xmax, ymin, ymax;
};

// Needs valid corners. Corner k + 1 of the element becomes entry k here. Rounding to whole units
// (1.234 gives 61.7, stored as 62) lets the cross products in inRegion and segmentsCross be
// compared with exactly 0.
Region regionOf(const FElementType& e) {
    Region r;
    r.n = corners(e);
    for (int k = 0; k < r.n; ++k) {
        r.x[k] = std::nearbyint(double(XGriD.at(e.Node[k + 1])) * 50.0);
        r.y[k] = std::nearbyint(double(YGriD.at(e.Node[k + 1])) * 50.0);
    }
    r.xmin = *std::min_element(r.x, r.x + r.n), r.xmax = *std::max_element(r.x, r.x + r.n);
    r.ymin = *std::min_element(r.y, r.y + r.n), r.ymax = *std::max_element(r.y, r.y + r.n);
    return r;
}

// Strictly inside the region (alternate filling); a point on its outline is not inside.
bool inRegion(const Region& r, double px, double py) {
    // The bounding box settles most points cheaply; points on the box itself are already outside
    // or on the outline.
    if (px <= r.xmin || px >= r.xmax || py <= r.ymin || py >= r.ymax) return false;
    bool inside = false;
    for (int i = 0, j = r.n - 1; i < r.n; j = i++) {
        // A zero cross product puts the point on the line through the edge; the range tests that
        // follow limit this to the edge itself, which counts as not inside.
        const double cross = (r.x[j] - r.x[i]) * (py - r.y[i]) - (r.y[j] - r.y[i]) * (px - r.x[i]);
        if (cross == 0 && px >= std::min(r.x[i], r.x[j]) && px <= std::max(r.x[i], r.x[j]) &&
            py >= std::min(r.y[i], r.y[j]) && py <= std::max(r.y[i], r.y[j]))
            return false;
        // Each edge crossed to the right of the point flips the result. Using > for both ends
        // counts a shared corner once: with py = 10, an edge from y 0 to 10 is skipped and the
        // next from 10 to 20 is counted. Horizontal edges fail the first test, so the division has
        // no zero divisor.
        if ((r.y[i] > py) != (r.y[j] > py) && px < (r.x[j] - r.x[i]) * (py - r.y[i]) / (r.y[j] - r.y[i]) + r.x[i])
            inside = !inside;
    }
    return inside;
}

// Shoelace sum over the corners, positive for a counterclockwise turn: (0,0), (4,0), (0,3) gives
// 6, the reverse order -6. k % n + 1 joins the last corner back to the first. Corners must be
// valid.
double signedArea(const FElementType& e) {
    double a = 0;
    const int n = corners(e);
    for (int k = 1; k <= n; ++k) {
        const int32_t p = e.Node[k], q = e.Node[k % n + 1];
        a += double(XGriD[p]) * YGriD[q] - double(XGriD[q]) * YGriD[p];
    }
    return 0.5 * a;
}

// The turn of most elements of the net (+1 counterclockwise, -1 clockwise):
// an element turning the other way is folded over its neighbours.
int netSense() {
    int32_t plus = 0, minus = 0;
    for (int32_t e = 1; e <= GLOBAL::NE; ++e) {
        if (!validCorners(FElement[e])) continue;
        const double a = signedArea(FElement[e]);
        if (a > 0) ++plus;
        else if (a < 0) ++minus;
    }
    // Elements of zero area vote for neither side; a tie, or a net without any area, gives +1.
    return minus > plus ? -1 : 1;
}

// Compares node numbers, not places: two different nodes at the same position do not count as
// repeated.
bool repeatedCorner(const FElementType& e) {
    const int n = corners(e);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (e.Node[i] == e.Node[j]) return true;
    return false;
}

// Wait window progress and cancel: true when cancelled.
struct Wait {
    // Steps within the current message; message() sets it back to 0 so every phase counts from the
    // start.
    int step = 0;
    bool cancelled = false;
    void message(const std::string& text, int maximum) {
        step = 0;
        plat::interaction().setWaitProgress(0, text);
        (void)maximum;
    }
    // Advances the window by one step and asks for a cancel. The flag stays set once raised, so a
    // caller can still read it after a helper has returned.
    bool tick() {
        plat::interaction().setWaitProgress(++step);
        if (plat::interaction().waitCancelled()) cancelled = true;
        return cancelled;
    }
};

// Two segments cross at a point inside both (touching ends do not count).
bool segmentsCross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    // Tells on which side of the line p-q the point r lies: 1 left, -1 right, 0 on the line.
    auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        const double c = (qx - px) * (ry - py) - (qy - py) * (rx - px);
        return c > 0 ? 1 : c < 0 ? -1 : 0;
    };
    const int s1 = side(ax, ay, bx, by, cx, cy), s2 = side(ax, ay, bx, by, dx, dy);
    const int s3 = side(cx, cy, dx, dy, ax, ay), s4 = side(cx, cy, dx, dy, bx, by);
    // Both products are negative only if each segment has its ends strictly on opposite sides of
    // the other. (0,0)-(4,4) and (0,4)-(4,0) give -1 twice and cross; a touching end or segments
    // on one line give a 0 and do not.
    return s1 * s2 < 0 && s3 * s4 < 0;
}

// The order of the corners does not matter: 1,2,3 equals 3,1,2. Testing one direction is enough
// because elements with repeated corners are kept out of the overlap search by an empty region.
bool sameCorners(const FElementType& a, const FElementType& b) {
    if (corners(a) != corners(b)) return false;
    for (int k = 1; k <= corners(a); ++k)
        if (!hasNode(b, a.Node[k])) return false;
    return true;
}

// Elements joined at a node are neighbours, and overlappingElements leaves them out of the edge
// crossing test.
bool shareNode(const FElementType& a, const FElementType& b) {
    for (int k = 1; k <= corners(a); ++k)
        if (hasNode(b, a.Node[k])) return true;
    return false;
}

bool edgesCross(const Region& a, const Region& b) {
    for (int i = 0; i < a.n; ++i)
        for (int j = 0; j < b.n; ++j) {
            const int i2 = (i + 1) % a.n, j2 = (j + 1) % b.n;
            if (segmentsCross(a.x[i], a.y[i], a.x[i2], a.y[i2], b.x[j], b.y[j], b.x[j2], b.y[j2])) return true;
        }
    return false;
}

// The later element of every pair that repeats or crosses an earlier one
// (elements with whole corners only); boxes sorted by their left edge.
std::vector<char> overlappingElements(const std::vector<Region>& regions, Wait* w, bool firstOnly) {
    // Marks are indexed by element number, not by place in the sorted order.
    const int32_t NE = GLOBAL::NE;
    std::vector<char> later(size_t(NE) + 1, 0);
    std::vector<int32_t> order;
    for (int32_t e = 1; e <= NE; ++e)
        if (regions[e].n >= 3) order.push_back(e);
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return regions[a].xmin < regions[b].xmin; });
    for (size_t i = 0; i < order.size(); ++i) {
        const int32_t a = order[i];
        // Since the boxes are sorted by left edge, the first one that starts beyond the right edge
        // of a ends the search: all following ones start at least as far right.
        for (size_t j = i + 1; j < order.size() && regions[order[j]].xmin <= regions[a].xmax; ++j) {
            const int32_t b = order[j];
            const Region &ra = regions[a], &rb = regions[b];
            if (rb.ymin > ra.ymax || rb.ymax < ra.ymin) continue;
            const FElementType &ea = FElement[a], &eb = FElement[b];
            if (sameCorners(ea, eb) || (!shareNode(ea, eb) && edgesCross(ra, rb))) {
                // The higher number is marked whatever the sorted order, so one copy survives: of
                // three equal elements 4, 7 and 9, elements 7 and 9 are marked and 4 stays.
                later[std::max(a, b)] = 1;
                if (firstOnly) return later;
            }
        }
        // Without a Wait the search runs to its end unseen; with one, a cancel returns the marks
        // made so far.
        if (w && w->tick()) return later;
    }
    return later;
}

float dist(int32_t i, int32_t m) {
    const double dx = double(XGriD[i]) - XGriD[m], dy = double(YGriD[i]) - YGriD[m];
    return float(std::sqrt(dx * dx + dy * dy));
}


// Element components over shared nodes; the component of every element (1..NE).
std::vector<int32_t> elementParts(int32_t& count) {
    // Union-find: parent leads from each element to the representative of its part, and at the
    // start every element is its own part.
    const int32_t NE = GLOBAL::NE;
    std::vector<int32_t> parent(size_t(NE) + 1);
    std::iota(parent.begin(), parent.end(), 0);
    // Shortens the path while walking up it, so repeated lookups stay quick on large nets.
    auto find = [&](int32_t a) {
        while (parent[a] != a) a = parent[a] = parent[parent[a]];
        return a;
    };
    // Remembers the first element seen at each node; a later element naming that node is joined to
    // it. With 1 = (1,2,3), 2 = (4,5,6), 3 = (3,4,7), element 3 joins 1 through node 3 and 2
    // through node 4, which leaves one part. Corner numbers outside 1..Nk join nothing.
    std::vector<int32_t> firstOfNode(size_t(GLOBAL::Nk) + 1, 0);
    for (int32_t e = 1; e <= NE; ++e)
        for (int k = 1; k <= corners(FElement[e]); ++k) {
            const int32_t n = FElement[e].Node[k];
            if (n < 1 || n > GLOBAL::Nk) continue;
            if (firstOfNode[n] == 0) firstOfNode[n] = e;
            else parent[find(e)] = find(firstOfNode[n]);
        }
    std::vector<int32_t> part(size_t(NE) + 1, 0);
    std::vector<int32_t> id(size_t(NE) + 1, 0);
    count = 0;
    for (int32_t e = 1; e <= NE; ++e) {
        const int32_t r = find(e);
        // Parts are numbered from 1 in the order of their lowest element, so element 1 is in part
        // 1.
        if (id[r] == 0) id[r] = ++count;
        part[e] = id[r];
    }
    return part;
}

// With the nodes sorted by x, the inner loop can stop at the first gap in x that reaches
// minDistance. A cancel also returns false, so the caller has to look at w.cancelled before
// trusting a "none". The limit itself is not close: the distance must be smaller.
bool anyCloseNodes(float minDistance, Wait& w) {
    const int32_t Nk = GLOBAL::Nk;
    std::vector<int32_t> order(static_cast<size_t>(Nk));
    std::iota(order.begin(), order.end(), 1);
    std::sort(order.begin(), order.end(), [](int32_t a, int32_t b) { return XGriD[a] < XGriD[b]; });
    for (size_t a = 0; a < order.size(); ++a) {
        for (size_t b = a + 1; b < order.size() && double(XGriD[order[b]]) - XGriD[order[a]] < minDistance; ++b)
            if (dist(order[a], order[b]) < minDistance) return true;
        if (w.tick()) return false;
    }
    return false;
}

}  // namespace

// A, B and C are the sides opposite corners 1, 2 and 3, and `longest` is the corner opposite the
// longest side (the lower number on equal lengths). For (0,0), (4,0), (0,3) the sides are 5, 3 and
// 4, so longest is 1 and the cosines are 0, 0.8 and 0.6.
void CornerAngleCosine(float x1, float x2, float x3, float y1, float y2, float y3, double& cos1, double& cos2,
                       double& cos3, int32_t& longest) {
    const float A = float(std::hypot(double(x3) - x2, double(y3) - y2));
    const float B = float(std::hypot(double(x1) - x3, double(y1) - y3));
    const float C = float(std::hypot(double(x2) - x1, double(y2) - y1));
    longest = 1;
    if (A < B) longest = 2;
    if (A < C && B < C) longest = 3;
    if (float(A * B * C) != 0) {
        cos1 = ((double(x3) - x1) * (double(x2) - x1) + (double(y3) - y1) * (double(y2) - y1)) / (double(C) * B);
        cos2 = ((double(x1) - x2) * (double(x3) - x2) + (double(y1) - y2) * (double(y3) - y2)) / (double(C) * A);
        cos3 = ((double(x1) - x3) * (double(x2) - x3) + (double(y1) - y3) * (double(y2) - y3)) / (double(B) * A);
    } else if (A == 0) {
        // With two corners at one place no angle can be divided out; the corner facing the zero
        // side gets cosine 1, an angle of 0, so that the triangle still counts as having a small
        // angle.
        cos1 = 1, cos2 = cos3 = 0;
    } else if (B == 0) {
        cos2 = 1, cos1 = cos3 = 0;
    } else {
        cos3 = 1, cos1 = cos2 = 0;
    }
}

// For triangles; a quadrilateral gives 0. The result is not the small corner but the one opposite
// the longest side, which CorrectNet needs to find the neighbour to work with. A smaller angle has
// a larger cosine: with a limit of 20 degrees (0.940), an angle of 10 degrees (0.985) is found.
// cosMax is set only when the result is not 0.
int32_t HasSmallAngle(int32_t element, float minAngle, double& cosMax) {
    const double cMin = std::cos(double(minAngle) * kDeg);
    const FElementType& e = FElement.at(element);
    if (corners(e) != 3) return 0;
    double c1, c2, c3;
    int32_t longest;
    CornerAngleCosine(XGriD[e.Node[1]], XGriD[e.Node[2]], XGriD[e.Node[3]], YGriD[e.Node[1]], YGriD[e.Node[2]],
                      YGriD[e.Node[3]], c1, c2, c3, longest);
    if (c1 > cMin || c2 > cMin || c3 > cMin) {
        cosMax = std::max({c1, c2, c3});
        return longest;
    }
    return 0;
}

// Changes nothing in the net. The tests for malformed elements, unused nodes and separate parts
// run whatever the settings say. On a cancel the bits found so far come back and *cancelled is
// true, so the flag has to be read before the result; the pointer may be null.
int32_t CheckNet(const Settings& s, bool* cancelled) {
    const int32_t Nk = GLOBAL::Nk, NE = GLOBAL::NE;
    int32_t flags = 0;
    Wait w;
    auto stop = [&] {
        if (cancelled) *cancelled = true;
        return flags;
    };
    if (cancelled) *cancelled = false;
    // malformed elements first: the geometric tests need whole elements
    const int sense = netSense();
    for (int32_t e = 1; e <= NE; ++e) {
        // The order of the tests matters: signedArea looks up coordinates by corner number and so
        // must come after validCorners. An element adds at most one of these three bits.
        if (!validCorners(FElement[e])) flags |= MissingNode;
        else if (repeatedCorner(FElement[e])) flags |= RepeatedCorner;
        else if (signedArea(FElement[e]) * sense < 0) flags |= InvertedElement;
    }
    if (s.CheckElementOverlaps) {
        w.message("التأكد من العقد المتراكبة مع العناصر", NE);
        std::vector<Region> regions(size_t(NE) + 1);
        for (int32_t e = 1; e <= NE; ++e) {
            if (validCorners(FElement[e])) regions[e] = regionOf(FElement[e]);
            if (w.tick()) return stop();
        }
        w.message("التأكد من العقد المتراكبة مع العناصر", Nk);
        // One hit is enough for the flag, so the search ends at the first node found inside an
        // element.
        for (int32_t i = 1; i <= Nk && !(flags & NodeInsideElement); ++i) {
            if (w.tick()) return stop();
            // Rounded in the same way as the regions, so that a node on an element's edge is
            // compared in the same units.
            const double px = std::nearbyint(double(XGriD[i]) * 50.0), py = std::nearbyint(double(YGriD[i]) * 50.0);
            for (int32_t e = 1; e <= NE; ++e)
                if (regions[e].n >= 3 && !hasNode(FElement[e], i) && inRegion(regions[e], px, py)) {
                    flags |= NodeInsideElement;
                    break;
                }
        }
        // Elements with a repeated corner still took part in the node test above, but would give
        // false matches in sameCorners, so their regions are emptied here.
        for (int32_t e = 1; e <= NE; ++e)
            if (regions[e].n >= 3 && repeatedCorner(FElement[e])) regions[e].n = 0;
        const auto later = overlappingElements(regions, nullptr, true);
        if (std::find(later.begin() + 1, later.end(), 1) != later.end()) flags |= OverlappingElements;
    }
    if (s.CheckElementDimensions) {
        w.message("التأكد من العناصر التي لها زاوية صغيرة", NE);
        // Quadrilaterals are tested here as well, unlike in HasSmallAngle, so the angle at each
        // corner is worked out directly.
        const double cMin = std::cos(double(s.MinAngle) * kDeg);
        for (int32_t e = 1; e <= NE && !(flags & SmallAngle); ++e) {
            const FElementType& el = FElement[e];
            if (!validCorners(el) || repeatedCorner(el)) continue;  // reported as repeated corners
            const int n = corners(el);
            for (int j = 1; j <= n; ++j) {
                // P is the corner, A the one before and B the one after, both wrapping round: in a
                // quadrilateral corner 1 has A = corner 4, and corner 4 has B = corner 1.
                const int32_t P = el.Node[j], A = el.Node[j == 1 ? n : j - 1], B = el.Node[j % n + 1];
                const float pb = dist(P, B), pa = dist(P, A);
                // A side of length zero has no direction and would divide by zero; the close node
                // test deals with such nodes.
                if (pb * pa == 0) continue;
                const double c = ((double(XGriD[A]) - XGriD[P]) * (double(XGriD[B]) - XGriD[P]) +
                                  (double(YGriD[A]) - YGriD[P]) * (double(YGriD[B]) - YGriD[P])) /
                                 (double(pb) * pa);
                if (c > cMin) {
                    flags |= SmallAngle;
                    break;
                }
            }
            if (w.tick()) return stop();
        }
        w.message("التأكد من العقد المتقاربة", Nk);
        if (anyCloseNodes(s.MinNodeDistance, w)) flags |= CloseNodes;
        // Read after anyCloseNodes, whose false can mean either no close nodes or a cancel.
        if (w.cancelled) return stop();
    }
    w.message("التأكد من العناصر التي بدون عقد", Nk);
    // A node counts as used by any element that names it, malformed ones included.
    std::vector<char> used(size_t(Nk) + 1, 0);
    for (int32_t e = 1; e <= NE; ++e)
        for (int k = 1; k <= corners(FElement[e]); ++k)
            if (FElement[e].Node[k] >= 1 && FElement[e].Node[k] <= Nk) used[FElement[e].Node[k]] = 1;
    for (int32_t i = 1; i <= Nk; ++i) {
        if (!used[i]) {
            flags |= NodeWithoutElement;
            break;
        }
        if (w.tick()) return stop();
    }
    int32_t parts = 0;
    elementParts(parts);
    // An empty net has 0 parts and so raises no flag.
    if (parts > 1) flags |= UnconnectedParts;
    return flags;
}

// The order of this table is the order of the entries offered. The texts also serve as keys in
// FlagOfCorrectionText, so they must differ from one another.
std::vector<std::string> CorrectionTexts(int32_t flags) {
    static const std::pair<int32_t, const char*> kList[] = {
        {RepeatedCorner, "أصلح العناصر ذات الأركان المكررة"},
        {InvertedElement, "أعد ترتيب أركان العناصر المعكوسة"},
        {NodeWithoutElement, "أحذف العقد التي بدون عناصر"},
        {CloseNodes, "أدمج العقد المتقاربة"},
        {NodeInsideElement, "أحذف العقد المتراكبة مع العناصر"},
        {SmallAngle, "أحذف العناصر التي لها زاوية صغيرة"},
        {UnconnectedParts, "أحذف الأجزاء المنفصلة عن الجزء الأكبر من الشبكة"},
        {MissingNode, "أحذف العناصر ذات العقد غير الموجودة"},
        {OverlappingElements, "أحذف العناصر المتراكبة"},
    };
    std::vector<std::string> out;
    for (const auto& [bit, text] : kList)
        if (flags & bit) out.push_back(text);
    return out;
}

// Tries the bits one by one up to OverlappingElements and compares texts, so a flag above that bit
// would not be found. An unknown text gives 0.
int32_t FlagOfCorrectionText(const std::string& text) {
    for (int32_t bit = 1; bit <= OverlappingElements; bit <<= 1) {
        const auto t = CorrectionTexts(bit);
        if (!t.empty() && t[0] == text) return bit;
    }
    return 0;
}

// Elements and nodes to be dropped are first marked, because the marks depend on numbers staying
// fixed; elements are removed in the middle, nodes at the very end. False means cancelled partway,
// and nothing is restored here.
bool CorrectNet(int32_t flags, const Settings& s) {
    auto& Nk = GLOBAL::Nk;
    auto& NE = GLOBAL::NE;
    Wait w;
    // Taken before any correction, to tell nodes that had no element from the start from those
    // that lose theirs below.
    std::vector<char> wasUsed(size_t(Nk) + 1, 0);
    for (int32_t e = 1; e <= NE; ++e)
        for (int k = 1; k <= corners(FElement[e]); ++k)
            if (FElement[e].Node[k] >= 1 && FElement[e].Node[k] <= Nk) wasUsed[FElement[e].Node[k]] = 1;
    std::vector<char> nodeMark(size_t(Nk) + 1, 0), elementMark(size_t(NE) + 1, 0);

    if (flags & MissingNode)
        for (int32_t e = 1; e <= NE; ++e)
            if (!validCorners(FElement[e])) elementMark[e] = 1;
    if (flags & OverlappingElements) {
        std::vector<Region> regions(size_t(NE) + 1);
        for (int32_t e = 1; e <= NE; ++e)
            if (validCorners(FElement[e]) && !repeatedCorner(FElement[e])) regions[e] = regionOf(FElement[e]);
        // Every pair is wanted here, not just the first as in CheckNet, because each later element
        // is to be marked.
        const auto later = overlappingElements(regions, nullptr, false);
        for (int32_t e = 1; e <= NE; ++e)
            if (later[e]) elementMark[e] = 1;
    }
    if (flags & RepeatedCorner) {
        // an element naming a node twice keeps its distinct corners; fewer than three: deleted
        for (int32_t e = 1; e <= NE; ++e) {
            FElementType& el = FElement[e];
            if (!validCorners(el) || !repeatedCorner(el)) continue;
            // Distinct corners are packed to the front of the copy while el is still read: 5,8,8,9
            // becomes the triangle 5,8,9, while 5,8,5,8 has two distinct corners and is deleted.
            FElementType out = el;
            int n = 0;
            const int c = corners(el);
            for (int k = 1; k <= c; ++k) {
                bool seen = false;
                for (int j = 1; j <= n; ++j) seen |= out.Node[j] == el.Node[k];
                if (!seen) ++n, out.Node[n] = el.Node[k], out.Side[n] = el.Side[k];
            }
            if (n < 3) {
                elementMark[e] = 1;
            } else {
                // At least one of at most four corners was a repeat, so three distinct ones always
                // make a triangle.
                out.Type = ElementType::TriangularElement;
                for (int k = 4; k <= 4; ++k) out.Node[k] = 0, out.Side[k] = 0;
                el = out;
            }
        }
    }
    if (flags & InvertedElement) {
        const int sense = netSense();
        for (int32_t e = 1; e <= NE; ++e) {
            FElementType& el = FElement[e];
            if (elementMark[e] || !validCorners(el) || signedArea(el) * sense >= 0) continue;
            const FElementType old = el;
            const int n = corners(el);
            // Corner 1 stays and the others are reversed: 1,2,3,4 becomes 1,4,3,2. Side k runs
            // from corner k to the next, so the sides reverse with a different offset: the new
            // side 1 joins 1 and 4, which was side 4.
            for (int k = 2; k <= n; ++k) el.Node[k] = old.Node[n + 2 - k];
            for (int k = 1; k <= n; ++k) el.Side[k] = old.Side[n + 1 - k];
        }
    }
    if (flags & NodeWithoutElement) {
        w.message("حذف العقد التي بدون عناصر", Nk);
        for (int32_t i = 1; i <= Nk; ++i) {
            if (!wasUsed[i]) nodeMark[i] = 1;
            if (w.tick()) return false;
        }
    }
    if (flags & CloseNodes) {
        w.message("دمج العقد المتقاربة", Nk);
        for (int32_t i = 1; i <= Nk; ++i) {
            // a node merged into an earlier one takes no further nodes: both
            // would go with their elements and leave a hole in the net
            if (!nodeMark[i]) {
                // The running position of node i. Each merged node moves it to the midpoint, and
                // the next distance is measured from there: from x = 0, merging 0.1 gives 0.05,
                // and a node at 0.13 is then 0.08 away. The lower number survives.
                float px = XGriD[i], py = YGriD[i];
                for (int32_t m = i + 1; m <= Nk; ++m) {
                    if (nodeMark[m]) continue;
                    const double dx = double(px) - XGriD[m], dy = double(py) - YGriD[m];
                    if (float(std::sqrt(dx * dx + dy * dy)) >= s.MinNodeDistance) continue;
                    px = float((px + XGriD[m]) * 0.5f), py = float((py + YGriD[m]) * 0.5f);
                    XGriD[i] = px, YGriD[i] = py;
                    nodeMark[m] = 1;
                    for (int32_t e = 1; e <= NE; ++e) {
                        FElementType& el = FElement[e];
                        int count = 0;
                        for (int k = 1; k <= corners(el); ++k) {
                            // Renaming comes before counting, so that an element that held both
                            // nodes shows a count of 2; with less, it keeps its shape and needs no
                            // more than the new number.
                            if (el.Node[k] == m) el.Node[k] = i;
                            if (el.Node[k] == i) ++count;
                        }
                        if (count < 2) continue;
                        if (corners(el) == 3) {
                            // A triangle that held both nodes has shrunk to a line.
                            elementMark[e] = 1;
                        } else {
                            // a quadrilateral that held both nodes becomes the triangle of its other corners
                            FElementType t = el;
                            int n = 0;
                            for (int k = 1; k <= 4; ++k) {
                                bool seen = false;
                                for (int j = 1; j <= n; ++j) seen |= t.Node[j] == el.Node[k];
                                if (!seen) ++n, t.Node[n] = el.Node[k], t.Side[n] = el.Side[k];
                            }
                            if (n < 3) {
                                elementMark[e] = 1;
                            } else {
                                t.Type = ElementType::TriangularElement;
                                t.Node[4] = t.Side[4] = 0;
                                el = t;
                            }
                        }
                    }
                }
            }
            if (w.tick()) return false;
        }
    }
    if (flags & SmallAngle) {
        w.message("حذف العناصر التي لها زاوية صغيرة", NE);
        // Elements already united or recut in this pass are not taken up again, neither as the
        // narrow triangle nor as its neighbour.
        std::vector<char> done(size_t(NE) + 1, 0);
        for (int32_t q = 1; q <= NE; ++q) {
            if (done[q] || elementMark[q]) {
                if (w.tick()) return false;
                continue;
            }
            double cosOld = 0;
            const int32_t U = HasSmallAngle(q, s.MinAngle, cosOld);
            if (U >= 1 && U <= 3) {
                FElementType& Q = FElement[q];
                // X is the corner facing the longest side a-b. The repair works across that side:
                // X is inserted into the neighbour's edge a-b, which does away with the narrow
                // triangle or gives it a better shape.
                const int32_t X = Q.Node[U];
                const int ia = U == 1 ? 2 : 1, ib = U == 3 ? 2 : 3;
                const int32_t a = Q.Node[ia], b = Q.Node[ib];
                // The side value of the edge between two nodes of Q, in either direction. Both
                // values are read before Q is changed, as the new edges from X to a and b inherit
                // them.
                auto sideJoining = [&](int32_t p1, int32_t p2) {
                    for (int k = 1; k <= 3; ++k) {
                        const int32_t n1 = Q.Node[k], n2 = Q.Node[k % 3 + 1];
                        if ((n1 == p1 && n2 == p2) || (n1 == p2 && n2 == p1)) return Q.Side[k];
                    }
                    return 0;
                };
                const int32_t sA = sideJoining(X, a), sB = sideJoining(X, b);
                auto flagTo = [&](int32_t corner) { return corner == a ? sA : sB; };
                int32_t W = 0, wc = 0, wn = 0;
                // Finds the first remaining element with the edge a-b, in either direction.
                // Without one the triangle stays as it is.
                for (int32_t e = 1; e <= NE && !W; ++e) {
                    if (e == q || done[e] || elementMark[e]) continue;
                    const FElementType& el = FElement[e];
                    for (int c = 1; c <= corners(el); ++c) {
                        const int n = c % corners(el) + 1;
                        if ((el.Node[c] == a && el.Node[n] == b) || (el.Node[c] == b && el.Node[n] == a)) {
                            W = e, wc = c, wn = n;
                            break;
                        }
                    }
                }
                if (W) {
                    FElementType& Wel = FElement[W];
                    if (corners(Wel) == 3) {
                        FElementType r = Wel;
                        const FElementType old = Wel;
                        // X goes between the two ends of the common edge, and the triangle becomes
                        // a quadrilateral. With W = 10,20,30, common edge 20-30 and X = 99, wn is
                        // 3 and the result is 10,20,99,30. wn = 1 is the closing edge from corner
                        // 3 to 1, so X becomes corner 4.
                        if (wn == 1) {
                            r.Node[4] = X;
                            r.Side[3] = flagTo(old.Node[3]);
                            r.Side[4] = flagTo(old.Node[1]);
                        } else if (wn == 2) {
                            r.Node[1] = old.Node[1], r.Node[2] = X, r.Node[3] = old.Node[2], r.Node[4] = old.Node[3];
                            r.Side[4] = old.Side[3], r.Side[3] = old.Side[2];
                            r.Side[1] = flagTo(old.Node[1]), r.Side[2] = flagTo(old.Node[2]);
                        } else {
                            r.Node[3] = X, r.Node[4] = old.Node[3];
                            r.Side[4] = old.Side[3];
                            r.Side[2] = flagTo(old.Node[2]), r.Side[3] = flagTo(old.Node[3]);
                        }
                        r.Type = ElementType::QuadrilateralElement;
                        // The united element takes the lower of the two numbers and the other is
                        // marked for deletion.
                        FElement[std::min(q, W)] = r;
                        elementMark[std::max(q, W)] = 1;
                        done[q] = done[W] = 1;
                    } else {
                        // The neighbour's corners in turn, starting with the common edge nc-nn.
                        // With X on that edge there are five corners, which are shared out as a
                        // new triangle and a quadrilateral.
                        const int nc = wc, nn = wn, nd = wn % 4 + 1, ne = nd % 4 + 1;
                        const FElementType savedQ = Q;
                        const FElementType oldW = Wel;
                        // First cut, along X-nd: the triangle takes X, nn, nd and the neighbour
                        // keeps nc, X, nd, ne.
                        Q.Node[1] = X, Q.Node[2] = oldW.Node[nn], Q.Node[3] = oldW.Node[nd];
                        double cosNew = 0;
                        int32_t U2 = HasSmallAngle(q, s.MinAngle, cosNew);
                        // Accepted when the new triangle has no small angle, or its smallest one
                        // is no narrower than before. The neighbour is changed only after that.
                        if (U2 == 0 || cosNew <= cosOld) {
                            Q.Side[1] = flagTo(oldW.Node[nn]), Q.Side[2] = oldW.Side[nn], Q.Side[3] = kRepeatedSide;
                            Wel.Side[nc] = flagTo(oldW.Node[nc]);
                            Wel.Side[nn] = kInnerSide;
                            Wel.Node[nn] = X;
                            done[q] = done[W] = 1;
                        } else {
                            // Second cut, along X-ne: the triangle takes nc, X, ne and the
                            // neighbour keeps X, nn, nd, ne.
                            Q.Node[1] = oldW.Node[nc], Q.Node[2] = X, Q.Node[3] = oldW.Node[ne];
                            cosNew = 0;
                            U2 = HasSmallAngle(q, s.MinAngle, cosNew);
                            if (U2 == 0 || cosNew <= cosOld) {
                                Q.Side[1] = flagTo(oldW.Node[nc]), Q.Side[2] = kRepeatedSide, Q.Side[3] = oldW.Side[ne];
                                Wel.Node[nc] = X;
                                Wel.Side[nc] = flagTo(oldW.Node[nn]);
                                Wel.Side[ne] = kInnerSide;
                                done[q] = done[W] = 1;
                            } else {
                                // Neither cut helps, so the trial corners are undone; the
                                // neighbour has not been touched.
                                Q = savedQ;
                            }
                        }
                    }
                }
            }
            if (w.tick()) return false;
        }
    }
    // delete the marked elements
    {
        // Packs the remaining elements in place; k does not pass e, so nothing unread is
        // overwritten. The numbers change here, and elementMark and the regions from before no
        // longer apply.
        int32_t k = 0;
        for (int32_t e = 1; e <= NE; ++e)
            if (!elementMark[e]) FElement[++k] = FElement[e];
        NE = k;
        FElement.resize(size_t(NE) + 1);
    }
    if (flags & NodeInsideElement) {
        w.message("حذف العقد المتراكبة مع العناصر", Nk);
        // Built anew from the corrected and renumbered elements, as merged nodes may have moved.
        std::vector<Region> regions(size_t(NE) + 1);
        for (int32_t e = 1; e <= NE; ++e) {
            if (validCorners(FElement[e])) regions[e] = regionOf(FElement[e]);
            if (w.tick()) return false;
        }
        for (int32_t i = 1; i <= Nk; ++i) {
            if (w.tick()) return false;
            if (nodeMark[i]) continue;
            const double px = std::nearbyint(double(XGriD[i]) * 50.0), py = std::nearbyint(double(YGriD[i]) * 50.0);
            for (int32_t e = 1; e <= NE; ++e)
                if (regions[e].n >= 3 && !hasNode(FElement[e], i) && inRegion(regions[e], px, py)) {
                    nodeMark[i] = 1;
                    break;
                }
        }
    }
    if (flags & UnconnectedParts) {
        // the part with the most elements stays
        int32_t parts = 0;
        const auto part = elementParts(parts);
        if (parts > 1) {
            std::vector<int32_t> size(size_t(parts) + 1, 0);
            for (int32_t e = 1; e <= NE; ++e) ++size[part[e]];
            // Of parts with equally many elements the first is kept, which is the one holding the
            // lowest element number.
            const int32_t keep = int32_t(std::max_element(size.begin() + 1, size.end()) - size.begin());
            int32_t k = 0;
            for (int32_t e = 1; e <= NE; ++e)
                if (part[e] == keep) FElement[++k] = FElement[e];
            NE = k;
            FElement.resize(size_t(NE) + 1);
        }
    }
    // nodes left without an element by the corrections go with the marked ones
    std::vector<char> usedNow(size_t(Nk) + 1, 0);
    for (int32_t e = 1; e <= NE; ++e)
        for (int k = 1; k <= corners(FElement[e]); ++k)
            if (FElement[e].Node[k] >= 1 && FElement[e].Node[k] <= Nk) usedNow[FElement[e].Node[k]] = 1;
    // Nodes that had no element from the start are left alone here; they go only if
    // NodeWithoutElement was chosen.
    for (int32_t i = 1; i <= Nk; ++i)
        if (wasUsed[i] && !usedNow[i]) nodeMark[i] = 1;
    if (std::find(nodeMark.begin() + 1, nodeMark.end(), 1) != nodeMark.end()) NetOps::RemoveMarkedNodes(nodeMark);
    else NetOps::ClassifySides();
    return true;
}

// True only when the user cancelled during the correction itself. No test switched on, nothing
// found, a cancelled check or list, an empty choice and a finished correction all give false. Each
// way out after beginWait closes the wait window.
bool RunNetCheck(const Settings& s) {
    if (!s.CheckElementDimensions && !s.CheckElementOverlaps) return false;
    auto& ui = plat::interaction();
    ui.beginWait("التأكد من معطيات الشبكة", "", GLOBAL::NE);
    bool cancelled = false;
    const int32_t found = CheckNet(s, &cancelled);
    if (cancelled || found == 0) {
        ui.endWait();
        return false;
    }
    ClsKalder::HelpTitle = "تصحيح المعطيات";
    ClsKalder::HelpText = "هذه القائمة تعرض خيارات تصحيح معطيات الشبكة المتاحة. ليتم تصحيح إحدى خيارات المعطيات، "
                          "يتطلب التعليم على الصندوق المقابل لهذا الخيار";
    // The group list counts its entries from 1.
    std::vector<std::string> list{std::string()}, chosen;
    for (auto& t : CorrectionTexts(found)) list.push_back(std::move(t));
    ui.setWaitTitle("تصحيح معطيات شبكة العناصر");
    ui.setWaitProgress(0, "حدد خيارات التصحيح المطلوبة");
    // A true result ends the run with the net unchanged.
    if (ClsKalder::ShowGroupList("تصحيح المعطيات", "حدد خيارات التصحيح المطلوبة", list, chosen)) {
        ui.endWait();
        return false;
    }
    int32_t flags = 0;
    for (const auto& t : chosen) flags |= FlagOfCorrectionText(t);
    // Keeps the correction to kinds that the check really found.
    flags &= found;
    if (flags == 0) {
        ui.endWait();
        return false;
    }
    // Recorded before CorrectNet touches the arrays and committed only after it has run to its
    // end.
    DataEditing::UndoStep step(62, {"Nodes", "Elements"});
    step.record();
    ui.setWaitTitle("تصحيح معطيات شبكة العناصر");
    const bool ok = CorrectNet(flags, s);
    if (ok) {
        step.commit();
        GLOBAL::NetChanged = true;
    }
    ui.endWait();
    return !ok;
}

}  // namespace NetCheck
