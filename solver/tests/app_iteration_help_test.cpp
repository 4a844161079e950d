// The solver started as its main starts it, on a copy of each iteration
// example: calculate-all, then the example's iteration step clicked alone and
// its Help button clicked while the step runs. The help names the step and
// gives the step's own text, its sentences on lines of their own.
#include <gtest/gtest.h>

#include <QAction>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/progress/vorna_solver_class.h"
#include "common/ui/kalder_ui.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_solver.h"
#include "solver/iteration_gui/frm_iteration.h"
#include "solver/tests/support/example_projects.h"
#include "platform/core/paths.h"
#include "testing/program_start.h"
#include "testing/shown_text.h"

namespace fs = std::filesystem;

namespace {

using vorna_test::plain;

// One example with the step to ask for help. The first entry of lines is left empty in the table
// and filled in by the test, because the caption comes from the step registry.
struct Example {
    const char* folder;
    const char* project;
    int item;
    std::vector<std::string> lines;  // the help text, line by line
};

// Each of these constants must match one whole line of the help, so none contains a line break;
// the two literals of kPause are joined by the language into a single line.
const std::string kFollow = "من خلال هذه النافذة يمكن متابعة إجراء التقارب للحل أثناء عملية التكرار.";
const std::string kEnd = "يمكن إيقاف التكرار عند أي خطوه لعملية التكرار بالضغط على زر ’إنهاء’.";
const std::string kPause =
    "يمكن عمل إيقاف مؤقت عند أي خطوه لعملية التكرار بالضغط على زر ’إيقاف مؤقت’، عندئذ سوف يتغير زر ’إيقاف مؤقت’ "
    "إلي زر ’متابعة’. للاستمرار في إجراء التكرار يتم الضغط على زر ’متابعة’.";

// popups is a list so that a help shown twice for one click is noticed.
struct Helped {
    bool clicked = false;
    std::vector<std::string> popups;
    std::vector<std::string> boxes;
};

// Runs the example up to its step, presses Help once while the step's window is open and closes
// the window afterwards. The timer answers the other windows on the way, and alone keeps the click
// away from iteration windows of earlier runs.
Helped helpOf(QApplication& app, const fs::path& dir, const Example& e) {
    const fs::path settings = dir / e.folder / "settings";
    fs::create_directories(settings);
    plat::setUserSettingsFolder(settings.string() + "/");
    const fs::path folder =
        solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / e.folder, dir / e.folder / e.folder);
    Helped r;
    bool alone = false;
    // Collects the help text in place of a popup; it refers to r and is therefore removed before
    // the return.
    ClsKalderUi::setHelpPopupShower([&](const QPoint&, const QString& text) { r.popups.push_back(plain(text)); });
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
            auto* help = iter->findChild<QPushButton*>("cmdHelp");
            // Help comes before OK in this chain, so a step that finishes quickly cannot be closed
            // before its help was asked for. A later tick presses the OK.
            if (!r.clicked && help->isVisible() && help->isEnabled()) {
                r.clicked = true;
                help->click();
            } else if (auto* ok = iter->findChild<QPushButton*>("CmdOK"); r.clicked && ok->isVisible()) {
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
        window.openProjectFile((folder / e.project).string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
        EXPECT_TRUE(r.boxes.empty()) << r.boxes.front();
        // The step alone reads what the steps before it leave: they run again
        // first, each clicked alone.
        for (int k = 0; k < e.item; ++k)
            if (QAction* a = window.item("MnuBerechnung(" + std::to_string(k) + ")"); a && a->isVisible()) {
                // These runs come before alone is set, so an iteration window among them gets the
                // general yes answer and no Help click.
                vorna_test::clickMenuItem(window, "MnuBerechnung(" + std::to_string(k) + ")");
                EXPECT_TRUE(r.boxes.empty()) << k << ": " << r.boxes.front();
            }
        // Boxes of the earlier runs were checked above; the test reports those that follow as
        // failures.
        r.boxes.clear();
        alone = true;
        vorna_test::clickMenuItem(window, "MnuBerechnung(" + std::to_string(e.item) + ")");
    }
    answer.stop();
    ClsKalderUi::setHelpPopupShower(nullptr);
    return r;
}

// Splits at line breaks, strips carriage returns and blanks from line ends and drops empty lines
// at the end, but keeps those in between: "A:\r\n\r\nB \n" gives "A:", "" and "B". An empty text
// gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    // The comparison includes the end, so a text that closes with a line break still yields its
    // empty last line, which is dropped later with the others.
    while (from <= text.size()) {
        const size_t to = text.find('\n', from);
        std::string line = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        lines.push_back(line);
        if (to == std::string::npos) break;
        from = to + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

TEST(SolverIterationHelp, HelpDuringTheStepNamesTheStepAndGivesItsText) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_iteration_help_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    // The first empty entry is the place of the caption, the others are blank lines the help must
    // really have between its sentences.
    const std::vector<std::string> iteration = {"", "", kFollow, "", kEnd, "", kPause};
    const Example examples[] = {
        {"iterated_raft", "ITERATED.PO1", 16, iteration},
        {"nonlinear_raft", "NONLINEAR.PO1", 19, iteration},
        {"piled_raft", "PILED.PO1", 20, iteration},
        {"rigid_raft", "RIGID.PO1", 17,
         {"", "", "من خلال هذه النافذة يتم إظهار الزمن المستغرق في تحليل البلاطة الجاسئة."}},
        {"flexible_tank", "TANK.PO1", 18,
         {"", "", "من خلال هذه النافذة يتم إظهار الزمن المستغرق في تحليل الأساس الطيع."}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.folder);
        const Helped r = helpOf(app, dir, e);
        ASSERT_TRUE(r.clicked) << "Help offered while the step runs";
        for (const std::string& b : r.boxes) ADD_FAILURE() << b;
        // Stops here unless there is exactly one help text, since the first one is read below.
        ASSERT_EQ(r.popups.size(), 1u);
        std::vector<std::string> expected = e.lines;
        // The caption is taken from the registry by the step's number, so the help of a
        // neighbouring step would fail even where its sentences are the same.
        expected[0] = solver::titleStepCaption(e.item) + ":";
        // Compares whole lists, so a missing blank line, two sentences on one line or a different
        // order fails too.
        EXPECT_EQ(linesOf(r.popups[0]), expected) << r.popups[0];
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

}  // namespace
