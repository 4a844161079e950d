// Refinement of an existing net inside a window: the triangles (and the
// quadrilaterals split because a corner lies in the window) form a
// constrained triangulation whose fixed sides are the outer sides, the
// line-boundary pieces and the sides shared with quadrilaterals. A point goes
// in by a Bowyer-Watson cavity (the connected triangles whose circumcircle
// holds it, never across a fixed side, shrunk until the point sees every
// side of its boundary) and the sides around it are then legalised by flips.
// A circumcentre that lies beyond, or inside the diametral circle of, an outer
// side or a line-boundary piece splits that side at its middle instead.
// Nodes are only appended; an element untouched keeps its number and corners.
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"
#include "mesh/core/predicates.h"
#include "platform/core/vb_error.h"

namespace vmesh::BasDelaunay {

namespace {

uint64_t edgeKey(int32_t a, int32_t b) {
    const uint32_t u = static_cast<uint32_t>(std::min(a, b)), v = static_cast<uint32_t>(std::max(a, b));
    return (uint64_t{u} << 32) | v;
}

struct Tri {
    std::array<int32_t, 3> v{};   // counter-clockwise corners
    std::array<int32_t, 3> nb{};  // element across side s (from v[s] to v[s+1]); 0: none
    bool alive = false;
    bool changed = false;
    uint32_t mark = 0;
};

class WindowNet {
public:
    explicit WindowNet(MeshWorkArrays& w) : w_(w) {}

    bool inWindow(double x, double y) const {
        return w_.XRefineMin <= x && x < w_.XRefineMax && w_.YRefineMin < y && y <= w_.YRefineMax;
    }

    // Splits the quadrilaterals with a corner in the window, then builds the
    // triangle table with its neighbours and fixed sides.
    void build(MeshWaitWindow& wait, bool& stopped) {
        const int32_t count = w_.NE;
        for (int32_t e = 1; e <= count; ++e) {
            FElementType& E = w_.FElement[e];
            if (E.Type == ElementType::QuadrilateralElement) {
                bool any = false;
                for (int j = 1; j <= 4 && !any; ++j) any = inWindow(w_.XGriD[E.Node[j]], w_.YGriD[E.Node[j]]);
                if (any) {
                    FElementType t = E;
                    t.Type = ElementType::TriangularElement;
                    t.Node[1] = E.Node[1], t.Node[2] = E.Node[3], t.Node[3] = E.Node[4], t.Node[4] = 0;
                    ++w_.NE;
                    w_.FElement.push_back(t);
                    FElementType& F = w_.FElement[e];
                    F.Type = ElementType::TriangularElement;
                    F.Node[4] = 0;
                }
            }
            if (wait.CancelPressed(true)) {
                stopped = true;
                break;
            }
        }
        tri_.assign(static_cast<size_t>(w_.NE) + 1, Tri{});
        int64_t clockwise = 0, counterClockwise = 0;
        std::unordered_map<uint64_t, std::pair<int32_t, int>> open;
        open.reserve(static_cast<size_t>(w_.NE) * 3);
        for (int32_t e = 1; e <= w_.NE; ++e) {
            const FElementType& E = w_.FElement[e];
            if (E.Type == ElementType::QuadrilateralElement) {
                for (int j = 1; j <= 4; ++j) quadSides_.insert(edgeKey(E.Node[j], E.Node[j % 4 + 1]));
                continue;
            }
            if (E.Type != ElementType::TriangularElement) continue;
            Tri& t = tri_[e];
            t.alive = true;
            t.v = {E.Node[1], E.Node[2], E.Node[3]};
            if (orient(t.v[0], t.v[1], t.v[2]) < 0) {
                std::swap(t.v[1], t.v[2]);
                ++clockwise;
            } else {
                ++counterClockwise;
            }
            if (orient(t.v[0], t.v[1], t.v[2]) == 0) t.alive = false;  // a flat element is left as it is
        }
        for (int32_t e = 1; e <= w_.NE; ++e) {
            Tri& t = tri_[e];
            if (!t.alive) continue;
            for (int s = 0; s < 3; ++s) {
                const uint64_t k = edgeKey(t.v[s], t.v[(s + 1) % 3]);
                auto it = open.find(k);
                if (it == open.end()) {
                    open.emplace(k, std::make_pair(e, s));
                    continue;
                }
                const auto [o, os] = it->second;
                open.erase(it);
                t.nb[s] = o;
                tri_[o].nb[os] = e;
            }
        }
        clockwise_ = clockwise > counterClockwise;
        for (int32_t k = 1; k <= w_.LineEdgeCount; ++k) lineSides_.insert(edgeKey(w_.LineEdges[k][0], w_.LineEdges[k][1]));
        nodeTri_.assign(static_cast<size_t>(w_.Nk) + 1, 0);
        for (int32_t e = 1; e <= w_.NE; ++e)
            if (tri_[e].alive)
                for (int32_t v : tri_[e].v) nodeTri_[v] = e;
    }

