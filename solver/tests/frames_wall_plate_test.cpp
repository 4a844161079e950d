// Wall plate analysis: the constant-stress patch test, a deep cantilever
// against the Timoshenko beam, reactions against the loads, nodal means.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/core/vb_error.h"
#include "solver/frames/wall_plate.h"

using namespace BasWallPlate;

namespace {

constexpr double kRel = 1e-9;

// A wall of nx by ny rectangles over [0, a] x [0, b], nodes column by column
// (a small band), each rectangle split into two counterclockwise triangles.
struct Grid {
    int nx, ny;
    double a, b;
    int node(int i, int j) const { return i * (ny + 1) + j + 1; }
    WallModel model(double T, double E, double nu,
                    const std::function<void(int i, int j, double& x, double& y)>& shift = {}) const {
        WallModel m;
        m.groups.push_back({T, E, nu});
        for (int i = 0; i <= nx; ++i)
            for (int j = 0; j <= ny; ++j) {
                double x = a * i / nx, y = b * j / ny;
                if (shift) shift(i, j, x, y);
                m.x.push_back(x);
                m.y.push_back(y);
                m.editorNode.push_back(++m.Nk);
            }
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                const int n1 = node(i, j), n2 = node(i + 1, j), n3 = node(i + 1, j + 1), n4 = node(i, j + 1);
                m.corners.push_back({0, n1, n2, n3});
                m.corners.push_back({0, n1, n3, n4});
                m.group.push_back(1);
                m.group.push_back(1);
            }
        return m;
    }
};

WallResults solve(const WallModel& m) {
    WallResults r;
    EXPECT_TRUE(SolveWall(m, r, nullptr));
    return r;
}

// The reactions balance the loads: sum H10 = -sum Ph, sum H11 = K d - F in y = sum Pv
// (Pv positive downward, the reactions positive upward as the frame's).
void expectBalanced(const WallModel& m, const WallResults& r) {
    double h10 = 0, h11 = 0, ph = 0, pv = 0, scale = 0;
    for (int p = 1; p <= m.Nk; ++p) {
        h10 += r.H10[p];
        h11 += r.H11[p];
    }
    for (const WallLoad& l : m.loads) {
        ph += l.Ph;
        pv += l.Pv;
        scale += std::fabs(l.Ph) + std::fabs(l.Pv);
    }
    EXPECT_NEAR(h10, -ph, kRel * scale);
    EXPECT_NEAR(h11, pv, kRel * scale);
}

}  // namespace

// Uniform tension s0 along x on a distorted net: u = s0 x / E, v = -nu s0 y / E
// at every node, sx = s0 and sy = txy = 0 in every element and at every node.
TEST(WallPlate, ConstantStressPatchTest) {
    const double s0 = 150, T = 0.3, E = 2e4, nu = 0.25, side = 2;
    const Grid g{4, 4, side, side};
    WallModel m = g.model(T, E, nu, [](int i, int j, double& x, double& y) {
        if (i == 0 || j == 0 || i == 4 || j == 4) return;  // the edges stay straight
        x += 0.11 * ((i * 7 + j * 3) % 5 - 2) / 2;
        y += 0.09 * ((i * 3 + j * 5) % 5 - 2) / 2;
    });
    for (int j = 0; j <= 4; ++j) {
        m.supports.push_back({g.node(0, j), "0", j == 0 ? "0" : "F"});
        const double tributary = (j == 0 || j == 4 ? 0.5 : 1.0) * side / 4;
        m.loads.push_back({g.node(4, j), s0 * T * tributary, 0});
    }
    const WallResults r = solve(m);
    for (int p = 1; p <= m.Nk; ++p) {
        EXPECT_NEAR(r.u(p), s0 * m.x[p] / E, 1e-12) << "node " << p;
        EXPECT_NEAR(r.v(p), -nu * s0 * m.y[p] / E, 1e-12) << "node " << p;
    }
    for (int e = 1; e <= m.NE(); ++e) {
        EXPECT_NEAR(r.element.sx[e], s0, kRel * s0);
        EXPECT_NEAR(r.element.sy[e], 0, kRel * s0);
        EXPECT_NEAR(r.element.txy[e], 0, kRel * s0);
        EXPECT_NEAR(r.element.ex[e], s0 / E, kRel * s0 / E);
        EXPECT_NEAR(r.element.ey[e], -nu * s0 / E, kRel * s0 / E);
    }
    // Nodal means of a uniform field are the element values.
    for (int p = 1; p <= m.Nk; ++p) {
        EXPECT_NEAR(r.node.sx[p], s0, kRel * s0);
        EXPECT_NEAR(r.node.sy[p], 0, kRel * s0);
        EXPECT_NEAR(r.node.txy[p], 0, kRel * s0);
        EXPECT_NEAR(r.node.ex[p], s0 / E, kRel * s0 / E);
        EXPECT_NEAR(r.node.ey[p], -nu * s0 / E, kRel * s0 / E);
        EXPECT_NEAR(r.node.gxy[p], 0, kRel * s0 / E);
    }
    // Each support takes back the load of its row.
    for (int j = 0; j <= 4; ++j) EXPECT_NEAR(r.H10[g.node(0, j)], -m.loads[size_t(j)].Ph, kRel * s0);
    expectBalanced(m, r);
}

