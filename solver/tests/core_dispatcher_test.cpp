/*
 * Runs a step dispatcher against a registry of small executors and a host that opens no windows.
 * offerMethod decides which menu items are visible and must come before RunCalculationStep; the
 * dispatcher then calls the host for an item, the host notes it and hands on to its base class,
 * which runs the executor. The outcome is read from the result struct, the check marks, the host's
 * counters and the recorded messages. Exit state, project and slab options are process-wide, so
 * the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/services/vorna_class.h"
#include "platform/core/atomic_file.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_dispatcher.h"

namespace {

// A host without windows that records what ran and how often the dialogs came.
class RecordingHost : public solver::StepHost {
public:
    void runStepWindow(int item, const std::string& caption,
                       const std::function<void(StepContext&)>& run) override {
        // Noted before runsStep is asked, so a window that closes early is listed in windows
        // although its executor never ran.
        windows.push_back(item);
        EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving) << "step " << item;
        EXPECT_EQ(solverProject().StepCaption, caption);
        // The base class does the real work of calling the step. Skipping it leaves the dispatcher
        // with a window that returned and a step that reported nothing.
        if (runsStep(item)) StepHost::runStepWindow(item, caption, run);
    }
    bool showIterPara() override {
        // Counted before the answer is given, so a cancelled dialog counts as well.
        ++dialogs;
        iterationSettings().OptStart = cancelDialog ? 0 : 5;
        return !cancelDialog;
    }
    void updateFile() override { ++updates; }
    // With the default of -1 no item matches and each step runs.
    bool runsStep(int item) const { return item != closesBeforeItsStep; }
    std::vector<int> windows;
    int closesBeforeItsStep = -1;  // the window of this item closes before its step runs
    int dialogs = 0;
    int updates = 0;
    bool cancelDialog = false;
};

// Reporting a computation time is what marks a step as finished. An executor that returns without
// this call counts as failed, which the "silent" case below relies on.
auto finishes = [](StepContext& ctx) { ctx.computationTime(std::chrono::steady_clock::now()); };

class DispatcherTest : public ::testing::Test {
protected:
    // Without this reset one test would reach the next: the first test, for one, ends with
    // CalculateAllRunning still true.
    void SetUp() override {
        solverProject() = SolverProjectState{};
        solverProject().IsolatedSlab = true;
        slabOptions() = SlabOptions{};
        iterationSettings() = IterationSettings{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    void offerMethod(int method, bool isolated = true, double system = 0) {
        SlabOptions& o = slabOptions();
        o.MethodNo = method;
        o.SystemMethodNo = system;
        solverProject().IsolatedSlab = isolated;
        o.setBlnFromFlags();
        o.setMethodKinds(isolated);
        // Comes last because offeredSteps takes the options as the calls above leave them.
        dispatcher_.setVisible(solver::offeredSteps(o, isolated));
    }
    void registerAll() {
        // Gives each item below the separator an executor that succeeds. Tests then call add again
        // for one item, which replaces its executor.
        for (int i = 0; i < solver::kSeparatorItem; ++i) registry_.add(i, finishes);
    }
    StepRegistry registry_;
    RecordingHost host_;
    // Built from the two members above, so they must stay declared before it. Tests change
    // registry_ afterwards and expect the dispatcher to use the new executors.
    solver::StepDispatcher dispatcher_{registry_, host_};
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    // Declared after ui_ and therefore destroyed before it, so the scope does not outlive the
    // object it was given.
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(DispatcherTest, CalculateAllRunsTheOfferedStepsInMenuOrder) {
    registerAll();
    offerMethod(4);
    const solver::StepCommandResult r = dispatcher_.RunCalculationStep(solver::kCalculateAllItem);
    EXPECT_TRUE(r.completed);
    // Items outside method 4 are registered too, so this list also shows that only offered steps
    // run.
    EXPECT_EQ(host_.windows, (std::vector<int>{0, 13, 15, 21}));
    EXPECT_EQ(host_.dialogs, 0);
    for (int item : {0, 13, 15, 21, solver::kCalculateAllItem}) EXPECT_TRUE(dispatcher_.checked(item)) << item;
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving);
    EXPECT_TRUE(solverProject().CalculateAllRunning);
}

TEST_F(DispatcherTest, FailingCancelledOrMissingStepStopsCalculateAll) {
    struct Case {
        const char* name;
        StepExecutor third;  // executor of step 15, the third offered step of method 4
        bool registered;
    };
    // Five ways for step 15 to end without success. All must give the same result: 0 and 13 keep
    // their marks, 15 is named as the failed item and 21 is not opened.
    const Case cases[] = {
        {"cancelled", [](StepContext& ctx) { VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving; ctx.unload(); }, true},
        {"throws", [](StepContext&) { throw plat::VbError(plat::kErrInputPastEndOfFile, "short file"); }, true},
        {"silent", [](StepContext&) {}, true},
        {"not built", {}, false},
        {"window closed before the step", finishes, true},
    };
    for (const Case& c : cases) {
        host_.closesBeforeItsStep = std::string(c.name) == "window closed before the step" ? 15 : -1;
        registry_ = StepRegistry{};
        registerAll();
        // For "not built" an empty executor replaces the one from registerAll: the step is offered
        // and its window opens, but there is nothing to run.
        registry_.add(15, c.registered ? c.third : StepExecutor());
        host_.windows.clear();
        solverProject().StartMode = 1;
        host_.updates = 0;
        // Messages are dropped for each case, otherwise the check for a message could pass on one
        // left by the case before.
        ui_.clear();
        offerMethod(4);
        const solver::StepCommandResult r = dispatcher_.RunCalculationStep(solver::kCalculateAllItem);
        EXPECT_FALSE(r.completed) << c.name;
        EXPECT_EQ(r.failedItem, 15) << c.name;
        EXPECT_EQ(r.failedTitle, solver::titleStepCaption(15)) << c.name;
        EXPECT_EQ(host_.windows, (std::vector<int>{0, 13, 15})) << c.name;
        EXPECT_TRUE(dispatcher_.checked(0) && dispatcher_.checked(13)) << c.name;
        EXPECT_FALSE(dispatcher_.checked(15) || dispatcher_.checked(21)) << c.name;
        EXPECT_FALSE(dispatcher_.checked(solver::kCalculateAllItem)) << c.name;
        // Holds for "cancelled" too, whose executor set ExitWithoutSaving: the dispatcher puts the
        // state back before it returns.
        EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving) << c.name;
        EXPECT_EQ(host_.updates, 1) << c.name << ": the launcher is told before the first step";
        // No message is demanded after a cancel, while the other four failures must tell the user
        // something.
        if (std::string(c.name) != "cancelled") {
            EXPECT_FALSE(ui_.messages().empty()) << c.name;
        }
    }
}

TEST_F(DispatcherTest, IterationDialogBeforeCalculateAllOnlyWhereTheMethodNeedsIt) {
    registerAll();
    offerMethod(5);
    EXPECT_TRUE(dispatcher_.RunCalculationStep(solver::kCalculateAllItem).completed);
    EXPECT_EQ(host_.dialogs, 1) << "once before the first step, none before step 16";

    host_.dialogs = 0;
    offerMethod(13, false, 12);  // system of flexible slabs
    EXPECT_TRUE(dispatcher_.RunCalculationStep(solver::kCalculateAllItem).completed);
    EXPECT_EQ(host_.dialogs, 0);

    host_.dialogs = 0;
    offerMethod(7);
    EXPECT_TRUE(dispatcher_.RunCalculationStep(17).completed);
    EXPECT_EQ(host_.dialogs, 0) << "rigid slab is not iterative";

    host_.dialogs = 0;
    // The host now answers false, so the run ends before any window opens and is reported as
    // cancelled before its start. Step 16 run alone asks the same dialog and stops in the same
    // way.
    host_.cancelDialog = true;
    host_.windows.clear();
    offerMethod(5);
    const solver::StepCommandResult r = dispatcher_.RunCalculationStep(solver::kCalculateAllItem);
    EXPECT_FALSE(r.completed);
    EXPECT_TRUE(r.cancelledBeforeStart);
    EXPECT_TRUE(host_.windows.empty());
    EXPECT_FALSE(dispatcher_.RunCalculationStep(16).completed);
    EXPECT_TRUE(host_.windows.empty());
}

TEST_F(DispatcherTest, ResultStepRepeatsWhileNegativePressuresAreRemoved) {
    registerAll();
    int rounds = 0;
    // Returns 1, 1, then 0. Each 1 makes the dispatcher open step 21 again, so the window appears
    // three times.
    registry_.setNegativePressureRemover([&](StepContext&) { return ++rounds < 3 ? 1 : 0; });
    offerMethod(1);
    EXPECT_TRUE(dispatcher_.RunCalculationStep(21).completed);
    EXPECT_EQ(host_.windows, (std::vector<int>{21, 21, 21}));

    host_.windows.clear();
    // Starting again from 0, the remover would return 1 if it were asked; the single window for
    // step 23 shows that this step does not repeat.
    rounds = 0;
    offerMethod(15);
    EXPECT_TRUE(dispatcher_.RunCalculationStep(23).completed);
    EXPECT_EQ(host_.windows, (std::vector<int>{23}));
}

TEST_F(DispatcherTest, SingleStepTellsTheLauncherOnlyAfterSuccess) {
    registerAll();
    // Ends like a cancel: exit state set, no computation time. The update count must stay 0, and
    // the exit state must not carry over into step 15 below.
    registry_.add(13, [](StepContext&) { VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving; });
    solverProject().StartMode = 1;
    offerMethod(4);
    EXPECT_FALSE(dispatcher_.RunCalculationStep(13).completed);
    EXPECT_EQ(host_.updates, 0);
    EXPECT_TRUE(dispatcher_.RunCalculationStep(15).completed);
    EXPECT_EQ(host_.updates, 1);
    EXPECT_TRUE(dispatcher_.checked(15));
    EXPECT_FALSE(solverProject().CalculateAllRunning);
}

TEST_F(DispatcherTest, CancelDuringAStepReachesTheExecutor) {
    registerAll();
    registry_.add(13, [](StepContext& ctx) {
        ctx.firstStepSetting("x", 10);
        for (int i = 1; i <= 10; ++i) {
            ctx.progressBarValue(i);
            // Leaves the loop once the scripted cancel arrives, without reporting a time, so the
            // dispatcher names 13 as failed and does not open 15.
            if (ctx.activateDoEvents()) return;
        }
        ctx.computationTime(std::chrono::steady_clock::now());
    });
    ui_.cancelWaitAfter(2);
    offerMethod(4);
    const solver::StepCommandResult r = dispatcher_.RunCalculationStep(solver::kCalculateAllItem);
    EXPECT_EQ(r.failedItem, 13);
    EXPECT_EQ(host_.windows, (std::vector<int>{0, 13}));
}

// Calculate-all's files are synced in the background and every sync waited
// for before it ends; a step run alone syncs each file before its rename.
TEST_F(DispatcherTest, OnlyCalculateAllPutsTheSyncsOfItsFilesOff) {
    registerAll();
    std::vector<bool> deferred;
    for (int i : {0, 13, 15, 21})
        registry_.add(i, [&deferred](StepContext& ctx) {
            // Sampled inside the executor because the flag is down again once the run has ended.
            deferred.push_back(plat::DeferredSyncRun::active());
            finishes(ctx);
        });
    offerMethod(4);
    EXPECT_TRUE(dispatcher_.RunCalculationStep(solver::kCalculateAllItem).completed);
    EXPECT_EQ(deferred, (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(plat::DeferredSyncRun::active());
    deferred.clear();
    EXPECT_TRUE(dispatcher_.RunCalculationStep(15).completed);
    EXPECT_EQ(deferred, (std::vector<bool>{false}));
}

// Takes the place of the background sync, so the test needs no real disk fault.
int failingSync(int, const std::string&) { return -1; }

TEST_F(DispatcherTest, AFileNotSyncedFailsCalculateAllNamingTheFile) {
    // The process id keeps test runs going on side by side out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("dispatcher_sync_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "S.PG1").string();
    registerAll();
    registry_.add(15, [&file](StepContext& ctx) {
        plat::writeFileAtomically(file, "1\r\n");
        finishes(ctx);
    });
    offerMethod(4);
    const plat::detail::DeferredSyncFunction before = plat::detail::setDeferredSyncFunction(failingSync);
    const solver::StepCommandResult r = dispatcher_.RunCalculationStep(solver::kCalculateAllItem);
    // Put back before the checks, since a failing ASSERT leaves the test early and the failing
    // sync would stay in force for later tests.
    plat::detail::setDeferredSyncFunction(before);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.failedItem, -1);  // every step ended; the run did not
    EXPECT_FALSE(dispatcher_.checked(solver::kCalculateAllItem));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "خطأ في القراءة أو الكتابة على الجهاز '" + file + "'");
    std::filesystem::remove_all(dir);
}

}  // namespace
