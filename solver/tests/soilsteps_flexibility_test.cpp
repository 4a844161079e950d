// The soil and system flexibility steps on small project folders: the written
// coefficient matrices against closed-form influence values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "files/codecs/method_files.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/loadvector/register_steps.h"
#include "solver/soilsteps/register_steps.h"
#include "solver/tests/fixtures/soil_project.h"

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

// Also for an incompressible soil (nu = 0.5, w = 0.75 P / (pi E r)), which the
// soil file's reader takes.
class SoilFlexibilityPoisson : public SoilProject, public ::testing::WithParamInterface<float> {};

TEST_P(SoilFlexibilityPoisson, HalfSpaceCoefficientsOfPointLoads) {
    const float nu = GetParam();
    Slab s;
    s.header.MethodNo = 2;
    s.grid = {2, 2, 1.0};
    s.boring.SoilModulus = 20000;
    s.boring.SoilPoisson = nu;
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
            EXPECT_NEAR(at(i, j), pointLoadSettlement(std::hypot(dx, dy), 20000, nu), 1e-3 * at(i, j)) << i << "," << j;
        }
}

INSTANTIATE_TEST_SUITE_P(Poisson, SoilFlexibilityPoisson, ::testing::Values(0.3f, 0.5f));

// A symmetric net holds part of the slab: its coefficients add the influence
// of the mirrored parts (x' = 2 Xmax - x, y' = 2 Ymax - y), subtracted for the
// antisymmetric cases.
TEST_F(SoilFlexibility, SymmetricNetsAddTheirMirrorImages) {
    struct Case {
        int isym;
        std::vector<std::pair<bool, bool>> images;  // (mirror x, mirror y)
        double factor;
    };
    for (const Case& c : {Case{2, {{false, true}}, 1}, Case{3, {{true, false}}, 1},
                          Case{4, {{true, true}, {true, false}, {false, true}}, 1}, Case{5, {{false, true}}, -1},
                          Case{6, {{true, false}}, -1}}) {
        Slab s;
        s.header.MethodNo = 2;
        s.header.ISymtery = c.isym;
        s.grid = {2, 1, 1.0};
        s.boring.SoilModulus = 20000;
        s.boring.SoilPoisson = 0.3f;
        s.boring.CijOption = 2;
        s.loads.DistLoads = {{10, 0, 0, 2, 1}};
        openSingle(s);
        const StepRegistry r = registry();
        ASSERT_EQ(run(r, 0), 4) << c.isym;
        ASSERT_EQ(run(r, 6), 4) << c.isym;
        const std::vector<double> pd1 = numbers(path("PLATE", ".PD1"));
        const std::vector<double> xy = numbers(path("PLATE", ".PL9"));
        const int n = int(pd1[0]);
        ASSERT_EQ(n, 6);
        double xmax = 0, ymax = 0;
        for (int i = 1; i <= n; ++i) {
            xmax = std::max(xmax, xy[size_t(2 * i - 1)]);
            ymax = std::max(ymax, xy[size_t(2 * i)]);
        }
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                if (i == j) continue;
                const double xi = xy[size_t(2 * i - 1)], yi = xy[size_t(2 * i)];
                const double xj = xy[size_t(2 * j - 1)], yj = xy[size_t(2 * j)];
                double expected = pointLoadSettlement(std::hypot(xi - xj, yi - yj), 20000, 0.3);
                for (auto [mx, my] : c.images) {
                    const double x = mx ? 2 * xmax - xj : xj, y = my ? 2 * ymax - yj : yj;
                    expected += c.factor * pointLoadSettlement(std::hypot(xi - x, yi - y), 20000, 0.3);
                }
                const double got = pd1[1 + size_t((i - 1) * n + (j - 1))];
                EXPECT_NEAR(got, expected, 1e-3 * pointLoadSettlement(1, 20000, 0.3))
                    << "case " << c.isym << " pair " << i << "," << j;
            }
    }
}

