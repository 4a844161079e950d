// Quality refinement by circumcentre insertion, and the insertion of single
// nodes into a net of triangles and quadrilaterals.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"
#include "mesh/core/predicates.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace vmesh::BasDelaunay {

namespace {

// Takes back the node appended last. The insertion routines call it before they report failure, so
// Nk and both coordinate arrays stay in step.
void popLastNode(MeshWorkArrays& w) {
    --w.Nk;
    w.XGriD.resize(static_cast<size_t>(w.Nk) + 1);
    w.YGriD.resize(static_cast<size_t>(w.Nk) + 1);
}

int32_t corner(const FElementType& e, int j) {  // corner j, cyclic over Type
    const int n = enumValue(e.Type);
    // Adding 4 * n keeps the remainder from going negative: in a triangle, j = 0 gives corner 3
    // and j = 4 gives corner 1. Type must be 3 or 4, as a count of 0 would divide by zero.
    return e.Node[(j - 1 + 4 * n) % n + 1];
}

// Compares both directions, since two neighbours turning the same way run their common side in
// opposite senses and a net may hold either sense.
bool sameSide(const FElementType& e, int j, int32_t a, int32_t b) {
    const int32_t u = corner(e, j), v = corner(e, j + 1);
    return (u == a && v == b) || (u == b && v == a);
}

// Even-odd point-in-polygon test on whole hundredths.
bool regionHolds(const MeshWorkArrays& w, const FElementType& e, double px, double py) {
    const int n = enumValue(e.Type);
    bool in = false;
    for (int i = 1, j = n; i <= n; j = i++) {
        const double xi = std::nearbyint(w.XGriD[e.Node[i]] * 100.0), yi = std::nearbyint(w.YGriD[e.Node[i]] * 100.0);
        const double xj = std::nearbyint(w.XGriD[e.Node[j]] * 100.0), yj = std::nearbyint(w.YGriD[e.Node[j]] * 100.0);
        // The division cannot meet a zero: the first condition holds only when yi and yj differ.
        // px and py must already be in hundredths.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// Probes four points one hundredth off diagonally and accepts when one of them is inside, so a
// point just outside the element still counts. For x = 2.5 the probes lie at 249 and 251.
bool elementHoldsPoint(const MeshWorkArrays& w, const FElementType& e, double x, double y) {
    const double xs = std::nearbyint(x * 100.0), ys = std::nearbyint(y * 100.0);
    return regionHolds(w, e, xs - 1, ys - 1) || regionHolds(w, e, xs + 1, ys - 1) ||
           regionHolds(w, e, xs + 1, ys + 1) || regionHolds(w, e, xs - 1, ys + 1);
}

// P in the element or on its sides, whichever sense its corners run.
bool elementHoldsExactly(const MeshWorkArrays& w, const FElementType& e, double px, double py) {
    const int n = enumValue(e.Type);
    bool left = false, right = false;
    for (int j = 1; j <= n; ++j) {
        const int32_t a = e.Node[j], b = e.Node[j % n + 1];
        const double o = predicates::orient2d(w.XGriD[a], w.YGriD[a], w.XGriD[b], w.YGriD[b], px, py);
        // A point on a side gives o = 0 and sets neither flag. Inside, all nonzero turns agree;
        // outside, both flags get set. An element collapsed onto a line through the point sets
        // none and is refused.
        left = left || o > 0, right = right || o < 0;
    }
    return left != right;
}

double orientOf(const MeshWorkArrays& w, int32_t a, int32_t b, int32_t c) {
    return predicates::orient2d(w.XGriD[a], w.YGriD[a], w.XGriD[b], w.YGriD[b], w.XGriD[c], w.YGriD[c]);
}

// True when the corners make a valid element turning the way `sign` says.
bool validElement(const MeshWorkArrays& w, const FElementType& e, double sign) {
    const double o = ElementOrientation(w, e);
    // ElementOrientation returns 0 for a flat or concave element, so such a one fails for either
    // sign.
    return o * sign > 0.0;
}

FElementType triangle(int32_t a, int32_t b, int32_t c) {
    FElementType e;
    e.Type = ElementType::TriangularElement;
    e.Node[1] = a, e.Node[2] = b, e.Node[3] = c;
    return e;
}

// Resizing can move the elements, so a reference into FElement taken before this call must not be
// used after it.
void growElements(MeshWorkArrays& w, int32_t added) {
    w.NE += added;
    w.FElement.resize(static_cast<size_t>(w.NE) + 1);
    w.Circumcircles.resize(static_cast<size_t>(w.NE) + 1);
}

// Every element behind e moves down by one, so element numbers held by the caller have to be
// corrected.
void removeElement(MeshWorkArrays& w, int32_t e) {
    w.FElement.erase(w.FElement.begin() + e);
    --w.NE;
}

// Cuts quadrilateral q into four triangles around P, then tries to do away with those whose angles
// are too small, by joining them to a neighbour or by cutting the pair anew. Returns P's number,
// or 0 with the node taken off again.
int32_t insertIntoQuadrilateral(MeshWorkArrays& w, int32_t q, int32_t P) {
    const FElementType Q = w.FElement[q];
    // Multiplying by the quadrilateral's own sense lets one test serve clockwise and
    // counter-clockwise corners.
    const double sign = ElementOrientation(w, Q) >= 0 ? 1.0 : -1.0;
    // P must lie strictly inside; on a side, one of the four triangles would have no area.
    for (int j = 1; j <= 4; ++j)
        if (orientOf(w, corner(Q, j), corner(Q, j + 1), P) * sign <= 0) {
            popLastNode(w);
            return 0;
        }
    growElements(w, 3);
    const int32_t NE = w.NE;
    // Puts a triangle into an existing slot but carries over the slot's side entries and Node[0].
    const auto keep = [&](int32_t slot, FElementType t) {
        t.Side[0] = w.FElement[slot].Side[0];
        for (int j = 0; j < 5; ++j) t.Side[j] = w.FElement[slot].Side[j];
        t.Node[0] = w.FElement[slot].Node[0];
        w.FElement[slot] = t;
    };
    // Each triangle takes two corners in the order of Q, so all four turn the way Q does. Three go
    // into new slots and the fourth replaces q.
    w.FElement[NE] = triangle(P, Q.Node[1], Q.Node[2]);
    w.FElement[NE - 1] = triangle(P, Q.Node[2], Q.Node[3]);
    w.FElement[NE - 2] = triangle(P, Q.Node[3], Q.Node[4]);
    keep(q, triangle(P, Q.Node[4], Q.Node[1]));
    const int32_t listed[4] = {NE, NE - 1, NE - 2, q};
    int32_t doomed[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const int32_t t = listed[i];
        double ct = 0;
        const int32_t k = TestTriangleAngles(t, ct);
        if (k == 0) continue;
        const FElementType T = w.FElement[t];
        // k is the corner facing the longest side, e1 and e2 are the ends of that side: k = 2
        // gives nodes 1 and 3, with f = node 2.
        const int32_t e1 = k == 1 ? T.Node[2] : T.Node[1];
        const int32_t e2 = k == 3 ? T.Node[2] : T.Node[3];
        const int32_t f = T.Node[k];
        int32_t m = 0, mj = 0;
        // Looks for another element on the longest side; it may be one of the four new triangles.
        // On the outline of the net there is none, and the triangle stays as it is.
        for (int32_t c = 1; c <= w.NE && !m; ++c) {
            if (c == t) continue;
            const FElementType& C = w.FElement[c];
            const int n = enumValue(C.Type);
            if (n != 3 && n != 4) continue;
            for (int j = 1; j <= n; ++j)
                if (sameSide(C, j, e1, e2)) {
                    m = c, mj = j;
                    break;
                }
        }
        if (!m) continue;
        FElementType M = w.FElement[m];
        const double signM = ElementOrientation(w, M) >= 0 ? 1.0 : -1.0;  // the neighbour keeps its own sense
        if (M.Type == ElementType::TriangularElement) {
            // side (mj, mj + 1): f goes between them
            const int jn = mj % 3 + 1;  // the corner after the side's start, as j in 1..3
            FElementType R = M;
            R.Type = ElementType::QuadrilateralElement;
            if (jn == 1) R.Node[1] = M.Node[1], R.Node[2] = M.Node[2], R.Node[3] = M.Node[3], R.Node[4] = f;
            if (jn == 2) R.Node[1] = M.Node[1], R.Node[2] = f, R.Node[3] = M.Node[2], R.Node[4] = M.Node[3];
            if (jn == 3) R.Node[1] = M.Node[1], R.Node[2] = M.Node[2], R.Node[3] = f, R.Node[4] = M.Node[3];
            if (!validElement(w, R, signM)) continue;
            w.FElement[m] = R;
            // Both slots hold the joined element for now, so the higher one can be erased at the
            // end without losing it. Erasing here would shift the numbers still waiting in listed.
            w.FElement[t] = R;
            doomed[i] = std::max(t, m);
            continue;
        }
        // a quadrilateral: the pentagon cut again into a triangle and a quadrilateral
        const int32_t Mi = corner(M, mj), Mj = corner(M, mj + 1), Mj1 = corner(M, mj + 2), Mj2 = corner(M, mj + 3);
        // TestTriangleAngles reads from the array, so a trial triangle has to be written into slot
        // t; this copy restores it when neither cut is accepted.
        const FElementType before = w.FElement[t];
        bool done = false;
        for (int attempt = 0; attempt < 2 && !done; ++attempt) {
            // The first attempt cuts off f, Mj, Mj1 and puts f in place of Mj in the
            // quadrilateral; the second cuts off Mi, f, Mj2 and puts f in place of Mi.
            FElementType tri = attempt == 0 ? triangle(f, Mj, Mj1) : triangle(Mi, f, Mj2);
            for (int j = 0; j < 5; ++j) tri.Side[j] = before.Side[j];
            FElementType quad = M;
            for (int j = 1; j <= 4; ++j)
                if (M.Node[j] == (attempt == 0 ? Mj : Mi)) quad.Node[j] = f;
            if (!validElement(w, tri, sign) || !validElement(w, quad, signM)) continue;
            w.FElement[t] = tri;
            double c2 = 0;
            // Refuses a triangle that is still too sharp and has a larger cosine, meaning a
            // smaller angle, than the one it would replace.
            if (TestTriangleAngles(t, c2) != 0 && c2 > ct) continue;
            w.FElement[m] = quad;
            done = true;
        }
        if (!done) w.FElement[t] = before;
    }
    // Erasing shifts the later elements, so the numbers still to be erased follow: with 7 and 9
    // listed, 9 becomes 8 once 7 is gone.
    for (int i = 0; i < 4; ++i) {
        if (!doomed[i]) continue;
        removeElement(w, doomed[i]);
        for (int j = i + 1; j < 4; ++j)
            if (doomed[j] > doomed[i]) --doomed[j];
    }
    return w.Nk;
}

// Corners of a triangle in counter-clockwise order (a net may hold either sense).
std::array<int32_t, 3> ccwCorners(const MeshWorkArrays& w, const FElementType& E) {
    // Swapping corners 2 and 3 reverses the sense; the in-circle test and the outline of the
    // cavity both depend on this order.
    if (orientOf(w, E.Node[1], E.Node[2], E.Node[3]) < 0) return {E.Node[1], E.Node[3], E.Node[2]};
    return {E.Node[1], E.Node[2], E.Node[3]};
}

// P counts as on the line a-b when its distance from it is within the
// rounding of single-precision coordinates (a circumcentre on a side).
bool onLineOf(const MeshWorkArrays& w, int32_t a, int32_t b, double o) {
    const double ax = w.XGriD[a], ay = w.YGriD[a], bx = w.XGriD[b], by = w.YGriD[b];
    const double len = std::hypot(bx - ax, by - ay);
    // P is taken to be the last node, so this works only while that node is being inserted.
    const double px = w.XGriD[w.Nk], py = w.YGriD[w.Nk];
    const double size = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by), std::fabs(px), std::fabs(py)});
    const double tol = 4.0 * std::numeric_limits<float>::epsilon() * size + 1e-9 * len;
    // o is twice the area, so its size over len is the distance; multiplying instead avoids
    // dividing by a zero length. At coordinates near 100 the tolerance is about 0.00005.
    return std::fabs(o) <= tol * len;
}

