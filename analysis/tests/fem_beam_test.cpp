// Grid beams, plane-frame members and the plane-stress triangle against
// closed-form beam and elasticity results.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/fem/fem_class.h"

using namespace vorna;

namespace {

// Solves K u = f for a small system given as a band matrix with constraints (value 0).
Vector solve(FEM_Class& fem, Matrix& A, Vector& Q, int nw, int neq, std::initializer_list<int> fixed) {
    int NF = 0;
    IntVector NS;
    Vector AufL;
    for (int eq : fixed) {
        ++NF;
        NS.redimPreserve(NF);
        AufL.redimPreserve(NF);
        NS(NF) = eq;
    }
    fem.SetBoundaryToMatrix(nw, NF, A, Q, AufL, NS);
    EXPECT_FALSE(fem.SolveMatrix(nw, neq, A, Q));
    return Q;
}

double maxForce(const Matrix& K, const Vector& u, int n) {
    double m = 0;
    for (int r = 1; r <= n; ++r) {
        double f = 0;
        for (int c = 1; c <= n; ++c) f += K(r, c) * u(c);
        m = std::max(m, std::fabs(f));
    }
    return m;
}

struct Girder {
    Vector X, Y, Em{2.0e7}, In{0.03}, G{8.0e6}, J{0.01};
};

// Girder stiffness and load between two points (nodes 1, 2).
void girder(FEM_Class& fem, double x1, double y1, double x2, double y2, double q, Matrix& ST, Vector& UG) {
    Girder g;
    g.X = Vector{x1, x2};
    g.Y = Vector{y1, y2};
    double EI, GJ, XD, YD, F1, F2, L, SI, CO, S2, C2, CS;
    Matrix TR;
    fem.BeamData(1, 2, 1, g.Em, g.In, g.G, g.J, g.X, g.Y, EI, GJ, XD, YD);
    fem.TransformationMatrix(TR, XD, YD, EI, GJ, F1, F2, L, SI, CO, S2, C2, CS);
    fem.BeamStiffness(ST, F1, F2, L, SI, CO, S2, C2, CS);
    fem.BeamLoadVector(UG, TR, q, L);
}

}  // namespace

TEST(GridBeam, GirderAlongXTakesBendingOnTheXSlope) {
    FEM_Class fem;
    Matrix ST;
    Vector UG;
    girder(fem, 1, 2, 5, 2, 3.0, ST, UG);
    const double EI = 2.0e7 * 0.03, GJ = 8.0e6 * 0.01, L = 4;
    EXPECT_NEAR(ST(1, 1), 12 * EI / (L * L * L), 1e-6);
    EXPECT_NEAR(ST(1, 2), 6 * EI / (L * L), 1e-6);
    EXPECT_NEAR(ST(2, 2), 4 * EI / L, 1e-6);
    EXPECT_NEAR(ST(2, 5), 2 * EI / L, 1e-6);
    EXPECT_NEAR(ST(3, 3), GJ / L, 1e-6);
    EXPECT_NEAR(ST(3, 6), -GJ / L, 1e-6);
    EXPECT_NEAR(ST(2, 3), 0.0, 1e-6);
    // Fixed-end loads: qL/2 per node, end moments +-qL^2/12 on the x slope.
    EXPECT_NEAR(UG(1), 3.0 * L / 2, 1e-12);
    EXPECT_NEAR(UG(4), 3.0 * L / 2, 1e-12);
    EXPECT_NEAR(UG(2), 3.0 * L * L / 12, 1e-12);
    EXPECT_NEAR(UG(5), -3.0 * L * L / 12, 1e-12);
    EXPECT_NEAR(UG(3), 0.0, 1e-12);
}

TEST(GridBeam, GirderAlongYTakesBendingOnTheYSlope) {
    FEM_Class fem;
    Matrix ST;
    Vector UG;
    girder(fem, 0, 0, 0, 2, 1.0, ST, UG);
    const double EI = 2.0e7 * 0.03, GJ = 8.0e6 * 0.01, L = 2;
    EXPECT_NEAR(ST(3, 3), 4 * EI / L, 1e-6);
    EXPECT_NEAR(ST(2, 2), GJ / L, 1e-6);
    EXPECT_NEAR(ST(1, 3), 6 * EI / (L * L), 1e-6);
    EXPECT_NEAR(UG(3), L * L / 12, 1e-12);
}

