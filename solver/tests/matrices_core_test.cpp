// The file-free computations of the matrix steps: dense factorisation, the
// soil inversion with excluded axis nodes, the slab-and-soil system with
// prescribed unknowns, springs and subgrade terms of the slab assembly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "analysis/fem/math_class.h"
#include "platform/core/vb_error.h"
#include "solver/matrices/dense_solver.h"
#include "solver/matrices/lu_kernels.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/parallel_for.h"
#include "solver/matrices/system_core.h"

namespace {

using matrices::BandSystem;
using matrices::PlateNet;

// Unsymmetric, diagonally dominant.
Eigen::MatrixXd sample(int n) {
    Eigen::MatrixXd m(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) m(i, j) = i == j ? n + 1.0 + i : 1.0 / (1 + i + 2 * j);
    return m;
}

TEST(DenseLu, SolvesAndRefusesSingularMatrices) {
    // [[2, 1], [1, 3]] x = [3, 5] has x = [0.8, 1.4].
    Eigen::MatrixXd a(2, 2);
    a << 2, 1, 1, 3;
    matrices::DenseLu lu;
    lu.factorize(a, "test");
    const Eigen::VectorXd x = lu.solve(Eigen::Vector2d(3, 5));
    EXPECT_NEAR(x(0), 0.8, 1e-14);
    EXPECT_NEAR(x(1), 1.4, 1e-14);
    // The factors serve any further right side.
    const Eigen::VectorXd y = lu.solve(Eigen::Vector2d(2, 1));
    EXPECT_NEAR(y(0), 1, 1e-14);
    EXPECT_NEAR(y(1), 0, 1e-14);

    struct Case {
        const char* name;
        Eigen::MatrixXd m;
    };
    Eigen::MatrixXd dependent = sample(4);
    dependent.row(2) = 2 * dependent.row(0) - dependent.row(1);
    Eigen::MatrixXd zeroPivot = Eigen::MatrixXd::Zero(3, 3);
    zeroPivot(0, 1) = zeroPivot(1, 0) = 1;  // needs pivoting, then singular in row 3
    for (const Case& c : {Case{"dependent rows", dependent}, Case{"zero row", zeroPivot}}) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(lu.factorize(c.m, "test"), matrices::SingularSystem);
    }
    // A zero on the diagonal is no singularity when pivoting finds another row.
    Eigen::MatrixXd swap(2, 2);
    swap << 0, 1, 1, 0;
    lu.factorize(swap, "test");
    EXPECT_NEAR(lu.solve(Eigen::Vector2d(4, 7))(0), 7, 1e-14);
}

// Every instruction-set build of the LU kernels the processor can run solves
// a pivoting system (zero leading diagonal) to rounding accuracy.
TEST(LuKernels, EveryBuildSolvesWithPivoting) {
    __builtin_cpu_init();
    struct Build {
        matrices::lu::Kernels k;
        bool usable;
    };
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                        __builtin_cpu_supports("avx512vl");
    for (const Build& b : {Build{matrices::lu::genericKernels(), true}, Build{matrices::lu::avx2Kernels(), avx2},
                           Build{matrices::lu::avx512Kernels(), avx512}}) {
        if (!b.usable) continue;
        SCOPED_TRACE(b.k.name);
        const int n = 70;
        Eigen::MatrixXd a = sample(n);
        a(0, 0) = 0;
        const Eigen::VectorXd x = Eigen::VectorXd::LinSpaced(n, -1, 2);
        Eigen::MatrixXd rhs = a * x;
        Eigen::MatrixXd lu = a;
        std::vector<int> perm(n);
        b.k.factor(lu.data(), n, perm.data());
        b.k.solve(lu.data(), perm.data(), n, rhs.data(), 1);
        EXPECT_LT((rhs.col(0) - x).cwiseAbs().maxCoeff(), 1e-10);
        // G = A' B of the lower 50 rows of a 70 x 9 and a 70 x 5 block inside larger arrays.
        const Eigen::MatrixXd A = sample(n).leftCols(9), B = sample(n).rightCols(5);
        Eigen::MatrixXd G(9, 5);
        b.k.transposedProduct(A.data() + 20, n, B.data() + 20, n, 50, 9, 5, G.data());
        EXPECT_LT((G - A.bottomRows(50).transpose() * B.bottomRows(50)).cwiseAbs().maxCoeff(), 1e-12);
        // The pieces of the blocked factorisation on blocks inside larger arrays:
        // C(40 x 5) -= A(40 x 9) B(9 x 5); L^-1 B for a unit lower 9 x 9 L; a 60 x 9 panel P a = L U.
        Eigen::MatrixXd C = sample(n), C0 = C;
        b.k.update(A.data() + 10, n, B.data() + 3, n, C.data() + 5 + 2 * n, n, 40, 5, 9);
        C0.block(5, 2, 40, 5) -= A.block(10, 0, 40, 9) * B.block(3, 0, 9, 5);
        EXPECT_LT((C - C0).cwiseAbs().maxCoeff(), 1e-12);
        Eigen::MatrixXd R = B.topRows(9);
        b.k.lowerSolve(A.data(), n, R.data(), 9, 9, 5);
        const Eigen::MatrixXd L9 = A.topRows(9).triangularView<Eigen::UnitLower>();
        EXPECT_LT((L9 * R - B.topRows(9)).cwiseAbs().maxCoeff(), 1e-12);
        Eigen::MatrixXd panel = Eigen::MatrixXd::Zero(n, 9);
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 9; ++j) panel(i, j) = std::sin(1.0 + i * 9 + j * 1.7);
        const Eigen::MatrixXd original = panel.topRows(60);
        std::vector<int> piv(9);
        b.k.panel(panel.data(), n, 60, 9, piv.data());
        Eigen::MatrixXd rows = original;
        for (int j = 0; j < 9; ++j) {
            EXPECT_GE(piv[static_cast<size_t>(j)], j);
            rows.row(j).swap(rows.row(piv[static_cast<size_t>(j)]));
        }
        const Eigen::MatrixXd Lp = panel.topRows(60).triangularView<Eigen::UnitLower>();
        const Eigen::MatrixXd Up = panel.topRows(9).triangularView<Eigen::Upper>();
        EXPECT_LT((rows - Lp * Up).cwiseAbs().maxCoeff(), 1e-12);
    }
}

