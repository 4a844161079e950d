// Plate nets of every element shape, solved with the element matrices and
// loads of the solver and their corner forces averaged at the nodes as the
// result step does: constant-curvature patch tests on irregular triangles and
// distorted quadrilaterals, a turned net, and convergence to the closed forms
// (Navier's series, a free plate on springs, Hertz's point load on a
// Winkler foundation) and to a fine rectangle net.
#include <gtest/gtest.h>

#include <Eigen/Sparse>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "analysis/fem/discrete_kirchhoff.h"
#include "analysis/fem/fem_class.h"
#include "solver/loadvector/solver_net.h"
#include "solver/matrices/system_core.h"
#include "solver/results/element_forces.h"
#include "solver/results/result_step.h"

using namespace BasControl;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Nodes and elements from 1; corners counter-clockwise.
struct Net {
    std::vector<double> x{0}, y{0};
    std::vector<int> corners{0};
    std::vector<std::array<int, 5>> element{{}};
    int nodes() const { return static_cast<int>(x.size()) - 1; }
    int elements() const { return static_cast<int>(corners.size()) - 1; }
    void add(std::initializer_list<int> c) {
        std::array<int, 5> e{};
        int k = 1;
        for (int n : c) e[static_cast<size_t>(k++)] = n;
        element.push_back(e);
        corners.push_back(static_cast<int>(c.size()));
    }
    double area(int e) const {
        double a = 0;
        const int nc = corners[static_cast<size_t>(e)];
        for (int k = 1; k <= nc; ++k) {
            const int p = element[static_cast<size_t>(e)][static_cast<size_t>(k)],
                      q = element[static_cast<size_t>(e)][static_cast<size_t>(k % nc + 1)];
            a += 0.5 * (x[static_cast<size_t>(p)] * y[static_cast<size_t>(q)] - x[static_cast<size_t>(q)] * y[static_cast<size_t>(p)]);
        }
        return a;
    }
};

enum class Pattern {
    Rectangles,           // four-corner cells
    OneDiagonal,          // every cell split along the same diagonal
    AlternatingDiagonal,  // the diagonal turning from cell to cell
    SolverSplit,          // the cells as the solver's net conversion takes them
};

// L x B from the origin in nx x ny cells; the inner nodes of every other row
// shifted in x by shift cells (the cells then no rectangles).
Net gridNet(double L, double B, int nx, int ny, Pattern pattern, double shift = 0) {
    Net net;
    const double hx = L / nx, hy = B / ny;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const bool inner = i > 0 && i < nx && j > 0 && j < ny;
            net.x.push_back(i * hx + (inner && j % 2 == 1 ? shift * hx : 0));
            net.y.push_back(j * hy);
        }
    auto node = [nx](int i, int j) { return j * (nx + 1) + i + 1; };
    std::vector<loadvector::FeElement> fe(1);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = node(i, j), b = node(i + 1, j), c = node(i + 1, j + 1), d = node(i, j + 1);
            switch (pattern) {
            case Pattern::Rectangles: net.add({a, b, c, d}); break;
            case Pattern::OneDiagonal: net.add({a, b, c}), net.add({a, c, d}); break;
            case Pattern::AlternatingDiagonal:
                if ((i + j) % 2 == 0) net.add({a, b, c}), net.add({a, c, d});
                else net.add({a, b, d}), net.add({b, c, d});
                break;
            case Pattern::SolverSplit: fe.push_back({4, {0, a, b, c, d}}); break;
            }
        }
    if (pattern != Pattern::SolverSplit) return net;
    const loadvector::SolverNet s = loadvector::convertElements(fe, std::vector<int>(fe.size(), 1), net.x, net.y);
    for (int e = 1; e <= s.NE; ++e) {
        const auto& c = s.I_Corner[static_cast<size_t>(e)];
        if (s.I_ElementType[static_cast<size_t>(e)] == 4) net.add({c[1], c[2], c[3], c[4]});
        else net.add({c[1], c[2], c[3]});
    }
    return net;
}

struct Material {
    double E = 12 * (1 - 0.3 * 0.3), t = 1, nu = 0.3;  // D = 1
    double D() const { return plateRigidity(t, E, nu); }
};

struct Problem {
    Material m;
    double q = 0;                            // uniform load on every element
    std::function<double(double, double)> load;  // or the load of an element by its centroid
    double ks = 0;                           // springs: ks times the corners' shares of the element area
    std::map<int, double> pointLoads;        // node -> load
    std::map<int, double> prescribed;        // degree of freedom (3 (n - 1) + k) -> value
};

// The nodal values (w, dw/dx, dw/dy per node, from index 1) and the corner
// forces averaged at the nodes.
struct Solution {
    std::vector<double> u;
    NodalForces f;
    double w(int n) const { return u[static_cast<size_t>(3 * n - 2)]; }
};

