// Switching, change propagation and section requests between real processes:
// the solver, and a stand-in program for the data editor, graphics, lists and
// sections (they are not built yet).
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

using namespace launcher;
using plat::automation::Value;
namespace fs = std::filesystem;

namespace {

// Signal 0 only asks whether the process exists. Without the test for pid > 0, the 0 that pid()
// gives for an empty slot would address the test's own process group.
bool processAlive(int64_t pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

// Fixture in which the solver is real and programs 1 to 4 are the fake program. What the group did
// is read from the fakes' call log, the slots and the flags.
class Switching : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "launcher_switch_test";
        static char* argv[] = {arg0, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        qputenv("PATH", QByteArray(VORNA_SOLVER_DIR) + ":" + qgetenv("PATH"));
        // One executable serves all four classes; the class created in it decides which program it
        // plays. The registration lasts for the whole test process.
        for (const char* cls : {"ClsDataExe", "ClsGraphicExe", "ClsListExe", "ClsSectionExe"})
            plat::automation::ServerRegistry::registerClass(cls, VORNA_FAKE_PROGRAM);
    }
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("launcher_switch_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString((dir_ / "settings").string()));
        // The servers inherit this variable when they are started, so it must be set before the
        // group creates one. Each test has its own log.
        qputenv("VORNA_FAKE_LOG", QByteArray::fromStdString((dir_ / "calls.log").string()));
        plat::setUserSettingsFolder((dir_ / "settings").string() + "/");
        plat::setSettingsStore(&store_);
        fs::create_directories(dir_ / "مشروع 1");
        fs::copy_file(fs::path(VORNA_SOURCE_DIR) / "solver/tests/fixtures/core/single/PLATE.PO1",
                      dir_ / "مشروع 1" / "PLATE.PO1");
        project_ = (dir_ / "مشروع 1" / "PLATE.PO1").string();
        group_ = std::make_unique<BasVORNAGroup>();
        group_->EndProcess = [this] { ++ended_; };
        group_->CheckProgramItem = [this](int i, bool on) { checks_[static_cast<size_t>(i)] = on; };
    }
    void TearDown() override {
        // Process ids are taken before the group is destroyed, since its slots go with it;
        // destroying it has to end every program.
        std::vector<int64_t> pids;
        for (auto& s : group_->Servers)
            if (s) pids.push_back(s->processId());
        group_.reset();
        for (int64_t pid : pids) EXPECT_FALSE(processAlive(pid)) << "a program was left behind";
        plat::setSettingsStore(nullptr);
        plat::setUserSettingsFolder("");
        fs::remove_all(dir_);
    }
    // The calls the stand-in programs received, in order.
    std::vector<std::string> calls() {
        std::vector<std::string> lines;
        std::ifstream in(dir_ / "calls.log");
        // "created" lines carry a process id that differs from run to run, so they are left out to
        // allow exact comparison. Without a log file the result is empty.
        for (std::string line; std::getline(in, line);)
            if (line.find(" created ") == std::string::npos) lines.push_back(line);
        return lines;
    }
    // The fakes open the log anew for each line, so removing it between calls is enough to start
    // from an empty one.
    void clearCalls() { fs::remove(dir_ / "calls.log"); }
    int64_t pid(int i) { return group_->Servers[static_cast<size_t>(i)] ? group_->Servers[static_cast<size_t>(i)]->processId() : 0; }
    void startWith(int program, const std::string& commandLine) {
        // Main picks its program from this setting, so it has to be saved first.
        ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", std::to_string(program));
        group_->Main(commandLine);
        ASSERT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    }
    void trayChoice(int to) {  // as the tray's timer does it
        // Switching stays true throughout the call, so an Update_File that a program sends from
        // inside MDIShow is ignored. It has to be cleared afterwards, or later reports would be
        // lost as well.
        group_->Switching = true;
        group_->SwitchProgram(group_->CurrentProgram, to);
        group_->Switching = false;
        ASSERT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    }

    fs::path dir_;
    std::string project_;
    plat::MemorySettingsStore store_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    std::unique_ptr<BasVORNAGroup> group_;
    int ended_ = 0;
    std::array<bool, 6> checks_{};
};

TEST_F(Switching, LeavingTheSolverEndsItAndGraphicsReceivesTheProject) {
    startWith(5, project_);
    const int64_t solver = pid(5);
    // The solver's report at the start set the reload flag of program 2, so graphics is shown with
    // the project and its flag is cleared. The solver is ended on leaving, not hidden.
    trayChoice(2);
    EXPECT_EQ(group_->Servers[5], nullptr);
    EXPECT_FALSE(processAlive(solver));
    // The solver writes no log, so these are the calls to graphics alone.
    EXPECT_EQ(calls(), (std::vector<std::string>{"ClsGraphicExe VORNAGroup", "ClsGraphicExe MDIShow " + project_}));
    EXPECT_FALSE(group_->ReloadFlags[2]);
    EXPECT_EQ(group_->CurrentProgram, 2);
    EXPECT_TRUE(checks_[2]);
    EXPECT_FALSE(checks_[5]);

    // Back to the solver: created anew, with its reload flag, so it gets the project.
    trayChoice(5);
    // A different process id shows that the solver was started again rather than kept.
    EXPECT_NE(pid(5), solver);
    EXPECT_TRUE(processAlive(pid(5)));
    EXPECT_EQ(calls().back(), "ClsGraphicExe MDIHide") << "graphics stays hidden with the project";
    EXPECT_EQ(group_->GroupProjectFile, project_);
    EXPECT_FALSE(group_->ReloadFlags[5]);
}

// The launcher started with a project (vornaqe9 PROJECT.PO1) on the graphics,
// which does not report it: every program switched to afterwards opens it,
// the solver and the lists too, and graphics keeps it without a reload.
TEST_F(Switching, TheProjectOfTheCommandLineReachesEveryProgram) {
    startWith(2, project_);
    EXPECT_EQ(calls().back(), "ClsGraphicExe MDIShow " + project_);
    // The fake reports a project only as program 1 or 3, so here the group must have taken the
    // file from the command line itself.
    EXPECT_EQ(group_->GroupProjectFile, project_);
    for (int to : {3, 4, 1}) {
        SCOPED_TRACE(to);
        trayChoice(to);
        // Indexed by program number; entry 0 is only a filler.
        const char* cls[] = {"", "ClsDataExe", "ClsGraphicExe", "ClsListExe", "ClsSectionExe"};
        bool handed = false;
        // Any position in the log will do, so calls made before or after do not matter.
        for (const std::string& c : calls()) handed = handed || c == std::string(cls[to]) + " MDIShow " + project_;
        EXPECT_TRUE(handed) << calls().back();
    }
    trayChoice(5);
    ASSERT_TRUE(group_->Servers[5] && group_->Servers[5]->running());
    EXPECT_EQ(group_->GroupProjectFile, project_) << "the solver reported the project it opened";
    EXPECT_EQ(group_->HandedProjectFile, project_);
}

TEST_F(Switching, HiddenProgramsKeepTheirProjectUntilAChangeIsReported) {
    startWith(2, "");
    // Project and flag are set directly instead of being reported, so only the lists are due to
    // reload and graphics is not.
    group_->GroupProjectFile = project_;
    group_->ReloadFlags[3] = true;
    trayChoice(3);  // lists report their project inside MDIShow: ignored while switching
    const int64_t graphics = pid(2);
    EXPECT_TRUE(processAlive(graphics));
    EXPECT_EQ(calls().back(), "ClsListExe MDIShow " + project_);
    trayChoice(2);
    EXPECT_EQ(pid(2), graphics);
    // The log line is "MDIShow " plus the file name; the blank at its end therefore means that an
    // empty name was passed.
    EXPECT_EQ(calls().back(), "ClsGraphicExe MDIShow ") << "no reload flag: it keeps its project";

    // The user opens another project in graphics: every other program ends, all reload.
    clearCalls();
    fs::create_directories(dir_ / "مشروع 2");
    fs::copy_file(project_, dir_ / "مشروع 2" / "PLATE.PO1");
    const std::string other = (dir_ / "مشروع 2" / "PLATE.PO1").string();
    // Outside a switch, so the report counts. The fake sets PrjFileName first and then calls
    // Update_File(2), which ends the lists and flags every program but 2.
    group_->Servers[2]->object()->call("OpenOwn", {other});
    EXPECT_EQ(group_->Servers[3], nullptr);
    // OpenOwn itself is not logged, so the end of the lists is the only line.
    EXPECT_EQ(calls(), (std::vector<std::string>{"ClsListExe ended"}));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(group_->ReloadFlags[static_cast<size_t>(i)], i != 2) << i;
    trayChoice(3);
    EXPECT_EQ(calls().back(), "ClsListExe MDIShow " + other);
}

// Lists report the project they were handed again (a project node chosen,
// a table exported): graphics keeps running with its picture and is shown
// without a reload; another project reported by lists ends it.
TEST_F(Switching, ReadingProgramsReportingTheSameProjectLeaveGraphicsRunning) {
    startWith(2, "");
    group_->Servers[2]->object()->call("OpenOwn", {project_});  // graphics opens the project
    trayChoice(3);
    EXPECT_EQ(calls().back(), "ClsListExe MDIShow " + project_);
    const int64_t graphics = pid(2);
    // The same path as the one last handed on, so this report neither ends graphics nor sets its
    // flag.
    group_->Servers[3]->object()->call("OpenOwn", {project_});  // after the switch
    EXPECT_TRUE(processAlive(graphics));
    EXPECT_EQ(pid(2), graphics);
    EXPECT_FALSE(group_->ReloadFlags[2]);
    trayChoice(2);
    EXPECT_EQ(pid(2), graphics) << "the running program, not a new one";
    EXPECT_EQ(calls().back(), "ClsGraphicExe MDIShow ") << "no reload: it keeps its project and picture";

    trayChoice(3);
    fs::create_directories(dir_ / "مشروع 2");
    // The contents are the same and only the path differs, which is enough to count as another
    // project.
    fs::copy_file(project_, dir_ / "مشروع 2" / "PLATE.PO1");
    group_->Servers[3]->object()->call("OpenOwn", {(dir_ / "مشروع 2" / "PLATE.PO1").string()});
    EXPECT_EQ(group_->Servers[2], nullptr) << "another project: graphics ends and reloads";
    EXPECT_TRUE(group_->ReloadFlags[2]);
}

TEST_F(Switching, WithoutAProjectLeavingAProgramEndsIt) {
    startWith(2, "");
    const int64_t graphics = pid(2);
    // With no project there is nothing to keep, so graphics is ended instead of hidden; compare
    // the MDIHide in the first test.
    trayChoice(4);
    EXPECT_EQ(group_->Servers[2], nullptr);
    EXPECT_FALSE(processAlive(graphics));
    EXPECT_EQ(group_->CurrentProgram, 4);
}

TEST_F(Switching, AProgramThatEndedOnItsOwnDoesNotStopTheNextSwitch) {
    startWith(2, "");
    // With a project set, leaving graphics would normally hide it and keep its slot. As its
    // process is dead, the slot has to be emptied and the switch still completed.
    group_->GroupProjectFile = project_;
    const int64_t graphics = pid(2);
    ::kill(static_cast<pid_t>(graphics), SIGKILL);
    QElapsedTimer t;
    t.start();
    while (group_->Servers[2]->running() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    trayChoice(3);
    EXPECT_EQ(group_->Servers[2], nullptr);
    EXPECT_EQ(group_->CurrentProgram, 3);
    EXPECT_TRUE(processAlive(pid(3)));
}

TEST_F(Switching, ASectionRequestShowsSectionsWithTheProjectAndForwardsTheRequest) {
    startWith(2, "");
    group_->GroupProjectFile = project_;
    // Going to sections and back leaves them running but hidden, with their reload flag already
    // used up.
    trayChoice(4);
    trayChoice(2);
    clearCalls();
    // Sections stand hidden; graphics asks for a section from inside its own call.
    group_->Servers[2]->object()->call("AskSection");
    const std::vector<std::string> c = calls();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], "ClsGraphicExe MDIHide");
    EXPECT_EQ(c[1], "ClsSectionExe MDIShow " + project_) << "its reload flag was forced";
    // The 18 numbers are 0.5 * i for i = 0 to 17, so they end at 8.5. Value::toString writes 0.5
    // as ".5" and 1.0 as "1".
    EXPECT_EQ(c[2], "ClsSectionExe MDIDrawSection 7 قطاع 1 X 0 .5 1 1.5 2 2.5 3 3.5 4 4.5 5 5.5 6 6.5 7 7.5 8 8.5");
    EXPECT_EQ(group_->CurrentProgram, 4);
    EXPECT_FALSE(group_->Switching);
}

