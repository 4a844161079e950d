// The net editor window: menu tree and bars, the view with its scroll bars
// and zoom box, file commands with their save prompts, commands and the
// boundary input by mouse.
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_editor/editing_mouse_handler.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <cmath>
#include <exception>
#include <filesystem>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "platform/core/vb_number.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/setting_class.h"
#include "common/ui/interface_layout.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/core/settings_files.h"
#include "data_editor/loads/load_drawing.h"
#include "data_editor/loads/load_import.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/tables/core/input_data.h"
#include "data_editor/zones/project_zones.h"
#include "files/loads/frame_loads.h"
#include "files/loads/slab_loads.h"
#include "files/readers/cls_data_version.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/hook_registry.h"
#include "platform/gdi/gdi_window.h"
#include "platform/qt/qt_program_start.h"
#include "platform/ui/kaltbar.h"
#include "mesh/lib/cls_arc_lib.h"
#include "program_common/units/bas_units.h"

namespace {

using namespace Graphik;

// Flags or-ed into the message boxes so that the Arabic text is aligned right and read from right
// to left.
constexpr int kRtlMessage = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
// runDataCommand compares its kinds with this list: a match counts as a view action and leaves
// NetChanged as it was.
const std::vector<std::string> kView = {"view"};
// The zoom actions of the journal: by a percentage, the two steps, the zoom window, the whole page.
const std::vector<std::string> kZoomPercent = {"95"}, kZoomOut = {"96"}, kZoomIn = {"97"}, kZoomByWindow = {"98"},
                               kWholePage = {"99"};

QString q(const std::string& s) { return QString::fromStdString(s); }

// Per-user keys of the six bars' View entries in the section "frmMesh".
const char* const kBarKeys[] = {"File Bar", "Standard Bar", "Option Bar", "Format Bar", "Window Bar", "Help Bar"};
// Dock keys of the six bars.
const char* const kDockKeys[] = {"mnuFile", "mnuStandard", "Mnuoption", "mnuFormat", "MnuWindow", "mnuHelp"};
// Names the application in the private settings. buildBars reads the bar entries under it and
// closeEvent writes them under it, so both have to use the same text.
std::string appTitle() { return QCoreApplication::applicationName().toStdString(); }
// Everything but the four listed spellings counts as true, an empty or unknown text included, so a
// damaged setting shows a bar rather than hiding it. The comparison is case sensitive: "False" and
// "false" are caught, "FALSE" is not.
bool settingTrue(const std::string& t) { return !(t == "False" || t == "0" || t == "#FALSE#" || t == "false"); }

// The file extensions a command on this kind names to runDataCommand, which hands them to the undo
// hook. A net is stored in two files, and so are the beams; the other kinds have one file each.
std::vector<std::string> kindFiles(int32_t kind) {
    if (kind == FENet) return {"PL6", "PL8"};
    if (kind == BeamElement) return {"GL1", "GL2"};
    return {NetMenu::KindExtension(kind)};
}

// "mnuAddLoad(3)" has its parentheses at 10 and 12, so one character from position 11 is read and
// the result is 3. A key without both parentheses gives -1. The text between them has to begin
// with a number, since std::stoi throws otherwise.
int indexFromKey(const std::string& key) {
    const auto a = key.find('('), b = key.find(')');
    if (a == std::string::npos || b == std::string::npos) return -1;
    return std::stoi(key.substr(a + 1, b - a - 1));
}

// Puts every element into one default group. The group lists count from 1, so each has an unused
// entry 0 and its value at index 1. The origin and the rotation are reset twice, in the graphic
// class and in GLOBAL, because both hold a copy.
void setDefaultElementGroups() {
    using namespace GLOBAL;
    NElementGroup = 1;
    // Slab floor methods start with a thickness of 0.25, the other methods with 1.0.
    GroupThickness = {0, isSlabFloorMethod(MethodNo) ? 0.25f : 1.0f};
    GroupElasticModulus = {0, 2e7f};
    GroupPoissonRatio = {0, 0.25f};
    SlabUnitWeight = 25;
    SngTk = SngTf = FoundationLevel = 0;
    StrTypeOfFoundationDepth = "N";
    VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
    Xo = yo = Beta = 0;
    // Sized from the current NE, so the element count has to be known before. With NE = 3 the list
    // becomes 0, 1, 1, 1: entry 0 stands for no element and the elements 1 to 3 belong to group 1.
    ElementGroupNumber.assign(NE + 1, 1);
    ElementGroupNumber[0] = 0;
}

}  // namespace

// ---- default data of a kind without a file ----

void SetDefaultBeamGroup() {
    using namespace GLOBAL;
    // One default beam group, 0.5 high and 0.2 wide. The other section values are derived from
    // these two, so a changed default size carries through to area, inertia and torsion.
    NGridGruppe = 1;
    // Here r = 2.5, which makes the fit below 9.4272 / 37.8040 = 0.2494. The torsion value is then
    // 0.2 * 0.2 * 0.2 * 0.5 * 0.2494, about 0.000998, the area 0.1 and the inertia 0.5 * 0.5 * 0.5
    // * 0.2 / 12, about 0.00208.
    const float h = 0.5f, b = 0.2f, r = h / b;
    // Torsion coefficient of a solid rectangle, rational fit in r = h / b.
    const float f = (r * (r * 2.370592f - 2.486211f) + 0.826518f) / (r * (r * 7.111777f - 3.057824f) + 1);
    // From here on each list holds an unused 0 and then the value of group 1, in step with
    // NGridGruppe = 1. A default with more groups needs all these lists lengthened together.
    EmGirder = {0, 2e7f};
    GmGirder = {0, 8e6f};
    GirderWeight = {0, 0};
    GirderHeight = {0, h};
    GirderWidth = {0, b};
    GirderArea = {0, h * b};
    GirderInertia = {0, h * h * h * b / 12};
    GirderTorsion = {0, b * b * b * h * f};
}

// Fills one default pile type. The plain lists are indexed by the pile type, counted from 1, and
// they all have to hold NPGTimp + 1 entries.
void SetDefaultPileData() {
    using namespace GLOBAL;
    SngGP = 25;
    SngEP = 3e7f;
    NPGTimp = 1;
    PzTimp = {"", "P1"};
    DTimp = {0, 0.9f};
    DfTimp = {0, 0.9f};
    CalculationAccordingTimp = {0, 1};
    NzTimp = {0, 3};
    QSSUTimp = {0, 17.5f};
    CUUTimp = SIGTimp = SIG1Timp = SIGGRTimp = {0, 0};
    PileStiffness = {0, 30000};
    // These nested lists take the pile type as the second index. The first one runs from 1 to 3,
    // which matches the 3 in NzTimp, with an unused row 0. Raising NzTimp means adding a row to
    // each of them.
    L1Timp = {{0, 0}, {0, 3.0f}, {0, 2.6f}, {0, 2.4f}};
    QssTimp = {{0, 0}, {0, 0}, {0, 7.0f}, {0, 11.0f}};
    CuTimp = {{0, 0}, {0, 0.1f}, {0, 0}, {0, 0}};
    TauTimp = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    SkinFrictionInputTimp = {{0, 0}, {0, 1}, {0, 1}, {0, 1}};
}

// ---- the window's own mouse handler ----

bool BoundaryInputHandler::mousePress(NetEditorWindow& w, LongPoint p, int button) {
    // The zoom window is looked at before the mouse mode, so a drag for it sets no corner while an
    // outline is being drawn. A handler's return value tells eventFilter whether to redraw; a
    // started drag has nothing to show yet.
    if (ZoomState == kZoomWindow) {
        if (button != 1) return false;
        zoomDragging_ = true;
        zoomStart_ = p;
        // The moving corner begins on the fixed one. mouseMove first takes back the box at
        // CursorPoint, so on the first move this is a box without extent and no line is inverted
        // that was not drawn before.
        CursorPoint = p;
        return false;
    }
    if (button == 2) {  // right button ends a polygon
        if (MouseState == kDrawMeshBoundary || MouseState == kDrawOpeningBoundary) return w.closeInputPolygon();
        return false;
    }
    // The range test relies on the boundary drawing modes having consecutive values from
    // kDrawMeshBoundary to kDrawPointBoundary. cancelMouseMode uses the same range, so a new
    // drawing mode has to be placed inside it.
    if (MouseState >= kDrawMeshBoundary && MouseState <= kDrawPointBoundary) return w.addInputPoint(p);
    return false;
}

bool BoundaryInputHandler::mouseMove(NetEditorWindow& w, LongPoint p) {
    (void)w;
    if (zoomDragging_) {
        // The zoom rectangle as a rubber band with R2_NOT: the old one again, then the new one.
        const gdi::HDC dc = ViewWindowDC();
        // Leaves before CursorPoint is changed. The box last drawn therefore remains the one the
        // next move takes back; moving CursorPoint without drawing would leave old lines in the
        // view.
        if (!dc || RedrawBusy) return false;
        // R2_NOT inverts the pixels below the pen, so the same box drawn a second time restores
        // the picture. That is why each move draws exactly two boxes, first at the old corner and
        // then at the new one.
        gdi::SetROP2(dc, gdi::R2_NOT);
        gdi::SelectObject(dc, RubberBandPen);
        auto box = [&](LongPoint c) {
            DrawLine(zoomStart_, {c.x, zoomStart_.y});
            DrawLine({c.x, zoomStart_.y}, c);
            DrawLine(c, {zoomStart_.x, c.y});
            DrawLine({zoomStart_.x, c.y}, zoomStart_);
        };
        box(CursorPoint);
        CursorPoint = p;
        box(CursorPoint);
        w.view()->update();
        return false;
    }
    MoveRubberBand(p);
    w.view()->update();
    return false;
}

bool BoundaryInputHandler::mouseRelease(NetEditorWindow& w, LongPoint p, int button) {
    (void)button;
    // Corners of the outline are taken at the press, so a release has work to do only at the end
    // of a zoom drag.
    if (!zoomDragging_) return false;
    zoomDragging_ = false;
    // The mode is ended before the size of the rectangle is looked at, so a plain click also
    // leaves the zoom window and does not keep waiting for another drag.
    ZoomState = 0;
    // the zoom window is done, by a drag or abandoned by a click: its item no longer checked
    w.menuModel()["MnuZoomWindow"].checked = false;
    if (auto* it = w.item("MnuZoomWindow")) it->setChecked(false);
    const LongRect r = MakeRect(zoomStart_.x, zoomStart_.y, p.x, p.y);
    const double f = VORNAGraphicClass::AdjustmentFactor();
    // A rectangle narrower or lower than one world unit is no zoom. True makes eventFilter redraw
    // the view, which removes the inverted lines.
    if (r.Right - r.Left < 1 || r.Top - r.Bottom < 1) return true;
    return w.runDataCommand(kZoomByWindow, [&] {
        // The adjustment factor turns world values into window values. With the 0.5 set in
        // openKind, Left = 200 and Right = 600 give an origin of 100 and an extent of 200.
        ViewExtents.WindowOrgX = static_cast<int32_t>(std::nearbyint(r.Left * f));
        ViewExtents.WindowOrgY = static_cast<int32_t>(std::nearbyint(r.Bottom * f));
        // At least 1, since rounding can reach zero: a width of 1 times 0.5 is 0.5, and nearbyint
        // takes the half to the even 0. A zero extent could not be used as a divisor, as
        // zoomPercent does with it.
        ViewExtents.WindowExtX = std::max<int32_t>(1, static_cast<int32_t>(std::nearbyint((r.Right - r.Left) * f)));
        ViewExtents.WindowExtY = std::max<int32_t>(1, static_cast<int32_t>(std::nearbyint((r.Top - r.Bottom) * f)));
        return true;
    });
}

// Qt sends the second press of a double click as this event in place of a press. The first press
// has already set a corner through addInputPoint, so the polygon is closed with that corner as its
// last one.
bool BoundaryInputHandler::mouseDoubleClick(NetEditorWindow& w, LongPoint p, int button) {
    // the zoom window's press may come as the second press of a double click
    if (ZoomState == kZoomWindow) return mousePress(w, p, button);
    if (MouseState == kDrawMeshBoundary || MouseState == kDrawOpeningBoundary) return w.closeInputPolygon();
    return false;
}

// Escape returns false because cancelMouseMode does its own redrawing. The arc keys A, R and C
// return true: they change how the segment under the pointer runs, and the view has to show it at
// once. They count only while an outline or an opening is drawn.
bool BoundaryInputHandler::keyPress(NetEditorWindow& w, int key) {
    if (key == Qt::Key_Escape) {
        w.cancelMouseMode();
        return false;
    }
    if (MouseState == kDrawMeshBoundary || MouseState == kDrawOpeningBoundary) {
        ClsArcLib arcs;
        if (key == Qt::Key_A) ArcInput = !ArcInput;
        else if (key == Qt::Key_R) arcs.ReverseRaduis(!arcs.ReverseRaduis());
        else if (key == Qt::Key_C) arcs.ReverseRotationDirection(!arcs.ReverseRotationDirection());
        else return false;
        return true;
    }
    return false;
}

// ---- window ----

