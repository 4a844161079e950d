// The slab design step through calculate-all: the example raft and slab floor
// with design switched on, and bad reinforcement data or design-code
// parameters, which end the step with the file named and nothing written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "analysis/services/vorna_class.h"
#ifdef VORNA_HAVE_EXAMPLE_PROJECTS
#include "examples/generator/example_projects.h"
#endif
#include "files/codecs/design_code_parameters_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/reinforcement_data_file.h"
#include "files/codecs/slab_properties_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/design/design_step.h"
#include "solver/design/register_steps.h"
#include "solver/design/section_design.h"
#include "solver/loadvector/register_steps.h"
#include "solver/matrices/register_steps.h"
#include "solver/results/register_steps.h"

namespace fs = std::filesystem;

namespace {

// The reinforcement of a 1 m strip by the EC 2 rectangular stress block with
// the standard parameters (gamma 1.4, gamma_s 1.15, gamma_c 1.5, alpha 0.85,
// alpha_R 0.8, xi_lim 0.45 up to fck 35), then rho_t 0.15 % of h and 20 % of
// the tension steel on the other face. Tension face first, cm2/m.
std::pair<double, double> ec2Strip(double M, double h, double cTop, double cBottom, double fck, double fyk) {
    // The sign of M picks the tension face: with M >= 0 it is the bottom, so d is measured from
    // the bottom cover and d2, the depth of the compression steel, is the top cover. M is in
    // kN.m/m, h and the covers are in m and the strengths in MPa.
    const double d = M >= 0 ? h - cBottom : h - cTop, d2 = M >= 0 ? cTop : cBottom;
    // Dividing by 1000 turns kN.m into MN.m to match MPa. For M = 900, fck 30 and fyk 500 this
    // gives MEd = 1.26, fcd = 20 and fyd = 434.8.
    const double MEd = std::fabs(M) * 1.4 / 1000, fcd = fck / 1.5, fyd = fyk / 1.15;
    // muLim is the moment the concrete block carries at the limiting neutral axis: 0.8 * 0.45 * (1
    // - 0.18) = 0.2952 up to fck 35, and 0.2408 with xi = 0.35.
    const double xi = fck > 35 ? 0.35 : 0.45, muLim = 0.8 * xi * (1 - 0.4 * xi);
    // With M = 900, d = 0.25 and fck 30, mu = 1.26 / (0.0625 * 17) = 1.186, far over the limit.
    // With M = 20 it is 0.026.
    const double mu = MEd / (d * d * 0.85 * fcd);
    double as1, as2 = 0;
    // Past the limit the concrete keeps its limiting moment, and a steel couple with the lever arm
    // d - d2 takes the rest. The branch also keeps the square root below from a negative argument,
    // which it would get for mu over 0.5.
    if (mu > muLim) {
        as2 = (MEd - muLim * d * d * 0.85 * fcd) / ((d - d2) * fyd);
        // Tension steel balances the limiting concrete force and the compression steel, so as2 has
        // to be known first.
        as1 = 0.85 * fcd * 0.8 * xi * d / fyd + as2;
    } else {
        as1 = 0.85 * fcd * (1 - std::sqrt(1 - 2 * mu)) * d / fyd;
    }
    // The areas turn from m2/m into cm2/m here. The order matters, because the 20 % on the other
    // face is taken from the tension steel after its own minimum: h = 0.6 gives at least 9 cm2/m,
    // and then at least 1.8 on the other face.
    as1 = std::max(as1 * 1e4, 0.0015 * h * 1e4);
    as2 = std::max(as2 * 1e4, 0.2 * as1);
    return {as1, as2};
}

// Reads one number per line and skips empty lines. A file that can't be opened gives an empty
// vector, so callers check the size before they index, and a line that doesn't start with a number
// makes std::stod throw.
std::vector<double> numbers(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<double> v;
    std::string l;
    while (std::getline(f, l)) {
        // The stream is binary and the files may have CRLF line ends, so the carriage return is
        // still there after getline. Without this an otherwise empty line would reach std::stod.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) v.push_back(std::stod(l));
    }
    return v;
}

// Binary mode keeps the "\r\n" of the test data as given on every platform.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

// Gives each test its own temporary folder and a fresh solver state, and collects the program's
// messages in ui_ instead of showing them. The project, the options, the settings folder and the
// stop flag are process-wide, so whatever a test leaves there would reach the next one in the same
// process.
class DesignStep : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart, and the test name
        // keeps the tests of one process apart.
        dir_ = fs::temp_directory_path() / ("design_step_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        // The step reads its design-code parameters, the file RFT, from this folder. A test that
        // spoils that file therefore leaves the real settings of the user alone.
        plat::setUserSettingsFolder((dir_ / "settings").string() + "/");
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    void TearDown() override {
        fs::remove_all(dir_);
        plat::setUserSettingsFolder("");
    }

    // Works on a copy because the results are written beside the project files. fs::copy without
    // the recursive option takes the files of the folder but not those in subfolders.
    fs::path copyExample(const char* folder) {
        const fs::path to = dir_ / folder;
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / folder, to);
        return to;
    }
    // Runs the project as calculate-all does and returns its code: 0 on success, 1 when a step
    // fails. With designOnly the earlier steps do nothing, so the folder must already hold the
    // moments of a full run.
    int calculateAll(const fs::path& po1, bool designOnly = false) {
        StepRegistry registry;
        if (designOnly) {
            // Stubs fill the step numbers 0 to 27 and just report a computation time. The real
            // design steps are registered after them, so that they take the place of the stubs
            // with their numbers.
            for (int k = 0; k < 28; ++k)
                registry.add(k, [](StepContext& c) { c.computationTime(std::chrono::steady_clock::now()); });
        } else {
            registerLoadvectorSteps(registry);
            registerMatricesSteps(registry);
            registerResultsSteps(registry);
        }
        registerDesignSteps(registry);
        std::ostringstream err;
        const int rc = solver::runCalculateAll(po1.string(), registry, err);
        // The error text is kept because tests print it on failure and search it for the number of
        // the failed step.
        log_ = err.str();
        return rc;
    }

