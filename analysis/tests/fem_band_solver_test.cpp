// Band assembly, boundary conditions and the band solver against dense solves.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <random>

#include "analysis/fem/band_kernel.h"
#include "analysis/fem/fem_class.h"
#include "platform/core/interaction.h"

using namespace vorna;

namespace {

// Holds one system twice: A and Q in the 1-based band form that SolveMatrix overwrites, and K and
// q as a zero-based dense copy that stays intact as the reference.
struct BandSystem {
    int n, nb;
    Matrix A;  // rows 0..n+nb-2, columns 0..nb, as the solver expects
    Vector Q;
    Eigen::MatrixXd K;
    Eigen::VectorXd q;
};

// Random symmetric band matrix, diagonally dominant (so SPD) unless told otherwise.
BandSystem randomSystem(int n, int nb, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    // With nb = 1 the bound n + nb - 2 is n - 1, one row short, so n is taken instead; n = 5, nb =
    // 1 gives 5, not 4.
    BandSystem s{n, nb, Matrix(n + nb - 2 < n ? n : n + nb - 2, nb), Vector(n + nb - 1), Eigen::MatrixXd::Zero(n, n),
                 Eigen::VectorXd::Zero(n)};
    for (int r = 1; r <= n; ++r)
        for (int c = r + 1; c <= std::min(n, r + nb - 1); ++c) {
            const double v = u(rng);
            s.K(r - 1, c - 1) = s.K(c - 1, r - 1) = v;
        }
    // Has to follow the off-diagonal loop, since it sums the finished row while its diagonal is
    // still zero. The margin of at least 0.5 over that sum makes K positive definite.
    for (int r = 1; r <= n; ++r) s.K(r - 1, r - 1) = s.K.row(r - 1).cwiseAbs().sum() + 0.5 + std::fabs(u(rng));
    for (int r = 1; r <= n; ++r) {
        // Band column 1 is the diagonal and column c - r + 1 holds the term of row r and column c,
        // so row 3, column 5 goes to A(3, 3). Terms past column n stay zero.
        for (int c = r; c <= std::min(n, r + nb - 1); ++c) s.A(r, c - r + 1) = s.K(r - 1, c - 1);
        s.q(r - 1) = u(rng) * 10.0;
        s.Q(r) = s.q(r - 1);
    }
    return s;
}

// Shifts to zero-based numbering and leaves out the nb - 1 extra entries that Q carries behind
// equation n.
Eigen::VectorXd solution(const Vector& Q, int n) {
    Eigen::VectorXd x(n);
    for (int i = 1; i <= n; ++i) x(i - 1) = Q(i);
    return x;
}

}  // namespace

TEST(BandSolver, MatchesDenseSolveOnRandomSpdBandSystems) {
    struct Case { int n, nb; };
    // The list includes purely diagonal systems (nb = 1) and bands wider than the matrix, such as
    // n = 5 with nb = 9, where band columns 6 to 9 stay zero.
    const Case cases[] = {{1, 1}, {1, 3}, {2, 2}, {5, 1}, {5, 9}, {50, 3}, {60, 7}, {200, 48}, {200, 49},
                          {300, 97}, {400, 130}, {500, 61}};
    unsigned seed = 1;
    for (const Case& c : cases) {
        BandSystem s = randomSystem(c.n, c.nb, seed++);
        FEM_Class fem;
        EXPECT_FALSE(fem.SolveMatrix(c.nb, c.n, s.A, s.Q));
        const Eigen::VectorXd expected = s.K.ldlt().solve(s.q);
        const double err = (solution(s.Q, c.n) - expected).norm() / expected.norm();
        EXPECT_LT(err, 1e-12) << "n=" << c.n << " nb=" << c.nb;
    }
}