// Builds a cavity from triangle T and those side neighbours whose circumcircle holds P, then fills
// it with triangles from P to each outline side. The search does not spread beyond the direct
// neighbours. Returns P's number, or 0 with the node taken off.
int32_t insertIntoTriangle(MeshWorkArrays& w, int32_t T, int32_t P) {
    const FElementType t0 = w.FElement[T];
    const double px = w.XGriD[P], py = w.YGriD[P];
    ElementStack(-1);
    std::vector<int32_t> cavity;
    for (int32_t e = 1; e <= w.NE; ++e) {
        const FElementType& E = w.FElement[e];
        if (E.Type != ElementType::TriangularElement) continue;
        bool touches = e == T;
        for (int j = 1; j <= 3 && !touches; ++j)
            touches = sameSide(E, j, t0.Node[1], t0.Node[2]) || sameSide(E, j, t0.Node[2], t0.Node[3]) ||
                      sameSide(E, j, t0.Node[3], t0.Node[1]);
        if (!touches) continue;
        ComputeCircumcircle(e);
        // T holds P already, so it joins without a circle test.
        if (e == T) {
            cavity.push_back(e);
            continue;
        }
        // inside or on the circle (exact), or beyond it by the cavity tolerance
        const auto& c = w.Circumcircles[e];
        const double d2 = (px - c[0]) * (px - c[0]) + (py - c[1]) * (py - c[1]);
        const double r2 = c[2];
        // The tolerance is on squared distances and capped: 0.0001 for r2 = 100, but 0.001 instead
        // of 0.01 for r2 = 10000.
        bool in = r2 > 0.0 && !(d2 - r2 > std::min(0.001, 1e-6 * r2));
        // The computed circle carries rounding, so a miss is checked again from the corners
        // themselves.
        if (!in && r2 > 0.0) {
            const auto k = ccwCorners(w, E);
            in = predicates::incircle(w.XGriD[k[0]], w.YGriD[k[0]], w.XGriD[k[1]], w.YGriD[k[1]], w.XGriD[k[2]],
                                      w.YGriD[k[2]], px, py) >= 0.0;
        }
        if (in) cavity.push_back(e);
    }
    struct Row {
        // 0 for an outline side that gets a triangle, -1 for a side inside the cavity, met twice,
        // and 1 for an outer side on which P lies.
        int flag;
        int32_t a, b, owner;
    };
    std::vector<Row> rows;
    // Each round builds the outline anew and drops at most one triangle, because a dropped
    // triangle's shared side becomes outline again and must be tested too. If the last round still
    // has one to drop, the insertion fails.
    for (int round = 0; round < 8; ++round) {
        rows.clear();
        for (int32_t e : cavity) {
            // sides in the counter-clockwise sense of each triangle
            const auto k = ccwCorners(w, w.FElement[e]);
            for (int j = 0; j < 3; ++j) {
                const int32_t a = k[j], b = k[(j + 1) % 3];
                bool met = false;
                for (Row& r : rows)
                    if ((r.a == a && r.b == b) || (r.a == b && r.b == a)) r.flag = -1, met = true;
                if (!met) rows.push_back({0, a, b, e});
            }
        }
        int32_t drop = 0;
        for (Row& r : rows) {
            if (r.flag) continue;
            // The sides run counter-clockwise, so P must be to the left of each and clear of its
            // line; otherwise the new triangle would be inverted or flat.
            const double o = orientOf(w, r.a, r.b, P);
            const bool on = onLineOf(w, r.a, r.b, o);
            if (o > 0 && !on) continue;
            // A neighbour can be given up, but T cannot, as it is the element that P lies in.
            if (r.owner != T) {
                drop = r.owner;
                break;
            }
            // P on a side of its own triangle: allowed only on the outside of the net
            bool shared = false;
            for (int32_t e = 1; e <= w.NE && !shared; ++e) {
                if (e == T) continue;
                const FElementType& E = w.FElement[e];
                const int n = enumValue(E.Type);
                if (n != 3 && n != 4) continue;
                for (int j = 1; j <= n; ++j) shared = shared || sameSide(E, j, r.a, r.b);
            }
            // Gives up when another element borders the side, or when P lies beyond it by more
            // than the tolerance.
            if (shared || !on) {
                // No element has been changed up to this point, so taking the node off is enough
                // to undo the attempt.
                popLastNode(w);
                return 0;
            }
            r.flag = 1;  // no triangle on this side
        }
        if (!drop) break;
        cavity.erase(std::find(cavity.begin(), cavity.end(), drop));
        if (round == 7) {
            popLastNode(w);
            return 0;
        }
    }
    // Offers the cavity's slots for reuse, so the old triangles are overwritten and nothing has to
    // be erased.
    for (int32_t e : cavity) ElementStack(e);
    for (const Row& r : rows) {
        if (r.flag) continue;
        int32_t slot = ElementStack(0);
        // Once the freed slots are used up, the net grows. T alone has three outline sides, one
        // slot and two additions; T with one neighbour has four sides, two slots and again two
        // additions.
        if (slot == 0) {
            growElements(w, 1);
            slot = w.NE;
        }
        // Taken after growElements, which may have moved the array.
        FElementType& E = w.FElement[slot];
        E.Type = ElementType::TriangularElement;
        E.Node[1] = P, E.Node[2] = r.a, E.Node[3] = r.b;
        ComputeCircumcircle(slot);
    }
    ElementStack(-1);
    return w.Nk;
}

}  // namespace

