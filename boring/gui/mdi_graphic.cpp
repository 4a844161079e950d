/*
 * Runs the boring program's main window: it turns menu and toolbar commands into dialogs, records
 * the resulting page as a metafile and shows that page in an MDI child with zoom, scrolling and
 * click-to-edit. A command passes through runCommand, changes state() or shell(), and ends in
 * RedrawPage, which arranges and records the page and hands it to PageDrawn. FrmGraphiK merely
 * replays the metafile through the view origin and extent kept in shell(), so zooming and
 * scrolling need no new recording. Drawing units are hundredths of a page unit, and view values
 * are drawing units times PELORAGraphicClass::AdjustmentFactor(). ControlInitGraphic carries the
 * drawing state: view changes wait for Recorded, and the two Redraw states tell RedrawPage whether
 * to keep the view.
 */
#include "boring/gui/mdi_graphic.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QContextMenuEvent>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "boring/dialogs/soil_dialog_models.h"
#include "boring/gui/edit_box.h"
#include "boring/gui/frm_layers.h"
#include "boring/gui/page_dialogs.h"
#include "boring/gui/soil_dialogs.h"
#include "boring_lib/core/pelora_class.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "common/core/settings_saves.h"
#include "common/core/cls_kalder.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/init_graphic_state.h"
#include "common/drawing/print_file.h"
#include "common/drawing/setting_class.h"
#include "common/ui/interface_layout.h"
#include "common/ui/kalder_ui.h"
#include "common/ui/program_bars.h"
#include "common/ui/recent_files.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"

namespace vornaboring {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Position i here, in kBarSettings, in topCaptions and barItems of BuildMenus, and in
// barItemKey(i) means the same bar. Inserting or reordering a bar has to be done in all of them,
// and the literal indices 1, 4 and 5 used further down move with it.
const char* const kToolbarKeys[7] = {"mnuFile", "mnuData", "Mnuoption", "mnuFormat", "MnuWindow", "mnuMainData",
                                     "mnuHelp"};
// These texts are the keys under which ExitProgram stores whether each bar is shown. Renaming one
// makes the program lose the user's stored choice for that bar.
const char* const kBarSettings[7] = {"File Bar",   "Data Bar",       "Option Bar", "Format Bar",
                                     "Window Bar", "Grunddaten Bar", "Help Bar"};
const char* const kMenuBarTitle = "شريط القوائم";

std::string barItemKey(int i) { return "MnuVeiwToolBar(" + std::to_string(i) + ")"; }

// "|1" becomes the access key "&".
std::string cap(const std::string& text, const std::string& tail = {}) {
    return ClsKalder::ResolveString(text, {"|1", "&"}) + tail;
}


// A stored value may come back as a bool or as some other type. In the second case its text
// decides, and just "0", "False" and "false" count as off, so "-1" or "1" reads as on.
bool readBool(const char* key) {
    const KalderVariant v = ClsKalder::GetPrivateSetting(kProgramTitle, "Settings", key, true);
    if (auto b = std::get_if<bool>(&v)) return *b;
    const std::string t = BasGlobal::VariantText(v);
    return !(t == "0" || t == "False" || t == "false");
}

int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Menu captions mark their access key with "&". Window and message titles would show the
// character, so it is taken out before a caption is reused there.
std::string withoutAmpersand(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    return s;
}

// Callers add the button set, for instance vbYesNoCancel | kQuestion. The last two flags give
// right alignment and right-to-left reading for the Arabic text.
constexpr int kQuestion = plat::vbQuestion | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

}  // namespace

// One state object for the whole process, created at the first call. It outlives the windows,
// which is why handles kept in it are set to 0 when they are deleted.
ShellState& shell() {
    static ShellState s;
    return s;
}

// ---- the page window ----

FrmGraphiK::FrmGraphiK(QWidget* parent) : QWidget(parent) {
    // The page view works as a small state machine in its "Tag" property: empty is normal,
    // "ZoomWindow" is armed by the menu command, and "Startpostion" means a band is being dragged.
    // The strings are compared literally in several handlers, so their spelling must stay the same
    // everywhere.
    setObjectName("frmGraphiK");
    // Qt does not clear the background for an opaque widget, so paintEvent has to cover the whole
    // area. It does so because render() returns an image of full size, filled with white first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    // Without tracking, move events arrive just while a button is down, and the cross cursor would
    // not appear over an armed zoom window before the press.
    setMouseTracking(true);
    VSbgrh = new QScrollBar(Qt::Vertical, this);
    HSbgrh = new QScrollBar(Qt::Horizontal, this);
    VSbgrh->setObjectName("VSbgrh");
    HSbgrh->setObjectName("HSbgrh");
    for (QScrollBar* bar : {VSbgrh, HSbgrh}) {
        // 1000 steps are one whole page width or height, so the range lets the view start up to
        // one page before or after the page's lower left corner, which is position 0.
        bar->setRange(-1000, 1000);
        bar->setPageStep(50);
        bar->setSingleStep(10);
        bar->setValue(0);
        connect(bar, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    }
    // thousandths of the page width from its left edge, whatever the direction
    HSbgrh->setLayoutDirection(Qt::LeftToRight);
}

QString FrmGraphiK::tag() const { return property("Tag").toString(); }

void FrmGraphiK::resizeEvent(QResizeEvent*) {
    // Each bar stops short of the other one's thickness, which leaves the lower right corner free
    // instead of letting them overlap.
    const int v = VSbgrh->sizeHint().width(), h = HSbgrh->sizeHint().height();
    VSbgrh->setGeometry(width() - v, 0, v, height() - h);
    HSbgrh->setGeometry(0, height() - h, width() - v, h);
}

void FrmGraphiK::setScrollValues(int horizontal, int vertical) {
    // setValue emits valueChanged at once, which would run scrolled() and replace the exact view
    // origin by one rounded to a thousandth of the page. The flag keeps a position set by the
    // program from feeding back into the view.
    quietScroll_ = true;
    // Clamping matters after a zoom band drawn far outside the page: the bar stops at its end
    // while the view origin keeps its true value.
    HSbgrh->setValue(std::clamp(horizontal, HSbgrh->minimum(), HSbgrh->maximum()));
    VSbgrh->setValue(std::clamp(vertical, VSbgrh->minimum(), VSbgrh->maximum()));
    quietScroll_ = false;
}

// Turns the bar positions into the view origin. With a page from 0 to 20 wide, a horizontal value
// of 500 gives 500 / 10 * 20 + 0 = 1000 drawing units, half of the page's 2000, and that is
// multiplied by the adjustment factor. Nothing happens while no page is recorded, since the page
// geometry would not match a picture.
void FrmGraphiK::scrolled() {
    ShellState& sh = shell();
    if (quietScroll_ || sh.ControlInitGraphic != InitGraphic::Recorded) return;
    const double f = PELORAGraphicClass::AdjustmentFactor();
    const PageGeometry& pg = sh.Page;
    sh.ViewOrgX = static_cast<int32_t>(
        std::nearbyint((HSbgrh->value() / 10.0 * (pg.PageRight - pg.PageLeft) + pg.PageLeft * 100.0) * f));
    // The vertical term is subtracted because y grows upward while the bar's values grow downward:
    // moving the bar down lowers the origin and brings what lies below the page's bottom into
    // view.
    sh.ViewOrgY = static_cast<int32_t>(
        std::nearbyint((pg.PageBottom * 100.0 - VSbgrh->value() / 10.0 * (pg.PageTop - pg.PageBottom)) * f));
    emit viewChanged();
}

// The view in the client area less 5 pixels left and top and 20 right and
// bottom (the scroll bars), y growing upward, the page's proportions kept.
void FrmGraphiK::setMapping(gdi::HDC dc, const QSize& size) const {
    const ShellState& sh = shell();
    // The order counts in isotropic mode: GDI shrinks one viewport extent to keep both axes at the
    // same scale, and it needs the mode and the window extent for that before the viewport extent
    // is set.
    gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
    gdi::SetWindowExtEx(dc, sh.ViewSizeX, sh.ViewSizeY);
    // The height is negative so that y grows upward. For a client area of 825 by 625 pixels the
    // extents are 800 and -600 and the origin is (5, 605), so the drawing spans x from 5 to 805
    // and y from 605 up to 5.
    gdi::SetViewportExtEx(dc, size.width() - 25, 25 - size.height());
    gdi::SetViewportOrgEx(dc, 5, size.height() - 20);
    gdi::SetWindowOrgEx(dc, sh.ViewOrgX, sh.ViewOrgY);
}

// Plays the recorded page into a fresh image under the current view. Without a recorded page, or
// with an empty view extent that could not be mapped, the result is a plain white image, so a
// paint event may come at any moment.
QImage FrmGraphiK::render(const QSize& size) const {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 255));
    const ShellState& sh = shell();
    if (!sh.PageMetafile || sh.ViewSizeX == 0 || sh.ViewSizeY == 0) return img;
    const gdi::HDC dc = gdi::CreateImageDC(&img);
    setMapping(dc, size);
    gdi::PlayMetaFile(dc, sh.PageMetafile);
    // bandStart_ and bandEnd_ are kept in drawing units, the same units the hit test uses, and
    // therefore need the adjustment factor here to become logical units of this mapping.
    if (tag() == "Startpostion") {
        // the zoom band, inverting what lies under it
        const double f = PELORAGraphicClass::AdjustmentFactor();
        auto n = [f](int32_t v) { return static_cast<int>(std::nearbyint(f * v)); };
        const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 0, gdi::RGB(0, 0, 0));
        const gdi::HGDIOBJ old = gdi::SelectObject(dc, pen);
        // R2_NOT inverts the pixels, which makes the frame visible on light and dark parts alike.
        // As each paint starts from a fresh image, the former band does not have to be drawn a
        // second time to remove it.
        gdi::SetROP2(dc, gdi::R2_NOT);
        gdi::MoveToEx(dc, n(bandStart_.x), n(bandStart_.y));
        gdi::LineTo(dc, n(bandStart_.x), n(bandEnd_.y));
        gdi::LineTo(dc, n(bandEnd_.x), n(bandEnd_.y));
        gdi::LineTo(dc, n(bandEnd_.x), n(bandStart_.y));
        gdi::LineTo(dc, n(bandStart_.x), n(bandStart_.y));
        gdi::SetROP2(dc, gdi::R2_COPYPEN);
        // The old pen goes back first, because a GDI object must not be deleted while it is
        // selected into a context.
        gdi::SelectObject(dc, old);
        gdi::DeleteObject(pen);
    }
    // GDI may hold drawing calls back in a batch; flushing makes sure they have reached the
    // image's pixels before the image is handed on.
    gdi::GdiFlush(dc);
    gdi::DeleteDC(dc);
    return img;
}

