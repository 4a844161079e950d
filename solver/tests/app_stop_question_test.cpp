// The solver started as its main starts it, on a copy of the nonlinear-raft
// example in every unit: after calculate-all and the steps before it, the nonlinear analysis clicked
// alone and ended with Stop asks in Arabic, naming the cycle and the change in
// the user's length unit as its grid shows it, and its end layout names the
// end of the iteration; the window reads right to left. While the stop waits
// for the end of its cycle the pointer is the hourglass, normal again for the
// question and after the end.
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/progress/vorna_solver_class.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/gui/frm_solver.h"
#include "solver/iteration_gui/frm_iteration.h"
#include "solver/tests/support/example_projects.h"
#include "platform/core/paths.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"
#include "testing/shown_text.h"

namespace fs = std::filesystem;

namespace {

using vorna_test::plain;

struct Family {
    const char* name;
    int length1, length2, force1, force2;
    double perMetre;  // the first length unit per metre
    const char* symbol;
};

struct Stopped {
    bool offered = false;
    std::vector<std::pair<std::string, std::string>> boxes;  // title, text
    std::string endText, head, firstChange;
    std::vector<std::string> misplaced;  // of the running layout
    // The pointer: the hourglass missing while "please wait" is shown, or left on at the question or the end.
    std::vector<std::string> pointer;
};

bool hourglass() {
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

// Calculate-all, the steps before the nonlinear analysis clicked alone, then
// the nonlinear analysis clicked alone and stopped at its first chance, in a new start-up of the program with the units of `u`.
Stopped stopNonlinear(QApplication& app, const fs::path& dir, const Family& u) {
    const fs::path settings = dir / u.name / "settings";
    fs::create_directories(settings);
    plat::setUserSettingsFolder(settings.string() + "/");
    vorna_test::setAllUnitsInDataEditor(u.length1, u.length2, u.force1, u.force2);
    const fs::path folder = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "nonlinear_raft",
                                               dir / u.name / "nonlinear_raft");
    Stopped r;
    bool stopping = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (stopping && hourglass()) r.pointer.push_back("hourglass at the question");
            r.boxes.emplace_back(plain(box->windowTitle()), plain(box->text()));
            box->done(QMessageBox::Ok);
        } else if (auto* it = qobject_cast<FrmIterPara*>(w)) {
            it->cmdOk->click();
        } else if (auto* iter = qobject_cast<frmIteration*>(w); iter && stopping) {
            auto* stop = iter->findChild<QPushButton*>("cmdStop");
            auto* ok = iter->findChild<QPushButton*>("CmdOK");
            auto* grid = iter->findChild<QTableWidget*>("GrdIterProcess");
            auto* flashing = iter->findChild<QLabel*>("LblFlashing");
            if (r.offered && flashing->isVisible() && plain(flashing->text()) == "من فضلك انتظر!" && !hourglass())
                r.pointer.push_back("no hourglass while the stop waits");
            if (!r.offered && stop->isVisible() && stop->isEnabled() && grid->rowCount() > 0) {
                r.offered = true;
                r.head = plain(grid->horizontalHeaderItem(1)->text());
                r.firstChange = plain(grid->item(0, 1)->text());
                // Right to left: the cycles' grid at the right of the buttons.
                if (grid->geometry().left() <= stop->geometry().right()) r.misplaced.push_back("grid not right of Stop");
                for (QWidget* c : iter->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (c->isVisible() && !iter->rect().contains(c->geometry()))
                        r.misplaced.push_back(c->objectName().toStdString() + " outside the window");
                stop->click();
            } else if (ok->isVisible() && solvertest::isYes(*ok)) {
                r.endText = plain(iter->findChild<QLabel*>("LblIterationEndWith")->text());
                if (hourglass()) r.pointer.push_back("hourglass at the end layout");
                ok->click();
            }
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && solvertest::isYes(*b)) {
                    b->click();
                    break;
                }
        }
    });
    answer.start(5);
    auto started = progshell::startProgram(app, solver::solverProgram(), {});
    EXPECT_FALSE(started.exitCode);
    if (!started.window) return r;
    frmSolver& window = *started.window->window;
    window.setAskOnClose(false);
    window.openProjectFile((folder / "NONLINEAR.PO1").string());
    vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
    EXPECT_TRUE(r.boxes.empty()) << r.boxes.front().second;
    // The nonlinear analysis alone reads what the steps before it leave, not
    // its own last result: they run again first, each clicked alone.
    for (int item = 0; item < 19; ++item)
        if (QAction* a = window.item("MnuBerechnung(" + std::to_string(item) + ")"); a && a->isVisible()) {
            vorna_test::clickMenuItem(window, "MnuBerechnung(" + std::to_string(item) + ")");
            EXPECT_TRUE(r.boxes.empty()) << item << ": " << r.boxes.front().second;
        }
    r.boxes.clear();
    stopping = true;
    vorna_test::clickMenuItem(window, "MnuBerechnung(19)");
    answer.stop();
    if (hourglass()) r.pointer.push_back("hourglass after the step");
    return r;
}

TEST(SolverStopQuestion, TheNonlinearAnalysisStoppedAsksInArabicInTheUsersLengthUnit) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_stop_question_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    const Family families[] = {
        {"si", 0, 3, 0, 0, 1.0, "[م]"},
        {"si_cm", 3, 3, 0, 0, 100.0, "[سم]"},
        {"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
         1 / 0.3048, "[قدم]"},
    };
    double firstChangeInMetres = 0;
    for (const Family& u : families) {
        SCOPED_TRACE(u.name);
        const Stopped r = stopNonlinear(app, dir, u);
        ASSERT_TRUE(r.offered) << "Stop offered while the cycles run";
        for (const std::string& m : r.misplaced) ADD_FAILURE() << m;
        for (const std::string& m : r.pointer) ADD_FAILURE() << m;
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].first, "إنهاء لعملية التكرار");
        const std::string lead = "إنهاء لعملية التكرار عند التكرار رقم = ";
        EXPECT_EQ(r.boxes[0].second.rfind(lead, 0), 0u) << r.boxes[0].second;
        EXPECT_NE(r.boxes[0].second.find(std::string(" و الدقة  ") + u.symbol + " = "), std::string::npos)
            << r.boxes[0].second;
        EXPECT_EQ(r.head, std::string("الدقة ") + u.symbol);
        EXPECT_EQ(r.endText, "إنهاء لعملية التكرار!");
        // The same first change in every unit: metres times the unit's factor.
        const double shown = std::stod(r.firstChange);
        ASSERT_GT(shown, 0) << r.firstChange;
        if (firstChangeInMetres == 0) firstChangeInMetres = shown / u.perMetre;
        EXPECT_NEAR(shown / u.perMetre, firstChangeInMetres, 1e-4 * firstChangeInMetres) << r.firstChange;
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

}  // namespace
