// Settlements of whole slabs from the slab files: 1-D consolidation of
// compression-index layers, mirror images of symmetric nets, failed reads,
// and results that do not depend on the number of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "analysis/services/vorna_class.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilkernel/soil_kernel.h"
#include "solver/tests/fixtures/soilkernel/soil_net.h"

namespace fs = std::filesystem;

namespace {

namespace bfm = BasFlexibilityMatrix;
using soiltest::Grid;
using soiltest::layer;

class SoilKernelAssembly : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("soilkernel_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject() = SolverProjectState{};
        solverProject().DataDir = dir_.string() + "/";
        slabOptions() = SlabOptions{};
        slabOptions().MethodNo = 1;
        slabOptions().LayeredSoilModel = true;
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        bfm::soilKernelState() = bfm::SoilKernelState{};
        soil_.SettlementReduction = 1;
        soil_.LimitDistance = 1000;
        soil_.CiiOption = 1;
        soil_.CijOption = 1;
    }
    void TearDown() override { fs::remove_all(dir_); }

    void boring(double x, double y, std::vector<kalfiles::BoringLayer> layers) {
        kalfiles::Boring b;
        b.BoringName = "B1";
        b.BoringX = static_cast<float>(x);
        b.BoringY = static_cast<float>(y);
        b.Layers = std::move(layers);
        soil_.Borings = {b};
    }
    std::vector<double> settle(const std::string& slab, const Grid& g, double q, int threads = 1) {
        soiltest::writeSlabFiles(solverProject().DataDir, slab, g, soil_, 50);
        bfm::soilKernelState().ThreadCount = threads;
        std::vector<double> pressure(static_cast<size_t>(g.nodes()) + 1, q), w;
        EXPECT_EQ(bfm::AssembleFlexibilityMatrix(slab, pressure, w), 0);
        return w;
    }
    std::string file(const std::string& slab, const char* ext) const { return (dir_ / (slab + ext)).string(); }

