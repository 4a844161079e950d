/*
 * Forms the solver's main window: it builds menus and bars from keyed entries, opens projects and
 * starts calculation steps. A menu click arrives as an index, is turned back into its key and run
 * through the command table filled by registerCommands. Step commands go on to the dispatcher,
 * which calls back into StepWindows to open the window of a step. After a changed project or a
 * run, refreshStepItems copies the dispatcher's visibility and check marks into the menu. Project
 * and option data are shared state behind functions such as solverProject(). BuildMenus has to
 * come before anything that looks up an entry or touches a bar.
 */
#include "solver/gui/frm_solver.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "analysis/progress/vorna_solver_class.h"
#include "analysis/services/vorna_class.h"
#include "common/core/settings_saves.h"
#include "common/core/cls_kalder.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/ui/interface_layout.h"
#include "common/ui/kalder_ui.h"
#include "common/ui/program_bars.h"
#include "common/ui/recent_files.h"
#include "files/archive/project_archive.h"
#include "platform/core/interaction.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_program_start.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/gui/cls_solver_exe.h"
#include "solver/gui/frm_calculation.h"
#include "solver/loadvector_gui/frm_load_vector.h"


namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A status line whose message wraps onto as many lines as the narrow window
// needs, instead of being cut at the window's edge.
class WrappingStatusBar : public QStatusBar {
public:
    explicit WrappingStatusBar(QWidget* parent) : QStatusBar(parent) {
        // A new message may need more lines, so the layout is asked for the height again; the
        // repaint is needed because paintEvent draws the text itself.
        connect(this, &QStatusBar::messageChanged, this, [this] {
            updateGeometry();
            update();
        });
    }
    bool hasHeightForWidth() const override { return true; }
    // Calls the base sizeHint() by its full name: the override below gets its height from this
    // method, and a plain call would recurse without end.
    int heightForWidth(int w) const override { return std::max(QStatusBar::sizeHint().height(), messageHeight(w)); }
    QSize sizeHint() const override {
        QSize s = QStatusBar::sizeHint();
        s.setHeight(heightForWidth(width()));
        return s;
    }
    QSize minimumSizeHint() const override {
        QSize s = QStatusBar::minimumSizeHint();
        // The minimum grows with the wrapped text, so the layout does not squeeze the bar below
        // the lines its message needs.
        s.setHeight(std::max(s.height(), messageHeight(width())));
        return s;
    }

protected:
    // With a message the base painting is skipped altogether and the text is drawn wrapped. Flags
    // and margin must be the ones messageHeight() measures with, or the text would not fit the
    // height reserved for it.
    void paintEvent(QPaintEvent* e) override {
        const QString m = currentMessage();
        if (m.isEmpty()) {
            QStatusBar::paintEvent(e);
            return;
        }
        QPainter p(this);
        p.setPen(palette().windowText().color());
        p.drawText(rect().adjusted(kMargin, 0, -kMargin, 0), flags(), m);
    }
    void resizeEvent(QResizeEvent* e) override {
        QStatusBar::resizeEvent(e);
        // A narrower bar can wrap to more lines. New geometry is asked for only when the height
        // falls short, so a resize that already fits starts no further layout pass.
        if (!currentMessage().isEmpty() && height() < messageHeight(width())) updateGeometry();
    }

private:
    static constexpr int kMargin = 4;
    int flags() const {
        return Qt::TextWordWrap | Qt::AlignVCenter |
               (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    }
    // Measures the text in a column as wide as the bar less a margin of 4 on both sides; the
    // height of 100000 just leaves room to wrap. A bar 213 wide leaves 205, and a text 32 high
    // there gives 40.
    int messageHeight(int w) const {
        const QString m = currentMessage();
        if (m.isEmpty()) return 0;
        // A bar not laid out yet can be narrower than its margins; the floor of 1 keeps the column
        // width positive.
        const int inner = std::max(1, w - 2 * kMargin);
        return fontMetrics().boundingRect(QRect(0, 0, inner, 100000), flags(), m).height() + 2 * kMargin;
    }
};


// The arrays of three run in parallel: index i means the same bar in the menu keys, the setting
// names, the top captions and barItemKey(i), so a change of order has to be made in all of them.
const char* const kBarKeys[3] = {"mnuFile", "mnuSolver", "mnuHelp"};
const char* const kBarSettings[3] = {"File Bar", "Solve Bar", "Help Bar"};
// Captions of the three top menus, which the View menu's bar items repeat.
const char* const kTopCaptions[3] = {"&ملف", "&حسابات", "&تعليمات"};
const char* const kMenuBarTitle = "شريط القوائم";
const char* const kProgramBarTitle = "برامج VORNA";

std::string barItemKey(int i) { return "MnuVeiwToolBar(" + std::to_string(i) + ")"; }

bool readBool(const std::string& key) {
    // A setting not stored yet is read as "-1", which counts as true, so a bar is visible until
    // the user has switched it off.
    const std::string v = ClsKalder::GetPrivateSettingText(solver::kAppTitle, "Settings", key, "-1");
    return !(v == "0" || v == "False" || v == "false");
}

}  // namespace

