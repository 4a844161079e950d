#pragma once
#include <optional>
// The section program's main window: menus, the Sections bar, the drawing
// window that replays the recorded page with zoom, the section commands, the
// settings dialogs, the combination of projects, printing and export.
#include <QMainWindow>
#include <array>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/chart/cls_draw_chart.h"
#include "common/core/kalder_enums.h"
#include "common/ui/command_table.h"
#include "sections/core/section_project.h"
#include "sections/core/section_run.h"
#include "sections/core/section_state.h"

class SettingsSaves;

class QAction;
class QDialog;
class QLabel;
class QPrinter;
class QStatusBar;
class QToolBar;
class QComboBox;
class QScrollBar;
class QMenu;
class ProgramBars;
class RecentFileItems;

namespace KalTBar {
class Menu;
}

namespace plat::automation {
class AutoObject;
}

namespace sections {

class MDISection;

// The line, ordinate and font settings the user saved for the section program.
void readDrawingSettings(SectionSettings& settings);

// The chart request of the drawn sections: x column and one series per curve.
DrawChartRequest sectionChartRequest(const SectionProgram& s);

// The drawing window: the recorded page seen through the view.
class FrmSections : public QWidget {
    Q_OBJECT
public:
    explicit FrmSections(MDISection& main, QWidget* parent = nullptr);
    QImage render() const;
    // Pixel of the window at a logical page point under the current view.
    QPoint pixelAt(const QPointF& logical) const;
    // Logical page point of a pixel of the window under the current view.
    QPointF logicalAt(const QPoint& pixel) const;
    bool zoomWindowMode = false;  // the next drag, with either button, is a zoom window
    // The rubber band being dragged (pixels), when there is one.
    std::optional<QRect> rubberBand() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    MDISection& main_;
    QPoint dragFrom_, dragTo_;
    bool dragging_ = false;
    bool banding_ = false;  // a zoom window is being dragged
};

class MDISection : public QMainWindow {
    Q_OBJECT
public:
    static inline const std::string kTitle = "VORNA-قطاعات";
    // Tests drive the settings dialogs through this hook (called when one shows).
    static inline std::function<void(QDialog&)> DialogOnShow;
    explicit MDISection(QWidget* parent = nullptr);
    ~MDISection() override;

    SectionProgram state;
    PageView view;       // window origin and extents of the replay
    int32_t StartMode = 0;
    QStatusBar* StBGraphic = nullptr;
    FrmSections* frmSections = nullptr;
    std::string SettingsFolder;  // LEGENDE.SEC, PLOTPAR.SEC, NOFORMAT

