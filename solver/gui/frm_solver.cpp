#include "solver/gui/frm_solver.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "files/archive/project_archive.h"
#include "platform/core/interaction.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/gui/cls_solver_exe.h"
#include "solver/gui/frm_calculation.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The number inside "name(n)", or -1.
int indexFromKey(const std::string& key) {
    const size_t open = key.find('(');
    const size_t close = key.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return -1;
    try {
        return std::stoi(key.substr(open + 1, close - open - 1));
    } catch (...) {
        return -1;
    }
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

const char* const kBarKeys[3] = {"mnuFile", "mnuSolver", "mnuHelp"};
const char* const kBarSettings[3] = {"File Bar", "Solve Bar", "Help Bar"};

bool readBool(const std::string& key) {
    const std::string v = ClsKalder::GetPrivateSettingText(solver::kAppTitle, "Settings", key, "-1");
    return !(v == "0" || v == "False" || v == "false");
}

}  // namespace

// The step windows of the dispatcher.
class frmSolver::StepWindows : public solver::StepHost {
public:
    explicit StepWindows(frmSolver& window) : window_(window) {}
    void runStepWindow(int item, const std::string& caption,
                       const std::function<void(StepContext&)>& run) override {
        // The load-vector, iteration and result windows follow; until then
        // every step shows its progress in the step window.
        (void)solver::stepWindowKind(item);
        frmCalculation dialog(item, caption, run, &window_);
        dialog.exec();
    }
    void updateFile() override {
        if (window_.group_) window_.group_->Update_File(5);
    }
    void statusClear() override {
        solver::statusClear();
        window_.StBGraphic->clearMessage();
    }

private:
    frmSolver& window_;
};

frmSolver::frmSolver(const StepRegistry& registry, QWidget* parent)
    : QMainWindow(parent), windows_(std::make_unique<StepWindows>(*this)), dispatcher_(registry, *windows_) {
    setObjectName("frmSolver");
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(q(solver::windowCaption(solver::kUntitled)));
    StBGraphic = new QStatusBar(this);
    StBGraphic->setObjectName("StBGraphic");
    setStatusBar(StBGraphic);
    BuildMenus();
    try {
        saveRecentStates();
        settings_.Set_RecentFile(solver::kAppTitle, recent_);
        restoreRecentStates();
        ReadToolbarVisibility();
        SetProgramBar(solverProject().StartMode);
    } catch (...) {
        GLOBAL::HandleStepError();
    }
}

frmSolver::~frmSolver() = default;

QAction* frmSolver::item(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}