TEST(GridBeam, ReversedGirderExchangesNodeBlocksAndRigidStatesAreFree) {
    FEM_Class fem;
    Matrix ST, RS;
    Vector UG, RG;
    girder(fem, 0.5, -1, 3.5, 3, 2.0, ST, UG);
    girder(fem, 3.5, 3, 0.5, -1, 2.0, RS, RG);
    auto swapped = [](int i) { return i <= 3 ? i + 3 : i - 3; };
    for (int r = 1; r <= 6; ++r) {
        EXPECT_NEAR(RG(swapped(r)), UG(r), 1e-12);
        for (int c = 1; c <= 6; ++c) EXPECT_NEAR(RS(swapped(r), swapped(c)), ST(r, c), 1e-6);
    }
    EXPECT_NEAR(UG(1) + UG(4), 2.0 * 5.0, 1e-12);
    const double x[] = {0.5, 3.5}, y[] = {-1, 3};
    for (int mode = 0; mode < 3; ++mode) {
        Vector u(6);
        for (int n = 0; n < 2; ++n) {
            u(3 * n + 1) = mode == 0 ? 1 : (mode == 1 ? x[n] : y[n]);
            u(3 * n + 2) = mode == 1 ? 1 : 0;
            u(3 * n + 3) = mode == 2 ? 1 : 0;
        }
        EXPECT_LT(maxForce(ST, u, 6), 1e-6);
    }
}

TEST(GridBeam, AssembledGirdersMatchBeamFormulas) {
    // Three nodes on a line at 30 degrees, two girders of length L/2.
    const double L = 6.0, c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    Vector XG{0, c * L / 2, c * L}, YG{0, s * L / 2, s * L};
    Vector Em{2.0e7}, In{0.03}, G{8.0e6}, J{0.01};
    const double EI = 2.0e7 * 0.03;
    IntVector ns{1, 2}, ne{2, 3}, ty{1, 1};
    struct Case { const char* name; double q, P; std::initializer_list<int> fixed; double expected; int node; };
    const double q = 5.0, P = 7.0;
    const Case cases[] = {
        // cantilever, tip load: w = P L^3 / (3 EI)
        {"cantilever P", 0.0, P, {1, 2, 3}, P * L * L * L / (3 * EI), 3},
        // cantilever, uniform load: w = q L^4 / (8 EI)
        {"cantilever q", q, 0.0, {1, 2, 3}, q * L * L * L * L / (8 * EI), 3},
        // clamped both ends, uniform load: midspan w = q L^4 / (384 EI)
        {"clamped q", q, 0.0, {1, 2, 3, 7, 8, 9}, q * L * L * L * L / (384 * EI), 2},
    };
    for (const Case& k : cases) {
        FEM_Class fem;
        const int nw = 6, neq = 9;
        Matrix A(neq + nw - 2, nw);
        Vector Q(neq + nw - 1);
        EXPECT_FALSE(fem.SetBeamStiffnessMatrix(ns, ne, ty, Em, In, G, J, XG, YG, 2, Vector{k.q, k.q}, Q, A));
        Q(7) += k.P;
        Vector u = solve(fem, A, Q, nw, neq, k.fixed);
        EXPECT_NEAR(u(3 * (k.node - 1) + 1), k.expected, 1e-9 * k.expected + 1e-15) << k.name;
    }
}

TEST(GridBeam, TorsionOfACantilever) {
    // Twist = T L / GJ about the girder's axis (along y: the x slope).
    FEM_Class fem;
    Vector XG{0, 0}, YG{0, 4};
    Matrix A(6 + 6 - 2, 6);
    Vector Q(6 + 6 - 1);
    fem.SetBeamStiffnessMatrix(IntVector{1}, IntVector{2}, IntVector{1}, Vector{2e7}, Vector{0.03}, Vector{8e6},
                               Vector{0.01}, XG, YG, 1, Vector{0.0}, Q, A);
    Q(5) = 3.0;
    Vector u = solve(fem, A, Q, 6, 6, {1, 2, 3});
    EXPECT_NEAR(u(5), 3.0 * 4 / (8e6 * 0.01), 1e-12);
}

