// The load-vector window runs the executor it is given, serves it as the
// slab loop's host and is mirrored right to left.
#include <gtest/gtest.h>

#include "common/core/user_error_detail.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "analysis/services/vorna_class.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "solver/core/solver_state.h"
#include "solver/loadvector/load_vector_step.h"
#include "solver/loadvector_gui/frm_load_vector.h"

namespace {

constexpr double kTwip = 1.0 / 15;
// The cast cuts off the fraction: 1600 twips are 106.67 pixels and give 106, not 107.
int px(int twips) { return int(twips * kTwip); }

// Runs act on the window once the condition holds, looking again every few
// milliseconds until it does (the look dies with the window).
void whenReady(frmLoadVector& w, std::function<bool()> ready, std::function<void()> act) {
    auto* timer = new QTimer(&w);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, act] {
        // ready and act are copied into the lambda, but what they capture by reference must stay
        // alive until exec() has returned.
        if (!ready()) return;
        // Without the stop, a later tick could run act again, for instance pressing OK on the
        // summary that follows.
        timer->stop();
        act();
    });
    timer->start();
}

// Gives null if the window has no button of that object name.
QPushButton* button(frmLoadVector& w, const char* name) { return w.findChild<QPushButton*>(name); }

// Makes an outcome that offers both extra buttons, so one summary is enough to check the place of
// each.
BasLoadVector::SlabOutcome outcomeWith(const std::string& text) {
    BasLoadVector::SlabOutcome o;
    o.summary.LoadSummaryText = text;
    o.summary.upliftVisible = true;
    o.summary.overburdenVisible = true;
    // With false the overburden button stands at its own design place, which the layout test
    // computes apart from that of the uplift button.
    o.summary.overburdenAtUpliftPlace = false;
    return o;
}

// Each test starts with an empty project and the state StartSolving; messages go to the scripted
// interaction.
class LoadVectorWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "gui_test";
        static char* argv[] = {arg0, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        solverProject() = SolverProjectState{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    // Must stay ahead of scope_, which is built from it and must be gone before it.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(LoadVectorWindow, RunsTheExecutorWithItselfAsContext) {
    const StepContext* seen = nullptr;
    bool host = false;
    int item = -1;
    frmLoadVector w(solver::menuStepCaption(0), [&](StepContext& ctx) {
        // Only the address is kept; comparing it with &w later shows that the executor got the
        // window itself and not some other context.
        seen = &ctx;
        item = ctx.item();
        // A cast across the class tree: the same object has to be both the StepContext and the
        // LoadVectorHost.
        host = dynamic_cast<loadvector::LoadVectorHost*>(&ctx) != nullptr;
        ctx.computationTime(std::chrono::steady_clock::now());
    });
    EXPECT_FALSE(w.windowTitle().contains('&'));
    w.exec();
    EXPECT_EQ(seen, &w);
    EXPECT_EQ(item, 0);
    EXPECT_TRUE(host);
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::EndSolving);
    EXPECT_TRUE(w.unloaded()) << "the window closes itself after the step";
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(LoadVectorWindow, SummaryOfTheExecutorWaitsForYesInTheMirroredLayout) {
    bool confirmed = false;
    frmLoadVector w(solver::menuStepCaption(0), [&](StepContext& ctx) {
        auto* host = dynamic_cast<loadvector::LoadVectorHost*>(&ctx);
        // A failed ASSERT returns from this lambda only, which ends the step; the test body goes
        // on after exec().
        ASSERT_NE(host, nullptr);
        host->slabStarts(1, 1);
        ctx.showWaitText("تجميع متجه الأحمال!");
        // Blocks until the summary is answered and returns true for yes, so the executor is still
        // running while the watcher reads the window.
        confirmed = host->confirmSummary(1, 1, outcomeWith("the summary"));
        // This executor reports no computation time, so it sets the finished state itself.
        VORNAClass::Exitcontrol = SolvingState::EndSolving;
    });
    EXPECT_EQ(w.layoutDirection(), Qt::RightToLeft);
    // The wait view: the button inside the window, centred.
    QPushButton* ok = button(w, "CmdOK");
    EXPECT_TRUE(w.rect().contains(ok->geometry())) << "cancel is reachable while the step runs";
    // One pixel of play for the rounding of the two halves.
    EXPECT_LE(std::abs(ok->geometry().center().x() - w.width() / 2), 1);

    QString text, okText;
    QRect okPlace, helpPlace, upliftPlace, overburdenPlace, framePlace;
    whenReady(
        w, [&] { return w.findChild<QGroupBox*>("fraResult")->isVisible(); },
        [&] {
            // Text and places are copied while the summary is on screen, since the click at the
            // end lets the window close.
            text = w.findChild<QPlainTextEdit*>("txtResult")->toPlainText();
            okText = ok->text();
            okPlace = ok->geometry();
            helpPlace = button(w, "CmdHelp")->geometry();
            upliftPlace = button(w, "cmdUplift")->geometry();
            overburdenPlace = button(w, "cmdOverburden")->geometry();
            framePlace = w.findChild<QGroupBox*>("fraResult")->geometry();
            EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving) << "the last slab waits at 0";
            ok->click();
        });
    w.exec();
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(text, "the summary");
    EXPECT_EQ(okText, "&نعم");
    // Design places from the left (OK 5520, help 6960, uplift 120, overburden
    // 2160, frame 120 in a width of 8370) mirrored to the right.
    EXPECT_EQ(okPlace.x(), px(8370 - 5520 - 1250));
    // A mirrored place is total width minus left place minus own width: 8370 - 6960 - 1250 = 160
    // twips, which px turns into 10.
    EXPECT_EQ(helpPlace.x(), px(8370 - 6960 - 1250));
    EXPECT_EQ(upliftPlace.x(), px(8370 - 120 - 1935));
    EXPECT_EQ(overburdenPlace.x(), px(8370 - 2160 - 1845));
    EXPECT_EQ(framePlace.x(), px(8370 - 120 - 8055));
    EXPECT_GT(okPlace.x(), helpPlace.x()) << "yes stands right of help when mirrored";
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::EndSolving);
}

