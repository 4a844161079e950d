// The piled raft through calculate-all, as "--calculate-all" runs it: the
// iteration ends when every pile's head settles as the slab does at its node,
// so that the pile forces of the piles' own curves (".PEI"), of their springs
// on the slab (".H10") and of the check window are one, to the accuracy asked.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "analysis/services/vorna_class.h"
#include "examples/generator/example_projects.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/pile_results_file.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_dispatcher.h"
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

// A fresh folder of the test's projects with its own settings folder.
fs::path freshFolder(const std::string& name) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    return dir;
}

TEST(PiledRaft, PileForcesOfTheCurvesTheSpringsAndTheCheckWindowAgree) {
    const fs::path dir = freshFolder("solver_piled_raft");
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
    const fs::path dir = freshFolder("solver_piles_on_line");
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

// A piled raft written by the generator, then calculated by calculate-all in
// batch; the exit code and the messages of the run.
struct PiledRun {
    int code = -1;
    std::string log;
};

PiledRun calculate(const fs::path& po1, StepRegistry& registry) {
    solverProject() = SolverProjectState{};
    slabOptions() = SlabOptions{};
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    plat::ScriptedInteraction ui(plat::ScriptedInteraction::Mode::Batch);
    plat::ScopedInteraction scope(ui);
    std::ostringstream err;
    PiledRun r;
    r.code = solver::runCalculateAll(po1.string(), registry, err);
    r.log = err.str();
    for (const auto& m : ui.messages()) r.log += m.text + "\n";
    return r;
}

void setMethod(const fs::path& po1, int method) {
    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(po1.string());
    header.MethodNo = method;
    kalfiles::writeMethodHeader(po1.string(), header);
}

// Piles under the layered raft's columns (3 m grid, 1.5 m in from the edges,
// on nodes of its 0.5 m net): its generator's net at ground level with the
// piled-raft flag and the half-space grid generator's bored pile of 0.6 x 15 m
// at each column.
void writeLayeredPiledRaft(const fs::path& folder, const std::string& name, int method) {
    examples::writeLayeredRaft(folder, name, 24, 24, 0.5, method);
    const std::string base = (folder / name).string();
    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(base + ".PO1");
    header.flags[kalfiles::FlagPiledRaft] = 1;
    kalfiles::writeMethodHeader(base + ".PO1", header);
    // At ground level: the depth's settlements are no part of this comparison.
    kalfiles::SlabPropertiesData props = kalfiles::readSlabProperties(base + ".P21", 24 * 24);
    props.depth = 0;
    kalfiles::writeSlabProperties(base + ".P21", props);
    const fs::path scratch = folder / "scratch";
    fs::create_directories(scratch);
    examples::writePiledRaftGrid(scratch, "G", 12, 24, 0.8, 4, 1200, 0.6, 15, 30000);
    fs::copy_file(scratch / "G.PIL", base + ".PIL", fs::copy_options::overwrite_existing);
    fs::remove_all(scratch);
}

}  // namespace

