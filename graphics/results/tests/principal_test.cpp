// Principal values and the principal bars against the plane-tensor closed
// form: n(t) = A cos^2 t + B sin^2 t - 2 S sin t cos t (the slab results'
// twisting moment is mxy = D (1 - nu) w,xy), with S = C for moments
// and stresses and S = C / 2 for engineering shear strains; the principal
// values are m +- r, m = (A + B) / 2, r = sqrt(((A - B) / 2)^2 + S^2), and the
// first lies along the direction where n(t) = m + r.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/results/result_catalogue.h"
#include "graphics/results/result_drawings.h"

namespace {

constexpr double kDeg = 0.0174532;
constexpr double kPiHalf = 1.57079632679489661923;

double normal(double A, double B, double S, double t) {
    return A * std::cos(t) * std::cos(t) + B * std::sin(t) * std::sin(t) - 2 * S * std::sin(t) * std::cos(t);
}
double shear(double A, double B, double S, double t) {
    return (A - B) * std::sin(t) * std::cos(t) + S * (std::cos(t) * std::cos(t) - std::sin(t) * std::sin(t));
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
        // the degree factor 0.0174532 turns the direction by up to 1e-5 rad: the shear there is 2 r times it
        EXPECT_NEAR(shear(c.A, c.B, S, t), 0, tol + 2 * r * 1e-5);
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
    const double phi = -std::atan2(8.0, 6.0) / 2;  // tan 2 phi = -2 C / (A - B)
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

// A plate bent to w = a x^2 + b y^2 + k x y: the moments of the slab results
// are mx = -D (w,xx + nu w,yy), my = -D (w,yy + nu w,xx), mxy = D (1 - nu) w,xy,
// and the bending moment about a section along t is, from the curvature in
// that direction alone, m(t) = -D (w,tt + nu w,nn) with n across t. The first
// bar lies where m(t) is largest, the second where it is smallest.
TEST(ResultsPrincipal, BarsOfABentPlateLieAlongItsExtremeMoments) {
    const double D = 1000, nu = 0.2;
    struct Case {
        double a, b, k;
        const char* what;
    } cases[] = {
        {0, 0, 0.004, "twisted corner"},  {0, 0, -0.004, "twisted the other way"},
        {0.001, 0.001, 0.003, "dish and twist"}, {0.002, -0.001, 0.0015, "saddle and twist"},
        {-0.001, 0.003, -0.002, "my larger, twisted"}, {0.001, 0.003, 0, "my larger, no twist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double wxx = 2 * c.a, wyy = 2 * c.b, wxy = c.k;
        const float mx = static_cast<float>(-D * (wxx + nu * wyy)), my = static_cast<float>(-D * (wyy + nu * wxx)),
                    mxy = static_cast<float>(D * (1 - nu) * wxy);
        auto curvature = [&](double t) {
            return wxx * std::cos(t) * std::cos(t) + 2 * wxy * std::sin(t) * std::cos(t) + wyy * std::sin(t) * std::sin(t);
        };
        auto moment = [&](double t) { return -D * (curvature(t) + nu * curvature(t + kPiHalf)); };
        double tMax = 0, tMin = 0;
        for (int i = 0; i < 36000; ++i) {
            const double t = i * kPiHalf / 18000;
            if (moment(t) > moment(tMax)) tMax = t;
            if (moment(t) < moment(tMin)) tMin = t;
        }
        const gres::Principal p = gres::principalValues(mx, my, mxy, false);
        EXPECT_NEAR(p.v1, moment(tMax), 1e-4);
        EXPECT_NEAR(p.v2, moment(tMin), 1e-4);
        const auto bars = gres::PrincipalBarGeometry(0, 0, mx, my, mxy, p.v1, p.v2, 1, false);
        auto along = [](const gres::PrincipalBar& b, double t) {
            const double dx = b.from[0] - b.to[0], dy = b.from[1] - b.to[1];
            return std::fabs(dx * std::sin(t) - dy * std::cos(t)) / std::max(1e-12, std::hypot(dx, dy));
        };
        if (std::fabs(p.v1) > 1e-6) {
            EXPECT_LT(along(bars[0], tMax), 1e-3);
        }
        if (std::fabs(p.v2) > 1e-6) {
            EXPECT_LT(along(bars[1], tMin), 1e-3);
        }
    }
    // The twisted corner (mxy > 0): the hogging moment -mxy lies along the
    // bisector x = y, the sagging one across it.
    EXPECT_DOUBLE_EQ(gres::principalValues(0, 0, 5, false).phi, -45);
    const auto bars = gres::PrincipalBarGeometry(0, 0, 0, 0, 5, 5, -5, 1, false);
    const auto axis = [](const gres::PrincipalBar& b) {  // the bar's line, 0 to 180 degrees
        double a = std::atan2(b.from[1] - b.to[1], b.from[0] - b.to[0]) / kDeg;
        while (a < 0) a += 180;
        while (a >= 180) a -= 180;
        return a;
    };
    EXPECT_NEAR(axis(bars[0]), 135, 1e-3) << "sagging across the bisector";
    EXPECT_NEAR(axis(bars[1]), 45, 1e-3) << "hogging along the bisector x = y";
    EXPECT_TRUE(bars[1].negative);
}

// Equal normal values: -45 / -135 degrees without shear and with a positive
// one, 45 / -45 with a negative one.
TEST(ResultsPrincipal, EqualNormalValues) {
    struct Case {
        float C;
        double phi;
    } cases[] = {{0, -45}, {3, -45}, {-3, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.C);
        EXPECT_DOUBLE_EQ(gres::principalValues(5, 5, c.C, false).phi, c.phi);
        EXPECT_DOUBLE_EQ(gres::principalValues(0.001f, 0.001f, c.C / 1000, true).phi, c.phi);
    }
}

}  // namespace

// ---- the soil's principal stresses against a uniform strip load ----
//
// A strip of width 2b under the pressure p on the half-space (plane strain).
// A vertical line load q at x0 gives, compression positive, at (x, z) with z
// the depth and r^2 = (x - x0)^2 + z^2:
//   sigma_z = 2 q z^3 / (pi r^4), sigma_x = 2 q (x - x0)^2 z / (pi r^4),
//   tau_xz = 2 q (x - x0) z^2 / (pi r^4),
// and the strip is the integral over x0 from -b to b. At a point that sees the
// strip under the angle alpha the principal stresses are
//   sigma_1,3 = p / pi (alpha +- sin alpha),
// sigma_1 along the bisector of the angle between the lines to the strip's
// edges. The soil files hold the normal stresses compression positive and the
// shear with the opposite sign.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "graphics/results/net_data.h"
#include "graphics/results/result_graphics.h"
#include "platform/core/interaction.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Strip {
    double p = 100, b = 1;
    // sigma_x, sigma_z, tau_xz (compression positive) at (x, depth z) by Simpson's rule
    std::array<double, 3> at(double x, double z) const {
        const int n = 20000;
        const double h = 2 * b / n;
        std::array<double, 3> s{0, 0, 0};
        for (int i = 0; i <= n; ++i) {
            const double x0 = -b + i * h, w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
            const double dx = x - x0, r2 = dx * dx + z * z, k = 2 * p / (kPi * r2 * r2) * w * h / 3;
            s[0] += k * dx * dx * z;
            s[1] += k * z * z * z;
            s[2] += k * dx * z * z;
        }
        return s;
    }
    // the angle under which (x, z) sees the strip, and the bisector of the lines to its edges
    double alpha(double x, double z) const { return std::atan2(b - x, z) + std::atan2(b + x, z); }
    std::array<double, 2> bisector(double x, double z) const {  // (horizontal, depth)
        const double l1 = std::hypot(b - x, z), l2 = std::hypot(-b - x, z);
        return {(b - x) / l1 + (-b - x) / l2, -z / l1 - z / l2};
    }
};

std::filesystem::path scratch(const std::string& name) {
    const auto d = std::filesystem::temp_directory_path() / ("principal_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
}

// The slab: a row of 12 x 2 squares of 0.5 m from -3 to 3 along x (along y
// when turned) and from -0.5 to 0.5 across; corners counter-clockwise.
void slabNet(gres::ResultContext& c, bool alongY = false) {
    auto& n = c.net;
    n.NKSlab = 13 * 3;
    n.XGriDSlab.assign(1, 0), n.YGriDSlab.assign(1, 0);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 13; ++i) {
            const float along = -3 + 0.5f * i, across = -0.5f + 0.5f * j;
            n.XGriDSlab.push_back(alongY ? across : along), n.YGriDSlab.push_back(alongY ? along : across);
        }
    n.FElement.assign(1, FElementType{});
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 12; ++i) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            const int a = j * 13 + i + 1;
            if (alongY) e.Node[1] = a, e.Node[2] = a + 13, e.Node[3] = a + 14, e.Node[4] = a + 1;
            else e.Node[1] = a, e.Node[2] = a + 1, e.Node[3] = a + 14, e.Node[4] = a + 13;
            n.FElement.push_back(e);
        }
    n.NE = 24;
}

