// The slab-and-soil solution of a compression-index soil through the soil
// kernel that its registration installs: a wide slab on a clay layer settles
// as the one-dimensional consolidation under its load.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "analysis/services/vorna_class.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/loadvector/solver_files.h"
#include "solver/matrices/matrix_steps.h"
#include "solver/matrices/register_steps.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilkernel/register_steps.h"
#include "solver/tests/fixtures/soilkernel/soil_net.h"

namespace fs = std::filesystem;

namespace {

// Reads one number from each non-blank line, so the nth value written is at index n and blank
// lines do not shift the numbering. A file that cannot be opened or is empty gives only the 0.0 at
// index 0.
std::vector<double> numbers(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<double> v{0.0};  // 1-based
    std::string l;
    while (std::getline(f, l)) {
        // The stream is binary, so the carriage return of a CRLF ending is still on the line;
        // without removing it a blank line would reach stod, which throws.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) v.push_back(std::stod(l));
    }
    return v;
}

// Gives each test its own data folder and fresh global solver state, then runs registered steps by
// menu number. The steps exchange their data through files named SLAB plus an extension.
class CompressionSoilChain : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("matrices_compression_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name can repeat between runs, so files left by an earlier one are cleared
        // first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        solverProject().DataDir = dir_.string() + "/";
        solverProject().Proda = "SLAB";
        solverProject().IsolatedSlab = true;
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        BasFlexibilityMatrix::soilKernelState() = BasFlexibilityMatrix::SoilKernelState{};
        registerMatricesSteps(registry_);
        registerSoilkernelSteps(registry_);
    }
    void TearDown() override {
        // Undoes what the registration in SetUp installed outside the fixture, so that it does not
        // stay in place for later tests in the same process.
        matrices::setCompressionSettlement({});
        fs::remove_all(dir_);
    }
    std::string path(const char* ext) const { return (dir_ / ("SLAB" + std::string(ext))).string(); }
    // Runs one step as the menu would and returns the state it leaves in Exitcontrol. That state
    // is global, so it is set back to StartSolving before each step. The item must be one that
    // SetUp registered.
    int run(int item) {
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        solverProject().StepCaption = solver::menuStepCaption(item);
        StepContext ctx(item, solver::menuStepCaption(item));
        (*registry_.find(item))(ctx);
        return VORNAClass::Exitcontrol.value();
    }

    fs::path dir_;
    StepRegistry registry_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    // Declared after ui_ because it refers to it: members are destroyed in reverse order, so the
    // scope ends while ui_ still exists.
    plat::ScopedInteraction scope_{ui_};
};

// s = Cc H / (1 + e0) log10((sigma0 + q) / sigma0), sigma0 = gamma H / 2 at the
// middle of the clay; on a 200 m slab the stress below the centre is q.
TEST_F(CompressionSoilChain, WideSlabSettlesAsOneDimensionalConsolidation) {
    const double q = 100, Cc = 0.3, e0 = 0.9, gamma = 18, H = 2;
    // With these values sigma0 = 18 * 2 / 2 = 18 and s = 0.3 * 2 / 1.9 * log10(118 / 18), about
    // 0.258.
    const double sigma0 = gamma * H / 2, s = Cc * H / (1 + e0) * std::log10((sigma0 + q) / sigma0);
    const soiltest::Grid g{10, 10, 20.0, 20.0};
    kalfiles::BoringData soil;
    soil.SettlementReduction = 1;
    // Greater than the slab's diagonal of about 283, so no two nodes lie farther apart than this
    // limit.
    soil.LimitDistance = 1000;
    soil.CiiOption = 1;
    soil.CijOption = 1;
    kalfiles::Boring b;
    b.BoringName = "B1";
    b.BoringX = 100;
    b.BoringY = 100;
    b.Layers = {soiltest::layer(H, Cc, 0.05, gamma, e0, 3)};
    soil.Borings = {b};
    soiltest::writeSlabFiles(solverProject().DataDir, "SLAB", g, soil, q);

    kalfiles::MethodHeaderData header;
    header.MethodNo = 1;
    kalfiles::writeMethodHeader(path(".PO1"), header);
    const int Nk = g.nodes(), NE = g.elements();
    loadvector::writeLoadVectorFile(path(".PC5"), std::vector<double>(3 * Nk + 1, 0.0), Nk,
                                    std::vector<double>(NE + 1, q), NE);
    loadvector::writeValues(path(".PL7"), std::vector<double>(NE + 1, g.dx * g.dy), NE, false);
    loadvector::writeRestraintsFile(path(".P33"), loadvector::Restraints{});
    // The linear flexibility: the secant of the consolidation, node by node.
    {
        // Only the diagonal is filled: a force of q times the node's area gives the settlement s
        // there and none at other nodes. The writer is committed and closed before the first step
        // runs.
        plat::TextFileWriter out(path(".PD1"));
        out.writeLong(Nk).endLine();
        for (int i = 1; i <= Nk; ++i)
            for (int j = 1; j <= Nk; ++j) out.writeSingle(i == j ? float(s / (q * g.area(i))) : 0.0f).endLine();
        out.commit();
    }
    // The steps build on each other's results in this order, so the test stops at the first one
    // that does not end with 4.
    ASSERT_EQ(run(8), 4);
    ASSERT_EQ(run(13), 4);
    ASSERT_EQ(run(14), 4) << "the kernel is installed";
    EXPECT_TRUE(slabOptions().CompressionIndexSoil);

    const std::vector<double> w = numbers(path(".PH1")), p = numbers(path(".PH2"));
    ASSERT_EQ(int(w.size()), Nk + 1);
    const int centre = g.node(5, 5);
    EXPECT_NEAR(w[centre], s, 0.01 * s);
    EXPECT_NEAR(p[centre], q, 0.02 * q);
    double force = 0;
    for (int n = 1; n <= Nk; ++n) force += p[n] * g.area(n);
    // The allowed difference is 4,000 on a total load of 4,000,000.
    EXPECT_NEAR(force, q * 200 * 200, 1e-3 * q * 200 * 200) << "the soil carries the load";
    // Compatibility: the soil under the contact pressures settles as the slab.
    std::vector<double> soilSettlement;
    // Feeds the computed pressures straight to the kernel. Unlike the check at the centre, this
    // one holds at every node, edges and corners included, to about 0.00026.
    ASSERT_EQ(BasFlexibilityMatrix::AssembleFlexibilityMatrix("SLAB", p, soilSettlement), 0);
    for (int n = 1; n <= Nk; ++n) EXPECT_NEAR(soilSettlement[n], w[n], 1e-3 * s) << n;
}

}  // namespace
