// The rigid motions of a free plate net: which ones the restraints leave free,
// the nodes that hold them, the forces of those nodes under a load, and the
// motion taken out of a solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "solver/matrices/rigid_motion.h"
#include "solver/matrices/system_core.h"

namespace {

using matrices::PlateNet;

// nx x ny rectangles of a x b from the origin; nodes row by row.
PlateNet grid(int nx, int ny, double a, double b) {
    PlateNet net;
    net.Nk = (nx + 1) * (ny + 1);
    net.XGriD = {0.0};
    net.YGriD = {0.0};
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            net.XGriD.push_back(i * a);
            net.YGriD.push_back(j * b);
        }
    net.I_ElementType = {0};
    net.I_Corner = {{}};
    net.ElementGroup = {0};
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int n = j * (nx + 1) + i + 1;
            ++net.NE;
            net.I_ElementType.push_back(4);
            net.I_Corner.push_back({0, n, n + 1, n + nx + 2, n + nx + 1});
            net.ElementGroup.push_back(1);
        }
    return net;
}

std::vector<int32_t> sorted(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// 4 x 2 net of 1.5 m x 1 m: corners 1, 5, 11, 15.
TEST(RigidMotion, FreeMotionsAndTheNodesThatHoldThem) {
    const PlateNet net = grid(4, 2, 1.5, 1);
    struct Case {
        const char* name;
        std::vector<int32_t> held;
        int free;
    };
    const Case cases[] = {
        {"nothing held", {}, 3},
        {"w of one node", {3 * 8 - 2}, 2},
        {"w along the edge y = 0", {1, 4, 7, 10, 13}, 1},
        {"slopes dw/dy along y = 1 (an x-symmetry axis)", {3 * 6, 3 * 7, 3 * 8, 3 * 9, 3 * 10}, 2},
        {"a clamped node", {3 * 8 - 2, 3 * 8 - 1, 3 * 8}, 0},
        {"w of three corners", {1, 3 * 5 - 2, 3 * 11 - 2}, 0},
        {"outside the net", {0, 3 * 15 + 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const matrices::RigidMotionFix f = matrices::freeRigidMotions(net, c.held);
        EXPECT_EQ(f.modes.cols(), c.free);
        ASSERT_EQ(int(f.nodes.size()), c.free);
        // Every free motion leaves the held unknowns at 0 and moves the holding nodes.
        for (int k = 0; k < c.free; ++k) {
            const double a = f.modes(0, k), b = f.modes(1, k) / f.L, cc = f.modes(2, k) / f.L;
            for (int32_t eq : c.held) {
                if (eq < 1 || eq > 3 * net.Nk) continue;
                const int n = (eq + 2) / 3, dof = eq - 3 * (n - 1);
                const double v = dof == 1 ? a + b * (net.XGriD[n] - f.xc) + cc * (net.YGriD[n] - f.yc)
                                          : (dof == 2 ? b : cc);
                EXPECT_NEAR(v, 0, 1e-12) << eq;
            }
        }
    }
    // Nothing held: three corners, the largest triangle (half the plan).
    const matrices::RigidMotionFix f = matrices::freeRigidMotions(net, {});
    const std::vector<int32_t> n = sorted(f.nodes);
    const double area = std::fabs((net.XGriD[n[1]] - net.XGriD[n[0]]) * (net.YGriD[n[2]] - net.YGriD[n[0]]) -
                                  (net.XGriD[n[2]] - net.XGriD[n[0]]) * (net.YGriD[n[1]] - net.YGriD[n[0]])) / 2;
    EXPECT_DOUBLE_EQ(area, 6.0 * 2 / 2);
    // Held along y = 0: the remaining tilt about that edge is held by a node of y = 2.
    const matrices::RigidMotionFix edge = matrices::freeRigidMotions(net, {1, 4, 7, 10, 13});
    ASSERT_EQ(edge.nodes.size(), 1u);
    EXPECT_EQ(net.YGriD[edge.nodes[0]], 2.0);
}

// A force F at (x, y) on a plate held at (0, 0), (a, 0), (0, b): the lever rule
// R1 = -F (1 - x/a - y/b), R2 = -F x/a, R3 = -F y/b. A moment M about the
// y axis (work on dw/dx) takes -M/a at (a, 0) and +M/a at (0, 0).
TEST(RigidMotion, ReactionsOfTheHoldingNodesFollowTheLeverRule) {
    const PlateNet net = grid(4, 2, 1.5, 1);  // a = 6, b = 2
    matrices::RigidMotionFix f = matrices::freeRigidMotions(net, {});
    f.nodes = {1, 5, 11};  // as chosen, or any other spread set
    std::vector<double> Q(3 * net.Nk + 1, 0.0);
    const int n = 9;  // (4.5, 1)
    Q[3 * n - 2] = 120;
    std::vector<double> R = matrices::rigidMotionReactions(net, f, Q);
    ASSERT_EQ(R.size(), 3u);
    EXPECT_NEAR(R[0], -120 * (1 - 4.5 / 6 - 0.5), 1e-9);
    EXPECT_NEAR(R[1], -120 * 4.5 / 6, 1e-9);
    EXPECT_NEAR(R[2], -120 * 0.5, 1e-9);

    std::fill(Q.begin(), Q.end(), 0.0);
    Q[3 * n - 1] = 30;  // moment on dw/dx
    R = matrices::rigidMotionReactions(net, f, Q);
    EXPECT_NEAR(R[0], 30 / 6.0, 1e-9);
    EXPECT_NEAR(R[1], -30 / 6.0, 1e-9);
    EXPECT_NEAR(R[2], 0, 1e-9);

    // A self-balanced load: two opposite forces and the couple they make.
    std::fill(Q.begin(), Q.end(), 0.0);
    Q[3 * 2 - 2] = 50;   // (1.5, 0)
    Q[3 * 14 - 2] = -50;  // (4.5, 2)
    Q[3 * 8 - 1] = 50 * 3;  // the couple of the pair, on the slopes of any node
    Q[3 * 8] = 50 * 2;
    for (double r : matrices::rigidMotionReactions(net, f, Q)) EXPECT_NEAR(r, 0, 1e-9);
}

TEST(RigidMotion, CornerAreasShareEachElement) {
    const PlateNet net = grid(4, 2, 1.5, 1);
    const std::vector<double> A = matrices::cornerAreas(net);
    EXPECT_DOUBLE_EQ(A[1], 1.5 / 4);
    EXPECT_DOUBLE_EQ(A[2], 1.5 / 2);
    EXPECT_DOUBLE_EQ(A[8], 1.5);
    double total = 0;
    for (int k = 1; k <= net.Nk; ++k) total += A[k];
    EXPECT_DOUBLE_EQ(total, 12.0);
}

// A rigid plane is taken out entirely; what is left of a field does no work on
// the free motions; a held unknown keeps its value.
TEST(RigidMotion, RemovalLeavesTheDeformationAboutTheMeanPlane) {
    const PlateNet net = grid(4, 2, 1.5, 1);
    const std::vector<double> A = matrices::cornerAreas(net);
    const auto plane = [&](double a, double b, double c) {
        std::vector<double> d(3 * net.Nk + 1, 0.0);
        for (int k = 1; k <= net.Nk; ++k) {
            d[3 * k - 2] = a + b * net.XGriD[k] + c * net.YGriD[k];
            d[3 * k - 1] = b;
            d[3 * k] = c;
        }
        return d;
    };
    const matrices::RigidMotionFix f = matrices::freeRigidMotions(net, {});
    std::vector<double> d = plane(0.01, -0.002, 0.003);
    matrices::removeRigidMotion(net, f, A, d);
    for (size_t i = 1; i < d.size(); ++i) EXPECT_NEAR(d[i], 0, 1e-15) << i;

    // A bowl w = x^2 + y^2 plus a plane: sum A w = sum A w x = sum A w y = 0 after.
    d = plane(0.4, 0.1, -0.2);
    for (int k = 1; k <= net.Nk; ++k) d[3 * k - 2] += net.XGriD[k] * net.XGriD[k] + net.YGriD[k] * net.YGriD[k];
    matrices::removeRigidMotion(net, f, A, d);
    double m0 = 0, mx = 0, my = 0;
    for (int k = 1; k <= net.Nk; ++k) {
        m0 += A[k] * d[3 * k - 2];
        mx += A[k] * d[3 * k - 2] * net.XGriD[k];
        my += A[k] * d[3 * k - 2] * net.YGriD[k];
    }
    EXPECT_NEAR(m0, 0, 1e-12);
    EXPECT_NEAR(mx, 0, 1e-12);
    EXPECT_NEAR(my, 0, 1e-12);

    // w of node 8 held at 0.005: only the two tilts about it are free and it keeps its value.
    const matrices::RigidMotionFix one = matrices::freeRigidMotions(net, {3 * 8 - 2});
    d = plane(0.005 - (-0.002) * 3 - 0.003 * 1, -0.002, 0.003);  // node 8 at (3, 1)
    matrices::removeRigidMotion(net, one, A, d);
    EXPECT_NEAR(d[3 * 8 - 2], 0.005, 1e-15);
    for (int k = 1; k <= net.Nk; ++k) EXPECT_NEAR(d[3 * k - 2], 0.005, 1e-15) << k;
    EXPECT_NEAR(d[3 * 8 - 1], 0, 1e-15);
}

}  // namespace

namespace {

using matrices::BandSystem;

// A square plate B x B of n x n elements, thickness t, E 3e7, nu 0.2, on
// Winkler springs ks (0: free), assembled as the slab stiffness step does.
struct Plate {
    PlateNet net;
    BandSystem band;
};
Plate plateOn(int n, double B, double t, double ks) {
    Plate p;
    p.net = grid(n, n, B / n, B / n);
    matrices::SlabAssemblyInput in;
    in.net = &p.net;
    in.T = {0.0, t};
    in.E = {0.0, 3e7};
    in.nu = {0.0, 0.2};
    in.ElementArea.assign(static_cast<size_t>(p.net.NE) + 1, (B / n) * (B / n));
    in.ElementLoad.assign(static_cast<size_t>(p.net.NE) + 1, 0.0);
    if (ks > 0) in.ks.assign(static_cast<size_t>(p.net.Nk) + 1, ks);
    const std::vector<double> loads(3 * static_cast<size_t>(p.net.Nk) + 1, 0.0);
    EXPECT_TRUE(matrices::assembleSlabBand(in, loads, p.band, {}, 1));
    return p;
}

// The rigid motions w = 1, w = x, w = y as unknown vectors (w, dw/dx, dw/dy per node).
std::vector<std::vector<double>> rigidModes(const PlateNet& net) {
    std::vector<std::vector<double>> modes(3, std::vector<double>(3 * static_cast<size_t>(net.Nk) + 1, 0.0));
    for (int k = 1; k <= net.Nk; ++k) {
        modes[0][3 * k - 2] = 1;
        modes[1][3 * k - 2] = net.XGriD[k], modes[1][3 * k - 1] = 1;
        modes[2][3 * k - 2] = net.YGriD[k], modes[2][3 * k] = 1;
    }
    return modes;
}

// K x and |K| |x| of the symmetric band (upper half stored).
void bandProduct(const BandSystem& b, const std::vector<double>& x, std::vector<double>& Kx, std::vector<double>& KxAbs) {
    Kx.assign(x.size(), 0.0);
    KxAbs.assign(x.size(), 0.0);
    for (int32_t i = 1; i <= b.N3; ++i)
        for (int32_t j = 1; j <= b.Nw && i + j - 1 <= b.N3; ++j) {
            const double a = b.A(i, j);
            const auto r = static_cast<size_t>(i), c = static_cast<size_t>(i + j - 1);
            Kx[r] += a * x[c], KxAbs[r] += std::fabs(a * x[c]);
            if (c != r) Kx[c] += a * x[r], KxAbs[c] += std::fabs(a * x[r]);
        }
}

struct NetCase {
    int n;
    double B, t;
};
// Nets of 10 x 10 to 70 x 70 elements, plates 0.2 to 2 m thick.
const NetCase kNets[] = {{10, 10, 0.2}, {10, 10, 2.0}, {30, 10, 0.5}, {40, 20, 1.0}, {70, 10, 2.0}, {70, 70, 0.2}};

// The springs of the soil on every node: ks times each node's share of the elements.
std::vector<double> soilSprings(const PlateNet& net, double ks) {
    const std::vector<double> area = matrices::cornerAreas(net);
    std::vector<double> k(3 * static_cast<size_t>(net.Nk) + 1, 0.0);
    for (int n = 1; n <= net.Nk; ++n) k[3 * n - 2] = ks * area[n];
    return k;
}

// A free plate has the rigid motions as its null space: K r vanishes to the
// rounding of the sums that form it; with no support and no spring all three
// motions are free, whatever the net.
TEST(RigidMotion, AFreePlateIsAMechanismOnEveryNet) {
    for (const NetCase& c : kNets) {
        SCOPED_TRACE(std::to_string(c.n) + " x " + std::to_string(c.n) + ", t " + std::to_string(c.t));
        const Plate p = plateOn(c.n, c.B, c.t, 0);
        for (const auto& r : rigidModes(p.net)) {
            std::vector<double> Kr, KrAbs;
            bandProduct(p.band, r, Kr, KrAbs);
            double worst = 0;
            for (size_t i = 1; i < Kr.size(); ++i)
                if (KrAbs[i] > 0) worst = std::max(worst, std::fabs(Kr[i]) / KrAbs[i]);
            // Each entry sums at most 2 Nw products of entries that are sums of four element terms.
            EXPECT_LT(worst, 2.0 * (p.band.Nw + 4) * std::numeric_limits<double>::epsilon());
        }
        const std::vector<matrices::SlabPart> parts =
            matrices::slabParts(p.net, p.band, {}, std::vector<double>(3 * p.net.Nk + 1, 0.0));
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].free.modes.cols(), 3);
        EXPECT_EQ(parts[0].nodes.size(), static_cast<size_t>(p.net.Nk));
    }
}

// The slab matrix of a sound plate, free or on springs, leaves a residual
// along the rigid motions within the rounding of its sums, 2 (Nw + 4) eps; one
// coefficient changed by 1e-4, or a coupling's sign turned, leaves far more
// than kRigidMotionResidual, at its own equation.
TEST(RigidMotion, ADamagedSlabMatrixStoresEnergyInARigidMotion) {
    for (const NetCase& c : kNets) {
        for (double ks : {0.0, 2e4}) {
            SCOPED_TRACE(std::to_string(c.n) + " x " + std::to_string(c.n) + ", ks " + std::to_string(ks));
            Plate p = plateOn(c.n, c.B, c.t, ks);
            const std::vector<double> k = ks > 0 ? soilSprings(p.net, ks) : std::vector<double>(3 * p.net.Nk + 1, 0.0);
            const matrices::RigidMotionResidual sound = matrices::rigidMotionResidual(p.net, p.band, k);
            EXPECT_LT(sound.ratio, 2.0 * (p.band.Nw + 4) * std::numeric_limits<double>::epsilon());
            EXPECT_LT(sound.ratio, matrices::kRigidMotionResidual);
            const int32_t mid = 3 * (p.net.Nk / 2) + 1;
            for (auto [j, factor] : {std::pair{1, 1.0001}, std::pair{1, 10.0}, std::pair{4, -1.0}}) {
                SCOPED_TRACE(std::to_string(j) + " x " + std::to_string(factor));
                BandSystem damaged = p.band;
                damaged.A(mid, j) *= factor;
                const matrices::RigidMotionResidual r = matrices::rigidMotionResidual(p.net, damaged, k);
                EXPECT_GT(r.ratio, 1e3 * matrices::kRigidMotionResidual);
                EXPECT_TRUE(r.equation == mid || r.equation == mid + j - 1) << r.equation;
            }
        }
    }
}

// nx x ny cells of a x b, two triangles each, counter-clockwise: the diagonal
// from the lower left corner in every cell (1), from the lower right (2), or
// alternating from cell to cell like a chequerboard (3), as the grid generator's
// types I, II and III lay them.
PlateNet triangles(int nx, int ny, double a, double b, int type) {
    PlateNet net = grid(nx, ny, a, b);
    net.NE = 0;
    net.I_ElementType = {0};
    net.I_Corner = {{}};
    net.ElementGroup = {0};
    const auto add = [&](int p, int q, int r) {
        ++net.NE;
        net.I_ElementType.push_back(3);
        net.I_Corner.push_back({0, p, q, r, 0});
        net.ElementGroup.push_back(1);
    };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int n00 = j * (nx + 1) + i + 1, n10 = n00 + 1, n01 = n00 + nx + 1, n11 = n01 + 1;
            const bool rising = type == 1 || (type == 3 && (i + j) % 2 == 0);
            if (rising) add(n00, n10, n11), add(n00, n11, n01);
            else add(n00, n10, n01), add(n10, n11, n01);
        }
    return net;
}