NetEditorWindow::NetEditorWindow(int32_t dataKind, QWidget* parent,
                                 const std::function<void(NetEditorWindow&)>& beforeOpen)
    : QMainWindow(parent), kind_(dataKind) {
    // Closing hides the window and does not delete the object, so its lifetime stays with the
    // parent or with the code that created it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setLayoutDirection(Qt::RightToLeft);
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    view_ = new gdi::GdiWindow(central);
    view_->setLayoutDirection(Qt::LeftToRight);  // the plan keeps x to the right
    view_->setMouseTracking(true);
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setMinimumSize(200, 150);
    // Mouse and key events of the view are handled in eventFilter, which passes them on to
    // handler_. The view itself knows nothing of the mouse modes.
    view_->installEventFilter(this);
    // the right button belongs to the mouse modes: no context menu of the main window behind it
    view_->setContextMenuPolicy(Qt::PreventContextMenu);
    setContextMenuPolicy(Qt::PreventContextMenu);
    hScroll_ = new QScrollBar(Qt::Horizontal, central);
    vScroll_ = new QScrollBar(Qt::Vertical, central);
    for (auto* s : {hScroll_, vScroll_}) {
        // The middle value 0 is the unscrolled view, with equal room to both sides. openKind and
        // redrawWholeView set the bars back to it.
        s->setRange(-1000, 1000);
        s->setValue(0);
        s->setLayoutDirection(Qt::LeftToRight);
        // Setting a bar by code raises this signal as well, so the guard also keeps a reset of the
        // bars from scrolling a view that is not in mode 1.
        connect(s, &QScrollBar::valueChanged, this, [this] {
            if (RedrawMode != 1) return;
            syncViewWindow();
            // A vertical scroll bar counts downwards, so its value is negated: 100 on the bar
            // scrolls by -100.
            ScrollTo(hScroll_->value(), -vScroll_->value());
            view_->update();
        });
    }
    grid->addWidget(view_, 0, 0);
    grid->addWidget(vScroll_, 0, 1);
    grid->addWidget(hScroll_, 1, 0);
    setCentralWidget(central);
    // The default handler is in place before openKind runs. createNetEditor replaces it through
    // setMouseHandler once the constructor has finished, so code called from here must not count
    // on the replacement.
    handler_ = std::make_unique<BoundaryInputHandler>();
    // Called with the zoom percentage when a recording has ended. From then on there is a view to
    // zoom, so the zoom entries that openKind switched off are enabled. The hook holds this window
    // and is shared by the program, which is why the destructor empties it.
    RecordingEndedHook = [this](int32_t percent) {
        for (const char* k : {"MnuZoomIn", "MnuZoomAus", "MnuZoomWindow", "MnuZoom", "mnuRedraw"}) model_[k].enabled = true;
        if (zoomBox_) {
            zoomBox_->setEnabled(true);
            zoomBox_->setEditText(QString::number(percent));
        }
        applyModel();
    };
    MenuCheckHook = [this] { menuCheck(); };
    // The order matters: buildBars makes its bars from menu_, and openKind rebuilds bars_[1] and
    // fills the menu icons, so both have to exist before it.
    buildMenu();
    buildBars();
    // The caller's chance to set hooks before the data are read. openKind calls ReadLoadsHook at
    // once for a load kind; a hook set after the constructor would come too late, and the kind
    // would count as unread.
    if (beforeOpen) beforeOpen(*this);
    openKind();
}

// The hooks holding this window are emptied and the drawing core loses its device context and size
// before Qt deletes the view. Otherwise a later drawing could reach a window that is gone.
// hookOwner_ is empty when declareHooks was not called, and then nothing was registered.
NetEditorWindow::~NetEditorWindow() {
    if (!hookOwner_.empty()) plat::hookRegistry().forget(hookOwner_);
    RecordingEndedHook = nullptr;
    MenuCheckHook = nullptr;
    ClearRecording();
    SetViewWindow(0, 0, 0);
    ClsKalGraphic::TargetDevice_hDC = 0;
}

// Registers the hooks under the given owner, with the prefix "NetEditorWindow::" before each name.
// The owner is kept so that the destructor can withdraw them all with one call.
void NetEditorWindow::declareHooks(const std::string& owner) {
    plat::HookRegistry& r = plat::hookRegistry();
    hookOwner_ = owner;
    // hasDefault marks the hooks the window can do without because it has a way of its own, such
    // as the file dialogs. A new hook with a fallback in this code should be passed with true.
    auto hook = [&](const char* name, const auto& h, bool hasDefault = false) {
        r.declareHook(std::string("NetEditorWindow::") + name, owner, h, hasDefault);
    };
    hook("RecordUndoHook", RecordUndoHook);
    hook("CommitUndoHook", CommitUndoHook);
    hook("RollBackUndoHook", RollBackUndoHook);
    hook("ClearUndoHook", ClearUndoHook);
    hook("UndoHook", UndoHook);
    hook("RedoHook", RedoHook);
    hook("UndoStateHook", UndoStateHook);
    hook("ShowDataTableHook", ShowDataTableHook);
    hook("GenerateNetHook", GenerateNetHook);
    hook("NetWizardHook", NetWizardHook);
    hook("NetVersionProblemHook", NetVersionProblemHook);
    hook("ReadLoadsHook", ReadLoadsHook);
    hook("WriteLoadsHook", WriteLoadsHook);
    hook("WriteBeamCompanionsHook", WriteBeamCompanionsHook, true);  // only a plane frame's beams have them
    hook("ChooseOpenFileHook", ChooseOpenFileHook, true);  // the Qt file dialogs
    hook("ChooseSaveFileHook", ChooseSaveFileHook, true);
    hook("SavedHook", SavedHook);
    hook("DataItemCheckedHook", DataItemCheckedHook, true);  // the check marks kept in GLOBAL::CheckedMenus
    hook("PlotParametersHook", PlotParametersHook);
    hook("DataMenuCaptionHook", DataMenuCaptionHook);
    hook("MainWindowCaptionHook", MainWindowCaptionHook, true);
    hook("MaterialCaptionHook", MaterialCaptionHook, true);
    hook("ResetMainBarsHook", ResetMainBarsHook, true);
    hook("DataMenuAvailableHook", DataMenuAvailableHook, true);  // the check marks
    hook("CorrectDataAfterNetChangeHook", CorrectDataAfterNetChangeHook);
    hook("NetCheckHook", NetCheckHook);
    hook("OriginChangedHook", OriginChangedHook);
}

// An empty pointer brings back the default handler, so handler_ is set at any time after
// construction. eventFilter depends on this and calls it without a test.
void NetEditorWindow::setMouseHandler(std::unique_ptr<NetEditorMouseHandler> h) {
    handler_ = h ? std::move(h) : std::make_unique<BoundaryInputHandler>();
}

// Null for a key that has no item: unknown keys, separators and the root entries, for which
// buildMenu stores nothing in items_. Callers have to test the result.
KalTBar::MenuItem* NetEditorWindow::item(const std::string& key) const {
    const auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}

KalTBar::cToolbar* NetEditorWindow::bar(int i) const {
    return i >= 0 && i < static_cast<int>(bars_.size()) ? bars_[i] : nullptr;
}

// Makes the whole tree without the entries' captions; these come later from the model through
// applyModel. Only the root entries and the separators get a text here.
void NetEditorWindow::buildMenu() {
    menu_ = new KalTBar::Menu(this);
    menu_->setMenuOwnerWindow(this);
    if (!GLOBAL::ProgrDir.empty()) menu_->setMenuPictureFile(q(GLOBAL::ProgrDir + "1616mesh.bmp"));
    std::map<std::string, int> index;
    for (const auto& e : NetMenu::MenuTree()) {
        KalTBar::MenuItem* it = nullptr;
        if (!e.separator && !e.parent.empty()) {
            it = new KalTBar::MenuItem(this);
            items_[e.key] = it;
        }
        // A child looks up its parent's number, so MenuTree has to list each parent before its
        // children. With another order index.at throws std::out_of_range. Root entries are added
        // under 0.
        const int parent = e.parent.empty() ? 0 : index.at(e.parent);
        const QString caption = e.parent.empty() ? q("شريط القوائم") : (e.separator ? QString("-") : QString());
        index[e.key] = menu_->AddMenuItem(q(e.key), it, parent, e.icon, q(e.shortcut), caption);
    }
    connect(menu_, &KalTBar::Menu::Click, this, &NetEditorWindow::onMenuClick);
}

void NetEditorWindow::buildBars() {
    menuBar_ = new KalTBar::cToolbar(this);
    menuBar_->CreateBarFromMenu(menu_, 0, "GrMENUBAR");
    menuBar_->hWnd()->setWindowTitle(q("شريط القوائم"));
    menuBar_->MenuBarFlag = true;
    // The branches of the menu the six bars are made from. This list, titles, kBarKeys and
    // kDockKeys are read with the same index 0 to 5, as are the View entries, so a bar added or
    // moved has to change in all of them.
    const char* keys[] = {"mnuFile", "mnuGraphicEdit", "Mnuoption", "mnuFormat", "MnuWindow", "mnuHelp"};
    for (int i = 0; i < 6; ++i) {
        auto* b = new KalTBar::cToolbar(this);
        b->CreateBarFromMenu(menu_, 1, keys[i]);
        bars_.push_back(b);
        // Without a stored setting the text is "True", so every bar is checked at the first start.
        // The same keys are written in closeEvent.
        model_[NetMenu::Key("MnuVeiwGrToolBar", i)].checked =
            settingTrue(ClsKalder::GetPrivateSettingText(appTitle(), "frmMesh", kBarKeys[i], "True"));
    }
    const char* titles[] = {"ملف", "قياسي", "خيارات", "تهيئة", "إطار", "مساعدة"};
    for (int i = 0; i < 6; ++i) {
        bars_[i]->hWnd()->setWindowTitle(q(titles[i]));
        model_[NetMenu::Key("MnuVeiwGrToolBar", i)].caption = titles[i];
    }
    menu_->SetMenuItemIcon("MnuZoom", -1);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setEditable(true);
    zoomBox_->addItems({"50", "75", "100", "125", "150", "175"});
    zoomBox_->setEditText("100");
    // There is no recorded view yet to zoom; RecordingEndedHook enables the box and writes the
    // percentage into it.
    zoomBox_->setEnabled(false);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);  // a typed zoom is applied, not listed
    auto applyZoom = [this](const QString& t) {
        // the common input check: a whole number from 0.1 to 32000, under the box's title
        KalderTextValue typed(t.trimmed().toStdString(), "CmbZoom");
        const bool refused =
            ClsKalder::InputType(typed, InputTypeMode::InputInteger, 32000, 0.1, ClsKalder::ResolveString("|1تخصيص %"));
        const double v = refused ? 0 : plat::vbParseNumber(typed.text()).value_or(0);
        // The rounding is to the nearest whole number with halves to the even one: 0.5 becomes 0
        // and is turned down below, 1.5 becomes 2. A refused text arrives here as 0.
        const int p = static_cast<int>(std::nearbyint(v));  // a half to the even one
        // The box gets back the percentage in force, so it does not go on showing a value that was
        // not applied.
        if (refused || p < 1) {  // 0.1 to 0.5 round to no percentage: the view stays
            zoomBox_->setEditText(QString::number(ZoomPercent()));
            return;
        }
        // ZoomTo takes a factor, so 125 in the box is passed as 1.25. The zoom goes through
        // runDataCommand and so becomes a step that can be undone.
        runDataCommand(kZoomPercent, [&] {
            syncViewWindow();
            return ZoomTo(p / 100.0);
        });
        view_->update();
    };
    connect(zoomBox_, &QComboBox::textActivated, this, applyZoom);
    // a typed text the list does not hold is not activated by the box: taken from its line
    connect(zoomBox_->lineEdit(), &QLineEdit::returnPressed, this, [this, applyZoom] {
        // A text found in the list is already reported by textActivated. Without this test Return
        // on a listed value would zoom twice and leave two steps in the journal.
        const QString t = zoomBox_->currentText();
        if (zoomBox_->findText(t) < 0) applyZoom(t);
    });
    bars_[4]->PlaceControlInButton("MnuZoom", zoomBox_);
    bars_[4]->setButtonControlFlag("MnuZoom", true);

    // The bars in four dock containers: the saved layout, else the default one.
    dock_ = new KalTBar::DockContainers(this, "DkcGraphic");
    // Keys and windows are matched by position: the menu bar first, then the six bars in the order
    // of kDockKeys.
    std::vector<std::string> dockKeys = {"GrMENU"};
    std::vector<QWidget*> windows = {menuBar_->hWnd()};
    for (int i = 0; i < 6; ++i) dockKeys.push_back(kDockKeys[i]), windows.push_back(bars_[i]->hWnd());
    // True means that no stored layout could be taken, and the default one is built. The check
    // marks that sets are replaced further down by the user's own settings.
    if (ClsInerfaceSettingUi::GetTbarSetting(*dock_, FormIndex::SDIDataForm, dockKeys, windows)) defaultBarLayout(true);
    for (int i = 0; i < KalTBar::DockContainers::count(); ++i) (*dock_)[i].setVisible(true);
    // A bar left out of the saved layout: the menu bar comes back, the others wait for a reset.
    if (dock_->containerOf("GrMENU") < 0) {
        (*dock_)[0].AddBar("GrMENU", menuBar_->BarSizeA(), menuBar_->BarSizeB(),
                           ClsInerfaceSettingUi::getVerticalHeight(*menuBar_), menuBar_->BarSizeC(), q("شريط القوائم"), -1);
        (*dock_)[0].AttachBarWindow("GrMENU", menuBar_->hWnd(), menuBar_->BarAttachFlag(), true);
    }
    for (int i = 0; i < 6; ++i)
        if (dock_->containerOf(kDockKeys[i]) < 0) bars_[i]->hWnd()->setVisible(false);
    // The View entries from the settings, whatever the layout says.
    for (int i = 0; i < 6; ++i)
        model_[NetMenu::Key("MnuVeiwGrToolBar", i)].checked =
            settingTrue(ClsKalder::GetPrivateSettingText(appTitle(), "frmMesh", kBarKeys[i], "True"));
    // The user's close button on a bar clears its View entry.
    for (int c = 0; c < KalTBar::DockContainers::count(); ++c)
        connect(&(*dock_)[c], &KalTBar::vbalDockContainer::BarClosed, this, [this](const QString& key) {
            // Only the model is changed here; applyModel then takes the check mark off the menu
            // entry. closeEvent writes the state from the model, so a bar closed by its button
            // stays closed at the next start.
            for (int i = 0; i < 6; ++i)
                if (key == kDockKeys[i]) {
                    model_[NetMenu::Key("MnuVeiwGrToolBar", i)].checked = false;
                    applyModel();
                }
        });
}