    // Every node's four areas equal the design of its own moments.
    void expectNodesDesigned(const fs::path& base, double thickness) {
        // One moment per node, x in .PH3 and y in .PH4, in the node order that the four area files
        // share. The areas are top x, bottom x, top y and bottom y in .H13 to .H16.
        const auto mx = numbers(base.string() + ".PH3"), my = numbers(base.string() + ".PH4");
        const kalfiles::ReinforcementData data = kalfiles::readReinforcementData(base.string() + ".P23");
        // The standard parameters are used here, so the comparison holds for runs whose settings
        // folder has no other values.
        const BasSlabRft::SectionDesign design(kalfiles::DesignCodeParameters{}, data);
        std::vector<std::vector<double>> as;
        for (const char* ext : {".H13", ".H14", ".H15", ".H16"}) as.push_back(numbers(base.string() + ext));
        // A missing file reads as empty, and without this check the loop below would pass with
        // nothing compared.
        ASSERT_GT(mx.size(), 100u);
        for (const auto& a : as) ASSERT_EQ(a.size(), mx.size());
        double largest = 0;
        for (size_t i = 0; i < mx.size(); ++i) {
            // Covers are stored in cm and the section design takes m. D1 is the top cover and D2
            // the bottom one.
            const BasSlabRft::SectionResult x = design.design(mx[i], thickness, data.D1x / 100, data.D2x / 100);
            const BasSlabRft::SectionResult y = design.design(my[i], thickness, data.D1y / 100, data.D2y / 100);
            // As1 is the steel of the tension face, which is the top for a negative moment, so the
            // two areas swap faces with the sign.
            const double topX = mx[i] < 0 ? x.As1 : x.As2, botX = mx[i] < 0 ? x.As2 : x.As1;
            const double topY = my[i] < 0 ? y.As1 : y.As2, botY = my[i] < 0 ? y.As2 : y.As1;
            const double expect[] = {topX, botX, topY, botY};
            // The comparison above uses the program's own section design, so an error in it would
            // show on both sides. For EC 2 the areas are therefore also compared with the separate
            // hand formula.
            if (data.DesignCode == "EC 2") {
                const auto [tx, cx] = ec2Strip(mx[i], thickness, data.D1x / 100, data.D2x / 100, data.Fck, data.Fyk);
                const auto [ty, cy] = ec2Strip(my[i], thickness, data.D1y / 100, data.D2y / 100, data.Fck, data.Fyk);
                const double hand[] = {mx[i] < 0 ? tx : cx, mx[i] < 0 ? cx : tx, my[i] < 0 ? ty : cy,
                                       my[i] < 0 ? cy : ty};
                // measured within 1e-7 of the hand value: the Single of the file
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR(as[k][i], hand[k], 1e-6 * hand[k]) << "node " << i + 1 << ", file " << k;
            }
            for (int k = 0; k < 4; ++k) {
                // The constant part of the tolerance keeps it meaningful for areas near zero,
                // where a purely relative one would shrink to nothing.
                EXPECT_NEAR(as[k][i], expect[k], 1e-5 * (1 + expect[k])) << "node " << i + 1 << ", file " << k;
                largest = std::max(largest, as[k][i]);
            }
        }
        EXPECT_GT(largest, 0.0);
    }

    fs::path dir_;
    std::string log_;
    // Declared before scope_, which holds a reference to it. Members are destroyed in reverse
    // order, so the scope ends while ui_ still exists.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope_{ui_};
};

