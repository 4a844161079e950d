// The solver started as its main starts it on a raft whose corner lifts off, in
// every unit and with the coarse number format "0": the question whether to
// remove the tension under the slab reads right to left (each caption at the
// right of its value, the answers in their row) and shows its sums in the
// user's units and formats, as the check of the solution after it does; after
// Yes the next check comes with the normal pointer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/progress/vorna_solver_class.h"
#include "platform/core/paths.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/gui/frm_solver.h"
#include "solver/results_gui/frm_control.h"
#include "solver/results_gui/frm_negativ_pressures.h"
#include "solver/tests/support/example_projects.h"
#include "solver/tests/support/lifting_raft.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

// One set of units and number formats to run the solver in, with the factors that bring the shown
// numbers back to kN and m² and the unit texts the windows must show for it.
struct Family {
    const char* name;
    int length1, length2, force1, force2;
    bool coarse;  // every number format "0"
    // User units in one metre and in one kilonewton: 100 for centimetres, 1 / 4.448 = 0.2248 for
    // kips. An area scales with the square of perMetre, so 2 m² reads 20000 in cm².
    double perMetre, perKiloNewton;
    const char* forceSymbol;
    const char* areaSymbol;
    const char* momentSymbol;
};

// Texts copied out of the windows while they are open, since the windows are closed again before
// the test compares anything. asked stays false and total stays empty when the window they belong
// to never came.
struct Shown {
    bool asked = false;
    std::string qpos, apos, forceUnit, areaUnit, percent;
    std::vector<std::string> misplaced;
    // the check of the solution after the question
    std::string total, forceUnit2, momentUnit;
    std::vector<std::string> checkMisplaced;
};

QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// Right to left: a row's caption stands right of its symbol, unit and value;
// nothing leaves the window or covers a neighbour of its row.
std::vector<std::string> misplaced(const frmNegativPressures& d) {
    std::vector<std::string> bad;
    // Each row is listed from right to left as caption, symbol, unit and value, so entry i - 1
    // must stand right of entry i.
    const char* rows[][4] = {{"lblSumQpos", "lblSymQpos", "Label11", "lblQpos"},
                             {"lblSumQneg", "lblSymQneg", "Label10", "lblQneg"},
                             {"lblPrecent", "lblSymQratio", "lblPercentQ", "lblNeqPrcent"},
                             {"lblSumApos", "lblSymApos", "lblm2", "lblApos"},
                             {"lblSumAneg", "lblSymAneg", "lblm22", "lblAneg"},
                             {"lblPrecentA", "lblSymAratio", "lblPercentA", "lblNeAPrcent"}};
    const QRect window = d.rect();
    for (const auto& row : rows) {
        for (int i = 0; i < 4; ++i) {
            const QRect r = inWindow(d.label(row[i]));
            if (!window.contains(r)) bad.push_back(std::string(row[i]) + " outside the window");
            // geometry() is in the parent's coordinates, hence the parent's rect(). A label can
            // lie within the window and still be cut off by its frame, which the test above would
            // miss.
            if (!d.label(row[i])->parentWidget()->rect().contains(d.label(row[i])->geometry()))
                bad.push_back(std::string(row[i]) + " outside its frame");
            if (i > 0 && inWindow(d.label(row[i - 1])).left() < r.right())
                bad.push_back(std::string(row[i - 1]) + " not right of " + row[i]);
        }
    }
    for (const char* name : {"lblNegativPressures", "LblAttention", "LblQuestion"}) {
        const QRect r = inWindow(d.label(name));
        if (!window.contains(r)) bad.push_back(std::string(name) + " outside the window");
        // The gap at the right may not exceed the one at the left. In a window 400 wide, a label
        // from 250 to 389 leaves 10 and 250 and passes; one that fills the width leaves 0 and 0
        // and passes too.
        if (window.right() - r.right() > r.left() - window.left()) bad.push_back(std::string(name) + " not at the right");
    }
    const QRect yes = inWindow(d.yesButton()), no = inWindow(d.noButton());
    if (!(yes.left() > no.right())) bad.push_back("Yes not right of No");
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (!window.contains(inWindow(b))) bad.push_back(b->text().toStdString() + " outside the window");
    return bad;
}