// The step windows of the dispatcher.
class frmSolver::StepWindows : public solver::StepHost {
public:
    explicit StepWindows(frmSolver& window) : window_(window) {}
    // Chooses the window by the kind of the item: the load vector has a fixed dialog, then comes a
    // runner registered through setStepWindow, and frmCalculation serves the rest. Both dialogs
    // live on the stack and run in exec(), so the dispatcher gets control back only when they have
    // closed.
    void runStepWindow(int item, const std::string& caption,
                       const std::function<void(StepContext&)>& run) override {
        const solver::StepWindowKind kind = solver::stepWindowKind(item);
        if (kind == solver::StepWindowKind::LoadVector) {
            frmLoadVector dialog(caption, run, &window_);
            dialog.exec();
            return;
        }
        // An empty runner counts as none: calling an empty std::function would throw, so the test
        // of it->second lets the default window take over.
        if (auto it = window_.stepWindows_.find(kind); it != window_.stepWindows_.end() && it->second) {
            it->second(item, caption, run, &window_);
            return;
        }
        frmCalculation dialog(item, caption, run, &window_);
        dialog.exec();
    }
    // The settings are copied into float and int16_t locals for the dialog and written back
    // afterwards, also when the start option comes back as 0. Edited values are thus kept even if
    // the result is false.
    bool showIterPara() override {
        IterationSettings& it = iterationSettings();
        float accuracy = static_cast<float>(it.Accuracy);
        int16_t cycles = static_cast<int16_t>(it.INr);
        int16_t optStart = static_cast<int16_t>(it.OptStart);
        const UnitSettings& u = unitSettings();
        VORNASolverClass::ShowIterPara(accuracy, cycles, optStart, u.Unit_Length1Symb, u.Unit_Length1Factor);
        it.Accuracy = accuracy;
        it.INr = cycles;
        it.OptStart = optStart;
        return optStart != 0;
    }
    void updateFile() override {
        // 5 is the number under which the solver names itself as the sender, here and in
        // switchProgram and notifyLauncher. It is distinct from kSolverUpdateIndex, 4, which
        // indexes the launcher's update flags. Without a launcher nothing is sent.
        if (window_.group_) window_.group_->Update_File(5);
    }
    void statusClear() override {
        solver::statusClear();
        window_.StBGraphic->clearMessage();
    }

private:
    frmSolver& window_;
};

// The dispatcher is given *windows_ in the initialiser list. Members are initialised in the order
// of their declaration, so windows_ has to stay declared before dispatcher_ in the class.
frmSolver::frmSolver(const StepRegistry& registry, QWidget* parent)
    : QMainWindow(parent), windows_(std::make_unique<StepWindows>(*this)), dispatcher_(registry, *windows_) {
    setObjectName("frmSolver");
    setWindowTitle(q(solver::windowCaption(solver::kUntitled)));
    StBGraphic = new WrappingStatusBar(this);
    StBGraphic->setObjectName("StBGraphic");
    setStatusBar(StBGraphic);
    // The status texts of the common services (file read or saved, steps) go here.
    if (auto* qt = dynamic_cast<plat::QtInteraction*>(&plat::interaction())) qt->setStatusBar(StBGraphic);
    try {
        registerCommands();
        BuildMenus();
        ClsKalderUi::SetRightToLeft(this);
        ClsInerfaceSettingUi::GetFormSetting(*this, solver::kAppTitle, "Settings");
    } catch (...) {
        GLOBAL::HandleStepError();
        VORNAClass::EndSplash();
    }
    try {
        // The recent list works on entries that BuildMenus has already added, and the visibility
        // is read only after the bars have been created.
        recent_ = std::make_unique<RecentFileItems>(*m_cMenu, solver::kAppTitle);
        recent_->load();
        CreateToolbars();
        ReadToolbarVisibility();
    } catch (...) {
        GLOBAL::HandleStepError();
    }
}