// Pure shear by prescribed displacements u = c y, v = c x on the boundary:
// gxy = 2c, txy = G gxy everywhere, the interior nodes follow exactly.
TEST(WallPlate, PrescribedLinearFieldIsReproduced) {
    const double c = 1e-3, E = 3e4, nu = 0.2, side = 1;
    const Grid g{3, 3, side, side};
    WallModel m = g.model(0.2, E, nu, [](int i, int j, double& x, double& y) {
        if (i == 0 || j == 0 || i == 3 || j == 3) return;
        x += i == 1 ? 0.05 : -0.04;
        y += j == 1 ? -0.03 : 0.06;
    });
    auto cm = [](double metres) {  // conditions in cm
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", metres * 100);
        return std::string(text);
    };
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j <= 3; ++j)
            if (i == 0 || j == 0 || i == 3 || j == 3) {
                const int p = g.node(i, j);
                m.supports.push_back({p, cm(c * m.y[p]), cm(c * m.x[p])});
            }
    const WallResults r = solve(m);
    for (int p = 1; p <= m.Nk; ++p) {
        EXPECT_NEAR(r.u(p), c * m.y[p], 1e-12);
        EXPECT_NEAR(r.v(p), c * m.x[p], 1e-12);
    }
    const double G = E / (2 * (1 + nu));
    for (int e = 1; e <= m.NE(); ++e) {
        EXPECT_NEAR(r.element.gxy[e], 2 * c, 1e-12);
        EXPECT_NEAR(r.element.txy[e], 2 * c * G, 1e-9 * G);
        EXPECT_NEAR(r.element.sx[e], 0, 1e-9 * G);
    }
    for (int p = 1; p <= m.Nk; ++p) EXPECT_NEAR(r.node.txy[p], 2 * c * G, 1e-9 * G);
}

// Deep cantilever L x H, thickness T, clamped at x = 0, end load P spread
// parabolically over the free edge. Timoshenko beam: delta = P L^3 / (3 E I) +
// P L / (kappa G A), kappa = 5/6. The net error falls as the net is refined
// and the finest net is within 5 %.
TEST(WallPlate, DeepCantileverApproachesTheTimoshenkoBeam) {
    const double L = 4, H = 1, T = 0.2, E = 3e7, nu = 0.25, P = 100;
    const double I = T * H * H * H / 12, A = T * H, G = E / (2 * (1 + nu));
    const double delta = P * L * L * L / (3 * E * I) + P * L / (5.0 / 6 * G * A);
    double lastError = 1e30;
    for (int n : {2, 4, 8, 16}) {
        const Grid g{4 * n, n, L, H};
        WallModel m = g.model(T, E, nu);
        for (int j = 0; j <= n; ++j) m.supports.push_back({g.node(0, j), "0", "0"});
        // Nodal shares of the parabolic shear 6 P s (1 - s) / H over the edge (s = y / H).
        double share = 0;
        for (int j = 0; j <= n; ++j) {
            const double s = double(j) / n, hs = 1.0 / n;
            // The shear times the hat function of node j, by the midpoint rule.
            double f = 0;
            const int steps = 64;
            for (int k = 0; k < steps; ++k) {
                const double t0 = s - hs + 2 * hs * (k + 0.5) / steps;
                if (t0 < 0 || t0 > 1) continue;
                const double hat = 1 - std::fabs(t0 - s) / hs;
                f += 6 * P * t0 * (1 - t0) * hat * (2 * hs / steps);
            }
            share += f;
            m.loads.push_back({g.node(4 * n, j), 0, f});  // downward
        }
        EXPECT_NEAR(share, P, 1e-3 * P);
        const WallResults r = solve(m);
        double tip = 0;
        for (int j = 0; j <= n; ++j) tip += r.v(g.node(4 * n, j));
        tip = -tip / (n + 1);
        const double error = std::fabs(tip - delta) / delta;
        EXPECT_LT(error, lastError) << n << " x " << 4 * n;
        lastError = error;
        expectBalanced(m, r);
        if (n == 16) {
            EXPECT_LT(error, 0.05) << "tip " << tip << " beam " << delta;
        }
    }
}

