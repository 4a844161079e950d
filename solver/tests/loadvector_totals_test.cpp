// Load conservation, totals, contact pressure, restraints, overburden and piles.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/vb_error.h"
#include "solver/loadvector/load_distribution.h"
#include "solver/loadvector/load_totals.h"
#include "solver/loadvector/overburden.h"
#include "solver/loadvector/piles.h"
#include "solver/loadvector/restraints.h"

using namespace loadvector;

namespace {

// 4 x 2 slab of 1 m cells: rectangles for x < 2, two triangles per cell beyond.
SolverNet mixedNet() {
    std::vector<double> x{0}, y{0};
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 4; ++i) {
            x.push_back(i);
            y.push_back(j);
        }
    auto n = [](int i, int j) { return 1 + i + 5 * j; };
    std::vector<FeElement> el{FeElement{}};
    std::vector<int> groups{0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            FeElement e;
            if (i < 2) {
                e.Type = 4;
                e.Node = {0, n(i, j), n(i + 1, j), n(i + 1, j + 1), n(i, j + 1)};
                el.push_back(e);
                groups.push_back(1);
            } else {
                e.Type = 3;
                e.Node = {0, n(i, j), n(i + 1, j), n(i + 1, j + 1), 0};
                el.push_back(e);
                e.Node = {0, n(i, j), n(i + 1, j + 1), n(i, j + 1), 0};
                el.push_back(e);
                groups.push_back(1);
                groups.push_back(2);
            }
        }
    sortElementCorners(el, x, y);
    return convertElements(el, groups, x, y);
}

// One applied load with its hand resultant: force F at (x, y), nodal moments mx, my.
struct Applied {
    std::function<double(LoadDistributor&)> apply;  // returns the part not placed
    double F, x, y, mx = 0, my = 0;
};

const std::vector<double> kThickness{0, 0.4, 0.4};

std::map<std::string, Applied> loads() {
    std::map<std::string, Applied> m;
    m["point"] = {[](LoadDistributor& d) { return d.DistributePointLoad(100, 0.5, 0.5, 2); }, 100, 0.5, 0.5};
    m["point in a triangle"] = {[](LoadDistributor& d) { return d.DistributePointLoad(60, 3.3, 1.2, 2); }, 60, 3.3, 1.2};
    m["moment Mx"] = {[](LoadDistributor& d) { return d.DistributePointLoad(12, 1.5, 0.5, 0); }, 0, 0, 0, 12, 0};
    m["moment My"] = {[](LoadDistributor& d) { return d.DistributePointLoad(-7, 3.1, 1.1, 1); }, 0, 0, 0, 0, -7};
    // 10 kN/m over 3.5 m at its middle.
    m["line"] = {[](LoadDistributor& d) { return d.DistributeLineLoad(10, 10, 0.2, 1.5, 3.7, 1.5, 2); }, 35, 1.95, 1.5};
    // 0 -> 6 kN/m over 1.8 m: resultant 5.4 at 2/3 of the length.
    m["varying line"] = {[](LoadDistributor& d) { return d.DistributeLineLoad(0, 6, 2.5, 0.1, 2.5, 1.9, 2); }, 5.4,
                         2.5, 0.1 + 1.2};
    // Line moment 4 kN m/m over 3 m along x: 12 to the Mx entries.
    m["line moment"] = {[](LoadDistributor& d) { return d.DistributeLineLoad(4, 4, 0.5, 0.2, 3.5, 0.2, 3); }, 0, 0, 0,
                        12, 0};
    m["rectangle"] = {[](LoadDistributor& d) { return d.DistributeRectangleLoad(5, 2.5, 1.5, 0.5, 0.5); }, 10, 1.5, 1.0};
    // Triangle digitised clockwise, area 0.64, centroid (3.4, 0.7333).
    m["clockwise polygon"] = {[](LoadDistributor& d) {
                                  return d.DistributePolygonLoad({3, 3, 3}, {{3, 0.2}, {3.4, 1.8}, {3.8, 0.2}});
                              },
                              1.92, 3.4, (0.2 + 0.2 + 1.8) / 3};
    // L shape: [0.1,1.9]x[0.1,0.6] (0.9 at (1.0, 0.35)) and [0.1,0.6]x[0.6,1.9] (0.65 at (0.35, 1.25)).
    m["concave polygon"] = {[](LoadDistributor& d) {
                                return d.DistributePolygonLoad(
                                    {2, 2, 2, 2, 2, 2},
                                    {{0.1, 0.1}, {1.9, 0.1}, {1.9, 0.6}, {0.6, 0.6}, {0.6, 1.9}, {0.1, 1.9}});
                            },
                            3.1, (0.9 * 1.0 + 0.65 * 0.35) / 1.55, (0.9 * 0.35 + 0.65 * 1.25) / 1.55};
    m["column at a node"] = {[](LoadDistributor& d) { return d.DistributeColumnLoad(200, 1, 1, 0.3, 0.3, kThickness); },
                             200, 1, 1};
    m["column over triangles"] = {
        [](LoadDistributor& d) { return d.DistributeColumnLoad(80, 3.25, 0.75, 0.2, 0.1, kThickness); }, 80, 3.25, 0.75};
    return m;
}

}  // namespace

