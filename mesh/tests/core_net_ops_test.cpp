// Net operations on an existing net: node insertion, node removal, refinement
// in a window, smoothing and directing of boundary elements keep the net
// conforming and never turn an element over.
#include <map>

#include "mesh/core/predicates.h"
#include "mesh/tests/mesh_test_support.h"

namespace {

using namespace vmesh;
using namespace vmesh::BasDelaunay;
using meshtest::Input;
using meshtest::Net;

void setWorkNet(const Net& n) {
    MeshWorkArrays& w = MeshWork();
    w.ActiveWait = nullptr;
    w.Nk = n.Nk, w.XGriD = n.X, w.YGriD = n.Y, w.NE = n.NE, w.FElement = n.E;
}

Net generatedNet(float h = 1.0f) {
    Input in;
    in.border = meshtest::rectangle(0, 0, 10, 10);
    in.openings.push_back(meshtest::rectangle(6, 6, 8, 8));
    in.circumRadius = h;
    return meshtest::generate(in);
}

// A grid of nx x ny quadrilaterals of size 1, counter-clockwise, sides classified.
Net quadNet(int nx, int ny) {
    Net n;
    n.X.assign(1, 0), n.Y.assign(1, 0), n.E.assign(1, {});
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) n.X.push_back(static_cast<float>(i)), n.Y.push_back(static_cast<float>(j));
    n.Nk = (nx + 1) * (ny + 1);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            const int a = j * (nx + 1) + i + 1;
            e.Node[1] = a, e.Node[2] = a + 1, e.Node[3] = a + nx + 2, e.Node[4] = a + nx + 1;
            n.E.push_back(e);
        }
    n.NE = nx * ny;
    BasFEMesh::ClassifyElementSides(n.E, nullptr);
    return n;
}

double totalArea(const Net& n) {
    double a = 0;
    for (int i = 1; i <= n.NE; ++i) a += meshtest::signedArea(n, n.E[i]);
    return a;
}

TEST(NetOperations, NodeInsertionKeepsTheNetConforming) {
    struct Case {
        const char* name;
        Net net;
        float x, y;
        int added;
    };
    const Net tri = generatedNet();
    const Case cases[] = {{"inside a triangle", tri, 2.37f, 3.81f, 1},
                          {"on an inner side", tri, (tri.X[tri.E[5].Node[1]] + tri.X[tri.E[5].Node[2]]) / 2,
                           (tri.Y[tri.E[5].Node[1]] + tri.Y[tri.E[5].Node[2]]) / 2, 1},
                          {"on the border", tri, 4.5f, 0.0f, 1},
                          {"next to a node", tri, tri.X[7] + 0.001f, tri.Y[7], 0},
                          {"in the opening", tri, 7.0f, 7.0f, 0},
                          {"outside the border", tri, 11.0f, 5.0f, 0},
                          {"inside a quadrilateral", quadNet(4, 3), 1.4f, 1.6f, 1},
                          {"quadrilateral, near a corner", quadNet(4, 3), 2.1f, 1.08f, 1}};
    for (const Case& c : cases) {
        setWorkNet(c.net);
        MeshWork().MinCircumRadius = 0.05f;
        MeshWork().MinAngle = 30.0f;
        MeshWork().XGriD[0] = c.x;
        MeshWork().YGriD[0] = c.y;
        AddNodeToNet();
        const Net n = meshtest::workNet();
        EXPECT_EQ(n.Nk, c.net.Nk + c.added) << c.name;
        EXPECT_EQ(meshtest::conformityFaults(n), "") << c.name;
        EXPECT_NEAR(totalArea(n), totalArea(c.net), 1e-6 * totalArea(c.net)) << c.name;
        // a node on the border splits one outer side in two
        const size_t split = std::string(c.name) == "on the border" ? 1 : 0;
        EXPECT_EQ(meshtest::outerSides(n).size(), meshtest::outerSides(c.net).size() + split) << c.name;
    }
}

