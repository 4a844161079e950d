#include "graphics/gui/mdi_graphic.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <functional>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "analysis/drawing/vorna_graphic_class.h"
#include "analysis/services/vorna_class.h"
#include "common/core/settings_saves.h"
#include "common/core/cls_inerface_setting.h"
#include "common/core/cls_kalder.h"
#include "platform/core/vb_number.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/init_graphic_state.h"
#include "common/drawing/instan_graphic.h"
#include "common/drawing/page_print.h"
#include "common/drawing/print_file.h"
#include "common/drawing/setting_class.h"
#include "common/ui/interface_layout.h"
#include "common/ui/program_bars.h"
#include "files/archive/project_archive.h"
#include "graphics/gui/frm_choose_plane.h"
#include "graphics/gui/graphic_dialog_hooks.h"
#include "graphics/core/boring_command.h"
#include "graphics/core/choice_lists.h"
#include "graphics/core/graphic_availability.h"
#include "graphics/core/graphic_kinds.h"
#include "graphics/core/node_values.h"
#include "platform/automation/auto_value.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "files/codecs/method_files.h"
#include "platform/core/paths.h"
#include "platform/core/program_locator.h"
#include "platform/core/vb_error.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"
#include "section_range/core/cls_section_lib.h"
#include "section_range/gui/frm_section_rang.h"

namespace graphics {

namespace {

constexpr const char* kTitle = "VORNA-رسومات";
constexpr const char* kUntitled = "بدون عنوان";
constexpr int kMessageStyle = plat::vbOKOnly | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

QString q(const std::string& s) { return QString::fromStdString(s); }

const char* const kToolbarKeys[6] = {"mnuFile", "mnuGraphic", "Mnuoption", "mnuFormat", "MnuWindow", "mnuHelp"};
const char* const kBarSettings[6] = {"File Bar", "Graphic Bar", "Option Bar", "Format Bar", "Window Bar", "Help Bar"};

std::string barItemKey(int i) { return "MnuVeiwToolBar(" + std::to_string(i) + ")"; }

// A bar's visibility key under "Settings"; true when missing.
bool readBarSetting(const char* key) {
    const std::string t = ClsKalder::GetPrivateSettingText(kTitle, "Settings", key, "1");
    return !(t == "0" || t == "False" || t == "false");
}

std::string menuCaption(const std::string& stored, bool dots) {
    return ClsKalder::ResolveString(stored, {"|1", "&"}) + (dots ? "..." : "");
}

struct MenuRow {
    const char* key;
    const char* parent;
    std::string caption;
    bool dots;
    const char* shortcut;
    int image;
    bool off;
};

// The caption of Draw menu entry 3 carries the plane text of the project,
// behind the words as in the list caption ("result values in plan").
std::string valuesCaption(const std::string& planeText) { return "&قيم النتائج" + planeText; }
// At load no project is open: its plane text, put before the words, is empty;
// opening a project renews the caption with the plane text behind them.
std::string valuesCaptionAtLoad() {
    const std::string noPlaneYet;
    return noPlaneYet + "&قيم النتائج";
}

}  // namespace

// The suffix of a picture's file name: the result's symbol, a reinforcement
// symbol "As,topx" written "Astopx".
std::string symbolForFile(const std::string& symbol) {
    if (symbol.rfind("As,t", 0) == 0 || symbol.rfind("As,b", 0) == 0) return "As" + symbol.substr(3);
    return symbol;
}

namespace {

// The common choice dialogs count their texts from 1 (entry 0 unused) and may
// empty the list; the shell's lists count from 0. The chosen 0-based index, or
// -1 when cancelled.
int chooseOne(const std::string& caption, const std::vector<std::string>& opts, const std::string& preset) {
    if (opts.empty()) return -1;
    std::vector<std::string> texts{std::string()};
    texts.insert(texts.end(), opts.begin(), opts.end());
    std::string chosen = preset;
    if (ClsKalder::ShowMenuView(caption, texts, chosen)) return -1;
    const auto it = std::find(opts.begin(), opts.end(), chosen);
    return it == opts.end() ? -1 : static_cast<int>(it - opts.begin());
}

// The ticked texts of a check list, in the list's order; false when cancelled.
bool chooseSome(const std::string& caption, const std::string& label, const std::vector<std::string>& opts,
                std::vector<std::string>& ticked) {
    std::vector<std::string> texts{std::string()}, chosen{std::string()};
    texts.insert(texts.end(), opts.begin(), opts.end());
    chosen.insert(chosen.end(), ticked.begin(), ticked.end());
    if (ClsKalder::ShowGroupList(caption, label, texts, chosen)) return false;
    ticked.clear();
    for (size_t i = 1; i < chosen.size(); ++i)
        if (std::find(opts.begin(), opts.end(), chosen[i]) != opts.end()) ticked.push_back(chosen[i]);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- graphic window

FrmGraphiK::FrmGraphiK(MDIGraphic& main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName("frmGraphiK");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(300, 200);
    setMouseTracking(true);
    HSbgrh = new QScrollBar(Qt::Horizontal, this);
    VSbgrh = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* b : {HSbgrh, VSbgrh}) {
        b->setRange(-1000, 1000);
        b->setSingleStep(10);
        b->setPageStep(50);
        b->setValue(0);
        b->setLayoutDirection(Qt::LeftToRight);
    }
    HSbgrh->setObjectName("HSbgrh");
    VSbgrh->setObjectName("VSbgrh");
    connect(HSbgrh, &QScrollBar::valueChanged, this, [this](int v) {
        if (main_.ControlInitGraphic != InitGraphic::Recorded) return;
        scrollHorizontal(main_.view, VORNAGraphicClass::AdjustmentFactor(), v);
        main_.ShowMetafile();
    });
    connect(VSbgrh, &QScrollBar::valueChanged, this, [this](int v) {
        if (main_.ControlInitGraphic != InitGraphic::Recorded) return;
        scrollVertical(main_.view, VORNAGraphicClass::AdjustmentFactor(), v);
        main_.ShowMetafile();
    });
}

QRect FrmGraphiK::viewRect() const { return QRect(0, 0, std::max(1, width() - 18), std::max(1, height() - 16)); }

QImage FrmGraphiK::render() const {
    const QRect r = viewRect();
    QImage img(r.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    const ViewState& v = main_.view;
    if (!v.MetafileHandle || main_.ControlInitGraphic != InitGraphic::Recorded) return img;
    const gdi::HDC dc = gdi::CreateImageDC(&img);
    setReplayMapping(dc, v, r.width(), r.height());
    gdi::PlayMetaFile(dc, v.MetafileHandle);
    gdi::GdiFlush(dc);
    gdi::DeleteDC(dc);
    return img;
}

gdi::Point FrmGraphiK::drawingPoint(const QPoint& p) const {
    const QRect r = viewRect();
    return pixelToDrawing(main_.view, VORNAGraphicClass::AdjustmentFactor(), r.width(), r.height(), p.x(), p.y());
}

QPoint FrmGraphiK::pixelOf(float x, float y) const {
    const QRect r = viewRect();
    const ViewState& v = main_.view;
    const double af = VORNAGraphicClass::AdjustmentFactor();
    const double s = std::min(std::max(1, r.width() - 25) / static_cast<double>(std::max(1, v.ViewWidth)),
                              std::max(1, r.height() - 25) / static_cast<double>(std::max(1, v.ViewHeight)));
    const double lx = x * 100 * af, ly = y * 100 * af;
    return QPoint(static_cast<int>(std::lround(5 + (lx - v.ViewOriginX) * s)),
                  static_cast<int>(std::lround((r.height() - 20) - (ly - v.ViewOriginY) * s)));
}

void FrmGraphiK::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.drawImage(0, 0, render());
    if (rubber_) {
        p.setPen(QPen(Qt::black, 0, Qt::DashLine));
        if (Tag == "StartSectionPoint") p.drawLine(startPixel_, currentPixel_);
        else p.drawRect(QRect(startPixel_, currentPixel_).normalized());
    }
}

void FrmGraphiK::resizeEvent(QResizeEvent*) {
    HSbgrh->setGeometry(0, height() - 16, std::max(1, width() - 18), 16);
    VSbgrh->setGeometry(width() - 18, 0, 18, std::max(1, height() - 16));
}

void FrmGraphiK::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (Tag == "ZoomWindow" || Tag == "ZoomSection") {
        start_ = drawingPoint(e->pos());
        startPixel_ = currentPixel_ = e->pos();
        rubber_ = true;
        Tag = Tag == "ZoomWindow" ? "Startpostion" : "StartSection";
    }
}

void FrmGraphiK::mouseMoveEvent(QMouseEvent* e) {
    main_.showCursorPosition(main_.view.MetafileHandle && main_.ControlInitGraphic == InitGraphic::Recorded
                                 ? cursorPositionText(drawingPoint(e->pos()), main_.state.ChosenPlane)
                                 : std::string());
    if (Tag == "ZoomWindow" || Tag == "Startpostion") setCursor(Qt::SizeAllCursor);
    else if (Tag == "ZoomSection" || Tag == "InclineSection" || Tag == "StartSection" || Tag == "StartSectionPoint")
        setCursor(Qt::CrossCursor);
    if (rubber_) {
        currentPixel_ = e->pos();
        update();
    }
}

void FrmGraphiK::mouseReleaseEvent(QMouseEvent* e) {
    if (Tag == "Startpostion" || Tag == "StartSection") {
        rubber_ = false;
        const bool family = Tag == "StartSection";
        if (!family) main_.endZoomWindow();
        Tag.clear();
        unsetCursor();
        const gdi::Point end = drawingPoint(e->pos());
        if (family) {
            // the family of sections lies in the rectangle: sent, the view stays
            update();
            if (std::abs(end.x - start_.x) > 1 || std::abs(end.y - start_.y) > 1) main_.pickedFamily(start_, end);
            else main_.setStatusText({});
            return;
        }
        int32_t h = 0, v = 0;
        if (zoomToRectangle(main_.view, VORNAGraphicClass::AdjustmentFactor(), start_, end, h, v)) {
            const QSignalBlocker bh(HSbgrh), bv(VSbgrh);
            HSbgrh->setValue(std::clamp(h, -1000, 1000));
            VSbgrh->setValue(std::clamp(v, -1000, 1000));
        }
        main_.ShowMetafile();
        return;
    }
    if (e->button() == Qt::RightButton) {
        main_.showOptionsPopup(mapTo(&main_, e->pos()));
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    if (Tag == "InclineSection") {
        start_ = drawingPoint(e->pos());
        startPixel_ = currentPixel_ = e->pos();
        rubber_ = true;
        Tag = "StartSectionPoint";
    } else if (Tag == "StartSectionPoint") {
        rubber_ = false;
        Tag.clear();
        unsetCursor();
        const gdi::Point end = drawingPoint(e->pos());
        update();
        main_.pickedSection(start_, end);
    }
}

bool FrmGraphiK::leaveMouseMode() {
    const bool zoom = Tag == "ZoomWindow" || Tag == "Startpostion";
    const bool section =
        Tag == "ZoomSection" || Tag == "StartSection" || Tag == "InclineSection" || Tag == "StartSectionPoint";
    if (!zoom && !section) return false;
    rubber_ = false;
    Tag.clear();
    unsetCursor();
    update();
    if (zoom) main_.endZoomWindow();
    else main_.setStatusText({});  // the prompt for the section goes with its mode
    return true;
}

void FrmGraphiK::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && leaveMouseMode()) return;
    QWidget::keyPressEvent(e);
}

void FrmGraphiK::contextMenuEvent(QContextMenuEvent* e) {
    if (e->reason() == QContextMenuEvent::Mouse) {
        e->accept();  // the release opens it, a drag not at all
        return;
    }
    e->ignore();
}

void FrmGraphiK::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!main_.view.MetafileHandle || e->button() != Qt::LeftButton) return;
    main_.doubleClicked(drawingPoint(e->pos()));
}

// ---------------------------------------------------------------- main window