// The corner forces of the solution u (w, dw/dx, dw/dy per node, from index
// 1) averaged at the nodes by the result step.
NodalForces forcesAtNodes(const Net& net, const std::vector<double>& u, const Material& m, int symmetryCase) {
    ResultStepState st;
    st.NodeCount = net.nodes();
    st.NodeX = net.x;
    st.NodeY = net.y;
    st.ElementCount = net.elements();
    st.ElementCorners = net.corners;
    st.ElementNodes = net.element;
    st.ElementGroupOfElement.assign(static_cast<size_t>(net.elements()) + 1, 1);
    st.NodeDeflection.assign(static_cast<size_t>(net.nodes()) + 1, 0.0);
    st.NodeRotationY = st.NodeRotationX = st.NodeDeflection;
    for (int n = 1; n <= net.nodes(); ++n) {
        st.NodeDeflection[static_cast<size_t>(n)] = u[static_cast<size_t>(3 * n - 2)];
        st.NodeRotationY[static_cast<size_t>(n)] = u[static_cast<size_t>(3 * n - 1)];
        st.NodeRotationX[static_cast<size_t>(n)] = u[static_cast<size_t>(3 * n)];
    }
    st.GroupModulus = {0, m.E};
    st.GroupThickness = {0, m.t};
    st.GroupPoissonRatio = {0, m.nu};
    return nodalInternalForces(st, true, symmetryCase);
}

Solution solve(const Net& net, const Problem& p, int symmetryCase = 1) {
    const int n3 = 3 * net.nodes();
    vorna::FEM_Class fem;
    std::vector<Eigen::Triplet<double>> triplets;
    Eigen::VectorXd F = Eigen::VectorXd::Zero(n3);
    for (int e = 1; e <= net.elements(); ++e) {
        int nc = net.corners[static_cast<size_t>(e)];
        vorna::Vector XE(4), YE(4);
        for (int a = 1; a <= nc; ++a) {
            const auto n = static_cast<size_t>(net.element[static_cast<size_t>(e)][static_cast<size_t>(a)]);
            XE(a) = net.x[n];
            YE(a) = net.y[n];
        }
        vorna::Matrix SK;
        vorna::Vector BE;
        fem.SetElementStiffnessMatrix(SK, p.m.E, p.m.t, p.m.nu, nc, XE, YE);
        double cx = 0, cy = 0;
        for (int a = 1; a <= nc; ++a) cx += XE(a) / nc, cy += YE(a) / nc;
        fem.SetElementLoadVector(BE, p.load ? p.load(cx, cy) : p.q, nc, XE, YE);
        const double cx4[4] = {XE(1), XE(2), XE(3), nc == 4 ? XE(4) : 0.0}, cy4[4] = {YE(1), YE(2), YE(3), nc == 4 ? YE(4) : 0.0};
        const std::array<double, 4> share = vorna::plateCornerShares(nc, cx4, cy4, std::fabs(net.area(e)));
        for (int a = 1; a <= nc; ++a) SK(3 * a - 2, 3 * a - 2) += p.ks * share[static_cast<size_t>(a - 1)];
        for (int a = 1; a <= nc; ++a) {
            const int ra = 3 * (net.element[static_cast<size_t>(e)][static_cast<size_t>(a)] - 1);
            for (int i = 1; i <= 3; ++i) {
                F(ra + i - 1) += BE(3 * (a - 1) + i);
                for (int b = 1; b <= nc; ++b) {
                    const int rb = 3 * (net.element[static_cast<size_t>(e)][static_cast<size_t>(b)] - 1);
                    for (int j = 1; j <= 3; ++j) triplets.emplace_back(ra + i - 1, rb + j - 1, SK(3 * (a - 1) + i, 3 * (b - 1) + j));
                }
            }
        }
    }
    for (const auto& [n, P] : p.pointLoads) F(3 * n - 3) += P;
    Eigen::SparseMatrix<double> K(n3, n3);
    K.setFromTriplets(triplets.begin(), triplets.end());
    // Prescribed values: their columns to the right side, their rows and columns unit.
    Eigen::VectorXd known = Eigen::VectorXd::Zero(n3);
    std::vector<char> fixed(static_cast<size_t>(n3), 0);
    for (const auto& [dof, v] : p.prescribed) {
        known(dof - 1) = v;
        fixed[static_cast<size_t>(dof - 1)] = 1;
    }
    F -= K * known;
    std::vector<Eigen::Triplet<double>> reduced;
    for (int c = 0; c < K.outerSize(); ++c)
        for (Eigen::SparseMatrix<double>::InnerIterator it(K, c); it; ++it)
            if (!fixed[static_cast<size_t>(it.row())] && !fixed[static_cast<size_t>(it.col())])
                reduced.emplace_back(static_cast<int>(it.row()), static_cast<int>(it.col()), it.value());
    for (int r = 0; r < n3; ++r)
        if (fixed[static_cast<size_t>(r)]) {
            reduced.emplace_back(r, r, 1.0);
            F(r) = known(r);
        }
    Eigen::SparseMatrix<double> Kr(n3, n3);
    Kr.setFromTriplets(reduced.begin(), reduced.end());
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(Kr);
    EXPECT_EQ(ldlt.info(), Eigen::Success);
    const Eigen::VectorXd u = ldlt.solve(F);

    Solution s;
    s.u.assign(static_cast<size_t>(n3) + 1, 0.0);
    for (int i = 0; i < n3; ++i) s.u[static_cast<size_t>(i) + 1] = u(i);
    s.f = forcesAtNodes(net, s.u, p.m, symmetryCase);
    return s;
}

int nodeAt(const Net& net, double X, double Y) {
    for (int n = 1; n <= net.nodes(); ++n)
        if (std::fabs(net.x[static_cast<size_t>(n)] - X) < 1e-9 && std::fabs(net.y[static_cast<size_t>(n)] - Y) < 1e-9) return n;
    ADD_FAILURE() << "no node at " << X << ", " << Y;
    return 1;
}