// The compression-reinforcement count of the message is a count of nodes: a
// node that needs it in x and in y counts once.
TEST(DesignBending, CompressionReinforcementCountsNodes) {
    // One square element of four nodes. The arrays count from 1 as in the solver, so entry 0 is a
    // filler and each node array has Nk + 1 entries.
    BasSlabRft::SlabInputs s;
    s.name = "P";
    s.net.Nk = 4;
    s.net.XGriD = {0, 0, 1, 1, 0};
    s.net.YGriD = {0, 0, 0, 1, 1};
    s.net.NE = 1;
    s.net.I_ElementType = {0, 4};
    s.net.I_Corner = {std::array<int32_t, 5>{}, std::array<int32_t, 5>{0, 1, 2, 3, 4}};
    s.net.MGRU = {0, 1};
    s.net.GroupThickness = {0, 0.3};
    s.NodeOrder = {0, 1, 2, 3, 4};
    // 900 kN.m/m on 0.3 m needs compression steel by EC 2; 20 kN.m/m does not.
    s.Mx = {0, 900, 900, 20, -20};
    // Node 1 exceeds the limit in both directions, node 2 in x, node 4 in y and node 3 in neither.
    // Counting directions would give 4 and counting nodes gives 3.
    s.My = {0, -900, 20, 20, 900};
    // The order is fck, fyk, top and bottom cover in x, top and bottom cover in y, then the code.
    // This is also the order of the lines of a .P23 file.
    s.data = {30, 500, 5, 5, 6, 6, "EC 2"};
    const BasSlabRft::SectionDesign design(kalfiles::DesignCodeParameters{}, s.data);
    BasSlabRft::BendingResult r;
    // The null context runs the design without progress or a stop request.
    ASSERT_TRUE(BasSlabRft::designBending(s, design, r, nullptr));
    EXPECT_EQ(r.NCompr, 3);  // nodes 1 (both directions), 2 and 4
    // Node 1 has a positive moment in x and a negative one in y, so its tension steel lies at the
    // bottom in x and at the top in y.
    EXPECT_GT(r.AsBotX[1], 0);
    EXPECT_GT(r.AsTopY[1], 0);
}

