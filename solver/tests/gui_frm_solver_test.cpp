// The solver's main window: keyed menus and their dispatch, the bars made from
// the menu tree, the saved bar layout and window place, help, the step windows.
#include <gtest/gtest.h>

#include "solver/matrices/matrix_steps.h"

#include <cstdlib>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "analysis/progress/vorna_solver_class.h"
#include "analysis/services/vorna_class.h"
#include "common/ui/kalder_ui.h"
#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/loads/slab_loads.h"
#include "platform/core/atomic_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/settings_store.h"
#include "platform/ui/kaltbar.h"
#include "solver/core/solver_state.h"
#include "solver/gui/frm_calculation.h"
#include "solver/gui/frm_solver.h"
#include "solver/loadvector/register_steps.h"
#include "solver/loadvector_gui/frm_load_vector.h"
#ifdef VORNA_HAVE_RESULTS_GUI
#include "solver/results_gui/frm_control.h"
#include "testing/program_start.h"
#endif

namespace fs = std::filesystem;

namespace {

// VORNA_FIXTURES is set by the build; names are relative to its core folder, such as
// "single/PLATE.PO1".
std::string fixture(const std::string& name) { return std::string(VORNA_FIXTURES) + "/core/" + name; }

// Watchers of the running test; those left over are dropped with the test.
QObject* watchers = nullptr;

// Runs act on the active modal window once ready holds for it, looking again
// until it does: a watcher cannot miss its window, whatever the machine's load.
void whenModal(std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> act) {
    // The parent is the watchers object that SetUp makes and TearDown deletes, so whenModal
    // belongs inside a running test.
    auto* timer = new QTimer(watchers);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, act] {
        QWidget* w = QApplication::activeModalWidget();
        // Past this line the widget is neither null nor hidden, so ready and act need not check
        // for that.
        if (!w || !w->isVisible() || !ready(w)) return;
        // act may open or close further windows and let events run; the stopped timer cannot call
        // it again on a later tick.
        timer->stop();
        // deleteLater and not delete, because this code runs inside the timer's own signal.
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

// Presses the button of the open step window: OK once its step has ended,
// Cancel while its step runs.
void pressWhenDone(const char* button) {
    // "cancel" alone chooses Cancel; any other word means OK.
    const bool cancel = std::string(button) == "cancel";
    whenModal(
        [cancel](QWidget* w) {
            auto* d = qobject_cast<frmCalculation*>(w);
            // For OK, cancel is false and the wait lasts until busy() is false; for Cancel it
            // lasts until busy() is true. started() rules out the time before the step, when an
            // idle window would look finished.
            return d && d->started() && d->busy() == cancel;
        },
        [cancel](QWidget* w) {
            auto* d = qobject_cast<frmCalculation*>(w);
            // reject() is what QDialog calls for the Escape key, so this path stands for Escape as
            // well.
            if (cancel)
                d->reject();
            else
                d->findChild<QPushButton*>("CmdOK")->click();
        });
}

// The button of a widget with the given caption, or null.
QPushButton* buttonWithText(QWidget* w, const QString& text) {
    // Hidden buttons are passed over, so a caption that is set but not yet on screen does not
    // count.
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text && b->isVisible()) return b;
    return nullptr;
}

// Confirms the load summary of the load-vector window once it shows.
void confirmLoadSummary(bool* seen) {
    // The same button carries another caption while the step runs, so finding "&نعم" tells that
    // the summary is up. The target of seen must live until the step command has returned.
    whenModal(
        [](QWidget* w) { return qobject_cast<frmLoadVector*>(w) && buttonWithText(w, "&نعم"); },
        [seen](QWidget* w) {
            *seen = true;
            buttonWithText(w, "&نعم")->click();
        });
}

// A single slab of two square elements with one point load, method 4.
void writePlateProject(const fs::path& dir, int method = 4) {
    // The six files share this base path and differ in their extension; the .PO1 header is the one
    // that gets opened.
    const std::string base = (dir / "PLATE").string();
    kalfiles::MethodHeaderData header;
    header.MethodNo = method;
    kalfiles::writeMethodHeader(base + ".PO1", header);
    kalfiles::FeNetData net;
    // Node numbers start at 1 and run up each column: node 1 is (0,0), node 2 is (0,1), node 3 is
    // (1,0). The first element 1, 3, 4, 2 thus goes round the left square from (0,0) over (1,0)
    // and (1,1) to (0,1).
    net.nodes = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    for (const std::vector<int>& c : {std::vector<int>{1, 3, 4, 2}, std::vector<int>{3, 5, 6, 4}}) {
        FElementType e;
        e.Type = ElementType::QuadrilateralElement;
        // Node is filled from index 1, so corner 0 of the list goes to Node[1].
        for (size_t k = 0; k < c.size(); ++k) e.Node[k + 1] = c[k];
        net.elements.push_back(e);
    }
    kalfiles::writeFeNet(base + ".PL6", net);
    kalfiles::SlabPropertiesData sp;
    sp.SlabUnitWeight = 25;
    sp.StrTypeOfFoundationDepth = "N";
    sp.depth = 1;
    sp.groups = {{0.2f, 3e7f, 0.2f}};
    // One entry per element, both pointing to group 1, the single group above; the count must
    // follow the number of elements.
    sp.elementGroup.assign(2, 1);
    kalfiles::writeSlabProperties(base + ".P21", sp);
    kalfiles::BoringData boring;
    boring.GroundwaterDepth = 15;
    kalfiles::writeBoringFile(base + ".BAU", boring);
    kalfiles::SlabLoads loads;
    loads.PointLoads = {{1, 8, 0.5f, 0.5f}};
    kalfiles::writeSlabLoads(base + ".PC1", loads);
}

class SolverWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "gui_test";
        static char* argv[] = {arg0, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        // The window services of the common library, as the program's start-up installs them.
        installKalderUiHooks();
    }
    void SetUp() override {
        // The test's name is part of the folder name, which keeps the tests of one run apart.
        dir_ = fs::temp_directory_path() /
               ("solvergui_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a broken run may have left, since an old layout file would change how the
        // window starts.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        fs::create_directories(dir_ / "project");
        // The bar layout is written to this folder, so the test does not touch the user's own
        // settings.
        plat::setUserSettingsFolder((dir_ / "settings").string() + "/");
        // This folder is not created, so there are no shipped defaults to find.
        plat::setShippedDefaultsFolder((dir_ / "none").string() + "/");
        // Project, slab options, iteration settings and exit state are shared by the whole
        // process; without these resets a test would see what the one before it left.
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        iterationSettings() = IterationSettings{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        // Items 0 to 27 get an executor that notes its number and reports a time, which counts as
        // success; 28 is a separator and 29 is calculate-all, so neither has one.
        for (int i = 0; i < 28; ++i)
            registry_.add(i, [this, i](StepContext& ctx) {
                ran_.push_back(i);
                ctx.computationTime(std::chrono::steady_clock::now());
            });
        // Set before the window is made, because the window reads its bars and place from the
        // store as it starts.
        plat::setSettingsStore(&store_);
        watchers = new QObject;
        window_ = newWindow();
    }
    void TearDown() override {
        // The window goes first, while the store, the registry and the folder it was built on
        // still exist.
        window_.reset();
        // Deletes the timers still waiting, whose lambdas refer to locals of the finished test.
        delete watchers;
        watchers = nullptr;
        plat::setSettingsStore(nullptr);
        ClsKalderUi::setHelpOpener(nullptr);
        fs::remove_all(dir_);
    }
    std::unique_ptr<frmSolver> newWindow() {
        auto w = std::make_unique<frmSolver>(registry_);
        // A question on closing would need an answer that the tests do not script.
        w->setAskOnClose(false);
        // A widget counts as visible only when its window is shown, and the checks on the bars
        // depend on that.
        w->show();
        return w;
    }
    std::string layoutFile() const { return (dir_ / "settings" / "MDISolver.xml").string(); }
    std::string projectFile() {
        writePlateProject(dir_ / "project");
        return (dir_ / "project" / "PLATE.PO1").string();
    }
    // Reads the mark from the menu tree by key, not from the QAction, so tests can compare the
    // two.
    bool entryChecked(const std::string& key) const {
        return window_->menu().MenuItemChecked(window_->menu().MenuItemIndex(QString::fromStdString(key)));
    }

    fs::path dir_;
    plat::MemorySettingsStore store_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    StepRegistry registry_;
    std::vector<int> ran_;
    // Declared last and so destroyed first, ahead of the registry it was built with.
    std::unique_ptr<frmSolver> window_;
};

TEST_F(SolverWindow, StartsUntitledWithTheCalculationsMenuDisabled) {
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [بدون عنوان]");
    EXPECT_FALSE(window_->calculationsMenu()->isEnabled());
    EXPECT_FALSE(window_->item("MnuBerechnung(29)")->isEnabled());
    // For a QAction isVisible() is its own flag and does not mean that it is on screen, so it can
    // be read with the menus closed.
    EXPECT_FALSE(window_->item("mnuPrjLink(1)")->isVisible());
    EXPECT_EQ(window_->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(ui_.messages().empty()) << "a missing layout file is no error";
}

TEST_F(SolverWindow, MenuTreeHasItsKeysCaptionsAndShortcuts) {
    KalTBar::Menu& m = window_->menu();
    QStringList top;
    // The children are listed in menu order, so this checks the order of the top menus as well as
    // their keys.
    for (int i : m.childIndexes(m.MenuItemIndex("MENUBAR"))) top << m.MenuItemKey(i);
    EXPECT_EQ(top, (QStringList{"mnuFile", "mnuSolver", "MnuVeiw", "mnuHelp"}));
    EXPECT_EQ(window_->item("mnu_Toolbar")->text().toStdString(), "&أشر&طة الأدوات");
    EXPECT_EQ(window_->item("mnuFileOpen")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(window_->item("mnuFileExit")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_TRUE(window_->item("MnuBerechnung(28)")->isSeparator());
    // The three bar entries of the view menu take their texts from the menus the bars stand for: 0
    // file, 1 calculations, 2 help.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window_->item("MnuVeiwToolBar(" + std::to_string(i) + ")")->text(),
                  window_->item(std::vector<std::string>{"mnuFile", "mnuSolver", "mnuHelp"}[i])->text());
    // The menu bar is a bar of the four top menus.
    KalTBar::cToolbar& bar = window_->menuBarTool();
    ASSERT_EQ(bar.ButtonCount(), 4);
    // Buttons count from 0: index 1 is the second top menu.
    EXPECT_EQ(bar.ButtonKey(1), "mnuSolver");
    // The program bar never offers the solver itself.
    window_->SetProgramBar(1);
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(window_->item("mnuPrjLink(" + std::to_string(n) + ")")->isVisible());
    // Four entries are offered and the fifth stays hidden.
    EXPECT_FALSE(window_->item("mnuPrjLink(5)")->isVisible());
    EXPECT_TRUE(window_->docks()[0].BarShown("MENUProgram"));
}

TEST_F(SolverWindow, CalculationItemsFollowTheOfferTable) {
    // One single slab and one system, so both kinds of project go through the comparison of menu
    // and dispatcher.
    for (const std::string& project : {fixture("single/PLATE.PO1"), fixture("system/SYS.PO2")}) {
        window_->openProjectFile(project);
        ASSERT_TRUE(window_->calculationsMenu()->isEnabled()) << project;
        for (int i = 0; i < 28; ++i)
            EXPECT_EQ(window_->item("MnuBerechnung(" + std::to_string(i) + ")")->isVisible(),
                      window_->dispatcher().visible(i))
                << project << " item " << i;
        EXPECT_TRUE(window_->item("MnuBerechnung(29)")->isVisible());
    }
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    // Fixes the offer in plain numbers: comparing the menu with the dispatcher alone would also
    // pass if both were wrong in the same way.
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(window_->item("MnuBerechnung(" + std::to_string(i) + ")")->isVisible(),
                  i == 0 || i == 13 || i == 15 || i == 21)
            << i;
}

TEST_F(SolverWindow, OpensAProjectAndRunsAStepThroughTheMenu) {
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [PLATE]");
    ASSERT_TRUE(window_->calculationsMenu()->isEnabled());

    // Armed before the trigger, because trigger() does not return until the modal step window has
    // closed.
    pressWhenDone("ok");
    window_->item("MnuBerechnung(13)")->trigger();
    EXPECT_EQ(ran_, (std::vector<int>{13}));
    EXPECT_TRUE(entryChecked("MnuBerechnung(13)"));
    // The mark must show both in the menu tree and on the action itself.
    EXPECT_TRUE(window_->item("MnuBerechnung(13)")->isChecked());
    EXPECT_FALSE(entryChecked("MnuBerechnung(15)"));
    // The step ended in another state; the window puts StartSolving back, ready for the next
    // command.
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving);

    // A new open clears the check marks.
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    EXPECT_FALSE(entryChecked("MnuBerechnung(13)"));
}

TEST_F(SolverWindow, LoadVectorItemRunsTheRegisteredExecutorInItsWindow) {
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    bool inItsWindow = false;
    registry_.add(0, [&](StepContext& ctx) {
        inItsWindow = dynamic_cast<frmLoadVector*>(&ctx) != nullptr &&
                      qobject_cast<frmLoadVector*>(QApplication::activeModalWidget()) != nullptr;
        ran_.push_back(0);
        ctx.computationTime(std::chrono::steady_clock::now());
    });
    // No watcher is needed here: this window closes itself after its step.
    vorna_test::clickMenuItem(*window_, "MnuBerechnung(0)");
    EXPECT_EQ(ran_, (std::vector<int>{0}));
    EXPECT_TRUE(inItsWindow);
    EXPECT_TRUE(entryChecked("MnuBerechnung(0)"));
    // Checks that the step window is gone once the command returns.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A failing executor leaves the item unchecked.
    registry_.add(0, [](StepContext&) { VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving; });
    // Opening again clears the mark of the successful run above; without it the check below would
    // see the old mark.
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    vorna_test::clickMenuItem(*window_, "MnuBerechnung(0)");
    EXPECT_FALSE(entryChecked("MnuBerechnung(0)"));
}

TEST_F(SolverWindow, LoadVectorStepRunsInItsWindowAndWaitsForTheSummary) {
    registerLoadvectorSteps(registry_);
    window_->openProjectFile(projectFile());
    bool summaryShown = false;
    // The watcher must be waiting before the click, as the click blocks until the summary is
    // answered.
    confirmLoadSummary(&summaryShown);
    vorna_test::clickMenuItem(*window_, "MnuBerechnung(0)");
    EXPECT_TRUE(summaryShown);
    EXPECT_TRUE(entryChecked("MnuBerechnung(0)"));
    EXPECT_TRUE(ran_.empty());
    // The result file shows that the real step ran and not just its window.
    EXPECT_TRUE(fs::exists(dir_ / "project" / "PLATE.PL9"));
}

TEST_F(SolverWindow, CalculateAllClosesEachWindowByItself) {
    registerLoadvectorSteps(registry_);
    window_->openProjectFile(projectFile());
    window_->item("MnuBerechnung(29)")->trigger();
    // Item 0 ran as well but does not note itself here; its mark is checked on the next line.
    EXPECT_EQ(ran_, (std::vector<int>{13, 15, 21}));
    for (int i : {0, 13, 15, 21, 29}) EXPECT_TRUE(entryChecked("MnuBerechnung(" + std::to_string(i) + ")")) << i;
    // The calculations bar shows the same entry.
    QAction* onBar = window_->navBar(1).hWnd()->actions().value(0);
    ASSERT_NE(onBar, nullptr);
    // Bar and menu hold the same QAction, so their check marks cannot differ.
    EXPECT_EQ(onBar, window_->item("MnuBerechnung(29)"));
    EXPECT_TRUE(onBar->isChecked());
    // The window shows the end of the run once the last step window closed.
    const QString status = window_->findChild<QStatusBar*>("StBGraphic")->currentMessage();
    EXPECT_TRUE(status.contains(QString::fromStdString("نفذت جميع الخطوات بنجاح"))) << status.toStdString();
}

// A plane frame or a wall: calculate-all closes its analysis window by itself,
// as it closes every step window.
TEST_F(SolverWindow, CalculateAllOfAFrameOrAWallClosesItsLastWindow) {
    for (int method : {21, 22}) {
        SCOPED_TRACE(method);
        // ran_ lasts for the whole test, so the second round would otherwise still hold the steps
        // of the first.
        ran_.clear();
        kalfiles::MethodHeaderData header;
        header.MethodNo = method;
        const std::string po1 = (dir_ / "project" / ("PLANE" + std::to_string(method) + ".PO1")).string();
        kalfiles::writeMethodHeader(po1, header);
        window_->openProjectFile(po1);
        int waited = 0;
        // A way out for a window that waits: if calculate-all left it open, this presses OK and
        // counts it, so the test fails at waited instead of hanging.
        whenModal(
            [&](QWidget* w) {
                auto* d = qobject_cast<frmCalculation*>(w);
                return d && d->started() && !d->busy() && d->item() == 26 + (method - 21);
            },
            [&](QWidget* w) {
                ++waited;
                qobject_cast<frmCalculation*>(w)->findChild<QPushButton*>("CmdOK")->click();
            });
        window_->item("MnuBerechnung(29)")->trigger();
        // The analysis item follows from the method: 21 gives 26 and 22 gives 27.
        EXPECT_EQ(ran_, (std::vector<int>{1, 26 + (method - 21)}));
        EXPECT_EQ(waited, 0) << "the last window waited for OK";
        EXPECT_TRUE(entryChecked("MnuBerechnung(29)"));
    }
}

// Cancel pressed as the first step window appears, before its step began:
// calculate-all stops there, no step runs and none is checked.
TEST_F(SolverWindow, ACancelBeforeTheFirstStepBeganStopsCalculateAll) {
    // Sees the events of every object in the application, so it picks out step windows by cast and
    // acts only while their step has not begun.
    struct CancelOnShow : QObject {
        int cancelled = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show)
                if (auto* d = qobject_cast<frmCalculation*>(o); d && !d->started()) {
                    ++cancelled;
                    d->findChild<QPushButton*>("CmdOK")->click();
                }
            return false;
        }
    } cancelOnShow;
    kalfiles::MethodHeaderData header;
    header.MethodNo = 21;
    const std::string po1 = (dir_ / "project" / "PLANE21.PO1").string();
    kalfiles::writeMethodHeader(po1, header);
    window_->openProjectFile(po1);
    // Installed on the application because the step window is created inside RunCalculationStep,
    // where the test has no pointer to it.
    qApp->installEventFilter(&cancelOnShow);
    const solver::StepCommandResult r = window_->RunCalculationStep(29);
    // Taken off as soon as the command returns, so the window checks that follow run without it.
    qApp->removeEventFilter(&cancelOnShow);
    // Exactly one: after the cancel no window of a further step was opened.
    EXPECT_EQ(cancelOnShow.cancelled, 1);
    EXPECT_FALSE(r.completed);
    EXPECT_TRUE(ran_.empty());
    for (int i : {1, 26, 29}) EXPECT_FALSE(entryChecked("MnuBerechnung(" + std::to_string(i) + ")")) << i;

    // A step clicked alone and cancelled before it began: not run, not checked.
    qApp->installEventFilter(&cancelOnShow);
    window_->RunCalculationStep(1);
    qApp->removeEventFilter(&cancelOnShow);
    // The counter runs on over both parts: one cancel from calculate-all and one from the single
    // step.
    EXPECT_EQ(cancelOnShow.cancelled, 2);
    EXPECT_TRUE(ran_.empty());
    EXPECT_FALSE(entryChecked("MnuBerechnung(1)"));
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving);
}