    // The data folder's packing bits (CompressFlagTypes; 0 packs nothing).
    int32_t CompressFlag = 0;
    // The user's data folder (read at start): where File > Open starts without a project.
    std::string DataFolder;
    // Opens a ".PO1": the file manager prepares it (old files converted, a
    // packed project unpacked), the listed projects are packed again, the
    // launcher is told (tellLauncher, its server only) and the project read.
    // With checkData (the open dialog and the recent files) the data files the
    // project lacks are listed first (the opening goes on either way).
    // False (after a message) when it cannot be opened; nothing changed then.
    bool openProject(const std::string& path, bool tellLauncher = false, bool checkData = false);
    // Packs every listed project again except lastExtracted (a ".PO1" path).
    void packListedProjects(const std::string& lastExtracted);
    bool hasProject() const { return state.project.MethodNo != 0; }
    // A section command: kind and direction; asks for the result and the range
    // unless given; draws.
    // result: a caption chosen from the Sections bar's drop-down (no result question).
    void sectionCommand(SectionKind kind, const std::string& direction, const std::string& result = {});
    // The result drop-downs of the Sections bar's buttons, for the opened project.
    void buildResultDropDowns();
    QMenu* resultDropDown(const std::string& key) const;  // the drop-down of a Sections bar button
    // The drawing driver.
    RunResult DrawSections();
    // Puts back the state of the section drawn before a run that did not draw.
    void keepDrawn(const SectionProgram& drawn);
    // After a combination: the page of the projects taken, or none.
    void redrawCombined();
    // After a settings dialog closed with OK: draw anew keeping titles and axis.
    void DrawGraphic();
    // The request of the graphics program (21 arguments as they come).
    void MDIDrawSection(int32_t DrawSection, const std::string& FormCaption, const std::string& Strdirection,
                        const std::vector<float>& coords /* 18: 16 coordinates, HMinAxis, HMaxAxis */);
    // Combination of projects (paths of ".PO1"); the failures are listed.
    // Nothing is redrawn: the next section drawn shows the combination.
    // With descriptions (one per path) the list keeps them. The projects that
    // leave a list of more than one are packed again.
    CombineOutcome combine(const std::vector<std::string>& paths, const std::vector<std::string>& descriptions = {});
    bool exportWmf(const std::string& path);       // false after a message
    bool exportValues(const std::string& path);    // CSV of the drawn values
    bool exportChart(const std::string& path);     // the values and their x-y chart as a workbook
    // The page to the printer (PDF when it has an output file) under the print
    // window, which can be cancelled until the job starts; false when cancelled
    // or failed (said).
    bool printPage(QPrinter* printer);
    // The job's name: "VORNA-قطاعات (<project>) - <drawn result>".
    // The PDF file the print command proposes: project, result symbol, ".pdf" in the project's folder.
    std::string pdfProposal() const;
    std::string printDocumentName() const;
    void zoom(double factor);                      // about the centre of the view
    // The view size times factor (rounded), its origin kept: the zoom steps.
    // The usable paper from the printer (GetPaperSize), into the settings.
    void readPaper(SectionSettings& st);
    // The remembered printer and its page margins (at start).
    void RefreshPrinterInfo();
    void scaleView(double factor);
    // The zoom box: its percentage applied to the view (refused: the current one back),
    // and the view's percentage shown in it.
    void ApplyZoomPercent();
    void showZoomPercent();
    void zoomWhole();
    void zoomToPixels(const QRect& r);             // the window's pixel rectangle fills the view
    void setStatusText(const std::string& t);
    void ShowMetafile();
    QAction* action(const std::string& key) const;  // the keyed menu's entry; null when absent
    KalTBar::Menu* menu() const { return m_cMenu; }
    ProgramBars& bars() const { return *bars_; }
    bool itemChecked(const std::string& key) const;
    void setItemChecked(const std::string& key, bool checked);
    // The scroll bars of the drawing window (-1000 to 1000: the view origin
    // across the page) and their following of the view.
    QComboBox* CmbZoom = nullptr;  // the zoom box of the Window bar
    QScrollBar* HSbgrh = nullptr;
    QScrollBar* VSbgrh = nullptr;
    void syncScrollBars();
    void scrollTo(Qt::Orientation o, int position);
    // A double click on the page at a logical point: the field's dialog.
    void pageDoubleClick(const QPointF& logical);
    // The right-click pop-up: the Options menu at a screen point.
    void showPopup(const QPoint& global);
    void updateMenus();
    std::shared_ptr<plat::automation::AutoObject> group() const { return group_; }
    void setGroup(std::shared_ptr<plat::automation::AutoObject> g) { group_ = std::move(g); }
    // The program bar, shown only for the launcher's server (StartMode 1).
    void SetProgramBar();
    QToolBar* programBar() const;
    // Bar visibility stored per user; the default layout with every bar shown.
    // The bars' and the status bar's settings; the first failure goes into
    // `saves` when given, else it is reported.
    void SaveTBar(SettingsSaves* saves = nullptr);
    void resetBars();
    void ToggleToolbarItem(int n);  // bar n (0 File .. 5 Help): its View check mark inverted
    void OpenRecentFile(int n);     // entry 1..4 of the recent-file list
    // A project the user opens is reported to the launcher (its server only).
    void tellLauncherOfOpen(const std::string& path);
    // The commands of the menus by key (tests call them as the menu would).
    void command(const std::string& key);
    const CommandTable& commands() const { return commands_; }
    // The page margins in cm (1 left, 2 right, 3 top, 4 bottom), as the page set-up keeps them.
    const std::vector<float>& pageMargins() const { return Margin; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    void mnuOpen();
    void mnuCombine();
    void mnuWmf();
    void mnuValues();
    void mnuPrint();
    void mnuLegend();
    void mnuPlotPar();
    void mnuScale();
    void mnuAxes();
    void buildProgramBar();
    void mnuPageSetup();
    void mnuLineFormat();
    void mnuOrdinate();
    void mnuFontFormat();
    void switchProgram(int n);
    void registerCommands();
    CommandTable commands_;
    KalTBar::Menu* m_cMenu = nullptr;
    KalTBar::Menu* m_cPrograms = nullptr;
    ProgramBars* bars_ = nullptr;
    std::unique_ptr<RecentFileItems> recent_;
    std::shared_ptr<plat::automation::AutoObject> group_;
    std::shared_ptr<QPrinter> printer_;
    std::vector<float> MinMargin = std::vector<float>(5, 0.0f), Margin = std::vector<float>(5, 1.0f);  // cm, 1..4
    bool exiting_ = false;
};

}  // namespace sections