void frmSolver::BuildMenus() {
    auto add = [this](QMenu* menu, const std::string& key, const std::string& caption,
                      const QKeySequence& shortcut = {}, bool checkable = false) {
        QAction* a = caption == "-" ? menu->addSeparator() : menu->addAction(q(caption));
        a->setObjectName(q(key));
        if (!shortcut.isEmpty()) a->setShortcut(shortcut);
        if (checkable) a->setCheckable(true);
        items_[key] = a;
        connect(a, &QAction::triggered, this, [this, a, key](bool) {
            // The check marks are ours: undo Qt's own toggle before dispatching.
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            m_cMenu_Click(key);
        });
        return a;
    };

    QMenuBar* bar = menuBar();
    mnuFileMenu_ = bar->addMenu(tr("&ملف"));
    mnuFileMenu_->setObjectName("mnuFile");
    add(mnuFileMenu_, "mnuFileOpen", "&فتح...", QKeySequence("Ctrl+O"));
    add(mnuFileMenu_, "MnuRecentFile(0)", "-");
    for (int i = 1; i <= 4; ++i) add(mnuFileMenu_, "MnuRecentFile(" + std::to_string(i) + ")", " ")->setVisible(false);
    add(mnuFileMenu_, "mnuFileDash2", "-");
    add(mnuFileMenu_, "mnuFileExit", "إن&هاء", QKeySequence("Ctrl+Q"));

    mnuSolverMenu_ = bar->addMenu(tr("&حسابات"));
    mnuSolverMenu_->setObjectName("mnuSolver");
    for (int i = 0; i < solver::kStepItemCount; ++i) {
        const std::string caption = i == solver::kSeparatorItem ? "-" : solver::menuStepCaption(i);
        QAction* a = add(mnuSolverMenu_, "MnuBerechnung(" + std::to_string(i) + ")", caption, {},
                         i != solver::kSeparatorItem);
        if (i != solver::kSeparatorItem && i != solver::kCalculateAllItem) a->setVisible(false);
    }
    mnuSolverMenu_->setEnabled(false);
    item("MnuBerechnung(29)")->setEnabled(false);

    QMenu* view = bar->addMenu(tr("&عرض"));
    view->setObjectName("MnuVeiw");
    add(view, "MnuStatusBar", "شريط المعلوما&ت", {}, true)->setChecked(true);
    add(view, "MnuVeiwDash1", "-");
    QMenu* toolbars = view->addMenu(tr("&أشر&طة الأدوات"));
    toolbars->setObjectName("mnu_Toolbar");
    const std::string barCaptions[3] = {"&ملف", "&حسابات", "&تعليمات"};
    for (int i = 0; i < 3; ++i)
        add(toolbars, "MnuVeiwToolBar(" + std::to_string(i) + ")", barCaptions[i], {}, true)->setChecked(true);
    add(toolbars, "MnuVeiwDashRestToolBar", "-");
    add(toolbars, "mnuResetToolbar", "إعاد&ة تعيين شريط الأدوات");

    QMenu* help = bar->addMenu(tr("&تعليمات"));
    help->setObjectName("mnuHelp");
    add(help, "mnuHelpContents", "&محتويات...");
    add(help, "mnuShortDescription", "&وصف مختصر لبرنامج VORNA...");
    add(help, "mnuNewVersion", "&الجديد في VORNA...");
    add(help, "mnuHelpDash", "-");
    add(help, "mnuAbout", "&حول " + solver::kAppTitle + "...");

    const std::vector<std::vector<std::string>> barItems = {
        {"mnuFileOpen", "mnuFileExit"},
        {"MnuBerechnung(29)"},
        {"mnuHelpContents", "mnuShortDescription", "mnuNewVersion", "mnuAbout"}};
    for (int i = 0; i < 3; ++i) {
        tbrNav[i] = addToolBar(ClsKalder::ResolveString(barCaptions[i]).c_str());
        tbrNav[i]->setObjectName(kBarKeys[i]);
        for (const std::string& key : barItems[i]) tbrNav[i]->addAction(item(key));
        connect(tbrNav[i]->toggleViewAction(), &QAction::toggled, this, [this, i](bool shown) {
            // A bar closed by the user loses its View check mark.
            if (!shown && isVisible()) item("MnuVeiwToolBar(" + std::to_string(i) + ")")->setChecked(false);
        });
    }
    BuildProgramBar();
}

void frmSolver::BuildProgramBar() {
    tbrPrograms = addToolBar(tr("برامج VORNA"));
    tbrPrograms->setObjectName("MENUProgram");
    const char* captions[5] = {"&معطيات", "&رسومات", "&جداول", "&قطاعات", "&حسابات"};
    for (int n = 1; n <= 5; ++n) {
        const std::string key = "mnuPrjLink(" + std::to_string(n) + ")";
        QAction* a = tbrPrograms->addAction(q(captions[n - 1]));
        a->setObjectName(q(key));
        items_[key] = a;
        connect(a, &QAction::triggered, this, [this, key] { m_cMenu_Click(key); });
    }
    item("mnuPrjLink(5)")->setVisible(false);
}