// Every piled raft under the iteration methods calculates (the change of the
// cycles is the soil's miss where the soil carries the slab, not at the pile
// nodes, where the pile's spring takes its place), one pile to sixteen, and
// ends where another method of the same soil ends: 17 and 18 against the
// direct method 2 on the half-space with piles placed symmetrically; the two
// iteration schemes against each other (17 and 18) and against the direct
// method 2 with sixteen piles off the raft's centre; on layers 5 against 6 and
// against the direct method 1. The direct methods' linear step rests the pile
// nodes on the piles' springs as the iterations do, so the nonlinear pile
// analysis starts from the same moduli of the soil in each. Settlements within
// the accuracy asked, pile forces within what that settlement error changes of
// them (the piles' own stiffness F / w).
TEST(PiledRaft, IterationMethodsEndAtAnotherMethodsSolution) {
    const fs::path dir = freshFolder("solver_piled_iteration");
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    struct Case {
        const char* name;
        int other, iterated, columns;  // columns: n x n columns, a pile under each (half-space); 0: layers
        int elements;                  // of the 12 m raft's side
    };
    const std::vector<Case> cases = {{"HS1", 2, 17, 1, 12},  {"HS9", 2, 18, 3, 12},  {"HS16", 2, 17, 4, 24},
                                     {"OFF16", 18, 17, 4, 12}, {"OFF16_2", 2, 17, 4, 12},
                                     {"LAY", 6, 5, 0, 24},     {"LAY_1", 1, 5, 0, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> w[2], h10[2];
        double accuracy = 0;
        for (int k = 0; k < 2; ++k) {
            const int method = k == 0 ? c.other : c.iterated;
            const fs::path folder = dir / (std::string(c.name) + "_" + std::to_string(method));
            fs::create_directories(folder);
            if (c.columns > 0) {
                examples::writePiledRaftGrid(folder, "P", 12, c.elements, 0.8, c.columns, 1500, 0.6, 15, 30000);
                setMethod(folder / "P.PO1", method);
            } else {
                writeLayeredPiledRaft(folder, "P", method);
            }
            const PiledRun r = calculate(folder / "P.PO1", registry);
            ASSERT_EQ(r.code, 0) << r.log;
            accuracy = iterationSettings().Accuracy;
            w[k] = numbers(folder / "P.PH1");
            h10[k] = numbers(folder / "P.H10");
        }
        ASSERT_EQ(w[0].size(), w[1].size());
        ASSERT_EQ(h10[0].size(), h10[1].size());
        double stiffness = 0, carried = 0;
        for (size_t i = 0; i < w[0].size(); ++i)
            if (h10[0][i] != 0 && w[0][i] != 0) {
                stiffness = std::max(stiffness, h10[0][i] / w[0][i]);
                carried += h10[0][i];
            }
        EXPECT_GT(carried, 0) << "the piles carry";
        for (size_t i = 0; i < w[0].size(); ++i) {
            EXPECT_NEAR(w[1][i], w[0][i], accuracy) << "settlement of node " << i + 1;
            EXPECT_NEAR(h10[1][i], h10[0][i], stiffness * accuracy) << "pile force at node " << i + 1;
        }
    }
    fs::remove_all(dir);
}

// Pile groups on the half-space of 16 piles of 0.8 x 12 m and of 25 piles of
// 0.6 x 10 m under a 16 m raft: the nonlinear pile analysis converges (its
// update combines its last cycles) and the piles and the contact pressures
// carry the loads.
TEST(PiledRaft, LargePileGroupsConverge) {
    const fs::path dir = freshFolder("solver_pile_groups");
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    struct Case {
        const char* name;
        int columns;
        double diameter, length;
    };
    for (const Case& c : {Case{"G16", 4, 0.8, 12}, Case{"G25", 5, 0.6, 10}}) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / c.name;
        fs::create_directories(folder);
        examples::writePiledRaftGrid(folder, c.name, 16, 16, 0.8, c.columns, 1500, c.diameter, c.length, 30000);
        const PiledRun r = calculate(folder / (std::string(c.name) + ".PO1"), registry);
        ASSERT_EQ(r.code, 0) << r.log;
        const BasControl::ControlSums& sums = BasControl::lastControlSums();
        ASSERT_EQ(sums.count(), 1);
        const double V = c.columns * c.columns * 1500 + 25 * 16 * 16 * 0.8;
        EXPECT_NEAR(sums.TotalLoad[1], V, 1e-4 * V);
        EXPECT_NEAR(sums.TotalContactForce[1], V, 5e-3 * V);
        EXPECT_GT(sums.PileForce[1], 0);
    }
    fs::remove_all(dir);
}

