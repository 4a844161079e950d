// The pile flexibility step: reciprocal coefficient matrices of equal piles,
// no coefficient of a pile with itself, the single pile's own line, and the
// missing pile-load file.
#include <cmath>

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
    // Piles of 10 m on the given nodes (data editor numbering).
    void piles(const std::vector<int>& nodes) {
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