void FrmGraphiK::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, render(size()));
}

// The mapping of the window, on a scratch context: logical units are drawing
// units times the adjustment factor.
gdi::Point FrmGraphiK::drawingPoint(const QPoint& pixel) const {
    const ShellState& sh = shell();
    // Without a view there is nothing to map with, and the caller gets the point (0, 0).
    if (sh.ViewSizeX == 0 || sh.ViewSizeY == 0) return {};
    // The one-pixel image just gives the context something to belong to. The mapping is computed
    // from the widget's size, so the point matches what paintEvent drew at that size.
    QImage scratch(1, 1, QImage::Format_RGB32);
    const gdi::HDC dc = gdi::CreateImageDC(&scratch);
    setMapping(dc, size());
    gdi::Point p{pixel.x(), pixel.y()};
    gdi::DPtoLP(dc, &p, 1);
    gdi::DeleteDC(dc);
    const double f = PELORAGraphicClass::AdjustmentFactor();
    // Logical units divided by the factor give drawing units again: with a factor of 0.5 a logical
    // x of 300 is the drawing x 600. A factor of 0 or less would make the division meaningless and
    // leaves the logical values.
    if (f > 0) {
        p.x = static_cast<int32_t>(std::nearbyint(p.x / f));
        p.y = static_cast<int32_t>(std::nearbyint(p.y / f));
    }
    return p;
}

// The inverse of drawingPoint for a rectangle, used to lay the edit box over the text that was
// hit. Drawing units go up to logical units by the factor and then through the window's mapping to
// pixels.
QRect FrmGraphiK::pixelRect(const edit::HitRect& r) const {
    QImage scratch(1, 1, QImage::Format_RGB32);
    const gdi::HDC dc = gdi::CreateImageDC(&scratch);
    setMapping(dc, size());
    const double f = PELORAGraphicClass::AdjustmentFactor();
    gdi::Point pts[2] = {{static_cast<int32_t>(std::nearbyint(f * r.Left)), static_cast<int32_t>(std::nearbyint(f * r.Top))},
                         {static_cast<int32_t>(std::nearbyint(f * r.Right)), static_cast<int32_t>(std::nearbyint(f * r.Bottom))}};
    gdi::LPtoDP(dc, pts, 2);
    gdi::DeleteDC(dc);
    // The y axis is turned round between the drawing and the pixels, so the corners may come out
    // in the wrong order; normalized() sorts them into a rectangle of positive size.
    return QRect(QPoint(pts[0].x, pts[0].y), QPoint(pts[1].x, pts[1].y)).normalized();
}

void FrmGraphiK::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked(event->position().toPoint());
}

// Accepting the event keeps it from travelling up to MDIGraphic::contextMenuEvent. The page's menu
// comes from contextMenuWanted at the release of the right button, and otherwise it could open
// twice.
void FrmGraphiK::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void FrmGraphiK::mousePressEvent(QMouseEvent* event) {
    // A press counts just when the zoom window command has armed the view; in the normal state the
    // left button does nothing until a double click.
    if (tag() != "ZoomWindow" || event->button() != Qt::LeftButton) return;
    // Both corners start at the same point, so a release without any movement is recognised as a
    // click and not measured against the corner of an earlier band.
    bandStart_ = bandEnd_ = drawingPoint(event->position().toPoint());
    setProperty("Tag", "Startpostion");
    update();
}

void FrmGraphiK::mouseMoveEvent(QMouseEvent* event) {
    const QString t = tag();
    if (t == "ZoomWindow") {
        setCursor(Qt::CrossCursor);
    } else if (t == "Startpostion") {
        // The band follows in drawing units, and update() merely schedules a paint, in which
        // render() draws the band anew.
        bandEnd_ = drawingPoint(event->position().toPoint());
        update();
    }
}

// Ends a zoom band, or asks for the context menu on a right release. The band branch returns in
// both of its exits, so finishing a band does not open the menu as well.
void FrmGraphiK::mouseReleaseEvent(QMouseEvent* event) {
    if (tag() == "Startpostion") {
        bandEnd_ = drawingPoint(event->position().toPoint());
        // The mode is left before the signal and before the size check, so that a mere click also
        // disarms the command and clears its check mark in the menu.
        setProperty("Tag", QString());
        unsetCursor();
        emit zoomWindowEnded();
        // a band of at most one drawing unit is a click: the view stays
        if (std::abs(bandEnd_.x - bandStart_.x) <= 1 && std::abs(bandEnd_.y - bandStart_.y) <= 1) {
            update();
            return;
        }
        ShellState& sh = shell();
        const double f = PELORAGraphicClass::AdjustmentFactor();
        auto n = [](double v) { return static_cast<int32_t>(std::nearbyint(v)); };
        // The band becomes the new view: its sides are the extents and its lower left corner, the
        // smaller x and y, is the origin. Taking absolute values and minima lets the user drag in
        // whichever direction. The isotropic mapping then keeps the page's proportions if the band
        // has another shape than the window.
        sh.ViewSizeX = n(f * std::abs(bandStart_.x - bandEnd_.x));
        sh.ViewSizeY = n(f * std::abs(bandStart_.y - bandEnd_.y));
        sh.ViewOrgX = n(f * std::min(bandStart_.x, bandEnd_.x));
        sh.ViewOrgY = n(f * std::min(bandStart_.y, bandEnd_.y));
        const PageGeometry& pg = sh.Page;
        // Brings the bars to the new origin by the reverse of the formula in scrolled(). With a
        // page from 0 to 20 wide and the origin at 500 drawing units the value is 500 * 10 / 20 =
        // 250, and scrolled() would turn 250 back into 500. The conditions keep the divisors from
        // being 0.
        if (f > 0 && pg.PageRight != pg.PageLeft && pg.PageTop != pg.PageBottom)
            setScrollValues(n((sh.ViewOrgX / f - pg.PageLeft * 100.0) * 10 / (pg.PageRight - pg.PageLeft)),
                            n((pg.PageBottom * 100.0 - sh.ViewOrgY / f) * 10 / (pg.PageTop - pg.PageBottom)));
        emit viewChanged();
        return;
    }
    if (event->button() == Qt::RightButton) emit contextMenuWanted(event->globalPosition().toPoint());
}

// ---- the main window ----

MDIGraphic::MDIGraphic(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MDIGraphic");
    setWindowTitle(q(kProgramTitle));
    StBGraphic = new QStatusBar(this);
    StBGraphic->setObjectName("StBGraphic");
    setStatusBar(StBGraphic);
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(171, 171, 171));
    setCentralWidget(mdi_);
    // Created without a parent; addSubWindow below wraps it in a sub-window that owns it from then
    // on.
    frmGraphiK = new FrmGraphiK;
    connect(frmGraphiK, &FrmGraphiK::doubleClicked, this, [this](const QPoint& pixel) { GraphicEdit(pixel); });
    connect(frmGraphiK, &FrmGraphiK::viewChanged, this, [this] { PlayPageOnWindow(); });
    connect(frmGraphiK, &FrmGraphiK::zoomWindowEnded, this, [this] { setChecked("MnuZoomWindow", false); });
    connect(frmGraphiK, &FrmGraphiK::contextMenuWanted, this, [this](const QPoint& at) { ShowContextMenu(at); });
    graphicSub_ = mdi_->addSubWindow(frmGraphiK);
    graphicSub_->setWindowTitle(q(kUntitled));
    // The page's window stays hidden until a data set is created or opened.
    graphicSub_->hide();
    CmbZoom = new QComboBox(this);
    CmbZoom->setObjectName("CmbZoom");
    for (const char* z : {"50", "75", "100", "125", "150", "175"}) CmbZoom->addItem(z);
    CmbZoom->setEditable(true);
    CmbZoom->setCurrentIndex(2);
    // PageDrawn enables the box once there is a page whose zoom can be changed.
    CmbZoom->setEnabled(false);
    CmbZoom->setFixedWidth(60);
    // a typed percentage is checked, never kept in the list
    CmbZoom->setInsertPolicy(QComboBox::NoInsert);
    // activated comes from the user's choice alone. Setting the index or the text from the
    // program, as showZoomPercent does, does not raise it, so showing a percentage cannot start
    // another zoom.
    connect(CmbZoom, qOverload<int>(&QComboBox::activated), this, [this](int) { applyZoomPercent(); });
    connect(CmbZoom->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // A typed text that is in the list already raises activated; this covers the other texts,
        // so that one Return applies the zoom once.
        if (CmbZoom->findText(CmbZoom->currentText()) < 0) applyZoomPercent();
    });
    try {
        // The commands are stored as functions that look at the menu when they run, which is why
        // they can be registered before the menu exists. The saved window settings come last, when
        // the window's parts are in place.
        registerCommands();
        BuildMenus();
        ClsKalderUi::SetRightToLeft(this);
        ClsInerfaceSettingUi::GetFormSetting(*this, kProgramTitle, "Settings");
    } catch (...) {
        PELORAClass::PELORAErrorHandling();
    }
}