// Puts the menu bar and the six bars into the top container. It adds without looking for bars
// already there, so a reset has to clear the containers first.
void NetEditorWindow::defaultBarLayout(bool show) {
    auto& top = (*dock_)[0];
    top.AddBar("GrMENU", menuBar_->BarSizeA(), menuBar_->BarSizeB(), ClsInerfaceSettingUi::getVerticalHeight(*menuBar_),
               menuBar_->BarSizeC(), q("شريط القوائم"), -1, 0, -1, true, true, true, false);
    top.AttachBarWindow("GrMENU", menuBar_->hWnd(), menuBar_->BarAttachFlag(), true);
    for (int f = 0; f < 6; ++f) {
        auto* b = bars_[f];
        top.AddBar(kDockKeys[f], b->BarSizeA(), b->BarSizeB(), ClsInerfaceSettingUi::getVerticalHeight(*b), b->BarSizeC(),
                   b->hWnd()->windowTitle(), f < 2 ? -1 : 2);
        top.AttachBarWindow(kDockKeys[f], b->hWnd());
    }
    // This sets the View entries only. The bars themselves follow when applyModel calls
    // setBarShown.
    for (int n = 0; n < 6; ++n) model_[NetMenu::Key("MnuVeiwGrToolBar", n)].checked = show;
}

// The first container that holds bar n shows or hides it.
void NetEditorWindow::setBarShown(int n, bool shown) {
    // There is no container object until buildBars has made it. The container number is negative
    // for a bar that a stored layout leaves out; such a bar is passed over. BarShown is set only
    // on a change.
    if (!dock_) return;
    const int c = dock_->containerOf(kDockKeys[n]);
    if (c >= 0 && (*dock_)[c].BarShown(kDockKeys[n]) != shown) (*dock_)[c].BarShown(kDockKeys[n], shown);
}

void NetEditorWindow::saveBarLayout() {
    if (dock_) ClsInerfaceSettingUi::SaveTbarSetting(*dock_, FormIndex::SDIDataForm);
}

// A snapshot of the data the menu rules depend on, taken anew at each call. The menu model gets
// its knowledge of the project through this structure, so a rule on a further value needs a field
// here.
NetMenu::MenuInputs NetEditorWindow::inputs() const {
    NetMenu::MenuInputs in;
    in.dataKind = kind_;
    in.netPresent = NetPresent;
    in.nBorderPoint = static_cast<int32_t>(GLOBAL::MeshInput.border.size());
    in.methodNo = GLOBAL::MethodNo;
    in.nElementGroup = GLOBAL::NElementGroup;
    in.nEGrid = GLOBAL::NEGrid;
    in.boringMethod = GLOBAL::BoringZones.ZoneMethod;
    in.iSymtery = GLOBAL::ISymtery;
    in.nB = GLOBAL::BoringZones.NB;
    in.nPileType = GLOBAL::NPGTimp;
    in.nHinge = GLOBAL::SupportData.NHinge;
    in.nMemberLoad = static_cast<int32_t>(BasLoad::FrameLoads.MemberLoads.size());
    // An empty text from the hook means it has no caption to offer, and the default one in the
    // inputs stays. The captions of the main window below are treated in the same way.
    if (MaterialCaptionHook) {
        const std::string c = MaterialCaptionHook();
        if (!c.empty()) in.materialMenuCaption = c;
    }
    if (MainWindowCaptionHook)
        for (const char* k : {"MnuVeiw", "mnu_Toolbar", "mnuResetToolbar", "mnuHelp", "mnuHelpContents",
                              "mnuShortDescription", "mnuNewVersion", "mnuAbout"}) {
            const std::string c = MainWindowCaptionHook(k);
            if (!c.empty()) in.mainWindowCaptions[k] = c;
        }
    return in;
}

void NetEditorWindow::retakeCaptions() {
    const NetMenu::MenuInputs in = inputs();
    title_ = model_.SetNetEditorCaptions(in);
    // the kind's own captions over the fixed ones, its states as they are
    NetMenu::Model kind = model_;
    // The kind's set is applied to a copy because it also sets the enabled and checked states.
    // Only the captions are carried back, so a change of language does not undo the states the
    // current mouse mode and data have given the menu.
    kind.ApplyKindMenuSet(in);
    for (const auto& [key, st] : kind.items()) model_[key].caption = st.caption;
    setWindowTitle(q(title_));
    applyModel();
}

// Carries the whole model over to the menu items and bars. Changes to model_ show in the window
// only after this call, so code that edits the model has to end with it or with menuCheck.
void NetEditorWindow::applyModel() {
    for (const auto& [key, st] : model_.items()) {
        // The model marks a separator by the caption "-". It has no item of its own, so its
        // visibility is set through the menu by key.
        if (st.caption == "-") {
            menu_->SetMenuItemVisible(q(key), st.visible);
            continue;
        }
        auto* it = item(key);
        if (!it) continue;
        if (it->Caption() != q(st.caption)) it->setCaption(q(st.caption));
        it->setVisible(st.visible);
        it->setEnabled(st.enabled);
        it->setChecked(st.checked);
    }
    // The View entries are the master and the bars follow them, whoever changed the check mark:
    // the menu, the close button of a bar or a reset.
    for (size_t i = 0; i < bars_.size(); ++i)
        setBarShown(static_cast<int>(i), model_[NetMenu::Key("MnuVeiwGrToolBar", static_cast<int>(i))].checked);
}

// Brings the menu in line with the mouse mode and the data. MnuCheck may change the inputs it is
// given, and a changed boring method is taken over into the project below. updateUndoMenus ends
// with applyModel, so no further call is needed to show the result.
void NetEditorWindow::menuCheck() {
    auto in = inputs();
    model_.MnuCheck(MouseState, in);
    // a symmetric project's zones are given by hand: the method taken is a change to save
    if (kind_ == Boring && GLOBAL::BoringZones.ZoneMethod != in.boringMethod) {
        // interpolated zones of a symmetric slab count as not stored
        if (GLOBAL::BoringZones.ZoneMethod == 1 && in.boringMethod == 3) GLOBAL::UncheckMenu("mnuArrangementOfBoring");
        // Taken over once: at the next menuCheck both values agree and the block is passed by,
        // unless MnuCheck asks for another method again.
        GLOBAL::BoringZones.ZoneMethod = in.boringMethod;
        GLOBAL::NetChanged = true;
    }
    updateUndoMenus();
}

void NetEditorWindow::updateUndoMenus() {
    // Without the journal's state the items follow their hooks.
    UndoMenuState st;
    if (UndoStateHook) st = UndoStateHook();
    else st.undo = bool(UndoHook), st.redo = bool(RedoHook);
    model_["mnuUndo"].enabled = st.undo;
    model_["mnuUndo"].caption = st.undoCaption;
    model_["mnuRedo"].enabled = st.redo;
    model_["mnuRedo"].caption = st.redoCaption;
    applyModel();
}

// The drawing core keeps the device context and the size of the view for itself. Both can change
// when the view is resized, so this comes before drawing and before turning a pixel into world
// coordinates.
void NetEditorWindow::syncViewWindow() {
    SetViewWindow(view_->hDC(), view_->width(), view_->height());
}

void NetEditorWindow::redraw() {
    syncViewWindow();
    RedrawNetEditor();
    view_->update();
}

void NetEditorWindow::notAvailable() {
    plat::msgBox("غير متاح!", plat::vbOKOnly | plat::vbInformation | kRtlMessage, title_);
}

void NetEditorWindow::readKind() {
    using namespace GLOBAL;
    const std::string item = NetMenu::KindDataItem(kind_);
    // The hook has the first word on whether the project holds data of this kind; without it the
    // program's own list of checked entries decides.
    const bool stored = DataItemCheckedHook ? DataItemCheckedHook(item) : CheckedMenus.count(item) != 0;
    // The defaults come first even when a file follows, so a file that is missing or refused still
    // leaves one complete group for the drawing.
    if (kind_ == Material) setDefaultElementGroups();
    // The net and the boring zones are not read here. For them NetChanged stays as openKind set
    // it.
    if (kind_ == FENet || kind_ == Boring) return;
    // Nothing is stored for this kind yet: default data are made where a kind needs them, and they
    // count as a change, so that closing asks to save them.
    if (!stored) {
        NetChanged = true;
        if (kind_ == BeamElement) SetDefaultBeamGroup();
        if (kind_ == EditPiles) SetDefaultPileData();
        return;
    }
    if (kind_ == BeamElement) {
        // a file its reader refused: kept from a save without an edit
        const std::string path = kindFile();
        // The file is noted as refused when reading failed although it is there. A missing file is
        // not noted, since there is nothing that a save could destroy.
        MeshFiles::NoteRefusedFile(path, !ReadBeamElements() && std::filesystem::exists(path));
        return;
    }
    // Without the hook a load file cannot be read, and the call further down would throw on the
    // empty function.
    if (loadKind() && !ReadLoadsHook) {
        NetChanged = true;  // read once the program installs the readers
        return;
    }
    const bool before = NetChanged;
    // The flag doubles as the readers' result: still true after the switch means that the file was
    // not read. An exception ends the same way, since the flag is then left standing. The load
    // hook answers by its return value instead, so the flag is cleared for it here.
    NetChanged = true;  // every reader clears it when it has read its file
    try {
        switch (kind_) {
            case EditBoundary: MeshFiles::ReadSupports(); break;
            case Material: MeshFiles::ReadElementGroups(); break;
            case SpringSupport: MeshFiles::ReadSpringSupports(); break;
            case AddtionalSettlement: MeshFiles::ReadAdditionalSettlements(); break;
            case EditPiles: MeshFiles::ReadPiles(); break;
            case EditFrameSupports: MeshFiles::ReadFrameSupports(); break;
            case EditWallSupports: MeshFiles::ReadWallSupports(); break;
            case SpringSupportFrame: MeshFiles::ReadFrameSprings(); break;
            case SpringSupportWall: MeshFiles::ReadWallSprings(); break;
            case Loads: case LoadPlaneFrame: case LoadWallPlate:
                if (ReadLoadsHook(NetMenu::KindExtension(kind_))) NetChanged = false;
                break;
            default: NetChanged = false; break;
        }
    } catch (const std::exception&) {
        HandleError();
    }
    // a file its reader refused: the editor opens unchanged and keeps it from a save without an edit
    const std::string path = kindFile();
    const bool exists = std::filesystem::exists(path);
    // Three outcomes follow. Read: the flag is false and stays so. Refused: the file is there, it
    // is noted, and the flag is cleared. Missing: a load kind stays changed, while another kind
    // gets back the value from before.
    const bool refused = NetChanged && exists;
    MeshFiles::NoteRefusedFile(path, refused);
    if (refused) NetChanged = false;
    // no file: loads count as new, the other kinds stay as they were
    else if (NetChanged && !exists && !loadKind())
        NetChanged = before;
}

bool NetEditorWindow::loadKind() const { return kind_ == Loads || kind_ == LoadPlaneFrame || kind_ == LoadWallPlate; }

// The file of the kind being edited.
std::string NetEditorWindow::kindFile() const {
    // The folder is put before the name as it stands, so EditDataDir has to end with a separator.
    // EditDataDir and EditProda point elsewhere while File Open and Save As run, and this path
    // follows them.
    return GLOBAL::EditDataDir + GLOBAL::EditProda + "." + NetMenu::KindExtension(kind_);
}