void frmSolver::SetProgramBar(int startMode) {
    const bool s = startMode == 1;
    for (int n = 1; n <= 5; ++n) item("mnuPrjLink(" + std::to_string(n) + ")")->setVisible(s);
    item("mnuPrjLink(5)")->setVisible(false);
    tbrPrograms->setVisible(s);
}

void frmSolver::m_cMenu_Click(const std::string& key) {
    try {
        const int n = indexFromKey(key);
        if (startsWith(key, "MnuVeiwToolBar")) return ToggleToolbarItem(n);
        if (startsWith(key, "MnuRecentFile")) return OpenRecentFile(n);
        if (startsWith(key, "MnuBerechnung")) {
            RunCalculationStep(n);
            return;
        }
        if (startsWith(key, "mnuPrjLink")) {
            if (!group_) return;
            setEnabled(false);
            group_->SwitchProg(5, n);
            setEnabled(true);
            return;
        }
        if (key == "mnuFileOpen") return mnuFileOpen_Click();
        if (key == "mnuFileExit") {
            close();
            return;
        }
        if (key == "MnuStatusBar") {
            QAction* a = item(key);
            a->setChecked(!a->isChecked());
            StBGraphic->setVisible(a->isChecked());
            return;
        }
        if (key == "mnuResetToolbar") return ResetToolbars();
        if (key == "mnuAbout") {
            const SlabOptions& o = slabOptions();
            plat::msgBox(solver::kAppTitle + "\n" + std::to_string(o.MethodNo) + " / " +
                             std::to_string(static_cast<int>(o.SystemMethodNo + 0.5)),
                         plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, solver::kAppTitle);
        }
    } catch (...) {
        setEnabled(true);
        GLOBAL::HandleStepError();
    }
}

void frmSolver::ToggleToolbarItem(int n) {
    if (n < 0 || n > 2) return;
    QAction* a = item("MnuVeiwToolBar(" + std::to_string(n) + ")");
    a->setChecked(!a->isChecked());
    tbrNav[n]->setVisible(a->isChecked());
}

void frmSolver::ResetToolbars() {
    for (int i = 0; i < 3; ++i) {
        removeToolBar(tbrNav[i]);
        addToolBar(Qt::TopToolBarArea, tbrNav[i]);
        item("MnuVeiwToolBar(" + std::to_string(i) + ")")->setChecked(true);
        tbrNav[i]->setVisible(true);
    }
    removeToolBar(tbrPrograms);
    addToolBar(Qt::TopToolBarArea, tbrPrograms);
    SetProgramBar(solverProject().StartMode);
}

void frmSolver::ReadToolbarVisibility() {
    for (int i = 0; i < 3; ++i) {
        const bool shown = readBool(kBarSettings[i]);
        item("MnuVeiwToolBar(" + std::to_string(i) + ")")->setChecked(shown);
        tbrNav[i]->setVisible(shown);
    }
    const bool status = readBool("Status Bar");
    item("MnuStatusBar")->setChecked(status);
    StBGraphic->setVisible(status);
}

void frmSolver::SaveTBar() {
    for (int i = 0; i < 3; ++i) {
        try {
            ClsKalder::SavePrivateSetting(solver::kAppTitle, "Settings", kBarSettings[i],
                                          item("MnuVeiwToolBar(" + std::to_string(i) + ")")->isChecked());
        } catch (...) {
        }
    }
    try {
        ClsKalder::SavePrivateSetting(solver::kAppTitle, "Settings", "Status Bar", item("MnuStatusBar")->isChecked());
    } catch (...) {
    }
}

void frmSolver::refreshStepItems() {
    for (int i = 0; i < solver::kStepItemCount; ++i) {
        QAction* a = item("MnuBerechnung(" + std::to_string(i) + ")");
        if (i != solver::kSeparatorItem && i != solver::kCalculateAllItem) a->setVisible(dispatcher_.visible(i));
        if (a->isCheckable()) a->setChecked(dispatcher_.checked(i));
    }
}