#ifdef VORNA_HAVE_RESULTS_GUI
// Cancel pressed as the control window appears, before its activation ran the
// guarded step: the cancel stands, the step body never runs and the step is
// not checked.
TEST_F(SolverWindow, ACancelAsTheStepWindowStartsStopsAGuardedStep) {
    // Item 21 then opens the real control window instead of the ordinary step window.
    window_->setStepWindow(solver::StepWindowKind::Control, showControlWindow);
    registry_.add(21, [this](StepContext& ctx) {
        // runGuarded must notice the cancel made before it was called and leave the inner function
        // uncalled, so ran_ stays empty.
        matrices::runGuarded(ctx, [this](StepContext& c) {
            ran_.push_back(21);
            c.computationTime(std::chrono::steady_clock::now());
            VORNAClass::Exitcontrol = SolvingState::EndSolving;
        });
    });
    struct CancelOnShow : QObject {
        int cancelled = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show)
                if (auto* d = qobject_cast<frmControl*>(o)) {
                    ++cancelled;
                    d->okButton()->click();
                }
            return false;
        }
    } cancelOnShow;
    window_->openProjectFile(projectFile());
    // Stops here if the step is not offered, since an empty ran_ would then say nothing about the
    // cancel.
    ASSERT_TRUE(window_->item("MnuBerechnung(21)")->isVisible());
    qApp->installEventFilter(&cancelOnShow);
    window_->RunCalculationStep(21);
    qApp->removeEventFilter(&cancelOnShow);
    EXPECT_EQ(cancelOnShow.cancelled, 1);
    EXPECT_TRUE(ran_.empty()) << "the step ran after its Cancel";
    EXPECT_FALSE(entryChecked("MnuBerechnung(21)"));
}
#endif

