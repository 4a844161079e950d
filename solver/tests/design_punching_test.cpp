// Punching shear: the critical perimeter, the area and load inside it and the
// check values of inner, edge, corner and circular columns on a flat slab,
// against hand calculations of the perimeter polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <map>
#include <random>
#include <string>
#include <tuple>

#include "analysis/fem/geometry_class.h"
#include "solver/design/punching_check.h"
#include "solver/design/punching_geometry.h"
#include "solver/design/section_design.h"

namespace {

using namespace BasSlabRft;

const double pi = 3.14159265358979323846;

// nx x ny square elements of side s from (0, 0), one group of thickness t.
SlabNet grid(int nx, int ny, double s, double t) {
    SlabNet n;
    n.Nk = (nx + 1) * (ny + 1);
    n.XGriD.assign(n.Nk + 1, 0.0);
    n.YGriD.assign(n.Nk + 1, 0.0);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            n.XGriD[j * (nx + 1) + i + 1] = i * s;
            n.YGriD[j * (nx + 1) + i + 1] = j * s;
        }
    n.NE = nx * ny;
    n.I_ElementType.assign(n.NE + 1, 4);
    n.I_Corner.assign(n.NE + 1, {});
    n.MGRU.assign(n.NE + 1, 1);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int e = j * nx + i + 1, a = j * (nx + 1) + i + 1;
            n.I_Corner[e] = {0, a, a + 1, a + nx + 2, a + nx + 1};
        }
    n.GroupThickness = {0, t};
    return n;
}

double subNetArea(const SubNet& sub) {
    double A = 0;
    for (int s = 1; s <= sub.elementCount(); ++s) {
        std::vector<Point> p;
        for (int n : sub.SubElementNode[s]) p.push_back({sub.SubX[n], sub.SubY[n]});
        A += polygonArea(p);
    }
    return A;
}

// A flat slab of 8 m x 8 m, 0.30 m thick, covers 3 cm: d = 0.27 m; a surface
// load of 10 kN/m2, a contact pressure of 60 kN/m2 and 20 cm2/m in x and y.
class FlatSlab : public ::testing::Test {
protected:
    SlabNet net = grid(16, 16, 0.5, 0.3);
    std::vector<Edge> edges = FindBoundaryEdges(net);
    std::vector<double> load = std::vector<double>(net.NE + 1, 10.0);
    std::vector<double> pressure = std::vector<double>(net.Nk + 1, 60.0);
    std::vector<double> as = std::vector<double>(net.Nk + 1, 20.0);
    const double d = 0.27;

    PunchingSlab slab() {
        PunchingSlab s;
        s.net = &net;
        s.slabEdges = &edges;
        s.elementLoad = &load;
        s.contactPressure = &pressure;
        s.d2x = 3;
        s.d2y = 3;
        return s;
    }
    PunchingResult check(const char* code, float fck, float fyk, const Column& c) {
        kalfiles::ReinforcementData data;
        data.DesignCode = code;
        data.Fck = fck;
        data.Fyk = fyk;
        data.D2x = data.D2y = 3;
        return checkColumn(slab(), SectionDesign(kalfiles::DesignCodeParameters{}, data), c, as, as);
    }
    // The force less the pressure net of the surface load inside the area [MN].
    static double reduced(double P, double A) { return (P - (60.0 - 10.0) * A) / 1000; }
};

Column square(double x, double y, double P) { return {0.4, 0.4, x, y, P, 1, false, 1}; }
Column round(double x, double y, double P) { return {0.5, 0, x, y, P, 1, true, 1}; }

