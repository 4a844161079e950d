// The painter's sort of a 3D scene. Overlap is decided on the screen
// outlines' regions; only pairs whose pixel boxes meet are tested, found by a
// sweep over the boxes sorted by their left edge.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "analysis/three_d/cls3d_graphics.h"
#include "analysis/three_d/three_d_internal.h"

using namespace three_d;

namespace {

// One tolerance serves two comparisons: components of plane normals in the choice of depth test,
// and depths, where a smaller difference leaves two surfaces unrelated.
constexpr double kTol = 0.0001;
// Sample points per pair at most; a long thin overlap otherwise samples
// without bound.
constexpr int64_t kMaxSamplesPerRound = 1 << 18;

// Who lies beyond whom within one group, indexed by position in the group and not by surface
// number. The sign matrix answers single lookups, and the two bit matrices hold the same facts so
// that completion can combine 64 positions at once. All three must change together, so writes go
// through set.
struct Relations {
    int32_t n = 0;
    int32_t words = 0;
    std::vector<int8_t> rel;     // rel[a * n + b]
    std::vector<uint64_t> pos;   // bit b of row a: rel(a, b) = +1
    std::vector<uint64_t> neg;   // bit b of row a: rel(a, b) = -1
    void init(int32_t size) {
        n = size;
        // Rounded up to whole words, so 64 positions take one word per row and 65 take two.
        words = (size + 63) / 64;
        rel.assign(static_cast<size_t>(n) * n, 0);
        pos.assign(static_cast<size_t>(n) * words, 0);
        neg.assign(static_cast<size_t>(n) * words, 0);
    }
    int8_t get(int32_t a, int32_t b) const { return rel[static_cast<size_t>(a) * n + b]; }
    void put(int32_t a, int32_t b, int8_t v) {
        rel[static_cast<size_t>(a) * n + b] = v;
        const size_t w = static_cast<size_t>(a) * words + static_cast<size_t>(b / 64);
        const uint64_t bit = uint64_t{1} << (b % 64);
        // Both bits are cleared first, so overwriting +1 with -1 cannot leave a position in both
        // masks, and writing 0 removes it from both.
        pos[w] &= ~bit, neg[w] &= ~bit;
        if (v > 0) pos[w] |= bit;
        if (v < 0) neg[w] |= bit;
    }
    // Writes both directions, which keeps rel(b, a) = -rel(a, b). The pair loop visits each pair
    // once and the completion reads rows of either partner, so both depend on this.
    void set(int32_t a, int32_t b, int8_t v) {
        put(a, b, v);
        put(b, a, static_cast<int8_t>(-v));
    }
    const uint64_t* P(int32_t a) const { return pos.data() + static_cast<size_t>(a) * words; }
    const uint64_t* N(int32_t a) const { return neg.data() + static_cast<size_t>(a) * words; }
};

// Works on a permutation of group positions. An entry whose relation to a later one is +1 has the
// greater depth value and must come after it. Moves only rotate a stretch of the order, so no
// entry is lost or doubled.
struct Reorder {
    std::vector<int32_t>& order;
    const Relations& r;
    bool changed = false;
    // Rotates the stretch a..u left by one: with a = 0 and u = 2, [5, 7, 9] becomes [7, 9, 5]. The
    // entries between keep their relative order.
    void moveBehind(int32_t a, int32_t u) {
        const int32_t x = order[static_cast<size_t>(a)];
        for (int32_t i = a; i < u; ++i) order[static_cast<size_t>(i)] = order[static_cast<size_t>(i + 1)];
        order[static_cast<size_t>(u)] = x;
    }
    // Swapping one pair can upset the entries that slid forward, so they are compared again with
    // whatever now stands at u. The depth limit ends the recursion when relations form a cycle,
    // which no order can satisfy.
    void pair(int32_t a, int32_t u, int32_t depth) {
        if (depth > 10 || r.get(order[static_cast<size_t>(a)], order[static_cast<size_t>(u)]) <= 0) return;
        ++depth;
        moveBehind(a, u);
        if (u - a <= 2) {
            // This can only fire for a gap of two. [x, y, z] has become [y, z, x], and if y must
            // follow x the second rotation gives [z, x, y]. For neighbours the first move already
            // settled the pair.
            if (r.get(order[static_cast<size_t>(a)], order[static_cast<size_t>(u)]) > 0) moveBehind(a, u);
        } else {
            for (int32_t i = a; i <= u - 2; ++i) pair(i, u, depth);
        }
        changed = true;
    }
};

}  // namespace

