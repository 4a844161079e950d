/*
 * Computes dense matrix and vector products, straight-line fits, inverses, Gauss-Legendre rules
 * and four-node shape functions on arrays counted from 1. A matrix by vector product recreates its
 * output, checks the bounds once, picks a plain or AVX2 kernel at run time, runs it on raw
 * pointers and then scans the result for overflow. Row and column kernels add the terms of a row
 * in the same column order, so the storage layout does not alter the result. For numerical
 * integration, GauseLegendreQuadrature fills the table of abscissas and weights from which
 * Bilinear takes its s and t. The class has no fields; results travel only through the reference
 * arguments and return values.
 */
#include "analysis/fem/math_class.h"

#include "analysis/fem/band_kernel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vorna {
namespace {

// Turns an infinity or NaN into an exception at once, so that it cannot spread into later results.
double finite(double v) {
    if (!std::isfinite(v)) throw plat::VbError(plat::kErrOverflow, "عدد خارج المدى");
    return v;
}

// Zero over zero raises the overflow code and any other numerator over zero the division code. A
// nonzero divisor can still overflow, as in 1e300 / 1e-300, which finite() catches.
double quotient(double num, double den) {
    if (den == 0.0)
        throw plat::VbError(num == 0.0 ? plat::kErrOverflow : plat::kErrDivisionByZero, "قسمة على صفر");
    return finite(num / den);
}

bool supportedRule(int n) {
    return (n >= 1 && n <= 7) || n == 9 || n == 11 || n == 13 || n == 15;
}

// Abscissa x_i (descending, i = 1..n/2) and weight of the n-point rule: Newton
// on the Legendre polynomial from the usual cosine estimate.
std::pair<double, double> legendreNode(int n, int i) {
    const double pi = 4.0 * std::atan(1.0);
    // For n = 2, i = 1 this gives cos(0.3 pi) = 0.588, already close to the root 0.577, so Newton
    // settles on the intended root.
    double x = std::cos(pi * (i - 0.25) / (n + 0.5));
    double dp = 0.0;
    for (int iter = 0; iter < 100; ++iter) {
        double p0 = 1.0, p1 = x;
        // Three-term recurrence: it ends with P_n in p1 and P_(n-1) in p0, both needed for the
        // derivative below. For n = 1 the loop is skipped and p1 = x is already P_1.
        for (int k = 2; k <= n; ++k) {
            const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
            p0 = p1;
            p1 = p2;
        }
        // This form of the derivative divides by x * x - 1, so x must stay strictly between -1 and
        // 1, as the roots do.
        dp = n * (x * p1 - p0) / (x * x - 1.0);
        const double dx = p1 / dp;
        x -= dx;
        if (std::fabs(dx) < 1e-16) break;
    }
    return {x, 2.0 / ((1.0 - x * x) * dp * dp)};
}

}  // namespace

// c is not resized and must already hold L by N elements. It must be a different matrix from A and
// B, whose elements are still read after c is written.
void Math_Class::ProductTwoUnequalMatrices(int L, int M, int N, const Matrix& A, const Matrix& B, Matrix& c) {
    for (int i = 1; i <= L; ++i)
        for (int j = 1; j <= N; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= M; ++k) {
                sum = finite(sum + A(i, k) * B(k, j));
                // The running sum is stored at every k, so with M < 1 the elements of c keep their
                // former values.
                c(i, j) = sum;
            }
        }
}

// The sums build up in c itself and rely on the zeros left by redim. For the same reason c cannot
// be A or B, which would be cleared before being read.
void Math_Class::ProductTwoEqualMatrices(int N, const Matrix& A, const Matrix& B, Matrix& c) {
    c.redim(N, N);
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j)
            for (int k = 1; k <= N; ++k) c(i, j) = finite(A(i, k) * B(k, j) + c(i, j));
}