// Many nodes are designed on several threads: each node has the reinforcement
// of its own section on the face of its moment's sign, the progress goes node
// by node, and the first node at fault in node order is the error, after the
// progress of the nodes before it.
TEST(DesignBending, ManyNodesOnSeveralThreadsKeepTheOrderOfProgressAndErrors) {
    constexpr int n = 40;  // elements a side: nodes in two blocks
    constexpr int32_t Nk = (n + 1) * (n + 1);
    // Node numbers start at 1 and run row by row: node(0, 0) is 1, node(40, 0) is 41 and node(0,
    // 1) is 42.
    const auto node = [](int i, int j) { return j * (n + 1) + i + 1; };
    BasSlabRft::SlabInputs s;
    s.name = "P";
    s.net.Nk = Nk;
    s.net.XGriD.assign(Nk + 1, 0.0);
    s.net.YGriD.assign(Nk + 1, 0.0);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            s.net.XGriD[static_cast<size_t>(node(i, j))] = i;
            s.net.YGriD[static_cast<size_t>(node(i, j))] = j;
        }
    s.net.NE = n * n;
    s.net.I_ElementType.assign(n * n + 1, 4);
    s.net.I_Corner.assign(n * n + 1, std::array<int32_t, 5>{});
    s.net.MGRU.assign(n * n + 1, 1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            s.net.I_Corner[static_cast<size_t>(j * n + i + 1)] = {0, node(i, j), node(i + 1, j), node(i + 1, j + 1),
                                                                  node(i, j + 1)};
    // The elements at the corners (n, 0) and (n, n): group 2.
    s.net.MGRU[n] = s.net.MGRU[n * n] = 2;
    // Both groups have the same thickness at first, so that the first run succeeds. Later just
    // group 2 is made thinner.
    s.net.GroupThickness = {0, 0.3, 0.3};
    s.NodeOrder.resize(Nk + 1);
    // The order of the nodes is their numbering, so progress values and node numbers can be
    // compared directly below.
    for (int32_t k = 0; k <= Nk; ++k) s.NodeOrder[static_cast<size_t>(k)] = k;
    s.Mx.assign(Nk + 1, 0.0);
    s.My.assign(Nk + 1, 0.0);
    for (int32_t k = 1; k <= Nk; ++k) {
        // The moments change sign and size from node to node, so a result stored under a
        // neighbour's number or on the wrong face fails the comparison.
        s.Mx[static_cast<size_t>(k)] = 60 * std::sin(0.37 * k);
        s.My[static_cast<size_t>(k)] = -45 * std::cos(0.21 * k);
    }
    s.data = {30, 500, 5, 5, 6, 6, "EC 2"};
    const BasSlabRft::SectionDesign design(kalfiles::DesignCodeParameters{}, s.data);
    // Checks that each progress value is exactly one more than the last. A skipped, repeated or
    // swapped value clears inOrder for good, even if the last value is right.
    struct Progress : StepContext {
        Progress() : StepContext(24, "design") {}
        void progressBarValue(int value) override {
            inOrder = inOrder && value == last + 1;
            last = value;
        }
        int last = 0;
        bool inOrder = true;
    };
    Progress all;
    BasSlabRft::BendingResult r;
    ASSERT_TRUE(BasSlabRft::designBending(s, design, r, &all));
    EXPECT_EQ(all.last, Nk);
    EXPECT_TRUE(all.inOrder);
    for (int32_t k = 1; k <= Nk; ++k) {
        const auto K = static_cast<size_t>(k);
        // The same design function gets the same inputs as the run, so the results are compared
        // for exact equality and not within a tolerance.
        const BasSlabRft::SectionResult x = design.design(s.Mx[K], 0.3, 0.05, 0.05);
        const BasSlabRft::SectionResult y = design.design(s.My[K], 0.3, 0.06, 0.06);
        ASSERT_EQ(s.Mx[K] < 0 ? r.AsTopX[K] : r.AsBotX[K], x.As1) << k;
        ASSERT_EQ(s.Mx[K] < 0 ? r.AsBotX[K] : r.AsTopX[K], x.As2) << k;
        ASSERT_EQ(s.My[K] < 0 ? r.AsTopY[K] : r.AsBotY[K], y.As1) << k;
        ASSERT_EQ(s.My[K] < 0 ? r.AsBotY[K] : r.AsTopY[K], y.As2) << k;
    }
    // 4 cm at the two corners: no effective depth under the covers of 5 and 6 cm.
    s.net.GroupThickness[2] = 0.04;
    Progress failing;
    try {
        BasSlabRft::designBending(s, design, r, &failing);
        ADD_FAILURE() << "no error";
    } catch (const plat::VbError& e) {
        // The thin corner element has the nodes 40, 41, 81 and 82, and node 41 is the one that
        // belongs to no thicker element, so it is the first at fault. The other thin corner, node
        // 1681, must not be the one reported. The colon after the number keeps 41 from matching
        // 410 or 411.
        EXPECT_NE(e.detail().find("العقدة " + std::to_string(node(n, 0)) + ":"), std::string::npos) << e.detail();
    }
    // The node at fault is itself reported before the error goes out, so progress ends at 41, and
    // no later node designed on another thread may show.
    EXPECT_EQ(failing.last, node(n, 0));
    EXPECT_TRUE(failing.inOrder);
}

TEST_F(DesignStep, ExampleRaftIsDesignedAtEveryNodeAndEveryColumn) {
    const fs::path base = copyExample("raft") / "RAFT";
    ASSERT_EQ(calculateAll(base.string() + ".PO1"), 0) << log_;
    expectNodesDesigned(base, 0.6);
    // Eight column loads of one section 0.4 x 0.4 m.
    const auto list = numbers(base.string() + ".PPU");
    // Two counts, then force, x, y and section number for each of the 8 columns, then the two
    // sides of the one section: 36 values. The section therefore starts at index 2 + 32 = 34.
    ASSERT_EQ(list.size(), 2u + 8 * 4 + 2);
    EXPECT_EQ(list[0], 8);
    EXPECT_EQ(list[1], 1);
    EXPECT_EQ(list[2], 1100);  // force, x, y, section of column 1
    EXPECT_EQ(list[3], 1.5);
    EXPECT_NEAR(list[34], 0.4, 1e-7);  // section a
    for (int j = 1; j <= 8; ++j) {
        const auto c = numbers(base.string() + std::to_string(j) + ".PPU");
        ASSERT_GT(c.size(), 10u) << j;
        EXPECT_GT(c[5], 0) << "ratio of column " << j;
        // Dividing by 200 takes the mean of the covers in x and y and turns cm into m: 0.6 - 0.055
        // = 0.545.
        EXPECT_NEAR(c[4], 0.6 - (5 + 6) / 200.0, 1e-6) << "effective depth of column " << j;
    }
}

