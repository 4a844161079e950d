// The program group with the solver as a real server process.
#include <signal.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <fstream>

#include "common/core/cls_kalder.h"
#include "launcher/group/bas_vorna_group.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/settings_store.h"
#include "platform/core/vb_error.h"

using namespace launcher;
using plat::automation::Value;
namespace fs = std::filesystem;

namespace {

// Signal 0 is not delivered and only tests whether the process exists; a zombie still counts as
// existing. The test for pid > 0 is needed because kill() takes 0 and negative numbers as process
// groups.
bool processAlive(int64_t pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

// Lets events run until done() or a generous time has passed.
bool waitFor(const std::function<bool()>& done, int ms = 60000) {
    // Events have to run while waiting: a switch or an end asked for through the group object is
    // carried out only after that call has returned, from the event loop.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Fixture with a real group, a real solver process and settings held in memory. Messages go to ui_
// instead of the screen, and the end of the process is merely counted.
class ProgramGroup : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "launcher_test";
        static char* argv[] = {arg0, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        // The solver stands, the other programs do not (yet).
        const QByteArray path = qgetenv("PATH");
        // Set for the whole test process and inherited by the servers it starts. The solver's
        // folder comes first, so its executable is found there.
        qputenv("PATH", QByteArray(VORNA_SOLVER_DIR) + ":" + path);
    }
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("launcher_group_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        // The servers write their settings beside the test's, never in the user's folder.
        qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString((dir_ / "settings").string()));
        // This is the folder where the group looks for the bar layout files. The group's own
        // settings go to store_, which the server processes cannot see.
        plat::setUserSettingsFolder((dir_ / "settings").string() + "/");
        plat::setSettingsStore(&store_);
        // A project folder with a blank and Arabic letters in its name.
        fs::create_directories(dir_ / "مشروع 1");
        fs::copy_file(fs::path(VORNA_SOURCE_DIR) / "solver/tests/fixtures/core/single/PLATE.PO1",
                      dir_ / "مشروع 1" / "PLATE.PO1");
        project_ = (dir_ / "مشروع 1" / "PLATE.PO1").string();
        group_ = std::make_unique<BasVORNAGroup>();
        // The default would leave the application's event loop; counting lets a test tell whether
        // and how often the group ended.
        group_->EndProcess = [this] { ++ended_; };
        group_->CheckProgramItem = [this](int i, bool on) { checks_[static_cast<size_t>(i)] = on; };
    }
    void TearDown() override {
        // The process ids are collected first because the slots vanish with the group. The group
        // is destroyed while the settings store and folder are still in place.
        std::vector<int64_t> pids;
        for (auto& s : group_->Servers)
            if (s) pids.push_back(s->processId());
        group_.reset();
        for (int64_t pid : pids) EXPECT_FALSE(processAlive(pid)) << "a program was left behind";
        plat::setSettingsStore(nullptr);
        plat::setUserSettingsFolder("");
        fs::remove_all(dir_);
    }
    std::string lastProgram() {
        return ClsKalder::GetPrivateSettingText(kAppTitle, "Settings", "Last Program", "");
    }
    // An empty slot gives 0, which processAlive takes as not running.
    int64_t solverPid() { return group_->Servers[5] ? group_->Servers[5]->processId() : 0; }

    fs::path dir_;
    std::string project_;
    // store_, ui_ and scope_ are declared before group_, so they outlive it even without the reset
    // in TearDown.
    plat::MemorySettingsStore store_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    std::unique_ptr<BasVORNAGroup> group_;
    int ended_ = 0;
    // Six entries let the program indexes 1 to 5 be used directly; entry 0 stays unused.
    std::array<bool, 6> checks_{};
};

TEST_F(ProgramGroup, StartShowsTheSolverWithTheProjectAndItsUpdateReleasesTheOthers) {
    ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", "5");
    // Another program in slot 2 (a second solver stands in for it): Update_File ends it.
    group_->Servers[2] = plat::automation::createServer("ClsSolverExe");
    // Noted now, since the slot is expected to be empty after Main.
    const int64_t other = group_->Servers[2]->processId();
    // Two flags are set beforehand, one in the slot the solver reads and one in a slot it does
    // not, to show that only its own is cleared.
    group_->UpdateNumberFormatFlags[4] = true;
    group_->UpdateUnitsFlags[3] = true;

    group_->Main(project_);

    ASSERT_TRUE(group_->Servers[5] && group_->Servers[5]->running()) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);
    // The text after << is evaluated only when the check fails, so messages()[0] is not read from
    // an empty list.
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    // Inside MDIShow the solver called back: PrjFileName, Update_File(5), its flags.
    EXPECT_EQ(group_->GroupProjectFile, project_);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(group_->ReloadFlags[static_cast<size_t>(i)]) << i;
    EXPECT_FALSE(group_->ReloadFlags[5]);
    EXPECT_EQ(group_->Servers[2], nullptr);
    EXPECT_FALSE(processAlive(other));
    EXPECT_FALSE(group_->UpdateNumberFormatFlags[4]) << "the solver reads and clears its slot";
    EXPECT_TRUE(group_->UpdateUnitsFlags[3]) << "not the solver's slot";
    EXPECT_TRUE(checks_[5]);
    // Compares pointers, not contents: the reference that went to the solver process and back must
    // lead to this same object.
    EXPECT_EQ(group_->CurrentProgram, 5);
    // The server knows the group object: it comes back as the very object.
    EXPECT_EQ(group_->Servers[5]->object()->get("VORNAGroup").toObject(), group_->GroupObject);
}