    fs::path dir_;
    kalfiles::BoringData soil_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(SoilKernelAssembly, OneDimensionalConsolidationUnderAWideLoad) {
    // s = Cc H / (1 + e0) log10((sigma0 + dsigma) / sigma0), sigma0 at the middle of
    // the clay; a 200 m slab makes dsigma = q within 1e-4 near its centre.
    const double q = 100, Cc = 0.3, e0 = 0.9, gamma = 18, H = 2;
    struct Case {
        std::vector<kalfiles::BoringLayer> layers;
        double sigma0;
    };
    const Case cases[] = {
        {{layer(H, Cc, 0.05, gamma, e0, 3)}, gamma * H / 2},
        // sand above the clay: only the clay compresses; its top stress is the sand's weight
        {{layer(3, 5e4, 5e4, 20, 0.3, 1), layer(3 + H, Cc, 0.05, gamma, e0, 3)}, 20 * 3 + gamma * H / 2},
    };
    const Grid g{10, 10, 20.0, 20.0};
    for (const Case& k : cases) {
        boring(100, 100, k.layers);
        const std::vector<double> w = settle("WIDE", g, q);
        const double expected = Cc * H / (1 + e0) * std::log10((k.sigma0 + q) / k.sigma0);
        EXPECT_NEAR(w[static_cast<size_t>(g.node(5, 5))], expected, 2e-4 * expected);
        EXPECT_EQ(bfm::soilKernelState().KernelComponent, 13);
    }
}

TEST_F(SoilKernelAssembly, FoundedBelowGroundTheOverburdenIsReloadedFirst) {
    // Slab 1 m below ground, overburden 18 kN/m2 below the mean pressure: the soil
    // is reloaded with Cr from s0 to s0 + p0, then loaded with Cc by the net rest:
    // s1 = Cc H / (1 + e0) log10((s0 + q) / (s0 + p0)), s2 = Cr H / (1 + e0) log10((s0 + p0) / s0),
    // s0 at the middle of the 3 m of clay below the slab.
    const double q = 100, Cc = 0.3, Cr = 0.06, e0 = 0.9, gamma = 18, p0 = 18, H = 3;
    boring(100, 100, {layer(1 + H, Cc, Cr, gamma, e0, 3)});
    const Grid g{10, 10, 20.0, 20.0};
    soiltest::writeSlabFiles(solverProject().DataDir, "DEEP", g, soil_, 50, 1.0, p0);
    std::vector<double> pressure(static_cast<size_t>(g.nodes()) + 1, q), w;
    ASSERT_EQ(bfm::AssembleFlexibilityMatrix("DEEP", pressure, w), 0);
    const bfm::SoilKernelState& s = bfm::soilKernelState();
    EXPECT_TRUE(s.OverburdenRelief);
    const int centre = g.node(5, 5);
    EXPECT_DOUBLE_EQ(s.FOverburden(centre), p0 * s.P(centre));
    const double s0 = gamma * 1 + gamma * H / 2;
    const double loading = Cc * H / (1 + e0) * std::log10((s0 + q) / (s0 + p0));
    const double reloading = Cr * H / (1 + e0) * std::log10((s0 + p0) / s0);
    EXPECT_NEAR(w[static_cast<size_t>(centre)], loading, 2e-4 * loading);
    EXPECT_NEAR(s.W2(centre), reloading, 2e-4 * reloading);

    // An overburden that reaches the mean pressure takes no reloading force.
    soiltest::writeSlabFiles(solverProject().DataDir, "DEEP", g, soil_, 50, 1.0, 50);
    ASSERT_EQ(bfm::AssembleFlexibilityMatrix("DEEP", pressure, w), 0);
    EXPECT_EQ(s.FOverburden(centre), 0.0);
    EXPECT_EQ(s.FNet(centre), q * s.P(centre));
}

TEST_F(SoilKernelAssembly, SymmetricPartNetsSettleLikeTheFullNet) {
    // A quarter (XY-symmetric) or half (X-symmetric) net with its mirror images
    // gives the settlements of the full net at the same nodes.
    boring(0, 0, {layer(1.5, 0.2, 0.04, 19, 0.8, 3), layer(4.0, 0.25, 0.05, 19, 0.9, 3)});
    const Grid full{8, 8, 2.5, 2.5};
    // The nodes on the axes take their own value (c(i,i)) from the part and
    // from its image: at the node, at the characteristic point or at the midpoint.
    struct Case {
        int symmetry, cij;
        Grid part;
        int cii = 1;
    };
    const Case cases[] = {{4, 1, Grid{4, 4, 2.5, 2.5}}, {4, 2, Grid{4, 4, 2.5, 2.5}}, {2, 1, Grid{8, 4, 2.5, 2.5}},
                          {4, 2, Grid{4, 4, 2.5, 2.5}, 2}, {2, 1, Grid{8, 4, 2.5, 2.5}, 3}};
    for (const Case& k : cases) {
        soil_.CijOption = static_cast<int16_t>(k.cij);
        soil_.CiiOption = static_cast<int16_t>(k.cii);
        slabOptions().ISymtery = 1;
        const std::vector<double> reference = settle("FULL", full, 80);
        slabOptions().ISymtery = k.symmetry;
        const std::vector<double> part = settle("PART", k.part, 80);
        for (int j = 0; j <= k.part.ny; ++j)
            for (int i = 0; i <= k.part.nx; ++i) {
                const double a = part[static_cast<size_t>(k.part.node(i, j))];
                const double b = reference[static_cast<size_t>(full.node(i, j))];
                EXPECT_NEAR(a, b, 1e-9 * b) << "symmetry " << k.symmetry << " cij " << k.cij << " cii " << k.cii << " node " << i << "," << j;
            }
    }
}

TEST_F(SoilKernelAssembly, ThreadCountDoesNotChangeTheResult) {
    boring(5, 5, {layer(2, 0.2, 0.04, 19, 0.8, 3), layer(5, 4e4, 4e4, 20, 0.3, 1), layer(9, 0.3, 0.06, 19, 1.0, 3)});
    const Grid g{6, 5, 2.0, 2.0};
    const std::vector<double> one = settle("SLAB", g, 120, 1);
    const std::vector<double> four = settle("SLAB", g, 120, 4);
    ASSERT_EQ(one.size(), four.size());
    for (size_t i = 1; i < one.size(); ++i) EXPECT_EQ(one[i], four[i]) << i;

    // The coefficient matrix of the same net, layered soil of moduli.
    bfm::SoilKernelState& s = bfm::soilKernelState();
    for (int l = 1; l <= s.LayerCount(1); ++l) {
        s.LayerDefinition(l, 1) = 1;
        s.LayerModulus1(l, 1) = 2e4 * l;
        s.LayerModulus2(l, 1) = 6e4;
        s.LayerPoisson(l, 1) = 0.3;
    }
    s.KernelComponent = 1;
    auto matrix = [&](int threads) {
        s.ThreadCount = threads;
        s.C1 = Eigen::MatrixXd::Zero(s.NPoints + 1, s.NAreas + 1);
        s.C2 = s.C1;
        EXPECT_EQ(bfm::AddMutualInfluence(), 0);
        return std::make_pair(s.C1, s.C2);
    };
    for (int cij : {1, 2}) {
        s.CijOption = cij;
        const auto a = matrix(1), b = matrix(3);
        EXPECT_TRUE((a.first.array() == b.first.array()).all()) << cij;
        EXPECT_TRUE((a.second.array() == b.second.array()).all()) << cij;
        EXPECT_GT(a.first(1, 1), 0.0);
    }
}

// On a regular net many pairs lie the same distance apart: the loop takes their
// coefficients from the pairs met before. Every entry is still the kernel's
// own value for its pair to the bit, with and without a compression-index
// layer (whose coefficients sum over the whole net and are never reused).
TEST_F(SoilKernelAssembly, PairsOfEqualDistanceGetTheKernelsOwnValues) {
    boring(5, 5, {layer(2, 0.2, 0.04, 19, 0.8, 3), layer(5, 4e4, 4e4, 20, 0.3, 1), layer(9, 0.3, 0.06, 19, 1.0, 3)});
    const Grid g{6, 5, 2.0, 2.0};
    settle("SLAB", g, 120, 1);
    bfm::SoilKernelState& s = bfm::soilKernelState();
    s.CijOption = 2;
    s.KernelComponent = 1;
    for (bool compression : {false, true}) {
        SCOPED_TRACE(compression ? "with a compression-index layer" : "moduli only");
        for (int l = 1; l <= s.LayerCount(1); ++l) {
            s.LayerDefinition(l, 1) = compression && l == 1 ? 3 : 1;
            s.LayerModulus1(l, 1) = compression && l == 1 ? 0.2 : 2e4 * l;
            s.LayerModulus2(l, 1) = compression && l == 1 ? 0.04 : 6e4;
            s.LayerPoisson(l, 1) = 0.3;
        }
        for (int threads : {1, 3}) {
            s.ThreadCount = threads;
            s.C1 = Eigen::MatrixXd::Zero(s.NPoints + 1, s.NAreas + 1);
            s.C2 = s.C1;
            ASSERT_EQ(bfm::AddMutualInfluence(), 0);
            const Eigen::MatrixXd C1 = s.C1, C2 = s.C2;
            int compared = 0;
            for (int32_t i = 1; i <= s.NPoints; ++i)
                for (int32_t j = 1; j <= s.NAreas; ++j) {
                    s.IPoint = i;
                    s.XPoint = s.XPoints(i);
                    s.YPoint = s.YPoints(i);
                    s.PointLevel = s.PointLevels(i);
                    s.IArea = j;
                    s.XArea = s.XAreas(j);
                    s.YArea = s.YAreas(j);
                    s.AreaLevel = s.AreaLevels(j);
                    double c1 = 0, c2 = 0;
                    bfm::NodalAreaCoefficient(c1, c2);
                    ASSERT_EQ(C1(i, j), s.InfluenceFactor * c1) << threads << ": " << i << ", " << j;
                    ASSERT_EQ(C2(i, j), s.InfluenceFactor * c2) << threads << ": " << i << ", " << j;
                    ++compared;
                }
            EXPECT_EQ(compared, g.nodes() * g.nodes());
            EXPECT_GT(C1(1, 2), 0.0);
        }
    }
}

TEST_F(SoilKernelAssembly, StopRequestEndsTheMutualLoop) {
    boring(0, 0, {layer(5, 3e4, 3e4, 20, 0.3, 1)});
    settle("SLAB", Grid{3, 3, 1.0, 1.0}, 50);
    bfm::SoilKernelState& s = bfm::soilKernelState();
    s.KernelComponent = 1;
    s.C1 = Eigen::MatrixXd::Zero(s.NPoints + 1, s.NAreas + 1);
    s.C2 = s.C1;
    VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
    EXPECT_EQ(bfm::AddMutualInfluence(), -1);
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    // Through a step window: the bar moves per finished row, and a cancel keeps
    // the rows done so far and leaves the others untouched.
    StepContext window(6, "step");
    s.ProgressMode = 1;
    EXPECT_EQ(bfm::AddMutualInfluence(&window), 0);
    ASSERT_FALSE(ui_.progressLog().empty());
    EXPECT_EQ(ui_.progressLog().back(), s.NPoints);
    s.C1.setZero();
    ui_.cancelWaitAfter(2);
    EXPECT_EQ(bfm::AddMutualInfluence(&window), -1);
    EXPECT_TRUE(window.unloaded());
    EXPECT_NE(s.C1(1, 1), 0.0);
    EXPECT_EQ(s.C1(s.NPoints, s.NPoints), 0.0);
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    // A matrix smaller than the point sets is refused.
    s.C1 = Eigen::MatrixXd::Zero(3, 3);
    EXPECT_THROW(bfm::AddMutualInfluence(), plat::VbError);
}

TEST_F(SoilKernelAssembly, FailedReadFailsTheCallerAndKeepsTheResult) {
    boring(0, 0, {layer(2, 0.2, 0.04, 19, 0.8, 3)});
    const Grid g{2, 2, 1.0, 1.0};
    soiltest::writeSlabFiles(solverProject().DataDir, "SLAB", g, soil_, 50);
    const std::vector<double> pressure(10, 100.0);
    const std::vector<double> previous(10, 7.0);

    struct Case {
        const char* what;
        std::function<void()> spoil;
        int error;
    };
    const Case cases[] = {
        {"missing boring file", [&] { fs::remove(file("SLAB", ".BAU")); }, plat::kErrFileNotFound},
        {"missing nodal areas", [&] { fs::remove(file("SLAB", ".PL4")); }, plat::kErrFileNotFound},
        {"missing load summary", [&] { fs::remove(file("SLAB", ".PC7")); }, plat::kErrFileNotFound},
        {"corner outside the net",
         [&] {
             plat::TextFileWriter out(file("SLAB", ".PL9"));
             out.writeLong(1).endLine().writeSingle(0).writeSingle(0).endLine().writeLong(1).endLine();
             out.writeLong(3).writeLong(1).writeLong(2).writeLong(3).endLine().writeLong(1).endLine();
             out.commit();
         },
         plat::kErrDamagedFile},
        {"nodal areas of another net",
         [&] {
             plat::TextFileWriter out(file("SLAB", ".PL4"));
             out.writeLong(4).endLine();
             for (int i = 0; i < 4; ++i) out.writeSingle(1).endLine();
             out.commit();
         },
         plat::kErrDamagedFile},
    };
    for (const Case& k : cases) {
        soiltest::writeSlabFiles(solverProject().DataDir, "SLAB", g, soil_, 50);
        k.spoil();
        std::vector<double> w = previous;
        try {
            bfm::AssembleFlexibilityMatrix("SLAB", pressure, w);
            ADD_FAILURE() << k.what << ": no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), k.error) << k.what;
        }
        EXPECT_EQ(w, previous) << k.what;
    }
}

}  // namespace

