// The method wizard driven without its window: every analysis type and method
// writes a header the solver opens and offers its steps for; the piled-raft
// option follows the solver's offer table; the system page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

#include "analysis/services/vorna_class.h"
#include "data_dialogs/core/method_wizard.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

namespace fs = std::filesystem;
using datalib::MethodWizard;
using datalib::WizardValues;

namespace {

std::set<int> steps(const std::array<bool, solver::kStepItemCount>& a) {
    std::set<int> s;
    for (int i = 0; i < solver::kSeparatorItem; ++i)
        if (a[i]) s.insert(i);
    return s;
}

class Wizard : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("wizard_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "other");
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string folder() const { return dir_.string() + "/"; }
    MethodWizard::FileChooser choose(std::string path) {
        return [path](const std::string&, const std::string&) -> std::optional<std::string> { return path; };
    }
    // Writes a slab header of method m, symmetric case sym.
    void slab(const std::string& name, int m, int sym = 1, const fs::path& where = {}) {
        kalfiles::MethodHeaderData h;
        h.MethodNo = m;
        h.ISymtery = sym;
        kalfiles::writeMethodHeader(((where.empty() ? dir_ : where) / (name + ".PO1")).string(), h);
    }
    solver::OpenOutcome open(const std::string& path) {
        const solver::ProjectSnapshot before = solver::ProjectSnapshot::take();
        if (!solver::VORNAFile(path)) return {};
        return solver::OpenProject(host_, before);
    }
    fs::path dir_;
    solver::OpenHost host_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

struct MethodCase {
    int analysis, method, source;
    int32_t code;
};

}  // namespace

// Every analysis type and method option: the written header opens in the solver,
// which offers what its table gives for that header.
TEST_F(Wizard, EveryMethodWritesAHeaderTheSolverOffersItsStepsFor) {
    const MethodCase cases[] = {
        {0, 0, 0, 4},  {0, 1, 0, 3},  {0, 1, 1, 8},  {0, 1, 2, 9},  {0, 2, 0, 18}, {0, 2, 1, 6},
        {0, 3, 0, 2},  {0, 4, 0, 17}, {0, 4, 1, 5},  {0, 5, 0, 1},  {0, 6, 0, 19}, {0, 6, 1, 7},
        {0, 7, 0, 20}, {0, 7, 1, 13}, {1, -1, 0, 15}, {3, -1, 0, 16}, {4, -1, 0, 21}, {5, -1, 0, 22},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE("method " + std::to_string(c.code));
        const std::string path = folder() + "M" + std::to_string(c.code) + ".PO1";
        MethodWizard w(WizardValues{"", folder()}, {}, choose(path));
        w.chooseAnalysisType(c.analysis);
        if (c.method >= 0) {
            w.next();
            ASSERT_EQ(w.currentStep(), 1);
            w.chooseSource(c.source);
            w.chooseMethod(c.method);
            w.chooseSource(c.source);
        }
        w.next();
        ASSERT_EQ(w.currentStep(), 2);
        w.next();
        ASSERT_EQ(w.currentStep(), 3);
        EXPECT_EQ(w.method(), c.code);
        w.setSelectAll(true);
        ASSERT_TRUE(w.saveEnabled());
        ASSERT_TRUE(w.save());
        EXPECT_EQ(w.values().Proda, "M" + std::to_string(c.code));

        const kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(path);
        EXPECT_EQ(h.MethodNo, c.code);
        EXPECT_EQ(h.flags, w.values().flags);
        const solver::OpenOutcome o = open(path);
        ASSERT_TRUE(o.menuEnabled);
        SlabOptions expected;
        expected.MethodNo = c.code;
        expected.ISymtery = 1;
        expected.FlagExternalSlabs = h.flags[0];
        expected.FlagTemperatureChange = h.flags[1];
        expected.FlagAdditionalSetllement = h.flags[2];
        expected.FlagConcreteDesign = h.flags[3];
        expected.FlagSystemWithSprings = h.flags[4];
        expected.FlagSupportsBoundaryConditions = h.flags[5];
        expected.FlagSlabWithGirders = h.flags[6];
        expected.FlagLimitDepth = h.flags[7];
        expected.FlagNonlinearSoil = h.flags[8];
        expected.FlagSoilDisplacements = h.flags[9];
        expected.FlagSoilStresses = h.flags[10];
        expected.FlagSoilStrains = h.flags[11];
        expected.FlagPiledRaft = h.flags[12];
        expected.setBlnFromFlags();
        expected.setMethodKinds(true);
        EXPECT_EQ(steps(o.offered), steps(solver::offeredSteps(expected, true)));
        // Plane analyses and floors never carry soil or pile flags.
        if (c.analysis != 0) {
            for (int f : {kalfiles::FlagLimitDepth, kalfiles::FlagPiledRaft, kalfiles::FlagNonlinearSoil,
                          kalfiles::FlagSoilDisplacements, kalfiles::FlagSoilStresses, kalfiles::FlagSoilStrains})
                EXPECT_EQ(h.flags[f], 2);
        }
    }
}

// The piles item where the solver calculates piles: the pile springs of the
// subgrade methods 3, 8, 9 and the conventional method 4, the pile flexibility
// and piled-raft analysis of the continuum methods; dimmed for the flexible
// foundations, floors, grids and plane analyses.
TEST_F(Wizard, PilesOfferedWhereTheSolverCalculatesThem) {
    const std::set<int32_t> piled = {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19};
    for (int32_t m : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 15, 16, 17, 18, 19, 20, 21, 22}) {
        SCOPED_TRACE(m);
        EXPECT_EQ(datalib::pilesOfferedForMethod(m), piled.count(m) == 1);
        // where no stiffness step takes the pile springs, the solver offers its pile steps
        SlabOptions o;
        o.MethodNo = m;
        o.FlagPiledRaft = 1;
        o.setBlnFromFlags();
        o.setMethodKinds(true);
        const auto offered = solver::offeredSteps(o, true);
        const bool springs = m == 4 || o.SubgradeMethod;
        if (datalib::pilesOfferedForMethod(m) && !springs) {
            EXPECT_TRUE(offered[5]) << "pile flexibility";
            EXPECT_TRUE(offered[20]) << "piled-raft analysis";
        }
        if (!datalib::pilesOfferedForMethod(m)) { EXPECT_FALSE(offered[5] || offered[20]); }
    }

