// Plate internal forces of the two element kinds and girder end forces,
// checked against the closed forms of Kirchhoff plate and beam theory.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/vb_error.h"
#include "solver/results/element_forces.h"

using namespace BasControl;

namespace {

struct Field {
    const char* name;
    std::function<double(double, double)> w, wx, wy;
    double wxx, wyy, wxy;  // constant curvatures of the field
};

const std::vector<Field>& quadraticFields() {
    static const std::vector<Field> f{
        {"x^2/2", [](double x, double) { return x * x / 2; }, [](double x, double) { return x; },
         [](double, double) { return 0.0; }, 1, 0, 0},
        {"y^2/2", [](double, double y) { return y * y / 2; }, [](double, double) { return 0.0; },
         [](double, double y) { return y; }, 0, 1, 0},
        {"xy", [](double x, double y) { return x * y; }, [](double, double y) { return y; },
         [](double x, double) { return x; }, 0, 0, 1},
    };
    return f;
}

template <size_t N>
std::array<CornerState, N> sample(const Field& f, const std::array<std::pair<double, double>, N>& xy) {
    std::array<CornerState, N> c{};
    for (size_t k = 0; k < N; ++k) {
        const auto [x, y] = xy[k];
        c[k] = {x, y, f.w(x, y), f.wx(x, y), f.wy(x, y)};
    }
    return c;
}

constexpr double kD = 0.2, kE = 3e7, kNu = 0.2;

// The rectangle a x b from (x0, y0), turned by degrees about that corner.
std::array<std::pair<double, double>, 4> turned(double a, double b, double x0, double y0, double degrees) {
    const double t = degrees * std::acos(-1.0) / 180, c = std::cos(t), s = std::sin(t);
    const double xi[4] = {0, a, a, 0}, eta[4] = {0, 0, b, b};
    std::array<std::pair<double, double>, 4> r{};
    for (size_t k = 0; k < 4; ++k) r[k] = {x0 + c * xi[k] - s * eta[k], y0 + s * xi[k] + c * eta[k]};
    return r;
}

}  // namespace

// mx = -D (w_xx + nu w_yy), my = -D (w_yy + nu w_xx), mxy = D (1 - nu) w_xy,
// and no shear for a constant curvature, at every corner of either element.
TEST(ElementInternalForces, ConstantCurvatureGivesTheClosedFormMoments) {
    const double D = plateRigidity(kD, kE, kNu);
    EXPECT_DOUBLE_EQ(D, kE * kD * kD * kD / (12 * (1 - kNu * kNu)));
    const std::array<std::pair<double, double>, 3> ccw{{{1, 1}, {3, 1.5}, {1.8, 3}}}, cw{{{1, 1}, {1.8, 3}, {3, 1.5}}};
    const std::array<std::pair<double, double>, 4> rect{{{1, 2}, {3, 2}, {3, 2.5}, {1, 2.5}}},
        fromCorner3{{{3, 2.5}, {1, 2.5}, {1, 2}, {3, 2}}};
    for (const Field& f : quadraticFields()) {
        const double mx = -D * (f.wxx + kNu * f.wyy), my = -D * (f.wyy + kNu * f.wxx), mxy = D * (1 - kNu) * f.wxy;
        std::vector<std::pair<std::string, CornerForces>> results{
            {"triangle ccw", TriangleInternalForces(kD, kE, kNu, sample<3>(f, ccw))},
            {"triangle cw", TriangleInternalForces(kD, kE, kNu, sample<3>(f, cw))},
            {"rectangle", RectangleInternalForces(kD, kE, kNu, sample<4>(f, rect))},
            {"rectangle from corner 3", RectangleInternalForces(kD, kE, kNu, sample<4>(f, fromCorner3))},
            {"rectangle turned by 30 degrees", RectangleInternalForces(kD, kE, kNu, sample<4>(f, turned(2, 0.5, 1, 2, 30)))},
            {"rectangle turned by 137 degrees",
             RectangleInternalForces(kD, kE, kNu, sample<4>(f, turned(2, 0.5, 1, 2, 137)))},
            {"quadrilateral", RectangleInternalForces(kD, kE, kNu, sample<4>(f, {{{1, 1}, {3, 1.2}, {2.7, 2.6}, {1.2, 2.2}}}))}};
        for (const auto& [kind, r] : results) {
            const size_t corners = kind.rfind("triangle", 0) == 0 ? 3 : 4;
            for (size_t k = 0; k < corners; ++k) {
                SCOPED_TRACE(std::string(f.name) + ", " + kind + ", corner " + std::to_string(k + 1));
                EXPECT_NEAR(r.mx[k], mx, 1e-6 * D);
                EXPECT_NEAR(r.my[k], my, 1e-6 * D);
                EXPECT_NEAR(r.mxy[k], mxy, 1e-6 * D);
                EXPECT_NEAR(r.Qx[k], 0, 1e-6 * D);
                EXPECT_NEAR(r.Qy[k], 0, 1e-6 * D);
            }
        }
    }
}