TEST(NetOperations, NodeRemovalLeavesAHoleAndRenumbers) {
    const Net before = generatedNet();
    // an inner node: the first node used by no outer side
    std::vector<bool> outer(static_cast<size_t>(before.Nk) + 1, false);
    for (const auto& [p, q] : meshtest::outerSides(before)) outer[p] = outer[q] = true;
    int inner = 0;
    for (int p = 1; p <= before.Nk && !inner; ++p)
        if (!outer[p]) inner = p;
    ASSERT_GT(inner, 0);
    int around = 0;
    for (int i = 1; i <= before.NE; ++i)
        for (int j = 1; j <= 3; ++j) around += before.E[i].Node[j] == inner;
    setWorkNet(before);
    MeshWork().MeshOperationCode = 2;
    MeshWork().NodeChoosenNo = {0, inner, 0, -3, before.Nk + 5, inner};  // bad and repeated entries are ignored
    RemoveListedNodes();
    const Net n = meshtest::workNet();
    EXPECT_EQ(n.Nk, before.Nk - 1);
    EXPECT_EQ(n.NE, before.NE - around);
    EXPECT_EQ(meshtest::conformityFaults(n), "");
    EXPECT_EQ(meshtest::outerSides(n).size(), meshtest::outerSides(before).size() + around);
    // the nodes after the removed one moved down by one
    EXPECT_EQ(n.X[inner], before.X[inner + 1]);
    EXPECT_EQ(MeshWork().NodeChoosenNo.size(), 1u);
    int flagged = 0;
    for (int i = 1; i <= n.NE; ++i)
        for (int j = 1; j <= 3; ++j) flagged += (n.E[i].Side[j] & 1) != 0;
    EXPECT_EQ(flagged, static_cast<int>(meshtest::outerSides(n).size()));
}

TEST(NetOperations, RemovalOfAQuadCornerRemovesNodesLeftAlone) {
    // the corner node 1 of a quad grid: its element goes, and no node is left without element
    setWorkNet(quadNet(3, 3));
    MeshWork().MeshOperationCode = 2;
    MeshWork().NodeChoosenNo = {0, 1};
    RemoveListedNodes();
    const Net n = meshtest::workNet();
    EXPECT_EQ(n.NE, 8);
    EXPECT_EQ(n.Nk, 15);
    EXPECT_EQ(meshtest::conformityFaults(n), "");
}

TEST(NetOperations, WindowRefinementKeepsTheNetConforming) {
    struct Case {
        const char* name;
        Net net;
    };
    Input lined;
    lined.border = meshtest::rectangle(0, 0, 10, 10);
    lined.lines.push_back({{1, 5}, {9, 5}});
    lined.circumRadius = 3.0f;
    const Case cases[] = {{"triangles", generatedNet(3.0f)}, {"quadrilaterals", quadNet(6, 5)},
                          {"line boundary", meshtest::generate(lined)}};
    for (const Case& c : cases) {
        setWorkNet(c.net);
        MeshWorkArrays& w = MeshWork();
        w.CircumRadius = 0.7f, w.MinAngle = 25.0f, w.MinCircumRadius = 0.05f;
        w.XRefineMin = 1, w.XRefineMax = 5, w.YRefineMin = 1, w.YRefineMax = 5;
        RefineWindow();
        const Net n = meshtest::workNet();
        EXPECT_GT(n.Nk, c.net.Nk) << c.name;
        EXPECT_EQ(meshtest::conformityFaults(n), "") << c.name;
        EXPECT_NEAR(totalArea(n), totalArea(c.net), 1e-6 * totalArea(c.net)) << c.name;
        int inWindow = 0;
        for (int p = 1; p <= n.Nk; ++p) inWindow += n.X[p] >= 1 && n.X[p] < 5 && n.Y[p] > 1 && n.Y[p] <= 5;
        EXPECT_GE(inWindow, 12) << c.name;
    }
}

double smallestAngle(const Net& n, bool (*keep)(double, double) = nullptr) {
    double best = 180;
    for (int i = 1; i <= n.NE; ++i) {
        const FElementType& e = n.E[i];
        if (e.Type != ElementType::TriangularElement) continue;
        if (keep) {
            bool all = true;
            for (int j = 1; j <= 3; ++j) all = all && keep(n.X[e.Node[j]], n.Y[e.Node[j]]);
            if (!all) continue;
        }
        best = std::min(best, meshtest::smallestAngleDeg(n, e));
    }
    return best;
}

// Sides whose opposite corner across lies strictly inside the circumcircle of a triangle.
int nonDelaunaySides(const Net& n) {
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> sides;  // side -> (triangle, opposite corner)
    for (int i = 1; i <= n.NE; ++i) {
        const FElementType& e = n.E[i];
        if (e.Type != ElementType::TriangularElement) continue;
        for (int j = 1; j <= 3; ++j) {
            const int a = e.Node[j], b = e.Node[j % 3 + 1], c = e.Node[(j + 1) % 3 + 1];
            sides[{std::min(a, b), std::max(a, b)}].push_back({i, c});
        }
    }
    int bad = 0;
    for (const auto& [k, v] : sides) {
        if (v.size() != 2) continue;
        const FElementType& e = n.E[v[0].first];
        const int d = v[1].second;
        const int a = e.Node[1], b = e.Node[2], c = e.Node[3];
        const double in = vmesh::predicates::incircle(n.X[a], n.Y[a], n.X[b], n.Y[b], n.X[c], n.Y[c], n.X[d], n.Y[d]);
        // relative to the size of the lifted terms: rounding of the float corners is no fault
        const double scale = std::pow(std::hypot(n.X[a] - n.X[d], n.Y[a] - n.Y[d]), 4);
        bad += in > 1e-6 * scale;
    }
    return bad;
}