// A stop during the punching checks keeps the files of the columns checked so far.
TEST_F(DesignStep, AStopDuringThePunchingChecksKeepsTheColumnsChecked) {
    const fs::path base = copyExample("raft") / "RAFT";
    ASSERT_EQ(calculateAll(base.string() + ".PO1"), 0) << log_;
    // The files of the full run are removed, so a file found afterwards was written by the stopped
    // run.
    for (int j = 1; j <= 8; ++j) fs::remove(base.string() + std::to_string(j) + ".PPU");
    // Asks for a stop once the third column is reported. Progress over the nodes uses the same
    // calls, so the column phase is recognised by its maximum of 8. Otherwise the stop would come
    // at node 3, before any punching check.
    struct StopAtThirdColumn : StepContext {
        StopAtThirdColumn() : StepContext(24, "design") {}
        void firstStepSetting(const std::string& text, int maximum) override {
            StepContext::firstStepSetting(text, maximum);
            columns = maximum == 8;
        }
        void progressBarValue(int value) override { reached = columns ? value : 0; }
        bool activateDoEvents() override { return reached >= 3 || StepContext::activateDoEvents(); }
        bool columns = false;
        int reached = 0;
    } ctx;
    // DesignSlab is called directly here, without calculate-all around it. It works on the project
    // that the run above left in the shared solver state.
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    BasSlabRft::DesignSlab(ctx);
    for (int j = 1; j <= 8; ++j)
        EXPECT_EQ(fs::exists(base.string() + std::to_string(j) + ".PPU"), j <= 3) << "column " << j;
    // The last column before the stop must have a complete file with the right values, not just an
    // existing one.
    const auto c = numbers(base.string() + "3.PPU");
    ASSERT_GT(c.size(), 10u);
    EXPECT_NEAR(c[4], 0.6 - (5 + 6) / 200.0, 1e-6);
}

TEST_F(DesignStep, ExampleSlabFloorIsDesignedAtEveryNodeAndItsEdgeSupports) {
    const fs::path base = copyExample("slab_floor") / "FLOOR";
    ASSERT_EQ(calculateAll(base.string() + ".PO1"), 0) << log_;
    expectNodesDesigned(base, 0.18);
    const auto list = numbers(base.string() + ".PPU");
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], 80);  // every edge support carries a reaction
    const auto corner = numbers(base.string() + "1.PPU");
    // A corner support: a quarter of the EC 2 perimeter 4 a + 2 pi 1.5 d as chords.
    const double d = 0.18 - (1.5 + 2) / 200, r = 1.5 * d, u = 4 * 0.3 + 16 * 2 * r * std::sin(3.14159265358979 / 16);
    // With d = 0.1625 and r = 0.24375 the 16 chords add up to 1.5217 m, so u / 4 = 0.6804. A true
    // circle would give 0.6829, well outside the tolerance, so the test tells the two apart.
    EXPECT_NEAR(corner[3], u / 4, 1e-5);

    // Over a column support a slab floor is checked with its top reinforcement:
    // DIN 1045 tau1 = alpha_s 1.3 sqrt(mu_g) tau011 with mu_g = (as,top x + as,top y) / (2 d).
    writeText(base.string() + ".P23", "17.5\r\n420\r\n1.5\r\n1.5\r\n2\r\n2\r\nDIN 1045\r\n");
    // New reinforcement data leave the moments as they are, so the design step alone is run again
    // on them.
    ASSERT_EQ(calculateAll(base.string() + ".PO1", true), 0) << log_;
    const double dd = 0.18 - (1.5 + 2) / 200;
    // Entry 0 is node 1, the corner where support 1 stands.
    const double top = numbers(base.string() + ".H13")[0] + numbers(base.string() + ".H15")[0];
    const double bottom = numbers(base.string() + ".H14")[0] + numbers(base.string() + ".H16")[0];
    // If both faces had nearly the same steel, the check below could not tell which of them was
    // used.
    EXPECT_GT(std::fabs(top - bottom), 0.5) << "top and bottom differ at the corner";
    // The areas go from cm2/m to m2/m, are averaged over the two directions and become a
    // percentage, capped at 1.5. A sum of 6.5 cm2/m gives 0.00065 / 0.325 * 100 = 0.2 %, hence
    // tau1 = 1.69 * 0.447 * 0.50 = 0.378.
    const double tau1 = 1.3 * 1.3 * std::sqrt(std::min(top / 1e4 / (2 * dd) * 100, 1.5)) * 0.50;
    EXPECT_NEAR(numbers(base.string() + "1.PPU")[0], tau1, 1e-5 * tau1);
}