// Large orders are factorised in blocks on several threads: the same factors
// as the plain elimination to rounding, with pivoting across the panels, and
// a singular matrix still refused.
TEST(DenseLu, BlockedFactorisationOfLargeOrders) {
    for (int n : {511, 512, 700, 1040}) {
        SCOPED_TRACE(n);
        std::srand(7);
        // A random matrix (pivots from any row), diagonally weak, and a zero first column but one entry.
        Eigen::MatrixXd a = Eigen::MatrixXd::Random(n, n);
        a.col(0).setZero();
        a(n - 1, 0) = 0.5;
        const Eigen::PartialPivLU<Eigen::MatrixXd> reference(a);
        Eigen::MatrixXd lu = a;
        std::vector<int> perm(static_cast<size_t>(n));
        matrices::factorLu(lu.data(), n, perm.data());
        EXPECT_EQ(perm[static_cast<size_t>(n - 1)], reference.permutationP().indices()(n - 1));
        const Eigen::VectorXd x = Eigen::VectorXd::LinSpaced(n, -1, 2);
        Eigen::MatrixXd rhs = a * x;
        matrices::lu::kernels().solve(lu.data(), perm.data(), n, rhs.data(), 1);
        const Eigen::VectorXd expected = reference.solve(Eigen::VectorXd(a * x));
        EXPECT_LT((rhs.col(0) - expected).cwiseAbs().maxCoeff(), 1e-9 * expected.cwiseAbs().maxCoeff());
        EXPECT_LT((rhs.col(0) - x).cwiseAbs().maxCoeff(), 1e-8);
        // P a = L U.
        const Eigen::MatrixXd L = Eigen::MatrixXd(lu.triangularView<Eigen::UnitLower>());
        const Eigen::MatrixXd U = Eigen::MatrixXd(lu.triangularView<Eigen::Upper>());
        Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> P(n);
        for (int i = 0; i < n; ++i) P.indices()(i) = perm[static_cast<size_t>(i)];
        EXPECT_LT((P * a - L * U).cwiseAbs().maxCoeff(), 1e-12 * n);
    }
    Eigen::MatrixXd dependent = sample(600);
    dependent.row(450) = 2 * dependent.row(3) - dependent.row(200);
    matrices::DenseLu lu;
    EXPECT_THROW(lu.factorize(dependent, "test"), matrices::SingularSystem);
    Eigen::MatrixXd zero = sample(600);
    zero.row(300).setZero();
    EXPECT_THROW(lu.factorize(zero, "test"), matrices::SingularSystem);
    lu.factorize(sample(600), "test");
    const Eigen::VectorXd y = Eigen::VectorXd::LinSpaced(600, 3, -1);
    EXPECT_LT((lu.solve(sample(600) * y) - y).cwiseAbs().maxCoeff(), 1e-12);
}

// The inverse in column blocks, with rows exchanged by the pivoting (a weak
// diagonal, a zero first column but its last entry) and a diagonal scaled far
// from 1: A X = I and X A = I to rounding, for one block and for many.
// The same matrix factorised wherever its memory lies gives the same bits:
// a run of the solver must not change its results with the addresses the
// allocator hands out (a system of slabs of 117 nodes differed between runs).
TEST(DenseLu, FactorisationGivesTheSameBitsAtEveryAlignment) {
    for (const long n : {117L, 300L}) {
        Eigen::MatrixXd m(n, n);
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < n; ++i)
                m(i, j) = 1.0 / (1.0 + std::abs(i - j) + 0.01 * static_cast<double>((3 * i + j) % 7)) *
                          (i == j ? 4.0 : 1.0);
        const size_t count = static_cast<size_t>(n * n);
        std::vector<double> first;
        std::vector<int> firstPerm;
        std::vector<double> buffer(count + 16);
        const auto address = reinterpret_cast<std::uintptr_t>(buffer.data());
        double* base = buffer.data() + ((64 - address % 64) % 64) / sizeof(double);
        for (int offset = 0; offset < 8; ++offset) {  // 8 bytes apart: every place in a 64-byte line
            double* a = base + offset;
            std::copy_n(m.data(), count, a);
            std::vector<int> perm(static_cast<size_t>(n));
            matrices::factorLu(a, n, perm.data());
            if (offset == 0) {
                first.assign(a, a + count);
                firstPerm = perm;
                continue;
            }
            EXPECT_EQ(perm, firstPerm) << "n " << n << ", offset " << offset;
            EXPECT_TRUE(std::equal(a, a + count, first.begin())) << "n " << n << ", offset " << offset;
        }
    }
}

// The solve with the updates beside each block of the triangles split over the
// workers: the bits of the one-piece solve, for every kernel build the
// processor runs, orders over several blocks of the triangle and several right sides.
TEST(DenseLu, SplitSolveGivesTheBitsOfTheSolve) {
    std::vector<matrices::lu::Kernels> builds = {matrices::lu::genericKernels()};
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) builds.push_back(matrices::lu::avx2Kernels());
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("fma"))
        builds.push_back(matrices::lu::avx512Kernels());
    const matrices::lu::Runner workers{[](void*, int count, void (*piece)(void*, int), void* context) {
                                           matrices::parallelFor(count, [&](int i) { piece(context, i); });
                                       },
                                       nullptr};
    for (const matrices::lu::Kernels& k : builds)
        for (const long n : {1L, 13L, 250L, 601L, 1000L}) {
            Eigen::MatrixXd lu = sample(static_cast<int>(n));
            std::vector<int> perm(static_cast<size_t>(n));
            k.factor(lu.data(), n, perm.data());
            for (const long nrhs : {1L, 2L, 5L}) {
                SCOPED_TRACE(std::string(k.name) + ", n " + std::to_string(n) + ", " + std::to_string(nrhs) + " sides");
                // x(i, j) = 1 + (i + j) mod 7: the right sides a x.
                Eigen::MatrixXd x(n, nrhs);
                for (long j = 0; j < nrhs; ++j)
                    for (long i = 0; i < n; ++i) x(i, j) = 1 + (i + j) % 7;
                const Eigen::MatrixXd b = sample(static_cast<int>(n)) * x;
                Eigen::MatrixXd one = b, split = b;
                k.solve(lu.data(), perm.data(), n, one.data(), nrhs);
                k.splitSolve(lu.data(), perm.data(), n, split.data(), nrhs, workers);
                EXPECT_EQ(std::memcmp(one.data(), split.data(), sizeof(double) * static_cast<size_t>(n * nrhs)), 0);
                EXPECT_LE((split - x).cwiseAbs().maxCoeff(), 1e-11);
            }
        }
}

TEST(DenseLu, InverseWithPivotingInColumnBlocks) {
    for (int n : {7, 300, 613}) {
        SCOPED_TRACE(n);
        std::srand(11);
        Eigen::MatrixXd a = Eigen::MatrixXd::Random(n, n);
        a.col(0).setZero();
        a(n - 1, 0) = 0.5;
        for (int i = 1; i < n; ++i) a(i, i) += i % 3 == 0 ? 1e4 : 1e-2;
        matrices::DenseLu lu;
        lu.factorize(a, "test");
        const Eigen::MatrixXd x = lu.inverse();
        const Eigen::MatrixXd I = Eigen::MatrixXd::Identity(n, n);
        const double scale = a.cwiseAbs().maxCoeff() * x.cwiseAbs().maxCoeff();
        EXPECT_LT((a * x - I).cwiseAbs().maxCoeff(), 1e-13 * n * scale);
        EXPECT_LT((x * a - I).cwiseAbs().maxCoeff(), 1e-13 * n * scale);
        // The same columns as n solves of the unit columns.
        for (int c : {0, n / 2, n - 1}) {
            const Eigen::VectorXd e = I.col(c);
            EXPECT_LT((lu.solve(e) - x.col(c)).cwiseAbs().maxCoeff(), 1e-13 * n * x.cwiseAbs().maxCoeff());
        }
    }
}

