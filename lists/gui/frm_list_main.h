#pragma once
// The main window of the list program: the open projects in the navigator,
// the keyed menus and their bars, and the table viewers as child windows,
// one per project and table.
#include <QMainWindow>

#include <array>
#include <map>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "common/core/kalder_enums.h"
#include "common/ui/command_table.h"
#include "lists/core/list_project.h"
#include "lists/listing/listing_page.h"

class SettingsSaves;

class ProgramBars;
class QDockWidget;
class QMdiArea;
class QPrinter;
class QMdiSubWindow;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
namespace KalTBar {
class Menu;
}
namespace plat::automation {
class AutoObject;
}

namespace lists {

class FrmViList;

// path with the suffix (".xlsx") added unless it ends in it (any case).
std::string withSuffix(const std::string& path, const std::string& suffix);

class FrmListMain : public QMainWindow {
    Q_OBJECT
public:
    // startMode 1: a server of the launcher (the program bar shows).
    explicit FrmListMain(QWidget* parent = nullptr, int startMode = 0);
    ~FrmListMain() override;

    // Opens the project and makes it current; a project already open is made
    // current again. A failure is reported and leaves the open projects, the
    // current one and the viewers as they were.
    // With checkData (the open dialog, the recent files, the command line) the
    // data files the project lacks are listed first.
    bool openProject(const std::string& po1Path, bool checkData = false);
    // The slabs of a system of slabs (".PO2"), each a project of the navigator.
    bool openSystemOfSlabs(const std::string& po2Path, bool checkData = false);
    // The system of slabs a slab was opened from; empty for a project of its own.
    std::string systemOf(const std::string& po1Path) const;
    // The launcher's (re)load: a project already open loses its viewers and
    // is read anew.
    bool reloadProject(const std::string& po1Path);
    // Closes the current project with its viewers; the next one becomes current.
    void closeProject();
    const ListProject* project() const { return state_.current(); }
    const ListProjectState& projects() const { return state_; }

    // The tables the project offers for a listing kind (1 data, 2 results).
    std::vector<std::string> offeredTables(int docType) const;

    // Shows a table of the current project in its viewer (data tables and
    // one-value results as text), the one already open for it when there is
    // one. Null when no project is open or the table could not be read.
    FrmViList* viewResultTable(const std::string& tableName);
    FrmViList* activeViewer() const;
    int viewerCount() const;

    // Exports the active viewer; false (reported) when there is none or the
    // file could not be written. openAfter: the file is then shown by the
    // desktop's program.
    bool exportSpreadsheet(const std::string& path, bool openAfter = false);
    bool exportDocument(const std::string& path, bool openAfter = false);

    // Listings (kinds 3 to 6 show the print options first): the chosen tables
    // printed or handed to the text editor. False when cancelled or failed
    // (reported).
    bool listTables(int docType, const std::vector<std::string>& tables);
    // Asks for the tables of a listing kind, then lists or shows them.
    void chooseAndList(int docType);
    void chooseAndViewData();
    // The text a view of a data table or a one-value result shows; false
    // (reported) when a file is missing or damaged.
    bool listingText(int docType, const std::string& tableName, std::string& text);
    // The page format dialog.
    void showPageFormat();
    // Printed listings go to this PDF file when no printer is installed.
    void setPdfOutput(const std::string& path) { pdfOutput_ = path; }
    // The printer of the listings. A PDF writer writes the file the user chose
    // in the printer set-up, else the project's file of the listing's kind in
    // its folder ("<project>_data.pdf", "<project>_results.pdf"); the set-up
    // proposes the data one.
    QPrinter* printer();
    std::string projectPdf(int docType = PrintData) const;
    const PageLayout& pageLayout() const { return layout_; }
    // Measures the page model again on the list printer in the list font.
    void RefreshPrinterInfo();
    int CharsPerLine = 95, LinesPerPage = 66;
    std::string programFolder;  // with its trailing separator
    std::string DataFolder;     // the user's data folder, read at start: File > Open starts there without a project
    int StartMode = 0;
    int32_t CompressFlag = 0;  // packing bits of the file manager

