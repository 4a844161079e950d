// Plane-geometry routines and the splitting of beams into beam elements.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/fem/geometry_class.h"

using namespace vorna;

namespace {

using Pts = std::vector<std::pair<double, double>>;

// Feeds small point sets with answers worked out by hand to Geometry_Class and compares what comes
// back. The routines count array entries from 1 and take the number of points beside the arrays,
// so plain pairs are turned into that form for the call and the first n entries are read back as
// pairs for a single comparison. Several routines work in place, reordering, extending or
// compacting the caller's arrays, so the tests check the count as well as the contents. The beam
// tests hand in net sides and read beam elements back through the same arrays.
Pts points(int n, const Vector& X, const Vector& Y) {
    Pts p;
    for (int i = 1; i <= n; ++i) p.emplace_back(X(i), Y(i));
    return p;
}

// n is the number of points at creation. Where a routine changes the count, the test passes an int
// of its own instead, so n then no longer describes the arrays.
struct List {
    Vector X, Y;
    int n;
};

List list(const Pts& p) {
    // Both arrays get their full size here because the loop below assigns to existing entries and
    // does not append.
    List l{Vector(static_cast<int>(p.size())), Vector(static_cast<int>(p.size())), static_cast<int>(p.size())};
    for (int i = 1; i <= l.n; ++i) {
        l.X(i) = p[static_cast<size_t>(i - 1)].first;
        l.Y(i) = p[static_cast<size_t>(i - 1)].second;
    }
    return l;
}

const double kPi = 4.0 * std::atan(1.0);

}  // namespace

TEST(SectionValues, PolygonsAgainstHandValues) {
    // Rectangle b x h: A = bh, I = b h^3 / 12 about its centroid; triangle with
    // legs 1: A = 1/2, Ix = Iy = 1/36, Ixy = -1/72.
    struct Case { Pts pts; double a, xs, ys, ix, iy, ixy; };
    // The first square is listed crosswise, so its area of 1 comes out only if the routine orders
    // the corners first. In the last case the mean point is (1/3, 1/3); (1, 1) lies at 45 degrees
    // from it and both copies of (0, 0) at 225, so (1, 1) is ordered first and stands in for the
    // centroid of a zero area.
    const Case cases[] = {
        {{{1, 1}, {0, 0}, {1, 0}, {0, 1}}, 1, 0.5, 0.5, 1.0 / 12, 1.0 / 12, 0},
        {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 2, 1, 0.5, 1.0 / 6, 2.0 / 3, 0},
        {{{0, 0}, {1, 0}, {0, 1}}, 0.5, 1.0 / 3, 1.0 / 3, 1.0 / 36, 1.0 / 36, -1.0 / 72},
        {{{0, 0}, {1, 1}, {0, 0}}, 0, 1, 1, 0, 0, 0},  // collinear: centroid is the first ordered point
    };
    Geometry_Class g;
    for (const Case& c : cases) {
        List l = list(c.pts);
        double a, xs, ys, ix, iy, ixy;
        g.Querschnittswerte(l.n, l.X, l.Y, a, &xs, &ys, &ix, &iy, &ixy);
        EXPECT_NEAR(a, c.a, 1e-15);
        EXPECT_NEAR(xs, c.xs, 1e-15);
        EXPECT_NEAR(ys, c.ys, 1e-15);
        EXPECT_NEAR(ix, c.ix, 1e-15);
        EXPECT_NEAR(iy, c.iy, 1e-15);
        EXPECT_NEAR(ixy, c.ixy, 1e-15);
        // The call closes the polygon by appending the first point again, so the arrays end one
        // entry longer than the count. The size is asserted first because the next checks read
        // that entry.
        ASSERT_EQ(l.X.ubound(), l.n + 1);
        EXPECT_EQ(l.X(l.n + 1), l.X(1));
        EXPECT_EQ(l.Y(l.n + 1), l.Y(1));
    }
    List sq = list({{1, 1}, {0, 0}, {1, 0}, {0, 1}});
    double a;
    // The short form without the optional results must reorder and close the arrays as well. Seen
    // from (0.5, 0.5) the corners lie at 45, 135, 225 and 315 degrees, which gives the order
    // expected below.
    g.Querschnittswerte(4, sq.X, sq.Y, a);
    EXPECT_EQ(points(5, sq.X, sq.Y), (Pts{{1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}}));
}