    // Flips every side of the triangles near the window that is not locally Delaunay.
    void legaliseNearWindow() {
        std::vector<std::pair<int32_t, int>> stack;
        for (int32_t e = 1; e < static_cast<int32_t>(tri_.size()); ++e) {
            const Tri& t = tri_[e];
            if (!t.alive) continue;
            bool near = false;
            for (int32_t v : t.v) near = near || inWindow(w_.XGriD[v], w_.YGriD[v]);
            double cx, cy, r2;
            if (!near && circle(e, cx, cy, r2)) near = inWindow(cx, cy);
            if (!near) continue;
            for (int s = 0; s < 3; ++s) stack.emplace_back(e, s);
        }
        legalise(stack);
    }

    // Splits a line-boundary piece where the division point Q stands; the node
    // made, else 0.
    int32_t splitLinePiece(int32_t a, int32_t b, float qx, float qy) {
        int32_t t = 0;
        int s = -1;
        findSide(a, b, t, s);
        if (!t) return 0;
        return insertPoint(qx, qy, t, s);
    }

    // Refines the triangles whose circumcentre lies in the window until none
    // is bad; false when stopped.
    bool refine(MeshWaitWindow& wait, double budget) {
        const double c0 = std::cos(w_.MinAngle * kDegToRad);
        const double rmax2 = static_cast<double>(w_.CircumRadius) * w_.CircumRadius;
        const double rmin2 = static_cast<double>(w_.MinCircumRadius) * w_.MinCircumRadius;
        std::deque<std::pair<int32_t, std::array<int32_t, 3>>> queue;
        auto consider = [&](int32_t e) {
            const Tri& t = tri_[e];
            double cx, cy, r2;
            if (!t.alive || !circle(e, cx, cy, r2) || !inWindow(cx, cy) || !(r2 > rmin2)) return;
            double c1, c2, c3;
            int32_t longest;
            GetTriangleAngles(w_.XGriD[t.v[0]], w_.XGriD[t.v[1]], w_.XGriD[t.v[2]], w_.YGriD[t.v[0]],
                              w_.YGriD[t.v[1]], w_.YGriD[t.v[2]], c1, c2, c3, longest);
            if (c1 > c0 || c2 > c0 || c3 > c0 || r2 > rmax2) queue.emplace_back(e, t.v);
        };
        for (int32_t e = 1; e < static_cast<int32_t>(tri_.size()); ++e) consider(e);
        wait.SetProgressBar(static_cast<int32_t>(std::min<size_t>(queue.size(), INT32_MAX)));
        while (!queue.empty()) {
            const auto [e, v] = queue.front();
            queue.pop_front();
            const Tri& t = tri_[e];
            if (!t.alive || t.v != v) continue;
            double cx, cy, r2;
            if (!circle(e, cx, cy, r2)) continue;
            made_.clear();
            if (insertCircumcentre(e, cx, cy) > 0)
                for (int32_t n : made_) consider(n);
            if (w_.Nk > budget)
                throw MeshInputError(
                    "تعذر الوصول إلى جودة العناصر المطلوبة، يرجى زيادة أقل قطر دائرة للعنصر أو تقليل أقل زاوية!");
            if (wait.CancelPressed(true)) return false;
        }
        return true;
    }