void frmSolver::OpenProject(const solver::OpenOutcome& outcome) {
    if (!outcome.changed) return;
    setWindowTitle(q(outcome.caption));
    mnuSolverMenu_->setEnabled(outcome.menuEnabled);
    item("MnuBerechnung(29)")->setEnabled(outcome.menuEnabled);
    dispatcher_.applyOpen(outcome);
    refreshStepItems();
}

void frmSolver::openProjectFile(const std::string& fileName) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const solver::OpenOutcome outcome = solver::OpenProjectFile(fileName, *this);
    OpenProject(outcome);
    if (outcome.changed) putAtTopOfRecentList();
    QApplication::restoreOverrideCursor();
}

solver::StepCommandResult frmSolver::RunCalculationStep(int n) {
    const solver::StepCommandResult r = dispatcher_.RunCalculationStep(n);
    refreshStepItems();
    return r;
}

void frmSolver::saveRecentStates() {
    for (int i = 0; i < 5; ++i) {
        const QAction* a = item("MnuRecentFile(" + std::to_string(i) + ")");
        recent_[i].Caption = a->text().toStdString();
        recent_[i].Visible = a->isVisible();
    }
}

void frmSolver::restoreRecentStates() {
    for (int i = 0; i < 5; ++i) {
        QAction* a = item("MnuRecentFile(" + std::to_string(i) + ")");
        if (i > 0) a->setText(q(recent_[i].Caption));
        a->setVisible(recent_[i].Visible);
    }
}

void frmSolver::putAtTopOfRecentList() {
    const SolverProjectState& p = solverProject();
    saveRecentStates();
    settings_.SetFileAtTheTopList(p.DataDir + p.Proda + (p.IsolatedSlab ? ".PO1" : ".PO2"), solver::kAppTitle,
                                  recent_);
    restoreRecentStates();
}

void frmSolver::OpenRecentFile(int n) {
    if (n <= 0) return;
    try {
        saveRecentStates();
        const std::string file = settings_.RecentFileI(solver::kAppTitle, n, recent_);
        restoreRecentStates();
        if (file.empty()) return;
        solverProject().OpenFromLauncher = false;
        openProjectFile(file);
    } catch (...) {
        GLOBAL::HandleStepError();
        for (int i = 0; i < 5; ++i) item("MnuRecentFile(" + std::to_string(i) + ")")->setVisible(false);
    }
}

void frmSolver::mnuFileOpen_Click() {
    const SolverProjectState& p = solverProject();
    const QString file = QFileDialog::getOpenFileName(this, {}, q(p.DataDir), "*.PO1 *.po1");
    if (file.isEmpty()) return;
    solverProject().OpenFromLauncher = false;
    openProjectFile(file.toStdString());
}

void frmSolver::notifyLauncher(const std::string& completeFileName) {
    if (!group_) return;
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

void frmSolver::ExitProgram(int mode) {
    try {
        SaveTBar();
    } catch (...) {
    }
    if (mode == 0) {
        try {
            const SolverProjectState& p = solverProject();
            if (p.IsolatedSlab) compressProject(p.DataDir + p.Proda, p.CompressFlag, "");
            if (p.StartMode == 1 && group_) group_->VORNAGroup_EndProg();
        } catch (...) {
        }
    }
    exiting_ = true;
    close();
    QCoreApplication::quit();
}

void frmSolver::closeEvent(QCloseEvent* event) {
    if (exiting_ || !askOnClose_) {
        event->accept();
        return;
    }
    event->ignore();
    const int answer = plat::msgBox("خروج من البرنامج!",
                                    plat::vbOKCancel | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "إنهاء البرنامج");
    if (answer == plat::vbOK) ExitProgram(0);
}

void frmSolver::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = mnuSolverMenu_->isEnabled() ? mnuSolverMenu_ : mnuFileMenu_;
    menu->popup(event->globalPos());
}