// Below ground on the layered soil the soil is reloaded up to the overburden
// pressure: reloading pressures Qu = overburden where it is below the mean
// contact pressure, their settlements Sw = C2 * Qu * P.
TEST_F(SoilFlexibility, ReloadingPartOfASlabBelowGround) {
    Slab s;
    s.header.MethodNo = 1;
    s.grid = {2, 2, 1.0};
    s.props.depth = 1;  // foundation depth TF
    kalfiles::Boring b;
    b.BoringX = 1;
    b.BoringY = 1;
    kalfiles::BoringLayer l;
    l.LayerDepth = 11;
    l.LayerModulus1 = 20000;
    l.LayerModulus2 = 60000;
    l.LayerUnitWeight = 18;
    l.LayerDefinition = 1;
    b.Layers = {l};
    s.boring.Borings = {b};
    s.boring.CijOption = 2;
    struct Case {
        double load;
        bool relieved;
    };
    for (const Case c : {Case{100, true}, Case{10, false}}) {
        s.loads.DistLoads = {{float(c.load), 0, 0, 2, 2}};
        for (const char* ext : {".PD1", ".PD2", ".PH8", ".PH9"}) fs::remove(path("PLATE", ext));
        openSingle(s);
        const StepRegistry r = registry();
        ASSERT_EQ(run(r, 0), 4);
        ASSERT_EQ(run(r, 6), 4);
        for (const char* ext : {".PD1", ".PD2", ".PH8", ".PH9"}) ASSERT_TRUE(fs::exists(path("PLATE", ext))) << ext;
        const std::vector<double> qu = numbers(path("PLATE", ".PH9"));
        const std::vector<double> sw = numbers(path("PLATE", ".PH8"));
        const std::vector<double> pd2 = numbers(path("PLATE", ".PD2"));
        const std::vector<double> pd1 = numbers(path("PLATE", ".PD1"));
        const std::vector<double> order = numbers(path("PLATE", ".PL3"));
        const std::vector<double> area = numbers(path("PLATE", ".PL4"));
        ASSERT_EQ(qu.size(), 9u);
        // Overburden 1 m x 18 kN/m3 against the mean pressure.
        for (double v : qu) EXPECT_NEAR(v, c.relieved ? 18.0 : 0.0, 1e-4) << c.load;
        const int n = 9;
        for (int k = 1; k <= n; ++k) {
            const int row = int(order[size_t(k - 1)]);  // solver position of node k
            double expected = 0;
            for (int j = 1; j <= n; ++j)
                expected += pd2[1 + size_t((row - 1) * n + (j - 1))] * (c.relieved ? 18.0 : 0.0) * area[size_t(j)];
            EXPECT_NEAR(sw[size_t(k - 1)], expected, 1e-6 + 1e-4 * std::abs(expected)) << k;
        }
        // Reloading uses the reloading modulus, three times the loading one; a
        // boring whose overburden is not below the mean pressure is reloaded only.
        EXPECT_NEAR(pd2[2], c.relieved ? pd1[2] / 3 : pd1[2], 1e-3 * pd1[2]) << c.load;
    }
}

// Compression-index soil below ground: the reloading coefficient of a node is
// the reloading settlement of the slab's own net under the overburden forces
// over its force, as the settlement assembly computes it, also for a symmetric
// net after its mirror passes.
TEST_F(SoilFlexibility, CompressionIndexReloadingUsesTheNetItself) {
    for (int isym : {1, 2, 5}) {
        Slab s;
        s.header.MethodNo = 1;
        s.header.ISymtery = isym;
        s.grid = {2, 1, 1.0};
        s.props.depth = 1;
        kalfiles::Boring b;
        b.BoringX = 1;
        b.BoringY = 1;
        kalfiles::BoringLayer l;
        l.LayerDepth = 8;
        l.LayerModulus1 = 0.3f;   // Cc
        l.LayerModulus2 = 0.05f;  // Cr
        l.LayerPoisson = 0.9f;    // e0
        l.LayerUnitWeight = 18;
        l.LayerDefinition = 3;
        b.Layers = {l};
        s.boring.Borings = {b};
        s.loads.DistLoads = {{100, 0, 0, 2, 1}};
        openSingle(s);
        const StepRegistry r = registry();
        ASSERT_EQ(run(r, 0), 4) << isym;
        ASSERT_EQ(run(r, 6), 4) << isym;
        const std::vector<double> pd2 = numbers(path("PLATE", ".PD2"));
        const int n = int(pd2[0]);
        ASSERT_EQ(n, 6);

        BasFlexibilityMatrix::SoilKernelState& k = BasFlexibilityMatrix::soilKernelState();
        std::vector<double> q(size_t(n) + 1, k.MeanContactPressure), w;
        BasFlexibilityMatrix::AssembleFlexibilityMatrix("PLATE", q, w);
        for (int i = 1; i <= n; ++i) {
            if (isym == 5) {
                // The antisymmetric part stands for a whole slab of mean pressure 0:
                // that pressure is below every overburden, so no node is reloaded.
                EXPECT_EQ(k.FOverburden(i), 0) << "node " << i;
                continue;
            }
            ASSERT_GT(k.FOverburden(i), 0) << isym;
            const double expected = k.W2(i) / k.FOverburden(i);
            if (isym != 5) {
                EXPECT_GT(expected, 0) << isym;  // antisymmetric: 0 on the axis
            }
            EXPECT_NEAR(pd2[1 + size_t((i - 1) * n + (i - 1))], expected, 1e-4 * std::abs(expected) + 1e-12)
                << isym << " node " << i;
        }
    }
}

