// Splitting of surfaces that cut through each other.
#include <algorithm>
#include <cmath>

#include "analysis/three_d/cls3d_graphics.h"
#include "analysis/three_d/three_d_internal.h"

namespace three_d {

// Cuts surfaces that pass through each other, so that the pieces can be put into a drawing order.
// DivideIntersectedSurface first looks for overlap on the screen, using the outlines, boxes and
// regions made from the turned vertices. It then intersects the edges of one surface with the
// plane of the other in the unturned coordinates. The unturned and turned vertex lists share their
// numbering and must grow together. Pieces go back into the surface list while it is being walked,
// so later passes test them too.
std::vector<gdi::Point> outline(const std::vector<Vec3>& turned, const FVertex& s) {
    checkSurface(s);
    std::vector<gdi::Point> pts(static_cast<size_t>(s.Count));
    for (int32_t k = 1; k <= s.Count; ++k) {
        const Vec3& p = vertexAt(turned, s.Vert[static_cast<size_t>(k)]);
        pts[static_cast<size_t>(k - 1)] = gdi::Point{roundEven(p.X), roundEven(p.Y)};
    }
    return pts;
}

// The caller owns the region and must delete it; an outline without points gives 0.
gdi::HRGN outlineRegion(const std::vector<gdi::Point>& pts) {
    if (pts.empty()) return 0;
    return gdi::CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), gdi::ALTERNATE);
}

// With fewer than three points there is no area, and the box keeps its empty mark.
IBox outlineBox(const std::vector<gdi::Point>& pts) {
    IBox b;
    if (pts.size() < 3) return b;
    b.empty = false;
    b.l = b.r = pts[0].x;
    b.t = b.b = pts[0].y;
    for (const gdi::Point& p : pts) {
        b.l = std::min(b.l, p.x), b.r = std::max(b.r, p.x);
        b.t = std::min(b.t, p.y), b.b = std::max(b.b, p.y);
    }
    return b;
}

}  // namespace three_d

using namespace three_d;

