// The iteration window driven by code (QT_QPA_PLATFORM=offscreen): a step that
// shows cycles through the window, Pause and Continue, Stop with its question,
// OK while running, and the close after a calculate-all step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "analysis/progress/vorna_solver_class.h"
#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/iteration/iteration_process.h"
#include "solver/iteration/iteration_texts.h"
#include "program_common/units/bas_units.h"
#include "solver/iteration_gui/frm_iteration.h"

namespace {

// SetUp puts the global solver state back before a test, and the members below install a scripted
// set of answers for it, so a test can change these globals freely. The unit settings are not
// among them: a test that changes those saves and restores them itself.
class IterationWindow : public ::testing::Test {
protected:
    // QApplication keeps references to argc and argv for its whole life, so both are static here.
    // The application is created once and never deleted; a suite that finds one already there uses
    // it.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "iterationgui_window_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    // Exitcontrol and CalculateAllRunning outlive a window, so without this a test would begin
    // with whatever end state the last one left behind.
    void SetUp() override {
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        solverProject().IsolatedSlab = true;
        iterationSettings() = IterationSettings{};
        iterationSettings().OptStart = 5;
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    // A step of `cycles` cycles with the deltas 1/2^n, polling between them.
    static std::function<void(StepContext&)> step(int cycles, int* done) {
        return [cycles, done](StepContext& ctx) {
            BasIterationProcess::IterationState& st = BasIterationProcess::iterationState();
            st = {};
            st.StartTime = BasIterationProcess::Clock::now();
            bool noConv = false;
            for (int n = 1; n <= cycles; ++n) {
                // The pause check comes before the cycle is counted, so a held step leaves `done`
                // unchanged. A true result ends the step at once, without the end layout.
                if (BasIterationProcess::HandlePause(ctx)) return;
                *done = n;
                // A true result ends the run early. The end is then shown with false as the last
                // argument, where a run through its last cycle passes !noConv.
                if (BasIterationProcess::EndCycle(ctx, n, 1.0 / (1 << n), noConv, st.StartTime, false)) {
                    BasIterationProcess::ShowIterationEnd(ctx, true, false);
                    return;
                }
                // After a cancel the step leaves without ShowIterationEnd, so the state stays
                // ExitWithoutSaving and does not pass to a normal end.
                if (solver::exitState() == SolvingState::ExitWithoutSaving) return;
            }
            BasIterationProcess::ShowIterationEnd(ctx, true, !noConv);
        };
    }
    // Keep this order: scope_ is built on ui_, and members are destroyed in reverse, so the scope
    // ends before the object it refers to.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(IterationWindow, CyclesFillTheGridAndTheEndLayoutWaitsForOk) {
    int done = 0;
    frmIteration w(16, "&إجراء التكرار", step(12, &done));
    QTimer poll;
    // exec() blocks until the window closes, so the checks have to run from a timer inside its
    // event loop. The tick does nothing until the run has ended.
    QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        if (solver::exitState() != SolvingState::EndSolving) return;
        poll.stop();
        auto* grid = w.control<QTableWidget>("GrdIterProcess");
        ASSERT_EQ(grid->rowCount(), 12);
        // Rows count from 0 and cycles from 1: cycle 12 stands in row 11.
        EXPECT_EQ(grid->item(11, 0)->text().toStdString(), "12");
        EXPECT_EQ(w.control<QLabel>("LblStufe")->text().toStdString(), "التوصل للتقارب");
        EXPECT_TRUE(w.control<QLabel>("LblStufe")->isVisible());
        EXPECT_FALSE(w.control<QPushButton>("cmdStop")->isEnabled());
        // With this environment variable set to a file name, the window is also saved as a
        // picture; the checks do not depend on it.
        if (const char* shot = std::getenv("ITERATION_WINDOW_SHOT")) w.grab().save(shot);
        // The finished window waits for OK; this click lets exec() return.
        w.control<QPushButton>("CmdOK")->click();
    });
    poll.start(10);
    w.exec();
    EXPECT_EQ(done, 12);
    EXPECT_FALSE(w.isVisible());
}

