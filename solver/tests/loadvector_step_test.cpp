// The load-vector step on small project folders: the written files against
// their layouts, renumbering, failures that must end the step, piles.
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "analysis/services/vorna_class.h"
#include "files/boring/boring_file.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/loadvector/load_vector_step.h"
#include "solver/loadvector/register_steps.h"
#include "solver/loadvector/solver_files.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<std::string> out;
    std::string l;
    while (std::getline(f, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

std::vector<double> numbers(const std::string& path) {
    std::vector<double> v;
    for (const std::string& l : lines(path)) v.push_back(std::stod(l));
    return v;
}

class LoadVectorStep : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("loadvector_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        solverProject().DataDir = dir_.string() + "/";
        solverProject().Proda = "PLATE";
        solverProject().IsolatedSlab = true;
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        header_.MethodNo = 3;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* ext) const { return (dir_ / (name_ + ext)).string(); }

    // nodes: x, y pairs; quads: corner lists (1-based).
    void writeNet(const std::vector<SinglePoint>& nodes, const std::vector<std::vector<int>>& elements) {
        kalfiles::FeNetData net;
        net.nodes = nodes;
        for (const auto& c : elements) {
            FElementType e;
            e.Type = c.size() == 3 ? ElementType::TriangularElement : ElementType::QuadrilateralElement;
            for (size_t k = 0; k < c.size(); ++k) e.Node[k + 1] = c[k];
            net.elements.push_back(e);
        }
        kalfiles::writeFeNet(path(".PL6"), net);
        elementCount_ = int(elements.size());
    }
    // The 2 x 1 strip of two squares, numbered for the smallest band already.
    void writeStrip() {
        writeNet({{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}, {{1, 3, 4, 2}, {3, 5, 6, 4}});
    }
    void writeProject() {
        kalfiles::writeMethodHeader(path(".PO1"), header_);
        kalfiles::SlabPropertiesData sp;
        sp.SlabUnitWeight = 25;
        sp.StrTypeOfFoundationDepth = varyingDepth_ ? "J" : "N";
        sp.depth = float(foundationDepth_);
        sp.groups = {{0.2f, 3e7f, 0.2f}};
        sp.elementGroup.assign(size_t(elementCount_), 1);
        if (varyingDepth_) {
            // one group an element, thicknesses 0.4 and 0.6 m
            sp.groups = {{0.4f, 3e7f, 0.2f}, {0.6f, 3e7f, 0.2f}};
            for (int e = 0; e < elementCount_; ++e) sp.elementGroup[size_t(e)] = e % 2 + 1;
        }
        kalfiles::writeSlabProperties(path(".P21"), sp);
        kalfiles::writeBoringFile(path(".BAU"), boring_);
        kalfiles::writeSlabLoads(path(".PC1"), loads_);
    }
    int run() {
        StepRegistry r;
        registerLoadvectorSteps(r);
        StepContext ctx(0, solver::menuStepCaption(0));
        (*r.find(0))(ctx);
        return VORNAClass::Exitcontrol.value();
    }

    fs::path dir_;
    kalfiles::MethodHeaderData header_;
    kalfiles::SlabLoads loads_;
    int elementCount_ = 0;
    double foundationDepth_ = 1;
    bool varyingDepth_ = false;  // the foundation depth below the element groups' top Tk
    std::string name_ = "PLATE";
    kalfiles::BoringData boring_ = [] {
        kalfiles::BoringData b;
        b.GroundwaterDepth = 15;
        return b;
    }();
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(LoadVectorStep, WrittenFilesMatchTheirLayouts) {
    writeStrip();
    loads_.PointLoads = {{1, 8, 0.5f, 0.5f}};
    writeProject();
    ASSERT_EQ(run(), 4);
    for (const char* ext : {".PL9", ".PL3", ".PC5", ".PC6", ".PC7", ".PC8", ".PC9", ".PC3", ".PC4", ".PL4", ".PL7", ".P33"})
        EXPECT_EQ(lines(path(ext)), lines(std::string(VORNA_FIXTURES) + "/loadvector/strip/PLATE" + ext)) << ext;
    EXPECT_FALSE(fs::exists(path(".PH2"))) << "method 3 writes no first contact pressure";
}

// A column load of column type 0 with the column loads distributed stands on
// no column: it spreads over the slab's thickness, t x t, as the same load
// given as a pressure on that square; the load file keeps type 0 as read.
TEST_F(LoadVectorStep, AColumnLoadOfTypeZeroSpreadsOverTheSlabsThickness) {
    writeStrip();
    loads_.PointLoads = {{0, 8, 1.0f, 0.5f}};
    loads_.ColumnTypes = {{0.3f, 0.3f}};
    loads_.BlnDistributingColumnLoad = true;
    writeProject();
    EXPECT_EQ(kalfiles::readSlabLoads(path(".PC1")).PointLoads.at(0).ColumnTypeNo, 0);
    ASSERT_EQ(run(), 4) << (ui_.messages().empty() ? "" : ui_.messages().front().text);
    const std::vector<double> spread = numbers(path(".PC5"));
    // t = 0.2 m: 8 kN as 200 kN/m2 on the square of 0.2 m about the point.
    loads_ = {};
    loads_.DistLoads = {{200, 0.9f, 0.4f, 1.1f, 0.6f}};
    writeProject();
    ASSERT_EQ(run(), 4);
    const std::vector<double> pressure = numbers(path(".PC5"));
    ASSERT_EQ(spread.size(), pressure.size());
    for (size_t i = 0; i < spread.size(); ++i) EXPECT_NEAR(spread[i], pressure[i], 1e-5 * 8) << i;
}

// A distributed column load on a column type the table lacks is refused in
// Arabic, naming the load file and the load, before anything is written.
TEST_F(LoadVectorStep, AColumnLoadOnAMissingColumnTypeIsRefusedNamingTheFileAndTheLoad) {
    writeStrip();
    loads_.PointLoads = {{1, 8, 0.5f, 0.5f}, {1, 8, 1.5f, 0.5f}};
    loads_.ColumnTypes = {{0.3f, 0.3f}};
    loads_.BlnDistributingColumnLoad = true;
    writeProject();
    // the second load on column type 3, which the writer refuses: its record
    // (the first of the second point load, records of 128 bytes from record 10) patched
    {
        std::fstream f(path(".PC1"), std::ios::binary | std::ios::in | std::ios::out);
        const int16_t type = 3;
        f.seekp((10 + 4 - 1) * 128);
        f.write(reinterpret_cast<const char*>(&type), sizeof type);
    }
    EXPECT_NE(run(), 4);
    ASSERT_FALSE(ui_.messages().empty());
    const std::string text = ui_.messages().front().text;
    EXPECT_NE(text.find(path(".PC1")), std::string::npos) << text;
    EXPECT_NE(text.find("الحمل المركز 2"), std::string::npos) << text;
    EXPECT_NE(text.find("نوع العمود 3"), std::string::npos) << text;
    // No English word outside the file's path.
    std::string words = text;
    words.erase(words.find(path(".PC1")), path(".PC1").size());
    for (const char* english : {"column", "point load", "type", "table", "not"})
        EXPECT_EQ(words.find(english), std::string::npos) << english << ": " << text;
    EXPECT_FALSE(fs::exists(path(".PC5")));
}

TEST_F(LoadVectorStep, ConventionalMethodWritesTheLinearPressureInDataEditorOrder) {
    // The strip numbered badly: the step renumbers it.
    writeNet({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, {{1, 2, 5, 4}, {2, 3, 6, 5}});
    header_.MethodNo = 4;
    loads_.PointLoads = {{1, 8, 0.5f, 0.5f}};
    writeProject();
    ASSERT_EQ(run(), 4);
    const std::vector<double> order = numbers(path(".PL3"));
    std::vector<double> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<double>{1, 2, 3, 4, 5, 6})) << "a permutation of the nodes";
    const loadvector::SolverNet net = loadvector::readSolverNet(path(".PL9"));
    const std::vector<double> fx{0, 1, 2, 0, 1, 2}, fy{0, 0, 0, 1, 1, 1};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(net.XGriD[int(order[n - 1])], fx[n - 1]) << "node " << n;
        EXPECT_EQ(net.YGriD[int(order[n - 1])], fy[n - 1]) << "node " << n;
    }
    // q = 9 - 6 (x - 1) per node, in the data editor's order.
    const std::vector<double> ph2 = numbers(path(".PH2"));
    ASSERT_EQ(ph2.size(), 6u);
    for (int n = 0; n < 6; ++n) EXPECT_NEAR(ph2[n], 9 - 6 * (fx[n] - 1), 1e-5);
    const std::vector<double> pc5 = numbers(path(".PC5"));
    double force = 0;
    for (int k = 0; k < 6; ++k) force += pc5[3 * k];
    EXPECT_NEAR(force, 8, 1e-6);
}

// A load that finds no element cannot be carried. Without a user the step
// fails, naming the load, its value and the load file, and writes nothing; in
// the window the user is asked, and only Yes goes on without the load.
TEST_F(LoadVectorStep, LoadsOffTheNetFailTheRunOrAreLeftOutOnlyWhenTheUserSaysSo) {
    struct Case {
        const char* name;
        std::vector<kalfiles::PointLoad> points;
        std::vector<kalfiles::DistLoad> areas;
        const char* load;  // the name the message gives it
        bool window;
        int answer;  // the window's answer
        int exit;
        const char* where = "خارج شبكة البلاطة";  // what the message says of it
    };
    const kalfiles::PointLoad inside{1, 8, 0.5f, 0.5f};
    const Case cases[] = {
        {"batch, a point load beyond the strip", {inside, {1, 30, 5, 5}}, {}, "حمل مركز رقم 2", false, 0, 3},
        {"batch, a point load below it", {inside, {1, 30, 1, -2}}, {}, "حمل مركز رقم 2", false, 0, 3},
        {"batch, an area load beside it", {inside}, {{10, 3, 0, 4, 1}}, "حمل موزع رقم 1", false, 0, 3},
        // 10 over 1.5..2.5 x 0..1: half of it (5.0 of 10.0) beyond the strip's end at x = 2
        {"batch, an area load half over the edge", {inside}, {{10, 1.5f, 0, 2.5f, 1}},
         "الجزء 5.0 kN من حمل موزع رقم 1 (10.0 kN)", false, 0, 3, "فوق فتحة في البلاطة أو خارج حدودها"},
        {"window, No", {inside, {1, 30, 5, 5}}, {}, "حمل مركز رقم 2", true, plat::vbNo, 3},
        {"window, Yes", {inside, {1, 30, 5, 5}}, {}, "حمل مركز رقم 2", true, plat::vbYes, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeStrip();
        loads_.PointLoads = c.points;
        loads_.DistLoads = c.areas;
        writeProject();
        plat::ScriptedInteraction window(plat::ScriptedInteraction::Mode::Test);
        std::optional<plat::ScopedInteraction> asked;
        if (c.window) {
            asked.emplace(window);
            window.expect(c.answer);
        }
        ui_.clear();
        ASSERT_EQ(run(), c.exit);
        const auto& shown = c.window ? window.messages() : ui_.messages();
        bool named = false;
        for (const auto& m : shown)
            named |= m.text.find(c.load) != std::string::npos && m.text.find(path(".PC1")) != std::string::npos &&
                     m.text.find(c.where) != std::string::npos;
        EXPECT_TRUE(named) << (shown.empty() ? std::string("no message") : shown.back().text);
        if (c.window) { EXPECT_EQ(window.pendingAnswers(), 0u) << "the user was asked"; }
        if (c.exit == 3) {
            EXPECT_FALSE(fs::exists(path(".PC5"))) << "nothing written";
            continue;
        }
        // Gone on without it: the load vector carries the load on the net only.
        const std::vector<double> pc5 = numbers(path(".PC5"));
        double force = 0;
        for (int k = 0; k < 6; ++k) force += pc5[3 * k];
        EXPECT_NEAR(force, 8, 1e-6);
    }
}

TEST_F(LoadVectorStep, MissingInputEndsTheStepAsFailed) {
    for (const char* missing : {".P21", ".PC1", ".BAU", ".PL6"}) {
        writeStrip();
        writeProject();
        fs::remove(path(missing));
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        EXPECT_EQ(run(), 3) << missing;
        EXPECT_FALSE(fs::exists(path(".PC5"))) << missing << ": nothing written";
    }
}

TEST_F(LoadVectorStep, PileForcesOfASymmetricGroup) {
    writeNet({{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}, {{1, 3, 4, 2}, {3, 5, 6, 4}});
    header_.MethodNo = 4;
    header_.flags[kalfiles::FlagPiledRaft] = 1;
    loads_.PointLoads = {{1, 8, 1, 0.5f}};
    writeProject();
    kalfiles::PileData piles;
    piles.groups.resize(1);
    piles.piles = {{1, 1}, {2, 1}, {5, 1}, {6, 1}};
    kalfiles::writePiles(path(".PIL"), piles);
    ASSERT_EQ(run(), 4);
    const std::vector<double> f = numbers(path(".QPF"));
    ASSERT_EQ(f.size(), 4u);
    for (double v : f) EXPECT_NEAR(v, (8 + 10) / 4.0, 1e-5) << "P / n";
    // Without the pile file the step fails.
    fs::remove(path(".PIL"));
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    EXPECT_EQ(run(), 3);
}

TEST_F(LoadVectorStep, OverburdenOfTheLayeredSoilModel) {
    writeStrip();
    header_.MethodNo = 1;
    kalfiles::Boring b;
    b.BoringX = 1;
    b.BoringY = 0.5f;
    kalfiles::BoringLayer l;
    l.LayerDepth = 2;
    l.LayerUnitWeight = 18;
    b.Layers.push_back(l);
    l.LayerDepth = 5;
    l.LayerUnitWeight = 19;
    b.Layers.push_back(l);
    boring_.Borings = {b};
    struct Case {
        double depth;  // Tf, or Tk with the varying depth
        bool varying;
        double expected;
        bool note;
    };
    const Case cases[] = {
        {3, false, 2 * 18 + 19, false},
        {5, false, 2 * 18 + 3 * 19, false},  // on the lower boundary of layer 2
        {0, false, 0, false},
        {0.001, false, 0.001 * 18, false},
        // beyond the last layer its unit weight goes on down to Tf
        {7, false, 2 * 18 + 3 * 19 + 2 * 19, true},
        // Tf = Tk + the plain mean of the element thicknesses: 2 + (0.4 + 0.6) / 2
        {2, true, 2 * 18 + 0.5 * 19, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.depth << (c.varying ? " J" : ""));
        foundationDepth_ = c.depth;
        varyingDepth_ = c.varying;
        writeProject();
        ui_.clear();
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        ASSERT_EQ(run(), 4);
        const std::vector<double> pc7 = numbers(path(".PC7"));
        ASSERT_EQ(pc7.size(), 11u);
        EXPECT_NEAR(pc7[10], c.expected, 1e-4) << "per boring";
        for (double v : numbers(path(".PC4"))) EXPECT_NEAR(v, c.expected, 1e-4) << "every node in zone 1";
        bool noted = false;
        for (const auto& m : ui_.messages())
            if (m.text.find("الجسة رقم 1") != std::string::npos) {
                noted = true;
                // the foundation level and the end of the boring's log in metres, and the soil file
                EXPECT_NE(m.text.find("منسوب التأسيس 7 [م] أسفل آخر طبقة (حتى 5 [م])"), std::string::npos) << m.text;
                EXPECT_NE(m.text.find("'" + path(".BAU") + "'"), std::string::npos) << m.text;
            }
        EXPECT_EQ(noted, c.note);
    }
}

TEST_F(LoadVectorStep, CancelEndsTheStepWithoutFiles) {
    writeStrip();
    writeProject();
    ui_.cancelWaitAfter(0);
    EXPECT_EQ(run(), 3);
    EXPECT_FALSE(fs::exists(path(".PC5")));
}

TEST_F(LoadVectorStep, PileSpringsOneLinePerPile) {
    writeStrip();
    header_.MethodNo = 8;
    header_.flags[kalfiles::FlagPiledRaft] = 1;
    writeProject();
    kalfiles::PileData piles;
    piles.SngEP = 3e7f;
    kalfiles::PileGroup g;
    g.CalculationAccording = 1;
    g.D = 1;
    g.Df = 1;
    g.QSSU = 15;
    g.layers = {{10, 0, 0, 0.05f, 0}};
    piles.groups = {g, g};
    piles.groups[1].layers[0].L1 = 5;
    piles.groups[1].layers.push_back({5, 0, 0, 0.05f, 0});
    piles.piles = {{1, 1}, {3, 2}, {5, 1}};
    kalfiles::writePiles(path(".PIL"), piles);
    ASSERT_EQ(run(), 4);
    const std::vector<double> k = numbers(path(".FKP"));
    ASSERT_EQ(k.size(), 3u) << "no count line";
    // Single pile of 1 m, 10 m: working point 1.963495 MN at 1.201381 cm.
    const double kp = std::numbers::pi / 4 * 3e7 / 10, ks = 1963.495 / 0.01201381;
    EXPECT_NEAR(k[0], kp * ks / (kp + ks), 1.0);
    EXPECT_EQ(k[0], k[2]);
    // A pile type without length cannot give a stiffness: the step fails.
    piles.groups[1].layers = {{0, 0, 0, 0.05f, 0}};
    kalfiles::writePiles(path(".PIL"), piles);
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    EXPECT_EQ(run(), 3);
}

TEST_F(LoadVectorStep, SupportsBecomeRestraints) {
    writeStrip();
    header_.flags[kalfiles::FlagSupportsBoundaryConditions] = 1;
    header_.ISymtery = 1;
    writeProject();
    kalfiles::SupportFileData sf;
    kalfiles::SupportRecord r;
    r.node = 5;
    r.w = "0";
    r.thetaY = "F";
    r.thetaX = "F";
    sf.supports.push_back(r);
    r.node = 1;
    r.w = "2";
    r.thetaY = "0";
    r.thetaX = "0";
    sf.supports.push_back(r);
    sf.columnTypes = {{0.3f, 0.3f}};
    kalfiles::writeSupports(path(".P31"), kalfiles::SupportVariant::Slab, sf);
    ASSERT_EQ(run(), 4);
    EXPECT_EQ(lines(path(".P33")), (std::vector<std::string>{"4", "13", "0", "1", ".02", "2", "0", "3", "0"}));
}

namespace {
struct CountingHost : loadvector::LoadVectorHost {
    std::vector<int> confirmed;
    bool answer = true;
    bool confirmSummary(int slabIndex, int, const BasLoadVector::SlabOutcome& outcome) override {
        EXPECT_TRUE(outcome.written);
        EXPECT_NE(outcome.summary.LoadSummaryText.find("موجز التحميل"), std::string::npos);
        confirmed.push_back(slabIndex);
        return answer;
    }
};
}  // namespace

TEST_F(LoadVectorStep, SystemOfSlabsSlabBySlab) {
    solverProject().IsolatedSlab = false;
    solverProject().Proda = "SYS";
    kalfiles::SlabListData list;
    list.slabs = {"S1", "S2"};
    kalfiles::writeSlabList((dir_ / "SYS.PO2").string(), list);
    boring_.Borings.resize(1);  // a system is calculated with the layered soil model
    for (const char* s : {"S1", "S2"}) {
        name_ = s;
        writeStrip();
        writeProject();
    }
    CountingHost host;
    StepContext ctx(0, solver::menuStepCaption(0));
    loadvector::RunLoadVectorStep(ctx, &host);
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 4);
    EXPECT_EQ(host.confirmed, (std::vector<int>{1, 2}));
    EXPECT_TRUE(fs::exists(dir_ / "S1.PC5"));
    EXPECT_TRUE(fs::exists(dir_ / "S2.PC5"));
    // Closing the window at the first summary ends the step.
    CountingHost closing;
    closing.answer = false;
    fs::remove(dir_ / "S2.PC5");
    loadvector::RunLoadVectorStep(ctx, &closing);
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 3);
    EXPECT_EQ(closing.confirmed, (std::vector<int>{1}));
    EXPECT_FALSE(fs::exists(dir_ / "S2.PC5"));
}

TEST_F(LoadVectorStep, GirderWeightOnARenumberedNet) {
    writeNet({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, {{1, 2, 5, 4}, {2, 3, 6, 5}});
    header_.flags[kalfiles::FlagSlabWithGirders] = 1;
    writeProject();
    kalfiles::BeamElementFileData g;
    g.elements = {{4, 6, 3, 1}};  // along the upper edge, 3 kN/m over 2 m
    g.groups.resize(1);
    g.beams = {{1, 1}};
    kalfiles::writeBeamElements(path(".GL2"), g);
    ASSERT_EQ(run(), 4);
    EXPECT_NE(numbers(path(".PL3")), (std::vector<double>{1, 2, 3, 4, 5, 6})) << "the net was renumbered";
    const std::vector<double> pc7 = numbers(path(".PC7"));
    EXPECT_NEAR(pc7[6], 10 + 6, 1e-5) << "Pe: slab and girder";
    EXPECT_NEAR(pc7[2], 6 * 0.5, 1e-5) << "SumMx: girder weight at y = 1 about y0 = 0.5";
    EXPECT_NEAR(pc7[3], 0, 1e-5);
}

TEST_F(LoadVectorStep, UpliftAboveTheLoadsIsWarnedAndTheStepGoesOn) {
    writeStrip();
    foundationDepth_ = 3;
    boring_.GroundwaterDepth = 0;  // 30 kN/m2 under 2 m2 against 10 kN of slab
    writeProject();
    ASSERT_EQ(run(), 4);
    bool warned = false;
    for (const auto& m : ui_.messages()) warned |= m.text.find("ضغط مياه غير واقعي") != std::string::npos;
    EXPECT_TRUE(warned);
    const std::vector<double> pc3 = numbers(path(".PC3"));
    EXPECT_EQ(pc3, (std::vector<double>{2, 30, 30}));
}

}  // namespace
