// The control window of the result step and the negative-pressure question,
// driven by code (QT_QPA_PLATFORM=offscreen).
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionSlider>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "program_common/units/bas_units.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/results/control_step.h"
#include "solver/results_gui/frm_control.h"
#include "solver/results_gui/frm_negativ_pressures.h"

namespace {

// Twips become pixels at 15 per pixel, and the cast drops the fraction instead of rounding: 2250
// gives 150, 4150 / 15 = 276.67 gives 276. The expected positions depend on this truncation.
int px(int twips) { return int(twips / 15.0); }
// A null label yields a readable marker, so a wrong label name fails the comparison instead of
// crashing the run.
std::string text(QLabel* l) { return l ? l->text().toStdString() : "<no label>"; }

// The windows and the tests share global state: project, options, exit state and the help hook.
// The fixture sets these before each test, so a test changes only what it needs, before it creates
// its window.
class Windows : public ::testing::Test {
protected:
    // Widgets need an application object first, and Qt allows only one per process. It keeps
    // references to argc and argv, so these are static and outlive this function.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "results_windows_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) app_ = new QApplication(argc, argv);
    }
    void SetUp() override {
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        solverProject().IsolatedSlab = true;
        slabOptions().MethodNo = 4;
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        // The hook captures this fixture, which is destroyed after its test; TearDown must
        // therefore clear it.
        ClsKalder::HelpMsgHook = [this](const std::string& title) { helpTitles_.push_back(title); };
    }
    void TearDown() override { ClsKalder::HelpMsgHook = {}; }

    // A step that leaves the sums of n slabs: slab i has the load 100 i.
    static std::function<void(StepContext&)> step(int n) {
        // The lambda copies n because it runs after step() has returned, once the window is shown.
        return [n](StepContext& ctx) {
            BasControl::ControlSums& s = BasControl::lastControlSums();
            // Slabs are counted from 1, so the resize must come before the loop and make index n
            // usable.
            s.resize(n);
            for (int i = 1; i <= n; ++i) {
                s.TotalLoad[i] = 100 * i;
                // Half a unit less than the load, so that a label showing the wrong one of the two
                // sums is noticed: 100.0 against 99.5 for slab 1.
                s.TotalContactForce[i] = 100 * i - 0.5;
                s.MxLoads[i] = 10 * i;
                s.MxContact[i] = 10 * i;
                s.MyLoads[i] = 20 * i;
                s.MyContact[i] = 20 * i;
            }
            ctx.computationTime(std::chrono::steady_clock::now());
        };
    }
    // Shows the window and lets it run its step and display.
    static void runShown(frmControl& w) {
        w.show();
        // The wait processes events and ends on either outcome, the finished title or a closed
        // window, so the caller must check which one came. A timeout fails the test but returns
        // only from this helper.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.windowTitle() == "اختبار الحل" || !w.isVisible(); }));
    }

    static inline QApplication* app_ = nullptr;
    std::vector<std::string> helpTitles_;
};

}  // namespace

TEST_F(Windows, SingleSlabShowsItsSumsWithoutTheSlabChoice) {
    frmControl w(21, "x", step(1));
    runShown(w);
    EXPECT_EQ(solver::exitState(), SolvingState::EndSolving);
    EXPECT_EQ(text(w.label("LblVP")), "100.0");
    EXPECT_EQ(text(w.label("LblVQ")), "99.5");
    EXPECT_EQ(text(w.label("LblMYQ")), "20.0");
    EXPECT_EQ(text(w.label("LblTKontVL2")), "مجموع ضغوط التلامس");
    EXPECT_FALSE(w.scrollBar()->isVisible());
    EXPECT_FALSE(w.label("LblSlabNo")->isVisible());
    EXPECT_TRUE(w.helpButton()->isVisible());
    EXPECT_EQ(w.okButton()->text().toStdString(), "نعم");
    w.helpButton()->click();
    // Comparing the whole list also proves that one click asks for help exactly once.
    EXPECT_EQ(helpTitles_, std::vector<std::string>{"اختبار الحل"});
    w.okButton()->click();
    EXPECT_FALSE(w.isVisible());
}

