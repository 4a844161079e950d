// Generation at small element sizes and at scales from 0.1 m to 1 km: every
// accepted size gives a Delaunay net of the requested quality, or a clear
// message, never a hang.
#include <chrono>

#include "mesh/core/predicates.h"
#include "mesh/tests/mesh_test_support.h"

namespace {

using namespace vmesh;
using meshtest::Input;
using meshtest::Net;

struct Quality {
    double smallestAngle = 180, largestR = 0;
};

// Circumradius R = abc / 4A of every element; the smallest angle over the
// elements that the refinement may still split (R above MinCircumRadius).
Quality quality(const Net& n, float minCircumRadius) {
    Quality q;
    for (int i = 1; i <= n.NE; ++i) {
        const FElementType& e = n.E[i];
        const double a = std::hypot(n.X[e.Node[2]] - n.X[e.Node[3]], n.Y[e.Node[2]] - n.Y[e.Node[3]]);
        const double b = std::hypot(n.X[e.Node[3]] - n.X[e.Node[1]], n.Y[e.Node[3]] - n.Y[e.Node[1]]);
        const double c = std::hypot(n.X[e.Node[1]] - n.X[e.Node[2]], n.Y[e.Node[1]] - n.Y[e.Node[2]]);
        const double R = a * b * c / (4.0 * meshtest::signedArea(n, e));
        q.largestR = std::max(q.largestR, R);
        if (R > minCircumRadius) q.smallestAngle = std::min(q.smallestAngle, meshtest::smallestAngleDeg(n, e));
    }
    return q;
}

Input slab(float w, float h, float r, float minAngle, float minR) {
    Input in;
    in.border = meshtest::rectangle(0, 0, w, h);
    in.circumRadius = r;
    in.minAngle = minAngle;
    in.minCircumRadius = minR;
    return in;
}

TEST(SmallSizes, SmallSlabsAtFineSizesGiveNetsOfTheRequestedQuality) {
    struct Case {
        const char* name;
        Input in;
    };
    const Case cases[] = {
        {"2 x 1.6 at 0.05", slab(2, 1.6f, 0.05f, 25, 0.005f)},
        {"2 x 1.6 at 0.052", slab(2, 1.6f, 0.052f, 25, 0.005f)},
        {"0.5 x 0.4 at 0.0125", slab(0.5f, 0.4f, 0.0125f, 25, 0.005f)},
        {"0.5 x 0.4 at 0.005, no lower bound", slab(0.5f, 0.4f, 0.005f, 30, 0.0f)},
    };
    for (const Case& c : cases) {
        const Net n = meshtest::generate(c.in);
        EXPECT_EQ(meshtest::conformityFaults(n), "") << c.name;
        const Quality q = quality(n, c.in.minCircumRadius);
        EXPECT_GE(q.smallestAngle, c.in.minAngle - 0.01) << c.name;
        EXPECT_LE(q.largestR, c.in.circumRadius * (1 + 1e-4)) << c.name;
        // an equilateral element of circumradius r covers (3 sqrt 3 / 4) r^2: the size goal keeps the count near that
        const double area = static_cast<double>(c.in.border[1].Pt2.X) * c.in.border[2].Pt2.Y;
        EXPECT_GE(n.NE, area / (1.299 * c.in.circumRadius * c.in.circumRadius)) << c.name;
    }
}

// The same slab with an opening, a line and a point boundary, scaled from
// 0.1 m to 1 km: the same quality and about the same net at every scale.
TEST(SmallSizes, ScalesFromATenthOfAMetreToAKilometre) {
    std::vector<int32_t> counts;
    for (const float s : {0.1f, 1.0f, 10.0f, 100.0f, 1000.0f}) {
        Input in = slab(2 * s, 1.6f * s, 0.1f * s, 28, 0.01f * s);
        in.openings.push_back(meshtest::rectangle(0.5f * s, 0.5f * s, 0.9f * s, 0.8f * s));
        in.lines.push_back({{1.2f * s, 0.2f * s}, {1.8f * s, 1.3f * s}});
        in.points.push_back({1.5f * s, 0.3f * s});
        const Net n = meshtest::generate(in);
        EXPECT_EQ(meshtest::conformityFaults(n), "") << s;
        const Quality q = quality(n, in.minCircumRadius);
        EXPECT_GE(q.smallestAngle, 28 - 0.01) << s;
        EXPECT_LE(q.largestR, in.circumRadius * (1 + 1e-4)) << s;
        double area = 0;
        for (int i = 1; i <= n.NE; ++i) area += meshtest::signedArea(n, n.E[i]);
        const double region = (3.2 - 0.12) * s * s;
        EXPECT_NEAR(area, region, 1e-5 * region) << s;
        counts.push_back(n.NE);
    }
    for (int32_t c : counts) EXPECT_NEAR(c, counts[1], 0.05 * counts[1]);
}

// Empty-circle test on every pair of triangles sharing a side (local Delaunay
// means Delaunay): the far corner of the neighbour is not inside the circle
// by more than the cavity tolerance, min(0.001, 1e-6 R^2) on squared lengths.
int violations(const Net& n) {
    std::map<std::pair<int, int>, std::pair<int, int>> side;  // (a, b) -> element, far corner
    for (int i = 1; i <= n.NE; ++i)
        for (int j = 1; j <= 3; ++j) side[{n.E[i].Node[j], n.E[i].Node[j % 3 + 1]}] = {i, n.E[i].Node[(j + 1) % 3 + 1]};
    int bad = 0;
    for (const auto& [k, v] : side) {
        auto it = side.find({k.second, k.first});
        if (it == side.end()) continue;
        const FElementType& e = n.E[v.first];
        const int d = it->second.second;
        const double ax = n.X[e.Node[1]], ay = n.Y[e.Node[1]], bx = n.X[e.Node[2]], by = n.Y[e.Node[2]];
        const double cx = n.X[e.Node[3]], cy = n.Y[e.Node[3]];
        if (predicates::incircle(ax, ay, bx, by, cx, cy, n.X[d], n.Y[d]) <= 0) continue;
        // depth inside: R^2 - |d - centre|^2 (circle in double)
        const double D = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
        const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / D;
        const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / D;
        const double r2 = (ax - ux) * (ax - ux) + (ay - uy) * (ay - uy);
        const double depth = r2 - ((n.X[d] - ux) * (n.X[d] - ux) + (n.Y[d] - uy) * (n.Y[d] - uy));
        if (depth > std::min(0.001, 1e-6 * r2) * 1.01 + 1e-12 * r2) ++bad;
    }
    return bad / 2;
}

Net triangulate(const std::vector<SinglePoint>& pts) {
    MeshWorkArrays& w = MeshWork();
    w.ActiveWait = nullptr;
    w.CircumRadius = 0;
    BasDelaunay::InitTriangulation();
    for (const SinglePoint& p : pts) BasDelaunay::FindOrAddNode(p.X, p.Y, true);
    float x0 = w.XGriD[5], x1 = x0, y0 = w.YGriD[5], y1 = y0;
    for (int n = 6; n <= w.Nk; ++n) {
        x0 = std::min(x0, w.XGriD[n]), x1 = std::max(x1, w.XGriD[n]);
        y0 = std::min(y0, w.YGriD[n]), y1 = std::max(y1, w.YGriD[n]);
    }
    const float W = x1 - x0, H = y1 - y0;
    w.XGriD[1] = x0 - W, w.YGriD[1] = y0 - H, w.XGriD[2] = x1 + W, w.YGriD[2] = y0 - H;
    w.XGriD[3] = x1 + W, w.YGriD[3] = y1 + H, w.XGriD[4] = x0 - W, w.YGriD[4] = y1 + H;
    BasDelaunay::ComputeCircumcircle(1);
    BasDelaunay::ComputeCircumcircle(2);
    BasDelaunay::PrepareLocator();
    const int32_t count = w.Nk;
    for (int32_t l = 5; l <= count && l <= w.Nk; ++l) BasDelaunay::InsertNode(l);
    return meshtest::workNet();
}

TEST(SmallSizes, RandomPointsGiveDelaunayNetsAtEveryScale) {
    for (const float size : {0.1f, 10.0f, 1000.0f}) {
        std::mt19937 rng(17);
        std::uniform_real_distribution<float> u(0.0f, size);
        std::vector<SinglePoint> pts(20000);
        for (auto& p : pts) p = {u(rng), u(rng)};
        const Net n = triangulate(pts);
        EXPECT_EQ(n.NE, 2 * (n.Nk - 4) + 2) << size;
        EXPECT_EQ(violations(n), 0) << size;
    }
}

}  // namespace