// w = 0 on the edges of the rectangle L x B, and the slope along them.
void simplySupport(const Net& net, double L, double B, Problem& p) {
    for (int n = 1; n <= net.nodes(); ++n) {
        const double X = net.x[static_cast<size_t>(n)], Y = net.y[static_cast<size_t>(n)];
        const bool ex = std::fabs(X) < 1e-9 || std::fabs(X - L) < 1e-9, ey = std::fabs(Y) < 1e-9 || std::fabs(Y - B) < 1e-9;
        if (!ex && !ey) continue;
        p.prescribed[3 * n - 2] = 0;
        if (ex) p.prescribed[3 * n] = 0;
        if (ey) p.prescribed[3 * n - 1] = 0;
    }
}

// --- patch tests

struct Quadratic {
    double c0, cx, cy, axx, axy, ayy;  // w = c0 + cx x + cy y + axx x^2 + axy x y + ayy y^2
    double w(double x, double y) const { return c0 + cx * x + cy * y + axx * x * x + axy * x * y + ayy * y * y; }
    double wx(double x, double y) const { return cx + 2 * axx * x + axy * y; }
    double wy(double x, double y) const { return cy + axy * x + 2 * ayy * y; }
};

// A 4 x 4 patch of 2 x 2 with its inner nodes moved at random by up to a
// third of a cell, as distorted quadrilaterals or as triangles split along
// diagonals chosen at random.
Net irregularPatch(bool triangles, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> move(-1.0 / 6, 1.0 / 6);
    Net net;
    const int n = 4;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const bool inner = i > 0 && i < n && j > 0 && j < n;
            net.x.push_back(0.5 * i + (inner ? move(rng) : 0));
            net.y.push_back(0.5 * j + (inner ? move(rng) : 0));
        }
    auto node = [](int i, int j) { return j * (n + 1) + i + 1; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = node(i, j), b = node(i + 1, j), c = node(i + 1, j + 1), d = node(i, j + 1);
            if (!triangles) net.add({a, b, c, d});
            else if (rng() % 2) net.add({a, b, c}), net.add({a, c, d});
            else net.add({a, b, d}), net.add({b, c, d});
        }
    return net;
}

}  // namespace

// The edge nodes of a patch take w and its slopes of a quadratic field; the
// inner nodes, free and unloaded, must come out with that field's values, and
// every element corner with its moments mx = -D (w_xx + nu w_yy), my = -D (w_yy
// + nu w_xx), mxy = D (1 - nu) w_xy and no shear.
TEST(PlateNetPatch, ConstantCurvatureIsExactOnIrregularTrianglesAndDistortedQuadrilaterals) {
    const Quadratic fields[] = {{0.1, 0.2, -0.3, 0.5, 0, 0},
                                {0, 0, 0, 0, 0, 0.5},
                                {0.2, -0.1, 0.4, 0, 1, 0},
                                {0.3, 0.7, 0.2, 0.8, -0.6, 0.35}};
    Material m;
    const double D = m.D();
    for (bool triangles : {true, false})
        for (unsigned seed : {1u, 7u, 42u}) {
            const Net net = irregularPatch(triangles, seed);
            for (const Quadratic& f : fields) {
                SCOPED_TRACE(std::string(triangles ? "triangles" : "quadrilaterals") + ", seed " + std::to_string(seed));
                Problem p;
                p.m = m;
                for (int n = 1; n <= net.nodes(); ++n) {
                    const double X = net.x[static_cast<size_t>(n)], Y = net.y[static_cast<size_t>(n)];
                    if (X > 1e-9 && X < 2 - 1e-9 && Y > 1e-9 && Y < 2 - 1e-9) continue;
                    p.prescribed[3 * n - 2] = f.w(X, Y);
                    p.prescribed[3 * n - 1] = f.wx(X, Y);
                    p.prescribed[3 * n] = f.wy(X, Y);
                }
                const Solution s = solve(net, p);
                for (int n = 1; n <= net.nodes(); ++n) {
                    const double X = net.x[static_cast<size_t>(n)], Y = net.y[static_cast<size_t>(n)];
                    EXPECT_NEAR(s.u[static_cast<size_t>(3 * n - 2)], f.w(X, Y), 1e-10) << n;
                    EXPECT_NEAR(s.u[static_cast<size_t>(3 * n - 1)], f.wx(X, Y), 1e-10) << n;
                    EXPECT_NEAR(s.u[static_cast<size_t>(3 * n)], f.wy(X, Y), 1e-10) << n;
                }
                const double wxx = 2 * f.axx, wyy = 2 * f.ayy, wxy = f.axy;
                for (int e = 1; e <= net.elements(); ++e) {
                    const int nc = net.corners[static_cast<size_t>(e)];
                    std::array<CornerState, 4> c{};
                    for (int k = 0; k < nc; ++k) {
                        const auto n = net.element[static_cast<size_t>(e)][static_cast<size_t>(k + 1)];
                        c[static_cast<size_t>(k)] = {net.x[static_cast<size_t>(n)], net.y[static_cast<size_t>(n)], s.u[static_cast<size_t>(3 * n - 2)],
                                                     s.u[static_cast<size_t>(3 * n - 1)], s.u[static_cast<size_t>(3 * n)]};
                    }
                    const CornerForces r = nc == 4 ? RectangleInternalForces(m.t, m.E, m.nu, c)
                                                   : TriangleInternalForces(m.t, m.E, m.nu, {c[0], c[1], c[2]});
                    for (size_t k = 0; k < static_cast<size_t>(nc); ++k) {
                        EXPECT_NEAR(r.mx[k], -D * (wxx + m.nu * wyy), 1e-10 * D) << e;
                        EXPECT_NEAR(r.my[k], -D * (wyy + m.nu * wxx), 1e-10 * D) << e;
                        EXPECT_NEAR(r.mxy[k], D * (1 - m.nu) * wxy, 1e-10 * D) << e;
                        EXPECT_NEAR(r.Qx[k], 0, 1e-9 * D) << e;
                        EXPECT_NEAR(r.Qy[k], 0, 1e-9 * D) << e;
                    }
                }
            }
        }
}