// Triangles of alternating diagonals cancel the couplings of some of their
// nodes to the rounding of the element terms (1e-11 beside 1e6): the node at
// the middle of a 6 x 4 net, on the axes of both tilts, keeps nothing else
// along them. Every one of these nets, free or on springs, leaves the residual
// of a sound matrix, 2 (Nw + 4) eps; the damages of the square nets still show.
TEST(RigidMotion, TrianglesOfEveryDiagonalLeaveOnlyTheRoundingOfASoundMatrix) {
    struct Case {
        int nx, ny;
        double a, b, t;
    };
    const Case cases[] = {{6, 4, 1.0, 1.0, 0.5}, {24, 16, 0.5, 0.5, 0.6}, {12, 9, 1.5, 0.75, 2.0}, {30, 30, 0.2, 0.2, 0.2}};
    for (const Case& c : cases)
        for (int type : {1, 2, 3})
            for (double ks : {0.0, 2e4}) {
                SCOPED_TRACE(std::to_string(c.nx) + " x " + std::to_string(c.ny) + ", diagonals " + std::to_string(type) +
                             ", ks " + std::to_string(ks));
                Plate p;
                p.net = triangles(c.nx, c.ny, c.a, c.b, type);
                matrices::SlabAssemblyInput in;
                in.net = &p.net;
                in.T = {0.0, c.t};
                in.E = {0.0, 3e7};
                in.nu = {0.0, 0.2};
                in.ElementArea.assign(static_cast<size_t>(p.net.NE) + 1, c.a * c.b / 2);
                in.ElementLoad.assign(static_cast<size_t>(p.net.NE) + 1, 0.0);
                if (ks > 0) in.ks.assign(static_cast<size_t>(p.net.Nk) + 1, ks);
                ASSERT_TRUE(matrices::assembleSlabBand(in, std::vector<double>(3 * p.net.Nk + 1, 0.0), p.band, {}, 1));
                const std::vector<double> k =
                    ks > 0 ? soilSprings(p.net, ks) : std::vector<double>(3 * p.net.Nk + 1, 0.0);
                const matrices::RigidMotionResidual sound = matrices::rigidMotionResidual(p.net, p.band, k);
                EXPECT_LT(sound.ratio, 2.0 * (p.band.Nw + 4) * std::numeric_limits<double>::epsilon())
                    << sound.equation;
                const int32_t mid = 3 * (p.net.Nk / 2) + 1;
                for (auto [j, factor] : {std::pair{1, 1.0001}, std::pair{1, 10.0}, std::pair{4, -1.0}}) {
                    SCOPED_TRACE(std::to_string(j) + " x " + std::to_string(factor));
                    BandSystem damaged = p.band;
                    damaged.A(mid, j) *= factor;
                    const matrices::RigidMotionResidual r = matrices::rigidMotionResidual(p.net, damaged, k);
                    EXPECT_GT(r.ratio, 1e3 * matrices::kRigidMotionResidual);
                    EXPECT_TRUE(r.equation == mid || r.equation == mid + j - 1) << r.equation;
                }
            }
}

