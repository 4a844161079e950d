#pragma once
// The solver's main window: the keyed menu tree (File, Calculations, View,
// Help), the menu bar and three tool bars made from it, the program bar, the
// status bar and the four dock containers with their saved layout. Menu clicks
// are dispatched by key in m_cMenu_Click.
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/core/cls_inerface_setting.h"
#include "common/ui/command_table.h"
#include "solver/core/solver_project.h"
#include "solver/core/step_dispatcher.h"

class SettingsSaves;

class QAction;
class QMenu;
class QStatusBar;
class VornaGroupLink;
class ProgramBars;
class RecentFileItems;
namespace KalTBar {
class Menu;
class MenuItem;
class cToolbar;
class DockContainers;
}  // namespace KalTBar

// Shows the modal window of a step (parent: the main window) and runs the step in it.
using StepWindowRunner = std::function<void(int item, const std::string& caption,
                                            const std::function<void(StepContext&)>& run, QWidget* parent)>;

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
    // A slab of a system opened alone: true once the user agreed to calculate it alone.
    bool aloneInSystemAgreed();
    // The window of a kind of step from another module (the result window);
    // a kind without one runs in the progress window.
    void setStepWindow(solver::StepWindowKind kind, StepWindowRunner runner);
    void OpenRecentFile(int n);
    // The bars' and the status bar's settings; the first failure goes into
    // `saves` when given, else it is reported.
    void SaveTBar(SettingsSaves* saves = nullptr);
    void ToggleToolbarItem(int n);
    void SetProgramBar(int startMode);
    void ExitProgram(int mode);

    // The bar layout (places from the layout file, visibility from the settings).
    void CreateToolbars();
    void ReadToolbarVisibility();
    void ResetToolbars();
    // The four dock containers disappear with the hidden window and come back.
    void setDockContainersVisible(bool visible);

    void m_cMenu_Click(const std::string& key);
    void switchProgram(int n);  // program n of the program bar
    const CommandTable& commands() const { return commands_; }
    // The entry's action in the menu tree or the program tree; null when absent.
    QAction* item(const std::string& key) const;
    QMenu* calculationsMenu() const;
    QMenu* fileMenu() const;
    KalTBar::Menu& menu() const { return *m_cMenu; }
    KalTBar::Menu& programMenu() const { return *m_cPrograms; }
    KalTBar::cToolbar& menuBarTool() const;
    KalTBar::cToolbar& navBar(int i) const;
    KalTBar::cToolbar& programBar() const;
    KalTBar::DockContainers& docks() const;
    QStatusBar* statusBarWidget() const { return StBGraphic; }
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
    void setChecked(const std::string& key, bool checked);
    bool isChecked(const std::string& key) const;
    void mnuFileOpen_Click();
    void MnuStatusBar_Click();
    void registerCommands();
    CommandTable commands_;
    void mnuAbout_Click();
    void putAtTopOfRecentList();

    std::unique_ptr<StepWindows> windows_;
    std::map<solver::StepWindowKind, StepWindowRunner> stepWindows_;
    solver::StepDispatcher dispatcher_;
    KalTBar::Menu* m_cMenu = nullptr;
    KalTBar::Menu* m_cPrograms = nullptr;
    ProgramBars* bars_ = nullptr;
    QStatusBar* StBGraphic = nullptr;
    std::unique_ptr<RecentFileItems> recent_;
    std::shared_ptr<VornaGroupLink> group_;
    bool askOnClose_ = true;
    std::string aloneAgreed_;  // the slab of a system agreed to be calculated alone
    bool exiting_ = false;
};
