// Parts of the result step on small hand-made inputs: the spring support
// reader, the nodal averaging with its symmetry corrections, the control
// sums of reactions, and a missing input file.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>

#include "analysis/services/vorna_class.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/pile_results_file.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/results/control_step.h"
#include "solver/results/result_step.h"

namespace fs = std::filesystem;
using namespace BasControl;

namespace {

class ResultStepParts : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("results_step_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        solverProject().DataDir = dir_.string() + "/";
        solverProject().Proda = "SLAB";
        solverProject().IsolatedSlab = true;
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write(const char* ext, const std::string& text) {
        std::ofstream(dir_ / ("SLAB" + std::string(ext)), std::ios::binary) << text;
    }
    fs::path dir_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope_{ui_};
};

// A grid of nx x ny unit squares, nodes row by row, with w(x, y) sampled.
ResultStepState grid(int nx, int ny, double h, const std::function<std::array<double, 3>(double, double)>& w) {
    ResultStepState s;
    s.NodeCount = (nx + 1) * (ny + 1);
    s.NodeX = s.NodeY = s.NodeDeflection = s.NodeRotationY = s.NodeRotationX = {0.0};
    s.NodeOrder = {0};
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const auto v = w(i * h, j * h);
            s.NodeX.push_back(i * h);
            s.NodeY.push_back(j * h);
            s.NodeDeflection.push_back(v[0]);
            s.NodeRotationY.push_back(v[1]);
            s.NodeRotationX.push_back(v[2]);
            s.NodeOrder.push_back(int(s.NodeOrder.size()));
        }
    s.ElementCorners = {0};
    s.ElementNodes = {{}};
    s.ElementGroupOfElement = {0};
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int n = j * (nx + 1) + i + 1;
            s.ElementCorners.push_back(4);
            s.ElementNodes.push_back({0, n, n + 1, n + nx + 2, n + nx + 1});
            s.ElementGroupOfElement.push_back(1);
            ++s.ElementCount;
        }
    s.GroupThickness = {0, 0.2};
    s.GroupModulus = {0, 3e7};
    s.GroupPoissonRatio = {0, 0.2};
    return s;
}

}  // namespace