double angleBetween(const std::array<double, 2>& a, const std::array<double, 2>& b) {
    const double c = std::fabs(a[0] * b[0] + a[1] * b[1]) / (std::hypot(a[0], a[1]) * std::hypot(b[0], b[1]));
    return std::acos(std::min(1.0, c));
}

}  // namespace

// The xz plane through the strip: under its edge and inside it, the bar of
// the first principal stress lies along the bisector, drawn with depth
// downward, and both bars have the closed form's lengths.
TEST(ResultsPrincipal, TheSoilsPrincipalStressesUnderAStripLoad) {
    plat::ScriptedInteraction ui(plat::ScriptedInteraction::Mode::Test);
    plat::ScopedInteraction scope(ui);
    const Strip strip;
    for (const int plane : {3, 4}) {
        SCOPED_TRACE(plane == 3 ? "xz" : "yz");
        const auto dir = scratch("strip" + std::to_string(plane));
        gres::ResultContext c;
        slabNet(c, plane == 4);  // the yz plane: the slab and the strip along y
        c.project.DataDir = dir.string() + "/";
        c.project.ProjectName = {"", "P"};
        c.project.NZSoilNet = 3;
        c.project.ZSoilNet = {0, -0.5f, -1.0f, -1.5f, -2.0f};
        const char* along = plane == 3 ? ".S_X" : ".S_Y";
        const char* shear = plane == 3 ? ".TXZ" : ".TYZ";
        for (int k = 0; k <= 3; ++k) {
            const double z = -c.project.ZSoilNet[static_cast<size_t>(k + 1)];
            std::ofstream sx(dir / ("P" + std::to_string(k) + along)), sz(dir / ("P" + std::to_string(k) + ".S_Z")),
                t(dir / ("P" + std::to_string(k) + shear));
            for (int32_t i = 1; i <= c.net.NKSlab; ++i) {
                const double h = plane == 3 ? c.net.XGriDSlab[i] : c.net.YGriDSlab[i];
                const auto s = strip.at(h, z);
                sx.precision(9), sz.precision(9), t.precision(9);
                sx << s[0] << "\n", sz << s[1] << "\n", t << -s[2] << "\n";  // the files' shear sign
            }
        }
        c.graphic.ChosenPlane = plane;
        c.graphic.PlaneX = c.graphic.PlaneY = 0;
        c.method.MethodNo = 1;
        gres::BuildVerticalPlaneGrid(c, -3, 3, 0.5f);
        c.graphic.ResultTitle = "الإجهادات الرئيسية في التربة Sigma";
        ASSERT_TRUE(gres::ReadResultValues(c).ok);
        c.view.ValueScale = 0.01f;
        int checked = 0;
        for (int32_t node = 1; node <= c.net.NK; ++node) {
            const double h = c.net.XGriD[node], z = -c.net.YGriD[node];
            if (!(std::fabs(h - 1) < 1e-6 || std::fabs(h - 0.5) < 1e-6 || std::fabs(h + 1) < 1e-6)) continue;
            SCOPED_TRACE("at " + std::to_string(h) + ", depth " + std::to_string(z));
            const double a = strip.alpha(h, z);
            const double s1 = strip.p / kPi * (a + std::sin(a)), s3 = strip.p / kPi * (a - std::sin(a));
            const auto bars = gres::PrincipalBarsOfNode(c, node);
            const auto len = [&](const gres::PrincipalBar& b) { return std::hypot(b.from[0] - b.to[0], b.from[1] - b.to[1]); };
            EXPECT_NEAR(len(bars[0]) / c.view.ValueScale, s1, 1e-3 * s1);
            EXPECT_NEAR(len(bars[1]) / c.view.ValueScale, s3, 1e-3 * s1);
            // the drawing's vertical axis points up: depth z is drawn at -z
            const std::array<double, 2> drawn{bars[0].from[0] - bars[0].to[0], bars[0].from[1] - bars[0].to[1]};
            const auto bis = strip.bisector(h, z);
            EXPECT_LT(angleBetween(drawn, {bis[0], -bis[1]}), 0.01) << "the first bar along the bisector";
            ++checked;
        }
        EXPECT_EQ(checked, 3 * 4);
        std::filesystem::remove_all(dir);
    }
}

