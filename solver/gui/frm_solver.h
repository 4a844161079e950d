#pragma once
// The solver's main window: File, Calculations, View and Help menus, the three
// menu tool bars, the program bar and the status bar. All menu items are built
// in BuildMenus and dispatched by key in m_cMenu_Click, so the keyed-menu layer
// can replace the plain Qt menus in one place.
#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "common/core/cls_inerface_setting.h"
#include "solver/core/solver_project.h"
#include "solver/core/step_dispatcher.h"

class QAction;
class QMenu;
class QStatusBar;
class QToolBar;
class VornaGroupLink;

class frmSolver : public QMainWindow, public solver::OpenHost {
    Q_OBJECT
public:
    explicit frmSolver(const StepRegistry& registry, QWidget* parent = nullptr);
    ~frmSolver() override;

    // Applies an open to the window (caption, menu state, step items).
    void OpenProject(const solver::OpenOutcome& outcome);
    // BasStart.OpenProjectFile: leaves the open project and opens fileName.
    void openProjectFile(const std::string& fileName);
    solver::StepCommandResult RunCalculationStep(int n);
    void OpenRecentFile(int n);
    void SaveTBar();
    void ToggleToolbarItem(int n);
    void ResetToolbars();
    void SetProgramBar(int startMode);
    void ExitProgram(int mode);

    void m_cMenu_Click(const std::string& key);
    QAction* item(const std::string& key) const;
    QMenu* calculationsMenu() const { return mnuSolverMenu_; }
    QMenu* fileMenu() const { return mnuFileMenu_; }
    const solver::StepDispatcher& dispatcher() const { return dispatcher_; }

    void setGroup(std::shared_ptr<VornaGroupLink> group) { group_ = std::move(group); }
    std::shared_ptr<VornaGroupLink> group() const { return group_; }
    // In tests: no question when the window closes.
    void setAskOnClose(bool ask) { askOnClose_ = ask; }

    // OpenHost
    void notifyLauncher(const std::string& completeFileName) override;
    void showProjectCheck(const std::string& dataDir, const std::string& slab) override;
    void compressProject(const std::string& base, int32_t compressFlag, const std::string& newFile) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class StepWindows;
    void BuildMenus();
    void BuildProgramBar();
    void refreshStepItems();
    void mnuFileOpen_Click();
    void saveRecentStates();
    void restoreRecentStates();
    void putAtTopOfRecentList();
    void ReadToolbarVisibility();

    std::unique_ptr<StepWindows> windows_;
    solver::StepDispatcher dispatcher_;
    std::map<std::string, QAction*> items_;
    QMenu* mnuFileMenu_ = nullptr;
    QMenu* mnuSolverMenu_ = nullptr;
    std::array<QToolBar*, 3> tbrNav{};
    QToolBar* tbrPrograms = nullptr;
    QStatusBar* StBGraphic = nullptr;
    RecentMenu recent_{};
    ClsInerfaceSetting settings_;
    std::shared_ptr<VornaGroupLink> group_;
    bool askOnClose_ = true;
    bool exiting_ = false;
};