TEST_F(SolverWindow, LoadVectorWithoutItsNetEndsCalculateAll) {
    // The real load-vector step needs the net file, which the fixture lacks, so calculate-all
    // fails at its first step.
    registerLoadvectorSteps(registry_);
    window_->openProjectFile(fixture("single/PLATE.PO1"));  // method header only
    window_->item("MnuBerechnung(29)")->trigger();
    EXPECT_TRUE(ran_.empty());
    EXPECT_FALSE(entryChecked("MnuBerechnung(0)"));
    EXPECT_FALSE(entryChecked("MnuBerechnung(29)"));
    EXPECT_FALSE(ui_.messages().empty()) << "the missing file is reported";
    QStatusBar* bar = window_->findChild<QStatusBar*>("StBGraphic");
    EXPECT_TRUE(bar->currentMessage().contains(QString::fromStdString("توقف حساب الكل")));
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving);
    // In the narrow window the line wraps and is shown whole.
    window_->resize(200, 300);
    window_->show();
    // Lets the resize and the new layout of the status bar take effect before sizes are measured.
    QApplication::processEvents();
    const QString m = bar->currentMessage();
    // Makes sure that the text really is too long for one line; otherwise the height checks would
    // pass without any wrapping.
    EXPECT_GT(bar->fontMetrics().horizontalAdvance(m), bar->width()) << "a line longer than the window";
    // Works out the height of the wrapped text in a box 8 pixels narrower than the bar and so tall
    // that it sets no limit.
    const QRect whole = bar->fontMetrics().boundingRect(QRect(0, 0, bar->width() - 8, 100000), Qt::TextWordWrap, m);
    EXPECT_GE(bar->height(), whole.height()) << bar->height() << " for " << m.toStdString();
    EXPECT_GE(bar->height(), 2 * bar->fontMetrics().lineSpacing());
    // With VORNA_TEST_SHOT set to a file path the window is saved there as a picture; without it
    // nothing is written.
    if (const char* shot = std::getenv("VORNA_TEST_SHOT")) window_->grab().save(QString::fromUtf8(shot));
    window_->hide();
}

