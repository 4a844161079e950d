// The shared settings files as the solver reads them at its own start-up
// (data folder, units, number formats): a short or damaged file of each kind
// gives one Arabic message that names it, then the defaults. (The design-code
// file "RFT" is read by the design step: design_step_test.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>

#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_state.h"
#include "solver/gui/frm_solver.h"
#include "testing/damaged_settings.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

namespace {

QApplication& app() { return vorna_test::testApplication("vornasolverqe9"); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

TEST(SolverSharedSettings, ShortOrDamagedSharedFilesAreReportedByNameAndGiveTheDefaults) {
    app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const KalderUnits units = ClsKalder::DefaultUnits();
    for (const vorna_test::BrokenSettingsFile& b : vorna_test::brokenSettingsFiles({"NOFORMAT", "Units", "STEU"})) {
        SCOPED_TRACE(b.file + " " + b.how);
        vorna_test::ReadOnlyProgramFolder folder("solver_broken_settings");
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const std::string path = vorna_test::writeUserSettingsFile(b.file, b.bytes);
        ui.clear();
        const vorna_test::ShownMessageBoxes shown;
        numberFormats().format.fill("x");
        unitSettings() = UnitSettings{};
        solverProject() = SolverProjectState{};
        plat::setInteraction(&ui);
        auto started = progshell::startProgram(app(), solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& w = *started.window->window;
        plat::setInteraction(&ui);
        settle();
        vorna_test::expectOneReportNaming(shown, ui, path);
        EXPECT_EQ(numberFormats(), NumberFormats::defaults());
        EXPECT_EQ(unitSettings().Unit_Length1Symb, units.Unit_Length1Symb);
        EXPECT_EQ(unitSettings().Unit_Length1Factor, units.Unit_Length1Factor);
        EXPECT_EQ(unitSettings().Unit_Force2Factor, units.Unit_Force2Factor);
        EXPECT_EQ(solverProject().DataDir, kalder::defaultDataFolder());
        EXPECT_EQ(solverProject().CompressFlag, 2);
        ui.expect(plat::vbOK);
        w.close();
        settle();
    }
    plat::setInteraction(nullptr);
}

// A new user, who has chosen no data folder, works in the projects folder of
// the home folder, never in the program folder (which cannot be written).
TEST(SolverSharedSettings, ANewUsersDataFolderIsTheProjectsFolderOfTheHomeFolder) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("solversharedsettings_new_user");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    const vorna_test::NewUserHome home(folder.root() / "home");
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const vorna_test::ShownMessageBoxes shown;
    solverProject() = SolverProjectState{};
    plat::setInteraction(&ui);
    auto started = progshell::startProgram(app(), solver::solverProgram(), {});
    ASSERT_FALSE(started.exitCode);
    plat::setInteraction(&ui);
    settle();
    EXPECT_EQ(solverProject().DataDir, home.projects());
    ui.expect(plat::vbOK);
    started.window->window->close();
    settle();
    for (const plat::MessageRequest& m : ui.messages())
        EXPECT_NE(m.text.find("خروج"), std::string::npos) << "only the exit question: " << m.text;
    for (const plat::MessageRequest& m : shown.messages()) ADD_FAILURE() << "a message at start: " << m.text;
    plat::setInteraction(nullptr);
}
