// Slab solids: the element table, the joining of an element group's elements
// into plane faces, and the prisms closed by lower faces and walls.
#include <cmath>
#include <map>
#include <utility>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/solids/core/solid_model.h"
#include "platform/core/vb_error.h"

namespace graphics::solids {

namespace {

// Either bit alone makes a side an outline: a Side of 8 gives an inner edge, 9 or 72 (8 + 64) an
// outer one.
constexpr int32_t kOutline = 1 | 64;  // OuterSide, SolidDrawOuterSide

// Counts are held in int32_t here, yet each point, face and corner number must fit 16 bits. The
// check stands before the list grows, so a solid that is too large ends in an overflow error and
// not in a half-filled list.
void check16(int64_t v) {
    if (v > 32767 || v < -32768) throw plat::VbError(plat::kErrOverflow, "Overflow");
}

EdgeType edgeOf(int32_t side) { return (side & kOutline) != 0 ? EdgeType::OuterEdge : EdgeType::InnerEdge; }

}  // namespace

// Op = 0 turns an element whose orientation is negative, any other Op one whose orientation is
// positive. An orientation of 0 is copied unchanged. The numeric value of Type serves as the
// number of corners, and nodes and sides count from 1.
void SolidModel::OrientElement(const FElementType& Src, FElementType& Dst, int16_t Op) {
    const int k = static_cast<int>(Src.Type);
    std::vector<Vec3> t(static_cast<size_t>(k) + 1);
    for (int i = 1; i <= k; ++i)
        t[static_cast<size_t>(i)] = Vec3{net.XGriD.at(static_cast<size_t>(Src.Node[i])),
                                         net.YGriD.at(static_cast<size_t>(Src.Node[i])), 0};
    const int16_t s = g3_.Orientation(k, t);
    if ((s < 0 && Op == 0) || (s > 0 && Op != 0)) {
        FElementType d;
        d.Type = Src.Type;
        // Side i runs from node i to node i + 1, so reversing the nodes moves the sides by one
        // place. A quadrilateral with nodes 1 2 3 4 becomes 4 3 2 1 and takes its sides in the
        // order 3 2 1 4: the new first side joins nodes 4 and 3, which was side 3. The last side
        // keeps its place.
        for (int i = 1; i <= k; ++i) {
            d.Node[i] = Src.Node[k - i + 1];
            d.Side[i] = i < k ? Src.Side[k - i] : Src.Side[k];
        }
        // The reversed element is complete before it is assigned, so Src and Dst may be the same
        // object.
        Dst = d;
    } else {
        Dst = Src;
    }
}

// Works on turned copies of the elements, so the flag 64 added below stays out of net.FElement.
// The table covers all NE elements whatever is visible, which is why rangeChanged can leave it
// standing.
void SolidModel::BuildElementTable() {
    const int32_t NE = net.NE;
    scene.OrientedElement.assign(static_cast<size_t>(NE) + 1, FElementType{});
    for (int32_t e = 1; e <= NE; ++e)
        OrientElement(net.FElement.at(static_cast<size_t>(e)), scene.OrientedElement[static_cast<size_t>(e)], 0);
    scene.ElementNeighbour.assign(static_cast<size_t>(NE) + 1, {});
    for (int32_t e = 1; e <= NE; ++e)
        scene.ElementNeighbour[static_cast<size_t>(e)].assign(
            static_cast<size_t>(scene.OrientedElement[static_cast<size_t>(e)].Type) + 1, 0);
    // every later element that shares a side, found by the side's two nodes
    std::map<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, int32_t>>> sides;  // -> (element, side)
    for (int32_t e = 1; e <= NE; ++e) {
        const FElementType& el = scene.OrientedElement[static_cast<size_t>(e)];
        const int t = static_cast<int>(el.Type);
        for (int j = 1; j <= t; ++j) {
            // A side of value 0 or 1 is taken as having no neighbour. It never enters the map, and
            // its ElementNeighbour entry stays 0.
            if (el.Side[j] <= 1) continue;
            const int32_t a = el.Node[j], b = el.Node[j == t ? 1 : j + 1];
            // Two neighbours name a shared side in opposite directions, so the smaller node goes
            // first in the key. Elements are entered in ascending order, which the lastF test
            // below relies on to see the sides of one element in a row.
            sides[{std::min(a, b), std::max(a, b)}].push_back({e, j});
        }
    }
    for (int32_t e = 1; e <= NE; ++e) {
        FElementType& el = scene.OrientedElement[static_cast<size_t>(e)];
        const int t = static_cast<int>(el.Type);
        for (int j = 1; j <= t; ++j) {
            if (el.Side[j] <= 1) continue;
            const int32_t a = el.Node[j], b = el.Node[j == t ? 1 : j + 1];
            const auto it = sides.find({std::min(a, b), std::max(a, b)});
            if (it == sides.end()) continue;
            int32_t lastF = 0;
            for (const auto& [f, l] : it->second) {
                // Each pair is handled once, from its lower element. Where three elements 1, 2 and
                // 3 share a side, later writes replace earlier ones: 1 and 2 end with neighbour 3,
                // and 3 ends with neighbour 2.
                if (f <= e || f == lastF) continue;  // the first matching side of f only
                lastF = f;
                scene.ElementNeighbour[static_cast<size_t>(f)][static_cast<size_t>(l)] = e;
                scene.ElementNeighbour[static_cast<size_t>(e)][static_cast<size_t>(j)] = f;
                // A side between two groups is marked on both elements. edgeOf then makes it an
                // outer edge, so the joined faces keep a line there and a wall is raised where the
                // thickness steps.
                if (net.ElementGroup.at(static_cast<size_t>(e)) != net.ElementGroup.at(static_cast<size_t>(f))) {
                    el.Side[j] |= 64;
                    scene.OrientedElement[static_cast<size_t>(f)].Side[l] |= 64;
                }
            }
        }
    }
    scene.BlnElementTableBuilt = true;
}

// Runs in three stages: each group's visible elements are joined into polygons of node numbers,
// the corners become points of their own, and lower twins and walls are added. The polygon stage
// must be finished before the corners are renumbered, because joining and the collinear test look
// up nodes.
void SolidModel::BuildSlabSolids() {
    if (!scene.BlnElementTableBuilt) BuildElementTable();
    const int32_t NE = net.NE, NG = net.NG;
    // With "J" the upper faces lie at z = 0 and the lower ones at minus the group's thickness.
    // Otherwise the lower faces lie at 0 and the upper ones at the thickness.
    const bool varying = net.StrTypeOfFoundationDepth == "J";
    // Slot 0 of each list is a placeholder, as numbering starts at 1. faces, surfaceGroup and
    // neighbour must grow together, since one index serves all three.
    std::vector<Vec3> slabV(1), lowerV(1);
    std::vector<FVertex> faces(1);
    std::vector<int32_t> surfaceGroup(1);
    std::vector<std::vector<int32_t>> neighbour(1);  // [face][1..Count]
    const std::vector<int32_t>& visible = net.VisibleElement;
    const int32_t nVisible = static_cast<int32_t>(visible.size()) - 1;
    auto upperOf = [&](int32_t g) { return varying ? 0.0f : net.GroupThickness.at(static_cast<size_t>(g)); };
    auto lowerOf = [&](int32_t g) { return varying ? -net.GroupThickness.at(static_cast<size_t>(g)) : 0.0f; };
    auto groupOf = [&](int32_t e) { return net.ElementGroup.at(static_cast<size_t>(e)); };

    for (int32_t g = 1; g <= NG; ++g) {
        const float upper = upperOf(g), lower = lowerOf(g);
        // Group 1 takes colour 12 and group 13 colour 24; all higher groups share colour 25.
        const int32_t color = PaintColors.at(g <= 13 ? static_cast<size_t>(g + 11) : 25u);
        // done starts as 1 for elements of other groups and for hidden ones. That alone keeps grow
        // from crossing a group border or joining an element outside the visible range.
        std::vector<char> done(static_cast<size_t>(NE) + 1, 0);
        if (nVisible == NE) {
            for (int32_t i = 1; i <= nVisible; ++i)
                if (groupOf(visible[static_cast<size_t>(i)]) != g) done[static_cast<size_t>(visible[static_cast<size_t>(i)])] = 1;
        } else {
            std::fill(done.begin(), done.end(), 1);
            for (int32_t i = 1; i <= nVisible; ++i)
                if (groupOf(visible[static_cast<size_t>(i)]) == g) done[static_cast<size_t>(visible[static_cast<size_t>(i)])] = 0;
        }
        // Starts a polygon from one element. Corner k, the type of the edge from k to k + 1 and
        // the element behind that edge stay parallel from here on.
        auto newFace = [&](int32_t e) {
            const FElementType& el = scene.OrientedElement[static_cast<size_t>(e)];
            const int t = static_cast<int>(el.Type);
            check16(static_cast<int64_t>(faces.size()));
            FVertex f;
            f.Count = t;
            f.Vert.assign(static_cast<size_t>(t) + 1, 0);
            f.Edge.assign(static_cast<size_t>(t) + 1, EdgeType::OuterEdge);
            std::vector<int32_t> nb(static_cast<size_t>(t) + 1, 0);
            for (int k = 1; k <= t; ++k) {
                f.Vert[static_cast<size_t>(k)] = el.Node[k];
                f.Edge[static_cast<size_t>(k)] = edgeOf(el.Side[k]);
                nb[static_cast<size_t>(k)] = scene.ElementNeighbour[static_cast<size_t>(e)][static_cast<size_t>(k)];
            }
            done[static_cast<size_t>(e)] = 1;
            faces.push_back(std::move(f));
            neighbour.push_back(std::move(nb));
            surfaceGroup.push_back(g);
        };
        // Takes in the element behind an edge as long as one is left that is not done. After each
        // joining the search starts again at edge 1, because the corners have been renumbered.
        auto grow = [&](size_t F) {
            for (int32_t j = 1;; ++j) {
                FVertex& face = faces[F];
                std::vector<int32_t>& S = neighbour[F];
                const int32_t n = face.Count;
                if (j > n) break;
                const int32_t jn = j + 1 > n ? 1 : j + 1;
                const int32_t e = S[static_cast<size_t>(j)];
                if (e == 0 || done[static_cast<size_t>(e)]) continue;
                const FElementType& el = scene.OrientedElement[static_cast<size_t>(e)];
                const int32_t t = static_cast<int32_t>(el.Type);
                const int32_t vj = face.Vert[static_cast<size_t>(j)], vjn = face.Vert[static_cast<size_t>(jn)];
                int32_t m = 0;
                for (int32_t mm = 1; mm <= t; ++mm) {
                    const int32_t mn = mm + 1 > t ? 1 : mm + 1;
                    // The shared side is accepted in either direction. If no side matches, the
                    // element is not marked done and can still join over another edge or start a
                    // face of its own.
                    if ((vj == el.Node[mm] && vjn == el.Node[mn]) || (vj == el.Node[mn] && vjn == el.Node[mm])) {
                        m = mm;
                        break;
                    }
                }
                if (m == 0) continue;
                done[static_cast<size_t>(e)] = 1;
                // A polygon of n corners and an element of t corners share two, so n + t - 2
                // remain: two quadrilaterals give 6.
                check16(static_cast<int64_t>(n) + t - 2);
                const int32_t mn = m + 1 > t ? 1 : m + 1;
                FVertex W = face;
                std::vector<int32_t> L = S;
                W.Vert.resize(static_cast<size_t>(n + t - 2) + 1, 0);
                W.Edge.resize(static_cast<size_t>(n + t - 2) + 1, EdgeType::OuterEdge);
                L.resize(static_cast<size_t>(n + t - 2) + 1, 0);
                // The element's corners replace edge j. Face 1 2 5 4 joined over edge 2 with
                // element 2 3 6 5 keeps corner 1, takes 2 3 6 5 and ends with 4, giving 1 2 3 6 5
                // 4. If the edge closes the polygon (jn = 1), the element's last corner is already
                // corner 1, so q stops one earlier.
                int32_t p = j - 1;
                const int32_t q = jn == 1 ? m - 1 : m;
                auto append = [&](int32_t k) {
                    ++p;
                    W.Vert[static_cast<size_t>(p)] = el.Node[k];
                    W.Edge[static_cast<size_t>(p)] = edgeOf(el.Side[k]);
                    L[static_cast<size_t>(p)] = scene.ElementNeighbour[static_cast<size_t>(e)][static_cast<size_t>(k)];
                };
                if (mn != 1)
                    for (int32_t k = mn; k <= t; ++k) append(k);
                for (int32_t k = 1; k <= q; ++k) append(k);
                if (jn != 1) {
                    // The corner appended last still carries the shared side, which is now inside.
                    // The edge that leaves this corner is the face's own edge jn, so its type and
                    // neighbour are put back.
                    W.Edge[static_cast<size_t>(p)] = face.Edge[static_cast<size_t>(jn)];
                    L[static_cast<size_t>(p)] = S[static_cast<size_t>(jn)];
                    for (int32_t k = jn + 1; k <= n; ++k) {
                        ++p;
                        W.Vert[static_cast<size_t>(p)] = face.Vert[static_cast<size_t>(k)];
                        W.Edge[static_cast<size_t>(p)] = face.Edge[static_cast<size_t>(k)];
                        L[static_cast<size_t>(p)] = S[static_cast<size_t>(k)];
                    }
                }
                W.Count = n + t - 2;
                // zero-width spikes a, b, a
                for (int32_t k = 1;; ++k) {
                    const int32_t c = W.Count;
                    // Fewer than 5 corners are left alone, so removing a spike, which takes away
                    // two corners, leaves at least a triangle.
                    if (k > c || c < 5) break;
                    const int32_t k1 = k + 1 > c ? 1 : k + 1;
                    const int32_t k2 = k1 + 1 > c ? 1 : k1 + 1;
                    if (W.Vert[static_cast<size_t>(k)] != W.Vert[static_cast<size_t>(k2)]) continue;
                    // Corners 1 2 3 2 6 become 1 2 6: the first 2 and the 3 go, and the second 2
                    // keeps its own outgoing edge. With k = c - 1 neither branch applies, since
                    // dropping the last two entries is enough.
                    if (k + 2 <= c) {
                        for (int32_t i = k; i <= c - 2; ++i) {
                            W.Vert[static_cast<size_t>(i)] = W.Vert[static_cast<size_t>(i + 2)];
                            W.Edge[static_cast<size_t>(i)] = W.Edge[static_cast<size_t>(i + 2)];
                            L[static_cast<size_t>(i)] = L[static_cast<size_t>(i + 2)];
                        }
                    } else if (k == c) {
                        // Here the spike is corners c, 1 and 2. Corner c stays and takes the edge
                        // and neighbour of corner 2 before the first two entries are shifted out.
                        W.Edge[static_cast<size_t>(c)] = W.Edge[2];
                        L[static_cast<size_t>(c)] = L[2];
                        for (int32_t i = 1; i <= c - 2; ++i) {
                            W.Vert[static_cast<size_t>(i)] = W.Vert[static_cast<size_t>(i + 2)];
                            W.Edge[static_cast<size_t>(i)] = W.Edge[static_cast<size_t>(i + 2)];
                            L[static_cast<size_t>(i)] = L[static_cast<size_t>(i + 2)];
                        }
                    }
                    // The vectors keep their old length. From here on Count tells how many entries
                    // hold, so loops must run to Count and not to the vector's end.
                    W.Count = c - 2;
                    // Removing a spike can bring two more equal corners together, so the test
                    // starts over.
                    k = 0;
                }
                faces[F] = std::move(W);
                neighbour[F] = std::move(L);
                j = 0;
            }
        };
        // first face, then the further regions
        const size_t firstFace = faces.size();
        for (int32_t i = 1; i <= nVisible; ++i) {
            const int32_t e = visible[static_cast<size_t>(i)];
            if (groupOf(e) != g) {
                done[static_cast<size_t>(e)] = 1;
                continue;
            }
            newFace(e);
            break;
        }
        // A group without a visible element adds no face. Otherwise each region that does not
        // touch the earlier ones starts from the next element not yet done.
        if (faces.size() > firstFace) {
            grow(faces.size() - 1);
            for (;;) {
                int32_t next = 0;
                for (int32_t i = 1; i <= nVisible && next == 0; ++i)
                    if (!done[static_cast<size_t>(visible[static_cast<size_t>(i)])]) next = visible[static_cast<size_t>(i)];
                if (next == 0) break;
                newFace(next);
                grow(faces.size() - 1);
            }
            // collinear corners of the group's first face
            FVertex& f = faces[firstFace];
            std::vector<int32_t>& S = neighbour[firstFace];
            for (int32_t j = 1;; ++j) {
                const int32_t n = f.Count;
                if (j > n) break;
                const int32_t p = j - 1 < 1 ? n : j - 1, s = j + 1 > n ? 1 : j + 1;
                auto X = [&](int32_t k) { return static_cast<double>(net.XGriD.at(static_cast<size_t>(f.Vert[static_cast<size_t>(k)]))); };
                auto Y = [&](int32_t k) { return static_cast<double>(net.YGriD.at(static_cast<size_t>(f.Vert[static_cast<size_t>(k)]))); };
                // Twice the signed area of the triangle of the corners before, at and after j. For
                // (0,0), (1,0), (2,0) it is 0 and the middle corner goes, provided both its edges
                // are of the same type; an outer edge must not merge with an inner one, as walls
                // are raised per outer edge.
                const double c = (X(j) - X(p)) * (Y(s) - Y(p)) - (Y(j) - Y(p)) * (X(s) - X(p));
                if (static_cast<float>(std::fabs(c)) > 1E-05f || f.Edge[static_cast<size_t>(j)] != f.Edge[static_cast<size_t>(p)])
                    continue;
                for (int32_t m = j; m <= n - 1; ++m) {
                    f.Vert[static_cast<size_t>(m)] = f.Vert[static_cast<size_t>(m + 1)];
                    f.Edge[static_cast<size_t>(m)] = f.Edge[static_cast<size_t>(m + 1)];
                    S[static_cast<size_t>(m)] = S[static_cast<size_t>(m + 1)];
                }
                f.Count = n - 1;
                // The next corner has moved to position j, so the same position is tested again.
                --j;
            }
        }
        // points of the group's faces
        for (size_t k = 1; k < faces.size(); ++k) {
            // The loop starts at face 1, so the group test keeps faces of earlier groups, whose
            // corners are point numbers already, from being converted a second time.
            if (surfaceGroup[k] != g) continue;
            FVertex& f = faces[k];
            f.NTyColor = color;
            for (int32_t j = 1; j <= f.Count; ++j) {
                check16(static_cast<int64_t>(slabV.size()));
                const int32_t node = f.Vert[static_cast<size_t>(j)];
                const double x = net.XGriD.at(static_cast<size_t>(node)), y = net.YGriD.at(static_cast<size_t>(node));
                // Each corner gets its own point, even where two faces meet. The lower point is
                // pushed at the same index, so that adding nVert later leads from an upper point
                // to the one below it.
                slabV.push_back(Vec3{x, y, upper});
                lowerV.push_back(Vec3{x, y, lower});
                f.Vert[static_cast<size_t>(j)] = static_cast<int32_t>(slabV.size()) - 1;
            }
        }
    }

    // lower twins, lower layer, walls
    const int32_t nSurf = static_cast<int32_t>(faces.size()) - 1;
    const int32_t nVert = static_cast<int32_t>(slabV.size()) - 1;
    check16(2 * static_cast<int64_t>(nSurf));
    check16(2 * static_cast<int64_t>(nVert));
    check16(static_cast<int64_t>(scene.PlaneIDBase) + 2 * NG);
    // The list gets its full size before the loop takes the reference up, which storing the twins
    // by index then leaves valid.
    faces.resize(static_cast<size_t>(2 * nSurf) + 1);
    for (int32_t k = 1; k <= nSurf; ++k) {
        FVertex& up = faces[static_cast<size_t>(k)];
        FVertex tw = up;
        const int32_t c = up.Count;
        for (int32_t j = 1; j <= c; ++j) {
            // The twin runs the other way round so that it faces down. With 4 corners it takes
            // corners 4 3 2 1 and, by the same shift as in OrientElement, edges 3 2 1 4.
            tw.Vert[static_cast<size_t>(j)] = up.Vert[static_cast<size_t>(c - j + 1)] + nVert;
            const int32_t e = c - j == 0 ? c : c - j;
            tw.Edge[static_cast<size_t>(j)] = up.Edge[static_cast<size_t>(e)];
        }
        // Regions of one group share a plane number. With NG = 3 and a base of 0, group 2 gets 2
        // above and 5 below; the base then moves on by 6.
        up.PlaneID = scene.PlaneIDBase + surfaceGroup[static_cast<size_t>(k)];
        tw.PlaneID = scene.PlaneIDBase + NG + surfaceGroup[static_cast<size_t>(k)];
        faces[static_cast<size_t>(nSurf + k)] = std::move(tw);
    }
    scene.PlaneIDBase += 2 * NG;
    slabV.insert(slabV.end(), lowerV.begin() + 1, lowerV.end());
    for (int32_t i = 1; i <= nSurf; ++i) {
        const int32_t g = surfaceGroup[static_cast<size_t>(i)];
        const int32_t c = faces[static_cast<size_t>(i)].Count;
        for (int32_t j = 1; j <= c; ++j) {
            // Fetched again for each side, because the wall pushed at the end of the pass may move
            // the list's storage.
            const FVertex& up = faces[static_cast<size_t>(i)];
            if (up.Edge[static_cast<size_t>(j)] != EdgeType::OuterEdge) continue;
            const int32_t jp = j == 1 ? c : j - 1, jn = j == c ? 1 : j + 1;
            const int32_t Vj = up.Vert[static_cast<size_t>(j)], Vn = up.Vert[static_cast<size_t>(jn)];
            const int32_t Lj = nVert + Vj, Ln = nVert + Vn;
            const int32_t n = neighbour[static_cast<size_t>(i)][static_cast<size_t>(j)];
            std::array<int32_t, 4> cs{Lj, Ln, Vn, Vj};
            // an element of no group of the file has no solid: the side is walled fully
            const int32_t ng = n != 0 ? groupOf(n) : 0;
            if (ng >= 1 && ng <= NG && static_cast<size_t>(ng) < net.GroupThickness.size()) {
                const float h = net.GroupThickness[static_cast<size_t>(ng)];
                const int32_t N = static_cast<int32_t>(slabV.size()) - 1;
                // The wall starts at the top of a thinner neighbour: for 0.8 beside 0.5 it spans z
                // = 0.5 to 0.8 and needs two new points. Beside an equal or thicker neighbour it
                // keeps its full height.
                if (!varying && upperOf(g) > h) {
                    check16(static_cast<int64_t>(N) + 2);
                    slabV.push_back(Vec3{slabV[static_cast<size_t>(Vj)].X, slabV[static_cast<size_t>(Vj)].Y, h});
                    slabV.push_back(Vec3{slabV[static_cast<size_t>(Vn)].X, slabV[static_cast<size_t>(Vn)].Y, h});
                    cs = {N + 1, N + 2, Vn, Vj};
                } else if (varying && -h > lowerOf(g)) {
                    check16(static_cast<int64_t>(N) + 2);
                    slabV.push_back(Vec3{slabV[static_cast<size_t>(Vj)].X, slabV[static_cast<size_t>(Vj)].Y, -static_cast<double>(h)});
                    slabV.push_back(Vec3{slabV[static_cast<size_t>(Vn)].X, slabV[static_cast<size_t>(Vn)].Y, -static_cast<double>(h)});
                    cs = {Lj, Ln, N + 2, N + 1};
                }
            }
            check16(static_cast<int64_t>(faces.size()));
            FVertex w;
            w.Count = 4;
            w.Vert = {0, cs[0], cs[1], cs[2], cs[3]};
            w.Edge.assign(5, EdgeType::OuterEdge);
            // Edges 2 and 4 are the wall's uprights. Each takes the type of the adjoining side of
            // the face, so an upright next to an inner side is not an outline.
            w.Edge[2] = up.Edge[static_cast<size_t>(jn)];
            w.Edge[4] = up.Edge[static_cast<size_t>(jp)];
            w.NTyColor = up.NTyColor;
            faces.push_back(std::move(w));
        }
    }
    scene.SlabVertx = std::move(slabV);
    scene.SlabSurfaceVertex = std::move(faces);
    scene.BlnSlabSolidsBuilt = true;
}

void SolidModel::AddSlabSolids() {
    // The stored solids are reused for redraws of a single project; with more than one project
    // drawn they are built anew on each call.
    if (!scene.BlnSlabSolidsBuilt || projectsDrawn > 1) BuildSlabSolids();
    copyPart(scene.SlabVertx, scene.SlabSurfaceVertex, false);
}

}  // namespace graphics::solids