// EC 2: the rounded rectangle at r = 1.5 d has straight sides a and b and four
// arcs of four chords 2 r sin(pi/16); each arc covers four triangles r^2/2 sin(pi/8).
TEST_F(FlatSlab, EC2InnerEdgeAndCornerColumns) {
    const double a = 0.4, r = 1.5 * d, chord = 2 * r * std::sin(pi / 16), tri = r * r / 2 * std::sin(pi / 8);
    const double ucrit = 4 * a + 16 * chord;
    // vRd1 = tauRd k (1.2 + 40 rho) d; C 30/37: tauRd 0.28, k = 1.6 - d, rho = 20 cm2/m / d.
    const double rho = 20e-4 / d;
    const double vRd1 = 0.28 * (1.6 - d) * (1.2 + 40 * rho) * d;
    struct Place {
        const char* name;
        Column column;
        double u, A, beta;
        ColumnPosition position;
    };
    const Place places[] = {
        {"inner", square(4, 4, 800), ucrit, a * a + 4 * a * r + 16 * tri, 1.15, ColumnPosition::Inner},
        // Face on the edge x = 0: the half beyond the centre line plus a/2 of the lower and upper sides.
        {"edge", square(0.2, 4, 400), 2 * a + a + 8 * chord, a * a + 3 * a * r + 8 * tri, 1.4, ColumnPosition::Edge},
        // Faces on x = 0 and y = 0: one arc and the two sides facing the slab.
        {"corner", square(0.2, 0.2, 200), 2 * a + 4 * chord, a * a + 2 * a * r + 4 * tri, 1.5, ColumnPosition::Corner},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        const PunchingResult res = check("EC 2", 30, 500, p.column);
        ASSERT_TRUE(res.checked) << res.problem;
        EXPECT_NEAR(res.D, d, 1e-9);
        EXPECT_NEAR(res.u, p.u, 1e-6);
        EXPECT_NEAR(res.A, p.A, 1e-6);
        EXPECT_NEAR(subNetArea(res.sub), p.A, 1e-6);
        EXPECT_EQ(res.position, p.position);
        EXPECT_NEAR(res.q, 50, 1e-9);  // (R - Q) / A
        const double V = reduced(p.column.P, p.A);
        EXPECT_NEAR(res.V, V, 1e-9);
        const double vSd = V * 1.4 * p.beta / p.u;
        EXPECT_NEAR(res.governing, vSd, 1e-6 * vSd);
        EXPECT_NEAR(res.ratio, vRd1 / vSd, 1e-6);
    }
}

// The steel of the check is the lower of its value at the column centre and
// its mean along the critical perimeter: a peak over the column (40 cm2/m at the
// node under it, 20 from 0.5 m on) gives nearly the resistance of 20 (the arcs
// of the perimeter pass within 0.5 m of the centre node); a dip there (15)
// gives the centre's 15.
TEST_F(FlatSlab, EC2TakesTheLowerSteelOfCentreAndPerimeter) {
    const int centreNode = 8 * 17 + 8 + 1;  // (4, 4)
    auto vRd1 = [&](double cm2) { return 0.28 * (1.6 - d) * (1.2 + 40 * (cm2 * 1e-4 / d)) * d; };
    as[centreNode] = 40;
    PunchingResult res = check("EC 2", 30, 500, square(4, 4, 800));
    ASSERT_TRUE(res.checked) << res.problem;
    EXPECT_NEAR(res.ratio * res.governing, vRd1(20), 0.001 * vRd1(20));
    EXPECT_LT(res.ratio * res.governing, 0.9 * vRd1(40));
    as[centreNode] = 15;
    res = check("EC 2", 30, 500, square(4, 4, 800));
    EXPECT_NEAR(res.ratio * res.governing, vRd1(15), 1e-6 * vRd1(15));
}

TEST_F(FlatSlab, EC2CircularColumnAndThinReinforcement) {
    // Circle of radius a/2 + 1.5 d as 16 chords.
    const double R = 0.25 + 1.5 * d, u = 32 * R * std::sin(pi / 16), A = 8 * R * R * std::sin(pi / 8);
    as.assign(as.size(), 5.0);  // rho 0.185 % is raised to 0.5 % in a slab under 0.5 m
    const PunchingResult res = check("EC 2", 30, 500, round(4, 4, 800));
    EXPECT_NEAR(res.u, u, 1e-6);
    EXPECT_NEAR(res.A, A, 1e-6);
    const double vSd = reduced(800, A) * 1.4 * 1.15 / u;
    EXPECT_NEAR(res.ratio, 0.28 * (1.6 - d) * (1.2 + 40 * 0.005) * d / vSd, 1e-6);
}