TEST_F(SolverWindow, IterationParametersAreAskedBeforeCalculateAllOfANonlinearMethod) {
    // Method 5 is a nonlinear one, for which the window asks for the iteration parameters first.
    writePlateProject(dir_ / "project", 5);
    window_->openProjectFile((dir_ / "project" / "PLATE.PO1").string());
    int asked = 0;
    whenModal([](QWidget* w) { return qobject_cast<FrmIterPara*>(w) != nullptr; },
              [&](QWidget* w) {
                  ++asked;
                  qobject_cast<FrmIterPara*>(w)->cmdCancel->click();
              });
    const solver::StepCommandResult r = window_->RunCalculationStep(29);
    EXPECT_EQ(asked, 1);
    // Tells a refusal in the parameter dialog from a cancel during a step.
    EXPECT_TRUE(r.cancelledBeforeStart);
    EXPECT_TRUE(ran_.empty());
    // Cancel leaves the settings as SetUp made them.
    EXPECT_EQ(iterationSettings().OptStart, 0);
    EXPECT_FALSE(entryChecked("MnuBerechnung(29)"));

    // A nonlinear step clicked alone asks too; OK keeps the chosen ending.
    whenModal([](QWidget* w) { return qobject_cast<FrmIterPara*>(w) != nullptr; },
              [&](QWidget* w) {
                  ++asked;
                  qobject_cast<FrmIterPara*>(w)->cmdOk->click();
              });
    // Two watchers wait at once; each knows its window by the cast, so the parameter dialog and
    // the step window are answered in turn.
    pressWhenDone("ok");
    window_->RunCalculationStep(19);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(iterationSettings().OptStart, static_cast<int>(SolvingState::EndSolvingByAccuracy));
    EXPECT_EQ(ran_, (std::vector<int>{19}));
}