TEST_F(Switching, ADataEditorOpeningTheProjectAtStartTellsTheGroup) {
    // Starting is not a switch, so the report the data editor sends from inside MDIShow is
    // accepted and flags programs 2 to 5.
    startWith(1, project_);
    EXPECT_EQ(group_->GroupProjectFile, project_);
    EXPECT_EQ(calls(), (std::vector<std::string>{"ClsDataExe VORNAGroup", "ClsDataExe MDIShow " + project_}));
    for (int i = 2; i <= 5; ++i) EXPECT_TRUE(group_->ReloadFlags[static_cast<size_t>(i)]) << i;
    EXPECT_FALSE(group_->ReloadFlags[1]);
    // The tray's choice of the shown program only brings it to the front.
    group_->FocusProgram(1);
    EXPECT_EQ(calls().back(), "ClsDataExe SetProgFocus");
    group_->ResetToolbars();
    EXPECT_EQ(calls().back(), "ClsDataExe RestToolBar");
    // Closing: "Last Program", every program released.
    const int64_t editor = pid(1);
    // Called directly rather than through VORNAGroup_EndProg, so the group has closed when it
    // returns and no events need to be run.
    group_->CloseGroup();
    EXPECT_EQ(ended_, 1);
    EXPECT_FALSE(processAlive(editor));
    // The fake writes this line in its destructor, which a killed process would not reach; the
    // data editor ended in the regular way.
    EXPECT_EQ(calls().back(), "ClsDataExe ended");
    EXPECT_EQ(ClsKalder::GetPrivateSettingText(kAppTitle, "Settings", "Last Program", ""), "1");
}

}  // namespace
