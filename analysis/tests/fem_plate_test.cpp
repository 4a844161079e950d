// Plate-bending elements: patch tests on single elements and convergence of
// small nets to the classical plate solutions (Timoshenko & Woinowsky-Krieger).
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <functional>

#include "analysis/fem/discrete_kirchhoff.h"
#include "analysis/fem/fem_class.h"

using namespace vorna;

namespace {

constexpr double kNu = 0.3;
constexpr double kE = 12.0 * (1.0 - kNu * kNu);  // with T = 1: D = 1
constexpr double kD = 1.0;

struct Deflection {
    std::function<double(double, double)> w, wx, wy;
};

// Corner values (w, dw/dx, dw/dy) of a deflection field.
Vector cornerValues(const Vector& X, const Vector& Y, int corners, const Deflection& f) {
    Vector u(3 * corners);
    for (int i = 1; i <= corners; ++i) {
        u(3 * i - 2) = f.w(X(i), Y(i));
        u(3 * i - 1) = f.wx(X(i), Y(i));
        u(3 * i) = f.wy(X(i), Y(i));
    }
    return u;
}

double energy(const Matrix& K, const Vector& u, int n) {
    double e = 0;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) e += u(r) * K(r, c) * u(c);
    return 0.5 * e;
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

struct Element {
    const char* name;
    Vector X, Y;
    int corners;
    double area;
};

// The rectangle 2 x 1.5 from (0.3, -0.2), turned by degrees about that corner.
Element turnedRectangle(double degrees) {
    const double t = degrees * std::acos(-1.0) / 180, c = std::cos(t), s = std::sin(t);
    const double xi[4] = {0, 2, 2, 0}, eta[4] = {0, 0, 1.5, 1.5};
    Vector X(4), Y(4);
    for (int k = 0; k < 4; ++k) {
        X(k + 1) = 0.3 + c * xi[k] - s * eta[k];
        Y(k + 1) = -0.2 + s * xi[k] + c * eta[k];
    }
    return {"turned rectangle", X, Y, 4, 3.0};
}

std::vector<Element> elements() {
    // A quadrilateral that is no rectangle: its area by the shoelace formula.
    const Vector qx{0.0, 2.0, 1.7, 0.2}, qy{0.0, 0.2, 1.6, 1.2};
    double quadArea = 0;
    for (int k = 1; k <= 4; ++k) quadArea += 0.5 * (qx(k) * qy(k % 4 + 1) - qx(k % 4 + 1) * qy(k));
    return {{"rectangle", Vector{0.3, 2.3, 2.3, 0.3}, Vector{-0.2, -0.2, 1.3, 1.3}, 4, 3.0},
            {"triangle", Vector{0.1, 2.0, 0.6}, Vector{-0.4, 0.3, 1.5}, 3, 0.5 * ((1.9 * 1.9) - (0.5 * 0.7))},
            turnedRectangle(30),
            {"quadrilateral", qx, qy, 4, quadArea}};
}

}  // namespace

TEST(PlatePatch, RigidBodyStatesGiveNoForces) {
    const Deflection modes[] = {
        {[](double, double) { return 1.0; }, [](double, double) { return 0.0; }, [](double, double) { return 0.0; }},
        {[](double x, double) { return x; }, [](double, double) { return 1.0; }, [](double, double) { return 0.0; }},
        {[](double, double y) { return y; }, [](double, double) { return 0.0; }, [](double, double) { return 1.0; }},
    };
    FEM_Class fem;
    for (Element el : elements()) {
        Matrix K;
        fem.SetElementStiffnessMatrix(K, kE, 1.0, kNu, el.corners, el.X, el.Y);
        for (const Deflection& m : modes)
            EXPECT_LT(maxForce(K, cornerValues(el.X, el.Y, el.corners, m), 3 * el.corners), 1e-12) << el.name;
    }
}