// Says in words what the editor holds at the moment. KeepRefusedFile gets the text, so it has to
// be built before anything is written. The thickness is named only when group 1 exists.
std::string NetEditorWindow::describeKind() const {
    using namespace GLOBAL;
    const auto n = [](int64_t v) { return std::to_string(v); };
    switch (kind_) {
        case FENet:
            return NetPresent ? "شبكة من " + n(Nk) + " عقدة و" + n(NE) + " عنصرا"
                              : "حدود البلاطة المرسومة (" + n(int64_t(MeshInput.border.size())) + " قطعة) بدون شبكة";
        case Material: {
            std::string s = n(NElementGroup) + " مجموعة عناصر، الوزن النوعي " + ClsKalder::NumberText(SlabUnitWeight);
            if (NElementGroup >= 1 && GroupThickness.size() > 1)
                s += "، سمك المجموعة 1 " + ClsKalder::NumberText(GroupThickness[1]) + " م";
            return s;
        }
        case EditPiles: return n(NPile) + " خازوق في " + n(NPGTimp) + " نوع";
        case EditBoundary: case EditFrameSupports: case EditWallSupports: return n(SupportData.NSupport) + " ركيزة";
        case SpringSupport: case SpringSupportFrame: case SpringSupportWall:
            return n(SpringSupportData.NSpring) + " ركيزة ياي";
        case AddtionalSettlement: return n(NAddSettlement) + " هبوط إضافي";
        case BeamElement: return n(NEGrid) + " كمرة في " + n(NGridGruppe) + " نموذج";
        case Boring: return "مناطق الجسات لعقد الشبكة وعددها " + n(Nk);
        default: return "الأحمال المعروضة في المحرر";
    }
}

bool NetEditorWindow::writeKind() {
    using namespace GLOBAL;
    const std::string path = kindFile();
    // A file that could not be read is not simply written over. A net is written to two files, so
    // both are asked for before either is touched.
    if (MeshFiles::KeepRefusedFile(path, NetChanged, describeKind()) ||
        (kind_ == FENet && MeshFiles::KeepRefusedFile(EditDataDir + EditProda + ".PL8", NetChanged, describeKind()))) {
        // confirmClose sets the closing tag before it saves. Changing it here tells confirmClose
        // that the save was held back and the window has to stay.
        if (NetEditorTag == kNetEditorClosing) NetEditorTag = kNetEditorStaysOpen;
        return false;
    }
    NetChanged = true;  // every writer clears it when it has written
    switch (kind_) {
        case FENet: MeshFiles::WriteFENet(); break;
        case EditBoundary: MeshFiles::WriteSupports(); break;
        case Material: MeshFiles::WriteElementGroups(); break;
        case BeamElement:
            // The companion files go first. If that fails the beams are not written either, and
            // the flag left true makes the whole save count as failed.
            if (WriteBeamCompanionsHook && !WriteBeamCompanionsHook()) {
                NetChanged = true;
                break;
            }
            // Set once more, so that whatever the hook did to the flag does not count and
            // WriteBeamElements alone decides whether the save succeeded.
            NetChanged = true;
            WriteBeamElements();
            break;
        case Boring: WriteBoringZones(); break;
        case SpringSupport: MeshFiles::WriteSpringSupports(); break;
        case AddtionalSettlement: MeshFiles::WriteAdditionalSettlements(); break;
        case EditPiles: MeshFiles::WritePiles(); break;
        case EditFrameSupports: MeshFiles::WriteFrameSupports(); break;
        case EditWallSupports: MeshFiles::WriteWallSupports(); break;
        case SpringSupportFrame: MeshFiles::WriteFrameSprings(); break;
        case SpringSupportWall: MeshFiles::WriteWallSprings(); break;
        case Loads: case LoadPlaneFrame: case LoadWallPlate:
            if (!WriteLoadsHook) {
                notAvailable();
                return false;
            }
            if (WriteLoadsHook(NetMenu::KindExtension(kind_))) NetChanged = false;
            break;
        default: return false;
    }
    const bool written = !NetChanged;
    // The file now holds the editor's data, so its earlier refusal no longer matters and the next
    // save is not held up by it. For a net the same is done for the second file.
    if (written) MeshFiles::NoteRefusedFile(path, false);
    if (written && kind_ == FENet) MeshFiles::NoteRefusedFile(EditDataDir + EditProda + ".PL8", false);
    if (!written && NetEditorTag == kNetEditorClosing) NetEditorTag = kNetEditorStaysOpen;
    if (written && SavedHook) SavedHook();
    return written;
}

void NetEditorWindow::openKind() {
    using namespace GLOBAL;
    // The order here matters: project paths and kind first, then the menu for this kind, then the
    // data, and last the drawing. An exception on the way is reported by HandleError and leaves
    // the window standing with what was set up so far.
    try {
        EditDataDir = DataDir;
        EditProda = Proda;
        title_ = model_.SetNetEditorCaptions(inputs());
        setWindowTitle(q(title_));
        // Cleared before readKind, which returns to this value when a kind has no file.
        NetChanged = false;
        VORNAGraphicClass::AdjustmentFactor(0.5f);
        MouseState = 0;
        DataKind = kind_;
        InputData::DataKind = kind_;  // the single-item dialog lays out the values of this kind
        GlobalView = kind_ == Boring;
        model_.ApplyKindMenuSet(inputs());
        for (const auto& e : NetMenu::MenuTree())
            if (!e.separator) menu_->SetMenuItemIcon(q(e.key), model_.KindIcon(e.key, kind_));
        // Off until RecordingEndedHook reports a finished recording, since there is nothing to
        // zoom before that.
        for (const char* k : {"MnuZoomIn", "MnuZoomAus", "MnuZoomWindow", "MnuZoom", "mnuRedraw"}) model_[k].enabled = false;
        // The Standard bar: the edit entries, then the kind's tables.
        bars_[1]->CreateBarFromMenu(menu_, 1, "mnuGraphicEdit");
        const auto keys = NetMenu::StandardBarKeys(kind_);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == "-") continue;
            // A "-" makes no button; it gives a separator to the button after it. With the keys A,
            // "-", B the first one is set off from the edit entries, "-" is skipped and B gets the
            // second separator.
            const bool sepBefore = i == 0 || keys[i - 1] == "-";
            bars_[1]->AddBarButtonsFromMenu(menu_, q(keys[i]), q(keys[i]), sepBefore);
        }
        NetPresent = Nk > 0 && NE > 0;
        // The copy goes to a file base of its own and leaves the project's files alone. Without a
        // program folder none is made.
        if (kind_ == FENet && !ProgrDir.empty()) {
            // the net as it was, for the correction on closing; no net, nothing to correct from
            if (NetPresent) WriteFENetFiles(OldNetFileBase());
            else for (const char* ext : {".PL6", ".PL8"}) std::filesystem::remove(OldNetFileBase() + ext);
        }
        // A project whose net entry is checked does not count as new even when no net was loaded;
        // it is shown in the ordinary way, without the boundary input or the wizard.
        const bool newNet = kind_ == FENet && !NetPresent &&
                            !(DataItemCheckedHook ? DataItemCheckedHook("mnuNet") : CheckedMenus.count("mnuNet") != 0);
        readKind();
        if (ClearUndoHook) ClearUndoHook();
        syncViewWindow();
        if (newNet && !MeshInput.border.empty()) {
            // No stored net but a slab boundary drawn and saved before: shown as
            // it was read, ready for the net generation; nothing to save yet.
            NetPresent = false;
            NetChanged = false;
        } else if (newNet) {
            // No stored net: the slab boundary by mouse, and the net wizard
            // offered at once (once the window has its hooks); nothing is
            // entered yet, so nothing is to be saved.
            NetPresent = false;
            // newSlabBoundary marks the data as changed, so the flag is cleared after it and not
            // before. It also draws the view, which is why this branch returns without the drawing
            // below.
            newSlabBoundary();
            NetChanged = false;
            // The wizard cannot run inside the constructor, because its hook may be set later.
            // offerPendingWizard takes the flag up.
            wizardPending_ = true;
            return;
        }
        menuCheck();
        RedrawMode = 3;
        DrawData();
        hScroll_->setValue(0);
        vScroll_->setValue(0);
        menuCheck();
        view_->update();
    } catch (const std::exception&) {
        HandleError();
    }
}

void NetEditorWindow::clearDataKind() {
    using namespace GLOBAL;
    // The recorded view shows the data that are about to go, so it is dropped before them. After
    // this nothing is drawn until the caller records anew.
    ClearRecording();
    ZoomState = 0;
    switch (kind_) {
        case FENet:
            MeshInput.border.clear();
            MeshInput.openings.clear();
            MeshInput.lines.clear();
            MeshInput.points.clear();
            Nk = NE = 0;
            XGriD.clear(), YGriD.clear(), FElement.clear();
            NInputPoints = 0;
            MeshInput.xElement.clear(), MeshInput.yElement.clear();
            for (int i = 0; i <= 10; ++i) MeshInput.xElement.push_back(float(i)), MeshInput.yElement.push_back(float(i));
            NetPresent = NetLoaded = false;
            break;
        case Material: setDefaultElementGroups(); break;
        case BeamElement:
            NEGrid = 0;
            NodeStart.clear(), NodeEnd.clear(), NTy.clear();
            SetDefaultBeamGroup();
            break;
        case EditPiles:
            NPile = 0;
            PileNode.clear(), PileGroupNumber.clear();
            SetDefaultPileData();
            break;
        case EditBoundary: case EditFrameSupports: case EditWallSupports: SupportData = {}; break;
        case SpringSupport: case SpringSupportFrame: case SpringSupportWall: SpringSupportData = {}; break;
        case AddtionalSettlement:
            NAddSettlement = 0;
            AddSettlementNode.clear(), AddSettlementValue.clear();
            break;
        case Boring: {
            // the borings stay (they are the soil data's); every zone list goes
            auto& z = BoringZones;
            // A fresh structure is filled with what is to stay and then moved over the old one. A
            // zone list added to the type later is emptied without a change here, while new data
            // on the borings themselves would have to be copied by hand.
            PeloraLayout::BoringZonesType fresh;
            fresh.NB = z.NB;
            fresh.BoringX = z.BoringX, fresh.BoringY = z.BoringY, fresh.BoringName = z.BoringName;
            fresh.BoringBoxXMin = z.BoringBoxXMin, fresh.BoringBoxXMax = z.BoringBoxXMax;
            fresh.BoringBoxYMin = z.BoringBoxYMin, fresh.BoringBoxYMax = z.BoringBoxYMax;
            fresh.ZoneMethod = ISymtery == 1 ? 1 : 3;
            z = std::move(fresh);
            break;
        }
        case Loads: BasLoad::SlabLoads = {}; break;
        case LoadPlaneFrame: case LoadWallPlate:
            BasLoad::FrameLoads = {};
            break;
        default: break;
    }
    MouseState = 0;
}

// ---- file commands ----

int NetEditorWindow::askSaveChanges() {
    // The title: the Exit entry's caption without its access-key marker.
    std::string t;
    for (char c : model_["mnuFileExit"].caption)
        if (c != '&') t += c;
    return plat::msgBox(NetMenu::SaveQuestion(kind_), plat::vbYesNoCancel | plat::vbQuestion | kRtlMessage, t);
}

// A yes also ends the mouse mode, so corners picked but not closed are gone before a file is
// written. Loads may be edited without a net. A no tells the user by a message, so callers need
// not add one.
bool NetEditorWindow::checkNetAvailable() {
    if (NetPresent || kind_ == Loads) {
        cancelMouseMode();
        return true;
    }
    plat::msgBox("شبكة العناصر المحددة غير متاحة!", plat::vbOKOnly | plat::vbExclamation | kRtlMessage,
                 "شبكة العناصر المحددة");
    return false;
}

// Returns -1 when the caller may go on and 0 when the window has to keep its data. closing adds
// the corrections of dependent data, and clear empties the kind's data at the end. Closing passes
// true for both, File New clears without closing except for a net, and File Open does neither.
int NetEditorWindow::confirmClose(bool closing, bool clear) {
    using namespace GLOBAL;
    try {
        bool saved = false, declined = false;
        if (NetChanged && kind_ == FENet && NetPresent && NetCheckHook) {
            // the net as checked: corrections (also those a cancel cut short) are drawn
            // before the save question, and stay drawn when the window stays open
            const auto net = [] {
                // The net as one flat list to compare before and after the check: the two counts,
                // x and y of each node, then type and four nodes of each element. Four nodes and
                // one element make 2 + 8 + 5 = 15 values. The size tests stop at lists shorter
                // than the counts say.
                std::vector<double> v{double(Nk), double(NE)};
                for (int32_t i = 1; i <= Nk && i < int32_t(XGriD.size()) && i < int32_t(YGriD.size()); ++i)
                    v.push_back(XGriD[i]), v.push_back(YGriD[i]);
                for (int32_t e = 1; e <= NE && e < int32_t(FElement.size()); ++e) {
                    v.push_back(double(FElement[e].Type));
                    for (int k = 1; k <= 4; ++k) v.push_back(FElement[e].Node[k]);
                }
                return v;
            };
            const std::vector<double> before = net();
            const bool stays = NetCheckHook();
            if (net() != before) {
                NetPresent = Nk > 0 && NE > 0;
                redrawFromData();
            }
            if (stays) return 0;
        }
        if (NetChanged) {
            const int answer = askSaveChanges();
            // Cancel, and closing the question itself, both mean to stay; NetChanged is left true,
            // so the question comes again.
            if (answer != plat::vbYes && answer != plat::vbNo) return 0;
            // The tag lets the save answer beyond its return value: writeKind turns it into
            // kNetEditorStaysOpen when the file was not written.
            NetEditorTag = kNetEditorClosing;
            if (answer == plat::vbYes) saved = fileSave();
            if (NetEditorTag == kNetEditorStaysOpen) {
                NetEditorTag.clear();
                NetChanged = true;
                return 0;
            }
            // A Yes whose save did not write (an error) keeps the window and its data;
            // a net editor with neither net nor boundary has nothing to keep.
            const auto& mi = MeshInput;
            // Without this a new net editor could not be left with Yes: there is no net, fileSave
            // returns false, and the window would stay for data that do not exist.
            const bool nothingToKeep = kind_ == FENet && !NetPresent && mi.border.empty() && mi.openings.empty() &&
                                       mi.lines.empty() && mi.points.empty();
            if (answer == plat::vbYes && !saved && !nothingToKeep) {
                NetEditorTag.clear();
                NetChanged = true;
                return 0;
            }
            // After No the files still hold the old net, so the dependent data must not be fitted
            // to the one that is being dropped.
            declined = answer == plat::vbNo;
            NetChanged = false;
        }
        // the other data follow a net that was saved (not one whose changes were dropped)
        if (closing && !declined && kind_ == FENet && NetPresent && CorrectDataAfterNetChangeHook &&
            CorrectDataAfterNetChangeHook())
            return 0;
        // Also reached when nothing was changed; only a No to the save question leaves it out.
        if (closing && !declined && kind_ == Material && OriginChangedHook) OriginChangedHook();
        // Comes after every point that can still return 0, so a window that stays open has not
        // lost its data.
        if (clear) clearDataKind();
        return -1;
    } catch (const std::exception&) {
        HandleError();
        return 0;
    }
}