TEST(BandSolver, EveryVectorKernelGivesTheSameSolution) {
    for (BandKernel k : {BandKernel::Avx512, BandKernel::Avx2, BandKernel::Sse2}) {
        if (!bandKernelSupported(k)) continue;
        setBandKernel(k);
        for (int nb : {5, 33, 90}) {
            // The seed depends on nb alone, so each supported kernel solves the same three
            // systems.
            BandSystem s = randomSystem(250, nb, 100 + nb);
            FEM_Class fem;
            fem.SolveMatrix(nb, 250, s.A, s.Q);
            const Eigen::VectorXd expected = s.K.ldlt().solve(s.q);
            EXPECT_LT((solution(s.Q, 250) - expected).norm() / expected.norm(), 1e-12) << static_cast<int>(k);
        }
    }
    // The kernel choice outlives the FEM_Class objects, so it is put back for the tests that
    // follow. An ASSERT inside the loops would return before this line.
    setBandKernel(BandKernel::Auto);
}

TEST(BandSolver, LeavesFactorsOfLdlt) {
    // A(n,1) = d_n, A(n,b) = multiplier l(n, n+b-1) of K = U^T D U with unit upper U.
    BandSystem s = randomSystem(120, 60, 7);
    FEM_Class fem;
    fem.SolveMatrix(60, 120, s.A, s.Q);
    // The unit diagonal of U is not stored in the band, whose column 1 holds d, so the identity
    // supplies it.
    Eigen::MatrixXd U = Eigen::MatrixXd::Identity(120, 120);
    Eigen::VectorXd d(120);
    for (int r = 1; r <= 120; ++r) {
        d(r - 1) = s.A(r, 1);
        for (int b = 2; b <= 60 && r + b - 1 <= 120; ++b) U(r - 1, r + b - 2) = s.A(r, b);
    }
    EXPECT_LT((U.transpose() * d.asDiagonal() * U - s.K).norm() / s.K.norm(), 1e-13);
}

TEST(BandSolver, IndefiniteSystemWithoutPivotingStillSolves) {
    // Gauss elimination in the equations' own order handles negative pivots.
    Matrix A(3, 2);
    Vector Q(4);
    // Elimination gives the pivots 1, then 1 - 2 * 2 = -3, then 3 + 1/3. The negative one must be
    // accepted; the solution is (0.4, 0.3, 0.9).
    A(1, 1) = 1; A(1, 2) = 2; A(2, 1) = 1; A(2, 2) = 1; A(3, 1) = 3;
    Q(1) = 1; Q(2) = 2; Q(3) = 3;  // K = [[1,2,0],[2,1,1],[0,1,3]]
    Eigen::Matrix3d K;
    K << 1, 2, 0, 2, 1, 1, 0, 1, 3;
    // The reference is an LU solve here because Eigen's LDLT is meant for semidefinite matrices.
    const Eigen::Vector3d x = K.lu().solve(Eigen::Vector3d(1, 2, 3));
    FEM_Class fem;
    fem.SolveMatrix(2, 3, A, Q);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Q(i + 1), x(i), 1e-12);
}

TEST(BandSolver, UntouchedEquationGetsZeroDisplacement) {
    BandSystem s = randomSystem(40, 5, 3);
    // Equation 17 has no stiffness at all: clear its row and column.
    for (int b = 1; b <= 5; ++b) s.A(17, b) = 0.0;
    // The terms above the diagonal in column 17 belong to earlier rows and run obliquely through
    // the band: A(16, 2), A(15, 3), A(14, 4), A(13, 5).
    for (int b = 2; b <= 5; ++b) s.A(17 - b + 1, b) = 0.0;
    s.K.row(16).setZero();
    s.K.col(16).setZero();
    s.Q(17) = 5.0;  // a load on it is dropped
    // A unit pivot with zero load keeps the dense reference solvable and gives it the same zero at
    // equation 17. It must come after the row and column are cleared.
    s.K(16, 16) = 1.0;
    s.q(16) = 0.0;
    const Eigen::VectorXd expected = s.K.ldlt().solve(s.q);
    FEM_Class fem;
    EXPECT_FALSE(fem.SolveMatrix(5, 40, s.A, s.Q));
    EXPECT_EQ(s.Q(17), 0.0);
    EXPECT_LT((solution(s.Q, 40) - expected).norm(), 1e-12 * expected.norm());
}