TEST(GridBeam, BentArmTwistsTheClampedArmInEveryDirection) {
    // Clamped arm A-B of length a, free arm B-C of length b at a right angle,
    // load P at C: w_C = P a^3 / (3 EI) + P b^3 / (3 EI) + P a b^2 / GJ
    // (the arm B-C's moment P b twists A-B).
    const double a = 3.0, b = 2.0, P = 7.0, EI = 2.0e7 * 0.03, GJ = 8.0e6 * 0.01;
    const double expected = P * a * a * a / (3 * EI) + P * b * b * b / (3 * EI) + P * a * b * b / GJ;
    for (double degrees : {0.0, 30.0, 90.0, 135.0, 250.0}) {
        const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
        Vector XG{0, a * c, a * c - b * s}, YG{0, a * s, a * s + b * c};
        FEM_Class fem;
        const int nw = 6, neq = 9;
        Matrix A(neq + nw - 2, nw);
        Vector Q(neq + nw - 1);
        EXPECT_FALSE(fem.SetBeamStiffnessMatrix(IntVector{1, 2}, IntVector{2, 3}, IntVector{1, 1}, Vector{2.0e7},
                                                Vector{0.03}, Vector{8.0e6}, Vector{0.01}, XG, YG, 2,
                                                Vector{0.0, 0.0}, Q, A));
        Q(7) = P;
        Vector u = solve(fem, A, Q, nw, neq, {1, 2, 3});
        EXPECT_NEAR(u(7), expected, 1e-9 * expected) << degrees;
    }
}

TEST(GridBeam, CancelAndZeroLength) {
    FEM_Class fem;
    Matrix A(6, 6);
    Vector Q(6);
    int polls = 0;
    fem.hooks().cancelRequested = [&] { return ++polls >= 1; };
    EXPECT_TRUE(fem.SetBeamStiffnessMatrix(IntVector{1}, IntVector{2}, IntVector{1}, Vector{1}, Vector{1}, Vector{1},
                                           Vector{1}, Vector{0, 1}, Vector{0, 0}, 1, Vector{0.0}, Q, A));
    EXPECT_EQ(A(1, 1), 0.0);
    FEM_Class plain;
    plain.hooks().cancelRequested = nullptr;
    EXPECT_FALSE(plain.SetBeamStiffnessMatrix(IntVector{}, IntVector{}, IntVector{}, Vector{1}, Vector{1}, Vector{1},
                                              Vector{1}, Vector{0}, Vector{0}, 0, Vector{}, Q, A));
    EXPECT_THROW(plain.SetBeamStiffnessMatrix(IntVector{1}, IntVector{2}, IntVector{1}, Vector{1}, Vector{1},
                                              Vector{1}, Vector{1}, Vector{1, 1}, Vector{2, 2}, 1, Vector{0.0}, Q, A),
                 plat::VbError);
}

// --- plane frame

TEST(PlaneFrame, MemberAlongXHasTheTextbookTerms) {
    FEM_Class fem;
    Matrix ST;
    const double EI = 500, EA = 9000, L = 2.5;
    fem.BeamPlaneStiffness(ST, 0, EI, EA, L, 1.0, 0.0);
    EXPECT_NEAR(ST(1, 1), EA / L, 1e-9);
    EXPECT_NEAR(ST(2, 2), 12 * EI / (L * L * L), 1e-9);
    EXPECT_NEAR(ST(2, 3), -6 * EI / (L * L), 1e-9);
    EXPECT_NEAR(ST(3, 3), 4 * EI / L, 1e-9);
    EXPECT_NEAR(ST(3, 6), 2 * EI / L, 1e-9);
    fem.BeamPlaneStiffness(ST, 3, EI, EA, L, 1.0, 0.0);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c) {
            const bool axial = (r == 1 || r == 4) && (c == 1 || c == 4);
            EXPECT_NEAR(ST(r, c), axial ? (r == c ? EA / L : -EA / L) : 0.0, 1e-9);
        }
}

TEST(PlaneFrame, RigidStatesGiveNoForcesWithAnyHinges) {
    FEM_Class fem;
    const double x1 = 1, y1 = 2, x2 = 4, y2 = 6, L = 5, co = 3.0 / 5, si = 4.0 / 5;
    for (double g : {0.0, 1.0, 2.0, 3.0}) {
        Matrix ST;
        fem.BeamPlaneStiffness(ST, g, 700, 9000, L, co, si);
        const double phi = 0.01;
        const Vector states[] = {Vector{1, 0, 0, 1, 0, 0}, Vector{0, 1, 0, 0, 1, 0},
                                 Vector{-phi * y1, phi * x1, -phi, -phi * y2, phi * x2, -phi}};
        for (const Vector& u : states) EXPECT_LT(maxForce(ST, u, 6), 1e-9) << "G=" << g;
    }
}

