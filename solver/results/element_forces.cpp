#include "solver/results/element_forces.h"

#include <cmath>

#include <Eigen/Dense>

#include "analysis/fem/quad_shape.h"
#include "platform/core/vb_error.h"

namespace BasControl {
namespace {

using Row9 = std::array<double, 9>;

// Second derivatives w_xi_xi, w_eta_eta and 2 w_xi_eta at corner p of the
// cubic triangle in oblique coordinates, as rows over (w, w_xi, w_eta) per corner.
constexpr std::array<Row9, 3> kA1{{{-6, -4, 0, 6, -2, 0, 0, 0, 0},
                                   {6, 2, 0, -6, 4, 0, 0, 0, 0},
                                   {2, -1, 1, 2, 0, 1, -4, -1, 2}}};
constexpr std::array<Row9, 3> kA2{{{-6, 0, -4, 0, 0, 0, 6, 0, -2},
                                   {2, 1, -1, -4, 2, -1, 2, 1, 0},
                                   {6, 0, 2, 0, 0, 0, -6, 0, 4}}};
constexpr std::array<Row9, 3> kA3{{{-8, -3, -3, 4, -2, 1, 4, 1, -2},
                                   {8, 3, -1, -4, 2, 3, -4, -1, 2},
                                   {8, -1, 3, -4, 2, -1, -4, 3, 2}}};
// Third derivatives (constant): w_xixixi, w_etaetaeta, w_xixieta, w_xietaeta.
constexpr Row9 kV1{12, 6, 0, -12, 6, 0, 0, 0, 0};
constexpr Row9 kV2{12, 0, 6, 0, 0, 0, -12, 0, 6};
constexpr Row9 kV3{8, 3, 1, -4, 2, 1, -4, -1, 2};
constexpr Row9 kV4{8, 1, 3, -4, 2, -1, -4, 1, 2};

double dot(const Row9& r, const Row9& u) {
    double s = 0;
    for (int j = 0; j < 9; ++j) s += r[j] * u[j];
    return s;
}

// Terms of w = a1 + a2 x + a3 y + a4 x^2 + a5 xy + a6 y^2 + a7 x^3 + a8 x^2 y
// + a9 x y^2 + a10 y^3 + a11 x^3 y + a12 x y^3 and of its two slopes.
std::array<double, 12> terms(double x, double y) {
    return {1, x, y, x * x, x * y, y * y, x * x * x, x * x * y, x * y * y, y * y * y, x * x * x * y, x * y * y * y};
}
std::array<double, 12> termsDx(double x, double y) {
    return {0, 1, 0, 2 * x, y, 0, 3 * x * x, 2 * x * y, y * y, 0, 3 * x * x * y, y * y * y};
}
std::array<double, 12> termsDy(double x, double y) {
    return {0, 0, 1, 0, x, 2 * y, 0, x * x, 2 * x * y, 3 * y * y, x * x * x, 3 * x * y * y};
}

}  // namespace

double plateRigidity(double d, double E, double nu) { return E * d * d * d / (12.0 * (1.0 - nu * nu)); }

CornerForces TriangleInternalForces(double d, double E, double nu, const std::array<CornerState, 3>& c) {
    CornerForces out;
    const double D = plateRigidity(d, E, nu);
    const double x21 = c[1].x - c[0].x, x31 = c[2].x - c[0].x;
    const double y21 = c[1].y - c[0].y, y31 = c[2].y - c[0].y;
    const double J = x21 * y31 - y21 * x31;
    if (J == 0) throw plat::VbError(plat::kErrDivisionByZero, "مثلث أركانه على خط واحد");
    const double xix = y31 / J, xiy = -x31 / J, etx = -y21 / J, ety = x21 / J;
    Row9 u{};
    for (int k = 0; k < 3; ++k) {
        u[3 * k] = c[k].w;
        u[3 * k + 1] = x21 * c[k].thetaX + y21 * c[k].thetaY;
        u[3 * k + 2] = x31 * c[k].thetaX + y31 * c[k].thetaY;
    }
    for (int p = 0; p < 3; ++p) {
        const double a = dot(kA1[p], u), b = dot(kA2[p], u), h = 0.5 * dot(kA3[p], u);
        const double wxx = a * xix * xix + 2 * h * xix * etx + b * etx * etx;
        const double wyy = a * xiy * xiy + 2 * h * xiy * ety + b * ety * ety;
        const double wxy = a * xix * xiy + h * (xix * ety + xiy * etx) + b * etx * ety;
        out.mx[p] = -D * (wxx + nu * wyy);
        out.my[p] = -D * (wyy + nu * wxx);
        out.mxy[p] = D * (1 - nu) * wxy;
    }
    const double e = dot(kV1, u), f = dot(kV2, u), g = dot(kV3, u), h = dot(kV4, u);
    const double wxxx = e * xix * xix * xix + 3 * g * xix * xix * etx + 3 * h * xix * etx * etx + f * etx * etx * etx;
    const double wxyy = e * xix * xiy * xiy + g * (2 * xix * xiy * ety + etx * xiy * xiy) +
                        h * (xix * ety * ety + 2 * etx * xiy * ety) + f * etx * ety * ety;
    const double wyyy = e * xiy * xiy * xiy + 3 * g * xiy * xiy * ety + 3 * h * xiy * ety * ety + f * ety * ety * ety;
    const double wxxy = e * xix * xix * xiy + g * (2 * xix * xiy * etx + xix * xix * ety) +
                        h * (xiy * etx * etx + 2 * xix * etx * ety) + f * etx * etx * ety;
    for (int p = 0; p < 3; ++p) {
        out.Qx[p] = -D * (wxxx + wxyy);
        out.Qy[p] = -D * (wyyy + wxxy);
    }
    return out;
}

namespace {

// Second derivatives and the gradient of the Laplacian of the rectangle's
// twelve-term field at its corners, in the rectangle's own axes: sides a along
// the first axis, b along the second; u holds w and the slopes along them.
struct CornerDerivatives {
    std::array<double, 4> wxx{}, wyy{}, wxy{}, lx{}, ly{};
};

CornerDerivatives rectangleDerivatives(double a, double b, const Eigen::Matrix<double, 12, 1>& u) {
    // Corners relative to corner 1.
    const std::array<double, 4> cx{0, a, a, 0}, cy{0, 0, b, b};
    // The matrix depends on the side lengths only: the factors of the last ones
    // are kept (per thread), so a net of equal rectangles factors once.
    struct Factors {
        double a = 0, b = 0;
        Eigen::PartialPivLU<Eigen::Matrix<double, 12, 12>> lu;
    };
    thread_local Factors last;
    if (!(last.a == a && last.b == b)) {
        Eigen::Matrix<double, 12, 12> C;
        for (int k = 0; k < 4; ++k) {
            const auto t = terms(cx[k], cy[k]), tx = termsDx(cx[k], cy[k]), ty = termsDy(cx[k], cy[k]);
            for (int j = 0; j < 12; ++j) {
                C(3 * k, j) = t[j];
                C(3 * k + 1, j) = tx[j];
                C(3 * k + 2, j) = ty[j];
            }
        }
        last.a = 0;  // not valid while it is factored
        last.lu.compute(C);
        last.a = a;
        last.b = b;
    }
    const Eigen::Matrix<double, 12, 1> al = last.lu.solve(u);
    auto A = [&](int i) { return al(i - 1); };
    CornerDerivatives d;
    for (int k = 0; k < 4; ++k) {
        const double x = cx[k], y = cy[k];
        d.wxx[k] = 2 * A(4) + 6 * A(7) * x + 2 * A(8) * y + 6 * A(11) * x * y;
        d.wyy[k] = 2 * A(6) + 2 * A(9) * x + 6 * A(10) * y + 6 * A(12) * x * y;
        d.wxy[k] = A(5) + 2 * A(8) * x + 2 * A(9) * y + 3 * A(11) * x * x + 3 * A(12) * y * y;
        // d/dx and d/dy of w_xx + w_yy
        d.lx[k] = 6 * A(7) + 6 * A(11) * y + 2 * A(9) + 6 * A(12) * y;
        d.ly[k] = 6 * A(10) + 6 * A(12) * x + 2 * A(8) + 6 * A(11) * x;
    }
    return d;
}

// A quadrilateral that is no rectangle: at each corner the mean of the
// triangles (both diagonals) that hold it.
CornerForces quadrilateralForces(double d, double E, double nu, const std::array<CornerState, 4>& c) {
    constexpr int kTriangles[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 1, 3}, {1, 2, 3}};
    CornerForces out;
    std::array<int, 4> count{};
    for (const auto& t : kTriangles) {
        const CornerForces f = TriangleInternalForces(d, E, nu, {c[t[0]], c[t[1]], c[t[2]]});
        for (int k = 0; k < 3; ++k) {
            const int q = t[k];
            out.mx[q] += f.mx[k];
            out.my[q] += f.my[k];
            out.mxy[q] += f.mxy[k];
            out.Qx[q] += f.Qx[k];
            out.Qy[q] += f.Qy[k];
            ++count[q];
        }
    }
    for (int q = 0; q < 4; ++q) {
        out.mx[q] /= count[q];
        out.my[q] /= count[q];
        out.mxy[q] /= count[q];
        out.Qx[q] /= count[q];
        out.Qy[q] /= count[q];
    }
    return out;
}

}  // namespace