TEST_F(FlatSlab, ACISquareAndCircularColumns) {
    // Square at d/2 from the faces: u = 4 (a + d); vc = min(0.17 (1 + 2/beta) ..., 0.33, 0.083 (40 d/u + 2)) sqrt(fc')
    // with phi 0.75 for shear; a circular column or pile has beta = 1.
    const double sq = std::sqrt(28.0);
    {
        const double u = 4 * (0.4 + d), A = (0.4 + d) * (0.4 + d);
        const PunchingResult res = check("ACI", 28, 420, square(4, 4, 800));
        EXPECT_NEAR(res.u, u, 1e-6);
        EXPECT_NEAR(res.A, A, 1e-6);
        const double phiVc = 0.75 * std::min({6 * 0.083, 0.33, 0.083 * (40 * d / u + 2)}) * sq * u * d;
        EXPECT_NEAR(res.governing, phiVc, 1e-9);
        EXPECT_NEAR(res.ratio, phiVc / (1.6 * reduced(800, A)), 1e-6);
    }
    {
        const double R = (0.5 + d) / 2, u = 32 * R * std::sin(pi / 16), A = 8 * R * R * std::sin(pi / 8);
        const PunchingResult res = check("ACI", 28, 420, round(4, 4, 800));
        ASSERT_TRUE(res.checked);
        EXPECT_NEAR(res.u, u, 1e-6);
        const double phiVc = 0.75 * std::min({6 * 0.083, 0.33, 0.083 * (40 * d / u + 2)}) * sq * u * d;
        EXPECT_NEAR(res.ratio, phiVc / (1.6 * reduced(800, A)), 1e-6);
    }
    // A wide column: the perimeter term 0.083 (alpha_s d / u + 2) governs.
    const Column wide{3.0, 3.0, 4, 4, 2000, 1, false, 1};
    const double u = 4 * (3 + d), A = (3 + d) * (3 + d);
    const PunchingResult res = check("ACI", 28, 420, wide);
    EXPECT_NEAR(res.governing, 0.75 * 0.083 * (40 * d / u + 2) * sq * u * d, 1e-9);
    EXPECT_NEAR(res.A, A, 1e-6);
}

TEST_F(FlatSlab, DIN1045ReducesTheForceOverTheLargerLoadArea) {
    // dst = 1.13 sqrt(a b); perimeter circle of diameter dst + d, load area dst + 2 d.
    const double dst = 1.13 * 0.4, Ru = (dst + d) / 2, RA = (dst + 2 * d) / 2;
    const double u = 32 * Ru * std::sin(pi / 16), A = 8 * RA * RA * std::sin(pi / 8);
    const PunchingResult res = check("DIN 1045", 17.5f, 420, square(4, 4, 800));
    EXPECT_NEAR(res.u, u, 1e-6);
    EXPECT_NEAR(res.A, A, 1e-6);
    EXPECT_EQ(res.loadEdges.size(), 16u);
    // tau1 = alpha_s 1.3 sqrt(mu_g) tau011; B 25, BSt 420: tau011 0.50, alpha_s 1.3; mu_g = 2 as / (2 d).
    const double tau1 = 1.3 * 1.3 * std::sqrt(20e-4 / d * 100) * 0.50;
    EXPECT_NEAR(res.governing, tau1, 1e-9);
    EXPECT_NEAR(res.ratio, tau1 / (reduced(800, A) / (u * d)), 1e-6);
}

TEST_F(FlatSlab, ECPLimitAndWorkingStress) {
    const double u = 4 * (0.4 + d), A = (0.4 + d) * (0.4 + d);
    // Limit: qcup = min(0.316 (0.5 + a/b), 0.316, 0.8 (4 d / b0 + 0.2)) sqrt(fcu/1.5) <= 1.7; C 250: fcu 25.
    {
        const PunchingResult res = check("ECP (Limit)", 20, 360, square(4, 4, 800));
        const double s = std::sqrt(25 / 1.5);
        const double qcup = std::min({0.316 * 1.5 * s, 0.316 * s, 0.8 * (4 * d / u + 0.2) * s, 1.7});
        const double qu = reduced(800, A) * 1.5 / (u * d);
        EXPECT_NEAR(res.governing, qu, 1e-9);
        EXPECT_NEAR(res.ratio, qcup / qu, 1e-6);
    }
    // Working stress, circular column: r = 0, qall = 0.5 qcp; fc 9.5: qcp 0.9.
    {
        const double R = (0.5 + d) / 2, uc = 32 * R * std::sin(pi / 16), Ac = 8 * R * R * std::sin(pi / 8);
        const PunchingResult res = check("ECP (Working)", 9.5f, 200, round(4, 4, 800));
        const double q = reduced(800, Ac) / (uc * d);
        EXPECT_NEAR(res.governing, q, 1e-9);
        EXPECT_NEAR(res.ratio, 0.5 * 0.9 / q, 1e-6);
    }
}

