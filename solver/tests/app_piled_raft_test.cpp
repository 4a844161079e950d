// The piled raft through calculate-all, as "--calculate-all" runs it: the
// iteration ends when every pile's head settles as the slab does at its node,
// so that the pile forces of the piles' own curves (".PEI"), of their springs
// on the slab (".H10") and of the check window are one, to the accuracy asked.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/services/vorna_class.h"
#include "examples/generator/example_projects.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/pile_results_file.h"
#include "platform/core/interaction.h"
#include "solver/app/program_setup.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/results/control_step.h"

namespace fs = std::filesystem;

namespace {

std::vector<double> numbers(const fs::path& file) {
    std::ifstream in(file);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

TEST(PiledRaft, PileForcesOfTheCurvesTheSpringsAndTheCheckWindowAgree) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_piled_raft_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    // The example, and a 12 m x 12 m raft 0.8 m thick under nine columns of
    // 1500 kN, a pile of 0.6 m x 15 m under each.
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft", dir / "example");
    fs::create_directories(dir / "grid");
    examples::writePiledRaftGrid(dir / "grid", "GRID", 12, 24, 0.8, 3, 1500, 0.6, 15, 30000);
    for (const fs::path project : {dir / "example" / "PILED.PO1", dir / "grid" / "GRID.PO1"}) {
        SCOPED_TRACE(project.string());
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        plat::ScriptedInteraction ui(plat::ScriptedInteraction::Mode::Batch);
        plat::ScopedInteraction scope(ui);
        std::ostringstream err;
        ASSERT_EQ(solver::runCalculateAll(project.string(), registry, err), 0) << err.str();
        const double accuracy = iterationSettings().Accuracy;
        ASSERT_GT(accuracy, 0);

        const std::string base = (project.parent_path() / project.stem()).string();
        const kalfiles::PileData piles = kalfiles::readPiles(base + ".PIL");
        const auto np = static_cast<int32_t>(piles.piles.size());
        const std::vector<kalfiles::PileResult> pei = kalfiles::readPileResults(base + ".PEI", np);
        const std::vector<double> w = numbers(base + ".PH1"), h10 = numbers(base + ".H10");
        double curves = 0, springs = 0, allowed = 0;
        for (int32_t k = 0; k < np; ++k) {
            SCOPED_TRACE("pile " + std::to_string(k + 1));
            const auto n = static_cast<size_t>(piles.piles[static_cast<size_t>(k)].node);
            const kalfiles::PileResult& p = pei[static_cast<size_t>(k)];
            ASSERT_GT(p.headSettlement, 0);
            ASSERT_GT(p.headForce, 0);
            // The head settles as the slab at the pile's node.
            EXPECT_NEAR(p.headSettlement, w.at(n - 1), accuracy);
            // The spring's force is F w / s: off the curve's F by at most F
            // accuracy / s; ".H10" and ".PH1" hold Singles.
            const double share = p.headForce * accuracy / p.headSettlement +
                                 8 * std::numeric_limits<float>::epsilon() * p.headForce;
            EXPECT_NEAR(h10.at(n - 1), p.headForce, share);
            curves += p.headForce;
            springs += h10.at(n - 1);
            allowed += share;
        }
        EXPECT_NEAR(springs, curves, allowed);
        // The check window's sum of the pile forces, and no second value beside it.
        const BasControl::ControlSums& sums = BasControl::lastControlSums();
        ASSERT_EQ(sums.count(), 1);
        EXPECT_NEAR(sums.PileForce[1], curves, allowed);
        const std::string text = BasControl::controlSumsText(sums);
        EXPECT_NE(text.find("منها قوى الخوازيق"), std::string::npos) << text;
        EXPECT_EQ(text.find(".PEI"), std::string::npos) << text;
    }
    fs::remove_all(dir);
}

// Two piles, and three on one inclined line, under a raft on the half-space:
// the piles cannot hold the raft about their line, the soil under it does. The
// run ends with exit 0, and its loads balance by statics: the nine columns and
// the raft's weight against the contact forces and the pile forces, about both
// axes as well.
TEST(PiledRaft, PilesOnOneLineCalculateAndBalance) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_piles_on_line_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> piles;  // grid indexes of 0.5 m
    };
    const std::vector<Case> cases = {
        {"TWO", {{4, 4}, {16, 10}}},
        {"THREE", {{4, 4}, {10, 8}, {16, 12}}},
        {"ROW", {{4, 12}, {12, 12}, {20, 12}}},
    };
    const int elements = 24;
    const double side = 12, h = side / elements, thickness = 0.8, load = 1500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / c.name;
        fs::create_directories(folder);
        examples::writePiledRaftGrid(folder, c.name, side, elements, thickness, 3, load, 0.6, 15, 30000);
        const std::string base = (folder / c.name).string();
        kalfiles::PileData piles = kalfiles::readPiles(base + ".PIL");
        piles.piles.clear();
        for (const auto& [i, j] : c.piles) piles.piles.push_back({j * (elements + 1) + i + 1, 1});
        kalfiles::writePiles(base + ".PIL", piles);

        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        plat::ScriptedInteraction ui(plat::ScriptedInteraction::Mode::Batch);
        plat::ScopedInteraction scope(ui);
        std::ostringstream err;
        ASSERT_EQ(solver::runCalculateAll(base + ".PO1", registry, err), 0) << err.str();

        // Statics: nine columns of 1500 kN at the thirds' centres and the raft's
        // own weight at its centre (25 kN/m3); both act at (6, 6).
        const double V = 9 * load + 25 * side * side * thickness;
        const std::vector<double> w = numbers(base + ".PH1"), q = numbers(base + ".PH2"),
                                  h10 = numbers(base + ".H10");
        const int nodes = (elements + 1) * (elements + 1);
        ASSERT_EQ(static_cast<int>(q.size()), nodes);
        ASSERT_EQ(static_cast<int>(h10.size()), nodes);
        double F = 0, Mx = 0, My = 0, pileForce = 0, scale = 0;
        for (int j = 0; j <= elements; ++j)
            for (int i = 0; i <= elements; ++i) {
                const auto n = static_cast<size_t>(j * (elements + 1) + i);
                // The nodal area of a regular net of squares.
                const double a = h * h * (i == 0 || i == elements ? 0.5 : 1) * (j == 0 || j == elements ? 0.5 : 1);
                const double f = q[n] * a + h10[n];
                ASSERT_TRUE(std::isfinite(f));
                ASSERT_TRUE(std::isfinite(w[n]));
                F += f;
                Mx += f * (j * h - side / 2);
                My += f * (i * h - side / 2);
                pileForce += h10[n];
                scale += std::fabs(f);
            }
        // The contact forces and pile forces carry the loads (the Singles of the
        // files and the accuracy of the iteration: below 0.5 %).
        EXPECT_NEAR(F, V, 5e-3 * V);
        EXPECT_NEAR(Mx, 0, 5e-3 * scale * side / 2);
        EXPECT_NEAR(My, 0, 5e-3 * scale * side / 2);
        // The piles carry a part, the soil the rest.
        EXPECT_GT(pileForce, 0);
        EXPECT_LT(pileForce, V);
        const BasControl::ControlSums& sums = BasControl::lastControlSums();
        ASSERT_EQ(sums.count(), 1);
        EXPECT_NEAR(sums.TotalLoad[1], V, 1e-4 * V);
        EXPECT_NEAR(sums.TotalContactForce[1], V, 5e-3 * V);
    }
    fs::remove_all(dir);
}

}  // namespace