// The same patch of skewed quadrilaterals as the data editor's net gives it
// to the solver: corners sorted, converted to the solver's elements (each
// one four-corner element) and assembled into the band by the solver; the
// nodal moments averaged by the result step are those of the field.
TEST(PlateNetPatch, ConstantCurvatureIsExactOnSkewedQuadrilateralsThroughTheSolver) {
    const Quadratic fields[] = {{0.1, 0.2, -0.3, 0.5, 0, 0}, {0.2, -0.1, 0.4, 0, 1, 0}, {0.3, 0.7, 0.2, 0.8, -0.6, 0.35}};
    Material m;
    const double D = m.D();
    for (unsigned seed : {3u, 11u}) {
        const Net quads = irregularPatch(false, seed);
        std::vector<loadvector::FeElement> fe(1);
        for (int e = 1; e <= quads.elements(); ++e) {
            // Corners in another order than round the element: the solver sorts them.
            const auto& c = quads.element[static_cast<size_t>(e)];
            fe.push_back({4, {0, c[3], c[1], c[4], c[2]}});
        }
        loadvector::sortElementCorners(fe, quads.x, quads.y);
        const loadvector::SolverNet s = loadvector::convertElements(fe, std::vector<int>(fe.size(), 1), quads.x, quads.y);
        ASSERT_EQ(s.NE, quads.elements());
        matrices::PlateNet net;
        net.Nk = s.Nk;
        net.XGriD = s.XGriD;
        net.YGriD = s.YGriD;
        net.NE = s.NE;
        net.I_ElementType = s.I_ElementType;
        net.I_Corner = s.I_Corner;
        net.ElementGroup = s.ElementGroup;
        for (int e = 1; e <= s.NE; ++e) ASSERT_EQ(s.I_ElementType[static_cast<size_t>(e)], 4) << e;
        matrices::SlabAssemblyInput in;
        in.net = &net;
        in.T = {0, m.t};
        in.E = {0, m.E};
        in.nu = {0, m.nu};
        in.ElementArea.assign(static_cast<size_t>(s.NE) + 1, 0.0);
        in.ElementLoad.assign(static_cast<size_t>(s.NE) + 1, 0.0);
        matrices::BandSystem band;
        ASSERT_TRUE(matrices::assembleSlabBand(in, std::vector<double>(static_cast<size_t>(3 * s.Nk) + 1, 0.0), band));
        const int n3 = 3 * s.Nk;
        Eigen::MatrixXd K = Eigen::MatrixXd::Zero(n3, n3);
        for (int r = 1; r <= n3; ++r)
            for (int b = 1; b <= band.Nw && r + b - 1 <= n3; ++b) {
                K(r - 1, r + b - 2) = band.A(r, b);
                K(r + b - 2, r - 1) = band.A(r, b);
            }
        for (const Quadratic& f : fields) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            Eigen::VectorXd u = Eigen::VectorXd::Zero(n3);
            std::vector<int> freeDofs;
            for (int n = 1; n <= s.Nk; ++n) {
                const double X = s.XGriD[static_cast<size_t>(n)], Y = s.YGriD[static_cast<size_t>(n)];
                if (X > 1e-9 && X < 2 - 1e-9 && Y > 1e-9 && Y < 2 - 1e-9) {
                    for (int k = 0; k < 3; ++k) freeDofs.push_back(3 * n - 3 + k);
                    continue;
                }
                u.segment<3>(3 * n - 3) << f.w(X, Y), f.wx(X, Y), f.wy(X, Y);
            }
            // K_ff u_f = -K_fk u_k with no load.
            const Eigen::VectorXd r = -K * u;
            Eigen::MatrixXd Kff(freeDofs.size(), freeDofs.size());
            Eigen::VectorXd rf(freeDofs.size());
            for (size_t i = 0; i < freeDofs.size(); ++i) {
                rf(static_cast<Eigen::Index>(i)) = r(freeDofs[i]);
                for (size_t j = 0; j < freeDofs.size(); ++j)
                    Kff(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(j)) = K(freeDofs[i], freeDofs[j]);
            }
            const Eigen::VectorXd uf = Kff.ldlt().solve(rf);
            for (size_t i = 0; i < freeDofs.size(); ++i) u(freeDofs[i]) = uf(static_cast<Eigen::Index>(i));
            std::vector<double> values(static_cast<size_t>(n3) + 1, 0.0);
            for (int n = 1; n <= s.Nk; ++n) {
                const double X = s.XGriD[static_cast<size_t>(n)], Y = s.YGriD[static_cast<size_t>(n)];
                EXPECT_NEAR(u(3 * n - 3), f.w(X, Y), 1e-9) << n;
                EXPECT_NEAR(u(3 * n - 2), f.wx(X, Y), 1e-9) << n;
                EXPECT_NEAR(u(3 * n - 1), f.wy(X, Y), 1e-9) << n;
                for (int k = 0; k < 3; ++k) values[static_cast<size_t>(3 * n - 2 + k)] = u(3 * n - 3 + k);
            }
            Net solved;
            solved.x = s.XGriD;
            solved.y = s.YGriD;
            solved.corners = s.I_ElementType;
            solved.element = s.I_Corner;
            const NodalForces nf = forcesAtNodes(solved, values, m, 1);
            const double wxx = 2 * f.axx, wyy = 2 * f.ayy, wxy = f.axy;
            for (int n = 1; n <= s.Nk; ++n) {
                const auto i = static_cast<size_t>(n);
                EXPECT_NEAR(nf.mx[i], -D * (wxx + m.nu * wyy), 1e-8 * D) << n;
                EXPECT_NEAR(nf.my[i], -D * (wyy + m.nu * wxx), 1e-8 * D) << n;
                EXPECT_NEAR(nf.mxy[i], D * (1 - m.nu) * wxy, 1e-8 * D) << n;
            }
        }
    }
}