// A coarse Delaunay net refined over the whole slab comes out like a net
// generated at the refinement's size: about as many nodes, no sliver, no
// side that breaks the empty-circle rule; the nodes of the coarse net keep
// their numbers.
TEST(NetOperations, WindowRefinementMatchesAFreshGeneration) {
    struct Case {
        const char* name;
        Input coarse;
    };
    Input plain;
    plain.border = meshtest::rectangle(0, 0, 8, 6);
    plain.circumRadius = 1.0f;
    plain.minAngle = 30.0f;
    Input holed = plain;
    holed.openings.push_back(meshtest::rectangle(5, 3, 6.5f, 4.5f));
    Input lined = plain;
    lined.lines.push_back({{1, 1}, {7, 2}});
    for (const Case& c : {Case{"plain", plain}, Case{"with an opening", holed}, Case{"with a line boundary", lined}}) {
        Input fine = c.coarse;
        fine.circumRadius = 0.3f;
        const Net fresh = meshtest::generate(fine);
        const Net before = meshtest::generate(c.coarse);
        setWorkNet(before);
        MeshWorkArrays& w = MeshWork();
        w.CircumRadius = 0.3f, w.MinAngle = 30.0f, w.MinCircumRadius = 0.05f;
        w.XRefineMin = -1, w.XRefineMax = 9, w.YRefineMin = -1, w.YRefineMax = 7;
        RefineWindow();
        const Net n = meshtest::workNet();
        EXPECT_EQ(meshtest::conformityFaults(n), "") << c.name;
        EXPECT_NEAR(totalArea(n), totalArea(before), 1e-6 * totalArea(before)) << c.name;
        EXPECT_GT(n.Nk, 0.7 * fresh.Nk) << c.name << ": " << n.Nk << " nodes, fresh " << fresh.Nk;
        EXPECT_LT(n.Nk, 1.4 * fresh.Nk) << c.name << ": " << n.Nk << " nodes, fresh " << fresh.Nk;
        // the fresh net reaches the minimum angle of 30 degrees; so must the refined one, less a little
        EXPECT_GT(smallestAngle(n), std::min(smallestAngle(fresh), 30.0) - 3.0)
            << c.name << ": " << smallestAngle(n) << " fresh " << smallestAngle(fresh);
        EXPECT_EQ(nonDelaunaySides(n), 0) << c.name;
        for (int p = 1; p <= before.Nk; ++p) {
            EXPECT_EQ(n.X[p], before.X[p]) << c.name;
            EXPECT_EQ(n.Y[p], before.Y[p]) << c.name;
        }
    }
}

// A window over part of a quadrilateral grid: the quadrilaterals with a
// corner in it become triangles and are refined to the size goal with good
// angles; the quadrilaterals away from it stay as they were.
TEST(NetOperations, WindowRefinementOfAQuadGridStaysInsideTheWindow) {
    const Net before = quadNet(10, 8);
    setWorkNet(before);
    MeshWorkArrays& w = MeshWork();
    w.CircumRadius = 0.3f, w.MinAngle = 30.0f, w.MinCircumRadius = 0.05f;
    w.XRefineMin = 3, w.XRefineMax = 5, w.YRefineMin = 3, w.YRefineMax = 5;
    RefineWindow();
    const Net n = meshtest::workNet();
    EXPECT_EQ(meshtest::conformityFaults(n), "");
    EXPECT_NEAR(totalArea(n), totalArea(before), 1e-6 * totalArea(before));
    int quads = 0, sameQuads = 0;
    for (int i = 1; i <= before.NE; ++i) {
        const FElementType& e = before.E[i];
        bool touches = false;
        for (int j = 1; j <= 4; ++j) touches = touches || (before.X[e.Node[j]] >= 3 && before.X[e.Node[j]] < 5 &&
                                                            before.Y[e.Node[j]] > 3 && before.Y[e.Node[j]] <= 5);
        if (touches) continue;
        ++quads;
        bool same = n.E[i].Type == ElementType::QuadrilateralElement;
        for (int j = 1; j <= 4; ++j) same = same && n.E[i].Node[j] == e.Node[j];
        sameQuads += same;
    }
    EXPECT_EQ(sameQuads, quads);
    // the 2 m x 2 m window at 0.3 m: an equilateral triangle of circumradius r covers 1.3 r^2, about 34 triangles
    int inside = 0;
    for (int p = 1; p <= n.Nk; ++p) inside += n.X[p] > 3 && n.X[p] < 5 && n.Y[p] > 3 && n.Y[p] < 5;
    EXPECT_GT(inside, 10);
    EXPECT_LT(inside, 80);
    EXPECT_GT(smallestAngle(n, [](double x, double y) { return x > 3.2 && x < 4.8 && y > 3.2 && y < 4.8; }), 27.0);
}