// A horizontal soil plane under a strip that runs at 45 degrees in plan: in
// the strip's own axes the stresses have no shear (sigma_n across, sigma_t =
// nu (sigma_n + sigma_z) along it), so the principal directions are across and
// along the strip, the larger along its own axis, whatever its turn in plan.
TEST(ResultsPrincipal, TheSoilsPrincipalStressesInPlanUnderATurnedStrip) {
    plat::ScriptedInteraction ui(plat::ScriptedInteraction::Mode::Test);
    plat::ScopedInteraction scope(ui);
    const Strip strip;
    const double nu = 0.3, z = 0.75;
    for (const double turn : {45.0, -30.0}) {
        SCOPED_TRACE(turn);
        const double t = turn * kPi / 180;
        const std::array<double, 2> along{std::cos(t), std::sin(t)}, across{-std::sin(t), std::cos(t)};
        const auto dir = scratch("plan" + std::to_string(static_cast<int>(turn)));
        gres::ResultContext c;
        slabNet(c);
        c.net.NK = c.net.NKSlab;
        c.net.XGriD = c.net.XGriDSlab, c.net.YGriD = c.net.YGriDSlab;
        c.project.DataDir = dir.string() + "/";
        c.project.ProjectName = {"", "P"};
        c.graphic.ChosenPlane = 2;
        c.graphic.PlaneLevel = 1;
        c.method.MethodNo = 1;
        std::ofstream sx(dir / "P1.S_X"), sy(dir / "P1.S_Y"), txy(dir / "P1.TXY");
        sx.precision(9), sy.precision(9), txy.precision(9);
        std::vector<std::array<double, 2>> nt{{0, 0}};  // sigma_n, sigma_t per node
        for (int32_t i = 1; i <= c.net.NK; ++i) {
            const double u = c.net.XGriD[i] * across[0] + c.net.YGriD[i] * across[1];
            const auto s = strip.at(u, z);
            const double sn = s[0], st = nu * (s[0] + s[1]);
            nt.push_back({sn, st});
            const double X = sn * across[0] * across[0] + st * along[0] * along[0];
            const double Y = sn * across[1] * across[1] + st * along[1] * along[1];
            const double T = sn * across[0] * across[1] + st * along[0] * along[1];
            sx << X << "\n", sy << Y << "\n", txy << -T << "\n";  // the files' shear sign
        }
        sx.close(), sy.close(), txy.close();
        c.graphic.ResultTitle = "الإجهادات الرئيسية في التربة Sigma";
        ASSERT_TRUE(gres::ReadResultValues(c).ok);
        c.view.ValueScale = 0.01f;
        for (int32_t node = 1; node <= c.net.NK; ++node) {
            const auto bars = gres::PrincipalBarsOfNode(c, node);
            const std::array<double, 2> drawn{bars[0].from[0] - bars[0].to[0], bars[0].from[1] - bars[0].to[1]};
            const auto& [sn, st] = nt[static_cast<size_t>(node)];
            if (std::fabs(sn - st) < 1e-3 * (std::fabs(sn) + std::fabs(st))) continue;  // no direction to tell
            EXPECT_LT(angleBetween(drawn, sn > st ? across : along), 0.01) << "node " << node;
        }
        std::filesystem::remove_all(dir);
    }
}
