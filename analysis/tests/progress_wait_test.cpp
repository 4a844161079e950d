// The wait window protocol: a job running inside RunWaitMessage.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

#include "analysis/progress/cls_wait_message.h"
#include "analysis/services/vorna_class.h"
#include "platform/core/interaction.h"

namespace {

// Created once and kept for the whole run; the static argc and argv must live as long as the
// application that refers to them.
QApplication& app() {
    static int argc = 1;
    static char name[] = "progress_wait_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

class WaitMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        // The exit state is static and outlives a test, so each one starts from the same value
        // whatever the previous test left behind.
        VORNAClass::Exitcontrol = SolvingState::EndSolving;
    }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(WaitMessageTest, JobRunsInsideTheShownWindowAndReportsProgress) {
    ClsWaitMessage wait;
    wait.Caption("Net check");
    int runs = 0;
    bool visibleDuringJob = false;
    int32_t stateDuringJob = -1;
    QString message;
    std::vector<int> values;
    // The slot runs inside StartWaitMessage, so capturing the test's locals by reference is
    // enough, and the checks after that call see the finished results.
    QObject::connect(&wait, &ClsWaitMessage::RunWaitMessage, [&] {
        ++runs;
        visibleDuringJob = wait.window() && wait.window()->isVisible();
        stateDuringJob = VORNAClass::Exitcontrol.value();
        wait.message("checking");
        message = wait.window()->Lblmessage->text();
        wait.SetProgressBar(10);
        // Twelve polls are more than the bar has room for: it shows 1 to 9 and then stays at 9 for
        // the last three.
        for (int i = 0; i < 12; ++i) {
            // A failed ASSERT leaves this lambda only, so EndWaitMessage would then be skipped.
            ASSERT_FALSE(wait.CancelPressed(true));
            values.push_back(wait.window()->PrB->value());
        }
        wait.EndWaitMessage();
    });
    wait.StartWaitMessage();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(visibleDuringJob);
    EXPECT_EQ(stateDuringJob, 0);
    EXPECT_EQ(message, "checking");
    // With maximum 10 and steps of 1 the bar stops at 9.
    EXPECT_EQ(values.front(), 1);
    EXPECT_EQ(values.back(), 9);
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 4);
    EXPECT_EQ(wait.window(), nullptr);
}

TEST_F(WaitMessageTest, CancelStopsTheJobAtItsNextTest) {
    ClsWaitMessage wait;
    int loops = 0;
    bool closedAtOnce = false, sawCancel = false;
    int barAfterPolls = -1;
    QObject::connect(&wait, &ClsWaitMessage::RunWaitMessage, [&] {
        FrmWaitMessage* w = wait.window();
        // Three polls return false, the click follows the third, and the fourth returns true
        // before loops is counted again, so loops stays at 3. w is read only after a poll that
        // returned false, since the window is gone once the cancel has been handled.
        for (;;) {
            if (wait.CancelPressed(false)) {
                sawCancel = true;
                return;
            }
            barAfterPolls = w->PrB->value();
            if (++loops == 3) {
                // The click hides the window and sets the state to 3; the job itself goes on until
                // its next CancelPressed, after which the state is 4.
                w->CmdCancel->click();  // the user's click, served while the job runs
                closedAtOnce = !w->isVisible();
                EXPECT_EQ(VORNAClass::Exitcontrol.value(), 3);
                EXPECT_TRUE(!w->Picture2->isHidden() && w->Picture1->isHidden());  // the sign stands still
            }
            // Ends the loop if the cancel is not noticed, so the test fails instead of hanging.
            if (loops > 100) return;
        }
    });
    wait.StartWaitMessage();
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(loops, 3);
    EXPECT_TRUE(closedAtOnce);
    EXPECT_EQ(barAfterPolls, 0);  // CancelPressed(false) never moves the bar
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 4);
    EXPECT_EQ(wait.window(), nullptr);
}