TEST(PlatePatch, ConstantCurvatureGivesExactEnergy) {
    // U = D/2 * area * (kx^2 + ky^2 + 2 nu kx ky + 2 (1 - nu) kxy^2)
    struct State { Deflection f; double density; };
    const State states[] = {
        {{[](double x, double) { return x * x / 2; }, [](double x, double) { return x; },
          [](double, double) { return 0.0; }}, 0.5 * kD},
        {{[](double, double y) { return y * y / 2; }, [](double, double) { return 0.0; },
          [](double, double y) { return y; }}, 0.5 * kD},
        {{[](double x, double y) { return x * y; }, [](double, double y) { return y; },
          [](double x, double) { return x; }}, kD * (1 - kNu)},
        {{[](double x, double y) { return (x * x + y * y) / 2; }, [](double x, double) { return x; },
          [](double, double y) { return y; }}, kD * (1 + kNu)},
    };
    FEM_Class fem;
    for (Element el : elements()) {
        Matrix K;
        fem.SetElementStiffnessMatrix(K, kE, 1.0, kNu, el.corners, el.X, el.Y);
        for (const State& s : states)
            EXPECT_NEAR(energy(K, cornerValues(el.X, el.Y, el.corners, s.f), 3 * el.corners), s.density * el.area,
                        1e-12 * el.area)
                << el.name;
    }
}

// Every element stores energy in every motion but the three rigid ones (w = 1,
// x, y): its matrix has exactly three zero eigenvalues and no negative one.
TEST(PlatePatch, OnlyTheRigidMotionsAreFreeOfEnergy) {
    FEM_Class fem;
    std::vector<Element> all = elements();
    all.push_back({"flat triangle", Vector{0, 3, 1.4}, Vector{0, 0.1, 0.5}, 3, 0});
    all.push_back({"kite", Vector{0, 1, 0, -1}, Vector{-0.6, 0, 1.8, 0}, 4, 0});
    for (Element el : all) {
        Matrix K;
        fem.SetElementStiffnessMatrix(K, kE, 1.0, kNu, el.corners, el.X, el.Y);
        const int n = 3 * el.corners;
        Eigen::MatrixXd k(n, n);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) k(r - 1, c - 1) = K(r, c);
        const Eigen::VectorXd ev = Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(k).eigenvalues();
        const double top = ev.maxCoeff();
        for (int i = 0; i < n; ++i) {
            if (i < 3) EXPECT_LT(std::fabs(ev(i)), 1e-12 * top) << el.name << " " << i;
            else EXPECT_GT(ev(i), 1e-6 * top) << el.name << " " << i;
        }
    }
}

TEST(PlateElements, NoThicknessOrModulusOrUnknownShapeGivesZeroMatrix) {
    FEM_Class fem;
    struct Case { double e, t; int nnode; };
    for (const Case c : {Case{kE, 0.0, 4}, Case{0.0, 1.0, 3}, Case{-1.0, 1.0, 4}, Case{kE, -0.1, 3}, Case{kE, 1.0, 5}}) {
        Matrix K;
        Vector BE;
        int nn = c.nnode;
        Vector X{0, 1, 1, 0, 0}, Y{0, 0, 1, 1, 0};
        fem.SetElementStiffnessMatrix(K, c.e, c.t, kNu, nn, X, Y);
        ASSERT_EQ(K.rows(), 3 * c.nnode);
        for (int r = 0; r <= K.rows(); ++r)
            for (int k = 0; k <= K.cols(); ++k) EXPECT_EQ(K(r, k), 0.0);
        if (c.nnode == 5) {
            fem.SetElementLoadVector(BE, 1.0, nn, X, Y);
            ASSERT_EQ(BE.ubound(), 15);
            for (int i = 0; i <= 15; ++i) EXPECT_EQ(BE(i), 0.0);
        }
    }
}

TEST(PlateElements, LoadVectorsCarryTheWholeLoad) {
    FEM_Class fem;
    for (Element el : elements()) {
        Vector BE;
        fem.SetElementLoadVector(BE, 2.5, el.corners, el.X, el.Y);
        double w = 0, sx = 0, sy = 0;
        for (int i = 1; i <= el.corners; ++i) {
            w += BE(3 * i - 2);
            sx += BE(3 * i - 1);
            sy += BE(3 * i);
        }
        EXPECT_NEAR(w, 2.5 * el.area, 1e-12) << el.name;
        EXPECT_NEAR(sx, 0.0, 1e-12) << el.name;
        EXPECT_NEAR(sy, 0.0, 1e-12) << el.name;
        // Work of the nodal loads on the rigid tilt w = x equals the load's
        // moment about the centroid's x (polygon formula).
        double moment = 0, expected = 0;
        for (int i = 1; i <= el.corners; ++i) {
            moment += BE(3 * i - 2) * el.X(i) + BE(3 * i - 1);
            const int j = i % el.corners + 1;
            const double cross = el.X(i) * el.Y(j) - el.X(j) * el.Y(i);
            expected += (el.X(i) + el.X(j)) * cross / (6 * el.area);
        }
        EXPECT_NEAR(moment, 2.5 * el.area * expected, 1e-12) << el.name;
    }
}