// Springs, supports and a symmetry cut together still balance the loads.
TEST(WallPlate, ReactionsBalanceTheLoadsWithSpringsAndSymmetry) {
    const Grid g{4, 2, 2, 1};
    WallModel m = g.model(0.25, 3e7, 0.2);
    m.ISymtery = 3;  // the right edge x = 2 is the symmetry cut: u = 0 there
    m.supports.push_back({g.node(0, 0), "F", "0"});
    m.springs.push_back({g.node(2, 0), 2e5, 5e5});
    m.springs.push_back({g.node(0, 1), 1e5, 0});
    m.loads.push_back({g.node(1, 2), 30, 80});
    m.loads.push_back({g.node(3, 2), -10, 60});
    m.loads.push_back({g.node(3, 2), 0, 5});  // a second load at one node adds up
    const WallResults r = solve(m);
    expectBalanced(m, r);
    EXPECT_NEAR(r.H11[g.node(2, 0)], -5e5 * r.v(g.node(2, 0)), 1e-9);  // a spring alone: -kv v
    EXPECT_NEAR(r.H10[g.node(0, 1)], -1e5 * r.u(g.node(0, 1)), 1e-9);
}

// A node outside every element keeps zeros; a load on it would be lost.
TEST(WallPlate, NodesOutsideTheElements) {
    const Grid g{2, 1, 2, 1};
    WallModel m = g.model(0.2, 3e7, 0.2);
    m.x.push_back(5);
    m.y.push_back(5);
    m.editorNode.push_back(++m.Nk);
    const int loose = m.Nk;
    for (int j = 0; j <= 1; ++j) m.supports.push_back({g.node(0, j), "0", "0"});
    m.loads.push_back({g.node(2, 1), 0, 10});
    const WallResults r = solve(m);
    EXPECT_EQ(r.u(loose), 0);
    EXPECT_EQ(r.v(loose), 0);
    EXPECT_EQ(r.node.sx[loose], 0);
    expectBalanced(m, r);

    m.loads.push_back({loose, 1, 0});
    WallResults again;
    EXPECT_THROW(SolveWall(m, again, nullptr), plat::VbError);
}

// Without supports the wall is free to move: the band solver's mechanism error.
TEST(WallPlate, AnUnheldWallIsAMechanism) {
    const Grid g{2, 1, 2, 1};
    WallModel m = g.model(0.2, 3e7, 0.2);
    m.loads.push_back({g.node(2, 1), 0, 10});
    WallResults r;
    try {
        SolveWall(m, r, nullptr);
        FAIL() << "mechanism not reported";
    } catch (const plat::VbError& e) {
        EXPECT_NE(e.detail().find("(آلية)"), std::string::npos) << e.detail();
    }
}

// A spring at a node of no element cannot be shared: a clear error.
TEST(WallPlate, ASpringAwayFromTheElementsIsRefused) {
    const Grid g{2, 1, 2, 1};
    WallModel m = g.model(0.2, 3e7, 0.2);
    m.x.push_back(5);
    m.y.push_back(5);
    m.editorNode.push_back(++m.Nk);
    for (int j = 0; j <= 1; ++j) m.supports.push_back({g.node(0, j), "0", "0"});
    m.springs.push_back({m.Nk, 10, 10});
    WallResults r;
    try {
        SolveWall(m, r, nullptr);
        FAIL() << "spring not refused";
    } catch (const plat::VbError& e) {
        EXPECT_NE(e.detail().find("العقدة " + std::to_string(m.Nk)), std::string::npos) << e.detail();
    }
}
