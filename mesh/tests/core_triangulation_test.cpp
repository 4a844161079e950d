// Triangulation kernel: the slot reuse of the first insertion, the Delaunay
// property on awkward point sets, and the same net from the fast and the
// literal cavity search.
#include "mesh/tests/mesh_test_support.h"

namespace {

using namespace vmesh;
using namespace vmesh::BasDelaunay;
using meshtest::Net;

// Triangulates the points inside the enclosing rectangle of the generator.
Net triangulate(const std::vector<SinglePoint>& pts, bool literal, bool asOneRun = false) {
    MeshWorkArrays& w = MeshWork();
    w.ActiveWait = nullptr;
    w.UseLiteralSearch = literal;
    InitTriangulation();
    for (const SinglePoint& p : pts) FindOrAddNode(p.X, p.Y, true);
    float x0 = w.XGriD[5], x1 = x0, y0 = w.YGriD[5], y1 = y0;
    for (int n = 6; n <= w.Nk; ++n) {
        x0 = std::min(x0, w.XGriD[n]), x1 = std::max(x1, w.XGriD[n]);
        y0 = std::min(y0, w.YGriD[n]), y1 = std::max(y1, w.YGriD[n]);
    }
    const float W = std::max(x1 - x0, 1.0f), H = std::max(y1 - y0, 1.0f);
    w.XGriD[1] = x0 - W, w.YGriD[1] = y0 - H, w.XGriD[2] = x1 + W, w.YGriD[2] = y0 - H;
    w.XGriD[3] = x1 + W, w.YGriD[3] = y1 + H, w.XGriD[4] = x0 - W, w.YGriD[4] = y1 + H;
    ComputeCircumcircle(1);
    ComputeCircumcircle(2);
    PrepareLocator();
    const int32_t count = w.Nk;
    if (asOneRun) InsertNodes(5, count, true);
    else
        for (int32_t l = 5; l <= count && l <= w.Nk; ++l) InsertNode(l);
    w.UseLiteralSearch = false;
    return meshtest::workNet();
}

// The largest depth by which a node lies inside an element's circumcircle
// (d^2 - R^2 below zero, circle from the corners in double).
double deepestIntrusion(const Net& n) {
    double worst = 0;
    for (int i = 1; i <= n.NE; ++i) {
        const FElementType& e = n.E[i];
        const double ax = n.X[e.Node[1]], ay = n.Y[e.Node[1]], bx = n.X[e.Node[2]], by = n.Y[e.Node[2]];
        const double cx = n.X[e.Node[3]], cy = n.Y[e.Node[3]];
        const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
        const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d;
        const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d;
        const double r2 = (ax - ux) * (ax - ux) + (ay - uy) * (ay - uy);
        for (int p = 1; p <= n.Nk; ++p) {
            const double power = (n.X[p] - ux) * (n.X[p] - ux) + (n.Y[p] - uy) * (n.Y[p] - uy) - r2;
            worst = std::min(worst, power);
        }
    }
    return -worst;
}

std::vector<SinglePoint> randomPoints(int n, unsigned seed, float size = 100.0f) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.0f, size);
    std::vector<SinglePoint> pts(static_cast<size_t>(n));
    for (auto& p : pts) p = {u(rng), u(rng)};
    return pts;
}

std::vector<SinglePoint> gridPoints(int n, float step) {
    std::vector<SinglePoint> pts;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) pts.push_back({i * step, j * step});
    return pts;
}

struct PointSet {
    const char* name;
    std::vector<SinglePoint> pts;
};

