#pragma once
// The net editor window: an MDI child of the data editor in which the FE net
// and one net-bound data kind are edited. Menus and bars come from a keyed
// menu tree; the view replays the recorded picture for repaint, zoom and
// scroll; mouse events reach a replaceable handler in world coordinates.
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data_editor/net_view/menu_model.h"
#include "data_editor/net_view/net_view.h"

class QComboBox;
class QScrollBar;
namespace gdi {
class GdiWindow;
}
namespace KalTBar {
class Menu;
class MenuItem;
class cToolbar;
class DockContainers;
}  // namespace KalTBar

class NetEditorWindow;

// Mouse and key events of the view in world coordinates (hundredths of a
// world unit, after the view mapping). Each returns true when the view needs
// a redraw (Graphik::RedrawNetEditor).
class NetEditorMouseHandler {
public:
    virtual ~NetEditorMouseHandler() = default;
    virtual bool mousePress(NetEditorWindow& w, Graphik::LongPoint p, int button) { (void)w, (void)p, (void)button; return false; }
    virtual bool mouseMove(NetEditorWindow& w, Graphik::LongPoint p) { (void)w, (void)p; return false; }
    virtual bool mouseRelease(NetEditorWindow& w, Graphik::LongPoint p, int button) { (void)w, (void)p, (void)button; return false; }
    virtual bool mouseDoubleClick(NetEditorWindow& w, Graphik::LongPoint p, int button) { (void)w, (void)p, (void)button; return false; }
    virtual bool keyPress(NetEditorWindow& w, int key) { (void)w, (void)key; return false; }
};

// The window's own handler: the boundary, opening, reference line and point
// input (modes 44 .. 47) with its rubber bands, and the zoom window.
class BoundaryInputHandler : public NetEditorMouseHandler {
public:
    bool mousePress(NetEditorWindow& w, Graphik::LongPoint p, int button) override;
    bool mouseMove(NetEditorWindow& w, Graphik::LongPoint p) override;
    bool mouseRelease(NetEditorWindow& w, Graphik::LongPoint p, int button) override;
    bool mouseDoubleClick(NetEditorWindow& w, Graphik::LongPoint p, int button) override;
    bool keyPress(NetEditorWindow& w, int key) override;

private:
    bool zoomDragging_ = false;
    Graphik::LongPoint zoomStart_;
};

class NetEditorWindow : public QMainWindow {
    Q_OBJECT
public:
    // beforeOpen sets hooks the opening needs (the readers) before the kind is read.
    explicit NetEditorWindow(int32_t dataKind, QWidget* parent = nullptr,
                             const std::function<void(NetEditorWindow&)>& beforeOpen = {});
    ~NetEditorWindow() override;

    // ---- hooks the data editor wires (unset: no journal / not available) ----
    // Before every command that changes data (the changed files' extensions, or "view").
    std::function<bool(const std::vector<std::string>& dataKinds)> RecordUndoHook;
    std::function<void()> CommitUndoHook;
    std::function<void()> RollBackUndoHook;  // after a command failed after recording
    std::function<void()> ClearUndoHook;     // the data were replaced (open, new)
    std::function<void()> UndoHook, RedoHook;
    // The journal's state for the Undo and Redo items: enabled only with a
    // step, captioned with the step's action. Unset: both disabled.
    struct UndoMenuState {
        bool undo = false, redo = false;
        std::string undoCaption = "ترا&جع", redoCaption = "إ&عادة";
    };
    std::function<UndoMenuState()> UndoStateHook;
    std::function<void(const std::string& tableKey)> ShowDataTableHook;
    // Net generation from the mesh input; false when cancelled or failed.
    std::function<bool()> GenerateNetHook;
    // The net wizard of File New: -1 cancelled, 44 irregular slab (draw its
    // boundary), else a net was generated. Unset: the boundary is drawn.
    std::function<int32_t()> NetWizardHook;
    // Opening a net of another project: the version check and unpacking of its
    // project header (folder, name); true when the net must not be opened.
    std::function<bool(const std::string& dir, const std::string& name)> NetVersionProblemHook;
    // Readers and writers of the loads (slab, frame, wall) by extension.
    std::function<bool(const std::string& ext)> ReadLoadsHook, WriteLoadsHook;
    // The beams of a plane frame: writes the hinges and member loads that follow
    // the beam numbers, before the beams themselves; false when one failed.
    std::function<bool()> WriteBeamCompanionsHook;
    // File dialogs: the chosen full path, empty when cancelled.
    std::function<std::string(const std::vector<std::string>& patterns)> ChooseOpenFileHook;
    std::function<std::string(const std::string& extension)> ChooseSaveFileHook;
    // After every save of a data kind (the launcher's change notice).
    std::function<void()> SavedHook;
    // After File Open has read and drawn the chosen file (the out-of-net message).
    std::function<void()> FileOpenedHook;
    // Menu items of the main window's Data menu that are checked (a kind's file exists).
    std::function<bool(const std::string& item)> DataItemCheckedHook;
    // The plot parameters dialog (true when confirmed; it has set PlotFlags).
    std::function<bool()> PlotParametersHook;
    // Caption of a main-window Data item, and whether it is offered (checked
    // and enabled) in the display choice. Unset: fixed captions, the check marks.
    std::function<std::string(const std::string& item)> DataMenuCaptionHook;
    // True when the project is a single slab (the about box says so); unset: a single slab.
    std::function<bool()> IsolatedSlabHook;
    // The caption of the main window's item of that key (with its access-key marker), "" when none.
    std::function<std::string(const std::string& key)> MainWindowCaptionHook;
    // The main window's element-group entry ("|1" where its access key belongs).
    std::function<std::string()> MaterialCaptionHook;
    // The reset of the tool bars puts the main window's bars back to their default
    // layout too (kept hidden while this window is open); unset: this window's only.
    std::function<void()> ResetMainBarsHook;
    std::function<bool(const std::string& item)> DataMenuAvailableHook;
    // Reconciles the other data with a saved net on closing; true = cancelled.
    std::function<bool()> CorrectDataAfterNetChangeHook;
    // The net check before a changed FE net is left; true = the editor stays open.
    std::function<bool()> NetCheckHook;
    // Closing the element groups after a save or without changes: the boring
    // zones follow a changed slab origin.
    std::function<void()> OriginChangedHook;