TEST_F(ProgramGroup, SwitchToAProgramThatDoesNotStandIsRefusedAndTheSolverStays) {
    ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", "5");
    group_->Main("");
    const int64_t pid = solverPid();
    ASSERT_TRUE(processAlive(pid));
    // As the solver's program bar calls it: it returns before anything happens.
    group_->GroupObject->call("SwitchProg", {5, 2});
    // No event has run since the call, so the refusal cannot have been shown yet; it appears
    // during the wait below.
    EXPECT_TRUE(ui_.messages().empty());
    ASSERT_TRUE(waitFor([&] { return !ui_.messages().empty(); }, 10000));
    EXPECT_NE(ui_.messages()[0].text.find("رسومات"), std::string::npos) << ui_.messages()[0].text;
    EXPECT_TRUE(ui_.messages()[0].rightToLeft());
    EXPECT_EQ(group_->CurrentProgram, 5);
    EXPECT_EQ(solverPid(), pid);
    EXPECT_TRUE(processAlive(pid));
    // A Switching flag left set would make the group ignore later Update_File calls.
    EXPECT_FALSE(group_->Switching);
    // Out-of-range program indexes come back to the caller.
    EXPECT_THROW(group_->GroupObject->call("SwitchProg", {5, 6}), plat::VbError);
}

TEST_F(ProgramGroup, EndProgSavesTheLastProgramAndLeavesNoProcessBehind) {
    ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", "5");
    group_->Main(project_);
    const int64_t pid = solverPid();
    ASSERT_TRUE(processAlive(pid));
    // Overwritten while the solver is shown, so the "5" read back below proves that closing wrote
    // the shown program.
    ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", "1");
    group_->GroupObject->call("VORNAGroup_EndProg");
    EXPECT_EQ(ended_, 0) << "the group closes after the call has returned";
    ASSERT_TRUE(waitFor([&] { return ended_ == 1; }));
    EXPECT_EQ(lastProgram(), "5");
    EXPECT_FALSE(processAlive(pid));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(group_->Servers[static_cast<size_t>(i)], nullptr);
}