// A matrix that stays as it is (a block of a larger one) factorises as its
// copy does, to the last bit, and a singular one is refused the same way.
TEST(DenseLu, FactorisationOfAMatrixLeftAsItIs) {
    for (int n : {40, 600}) {
        SCOPED_TRACE(n);
        std::srand(3);
        Eigen::MatrixXd whole = Eigen::MatrixXd::Random(n + 2, n + 2);
        for (int i = 0; i < n + 2; ++i) whole(i, i) += i % 4 == 0 ? 50.0 : 0.0;
        const Eigen::MatrixXd before = whole;
        matrices::DenseLu kept, moved;
        kept.factorizeCopy(whole.block(1, 1, n, n), "test");
        moved.factorize(Eigen::MatrixXd(whole.block(1, 1, n, n)), "test");
        EXPECT_TRUE(whole == before) << "left as it is";
        const Eigen::VectorXd b = Eigen::VectorXd::LinSpaced(n, 1, -2);
        EXPECT_TRUE(kept.solve(b) == moved.solve(b));
        EXPECT_TRUE(kept.inverse() == moved.inverse());
        EXPECT_TRUE(matrices::invertedFlexibility(whole.block(1, 1, n, n)) == moved.inverse());
        Eigen::MatrixXd dependent = whole.block(1, 1, n, n);
        dependent.col(n - 1) = dependent.col(0) - 0.5 * dependent.col(n / 2);
        EXPECT_THROW(kept.factorizeCopy(dependent, "test"), matrices::SingularSystem);
    }
}

// The second difference matrix T (2 on the diagonal, -1 beside it) with its rows
// in another order, so that every pivot is an exchange, and its condition near
// 4 n^2 / pi^2: the inverse is known, (T^-1)(i, j) = min(i, j) (n + 1 - max(i, j)) / (n + 1)
// (1-based), and that of P T is T^-1 P'. On orders below and above the blocking,
// and one whose scratch is a block of fresh pages (1460: over 16 MB).
TEST(DenseLu, InverseOfAPermutedSecondDifferenceMatrix) {
    for (int n : {300, 1100, 1460}) {
        SCOPED_TRACE(n);
        Eigen::MatrixXd t = Eigen::MatrixXd::Zero(n, n);
        for (int i = 0; i < n; ++i) {
            t(i, i) = 2;
            if (i > 0) t(i, i - 1) = t(i - 1, i) = -1;
        }
        std::vector<int> order(static_cast<size_t>(n));  // row r of a is row order[r] of t
        for (int r = 0; r < n; ++r) order[static_cast<size_t>(r)] = (r * 7 + 3) % n;
        ASSERT_EQ(std::gcd(7, n), 1);
        Eigen::MatrixXd a(n, n);
        for (int r = 0; r < n; ++r) a.row(r) = t.row(order[static_cast<size_t>(r)]);
        Eigen::MatrixXd inverse = a;
        matrices::invertFlexibility(inverse, false);
        // a^-1 (j, r) = T^-1 (j, order[r]).
        double worst = 0;
        for (int r = 0; r < n; ++r)
            for (int j = 0; j < n; ++j) {
                const double i1 = j + 1, k1 = order[static_cast<size_t>(r)] + 1;
                const double exact = std::min(i1, k1) * (n + 1 - std::max(i1, k1)) / (n + 1);
                worst = std::max(worst, std::fabs(inverse(j, r) - exact));
            }
        EXPECT_LT(worst, 1e-9 * n / 4.0);  // the largest entry is about n / 4
    }
}

// The second difference matrix T (2 on the diagonal, -1 beside it), whose
// eigenvalues are 2 - 2 cos(k pi / (n + 1)), shifted by s: T - s I is positive
// definite exactly when s lies below the lowest; the rows and columns numbered
// anew, so that the first leading block not positive definite lies anywhere.
// And dense matrices H D H of a Householder reflection H, whose eigenvalues are
// those of the diagonal D: one negative one anywhere is found.
TEST(PositiveDefinite, MatricesOfKnownEigenvalues) {
    for (int n : {1, 50, 300, 1100}) {
        SCOPED_TRACE(n);
        const double pi = std::acos(-1.0);
        const double lowest = 2 - 2 * std::cos(pi / (n + 1)), second = 2 - 2 * std::cos(2 * pi / (n + 1));
        std::vector<int> order(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) order[static_cast<size_t>(r)] = n == 1 ? 0 : (r * 7 + 3) % n;
        auto shifted = [&](double s) {
            Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
            for (int i = 0; i < n; ++i) {
                const int oi = order[static_cast<size_t>(i)];
                for (int j = 0; j < n; ++j) {
                    const int oj = order[static_cast<size_t>(j)];
                    a(i, j) = oi == oj ? 2 - s : std::abs(oi - oj) == 1 ? -1 : 0;
                }
            }
            return a;
        };
        EXPECT_TRUE(matrices::positiveDefinite(shifted(0)));
        EXPECT_TRUE(matrices::positiveDefinite(shifted(0.9 * lowest)));
        EXPECT_FALSE(matrices::positiveDefinite(shifted(1.1 * lowest)));
        if (n > 1) EXPECT_FALSE(matrices::positiveDefinite(shifted(0.5 * (lowest + second))));
        EXPECT_FALSE(matrices::positiveDefinite(shifted(2.5)));

        Eigen::VectorXd u(n);
        for (int i = 0; i < n; ++i) u(i) = std::sin(1.0 + 0.37 * i) + 0.1;
        u.normalize();
        // H D H with H = I - 2 u u': D - 2 u (D u)' - 2 (D u) u' + 4 (u' D u) u u'.
        auto reflected = [&](const Eigen::VectorXd& d) {
            const Eigen::VectorXd du = d.cwiseProduct(u);
            Eigen::MatrixXd a = -2 * u * du.transpose() - 2 * du * u.transpose() + 4 * u.dot(du) * u * u.transpose();
            a.diagonal() += d;
            return a;
        };
        for (int at : {0, n / 2, n - 1}) {
            Eigen::VectorXd d(n);
            for (int i = 0; i < n; ++i) d(i) = 1.0 + i;
            d(at) = 1e-6;
            EXPECT_TRUE(matrices::positiveDefinite(reflected(d))) << "lowest at " << at;
            d(at) = -1e-3;
            EXPECT_FALSE(matrices::positiveDefinite(reflected(d))) << "negative at " << at;
        }
    }
    Eigen::MatrixXd a = Eigen::MatrixXd::Identity(4, 4);
    a(2, 2) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(matrices::positiveDefinite(a));
}