namespace {

// Navier's double series of the simply supported plate a x b under q (m, n odd):
// w = sum W sin(m pi x / a) sin(n pi y / b), W = 16 q / (pi^6 D m n (m^2/a^2 + n^2/b^2)^2),
// mx = D sum W (alpha^2 + nu beta^2) sin sin, my = D sum W (beta^2 + nu alpha^2) sin sin.
struct Navier {
    double w = 0, mx = 0, my = 0;
};
Navier navier(double a, double b, double D, double nu, double q, double x, double y) {
    Navier r;
    for (int m = 1; m < 400; m += 2)
        for (int n = 1; n < 400; n += 2) {
            const double s = m * m / (a * a) + n * n / (b * b);
            const double W = 16 * q / (std::pow(kPi, 6) * D * m * n * s * s);
            const double al = m * kPi / a, be = n * kPi / b, sn = std::sin(al * x) * std::sin(be * y);
            r.w += W * sn;
            r.mx += D * W * (al * al + nu * be * be) * sn;
            r.my += D * W * (be * be + nu * al * al) * sn;
        }
    return r;
}

struct NetKind {
    const char* name;
    Pattern pattern;
    double shift;
};
// The shapes of the user's nets: split along one diagonal, along alternating
// diagonals, inner nodes of every other row moved by 1 % of a cell (taken
// as the solver's net conversion splits them, and as quadrilaterals).
const NetKind kNetKinds[] = {{"one diagonal", Pattern::OneDiagonal, 0},
                             {"alternating diagonals", Pattern::AlternatingDiagonal, 0},
                             {"moved rows as the solver's net conversion takes them", Pattern::SolverSplit, 0.01},
                             {"moved rows as quadrilaterals", Pattern::Rectangles, 0.01},
                             {"moved rows by a fifth as the solver's net conversion takes them", Pattern::SolverSplit, 0.2},
                             {"moved rows by a fifth, quadrilaterals", Pattern::Rectangles, 0.2}};

}  // namespace

// A simply supported square (a = 1, D = 1, q = 1, nu = 0.3): the centre
// deflection and moment converge to Navier's series on every net kind.
TEST(PlateNetConvergence, SimplySupportedSquareToNavier) {
    Material m;
    const Navier exact = navier(1, 1, m.D(), m.nu, 1, 0.5, 0.5);
    EXPECT_NEAR(exact.w, 0.00406, 0.00001);  // the tabulated 0.00406 q a^4 / D
    EXPECT_NEAR(exact.mx, 0.0479, 0.0001);   // and 0.0479 q a^2
    std::vector<NetKind> kinds(std::begin(kNetKinds), std::end(kNetKinds));
    kinds.push_back({"rectangles", Pattern::Rectangles, 0});
    for (const NetKind& k : kinds) {
        SCOPED_TRACE(k.name);
        double last = 1e9;
        for (int n : {4, 8, 16}) {
            const Net net = gridNet(1, 1, n, n, k.pattern, k.shift);
            Problem p;
            p.m = m;
            p.q = 1;
            simplySupport(net, 1, 1, p);
            const Solution s = solve(net, p);
            const int c = nodeAt(net, 0.5, 0.5);
            const double ew = s.w(c) / exact.w - 1, emx = s.f.mx[static_cast<size_t>(c)] / exact.mx - 1,
                         emy = s.f.my[static_cast<size_t>(c)] / exact.my - 1;
            std::cout << k.name << ", " << n << " x " << n << ": w " << ew * 100 << " %, mx " << emx * 100
                      << " %, my " << emy * 100 << " %\n";
            const double worst = std::max({std::fabs(ew), std::fabs(emx), std::fabs(emy)});
            EXPECT_LT(worst, last) << n;
            last = worst;
            if (n == 16) {
                EXPECT_LT(worst, 0.01);
            }
        }
    }
}