namespace {

struct UniformLoadMatrices {
    Eigen::MatrixXd C1, C2, cornerC1, cornerC2;  // over the straight sides, over every corner
    size_t innerCorners = 0, innerSides = 0;     // of the polygon of an inner node
};

// C1 and C2 of uniform loads on a layered soil for the net turned by `turn` degrees about its origin.
UniformLoadMatrices uniformLoadMatrices(const Grid& g, double turn) {
    slabOptions() = SlabOptions{};
    slabOptions().MethodNo = 1;
    slabOptions().LayeredSoilModel = true;
    bfm::SoilKernelState& s = bfm::soilKernelState();
    s = bfm::SoilKernelState{};
    soiltest::fillState(s, g);
    const double a = turn * std::acos(-1.0) / 180, cs = std::cos(a), sn = std::sin(a);
    auto rotate = [&](vorna::Vector& X, vorna::Vector& Y, int32_t n) {
        for (int32_t i = 1; i <= n; ++i) {
            const double x = X(i) - g.x0, y = Y(i) - g.y0;
            X(i) = g.x0 + x * cs - y * sn;
            Y(i) = g.y0 + x * sn + y * cs;
        }
    };
    rotate(s.XGriD, s.YGriD, s.Nk);
    rotate(s.XCentre, s.YCentre, s.NE);
    bfm::SetNodeInfluencePoints();
    soiltest::fillBoring(s, {layer(1.5, 3e4, 9e4, 19, 0.3, 1), layer(4, 1.5e4, 4.5e4, 18, 0.35, 2),
                             layer(9, 4e4, 1.2e5, 20, 0.25, 1)},
                         s.XGriD(1), s.YGriD(1));
    s.SettlementReduction = 1;
    s.LimitDistance = 1000;
    s.MeanContactPressure = 100;
    s.CiiOption = 1;
    s.CijOption = 1;
    s.HalfDiagonal = 5;
    s.KernelComponent = 1;
    s.ThreadCount = 2;
    UniformLoadMatrices r;
    for (bool sides : {false, true}) {
        s.StraightSideFans = sides;
        s.C1 = Eigen::MatrixXd::Zero(s.NPoints + 1, s.NAreas + 1);
        s.C2 = s.C1;
        EXPECT_EQ(bfm::AddMutualInfluence(), 0);
        (sides ? r.C1 : r.cornerC1) = s.C1;
        (sides ? r.C2 : r.cornerC2) = s.C2;
    }
    const bfm::NodalPolygon& inner = bfm::kernelGeometry(s).Net.Polygons.at(static_cast<size_t>(g.node(2, 2)));
    r.innerCorners = inner.X.size();
    r.innerSides = inner.SideX.size();
    return r;
}

double largestRelativeChange(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b) {
    double worst = 0;
    for (Eigen::Index i = 1; i < a.rows(); ++i)
        for (Eigen::Index j = 1; j < a.cols(); ++j) {
            EXPECT_NE(b(i, j), 0.0) << i << "," << j;
            worst = std::max(worst, std::fabs(a(i, j) - b(i, j)) / std::fabs(b(i, j)));
        }
    return worst;
}

// The fan of a loaded node over the straight sides of its polygon (half the
// triangles) gives the coefficients of the fan over every corner, to the
// rounding of the fan over every corner itself. Thin triangles from far
// points leave about 1e-12 of it at the origin; far from the origin the
// rounding of the coordinates grows it, as a plain shift of the net shows.
TEST(SoilKernelStraightSides, UniformLoadCoefficientsEqualTheFanOverEveryCorner) {
    struct Case {
        const char* name;
        Grid grid;
        double turn;  // degrees
    };
    const Case cases[] = {{"axis-parallel", Grid{6, 5, 1.0, 1.0}, 0.0}, {"turned", Grid{7, 4, 0.7, 1.3}, 30.0}};
    for (const Case& k : cases) {
        const UniformLoadMatrices m = uniformLoadMatrices(k.grid, k.turn);
        EXPECT_EQ(m.innerCorners, 8u) << k.name;
        EXPECT_EQ(m.innerSides, 4u) << k.name;
        EXPECT_LT(largestRelativeChange(m.C1, m.cornerC1), 1e-11) << k.name;
        EXPECT_LT(largestRelativeChange(m.C2, m.cornerC2), 1e-11) << k.name;
    }
    // The turned net shifted far from the origin: the change of the fan over
    // every corner under the shift bounds the change of the way.
    const UniformLoadMatrices near = uniformLoadMatrices(Grid{7, 4, 0.7, 1.3}, 30.0);
    const UniformLoadMatrices far = uniformLoadMatrices(Grid{7, 4, 0.7, 1.3, 1234.5, -87.25}, 30.0);
    const double shift = largestRelativeChange(far.cornerC1, near.cornerC1);
    EXPECT_LT(shift, 1e-8);
    EXPECT_LE(largestRelativeChange(far.C1, far.cornerC1), 2 * shift);
    EXPECT_LE(largestRelativeChange(far.C1, near.C1), 2 * shift);
}

}  // namespace