TEST_F(SolverWindow, ResultStepsRunInTheInstalledResultWindow) {
    std::vector<int> shown;
    // Puts a plain function in the place of the control window; it runs the step with a bare
    // StepContext and opens no window.
    window_->setStepWindow(solver::StepWindowKind::Control,
                           [&](int item, const std::string&, const std::function<void(StepContext&)>& run, QWidget*) {
                               shown.push_back(item);
                               StepContext ctx(item, "");
                               run(ctx);
                           });
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    window_->RunCalculationStep(21);
    // Armed only for item 13, which still uses the ordinary step window; item 21 above needs no
    // press.
    pressWhenDone("ok");
    window_->RunCalculationStep(13);
    EXPECT_EQ(shown, (std::vector<int>{21}));
    EXPECT_EQ(ran_, (std::vector<int>{21, 13}));
    EXPECT_TRUE(entryChecked("MnuBerechnung(21)"));
}

#ifdef VORNA_HAVE_RESULTS_GUI
// Presses OK of the result window once it shows the check of the solution.
void confirmControlSums(int* seen) {
    // The help button appears with the check of the solution, so its visibility is the sign that
    // OK may be pressed.
    whenModal(
        [](QWidget* w) {
            auto* c = qobject_cast<frmControl*>(w);
            return c && c->helpButton()->isVisible();
        },
        [seen](QWidget* w) {
            ++*seen;
            qobject_cast<frmControl*>(w)->okButton()->click();
        });
}

TEST_F(SolverWindow, CalculateAllShowsTheResultWindowOfTheProgram) {
    window_->setStepWindow(solver::StepWindowKind::Control, showControlWindow);
    bool inResultWindow = false;
    // The cast shows which window ran the step: it succeeds only if the context is the control
    // window itself.
    registry_.add(21, [&](StepContext& ctx) {
        inResultWindow = dynamic_cast<frmControl*>(&ctx) != nullptr;
        ran_.push_back(21);
        ctx.computationTime(std::chrono::steady_clock::now());
    });
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    int confirmed = 0;
    // Even under calculate-all the control window waits for an OK, unlike the other step windows;
    // without this watcher the trigger would not return.
    confirmControlSums(&confirmed);
    window_->item("MnuBerechnung(29)")->trigger();
    EXPECT_EQ(ran_, (std::vector<int>{0, 13, 15, 21}));
    EXPECT_TRUE(inResultWindow);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(entryChecked("MnuBerechnung(29)"));
}
#endif

TEST_F(SolverWindow, EscapeDuringAStepCancelsIt) {
    registry_.add(13, [](StepContext& ctx) {
        ctx.firstStepSetting("loop", 1000);
        // The limit lets the step end by itself if the cancel gets lost; it would then count as
        // completed and fail the check.
        for (int i = 0; i < 100000; ++i) {
            ctx.progressBarValue(i % 1000);
            // Returns without reporting a time, so the step does not count as finished.
            if (ctx.activateDoEvents()) return;
        }
        ctx.computationTime(std::chrono::steady_clock::now());
    });
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    pressWhenDone("cancel");
    const solver::StepCommandResult r = window_->RunCalculationStep(13);
    EXPECT_FALSE(r.completed);
    EXPECT_FALSE(entryChecked("MnuBerechnung(13)"));
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving);
}