// Sum of the nodal forces and element loads = applied loads + self weight - uplift,
// and the moments about the centroid are those of the hand resultants.
TEST(LoadVectorConservation, MixedLoadsOnAMixedNet) {
    const std::vector<std::vector<std::string>> cases = {
        {"point", "point in a triangle"},
        {"moment Mx", "moment My"},
        {"line", "varying line", "line moment"},
        {"rectangle"},
        {"clockwise polygon", "concave polygon"},
        {"column at a node", "column over triangles"},
        {"point", "point in a triangle", "moment Mx", "moment My", "line", "varying line", "line moment", "rectangle",
         "clockwise polygon", "concave polygon", "column at a node", "column over triangles"},
    };
    const auto all = loads();
    for (const auto& c : cases) {
        std::string name;
        for (const auto& n : c) name += n + "; ";
        const SolverNet net = mixedNet();
        const ElementSections s = computeElementSections(net);
        std::vector<double> lv(3 * size_t(net.Nk) + 1, 0.0), el(size_t(net.NE) + 1, 0.0);
        LoadDistributor d(net, s, lv, el);
        double F = 0, mx = 0, my = 0;
        for (const auto& n : c) {
            const Applied& a = all.at(n);
            EXPECT_NEAR(a.apply(d), 0.0, 1e-12) << n << ": all of it placed";
            F += a.F;
            mx += a.F * (a.y - 1.0) + a.mx;
            my += a.F * (a.x - 2.0) + a.my;
        }
        SlabProperties slab;
        slab.UnitWeight = 25;
        slab.GroupThickness = kThickness;
        slab.Tf = 1.5;
        slab.GroundwaterDepth = 1.0;
        LoadTotals t;
        const SlabSection sec = computeSlabSection(s, net.NE);
        t.A = sec.A;
        t.X0 = sec.X0;
        t.Y0 = sec.Y0;
        t.Ix = sec.Ix;
        t.Iy = sec.Iy;
        t.Ixy = sec.Ixy;
        t.Pa = appliedLoad(net, s, lv, el);
        t.Pe = selfWeight(net, s, slab, nullptr);
        const std::vector<double> w = waterPressures(net, s, slab, t);
        computeResultant(net, s, slab, lv, el, w, nullptr, 1, true, t);
        EXPECT_NEAR(t.Pa, F, 1e-9) << name;
        EXPECT_NEAR(t.Pe, 25 * 0.4 * 8, 1e-9) << name;
        EXPECT_NEAR(t.Pw, 10 * 0.5 * 8, 1e-9) << name;
        EXPECT_NEAR(t.P, F + 80 - 40, 1e-9) << name;
        EXPECT_NEAR(t.SumMx, mx, 1e-9) << name;
        EXPECT_NEAR(t.SumMy, my, 1e-9) << name;
        EXPECT_NEAR(t.V, 0.4 * 8, 1e-12) << name;
    }
}