namespace {

// A pile layout on the 13 x 13 nodes of a 12 m raft of 1 m squares.
struct PileLayout {
    const char* name;
    std::vector<std::pair<int, int>> piles;  // grid indexes (i along x, j along y)
    bool equalForces;                        // every pile in the same place of a symmetry
};

std::vector<PileLayout> pileLayouts() {
    std::vector<PileLayout> layouts = {
        {"ONE", {{6, 6}}, true},
        {"EDGE2", {{4, 0}, {8, 0}}, true},
        {"EDGE4", {{3, 0}, {5, 0}, {7, 0}, {9, 0}}, false},
        {"CORNER4", {{0, 0}, {12, 0}, {0, 12}, {12, 12}}, true},
        {"COLUMNS9", {}, false},
        {"GRID16", {}, false},
        {"GRID25", {}, false},
    };
    for (int i : {2, 6, 10})
        for (int j : {2, 6, 10}) layouts[4].piles.push_back({i, j});
    for (int i : {1, 4, 8, 11})
        for (int j : {1, 4, 8, 11}) layouts[5].piles.push_back({i, j});
    for (int i : {2, 4, 6, 8, 10})
        for (int j : {2, 4, 6, 8, 10}) layouts[6].piles.push_back({i, j});
    return layouts;
}

// The raft of a method: on the half-space (2, 17, 18) the 12 m raft 0.8 m
// thick under nine columns of 1500 kN; on layers (1, 5, 6) the layered raft's
// 12 m x 12 m at ground level, 0.6 m thick, under sixteen columns of 1200 kN.
// Its total vertical load V (the columns and the raft's weight of 25 kN/m3).
double writeMethodRaft(const fs::path& folder, const std::string& name, int method, const PileLayout& layout) {
    const bool layered = method == 1 || method == 5 || method == 6;
    double V = 0;
    if (layered) {
        examples::writeLayeredRaft(folder, name, 12, 12, 1.0, method);
        const std::string base = (folder / name).string();
        kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(base + ".PO1");
        header.flags[kalfiles::FlagPiledRaft] = 1;
        kalfiles::writeMethodHeader(base + ".PO1", header);
        kalfiles::SlabPropertiesData props = kalfiles::readSlabProperties(base + ".P21", 12 * 12);
        props.depth = 0;
        kalfiles::writeSlabProperties(base + ".P21", props);
        const fs::path scratch = folder / "scratch";
        fs::create_directories(scratch);
        examples::writePiledRaftGrid(scratch, "G", 12, 12, 0.8, 3, 1500, 0.6, 15, 30000);
        fs::copy_file(scratch / "G.PIL", base + ".PIL", fs::copy_options::overwrite_existing);
        fs::remove_all(scratch);
        V = 16 * 1200 + 25 * 12 * 12 * 0.6;
    } else {
        examples::writePiledRaftGrid(folder, name, 12, 12, 0.8, 3, 1500, 0.6, 15, 30000);
        setMethod(folder / (name + ".PO1"), method);
        V = 9 * 1500 + 25 * 12 * 12 * 0.8;
    }
    const std::string pil = (folder / (name + ".PIL")).string();
    kalfiles::PileData piles = kalfiles::readPiles(pil);
    piles.piles.clear();
    for (const auto& [i, j] : layout.piles) piles.piles.push_back({j * 13 + i + 1, 1});
    kalfiles::writePiles(pil, piles);
    return V;
}

}  // namespace