// Unlike an equation without any stiffness, which gets zero, the second pivot here vanishes only
// during elimination: k - (-k)(-k)/k = 0.
TEST(BandSolver, MechanismFailsInsteadOfReturningDisplacements) {
    // Two springs in series, free at both ends: K = k[[1,-1],[-1,1]] is singular.
    struct Case { int nb; double k; };
    // The stiffnesses lie ten orders of magnitude apart, so a fixed absolute limit on the pivot
    // would not serve all cases.
    for (const Case c : {Case{2, 1.0}, Case{2, 3e7}, Case{5, 1e-3}}) {
        Matrix A(2 + c.nb - 2 < 2 ? 2 : 2 + c.nb - 2, c.nb);
        Vector Q(2 + c.nb - 1);
        A(1, 1) = c.k; A(1, 2) = -c.k; A(2, 1) = c.k;
        Q(1) = 1.0;
        FEM_Class fem;
        try {
            fem.SolveMatrix(c.nb, 2, A, Q);
            FAIL() << "mechanism not reported";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDivisionByZero);
        }
    }
}

// Q ends at 2 in the first call and has no place for equation 3; in the second, nb = 3 asks for a
// band column that A lacks.
TEST(BandSolver, RejectsArraysSmallerThanTheSystem) {
    Matrix A(3, 2);
    Vector Q(2);
    FEM_Class fem;
    EXPECT_THROW(fem.SolveMatrix(2, 3, A, Q), plat::VbError);
    Vector Q4(4);
    EXPECT_THROW(fem.SolveMatrix(3, 3, A, Q4), plat::VbError);
}

TEST(BandSolver, CancelStopsTheSolve) {
    plat::ScriptedInteraction ui;
    // Declared after ui, so it is destroyed first and never outlives the interaction it refers to.
    plat::ScopedInteraction guard(ui);
    ui.cancelWaitAfter(1);
    ui.beginWait("", "", 100);
    BandSystem s = randomSystem(100, 5, 9);
    FEM_Class fem;
    EXPECT_TRUE(fem.SolveMatrix(5, 100, s.A, s.Q));
}

TEST(BandSolver, ProgressReportsStepsUpToTheLastEquation) {
    std::vector<int> values;
    std::vector<std::string> steps, times;
    BandSystem s = randomSystem(200, 10, 4);
    FEM_Class fem;
    fem.hooks().progress = [&](int v, int, const std::string& step, const std::string& time) {
        values.push_back(v);
        steps.push_back(step);
        times.push_back(time);
    };
    fem.SolveMatrix(10, 200, s.A, s.Q, true);
    // Must be an ASSERT: front(), back() and times[1] below need two entries.
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values.front(), 1);
    EXPECT_EQ(values.back(), 200);
    EXPECT_EQ(steps.back(), "ن = 200 من 200 خطوة");
    EXPECT_EQ(times.front(), "");  // hidden at the first step
    EXPECT_EQ(times.back(), "");   // and at the last
    // Only the beginning is compared, because the remaining time itself varies from run to run.
    EXPECT_EQ(times[1].rfind("الزمن المتبقي = ", 0), 0u);
}

TEST(BandSolver, PrescribedValuesAreImposedExactly) {
    const int n = 80, nb = 9;
    BandSystem s = randomSystem(n, nb, 11);
    const int eqs[] = {1, 2, 40, 79, 80};
    const double vals[] = {0.5, -1.0, 0.0, 2.0, 0.25};
    IntVector NS(5);
    Vector AufL(5);
    for (int i = 0; i < 5; ++i) { NS(i + 1) = eqs[i]; AufL(i + 1) = vals[i]; }
    FEM_Class fem;
    // Changes A and Q, so it has to run before the solve; K and q keep the unconstrained system
    // for the residual.
    EXPECT_FALSE(fem.SetBoundaryToMatrix(nb, 5, s.A, s.Q, AufL, NS));
    EXPECT_FALSE(fem.SolveMatrix(nb, n, s.A, s.Q));
    const Eigen::VectorXd x = solution(s.Q, n);
    const Eigen::VectorXd residual = s.K * x - s.q;
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(x(eqs[i] - 1), vals[i], 1e-14);
    // Equilibrium with the original loads holds at the free equations only. At a constrained one
    // the residual is the reaction, so those are skipped.
    for (int r = 1; r <= n; ++r)
        if (std::find(std::begin(eqs), std::end(eqs), r) == std::end(eqs)) {
            EXPECT_NEAR(residual(r - 1), 0.0, 1e-11) << r;
        }
}