    // The table back into the work elements: the triangles made or changed
    // take their slots, the others stay as they were.
    void writeBack() {
        const int32_t n = static_cast<int32_t>(tri_.size()) - 1;
        if (n > w_.NE) {
            w_.FElement.resize(static_cast<size_t>(n) + 1);
            w_.NE = n;
        }
        for (int32_t e = 1; e <= n; ++e) {
            const Tri& t = tri_[e];
            if (!t.changed) continue;
            FElementType f;
            f.Type = ElementType::TriangularElement;
            // the sense of the net's own triangles
            f.Node[1] = t.v[0], f.Node[2] = clockwise_ ? t.v[2] : t.v[1], f.Node[3] = clockwise_ ? t.v[1] : t.v[2];
            w_.FElement[e] = f;
        }
        // every slot is a triangle again once a run of insertions has ended
        // (a cavity of k triangles leaves k + 2), so none is left empty
        w_.Circumcircles.assign(static_cast<size_t>(w_.NE) + 1, {0.0f, 0.0f, 0.0f});
        for (int32_t e = 1; e <= w_.NE; ++e)
            if (w_.FElement[e].Type == ElementType::TriangularElement) ComputeCircumcircle(e);
    }

private:
    double orient(int32_t a, int32_t b, int32_t c) const {
        return predicates::orient2d(w_.XGriD[a], w_.YGriD[a], w_.XGriD[b], w_.YGriD[b], w_.XGriD[c], w_.YGriD[c]);
    }
    double orientPt(int32_t a, int32_t b, double x, double y) const {
        return predicates::orient2d(w_.XGriD[a], w_.YGriD[a], w_.XGriD[b], w_.YGriD[b], x, y);
    }
    // P strictly inside the circumcircle of e
    bool inCircle(int32_t e, double x, double y) const {
        const Tri& t = tri_[e];
        return predicates::incircle(w_.XGriD[t.v[0]], w_.YGriD[t.v[0]], w_.XGriD[t.v[1]], w_.YGriD[t.v[1]],
                                    w_.XGriD[t.v[2]], w_.YGriD[t.v[2]], x, y) > 0.0;
    }
    bool circle(int32_t e, double& cx, double& cy, double& r2) const {
        const Tri& t = tri_[e];
        const double ax = w_.XGriD[t.v[0]], ay = w_.YGriD[t.v[0]];
        const double bx = w_.XGriD[t.v[1]] - ax, by = w_.YGriD[t.v[1]] - ay;
        const double qx = w_.XGriD[t.v[2]] - ax, qy = w_.YGriD[t.v[2]] - ay;
        const double d = 2.0 * (bx * qy - by * qx);
        if (!(d != 0.0)) return false;
        const double b2 = bx * bx + by * by, q2 = qx * qx + qy * qy;
        const double ux = (qy * b2 - by * q2) / d, uy = (bx * q2 - qx * b2) / d;
        cx = ax + ux, cy = ay + uy, r2 = ux * ux + uy * uy;
        return std::isfinite(r2);
    }
    bool fixedSide(int32_t e, int s) const {
        const Tri& t = tri_[e];
        return t.nb[s] == 0 || lineSides_.count(edgeKey(t.v[s], t.v[(s + 1) % 3])) != 0;
    }
    // An outer side or a line-boundary piece (sides shared with a quadrilateral never split).
    bool splittable(int32_t e, int s) const {
        const Tri& t = tri_[e];
        const uint64_t k = edgeKey(t.v[s], t.v[(s + 1) % 3]);
        if (t.nb[s] == 0) return quadSides_.count(k) == 0;
        return lineSides_.count(k) != 0;
    }

    void findSide(int32_t a, int32_t b, int32_t& t, int& s) const {
        t = 0, s = -1;
        for (int32_t e = 1; e < static_cast<int32_t>(tri_.size()); ++e) {
            const Tri& r = tri_[e];
            if (!r.alive) continue;
            for (int j = 0; j < 3; ++j)
                if ((r.v[j] == a && r.v[(j + 1) % 3] == b) || (r.v[j] == b && r.v[(j + 1) % 3] == a)) {
                    t = e, s = j;
                    return;
                }
        }
    }