// Every pile layout under every method that analyses the piled raft, through
// calculate-all: the run converges, or fails and says so naming the slab and
// the cycle. When it converges, each pile has one force: its spring's on the
// slab (".H10"), its own line's (".PEI") and its modulus (".FP5") times its
// node's area and settlement; a pile whose head settles is not in tension; the
// piles and the contact pressures carry the load (statics); piles placed
// alike under a symmetric load carry alike.
TEST(PiledRaft, EveryLayoutUnderEveryMethodHasOneSetOfPileForces) {
    const fs::path dir = freshFolder("solver_pile_layouts");
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    int converged = 0;
    for (int method : {1, 2, 5, 6, 17, 18})
        for (const PileLayout& layout : pileLayouts()) {
            const std::string name = std::string(layout.name) + "_" + std::to_string(method);
            SCOPED_TRACE(name);
            const fs::path folder = dir / name;
            fs::create_directories(folder);
            const double V = writeMethodRaft(folder, "P", method, layout);
            // The layered soil is softer under its second boring: not symmetric.
            const bool layered = method == 1 || method == 5 || method == 6;
            const PiledRun r = calculate(folder / "P.PO1", registry);
            if (r.code != 0) {
                // A failed step names the slab and the cycle it stopped in.
                EXPECT_NE(r.log.find("\"P\""), std::string::npos) << r.log;
                EXPECT_NE(r.log.find("الدورة"), std::string::npos) << r.log;
                continue;
            }
            ++converged;
            const std::string base = (folder / "P").string();
            const auto np = static_cast<int32_t>(layout.piles.size());
            const std::vector<kalfiles::PileResult> pei = kalfiles::readPileResults(base + ".PEI", np);
            const std::vector<double> moduli = kalfiles::readPileModuli(base + ".FP5", np);
            const std::vector<double> w = numbers(base + ".PH1"), q = numbers(base + ".PH2"),
                                      h10 = numbers(base + ".H10");
            ASSERT_EQ(w.size(), 169u);
            ASSERT_EQ(q.size(), 169u);
            ASSERT_EQ(h10.size(), 169u);
            double piles = 0, contact = 0, first = 0;
            for (int32_t k = 0; k < np; ++k) {
                SCOPED_TRACE("pile " + std::to_string(k + 1));
                const auto [i, j] = layout.piles[static_cast<size_t>(k)];
                const auto n = static_cast<size_t>(j * 13 + i);
                // The nodal area of a regular net of 1 m squares.
                const double a = (i == 0 || i == 12 ? 0.5 : 1) * (j == 0 || j == 12 ? 0.5 : 1);
                const kalfiles::PileResult& p = pei[static_cast<size_t>(k)];
                const double spring = moduli[static_cast<size_t>(k)] * a * w[n];
                // ".H10" and ".PH1" hold Singles.
                const double tolerance = 1e-5 * std::max(1.0, std::fabs(p.headForce));
                EXPECT_NEAR(h10[n], p.headForce, tolerance);
                EXPECT_NEAR(spring, p.headForce, tolerance);
                EXPECT_NEAR(p.headSettlement, w[n], 1e-6 + 1e-5 * std::fabs(w[n]));
                // Base and skin carry the head force between them.
                EXPECT_NEAR(p.baseForce + p.skinForce, p.headForce, tolerance);
                if (w[n] > 0) EXPECT_GE(p.headForce, 0) << "a settling head is not pulled";
                if (layout.equalForces && !layered) {
                    if (k == 0) first = p.headForce;
                    EXPECT_NEAR(p.headForce, first, 2e-3 * std::fabs(first));
                }
                piles += h10[n];
            }
            for (int j = 0; j <= 12; ++j)
                for (int i = 0; i <= 12; ++i) {
                    const double a = (i == 0 || i == 12 ? 0.5 : 1) * (j == 0 || j == 12 ? 0.5 : 1);
                    contact += q[static_cast<size_t>(j * 13 + i)] * a;
                }
            // Statics: piles and contact pressures carry the columns and the raft.
            EXPECT_NEAR(piles + contact, V, 5e-3 * V);
            EXPECT_GT(piles, 0);
        }
    // Every case of the table converges.
    EXPECT_EQ(converged, 6 * static_cast<int>(pileLayouts().size()));
    fs::remove_all(dir);
}