// Replaces SurfaceVertex by its visible surfaces in painting order, greater depth values later
// within a group. The stages depend on each other: turn the vertices, drop back faces, divide
// intersecting surfaces, compute planes and regions, group overlapping surfaces, relate pairs by
// depth, then reorder each group. Lists are numbered from 1 with entry 0 unused. Vertx is
// overwritten with the turned coordinates once surfaces remain after the division.
void Cls3dGraphics::SortRotatedPolygones(std::vector<Vec3>& Vertx, std::vector<FVertex>& SurfaceVertex) {
    stats_ = SortStats{};
    const int32_t nV = upperBound(Vertx.size());
    // Without vertices the surface list is left as it came, not emptied.
    if (nV == 0) return;
    std::vector<Vec3> T(static_cast<size_t>(nV) + 1);
    for (int32_t i = 1; i <= nV; ++i) RotatVec3(Vertx[static_cast<size_t>(i)], T[static_cast<size_t>(i)]);

    // back faces out
    std::vector<FVertex> visible(1);
    int32_t last = 0;
    {
        std::vector<Vec3> p;
        const int32_t nS = upperBound(SurfaceVertex.size());
        for (int32_t s = 1; s <= nS; ++s) {
            const FVertex& f = SurfaceVertex[static_cast<size_t>(s)];
            if (f.Count < 3) continue;
            // Must come before the corner loop, which reads Vert up to Count.
            checkSurface(f);
            p.resize(static_cast<size_t>(f.Count) + 1);
            for (int32_t k = 1; k <= f.Count; ++k) p[static_cast<size_t>(k)] = vertexAt(T, f.Vert[static_cast<size_t>(k)]);
            if (Orientation(f.Count, p) == 1) {
                visible.push_back(f);
                // Highest GenerationID among the surfaces kept, handed on to the division step.
                last = std::max(last, f.GenerationID);
            }
        }
    }
    // Only the unused entry 0 is there, so no surface faces the viewer.
    if (visible.size() == 1) {
        SurfaceVertex.assign(1, FVertex{});
        return;
    }
    DivideIntersectedSurface(Vertx, T, visible, last);

    std::vector<FVertex> surf(1);
    for (size_t s = 1; s < visible.size(); ++s)
        if (visible[s].Count >= 3) surf.push_back(std::move(visible[s]));
    int32_t q = static_cast<int32_t>(surf.size()) - 1;
    if (q == 0) {
        SurfaceVertex.assign(1, FVertex{});
        return;
    }
    // Read again because the division receives the vertex lists and may have changed their length;
    // the first count can be stale.
    const int32_t nV2 = upperBound(Vertx.size());
    // Has to precede PlanParameter, which reads Vertx: the planes must be in turned coordinates to
    // give depths at screen positions.
    for (int32_t j = 1; j <= nV2; ++j) Vertx[static_cast<size_t>(j)] = T[static_cast<size_t>(j)];
    // A lone surface needs no order and returns before the edge-on test, so it is kept even if its
    // normal has Z = 0.
    if (q == 1) {
        SurfaceVertex = std::move(surf);
        return;
    }

    // planes and regions; surfaces seen edge-on go
    std::vector<PlaneData> plane(1);
    std::vector<std::vector<gdi::Point>> pts(1);
    {
        std::vector<FVertex> kept(1);
        for (int32_t f = 1; f <= q; ++f) {
            PlaneData pd;
            PlanParameter(Vertx, surf[static_cast<size_t>(f)], pd);
            // depthAt divides by Normal.Z, so such a surface must not get further. Plane, outline
            // and surface are pushed together below, which keeps one number valid for all three
            // lists.
            if (pd.Normal.Z == 0) continue;
            plane.push_back(pd);
            pts.push_back(outline(T, surf[static_cast<size_t>(f)]));
            kept.push_back(std::move(surf[static_cast<size_t>(f)]));
        }
        surf = std::move(kept);
        q = static_cast<int32_t>(surf.size()) - 1;
    }
    if (q == 0) {
        SurfaceVertex.assign(1, FVertex{});
        return;
    }
    std::vector<gdi::HRGN> region(static_cast<size_t>(q) + 1, 0);
    std::vector<IBox> ibox(static_cast<size_t>(q) + 1);
    // Unrounded extent of the turned corners, used to place depth samples. The pixel boxes in ibox
    // serve the sweep instead.
    struct FBox {
        float xmin, xmax, ymin, ymax;
    };
    std::vector<FBox> box(static_cast<size_t>(q) + 1);
    for (int32_t f = 1; f <= q; ++f) {
        region[static_cast<size_t>(f)] = outlineRegion(pts[static_cast<size_t>(f)]);
        ibox[static_cast<size_t>(f)] = outlineBox(pts[static_cast<size_t>(f)]);
        const FVertex& s = surf[static_cast<size_t>(f)];
        FBox b{};
        for (int32_t k = 1; k <= s.Count; ++k) {
            const Vec3& v = T[static_cast<size_t>(s.Vert[static_cast<size_t>(k)])];
            const float x = static_cast<float>(v.X), y = static_cast<float>(v.Y);
            if (k == 1) b = FBox{x, x, y, y};
            b.xmin = std::min(b.xmin, x), b.xmax = std::max(b.xmax, x);
            b.ymin = std::min(b.ymin, y), b.ymax = std::max(b.ymax, y);
        }
        box[static_cast<size_t>(f)] = b;
    }
    // CombineRgn needs an existing region as its destination. The first outline only supplies one;
    // its shape is overwritten by each combination.
    const gdi::HRGN scratch = outlineRegion(pts[1]);

    // pairs whose pixel boxes meet, by a sweep over the left edges
    std::vector<std::vector<int32_t>> cand(static_cast<size_t>(q) + 1);
    {
        std::vector<int32_t> byLeft;
        for (int32_t f = 1; f <= q; ++f)
            if (!ibox[static_cast<size_t>(f)].empty) byLeft.push_back(f);
        std::sort(byLeft.begin(), byLeft.end(), [&](int32_t a, int32_t b) {
            // Ties on the left edge go by surface number, which makes the sweep order fully
            // determined.
            return ibox[static_cast<size_t>(a)].l < ibox[static_cast<size_t>(b)].l ||
                   (ibox[static_cast<size_t>(a)].l == ibox[static_cast<size_t>(b)].l && a < b);
        });
        for (size_t x = 0; x < byLeft.size(); ++x) {
            const IBox& a = ibox[static_cast<size_t>(byLeft[x])];
            for (size_t y = x + 1; y < byLeft.size(); ++y) {
                const IBox& b = ibox[static_cast<size_t>(byLeft[y])];
                // Later boxes start no further left, so none of them can meet a either. Touching
                // edges still count: with a.r = 20, a box starting at 20 is tested and one
                // starting at 21 ends the loop.
                if (b.l > a.r) break;
                if (boxesMeet(a, b)) {
                    cand[static_cast<size_t>(byLeft[x])].push_back(byLeft[y]);
                    cand[static_cast<size_t>(byLeft[y])].push_back(byLeft[x]);
                }
            }
        }
        // Replaces the sweep's result by all pairs, leaving the region test alone to decide.
        if (ExhaustivePairs)
            for (int32_t a = 1; a <= q; ++a) {
                cand[static_cast<size_t>(a)].clear();
                for (int32_t b = 1; b <= q; ++b)
                    if (b != a) cand[static_cast<size_t>(a)].push_back(b);
            }
        // The sweep adds partners in left-edge order. Sorting by number makes the order inside
        // groups, and so the starting order of the sort, independent of how the pairs were found.
        for (auto& c : cand) std::sort(c.begin(), c.end());
    }
    std::unordered_map<uint64_t, bool> overlapMemo;
    auto overlaps = [&](int32_t a, int32_t b) {
        // The smaller number goes in the upper half, so (3, 7) and (7, 3) share one entry.
        // Grouping and relating ask about the same pairs, and regionTests counts each only once.
        const uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint32_t>(std::max(a, b));
        auto it = overlapMemo.find(key);
        if (it != overlapMemo.end()) return it->second;
        ++stats_.regionTests;
        // Only a COMPLEXREGION counts as overlap; an empty intersection or one that is a single
        // rectangle does not. The call also replaces the contents of scratch.
        const bool r = gdi::CombineRgn(scratch, region[static_cast<size_t>(a)], region[static_cast<size_t>(b)],
                                       gdi::RGN_AND) == gdi::COMPLEXREGION;
        overlapMemo.emplace(key, r);
        return r;
    };
    auto samePlane = [&](int32_t a, int32_t b) {
        const int32_t pa = surf[static_cast<size_t>(a)].PlaneID;
        // PlaneID 0 stands for no shared plane, so two surfaces with 0 are still compared.
        return pa != 0 && pa == surf[static_cast<size_t>(b)].PlaneID;
    };

    // groups of surfaces that overlap one another
    std::vector<std::vector<int32_t>> groups;
    std::vector<char> assigned(static_cast<size_t>(q) + 1, 0);
    for (int32_t f = 1; f <= q; ++f) {
        if (assigned[static_cast<size_t>(f)]) continue;
        groups.emplace_back();
        std::vector<int32_t>& g = groups.back();
        g.push_back(f);
        assigned[static_cast<size_t>(f)] = 1;
        // The group is its own work queue: members appended here are visited later by the same
        // loop. If 1 overlaps 2 and 2 overlaps 3, all three form one group even when 1 and 3 do
        // not overlap.
        for (size_t v = 0; v < g.size(); ++v) {
            const int32_t m = g[v];
            for (int32_t o : cand[static_cast<size_t>(m)]) {
                if (assigned[static_cast<size_t>(o)] || samePlane(m, o) || !overlaps(m, o)) continue;
                g.push_back(o);
                assigned[static_cast<size_t>(o)] = 1;
            }
        }
    }
    stats_.groups = static_cast<int32_t>(groups.size());

    auto depthAt = [&](int32_t s, double x, double y) {
        const PlaneData& p = plane[static_cast<size_t>(s)];
        // Solves the plane equation for Z. With normal (1, 0, 2) and H = 6, the depth at x = 4 is
        // (6 - 4) / 2 = 1.
        return (p.H - (y * p.Normal.Y + x * p.Normal.X)) / p.Normal.Z;
    };
    std::vector<FVertex> out(1);
    out.reserve(static_cast<size_t>(q) + 1);
    std::vector<int32_t> pos(static_cast<size_t>(q) + 1, -1);
    for (const std::vector<int32_t>& g : groups) {
        const int32_t n = static_cast<int32_t>(g.size());
        stats_.largestGroup = std::max(stats_.largestGroup, n);
        std::vector<int32_t> order(static_cast<size_t>(n));
        for (int32_t p = 0; p < n; ++p) order[static_cast<size_t>(p)] = p;
        if (n > 1) {
            for (int32_t p = 0; p < n; ++p) pos[static_cast<size_t>(g[static_cast<size_t>(p)])] = p;
            Relations r;
            r.init(n);
            for (int32_t a = 0; a < n; ++a) {
                const int32_t sa = g[static_cast<size_t>(a)];
                for (int32_t sb : cand[static_cast<size_t>(sa)]) {
                    const int32_t b = pos[static_cast<size_t>(sb)];
                    // Skips the mirrored visit of a pair, since set fills both directions.
                    // Positions left over from earlier groups do no harm: a candidate outside this
                    // group is on the same plane or does not overlap, and the next test drops it.
                    if (b <= a) continue;
                    if (samePlane(sa, sb) || !overlaps(sa, sb)) continue;
                    const PlaneData &pa = plane[static_cast<size_t>(sa)], &pb = plane[static_cast<size_t>(sb)];
                    // One pair of components of nearly equal size is enough to leave the sampling
                    // route: (0, 0.6, 0.8) and (0, 0, 1) agree in X and are compared at a single
                    // point.
                    const bool general = std::fabs(std::fabs(pa.Normal.X) - std::fabs(pb.Normal.X)) >= kTol &&
                                         std::fabs(std::fabs(pa.Normal.Y) - std::fabs(pb.Normal.Y)) >= kTol &&
                                         std::fabs(std::fabs(pa.Normal.Z) - std::fabs(pb.Normal.Z)) >= kTol;
                    double za = 0, zb = 0;
                    bool decided = false;
                    if (general) {
                        const FBox &ba = box[static_cast<size_t>(sa)], &bb = box[static_cast<size_t>(sb)];
                        const float x0 = std::max(ba.xmin, bb.xmin), x1 = std::min(ba.xmax, bb.xmax);
                        const float y0 = std::max(ba.ymin, bb.ymin), y1 = std::min(ba.ymax, bb.ymax);
                        const float w = x1 - x0, vh = y1 - y0;
                        // the overlap of the two regions; samples outside its pixel box lie in one region at most
                        gdi::CombineRgn(scratch, region[static_cast<size_t>(sa)], region[static_cast<size_t>(sb)],
                                        gdi::RGN_AND);
                        // The intersection had to be formed again above, because overlaps may have
                        // answered from its memo while scratch held another pair.
                        gdi::Rect ob;
                        gdi::GetRgnBox(scratch, &ob);
                        float dx = w, dy = vh;
                        for (;;) {
                            // Halving comes before use, so the first round tests only the centre.
                            // For an 8 by 4 overlap the steps are 4 and 2, giving one sample, then
                            // 2 and 1, giving 3 by 3, then 7 by 7. The search ends when both steps
                            // reach 0.1 or the grid grows too fine.
                            dx /= 2, dy /= 2;
                            if (dx < 0.1f) dx = 0.1f;
                            if (dy < 0.1f) dy = 0.1f;
                            if (dx <= 0.1f && dy <= 0.1f) break;
                            const double nx = std::floor(w / dx), ny = std::floor(vh / dy);
                            if (nx > 64 && ny > 64) break;
                            if ((nx - 1) * (ny - 1) > static_cast<double>(kMaxSamplesPerRound)) break;
                            for (int64_t k = 1; k <= static_cast<int64_t>(nx) - 1 && !decided; ++k) {
                                const double x = x0 + static_cast<double>(k) * dx;
                                // Regions are made of whole pixels, so the hit test uses rounded
                                // coordinates while the depths use the exact ones.
                                const int32_t ix = roundEven(x);
                                if (ix < ob.left || ix >= ob.right) continue;
                                for (int64_t j = 1; j <= static_cast<int64_t>(ny) - 1; ++j) {
                                    const double y = y0 + static_cast<double>(j) * dy;
                                    const int32_t iy = roundEven(y);
                                    if (iy < ob.top || iy >= ob.bottom) continue;
                                    // in both regions: in their intersection
                                    if (!gdi::PtInRegion(scratch, ix, iy)) continue;
                                    za = depthAt(sa, x, y);
                                    zb = depthAt(sb, x, y);
                                    // Near the line where the two planes cross the depths agree
                                    // and say nothing, so the search goes on to a point where they
                                    // differ.
                                    if (std::fabs(za - zb) > kTol) {
                                        decided = true;
                                        break;
                                    }
                                }
                            }
                            if (decided) break;
                        }
                    } else {
                        const FBox& ba = box[static_cast<size_t>(sa)];
                        // Both planes are evaluated at the centre of sa's box, with no check
                        // against the regions.
                        const double x = (static_cast<double>(ba.xmin) + ba.xmax) / 2,
                                     y = (static_cast<double>(ba.ymin) + ba.ymax) / 2;
                        za = depthAt(sa, x, y);
                        zb = depthAt(sb, x, y);
                        decided = true;
                    }
                    // No telling sample was found; the relation stays 0 and the pair puts no
                    // constraint on the order.
                    if (!decided) continue;
                    if (za - zb > kTol) {
                        r.set(a, b, 1);
                        ++stats_.relatedPairs;
                    } else if (za - zb < -kTol) {
                        r.set(a, b, -1);
                        ++stats_.relatedPairs;
                    }
                }
            }
            // completion, one pass. For a related pair (k, u) the rules act on
            // the v related to exactly one of them, each v on its own, so the
            // rows are treated a word of 64 positions at a time.
            std::vector<uint64_t> s1(static_cast<size_t>(r.words)), s2(static_cast<size_t>(r.words));
            for (int32_t k = 0; k < n && ExhaustivePairs; ++k)
                for (int32_t u = k + 1; u < n; ++u) {
                    if (r.get(k, u) == 0) continue;
                    for (int32_t v = 0; v < n; ++v) {
                        const int8_t ku = r.get(k, u), kv = r.get(k, v), vu = r.get(v, u);
                        if (kv != 0 && vu == 0) {
                            if (ku == 1 && kv == -1) r.set(v, u, 1);
                            else if (ku == -1 && kv == 1) r.set(v, u, -1);
                        } else if (kv == 0 && vu != 0) {
                            if (ku == -1 && vu == 1) r.set(k, v, -1);
                            else if (ku == 1 && vu == -1) r.set(k, v, 1);
                        }
                    }
                }
            for (int32_t k = 0; k < n && !ExhaustivePairs; ++k) {
                for (int32_t u = k + 1; u < n; ++u) {
                    // May itself stem from an earlier step of this pass, so the result depends on
                    // the order in which k and u run.
                    const int8_t ku = r.get(k, u);
                    if (ku == 0) continue;
                    const uint64_t *pk = r.P(k), *nk = r.N(k), *pu = r.P(u), *nu = r.N(u);
                    for (int32_t w = 0; w < r.words; ++w) {
                        // Inverting these masks sets the spare bits beyond n in the last word, but
                        // the masks they are combined with have zeros there.
                        const uint64_t nzk = pk[w] | nk[w], nzu = pu[w] | nu[w];
                        // rel(k, v) != 0, rel(v, u) = 0 and of the sign opposite to rel(k, u)
                        s1[static_cast<size_t>(w)] = (ku > 0 ? nk[w] : pk[w]) & ~nzu;
                        // rel(k, v) = 0 and rel(v, u) = rel(k, u), that is rel(u, v) = -rel(k, u)
                        s2[static_cast<size_t>(w)] = (ku > 0 ? pu[w] : nu[w]) & ~nzk;
                    }
                    // Writing starts only after both masks are complete, because set alters rows k
                    // and u, from which they are computed.
                    for (int32_t w = 0; w < r.words; ++w) {
                        // Each step clears the lowest set bit. Bits 1 and 3 in word 1 give
                        // positions 65 and 67.
                        for (uint64_t b = s1[static_cast<size_t>(w)]; b; b &= b - 1)
                            r.set(w * 64 + __builtin_ctzll(b), u, ku);
                        for (uint64_t b = s2[static_cast<size_t>(w)]; b; b &= b - 1)
                            r.set(k, w * 64 + __builtin_ctzll(b), ku);
                    }
                }
            }
            // reordering passes
            for (int pass = 0; pass < 12; ++pass) {
                // A new object per pass resets changed. Passes stop once nothing moves, and their
                // fixed number bounds the work when relations are cyclic.
                Reorder ro{order, r};
                for (int32_t l = 0; l < n; ++l)
                    for (int32_t u = l + 1; u < n; ++u) ro.pair(l, u, 0);
                if (!ro.changed) break;
            }
        }
        // Two lookups lead from the sorted place to the position in the group and on to the
        // surface number. Each surface is in one group and order is a permutation, so nothing is
        // moved from twice.
        for (int32_t p = 0; p < n; ++p)
            out.push_back(std::move(surf[static_cast<size_t>(g[static_cast<size_t>(order[static_cast<size_t>(p)])])]));
    }
    if (scratch) gdi::DeleteObject(scratch);
    for (gdi::HRGN h : region)
        if (h) gdi::DeleteObject(h);
    SurfaceVertex = std::move(out);
}