frmSolver::~frmSolver() = default;

// A later runner replaces an earlier one of the same kind. One registered for LoadVector would
// have no effect, because runStepWindow handles that kind before it looks here.
void frmSolver::setStepWindow(solver::StepWindowKind kind, StepWindowRunner runner) {
    stepWindows_[kind] = std::move(runner);
}

// Searches the main menu first and then the program menu. Only an index above 0 counts as found,
// and a key in neither menu gives a null pointer that the caller has to expect.
QAction* frmSolver::item(const std::string& key) const {
    if (const int i = m_cMenu->MenuItemIndex(q(key)); i > 0) return m_cMenu->entryAction(i);
    if (const int i = m_cPrograms->MenuItemIndex(q(key)); i > 0) return m_cPrograms->entryAction(i);
    return nullptr;
}

QMenu* frmSolver::calculationsMenu() const { return m_cMenu->submenu(m_cMenu->MenuItemIndex("mnuSolver")); }
QMenu* frmSolver::fileMenu() const { return m_cMenu->submenu(m_cMenu->MenuItemIndex("mnuFile")); }

void frmSolver::setChecked(const std::string& key, bool checked) {
    m_cMenu->SetMenuItemChecked(m_cMenu->MenuItemIndex(q(key)), checked);
}

bool frmSolver::isChecked(const std::string& key) const {
    return m_cMenu->MenuItemChecked(m_cMenu->MenuItemIndex(q(key)));
}