// 1, 4, 9, 16 and 25 piles placed symmetrically under the 12 m raft, each
// soil under its direct method and its two iterated ones (layers: 1 against 5
// and 6; half-space: 2 against 17 and 18), through calculate-all. A pile node
// rests on its pile's spring and the soil carries the rest of the raft in
// every method, so the iterated methods end at the direct method's solution:
// each node's settlement within the accuracy asked, each pile's force within
// what that settlement error changes of it (its own stiffness F / w). In every
// run each pile has one force (".H10", which the lists show, and ".PEI"), a
// settling head is not pulled, the piles and the contact pressures carry the
// columns and the raft (statics: V = columns + 25 kN/m3 x 12 m x 12 m x
// thickness), and on the half-space, where soil and loads are symmetric about
// both axes and the diagonals, piles placed alike carry alike.
TEST(PiledRaft, IteratedMethodsEndAtTheDirectMethodsSolution) {
    const fs::path dir = freshFolder("solver_pile_direct");
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    struct Soil {
        int direct;
        std::vector<int> iterated;
    };
    const std::vector<Soil> soils = {{1, {5, 6}}, {2, {17, 18}}};
    for (const PileLayout& layout : pileLayouts()) {
        const size_t np = layout.piles.size();
        if (np != 1 && np != 4 && np != 9 && np != 16 && np != 25) continue;
        if (std::string(layout.name) == "EDGE4") continue;
        for (const Soil& soil : soils) {
            std::vector<double> w0, h0;
            double stiffness = 0;
            std::vector<int> methods{soil.direct};
            methods.insert(methods.end(), soil.iterated.begin(), soil.iterated.end());
            for (int method : methods) {
                const std::string name = std::string(layout.name) + "_" + std::to_string(method);
                SCOPED_TRACE(name);
                const fs::path folder = dir / name;
                fs::create_directories(folder);
                const double V = writeMethodRaft(folder, "P", method, layout);
                const PiledRun r = calculate(folder / "P.PO1", registry);
                ASSERT_EQ(r.code, 0) << r.log;
                const double accuracy = iterationSettings().Accuracy;
                ASSERT_GT(accuracy, 0);
                const std::string base = (folder / "P").string();
                const std::vector<kalfiles::PileResult> pei =
                    kalfiles::readPileResults(base + ".PEI", static_cast<int32_t>(np));
                const std::vector<double> w = numbers(base + ".PH1"), q = numbers(base + ".PH2"),
                                          h10 = numbers(base + ".H10");
                ASSERT_EQ(w.size(), 169u);
                ASSERT_EQ(q.size(), 169u);
                ASSERT_EQ(h10.size(), 169u);
                // The force of each pile by its grid place, for the symmetry.
                std::map<std::pair<int, int>, double> force;
                double piles = 0, contact = 0;
                for (size_t k = 0; k < np; ++k) {
                    SCOPED_TRACE("pile " + std::to_string(k + 1));
                    const auto [i, j] = layout.piles[k];
                    const auto n = static_cast<size_t>(j * 13 + i);
                    const kalfiles::PileResult& p = pei[k];
                    // ".H10" and ".PEI" hold Singles.
                    EXPECT_NEAR(h10[n], p.headForce, 1e-5 * std::max(1.0, std::fabs(p.headForce)));
                    EXPECT_NEAR(p.headSettlement, w[n], 1e-6 + 1e-5 * std::fabs(w[n]));
                    if (w[n] > 0) {
                        EXPECT_GE(p.headForce, 0) << "a settling head is not pulled";
                    }
                    force[{i, j}] = h10[n];
                    piles += h10[n];
                }
                for (int j = 0; j <= 12; ++j)
                    for (int i = 0; i <= 12; ++i) {
                        // The nodal area of a regular net of 1 m squares.
                        const double a = (i == 0 || i == 12 ? 0.5 : 1) * (j == 0 || j == 12 ? 0.5 : 1);
                        contact += q[static_cast<size_t>(j * 13 + i)] * a;
                    }
                EXPECT_GT(piles, 0);
                EXPECT_NEAR(piles + contact, V, 1e-3 * V);
                if (method == 2 || method == 17 || method == 18)
                    for (const auto& [at, f] : force) {
                        const auto [i, j] = at;
                        for (const auto& mirror :
                             {std::pair{12 - i, j}, std::pair{i, 12 - j}, std::pair{j, i}}) {
                            ASSERT_EQ(force.count(mirror), 1u) << "the layout is symmetric";
                            // The iterations end within their accuracy, not at symmetry's digits.
                            EXPECT_NEAR(force[mirror], f, 1e-3 * std::fabs(f))
                                << "piles at (" << i << ", " << j << ") and (" << mirror.first << ", "
                                << mirror.second << ")";
                        }
                    }
                if (method == soil.direct) {
                    w0 = w;
                    h0 = h10;
                    for (size_t k = 0; k < np; ++k) {
                        const auto n = static_cast<size_t>(layout.piles[k].second * 13 + layout.piles[k].first);
                        if (w[n] != 0) stiffness = std::max(stiffness, std::fabs(h10[n] / w[n]));
                    }
                    continue;
                }
                for (size_t n = 0; n < w.size(); ++n)
                    EXPECT_NEAR(w[n], w0[n], accuracy) << "settlement of node " << n + 1 << " against method "
                                                       << soil.direct;
                for (size_t k = 0; k < np; ++k) {
                    const auto n = static_cast<size_t>(layout.piles[k].second * 13 + layout.piles[k].first);
                    EXPECT_NEAR(h10[n], h0[n], stiffness * accuracy)
                        << "pile " << k + 1 << " against method " << soil.direct;
                }
            }
        }
    }
    fs::remove_all(dir);
}
namespace {

// The node of grid indexes (i, j) of the example's net of 24 x 16 squares of
// 0.5 m (from 1), and its nodal area.
size_t exampleNode(int i, int j) { return static_cast<size_t>(j * 25 + i); }
double exampleArea(int i, int j) { return 0.25 * (i == 0 || i == 24 ? 0.5 : 1) * (j == 0 || j == 16 ? 0.5 : 1); }

fs::path examplePiledRaft(const fs::path& folder, int method, const std::vector<std::pair<int, int>>& at) {
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft", folder);
    setMethod(folder / "PILED.PO1", method);
    const std::string pil = (folder / "PILED.PIL").string();
    kalfiles::PileData piles = kalfiles::readPiles(pil);
    piles.piles.clear();
    for (const auto& [i, j] : at) piles.piles.push_back({static_cast<int32_t>(exampleNode(i, j)) + 1, 1});
    kalfiles::writePiles(pil, piles);
    return folder / "PILED.PO1";
}

}  // namespace