namespace {

// y(r) = sum over j of a(r, j) x(j) for the rows r < n, a's row r starting at
// a + r * ld, its terms added in the order of j by fused multiply-adds; four
// rows side by side.
#define VORNA_ROW_PRODUCT_BODY                                                                  \
    int r = 0;                                                                                  \
    for (; r + 4 <= n; r += 4) {                                                                \
        const double *a0 = a + static_cast<size_t>(r) * ld, *a1 = a0 + ld, *a2 = a1 + ld,       \
                     *a3 = a2 + ld;                                                             \
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;                                          \
        for (int j = 0; j < m; ++j) {                                                           \
            const double v = x[j];                                                              \
            s0 = std::fma(a0[j], v, s0);                                                        \
            s1 = std::fma(a1[j], v, s1);                                                        \
            s2 = std::fma(a2[j], v, s2);                                                        \
            s3 = std::fma(a3[j], v, s3);                                                        \
        }                                                                                       \
        y[r] = s0, y[r + 1] = s1, y[r + 2] = s2, y[r + 3] = s3;                                 \
    }                                                                                           \
    for (; r < n; ++r) {                                                                        \
        const double* a0 = a + static_cast<size_t>(r) * ld;                                     \
        double s0 = 0.0;                                                                        \
        for (int j = 0; j < m; ++j) s0 = std::fma(a0[j], x[j], s0);                             \
        y[r] = s0;                                                                              \
    }

void rowProductPlain(int n, int m, const double* a, size_t ld, const double* x, double* y) { VORNA_ROW_PRODUCT_BODY }

// Rows of a matrix held column by column (column j at a + j * ld): a block of
// rows at a time, its sums kept in the block, eight columns a pass.
constexpr int kBlockRows = 1024;

// Every y[r] still receives its terms in column order; only the rows are grouped, so that the sums
// being updated stay in a small buffer. For n = 2500 the blocks hold 1024, 1024 and 452 rows.
void columnProductPlain(int n, int m, const double* a, size_t ld, const double* x, double* y) {
    double acc[kBlockRows];
    for (int r0 = 0; r0 < n; r0 += kBlockRows) {
        const int len = std::min(kBlockRows, n - r0);
        std::fill(acc, acc + len, 0.0);
        for (int j = 0; j < m; ++j) {
            const double* c = a + static_cast<size_t>(j) * ld + r0;
            const double v = x[j];
            for (int i = 0; i < len; ++i) acc[i] = std::fma(c[i], v, acc[i]);
        }
        std::copy(acc, acc + len, y + r0);
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Same body as the plain version, built for AVX2 and FMA. A processor without them cannot execute
// it, so it has to be reached through rowProduct().
__attribute__((target("avx2,fma"))) void rowProduct256(int n, int m, const double* a, size_t ld, const double* x,
                                                       double* y) {
    VORNA_ROW_PRODUCT_BODY
}

__attribute__((target("avx2,fma"))) void columnProduct256(int n, int m, const double* a, size_t ld, const double* x,
                                                          double* y) {
    // The aligned loads and stores below need acc on a 32-byte boundary. The matrix columns may
    // start anywhere and are read with unaligned loads.
    alignas(32) double acc[kBlockRows];
    for (int r0 = 0; r0 < n; r0 += kBlockRows) {
        // packed is len rounded down to a multiple of four: a block of 6 rows does 4 in one vector
        // and 2 singly.
        const int len = std::min(kBlockRows, n - r0), packed = len & ~3;
        std::fill(acc, acc + len, 0.0);
        int j = 0;
        // Eight columns are folded in for each load and store of acc, which saves memory traffic.
        // With m = 19, two passes take 16 columns and the loop after them takes the last 3.
        for (; j + 8 <= m; j += 8) {
            const double* c[8];
            __m256d v[8];
            for (int q = 0; q < 8; ++q) {
                c[q] = a + static_cast<size_t>(j + q) * ld + r0;
                v[q] = _mm256_set1_pd(x[j + q]);
            }
            int i = 0;
            for (; i < packed; i += 4) {
                __m256d s = _mm256_load_pd(acc + i);
                // q must run upwards: each fused step rounds, so another column order could change
                // the last bits and break agreement with the plain kernel.
                for (int q = 0; q < 8; ++q) s = _mm256_fmadd_pd(_mm256_loadu_pd(c[q] + i), v[q], s);
                _mm256_store_pd(acc + i, s);
            }
            // Rows left over from the vectors go through the same eight columns in the same order
            // with scalar fused steps.
            for (; i < len; ++i) {
                double s = acc[i];
                for (int q = 0; q < 8; ++q) s = std::fma(c[q][i], x[j + q], s);
                acc[i] = s;
            }
        }
        for (; j < m; ++j) {
            const double* c = a + static_cast<size_t>(j) * ld + r0;
            const double v = x[j];
            for (int i = 0; i < len; ++i) acc[i] = std::fma(c[i], v, acc[i]);
        }
        std::copy(acc, acc + len, y + r0);
    }
}
#endif
#undef VORNA_ROW_PRODUCT_BODY

using ProductFn = void (*)(int, int, const double*, size_t, const double*, double*);

// The wide kernels where the band solver's choice allows them (both give the same bits).
bool wide() { return activeBandKernel() != BandKernel::Sse2; }

ProductFn rowProduct() {
#if defined(__x86_64__) || defined(__i386__)
    if (wide()) return rowProduct256;
#endif
    return rowProductPlain;
}

ProductFn columnProduct() {
#if defined(__x86_64__) || defined(__i386__)
    if (wide()) return columnProduct256;
#endif
    return columnProductPlain;
}

// An overflow or invalid sum fails at its row.
void checkProduct(int N, const Vector& U) {
    // Checking after the whole product is enough, because a sum that has become infinite or NaN
    // never returns to a finite value.
    const double* u = U.data();
    for (int i = 1; i <= N; ++i) finite(u[i]);
}

}  // namespace

// U must not be the same vector as V, since it is recreated first. With M < 1 the result is the
// zero vector.
void Math_Class::ProductUnsymmetricalMatrxByVector(int N, int M, const Matrix& A, const Vector& V, Vector& U) {
    U.redim(N);  // recreated before any element is read
    if (N < 1 || M < 1) return;
    // The kernels work on bare pointers without index checks, so this test is what keeps them
    // inside the arrays.
    if (A.rows() < N || A.cols() < M || V.ubound() < M) throwSubscript("matrix by vector");
    // Skips row 0 and column 0: with a stride of 5, element (1, 1) lies at offset 6.
    rowProduct()(N, M, A.data() + A.stride() + 1, A.stride(), V.data() + 1, U.data() + 1);
    checkProduct(N, U);
}

void Math_Class::ProductMatrxByVector(int N, const Matrix& A, const Vector& V, Vector& U) {
    ProductUnsymmetricalMatrxByVector(N, N, A, V, U);
}

void Math_Class::ProductUnsymmetricalMatrxByVector(int N, int M, const Eigen::Ref<const Eigen::MatrixXd>& A,
                                                   const Vector& V, Vector& U) {
    U.redim(N);  // recreated before any element is read
    if (N < 1 || M < 1) return;
    if (A.rows() < N || A.cols() < M || V.ubound() < M) throwSubscript("matrix by vector");
    // Eigen counts from 0, so the matrix needs no offset while both vectors skip their element 0.
    // The outer stride is the distance between columns, which may exceed the row count when A is a
    // block of a larger matrix.
    columnProduct()(N, M, A.data(), static_cast<size_t>(A.outerStride()), V.data() + 1, U.data() + 1);
    checkProduct(N, U);
}

void Math_Class::ProductMatrxByVector(int N, const Eigen::Ref<const Eigen::MatrixXd>& A, const Vector& V, Vector& U) {
    ProductUnsymmetricalMatrxByVector(N, N, A, V, U);
}

void Math_Class::AddVectorToVector(int N, const Vector& W, const Vector& V, Vector& U) {
    for (int i = 1; i <= N; ++i) {
        const double s = W(i) + V(i);
        U(i) = finite(s);
    }
}

// P(i) is the sum over j of A(i, j) * Q1(j) * Q2(j): the vectors are multiplied element by element
// first, then by the matrix. P is cleared at the start and so cannot be Q1 or Q2.
void Math_Class::ProductTwoVectorsByMatrix(int N, Vector& P, const Matrix& A, const Vector& Q1, const Vector& Q2) {
    P.redim(N);
    for (int i = 1; i <= N; ++i) {
        double s = 0.0;
        for (int j = 1; j <= N; ++j) s += A(i, j) * Q1(j) * Q2(j);
        P(i) = finite(s);
    }
}

// Least-squares line Y = C1 + C2 * X. For (1, 3), (2, 5), (3, 7) the sums are 6, 14, 15 and 34,
// den = 42 - 36 = 6, the slope is (102 - 90) / 6 = 2 and the intercept (15 - 12) / 3 = 1.
void Math_Class::BestFitting(const int& N, const Vector& X, const Vector& Y, double& C1, double& C2) {
    double sx = 0, sxx = 0, sy = 0, sxy = 0;
    for (int i = 1; i <= N; ++i) sx += X(i);
    for (int i = 1; i <= N; ++i) sxx += X(i) * X(i);
    for (int i = 1; i <= N; ++i) sy += Y(i);
    for (int i = 1; i <= N; ++i) sxy += Y(i) * X(i);
    const double n = N;
    // Zero for a single point or none, so these raise the same error as points on one vertical
    // line.
    const double den = n * sxx - sx * sx;
    // Points of one abscissa leave only a rounding residue in the denominator.
    if (std::fabs(den) <= 1e-12 * std::fabs(n * sxx))
        throw plat::VbError(plat::kErrDivisionByZero, "لا يمكن توفيق خط مستقيم لنقاط لها الإحداثي الأفقي نفسه");
    const double slope = quotient(n * sxy - sx * sy, den);
    const double intercept = quotient(sy - slope * sx, n);
    // Assigned only after both quotients have succeeded, so a failed fit leaves C1 and C2 as they
    // were.
    C2 = slope;
    C1 = intercept;
}

// Gauss-Jordan elimination in place on a copy in B, which must already hold N by N elements. Each
// step shifts the columns one to the left, so the next pivot is always in column 1, and puts the
// new column of the inverse in column N; after N steps the order is right again. Rows are not
// exchanged, so a zero pivot throws. For rows (2, 1) and (1, 1) the pivots are 2 and 0.5, and the
// result is (1, -1) and (-1, 2).
void Math_Class::InverseMatrix(int N, const Matrix& A, Matrix& B) {
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j) B(i, j) = A(i, j);
    for (int i = 1; i <= N; ++i) {
        // Saved first, because the shift overwrites column 1 of the row; d below is saved for the
        // same reason.
        const double p = B(i, 1);
        for (int j = 1; j <= N - 1; ++j) B(i, j) = quotient(B(i, j + 1), p);
        B(i, N) = quotient(1.0, p);
        for (int k = 1; k <= N; ++k) {
            if (k == i) continue;
            const double d = B(k, 1);
            for (int j = 1; j <= N - 1; ++j) B(k, j) = finite(B(k, j + 1) - d * B(i, j));
            B(k, N) = finite(-d * B(i, N));
        }
    }
}

// Compares the largest absolute change with Tolerance, equality counting as converged. E_Old takes
// the new values whatever the outcome, ready for the next iteration, so a second call with the
// same E_New finds no change.
bool Math_Class::CheckConvergence(int N, const Vector& E_New, Vector& E_Old, double Tolerance) {
    double largest = 0.0;
    for (int i = 1; i <= N; ++i) {
        const double d = std::fabs(E_New(i) - E_Old(i));
        if (d > largest) largest = d;
        E_Old(i) = E_New(i);
    }
    return largest <= Tolerance;
}

void Math_Class::NodalCoordinatesOverQuadRegion(const Vector& X, const Vector& Y, Matrix& Coord) {
    Coord.redim(4, 2);
    for (int k = 1; k <= 4; ++k) Coord(k, 1) = X(k);
    for (int k = 1; k <= 4; ++k) Coord(k, 2) = Y(k);
}

// Corners run (x1, y1), (x1, y2), (x2, y2), (x2, y1). With the node order of Bilinear, s therefore
// runs along y and t along x.
void Math_Class::NodalCoordinatesDoubleIntegration(double x1, double x2, double y1, double y2, Matrix& Coord) {
    Coord.redim(4, 2);
    Coord(1, 1) = x1;
    Coord(2, 1) = x1;
    Coord(3, 1) = x2;
    Coord(4, 1) = x2;
    Coord(1, 2) = y1;
    Coord(2, 2) = y2;
    Coord(3, 2) = y2;
    Coord(4, 2) = y1;
}

void Math_Class::Bilinear(Matrix& Der, Vector& Fun, const Matrix& Samp, int i, int J) {
    Fun.redim(4);
    Der.redim(2, 4);
    const double s = Samp(i, 1), t = Samp(J, 1);
    // Half-products shared by the derivatives. Fun adds up to 1 and each row of Der to 0; at s = t
    // = 0 every Fun is 0.25 and every Der is 0.25 or -0.25.
    const double a = (1 - s) / 4, b = (1 + s) / 4, c = (1 - t) / 4, d = (1 + t) / 4;
    Fun(1) = (1 - s) * (1 - t) / 4;
    Fun(2) = (1 + s) * (1 - t) / 4;
    Fun(3) = (1 + s) * (1 + t) / 4;
    Fun(4) = (1 - s) * (1 + t) / 4;
    Der(1, 1) = -a;
    Der(1, 2) = -b;
    Der(1, 3) = b;
    Der(1, 4) = a;
    Der(2, 1) = -c;
    Der(2, 2) = c;
    Der(2, 3) = d;
    Der(2, 4) = -d;
}

// Column 1 receives the abscissas in descending order and column 2 the weights, which add up to 2,
// the length of the interval from -1 to 1.
void Math_Class::GauseLegendreQuadrature(Matrix& Samp, int Ngp) {
    Samp.redim(Ngp < 0 ? 0 : Ngp, 2);
    if (!supportedRule(Ngp)) return;
    // The single abscissa is 0 and is already there from redim.
    if (Ngp == 1) {
        Samp(1, 2) = 2.0;
        return;
    }
    // Only the positive half is computed and then mirrored. For five points, rows 1 and 2 fill
    // rows 5 and 4, and row 3 is set separately.
    for (int row = 1; row <= Ngp / 2; ++row) {
        auto [x, w] = legendreNode(Ngp, row);
        // Two and three points have simple closed forms, which replace the iterated values.
        if (Ngp == 2) x = 1.0 / std::sqrt(3.0), w = 1.0;
        if (Ngp == 3) x = std::sqrt(15.0) / 5.0, w = 5.0 / 9.0;
        Samp(row, 1) = x;
        Samp(row, 2) = w;
        Samp(Ngp + 1 - row, 1) = -x;
        Samp(Ngp + 1 - row, 2) = w;
    }
    if (Ngp % 2 == 1) {
        const int mid = (Ngp + 1) / 2;
        // The middle abscissa is set to exactly 0 instead of the tiny residue the iteration may
        // leave; only the weight is taken from legendreNode.
        Samp(mid, 1) = 0.0;
        Samp(mid, 2) = Ngp == 3 ? 8.0 / 9.0 : legendreNode(Ngp, mid).second;
    }
}

}  // namespace vorna