    // Subgrade modulus from a half-space (method 8) with piles: written with the flag.
    const std::string path = folder() + "PR.PO1";
    MethodWizard w(WizardValues{"", folder()}, {}, choose(path));
    w.next();
    w.chooseMethod(1);
    w.chooseSource(1);
    ASSERT_EQ(w.method(), 8);
    w.next();
    w.next();
    ASSERT_TRUE(w.itemEnabled(4));
    ASSERT_TRUE(w.setItemChecked(4, true));
    ASSERT_TRUE(w.save());
    EXPECT_EQ(kalfiles::readMethodHeader(path).flags[kalfiles::FlagPiledRaft], 1);

    // The layered iterative method 5 and the half-space (method 2) take piles.
    for (auto [option, source, code] : {std::tuple{4, 1, 5}, std::tuple{3, 0, 2}}) {
        w.back();
        w.back();
        w.chooseMethod(option);
        if (option != 3) w.chooseSource(source);
        ASSERT_EQ(w.method(), code);
        EXPECT_TRUE(w.itemEnabled(4)) << code;
        w.next();
        w.next();
    }

    // A flexible slab cannot take the piles: the item is dimmed and cannot be checked.
    w.back();
    w.back();
    w.chooseMethod(7);
    EXPECT_FALSE(w.itemEnabled(4));
    EXPECT_FALSE(w.itemChecked(4));
    EXPECT_FALSE(w.setItemChecked(4, true));
    // Antisymmetric case: the header is written without piles.
    w.chooseMethod(4);
    w.next();
    w.chooseSymmetry(4);
    ASSERT_EQ(w.values().Isym, 5);
    w.next();
    w.setItemChecked(4, true);
    ASSERT_TRUE(w.save());
    EXPECT_EQ(kalfiles::readMethodHeader(path).flags[kalfiles::FlagPiledRaft], 2);
}

