#pragma once
// frmData: the data editor's main window (MDI parent): keyed menus, the four
// tool bars and the program-switch bar in dock containers, the project life
// cycle (new, open, recent files, save as, close, exit), the Data menu and the
// settings commands.
#include <QMainWindow>

#include <array>
#include <memory>
#include <string>

#include "common/core/cls_inerface_setting.h"
#include "common/ui/command_table.h"

class SettingsSaves;

class QMdiArea;
class QStatusBar;
class QProcess;
class QAction;

namespace KalTBar {
class Menu;
class cToolbar;
class DockContainers;
}  // namespace KalTBar

class ProgramBars;
class RecentFileItems;

namespace DataShell {

class FrmData : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmData(QWidget* parent = nullptr);
    ~FrmData() override;

    // ---- start-up (after the settings files are read) ----
    void RestoreToolbarLayout();
    void ReadToolbarVisibility();
    void LoadRecentFiles();
    // A method header path, whole: no trimming of quotes, no splitting.
    void OpenProjectFromCommand(const std::string& path);

    // ---- project life cycle ----
    void OpenProject();
    void NewProject();
    bool RunMethodWizard();  // true when the wizard was completed
    bool CloseProject(bool askExit);
    void OpenRecentFile(int n);
    void mnuOpenProject_Click();
    void mnuNewProject_Click();
    void mnuSaveProjectAs_Click();
    // Ends the program (fromTerminate: released by the launcher, no call back).
    void ExitProgram(bool fromTerminate);
    bool exitRequested() const { return exiting_; }

    // ---- data menu ----
    void SetSlabProjectMenus();
    void SetSystemProjectMenus();
    void ClearDataMenus();
    void mnuSoil_Click();
    void adaptLimitDepth(int32_t oldCount);
    // The borings before a soil edit, and what follows the edit: the soil check read again, the
    // boring zones and the limit depth looked at when the borings changed.
    // false: the soil file was refused (told); count, x and y stay as they were
    bool rememberBorings(int32_t& count, std::vector<float>& x, std::vector<float>& y);
    void afterSoilEdit(int32_t oldCount, const std::vector<float>& oldX, const std::vector<float>& oldY);
    bool boringProgramRunning() const;
    // A data kind of the net editor was saved: its item checked (when named)
    // and the launcher told.
    void DataSaved(const std::string& menuItem);

    // ---- bars ----
    // The bars' and the status bar's settings; the first failure goes into
    // `saves` when given, else it is reported.
    void SaveTBar(SettingsSaves* saves = nullptr);
    void ResetToolBars();
    void SetProgramBar(int mode);
    void setContainersActive(bool active);
    void ToggleToolbarMenu(int i);

    // ---- commands by menu key (the menus' click handler) ----
    void m_cMenu_Click(const std::string& key);
    // True while the stored net is being read (commands are not run then).
    static bool netBeingRead();
    // A Data item: it runs on an open project only.
    static bool needsProject(const std::string& key);
    void m_cPrograms_Click(const std::string& key);
    const CommandTable& commands() const { return commands_; }

    // ---- for callers and tests ----
    QAction* item(const std::string& key) const;
    bool isChecked(const std::string& key) const;
    void setChecked(const std::string& key, bool checked);
    void setEnabledItem(const std::string& key, bool enabled);
    KalTBar::Menu* mainMenu() const { return m_cMenu; }
    KalTBar::Menu* programMenu() const { return m_cPrograms; }
    KalTBar::DockContainers* toolbarContainers() const;
    KalTBar::cToolbar* programBar() const;
    KalTBar::cToolbar* commandBar(int i) const;
    QMdiArea* mdiArea() const { return mdi_; }
    QStatusBar* statusBarWidget() const { return StBGraphic; }
    void updateCaption();
    // The menu's shortcuts (Ctrl+N, Ctrl+O, Ctrl+Q) belong to the net editor while it is open.
    void setOwnShortcutsActive(bool active);
    // The main window's bar containers, hidden and inactive while a net editor is open.
    void setMainBarsShown(bool shown);

signals:
    // The data items were set for the method and options of a project.
    void dataMenuStateSet();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildMainMenu();
    void BuildProgramBar();
    void putAtTopOfRecentList(const std::string& path);
    bool openCheck(const std::string& path);  // false: do not open
    void reopenPrevious(const std::string& dir, const std::string& name);
    void callGroup(const std::string& member, int arg);
    void notifyProject(const std::string& path);
    void setFlags(const char* member, int last);
    void netEditorCommand(const std::string& kind, bool needsNet);
    void dataDialog(const std::string& key);
    void refuse(const std::string& text, const std::string& title);
    void boringZonesCommand();
    void registerCommands();
    CommandTable commands_;
    void applyDataMenuState();
    void checkFile(const std::string& key, const std::string& ext);
    bool checkBoringZones();  // false: the soil file was refused (told)
    void runBoringProgram();

    KalTBar::Menu* m_cMenu = nullptr;
    KalTBar::Menu* m_cPrograms = nullptr;
    ProgramBars* bars_ = nullptr;
    KalTBar::DockContainers* DkcGraphic = nullptr;
    QMdiArea* mdi_ = nullptr;
    QStatusBar* StBGraphic = nullptr;
    QProcess* boring_ = nullptr;
    std::unique_ptr<RecentFileItems> recent_;
    bool exiting_ = false;
};

}  // namespace DataShell