MDIGraphic::MDIGraphic(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MDIGraphic");
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(q(std::string(kTitle) + " - [" + kUntitled + "]"));
    StBGraphic = new QStatusBar(this);
    StBGraphic->setObjectName("StBGraphic");
    setStatusBar(StBGraphic);
    // The cursor's place on the slab, in the user's length unit.
    lblCursorPosition = new QLabel(StBGraphic);
    lblCursorPosition->setObjectName("lblCursorPosition");
    StBGraphic->addPermanentWidget(lblCursorPosition);
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(171, 171, 171));
    setCentralWidget(mdi_);
    frmGraphiK = new FrmGraphiK(*this);
    graphicSub_ = mdi_->addSubWindow(frmGraphiK, Qt::FramelessWindowHint);
    graphicSub_->setWindowTitle(q(kUntitled));
    graphicSub_->hide();
    CmbZoom = new QComboBox(this);
    CmbZoom->setObjectName("CmbZoom");
    for (const char* z : {"50", "75", "100", "125", "150", "175"}) CmbZoom->addItem(z);
    CmbZoom->setEditable(true);
    CmbZoom->setCurrentText("100");
    CmbZoom->setEnabled(false);
    CmbZoom->setFixedWidth(70);
    connect(CmbZoom, qOverload<int>(&QComboBox::activated), this, [this](int) { ApplyZoomPercent(); });
    CmbZoom->setInsertPolicy(QComboBox::NoInsert);
    // Enter zooms to any typed percentage, also one that is not in the list.
    connect(CmbZoom->lineEdit(), &QLineEdit::returnPressed, this, [this] { ApplyZoomPercent(); });
    registerCommands();
    BuildMenus();
    // The right button on the frame's free area opens the Options menu.
    mdi_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mdi_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showOptionsPopup(mdi_->mapTo(this, at)); });
    CreateToolbars();
    ReadToolbarVisibility();
    readDrawingSettings();
    page.PaperHeight = 190;
    page.PaperWidth = 277;
    resize(1200, 800);
    RefreshPrinterInfo();
    try {
        ClsInerfaceSettingUi::GetFormSetting(*this, kTitle, "Settings");
    } catch (...) {
        reportError();
    }
}

void MDIGraphic::RefreshPrinterInfo() {
    ClsKalder::TextInf = "تحديث معلومات الطابعة";
    ClsKalder::StatusWait(0);
    ClsShowDialog().CreatePrinterDevice(printer, kTitle, MinMargin, Margin);
    ClsKalder::StatusClear();
}

void MDIGraphic::readDrawingSettings() {
    DrawingSettings& d = drawingSettings();
    const VORNAPrograms keep = ClsKalder::VORNAProg;
    ClsKalder::VORNAProg = VORNAPrograms::VORNAGraphic;
    try {
        auto count = [](SettingKind k, int32_t least) {
            return std::max(least, SettingClass::NamedItemCount(k, VORNAPrograms::VORNAGraphic));
        };
        sizeDrawingSettings(d, count(SettingKind::Line, 35), count(SettingKind::Paint, 39),
                            count(SettingKind::Ordinate, 1), count(SettingKind::Display, 18),
                            count(SettingKind::Font, 4));
        SettingClass s;
        s.ReadPaintSetting(d.PaintColor);
        s.ReadLineSetting(d.LineColor, d.LineStyle, d.LineThickness);
        s.ReadOrdinateSetting(d.OrdinateVal);
        s.ReadDisplayVal(d.DisplayVal);
        s.ReadFontSetting(d.FontFaceName, d.FontSize, d.FontEscapement, d.FontWeight, d.FontItalicOut,
                          d.FontUnderlineOut, d.FontStrikeOut, d.FontColor);
    } catch (...) {
        ClsKalder::VORNAProg = keep;
        reportError();
        return;
    }
    ClsKalder::VORNAProg = keep;
    // Font item 1 is the process's drawing font.
    if (d.FontFaceName.size() > 1 && d.FontEscapement.size() > 1 && d.FontWeight.size() > 1 &&
        d.FontItalicOut.size() > 1 && d.FontUnderlineOut.size() > 1 && d.FontStrikeOut.size() > 1 &&
        d.FontColor.size() > 1)
        ClsShowDialog().SetFontData(d.FontFaceName[1], d.FontEscapement[1], d.FontWeight[1], d.FontItalicOut[1],
                                    d.FontUnderlineOut[1], d.FontStrikeOut[1], d.FontColor[1]);
    d.Seite.clear();
}

void MDIGraphic::setStartMode(int mode) {
    StartMode = mode;
    SetProgramBar(mode);
}

MDIGraphic::~MDIGraphic() {
    if (view.MetafileHandle) gdi::DeleteMetaFile(view.MetafileHandle);
}

void MDIGraphic::BuildMenus() {
    m_cMenu = new KalTBar::Menu(this);
    m_cMenu->setMenuOwnerWindow(this);
    m_cMenu->setMenuPictureFile(QCoreApplication::applicationDirPath() + "/1616graphic.bmp");
    const std::vector<MenuRow> rows = {
        {"MENUBAR", "", "شريط القوائم", false, "", -1, false},
        {"mnuFile", "MENUBAR", "&ملف", false, "", -1, false},
        {"MnuFileOpen", "mnuFile", "&فتح", true, "Ctrl+O", 0, false},
        {"MnuWMFFile", "mnuFile", "ت&صدير ملف-رسومي تعريف للنوافذ", true, "", 1, true},
        {"MnuExportSection", "mnuFile", "&تصدير إلى VORNA-قطاعات...", false, "", -1, true},
        {"mnuFileDash1", "mnuFile", "-", false, "", -1, false},
        {"mnuPrintGraphic", "mnuFile", "|1طباعة", true, "Ctrl+P", 2, true},
        {"mnuPrintInstall", "mnuFile", "إ&عداد الصفحة", true, "", 3, false},
        {"MnuRecentFile(0)", "mnuFile", "-", false, "", -1, false},
        {"MnuRecentFile(1)", "mnuFile", " ", false, "", -1, false},
        {"MnuRecentFile(2)", "mnuFile", " ", false, "", -1, false},
        {"MnuRecentFile(3)", "mnuFile", " ", false, "", -1, false},
        {"MnuRecentFile(4)", "mnuFile", " ", false, "", -1, false},
        {"mnuFileDash2", "mnuFile", "-", false, "", -1, false},
        {"mnuFileExit", "mnuFile", "إن&هاء", false, "Ctrl+Q", 4, false},
        {"MnuVeiw", "MENUBAR", "&عرض", false, "", -1, false},
        {"MnuStatusBar", "MnuVeiw", "شريط المعلوما&ت", false, "", -1, false},
        {"MnuVeiwDash1", "MnuVeiw", "-", false, "", -1, false},
        {"mnu_Toolbar", "MnuVeiw", "&أشرطة الأدوات", false, "", -1, false},
        {"MnuVeiwToolBar(0)", "mnu_Toolbar", "&ملف", false, "", -1, false},
        {"MnuVeiwToolBar(1)", "mnu_Toolbar", "&رسم", false, "", -1, false},
        {"MnuVeiwToolBar(2)", "mnu_Toolbar", "&خيارات", false, "", -1, false},
        {"MnuVeiwToolBar(3)", "mnu_Toolbar", "ت&هيئة", false, "", -1, false},
        {"MnuVeiwToolBar(4)", "mnu_Toolbar", "&إطار", false, "", -1, false},
        {"MnuVeiwToolBar(5)", "mnu_Toolbar", "&تعليمات", false, "", -1, false},
        {"MnuVeiwDashRestToolBar", "mnu_Toolbar", "-", false, "", -1, false},
        {"mnuResetToolbar", "mnu_Toolbar", "إعاد&ة تعيين شريط الأدوات", false, "", -1, false},
        {"mnuGraphic", "MENUBAR", "&رسم", false, "", -1, true},
        {"mnuDrawGraphic(1)", "mnuGraphic", "ال&نتائج في رسم مجسم منظوري", true, "", 5, false},
        {"mnuDrawGraphic(2)", "mnuGraphic", "النتا&ئج على هيئة خطوط كنتور", true, "", 6, false},
        {"mnuDrawGraphic(3)", "mnuGraphic", valuesCaptionAtLoad(), true, "", 7, false},
        {"mnuDrawGraphic(4)", "mnuGraphic", "منحنيات ت&وزيع النتائج في المسقط الأفقي", true, "", 8, false},
        {"mnuDrawGraphic(5)", "mnuGraphic", "النتائ&ج على هيئة ديجرامات الدوائر", true, "", 9, false},
        {"mnuDrawGraphic(6)", "mnuGraphic", "-", false, "", -1, false},
        {"mnuDrawGraphic(7)", "mnuGraphic", "ت|1شوه البلاطة w", false, "", 10, false},
        {"mnuDrawGraphic(8)", "mnuGraphic", "|1العزوم الرئيسية على هيئة عيدان", false, "", 11, false},
        {"mnuDrawGraphic(9)", "mnuGraphic", "|1ردود الأفعال على هيئة اسهم", true, "", 12, false},
        {"mnuDrawGraphic(10)", "mnuGraphic", "-", false, "", -1, false},
        {"mnuDrawGraphic(11)", "mnuGraphic", "الت|1شوه في التربة على هيئة متجهات", true, "", 13, false},
        {"mnuDrawGraphic(12)", "mnuGraphic", "ال|1تشوه في التربة على هيئة شبكة مشوهة", true, "", 14, false},
        {"mnuDrawGraphic(13)", "mnuGraphic", "الإ|1جهادات الرئيسية في التربة على هيئة عيدان", true, "", 15, false},
        {"mnuDrawGraphic(14)", "mnuGraphic", "الا|1نفعالات الرئيسية في التربة على هيئة عيدان", true, "", 16, false},
        {"mnuDrawGraphic(15)", "mnuGraphic", "-", false, "", -1, false},
        {"mnuDrawGraphic(16)", "mnuGraphic", "المعطيات في رسم مجسم من&ظوري", true, "", 17, false},
        {"mnuDrawGraphic(17)", "mnuGraphic", "المعطيا&ت في المسقط الأفقي", true, "", 18, false},
        {"mnuDrawGraphic(18)", "mnuGraphic", "-", false, "", -1, false},
        {"mnuDrawGraphic(19)", "mnuGraphic", "&مواقع الجسات", false, "", 19, false},
        {"MnuGraphicDash1", "mnuGraphic", "-", false, "", -1, false},
        {"mnuPeloraLayers", "mnuGraphic", "قطاعات ال&جسات\\ العمق الف&عال", true, "", 20, false},
        {"MnuGraphicDash2", "mnuGraphic", "-", false, "", -1, false},
        {"mnuPunchingShear", "mnuGraphic", "القص الثاقب", false, "", 21, false},
        {"MnuDashBeam", "mnuGraphic", "-", false, "", -1, false},
        {"mnuBeam", "mnuGraphic", "نتائج ال&كمرات", false, "", -1, true},
        {"MnuDrawBeam(1)", "mnuBeam", "&توزيعات القوى الداخلية في المسقط الأفقي", true, "", 22, true},
        {"MnuDrawBeam(2)", "mnuBeam", "القوى الداخلية في رسم مجسم من&ظوري", true, "", 23, true},
        {"Mnuoption", "MENUBAR", "&خيارات", false, "", -1, false},
        {"mnuPlotParameter", "Mnuoption", "إعدادات ال|1رسم", true, "", 24, false},
        {"mnuBeschriftung", "Mnuoption", "|1إظهار القيم", true, "", 25, false},
        {"Mnudashoption", "Mnuoption", "-", false, "", -1, false},
        {"mnuScale", "Mnuoption", "م|1قياس الرسم", true, "", 26, true},
        {"mnuBereich", "Mnuoption", "&تحديد المدى", true, "", 27, true},
        {"mnuAchsen", "Mnuoption", "|1محاور", true, "", 28, true},
        {"mnuTitle", "Mnuoption", "|1عنوان", true, "", 29, true},
        {"MnuPageNo", "Mnuoption", "رقم الصفح|1ة", true, "", 30, false},
        {"MnuDashCopy", "Mnuoption", "-", false, "", -1, false},
        {"MnuCopyWMF", "Mnuoption", "&نسخ", false, "Ctrl+C", 31, true},
        {"MnudashAddData", "Mnuoption", "-", false, "", -1, false},
        {"mnuAddData", "Mnuoption", "عر&ض تجميعي...", false, "", 32, true},
        {"mnuFormat", "MENUBAR", "ت&هيئة", false, "", -1, false},
        {"MnuLineFormat", "mnuFormat", "|1تهيئة الخطوط", true, "", 33, false},
        {"MnuPainFormat", "mnuFormat", "ألوان التعب&ئة", true, "", 34, false},
        {"mnuOrdinate", "mnuFormat", "أق|1صى بعد", true, "", 35, false},
        {"MnudashFormat", "mnuFormat", "-", false, "", -1, false},
        {"mnuFontFormat", "mnuFormat", "|1خط", true, "", 36, false},
        {"mnuLegendeFormat", "mnuFormat", "|1مفتاح", true, "", 37, false},
        {"MnuWindow", "MENUBAR", "&إطار", false, "", -1, false},
        {"MnuZoomIn", "MnuWindow", "ت&صغير", false, "", 38, true},
        {"MnuZoomAus", "MnuWindow", "ت&كبير", false, "", 39, true},
        {"MnuZoomWindow", "MnuWindow", "تكبير في إ&طار", true, "", 40, true},
        {"MnuZoom", "MnuWindow", "|1تخصيص %", true, "", 40, true},
        {"MnudashWindow", "MnuWindow", "-", false, "", -1, false},
        {"mnuRedraw", "MnuWindow", "كامل ال&صفحة", false, "", 41, true},
        {"MnuDashOptionView", "MnuWindow", "-", false, "", -1, false},
        {"Mnuoptionview", "MnuWindow", "زاوية الرو|1ئية", true, "", 42, true},
        {"mnuHelp", "MENUBAR", "&تعليمات", false, "", -1, false},
        {"mnuHelpContents", "mnuHelp", "&محتويات...", false, "", 43, false},
        {"mnuShortDescription", "mnuHelp", "&وصف مختصر لبرنامج VORNA...", false, "", 44, false},
        {"mnuNewVersion", "mnuHelp", "&الجديد في VORNA...", false, "", 45, false},
        {"mnuHelpDash", "mnuHelp", "-", false, "", -1, false},
        {"mnuAbout", "mnuHelp", std::string("&حول ") + kTitle, true, "", 46, false},
    };
    for (const MenuRow& r : rows) {
        const int parent = *r.parent ? m_cMenu->MenuItemIndex(r.parent) : 0;
        const std::string caption = r.caption == "-" || r.caption == " " ? r.caption : menuCaption(r.caption, r.dots);
        const int i = m_cMenu->AddMenuItem(r.key, nullptr, parent, r.image, r.shortcut, q(caption));
        if (r.off)
            if (KalTBar::MenuItem* it = m_cMenu->entryItem(i)) it->setEnabled(false);
    }
    for (int i = 0; i <= 5; ++i) setItemChecked(barItemKey(i), true);
    setItemChecked("MnuStatusBar", true);
    BuildProgramBar();
    // The command bars: the entries of each top menu that carry a picture,
    // with the menu's separators.
    ProgramBars::Setup setup;
    setup.appTitle = kTitle;
    setup.form = FormIndex::MDIGraphicForm;
    setup.barKeys.assign(std::begin(kToolbarKeys), std::end(kToolbarKeys));
    setup.barSettings.assign(std::begin(kBarSettings), std::end(kBarSettings));
    setup.barPositions = {-1, -1, 2, 3, 2, 2};
    setup.ownProgramLink = 2;
    setup.fillBar = [this, rows](int n, KalTBar::cToolbar& bar) {
        bar.BarPictureMode = 0;
        bool separator = false;
        for (const MenuRow& r : rows) {
            if (std::string(r.parent) != kToolbarKeys[n]) continue;
            if (r.caption == "-") {
                separator = true;
                continue;
            }
            if (r.image < 0) continue;
            bar.AddBarButtonsFromMenu(m_cMenu, r.key, r.key, separator);
            separator = false;
        }
        for (int e = 0; e < 3; ++e) bar.setCustomiseEntryOn(e, false);
        bar.setCustomiseEntryCaption(0, q("&إضا&فة أو إزالة الأزرار..."));
        bar.setCustomiseEntryCaption(1, q("تخص&يص..."));
        bar.setCustomiseEntryCaption(2, q("إعاد&ة تعيين شريط الأدوات"));
        if (n == 1) bar.AddBarButtonsFromMenu(m_cMenu, "MnuDrawBeam(1)", "MnuDrawBeam(2)", true);
        if (n == 4) {
            bar.PlaceControlInButton("MnuZoom", CmbZoom);
            bar.setButtonControlFlag("MnuZoom", true);
        }
    };
    bars_ = new ProgramBars(this, m_cMenu, m_cPrograms, std::move(setup));
    DkcToolbar = &bars_->containers();
    tbrPrograms = bars_->programBar();
    connect(bars_, &ProgramBars::DropDownItemClick, this, [this](int bar, int button, const QString& text) {
        tbrNav_DropDownItemClick(bar, button, text.toStdString());
    });
    connect(m_cMenu, &KalTBar::Menu::Click, this,
            [this](int index) { runCommand(m_cMenu->MenuItemKey(index).toStdString()); });
    try {
        RecentMenu recent;
        copyRecentOut(recent);
        ClsInerfaceSetting().Set_RecentFile(kTitle, recent);
        copyRecentIn(recent);
    } catch (...) {
    }
}