TEST(InvertFlexibility, ExcludedAxisNodesAnywhereInTheNumbering) {
    struct Case {
        const char* name;
        std::vector<int> axis;
    };
    for (const Case& c : {Case{"axis nodes last", {4, 5}}, Case{"axis nodes first", {0, 1}},
                          Case{"axis nodes spread", {0, 3}}}) {
        SCOPED_TRACE(c.name);
        Eigen::MatrixXd D = sample(6);
        for (int a : c.axis) {
            D.row(a).setZero();
            D.col(a).setZero();
        }
        std::vector<int> kept;
        for (int i = 0; i < 6; ++i)
            if (std::find(c.axis.begin(), c.axis.end(), i) == c.axis.end()) kept.push_back(i);
        Eigen::MatrixXd block(4, 4);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) block(i, j) = D(kept[i], kept[j]);
        Eigen::MatrixXd K = D;
        matrices::invertFlexibility(K, true);
        Eigen::MatrixXd kBlock(4, 4);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) kBlock(i, j) = K(kept[i], kept[j]);
        EXPECT_TRUE((block * kBlock).isApprox(Eigen::MatrixXd::Identity(4, 4), 1e-12));
        for (int a : c.axis) EXPECT_EQ(K.row(a).cwiseAbs().sum() + K.col(a).cwiseAbs().sum(), 0.0);
        // Without the exclusion the zero rows make the matrix singular.
        Eigen::MatrixXd again = D;
        EXPECT_THROW(matrices::invertFlexibility(again, false), matrices::SingularSystem);
    }
}

// One node on a vertical spring k with rotational springs r: three equations.
BandSystem oneNode(double k, double r) {
    BandSystem b;
    b.resize(3, 3);
    b.A(1, 1) = k;
    b.A(2, 1) = r;
    b.A(3, 1) = r;
    b.A(1, 2) = 0.5;  // coupling of w and the first rotation
    return b;
}

TEST(SlabSoilSystem, SoilOnTheDeflectionsAndPrescribedUnknowns) {
    // Two nodes; the soil couples the deflections (equations 1 and 4) unsymmetrically.
    BandSystem band;
    band.resize(6, 6);
    for (int i = 1; i <= 6; ++i) band.A(i, 1) = 10 + i;
    band.A(1, 4) = -2;  // K(1, 4)
    band.A(2, 2) = 1;   // K(2, 3)
    Eigen::MatrixXd K(2, 2);
    K << 5, -1, -3, 6;
    // The full matrix, written out.
    Eigen::MatrixXd A = Eigen::MatrixXd::Zero(6, 6);
    for (int i = 0; i < 6; ++i) A(i, i) = 11 + i;
    A(0, 3) = A(3, 0) = -2;
    A(1, 2) = A(2, 1) = 1;
    A(0, 0) += 5;
    A(0, 3) += -1;
    A(3, 0) += -3;
    A(3, 3) += 6;
    const Eigen::VectorXd f = (Eigen::VectorXd(6) << 1, 2, 3, 4, 5, 6).finished();

    matrices::SlabSoilSystem system;
    system.build(band, K, {});
    EXPECT_TRUE(system.solve(f).isApprox(A.fullPivLu().solve(f), 1e-12));

    // x4 = 0.25 prescribed: the other equations carry A(:, 4) * 0.25 to the right.
    system.build(band, K, {{4, 0.25}});
    for (const Eigen::VectorXd& rhs : {f, Eigen::VectorXd(2 * f)}) {
        const Eigen::VectorXd x = system.solve(rhs);
        EXPECT_DOUBLE_EQ(x(3), 0.25);
        std::vector<int> fr = {0, 1, 2, 4, 5};
        Eigen::MatrixXd Aff(5, 5);
        Eigen::VectorXd bf(5);
        for (int i = 0; i < 5; ++i) {
            bf(i) = rhs(fr[i]) - A(fr[i], 3) * 0.25;
            for (int j = 0; j < 5; ++j) Aff(i, j) = A(fr[i], fr[j]);
        }
        const Eigen::VectorXd xf = Aff.fullPivLu().solve(bf);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(x(fr[i]), xf(i), 1e-12);
    }
}

TEST(SlabSoilSystem, AnUnknownWithoutStiffnessIsZeroAndAMechanismIsAnError) {
    BandSystem band = oneNode(0, 4);
    band.A(1, 2) = 0;
    band.A(3, 1) = 0;  // the second rotation has no stiffness at all
    Eigen::MatrixXd K(1, 1);
    K << 8;
    matrices::SlabSoilSystem system;
    system.build(band, K, {});
    const Eigen::VectorXd x = system.solve(Eigen::Vector3d(16, 8, 5));
    EXPECT_DOUBLE_EQ(x(0), 2);  // soil 8: w = 16 / 8
    EXPECT_DOUBLE_EQ(x(1), 2);
    EXPECT_EQ(x(2), 0.0);
    // Without soil, [[1, 2], [2, 4]] on w and the first rotation is a mechanism.
    BandSystem floating = oneNode(1, 4);
    floating.A(1, 2) = 2;
    EXPECT_THROW(system.build(floating, Eigen::MatrixXd::Zero(1, 1), {}), matrices::SingularSystem);
}

// Four rectangles of 1 x 1 around the centre node 5 of a 3 x 3 node net.
PlateNet fourSquares() {
    PlateNet n;
    n.Nk = 9;
    n.XGriD = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    n.YGriD = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
    n.NE = 4;
    n.I_ElementType = {0, 4, 4, 4, 4};
    n.I_Corner = {{}, {0, 1, 2, 5, 4}, {0, 2, 3, 6, 5}, {0, 4, 5, 8, 7}, {0, 5, 6, 9, 8}};
    n.ElementGroup = {0, 1, 1, 1, 1};
    return n;
}

matrices::SlabAssemblyInput plate(const PlateNet& n) {
    matrices::SlabAssemblyInput in;
    in.net = &n;
    in.T = {0, 0.3};
    in.E = {0, 3e7};
    in.nu = {0, 0.2};
    in.ElementArea.assign(n.NE + 1, 1.0);
    in.ElementLoad.assign(n.NE + 1, 0.0);
    return in;
}

// A raft of nx by ny plates of 0.5 m, 0.4 m thick, on a half-space-like soil: the
// soil stiffness is the inverse of 1 / (pi E r) between nodes (unsymmetric by a
// small share, as a layered soil's flexibility is).
struct SmallRaft {
    PlateNet net;
    BandSystem band;
    Eigen::MatrixXd K;
    Eigen::VectorXd rhs;
};

