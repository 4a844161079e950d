#include "solver/results/element_forces.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "analysis/fem/discrete_kirchhoff.h"
#include "analysis/fem/quad_shape.h"
#include "platform/core/vb_error.h"

namespace BasControl {
namespace {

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

namespace {

// Moments of the curvatures k = (w_xx, w_yy, 2 w_xy) at corner k of out.
void setMoments(CornerForces& out, size_t k, double D, double nu, const Eigen::Vector3d& kappa) {
    out.mx[k] = -D * (kappa(0) + nu * kappa(1));
    out.my[k] = -D * (kappa(1) + nu * kappa(0));
    out.mxy[k] = D * (1 - nu) * 0.5 * kappa(2);
}

}  // namespace

CornerForces TriangleInternalForces(double d, double E, double nu, const std::array<CornerState, 3>& c) {
    CornerForces out;
    const double D = plateRigidity(d, E, nu);
    const double x[3] = {c[0].x, c[1].x, c[2].x}, y[3] = {c[0].y, c[1].y, c[2].y};
    const double twoA = vorna::triangleDoubleArea(x, y);
    if (twoA == 0) throw plat::VbError(plat::kErrDivisionByZero, "مثلث أركانه على خط واحد");
    Eigen::Matrix<double, 9, 1> u;
    for (int k = 0; k < 3; ++k) u.segment<3>(3 * k) << c[k].w, c[k].thetaX, c[k].thetaY;
    // The curvatures of the discrete Kirchhoff triangle are linear: the shear
    // forces -D grad(w_xx + w_yy) are constant over it.
    constexpr double kCorner[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    double laplacian[3];
    for (size_t p = 0; p < 3; ++p) {
        const Eigen::Vector3d kappa = vorna::dktCurvature(x, y, kCorner[p][0], kCorner[p][1]) * u;
        setMoments(out, p, D, nu, kappa);
        laplacian[p] = kappa(0) + kappa(1);
    }
    double gx = 0, gy = 0;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        gx += laplacian[i] * (y[j] - y[k]) / twoA;
        gy += laplacian[i] * (x[k] - x[j]) / twoA;
    }
    for (size_t p = 0; p < 3; ++p) {
        out.Qx[p] = -D * gx;
        out.Qy[p] = -D * gy;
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

// A quadrilateral that is no rectangle: the discrete Kirchhoff quadrilateral's
// curvatures at the corners; the shear forces from the gradient of the
// bilinear field through the corners' w_xx + w_yy.
CornerForces quadrilateralForces(double d, double E, double nu, const std::array<CornerState, 4>& c) {
    CornerForces out;
    const double D = plateRigidity(d, E, nu);
    const double x[4] = {c[0].x, c[1].x, c[2].x, c[3].x}, y[4] = {c[0].y, c[1].y, c[2].y, c[3].y};
    vorna::quadOrientation(x, y);
    Eigen::Matrix<double, 12, 1> u;
    for (int k = 0; k < 4; ++k) u.segment<3>(3 * k) << c[k].w, c[k].thetaX, c[k].thetaY;
    constexpr double kXi[4] = {-1, 1, 1, -1}, kEta[4] = {-1, -1, 1, 1};
    double laplacian[4];
    for (size_t k = 0; k < 4; ++k) {
        const Eigen::Vector3d kappa = vorna::dkqCurvature(x, y, kXi[k], kEta[k]) * u;
        setMoments(out, k, D, nu, kappa);
        laplacian[k] = kappa(0) + kappa(1);
    }
    for (size_t k = 0; k < 4; ++k) {
        const double xi = kXi[k], eta = kEta[k];
        double xXi = 0, xEta = 0, yXi = 0, yEta = 0, lXi = 0, lEta = 0;
        for (int i = 0; i < 4; ++i) {
            const double dXi = 0.25 * kXi[i] * (1 + eta * kEta[i]), dEta = 0.25 * kEta[i] * (1 + xi * kXi[i]);
            xXi += dXi * x[i], yXi += dXi * y[i], lXi += dXi * laplacian[i];
            xEta += dEta * x[i], yEta += dEta * y[i], lEta += dEta * laplacian[i];
        }
        const double det = xXi * yEta - yXi * xEta;
        if (det == 0) throw plat::VbError(plat::kErrDivisionByZero, "عنصر بلاطة رباعي بدون مساحة");
        out.Qx[k] = -D * (yEta * lXi - yXi * lEta) / det;
        out.Qy[k] = -D * (xXi * lEta - xEta * lXi) / det;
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

bool quadraticPatchValue(double x0, double y0, const std::vector<std::array<double, 2>>& points,
                         const std::vector<std::array<double, 3>>& values, std::array<double, 3>& out) {
    const auto m = static_cast<Eigen::Index>(points.size());
    if (m < 6 || values.size() != points.size()) return false;
    double scale = 0;
    for (const auto& p : points) scale = std::max({scale, std::fabs(p[0] - x0), std::fabs(p[1] - y0)});
    if (!(scale > 0)) return false;
    // Terms 1, x, y, x^2, xy, y^2 of the offsets from the node over the patch's size.
    Eigen::MatrixXd A(m, 6), b(m, 3);
    for (Eigen::Index i = 0; i < m; ++i) {
        const auto k = static_cast<size_t>(i);
        const double x = (points[k][0] - x0) / scale, y = (points[k][1] - y0) / scale;
        A.row(i) << 1, x, y, x * x, x * y, y * y;
        b.row(i) << values[k][0], values[k][1], values[k][2];
    }
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(A);
    qr.setThreshold(1e-8);
    if (qr.rank() < 6) return false;
    const Eigen::MatrixXd c = qr.solve(b);
    for (Eigen::Index j = 0; j < 3; ++j) out[static_cast<size_t>(j)] = c(0, j);
    return true;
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