// Over a reaction from below (a support, spring or pile) the slab is in tension
// at the top: the effective depth and the EC 2 depths dx, dy of the steel ratio
// are measured from the top covers (5 and 7 cm); under a column load from the
// bottom covers (3 cm).
TEST_F(FlatSlab, TheDepthIsMeasuredFromTheCoversOfTheFaceInTension) {
    PunchingSlab s = slab();
    s.d1x = 5;
    s.d1y = 7;
    kalfiles::ReinforcementData data;
    data.DesignCode = "EC 2";
    data.Fck = 30;
    data.Fyk = 500;
    data.D1x = 5;
    data.D1y = 7;
    data.D2x = data.D2y = 3;
    const SectionDesign design(kalfiles::DesignCodeParameters{}, data);
    struct Case {
        const char* name;
        int kind;
        double D, dx, dy;
    };
    for (const Case& c : {Case{"reaction", -1, 0.24, 0.25, 0.23}, Case{"load", 1, 0.27, 0.27, 0.27}}) {
        SCOPED_TRACE(c.name);
        const Column col{0.4, 0.4, 4, 4, 800, c.kind, false, 1};
        const PunchingResult res = checkColumn(s, design, col, as, as);
        ASSERT_TRUE(res.checked) << res.problem;
        EXPECT_NEAR(res.D, c.D, 1e-7);
        const double r = 1.5 * c.D, chord = 2 * r * std::sin(pi / 16), tri = r * r / 2 * std::sin(pi / 8);
        const double u = 4 * 0.4 + 16 * chord, A = 0.4 * 0.4 + 4 * 0.4 * r + 16 * tri;
        EXPECT_NEAR(res.u, u, 1e-6);
        EXPECT_NEAR(res.A, A, 1e-6);
        // q = (R - Q) kind / A; V = P - q A.
        const double V = (800 - 50.0 * c.kind * A) / 1000;
        EXPECT_NEAR(res.V, V, 1e-9);
        const double rho = std::sqrt((20e-4 / c.dx * 100) * (20e-4 / c.dy * 100));
        const double vRd1 = 0.28 * (1.6 - c.D) * (1.2 + 40 * rho / 100) * c.D, vSd = V * 1.4 * 1.15 / u;
        EXPECT_NEAR(res.governing, vSd, 1e-6 * vSd);
        EXPECT_NEAR(res.ratio, vRd1 / vSd, 1e-6);
    }
}

TEST_F(FlatSlab, ColumnsOffTheSlabAreReportedNotDivided) {
    const PunchingResult res = check("EC 2", 30, 500, square(20, 20, 800));
    EXPECT_FALSE(res.checked);
    EXPECT_FALSE(res.problem.empty());
    EXPECT_EQ(res.sub.elementCount(), 0);
    EXPECT_EQ(res.ratio, 0);
}

TEST(CriticalArea, PiecesWithoutANetNodeInsideAreAddedOnce) {
    // Elements of 2 m: a perimeter of half-side 0.35 m about (2, 1) lies on the
    // side between two elements and holds no net node.
    const SlabNet net = grid(2, 1, 2.0, 0.5);
    const CriticalArea c = BuildCriticalArea(net, "ACI", 10, 10, 2, 1, 0.3, 0.3, false, false);
    const double side = 0.3 + c.D;
    EXPECT_NEAR(c.D, 0.4, 1e-12);
    EXPECT_EQ(c.sub.elementCount(), 2);
    EXPECT_NEAR(subNetArea(c.sub), side * side, 1e-9);
    bool complete = false;
    const std::vector<Edge> edges = FindPerimeterEdges(c.sub, FindBoundaryEdges(net), complete);
    EXPECT_TRUE(complete);
    double u = 0;
    for (const Edge& e : edges) u += std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    EXPECT_NEAR(u, 4 * side, 1e-9);
    // Wholly inside one element.
    const CriticalArea one = BuildCriticalArea(net, "ACI", 10, 10, 1, 1, 0.3, 0.3, false, false);
    EXPECT_EQ(one.sub.elementCount(), 1);
    EXPECT_NEAR(subNetArea(one.sub), side * side, 1e-9);
}

