// Delaunay net generation: region, boundary pieces as sides, line and point
// boundaries, refinement quality, refused input.
#include "mesh/tests/mesh_test_support.h"

namespace {

using namespace vmesh;
using namespace vmesh::BasDelaunay;
using meshtest::Net;
using meshtest::Input;
using meshtest::generate;

// Points on an edge do not count as inside, so a centroid lying on the border fails the test.
bool insideRect(double x, double y, double x1, double y1, double x2, double y2) {
    return x > x1 && x < x2 && y > y1 && y < y2;
}

// Coordinates are compared exactly, so a node even slightly off a side fails. The range tests
// include their ends, which lets the corners count.
bool onRectBoundary(double x, double y, double x1, double y1, double x2, double y2) {
    const bool onX = (x == x1 || x == x2) && y >= y1 && y <= y2;
    const bool onY = (y == y1 || y == y2) && x >= x1 && x <= x2;
    return onX || onY;
}

// Square border with a square opening, and an opening close to the border
// whose pieces the plain triangulation does not hold.
TEST(Generation, SquareWithOpeningsFillsExactlyTheRegion) {
    struct Case {
        const char* name;
        float ox1, oy1, ox2, oy2, h;
    };
    for (const Case& c : {Case{"centred opening", 4, 4, 6, 6, 1.0f}, Case{"opening near the border", 0.3f, 0.3f, 3, 3, 1.0f},
                          Case{"coarse", 2, 3, 5, 7, 2.5f}}) {
        Input in;
        in.border = meshtest::rectangle(0, 0, 10, 10);
        in.openings.push_back(meshtest::rectangle(c.ox1, c.oy1, c.ox2, c.oy2));
        in.circumRadius = c.h;
        const Net n = generate(in);
        ASSERT_GT(n.NE, 0) << c.name;
        EXPECT_EQ(meshtest::conformityFaults(n), "") << c.name;
        double area = 0;
        for (int i = 1; i <= n.NE; ++i) {
            const FElementType& e = n.E[i];
            area += meshtest::signedArea(n, e);
            // The centroid stands for the whole element; overlaps and gaps it cannot reveal are
            // left to the area sum and the conformity check.
            const double cx = (n.X[e.Node[1]] + n.X[e.Node[2]] + n.X[e.Node[3]]) / 3.0;
            const double cy = (n.Y[e.Node[1]] + n.Y[e.Node[2]] + n.Y[e.Node[3]]) / 3.0;
            EXPECT_TRUE(insideRect(cx, cy, 0, 0, 10, 10)) << c.name << " element " << i;
            EXPECT_FALSE(insideRect(cx, cy, c.ox1, c.oy1, c.ox2, c.oy2)) << c.name << " element " << i;
        }
        // border area less opening area: 100 - a*b
        const double expected = 100.0 - (static_cast<double>(c.ox2) - c.ox1) * (static_cast<double>(c.oy2) - c.oy1);
        // The three cases expect 100 - 2 * 2 = 96, 100 - 2.7 * 2.7 = 92.71 and 100 - 3 * 4 = 88...
        // the last opening being 3 wide and 4 high.
        EXPECT_NEAR(area, expected, 1e-9 * expected) << c.name;
        // the outer sides run along the border and the opening and cover both
        double length = 0;
        for (const auto& [p, q] : meshtest::outerSides(n)) {
            const double mx = (n.X[p] + n.X[q]) / 2.0, my = (n.Y[p] + n.Y[q]) / 2.0;
            EXPECT_TRUE(onRectBoundary(n.X[p], n.Y[p], 0, 0, 10, 10) || onRectBoundary(n.X[p], n.Y[p], c.ox1, c.oy1, c.ox2, c.oy2));
            // Ends on the boundary are not enough: a side cutting across a corner has both ends on
            // it, but its midpoint lies off it.
            EXPECT_TRUE(onRectBoundary(mx, my, 0, 0, 10, 10) || onRectBoundary(mx, my, c.ox1, c.oy1, c.ox2, c.oy2))
                << c.name << " side " << p << "-" << q;
            length += std::hypot(n.X[q] - n.X[p], n.Y[q] - n.Y[p]);
        }
        // For the centred opening this is 40 + 2 * (2 + 2) = 48.
        const double perimeter = 40.0 + 2.0 * ((c.ox2 - c.ox1) + (c.oy2 - c.oy1));
        EXPECT_NEAR(length, perimeter, 1e-4) << c.name;
        // side flags: the outer sides carry OuterSide, the others inner or repeated
        for (int i = 1; i <= n.NE; ++i)
            for (int j = 1; j <= 3; ++j) {
                // The mask drops the other flags, and exactly one of the three must remain: 0
                // fails, and so does a pair such as 1 | 8 = 9.
                const int32_t f = n.E[i].Side[j] & (1 | 8 | 32);
                EXPECT_TRUE(f == 1 || f == 8 || f == 32);
            }
    }
}

TEST(Generation, PiecesOfTheBorderFollowTheCircumRadius) {
    // 4 sides of 10 with CircumRadius 2.5: 4 pieces each, 16 border nodes
    Input in;
    in.border = meshtest::rectangle(0, 0, 10, 10);
    in.circumRadius = 2.5f;
    in.minAngle = 0.0f;
    in.minCircumRadius = 100.0f;  // no refinement
    const Net n = generate(in);
    // Since the border alone has 16 nodes, a total of 16 shows that no interior node was added.
    EXPECT_EQ(n.Nk, 16);
    EXPECT_EQ(meshtest::outerSides(n).size(), 16u);
    EXPECT_EQ(meshtest::conformityFaults(n), "");
}

TEST(Generation, QualityRefinementReachesTheMinimumAngle) {
    struct Case {
        const char* name;
        std::vector<ArcDataType> border;
        float h, minAngle;
    };
    // Segments count from 1, so each hand-written border starts with an empty entry at index 0.
    std::vector<ArcDataType> ell = {ArcDataType{}, meshtest::line(0, 0, 9, 0), meshtest::line(9, 0, 9, 2.5f),
                                    meshtest::line(9, 2.5f, 2.2f, 2.5f), meshtest::line(2.2f, 2.5f, 2.2f, 7),
                                    meshtest::line(2.2f, 7, 0, 7), meshtest::line(0, 7, 0, 0)};
    std::vector<ArcDataType> skew = {ArcDataType{}, meshtest::line(0, 0, 13, 1), meshtest::line(13, 1, 7, 6),
                                     meshtest::line(7, 6, 0, 0)};
    const Case cases[] = {{"rectangle with opening, by size", meshtest::rectangle(0, 0, 12, 8), 1.0f, 25.0f},
                          {"square, by angle", meshtest::rectangle(0, 0, 10, 10), 4.0f, 25.0f},
                          {"L shape", ell, 3.0f, 25.0f},
                          {"skew triangle", skew, 2.0f, 28.0f}};
    for (const Case& c : cases) {
        Input in;
        in.border = c.border;
        // The radius doubles as the marker for the opening: a new case with h equal to 1 would get
        // this opening too.
        if (c.h == 1.0f) in.openings.push_back(meshtest::rectangle(3, 3, 5, 5));
        in.circumRadius = c.h;
        in.minAngle = c.minAngle;
        in.minCircumRadius = 0.01f;
        const Net n = generate(in);
        EXPECT_EQ(meshtest::conformityFaults(n), "") << c.name;
        double worst = 180, largestR = 0;
        for (int i = 1; i <= n.NE; ++i) {
            const FElementType& e = n.E[i];
            const double a = std::hypot(n.X[e.Node[2]] - n.X[e.Node[3]], n.Y[e.Node[2]] - n.Y[e.Node[3]]);
            const double b = std::hypot(n.X[e.Node[3]] - n.X[e.Node[1]], n.Y[e.Node[3]] - n.Y[e.Node[1]]);
            const double d = std::hypot(n.X[e.Node[1]] - n.X[e.Node[2]], n.Y[e.Node[1]] - n.Y[e.Node[2]]);
            // A 3-4-5 triangle has area 6, so R = 60 / 24 = 2.5.
            const double R = a * b * d / (4.0 * meshtest::signedArea(n, e));  // R = abc / 4A
            largestR = std::max(largestR, R);
            // Triangles at or below minCircumRadius are left out of the angle check but still
            // count for the largest radius.
            if (R > in.minCircumRadius) worst = std::min(worst, meshtest::smallestAngleDeg(n, e));
        }
        // The slack is 0.01 degrees here and one part in 10000 for the radius, so h = 4 admits up
        // to 4.0004.
        EXPECT_GE(worst, c.minAngle - 0.01) << c.name;
        EXPECT_LE(largestR, c.h * (1.0 + 1e-4)) << c.name;
    }
}

TEST(Generation, LineAndPointBoundariesBecomeSidesAndNodes) {
    Input in;
    in.border = meshtest::rectangle(0, 0, 10, 10);
    in.lines.push_back({{1.3f, 2.1f}, {8.7f, 7.4f}});
    in.points.push_back({2.5f, 8.25f});
    in.circumRadius = 1.0f;
    const Net n = generate(in);
    EXPECT_EQ(meshtest::conformityFaults(n), "");
    // the line is covered by sides flagged BoundarySide; the point is a node flagged BoundaryNode
    double lineLength = 0;
    bool pointFlagged = false;
    for (int i = 1; i <= n.NE; ++i)
        for (int j = 1; j <= 3; ++j) {
            const FElementType& e = n.E[i];
            // Side j runs from node j to the next one; j % 3 + 1 wraps, so side 3 goes from node 3
            // back to node 1.
            const int p = e.Node[j], q = e.Node[j % 3 + 1];
            if (e.Side[j] & 4) lineLength += std::hypot(n.X[q] - n.X[p], n.Y[q] - n.Y[p]);
            // The exact comparison works because 2.5 and 8.25 have exact float values, and it
            // demands that the point was not moved.
            if ((e.Side[j] & 2) && n.X[p] == 2.5f && n.Y[p] == 8.25f) pointFlagged = true;
        }
    // each line piece is a side of the two elements beside it
    EXPECT_NEAR(lineLength / 2, std::hypot(8.7 - 1.3, 7.4 - 2.1), 1e-4);
    EXPECT_TRUE(pointFlagged);
}

TEST(Generation, ArcBorderAndLiteralSearchGiveTheSameNet) {
    Input in;
    in.border.resize(5);
    const SinglePoint c{5, 5};
    const SinglePoint pts[4] = {{10, 5}, {5, 10}, {0, 5}, {5, 0}};
    // Four quarter arcs around (5, 5) with radius 5; the % 4 makes the last one end where the
    // first begins, which closes the border.
    for (int i = 0; i < 4; ++i) {
        in.border[i + 1].Pt1 = pts[i], in.border[i + 1].Pt2 = pts[(i + 1) % 4];
        in.border[i + 1].ArcType = true, in.border[i + 1].Center = c, in.border[i + 1].ReverseDirection = true;
    }
    in.circumRadius = 0.8f;
    const Net fast = generate(in);
    EXPECT_EQ(meshtest::conformityFaults(fast), "");
    double area = 0;
    for (int i = 1; i <= fast.NE; ++i) area += meshtest::signedArea(fast, fast.E[i]);
    // The circle's area is about 78.54, so the polygon may differ from it by about 1.57.
    EXPECT_NEAR(area, M_PI * 25, 0.02 * M_PI * 25);  // the inscribed polygon of the circle
    // The switch lives in the shared work data, so it is turned off again after the run to keep
    // later nets from using it.
    MeshWork().UseLiteralSearch = true;
    const Net literal = generate(in);
    MeshWork().UseLiteralSearch = false;
    // Equal counts are asserted first because the loops below index both nets by the counts of the
    // first.
    ASSERT_EQ(fast.NE, literal.NE);
    ASSERT_EQ(fast.Nk, literal.Nk);
    for (int i = 1; i <= fast.NE; ++i)
        for (int j = 1; j <= 3; ++j) ASSERT_EQ(fast.E[i].Node[j], literal.E[i].Node[j]);
    for (int p = 1; p <= fast.Nk; ++p) ASSERT_EQ(fast.X[p], literal.X[p]);
}

TEST(Generation, RefusedInput) {
    struct Case {
        const char* name;
        Input in;
        const char* message;
    };
    std::vector<Case> cases;
    Input open;
    open.border = meshtest::rectangle(0, 0, 10, 10);
    open.border[4].Pt2 = {0, 0.5f};  // the last side stops short of the start
    cases.push_back({"open border", open, "غير مغلقة"});
    Input openHole;
    openHole.border = meshtest::rectangle(0, 0, 10, 10);
    openHole.openings.push_back(meshtest::rectangle(3, 3, 6, 6));
    // The opening's fourth side ends at y = 3.6 instead of 3. The expected text also checks that
    // the message numbers openings from 1.
    openHole.openings[0][4].Pt2 = {3, 3.6f};
    cases.push_back({"open opening", openHole, "الفتحة رقم 1"});
    Input crossing;
    crossing.border = meshtest::rectangle(0, 0, 10, 10);
    crossing.openings.push_back(meshtest::rectangle(8.5f, 3.5f, 11.5f, 6.5f));  // reaches out of the border
    cases.push_back({"opening across the border", crossing, "متقاطعة"});
    for (Case& c : cases) {
        try {
            generate(c.in);
            // Reached only when generate returns normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const MeshInputError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
        // nothing of the unfinished triangulation is left as a net
        EXPECT_EQ(MeshWork().NE, 0) << c.name;
    }
    // fewer than three border segments: nothing is generated, no error
    Input two;
    two.border = {ArcDataType{}, meshtest::line(0, 0, 5, 0), meshtest::line(5, 0, 0, 0)};
    // The counts are cleared first so that the zeros expected below do not depend on what an
    // earlier net left behind.
    MeshWork().Nk = 0, MeshWork().NE = 0;
    const Net n = generate(two);
    EXPECT_EQ(n.Nk, 0);
    EXPECT_EQ(n.NE, 0);
}

}  // namespace