// A rectangle at an angle is the same element in its own axes: for corner
// values of any field on the unturned rectangle, the turned one (deflections
// as they are, slopes turned with it) stores the same energy and gives the
// same corner forces, their moments turned; its load vector turns alike.
TEST(PlateElements, ATurnedRectangleIsTheRectangleInItsOwnAxes) {
    FEM_Class fem;
    const Element flat = turnedRectangle(0);
    Matrix K0;
    Vector B0;
    int four = 4;
    fem.SetElementStiffnessMatrix(K0, kE, 1.0, kNu, four, flat.X, flat.Y);
    fem.SetElementLoadVector(B0, 2.5, four, flat.X, flat.Y);
    // w = x^3 + 0.4 x^2 y - 0.7 y^3 + 0.3 x y^3 on the unturned corners.
    Vector u0(12);
    for (int k = 1; k <= 4; ++k) {
        const double x = flat.X(k) - 0.3, y = flat.Y(k) + 0.2;
        u0(3 * k - 2) = x * x * x + 0.4 * x * x * y - 0.7 * y * y * y + 0.3 * x * y * y * y;
        u0(3 * k - 1) = 3 * x * x + 0.8 * x * y + 0.3 * y * y * y;
        u0(3 * k) = 0.4 * x * x - 2.1 * y * y + 0.9 * x * y * y;
    }
    for (const double degrees : {30.0, 45.0, 90.0, 137.0, -20.0}) {
        SCOPED_TRACE(degrees);
        const Element el = turnedRectangle(degrees);
        const double t = degrees * std::acos(-1.0) / 180, c = std::cos(t), s = std::sin(t);
        Vector u(12);
        for (int k = 1; k <= 4; ++k) {
            u(3 * k - 2) = u0(3 * k - 2);
            u(3 * k - 1) = c * u0(3 * k - 1) - s * u0(3 * k);
            u(3 * k) = s * u0(3 * k - 1) + c * u0(3 * k);
        }
        Matrix K;
        Vector BE;
        fem.SetElementStiffnessMatrix(K, kE, 1.0, kNu, four, el.X, el.Y);
        fem.SetElementLoadVector(BE, 2.5, four, el.X, el.Y);
        const double e0 = energy(K0, u0, 12);
        EXPECT_NEAR(energy(K, u, 12), e0, 1e-12 * e0);
        for (int k = 1; k <= 4; ++k) {
            double f0[3] = {}, f[3] = {};
            for (int j = 1; j <= 12; ++j)
                for (int a = 0; a < 3; ++a) {
                    f0[a] += K0(3 * k - 2 + a, j) * u0(j);
                    f[a] += K(3 * k - 2 + a, j) * u(j);
                }
            const double scale = std::fabs(K0(1, 1)) * 2;
            EXPECT_NEAR(f[0], f0[0], 1e-12 * scale) << "corner " << k;
            EXPECT_NEAR(f[1], c * f0[1] - s * f0[2], 1e-12 * scale) << "corner " << k;
            EXPECT_NEAR(f[2], s * f0[1] + c * f0[2], 1e-12 * scale) << "corner " << k;
            EXPECT_NEAR(BE(3 * k - 2), B0(3 * k - 2), 1e-14);
            EXPECT_NEAR(BE(3 * k - 1), c * B0(3 * k - 1) - s * B0(3 * k), 1e-14);
            EXPECT_NEAR(BE(3 * k), s * B0(3 * k - 1) + c * B0(3 * k), 1e-14);
        }
    }
}

