// Dense matrix routines, Gauss-Legendre rules and bilinear shape functions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include <Eigen/Dense>

#include "analysis/fem/band_kernel.h"
#include "analysis/fem/math_class.h"

using namespace vorna;

namespace {

// Checks Math_Class against closed forms, exact identities and a library product: matrix and
// vector products, inversion, line fitting, convergence, Gauss-Legendre rules and bilinear shape
// functions. Inputs are written row by row into arrays counted from 1, and failures are read as
// error numbers. The matrix-vector products are run from row and column storage and with each
// kernel the processor supports, pinned for the length of one loop pass. The quadrature tables
// feed the shape functions, whose derivatives times the corner coordinates give the Jacobian that
// is summed up to an area.
Matrix matrix(int rows, int cols, std::initializer_list<double> values) {
    Matrix m(rows, cols);
    auto it = values.begin();
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) m(i, j) = *it++;
    return m;
}

// Gives the number of the VbError that f throws, or 0 if it returns normally, so a nonzero result
// means failure. Other exceptions pass through and fail the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::VbError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(MathProducts, MatrixProductsAndRecreatedOutputs) {
    Math_Class m;
    const Matrix A = matrix(2, 3, {1, 2, 3, 4, 5, 6});
    const Matrix B = matrix(3, 2, {7, 8, 9, 10, 11, 12});
    Matrix c(2, 2);
    m.ProductTwoUnequalMatrices(2, 3, 2, A, B, c);
    EXPECT_EQ(c(1, 1), 58); EXPECT_EQ(c(1, 2), 64); EXPECT_EQ(c(2, 1), 139); EXPECT_EQ(c(2, 2), 154);
    Matrix untouched(2, 2);
    untouched(1, 1) = 9;
    // With an inner dimension of 0 this product returns without writing, so the 9 survives.
    m.ProductTwoUnequalMatrices(2, 0, 2, A, B, untouched);
    EXPECT_EQ(untouched(1, 1), 9);

    Matrix sq(7, 7);
    sq(5, 5) = 3;
    // This product, by contrast, recreates its output: the 7 x 7 array comes back as 2 x 2 and the
    // old 3 is gone.
    m.ProductTwoEqualMatrices(2, matrix(2, 2, {1, 2, 3, 4}), matrix(2, 2, {5, 6, 7, 8}), sq);
    ASSERT_EQ(sq.rows(), 2);
    EXPECT_EQ(sq(1, 1), 19); EXPECT_EQ(sq(2, 2), 50); EXPECT_EQ(sq(0, 0), 0);

    Vector U;
    m.ProductUnsymmetricalMatrxByVector(2, 3, A, Vector{1, 1, 2}, U);
    EXPECT_EQ(U(1), 9); EXPECT_EQ(U(2), 21);
    // With no columns the matrix-vector product still gives a result of n zeros, unlike the matrix
    // product above, which leaves its output alone.
    m.ProductUnsymmetricalMatrxByVector(2, 0, A, Vector{1}, U);
    EXPECT_EQ(U.ubound(), 2); EXPECT_EQ(U(1), 0.0);
    m.ProductMatrxByVector(2, matrix(2, 2, {1, 2, 3, 4}), Vector{1, -1}, U);
    EXPECT_EQ(U(1), -1); EXPECT_EQ(U(2), -1);
    m.ProductMatrxByVector(0, Matrix(), Vector(), U);
    EXPECT_EQ(U.ubound(), 0);
    Vector P;
    // The two vectors are multiplied entry by entry first, giving (3, 8), and the matrix is
    // applied to that: 1 * 3 + 2 * 8 = 19.
    m.ProductTwoVectorsByMatrix(2, P, matrix(2, 2, {1, 2, 3, 4}), Vector{1, 2}, Vector{3, 4});
    EXPECT_EQ(P(1), 1 * 3 + 2 * 8); EXPECT_EQ(P(2), 3 * 3 + 4 * 8);
}

TEST(MathProducts, AddInPlaceKeepsTheRest) {
    Math_Class m;
    Vector W{1, 2, 3}, V{10, 20, 30};
    // The output is also the first operand. Only the first n entries are written, so the third
    // stays 3.
    m.AddVectorToVector(2, W, V, W);
    EXPECT_EQ(W(1), 11); EXPECT_EQ(W(2), 22); EXPECT_EQ(W(3), 3);
}

