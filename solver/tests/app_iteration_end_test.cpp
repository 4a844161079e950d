// The solver started as its main starts it, on copies of the iteration
// examples: each iteration step clicked alone after calculate-all ends in its
// own layout: the cycles' end with its texts and its OK, the computation time
// of a rigid slab or a flexible foundation with the OK and Help of every step
// window's end.
//
// On the iterated-raft example, in every length unit and with coarse number formats: after
// calculate-all the iteration step is clicked alone with an accuracy finer than
// the settlements' digits, so that the change of a cycle grows at last. The
// convergence test then pauses the run; its help gives the change of the
// cycle before as the grid shows it, that of the growing cycle as the stop
// question does and the accuracy as typed, each with the user's unit text; the
// end layout does not say that the iteration converged.
#include <gtest/gtest.h>

#include <QAction>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "analysis/progress/vorna_solver_class.h"
#include "common/ui/kalder_ui.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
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

// Position of the unit in the editor's list for lengths, passed as the first number to
// setAllUnitsInDataEditor; the 0 in other rows is a position in the same list.
constexpr int kCentimetreEntry = 3;  // lengths

// One run of the convergence test. The name is also the subfolder of the run's settings and
// project copy, so two rows must not share one; symbol is the bracketed unit that the texts must
// carry once length1 is chosen.
struct Case {
    const char* name;
    int length1;
    bool coarseFormats;
    const char* symbol;
};

// What the timer callback in diverge notes down for the test to compare afterwards. dialog and
// stopped also steer the callback: the stop button is pressed once, and not before the convergence
// test has been seen.
struct Diverged {
    bool dialog = false, stopped = false;
    std::string help, previous, endText, endState;
    int cycle = 0;
    std::vector<std::pair<std::string, std::string>> boxes;  // title, text
};

// Kept as text because the test looks for these very characters in the help; a number of equal
// value written another way would not match.
const char* kTyped = "1E-11";  // finer than seven digits of the settlements resolve