// w = x^3/6 + y^3/6 is in the rectangle's interpolation, along the axes and
// at any angle (every cubic is): Qx = -D w_xxx = -D, Qy = -D, mx = -D (x + nu y),
// my = -D (y + nu x), mxy = 0 at the corners.
TEST(ElementInternalForces, RectangleShearFromACubicField) {
    const double D = plateRigidity(kD, kE, kNu);
    Field f{"cubic", [](double x, double y) { return (x * x * x + y * y * y) / 6; },
            [](double x, double) { return x * x / 2; }, [](double, double y) { return y * y / 2; }, 0, 0, 0};
    for (const double degrees : {0.0, 30.0, 45.0, 90.0, 137.0}) {
        const std::array<std::pair<double, double>, 4> rect =
            degrees == 0 ? std::array<std::pair<double, double>, 4>{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}
                         : turned(2, 1, 0.5, 0.3, degrees);
        const CornerForces r = RectangleInternalForces(kD, kE, kNu, sample<4>(f, rect));
        for (size_t k = 0; k < 4; ++k) {
            const auto [x, y] = rect[k];
            SCOPED_TRACE(std::to_string(degrees) + " degrees, corner " + std::to_string(k + 1));
            EXPECT_NEAR(r.Qx[k], -D, 1e-6 * D);
            EXPECT_NEAR(r.Qy[k], -D, 1e-6 * D);
            EXPECT_NEAR(r.mx[k], -D * (x + kNu * y), 1e-6 * D);
            EXPECT_NEAR(r.my[k], -D * (y + kNu * x), 1e-6 * D);
            EXPECT_NEAR(r.mxy[k], 0, 1e-6 * D);
        }
    }
}

// Rectangles of other sizes in turn, the same size again after others: each
// gives the closed form of the cubic field of its own size.
TEST(ElementInternalForces, RectanglesOfChangingSizes) {
    const double D = plateRigidity(kD, kE, kNu);
    Field f{"cubic", [](double x, double y) { return (x * x * x + y * y * y) / 6; },
            [](double x, double) { return x * x / 2; }, [](double, double y) { return y * y / 2; }, 0, 0, 0};
    for (auto [a, b] : {std::pair{2.0, 1.0}, {1.0, 2.0}, {2.0, 1.0}, {2.0, 1.0}, {0.5, 3.0}, {1.0, 2.0}, {2.0, 1.0},
                        {2.0, 1.5}, {1.0, 1.5}}) {
        const std::array<std::pair<double, double>, 4> rect{{{0, 0}, {a, 0}, {a, b}, {0, b}}};
        const CornerForces r = RectangleInternalForces(kD, kE, kNu, sample<4>(f, rect));
        for (size_t k = 0; k < 4; ++k) {
            const auto [x, y] = rect[k];
            SCOPED_TRACE(std::to_string(a) + " x " + std::to_string(b) + ", corner " + std::to_string(k + 1));
            EXPECT_NEAR(r.Qx[k], -D, 1e-6 * D);
            EXPECT_NEAR(r.Qy[k], -D, 1e-6 * D);
            EXPECT_NEAR(r.mx[k], -D * (x + kNu * y), 1e-6 * D);
            EXPECT_NEAR(r.my[k], -D * (y + kNu * x), 1e-6 * D);
        }
    }
}