TEST_F(SolverWindow, FailedOpenKeepsCaptionAndSteps) {
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    // A damaged file must leave the project that was open before it: caption, name and offered
    // steps stay those of PLATE.
    window_->openProjectFile(fixture("damaged/BAD.PO1"));
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [PLATE]");
    EXPECT_EQ(solverProject().Proda, "PLATE");
    EXPECT_TRUE(window_->item("MnuBerechnung(13)")->isVisible());

    window_->openProjectFile(fixture("badsystem/SYS.PO2"));
    // A broken system behaves differently from a damaged single file: the earlier project is given
    // up and the window goes back to untitled.
    EXPECT_FALSE(window_->calculationsMenu()->isEnabled());
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [بدون عنوان]");
}

TEST_F(SolverWindow, ViewMenuAndCloseBoxGiveTheSameBarState) {
    QToolBar* calcBar = window_->navBar(1).hWnd();
    ASSERT_TRUE(calcBar->isVisible());
    // The entry is switched off by a click in the menu and on again by its action; both must move
    // the mark and the bar together.
    vorna_test::clickMenuItem(*window_, "MnuVeiwToolBar(1)");
    EXPECT_FALSE(entryChecked("MnuVeiwToolBar(1)"));
    EXPECT_FALSE(calcBar->isVisible());
    window_->item("MnuVeiwToolBar(1)")->trigger();
    EXPECT_TRUE(entryChecked("MnuVeiwToolBar(1)"));
    EXPECT_TRUE(calcBar->isVisible());

    // The bar's own close box.
    QToolBar* helpBar = window_->navBar(2).hWnd();
    // Qt's own show and hide action of the bar, which does not pass through the view menu; the
    // menu's mark has to follow it all the same.
    helpBar->toggleViewAction()->trigger();
    EXPECT_FALSE(helpBar->isVisible());
    EXPECT_FALSE(entryChecked("MnuVeiwToolBar(2)"));

    // The status bar.
    vorna_test::clickMenuItem(*window_, "MnuStatusBar");
    EXPECT_FALSE(window_->statusBarWidget()->isVisible());
    EXPECT_FALSE(entryChecked("MnuStatusBar"));

    window_->ResetToolbars();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(entryChecked("MnuVeiwToolBar(" + std::to_string(i) + ")")) << i;
        EXPECT_TRUE(window_->navBar(i).hWnd()->isVisible()) << i;
    }
    EXPECT_FALSE(window_->statusBarWidget()->isVisible()) << "reset leaves the status bar alone";
    // The list names the bars a container holds, hidden ones too, so the program bar is in it.
    EXPECT_EQ(window_->docks()[0].barKeys(),
              (QStringList{"MENU", "mnuFile", "mnuSolver", "mnuHelp", "MENUProgram"}));
}

TEST_F(SolverWindow, FirstStartBuildsTheDefaultBarsFromTheSettings) {
    EXPECT_EQ(window_->docks()[0].barKeys(),
              (QStringList{"MENU", "mnuFile", "mnuSolver", "mnuHelp", "MENUProgram"}));
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(window_->docks()[c].barKeys().isEmpty()) << c;
    // The program bar belongs to the top container from the start but stays hidden until
    // SetProgramBar shows it.
    EXPECT_FALSE(window_->programBar().hWnd()->isVisible()) << "started on its own";

    // The settings say the help bar and the status bar are hidden.
    window_.reset();
    ClsKalder::SavePrivateSetting("VORNA-حسابات", "Settings", "Help Bar", false);
    ClsKalder::SavePrivateSetting("VORNA-حسابات", "Settings", "Status Bar", false);
    // Settings are read as the window is made, so the values saved above show up only in a new
    // one.
    window_ = newWindow();
    EXPECT_FALSE(window_->navBar(2).hWnd()->isVisible());
    EXPECT_FALSE(entryChecked("MnuVeiwToolBar(2)"));
    EXPECT_TRUE(window_->navBar(0).hWnd()->isVisible());
    EXPECT_FALSE(window_->statusBarWidget()->isVisible());
}

TEST_F(SolverWindow, BarLayoutIsSavedAndRestoredInANewWindow) {
    // The help bar moved to the left, the calculations bar hidden.
    window_->docks()[2].AttachBarWindow("mnuHelp", window_->navBar(2).hWnd());
    vorna_test::clickMenuItem(*window_, "MnuVeiwToolBar(1)");
    // Writes the layout file while both changes are in force.
    window_->SaveTBar();
    ASSERT_TRUE(fs::exists(layoutFile()));
    window_.reset();

    window_ = newWindow();
    // Container 2 is the left side and container 0 the top.
    EXPECT_EQ(window_->docks().containerOf("mnuHelp"), 2);
    EXPECT_EQ(window_->toolBarArea(window_->navBar(2).hWnd()), Qt::LeftToolBarArea);
    EXPECT_TRUE(window_->navBar(2).hWnd()->isVisible());
    EXPECT_EQ(window_->docks().containerOf("mnuSolver"), 0);
    // A hidden bar keeps its container; just its mark and its visibility are off.
    EXPECT_FALSE(entryChecked("MnuVeiwToolBar(1)"));
    EXPECT_FALSE(window_->navBar(1).hWnd()->isVisible());
    EXPECT_TRUE(window_->menuBarTool().hWnd()->isVisible());
    EXPECT_TRUE(ui_.messages().empty());

    // Reset puts every bar back in the top container.
    vorna_test::clickMenuItem(*window_, "mnuResetToolbar");
    EXPECT_EQ(window_->docks().containerOf("mnuHelp"), 0);
    EXPECT_EQ(window_->toolBarArea(window_->navBar(2).hWnd()), Qt::TopToolBarArea);
}