    // The triangle holding (x, y), walking from `start` without crossing a
    // fixed side; 0 with the side that stopped the walk in (stopT, stopS).
    int32_t locate(int32_t start, double x, double y, int32_t& stopT, int& stopS) const {
        stopT = 0, stopS = -1;
        int32_t t = start;
        const size_t limit = tri_.size() * 2 + 16;
        for (size_t step = 0; step < limit; ++step) {
            const Tri& r = tri_[t];
            int next = -1;
            for (int q = 0; q < 3; ++q) {
                const int s = static_cast<int>((q + step) % 3);
                if (orientPt(r.v[s], r.v[(s + 1) % 3], x, y) < 0) {
                    next = s;
                    break;
                }
            }
            if (next < 0) return t;
            if (fixedSide(t, next)) {
                stopT = t, stopS = next;
                return 0;
            }
            t = r.nb[next];
        }
        return 0;
    }

    int32_t insertCircumcentre(int32_t e, double cx, double cy) {
        const float px = static_cast<float>(cx), py = static_cast<float>(cy);
        int32_t stopT = 0;
        int stopS = -1;
        const int32_t at = locate(e, px, py, stopT, stopS);
        if (!at) {
            if (stopT && splittable(stopT, stopS)) return splitSideAtMiddle(stopT, stopS);
            return 0;
        }
        if (!collectCavity(at, px, py, 0, -1)) return 0;
        // a fixed side of the cavity's boundary whose diametral circle holds
        // the point is split instead
        for (const auto& [t, s] : boundary_) {
            if (!splittable(t, s)) continue;
            const Tri& r = tri_[t];
            const int32_t a = r.v[s], b = r.v[(s + 1) % 3];
            const double mx = 0.5 * (static_cast<double>(w_.XGriD[a]) + w_.XGriD[b]);
            const double my = 0.5 * (static_cast<double>(w_.YGriD[a]) + w_.YGriD[b]);
            const double h2 = 0.25 * (sq(w_.XGriD[a] - w_.XGriD[b]) + sq(w_.YGriD[a] - w_.YGriD[b]));
            if (sq(px - mx) + sq(py - my) < h2) return splitSideAtMiddle(t, s);
        }
        return fillCavity(px, py, 0, 0);
    }

    static double sq(double v) { return v * v; }

    int32_t splitSideAtMiddle(int32_t t, int s) {
        const Tri& r = tri_[t];
        const int32_t a = r.v[s], b = r.v[(s + 1) % 3];
        const float mx = static_cast<float>(0.5 * (static_cast<double>(w_.XGriD[a]) + w_.XGriD[b]));
        const float my = static_cast<float>(0.5 * (static_cast<double>(w_.YGriD[a]) + w_.YGriD[b]));
        if (!inWindow(mx, my)) return 0;
        const bool line = lineSides_.count(edgeKey(a, b)) != 0;
        const int32_t n = insertPoint(mx, my, t, s);
        if (n > 0 && line) {
            for (int32_t k = 1; k <= w_.LineEdgeCount; ++k) {
                NodePair& p = w_.LineEdges[k];
                if (edgeKey(p[0], p[1]) != edgeKey(a, b)) continue;
                const int32_t end = p[1];
                p[1] = n;
                ++w_.LineEdgeCount;
                w_.LineEdges.push_back({n, end});
                break;
            }
        }
        return n;
    }

    // A point on the side s of triangle t (the side is removed and split there).
    int32_t insertPoint(float px, float py, int32_t t, int s) {
        if (!collectCavity(t, px, py, t, s)) return 0;
        const Tri& r = tri_[t];
        return fillCavity(px, py, r.v[s], r.v[(s + 1) % 3]);
    }

    uint32_t newMark() { return ++mark_; }