TEST_F(SoilFlexibility, OnlyTheLoadingMatrixAtGroundLevel) {
    Slab s;
    s.header.MethodNo = 2;
    s.boring.SoilModulus = 20000;
    s.loads.DistLoads = {{10, 0, 0, 2, 2}};
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    std::ofstream(path("PLATE", ".PH8")) << "7\n";
    ASSERT_EQ(run(r, 6), 4);
    EXPECT_TRUE(fs::exists(path("PLATE", ".PD1")));
    EXPECT_FALSE(fs::exists(path("PLATE", ".PD2")));
    EXPECT_EQ(numbers(path("PLATE", ".PH8")), std::vector<double>{7}) << "an older file stays as it was";
}

TEST_F(SoilFlexibility, CancelDuringTheCoefficientsWritesNoMatrix) {
    Slab s;
    s.header.MethodNo = 2;
    s.grid = {8, 8, 0.5};
    s.boring.SoilModulus = 20000;
    s.loads.DistLoads = {{10, 0, 0, 4, 4}};
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    // The user cancels once the progress display of the coefficients is up.
    struct CancelInLoop : plat::ScriptedInteraction {
        CancelInLoop() : plat::ScriptedInteraction(Mode::Batch) {}
        void beginWait(const std::string& title, const std::string& text, int maximum) override {
            counting = true;
            plat::ScriptedInteraction::beginWait(title, text, maximum);
        }
        bool waitCancelled() override { return counting; }
        bool counting = false;
    } cancelling;
    plat::ScopedInteraction scope{cancelling};
    EXPECT_EQ(run(r, 6), 3);
    EXPECT_TRUE(cancelling.counting) << "the counted work had begun";
    EXPECT_FALSE(fs::exists(path("PLATE", ".PD1")));
}

// The nodes that carry piles take no soil: their rows and columns are 0.
TEST_F(SoilFlexibility, PileNodesHaveNoSoilCoefficients) {
    Slab s;
    s.header.MethodNo = 2;
    s.boring.SoilModulus = 20000;
    s.loads.DistLoads = {{10, 0, 0, 2, 2}};
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    s.header.flags[kalfiles::FlagPiledRaft] = 1;
    kalfiles::writeMethodHeader(path("PLATE", ".PO1").string(), s.header);
    std::ofstream(path("PLATE", ".PIL")) << "1\r\n0.5\r\n12\r\n1\r\n5\r\n1\r\n";  // one pile at the centre node
    ASSERT_EQ(run(r, 6), 4);
    const std::vector<double> pd1 = numbers(path("PLATE", ".PD1"));
    const std::vector<double> order = numbers(path("PLATE", ".PL3"));
    const int n = 9, pile = int(order[4]);
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(pd1[1 + size_t((pile - 1) * n + (k - 1))], 0) << "row, column " << k;
        EXPECT_EQ(pd1[1 + size_t((k - 1) * n + (pile - 1))], 0) << "column, row " << k;
    }
    const int other = pile == 1 ? 2 : 1;
    EXPECT_GT(pd1[1 + size_t((other - 1) * n + (other - 1))], 0);
}

TEST_F(SoilFlexibility, NodalAreasOfAnotherNetAreADamagedFile) {
    Slab s;
    s.header.MethodNo = 2;
    s.boring.SoilModulus = 20000;
    s.loads.DistLoads = {{10, 0, 0, 2, 2}};
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    std::ofstream(path("PLATE", ".PL4"), std::ios::trunc) << "4\r\n0.25\r\n0.5\r\n0.25\r\n0.5\r\n";
    ui_.clear();
    EXPECT_EQ(run(r, 6), 3);
    bool named = false;
    for (const auto& m : ui_.messages()) named |= m.text.find("PLATE.PL4") != std::string::npos;
    EXPECT_TRUE(named) << "the message names the file";
    EXPECT_FALSE(fs::exists(path("PLATE", ".PD1")));
}

TEST_F(SoilFlexibility, MissingNodalAreasEndTheStepWithoutMatrix) {
    Slab s;
    s.header.MethodNo = 2;
    s.boring.SoilModulus = 20000;
    s.loads.DistLoads = {{10, 0, 0, 2, 2}};
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    fs::remove(path("PLATE", ".PL4"));
    EXPECT_EQ(run(r, 6), 3);
    EXPECT_FALSE(fs::exists(path("PLATE", ".PD1")));
}

}  // namespace
