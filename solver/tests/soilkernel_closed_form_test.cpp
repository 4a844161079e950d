// Single influence coefficients against closed forms of elasticity: point load
// and flexible rectangle on the half-space, a layer over a rigid base, the
// characteristic point of an equivalent rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/vb_error.h"
#include "solver/core/solver_state.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilkernel/soil_kernel.h"
#include "solver/tests/fixtures/soilkernel/boussinesq.h"
#include "solver/tests/fixtures/soilkernel/soil_net.h"

namespace {

namespace bfm = BasFlexibilityMatrix;
using soiltest::Grid;
constexpr double kPi = std::numbers::pi;

// Surface settlement at the corner of a flexible a x b rectangle under unit
// pressure, modulus 1 (Steinbrenner / Boussinesq):
// s = (1 - nu^2) / pi * [a ln((b + r) / a) + b ln((a + r) / b)], r = sqrt(a^2 + b^2).
double cornerHalfSpace(double a, double b, double nu) {
    const double r = std::sqrt(a * a + b * b);
    return (1 - nu * nu) / kPi * (a * std::log((b + r) / a) + b * std::log((a + r) / b));
}

// Steinbrenner's layer of thickness H over a rigid base, corner of L x B (B <= L):
// s = q B / E [(1 - nu^2) F1 + (1 - nu - 2 nu^2) F2], m = L / B, n = H / B,
// F1 = 1/pi [m ln((1 + sqrt(m^2+1)) sqrt(m^2+n^2) / (m (1 + sqrt(m^2+n^2+1))))
//            + ln((m + sqrt(m^2+1)) sqrt(1+n^2) / (m + sqrt(m^2+n^2+1)))],
// F2 = n / (2 pi) atan(m / (n sqrt(m^2+n^2+1))).
double steinbrennerCorner(double L, double B, double H, double nu) {
    const double m = L / B, n = H / B;
    const double a = std::sqrt(m * m + 1), c = std::sqrt(m * m + n * n), d = std::sqrt(m * m + n * n + 1);
    const double F1 = (m * std::log((1 + a) * c / (m * (1 + d))) + std::log((m + a) * std::sqrt(1 + n * n) / (m + d))) / kPi;
    const double F2 = n / (2 * kPi) * std::atan(m / (n * d));
    return B * ((1 - nu * nu) * F1 + (1 - nu - 2 * nu * nu) * F2);
}

class SoilKernelClosedForm : public ::testing::Test {
protected:
    void SetUp() override {
        s = bfm::SoilKernelState{};
        slabOptions() = SlabOptions{};
        s.SettlementReduction = 1;
        s.LimitDistance = 1000;
        s.HalfDiagonal = 10;
        s.ThreadCount = 1;
    }
    void halfSpace(double E, double nu, int cii, int cij) {
        slabOptions().MethodNo = 2;
        slabOptions().HalfSpaceModel = true;
        s.SoilDefinition = 4;
        s.SoilModulus = E;
        s.SoilPoisson = nu;
        s.CiiOption = cii;
        s.CijOption = cij;
    }
    void layered(const std::vector<kalfiles::BoringLayer>& layers, int cii, int cij) {
        slabOptions().MethodNo = 1;
        slabOptions().LayeredSoilModel = true;
        soiltest::fillBoring(s, layers);
        s.MeanContactPressure = 100;  // above the boring's overburden: loading moduli
        s.CiiOption = cii;
        s.CijOption = cij;
    }
    // Coefficient of loaded node j at evaluation point i, component 1.
    double coefficient(int i, int j) {
        if (!s.Geometry) bfm::prepareKernelGeometry(s);
        bfm::KernelCursor c;
        c.KernelComponent = 1;
        c.IPoint = i;
        c.XPoint = s.XPoints(i);
        c.YPoint = s.YPoints(i);
        c.IArea = j;
        c.XArea = s.XAreas(j);
        c.YArea = s.YAreas(j);
        double r1 = 0, r2 = 0;
        bfm::NodalAreaCoefficient(s, c, r1, r2);
        return r1;
    }
    bfm::SoilKernelState& s = bfm::soilKernelState();
};

TEST_F(SoilKernelClosedForm, PointLoadOnTheHalfSpaceFollowsBoussinesq) {
    // w = (1 - nu^2) / (pi r E) for a unit force at distance r.
    struct Case {
        double E, nu;
        int far;
    };
    for (const Case& k : {Case{1e4, 0.3, 2}, Case{2.5e4, 0.0, 3}, Case{5e3, 0.45, 4}}) {
        fillState(s, Grid{4, 1, 1.5, 1.0});
        halfSpace(k.E, k.nu, 1, 2);
        const double r = 1.5 * (k.far - 1);
        EXPECT_NEAR(coefficient(1, k.far), (1 - k.nu * k.nu) / (kPi * r * k.E), 1e-12) << r;
    }
}

TEST_F(SoilKernelClosedForm, FlexibleRectangleCentreAndCornerOnTheHalfSpace) {
    // A single 2 x 2 element: the nodal area of each corner node is the unit
    // square at that corner. Corner of the unit square at nu = 0: 0.5611 q B / E.
    fillState(s, Grid{1, 1, 2.0, 2.0});
    halfSpace(1e4, 0.0, 1, 1);
    const double force = s.P(1);  // q = 1 on the unit square
    EXPECT_NEAR(coefficient(1, 1) * force * 1e4, 0.5611, 5e-5);
    EXPECT_NEAR(coefficient(1, 1) * force * 1e4, cornerHalfSpace(1, 1, 0), 1e-9);

    // Inner node of a regular net: a square nodal area around the node, its centre
    // settlement 4 corners of the half squares: 1.1222 q B (1 - nu^2) / E.
    fillState(s, Grid{2, 2, 1.0, 1.0});
    halfSpace(2e4, 0.3, 1, 1);
    const int centre = 5;
    EXPECT_NEAR(coefficient(centre, centre) * s.P(centre) * 2e4, 4 * cornerHalfSpace(0.5, 0.5, 0.3), 1e-9);
    EXPECT_NEAR(coefficient(centre, centre) * s.P(centre) * 2e4, 1.1222 * (1 - 0.09), 1e-4);

    // The same area taken at its midpoint gives the same value.
    s.CiiOption = 3;
    EXPECT_NEAR(coefficient(centre, centre) * s.P(centre) * 2e4, 4 * cornerHalfSpace(0.5, 0.5, 0.3), 1e-9);
}

TEST_F(SoilKernelClosedForm, LayerOverRigidBaseFollowsSteinbrenner) {
    // Corner node of one 2 x 4 element: its nodal area is the 1 x 2 rectangle at the corner.
    struct Case {
        double H, nu;
    };
    for (const Case& k : {Case{0.5, 0.0}, Case{2.0, 0.3}, Case{8.0, 0.25}}) {
        fillState(s, Grid{1, 1, 2.0, 4.0});
        layered({soiltest::layer(k.H, 1e4, 1e4, 18, k.nu, 1)}, 1, 1);
        const double settlement = coefficient(1, 1) * s.P(1) * 1e4;
        EXPECT_NEAR(settlement, steinbrennerCorner(2.0, 1.0, k.H, k.nu), 1e-6) << "H = " << k.H;
    }
    // Two layers of one material add up to the single layer.
    fillState(s, Grid{1, 1, 2.0, 4.0});
    layered({soiltest::layer(1.0, 1e4, 1e4, 18, 0.3, 1), soiltest::layer(3.0, 1e4, 1e4, 18, 0.3, 2)}, 1, 1);
    EXPECT_NEAR(coefficient(1, 1) * s.P(1) * 1e4, steinbrennerCorner(2.0, 1.0, 3.0, 0.3), 1e-6);
}

TEST_F(SoilKernelClosedForm, UniformSquareSummedOverItsNodalAreas) {
    // Flexible square B = 10 m on a 10 x 10 net under q: centre settlement
    // 1.12 q B (1 - nu^2) / E (4 corner values of the half squares).
    const double q = 100, E = 3e4, nu = 0.3, B = 10;
    const double exact = 4 * cornerHalfSpace(B / 2, B / 2, nu) * q / E;
    // (The characteristic point, c(i,i) = 2, is meant to give less than the centre.)
    struct Case {
        int cii, cij;
        double tolerance;  // relative
    };
    for (const Case& k : {Case{1, 1, 1e-9}, Case{3, 1, 0.02}, Case{1, 2, 0.02}}) {
        fillState(s, Grid{10, 10, 1.0, 1.0});
        halfSpace(E, nu, k.cii, k.cij);
        const int centre = Grid{10, 10}.node(5, 5);
        double w = 0;
        for (int j = 1; j <= s.Nk; ++j) w += coefficient(centre, j) * q * s.P(j);
        EXPECT_NEAR(w, exact, k.tolerance * exact) << "cii " << k.cii << " cij " << k.cij;
        EXPECT_NEAR(exact, 1.12 * q * B * (1 - nu * nu) / E, 0.002 * exact);
    }
}

TEST_F(SoilKernelClosedForm, CharacteristicPointOfTheEquivalentRectangle) {
    // Value at the point 0.13 B and 0.13 L from two sides of the rectangle:
    // the sum of the corner values of the four rectangles that meet there.
    auto characteristic = [](double B, double L) {
        return cornerHalfSpace(0.13 * B, 0.13 * L, 0) + cornerHalfSpace(0.13 * B, 0.87 * L, 0) +
               cornerHalfSpace(0.87 * B, 0.13 * L, 0) + cornerHalfSpace(0.87 * B, 0.87 * L, 0);
    };
    // Inner node, square nodal area 1 x 1: the square itself (hand value 0.8587).
    fillState(s, Grid{2, 2, 1.0, 1.0});
    halfSpace(1.0, 0.0, 2, 2);
    EXPECT_NEAR(coefficient(5, 5) * s.P(5), 0.8587, 1e-4);
    EXPECT_NEAR(coefficient(5, 5) * s.P(5), characteristic(1, 1), 1e-9);
    // Node on a straight edge: nodal area 1 x 0.5, so the equivalent rectangle is
    // 0.5 x 1 (aspect 2), hand value 0.5920 q / E for unit pressure.
    const int edge = 2;
    EXPECT_DOUBLE_EQ(s.P(edge), 0.5);
    EXPECT_NEAR(coefficient(edge, edge) * s.P(edge), 0.5920, 1e-4);
    EXPECT_NEAR(coefficient(edge, edge) * s.P(edge), characteristic(0.5, 1.0), 1e-6);
}

TEST_F(SoilKernelClosedForm, CoincidenceDecidesBetweenTheTwoOptions) {
    // A node takes c(i,i) at itself and c(i,j) at every other node, however
    // close: the coincidence distance is 0.1 or half the net's smallest spacing.
    fillState(s, Grid{2, 1, 0.1, 1.0});
    halfSpace(1.0, 0.0, 1, 2);
    const double pointLoad = 1 / (kPi * 0.1);
    EXPECT_NEAR(coefficient(1, 2), pointLoad, 1e-9);
    s.XGriD(2) = s.XAreas(2) = 0.0999;
    s.invalidateGeometry();
    EXPECT_NEAR(coefficient(1, 2), 1 / (kPi * 0.0999), 1e-9);
    s.XGriD(2) = s.XAreas(2) = 0.01;
    s.invalidateGeometry();
    EXPECT_NEAR(coefficient(1, 2), 1 / (kPi * 0.01), 1e-6);
    EXPECT_EQ(BasFlexibilityMatrix::coincidenceDistance(s.Nk, s.XAreas, s.YAreas), 0.005);
    {
        vorna::Vector X(2), Y(2);  // points 1 m apart keep 0.1
        X(1) = 0, Y(1) = 0, X(2) = 1, Y(2) = 0.5;
        EXPECT_EQ(BasFlexibilityMatrix::coincidenceDistance(2, X, Y), 0.1);
    }
    s.XGriD(2) = s.XAreas(2) = 0.0999;
    s.invalidateGeometry();
    // c(i,j) neither 1 nor 2: nodes apart add nothing.
    s.XGriD(2) = s.XAreas(2) = 0.1;
    s.invalidateGeometry();
    s.CijOption = 0;
    EXPECT_EQ(coefficient(1, 2), 0.0);
}

TEST_F(SoilKernelClosedForm, HalfSpaceByCompressionIndexOverHundredMetres) {
    // 100 m in sublayers of at most HalfDiagonal = 30 m: 4 of 25 m, each at the
    // stress of its middle: s = sum Cc dz / (1 + e0) log10((s0 + q I(z)) / s0),
    // s0 = gamma z, I(z) the vertical stress under the centre of the 1000 m square:
    // I = 2/pi [a b z (a^2 + b^2 + 2 z^2) / ((a^2 + z^2)(b^2 + z^2) R) + atan(a b / (z R))].
    const double q = 100, Cc = 0.2, e0 = 0.7, gamma = 18, a = 500;
    fillState(s, Grid{10, 10, 100.0, 100.0, -a, -a});
    halfSpace(Cc, e0, 1, 1);
    s.SoilDefinition = 6;
    s.SoilUnitWeight = gamma;
    s.HalfDiagonal = 30;
    s.LimitDistance = 5000;
    s.FNet.redim(s.Nk);
    s.FOverburden.redim(s.Nk);
    for (int i = 1; i <= s.Nk; ++i) s.FNet(i) = q * s.P(i);
    bfm::prepareKernelGeometry(s);
    const int centre = Grid{10, 10}.node(5, 5);
    bfm::KernelCursor c;
    c.KernelComponent = 13;
    c.IPoint = c.IArea = centre;
    c.XPoint = c.XArea = 0;
    c.YPoint = c.YArea = 0;
    double r1 = 0, r2 = 0;
    bfm::NodalAreaCoefficient(s, c, r1, r2);
    double expected = 0;
    for (double z : {12.5, 37.5, 62.5, 87.5}) {
        const double R = std::sqrt(2 * a * a + z * z);
        const double I = 2 / kPi * (a * a * z * (2 * a * a + 2 * z * z) / ((a * a + z * z) * (a * a + z * z) * R) +
                                    std::atan(a * a / (z * R)));
        expected += Cc * 25 / (1 + e0) * std::log10((gamma * z + q * I) / (gamma * z));
    }
    EXPECT_NEAR(r1, expected, 1e-3 * expected);
    EXPECT_EQ(r2, 0.0);
    // Methods that take the subgrade from the half-space leave component 1 at 0.
    slabOptions().MethodNo = 8;
    c.KernelComponent = 1;
    bfm::NodalAreaCoefficient(s, c, r1, r2);
    EXPECT_EQ(r1, 0.0);
}

TEST_F(SoilKernelClosedForm, LayersBelowTheDeeperOfTwoFoundationLevels) {
    // Point load between two nodes 2 m apart founded at different depths: the
    // compression of every layer between the depths zt and zb below the loaded
    // node is w(zt) - w(zb) of Boussinesq, w(z) = (1 + nu) / (2 pi E)
    // [z^2 / R^3 + 2 (1 - nu) / R], R = sqrt(r^2 + z^2). Layers end at 3 and 6 m
    // below ground; only the soil below the evaluation point and below the
    // loaded node's level counts.
    const double r = 2;
    auto w = [&](double z, double nu) {
        const double R = std::hypot(r, z);
        return (1 + nu) / (2 * kPi) * (z * z / (R * R * R) + 2 * (1 - nu) / R);
    };
    const double E1 = 1e4, W1 = 3e4, nu1 = 0.3f, E2 = 2e4, W2 = 5e4, nu2 = 0.2f;  // nu as the boring file holds it
    auto layer1 = [&](double top, double bottom) { return w(top, nu1) - w(bottom, nu1); };
    auto layer2 = [&](double top, double bottom) { return w(top, nu2) - w(bottom, nu2); };
    struct Case {
        double pointLevel, areaLevel;  // foundation depths of the evaluation point and of the loaded node
        // compression of each layer (modulus 1), depths below the loaded node
        double part1, part2;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, layer1(0, 3), layer2(3, 6), "both at ground level"},
        {1, 0, layer1(1, 3), layer2(3, 6), "point 1 m deeper: from its depth down"},
        {0, 1.5, layer1(0, 1.5), layer2(1.5, 4.5), "load 1.5 m deeper: from the load down"},
        {4, 4, 0, layer2(0, 2), "both in the second layer"},
        {4, 2, 0, layer2(2, 4), "point in the second layer, load in the first"},
    };
    for (bool reloading : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << k.what << (reloading ? ", reloading" : ""));
            fillState(s, Grid{1, 1, r, 1.0});
            layered({soiltest::layer(3, E1, W1, 18, nu1, 1), soiltest::layer(6, E2, W2, 19, nu2, 2)}, 1, 2);
            if (reloading) s.QvBoring(1) = s.MeanContactPressure;
            bfm::prepareKernelGeometry(s);
            bfm::KernelCursor c;
            c.KernelComponent = 1;
            c.IPoint = 1;
            c.XPoint = s.XPoints(1);
            c.YPoint = s.YPoints(1);
            c.IArea = 2;
            c.XArea = s.XAreas(2);
            c.YArea = s.YAreas(2);
            c.PointLevel = k.pointLevel;
            c.AreaLevel = k.areaLevel;
            double r1 = 0, r2 = 0;
            bfm::NodalAreaCoefficient(s, c, r1, r2);
            const double first = reloading ? k.part1 / W1 + k.part2 / W2 : k.part1 / E1 + k.part2 / E2;
            const double second = k.part1 / W1 + k.part2 / W2;
            EXPECT_NEAR(r1, first, 1e-9 * first);
            EXPECT_NEAR(r2, second, 1e-9 * second);
        }
    }
}

