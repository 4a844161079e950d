// Element conversion and node order of the preparing step of plane frames and
// wall plates.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "solver/frames/preparing_calc.h"

using namespace BasPreparingCalc;

namespace {

using Point = std::pair<double, double>;

// A small net with one-based arrays: place 0 of the coordinates and of the elements is a filler,
// so node and element numbers index directly. Elements share no nodes; two elements meeting at a
// point get two nodes there.
struct Net {
    std::vector<double> x{0.0}, y{0.0};
    std::vector<FElementType> elements{FElementType{}};
    int add(Point p) {
        x.push_back(p.first);
        y.push_back(p.second);
        // Taken after the push, the size less one is the new node's number: the first node added
        // finds two entries and returns 1.
        return static_cast<int>(x.size()) - 1;
    }
    void element(const std::vector<Point>& corners) {
        FElementType e;
        // Three corners make a triangle; any other count is taken as a quadrilateral, so callers
        // pass three or four.
        e.Type = corners.size() == 3 ? ElementType::TriangularElement : ElementType::QuadrilateralElement;
        for (size_t k = 0; k < corners.size(); ++k) e.Node[k + 1] = add(corners[k]);
        elements.push_back(e);
    }
    ConvertedElements convert(int method) {
        // Sorting rewrites the node order inside the stored elements, and the conversion then
        // works on that order, not on the order the test typed in.
        SortElementCorners(elements, x, y);
        ConvertedElements out;
        // The 7 is the group number, which a test finds again in MGRU. One element may append one
        // or two converted elements to the same result.
        for (size_t i = 1; i < elements.size(); ++i) ConvertElement(elements[i], 7, method, x, y, out);
        return out;
    }
    std::vector<Point> corners(const ConvertedElements& c, int e) const {
        std::vector<Point> p;
        // I_ElementType doubles as the corner count. Returning coordinates instead of node numbers
        // lets a test compare shapes whatever order the corners were entered in.
        for (int k = 1; k <= c.I_ElementType[e]; ++k) p.push_back({x[c.I_Corner[e][k]], y[c.I_Corner[e][k]]});
        return p;
    }
};

// Shoelace sum, positive for counterclockwise corners. The unit square (0,0), (1,0), (1,1), (0,1)
// gives 0 + 1 + 1 + 0 = 2, halved to 1.
double signedArea(const std::vector<Point>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& q = p[i];
        const Point& r = p[(i + 1) % p.size()];
        a += q.first * r.second - r.first * q.second;
    }
    return a / 2;
}

}  // namespace

// About the centre (0.5, 0.5) the sorted corners lie at 45, 135, 225 and 315 degrees, so the angle
// counts from 0 to 360 and not from -180.
TEST(ElementConversion, CornersAreSortedByTheirAngleAboutTheCentre) {
    Net n;
    n.element({{0, 1}, {1, 0}, {0, 0}, {1, 1}});
    SortElementCorners(n.elements, n.x, n.y);
    std::vector<Point> got;
    for (int k = 1; k <= 4; ++k) got.push_back({n.x[n.elements[1].Node[k]], n.y[n.elements[1].Node[k]]});
    EXPECT_EQ(got, (std::vector<Point>{{1, 1}, {0, 1}, {0, 0}, {1, 0}}));
}