TEST(LoadVectorConservation, LoadsOffTheNetAreReturned) {
    const SolverNet net = mixedNet();
    const ElementSections s = computeElementSections(net);
    std::vector<double> lv(3 * size_t(net.Nk) + 1, 0.0), el(size_t(net.NE) + 1, 0.0);
    LoadDistributor d(net, s, lv, el);
    EXPECT_EQ(d.DistributePointLoad(50, -1, 1, 2), 50);
    EXPECT_NEAR(d.DistributeLineLoad(2, 2, -1, 0.5, 1, 0.5, 2), 2.0, 1e-12);
    EXPECT_NEAR(d.DistributeRectangleLoad(4, 3.5, 1.5, 4.5, 2.5), 4 * 0.75, 1e-12);
    EXPECT_NEAR(d.DistributePolygonLoad({1, 1, 1}, {{5, 5}, {6, 5}, {5, 6}}), 0.5, 1e-12);
    // Sides that cross: nothing placed, mean value times the area of the corners in angular order.
    EXPECT_NEAR(d.DistributePolygonLoad({2, 2, 2, 2}, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}), 2.0, 1e-12);
    // What was placed is exactly the rest.
    EXPECT_NEAR(appliedLoad(net, s, lv, el), 2.0 + 4 * 0.25 + 0, 1e-12);
}

TEST(LoadVectorContactPressure, EccentricLoadOnARectangle) {
    // 4 x 2 rectangle, P = 80 at e = 0.5 along x (B = 4): q = P / A (1 +- 6 e / B).
    std::vector<double> x{0}, y{0};
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 4; ++i) {
            x.push_back(i);
            y.push_back(j);
        }
    std::vector<FeElement> el{FeElement{}};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            FeElement e;
            e.Type = 4;
            e.Node = {0, 1 + i + 5 * j, 2 + i + 5 * j, 7 + i + 5 * j, 6 + i + 5 * j};
            el.push_back(e);
        }
    const SolverNet net = convertElements(el, std::vector<int>(9, 1), x, y);
    const ElementSections s = computeElementSections(net);
    std::vector<double> lv(3 * size_t(net.Nk) + 1, 0.0), ld(size_t(net.NE) + 1, 0.0);
    LoadDistributor(net, s, lv, ld).DistributePointLoad(80, 2.5, 1, 2);
    SlabProperties slab;
    slab.GroupThickness = {0, 0.5};
    LoadTotals t;
    const SlabSection sec = computeSlabSection(s, net.NE);
    t.A = sec.A; t.X0 = sec.X0; t.Y0 = sec.Y0; t.Ix = sec.Ix; t.Iy = sec.Iy; t.Ixy = sec.Ixy;
    t.Pa = appliedLoad(net, s, lv, ld);
    computeResultant(net, s, slab, lv, ld, std::vector<double>(ld.size(), 0.0), nullptr, 1, true, t);
    const std::vector<double> q = linearContactPressure(net, t);
    const double base = 80.0 / 8;
    for (int k = 1; k <= net.Nk; ++k) {
        const double expected = base * (1 + 6 * (net.XGriD[k] - 2) / 2 * 0.5 / 4);
        EXPECT_NEAR(q[k], expected, 1e-12) << "x = " << net.XGriD[k];
    }
    // Doubly symmetric: the moments vanish and the pressure is uniform.
    computeResultant(net, s, slab, lv, ld, std::vector<double>(ld.size(), 0.0), nullptr, 4, true, t);
    const std::vector<double> uniform = linearContactPressure(net, t);
    for (int k = 1; k <= net.Nk; ++k) EXPECT_NEAR(uniform[k], base, 1e-12);
}

