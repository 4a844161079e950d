// Plate-bending elements with the corner freedoms w, dw/dx, dw/dy: the
// twelve-freedom rectangle (closed form, in its own axes), the discrete
// Kirchhoff triangle and, for a quadrilateral that is no rectangle, the
// discrete Kirchhoff quadrilateral.
#include <Eigen/Dense>
#include <array>
#include <cmath>

#include "analysis/fem/discrete_kirchhoff.h"
#include "analysis/fem/fem_class.h"
#include "analysis/fem/quad_shape.h"

namespace vorna {
namespace {

double checkedQuotient(double num, double den) {
    if (den == 0.0)
        throw plat::VbError(num == 0.0 ? plat::kErrOverflow : plat::kErrDivisionByZero, "عنصر بلاطة بدون مساحة (أركانه على خط واحد أو متطابقة)");
    return num / den;
}

double rigidity(double e, double T, double bnu) {
    return checkedQuotient(e * T * T * T, 12.0 * (1.0 - bnu * bnu));
}

QuadAxes axesOf(const Vector& XE, const Vector& YE) {
    const double x[4] = {XE(1), XE(2), XE(3), XE(4)}, y[4] = {YE(1), YE(2), YE(3), YE(4)};
    return quadAxes(x, y);
}

// Per corner, the slopes along the element's sides from those along the axes.
Matrix sideSlopes(const QuadAxes& q) {
    Matrix T;
    T.redim(12, 12);
    for (int c = 0; c < 4; ++c) {
        T(3 * c + 1, 3 * c + 1) = 1;
        T(3 * c + 2, 3 * c + 2) = q.e1x;
        T(3 * c + 2, 3 * c + 3) = q.e1y;
        T(3 * c + 3, 3 * c + 2) = q.e2x;
        T(3 * c + 3, 3 * c + 3) = q.e2y;
    }
    return T;
}

}  // namespace

void FEM_Class::SetElementStiffnessMatrix(Matrix& SK, double e, double T, double bnu, int& NNode, const Vector& XE,
                                          const Vector& YE) {
    SK.redim(3 * NNode, 3 * NNode);
    if (!(T > 0.0 && e > 0.0)) return;
    if (NNode == 3) {
        SetTriElementStiffness(SK, e, T, bnu, XE, YE);
    } else if (NNode == 4) {
        const QuadAxes q = axesOf(XE, YE);
        if (q.shape == QuadShape::AxisRectangle) {
            SetRecElementStiffness(SK, e, T, bnu, q.a, q.b);
        } else if (q.shape == QuadShape::TurnedRectangle) {
            // K = T' K_sides T: the rectangle in its own axes.
            Matrix local;
            local.redim(12, 12);
            SetRecElementStiffness(local, e, T, bnu, q.a, q.b);
            const Matrix R = sideSlopes(q);
            Eigen::Matrix<double, 12, 12> K;
            for (int r = 1; r <= 12; ++r)
                for (int c = 1; c <= 12; ++c) {
                    double v = 0;
                    for (int i = 1; i <= 12; ++i) {
                        if (R(i, r) == 0) continue;
                        for (int j = 1; j <= 12; ++j) v += R(i, r) * local(i, j) * R(j, c);
                    }
                    K(r - 1, c - 1) = v;
                }
            // Corners kept as Singles make the rectangle a rectangle only to
            // their digits: the rigid motions of the corners as they are (w = 1,
            // w = x, w = y) are taken out, K = P K P, so that they store no energy.
            Eigen::Matrix<double, 12, 3> rigid = Eigen::Matrix<double, 12, 3>::Zero();
            for (int c = 0; c < 4; ++c) {
                rigid(3 * c, 0) = 1;
                rigid(3 * c, 1) = XE(c + 1) - XE(1);
                rigid(3 * c + 1, 1) = 1;
                rigid(3 * c, 2) = YE(c + 1) - YE(1);
                rigid(3 * c + 2, 2) = 1;
            }
            const Eigen::Matrix<double, 12, 12> P =
                Eigen::Matrix<double, 12, 12>::Identity() -
                rigid * (rigid.transpose() * rigid).inverse() * rigid.transpose();
            const Eigen::Matrix<double, 12, 12> Kp = P * K * P;
            for (int r = 1; r <= 12; ++r)
                for (int c = 1; c <= 12; ++c) SK(r, c) = 0.5 * (Kp(r - 1, c - 1) + Kp(c - 1, r - 1));
        } else {
            const double x[4] = {XE(1), XE(2), XE(3), XE(4)}, y[4] = {YE(1), YE(2), YE(3), YE(4)};
            const Eigen::Matrix<double, 12, 12> K = dkqStiffness(x, y, rigidity(e, T, bnu), bnu);
            for (int r = 1; r <= 12; ++r)
                for (int c = 1; c <= 12; ++c) SK(r, c) = K(r - 1, c - 1);
        }
    }
}

void FEM_Class::SetRecElementStiffness(Matrix& SK, double e, double T, double bnu, double A, double B) {
    const double a = A, b = B, nu = bnu;
    const double p = checkedQuotient(a, b), q = checkedQuotient(b, a), mu = 1.0 - nu;
    const double ab = a * b;
    const double k[22] = {0,
                          (42 - 12 * nu + 60 * p * p + 60 * q * q) / ab,
                          (3 * p + 30 * q + 12 * nu * p) / a,
                          (30 * p + 3 * q + 12 * nu * q) / b,
                          (12 * nu - 42 - 60 * q * q + 30 * p * p) / ab,
                          (30 * q + 3 * mu * p) / a,
                          (3 * q + 12 * nu * q - 15 * p) / b,
                          (42 - 12 * nu - 30 * p * p - 30 * q * q) / ab,
                          (15 * q - 3 * mu * p) / a,
                          (3 * mu * q - 15 * p) / b,
                          (12 * nu - 42 - 60 * p * p + 30 * q * q) / ab,
                          (15 * q - 3 * p - 12 * nu * p) / a,
                          (30 * p + 3 * mu * q) / b,
                          20 * q + 4 * mu * p,
                          15 * nu,
                          10 * q - mu * p,
                          5 * q + mu * p,
                          10 * q - 4 * mu * p,
                          20 * p + 4 * mu * q,
                          10 * p - 4 * mu * q,
                          5 * p + mu * q,
                          10 * p - mu * q};
    // Upper triangle: signed coefficient numbers, 0 for a zero entry.
    static constexpr int kUpper[12][12] = {
        {1, 2, 3, 4, 5, -6, 7, 8, -9, 10, 11, 12},
        {0, 13, 14, -5, 15, 0, -8, 16, 0, 11, 17, 0},
        {0, 0, 18, -6, 0, 19, 9, 0, 20, -12, 0, 21},
        {0, 0, 0, 1, -2, 3, 10, -11, 12, 7, -8, -9},
        {0, 0, 0, 0, 13, -14, -11, 17, 0, 8, 16, 0},
        {0, 0, 0, 0, 0, 18, -12, 0, 21, 9, 0, 20},
        {0, 0, 0, 0, 0, 0, 1, -2, -3, 4, -5, 6},
        {0, 0, 0, 0, 0, 0, 0, 13, 14, 5, 15, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 18, 6, 0, 19},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, -3},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, -14},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18},
    };
    const double factor = checkedQuotient(e * T * T * T, 180.0 * (1.0 - nu * nu));
    for (int r = 1; r <= 12; ++r)
        for (int c = r; c <= 12; ++c) {
            const int id = kUpper[r - 1][c - 1];
            const double v = id == 0 ? 0.0 : (id > 0 ? k[id] : -k[-id]) * factor;
            SK(r, c) = v;
            SK(c, r) = v;
        }
}

