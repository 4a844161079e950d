// The solver started as its main starts it: its step windows open wholly inside
// the available screen area, their texts fit their labels and their buttons are
// shown inside them, with the solver window small in the screen's top left
// corner (as a first start without a window manager leaves it).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include <filesystem>

#include <unistd.h>

#include "analysis/progress/vorna_solver_class.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_calculation.h"
#include "solver/gui/frm_solver.h"
#include "solver/iteration_gui/frm_iteration.h"
#include "solver/loadvector_gui/frm_load_vector.h"
#include "solver/results_gui/frm_control.h"
#include "solver/tests/support/example_projects.h"

namespace fs = std::filesystem;

namespace {

using solvertest::copyOf;
using solvertest::projectIn;

const QString kCheckTitle = QString::fromUtf8("اختبار الحل");
const char* const kNodalForcesText = "تحديد متوسط القوى الداخلية على العقد!";

// The window inside the screen's area; each shown label holds its text (one
// line, or wrapped) inside the window; each shown button inside the window.
void expectWholeWindow(const QWidget& w, const std::string& where) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(w.frameGeometry()))
        << where << ": window at " << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
        << w.frameGeometry().width() << "x" << w.frameGeometry().height() << ", screen area " << area.width() << "x"
        << area.height();
    for (const QLabel* l : w.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&w) || l->text().isEmpty() || !l->pixmap().isNull()) continue;
        const QRect r(l->mapTo(&w, QPoint(0, 0)), l->size());
        EXPECT_TRUE(w.rect().contains(r)) << where << ": label " << l->objectName().toStdString() << " \""
                                          << l->text().toStdString() << "\" at " << r.x() << "," << r.y() << " "
                                          << r.width() << "x" << r.height() << " leaves the window of "
                                          << w.width() << "x" << w.height();
        const QFontMetrics fm(l->font());
        if (l->wordWrap())
            EXPECT_LE(fm.boundingRect(QRect(0, 0, l->width(), 10000), Qt::TextWordWrap, l->text()).height(),
                      l->height())
                << where << ": \"" << l->text().toStdString() << "\"";
        else
            EXPECT_LE(fm.horizontalAdvance(l->text()), l->width())
                << where << ": \"" << l->text().toStdString() << "\" needs " << fm.horizontalAdvance(l->text())
                << " px, its label is " << l->width();
    }
    for (const QPushButton* b : w.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&w)) continue;
        EXPECT_TRUE(b->isVisible()) << where;
        EXPECT_TRUE(w.rect().contains(QRect(b->mapTo(&w, QPoint(0, 0)), b->size())))
            << where << ": button \"" << b->text().toStdString() << "\" leaves the window";
    }
}

class SolverWindowPlace : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::path(VORNA_TEST_CONFIG) / ("solver_window_place_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        ::setenv("VORNA_SETTINGS_DIR", (dir_ / "settings").c_str(), 1);
        static int argc = 1;
        static char name[] = "vornasolverqe9";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        started_ = progshell::startProgram(*app_, solver::solverProgram(), {});
    }
    static void TearDownTestSuite() {
        started_ = {};
        delete app_;
        app_ = nullptr;
        fs::remove_all(dir_);
    }
    // The solver started, small in the top left corner, on a copy of an example.
    frmSolver& start(const std::string& example) {
        EXPECT_FALSE(started_.exitCode);
        frmSolver& window = *started_.window->window;
        window.setAskOnClose(false);
        window.showNormal();
        window.setGeometry(QRect(QGuiApplication::primaryScreen()->availableGeometry().topLeft(), QSize(160, 90)));
        const fs::path from = fs::path(VORNA_SOURCE_DIR) / "examples" / example;
        const fs::path copy = copyOf(from, dir_ / example);
        window.openProjectFile((copy / projectIn(from).filename()).string());
        return window;
    }
    static inline fs::path dir_;
    static inline QApplication* app_ = nullptr;
    static inline progshell::StartedProgram<solver::SolverProgram> started_;
};