TEST(MathProducts, BadIndexesAndOverflowAreErrors) {
    Math_Class m;
    Vector U;
    EXPECT_EQ(errorOf([&] { m.ProductMatrxByVector(3, matrix(2, 2, {1, 2, 3, 4}), Vector{1, 2}, U); }),
              plat::kErrSubscriptOutOfRange);
    Vector none;
    // The sum needs an output that already has n entries; it does not size one as the
    // matrix-vector products do.
    EXPECT_EQ(errorOf([&] { m.AddVectorToVector(1, Vector{1}, Vector{2}, none); }), plat::kErrSubscriptOutOfRange);
    Vector out(1);
    // 2e308 is beyond the largest double, about 1.8e308, and must be reported as an overflow
    // instead of being stored as infinity.
    EXPECT_EQ(errorOf([&] { m.AddVectorToVector(1, Vector{1e308}, Vector{1e308}, out); }), plat::kErrOverflow);
}

namespace {

// The kernels the products can take on this processor (the plain one always).
std::vector<BandKernel> productKernels() {
    std::vector<BandKernel> k{BandKernel::Sse2};
    // On a processor without Avx2 the list has one entry, and the comparisons between kernels then
    // compare Sse2 with itself.
    if (bandKernelSupported(BandKernel::Avx2)) k.push_back(BandKernel::Avx2);
    return k;
}

// Sets the kernel for one scope and returns to Auto at its end, also when a failed ASSERT leaves
// the test early. The former setting is not remembered, so an inner pin would cancel an outer one.
struct KernelPin {
    explicit KernelPin(BandKernel k) { setBandKernel(k); }
    ~KernelPin() { setBandKernel(BandKernel::Auto); }
};

// The same matrix as the routines' array (from index 1) and column by column.
struct TwoForms {
    Matrix rows;
    Eigen::MatrixXd columns;
};

// a receives indexes from 1; the shift by one is for Eigen, which counts from 0. Both forms get
// the same double from one evaluation, so differing results can only come from the product.
TwoForms twoForms(int n, int m, const std::function<double(int, int)>& a) {
    TwoForms f{Matrix(n, m), Eigen::MatrixXd(n, m)};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) f.rows(i, j) = f.columns(i - 1, j - 1) = a(i, j);
    return f;
}

}  // namespace

// Sizes across the four-row and four-column steps and the 256-row blocks;
// A(i, j) = i + 2 j, V = 1: U(i) = m i + m (m + 1), exact in doubles.
TEST(MathProducts, BothStoragesAndKernelsGiveTheClosedForm) {
    Math_Class math;
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 5}, {4, 4}, {5, 7}, {255, 9}, {257, 258}, {300, 3}, {513, 6}};
    for (BandKernel kernel : productKernels()) {
        KernelPin pin(kernel);
        for (auto [n, m] : sizes) {
            const TwoForms f = twoForms(n, m, [](int i, int j) { return i + 2.0 * j; });
            Vector V(m);
            for (int j = 1; j <= m; ++j) V(j) = 1.0;
            Vector byRows, byColumns;
            math.ProductUnsymmetricalMatrxByVector(n, m, f.rows, V, byRows);
            math.ProductUnsymmetricalMatrxByVector(n, m, f.columns, V, byColumns);
            ASSERT_EQ(byRows.ubound(), n);
            ASSERT_EQ(byColumns.ubound(), n);
            // Entry 0 exists in the result although the rows start at 1, and it must stay zero.
            EXPECT_EQ(byColumns(0), 0.0);
            for (int i = 1; i <= n; ++i) {
                // For the 3 x 5 matrix, row 2 is 4 + 6 + 8 + 10 + 12 = 40, and the formula gives 5
                // * 2 + 5 * 6 = 40. All terms and sums are small integers, so equality is exact in
                // whatever order they are added.
                const double expected = static_cast<double>(m) * i + static_cast<double>(m) * (m + 1);
                EXPECT_EQ(byRows(i), expected) << n << " x " << m << ", row " << i;
                EXPECT_EQ(byColumns(i), expected) << n << " x " << m << ", row " << i;
            }
        }
    }
}