TEST(PlaneFrame, TransformationTurnsIntoMemberAxes) {
    FEM_Class fem;
    Matrix TR;
    fem.PlaneTransformationMatrix(TR, 0.6, 0.8);
    // u' = CO u + SI v, v' = -SI u + CO v for the global (0.6, 0.8) direction.
    EXPECT_NEAR(TR(1, 1) * 0.6 + TR(1, 2) * 0.8, 1.0, 1e-15);
    EXPECT_NEAR(TR(2, 1) * 0.6 + TR(2, 2) * 0.8, 0.0, 1e-15);
    EXPECT_EQ(TR(3, 3), 1.0);
    EXPECT_EQ(TR(6, 6), 1.0);
    EXPECT_NEAR(TR(4, 5), 0.8, 1e-15);
}

TEST(PlaneFrame, LoadSharesFollowTheHinges) {
    // Fixed-fixed: qL/2 and qL^2/12; hinge at one end (propped cantilever):
    // 3/8 qL at the hinge, 5/8 qL and qL^2/8 at the fixed end; rotations clockwise.
    FEM_Class fem;
    const double q = 4.0, L = 3.0;
    struct Case { int ig; double f1, m1, f2, m2; };
    const Case cases[] = {{0, 0.5, 1.0 / 12, 0.5, -1.0 / 12}, {1, 3.0 / 8, 0, 5.0 / 8, -1.0 / 8},
                          {2, 5.0 / 8, 1.0 / 8, 3.0 / 8, 0}, {3, 0.5, 0, 0.5, 0}, {7, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        Vector QK;
        fem.BeamPlaneLoadVector(QK, 0.0, q, L, 0.0, c.ig);  // horizontal member, load downward
        EXPECT_NEAR(QK(1), 0.0, 1e-12);
        EXPECT_NEAR(QK(2), -c.f1 * q * L, 1e-12) << c.ig;
        EXPECT_NEAR(QK(3), c.m1 * q * L * L, 1e-12) << c.ig;
        EXPECT_NEAR(QK(5), -c.f2 * q * L, 1e-12) << c.ig;
        EXPECT_NEAR(QK(6), c.m2 * q * L * L, 1e-12) << c.ig;
    }
    Vector QK;
    fem.BeamPlaneLoadVector(QK, 2.0, 5.0, 0.0, 3.0, 0);  // vertical member: no share of Py
    EXPECT_EQ(QK(2), 0.0);
    EXPECT_NEAR(QK(1), 3.0, 1e-12);
}

TEST(PlaneFrame, CantileverAndProppedCantileverDeflections) {
    FEM_Class fem;
    const double EI = 800, EA = 1e6, L = 2.0, P = 3.0;
    // Cantilever along x, clamped at node 1, load P downward at the tip:
    // v = -P L^3 / (3 EI), clockwise rotation P L^2 / (2 EI).
    {
        Matrix ST, A(6 + 6 - 2, 6);
        Vector Q(6 + 6 - 1);
        fem.BeamPlaneStiffness(ST, 0, EI, EA, L, 1, 0);
        fem.GlobalStiffnessMatrix(A, ST, 3, 2, IntVector{1, 2});
        Q(5) = -P;
        Vector u = solve(fem, A, Q, 6, 6, {1, 2, 3});
        EXPECT_NEAR(u(5), -P * L * L * L / (3 * EI), 1e-12);
        EXPECT_NEAR(u(6), P * L * L / (2 * EI), 1e-12);
    }
    // Hinge at the start, pinned there and clamped at the end, uniform load:
    // the hinge rotation has no stiffness and is set to 0; reactions 3/8 qL, 5/8 qL.
    {
        const double q = 2.0;
        Matrix ST, A(6 + 6 - 2, 6);
        Vector QK, Q(6 + 6 - 1);
        fem.BeamPlaneStiffness(ST, 1, EI, EA, L, 1, 0);
        fem.BeamPlaneLoadVector(QK, 0, q, L, 0, 1);
        fem.GlobalStiffnessMatrix(A, ST, 3, 2, IntVector{1, 2});
        fem.GlobalLoadVector(Q, QK, 3, 2, IntVector{1, 2});
        Vector u = solve(fem, A, Q, 6, 6, {1, 2, 4, 5, 6});
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(u(i), 0.0);
        EXPECT_NEAR(-QK(2) / (q * L), 3.0 / 8, 1e-15);
        EXPECT_NEAR(-QK(5) / (q * L), 5.0 / 8, 1e-15);
    }
}

// --- plane stress

TEST(PlaneStress, RowsVanishForRigidStatesAndEnergyOfConstantStrain) {
    FEM_Class fem;
    Vector X{0.2, 2.1, 0.7}, Y{0.1, 0.5, 1.9};
    const double area = 0.5 * ((X(2) - X(1)) * (Y(3) - Y(1)) - (X(3) - X(1)) * (Y(2) - Y(1)));
    const double e = 3e4, t = 0.2, nu = 0.25;
    Matrix SK;
    fem.SetStressElementStiffness(SK, X, Y, e, t, nu, area);
    const double phi = 1e-3;
    const Vector rigid[] = {Vector{1, 0, 1, 0, 1, 0}, Vector{0, 1, 0, 1, 0, 1},
                            Vector{-phi * Y(1), phi * X(1), -phi * Y(2), phi * X(2), -phi * Y(3), phi * X(3)}};
    for (const Vector& u : rigid) EXPECT_LT(maxForce(SK, u, 6), 1e-9);
    // u = ex x: U = 1/2 E t/(1-nu^2) ex^2 A; u = g y: U = 1/2 G t g^2 A.
    auto energy = [&](const Vector& u) {
        double s = 0;
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 6; ++c) s += u(r) * SK(r, c) * u(c);
        return 0.5 * s;
    };
    const double ex = 1e-3, g = 2e-3;
    EXPECT_NEAR(energy(Vector{ex * X(1), 0, ex * X(2), 0, ex * X(3), 0}), 0.5 * e * t / (1 - nu * nu) * ex * ex * area,
                1e-12);
    EXPECT_NEAR(energy(Vector{g * Y(1), 0, g * Y(2), 0, g * Y(3), 0}), 0.5 * e * t / (2 * (1 + nu)) * g * g * area,
                1e-12);
}