// AddMenuItem returns the index that children take as their parent, so a parent is added before
// its children. Clicks are matched by key, not by position: an entry may move, but its key has to
// agree with the command table and the bar setup.
void frmSolver::BuildMenus() {
    m_cMenu = new KalTBar::Menu(this);
    m_cMenu->setMenuOwnerWindow(this);
    m_cMenu->setMenuPictureFile(q(solverProject().ProgrDir + "1616solver.bmp"));
    KalTBar::Menu& m = *m_cMenu;
    auto add = [&m](const char* key, int parent, int icon, const char* shortcut, const std::string& caption) {
        return m.AddMenuItem(key, nullptr, parent, icon, shortcut, q(caption));
    };

    const int root = add("MENUBAR", 0, -1, "", kMenuBarTitle);
    const int file = add("mnuFile", root, -1, "", kTopCaptions[0]);
    add("mnuFileOpen", file, 0, "Ctrl+O", std::string("&فتح") + "...");
    add("MnuRecentFile(0)", file, -1, "", "-");
    // The four places for recent files start hidden and blank. Number 0 is the separator above
    // them, which is why OpenRecentFile ignores it.
    for (int i = 1; i <= 4; ++i) {
        const int r = m.AddMenuItem(q("MnuRecentFile(" + std::to_string(i) + ")"), nullptr, file, -1, {}, " ");
        m.entryItem(r)->setVisible(false);
    }
    add("mnuFileDash2", file, -1, "", "-");
    add("mnuFileExit", file, 1, "Ctrl+Q", "إن&هاء");

    const int calc = add("mnuSolver", root, -1, "", kTopCaptions[1]);
    // The number in the key is the item number that RunCalculationStep receives. Steps start
    // hidden until a project decides which apply; only the separator and calculate-all are visible
    // from the beginning.
    for (int i = 0; i < solver::kStepItemCount; ++i) {
        const std::string caption = i == solver::kSeparatorItem ? "-" : solver::menuStepCaption(i);
        const int e = m.AddMenuItem(q("MnuBerechnung(" + std::to_string(i) + ")"), nullptr, calc,
                                    i == solver::kCalculateAllItem ? 2 : -1, {}, q(caption));
        if (i != solver::kSeparatorItem && i != solver::kCalculateAllItem) m.entryItem(e)->setVisible(false);
    }

    const int view = add("MnuVeiw", root, -1, "", std::string("&") + "عرض");
    add("MnuStatusBar", view, -1, "", "شريط المعلوما&ت");
    add("MnuVeiwDash1", view, -1, "", "-");
    const int bars = add("mnu_Toolbar", view, -1, "", std::string("&") + "أشر&طة الأدوات");
    for (int i = 0; i < 3; ++i) m.AddMenuItem(q(barItemKey(i)), nullptr, bars, -1, {}, q(kTopCaptions[i]));
    add("MnuVeiwDashRestToolBar", bars, -1, "", "-");
    add("mnuResetToolbar", bars, -1, "", "إعاد&ة تعيين شريط الأدوات");

    const int help = add("mnuHelp", root, -1, "", kTopCaptions[2]);
    add("mnuHelpContents", help, 3, "", "&محتويات...");
    add("mnuShortDescription", help, 4, "", "&وصف مختصر لبرنامج VORNA...");
    add("mnuNewVersion", help, 5, "", "&الجديد في VORNA...");
    add("mnuHelpDash", help, -1, "", "-");
    add("mnuAbout", help, 6, "", "&حول " + solver::kAppTitle + "...");

    // Enabled once a project is open.
    m.entryItem(calc)->setEnabled(false);
    // The top entry and its popup menu are switched separately, here and in OpenProject. Entry 29
    // is switched as well, because the second tool bar also carries it and would otherwise offer
    // it without a project.
    calculationsMenu()->setEnabled(false);
    item("MnuBerechnung(29)")->setEnabled(false);

    connect(m_cMenu, &KalTBar::Menu::Click, this,
            [this](int index) { m_cMenu_Click(m_cMenu->MenuItemKey(index).toStdString()); });
    // ProgramBars below is handed m_cPrograms, so the program menu has to exist by then.
    BuildProgramBar();
    ProgramBars::Setup setup;
    setup.appTitle = solver::kAppTitle;
    setup.form = FormIndex::MDISolverForm;
    setup.barKeys = {kBarKeys[0], kBarKeys[1], kBarKeys[2]};
    setup.barSettings = {kBarSettings[0], kBarSettings[1], kBarSettings[2]};
    setup.barPositions = {-1, 2, 2};
    setup.menuBarTitle = kMenuBarTitle;
    setup.programBarTitle = kProgramBarTitle;
    // The tool bars carry the entries of their menu that have an icon.
    setup.barItems = {{"mnuFileOpen", "mnuFileExit"},
                      {"MnuBerechnung(29)"},
                      {"mnuHelpContents", "mnuShortDescription", "mnuNewVersion", "mnuAbout"}};
    setup.ownProgramLink = 5;
    bars_ = new ProgramBars(this, m_cMenu, m_cPrograms, setup);
}

KalTBar::cToolbar& frmSolver::menuBarTool() const { return *bars_->menuBar(); }
KalTBar::cToolbar& frmSolver::navBar(int i) const { return *bars_->commandBar(i); }
KalTBar::cToolbar& frmSolver::programBar() const { return *bars_->programBar(); }
KalTBar::DockContainers& frmSolver::docks() const { return bars_->containers(); }

void frmSolver::BuildProgramBar() {
    m_cPrograms = new KalTBar::Menu(this);
    m_cPrograms->setMenuOwnerWindow(this);
    const int root = m_cPrograms->AddMenuItem("MENUProgram", nullptr, 0, -1, {}, kProgramBarTitle);
    const char* captions[5] = {"&معطيات", "&رسومات", "&جداول", "&قطاعات", "&حسابات"};
    for (int n = 1; n <= 5; ++n)
        m_cPrograms->AddMenuItem(q("mnuPrjLink(" + std::to_string(n) + ")"), nullptr, root, -1, {},
                                 q(captions[n - 1]));
    // Number 5 is the solver's own link, matching ownProgramLink, so the entry exists but is not
    // shown.
    m_cPrograms->SetMenuItemVisible("mnuPrjLink(5)", false);
    connect(m_cPrograms, &KalTBar::Menu::Click, this,
            [this](int index) { m_cMenu_Click(m_cPrograms->MenuItemKey(index).toStdString()); });
}

// ---- bar layout ----

void frmSolver::CreateToolbars() { bars_->CreateToolbars(solverProject().StartMode); }

void frmSolver::SetProgramBar(int startMode) { bars_->SetProgramBar(startMode); }