    // The cavity of (x, y) from the seed `at` (and the triangle across the
    // split side when one is given), in cavity_, its boundary in boundary_.
    bool collectCavity(int32_t at, double x, double y, int32_t splitT, int splitS) {
        seeds_.assign(1, at);
        int32_t sa = 0, sb = 0;
        if (splitT) {
            const Tri& r = tri_[splitT];
            sa = r.v[splitS], sb = r.v[(splitS + 1) % 3];
            if (r.nb[splitS]) seeds_.push_back(r.nb[splitS]);
        }
        auto isSplitSide = [&](int32_t a, int32_t b) { return splitT && edgeKey(a, b) == edgeKey(sa, sb); };
        // grow across free sides to the triangles whose circle holds the point
        uint32_t in = newMark();
        cavity_.clear();
        for (int32_t sd : seeds_) tri_[sd].mark = in, cavity_.push_back(sd);
        for (size_t i = 0; i < cavity_.size(); ++i) {
            const int32_t c = cavity_[i];
            for (int s = 0; s < 3; ++s) {
                const int32_t n = tri_[c].nb[s];
                if (!n || tri_[n].mark == in || fixedSide(c, s)) continue;
                if (!inCircle(n, x, y)) continue;
                tri_[n].mark = in;
                cavity_.push_back(n);
            }
        }
        for (int round = 0; round < 64; ++round) {
            boundary_.clear();
            int32_t drop = 0;
            for (int32_t c : cavity_) {
                const Tri& r = tri_[c];
                for (int s = 0; s < 3; ++s) {
                    const int32_t n = r.nb[s];
                    const int32_t a = r.v[s], b = r.v[(s + 1) % 3];
                    if (isSplitSide(a, b)) continue;
                    if (n && tri_[n].mark == in) continue;
                    boundary_.emplace_back(c, s);
                    if (!(orientPt(a, b, x, y) > 0) && !drop) drop = c;
                }
            }
            const size_t expected = cavity_.size() + (splitT ? (seeds_.size() == 2 ? 2 : 1) : 2);
            if (!drop && boundary_.size() == expected) return nearestOk(x, y);
            if (!drop) {
                // a node inside the cavity or a ring: keep the seeds only once
                if (cavity_.size() == seeds_.size()) return false;
                drop = cavity_.back();
            }
            if (std::find(seeds_.begin(), seeds_.end(), drop) != seeds_.end()) return false;
            // drop it and keep what is still joined to the seeds
            const uint32_t kept = newMark();
            std::vector<int32_t> next;
            for (int32_t sd : seeds_) tri_[sd].mark = kept, next.push_back(sd);
            for (size_t i = 0; i < next.size(); ++i) {
                const int32_t c = next[i];
                for (int s = 0; s < 3; ++s) {
                    const int32_t n = tri_[c].nb[s];
                    if (!n || n == drop || tri_[n].mark != in) continue;
                    if (fixedSide(c, s) && !isSplitSide(tri_[c].v[s], tri_[c].v[(s + 1) % 3])) continue;
                    tri_[n].mark = kept;
                    next.push_back(n);
                }
            }
            in = kept;
            cavity_.swap(next);
        }
        return false;
    }

    // No corner of the cavity closer than MinCircumRadius / 2 to the point.
    bool nearestOk(double x, double y) const {
        const double d = 0.5 * w_.MinCircumRadius;
        for (const auto& [t, s] : boundary_) {
            const int32_t a = tri_[t].v[s];
            if (sq(w_.XGriD[a] - x) + sq(w_.YGriD[a] - y) < d * d) return false;
        }
        return true;
    }

