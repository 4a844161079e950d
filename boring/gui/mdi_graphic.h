#pragma once
// The main window of the boring program: the frame around the page window, the
// run-time menus, the tool bars in their dock containers, the file commands with
// the save prompt, the page redraw at an automatic scale, the view, drawing,
// data and help commands.
#include <QMainWindow>
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boring/core/boring_settings.h"
#include "boring/core/boring_shell.h"
#include "boring/dialogs/frm_layers_model.h"
#include "boring/gui/page_drawing.h"
#include "boring/profile/edit_hits.h"
#include "common/core/cls_inerface_setting.h"
#include "common/dialogs/common_dialog.h"
#include "common/drawing/init_graphic_state.h"
#include "common/ui/command_table.h"
#include "platform/gdi/gdi.h"

class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;

namespace KalTBar {
class Menu;
class cToolbar;
class DockContainers;
}  // namespace KalTBar

class ProgramBars;
class RecentFileItems;

namespace vornaboring {

// Program-wide state of the shell besides the data set.
struct ShellState {
    std::string ProgrDir, DataDir, CompleteFileName, Proda;
    std::string FormatDim = "0.00";
    bool FromGraphics = false;
    std::string Firma1, Firma2;
    std::vector<int32_t> LineColor, LineStyle, PaintColor;
    std::vector<float> LineThickness, OrdinateSettings;
    std::vector<bool> DisplayValueFlags;
    std::vector<std::string> FontFace;
    std::vector<float> FontSize;
    std::vector<int32_t> FontEscapement, FontWeight, FontColor;
    std::vector<bool> FontItalic, FontUnderline, FontStrikeOut;
    DrawingParameters Plot;
    DrawingParameters PlotOnFile;  // as PLOTPAR.BOR holds it; edit mode draws with three of Plot off
    LegendSettings Legend = DefaultLegendSettings();
    int16_t LegendStartEntry = 1;  // the legend dialog opens on this entry
    PrinterDevice Printer;
    std::vector<float> MinMargin = std::vector<float>(5, 0.0f), Margin = std::vector<float>(5, 0.0f);  // 1..4
    // Page
    int16_t ControlInitGraphic = InitGraphic::NothingDrawn;
    PageGeometry Page;
    PageDrawn Drawn;  // what the page was drawn from
    int32_t PageMetafile = 0;
    int32_t ViewSizeX = 0, ViewSizeY = 0, ViewOrgX = 0, ViewOrgY = 0;
};
ShellState& shell();

// The page window: replays the page metafile with the view extents.
class FrmGraphiK : public QWidget {
    Q_OBJECT
public:
    explicit FrmGraphiK(QWidget* parent = nullptr);
    QImage render(const QSize& size) const;
    // The page point under a client pixel, in drawing units (page units x 100),
    // and the client pixels of a rectangle of drawing units.
    gdi::Point drawingPoint(const QPoint& pixel) const;
    QRect pixelRect(const edit::HitRect& r) const;
    // The scroll bars (-1000 .. 1000, thousandths of the page) set without
    // moving the view.
    void setScrollValues(int horizontal, int vertical);

    QScrollBar* VSbgrh = nullptr;
    QScrollBar* HSbgrh = nullptr;

signals:
    void doubleClicked(const QPoint& pixel);
    void viewChanged();                        // scrolled or zoomed by window: replay
    void contextMenuWanted(const QPoint& global);
    void zoomWindowEnded();                    // the band is gone (new view or a click)

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The page's menu opens on the right button's release, not here.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setMapping(gdi::HDC dc, const QSize& size) const;
    void scrolled();
    QString tag() const;

    bool quietScroll_ = false;
    gdi::Point bandStart_{}, bandEnd_{};
};

class MDIGraphic : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIGraphic(QWidget* parent = nullptr);
    ~MDIGraphic() override;

    // Runs the command of a menu key as its click does.
    void runCommand(const std::string& key);
    const CommandTable& commands() const { return commands_; }
    // Opens the boring file of the command line (after its check).
    void OpenProjectFromCommand(const std::string& cmd);
    void Openproject();
    void mnuNew_Click();
    void mnuSave_Click();
    bool AskSaveChanges();
    void ExitProgram();
    void RedrawPage();
    void RedrawAfterDialog();
    // The double-click editing at a client pixel of the page window.
    void GraphicEdit(const QPoint& pixel);
    void mnuRedisplay_Click();
    void mnuSoil_Click();
    void mnuMainSoilData_Click();
    void mnuPreferences_Click();
    void ReadToolbarVisibility();
    void CreateToolbars();
    void SetMenusForMode();
    void FillRecentFiles();

    QAction* item(const std::string& key) const;
    // True when the item and its menus are shown and enabled.
    bool offered(const std::string& key) const;
    void registerCommands();
    CommandTable commands_;
    bool isChecked(const std::string& key) const;
    FrmGraphiK* graphic() const { return frmGraphiK; }
    QMdiSubWindow* graphicWindow() const { return graphicSub_; }
    bool exited() const { return exited_; }
    DialogUnits dialogUnits() const;

    QStatusBar* StBGraphic = nullptr;
    QComboBox* CmbZoom = nullptr;
    KalTBar::Menu* m_cMenu = nullptr;
    ProgramBars* bars() const { return bars_; }

    // The context menu of the page: the menu that holds the drawing parameters.
    void ShowContextMenu(const QPoint& global);

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildMenus();
    void ResetToolbars();
    void hideDataBarsInViewMode();
    void setChecked(const std::string& key, bool checked);
    void setItemEnabled(const std::string& key, bool enabled);
    void setItemVisible(const std::string& key, bool visible);
    void mnuOpen_Click();
    void mnuSaveAs_Click();
    void mnuPrintGraphic_Click();
    void mnuPrintInstall_Click();
    void OpenRecentFile(int n);
    void SetAutomaticScale();
    void PageDrawn(bool keepView = false);
    void PlayPageOnWindow();
    void zoomBy(double factor);
    void wholePage();
    void applyZoomPercent();
    void showZoomPercent();  // the zoom of the page window in the zoom box
    void showHelpTopic(const std::string& topic);

    QMdiArea* mdi_ = nullptr;
    QMdiSubWindow* graphicSub_ = nullptr;
    FrmGraphiK* frmGraphiK = nullptr;
    ProgramBars* bars_ = nullptr;
    std::unique_ptr<RecentFileItems> recent_;
    bool exited_ = false;
};

}  // namespace vornaboring