TEST(NetOperations, SmoothingKeepsBorderNodesAndNeverTurnsAnElementOver) {
    // a free node whose neighbour mean lies where one of its triangles turns over
    Net star;
    star.X = {0, 0, -1, 4, 4, 0.3f, -1};
    star.Y = {0, 0, -1, -1, -0.8f, 0.05f, 1};
    star.Nk = 6;
    star.E.assign(1, {});
    for (int i = 0; i < 5; ++i) {
        FElementType e;
        e.Type = ElementType::TriangularElement;
        e.Node[1] = 1, e.Node[2] = 2 + i, e.Node[3] = 2 + (i + 1) % 5;
        star.E.push_back(e);
    }
    star.NE = 5;
    BasFEMesh::ClassifyElementSides(star.E, nullptr);
    Net perturbed = generatedNet(1.0f);
    std::vector<bool> outer(static_cast<size_t>(perturbed.Nk) + 1, false);
    for (const auto& [p, q] : meshtest::outerSides(perturbed)) outer[p] = outer[q] = true;
    for (int p = 1; p <= perturbed.Nk; ++p)
        if (!outer[p]) perturbed.X[p] += 0.15f * std::sin(p * 1.7f), perturbed.Y[p] += 0.15f * std::cos(p * 2.3f);
    for (const Net& net : {star, perturbed}) {
        setWorkNet(net);
        SmoothNet();
        const Net n = meshtest::workNet();
        EXPECT_EQ(meshtest::conformityFaults(n), "");
        std::vector<bool> fixed(static_cast<size_t>(n.Nk) + 1, false);
        for (const auto& [p, q] : meshtest::outerSides(net)) fixed[p] = fixed[q] = true;
        int moved = 0;
        for (int p = 1; p <= n.Nk; ++p) {
            if (fixed[p]) {
                EXPECT_EQ(n.X[p], net.X[p]);
                EXPECT_EQ(n.Y[p], net.Y[p]);
            }
            moved += n.X[p] != net.X[p] || n.Y[p] != net.Y[p];
        }
        if (net.Nk > 6) {
            EXPECT_GT(moved, 10);
        }
    }
}

TEST(NetOperations, DirectingNeverTurnsAnElementOver) {
    for (float h : {1.0f, 2.0f, 3.5f}) {
        const Net before = generatedNet(h);
        setWorkNet(before);
        MeshWork().MinCircumRadius = 0.05f;
        DirectBoundaryElements();
        const Net n = meshtest::workNet();
        EXPECT_EQ(meshtest::conformityFaults(n), "") << h;
        EXPECT_NEAR(totalArea(n), totalArea(before), 1e-6 * totalArea(before)) << h;
        std::vector<bool> fixed(static_cast<size_t>(before.Nk) + 1, false);
        for (const auto& [p, q] : meshtest::outerSides(before)) fixed[p] = fixed[q] = true;
        for (int p = 1; p <= before.Nk; ++p)
            if (fixed[p]) {
                EXPECT_TRUE(n.X[p] == before.X[p] && n.Y[p] == before.Y[p]) << h;
            }
    }
}

TEST(NetOperations, SideClassificationOfSharedSides) {
    // (1,2,3) and (1,3,4): side 3 of element 1 inner, side 1 of element 2 repeated
    std::vector<FElementType> e(3);
    e[1].Node[1] = 1, e[1].Node[2] = 2, e[1].Node[3] = 3;
    e[2].Node[1] = 1, e[2].Node[2] = 3, e[2].Node[3] = 4;
    e[1].Side[2] = 16 | 64 | 8;
    BasFEMesh::ClassifyElementSides(e, nullptr);
    EXPECT_EQ(e[1].Side[3], 8);
    EXPECT_EQ(e[2].Side[1], 32);
    EXPECT_EQ(e[1].Side[1], 1);
    EXPECT_EQ(e[1].Side[2], 16 | 64 | 1);  // bits 16 and 64 survive
    EXPECT_EQ(e[2].Side[3], 1);
    // quadrilateral beside a triangle
    std::vector<FElementType> q(3);
    q[1].Type = ElementType::QuadrilateralElement;
    q[1].Node[1] = 1, q[1].Node[2] = 2, q[1].Node[3] = 3, q[1].Node[4] = 4;
    q[2].Node[1] = 4, q[2].Node[2] = 3, q[2].Node[3] = 5;
    BasFEMesh::ClassifyElementSides(q, nullptr);
    EXPECT_EQ(q[1].Side[3], 8);
    EXPECT_EQ(q[2].Side[1], 32);
}

}  // namespace