// On springs the rigid motions carry the springs' stiffness alone, the plate
// adding nothing: with corner areas on a uniform n x n net of B x B,
// G = ks sum A_n (1, xi, eta)' (1, xi, eta), the trapezoidal rule of the
// plan, G00 = ks B^2 and G11 = G22 = ks B^2 (1/12 + 1/(6 n^2)) (xi = (x - xc) / B),
// no coupling. However soft the springs against a thick plate (ks 10 kN/m3
// under 3 m of concrete on a 70 x 70 net), they hold every motion.
TEST(RigidMotion, APlateOnSoftSpringsIsNoMechanism) {
    struct Case {
        int n;
        double B, t, ks;
    };
    const Case cases[] = {{70, 5, 3.0, 10},   {60, 5, 3.0, 10},  {70, 10, 2.0, 30}, {70, 10, 2.0, 5},
                          {70, 70, 2.0, 30},  {40, 20, 1.0, 30}, {10, 10, 0.2, 1000}, {70, 50, 0.2, 1e5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " x " + std::to_string(c.n) + ", t " + std::to_string(c.t) + ", ks " +
                     std::to_string(c.ks));
        const Plate p = plateOn(c.n, c.B, c.t, c.ks);
        const std::vector<double> k = soilSprings(p.net, c.ks);
        const std::vector<matrices::SlabPart> parts = matrices::slabParts(p.net, p.band, {}, k);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_FALSE(parts[0].free.free());
        const matrices::RigidMotionFix all = matrices::freeRigidMotions(p.net, {});
        const Eigen::MatrixXd G = matrices::springStiffnessOfMotions(p.net, all, k);
        const double B2 = c.B * c.B, moment = c.ks * B2 * (1.0 / 12 + 1.0 / (6.0 * c.n * c.n));
        EXPECT_NEAR(G(0, 0), c.ks * B2, 1e-12 * c.ks * B2);
        EXPECT_NEAR(G(1, 1), moment, 1e-12 * moment);
        EXPECT_NEAR(G(2, 2), moment, 1e-12 * moment);
        EXPECT_NEAR(G(0, 1), 0, 1e-12 * c.ks * B2);
        EXPECT_NEAR(G(1, 2), 0, 1e-12 * c.ks * B2);
    }
}

