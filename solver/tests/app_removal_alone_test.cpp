// The solver started as its main starts it on a raft whose corner lifts off
// soil that carries no tension: calculate-all from the calculations bar
// removes the tension in rounds (each question answered Yes, as the dialog's
// OK); then the band solution and the results, clicked alone on the unchanged
// folder, are not refused and leave every file as calculate-all left it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <unistd.h>

#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"
#include "solver/tests/support/lifting_raft.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {


std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> all;
    for (const auto& f : fs::directory_iterator(dir)) {
        std::ifstream in(f.path(), std::ios::binary);
        all[f.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
}

bool checked(frmSolver& window, int item) {
    KalTBar::Menu& m = window.menu();
    return m.MenuItemChecked(m.MenuItemIndex(QString("MnuBerechnung(%1)").arg(item)));
}

TEST(SolverRemovalAlone, TheSolutionAndTheResultsClickedAloneKeepTheRemovedState) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_removal_alone_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    const fs::path project = solvertest::writeRaft(dir / "raft");
    static int argc = 1;
    static char name[] = "vornasolverqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // Messages recorded and closed, the iteration settings and every window's
    // OK ("نعم": the removal question's Yes, the check window's close) taken.
    std::vector<std::string> messages;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] { solvertest::answerRunWindow(messages); });
    answer.start(20);
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile(project.string());
        ASSERT_EQ(solverProject().Proda, "WINKLER");

        QAction* all = window.navBar(1).hWnd()->actions().value(0);
        ASSERT_NE(all, nullptr);
        all->trigger();
        EXPECT_TRUE(messages.empty()) << messages.front();
        ASSERT_TRUE(checked(window, solver::kCalculateAllItem));
        const auto whole = contents(project.parent_path());
        // The corner lifted: the removal set moduli of subgrade reaction to zero.
        ASSERT_TRUE(whole.count("WINKLER.PW1"));
        std::istringstream moduli(whole.at("WINKLER.PW1"));
        int lifted = 0;
        for (double k; moduli >> k;) lifted += k == 0;
        ASSERT_GT(lifted, 0);

        for (int item : {15, 21}) {
            SCOPED_TRACE("step " + std::to_string(item));
            messages.clear();
            vorna_test::clickMenuItem(window, "MnuBerechnung(" + std::to_string(item) + ")");
            EXPECT_TRUE(messages.empty()) << messages.front();
            EXPECT_TRUE(checked(window, item));
        }
        const auto after = contents(project.parent_path());
        for (const auto& [file, text] : whole) {
            ASSERT_TRUE(after.count(file)) << file << " was removed";
            // The record says when the steps ran, which the steps alone change.
            if (file == "WINKLER.PDG") continue;
            EXPECT_EQ(after.at(file), text) << file;
        }
        EXPECT_EQ(after.size(), whole.size());
    }
    answer.stop();
    fs::remove_all(dir);
}

}  // namespace