void MDIGraphic::BuildProgramBar() {
    m_cPrograms = new KalTBar::Menu(this);
    m_cPrograms->setMenuOwnerWindow(this);
    const int root = m_cPrograms->AddMenuItem("MENUProgram", nullptr, 0, -1, {}, q("برامج VORNA"));
    const char* captions[5] = {"&معطيات", "&رسومات", "&جداول", "&قطاعات", "&حسابات"};
    for (int i = 1; i <= 5; ++i)
        m_cPrograms->AddMenuItem(q("mnuPrjLink(" + std::to_string(i) + ")"), nullptr, root, -1, {}, q(captions[i - 1]));
    m_cPrograms->SetMenuItemVisible("mnuPrjLink(2)", false);
    connect(m_cPrograms, &KalTBar::Menu::Click, this,
            [this](int index) { runCommand(m_cPrograms->MenuItemKey(index).toStdString()); });
}

void MDIGraphic::switchProgram(int toProg) {
    if (toProg < 1 || toProg > 5 || toProg == 2) return;
    setEnabled(false);
    try {
        if (!VORNAGroup) throw plat::VbError(91, "برنامج الرسومات يعمل بدون مجموعة البرامج");
        VORNAGroup->call("SwitchProg", {plat::automation::Value(int64_t{2}), plat::automation::Value(int64_t{toProg})});
    } catch (...) {
        setEnabled(true);
        reportError();
        return;
    }
    setEnabled(true);
}

// ---------------------------------------------------------------- bars and their layout

void MDIGraphic::CreateToolbars() {
    CmbZoom->setVisible(true);
    if (!itemEnabled("MnuZoom")) CmbZoom->setEnabled(false);
    bars_->CreateToolbars(StartMode);
    try {
        m_cMenu->LoadMenuState(kTitle, "MDIGraphic");
    } catch (...) {
        reportError();
    }
}

void MDIGraphic::ToggleToolbar(int i) { bars_->ToggleToolbar(i); }

void MDIGraphic::ReadToolbarVisibility() {
    bars_->ReadToolbarVisibility();
    setItemChecked("MnuStatusBar", readBarSetting("Status Bar"));
    StBGraphic->setVisible(itemChecked("MnuStatusBar"));
}

void MDIGraphic::SetProgramBar(int startMode) { bars_->SetProgramBar(startMode); }

void MDIGraphic::ResetToolbars() {
    bars_->ResetToolbars(StartMode);
    try {
        m_cMenu->LoadMenuState(kTitle, "MDIGraphic");
    } catch (...) {
        reportError();
    }
}

void MDIGraphic::SaveTBar(SettingsSaves* into) {
    SettingsSaves own;
    SettingsSaves& saves = into ? *into : own;
    saves.attempt([&] { bars_->SaveTBar(); });
    saves.attempt([&] { ClsKalder::SavePrivateSetting(kTitle, "Settings", "Status Bar", itemChecked("MnuStatusBar")); });
    try {
        if (ClsKalder::CloseHelpProgHook) ClsKalder::CloseHelpProg();
    } catch (...) {
    }
    saves.attempt([&] { m_cMenu->SaveMenuState(kTitle, "MDIGraphic"); });
    own.report();
}

bool MDIGraphic::toolbarShown(int i) const {
    if (i < 0 || i > 5) return false;
    const int c = bars_->containerOf(kToolbarKeys[i]);
    return c >= 0 && (*DkcToolbar)[c].BarShown(kToolbarKeys[i]);
}

QStringList MDIGraphic::dockedBars(int container) const { return (*DkcToolbar)[container].barKeys(); }

void MDIGraphic::setItemChecked(const std::string& key, bool checked) {
    const int i = m_cMenu->MenuItemIndex(q(key));
    if (i > 0) m_cMenu->SetMenuItemChecked(i, checked);
}

bool MDIGraphic::itemChecked(const std::string& key) const {
    const int i = m_cMenu->MenuItemIndex(q(key));
    return i > 0 && m_cMenu->MenuItemChecked(i);
}

bool MDIGraphic::itemVisible(const std::string& key, bool programBar) const {
    KalTBar::Menu* m = programBar ? m_cPrograms : m_cMenu;
    const KalTBar::MenuItem* it = m->entryItem(m->MenuItemIndex(q(key)));
    return it && it->Visible();
}

void MDIGraphic::copyRecentOut(RecentMenu& m) const {
    for (int i = 0; i <= 4; ++i) {
        const KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(q("MnuRecentFile(" + std::to_string(i) + ")")));
        m[static_cast<size_t>(i)].Caption = it ? it->Caption().toStdString() : std::string();
        m[static_cast<size_t>(i)].Visible = it && it->Visible();
    }
}

void MDIGraphic::copyRecentIn(const RecentMenu& m) {
    for (int i = 0; i <= 4; ++i) {
        KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(q("MnuRecentFile(" + std::to_string(i) + ")")));
        if (!it) continue;
        if (i > 0) it->setCaption(q(m[static_cast<size_t>(i)].Caption));
        it->setVisible(m[static_cast<size_t>(i)].Visible);
    }
}

std::string MDIGraphic::recentCaption(int i) const {
    RecentMenu m;
    copyRecentOut(m);
    return i >= 0 && i <= 4 ? m[static_cast<size_t>(i)].Caption : std::string();
}

bool MDIGraphic::recentVisible(int i) const {
    RecentMenu m;
    copyRecentOut(m);
    return i >= 0 && i <= 4 && m[static_cast<size_t>(i)].Visible;
}

void MDIGraphic::recentToTop(const std::string& complete) {
    std::string tail = complete.size() >= 3 ? complete.substr(complete.size() - 3) : complete;
    for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string file = tail == "PO1" || tail == "PO2"
                                 ? project_->list.DataDir + project_->list.Proda + "." + tail
                                 : std::string();
    RecentMenu m;
    copyRecentOut(m);
    ClsInerfaceSetting().SetFileAtTheTopList(file, kTitle, m);
    copyRecentIn(m);
}

void MDIGraphic::OpenRecentFile(int itemIndex) {
    if (itemIndex <= 0 || itemIndex > 4) return;
    try {
        RecentMenu m;
        copyRecentOut(m);
        const std::string path = ClsInerfaceSetting().RecentFileI(kTitle, itemIndex, m);
        copyRecentIn(m);
        if (path.empty()) return;
        packProjects(path);
        if (StartMode == 1 && VORNAGroup) {
            VORNAGroup->let("PrjFileName", {plat::automation::Value(path)});
            VORNAGroup->call("Update_File", {plat::automation::Value(2)});
        }
        openProject(path, false, true);
    } catch (...) {
        reportError();
        for (int i = 0; i <= 4; ++i)
            if (KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(q("MnuRecentFile(" + std::to_string(i) + ")"))))
                it->setVisible(false);
    }
}