MDIGraphic::~MDIGraphic() {
    // ExitProgram normally has freed the page already and left 0 here. This covers a window
    // destroyed without it, and the 0 keeps the shared state from holding a dead handle.
    if (shell().PageMetafile) gdi::DeleteMetaFile(shell().PageMetafile);
    shell().PageMetafile = 0;
}

QAction* MDIGraphic::item(const std::string& key) const {
    // Menu indices start at 1; 0 or less means that the key is not in the menu, and the caller
    // gets a null pointer that it has to check where the entry may be absent.
    const int i = m_cMenu->MenuItemIndex(q(key));
    return i > 0 ? m_cMenu->entryAction(i) : nullptr;
}

bool MDIGraphic::isChecked(const std::string& key) const {
    return m_cMenu->MenuItemChecked(m_cMenu->MenuItemIndex(q(key)));
}

void MDIGraphic::setChecked(const std::string& key, bool checked) {
    m_cMenu->SetMenuItemChecked(m_cMenu->MenuItemIndex(q(key)), checked);
}

void MDIGraphic::setItemEnabled(const std::string& key, bool enabled) {
    // A key without an entry is passed over, so callers may name entries that were not built for
    // the current mode.
    if (KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(q(key)))) it->setEnabled(enabled);
}

void MDIGraphic::setItemVisible(const std::string& key, bool visible) { m_cMenu->SetMenuItemVisible(q(key), visible); }

void MDIGraphic::BuildMenus() {
    // Mode is read here once for the captions and for the separators that exist in view mode only,
    // so it has to be set before the window is constructed.
    const bool edit = state().Mode == ProgramMode::EditMode;
    m_cMenu = new KalTBar::Menu(this);
    m_cMenu->setMenuOwnerWindow(this);
    m_cMenu->setMenuPictureFile(q(shell().ProgrDir + "1616pelora.bmp"));
    KalTBar::Menu& m = *m_cMenu;
    auto add = [&m](const char* key, int parent, int icon, const char* shortcut, const std::string& caption) {
        return m.AddMenuItem(key, nullptr, parent, icon, shortcut, q(caption));
    };
    const std::string boringFile = std::string("ملف ") + "جسة";
    const int root = add("MENUBAR", 0, -1, "", kMenuBarTitle);
    const int file = add("mnuFile", root, -1, "", "&ملف");
    add("mnuNew", file, 0, "Ctrl+N", edit ? "&" + boringFile + " جديد" : "&جديد");
    add("mnuOpen", file, 1, "Ctrl+O", edit ? "&فتح " + boringFile + "..." : std::string("&فتح") + "...");
    add("mnuSave", file, 2, "Ctrl+S", edit ? "&حفظ " + boringFile : "&حفظ");
    add("mnuSaveAs", file, -1, "", edit ? "حفظ " + boringFile + " &باسم" + "..." : std::string("حفظ &باسم") + "...");
    add("MnuWMFFile", file, 3, "", std::string("ت&صدير ملف-رسومي تعريف للنوافذ") + "...");
    add("mnuFileDash", file, -1, "", "-");
    add("mnuPrintGraphic", file, 5, "Ctrl+P", cap("|1طباعة", "..."));
    add("mnuPrintInstall", file, 6, "", std::string("إ&عداد الصفحة") + "...");
    add("MnuRecentFile(0)", file, -1, "", "-");
    for (int i = 1; i <= 4; ++i) {
        // The entries for recent files are created empty and hidden to hold their place in the
        // menu; FillRecentFiles later has recent_ load the stored list.
        const int r = m.AddMenuItem(q("MnuRecentFile(" + std::to_string(i) + ")"), nullptr, file, -1, {}, " ");
        m.entryItem(r)->setVisible(false);
    }
    add("mnuFileDash2", file, -1, "", "-");
    add("mnuFileExit", file, 7, "Ctrl+Q", edit ? "ا&غلاق " + boringFile : "إن&هاء");

    const int view = add("MnuVeiw", root, -1, "", "&عرض");
    add("MnuStatusBar", view, -1, "", "شريط المعلوما&ت");
    add("MnuVeiwDash1", view, -1, "", "-");
    const int bars = add("mnu_Toolbar", view, -1, "", std::string("&") + "أشر&طة الأدوات");
    const char* topCaptions[7] = {"&ملف", "مع&طيات", "&خيارات", "ت&هيئة", "&إطار", "معطيات ر&ئيسية", "&تعليمات"};
    // These seven entries are the switches of the bars. Their check marks are what ExitProgram
    // stores and what hideDataBarsInViewMode clears.
    for (int i = 0; i < 7; ++i) m.AddMenuItem(q(barItemKey(i)), nullptr, bars, -1, {}, q(topCaptions[i]));
    add("MnuVeiwDashRestToolBar", bars, -1, "", "-");
    add("mnuResetToolbar", bars, -1, "", "إعاد&ة تعيين شريط الأدوات");

    const int data = add("mnuData", root, -1, "", "مع&طيات");
    add("mnuSoil", data, 9, "", cap("|1معطيات التربة", "..."));
    add("mnuMainSoilData", data, 10, "", cap("المعطيات الرئي|1سية للتربة", "..."));
    const int graphic = add("mnuGraphic", root, -1, "", "&رسم");
    add("mnuRedisplay", graphic, 12, "", kRedisplayCaption);
    const int option = add("Mnuoption", root, -1, "", "&خيارات");
    add("mnuPlotParameter", option, 13, "", cap("إعدادات ال|1رسم", "..."));
    add("mnuBeschriftung", option, 14, "", cap("|1إظهار القيم", "..."));
    if (!edit) add("Mnudashoption1", option, -1, "", "-");
    add("mnuScale", option, 15, "", cap("م|1قياس الرسم", "..."));
    add("mnuTitle", option, 16, "", cap("|1عنوان", "..."));
    add("MnuPageNo", option, 17, "", cap("رقم الصفح|1ة", "..."));
    if (!edit) add("MnuDashCopy", option, -1, "", "-");
    add("MnuCopyWMF", option, 18, "Ctrl+C", "&نسخ");
    const int format = add("mnuFormat", root, -1, "", "ت&هيئة");
    add("MnuLineFormat", format, 19, "", cap("|1تهيئة الخطوط", "..."));
    add("MnuPainFormat", format, 20, "", std::string("ألوان التعب&ئة") + "...");
    add("mnuOrdinate", format, 21, "", cap("أق|1صى بعد", "..."));
    add("MnudashFormat", format, -1, "", "-");
    add("mnuFontFormat", format, 22, "", cap("|1خط", "..."));
    add("mnuLegendeFormat", format, 23, "", cap("|1مفتاح", "..."));
    const int window = add("MnuWindow", root, -1, "", "&إطار");
    add("MnuZoomIn", window, 24, "", "ت&صغير");
    add("MnuZoomAus", window, 25, "", "ت&كبير");
    add("MnuZoomWindow", window, 26, "", std::string("تكبير في اطار") + "...");
    add("MnuZoom", window, 26, "", cap("|1تخصيص %", "..."));
    add("MnudashWindow", window, -1, "", "-");
    add("mnuRedraw", window, 27, "", "&كامل الصفحة");
    const int mainData = add("mnuMainData", root, -1, "", "معطيات ر&ئيسية");
    add("mnuPreferences", mainData, 30, "", cap("إعدادا|1ت", "..."));
    const int help = add("mnuHelp", root, -1, "", "&تعليمات");
    add("mnuHelpContents", help, 33, "", "&محتويات...");
    add("mnuShortDescription", help, 34, "", "&وصف مختصر لبرنامج VORNA...");
    add("mnuNewVersion", help, 35, "", "&الجديد في VORNA...");
    add("mnuHelpDash", help, -1, "", "-");
    add("mnuAbout", help, 36, "", std::string("&حول ") + kProgramTitle + "...");

    // There is no page yet to zoom, print or scale. PageDrawn enables most of these entries after
    // the first recording; the export and copy entries are not among them and stay disabled.
    for (const char* key : {"MnuZoomIn", "MnuZoomAus", "MnuZoom", "MnuZoomWindow", "mnuRedraw", "mnuPrintGraphic",
                            "mnuScale", "MnuCopyWMF", "MnuWMFFile", "mnuRedisplay"})
        setItemEnabled(key, false);

    // The bars carry the entries of their menu that have an icon.
    ProgramBars::Setup setup;
    setup.appTitle = kProgramTitle;
    setup.form = FormIndex::MDIPeloraForm;
    setup.barKeys.assign(std::begin(kToolbarKeys), std::end(kToolbarKeys));
    setup.barSettings.assign(std::begin(kBarSettings), std::end(kBarSettings));
    setup.barPositions = {-1, -1, 2, 3, 3, 3, 2};
    setup.menuBarTitle = kMenuBarTitle;
    // The lists follow the order of kToolbarKeys. The menu "mnuGraphic" has no bar of its own, so
    // its entry mnuRedisplay is added separately to the window bar, index 4, below.
    setup.barItems = {
        {"mnuNew", "mnuOpen", "mnuSave", "MnuWMFFile", "mnuPrintGraphic", "mnuPrintInstall", "mnuFileExit"},
        {"mnuSoil", "mnuMainSoilData"},
        {"mnuPlotParameter", "mnuBeschriftung", "mnuScale", "mnuTitle", "MnuPageNo", "MnuCopyWMF"},
        {"MnuLineFormat", "MnuPainFormat", "mnuOrdinate", "mnuFontFormat", "mnuLegendeFormat"},
        {"MnuZoomIn", "MnuZoomAus", "MnuZoomWindow", "MnuZoom", "mnuRedraw"},
        {"mnuPreferences"},
        {"mnuHelpContents", "mnuShortDescription", "mnuNewVersion", "mnuAbout"}};
    bars_ = new ProgramBars(this, m_cMenu, nullptr, setup);
    recent_ = std::make_unique<RecentFileItems>(*m_cMenu, kProgramTitle);
    for (int i = 0; i < 7; ++i) bars_->commandBar(i)->hWnd()->setWindowTitle(q(withoutAmpersand(topCaptions[i])));
    bars_->commandBar(4)->AddBarButtonsFromMenu(m_cMenu, "mnuRedisplay", "mnuRedisplay");
    // The zoom box takes the place of the button for "MnuZoom"; the menu entry of the same key
    // still opens the zoom dialog.
    bars_->commandBar(4)->PlaceControlInButton("MnuZoom", CmbZoom);
    // Clicks arrive as an index and are passed on by key, so the command table does not depend on
    // the order in which the entries were added.
    connect(m_cMenu, &KalTBar::Menu::Click, this,
            [this](int index) { runCommand(m_cMenu->MenuItemKey(index).toStdString()); });
}