// Sorting alone would start at (4,2); the conversion of a rectangle turns the start two places on
// to (0,0) and keeps the direction.
TEST(ElementConversion, PlaneFrameRectangleStaysAQuadrilateralFromItsLowerLeftCorner) {
    Net n;
    n.element({{4, 2}, {0, 0}, {0, 2}, {4, 0}});
    const ConvertedElements c = n.convert(kMethodPlaneFrame);
    ASSERT_EQ(c.count(), 1);
    EXPECT_EQ(c.I_ElementType[1], 4);
    EXPECT_EQ(c.MGRU[1], 7);
    EXPECT_EQ(n.corners(c, 1), (std::vector<Point>{{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
}

// The right angles are at (0,1) and (0,-1), opposite each other: at (0,1) the sides (2,-1) and
// (-0.5,-1) have the product -1 + 1 = 0. The shape is no rectangle, yet it is neither split nor
// turned.
TEST(ElementConversion, KiteWithTwoRightAnglesStaysInSortedOrder) {
    Net n;
    n.element({{2, 0}, {0, 1}, {-0.5, 0}, {0, -1}});
    const ConvertedElements c = n.convert(kMethodPlaneFrame);
    ASSERT_EQ(c.count(), 1);
    EXPECT_EQ(n.corners(c, 1), (std::vector<Point>{{2, 0}, {0, 1}, {-0.5, 0}, {0, -1}}));
}

// (0,0), (4,0), (5,3), (0,3) sorts to (5,3), (0,3), (0,0), (4,0); the frame
// splits it along the shorter diagonal 2-4, the wall along 1-3.
TEST(ElementConversion, OtherQuadrilateralsAreSplit) {
    // Here too two angles are right, but at the neighbouring corners (0,3) and (0,0). Diagonal 2-4
    // has length 5, diagonal 1-3 the root of 34, about 5.83.
    const std::vector<Point> quad{{0, 0}, {4, 0}, {5, 3}, {0, 3}};
    Net frame;
    frame.element(quad);
    const ConvertedElements f = frame.convert(kMethodPlaneFrame);
    ASSERT_EQ(f.count(), 2);
    EXPECT_EQ(frame.corners(f, 1), (std::vector<Point>{{5, 3}, {0, 3}, {4, 0}}));
    EXPECT_EQ(frame.corners(f, 2), (std::vector<Point>{{0, 3}, {0, 0}, {4, 0}}));
    Net wall;
    wall.element(quad);
    const ConvertedElements w = wall.convert(kMethodWallPlate);
    ASSERT_EQ(w.count(), 2);
    EXPECT_EQ(wall.corners(w, 1), (std::vector<Point>{{5, 3}, {0, 3}, {0, 0}}));
    EXPECT_EQ(wall.corners(w, 2), (std::vector<Point>{{5, 3}, {0, 0}, {4, 0}}));
    for (int e = 1; e <= 2; ++e) {
        EXPECT_GT(signedArea(frame.corners(f, e)), 0);
        EXPECT_GT(signedArea(wall.corners(w, e)), 0);
    }
}

// The rectangle is entered clockwise, so the positive areas show that the order was turned. It
// gives two triangles and the second element passes through as one, hence three.
TEST(ElementConversion, WallRectanglesBecomeTwoCounterclockwiseTriangles) {
    Net n;
    n.element({{0, 0}, {0, 2}, {4, 2}, {4, 0}});
    n.element({{4, 0}, {6, 1}, {4, 2}});
    const ConvertedElements c = n.convert(kMethodWallPlate);
    ASSERT_EQ(c.count(), 3);
    for (int e = 1; e <= 3; ++e) {
        EXPECT_EQ(c.I_ElementType[e], 3);
        EXPECT_GT(signedArea(n.corners(c, e)), 0);
    }
}

// A free node is numbered after the element nodes; the order is a permutation
// and the corners follow it.
TEST(NodeOrder, NodesOutsideEveryElementComeLast) {
    // A strip of 4 squares numbered badly (top row first, then bottom row),
    // with the free node 3 in the middle of the numbering.
    ConvertedElements c;
    const int Nk = 11;
    // Takes the corners in order around the square; the leading 0 fills the unused place, as
    // corners count from 1.
    auto quad = [&](int a, int b, int d, int e) {
        c.I_ElementType.push_back(4);
        c.I_Corner.push_back({0, a, b, d, e});
        c.MGRU.push_back(1);
    };
    // bottom row nodes 7..11, top row 1, 2, 4, 5, 6
    const int bottom[] = {7, 8, 9, 10, 11}, top[] = {1, 2, 4, 5, 6};
    for (int i = 0; i < 4; ++i) quad(bottom[i], bottom[i + 1], top[i + 1], top[i]);
    // OrderNodes rewrites the corners in place, so the old numbers are kept to check them against
    // the order.
    const ConvertedElements before = c;
    std::vector<int32_t> order;
    EXPECT_TRUE(OrderNodes(Nk, c, order));
    std::vector<int32_t> sorted(order.begin() + 1, order.end());
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the new numbers must be 1 to 11 with none missing or doubled. Place 0 of the order
    // is a filler and was left out.
    for (int i = 0; i < Nk; ++i) EXPECT_EQ(sorted[size_t(i)], i + 1);
    // The order is indexed by the old number and holds the new one: old node 3 becomes 11.
    EXPECT_EQ(order[3], Nk);
    for (int e = 1; e <= c.count(); ++e)
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(c.I_Corner[e][k], order[before.I_Corner[e][k]]);
    // The band over the element sides became narrower than the bottom-top pairs' 6.
    int band = 0;
    for (int e = 1; e <= c.count(); ++e)
        for (int k = 1; k <= 4; ++k) band = std::max(band, std::abs(c.I_Corner[e][k] - c.I_Corner[e][k % 4 + 1]));
    // Numbering column by column would give 1 up a column and 2 along a row, so 3 leaves the
    // method some room.
    EXPECT_LE(band, 3);
}

// With no element there is nothing to reorder: the result is false, but the order is still filled
// with each node's own number, so it can be used as it stands.
TEST(NodeOrder, ANetWithoutElementsKeepsItsNumbering) {
    ConvertedElements c;
    std::vector<int32_t> order;
    EXPECT_FALSE(OrderNodes(3, c, order));
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3}));
}