TEST_F(ProgramGroup, WithoutALastProgramTheFirstProgramThatStandsStarts) {
    // The settings store is new and holds no "Last Program". Programs 1 to 4 have no executable
    // here, which leaves 5.
    group_->Main("");
    EXPECT_EQ(group_->CurrentProgram, 5);
    EXPECT_TRUE(group_->Servers[5] && group_->Servers[5]->running());
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(ProgramGroup, ADamagedLastProgramIsReportedAndTheTrayStaysUsable) {
    ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", "x");
    // Starts with a text the group does not use, so the empty tag at the end shows that SetTrayTag
    // really was called and that no "Wait" remained.
    std::string tag = "none";
    group_->SetTrayTag = [&](const std::string& t) { tag = t; };
    group_->Main("");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(tag, "");
    for (auto& s : group_->Servers) EXPECT_EQ(s, nullptr);
}

TEST_F(ProgramGroup, AProgramThatDiedIsStartedAnewWhenChosen) {
    ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", "5");
    group_->Main("");
    const int64_t pid = solverPid();
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    // The wait must come before FocusProgram: until running() has turned false the group would
    // still take the server for a living one.
    ASSERT_TRUE(waitFor([&] { return !group_->Servers[5]->running(); }, 10000));
    group_->FocusProgram(5);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    EXPECT_NE(solverPid(), pid);
    EXPECT_TRUE(group_->Servers[5]->running());
}

TEST_F(ProgramGroup, ResettingTheBarsDeletesTheLayoutsAndResetsTheShownProgram) {
    ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", "5");
    group_->Main("");
    for (const char* name : {"MDIData.xml", "MDIGraphic.xml", "MDIList.xml"})
        std::ofstream(dir_ / "settings" / name) << "<Layout>\n</Layout>";
    // Deletes files and also calls the shown program, so the solver has to answer RestToolBar
    // without a message arising.
    group_->ResetToolbars();
    for (const char* name : {"MDIData.xml", "MDIGraphic.xml", "MDIList.xml"})
        EXPECT_FALSE(fs::exists(dir_ / "settings" / name)) << name;
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_TRUE(group_->Servers[5]->running()) << "RestToolBar was answered";
}

// The callback object's flags and reload rules, without programs.
TEST_F(ProgramGroup, CallbackMembersFollowTheirIndexRules) {
    auto& g = *group_->GroupObject;
    // For an indexed property the index comes first and the new value last: slot 4 becomes true.
    g.let("Update_NumberFormat", {4, true});
    EXPECT_TRUE(g.get("Update_NumberFormat", {4}).toBool());
    g.let("Update_Firma", {3, true});
    EXPECT_TRUE(group_->UpdateFirmaFlags[3]);
    for (const char* name : {"Update_Firma", "Update_NumberFormat", "Update_mnuUnits"}) {
        // The first index past the end: Update_Firma has slots 0 to 3, the other two have 0 to 4.
        const int bad = std::string(name) == "Update_Firma" ? 4 : 5;
        try {
            g.get(name, {bad});
            // Reached only if get() did not throw, so a missing error fails the test too.
            ADD_FAILURE() << name;
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrSubscriptOutOfRange) << name;
        }
        EXPECT_THROW(g.let(name, {-1, true}), plat::VbError);
    }
    g.let("PrjFileName", {"/data/x.PO1"});
    EXPECT_EQ(g.get("PrjFileName").toString(), "/data/x.PO1");

    // An Update_File during a switch changes nothing.
    group_->Switching = true;
    // Programs report their project from inside MDIShow; during a switch such a report must not
    // mark the others for reloading.
    g.call("Update_File", {3});
    for (bool f : group_->ReloadFlags) EXPECT_FALSE(f);
    group_->Switching = false;
    g.call("Update_File", {3});
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(group_->ReloadFlags[static_cast<size_t>(i)], i != 3) << i;
    // Out of range: the loop has run, then the error.
    group_->ReloadFlags = {};
    // No program has index 7, so the loop spares none and sets the flags before the error is
    // raised; the flags stay set.
    EXPECT_THROW(g.call("Update_File", {7}), plat::VbError);
    EXPECT_TRUE(group_->ReloadFlags[1]);
    EXPECT_THROW(g.call("MDIDrawSection", {1, 2}), plat::VbError);
}

TEST_F(ProgramGroup, ASectionRequestWithoutTheSectionProgramSaysItIsNotAvailable) {
    // A second interaction covers the fixture's for this test, so the count below holds only
    // messages of this request.
    plat::ScriptedInteraction ui(plat::ScriptedInteraction::Mode::Test);
    plat::ScopedInteraction scope(ui);
    plat::automation::AutoObject& g = *group_->GroupObject;
    plat::automation::Args args;
    args.emplace_back(0);
    args.emplace_back(std::string("قطاع إختياري"));
    args.emplace_back(std::string("ل"));
    // With the three values above this makes 21 arguments, the full form of a section request.
    for (int i = 0; i < 18; ++i) args.emplace_back(0.5 * i);
    EXPECT_NO_THROW(g.call("MDIDrawSection", args));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("غير متوفر"), std::string::npos) << ui.messages()[0].text;
    // Main was not called, so CurrentProgram still has its initial value; the failed request must
    // not move it to 4.
    EXPECT_NE(group_->CurrentProgram, 4);
    EXPECT_FALSE(group_->Servers[4]);
}

}  // namespace