TEST(PlateElements, TriangleMatrixIgnoresAShiftOfTheCorners) {
    FEM_Class fem;
    Matrix K1(9, 9), K2(9, 9);
    fem.SetTriElementStiffness(K1, kE, 0.3, kNu, Vector{0, 2, 0.5}, Vector{0, 0.2, 1.4});
    fem.SetTriElementStiffness(K2, kE, 0.3, kNu, Vector{10, 12, 10.5}, Vector{-5, -4.8, -3.6});
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            EXPECT_NEAR(K1(r, c), K2(r, c), 1e-10 * std::fabs(K1(1, 1)));
            EXPECT_NEAR(K1(r, c), K1(c, r), 1e-12 * std::fabs(K1(1, 1)));
        }
}

TEST(PlateElements, DegenerateShapesFail) {
    FEM_Class fem;
    Matrix K(12, 12);
    EXPECT_THROW(fem.SetRecElementStiffness(K, kE, 1, kNu, 0.0, 1.0), plat::VbError);
    EXPECT_THROW(fem.SetTriElementStiffness(K, kE, 1, kNu, Vector{0, 1, 2}, Vector{0, 1, 2}), plat::VbError);
    Matrix small(6, 6);
    EXPECT_THROW(fem.SetRecElementStiffness(small, kE, 1, kNu, 1.0, 1.0), plat::VbError);
    // Quadrilaterals that are no element: a reflex corner, crossing sides, three
    // corners on a line, two corners in one place; each refused with its text.
    struct Quad {
        const char* name;
        Vector X, Y;
    };
    for (const Quad& q : {Quad{"reflex corner", Vector{0, 2, 0.5, 0}, Vector{0, 0, 0.5, 2}},
                          Quad{"crossing sides", Vector{0, 2, 0, 2}, Vector{0, 0, 1, 1}},
                          Quad{"corners on a line", Vector{0, 1, 2, 0}, Vector{0, 0, 0, 1}},
                          Quad{"corners in one place", Vector{0, 1, 1, 1}, Vector{0, 0, 1, 1}}}) {
        SCOPED_TRACE(q.name);
        Matrix SK;
        Vector BE;
        int four = 4;
        try {
            fem.SetElementStiffnessMatrix(SK, kE, 1, kNu, four, q.X, q.Y);
            ADD_FAILURE() << "accepted";
        } catch (const plat::VbError& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
        EXPECT_THROW(fem.SetElementLoadVector(BE, 1.0, four, q.X, q.Y), plat::VbError);
    }
}

// --- nets

namespace {

enum class Support { Simple, Clamped };

struct PlateResult {
    Vector Q;
    int nx;
    double h;
    int node(int i, int j) const { return j * (nx + 1) + i + 1; }
    double w(int i, int j) const { return Q(3 * (node(i, j) - 1) + 1); }
    double wx(int i, int j) const { return Q(3 * (node(i, j) - 1) + 2); }
    double wy(int i, int j) const { return Q(3 * (node(i, j) - 1) + 3); }
};

// Square plate of side 1 under load 1, D = 1: the whole plate (n x n cells), or
// its quarter [0, 1/2]^2 with the symmetry cuts at x = 1/2 and y = 1/2.
PlateResult solvePlate(int n, bool triangles, Support support, bool quarter) {
    FEM_Class fem;
    const double size = quarter ? 0.5 : 1.0;
    const double h = size / n;
    const int nk = (n + 1) * (n + 1);
    Vector XG(nk), YG(nk);
    PlateResult res{Vector(), n, h};
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            XG(res.node(i, j)) = i * h;
            YG(res.node(i, j)) = j * h;
        }
    // Element corner lists.
    std::vector<std::vector<int>> elems;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int n1 = res.node(i, j), n2 = res.node(i + 1, j), n3 = res.node(i + 1, j + 1), n4 = res.node(i, j + 1);
            if (triangles) {
                elems.push_back({n1, n2, n3});
                elems.push_back({n1, n3, n4});
            } else {
                elems.push_back({n1, n2, n3, n4});
            }
        }
    const int ne = static_cast<int>(elems.size());
    IntVector type(ne);
    Array2<int> corner(ne, 4);
    for (int e = 1; e <= ne; ++e) {
        type(e) = static_cast<int>(elems[static_cast<size_t>(e - 1)].size());
        for (int k = 1; k <= type(e); ++k) corner(e, k) = elems[static_cast<size_t>(e - 1)][static_cast<size_t>(k - 1)];
    }
    int nw = 0;
    fem.GetBandWidth(nw, ne, type, corner);
    const int neq = 3 * nk;
    Matrix A(neq + nw - 2, nw);
    Vector Q(neq + nw - 1);
    for (int e = 1; e <= ne; ++e) {
        int nn = type(e);
        Vector XE(nn), YE(nn);
        IntVector nodes(nn);
        for (int k = 1; k <= nn; ++k) {
            nodes(k) = corner(e, k);
            XE(k) = XG(nodes(k));
            YE(k) = YG(nodes(k));
        }
        Matrix SK;
        Vector BE;
        fem.SetElementStiffnessMatrix(SK, kE, 1.0, kNu, nn, XE, YE);
        fem.GlobalStiffnessMatrix(A, SK, 3, nn, nodes);
        fem.SetElementLoadVector(BE, 1.0, nn, XE, YE);
        fem.GlobalLoadVector(Q, BE, 3, nn, nodes);
    }
    // Supports: w = 0 and the slope along the edge; clamped also the normal slope.
    int NF = 0;
    IntVector NS;
    Vector AufL;
    auto fix = [&](int node, int dof) {
        ++NF;
        NS.redimPreserve(NF);
        AufL.redimPreserve(NF);
        NS(NF) = 3 * (node - 1) + dof;
    };
    for (int nd = 1; nd <= nk; ++nd) {
        const bool edgeX = XG(nd) == 0.0 || (!quarter && std::fabs(XG(nd) - 1.0) < 1e-12);
        const bool edgeY = YG(nd) == 0.0 || (!quarter && std::fabs(YG(nd) - 1.0) < 1e-12);
        if (!edgeX && !edgeY) continue;
        fix(nd, 1);
        if (edgeX || support == Support::Clamped) fix(nd, 3);
        if (edgeY || support == Support::Clamped) fix(nd, 2);
    }
    fem.RemoveRepeatedConstraints(NF, NS, AufL);
    if (quarter) fem.SymmetricalBoundaryPlate(nk, XG, YG, 4, NF, AufL, NS);
    fem.SetBoundaryToMatrix(nw, NF, A, Q, AufL, NS);
    EXPECT_FALSE(fem.SolveMatrix(nw, neq, A, Q));
    res.Q = Q;
    return res;
}