namespace {

// A size goal far below the slab's size is refused at once with the message;
// a sharp wedge refined at the largest accepted angle without lower size
// bound ends, with a net or with the message.
TEST(SmallSizes, UnreachableGoalsEndWithAClearMessage) {
    MeshWorkArrays& w = MeshWork();
    try {
        meshtest::generate(slab(100, 100, 0.005f, 25, 0.005f));
        ADD_FAILURE() << "a 100 m slab at 0.005 was generated";
    } catch (const MeshInputError& e) {
        EXPECT_STREQ(e.what(), BasDelaunay::kSizeTooSmallText);
        EXPECT_EQ(w.Nk, 0);  // no unfinished triangulation is left
        EXPECT_EQ(w.NE, 0);
    }
    Input wedge;
    wedge.border = {ArcDataType{}, meshtest::line(0, 0, 10, 0), meshtest::line(10, 0, 10, 0.2f),
                    meshtest::line(10, 0.2f, 0, 0)};
    wedge.circumRadius = 0.05f;
    wedge.minAngle = 34;
    wedge.minCircumRadius = 0;
    try {
        const Net n = meshtest::generate(wedge);
        EXPECT_EQ(meshtest::conformityFaults(n), "");
    } catch (const MeshInputError& e) {
        EXPECT_NE(std::string(e.what()).find("تعذر"), std::string::npos);
    }
}

}  // namespace

