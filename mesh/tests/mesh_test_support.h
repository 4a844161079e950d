// Checks of a net shared by the mesh tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "mesh/core/bas_delaunay.h"

namespace meshtest {

// A copy of a mesh that a later run of the generator does not change. Nodes are read at 1 to Nk
// and elements at 1 to NE, so entry 0 of the vectors is a filler.
struct Net {
    int32_t Nk = 0;
    std::vector<float> X, Y;
    int32_t NE = 0;
    std::vector<FElementType> E;
};

inline Net workNet() {
    const auto& w = vmesh::MeshWork();
    return Net{w.Nk, w.XGriD, w.YGriD, w.NE, w.FElement};
}

// Shoelace formula over the corners: positive when they run counter-clockwise, negative when
// clockwise. The index j % c + 1 leads from the last corner back to the first. Corners (0,0),
// (1,0), (0,1) add 0 + 1 + 0, which gives 0.5. The products are formed in double because the
// coordinates are floats.
inline double signedArea(const Net& n, const FElementType& e) {
    double a = 0;
    const int c = enumValue(e.Type);
    for (int j = 1; j <= c; ++j) {
        const int p = e.Node[j], q = e.Node[j % c + 1];
        a += static_cast<double>(n.X[p]) * n.Y[q] - static_cast<double>(n.X[q]) * n.Y[p];
    }
    return a / 2;
}

// Every element valid and counter-clockwise, every side shared by at most
// two elements, no node inside another element's side (no hanging node),
// no node without element. Returns the failures as text (empty: conforming).
inline std::string conformityFaults(const Net& n, bool allowCW = false) {
    std::string out;
    std::map<std::pair<int, int>, int> sides;
    std::vector<bool> used(static_cast<size_t>(n.Nk) + 1, false);
    for (int i = 1; i <= n.NE; ++i) {
        const FElementType& e = n.E[i];
        const int c = enumValue(e.Type);
        if (c != 3 && c != 4) { out += "bad type " + std::to_string(i) + "\n"; continue; }
        const double a = signedArea(n, e);
        // Written as !(a > 0) so that a NaN area is reported too. With allowCW a negative area
        // passes, but zero still fails.
        if (!(a > 0) && !(allowCW && a < 0)) out += "element " + std::to_string(i) + " area " + std::to_string(a) + "\n";
        for (int j = 1; j <= c; ++j) {
            const int p = e.Node[j], q = e.Node[j % c + 1];
            if (p < 1 || p > n.Nk) { out += "node out of range\n"; continue; }
            used[p] = true;
            // Neighbours walk their common side in opposite directions. With the lower node first,
            // 3 to 7 and 7 to 3 both count under {3, 7}.
            ++sides[{std::min(p, q), std::max(p, q)}];
        }
    }
    for (const auto& [k, count] : sides)
        if (count > 2) out += "side " + std::to_string(k.first) + "-" + std::to_string(k.second) + " shared " + std::to_string(count) + "\n";
    for (int p = 1; p <= n.Nk; ++p)
        if (!used[p]) out += "node " + std::to_string(p) + " without element\n";
    // hanging nodes: a node strictly inside a side
    for (const auto& [k, count] : sides) {
        const double ax = n.X[k.first], ay = n.Y[k.first], bx = n.X[k.second], by = n.Y[k.second];
        const double len2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        for (int p = 1; p <= n.Nk; ++p) {
            if (p == k.first || p == k.second) continue;
            // Position of the node's foot along the side, 0 at the first end and 1 at the second.
            // For the side (0,0)-(4,0) and node (1,0), t is 4 / 16 = 0.25 and cross is 0, so the
            // node hangs.
            const double t = ((n.X[p] - ax) * (bx - ax) + (n.Y[p] - ay) * (by - ay)) / len2;
            if (t <= 1e-9 || t >= 1 - 1e-9) continue;
            const double cross = (bx - ax) * (n.Y[p] - ay) - (by - ay) * (n.X[p] - ax);
            // cross is side length times distance from the side, so comparing it with len2 limits
            // the distance to 1e-9 of the side's length, whatever the size of the net.
            if (std::fabs(cross) <= 1e-9 * len2) out += "node " + std::to_string(p) + " hangs on a side\n";
        }
    }
    return out;
}

// Sides used once: the outer boundary.
inline std::vector<std::pair<int, int>> outerSides(const Net& n) {
    std::map<std::pair<int, int>, std::pair<int, std::pair<int, int>>> sides;
    for (int i = 1; i <= n.NE; ++i) {
        const FElementType& e = n.E[i];
        const int c = enumValue(e.Type);
        for (int j = 1; j <= c; ++j) {
            const int p = e.Node[j], q = e.Node[j % c + 1];
            auto& s = sides[{std::min(p, q), std::max(p, q)}];
            ++s.first;
            // Overwritten at each use, which does no harm: just sides with a count of 1 are
            // returned, and those keep the direction in which their single element walks them.
            s.second = {p, q};
        }
    }
    std::vector<std::pair<int, int>> out;
    for (const auto& [k, s] : sides)
        if (s.first == 1) out.push_back(s.second);
    return out;
}

// Reads the first three nodes, so it is meant for triangles. At each corner a, the angle lies
// between the directions to the other two.
inline double smallestAngleDeg(const Net& n, const FElementType& e) {
    double best = 180;
    for (int j = 1; j <= 3; ++j) {
        const int a = e.Node[j], b = e.Node[j % 3 + 1], c = e.Node[(j + 1) % 3 + 1];
        const double ux = n.X[b] - n.X[a], uy = n.Y[b] - n.Y[a], vx = n.X[c] - n.X[a], vy = n.Y[c] - n.Y[a];
        // Rounding can push the cosine slightly past 1 or -1, where acos would give NaN; the clamp
        // prevents that.
        const double ang = std::acos(std::clamp((ux * vx + uy * vy) / std::hypot(ux, uy) / std::hypot(vx, vy), -1.0, 1.0));
        best = std::min(best, ang * 180 / M_PI);
    }
    return best;
}

inline ArcDataType line(float x1, float y1, float x2, float y2) {
    ArcDataType s;
    s.Pt1 = {x1, y1};
    s.Pt2 = {x2, y2};
    return s;
}

// A closed rectangle from (x1, y1) to (x2, y2), counter-clockwise, entries from 1.
inline std::vector<ArcDataType> rectangle(float x1, float y1, float x2, float y2) {
    return {ArcDataType{}, line(x1, y1, x2, y1), line(x2, y1, x2, y2), line(x2, y2, x1, y2), line(x1, y2, x1, y1)};
}

// border and each opening carry a filler at entry 0, as rectangle() returns them. lines and points
// start at 0 and are shifted by generate().
struct Input {
    std::vector<ArcDataType> border;                  // from 1
    std::vector<std::vector<ArcDataType>> openings;   // each from 1
    std::vector<std::pair<SinglePoint, SinglePoint>> lines;
    std::vector<SinglePoint> points;
    float circumRadius = 1.0f, minAngle = 25.0f, minCircumRadius = 0.05f;
};

inline Net generate(const Input& in) {
    // The work arrays are shared by all callers, so each call overwrites the input of the one
    // before.
    vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    w.ActiveWait = nullptr;
    w.NBorderPoint = static_cast<int32_t>(in.border.size()) - 1;
    w.BorderSegment = in.border;
    w.NE_Opening = static_cast<int32_t>(in.openings.size());
    w.OpeningNBorderPoint.assign(in.openings.size() + 1, 0);
    // Each row gets the length of the longest opening, and shorter ones end in default segments.
    // Openings of 4 and 6 segments give m = 7, and OpeningNBorderPoint holds 4 and 6 to tell how
    // much of a row counts.
    size_t m = 1;
    for (const auto& o : in.openings) m = std::max(m, o.size());
    w.OpeningSegment.assign(in.openings.size() + 1, std::vector<ArcDataType>(m));
    for (size_t i = 0; i < in.openings.size(); ++i) {
        w.OpeningNBorderPoint[i + 1] = static_cast<int32_t>(in.openings[i].size()) - 1;
        for (size_t j = 1; j < in.openings[i].size(); ++j) w.OpeningSegment[i + 1][j] = in.openings[i][j];
    }
    w.NLineBoundary = static_cast<int32_t>(in.lines.size());
    // Drops the lines of an earlier run and leaves one filler, so the first line lands at index 1.
    w.lineBoundary1.assign(1, {});
    w.lineBoundary2.assign(1, {});
    for (const auto& l : in.lines) w.lineBoundary1.push_back(l.first), w.lineBoundary2.push_back(l.second);
    w.NPointBoundary = static_cast<int32_t>(in.points.size());
    w.PointBoundary.assign(1, {});
    for (const auto& p : in.points) w.PointBoundary.push_back(p);
    w.CircumRadius = in.circumRadius;
    w.MinAngle = in.minAngle;
    w.MinCircumRadius = in.minCircumRadius;
    vmesh::BasDelaunay::GenerateDelaunayMesh();
    return meshtest::workNet();
}

}  // namespace meshtest
