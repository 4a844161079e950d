// The solver started as its main starts it, on every example: the window of
// every step the project offers is wide enough for its whole title, in the
// title bar's font, at each stage of its layout (opened, first stage, end).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include "platform/qt/qt_wait_window.h"
#include <QPushButton>
#include <QTimer>

#include <filesystem>

#include <unistd.h>

#include "platform/qt/qt_window_title.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_calculation.h"
#include "solver/gui/frm_solver.h"
#include "solver/iteration_gui/frm_iteration.h"
#include "solver/loadvector_gui/frm_load_vector.h"
#include "solver/results_gui/frm_control.h"
#include "solver/tests/support/example_projects.h"

namespace fs = std::filesystem;

namespace {

using solvertest::exampleProjects;

// The room the title has: the window's width less the bar's icon and buttons.
void expectTitleFits(const QWidget& w, const std::string& where) {
    const QString title = w.windowTitle();
    // An empty title has zero width and would pass the check below unseen. The fatal assertion
    // leaves only this helper; the caller goes on to its next stage.
    ASSERT_FALSE(title.isEmpty()) << where;
    QFont plainFont = QApplication::font();
    plainFont.setBold(false);
    // The wider of the two fonts counts, so the title has to fit whether it is drawn in the title
    // bar's font or in the application's font without bold.
    const int text = std::max(QFontMetrics(plat::titleBarFont()).horizontalAdvance(title),
                              QFontMetrics(plainFont).horizontalAdvance(title));
    // Equality passes: a 400 px window with a reserve of 100 px would take a title of 300 px, but
    // not one of 301 px.
    EXPECT_LE(text, w.width() - plat::kTitleBarReserve)
        << where << ": \"" << title.toStdString() << "\" needs " << text << " px, the window is " << w.width();
}

TEST(SolverStepTitles, EveryStepWindowOfEveryExampleFitsItsTitle) {
    // The process id keeps runs at the same time in separate folders; the removal clears what an
    // earlier run with the same id left behind.
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_step_titles_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    // QApplication keeps references to argc and argv, so they must live at least as long as it
    // does.
    static int argc = 1;
    static char name[] = "vornasolverqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // An ended window waits for its OK ("نعم"): it is pressed.
    QTimer answer;
    // exec() blocks the test in its own event loop, so the click has to come from a timer that
    // fires inside that loop.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QPushButton* b = solvertest::offeredYes()) b->click();
    });
    answer.start(20);
    const std::vector<fs::path> projects = exampleProjects();
    // With too few examples the loop below would check little or nothing and still pass.
    ASSERT_GE(projects.size(), 8u);
    {
        // This block ends the program's window before the timer stops and the folder is removed.
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        int windows = 0;
        for (const fs::path& project : projects) {
            SCOPED_TRACE(project.string());
            const fs::path copy = dir / project.parent_path().filename();
            fs::create_directories(copy);
            // copy_file takes regular files only, so an example folder must hold no subfolders.
            // Overwriting lets two projects of one folder share a copy.
            for (const auto& f : fs::directory_iterator(project.parent_path()))
                fs::copy_file(f.path(), copy / f.path().filename(), fs::copy_options::overwrite_existing);
            window.openProjectFile((copy / project.filename()).string());
            ASSERT_EQ(solverProject().Proda, project.stem().string());
            for (int k = 0; k < solver::kSeparatorItem; ++k) {
                if (!window.item("MnuBerechnung(" + std::to_string(k) + ")")->isVisible()) continue;
                const std::string where = project.stem().string() + " step " + std::to_string(k);
                // The stages of the window's own layout, the step itself left out.
                auto run = [&](StepContext& ctx) {
                    // The step's dialog is already modal when it calls this, so it is the active
                    // modal window. A failed assertion leaves only this lambda, and the window is
                    // then not counted.
                    QWidget* w = QApplication::activeModalWidget();
                    ASSERT_NE(w, nullptr) << where;
                    expectTitleFits(*w, where + " opened");
                    ctx.firstStepSetting("1", 10);
                    expectTitleFits(*w, where + " first stage");
                    // A window without its own progress shows the common wait window.
                    for (QWidget* top : QApplication::topLevelWidgets())
                        if (qobject_cast<FrmWaitMessage*>(top) && top->isVisible())
                            expectTitleFits(*top, where + " wait window");
                    ctx.computationTime(std::chrono::steady_clock::now());
                    expectTitleFits(*w, where + " ended");
                    ++windows;
                };
                const std::string caption = solver::menuStepCaption(k);
                solverProject().CalculateAllRunning = true;  // each window closes once its step ended
                switch (solver::stepWindowKind(k)) {
                    case solver::StepWindowKind::LoadVector: {
                        frmLoadVector dialog(caption, run, &window);
                        dialog.exec();
                        break;
                    }
                    case solver::StepWindowKind::Iteration: showIterationWindow(k, caption, run, &window); break;
                    case solver::StepWindowKind::Control: showControlWindow(k, caption, run, &window); break;
                    default: {
                        frmCalculation dialog(k, caption, run, &window);
                        dialog.exec();
                        break;
                    }
                }
                // The state is shared by the steps, so it is put back before the next window
                // opens.
                solver::setExitState(SolvingState::StartSolving);
            }
        }
        // Only windows that came through all stages count; 41 is the least that passes, so steps
        // silently skipped show up here.
        EXPECT_GT(windows, 40);
    }
    answer.stop();
    // A fatal assertion in the test body returns before this line and leaves the folder on disk.
    fs::remove_all(dir);
}

}  // namespace
