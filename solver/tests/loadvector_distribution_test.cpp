// Load distribution, element conversion and section values on small nets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>

#include "platform/core/vb_error.h"
#include "solver/loadvector/load_distribution.h"
#include "solver/loadvector/load_totals.h"
#include "solver/loadvector/section_values.h"
#include "solver/loadvector/solver_net.h"

using namespace loadvector;

namespace {

struct NetBuilder {
    std::vector<double> x{0.0}, y{0.0};
    std::vector<FeElement> el{FeElement{}};
    std::vector<int> groups{0};
    int node(double px, double py) {
        for (size_t i = 1; i < x.size(); ++i)
            if (x[i] == px && y[i] == py) return int(i);
        x.push_back(px);
        y.push_back(py);
        return int(x.size()) - 1;
    }
    void quad(double x0, double y0, double x1, double y1) {
        FeElement e;
        e.Type = 4;
        e.Node = {0, node(x0, y0), node(x1, y0), node(x1, y1), node(x0, y1)};
        el.push_back(e);
        groups.push_back(1);
    }
    void tri(Pt a, Pt b, Pt c) {
        FeElement e;
        e.Type = 3;
        e.Node = {0, node(a.x, a.y), node(b.x, b.y), node(c.x, c.y), 0};
        el.push_back(e);
        groups.push_back(1);
    }
    SolverNet build() {
        sortElementCorners(el, x, y);
        return convertElements(el, groups, x, y);
    }
};

// 4 x 2 slab of 1 m cells: rectangles for x < 2, two triangles per cell for x >= 2.
SolverNet mixedNet() {
    NetBuilder b;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            if (i < 2) {
                b.quad(i, j, i + 1, j + 1);
            } else {
                b.tri({double(i), double(j)}, {i + 1.0, double(j)}, {i + 1.0, j + 1.0});
                b.tri({double(i), double(j)}, {i + 1.0, j + 1.0}, {double(i), j + 1.0});
            }
        }
    return b.build();
}

SolverNet gridNet(int nx, int ny, double h) {
    NetBuilder b;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) b.quad(i * h, j * h, (i + 1) * h, (j + 1) * h);
    return b.build();
}

struct Fixture {
    SolverNet net;
    ElementSections sec;
    std::vector<double> lv, el;
    explicit Fixture(SolverNet n) : net(std::move(n)), sec(computeElementSections(net)) {
        lv.assign(3 * size_t(net.Nk) + 1, 0.0);
        el.assign(size_t(net.NE) + 1, 0.0);
    }
    LoadDistributor dist() { return LoadDistributor(net, sec, lv, el); }
    double force() const { return appliedLoad(net, sec, lv, el); }
    int nodeAt(double px, double py) const {
        for (int i = 1; i <= net.Nk; ++i)
            if (std::abs(net.XGriD[i] - px) < 1e-12 && std::abs(net.YGriD[i] - py) < 1e-12) return i;
        return 0;
    }
    // Moments of the forces about (x0, y0): sum F (y - y0) plus 3n entries, sum F (x - x0) plus 3n-1.
    void moments(double x0, double y0, double& mx, double& my) const {
        mx = my = 0;
        for (int k = 1; k <= net.Nk; ++k) {
            mx += (net.YGriD[k] - y0) * lv[3 * k - 2] + lv[3 * k];
            my += (net.XGriD[k] - x0) * lv[3 * k - 2] + lv[3 * k - 1];
        }
        for (int e = 1; e <= net.NE; ++e) {
            mx += el[e] * sec.ElementArea[e] * (sec.ElementYs[e] - y0);
            my += el[e] * sec.ElementArea[e] * (sec.ElementXs[e] - x0);
        }
    }
};

}  // namespace

