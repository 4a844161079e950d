// A tour of the solver's windows on one project: each window is opened as
// the user opens it and saved as a picture (window and whole screen), then
// closed. Usage: vornasolver_tour PROJECT.PO1 OUTPUT_FOLDER
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "common/core/cls_kalder.h"

#include <cstdio>
#include <functional>
#include <iostream>

#include "analysis/services/vorna_class.h"
#include "analysis/splash/analysis_gui_start.h"
#include "analysis/splash/frm_splash.h"
#include "common/dialogs/frm_grid_input.h"
#include "common/ui/kalder_ui.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_settings_store.h"
#include "program_common/units/bas_units.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_calculation.h"
#include "solver/gui/frm_solver.h"
#include "solver/loadvector_gui/frm_load_vector.h"
#include "solver/results_gui/frm_control.h"
#include "solver/results_gui/frm_negativ_pressures.h"

namespace {

QString g_out;
// Runs through the whole tour without a reset, so the file names sort in the order the pictures
// were taken.
int g_shots = 0;

// Keeps running events instead of sleeping, so windows paint and the polling timers below go on
// firing while the tour waits.
void wait(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The number goes up before it is used and is padded to two digits: the first picture named splash
// becomes 01-splash.png, its screen picture 02-splash-screen.png. A failed write still uses up its
// number.
void save(const QPixmap& pm, const QString& name) {
    const QString path = QDir(g_out).filePath(QString("%1-%2.png").arg(++g_shots, 2, 10, QChar('0')).arg(name));
    if (!pm.save(path)) std::cerr << "tour: cannot write " << path.toStdString() << "\n";
    else std::cout << path.toStdString() << "\n";
}

// The window itself and the whole screen (menus and pop-ups included).
void shot(QWidget* w, const QString& name) {
    // Gives a window that has just opened time to lay itself out and paint before it is grabbed.
    wait(300);
    // A null window is allowed and leaves just the screen picture; the menus are taken that way.
    if (w) save(w->grab(), name);
    if (QScreen* s = QGuiApplication::primaryScreen()) save(s->grabWindow(0), name + "-screen");
}

// Calls act once on the first modal window that pred accepts (polling);
// gives up after ms.
void whenModal(std::function<bool(QWidget*)> pred, std::function<void(QWidget*)> act, int ms = 120000) {
    // Must be called before the action that opens the window: a modal window holds up its caller,
    // and this timer then fires from the window's own event loop. Timer and clock live on the heap
    // because this function returns long before the window is found.
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m->isVisible() && pred(m)) {
            // Polling ends before act runs, because act runs events itself while it takes pictures
            // and may open further windows. The timer is removed with deleteLater since this code
            // runs inside its own signal.
            timer->stop();
            timer->deleteLater();
            delete clock;
            act(m);
            return;
        }
        // Reached when this look found no match, so a window that shows up right at the bound is
        // still answered.
        if (clock->elapsed() > ms) {
            std::cerr << "tour: an expected window did not appear\n";
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start(50);
}

template <typename T>
bool is(QWidget* w) {
    return qobject_cast<T*>(w) != nullptr;
}

// Clicks the first visible button whose object name matches in any letter case, so "CmdOK" also
// finds cmdOk. Without a match nothing happens.
void clickNamed(QWidget* w, const char* name) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->objectName().compare(name, Qt::CaseInsensitive) == 0 && b->isVisible()) return b->click();
}

// w must be a message box, which the callers check first. When the box lacks the wanted button its
// default button is clicked, and without a default the box is rejected.
void closeMessage(QWidget* w, QMessageBox::StandardButton which) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (QAbstractButton* b = box->button(which)) b->click();
    else if (box->defaultButton()) box->defaultButton()->click();
    else box->reject();
}