// A free plate on uniform springs under a uniform load settles by w = q / ks
// and does not bend. Quadrilaterals give it exactly (their corner loads are
// the shares of their corner springs). Triangles carry the load's moments
// about their corners too, which no spring takes at a free edge: the plate
// bends there by an amount that vanishes as the net is refined, O(h^2).
TEST(PlateNetConvergence, FreePlateOnSpringsSettlesWithoutBending) {
    std::vector<NetKind> kinds(std::begin(kNetKinds), std::end(kNetKinds));
    kinds.push_back({"rectangles", Pattern::Rectangles, 0});
    for (const NetKind& k : kinds) {
        SCOPED_TRACE(k.name);
        const bool triangles = k.pattern == Pattern::OneDiagonal || k.pattern == Pattern::AlternatingDiagonal;
        const bool rectangles = k.pattern == Pattern::Rectangles && k.shift == 0;
        double last = 0, lastW = 0;
        for (int refine : {1, 2, 4}) {
            const Net net = gridNet(3, 2, 6 * refine, 4 * refine, k.pattern, k.shift);
            Problem p;
            p.q = 2;
            p.ks = 10;
            const Solution s = solve(net, p);
            // Against q L^2 = 2 * 9 and q / ks = 0.2.
            double w = 0, m = 0;
            for (int n = 1; n <= net.nodes(); ++n) {
                const auto i = static_cast<size_t>(n);
                w = std::max(w, std::fabs(s.w(n) - 0.2));
                m = std::max({m, std::fabs(s.f.mx[i]), std::fabs(s.f.my[i]), std::fabs(s.f.mxy[i])});
            }
            std::cout << k.name << ", " << 6 * refine << " x " << 4 * refine << ": w off by " << w << ", largest moment " << m
                      << "\n";
            if (!triangles && !rectangles) {
                EXPECT_LT(w, 1e-12);
                EXPECT_LT(m, 1e-10);
                continue;
            }
            // As the rectangles' own load vector does (measured 8 % of w and
            // 0.042 on 6 x 4 cells, a cell as large as (D / ks)^(1/4)).
            if (refine > 1) {
                EXPECT_LT(w, lastW / 3) << "halving the cells";
                EXPECT_LT(m, last / 3) << "halving the cells";
            }
            if (refine == 4) {
                EXPECT_LT(w, 0.015 * 0.2);
                EXPECT_LT(m, 2.5e-4 * 18);
            }
            last = m;
            lastW = w;
        }
    }
}

// A point load P on a large plate on a Winkler foundation (Hertz):
// w = P / (8 sqrt(ks D)) under the load. Here D = ks = 1 (l = (D / ks)^(1/4) = 1)
// on a free plate 12 x 12 with the load at its centre, 6 l from the edges.
TEST(PlateNetConvergence, PointLoadOnAWinklerFoundationToHertz) {
    std::vector<NetKind> kinds(std::begin(kNetKinds), std::end(kNetKinds));
    kinds.push_back({"rectangles", Pattern::Rectangles, 0});
    for (const NetKind& k : kinds) {
        SCOPED_TRACE(k.name);
        double last = 1e9;
        for (int n : {12, 24, 48}) {
            const Net net = gridNet(12, 12, n, n, k.pattern, k.shift);
            Problem p;
            p.ks = 1;
            const int c = nodeAt(net, 6, 6);
            p.pointLoads[c] = 1;
            const Solution s = solve(net, p);
            const double e = s.w(c) / 0.125 - 1;
            std::cout << k.name << ", " << n << " x " << n << ": w under the load " << e * 100 << " %\n";
            EXPECT_LT(std::fabs(e), last);
            last = std::fabs(e);
            if (n == 48) {
                EXPECT_LT(std::fabs(e), 0.01);
            }
        }
    }
}

namespace {

// A 12 x 9 m slab (0.6 m, E = 3.3e7 kN/m2, nu = 0.2) on springs of
// 20 000 kN/m3 under three columns of 1 500 kN, each on 0.5 x 0.5 m, free edges.
constexpr std::pair<double, double> kColumns[] = {{3.0, 3.0}, {6.0, 4.0}, {9.0, 6.0}};  // lower left corners

Solution columnSlab(int nx, int ny, Pattern pattern, double shift) {
    const Net net = gridNet(12, 9, nx, ny, pattern, shift);
    Problem p;
    p.m = {3.3e7, 0.6, 0.2};
    p.ks = 20000;
    p.load = [](double x, double y) {
        for (const auto& [x0, y0] : kColumns)
            if (x > x0 && x < x0 + 1 && y > y0 && y < y0 + 1) return 1500.0;
        return 0.0;
    };
    return solve(net, p);
}

}  // namespace