// Writes to the project's own files. Returns true only when something was written, which is what
// confirmClose relies on after a Yes.
bool NetEditorWindow::fileSave() {
    using namespace GLOBAL;
    // A net not generated yet: no net is stored (the user is told), the boundary
    // and openings drawn so far are kept in the mesh input, so that closing with
    // Yes keeps them.
    const bool boundaryOnly = kind_ == FENet && !NetPresent &&
                              (!MeshInput.border.empty() || !MeshInput.openings.empty() || !MeshInput.lines.empty() ||
                               !MeshInput.points.empty());
    // The check runs first even for a mere boundary, because its message tells the user that there
    // is no net. Only then does boundaryOnly let the save go on.
    if (!checkNetAvailable() && !boundaryOnly) return false;
    if (boundaryOnly) {
        // checkNetAvailable ends the mouse mode only when it says yes, so this path has to do it.
        // Corners not yet closed are dropped and are not part of the file.
        cancelMouseMode();
        EditDataDir = DataDir;
        EditProda = Proda;
        const std::string pl8 = EditDataDir + EditProda + ".PL8";
        if (MeshFiles::KeepRefusedFile(pl8, NetChanged, describeKind())) return false;
        // WriteMeshInputFile returns true on failure, unlike most functions here. NetChanged then
        // stays as it is and the save counts as not done.
        if (WriteMeshInputFile(EditDataDir + EditProda)) return false;
        MeshFiles::NoteRefusedFile(pl8, false);
        NetChanged = false;
        return true;
    }
    // Save goes to the project, so both names are set from it, whatever file they named before.
    EditDataDir = DataDir;
    EditProda = Proda;
    ClsKalder::chooseControl = true;
    const bool ok = writeKind();
    if (ok) NetChanged = false;
    return ok;
}

namespace {
// The file dialog of the net editor's file commands: in the project's data
// folder, with path, name and filter read left to right.
std::string chooseNetFile(QWidget* parent, bool save, const QString& filter, const std::string& ext) {
    QFileDialog dialog(parent, {}, q(GLOBAL::DataDir), filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        // Qt adds this ending to a name typed without one, so "slab" becomes "slab.PC1" when ext
        // is "PC1". An empty result of the function means that the dialog was cancelled.
        dialog.setDefaultSuffix(q(ext));
        if (!GLOBAL::Proda.empty()) dialog.selectFile(q(GLOBAL::Proda + "." + ext));
    }
    plat::prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}
}  // namespace

// Points EditDataDir and EditProda at the chosen file while writeKind runs, since the writers take
// their path from there. A boundary without a net cannot be saved this way: the check stops it.
bool NetEditorWindow::fileSaveAs() {
    using namespace GLOBAL;
    if (!checkNetAvailable()) return false;
    const std::string ext = NetMenu::KindExtension(kind_);
    std::string path;
    if (ChooseSaveFileHook)
        path = ChooseSaveFileHook(ext);
    else
        path = chooseNetFile(this, true, q("*." + ext), ext);
    if (path.empty()) return false;
    const std::filesystem::path p(path);
    // The separator is added because the paths are put together by plain joining.
    // "/data/a/slab.PC1" gives the folder "/data/a/" and the name "slab"; the ending chosen by the
    // user is not used, writeKind sets its own.
    EditDataDir = p.parent_path().string() + "/";
    EditProda = p.stem().string();
    const bool ok = writeKind();
    // The project's names come back whether or not the writing succeeded, so the next Save goes to
    // the project again.
    EditDataDir = DataDir;
    EditProda = Proda;
    return ok;
}

// Reads another file into the project being edited. The save question comes first but clears
// nothing, so the data are still there when the dialog is cancelled or the file does not fit.
bool NetEditorWindow::fileOpen() {
    using namespace GLOBAL;
    if (confirmClose(false, false) != -1) return false;
    const std::string before = EditDataDir + EditProda;
    const auto patterns = NetMenu::KindOpenPatterns(kind_);
    std::string path;
    if (ChooseOpenFileHook) {
        path = ChooseOpenFileHook(patterns);
    } else {
        QString filter;
        for (const auto& s : patterns) filter += q(s) + " ";
        path = chooseNetFile(this, false, filter.trimmed(), {});
    }
    if (path.empty()) return false;
    const std::filesystem::path p(path);
    std::string ext = p.extension().string();
    // Upper case for the comparison with the patterns, which have to be given in upper case
    // themselves. The cast keeps toupper within its allowed range for characters above 127.
    for (auto& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool fits = false;
    // The star is cut off: "*.PL6" becomes ".PL6", which a chosen "slab.pl6" meets after the
    // conversion above.
    for (const auto& s : patterns) fits = fits || s.substr(1) == ext;
    if (!fits) return false;
    EditDataDir = p.parent_path().string() + "/";
    EditProda = p.stem().string();
    // A net of an old version is converted, a packed project unpacked; a net
    // whose project fails the check is not opened.
    if (kind_ == FENet && NetVersionProblemHook) {
        // Starts as true, so an exception in the hook counts as a problem too: the project's names
        // are put back and the net in the editor is not touched.
        bool problem = true;
        try {
            problem = NetVersionProblemHook(EditDataDir, EditProda);
        } catch (const std::exception&) {
            HandleError();
        }
        if (problem) {
            EditDataDir = DataDir;
            EditProda = Proda;
            return false;
        }
    }
    bool read = true;
    try {
        switch (kind_) {
            case FENet: read = LoadFENet(); break;
            case EditBoundary: MeshFiles::ReadSupports(); break;
            case Material: MeshFiles::ReadElementGroups(); break;
            case BeamElement: ReadBeamElements(); break;
            case Boring: ReadBoringZones(); break;
            case SpringSupport: MeshFiles::ReadSpringSupports(); break;
            case AddtionalSettlement: MeshFiles::ReadAdditionalSettlements(); break;
            case EditPiles: MeshFiles::ReadPiles(); break;
            case EditFrameSupports: MeshFiles::ReadFrameSupports(); break;
            case EditWallSupports: MeshFiles::ReadWallSupports(); break;
            case SpringSupportFrame: MeshFiles::ReadFrameSprings(); break;
            case SpringSupportWall: MeshFiles::ReadWallSprings(); break;
            // The load kinds have no reader in this switch; without the hook the opening fails.
            // The hook gets the ending without its dot, for example "PC1".
            default: read = ReadLoadsHook && ReadLoadsHook(ext.substr(1)); break;
        }
    } catch (const std::exception&) {
        HandleError();
        read = false;
    }
    MouseState = 0;
    // Data from another file are not yet in the project's own one, so they count as a change.
    // Opening the project's own file leaves the flag as the reader set it.
    if (EditDataDir + EditProda != before) NetChanged = true;
    if (ClearUndoHook) ClearUndoHook();
    // Back to the project's names: what was opened is from now on saved into the project and not
    // into the file it came from.
    EditDataDir = DataDir;
    EditProda = Proda;
    syncViewWindow();
    NetPresent = Nk > 0 && NE > 0;
    RedrawMode = 3;
    DrawData();
    menuCheck();
    view_->update();
    if (FileOpenedHook) FileOpenedHook();
    return read;
}

void NetEditorWindow::fileNew() {
    using namespace GLOBAL;
    // The net is not cleared here, because the wizard can still be cancelled and the old net then
    // has to remain. The other kinds below are emptied by passing true.
    if (kind_ == FENet) {
        if (confirmClose(false, false) != -1) return;
        runNetWizard();
        return;
    }
    if (confirmClose(false, true) != -1) return;
    NetChanged = true;
    if (kind_ == Material) setDefaultElementGroups();
    // the zones built again by the project's zone method, not left empty
    if (kind_ == Boring) {
        try {
            PeloraLayout::PrepareBoringZones();
        } catch (const std::exception&) {
            HandleError();
        }
        // Set again after the zones are built, so that they count as a change whatever the
        // building did to the flag.
        NetChanged = true;
    }
    syncViewWindow();
    RedrawMode = 3;
    DrawData();
    menuCheck();
    view_->update();
}

// Offers the wizard once. The flag is cleared before the timer is set, so a second call does
// nothing. The conditions are tested again when the timer fires, since the user may have set a
// corner or ended the mode by then. With this as its context the timer does not fire for a deleted
// window.
void NetEditorWindow::offerPendingWizard() {
    if (!wizardPending_) return;
    wizardPending_ = false;
    // once the window is shown: the wizard over it, unless the user has begun the outline
    QTimer::singleShot(0, this, [this] {
        if (NetWizardHook && !NetPresent && MouseState == kDrawMeshBoundary && NInputPoints == 0) runNetWizard();
    });
}

void NetEditorWindow::runNetWizard() {
    using namespace GLOBAL;
    // The hook's number decides: below 0 is cancelled, kDrawMeshBoundary asks for an outline by
    // mouse, and another value means that a net was made. Without a hook the outline is drawn by
    // mouse straight away.
    if (NetWizardHook) {
        int32_t r = -1;
        try {
            r = NetWizardHook();
        } catch (const std::exception&) {
            HandleError();
            r = -1;
        }
        if (r < 0) return;  // cancelled: the old net (or the boundary input) stays
        NetChanged = true;
        if (ClearUndoHook) ClearUndoHook();
        // The counts are tested as well: a wizard that ends without nodes or elements leads to the
        // boundary input instead of showing an empty net.
        if (r != kDrawMeshBoundary && Nk > 0 && NE > 0) {
            NetPresent = true;
            NetLoaded = true;
            MouseState = 0;
            syncViewWindow();
            RedrawMode = 3;
            DrawData();
            menuCheck();
            view_->update();
            return;
        }
    }
    // An irregular slab (or no wizard): the boundary is drawn by mouse.
    if (ClearUndoHook) ClearUndoHook();
    Nk = NE = 0;
    XGriD.clear(), YGriD.clear(), FElement.clear();
    NetLoaded = false;
    NetPresent = false;
    newSlabBoundary();
}

void NetEditorWindow::fileExit() {
    // In the main window's MDI area the frame closes with the editor (it asks the editor first).
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->close();
        return;
    }
    close();
}

void NetEditorWindow::closeEvent(QCloseEvent* e) {
    // With anything but -1 the event is ignored and the window stays open with its data. All that
    // follows may therefore assume that the data were saved or given up.
    if (confirmClose(true, true) != -1) {
        e->ignore();
        return;
    }
    ClearRecording();
    // A resize or a scroll redraws only in mode 1, so with 0 these events no longer draw after the
    // recording is gone.
    RedrawMode = 0;
    for (int i = 0; i < 6; ++i)
        ClsKalder::SavePrivateSetting(appTitle(), "frmMesh", kBarKeys[i],
                                      KalderVariant(std::string(model_[NetMenu::Key("MnuVeiwGrToolBar", i)].checked ? "True" : "False")));
    ClsKalder::SavePrivateSetting(appTitle(), "frmMesh", "First Run", KalderVariant(std::string("False")));
    try {
        saveBarLayout();
    } catch (...) {
        // a layout that cannot be written costs the next opening its layout only
    }
    e->accept();
}

// ---- commands ----