const char* const kSizeTooSmallText = "قطر دائرة العنصر صغير جداً بالنسبة إلى أبعاد البلاطة، يرجى زيادته!";

// Only the upper limit is refused here; InsertNodeInNet raises an angle below 5 to 5.
void CheckRefinementSettings() {
    if (MeshWork().MinAngle > kLargestMinAngle)
        throw MeshInputError("الزاوية الصغرى للعناصر يجب أن تكون بين 0 و 34 درجة!");
}

namespace {


// The nodes that the size goal asks for over the nodes' extent (in window
// mode the window): an equilateral triangle of circumradius r covers
// 1.3 r^2, and a net has about half as many nodes as triangles.
double estimatedNodes(const MeshWorkArrays& w, int32_t WindowMode) {
    const int32_t first = WindowMode == 0 ? 5 : 1;  // not the corners of the enclosing rectangle
    // Without a positive size goal the estimate is 0, and the caller's node budget then rests on
    // its fixed part.
    if (w.Nk < first || !(w.CircumRadius > 0.0f)) return 0.0;
    double x0 = w.XGriD[first], x1 = x0, y0 = w.YGriD[first], y1 = y0;
    for (int32_t n = first + 1; n <= w.Nk; ++n) {
        x0 = std::min<double>(x0, w.XGriD[n]), x1 = std::max<double>(x1, w.XGriD[n]);
        y0 = std::min<double>(y0, w.YGriD[n]), y1 = std::max<double>(y1, w.YGriD[n]);
    }
    if (WindowMode != 0) {
        // A window that misses the nodes' extent gives a negative width or height here, which the
        // area below takes as 0.
        x0 = std::max<double>(x0, w.XRefineMin), x1 = std::min<double>(x1, w.XRefineMax);
        y0 = std::max<double>(y0, w.YRefineMin), y1 = std::min<double>(y1, w.YRefineMax);
    }
    const double area = std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0);
    const double r = w.CircumRadius;
    // An extent of 10 by 10 with r = 1 gives 100 / 0.65, about 154 nodes.
    return area / (0.65 * r * r);
}

}  // namespace