CornerForces RectangleInternalForces(double d, double E, double nu, const std::array<CornerState, 4>& c) {
    const double x[4] = {c[0].x, c[1].x, c[2].x, c[3].x}, y[4] = {c[0].y, c[1].y, c[2].y, c[3].y};
    if (std::hypot(x[1] - x[0], y[1] - y[0]) == 0 || std::hypot(x[3] - x[0], y[3] - y[0]) == 0)
        throw plat::VbError(plat::kErrDivisionByZero, "مستطيل طول أحد أضلاعه صفر");
    const vorna::QuadAxes q = vorna::quadAxes(x, y);
    if (q.shape == vorna::QuadShape::General) return quadrilateralForces(d, E, nu, c);
    // The slopes along the sides (the axes themselves for a rectangle along them).
    Eigen::Matrix<double, 12, 1> u;
    for (int k = 0; k < 4; ++k) {
        u(3 * k) = c[k].w;
        u(3 * k + 1) = q.e1x * c[k].thetaX + q.e1y * c[k].thetaY;
        u(3 * k + 2) = q.e2x * c[k].thetaX + q.e2y * c[k].thetaY;
    }
    const CornerDerivatives l = rectangleDerivatives(q.a, q.b, u);
    CornerForces out;
    const double D = plateRigidity(d, E, nu);
    for (int k = 0; k < 4; ++k) {
        // Curvatures and the Laplacian's gradient back to the axes:
        // kappa = R' kappa_sides R, g = R' g_sides with R's rows the sides.
        const double wxx = q.e1x * q.e1x * l.wxx[k] + 2 * q.e1x * q.e2x * l.wxy[k] + q.e2x * q.e2x * l.wyy[k];
        const double wyy = q.e1y * q.e1y * l.wxx[k] + 2 * q.e1y * q.e2y * l.wxy[k] + q.e2y * q.e2y * l.wyy[k];
        const double wxy = q.e1x * q.e1y * l.wxx[k] + (q.e1x * q.e2y + q.e2x * q.e1y) * l.wxy[k] +
                           q.e2x * q.e2y * l.wyy[k];
        const double gx = q.e1x * l.lx[k] + q.e2x * l.ly[k], gy = q.e1y * l.lx[k] + q.e2y * l.ly[k];
        out.mx[k] = -D * (wxx + nu * wyy);
        out.my[k] = -D * (wyy + nu * wxx);
        out.mxy[k] = D * (1 - nu) * wxy;
        out.Qx[k] = -D * gx;
        out.Qy[k] = -D * gy;
    }
    return out;
}

GirderForces girderEndForces(double EI, double GJ, double xs, double ys, double xe, double ye,
                             const std::array<double, 6>& u, double q) {
    const double XD = xe - xs, YD = ye - ys;
    const double L = std::sqrt(XD * XD + YD * YD);
    if (L == 0) throw plat::VbError(plat::kErrDivisionByZero, "كمرة طولها صفر");
    const double CO = YD / L, SI = -XD / L, F1 = EI / L, F2 = GJ / L;
    const double r1 = u[0], r2 = CO * u[1] + SI * u[2], r3 = -SI * u[1] + CO * u[2];
    const double r4 = u[3], r5 = CO * u[4] + SI * u[5], r6 = -SI * u[4] + CO * u[5];
    GirderForces g;
    g.Mt = F2 * (r5 - r2);
    g.MbStart = F1 * (6 / L * (r1 - r4) + 4 * r3 + 2 * r6) - q * L * L / 12;
    g.MbEnd = -F1 * (6 / L * (r1 - r4) + 2 * r3 + 4 * r6) - q * L * L / 12;
    const double V = (g.MbEnd - g.MbStart) / L;
    g.QsStart = V + q * L / 2;
    g.QsEnd = V - q * L / 2;
    return g;
}

}  // namespace BasControl
