/*
 * Sorts the FE nodes into boring zones by side-of-line tests in the global system, under three
 * methods in one run, and leaves the results in the zone set passed in. PrepareBoringZones sets
 * the box, clears the arrays, resets the hand-made zones and then calls DefineBoringZones, which
 * can also be called alone later. The box has to be set first, because the border ends of the
 * strips are clipped to it. Within a run later zones overwrite earlier ones, so the order of the
 * loops is part of the result. Coincident borings end a run through the return value, exceptions
 * through a message.
 */
#include "boring_lib/zones/boring_zones.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "boring_lib/zones/zone_geometry.h"
#include "platform/core/interaction.h"

namespace PeloraLayout {

namespace {

// The zone type texts are eight characters each, Linear being padded with two blanks. They are
// stored per node and compared whole, while the node labels print just the first letter, so T, L
// and C must stay distinct.
constexpr const char* kTriangle = "Triangle";
constexpr const char* kLinear = "Linear  ";
constexpr const char* kConstant = "Constant";
constexpr const char* kZonesTitle = "مناطق الجسات";
constexpr const char* kChangedText = "لقد تغيرت شبكة العناصر المحددة أو معطيات التربة.";
// The message texts are Arabic, so the box needs right alignment as well as right-to-left reading.
constexpr int kRtl = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

// Grows a vector to n entries and never shrinks it, so values already stored survive a call with a
// smaller n.
template <class T>
void atLeast(std::vector<T>& v, size_t n) {
    if (v.size() < n) v.resize(n);
}

// Opp of the zone rules: the line through p with direction (ux, uy); test point t, reference r.
bool opp(float px, float py, float ux, float uy, float tx, float ty, float rx, float ry) {
    // The final 0 makes the third and fourth values a direction; the drawing code passes 1 there
    // together with a second point. A node on the line itself does not count as opposite: the test
    // expects the node at (100, 50), on the border through boring 1, in strip 1.
    return IsOnOppositeSides(px, py, ux, uy, tx, ty, rx, ry, 0);
}

// Positive when a, b, c turn counterclockwise, negative when clockwise, zero when they lie on one
// line. For (0,0), (4,0), (0,3) it gives 0.5 * (4 * 3 - 0 * 0) = 6.
double signedArea(double ax, double ay, double bx, double by, double cx, double cy) {
    return 0.5 * ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
}

// True when the point lies on one of the n sides, with x and y read from index 0. The pair (j, i)
// starts with the closing side, from the last corner to the first.
bool onPolygonBorder(int32_t n, const float* x, const float* y, float px, float py) {
    for (int32_t i = 0, j = n - 1; i < n; j = i++) {
        const double len = std::hypot(double(x[j]) - x[i], double(y[j]) - y[i]);
        const double cross = (double(x[j]) - x[i]) * (py - y[i]) - (double(y[j]) - y[i]) * (px - x[i]);
        // The cross product is side length times distance from the line, so for sides of length 1
        // or more this allows a distance of 1e-6. A side of length 10 passes up to 1e-5. The box
        // test below then limits the line to the segment.
        if (std::fabs(cross) > 1e-6 * std::max(1.0, len)) continue;
        if (px >= std::min(x[i], x[j]) - 1e-6 && px <= std::max(x[i], x[j]) + 1e-6 &&
            py >= std::min(y[i], y[j]) - 1e-6 && py <= std::max(y[i], y[j]) + 1e-6)
            return true;
    }
    return false;
}

// Sizes the per-node and per-boring result arrays so that every index used exists.
void sizeArrays(BoringZonesType& z, int32_t Nk) {
    // One entry more than the count, because indices start at 1. The border ends take two entries
    // per side, up to index 2 * NB.
    const size_t N = size_t(Nk) + 1, B = size_t(std::max(z.NB, 0)) + 1;
    atLeast(z.InterpolationZone, N);
    atLeast(z.InterpolationZoneType, N);
    atLeast(z.SubareaNo, N);
    atLeast(z.HandZone, N);
    atLeast(z.HandZoneType, N);
    atLeast(z.EdgeDirY, B);
    atLeast(z.EdgeDirX, B);
    atLeast(z.BorderEndX, 2 * B);
    atLeast(z.BorderEndY, 2 * B);
    atLeast(z.SubareaListCount, B);
    atLeast(z.ConstantNode, 1);
    atLeast(z.ConstantBoring, 1);
    // If a stored count is larger than its list, the list is filled up with zeros. Zero is not a
    // valid boring number, so dropStaleHandZones, which must run after this, removes such
    // triangles and strips.
    for (auto* v : {&z.TriangleBoring1, &z.TriangleBoring2, &z.TriangleBoring3})
        atLeast(*v, size_t(z.TriangleCount) + 1);
    for (auto* v : {&z.LinearBoring1, &z.LinearBoring2, &z.LinearSide}) atLeast(*v, size_t(z.LinearCount) + 1);
    atLeast(z.ConstantNode, size_t(z.ConstantNodeCount) + 1);
    atLeast(z.ConstantBoring, size_t(z.ConstantNodeCount) + 1);
}

// Drops the zones drawn by hand that name a boring or node that no longer
// exists; true when one was dropped.
bool dropStaleHandZones(BoringZonesType& z, int32_t Nk) {
    const int32_t NB = z.NB;
    auto boringOk = [NB](int32_t b) { return b >= 1 && b <= NB; };
    bool dropped = false;
    // Each list is packed in place: t never runs ahead of k, so an entry is read before its slot
    // is overwritten, and the kept zones stay in order. With triangle 2 of 3 dropped, triangle 3
    // becomes number 2.
    int32_t t = 0;
    for (int32_t k = 1; k <= z.TriangleCount; ++k) {
        const int32_t a = z.TriangleBoring1[k], b = z.TriangleBoring2[k], c = z.TriangleBoring3[k];
        if (!boringOk(a) || !boringOk(b) || !boringOk(c)) {
            dropped = true;
            continue;
        }
        ++t;
        z.TriangleBoring1[t] = int16_t(a), z.TriangleBoring2[t] = int16_t(b), z.TriangleBoring3[t] = int16_t(c);
    }
    z.TriangleCount = t;
    int32_t l = 0;
    for (int32_t k = 1; k <= z.LinearCount; ++k) {
        if (!boringOk(z.LinearBoring1[k]) || !boringOk(z.LinearBoring2[k])) {
            dropped = true;
            continue;
        }
        ++l;
        z.LinearBoring1[l] = z.LinearBoring1[k], z.LinearBoring2[l] = z.LinearBoring2[k];
        z.LinearSide[l] = z.LinearSide[k];
    }
    z.LinearCount = l;
    int32_t h = 0;
    for (int32_t k = 1; k <= z.ConstantNodeCount; ++k) {
        const int32_t node = z.ConstantNode[k], b = z.ConstantBoring[k];
        if (node < 1 || node > Nk) continue;  // a node of an older net: its entry goes with it
        ++h;
        z.ConstantNode[h] = node;
        // A node that still exists is not lost with its boring but moves to boring 1. With two
        // borings, the entry node 5 on boring 4 becomes node 5 on boring 1, and this counts as
        // dropped so that the user is told.
        z.ConstantBoring[h] = boringOk(b) ? b : 1;
        if (!boringOk(b)) dropped = true;
    }
    z.ConstantNodeCount = h;
    z.ConstantNode.resize(size_t(h) + 1);
    z.ConstantBoring.resize(size_t(h) + 1);
    return dropped;
}

// The border ends of side k (borings k and n), entries 2k - 1 and 2k.
void sideBorderEnds(BoringZonesType& z, int32_t k, int32_t n, int32_t r) {
    const auto& X = z.BoringX;
    const auto& Y = z.BoringY;
    // EdgeDirY and EdgeDirX are the sine and cosine of the side, so (c, s) runs along it and (s,
    // -c) across it. The whole unit relies on this pair order.
    const float s = z.EdgeDirY[k], c = z.EdgeDirX[k];
    PointList P{}, Q{};
    ClipLineToBox(z, X[k], Y[k], s, c, P, Q);
    // Of the two ends on the box, the one across the side from reference boring r is kept, so the
    // border points out of the polygon. If the first end does not qualify, the second is taken
    // without a further test.
    if (opp(X[k], Y[k], c, s, P[1], Q[1], X[r], Y[r])) z.BorderEndX[2 * k - 1] = P[1], z.BorderEndY[2 * k - 1] = Q[1];
    else z.BorderEndX[2 * k - 1] = P[2], z.BorderEndY[2 * k - 1] = Q[2];
    ClipLineToBox(z, X[n], Y[n], s, c, P, Q);
    if (opp(X[k], Y[k], c, s, P[1], Q[1], X[r], Y[r])) z.BorderEndX[2 * k] = P[1], z.BorderEndY[2 * k] = Q[1];
    else z.BorderEndX[2 * k] = P[2], z.BorderEndY[2 * k] = Q[2];
}

// Picks a boring that is not an end of side k, to tell the inner side from the outer. With NB = 5,
// side 1 (1-2) takes 3, side 5 (5-1) takes 4 and side 3 (3-4) takes 1. It needs at least three
// borings; two always count as one line and do not get here.
int32_t referenceBoring(int32_t k, int32_t NB) { return k == 1 ? 3 : (k == NB ? NB - 1 : 1); }

// Sides along the boring order; true when the borings lie on one line, in order.
// Throws nothing; returns -1 when two successive borings coincide.
int sideDirections(BoringZonesType& z) {
    const int32_t NB = z.NB;
    for (int32_t k = 1; k <= NB - 1; ++k)
        if (GetUnitDirection(z, k, k + 1, z.EdgeDirY[k], z.EdgeDirX[k]))
            return -1;
    // The directions are compared exactly and with their sign. Borings at x = 0, 10, 5 on one line
    // give +1 and -1, so they are not in order and are handled as a polygon.
    for (int32_t k = 2; k <= NB - 1; ++k)
        if (z.EdgeDirY[k] != z.EdgeDirY[1] || z.EdgeDirX[k] != z.EdgeDirX[1]) return 0;
    return 1;
}

void setStatus(const ZoneProject& project, const std::string& text) {
    if (project.StatusText) project.StatusText(text);
}

}  // namespace

// Sums the signed triangle areas to get the turning sense of the polygon, then requires each
// triangle to have that sense and the angles at boring 1 to stay below a full turn. Borings (4,0),
// (1,1), (0,4), (0,0) give areas -4 and 8 with total 4, so the first triangle turns the wrong way
// and the result is false. The position arrays must reach index NB.
bool FanTriangulationValid(const BoringZonesType& z) {
    const int32_t NB = z.NB;
    if (NB < 3) return false;
    const auto& X = z.BoringX;
    const auto& Y = z.BoringY;
    double total = 0;
    for (int32_t i = 1; i <= NB - 2; ++i) total += signedArea(X[1], Y[1], X[i + 1], Y[i + 1], X[i + 2], Y[i + 2]);
    if (total == 0) return false;
    double sweep = 0;
    for (int32_t i = 1; i <= NB - 2; ++i) {
        const double a = signedArea(X[1], Y[1], X[i + 1], Y[i + 1], X[i + 2], Y[i + 2]);
        if (a == 0 || (a > 0) != (total > 0)) return false;
        const double ux = X[i + 1] - X[1], uy = Y[i + 1] - Y[1], vx = X[i + 2] - X[1], vy = Y[i + 2] - Y[1];
        // Equal turning sense alone does not exclude overlap, because a fan can wind around boring
        // 1 more than once; the summed angle catches that.
        sweep += std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
    }
    return sweep < 2 * M_PI - 1e-9;
}

// Needs the box of SetBoringBox, since sideBorderEnds clips to it. With fewer than two borings
// there is nothing to derive and the result is true.
bool DeriveBoringBorders(BoringZonesType& z) {
    const int32_t NB = z.NB;
    if (NB < 2) return true;
    // Nk is 0 because no node is touched; arrays already sized for a net keep their length.
    sizeArrays(z, 0);
    const int line = sideDirections(z);
    if (line < 0) return false;
    if (line == 1) return true;  // on one line the strips need no border ends
    // Runs to NB, so it also covers the closing side from the last boring to the first, which
    // sideDirections does not look at. That pair can coincide too.
    for (int32_t k = 1; k <= NB; ++k) {
        const int32_t n = k == NB ? 1 : k + 1;
        if (GetUnitDirection(z, k, n, z.EdgeDirY[k], z.EdgeDirX[k]))
            return false;
        sideBorderEnds(z, k, n, referenceBoring(k, NB));
    }
    return true;
}

// Writes the lists and the type texts but not HandZone itself; DefineBoringZones fills HandZone
// from ConstantNode and ConstantBoring.
void ResetHandZones(BoringZonesType& z, const ZoneProject& project) {
    const int32_t Nk = project.Nk;
    z.TriangleCount = 0;
    z.LinearCount = 0;
    // Symmetry case 1 starts with interpolation, any other case with the zones drawn by hand.
    z.ZoneMethod = project.ISymtery == 1 ? 1 : 3;
    z.ConstantNodeCount = Nk;
    z.ConstantNode.assign(size_t(Nk) + 1, 0);
    z.ConstantBoring.assign(size_t(Nk) + 1, 0);
    z.HandZoneType.assign(size_t(Nk) + 1, std::string());
    for (int32_t i = 1; i <= Nk; ++i) {
        z.HandZoneType[i] = kConstant;
        z.ConstantNode[i] = i;
        z.ConstantBoring[i] = 1;
    }
}

bool SetBoringBox(BoringZonesType& z, const ZoneProject& project) {
    const int32_t Nk = project.Nk;
    // Nodes are read at indices 1 to Nk, so both coordinate arrays need more than Nk entries.
    if (Nk < 1 || int32_t(project.XGriD.size()) <= Nk || int32_t(project.YGriD.size()) <= Nk) return false;
    float x, y;
    LocalToGlobal(project.Slab, project.XGriD[1], project.YGriD[1], x, y);
    z.BoringBoxXMin = z.BoringBoxXMax = x;
    z.BoringBoxYMin = z.BoringBoxYMax = y;
    for (int32_t i = 2; i <= Nk; ++i) {
        LocalToGlobal(project.Slab, project.XGriD[i], project.YGriD[i], x, y);
        z.BoringBoxXMin = std::min(z.BoringBoxXMin, x);
        z.BoringBoxXMax = std::max(z.BoringBoxXMax, x);
        z.BoringBoxYMin = std::min(z.BoringBoxYMin, y);
        z.BoringBoxYMax = std::max(z.BoringBoxYMax, y);
    }
    // The symbol size is in tenths, and the margin is at least 1: size 10 gives 1, size 25 gives
    // 2.5. In the test, nodes with y from 50 to 53 and borings at y = 50 give a box from 49 to 53.
    const float m = std::max(1.0f, BoringSymbolOrdinate * 0.1f);
    for (int32_t i = 1; i <= z.NB && i < int32_t(z.BoringX.size()) && i < int32_t(z.BoringY.size()); ++i) {
        z.BoringBoxXMin = std::min(z.BoringBoxXMin, z.BoringX[i] - m);
        z.BoringBoxXMax = std::max(z.BoringBoxXMax, z.BoringX[i] + m);
        z.BoringBoxYMin = std::min(z.BoringBoxYMin, z.BoringY[i] - m);
        z.BoringBoxYMax = std::max(z.BoringBoxYMax, z.BoringY[i] + m);
    }
    return true;
}

bool PrepareBoringZones(BoringZonesType& z, const ZoneProject& project) {
    if (!SetBoringBox(z, project)) return false;
    const int32_t Nk = project.Nk;
    const size_t N = size_t(Nk) + 1, B = size_t(std::max(z.NB, 0)) + 1;
    // Assigning, unlike atLeast, also clears, so nothing of an earlier net or boring set remains
    // before the new run.
    z.SubareaNo.assign(N, 0);
    z.HandZone.assign(N, 0);
    z.InterpolationZone.assign(N, 0);
    z.InterpolationZoneType.assign(N, std::string());
    z.BorderEndX.assign(2 * B - 1, 0.0f);
    z.BorderEndY.assign(2 * B - 1, 0.0f);
    z.EdgeDirX.assign(B, 0.0f);
    z.EdgeDirY.assign(B, 0.0f);
    z.SubareaListCount.assign(B, 0);
    ResetHandZones(z, project);
    // The result is ignored on purpose: true means that the box and the arrays are set up, even
    // when the run itself fails, as it does with fewer than two borings or with coincident ones.
    DefineBoringZones(z, project);
    return true;
}

bool DefineBoringZones(BoringZonesType& z, const ZoneProject& project) {
    const int32_t Nk = project.Nk;
    const int32_t NB = z.NB;
    // Common ending for the returns inside the run. The closing status text is sent just when the
    // opening one was, so an early return for missing borings leaves the status alone.
    auto done = [&project](bool statusShown) {
        if (statusShown) setStatus(project, "تم الأنتهاء من تعريف مناطق الجسات");
        if (ClsKalder::DefaultPointerHook) ClsKalder::DefaultPointerHook();
    };
    // Checked before anything is resized, because the code below reads the positions at 1 to NB
    // without further checks.
    if (NB < 2 || int32_t(z.BoringX.size()) <= NB || int32_t(z.BoringY.size()) <= NB) {
        done(false);
        return false;
    }
    setStatus(project, "تعريف مناطق الجسات");
    try {
        sizeArrays(z, Nk);
        // Must follow sizeArrays, which makes the entries up to each count readable, and must
        // precede the loops that use the stored boring and node numbers as indices.
        if (dropStaleHandZones(z, Nk))
            plat::msgBox(kChangedText, plat::vbOKOnly | plat::vbInformation | kRtl, kZonesTitle);
        const auto& X = z.BoringX;
        const auto& Y = z.BoringY;
        std::vector<float> gx(size_t(Nk) + 1), gy(size_t(Nk) + 1);
        // Nodes are moved into the global system once, since borings and box are global. The
        // checked access throws when the net holds fewer than Nk nodes, which ends in the catch
        // block.
        for (int32_t j = 1; j <= Nk; ++j) LocalToGlobal(project.Slab, project.XGriD.at(j), project.YGriD.at(j), gx[j], gy[j]);

        const int line = sideDirections(z);
        if (line < 0) {
            done(true);
            return false;
        }
        auto& zoneNo = z.InterpolationZone;
        auto& zoneType = z.InterpolationZoneType;
        auto setZone = [&](int32_t j, int32_t no, const char* type) {
            zoneNo[j] = int16_t(no);
            zoneType[j] = type;
        };
        if (line == 1) {
            // borings on one line: strips between successive borings, end zones beyond the first and the last
            for (int32_t k = 1; k <= NB - 1; ++k) {
                // The lines tested here run across the side. For borings (100,50) and (110,50), s
                // = 0 and c = 1, so they are the verticals x = 100 and x = 110, and node (105,53)
                // lies between them in strip 1.
                const float s = z.EdgeDirY[k], c = z.EdgeDirX[k];
                for (int32_t j = 1; j <= Nk; ++j)
                    if (!opp(X[k], Y[k], s, -c, gx[j], gy[j], X[k + 1], Y[k + 1]) &&
                        !opp(X[k + 1], Y[k + 1], s, -c, gx[j], gy[j], X[k], Y[k]))
                        setZone(j, k, kLinear);
            }
            // An end zone takes nodes strictly beyond its border, so a node level with the first
            // or last boring stays in the strip. The last border uses side NB - 1, the last side
            // there is on an open line.
            const float s1 = z.EdgeDirY[1], c1 = z.EdgeDirX[1];
            const float sl = z.EdgeDirY[NB - 1], cl = z.EdgeDirX[NB - 1];
            for (int32_t j = 1; j <= Nk; ++j) {
                if (opp(X[1], Y[1], s1, -c1, gx[j], gy[j], X[2], Y[2])) setZone(j, 1, kConstant);
                if (opp(X[NB], Y[NB], sl, -cl, gx[j], gy[j], X[NB - 1], Y[NB - 1])) setZone(j, NB, kConstant);
            }
        } else {
            // Triangles of the fan around boring 1. Where the fan overlaps itself
            // (borings not seen from boring 1), only the triangles that turn as
            // the polygon does are used, only for nodes inside the polygon, and
            // those nodes keep their triangle against the strips and corners.
            const bool fanValid = FanTriangulationValid(z);
            // PointInPolygon and onPolygonBorder count corners from 0, so the borings are copied
            // without the empty entry 0.
            std::vector<float> px(X.begin() + 1, X.begin() + 1 + NB), py(Y.begin() + 1, Y.begin() + 1 + NB);
            double total = 0;
            for (int32_t i = 1; i <= NB - 2; ++i)
                total += signedArea(X[1], Y[1], X[i + 1], Y[i + 1], X[i + 2], Y[i + 2]);
            std::vector<char> keepTriangle(size_t(Nk) + 1, 0);
            for (int32_t i = 1; i <= NB - 2; ++i) {
                // Triangle i joins borings 1, i + 1 and i + 2, and i is the zone number stored.
                // For strips the number is the side and for corners the boring, so a number has a
                // meaning only together with its type.
                const float tx[3] = {X[1], X[i + 1], X[i + 2]}, ty[3] = {Y[1], Y[i + 1], Y[i + 2]};
                const double a = signedArea(tx[0], ty[0], tx[1], ty[1], tx[2], ty[2]);
                if (!fanValid && (a == 0 || (a > 0) != (total > 0))) continue;
                for (int32_t j = 1; j <= Nk; ++j) {
                    if (!PointInPolygon(3, tx, ty, gx[j], gy[j])) continue;
                    if (!fanValid) {
                        if (!PointInPolygon(NB, px.data(), py.data(), gx[j], gy[j])) continue;
                        // Nodes on the polygon border are not protected, so a strip or corner may
                        // still take them, as it does when the fan is valid.
                        if (!onPolygonBorder(NB, px.data(), py.data(), gx[j], gy[j])) keepTriangle[j] = 1;
                    }
                    setZone(j, i, kTriangle);
                }
            }
            // sides, their border ends and the strips
            for (int32_t k = 1; k <= NB; ++k) {
                const int32_t n = k == NB ? 1 : k + 1;
                if (GetUnitDirection(z, k, n, z.EdgeDirY[k], z.EdgeDirX[k])) {
                    done(true);
                    return false;
                }
                // The ends must be stored before the strip test below, which uses them as
                // reference points on the outer side.
                sideBorderEnds(z, k, n, referenceBoring(k, NB));
                const float s = z.EdgeDirY[k], c = z.EdgeDirX[k];
                const float e1x = z.BorderEndX[2 * k - 1], e1y = z.BorderEndY[2 * k - 1];
                const float e2x = z.BorderEndX[2 * k], e2y = z.BorderEndY[2 * k];
                for (int32_t j = 1; j <= Nk; ++j) {
                    if (keepTriangle[j]) continue;
                    // Three conditions make the strip: on the outer side of side k, ahead of the
                    // cross line through boring k, and behind the one through boring n. The
                    // reference e2 lies on the cross line at n and e1 on the one at k, so each is
                    // the far point for the other test.
                    if (!opp(X[k], Y[k], c, s, gx[j], gy[j], e2x, e2y) &&
                        !opp(X[k], Y[k], s, -c, gx[j], gy[j], e2x, e2y) &&
                        !opp(X[n], Y[n], s, -c, gx[j], gy[j], e1x, e1y))
                        setZone(j, k, kLinear);
                }
            }
            // corner zones
            for (int32_t k = 1; k <= NB; ++k) {
                // Corner k is the wedge between the border ends that sides p and k have at boring
                // k. With NB = 4, corner 1 uses entry 1 of side 1 and entry 8 of side 4, so this
                // loop cannot be merged into the strip loop. A node on a border between strip and
                // corner goes to the corner, which is written last.
                const int32_t p = k == 1 ? NB : k - 1;
                const float sp = z.EdgeDirY[p], cp = z.EdgeDirX[p], sk = z.EdgeDirY[k], ck = z.EdgeDirX[k];
                const float e1x = z.BorderEndX[2 * k - 1], e1y = z.BorderEndY[2 * k - 1];
                const float e2x = z.BorderEndX[2 * p], e2y = z.BorderEndY[2 * p];
                for (int32_t j = 1; j <= Nk; ++j) {
                    if (keepTriangle[j]) continue;
                    if (!opp(X[k], Y[k], sp, -cp, gx[j], gy[j], e1x, e1y) &&
                        !opp(X[k], Y[k], sk, -ck, gx[j], gy[j], e2x, e2y))
                        setZone(j, k, kConstant);
                }
            }
        }

        // sub-areas
        const int32_t nBorders = 2 * NB - 3;
        z.SubareaBorderMidX.assign(size_t(nBorders) + 1, 0.0f);
        z.SubareaBorderMidY.assign(size_t(nBorders) + 1, 0.0f);
        z.SubareaBorderNormalX.assign(size_t(nBorders) + 1, 0.0f);
        z.SubareaBorderNormalY.assign(size_t(nBorders) + 1, 0.0f);
        std::vector<float> slope(size_t(nBorders) + 1, 0.0f), intercept(size_t(nBorders) + 1, 0.0f);
        std::vector<char> vertical(size_t(nBorders) + 1, 0);
        z.SubareaPointX.assign(size_t(NB) + 3, 0.0f);
        z.SubareaPointY.assign(size_t(NB) + 3, 0.0f);
        z.SubareaListCount.assign(size_t(NB) + 1, 0);
        z.SubareaList.assign(size_t(NB) + 2, std::vector<int16_t>(size_t(NB) + 2, 0));
        // Border number no is the perpendicular bisector of borings a and b, stored as midpoint
        // and unit normal and entered in the lists of both borings.
        auto border = [&](int32_t a, int32_t b, int32_t no) {
            ++z.SubareaListCount[a];
            ++z.SubareaListCount[b];
            z.SubareaList[a][z.SubareaListCount[a]] = int16_t(no);
            z.SubareaList[b][z.SubareaListCount[b]] = int16_t(no);
            z.SubareaBorderMidX[no] = (X[a] + X[b]) * 0.5f;
            z.SubareaBorderMidY[no] = (Y[a] + Y[b]) * 0.5f;
            // Equal y makes the bisector vertical, where the slope below would divide by zero.
            if (Y[a] == Y[b]) {
                z.SubareaBorderNormalX[no] = -1, z.SubareaBorderNormalY[no] = 0;
                vertical[no] = 1;
            } else {
                // This is the slope of the bisector, not of the line a-b. For (0,0) and (3,4) it
                // is 3 / -4 = -0.75, which gives the normal (0.6, 0.8) at midpoint (1.5, 2).
                const float m = (X[b] - X[a]) / (Y[a] - Y[b]);
                slope[no] = m;
                z.SubareaBorderNormalY[no] = float(1.0 / std::pow(double(m) * m + 1.0, 0.5));
                z.SubareaBorderNormalX[no] = -m * z.SubareaBorderNormalY[no];
            }
        };
        for (int32_t i = 1; i <= NB - 1; ++i) border(i, i + 1, i);
        // The count serves as the next free number while borders are added: the border 1-3 gets
        // number NB, 1-4 gets NB + 1. It ends one too high and is put right after the assignment
        // loop.
        z.SubareaBorderCount = NB;
        for (int32_t i = 1; i <= NB - 2; ++i) border(1, i + 2, z.SubareaBorderCount++);
        // A node goes to boring i when it is on the same side as i of every border in the list of
        // i. Not all pairs share a border, for instance 2 and 4 among four borings, so several
        // borings may accept a node; the highest number wins.
        for (int32_t i = 1; i <= NB; ++i) {
            for (int32_t j = 1; j <= Nk; ++j) {
                int state = 1;
                for (int32_t q = 1; q <= z.SubareaListCount[i] && state != 2; ++q) {
                    const int32_t b = z.SubareaList[i][q];
                    const float vi = (X[i] - z.SubareaBorderMidX[b]) * z.SubareaBorderNormalX[b] +
                                     (Y[i] - z.SubareaBorderMidY[b]) * z.SubareaBorderNormalY[b];
                    const float vj = (gx[j] - z.SubareaBorderMidX[b]) * z.SubareaBorderNormalX[b] +
                                     (gy[j] - z.SubareaBorderMidY[b]) * z.SubareaBorderNormalY[b];
                    // State 3 means accepted so far and 2 rejected, which stops the search. A
                    // value of exactly 0 counts with the negative side, and the drawing of the
                    // cells follows the same rule.
                    state = ((vi > 0) == (vj > 0)) ? 3 : 2;
                }
                if (state == 3) z.SubareaNo[j] = int16_t(i);
            }
        }
        --z.SubareaBorderCount;
        for (int32_t b = 1; b <= z.SubareaBorderCount; ++b)
            if (!vertical[b]) intercept[b] = z.SubareaBorderMidY[b] - slope[b] * z.SubareaBorderMidX[b];
        // Successive entries in the list of boring 1 are its bisectors with borings q + 1 and q +
        // 2, so their intersection is the circumcentre of fan triangle q. Borings (0,0), (10,0),
        // (0,10) give x = 5 and y = 5, hence the point (5,5).
        for (int32_t q = 1; q <= z.SubareaListCount[1] - 1; ++q) {
            const int32_t b1 = z.SubareaList[1][q], b2 = z.SubareaList[1][q + 1];
            float vx, vy;
            // Parallel bisectors have no intersection, so both coordinates get -9999 as a marker.
            if ((vertical[b1] && vertical[b2]) || (!vertical[b1] && !vertical[b2] && slope[b1] == slope[b2])) {
                vx = vy = -9999.0f;
            } else if (vertical[b1]) {
                vx = z.SubareaBorderMidX[b1];
                vy = slope[b2] * vx + intercept[b2];
            } else if (vertical[b2]) {
                vx = z.SubareaBorderMidX[b2];
                vy = slope[b1] * vx + intercept[b1];
            } else {
                vx = -(intercept[b1] - intercept[b2]) / (slope[b1] - slope[b2]);
                vy = slope[b1] * vx + intercept[b1];
            }
            z.SubareaPointX[q] = vx, z.SubareaPointY[q] = vy;
        }

        // zones drawn by hand: type III, type I, type II
        for (int32_t h = 1; h <= z.ConstantNodeCount; ++h) {
            const int32_t node = z.ConstantNode[h];
            z.HandZoneType[node] = kConstant;
            z.HandZone[node] = int16_t(z.ConstantBoring[h]);
        }
        for (int32_t t = 1; t <= z.TriangleCount; ++t) {
            const int32_t a = z.TriangleBoring1[t], b = z.TriangleBoring2[t], e = z.TriangleBoring3[t];
            float sab = 0, cab = 0, sbe = 0, cbe = 0, sea = 0, cea = 0;
            if (GetUnitDirection(z, a, b, sab, cab) || GetUnitDirection(z, b, e, sbe, cbe) ||
                GetUnitDirection(z, e, a, sea, cea)) {
                done(true);
                return false;
            }
            // A node is inside when, for each edge, it lies on the same side as the third boring.
            // This works for either turning sense, and nodes on an edge belong to the triangle.
            for (int32_t j = 1; j <= Nk; ++j)
                if (!opp(X[a], Y[a], cab, sab, gx[j], gy[j], X[e], Y[e]) &&
                    !opp(X[b], Y[b], cbe, sbe, gx[j], gy[j], X[a], Y[a]) &&
                    !opp(X[e], Y[e], cea, sea, gx[j], gy[j], X[b], Y[b])) {
                    z.HandZone[j] = int16_t(t);
                    z.HandZoneType[j] = kTriangle;
                }
        }
        const int32_t L = z.LinearCount;
        z.LinearDirY.resize(size_t(L) + 1, 0.0f);
        z.LinearDirX.resize(size_t(L) + 1, 0.0f);
        z.LinearEndX.resize(2 * size_t(L) + 1, 0.0f);
        z.LinearEndY.resize(2 * size_t(L) + 1, 0.0f);
        float cornerX = 0, cornerY = 0;
        for (int32_t l = 1; l <= L; ++l) {
            const int32_t a = z.LinearBoring1[l], b = z.LinearBoring2[l];
            // LinearSide names a box corner, and the strip extends away from it. For borings
            // (100,50) and (110,50) in a box with y from 49 to 53, side 1 takes the corner at the
            // maxima, above the line, so the strip lies below y = 50.
            switch (z.LinearSide[l]) {
                case 1: cornerX = z.BoringBoxXMax, cornerY = z.BoringBoxYMax; break;
                case 2: cornerX = z.BoringBoxXMin, cornerY = z.BoringBoxYMax; break;
                case 3: cornerX = z.BoringBoxXMax, cornerY = z.BoringBoxYMin; break;
                case 4: cornerX = z.BoringBoxXMin, cornerY = z.BoringBoxYMin; break;
                default: break;
            }
            if (GetUnitDirection(z, a, b, z.LinearDirY[l], z.LinearDirX[l])) {
                done(true);
                return false;
            }
            const float s = z.LinearDirY[l], c = z.LinearDirX[l];
            PointList P{}, Q{};
            ClipLineToBox(z, X[a], Y[a], s, c, P, Q);
            if (opp(X[a], Y[a], c, s, P[1], Q[1], cornerX, cornerY)) z.LinearEndX[2 * l - 1] = P[1], z.LinearEndY[2 * l - 1] = Q[1];
            else z.LinearEndX[2 * l - 1] = P[2], z.LinearEndY[2 * l - 1] = Q[2];
            ClipLineToBox(z, X[b], Y[b], s, c, P, Q);
            if (opp(X[b], Y[b], c, s, P[1], Q[1], cornerX, cornerY)) z.LinearEndX[2 * l] = P[1], z.LinearEndY[2 * l] = Q[1];
            else z.LinearEndX[2 * l] = P[2], z.LinearEndY[2 * l] = Q[2];
            const float e1x = z.LinearEndX[2 * l - 1], e1y = z.LinearEndY[2 * l - 1];
            const float e2x = z.LinearEndX[2 * l], e2y = z.LinearEndY[2 * l];
            for (int32_t j = 1; j <= Nk; ++j)
                if (!opp(X[a], Y[a], c, s, gx[j], gy[j], e2x, e2y) && !opp(X[a], Y[a], s, -c, gx[j], gy[j], e2x, e2y) &&
                    !opp(X[b], Y[b], s, -c, gx[j], gy[j], e1x, e1y)) {
                    z.HandZone[j] = int16_t(l);
                    z.HandZoneType[j] = kLinear;
                }
        }
        // The list is rebuilt from the final types, so nodes that a triangle or strip has taken
        // over leave it and the next run starts from the current state.
        z.ConstantNode.assign(1, 0);
        z.ConstantBoring.assign(1, 0);
        for (int32_t j = 1; j <= Nk; ++j)
            if (z.HandZoneType[j] == kConstant) {
                z.ConstantNode.push_back(j);
                z.ConstantBoring.push_back(z.HandZone[j]);
            }
        z.ConstantNodeCount = int32_t(z.ConstantNode.size()) - 1;
        // Reached just when the whole run succeeded; the early returns for coincident borings and
        // the catch block skip it, so the program is not told of a change then.
        if (project.ZonesChanged) project.ZonesChanged();
        done(true);
        return true;
    } catch (const std::exception&) {
        // Reported; the zones drawn by hand are the user's data and stay as they are.
        if (ClsKalder::DefaultPointerHook) ClsKalder::DefaultPointerHook();
        if (project.CloseDataFile) project.CloseDataFile();
        ClsKalder::HelpText = kChangedText;
        ClsKalder::TextInf = kZonesTitle;
        plat::msgBox(kChangedText, plat::vbOKOnly | plat::vbInformation | kRtl, kZonesTitle);
        return false;
    }
}

}  // namespace PeloraLayout
