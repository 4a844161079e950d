// Influence functions of the elastic half-space against Boussinesq's solution,
// the classical rectangle-corner factors and a numerical integration of the
// point-load solution over each triangle.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "analysis/soil/soil_class.h"
#include "platform/core/vb_error.h"

using vorna::soil::Soil_Class;

namespace {

const double kPi = 4.0 * std::atan(1.0);

// Boussinesq, vertical unit load at the origin of the surface, modulus 1, at the
// point (dx, dy, z) measured from the load (Timoshenko & Goodier).
// Normal stresses compression positive, shear stresses tension positive.
struct Boussinesq {
    double dx, dy, z, nu;
    double r() const { return std::hypot(dx, dy); }
    double R() const { return std::sqrt(dx * dx + dy * dy + z * z); }
    // w = (1 + nu) / (2 pi R) [z^2 / R^2 + 2 (1 - nu)]
    double w() const { return (1 + nu) / (2 * kPi * R()) * (z * z / (R() * R()) + 2 * (1 - nu)); }
    // u_r = (1 + nu) / (2 pi) [r z / R^3 - (1 - 2 nu) (1 - z / R) / r]
    double ur() const {
        return (1 + nu) / (2 * kPi) * (r() * z / std::pow(R(), 3) - (1 - 2 * nu) * (1 - z / R()) / r());
    }
    double ux() const { return ur() * dx / r(); }
    double uy() const { return ur() * dy / r(); }
    // sz = 3 z^3 / (2 pi R^5)
    double sz() const { return 3 * z * z * z / (2 * kPi * std::pow(R(), 5)); }
    // sr = [3 r^2 z / R^5 - (1 - 2 nu) / (R (R + z))] / (2 pi)
    double sr() const { return (3 * r() * r() * z / std::pow(R(), 5) - (1 - 2 * nu) / (R() * (R() + z))) / (2 * kPi); }
    // st = (1 - 2 nu) [1 / (R (R + z)) - z / R^3] / (2 pi)
    double st() const { return (1 - 2 * nu) * (1 / (R() * (R() + z)) - z / std::pow(R(), 3)) / (2 * kPi); }
    double c() const { return dx / r(); }
    double s() const { return dy / r(); }
    double sx() const { return sr() * c() * c() + st() * s() * s(); }
    double sy() const { return sr() * s() * s() + st() * c() * c(); }
    // txy = (sr - st) cos sin in the tension-positive convention
    double txy() const { return -(sr() - st()) * c() * s(); }
    // trz = -3 r z^2 / (2 pi R^5)
    double trz() const { return -3 * r() * z * z / (2 * kPi * std::pow(R(), 5)); }
    double txz() const { return trz() * c(); }
    double tyz() const { return trz() * s(); }
};

// Gauss-Legendre nodes and weights on [0, 1].
struct Gauss {
    std::vector<double> x, w;
    explicit Gauss(int n) {
        for (int i = 1; i <= n; ++i) {
            double t = std::cos(kPi * (i - 0.25) / (n + 0.5));
            double dp = 0;
            for (int it = 0; it < 100; ++it) {
                double p0 = 1, p1 = t;
                for (int k = 2; k <= n; ++k) {
                    const double p2 = ((2 * k - 1) * t * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                dp = n * (t * p1 - p0) / (t * t - 1);
                const double dt = p1 / dp;
                t -= dt;
                if (std::abs(dt) < 1e-15) break;
            }
            x.push_back(0.5 * (1 - t));
            w.push_back(1.0 / ((1 - t * t) * dp * dp));
        }
    }
};

// Integral of f(x, y) over the triangle (0, 0), a, b. The collapsed map
// p = u (a + v (b - a)) takes the apex singularity away; u is graded towards
// the apex, and both directions use composite Gauss rules.
double integrateTriangle(double ax, double ay, double bx, double by, const std::function<double(double, double)>& f) {
    static const Gauss g(10);
    const double jac = std::abs(ax * by - ay * bx);
    std::vector<double> ub = {0.0};
    for (double e = 1e-5; e < 1.0; e *= 2.5) ub.push_back(e);
    ub.push_back(1.0);
    const int nv = 8;
    double sum = 0;
    for (std::size_t iu = 0; iu + 1 < ub.size(); ++iu) {
        const double u0 = ub[iu], hu = ub[iu + 1] - ub[iu];
        for (std::size_t a = 0; a < g.x.size(); ++a) {
            const double u = u0 + hu * g.x[a];
            for (int iv = 0; iv < nv; ++iv) {
                for (std::size_t b = 0; b < g.x.size(); ++b) {
                    const double v = (iv + g.x[b]) / nv;
                    const double px = u * (ax + v * (bx - ax)), py = u * (ay + v * (by - ay));
                    sum += hu * g.w[a] * g.w[b] / nv * u * jac * f(px, py);
                }
            }
        }
    }
    return sum;
}

// Triangle O-j-k in its own frame: x from O to the foot F of the height, y
// along the base from j to k. j = (FT, -Dt), k = (FT, ET).
struct Tri {
    double FT, Dt, ET;
};

// Integral over the triangle of a point-load value at (0, 0, z) caused by a
// unit load at (x, y): the offsets from the load are (-x, -y).
double integrate(const Tri& t, const std::function<double(const Boussinesq&)>& g, double z, double nu) {
    return integrateTriangle(t.FT, -t.Dt, t.FT, t.ET, [&](double x, double y) { return g(Boussinesq{-x, -y, z, nu}); });
}

int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::VbError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

// ---- point load ----------------------------------------------------------

TEST(SoilPointLoad, StatedValues) {
    Soil_Class s;
    EXPECT_NEAR(s.Co_P_HS(1, 0, 0, 0, 0.3), 0.289662, 5e-7);  // 0.91 / pi
    EXPECT_NEAR(s.Wz_P_ST(1, 0, 0, 0, 0, 0.3), 0.289662, 5e-7);
    EXPECT_NEAR(s.Wz_P_ST(0, 0, 0, 0, 1, 0.3), 0.496563, 5e-7);
    EXPECT_NEAR(s.Sz_P_ST(0, 0, 0, 0, 1), 0.477465, 5e-7);  // 3 / (2 pi)
    EXPECT_NEAR(s.Co_P_LM(1, 0, 0, 0, 0, 1, 0.3), 0.0116893, 5e-8);
    EXPECT_NEAR(s.Co_P_LM(1, 0, 0, 0, 0, 1, 0.3), s.Wz_P_ST(1, 0, 0, 0, 0, 0.3) - s.Wz_P_ST(1, 0, 0, 0, 1, 0.3), 1e-12);
    EXPECT_NEAR(s.Ux_P_ST(1, 0, 0, 0, 0, 0.3), -0.0827606, 5e-8);
    EXPECT_NEAR(s.Ux_P_ST(1, 0, 0, 0, 1, 0.3), 0.0489107, 5e-8);
    EXPECT_EQ(s.Ux_P_ST(2, 2, 5, -1, 0.7, 0.3), 0.0);
    EXPECT_NEAR(s.Txy_P_ST(1, 0, 1, 0, 1, 0.5), -0.0306294, 5e-8);
    EXPECT_NEAR(s.Txy_P_ST(1, 0, 1, 0, 1, 0.3), -0.0233019, 5e-8);
    EXPECT_NEAR(s.Txy_P_ST(1, 0, 0, 1, 1, 0.3), 0.0233019, 5e-8);
}

TEST(SoilPointLoad, MatchesBoussinesq) {
    Soil_Class s;
    struct Case {
        double x1, y1, x2, y2, z, nu;
    };
    const Case cases[] = {
        {1.0, 0.5, 0.0, 0.0, 0.8, 0.3},  {-2.0, 1.0, 0.5, -0.5, 1.5, 0.25}, {0.3, -1.2, 1.0, 1.0, 0.2, 0.45},
        {0.0, 0.7, 1.1, 0.0, 3.0, 0.0},  {-0.4, -0.9, 0.6, 0.2, 0.05, 0.5}, {2.0, 3.0, 0.0, 0.0, 0.0, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " load " << c.x2 << "," << c.y2 << " z " << c.z);
        const Boussinesq b{c.x1 - c.x2, c.y1 - c.y2, c.z, c.nu};
        const double tol = 1e-12;
        EXPECT_NEAR(s.Wz_P_ST(c.x1, c.x2, c.y1, c.y2, c.z, c.nu), b.w(), tol);
        EXPECT_NEAR(s.Ux_P_ST(c.x1, c.x2, c.y1, c.y2, c.z, c.nu), b.ux(), tol);
        EXPECT_NEAR(s.Vy_P_ST(c.x1, c.x2, c.y1, c.y2, c.z, c.nu), b.uy(), tol);
        EXPECT_NEAR(s.Sz_P_ST(c.x1, c.x2, c.y1, c.y2, c.z), b.sz(), tol);
        EXPECT_NEAR(s.Sx_P_ST(c.x1, c.x2, c.y1, c.y2, c.z, c.nu), b.sx(), tol);
        EXPECT_NEAR(s.Sy_P_ST(c.x1, c.x2, c.y1, c.y2, c.z, c.nu), b.sy(), tol);
        EXPECT_NEAR(s.Txy_P_ST(c.x1, c.x2, c.y1, c.y2, c.z, c.nu), b.txy(), tol);
        EXPECT_NEAR(s.Txz_P_ST(c.x1, c.x2, c.y1, c.y2, c.z), b.txz(), tol);
        EXPECT_NEAR(s.Tyz_P_ST(c.x1, c.x2, c.y1, c.y2, c.z), b.tyz(), tol);
        if (c.z > 0) {
            // w(z) - w(z + h), the shortening of the layer
            const Boussinesq deep{b.dx, b.dy, c.z + 0.6, c.nu};
            EXPECT_NEAR(s.Co_P_LM(c.x1, c.x2, c.y1, c.y2, c.z, 0.6, c.nu), b.w() - deep.w(), 1e-12);
        }
        const Boussinesq top{b.dx, b.dy, 0.0, c.nu};
        EXPECT_NEAR(s.Co_P_HS(c.x1, c.x2, c.y1, c.y2, c.nu), top.w(), tol);
    }
}

TEST(SoilPointLoad, ZeroTestsAndCoincidentPoints) {
    Soil_Class s;
    // On the load's axis the horizontal values vanish instead of failing.
    EXPECT_EQ(s.Ux_P_ST(0, 0, 0, 0, 0, 0.3), 0.0);
    EXPECT_EQ(s.Vy_P_ST(0, 0, 0, 0, 0, 0.3), 0.0);
    EXPECT_EQ(s.Txy_P_ST(0, 0, 0, 0, 0, 0.3), 0.0);
    EXPECT_EQ(s.Txz_P_ST(0, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(s.Tyz_P_ST(0, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(errorNumber([&] { s.Co_P_HS(1, 1, 2, 2, 0.3); }), plat::kErrDivisionByZero);
    EXPECT_EQ(errorNumber([&] { s.Co_P_LM(1, 1, 2, 2, 0, 1, 0.3); }), plat::kErrDivisionByZero);
    EXPECT_NE(errorNumber([&] { s.Wz_P_ST(1, 1, 2, 2, 0, 0.3); }), 0);
    EXPECT_NE(errorNumber([&] { s.Sz_P_ST(1, 1, 2, 2, 0); }), 0);
    EXPECT_NE(errorNumber([&] { s.Sx_P_ST(1, 1, 2, 2, 0, 0.3); }), 0);
}

TEST(SoilPointLoad, RejectsBadArguments) {
    Soil_Class s;
    const double nan = std::nan("");
    EXPECT_EQ(errorNumber([&] { s.Wz_P_ST(1, 0, 0, 0, -0.5, 0.3); }), plat::kErrInvalidCall);
    EXPECT_EQ(errorNumber([&] { s.Co_P_LM(1, 0, 0, 0, 0, -1, 0.3); }), plat::kErrInvalidCall);
    EXPECT_EQ(errorNumber([&] { s.Co_P_HS(1, 0, 0, 0, 0.7); }), plat::kErrInvalidCall);
    EXPECT_EQ(errorNumber([&] { s.Sx_P_ST(nan, 0, 0, 0, 1, 0.3); }), plat::kErrInvalidCall);
    EXPECT_EQ(errorNumber([&] { s.Co_q_HS(1, 1, 1, nan, 0.3); }), plat::kErrInvalidCall);
    EXPECT_EQ(errorNumber([&] { s.Sz_q_ST(1, 1, 1, -1, 1); }), plat::kErrInvalidCall);
}

TEST(SoilPointLoad, FxyByNumber) {
    Soil_Class s;
    const double x1 = 0.7, y1 = -0.4, x2 = -0.2, y2 = 0.9, z = 1.3, nu = 0.35;
    const double expected[] = {
        s.Ux_P_ST(x1, x2, y1, y2, z, nu),  s.Vy_P_ST(x1, x2, y1, y2, z, nu), s.Wz_P_ST(x1, x2, y1, y2, z, nu),
        s.Sx_P_ST(x1, x2, y1, y2, z, nu),  s.Sy_P_ST(x1, x2, y1, y2, z, nu), s.Sz_P_ST(x1, x2, y1, y2, z),
        s.Txy_P_ST(x1, x2, y1, y2, z, nu), s.Txz_P_ST(x1, x2, y1, y2, z),    s.Tyz_P_ST(x1, x2, y1, y2, z),
    };
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(s.Fxy(x1, y1, x2, y2, z, nu, i), expected[i - 2]) << "I_Par " << i;
    EXPECT_EQ(s.Fxy(x1, y1, x2, y2, z, nu, 1), 0.0);
    EXPECT_EQ(s.Fxy(x1, y1, x2, y2, z, nu, 11), 0.0);
    // Depth 0 is taken as 0.1, also directly under the load.
    EXPECT_EQ(s.Fxy(x1, y1, x2, y2, 0, nu, 7), s.Sz_P_ST(x1, x2, y1, y2, 0.1));
    EXPECT_NEAR(s.Fxy(1, 1, 1, 1, 0, 0.3, 4), Boussinesq({0, 0, 0.1, 0.3}).w(), 1e-12);
}

// ---- triangle load -------------------------------------------------------

TEST(SoilTriangleLoad, StatedValues) {
    Soil_Class s;
    EXPECT_NEAR(s.Co_q_HS(1, 1, 1, 1, 0), 0.561100, 5e-7);
    EXPECT_NEAR(s.Wz_q_ST(1, 1, 1, 0, 1, 0), 0.561100, 5e-7);
    EXPECT_NEAR(s.Sz_q_ST(1, 1, 1, 0, 1), 0.25, 5e-7);
    EXPECT_NEAR(s.Sz_q_ST(1, 1, 1, 1, 1), 0.175221, 5e-7);
    EXPECT_NEAR(s.Co_q_LM(1, 1, 1, 0, 1, 1, 0.3), 0.172462, 5e-7);
    EXPECT_NEAR(s.Co_q_LM(1, 1, 1, 0, 1, 1, 0.3), s.Wz_q_ST(1, 1, 1, 0, 1, 0.3) - s.Wz_q_ST(1, 1, 1, 1, 1, 0.3), 1e-12);
    EXPECT_NEAR(s.Ux_q_Tr(1, 1, 1, 1, 0.3), -0.13, 5e-7);
}

TEST(SoilTriangleLoad, DegenerateTriangles) {
    Soil_Class s;
    EXPECT_EQ(s.Co_q_HS(0, 1, 2, 1, 0.3), 0.0);
    EXPECT_EQ(s.Wz_q_ST(0, 1, 2, 0.5, 1, 0.3), 0.0);
    EXPECT_EQ(s.Co_q_LM(0, 1, 2, 0.5, 1, 1, 0.3), 0.0);
    EXPECT_EQ(s.Sz_q_ST(0, 1, 2, 0.5, 1), 0.0);
    EXPECT_EQ(s.Txz_q_ST(0, 1, 2, 0.5, 1), 0.0);
    EXPECT_EQ(s.Tyz_q_ST(0, 1, 2, 0.5, 1), 0.0);
    EXPECT_EQ(s.Ux_q_Tr(0, 1, 2, 1, 0.3), 0.0);
    EXPECT_EQ(s.Uy_q_Tr(0, 1, 2, 1, 0.3), 0.0);
    // A leg of 0 adds nothing: the triangle is the other right triangle alone.
    EXPECT_NEAR(s.Co_q_HS(1, 0, 1, 1, 0), 0.561100 / 2, 5e-7);
    // Without a contributing part, a zero area is not divided by.
    EXPECT_EQ(s.Co_q_HS(0, 1, 1, 0, 0.3), 0.0);
    EXPECT_EQ(s.Sz_q_ST(1, 0, 0, 1, 0), 0.0);
    EXPECT_EQ(errorNumber([&] { s.Co_q_HS(1, 1, 1, 0, 0.3); }), plat::kErrDivisionByZero);
    EXPECT_EQ(errorNumber([&] { s.Wz_q_ST(0, 1, 1, 1, 0, 0.3); }), plat::kErrOverflow);  // 0 / 0
    EXPECT_EQ(errorNumber([&] { s.Wz_q_ST(1, 1, 1, 1, 0, 0.3); }), plat::kErrDivisionByZero);
    EXPECT_EQ(errorNumber([&] { s.Tyz_q_ST(1, 1, 1, 1, 0); }), plat::kErrOverflow);  // 0 / 0
}

// Rectangle a x b loaded with q = 1, point under a corner: two right triangles
// with the apex at the corner, (FT = a, leg b) and (FT = b, leg a).
TEST(SoilTriangleLoad, RectangleCornerClosedForms) {
    Soil_Class s;
    struct Case {
        double a, b, nu;
    };
    const Case cases[] = {{1, 1, 0}, {2, 1, 0.3}, {0.5, 3, 0.45}, {4, 4, 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b << " nu " << c.nu);
        // Steinbrenner: w = (1 - nu^2) / pi [a ln((b + d) / a) + b ln((a + d) / b)], d the diagonal
        const double d = std::hypot(c.a, c.b);
        const double w = (1 - c.nu * c.nu) / kPi * (c.a * std::log((c.b + d) / c.a) + c.b * std::log((c.a + d) / c.b));
        const double area = c.a * c.b;
        EXPECT_NEAR((s.Co_q_HS(c.a, 0, c.b, 1, c.nu) + s.Co_q_HS(c.b, 0, c.a, 1, c.nu)) * area, w * area, 1e-10);
        EXPECT_NEAR((s.Co_q_HS(c.a, 0, c.b, area, c.nu) + s.Co_q_HS(c.b, c.a, 0, area, c.nu)) * area, w, 1e-10);
        // Fadum / Newmark at depth z: I = [2mn sqrt(m2+n2+1)/(m2+n2+m2n2+1) (m2+n2+2)/(m2+n2+1)
        //                                 + atan2(2mn sqrt(m2+n2+1), m2+n2+1-m2n2)] / (4 pi)
        for (double z : {0.3, 1.0, 2.5}) {
            const double m = c.a / z, n = c.b / z, q = m * m + n * n + 1;
            const double I = (2 * m * n * std::sqrt(q) / (q + m * m * n * n) * (q + 1) / q +
                              std::atan2(2 * m * n * std::sqrt(q), q - m * m * n * n)) /
                             (4 * kPi);
            EXPECT_NEAR(s.Sz_q_ST(c.a, 0, c.b, z, 1) + s.Sz_q_ST(c.b, c.a, 0, z, 1), I, 1e-10) << "z " << z;
        }
    }
    // At the surface under a vertex the stress is q times the vertex angle / (2 pi).
    const Tri wedges[] = {{1, -0.5, 1.5}, {2, 1, 3}, {1, 3, -1}};
    for (const Tri& t : wedges) {
        const double angle = std::atan(t.ET / t.FT) + std::atan(t.Dt / t.FT);
        EXPECT_NEAR(s.Sz_q_ST(t.FT, t.Dt, t.ET, 0, 2), angle / (2 * kPi) / 2, 1e-9);
    }
    EXPECT_NEAR(s.Co_q_HS(1, 0, 1, 1, 0) * 2, 0.5611, 5e-5);
    EXPECT_NEAR(s.Sz_q_ST(1, 0, 1, 1, 1) * 2, 0.1752, 5e-5);
}

// Every triangle member against the integral of the point-load solution over
// the same triangle, with the foot of the height inside the base, beyond j and
// beyond k.
TEST(SoilTriangleLoad, MatchesIntegralOfPointLoad) {
    Soil_Class s;
    const Tri tris[] = {
        {1.0, 1.0, 1.0}, {1.0, 0.3, 2.0}, {2.0, -0.5, 1.5}, {1.5, 2.0, -0.7}, {0.8, 0.0, 1.2}, {1.0, 2.0, 0.5},
    };
    const double area = 2.5;
    const double nus[] = {0.0, 0.3, 0.45};
    for (const Tri& t : tris) {
        for (double nu : nus) {
            SCOPED_TRACE(testing::Message() << "FT " << t.FT << " Dt " << t.Dt << " ET " << t.ET << " nu " << nu);
            const double tol = 1e-7;
            auto w = [](const Boussinesq& b) { return b.w(); };
            EXPECT_NEAR(s.Co_q_HS(t.FT, t.Dt, t.ET, area, nu), integrate(t, w, 0, nu) / area, tol);
            EXPECT_NEAR(s.Ux_q_Tr(t.FT, t.Dt, t.ET, area, nu),
                        -std::abs(integrate(t, [](const Boussinesq& b) { return b.ux(); }, 0, nu)) / area, tol);
            EXPECT_NEAR(s.Uy_q_Tr(t.FT, t.Dt, t.ET, area, nu),
                        -std::abs(integrate(t, [](const Boussinesq& b) { return b.uy(); }, 0, nu)) / area, tol);
            for (double z : {0.2, 1.0, 3.0}) {
                SCOPED_TRACE(testing::Message() << "z " << z);
                const double wz = integrate(t, w, z, nu);
                EXPECT_NEAR(s.Wz_q_ST(t.FT, t.Dt, t.ET, z, area, nu), wz / area, tol);
                EXPECT_NEAR(s.Co_q_LM(t.FT, t.Dt, t.ET, z, 0.7, area, nu),
                            (wz - integrate(t, w, z + 0.7, nu)) / area, tol);
                if (nu != 0.3) continue;  // the stresses do not depend on nu
                EXPECT_NEAR(s.Sz_q_ST(t.FT, t.Dt, t.ET, z, area),
                            integrate(t, [](const Boussinesq& b) { return b.sz(); }, z, nu) / area, tol);
                EXPECT_NEAR(s.Txz_q_ST(t.FT, t.Dt, t.ET, z, area),
                            -std::abs(integrate(t, [](const Boussinesq& b) { return b.txz(); }, z, nu)) / area, tol);
                EXPECT_NEAR(s.Tyz_q_ST(t.FT, t.Dt, t.ET, z, area),
                            -std::abs(integrate(t, [](const Boussinesq& b) { return b.tyz(); }, z, nu)) / area, tol);
            }
            // From the surface down: the settlement of the surface minus that at depth h.
            EXPECT_NEAR(s.Co_q_LM(t.FT, t.Dt, t.ET, 0, 1.5, area, nu),
                        (integrate(t, w, 0, nu) - integrate(t, w, 1.5, nu)) / area, tol);
        }
    }
}

// A triangle symmetric about its height gives no shear along the base, and
// one lying wholly on the side of k gives the same as its mirror image.
TEST(SoilTriangleLoad, BaseComponentsFollowTheSides) {
    Soil_Class s;
    EXPECT_NEAR(s.Tyz_q_ST(1, 1, 1, 0.5, 1), 0.0, 1e-15);
    EXPECT_NEAR(s.Uy_q_Tr(1, 1, 1, 1, 0.3), 0.0, 1e-15);
    EXPECT_NEAR(s.Tyz_q_ST(1, -0.5, 2, 0.5, 1), s.Tyz_q_ST(1, 2, -0.5, 0.5, 1), 1e-15);
    EXPECT_NEAR(s.Uy_q_Tr(1, -0.5, 2, 1, 0.3), s.Uy_q_Tr(1, 2, -0.5, 1, 0.3), 1e-15);
}

// A caller's cache of the depth values gives the values of the plain call,
// bit for bit, for layers in order, out of order and for another triangle.
TEST(SoilTriangleLoad, LayerCacheKeepsTheValues) {
    Soil_Class s;
    vorna::soil::LayerTermCache cache;
    struct Call {
        double FT, Dt, ET, ZG, Ho, nu;
    };
    const Call calls[] = {
        {1.0, 0.3, 2.0, 0.0, 2.0, 0.3},  {1.0, 0.3, 2.0, 2.0, 4.0, 0.35}, {1.0, 0.3, 2.0, 6.0, 6.0, 0.3},
        {1.0, 0.3, 2.0, 2.0, 4.0, 0.25}, {1.0, 0.3, 2.0, 0.0, 12.0, 0.0}, {0.7, -0.2, 1.5, 2.0, 4.0, 0.3},
        {0.7, -0.2, 1.5, 6.0, 0.5, 0.3}, {1.0, 0.3, 2.0, 6.0, 6.0, 0.3},  {0.7, 0.0, 1.5, 1.0, 1.0, 0.45},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(testing::Message() << "FT " << c.FT << " Dt " << c.Dt << " ZG " << c.ZG << " Ho " << c.Ho);
        EXPECT_EQ(s.Co_q_LM(c.FT, c.Dt, c.ET, c.ZG, c.Ho, 2.5, c.nu, &cache),
                  s.Co_q_LM(c.FT, c.Dt, c.ET, c.ZG, c.Ho, 2.5, c.nu));
    }
}