// Hides what the current mode does not offer: edit mode loses the page output and the recent
// files, view mode loses what creates, saves or edits soil data. The effect goes beyond the menu,
// because offered() refuses hidden commands no matter where the call comes from.
void MDIGraphic::SetMenusForMode() {
    if (state().Mode == ProgramMode::EditMode) {
        for (const char* key : {"MnuWMFFile", "mnuFileDash", "mnuPrintGraphic", "mnuPrintInstall", "mnuScale",
                                "mnuTitle", "MnuPageNo", "MnuDashCopy", "MnuCopyWMF", "mnuLegendeFormat"})
            setItemVisible(key, false);
        recent_->hideAll();
    } else {
        for (const char* key : {"mnuNew", "mnuSave", "mnuSaveAs", "mnuData", "mnuMainData", "mnuMainSoilData"})
            setItemVisible(key, false);
        // Bars 1 and 5 are the two data bars, whose menus were hidden just above; their switches
        // in the list of toolbars go with them.
        setItemVisible(barItemKey(1), false);
        setItemVisible(barItemKey(5), false);
    }
}

// ---- bars ----

void MDIGraphic::CreateToolbars() { bars_->CreateToolbars(0); }

// The soil-data bars have no commands in view mode.
void MDIGraphic::hideDataBarsInViewMode() {
    // Called after both resetting the bars and reading their stored visibility, since either can
    // bring back the two bars that have nothing to offer in view mode.
    if (state().Mode != ProgramMode::ViewMode) return;
    for (int i : {1, 5}) {
        setChecked(barItemKey(i), false);
        bars_->ToggleToolbar(i);
    }
}

void MDIGraphic::ResetToolbars() {
    bars_->ResetToolbars(0);
    hideDataBarsInViewMode();
}

void MDIGraphic::ReadToolbarVisibility() {
    bars_->ReadToolbarVisibility();
    hideDataBarsInViewMode();
    setChecked("MnuStatusBar", readBool("Status Bar"));
    // The status bar follows the menu's check mark rather than the stored value itself, so the two
    // cannot differ.
    StBGraphic->setVisible(isChecked("MnuStatusBar"));
}

// ---- recent files ----

void MDIGraphic::FillRecentFiles() { recent_->load(); }

void MDIGraphic::OpenRecentFile(int n) {
    // Entry 0 is the separator above the list, not a file.
    if (n <= 0) return;
    try {
        // The question comes before the list is touched, so a cancelled question leaves both the
        // data and the list as they were.
        if (!AskSaveChanges()) return;
        const std::string path = recent_->take(n);
        if (path.empty()) return;
        shell().CompleteFileName = path;
        // Openproject reads the file from DataDir and Proda, so the full path has to be split into
        // them first.
        ClsShowDialog::SeparateFileAndDir(path, shell().DataDir, shell().Proda);
        Openproject();
    } catch (...) {
        PELORAClass::PELORAErrorHandling();
        // After a failure the entries are hidden instead of leaving a list that may not fit the
        // files any more.
        recent_->hideAll();
    }
}

// ---- commands ----

bool MDIGraphic::offered(const std::string& key) const {
    // Checks the entry and each of its parents, because hiding a menu does not mark its entries.
    // In view mode "mnuSoil" itself is not hidden, but its parent "mnuData" is, and so the command
    // is refused. Unknown keys are refused too.
    int index = m_cMenu->MenuItemIndex(q(key));
    if (index <= 0) return false;
    for (; index > 0; index = m_cMenu->parentIndex(index)) {
        const KalTBar::MenuItem* it = m_cMenu->entryItem(index);
        if (!it || !it->Visible() || !it->Enabled()) return false;
    }
    return true;
}

void MDIGraphic::registerCommands() {
    CommandTable& t = commands_;
    ShellCommands sc;
    sc.window = this;
    sc.toggleToolbar = [this](int n) { bars_->ToggleBarMenu(n); };
    sc.openRecentFile = [this](int n) { OpenRecentFile(n); };
    sc.toggleStatusBar = [this] {
        setChecked("MnuStatusBar", !isChecked("MnuStatusBar"));
        StBGraphic->setVisible(isChecked("MnuStatusBar"));
    };
    sc.resetToolbar = [this] { ResetToolbars(); };
    sc.about = [] { ClsKalderUi::ShowAbout(); };
    // The mode is asked when help is called and not when the commands are registered.
    sc.currentContentsTopic = [] { return std::string(state().Mode == ProgramMode::EditMode ? "5_11" : "pelora_titel"); };
    registerShellCommands(t, sc);

    // Export and copy of the page do nothing; their items are never offered.
    for (const char* key : {"MnuWMFFile", "MnuCopyWMF"}) t.add(key, [] {}, [] { return false; });
    t.add("mnuNew", [this] { mnuNew_Click(); });
    t.add("mnuOpen", [this] { mnuOpen_Click(); });
    t.add("mnuSave", [this] { mnuSave_Click(); });
    t.add("mnuSaveAs", [this] { mnuSaveAs_Click(); });
    t.add("mnuPrintGraphic", [this] { mnuPrintGraphic_Click(); });
    t.add("mnuPrintInstall", [this] { mnuPrintInstall_Click(); });
    t.add("mnuFileExit", [this] { close(); });
    t.add("mnuSoil", [this] { mnuSoil_Click(); });
    t.add("mnuMainSoilData", [this] { mnuMainSoilData_Click(); });
    t.add("mnuRedisplay", [this] { mnuRedisplay_Click(); });
    t.add("mnuPreferences", [this] { mnuPreferences_Click(); });
    t.add("mnuTitle", [this] {
        TitleTexts& titles = state().Titles;
        // The dialog edits the title texts in place through references; this copy is what allows a
        // real change to be told from an OK without changes. ShowTitel returns true when nothing
        // is to be taken over.
        const TitleTexts before = titles;
        if (ClsKalGraphic::ShowTitel(titles.TitelUe1, titles.TitelUe2, titles.TitelU1, titles.TitelU2,
                                     shell().ControlInitGraphic))
            return;
        if (titles.TitelUe1 != before.TitelUe1 || titles.TitelUe2 != before.TitelUe2 ||
            titles.TitelU1 != before.TitelU1 || titles.TitelU2 != before.TitelU2)
            PELORAClass::DataIsChanged = true;
        RedrawAfterDialog();
    });
    t.add("MnuPageNo", [this] {
        // The dialog works on a copy of the page number. The data set counts as changed only if
        // the text differs, while the redraw follows an accepted dialog in either case, because
        // chooseControl is set by hand here.
        std::string page = state().Titles.Seite;
        if (ClsKalGraphic::ShowPageNo(page)) return;
        if (page != state().Titles.Seite) PELORAClass::DataIsChanged = true;
        state().Titles.Seite = page;
        ClsKalder::chooseControl = true;
        RedrawAfterDialog();
    });
    // The settings dialogs of the shell's drawing state.
    const auto setting = [this](const std::function<void(SettingClass&, ShellState&)>& show) {
        return [this, show] {
            SettingClass settings;
            ClsKalder::chooseControl = false;
            show(settings, shell());
            RedrawAfterDialog();
        };
    };
    t.add("MnuLineFormat", setting([](SettingClass& s, ShellState& sh) { s.ShowLineSetting(sh.LineColor, sh.LineStyle, sh.LineThickness); }));
    t.add("MnuPainFormat", setting([](SettingClass& s, ShellState& sh) { s.ShowPaintSetting(sh.PaintColor); }));
    t.add("mnuOrdinate", setting([](SettingClass& s, ShellState& sh) { s.ShowOrdinateSetting(sh.OrdinateSettings); }));
    t.add("mnuBeschriftung", setting([](SettingClass& s, ShellState& sh) { s.ShowDisplayVal(sh.DisplayValueFlags); }));
    t.add("mnuFontFormat", setting([](SettingClass& s, ShellState& sh) {
        s.ShowFontSetting(sh.FontFace, sh.FontSize, sh.FontEscapement, sh.FontWeight, sh.FontItalic, sh.FontUnderline,
                          sh.FontStrikeOut, sh.FontColor, false);
    }));
    t.add("mnuPlotParameter", [this] {
        FrmPlotPar dialog(shell().Plot, state().Mode, unitSettings().Unit_Length1Factor, shell().FormatDim,
                          SettingsFolderForWrite(), &shell().PlotOnFile, this);
        dialog.exec();
        RedrawAfterDialog();
    });
    t.add("mnuLegendeFormat", [this] {
        FrmLegend dialog(shell().Legend, shell().LegendStartEntry, unitSettings().Unit_Length2Factor,
                         unitSettings().Unit_Length2Symb, shell().FormatDim, SettingsFolderForWrite(), this);
        dialog.exec();
        RedrawAfterDialog();
    });
    t.add("mnuScale", [this] {
        ClsKalder::chooseControl = false;
        // The old factor is compared afterwards, so entering the same scale again does not mark
        // the data as changed.
        const float before = state().DrawingScaleFactor;
        FrmScale dialog(shell().Page, state().DrawingScaleFactor, this);
        dialog.exec();
        if (dialog.model().InputChanged && state().DrawingScaleFactor != before) PELORAClass::DataIsChanged = true;
        if (ClsKalder::chooseControl && shell().ControlInitGraphic != InitGraphic::NothingDrawn) {
            // RedrawAfterDialog is not used here, since it would keep the view. A new scale
            // changes the page's extent and with it the adjustment factor's meaning for the view,
            // so the page is shown whole again.
            shell().ControlInitGraphic = InitGraphic::RedrawNewView;
            RedrawPage();
        }
    });
    // The factor acts on the extent of the view, not on the picture: 1.05 shows more of the page
    // and draws it smaller, 0.95 shows less and draws it larger. This matches the Arabic captions
    // of the two entries.
    t.add("MnuZoomIn", [this] { zoomBy(1.05); });
    t.add("MnuZoomAus", [this] { zoomBy(0.95); });
    t.add("mnuRedraw", [this] { wholePage(); });
    t.add("MnuZoom", [this] {
        if (shell().ControlInitGraphic != InitGraphic::Recorded) return;
        const ShellState& sh = shell();
        const double f = PELORAGraphicClass::AdjustmentFactor();
        if (sh.ViewSizeX == 0) return;
        // the dialog offers the zoom the box shows: a view of whole units is a hair off the percent
        const double percent = (sh.Page.PageRight - sh.Page.PageLeft) * 100 * f / sh.ViewSizeX * 100;
        float factor = static_cast<float>(roundEven(percent) / 100.0);
        // A true result means the dialog was not accepted. The check on the factor protects the
        // two divisions that follow.
        if (ClsKalGraphic::ShowZoom(factor) || factor <= 0) return;
        shell().ViewSizeX = roundEven((sh.Page.PageRight - sh.Page.PageLeft) * 100 / factor * f);
        shell().ViewSizeY = roundEven((sh.Page.PageTop - sh.Page.PageBottom) * 100 / factor * f);
        PlayPageOnWindow();
    });
    t.add("MnuZoomWindow", [this] {
        if (!shell().PageMetafile) return;
        // This only arms the view. The next left press on the page starts the band, and the
        // release or a redraw disarms it and clears the check mark.
        frmGraphiK->setProperty("Tag", "ZoomWindow");
        setChecked("MnuZoomWindow", true);
    });
}

