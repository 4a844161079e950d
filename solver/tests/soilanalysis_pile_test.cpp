// The pile flexibility step: reciprocal coefficient matrices of equal piles,
// no coefficient of a pile with itself, the single pile's own line, and the
// missing pile-load file.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "files/codecs/pile_files.h"
#include "files/codecs/pile_results_file.h"
#include "solver/tests/fixtures/soil_project.h"

namespace {

using namespace soiltest;
using Slab = AnalysisSlab;
using SoilProject = AnalysisProject;

class PileStep : public SoilProject {
protected:
    Slab raft() {
        Slab s;
        s.name = "PRAFT";
        s.net = rectangleNet(4, 4, 1);
        s.header.MethodNo = 2;
        s.header.flags[kalfiles::FlagPiledRaft] = 1;
        s.boring.SoilModulus = 30000;
        s.boring.SoilPoisson = 0.3f;
        s.boring.SoilDefinition = 4;
        return s;
    }
    // Piles of 10 m (or of one layer of the given length) on the given nodes
    // (data editor numbering).
    void piles(const std::vector<int>& nodes, double length = 0) {
        kalfiles::PileData d;
        d.SngGP = 25;
        d.SngEP = 3e7f;
        kalfiles::PileGroup g;
        g.D = 0.6f;
        g.Pz = "P60";
        kalfiles::PileLayer l;
        l.L1 = 4;
        g.layers = {l, l};
        l.L1 = 2;
        g.layers.push_back(l);
        if (length > 0) {
            l.L1 = static_cast<float>(length);
            g.layers = {l};
        }
        d.groups = {g};
        for (int n : nodes) d.piles.push_back({n, 1});
        kalfiles::writePiles(path("PRAFT", ".PIL").string(), d);
    }
    void pileLoads(const std::vector<double>& base, const std::vector<double>& skin, const std::vector<double>& s1,
                   const std::vector<double>& s2) {
        std::vector<kalfiles::PileResult> r(base.size());
        for (size_t k = 0; k < base.size(); ++k) {
            r[k].baseForce = base[k];
            r[k].skinForce = skin[k];
            r[k].elasticShortening = s1[k];
            r[k].curveSettlement = s2[k];
        }
        kalfiles::writePileResults(path("PRAFT", ".PEI").string(), r);
    }
};

TEST_F(PileStep, EqualPilesGiveReciprocalMatrices) {
    openSingle(raft());
    // Inner nodes (equal nodal areas): (1,1), (3,1), (2,2), (3,3).
    piles({7, 9, 13, 19});
    pileLoads({300, 300, 300, 300}, {500, 500, 500, 500}, {0.004, 0.004, 0.004, 0.004},
              {0.002, 0.002, 0.002, 0.002});
    ASSERT_EQ(run(5), 4);
    for (const char* ext : {".FP1", ".FP3"}) {
        SCOPED_TRACE(ext);
        const std::vector<double> m = numbers(path("PRAFT", ext));
        ASSERT_EQ(m.size(), 1u + 16);
        EXPECT_EQ(m[0], 4);
        auto c = [&](int i, int j) { return m[size_t(1 + (i - 1) * 4 + (j - 1))]; };
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(c(i, i), 0);  // a pile with itself: no coefficient
            for (int j = 1; j <= 4; ++j) EXPECT_NEAR(c(i, j), c(j, i), 1e-6 * std::fabs(c(i, j)) + 1e-15);
        }
        EXPECT_GT(c(1, 2), 0);
        EXPECT_NEAR(c(1, 2), c(2, 4), 1e-6 * c(1, 2));  // equal distances
    }
    // Stiffness = load / (own line's settlements + interaction settlements).
    const std::vector<double> fkp = numbers(path("PRAFT", ".FKP"));
    const std::vector<double> fp6 = numbers(path("PRAFT", ".FP6"));
    ASSERT_EQ(fkp.size(), 4u);
    ASSERT_EQ(fp6.size(), 16u);
    for (int k = 0; k < 4; ++k) {
        const double total = 0.006 + fp6[4 * k] + fp6[4 * k + 1] + fp6[4 * k + 2] + fp6[4 * k + 3];
        EXPECT_NEAR(fkp[k], 800 / total, 1e-4 * fkp[k]);
        EXPECT_EQ(fp6[4 * k + 1], 0);  // no reloading without a foundation below ground
    }
}