#ifdef VORNA_HAVE_EXAMPLE_PROJECTS
// A slab floor of 40 x 30 elements has 140 edge supports, more than the columns
// checked side by side at a time: each file belongs to its own column, and a stop
// after column 130 keeps columns 1..130 as they were.
TEST_F(DesignStep, ManyColumnsAreCheckedEachInItsOwnFileAlsoWhenStopped) {
    fs::create_directories(dir_ / "many");
    examples::writeSlabFloor(dir_ / "many", "MANY", 40, 30, 0.25);
    const fs::path base = dir_ / "many" / "MANY";
    ASSERT_EQ(calculateAll(base.string() + ".PO1"), 0) << log_;
    const auto list = numbers(base.string() + ".PPU");
    ASSERT_GE(list.size(), 2u);
    const int columns = static_cast<int>(list[0]);
    ASSERT_EQ(columns, 2 * (40 + 30));
    // list[1] is the number of sections, which follow the columns with two values each. With one
    // section the list has 2 + 560 + 2 = 564 values.
    ASSERT_EQ(list.size(), 2u + 4u * columns + 2u * static_cast<size_t>(list[1]));
    // The EC 2 perimeter 4 a + 2 pi 1.5 d as chords; a corner support has a quarter of it.
    const double d = 0.18 - (1.5 + 2) / 200, r = 1.5 * d, u = 4 * 0.3 + 16 * 2 * r * std::sin(3.14159265358979 / 16);
    // Keeps the bytes of each column file of the full run, indexed by column number from 1, for
    // comparison after the stopped run.
    std::vector<std::string> bytes(static_cast<size_t>(columns) + 1);
    int corners = 0;
    for (int j = 1; j <= columns; ++j) {
        const fs::path file = base.string() + std::to_string(j) + ".PPU";
        std::ifstream f(file, std::ios::binary);
        bytes[static_cast<size_t>(j)].assign(std::istreambuf_iterator<char>(f), {});
        const auto c = numbers(file);
        ASSERT_GT(c.size(), 7u) << "column " << j;
        if (std::fabs(c[3] - u / 4) < 1e-5) ++corners;
        // The nodes of its critical area lie around its own support.
        const double x = list[2 + 4 * (j - 1) + 1], y = list[2 + 4 * (j - 1) + 2];
        // Value 6 of a column file is the number of nodes of the critical area, and their x and y
        // follow in pairs from value 7 on.
        const auto nodes = static_cast<size_t>(c[6]);
        ASSERT_GT(nodes, 2u) << "column " << j;
        ASSERT_GE(c.size(), 7 + 2 * nodes) << "column " << j;
        // The farthest point of the perimeter lies 0.15 * sqrt(2) + 0.244 = 0.456 m from the
        // centre of a 0.3 m support, so 0.6 m leaves room. A file written with the data of a
        // distant column fails here.
        for (size_t n = 0; n < nodes; ++n)
            ASSERT_LT(std::hypot(c[7 + 2 * n] - x, c[8 + 2 * n] - y), 0.6) << "column " << j << ", node " << n + 1;
    }
    EXPECT_EQ(corners, 4);

    for (int j = 1; j <= columns; ++j) fs::remove(base.string() + std::to_string(j) + ".PPU");
    // The columns are recognised by their count as the maximum. Since several are checked side by
    // side, later ones may already be computed when progress reaches 130, and they must leave no
    // file.
    struct StopAfterColumn130 : StepContext {
        explicit StopAfterColumn130(int count) : StepContext(24, "design"), count(count) {}
        void firstStepSetting(const std::string& text, int maximum) override {
            StepContext::firstStepSetting(text, maximum);
            columns = maximum == count;
        }
        void progressBarValue(int value) override { reached = columns ? value : 0; }
        bool activateDoEvents() override { return reached >= 130 || StepContext::activateDoEvents(); }
        int count;
        bool columns = false;
        int reached = 0;
    } ctx(columns);
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    BasSlabRft::DesignSlab(ctx);
    for (int j = 1; j <= columns; ++j) {
        const fs::path file = base.string() + std::to_string(j) + ".PPU";
        ASSERT_EQ(fs::exists(file), j <= 130) << "column " << j;
        if (j > 130) continue;
        std::ifstream f(file, std::ios::binary);
        // Stopping must not change the columns before it, so their files are compared byte for
        // byte with those of the full run.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), bytes[static_cast<size_t>(j)]) << "column " << j;
    }
}
#endif