void frmSolver::ResetToolbars() { bars_->ResetToolbars(solverProject().StartMode); }

void frmSolver::ReadToolbarVisibility() {
    bars_->ReadToolbarVisibility();
    // The status bar is not handled by ProgramBars. Its check mark holds the state: visibility is
    // derived from it here and in MnuStatusBar_Click, and SaveTBar stores it under the same name.
    setChecked("MnuStatusBar", readBool("Status Bar"));
    StBGraphic->setVisible(isChecked("MnuStatusBar"));
}

void frmSolver::setDockContainersVisible(bool visible) {
    for (int i = 0; i < KalTBar::DockContainers::count(); ++i) docks()[i].setVisible(visible);
}

// With a collector passed in, as ExitProgram does, the outcomes are gathered there and the caller
// reports them together with its own. Otherwise the local one collects them; its report at the end
// has nothing to tell when a collector was given.
void frmSolver::SaveTBar(SettingsSaves* into) {
    SettingsSaves own;
    SettingsSaves& saves = into ? *into : own;
    saves.attempt([&] { bars_->SaveTBar(); });
    saves.attempt([&] { ClsKalder::SavePrivateSetting(solver::kAppTitle, "Settings", "Status Bar", isChecked("MnuStatusBar")); });
    own.report();
}

// ---- menu commands ----

void frmSolver::registerCommands() {
    // The handlers capture this and look at menus and bars only when they run, so the constructor
    // can register them before those exist.
    CommandTable& t = commands_;
    ShellCommands shell;
    shell.window = this;
    shell.toggleToolbar = [this](int n) { ToggleToolbarItem(n); };
    shell.openRecentFile = [this](int n) { OpenRecentFile(n); };
    shell.toggleStatusBar = [this] { MnuStatusBar_Click(); };
    shell.resetToolbar = [this] { ResetToolbars(); };
    shell.about = [this] { mnuAbout_Click(); };
    shell.switchProgram = [this](int n) { switchProgram(n); };
    registerShellCommands(t, shell);

    // The number in parentheses becomes the argument: the key MnuBerechnung(29) runs
    // RunCalculationStep(29).
    t.addIndexed("MnuBerechnung", [this](int n) { RunCalculationStep(n); });
    t.add("mnuFileOpen", [this] { mnuFileOpen_Click(); });
    // Exit goes through close(), so closeEvent gets the chance to ask the user first.
    t.add("mnuFileExit", [this] { close(); });
}

// Clicks from both menus end here. Exceptions are caught at this point because Qt does not support
// them passing through its signal delivery.
void frmSolver::m_cMenu_Click(const std::string& key) {
    try {
        commands_.run(key);
    } catch (...) {
        GLOBAL::HandleStepError();
    }
}

void frmSolver::switchProgram(int n) {
    if (!group_) return;
    try {
        // The window is disabled for the length of the launcher call so that the user cannot start
        // a second command meanwhile. The catch branch enables it too, or a failed switch would
        // leave the window locked.
        setEnabled(false);
        group_->SwitchProg(5, n);
        setEnabled(true);
    } catch (...) {
        setEnabled(true);
        GLOBAL::HandleStepError();
    }
}

void frmSolver::ToggleToolbarItem(int n) {
    if (n < 0 || n > 2) return;
    try {
        bars_->ToggleBarMenu(n);
    } catch (...) {
        GLOBAL::HandleStepError();
    }
}

void frmSolver::MnuStatusBar_Click() {
    setChecked("MnuStatusBar", !isChecked("MnuStatusBar"));
    StBGraphic->setVisible(isChecked("MnuStatusBar"));
}

void frmSolver::mnuAbout_Click() {
    const SlabOptions& o = slabOptions();
    // lround goes to the nearest whole number before the cast: a stored 2.9999 gives 3, where a
    // direct cast would cut it to 2.
    ClsKalderUi::ShowAbout(static_cast<CalculationMethod>(o.MethodNo),
                           static_cast<CalculationMethod>(static_cast<int>(std::lround(o.SystemMethodNo))),
                           solverProject().IsolatedSlab);
}