// Boussinesq's vertical stress of a point load P at the surface,
// sz = 3 P z^3 / (2 pi R^5), R^2 = r^2 + z^2, integrated over depth:
// I(z) = 3 / (2 pi) * (2 / (3 r) - 1 / R + r^2 / (3 R^3)) per unit load.
double boussinesqDepthIntegral(double r, double z) {
    const double pi = std::acos(-1.0), R = std::hypot(r, z);
    return 3 / (2 * pi) * (2 / (3 * r) - 1 / R + r * r / (3 * R * R * R));
}

// Two short piles far apart (r = 20 m, L = 0.5 m): the load of one compresses
// the soil below the other's tip as a surface load would (Mindlin's solution
// tends to Boussinesq's for r >> L), so each coefficient is
// (I(L + 100) - I(L)) / E, the same both ways, for base and skin alike; each
// pile settles by its own line plus the other's load times the coefficient.
TEST_F(PileStep, TwoFarPilesInteractAsBoussinesqsLoad) {
    Slab s = raft();
    s.net = rectangleNet(20, 20, 1);
    openSingle(s);
    const double L = 0.5, r = 20, E = 30000;
    piles({1, 21}, L);  // (0, 0) and (20, 0)
    pileLoads({300, 300}, {500, 500}, {0.004, 0.004}, {0.002, 0.002});
    ASSERT_EQ(run(5), 4);
    const double expected = (boussinesqDepthIntegral(r, L + 100) - boussinesqDepthIntegral(r, L)) / E;
    std::vector<double> c12;
    for (const char* ext : {".FP1", ".FP3"}) {
        SCOPED_TRACE(ext);
        const std::vector<double> m = numbers(path("PRAFT", ext));
        ASSERT_EQ(m.size(), 5u);
        EXPECT_EQ(m[1], 0);
        EXPECT_EQ(m[4], 0);
        EXPECT_NEAR(m[2], m[3], 1e-6 * m[2]);
        EXPECT_NEAR(m[2], expected, 0.01 * expected);
        c12.push_back(m[2]);
    }
    const std::vector<double> fkp = numbers(path("PRAFT", ".FKP"));
    ASSERT_EQ(fkp.size(), 2u);
    const double w = 0.006 + c12[0] * 300 + c12[1] * 500;
    for (double k : fkp) EXPECT_NEAR(k, 800 / w, 1e-4 * k);
}

// A pile whose starting load pulls it (a rigid cap's share under an eccentric
// load) beside a heavily loaded one: the neighbour's load presses its tip down
// more than its own line lifts it, so its head settles and its load over that
// settlement is a negative linear stiffness; the other pile's stays positive.
TEST_F(PileStep, APulledPileBesideALoadedOneHasANegativeStiffness) {
    Slab s = raft();
    s.net = rectangleNet(20, 20, 1);
    openSingle(s);
    const double L = 0.5, r = 20, E = 30000;
    piles({1, 21}, L);
    pileLoads({1500, -20}, {1500, -30}, {0.004, -0.0001}, {0.008, -0.0002});
    ASSERT_EQ(run(5), 4);
    // Each coefficient is Boussinesq's (see above), within 1 %.
    const double c = (boussinesqDepthIntegral(r, L + 100) - boussinesqDepthIntegral(r, L)) / E;
    const double w2 = -0.0003 + c * 3000;
    ASSERT_GT(w2, 0.5 * c * 3000);
    const std::vector<double> fkp = numbers(path("PRAFT", ".FKP"));
    ASSERT_EQ(fkp.size(), 2u);
    EXPECT_GT(fkp[0], 0);
    EXPECT_LT(fkp[1], 0);
    EXPECT_NEAR(fkp[1], -50 / w2, 0.02 * std::fabs(fkp[1]));
    EXPECT_NEAR(fkp[0], 3000 / (0.012 - c * 50), 1e-3 * fkp[0]);
}