// Centre values: deflection and Mx = -D (w,xx + nu w,yy), the curvatures as
// central differences of the nodal slopes (mirrored slopes on a quarter net).
struct Centre { double w, mx; };
Centre centre(const PlateResult& r, bool quarter) {
    const int c = quarter ? r.nx : r.nx / 2;
    const double wxRight = quarter ? -r.wx(c - 1, c) : r.wx(c + 1, c);
    const double wyUp = quarter ? -r.wy(c, c - 1) : r.wy(c, c + 1);
    const double wxx = (wxRight - r.wx(c - 1, c)) / (2 * r.h), wyy = (wyUp - r.wy(c, c - 1)) / (2 * r.h);
    return {r.w(c, c), -kD * (wxx + kNu * wyy)};
}

// Rectangles on the quarter net with its symmetry cuts; triangles on the whole
// plate, whose diagonals then all run one way (the triangle converges on nets
// with three directions of lines).
Centre plateCentre(int cellsPerHalf, bool triangles, Support support) {
    const bool quarter = !triangles;
    return centre(solvePlate(quarter ? cellsPerHalf : 2 * cellsPerHalf, triangles, support, quarter), quarter);
}

}  // namespace

TEST(PlateNets, SimplySupportedSquareConvergesToTheClassicalValues) {
    // Navier series: w = 0.00406 q a^4 / D, Mx = 0.0479 q a^2 at the centre (nu = 0.3).
    for (bool tri : {false, true}) {
        const Centre coarse = plateCentre(4, tri, Support::Simple);
        const Centre fine = plateCentre(12, tri, Support::Simple);
        EXPECT_NEAR(fine.w, 0.00406, 0.00406 * 0.01) << (tri ? "triangles" : "rectangles");
        EXPECT_NEAR(fine.mx, 0.0479, 0.0479 * 0.01) << (tri ? "triangles" : "rectangles");
        EXPECT_LT(std::fabs(fine.w - 0.004062), std::fabs(coarse.w - 0.004062));
    }
}