TEST(Assembly, AddsUpperHalfOnlyAndRejectsTermsOutsideTheBand) {
    FEM_Class fem;
    Matrix SK(4, 4);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) SK(r, c) = r <= c ? 10 * r + c : -999;  // lower half is junk
    Matrix A(4, 4);
    fem.GlobalStiffnessMatrix(A, SK, 2, 2, IntVector{1, 2});
    for (int r = 1; r <= 4; ++r)
        for (int b = 1; b <= 4; ++b) EXPECT_EQ(A(r, b), r + b - 1 <= 4 ? 10 * r + (r + b - 1) : 0) << r << "," << b;

    // Nodes in reverse order: local freedoms 1,2 -> equations 3,4; 3,4 -> 1,2.
    Matrix sym(4, 4);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) sym(r, c) = 10 * std::min(r, c) + std::max(r, c);
    Matrix B(4, 4);
    fem.GlobalStiffnessMatrix(B, sym, 2, 2, IntVector{2, 1});
    EXPECT_EQ(B(3, 1), 11); EXPECT_EQ(B(3, 2), 12); EXPECT_EQ(B(4, 1), 22);
    EXPECT_EQ(B(1, 1), 33); EXPECT_EQ(B(1, 2), 34); EXPECT_EQ(B(2, 1), 44);
    // Local freedoms 1 and 3 become equations 3 and 1. The term moves to the upper half as row 1,
    // band column 3, and keeps its value 13.
    EXPECT_EQ(B(1, 3), 13); EXPECT_EQ(B(2, 3), 24);

    Matrix narrow(4, 2);
    narrow(1, 1) = 7.0;
    try {
        fem.GlobalStiffnessMatrix(narrow, SK, 2, 2, IntVector{1, 2});
        FAIL();
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrSubscriptOutOfRange);
    }
    // The element is rejected as a whole: had its first term been added before the error,
    // narrow(1, 1) would be 7 + 11 = 18.
    for (int r = 0; r <= 4; ++r)
        for (int b = 0; b <= 2; ++b) EXPECT_EQ(narrow(r, b), r == 1 && b == 1 ? 7.0 : 0.0);
}

TEST(Assembly, LoadVectorAndSprings) {
    FEM_Class fem;
    Vector Q(6), BE{1, 2, 3, 4, 5, 6};
    fem.GlobalLoadVector(Q, BE, 3, 2, IntVector{2, 1});
    EXPECT_EQ(Q(4), 1); EXPECT_EQ(Q(6), 3); EXPECT_EQ(Q(1), 4); EXPECT_EQ(Q(3), 6);

    Matrix ST(6, 6);
    // Springs on nodes 7 and 1; the element holds nodes 1 and 2.
    fem.AdditionalStiffness(3.0, 2.0, 2.0, IntVector{7, 1}, Vector{9, 9, 9, 1, 2, 3}, IntVector{1, 2}, ST);
    // The values 9 belong to node 7, which the element does not hold, so none of them may show up.
    // Node 1 adds to the diagonal only.
    EXPECT_EQ(ST(1, 1), 1); EXPECT_EQ(ST(2, 2), 2); EXPECT_EQ(ST(3, 3), 3);
    EXPECT_EQ(ST(4, 4), 0); EXPECT_EQ(ST(1, 2), 0);
}

