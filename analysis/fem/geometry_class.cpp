/*
 * Works out plane geometry on coordinate arrays counted from 1: section properties, point tests
 * and ordering, line intersections, triangle heights and the splitting of beams into elements.
 * Section properties first put the corners in angular order with SortingPolygonPoints. Beam
 * splitting uses DefiningPoint to find the elements that lie on a beam, then SortingLine, which
 * drops repeated points, to chain them from its start. Results go back through the arguments, and
 * many input arrays are reordered or resized in place, so callers have to read the counts again
 * after a call.
 */
#include "analysis/fem/geometry_class.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vorna {
namespace {

// Tolerance in coordinate units; DefiningPoint also applies it to slopes and intercepts.
constexpr double kCoincident = 0.001;
const double kPi = 4.0 * std::atan(1.0);

double dist(double x1, double y1, double x2, double y2) { return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)); }

// Resizes both arrays to exactly N, so elements beyond the new count are cut off.
void appendPoint(int& N, Vector& XL, Vector& YL, double x, double y) {
    ++N;
    XL.redimPreserve(N);
    YL.redimPreserve(N);
    XL(N) = x;
    YL(N) = y;
}

}  // namespace

// Area, centroid and centroidal second moments of a polygon. The outline is the one given by the
// corners' angular order, not their order on entry. X and Y come back sorted and one element
// longer, the first corner repeated at N + 1 to close the last side.
void Geometry_Class::Querschnittswerte(int N, Vector& X, Vector& Y, double& A, double* Xs, double* Ys, double* Ix,
                                       double* Iy, double* Ixy) {
    X.redimPreserve(N + 1);
    Y.redimPreserve(N + 1);
    IntVector order(N);
    SortingPolygonPoints(N, X, Y, order);
    X(N + 1) = X(1);
    Y(N + 1) = Y(1);
    double area = 0, sx = 0, sy = 0, ix = 0, iy = 0, ixy = 0;
    for (int i = 1; i <= N; ++i) {
        const int j = i + 1;
        // Signed area of the triangle from the origin to side i-j. For the unit square two sides
        // give 0.5 each, so the area is 1; iy sums to 1/3, and the shift to the centroid below
        // leaves 1/3 - 0.25 = 1/12.
        const double a = (X(i) * Y(j) - X(j) * Y(i)) / 2;
        area += a;
        sy += a * (Y(i) + Y(j)) / 3;
        sx += a * (X(i) + X(j)) / 3;
        ix += a * (Y(i) * Y(i) + Y(i) * Y(j) + Y(j) * Y(j)) / 6;
        iy += a * (X(i) * X(i) + X(i) * X(j) + X(j) * X(j)) / 6;
        ixy += a * (X(i) * Y(j) / 2 + X(i) * Y(i) + Y(i) * X(j) / 2 + X(j) * Y(j)) / 6;
    }
    double xs, ys;
    if (area != 0.0) {
        ys = sy / area;
        xs = sx / area;
    } else {
        // Corners in one line enclose no area, so the first corner stands in for the centroid and
        // the division is avoided.
        xs = X(1);
        ys = Y(1);
    }
    A = area;
    if (Xs) *Xs = xs;
    if (Ys) *Ys = ys;
    if (Ix) *Ix = ix - ys * ys * area;
    if (Iy) *Iy = iy - xs * xs * area;
    if (Ixy) *Ixy = ixy - area * xs * ys;
}

// Tests that the point is not to the right of any side, which holds for the inside of a convex
// polygon only when its corners run counter-clockwise. Points on the border count as inside.
bool Geometry_Class::PointInPolygon(int NS, const Vector& X, const Vector& Y, double XI, double Yi) {
    for (int i = 1; i <= NS; ++i) {
        const int j = i == NS ? 1 : i + 1;
        // Twice the area of the triangle of side and point, so the 0.0001 limit is an area, not a
        // distance. Side (0,0)-(1,0) with point (0.5, 0.5) gives -0.5: on the left.
        const double d = (Y(j) - Y(i)) * (XI - X(i)) - (X(j) - X(i)) * (Yi - Y(i));
        if (std::fabs(d) >= 0.0001 && d > 0) return false;
    }
    return true;
}

// Returns the first point within the tolerance in both x and y, or appends a new one and returns
// its number.
int Geometry_Class::RepeatedNode(int& NN, Vector& XL, Vector& YL, double X, double Y) {
    for (int i = 1; i <= NN; ++i)
        if (std::fabs(XL(i) - X) < kCoincident && std::fabs(YL(i) - Y) < kCoincident) return i;
    appendPoint(NN, XL, YL, X, Y);
    return NN;
}