TEST(LoadVectorSections, PolygonSectionsAgainstClosedForms) {
    // Unit square: A = 1, Ix = Iy = b h^3 / 12 = 1/12.
    PolygonSection s = polygonSection({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_DOUBLE_EQ(s.A, 1.0);
    EXPECT_NEAR(s.Ix, 1.0 / 12, 1e-14);
    EXPECT_NEAR(s.Iy, 1.0 / 12, 1e-14);
    EXPECT_NEAR(s.Ixy, 0.0, 1e-14);
    // 2 x 1 rectangle far from the origin: Ix = 2 * 1^3 / 12, Iy = 1 * 2^3 / 12.
    s = polygonSection({{100, 50}, {102, 50}, {102, 51}, {100, 51}});
    EXPECT_NEAR(s.Ix, 1.0 / 6, 1e-9);
    EXPECT_NEAR(s.Iy, 2.0 / 3, 1e-9);
    EXPECT_NEAR(s.Xs, 101, 1e-12);
    // Right triangle legs b = h = 3, clockwise: A = 4.5, Ix = b h^3 / 36, Ixy = -b^2 h^2 / 72.
    s = polygonSection({{0, 0}, {0, 3}, {3, 0}});
    EXPECT_NEAR(s.A, 4.5, 1e-14);
    EXPECT_NEAR(s.Xs, 1.0, 1e-14);
    EXPECT_NEAR(s.Ix, 81.0 / 36, 1e-12);
    EXPECT_NEAR(s.Ixy, -81.0 / 72, 1e-12);
}

TEST(LoadVectorSections, UnitSquareOfTwoTrianglesAndNodalAreas) {
    NetBuilder b;
    b.tri({0, 0}, {1, 0}, {1, 1});
    b.tri({0, 0}, {1, 1}, {0, 1});
    Fixture f(b.build());
    const SlabSection s = computeSlabSection(f.sec, f.net.NE);
    EXPECT_NEAR(s.A, 1.0, 1e-14);
    EXPECT_NEAR(s.X0, 0.5, 1e-14);
    EXPECT_NEAR(s.Y0, 0.5, 1e-14);
    EXPECT_NEAR(s.Ix, 1.0 / 12, 1e-14);
    EXPECT_NEAR(s.Iy, 1.0 / 12, 1e-14);
    EXPECT_NEAR(s.Ixy, 0.0, 1e-14);
    const std::vector<double> na = computeNodalAreas(f.net, f.sec);
    EXPECT_NEAR(na[f.nodeAt(0, 0)], 1.0 / 3, 1e-14);
    EXPECT_NEAR(na[f.nodeAt(1, 1)], 1.0 / 3, 1e-14);
    EXPECT_NEAR(na[f.nodeAt(1, 0)], 1.0 / 6, 1e-14);
    EXPECT_NEAR(na[f.nodeAt(0, 1)], 1.0 / 6, 1e-14);
}

TEST(LoadVectorSections, NodalAreasOfAMixedNetSumToTheSlabArea) {
    Fixture f(mixedNet());
    const std::vector<double> na = computeNodalAreas(f.net, f.sec);
    EXPECT_NEAR(std::accumulate(na.begin(), na.end(), 0.0), 8.0, 1e-12);
    EXPECT_NEAR(na[f.nodeAt(0, 0)], 0.25, 1e-14);  // one rectangle corner
    EXPECT_THROW(computeSlabSection(ElementSections{}, 0), plat::VbError);
}

TEST(LoadVectorNet, QuadrilateralConversion) {
    struct Case {
        const char* name;
        std::vector<Pt> corners;  // FE order
        int elements;             // solver elements
    };
    const double c30 = std::cos(std::numbers::pi / 6), s30 = std::sin(std::numbers::pi / 6);
    const std::vector<Case> cases = {
        {"axis-parallel square, corners UR UL LL LR", {{1, 1}, {0, 1}, {0, 0}, {1, 0}}, 1},
        {"clockwise rectangle", {{0, 0}, {0, 2}, {3, 2}, {3, 0}}, 1},
        {"square turned 30 degrees", {{0, 0}, {c30, s30}, {c30 - s30, s30 + c30}, {-s30, c30}}, 1},
        {"trapezoid", {{0, 0}, {4, 0}, {3, 2}, {1, 2}}, 1},
        {"right angle at corner 2 only", {{0, 0}, {4, 0}, {4, 1}, {0, 3}}, 1},
        {"kite on the circle over a diagonal", {{0, 0}, {1.6, -0.8}, {2, 0}, {1, 1}}, 1},
        {"skewed, clockwise", {{0, 0}, {0.4, 2}, {3.3, 2.5}, {3, 0.2}}, 1},
        {"concave dart", {{0, 0}, {4, 0}, {1, 1}, {0, 4}}, 2},
        {"a corner of nearly 180 degrees", {{0, 0}, {2, 0.0005}, {4, 0}, {2, 3}}, 2},
    };
    for (const Case& c : cases) {
        NetBuilder b;
        FeElement e;
        e.Type = 4;
        for (int k = 0; k < 4; ++k) e.Node[k + 1] = b.node(c.corners[k].x, c.corners[k].y);
        b.el.push_back(e);
        b.groups.push_back(7);
        const double area = std::abs(polygonSection(c.corners).A);
        Fixture f(b.build());
        ASSERT_EQ(f.net.NE, c.elements) << c.name;
        double sum = 0;
        for (int k = 1; k <= f.net.NE; ++k) {
            EXPECT_GT(f.sec.ElementArea[k], 0) << c.name << ": corners counter-clockwise";
            EXPECT_EQ(f.net.ElementGroup[k], 7) << c.name;
            sum += f.sec.ElementArea[k];
        }
        EXPECT_NEAR(sum, area, 1e-12) << c.name << ": the triangles cover the element once";
        if (c.elements == 1 && (f.net.YGriD[f.net.I_Corner[1][1]] != f.net.YGriD[f.net.I_Corner[1][2]] ||
                                f.net.XGriD[f.net.I_Corner[1][1]] != f.net.XGriD[f.net.I_Corner[1][4]])) {
            // A rectangle at an angle or any other convex quadrilateral keeps
            // its corners in their sorted order, counter-clockwise.
            const auto& n = f.net.I_Corner[1];
            EXPECT_EQ(f.net.I_ElementType[1], 4);
            std::vector<Pt> kept;
            for (int k = 1; k <= 4; ++k) kept.push_back({f.net.XGriD[n[k]], f.net.YGriD[n[k]]});
            EXPECT_NEAR(polygonSection(kept).A, area, 1e-12) << c.name;
        } else if (c.elements == 1) {
            const auto& n = f.net.I_Corner[1];
            EXPECT_EQ(f.net.I_ElementType[1], 4);
            EXPECT_LT(f.net.XGriD[n[1]], f.net.XGriD[n[2]]) << c.name << ": lower left, lower right";
            EXPECT_EQ(f.net.YGriD[n[1]], f.net.YGriD[n[2]]);
            EXPECT_GT(f.net.YGriD[n[3]], f.net.YGriD[n[2]]) << c.name << ": then upper right";
            EXPECT_EQ(f.net.XGriD[n[4]], f.net.XGriD[n[1]]) << c.name << ": upper left";
        }
    }
}

// A trapezoid of equal diagonals (a ring's sector) stays one element turned
// by any angle, with its own corners counter-clockwise, so the turned copies
// of a ring's sectors are taken alike, whichever corner sorts first.
TEST(LoadVectorNet, TrapezoidWithEqualDiagonalsStaysOneElementTurned) {
    for (const double degrees : {0.0, 18.0, 90.0, 200.0}) {
        SCOPED_TRACE(degrees);
        const double t = degrees * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
        auto turned = [&](double x, double y) { return Pt{c * x - s * y, s * x + c * y}; };
        NetBuilder b;
        FeElement e;
        e.Type = 4;
        const Pt p[4] = {turned(0, 0), turned(4, 0), turned(3, 2), turned(1, 2)};
        e.Node = {0, b.node(p[0].x, p[0].y), b.node(p[1].x, p[1].y), b.node(p[2].x, p[2].y), b.node(p[3].x, p[3].y)};
        b.el.push_back(e);
        b.groups.push_back(1);
        const SolverNet net = b.build();
        ASSERT_EQ(net.NE, 1);
        ASSERT_EQ(net.I_ElementType[1], 4);
        std::vector<int> nodes(net.I_Corner[1].begin() + 1, net.I_Corner[1].end());
        std::vector<Pt> kept;
        for (int n : nodes) kept.push_back({net.XGriD[n], net.YGriD[n]});
        EXPECT_NEAR(polygonSection(kept).A, 6.0, 1e-12);  // (4 + 2) / 2 * 2, counter-clockwise
        std::sort(nodes.begin(), nodes.end());
        std::vector<int> given(e.Node.begin() + 1, e.Node.end());
        std::sort(given.begin(), given.end());
        EXPECT_EQ(nodes, given);
    }
}

TEST(LoadVectorNet, NodeOrderIsCompletedToAPermutation) {
    std::vector<int> order{0, 3, 0, 1, 0, 2};  // nodes 2 and 4 belong to no element
    completeNodeOrder(order, 5);
    EXPECT_EQ(order, (std::vector<int>{0, 3, 4, 1, 5, 2}));
    std::vector<int> twice{0, 1, 1};
    EXPECT_THROW(completeNodeOrder(twice, 2), plat::VbError);
}

TEST(LoadVectorPoint, SharesOfTheCorners) {
    Fixture f(gridNet(2, 1, 1.0));
    LoadDistributor d = f.dist();
    EXPECT_EQ(d.DistributePointLoad(100, 0.5, 0.5, 2), 0.0);
    for (Pt p : std::vector<Pt>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        EXPECT_NEAR(f.lv[3 * f.nodeAt(p.x, p.y) - 2], 25.0, 1e-12) << "P/4 at each corner";
    // On a corner the whole value, here a moment Mx: entry 3n only.
    d.DistributePointLoad(10, 2, 1, 0);
    EXPECT_NEAR(f.lv[3 * f.nodeAt(2, 1)], 10.0, 1e-12);
    EXPECT_NEAR(f.lv[3 * f.nodeAt(2, 1) - 1], 0.0, 0);
    // Outside the net: nothing placed, the whole value returned.
    const std::vector<double> before = f.lv;
    EXPECT_EQ(d.DistributePointLoad(42, 5, 5, 2), 42.0);
    EXPECT_EQ(f.lv, before);
}

// A point load on a skewed quadrilateral goes to its corners by the bilinear
// functions of the element's map: the shares sum to one and hold the load's
// place (sum N_i x_i = x, sum N_i y_i = y, as bilinear functions reproduce
// every linear one); at the middle of the map (xi = eta = 0) a quarter each.
TEST(LoadVectorPoint, SkewedQuadrilateralSharesKeepTheMoment) {
    const std::vector<Pt> kinds[] = {{{0, 0}, {4, 0.5}, {3.5, 3}, {0.5, 2}},   // skewed
                                     {{0, 0}, {4, 0}, {3, 2}, {1, 2}}};        // trapezoid
    for (const auto& c : kinds) {
        NetBuilder b;
        FeElement e;
        e.Type = 4;
        for (int k = 0; k < 4; ++k) e.Node[k + 1] = b.node(c[k].x, c[k].y);
        b.el.push_back(e);
        b.groups.push_back(1);
        Fixture f(b.build());
        ASSERT_EQ(f.net.NE, 1);
        for (Pt at : std::vector<Pt>{{1, 1}, {2.5, 1.5}, {0.6, 0.2}}) {
            std::fill(f.lv.begin(), f.lv.end(), 0.0);
            EXPECT_EQ(f.dist().DistributePointLoad(60, at.x, at.y, 2), 0.0);
            double sum = 0, mx, my;
            for (int n = 1; n <= 4; ++n) {
                EXPECT_GE(f.lv[3 * n - 2], 0) << n;
                sum += f.lv[3 * n - 2];
            }
            f.moments(0, 0, mx, my);
            EXPECT_NEAR(sum, 60, 1e-10);
            EXPECT_NEAR(mx, 60 * at.y, 1e-10);
            EXPECT_NEAR(my, 60 * at.x, 1e-10);
        }
        std::fill(f.lv.begin(), f.lv.end(), 0.0);
        const Pt mid{(c[0].x + c[1].x + c[2].x + c[3].x) / 4, (c[0].y + c[1].y + c[2].y + c[3].y) / 4};
        f.dist().DistributePointLoad(60, mid.x, mid.y, 2);
        for (int n = 1; n <= 4; ++n) EXPECT_NEAR(f.lv[3 * n - 2], 15, 1e-10) << n;
    }
}

// The nodal areas of a trapezoid are its corners' bilinear shares: for corners
// (0,0) (4,0) (3,2) (1,2) the integral of each corner function, 5/3 at the
// long side's corners and 4/3 at the short side's (they sum to the area 6, and
// their first moment is the area's, 6 * 8/9 about y = 0).
TEST(LoadVectorSections, NodalAreasOfATrapezoidAreItsBilinearShares) {
    NetBuilder b;
    FeElement e;
    e.Type = 4;
    e.Node = {0, b.node(0, 0), b.node(4, 0), b.node(3, 2), b.node(1, 2)};
    b.el.push_back(e);
    b.groups.push_back(1);
    Fixture f(b.build());
    const std::vector<double> na = computeNodalAreas(f.net, f.sec);
    EXPECT_NEAR(na[f.nodeAt(0, 0)], 5.0 / 3, 1e-12);
    EXPECT_NEAR(na[f.nodeAt(4, 0)], 5.0 / 3, 1e-12);
    EXPECT_NEAR(na[f.nodeAt(3, 2)], 4.0 / 3, 1e-12);
    EXPECT_NEAR(na[f.nodeAt(1, 2)], 4.0 / 3, 1e-12);
    EXPECT_NEAR(2 * (na[f.nodeAt(3, 2)] + na[f.nodeAt(1, 2)]), 6.0 * 8 / 9, 1e-12);
}

TEST(LoadVectorPoint, TriangleSharesKeepTheMoment) {
    NetBuilder b;
    b.tri({0, 0}, {3, 0}, {0, 3});
    Fixture f(b.build());
    f.dist().DistributePointLoad(90, 1, 1, 2);  // centroid: P/3 each
    for (int n = 1; n <= 3; ++n) EXPECT_NEAR(f.lv[3 * n - 2], 30, 1e-12);
    std::fill(f.lv.begin(), f.lv.end(), 0.0);
    f.dist().DistributePointLoad(60, 0.5, 2.0, 2);
    double mx, my;
    f.moments(0, 0, mx, my);
    EXPECT_NEAR(mx, 60 * 2.0, 1e-12);
    EXPECT_NEAR(my, 60 * 0.5, 1e-12);
}

TEST(LoadVectorLine, PiecesResultantAndCentroid) {
    Fixture f(mixedNet());
    LoadDistributor d = f.dist();
    // Trapezoid 0 -> 4 over 2 m: resultant 4 at 2/3 of the length from the start.
    EXPECT_NEAR(d.DistributeLineLoad(0, 4, 0.5, 0.5, 2.5, 0.5, 2), 0.0, 1e-12);
    double mx, my;
    f.moments(0, 0, mx, my);
    EXPECT_NEAR(f.force(), 4.0, 1e-12);
    EXPECT_NEAR(my, 4.0 * (0.5 + 2.0 * 2 / 3), 1e-12);
    EXPECT_NEAR(mx, 4.0 * 0.5, 1e-12);
    // Half outside: the outer half is returned.
    std::fill(f.lv.begin(), f.lv.end(), 0.0);
    EXPECT_NEAR(d.DistributeLineLoad(10, 10, 3, 1.5, 5, 1.5, 2), 10.0, 1e-9);
    EXPECT_NEAR(f.force(), 10.0, 1e-9);
    // Along a common side: all of it placed.
    std::fill(f.lv.begin(), f.lv.end(), 0.0);
    EXPECT_NEAR(d.DistributeLineLoad(2, 2, 0, 1, 4, 1, 2), 0.0, 1e-12);
    EXPECT_NEAR(f.force(), 8.0, 1e-12);
    EXPECT_EQ(d.DistributeLineLoad(5, 5, 1, 1, 1, 1, 2), 0.0) << "no length, no load";
}

TEST(LoadVectorLine, LineMomentDirections) {
    Fixture f(gridNet(3, 1, 1.0));
    LoadDistributor d = f.dist();
    auto sums = [&](double& m3n, double& m3n1) {
        m3n = m3n1 = 0;
        for (int k = 1; k <= f.net.Nk; ++k) {
            m3n += f.lv[3 * k];
            m3n1 += f.lv[3 * k - 1];
        }
    };
    double a, b;
    d.DistributeLineLoad(2, 2, 0.5, 0.5, 2.5, 0.5, 3);
    sums(a, b);
    EXPECT_NEAR(a, 4.0, 1e-12);
    EXPECT_EQ(b, 0.0);
    std::fill(f.lv.begin(), f.lv.end(), 0.0);
    d.DistributeLineLoad(2, 2, 2.5, 0.5, 0.5, 0.5, 3);
    sums(a, b);
    EXPECT_NEAR(a, -4.0, 1e-12);
    std::fill(f.lv.begin(), f.lv.end(), 0.0);
    d.DistributeLineLoad(3, 3, 1.5, 0.2, 1.5, 0.8, 3);
    sums(a, b);
    EXPECT_NEAR(a, 0.0, 1e-12);
    EXPECT_NEAR(b, 1.8, 1e-12);
}

TEST(LoadVectorArea, RectangleLoads) {
    Fixture f(gridNet(2, 2, 1.0));
    LoadDistributor d = f.dist();
    // Sides on element sides: every covered element carries Q whole.
    EXPECT_EQ(d.DistributeRectangleLoad(10, 1, 2, 0, 0), 0.0);
    EXPECT_EQ(d.DistributeRectangleLoad(5, 0, 0, 1, 1), 0.0);
    int loaded = 0;
    for (int e = 1; e <= f.net.NE; ++e) {
        if (f.el[e] != 0) ++loaded;
        if (f.sec.ElementXs[e] == 0.5 && f.sec.ElementYs[e] == 0.5) {
            EXPECT_EQ(f.el[e], 15.0);
        }
    }
    EXPECT_EQ(loaded, 2);
    for (double v : f.lv) EXPECT_EQ(v, 0.0);
    // Half an element: resultant 8 * 0.5 at (1.25, 0.5), bilinear shares.
    std::fill(f.el.begin(), f.el.end(), 0.0);
    d.DistributeRectangleLoad(8, 1, 0, 1.5, 1);
    EXPECT_NEAR(f.lv[3 * f.nodeAt(1, 0) - 2], 4 * 0.75 * 0.5, 1e-12);
    EXPECT_NEAR(f.lv[3 * f.nodeAt(2, 0) - 2], 4 * 0.25 * 0.5, 1e-12);
    EXPECT_NEAR(f.lv[3 * f.nodeAt(2, 1) - 2], 4 * 0.25 * 0.5, 1e-12);
    EXPECT_NEAR(f.lv[3 * f.nodeAt(1, 1) - 2], 4 * 0.75 * 0.5, 1e-12);
    // Inside one element without any of its corners: placed, P/4 at the corners.
    std::fill(f.lv.begin(), f.lv.end(), 0.0);
    EXPECT_EQ(d.DistributeRectangleLoad(4, 0.25, 0.25, 0.75, 0.75), 0.0);
    for (Pt p : std::vector<Pt>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        EXPECT_NEAR(f.lv[3 * f.nodeAt(p.x, p.y) - 2], 0.25, 1e-12);
    // Partly outside: the uncovered part is returned.
    EXPECT_NEAR(d.DistributeRectangleLoad(3, 1.5, 1.5, 2.5, 2.5), 3 * 0.75, 1e-12);
}

// A net of many elements, cut on several threads: a load over 30.5 of 40 m
// carries Q whole on every element it covers, and on the half elements at its
// sides Q A / 2 with the bilinear shares 3/4 and 1/4 of the covered half
// (resultant at a quarter of the width from the inner side).
TEST(LoadVectorArea, ALoadOverManyElementsIsCutElementByElement) {
    Fixture f(gridNet(40, 40, 1.0));
    constexpr double Q = 8;
    EXPECT_EQ(f.dist().DistributeRectangleLoad(Q, 0.5, 0, 31, 40), 0.0);
    for (int e = 1; e <= f.net.NE; ++e) {
        const double xs = f.sec.ElementXs[e];
        ASSERT_EQ(f.el[e], xs > 1 && xs < 31 ? Q : 0.0) << e;
    }
    for (int j = 0; j <= 40; ++j) {
        const double rows = j == 0 || j == 40 ? 1 : 2;  // elements of the column at the node
        EXPECT_NEAR(f.lv[3 * f.nodeAt(0, j) - 2], rows * Q * 0.5 / 2 * 0.25, 1e-12) << j;
        EXPECT_NEAR(f.lv[3 * f.nodeAt(1, j) - 2], rows * Q * 0.5 / 2 * 0.75, 1e-12) << j;
        EXPECT_EQ(f.lv[3 * f.nodeAt(20, j) - 2], 0.0) << j;
    }
    EXPECT_NEAR(f.force(), Q * 30.5 * 40, 1e-9 * Q * 30.5 * 40);
}

// The corners of many elements are put in order on several threads: counter-
// clockwise from the first by angle about the centre; a corner of no node is the
// error of the first such element, with the elements before it in order and
// those after it as they were.
TEST(LoadVectorNet, TheCornersOfManyElementsAreOrderedAndTheFirstErrorIsKept) {
    NetBuilder b;
    constexpr int n = 60;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            FeElement e;
            e.Type = 4;
            // Given clockwise from the upper left corner.
            e.Node = {0, b.node(i, j + 1), b.node(i + 1, j + 1), b.node(i + 1, j), b.node(i, j)};
            b.el.push_back(e);
        }
    const std::vector<FeElement> given = b.el;
    std::vector<FeElement> sorted = given;
    sortElementCorners(sorted, b.x, b.y);
    for (size_t e = 1; e < sorted.size(); ++e) {
        // By angle from 0: upper right (45 degrees), upper left, lower left, lower right.
        const auto& g = given[e].Node;
        ASSERT_EQ(sorted[e].Node, (std::array<int, 5>{0, g[2], g[1], g[4], g[3]})) << e;
    }
    std::vector<FeElement> broken = given;
    const size_t bad = 3000;
    broken[bad].Node[3] = int(b.x.size()) + 5;
    broken[bad + 100].Node[1] = -1;
    const std::vector<FeElement> before = broken;
    EXPECT_THROW(sortElementCorners(broken, b.x, b.y), std::out_of_range);
    for (size_t e = 1; e < broken.size(); ++e)
        ASSERT_EQ(broken[e].Node, e < bad ? sorted[e].Node : before[e].Node) << e;
}

TEST(LoadVectorArea, UniformLoadOverTheNetIsTheLumpedElementVector) {
    Fixture f(mixedNet());
    f.dist().DistributeRectangleLoad(6, 0, 0, 4, 2);
    const std::vector<double> na = computeNodalAreas(f.net, f.sec);
    for (int e = 1; e <= f.net.NE; ++e) EXPECT_DOUBLE_EQ(f.el[e], 6.0);
    // Element vector of a uniform q: q A / corners at each corner, i.e. q times the nodal area.
    const std::vector<double> q = flexibleContactPressure(f.net, f.sec, f.lv, f.el, na, nullptr);
    for (int k = 1; k <= f.net.Nk; ++k) EXPECT_NEAR(q[k] * na[k], 6.0 * na[k], 1e-12);
}

TEST(LoadVectorArea, ConsistentForcesOfACoveredPiece) {
    // q = 6 on the triangle (0,0) (1,0) (0,1) of the unit square element:
    // integral of q N_i over the triangle = 6 * {5, 3, 1, 3} / 24.
    Fixture f(gridNet(1, 1, 1.0));
    EXPECT_EQ(f.dist().DistributePolygonLoad({6, 6, 6}, {{0, 0}, {1, 0}, {0, 1}}), 0.0);
    EXPECT_NEAR(f.lv[3 * f.nodeAt(0, 0) - 2], 6.0 * 5 / 24, 1e-12);
    EXPECT_NEAR(f.lv[3 * f.nodeAt(1, 0) - 2], 6.0 * 3 / 24, 1e-12);
    EXPECT_NEAR(f.lv[3 * f.nodeAt(1, 1) - 2], 6.0 * 1 / 24, 1e-12);
    EXPECT_NEAR(f.lv[3 * f.nodeAt(0, 1) - 2], 6.0 * 3 / 24, 1e-12);
}

TEST(LoadVectorArea, PolygonOrientationAndShape) {
    const std::vector<Pt> ccw{{0.2, 0.2}, {3.6, 0.4}, {2.0, 1.7}};
    const std::vector<Pt> cw{ccw[2], ccw[1], ccw[0]};
    const std::vector<double> v{3, 3, 3};
    Fixture a(mixedNet()), b(mixedNet());
    EXPECT_EQ(a.dist().DistributePolygonLoad(v, ccw), 0.0);
    EXPECT_EQ(b.dist().DistributePolygonLoad(v, cw), 0.0);
    const double area = std::abs(polygonSection(ccw).A);
    EXPECT_NEAR(a.force(), 3 * area, 1e-12);
    EXPECT_NEAR(b.force(), 3 * area, 1e-12);
    for (size_t i = 0; i < a.lv.size(); ++i) EXPECT_NEAR(a.lv[i], b.lv[i], 1e-12);
    // Concave L shape, values -4: area 1.55.
    Fixture c(mixedNet());
    const std::vector<Pt> L{{0.1, 0.1}, {1.9, 0.1}, {1.9, 0.6}, {0.6, 0.6}, {0.6, 1.9}, {0.1, 1.9}};
    EXPECT_EQ(c.dist().DistributePolygonLoad({-4, -4, -4, -4, -4, -4}, L), 0.0);
    EXPECT_NEAR(c.force(), -4 * 1.55, 1e-12);
}

// The whole of a polygon load measures its rest: half of a 2 x 1 load of 6
// over a unit element is 6 off of 12; a load wholly off is its whole.
TEST(LoadVectorArea, PolygonLoadTotalIsTheRestOfALoadOffTheNet) {
    const std::vector<Pt> half{{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    EXPECT_NEAR(LoadDistributor::PolygonLoadTotal({6, 6, 6, 6}, half), 12.0, 1e-12);
    Fixture f(gridNet(1, 1, 1.0));
    EXPECT_NEAR(f.dist().DistributePolygonLoad({6, 6, 6, 6}, half), 6.0, 1e-9);
    EXPECT_NEAR(f.force(), 6.0, 1e-9);
    const std::vector<Pt> away{{5, 5}, {7, 5}, {7, 7}, {5, 7}};
    const std::vector<double> v{1, 2, 3, 4};
    Fixture g(gridNet(1, 1, 1.0));
    EXPECT_NEAR(g.dist().DistributePolygonLoad(v, away), LoadDistributor::PolygonLoadTotal(v, away), 1e-12);
    EXPECT_NEAR(LoadDistributor::PolygonLoadTotal(v, away), 2.5 * 4, 1e-12);  // the mean at the centre
}

TEST(LoadVectorArea, PolygonIntensityAtCornersAndBetween) {
    const std::vector<Pt> c{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const std::vector<double> v{1, 2, 3, 4};
    EXPECT_EQ(polygonIntensity(v, c, 2, 0), 2.0);
    EXPECT_NEAR(polygonIntensity(v, c, 1, 1), 2.5, 1e-14);  // equal distances: the mean
}

TEST(LoadVectorArea, ColumnLoads) {
    const std::vector<double> thickness{0, 0.5};
    {
        // 1000 on a 0.5 x 0.5 column, slab 0.5: the 1 x 1 square about the node
        // cuts four 1 x 1 elements into quarters, each 250 at its centre.
        Fixture f(gridNet(2, 2, 1.0));
        EXPECT_EQ(f.dist().DistributeColumnLoad(1000, 1, 1, 0.5, 0.5, thickness), 0.0);
        EXPECT_NEAR(f.lv[3 * f.nodeAt(1, 1) - 2], 4 * 250 * 0.75 * 0.75, 1e-9);
        EXPECT_NEAR(f.lv[3 * f.nodeAt(0, 0) - 2], 250 * 0.25 * 0.25, 1e-9);
        EXPECT_NEAR(f.force(), 1000, 1e-9);
    }
    {
        // Four 0.5 x 0.5 elements about the node are covered wholly: 1000 each.
        Fixture f(gridNet(4, 4, 0.5));
        f.dist().DistributeColumnLoad(1000, 1, 1, 0.5, 0.5, thickness);
        int whole = 0;
        for (int e = 1; e <= f.net.NE; ++e)
            if (f.el[e] != 0) {
                ++whole;
                EXPECT_NEAR(f.el[e], 1000, 1e-9);
            }
        EXPECT_EQ(whole, 4);
        EXPECT_NEAR(f.force(), 1000, 1e-9);
    }
    {
        // A small column between nodes holds no corner: spread inside its element.
        Fixture f(gridNet(1, 1, 4.0));
        EXPECT_EQ(f.dist().DistributeColumnLoad(100, 1, 1, 0.2, 0.2, std::vector<double>{0, 0.3}), 0.0);
        EXPECT_NEAR(f.force(), 100, 1e-9);
        double mx, my;
        f.moments(0, 0, mx, my);
        EXPECT_NEAR(mx, 100, 1e-9);
        EXPECT_NEAR(my, 100, 1e-9);
        EXPECT_EQ(f.dist().DistributeColumnLoad(70, 9, 9, 0.2, 0.2, thickness), 70.0) << "outside the net";
    }
}