void MDIGraphic::setItemEnabled(const std::string& key, bool enabled) {
    if (KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(q(key)))) it->setEnabled(enabled);
}

bool MDIGraphic::itemEnabled(const std::string& key) const {
    const KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(q(key)));
    return it && it->Enabled();
}

std::string MDIGraphic::itemCaption(const std::string& key) const {
    const KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(q(key)));
    return it ? it->Caption().toStdString() : std::string();
}

QString MDIGraphic::statusText() const { return StBGraphic->currentMessage(); }
void MDIGraphic::setStatusText(const std::string& text) { StBGraphic->showMessage(q(text)); }
void MDIGraphic::showCursorPosition(const std::string& text) {
    lblCursorPosition->setText(q(plat::isolateLtrRuns(text)));
}

void MDIGraphic::reportError() {
    try {
        throw;
    } catch (const plat::VbError& e) {
        if (e.number() != kErrAlreadyReported) ClsKalder::KalderErrorHandling(e);
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
    }
    frmGraphiK->Tag.clear();
    frmGraphiK->unsetCursor();
}

void MDIGraphic::registerCommands() {
    CommandTable& t = commands_;
    ShellCommands shell;
    shell.window = this;
    shell.toggleToolbar = [this](int n) { bars_->ToggleBarMenu(n); };
    shell.openRecentFile = [this](int n) { OpenRecentFile(n); };
    shell.toggleStatusBar = [this] {
        setItemChecked("MnuStatusBar", !itemChecked("MnuStatusBar"));
        StBGraphic->setVisible(itemChecked("MnuStatusBar"));
    };
    shell.resetToolbar = [this] { ResetToolbars(); };
    shell.about = [this] {
        ClsKalder::ShowAbout(static_cast<CalculationMethod>(project_ ? project_->method.MethodNo : 0),
                             static_cast<CalculationMethod>(project_ ? project_->method.SystemMethod : 0), true);
    };
    shell.switchProgram = [this](int n) { switchProgram(n); };
    registerShellCommands(t, shell);
    registerSettingsCommands();

    t.add("MnuFileOpen", [this] { mnuFileOpen_Click(); });
    t.add("MnuWMFFile", [this] { MnuWMFFile_Click(); });
    t.add("MnuExportSection", [this] { MnuExportSection_Click(); });
    t.add("mnuPrintGraphic", [this] { mnuPrintGraphic_Click(); });
    t.add("mnuPrintInstall", [this] {
        ClsShowDialog dialogs;
        if (dialogs.ShowPageSetupDialog(this, printer, kTitle, MinMargin, Margin).confirmed() && ControlInitGraphic == InitGraphic::Recorded) {
            view.ResetView = true;
            ClsKalder::chooseControl = true;
            DrawGraphic();
        }
    });
    t.add("mnuFileExit", [this] {
        if (askToEndProgram()) ExitProgram(0);
    });
    t.addIndexed("mnuDrawGraphic", [this](int n) {
        if (n > 0) ShowGraphicKind(n);
    });
    t.addIndexed("MnuDrawBeam", [this](int n) {
        if (n > 0) ShowGirderResults(n);
    });
    t.add("mnuPeloraLayers", [this] { mnuPeloraLayers_Click(); });
    t.add("mnuPunchingShear", [this] {
        if (!project_ || ChoosePunchingShearValue()) return;
        state.GraphicType = gt(GraphicType::PunchingShear);
        state.ResultTitle = punchingShearTitles()[static_cast<size_t>(state.PunchingShearKind)];
        ControlInitGraphic = InitGraphic::RedrawNewView;
        DrawCurrentGraphic();
    });
    t.add("mnuAddData", [this] { mnuAddData_Click(); });
    t.add("MnuCopyWMF", [this] { exportWmf({}); });
    t.add("MnuZoomIn", [this] { zoomIn(false); });
    t.add("MnuZoomAus", [this] { zoomIn(true); });
    t.add("MnuZoomWindow", [this] {
        if (ControlInitGraphic != InitGraphic::Recorded) return;
        frmGraphiK->Tag = "ZoomWindow";
        frmGraphiK->setCursor(Qt::SizeAllCursor);
        setItemChecked("MnuZoomWindow", true);  // while the mode is on
    });
    t.add("MnuZoom", [this] { ApplyZoomPercent(); });
    t.add("mnuRedraw", [this] { wholePage(); });
}

void MDIGraphic::endZoomWindow() { setItemChecked("MnuZoomWindow", false); }

void MDIGraphic::runCommand(const std::string& key) {
    // another command ends the zoom-window or section-picking mode
    if (key != "MnuZoomWindow" || frmGraphiK->Tag.find("Section") != std::string::npos) frmGraphiK->leaveMouseMode();
    try {
        commands_.run(key);
    } catch (...) {
        reportError();
    }
}

// ---------------------------------------------------------------- project

bool MDIGraphic::openProject(const std::string& path, bool fromLauncher, bool checkData) {
    if (path.empty()) return false;
    // The data files a project lacks are listed; the opening goes on either way.
    if (checkData && !fromLauncher && path.size() > 4 && plat::fileExists(path)) {
        std::string tail = path.substr(path.size() - 4);
        for (char& ch : tail) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::string folder = plat::folderOf(path), name = plat::fileNameOf(path);
        const std::string proda = name.substr(0, name.size() - 4);
        std::string missing;
        bool refused = false;
        // a method file that cannot be read is reported once, by the opening below
        const auto check = [&](const std::string& slab) {
            // an older project is converted first, after its question, as the other programs do
            const std::string header = plat::findFileCaseInsensitive(folder + slab + ".PO1");
            if (refused || (!header.empty() && kalfiles::CheckProjectFile(header))) {
                refused = true;
                return;
            }
            try {
                kalfiles::readMethodHeader(header.empty() ? plat::resolvePath(folder + slab + ".PO1") : header);
            } catch (...) {
                return;
            }
            VORNAClass::ShowProjectCheck(folder, slab, false, false, missing, false);
        };
        if (tail == ".PO1") check(proda);
        if (tail == ".PO2") {
            // each slab of the system, as if opened alone
            std::vector<std::string> slabs;
            try {
                slabs = kalfiles::readSlabList(plat::resolvePath(path)).slabs;
            } catch (...) {
                // a broken slab list is reported by the opening below
            }
            for (const std::string& slab : slabs) check(slab);
        }
        // not converted: the file manager has said why, and the project stays closed
        if (refused) return false;
    }
    setStatusText("فتح المشروع...");
    std::optional<GraphicProject> next;
    try {
        next = openGraphicProject(path, page::plotParameters().DrawExtFoundation, fromLauncher);
    } catch (...) {
        setStatusText({});
        reportError();
        return false;
    }
    project_ = std::move(next);
    state = GraphicState{};
    plane = PlaneChoice{};
    if (project_->method.BeamSystem) state.AddedDataLayers = {gt(GraphicType::AddData_SystemGirder)};
    state.TitelUe1 = project_->TitelUe1;
    state.TitelUe2 = project_->TitelUe2;
    descriptionShown_ = false;
    if (view.MetafileHandle) gdi::DeleteMetaFile(view.MetafileHandle);
    view = ViewState{};
    ControlInitGraphic = InitGraphic::NothingDrawn;
    frmGraphiK->Tag.clear();
    endZoomWindow();
    graphicSub_->hide();
    VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    netExtents(*project_, x0, x1, y0, y1);
    view.Xmin = x0, view.Xmax = x1, view.Ymin = y0, view.Ymax = y1;
    AxisScaling axes;
    float soilDepth = 0;  // the deepest level of the soil net, for the depth axis of a vertical plane
    for (const float z : project_->list.ZSoilNet) soilDepth = std::max(soilDepth, -z);
    scaleDetermine(view, axes, page, soilDepth);
    VORNAGraphicClass::AdjustmentFactor(adjustmentFactorFor(view.DrawingScale));
    GrphmodelShow();
    try {
        recentToTop(project_->list.CompleteFileName);
    } catch (...) {
    }
    {
        const QSignalBlocker bh(frmGraphiK->HSbgrh), bv(frmGraphiK->VSbgrh);
        frmGraphiK->HSbgrh->setValue(0);
        frmGraphiK->VSbgrh->setValue(0);
    }
    // Nothing is drawn until a graphic is chosen; when no result can be
    // offered, the status bar says why.
    std::string reason;
    bool anyResult = false;
    for (int kind : {3, 2, 4, 5, 1}) {
        const KindAvailability a = kindAvailability(*project_, kind);
        if (a.enabled) {
            anyResult = true;
            break;
        }
        if (reason.empty()) reason = a.reason;
    }
    setStatusText(anyResult ? std::string() : reason);
    return true;
}

void MDIGraphic::neighboursSwitched(bool on) {
    if (!project_) return;
    const std::string& file = project_->list.CompleteFileName;
    std::string tail = file.size() < 4 ? std::string() : file.substr(file.size() - 4);
    for (char& ch : tail) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (tail != ".PO1") return;
    // a slab: with its neighbouring slabs (when its method file names them) or alone; its list and
    // nets read again, the picture kept
    try {
        GraphicProject next = openGraphicProject(file, on, StartMode == 1);
        // the description lines follow the project unless the user edited them
        if (state.TitelUe1 == project_->TitelUe1) state.TitelUe1 = next.TitelUe1;
        if (state.TitelUe2 == project_->TitelUe2) state.TitelUe2 = next.TitelUe2;
        // and the lines under them describe the slabs now drawn
        descriptionShown_ = false;
        project_ = std::move(next);
    } catch (...) {
        reportError();
    }
}

void MDIGraphic::GrphmodelShow() {
    const GraphicProject& p = *project_;
    setWindowTitle(q(std::string(kTitle) + " - [" + p.list.Proda + "]"));
    graphicSub_->setWindowTitle(q(p.list.Proda));
    setItemEnabled("mnuGraphic", true);
    // The entries that name the plane behind their words.
    const std::pair<const char*, std::string> planed[] = {
        {"mnuDrawGraphic(3)", valuesCaption(p.method.PlaneText)},
        {"mnuDrawGraphic(4)", "منحنيات ت&وزيع النتائج" + p.method.PlaneText},
        {"mnuDrawGraphic(17)", "المعطيا&ت" + p.method.PlaneText},
        {"MnuDrawBeam(1)", "&توزيعات القوى الداخلية" + p.method.PlaneText},
    };
    for (const auto& [key, caption] : planed)
        if (KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(key))) it->setCaption(q(menuCaption(caption, true)));
    // The entries whose words name what the method deforms or stresses.
    const int mn = p.method.MethodNo;
    const char* in = mn == 21 ? "الإطار" : mn == 22 ? "الحائط" : "التربة";
    const std::pair<const char*, std::string> named[] = {
        {"mnuDrawGraphic(7)", menuCaption(mn == 16 ? "ت|1شوه الشبكة الكمرية w" : "ت|1شوه البلاطة w", false)},
        {"mnuDrawGraphic(11)", menuCaption(std::string("الت|1شوه في ") + in + " على هيئة متجهات", true)},
        {"mnuDrawGraphic(12)", menuCaption(std::string("ال|1تشوه في ") + in + " على هيئة شبكة مشوهة", true)},
        {"mnuDrawGraphic(13)", menuCaption(mn == 22 ? "الإ|1جهادات في الحائط الرئيسية على هيئة عيدان"
                                                    : "الإ|1جهادات الرئيسية في التربة على هيئة عيدان",
                                           true)},
        {"mnuDrawGraphic(14)", menuCaption(mn == 22 ? "الا|1نفعالات الرئيسية في الحائط على هيئة عيدان"
                                                    : "الا|1نفعالات الرئيسية في التربة على هيئة عيدان",
                                           true)},
    };
    for (const auto& [key, caption] : named)
        if (KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(key))) it->setCaption(q(caption));
    for (int i = 1; i <= 19; ++i) {
        if (!isDrawMenuKind(i)) continue;
        const KindAvailability a = kindAvailability(p, i);
        const std::string key = "mnuDrawGraphic(" + std::to_string(i) + ")";
        setItemEnabled(key, a.enabled);
        if (KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(q(key))))
            if (it->action()) it->action()->setToolTip(q(a.reason));
    }
    setItemEnabled("mnuPeloraLayers", p.method.HasBorings);
    if (KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex("mnuPeloraLayers")))
        it->setCaption(q(p.method.HasBorings && p.method.FlagLimitDepth != 1 ? "ق&طاع الجسات..."
                                                                             : "ق&طاع الجسات/ العمق الفعال..."));
    setItemEnabled("mnuPunchingShear", p.method.HasPunchingShear);
    for (const char* k : {"mnuBeam", "MnuDrawBeam(1)", "MnuDrawBeam(2)"}) setItemEnabled(k, p.method.AnyGirders);
    for (const char* k : {"MnuZoomIn", "MnuZoomAus", "MnuZoomWindow", "MnuZoom", "mnuRedraw", "MnuCopyWMF",
                          "mnuAddData", "MnuWMFFile", "MnuExportSection", "mnuPrintGraphic", "Mnuoptionview"})
        setItemEnabled(k, false);
    setItemEnabled("mnuBereich", p.list.IsolatedSlab);
    for (const char* k : {"mnuPlotParameter", "mnuScale", "mnuAchsen", "mnuOrdinate", "mnuTitle"}) setItemEnabled(k, true);
    CmbZoom->setEnabled(false);
    UpdateGraphicToolbar();
}

