// The solver started as its main starts it, on a fresh copy of the piled-raft
// example: the nonlinear piled-raft analysis run alone before the steps it
// reads from is refused before it asks anything, naming the missing file and
// the step that writes it; calculate-all on the same window then runs every
// offered step. After it, a step alone whose file the nonlinear analysis
// wrote last is refused; the steps clicked in order run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <set>

#include <unistd.h>

#include "analysis/progress/vorna_solver_class.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"
#include "testing/program_start.h"
#include "testing/shown_text.h"

namespace fs = std::filesystem;

namespace {

using solvertest::filesOf;

using vorna_test::plain;

bool checked(frmSolver& window, int item) {
    KalTBar::Menu& m = window.menu();
    return m.MenuItemChecked(m.MenuItemIndex(QString("MnuBerechnung(%1)").arg(item)));
}

TEST(SolverStepAlone, AStepBeforeItsInputsIsRefusedAndCalculateAllRunsEveryStep) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_step_alone_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft", dir / "piled_raft");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    static int argc = 1;
    static char name[] = "vornasolverqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // The modal windows are answered as a user answers them: messages and the
    // iteration settings with OK, a step window once its OK ("نعم") is offered.
    std::vector<std::string> messages;
    int iterationDialogs = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            messages.push_back(plain(box->text()));
            box->done(QMessageBox::Ok);
        } else if (auto* it = qobject_cast<FrmIterPara*>(w)) {
            ++iterationDialogs;
            it->cmdOk->click();
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && solvertest::isYes(*b)) {
                    b->click();
                    break;
                }
        }
    });
    answer.start(20);
    const fs::path folder = dir / "piled_raft";
    const std::string project = (folder / "PILED.PO1").string();
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile(project);
        ASSERT_EQ(solverProject().Proda, "PILED");
        ASSERT_TRUE(window.item("MnuBerechnung(20)")->isVisible());
        const std::set<std::string> before = filesOf(folder);

        messages.clear();
        vorna_test::clickMenuItem(window, "MnuBerechnung(20)");
        EXPECT_EQ(iterationDialogs, 0) << "refused before it asks anything";
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find((folder / "PILED.PL4").string()), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(solver::titleStepCaption(0)), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(solver::titleStepCaption(solver::kCalculateAllItem)), std::string::npos);
        EXPECT_FALSE(checked(window, 20));
        EXPECT_EQ(filesOf(folder), before) << "nothing written";

        // After the load vector alone, the moduli of the solution are missing.
        messages.clear();
        vorna_test::clickMenuItem(window, "MnuBerechnung(0)");
        EXPECT_TRUE(checked(window, 0));
        messages.clear();
        vorna_test::clickMenuItem(window, "MnuBerechnung(20)");
        EXPECT_EQ(iterationDialogs, 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find((folder / "PILED.PW1").string()), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(solver::titleStepCaption(13)), std::string::npos) << messages[0];

        // Calculate-all from the calculations bar runs every offered step.
        messages.clear();
        QAction* all = window.navBar(1).hWnd()->actions().value(0);
        ASSERT_NE(all, nullptr);
        all->trigger();
        EXPECT_EQ(iterationDialogs, 1);
        EXPECT_TRUE(messages.empty()) << messages.front();
        const auto offered = solver::offeredSteps(slabOptions(), true);
        for (int k = 0; k < solver::kSeparatorItem; ++k)
            EXPECT_EQ(checked(window, k), offered[static_cast<size_t>(k)]) << k;
        EXPECT_TRUE(checked(window, solver::kCalculateAllItem));
        EXPECT_TRUE(fs::exists(folder / "PILED.PEI"));

        // The piles' start alone would stand under the nonlinear results it
        // led to: refused before it asks or writes anything, naming the file
        // and the step to run first. Clicked one by one in order from there,
        // every step runs, the iteration asking once.
        const auto whole = solvertest::contentsOf(folder);
        messages.clear();
        iterationDialogs = 0;
        vorna_test::clickMenuItem(window, "MnuBerechnung(5)");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find((folder / "PILED.PEI").string()), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("بدءاً من \"" + solver::titleStepCaption(0) + "\""), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(solver::titleStepCaption(20)), std::string::npos) << messages[0];
        EXPECT_TRUE(solvertest::contentsOf(folder) == whole) << "a refusal wrote";
        for (int k = 0; k < solver::kSeparatorItem; ++k) {
            if (!offered[static_cast<size_t>(k)]) continue;
            messages.clear();
            vorna_test::clickMenuItem(window, "MnuBerechnung(" + std::to_string(k) + ")");
            EXPECT_TRUE(messages.empty()) << k << ": " << messages.front();
            EXPECT_TRUE(checked(window, k)) << k;
        }
        EXPECT_EQ(iterationDialogs, 1);
        auto now = solvertest::contentsOf(folder), expected = whole;
        now.erase("PILED.PDG");
        expected.erase("PILED.PDG");
        EXPECT_TRUE(now == expected) << "the steps in order give the whole run's files";
    }
    answer.stop();
    fs::remove_all(dir);
}

}  // namespace