namespace {

// Points of the circle x^2 + y^2 = 25 with whole coordinates, scaled by powers
// of two and moved far off (both exact in binary): the in-circle sign is 0
// on the circle and turns with a step of one unit in the last place; three
// points of a line give orientation 0 and a step off it gives the sign.
TEST(Predicates, ExactSignsWhereRoundingDecides) {
    using predicates::incircle;
    using predicates::orient2d;
    for (const double scale : {std::ldexp(1.0, -20), 1.0, std::ldexp(1.0, 10)}) {
        for (const double off : {0.0, 1024.0, 1048576.0}) {
            auto X = [&](double v) { return off + v * scale; };
            const double ax = X(5), ay = X(0), bx = X(3), by = X(4), cx = X(-4), cy = X(3);
            EXPECT_EQ(incircle(ax, ay, bx, by, cx, cy, X(0), X(-5)), 0.0) << scale << " " << off;
            const double dy = X(-5), inward = std::nextafter(dy, 1e300), outward = std::nextafter(dy, -1e300);
            EXPECT_GT(incircle(ax, ay, bx, by, cx, cy, X(0), inward), 0.0) << scale << " " << off;
            EXPECT_LT(incircle(ax, ay, bx, by, cx, cy, X(0), outward), 0.0) << scale << " " << off;
            EXPECT_EQ(orient2d(X(0), X(0), X(1), X(3), X(2), X(6)), 0.0);
            EXPECT_GT(orient2d(X(0), X(0), X(1), X(3), X(2), std::nextafter(X(6), 1e300)), 0.0);
            EXPECT_LT(orient2d(X(0), X(0), X(1), X(3), X(2), std::nextafter(X(6), -1e300)), 0.0);
        }
    }
}

}  // namespace