TEST(LoadVectorWater, PressurePerElementAndFoundationKinds) {
    SolverNet net = mixedNet();
    const ElementSections s = computeElementSections(net);
    struct Case {
        const char* name;
        std::string type;
        double Tk, Tf, gw;
        double group1, group2;  // expected pressure of the two groups
    };
    const std::vector<Case> cases = {
        {"groundwater below the foundation", "N", 0, 1.0, 2.0, 0, 0},
        {"head 1.5", "N", 0, 2.5, 1.0, 15, 15},
        {"at the foundation level", "N", 0, 1.0, 1.0, 0, 0},
        {"different depths", "J", 3, 0, 1.0, 10 * (3.4 - 1.0), 10 * (3.9 - 1.0)},
    };
    for (const Case& c : cases) {
        SlabProperties slab;
        slab.GroupThickness = {0, 0.4, 0.9};
        slab.TypeOfFoundationDepth = c.type;
        slab.Tk = c.Tk;
        slab.Tf = c.Tf;
        slab.GroundwaterDepth = c.gw;
        LoadTotals t;
        const std::vector<double> w = waterPressures(net, s, slab, t);
        for (int e = 1; e <= net.NE; ++e)
            EXPECT_NEAR(w[e], net.ElementGroup[e] == 1 ? c.group1 : c.group2, 1e-12) << c.name;
    }
}

TEST(LoadVectorRestraints, SupportsAndSymmetry) {
    // Nodes: 1 (0,0), 2 (2,0), 3 (2,1), 4 (0,1).
    const std::vector<double> x{0, 0, 2, 2, 0}, y{0, 0, 0, 1, 1};
    Restraints r = buildRestraints({{5, "0", "F", "F"}}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 5, 1);
    ASSERT_EQ(r.NF, 1);
    EXPECT_EQ(r.NS[1], 13);
    r = buildRestraints({{1, "2", "0", "abc"}, {1, "f", "0.5", "F"}}, x, y, 4, 1);
    ASSERT_EQ(r.NF, 4);
    EXPECT_DOUBLE_EQ(r.AufL[1], 0.02);  // cm to m
    EXPECT_EQ(r.NS[3], 3);
    EXPECT_EQ(r.AufL[3], 0.0);          // not a number: fixed
    EXPECT_EQ(r.NS[4], 2);              // repeated with symmetry 1
    // Double symmetry: y = 1 line gives 3n (nodes 3, 4), x = 2 line 3n-1 (nodes 2, 3);
    // the support's own value of entry 2 stays first.
    r = buildRestraints({{1, "F", "0.7", "F"}, {1, "F", "0.1", "F"}}, x, y, 4, 4);
    const std::vector<int> ns(r.NS.begin() + 1, r.NS.end());
    EXPECT_EQ(ns, (std::vector<int>{2, 9, 12, 5, 8}));
    EXPECT_DOUBLE_EQ(r.AufL[1], 0.7);
}

TEST(LoadVectorOverburden, PerBoring) {
    BoringLayers b;
    b.LayerDepth = {0, 2, 5, 9};
    b.LayerUnitWeight = {0, 18, 19, 20};
    bool below = false;
    EXPECT_DOUBLE_EQ(boringOverburden(b, 3), 2 * 18 + 1 * 19);
    EXPECT_DOUBLE_EQ(boringOverburden(b, 5), 2 * 18 + 3 * 19);
    EXPECT_DOUBLE_EQ(boringOverburden(b, 0), 0);
    // Below the last layer its unit weight continues, and the caller hears of it.
    EXPECT_DOUBLE_EQ(boringOverburden(b, 11, &below), 2 * 18 + 3 * 19 + 4 * 20 + 2 * 20);
    EXPECT_TRUE(below);
    EXPECT_DOUBLE_EQ(boringOverburden(BoringLayers{}, 3, &below), 0);
}