std::vector<PointSet> awkwardSets() {
    std::vector<PointSet> sets;
    sets.push_back({"random", randomPoints(400, 7)});
    sets.push_back({"grid (cocircular)", gridPoints(15, 1.0f)});
    std::vector<SinglePoint> runs;  // collinear runs through random points
    for (int i = 0; i < 40; ++i) runs.push_back({i * 0.5f, 3.0f}), runs.push_back({7.0f, i * 0.5f});
    for (const auto& p : randomPoints(100, 3, 20.0f)) runs.push_back(p);
    sets.push_back({"collinear runs", runs});
    std::vector<SinglePoint> circle;  // many points on one circle and its centre
    for (int i = 0; i < 64; ++i) circle.push_back({static_cast<float>(10 + 5 * std::cos(i * M_PI / 32)), static_cast<float>(10 + 5 * std::sin(i * M_PI / 32))});
    circle.push_back({10, 10});
    sets.push_back({"cocircular ring", circle});
    // smaller rings whose centre, inserted last, opens a cavity of about as
    // many triangles as the ring has points: a handful, a dozen or two
    for (const int m : {5, 7, 9, 11, 14, 19, 26}) {
        std::vector<SinglePoint> ring;
        for (int i = 0; i < m; ++i)
            ring.push_back({static_cast<float>(3 + 2 * std::cos(2 * M_PI * i / m)), static_cast<float>(4 + 2 * std::sin(2 * M_PI * i / m))});
        for (const auto& p : randomPoints(30, 20 + m, 9.0f))
            if (std::hypot(p.X - 3.0f, p.Y - 4.0f) > 2.5f) ring.push_back(p);
        ring.push_back({3, 4});
        sets.push_back({m == 5 ? "ring of 5 and centre" : m < 12 ? "ring of 7 to 11 and centre" : "ring of 14 to 26 and centre", ring});
    }
    auto dup = randomPoints(150, 11, 10.0f);  // duplicated and nearly duplicated points
    for (int i = 0; i < 150; i += 3) dup.push_back(dup[static_cast<size_t>(i)]), dup.push_back({dup[static_cast<size_t>(i)].X + 0.0004f, dup[static_cast<size_t>(i)].Y});
    sets.push_back({"duplicates", dup});
    auto close = randomPoints(200, 5, 0.2f);  // points closer than the cavity tolerance allows for
    sets.push_back({"clustered", close});
    return sets;
}

TEST(Triangulation, FirstInsertionReusesBothSlots) {
    triangulate({{5.0f, 5.0f}}, false);
    const MeshWorkArrays& w = MeshWork();
    ASSERT_EQ(w.NE, 4);
    // (p, 1, 2) in slot 2, (p, 2, 3) in 1, (p, 3, 4) in 3, (p, 4, 1) in 4
    const int expected[5][2] = {{0, 0}, {2, 3}, {1, 2}, {3, 4}, {4, 1}};
    for (int e = 1; e <= 4; ++e) {
        EXPECT_EQ(w.FElement[e].Node[1], 5);
        EXPECT_EQ(w.FElement[e].Node[2], expected[e][0]) << e;
        EXPECT_EQ(w.FElement[e].Node[3], expected[e][1]) << e;
    }
    // across sides p-a, a-b (the rectangle: none) and b-p: the fan's triangles ending at a and starting at b
    SyncSideNeighbours();
    const std::array<int32_t, 3> sides[5] = {{}, {2, 0, 3}, {4, 0, 1}, {1, 0, 4}, {3, 0, 2}};
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(w.SideNeighbours[e], sides[e]) << e;
}

// A node on a side of the first fan: both triangles of that side hold it and
// make the cavity (the circles of the others are far off). Its boundary rows,
// (2,3) (3,5) (5,1) (1,2), take the cavity slots from the top of the stack
// (2, then 1), then new slots 5 and 6; each new triangle (p, a, b) has the
// rows ending at a and starting at b across its sides p-a and b-p.
TEST(Triangulation, NodeOnASideTakesTheCavitySlotsFromTheTop) {
    // enclosing corners (4,-1) (7,-1) (7,8) (4,8); (6,2) is on the side from corner 2 to node 5
    triangulate({{5.0f, 5.0f}, {6.0f, 2.0f}}, false);
    const MeshWorkArrays& w = MeshWork();
    SyncSideNeighbours();
    ASSERT_EQ(w.NE, 6);
    struct Expected {
        int32_t node[3];
        std::array<int32_t, 3> sides;
    };
    const Expected expected[7] = {{},
                                  {{6, 3, 5}, {2, 3, 5}},
                                  {{6, 2, 3}, {6, 0, 1}},
                                  {{5, 3, 4}, {1, 0, 4}},
                                  {{5, 4, 1}, {3, 0, 5}},
                                  {{6, 5, 1}, {1, 4, 6}},
                                  {{6, 1, 2}, {5, 0, 2}}};
    for (int e = 1; e <= 6; ++e) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(w.FElement[e].Node[c + 1], expected[e].node[c]) << e;
        EXPECT_EQ(w.SideNeighbours[e], expected[e].sides) << e;
    }
}