// Save without an edit on an existing project writes the header it read, the
// options of every example included (piles on method 2); a plane frame is its
// members, so its beam flag is written as 1 whatever was read.
TEST_F(Wizard, SaveWithoutAnEditKeepsEveryExampleHeader) {
    int seen = 0;
    for (const auto& d : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples")) {
        if (!d.is_directory()) continue;
        for (const auto& f : fs::directory_iterator(d.path())) {
            if (f.path().extension() != ".PO1") continue;
            SCOPED_TRACE(f.path().string());
            ++seen;
            const std::string name = f.path().stem().string(), copy = folder() + name + ".PO1";
            fs::copy_file(f.path(), copy, fs::copy_options::overwrite_existing);
            std::ifstream in(copy, std::ios::binary);
            const std::string before((std::istreambuf_iterator<char>(in)), {});
            in.close();
            const kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(copy);
            ui_.clear();
            MethodWizard w(WizardValues{name, folder(), true, h.ISymtery, h.MethodNo, h.flags});
            ASSERT_TRUE(w.saveEnabled());
            ASSERT_TRUE(w.save());
            EXPECT_TRUE(ui_.messages().empty());
            std::ifstream out(copy, std::ios::binary);
            std::string expected = before;
            auto flags = h.flags;
            if (h.MethodNo == 21) {
                // line 10 holds the beam flag
                size_t at = 0;
                for (int line = 1; line < 10; ++line) at = expected.find('\n', at) + 1;
                expected.replace(at, expected.find('\r', at) - at, "1");
                flags[kalfiles::FlagSlabWithGirders] = 1;
            }
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(out)), {}), expected);
            EXPECT_EQ(w.values().flags, flags);
        }
    }
    EXPECT_GE(seen, 12);

    // A new plane frame is saved with its members' flag.
    const std::string path = folder() + "NEWFRAME.PO1";
    MethodWizard w(WizardValues{"", folder()}, {}, choose(path));
    w.chooseAnalysisType(datalib::PlaneFrame);
    w.next();
    w.next();
    ASSERT_TRUE(w.save());
    EXPECT_EQ(kalfiles::readMethodHeader(path).flags[kalfiles::FlagSlabWithGirders], 1);
}

// A method that leaves out an option the project uses: the wizard names the
// option and its file and asks; No keeps the header, Yes writes it without.
TEST_F(Wizard, DroppingAnOptionTheProjectUsesAsksFirst) {
    struct Case {
        int32_t from;
        kalfiles::MethodFlag flag;
        const char* file;  // the option's data file
        const char* option;
        int methodOption, source;  // the method chosen that leaves it out
    };
    const Case cases[] = {
        {2, kalfiles::FlagPiledRaft, "P.PIL", "خوازيق", 7, 1},           // flexible foundation 13
        {5, kalfiles::FlagSlabWithGirders, "P.GL1", "بلاطة مع كمرات", 6, 0},  // rigid slab 19
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        kalfiles::MethodHeaderData h;
        h.MethodNo = c.from;
        h.flags[c.flag] = 1;
        const std::string path = folder() + "P.PO1";
        kalfiles::writeMethodHeader(path, h);
        std::ofstream(folder() + c.file) << "1\r\n";
        for (int answer : {plat::vbNo, plat::vbYes}) {
            ui_.clear();
            MethodWizard w(WizardValues{"P", folder(), true, 1, c.from, h.flags});
            w.next();
            w.chooseMethod(c.methodOption);
            w.chooseSource(c.source);
            ASSERT_FALSE(w.itemEnabled(c.flag == kalfiles::FlagPiledRaft ? 4 : 1));
            ui_.expect(answer);
            EXPECT_EQ(w.save(), answer == plat::vbYes);
            ASSERT_EQ(ui_.messages().size(), 1u);
            const std::string& text = ui_.messages()[0].text;
            EXPECT_NE(text.find(c.option), std::string::npos) << text;
            EXPECT_NE(text.find(c.file), std::string::npos) << text;
            EXPECT_NE(text.find("P.PO1"), std::string::npos) << text;
            const kalfiles::MethodHeaderData after = kalfiles::readMethodHeader(path);
            EXPECT_EQ(after.MethodNo, answer == plat::vbYes ? w.method() : c.from);
            EXPECT_EQ(after.flags[c.flag], answer == plat::vbYes ? 2 : 1);
        }
        // The user's own unchecking is no question.
        kalfiles::writeMethodHeader(path, h);
        ui_.clear();
        MethodWizard w(WizardValues{"P", folder(), true, 1, c.from, h.flags});
        const int item = c.flag == kalfiles::FlagPiledRaft ? 4 : 1;
        ASSERT_TRUE(w.itemChecked(item));
        ASSERT_TRUE(w.setItemChecked(item, false));
        ASSERT_TRUE(w.save());
        EXPECT_TRUE(ui_.messages().empty());
        EXPECT_EQ(kalfiles::readMethodHeader(path).flags[c.flag], 2);
    }
}