// Runs one family from the program start to the end of its calculation. The menu click blocks in
// modal windows, so a timer polls for the active one inside their event loops, reads it and
// presses its button. The timer fills s by reference, so s is complete only once the click has
// returned.
Shown firstQuestion(QApplication& app, const fs::path& dir, const Family& u) {
    // Each family has its own settings folder, chosen before the units and formats are set and
    // before the program starts, so that none inherits the choices of the one before.
    const fs::path settings = dir / u.name / "settings";
    fs::create_directories(settings);
    plat::setUserSettingsFolder(settings.string() + "/");
    vorna_test::setAllUnitsInDataEditor(u.length1, u.length2, u.force1, u.force2);
    if (u.coarse) {
        std::vector<std::pair<int, std::string>> formats;
        for (int k = 0; k < vorna_test::kNumberFormatEntries; ++k) formats.emplace_back(k, "0");
        EXPECT_TRUE(vorna_test::setNumberFormatsInDataEditor(formats));
    }
    const fs::path project = solvertest::writeRaft(dir / u.name / "raft");
    Shown s;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        // QMessageBox is itself a QDialog, so it has to be handled before the general QDialog
        // branch at the end, which looks for a Yes button and would leave a plain OK box open.
        if (auto* box = qobject_cast<QMessageBox*>(w)) return box->done(QMessageBox::Ok);
        if (auto* it = qobject_cast<FrmIterPara*>(w)) return it->cmdOk->click();
        if (auto* d = qobject_cast<frmNegativPressures*>(w)) {
            // Only the first question is recorded; a later one is answered with No and does not
            // overwrite the texts.
            if (!s.asked) {
                s.asked = true;
                s.qpos = d->label("lblQpos")->text().toStdString();
                s.apos = d->label("lblApos")->text().toStdString();
                s.forceUnit = d->label("Label11")->text().toStdString();
                s.areaUnit = d->label("lblm2")->text().toStdString();
                s.percent = d->label("lblNeqPrcent")->text().toStdString();
                s.misplaced = misplaced(*d);
            }
            return d->noButton()->click();
        }
        if (auto* c = qobject_cast<frmControl*>(w)) {
            // Until the window carries the caption of the solution check and shows its help
            // button, the tick ends without reading or pressing anything, and the next one looks
            // again.
            if (c->windowTitle() != QString::fromUtf8("اختبار الحل") || !c->helpButton()->isVisible()) return;
            if (s.total.empty()) {
                s.total = c->label("LblVP")->text().toStdString();
                s.forceUnit2 = c->label("LblTKontVL3")->text().toStdString();
                s.momentUnit = c->label("LblTKontMx3")->text().toStdString();
                for (QWidget* x : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (x->isVisible() && !c->rect().contains(x->geometry()))
                        s.checkMisplaced.push_back(x->objectName().toStdString() + " outside the window");
                if (c->label("LblTKontVL1")->geometry().left() <= c->label("LblVP")->geometry().right())
                    s.checkMisplaced.push_back("total load caption not right of its value");
            }
            return c->okButton()->click();
        }
        // Other dialogs are moved on by their Yes button once it is visible and enabled. The
        // return after one click matters, because the click may close the dialog whose buttons are
        // being walked.
        if (auto* d = qobject_cast<QDialog*>(w)) {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && solvertest::isYes(*b)) return b->click();
        }
    });
    answer.start(10);
    auto started = progshell::startProgram(app, solver::solverProgram(), {});
    EXPECT_FALSE(started.exitCode);
    // ASSERT macros cannot be used in a function that returns a value, so a failed start returns s
    // with asked still false, and the caller's ASSERT_TRUE ends the test.
    if (!started.window) return s;
    frmSolver& window = *started.window->window;
    // The timer is stopped before the window is destroyed, so a question at closing would have
    // nobody to answer it.
    window.setAskOnClose(false);
    window.openProjectFile(project.string());
    vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
    answer.stop();
    return s;
}