// The node numbers of a message as the identity gives them.
int32_t same(int32_t n) { return n; }

// Springs that lie on a line, at one node, or on the slopes only leave the
// motions that do not move them; each is named by what stays at rest.
TEST(RigidMotion, TheMotionsThatSpringsLeaveFreeAreNamed) {
    const PlateNet net = grid(4, 2, 1.5, 1);  // 15 nodes, 5 a row
    const auto springsAt = [&](std::vector<int32_t> eqs) {
        std::vector<double> k(3 * net.Nk + 1, 0.0);
        for (int32_t eq : eqs) k[eq] = 5e3;
        return k;
    };
    struct Case {
        const char* name;
        std::vector<int32_t> held;    // supports
        std::vector<int32_t> sprung;  // equations with a spring
        int free;
        std::string says;
    };
    const Case cases[] = {
        {"nothing", {}, {}, 3, "البلاطة كلها"},
        {"a spring at node 8", {}, {3 * 8 - 2}, 2, "الدوران حول العقدة 8 في أي اتجاه"},
        {"springs along y = 0", {}, {1, 4, 7, 10, 13}, 1, "الدوران حول المستقيم المار بالعقدتين 1 و5"},
        {"springs along the diagonal", {}, {1, 3 * 7 - 2, 3 * 13 - 2}, 1, "الدوران حول المستقيم المار بالعقدتين 1 و13"},
        {"a support at 1, a spring at 5", {1}, {3 * 5 - 2}, 1, "الدوران حول المستقيم المار بالعقدتين 1 و5"},
        {"rotation springs only", {}, {3 * 8 - 1, 3 * 8}, 1, "الهبوط الرأسي للبلاطة كلها دون دوران"},
        {"springs at three corners", {}, {1, 3 * 5 - 2, 3 * 15 - 2}, 0, ""},
        {"a support and two springs", {3 * 11 - 2}, {1, 3 * 15 - 2}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const matrices::RigidMotionFix f = matrices::unrestrainedRigidMotions(net, c.held, springsAt(c.sprung));
        ASSERT_EQ(f.modes.cols(), c.free);
        // Every free motion leaves the supports and the springs at rest.
        for (int k = 0; k < c.free; ++k) {
            const double a = f.modes(0, k), b = f.modes(1, k) / f.L, cc = f.modes(2, k) / f.L;
            std::vector<int32_t> still = c.held;
            still.insert(still.end(), c.sprung.begin(), c.sprung.end());
            for (int32_t eq : still) {
                const int n = (eq + 2) / 3, dof = eq - 3 * (n - 1);
                const double v = dof == 1 ? a + b * (net.XGriD[n] - f.xc) + cc * (net.YGriD[n] - f.yc)
                                          : (dof == 2 ? b : cc);
                EXPECT_NEAR(v, 0, 1e-12) << eq;
            }
        }
        EXPECT_EQ(static_cast<int>(f.nodes.size()), c.free);
        const std::string text = matrices::freeMotionText(net, f, same);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
}

// Springs on a line at 30 degrees, their coordinates Singles as the net's
// are: on the line to the rounding of a Single, they leave the rotation
// about it free; a spring 1 mm off it in 12 m holds it.
TEST(RigidMotion, SpringsOnASlopingLineOfSingleCoordinatesLeaveItsRotationFree) {
    PlateNet net;
    net.Nk = 4;
    net.XGriD = {0.0};
    net.YGriD = {0.0};
    const double c = std::cos(M_PI / 6), sn = std::sin(M_PI / 6);
    for (double t : {0.0, 3.7, 11.3}) {
        net.XGriD.push_back(double(float(1.3 + t * c)));
        net.YGriD.push_back(double(float(0.4 + t * sn)));
    }
    net.XGriD.push_back(double(float(1.3 + 6 * c - 0.001 * sn)));
    net.YGriD.push_back(double(float(0.4 + 6 * sn + 0.001 * c)));
    std::vector<double> k(3 * net.Nk + 1, 0.0);
    for (int n = 1; n <= 3; ++n) k[3 * n - 2] = 2e4;
    const matrices::RigidMotionFix f = matrices::unrestrainedRigidMotions(net, {}, k);
    ASSERT_EQ(f.modes.cols(), 1);
    EXPECT_NE(matrices::freeMotionText(net, f, same).find("الدوران حول المستقيم المار بالعقدتين 1 و3"), std::string::npos)
        << matrices::freeMotionText(net, f, same);
    k[3 * 4 - 2] = 2e4;
    EXPECT_FALSE(matrices::unrestrainedRigidMotions(net, {}, k).free());
}

// A spring whose stiffness is a rounding share of the others still holds
// what it moves: the measure is the springs' against zero.
TEST(RigidMotion, ASoftSpringBesideStiffOnesHoldsItsMotion) {
    const PlateNet net = grid(4, 2, 1.5, 1);
    std::vector<double> k(3 * net.Nk + 1, 0.0);
    k[1] = k[3 * 5 - 2] = 1e12;  // the edge y = 0
    k[3 * 13 - 2] = 1e-3;        // (3, 2): the tilt about that edge
    EXPECT_FALSE(matrices::unrestrainedRigidMotions(net, {}, k).free());
    k[3 * 13 - 2] = 0;
    EXPECT_EQ(matrices::unrestrainedRigidMotions(net, {}, k).modes.cols(), 1);
}

// Two slabs in one net, joined by no element: two parts, each held by its own
// springs or left free.
TEST(RigidMotion, APartJoinedToNothingIsHeldByItsOwnSprings) {
    PlateNet net = grid(2, 1, 1, 1);  // nodes 1..6, x 0..2
    const PlateNet right = grid(2, 1, 1, 1);
    for (int n = 1; n <= right.Nk; ++n) {
        net.XGriD.push_back(right.XGriD[n] + 5);
        net.YGriD.push_back(right.YGriD[n]);
    }
    for (int e = 1; e <= right.NE; ++e) {
        std::array<int32_t, 5> c = right.I_Corner[e];
        for (int a = 1; a <= 4; ++a) c[a] += net.Nk;
        net.I_Corner.push_back(c);
        net.I_ElementType.push_back(4);
        net.ElementGroup.push_back(1);
    }
    net.NE += right.NE;
    net.Nk += right.Nk;
    matrices::SlabAssemblyInput in;
    in.net = &net;
    in.T = {0.0, 0.5};
    in.E = {0.0, 3e7};
    in.nu = {0.0, 0.2};
    in.ElementArea.assign(static_cast<size_t>(net.NE) + 1, 1.0);
    in.ElementLoad.assign(static_cast<size_t>(net.NE) + 1, 0.0);
    BandSystem band;
    ASSERT_TRUE(matrices::assembleSlabBand(in, std::vector<double>(3 * net.Nk + 1, 0.0), band, {}, 1));
    const std::vector<std::vector<int32_t>> parts = matrices::connectedParts(band);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(parts[1], (std::vector<int32_t>{7, 8, 9, 10, 11, 12}));
    // Springs under the left slab only: the right one is free, all of it.
    std::vector<double> k(3 * net.Nk + 1, 0.0);
    for (int n = 1; n <= 6; ++n) k[3 * n - 2] = 1e4;
    const std::vector<matrices::SlabPart> held = matrices::slabParts(net, band, {}, k);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_FALSE(held[0].free.free());
    EXPECT_EQ(held[1].free.modes.cols(), 3);
    EXPECT_EQ(held[1].nodes, parts[1]);
    EXPECT_DOUBLE_EQ(held[1].net.XGriD[1], 5.0);
}

// The rigid motion that balances the loads through the springs: a uniform
// load q on uniform springs ks (both on the corner areas) moves the plate by
// w = q / ks and turns it not at all; the supports' motions stay untouched.
TEST(RigidMotion, TheBalancingMotionOfAUniformLoadIsTheSettlementQOverKs) {
    const Plate p = plateOn(6, 3, 0.5, 2e4);
    const double q = 150, ks = 2e4;
    const std::vector<double> k = soilSprings(p.net, ks), area = matrices::cornerAreas(p.net);
    std::vector<double> Q(3 * p.net.Nk + 1, 0.0);
    for (int n = 1; n <= p.net.Nk; ++n) Q[3 * n - 2] = q * area[n];
    const std::vector<matrices::SlabPart> parts = matrices::slabParts(p.net, p.band, {}, k);
    ASSERT_EQ(parts.size(), 1u);
    std::vector<double> d(3 * p.net.Nk + 1, 0.0);
    matrices::balanceRigidMotions(parts[0], Q, d);
    for (int n = 1; n <= p.net.Nk; ++n) {
        EXPECT_NEAR(d[3 * n - 2], q / ks, 1e-14) << n;
        EXPECT_NEAR(d[3 * n - 1], 0, 1e-14) << n;
        EXPECT_NEAR(d[3 * n], 0, 1e-14) << n;
    }
    // Any balanced solution stays as it is; one out of balance by a tilt is mended.
    matrices::balanceRigidMotions(parts[0], Q, d);
    for (int n = 1; n <= p.net.Nk; ++n) EXPECT_NEAR(d[3 * n - 2], q / ks, 1e-14);
    for (int n = 1; n <= p.net.Nk; ++n) {
        d[3 * n - 2] += 1e-3 * p.net.XGriD[n];
        d[3 * n - 1] += 1e-3;
    }
    matrices::balanceRigidMotions(parts[0], Q, d);
    for (int n = 1; n <= p.net.Nk; ++n) EXPECT_NEAR(d[3 * n - 2], q / ks, 1e-14);
    // Held along the edge x = 0: the translation and the tilt about x are the
    // supports'; the tilt about y balances the moment of q about that edge,
    // ks sum A x^2 b = q sum A x.
    std::vector<int32_t> edge;
    for (int n = 1; n <= p.net.Nk; ++n)
        if (p.net.XGriD[n] == 0) edge.push_back(3 * n - 2);
    const std::vector<matrices::SlabPart> held = matrices::slabParts(p.net, p.band, edge, k);
    std::fill(d.begin(), d.end(), 0.0);
    matrices::balanceRigidMotions(held[0], Q, d);
    double sx = 0, sxx = 0;
    for (int n = 1; n <= p.net.Nk; ++n) sx += area[n] * p.net.XGriD[n], sxx += area[n] * p.net.XGriD[n] * p.net.XGriD[n];
    const double b = q * sx / (ks * sxx);
    for (int n = 1; n <= p.net.Nk; ++n) {
        EXPECT_NEAR(d[3 * n - 2], b * p.net.XGriD[n], 1e-14) << n;
        EXPECT_NEAR(d[3 * n - 1], b, 1e-14) << n;
    }
}

}  // namespace

namespace {

// The passes over a band in one row order, as references for the passes in pieces.
std::vector<double> rowMagnitudesInOnePass(const BandSystem& b) {
    std::vector<double> rowAbs(static_cast<size_t>(b.N3) + 1, 0.0);
    for (int32_t i = 1; i <= b.N3; ++i)
        for (int32_t j = 1; j <= b.Nw && i + j - 1 <= b.N3; ++j) {
            const double v = std::fabs(b.A(i, j));
            rowAbs[static_cast<size_t>(i)] += v;
            if (j > 1) rowAbs[static_cast<size_t>(i + j - 1)] += v;
        }
    return rowAbs;
}

std::vector<std::vector<int32_t>> partsInOnePass(const BandSystem& b) {
    const int32_t nk = b.N3 / 3;
    std::vector<int32_t> root(static_cast<size_t>(nk) + 1);
    for (int32_t n = 0; n <= nk; ++n) root[static_cast<size_t>(n)] = n;
    auto find = [&](int32_t n) {
        while (root[static_cast<size_t>(n)] != n) n = root[static_cast<size_t>(n)];
        return n;
    };
    std::vector<char> coupled(static_cast<size_t>(nk) + 1, 0);
    for (int32_t i = 1; i <= 3 * nk; ++i)
        for (int32_t j = 2; j <= b.Nw && i + j - 1 <= 3 * nk; ++j) {
            const int32_t a = (i + 2) / 3, c = (i + j + 1) / 3;
            if (c == a || b.A(i, j) == 0) continue;
            coupled[static_cast<size_t>(a)] = coupled[static_cast<size_t>(c)] = 1;
            root[static_cast<size_t>(std::max(find(a), find(c)))] = std::min(find(a), find(c));
        }
    std::vector<std::vector<int32_t>> parts;
    std::vector<int32_t> partOf(static_cast<size_t>(nk) + 1, -1);
    for (int32_t n = 1; n <= nk; ++n) {
        if (!coupled[static_cast<size_t>(n)]) continue;
        int32_t& p = partOf[static_cast<size_t>(find(n))];
        if (p < 0) p = static_cast<int32_t>(parts.size()), parts.emplace_back();
        parts[static_cast<size_t>(p)].push_back(n);
    }
    return parts;
}

matrices::RigidMotionResidual residualInOnePass(const PlateNet& net, const BandSystem& band,
                                                const std::vector<double>& springs) {
    const int32_t N3 = band.N3;
    double xmin = net.XGriD[1], xmax = xmin, ymin = net.YGriD[1], ymax = ymin;
    for (int32_t n = 1; n <= net.Nk; ++n) {
        xmin = std::min(xmin, net.XGriD[n]), xmax = std::max(xmax, net.XGriD[n]);
        ymin = std::min(ymin, net.YGriD[n]), ymax = std::max(ymax, net.YGriD[n]);
    }
    const double xc = (xmin + xmax) / 2, yc = (ymin + ymax) / 2, L = std::max({xmax - xmin, ymax - ymin, 1e-30});
    Eigen::MatrixXd r(N3 + 1, 3);
    r.row(0).setZero();
    for (int32_t eq = 1; eq <= N3; ++eq) {
        const int32_t n = (eq + 2) / 3, dof = eq - 3 * (n - 1);
        Eigen::RowVector3d row = dof == 1   ? Eigen::RowVector3d(1.0, (net.XGriD[n] - xc) / L, (net.YGriD[n] - yc) / L)
                                 : dof == 2 ? Eigen::RowVector3d(0, 1, 0)
                                            : Eigen::RowVector3d(0, 0, 1);
        if (dof != 1) row /= L;
        r.row(eq) = row;
    }
    Eigen::MatrixXd y = Eigen::MatrixXd::Zero(N3 + 1, 3), scale = y;
    for (int32_t i = 1; i <= N3; ++i) {
        const double s = springs[static_cast<size_t>(i)];
        y.row(i) -= s * r.row(i);
        scale.row(i) += std::fabs(s) * r.row(i).cwiseAbs();
        for (int32_t j = 1; j <= band.Nw && i + j - 1 <= N3; ++j) {
            const double a = band.A(i, j);
            if (a == 0) continue;
            const int32_t c = i + j - 1;
            y.row(i) += a * r.row(c);
            scale.row(i) += std::fabs(a) * r.row(c).cwiseAbs();
            if (j == 1) continue;
            y.row(c) += a * r.row(i);
            scale.row(c) += std::fabs(a) * r.row(i).cwiseAbs();
        }
    }
    matrices::RigidMotionResidual out;
    for (int32_t i = 1; i <= N3; ++i) {
        const double rowScale = scale.row(i).maxCoeff();
        for (int k = 0; k < 3; ++k) {
            const double ratio = rowScale > 0 ? std::fabs(y(i, k)) / rowScale : 0.0;
            if (!(ratio <= out.ratio)) out.ratio = ratio, out.equation = i;
        }
    }
    return out;
}

}  // namespace

// The passes over the band go in pieces of rows on several threads: each row's
// sums come out bit for bit as from one pass in row order, and the parts are
// the same, also where a part's only couplings cross from one piece into the
// next and where nodes are coupled to nothing.
TEST(RigidMotion, TheBandPassesInPiecesGiveTheSumsAndPartsOfOnePass) {
    for (double ks : {0.0, 2e4}) {
        SCOPED_TRACE("ks " + std::to_string(ks));
        Plate p = plateOn(70, 10, 0.5, ks);  // 15,123 equations: pieces of rows
        ASSERT_GT(p.band.N3, 8 * 1024);
        std::vector<double> k = ks > 0 ? soilSprings(p.net, ks) : std::vector<double>(3 * p.net.Nk + 1, 0.0);
        for (BandSystem band : {p.band, [&] {
                 BandSystem damaged = p.band;
                 damaged.A(3 * 4000 + 1, 4) *= -1.0;
                 return damaged;
             }()}) {
            const matrices::RigidMotionResidual got = matrices::rigidMotionResidual(p.net, band, k);
            const matrices::RigidMotionResidual want = residualInOnePass(p.net, band, k);
            EXPECT_EQ(got.ratio, want.ratio);
            EXPECT_EQ(got.equation, want.equation);
            const std::vector<double> rowAbs = matrices::bandRowMagnitudes(band);
            const std::vector<double> oneRowAbs = rowMagnitudesInOnePass(band);
            ASSERT_EQ(rowAbs.size(), oneRowAbs.size());
            for (size_t i = 0; i < rowAbs.size(); ++i) ASSERT_EQ(rowAbs[i], oneRowAbs[i]) << i;
            const std::vector<std::vector<int32_t>> parts = matrices::connectedParts(band);
            ASSERT_EQ(parts.size(), 1u);
            EXPECT_EQ(parts[0].size(), static_cast<size_t>(p.net.Nk));
            // All three in one pass.
            const matrices::SlabBandScan scan = matrices::scanSlabBand(p.net, band, k);
            EXPECT_EQ(scan.residual.ratio, want.ratio);
            EXPECT_EQ(scan.residual.equation, want.equation);
            EXPECT_EQ(scan.parts, parts);
            ASSERT_EQ(scan.rowAbs.size(), oneRowAbs.size());
            for (size_t i = 0; i < oneRowAbs.size(); ++i) ASSERT_EQ(scan.rowAbs[i], oneRowAbs[i]) << i;
        }
    }
    // 3,600 equations of a chain of nodes, each coupled to the next two
    // (w to w) but where the numbers say otherwise: broken after every
    // seventh node, bridged over by a coupling to the one after next at every
    // eleventh, every thirteenth coupled to nothing.
    BandSystem chain;
    chain.resize(7, 3600);
    const int32_t nk = 1200;
    for (int32_t n = 1; n <= nk; ++n) {
        chain.A(3 * n - 2, 1) = 4.0 + n;
        if (n % 13 == 0) continue;
        if (n % 7 != 0 && n + 1 <= nk && (n + 1) % 13 != 0) chain.A(3 * n - 2, 4) = -1.0;
        if (n % 11 == 0 && n + 2 <= nk && (n + 2) % 13 != 0) chain.A(3 * n - 2, 7) = -0.5;
    }
    // Across the first piece's end (row 1024, node 342): couplings from its
    // last rows only.
    chain.A(3 * 341 - 2, 4) = 0.0;
    chain.A(3 * 341, 4) = 2.0;  // dw/dy of 341 to dw/dy of 342
    const std::vector<std::vector<int32_t>> parts = matrices::connectedParts(chain);
    EXPECT_EQ(parts, partsInOnePass(chain));
    EXPECT_GT(parts.size(), 100u);
    const std::vector<double> rowAbs = matrices::bandRowMagnitudes(chain), one = rowMagnitudesInOnePass(chain);
    for (size_t i = 0; i < rowAbs.size(); ++i) ASSERT_EQ(rowAbs[i], one[i]) << i;
}
