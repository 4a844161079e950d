// Pile-to-pile coefficients of the soil kernel: the interaction of two pile
// axes, the same in every direction, reciprocal for equal piles, and not
// weighted with the nodal areas of the slab.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/soil/piles_class.h"
#include "solver/core/solver_state.h"
#include "solver/soilkernel/soil_kernel.h"
#include "solver/tests/fixtures/soilkernel/soil_net.h"

namespace {

namespace bfm = BasFlexibilityMatrix;
using soiltest::Grid;
using soiltest::layer;

constexpr double kPileLength = 10, kModulus = 1e4, kNu = 0.3;

// Settlement of the soil below the tip of a pile of length L at distance r from
// a loaded pile of the same length and level, modulus E, per unit load:
// s = 1 / (E L^2) * integral over 0..H of -Kz(nu, r / L, (z + L) / L) dz
// (Kz tension positive), by Simpson's rule on 4000 intervals.
double belowTip(double r, double H, int loadCase) {
    const vorna::soil::Piles_class piles;
    const int n = 4000;
    const double h = H / n;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
        const double w = i == 0 || i == n ? 1 : (i % 2 ? 4 : 2);
        sum += w * -piles.Kz(kNu, r / kPileLength, (i * h + kPileLength) / kPileLength, loadCase);
    }
    return sum * h / 3 / (kModulus * kPileLength * kPileLength);
}

class SoilKernelPiles : public ::testing::Test {
protected:
    void SetUp() override {
        s = bfm::SoilKernelState{};
        slabOptions() = SlabOptions{};
    }
    // Square net of spacing a; the half-space (100 m below the tips) or one
    // layer down to 40 m (30 m below the tips).
    void net(double a, bool layered, int cij) {
        s = bfm::SoilKernelState{};
        slabOptions() = SlabOptions{};
        soiltest::fillState(s, Grid{3, 3, a, a});
        s.SettlementReduction = 1;
        s.LimitDistance = 1000;
        s.HalfDiagonal = 10;
        s.ThreadCount = 1;
        s.CiiOption = 1;
        s.CijOption = cij;
        s.MeanContactPressure = 100;  // above the boring's overburden: loading
        if (layered) {
            slabOptions().MethodNo = 1;
            slabOptions().LayeredSoilModel = true;
            soiltest::fillBoring(s, {layer(40, kModulus, kModulus, 18, kNu, 1)});
        } else {
            slabOptions().MethodNo = 2;
            slabOptions().HalfSpaceModel = true;
            s.SoilDefinition = 4;
            s.SoilModulus = kModulus;
            s.SoilPoisson = kNu;
        }
        bfm::prepareKernelGeometry(s);
    }
    // Settlement of the pile at node k per unit load of the pile at node j.
    double coefficient(int k, int j, int loadCase) {
        bfm::KernelCursor c;
        c.KernelComponent = 12;
        c.IPoint = k;
        c.XPoint = s.XPoints(k);
        c.YPoint = s.YPoints(k);
        c.IArea = j;
        c.XArea = s.XAreas(j);
        c.YArea = s.YAreas(j);
        c.PointPileLength = kPileLength;
        c.AreaPileLength = kPileLength;
        c.StressCoefficientCase = loadCase;
        double r1 = 0, r2 = 0;
        bfm::NodalAreaCoefficient(s, c, r1, r2);
        return r1;
    }
    bfm::SoilKernelState& s = bfm::soilKernelState();
};

struct Case {
    bool layered;
    int cij, loadCase;
    double depthBelowTip;
};
const Case kCases[] = {{false, 1, 1, 100}, {false, 2, 1, 100}, {false, 1, 2, 100},
                       {true, 1, 1, 30},   {true, 2, 2, 30}};

TEST_F(SoilKernelPiles, GroupOfFourIsReciprocalAndDependsOnTheDistanceOnly) {
    // Piles on the nodes (0,0), (a,0), (0,a), (a,a): nodal areas a^2 / 4,
    // a^2 / 2, a^2 / 2 and a^2, all different from one another but two.
    const Grid g{3, 3};
    const int group[4] = {g.node(0, 0), g.node(1, 0), g.node(0, 1), g.node(1, 1)};
    for (const Case& k : kCases) {
        SCOPED_TRACE(testing::Message() << "layered " << k.layered << " cij " << k.cij << " case " << k.loadCase);
        net(1.0, k.layered, k.cij);
        const double axis = belowTip(1.0, k.depthBelowTip, k.loadCase);
        const double diagonal = belowTip(std::sqrt(2.0), k.depthBelowTip, k.loadCase);
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                if (a == b) continue;
                const double cab = coefficient(group[a], group[b], k.loadCase);
                EXPECT_NEAR(cab, coefficient(group[b], group[a], k.loadCase), 1e-9 * std::fabs(cab)) << a << b;
                const double expected = a + b == 3 ? diagonal : axis;
                EXPECT_NEAR(cab, expected, 1e-3 * expected) << a << b;
            }
        // Pairs one apart along the diagonal of a finer net: the axis value.
        net(std::sqrt(0.5), k.layered, k.cij);
        EXPECT_NEAR(coefficient(group[0], group[3], k.loadCase), axis, 1e-3 * axis);
        EXPECT_NEAR(coefficient(group[1], group[2], k.loadCase), axis, 1e-3 * axis);
    }
}

}  // namespace
