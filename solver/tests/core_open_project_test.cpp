/*
 * Opens project files through VORNAFile and OpenProject and checks the project state, options,
 * offered steps, caption and messages that result. VORNAFile takes the path and sets names in the
 * global project; OpenProject then reads the slabs and returns an OpenOutcome. Project, options
 * and Exitcontrol are globals shared by the tests, so they are reset before use. The fixture tests
 * open prepared projects under VORNA_FIXTURES, while the two tests at the end write their own slab
 * files to a temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "analysis/services/vorna_class.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"

namespace {

namespace fs = std::filesystem;

// Stops below kSeparatorItem, so the separator and the calculate-all item never show up in the
// sets compared below.
std::set<int> offeredSet(const solver::OpenOutcome& o) {
    std::set<int> s;
    for (int i = 0; i < solver::kSeparatorItem; ++i)
        if (o.offered[i]) s.insert(i);
    return s;
}

class OpenProjectTest : public ::testing::Test {
protected:
    // These globals outlive a test; without the reset a project opened earlier would leak into the
    // next test's expectations.
    void SetUp() override {
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    // Names the project the way the command line does, then opens it.
    solver::OpenOutcome open(const std::string& relative) {
        // Must come before VORNAFile, which already writes to solverProject(); a later snapshot
        // would hold the new names, and a failed open could not bring back the old project.
        const solver::ProjectSnapshot before = solver::ProjectSnapshot::take();
        const std::string path = std::string(VORNA_FIXTURES) + "/core/" + relative;
        if (!solver::VORNAFile(path)) return {};
        return solver::OpenProject(host_, before);
    }
    solver::OpenHost host_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(OpenProjectTest, SingleSlabOffersTheStepsOfItsMethod) {
    const solver::OpenOutcome o = open("single/PLATE.PO1");
    ASSERT_TRUE(o.changed);
    EXPECT_TRUE(o.menuEnabled);
    EXPECT_EQ(o.caption, "VORNA-حسابات - [PLATE]");
    EXPECT_EQ(offeredSet(o), (std::set<int>{0, 13, 15, 21}));
    EXPECT_TRUE(solverProject().IsolatedSlab);
    // Slab names count from 1; index 0 holds an empty string, so one slab gives two entries.
    EXPECT_EQ(solverProject().SlabNames, (std::vector<std::string>{"", "PLATE"}));
}

// Both opens share one test, with no SetUp between them, so IsolatedSlab and SlabNames still hold
// PLATE's values when the system is opened and have to be replaced.
TEST_F(OpenProjectTest, SystemAfterSingleSlabReadsItsOwnSlabList) {
    ASSERT_TRUE(open("single/PLATE.PO1").menuEnabled);
    const solver::OpenOutcome o = open("system/SYS.PO2");
    ASSERT_TRUE(o.menuEnabled);
    EXPECT_FALSE(solverProject().IsolatedSlab);
    EXPECT_EQ(solverProject().NSlab, 2);
    EXPECT_EQ(solverProject().SlabNames, (std::vector<std::string>{"", "A", "B"}));
    // The options are those of the slab read last (B designs the concrete).
    EXPECT_EQ(offeredSet(o), (std::set<int>{0, 6, 7, 16, 22, 24}));
}

TEST_F(OpenProjectTest, SystemSlabWithAWrongMethodDisablesTheMenu) {
    ui_.clear();
    const solver::OpenOutcome o = open("badsystem/SYS.PO2");
    // A wrong method is not a failed open: the project counts as changed, but the menu stays off
    // and the caption falls back to the untitled form.
    EXPECT_TRUE(o.changed);
    EXPECT_FALSE(o.menuEnabled);
    EXPECT_EQ(o.caption, "VORNA-حسابات - [بدون عنوان]");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "VORNA-حسابات - (B)");
    // The message names the method codes as the slab files hold them, the slab's own among them.
    const std::string& text = ui_.messages()[0].text;
    EXPECT_NE(text.find("طريقة 5 أو 17"), std::string::npos) << text;
    EXPECT_EQ(text.find("طريقة 6)"), std::string::npos) << text;
    // The blank after 1 keeps a longer number such as 17 from matching.
    EXPECT_NE(text.find("وطريقة هذه البلاطة 1 "), std::string::npos) << text;  // B is a slab of method 1
}

TEST_F(OpenProjectTest, FailedOpenKeepsThePreviousProject) {
    ASSERT_TRUE(open("single/PLATE.PO1").menuEnabled);
    // A copy by value, since the opens below work on solverProject() itself. The method number is
    // kept apart because it lives in slabOptions(), which must survive too.
    const SolverProjectState good = solverProject();
    const int method = slabOptions().MethodNo;
    for (const char* bad : {"damaged/BAD.PO1", "unsafe/SYS.PO2"}) {
        // Clearing in each round makes the last check see messages of this open alone. The second
        // bad file also starts from the state the first one left behind.
        ui_.clear();
        const solver::OpenOutcome o = open(bad);
        EXPECT_FALSE(o.changed) << bad;
        EXPECT_EQ(solverProject().Proda, good.Proda) << bad;
        EXPECT_EQ(solverProject().CompleteFileName, good.CompleteFileName) << bad;
        EXPECT_EQ(solverProject().SlabNames, good.SlabNames) << bad;
        EXPECT_EQ(slabOptions().MethodNo, method) << bad;
        EXPECT_FALSE(ui_.messages().empty()) << bad << ": the failure is reported";
    }
}

TEST_F(OpenProjectTest, UnsafeSlabNameIsNamedInTheError) {
    ui_.clear();
    open("unsafe/SYS.PO2");
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_NE(ui_.messages().back().text.find("../evil"), std::string::npos) << ui_.messages().back().text;
}

TEST_F(OpenProjectTest, NamesThatAreNoProjectFileOpenNothing) {
    // The empty name leaves the path at the fixture directory itself; the others are blanks, a
    // wrong extension and a file that does not exist.
    for (const char* name : {"", "   ", "single/PLATE.PL6", "single/MISSING.PO1"})
        EXPECT_FALSE(solver::VORNAFile(std::string(VORNA_FIXTURES) + "/core/" + name)) << name;
    EXPECT_TRUE(solver::VORNAFile("  " + std::string(VORNA_FIXTURES) + "/core/single/plate.po1 "));
    // Proda is the bare name without directory and extension: plate has 5 letters. Comparing the
    // length leaves its case open.
    EXPECT_EQ(solverProject().Proda.size(), 5u);
}

}  // namespace

// Reading a slab's method also derives its kinds, for a single slab or a slab of a system.
TEST(ReadSlabMethod, DerivesTheMethodKinds) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("core_kinds_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    solverProject() = SolverProjectState{};
    solverProject().DataDir = dir.string() + "/";
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    struct Case {
        int method;
        bool isolated, subgrade, iterative, layered, halfSpace;
    };
    for (const Case& c : {Case{1, true, false, false, true, false}, Case{3, true, true, false, false, false},
                          Case{4, true, false, false, false, false}, Case{5, true, false, true, true, false},
                          Case{8, true, true, false, false, true}, Case{9, true, true, false, true, false},
                          Case{18, true, false, true, false, true}, Case{7, false, false, true, true, false}}) {
        SCOPED_TRACE(c.method);
        kalfiles::MethodHeaderData header;
        header.MethodNo = c.method;
        kalfiles::writeMethodHeader((dir / "S.PO1").string(), header);
        slabOptions() = SlabOptions{};
        // Starting both from the opposite of the expected value proves that they are written. For
        // method 4 both begin true and must be cleared; for method 8 both begin false and must be
        // set.
        slabOptions().SubgradeMethod = !c.subgrade;  // stale kinds of an earlier slab
        slabOptions().HalfSpaceModel = !c.halfSpace;
        solverProject().IsolatedSlab = c.isolated;
        // False means success here; the options are checked only after it.
        ASSERT_FALSE(GLOBAL::ReadSlabMethod("S", 0, nullptr));
        const SlabOptions& o = slabOptions();
        EXPECT_EQ(o.MethodNo, c.method);
        EXPECT_EQ(o.SubgradeMethod, c.subgrade);
        EXPECT_EQ(o.IterativeMethod, c.iterative);
        EXPECT_EQ(o.LayeredSoilModel, c.layered);
        EXPECT_EQ(o.HalfSpaceModel, c.halfSpace);
    }
    fs::remove_all(dir);
}

// A system of elastic, rigid or flexible slabs opens with the kinds of a
// system: iterated, on the layered soil, whichever slab was read last.
TEST(OpenSystem, KindsOfASystem) {
    const fs::path dir = fs::temp_directory_path() / ("core_open_kinds_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    struct Case {
        int system, method;
    };
    // Pairs the method of the system with that of its slabs: in the first round the .PO2 list
    // carries 10 and both slab files carry 5.
    for (const Case& c : {Case{10, 5}, Case{11, 7}, Case{12, 13}}) {
        SCOPED_TRACE(c.system);
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        slabOptions().HalfSpaceModel = slabOptions().SubgradeMethod = true;  // left over from an earlier project
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        solverProject().OpenFromLauncher = true;
        kalfiles::MethodHeaderData header;
        header.MethodNo = c.method;
        for (const char* s : {"A", "B"}) kalfiles::writeMethodHeader((dir / (std::string(s) + ".PO1")).string(), header);
        kalfiles::writeSlabList((dir / "SYS.PO2").string(), {c.system, {"A", "B"}});
        const solver::ProjectSnapshot before = solver::ProjectSnapshot::take();
        ASSERT_TRUE(solver::VORNAFile((dir / "SYS.PO2").string()));
        solver::OpenHost host;
        const solver::OpenOutcome o = solver::OpenProject(host, before);
        ASSERT_TRUE(o.menuEnabled);
        const SlabOptions& k = slabOptions();
        // MethodNo stays the slab's own, 5 rather than 10, while the kinds below follow the
        // system.
        EXPECT_EQ(k.MethodNo, c.method);
        EXPECT_TRUE(k.IterativeMethod);
        EXPECT_TRUE(k.LayeredSoilModel);
        EXPECT_FALSE(k.HalfSpaceModel);
        EXPECT_FALSE(k.SubgradeMethod);
        EXPECT_TRUE(o.offered[6]) << "soil flexibility";
        EXPECT_TRUE(o.offered[7]) << "system step";
    }
    fs::remove_all(dir);
}
