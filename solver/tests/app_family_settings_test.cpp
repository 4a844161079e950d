// Settings made in another program reach the solver after its own start-up,
// run as an ordinary user with a program folder that cannot be written: the
// number formats and the units saved in the data editor's dialogs are those
// of the sums its check window shows after a calculation.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <string>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "solver/app/program_setup.h"
#include "solver/gui/frm_solver.h"
#include "solver/results_gui/frm_control.h"
#include "solver/results_gui/frm_negativ_pressures.h"
#include "testing/data_editor_settings.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() { return vorna_test::testApplication("vornasolverqe9"); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The total load of the check of the solution ("اختبار الحل") after the
// solver, started in a new process, calculates the whole project.
std::string totalLoadShown(plat::ScriptedInteraction& ui, const std::string& project) {
    numberFormats() = NumberFormats::defaults();
    unitSettings() = ClsKalder::DefaultUnits();
    auto started = progshell::startProgram(app(), solver::solverProgram(), {});
    EXPECT_FALSE(started.exitCode);
    if (!started.window) return {};
    frmSolver& w = *started.window->window;
    plat::setInteraction(&ui);
    settle();
    std::string total;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&total] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(m)) return box->done(QMessageBox::Ok);
        if (auto* negative = qobject_cast<frmNegativPressures*>(m)) return negative->noButton()->click();
        auto* control = qobject_cast<frmControl*>(m);
        if (!control || control->windowTitle() != QString::fromUtf8("اختبار الحل") || !control->helpButton()->isVisible())
            return;
        if (total.empty() && control->label("LblVP")) total = control->label("LblVP")->text().toStdString();
        control->okButton()->click();
    });
    watcher.start(20);
    w.openProjectFile(project);
    w.item("MnuBerechnung(29)")->trigger();  // calculate all
    watcher.stop();
    ui.expect(plat::vbOK);
    w.close();
    started.window.reset();
    settle();
    return total;
}

constexpr int kLoadsEntry = 0;

}  // namespace

TEST(SolverFamilySettings, NumberFormatsAndUnitsOfTheDataEditorAreTheCheckWindowsAfterItsStartUp) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("solver_family");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", folder.root() / "raft");
    const std::string project = (folder.root() / "raft" / "RAFT.PO1").string();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    const std::string before = totalLoadShown(ui, project);
    ASSERT_FALSE(before.empty()) << "no check window";
    EXPECT_FALSE(vorna_test::hasNumberWithDecimals(before, 3)) << before;

    plat::setInteraction(&ui);
    ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor({{kLoadsEntry, "0.000"}}));
    vorna_test::setUnitsInDataEditor(vorna_test::kMillimetreEntry, vorna_test::kKilogramEntry);
    const std::string after = totalLoadShown(ui, project);
    EXPECT_TRUE(vorna_test::hasNumberWithDecimals(after, 3)) << "loads in the data editor's format: " << after;
    // 1 kN = 100 kg in the unit table: the same load, a hundred times the number
    EXPECT_NEAR(std::stod(after), 100 * std::stod(before), 100 * 0.05) << before << " / " << after;
    EXPECT_GT(std::stod(before), 1);
    plat::setInteraction(nullptr);
}