TEST_F(Wizard, MethodRulesAndSelectAll) {
    MethodWizard w(WizardValues{"", folder()});
    EXPECT_EQ(w.currentStep(), 0);
    EXPECT_FALSE(w.saveEnabled());
    w.chooseAnalysisType(datalib::PlaneFrame);
    w.chooseAnalysisType(datalib::SlabFoundation);
    EXPECT_EQ(w.method(), 4);
    for (int i : {5, 7, 8, 9, 10, 11, 12, 13}) EXPECT_FALSE(w.itemEnabled(i)) << i;
    w.next();
    w.chooseMethod(4);
    w.chooseSource(1);
    EXPECT_EQ(w.method(), 5);
    for (int i : {5, 7, 8, 9, 10, 11, 12, 13}) EXPECT_TRUE(w.itemEnabled(i)) << i;
    w.chooseMethod(6);
    w.chooseSource(0);
    EXPECT_EQ(w.method(), 19);
    w.chooseSource(1);
    EXPECT_EQ(w.method(), 7);
    w.chooseMethod(2);
    EXPECT_EQ(w.method(), 6);
    w.chooseSource(0);
    EXPECT_EQ(w.method(), 18);

    w.chooseAnalysisType(datalib::Grid);
    EXPECT_EQ(w.method(), 16);
    EXPECT_EQ(w.values().flags[kalfiles::FlagSlabWithGirders], 1);
    EXPECT_FALSE(w.itemEnabled(1));
    EXPECT_TRUE(w.itemChecked(1));
    std::set<int> enabled;
    for (int i = 1; i <= 13; ++i)
        if (w.itemEnabled(i)) enabled.insert(i);
    EXPECT_EQ(enabled, (std::set<int>{2, 3}));
    EXPECT_EQ(w.selectAllState(), MethodWizard::Unchecked);
    w.setItemChecked(2, true);
    EXPECT_EQ(w.selectAllState(), MethodWizard::Grey);
    w.setItemChecked(3, true);
    EXPECT_EQ(w.selectAllState(), MethodWizard::Checked);

    // Antisymmetric case only for continuum methods; leaving them resets it.
    w.chooseAnalysisType(datalib::SlabFoundation);
    w.chooseMethod(4);
    w.chooseSymmetry(4);
    EXPECT_EQ(w.values().Isym, 5);
    EXPECT_FALSE(w.itemEnabled(11));
    EXPECT_FALSE(w.itemEnabled(12));
    w.chooseMethod(1);  // subgrade modulus
    EXPECT_EQ(w.values().Isym, 1);
}

// The antisymmetric case is offered only for a method the solver calculates it
// with: not for the rigid slab on either soil; a rigid slab chosen after it
// takes the unsymmetric case again.
TEST_F(Wizard, AntisymmetricCaseOnlyWhereTheSolverTakesIt) {
    MethodWizard w(WizardValues{"", folder()});
    w.chooseAnalysisType(datalib::SlabFoundation);
    w.next();
    for (int option = 0; option <= 7; ++option)
        for (int source = 0; source <= 2; ++source) {
            w.chooseMethod(option);
            w.chooseSource(source);
            const int32_t m = w.method();
            SCOPED_TRACE(m);
            EXPECT_EQ(w.symmetryOptionEnabled(4), datalib::isContinuumMethod(m) && kalfiles::antisymmetricCaseOffered(m));
            if (m == 7 || m == 19) { EXPECT_FALSE(w.symmetryOptionEnabled(4)); }
        }
    w.chooseMethod(5);  // layered soil
    w.chooseSymmetry(4);
    ASSERT_EQ(w.values().Isym, 5);
    w.chooseMethod(6);  // rigid slab
    EXPECT_EQ(w.values().Isym, 1);
    w.chooseSymmetry(4);
    EXPECT_EQ(w.values().Isym, 1) << "not offered";
}