TEST_F(LoadVectorWindow, SlabsOfASystemPauseBetweenTheirSummaries) {
    // Two slabs run in one executor call; what each confirmation returned and the title each slab
    // gave the window are collected here.
    std::vector<bool> answers;
    std::vector<QString> titles;
    frmLoadVector w(solver::menuStepCaption(0), [&](StepContext& ctx) {
        auto* host = dynamic_cast<loadvector::LoadVectorHost*>(&ctx);
        for (int i = 1; i <= 2; ++i) {
            host->slabStarts(i, 2);
            // Read straight after slabStarts, which puts the slab's number into the title.
            titles.push_back(w.windowTitle());
            answers.push_back(host->confirmSummary(i, 2, outcomeWith("slab " + std::to_string(i))));
            // Puts the state back, so that slab 2 starts from StartSolving whatever the
            // confirmation of slab 1 left behind.
            VORNAClass::Exitcontrol = SolvingState::StartSolving;
        }
        VORNAClass::Exitcontrol = SolvingState::EndSolving;
    });
    std::vector<SolvingState> waiting;
    // Held in a named std::function because it calls itself from its own act; it is captured by
    // reference and must outlive exec().
    std::function<void()> confirmNext = [&] {
        whenReady(
            w,
            [&] {
                // Each line as the rule of mixed lines shows it.
                const QString expected =
                    QString::fromStdString(plat::displayLine("slab " + std::to_string(waiting.size() + 1)));
                // The text is compared as well, since the view of slab 1 may still stand when the
                // second watcher is armed. With one entry in waiting the expected text is "slab
                // 2", so the old summary does not match.
                return button(w, "CmdHelp")->isVisible() &&
                       w.findChild<QPlainTextEdit*>("txtResult")->toPlainText() == expected;
            },
            [&] {
                // The state is taken before the click, because the answer may change it.
                waiting.push_back(VORNAClass::Exitcontrol.state());
                button(w, "CmdOK")->click();
                // Arms a new watcher for slab 2 and stops there: after the second entry the size
                // is 2.
                if (waiting.size() < 2) confirmNext();
            });
    };
    confirmNext();
    w.exec();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1].toStdString(), "متجه أحمال البلاطة 2");
    ASSERT_EQ(waiting.size(), 2u);
    // After slab 1 of 2 more work follows, so its summary waits in MakePause; the last one waits
    // in StartSolving.
    EXPECT_EQ(waiting[0], SolvingState::MakePause);
    EXPECT_EQ(waiting[1], SolvingState::StartSolving);
}

