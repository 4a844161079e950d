// The soil and system flexibility steps on small project folders: the written
// coefficient matrices against closed-form influence values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "files/codecs/method_files.h"
#include "solver/loadvector/register_steps.h"
#include "solver/soilsteps/register_steps.h"
#include "solver/tests/fixtures/soilsteps/project.h"

namespace {

using namespace soiltest;

StepRegistry registry() {
    StepRegistry r;
    registerLoadvectorSteps(r);
    registerSoilstepsSteps(r);
    return r;
}

// Boussinesq: surface settlement at distance r from a point force P on an
// elastic half-space, w = P (1 - nu^2) / (pi E r).
double pointLoadSettlement(double r, double E, double nu) { return (1 - nu * nu) / (std::numbers::pi * E * r); }

class SoilFlexibility : public SoilProject {};

TEST_F(SoilFlexibility, HalfSpaceCoefficientsOfPointLoads) {
    Slab s;
    s.header.MethodNo = 2;
    s.grid = {2, 2, 1.0};
    s.boring.SoilModulus = 20000;
    s.boring.SoilPoisson = 0.3f;
    s.boring.SoilDefinition = 4;
    s.boring.CijOption = 2;
    s.loads.DistLoads = {{10, 0, 0, 2, 2}};
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    ASSERT_EQ(run(r, 6), 4);
    const std::vector<double> pd1 = numbers(path("PLATE", ".PD1"));
    const int n = s.grid.nodes();
    ASSERT_EQ(pd1.size(), size_t(n * n + 1));
    EXPECT_EQ(pd1[0], n);
    const std::vector<double> xy = numbers(path("PLATE", ".PL9"));
    auto at = [&](int i, int j) { return pd1[1 + size_t((i - 1) * n + (j - 1))]; };
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            if (i == j) continue;
            const double dx = xy[size_t(2 * i - 1)] - xy[size_t(2 * j - 1)];
            const double dy = xy[size_t(2 * i)] - xy[size_t(2 * j)];
            EXPECT_NEAR(at(i, j), pointLoadSettlement(std::hypot(dx, dy), 20000, 0.3), 1e-3 * at(i, j)) << i << "," << j;
        }
}

}  // namespace