SmallRaft smallRaft(int nx, int ny) {
    SmallRaft r;
    PlateNet& n = r.net;
    const double h = 0.5;
    n.Nk = (nx + 1) * (ny + 1);
    n.XGriD.assign(n.Nk + 1, 0.0);
    n.YGriD.assign(n.Nk + 1, 0.0);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            n.XGriD[j * (nx + 1) + i + 1] = i * h;
            n.YGriD[j * (nx + 1) + i + 1] = j * h;
        }
    n.NE = nx * ny;
    n.I_ElementType.assign(n.NE + 1, 4);
    n.I_Corner.assign(n.NE + 1, {});
    n.ElementGroup.assign(n.NE + 1, 1);
    int e = 0;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int ll = j * (nx + 1) + i + 1;
            n.I_Corner[++e] = {0, ll, ll + 1, ll + nx + 2, ll + nx + 1};
        }
    matrices::SlabAssemblyInput in = plate(n);
    in.T = {0, 0.4};
    in.ElementArea.assign(n.NE + 1, h * h);
    in.ElementLoad.assign(n.NE + 1, 30.0);
    std::vector<double> loads(3 * n.Nk + 1, 0.0);
    loads[3 * (n.Nk / 2) + 1] = 500;  // a column load and a moment near the middle
    loads[3 * (n.Nk / 3) + 2] = 80;
    EXPECT_TRUE(matrices::assembleSlabBand(in, loads, r.band));
    Eigen::MatrixXd D(n.Nk, n.Nk);
    const double c = (1 - 0.09) / (3.14159265358979 * 2e4);
    for (int a = 0; a < n.Nk; ++a)
        for (int b = 0; b < n.Nk; ++b) {
            const double dx = n.XGriD[a + 1] - n.XGriD[b + 1], dy = n.YGriD[a + 1] - n.YGriD[b + 1];
            D(a, b) = a == b ? 3.53 * c / h : c / std::sqrt(dx * dx + dy * dy) * (1 + 0.02 * (a < b));
        }
    r.K = D.inverse();
    r.rhs.resize(3 * n.Nk);
    for (int i = 1; i <= 3 * n.Nk; ++i) r.rhs(i - 1) = r.band.Q(i);
    return r;
}

// The full matrix of the slab band and the soil on the deflections, the prescribed
// unknowns removed, solved densely: the solution the condensation must give.
Eigen::VectorXd fullSolution(const BandSystem& band, const Eigen::MatrixXd& K,
                             const std::vector<matrices::Restraint>& restraints, const Eigen::VectorXd& rhs) {
    const int n3 = band.N3;
    Eigen::MatrixXd A = Eigen::MatrixXd::Zero(n3, n3);
    for (int i = 1; i <= n3; ++i)
        for (int j = 1; j <= band.Nw && i + j - 1 <= n3; ++j) A(i - 1, i + j - 2) = A(i + j - 2, i - 1) = band.A(i, j);
    for (int a = 0; a < K.rows(); ++a)
        for (int b = 0; b < K.rows(); ++b) A(3 * a, 3 * b) += K(a, b);
    Eigen::VectorXd x = Eigen::VectorXd::Zero(n3), b = rhs;
    std::vector<int> known(n3, 0), unknown;
    for (const auto& r : restraints) {
        known[r.eq - 1] = 1;
        x(r.eq - 1) = r.value;
    }
    for (int i = 0; i < n3; ++i)
        if (!known[i]) unknown.push_back(i);
    b -= A * x;
    const auto m = static_cast<Eigen::Index>(unknown.size());
    Eigen::MatrixXd Aff(m, m);
    Eigen::VectorXd bf(m);
    for (Eigen::Index i = 0; i < m; ++i) {
        bf(i) = b(unknown[i]);
        for (Eigen::Index j = 0; j < m; ++j) Aff(i, j) = A(unknown[i], unknown[j]);
    }
    const Eigen::VectorXd xf = Aff.fullPivLu().solve(bf);
    for (Eigen::Index i = 0; i < m; ++i) x(unknown[i]) = xf(i);
    return x;
}

TEST(SlabSoilSystem, CondensedRotationsGiveTheFullSolutionOfARaft) {
    struct Case {
        const char* name;
        int nx, ny;
        std::vector<matrices::Restraint> restraints;
    };
    // 9 x 7 nodes: more than one panel of deflection columns with 20 x 12.
    const Case cases[] = {{"free raft", 8, 6, {}},
                          {"prescribed deflection and rotations", 8, 6, {{1, 0.002}, {5, 0.0}, {3 * 30 + 2, -1e-4}}},
                          {"two panels", 20, 12, {{3 * 100 + 1, 0.001}}},
                          {"one row", 12, 1, {}}};
    for (const Case& c : cases) {
        const SmallRaft r = smallRaft(c.nx, c.ny);
        matrices::SlabSoilSystem condensed, full;
        condensed.build(r.band, r.K, c.restraints);
        full.buildFull(r.band, r.K, c.restraints);
        EXPECT_TRUE(condensed.condensed()) << c.name;
        EXPECT_FALSE(full.condensed()) << c.name;
        const Eigen::VectorXd expected = fullSolution(r.band, r.K, c.restraints, r.rhs);
        for (const Eigen::VectorXd& rhs : {r.rhs, Eigen::VectorXd(-0.5 * r.rhs)}) {
            const Eigen::VectorXd x = condensed.solve(rhs), y = full.solve(rhs);
            const Eigen::VectorXd want = rhs == r.rhs ? expected : fullSolution(r.band, r.K, c.restraints, rhs);
            EXPECT_LE((x - want).norm(), 1e-9 * want.norm()) << c.name;
            EXPECT_LE((y - want).norm(), 1e-9 * want.norm()) << c.name;
            for (const auto& p : c.restraints) EXPECT_DOUBLE_EQ(x(p.eq - 1), p.value) << c.name;
            // Node by node against the full way: each deflection and rotation to 1e-9 of itself
            // (a value near 0: to 1e-11 of the largest of its kind).
            for (int kind = 0; kind < 3; ++kind) {
                double largest = 0;
                for (Eigen::Index i = kind; i < y.size(); i += 3) largest = std::max(largest, std::fabs(y(i)));
                for (Eigen::Index i = kind; i < y.size(); i += 3)
                    EXPECT_LE(std::fabs(x(i) - y(i)), 1e-9 * std::max(std::fabs(y(i)), 1e-2 * largest))
                        << c.name << ", unknown " << i + 1;
            }
        }
    }
}

TEST(SlabSoilSystem, TheWorkersGiveTheBitsOfOneThread) {
    // 31 x 21 nodes: eleven panels of deflection columns, pieces on every worker.
    const SmallRaft r = smallRaft(30, 20);
    const std::vector<matrices::Restraint> restraints = {{1, 0.001}, {3 * 200 + 2, 0.0}, {3 * 400 + 1, -0.002}};
    matrices::SlabSoilSystem onWorkers, alone;
    onWorkers.build(r.band, r.K, restraints);
    const Eigen::VectorXd x = onWorkers.solve(r.rhs);
    // Inside a piece of a loop every further loop runs on the piece's thread alone.
    Eigen::VectorXd y;
    matrices::parallelFor(2, [&](int i) {
        if (i != 0) return;
        alone.build(r.band, r.K, restraints);
        y = alone.solve(r.rhs);
    });
    ASSERT_TRUE(onWorkers.condensed());
    ASSERT_TRUE(alone.condensed());
    ASSERT_EQ(x.size(), y.size());
    EXPECT_EQ(std::memcmp(x.data(), y.data(), sizeof(double) * static_cast<size_t>(x.size())), 0);
    // And it solves the equations: the residual of the free ones, the prescribed values held.
    EXPECT_LE(matrices::systemResidual(r.band, r.K, restraints, r.rhs, x).norm(), 1e-9 * r.rhs.norm());
    for (const auto& p : restraints) EXPECT_DOUBLE_EQ(x(p.eq - 1), p.value);
}