void frmSolver::refreshStepItems() {
    for (int i = 0; i < solver::kStepItemCount; ++i) {
        if (i == solver::kSeparatorItem) continue;
        const int index = m_cMenu->MenuItemIndex(q("MnuBerechnung(" + std::to_string(i) + ")"));
        // Calculate-all keeps its visibility and only gets a check mark; the separator has neither
        // and is skipped above.
        if (i != solver::kCalculateAllItem) m_cMenu->entryItem(index)->setVisible(dispatcher_.visible(i));
        m_cMenu->SetMenuItemChecked(index, dispatcher_.checked(i));
    }
}

// Decides whether a step may run for a slab that belongs to a system. Projects that are not
// isolated slabs, slabs without a system and slabs already agreed to pass without a question. Only
// a yes is remembered, until the next changed project clears it, so after a no the question
// returns with the next step.
bool frmSolver::aloneInSystemAgreed() {
    const SolverProjectState& p = solverProject();
    if (!p.IsolatedSlab || aloneAgreed_ == p.CompleteFileName) return true;
    const std::string system = solver::systemOfSlab(p.DataDir, p.Proda);
    if (system.empty()) return true;
    // Asked once for the slab opened: yes calculates it alone.
    if (plat::msgBox(solver::aloneInSystemQuestion(p.Proda, system),
                     plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight |
                         plat::vbMsgBoxRtlReading,
                     solver::kAppTitle + " - (" + p.Proda + ")") != plat::vbYes)
        return false;
    aloneAgreed_ = p.CompleteFileName;
    return true;
}

// An outcome without a change leaves the title, the menus and the remembered agreement as they
// are. The dispatcher takes the outcome before refreshStepItems, which reads visibility and marks
// from it.
void frmSolver::OpenProject(const solver::OpenOutcome& outcome) {
    if (!outcome.changed) return;
    aloneAgreed_.clear();
    setWindowTitle(q(outcome.caption));
    m_cMenu->entryItem(m_cMenu->MenuItemIndex("mnuSolver"))->setEnabled(outcome.menuEnabled);
    calculationsMenu()->setEnabled(outcome.menuEnabled);
    item("MnuBerechnung(29)")->setEnabled(outcome.menuEnabled);
    dispatcher_.applyOpen(outcome);
    refreshStepItems();
}

void frmSolver::openProjectFile(const std::string& fileName) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const solver::OpenOutcome outcome = solver::OpenProjectFile(fileName, *this);
        OpenProject(outcome);
        // Reached only when loading and applying raised no exception; a file that did not change
        // the project leaves the recent list alone.
        if (outcome.changed) putAtTopOfRecentList();
    } catch (...) {
        GLOBAL::HandleStepError();
    }
    // Placed after the try block so that it also follows a handled error. Qt stacks override
    // cursors, so the one set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
}

// Runs one item, or all of them for calculate-all. Declining the question about the system is
// returned as cancelledBeforeStart without reaching the dispatcher, so callers see it as a cancel
// before the first step.
solver::StepCommandResult frmSolver::RunCalculationStep(int n) {
    if (!aloneInSystemAgreed()) {
        solver::StepCommandResult refused;
        refused.cancelledBeforeStart = true;
        return refused;
    }
    const solver::StepCommandResult r = dispatcher_.RunCalculationStep(n);
    // Done before the result is examined, since a run that stopped halfway can also have changed
    // which steps are checked.
    refreshStepItems();
    // The end of calculate-all stays in the window once its last window closed.
    if (n == solver::kCalculateAllItem && (!r.cancelledBeforeStart || r.refusedBeforeStart)) {
        const SolverProjectState& p = solverProject();
        // The order of the tests decides the text: refusal, full success, stop at a known step,
        // then the general "not completed". A failedItem below 0 means there is no step to name.
        const std::string text =
            r.refusedBeforeStart ? "لم يبدأ حساب الكل للمشروع '" + p.Proda + "': أدخل المعطيات الناقصة أولا!"
            : r.completed        ? "انتهى حساب الكل للمشروع '" + p.Proda + "': نفذت جميع الخطوات بنجاح!"
            : r.failedItem >= 0
                ? "توقف حساب الكل للمشروع '" + p.Proda + "' عند الخطوة \"" + r.failedTitle + "\"!"
                : "لم يكتمل حساب الكل للمشروع '" + p.Proda + "'!";
        StBGraphic->showMessage(q(text));
        // The window with its end is shown above the launcher that started the run.
        if (isVisible() && !isActiveWindow()) {
            // Only the minimized bit is cleared, so a window that was maximized before comes back
            // maximized.
            if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
            raise();
            activateWindow();
        }
    }
    return r;
}

