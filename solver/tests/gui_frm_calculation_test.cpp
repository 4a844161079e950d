/*
 * Runs the step window frmCalculation through its life: built with an item number, a caption and
 * an executor, then started by exec(), which hands the executor the window itself as StepContext.
 * Executors cast that context back to frmCalculation to look at the running window, and results
 * leave through captured locals, the shared VORNAClass::Exitcontrol and the messages recorded by
 * the fixture's scripted interaction. A step that reports its computation time leaves the window
 * open until OK, so a test of such a step arms whenStepEnded before exec() or lets the executor
 * unload the window. Cancelled and failed steps close it without OK.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "analysis/services/vorna_class.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/qt/qt_bidi.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_dispatcher.h"
#include "solver/gui/frm_calculation.h"

namespace {

// Runs act once the window's step has ended, looking again until it has: the
// look cannot come too early or too late, whatever the machine's load.
void whenStepEnded(frmCalculation& w, std::function<void()> act) {
    // The timer is a child of w and dies with it, so the captured reference to w cannot be used
    // after the window is gone.
    auto* timer = new QTimer(&w);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&w, timer, act] {
        // busy() alone cannot tell a step that has ended from one that has not begun; started()
        // separates the two.
        if (!w.isVisible() || !w.started() || w.busy()) return;
        // Stopped before act runs, because a repeating timer would otherwise call act again on a
        // later tick.
        timer->stop();
        act();
    });
    timer->start();
}

// Gives each test a fresh project state, the exit state StartSolving and a scripted interaction
// that records messages instead of putting them to a user.
class StepWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps referring to argc and argv for its whole life, so they are static and
        // outlast this function.
        static int argc = 1;
        static char arg0[] = "gui_test";
        static char* argv[] = {arg0, nullptr};
        // Qt allows one application object per process; an existing one is reused, and the one
        // made here is left alive for later suites.
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        solverProject() = SolverProjectState{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    // Built from ui_, so it must stay declared after it: members are built in this order and
    // destroyed in reverse.
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(StepWindow, TitleAndTextsCarryNoAccessKeyMarker) {
    for (int item : {1, 2, 3, 13, 24, 27}) {
        // These windows are built but not executed; title and texts are already set by the
        // constructor, and the empty executor is not called.
        frmCalculation w(item, solver::menuStepCaption(item), [](StepContext&) {});
        EXPECT_EQ(w.windowTitle().toStdString(), solver::titleStepCaption(item)) << item;
        EXPECT_FALSE(w.windowTitle().contains('&')) << item;
        EXPECT_FALSE(w.findChild<QLabel*>("LblInfText")->text().contains("|1")) << item;
    }
    EXPECT_EQ(frmCalculation::infoText(2), solver::titleStepCaption(2) + "!");
    EXPECT_EQ(frmCalculation::infoText(13), "تجميع مصفوفة الـصلابة للبلاطة!");
}

TEST_F(StepWindow, HelpIsShownWithTheTimeAndOkClosesAfterTheEnd) {
    bool helpHiddenWhileRunning = false;
    frmCalculation w(13, solver::menuStepCaption(13), [&](StepContext& ctx) {
        auto& self = static_cast<frmCalculation&>(ctx);
        helpHiddenWhileRunning = self.findChild<QPushButton*>("CmdHelp")->isHidden();
        // Reporting the time puts the "زمن الحساب" text into LblInfText, which the watcher reads
        // once the step has ended.
        ctx.computationTime(std::chrono::steady_clock::now());
    });
    QString timeText, okText;
    whenStepEnded(w, [&] {
        EXPECT_FALSE(w.findChild<QPushButton*>("CmdHelp")->isHidden());
        timeText = w.findChild<QLabel*>("LblInfText")->text();
        okText = w.findChild<QPushButton*>("CmdOK")->text();
        // The click closes the window and lets exec() return, so the texts are copied before it.
        w.findChild<QPushButton*>("CmdOK")->click();
    });
    w.exec();
    EXPECT_TRUE(helpHiddenWhileRunning);
    EXPECT_TRUE(timeText.startsWith("زمن الحساب = ")) << timeText.toStdString();
    EXPECT_EQ(okText.toStdString(), "&نعم");
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::EndSolving);
}

TEST_F(StepWindow, CloseBoxDuringTheStepCancelsIt) {
    int polls = 0;
    frmCalculation w(13, solver::menuStepCaption(13), [&](StepContext& ctx) {
        auto& self = static_cast<frmCalculation&>(ctx);
        for (;;) {
            // Polls 1 and 2 return false and the loop goes on; on turn 3 the close event is sent
            // first, then the poll returns true. The count therefore stays at exactly 3, which
            // proves that the very next poll sees the cancel.
            if (++polls == 3) {
                QCloseEvent close;
                // sendEvent delivers at once, so the accepted flag can be read on the next line.
                QApplication::sendEvent(&self, &close);
                EXPECT_FALSE(close.isAccepted()) << "the window stays until the step has stopped";
            }
            if (ctx.activateDoEvents()) return;
        }
    });
    w.exec();
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::ExitWithoutSaving);
}

TEST_F(StepWindow, MissingExecutorEndsWithAClearFailure) {
    // Left empty, so runExecutor finds no executor for item 26 and has to report that.
    StepRegistry registry;
    frmCalculation w(26, solver::menuStepCaption(26),
                     [&](StepContext& ctx) { solver::StepDispatcher::runExecutor(registry, 26, ctx); });
    w.exec();  // closes itself after the failure
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::ExitWithoutSaving);
    // ASSERT rather than EXPECT, because the next line reads messages()[0] and needs the entry to
    // exist.
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("غير متوفرة في هذه النسخة"), std::string::npos);
}

TEST_F(StepWindow, ProgressLayoutWhileTheStepRuns) {
    bool barShown = false, stageShown = false, flashingHidden = false;
    int width = 0, waitWidth = 0;
    QString cancelText;
    frmCalculation w(13, solver::menuStepCaption(13), [&](StepContext& ctx) {
        auto& self = static_cast<frmCalculation&>(ctx);
        // Width and button text are taken before firstStepSetting switches the window from the
        // wait view to the progress view.
        waitWidth = self.width();
        cancelText = self.findChild<QPushButton*>("CmdOK")->text();
        ctx.firstStepSetting("المرحلة 1", 10);
        ctx.progressBarValue(20);  // beyond the maximum: held at the end
        // isVisible() is true only while the window itself is on screen, so these flags are
        // gathered inside the step and checked after exec().
        barShown = self.findChild<QProgressBar*>("PrB")->isVisible();
        stageShown = self.findChild<QLabel*>("LblStufe")->isVisible();
        flashingHidden = self.findChild<QLabel*>("LblFlashing")->isHidden();
        EXPECT_EQ(self.findChild<QProgressBar*>("PrB")->value(), 10);
        width = self.width();
        ctx.computationTime(std::chrono::steady_clock::now());
        // Closes the window from within the step, so no watcher has to press OK.
        self.unload();
    });
    w.exec();
    EXPECT_EQ(cancelText.toStdString(), "&إلغاء الأمر");
    // Integer division: 3200 / 15 gives 213, the least width of the wait view.
    EXPECT_GE(waitWidth, 3200 / 15);
    EXPECT_TRUE(barShown);
    EXPECT_TRUE(stageShown);
    EXPECT_TRUE(flashingHidden);
    // The progress view has a fixed width: 5850 / 15 = 390 exactly.
    EXPECT_EQ(width, 5850 / 15);
}

TEST_F(StepWindow, HelpButtonShowsTheStepsHelpText) {
    QString shown;
    // Takes the place of the popup and keeps its text in shown, a local captured by reference, so
    // it must be taken out again before the test ends.
    ClsKalderUi::setHelpPopupShower([&](const QPoint&, const QString& text) { shown = text; });
    frmCalculation w(24, solver::menuStepCaption(24), [](StepContext& ctx) {
        ctx.computationTime(std::chrono::steady_clock::now());
        static_cast<frmCalculation&>(ctx).findChild<QPushButton*>("CmdHelp")->click();
        ctx.unload();
    });
    w.exec();
    ClsKalderUi::setHelpPopupShower(nullptr);
    EXPECT_TRUE(shown.contains(QString::fromStdString(frmCalculation::helpText(24)))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(solver::titleStepCaption(24))));
}

// A Cancel is taken whenever it comes: before the window is shown, as it is
// shown, or once it is shown but before its step began (the click waiting in
// the queue ahead of the step's start). The step never runs and the cancel stands.
TEST_F(StepWindow, ACancelBeforeTheStepBeginsIsTaken) {
    enum When { BeforeShow, AsShown, QueuedAheadOfTheStep };
    for (When when : {BeforeShow, AsShown, QueuedAheadOfTheStep}) {
        SCOPED_TRACE(when);
        // The cancel of the round before left ExitWithoutSaving here; without the reset the next
        // round would start in a cancelled state.
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        bool ran = false;
        frmCalculation w(13, solver::menuStepCaption(13), [&](StepContext& ctx) {
            ran = true;
            ctx.computationTime(std::chrono::steady_clock::now());
        });
        QPushButton* cancel = w.findChild<QPushButton*>("CmdOK");
        struct ClickOnShow : QObject {
            QPushButton* button;
            explicit ClickOnShow(QPushButton* b) : button(b) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Show && button) {
                    QPushButton* b = button;
                    // Cleared before the click, so a further Show event does not click a second
                    // time.
                    button = nullptr;
                    b->click();
                }
                return false;
            }
        } onShow(when == AsShown ? cancel : nullptr);
        // Installed in all three rounds; with a null button the filter lets events pass and does
        // nothing else.
        w.installEventFilter(&onShow);
        if (when == BeforeShow) cancel->click();
        if (when == QueuedAheadOfTheStep)
            QMetaObject::invokeMethod(cancel, [cancel] { cancel->click(); }, Qt::QueuedConnection);
        // The result code shows that the window was left by the cancel and not by a finished step.
        EXPECT_EQ(w.exec(), QDialog::Rejected);
        EXPECT_FALSE(ran);
        EXPECT_FALSE(w.started());
        EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::ExitWithoutSaving);
        w.removeEventFilter(&onShow);
    }
}

TEST_F(StepWindow, AnErrorThatReachesTheWindowEndsTheStep) {
    // The exception must be caught inside the window: it has to end as one message and a cancelled
    // state, not travel out of exec().
    frmCalculation w(13, solver::menuStepCaption(13), [](StepContext&) { throw std::runtime_error("broken"); });
    w.exec();  // closes itself
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::ExitWithoutSaving);
    EXPECT_EQ(ui_.messages().size(), 1u);
}

}  // namespace

namespace {

// A path in the step window's text keeps its leading "/" in place: the text
// goes through the rule of mixed lines, the path isolated whole.
TEST_F(StepWindow, APathInTheWaitTextKeepsItsOrder) {
    const std::string text = "قراءة الملف '/data/projects/PILED.PL4'!";
    QString shown;
    frmCalculation w(13, solver::menuStepCaption(13), [&](StepContext& ctx) {
        ctx.showWaitText(text);
        // Read before computationTime, which replaces the wait text in the same label.
        shown = static_cast<frmCalculation&>(ctx).findChild<QLabel*>("LblInfText")->text();
        ctx.computationTime(std::chrono::steady_clock::now());
    });
    whenStepEnded(w, [&] { w.findChild<QPushButton*>("CmdOK")->click(); });
    w.exec();
    EXPECT_EQ(shown, plat::displayText(QString::fromStdString(text)));
    EXPECT_TRUE(shown.contains(QString::fromStdString(plat::isolateLtr("'/data/projects/PILED.PL4'"))))
        << shown.toStdString();
}

}  // namespace