// Goes over the triangles in passes, placing a node at the circumcentre of each one that is too
// sharp or too large, until a pass adds no node, the user cancels or the node budget is exceeded.
// Mode 0 inserts through FindOrAddNode and InsertNode, other modes through InsertNodeInNet.
void RefineBadTriangles(int32_t WindowMode) {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    // The cosine falls as the angle grows, so an angle is too small when its cosine exceeds c0:
    // for a minimum of 30 degrees c0 is about 0.866, and 20 degrees gives 0.940.
    const double c0 = std::cos(w.MinAngle * kDegToRad);
    const double rmax2 = static_cast<double>(w.CircumRadius) * w.CircumRadius;
    // The work is bounded: a size goal far below the slab's size is refused at
    // once, and a refinement that runs past several times the nodes its size
    // goal asks for (small angles it cannot mend) ends with a message.
    const double estimate = estimatedNodes(w, WindowMode);
    if (estimate > kLargestNodeEstimate) throw MeshInputError(kSizeTooSmallText);
    // 100 nodes at the start and an estimate of 1000 allow 108100 nodes.
    const double budget = w.Nk + 8.0 * estimate + 100000.0;
    for (;;) {
        // The pass covers the elements present at its start; those added on the way wait for the
        // next one.
        const int32_t nkStart = w.Nk, neStart = w.NE;
        wait.SetProgressBar(w.NE);
        // In mode 0 this loop computes no circles, so they must be in place before the call.
        if (WindowMode != 0) {
            w.Circumcircles.resize(static_cast<size_t>(w.NE) + 1);
            for (int32_t e = 1; e <= w.NE; ++e)
                if (w.FElement[e].Type == ElementType::TriangularElement) ComputeCircumcircle(e);
        }
        for (int32_t e = 1; e <= neStart; ++e) {
            // An insertion into a quadrilateral can join elements and lower NE during the pass, so
            // e is checked against the current count as well.
            if (e <= w.NE && w.FElement[e].Type == ElementType::TriangularElement &&
                IsCircumcentreInWindow(e, WindowMode)) {
                const FElementType& E = w.FElement[e];
                double c1, c2, c3;
                int32_t longest;
                GetTriangleAngles(w.XGriD[E.Node[1]], w.XGriD[E.Node[2]], w.XGriD[E.Node[3]], w.YGriD[E.Node[1]],
                                  w.YGriD[E.Node[2]], w.YGriD[E.Node[3]], c1, c2, c3, longest);
                // A copy, since the insertion below may resize the array of circles.
                const auto circle = w.Circumcircles[e];
                const bool bad = c1 > c0 || c2 > c0 || c3 > c0 || circle[2] > rmax2;
                // A triangle whose circumradius is at or below the minimum stays even if its
                // angles are bad; without this floor, sharp corners would be cut ever finer.
                if (bad && circle[2] > static_cast<double>(w.MinCircumRadius) * w.MinCircumRadius) {
                    if (WindowMode != 0) {
                        // InsertNodeInNet expects the candidate as the last node and removes it
                        // again if it finds no place for it.
                        ++w.Nk;
                        w.XGriD.push_back(circle[0]);
                        w.YGriD.push_back(circle[1]);
                        InsertNodeInNet();
                    } else {
                        const int32_t before = w.Nk;
                        const int32_t n = FindOrAddNode(circle[0], circle[1], true);
                        // A lower number means that an existing node was found, which must not be
                        // inserted a second time.
                        if (n == before + 1) InsertNode(n);
                    }
                    if (w.Nk > budget)
                        throw MeshInputError(
                            "تعذر الوصول إلى جودة العناصر المطلوبة، يرجى زيادة أقل قطر دائرة للعنصر أو تقليل أقل زاوية!");
                }
            }
            if (wait.CancelPressed(true)) return;
        }
        if (wait.CancelPressed(false)) return;
        // Rejected candidates are taken off again, so an unchanged count means that another pass
        // would gain nothing.
        if (w.Nk == nkStart) return;
    }
}

