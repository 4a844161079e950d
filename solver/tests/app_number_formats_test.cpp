// The solver started as its main starts it, as an ordinary user starts the
// installed program: the number formats are those of the user's settings
// folder (where the data editor writes NOFORMAT), not a copy left beside the
// program nor the defaults; the check window of calculate-all shows its sums
// with them, the moment sums as well.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/gui/frm_solver.h"
#include "solver/results_gui/frm_control.h"
#include "solver/tests/support/example_projects.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

std::string noformat(const std::vector<const char*>& lines) {
    std::string text;
    for (const char* l : lines) text += std::string(l) + "\r\n";
    return text;
}

// Decimals after the point of a shown number ("1234.567" -> 3), -1 without one.
int decimals(const std::string& shown) {
    const size_t point = shown.find_last_of(".,");
    return point == std::string::npos ? -1 : static_cast<int>(shown.size() - point - 1);
}

TEST(SolverNumberFormats, TheCheckWindowShowsTheFormatsOfTheUsersFolder) {
    // beside the program two decimals for the loads, in the user's folder three
    vorna_test::ReadOnlyProgramFolder folder(
        "solver_formats", {{"NOFORMAT", noformat({"0.00", "0.00", "0.00", "0.0", "0.0", "0.0", "0.0", "0.00",
                                                  "0.00", "0.0000", "0.0000000", "0.0000", "0.00", "0.00",
                                                  "0.00", "0.0"})}});
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    std::ofstream(folder.user() / "NOFORMAT", std::ios::binary)
        << noformat({"0.000", "0.0000", "0.000", "0.0", "0.0", "0.0", "0.0", "0.00", "0.00", "0.0000",
                     "0.0000000", "0.0000", "0.00", "0.00", "0.00", "0.0"});
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    numberFormats() = NumberFormats::defaults();
    const fs::path project = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft",
                                                folder.root() / "raft") /
                             "RAFT.PO1";
    // The check window's sums read as shown, before its OK ("نعم") is pressed.
    std::vector<std::string> sums;
    std::vector<std::string> messages;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* control = qobject_cast<frmControl*>(QApplication::activeModalWidget()))
            if (solvertest::offeredYes())
                for (const char* name : {"LblVP", "LblVQ", "LblMXP", "LblMXQ", "LblMYP", "LblMYQ"})
                    if (control->label(name) && !control->label(name)->text().isEmpty())
                        sums.push_back(control->label(name)->text().toStdString());
        solvertest::answerRunWindow(messages);
    });
    answer.start(10);
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        EXPECT_EQ(numberFormats().format[0], "0.000") << "read at start from the user's folder";
        window.openProjectFile(project.string());
        ASSERT_EQ(solverProject().Proda, "RAFT");
        QAction* all = window.navBar(1).hWnd()->actions().value(0);
        ASSERT_NE(all, nullptr);
        all->trigger();
        EXPECT_TRUE(messages.empty()) << messages.front();
        window.close();
    }
    answer.stop();
    ASSERT_FALSE(sums.empty()) << "the check window was not shown";
    // Forces and moments alike in the loads format: a moment sum that is
    // round-off beside the loads is a plain zero, never an exponent.
    EXPECT_GT(sums.size(), 2u) << "the moment sums shown";
    for (const std::string& s : sums) {
        EXPECT_EQ(decimals(s), 3) << "\"" << s << "\"";
        EXPECT_EQ(s.find_first_of("Ee"), std::string::npos) << "\"" << s << "\"";
    }
}

}  // namespace