// Orders the points counter-clockwise about their mean, by angles from 0 to 2 pi. Node is permuted
// along with them, so it needs at least N elements.
void Geometry_Class::SortingPolygonPoints(int N, Vector& X, Vector& Y, IntVector& Node) {
    if (N <= 0) return;
    double sx = 0, sy = 0;
    for (int i = 1; i <= N; ++i) sx += X(i);
    for (int i = 1; i <= N; ++i) sy += Y(i);
    const double xm = sx / N, ym = sy / N;
    std::vector<double> w(static_cast<size_t>(N) + 1, 0.0);
    for (int i = 1; i <= N; ++i) {
        double a;
        if (X(i) != xm) {
            a = std::atan((Y(i) - ym) / (X(i) - xm));
            // atan covers the right half plane only. An offset of (-1, 1) gives -45 degrees,
            // turned to 135; (-1, -1) gives 45, turned to -135 and then 225 below.
            if (X(i) < xm) a = Y(i) > ym ? a + kPi : a - kPi;
        } else {
            a = Y(i) > ym ? kPi / 2 : -kPi / 2;
        }
        if (a < 0) a += 2 * kPi;
        w[static_cast<size_t>(i)] = a;
    }
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N - i; ++j)
            if (w[static_cast<size_t>(j)] > w[static_cast<size_t>(j) + 1]) {
                std::swap(w[static_cast<size_t>(j)], w[static_cast<size_t>(j) + 1]);
                std::swap(X(j), X(j + 1));
                std::swap(Y(j), Y(j + 1));
                std::swap(Node(j), Node(j + 1));
            }
}

// Orders points by their distance from the start and rebuilds them on the line, so a point off the
// line is moved onto it. Distance has no sign: a point behind the start lands ahead of it. The end
// is not added if it was not among the points.
void Geometry_Class::SortingLine(int& NL, Vector& XL, Vector& YL, double Xs, double Ys, double XE, double YE) {
    const double L = dist(Xs, Ys, XE, YE);
    DeletingDuplicatePoints(NL, XL, YL);
    std::vector<double> d{0.0};
    for (int j = 1; j <= NL; ++j)
        if (XL(j) != Xs || YL(j) != Ys) d.push_back(dist(Xs, Ys, XL(j), YL(j)));
    const int m = static_cast<int>(d.size()) - 1;
    if (L == 0.0) throw plat::VbError(plat::kErrDivisionByZero, "خط طوله صفر");
    std::sort(d.begin() + 1, d.end());
    // The start always heads the list, also when it was not among the points.
    if (m + 1 > XL.ubound() || m + 1 > YL.ubound()) {
        XL.redimPreserve(m + 1);
        YL.redimPreserve(m + 1);
    }
    for (int j = 0; j <= m; ++j) {
        XL(j + 1) = Xs + (XE - Xs) * d[static_cast<size_t>(j)] / L;
        YL(j + 1) = Ys + (YE - Ys) * d[static_cast<size_t>(j)] / L;
    }
    NL = m + 1;
}

// Appends the points two line pieces share: none, one, or, when they lie on the same line, those
// ends of the second that fall within the first. Two new points thus mean that the second piece
// lies wholly on the first.
void Geometry_Class::DefiningPoint(double XsL1, double YsL1, double XeL1, double YeL1, double XsL2, double YsL2,
                                   double XeL2, double YeL2, int& N, Vector& XL, Vector& YL) {
    const bool v1 = XsL1 == XeL1, v2 = XsL2 == XeL2;
    double m1 = 0, c1 = 0, m2 = 0, c2 = 0;
    if (!v1) {
        m1 = (YsL1 - YeL1) / (XsL1 - XeL1);
        c1 = YsL1 - m1 * XsL1;
    }
    if (!v2) {
        m2 = (YsL2 - YeL2) / (XsL2 - XeL2);
        c2 = YsL2 - m2 * XsL2;
    }
    std::vector<std::pair<double, double>> cand;
    if (v1 && v2) {
        if (XsL1 == XsL2) cand = {{XsL2, YsL2}, {XeL2, YeL2}};
    } else if (v1) {
        cand = {{XsL1, m2 * XsL1 + c2}};
    } else if (v2) {
        cand = {{XsL2, m1 * XsL2 + c1}};
    } else if (c1 != c2 && m1 == m2) {
        // parallel
    } else if (std::fabs(c1 - c2) >= kCoincident || std::fabs(m1 - m2) >= kCoincident) {
        // Equal slopes were dealt with above, so the divisor is not zero. For y = x and y = -x + 4
        // this gives (4 / 2, 4 / 2) = (2, 2).
        cand = {{(c2 - c1) / (m1 - m2), (m1 * c2 - m2 * c1) / (m1 - m2)}};
    } else {
        cand = {{XsL2, YsL2}, {XeL2, YeL2}};
    }
    const double d1 = dist(XsL1, YsL1, XeL1, YeL1), d2 = dist(XsL2, YsL2, XeL2, YeL2);
    for (const auto& [x, y] : cand) {
        // A point on a line lies between its ends when it is no farther from either end than the
        // two are apart.
        if (dist(x, y, XsL2, YsL2) <= d2 && dist(x, y, XeL2, YeL2) <= d2 && dist(x, y, XsL1, YsL1) <= d1 &&
            dist(x, y, XeL1, YeL1) <= d1)
            appendPoint(N, XL, YL, x, y);
    }
}