TEST_F(DesignStep, BadReinforcementDataOrParametersEndTheStepNamingTheFile) {
    const fs::path base = copyExample("raft") / "RAFT";
    // The full run supplies the moments, so each case below repeats just the design step.
    ASSERT_EQ(calculateAll(base.string() + ".PO1"), 0) << log_;
    const std::string p23 = base.string() + ".P23";
    const fs::path rft = dir_ / "settings" / "RFT";
    std::ostringstream good;
    // The program writes the standard parameter file itself, and the bad variants below are cut or
    // edited from that text.
    kalfiles::writeDesignCodeParameters(rft.string(), kalfiles::DesignCodeParameters{});
    const std::string goodRft = [&] {
        std::ifstream f(rft, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }();
    // One kind of bad input with the file its message must name. The cover cases have listWritten
    // set because a cover is compared with the slab thickness while the nodes are designed, after
    // the column list is out.
    struct Case {
        const char* what;
        std::string p23;   // empty: the file is removed
        std::string rft;   // empty: the standard file
        std::string named;
        const char* why = nullptr;  // part of the message
        bool listWritten = false;   // failed after the column list was written
    };
    const std::string ok = "30\r\n500\r\n5\r\n5\r\n6\r\n6\r\nEC 2\r\n";
    std::string rftShort = goodRft.substr(0, goodRft.size() / 2);
    std::string rftText = goodRft;
    // Makes the first 1.4 unreadable as a number. If the text were not in the file, replace would
    // throw std::out_of_range, so the case can't silently test an unchanged file.
    rftText.replace(rftText.find("1.4"), 3, "x.4");
    std::string rftRule = goodRft;
    // Removes one of the two spaces in the rule's name, so that it no longer matches a known rule.
    rftRule.replace(rftRule.find("roh_t  [%]"), 10, "roh_t [%]");
    const Case cases[] = {
        {"missing .P23", "", "", "RAFT.P23"},
        {"short .P23", "30\r\n500\r\n5\r\n", "", "RAFT.P23"},
        {"non-numeric .P23", "30\r\nfive hundred\r\n5\r\n5\r\n6\r\n6\r\nEC 2\r\n", "", "RAFT.P23", "السطر 2"},
        {"unknown code", "30\r\n500\r\n5\r\n5\r\n6\r\n6\r\nEC2\r\n", "", "RAFT.P23", "لا يذكر كود تصميم معروفا"},
        {"zero strength", "0\r\n500\r\n5\r\n5\r\n6\r\n6\r\nEC 2\r\n", "", "RAFT.P23"},
        // covers through the 60 cm slab: the face, the cover and the thickness, at a node
        {"bottom cover through the slab", "30\r\n500\r\n5\r\n65\r\n6\r\n6\r\nEC 2\r\n", "", "RAFT.P23",
         "الغطاء السفلي 65.00 [سم] لا يقل عن سمك البلاطة 60.00 [سم]", true},
        {"top cover through the slab", "30\r\n500\r\n5\r\n5\r\n60.5\r\n6\r\nEC 2\r\n", "", "RAFT.P23",
         "الغطاء العلوي 60.50 [سم] لا يقل عن سمك البلاطة 60.00 [سم]", true},
        {"short RFT", ok, rftShort, "RFT"},
        {"non-numeric RFT", ok, rftText, "RFT"},
        {"unknown rule in RFT", ok, rftRule, "RFT", "قاعدة معروفة لأقل تسليح شد"},
    };
    const char* results[] = {".H13", ".H14", ".H15", ".H16", ".PPU", "1.PPU", "8.PPU"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Results of the full run or of the case before would look like output of the failed step.
        for (const char* ext : results) fs::remove(base.string() + ext);
        if (c.p23.empty()) fs::remove(p23);
        else writeText(p23, c.p23);
        // The parameter file is written anew for each case, so a spoilt one from the case before
        // can't cause the failure.
        writeText(rft, c.rft.empty() ? goodRft : c.rft);
        ui_.clear();
        EXPECT_EQ(calculateAll(base.string() + ".PO1", true), 1);
        EXPECT_NE(log_.find("فشلت الخطوة 24"), std::string::npos) << log_;
        bool named = false;
        // The file may be named in any message, while the reason is looked for in the last one.
        for (const auto& m : ui_.messages()) named = named || m.text.find(c.named) != std::string::npos;
        EXPECT_TRUE(named) << (ui_.messages().empty() ? std::string("no message") : ui_.messages()[0].text);
        if (!ui_.messages().empty() && c.why) {
            EXPECT_NE(ui_.messages().back().text.find(c.why), std::string::npos) << ui_.messages().back().text;
        }
        for (const char* ext : results)
            if (!c.listWritten || std::string(ext) != ".PPU") EXPECT_FALSE(fs::exists(base.string() + ext)) << ext;
    }
    // The standard parameters and good data design the raft again.
    writeText(p23, ok);
    // Shows that the failed cases left nothing behind that would block a later run with good data.
    writeText(rft, goodRft);
    ui_.clear();
    EXPECT_EQ(calculateAll(base.string() + ".PO1", true), 0) << log_ << (ui_.messages().empty() ? "" : ui_.messages()[0].text);
    EXPECT_TRUE(fs::exists(base.string() + ".H16"));
}

// A cover through the slab is named in the second length unit and the format
// of dimensions the user chose.
TEST_F(DesignStep, ACoverThroughTheSlabIsNamedInTheUnitsShown) {
    const fs::path base = copyExample("raft") / "RAFT";
    // The fourth line is the bottom cover in x: 65 cm in a slab 60 cm thick.
    writeText(base.string() + ".P23", "30\r\n500\r\n5\r\n65\r\n6\r\n6\r\nEC 2\r\n");
    struct Case {
        const char* symbol;
        // Factor from cm to the unit shown. 65 cm becomes 650 mm, or 65 / 2.54 = 25.59 inches,
        // which the format without decimals shows as 26.
        double perCm;
        const char* format;
        const char* says;
    };
    const Case cases[] = {{"[سم]", 1, "0.00", "الغطاء السفلي 65.00 [سم] لا يقل عن سمك البلاطة 60.00 [سم]"},
                          {"[مم]", 10, "0.00", "الغطاء السفلي 650.00 [مم] لا يقل عن سمك البلاطة 600.00 [مم]"},
                          {"[بوصة]", 1 / 2.54, "0.00", "الغطاء السفلي 25.59 [بوصة] لا يقل عن سمك البلاطة 23.62 [بوصة]"},
                          {"[سم]", 1, "0", "الغطاء السفلي 65 [سم] لا يقل عن سمك البلاطة 60 [سم]"},
                          {"[بوصة]", 1 / 2.54, "0", "الغطاء السفلي 26 [بوصة] لا يقل عن سمك البلاطة 24 [بوصة]"}};
    // Units and formats are process-wide and SetUp doesn't reset them, so copies are kept and put
    // back at the end.
    const UnitSettings units = unitSettings();
    const NumberFormats formats = numberFormats();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " '" + c.format + "'");
        unitSettings().Unit_Length2Symb = c.symbol;
        unitSettings().Unit_Length2Factor = c.perCm;
        numberFormats()[kalder::NumberFormatSet::Dimensions] = c.format;
        ui_.clear();
        // The design step is not run alone here, because the fresh copy of the example has no
        // earlier full run to take moments from.
        EXPECT_EQ(calculateAll(base.string() + ".PO1"), 1) << log_;
        ASSERT_FALSE(ui_.messages().empty());
        const std::string& m = ui_.messages().back().text;
        EXPECT_NE(m.find(c.says), std::string::npos) << m;
        EXPECT_NE(m.find("RAFT.P23"), std::string::npos) << m;
        EXPECT_NE(m.find("العقدة "), std::string::npos) << m;
    }
    unitSettings() = units;
    numberFormats() = formats;
}