    // Declares the hooks above in the hook registry under owner (forgotten with the window).
    void declareHooks(const std::string& owner);

    void setMouseHandler(std::unique_ptr<NetEditorMouseHandler> handler);
    NetEditorMouseHandler* mouseHandler() const { return handler_.get(); }

    // ---- state ----
    int32_t dataKind() const { return kind_; }
    const std::string& title() const { return title_; }
    NetMenu::Model& menuModel() { return model_; }
    KalTBar::Menu* menu() const { return menu_; }
    KalTBar::MenuItem* item(const std::string& key) const;
    KalTBar::cToolbar* bar(int index) const;  // 0 File .. 5 Help
    KalTBar::cToolbar* menuBarTool() const { return menuBar_; }
    // The four dock containers of the bars (0 top, 1 bottom, 2 left, 3 right).
    KalTBar::DockContainers* barContainers() const { return dock_; }
    // Writes the bars' layout file "SDIData.xml" (done on closing).
    void saveBarLayout();
    gdi::GdiWindow* view() const { return view_; }
    QComboBox* zoomBox() const { return zoomBox_; }

    // ---- commands (the menu entries call these) ----
    void fileNew();
    // The net wizard: its net, or the boundary input for an irregular slab; a cancel keeps what there is.
    void runNetWizard();
    // A net editor opened on a project without a net offers the wizard (call once its hooks are set).
    void offerPendingWizard();
    // The captions taken again once the main window's caption hooks are set.
    void retakeCaptions();
    // The view drawn anew after a drawing setting was confirmed.
    void redrawWithSettings();
    bool fileOpen();
    bool fileSave();
    bool fileSaveAs();
    void fileExit();
    // -1 go on, 0 stay (the close protocol of closing, New and Open).
    int confirmClose(bool closing, bool clear);
    int askSaveChanges();
    bool checkNetAvailable();
    void zoomIn();    // reduce: window x 1.05
    void zoomOut();   // enlarge: window x 0.95
    void zoomPercent();
    void zoomWindow();
    void redrawWholeView();
    // Draws the data anew into the view at its present size (no journal step).
    void redrawFromData();
    void cancelMouseMode();
    void enterMouseMode(int32_t mode);
    void startSelectionMode();
    void newSlabBoundary();
    void newGeneration();
    void autoGeneration();
    void showTable(int index);
    void toggleGraphicToolBar(int index);
    void plotParameters();   // code 88
    void fontSetting();      // code 90
    void displayChoice();    // code 94: other data drawn over the kind
    void menuCheck();
    // The Undo and Redo items from the journal (after every journal change).
    void updateUndoMenus();
    // Runs a command that changes data: records the undo slot first, rolls it
    // back when the body fails (returns false or throws), commits otherwise.
    bool runDataCommand(const std::vector<std::string>& dataKinds, const std::function<bool()>& body);

    // A picked point in the boundary modes (snapped); true when the view changed.
    bool addInputPoint(Graphik::LongPoint p);
    bool closeInputPolygon();
    void cancelInput();

    // Device pixel of the view to world (hundredths).
    Graphik::LongPoint toWorld(QPoint devicePixel) const;
    // Renders the current view (for tests and screenshots).
    QImage viewImage() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wizardPending_ = false;  // opened without a net: the wizard is offered once the hooks are set
    void buildMenu();
    void buildBars();
    void applyModel();
    void openKind();
    void readKind();
    bool writeKind();
    bool loadKind() const;
    std::string kindFile() const;
    // What a save of the kind writes, for the question before a refused file is replaced.
    std::string describeKind() const;
    void clearDataKind();
    void onMenuClick(int index);
    void onNamedItem(const std::string& key);
    void syncViewWindow();
    NetMenu::MenuInputs inputs() const;
    void redraw();
    void notAvailable();

    int32_t kind_;
    std::string title_;
    NetMenu::Model model_;
    KalTBar::Menu* menu_ = nullptr;
    std::map<std::string, KalTBar::MenuItem*> items_;
    KalTBar::cToolbar* menuBar_ = nullptr;
    std::vector<KalTBar::cToolbar*> bars_;
    KalTBar::DockContainers* dock_ = nullptr;
    void defaultBarLayout(bool show);
    void setBarShown(int index, bool shown);
    gdi::GdiWindow* view_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    std::unique_ptr<NetEditorMouseHandler> handler_;
    bool closingAllowed_ = false;
    std::string hookOwner_;
};

// The factory the main window calls; dataKind is the kind's number ("1" .. "15")
// or its name ("FENet", "EditBoundary", ...). Null for an unknown kind.
QWidget* createNetEditor(const std::string& dataKind, QWidget* parent);
// The slab-load drawing and the readers of the additional layers.
void installNetEditorServices();