// Runs one case from settings to the closed end layout. A timer answers the modal windows while
// the menu clicks are at work, and it writes what it reads into r. The checks in here are EXPECT
// ones, since gtest's ASSERT macros cannot be used in a function that returns a value.
Diverged diverge(QApplication& app, const fs::path& dir, const Case& c) {
    const fs::path settings = dir / c.name / "settings";
    fs::create_directories(settings);
    // The case gets its own settings folder before units and formats are set and before the
    // program starts, so that the choices of one case do not carry over into the next.
    plat::setUserSettingsFolder(settings.string() + "/");
    vorna_test::setAllUnitsInDataEditor(c.length1, vorna_test::kMillimetreEntry, 0, 0);
    if (c.coarseFormats) {
        std::vector<std::pair<int, std::string>> all;
        // Every number format entry gets "0", so the test also covers values shown coarsely; the
        // expected texts are taken from the windows themselves and therefore follow the format.
        for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) all.emplace_back(e, "0");
        EXPECT_TRUE(vorna_test::setNumberFormatsInDataEditor(all));
    }
    const fs::path folder = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "iterated_raft",
                                               dir / c.name / "iterated_raft");
    Diverged r;
    // alone tells the two runs apart. While it is false the iteration window falls through to the
    // general dialog branch, and the accuracy field keeps what it holds.
    bool alone = false, helpAsked = false;
    // Takes the help text instead of letting a popup show. The function keeps a reference to r,
    // which is why it is taken out again before diverge returns.
    ClsKalderUi::setHelpPopupShower([&](const QPoint&, const QString& text) { r.help = plain(text); });
    QTimer answer;
    // The order of the branches matters: a QMessageBox is a QDialog too, so the special windows
    // are asked for first and the general branch comes last. A tick handles one window, the active
    // modal one.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            r.boxes.emplace_back(plain(box->windowTitle()), plain(box->text()));
            // Closes the box with the result Ok whatever buttons it has; for the stop question
            // this is the consent to stop.
            box->done(QMessageBox::Ok);
        } else if (auto* it = qobject_cast<FrmIterPara*>(w)) {
            // The fine accuracy is typed for the single step only. Calculate-all runs with the
            // accuracy offered, and it is expected to finish without a message box.
            if (alone) it->txtAccuracy->setText(QString::fromUtf8(kTyped));
            it->cmdOk->click();
        } else if (auto* nc = qobject_cast<FrmNoConv*>(w)) {
            // The first tick on this dialog reads the grid and asks for help, a later tick presses
            // OK. Should the dialog come up again in the same run, it is answered with OK at once.
            if (!helpAsked) {
                helpAsked = true;
                r.dialog = true;
                // The grid behind the dialog: the rows of both cycles it names.
                auto* iter = qobject_cast<frmIteration*>(nc->parentWidget() ? nc->parentWidget()->window() : nullptr);
                // If the dialog's parent does not lead to an iteration window, the top-level
                // windows are searched for a visible one.
                if (!iter)
                    for (QWidget* top : QApplication::topLevelWidgets())
                        if ((iter = qobject_cast<frmIteration*>(top)) && iter->isVisible()) break;
                if (auto* grid = iter ? iter->findChild<QTableWidget*>("GrdIterProcess") : nullptr) {
                    // With 5 rows in the grid the growing cycle is number 6, and the change before
                    // it stands in the last row, index 4, column 1.
                    r.cycle = grid->rowCount() + 1;  // the growing cycle is not in the grid yet
                    // An empty grid has no cycle before, and previous then stays empty.
                    if (grid->rowCount() >= 1) r.previous = plain(grid->item(grid->rowCount() - 1, 1)->text());
                }
                nc->CmdHelp->click();
            } else {
                nc->cmdOK->click();
            }
        } else if (auto* iter = qobject_cast<frmIteration*>(w); iter && alone) {
            auto* stop = iter->findChild<QPushButton*>("cmdStop");
            auto* ok = iter->findChild<QPushButton*>("CmdOK");
            // Waits for the convergence test to have been shown and for the button to be usable
            // again, so the run is stopped after the growing cycle and not earlier.
            if (r.dialog && !r.stopped && stop->isVisible() && stop->isEnabled()) {
                r.stopped = true;
                stop->click();
            } else if (ok->isVisible() && solvertest::isYes(*ok)) {
                // The labels are read before OK is clicked, because the click ends the window they
                // belong to.
                r.endText = plain(iter->findChild<QLabel*>("LblIterationEndWith")->text());
                // A hidden label counts as no state. The test wants exactly that here, so a
                // leftover text in a label that is not shown does no harm.
                r.endState = plain(iter->findChild<QLabel*>("LblStufe")->isVisible()
                                       ? iter->findChild<QLabel*>("LblStufe")->text()
                                       : QString());
                ok->click();
            }
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            // Any other dialog is answered with its first visible and enabled yes button; a dialog
            // without one is left as it is until a later tick.
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && solvertest::isYes(*b)) {
                    b->click();
                    break;
                }
        }
    });
    // Started before the program, so that a dialog put up during the start is answered as well.
    answer.start(2);
    auto started = progshell::startProgram(app, solver::solverProgram(), {});
    EXPECT_FALSE(started.exitCode);
    if (started.window) {
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "ITERATED.PO1").string());
        // Entry 29 is calculate-all and entry 16 the iteration step. The complete run comes first,
        // as the step clicked alone needs what the steps before it leave.
        vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
        // gtest evaluates the streamed text only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(r.boxes.empty()) << r.boxes.front().second;
        // From here on the list holds the boxes of the single step alone, which the test counts.
        r.boxes.clear();
        alone = true;
        vorna_test::clickMenuItem(window, "MnuBerechnung(16)");
    }
    answer.stop();
    // The help shower refers to locals of this function and must not outlive them.
    ClsKalderUi::setHelpPopupShower(nullptr);
    return r;
}