bool NetEditorWindow::runDataCommand(const std::vector<std::string>& kinds, const std::function<bool()>& body) {
    // Frame around every change that can be undone: the hook records the state, the body makes the
    // change, then it is committed or rolled back. A hook that refuses stops the command before
    // anything is touched. kinds names the files concerned or the code of the action.
    if (RecordUndoHook && !RecordUndoHook(kinds)) return false;
    bool ok = false;
    try {
        // A body returns false for cancelled or failed. An exception counts the same, so in both
        // cases the recorded state comes back and no step is left in the journal.
        ok = body();
    } catch (const std::exception&) {
        GLOBAL::HandleError();
        ok = false;
    }
    if (!ok) {
        if (RollBackUndoHook) RollBackUndoHook();
        return false;
    }
    if (CommitUndoHook) CommitUndoHook();
    // view actions (88 to 99) change no project data
    const bool view = kinds == kView || (!kinds.empty() && kinds.front().size() == 2 && kinds.front() >= "88" &&
                                         kinds.front() <= "99");
    // Codes are compared as text, which works because both sides have two characters: "95" is a
    // view action, while "65" lies below "88" and marks a change. File endings such as "PL6" and
    // the code "P41" have three characters and mark a change too.
    if (!view) GLOBAL::NetChanged = true;
    if (!UndoStateHook) updateUndoMenus();
    syncViewWindow();
    RedrawNetEditor();
    view_->update();
    return true;
}

void NetEditorWindow::zoomIn() {
    if (RedrawMode != 1) return;
    // The two steps are not each other's reverse: 1.05 * 0.95 = 0.9975, so zooming in and out
    // again does not give exactly the former view. Undo does that.
    runDataCommand(kZoomIn, [] { return ZoomBy(1.05); });
    // Asked from the view and not computed from the step, so the box is also right when the zoom
    // was refused.
    if (zoomBox_) zoomBox_->setEditText(QString::number(ZoomPercent()));
}

void NetEditorWindow::zoomOut() {
    if (RedrawMode != 1) return;
    runDataCommand(kZoomOut, [] { return ZoomBy(0.95); });
    if (zoomBox_) zoomBox_->setEditText(QString::number(ZoomPercent()));
}

void NetEditorWindow::zoomPercent() {
    // The percentage the dialog opens with. A model width of 2000 and a window extent of 1000 give
    // 2000 * 50 / 1000 = 100; half that extent gives 200. An extent of 0 would divide by zero, so
    // 1 is taken.
    float r = ViewExtents.WindowExtX ? (ViewExtents.Xmax - ViewExtents.Xmin) * 50.f / ViewExtents.WindowExtX : 1.f;
    if (ClsKalGraphic::ShowZoom(r)) return;  // cancelled
    if (RedrawMode == 1) {
        runDataCommand(kZoomPercent, [r] { return ZoomTo(r); });
        if (zoomBox_) zoomBox_->setEditText(QString::number(ZoomPercent()));
    } else if (MouseState != 0) {
        redraw();
    }
}

// Only arms the mode. The next left press in the view starts the drag, and BoundaryInputHandler
// ends the mode at the release. Without a recorded view there is nothing to zoom, and the command
// does nothing.
void NetEditorWindow::zoomWindow() {
    if (!ViewMetafile) return;
    ZoomState = kZoomWindow;
    model_["MnuZoomWindow"].checked = true;
    view_->setCursor(Qt::CrossCursor);
    applyModel();
}

void NetEditorWindow::redrawWholeView() {
    if (RedrawMode != 1) return;
    // a view that is whole already is no step: the last edit stays on the Undo button
    const bool changed = runDataCommand(kWholePage, [] {
        // The old extents have to be a copy, because SetLogicalExtents changes the global ones.
        // When all four values agree the body returns false, and runDataCommand rolls the step
        // back without drawing, which is why redraw is called below.
        const ViewExtentsType before = ViewExtents;
        SetLogicalExtents();
        const ViewExtentsType& now = ViewExtents;
        return before.WindowExtX != now.WindowExtX || before.WindowExtY != now.WindowExtY ||
               before.WindowOrgX != now.WindowOrgX || before.WindowOrgY != now.WindowOrgY;
    });
    if (!changed) redraw();
    hScroll_->setValue(0);
    vScroll_->setValue(0);
    if (zoomBox_) zoomBox_->setEditText(QString::number(ZoomPercent()));
}

void NetEditorWindow::redrawFromData() {
    syncViewWindow();
    RedrawMode = 3;
    DrawData();
    menuCheck();
    view_->update();
}

// Ends the mode and everything begun in it: the tag of a started line, the zoom window and the
// corners picked. checkNetAvailable calls it before a save, so it must not touch finished data.
void NetEditorWindow::cancelMouseMode() {
    // corners picked for an outline or an opening are discarded; one closed before stays
    const bool drawing = MouseState >= kDrawMeshBoundary && MouseState <= kDrawPointBoundary;
    // A border of three or more segments is a closed outline. The mode then returns to
    // kCompleteMeshBoundary, so that the work can go on from the finished outline; otherwise it is
    // 0.
    if (drawing)
        MouseState = GLOBAL::MeshInput.border.size() >= 3 ? kCompleteMeshBoundary : 0;
    else
        MouseState = 0;
    FormTag.clear();
    ZoomState = 0;
    model_["MnuZoomWindow"].checked = false;
    model_["MnuZoomWindow"].enabled = ViewMetafile != 0;
    NInputPoints = 0;
    ClsKalder::chooseControl = true;
    // Otherwise there is no recording to show again, and the view is left as it is.
    if (MouseState == kCompleteMeshBoundary || RedrawMode == 1)
        redraw();
    menuCheck();
}

// The mode is set before menuCheck, which passes it to the menu rules. In mode 1 a redraw is
// enough; in the others startSelectionMode prepares the selection and may replace the mode by
// another one.
void NetEditorWindow::enterMouseMode(int32_t mode) {
    MouseState = mode;
    menuCheck();
    if (RedrawMode == 1)
        redraw();
    else
        startSelectionMode();
}

void NetEditorWindow::startSelectionMode() {
    using namespace GLOBAL;
    // Methods and settings in which nothing can be selected by mouse: the call ends here without a
    // redraw or a change of the mode.
    if (kind_ == FENet && (isGridBeamMethod(MethodNo) || MethodNo == 21)) return;
    if (kind_ == Boring && BoringZones.ZoneMethod != 3) return;
    if (kind_ == Material && !model_["mnuElmentMark"].enabled) return;
    if (RedrawMode != 1 && MouseState == kCompleteMeshBoundary) {
        MouseState = kDrawLineBoundary;
        redraw();
        return;
    }
    if (MouseState == kCompleteMeshBoundary) {
        MouseState = kDrawLineBoundary;
        redraw();
        return;
    }
    // Called without a mode, the kind's usual one is taken. A kind not listed, such as Boring,
    // keeps 0 and ends in kNodeMark further down.
    if (MouseState == 0) {
        if (kind_ == Loads) MouseState = 18;
        else if (kind_ == Material) MouseState = kElementData;
        else if (kind_ == BeamElement) MouseState = kBeamAdd;
        else if (kind_ == FENet && !NetPresent) MouseState = kDrawMeshBoundary;
    }
    // A new selection starts empty. Entry 0 is a place holder, since nodes are counted from 1; the
    // element marks below have NE + 1 entries for the same reason.
    SelectedNodes.assign(1, 0);
    const int32_t m = MouseState;
    if (m == kElementData) SelectedElements.assign(NE + 1, false);
    // The modes that keep their own input. All others become kNodeMark, the plain selection of
    // nodes. A new mouse mode has to be added here, or it is lost as soon as the selection starts.
    // The modes 10 + n and 20 + n from onMenuClick are meant to fall into the first two ranges.
    const bool keeps = (m >= 9 && m <= 18) || (m >= 20 && m <= 22) || m == 30 || (m >= 35 && m <= 38) ||
                       (m >= 44 && m <= 47) || m == 50 || m == 51 || m == kRefine;
    if (!keeps) MouseState = kNodeMark;
    if (AdditionalLayers.empty()) menuCheck();
    redraw();
}

void NetEditorWindow::newSlabBoundary() {
    using namespace GLOBAL;
    // Not journaled: the step of the border drawn by mouse (8) is recorded when
    // it is closed, and undoing that step comes back here.
    ArcInput = false;
    // Border and openings go together, since an opening belongs to its outline. The single lines
    // and points of the mesh input are not touched.
    MeshInput.border.clear();
    MeshInput.openings.clear();
    NetChanged = true;
    NInputPoints = 0;
    // Set before enterMouseMode at the end, which then only redraws and leaves kDrawMeshBoundary
    // in force. The extents are computed anew in between, because the border that gave the old
    // ones is gone.
    RedrawMode = 1;
    ComputeViewExtents();
    AddViewMargin();
    SetLogicalExtents();
    ClsKalder::chooseControl = true;
    view_->setCursor(Qt::CrossCursor);
    enterMouseMode(kDrawMeshBoundary);
}

void NetEditorWindow::newGeneration() {
    using namespace GLOBAL;
    if (NetPresent) {
        // No is the default button, so a hasty Return keeps the net.
        const int a = plat::msgBox(std::string("سوف يتم محو شبكة العناصر!") + "\r\n" + "هل تريد بالتأكيد عمل شبكة جديدة؟",
                                   plat::vbYesNo | plat::vbDefaultButton2 | plat::vbQuestion | kRtlMessage, title_);
        if (a != plat::vbYes) return;
    }
    // journaled as a new generation (65): undo brings back the net and the mode
    std::vector<std::string> kinds = kindFiles(FENet);
    // The journal gets "65", "PL6" and "PL8". With "65" in front runDataCommand does not take this
    // for a view action and marks the project as changed.
    kinds.insert(kinds.begin(), "65");
    runDataCommand(kinds, [] {
        Nk = NE = 0;
        XGriD.clear(), YGriD.clear(), FElement.clear();
        MouseState = kCompleteMeshBoundary;
        NetPresent = false;
        return true;
    });
    RedrawMode = 1;
    menuCheck();
    redraw();
}

void NetEditorWindow::autoGeneration() {
    MouseState = kAutoGeneration;
    const bool made = runDataCommand(kindFiles(FENet), [this] {
        // The test sits inside the command, so a missing generator is treated like a failed one:
        // false rolls the recorded step back and the old data stay.
        if (!GenerateNetHook) {
            notAvailable();
            return false;
        }
        return GenerateNetHook();
    });
    if (!made) {
        menuCheck();
        return;
    }
    // Nk and NE are read again after the hook: a generator that reports success but leaves no
    // elements does not count as a net.
    NetPresent = GLOBAL::Nk > 0 && GLOBAL::NE > 0;
    MouseState = 0;
    menuCheck();
    syncViewWindow();
    RedrawMode = 3;
    DrawData();
    view_->update();
}

void NetEditorWindow::showTable(int index) {
    const std::string key = NetMenu::Key("Mnutable", index);
    if (!ShowDataTableHook) {
        notAvailable();
        return;
    }
    ShowDataTableHook(key);
    menuCheck();
}

void NetEditorWindow::plotParameters() {
    if (!PlotParametersHook) return notAvailable();
    ClsKalder::chooseControl = false;
    // The code "88" belongs to the view actions, so other labels do not mark the project as
    // changed. runDataCommand redraws through RedrawNetEditor only; redrawWithSettings then draws
    // from the data, so that the new settings show.
    const bool confirmed = runDataCommand({"88"}, [this] { return PlotParametersHook(); });
    menuCheck();
    if (confirmed) redrawWithSettings();
}

void NetEditorWindow::redrawWithSettings() {
    // drawn anew from the data: labels, fonts and layers as now set
    syncViewWindow();
    DrawGraphic(true);
    view_->update();
}

void NetEditorWindow::fontSetting() {
    auto& st = Settings();
    // The dialog works on lists that count from 1, so each setting is put at index 1 behind an
    // unused entry. It changes these copies; the real settings are written only after a
    // confirmation.
    std::vector<std::string> face{"", st.FontFace};
    std::vector<float> size{0, st.FontSize};
    std::vector<int32_t> escapement{0, st.FontEscapement}, weight{0, st.FontWeight}, color{0, st.FontColor};
    std::vector<bool> italic{false, st.FontItalic}, underline{false, st.FontUnderline}, strike{false, st.FontStrikeOut};
    ClsKalder::chooseControl = false;
    const bool confirmed = runDataCommand({"90"}, [&] {
        SettingClass().ShowFontSetting(face, size, escapement, weight, italic, underline, strike, color, false);
        // The dialog reports OK through chooseControl, which was set to false before. Without OK
        // the body returns false and the settings stay as they were.
        if (!ClsKalder::chooseControl) return false;
        st.FontFace = face[1];
        st.FontSize = size[1];
        st.FontColor = color[1];
        st.FontEscapement = escapement[1];
        st.FontWeight = weight[1];
        st.FontItalic = italic[1];
        st.FontUnderline = underline[1];
        st.FontStrikeOut = strike[1];
        SetDialogFont();
        return true;
    });
    if (confirmed) redrawWithSettings();
}