// The soil product of the slab-soil solution is the library's product: blocks
// of rows on the workers give the bits of one call on one thread, and stay
// within 1e-12 of each row's largest term of the product summed in another
// order (the library's own, as the solution took it before).
TEST(SlabSoilSystem, TheSoilProductIsTheLibrarysOnEveryWorker) {
    for (const int n : {1, 7, 300, 1025}) {
        Eigen::MatrixXd K(n, n);
        Eigen::VectorXd w(n);
        uint64_t state = 12345u + static_cast<uint64_t>(n);
        auto next = [&] {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            return static_cast<double>(state >> 11) / 9007199254740992.0 * 2 - 1;
        };
        for (int j = 0; j < n; ++j) {
            w(j) = next() * 1e-3;
            for (int i = 0; i < n; ++i) K(i, j) = next() * (i == j ? 1e6 : 1e4 / (1.0 + std::abs(i - j)));
        }
        const Eigen::VectorXd onWorkers = matrices::denseProduct(K, w);
        vorna::Vector V(n), U;
        for (int j = 1; j <= n; ++j) V(j) = w(j - 1);
        vorna::Math_Class().ProductMatrxByVector(n, K, V, U);
        Eigen::VectorXd alone;
        matrices::parallelFor(2, [&](int i) {
            if (i == 0) alone = matrices::denseProduct(K, w);
        });
        const Eigen::VectorXd before = K * w;
        ASSERT_EQ(onWorkers.size(), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(onWorkers(i), U(i + 1)) << n << ", row " << i;
            EXPECT_EQ(onWorkers(i), alone(i)) << n << ", row " << i;
            const double largest = K.row(i).transpose().cwiseProduct(w).cwiseAbs().maxCoeff();
            EXPECT_NEAR(onWorkers(i), before(i), 1e-12 * largest) << n << ", row " << i;
        }
    }
}

// The slab band's product in the residual: row by row in the band's order, as
// one thread sums (the upper triangle's terms of the rows above first), and
// the closed form of a second difference.
TEST(SlabSoilSystem, ResidualOfTheBandInTheOrderOfItsRows) {
    const int n3 = 3000, nw = 40;
    BandSystem band;
    band.resize(nw, n3);
    Eigen::VectorXd x(n3);
    for (int i = 1; i <= n3; ++i) {
        x(i - 1) = std::sin(0.37 * i) + 0.1;
        for (int j = 1; j <= nw && i + j - 1 <= n3; ++j) band.A(i, j) = 1.0 / (i + 3.0 * j) + (j == 1 ? 2.0 : 0.0);
    }
    Eigen::VectorXd y = Eigen::VectorXd::Zero(n3);
    for (int i = 1; i <= n3; ++i) {
        y(i - 1) += band.A(i, 1) * x(i - 1);
        for (int j = 2; j <= nw && i + j - 1 <= n3; ++j) {
            y(i - 1) += band.A(i, j) * x(i + j - 2);
            y(i + j - 2) += band.A(i, j) * x(i - 1);
        }
    }
    const Eigen::MatrixXd noSoil = Eigen::MatrixXd::Zero(n3 / 3, n3 / 3);
    const Eigen::VectorXd r = matrices::systemResidual(band, noSoil, {}, Eigen::VectorXd::Zero(n3), x);
    const Eigen::VectorXd minusY = -y;
    EXPECT_EQ(std::memcmp(r.data(), minusY.data(), sizeof(double) * n3), 0);

    // 2 x_i - x_(i-1) - x_(i+1) with x_i = i^2: -2, and n^2 + 2n - 1 in the last row.
    BandSystem second;
    second.resize(2, n3);
    Eigen::VectorXd squares(n3);
    for (int i = 1; i <= n3; ++i) {
        second.A(i, 1) = 2;
        if (i < n3) second.A(i, 2) = -1;
        squares(i - 1) = double(i) * i;
    }
    const Eigen::VectorXd d = -matrices::systemResidual(second, noSoil, {}, Eigen::VectorXd::Zero(n3), squares);
    for (int i = 1; i < n3; ++i) ASSERT_EQ(d(i - 1), -2.0) << i;
    EXPECT_EQ(d(n3 - 1), double(n3) * n3 + 2.0 * n3 - 1);
}

TEST(SlabSoilSystem, ARotationBlockThatIsNotPositiveDefiniteIsSolvedInFull) {
    SmallRaft r = smallRaft(4, 3);
    r.band.A(3 * 7 + 2, 1) = -r.band.A(3 * 7 + 2, 1);  // a rotation of negative stiffness
    matrices::SlabSoilSystem system;
    system.build(r.band, r.K, {});
    EXPECT_FALSE(system.condensed());
    const Eigen::VectorXd want = fullSolution(r.band, r.K, {}, r.rhs);
    EXPECT_LE((system.solve(r.rhs) - want).norm(), 1e-9 * want.norm());
}

TEST(SlabAssembly, SpringsAndSubgradeAddTheirFullConstantsOnce) {
    const PlateNet net = fourSquares();
    EXPECT_EQ(matrices::plateBandWidth(net), 3 * (4 + 1));  // corners 1 and 5 of element 1
    const std::vector<double> loads(28, 0.0);
    BandSystem bare, springs, bed;
    matrices::assembleSlabBand(plate(net), loads, bare);

    // A spring at the centre node (four elements) and one at a corner node (one element).
    matrices::SlabAssemblyInput s = plate(net);
    s.NV = 2;
    s.KV = vorna::IntVector{5, 1};
    s.Fk = vorna::Vector{400, 80, 120, 7, 0, 0};
    matrices::shareSpringsOutToCorners(net, s.NV, s.KV, s.Fk);
    EXPECT_DOUBLE_EQ(s.Fk(1), 100);
    EXPECT_DOUBLE_EQ(s.Fk(4), 7);
    matrices::assembleSlabBand(s, loads, springs);
    EXPECT_NEAR(springs.A(13, 1) - bare.A(13, 1), 400, 1e-6);
    EXPECT_NEAR(springs.A(14, 1) - bare.A(14, 1), 80, 1e-6);
    EXPECT_NEAR(springs.A(15, 1) - bare.A(15, 1), 120, 1e-6);
    EXPECT_NEAR(springs.A(1, 1) - bare.A(1, 1), 7, 1e-6);

    // Winkler springs: the deflection diagonal rises by ks times the nodal area.
    matrices::SlabAssemblyInput w = plate(net);
    w.ks = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    matrices::assembleSlabBand(w, loads, bed);
    const double nodalArea[10] = {0, 0.25, 0.5, 0.25, 0.5, 1.0, 0.5, 0.25, 0.5, 0.25};
    for (int k = 1; k <= 9; ++k) {
        EXPECT_NEAR(bed.A(3 * k - 2, 1) - bare.A(3 * k - 2, 1), w.ks[k] * nodalArea[k], 1e-6) << k;
        EXPECT_EQ(bed.A(3 * k - 1, 1), bare.A(3 * k - 1, 1));
    }

    matrices::SlabAssemblyInput lost = plate(net);
    lost.NV = 1;
    lost.KV = vorna::IntVector{10};
    lost.Fk = vorna::Vector{1, 1, 1};
    PlateNet bigger = net;
    bigger.Nk = 10;
    bigger.XGriD.push_back(5);
    bigger.YGriD.push_back(5);
    EXPECT_THROW(matrices::shareSpringsOutToCorners(bigger, lost.NV, lost.KV, lost.Fk), plat::VbError);
}