// Each row's terms in the order of the columns, each product joined to its sum
// before one rounding: (1e16 + 0.5) - 1e16 is 0 in that order (0.5 in another); -1 + (1 + e)^2 with
// e = 2^-30 is 2e + e^2 exactly (a rounded product would lose e^2).
TEST(MathProducts, TermsInColumnOrderEachProductAndSumRoundedOnce) {
    Math_Class math;
    const double e = std::ldexp(1.0, -30);
    for (BandKernel kernel : productKernels()) {
        KernelPin pin(kernel);
        // One row, exactly one step of four, and four with two left over: the stepped rows and the
        // remaining ones must round alike.
        for (int n : {1, 4, 6}) {
            for (int m : {3, 4, 9}) {
                const TwoForms f = twoForms(n, m, [&](int i, int j) {
                    // Doubles near 1e16 are 2 apart, so adding about 0.5 changes nothing and the
                    // third term brings the sum to 0. Cancelling the two large terms first would
                    // leave the 0.5.
                    if (i % 2) return j == 1 ? 1e16 : j == 2 ? 0.5 : j == 3 ? -1e16 : 0.0;
                    return j == 1 ? -1.0 : j == 2 ? 1.0 + e : 0.0;
                });
                Vector V(m);
                for (int j = 1; j <= m; ++j) V(j) = j == 2 ? 1.0 + e : 1.0;
                V(1) = 1.0;
                Vector byRows, byColumns;
                math.ProductMatrxByVector(0, f.rows, V, byRows);
                EXPECT_EQ(byRows.ubound(), 0);
                math.ProductUnsymmetricalMatrxByVector(n, m, f.rows, V, byRows);
                math.ProductUnsymmetricalMatrxByVector(n, m, f.columns, V, byColumns);
                for (int i = 1; i <= n; ++i) {
                    // odd rows: 1e16 + (1 + e) / 2 rounds to 1e16, then - 1e16
                    const double expected = i % 2 ? 0.0 : 2 * e + e * e;
                    EXPECT_EQ(byRows(i), expected) << n << " x " << m << ", row " << i;
                    EXPECT_EQ(byColumns(i), expected) << n << " x " << m << ", row " << i;
                }
            }
        }
    }
}

// Against the sum of a library product (another order of the same terms):
// within 1e-12 of the row's largest term; the same bits from every kernel, from
// a block of rows as from the whole matrix.
TEST(MathProducts, WithinTheBoundOfAnotherOrderAndTheSameBitsFromEveryKernel) {
    Math_Class math;
    // A fixed seed keeps the matrix the same from run to run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    // 601 rows are two blocks of 256 and 89 more, and one row over a multiple of four, so full and
    // partial steps both occur.
    const int n = 601;
    Eigen::MatrixXd A(n, n);
    // The factors from 10^-3 to 10^3 spread the terms of a row over several magnitudes, which
    // makes the order of summation show in the last digits.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) A(i, j) = u(rng) * std::pow(10.0, static_cast<int>(rng() % 7) - 3);
    Vector V(n);
    Eigen::VectorXd v(n);
    for (int j = 1; j <= n; ++j) v(j - 1) = V(j) = u(rng);
    const Eigen::VectorXd library = A * v;
    std::vector<Vector> results;
    for (BandKernel kernel : productKernels()) {
        KernelPin pin(kernel);
        Vector U;
        math.ProductMatrxByVector(n, A, V, U);
        for (int i = 1; i <= n; ++i) {
            // The tolerance follows the largest single term and not the sum, since cancellation
            // can make the sum far smaller than the rounding errors of its terms.
            const double largest = (A.row(i - 1).transpose().cwiseProduct(v)).cwiseAbs().maxCoeff();
            EXPECT_NEAR(U(i), library(i - 1), 1e-12 * largest) << "row " << i;
        }
        Vector block;
        // middleRows counts from 0, so this block holds rows 301 to 500 of the routines' counting
        // and block(1) must equal U(301) exactly. A row's result may not depend on where the row
        // falls within a block.
        math.ProductUnsymmetricalMatrxByVector(200, n, A.middleRows(300, 200), V, block);
        for (int i = 1; i <= 200; ++i) EXPECT_EQ(block(i), U(300 + i)) << "row " << 300 + i;
        results.push_back(U);
    }
    for (const Vector& r : results)
        for (int i = 1; i <= n; ++i) EXPECT_EQ(r(i), results.front()(i));
}