// The example raft (12 m x 8 m on the half-space, bored piles of 0.8 m x 12 m)
// on piles at edge nodes, where the weight of a pile (151 kN) is of the order
// of its load: method 17 on two piles at the middle of the short edges, the
// example's method 2 on four piles along a long edge and on two piles of a
// short edge. Each pile has one force in ".H10", ".PEI" and ".FP5", no pile
// is in tension under its settling head, and the piles and the soil carry
// the columns and the raft.
TEST(PiledRaft, EdgePilesOfTheExampleHaveOneForce) {
    const fs::path dir = freshFolder("solver_edge_piles");
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    struct Case {
        const char* name;
        int method;
        std::vector<std::pair<int, int>> piles;
    };
    const std::vector<Case> cases = {{"SHORT17", 17, {{0, 8}, {24, 8}}},
                                     {"LONG2", 2, {{6, 0}, {10, 0}, {14, 0}, {18, 0}}},
                                     {"ONESHORT2", 2, {{0, 4}, {0, 12}}}};
    // The eight columns (9400 kN) and the raft, 12 x 8 x 0.6 m of 25 kN/m3.
    const double V = (1100 + 1600 + 1600 + 1100) + (800 + 1200 + 1200 + 800) + 25 * 12 * 8 * 0.6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path po1 = examplePiledRaft(dir / c.name, c.method, c.piles);
        const PiledRun r = calculate(po1, registry);
        ASSERT_EQ(r.code, 0) << r.log;
        const std::string base = (dir / c.name / "PILED").string();
        const auto np = static_cast<int32_t>(c.piles.size());
        const auto pei = kalfiles::readPileResults(base + ".PEI", np);
        const auto fp5 = kalfiles::readPileModuli(base + ".FP5", np);
        const std::vector<double> h10 = numbers(base + ".H10"), w = numbers(base + ".PH1"), q = numbers(base + ".PH2");
        double carried = 0;
        for (int j = 0; j <= 16; ++j)
            for (int i = 0; i <= 24; ++i) carried += q.at(exampleNode(i, j)) * exampleArea(i, j) + h10.at(exampleNode(i, j));
        EXPECT_NEAR(carried, V, 5e-3 * V);
        for (int32_t k = 0; k < np; ++k) {
            SCOPED_TRACE("pile " + std::to_string(k + 1));
            const auto [i, j] = c.piles[static_cast<size_t>(k)];
            const size_t n = exampleNode(i, j);
            const kalfiles::PileResult& p = pei[static_cast<size_t>(k)];
            const double tolerance = 1e-5 * std::fabs(p.headForce);
            EXPECT_NEAR(h10.at(n), p.headForce, tolerance);
            EXPECT_NEAR(fp5[static_cast<size_t>(k)] * exampleArea(i, j) * w.at(n), p.headForce, tolerance);
            ASSERT_GT(w.at(n), 0);
            EXPECT_GT(p.headForce, 0);
            EXPECT_GT(fp5[static_cast<size_t>(k)], 0);
        }
    }
    fs::remove_all(dir);
}