TEST_F(DesignStep, ClashingColumnFileNamesAreRefusedBeforeAnythingIsWritten) {
    // Slab S1's column 1 and slab S11's column list would both be "S11.PPU".
    const fs::path raft = copyExample("raft");
    // The full run of the raft supplies the moments, which are copied below under both slab names.
    ASSERT_EQ(calculateAll(raft / "RAFT.PO1"), 0) << log_;
    const fs::path sys = dir_ / "system";
    fs::create_directories(sys);
    for (const auto& e : fs::directory_iterator(raft)) {
        const std::string name = e.path().filename().string();
        // Takes just the files named RAFT with an extension. The column files such as RAFT1.PPU
        // have a digit before the dot and are left out.
        if (name.rfind("RAFT.", 0) != 0) continue;
        const std::string ext = name.substr(4);
        // Earlier design results are not copied, so that any found at the end were written by the
        // run under test.
        if (ext == ".PPU" || ext == ".H13" || ext == ".H14" || ext == ".H15" || ext == ".H16") continue;
        fs::copy_file(e.path(), sys / ("S1" + ext));
        fs::copy_file(e.path(), sys / ("S11" + ext));
    }
    for (const char* slab : {"S1", "S11"}) {  // slabs of a system are elastic (method 5)
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader((sys / (std::string(slab) + ".PO1")).string());
        // The method number is changed in the header of each copy, because the copied raft may
        // have been calculated by another method.
        h.MethodNo = 5;
        kalfiles::writeMethodHeader((sys / (std::string(slab) + ".PO1")).string(), h);
    }
    kalfiles::SlabListData list;
    list.systemMethod = 10;
    list.slabs = {"S1", "S11"};
    kalfiles::writeSlabList((sys / "SYS.PO2").string(), list);
    ui_.clear();
    EXPECT_EQ(calculateAll(sys / "SYS.PO2", true), 1) << log_;
    bool named = false;
    for (const auto& m : ui_.messages()) named = named || m.text.find("S11.PPU") != std::string::npos;
    EXPECT_TRUE(named) << (ui_.messages().empty() ? std::string("no message") : ui_.messages()[0].text);
    // S12.PPU would be column 2 of slab S1, a name that clashes with nothing. It must be missing
    // too, since the clash has to be found before the first file is written and not when the two
    // names meet.
    for (const char* f : {"S1.PPU", "S11.PPU", "S1.H13", "S11.H13", "S12.PPU"}) EXPECT_FALSE(fs::exists(sys / f)) << f;
}

}  // namespace