// Answers every window of a running step: pictures of the first of each kind,
// messages confirmed, result windows closed once they show their sums.
class StepWatcher {
public:
    // Polls for as long as the object lives, so it has to exist before the step is triggered and
    // go out of scope after it. Destroying it stops the timer.
    explicit StepWatcher(const QString& prefix) : prefix_(prefix) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(100);
    }
    // Deals with at most one window per tick; the next one is met on a later tick. A window of
    // none of the kinds below is left alone.
    void look() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(m)) {
            shot(box, prefix_ + "-message");
            closeMessage(box, QMessageBox::Ok);
            return;
        }
        if (auto* calc = qobject_cast<frmCalculation*>(m)) {
            const QString key = calc->windowTitle();
            // One picture per window title, taken once the bar PrB is visible; until then the
            // title stays out of seen_ and the next tick tries again. The window itself is not
            // closed here, as the running calculation owns its course.
            if (!seen_.contains(key) && calc->findChild<QWidget*>("PrB") && calc->findChild<QWidget*>("PrB")->isVisible()) {
                seen_ << key;
                shot(calc, prefix_ + "-progress");
            }
            return;
        }
        if (auto* control = qobject_cast<frmControl*>(m)) {
            // Until the title and the help button both fit, the window stays open and is looked at
            // again 100 ms later.
            if (control->windowTitle() == QString::fromUtf8("اختبار الحل") && control->helpButton()->isVisible()) {
                shot(control, prefix_ + "-control");
                control->okButton()->click();
            }
            return;
        }
        if (auto* negative = qobject_cast<frmNegativPressures*>(m)) {
            shot(negative, prefix_ + "-negative-pressures");
            negative->noButton()->click();
            return;
        }
    }

private:
    QString prefix_;
    QStringList seen_;
    QTimer timer_;
};