TEST(PointInPolygonTest, ConvexCounterclockwise) {
    Geometry_Class g;
    List ccw = list({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    List cw = list({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    struct Case { double x, y; bool ccwInside; };
    // Points on a side or corner count as inside, and so does one slightly beyond a side: for the
    // unit side on y = 0, 0.00001 outside is accepted and 0.01 is not.
    for (const Case c : {Case{0.5, 0.5, true}, Case{1.0, 0.5, true}, Case{0, 0, true}, Case{1.5, 0.5, false},
                         Case{0.5, -0.00001, true}, Case{0.5, -0.01, false}})
        EXPECT_EQ(g.PointInPolygon(4, ccw.X, ccw.Y, c.x, c.y), c.ccwInside) << c.x << "," << c.y;
    // The same square listed clockwise rejects even its centre, so the caller must supply
    // counterclockwise corners. With no corners there is no side to reject a point, and the answer
    // is true.
    EXPECT_FALSE(g.PointInPolygon(4, cw.X, cw.Y, 0.5, 0.5));
    EXPECT_TRUE(g.PointInPolygon(0, Vector(), Vector(), 5, 5));
}

TEST(PointLists, RepeatedNodeMatchesWithinASquare) {
    Geometry_Class g;
    List l = list({{0, 0}, {1, 1}, {2, 3}, {4, 4}, {2, 3}});
    int nn = 5;
    // Points 3 and 5 are both (2, 3), and the lower index is returned. An offset of 0.0005 in each
    // direction still matches, while 0.002 in x below does not; that point is appended as number 6
    // and nn rises with it.
    EXPECT_EQ(g.RepeatedNode(nn, l.X, l.Y, 2.0005, 2.9995), 3);
    EXPECT_EQ(nn, 5);
    EXPECT_EQ(g.RepeatedNode(nn, l.X, l.Y, 2.002, 3), 6);
    EXPECT_EQ(nn, 6);
    EXPECT_EQ(l.X(6), 2.002);
}

TEST(PointLists, PolygonSortByAngleIsStable) {
    Geometry_Class g;
    // Mean point (1, 1): (2, 1) at 0, (3, 1) also at 0 but later, (1, 2) at pi/2, (1, 1) at 3pi/2, (-2, 0)...
    List l = list({{1, 2}, {3, 1}, {1, 1}, {2, 1}, {-2, 0}});
    // mean = (1, 1)
    IntVector node{10, 20, 30, 40, 50};
    g.SortingPolygonPoints(5, l.X, l.Y, node);
    // (3, 1) and (2, 1) share the angle 0 and keep their input order. (1, 1) coincides with the
    // mean point, has no direction of its own and comes last.
    EXPECT_EQ(points(5, l.X, l.Y), (Pts{{3, 1}, {2, 1}, {1, 2}, {-2, 0}, {1, 1}}));
    // The node numbers must move with their points: 20 belonged to (3, 1), 40 to (2, 1) and 30 to
    // (1, 1).
    EXPECT_EQ(node(1), 20);
    EXPECT_EQ(node(2), 40);
    EXPECT_EQ(node(5), 30);
}

TEST(PointLists, SortingAlongALine) {
    Geometry_Class g;
    List l = list({{2, 0}, {0, 0}, {1, 0}, {2, 0}});
    int n = 4;
    // The line runs from (0, 0) to (4, 0). The second (2, 0) is dropped, so n falls from 4 to 3,
    // and the line's end is not added although no point lies there.
    g.SortingLine(n, l.X, l.Y, 0, 0, 4, 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(points(3, l.X, l.Y), (Pts{{0, 0}, {1, 0}, {2, 0}}));
    // Start not among the points: it is put first and no point is lost.
    List m = list({{3, 0}, {1, 0}});
    n = 2;
    g.SortingLine(n, m.X, m.Y, 0, 0, 4, 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(points(3, m.X, m.Y), (Pts{{0, 0}, {1, 0}, {3, 0}}));
    List z = list({{1, 1}});
    n = 1;
    // A line whose two ends coincide has no direction to sort along and is an error.
    EXPECT_THROW(g.SortingLine(n, z.X, z.Y, 0, 0, 0, 0), plat::VbError);
}

TEST(PointLists, ExactDuplicatesRemovedLastKept) {
    Geometry_Class g;
    List l = list({{1, 1}, {2, 2}, {1, 1}, {3, 3}, {3, 3.0000000001}});
    int n = 5;
    g.DeletingDuplicatePoints(n, l.X, l.Y);
    // Of the two (1, 1) the later one stays, which is why (2, 2) now leads. The comparison is
    // exact, so a difference of 1e-10 keeps both points near (3, 3).
    EXPECT_EQ(n, 4);
    EXPECT_EQ(points(4, l.X, l.Y), (Pts{{2, 2}, {1, 1}, {3, 3}, {3, 3.0000000001}}));
    // Only the count shrinks; the arrays keep their size, and entries beyond n are no longer part
    // of the list.
    EXPECT_EQ(l.X.ubound(), 5);
}

TEST(Intersections, SegmentPairs) {
    struct Case { double a[4], b[4]; Pts expected; };
    // For collinear segments the expected points are those ends of the second segment that lie on
    // the first: 0..2 against 1..3 gives (1, 0) alone, not the first segment's end (2, 0).
    const Case cases[] = {
        {{0, 0, 2, 2}, {0, 2, 2, 0}, {{1, 1}}},
        {{0, 0, 1, 0}, {1, 0, 1, 1}, {{1, 0}}},            // touching at an end
        {{0, 0, 4, 0}, {1, 0, 3, 0}, {{1, 0}, {3, 0}}},    // collinear, second within first
        {{0, 0, 2, 0}, {1, 0, 3, 0}, {{1, 0}}},            // collinear, overlapping
        {{0, 0, 1, 0}, {0, 1, 1, 1}, {}},                  // parallel
        {{0, 0, 0, 2}, {0, 1, 0, 3}, {{0, 1}}},            // both vertical
        {{0, 0, 0, 2}, {1, 0, 1, 2}, {}},                  // vertical, apart
        {{0, 0, 1, 1}, {3, 0, 4, -1}, {}},                 // lines cross outside the segments
        {{0.5, -1, 0.5, 1}, {0, 0, 2, 0}, {{0.5, 0}}},     // first vertical
    };
    Geometry_Class g;
    for (const Case& c : cases) {
        int n = 0;
        Vector X, Y;
        g.DefiningPoint(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3], n, X, Y);
        const Pts got = points(n, X, Y);
        // Asserted, because the loop below indexes the expected points by the number received.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.expected[i].first, 1e-12);
            EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-12);
        }
    }
}

TEST(Triangles, HeightAndBaseParts) {
    Geometry_Class g;
    // The odd starting values of theta and sign show whether a call wrote to them.
    double dt, et, ft, theta = 99;
    int sign = 99;
    // Apex (0, 1) over the base from (-1, 0) to (2, 0): the foot is (0, 0), 1 from the first base
    // point and 2 from the second, at height 1. The next call mirrors the triangle, which keeps
    // the lengths and the sign but changes theta.
    g.TriangularGeometry(0, 1, -1, 0, 2, 0, dt, et, ft, &theta, &sign);
    EXPECT_NEAR(dt, 1, 1e-15); EXPECT_NEAR(et, 2, 1e-15); EXPECT_NEAR(ft, 1, 1e-15);
    EXPECT_EQ(sign, 1);
    EXPECT_NEAR(theta, kPi, 1e-15);
    g.TriangularGeometry(0, 1, 1, 0, -2, 0, dt, et, ft, &theta, &sign);
    EXPECT_NEAR(dt, 1, 1e-15); EXPECT_NEAR(et, 2, 1e-15); EXPECT_NEAR(ft, 1, 1e-15);
    EXPECT_EQ(sign, 1);
    EXPECT_NEAR(theta, 1.5 * kPi, 1e-15);
    // Foot beyond j: Dt negative, Dt + ET = base.
    g.TriangularGeometry(-1, 2, 0, 0, 3, 0, dt, et, ft);
    EXPECT_NEAR(dt, -1, 1e-14); EXPECT_NEAR(et, 4, 1e-14); EXPECT_NEAR(ft, 2, 1e-14);
    // Apex on the base line or a side of length 0: FT = 0, Theta and Jsign untouched.
    theta = 7;
    sign = 7;
    g.TriangularGeometry(5, 0, 0, 0, 3, 0, dt, et, ft, &theta, &sign);
    EXPECT_EQ(ft, 0);
    EXPECT_EQ(theta, 7);
    EXPECT_EQ(sign, 7);
    // The apex is the first base point itself. Here all three lengths are 0, so the two parts do
    // not add up to the base of 3.
    g.TriangularGeometry(0, 0, 0, 0, 3, 0, dt, et, ft, &theta, &sign);
    EXPECT_EQ(ft, 0); EXPECT_EQ(dt, 0); EXPECT_EQ(et, 0);
    EXPECT_EQ(theta, 7);
}

TEST(BeamSorting, BeamsSplitAlongNetSides) {
    Geometry_Class g;
    // Nodes 1 (0,0), 2 (1,0), 3 (2,0), 4 (3,0), 5 (1,1), 6 (4,0).
    Vector XG{0, 1, 2, 3, 1, 4}, YG{0, 0, 0, 0, 1, 0};
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> beams, sides;
        std::vector<std::pair<int, int>> elements;
        std::vector<int> counts;
    };
    // A beam is divided only if net sides chain from its one end to the other. Elements take the
    // beam's direction, whatever way the side was listed: side 3-2 becomes 2-3 under "split", and
    // beam 4-1 yields 4-3, 3-2, 2-1.
    const Case cases[] = {
        {"split", {{1, 4}}, {{1, 2}, {3, 2}, {3, 4}}, {{1, 2}, {2, 3}, {3, 4}}, {3}},
        {"gap", {{1, 4}}, {{1, 2}, {3, 4}}, {{1, 4}}, {1}},
        {"one side", {{1, 2}}, {{1, 2}, {2, 5}}, {{1, 2}}, {1}},
        {"no side", {{1, 5}}, {{1, 2}, {2, 3}}, {{1, 5}}, {1}},
        {"side beyond the end", {{1, 3}}, {{1, 2}, {2, 4}}, {{1, 3}}, {1}},
        {"reverse beam", {{4, 1}}, {{1, 2}, {2, 3}, {4, 3}}, {{4, 3}, {3, 2}, {2, 1}}, {3}},
        {"two beams", {{1, 3}, {3, 6}}, {{1, 2}, {2, 3}, {3, 4}, {4, 6}}, {{1, 2}, {2, 3}, {3, 4}, {4, 6}}, {2, 2}},
    };
    for (const Case& c : cases) {
        const int ne = static_cast<int>(c.beams.size());
        IntVector np1(ne), np2(ne), nty(ne);
        for (int b = 1; b <= ne; ++b) {
            np1(b) = c.beams[static_cast<size_t>(b - 1)].first;
            np2(b) = c.beams[static_cast<size_t>(b - 1)].second;
            // A distinct type for each beam lets every element be traced to its beam afterwards.
            nty(b) = 10 + b;
        }
        int nm = static_cast<int>(c.sides.size());
        // These arrays and nm go in as net sides and come back as beam elements, so the sides are
        // lost after the call.
        IntVector mp1(nm), mp2(nm), mty;
        for (int s = 1; s <= nm; ++s) {
            mp1(s) = c.sides[static_cast<size_t>(s - 1)].first;
            mp2(s) = c.sides[static_cast<size_t>(s - 1)].second;
        }
        int nme = 0;
        IntVector ime, kme;
        Array2<int> lt1, lt2;
        g.Sortingbeamelements(nme, ime, kme, lt1, lt2, 6, XG, YG, ne, 0, np1, np2, nty, nm, mp1, mp2, mty);
        ASSERT_EQ(nme, ne) << c.name;
        std::vector<std::pair<int, int>> got;
        for (int e = 1; e <= nm; ++e) got.emplace_back(mp1(e), mp2(e));
        EXPECT_EQ(got, c.elements) << c.name;
        // Elements lie beam after beam in one list, so e runs on across the beams and is not
        // reset: with counts 2 and 2 the second beam owns elements 3 and 4.
        int e = 1;
        for (int j = 1; j <= nme; ++j) {
            EXPECT_EQ(ime(j), j);
            EXPECT_EQ(kme(j), c.counts[static_cast<size_t>(j - 1)]) << c.name;
            for (int k = 1; k <= kme(j); ++k) EXPECT_EQ(mty(e++), 10 + j) << c.name;
        }
    }
}

TEST(BeamSorting, NoBeamsLeavesTheElementArrays) {
    Geometry_Class g;
    int nme = 0, nm = 2;
    IntVector ime, kme, mp1{1, 2}, mp2{2, 3}, mty{5, 5};
    Array2<int> lt1, lt2;
    g.Sortingbeamelements(nme, ime, kme, lt1, lt2, 3, Vector{0, 1, 2}, Vector{0, 0, 0}, 0, 0, IntVector(), IntVector(),
                          IntVector(), nm, mp1, mp2, mty);
    EXPECT_EQ(nme, 0);
    // Without beams only the count is cleared; the arrays keep their old sides, so a caller must
    // go by nm and not by the array size.
    EXPECT_EQ(nm, 0);
    EXPECT_EQ(mp1.ubound(), 2);
    EXPECT_EQ(mp1(2), 2);
}

TEST(BeamSorting, SidesThatDoNotChainKeepTheBeamWhole) {
    // Sides 1-2, 2-1 and 3-4 add up to the beam's length, but only because 1-2
    // counts twice; 2-3 is missing, so they do not chain.
    Geometry_Class g;
    Vector XG{0, 1, 2, 3}, YG{0, 0, 0, 0};
    int nme = 0, nm = 3;
    IntVector ime, kme, mp1{1, 2, 3}, mp2{2, 1, 4}, mty;
    Array2<int> lt1, lt2;
    g.Sortingbeamelements(nme, ime, kme, lt1, lt2, 4, XG, YG, 1, 0, IntVector{1}, IntVector{4}, IntVector{7}, nm, mp1,
                          mp2, mty);
    // Three sides become one element, the beam 1-4 itself, with the beam's type 7.
    ASSERT_EQ(nm, 1);
    EXPECT_EQ(mp1(1), 1);
    EXPECT_EQ(mp2(1), 4);
    EXPECT_EQ(mty(1), 7);
}