TEST_F(WaitMessageTest, ProgressBarSettings) {
    ClsWaitMessage wait;
    // The window exists as soon as the ClsWaitMessage does, so the bar can be set up before
    // StartWaitMessage.
    QProgressBar* bar = wait.window()->PrB;
    wait.SetProgressBar(20);
    wait.UpdateProgressBarValue(5);
    EXPECT_EQ(bar->maximum(), 20);
    EXPECT_EQ(bar->value(), 5);
    wait.SetProgressBar(0);  // the maximum stays, the value goes back
    EXPECT_EQ(bar->maximum(), 20);
    EXPECT_EQ(bar->value(), 0);
    wait.UpdateProgressBarValue(20);  // would reach the maximum: stays
    EXPECT_EQ(bar->value(), 0);
    // A negative maximum hides the bar, unlike 0, which only puts its value back.
    wait.SetProgressBar(-1);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->value(), 0);
}

// With the window gone, the writes leave the exit state at 3, as a cancel would. A job still
// running therefore gets true from its next CancelPressed, which moves the state on to 4.
TEST_F(WaitMessageTest, WritesAfterTheEndAreHarmlessAndStopTheJob) {
    ClsWaitMessage wait;
    wait.EndWaitMessage();
    EXPECT_EQ(wait.window(), nullptr);
    wait.SetProgressBar(5);
    wait.UpdateProgressBarValue(1);
    wait.Caption("x");
    wait.message("after the end");
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 3);
    EXPECT_TRUE(wait.CancelPressed(true));
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 4);
}

// The exception must not leave StartWaitMessage: it becomes one recorded message, and the window
// and state end as after a normal finish.
TEST_F(WaitMessageTest, AFailingJobIsReportedAndEnded) {
    ClsWaitMessage wait;
    QObject::connect(&wait, &ClsWaitMessage::RunWaitMessage, [] { throw std::runtime_error("job failed"); });
    wait.StartWaitMessage();
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 4);
    EXPECT_EQ(wait.window(), nullptr);
}

TEST_F(WaitMessageTest, AJobLeftOpenIsClosedByCancelAndNotRunAgain) {
    ClsWaitMessage wait;
    int runs = 0;
    QObject::connect(&wait, &ClsWaitMessage::RunWaitMessage, [&] {
        // The zero timer fires after the slot has returned, while StartWaitMessage is still
        // keeping the window open.
        ++runs;
        // Returns without ending: the window stays with exit state 0.
        QTimer::singleShot(0, [&] { wait.window()->CmdCancel->click(); });
    });
    wait.StartWaitMessage();
    EXPECT_EQ(runs, 1);
    // The state stays at 3 and the window object remains, because no CancelPressed has picked up
    // the click yet; the poll at the end of the test does that.
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 3);
    ASSERT_NE(wait.window(), nullptr);
    // Shown again (as after a message box): the job does not start again.
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    // Queued before ShowWaitMessage because that call blocks until the window is closed.
    QTimer::singleShot(0, [&] { wait.window()->CmdCancel->click(); });
    wait.ShowWaitMessage();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(wait.CancelPressed(false));
    EXPECT_EQ(wait.window(), nullptr);
}

TEST_F(WaitMessageTest, WindowLayoutAndTexts) {
    ClsWaitMessage wait;
    FrmWaitMessage* w = wait.window();
    EXPECT_EQ(w->lblPlaeseWaite->text(), QString::fromUtf8("من فضلك انتظر!"));
    EXPECT_EQ(w->CmdCancel->text(), QString::fromUtf8("&إلغاء الأمر"));
    EXPECT_EQ(w->Timer1->interval(), 400);
    EXPECT_EQ(w->PrB->maximum(), 100);
    // Right to left: the cancel button stands left of the progress bar.
    EXPECT_LT(w->CmdCancel->geometry().right(), w->PrB->geometry().left());
    // Without a close box, the cancel button is the visible way for the user to stop the job.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
}

}  // namespace