// A null action counts as not offered, so main can skip a step by its key without checking the
// pointer itself.
bool offered(frmSolver& w, const std::string& key) {
    QAction* a = w.item(key);
    return a && a->isVisible() && a->isEnabled();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: vornasolver_tour PROJECT.PO1 OUTPUT_FOLDER\n";
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(solver::kAppTitle));
    startAnalysisGui(app);
    plat::QtSettingsStore::install();
    plat::QtInteraction& ui = plat::QtInteraction::install();
    g_out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(g_out);
    const std::string project = argv[1];

    VORNAClass::ShowSplash("- حسابات");
    if (FrmSplash* splash = currentSplash()) shot(splash, "splash");
    solver::InitializeSolverProcess();
    BasStart::ReadUnits();
    BasStart::ReadNumberFormats();
    ClsKalderUi::GetHelpFileName("vorna");
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    frmSolver window(registry);
    solver::installProgramWindows(window);
    ui.setParentWidget(&window);
    window.resize(1000, 650);
    window.show();
    VORNAClass::EndSplash();
    window.openProjectFile(project);
    shot(&window, "main");

    // A status text of the common services (the file being read).
    ClsKalder::Prod = project;
    ClsKalder::GetTextInf(project);
    ClsKalder::StatusWait(1);
    shot(&window, "status-text");
    ClsKalder::StatusClear();

    // Menus, check marks, the right-click menu.
    int menuNo = 0;
    for (QToolButton* b : window.findChildren<QToolButton*>()) {
        QMenu* menu = b->menu() ? b->menu() : (b->defaultAction() ? b->defaultAction()->menu() : nullptr);
        if (!menu || !b->isVisible()) continue;
        // Just below the button, at its right edge in a right-to-left layout and at its left edge
        // otherwise.
        const QPoint at = b->mapToGlobal(QPoint(b->isRightToLeft() ? b->width() : 0, b->height()));
        // popup returns at once, where exec would wait for a choice, so the picture can be taken
        // while the menu is open.
        menu->popup(at);
        shot(nullptr, "menu-" + QString::number(++menuNo));
        menu->hide();
    }
    QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(window.width() / 2, window.height() / 2),
                              window.mapToGlobal(QPoint(window.width() / 2, window.height() / 2)));
    QApplication::sendEvent(&window, &context);
    shot(nullptr, "context-menu");
    // An open popup would keep grabbing the input of the steps that follow.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();

    // The open dialog.
    whenModal([](QWidget* m) { return is<QFileDialog>(m); },
              [](QWidget* m) {
                  shot(m, "open-dialog");
                  qobject_cast<QDialog*>(m)->reject();
              });
    // Returns once the dialog is closed, which the watch armed above does by rejecting it, so no
    // other project is picked.
    window.item("mnuFileOpen")->trigger();

    // Help twice: the message every time.
    for (int i = 0; i < 2; ++i) {
        whenModal([](QWidget* m) { return is<QMessageBox>(m); },
                  [i](QWidget* m) {
                      shot(m, "help-message-" + QString::number(i + 1));
                      closeMessage(m, QMessageBox::Ok);
                  },
                  5000);
        window.item("mnuHelpContents")->trigger();
        wait(300);
    }

    // The about box.
    whenModal([](QWidget* m) { return m->objectName() == "frmAbout"; },
              [](QWidget* m) {
                  shot(m, "about");
                  qobject_cast<QDialog*>(m)->accept();
              });
    window.item("mnuAbout")->trigger();

    // The load vector with its summary and viewers.
    if (offered(window, "MnuBerechnung(0)")) {
        // Waits for the result box and not just for the window, so the picture shows the summary.
        // The long default bound leaves time for the calculation.
        whenModal([](QWidget* m) { return is<frmLoadVector>(m) && m->findChild<QGroupBox*>("fraResult")->isVisible(); },
                  [](QWidget* m) {
                      shot(m, "load-summary");
                      for (const char* viewer : {"cmdOverburden", "cmdUplift"}) {
                          auto* b = m->findChild<QPushButton*>(viewer);
                          if (!b || !b->isVisible()) continue;
                          // Armed anew for each viewer before its button is clicked. The click
                          // returns when the table is closed, so the tables come one after the
                          // other on top of the load vector window.
                          whenModal([](QWidget* t) { return is<FrmGridInput>(t); },
                                    [viewer](QWidget* t) {
                                        shot(t, QString("table-") + viewer);
                                        qobject_cast<FrmGridInput*>(t)->CmdCancel->click();
                                    },
                                    10000);
                          b->click();
                      }
                      // Last, because closing this window ends the trigger call below that opened
                      // it.
                      clickNamed(m, "CmdOK");
                  });
        window.item("MnuBerechnung(0)")->trigger();
        shot(&window, "main-after-load-vector");
    }

    // Every step in turn (the progress windows, the control window).
    {
        // The inner block ends this watcher before the loop below makes its own, so two never
        // answer the same window.
        StepWatcher watcher("calculate-all");
        if (offered(window, "MnuBerechnung(29)")) window.item("MnuBerechnung(29)")->trigger();
    }
    for (const char* key : {"MnuBerechnung(21)", "MnuBerechnung(22)", "MnuBerechnung(23)"}) {
        // Asked right before each step, so it sees the menu as the earlier steps left it.
        if (!offered(window, key)) continue;
        StepWatcher watcher("result-step");
        window.item(key)->trigger();
    }
    shot(&window, "main-after-steps");

    // The exit question, answered with cancel.
    whenModal([](QWidget* m) { return is<QMessageBox>(m); },
              [](QWidget* m) {
                  shot(m, "exit-question");
                  closeMessage(m, QMessageBox::Cancel);
              },
              5000);
    // Brings up the question that the watch above cancels, so the window stays open for the lines
    // after it.
    window.close();
    wait(200);
    window.setAskOnClose(false);
    // _Exit does not flush the C streams. The picture paths written to std::cout pass through
    // stdout, as the two are synchronised by default, so this keeps them when the output goes to a
    // pipe or a file.
    std::fflush(stdout);
    std::_Exit(0);  // the windows' own closing routines are not part of the tour
}