// A ".PEI" that is not of the solution (a pile's force changed after the
// nonlinear step) is refused by the result step run alone: it names the file,
// the step fails, and ".H10" is not written from it.
TEST(PiledRaft, PileResultsOfAnotherStateAreRefused) {
    const fs::path dir = freshFolder("solver_pile_state");
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    const fs::path po1 = examplePiledRaft(dir / "P", 2, {{9, 3}, {15, 3}});
    ASSERT_EQ(calculate(po1, registry).code, 0);
    const std::string pei = (dir / "P" / "PILED.PEI").string();
    const std::vector<double> h10 = numbers(dir / "P" / "PILED.H10");
    for (const double factor : {0.5, -1.0, 1.001}) {
        SCOPED_TRACE(factor);
        std::vector<kalfiles::PileResult> r = kalfiles::readPileResults(pei, 2);
        const std::vector<kalfiles::PileResult> good = r;
        r[1].headForce *= factor;
        kalfiles::writePileResults(pei, r);

        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        plat::ScriptedInteraction ui(plat::ScriptedInteraction::Mode::Batch);
        plat::ScopedInteraction scope(ui);
        solver::OpenHost openHost;
        solverProject().OpenFromLauncher = true;
        const solver::OpenOutcome opened = solver::OpenProjectFile(po1.string(), openHost);
        ASSERT_TRUE(opened.changed);
        solver::StepHost host;
        solver::StepDispatcher dispatcher(registry, host);
        dispatcher.applyOpen(opened);
        const solver::StepCommandResult result = dispatcher.RunCalculationStep(21);
        EXPECT_FALSE(result.completed);
        std::string log;
        for (const auto& m : ui.messages()) log += m.text + "\n";
        EXPECT_NE(log.find("PILED.PEI"), std::string::npos) << log;
        kalfiles::writePileResults(pei, good);
    }
    // The files of the solution together are accepted again.
    solverProject() = SolverProjectState{};
    slabOptions() = SlabOptions{};
    ASSERT_EQ(calculate(po1, registry).code, 0);
    EXPECT_EQ(numbers(dir / "P" / "PILED.H10"), h10);
    fs::remove_all(dir);
}
// A pile stiffness in ".FKP" that is no spring's (beyond any spring) or not
// the one the pile flexibility step gave (its sign turned, a thousandth off),
// as if the file were damaged right after that step wrote it, is refused by
// the step that rests the raft on the piles in the direct and the iterated
// methods of both soils and the rigid method: calculate-all fails naming the
// file and the pile, and the results of the run before stay as they were.
TEST(PiledRaft, APileStiffnessThatIsNotTheFlexibilityStepsIsRefused) {
    const fs::path dir = freshFolder("solver_pile_stiffness");
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    const StepExecutor pileFlexibility = *registry.find(5);
    std::string damagedFile;
    double factor = 1;
    registry.add(5, [&](StepContext& ctx) {
        pileFlexibility(ctx);
        if (damagedFile.empty() || VORNAClass::Exitcontrol != SolvingState::EndSolving) return;
        std::vector<double> k = numbers(damagedFile);
        ASSERT_GE(k.size(), 2u);
        k[1] *= factor;
        std::ofstream out(damagedFile, std::ios::trunc);
        out.precision(std::numeric_limits<double>::max_digits10);  // the other piles' values as they were
        for (double v : k) out << v << "\r\n";
    });
    const PileLayout layout = pileLayouts()[4];
    for (const int method : {1, 2, 5, 6, 17, 18, 19}) {
        const std::string name = "M" + std::to_string(method);
        const fs::path folder = dir / name;
        fs::create_directories(folder);
        writeMethodRaft(folder, "P", method, layout);
        damagedFile.clear();
        ASSERT_EQ(calculate(folder / "P.PO1", registry).code, 0) << name;
        const std::string base = (folder / "P").string();
        std::map<std::string, std::string> kept;
        for (const char* ext : {".PH1", ".PH2", ".PW1", ".PG1", ".H10", ".FP5"}) {
            std::ifstream in(base + ext, std::ios::binary);
            kept[ext] = std::string(std::istreambuf_iterator<char>(in), {});
            ASSERT_FALSE(kept[ext].empty()) << ext;
        }
        for (const double f : {-1.0, 1.001, 1e25}) {
            SCOPED_TRACE(name + " x" + std::to_string(f));
            damagedFile = base + ".FKP";
            factor = f;
            const PiledRun r = calculate(folder / "P.PO1", registry);
            EXPECT_NE(r.code, 0);
            EXPECT_NE(r.log.find(base + ".FKP"), std::string::npos) << r.log;
            EXPECT_NE(r.log.find("صلابة الخازوق 2 "), std::string::npos) << r.log;
            for (const auto& [ext, bytes] : kept) {
                std::ifstream in(base + ext, std::ios::binary);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << ext << " changed";
            }
        }
    }
    fs::remove_all(dir);
}

