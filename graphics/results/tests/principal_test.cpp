// Principal values and the principal bars against the plane-tensor closed
// form: n(t) = A cos^2 t + B sin^2 t + 2 S sin t cos t, with S = C for moments
// and stresses and S = C / 2 for engineering shear strains; the principal
// values are m +- r, m = (A + B) / 2, r = sqrt(((A - B) / 2)^2 + S^2), and the
// first lies along the direction where n(t) = m + r.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/results/result_catalogue.h"
#include "graphics/results/result_drawings.h"

namespace {

constexpr double kDeg = 0.0174532;

double normal(double A, double B, double S, double t) {
    return A * std::cos(t) * std::cos(t) + B * std::sin(t) * std::sin(t) + 2 * S * std::sin(t) * std::cos(t);
}
double shear(double A, double B, double S, double t) {
    return -(A - B) * std::sin(t) * std::cos(t) + S * (std::cos(t) * std::cos(t) - std::sin(t) * std::sin(t));
}

TEST(ResultsPrincipal, TableAgainstClosedForm) {
    struct Case {
        float A, B, C;
        bool strain;
    } cases[] = {
        {10, 4, 4, false},   {10, 4, -4, false}, {4, 10, 4, false},  {4, 10, 0, false}, {10, 4, 0, false},
        {5, 5, 3, false},    {5, 5, -3, false},  {-7, 2, 6, false},  {-3, -9, -2, false},
        {0.001f, 0, 0.002f, true}, {0, 0.001f, -0.002f, true}, {0.0005f, 0.0005f, 0.001f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.A << " " << c.B << " " << c.C << (c.strain ? " strain" : ""));
        const double S = c.strain ? c.C / 2.0 : c.C;
        const double m = (c.A + c.B) / 2.0, r = std::sqrt(std::pow((c.A - c.B) / 2.0, 2) + S * S);
        const gres::Principal p = gres::principalValues(c.A, c.B, c.C, c.strain);
        const double tol = 1e-5 * std::max(1.0, std::fabs(m) + r);
        EXPECT_NEAR(p.v1, m + r, tol);
        EXPECT_NEAR(p.v2, m - r, tol);
        const double t = p.phi * kDeg;
        EXPECT_NEAR(normal(c.A, c.B, S, t), p.v1, tol);
        EXPECT_NEAR(shear(c.A, c.B, S, t), 0, tol);
        EXPECT_NEAR(normal(c.A, c.B, S, t - 90 * kDeg), p.v2, tol);
    }
    // The catalogue's worked values: mx 10, my 4, mxy 4 give 12 and 2.
    const gres::Principal p = gres::principalValues(10, 4, 4, false);
    EXPECT_FLOAT_EQ(p.v1, 12);
    EXPECT_FLOAT_EQ(p.v2, 2);
    // strains 0.001, 0, 0.002: 0.0016180 and -0.0006180
    const gres::Principal e = gres::principalValues(0.001f, 0, 0.002f, true);
    EXPECT_NEAR(e.v1, 0.0016180, 1e-7);
    EXPECT_NEAR(e.v2, -0.0006180, 1e-7);
}

// Bar k: centred on the node, length s |Vk|, along its principal direction;
// a negative value has ticks of 0.3 times the bar length at both ends.
TEST(ResultsPrincipal, BarGeometry) {
    const double s = 0.5;
    const auto bars = gres::PrincipalBarGeometry(2, 3, 10, 4, 4, 12, -2, s, false);
    const double phi = std::atan2(8.0, 6.0) / 2;  // tan 2 phi = 2 C / (A - B)
    const auto& b1 = bars[0];
    EXPECT_NEAR((b1.from[0] + b1.to[0]) / 2, 2, 1e-12);
    EXPECT_NEAR((b1.from[1] + b1.to[1]) / 2, 3, 1e-12);
    EXPECT_NEAR(std::hypot(b1.from[0] - b1.to[0], b1.from[1] - b1.to[1]), s * 12, 1e-9);
    EXPECT_NEAR(std::atan2(b1.from[1] - b1.to[1], b1.from[0] - b1.to[0]), phi, 1e-5);
    EXPECT_FALSE(b1.negative);
    const auto& b2 = bars[1];
    EXPECT_TRUE(b2.negative);
    EXPECT_NEAR(std::hypot(b2.from[0] - b2.to[0], b2.from[1] - b2.to[1]), s * 2, 1e-9);
    // perpendicular bars (up to the 0.0174532 degree factor: 90 x 0.0174532 is 5e-6 short of pi / 2)
    EXPECT_NEAR((b1.from[0] - b1.to[0]) * (b2.from[0] - b2.to[0]) + (b1.from[1] - b1.to[1]) * (b2.from[1] - b2.to[1]),
                0, 1e-4);
    for (const auto& t : b2.ticks) {
        EXPECT_NEAR(std::hypot(t[2] - t[0], t[3] - t[1]), 0.3 * s * 2, 1e-9);
    }
    // A < B without shear: the larger value (B) lies along y.
    const auto yb = gres::PrincipalBarGeometry(0, 0, 4, 10, 0, 10, 4, 1, false);
    EXPECT_NEAR(std::fabs(yb[0].from[0] - yb[0].to[0]), 0, 1e-4);
    EXPECT_NEAR(std::fabs(yb[0].from[1] - yb[0].to[1]), 10, 1e-4);
}

}  // namespace