TEST(CriticalArea, PerimeterShapes) {
    // EC 2 square 0.4, d = 0.5: vertex 1 0.95 m left at the lower face, vertex 5 0.95 m below.
    const auto p = criticalPerimeter("EC 2", 0, 0, 0.4, 0.4, 0.5, false, false);
    ASSERT_EQ(p.size(), 20u);
    EXPECT_NEAR(p[0].x, -0.95, 1e-12);
    EXPECT_NEAR(p[0].y, -0.2, 1e-12);
    EXPECT_NEAR(p[4].x, -0.2, 1e-12);
    EXPECT_NEAR(p[4].y, -0.95, 1e-12);
    EXPECT_GT(polygonArea(p), 0);
    // Circular 0.5, d = 0.5: ACI R 0.5, EC 2 R 1.0, DIN R 0.5325 and 0.7825.
    for (auto [code, load, R] : {std::tuple{"ACI", false, 0.5}, std::tuple{"EC 2", false, 1.0},
                                 std::tuple{"DIN 1045", false, 0.5325}, std::tuple{"DIN 1045", true, 0.7825}}) {
        const auto c = criticalPerimeter(code, 1, 2, 0.5, 0, 0.5, load, true);
        ASSERT_EQ(c.size(), 16u);
        EXPECT_NEAR(c[0].x, 1 - R, 1e-12) << code;
        EXPECT_NEAR(c[4].y, 2 - R, 1e-12) << code;
        EXPECT_NEAR(c[8].x, 1 + R, 1e-12) << code;
    }
    EXPECT_TRUE(criticalPerimeter("EC2", 0, 0, 0.4, 0.4, 0.5, false, false).empty());
}

// The edges of a slab are the sides of one element only, in element order: a
// grid of 30 x 20 squares with the 10 x 5 squares of one corner taken out has
// 2 (30 + 20) sides on its edge, the cut-out corner's inner sides among them
// (the 10 + 5 sides along the hole replace 10 + 5 of the outline); a corner
// that is no node of the net is still the error of its coordinates.
TEST(CriticalArea, BoundaryEdgesOfANetWithAHoleAndOfADamagedNet) {
    const int nx = 30, ny = 20;
    SlabNet full = grid(nx, ny, 0.5, 0.3);
    SlabNet net = full;
    net.NE = 0;
    net.I_Corner.assign(1, {});
    net.I_ElementType.assign(1, 0);
    for (int e = 1; e <= full.NE; ++e) {
        const int i = (e - 1) % nx, j = (e - 1) / nx;
        if (i >= nx - 10 && j >= ny - 5) continue;  // the corner taken out
        net.I_Corner.push_back(full.I_Corner[e]);
        net.I_ElementType.push_back(4);
        ++net.NE;
    }
    net.MGRU.assign(net.NE + 1, 1);
    const std::vector<Edge> edges = FindBoundaryEdges(net);
    ASSERT_EQ(edges.size(), size_t(2 * (nx + ny)));
    double length = 0;
    for (const Edge& e : edges) {
        length += std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        const bool outline = e.x1 == 0 || e.x2 == 0 || e.y1 == 0 || e.y2 == 0 || e.x1 == nx * 0.5 ||
                             e.y1 == ny * 0.5;
        const bool hole = (e.x1 == (nx - 10) * 0.5 && e.x2 == e.x1 && e.y1 >= (ny - 5) * 0.5) ||
                          (e.y1 == (ny - 5) * 0.5 && e.y2 == e.y1 && e.x1 >= (nx - 10) * 0.5);
        EXPECT_TRUE(outline || hole) << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
    }
    EXPECT_NEAR(length, 2 * (nx + ny) * 0.5, 1e-9);
    // In element order: the first is the lower side of element 1.
    EXPECT_EQ(edges.front().y1, 0.0);
    EXPECT_EQ(edges.front().y2, 0.0);
    EXPECT_EQ(edges.front().x1, 0.0);
    SlabNet damaged = grid(2, 2, 1.0, 0.5);
    damaged.I_Corner[4][3] = damaged.Nk + 7;
    EXPECT_THROW(FindBoundaryEdges(damaged), std::out_of_range);
}