// After a lift-off on a soil continuum the window says, under the sums and
// inside the window, that the soil acts by the nodes' springs; the buttons
// stay below the note. Without a lift-off no note is shown.
TEST_F(Windows, ALiftOffOnASoilContinuumIsSaidUnderTheSums) {
    slabOptions().MethodNo = 19;
    for (bool lifted : {false, true}) {
        SCOPED_TRACE(lifted ? "lifted" : "in contact");
        frmControl w(22, "x", [&](StepContext& ctx) {
            // The base step runs first because it sizes the sums; only then may entry 1 be
            // written.
            step(1)(ctx);
            BasControl::lastControlSums().SpringsAfterLiftOff[1] = lifted ? 1 : 0;
        });
        runShown(w);
        QLabel* note = w.label("LblLiftOff");
        // The label must exist even when it is hidden, since the lines below dereference it in
        // both passes.
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->isVisible(), lifted);
        if (lifted) {
            EXPECT_EQ(text(note), BasControl::kSpringsAfterLiftOffText);
            EXPECT_GE(note->x(), 0);
            EXPECT_LE(note->x() + note->width(), w.width());
            EXPECT_GE(note->y(), w.label("LblMYQ")->y() + w.label("LblMYQ")->height());
            EXPECT_GE(w.okButton()->y(), note->y() + note->height());
            EXPECT_LE(w.okButton()->y() + w.okButton()->height(), w.height());
        }
        w.okButton()->click();
    }
}

TEST_F(Windows, SystemOfThreeSlabsScrollsThroughTheSlabs) {
    solverProject().IsolatedSlab = false;
    frmControl w(21, "x", step(3));
    runShown(w);
    EXPECT_EQ(w.scrollBar()->minimum(), 1);
    EXPECT_EQ(w.scrollBar()->maximum(), 3);
    EXPECT_EQ(w.scrollBar()->value(), 1);
    // The handle covers one slab of three, not nearly the whole bar.
    QStyleOptionSlider opt;
    // initFrom fills only the general widget state, so the range, steps and position of the slider
    // are copied by hand below.
    opt.initFrom(w.scrollBar());
    opt.orientation = Qt::Horizontal;
    opt.minimum = w.scrollBar()->minimum();
    opt.maximum = w.scrollBar()->maximum();
    opt.pageStep = w.scrollBar()->pageStep();
    opt.singleStep = w.scrollBar()->singleStep();
    opt.sliderPosition = opt.sliderValue = w.scrollBar()->value();
    QStyle* style = w.scrollBar()->style();
    const int handle = style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, w.scrollBar()).width();
    const int groove = style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, w.scrollBar()).width();
    // The handle's share is about pageStep / (maximum - minimum + pageStep). With a range of 1 to
    // 3, a page step of 1 gives 1/3, while 10 would give 10/12 and fail here.
    EXPECT_LT(handle, groove / 2) << handle << " of " << groove;
    EXPECT_EQ(text(w.label("LblSlabNo")), "بلاطة 1");
    // The signal of setValue runs its slots at once, so the labels can be checked without waiting
    // for events.
    w.scrollBar()->setValue(2);
    EXPECT_EQ(text(w.label("LblSlabNo")), "بلاطة 2");
    EXPECT_EQ(text(w.label("LblVP")), "200.0");
    w.okButton()->click();
}

TEST_F(Windows, LayoutFollowsTheSymmetryAndTheMethod) {
    // Heights and button positions are in twips. Each moment row shown adds 950 to the height and
    // 960 to the button's top: 2250, 3200, 4150 and 1320, 2280, 3240.
    struct Case {
        int sym, method, height, okTop;
        bool mx, my;
    };
    for (const Case& c : {Case{4, 4, 2250, 1320, false, false}, Case{2, 15, 3200, 2280, false, true},
                          Case{3, 4, 3200, 2280, true, false}, Case{1, 16, 4150, 3240, true, true}}) {
        SCOPED_TRACE("symmetry " + std::to_string(c.sym));
        slabOptions().ISymtery = c.sym;
        slabOptions().MethodNo = c.method;
        frmControl w(23, "x", step(1));
        runShown(w);
        EXPECT_EQ(w.height(), px(c.height));
        EXPECT_EQ(w.okButton()->y(), px(c.okTop));
        EXPECT_EQ(w.label("LblMXP")->isVisible(), c.mx);
        EXPECT_EQ(w.label("LblMYP")->isVisible(), c.my);
        if (c.sym == 2) {
            EXPECT_EQ(w.label("LblMYP")->y(), px(1560)) << "My in the place of Mx";
        }
        // The two methods in the table whose caption speaks of reactions instead of contact
        // pressures.
        const bool reactions = c.method == 15 || c.method == 16;
        EXPECT_EQ(text(w.label("LblTKontVL2")), reactions ? "مجموع ردود الأفعال" : "مجموع ضغوط التلامس");
        w.okButton()->click();
    }
}

TEST_F(Windows, ForceUnitScalesTheValues) {
    // SetUp does not reset the units, so this copy is put back at the end; otherwise later tests
    // would run in the changed unit.
    const UnitSettings saved = unitSettings();
    unitSettings().Unit_Force1Symb = "[MN]";
    unitSettings().Unit_Force1Factor = 0.001;
    frmControl w(21, "x", [](StepContext& ctx) {
        BasControl::ControlSums& s = BasControl::lastControlSums();
        s.resize(1);
        s.TotalLoad[1] = 12345;
        ctx.computationTime(std::chrono::steady_clock::now());
    });
    runShown(w);
    // 12345 * 0.001 = 12.345, shown with one decimal.
    EXPECT_EQ(text(w.label("LblVP")), "12.3");
    EXPECT_EQ(text(w.label("LblTKontVL3")), "[MN] =");
    w.okButton()->click();
    unitSettings() = saved;
}