TEST_F(SoilKernelClosedForm, LayeredSoilAtADepthUnderAPointLoad) {
    // A point force 2 m beside the evaluation point, layers ending 3 and 6 m
    // below ground (moduli E, W and Poisson's ratios of their own). Component 4
    // is the compression between the ground and the depth z, the sum over the
    // layers of (w(top) - w(bottom)) / modulus with w of Boussinesq (the whole
    // column for z = 0); a stress or a horizontal displacement takes the values
    // of the layer at z (of the first layer above its bottom and below the last bottom).
    // (Poisson's ratios as the boring file holds them, in single precision.)
    const double dx = -2, E1 = 1e4, W1 = 3e4, nu1 = 0.3f, E2 = 2e4, W2 = 5e4, nu2 = 0.2f;
    auto w = [&](double z, double nu) { return soiltest::boussinesq(4, dx, 0, z, nu); };
    auto column = [&](double z, double M1, double M2) {  // compression from 0 to z
        if (z <= 3) return (w(0, nu1) - w(z, nu1)) / M1;
        return (w(0, nu1) - w(3, nu1)) / M1 + (w(3, nu2) - w(z, nu2)) / M2;
    };
    struct Case {
        int component;
        double z, first, second;
    };
    const Case cases[] = {
        {4, 0, column(6, E1, E2), column(6, W1, W2)},
        {4, 2, column(2, E1, E2), column(2, W1, W2)},
        {4, 4.5, column(4.5, E1, E2), column(4.5, W1, W2)},
        // horizontal displacement: Boussinesq's u over the moduli of the layer at z
        {2, 2, soiltest::boussinesq(2, dx, 0, 2, nu1) / E1, soiltest::boussinesq(2, dx, 0, 2, nu1) / W1},
        {2, 4.5, soiltest::boussinesq(2, dx, 0, 4.5, nu2) / E2, soiltest::boussinesq(2, dx, 0, 4.5, nu2) / W2},
        {5, 2, soiltest::boussinesq(5, dx, 0, 2, nu1), 0},
        {5, 4.5, soiltest::boussinesq(5, dx, 0, 4.5, nu2), 0},
        {5, 7, soiltest::boussinesq(5, dx, 0, 7, nu1), 0},
        {6, 4.5, soiltest::boussinesq(6, dx, 0, 4.5, nu2), 0},
        {7, 4.5, soiltest::boussinesq(7, dx, 0, 4.5, nu2), 0},
        {9, 4.5, soiltest::boussinesq(9, dx, 0, 4.5, nu2), 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "component " << k.component << " at z " << k.z);
        fillState(s, Grid{1, 1, -dx, 1.0});
        layered({soiltest::layer(3, E1, W1, 18, nu1, 1), soiltest::layer(6, E2, W2, 19, nu2, 2)}, 1, 2);
        s.OverburdenRelief = true;
        bfm::prepareKernelGeometry(s);
        bfm::KernelCursor c;
        c.KernelComponent = k.component;
        c.ZPoint = k.z;
        c.IPoint = 1;
        c.XPoint = s.XPoints(1);
        c.YPoint = s.YPoints(1);
        c.IArea = 2;
        c.XArea = s.XAreas(2);
        c.YArea = s.YAreas(2);
        double r1 = 0, r2 = 0;
        bfm::NodalAreaCoefficient(s, c, r1, r2);
        EXPECT_NEAR(r1, k.first, 1e-9 * std::fabs(k.first) + 1e-15);
        EXPECT_NEAR(r2, k.second, 1e-9 * std::fabs(k.second) + 1e-15);
    }
}