TEST(ElementInternalForces, ZeroModulusGivesZeroAndDegenerateElementsAreErrors) {
    Field f = quadraticFields()[0];
    const CornerForces r = RectangleInternalForces(kD, 0, kNu, sample<4>(f, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(r.mx[k], 0);
    EXPECT_THROW(TriangleInternalForces(kD, kE, kNu, sample<3>(f, {{{0, 0}, {1, 1}, {2, 2}}})), plat::VbError);
    EXPECT_THROW(RectangleInternalForces(kD, kE, kNu, sample<4>(f, {{{0, 0}, {0, 0}, {0, 1}, {0, 1}}})), plat::VbError);
    // A quadrilateral with a reflex corner is no element.
    EXPECT_THROW(RectangleInternalForces(kD, kE, kNu, sample<4>(f, {{{0, 0}, {2, 0}, {0.5, 0.5}, {0, 2}}})), plat::VbError);
}

// Fixed-end beam under q: M = -qL^2/12 at both ends, Q = +qL/2 at the start
// and -qL/2 at the end, no torsion.
TEST(GirderEndForces, FixedGirderUnderUniformLoad) {
    const double q = 12, L = 5;
    for (auto [xe, ye] : std::vector<std::pair<double, double>>{{L, 0}, {0, L}, {3, 4}}) {
        const GirderForces g = girderEndForces(2e5, 1e5, 0, 0, xe, ye, {}, q);
        EXPECT_NEAR(g.MbStart, -q * L * L / 12, 1e-9);
        EXPECT_NEAR(g.MbEnd, -q * L * L / 12, 1e-9);
        EXPECT_NEAR(g.QsStart, q * L / 2, 1e-9);
        EXPECT_NEAR(g.QsEnd, -q * L / 2, 1e-9);
        EXPECT_EQ(g.Mt, 0);
    }
}

// w = s^2/2 along the girder: both end moments -EI; reversing the girder swaps
// the moments, swaps and negates the shears and keeps the torsion.
TEST(GirderEndForces, CurvatureSignAndReversal) {
    const double EI = 3e4, GJ = 1e4, L = 4;
    // Along x: u = (w, dw/dx, dw/dy) at s = 0 and s = L, with a twist dw/dy = 0.01 s.
    const GirderForces g = girderEndForces(EI, GJ, 0, 0, L, 0, {0, 0, 0, L * L / 2, L, 0.01 * L}, 2);
    EXPECT_NEAR(g.MbStart, -EI - 2 * L * L / 12, 1e-6);
    EXPECT_NEAR(g.MbEnd, -EI - 2 * L * L / 12, 1e-6);
    EXPECT_NEAR(g.Mt, GJ / L * (-0.01 * L), 1e-9);  // r5 - r2 = -(dw/dy(L) - dw/dy(0))
    const GirderForces r = girderEndForces(EI, GJ, L, 0, 0, 0, {L * L / 2, L, 0.01 * L, 0, 0, 0}, 2);
    EXPECT_NEAR(r.MbStart, g.MbEnd, 1e-6);
    EXPECT_NEAR(r.MbEnd, g.MbStart, 1e-6);
    EXPECT_NEAR(r.QsStart, -g.QsEnd, 1e-6);
    EXPECT_NEAR(r.QsEnd, -g.QsStart, 1e-6);
    EXPECT_NEAR(r.Mt, g.Mt, 1e-9);
    EXPECT_THROW(girderEndForces(EI, GJ, 1, 1, 1, 1, {}, 1), plat::VbError);
}