// Keeps the last of exactly equal points: A, B, A becomes B, A. The arrays are not shortened, so
// only N tells where the valid points end.
void Geometry_Class::DeletingDuplicatePoints(int& N, Vector& XL, Vector& YL) {
    std::vector<double> kx, ky;
    for (int j = 1; j <= N; ++j) {
        bool later = false;
        for (int k = j + 1; k <= N && !later; ++k) later = XL(k) == XL(j) && YL(k) == YL(j);
        if (later) continue;
        kx.push_back(XL(j));
        ky.push_back(YL(j));
    }
    N = static_cast<int>(kx.size());
    for (int j = 1; j <= N; ++j) {
        XL(j) = kx[static_cast<size_t>(j - 1)];
        YL(j) = ky[static_cast<size_t>(j - 1)];
    }
}

// Splits side J-K at the foot of the height from I: Dt is the part from J, ET the part from K, FT
// the height. I (1,2), J (0,0), K (4,0) give 1, 3 and 2. FT = 0 marks a degenerate triangle, for
// which Theta and Jsign are not written.
void Geometry_Class::TriangularGeometry(double XI, double Yi, double Xj, double Yj, double XK, double YK, double& Dt,
                                        double& ET, double& FT, double* Theta, int* Jsign) {
    Dt = ET = FT = 0;
    auto giveUp = [&] {
        FT = 0;
        if (std::fabs(Dt) < kCoincident) Dt = 0;
        if (std::fabs(ET) < kCoincident) ET = 0;
    };
    const double a = dist(XI, Yi, Xj, Yj), b = dist(Xj, Yj, XK, YK), c = dist(XK, YK, XI, Yi);
    if (a == 0.0 || b == 0.0 || c == 0.0) return giveUp();
    const double cJ = (a * a + b * b - c * c) / (2 * b * a);
    const double cK = (b * b + c * c - a * a) / (2 * c * b);
    Dt = a * cJ;
    ET = c * cK;
    const double h2 = a * a - Dt * Dt;
    // Rounding can make this slightly negative for corners nearly in line, and the root would then
    // be no number.
    if (h2 < 0) return giveUp();
    FT = std::sqrt(h2);
    if (std::fabs(Dt) < kCoincident) Dt = 0;
    if (std::fabs(ET) < kCoincident) ET = 0;
    if (std::fabs(FT) < kCoincident) FT = 0;
    if (FT == 0.0) return giveUp();
    const int sign = (ET - Dt) > 0 ? 1 : ((ET - Dt) < 0 ? -1 : 0);
    if (Jsign) *Jsign = sign;
    if (!Theta) return;  // the angles only when asked for
    const double G = std::fabs(std::atan(Dt / FT));
    double alpha = Xj != XI ? std::atan(std::fabs((Yj - Yi) / (Xj - XI))) : 0.0;
    if (Yj == Yi && Xj > XI) alpha = 0;
    else if (Yj == Yi && Xj < XI) alpha = kPi;
    else if (Yj > Yi && Xj == XI) alpha = kPi / 2;
    else if (Yj < Yi && Xj == XI) alpha = 3 * kPi / 2;
    else if (Yj > Yi && Xj < XI) alpha = kPi - alpha;
    else if (Yj < Yi && Xj < XI) alpha = kPi + alpha;
    else if (Yj < Yi && Xj > XI) alpha = 2 * kPi - alpha;
    *Theta = alpha - sign * G;
}