TEST_F(SolverWindow, SavedLayoutWithoutTheMenuBarGetsItBack) {
    window_->SaveTBar();
    window_.reset();
    std::string text;
    {
        std::ifstream in(layoutFile(), std::ios::binary);
        // Read as bytes, so the text goes back unchanged apart from the part cut out below.
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The window state and the menu bar's band go.
    const size_t head = text.find("VDC1;0;");
    ASSERT_NE(head, std::string::npos);
    const size_t state = head + 7;                       // the window state field
    const size_t band = text.find(';', state) + 1;       // then the menu bar's band
    ASSERT_EQ(text.compare(band, 5, "MENU,"), 0);
    // Cuts from the window state up to and including the semicolon after the menu bar's band; the
    // insert then leaves an empty state field. "VDC1;0;state;MENU,...;rest" becomes
    // "VDC1;0;;rest".
    text.erase(state, text.find(';', band) + 1 - state);
    text.insert(state, ";");
    // Confirms that the cut worked; with the band still in the file the test would prove nothing.
    ASSERT_EQ(text.find(";MENU,"), std::string::npos);
    plat::writeFileAtomically(layoutFile(), text);

    window_ = newWindow();
    EXPECT_EQ(window_->docks().containerOf("MENU"), 0);
    EXPECT_TRUE(window_->menuBarTool().hWnd()->isVisible());
    // The file bar is still restored from the saved text, next to the menu bar that was put back.
    EXPECT_EQ(window_->docks().containerOf("mnuFile"), 0);
}

TEST_F(SolverWindow, DamagedLayoutFileGivesTheDefaultBars) {
    // A text without the expected head must not stop the start; the window falls back to its
    // default bars.
    plat::writeFileAtomically(layoutFile(), "not a layout");
    window_.reset();
    window_ = newWindow();
    EXPECT_EQ(window_->docks()[0].barKeys(),
              (QStringList{"MENU", "mnuFile", "mnuSolver", "mnuHelp", "MENUProgram"}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(window_->navBar(i).hWnd()->isVisible()) << i;
}

TEST_F(SolverWindow, WindowPlaceIsRestoredAfterLeaving) {
    window_->showNormal();
    window_->setGeometry(110, 90, 700, 500);
    // Read back instead of using the numbers above, because the window system may place the window
    // a little differently.
    const QRect before = window_->geometry();
    // Leaving through ExitProgram stores the window's place and state as well as the bar layout.
    window_->ExitProgram(1);
    EXPECT_EQ(ClsKalder::GetPrivateSettingText("VORNA-حسابات", "Settings", "WindowState", ""), "0");
    EXPECT_TRUE(fs::exists(layoutFile())) << "leaving saves the bar layout";
    window_.reset();

    window_ = newWindow();
    EXPECT_FALSE(window_->isMaximized());
    EXPECT_EQ(window_->geometry().topLeft(), before.topLeft());
    EXPECT_EQ(window_->size(), before.size());

    // A maximised window comes back maximised.
    window_->showMaximized();
    window_->ExitProgram(1);
    window_.reset();
    window_ = newWindow();
    // windowState() is a set of flags, so the one bit is tested and not the whole value.
    EXPECT_TRUE(window_->windowState() & Qt::WindowMaximized);
}

TEST_F(SolverWindow, RightClickShowsTheFileMenuUntilAProjectIsOpen) {
    QContextMenuEvent before(QContextMenuEvent::Mouse, QPoint(50, 60), window_->mapToGlobal(QPoint(50, 60)));
    // The event is handled before sendEvent returns and the menu stays open without blocking, so
    // its visibility can be checked at once.
    QApplication::sendEvent(window_.get(), &before);
    EXPECT_TRUE(window_->fileMenu()->isVisible());
    EXPECT_FALSE(window_->calculationsMenu()->isVisible());
    // An open popup would take the input meant for the second half of the test.
    window_->fileMenu()->hide();

    window_->openProjectFile(fixture("single/PLATE.PO1"));
    QContextMenuEvent after(QContextMenuEvent::Mouse, QPoint(50, 60), window_->mapToGlobal(QPoint(50, 60)));
    QApplication::sendEvent(window_.get(), &after);
    EXPECT_TRUE(window_->calculationsMenu()->isVisible());
    window_->calculationsMenu()->hide();
}

TEST_F(SolverWindow, HelpItemsOpenTheirTopics) {
    const fs::path book = dir_ / "help" / "vorna_ar";
    const struct {
        const char* key;
        const char* page;
    } cases[] = {{"mnuHelpContents", "vorna_solver/vorna_solver_Titel.htm"},
                 {"mnuShortDescription", "vorna_solver/vorna_solver_2.htm"},
                 {"mnuNewVersion", "vorna_new/vorna_new.htm"}};
    // Creates the pages on disk first, because the topics are opened as local files.
    for (const auto& c : cases) {
        fs::create_directories((book / c.page).parent_path());
        std::ofstream(book / c.page) << "<html></html>";
    }
    // The setting names a .chm file, while the pages are found in the folder of the same name
    // without the extension: help/vorna_ar.
    ClsKalder::AppHelpFile = (dir_ / "help" / "vorna_ar.chm").string();
    ClsKalder::VORNAProg = VORNAPrograms::VORNASolver;
    std::vector<std::string> opened;
    // Catches the address instead of opening a browser; returning true reports the page as opened.
    // TearDown takes the function out again.
    ClsKalderUi::setHelpOpener([&](const QUrl& url) {
        opened.push_back(url.toLocalFile().toStdString());
        return true;
    });
    for (const auto& c : cases) {
        opened.clear();
        window_->item(c.key)->trigger();
        ASSERT_EQ(opened.size(), 1u) << c.key;
        EXPECT_EQ(fs::path(opened[0]), book / c.page) << c.key;
    }
    // The step windows' help buttons reach the same help through the common services.
    fs::create_directories(book / "vorna_solver");
    std::ofstream(book / "vorna_solver" / "vorna_solver_6_1.htm") << "<html></html>";
    opened.clear();
    // The topic is completed from the running program: "6_1" leads to
    // vorna_solver/vorna_solver_6_1.htm.
    ClsKalder::ShowHelp("6_1");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(fs::path(opened[0]), book / "vorna_solver" / "vorna_solver_6_1.htm");
    // SetUp does not reset this shared path, so the test clears it itself.
    ClsKalder::AppHelpFile.clear();
}

TEST_F(SolverWindow, RecentFilesOpenAndAVanishedEntryDisappears) {
    const fs::path dir = dir_ / "recent";
    fs::create_directories(dir);
    // The same project under another name, so the two entries of the recent list can be told
    // apart.
    fs::copy_file(fixture("single/PLATE.PO1"), dir / "GONE.PO1");

    window_->openProjectFile((dir / "GONE.PO1").string());
    // The newest project takes place 1 and moves GONE to place 2.
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    ASSERT_TRUE(window_->item("MnuRecentFile(2)")->isVisible());
    EXPECT_TRUE(window_->item("MnuRecentFile(2)")->text().contains("GONE"));

    fs::remove_all(dir);
    // Drops earlier messages, so the one found below comes from the failed opening.
    ui_.clear();
    window_->OpenRecentFile(2);
    EXPECT_FALSE(ui_.messages().empty()) << "the vanished file is reported";
    EXPECT_EQ(solverProject().Proda, "PLATE");
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [PLATE]");
    // With GONE removed only PLATE is left, so place 2 is empty and hidden.
    EXPECT_FALSE(window_->item("MnuRecentFile(2)")->isVisible());

    window_->openProjectFile((fs::path(VORNA_FIXTURES) / "core/system/SYS.PO2").string());
    EXPECT_EQ(solverProject().Proda, "SYS");
    // Opening SYS moved PLATE to place 2, so the entry that was hidden is in use again.
    vorna_test::clickMenuItem(*window_, "MnuRecentFile(2)");
    EXPECT_EQ(solverProject().Proda, "PLATE");
}

}  // namespace

// A slab of a system opened alone: before any step the window says that the
// slab belongs to the system and asks; no runs nothing, yes calculates it alone
// and is not asked again for the same opening. The system itself is not asked about.
TEST_F(SolverWindow, ASlabOfASystemAsksBeforeItIsCalculatedAlone) {
    // Works on a copy, so results and settings do not end up in the source tree.
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/slab_system", dir_ / "project");
    window_->openProjectFile((dir_ / "project" / "RAFT2.PO1").string());
    // The first step the slab offers.
    int k = -1;
    // Stops at the first item that is both enabled and visible, so the test does not depend on
    // which steps this slab's method offers.
    for (int i = 0; i < 29 && k < 0; ++i)
        if (QAction* a = window_->item("MnuBerechnung(" + std::to_string(i) + ")"); a && a->isEnabled() && a->isVisible())
            k = i;
    ASSERT_GE(k, 0) << window_->windowTitle().toStdString();
    const std::string step = "MnuBerechnung(" + std::to_string(k) + ")";
    // Lays down the answer for the next question; it must be set before the step is triggered.
    ui_.expect(plat::vbNo);
    window_->item(step)->trigger();
    EXPECT_TRUE(ran_.empty()) << "declined: nothing calculated";
    // One question and no other message; the next line reads it by index.
    ASSERT_EQ(ui_.messages().size(), 1u);
    const std::string asked = ui_.messages()[0].text;
    EXPECT_NE(asked.find("'RAFT2'"), std::string::npos) << asked;
    EXPECT_NE(asked.find((dir_ / "project" / "SYSTEM.PO2").string()), std::string::npos) << asked;
    ui_.expect(plat::vbYes);
    // After a yes the step window opens and waits for OK, so a watcher is needed here but not
    // after a no.
    pressWhenDone("ok");
    window_->item(step)->trigger();
    EXPECT_EQ(ran_, (std::vector<int>{k})) << "agreed: calculated alone";
    EXPECT_EQ(ui_.messages().size(), 2u);
    pressWhenDone("ok");
    window_->item(step)->trigger();
    EXPECT_EQ(ran_, (std::vector<int>{k, k}));
    // The count of 2 comes from the no and the yes; the third trigger added no question, which
    // shows that the agreement was kept.
    EXPECT_EQ(ui_.messages().size(), 2u) << "asked once for the slab opened";
    // Opened again: asked again.
    window_->openProjectFile((dir_ / "project" / "RAFT2.PO1").string());
    // Opening the slab again dropped the agreement, so an answer has to be ready once more.
    ui_.expect(plat::vbNo);
    window_->item(step)->trigger();
    EXPECT_EQ(ran_.size(), 2u);
    EXPECT_EQ(ui_.messages().size(), 3u);
    // The system itself: no question.
    window_->openProjectFile((dir_ / "project" / "SYSTEM.PO2").string());
    // The count stays at the three earlier questions: opening the system adds none.
    EXPECT_EQ(ui_.messages().size(), 3u);
    EXPECT_TRUE(window_->calculationsMenu()->isEnabled());
}