TEST(SolverTensionQuestion, ReadsRightToLeftWithItsSumsInTheUsersUnitsAndFormats) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_tension_question_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    const double kip = 4.4482216152605;  // kN
    const Family families[] = {
        {"si", 0, 3, 0, 0, false, 1.0, 1.0, "[كن]", "[م2]", "[كن.م]"},
        {"si_cm", 3, 3, 0, 0, false, 100.0, 1.0, "[كن]", "[سم2]", "[كن.سم]"},
        {"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
         false, 1 / 0.3048, 1 / kip, "[ك رطل]", "[قدم2]", "[ك رطل.قدم]"},
        {"si_coarse", 0, 3, 0, 0, true, 1.0, 1.0, "[كن]", "[م2]", "[كن.م]"},
    };
    // The sums of the first family, in kN and m², become the reference for the others; zero means
    // not set yet. A row with decimals has to stay first, as a coarse one would put up to 0.5 of
    // rounding into the reference.
    double qposKn = 0, aposM2 = 0;
    for (const Family& u : families) {
        SCOPED_TRACE(u.name);
        const Shown s = firstQuestion(app, dir, u);
        ASSERT_TRUE(s.asked) << "the raft lifts off";
        for (const std::string& m : s.misplaced) ADD_FAILURE() << m;
        EXPECT_EQ(s.forceUnit, u.forceSymbol);
        EXPECT_EQ(s.areaUnit, u.areaSymbol);
        const double q = std::stod(s.qpos) / u.perKiloNewton, a = std::stod(s.apos) / (u.perMetre * u.perMetre);
        if (qposKn == 0) qposKn = q, aposM2 = a;
        // the loads and dimensions formats: "0.0" and "0.00", or "0"
        EXPECT_EQ(s.qpos.find('.') == std::string::npos, u.coarse) << s.qpos;
        EXPECT_EQ(s.apos.find('.') == std::string::npos, u.coarse) << s.apos;
        EXPECT_EQ(s.percent.size() - s.percent.find('.'), 3u) << "ratios keep \"0.00\": " << s.percent;
        EXPECT_NEAR(q, qposKn, 0.06 * u.perKiloNewton + 0.5) << s.qpos;
        // Rounding to "0.00" errs by at most 0.005 m² and rounding to "0" by 0.5, so the coarse
        // run differs from the reference by at most 0.505, within the 0.506 allowed.
        EXPECT_NEAR(a, aposM2, 0.006 + 0.5 * u.coarse) << s.apos;
        // The check of the solution: the 4 000 kN of the loads in the user's units and format.
        ASSERT_FALSE(s.total.empty()) << "no check of the solution";
        for (const std::string& m : s.checkMisplaced) ADD_FAILURE() << m;
        EXPECT_EQ(s.forceUnit2, std::string(u.forceSymbol) + " =");
        EXPECT_EQ(s.momentUnit, std::string(u.momentSymbol) + " =");
        EXPECT_EQ(s.total.find('.') == std::string::npos, u.coarse) << s.total;
        // 4000 kN are 899.24 kip, shown as 899.2, which converts back to 3999.84 kN. The tolerance
        // of 0.06 shown units becomes 0.06 / 0.2248 = 0.27 kN and covers that.
        EXPECT_NEAR(std::stod(s.total) / u.perKiloNewton, 4000, 0.06 / u.perKiloNewton + 0.5 * u.coarse) << s.total;
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

// Yes to the question: the slab is solved again under the hourglass, and the
// check of the new solution and the questions after it come with the normal
// pointer again.
TEST(SolverTensionQuestion, AfterYesTheNextCheckComesWithTheNormalPointer) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_tension_yes_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    fs::create_directories(dir / "settings");
    plat::setUserSettingsFolder((dir / "settings").string() + "/");
    const fs::path project = solvertest::writeRaft(dir / "raft");
    // overrideCursor() is null when no override is set, which counts as the normal pointer; only a
    // wait cursor on top of the override stack is the hourglass.
    auto hourglass = [] {
        const QCursor* c = QApplication::overrideCursor();
        return c && c->shape() == Qt::WaitCursor;
    };
    int questions = 0, checks = 0;
    std::vector<std::string> pointer;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) return box->done(QMessageBox::Ok);
        if (auto* it = qobject_cast<FrmIterPara*>(w)) return it->cmdOk->click();
        if (auto* d = qobject_cast<frmNegativPressures*>(w)) {
            if (hourglass()) pointer.push_back("hourglass at question " + std::to_string(questions + 1));
            // Yes goes to the first question alone and No to the later ones, so the run cannot go
            // round removing tension again and again. The count is raised before the click, which
            // may lead on to further windows.
            return ++questions == 1 ? d->yesButton()->click() : d->noButton()->click();
        }
        if (auto* c = qobject_cast<frmControl*>(w)) {
            if (c->windowTitle() != QString::fromUtf8("اختبار الحل") || !c->helpButton()->isVisible()) return;
            ++checks;
            if (hourglass()) pointer.push_back("hourglass at check " + std::to_string(checks));
            return c->okButton()->click();
        }
        if (auto* d = qobject_cast<QDialog*>(w)) {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && solvertest::isYes(*b)) return b->click();
        }
    });
    answer.start(10);
    {
        // The block destroys the program and its window before the last pointer check, so an
        // hourglass left over from closing is noticed too.
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile(project.string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
    }
    answer.stop();
    EXPECT_GE(questions, 1);
    EXPECT_GE(checks, 2) << "the check of the solution after the removal";
    for (const std::string& m : pointer) ADD_FAILURE() << m;
    EXPECT_FALSE(hourglass()) << "the pointer left as the hourglass";
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

}  // namespace