    // Replaces the cavity by the fan of the new node; sa-sb: the side split (0: none).
    int32_t fillCavity(float px, float py, int32_t sa, int32_t sb) {
        if (w_.Nk == INT32_MAX) return 0;
        ++w_.Nk;
        w_.XGriD.push_back(px);
        w_.YGriD.push_back(py);
        const int32_t p = w_.Nk;
        nodeTri_.resize(static_cast<size_t>(p) + 1, 0);
        if (sa) {
            const bool line = lineSides_.erase(edgeKey(sa, sb)) != 0;
            if (line) lineSides_.insert(edgeKey(sa, p)), lineSides_.insert(edgeKey(p, sb));
        }
        // the outside of every boundary side, before the slots are reused
        struct Side {
            int32_t a, b, outside, outsideSide;
        };
        std::vector<Side> sides;
        sides.reserve(boundary_.size());
        for (const auto& [t, s] : boundary_) {
            const Tri& r = tri_[t];
            const int32_t n = r.nb[s];
            int os = -1;
            if (n)
                for (int j = 0; j < 3; ++j)
                    if (tri_[n].nb[j] == t) os = j;
            sides.push_back({r.v[s], r.v[(s + 1) % 3], n, os});
        }
        std::vector<int32_t> slots(cavity_.begin(), cavity_.end());
        std::sort(slots.begin(), slots.end());
        for (int32_t c : slots) tri_[c].alive = false, tri_[c].changed = true;
        while (slots.size() < sides.size()) {
            tri_.push_back(Tri{});
            slots.push_back(static_cast<int32_t>(tri_.size()) - 1);
        }
        std::unordered_map<int32_t, int32_t> startsAt, endsAt;  // fan triangle by its side's first and second node
        std::vector<std::pair<int32_t, int>> flips;
        made_.clear();
        for (size_t i = 0; i < sides.size(); ++i) {
            const Side& sd = sides[i];
            const int32_t e = slots[i];
            Tri& t = tri_[e];
            t = Tri{};
            t.alive = true, t.changed = true;
            t.v = {p, sd.a, sd.b};
            t.nb[1] = sd.outside;
            if (sd.outside) tri_[sd.outside].nb[sd.outsideSide] = e;
            startsAt[sd.a] = e;
            endsAt[sd.b] = e;
            nodeTri_[sd.a] = e, nodeTri_[sd.b] = e;
            made_.push_back(e);
            flips.emplace_back(e, 1);
        }
        nodeTri_[p] = slots[0];
        for (int32_t e : made_) {
            Tri& t = tri_[e];
            auto after = startsAt.find(t.v[2]);  // the fan triangle on side p-b (b-p from its view)
            if (after != startsAt.end()) t.nb[2] = after->second;
            auto before = endsAt.find(t.v[1]);
            if (before != endsAt.end()) t.nb[0] = before->second;
        }
        for (size_t i = sides.size(); i < slots.size(); ++i) tri_[slots[i]].alive = false;
        legalise(flips);
        return p;
    }

    // Lawson flips from the listed sides; new triangles join made_.
    void legalise(std::vector<std::pair<int32_t, int>>& stack) {
        size_t guard = 0;
        const size_t limit = 64 * tri_.size() + 1024;
        while (!stack.empty() && guard++ < limit) {
            const auto [e, s] = stack.back();
            stack.pop_back();
            Tri& t = tri_[e];
            if (!t.alive || fixedSide(e, s)) continue;
            const int32_t n = t.nb[s];
            Tri& u = tri_[n];
            int us = -1;
            for (int j = 0; j < 3; ++j)
                if (u.nb[j] == e) us = j;
            if (us < 0) continue;
            const int32_t a = t.v[s], b = t.v[(s + 1) % 3], c = t.v[(s + 2) % 3];
            const int32_t d = u.v[(us + 2) % 3];
            if (!inCircle(e, w_.XGriD[d], w_.YGriD[d])) continue;
            // the quadrilateral a-d-b-c must be convex for the flip
            if (!(orient(c, a, d) > 0) || !(orient(d, b, c) > 0)) continue;
            const int32_t tA = t.nb[(s + 1) % 3], tB = t.nb[(s + 2) % 3];  // across b-c, c-a
            const int32_t uA = u.nb[(us + 1) % 3], uB = u.nb[(us + 2) % 3];  // across a-d, d-b
            // t becomes (c, a, d), u becomes (d, b, c)
            t.v = {c, a, d};
            t.nb = {tB, uA, n};
            u.v = {d, b, c};
            u.nb = {uB, tA, e};
            t.changed = u.changed = true;
            auto repoint = [&](int32_t x, int32_t from, int32_t to) {
                if (!x) return;
                for (int j = 0; j < 3; ++j)
                    if (tri_[x].nb[j] == from) tri_[x].nb[j] = to;
            };
            repoint(uA, n, e);
            repoint(tA, e, n);
            for (int32_t v : t.v) nodeTri_[v] = e;
            nodeTri_[b] = n;
            if (std::find(made_.begin(), made_.end(), e) == made_.end()) made_.push_back(e);
            if (std::find(made_.begin(), made_.end(), n) == made_.end()) made_.push_back(n);
            stack.emplace_back(e, 0);
            stack.emplace_back(e, 1);
            stack.emplace_back(n, 0);
            stack.emplace_back(n, 1);
        }
    }