// Calculate-all to its end: the check of the solution, its value column among
// it, is wholly on the screen (it opened above and left of it).
TEST_F(SolverWindowPlace, TheSolutionCheckOfCalculateAllIsWhollyOnTheScreen) {
    for (const std::string example : {"raft", "slab_system"}) {
        SCOPED_TRACE(example);
        frmSolver& window = start(example);
        int checks = 0;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                ADD_FAILURE() << box->text().toStdString();
                box->done(QMessageBox::Ok);
                return;
            }
            if (auto* it = qobject_cast<FrmIterPara*>(w)) {
                it->cmdOk->click();
                return;
            }
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible()) continue;
                for (QPushButton* b : top->findChildren<QPushButton*>())
                    if (b->window() == top && b->isVisible() && b->isEnabled() && solvertest::isYes(*b)) {
                        if (top->windowTitle() == kCheckTitle) {
                            ++checks;
                            expectWholeWindow(*top, example + " " + kCheckTitle.toStdString());
                            for (const char* value : {"LblVP", "LblVQ"}) {
                                const QLabel* l = top->findChild<QLabel*>(value);
                                ASSERT_NE(l, nullptr);
                                EXPECT_TRUE(l->isVisible()) << value;
                            }
                        }
                        b->click();
                        return;
                    }
            }
        });
        answer.start(10);
        QAction* all = window.navBar(1).hWnd()->actions().value(0);
        ASSERT_NE(all, nullptr);
        all->trigger();
        answer.stop();
        EXPECT_GE(checks, 1);
    }
}

// Every kind of step window showing the results step's longest wait text: the
// window widens for it within the screen, the text fits its label and the
// window stays wholly on the screen; the same for a text wider than the screen.
TEST_F(SolverWindowPlace, EveryStepWindowHoldsItsWaitTextOnTheScreen) {
    for (const std::string example : {"raft", "iterated_raft"}) {
        SCOPED_TRACE(example);
        frmSolver& window = start(example);
        // the results step's text; twice that, wider than the window (widens); wider than the screen (wraps)
        const QString twice = QString::fromUtf8(kNodalForcesText).repeated(2);
        const QString wide = QString::fromUtf8(kNodalForcesText).repeated(12);
        int runs = 0, offered = 0;
        for (const std::string& text : {std::string(kNodalForcesText), twice.toStdString(), wide.toStdString()}) {
            for (int k = 0; k < solver::kSeparatorItem; ++k) {
                if (!window.item("MnuBerechnung(" + std::to_string(k) + ")")->isVisible()) continue;
                ++offered;
                const std::string where =
                    "step " + std::to_string(k) + ", text of " + std::to_string(text.size()) + " bytes";
                auto run = [&](StepContext& ctx) {
                    QWidget* w = QApplication::activeModalWidget();
                    ASSERT_NE(w, nullptr) << where;
                    expectWholeWindow(*w, where + " opened");
                    ctx.firstStepSetting(text, 10);
                    QApplication::processEvents();
                    expectWholeWindow(*w, where + " stage text");
                    ctx.showWaitText(text);
                    QApplication::processEvents();
                    expectWholeWindow(*w, where + " wait text");
                    ++runs;
                };
                const std::string caption = solver::menuStepCaption(k);
                solverProject().CalculateAllRunning = true;  // each window closes once its step ended
                QTimer answer;
                QObject::connect(&answer, &QTimer::timeout, [] {
                    if (QPushButton* b = solvertest::offeredYes(true)) b->click();
                });
                answer.start(20);
                switch (solver::stepWindowKind(k)) {
                    case solver::StepWindowKind::LoadVector: {
                        frmLoadVector dialog(caption, run, &window);
                        dialog.exec();
                        break;
                    }
                    case solver::StepWindowKind::Iteration:
                        showIterationWindow(k, caption, run, &window);
                        break;
                    case solver::StepWindowKind::Control:
                        showControlWindow(k, caption, run, &window);
                        break;
                    default: {
                        frmCalculation dialog(k, caption, run, &window);
                        dialog.exec();
                        break;
                    }
                }
                answer.stop();
                solverProject().CalculateAllRunning = false;
                solver::setExitState(SolvingState::StartSolving);
            }
        }
        EXPECT_EQ(runs, offered);  // each window ran its step, once for each text
        EXPECT_GE(offered, 8);
    }
}

}  // namespace
