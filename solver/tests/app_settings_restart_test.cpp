// The solver's settings across a restart as an ordinary user starts the
// installed program (a program folder that cannot be written): the number
// formats the data editor saved in the user's settings folder are read at
// start, the window comes back where it was left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "solver/app/program_setup.h"
#include "solver/gui/frm_solver.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

namespace {

QApplication& app() { return vorna_test::testApplication("vornasolverqe9"); }

// One pass over the event queue can post further events, such as a layout after a resize, so the
// queue is run five times. It returns without waiting for time to pass.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Each bar of the window: its area, whether a row begins with it, and its
// place along the row.
std::vector<std::string> placesOf(frmSolver& w) {
    // Each entry is one string that starts with the bar's object name, so two windows can be
    // compared with a plain vector comparison and a mismatch prints readably.
    std::vector<std::string> places;
    for (QToolBar* b : w.findChildren<QToolBar*>()) {
        // A hidden bar gives no entry, so a bar that disappears across the restart also shows up
        // as a difference in length.
        if (!b->isVisible()) continue;
        places.push_back(b->objectName().toStdString() + " area " + std::to_string(int(w.toolBarArea(b))) +
                         (w.toolBarBreak(b) ? " new row" : "") + " at " + std::to_string(b->x()) + "," +
                         std::to_string(b->y()));
    }
    // Sorted by text, so the comparison does not depend on the order in which findChildren meets
    // the bars.
    std::sort(places.begin(), places.end());
    return places;
}

// Carries the layout from the first run to the second: the set and check steps get different
// window objects, so what they share has to live outside the window.
std::vector<std::string>& barPlaces() {
    static std::vector<std::string> places;
    return places;
}

// One setting to carry over: set acts on the window of the first start, check looks at the window
// of the second.
struct Case {
    const char* setting;
    std::function<void(frmSolver&)> set;
    std::function<void(frmSolver&)> check;
};

}  // namespace

// Each case starts the program twice on one folder: run 0 changes the setting and closes the
// window, run 1 only checks.
TEST(SolverSettingsRestart, EverySettingSurvivesARestartWithAProgramFolderThatCannotBeWritten) {
    app();
    QTimer closer;
    // A modal message box runs its own event loop, in which this timer still fires; without it an
    // unexpected box would block the test for good.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
    });
    closer.start(50);
    const std::vector<Case> cases = {
        {"number formats",
         [](frmSolver&) {
             // as the data editor's number-format dialog writes it, one a line
             std::ofstream f(plat::settingsFileForWrite("NOFORMAT"), std::ios::binary);
             // The position of a line, counted from 0, is its index in numberFormats().format: the
             // second line, 0.0000, becomes format[1] and the third, 0.000, format[2].
             for (const char* line : {"0.0", "0.0000", "0.000", "0.0", "0.0", "0.0", "0.0", "0.00", "0.00", "0.0000",
                                      "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"})
                 f << line << "\r\n";
         },
         [](frmSolver&) {
             EXPECT_EQ(numberFormats().format[1], "0.0000") << "settlements";
             EXPECT_EQ(numberFormats().format[2], "0.000") << "contact pressures";
             // Four decimals turn 2.97412 into 2.9741, which shows that the format read is also
             // the one applied.
             EXPECT_EQ(BasUnits::FormatValue(2.97412, numberFormats().format[1]), "2.9741");
         }},
        {"window position and size",
         [](frmSolver& w) {
             // The window leaves any maximized state first, and that change is processed before
             // the move and resize, so that the new geometry is that of a normal window.
             w.showNormal();
             settle();
             w.move(98, 120);
             w.resize(800, 600);
             settle();
         },
         [](frmSolver& w) {
             EXPECT_FALSE(w.isMaximized());
             EXPECT_EQ(w.x(), 98);
             EXPECT_EQ(w.width(), 800);
             EXPECT_EQ(w.height(), 600);
         }},
        {"tool bars and status bar from the View menu",
         [](frmSolver& w) {
             // The click toggles the item, so the check expects bar 1 off while bar 0, never
             // clicked, must still be on.
             vorna_test::clickMenuItem(w, "MnuVeiwToolBar(1)");
             vorna_test::clickMenuItem(w, "MnuStatusBar");
         },
         [](frmSolver& w) {
             EXPECT_FALSE(w.item("MnuVeiwToolBar(1)")->isChecked());
             EXPECT_FALSE(w.navBar(1).hWnd()->isVisible());
             EXPECT_TRUE(w.item("MnuVeiwToolBar(0)")->isChecked());
             EXPECT_TRUE(w.navBar(0).hWnd()->isVisible());
             EXPECT_FALSE(w.item("MnuStatusBar")->isChecked());
             EXPECT_FALSE(w.statusBarWidget()->isVisible());
         }},
        {"a tool bar dragged into a row of its own and one to the left",
         [](frmSolver& w) {
             QToolBar* help = w.navBar(2).hWnd();
             // The break goes in after the bars already at the top, so the bar added next begins a
             // new row; in the reverse order it would end the old one.
             w.addToolBarBreak(Qt::TopToolBarArea);
             w.addToolBar(Qt::TopToolBarArea, help);
             w.addToolBar(Qt::LeftToolBarArea, w.navBar(0).hWnd());
             settle();
             // Recorded only after settling, because the x and y of a bar are right only once the
             // layout has been carried out.
             barPlaces() = placesOf(w);
             EXPECT_TRUE(w.toolBarBreak(help));
         },
         [](frmSolver& w) {
             EXPECT_EQ(placesOf(w), barPlaces()) << "area, row break and order of every bar as left";
             EXPECT_EQ(w.toolBarArea(w.navBar(0).hWnd()), Qt::LeftToolBarArea);
             for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.navBar(i).hWnd()->isVisible()) << i;
         }},
    };
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        vorna_test::ReadOnlyProgramFolder folder("solver_restart");
        // The skip leaves the whole test, not just this case, since without a locked folder the
        // condition under test does not hold.
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const std::vector<std::string> shipped = folder.programFiles();
        for (int run = 0; run < 2; ++run) {
            // The formats are global and outlive the window, so the reset makes run 1 depend on
            // what its start reads.
            numberFormats() = NumberFormats::defaults();  // a new process
            auto started = progshell::startProgram(app(), solver::solverProgram(), {});
            ASSERT_FALSE(started.exitCode);
            frmSolver& w = *started.window->window;
            // Set in both runs before the window closes, so that the exit question reaches the
            // scripted answer.
            plat::setInteraction(&ui);
            settle();
            if (run == 0) c.set(w);
            else c.check(w);
            // the user's end, the exit question answered OK: the window's settings are stored
            ui.expect(plat::vbOK);
            w.close();
            settle();
        }
        EXPECT_EQ(folder.programFiles(), shipped) << "nothing written to the program folder";
    }
    closer.stop();
    // The scripted interaction is a local object, so the global pointer to it is cleared before it
    // goes out of scope.
    plat::setInteraction(nullptr);
}