TEST(PlaneStress, PatchOfTrianglesReproducesALinearField) {
    // Square with a free inner node, four triangles; boundary nodes get a linear
    // displacement field, the inner node must follow it exactly.
    FEM_Class fem;
    Vector XG{0, 2, 2, 0, 0.8}, YG{0, 0, 2, 2, 1.1};
    const int tris[4][3] = {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}};
    const int nw = 3 * (4 + 1), neq = 10;
    Matrix A(neq + nw - 2, nw);
    Vector Q(neq + nw - 1);
    for (const auto& t : tris) {
        Vector X(3), Y(3);
        IntVector nodes(3);
        for (int k = 1; k <= 3; ++k) {
            nodes(k) = t[k - 1];
            X(k) = XG(nodes(k));
            Y(k) = YG(nodes(k));
        }
        const double area = 0.5 * ((X(2) - X(1)) * (Y(3) - Y(1)) - (X(3) - X(1)) * (Y(2) - Y(1)));
        Matrix SK;
        fem.SetStressElementStiffness(SK, X, Y, 2e4, 0.3, 0.2, area);
        fem.GlobalStiffnessMatrix(A, SK, 2, 3, nodes);
    }
    auto ux = [](double x, double y) { return 0.001 + 0.002 * x - 0.0005 * y; };
    auto vy = [](double x, double y) { return -0.002 + 0.0007 * x + 0.0015 * y; };
    int NF = 8;
    IntVector NS(8);
    Vector AufL(8);
    for (int n = 1; n <= 4; ++n) {
        NS(2 * n - 1) = 2 * n - 1;
        AufL(2 * n - 1) = ux(XG(n), YG(n));
        NS(2 * n) = 2 * n;
        AufL(2 * n) = vy(XG(n), YG(n));
    }
    fem.SetBoundaryToMatrix(nw, NF, A, Q, AufL, NS);
    fem.SolveMatrix(nw, neq, A, Q);
    EXPECT_NEAR(Q(9), ux(0.8, 1.1), 1e-14);
    EXPECT_NEAR(Q(10), vy(0.8, 1.1), 1e-14);
}

TEST(PlaneStress, DegenerateAreaFails) {
    FEM_Class fem;
    Matrix SK;
    Vector X{0, 1, 2}, Y{0, 0, 0};
    EXPECT_THROW(fem.SetStressElementStiffness(SK, X, Y, 1, 1, 0.2, 0.0), plat::VbError);
    EXPECT_THROW(fem.SetStressElementStiffness(SK, X, Y, 1, 1, 0.2, -1.0), plat::VbError);
}