TEST(MathProducts, ColumnStorageChecksItsBoundsAndItsSums) {
    Math_Class math;
    Vector U;
    const Eigen::MatrixXd small = Eigen::MatrixXd::Ones(2, 2);
    EXPECT_EQ(errorOf([&] { math.ProductMatrxByVector(3, small, Vector{1, 2, 3}, U); }), plat::kErrSubscriptOutOfRange);
    EXPECT_EQ(U.ubound(), 3);  // recreated before the failing access
    // The matrix fits here, but the vector is one entry short of n, which is checked too.
    EXPECT_EQ(errorOf([&] { math.ProductMatrxByVector(2, small, Vector{1}, U); }), plat::kErrSubscriptOutOfRange);
    Eigen::MatrixXd big = Eigen::MatrixXd::Constant(2, 2, 1e308);
    EXPECT_EQ(errorOf([&] { math.ProductMatrxByVector(2, big, Vector{1, 1}, U); }), plat::kErrOverflow);
    Matrix rows(2, 2);
    // Only the first row overflows; the second is zero. Each entry is a valid double and only
    // their sum is too large.
    rows(1, 1) = rows(1, 2) = 1e308;
    EXPECT_EQ(errorOf([&] { math.ProductMatrxByVector(2, rows, Vector{1, 1}, U); }), plat::kErrOverflow);
    math.ProductUnsymmetricalMatrxByVector(2, 0, small, Vector{}, U);
    ASSERT_EQ(U.ubound(), 2);
    EXPECT_EQ(U(1), 0.0);
}

TEST(MathInverse, GaussJordanWithoutExchanges) {
    Math_Class m;
    Matrix B(2, 2);
    // The determinant is 2 * 3 - 1 * 1 = 5, so the inverse is (3, -1; -1, 2) / 5.
    m.InverseMatrix(2, matrix(2, 2, {2, 1, 1, 3}), B);
    EXPECT_NEAR(B(1, 1), 0.6, 1e-15); EXPECT_NEAR(B(1, 2), -0.2, 1e-15);
    EXPECT_NEAR(B(2, 1), -0.2, 1e-15); EXPECT_NEAR(B(2, 2), 0.4, 1e-15);
    Matrix B1(1, 1);
    m.InverseMatrix(1, matrix(1, 1, {4}), B1);
    EXPECT_EQ(B1(1, 1), 0.25);
    // This matrix has an inverse, but its first pivot is 0 and rows are not exchanged, so the
    // elimination divides by zero. Callers need matrices whose pivots stay nonzero in the given
    // order.
    EXPECT_EQ(errorOf([&] { m.InverseMatrix(2, matrix(2, 2, {0, 1, 1, 0}), B); }), plat::kErrDivisionByZero);
    // A 4 x 4 SPD matrix: A * inverse = I.
    const Matrix A = matrix(4, 4, {4, 1, 0, 2, 1, 5, 1, 0, 0, 1, 3, 1, 2, 0, 1, 6});
    Matrix inv(4, 4), prod(4, 4);
    m.InverseMatrix(4, A, inv);
    m.ProductTwoUnequalMatrices(4, 4, 4, A, inv, prod);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_NEAR(prod(i, j), i == j ? 1.0 : 0.0, 1e-14);
}

TEST(MathFit, BestFittingLine) {
    Math_Class m;
    double c1 = 7, c2 = 8;
    const int n3 = 3;
    // The points lie on y = 1 + 2x, so c1 is the intercept and c2 the slope.
    m.BestFitting(n3, Vector{0, 1, 2}, Vector{1, 3, 5}, c1, c2);
    EXPECT_NEAR(c1, 1, 1e-15);
    EXPECT_NEAR(c2, 2, 1e-15);
    c1 = 7, c2 = 8;
    const int n2 = 2, n0 = 0;
    // Equal x values leave the slope undefined: n * sum(x^2) - (sum x)^2 = 2 * 2 - 4 = 0. The next
    // call repeats this with 0.1, which has no exact binary form, and the last one has no points
    // at all. Any error number will do.
    EXPECT_NE(errorOf([&] { m.BestFitting(n2, Vector{1, 1}, Vector{0, 2}, c1, c2); }), 0);
    EXPECT_NE(errorOf([&] { m.BestFitting(n2, Vector{0.1, 0.1}, Vector{0, 2}, c1, c2); }), 0);
    EXPECT_NE(errorOf([&] { m.BestFitting(n0, Vector{}, Vector{}, c1, c2); }), 0);
    // The failed fits leave both results as they were; they are written only on success.
    EXPECT_EQ(c1, 7);
    EXPECT_EQ(c2, 8);
}