// The change of every cycle in the unit of the grid's head: metres, centimetres, feet.
TEST_F(IterationWindow, TheGridShowsTheChangeInTheUnitOfItsHead) {
    // SetUp does not reset the units, so the last line of the test puts them back for the tests
    // that follow.
    const UnitSettings saved = unitSettings();
    for (auto [symbol, factor] : {std::pair{"[م]", 1.0}, std::pair{"[سم]", 100.0}, std::pair{"[قدم]", 3.28084}}) {
        SCOPED_TRACE(symbol);
        unitSettings().Unit_Length1Symb = symbol;
        unitSettings().Unit_Length1Factor = factor;
        // The window of the previous pass ended in EndSolving. The state has to start over,
        // because the poll below takes EndSolving as the sign that this run is finished.
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        int done = 0;
        frmIteration w(16, "&إجراء التكرار", step(3, &done));
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &w, [&] {
            if (solver::exitState() != SolvingState::EndSolving) return;
            poll.stop();
            auto* grid = w.control<QTableWidget>("GrdIterProcess");
            EXPECT_NE(grid->horizontalHeaderItem(1)->text().toStdString().find(symbol), std::string::npos);
            // The step gives its deltas in metres and the grid multiplies by the unit factor. With
            // factor 100 the changes 0.5, 0.25 and 0.125 are expected as 50, 25 and 12.5, put into
            // text by the same formatter.
            for (int n = 1; n <= 3; ++n)
                EXPECT_EQ(grid->item(n - 1, 1)->text().toStdString(),
                          BasIterationProcess::texts::formatSmallNo(factor / (1 << n)))
                    << n;
            w.control<QPushButton>("CmdOK")->click();
        });
        poll.start(10);
        w.exec();
    }
    unitSettings() = saved;
}

TEST_F(IterationWindow, PauseHoldsUntilContinueAndStopAsks) {
    // Cycles until stopped: each stage below waits for what the window shows,
    // never for a number of ticks.
    constexpr int kCycles = 1 << 20;
    int done = 0;
    frmIteration w(19, "إجراء التحليل الغير &خطي", [&done](StepContext& ctx) {
        BasIterationProcess::IterationState& st = BasIterationProcess::iterationState();
        st = {};
        st.StartTime = BasIterationProcess::Clock::now();
        bool noConv = false;
        for (int n = 1; n <= kCycles; ++n) {
            if (BasIterationProcess::HandlePause(ctx)) return;
            done = n;
            // The exponent is held at -1000 because ldexp would give exactly 0 beyond n = 1074. So
            // the change halves from 0.5 down to 2^-1000 and then stays there, small but never
            // zero.
            if (BasIterationProcess::EndCycle(ctx, n, std::ldexp(1.0, -std::min(n, 1000)), noConv, st.StartTime,
                                              false)) {
                BasIterationProcess::ShowIterationEnd(ctx, true, false);
                return;
            }
            if (solver::exitState() == SolvingState::ExitWithoutSaving) return;
        }
        BasIterationProcess::ShowIterationEnd(ctx, true, !noConv);
    });
    // A tick moves on by one stage at most and then returns, so the effect of a click is looked at
    // on a later tick, after the event loop has run again.
    enum class Stage { Running, PauseAsked, Held, Continued, StopAsked, Ended } stage = Stage::Running;
    int heldAt = 0;
    QTimer poke;
    // Pause once a cycle is shown; while held, the red circle and no further
    // cycle; Continue; once cycles run again, Stop, confirmed; OK at the end.
    QObject::connect(&poke, &QTimer::timeout, &w, [&] {
        auto* pause = w.control<QPushButton>("CmdPause");
        switch (stage) {
            case Stage::Running:
                // Pause is pressed only after a first cycle has begun, so that it meets a running
                // step.
                if (done < 1) return;
                pause->click();
                // The flag is set by the time click() returns. The new caption is waited for
                // separately in the next stage.
                EXPECT_TRUE(BasIterationProcess::iterationState().Paused);
                stage = Stage::PauseAsked;
                return;
            case Stage::PauseAsked:
                // The Continue caption is the sign that the hold has begun; only then is `done` a
                // fixed number worth remembering.
                if (pause->text().toStdString() != "&متابعة") return;
                heldAt = done;
                // Calling the timer handler directly makes the check of the circle independent of
                // when the window's own timer fires.
                w.Timer1_Timer();
                EXPECT_TRUE(w.control<QLabel>("ShpWait")->isVisible());
                if (const char* shot = std::getenv("ITERATION_WINDOW_SHOT_PAUSED")) w.grab().save(shot);
                stage = Stage::Held;
                return;
            case Stage::Held:
                // The run is still held, the step within its hold: no cycle ran.
                EXPECT_EQ(done, heldAt);
                EXPECT_EQ(pause->text().toStdString(), "&متابعة");
                pause->click();
                stage = Stage::Continued;
                return;
            case Stage::Continued:
                // Both conditions are needed: the caption shows that the hold is over, and `done`
                // above heldAt shows that a new cycle has begun.
                if (pause->text().toStdString() != "&إيقاف مؤقت" || done <= heldAt) return;
                if (const char* shot = std::getenv("ITERATION_WINDOW_SHOT_RUNNING")) w.grab().save(shot);
                // The answer must be queued before the click, since the click brings up the
                // question.
                ui_.expect(plat::vbOK);
                w.control<QPushButton>("cmdStop")->click();
                stage = Stage::StopAsked;
                return;
            case Stage::StopAsked:
                if (solver::exitState() != SolvingState::EndSolving) return;
                stage = Stage::Ended;
                w.control<QPushButton>("CmdOK")->click();
                return;
            // The timer can still tick until exec() returns; such ticks must not click anything
            // again.
            case Stage::Ended:
                return;
        }
    });
    poke.start(5);
    w.exec();
    EXPECT_EQ(stage, Stage::Ended);
    EXPECT_GT(done, heldAt);
    EXPECT_LT(done, kCycles);
    // No answer left over means the stop question was really asked and took the queued OK.
    EXPECT_EQ(ui_.pendingAnswers(), 0u);
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_EQ(ui_.messages().back().title, "إنهاء لعملية التكرار");
}