TEST(LoadVectorOverburden, ZoneKinds) {
    // Borings 1 (0,0) q=50, 2 (10,0) q=70, 3 (0,10) q=90.
    const std::vector<double> bx{0, 0, 10, 0}, by{0, 0, 0, 10}, q{0, 50, 70, 90};
    const std::vector<double> x{0, 5, 2, 3}, y{0, 0, 4, 3};
    BoringZones z;
    z.ZoneMethod = 1;
    z.ZoneNumber = {0, 2, 1, 1};
    z.ZoneType = {"", "C", "linear", "T"};
    z.ZoneBoringX = {0, 0, 0, 0};  // direction factors: along x
    z.ZoneBoringY = {0, 1, 1, 1};
    std::vector<double> v = nodalOverburden(x, y, 3, bx, by, q, z);
    EXPECT_DOUBLE_EQ(v[1], 70);                          // constant: boring 2
    EXPECT_DOUBLE_EQ(v[2], 50 + (70 - 50) * 2.0 / 10);   // line 1 -> 2 at t = 2
    EXPECT_DOUBLE_EQ(v[3], 50 + 2.0 * 3 + 4.0 * 3);      // plane q = 50 + 2x + 4y
    // By hand: triangle list and boring pairs.
    z.ZoneMethod = 3;
    z.ZoneNumber = {0, 1, 1, 1};
    z.ZoneType = {"", "t", "L", "c"};
    z.TriangleBoring1 = {0, 3};
    z.TriangleBoring2 = {0, 2};
    z.TriangleBoring3 = {0, 1};
    z.ZoneBoringPair1 = {0, 1};
    z.ZoneBoringPair2 = {0, 3};
    z.ZoneBoringX = {0, 1};  // along y
    z.ZoneBoringY = {0, 0};
    v = nodalOverburden(x, y, 3, bx, by, q, z);
    EXPECT_DOUBLE_EQ(v[1], 50 + 2.0 * 5);
    EXPECT_DOUBLE_EQ(v[2], 50 + 40.0 * 4 / 10);
    EXPECT_DOUBLE_EQ(v[3], 50);
    z.ZoneNumber = {0, 1, 1, 4};
    EXPECT_THROW(nodalOverburden(x, y, 3, bx, by, q, z), plat::VbError) << "no boring 4";
}

TEST(LoadVectorPiles, SpringStiffness) {
    // D = 0.9, layers 4 + 5 + 6 m, Ep = 3e7: kp = 0.81 pi / 4 * 3e7 / 15.
    const double kp = pileShaftStiffness(0.9, 3e7, 15);
    EXPECT_NEAR(kp, 1272345, 0.5);
    const double ks = pileSoilStiffness(1.5, 1.2);
    EXPECT_NEAR(ks, 125000, 1e-6);
    EXPECT_NEAR(pileSpringStiffness(kp, ks), 113818, 0.5);
    EXPECT_THROW(pileShaftStiffness(0.9, 3e7, 0), plat::VbError);
    EXPECT_THROW(pileSoilStiffness(1.5, 0), plat::VbError);
}

TEST(LoadVectorPiles, RigidCapForces) {
    // Symmetric 2 x 2 group under the centroid: P / n each.
    PileGroupLoad L{1000, 0, 0, 2, 2};
    std::vector<double> f = rigidCapPileForces(L, {1, 3, 1, 3}, {1, 1, 3, 3});
    for (double v : f) EXPECT_NEAR(v, 250, 1e-12);
    // One pile takes all; a row along x takes P / n under a moment about it.
    EXPECT_NEAR(rigidCapPileForces({600, 50, 20, 0, 0}, {4}, {4})[0], 600, 1e-12);
    f = rigidCapPileForces({600, 50, 0, 1, 0}, {0, 1, 2}, {0, 0, 0});
    for (double v : f) EXPECT_NEAR(v, 200, 1e-12);
    // The same row under the load at x = 0: My = -600 about x = 1, Iy = 2,
    // carried as 200 - 300 (x - 1).
    f = rigidCapPileForces({600, 50, 0, 0, 0}, {0, 1, 2}, {0, 0, 0});
    EXPECT_NEAR(f[0], 500, 1e-9);
    EXPECT_NEAR(f[1], 200, 1e-9);
    EXPECT_NEAR(f[2], -100, 1e-9);
    // Moment My = 1000 * 0.5 about the group centroid x = 2 (Iy = 8): 250 +- 500 / 8 * 2.
    f = rigidCapPileForces({1000, 0, 0, 2.5, 2}, {1, 3, 1, 3}, {1, 1, 3, 3});
    EXPECT_NEAR(f[0], 250 - 125, 1e-9);
    EXPECT_NEAR(f[1], 250 + 125, 1e-9);
    EXPECT_THROW(rigidCapPileForces(L, {}, {}), plat::VbError);
}