TEST(PlateNets, ClampedSquareConvergesToTheClassicalValue) {
    // w = 0.00126 q a^4 / D at the centre.
    for (bool tri : {false, true}) {
        const Centre fine = plateCentre(12, tri, Support::Clamped);
        EXPECT_NEAR(fine.w, 0.00126, 0.00126 * 0.015) << (tri ? "triangles" : "rectangles");
    }
}

TEST(PlateNets, QuarterWithSymmetryCutsMatchesTheWholePlate) {
    const PlateResult whole = solvePlate(8, false, Support::Simple, false);
    const PlateResult quarter = solvePlate(4, false, Support::Simple, true);
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i) {
            EXPECT_NEAR(quarter.w(i, j), whole.w(i, j), 1e-12);
            EXPECT_NEAR(quarter.wx(i, j), whole.wx(i, j), 1e-11);
            EXPECT_NEAR(quarter.wy(i, j), whole.wy(i, j), 1e-11);
        }
}

// The functions a load on part of a triangle goes to its corners by: their
// integrals over the whole triangle (a six-point rule of degree four, exact
// for the cubic) are the triangle's load vector per unit load,
// (8, 1, 1, 8, -2, 1, 8, 1, -2) F / 48 with the slope pairs turned by
// (x21 a + x31 b, y21 a + y31 b); at each corner they are 1 for its own w and
// 0 for every other freedom.
TEST(PlateElements, TriangleLoadFunctionsIntegrateToItsLoadVector) {
    constexpr double kRule[6][3] = {{0.816847572980459, 0.091576213509771, 0.109951743655322},
                                    {0.091576213509771, 0.816847572980459, 0.109951743655322},
                                    {0.091576213509771, 0.091576213509771, 0.109951743655322},
                                    {0.108103018168070, 0.445948490915965, 0.223381589678011},
                                    {0.445948490915965, 0.108103018168070, 0.223381589678011},
                                    {0.445948490915965, 0.445948490915965, 0.223381589678011}};
    const double shapes[][6] = {{0.1, -0.4, 2.0, 0.3, 0.6, 1.5}, {0, 0, 3, 0, 0, 1}, {1, 1, 0.2, 2.5, 1.4, 1.9}};
    for (const auto& t : shapes) {
        const double x[3] = {t[0], t[2], t[4]}, y[3] = {t[1], t[3], t[5]};
        const double x21 = x[1] - x[0], y21 = y[1] - y[0], x31 = x[2] - x[0], y31 = y[2] - y[0];
        const double F = std::fabs(x21 * y31 - x31 * y21);  // either way round
        double expected[9] = {8, 1, 1, 8, -2, 1, 8, 1, -2};
        for (double& v : expected) v *= F / 48;
        for (int k = 1; k < 9; k += 3) {
            const double a = expected[k], b = expected[k + 1];
            expected[k] = x21 * a + x31 * b;
            expected[k + 1] = y21 * a + y31 * b;
        }
        std::array<double, 9> sum{};
        for (const auto& r : kRule) {
            const std::array<double, 9> n = triangleLoadFunctions(x, y, r[1], 1 - r[0] - r[1]);
            for (size_t j = 0; j < 9; ++j) sum[j] += r[2] * 0.5 * F * n[j];
        }
        for (size_t j = 0; j < 9; ++j) EXPECT_NEAR(sum[j], expected[j], 1e-12) << j;
        const double at[3][2] = {{0, 0}, {1, 0}, {0, 1}};
        for (size_t k = 0; k < 3; ++k) {
            const std::array<double, 9> n = triangleLoadFunctions(x, y, at[k][0], at[k][1]);
            for (size_t j = 0; j < 9; ++j) EXPECT_NEAR(n[j], j == 3 * k ? 1.0 : 0.0, 1e-12) << k << ", " << j;
        }
        // And the element's own vector for P = 1.
        FEM_Class fem;
        Vector X{x[0], x[1], x[2]}, Y{y[0], y[1], y[2]}, BE;
        int three = 3;
        fem.SetElementLoadVector(BE, 1.0, three, X, Y);
        for (int j = 1; j <= 9; ++j) EXPECT_NEAR(BE(j), expected[j - 1], 1e-12) << j;
    }
}