    // ---- menus, bars and navigator ----
    void runCommand(const std::string& key);
    bool itemEnabled(const std::string& key) const;
    bool itemChecked(const std::string& key) const;
    bool itemVisible(const std::string& key) const;
    std::string itemCaption(const std::string& key) const;
    KalTBar::Menu* menu() const { return m_cMenu; }
    const CommandTable& commands() const { return commands_; }
    ProgramBars& bars() const { return *bars_; }
    // The program bar for StartMode (shown only for the launcher's server).
    void SetProgramBar();
    QTreeWidget* navigator() const { return TrVData; }
    QDockWidget* navigatorPanel() const { return PctNavigator; }
    QStatusBar* statusBarWidget() const { return StBGraphic; }
    void TrVData_NodeClick(QTreeWidgetItem* node);
    void OpenRecentFile(int n);
    // The drop-downs of the Lists bar's view buttons (0 data, 4 results).
    void UpdateListToolbar();
    QStringList dropDownTables(int button) const;
    void viewFromDropDown(int button, const std::string& tableName);
    // Visibility settings, bar layout and navigator width.
    // The bars' and the status bar's settings; the first failure goes into
    // `saves` when given, else it is reported.
    void SaveTBar(SettingsSaves* saves = nullptr);
    // The navigator's width without a stored one: the longest table name
    // shown whole, within half the window.
    int navigatorDefaultWidth() const;
    // Ends the program (settings stored, viewers closed); endHook ends the
    // process (default: the application quits).
    void EndProgram(bool released);
    std::function<void()> endHook;
    void setGroup(std::shared_ptr<plat::automation::AutoObject> group);
    std::shared_ptr<plat::automation::AutoObject> group() const { return VORNAGroup; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CommandTable commands_;
    void BuildMenus();
    void BuildProgramBar();
    void ReadProjectInfo();
    void setItemEnabled(const std::string& key, bool enabled);
    void setItemChecked(const std::string& key, bool checked);
    void setItemVisible(const std::string& key, bool visible);
    void registerCommands();
    void m_cMenu_Click(const std::string& key);
    // Tells the user, naming the project, when its kind has no result tables
    // of the kind asked for; true then.
    bool sayWhenNoResultTables(int docType);
    void chooseAndView();
    void chooseExport(bool spreadsheet);
    // The export of the active viewer: refused when nothing is shown; the
    // writer's error reported; the file opened by the desktop when asked.
    bool exportActive(bool shown, const std::string& path, bool openAfter, const std::function<void()>& write);
    void updateTitle();
    void closeViewersOf(const std::string& po1Path);
    int chooseTables(int docType);
    QTreeWidgetItem* projectNode(const std::string& po1Path) const;
    QTreeWidgetItem* viewerNode(const std::string& tag) const;
    QMdiSubWindow* windowOfTag(const std::string& tag) const;
    void addViewerNode(FrmViList* viewer, bool grid);
    void updateWindowItems();
    void updateExportItems();
    void recentOut(std::array<RecentMnuData, 5>& m) const;
    void recentIn(const std::array<RecentMnuData, 5>& m);
    void recentToTop(const std::string& path);
    void reportError();

    ListProjectState state_;
    PageLayout layout_;
    std::shared_ptr<QPrinter> printer_;
    std::vector<float> MinMargin = std::vector<float>(5, 0.0f), Margin = std::vector<float>(5, 1.0f);  // cm, 1..4
    std::string pdfOutput_;
    int printKind_ = PrintData;  // the kind of listing the printer's file is named for
    std::string userPdf_;  // the file chosen in the printer set-up
    static bool isProgramsPdf(const std::string& path);
    QMdiArea* area_ = nullptr;
    KalTBar::Menu* m_cMenu = nullptr;
    KalTBar::Menu* m_cPrograms = nullptr;
    ProgramBars* bars_ = nullptr;
    QDockWidget* PctNavigator = nullptr;
    QTreeWidget* TrVData = nullptr;
    QStatusBar* StBGraphic = nullptr;
    std::array<std::string, 10> WindowTags;
    std::shared_ptr<plat::automation::AutoObject> VORNAGroup;
    bool ending_ = false;
    // The slabs opened from a system of slabs (".PO1" -> ".PO2"): the project the
    // other programs calculate stays the system when a slab is looked at.
    std::map<std::string, std::string> systemOfSlab_;
    std::string openingSystem_;
    // Per open project: the missing files the user was told of since it was
    // opened, and the data the project check listed at its opening.
    struct ToldMissing {
        std::set<std::string> files;
        std::string listed;
    };
    mutable std::map<std::string, ToldMissing> told_;
};

}  // namespace lists