namespace {

// The Draw-bar buttons with a drop-down list, by graphic kind.
constexpr int kDropDownKinds[] = {1, 2, 3, 4, 5, 9, 16, 17, 23, 24, 25};

std::string drawBarKey(int kind) {
    if (kind == gt(GraphicType::PunchingShear)) return "mnuPunchingShear";
    if (kind == 24 || kind == 25) return "MnuDrawBeam(" + std::to_string(kind - 23) + ")";
    return "mnuDrawGraphic(" + std::to_string(kind) + ")";
}

// The kind of a Draw-bar button; 0 for a button without a list.
int drawBarKind(const std::string& key) {
    for (int kind : kDropDownKinds)
        if (drawBarKey(kind) == key) return kind;
    return 0;
}

}  // namespace

void MDIGraphic::UpdateGraphicToolbar() {
    if (!project_ || !itemEnabled("mnuGraphic")) return;
    try {
        for (int kind : kDropDownKinds) {
            const std::vector<std::string> items = kind == gt(GraphicType::PunchingShear)
                                                       ? punchingShearTitles()
                                                       : availableChoices(*project_, kind, state.ChosenPlane).OptText;
            bars_->setDropDown(1, drawBarKey(kind), items);
        }
        dropDownPlane_ = state.ChosenPlane;
    } catch (...) {
        reportError();
    }
}

void MDIGraphic::tbrNav_DropDownItemClick(int barIndex, int button, const std::string& T) {
    frmGraphiK->leaveMouseMode();
    try {
        if (!project_ || project_->method.MethodNo == 0 || barIndex != 1) return;
        KalTBar::cToolbar* bar = bars_->commandBar(1);
        if (button < 0 || button >= bar->ButtonCount()) return;
        const std::string key = bar->ButtonKey(button).toStdString();
        const int K = drawBarKind(key);
        if (K == 0 || !itemEnabled(key)) return;
        const int keptKind = state.GraphicType;
        const std::string keptTitle = state.ResultTitle;
        const int16_t keptInit = ControlInitGraphic;
        auto putBack = [&] {
            state.GraphicType = keptKind;
            state.ResultTitle = keptTitle;
            ControlInitGraphic = keptInit;
            frmGraphiK->Tag.clear();
        };
        state.ResultTitle = T;
        frmGraphiK->Tag = std::to_string(K);
        state.GraphicType = K;
        ControlInitGraphic = K == gt(GraphicType::ContourLines) ? static_cast<int16_t>(ControlInitGraphic + 4) : 3;
        if (T == "ترقيم الشبكة" && K == gt(GraphicType::DataPlan)) {
            ControlInitGraphic = keptInit;
            if (ChooseNumberingOptions()) return putBack();
            ControlInitGraphic = InitGraphic::RedrawNewView;
        } else if (K == gt(GraphicType::PunchingShear)) {
            const std::vector<std::string>& titles = punchingShearTitles();
            const auto at = std::find(titles.begin(), titles.end(), T);
            if (at == titles.end()) return putBack();
            state.PunchingShearKind = static_cast<int>(at - titles.begin());
        }
        if (T == "نماذج الأعمدة") {
            ControlInitGraphic = keptInit;
            if (ChooseColumnType()) return putBack();
            ControlInitGraphic = InitGraphic::RedrawNewView;
        }
        state.ReinforcementResult = isReinforcementTitle(T);
        if (K == 25 && project_->method.MethodNo == 21) state.GraphicType = gt(GraphicType::IsoFrameResults);
        DrawCurrentGraphic();
    } catch (...) {
        reportError();
    }
}

// ---------------------------------------------------------------- choices and drawing

bool MDIGraphic::ChooseResult() {
    if (!project_ || project_->method.MethodNo == 0) return true;
    const int kind = kindFromTag(frmGraphiK->Tag);
    std::vector<std::string> leftOut;
    ChoiceList c = availableChoices(*project_, kind, state.ChosenPlane, &leftOut);
    setListHelp(kind == 16 || kind == 17 ? "المعطيات" : "النتائج");
    if (c.OptText.empty()) {
        setStatusText(leftOut.empty() ? std::string("لا توجد نتائج لهذا الرسم")
                                      : "لا توجد نتائج محسوبة: " + leftOut.front() + ". يجب حساب المشروع من جديد");
        return true;
    }
    const int chosen = chooseOne(c.FormCaption, c.OptText, state.ResultTitle);
    if (chosen < 0) return true;
    state.ResultTitle = c.OptText[static_cast<size_t>(chosen)];
    ControlInitGraphic = frmGraphiK->Tag == "2" ? static_cast<int16_t>(ControlInitGraphic + 4) : 3;
    return false;
}

bool MDIGraphic::ChoosePlane(int kind) {
    if (!project_) return true;
    PlaneDialogInput in;
    in.kind = kind;
    in.planeText = project_->method.PlaneText;
    in.isolatedSlab = project_->list.IsolatedSlab;
    in.zSoilNet = project_->list.ZSoilNet;
    in.nzSoilNet = project_->list.NZSoilNet;
    in.programFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
    const PlaneChoice before = plane;
    if (!ShowChoosePlane(this, in, plane)) return true;
    // A vertical plane beside the slab cuts nothing: refused, saying where the slab lies.
    if ((plane.ChosenPlane == 3 || plane.ChosenPlane == 4) && project_->nets.size() > 1) {
        const SlabNet& net = project_->nets.at(1);
        const bool xz = plane.ChosenPlane == 3;
        const float at = xz ? plane.PlaneY : plane.PlaneX, lo = xz ? net.Ymin : net.Xmin, hi = xz ? net.Ymax : net.Xmax;
        const bool beside = at < lo || at > hi;
        if (net.NetLoaded && (beside || !verticalPlaneMeetsSlab(net, plane.ChosenPlane, at))) {
            const UnitSettings& u = unitSettings();
            auto length = [&](float v) {
                return BasUnits::FormatValue(v * u.Unit_Length1Factor, numberFormats().format[8]) + " " + u.Unit_Length1Symb;
            };
            const std::string axis = xz ? "ص" : "س";
            const std::string where = "المستوى الرأسي عند " + axis + " = " + length(at);
            const std::string file = "\r(ملف الشبكة '" + project_->list.DataDir + project_->list.Proda + ".PL6')";
            // inside the slab's bounds, the plane runs through an opening of the slab
            plat::msgBox(beside ? where + " لا يقطع البلاطة: البلاطة تمتد في اتجاه " + axis + " من " + length(lo) +
                                      " إلى " + length(hi) + ". اختر موقعا للمستوى داخل البلاطة." + file
                                : where + " لا يقطع أي عنصر من عناصر البلاطة، مع أنه داخل حدودها (من " + length(lo) +
                                      " إلى " + length(hi) + "): يمر في فتحة أو فراغ بين أجزاء البلاطة." +
                                      " اختر موقعا للمستوى يمر بعناصر البلاطة." + file,
                         kMessageStyle | plat::vbExclamation, kTitle);
            plane = before;
            return true;
        }
    }
    return false;
}

bool MDIGraphic::ChooseNumberingOptions() {
    ClsKalder::HelpText = std::string("هذه القائمة تعرض خيارات ترقيم الشبكة المتاحة. ليتم رسم إحدى خيارات الترقيم، ") +
                          "يتطلب التعليم على الصندوق المقابل لهذا الخيار";
    ClsKalder::HelpTitle = "ترقيم الشبكة";
    std::vector<std::string> opts = {"ترقيم العقد", "ترقيم العناصر"}, ticked;
    for (size_t i = 0; i < 2; ++i)
        if (state.NumberingOptions[i]) ticked.push_back(opts[i]);
    if (!chooseSome("قائمة خيارات ترقيم الشبكة", "حدد خيارات الترقيم المطلوبة", opts, ticked)) return true;
    for (size_t i = 0; i < 2; ++i)
        state.NumberingOptions[i] = std::find(ticked.begin(), ticked.end(), opts[i]) != ticked.end();
    return false;
}

// The help texts of a list of graphics of T (results, data, column types, punching values).
void MDIGraphic::setListHelp(const std::string& T) {
    ClsKalder::HelpTitle = "عرض رسومي لإحدى " + T;
    ClsKalder::HelpText = "خلال هذه القائمة يتم اتاحة " + ClsKalder::HelpTitle + " على الشاشة.\r\r" +
                          "اختار عنصر ليتم إظهاره من " + ClsKalder::HelpTitle + ", ثم اضغط على زر ’نعم’";
}

bool MDIGraphic::ChooseColumnType() {
    if (!project_) return true;
    setListHelp("نماذج الأعمدة");
    std::vector<std::string> opts = columnTypeChoices(project_->method, project_->data);
    if (opts.empty()) return true;
    const int chosen = chooseOne("نماذج الأعمدة", opts, std::string());
    if (chosen < 0) return true;
    const int kind = columnTypeKind(opts[static_cast<size_t>(chosen)]);
    if (kind < 0) return true;
    state.ColumnTypeKind = kind;
    return false;
}

bool MDIGraphic::ChoosePunchingShearValue() {
    setListHelp("القص الثاقب");
    std::vector<std::string> opts = punchingShearTitles();
    const int chosen = chooseOne("القص الثاقب", opts, std::string());
    if (chosen < 0) return true;
    state.PunchingShearKind = chosen;
    return false;
}