TEST(CriticalArea, BoundaryEdgesPositionsAndNodalValues) {
    const SlabNet net = grid(2, 2, 1.0, 0.5);
    EXPECT_EQ(FindBoundaryEdges(net).size(), 8u);
    // Corner values 1, 2, 3, 4 of one square: 2.5 at its centre; a corner returns its value.
    SlabNet one = grid(1, 1, 1.0, 0.5);
    const std::vector<double> v{0, 1, 2, 4, 3};  // nodes (0,0), (1,0), (0,1), (1,1)
    EXPECT_NEAR(InterpolateNodalValue(one, v, 0.5, 0.5), 2.5, 1e-12);
    EXPECT_EQ(InterpolateNodalValue(one, v, 1, 1), 3);
    EXPECT_EQ(InterpolateNodalValue(one, v, 2, 2), 0);
    // Exactly half of the full perimeter is a corner column, a little more an edge column.
    EXPECT_EQ(columnPosition(false, 5.0, 10.0), ColumnPosition::Corner);
    EXPECT_EQ(columnPosition(false, 5.0 * (1 + 1e-6), 10.0), ColumnPosition::Corner);
    EXPECT_EQ(columnPosition(false, 5.2, 10.0), ColumnPosition::Edge);
    EXPECT_EQ(columnPosition(true, 10.0, 10.0), ColumnPosition::Inner);
    // Code tables at their upper ends.
    EXPECT_EQ(tauRdEC2(30), 0.28);
    EXPECT_EQ(tauRdEC2(31), 0.30);
    EXPECT_EQ(tauRdEC2(12), 0.18);
    EXPECT_EQ(tau011DIN(17.5), 0.50);
    EXPECT_EQ(alphaSDIN(420), 1.3);
}