TEST_F(IterationWindow, OkWhileRunningCancelsAndCalculateAllCloses) {
    int done = 0;
    frmIteration w(16, "&إجراء التكرار", step(100000, &done));
    // The handler is called 20 ms into the event loop, long before the 100000 cycles can be
    // through, so the step has to leave at its ExitWithoutSaving check.
    QTimer::singleShot(20, &w, [&] { w.control<QPushButton>("cmdStop")->parentWidget(); w.CmdOK_Click(); });
    w.exec();
    EXPECT_EQ(solver::exitState(), SolvingState::ExitWithoutSaving);
    EXPECT_TRUE(w.unloaded());
    EXPECT_LT(done, 100000);

    // In this mode nothing presses OK: exec() returns only if the window closes itself. The flag
    // stays set until the next SetUp clears it.
    solverProject().CalculateAllRunning = true;
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    frmIteration all(16, "&إجراء التكرار", step(3, &done));
    all.exec();  // closes by itself after its step
    EXPECT_EQ(done, 3);
    EXPECT_EQ(solver::exitState(), SolvingState::EndSolving);
}

}  // namespace

namespace {

// The window is never run here, so its step is empty. The iteration state is filled by hand and
// the view is asked directly for the dialog.
TEST_F(IterationWindow, NoConvergenceShowsTheConvergenceTestDialogWithItsHelp) {
    BasIterationProcess::IterationState& st = BasIterationProcess::iterationState();
    st = {};
    st.Iter = 4;
    st.Delta = 0.5;
    st.DeltaOld = 0.25;
    iterationSettings().Accuracy = 0.0001;
    frmIteration w(16, "&إجراء التكرار", [](StepContext&) {});
    QString title;
    bool help = false;
    // The call that shows the dialog blocks, so the timer is queued first and fires inside the
    // dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<FrmNoConv*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "the convergence test dialog is not shown";
            if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
            return;
        }
        // Title and help button are read while the dialog is open, since isVisible() would be
        // false after it closes; they are compared further down.
        title = d->windowTitle();
        help = d->CmdHelp->isVisible();
        d->cmdOK->click();
    });
    static_cast<iteration::IterationView&>(w).showNoConvergence("text", "explanation");
    EXPECT_EQ(title, QString::fromUtf8("اختبار التقارب"));
    EXPECT_TRUE(help);
    EXPECT_TRUE(ui_.messages().empty()) << "no plain message box";
    EXPECT_NE(ClsKalder::HelpText.find("أن الدقة لدورة التكرار الحالية رقم 4 = "), std::string::npos);
    // The earlier change, DeltaOld, is reported under the cycle number before Iter: 4 - 1 = 3.
    EXPECT_NE(ClsKalder::HelpText.find("رقم 3 = "), std::string::npos);
}