// Places the last node of the arrays into the element that holds it. Returns its number on
// success, the number of an older node that lies too near, or 0 when it could not be placed; in
// the last two cases the node is gone from the arrays.
int32_t InsertNodeInNet() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    // These lower limits are written back to the shared settings, so they hold for later calls
    // too.
    if (w.MinCircumRadius < 0.0001f) w.MinCircumRadius = 0.0001f;
    if (w.MinAngle < 5.0f) w.MinAngle = 5.0f;
    const int32_t P = w.Nk;
    const float px = w.XGriD[P], py = w.YGriD[P];
    // With a minimum radius of 0.5, a node closer than 0.25 stands in for the new one. The first
    // such node by number is returned, which need not be the nearest.
    const float dmin = w.MinCircumRadius * 0.5f;
    for (int32_t i = 1; i < P; ++i) {
        const float d = std::sqrt((w.XGriD[i] - px) * (w.XGriD[i] - px) + (w.YGriD[i] - py) * (w.YGriD[i] - py));
        if (d < dmin) {
            popLastNode(w);
            return i;
        }
    }
    // The insertion computes circles by element number, so every element needs a slot first.
    if (w.Circumcircles.size() < static_cast<size_t>(w.NE) + 1) w.Circumcircles.resize(static_cast<size_t>(w.NE) + 1);
    // the element that holds P (its closure), else the first that holds it within the hundredths tolerance
    for (int32_t e = 1; e <= w.NE; ++e) {
        const FElementType& E = w.FElement[e];
        const int n = enumValue(E.Type);
        // The first element that holds P decides: if the insertion there fails, its 0 is returned
        // and no other element is tried. On a common side the lower number comes first.
        if ((n == 3 || n == 4) && elementHoldsExactly(w, E, px, py)) {
            if (n == 3) return insertIntoTriangle(w, e, P);
            return insertIntoQuadrilateral(w, e, P);
        }
    }
    // Reached when no element holds P exactly, as when rounding has put it just outside the
    // outline.
    for (int32_t e = 1; e <= w.NE; ++e) {
        const FElementType& E = w.FElement[e];
        const int n = enumValue(E.Type);
        if ((n == 3 || n == 4) && elementHoldsPoint(w, E, px, py)) {
            if (n == 3) return insertIntoTriangle(w, e, P);
            return insertIntoQuadrilateral(w, e, P);
        }
        if (wait.CancelPressed(false)) {
            popLastNode(w);
            return 0;
        }
    }
    popLastNode(w);
    return 0;
}