// Save as of a new project names it: the project written is the one the
// caller gets (the wizard closes as after Save), in the folder chosen.
TEST_F(Wizard, SaveAsOfANewProjectNamesIt) {
    const std::string path = folder() + "other/ASIS.PO1";
    const WizardValues in{"", folder()};
    MethodWizard w(in, {}, choose(path));
    w.next();
    w.chooseMethod(1);
    ASSERT_TRUE(w.saveAs());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(w.savedAsProject());
    EXPECT_EQ(w.values().Proda, "ASIS");
    EXPECT_EQ(w.values().DataDir, folder() + "other/");
}

// Save as of an existing project writes a copy of its header and stays on the project.
TEST_F(Wizard, SaveAsOfAnExistingProjectKeepsTheCallersValues) {
    slab("OPEN", 5);
    const std::string path = folder() + "COPY.PO1";
    WizardValues in{"OPEN", folder()};
    in.Shws = 5;
    MethodWizard w(in, {}, choose(path));
    ASSERT_TRUE(w.saveAs());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(w.savedAsProject());
    EXPECT_EQ(w.values().Proda, "OPEN");
    EXPECT_EQ(w.values().DataDir, in.DataDir);
    ASSERT_TRUE(w.save());
    EXPECT_EQ(w.values().Proda, "OPEN") << "Save still writes the project the wizard was opened for";
}

TEST_F(Wizard, SystemPageAddRemoveNewAndRefusals) {
    slab("ELASTIC", 5);
    slab("RIGID", 7);
    slab("FLEX", 13);
    slab("CONV", 4);
    slab("SYMM", 5, 2);
    slab("FAR", 5, 1, dir_ / "other");
    const std::string sys = folder() + "SYS.PO2";
    MethodWizard w(WizardValues{"", folder()}, {}, choose(sys));
    w.chooseAnalysisType(datalib::SystemOfSlabs);
    w.next();
    EXPECT_EQ(w.currentStep(), 4);
    EXPECT_TRUE(w.saveEnabled());

    // Nothing listed: refused with the information message, nothing written.
    EXPECT_FALSE(w.save());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "مطلوب أسماء المشروعات (بلاطات الأساسات).");
    EXPECT_FALSE(fs::exists(sys));

    ASSERT_TRUE(w.addSlabFile(folder() + "RIGID.PO1"));
    EXPECT_EQ(w.slabs().back().type, "جاسئة");
    EXPECT_FALSE(w.removeEnabled());
    ui_.clear();
    EXPECT_FALSE(w.addSlabFile(folder() + "CONV.PO1"));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("طيعة (طريقة 9)"), std::string::npos);
    ui_.clear();
    EXPECT_FALSE(w.addSlabFile(folder() + "SYMM.PO1"));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("تماثل النظام"), std::string::npos);
    ui_.clear();
    EXPECT_FALSE(w.addSlabFile(folder() + "MISSING.PO1"));
    EXPECT_EQ(ui_.messages().size(), 1u);  // the file-not-found message
    // A slab from another folder is not listed: the readers look in the system's folder.
    ui_.clear();
    EXPECT_FALSE(w.addSlabFile((dir_ / "other" / "FAR.PO1").string()));
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(w.slabs().size(), 1u);

    ASSERT_TRUE(w.addSlabFile(folder() + "ELASTIC.PO1"));
    ASSERT_TRUE(w.addSlabFile(folder() + "FLEX.PO1"));
    ASSERT_TRUE(w.removeEnabled());
    // Remove slab 2 of 3 after the question; No keeps it.
    ui_.expect(plat::vbNo);
    EXPECT_FALSE(w.removeSlab(1));
    ui_.expect(plat::vbYes);
    ASSERT_TRUE(w.removeSlab(1));
    EXPECT_EQ(ui_.messages().back().text, "هل تريد بالتأكيد حذف المشروع رقم  2?");
    ASSERT_EQ(w.slabs().size(), 2u);
    EXPECT_EQ(w.slabs()[1].name, "FLEX");

    ASSERT_TRUE(w.save());
    EXPECT_EQ(w.values().DataDir, folder());
    const kalfiles::SlabListData list = kalfiles::readSlabList(sys);
    EXPECT_EQ(list.systemMethod, 10);
    EXPECT_EQ(list.slabs, (std::vector<std::string>{"RIGID", "FLEX"}));
    const solver::OpenOutcome o = open(sys);
    EXPECT_TRUE(o.menuEnabled);
    EXPECT_FALSE(solverProject().IsolatedSlab);

    w.newSlabList();
    EXPECT_TRUE(w.slabs().empty());
    EXPECT_FALSE(w.removeEnabled());
}