void MDIGraphic::runCommand(const std::string& key) {
    // A command runs only where its item is offered (shown and enabled) in this mode.
    if (!offered(key)) return;
    try {
        commands_.run(key);
    } catch (...) {
        PELORAClass::PELORAErrorHandling();
    }
}

void MDIGraphic::showHelpTopic(const std::string& topic) { ClsKalderUi::ShowHelp(this, topic); }

// Returns true if the caller may go on and replace or leave the present data, false if the user
// wants to stay. It has to be called before anything of the present data set is dropped.
bool MDIGraphic::AskSaveChanges() {
    if (!PELORAClass::DataIsChanged) return true;
    const std::string title = withoutAmpersand(item("mnuFileExit")->text().toStdString());
    // View mode offers no saving, so the question has just OK and Cancel, and OK means going on
    // without the changes.
    if (state().Mode == ProgramMode::ViewMode) {
        // the page's texts are not saved in this mode: their change is lost
        const ShellState& sh = shell();
        // A data set without a project name is named by its full path instead.
        const std::string file = sh.Proda.empty() ? sh.CompleteFileName : sh.DataDir + sh.Proda + kExtension;
        const int answer = plat::msgBox("لن تحفظ التغييرات التي أجريتها على صفحة الجسات '" + file +
                                            "' في وضع العرض. هل تريد المتابعة؟",
                                        plat::vbOKCancel | kQuestion, title);
        return answer == plat::vbOK;
    }
    const int answer = plat::msgBox("هل تريد حفظ التغييرات التي أجريتها على الجسات؟", plat::vbYesNoCancel | kQuestion,
                                    title);
    if (answer == plat::vbCancel) return false;
    if (answer == plat::vbYes) mnuSave_Click();
    return true;
}

void MDIGraphic::closeEvent(QCloseEvent* event) {
    // Closing takes two passes. The first is ignored and asks the questions; when the answer is
    // yes, ExitProgram sets exited_ and calls close() again, which arrives here and is accepted.
    if (exited_) {
        event->accept();
        return;
    }
    // Ignored before anything can fail or be cancelled, so that a negative answer or an exception
    // leaves the window open.
    event->ignore();
    try {
        if (!PELORAClass::DataIsChanged) {
            // Edit mode with nothing changed closes without a question; view mode asks whether to
            // end the program.
            if (state().Mode == ProgramMode::EditMode) return ExitProgram();
            if (askToEndProgram()) ExitProgram();
            return;
        }
        if (AskSaveChanges()) ExitProgram();
    } catch (...) {
    }
}

// Frees the drawing handles, stores the window's settings and closes for good. The steps are
// separated from one another, so that a failure in one does not keep the remaining ones from
// running or the program from ending.
void MDIGraphic::ExitProgram() {
    auto quiet = [](const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
        }
    };
    quiet([] {
        if (ClsKalGraphic::Texthand_Object) gdi::DeleteObject(ClsKalGraphic::Texthand_Object);
        // Set to 0 after deletion, here and for the page below, so the destructor does not delete
        // the same handle again.
        ClsKalGraphic::Texthand_Object = 0;
        if (shell().PageMetafile) gdi::DeleteMetaFile(shell().PageMetafile);
        shell().PageMetafile = 0;
    });
    const bool view = state().Mode == ProgramMode::ViewMode;
    SettingsSaves saves;  // a settings file that cannot be written is said once, naming it
    for (int i = 0; i < 7; ++i) {
        // In view mode the check marks of the two data bars were cleared by the program, not by
        // the user. Storing them would switch these bars off in the next edit session.
        if (view && (i == 1 || i == 5)) continue;
        saves.attempt([&] { ClsKalder::SavePrivateSetting(kProgramTitle, "Settings", kBarSettings[i], isChecked(barItemKey(i))); });
    }
    saves.attempt([&] { ClsKalder::SavePrivateSetting(kProgramTitle, "Settings", "Status Bar", isChecked("MnuStatusBar")); });
    saves.attempt([&] { ClsInerfaceSettingUi::SaveFormSetting(*this, kProgramTitle, "Settings"); });
    saves.attempt([&] { ClsInerfaceSettingUi::SaveTbarSetting(bars_->containers(), FormIndex::MDIPeloraForm); });
    saves.report();
    quiet([] { ClsKalder::CloseHelpProg(); });
    // Must be set before close(), which calls closeEvent again; otherwise the questions would
    // start over.
    exited_ = true;
    close();
    QApplication::quit();
}

void MDIGraphic::mnuNew_Click() {
    if (!AskSaveChanges()) return;
    if (shell().PageMetafile) gdi::DeleteMetaFile(shell().PageMetafile);
    // The handle is cleared before the window is shown, because processEvents below lets it paint:
    // render() then gives a white page instead of replaying a deleted metafile.
    shell().PageMetafile = 0;
    graphicSub_->show();
    graphicSub_->showMaximized();
    QApplication::processEvents();
    auto& s = state();
    // A factor of 0 means not chosen yet and makes RedrawPage call SetAutomaticScale for the new
    // data set.
    s.DrawingScaleFactor = 0;
    // A new data set starts from the default soil file. If that is missing, the user is told so
    // and can choose another in the preferences before MakeNewDataSet runs.
    if (ClsKalder::FileNotExist(s.DefaultSoilFile + kExtension, true)) {
        plat::msgBox("ملف معطيات التربة الافتراضي غير موجود!",
                     plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "خطأ");
        mnuPreferences_Click();
    }
    BasMain::MakeNewDataSet();
    // Cleared after the new set is made, so that a fresh set the user has not touched does not
    // raise the question about saving.
    PELORAClass::DataIsChanged = false;
    if (QAction* redisplay = item("mnuRedisplay"); redisplay && !s.RedisplayCaption.empty())
        redisplay->setText(q(s.RedisplayCaption));
    // the boring-section command chooses the borings (its dialog for several) and draws
    mnuRedisplay_Click();
}

void MDIGraphic::mnuOpen_Click() {
    try {
        if (!AskSaveChanges()) return;
        ClsShowDialog dialogs;
        ShellState& sh = shell();
        std::vector<std::string> filters{std::string("*") + kExtension};
        std::string full, dir = sh.DataDir, name = sh.Proda;
        // The dialog fills the local names, and the shell takes them over only after it was
        // confirmed; a cancelled dialog leaves the open project as it is.
        if (dialogs.ShowOpenDialog(this, full, sh.DataDir, dir, name, filters).cancelled()) return;
        sh.CompleteFileName = full;
        sh.DataDir = dir;
        sh.Proda = name;
        Openproject();
    } catch (...) {
        PELORAClass::PELORAErrorHandling();
    }
}

void MDIGraphic::mnuSave_Click() {
    try {
        ShellState& sh = shell();
        // Without a project name there is no file to write to, and the user is asked for one.
        if (sh.Proda.empty()) return mnuSaveAs_Click();
        // The changed mark is cleared only if the writing reports success, so after a failed save
        // the user is still asked before the data is dropped.
        if (BasMain::WriteBoringData(sh.DataDir, sh.Proda, PELORAClass::DataIsChanged))
            PELORAClass::DataIsChanged = false;
    } catch (...) {
    }
}

void MDIGraphic::mnuSaveAs_Click() {
    try {
        ShellState& sh = shell();
        ClsShowDialog dialogs;
        // The save dialog takes the extension without its first character, the open dialog takes a
        // pattern: an extension ".xyz" is passed as "xyz" here and as "*.xyz" in mnuOpen_Click.
        std::vector<std::string> filters{std::string(kExtension).substr(1)};
        std::string full = sh.CompleteFileName, dir, name = sh.Proda;
        // dir and name are not copied into the shell afterwards, so a later plain save still goes
        // to the project's own file.
        if (dialogs.ShowSaveFile(this, full, sh.DataDir, dir, name, filters).cancelled()) return;
        ClsKalder::TextInf = "معطيات التربة";
        // The copy stays a copy: the program goes on editing the project's file.
        BasMain::WriteBoringData(dir, name, PELORAClass::DataIsChanged);
    } catch (...) {
    }
}