TEST(SolverNoConvergence, TheConvergenceTestGivesTheChangesAndTheAccuracyInTheUsersLengthUnit) {
    // The process number in the name keeps test processes that run at the same time out of each
    // other's folders; what an earlier run with the same number left is removed first.
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_no_convergence_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    // diverge sets a new user settings folder with every case, so the one in force before is kept
    // here and put back after the loop.
    const std::string userBefore = plat::userSettingsFolder();
    // The symbol in a row must fit the unit chosen in it. The third row adds the coarse formats to
    // a unit other than that of the first.
    const Case cases[] = {
        {"si", 0, false, "[م]"},
        {"si_cm", kCentimetreEntry, false, "[سم]"},
        {"mm_format0", vorna_test::kMillimetreEntry, true, "[مم]"},
        {"ft", vorna_test::kFootEntry, false, "[قدم]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Diverged r = diverge(app, dir, c);
        ASSERT_TRUE(r.dialog) << "the convergence test is offered";
        // The box list is indexed below, so a wrong count has to end the test here. A second box
        // would mean that the program reported something besides the question.
        ASSERT_EQ(r.boxes.size(), 1u) << "the stop question, and nothing else";
        EXPECT_EQ(r.boxes[0].first, "إنهاء لعملية التكرار");
        // The growing cycle's change as the stop question gives it.
        const std::string lead = std::string(" و الدقة  ") + c.symbol + " = ";
        const size_t at = r.boxes[0].second.find(lead);
        ASSERT_NE(at, std::string::npos) << r.boxes[0].second;
        // Takes the rest of the box's text after the lead, so the value has to be the last thing
        // in it: a text ending in "[سم] = 0.0012" gives "0.0012".
        const std::string current = r.boxes[0].second.substr(at + lead.size());
        const std::string unit = std::string(" ") + c.symbol;
        // The question puts the unit before the equals sign, the help puts it after the value. For
        // cycle 6 and the value above the help must contain "رقم 6 = 0.0012 [سم]".
        EXPECT_NE(r.help.find("رقم " + std::to_string(r.cycle) + " = " + current + unit), std::string::npos)
            << current << "\n" << r.help;
        // The same form for the cycle before, here with the text of the grid cell, so the help has
        // to round as the grid does.
        EXPECT_NE(r.help.find("رقم " + std::to_string(r.cycle - 1) + " = " + r.previous + unit), std::string::npos)
            << r.previous << "\n" << r.help;
        // The word after the unit closes the fragment, so neither further digits nor a second unit
        // can stand behind the typed accuracy unnoticed.
        EXPECT_NE(r.help.find(std::string("القيمة ") + kTyped + unit + " التي"), std::string::npos) << r.help;
        EXPECT_EQ(r.endText, "إنهاء لعملية التكرار");
        EXPECT_EQ(r.endState, "") << "a run that stopped converging never says it converged";
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

// The end layout as endOf read it in one tick. If seen is false the other fields of the layout
// still have their defaults and say nothing; boxes is filled independently of it.
struct Ended {
    bool seen = false;
    std::string ok, endText, state, info, flashing;
    bool help = false;
    std::vector<std::string> boxes;
};

// Runs one example up to the end of the step numbered item, which is its index in the calculation
// menu. It answers windows by timer as diverge does, but lets the step finish by itself and reads
// the layout when the OK appears.
Ended endOf(QApplication& app, const fs::path& dir, const char* example, const char* project, int item,
            int length1) {
    const fs::path settings = dir / example / "settings";
    fs::create_directories(settings);
    plat::setUserSettingsFolder(settings.string() + "/");
    vorna_test::setAllUnitsInDataEditor(length1, vorna_test::kMillimetreEntry, 0, 0);
    // The program works on a copy, so the example in the source tree stays as it is. Settings and
    // project copy lie side by side under the example's folder.
    const fs::path folder =
        solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir / example / example);
    Ended r;
    bool alone = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            r.boxes.push_back(plain(box->text()));
            box->done(QMessageBox::Ok);
        } else if (auto* it = qobject_cast<FrmIterPara*>(w)) {
            it->cmdOk->click();
        } else if (auto* iter = qobject_cast<frmIteration*>(w); iter && alone) {
            auto* ok = iter->findChild<QPushButton*>("CmdOK");
            // seen lets the layout be read once, at the first tick with a usable yes button, and
            // before the click that closes the window.
            if (!r.seen && ok->isVisible() && solvertest::isYes(*ok)) {
                r.seen = true;
                r.ok = plain(ok->text());
                r.help = iter->findChild<QPushButton*>("cmdHelp")->isVisible();
                // Gives an empty text for a hidden label, so the test can check with "" that a
                // label plays no part in a layout.
                auto text = [&](const char* name) {
                    auto* l = iter->findChild<QLabel*>(name);
                    return l->isVisible() ? plain(l->text()) : std::string();
                };
                r.endText = text("LblIterationEndWith");
                r.state = text("LblStufe");
                r.info = text("LblInfText");
                r.flashing = text("LblFlashing");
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
    answer.start(2);
    auto started = progshell::startProgram(app, solver::solverProgram(), {});
    EXPECT_FALSE(started.exitCode);
    if (started.window) {
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / project).string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
        EXPECT_TRUE(r.boxes.empty()) << r.boxes.front();
        // The step alone reads what the steps before it leave: they run again
        // first, each clicked alone.
        for (int k = 0; k < item; ++k)
            if (QAction* a = window.item("MnuBerechnung(" + std::to_string(k) + ")"); a && a->isVisible()) {
                // Entries that do not exist or are hidden in the menu are passed over; for item 16
                // the candidates are 0 to 15. alone is still false, so the windows of these steps
                // are answered by the general branch.
                vorna_test::clickMenuItem(window, "MnuBerechnung(" + std::to_string(k) + ")");
                EXPECT_TRUE(r.boxes.empty()) << k << ": " << r.boxes.front();
            }
        // Leaves the list to the step alone, whose boxes the test checks after the return.
        r.boxes.clear();
        alone = true;
        vorna_test::clickMenuItem(window, "MnuBerechnung(" + std::to_string(item) + ")");
    }
    answer.stop();
    return r;
}

TEST(SolverIterationEnd, EachIterationStepEndsInItsOwnLayout) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_iteration_end_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    // item names the step under test and is also the bound of the steps endOf runs before it.
    struct Example {
        const char* folder;
        const char* project;
        int item;
        int length1;
        bool cycles;  // the cycles' end, else the computation time
        const char* endText;
    };
    // The end text of the nonlinear example has an exclamation mark that the first one lacks, so
    // the two are given separately. In the rows without cycles endText is not compared.
    const Example examples[] = {
        {"iterated_raft", "ITERATED.PO1", 16, vorna_test::kFootEntry, true, "إنهاء لعملية التكرار"},
        {"nonlinear_raft", "NONLINEAR.PO1", 19, kCentimetreEntry, true, "إنهاء لعملية التكرار!"},
        {"rigid_raft", "RIGID.PO1", 17, 0, false, ""},
        {"flexible_tank", "TANK.PO1", 18, vorna_test::kMillimetreEntry, false, ""},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.folder);
        const Ended r = endOf(app, dir, e.folder, e.project, e.item, e.length1);
        ASSERT_TRUE(r.seen) << "the end layout offers its OK";
        EXPECT_TRUE(r.boxes.empty()) << r.boxes.front();
        EXPECT_TRUE(r.help);
        // The two layouts differ even in the OK: its caption has the & of a keyboard shortcut for
        // the computation time and none for the cycles' end.
        if (e.cycles) {
            EXPECT_EQ(r.ok, "نعم");
            EXPECT_EQ(r.endText, e.endText);
            EXPECT_EQ(r.state, "التوصل للتقارب");
            EXPECT_EQ(r.flashing, "");
        } else {
            EXPECT_EQ(r.ok, "&نعم");
            // rfind with position 0 tests for a beginning. The time after it differs from run to
            // run and is left unchecked.
            EXPECT_EQ(r.info.rfind("زمن الحساب = ", 0), 0u) << r.info;
            EXPECT_EQ(r.flashing, "انتهاء الحساب");
        }
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

// By cycle count: the step count and, from the second cycle to the one before
// the last, the time left, clear of every other control; the end layout shows
// no time left, and its OK closes the window when pressed as soon as it shows
// (pressed once only).
TEST(SolverIterationEnd, ByCycleCountTheWindowCountsTheCyclesAndTheTimeLeft) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_iteration_cycles_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store" );
    fs::create_directories(dir / "settings");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    plat::setUserSettingsFolder((dir / "settings").string() + "/");
    const fs::path folder = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "iterated_raft",
                                               dir / "iterated_raft");
    // timeAtEnd starts as true, so the test fails unless the callback has really found the time
    // label hidden at the end.
    bool alone = false, ended = false, timeAtEnd = true;
    std::string criterion;
    std::vector<std::string> steps, times, clashes;
    // The main window's status bar: the step counts it showed in calculate-all and alone, and what stays.
    frmSolver* main = nullptr;
    std::vector<std::string> barAll, barAlone;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (main) {
            const std::string m = plain(main->statusBarWidget()->currentMessage());
            std::vector<std::string>& bar = alone ? barAlone : barAll;
            // A message stays in the bar over many ticks, so it is noted only when it differs from
            // the last one noted.
            if (m.find("ن = ") != std::string::npos && (bar.empty() || bar.back() != m)) bar.push_back(m);
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            box->done(QMessageBox::Ok);
        } else if (auto* it = qobject_cast<FrmIterPara*>(w)) {
            if (alone) {
                // Chooses the end by cycle count and sets it to 4, the number that the expected
                // texts below are built on.
                it->Option2->click();
                it->txtINr->setText("4");
            }
            it->cmdOk->click();
        } else if (auto* iter = qobject_cast<frmIteration*>(w); iter && alone) {
            auto* ok = iter->findChild<QPushButton*>("CmdOK");
            auto* stufe = iter->findChild<QLabel*>("LblStufe");
            auto* time = iter->findChild<QLabel*>("lblTime");
            // The end is looked for first and returns at once. In the end layout LblStufe can hold
            // the state instead of a count, and such a text would break the check on the beginning
            // of every step text.
            if (ok->isVisible() && solvertest::isYes(*ok)) {
                if (!ended) {
                    ended = true;
                    timeAtEnd = time->isVisible();
                    ok->click();
                }
                return;
            }
            if (stufe->isVisible() && !stufe->text().isEmpty() && (steps.empty() || steps.back() != plain(stufe->text()))) {
                steps.push_back(plain(stufe->text()));
                // Read while the cycles run, because LblIterationEndWith gives the criterion then
                // and a closing text at the end.
                criterion = plain(iter->findChild<QLabel*>("LblIterationEndWith")->text());
            }
            if (time->isVisible() && (times.empty() || times.back() != plain(time->text()))) {
                times.push_back(plain(time->text()));
                if (!iter->rect().contains(time->geometry())) clashes.push_back("outside the window");
                // Geometry is relative to the parent, so the rectangles can be compared among
                // direct children. intersects needs a shared pixel: controls that merely touch are
                // no clash.
                for (QWidget* c : iter->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (c != time && c->isVisible() && c->geometry().intersects(time->geometry()))
                        clashes.push_back(c->objectName().toStdString());
            }
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && solvertest::isYes(*b)) {
                    b->click();
                    break;
                }
        }
    });
    // Samples once a millisecond. A text that comes and goes between two ticks is not noted, so
    // the checks below do not ask for an unbroken row of counts.
    answer.start(1);
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        main = &window;
        window.openProjectFile((folder / "ITERATED.PO1").string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
        alone = true;
        vorna_test::clickMenuItem(window, "MnuBerechnung(16)");
        // No count stays once the steps are done.
        EXPECT_EQ(plain(window.statusBarWidget()->currentMessage()).find("ن = "), std::string::npos)
            << plain(window.statusBarWidget()->currentMessage());
        // The timer still ticks when the block ends and the program's objects go; without this the
        // callback would read the status bar through a dead pointer.
        main = nullptr;
    }
    answer.stop();
    ASSERT_TRUE(ended);
    EXPECT_EQ(criterion, "إنتهاء الدورات التكرارية عند التكرار رقم = 4");
    ASSERT_FALSE(steps.empty());
    // The window does show the last cycle, 4 of 4, unlike the status bar, which stops at 3.
    EXPECT_EQ(steps.back(), "ن = 4 من 4 خطوة");
    for (const std::string& s : steps) EXPECT_EQ(s.rfind("ن = ", 0), 0u) << s;
    // The status bar: two blanks and the count of the cycle done, never at the last;
    // in calculate-all the counts of its progress windows' steps likewise.
    ASSERT_FALSE(barAlone.empty()) << "the cycles counted in the status bar";
    for (const std::string& m : barAlone) {
        ASSERT_EQ(m.rfind("  ن = ", 0), 0u) << m;
        // stoi stops at the blank after the number, so "  ن = 3 من 4 خطوة" gives 3. The beginning
        // was checked just before, which makes the cut position right.
        const int cycle = std::stoi(m.substr(std::string("  ن = ").size()));
        EXPECT_TRUE(cycle >= 1 && cycle < 4) << m;
        EXPECT_EQ(m, "  ن = " + std::to_string(cycle) + " من 4 خطوة");
    }
    ASSERT_FALSE(barAll.empty()) << "the steps of calculate-all counted in the status bar";
    for (const std::string& m : barAll) {
        ASSERT_EQ(m.rfind("  ن = ", 0), 0u) << m;
        // Splits the message at its blanks: "0 من 12 خطوة" gives 0, the word between and 12. Here
        // 0 is allowed, while the cycles above begin at 1.
        std::istringstream in(m.substr(std::string("  ن = ").size()));
        int value = 0, maximum = 0;
        std::string of;
        in >> value >> of >> maximum;
        EXPECT_EQ(of, "من") << m;
        EXPECT_TRUE(value >= 0 && value < maximum) << m;
    }
    ASSERT_FALSE(times.empty()) << "the time left is shown while cycles remain";
    for (const std::string& t : times) {
        const std::string lead = "الزمن المتبقي = ";
        ASSERT_EQ(t.rfind(lead, 0), 0u) << t;
        const std::string hms = t.substr(lead.size());
        // Checks the shape only, two characters between colons as in "00:00:05"; the value depends
        // on the machine.
        EXPECT_TRUE(hms.size() == 8 && hms[2] == ':' && hms[5] == ':') << t;
    }
    for (const std::string& c : clashes) ADD_FAILURE() << "the time left meets " << c;
    EXPECT_FALSE(timeAtEnd) << "no time left at the end";
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