// The changes of both cycles and the accuracy in the user's length unit with its
// text, as the grid and the stop question give them: metres, centimetres,
// millimetres, feet. The accuracy comes as the iteration dialog keeps it, a
// 32-bit float (0.0001 m is 0.1 mm, never 0.09999999).
TEST_F(IterationWindow, NoConvergenceGivesItsValuesInTheLengthUnitOfTheGrid) {
    struct Case {
        const char* symbol;
        double factor;
        double accuracy;  // m
        const char *delta, *deltaOld, *accuracyText;  // 0.005 and 0.0025 m in the unit
    };
    const UnitSettings saved = unitSettings();
    // In centimetres 0.005 m becomes 0.5, 0.0025 m becomes 0.25 and the accuracy 0.0005 m becomes
    // 0.05. In the millimetre case the float widened to double is slightly below 0.0001, so the
    // text has to be rounded to give 0.1.
    for (const Case& c : {Case{"[م]", 1.0, 0.0005, "0.00500000000", "0.00250000000", "0.0005"},
                          Case{"[سم]", 100.0, 0.0005, "0.50000000000", "0.25000000000", "0.05"},
                          Case{"[مم]", 1000.0, double(0.0001f), "5", "2.5", "0.1"},
                          Case{"[قدم]", 1 / 0.3048, 0.0005, "0.01640419948", "0.00820209974", "0.00164042"}}) {
        SCOPED_TRACE(c.symbol);
        unitSettings().Unit_Length1Symb = c.symbol;
        unitSettings().Unit_Length1Factor = c.factor;
        BasIterationProcess::IterationState& st = BasIterationProcess::iterationState();
        st = {};
        st.Iter = 4;
        st.Delta = 0.005;
        st.DeltaOld = 0.0025;
        iterationSettings().Accuracy = c.accuracy;
        frmIteration w(16, "&إجراء التكرار", [](StepContext&) {});
        // One cycle is shown directly, without those before it. Cycle 4 must still land in row 3,
        // with its change converted from metres.
        w.showCycle(4, st.Delta, "00:00:01", 0);
        const std::string grid = w.findChild<QTableWidget*>("GrdIterProcess")->item(3, 1)->text().toStdString();
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<FrmNoConv*>(QApplication::activeModalWidget())) d->cmdOK->click();
        });
        static_cast<iteration::IterationView&>(w).showNoConvergence("text", "explanation");
        const std::string& help = ClsKalder::HelpText;
        const std::string unit = std::string(" ") + c.symbol;
        EXPECT_EQ(grid, c.delta);
        // The words before the number and the carriage return after the unit fix both ends, so a
        // value with extra digits or a missing unit does not match.
        EXPECT_NE(help.find(std::string("رقم 4 = ") + c.delta + unit + "\r"), std::string::npos) << help;
        EXPECT_NE(help.find(std::string("رقم 3 = ") + c.deltaOld + unit + "\r"), std::string::npos) << help;
        EXPECT_NE(help.find(std::string("القيمة ") + c.accuracyText + unit + " التي"), std::string::npos) << help;
    }
    unitSettings() = saved;
}

}  // namespace
