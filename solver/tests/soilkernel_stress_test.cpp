// Displacements and stresses in the soil under the loads of single nodal
// areas, in the slab's axes, against Boussinesq's point load and its integral
// over the nodal area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/fem/fem_class.h"
#include "solver/core/solver_state.h"
#include "solver/soilkernel/soil_kernel.h"
#include "solver/tests/fixtures/soilkernel/boussinesq.h"
#include "solver/tests/fixtures/soilkernel/soil_net.h"

namespace {

namespace bfm = BasFlexibilityMatrix;
using soiltest::Grid;

constexpr double kNu = 0.3;
const Grid kNet{4, 4, 1.0, 1.0};

class SoilKernelStress : public ::testing::Test {
protected:
    // The 4 x 4 net on the half-space (modulus 1), turned by beta degrees.
    void net(double beta, int cij, int cii = 1) {
        s = bfm::SoilKernelState{};
        slabOptions() = SlabOptions{};
        slabOptions().MethodNo = 2;
        slabOptions().HalfSpaceModel = true;
        soiltest::fillState(s, kNet);
        s.SettlementReduction = 1;
        s.LimitDistance = 1000;
        s.HalfDiagonal = 10;
        s.ThreadCount = 1;
        s.SoilDefinition = 4;
        s.SoilModulus = 1;
        s.SoilPoisson = kNu;
        s.CiiOption = cii;
        s.CijOption = cij;
        s.Beta = beta;
        s.Xo = 5;
        s.yo = -2;
        vorna::FEM_Class fem;
        fem.GetGlobalNodeCoordinate(s.Nk, s.XGriD, s.YGriD, s.Beta, s.Xo, s.yo);
        fem.GetGlobalNodeCoordinate(s.NE, s.XCentre, s.YCentre, s.Beta, s.Xo, s.yo);
        bfm::SetNodeInfluencePoints();
        bfm::prepareKernelGeometry(s);
    }
    // Component k at node i, depth z, per unit force on loaded node j.
    double value(int k, int i, int j, double z) {
        bfm::KernelCursor c;
        c.KernelComponent = k;
        c.ZPoint = z;
        c.IPoint = i;
        c.XPoint = s.XPoints(i);
        c.YPoint = s.YPoints(i);
        c.IArea = j;
        c.XArea = s.XAreas(j);
        c.YArea = s.YAreas(j);
        double r1 = 0, r2 = 0;
        bfm::NodalAreaCoefficient(s, c, r1, r2);
        return r1;
    }
    bfm::SoilKernelState& s = bfm::soilKernelState();
};

struct Pair {
    int ix, iy, jx, jy;  // evaluated node and loaded node on the net
    double z;
};
// Loaded nodes inside, on an edge and in a corner; neighbours and far apart,
// off the axes through the evaluated node.
const Pair kPairs[] = {{3, 1, 1, 2, 0.7}, {3, 1, 2, 2, 0.7}, {3, 1, 1, 3, 0.7}, {3, 1, 3, 3, 0.7},
                       {3, 1, 4, 2, 0.7}, {1, 1, 4, 4, 1.5}, {2, 3, 0, 0, 0.3}, {3, 1, 1, 2, 0.0},
                       {0, 4, 3, 2, 0.0}};

std::vector<int> componentsAt(double z) {
    if (z == 0) return {2, 3, 4};  // the others are not evaluated at the surface
    return {2, 3, 4, 5, 6, 7, 8, 9, 10};
}

TEST_F(SoilKernelStress, UniformLoadOnANodalAreaAgainstTheIntegralOfBoussinesq) {
    // Mean over the nodal area of node j (its tributary rectangle clipped to
    // the net) of the point-load value, in the slab's axes.
    for (double beta : {0.0, 30.0}) {
        net(beta, 1);
        for (const Pair& p : kPairs) {
            const int i = kNet.node(p.ix, p.iy), j = kNet.node(p.jx, p.jy);
            const double x0 = std::max(0.0, p.jx - 0.5), x1 = std::min(4.0, p.jx + 0.5);
            const double y0 = std::max(0.0, p.jy - 0.5), y1 = std::min(4.0, p.jy + 0.5);
            for (int k : componentsAt(p.z)) {
                SCOPED_TRACE(testing::Message() << "beta " << beta << " node " << p.ix << "," << p.iy << " load "
                                                << p.jx << "," << p.jy << " z " << p.z << " component " << k);
                const double z = p.z == 0 ? 1e-9 : p.z;
                const double expected =
                    soiltest::rectangleIntegral(k, p.ix, p.iy, z, kNu, x0, x1, y0, y1) / ((x1 - x0) * (y1 - y0));
                EXPECT_NEAR(value(k, i, j, p.z), expected, 1e-5 * std::fabs(expected) + 1e-10);
            }
        }
    }
}

TEST_F(SoilKernelStress, PointLoadAtTheNodeFollowsBoussinesq) {
    for (double beta : {0.0, 30.0}) {
        net(beta, 2);
        for (const Pair& p : kPairs) {
            const int i = kNet.node(p.ix, p.iy), j = kNet.node(p.jx, p.jy);
            for (int k : componentsAt(p.z)) {
                SCOPED_TRACE(testing::Message() << "beta " << beta << " node " << p.ix << "," << p.iy << " load "
                                                << p.jx << "," << p.jy << " z " << p.z << " component " << k);
                const double expected = soiltest::boussinesq(k, p.ix - p.jx, p.iy - p.jy, p.z, kNu);
                EXPECT_NEAR(value(k, i, j, p.z), expected, 1e-9 * std::fabs(expected) + 1e-13);
            }
        }
    }
}

// The own share of a node: a unit pressure on its nodal area gives at the node
// the mean of Boussinesq's point load over that area, for every way of taking
// the own share (c(i,i)) and of the others (c(i,j)), whatever the slab's turn.
// The characteristic points stand for w and sz only; the components with a
// direction are always the integral. On the net's centre every value with a
// direction (u, v and the shears) vanishes by symmetry. The kernel integrates
// the own area by a 4 x 4 Gauss rule about the node: its measured error is
// 0.44 % at a depth of 0.3 of the side, 0.04 % at 0.7 and below 1e-5 at 1.5.
TEST_F(SoilKernelStress, OwnShareAgainstTheIntegralOfBoussinesqForEveryWay) {
    struct Own {
        int ix, iy;
        bool interior;  // the nodal area's midpoint is the node
    };
    const Own nodes[] = {{2, 2, true}, {1, 2, true}, {3, 1, true}, {0, 2, false}, {4, 4, false}};
    for (int cii : {1, 2, 3})
        for (int cij : {1, 2})
            for (double beta : {0.0, 30.0}) {
                net(beta, cij, cii);
                for (const Own& o : nodes) {
                    if (cii == 3 && !o.interior) continue;  // taken about the area's midpoint
                    const int i = kNet.node(o.ix, o.iy);
                    const double x0 = std::max(0.0, o.ix - 0.5), x1 = std::min(4.0, o.ix + 0.5);
                    const double y0 = std::max(0.0, o.iy - 0.5), y1 = std::min(4.0, o.iy + 0.5);
                    for (auto [z, tolerance] : {std::pair{0.3, 5e-3}, std::pair{0.7, 5e-4}, std::pair{1.5, 1e-5}})
                        for (int k : {2, 3, 4, 5, 6, 7, 8, 9, 10}) {
                            if (cii == 2 && (k == 4 || k == 7)) continue;
                            SCOPED_TRACE(testing::Message() << "cii " << cii << " cij " << cij << " beta " << beta
                                                            << " node " << o.ix << "," << o.iy << " z " << z
                                                            << " component " << k);
                            const double expected =
                                soiltest::rectangleIntegral(k, o.ix, o.iy, z, kNu, x0, x1, y0, y1) /
                                ((x1 - x0) * (y1 - y0));
                            const double got = value(k, i, i, z);
                            EXPECT_NEAR(got, expected, tolerance * std::fabs(expected) + 1e-9);
                            if (o.ix == 2 && o.iy == 2 && (k == 2 || k == 3 || k >= 8)) EXPECT_NEAR(got, 0, 1e-9);
                        }
                }
            }
}

}  // namespace