TEST(Assembly, BandWidthCoversElementsAndBeams) {
    FEM_Class fem;
    int nw = -1;
    EXPECT_FALSE(fem.GetBandWidth(nw, 0, IntVector(0), Array2<int>(0, 4)));
    EXPECT_EQ(nw, 3);
    Array2<int> corner(2, 4);
    IntVector type{4, 3};
    const int quad[] = {1, 2, 6, 5}, tri[] = {2, 3, 7};
    for (int k = 1; k <= 4; ++k) corner(1, k) = quad[k - 1];
    for (int k = 1; k <= 3; ++k) corner(2, k) = tri[k - 1];
    fem.GetBandWidth(nw, 2, type, corner);
    // Both elements span 5 node numbers (6 - 1 and 7 - 2). The triangle's unused fourth corner is
    // zero and must not count, or 7 - 0 would give 24.
    EXPECT_EQ(nw, 3 * (5 + 1));
    IntVector s{1, 3}, e{2, 12};  // a beam that no element side carries
    fem.GetBandWidth(nw, 2, type, corner, 2, &s, &e);
    // The beam from node 3 to node 12 spans 9 and now governs: 3 * 10 = 30.
    EXPECT_EQ(nw, 3 * (9 + 1));
    IntVector five{5};
    EXPECT_THROW(fem.GetBandWidth(nw, 1, five, corner), plat::VbError);
}

TEST(Boundary, StringsBecomeConstraintsInMetres) {
    FEM_Class fem;
    // Two nodes (5 and 2), three freedoms, two displacements in centimetres.
    Array1<std::string> De{"2.5", "F", "0.1", "abc", "", "f"};
    int NF = 0;
    IntVector NS;
    Vector AufL;
    fem.SetBoundaryInSystem(3, 2, 2, IntVector{5, 2}, De, NF, NS, AufL);
    ASSERT_EQ(NF, 5);
    // Node 5 starts at equation 3 * 4 + 1 = 13, and 14 is missing because "F" marks a free
    // displacement. Lower-case "f", like "abc" and the empty string, counts as a constraint of
    // value zero.
    const int eq[] = {13, 15, 4, 5, 6};
    const double val[] = {0.025, 0.1, 0.0, 0.0, 0.0};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(NS(i), eq[i - 1]);
        EXPECT_NEAR(AufL(i), val[i - 1], 1e-15);
    }
    EXPECT_EQ(De(3), "0.1");  // rotation taken as it is
    // The strings were rewritten: a second call divides again.
    fem.SetBoundaryInSystem(3, 2, 2, IntVector{5, 2}, De, NF, NS, AufL);
    // 0.025 is divided by 100 once more, so a caller must convert each set of strings only once.
    EXPECT_NEAR(AufL(1), 0.00025, 1e-17);
}

TEST(Boundary, RepeatedConstraintsKeepTheFirstValue) {
    FEM_Class fem;
    int NF = 4;
    IntVector NS{3, 7, 3, 7};
    Vector AufL{0.5, 0.0, 0.0, 1.0};
    fem.RemoveRepeatedConstraints(NF, NS, AufL);
    ASSERT_EQ(NF, 2);
    EXPECT_EQ(NS(1), 3); EXPECT_EQ(AufL(1), 0.5);
    EXPECT_EQ(NS(2), 7); EXPECT_EQ(AufL(2), 0.0);
    // NF alone says how many entries count; the vectors still hold data here.
    NF = 0;
    fem.RemoveRepeatedConstraints(NF, NS, AufL);
    EXPECT_EQ(NF, 0);
}

TEST(Progress, DefaultHooksReportThroughTheInteraction) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction guard(ui);
    ui.beginWait("", "", 3);
    FEM_Class fem;
    fem.setProgressMaximum(3);
    for (int v = 1; v <= 3; ++v) {
        // A separate variable keeps the loop counter out of the call's reach.
        int value = v;
        fem.ProgressBarValue(value);
    }
    EXPECT_EQ(ui.progressLog(), (std::vector<int>{1, 2, 3}));
    const auto& log = ui.statusLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "  ن = 1 من 3 خطوة"), log.end());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "");  // cleared at the last step
}

TEST(Boundary, CancelWhileImposingConstraints) {
    BandSystem s = randomSystem(10, 3, 5);
    FEM_Class fem;
    int polls = 0;
    // Answers yes at the second poll only. The final count of 2 shows that no further poll follows
    // a cancel.
    fem.hooks().cancelRequested = [&] { return ++polls == 2; };
    IntVector NS{1, 5};
    Vector AufL{0.1, 0.2};
    EXPECT_TRUE(fem.SetBoundaryToMatrix(3, 2, s.A, s.Q, AufL, NS));
    EXPECT_EQ(polls, 2);
}