void NetEditorWindow::displayChoice() {
    using namespace GLOBAL;
    ClsKalder::HelpText = std::string("هذه القائمة تعرض العناصر المتاحة. لاختيار عنصر للعرض في الرسم،") +
                          " علم على الصناديق المقابلة لتلك العناصر.";
    ClsKalder::HelpTitle = "عرض تجميعي";
    // The first hook present decides: DataMenuAvailableHook, then DataItemCheckedHook, then the
    // program's own list of checked entries.
    auto available = [this](const std::string& item) {
        if (DataMenuAvailableHook) return DataMenuAvailableHook(item);
        return DataItemCheckedHook ? DataItemCheckedHook(item) : CheckedMenus.count(item) != 0;
    };
    const bool atOrigin = Xo == 0 && yo == 0 && Beta == 0;
    const auto offers = NetMenu::DisplayOffers(kind_, MethodNo, atOrigin, available, DataMenuCaptionHook);
    // The group list counts its entries from 1, in both lists.
    std::vector<std::string> texts{std::string()}, chosen{std::string()};
    for (const auto& t : NetMenu::DisplayTextsOf(AdditionalLayers, MethodNo, DataMenuCaptionHook)) chosen.push_back(t);
    for (const auto& o : offers) texts.push_back(o.caption);
    const bool confirmed = runDataCommand({"94"}, [&] {
        if (ClsKalder::ShowGroupList("عرض تجميعي", "اختار عناصر للعرض:", texts, chosen)) return false;  // cancelled
        // The place holder at index 0 has to go before the texts are turned into layer codes, as
        // it is no layer.
        chosen.erase(chosen.begin());
        AdditionalLayers = NetMenu::DisplayCodesOf(chosen, MethodNo, DataMenuCaptionHook);
        return true;
    });
    if (confirmed) redrawWithSettings();
}

void NetEditorWindow::toggleGraphicToolBar(int i) {
    auto& st = model_[NetMenu::Key("MnuVeiwGrToolBar", i)];
    st.checked = !st.checked;
    applyModel();
}

// ---- boundary input ----

bool NetEditorWindow::addInputPoint(LongPoint p) {
    using namespace GLOBAL;
    // World coordinates are hundredths: x = 1234 becomes 12.34 in the mesh input. The point is
    // snapped first, so the stored corner can differ from the pixel that was clicked. The result
    // is true only when a finished element went into the data.
    int32_t x = p.x, y = p.y;
    SnapPoint(x, y);
    const SinglePoint pt{x / 100.f, y / 100.f};
    const int32_t m = MouseState;
    if (m == kDrawPointBoundary) {
        return runDataCommand(kindFiles(FENet), [&] {
            MeshInput.points.push_back(pt);
            return true;
        });
    }
    if (m == kDrawLineBoundary) {
        // A line takes two clicks, and FormTag remembers that the first one was made. Whoever
        // enters or leaves this mode has to see to the tag, or the next click would end a line at
        // an old start point.
        if (FormTag != "Startpostion") {
            StartPoint = {x, y};
            CursorPoint = {x, y};
            FormTag = "Startpostion";
            redraw();
            return false;
        }
        const SinglePoint a{StartPoint.x / 100.f, StartPoint.y / 100.f};
        FormTag.clear();
        return runDataCommand(kindFiles(FENet), [&] {
            MeshInput.lines.push_back({a, pt});
            return true;
        });
    }
    if (m != kDrawMeshBoundary && m != kDrawOpeningBoundary) return false;
    // The first corner goes to index 1. InputSegments gets only its place holder, so the number of
    // entries there equals NInputPoints. Every further corner adds one to both, and
    // closeInputPolygon depends on this.
    if (NInputPoints == 0) {
        InputPoints.assign(2, {});
        InputPoints[1] = pt;
        InputSegments.assign(1, {});
        NInputPoints = 1;
        CursorPoint = {x, y};
        redraw();
        return false;
    }
    // This refers into InputPoints and is no longer valid after the push_back below, which can
    // move the list. The segment takes its copy of the point before that.
    const SinglePoint& b = InputPoints.at(NInputPoints);
    ArcDataType seg{b, pt, false, {}, false};
    if (ArcInput) {
        // tangent to the segment before; the first one leaves point 1 as if from point 1
        SinglePoint c;
        bool ccw = true;
        // When no arc can be made the segment stays the straight line it was set up as. For a
        // later segment the point before b gives the direction in which the arc has to leave.
        if (GetArcData(InputPoints.at(NInputPoints > 1 ? NInputPoints - 1 : 1), b, pt, c, ccw)) {
            seg.ArcType = true;
            seg.Center = c;
            seg.ReverseDirection = ccw;
        }
    }
    // A click on the first point closes the polygon.
    const SinglePoint first = InputPoints.at(1);  // a copy: the push below may move the points
    InputPoints.push_back(pt);
    InputSegments.push_back(seg);
    ++NInputPoints;
    // More than three, so that three corners remain once the repeated one is dropped. With fewer
    // the click is kept as an ordinary corner.
    if (NInputPoints > 3 && std::fabs(first.X - pt.X) < 1e-4f && std::fabs(first.Y - pt.Y) < 1e-4f) {
        // the last segment ends on the first point: drop the repeated point and close
        --NInputPoints;
        // The corner goes but its segment stays. For a square the fifth click makes five points
        // and five entries; after this there are four points and still five entries, which
        // closeInputPolygon reads as already closed.
        InputPoints.pop_back();
        InputSegments.pop_back();
        InputSegments.push_back(seg);
        return closeInputPolygon();
    }
    CursorPoint = {x, y};
    redraw();
    return false;
}

// Turns the picked corners into a border or an opening. One entry more in InputSegments than
// points means that the last click fell on the first corner and the closing segment exists;
// otherwise one is added. With fewer than three corners nothing happens and the input goes on.
bool NetEditorWindow::closeInputPolygon() {
    using namespace GLOBAL;
    const int32_t n = NInputPoints;
    const bool closedOnFirst = static_cast<int32_t>(InputSegments.size()) > n;  // closing segment already made
    if (n < 3) return false;
    std::vector<kalfiles::MeshSegment> segs;
    // Starts at 1, behind the place holder.
    for (int32_t i = 1; i < static_cast<int32_t>(InputSegments.size()); ++i) {
        const auto& s = InputSegments[i];
        segs.push_back({s.ArcType, s.Pt1, s.Pt2, s.Center, s.ReverseDirection});
    }
    if (!closedOnFirst) {
        // the closing segment: with arc input the arc leaving the last segment tangentially to point 1
        kalfiles::MeshSegment close{false, InputPoints.at(n), InputPoints.at(1), {}, false};
        SinglePoint c;
        bool ccw = true;
        if (ArcInput && GetArcData(InputPoints.at(n - 1), InputPoints.at(n), InputPoints.at(1), c, ccw)) {
            close.ArcType = true;
            close.Center = c;
            close.ReverseDirection = ccw;
        }
        segs.push_back(close);
    }
    const bool opening = MouseState == kDrawOpeningBoundary;
    // The input is over before the command runs, because runDataCommand redraws the view itself.
    // The segments are already copied to segs.
    NInputPoints = 0;
    const bool ok = runDataCommand(kindFiles(FENet), [&] {
        if (opening)
            MeshInput.openings.push_back(segs);
        else
            MeshInput.border = segs;
        return true;
    });
    // After an opening the mode stays, so that the next one can be drawn at once. A border is
    // there once, so the mode moves on to the finished outline.
    MouseState = opening ? kDrawOpeningBoundary : kCompleteMeshBoundary;
    // The border sets the size of the view, so the extents are computed anew for it. An opening
    // leaves the user's zoom as it is.
    if (!opening) {
        ComputeViewExtents();
        AddViewMargin();
        SetLogicalExtents();
    }
    menuCheck();
    redraw();
    return ok;
}

// Drops the corners or the started line but keeps the mouse mode, unlike cancelMouseMode: the next
// click begins the same kind of element again.
void NetEditorWindow::cancelInput() {
    NInputPoints = 0;
    FormTag.clear();
    redraw();
}

// ---- events ----

LongPoint NetEditorWindow::toWorld(QPoint p) const {
    // The conversion depends on the size held by the drawing core, so that is brought up to date
    // first. This changes nothing in the window itself, hence the cast in a const method.
    const_cast<NetEditorWindow*>(this)->syncViewWindow();
    return DeviceToWorld(p.x(), p.y());
}

QImage NetEditorWindow::viewImage() const {
    // GDI may hold back drawing calls in a batch. They have to be carried out before the pixels
    // are read, or the image would lack the last strokes. The copy is independent of later
    // drawing.
    gdi::GdiFlush(view_->hDC());
    return view_->buffer().copy();
}

// The one entry for mouse and keys. Each event is turned into world coordinates and given to the
// handler, and a single redraw follows when the handler returns true. Handled events stop here; a
// resize and all other events go on to the view.
bool NetEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return QMainWindow::eventFilter(watched, event);
    // The handlers know the buttons as 1 for left and 2 for right; the middle one and all others
    // arrive as 4.
    auto button = [](Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : 4; };
    bool repaint = false;
    switch (event->type()) {
        case QEvent::Resize:
            syncViewWindow();
            if (RedrawMode == 1) RedrawNetEditor();
            return false;
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            repaint = handler_->mousePress(*this, toWorld(e->position().toPoint()), button(e->button()));
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const LongPoint w = toWorld(e->position().toPoint());
            // the read-out of every mode in the length unit; the editing core's own one replaces it
            const auto& units = unitSettings();
            // Written before the handler is called, so that a mode with its own read-out can
            // replace it. A world x of 1234 is shown from 12.34; a unit factor that is not above 0
            // is taken as 1.
            GLOBAL::SetStatusText(DataEditing::CoordinateReadOut(
                w.x / 100.0, w.y / 100.0, units.Unit_Length1Symb,
                units.Unit_Length1Factor > 0 ? units.Unit_Length1Factor : 1.0, GLOBAL::NumberFormat.FormatDimensions));
            repaint = handler_->mouseMove(*this, w);
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            repaint = handler_->mouseRelease(*this, toWorld(e->position().toPoint()), button(e->button()));
            break;
        }
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            repaint = handler_->mouseDoubleClick(*this, toWorld(e->position().toPoint()), button(e->button()));
            break;
        }
        case QEvent::KeyPress:
            repaint = handler_->keyPress(*this, static_cast<QKeyEvent*>(event)->key());
            break;
        default: return false;
    }
    if (repaint) redraw();
    return true;
}

// ---- menu dispatch ----

void NetEditorWindow::onMenuClick(int index) {
    // Entries that exist several times have a number in parentheses in their key and are told
    // apart by prefix and number here. All the others go on to onNamedItem, where the whole key
    // has to match.
    const std::string key = menu_->MenuItemKey(index).toStdString();
    const int n = indexFromKey(key);
    auto starts = [&](const char* p) { return key.rfind(p, 0) == 0; };
    if (starts("MnuVeiwGrToolBar")) return toggleGraphicToolBar(n);
    if (starts("mnuEditNode") || starts("MnuBoringZone") || starts("MnuFoundation") || starts("MnuLoadWithFormula")) {
        // Editing at the selected nodes, zones, foundation data and formula tables belong to
        // the node editing and the data dialogs.
        if (ShowDataTableHook) ShowDataTableHook(key); else notAvailable();
        return;
    }
    if (starts("mnuAddLoad")) {
        FormTag.clear();
        // The entry's number is added to the first mode of the group, so mnuAddLoad(2) starts mode
        // 12. The beam entries do the same from 20. The order of the menu entries must therefore
        // follow the order of the modes.
        return enterMouseMode(10 + n);
    }
    if (starts("MnuAddBeamElement")) {
        FormTag.clear();
        return enterMouseMode(20 + n);
    }
    if (starts("Mnutable")) return showTable(n);
    if (starts("mnuBoringField")) {
        runDataCommand({"P41"}, [n] {
            // The menu counts from 0 and the zone methods from 1: mnuBoringField(2) gives method
            // 3.
            GLOBAL::BoringZones.ZoneMethod = static_cast<int16_t>(n + 1);
            return true;
        });
        MouseState = 0;
        menuCheck();
        return;
    }
    onNamedItem(key);
}