// Element loads: a uniform pressure p on the four squares puts p * area on the
// deflections in total, and a group of thickness 0 carries load without stiffness.
TEST(SlabAssembly, ElementLoadsAndPlatesWithoutStiffness) {
    const PlateNet net = fourSquares();
    matrices::SlabAssemblyInput in = plate(net);
    in.ElementLoad.assign(5, 12.0);
    std::vector<double> loads(28, 0.0);
    loads[14] = 3;  // a nodal moment at node 5
    BandSystem b;
    matrices::assembleSlabBand(in, loads, b);
    double vertical = 0;
    for (int k = 1; k <= 9; ++k) vertical += b.Q(3 * k - 2);
    EXPECT_NEAR(vertical, 12.0 * 4, 1e-12);
    EXPECT_NEAR(b.Q(14), 3, 1e-12);  // the inner moments of the four elements cancel
    in.withoutPlateStiffness = true;
    BandSystem loose;
    matrices::assembleSlabBand(in, loads, loose);
    for (int i = 1; i <= 27; ++i) {
        EXPECT_EQ(loose.Q(i), b.Q(i));
        for (int j = 1; j <= loose.Nw; ++j) EXPECT_EQ(loose.A(i, j), 0.0);
    }
}

}  // namespace

namespace {

// The rotation block's band solve four rows at a time against row by row: the
// same bits, with columns beginning at different rows, zero quotients (whose
// rows add no terms) and -0 entries that a term of 0 would turn into +0.
TEST(SlabSoilSystem, BandSolveInFourRowsGivesTheBitsOfRowByRow) {
    uint64_t state = 7;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / 9007199254740992.0 * 2 - 1;
    };
    struct Case {
        int32_t m, kb, start;
    };
    for (const Case& c : {Case{200, 0, 0}, Case{200, 2, 5}, Case{200, 3, 0}, Case{300, 7, 11}, Case{400, 40, 3},
                          Case{40, 40, 0}, Case{45, 40, 1}, Case{1000, 93, 17}}) {
        SCOPED_TRACE("m " + std::to_string(c.m) + ", kb " + std::to_string(c.kb));
        const auto ld = static_cast<size_t>(c.kb) + 1;
        std::vector<double> L(static_cast<size_t>(c.m) * ld);
        for (int32_t r = 0; r < c.m; ++r) {
            L[static_cast<size_t>(r) * ld] = 1.5 + next();
            for (int32_t k = 1; k <= c.kb; ++k) L[static_cast<size_t>(r) * ld + k] = k % 9 == 4 ? 0.0 : 0.2 * next();
        }
        constexpr int32_t columns = 11;
        const int32_t rows = c.m - c.start;
        std::vector<std::vector<double>> a(columns, std::vector<double>(static_cast<size_t>(rows), 0.0));
        std::vector<int32_t> first(columns);
        for (int32_t j = 0; j < columns; ++j) {
            first[static_cast<size_t>(j)] = std::min(c.m - 1, c.start + 3 * j + (j % 3));
            for (int32_t r = first[static_cast<size_t>(j)]; r < c.m; ++r) {
                double& v = a[static_cast<size_t>(j)][static_cast<size_t>(r - c.start)];
                v = r % 7 == 2 || j == 5 ? 0.0 : r % 11 == 3 ? -0.0 : next();
            }
        }
        std::vector<std::vector<double>> b = a;
        std::vector<double*> pa(columns), pb(columns);
        for (int32_t j = 0; j < columns; ++j) {
            pa[static_cast<size_t>(j)] = a[static_cast<size_t>(j)].data();
            pb[static_cast<size_t>(j)] = b[static_cast<size_t>(j)].data();
        }
        const int32_t from = *std::min_element(first.begin(), first.end());
        matrices::detail::bandLowerSolveByRows(L.data(), c.kb, c.m, {pa.data(), first.data(), columns, c.start}, from);
        matrices::detail::bandLowerSolve(L.data(), c.kb, c.m, {pb.data(), first.data(), columns, c.start}, from);
        for (int32_t j = 0; j < columns; ++j)
            EXPECT_EQ(std::memcmp(a[static_cast<size_t>(j)].data(), b[static_cast<size_t>(j)].data(),
                                  sizeof(double) * static_cast<size_t>(rows)),
                      0)
                << "column " << j;
    }
}