// Returns the corner facing the longest side when some angle is below the minimum, else 0.
// SmallestAngleCos is written only in the first case, so callers must look at the result before
// using it.
int32_t TestTriangleAngles(int32_t Element, double& SmallestAngleCos) {
    const MeshWorkArrays& w = MeshWork();
    const FElementType& E = w.FElement[Element];
    if (E.Type != ElementType::TriangularElement) return 0;
    const double c0 = std::cos(w.MinAngle * kDegToRad);
    double c1, c2, c3;
    int32_t longest;
    GetTriangleAngles(w.XGriD[E.Node[1]], w.XGriD[E.Node[2]], w.XGriD[E.Node[3]], w.YGriD[E.Node[1]],
                      w.YGriD[E.Node[2]], w.YGriD[E.Node[3]], c1, c2, c3, longest);
    if (!(c1 > c0 || c2 > c0 || c3 > c0)) return 0;
    // The largest cosine belongs to the smallest angle.
    double m = c1;
    if (c2 > m) m = c2;
    if (c3 > m) m = c3;
    SmallestAngleCos = m;
    return longest;
}

// Finds the cosine at each corner from the dot product of its two sides, and the corner that faces
// the longest side. a, b and c are the sides facing corners 1, 2 and 3.
void GetTriangleAngles(float X1, float X2, float X3, float Y1, float Y2, float Y3, double& Cos1, double& Cos2,
                       double& Cos3, int32_t& LongestSideCorner) {
    const float a = std::hypot(X2 - X3, Y2 - Y3), b = std::hypot(X3 - X1, Y3 - Y1), c = std::hypot(X1 - X2, Y1 - Y2);
    const float product = a * b * c;
    if (product == 0.0f) {
        MeshWorkArrays& w = MeshWork();
        // The flag lives in the shared arrays, so the message is shown once and not again for
        // every triangle tested.
        if (!w.ZeroSideReported) {
            w.ZeroSideReported = true;
            plat::msgBox("عنصر أو اكثر له ضلع طوله صفر.", plat::vbOKOnly);
        }
    }
    // On a tie the lower corner wins, since b and c must be strictly longer to take over.
    LongestSideCorner = 1;
    if (b > a) LongestSideCorner = 2;
    if (c > a && c > b) LongestSideCorner = 3;
    if (product != 0.0f) {
        // For corners (0,0), (3,0), (0,4) the sides are a = 5, b = 4, c = 3, so Cos1 = 0 / 12 = 0
        // and Cos2 = 9 / 15 = 0.6.
        Cos1 = ((static_cast<double>(X2) - X1) * (X3 - X1) + (static_cast<double>(Y2) - Y1) * (Y3 - Y1)) /
               (static_cast<double>(b) * c);
        Cos2 = ((static_cast<double>(X1) - X2) * (X3 - X2) + (static_cast<double>(Y1) - Y2) * (Y3 - Y2)) /
               (static_cast<double>(a) * c);
        Cos3 = ((static_cast<double>(X1) - X3) * (X2 - X3) + (static_cast<double>(Y1) - Y3) * (Y2 - Y3)) /
               (static_cast<double>(a) * b);
        return;
    }
    Cos1 = Cos2 = Cos3 = 0.0;
    // The corner facing a side of no length has an angle of 0 and so cosine 1, which makes the
    // triangle fail the minimum angle instead of dividing by zero.
    if (a == 0.0f) Cos1 = 1.0;
    else if (b == 0.0f) Cos2 = 1.0;
    else Cos3 = 1.0;
}

}  // namespace vmesh::BasDelaunay