TEST_F(Wizard, ExistingSystemReadsItsListAndSavesIntoItsOwnFolder) {
    slab("F1", 13);
    slab("F2", 20);
    kalfiles::writeSlabList(folder() + "SYS.PO2", {12, {"F1", "F2"}});
    slab("FAR", 5, 1, dir_ / "other");
    MethodWizard w(WizardValues{"SYS", folder(), false}, choose((dir_ / "other" / "FAR.PO1").string()));
    EXPECT_EQ(w.analysisType(), 5);
    ASSERT_EQ(w.slabs().size(), 2u);
    EXPECT_EQ(w.systemMethod(), 12);
    EXPECT_FALSE(w.addSlab());  // from another folder: refused, the data folder unchanged
    EXPECT_EQ(w.values().DataDir, folder());
    ASSERT_TRUE(w.save());
    EXPECT_EQ(kalfiles::readSlabList(folder() + "SYS.PO2"), (kalfiles::SlabListData{12, {"F1", "F2"}}));
    EXPECT_FALSE(fs::exists(dir_ / "other" / "SYS.PO2"));

    // A listed slab that now has method 4: the warning, no system shown.
    slab("F2", 4);
    ui_.clear();
    MethodWizard again(WizardValues{"SYS", folder(), false});
    EXPECT_NE(again.analysisType(), 5);
    EXPECT_EQ(ui_.messages().size(), 1u);
}

TEST(SlabNames, PlainNamesOnly) {
    EXPECT_TRUE(datalib::isPlainSlabName("PLATTE 1"));
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "c:x"}) EXPECT_FALSE(datalib::isPlainSlabName(bad)) << bad;
}

// Load shows another header but Save still writes the project the wizard was opened for.
TEST_F(Wizard, LoadShowsAHeaderAndSaveWritesTheOpenedProject) {
    kalfiles::MethodHeaderData other;
    other.MethodNo = 19;
    other.ISymtery = 1;
    other.flags[kalfiles::FlagSystemWithSprings] = 1;
    kalfiles::writeMethodHeader(folder() + "OTHER.PO1", other);
    kalfiles::MethodHeaderData mine;
    mine.MethodNo = 3;
    mine.ISymtery = 2;
    kalfiles::writeMethodHeader(folder() + "MINE.PO1", mine);

    MethodWizard w(WizardValues{"MINE", folder(), true, 2, 3, mine.flags}, choose(folder() + "OTHER.PO1"));
    EXPECT_TRUE(w.saveEnabled());
    EXPECT_EQ(w.methodOption(), 1);
    EXPECT_EQ(w.sourceOption(), 0);
    EXPECT_EQ(w.symmetryOption(), 1);
    ASSERT_TRUE(w.load());
    EXPECT_EQ(w.method(), 19);
    EXPECT_EQ(w.methodOption(), 6);
    EXPECT_TRUE(w.itemChecked(2));
    ASSERT_TRUE(w.save());
    EXPECT_EQ(w.values().Proda, "MINE");
    EXPECT_EQ(kalfiles::readMethodHeader(folder() + "MINE.PO1").MethodNo, 19);
    EXPECT_EQ(kalfiles::readMethodHeader(folder() + "OTHER.PO1"), other);
    // A file that cannot be written keeps the wizard open.
    MethodWizard bad(WizardValues{"X", folder() + "missing/folder/"});
    ui_.clear();
    EXPECT_FALSE(bad.save());
    EXPECT_EQ(ui_.messages().size(), 1u);
}