// The slab of columns on every net kind at the default density (0.5 m) against
// the net of rectangles twice as fine, node by node (the coarse nodes lie on
// the fine net, the moved rows by 1 % of a cell off): the moments within 5 %
// of the largest moment of the fine net but within half a metre of a column
// (10 % there, where they change fastest), the largest moments within 5 % of
// its own. (The nine-freedom cubic triangle was 16 % off on one diagonal, 32 % on
// alternating ones, 61 % on the moved rows; the discrete Kirchhoff triangle
// with its corner moments averaged as they stand and its loads without their
// moments about the corners 3.9 % above on alternating diagonals, where eight
// triangles meet at the column, and 2.7 % below where four do.)
TEST(PlateNetConvergence, ColumnSlabOnSpringsMatchesTheFineRectangleNet) {
    const Solution fine = columnSlab(48, 36, Pattern::Rectangles, 0);
    const Net fineNet = gridNet(12, 9, 48, 36, Pattern::Rectangles, 0);
    // The largest moments of the fine net at the places of the coarse nodes.
    double fineMx = 0, fineMy = 0;
    for (int n = 1; n <= fineNet.nodes(); ++n) {
        const size_t i = static_cast<size_t>(n);
        if (std::fabs(std::remainder(fineNet.x[i], 0.5)) > 1e-9 || std::fabs(std::remainder(fineNet.y[i], 0.5)) > 1e-9)
            continue;
        fineMx = std::max(fineMx, std::fabs(fine.f.mx[i]));
        fineMy = std::max(fineMy, std::fabs(fine.f.my[i]));
    }
    // Nets whose nodes lie on the fine net's (within 1 % of a cell).
    std::vector<NetKind> kinds;
    for (const NetKind& k : kNetKinds)
        if (k.shift < 0.1) kinds.push_back(k);
    kinds.push_back({"rectangles", Pattern::Rectangles, 0});
    for (const NetKind& k : kinds) {
        SCOPED_TRACE(k.name);
        const Net net = gridNet(12, 9, 24, 18, k.pattern, k.shift);
        const Solution s = columnSlab(24, 18, k.pattern, k.shift);
        double apartMx = 0, apartMy = 0, nearMx = 0, nearMy = 0, apartW = 0, largestMx = 0, largestMy = 0, largestW = 0;
        for (int n = 1; n <= net.nodes(); ++n) {
            const size_t i = static_cast<size_t>(n);
            // The unmoved place of the node on the fine net.
            const double X = std::round(net.x[i] * 2) / 2, Y = net.y[i];
            const size_t r = static_cast<size_t>(nodeAt(fineNet, X, Y));
            bool nearColumn = false;
            for (const auto& [x0, y0] : kColumns)
                nearColumn = nearColumn || (X > x0 - 0.75 && X < x0 + 1.75 && Y > y0 - 0.75 && Y < y0 + 1.75);
            double& mx = nearColumn ? nearMx : apartMx;
            double& my = nearColumn ? nearMy : apartMy;
            mx = std::max(mx, std::fabs(s.f.mx[i] - fine.f.mx[r]));
            my = std::max(my, std::fabs(s.f.my[i] - fine.f.my[r]));
            apartW = std::max(apartW, std::fabs(s.w(n) - fine.w(static_cast<int>(r))));
            largestMx = std::max(largestMx, std::fabs(s.f.mx[i]));
            largestMy = std::max(largestMy, std::fabs(s.f.my[i]));
            largestW = std::max(largestW, std::fabs(s.w(static_cast<int>(n))));
        }
        std::cout << k.name << ": mx, my apart " << 100 * apartMx / fineMx << " %, " << 100 * apartMy / fineMy
                  << " % (at the columns " << 100 * nearMx / fineMx << " %, " << 100 * nearMy / fineMy
                  << " %), largest mx " << largestMx << " (" << fineMx << "), my " << largestMy << " (" << fineMy
                  << "), w apart " << apartW << " of " << largestW << "\n";
        // The rectangles as they stand are the yardstick: 5.4 % at the columns, 5.2 % at the top.
        const double near = k.pattern == Pattern::Rectangles && k.shift == 0 ? 0.06 : 0.05;
        EXPECT_LT(apartMx, 0.05 * fineMx);
        EXPECT_LT(apartMy, 0.05 * fineMy);
        EXPECT_LT(nearMx, 0.1 * fineMx);
        EXPECT_LT(nearMy, 0.1 * fineMy);
        EXPECT_NEAR(largestMx, fineMx, near * fineMx);
        EXPECT_NEAR(largestMy, fineMy, near * fineMy);
        EXPECT_LT(apartW, 0.01 * largestW);
    }
}

// A net turned by an angle is the same net: the deflections stay, the slopes
// turn as a vector and the moments as a tensor, M' = R M R' with
// M = [mx, -mxy; -mxy, my] (mxy = D (1 - nu) w_xy). Irregular triangles and
// distorted quadrilaterals on springs under a point and a uniform load.
TEST(PlateNetTurning, ATurnedNetGivesTheTurnedSolution) {
    for (bool triangles : {true, false}) {
        SCOPED_TRACE(triangles ? "triangles" : "quadrilaterals");
        const Net net = irregularPatch(triangles, 5);
        Problem p;
        p.ks = 50;
        p.q = 0.7;
        p.pointLoads[8] = 3;
        p.pointLoads[14] = -1;
        const Solution s0 = solve(net, p);
        for (double degrees : {37.0, 90.0, -120.0}) {
            SCOPED_TRACE(degrees);
            const double t = degrees * kPi / 180, c = std::cos(t), sn = std::sin(t);
            Net turned = net;
            for (size_t n = 1; n < net.x.size(); ++n) {
                turned.x[n] = 4 + c * net.x[n] - sn * net.y[n];
                turned.y[n] = -1 + sn * net.x[n] + c * net.y[n];
            }
            const Solution s = solve(turned, p);
            double scaleW = 0, scaleM = 0;
            for (int n = 1; n <= net.nodes(); ++n) {
                scaleW = std::max(scaleW, std::fabs(s0.w(n)));
                scaleM = std::max({scaleM, std::fabs(s0.f.mx[static_cast<size_t>(n)]), std::fabs(s0.f.my[static_cast<size_t>(n)])});
            }
            for (int n = 1; n <= net.nodes(); ++n) {
                const size_t i = static_cast<size_t>(n);
                const double wx = s0.u[3 * i - 1], wy = s0.u[3 * i];
                EXPECT_NEAR(s.w(n), s0.w(n), 1e-10 * scaleW) << n;
                EXPECT_NEAR(s.u[3 * i - 1], c * wx - sn * wy, 1e-9 * scaleW) << n;
                EXPECT_NEAR(s.u[3 * i], sn * wx + c * wy, 1e-9 * scaleW) << n;
                const double mx = s0.f.mx[i], my = s0.f.my[i], mt = -s0.f.mxy[i];
                EXPECT_NEAR(s.f.mx[i], c * c * mx - 2 * c * sn * mt + sn * sn * my, 1e-9 * scaleM) << n;
                EXPECT_NEAR(s.f.my[i], sn * sn * mx + 2 * c * sn * mt + c * c * my, 1e-9 * scaleM) << n;
                EXPECT_NEAR(-s.f.mxy[i], c * sn * (mx - my) + (c * c - sn * sn) * mt, 1e-9 * scaleM) << n;
            }
        }
    }
}

