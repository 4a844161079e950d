#pragma once
// The main window of the graphics program: the graphic window in its frame,
// the run-time menus turned into a menu bar and tool bars, the status bar,
// and the commands: open, draw, choose results and data layers, zoom and
// scroll, export (WMF, clipboard, section program), print, boring program,
// exit. Everything it draws goes through the draw dispatcher.
#include <QMainWindow>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/core/kalder_enums.h"
#include "common/dialogs/common_dialog.h"
#include "common/drawing/init_graphic_state.h"
#include "common/ui/command_table.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/core/plane_choice.h"
#include "graphics/core/graphic_project.h"
#include "graphics/core/section_request.h"
#include "graphics/core/view_state.h"

class SettingsSaves;

class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QScrollBar;
class QLabel;
class QStatusBar;

class ProgramBars;
class SettingClass;
namespace KalTBar {
class Menu;
class cToolbar;
class DockContainers;
}  // namespace KalTBar

namespace plat::automation {
class AutoObject;
}

namespace graphics {

class MDIGraphic;

// The graphic window: replays the recorded picture with the replay window,
// its scroll bars scroll it, and its mouse modes (the Tag) zoom to a window
// or pick a section line; a double click shows the node's value.
class FrmGraphiK : public QWidget {
    Q_OBJECT
public:
    explicit FrmGraphiK(MDIGraphic& main, QWidget* parent = nullptr);

    std::string Tag;  // the mouse mode, or a chosen graphic kind as decimal text
    QScrollBar* HSbgrh = nullptr;
    QScrollBar* VSbgrh = nullptr;

    // The picture as the window shows it now.
    QImage render() const;
    // Drawing units (hundredths of a metre) under a pixel of the window.
    gdi::Point drawingPoint(const QPoint& pixel) const;
    // A pixel of the window showing the drawing point.
    QPoint pixelOf(float xMetres, float yMetres) const;
    // Ends the zoom-window or section-picking mode without zooming or
    // sending; false when none was on.
    bool leaveMouseMode();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The mouse's menu comes with the right button's release (none while a rectangle is dragged).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QRect viewRect() const;  // the client without the scroll bars
    MDIGraphic& main_;
    gdi::Point start_;
    QPoint startPixel_, currentPixel_;
    bool rubber_ = false;
};

// The suffix of a picture's file name for a result symbol ("As,topx" gives "Astopx").
std::string symbolForFile(const std::string& symbol);

class MDIGraphic : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIGraphic(QWidget* parent = nullptr);
    ~MDIGraphic() override;

    // ---- project ----
    // Opens the project in place of the current one; a failure is reported
    // and leaves the current project, its picture and the menus as they were.
    // With checkData (the open dialog, the recent files, the command line) the
    // data files the project lacks are listed first.
    bool openProject(const std::string& path, bool fromLauncher = false, bool checkData = false);
    const GraphicProject* project() const { return project_ ? &*project_ : nullptr; }
    // The neighbouring-foundations switch changed: a slab with neighbours is read with them or alone.
    void neighboursSwitched(bool drawNeighbours);

    // ---- drawing ----
    // The Draw menu's entry 1..19 (with its result choice when it has one).
    void ShowGraphicKind(int index);
    void ShowGirderResults(int index);
    // Draws the current graphic kind and result; false when nothing was drawn.
    bool DrawCurrentGraphic();
    // The redraw after a settings dialog: only when the dialog was confirmed
    // (ClsKalder::chooseControl) and a graphic has been drawn; a cancelled
    // dialog clears ViewState.ResetView.
    void DrawGraphic();
    // The plane dialog for a kind of a project with soil results; true when
    // cancelled (nothing to draw).
    bool ChoosePlane(int kind);
    // The result list of the kind in the window's Tag; true when cancelled.
    bool ChooseResult();
    // The sub-choices of the data graphics; true when cancelled.
    bool ChooseNumberingOptions();
    bool ChooseColumnType();
    void setListHelp(const std::string& T);
    bool ChoosePunchingShearValue();
    // The drop-down lists of the Draw bar for the open project and plane.
    void UpdateGraphicToolbar();
    // An item of a drop-down list of a bar: draws it as its menu entry would.
    void tbrNav_DropDownItemClick(int barIndex, int button, const std::string& text);

    // ---- exports and printing (false, reported, when they failed) ----
    bool exportWmf(const std::string& path);  // empty path: the clipboard
    bool printGraphic(QPrinter* printer);
    // The section request to the launcher with the 21 arguments.
    bool sendSection(const SectionRequest& request, float hMin = 0, float hMax = 0);
    void MnuExportSection_Click();

    // ---- recent files (entries 1..4 of the File menu) ----
    void OpenRecentFile(int itemIndex);
    std::string recentCaption(int itemIndex) const;
    bool recentVisible(int itemIndex) const;

    // ---- commands by menu key ----
    void runCommand(const std::string& key);
    const CommandTable& commands() const { return commands_; }
    bool itemEnabled(const std::string& key) const;
    std::string itemCaption(const std::string& key) const;
    QString statusText() const;
    // The cursor's place in the status bar (empty: none shown).
    void showCursorPosition(const std::string& text);
    void setStatusText(const std::string& text);