void FEM_Class::SetTriElementStiffness(Matrix& SK, double e, double T, double bnu, const Vector& X, const Vector& Y) {
    const double x[3] = {X(1), X(2), X(3)}, y[3] = {Y(1), Y(2), Y(3)};
    const Eigen::Matrix<double, 9, 9> K = dktStiffness(x, y, rigidity(e, T, bnu), bnu);
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) SK(r, c) = K(r - 1, c - 1);
}

void FEM_Class::SetElementLoadVector(Vector& BE, double P, int& NNode, const Vector& XE, const Vector& YE) {
    BE.redim(3 * NNode);
    if (NNode == 3) {
        SetTriElementLoadVector(BE, P, XE, YE);
    } else if (NNode == 4) {
        const QuadAxes q = axesOf(XE, YE);
        if (q.shape == QuadShape::AxisRectangle) {
            SetRecElementLoadVector(BE, P, q.a, q.b);
        } else if (q.shape == QuadShape::TurnedRectangle) {
            // The load of the corners' own area (the rectangle to their digits).
            double area = 0;
            for (int k = 1; k <= 4; ++k) area += 0.5 * (XE(k) * YE(k % 4 + 1) - XE(k % 4 + 1) * YE(k));
            Vector local(12);
            SetRecElementLoadVector(local, P * std::fabs(area) / (q.a * q.b), q.a, q.b);
            const Matrix R = sideSlopes(q);
            for (int r = 1; r <= 12; ++r) {
                double v = 0;
                for (int i = 1; i <= 12; ++i) v += R(i, r) * local(i);
                BE(r) = v;
            }
        } else {
            // Each corner the load of its share of the area.
            const double x[4] = {XE(1), XE(2), XE(3), XE(4)}, y[4] = {YE(1), YE(2), YE(3), YE(4)};
            const std::array<double, 4> share = quadCornerAreas(x, y);
            for (int k = 0; k < 4; ++k) BE(3 * k + 1) = P * share[static_cast<size_t>(k)];
        }
    }
}

void FEM_Class::SetRecElementLoadVector(Vector& BE, double P, double A, double B) {
    const double f = P * A * B;
    const double sa = A / 24.0, sb = B / 24.0;
    const double v[12] = {0.25, sa, sb, 0.25, -sa, sb, 0.25, -sa, -sb, 0.25, sa, -sb};
    for (int i = 1; i <= 12; ++i) BE(i) = f * v[i - 1];
}

void FEM_Class::SetTriElementLoadVector(Vector& BE, double P, const Vector& X, const Vector& Y) {
    // A third of the load to each corner and the load's moments about the
    // corners to their slopes, (8, 1, 1, 8, -2, 1, 8, 1, -2) F P / 48 in the
    // oblique coordinates, then turned to x and y. Without the moments a load
    // over a few triangles gathers at the corners where many of them meet.
    const double x21 = X(2) - X(1), y21 = Y(2) - Y(1), x31 = X(3) - X(1), y31 = Y(3) - Y(1);
    // Twice the area, either way round: the shares are integrals over it.
    const double F = std::fabs(x21 * y31 - x31 * y21);
    static constexpr double kShares[9] = {8, 1, 1, 8, -2, 1, 8, 1, -2};
    for (int i = 1; i <= 9; ++i) BE(i) = kShares[i - 1] * F * P / 48;
    for (int k = 2; k <= 8; k += 3) {
        const double along12 = BE(k), along13 = BE(k + 1);
        BE(k) = x21 * along12 + x31 * along13;
        BE(k + 1) = y21 * along12 + y31 * along13;
    }
}

}  // namespace vorna