TEST(MathConvergence, AbsoluteChangeAgainstTolerance) {
    Math_Class m;
    struct Case { Vector now, before; double tol; bool converged; };
    const Case cases[] = {
        {Vector{1.0, 2.5}, Vector{1.0, 2.0}, 0.5, true},  // equal to the tolerance
        {Vector{1.0, 2.5}, Vector{1.0, 2.0}, 0.4999, false},
        {Vector{1.0}, Vector{1.0}, -1e-9, false},
        {Vector{}, Vector{}, 0.0, true},
    };
    // Copied on purpose: the check overwrites the earlier values, and the table is constant.
    for (Case c : cases) {
        const int n = c.now.ubound();
        EXPECT_EQ(m.CheckConvergence(n, c.now, c.before, c.tol), c.converged);
        // The new values replace the old ones whether or not the check succeeded, ready for the
        // next iteration. A caller that still needs the earlier values must keep its own copy.
        for (int i = 1; i <= n; ++i) EXPECT_EQ(c.before(i), c.now(i));
    }
}

TEST(GaussLegendre, RulesIntegratePolynomialsOfTheirDegree) {
    Math_Class m;
    for (int ngp : {1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 15}) {
        Matrix S;
        m.GauseLegendreQuadrature(S, ngp);
        ASSERT_EQ(S.rows(), ngp);
        // The points run downwards from the one nearest +1.
        for (int i = 1; i < ngp; ++i) EXPECT_GT(S(i, 1), S(i + 1, 1));
        for (int i = 1; i <= ngp; ++i) {
            // Mirrored points and weights must agree exactly, not just closely, so that odd powers
            // cancel.
            EXPECT_EQ(S(ngp + 1 - i, 1), -S(i, 1));
            EXPECT_EQ(S(ngp + 1 - i, 2), S(i, 2));
        }
        if (ngp % 2) {
            EXPECT_EQ(S((ngp + 1) / 2, 1), 0.0);
        }
        // integral of x^k over [-1, 1] = 2/(k+1) for even k, 0 for odd k, k <= 2 ngp - 1
        for (int k = 0; k <= 2 * ngp - 1; ++k) {
            double sum = 0;
            for (int i = 1; i <= ngp; ++i) sum += S(i, 2) * std::pow(S(i, 1), k);
            EXPECT_NEAR(sum, k % 2 ? 0.0 : 2.0 / (k + 1), 1e-14) << ngp << " points, x^" << k;
        }
        // and not x^(2 ngp)
        double sum = 0;
        for (int i = 1; i <= ngp; ++i) sum += S(i, 2) * std::pow(S(i, 1), 2 * ngp);
        // The first power beyond the rule's degree must miss, which shows that the loop above
        // reaches the limit. Two points at +-1/sqrt(3) with weight 1 give 2/9 for x^4 where the
        // integral is 2/5.
        EXPECT_GT(std::fabs(sum - 2.0 / (2 * ngp + 1)), 1e-12) << ngp;
    }
    Matrix S;
    m.GauseLegendreQuadrature(S, 4);
    EXPECT_NEAR(S(1, 1), 0.8611363, 1e-7);
    EXPECT_NEAR(S(2, 2), 0.6521451, 1e-7);
    // A count without a rule raises no error: the table has the requested number of rows, with
    // every point at zero. S held the four-point rule before, so its old values must be gone as
    // well.
    for (int unsupported : {0, 8, 10, 16}) {
        m.GauseLegendreQuadrature(S, unsupported);
        ASSERT_EQ(S.rows(), unsupported);
        ASSERT_EQ(S.cols(), 2);
        for (int i = 0; i <= unsupported; ++i) EXPECT_EQ(S(i, 1), 0.0);
    }
}