// Esc while the cycles run (the window's OK hidden) leaves the run going to its
// end; at the end Esc is the OK shown, and closes the window.
TEST(SolverIterationEnd, EscapeWhileTheCyclesRunLeavesThemRunning) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_iteration_escape_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    fs::create_directories(dir / "settings");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    plat::setUserSettingsFolder((dir / "settings").string() + "/");
    const fs::path folder = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "iterated_raft",
                                               dir / "iterated_raft");
    // One flag for each of the two Esc presses, so that neither is repeated on later ticks.
    bool alone = false, escapedRunning = false, escapedEnd = false;
    std::string state;
    std::vector<std::string> boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            boxes.push_back(plain(box->text()));
            box->done(QMessageBox::Ok);
        } else if (auto* it = qobject_cast<FrmIterPara*>(w)) {
            it->cmdOk->click();
        } else if (auto* iter = qobject_cast<frmIteration*>(w); iter && alone) {
            auto* ok = iter->findChild<QPushButton*>("CmdOK");
            auto* stop = iter->findChild<QPushButton*>("cmdStop");
            // The cycles count as running when the stop button is usable and the OK is hidden; in
            // this state Esc has no visible OK to stand for.
            if (!escapedRunning && stop->isVisible() && stop->isEnabled() && !ok->isVisible()) {
                escapedRunning = true;
                QTest::keyClick(iter, Qt::Key_Escape);
            } else if (!escapedEnd && ok->isVisible() && solvertest::isYes(*ok)) {
                escapedEnd = true;
                auto* stufe = iter->findChild<QLabel*>("LblStufe");
                // Read before the second Esc, which closes the window.
                state = stufe->isVisible() ? plain(stufe->text()) : std::string();
                QTest::keyClick(iter, Qt::Key_Escape);
            }
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && solvertest::isYes(*b)) {
                    b->click();
                    break;
                }
        }
    });
    answer.start(1);
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "ITERATED.PO1").string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
        alone = true;
        vorna_test::clickMenuItem(window, "MnuBerechnung(16)");
    }
    answer.stop();
    EXPECT_TRUE(escapedRunning);
    // Had the first Esc closed the window or ended the run, no OK would have been met later and
    // this flag would still be false.
    ASSERT_TRUE(escapedEnd) << "the run went on to its end";
    // The state shows that the cycles went on to convergence and were not merely broken off.
    EXPECT_EQ(state, "التوصل للتقارب");
    // The list is not cleared between the two runs, so a box in calculate-all fails this as well,
    // as does a stop question brought up by Esc.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

}  // namespace