TEST_F(ResultStepParts, SpringSupportsInSolverOrderAndFileOrder) {
    // First line not checked; the first Integer of a record and the table behind are ignored.
    write(".P35", "Version 8\r\n3\r\n1\r\n7\r\n5\r\n100\r\n2\r\n3\r\n7\r\n1\r\n200\r\n4\r\n5\r\n7\r\n9\r\n300\r\n6\r\n7\r\n"
                  ".3\r\n.3\r\n");
    std::vector<int32_t> order(10, 0);
    order[5] = 2, order[1] = 7, order[9] = 4;
    int32_t n = -1;
    std::vector<int32_t> nodes;
    std::vector<double> k;
    ASSERT_EQ(ReadSpringSupports("SLAB", n, nodes, k, order, nullptr), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(nodes, (std::vector<int32_t>{0, 2, 7, 4}));
    EXPECT_EQ(k, (std::vector<double>{0, 100, 2, 3, 200, 4, 5, 300, 6, 7}));

    write(".P35", "Version 9\r\n0\r\n0\r\n");
    ASSERT_EQ(ReadSpringSupports("SLAB", n, nodes, k, order, nullptr), 0);
    EXPECT_EQ(n, 0);

    write(".P35", "Version 9\r\n1\r\n0\r\n1\r\n12\r\n1\r\n1\r\n1\r\n");
    EXPECT_THROW(ReadSpringSupports("SLAB", n, nodes, k, order, nullptr), plat::VbError) << "node 12 of 9";
    write(".P35", "Version 9\r\n2\r\n0\r\n1\r\n5\r\n1\r\n1\r\n1\r\n");
    EXPECT_THROW(ReadSpringSupports("SLAB", n, nodes, k, order, nullptr), plat::VbError) << "ends before 2 springs";

    fs::remove(dir_ / "SLAB.P35");
    n = 42;
    EXPECT_EQ(ReadSpringSupports("SLAB", n, nodes, k, order, nullptr), -1);
    EXPECT_EQ(n, 42) << "outputs unchanged";
    EXPECT_EQ(solver::exitState(), SolvingState::ExitWithoutSaving);
}

// w = x^3/6: mx = -D x at the corners of a rectangle. At corners the boundary
// node x = 0 has 0; at element centres it takes the centre value -D h/2.
TEST_F(ResultStepParts, CornerOrCentreValuesAtTheNodes) {
    const ResultStepState s = grid(4, 2, 0.5, [](double x, double) { return std::array<double, 3>{x * x * x / 6, x * x / 2, 0}; });
    const double D = plateRigidity(0.2, 3e7, 0.2);
    const NodalForces corners = nodalInternalForces(s, true, 1), centres = nodalInternalForces(s, false, 1);
    for (int n = 1; n <= s.NodeCount; ++n) {
        const double x = s.NodeX[n];
        EXPECT_NEAR(corners.mx[n], -D * x, 1e-6 * D) << n;
        if (x == 0) EXPECT_NEAR(centres.mx[n], -D * 0.25, 1e-6 * D) << n;
        else if (x == 2) EXPECT_NEAR(centres.mx[n], -D * 1.75, 1e-6 * D) << n;
        else EXPECT_NEAR(centres.mx[n], -D * x, 1e-6 * D) << n;
        EXPECT_NEAR(corners.Qx[n], -D, 1e-6 * D) << n;
    }
}

// XY symmetric: mxy = 0 on y = ymax and x = xmax, Qy = 0 on the first line,
// Qx = 0 on the second; strictly within 0.001.
TEST_F(ResultStepParts, SymmetryLinesClearTheirForces) {
    ResultStepState s = grid(2, 2, 1, [](double x, double y) {
        return std::array<double, 3>{(x * x * x + y * y * y) / 6 + x * y, x * x / 2 + y, y * y / 2 + x};
    });
    s.NodeY[7] = s.NodeY[8] = 2 - 0.0005;  // still on the line y = ymax = 2
    s.NodeX[6] = 2 - 0.002;                 // off the line x = xmax
    const NodalForces f = nodalInternalForces(s, true, 4);
    for (int n = 1; n <= s.NodeCount; ++n) {
        const bool onY = n >= 7, onX = n == 3 || n == 9;
        SCOPED_TRACE("node " + std::to_string(n));
        if (onY || onX) EXPECT_EQ(f.mxy[n], 0);
        else EXPECT_NE(f.mxy[n], 0);
        EXPECT_EQ(f.Qy[n] == 0, onY);
        EXPECT_EQ(f.Qx[n] == 0, onX);
    }
    const NodalForces anti = nodalInternalForces(s, true, 5);
    for (int n = 1; n <= s.NodeCount; ++n) EXPECT_NE(anti.mxy[n], 0) << "antisymmetric cases change nothing";
}

TEST_F(ResultStepParts, NodeOfNoElementIsAnError) {
    ResultStepState s = grid(1, 1, 1, [](double, double) { return std::array<double, 3>{0, 0, 0}; });
    s.NodeCount = 5;
    for (auto* v : {&s.NodeX, &s.NodeY, &s.NodeDeflection, &s.NodeRotationY, &s.NodeRotationX}) v->push_back(0);
    EXPECT_THROW(nodalInternalForces(s, true, 1), plat::VbError);
}

// Support forces with their lever arms, moment reactions of the rotations,
// springs and piles, about the centroid (xc, yc) = (1, 1).
TEST_F(ResultStepParts, ControlSumsOfTheReactions) {
    ResultStepState s = grid(2, 2, 1, [](double, double) { return std::array<double, 3>{0, 0, 0}; });
    s.NodalAreas.assign(10, 0.5);
    s.ContactPressures.assign(10, 0.0);
    s.ContactPressures[9] = 10;  // node 9 at (2, 2): force 5
    Reactions r;
    r.SupportCount = 4;
    r.SupportDofs = {0, 1, 2, 3, 28};  // node 1: w, My, Mx; 28 belongs to no node
    r.SupportReactions = {0, 7, 3, 4, 100};
    r.SpringCount = 1;
    r.SpringNodes = {0, 3};             // node 3 at (2, 0)
    r.SpringReactions = {0, 6, 1, 2};
    r.PileCount = 2;
    r.PileNodes = {0, 7, 7};            // two piles at node 7, (0, 2)
    r.PileForces = {0, 1.5, 2.5};
    const SlabSums c = controlSums(s, r, ContactTerms::Nodal, 1, 1);
    EXPECT_DOUBLE_EQ(c.Vc, 5 + 7 + 6 + 4);
    // Mx: force times (y - yc) plus the reactions of the third degree of freedom.
    EXPECT_DOUBLE_EQ(c.Mxc, 5 * 1 + 7 * -1 + 6 * -1 + 4 * 1 + 4 + 2);
    // My: force times (x - xc) plus those of the second.
    EXPECT_DOUBLE_EQ(c.Myc, 5 * 1 + 7 * -1 + 6 * 1 + 4 * -1 + 3 + 1);
    const SlabSums noContact = controlSums(s, r, ContactTerms::None, 1, 1);
    EXPECT_DOUBLE_EQ(noContact.Vc, 7 + 6 + 4);
}

// The conventional method's pressure p = 10 + 3 (x - 1) + 2 (y - 1) on the
// square [0, 2]^2 about its centre: V = int p = 10 A = 40, Mx = int p (y - 1)
// = 2 I = 8/3 and My = 3 I = 4 with I = int (y - 1)^2 = 4/3. The distribution
// integrated gives them exactly; the nodal areas of a 2 x 2 net do not.
TEST_F(ResultStepParts, TheLinearPressureIsIntegratedAsADistribution) {
    ResultStepState s = grid(2, 2, 1, [](double, double) { return std::array<double, 3>{0, 0, 0}; });
    s.NodalAreas = {0, 0.25, 0.5, 0.25, 0.5, 1, 0.5, 0.25, 0.5, 0.25};
    s.ContactPressures.assign(10, 0.0);
    for (int n = 1; n <= 9; ++n) s.ContactPressures[n] = 10 + 3 * (s.NodeX[n] - 1) + 2 * (s.NodeY[n] - 1);
    const Reactions none;
    const SlabSums c = controlSums(s, none, ContactTerms::Linear, 1, 1);
    EXPECT_NEAR(c.Vc, 40, 1e-12);
    EXPECT_NEAR(c.Mxc, 8.0 / 3, 1e-12);
    EXPECT_NEAR(c.Myc, 4, 1e-12);
    const SlabSums lumped = controlSums(s, none, ContactTerms::Nodal, 1, 1);
    EXPECT_NEAR(lumped.Vc, 40, 1e-12);
    EXPECT_GT(std::fabs(lumped.Myc - 4), 0.1) << "the trapezoidal rule of the nodal areas";
    // Each element's corner mean at its centroid: the loads the plate was solved for.
    const SlabSums mean = controlSums(s, none, ContactTerms::ElementMean, 1, 1);
    EXPECT_NEAR(mean.Vc, 40, 1e-12);
    EXPECT_NEAR(mean.Myc, 3 * 4 * 0.25, 1e-12);  // 3 sum A_e (x_e - 1)^2 of the four elements
}

TEST_F(ResultStepParts, MissingInputEndsTheStepAndWritesNothing) {
    write(".PO1", "Version 9\r\n1\r\n15\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
    StepContext ctx(23, solver::menuStepCaption(23));
    runResultStep(ctx);
    EXPECT_EQ(solver::exitState(), SolvingState::ExitWithoutSaving);
    EXPECT_TRUE(ctx.unloaded());
    EXPECT_FALSE(fs::exists(dir_ / "SLAB.PH3"));
    EXPECT_FALSE(fs::exists(dir_ / "SLAB.THX"));
}

// The nonlinear piled raft: each pile's force is its spring's, the modulus of
// ".PW1" at its node times the node's area and deflection, and it must be the
// head force of ".PEI" (one state of the piles); a ".PEI" of another state is
// refused, naming the file and the pile.
TEST_F(ResultStepParts, NonlinearPileForcesAreTheSpringsAndThoseOfThePileResults) {
    ResultStepState& s = resultStepState();
    s = grid(1, 1, 1, [](double x, double y) { return std::array<double, 3>{0.01 + 0.01 * x + 0.02 * y, 0, 0}; });
    s.NodalAreas = {0, 0.25, 0.25, 0.25, 0.25};
    kalfiles::PileData piles;
    piles.piles = {{1, 1}, {4, 1}};
    piles.groups.resize(1);
    piles.groups[0].Pz = "A";
    kalfiles::writePiles((dir_ / "SLAB.PIL").string(), piles);
    write(".PW1", "400000\r\n30000\r\n30000\r\n200000\r\n");
    // F = k A w: 400000 x 0.25 x 0.01 and 200000 x 0.25 x 0.04.
    const std::vector<double> forces = {0, 1000, 2000};
    StepContext ctx(21, solver::menuStepCaption(21));
    slabOptions().MethodNo = 2;
    slabOptions().BlnPiledRaft = slabOptions().BlnPiledRaftNonlinear = true;
    const std::string pei = (dir_ / "SLAB.PEI").string();
    for (const double off : {0.0, 1e-7, -1e-7, 1e-3, -0.5, 1.0}) {
        SCOPED_TRACE(off);
        std::vector<kalfiles::PileResult> r(2);
        for (size_t p = 0; p < 2; ++p) r[p].headForce = forces[p + 1];
        r[1].headForce *= 1 + off;
        kalfiles::writePileResults(pei, r);
        Reactions reactions;
        solver::setExitState(SolvingState::StartSolving);
        if (std::fabs(off) < 1e-6) {
            // The Singles of ".PW1" and the deflections: a few units of their last digit.
            ComputePileReactions("SLAB", reactions, ctx);
            ASSERT_EQ(reactions.PileForces.size(), 3u);
            for (size_t p = 1; p <= 2; ++p) EXPECT_NEAR(reactions.PileForces[p], forces[p], 1e-3);
            EXPECT_NE(solver::exitState(), SolvingState::ExitWithoutSaving);
            continue;
        }
        try {
            ComputePileReactions("SLAB", reactions, ctx);
            ADD_FAILURE() << "a pile force of another state was taken";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile);
            EXPECT_NE(e.path().find("SLAB.PEI"), std::string::npos) << e.path();
            EXPECT_NE(e.detail().find("الخازوق 2"), std::string::npos) << e.detail();
        }
    }
    slabOptions().BlnPiledRaft = slabOptions().BlnPiledRaftNonlinear = false;
}

// Pile forces: the conventional method's ".QPF" values, the type stiffness
// times the deflection for method 3, ".FKP" times the deflection for 8 and 9,
// nothing for other methods; heads in solver numbering.
TEST_F(ResultStepParts, PileForcesByMethod) {
    ResultStepState& s = resultStepState();
    s = grid(1, 1, 1, [](double x, double y) { return std::array<double, 3>{0.01 + 0.01 * x + 0.02 * y, 0, 0}; });
    s.NodeOrder = {0, 4, 3, 2, 1};  // data editor node n is solver node 5 - n
    kalfiles::PileData piles;
    piles.piles = {{1, 1}, {3, 2}, {2, 2}};  // one pile a node
    piles.groups.resize(2);
    piles.groups[0].PileStiffness = 1000;
    piles.groups[1].PileStiffness = 3000;
    piles.groups[0].Pz = "A";
    piles.groups[1].Pz = "B";
    kalfiles::writePiles((dir_ / "SLAB.PIL").string(), piles);
    write(".QPF", "120\r\n80\r\n70\r\n");
    write(".FKP", "10\r\n20\r\n30\r\n");
    StepContext ctx(21, solver::menuStepCaption(21));
    // solver nodes of editor nodes 1, 3 and 2
    const double w4 = s.NodeDeflection[4], w2 = s.NodeDeflection[2], w3 = s.NodeDeflection[3];
    struct Case {
        int method;
        std::vector<double> forces;
    };
    for (const Case& c : {Case{4, {0, 120, 80, 70}}, Case{3, {0, 1000 * w4, 3000 * w2, 3000 * w3}},
                          Case{8, {0, 10 * w4, 20 * w2, 30 * w3}}, Case{5, {0, 0, 0, 0}}}) {
        slabOptions().MethodNo = c.method;
        Reactions r;
        ComputePileReactions("SLAB", r, ctx);
        EXPECT_EQ(r.PileCount, 3);
        EXPECT_EQ(r.PileNodes, (std::vector<int32_t>{0, 4, 2, 3}));
        ASSERT_EQ(r.PileForces.size(), 4u);
        for (size_t p = 1; p <= 3; ++p) EXPECT_NEAR(r.PileForces[p], c.forces[p], 1e-6) << "method " << c.method;
    }
    fs::remove(dir_ / "SLAB.QPF");
    slabOptions().MethodNo = 4;
    Reactions r;
    ComputePileReactions("SLAB", r, ctx);
    EXPECT_EQ(solver::exitState(), SolvingState::ExitWithoutSaving) << "a missing .QPF fails the step";
    EXPECT_EQ(r.PileCount, 0);
}