void MDIGraphic::ShowGraphicKind(int index) {
    if (!project_ || !isDrawMenuKind(index)) return;
    const ProjectMethod& m = project_->method;
    const KindAvailability a = kindAvailability(*project_, index);
    if (!a.enabled) {
        setStatusText(a.reason);
        return;
    }
    const PlaneChoice keptPlane = plane;
    if (m.AnySoilDisplacements || m.AnySoilStresses || m.AnySoilStrains) {
        if (offersPlaneChoice(index)) {
            frmGraphiK->Tag = std::to_string(index);
            if (ChoosePlane(index)) {
                frmGraphiK->Tag.clear();
                return;
            }
        } else {
            plane.ChosenPlane = 1;
        }
    }
    state.ChosenPlane = plane.ChosenPlane;
    state.PlaneLevel = plane.PlaneLevel;
    state.PlaneX = plane.PlaneX;
    state.PlaneY = plane.PlaneY;
    if (state.ChosenPlane != dropDownPlane_) UpdateGraphicToolbar();
    const bool hasChoice = (index >= 1 && index <= 5) || index == 9 || index == 16 || index == 17;
    if (hasChoice) {
        frmGraphiK->Tag = std::to_string(index);
        const std::string keptTitle = state.ResultTitle;
        const int16_t keptInit = ControlInitGraphic;
        if (ChooseResult()) {
            frmGraphiK->Tag.clear();
            state.ResultTitle = keptTitle;
            plane = keptPlane;
            state.ChosenPlane = plane.ChosenPlane;
            if (state.ChosenPlane != dropDownPlane_) UpdateGraphicToolbar();
            return;
        }
        const int keptKind = state.GraphicType;
        state.GraphicType = index;
        if ((state.ResultTitle == "ترقيم الشبكة" && ChooseNumberingOptions()) ||
            (state.ResultTitle == "نماذج الأعمدة" && ChooseColumnType())) {
            // cancelled: the old picture stays as it was, zoom and all
            frmGraphiK->Tag.clear();
            ControlInitGraphic = keptInit;
            state.GraphicType = keptKind;
            state.ResultTitle = keptTitle;
            plane = keptPlane;
            state.ChosenPlane = plane.ChosenPlane;
            state.PlaneLevel = plane.PlaneLevel;
            state.PlaneX = plane.PlaneX;
            state.PlaneY = plane.PlaneY;
            if (state.ChosenPlane != dropDownPlane_) UpdateGraphicToolbar();
            return;
        }
        state.ReinforcementResult = isReinforcementTitle(state.ResultTitle);
    } else {
        switch (index) {
        case 7: state.ResultTitle = "هبوط s"; break;
        case 8: state.ResultTitle = "عزوم رئيسية hm"; break;
        case 11: case 12:
            state.ResultTitle = m.MethodNo == 21   ? "التشوه في الإطار Delta"
                                : m.MethodNo == 22 ? "التشوه في الحائط Delta"
                                                   : "التشوه في التربة Delta";
            break;
        case 13:
            state.ResultTitle = m.MethodNo == 22 ? "الإجهادات الرئيسية في الحائط Sigma" : "الإجهادات الرئيسية في التربة Sigma";
            break;
        case 14:
            state.ResultTitle =
                m.MethodNo == 22 ? "الانفعالات الرئيسية في الحائط Epsilon" : "الانفعالات الرئيسية في التربة Epsilon";
            break;
        case 19: state.ResultTitle = "مواقع الجسات"; break;
        default: break;
        }
        ControlInitGraphic = InitGraphic::RedrawNewView;
        state.GraphicType = index;
    }
    DrawCurrentGraphic();
}

void MDIGraphic::ShowGirderResults(int index) {
    if (!project_ || (index != 1 && index != 2)) return;
    frmGraphiK->Tag = std::to_string(index + 23);
    if (ChooseResult()) return;
    state.GraphicType = index + 23;
    if (index == 2 && project_->method.MethodNo == 21) state.GraphicType = gt(GraphicType::IsoFrameResults);
    ControlInitGraphic = InitGraphic::RedrawNewView;
    DrawCurrentGraphic();
}

bool MDIGraphic::DrawCurrentGraphic() {
    if (!project_) return false;
    DrawRequest r;
    r.project = &*project_;
    r.state = &state;
    r.view = &view;
    r.controlInitGraphic = &ControlInitGraphic;
    r.keepDescription = descriptionShown_;
    r.page = page;
    DrawOutcome out;
    try {
        out = drawCurrentGraphic(r);
    } catch (...) {
        reportError();
        ControlInitGraphic = view.MetafileHandle ? 1 : 0;
        return false;
    }
    if (out.refused) {
        setStatusText(out.status);
        return false;
    }
    if (out.drawn && page::lastDrawnPage().valid) {
        // the lines the title dialog shows and a redraw keeps
        state.TitelU1 = page::lastDrawnPage().content.TitelU1;
        state.TitelU2 = page::lastDrawnPage().content.TitelU2;
        descriptionShown_ = true;
    }
    // the grid line of a vertical soil plane, along the axis scaling
    const int chosen = state.ChosenPlane;
    if (out.drawn && (chosen == 3 || chosen == 4) && project_->method.MethodNo != 22) {
        const AxisScaling& a = axisScaling();
        setPlaneGridLine(section, chosen, chosen == 3 ? a.MinXaxis : a.MinYaxis, chosen == 3 ? a.MaxXaxis : a.MaxYaxis);
    }
    frmGraphiK->Tag.clear();
    endZoomWindow();
    graphicSub_->showMaximized();
    ShowMetafile();
    enableAfterRecording();
    setStatusText(out.status);
    return out.drawn;
}

void MDIGraphic::DrawGraphic() {
    if (!ClsKalder::chooseControl) {
        view.ResetView = false;
        return;
    }
    if (ControlInitGraphic == InitGraphic::NothingDrawn) return;
    ControlInitGraphic = InitGraphic::RedrawKeepView;
    DrawCurrentGraphic();
}

bool MDIGraphic::layoutDialog(const std::string& formName, bool resetView) {
    ClsKalder::chooseControl = false;
    const std::optional<bool> answer = runGraphicDialog(formName, this);
    if (!answer) {
        setStatusText("مربع الحوار غير متاح بعد: " + formName);
        return false;
    }
    ClsKalder::chooseControl = *answer;
    if (*answer && resetView) view.ResetView = true;
    return *answer;
}

void MDIGraphic::showSetting(const std::function<void(SettingClass&)>& show, bool onlyConfirmed) {
    // The settings object lives for the one dialog; an error leaves the
    // values as the dialog left them. A cancelled dialog clears the layout
    // request, unless onlyConfirmed: then it changes nothing.
    const VORNAPrograms keep = ClsKalder::VORNAProg;
    ClsKalder::VORNAProg = VORNAPrograms::VORNAGraphic;
    ClsKalder::chooseControl = false;
    try {
        SettingClass s;
        show(s);
    } catch (...) {
        ClsKalder::VORNAProg = keep;
        throw;
    }
    ClsKalder::VORNAProg = keep;
    if (!onlyConfirmed || ClsKalder::chooseControl) DrawGraphic();
}

void MDIGraphic::registerSettingsCommands() {
    CommandTable& t = commands_;
    t.add("mnuPlotParameter", [this] {
        const bool systemInVerticalPlane =
            project_ && !project_->list.IsolatedSlab && (plane.ChosenPlane == 3 || plane.ChosenPlane == 4);
        layoutDialog("frmPlotPar", false);
        if (!hasGraphicDialog("frmPlotPar") || systemInVerticalPlane) return;
        view.ResetView = true;
        DrawGraphic();
    });
    t.add("mnuBeschriftung", [this] { showSetting([](SettingClass& s) { s.ShowDisplayVal(drawingSettings().DisplayVal); }); });
    t.add("MnuLineFormat", [this] {
        showSetting(
            [](SettingClass& s) {
                DrawingSettings& d = drawingSettings();
                s.ShowLineSetting(d.LineColor, d.LineStyle, d.LineThickness);
            },
            true);
    });
    t.add("MnuPainFormat", [this] {
        showSetting([](SettingClass& s) { s.ShowPaintSetting(drawingSettings().PaintColor); }, true);
    });
    t.add("mnuOrdinate", [this] { showSetting([](SettingClass& s) { s.ShowOrdinateSetting(drawingSettings().OrdinateVal); }); });
    t.add("mnuFontFormat", [this] {
        showSetting([](SettingClass& s) {
            DrawingSettings& d = drawingSettings();
            s.ShowFontSetting(d.FontFaceName, d.FontSize, d.FontEscapement, d.FontWeight, d.FontItalicOut,
                              d.FontUnderlineOut, d.FontStrikeOut, d.FontColor, false);
        });
    });
    t.add("MnuPageNo", [this] {
        DrawingSettings& d = drawingSettings();
        std::string page = d.Seite;
        ClsKalder::chooseControl = false;
        if (ClsKalGraphic::ShowPageNo(page)) return;
        d.Seite = page;
        ClsKalder::chooseControl = true;
        DrawGraphic();
    });
    t.add("mnuTitle", [this] {
        ClsKalder::chooseControl = false;
        const bool cancelled = ClsKalGraphic::ShowTitel(state.TitelUe1, state.TitelUe2, state.TitelU1, state.TitelU2,
                                                        KalderVariant(static_cast<int32_t>(ControlInitGraphic)));
        ClsKalder::chooseControl = !cancelled;
        if (!cancelled) DrawGraphic();
    });
    // The layout dialogs: a cancelled one clears ResetView.
    const std::pair<const char*, const char*> layouts[] = {{"mnuLegendeFormat", "frmLegend"},
                                                           {"Mnuoptionview", "FrmRotation"},
                                                           {"mnuScale", "frmScale"},
                                                           {"mnuAchsen", "frmAxis"},
                                                           {"mnuBereich", "frmBereiche"}};
    for (const auto& [key, form] : layouts) {
        const std::string k = key, f = form;
        t.add(k, [this, k, f] {
            if (!layoutDialog(f, true)) {
                if (hasGraphicDialog(f)) DrawGraphic();
                return;
            }
            if (k == "mnuScale") view.ScaleFixed = true;
            // a new range: the page is laid out for it and shown whole
            if (k == "mnuBereich") fitPageToRange(), view.ResetView = true;
            DrawGraphic();
            // Level lines carry their values on the lines: their legend is the colour scale of coloured contours.
            if (k == "mnuLegendeFormat" && ControlInitGraphic == 1 && state.GraphicType == gt(GraphicType::ContourLines) &&
                !page::plotParameters().ColourContours && page::legendSettings().ShowKey[2])
                plat::msgBox(std::string("مفتاح خطوط الكنتور: لا يرسم مفتاح لخطوط الكنتور، فقيمة كل خط مكتوبة عليه.") +
                                 "\r" + "يرسم المفتاح مع تلوين الكنتور (خيارات الرسم: تلوين الكنتور).",
                             kMessageStyle | plat::vbInformation, kTitle);
        });
    }
}

void MDIGraphic::fitPageToRange() {
    if (!project_) return;
    float soilDepth = 0;  // as at opening: the depth axis of a vertical plane
    for (const float z : project_->list.ZSoilNet) soilDepth = std::max(soilDepth, -z);
    fitScaleToRange(view, *project_, state, page, soilDepth, view.ScaleFixed);
}

void MDIGraphic::enableAfterRecording() {
    for (const char* k : {"MnuZoomIn", "MnuZoomAus", "MnuZoomWindow", "MnuZoom", "mnuRedraw", "MnuCopyWMF",
                          "MnuWMFFile", "mnuPrintGraphic", "Mnuoptionview"})
        setItemEnabled(k, true);
    CmbZoom->setEnabled(true);
    setItemEnabled("mnuAddData", plane.ChosenPlane != 3 && plane.ChosenPlane != 4);
    int code = 0;
    setItemEnabled("MnuExportSection",
                   project_ && sectionResultCode(project_->list.IsolatedSlab, state.GraphicType, state.ResultTitle, code));
}

void MDIGraphic::mnuAddData_Click() {
    if (!project_) return;
    ClsKalder::HelpText = std::string("هذه القائمة تعرض المجموعات المتاحة. لعرض عنصر ما في الرسم،") +
                          " يتطلب اختيار هذا العنصر.";
    ClsKalder::HelpTitle = "عرض تجميعي";
    const std::vector<DataLayerEntry> offer = offeredDataLayers(project_->method, state.ChosenPlane, state.ResultTitle);
    std::vector<std::string> texts, chosen;
    for (const DataLayerEntry& e : offer) texts.push_back(e.text);
    for (int32_t code : state.AddedDataLayers)
        if (!dataLayerTitle(code).empty()) chosen.push_back(dataLayerTitle(code));
    if (!chooseSome("عرض تجميعي", "اختار عنصر للعرض:", texts, chosen)) return;
    state.AddedDataLayers.assign(chosen.size(), 0);
    for (size_t i = 0; i < chosen.size(); ++i)
        for (const DataLayerEntry& e : offer)
            if (e.text == chosen[i]) {
                // A cancelled sub-choice ends the command: no redraw.
                if (e.code == gt(GraphicType::AddData_SlabNumbering) && ChooseNumberingOptions()) return;
                if (e.code == gt(GraphicType::AddData_ColumnType) && ChooseColumnType()) return;
                if (e.code == gt(GraphicType::AddData_PunchingShear) && ChoosePunchingShearValue()) return;
                state.AddedDataLayers[i] = e.code;
                break;
            }
    view.ResetView = true;
    ClsKalder::chooseControl = true;
    DrawGraphic();
}

// ---------------------------------------------------------------- replay, zoom