namespace {

// An absolute tolerance, used alike for coordinates, distances from a plane and components of unit
// normals.
constexpr double kTol = 0.0001;

bool samePoint(const Vec3& p, const Vec3& q) {
    return std::fabs(p.X - q.X) < kTol && std::fabs(p.Y - q.Y) < kTol && std::fabs(p.Z - q.Z) < kTol;
}

bool within(double p, double q, double r) {
    return p >= std::min(q, r) - kTol && p <= std::max(q, r) + kTol;
}

// Tests only the box around q and r, not whether p lies on their line. That is enough here because
// the caller computes p on that line.
bool pointWithinSegment(const Vec3& p, const Vec3& q, const Vec3& r) {
    if (samePoint(p, q) || samePoint(p, r)) return true;
    return within(p.X, q.X, r.X) && within(p.Y, q.Y, r.Y) && within(p.Z, q.Z, r.Z);
}

double dot(const Vec3& a, const Vec3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

// Drops a corner equal to the one before it (not the last against the
// first); newPos maps an old edge position to its position afterwards.
bool removeRepeatedVertices(FVertex& s, std::vector<int32_t>* newPos = nullptr) {
    const int32_t n0 = s.Count;
    std::vector<int32_t> orig(static_cast<size_t>(std::max(n0, 0)) + 1);
    for (int32_t p = 0; p <= n0; ++p) orig[static_cast<size_t>(p)] = p;
    for (int32_t k = 1; k <= n0 - 1; ++k) {
        if (k >= s.Count) break;
        if (s.Vert[static_cast<size_t>(k)] == s.Vert[static_cast<size_t>(k + 1)]) {
            // entries k + 1..Count move down: the corner left at k carries the second's edge kind
            for (int32_t m = k; m < s.Count; ++m) {
                s.Vert[static_cast<size_t>(m)] = s.Vert[static_cast<size_t>(m + 1)];
                s.Edge[static_cast<size_t>(m)] = s.Edge[static_cast<size_t>(m + 1)];
                orig[static_cast<size_t>(m)] = orig[static_cast<size_t>(m + 1)];
            }
            // Only Count shrinks; Vert and Edge keep their length, with stale entries behind the
            // new end.
            --s.Count;
        }
    }
    if (newPos) {
        // A dropped position takes the new position of the next surviving one, hence the walk from
        // the back. Corners 7, 7, 9, 4 become 7, 9, 4, and old positions 1, 2, 3, 4 map to 1, 1,
        // 2, 3.
        newPos->assign(static_cast<size_t>(std::max(n0, 0)) + 2, 0);
        for (int32_t q = 1; q <= s.Count; ++q) (*newPos)[static_cast<size_t>(orig[static_cast<size_t>(q)])] = q;
        for (int32_t p = n0; p >= 1; --p)
            if ((*newPos)[static_cast<size_t>(p)] == 0)
                (*newPos)[static_cast<size_t>(p)] = p < n0 ? (*newPos)[static_cast<size_t>(p + 1)] : std::max(1, s.Count);
    }
    // True means that no area is left and the caller must discard the surface.
    return s.Count < 3;
}

// A crossing of one edge with the other plane. A vertex of 0 means the point is not in the vertex
// lists yet; edge e runs from corner e to the next one.
struct CutEntry {
    Vec3 point;
    int32_t vertex = 0;
    int32_t edge = 0;
};

}  // namespace

void Cls3dGraphics::DivideIntersectedSurface(std::vector<Vec3>& Vertx, std::vector<Vec3>& RotatedVertx,
                                             std::vector<FVertex>& SurfaceVertex, int32_t LastGenerationID) {
    try {
        int32_t nV = upperBound(Vertx.size());
        int32_t nS = upperBound(SurfaceVertex.size());
        int32_t nextGeneration = LastGenerationID;
        bool cleanUp = false;
        std::vector<CutEntry> cuts;
        for (int32_t i = 1; i <= nS; ++i) {
            // the outline of surface i as it is when its pass starts
            const std::vector<gdi::Point> outerPts = outline(RotatedVertx, SurfaceVertex[static_cast<size_t>(i)]);
            const IBox outerBox = outlineBox(outerPts);
            gdi::HRGN outer = 0;
            bool outerMade = false;
            // Pieces appended during this pass are not compared with surface i now. The outer loop
            // reads nS afresh and reaches them later.
            const int32_t bound = nS;
            for (int32_t j = i + 1; j <= bound && j <= nS; ++j) {
                cuts.clear();
                // These references become invalid when SurfaceVertex grows, so they are used only
                // before the cutting, which fetches its surfaces again by index.
                const FVertex& si = SurfaceVertex[static_cast<size_t>(i)];
                const FVertex& sj = SurfaceVertex[static_cast<size_t>(j)];
                // Pieces inherit the id of their surface, so this also keeps the pieces of one
                // body from being cut against each other.
                if (sj.GenerationID == si.GenerationID) continue;
                if (!si.Dividable && !sj.Dividable) continue;
                // Surface a is the one to be cut and b only lends its plane. Surface i is
                // preferred, and j is cut only when i may not be divided.
                const int32_t a = si.Dividable ? i : j;
                const int32_t b = si.Dividable ? j : i;
                // overlap on the screen: outlines whose boxes do not meet cannot overlap
                const std::vector<gdi::Point> innerPts = outline(RotatedVertx, sj);
                if (!ExhaustivePairs && !boxesMeet(outerBox, outlineBox(innerPts))) continue;
                // The region of surface i is built on first need and reused for every j, even
                // after i has been cut in this pass.
                if (!outerMade) {
                    outer = outlineRegion(outerPts);
                    outerMade = true;
                }
                const gdi::HRGN inner = outlineRegion(innerPts);
                // The intersection replaces the contents of inner, so outer stays intact for the
                // next j.
                const int kind = (inner && outer) ? gdi::CombineRgn(inner, inner, outer, gdi::RGN_AND) : gdi::RGN_ERROR;
                if (inner) gdi::DeleteObject(inner);
                // Only an overlap made of more than one rectangle goes on; an empty one, a single
                // rectangle or an error ends the pair.
                if (kind != gdi::COMPLEXREGION) continue;

                PlaneData pa, pb;
                PlanParameter(Vertx, SurfaceVertex[static_cast<size_t>(a)], pa);
                PlanParameter(Vertx, SurfaceVertex[static_cast<size_t>(b)], pb);
                // Parallel planes have no crossing line. Absolute values are compared so that
                // normals facing opposite ways, such as (0,0,1) and (0,0,-1), count as parallel
                // too.
                if (std::fabs(std::fabs(pa.Normal.X) - std::fabs(pb.Normal.X)) <= kTol &&
                    std::fabs(std::fabs(pa.Normal.Y) - std::fabs(pb.Normal.Y)) <= kTol &&
                    std::fabs(std::fabs(pa.Normal.Z) - std::fabs(pb.Normal.Z)) <= kTol)
                    continue;

                {
                    const FVertex& A = SurfaceVertex[static_cast<size_t>(a)];
                    const int32_t c = A.Count;
                    for (int32_t e = 1; e <= c; ++e) {
                        const int32_t k1 = A.Vert[static_cast<size_t>(e)];
                        const int32_t k2 = A.Vert[static_cast<size_t>(e == c ? 1 : e + 1)];
                        const Vec3 p1 = vertexAt(Vertx, k1), p2 = vertexAt(Vertx, k2);
                        const bool on1 = std::fabs(dot(pb.Normal, p1) - pb.H) < kTol;
                        const bool on2 = std::fabs(dot(pb.Normal, p2) - pb.H) < kTol;
                        // The whole edge lies in the other plane, so the pair is given up: an
                        // empty list leads to no cut below.
                        if (on1 && on2) {
                            cuts.clear();
                            break;
                        }
                        Vec3 d{p1.X - p2.X, p1.Y - p2.Y, p1.Z - p2.Z};
                        const double len = std::sqrt(dot(d, d));
                        if (len != 0) d = Vec3{d.X / len, d.Y / len, d.Z / len};
                        const double s = dot(d, pb.Normal);
                        if (s == 0) continue;
                        // d is the unit vector from p2 to p1 and t the signed distance along it
                        // from p1. For p1 (0,0,0), p2 (4,0,0) and the plane X = 1, s is -1 and t
                        // is -1, which gives the point (1,0,0). Edges of zero length or parallel
                        // to the plane have s = 0 and were skipped.
                        const double t = (pb.H - dot(pb.Normal, p1)) / s;
                        const Vec3 x{p1.X + t * d.X, p1.Y + t * d.Y, p1.Z + t * d.Z};
                        if (!pointWithinSegment(x, p1, p2)) continue;
                        CutEntry ce{x, 0, e};
                        // A crossing at an existing corner reuses that vertex. Both edges meeting
                        // there find it, so the second hit is dropped below.
                        if (samePoint(x, p1)) ce.vertex = k1;
                        if (samePoint(x, p2)) ce.vertex = k2;
                        if (ce.vertex != 0 &&
                            std::any_of(cuts.begin(), cuts.end(), [&](const CutEntry& o) { return o.vertex == ce.vertex; }))
                            continue;
                        cuts.push_back(ce);
                    }
                }
                const int32_t depth = static_cast<int32_t>(cuts.size());
                // A single crossing only touches the plane at a corner and separates nothing.
                if (depth <= 1) continue;
                // Crossings are paired from the outside in: of four, the first goes with the last,
                // then the second with the third. With three, h is 2 and the middle one is paired
                // with itself, which is why the two entries are compared by address below.
                const int32_t h = static_cast<int32_t>(std::nearbyint(depth / 2.0));
                for (int32_t m = 1; m <= h; ++m) {
                    CutEntry& em = cuts[static_cast<size_t>(m - 1)];
                    CutEntry& en = cuts[static_cast<size_t>(depth - m)];
                    FVertex& A0 = SurfaceVertex[static_cast<size_t>(a)];
                    // Edge numbers were shifted by the previous round; a pair no longer in order
                    // or outside the surface ends the cutting.
                    if (em.edge < 1 || en.edge < em.edge || en.edge > A0.Count) break;
                    const int32_t extra = (em.vertex == 0 ? 1 : 0) + (&em != &en && en.vertex == 0 ? 1 : 0);
                    // Checked before anything is changed, so a full list never leaves a half-made
                    // cut behind.
                    if (nV + extra > 32767 || nS + 1 > 32767) {  // the lists are full: no more cuts
                        if (outer) gdi::DeleteObject(outer);
                        return;
                    }
                    // A cut through an existing corner puts that corner into a piece twice, so
                    // repeated corners must be removed. The flag then stays set for the rest of
                    // the call.
                    if (em.vertex != 0 || en.vertex != 0) cleanUp = true;
                    for (CutEntry* ce : {&em, &en}) {
                        if (ce->vertex != 0) continue;
                        ++nV;
                        Vertx.resize(static_cast<size_t>(nV) + 1);
                        RotatedVertx.resize(static_cast<size_t>(nV) + 1);
                        Vertx[static_cast<size_t>(nV)] = ce->point;
                        // The new point is turned at once, so that the same index is valid in both
                        // vertex lists.
                        RotatVec3(Vertx[static_cast<size_t>(nV)], RotatedVertx[static_cast<size_t>(nV)]);
                        ce->vertex = nV;
                    }
                    ++nS;
                    SurfaceVertex.resize(static_cast<size_t>(nS) + 1);
                    FVertex& A = SurfaceVertex[static_cast<size_t>(a)];
                    // The id is given before the surface is copied, so both pieces carry it.
                    if (A.GenerationID == 0) A.GenerationID = ++nextGeneration;
                    const int32_t c = A.Count, e_m = em.edge, e_n = en.edge, w_m = em.vertex, w_n = en.vertex;
                    FVertex outerPiece = A, middle = A;
                    // A square cut on edges 1 and 3 gives an outer piece of 1 + 2 + 4 - 3 = 4
                    // corners (corner 1, both cut points, corner 4) and a middle piece of 3 - 1 +
                    // 2 = 4 (first cut point, corners 2 and 3, second cut point).
                    outerPiece.Count = e_m + 2 + c - e_n;
                    outerPiece.Vert.assign(static_cast<size_t>(outerPiece.Count) + 1, 0);
                    outerPiece.Edge.assign(static_cast<size_t>(outerPiece.Count) + 1, EdgeType::OuterEdge);
                    int32_t p = 0;
                    auto put = [&p](FVertex& f, int32_t v, EdgeType k) {
                        ++p;
                        f.Vert[static_cast<size_t>(p)] = v;
                        f.Edge[static_cast<size_t>(p)] = k;
                    };
                    for (int32_t k = 1; k <= e_m; ++k) put(outerPiece, A.Vert[static_cast<size_t>(k)], A.Edge[static_cast<size_t>(k)]);
                    // The new side along the cut is an outer edge and gets drawn. The shortened
                    // remains of the cut edges keep the kind they had.
                    put(outerPiece, w_m, EdgeType::OuterEdge);
                    put(outerPiece, w_n, A.Edge[static_cast<size_t>(e_n)]);
                    for (int32_t k = e_n + 1; k <= c; ++k) put(outerPiece, A.Vert[static_cast<size_t>(k)], A.Edge[static_cast<size_t>(k)]);
                    middle.Count = e_n - e_m + 2;
                    middle.Vert.assign(static_cast<size_t>(middle.Count) + 1, 0);
                    middle.Edge.assign(static_cast<size_t>(middle.Count) + 1, EdgeType::OuterEdge);
                    p = 0;
                    put(middle, w_m, A.Edge[static_cast<size_t>(e_m)]);
                    for (int32_t k = e_m + 1; k <= e_n; ++k) put(middle, A.Vert[static_cast<size_t>(k)], A.Edge[static_cast<size_t>(k)]);
                    put(middle, w_n, EdgeType::OuterEdge);
                    SurfaceVertex[static_cast<size_t>(nS)] = std::move(outerPiece);
                    // The middle piece takes the place of surface a because the remaining
                    // crossings lie on it, and the next round cuts slot a again.
                    SurfaceVertex[static_cast<size_t>(a)] = std::move(middle);
                    // later entries lie on the middle piece: edge e of A is edge e - e_m + 1 there
                    std::vector<int32_t> newPos;
                    bool middleGone = false;
                    if (cleanUp) {
                        FVertex& mid = SurfaceVertex[static_cast<size_t>(a)];
                        // The middle piece has collapsed, so the outer piece is copied into slot a
                        // and the appended entry is removed; the surface count is as before the
                        // cut.
                        if (removeRepeatedVertices(mid, &newPos)) {
                            FVertex& last = SurfaceVertex[static_cast<size_t>(nS)];
                            removeRepeatedVertices(last);
                            last.Vert.resize(static_cast<size_t>(last.Count) + 1);
                            last.Edge.resize(static_cast<size_t>(last.Count) + 1);
                            SurfaceVertex[static_cast<size_t>(a)] = last;
                            --nS;
                            SurfaceVertex.resize(static_cast<size_t>(nS) + 1);
                            middleGone = true;
                        } else if (removeRepeatedVertices(SurfaceVertex[static_cast<size_t>(nS)])) {
                            // Here the outer piece collapsed, so only the middle piece in slot a
                            // is kept.
                            --nS;
                            SurfaceVertex.resize(static_cast<size_t>(nS) + 1);
                        }
                    }
                    if (middleGone) break;  // the remaining cut points lay on a piece without area
                    for (int32_t k = m + 1; k <= depth - m; ++k) {
                        CutEntry& ce = cuts[static_cast<size_t>(k - 1)];
                        // If the first cut was on edge 3, a crossing on old edge 4 is now on edge
                        // 2 of the middle piece. Where repeated corners were removed, newPos
                        // corrects the number once more.
                        int32_t e = ce.edge - e_m + 1;
                        if (!newPos.empty() && e >= 1 && static_cast<size_t>(e) < newPos.size())
                            e = newPos[static_cast<size_t>(e)];
                        ce.edge = e;
                    }
                }
            }
            if (outer) gdi::DeleteObject(outer);
            nS = upperBound(SurfaceVertex.size());
        }
    } catch (...) {
        // failures are ignored: the lists keep what was done
    }
}