void frmSolver::putAtTopOfRecentList() {
    const SolverProjectState& p = solverProject();
    // The path is joined without a separator, so DataDir has to end with one: "D:/p/" and "a" give
    // "D:/p/a.PO1" for an isolated slab and "D:/p/a.PO2" otherwise.
    recent_->putOnTop(p.DataDir + p.Proda + (p.IsolatedSlab ? ".PO1" : ".PO2"));
}

void frmSolver::OpenRecentFile(int n) {
    if (n <= 0) return;
    try {
        const std::string file = recent_->take(n);
        if (file.empty()) return;
        // Set before the opening starts, as in mnuFileOpen_Click, so that code running during it
        // already sees a file chosen by the user rather than handed over by the launcher.
        solverProject().OpenFromLauncher = false;
        openProjectFile(file);
    } catch (...) {
        GLOBAL::HandleStepError();
        recent_->hideAll();
    }
}

void frmSolver::mnuFileOpen_Click() {
    const SolverProjectState& p = solverProject();
    // the open dialog every program shares
    std::string file, dir, name;
    std::vector<std::string> exts = {"*.PO1"};
    ClsShowDialog dlg;
    // Leaving the dialog without a confirmed name returns before the shared state is touched, so
    // the current project stays as it is.
    if (!dlg.ShowOpenDialog(this, file, p.DataDir, dir, name, exts).confirmed() || file.empty()) return;
    solverProject().OpenFromLauncher = false;
    openProjectFile(file);
}

void frmSolver::notifyLauncher(const std::string& completeFileName) {
    if (!group_) return;
    // The name goes first, so that the launcher already holds it when Update_File tells it about
    // the change.
    group_->setPrjFileName(completeFileName);
    group_->Update_File(5);
}

void frmSolver::showProjectCheck(const std::string& dataDir, const std::string& slab) {
    std::string residual;
    VORNAClass::ShowProjectCheck(dataDir, slab, true, false, residual, false);
}

void frmSolver::compressProject(const std::string& base, int32_t compressFlag, const std::string& newFile) {
    kalfiles::ClsCompression().CompressProject(base, compressFlag, newFile);
}

// Saves the settings in any mode; mode 0 also packs an isolated slab and tells the launcher that
// started the program about its end. Other modes leave both out.
void frmSolver::ExitProgram(int mode) {
    SettingsSaves saves;
    saves.attempt([&] { ClsInerfaceSettingUi::SaveFormSetting(*this, solver::kAppTitle, "Settings"); });
    SaveTBar(&saves);
    saves.report();
    if (mode == 0) {
        // An error in here is dropped so that the program still ends. Packing comes first, so the
        // launcher hears of the end only after it has finished.
        try {
            const SolverProjectState& p = solverProject();
            if (p.IsolatedSlab) compressProject(p.DataDir + p.Proda, p.CompressFlag, "");
            if (p.StartMode == 1 && group_) group_->VORNAGroup_EndProg();
        } catch (...) {
        }
    }
    // Has to precede close(): closeEvent then accepts at once, whereas without the flag it would
    // ask the exit question a second time.
    exiting_ = true;
    close();
    QCoreApplication::quit();
}

void frmSolver::closeEvent(QCloseEvent* event) {
    if (exiting_ || !askOnClose_) {
        event->accept();
        return;
    }
    // The event is refused whatever the answer. After a yes, ExitProgram sets exiting_ and calls
    // close() again, and that second, nested event is the one that closes the window.
    event->ignore();
    // The common exit question (question icon, right to left).
    if (askToEndProgram()) ExitProgram(0);
}

// Opens the calculation menu once a project has enabled it, and the file menu before that. The
// menu is found through one of its known children, whose parent index is what gets popped up.
void frmSolver::contextMenuEvent(QContextMenuEvent* event) {
    const bool solverEnabled = m_cMenu->entryItem(m_cMenu->MenuItemIndex("mnuSolver"))->Enabled();
    const int entry = m_cMenu->MenuItemIndex(solverEnabled ? "MnuBerechnung(0)" : "mnuFileOpen");
    m_cMenu->ShowMenuPopup(event->pos().x(), event->pos().y(), m_cMenu->parentIndex(entry));
}