    MeshWorkArrays& w_;
    std::vector<Tri> tri_;
    std::unordered_set<uint64_t> lineSides_, quadSides_;
    std::vector<int32_t> nodeTri_;
    std::vector<int32_t> seeds_, cavity_, made_;
    std::vector<std::pair<int32_t, int>> boundary_;
    uint32_t mark_ = 0;
    bool clockwise_ = false;  // the net's triangles run clockwise (a mirrored net)
};

// The nodes the size goal asks for in the window (see estimatedNodes of the
// quality refinement): an equilateral triangle of circumradius r covers 1.3 r^2.
double windowEstimate(const MeshWorkArrays& w) {
    if (w.Nk < 1 || !(w.CircumRadius > 0.0f)) return 0.0;
    double x0 = w.XGriD[1], x1 = x0, y0 = w.YGriD[1], y1 = y0;
    for (int32_t n = 2; n <= w.Nk; ++n) {
        x0 = std::min<double>(x0, w.XGriD[n]), x1 = std::max<double>(x1, w.XGriD[n]);
        y0 = std::min<double>(y0, w.YGriD[n]), y1 = std::max<double>(y1, w.YGriD[n]);
    }
    x0 = std::max<double>(x0, w.XRefineMin), x1 = std::min<double>(x1, w.XRefineMax);
    y0 = std::max<double>(y0, w.YRefineMin), y1 = std::min<double>(y1, w.YRefineMax);
    const double r = w.CircumRadius;
    return std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0) / (0.65 * r * r);
}

}  // namespace

bool RefineWindowNet() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    if (w.MinCircumRadius < 0.0001f) w.MinCircumRadius = 0.0001f;
    if (w.MinAngle < 5.0f) w.MinAngle = 5.0f;
    if (w.CircumRadius == 0.0f) throw plat::VbError(plat::kErrDivisionByZero, "CircumRadius 0");
    const double estimate = windowEstimate(w);
    if (estimate > kLargestNodeEstimate) throw MeshInputError(kSizeTooSmallText);
    const double budget = w.Nk + 8.0 * estimate + 100000.0;
    WindowNet net(w);
    bool stopped = false;
    net.build(wait, stopped);
    if (stopped) {
        net.writeBack();
        return false;
    }
    // divide the line-boundary pieces that reach into the window
    const int32_t pieces = w.LineEdgeCount;
    for (int32_t i = 1; i <= pieces; ++i) {
        const int32_t n1 = w.LineEdges[i][0], n2 = w.LineEdges[i][1];
        const float x1 = w.XGriD[n1], y1 = w.YGriD[n1], x2 = w.XGriD[n2], y2 = w.YGriD[n2];
        if (!net.inWindow(x1, y1) && !net.inWindow(x2, y2)) continue;
        const double L = std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
        const int32_t n = std::max<int32_t>(1, static_cast<int32_t>(std::floor(L / w.CircumRadius + 0.5)));
        int32_t current = i;
        for (int32_t k = 1; k < n; ++k) {
            const float qx = static_cast<float>(x1 + k * (static_cast<double>(x2) - x1) / n);
            const float qy = static_cast<float>(y1 + k * (static_cast<double>(y2) - y1) / n);
            if (!net.inWindow(qx, qy)) continue;
            const int32_t node = net.splitLinePiece(w.LineEdges[current][0], w.LineEdges[current][1], qx, qy);
            if (node <= 0) continue;
            ++w.LineEdgeCount;
            w.LineEdges.push_back({node, w.LineEdges[current][1]});
            w.LineEdges[current][1] = node;
            current = w.LineEdgeCount;
        }
        if (wait.CancelPressed(true)) {
            net.writeBack();
            return false;
        }
    }
    net.legaliseNearWindow();
    const bool done = net.refine(wait, budget);
    net.writeBack();
    return done;
}

}  // namespace vmesh::BasDelaunay