TEST(Triangulation, DelaunayPropertyAndValidNetOnAwkwardSets) {
    for (const PointSet& s : awkwardSets()) {
        const Net n = triangulate(s.pts, false);
        EXPECT_EQ(meshtest::conformityFaults(n), "") << s.name;
        // two new triangles per node: a triangulation of the rectangle with all nodes
        EXPECT_EQ(n.NE, 2 * (n.Nk - 4) + 2) << s.name;
        double area = 0;
        for (int i = 1; i <= n.NE; ++i) area += meshtest::signedArea(n, n.E[i]);
        const double rect = (static_cast<double>(n.X[2]) - n.X[1]) * (static_cast<double>(n.Y[3]) - n.Y[2]);
        EXPECT_NEAR(area, rect, 1e-9 * rect) << s.name;
        // no node inside a circumcircle by more than the cavity tolerance (0.001 on squared lengths);
        // points closer than the tolerance reaches are only checked for a valid net
        if (std::string(s.name) != "clustered") {
            EXPECT_LE(deepestIntrusion(n), 0.0011) << s.name;
        }
    }
}

TEST(Triangulation, CoincidentPointsBecomeOneNode) {
    const Net n = triangulate({{1, 1}, {1.0009f, 1.0009f}, {1.002f, 1}, {3, 3}}, false);
    EXPECT_EQ(n.Nk, 4 + 3);  // the second point is the first node
    EXPECT_EQ(FindOrAddNode(1.0005f, 0.9995f, true), 5);
    EXPECT_EQ(FindOrAddNode(n.X[1], n.Y[1], true), 8);  // a corner is never matched
}

// The lookup by cells of thirty times the tolerance (0.03) on either side of
// zero and on the cells' edges: within the tolerance in x and y the same node,
// beyond it a new one.
TEST(Triangulation, CoincidentPointsBecomeOneNodeAtAnySign) {
    MeshWork().CircumRadius = 0.0f;
    SetBorderExtent(0.0f);
    for (const float b : {-1.0f, -0.06f, -0.03f, -0.0300005f, -0.0299995f, -0.015f, 0.0f, 0.03f, 0.0299995f, 5.0f}) {
        InitTriangulation();
        const int32_t a = FindOrAddNode(b, -b, true);
        EXPECT_EQ(a, 5) << b;
        EXPECT_EQ(FindOrAddNode(b + 0.0009f, -b - 0.0009f, true), a) << b;
        EXPECT_EQ(FindOrAddNode(b - 0.0009f, -b + 0.0009f, true), a) << b;
        EXPECT_EQ(FindOrAddNode(b + 0.0012f, -b, true), 6) << b;
        EXPECT_EQ(FindOrAddNode(b, -b - 0.0012f, true), 7) << b;
    }
}

