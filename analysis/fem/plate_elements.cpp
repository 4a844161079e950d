// Plate-bending elements: the twelve-freedom rectangle (closed form, in its own
// axes) and the nine-freedom triangle with cubic deflection; corner freedoms w,
// dw/dx, dw/dy. A quadrilateral that is no rectangle is its triangles.
#include <Eigen/Dense>
#include <cmath>

#include "analysis/fem/fem_class.h"
#include "analysis/fem/quad_shape.h"

namespace vorna {
namespace {

double checkedQuotient(double num, double den) {
    if (den == 0.0)
        throw plat::VbError(num == 0.0 ? plat::kErrOverflow : plat::kErrDivisionByZero, "عنصر بلاطة بدون مساحة (أركانه على خط واحد أو متطابقة)");
    return num / den;
}

// Integer tables of the triangle: entry (r, c), r <= c, is sum_i c_i * T_i.
struct TriTerm {
    int r, c, t[6];
};
constexpr TriTerm kTriTable[] = {
    {1, 1, {80, 64, 64, 64, 64, 80}},     {1, 2, {28, 12, 12, 8, 8, 4}},
    {1, 3, {4, 8, 12, 8, 12, 28}},        {1, 4, {-64, -32, -32, -32, -32, -16}},
    {1, 5, {40, 24, 20, 16, 16, 8}},      {1, 6, {4, 8, 0, 8, -4, -4}},
    {1, 7, {-16, -32, -32, -32, -32, -64}}, {1, 8, {-4, -4, 0, 8, 8, 4}},
    {1, 9, {8, 16, 20, 16, 24, 40}},      {2, 2, {30, 11, -1, 5, 1, 2}},
    {2, 3, {-4, 2, 11, 1, 2, -4}},        {2, 4, {-44, -12, 0, -4, -4, -8}},
    {2, 5, {10, 5, 2, 2, 2, 4}},          {2, 6, {-4, -2, 1, 1, 1, -2}},
    {2, 7, {16, 0, -12, -4, -4, 4}},      {2, 8, {4, -4, -1, -3, 1, 2}},
    {2, 9, {-8, 0, 0, 2, 1, 2}},          {3, 3, {2, 1, -1, 5, 11, 30}},
    {3, 4, {4, -4, -12, -4, 0, 16}},      {3, 5, {2, 1, 0, 2, 0, -8}},
    {3, 6, {2, 1, -1, -3, -4, 4}},        {3, 7, {-8, -4, 0, -4, -12, -44}},
    {3, 8, {-2, 1, 1, 1, -2, -4}},        {3, 9, {4, 2, 2, 2, 5, 10}},
    {4, 4, {80, 16, 16, 16, 16, 32}},     {4, 5, {-32, -12, -16, -8, -8, -16}},
    {4, 6, {4, -4, 0, -4, -4, 8}},        {4, 7, {-16, 16, 16, 16, 16, -16}},
    {4, 8, {-4, 8, 0, -4, -4, -8}},       {4, 9, {8, -8, -4, -8, -12, -8}},
    {5, 5, {24, 8, 12, 4, 4, 8}},         {5, 6, {2, 5, -2, 2, 2, -4}},
    {5, 7, {-8, -12, -4, -8, -8, 8}},     {5, 8, {-2, -1, 2, 2, 2, 4}},
    {5, 9, {4, 6, 6, 4, 6, 4}},           {6, 6, {2, 1, -1, 5, -3, 2}},
    {6, 7, {-8, -4, 0, -4, 8, -4}},       {6, 8, {-2, 1, 1, 1, 1, -2}},
    {6, 9, {4, 2, 2, 2, -1, -2}},         {7, 7, {32, 16, 16, 16, 16, 80}},
    {7, 8, {8, -4, 0, -4, -4, 4}},        {7, 9, {-16, -8, -16, -8, -12, -32}},
    {8, 8, {2, -3, -1, 5, 1, 2}},         {8, 9, {-4, 2, -2, 2, 5, 2}},
    {9, 9, {8, 4, 12, 4, 8, 24}},
};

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

// The corners of the four triangles of a quadrilateral, each taken at half
// weight: both diagonals, so neither is preferred.
constexpr int kQuadTriangles[4][3] = {{1, 2, 3}, {1, 3, 4}, {1, 2, 4}, {2, 3, 4}};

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
            Matrix tri;
            Vector X(3), Y(3);
            for (const auto& t : kQuadTriangles) {
                for (int k = 0; k < 3; ++k) X(k + 1) = XE(t[k]), Y(k + 1) = YE(t[k]);
                tri.redim(9, 9);
                SetTriElementStiffness(tri, e, T, bnu, X, Y);
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        for (int i = 1; i <= 3; ++i)
                            for (int j = 1; j <= 3; ++j)
                                SK(3 * (t[r] - 1) + i, 3 * (t[c] - 1) + j) += 0.5 * tri(3 * r + i, 3 * c + j);
            }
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
    const double x21 = X(2) - X(1), y21 = Y(2) - Y(1), x31 = X(3) - X(1), y31 = Y(3) - Y(1);
    const double F = x21 * y31 - x31 * y21;
    const double D = checkedQuotient(e * T * T * T, 12.0 * (1.0 - bnu * bnu));
    const double S = checkedQuotient(24.0 * F * F * F, D);
    const double s12 = x21 * x21 + y21 * y21, s13 = x31 * x31 + y31 * y31, g = x21 * x31 + y21 * y31;
    const double c[6] = {checkedQuotient(s13 * s13, S),
                         -4.0 * g * s13 / S,
                         2.0 * (g * g + bnu * F * F) / S,
                         (4.0 * g * g + 2.0 * (1.0 - bnu) * F * F) / S,
                         -4.0 * g * s12 / S,
                         s12 * s12 / S};
    for (const TriTerm& term : kTriTable) {
        double v = 0.0;
        for (int i = 0; i < 6; ++i) v += c[i] * term.t[i];
        SK(term.r, term.c) = v;
        SK(term.c, term.r) = v;
    }
    // Oblique slopes (along sides 1-2 and 1-3) to dw/dx, dw/dy.
    for (int k = 2; k <= 8; k += 3) {
        for (int r = 1; r <= 9; ++r) {
            const double a = SK(r, k), b = SK(r, k + 1);
            SK(r, k) = x21 * a + x31 * b;
            SK(r, k + 1) = y21 * a + y31 * b;
        }
    }
    for (int k = 2; k <= 8; k += 3) {
        for (int c2 = 1; c2 <= 9; ++c2) {
            const double a = SK(k, c2), b = SK(k + 1, c2);
            SK(k, c2) = x21 * a + x31 * b;
            SK(k + 1, c2) = y21 * a + y31 * b;
        }
    }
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
            Vector tri(9), X(3), Y(3);
            for (const auto& t : kQuadTriangles) {
                for (int k = 0; k < 3; ++k) X(k + 1) = XE(t[k]), Y(k + 1) = YE(t[k]);
                SetTriElementLoadVector(tri, P, X, Y);
                for (int r = 0; r < 3; ++r)
                    for (int i = 1; i <= 3; ++i) BE(3 * (t[r] - 1) + i) += 0.5 * tri(3 * r + i);
            }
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
    const double x21 = X(2) - X(1), y21 = Y(2) - Y(1), x31 = X(3) - X(1), y31 = Y(3) - Y(1);
    const double F = x21 * y31 - x31 * y21;
    static constexpr double kShares[9] = {8, 1, 1, 8, -2, 1, 8, 1, -2};
    for (int i = 1; i <= 9; ++i) BE(i) = kShares[i - 1] * F * P / 48.0;
    for (int k = 2; k <= 8; k += 3) {
        const double a = BE(k), b = BE(k + 1);
        BE(k) = x21 * a + x31 * b;
        BE(k + 1) = y21 * a + y31 * b;
    }
}

}  // namespace vorna