void MDIGraphic::mnuPrintGraphic_Click() {
    ShellState& sh = shell();
    ClsShowDialog dialogs;
    // a file of its own beside the project, apart from the graphics program's page of the project
    const std::string pdf = sh.Proda.empty() ? std::string() : sh.DataDir + sh.Proda + "_borings.pdf";
    if (dialogs.ShowPrinterDialog(this, sh.Printer, kProgramTitle, sh.MinMargin, sh.Margin, pdf).cancelled()) return;
    // Printing replays the recorded metafile, so both a chosen printer and a recorded page are
    // needed.
    if (!sh.Printer || !sh.PageMetafile) return;
    // A drawing larger than the paper would be cut: said before printing, with the paper it needs.
    float vert = 0, horz = 0;
    dialogs.GetPaperSize(sh.Printer, sh.Margin, vert, horz);
    // The sizes start at 0 and stay there if the paper is not known, in which case the check is
    // left out. The order changes between the calls: GetPaperSize fills height then width, cutBy
    // takes width then height.
    if (vert > 0 && horz > 0 && sh.Drawn.Need.cutBy(horz, vert)) {
        // Rounded up, so that the paper named in the message is large enough: a need of 297.2 mm
        // is given as 298.
        auto mm = [](float v) { return std::to_string(static_cast<long>(std::ceil(v))); };
        const std::string text =
            "رسم صفحة الجسات '" + (sh.Proda.empty() ? sh.CompleteFileName : sh.DataDir + sh.Proda + kExtension) +
            "' لا يتسع في الورقة عند مقياس الرسم 1: " + LAYOUT::ScaleNumberText(sh.Page.DrawingScale) +
            "، وستقطع أطرافه. يتطلب الرسم عند هذا المقياس ورقة لا يقل مقاسها المتاح للطباعة عن " +
            mm(sh.Drawn.Need.WidthMm) + " × " + mm(sh.Drawn.Need.HeightMm) + " مم، والمتاح في الورقة " +
            mm(horz) + " × " + mm(vert) +
            " مم: اختر ورقة أكبر أو قلل عدد الجسات المعروضة. هل تريد الطباعة على أي حال؟";
        // The second button, Cancel, is the default, so a hasty Return does not print a page with
        // its edges cut off.
        if (plat::msgBox(text, plat::vbOKCancel | plat::vbDefaultButton2 | plat::vbExclamation | plat::vbMsgBoxRight |
                                   plat::vbMsgBoxRtlReading,
                         kProgramTitle) != plat::vbOK)
            return;
    }
    if (!mayPrintOverFile(sh.Printer.get(), kProgramTitle)) return;
    std::string error;
    // A failed print is reported, never shown as done.
    const std::string job = std::string(kProgramTitle) + " (" + sh.Proda + ") - ";
    if (SendPage(sh.Printer.get(), sh.PageMetafile, sh.Page, job, &error, sh.Margin, sh.MinMargin) == SendResult::Failed)
        plat::msgBox(error, plat::vbOKOnly | plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     kProgramTitle);
}

void MDIGraphic::mnuPrintInstall_Click() {
    ShellState& sh = shell();
    ClsShowDialog dialogs;
    if (dialogs.ShowPageSetupDialog(this, sh.Printer, kProgramTitle, sh.MinMargin, sh.Margin).cancelled()) return;
    // RedrawPage reads the paper size again for the page's furniture and for an automatic scale,
    // so a changed paper requires a new recording. With nothing drawn yet, the first drawing will
    // read it anyway.
    if (sh.ControlInitGraphic != InitGraphic::NothingDrawn) {
        sh.ControlInitGraphic = InitGraphic::RedrawNewView;
        RedrawPage();
    }
}

DialogUnits MDIGraphic::dialogUnits() const { return DialogUnits::FromProgram(shell().FormatDim); }

void MDIGraphic::mnuSoil_Click() {
    auto& s = state();
    // The number of borings is kept to notice a deletion afterwards, since the dialog writes into
    // the same data set.
    const size_t before = s.Data.Borings.size();
    ClsKalder::chooseControl = false;
    FrmLayers dialog(s.Data, dialogUnits(), shell().DataDir, shell().Proda, this);
    dialog.exec();
    if (dialog.model().DialogDataChanged) PELORAClass::DataIsChanged = true;
    // The layer texts are derived from the layer data and have to be rebuilt before the redraw
    // that shows them.
    if (ClsKalder::chooseControl) BasMain::BuildAllLayerTexts();
    // The chosen group holds boring numbers. If it contains 3 and one of three borings was
    // deleted, number 3 no longer exists, so after a deletion the group is emptied and chosen anew
    // instead of being redrawn.
    if (s.Data.Borings.size() >= before) {
        RedrawAfterDialog();
    } else {
        s.ChosenBorings.clear();
        s.ChosenBoringKinds.clear();
        mnuRedisplay_Click();
    }
}

void MDIGraphic::mnuMainSoilData_Click() {
    ClsKalder::chooseControl = false;
    FrmMainSoilData dialog(state().Data, dialogUnits(), this);
    dialog.exec();
    if (dialog.model().DialogDataChanged) PELORAClass::DataIsChanged = true;
    RedrawAfterDialog();
}

void MDIGraphic::mnuPreferences_Click() {
    ClsKalder::chooseControl = false;
    FrmPreferences dialog(shell().FormatDim, state().DefaultSoilFile, kProgramTitle, shell().ProgrDir, this);
    dialog.exec();
    RedrawAfterDialog();
}

void MDIGraphic::mnuRedisplay_Click() {
    auto& s = state();
    // With one boring and no limit depths there is nothing to choose, so the group is set directly
    // to boring 1 with kind 0. Boring numbers count from 1; kind 1 stands for the limit depth, as
    // the heading in RedrawPage uses it.
    if (s.Data.Borings.size() > 1 || s.LimitDepth.LimitDepthCount > 0) {
        ClsKalder::chooseControl = false;
        FrmGroupBoring dialog(s, s.ChosenBorings, s.ChosenBoringKinds, this);
        if (dialog.filled()) dialog.exec();
    } else {
        s.ChosenBorings = {1};
        s.ChosenBoringKinds = {0};
    }
    // A new layout after OK or Cancel alike.
    shell().ControlInitGraphic = InitGraphic::RedrawNewView;
    RedrawPage();
}

// Loads the file named by DataDir and Proda and draws it. The caller has to set both names and to
// settle unsaved changes beforehand, because the data read here replaces the present set without a
// question.
void MDIGraphic::Openproject() {
    try {
        ShellState& sh = shell();
        // Reading comes first: if it throws, the steps that rename the window and delete the old
        // page are skipped.
        BasMain::ReadBoringData(sh.DataDir, sh.Proda);
        PELORAClass::DataIsChanged = false;
        // the reading chose the caption: effective depths marked or not
        if (QAction* redisplay = item("mnuRedisplay"); redisplay && !state().RedisplayCaption.empty())
            redisplay->setText(q(state().RedisplayCaption));
        // The list of recent files is offered in view mode only, so edit mode does not add to it.
        if (state().Mode != ProgramMode::EditMode) {
            recent_->putOnTop(sh.DataDir + sh.Proda + kExtension);
        }
        // A zoom window still armed for the previous page is called off, together with its check
        // mark.
        frmGraphiK->setProperty("Tag", QString());
        setChecked("MnuZoomWindow", false);
        graphicSub_->setWindowTitle(q(sh.Proda));
        graphicSub_->show();
        graphicSub_->showMaximized();
        if (sh.PageMetafile) gdi::DeleteMetaFile(sh.PageMetafile);
        sh.PageMetafile = 0;
        // Reading the file made the group boring 1 of kind 0: a new layout of it.
        sh.ControlInitGraphic = InitGraphic::RedrawNewView;
        RedrawPage();
    } catch (...) {
        PELORAClass::PELORAErrorHandling();
    }
}