// Piles on one inclined line, as Singles put them: the forces sum to P and
// carry the load's moment about the axis across the line, by statics; the
// moment about the line is what they leave (to the soil under the raft).
TEST(LoadVectorPiles, RigidCapForcesOfPilesOnOneLine) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
    };
    const float s30 = 0.5f, c30 = float(std::sqrt(3.0) / 2);
    const std::vector<Case> cases = {
        {"two piles at 1:2", {1.5, 4.5}, {2.25, 8.25}},
        {"two piles at 45 degrees", {1, 4}, {1, 4}},
        {"three piles at 30 degrees", {0, 3 * c30, 6 * c30}, {0, 3 * s30, 6 * s30}},
        {"three piles along y", {2, 2, 2}, {1, 4, 7}},
        {"four piles, uneven spacing", {0.5, 1.7, 2.9, 6.5}, {1.0, 1.6, 2.2, 4.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t n = c.x.size();
        // The load off the line's centre, with moments about both axes.
        const PileGroupLoad L{1800, 120, -75, 3.1, 2.4};
        const std::vector<double> f = rigidCapPileForces(L, c.x, c.y);
        ASSERT_EQ(f.size(), n);
        double xc = 0, yc = 0;
        for (size_t p = 0; p < n; ++p) {
            xc += c.x[p] / double(n);
            yc += c.y[p] / double(n);
        }
        // The line's direction from its two end piles.
        const double lx = c.x.back() - c.x.front(), ly = c.y.back() - c.y.front(), l = std::hypot(lx, ly);
        const double ux = lx / l, uy = ly / l;
        const double Mx = (L.Y0 - yc) * L.P + L.SumMx, My = (L.X0 - xc) * L.P + L.SumMy;
        double sum = 0, along = 0, about = 0;
        for (size_t p = 0; p < n; ++p) {
            EXPECT_TRUE(std::isfinite(f[p]));
            sum += f[p];
            const double s = (c.x[p] - xc) * ux + (c.y[p] - yc) * uy;
            along += f[p] * s;
            // A moment about the line needs a pile off it: none.
            about += f[p] * ((c.y[p] - yc) * ux - (c.x[p] - xc) * uy);
        }
        const double scale = L.P * 10;
        EXPECT_NEAR(sum, L.P, 1e-6 * L.P);
        EXPECT_NEAR(along, My * ux + Mx * uy, 1e-5 * scale);
        EXPECT_NEAR(about, 0, 1e-5 * scale);
        // Linear along the line: f = P / n + a s.
        if (n > 2) {
            const double s0 = (c.x[0] - xc) * ux + (c.y[0] - yc) * uy, s1 = (c.x[1] - xc) * ux + (c.y[1] - yc) * uy;
            const double a = (f[1] - f[0]) / (s1 - s0);
            for (size_t p = 0; p < n; ++p) {
                const double s = (c.x[p] - xc) * ux + (c.y[p] - yc) * uy;
                EXPECT_NEAR(f[p], L.P / double(n) + a * s, 1e-6 * scale);
            }
        }
        const double left = uncarriedPileMoment(L, c.x, c.y, f);
        EXPECT_TRUE(std::isfinite(left));
        EXPECT_LE(left, std::hypot(Mx, My) * (1 + 1e-9));
    }
    // Off the line by more than the rounding of a Single: a group, the usual formulas.
    const std::vector<double> f = rigidCapPileForces({1000, 0, 0, 2.5, 2}, {1, 3, 1, 3}, {1, 1, 3, 3.001});
    double sum = 0;
    for (double v : f) sum += v;
    EXPECT_NEAR(sum, 1000, 1e-9);
}