// The lookup when its table takes the node arrays' room at once, grows step
// by step from a small one, or is rebuilt after a node added without it: each
// point is the lowest node within the tolerance (0.001) of it in x and in y,
// found by a scan of every node, else a new node.
TEST(Triangulation, CoincidentPointsFoundWhateverTheTableSize) {
    enum class Table { Grown, Reserved, Rebuilt };
    for (const Table table : {Table::Grown, Table::Reserved, Table::Rebuilt}) {
        MeshWork().CircumRadius = 0.0f;
        SetBorderExtent(0.0f);
        InitTriangulation();
        MeshWorkArrays& w = MeshWork();
        if (table == Table::Reserved) w.XGriD.reserve(20000), w.YGriD.reserve(20000);
        const auto pts = randomPoints(3000, 17, 100.0f);
        for (size_t i = 0; i < pts.size(); ++i) {
            FindOrAddNode(pts[i].X, pts[i].Y, true);
            if (table == Table::Rebuilt && i == pts.size() / 2) FindOrAddNode(-5.0f, -5.0f, false);
        }
        const float tol = 0.001f;
        int wrong = 0;
        for (const float d : {0.0f, 0.0009f, -0.0009f, 0.0012f}) {
            for (size_t i = 0; i < pts.size(); i += 7) {
                const float x = pts[i].X + d, y = pts[i].Y - d;
                int32_t expected = 0;
                for (int32_t n = 5; n <= w.Nk && expected == 0; ++n)
                    if (std::fabs(w.XGriD[n] - x) < tol && std::fabs(w.YGriD[n] - y) < tol) expected = n;
                if (expected == 0) expected = w.Nk + 1;
                wrong += FindOrAddNode(x, y, true) != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << static_cast<int>(table);
    }
}

TEST(Triangulation, FastAndLiteralSearchGiveTheSameNet) {
    auto sets = awkwardSets();
    sets.push_back({"random 2000", randomPoints(2000, 99)});
    for (const PointSet& s : sets) {
        const Net fast = triangulate(s.pts, false);
        const Net literal = triangulate(s.pts, true);
        ASSERT_EQ(fast.Nk, literal.Nk) << s.name;
        ASSERT_EQ(fast.NE, literal.NE) << s.name;
        int differing = 0;
        for (int i = 1; i <= fast.NE; ++i)
            for (int j = 1; j <= 3; ++j) differing += fast.E[i].Node[j] != literal.E[i].Node[j];
        EXPECT_EQ(differing, 0) << s.name;
    }
}

// A run of insertions writes the work elements, circles and side neighbours
// at its end: they are those of node by node insertion.
TEST(Triangulation, ARunOfInsertionsLeavesTheSameWorkData) {
    for (const PointSet& s : awkwardSets()) {
        const Net single = triangulate(s.pts, false);
        SyncSideNeighbours();
        const auto circles = MeshWork().Circumcircles;
        const auto sides = MeshWork().SideNeighbours;
        const Net run = triangulate(s.pts, false, true);
        SyncSideNeighbours();
        ASSERT_EQ(run.NE, single.NE) << s.name;
        int differing = 0;
        for (int i = 1; i <= run.NE; ++i) {
            differing += run.E[i].Type != single.E[i].Type;
            for (int j = 1; j <= 3; ++j) differing += run.E[i].Node[j] != single.E[i].Node[j];
            differing += MeshWork().Circumcircles[i] != circles[i];
            differing += MeshWork().SideNeighbours[i] != sides[i];
        }
        EXPECT_EQ(differing, 0) << s.name;
    }
}

TEST(Triangulation, ElementStackAndWindowTest) {
    ElementStack(-1);
    EXPECT_EQ(ElementStack(0), 0);
    ElementStack(4);
    ElementStack(9);
    EXPECT_EQ(ElementStack(0), 9);
    EXPECT_EQ(ElementStack(0), 4);
    EXPECT_EQ(ElementStack(0), 0);
    MeshWorkArrays& w = MeshWork();
    w.XRefineMin = 0, w.XRefineMax = 2, w.YRefineMin = 0, w.YRefineMax = 2;
    w.Circumcircles.assign(2, {0, 0, 1});
    const std::pair<float, float> cases[] = {{0, 1}, {1, 2}, {2, 1}, {1, 0}};
    const bool inside[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        w.Circumcircles[1] = {cases[i].first, cases[i].second, 1};
        EXPECT_EQ(IsCircumcentreInWindow(1, -1), inside[i]) << i;
        EXPECT_TRUE(IsCircumcentreInWindow(1, 0));
    }
    w.Circumcircles[1] = {1, 1, 0};  // degenerate
    EXPECT_FALSE(IsCircumcentreInWindow(1, 0));
}

}  // namespace