TEST_F(Windows, FailedStepClosesTheWindowWithoutTheSums) {
    frmControl w(21, "x", [](StepContext& ctx) {
        solver::setExitState(SolvingState::ExitWithoutSaving);
        ctx.unload();
    });
    // Here the wait ends because the window closes, as the title checked below is not reached.
    runShown(w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(solver::exitState(), SolvingState::ExitWithoutSaving);
    EXPECT_NE(w.windowTitle().toStdString(), "اختبار الحل");
}

TEST_F(Windows, CancelDuringTheStepIsSeenAtTheNextPoll) {
    bool stopped = false;
    // The step needs the window, but is itself an argument of its constructor. The pointer is
    // filled before the window is shown, and so before the step runs.
    frmControl* window = nullptr;
    frmControl w(21, "x", [&](StepContext& ctx) {
        window->okButton()->click();  // the cancel button while the step runs
        // The click alone does not interrupt the step; it learns of the cancel from this return
        // value.
        stopped = ctx.activateDoEvents();
    });
    window = &w;
    runShown(w);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(solver::exitState(), SolvingState::ExitWithoutSaving);
}

TEST_F(Windows, NegativePressureQuestionShowsTheSums) {
    BasNegativePressur::NegativePressureSums s;
    s.NegativePressureCycles = 1;
    s.SumPositiveForces = 1500;
    s.SumNegativeForces = -25;
    s.NegativeForcePercent = 25.0 / 1500 * 100;
    s.ContactArea = 90;
    s.SeparationArea = 6;
    s.SeparationAreaPercent = 6.0 / 90 * 100;
    {
        frmNegativPressures d(s);
        EXPECT_EQ(text(d.label("lblNegativPressures")), "ظهر ضغوط تلامس سالبة.");
        EXPECT_EQ(text(d.label("lblQpos")), "1500.0");
        EXPECT_EQ(text(d.label("lblQneg")), "-25.0");
        EXPECT_EQ(text(d.label("lblNeqPrcent")), "1.67");
        EXPECT_EQ(text(d.label("lblApos")), "90.00");
        EXPECT_EQ(text(d.label("lblNeAPrcent")), "6.67");
        // An unanswered question leaves the shared answer at No.
        EXPECT_FALSE(ClsKalder::chooseControl);
    }
    s.NegativePressureCycles = 2;
    s.SumPositiveForces = 0;
    // With no positive force there is no ratio to form, so the percentage is given as zero.
    s.NegativeForcePercent = 0;
    const UnitSettings saved = unitSettings();
    unitSettings().Unit_Length1Factor = 100;  // centimetres
    frmNegativPressures d(s);
    EXPECT_EQ(text(d.label("lblNegativPressures")), "ظهر ضغوط تلامس سالبة. مرة أُخرى.");
    EXPECT_EQ(text(d.label("lblNeqPrcent")), "0.00");
    // 90 * 100 * 100 = 900000.
    EXPECT_EQ(text(d.label("lblApos")), "900000.00") << "areas scale with the square of the length factor";
    EXPECT_EQ(text(d.label("lblNeAPrcent")), "6.67") << "ratios do not scale";
    unitSettings() = saved;
}

TEST_F(Windows, NegativePressureAnswers) {
    BasNegativePressur::NegativePressureSums s;
    {
        frmNegativPressures d(s);
        d.show();
        d.yesButton()->click();
        EXPECT_TRUE(d.chooseControl());
        // The answer is kept in the dialog and also in the shared flag.
        EXPECT_TRUE(ClsKalder::chooseControl);
    }
    {
        frmNegativPressures d(s);
        d.show();
        d.noButton()->click();
        EXPECT_FALSE(d.chooseControl());
    }
    {
        frmNegativPressures d(s);
        d.show();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
        // A plain QDialog would be rejected by Esc, so this checks that the key is handled
        // differently.
        EXPECT_TRUE(d.isVisible()) << "Esc shows the help and keeps the question";
        EXPECT_EQ(helpTitles_, std::vector<std::string>{"ضغوط تلامس سالبة"});
        EXPECT_NE(ClsKalder::HelpText.find("شد أسفل البلاطة"), std::string::npos);
        d.close();
        EXPECT_FALSE(d.chooseControl()) << "the close box answers No";
    }
    // Shown modally, the question is answered by code.
    frmNegativPressures d(s);
    // exec() blocks, so the click is queued beforehand and fires once the dialog's own event loop
    // runs.
    QTimer::singleShot(0, &d, [&d] { d.yesButton()->click(); });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_TRUE(d.chooseControl());
}