// A 4 x 4 group of equal piles under equal loads on a 12 m raft: the
// coefficients are reciprocal, positive and fall with the distance, every pile
// settles more than by its own line, the corner piles least and the inner
// piles most, and every stiffness is positive, the corners' the largest.
TEST_F(PileStep, GroupOfSixteenUnderEqualLoadsSettlesMostInside) {
    Slab s = raft();
    s.net = rectangleNet(12, 12, 1);
    openSingle(s);
    const std::vector<int> grid{1, 4, 8, 11};
    std::vector<int> nodes;
    std::vector<std::pair<int, int>> at;
    for (int j : grid)
        for (int i : grid) {
            nodes.push_back(j * 13 + i + 1);
            at.push_back({i, j});
        }
    piles(nodes);
    const std::vector<double> base(16, 300), skin(16, 500), s1(16, 0.004), s2(16, 0.002);
    pileLoads(base, skin, s1, s2);
    ASSERT_EQ(run(5), 4);
    for (const char* ext : {".FP1", ".FP3"}) {
        SCOPED_TRACE(ext);
        const std::vector<double> m = numbers(path("PRAFT", ext));
        ASSERT_EQ(m.size(), 1u + 256);
        auto c = [&](int i, int j) { return m[size_t(1 + i * 16 + j)]; };
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j) {
                if (i == j) {
                    EXPECT_EQ(c(i, i), 0);
                    continue;
                }
                EXPECT_GT(c(i, j), 0);
                EXPECT_NEAR(c(i, j), c(j, i), 1e-6 * c(i, j));
            }
        // Along the first row of piles: 3, 7 and 10 m from the corner.
        EXPECT_GT(c(0, 1), c(0, 2));
        EXPECT_GT(c(0, 2), c(0, 3));
    }
    const std::vector<double> fp6 = numbers(path("PRAFT", ".FP6"));
    const std::vector<double> fkp = numbers(path("PRAFT", ".FKP"));
    ASSERT_EQ(fp6.size(), 64u);
    ASSERT_EQ(fkp.size(), 16u);
    auto settlement = [&](int k) { return 0.006 + fp6[4 * k] + fp6[4 * k + 1] + fp6[4 * k + 2] + fp6[4 * k + 3]; };
    auto corner = [&](int k) { return (at[k].first == 1 || at[k].first == 11) && (at[k].second == 1 || at[k].second == 11); };
    auto inner = [&](int k) { return at[k].first > 1 && at[k].first < 11 && at[k].second > 1 && at[k].second < 11; };
    double cornerMax = 0, innerMin = 1e9, otherMin = 1e9, otherMax = 0;
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_GT(settlement(k), 0.006);
        EXPECT_GT(fkp[k], 0);
        EXPECT_NEAR(fkp[k], 800 / settlement(k), 1e-4 * fkp[k]);
        if (corner(k))
            cornerMax = std::max(cornerMax, settlement(k));
        else if (inner(k))
            innerMin = std::min(innerMin, settlement(k));
        else {
            otherMin = std::min(otherMin, settlement(k));
            otherMax = std::max(otherMax, settlement(k));
        }
    }
    EXPECT_LT(cornerMax, otherMin);
    EXPECT_LT(otherMax, innerMin);
}

TEST_F(PileStep, SinglePileFollowsItsOwnLine) {
    openSingle(raft());
    piles({13});
    pileLoads({400}, {600}, {0.004}, {0.006});
    ASSERT_EQ(run(5), 4);
    EXPECT_EQ(numbers(path("PRAFT", ".FP1")), (std::vector<double>{1, 0}));
    const std::vector<double> fkp = numbers(path("PRAFT", ".FKP"));
    ASSERT_EQ(fkp.size(), 1u);
    EXPECT_NEAR(fkp[0], 1000 / 0.01, 1e-3);
}

TEST_F(PileStep, MissingPileLoadsEndTheStepWithoutFiles) {
    openSingle(raft());
    piles({1, 13});
    EXPECT_EQ(run(5), 3);
    EXPECT_FALSE(fs::exists(path("PRAFT", ".FP1")));
    EXPECT_FALSE(fs::exists(path("PRAFT", ".FKP")));
}

}  // namespace