void MDIGraphic::ShowMetafile() {
    if (view.MetafileHandle && ControlInitGraphic == InitGraphic::Recorded)
        CmbZoom->setCurrentText(QString::number(zoomPercent(view, VORNAGraphicClass::AdjustmentFactor())));
    frmGraphiK->update();
}

void MDIGraphic::ApplyZoomPercent() {
    const float af = VORNAGraphicClass::AdjustmentFactor();
    // the common input check: a whole number from 0.1 to 32000, its message naming the box
    KalderTextValue box(CmbZoom->currentText().trimmed().toStdString());
    if (ClsKalder::InputType(box, InputTypeMode::InputInteger, 32000, 0.1, "تخصيص %")) {
        CmbZoom->setCurrentText(QString::number(zoomPercent(view, af)));
        return;
    }
    const double p = static_cast<double>(plat::vbParseNumber(box.text()).value_or(0));
    if (!applyZoomPercent(view, af, p)) {
        CmbZoom->setCurrentText(QString::number(zoomPercent(view, af)));
        return;
    }
    if (ControlInitGraphic == InitGraphic::Recorded) ShowMetafile();
}

void MDIGraphic::zoomIn(bool enlarge) {
    if (ControlInitGraphic != InitGraphic::Recorded) return;
    scaleReplayWindow(view, enlarge ? 0.95 : 1.05);
    ShowMetafile();
}

void MDIGraphic::wholePage() {
    if (ControlInitGraphic != InitGraphic::Recorded) return;
    resetReplayWindow(view, VORNAGraphicClass::AdjustmentFactor());
    const QSignalBlocker bh(frmGraphiK->HSbgrh), bv(frmGraphiK->VSbgrh);
    frmGraphiK->HSbgrh->setValue(0);
    frmGraphiK->VSbgrh->setValue(0);
    ShowMetafile();
}

// ---------------------------------------------------------------- mouse results

void MDIGraphic::doubleClicked(const gdi::Point& P) {
    if (!project_) return;
    const page::DrawnPage& pg = page::lastDrawnPage();
    if (pg.valid) {
        switch (page::titleBlockFieldAt(pg.boxes, pg.content, P.x, P.y)) {
            case page::TitleBlockField::OfficeName: {
                std::string f1 = pg.content.Firma1, f2 = pg.content.Firma2;
                if (!ClsKalder::ShowFirma(f1, f2)) {
                    // the lists and the section program read the saved lines again when shown
                    if (StartMode == 1 && VORNAGroup) {
                        try {
                            for (int slot : {2, 3})
                                VORNAGroup->let("Update_Firma",
                                                {plat::automation::Value(slot), plat::automation::Value(true)});
                        } catch (...) {
                            reportError();
                        }
                    }
                    ClsKalder::chooseControl = true;
                    DrawGraphic();
                }
                return;
            }
            case page::TitleBlockField::ProjectDescription: {
                ProjectList& l = project_->list;
                // the lines are the page's: the project's description file stays as the data editor wrote it
                const std::string note = "يغير التوصيف هذه الصفحة فقط، ولا يكتب في ملف المشروع '" +
                                         l.DataDir + l.Proda + ".AUF'.";
                if (ClsShowDialog().ShowAuf(l.Auftr, l.Datum, l.Proj, note).confirmed()) {
                    ClsKalder::chooseControl = true;
                    DrawGraphic();
                }
                return;
            }
            case page::TitleBlockField::PageNumber: runCommand("MnuPageNo"); return;
            case page::TitleBlockField::DrawingScale: runCommand("mnuScale"); return;
            case page::TitleBlockField::File: mnuFileOpen_Click(); return;
            case page::TitleBlockField::None: break;
        }
        if (page::legendBoxAt(pg.boxes, pg.content, P.x, P.y)) {
            runCommand("mnuLegendeFormat");
            return;
        }
    }
    if (showNodeValue(P)) return;
    if (pg.valid && page::headingAt(pg.boxes, pg.content, P.x, P.y)) runCommand("mnuTitle");
}

bool MDIGraphic::showNodeValue(const gdi::Point& P) {
    if (!project_ || !showsNodeValues(state.GraphicType)) return false;
    try {
        const float tol = 1.5f * view.DrawingScale;
        // a vertical plane in the soil (no wall plate, 22): the nodes of its grid, in the plane's axes
        if ((state.ChosenPlane == 3 || state.ChosenPlane == 4) && project_->method.MethodNo != 22 &&
            planeNodeValue()) {
            NodeValueMessage m;
            if (!planeNodeValue()(*project_, static_cast<float>(P.x / 100.0), static_cast<float>(P.y / 100.0), tol,
                                  state.GraphicType, state.ResultTitle, m))
                return false;
            plat::msgBox(m.text, kMessageStyle, m.title);
            return true;
        }
        VORNAGraphicClass g;
        for (int32_t j = 1; j <= project_->list.NProject; ++j) {
            const SlabNet& net = project_->nets[static_cast<size_t>(j)];
            if (!net.NetLoaded || project_->list.isNeighbour(j)) continue;  // a neighbour shows no values
            // The point in the slab's own system, as its net is drawn (its ".P21" origin).
            const float keep[3] = {VORNAGraphicClass::Xo, VORNAGraphicClass::yo, VORNAGraphicClass::Beta};
            VORNAGraphicClass::Xo = net.Xo, VORNAGraphicClass::yo = net.yo, VORNAGraphicClass::Beta = net.Beta;
            float xl = 0, yl = 0;
            g.GlobalToLocal(static_cast<float>(P.x / 100.0), static_cast<float>(P.y / 100.0), xl, yl);
            VORNAGraphicClass::Xo = keep[0], VORNAGraphicClass::yo = keep[1], VORNAGraphicClass::Beta = keep[2];
            if (!(xl > net.Xmin - tol && xl < net.Xmax + tol && yl > net.Ymin - tol && yl < net.Ymax + tol)) continue;
            // a drawing range of a single slab: only the nodes the picture draws
            const bool ranged = state.RangeSet && project_->list.IsolatedSlab && state.Range.XEnd > state.Range.XStart &&
                                state.Range.YEnd > state.Range.YStart;
            const int32_t n = nodeAt(net, xl, yl, tol, ranged ? &state.Range : nullptr);
            if (n == 0) continue;
            NodeValueMessage m;
            const bool found = nodeValueMessage(*project_, j, n, state.ResultTitle, m) ||
                               (derivedNodeValue() &&
                                derivedNodeValue()(*project_, j, n, state.GraphicType, state.ResultTitle, m));
            if (found) plat::msgBox(m.text, kMessageStyle, m.title);
            return true;
        }
    } catch (...) {
        reportError();
        return true;
    }
    return false;
}

void MDIGraphic::showOptionsPopup(const QPoint& p) {
    m_cMenu->ShowMenuPopup(p.x(), p.y(), m_cMenu->parentIndex(m_cMenu->MenuItemIndex("mnuPlotParameter")));
}

void MDIGraphic::pickedSection(const gdi::Point& a, const gdi::Point& b) {
    setStatusText({});  // the prompt for the two points is answered
    setPickedLine(section, a.x, a.y, b.x, b.y);
    sendSection(section, 0, 0);
    ShowMetafile();
}

void MDIGraphic::pickedFamily(const gdi::Point& a, const gdi::Point& b) {
    setStatusText({});  // the prompt for the rectangle is answered
    float hMin = 0, hMax = 0;
    setPickedRectangle(section, a.x, a.y, b.x, b.y, hMin, hMax);
    sendSection(section, hMin, hMax);
    ShowMetafile();
}

bool MDIGraphic::sendSection(const SectionRequest& r, float hMin, float hMax) {
    try {
        if (!VORNAGroup)
            throw plat::VbError(91, "برنامج القطاعات غير متاح: برنامج الرسومات يعمل بدون مجموعة البرامج");
        plat::automation::Args a = {
            plat::automation::Value(int64_t{r.DrawSection}), plat::automation::Value(r.FormCaption),
            plat::automation::Value(r.Strdirection)};
        for (float v : {r.Xpt1, r.Ypt1, r.Xpt2, r.Ypt2, r.Xpt_x1, r.Ypt_x1, r.Xpt_x2, r.Ypt_x2, r.Xpt_y1, r.Ypt_y1,
                        r.Xpt_y2, r.Ypt_y2, r.Xpt_L1, r.Ypt_L1, r.Xpt_L2, r.Ypt_L2, hMin, hMax})
            a.emplace_back(static_cast<double>(v));
        VORNAGroup->call("MDIDrawSection", a);
        return true;
    } catch (...) {
        reportError();
        return false;
    }
}

void MDIGraphic::MnuExportSection_Click() {
    if (!project_) return;
    std::vector<std::string> kinds;
    for (int i = 1; i <= 7; ++i) kinds.push_back(sectionKindText(i));
    section.FormCaption = kinds[0];
    // The list's own help texts, as the result lists build theirs.
    ClsKalder::HelpTitle = "عرض رسومي لإحدى النتائج";
    ClsKalder::HelpText = "خلال هذه القائمة يتم اتاحة " + ClsKalder::HelpTitle + " على الشاشة.\r\r" +
                          "اختار عنصر ليتم إظهاره من " + ClsKalder::HelpTitle + ", ثم اضغط على زر ’نعم’";
    const int pick = chooseOne(ClsKalder::TextFromMenu(itemCaption("MnuExportSection")), kinds, std::string());
    if (pick < 0) return;
    const std::string chosen = kinds[static_cast<size_t>(pick)];
    int code = 0;
    if (!sectionResultCode(project_->list.IsolatedSlab, state.GraphicType, state.ResultTitle, code)) return;
    section.DrawSection = code;
    section.FormCaption = chosen;
    section.Strdirection = chosen == kinds[6] ? "ل" : (chosen == kinds[3] || chosen == kinds[4] || chosen == kinds[5]) ? "ص" : "س";
    const SlabNet& net = project_->nets.at(1);
    const std::string dim = numberFormats().format[8];
    // the drawing range (the whole net when none was set), as the picture shows it; its corners
    // as they are, not read back from their display in the length format
    const bool ranged = state.RangeSet && project_->list.IsolatedSlab && state.Range.XEnd > state.Range.XStart &&
                        state.Range.YEnd > state.Range.YStart;
    const float a = ranged ? state.Range.XStart : net.Xmin, b = ranged ? state.Range.YStart : net.Ymin;
    const float c = ranged ? state.Range.XEnd : net.Xmax, d = ranged ? state.Range.YEnd : net.Ymax;
    section.Xpt1 = section.Xpt_x1 = section.Xpt_y1 = section.Xpt_L1 = a;
    section.Ypt1 = section.Ypt_x1 = section.Ypt_y1 = section.Ypt_L1 = b;
    section.Xpt2 = section.Xpt_x2 = section.Xpt_y2 = section.Xpt_L2 = c;
    section.Ypt2 = section.Ypt_x2 = section.Ypt_y2 = section.Ypt_L2 = d;
    // The section line or family in the section-range dialog, or picked with the mouse.
    if (!section_range::ClsSectionLib::DialogHook) section_range::installSectionRangeDialog(this);
    section_range::SectionRangeArgs r;
    r.FormCaption = section.FormCaption;
    r.direction = section.Strdirection;
    r.Xpt1 = section.Xpt1, r.Ypt1 = section.Ypt1, r.Xpt2 = section.Xpt2, r.Ypt2 = section.Ypt2;
    r.Xpt_x1 = section.Xpt_x1, r.Ypt_x1 = section.Ypt_x1, r.Xpt_x2 = section.Xpt_x2, r.Ypt_x2 = section.Ypt_x2;
    r.Xpt_y1 = section.Xpt_y1, r.Ypt_y1 = section.Ypt_y1, r.Xpt_y2 = section.Xpt_y2, r.Ypt_y2 = section.Ypt_y2;
    r.Xpt_L1 = section.Xpt_L1, r.Ypt_L1 = section.Ypt_L1, r.Xpt_L2 = section.Xpt_L2, r.Ypt_L2 = section.Ypt_L2;
    // the elements the picture shows: those of the drawing range
    r.ElementExist.assign(1, 0);
    for (int32_t e = 1; e <= net.NE; ++e) {
        const FElementType& el = net.FElement.at(static_cast<size_t>(e));
        bool visible = true;
        for (int j = 1; ranged && j <= static_cast<int>(el.Type) && visible; ++j)
            visible = inDrawingRange(state.Range, net.XGriD.at(static_cast<size_t>(el.Node[j])),
                                     net.YGriD.at(static_cast<size_t>(el.Node[j])));
        if (visible) r.ElementExist.push_back(e);
    }
    r.NEExist = static_cast<int32_t>(r.ElementExist.size()) - 1;
    if (!net.FElement.empty()) r.FElement = net.FElement;
    if (!net.XGriD.empty()) r.XGriD = net.XGriD, r.YGriD = net.YGriD;
    r.StrUnit_LengthSymb = unitSettings().Unit_Length1Symb;
    r.dblUnit_LengthFactor = unitSettings().Unit_Length1Factor;
    r.StrFormatDim = dim;
    // the mouse is offered for every kind but the plain section in its direction, on a recorded picture
    const std::string plain = section.Strdirection == "ص" ? kinds[3] : kinds[0];
    r.ByMouse = chosen != plain && view.MetafileHandle != 0;
    r.DrawFENetAtForm = true;
    if (section_range::ClsSectionLib().ShowSectionRang(r)) return;  // cancelled
    section.Xpt1 = r.Xpt1, section.Ypt1 = r.Ypt1, section.Xpt2 = r.Xpt2, section.Ypt2 = r.Ypt2;
    section.Xpt_x1 = r.Xpt_x1, section.Ypt_x1 = r.Ypt_x1, section.Xpt_x2 = r.Xpt_x2, section.Ypt_x2 = r.Ypt_x2;
    section.Xpt_y1 = r.Xpt_y1, section.Ypt_y1 = r.Ypt_y1, section.Xpt_y2 = r.Xpt_y2, section.Ypt_y2 = r.Ypt_y2;
    section.Xpt_L1 = r.Xpt_L1, section.Ypt_L1 = r.Ypt_L1, section.Xpt_L2 = r.Xpt_L2, section.Ypt_L2 = r.Ypt_L2;
    if (r.ByMouse) {
        // picked on the drawing: a line for the arbitrary section, a zoom rectangle otherwise
        frmGraphiK->Tag = section.Strdirection == "ل" ? "InclineSection" : "ZoomSection";
        frmGraphiK->setCursor(Qt::CrossCursor);
        setStatusText(section.Strdirection == "ل" ? "انقر على نقطتي بداية ونهاية القطاع"
                                                  : "اسحب مستطيلا يحدد مجال القطاعات على الرسم");
        return;
    }
    sendSection(section, r.HMinAxis, r.HMaxAxis);
}