// Replaces each beam by the existing elements that together cover it, or keeps it whole, then
// rewrites the element list from the result. Elements that lie on no beam drop out. NME counts on
// from the value passed in, and lines already there enter the rewrite too.
void Geometry_Class::Sortingbeamelements(int& NME, IntVector& IME, IntVector& KME, Array2<int>& LT1,
                                         Array2<int>& LT2, int /*Nk*/, const Vector& XGriD, const Vector& YGriD,
                                         int NE, int /*NT*/, const IntVector& Np1, const IntVector& Np2,
                                         const IntVector& NTy, int& NM, IntVector& Mp1, IntVector& Mp2,
                                         IntVector& MTy) {
    int W = 0;
    auto newLine = [&](int b, int count) {
        // W is the widest list so far, so resizing for a shorter one does not cut columns off
        // earlier rows.
        W = std::max(W, count);
        ++NME;
        IME.redimPreserve(NME);
        KME.redimPreserve(NME);
        LT1.redimPreserve(NME, W);
        LT2.redimPreserve(NME, W);
        IME(NME) = b;
        KME(NME) = count;
    };
    for (int b = 1; b <= NE; ++b) {
        const double sx = XGriD(Np1(b)), sy = YGriD(Np1(b)), ex = XGriD(Np2(b)), ey = YGriD(Np2(b));
        const double len = dist(sx, sy, ex, ey);
        double sum = 0;
        std::vector<std::pair<int, int>> cover;
        int np = 0;
        Vector px, py;
        for (int c = 1; c <= NM; ++c) {
            const double qx1 = XGriD(Mp1(c)), qy1 = YGriD(Mp1(c)), qx2 = XGriD(Mp2(c)), qy2 = YGriD(Mp2(c));
            int n = 0;
            Vector sxl, syl;
            DefiningPoint(sx, sy, ex, ey, qx1, qy1, qx2, qy2, n, sxl, syl);
            if (n != 2) continue;
            sum += dist(qx1, qy1, qx2, qy2);
            cover.emplace_back(Mp1(c), Mp2(c));
            appendPoint(np, px, py, qx1, qy1);
            appendPoint(np, px, py, qx2, qy2);
        }
        const int i = static_cast<int>(cover.size());
        // A beam of length 10 with elements of 4 and 6 on it is split; with the 4 alone, the sum
        // falls short and it stays whole.
        if (std::fabs(sum - len) < kCoincident && i >= 2) {
            newLine(b, i);
            SortingLine(np, px, py, sx, sy, ex, ey);
            int n = 0;
            auto near = [&](int p, int node) {
                return std::fabs(px(p) - XGriD(node)) < kCoincident && std::fabs(py(p) - YGriD(node)) < kCoincident;
            };
            // Each pair of neighbouring points is matched to an element in either direction and
            // stored to run away from the beam's start.
            for (int p = 1; p < np && n < i; ++p)
                for (const auto& [n1, n2] : cover) {
                    if (near(p, n1) && near(p + 1, n2)) {
                        ++n;
                        LT1(NME, n) = n1;
                        LT2(NME, n) = n2;
                        break;
                    }
                    if (near(p, n2) && near(p + 1, n1)) {
                        ++n;
                        LT1(NME, n) = n2;
                        LT2(NME, n) = n1;
                        break;
                    }
                }
            if (n < i) {
                // Sides that do not chain from point to point: keep the beam whole
                // rather than list elements from node 0 to node 0.
                for (int k = 1; k <= W; ++k) LT1(NME, k) = LT2(NME, k) = 0;
                KME(NME) = 1;
                LT1(NME, 1) = Np1(b);
                LT2(NME, 1) = Np2(b);
            } else if (LT1(NME, 1) == Np2(b))
                for (int k = 1; k <= i / 2; ++k) {
                    std::swap(LT1(NME, k), LT1(NME, i + 1 - k));
                    std::swap(LT2(NME, k), LT2(NME, i + 1 - k));
                }
        } else {
            newLine(b, 1);
            LT1(NME, 1) = Np1(b);
            LT2(NME, 1) = Np2(b);
        }
    }
    // Mp1 and Mp2 may be overwritten only now, since the search above reads them for every beam.
    // Each element takes the type of its beam.
    NM = 0;
    for (int j = 1; j <= NME; ++j)
        for (int k = 1; k <= KME(j); ++k) {
            ++NM;
            Mp1.redimPreserve(NM);
            Mp2.redimPreserve(NM);
            MTy.redimPreserve(NM);
            Mp1(NM) = LT1(j, k);
            Mp2(NM) = LT2(j, k);
            MTy(NM) = NTy(IME(j));
        }
}

}  // namespace vorna