// Each entry has to match exactly, with the odd capitals in the keys. A key that matches none of
// the tests does nothing, without a message.
void NetEditorWindow::onNamedItem(const std::string& key) {
    if (key == "mnuFileNew") return fileNew();
    if (key == "mnuFileOpen") { fileOpen(); return; }
    if (key == "mnuFileSave") { fileSave(); return; }
    if (key == "mnuFileSaveAs") { fileSaveAs(); return; }
    if (key == "mnuFileExit") return fileExit();
    if (key == "MnuZoomIn") return zoomIn();
    if (key == "MnuZoomAus") return zoomOut();
    if (key == "MnuZoom") return zoomPercent();
    if (key == "MnuZoomWindow") return zoomWindow();
    if (key == "mnuRedraw") return redrawWholeView();
    if (key == "mnuNodeMark") {
        // Goes straight to startSelectionMode, not through enterMouseMode, so the old selection is
        // cleared even when the view is in mode 1.
        MouseState = kNodeMark;
        return startSelectionMode();
    }
    if (key == "mnuElmentMark") {
        MouseState = kElementData;
        return startSelectionMode();
    }
    if (key == "mnuMeshBoundary") return newSlabBoundary();
    if (key == "MnuOpeningBoundary") return enterMouseMode(kDrawOpeningBoundary);
    if (key == "MnuLineBoundary") return enterMouseMode(kDrawLineBoundary);
    if (key == "MnuNodeBoundary") return enterMouseMode(kDrawPointBoundary);
    if (key == "MnuRefine") {
        FormTag.clear();
        return enterMouseMode(kRefine);
    }
    if (key == "MnuEditHinge") return enterMouseMode(kEditHinge);
    if (key == "mnuRemoveHinge") return enterMouseMode(kRemoveHinge);
    if (key == "MnuEditFrameDL") return enterMouseMode(kEditFrameDL);
    if (key == "mnuRemoveFrameDL") return enterMouseMode(kRemoveFrameDL);
    if (key == "MnuNewGeneration") return newGeneration();
    if (key == "mnuautoGeneration") return autoGeneration();
    if (key == "mnuUndo" || key == "mnuRedo") {
        auto& hook = key == "mnuUndo" ? UndoHook : RedoHook;
        if (!hook) return notAvailable();
        // the step taken, named in the status bar
        GLOBAL::SetStatusText(ClsKalder::TextFromMenu(model_[key].caption));
        // The status text is set before the hook runs, because the step changes which action the
        // entry names; the menuCheck below fetches the new caption. The view is then drawn from
        // the data, since the step may have replaced them.
        hook();
        menuCheck();
        syncViewWindow();
        RedrawMode = 2;
        DrawData();
        view_->update();
        return;
    }
    if (key == "MnuLineFormat" || key == "MnuPainFormat" || key == "mnuOrdinate" || key == "mnuBeschriftung") {
        auto& s = Settings();
        SettingClass sc;
        // Cleared first, so that only an OK in the dialog sets it. The body returns it, and a
        // cancelled dialog is rolled back without leaving a step.
        ClsKalder::chooseControl = false;
        // All four codes lie between 88 and 99, so changed drawing settings do not make the
        // project ask for a save.
        const char* code = key == "MnuLineFormat" ? "91" : key == "MnuPainFormat" ? "92" : key == "mnuOrdinate" ? "93" : "89";
        runDataCommand({code}, [&] {
            if (key == "MnuLineFormat") sc.ShowLineSetting(s.LineColor, s.LineStyle, s.LineThickness);
            else if (key == "MnuPainFormat") sc.ShowPaintSetting(s.PaintColors);
            else if (key == "mnuOrdinate") sc.ShowOrdinateSetting(s.OrdinateValues);
            else sc.ShowDisplayVal(s.DisplayFlags);
            return ClsKalder::chooseControl;
        });
        syncViewWindow();
        DrawGraphic(ClsKalder::chooseControl);
        view_->update();
        return;
    }
    if (key == "mnuResetToolbar") {
        // the default layout: every bar shown in the top container
        if (ResetMainBarsHook) ResetMainBarsHook();
        // Emptied first, since defaultBarLayout adds all bars again and would otherwise add those
        // still present a second time.
        for (int c = 0; c < KalTBar::DockContainers::count(); ++c) (*dock_)[c].ClearBars();
        defaultBarLayout(true);
        return applyModel();
    }
    if (key == "mnuHelpContents") return ClsKalder::ShowHelp(NetMenu::HelpTopic(kind_));
    if (key == "mnuShortDescription") return ClsKalder::ShowHelp("2");
    if (key == "mnuNewVersion") return ClsKalder::ShowHelp("vorna_new");
    if (key == "mnuAbout")
        return ClsKalder::ShowAbout(static_cast<CalculationMethod>(GLOBAL::MethodNo), static_cast<CalculationMethod>(0),
                                    !IsolatedSlabHook || IsolatedSlabHook());
    if (key == "mnuPlotPar") return plotParameters();
    if (key == "mnuFontSizeandName") return fontSetting();
    if (key == "mnuAddData") return displayChoice();
    if (key == "mnuGridBased" || key == "MnuGridBased" || key == "MnuGenerationType" || key == "MnuSmoothNode" ||
        key == "MnuBoundaryFrontPoint" || key == "mnuDistributingLoad" || key == "mnuElementData") {
        if (ShowDataTableHook) ShowDataTableHook(key); else notAvailable();
    }
}

// The slab loads on the view (their own kind and the additional layer), with
// the pens, brushes and sizes of the drawing settings.
static void installLoadDrawing() {
    // The settings are copied into the load drawing at every call, so a change in the dialogs
    // shows with the next drawing. The hook holds no window and can stay when one is closed.
    DrawSlabLoadsHook = [] {
        auto& d = BasLoad::DrawSettings;
        const auto& st = Settings();
        // Index 0 to the end of the list is valid; beyond it 0 is given in place of a pen. This
        // keeps the drawing from reading outside the list before the pens are made.
        auto pen = [](size_t i) { return i < Pens.size() ? Pens[i] : 0; };
        auto brush = [](size_t i) { return i < Brushes.size() ? Brushes[i] : 0; };
        d.ShowColumnType = PlotFlags.ShowColumnType;
        // the load values as "إظهار القيم" has them
        d.ShowValues = st.DisplayFlags.size() > 1 ? bool(st.DisplayFlags[1]) : true;
        d.GlobalView = GlobalView;
        // Seven values are needed because index 6 is the highest one read. With a shorter list the
        // former sizes stay.
        if (st.OrdinateValues.size() > 6) {
            d.LoadOrdinate = st.OrdinateValues[3];
            d.LoadCircDiameter = st.OrdinateValues[6];
        }
        d.FontSize = st.FontSize;
        d.LoadPen = pen(14);
        d.ColumnPen = pen(32);
        d.LoadBrush = brush(1);
        // The column brushes lie in a row from 67 on: the first column type gets brush 67, the
        // next one 68.
        for (size_t i = 0; i < d.ColumnBrushes.size(); ++i) d.ColumnBrushes[i] = brush(67 + i);
        BasLoad::DrawLoads();
    };
}

// The additional layers read their kind's stored file before they are drawn.
// What the reading replaced is put back after the drawing: the beam editor of
// a plane frame keeps its unsaved hinges and member loads in the same data as
// the supports and the loads of the frame.
static void installLayerReading() {
    // The function returned has to be called after the drawing. It is empty for layers whose data
    // are not put back, so the caller must test it. An exception is reported and the drawing goes
    // on.
    ReadLayerHook = [](int32_t code) -> std::function<void()> {
        using namespace GLOBAL;
        std::function<void()> putBack;
        try {
            switch (code) {
                case 35: MeshFiles::ReadElementGroups(); break;
                case 37: {
                    // The copy is taken before the file is read, so the present loads come back
                    // even when the reader throws half way. Without a load file the loads in
                    // memory are drawn.
                    putBack = [kept = BasLoad::SlabLoads] { BasLoad::SlabLoads = kept; };
                    const std::string pc1 = DataDir + Proda + ".PC1";
                    if (std::filesystem::exists(pc1)) BasLoad::SlabLoads = kalfiles::readSlabLoads(pc1);
                    break;
                }
                case 45:
                case 46: {
                    putBack = [kept = BasLoad::FrameLoads] { BasLoad::FrameLoads = kept; };
                    const std::string path =
                        plat::findFileCaseInsensitive(EditDataDir + EditProda + (code == 45 ? ".PCF" : ".PCW"));
                    // Emptied first: without a file the layer shows no loads rather than those of
                    // the other kind, and readWallLoads is given an empty structure to fill.
                    BasLoad::FrameLoads = {};
                    if (!path.empty()) {
                        if (code == 45) BasLoad::FrameLoads = kalfiles::readFrameLoads(path);
                        else kalfiles::readWallLoads(path, BasLoad::FrameLoads);
                    }
                    break;
                }
                case 47: {
                    // a missing beam file is said once, not at every drawing
                    static std::string missingSaid;
                    const std::string gl1 = EditDataDir + EditProda + ".GL1";
                    const bool missing = plat::findFileCaseInsensitive(gl1).empty();
                    if (missing && missingSaid == gl1) break;
                    // A file that is found clears the note, so if it goes missing again later the
                    // user is told again.
                    missingSaid = missing ? gl1 : std::string();
                    ReadBeamElements();
                    break;
                }
                case 42:
                case 43:
                case 44:
                    putBack = [kept = SpringSupportData] { SpringSupportData = kept; };
                    if (code == 42) MeshFiles::ReadSpringSupports();
                    else if (code == 43) MeshFiles::ReadFrameSprings();
                    else MeshFiles::ReadWallSprings();
                    break;
                case 39:
                case 40:
                case 41:
                    putBack = [kept = SupportData] { SupportData = kept; };
                    if (code == 39) MeshFiles::ReadSupports();
                    else if (code == 40) MeshFiles::ReadFrameSupports();
                    else MeshFiles::ReadWallSupports();
                    break;
                case 59: MeshFiles::ReadAdditionalSettlements(); break;
                case 58: MeshFiles::ReadPiles(); break;
                // Positions and origin are read before the zones, in this order.
                case 57: ReadBoringPositions(), ReadSlabOrigin(), ReadBoringZones(); break;
                default: break;
            }
        } catch (const std::exception&) {
            HandleError();
        }
        return putBack;
    };
}

// The slab loads of the kind "Loads": read at opening and by File Open (a
// load file, or the results of another project), written by Save.
// A ".PC1" of an older version that was not converted when it was read: never written over.
static std::string& keptOldLoadFile() {
    // One path for the whole program, shared by the read and write hooks below. Empty means that
    // no old file is being kept.
    static std::string path;
    return path;
}

static void installSlabLoadFiles(NetEditorWindow& w) {
    w.ReadLoadsHook = [](const std::string& ext) {
        using namespace GLOBAL;
        const std::string base = EditDataDir + EditProda;
        if (ext == "PC1") {
            const std::string path = base + ".PC1";
            if (!std::filesystem::exists(path)) {
                // False leaves NetChanged true in readKind, and as a load kind without a file
                // keeps it, the empty loads count as new.
                BasLoad::SlabLoads = {};
                return false;  // no loads yet: they count as new
            }
            // an older file is converted first (asked); declined or failed, nothing is read
            if (ClsDataVersion::IsOldVersionProblem(path, FileOpenMode::GetRandomMode, 9)) {
                keptOldLoadFile() = path;
                return false;
            }
            // The same file has now passed the version check, so writing to it is allowed again. A
            // note on another file stays.
            if (keptOldLoadFile() == path) keptOldLoadFile().clear();
            BasLoad::SlabLoads = {};  // a file refused leaves no loads of another project
            BasLoad::SlabLoads = kalfiles::readSlabLoads(path);
            return true;
        }
        // Results of a calculation can only be read. They arrive through File Open, and Save
        // writes them as ".PC1" because the write hook accepts no other ending.
        if (ext == "PH2" || ext == "H10" || ext == "H11" || ext == "H12")
            return BasLoad::ImportLoadsFromResults(base + "." + ext);
        return false;
    };
    w.WriteLoadsHook = [](const std::string& ext) {
        using namespace GLOBAL;
        if (ext != "PC1") {
            plat::msgBox("غير متاح!", plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRtlReading, "");
            return false;
        }
        const std::string path = EditDataDir + EditProda + ".PC1";
        // Only this one path is barred. Save As under another name still works, so the loads in
        // the editor can be kept without touching the old file.
        if (!keptOldLoadFile().empty() && keptOldLoadFile() == path) {
            plat::msgBox("'" + path + "'\r\r" + "هذا الملف من إصدار سابق ولم يتم تحويله، لذلك لم يتم الحفظ فيه!",
                         plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                         "حفظ المعطيات");
            return false;
        }
        try {
            // A failure to write is reported and returned as false; writeKind then leaves
            // NetChanged set, and closing does not lose the loads.
            kalfiles::writeSlabLoads(path, BasLoad::SlabLoads);
            return true;
        } catch (const std::exception&) {
            HandleError();
            return false;
        }
    };
}

// Sets hooks that the whole program shares. A repeated call puts the same functions in again, so
// calling it for every new window does no harm.
void installNetEditorServices() {
    installLoadDrawing();
    installLayerReading();
}

// Makes the editor for a kind given by name or by number: "Loads" and "4" both open the loads. An
// unknown text gives null, so the caller has to test the result. The window belongs to parent, or
// to the caller when there is none.
QWidget* createNetEditor(const std::string& dataKind, QWidget* parent) {
    installNetEditorServices();
    static const char* names[] = {"Terminate", "FENet", "EditBoundary", "Material", "Loads", "BeamElement",
                                  "Boring", "SpringSupport", "AddtionalSettlement", "EditPiles",
                                  "EditFrameSupports", "EditWallSupports", "SpringSupportFrame",
                                  "SpringSupportWall", "LoadPlaneFrame", "LoadWallPlate"};
    int32_t kind = 0;
    // The position in the list is the value of the kind, so the order of the names must match the
    // constants. The loop starts at 1, which leaves "Terminate" without an editor.
    for (int32_t i = 1; i <= 15; ++i)
        if (dataKind == names[i] || dataKind == std::to_string(i)) kind = i;
    if (kind == 0) return nullptr;
    if (kind == Loads) {
        // the window reads its kind at construction: the readers first
        auto* w = new NetEditorWindow(kind, parent, [](NetEditorWindow& x) { installSlabLoadFiles(x); });
        // The handler comes after construction, when the data are already read and drawn, so it
        // takes part only from the first event on. The window owns it.
        w->setMouseHandler(std::make_unique<EditingMouseHandler>());
        return w;
    }
    auto* w = new NetEditorWindow(kind, parent);
    w->setMouseHandler(std::make_unique<EditingMouseHandler>());
    return w;
}