// The element index must find the same elements as the search through every
// element: thicknesses and nodal values that name the element found, on nets with
// moved nodes, triangles, a flat and a clockwise element, at corners, on sides,
// just outside them (the inside test has a tolerance) and off the net.
TEST(CriticalArea, ElementIndexFindsTheSameElements) {
    struct Case {
        const char* name;
        int nx, ny;
        double s, jitter;
        bool triangles, oddElements;
    };
    const Case cases[] = {{"squares", 12, 9, 0.5, 0, false, false},
                          {"moved nodes", 10, 10, 0.4, 0.12, false, false},
                          {"triangles", 8, 7, 0.6, 0.1, true, false},
                          {"flat and clockwise elements", 9, 9, 0.5, 0.05, false, true},
                          {"fine squares far from the origin", 16, 16, 0.01, 0.002, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlabNet net = grid(c.nx, c.ny, c.s, 0.3);
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> u(-1, 1);
        for (int i = 1; i <= net.Nk; ++i) {
            net.XGriD[i] += c.jitter * c.s * u(rng) + (c.s < 0.1 ? 5000 : 0);
            net.YGriD[i] += c.jitter * c.s * u(rng);
        }
        if (c.triangles) {  // every square as two triangles
            const SlabNet q = net;
            net.NE = 2 * q.NE;
            net.I_ElementType.assign(net.NE + 1, 3);
            net.I_Corner.assign(net.NE + 1, {});
            for (int e = 1; e <= q.NE; ++e) {
                const auto& k = q.I_Corner[e];
                net.I_Corner[2 * e - 1] = {0, k[1], k[2], k[3], 0};
                net.I_Corner[2 * e] = {0, k[1], k[3], k[4], 0};
            }
        }
        if (c.oddElements) {
            std::swap(net.I_Corner[5][2], net.I_Corner[5][4]);  // clockwise
            net.I_ElementType[17] = 3;
            net.I_Corner[17] = {0, 1, 2, 3, 0};  // three nodes on the lower edge: flat
        }
        net.MGRU.assign(net.NE + 1, 0);
        net.GroupThickness.assign(net.NE + 1, 0);
        for (int e = 1; e <= net.NE; ++e) {
            net.MGRU[e] = e;
            net.GroupThickness[e] = e;  // D names the element found
        }
        std::vector<double> values(net.Nk + 1);
        for (int i = 1; i <= net.Nk; ++i) values[i] = i * i;
        SlabNet indexed = net;
        IndexElements(indexed);
        ASSERT_TRUE(indexed.index);

        std::vector<Point> points;
        for (int i = 1; i <= net.Nk; ++i) {
            const double x = net.XGriD[i], y = net.YGriD[i];
            for (double d : {0.0, 1e-5, -1e-5, 2e-4})
                for (auto [dx, dy] : {std::pair{d, 0.0}, std::pair{d, d}}) points.push_back({x + dx, y + dy});
        }
        for (int e = 1; e <= net.NE; ++e) {  // side midpoints and just beside them
            const auto& k = net.I_Corner[e];
            const int n = net.I_ElementType[e];
            for (int j = 1; j <= n; ++j) {
                const int a = k[j], b = k[j % n + 1];
                const double mx = (net.XGriD[a] + net.XGriD[b]) / 2, my = (net.YGriD[a] + net.YGriD[b]) / 2;
                for (double d : {0.0, 3e-5, -3e-5, 3e-4}) points.push_back({mx + d, my - d});
            }
        }
        double x0 = net.XGriD[1], x1 = x0, y0 = net.YGriD[1], y1 = y0;
        for (int i = 1; i <= net.Nk; ++i) {
            x0 = std::min(x0, net.XGriD[i]), x1 = std::max(x1, net.XGriD[i]);
            y0 = std::min(y0, net.YGriD[i]), y1 = std::max(y1, net.YGriD[i]);
        }
        std::uniform_real_distribution<double> ux(x0 - 0.2 * (x1 - x0), x1 + 0.2 * (x1 - x0)),
            uy(y0 - 0.2 * (y1 - y0), y1 + 0.2 * (y1 - y0));
        for (int k = 0; k < 1500; ++k) points.push_back({ux(rng), uy(rng)});

        int found = 0;
        for (size_t k = 0; k < points.size(); ++k) {
            const Point& p = points[k];
            const double plain = InterpolateNodalValue(net, values, p.x, p.y);
            const double fast = InterpolateNodalValue(indexed, values, p.x, p.y);
            ASSERT_EQ(plain, fast) << p.x << ", " << p.y;
            found += plain != 0;
            if (k % 17 != 0) continue;  // the areas on a part of the points
            const CriticalArea a = BuildCriticalArea(net, "ACI", 0, 0, p.x, p.y, 0.2 * c.s, 0.2 * c.s, false, false);
            const CriticalArea b = BuildCriticalArea(indexed, "ACI", 0, 0, p.x, p.y, 0.2 * c.s, 0.2 * c.s, false, false);
            ASSERT_EQ(a.inNet, b.inNet) << p.x << ", " << p.y;
            ASSERT_EQ(a.D, b.D) << p.x << ", " << p.y;
            ASSERT_EQ(a.sub.SubX, b.sub.SubX);
            ASSERT_EQ(a.sub.SubY, b.sub.SubY);
            ASSERT_EQ(a.sub.SubElementNode, b.sub.SubElementNode);
            ASSERT_EQ(a.sub.ParentElement, b.sub.ParentElement);
        }
        EXPECT_GT(found, static_cast<int>(points.size()) / 2);
    }
}

// The sides of a sub-net on no other sub-element and not on a slab edge, found
// by testing every slab edge with the program's own test of 0.1 mm.
std::vector<Edge> perimeterEdgesByEverySlabEdge(const SubNet& sub, const std::vector<Edge>& slabEdges, bool& complete) {
    std::map<std::pair<int, int>, int> count;
    auto key = [](int a, int b) { return a < b ? std::pair{a, b} : std::pair{b, a}; };
    for (int s = 1; s <= sub.elementCount(); ++s) {
        const auto& c = sub.SubElementNode[s];
        for (size_t j = 0; j < c.size(); ++j) ++count[key(c[j], c[(j + 1) % c.size()])];
    }
    complete = true;
    std::vector<Edge> edges;
    for (int s = 1; s <= sub.elementCount(); ++s) {
        const auto& c = sub.SubElementNode[s];
        for (size_t j = 0; j < c.size(); ++j) {
            const int a = c[j], b = c[(j + 1) % c.size()];
            if (count[key(a, b)] != 1) continue;
            const Edge v{sub.SubX[a], sub.SubX[b], sub.SubY[a], sub.SubY[b]};
            if (std::any_of(slabEdges.begin(), slabEdges.end(), [&](const Edge& e) { return onEdge(v, e); }))
                complete = false;
            else
                edges.push_back(v);
        }
    }
    return edges;
}

// Perimeters of the size of real columns, inside, at the edges and corners of nets
// with an opening, moved nodes and triangles: the index gives the areas of the
// search through every element, and the perimeter sides those of the test
// against every slab edge.
TEST(CriticalArea, SmallPerimetersNearEdgesAndOpenings) {
    struct Case {
        const char* name;
        double jitter;
        bool triangles;
    };
    for (const Case& c : {Case{"squares with an opening", 0, false}, Case{"moved nodes", 0.15, false},
                          Case{"triangles", 0.1, true}}) {
        SCOPED_TRACE(c.name);
        SlabNet net = grid(12, 10, 0.5, 0.25);
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> u(-1, 1);
        for (int i = 1; i <= net.Nk; ++i) {
            const double x = net.XGriD[i], y = net.YGriD[i];
            const bool outer = x == 0 || y == 0 || x == 6 || y == 5;
            if (outer) continue;  // straight outer edges
            net.XGriD[i] += c.jitter * 0.5 * u(rng);
            net.YGriD[i] += c.jitter * 0.5 * u(rng);
        }
        // An opening of 1 m x 1 m: the elements of cells (6..7, 4..5) left out.
        SlabNet cut = net;
        cut.NE = 0;
        cut.I_Corner.assign(1, {});
        cut.I_ElementType.assign(1, 0);
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 12; ++i) {
                if (i >= 6 && i <= 7 && j >= 4 && j <= 5) continue;
                const auto& k = net.I_Corner[j * 12 + i + 1];
                if (c.triangles) {
                    cut.I_Corner.push_back({0, k[1], k[2], k[3], 0});
                    cut.I_Corner.push_back({0, k[1], k[3], k[4], 0});
                    cut.I_ElementType.insert(cut.I_ElementType.end(), {3, 3});
                    cut.NE += 2;
                } else {
                    cut.I_Corner.push_back(k);
                    cut.I_ElementType.push_back(4);
                    ++cut.NE;
                }
            }
        cut.MGRU.assign(cut.NE + 1, 1);
        SlabNet indexed = cut;
        IndexElements(indexed);
        ASSERT_TRUE(indexed.index);
        const std::vector<Edge> slabEdges = FindBoundaryEdges(cut);
        int onBoundary = 0, inner = 0;
        for (double x = -0.1; x <= 6.1; x += 0.193)
            for (double y = -0.1; y <= 5.1; y += 0.171)
                for (const char* code : {"ACI", "EC 2"}) {
                    const CriticalArea a = BuildCriticalArea(cut, code, 3, 3, x, y, 0.3, 0.4, false, false);
                    const CriticalArea b = BuildCriticalArea(indexed, code, 3, 3, x, y, 0.3, 0.4, false, false);
                    ASSERT_EQ(a.inNet, b.inNet) << x << ", " << y;
                    ASSERT_EQ(a.sub.SubX, b.sub.SubX) << x << ", " << y;
                    ASSERT_EQ(a.sub.SubY, b.sub.SubY);
                    ASSERT_EQ(a.sub.SubElementNode, b.sub.SubElementNode);
                    ASSERT_EQ(a.sub.ParentElement, b.sub.ParentElement);
                    bool complete = false, expectedComplete = false;
                    const std::vector<Edge> edges = FindPerimeterEdges(b.sub, slabEdges, complete);
                    const std::vector<Edge> expected = perimeterEdgesByEverySlabEdge(b.sub, slabEdges, expectedComplete);
                    ASSERT_EQ(complete, expectedComplete) << x << ", " << y;
                    ASSERT_EQ(edges.size(), expected.size()) << x << ", " << y;
                    for (size_t k = 0; k < edges.size(); ++k) {
                        ASSERT_EQ(edges[k].x1, expected[k].x1);
                        ASSERT_EQ(edges[k].x2, expected[k].x2);
                        ASSERT_EQ(edges[k].y1, expected[k].y1);
                        ASSERT_EQ(edges[k].y2, expected[k].y2);
                    }
                    if (b.inNet) ++(complete ? inner : onBoundary);
                }
        EXPECT_GT(onBoundary, 50);
        EXPECT_GT(inner, 200);
    }
}

}  // namespace

// The sub-net's nodes are found as the library's point list finds them: a
// point within 0.001 in x and y of one in the list is that node, any other
// is appended; the same numbers as RepeatedNode on the same list.
TEST(PunchingSubNet, NodesAreTheLibrarysRepeatedNodes) {
    const std::vector<std::pair<double, double>> points = {
        {2, 3}, {2.0005, 2.9995}, {2.002, 3}, {0, 0}, {-0.0009, 0.0009}, {2.0019, 3.0001}, {5, 5}, {0.001, 0}};
    BasSlabRft::SubNet sub;
    vorna::Vector X, Y;
    int nn = 0;
    vorna::Geometry_Class g;
    for (const auto& [x, y] : points) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        const int expected = g.RepeatedNode(nn, X, Y, x, y);
        EXPECT_EQ(sub.addNode(x, y), expected);
        ASSERT_EQ(sub.nodeCount(), nn);
        EXPECT_EQ(sub.SubX[static_cast<size_t>(expected)], X(expected));
        EXPECT_EQ(sub.SubY[static_cast<size_t>(expected)], Y(expected));
    }
    EXPECT_EQ(sub.nodeCount(), 5) << "(2, 3), (2.002, 3), (0, 0), (5, 5), (0.001, 0)";
}