// A flexibility whose own settlements are positive and whose lifts stay within
// a hundredth of them: a lift beyond, or a value beyond any number, is refused
// at the first node pair column by column (the node loaded, then the node
// lifted), wherever the columns are checked.
TEST(SoilFlexibility, TheFirstLiftBeyondTheSoilsRoundingIsRefused) {
    const int n = 300;
    Eigen::MatrixXd D(n, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) D(i, j) = i == j ? 2.0 : 1.0 / (1 + std::abs(i - j));
    std::vector<int32_t> order(n + 1);
    std::iota(order.begin(), order.end(), 0);
    EXPECT_NO_THROW(matrices::refuseNegativeFlexibility("SLAB.PD1", D, order));
    Eigen::MatrixXd lifted = D;
    lifted(10, 250) = -0.019;  // within a hundredth of 2
    EXPECT_NO_THROW(matrices::refuseNegativeFlexibility("SLAB.PD1", lifted, order));
    struct Fault {
        int i, j;
        double v;
    };
    const std::vector<std::vector<Fault>> cases = {
        {{100, 40, -0.03}, {150, 40, -1.0}, {5, 41, -1.0}, {2, 290, -1.0}},
        {{2, 290, -1.0}, {260, 199, std::numeric_limits<double>::quiet_NaN()}},
        {{7, 299, std::numeric_limits<double>::infinity()}},
        {{0, 0, -1.0}, {2, 290, -1.0}},  // the own settlement first
    };
    for (const std::vector<Fault>& faults : cases) {
        Eigen::MatrixXd d = D;
        for (const Fault& f : faults) d(f.i, f.j) = f.v;
        Fault first = faults.front();
        for (const Fault& f : faults)
            if (f.j < first.j || (f.j == first.j && f.i < first.i)) first = f;
        const std::string expected = first.i == first.j ? "هبوط العقدة " + std::to_string(first.i + 1) + " تحت حملها"
                                                         : "هبوط العقدة " + std::to_string(first.i + 1) + " تحت حمل العقدة " +
                                                               std::to_string(first.j + 1) + " يساوي";
        try {
            matrices::refuseNegativeFlexibility("SLAB.PD1", d, order);
            ADD_FAILURE() << "not refused: " << expected;
        } catch (const plat::VbError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

// The soil stiffness against its flexibility (symmetric) on a matrix of many
// blocks: the inverse passes, one term changed alone is caught as asymmetry,
// with its opposite as no inverse.
TEST(SoilStiffnessCheck, TheInverseOfManyBlocksPassesAndOneChangedTermIsCaught) {
    const int n = 300;
    Eigen::MatrixXd D(n, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) D(i, j) = i == j ? 2.0 : 1.0 / (1 + std::abs(i - j)) / (1 + 0.001 * ((i + j) % 5));
    const Eigen::MatrixXd K = D.inverse();
    EXPECT_TRUE(matrices::checkSoilStiffness(D, K, {}, false).sound());
    Eigen::MatrixXd one = K;
    one(250, 10) *= 1 + 1e-6;
    const matrices::SoilStiffnessCheck a = matrices::checkSoilStiffness(D, one, {}, false);
    EXPECT_FALSE(a.sound());
    EXPECT_GT(a.asymmetry, a.asymmetryLimit);
    Eigen::MatrixXd pair = K;
    pair(250, 10) *= 1 + 1e-3;
    pair(10, 250) *= 1 + 1e-3;
    const matrices::SoilStiffnessCheck b = matrices::checkSoilStiffness(D, pair, {}, false);
    EXPECT_FALSE(b.sound());
    EXPECT_GT(std::max(b.right / b.residualLimit, b.left / b.leftLimit), 1.0);
    // A pile node: 1 on D's diagonal for the inversion, 0 on K's.
    Eigen::MatrixXd withPile = D;
    withPile(120, 120) = 1;
    Eigen::MatrixXd pileK = withPile.inverse();
    pileK(120, 120) = 0;
    EXPECT_TRUE(matrices::checkSoilStiffness(D, pileK, {120}, false).sound());
    pileK(120, 120) = 1e-3;
    EXPECT_FALSE(matrices::checkSoilStiffness(D, pileK, {120}, false).pileDiagonalsZero);
}

// The check's limits are the bounds of the rounding of an inversion,
// n eps |D|inf |K|inf from the right and n eps |D|1 |K|1 from the left (the
// infinity norm the largest row sum of absolute values, the 1-norm the largest
// column sum), with D's pile diagonals 1 and the excluded nodes out; the
// asymmetry the largest |K(i, j) - K(j, i)|. Unsymmetric flexibilities of
// several orders (one block of columns, several, a last short one), with and
// without piles and nodes kept out.
TEST(SoilStiffnessCheck, LimitsAreTheNormBoundsOfUnsymmetricFlexibilities) {
    struct Case {
        int n;
        std::vector<Eigen::Index> piles;
        bool excluded;
    };
    for (const Case& cs : {Case{7, {}, false}, Case{64, {3}, false}, Case{150, {0, 149}, false},
                           Case{200, {}, true}, Case{131, {17}, true}}) {
        const int n = cs.n;
        Eigen::MatrixXd D(n, n);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                D(i, j) = i == j ? 3.0 + 0.01 * (i % 3) : (1.0 + 0.002 * ((3 * i + j) % 7)) / (1 + std::abs(i - j));
        std::vector<Eigen::Index> kept;
        const Eigen::Index zero = cs.excluded ? n / 2 : -1;  // a node restrained by an antisymmetry
        for (Eigen::Index i = 0; i < n; ++i)
            if (i != zero) kept.push_back(i);
        if (zero >= 0) {
            D.row(zero).setZero();
            D.col(zero).setZero();
        }
        Eigen::MatrixXd inverted = D;  // as the step inverts it
        for (Eigen::Index p : cs.piles) inverted(p, p) = 1;
        Eigen::MatrixXd sub(kept.size(), kept.size());
        for (size_t a = 0; a < kept.size(); ++a)
            for (size_t b = 0; b < kept.size(); ++b) sub(a, b) = inverted(kept[a], kept[b]);
        const Eigen::MatrixXd subInverse = sub.partialPivLu().inverse();
        Eigen::MatrixXd K = Eigen::MatrixXd::Zero(n, n), used = Eigen::MatrixXd::Zero(n, n);
        for (size_t a = 0; a < kept.size(); ++a)
            for (size_t b = 0; b < kept.size(); ++b) {
                K(kept[a], kept[b]) = subInverse(a, b);
                used(kept[a], kept[b]) = inverted(kept[a], kept[b]);
            }
        for (Eigen::Index p : cs.piles) K(p, p) = 0;
        const matrices::SoilStiffnessCheck c = matrices::checkSoilStiffness(D, K, cs.piles, cs.excluded);
        EXPECT_TRUE(c.sound()) << "n " << n;
        const double eps = std::numeric_limits<double>::epsilon(), order = n;
        const double dInf = used.cwiseAbs().rowwise().sum().maxCoeff(), kInf = K.cwiseAbs().rowwise().sum().maxCoeff();
        const double dOne = used.cwiseAbs().colwise().sum().maxCoeff(), kOne = K.cwiseAbs().colwise().sum().maxCoeff();
        EXPECT_NEAR(c.residualLimit, order * eps * dInf * kInf, 1e-12 * c.residualLimit) << "n " << n;
        EXPECT_NEAR(c.leftLimit, order * eps * dOne * kOne, 1e-12 * c.leftLimit) << "n " << n;
        EXPECT_EQ(c.asymmetry, (K - K.transpose()).cwiseAbs().maxCoeff()) << "n " << n;
        const double dAsymmetry = (D - D.transpose()).cwiseAbs().maxCoeff();
        EXPECT_NEAR(c.asymmetryLimit, kInf * order * dAsymmetry * kOne + order * eps * dInf * kInf * K.cwiseAbs().maxCoeff(),
                    1e-12 * c.asymmetryLimit)
            << "n " << n;
        // One term of the inverse off by a part in a million: D K x is no longer x.
        Eigen::MatrixXd off = K;
        off(kept[1], kept[2]) *= 1 + 1e-6;
        EXPECT_FALSE(matrices::checkSoilStiffness(D, off, cs.piles, cs.excluded).sound()) << "n " << n;
    }
}

}  // namespace