TEST_F(LoadVectorWindow, CancelReachesTheExecutorAtItsNextPoll) {
    bool stopped = false, polling = false;
    frmLoadVector w(solver::menuStepCaption(0), [&](StepContext& ctx) {
        polling = true;
        // The turn limit makes a lost cancel end as a failed check instead of an endless loop.
        for (long turn = 0; turn < 10000000 && !stopped; ++turn) stopped = ctx.activateDoEvents();
        if (!stopped) ctx.computationTime(std::chrono::steady_clock::now());
    });
    // The executor holds the thread while it loops, so this watcher gets its turn inside
    // activateDoEvents; the polling flag keeps the click from coming before the step.
    whenReady(w, [&] { return polling; }, [&] { button(w, "CmdOK")->click(); });
    w.exec();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::ExitWithoutSaving);
    EXPECT_TRUE(w.unloaded());
}

TEST_F(LoadVectorWindow, AnEscapedErrorIsReportedAndEndsTheStep) {
    frmLoadVector w(solver::menuStepCaption(0), [](StepContext&) { throw std::runtime_error("broken input"); });
    w.exec();
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::ExitWithoutSaving);
    // back() on an empty list is undefined, so the test stops here if no message came.
    ASSERT_FALSE(ui_.messages().empty());
    // an English text of the code reaches the user as the Arabic kind of error
    const std::string& text = ui_.messages().back().text;
    EXPECT_EQ(text.find("broken input"), std::string::npos) << text;
    EXPECT_TRUE(ClsKalderText::IsUserText(text)) << text;
}

}  // namespace

#ifdef VORNA_HAVE_KALLIB_DIALOGS
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

#include "common/dialogs/dialog_hooks.h"
#include "common/dialogs/frm_grid_input.h"
#include "platform/core/bidi.h"
#include "program_common/units/bas_units.h"