void MDIGraphic::OpenProjectFromCommand(const std::string& cmd) {
    if (cmd.empty()) return;
    ClsKalder::GetTextInf(cmd);
    if (ClsKalder::FileNotExist(cmd, false)) return;
    ShellState& sh = shell();
    // A result of 0 accepts the file; the call also receives the shell's path fields, which
    // Openproject reads next.
    if (PELORAClass::IsPELORAFile(cmd, sh.CompleteFileName, sh.DataDir, sh.Proda, kExtension) != 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Openproject handles its own exceptions, so control comes back here and the wait cursor is
    // removed again.
    Openproject();
    QApplication::restoreOverrideCursor();
}

// ---- page ----

void MDIGraphic::RedrawAfterDialog() {
    // chooseControl is the dialogs' common sign that there is something to redraw. Without it, or
    // before the first drawing, the page is left alone; otherwise it is recorded again under the
    // view the user had.
    if (ClsKalder::chooseControl && shell().ControlInitGraphic != InitGraphic::NothingDrawn) {
        shell().ControlInitGraphic = InitGraphic::RedrawKeepView;
        RedrawPage();
    }
}

// Turns a double click into the matching edit: the pixel becomes a point in drawing units, FindHit
// names the part of the page there, and that part opens its dialog, an edit box or a menu command.
// It relies on sh.Drawn, filled by the last recording, so a click before the first page is
// ignored.
void MDIGraphic::GraphicEdit(const QPoint& pixel) {
    ShellState& sh = shell();
    auto& s = state();
    if (!sh.PageMetafile) return;
    try {
        const gdi::Point p = frmGraphiK->drawingPoint(pixel);
        const edit::PageModel model{&s, &sh.Page, &sh.Drawn.geo, &sh.Drawn.set, &sh.Plot, &sh.Legend,
                                    &sh.Drawn.furniture, sh.Drawn.keyRows};
        const edit::Hit hit = edit::FindHit(model, p.x, p.y);
        ClsKalder::chooseControl = false;
        auto layerDialog = [&](FrmLayers::Panel panel) {
            FrmLayers dialog(s.Data, dialogUnits(), sh.DataDir, sh.Proda, this);
            dialog.ShowPanel(panel, hit.boring, hit.layer);
            dialog.exec();
            if (dialog.model().DialogDataChanged) PELORAClass::DataIsChanged = true;
            // Changed soil properties alter the layer texts, which are rebuilt before the redraw.
            // The other two panels go straight to the redraw, which itself checks chooseControl.
            if (panel == FrmLayers::PropertiesPanel) {
                if (!ClsKalder::chooseControl) return;
                BasMain::BuildAllLayerTexts();
            }
            RedrawAfterDialog();
        };
        auto editInPlace = [&](std::string& text) {
            // The text is edited in place, over the spot where it is drawn. A false result means
            // it was accepted; chooseControl is then set by hand because no dialog did so, and
            // RedrawAfterDialog would otherwise do nothing.
            if (!ShowEditBox(frmGraphiK, frmGraphiK->pixelRect(hit.rect), text)) {
                ClsKalder::chooseControl = true;
                RedrawAfterDialog();
            }
        };
        switch (hit.target) {
        case edit::Target::None:
        case edit::Target::MissingResults:
            return;
        case edit::Target::OfficeName:
            // ShowFirma also reports an accepted dialog with false, unlike confirmed() of the
            // project dialog further down.
            if (!ClsKalder::ShowFirma(sh.Firma1, sh.Firma2)) {
                ClsKalder::chooseControl = true;
                RedrawAfterDialog();
            }
            return;
        case edit::Target::ProjectDescription: {
            ClsShowDialog dialogs;
            const TitleTexts before = s.Titles;
            if (dialogs.ShowAuf(s.Titles.Auftr, s.Titles.Datum, s.Titles.Proj).confirmed()) {
                if (s.Titles.Auftr != before.Auftr || s.Titles.Datum != before.Datum || s.Titles.Proj != before.Proj)
                    PELORAClass::DataIsChanged = true;
                ClsKalder::chooseControl = true;
                RedrawAfterDialog();
            }
            return;
        }
        case edit::Target::PageNumber:
            // Going through runCommand applies the same rules as the menu: where the mode hides
            // the command, the click has no effect.
            return runCommand("MnuPageNo");
        case edit::Target::DrawingScale:
            return runCommand("mnuScale");
        case edit::Target::FileName:
            return runCommand("mnuOpen");
        case edit::Target::Key:
            // Set before the command runs, because the command passes this value to the legend
            // dialog when creating it.
            sh.LegendStartEntry = 2;
            return runCommand("mnuLegendeFormat");
        case edit::Target::Heading: {
            std::string* lines[4] = {&s.Titles.TitelUe1, &s.Titles.TitelUe2, &s.Titles.TitelU1, &s.Titles.TitelU2};
            // hit.index counts the heading lines from 1 to 4, the array from 0.
            return editInPlace(*lines[hit.index - 1]);
        }
        case edit::Target::BoringName:
            return editInPlace(s.Data.Borings[static_cast<size_t>(hit.boring - 1)].BoringName);
        case edit::Target::LayerSymbols:
            return layerDialog(FrmLayers::SymbolsPanel);
        case edit::Target::LayerDepth:
            return layerDialog(FrmLayers::DepthPanel);
        case edit::Target::LayerProperties:
            return layerDialog(FrmLayers::PropertiesPanel);
        case edit::Target::Groundwater: {
            const auto& bor = s.Data.Borings[static_cast<size_t>(hit.boring - 1)];
            // the limit in the displayed length unit, like the field it checks
            const double limit = bor.Layers.empty() ? 0.0
                                                    : double(bor.Layers.back().LayerDepth) *
                                                          unitSettings().Unit_Length1Factor;
            FrmGroundwater dialog(GroundwaterRow{sh.Drawn.geo.SteadyStateDepth, sh.Drawn.geo.SteadyStateShown, "",
                                                 sh.Drawn.geo.SteadyStateDescription},
                                  limit, dialogUnits(), this);
            dialog.exec();
            if (dialog.model().DialogDataChanged) PELORAClass::DataIsChanged = true;
            if (ClsKalder::chooseControl) {
                // The depth is stored once for the data set, although the click was on one boring.
                s.Data.GroundwaterDepth = static_cast<float>(dialog.model().Row.Depth);
                RedrawAfterDialog();
            }
            return;
        }
        case edit::Target::MeasuringBar: {
            FrmPlotPar dialog(sh.Plot, s.Mode, unitSettings().Unit_Length1Factor, sh.FormatDim, SettingsFolderForWrite(),
                              &sh.PlotOnFile, this);
            dialog.ShowMeasuringBarOnly();
            dialog.exec();
            RedrawAfterDialog();
            return;
        }
        }
    } catch (...) {
        PELORAClass::PELORAErrorHandling();
    }
}

// Chooses the largest detail question first: how high the page is, then which scale fits that
// height on the paper, and finally the page at that scale. RedrawPage calls it when no scale is
// set, and for each drawing in edit mode.
void MDIGraphic::SetAutomaticScale() {
    ShellState& sh = shell();
    auto& s = state();
    const float font1 = sh.FontSize.size() > 1 ? sh.FontSize[1] : 2.5f;
    const float font2 = sh.FontSize.size() > 2 ? sh.FontSize[2] : 3.5f;
    // The page's height by the arrangement the drawing uses (the plain one
    // while a limit-depth file is missing: the drawing reports it).
    PageFonts fonts;
    if (sh.FontFace.size() > 2) fonts.Face1 = sh.FontFace[1];
    fonts.Size1 = font1;
    fonts.Size2 = font2;
    profile::ProfileSettings base = profile::SettingsFromDrawing(sh.FontFace, sh.FontSize, sh.LineThickness,
                                                                 sh.OrdinateSettings, sh.DisplayValueFlags);
    const profile::ProfileSettings set =
        PageProfileSettings(s, fonts, sh.FormatDim, unitSettings().Unit_Length1Factor, unitSettings().Unit_Length1Symb,
                            sh.DataDir, sh.Proda, &base);
    bool resultsThere = true;
    // Looks for the result file of each chosen boring shown with its limit depth. One missing file
    // is enough to fall back to the plain arrangement for the whole page.
    for (size_t i = 0; i < s.ChosenBorings.size(); ++i)
        if (i < s.ChosenBoringKinds.size() && s.ChosenBoringKinds[i] != 0 && s.LimitDepth.LimitDepthCount > 0 &&
            ClsKalder::FileNotExist(profile::LimitDepthFileName(sh.DataDir, sh.Proda, s.ChosenBorings[i]), true))
            resultsThere = false;
    // Carries the name of the free function it wraps, hence the qualified call inside. It starts
    // with the plain page and replaces the edges by those of the profile arrangement if that is
    // complete. A scale of 0 or less is not usable there, and 0.1 stands in for it.
    auto ArrangeProfiles = [&](const BoringProgramState& st, float scale, float font) {
        PageGeometry page = vornaboring::ArrangeProfiles(st, scale, font);
        if (!resultsThere) return page;
        const profile::ProfileGeometry geo = profile::ArrangeProfilePage(st, sh.Plot, set, scale > 0 ? scale : 0.1f);
        if (!geo.Complete) return page;
        page.PageTop = page.DrawingTop = geo.Top;
        page.PageBottom = page.DrawingBottom = geo.Bottom;
        page.PageRight = geo.Right;
        return page;
    };
    // In the two redraw states RedrawPage has just arranged the page; here it is done for the
    // other states, so the height used below is current in both cases.
    if (sh.ControlInitGraphic <= InitGraphic::Recorded) sh.Page = ArrangeProfiles(s, s.DrawingScaleFactor, font1);
    // These sizes in millimetres apply while no printer is chosen.
    float vert = 290, horz = 210;
    ClsShowDialog dialogs;
    if (sh.Printer) dialogs.GetPaperSize(sh.Printer, sh.Margin, vert, horz);
    std::string message;
    float scale = AutomaticScaleFactor(sh.Page.PageTop, sh.Page.PageBottom, vert, font2, &message);
    if (scale <= 0) {
        // A page too small for an automatic scale is drawn at the smallest one,
        // said once for the data set; a page without a layer has nothing to fit.
        bool layers = false;
        for (const auto& b : s.Data.Borings) layers = layers || !b.Layers.empty();
        // Edit mode comes here at each redraw, so the last message is remembered and the same one
        // is not shown again.
        if (layers && message != s.LastScaleMessage)
            plat::msgBox(message, plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                         kProgramTitle);
        s.LastScaleMessage = message;
        scale = kSmallestScaleFactor;
    }
    // chosen once from the page as arranged; then arranged at the new scale
    s.DrawingScaleFactor = scale;
    // The adjustment factor shrinks as the scale grows: a scale of 0.05 gives 1, a scale of 0.1
    // gives 0.5. The view calculations all read this factor.
    PELORAGraphicClass::AdjustmentFactor(0.05f / scale);
    sh.Page = ArrangeProfiles(s, scale, font1);
}

// Records the page anew from the current data and settings and then shows it. Callers set
// ControlInitGraphic first: RedrawKeepView leaves zoom and position alone, RedrawNewView shows the
// whole page. PageDrawn sets it back to Recorded at the end.
void MDIGraphic::RedrawPage() {
    ShellState& sh = shell();
    auto& s = state();
    frmGraphiK->setProperty("Tag", QString());
    setChecked("MnuZoomWindow", false);
    // after a dialog (state 2) the view and the scroll bars stay as they are
    const bool keepView = sh.ControlInitGraphic == InitGraphic::RedrawKeepView && sh.ViewSizeX != 0 && sh.ViewSizeY != 0;
    try {
        const float font1 = sh.FontSize.size() > 1 ? sh.FontSize[1] : 2.5f;
        if (sh.ControlInitGraphic > InitGraphic::Recorded) sh.Page = ArrangeProfiles(s, s.DrawingScaleFactor, font1);
        if (s.DrawingScaleFactor <= 0 || s.Mode == ProgramMode::EditMode) SetAutomaticScale();
        // The sub-heading follows the chosen kinds: 0 and 0 give the boring section, 0 and 1 give
        // section and effective depth, 1 alone gives the effective depth. It is set for a new
        // layout only, so a heading the user has edited survives the redraws after dialogs.
        if (sh.ControlInitGraphic == InitGraphic::RedrawNewView && s.Mode == ProgramMode::ViewMode) {
            bool section = false, limit = false;
            for (size_t i = 0; i < s.ChosenBoringKinds.size(); ++i) (s.ChosenBoringKinds[i] == 1 ? limit : section) = true;
            if (s.LimitDepth.LimitDepthCount < 1 || (section && !limit)) s.Titles.TitelU1 = "قطاع الجسات";
            else if (section && limit) s.Titles.TitelU1 = "قطاع الجسات/ العمق الفعال";
            else s.Titles.TitelU1 = "العمق الفعال";
        }
        PageFonts fonts;
        if (sh.FontFace.size() > 2) {
            fonts.Face1 = sh.FontFace[1];
            fonts.Face2 = sh.FontFace[2];
        }
        fonts.Size1 = font1;
        fonts.Size2 = sh.FontSize.size() > 2 ? sh.FontSize[2] : 3.5f;
        if (sh.PageMetafile) gdi::DeleteMetaFile(sh.PageMetafile);
        LAYOUT::PageFurniture furniture;
        // Fonts are numbered from 1 to 4, and entry 0 is left out. The shell's lists may be
        // shorter than that; a missing entry, an empty face or a size of 0 keeps the default of
        // PageFurniture.
        for (int f = 1; f <= 4; ++f) {
            auto& fs = furniture.Fonts[static_cast<size_t>(f)];
            const auto at = static_cast<size_t>(f);
            if (at < sh.FontFace.size() && !sh.FontFace[at].empty()) fs.Face = sh.FontFace[at];
            if (at < sh.FontSize.size() && sh.FontSize[at] > 0) fs.Size = sh.FontSize[at];
            if (at < sh.FontEscapement.size()) fs.Escapement = sh.FontEscapement[at];
            if (at < sh.FontWeight.size()) fs.Weight = sh.FontWeight[at];
            if (at < sh.FontColor.size()) fs.Color = sh.FontColor[at];
            if (at < sh.FontItalic.size()) fs.Italic = sh.FontItalic[at];
            if (at < sh.FontUnderline.size()) fs.Underline = sh.FontUnderline[at];
            if (at < sh.FontStrikeOut.size()) fs.StrikeOut = sh.FontStrikeOut[at];
        }
        for (size_t i = 1; i < furniture.ThicknessLine.size() && i < sh.LineThickness.size(); ++i)
            furniture.ThicknessLine[i] = sh.LineThickness[i];
        furniture.Firma1 = sh.Firma1;
        furniture.Firma2 = sh.Firma2;
        furniture.FileName = sh.Proda;
        furniture.DataDir = sh.DataDir;
        furniture.Proda = sh.Proda;
        {
            float vert = 290, horz = 210;
            ClsShowDialog dialogs;
            // The paper's printable size goes into the furniture, with 210 by 290 mm while no
            // printer is chosen.
            if (sh.Printer) dialogs.GetPaperSize(sh.Printer, sh.Margin, vert, horz);
            furniture.PaperWidthMm = horz;
            furniture.PaperHeightMm = vert;
        }
        profile::ProfileSettings settings = profile::SettingsFromDrawing(
            sh.FontFace, sh.FontSize, sh.LineThickness, sh.OrdinateSettings, sh.DisplayValueFlags);
        settings.Colours = {sh.LineColor, sh.LineStyle, sh.PaintColor, sh.LineThickness};
        // Besides the metafile this fills sh.Drawn, which later serves GraphicEdit for finding
        // what was hit and the print command for the paper the drawing needs. Page and sh.Drawn
        // therefore belong to the same recording.
        sh.PageMetafile =
            RecordProfilePage(s, sh.Page, fonts, sh.Plot, sh.Legend, sh.FormatDim, unitSettings().Unit_Length1Factor,
                              unitSettings().Unit_Length1Symb, furniture, &settings, &sh.Drawn);
        PageDrawn(keepView);
    } catch (...) {
        PELORAClass::PELORAErrorHandling();
    }
}

void MDIGraphic::PageDrawn(bool keepView) {
    ShellState& sh = shell();
    // Set before the view is shown, because wholePage, like zooming and scrolling, does nothing in
    // another state.
    sh.ControlInitGraphic = InitGraphic::Recorded;
    for (const char* key : {"MnuZoomIn", "MnuZoomAus", "MnuZoom", "MnuZoomWindow", "mnuRedraw", "mnuRedisplay"})
        setItemEnabled(key, true);
    CmbZoom->setEnabled(true);
    setItemVisible("mnuGraphic", true);
    // Printing and the drawing scale belong to view mode; edit mode hides both and chooses its
    // scale automatically.
    if (state().Mode != ProgramMode::EditMode) {
        setItemEnabled("mnuPrintGraphic", true);
        setItemEnabled("mnuScale", true);
    }
    if (keepView) PlayPageOnWindow();
    else wholePage();
}

void MDIGraphic::wholePage() {
    ShellState& sh = shell();
    if (sh.ControlInitGraphic != InitGraphic::Recorded) return;
    const double f = PELORAGraphicClass::AdjustmentFactor();
    // The view becomes exactly the page: for a page from 0 to 21 wide and a factor of 1 the extent
    // is 2100 and the origin 0, which is shown as 100 percent.
    sh.ViewSizeX = roundEven((sh.Page.PageRight - sh.Page.PageLeft) * 100 * f);
    sh.ViewSizeY = roundEven((sh.Page.PageTop - sh.Page.PageBottom) * 100 * f);
    sh.ViewOrgX = roundEven(sh.Page.PageLeft * 100 * f);
    sh.ViewOrgY = roundEven(sh.Page.PageBottom * 100 * f);
    // Position 0 on both bars is by definition the page's left and bottom edge, the origin set
    // above.
    frmGraphiK->setScrollValues(0, 0);
    PlayPageOnWindow();
}

void MDIGraphic::ShowContextMenu(const QPoint& global) {
    const QPoint at = mapFromGlobal(global);
    // The page's context menu is the options menu itself, opened at the mouse, so it follows the
    // same visibility and enabling as the menu bar.
    m_cMenu->ShowMenuPopup(at.x(), at.y(), m_cMenu->MenuItemIndex(q("Mnuoption")));
}

void MDIGraphic::contextMenuEvent(QContextMenuEvent* event) { ShowContextMenu(event->globalPos()); }

void MDIGraphic::zoomBy(double factor) {
    ShellState& sh = shell();
    if (sh.ControlInitGraphic != InitGraphic::Recorded) return;
    // The origin is left alone, so the lower left corner of the view stays in place while the rest
    // grows or shrinks around it.
    sh.ViewSizeX = roundEven(sh.ViewSizeX * factor);
    sh.ViewSizeY = roundEven(sh.ViewSizeY * factor);
    PlayPageOnWindow();
}

void MDIGraphic::applyZoomPercent() {
    ShellState& sh = shell();
    // a whole percentage from 1 to 32000; refused, the box shows the zoom again
    KalderTextValue typed(CmbZoom->currentText().toStdString(), "CmbZoom");
    // InputType returns true when it refuses the text, and the box then goes back to the zoom
    // really in use.
    if (ClsKalder::InputType(typed, InputTypeMode::InputInteger, 32000, 0.1, "تخصيص %")) {
        showZoomPercent();
        return;
    }
    if (sh.ControlInitGraphic != InitGraphic::Recorded) return;
    // The number is read with the decimal character of the system's setting; a text that still
    // cannot be read counts as 100.
    const char sep = ClsKalder::DecimalSystem() == SystemType::SystemComma ? ',' : '.';
    const double percent = std::round(BasGlobal::ParseLocaleNumber(typed.text(), sep).value_or(100));
    const double f = PELORAGraphicClass::AdjustmentFactor();
    // At 200 percent the view covers half the page in each direction: 2000 units become 2000 * 100
    // / 200 = 1000. showZoomPercent calculates the same relation backwards.
    sh.ViewSizeX = roundEven((sh.Page.PageRight - sh.Page.PageLeft) * 100 * f * 100 / percent);
    sh.ViewSizeY = roundEven((sh.Page.PageTop - sh.Page.PageBottom) * 100 * f * 100 / percent);
    PlayPageOnWindow();
}

void MDIGraphic::showZoomPercent() {
    ShellState& sh = shell();
    const double f = PELORAGraphicClass::AdjustmentFactor();
    // An extent of 0 exists before the first drawing and cannot be divided by; the box then keeps
    // its text.
    if (sh.ViewSizeX != 0) {
        const double percent = (sh.Page.PageRight - sh.Page.PageLeft) * 100 * f / sh.ViewSizeX * 100;
        CmbZoom->setEditText(QString::fromStdString(std::to_string(static_cast<long long>(roundEven(percent)))));
    }
}

// The common end of each zoom, scroll and redraw. The percentage is worked out from the view
// itself, so the box is right however the view was changed, and update() schedules the paint that
// replays the metafile.
void MDIGraphic::PlayPageOnWindow() {
    showZoomPercent();
    frmGraphiK->update();
}

}  // namespace vornaboring