// ---------------------------------------------------------------- files, print, export

void MDIGraphic::mnuFileOpen_Click() {
    ClsShowDialog dialogs;
    std::string full, dir, name;
    std::vector<std::string> kinds = {"*.PO1", "*.PO2"};
    const std::string start = project_ ? project_->list.DataDir : DataFolder;
    if (dialogs.ShowOpenDialog(this, full, start, dir, name, kinds).cancelled()) return;
    packProjects(full);
    if (StartMode == 1 && VORNAGroup) {
        VORNAGroup->let("PrjFileName", {plat::automation::Value(full)});
        VORNAGroup->call("Update_File", {plat::automation::Value(2)});
    }
    openProject(full, false, true);
}

void MDIGraphic::mnuPeloraLayers_Click() {
    if (!project_) return;
    const std::string boring = plat::findProgram("vornaboring" + ClsKalder::VersionExtension());
    const std::string folder =
        boring.empty() ? QCoreApplication::applicationDirPath().toStdString() + "/" : plat::folderOf(boring);
    const ProgramStart s = boringProgramStart(folder, project_->list);
    QStringList args;
    for (const std::string& a : s.args) args << q(a);
    ClsKalder::Prod = s.program;
    if (!QProcess::startDetached(q(s.program), args))
        throw plat::VbError(plat::kErrFileNotFound, "تعذر تشغيل برنامج الجسات", s.program);
}

void MDIGraphic::MnuWMFFile_Click() {
    if (!project_ || !view.MetafileHandle) return;
    // the symbol of the result the picture shows, of every kind
    const std::string proposal =
        project_->list.DataDir + project_->list.Proda + symbolForFile(page::lastDrawnPage().content.ResultSymbol) + ".WMF";
    int32_t target = 0;
    CopyWMFile(proposal, target, view.ViewWidth, view.ViewHeight, view.ViewOriginX, view.ViewOriginY,
               view.MetafileHandle, this);
}

bool MDIGraphic::exportWmf(const std::string& path) {
    if (!view.MetafileHandle) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existed = !path.empty() && fs::exists(path, ec);
    const auto before = existed ? fs::last_write_time(path, ec) : fs::file_time_type{};
    auto keep = InstanGraphic::SaveFileHook;
    InstanGraphic::SaveFileHook = [path](QWidget*, std::string& full, const std::string&, const std::string&) {
        full = path;
        return false;
    };
    int32_t target = 0;
    const size_t messages = 0;
    (void)messages;
    CopyWMFile(path, target, view.ViewWidth, view.ViewHeight, view.ViewOriginX, view.ViewOriginY,
               view.MetafileHandle, this);
    InstanGraphic::SaveFileHook = keep;
    if (path.empty()) return true;  // the clipboard reports its own failure
    const bool written = fs::exists(path, ec) && fs::file_size(path, ec) > 0 &&
                         (!existed || fs::last_write_time(path, ec) != before);
    if (written) setStatusText("تم تصدير الرسم إلى '" + path + "'");
    return written;
}

bool MDIGraphic::printGraphic(QPrinter* p) {
    const double af = VORNAGraphicClass::AdjustmentFactor();
    const int w = static_cast<int>(std::lround((view.Xmax - view.Xmin) * 100 * af));
    const int h = static_cast<int>(std::lround((view.Ymax - view.Ymin) * 100 * af));
    const PageWindow window{std::max(1, w), -std::max(1, h), static_cast<int>(std::lround(view.Xmin * 100 * af)),
                            static_cast<int>(std::lround(view.Ymax * 100 * af))};
    const std::string why = printRecordedPage(p, view.MetafileHandle,
                                              project_ ? project_->list.Proda : std::string("VORNA"), window);
    if (!why.empty()) {
        plat::msgBox(why, kMessageStyle | plat::vbCritical, kTitle);
        return false;
    }
    const std::string pdf = p->outputFileName().toStdString();
    setStatusText(pdf.empty() ? std::string("تمت الطباعة") : "تمت الطباعة إلى '" + pdf + "'");
    return true;
}

namespace {
// Passes everything on to the program's interaction and keeps the last status text.
class PrintStatus : public plat::Interaction {
public:
    explicit PrintStatus(plat::Interaction& to) : to_(to) {}
    int message(const plat::MessageRequest& request) override { return to_.message(request); }
    void setStatusText(const std::string& text) override {
        status = text;
        to_.setStatusText(text);
    }
    void setWaitPointer(bool wait) override { to_.setWaitPointer(wait); }
    void processEvents() override { to_.processEvents(); }
    bool unattended() const override { return to_.unattended(); }
    void beginWait(const std::string& title, const std::string& text, int maximum) override {
        to_.beginWait(title, text, maximum);
    }
    void setWaitProgress(int value, const std::string& text) override { to_.setWaitProgress(value, text); }
    void setWaitTitle(const std::string& title) override { to_.setWaitTitle(title); }
    bool waitCancelled() override { return to_.waitCancelled(); }
    void endWait() override { to_.endWait(); }
    std::optional<std::string> status;

private:
    plat::Interaction& to_;
};
}  // namespace

void MDIGraphic::mnuPrintGraphic_Click() {
    ClsShowDialog dialogs;
    if (!printer) dialogs.CreatePrinterDevice(printer, kTitle, MinMargin, Margin);
    // The dialog shows where the page goes: beside the project unless the user chose a file.
    const std::string pdf = project_ ? project_->list.DataDir + project_->list.Proda + ".pdf" : std::string();
    const bool cancelled = dialogs.ShowPrinterDialog(this, printer, kTitle, MinMargin, Margin, pdf).cancelled();
    if (cancelled) return;
    // The PDF writer's default file (the program's name in the documents or temporary
    // folder) becomes the project's name in the project's folder.
    if (printer && project_ && printer->outputFormat() == QPrinter::PdfFormat) {
        const QFileInfo out(printer->outputFileName());
        const QString dir = out.absolutePath();
        const bool byDefault =
            printer->outputFileName().isEmpty() ||
            (out.fileName() == q(std::string(kTitle) + ".pdf") &&
             (dir == QFileInfo(QDir::tempPath()).absoluteFilePath() ||
              dir == QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absoluteFilePath()));
        if (byDefault) printer->setOutputFileName(q(project_->list.DataDir + project_->list.Proda + ".pdf"));
    }
    if (!mayPrintOverFile(printer.get(), kTitle)) return;
    // The printed page follows the paper printed on (less the margins): the sheet
    // is laid out for it, and for the screen's sheet again after the print.
    float vertical = 0, horizontal = 0;
    dialogs.GetPaperSize(printer, Margin, vertical, horizontal);
    const PageSettings screen = page;
    const bool relaid = ControlInitGraphic == 1 && view.MetafileHandle && vertical > 0 && horizontal > 0 &&
                        (vertical != page.PaperHeight || horizontal != page.PaperWidth);
    if (relaid) {
        page.PaperHeight = vertical, page.PaperWidth = horizontal;
        ControlInitGraphic = InitGraphic::RedrawKeepView;
        DrawCurrentGraphic();
    }
    PrintStatus said(plat::interaction());
    {
        const plat::ScopedInteraction keep(said);
        // The print window of the page layout; without it the picture goes to the printer directly.
        if (hasGraphicDialog("frmSendPage")) runGraphicDialog("frmSendPage", this);
        else printGraphic(printer.get());
    }
    if (relaid) {
        page = screen;
        ControlInitGraphic = InitGraphic::RedrawKeepView;
        DrawCurrentGraphic();
        // what the print said stays in the status bar after the redraw
        if (said.status) plat::interaction().setStatusText(*said.status);
    }
}

void MDIGraphic::packProjects(const std::string& nextFile) {
    if (!project_ || CompressFlag == 0) return;
    const ProjectList& l = project_->list;
    kalfiles::ClsCompression c;
    if (l.IsolatedSlab) {
        c.CompressProject(l.DataDir + l.Proda, CompressFlag, nextFile);
        return;
    }
    for (int32_t i = 1; i <= l.NProject && static_cast<size_t>(i) < l.ProjectName.size(); ++i)
        c.CompressProject(l.DataDir + l.ProjectName[static_cast<size_t>(i)], CompressFlag, nextFile);
}

void MDIGraphic::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && frmGraphiK->leaveMouseMode()) return;
    QMainWindow::keyPressEvent(event);
}

void MDIGraphic::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        event->accept();
        return;
    }
    if (!askToEndProgram()) {
        event->ignore();
        return;
    }
    event->accept();
    ExitProgram(0);
}

void MDIGraphic::ExitProgram(int Terminate) {
    if (exiting_) return;
    exiting_ = true;
    auto quiet = [](const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
        }
    };
    quiet([&] {
        if (view.MetafileHandle) gdi::DeleteMetaFile(view.MetafileHandle);
        view.MetafileHandle = 0;
    });
    SettingsSaves saves;
    SaveTBar(&saves);
    saves.attempt([&] { ClsInerfaceSettingUi::SaveFormSetting(*this, kTitle, "Settings"); });
    saves.report();
    if (Terminate == 0) {
        // Packing ends before the launcher is told.
        quiet([&] { packProjects({}); });
        quiet([&] {
            if (StartMode == 1 && VORNAGroup) VORNAGroup->call("VORNAGroup_EndProg");
        });
    }
    quiet([] {
        if (ClsKalder::CloseHelpProgHook) ClsKalder::CloseHelpProg();
    });
    QCoreApplication::quit();
}

}  // namespace graphics