    // ---- bars and their layout ----
    void CreateToolbars();
    void ToggleToolbar(int i);
    void ReadToolbarVisibility();
    void SetProgramBar(int startMode);
    void SetProgramBar() { SetProgramBar(StartMode); }  // for the current start mode
    void ResetToolbars();
    // The bars' and the status bar's settings; the first failure goes into
    // `saves` when given, else it is reported.
    void SaveTBar(SettingsSaves* saves = nullptr);
    // The remembered printer and its page margins (at start and after the page set-up).
    void RefreshPrinterInfo();
    bool toolbarShown(int i) const;
    QStringList dockedBars(int container) const;
    bool itemChecked(const std::string& key) const;
    // The entry's Visible (programBar: an entry of the program bar).
    bool itemVisible(const std::string& key, bool programBar = false) const;
    void setStartMode(int mode);
    void switchProgram(int toProg);

    // ---- packing ----
    // Packs the projects being left (each slab of a list) through the file
    // manager; nextFile is the project about to be opened (empty on exit).
    void packProjects(const std::string& nextFile);

    // ---- automation ----
    void setGroup(std::shared_ptr<plat::automation::AutoObject> group) { VORNAGroup = std::move(group); }
    std::shared_ptr<plat::automation::AutoObject> group() const { return VORNAGroup; }
    int StartMode = 0;
    // The packing bits of the data folder (CompressFlagTypes; 0 packs nothing).
    int32_t CompressFlag = 0;
    // The user's data folder (read at start): where File > Open starts without a project.
    std::string DataFolder;

    FrmGraphiK* frmGraphiK = nullptr;
    QStatusBar* StBGraphic = nullptr;
    QLabel* lblCursorPosition = nullptr;  // the cursor's place, at the status bar's end
    QComboBox* CmbZoom = nullptr;
    KalTBar::Menu* m_cMenu = nullptr;
    KalTBar::Menu* m_cPrograms = nullptr;
    KalTBar::DockContainers* DkcToolbar = nullptr;
    KalTBar::cToolbar* tbrPrograms = nullptr;

    GraphicState state;
    PlaneChoice plane;  // the plane of the soil the results are drawn in
    ViewState view;
    int16_t ControlInitGraphic = InitGraphic::NothingDrawn;
    SectionRequest section;
    PageSettings page;
    PrinterDevice printer;
    std::vector<float> MinMargin = std::vector<float>(5, 0.f), Margin = std::vector<float>(5, 0.f);

    // Handlers used by the window.
    void ShowMetafile();
    void ApplyZoomPercent();
    void zoomIn(bool enlarge);
    void wholePage();
    bool showNodeValue(const gdi::Point& drawing);
    // A double click on the sheet: title block, legend, node value, headings.
    void doubleClicked(const gdi::Point& drawing);
    void pickedSection(const gdi::Point& a, const gdi::Point& b);
    // The rectangle dragged for a family of sections (max/min, overlay) goes to the launcher.
    void pickedFamily(const gdi::Point& a, const gdi::Point& b);
    // The Options menu as a pop-up at a point of this window.
    void showOptionsPopup(const QPoint& inWindow);
    // The zoom window drawn: its mode and its entry's check mark end.
    void endZoomWindow();
    void ExitProgram(int Terminate);

protected:
    // Closing the window asks the exit question; the exit routine ends the program.
    void closeEvent(QCloseEvent* event) override;
    // Escape ends the zoom-window mode.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenus();
    void BuildProgramBar();
    void readDrawingSettings();
    void setItemChecked(const std::string& key, bool checked);
    void registerCommands();
    // The settings commands of the Options, Format and Window menus.
    void registerSettingsCommands();
    void showSetting(const std::function<void(SettingClass&)>& show, bool onlyConfirmed = false);
    CommandTable commands_;
    // A dialog of the page layout or the 3D view; false when none is installed.
    bool layoutDialog(const std::string& formName, bool resetView);
    void recentToTop(const std::string& completeFileName);
    void copyRecentOut(std::array<RecentMnuData, 5>& m) const;
    void copyRecentIn(const std::array<RecentMnuData, 5>& m);
    void GrphmodelShow();
    void enableAfterRecording();
    // Before drawing a new range: the page's scale (unless the user fixed one) and axes fit the range.
    void fitPageToRange();
    void setItemEnabled(const std::string& key, bool enabled);
    void reportError();
    void mnuFileOpen_Click();
    void mnuPrintGraphic_Click();
    void mnuPeloraLayers_Click();
    void MnuWMFFile_Click();
    void mnuAddData_Click();

    std::optional<GraphicProject> project_;
    std::shared_ptr<plat::automation::AutoObject> VORNAGroup;
    QMdiArea* mdi_ = nullptr;
    QMdiSubWindow* graphicSub_ = nullptr;
public:
    ProgramBars* bars_ = nullptr;

private:
    bool exiting_ = false;
    int dropDownPlane_ = 0;  // the plane the Draw bar's lists were made for
    bool descriptionShown_ = false;  // state.TitelU1/U2 are the lines of the picture shown
};

}  // namespace graphics