namespace {

// The restraints FEM_Class::SymmetricalBoundaryPlate gives the cut of the part.
void holdSymmetryCut(const Net& part, int symmetryCase, Problem& p) {
    vorna::FEM_Class fem;
    vorna::Vector XG(part.nodes()), YG(part.nodes());
    for (int n = 1; n <= part.nodes(); ++n) XG(n) = part.x[static_cast<size_t>(n)], YG(n) = part.y[static_cast<size_t>(n)];
    int NF = 0;
    vorna::Vector AufL;
    vorna::IntVector NS;
    fem.SymmetricalBoundaryPlate(part.nodes(), XG, YG, symmetryCase, NF, AufL, NS);
    ASSERT_GT(NF, 0);
    for (int i = 1; i <= NF; ++i) p.prescribed[NS(i)] = AufL(i);
}

// The part's deflections and moments are the whole plate's at its nodes.
void expectPartEqualsWhole(const Net& part, const Solution& sp, const Net& whole, const Solution& sw) {
    double scaleM = 0;
    for (int n = 1; n <= whole.nodes(); ++n) scaleM = std::max(scaleM, std::fabs(sw.f.mx[static_cast<size_t>(n)]));
    ASSERT_GT(scaleM, 0.01);
    for (int n = 1; n <= part.nodes(); ++n) {
        const size_t i = static_cast<size_t>(n);
        const size_t r = static_cast<size_t>(nodeAt(whole, part.x[i], part.y[i]));
        EXPECT_NEAR(sp.w(n), sw.w(static_cast<int>(r)), 1e-12) << n;
        EXPECT_NEAR(sp.f.mx[i], sw.f.mx[r], 1e-10 * scaleM) << n;
        EXPECT_NEAR(sp.f.my[i], sw.f.my[r], 1e-10 * scaleM) << n;
        EXPECT_NEAR(sp.f.mxy[i], sw.f.mxy[r], 1e-10 * scaleM) << n;
    }
}

}  // namespace

// The quarter of a simply supported square with its two symmetry cuts (the
// restraints FEM_Class::SymmetricalBoundaryPlate gives case 4) equals the
// whole plate, on triangles along alternating diagonals (a net symmetric
// about both middle lines) and on rectangles.
TEST(PlateNetSymmetry, AQuarterWithItsCutsEqualsTheWholePlate) {
    struct Kind {
        const char* name;
        Pattern pattern;
    };
    for (const Kind& k : {Kind{"alternating diagonals", Pattern::AlternatingDiagonal}, Kind{"rectangles", Pattern::Rectangles}}) {
        SCOPED_TRACE(k.name);
        Material m;
        const Net whole = gridNet(2, 2, 8, 8, k.pattern);
        Problem pw;
        pw.q = 1;
        simplySupport(whole, 2, 2, pw);
        const Solution sw = solve(whole, pw);
        const Net quarter = gridNet(1, 1, 4, 4, k.pattern);
        Problem pq;
        pq.q = 1;
        for (int n = 1; n <= quarter.nodes(); ++n) {
            const double X = quarter.x[static_cast<size_t>(n)], Y = quarter.y[static_cast<size_t>(n)];
            if (std::fabs(X) > 1e-9 && std::fabs(Y) > 1e-9) continue;
            pq.prescribed[3 * n - 2] = 0;
            if (std::fabs(X) < 1e-9) pq.prescribed[3 * n] = 0;
            if (std::fabs(Y) < 1e-9) pq.prescribed[3 * n - 1] = 0;
        }
        holdSymmetryCut(quarter, 4, pq);
        expectPartEqualsWhole(quarter, solve(quarter, pq, 4), whole, sw);
    }
}

// The half of a simply supported square under a load antisymmetric about
// y = 1 (q = 1 below, -1 above), with its antisymmetric cut (case 5: w and
// dw/dx held on y = ymax), equals the whole plate on triangles along
// alternating diagonals, whose patches the cut halves.
TEST(PlateNetSymmetry, AHalfWithAnAntisymmetricCutEqualsTheWholePlate) {
    const auto load = [](double, double y) { return y < 1 ? 1.0 : -1.0; };
    const Net whole = gridNet(2, 2, 8, 8, Pattern::AlternatingDiagonal);
    Problem pw;
    pw.load = load;
    simplySupport(whole, 2, 2, pw);
    const Solution sw = solve(whole, pw);
    const Net half = gridNet(2, 1, 8, 4, Pattern::AlternatingDiagonal);
    Problem ph;
    ph.load = load;
    for (int n = 1; n <= half.nodes(); ++n) {
        const double X = half.x[static_cast<size_t>(n)], Y = half.y[static_cast<size_t>(n)];
        const bool ex = std::fabs(X) < 1e-9 || std::fabs(X - 2) < 1e-9, ey = std::fabs(Y) < 1e-9;
        if (!ex && !ey) continue;
        ph.prescribed[3 * n - 2] = 0;
        if (ex) ph.prescribed[3 * n] = 0;
        if (ey) ph.prescribed[3 * n - 1] = 0;
    }
    holdSymmetryCut(half, 5, ph);
    expectPartEqualsWhole(half, solve(half, ph, 5), whole, sw);
}