TEST(Bilinear, ShapeFunctionsAndTheRectangleJacobian) {
    Math_Class m;
    Matrix S;
    m.GauseLegendreQuadrature(S, 3);
    Matrix Der;
    Vector Fun;
    m.Bilinear(Der, Fun, S, 2, 2);  // s = t = 0
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Fun(k), 0.25);
    // The signs fix the corner order: in the first and second coordinate, corners 1 to 4 lie at
    // (-, -), (-, +), (+, +) and (+, -). Coordinates passed in another order would change the
    // mapping.
    const double d1[] = {-0.25, -0.25, 0.25, 0.25}, d2[] = {-0.25, 0.25, 0.25, -0.25};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(Der(1, k), d1[k - 1]);
        EXPECT_EQ(Der(2, k), d2[k - 1]);
    }
    // Index 4 lies beyond the three points of the rule.
    EXPECT_THROW(m.Bilinear(Der, Fun, S, 4, 1), plat::VbError);

    // Rectangle 0..2 x 0..1: Jacobian rows (1, 0), (0, 0.5); det summed with the weights = area.
    Matrix coord, G2;
    m.NodalCoordinatesDoubleIntegration(0, 2, 0, 1, coord);
    m.GauseLegendreQuadrature(G2, 2);
    double area = 0;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
            m.Bilinear(Der, Fun, G2, i, j);
            Matrix jac(2, 2);
            m.ProductTwoUnequalMatrices(2, 4, 2, Der, coord, jac);
            EXPECT_NEAR(jac(1, 1), 1.0, 1e-15); EXPECT_NEAR(jac(1, 2), 0.0, 1e-15);
            EXPECT_NEAR(jac(2, 1), 0.0, 1e-15); EXPECT_NEAR(jac(2, 2), 0.5, 1e-15);
            // The determinant is 0.5 at all four points and the weights are 1, so the sum is 4 *
            // 0.5 = 2, the area of the rectangle.
            area += (jac(1, 1) * jac(2, 2) - jac(1, 2) * jac(2, 1)) * G2(i, 2) * G2(j, 2);
        }
    EXPECT_NEAR(area, 2.0, 1e-14);
}

TEST(Bilinear, TriangleAsDegenerateQuadrilateralIntegratesItsArea) {
    // Corners 1 and 2 both at P: the mapped side collapses to P, det -> 0 there.
    Math_Class m;
    Matrix coord, S, Der;
    Vector Fun;
    // P is (1, 1) and the other corners are (4, 1) and (1, 3), a right triangle with legs 3 and 2.
    m.NodalCoordinatesOverQuadRegion(Vector{1, 1, 4, 1}, Vector{1, 1, 1, 3}, coord);
    m.GauseLegendreQuadrature(S, 4);
    double area = 0;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            m.Bilinear(Der, Fun, S, i, j);
            Matrix jac(2, 2);
            m.ProductTwoUnequalMatrices(2, 4, 2, Der, coord, jac);
            // These corners run against the order of the reference square, so the determinant is
            // negative: -0.75 (1 + a), with a the first coordinate. It vanishes on the collapsed
            // side a = -1, and its absolute value sums to the area 3.
            area += std::fabs(jac(1, 1) * jac(2, 2) - jac(1, 2) * jac(2, 1)) * S(i, 2) * S(j, 2);
        }
    EXPECT_NEAR(area, 0.5 * 3 * 2, 1e-13);
    // A table of one row puts both coordinates at -1, which is corner 1. Only its shape function
    // is nonzero there, so the mapped point must be P.
    Matrix edge(1, 2);
    edge(1, 1) = -1.0;  // t = -1
    m.Bilinear(Der, Fun, edge, 1, 1);
    double x = 0, y = 0;
    for (int k = 1; k <= 4; ++k) {
        x += Fun(k) * coord(k, 1);
        y += Fun(k) * coord(k, 2);
    }
    EXPECT_NEAR(x, 1.0, 1e-15);
    EXPECT_NEAR(y, 1.0, 1e-15);
    // Three x values for four corners are an error.
    EXPECT_THROW(m.NodalCoordinatesOverQuadRegion(Vector{1, 2, 3}, Vector{1, 2, 3, 4}, coord), plat::VbError);
}
