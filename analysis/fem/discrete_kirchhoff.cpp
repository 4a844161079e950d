/*
 * Builds bending elements for thin plates with three or four corners, each corner carrying w and
 * its x and y slopes. Corner freedoms become slopes at corners and midsides, shape function
 * derivatives turn those into curvatures at a point, and the stiffness sums their products with
 * the rigidity over integration points. Triangle load functions come from a separate cubic for w,
 * whose fit is computed once and kept. The other functions share a plate's area or a point's
 * position among the corners. Corners may run either way round, because signed areas are carried
 * through.
 */
#include "analysis/fem/discrete_kirchhoff.h"

#include <cmath>

#include "analysis/fem/quad_shape.h"
#include "platform/core/vb_error.h"

namespace vorna {
namespace {

// Slopes (s_x, s_y) at the nodes of the slope field as rows over the corner
// freedoms: corners 1..n first, then the side midpoints, side k running from
// corner k to corner k + 1. At a midpoint, with t the unit side and L its length,
// s = 3/(2L) (w_j - w_i) t + (I/2 - 3/4 t t') (s_i + s_j): the slope along the
// side is that of the side's cubic w, the slope across it the corners' mean.
template <int N>
Eigen::Matrix<double, 4 * N, 3 * N> nodeSlopes(const double x[N], const double y[N]) {
    Eigen::Matrix<double, 4 * N, 3 * N> S = Eigen::Matrix<double, 4 * N, 3 * N>::Zero();
    for (int i = 0; i < N; ++i) {
        S(2 * i, 3 * i + 1) = 1;
        S(2 * i + 1, 3 * i + 2) = 1;
    }
    for (int k = 0; k < N; ++k) {
        const int i = k, j = (k + 1) % N, m = N + k;
        const double dx = x[j] - x[i], dy = y[j] - y[i];
        const double l2 = dx * dx + dy * dy;
        // The negated test refuses a NaN length too.
        if (!(l2 > 0)) throw plat::VbError(plat::kErrDivisionByZero, "عنصر بلاطة له ضلع طوله صفر");
        const double tx = dx / std::sqrt(l2), ty = dy / std::sqrt(l2);
        const double f = 1.5 / l2;
        // Along the side the factor is 1/2 - 3/4 = -1/4, across it 1/2. For w = x on a side of
        // length 2 along x, f * dx = 0.375 * 2 = 0.75 and s_x = 0.75 * 2 - 0.25 * (1 + 1) = 1, the
        // true slope.
        const double p[2][2] = {{0.5 - 0.75 * tx * tx, -0.75 * tx * ty}, {-0.75 * tx * ty, 0.5 - 0.75 * ty * ty}};
        for (int r = 0; r < 2; ++r) {
            const double along = r == 0 ? dx : dy;
            // Swapping i and j flips both the side vector and w_j - w_i, so two plates sharing a
            // side get the same midpoint slope.
            S(2 * m + r, 3 * i) = -f * along;
            S(2 * m + r, 3 * j) = f * along;
            for (int c = 0; c < 2; ++c) {
                S(2 * m + r, 3 * i + 1 + c) = p[r][c];
                S(2 * m + r, 3 * j + 1 + c) = p[r][c];
            }
        }
    }
    return S;
}

// Curvatures from the x and y derivatives of the slope field's shape functions.
template <int N>
Eigen::Matrix<double, 3, 3 * N> curvatureOf(const double nx[2 * N], const double ny[2 * N],
                                            const Eigen::Matrix<double, 4 * N, 3 * N>& S) {
    Eigen::Matrix<double, 3, 4 * N> G = Eigen::Matrix<double, 3, 4 * N>::Zero();
    for (int n = 0; n < 2 * N; ++n) {
        G(0, 2 * n) = nx[n];
        G(1, 2 * n + 1) = ny[n];
        // The third row is d s_x/dy + d s_y/dx, twice the mixed derivative of w; the halved twist
        // term in bendingRigidity matches it, so change them together.
        G(2, 2 * n) = ny[n];
        G(2, 2 * n + 1) = nx[n];
    }
    return G * S;
}

Eigen::Matrix3d bendingRigidity(double D, double nu) {
    Eigen::Matrix3d Db;
    Db << D, D * nu, 0, D * nu, D, 0, 0, 0, D * (1 - nu) / 2;
    return Db;
}

// Corner signs in the reference square. Scaled by kGauss, they also give the four integration
// points.
constexpr double kXi[4] = {-1, 1, 1, -1}, kEta[4] = {-1, -1, 1, 1};

struct QuadMap {
    double det, xXi, xEta, yXi, yEta;
};

// The bilinear map of the corners at (xi, eta).
QuadMap quadMap(const double x[4], const double y[4], double xi, double eta) {
    QuadMap m{0, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const double dXi = 0.25 * kXi[i] * (1 + eta * kEta[i]), dEta = 0.25 * kEta[i] * (1 + xi * kXi[i]);
        m.xXi += dXi * x[i];
        m.yXi += dXi * y[i];
        m.xEta += dEta * x[i];
        m.yEta += dEta * y[i];
    }
    // Signed: a 4 by 2 rectangle walked counter-clockwise gives 2 * 1 - 0 = 2, a quarter of its
    // area; clockwise gives -2.
    m.det = m.xXi * m.yEta - m.yXi * m.xEta;
    return m;
}

constexpr double kGauss = 0.57735026918962576451;  // 1/sqrt(3)

}  // namespace

namespace {

// The cubic's nine terms and their derivatives in the oblique coordinates
// (xi, eta) = (L2, L3).
void cubicTerms(double xi, double eta, double t[9], double tXi[9], double tEta[9]) {
    const double L[3] = {1 - xi - eta, xi, eta}, dXi[3] = {-1, 1, 0}, dEta[3] = {-1, 0, 1};
    const double p = L[0] * L[1] * L[2];
    const double pXi = dXi[0] * L[1] * L[2] + L[0] * dXi[1] * L[2] + L[0] * L[1] * dXi[2];
    const double pEta = dEta[0] * L[1] * L[2] + L[0] * dEta[1] * L[2] + L[0] * L[1] * dEta[2];
    for (int i = 0; i < 3; ++i) t[i] = L[i], tXi[i] = dXi[i], tEta[i] = dEta[i];
    constexpr int kPairs[6][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
    for (int k = 0; k < 6; ++k) {
        const int i = kPairs[k][0], j = kPairs[k][1];
        // p and its slopes vanish at the corners, so corner freedoms can't set its amount. Half of
        // it per term makes opposite pairs add up to a plain quadratic, L_i^2 L_j + L_j^2 L_i + p
        // = L_i L_j, which lets the cubic reproduce constant curvature.
        t[3 + k] = L[i] * L[i] * L[j] + 0.5 * p;
        tXi[3 + k] = 2 * L[i] * L[j] * dXi[i] + L[i] * L[i] * dXi[j] + 0.5 * pXi;
        tEta[3 + k] = 2 * L[i] * L[j] * dEta[i] + L[i] * L[i] * dEta[j] + 0.5 * pEta;
    }
}

// Columns: the cubic's terms for a unit value of each corner freedom (w,
// dw/dxi, dw/deta per corner), the same for every triangle.
const Eigen::Matrix<double, 9, 9>& cubicFit() {
    static const Eigen::Matrix<double, 9, 9> fit = [] {
        Eigen::Matrix<double, 9, 9> C;
        constexpr double kAt[3][2] = {{0, 0}, {1, 0}, {0, 1}};
        for (int k = 0; k < 3; ++k) {
            double t[9], tXi[9], tEta[9];
            cubicTerms(kAt[k][0], kAt[k][1], t, tXi, tEta);
            for (int j = 0; j < 9; ++j) {
                C(3 * k, j) = t[j];
                C(3 * k + 1, j) = tXi[j];
                C(3 * k + 2, j) = tEta[j];
            }
        }
        // inverse() yields an expression that refers to C; naming the matrix type evaluates it
        // before C goes out of scope.
        return Eigen::Matrix<double, 9, 9>(C.inverse());
    }();
    return fit;
}

}  // namespace

std::array<double, 9> triangleLoadFunctions(const double x[3], const double y[3], double l2, double l3) {
    double t[9], tXi[9], tEta[9];
    cubicTerms(l2, l3, t, tXi, tEta);
    const Eigen::Matrix<double, 1, 9> n = Eigen::Map<const Eigen::Matrix<double, 1, 9>>(t) * cubicFit();
    const double x21 = x[1] - x[0], y21 = y[1] - y[0], x31 = x[2] - x[0], y31 = y[2] - y[0];
    std::array<double, 9> out{};
    for (int k = 0; k < 3; ++k) {
        const double nXi = n(3 * k + 1), nEta = n(3 * k + 2);
        out[static_cast<size_t>(3 * k)] = n(3 * k);
        // Chain rule: dw/dxi = x21 w_x + y21 w_y and dw/deta = x31 w_x + y31 w_y, so the functions
        // of the oblique slopes are regrouped by w_x and w_y.
        out[static_cast<size_t>(3 * k + 1)] = x21 * nXi + x31 * nEta;
        out[static_cast<size_t>(3 * k + 2)] = y21 * nXi + y31 * nEta;
    }
    return out;
}

double triangleDoubleArea(const double x[3], const double y[3]) {
    // Positive for counter-clockwise corners: (0,0), (2,0), (0,1) give 2 * 1 - 0 * 0 = 2 for an
    // area of 1.
    return (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
}

double quadOrientation(const double x[4], const double y[4]) {
    // The determinant is bilinear: of one sign at the corners, of that sign
    // everywhere (a strictly convex quadrilateral).
    int positive = 0, negative = 0;
    for (int g = 0; g < 4; ++g) {
        const double d = quadMap(x, y, kXi[g], kEta[g]).det;
        // A zero determinant counts for neither sign, so three corners in line end in the error
        // below.
        positive += d > 0;
        negative += d < 0;
    }
    if (positive == 4) return 1;
    if (negative == 4) return -1;
    throw plat::VbError(plat::kErrInvalidCall, "عنصر بلاطة رباعي غير محدب أو أركانه على خط واحد");
}

namespace {

// The curvatures at (l2, l3) of the triangle whose node slopes are S.
TriangleCurvature dktCurvatureOf(const double x[3], const double y[3], const Eigen::Matrix<double, 12, 9>& S, double l2,
                                 double l3) {
    const double twoA = triangleDoubleArea(x, y);
    if (twoA == 0) throw plat::VbError(plat::kErrDivisionByZero, "عنصر بلاطة بدون مساحة (أركانه على خط واحد أو متطابقة)");
    // dL_k/dx = b_k / 2A, dL_k/dy = c_k / 2A.
    const double b[3] = {(y[1] - y[2]) / twoA, (y[2] - y[0]) / twoA, (y[0] - y[1]) / twoA};
    const double c[3] = {(x[2] - x[1]) / twoA, (x[0] - x[2]) / twoA, (x[1] - x[0]) / twoA};
    const double L[3] = {1 - l2 - l3, l2, l3};
    // Quadratic functions: corners L_i (2 L_i - 1), midsides 4 L_i L_j.
    double nx[6], ny[6];
    for (int i = 0; i < 3; ++i) {
        nx[i] = (4 * L[i] - 1) * b[i];
        ny[i] = (4 * L[i] - 1) * c[i];
        const int j = (i + 1) % 3;
        // Midside i lies between corners i and i + 1, the side numbering of nodeSlopes; the two
        // have to agree.
        nx[3 + i] = 4 * (L[j] * b[i] + L[i] * b[j]);
        ny[3 + i] = 4 * (L[j] * c[i] + L[i] * c[j]);
    }
    return curvatureOf<3>(nx, ny, S);
}

}  // namespace

TriangleCurvature dktCurvature(const double x[3], const double y[3], double l2, double l3) {
    return dktCurvatureOf(x, y, nodeSlopes<3>(x, y), l2, l3);
}

QuadCurvature dkqCurvature(const double x[4], const double y[4], double xi, double eta) {
    const QuadMap m = quadMap(x, y, xi, eta);
    if (m.det == 0) throw plat::VbError(plat::kErrDivisionByZero, "عنصر بلاطة رباعي بدون مساحة");
    // Serendipity functions in xi, eta: corners, then midsides 1-2, 2-3, 3-4, 4-1.
    double nXi[8], nEta[8];
    for (int i = 0; i < 4; ++i) {
        const double a = kXi[i], e = kEta[i];
        nXi[i] = 0.25 * a * (1 + eta * e) * (2 * xi * a + eta * e);
        nEta[i] = 0.25 * e * (1 + xi * a) * (xi * a + 2 * eta * e);
    }
    nXi[4] = -xi * (1 - eta), nEta[4] = -0.5 * (1 - xi * xi);
    nXi[5] = 0.5 * (1 - eta * eta), nEta[5] = -eta * (1 + xi);
    nXi[6] = -xi * (1 + eta), nEta[6] = 0.5 * (1 - xi * xi);
    nXi[7] = -0.5 * (1 - eta * eta), nEta[7] = -eta * (1 - xi);
    double nx[8], ny[8];
    for (int n = 0; n < 8; ++n) {
        // Inverse of the map's derivative matrix; the signed det keeps it right for clockwise
        // corners.
        nx[n] = (m.yEta * nXi[n] - m.yXi * nEta[n]) / m.det;
        ny[n] = (m.xXi * nEta[n] - m.xEta * nXi[n]) / m.det;
    }
    return curvatureOf<4>(nx, ny, nodeSlopes<4>(x, y));
}

Eigen::Matrix<double, 9, 9> dktStiffness(const double x[3], const double y[3], double D, double nu) {
    const Eigen::Matrix3d Db = bendingRigidity(D, nu);
    const double weight = std::fabs(triangleDoubleArea(x, y)) / 6;  // area / 3
    Eigen::Matrix<double, 9, 9> K = Eigen::Matrix<double, 9, 9>::Zero();
    // Side midpoints as (l2, l3). Curvature varies linearly over the triangle, so the integrand is
    // quadratic and three equal weights here integrate it exactly.
    constexpr double kPoints[3][2] = {{0.5, 0}, {0.5, 0.5}, {0, 0.5}};
    const Eigen::Matrix<double, 12, 9> S = nodeSlopes<3>(x, y);
    for (const auto& p : kPoints) {
        const TriangleCurvature B = dktCurvatureOf(x, y, S, p[0], p[1]);
        K.noalias() += weight * (B.transpose() * Db * B);
    }
    return 0.5 * (K + K.transpose());
}

Eigen::Matrix<double, 12, 12> dkqStiffness(const double x[4], const double y[4], double D, double nu) {
    // A non-convex quadrilateral throws here, before any summing. The sign makes a clockwise
    // element's determinants positive; without it the stiffness would come out negated. The 2 by 2
    // Gauss weights are 1, so they don't appear.
    const double sign = quadOrientation(x, y);
    const Eigen::Matrix3d Db = bendingRigidity(D, nu);
    Eigen::Matrix<double, 12, 12> K = Eigen::Matrix<double, 12, 12>::Zero();
    for (int g = 0; g < 4; ++g) {
        const double xi = kGauss * kXi[g], eta = kGauss * kEta[g];
        const QuadCurvature B = dkqCurvature(x, y, xi, eta);
        K.noalias() += sign * quadMap(x, y, xi, eta).det * (B.transpose() * Db * B);
    }
    return 0.5 * (K + K.transpose());
}

std::array<double, 4> quadCornerAreas(const double x[4], const double y[4]) {
    const double sign = quadOrientation(x, y);
    std::array<double, 4> a{};
    for (int g = 0; g < 4; ++g) {
        const double xi = kGauss * kXi[g], eta = kGauss * kEta[g];
        const double det = sign * quadMap(x, y, xi, eta).det;
        // The corner functions sum to 1 at a point, so the four results add up to the element's
        // area. A 4 by 2 rectangle gives 2 per corner.
        for (int i = 0; i < 4; ++i) a[i] += 0.25 * (1 + xi * kXi[i]) * (1 + eta * kEta[i]) * det;
    }
    return a;
}

std::array<double, 4> quadCornerWeights(const double x[4], const double y[4], double px, double py) {
    double xi = 0, eta = 0;
    // Newton's method from the centre, seeking the (xi, eta) that maps to (px, py). A
    // parallelogram needs one step, as its map is linear. A zero determinant or the step limit
    // ends the loop with the latest values and no error.
    for (int it = 0; it < 50; ++it) {
        const QuadMap m = quadMap(x, y, xi, eta);
        if (m.det == 0) break;
        double fx = -px, fy = -py;
        for (int i = 0; i < 4; ++i) {
            const double n = 0.25 * (1 + kXi[i] * xi) * (1 + kEta[i] * eta);
            fx += n * x[i];
            fy += n * y[i];
        }
        const double dXi = (m.yEta * fx - m.xEta * fy) / m.det, dEta = (m.xXi * fy - m.yXi * fx) / m.det;
        xi -= dXi;
        eta -= dEta;
        if (std::fabs(dXi) + std::fabs(dEta) < 1e-14) break;
    }
    std::array<double, 4> w{};
    // The weights sum to 1, and a point outside the element gets a negative one. In the unit
    // square starting at (0,0), the point (0.25, 0.5) gives xi = -0.5, eta = 0 and weights 0.375,
    // 0.125, 0.125, 0.375.
    for (size_t i = 0; i < 4; ++i) w[i] = 0.25 * (1 + kXi[i] * xi) * (1 + kEta[i] * eta);
    return w;
}

std::array<double, 4> plateCornerShares(int corners, const double x[], const double y[], double area) {
    std::array<double, 4> s{};
    if (corners < 1 || corners > 4) return s;
    if (corners == 4 && quadAxes(x, y).shape == QuadShape::General) {
        const std::array<double, 4> a = quadCornerAreas(x, y);
        const double whole = a[0] + a[1] + a[2] + a[3];
        // Dividing by the computed total makes the shares add up to the area passed in, even if
        // the two differ.
        for (size_t k = 0; k < 4; ++k) s[k] = area * a[k] / whole;
        return s;
    }
    // Entries past the corner count stay zero: 3 corners and area 6 give 2, 2, 2, 0.
    for (size_t k = 0; k < static_cast<size_t>(corners); ++k) s[k] = area / corners;
    return s;
}

}  // namespace vorna