// A layered raft (method 1) of 64 x 64 elements would reserve gigabytes of
// address space for the malloc arenas of its worker and sync threads, and
// fail under a limit on it (ulimit -v 3 GB) though it uses some 600 MB; on 25
// pile springs too. Calculated through the program's own start, the threads
// share the few arenas the start allows. (Measured on the 64 x 64 raft on 25
// springs: 3.3 GB of address space before, 1.2 GB after.) The arenas are
// glibc's: under AddressSanitizer its own allocator has none to count.
TEST(PiledRaft, ARaftOnPileSpringsKeepsAFewMallocArenas) {
    const fs::path dir = freshFolder("solver_pile_springs");
    const int n = 12;
    examples::writeLayeredRaft(dir, "SPRINGS", n, n, 1.0, 1);
    const std::string base = (dir / "SPRINGS").string();
    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(base + ".PO1");
    header.flags[kalfiles::FlagSystemWithSprings] = 1;
    kalfiles::writeMethodHeader(base + ".PO1", header);
    kalfiles::SpringFileData springs;
    for (int i : {1, 3, 6, 9, 11})
        for (int j : {1, 3, 6, 9, 11}) {
            kalfiles::SpringRecord r;
            r.node = j * (n + 1) + i + 1;
            r.columnType = 1;
            r.vertical = 200000;  // kN/m, a pile's spring
            springs.springs.push_back(r);
        }
    springs.columnTypes = {{0, 0}};
    kalfiles::writeSprings(base + ".P35", kalfiles::SupportVariant::Slab, springs);

    solverProject() = SolverProjectState{};
    slabOptions() = SlabOptions{};
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    std::string program = "vornasolverqe9", option = "--calculate-all", project = base + ".PO1";
    char* argv[] = {program.data(), option.data(), project.data(), nullptr};
    ASSERT_EQ(progshell::runProgram(3, argv, solver::solverProgram()), 0);
    EXPECT_EQ(numbers(base + ".H10").size(), static_cast<size_t>((n + 1) * (n + 1)));

#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator has no malloc arenas";
#else
    // Threads that allocate at the same time, as the steps' workers do.
    const unsigned count = 4 * std::max(2u, std::thread::hardware_concurrency());
    std::atomic<unsigned> started{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t)
        threads.emplace_back([&] {
            void* p = std::malloc(4096);
            ++started;
            while (started < count) std::this_thread::yield();
            std::free(p);
        });
    for (std::thread& t : threads) t.join();
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    ASSERT_NE(out, nullptr);
    malloc_info(0, out);
    std::fclose(out);
    const std::string info(text, size);
    std::free(text);
    int heaps = 0;
    for (size_t at = info.find("<heap nr="); at != std::string::npos; at = info.find("<heap nr=", at + 1)) ++heaps;
    EXPECT_GE(heaps, 1) << info;
    EXPECT_LE(heaps, solver::kMallocArenas) << count << " threads";
#endif
    fs::remove_all(dir);
}