TEST_F(SoilKernelClosedForm, CompressionIndexLayerUnderAWideLoadIsLinearised) {
    // Settlement coefficients of a clay layer given by compression indices, summed
    // over the nodal areas of a 200 m slab under q: the stress under its centre is
    // q down to the clay's bottom, so each sublayer (at most HalfDiagonal thick)
    // adds Cc dz / (1 + e0) / ln 10 * q / s0, s0 the initial stress at its middle.
    // The reloading case takes Cr; the methods that take moduli from the
    // settlements leave the clay out.
    const double q = 100, Cc = 0.3f, Cr = 0.05f, e0 = 0.9f, gamma = 18, top = 3, gammaSand = 20;
    struct Case {
        double H, halfDiagonal;
        int sublayers;
        bool sand, reloading;
        int method;
    };
    const Case cases[] = {
        {2.5, 1.0, 3, false, false, 1}, {2.5, 2.5, 1, false, false, 1}, {2.0, 0.8, 3, true, false, 1},
        {2.5, 1.0, 3, false, true, 1},  {2.5, 1.0, 3, false, false, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "H " << k.H << " sublayers " << k.sublayers << " sand " << k.sand
                                        << " reloading " << k.reloading << " method " << k.method);
        fillState(s, Grid{10, 10, 20.0, 20.0, -100, -100});
        std::vector<kalfiles::BoringLayer> layers;
        if (k.sand) layers.push_back(soiltest::layer(top, 1e12, 1e12, gammaSand, 0.3, 1));
        const double clayTop = k.sand ? top : 0;
        layers.push_back(soiltest::layer(clayTop + k.H, Cc, Cr, gamma, e0, 3));
        layered(layers, 1, 1);
        slabOptions().MethodNo = k.method;
        if (k.reloading) s.QvBoring(1) = s.MeanContactPressure;
        s.HalfDiagonal = k.halfDiagonal;
        const int centre = Grid{10, 10}.node(5, 5);
        double w = 0;
        for (int j = 1; j <= s.Nk; ++j) w += coefficient(centre, j) * q * s.P(j);
        double expected = 0;
        const double dz = k.H / k.sublayers;
        for (int i = 0; i < k.sublayers; ++i) {
            const double s0 = (k.sand ? gammaSand * top : 0) + gamma * (i + 0.5) * dz;
            expected += (k.reloading ? Cr : Cc) * dz / (1 + e0) / std::log(10.0) * q / s0;
        }
        if (k.method == 6) expected = 0;
        EXPECT_NEAR(w, expected, 2e-4 * expected + 1e-12);
    }
}

TEST_F(SoilKernelClosedForm, ComponentsWithoutKernelGiveZero) {
    fillState(s, Grid{1, 1});
    halfSpace(1.0, 0.3, 1, 1);
    bfm::prepareKernelGeometry(s);
    for (int component : {0, 11, 14, -1}) {
        bfm::KernelCursor c;
        c.KernelComponent = component;
        c.IPoint = c.IArea = 1;
        double r1 = 7, r2 = 7;
        bfm::CoefficientKernel(s, c, r1, r2);
        EXPECT_EQ(r1, 0.0) << component;
        EXPECT_EQ(r2, 0.0) << component;
    }
}

}  // namespace