// Stands outside the unnamed namespace because the includes above it must not fall inside one; the
// fixture is still visible in the same translation unit.
TEST_F(LoadVectorWindow, OverburdenViewerIsTheCommonTableWithItsButtonsAndUnits) {
    // Puts in the hooks of the table dialog, which the cast to FrmGridInput below relies on.
    installGridInputHooks();
    namespace fs = std::filesystem;
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("lv_viewer_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream pc7(dir / "S.PC7", std::ios::binary);
        // Ten lines come ahead of the overburden values; the two values after them are the ones
        // that must turn up as table rows.
        for (int i = 0; i < 10; ++i) pc7 << "0\r\n";
        pc7 << "1.5\r\n-2.25\r\n";
    }
    solverProject().DataDir = dir.string() + "/";
    // Slabs count from 1, so place 0 holds a filler and slab 1 is "S", which leads to the file
    // S.PC7.
    solverProject().SlabNames = {"", "S"};
    // Units and number formats are shared state; the expected heading unit and the one decimal in
    // the cells depend on these defaults.
    unitSettings() = ClsKalder::DefaultUnits();
    numberFormats() = NumberFormats::defaults();
    std::string title, heading, rowHeading, summary;
    std::vector<std::string> buttons, cells;
    bool editable = false;
    frmLoadVector w(solver::menuStepCaption(0), [&](StepContext& ctx) {
        auto* host = dynamic_cast<loadvector::LoadVectorHost*>(&ctx);
        host->slabStarts(1, 1);
        host->confirmSummary(1, 1, outcomeWith("موجز التحميل\r\n\r\nمجموع Mx من الأحمال   Mx   [كن.م] = -3500.0\r\n"));
        VORNAClass::Exitcontrol = SolvingState::EndSolving;
    });
    whenReady(
        w, [&] { return w.findChild<QGroupBox*>("fraResult")->isVisible(); },
        [&] {
            summary = w.findChild<QPlainTextEdit*>("txtResult")->toPlainText().toStdString();
            // Queued before the button is pressed: the click below blocks in the modal table
            // dialog, and this call runs inside that dialog's event loop.
            QTimer::singleShot(0, [&] {
                auto* grid = qobject_cast<FrmGridInput*>(QApplication::activeModalWidget());
                if (!grid) {
                    ADD_FAILURE() << "no table dialog";
                    return;
                }
                title = grid->windowTitle().toStdString();
                QTableWidget* t = grid->GrdInput;
                // A header or cell without an item is read as an empty text, so a missing one
                // fails the comparison instead of crashing.
                heading = t->horizontalHeaderItem(0) ? t->horizontalHeaderItem(0)->text().toStdString() : "";
                rowHeading = grid->findChild<QLabel*>("cornerLabel")->text().toStdString();
                for (int r = 0; r < t->rowCount(); ++r) cells.push_back(t->item(r, 0) ? t->item(r, 0)->text().toStdString() : "");
                // Cells are edited in the text box that the table dialog lays over them.
                editable = grid->findChild<QLineEdit*>("txtInput") != nullptr && t->isEnabled();
                // The order of this list fixes the order of the names compared below; hidden
                // buttons are left out.
                for (QPushButton* b : {grid->cmdOK, grid->CmdCancel, grid->cmdInsert, grid->cmdDelete, grid->cmdHelp})
                    if (b && b->isVisible()) buttons.push_back(b->objectName().toStdString());
                // Closes the table, so the blocked click on cmdOverburden returns and the summary
                // can then be answered.
                grid->CmdCancel->click();
            });
            button(w, "cmdOverburden")->click();
            button(w, "CmdOK")->click();
        });
    w.exec();
    fs::remove_all(dir);
    EXPECT_EQ(title, "ضغوط الـعبء");
    EXPECT_EQ(heading, "ضغط\nعبء\nQv\n" + BasUnits::GetUnitSymbol(0));
    EXPECT_NE(heading.find("[كن/م2]"), std::string::npos);
    EXPECT_EQ(rowHeading, "جسة\nرقم\nI\n[-]");
    // The ten leading zeros are no rows, and -2.25 is shown with one decimal as -2.3, the half
    // rounded away from zero.
    EXPECT_EQ(cells, (std::vector<std::string>{"1.5", "-2.3"}));
    EXPECT_TRUE(editable);
    EXPECT_EQ(buttons, (std::vector<std::string>{"cmdOK", "CmdCancel", "cmdInsert", "cmdDelete", "cmdHelp"}));
    // The summary line keeps its signed value in order inside the Arabic line.
    EXPECT_NE(summary.find(plat::isolateLtr("-3500.0")), std::string::npos);
}
#endif

namespace {

// The summary's mixed lines by the one rule: the formula of the total load
// reads in order inside its Arabic line, as the rule lays it out.
TEST_F(LoadVectorWindow, SummaryLinesFollowTheRuleOfMixedLines) {
    const std::string line = "الأحمال الكلية (P) = Pe + Pa - Pw";
    QString text;
    frmLoadVector w(solver::menuStepCaption(0), [&](StepContext& ctx) {
        auto* host = dynamic_cast<loadvector::LoadVectorHost*>(&ctx);
        ASSERT_NE(host, nullptr);
        host->slabStarts(1, 1);
        // Must be queued before confirmSummary, which blocks; the call runs once confirmSummary
        // lets events through, when the text is already in place.
        QTimer::singleShot(0, [&] {
            text = w.findChild<QPlainTextEdit*>("txtResult")->toPlainText();
            if (QPushButton* ok = w.findChild<QPushButton*>("CmdOK")) ok->click();
        });
        host->confirmSummary(1, 1, outcomeWith(line + "\r\nQw = 12.5 [kN]"));
        VORNAClass::Exitcontrol = SolvingState::EndSolving;
    });
    w.exec();
    const std::string shown = text.toStdString();
    // The summary comes with "\r\n", while the text box gives back "\n"; each line goes through
    // displayLine on its own.
    EXPECT_EQ(shown, plat::displayLine(line) + "\n" + plat::displayLine("Qw = 12.5 [kN]"));
    // The formula is one isolated run: its brackets cannot trade places with the Arabic words.
    EXPECT_NE(shown.find(plat::isolateLtr("(P) = Pe + Pa - Pw")), std::string::npos) << shown;
}

}  // namespace
