/*
 * Drives the solver window as the launcher does, first through ClsSolverExe with a recording group
 * object, then through ClsSolverExeServer with members called by name. The fixture gives each test
 * its own folder, window and group, and resets the project state, which is global and would
 * otherwise carry over from test to test. Showing the window reads the flagged settings, opens a
 * project if one is named and reports it to the group. The last test presses the calculate-all
 * button and compares the steps it runs with those of the batch run.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "analysis/progress/vorna_solver_class.h"
#include "analysis/services/vorna_class.h"
#include "platform/core/atomic_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/program_folder.h"
#include "platform/ui/kaltbar.h"
#include <QToolBar>
#include "program_common/units/bas_units.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_state.h"
#include "solver/gui/frm_calculation.h"
#include "solver/gui/cls_solver_exe.h"
#include "solver/gui/frm_solver.h"
#include "solver/gui/solver_server.h"
#include "platform/core/vb_error.h"
#include "testing/program_start.h"

namespace {

std::string fixture(const std::string& name) { return std::string(VORNA_FIXTURES) + "/core/" + name; }

// Stands in for the launcher's group: calls are stored for the tests to compare, and the flags are
// real storage, so a test can set one and see the program clear it. The flag arrays have six
// places, so an index must lie in 0 to 5.
class FakeGroup : public VornaGroupLink {
public:
    void SwitchProg(int from, int to) override { switches.emplace_back(from, to); }
    void Update_File(int from) override { updates.push_back(from); }
    void setPrjFileName(const std::string& name) override { prjFileName = name; }
    void VORNAGroup_EndProg() override { ++endProg; }
    bool Update_NumberFormat(int i) override { return numberFormat[i]; }
    void setUpdate_NumberFormat(int i, bool v) override { numberFormat[i] = v; }
    bool Update_mnuUnits(int i) override { return units[i]; }
    void setUpdate_mnuUnits(int i, bool v) override { units[i] = v; }

    std::vector<std::pair<int, int>> switches;
    std::vector<int> updates;
    std::string prjFileName;
    int endProg = 0;
    bool numberFormat[6] = {};
    bool units[6] = {};
};

// The member order matters: the scope is built from the interaction and the window from the
// registry, and C++ constructs members in the order they are declared.
class SolverServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv, so they are static and live as long as
        // it does. The one application serves the whole process and is not deleted between suites.
        static int argc = 1;
        static char arg0[] = "gui_test";
        static char* argv[] = {arg0, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        // These states are global and outlive the window, so each test starts them afresh.
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        // Process number and test name keep tests running at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("solvershell_exe_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        std::filesystem::create_directories(dir_ / "user");
        plat::setUserSettingsFolder((dir_ / "user").string() + "/");
        // The folder "none" is not created here, so no shipped defaults are found in it.
        plat::setShippedDefaultsFolder((dir_ / "none").string() + "/");
        plat::setExecutableFolder(dir_.string() + "/");
        solverProject().ProgrDir = dir_.string() + "/";
        // the user's formats, and another set left beside the program
        plat::writeFileAtomically((dir_ / "user" / "NOFORMAT").string(),
                                  "0.000\r\n0.00\r\n0.0\r\n0.0\r\n0.0\r\n0.0\r\n0.0\r\n0.00\r\n0.00\r\n"
                                  "0.0000\r\n0.0000000\r\n0.0000\r\n0.00\r\n0.00\r\n0.00\r\n0.0\r\n");
        // The first format is 0.00 here and 0.000 in the user's file, which tells a test which of
        // the two was read.
        plat::writeFileAtomically((dir_ / "NOFORMAT").string(),
                                  "0.00\r\n0.0\r\n0.0\r\n0.0\r\n0.0\r\n0.0\r\n0.0\r\n0.00\r\n0.00\r\n"
                                  "0.0000\r\n0.0000000\r\n0.0000\r\n0.00\r\n0.00\r\n0.00\r\n0.0\r\n");
        window_ = std::make_unique<frmSolver>(registry_);
        // Nobody is there to answer a question on closing.
        window_->setAskOnClose(false);
        group_ = std::make_shared<FakeGroup>();
        exe_ = std::make_unique<ClsSolverExe>(*window_);
        exe_->setVORNAGroup(group_);
    }
    void TearDown() override {
        // The exe object was built on the window and so goes before it; the folder paths are
        // emptied before the folder itself is removed.
        exe_.reset();
        window_.reset();
        plat::setExecutableFolder({});
        plat::setUserSettingsFolder({});
        plat::setShippedDefaultsFolder({});
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    StepRegistry registry_;
    std::unique_ptr<frmSolver> window_;
    std::shared_ptr<FakeGroup> group_;
    std::unique_ptr<ClsSolverExe> exe_;
};

TEST_F(SolverServer, ShowWithoutProjectReadsOnlyTheFlaggedSettings) {
    // Marker values in both settings: the one whose flag is set must be replaced by the file's
    // value, the other must survive the show.
    numberFormats().format[0] = "x";
    unitSettings().Unit_Length1Symb = "[sentinel]";
    group_->numberFormat[kSolverUpdateIndex] = true;
    exe_->MDIShow("");
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(solverProject().StartMode, 1);
    EXPECT_TRUE(window_->item("mnuPrjLink(1)")->isVisible());
    // 5 is the number this program gives for itself in Update_File and SwitchProg; the link to
    // itself is hidden.
    EXPECT_FALSE(window_->item("mnuPrjLink(5)")->isVisible());
    EXPECT_EQ(numberFormats().format[0], "0.000");
    EXPECT_EQ(unitSettings().Unit_Length1Symb, "[sentinel]");
    // The flag is cleared once the formats are read, so the next show does not read them again.
    EXPECT_FALSE(group_->numberFormat[kSolverUpdateIndex]);
    EXPECT_FALSE(group_->units[kSolverUpdateIndex]);
    // An empty name opens no project, so the group is told of no file.
    EXPECT_TRUE(group_->updates.empty());
    EXPECT_FALSE(solverProject().OpenFromLauncher);
}

TEST_F(SolverServer, OpenThroughTheLauncherTellsTheGroupAndKeepsStateOnAMissingFile) {
    exe_->MDIShow(fixture("single/PLATE.PO1"));
    EXPECT_EQ(group_->prjFileName, fixture("single/PLATE.PO1"));
    EXPECT_EQ(group_->updates, (std::vector<int>{5}));
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [PLATE]");

    // A name that cannot be opened leaves the title, the enabled menu and the group's list as the
    // first project left them.
    exe_->MDIShow(fixture("single/MISSING.PO1"));
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [PLATE]");
    EXPECT_TRUE(window_->calculationsMenu()->isEnabled());
    EXPECT_EQ(group_->updates.size(), 1u);

    vorna_test::clickMenuItem(*window_, "mnuPrjLink(2)");
    // The pair is from and to: this program is 5 and the clicked link is 2.
    EXPECT_EQ(group_->switches, (std::vector<std::pair<int, int>>{{5, 2}}));
    EXPECT_TRUE(window_->isEnabled());
}

TEST_F(SolverServer, HideSavesTheLayoutAndShowBringsTheBarsBack) {
    EXPECT_FALSE(window_->programBar().hWnd()->isVisible()) << "no program bar before the launcher shows us";
    exe_->MDIShow("");
    EXPECT_TRUE(window_->programBar().hWnd()->isVisible());
    EXPECT_TRUE(window_->docks()[0].BarShown("MENUProgram"));
    exe_->MDIHide();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(window_->docks()[0].Visible());
    // Hiding writes the layout to the user folder that SetUp named.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "user" / "MDISolver.xml"));
    // Taking the focus is enough to make the hidden window visible; the bars are checked only
    // after the full show that follows.
    exe_->SetProgFocus();
    EXPECT_TRUE(window_->isVisible());
    exe_->MDIShow("");
    EXPECT_TRUE(window_->docks()[0].Visible());
    EXPECT_TRUE(window_->menuBarTool().hWnd()->isVisible());
    EXPECT_TRUE(window_->programBar().hWnd()->isVisible());
}

TEST_F(SolverServer, ResetFromTheLauncherKeepsTheProgramBar) {
    exe_->MDIShow("");
    // Moves the file bar out of its place so that the reset has something to undo: it must return
    // from container 3 to container 0.
    window_->docks()[3].AttachBarWindow("mnuFile", window_->navBar(0).hWnd());
    exe_->RestToolBar();
    EXPECT_EQ(window_->docks().containerOf("mnuFile"), 0);
    EXPECT_TRUE(window_->programBar().hWnd()->isVisible());
}

}  // namespace

// The server class by member name, with the group object as the launcher
// hands it over (an object whose members are called by name).
namespace {

// Records each call as one text with its arguments, so a test can check names, values and order in
// a single comparison. Reading or writing a flag is not recorded.
class GroupByName : public plat::automation::DispatchObject {
public:
    GroupByName() {
        using plat::automation::Args;
        using plat::automation::Value;
        method("Update_File", [this](Args& a) {
            calls.push_back("Update_File " + a.at(0).toString());
            return Value();
        });
        method("SwitchProg", [this](Args& a) {
            calls.push_back("SwitchProg " + a.at(0).toString() + " " + a.at(1).toString());
            return Value();
        });
        // The getter is left empty, as the tests only need the assignment.
        property("PrjFileName", {}, [this](Args& a) {
            calls.push_back("PrjFileName " + a.at(0).toString());
            return Value();
        });
        for (const char* name : {"Update_NumberFormat", "Update_mnuUnits"}) {
            // The name is copied into both functions, which are called long after the loop has
            // ended.
            const std::string n = name;
            // The flag's key is the name followed by the index, as in Update_mnuUnits4. Reading a
            // key not yet set creates it as false. On assignment the index comes first and the new
            // value second.
            property(
                n, [this, n](Args& a) { return Value(flags[n + a.at(0).toString()]); },
                [this, n](Args& a) {
                    flags[n + a.at(0).toString()] = a.at(1).toBool();
                    return Value();
                });
        }
    }
    std::vector<std::string> calls;
    std::map<std::string, bool> flags;
};

TEST_F(SolverServer, MembersByNameCallTheGroupBackByName) {
    exe_.reset();  // one server class per window
    auto server = std::make_shared<ClsSolverExeServer>(*window_);
    auto group = std::make_shared<GroupByName>();
    // Before a group is handed over the property yields no object.
    EXPECT_EQ(server->get("VORNAGroup").toObject(), nullptr);
    server->let("VORNAGroup", {plat::automation::Value(std::shared_ptr<plat::automation::AutoObject>(group))});
    // Member names are found without regard to upper and lower case, and the same object comes
    // back, not a copy.
    EXPECT_EQ(server->get("vornagroup").toObject(), group);
    // Set directly in the map, so it leaves no entry among the calls.
    group->flags["Update_mnuUnits4"] = true;
    server->call("MDIShow", {fixture("single/PLATE.PO1")});
    // The group learns the file name before it is told to update.
    EXPECT_EQ(group->calls, (std::vector<std::string>{"PrjFileName " + fixture("single/PLATE.PO1"), "Update_File 5"}));
    EXPECT_FALSE(group->flags["Update_mnuUnits4"]);
    vorna_test::clickMenuItem(*window_, "mnuPrjLink(3)");
    EXPECT_EQ(group->calls.back(), "SwitchProg 5 3");
    server->call("MDIHide");
    EXPECT_FALSE(window_->isVisible());
    server->call("SetProgFocus");
    EXPECT_TRUE(window_->isVisible());
    server->call("RestToolBar");
    EXPECT_THROW(server->call("MDIDrawSection"), plat::VbError);
}

}  // namespace

namespace {

// Every step records its item and ends successfully.
void recordSteps(StepRegistry& registry, std::vector<int>& ran) {
    // Items 0 to 28 each get a step. The number is copied, but the list is held by reference and
    // must outlive every run of the registry.
    for (int i = 0; i < 29; ++i)
        registry.add(i, [&ran, i](StepContext& ctx) {
            ran.push_back(i);
            ctx.computationTime(std::chrono::steady_clock::now());
        });
}

// Answers the iteration settings with OK and closes each finished step window.
void answerWindows(std::shared_ptr<bool> stop, std::shared_ptr<int> asked) {
    // Looks at the open modal window every 5 ms by starting itself again. This works while the
    // test is blocked, because a modal window runs its own event loop. The shared pointers keep
    // flag and counter alive for a timer that fires after the test has moved on.
    QTimer::singleShot(5, [stop, asked] {
        if (*stop) return;
        QWidget* w = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<FrmIterPara*>(w)) {
            ++*asked;
            d->cmdOk->click();
        } else if (auto* c = qobject_cast<frmCalculation*>(w)) {
            // A step window still at work is left alone and looked at again on the next round.
            if (!c->busy()) c->findChild<QPushButton*>("CmdOK")->click();
        }
        answerWindows(stop, asked);
    });
}

std::filesystem::path copyOf(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    // Takes one level only: the folder must hold plain files, as copy_file throws on a subfolder.
    for (const auto& f : std::filesystem::directory_iterator(from))
        std::filesystem::copy_file(f.path(), to / f.path().filename(), std::filesystem::copy_options::overwrite_existing);
    return to;
}

}  // namespace

// The launcher's road: the project opened by the launcher's MDIShow (after
// another project was open in the window), the iteration settings answered,
// "حساب الكل" pressed on the calculations bar. It runs the steps of the batch
// run, in the same order, on every example.
TEST_F(SolverServer, CalculateAllOnTheLauncherRoadRunsTheStepsOfTheBatchRun) {
    // The batch run and the window share this list through the one registry, so it is emptied
    // before each run.
    std::vector<int> ran;
    StepRegistry registry;
    recordSteps(registry, ran);
    // The fixture's window was built on an empty registry and is replaced by one on the recording
    // steps, again with the exe object gone first.
    exe_.reset();
    window_.reset();
    window_ = std::make_unique<frmSolver>(registry);
    window_->setAskOnClose(false);
    exe_ = std::make_unique<ClsSolverExe>(*window_);
    exe_->setVORNAGroup(group_);
    const std::filesystem::path examples = std::filesystem::path(VORNA_SOURCE_DIR) / "examples";
    std::vector<std::filesystem::path> projects;
    for (const auto& d : std::filesystem::directory_iterator(examples)) {
        if (!d.is_directory()) continue;
        std::filesystem::path project;
        for (const auto& f : std::filesystem::directory_iterator(d.path())) {
            const std::string ext = f.path().extension().string();
            // A .PO2 file wins over a .PO1 whichever the folder lists first: it overwrites an
            // earlier .PO1, and a later .PO1 finds the place taken.
            if (ext == ".PO2") project = f.path();
            if (ext == ".PO1" && project.empty()) project = f.path();
        }
        if (!project.empty()) projects.push_back(project);
    }
    // The folder listing has no fixed order; sorting makes each run go through the projects alike.
    std::sort(projects.begin(), projects.end());
    // With a wrong path or missing examples the loop would check little or nothing and still pass.
    ASSERT_GE(projects.size(), 8u);
    // A project open before: its steps must not be those of the next one.
    exe_->MDIShow(fixture("single/PLATE.PO1"));
    for (const std::filesystem::path& project : projects) {
        SCOPED_TRACE(project.string());
        // Each run gets its own copy, so files written by the batch run cannot influence the run
        // in the window, and the examples stay unchanged.
        const std::filesystem::path batchCopy = copyOf(project.parent_path(), dir_ / "batch" / project.parent_path().filename());
        const std::filesystem::path roadCopy = copyOf(project.parent_path(), dir_ / "road" / project.parent_path().filename());
        ran.clear();
        std::ostringstream err;
        // The batch run works on the same global project state as the window, so the window's
        // state is saved here and put back afterwards.
        const SolverProjectState keep = solverProject();
        ASSERT_EQ(solver::runCalculateAll((batchCopy / project.filename()).string(), registry, err), 0) << err.str();
        const std::vector<int> batch = ran;
        // Two empty lists would compare equal and prove nothing.
        ASSERT_FALSE(batch.empty());
        solverProject() = keep;
        // The start mode of a window shown by the launcher, as MDIShow sets it.
        solverProject().StartMode = 1;

        ran.clear();
        exe_->MDIShow((roadCopy / project.filename()).string());
        auto stop = std::make_shared<bool>(false);
        auto asked = std::make_shared<int>(0);
        // Must be started before the button is pressed, since the call does not return while a
        // modal window waits for an answer.
        answerWindows(stop, asked);
        // The first action of the calculations bar; value() gives null instead of failing when the
        // bar has none, and the next line catches that.
        QAction* all = window_->navBar(1).hWnd()->actions().value(0);
        ASSERT_NE(all, nullptr);
        all->trigger();
        *stop = true;
        // Compares number, items and order of the steps at once.
        EXPECT_EQ(ran, batch);
        EXPECT_TRUE(window_->menu().MenuItemChecked(window_->menu().MenuItemIndex("MnuBerechnung(29)")));
    }
}
