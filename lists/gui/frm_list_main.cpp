/*
 * Runs the main window of the list program: projects open into a navigator tree, their tables show
 * in MDI viewers, and listings are printed, exported or handed to a text editor. Menu and toolbar
 * clicks arrive as string keys in m_cMenu_Click and run through commands_. state_ holds the open
 * projects, one of them current; ReadProjectInfo brings menus, tree and drop-downs into line when
 * another becomes current. A viewer, its tree node and its window menu item are tied together by
 * one tag made of project path and table name. Printing and text listings meet in listTables,
 * exports in exportActive.
 */
#include "lists/gui/frm_list_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <QDockWidget>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "common/core/settings_saves.h"
#include "common/core/cls_inerface_setting.h"
#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "common/core/user_error_detail.h"
#include "common/drawing/setting_class.h"
#include "common/ui/desktop_open.h"
#include "common/ui/interface_layout.h"
#include "common/ui/kalder_ui.h"
#include "common/ui/mdi_arrange.h"
#include "common/ui/program_bars.h"
#include "common/drawing/print_file.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/dialogs/common_dialog.h"
#include "files/archive/project_archive.h"
#include "files/codecs/method_files.h"
#include "platform/core/paths.h"
#include "files/readers/cls_data_version.h"
#include "lists/core/page_model.h"
#include "lists/core/table_choice.h"
#include "lists/export/table_export.h"
#include "lists/gui/frm_plot_page.h"
#include "lists/gui/frm_vi_list.h"
#include "lists/gui/listing_output.h"
#include "lists/listing/listing_generator.h"
#include "platform/automation/auto_value.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "platform/qt/qt_interaction.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"

namespace lists {

namespace {
constexpr const char* kTitle = "VORNA-جداول";
constexpr const char* kUntitled = "بدون عنوان";
const std::string kPleaseWait = "من فضلك انتظر!\n";
std::string noResultTablesText(const std::string& po1) {
    return "لا توجد جداول نتائج لهذا النوع من المشروعات ('" + po1 + "'): نتائجه تعرض في برنامج الرسومات وبرنامج القطاعات.";
}
// The soil matrices are shown in the viewer only: a listing of them has no page.
std::string noPagesText(const std::vector<std::string>& tables, const std::string& po1) {
    std::string names;
    bool matrices = true;
    for (const std::string& t : tables) {
        names += (names.empty() ? "" : "، ") + t;
        // Stays true only while each table is one of the three matrices; a single other table in
        // the list drops the hint that the table is for viewing only.
        matrices = matrices && (t == resultTable(17) || t == resultTable(18) || t == resultTable(19));
    }
    return "لا توجد صفحات للجدول '" + names + "' من المشروع '" + po1 + "'" +
           (matrices ? ": هذا الجدول يعرض في نافذة العرض فقط." : ".");
}
// declareHook and forget must use the same owner name, or the destructor would leave the hook
// registered.
constexpr const char* kHookOwner = "vornalistqe9.FrmListMain";
// The order is that of the toolbars: the bar captions in BuildMenus follow it, and commandBar(1)
// in the constructor is the bar of "mnuListe".
const char* const kBarKeys[5] = {"mnuFile", "mnuListe", "mnuFormat", "MnuWindow", "mnuHelp"};
constexpr int kRtlMessage = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
// Widths are stored in twips: 1440 to the inch, which is 15 per pixel at 96 pixels per inch.
constexpr double kTwipsPerPixel = 15;
// The tree keeps its keys in this role: the complete file name on a project node, the viewer's tag
// on a table node.
constexpr int kKeyRole = Qt::UserRole;

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string key(const QTreeWidgetItem* n) { return n ? n->data(0, kKeyRole).toString().toStdString() : std::string(); }

// Where the viewers' placement is kept.
constexpr const char* kViewerSettings = "List Settings";

// Keeps a viewer's placement when it closes (also when the program ends).
class ViewerPlacement : public QObject {
public:
    using QObject::QObject;

protected:
    // Watches the close event and returns false, so the window closes as usual. A failed save is
    // swallowed because an exception must not pass through Qt's event handling.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close)
            if (auto* w = qobject_cast<QWidget*>(o)) {
                try {
                    ClsInerfaceSettingUi::SaveFormSetting(*w, kTitle, kViewerSettings);
                } catch (...) {
                }
            }
        return false;
    }
};

void tellMissing(const std::string& path) {
    const FileMessage m = missingFileMessage(path);
    plat::msgBox(m.text, plat::vbExclamation | kRtlMessage, m.title);
}

// A file error in the user's language, naming the file: a missing file as
// "ملف '…' غير موجود!" under its kind, cut or damaged files through the
// common messages, other read errors with their cause.
void reportFileError(const plat::VbError& e) {
    // Three cases in order: a missing file with a known path gets its own message, an error
    // without a path or a damaged file goes to the common handler, and the rest names file and
    // cause.
    const int n = e.number();
    if (n == plat::kErrFileNotFound && !e.path().empty()) {
        tellMissing(e.path());
        return;
    }
    if (e.path().empty() || n == plat::kErrDamagedFile) {
        ClsKalder::KalderErrorHandling(e);
        return;
    }
    plat::msgBox("خطأ بالملف '" + e.path() + "' !\r\r" + ClsKalderText::UserErrorDetail(e),
                 plat::vbExclamation | kRtlMessage, kTitle);
}

// Tells results from data: viewResultTable treats a name that is not found here as a data table.
bool isResultTableName(const std::string& n) {
    for (const std::string& r : resultTableNames())
        if (r == n) return true;
    return false;
}

// Stored as "-1" for true and "0" for false. Other text, an unknown word included, also counts as
// true.
bool readBool(const std::string& k, bool def = true) {
    const std::string v = ClsKalder::GetPrivateSettingText(kTitle, "Settings", k, def ? "-1" : "0");
    return !(v == "0" || v == "False" || v == "false");
}

// The stored navigator width in pixels; 0 when none is stored.
int storedNavigatorWidth() {
    try {
        const std::string t = ClsKalder::GetPrivateSettingText(kTitle, "Settings", "Navigator Width", "");
        // Stored twips back to pixels: 4500 gives 300. Values under 250 are raised to 250, which
        // gives 16. Text that is no number makes stod throw, and the function then answers 0 as if
        // nothing were stored.
        if (!t.empty()) return static_cast<int>(std::max(250.0, std::stod(t)) / kTwipsPerPixel);
    } catch (...) {
    }
    return 0;
}
}  // namespace

// The order of the steps counts: the child widgets exist before the menus, the menus before the
// toolbars made from them, and the stored placement is applied once all are there.
FrmListMain::FrmListMain(QWidget* parent, int startMode) : QMainWindow(parent), StartMode(startMode) {
    setObjectName("MDIList");
    setLayoutDirection(Qt::RightToLeft);
    programFolder = plat::executableFolder();
    plat::hookRegistry().declareHook("FrmListMain::endHook", kHookOwner, endHook, true);
    {
        std::string progr, data;
        CompressFlagTypes flag = CompressFlagTypes::CompressIntermediateResults;
        ClsKalder::DataDirectory(progr, data, flag);
        CompressFlag = static_cast<int32_t>(flag);
        DataFolder = data;
    }
    // A page layout that cannot be read is reported and the window still opens; layout_ then keeps
    // its initial value.
    try {
        layout_ = readPageLayout(programFolder);
    } catch (const plat::VbError& e) {
        reportFileError(e);
    }
    area_ = new QMdiArea(this);
    area_->setObjectName("MDIClient");
    setCentralWidget(area_);
    StBGraphic = new QStatusBar(this);
    StBGraphic->setObjectName("StBGraphic");
    setStatusBar(StBGraphic);
    // The status bar is handed over only when the current interaction is the Qt one; another kind
    // is left alone.
    if (auto* qt = dynamic_cast<plat::QtInteraction*>(&plat::interaction())) qt->setStatusBar(StBGraphic);

    // The navigator at the right edge.
    PctNavigator = new QDockWidget(this);
    PctNavigator->setObjectName("PctNavigator");
    PctNavigator->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget as title bar removes the dock's own one.
    PctNavigator->setTitleBarWidget(new QWidget(PctNavigator));
    PctNavigator->setMinimumWidth(static_cast<int>(250 / kTwipsPerPixel));
    TrVData = new QTreeWidget(PctNavigator);
    TrVData->setObjectName("TrVData");
    TrVData->setHeaderHidden(true);
    // Long table names scroll instead of being cut.
    TrVData->setTextElideMode(Qt::ElideNone);
    TrVData->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TrVData->header()->setStretchLastSection(false);
    PctNavigator->setWidget(TrVData);
    addDockWidget(Qt::RightDockWidgetArea, PctNavigator);
    connect(TrVData, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TrVData_NodeClick(n); });
    // The export items follow the viewer in front.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        // The area also signals while viewers close at the end of the program, and could do so
        // before BuildMenus has run; the export items are left alone in both cases.
        if (!ending_ && m_cMenu) updateExportItems();
    });

    try {
        // The handlers look up bars_ and project() when they run, not when they are registered, so
        // they can be set up before the toolbars exist.
        registerCommands();
        BuildMenus();
        ProgramBars::Setup setup{kTitle, FormIndex::MDIListForm,
                                 {kBarKeys[0], kBarKeys[1], kBarKeys[2], kBarKeys[3], kBarKeys[4]},
                                 {"File Bar", "List Bar", "Format Bar", "Window Bar", "Help Bar"},
                                 {-1, -1, 2, 2, 2}};
        // Must agree with the 3 that this window sends to the group object as its own program
        // number.
        setup.ownProgramLink = 3;  // "جداول", this program
        bars_ = new ProgramBars(this, m_cMenu, m_cPrograms, setup);
        // Nothing is open yet: these commands come on with ReadProjectInfo and updateExportItems.
        for (const char* k : {"MnuExportExcel", "MnuExportWord", "mnuFileClose", "mnuListe"}) setItemEnabled(k, false);
        for (int i = 0; i <= 9; ++i) setItemVisible("MnuForms(" + std::to_string(i) + ")", false);
        bars_->CreateToolbars(StartMode);
        // The view buttons of the Lists bar open their table lists.
        for (int b : {0, 4}) {
            // 0 stands for the data button and 4 for the result button, here as in
            // UpdateListToolbar and viewFromDropDown.
            KalTBar::cToolbar* bar = bars_->commandBar(1);
            const int at = m_cMenu->MenuItemIndex(b == 0 ? "mnuViewData" : "mnuViewResult");
            if (auto* button = qobject_cast<QToolButton*>(bar->hWnd()->widgetForAction(m_cMenu->entryAction(at)))) {
                auto* drop = new QMenu(button);
                // UpdateListToolbar and dropDownTables find the menu again by this object name; a
                // changed name would leave the lists empty without an error.
                drop->setObjectName(b == 0 ? "DropDownData" : "DropDownResult");
                button->setMenu(drop);
                // The button itself still runs its command and opens the dialog; only the arrow
                // beside it opens the list.
                button->setPopupMode(QToolButton::MenuButtonPopup);
                connect(drop, &QMenu::triggered, this,
                        [this, b](QAction* a) { viewFromDropDown(b, a->text().toStdString()); });
            }
        }
        bars_->ReadToolbarVisibility();
        // Both default to true, so a first start without settings shows the status bar and the
        // navigator.
        setItemChecked("MnuStatusBar", readBool("Status Bar"));
        setItemChecked("MnuTrvData", readBool("Project Navigator"));
        StBGraphic->setVisible(itemChecked("MnuStatusBar"));
        PctNavigator->setVisible(itemChecked("MnuTrvData"));
        // The stored recent files go into a RecentMenu first and from there into the menu items.
        RecentMenu m;
        ClsInerfaceSetting().Set_RecentFile(kTitle, m);
        recentIn(m);
        ClsInerfaceSettingUi::GetFormSetting(*this, kTitle, "Settings");
    } catch (...) {
        reportError();
    }
    // A width under 400 after the stored placement was applied is too small to work with, so the
    // window gets a default size. This must come before the navigator is sized, since its default
    // width depends on the window's.
    if (width() < 400) resize(1000, 700);
    // The width the user left, else room for the longest table name.
    const int stored = storedNavigatorWidth();
    resizeDocks({PctNavigator}, {stored > 0 ? stored : navigatorDefaultWidth()}, Qt::Horizontal);
    updateTitle();
    // The list font of the font settings (entry 1).
    try {
        std::vector<std::string> face(2);
        std::vector<float> size(2, 0);
        std::vector<int32_t> esc(2, 0), weight(2, 400), color(2, 0);
        std::vector<bool> italic(2, false), under(2, false), strike(2, false);
        SettingClass().ReadFontSetting(face, size, esc, weight, italic, under, strike, color);
        ListFont& f = listFont();
        // A face this machine does not have keeps the fixed-pitch default.
        if (!face[1].empty() && QFontDatabase::hasFamily(QString::fromStdString(face[1]))) f.FaceName = face[1];
        f.Size = size[1];
        f.Weight = weight[1];
        f.Italic = italic[1];
        f.Color = color[1];
    } catch (...) {
        reportError();
    }
    // Sets CharsPerLine and LinesPerPage. listingText uses them as they stand, so they must be
    // there before the first text viewer opens.
    RefreshPrinterInfo();
}

FrmListMain::~FrmListMain() {
    // endHook is a member of this window, so its registration must go before the member does.
    plat::hookRegistry().forget(kHookOwner);
    // The viewers go after this window's members: they no longer report here,
    // those closed already but not yet deleted (no longer listed) included.
    for (QMdiSubWindow* w : area_->findChildren<QMdiSubWindow*>()) QObject::disconnect(w, nullptr, this, nullptr);
    // Nor does the area, whose viewers are activated as they go.
    QObject::disconnect(area_, nullptr, this, nullptr);
}

// ---------------------------------------------------------------------------
// Menus

void FrmListMain::BuildMenus() {
    // AddMenuItem returns the index that the children need as their parent, so each menu is added
    // before its entries. The keys must match those in registerCommands, since a click is
    // dispatched by key alone.
    m_cMenu = new KalTBar::Menu(this);
    m_cMenu->setMenuOwnerWindow(this);
    m_cMenu->setMenuPictureFile(q(programFolder + "1616list.bmp"));
    KalTBar::Menu& m = *m_cMenu;
    auto add = [&m](const std::string& k, int parent, int icon, const char* shortcut, const std::string& text) {
        return m.AddMenuItem(q(k), nullptr, parent, icon, shortcut, q(text));
    };
    const int root = add("MENUBAR", 0, -1, "", "شريط القوائم");
    const int file = add("mnuFile", root, -1, "", "&ملف");
    add("MnuFileOpen", file, 0, "Ctrl+O", "&فتح مشروع...");
    add("mnuFileClose", file, -1, "", "&إغلاق م&شروع");
    add("mnuFileDash1", file, -1, "", "-");
    add("MnuFilePrinter", file, 1, "Ctrl+P", "إ&عداد الطابعة...");
    add("mnuDashExport", file, -1, "", "-");
    add("MnuExportWord", file, 2, "", "تصدير إلى &وورد");
    add("MnuExportExcel", file, 3, "", "تصدير إلى &إكسل");
    add("MnuRecentFile(0)", file, -1, "", "-");
    for (int i = 1; i <= 4; ++i) add("MnuRecentFile(" + std::to_string(i) + ")", file, -1, "", " ");
    // The recent file entries start hidden; recentIn shows those that hold a file.
    for (int i = 0; i <= 4; ++i) m.SetMenuItemVisible(q("MnuRecentFile(" + std::to_string(i) + ")"), false);
    add("mnuFileDash2", file, -1, "", "-");
    add("mnuFileExit", file, 4, "Ctrl+Q", "إن&هاء");

    const int view = add("MnuVeiw", root, -1, "", "&عرض");
    add("MnuTrvData", view, -1, "", "&مستكشف المشروع");
    add("MnuVeiwDash0", view, -1, "", "-");
    add("MnuStatusBar", view, -1, "", "شريط المعلوما&ت");
    add("MnuVeiwDash1", view, -1, "", "-");
    const int bars = add("mnu_Toolbar", view, -1, "", "&أشر&طة الأدوات");
    const char* barCaptions[5] = {"&ملف", "&جداول", "ت&هيئة", "إ&طار", "&تعليمات"};
    for (int i = 0; i < 5; ++i) add("MnuVeiwToolBar(" + std::to_string(i) + ")", bars, -1, "", barCaptions[i]);
    add("MnuVeiwDashRestToolBar", bars, -1, "", "-");
    add("mnuResetToolbar", bars, -1, "", "إعاد&ة تعيين شريط الأدوات");

    const int lists = add("mnuListe", root, -1, "", "&جداول");
    add("mnuViewData", lists, 5, "", "&إظهار جداول المعطيات ...");
    add("mnuPrintData", lists, 6, "", "&طباعة جداول المعطيات ...");
    add("mnuDataTextEditor", lists, 7, "", "&عرض جداول المعطيات من خلال منسق-نصوص...");
    add("MnuListeDash1", lists, -1, "", "-");
    add("mnuViewResult", lists, 8, "", "إ&ظهار جداول النتائج ...");
    add("mnuPrintResult", lists, 9, "", "ط&باعة جداول النتائج ...");
    add("mnuResultTextEditor", lists, 10, "", "ع&رض جداول النتائج من خلال منسق-نصوص...");

    const int format = add("mnuFormat", root, -1, "", "ت&هيئة");
    add("mnuPageFormat", format, 11, "", "&تهيئة الصفحة...");
    add("mnuFontFormat", format, 12, "", "&خط...");

    const int window = add("MnuWindow", root, -1, "", "إ&طار");
    const char* arrange[4] = {"&تسلسل", "تجانب ا&فقي", "تجانب &رأسي", "ترتيب اي&قونات"};
    for (int i = 0; i < 4; ++i) add("MnuWindowArrange(" + std::to_string(i) + ")", window, i < 3 ? 13 + i : -1, "", arrange[i]);
    add("MnuForms(0)", window, -1, "", "-");
    // Entries for up to nine viewers, filled in and shown by updateWindowItems. Entry 0 is the
    // line above them.
    for (int i = 1; i <= 9; ++i) add("MnuForms(" + std::to_string(i) + ")", window, -1, "", " ");

    const int help = add("mnuHelp", root, -1, "", "&تعليمات");
    add("mnuHelpContents", help, 16, "", "&محتويات...");
    add("mnuShortDescription", help, 17, "", "&وصف مختصر لبرنامج VORNA...");
    add("mnuNewVersion", help, 18, "", "&الجديد في VORNA...");
    add("mnuHelpDash", help, -1, "", "-");
    add("mnuAbout", help, 19, "", std::string("&حول ") + kTitle + "...");
    // The index is turned into the key at once, so commands do not depend on where an item stands
    // in the menu.
    connect(m_cMenu, &KalTBar::Menu::Click, this,
            [this](int index) { m_cMenu_Click(m_cMenu->MenuItemKey(index).toStdString()); });
    BuildProgramBar();
}

// A menu of its own for the links to the sister programs. Its clicks go through the same
// m_cMenu_Click, so both menus share one command table.
void FrmListMain::BuildProgramBar() {
    m_cPrograms = new KalTBar::Menu(this);
    m_cPrograms->setMenuOwnerWindow(this);
    const int root = m_cPrograms->AddMenuItem("MENUProgram", nullptr, 0, -1, {}, "برامج VORNA");
    const char* captions[5] = {"&معطيات", "&رسومات", "&جداول", "&قطاعات", "&حسابات"};
    for (int n = 1; n <= 5; ++n)
        m_cPrograms->AddMenuItem(q("mnuPrjLink(" + std::to_string(n) + ")"), nullptr, root, -1, {}, q(captions[n - 1]));
    // Link 3 is this program itself.
    m_cPrograms->SetMenuItemVisible("mnuPrjLink(3)", false);
    connect(m_cPrograms, &KalTBar::Menu::Click, this,
            [this](int index) { m_cMenu_Click(m_cPrograms->MenuItemKey(index).toStdString()); });
}

// An unknown key gives an index that is not above 0. The getters then answer false or an empty
// caption, and the setters for state and check mark do nothing.
bool FrmListMain::itemEnabled(const std::string& k) const {
    const int i = m_cMenu->MenuItemIndex(q(k));
    return i > 0 && m_cMenu->entryItem(i)->Enabled();
}
bool FrmListMain::itemChecked(const std::string& k) const {
    const int i = m_cMenu->MenuItemIndex(q(k));
    return i > 0 && m_cMenu->MenuItemChecked(i);
}
bool FrmListMain::itemVisible(const std::string& k) const {
    const int i = m_cMenu->MenuItemIndex(q(k));
    return i > 0 && m_cMenu->entryItem(i)->Visible();
}
std::string FrmListMain::itemCaption(const std::string& k) const {
    const int i = m_cMenu->MenuItemIndex(q(k));
    return i > 0 ? m_cMenu->entryItem(i)->Caption().toStdString() : std::string();
}
void FrmListMain::setItemEnabled(const std::string& k, bool enabled) {
    const int i = m_cMenu->MenuItemIndex(q(k));
    if (i <= 0) return;
    m_cMenu->entryItem(i)->setEnabled(enabled);
    // The submenu is switched along with its item, so a disabled menu does not open.
    if (QMenu* sub = m_cMenu->submenu(i)) sub->setEnabled(enabled);
}
void FrmListMain::setItemChecked(const std::string& k, bool checked) {
    if (const int i = m_cMenu->MenuItemIndex(q(k)); i > 0) m_cMenu->SetMenuItemChecked(i, checked);
}
void FrmListMain::setItemVisible(const std::string& k, bool visible) { m_cMenu->SetMenuItemVisible(q(k), visible); }

// Runs a command as a click would: a disabled or unknown item does nothing. m_cMenu_Click itself
// makes no such test.
void FrmListMain::runCommand(const std::string& k) {
    const int i = m_cMenu->MenuItemIndex(q(k));
    if (i > 0 && itemEnabled(k)) m_cMenu_Click(k);
}

// Also clears the status bar, or the text of the step that failed would stay there.
void FrmListMain::reportError() {
    ClsKalder::KalderErrorHandling();
    StBGraphic->clearMessage();
}

void FrmListMain::registerCommands() {
    CommandTable& t = commands_;
    ShellCommands shell;
    shell.window = this;
    shell.toggleToolbar = [this](int n) { bars_->ToggleBarMenu(n); };
    shell.openRecentFile = [this](int n) { OpenRecentFile(n); };
    shell.toggleStatusBar = [this] {
        setItemChecked("MnuStatusBar", !itemChecked("MnuStatusBar"));
        StBGraphic->setVisible(itemChecked("MnuStatusBar"));
    };
    shell.resetToolbar = [this] { bars_->ResetToolbars(StartMode); };
    shell.about = [this] {
        // a slab opened with its system of slabs is told so, with the system's method
        const auto system = project() ? systemOfSlab_.find(project()->CompleteFileName) : systemOfSlab_.end();
        const bool isolated = system == systemOfSlab_.end();
        int32_t systemMethod = 0;
        if (!isolated) {
            // 10 stands unless the system's list file can be read and names its own method; a
            // failure there must not keep the about box from opening.
            systemMethod = 10;
            try {
                systemMethod = kalfiles::readSlabList(plat::resolvePath(system->second)).systemMethod;
            } catch (const std::exception&) {
            }
        }
        ClsKalderUi::ShowAbout(static_cast<CalculationMethod>(project() ? project()->flags.MethodNo : 0),
                               static_cast<CalculationMethod>(systemMethod), isolated);
    };
    shell.switchProgram = [this](int n) {
        // The window takes no input while the other program is called. The catch switches it on
        // again before passing the error to m_cMenu_Click, or it would stay locked after a failed
        // call.
        setEnabled(false);
        try {
            if (VORNAGroup) VORNAGroup->call("SwitchProg", {3, n});
        } catch (...) {
            setEnabled(true);
            throw;
        }
        setEnabled(true);
    };
    registerShellCommands(t, shell);

    t.addIndexed("MnuWindowArrange", [this](int n) {
        // The range is checked before the cast, since n becomes an enum value directly.
        if (n >= 0 && n <= 3) kallib::arrangeMdi(*area_, static_cast<kallib::MdiArrangement>(n));
    });
    t.addIndexed("MnuForms", [this](int n) {
        // WindowTags[0] belongs to the separator and stays empty; windowOfTag answers null for an
        // empty tag, so entry 0 does nothing.
        if (n >= 0 && n <= 9)
            if (QMdiSubWindow* w = windowOfTag(WindowTags[static_cast<size_t>(n)])) area_->setActiveSubWindow(w);
    });
    t.add("MnuFileOpen", [this] {
        // the open dialog every program shares: the project kinds by their Arabic names
        std::string complete, dir, name;
        std::vector<std::string> kinds = {"*.PO1", "*.PO2"};
        // The dialog starts in the current project's folder, or in the general data folder when no
        // project is open.
        if (ClsShowDialog().ShowOpenDialog(this, complete, project() ? project()->DataDir : DataFolder, dir, name, kinds)
                .confirmed())
            openProject(complete, true);
    });
    t.add("mnuFileClose", [this] { closeProject(); });
    t.add("mnuFileExit", [this] {
        if (askToEndProgram()) EndProgram(false);
    });
    t.add("MnuFilePrinter", [this] {
        // The printer set-up: the printer and paper chosen are saved and measured
        // anew. A PDF writer shows the file the listings go to: the project's,
        // unless the user chooses another, which they then go to.
        printKind_ = PrintData;
        // Called for its effect: it makes sure printer_ exists and carries the right PDF path
        // before the dialog gets a copy of the pointer. printKind_ is set first because that path
        // depends on it.
        printer();
        std::shared_ptr<QPrinter> chosen = printer_;
        const std::string proposed = projectPdf();
        GCommonDialog::ProposedPdfFile = proposed;
        const bool confirmed = ClsShowDialog().ShowPrinterSetup(this, chosen, kTitle, MinMargin, Margin).confirmed();
        // Taken back whatever the answer was, so that a later dialog does not propose this
        // project's file.
        GCommonDialog::ProposedPdfFile.clear();
        if (confirmed) {
            if (chosen) printer_ = chosen;
            if (printer_->outputFormat() == QPrinter::PdfFormat) {
                const std::string out = printer_->outputFileName().toStdString();
                // A path counts as the user's own only when the program did not make it up.
                // Accepting the proposed "_data.pdf" leaves userPdf_ empty, so result listings
                // still go to "_results.pdf" and another project gets its own files; a different
                // name is then used for all listings.
                userPdf_ = out == proposed || out == projectPdf(PrintResult) || isProgramsPdf(out) ? std::string() : out;
            }
            RefreshPrinterInfo();
        }
    });
    t.add("MnuExportExcel", [this] { chooseExport(true); });
    t.add("MnuExportWord", [this] { chooseExport(false); });
    t.add("MnuTrvData", [this] {
        setItemChecked("MnuTrvData", !itemChecked("MnuTrvData"));
        PctNavigator->setVisible(itemChecked("MnuTrvData"));
    });
    t.add("mnuViewData", [this] { chooseAndViewData(); });
    t.add("mnuViewResult", [this] { chooseAndView(); });
    t.add("mnuPrintData", [this] { chooseAndList(PrintData); });
    t.add("mnuPrintResult", [this] { chooseAndList(PrintResult); });
    t.add("mnuDataTextEditor", [this] { chooseAndList(DataThroughTextEditor); });
    t.add("mnuResultTextEditor", [this] { chooseAndList(ResultThroughTextEditor); });
    t.add("mnuPageFormat", [this] { showPageFormat(); });
    t.add("mnuFontFormat", [this] {
        ListFont& f = listFont();
        // The font dialog works on lists from index 1, so entry 0 is a filler. The chosen values
        // are copied back only when chooseControl is set, and the page is measured anew since
        // another font changes how many characters and lines fit.
        std::vector<std::string> face{std::string(), f.FaceName};
        std::vector<float> size{0, f.Size};
        std::vector<int32_t> esc{0, 0}, weight{0, f.Weight}, color{0, f.Color};
        std::vector<bool> italic{false, f.Italic}, under{false, false}, strike{false, false};
        SettingClass().ShowFontSetting(face, size, esc, weight, italic, under, strike, color, true);
        if (ClsKalder::chooseControl) {
            f.FaceName = face.at(1);
            f.Size = size.at(1);
            f.Weight = weight.at(1);
            f.Italic = italic.at(1);
            f.Color = color.at(1);
            RefreshPrinterInfo();
        }
    });
}

// The one way into the commands for both menus. Exceptions end here, since they must not leave a
// Qt slot.
void FrmListMain::m_cMenu_Click(const std::string& k) {
    try {
        commands_.run(k);
    } catch (...) {
        reportError();
    }
}

void FrmListMain::contextMenuEvent(QContextMenuEvent* event) {
    // Only a right click over the viewers' area opens the format menu; the context key and clicks
    // elsewhere do nothing here.
    if (event->reason() != QContextMenuEvent::Mouse || !area_->geometry().contains(event->pos())) return;
    m_cMenu->ShowMenuPopup(event->pos().x(), event->pos().y(), m_cMenu->MenuItemIndex("mnuFormat"));
}

void FrmListMain::SetProgramBar() { bars_->SetProgramBar(StartMode); }

// The group object may be null. Each use tests it, and all but the program switch also ask for
// StartMode 1.
void FrmListMain::setGroup(std::shared_ptr<plat::automation::AutoObject> group) { VORNAGroup = std::move(group); }

// ---------------------------------------------------------------------------
// Projects and the navigator

void FrmListMain::updateTitle() {
    const ListProject* p = project();
    setWindowTitle(q(std::string(kTitle) + " - [" + (p ? p->Proda : std::string(kUntitled)) + "]"));
}

// Compares complete file names as plain strings, so the key must be written just as state_ keeps
// the name.
QTreeWidgetItem* FrmListMain::projectNode(const std::string& po1) const {
    for (int i = 0; i < TrVData->topLevelItemCount(); ++i)
        if (key(TrVData->topLevelItem(i)) == po1) return TrVData->topLevelItem(i);
    return nullptr;
}

// Tags hold the project path, so the first match over all projects is the right node.
QTreeWidgetItem* FrmListMain::viewerNode(const std::string& tag) const {
    for (int i = 0; i < TrVData->topLevelItemCount(); ++i) {
        QTreeWidgetItem* p = TrVData->topLevelItem(i);
        for (int c = 0; c < p->childCount(); ++c)
            if (key(p->child(c)) == tag) return p->child(c);
    }
    return nullptr;
}

QMdiSubWindow* FrmListMain::windowOfTag(const std::string& tag) const {
    // Guards the lookups with an unused WindowTags entry.
    if (tag.empty()) return nullptr;
    for (QMdiSubWindow* w : area_->subWindowList())
        if (auto* v = qobject_cast<FrmViList*>(w->widget()); v && v->tag == tag) return w;
    return nullptr;
}

// Run this after another project has become current. It tells the group, sets the menu items,
// refills the drop-downs, and selects the project in the tree.
void FrmListMain::ReadProjectInfo() {
    const ListProject* p = project();
    if (!p) return;
    if (StartMode == 1 && VORNAGroup) {
        try {
            // A slab of a system is only looked at: the others go on with the system.
            const std::string system = systemOf(p->CompleteFileName);
            // For a slab that belongs to a system the group is told the system's file, not the
            // slab's.
            VORNAGroup->let("PrjFileName", {plat::automation::Value(system.empty() ? p->CompleteFileName : system)});
            VORNAGroup->call("Update_File", {plat::automation::Value(3)});
        } catch (...) {
            // A group that does not answer is reported, and the window still goes on to show the
            // project.
            reportError();
        }
    }
    setItemEnabled("mnuFileClose", true);
    setItemEnabled("mnuListe", true);
    // A project whose kind has no result tables (a plane frame, a wall plate): the result commands are off.
    const bool results = !offeredTables(ViewResultType).empty();
    // The viewing kind is asked once and decides for all three result commands. Method 21 with no
    // options set, for instance, yields an empty list and switches them off.
    for (const char* k : {"mnuViewResult", "mnuPrintResult", "mnuResultTextEditor"}) setItemEnabled(k, results);
    if (!results) plat::interaction().setStatusText(noResultTablesText(p->CompleteFileName));
    UpdateListToolbar();
    updateTitle();
    // Selecting a node from code does not emit itemClicked, so this does not lead back into
    // TrVData_NodeClick.
    if (QTreeWidgetItem* n = projectNode(p->CompleteFileName); n && !n->isSelected()) TrVData->setCurrentItem(n);
}

// The file manager's check before an open: an old version converted, a
// packed project unpacked. False when the project cannot be opened.
static bool isPo1(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The cast to unsigned char is needed: toupper on a negative char, as in non-ASCII names, is
    // undefined.
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == ".PO1";
}

static bool prepareProject(const std::string& path) {
    std::error_code ec;
    // Answers true for a file that is not there, so that the open which follows can report it by
    // name. CheckProjectFile has the opposite sense: true means the project cannot be opened.
    if (!isPo1(path) || !std::filesystem::is_regular_file(path, ec)) return true;  // the open names it
    // The same check as every program's: a header without its marker is older
    // only when its older files convert, else it is damaged.
    return !kalfiles::CheckProjectFile(path);
}

static bool isPo2(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == ".PO2";
}

// Opens the slabs one after the other through openProject; the last one that opens is the current
// project afterwards. The result is true when at least one opened.
bool FrmListMain::openSystemOfSlabs(const std::string& path, bool checkData) {
    // The tables are those of the slabs: each slab of the system is opened in
    // the navigator; where none can be, the user is told what to open.
    std::vector<std::string> slabs;
    // A list that cannot be read leaves slabs empty, the loop does nothing, and the message below
    // tells the user.
    try {
        slabs = kalfiles::readSlabList(plat::resolvePath(path)).slabs;
    } catch (const std::exception&) {
    }
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    int opened = 0;
    // Set for the length of the loop: openProject reads it to remember which system a slab came
    // with. Cleared afterwards, or a slab opened later by itself would be tied to this system.
    openingSystem_ = plat::resolvePath(path);
    for (const std::string& slab : slabs) {
        const std::string po1 = (dir / (slab + ".PO1")).string();
        std::error_code ec;
        if (std::filesystem::is_regular_file(plat::resolvePath(po1), ec) && openProject(plat::resolvePath(po1), checkData))
            ++opened;
    }
    openingSystem_.clear();
    if (opened == 0)
        plat::msgBox("الملف '" + path + "' نظام من البلاطات، والجداول تعرض لكل بلاطة على حدة: تعذر فتح بلاطاته، افتح ملف البلاطة (.PO1) المطلوبة.",
                     plat::vbExclamation | kRtlMessage, kTitle);
    return opened > 0;
}

// The order of the steps counts. The file is checked first, its missing data files are listed, the
// project being left is packed, and only then does state_ change. A failure in state_.open returns
// before the tree or the menus are touched.
bool FrmListMain::openProject(const std::string& path, bool checkData) {
    std::string error;
    bool already = false;
    // A system of slabs (".PO2") is listed slab by slab.
    if (isPo2(path)) return openSystemOfSlabs(path, checkData);
    if (!isPo1(path)) return false;
    if (!prepareProject(path)) return false;
    // The missing data files of a project not yet open are listed; the opening goes on.
    std::string listed;
    // indexOf counts from 1 and gives 0 or less for a project that is not open; one already open
    // is not checked again.
    if (checkData && state_.indexOf(path) <= 0) {
        const std::string name = plat::fileNameOf(path);
        // isPo1 has passed by now, so the last four characters are the suffix: "bridge.PO1"
        // becomes "bridge".
        VORNAClass::ShowProjectCheck(plat::folderOf(path), name.substr(0, name.size() - 4), false, false, listed,
                                     false);
    }
    // The project being left is packed unless it is the one opened.
    if (const ListProject* before = project()) {
        // Must run before state_.open, after which project() is the new one. The new path goes
        // along so that the project is not packed when it is the one being opened again. A failed
        // packing is reported but does not stop the opening.
        try {
            kalfiles::ClsCompression().CompressProject(before->DataDir + before->Proda, CompressFlag, path);
        } catch (...) {
            reportError();
        }
    }
    std::string missing;
    if (!state_.open(path, error, &already, &missing)) {
        // A file known to be missing gets the message that names it and its kind; other failures
        // show the error text of state_.open.
        if (!missing.empty())
            tellMissing(missing);
        else
            plat::msgBox("تعذر فتح المشروع " + path + "\n" + error, plat::vbExclamation | kRtlMessage, kTitle);
        return false;
    }
    const ListProject* p = project();
    // The missing files the user is told of anew with this opening: none yet
    // but those the project check listed.
    told_[p->CompleteFileName] = ToldMissing{{}, listed};
    // A slab opened through a system is tied to it. Opened by itself it loses an old tie, unless
    // it was still open: then the tie from its system stays.
    if (!openingSystem_.empty()) systemOfSlab_[p->CompleteFileName] = openingSystem_;
    else if (!already) systemOfSlab_.erase(p->CompleteFileName);
    QTreeWidgetItem* node = projectNode(p->CompleteFileName);
    // A project has one node; opening it again selects the node it has.
    if (!node) {
        node = new QTreeWidgetItem(TrVData, QStringList{q(p->Proda)});
        node->setData(0, kKeyRole, q(p->CompleteFileName));
        node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    }
    TrVData->setCurrentItem(node);
    ReadProjectInfo();
    recentToTop(p->DataDir + p->Proda + ".PO1");
    return true;
}

std::string FrmListMain::systemOf(const std::string& po1Path) const {
    const auto it = systemOfSlab_.find(po1Path);
    return it == systemOfSlab_.end() ? std::string() : it->second;
}

// A top-level node is a project, a child node one of its viewers. Both make the project current
// before a viewer comes to the front, because the commands act on project().
void FrmListMain::TrVData_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    std::string error;
    if (!node->parent()) {
        const int i = state_.indexOf(key(node));
        if (i <= 0) return;
        std::string missing;
        // When the change fails, nothing has been switched yet: the user gets the message and the
        // former project stays current.
        if (!state_.makeCurrent(i, error, &missing)) {
            // The cast to void gives both branches of the conditional the same type, as
            // tellMissing returns nothing.
            missing.empty() ? (void)plat::msgBox(error, plat::vbExclamation | kRtlMessage, kTitle) : tellMissing(missing);
            return;
        }
        ReadProjectInfo();
        TrVData->setCurrentItem(node);
        // A project without viewers: a maximized viewer of another project would still fill the
        // area as if it belonged here, so the windows are cascaded.
        if (node->childCount() == 0) {
            for (QMdiSubWindow* w : area_->subWindowList())
                if (w->isMaximized()) {
                    area_->cascadeSubWindows();
                    break;
                }
        } else if (QMdiSubWindow* w = windowOfTag(key(node->child(0)))) {
            // Otherwise the project's first viewer comes to the front and its node becomes the
            // selected one.
            area_->setActiveSubWindow(w);
            TrVData->setCurrentItem(node->child(0));
        }
        return;
    }
    QMdiSubWindow* w = windowOfTag(key(node));
    if (!w) return;
    const std::string parentKey = key(node->parent());
    // Skips the change when the viewer's project is already current, which saves another
    // ReadProjectInfo.
    if (!project() || project()->CompleteFileName != parentKey) {
        std::string missing;
        if (!state_.makeCurrent(state_.indexOf(parentKey), error, &missing)) {
            missing.empty() ? (void)plat::msgBox(error, plat::vbExclamation | kRtlMessage, kTitle) : tellMissing(missing);
            return;
        }
        ReadProjectInfo();
    }
    area_->setActiveSubWindow(w);
    TrVData->setCurrentItem(node);
}

// The "-" after the path is part of the test because tags are path, "-" and table name. The loop
// runs over a copy of the window list, so windows can go while it runs.
void FrmListMain::closeViewersOf(const std::string& po1Path) {
    for (QMdiSubWindow* w : area_->subWindowList())
        if (auto* v = qobject_cast<FrmViList*>(w->widget()); v && v->tag.rfind(po1Path + "-", 0) == 0) {
            // close() lets the event filter store the placement. The delete then removes the
            // window now, not at the next turn of the event loop, so its node is gone before a
            // caller deletes the project node above it.
            w->close();
            delete w;  // its node and window item go with it
        }
}

bool FrmListMain::reloadProject(const std::string& path) {
    // The launcher names the project when its files were changed: what the
    // viewers show of it is old.
    if (state_.indexOf(path) > 0) closeViewersOf(path);
    return openProject(path);
}

void FrmListMain::closeProject() {
    const ListProject* p = project();
    if (!p) return;
    // A copy is needed: p points into state_, which drops the project below while the name is
    // still in use.
    const std::string current = p->CompleteFileName;
    // The viewers go before the project node, since their own nodes are children of it.
    closeViewersOf(current);
    systemOfSlab_.erase(current);
    delete projectNode(current);
    state_.close();
    if (!project()) {
        for (const char* k : {"MnuExportExcel", "MnuExportWord", "mnuFileClose", "mnuListe"}) setItemEnabled(k, false);
        return;
    }
    // Goes on with the project that state_ has made current, just as if its node had been clicked.
    TrVData_NodeClick(projectNode(project()->CompleteFileName));
}

// ---------------------------------------------------------------------------
// Recent files

void FrmListMain::recentOut(RecentMenu& m) const {
    // Copies the five recent entries out of the menu so that the settings code can work on them;
    // recentIn writes them back. Entry 0 is the separator and entries 1 to 4 are files.
    for (int i = 0; i <= 4; ++i) {
        const KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(q("MnuRecentFile(" + std::to_string(i) + ")")));
        m[static_cast<size_t>(i)].Caption = it ? it->Caption().toStdString() : std::string();
        m[static_cast<size_t>(i)].Visible = it && it->Visible();
    }
}

void FrmListMain::recentIn(const RecentMenu& m) {
    for (int i = 0; i <= 4; ++i) {
        KalTBar::MenuItem* it = m_cMenu->entryItem(m_cMenu->MenuItemIndex(q("MnuRecentFile(" + std::to_string(i) + ")")));
        if (!it) continue;
        // The separator keeps its caption; only its visibility follows the list.
        if (i > 0) it->setCaption(q(m[static_cast<size_t>(i)].Caption));
        it->setVisible(m[static_cast<size_t>(i)].Visible);
    }
}

void FrmListMain::recentToTop(const std::string& path) {
    try {
        RecentMenu m;
        recentOut(m);
        // Works on the copy and writes it back afterwards, so a failure leaves the menu as it was.
        ClsInerfaceSetting().SetFileAtTheTopList(path, kTitle, m);
        recentIn(m);
    } catch (...) {
        reportError();
    }
}

void FrmListMain::OpenRecentFile(int n) {
    // Only entries 1 to 4 hold files.
    if (n <= 0 || n > 4) return;
    try {
        RecentMenu m;
        recentOut(m);
        const std::string path = ClsInerfaceSetting().RecentFileI(kTitle, n, m);
        // The list is written back before the opening, because openProject moves the file to the
        // top and reads the menu again for that.
        recentIn(m);
        if (!path.empty()) openProject(path, true);
    } catch (...) {
        reportError();
        // After a failure the entries are hidden, so none is offered that may no longer fit the
        // stored list.
        for (int i = 0; i <= 4; ++i) setItemVisible("MnuRecentFile(" + std::to_string(i) + ")", false);
    }
}

// ---------------------------------------------------------------------------
// Tables and viewers

std::vector<std::string> FrmListMain::offeredTables(int docType) const {
    const ListProject* p = project();
    if (!p) return {};
    // Without the borings the tables that need more than one are not offered;
    // the others are. The user hears of a missing file once a project's opening.
    std::optional<plat::VbError> failed;
    // Turns a failed read into the count 0, which fails the catalogue's test for more than one
    // boring, and keeps the error for later. The exception does not reach buildTableCatalogue, so
    // the remaining tables are still added.
    const auto borings = [&]() -> int {
        try {
            return readBoringCount(p->DataDir, p->Proda);
        } catch (const plat::VbError& e) {
            failed = e;
            return 0;
        }
    };
    std::vector<std::string> tables;
    try {
        tables = buildTableCatalogue(docType, p->flags, borings);
    } catch (const plat::VbError& e) {
        failed = e;
    }
    if (failed) {
        // One opening asks for the tables several times, for the menus and for both drop-downs;
        // without this record each call would show the same message. openProject starts the record
        // anew.
        ToldMissing& told = told_[p->CompleteFileName];
        const std::string& path = failed->path();
        const bool missing = failed->number() == plat::kErrFileNotFound && !path.empty();
        const std::string kind = missing ? BasGlobal::FileKindText(path) : std::string();
        // True when the project check has already listed a file of this kind; the user is then not
        // told a second time.
        const bool listed = missing && !kind.empty() && told.listed.find(kind) != std::string::npos;
        // insert().second is true only the first time a path is entered. An error without a path
        // is remembered by its detail text.
        if (!listed && told.files.insert(path.empty() ? failed->detail() : path).second) reportFileError(*failed);
    }
    return tables;
}

int FrmListMain::chooseTables(int docType) {
    ListDocState& s = listDocState();
    s.DocType = docType;
    const ListProject* p = project();
    // The catalogue is passed as a function, so it is not built when no project is open: method 0
    // ends the choice first.
    return ChooseTables(s, p ? p->flags.MethodNo : 0, [this, docType] { return offeredTables(docType); });
}

void FrmListMain::UpdateListToolbar() {
    // Nothing to fill while the lists menu is off, or before the toolbars exist.
    if (!itemEnabled("mnuListe") || !bars_) return;
    for (int b : {0, 4}) {
        auto* drop = findChild<QMenu*>(b == 0 ? "DropDownData" : "DropDownResult");
        if (!drop) continue;
        drop->clear();
        // The action's text is the table name itself and comes back as the key in
        // viewFromDropDown, so nothing may be added to it.
        for (const std::string& n : offeredTables(b == 0 ? ViewData : ViewResultType)) drop->addAction(q(n));
    }
}

QStringList FrmListMain::dropDownTables(int button) const {
    QStringList names;
    if (auto* drop = findChild<QMenu*>(button == 0 ? "DropDownData" : "DropDownResult"))
        for (QAction* a : drop->actions()) names << a->text();
    return names;
}

void FrmListMain::viewFromDropDown(int button, const std::string& tableName) {
    // Stored as the dialog would have stored it, so the listing state shows the same choice either
    // way.
    listDocState().ChosenTable = tableName;
    listDocState().DocType = button == 0 ? ViewData : ViewResultType;
    viewResultTable(tableName);
}

void FrmListMain::addViewerNode(FrmViList* viewer, bool grid) {
    // The node goes under the current project, so this must run while the viewer's project is
    // still current.
    QTreeWidgetItem* parent = project() ? projectNode(project()->CompleteFileName) : nullptr;
    if (!parent) return;
    auto* node = new QTreeWidgetItem(parent, QStringList{q(viewer->tableName())});
    node->setData(0, kKeyRole, q(viewer->tag));
    node->setIcon(0, style()->standardIcon(grid ? QStyle::SP_FileDialogDetailedView : QStyle::SP_FileIcon));
    parent->setExpanded(true);
    TrVData->setCurrentItem(node);
}

void FrmListMain::updateWindowItems() {
    WindowTags.fill(std::string());
    // Creation order keeps a viewer's number steady; the order of activation would renumber the
    // menu with each click.
    const QList<QMdiSubWindow*> windows = area_->subWindowList(QMdiArea::CreationOrder);
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        auto* v = qobject_cast<FrmViList*>(w->widget());
        // With a tenth viewer n becomes 10 and the loop ends, which is why the last line takes the
        // smaller of n and 9. Ten viewers fill entries 1 to 9; with none the separator is hidden
        // too.
        if (!v || ++n > 9) break;
        const ListProject* owner = nullptr;
        // The owner is looked up by the tag's path, since a viewer need not belong to the current
        // project.
        for (int i = 1; i <= state_.OpenProjectCount(); ++i)
            if (v->tag.rfind(state_.project(i).CompleteFileName + "-", 0) == 0) owner = &state_.project(i);
        const std::string k = "MnuForms(" + std::to_string(n) + ")";
        m_cMenu->entryItem(m_cMenu->MenuItemIndex(q(k)))
            ->setCaption(q("&" + std::to_string(n) + " " + (owner ? owner->Proda : std::string()) + "-" + v->tableName()));
        WindowTags[static_cast<size_t>(n)] = v->tag;
    }
    for (int i = 0; i <= 9; ++i) setItemVisible("MnuForms(" + std::to_string(i) + ")", i <= std::min(n, 9) && n > 0);
}

// A grid goes to the spreadsheet and a text to the word processor; with no viewer both items are
// off.
void FrmListMain::updateExportItems() {
    const FrmViList* v = activeViewer();
    setItemEnabled("MnuExportExcel", v && v->isGrid());
    setItemEnabled("MnuExportWord", v && !v->isGrid());
}

// Returns the viewer of the table in the current project, a new one or the one already open, and
// null when the table cannot be shown or no project is open.
FrmViList* FrmListMain::viewResultTable(const std::string& name) {
    const ListProject* p = project();
    if (!p) return nullptr;
    const std::string tag = viewerTag(p->CompleteFileName, name);
    if (QMdiSubWindow* w = windowOfTag(tag)) {
        area_->setActiveSubWindow(w);
        if (QTreeWidgetItem* n = viewerNode(tag)) TrVData->setCurrentItem(n);
        return static_cast<FrmViList*>(w->widget());
    }
    // The viewer has no parent until addSubWindow takes it over, so each return before that point
    // must delete it.
    auto* viewer = new FrmViList;
    viewer->tag = tag;
    plat::Interaction& ui = plat::interaction();
    ui.setStatusText(name + " يتم إظهاره (إظهارها) في قوائم!");
    // Clears the status text on every way out, the early returns included.
    struct ClearStatus {
        plat::Interaction& ui;
        ~ClearStatus() { ui.setStatusText({}); }
    } clearStatus{ui};
    // Two sources: data tables and one-value results are texts from listingText, the other results
    // are grids read from the result files.
    if (isSingleValueTable(name) || !isResultTableName(name)) {
        // Data tables and the one-value results are texts of the listing generator.
        const int kind = isResultTableName(name) ? ViewResultType : ViewData;
        std::string text;
        if (!listingText(kind, name, text)) {
            delete viewer;
            return nullptr;
        }
        viewer->showText(name, text);
    } else {
        ReadRequest r;
        r.dataDir = p->DataDir;
        r.proda = p->Proda;
        r.MethodNo = p->flags.MethodNo;
        r.units = UnitFactors::fromSettings();
        // The wait window names each file read and has its cancel button.
        r.reading = [&ui](const std::string& file) {
            ui.setStatusText(readingFileText(file));
            ClsKalder::Prod = file;
            BasGlobal::DescribeFileKind(file);
            ui.setWaitProgress(0, kPleaseWait + ClsKalder::StartWait(2));
        };
        r.stop = [&ui] {
            // A click on the cancel button is still in the event queue; without processing events,
            // waitCancelled could not see it.
            ui.processEvents();
            return ui.waitCancelled();
        };
        ui.beginWait(kTitle, kPleaseWait + name, 0);
        ui.setWaitTitle(name);
        const bool shown = viewer->showResultTable(name, r, getTableFormats(name, numberFormats()));
        ui.endWait();
        // A table that cannot be shown has been reported; its viewer goes.
        if (!shown) {
            delete viewer;
            return nullptr;
        }
    }
    // The tables of the slabs of a system name their slab.
    if (!systemOf(p->CompleteFileName).empty())
        viewer->setWindowTitle(viewer->windowTitle() + " - [" + q(p->Proda) + "]");
    // A window not laid out yet has no size to go by: the table gets its own.
    const QSize room = area_->isVisible() && area_->width() > 400 ? area_->size() - QSize(40, 60) : QSize(760, 460);
    // Width is held between 400 and 760, height between 250 and 460. An area of 1300 x 800 gives
    // 760 x 460; one of 500 x 300 leaves room for 460 x 240 and gives 460 x 250.
    const QSize size(std::max(400, std::min(760, room.width())), std::max(250, std::min(460, room.height())));
    QMdiSubWindow* w = area_->addSubWindow(viewer);
    // The window deletes itself on closing, and its destroyed signal then cleans up the node and
    // the menu items.
    w->setAttribute(Qt::WA_DeleteOnClose);
    const std::string closingTag = tag;
    // The tag is captured by value because the viewer that holds it is gone by then. Deleting a
    // null node does nothing, so a node removed earlier is no problem.
    connect(w, &QObject::destroyed, this, [this, closingTag] {
        delete viewerNode(closingTag);
        updateWindowItems();
        updateExportItems();
    });
    // Keeps the selected node on the viewer that comes to the front, whichever way it was
    // activated.
    connect(w, &QMdiSubWindow::aboutToActivate, this, [this, closingTag] {
        if (QTreeWidgetItem* n = viewerNode(closingTag)) TrVData->setCurrentItem(n);
    });
    // The viewer's icon from the program folder, where it is installed.
    const std::string icon = programFolder + (viewer->isGrid() ? "Table.ico" : "VORNAText.ico");
    if (std::error_code ec; std::filesystem::is_regular_file(icon, ec)) {
        const QIcon picture(q(icon));
        viewer->setWindowIcon(picture);
        w->setWindowIcon(picture);
    }
    // The filter is a child of the window it watches and goes with it.
    w->installEventFilter(new ViewerPlacement(w));
    w->show();
    // Shown first: the area gives a new window its own small size when it
    // shows it, placed from the right edge; the larger window keeps that edge.
    const int right = w->geometry().right();
    w->resize(size);
    // right() is x + width - 1, hence the + 1. With the right edge at 899 and a width of 760 the
    // window moves to x = 140; a result below 0 is raised to 0.
    if (isRightToLeft()) w->move(std::max(0, right - w->width() + 1), w->y());
    // The placement the last viewer closed with, once there is one.
    try {
        // Asked first, so that the size given above stays until a placement has been stored. A
        // failure here is ignored and costs only the placement.
        if (!ClsKalder::GetPrivateSettingText(kTitle, kViewerSettings, "WindowState", "").empty())
            ClsInerfaceSettingUi::GetFormSetting(*w, kTitle, kViewerSettings);
    } catch (...) {
    }
    area_->setActiveSubWindow(w);
    // The node must exist before updateExportItems and later clicks; the caption it shows is the
    // plain table name, without the slab added to the window title.
    addViewerNode(viewer, viewer->isGrid());
    updateWindowItems();
    updateExportItems();
    return viewer;
}

FrmViList* FrmListMain::activeViewer() const {
    QMdiSubWindow* w = area_->currentSubWindow();
    // Falls back on the last window of the list when the area has no current one; null means that
    // no viewer is open.
    if (!w && !area_->subWindowList().isEmpty()) w = area_->subWindowList().last();
    return w ? qobject_cast<FrmViList*>(w->widget()) : nullptr;
}

int FrmListMain::viewerCount() const { return static_cast<int>(area_->subWindowList().size()); }

// True means the user has been told and the caller should stop. Without a project it answers false
// and leaves the case to chooseTables, which gives -1.
bool FrmListMain::sayWhenNoResultTables(int docType) {
    const ListProject* p = project();
    if (!p || !offeredTables(docType).empty()) return false;
    plat::msgBox(noResultTablesText(p->CompleteFileName), plat::vbInformation | kRtlMessage, kTitle);
    return true;
}

void FrmListMain::chooseAndView() {
    if (sayWhenNoResultTables(ViewResultType)) return;
    if (chooseTables(ViewResultType) != 0) return;
    viewResultTable(listDocState().ChosenTable);
}

void FrmListMain::chooseAndViewData() {
    if (chooseTables(ViewData) != 0) return;
    viewResultTable(listDocState().ChosenTable);
}

// Common to printing and the text editor. The result kinds first make sure there is something to
// offer, so that the user gets a reason and not just no dialog.
void FrmListMain::chooseAndList(int docType) {
    if ((docType == PrintResult || docType == ResultThroughTextEditor) && sayWhenNoResultTables(docType)) return;
    if (chooseTables(docType) != 0) return;
    std::vector<std::string> chosen;
    // The array has a fixed length with empty names behind the marked ones; only the filled
    // entries go on.
    for (const std::string& n : listDocState().ChosenTables)
        if (!n.empty()) chosen.push_back(n);
    if (!chosen.empty()) listTables(docType, chosen);
}

// The suffix is compared in lower case: "A.XLSX" stays as it is, while "report.v2" becomes
// "report.v2.xlsx".
std::string withSuffix(const std::string& path, const std::string& suffix) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == suffix ? path : path + suffix;
}

void FrmListMain::chooseExport(bool spreadsheet) {
    // Starts as the project's folder, where the dialog opens, and holds the chosen file
    // afterwards.
    std::string chosen = project() ? project()->DataDir : std::string();
    if (ClsShowDialog().ShowExportFile(this, chosen, spreadsheet ? "مصنف إكسل" : "مستند وورد",
                                       spreadsheet ? "xlsx" : "rtf").cancelled())
        return;
    // The desktop opens the file by its suffix: a name typed without one gets it.
    const std::string path = withSuffix(chosen, spreadsheet ? ".xlsx" : ".rtf");
    spreadsheet ? exportSpreadsheet(path, true) : exportDocument(path, true);
}

bool FrmListMain::exportSpreadsheet(const std::string& path, bool openAfter) {
    FrmViList* v = activeViewer();
    // table() is tested before the lambda can run: exportActive calls write only when something is
    // shown, so *v->table() has a table to refer to. A text viewer has none and ends in the
    // message.
    return exportActive(v && v->table(), path, openAfter, [&] { lists::exportSpreadsheet(path, *v->table()); });
}

bool FrmListMain::exportDocument(const std::string& path, bool openAfter) {
    FrmViList* v = activeViewer();
    return exportActive(v != nullptr, path, openAfter, [&] { lists::exportDocument(path, v->text()); });
}

// Shared course of both exports; write does the format's own work. The result tells whether the
// file was written, not whether a program could open it.
bool FrmListMain::exportActive(bool shown, const std::string& path, bool openAfter, const std::function<void()>& write) {
    if (!shown) {
        plat::msgBox("لا يوجد جدول معروض للتصدير", plat::vbExclamation | kRtlMessage, kTitle);
        return false;
    }
    if (StartMode == 1 && VORNAGroup) {
        try {
            VORNAGroup->call("Update_File", {plat::automation::Value(3)});
        } catch (...) {
            // A failed call to the group is reported and the export still goes on.
            reportError();
        }
    }
    plat::Interaction& ui = plat::interaction();
    ui.processEvents();
    if (FrmViList* v = activeViewer()) ui.setStatusText(v->tableName() + " يتم حالياً تصديره!");
    try {
        write();
    } catch (const plat::VbError& e) {
        // Cleared before the error is shown, so the status bar no longer speaks of a running
        // export.
        ui.setStatusText({});
        reportFileError(e);
        return false;
    }
    ui.setStatusText({});
    // The file is written: where no program opens it, the user is told where it is.
    if (openAfter && !kallib::DesktopOpens(path))
        plat::msgBox("تم حفظ الملف '" + path + "'، ولا يوجد برنامج مثبت لفتحه.", plat::vbInformation | kRtlMessage, kTitle);
    return true;
}

// ---------------------------------------------------------------------------
// Printer and listings

QPrinter* FrmListMain::printer() {
    // The printer is made at the first call and then kept. The stored set-up is used unless
    // pdfOutput_ names a file; if it yields none, a plain high-resolution printer takes its place.
    if (!printer_) {
        // The printer saved by the printer set-up, with its paper settings.
        try {
            if (pdfOutput_.empty()) printer_ = GCommonDialog::CreatePrinterHDc(kTitle);
        } catch (...) {
            reportError();
        }
        if (!printer_) printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
        // A machine without a default printer writes PDF files, and so does a run with a given
        // output file.
        if (QPrinterInfo::defaultPrinter().isNull() || !pdfOutput_.empty()) printer_->setOutputFormat(QPrinter::PdfFormat);
        // A file the user chose in an earlier printer set-up stays the one written.
        const std::string stored = printer_->outputFileName().toStdString();
        // Restores the user's own choice of file; the PDF writer's made-up name does not count as
        // one.
        if (printer_->outputFormat() == QPrinter::PdfFormat && !stored.empty() && !isProgramsPdf(stored)) userPdf_ = stored;
    }
    // Worked out anew at each call because project and kind of listing may have changed. The first
    // filled one wins: pdfOutput_, then userPdf_, then the project's file for printKind_. A caller
    // must therefore set printKind_ before calling.
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        std::string path = pdfOutput_;
        if (path.empty()) path = userPdf_;
        if (path.empty()) path = projectPdf(printKind_);
        printer_->setOutputFileName(QString::fromStdString(path));
    }
    return printer_.get();
}

std::string FrmListMain::projectPdf(int docType) const {
    const ListProject* p = project();
    // Without a project there is no name to build from, and the empty string stands for that.
    if (!p) return {};
    // One file per kind, so that a listing of results never replaces the data's.
    return p->DataDir + p->Proda + (docType == PrintResult ? "_results.pdf" : "_data.pdf");
}

bool FrmListMain::isProgramsPdf(const std::string& path) {
    // The PDF writer's own file: the program's name in the documents or the
    // temporary folder, which no user chose.
    const QFileInfo f(q(path));
    // The name alone is not enough: the same file name in another folder can be a choice of the
    // user.
    if (f.fileName() != q(std::string(kTitle) + ".pdf")) return false;
    const QString dir = f.absolutePath();
    return dir == QFileInfo(QDir::tempPath()).absoluteFilePath() ||
           dir == QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absoluteFilePath();
}

// Must run again whenever printer, paper or list font changes, since listings are cut into lines
// and pages by these two numbers.
void FrmListMain::RefreshPrinterInfo() {
    ClsKalder::TextInf = "تحديث معلومات الطابعة";
    StBGraphic->showMessage(q(ClsKalder::TextInf));
    const PrinterMetrics m = printerMetrics(printer());
    CharsPerLine = m.CharsPerLine;
    LinesPerPage = m.LinesPerPage;
    StBGraphic->clearMessage();
}

void FrmListMain::showPageFormat() {
    FrmPageForm d(layout_, LinesPerPage, CharsPerLine, this);
    d.exec();
    layout_ = d.layout();
}

// Builds the listing of a single table and returns its text for a viewer. False means that the
// table was cancelled, failed or had no page; except for a cancel, the user has been told by then.
bool FrmListMain::listingText(int docType, const std::string& name, std::string& text) {
    const ListProject* p = project();
    if (!p) return false;
    ListingRequest r;
    r.DocType = docType;
    r.ChosenTables = {name};
    r.dataDir = p->DataDir;
    r.proda = p->Proda;
    r.flags = p->flags;
    r.layout = layout_;
    r.LinesPerPage = LinesPerPage;
    r.CharsPerLine = CharsPerLine;
    // Remembers that the generator has given its own message, so that an empty listing does not
    // bring a second one.
    bool warned = false;
    r.warn = [&warned](const std::string& text, const std::string& table) {
        warned = true;
        plat::msgBox(text, plat::vbExclamation | kRtlMessage, table);
    };
    // The generator's wait window: the table in hand, each file read, a cancel button.
    plat::Interaction& ui = plat::interaction();
    r.cancelled = [&ui] {
        ui.processEvents();
        return ui.waitCancelled();
    };
    r.status = [&ui](const std::string& t) { ui.setStatusText(t); };
    r.tableBegun = [&ui](const std::string& t) { ui.setWaitProgress(0, kPleaseWait + t); };
    r.tableNamed = [&ui](const std::string& t) { ui.setWaitTitle(t); };
    r.reading = [&ui](const std::string& path) {
        ui.setStatusText(readingFileText(path));
        ClsKalder::Prod = path;
        BasGlobal::DescribeFileKind(path);
        ui.setWaitProgress(0, kPleaseWait + ClsKalder::StartWait(2));
    };
    ui.beginWait(kTitle, kPleaseWait + name, 0);
    // Closes the wait window on every way out, exceptions included. On the normal way it has been
    // closed already, so endWait runs twice there.
    struct EndWait {
        plat::Interaction& ui;
        ~EndWait() { ui.endWait(); }
    } endWait{ui};
    try {
        const Listing l = buildListing(r);
        // Closed before a message can appear, so the wait window does not stand beside it.
        ui.endWait();
        if (l.pages.empty()) {
            if (warned) return false;
            // A table for viewing only writes no page: there is nothing to hand over.
            plat::msgBox(noPagesText({name}, p->CompleteFileName), plat::vbExclamation | kRtlMessage, kTitle);
            return false;
        }
        text = l.text();
        return true;
    } catch (const ListingCancelled&) {
    } catch (const plat::VbError& e) {
        reportFileError(e);
    }
    return false;
}

// Lists the chosen tables to the printer or the text editor; pr tells which, being null for the
// editor. True means that the listing was printed or handed to the editor.
bool FrmListMain::listTables(int docType, const std::vector<std::string>& tables) {
    const ListProject* p = project();
    if (!p || tables.empty()) return false;
    const bool onlyTitle = tables.size() == 1 && tables[0] == kTitlePageName;
    PrintOptions o;
    // The title page alone has nothing to set for the text editor, so the options dialog is left
    // out and the default options hold.
    if (!(docType == DataThroughTextEditor && onlyTitle)) {
        FrmPlotPage d(docType, onlyTitle, this);
        d.exec();
        if (!d.confirmed()) return false;
        o = d.options();
    }
    ListingRequest r;
    r.DocType = docType;
    r.ChosenTables = tables;
    r.dataDir = p->DataDir;
    r.proda = p->Proda;
    r.flags = p->flags;
    r.layout = layout_;
    r.PageNumber = o.PageNumber;
    r.PrintFirma = o.PrintFirma;
    r.PrintAuftrag = o.PrintAuftrag;
    ClsKalder::ReadFirma(r.identity.Firma1, r.identity.Firma2);
    // Set before printer() is called, which picks the PDF name by it: results go to
    // "_results.pdf", the other kinds to "_data.pdf".
    printKind_ = docType;
    QPrinter* pr = isPrintKind(docType) ? printer() : nullptr;
    // A file already there is replaced only when the user agrees.
    if (pr && pdfOutput_.empty() && !mayPrintOverFile(pr, kTitle)) return false;
    // Measured after the printer is settled and before the request takes the two numbers, so that
    // lines and pages fit the paper in use.
    RefreshPrinterInfo();
    r.LinesPerPage = LinesPerPage;
    r.CharsPerLine = CharsPerLine;
    plat::Interaction& ui = plat::interaction();
    r.cancelled = [&ui] {
        ui.processEvents();
        return ui.waitCancelled();
    };
    r.status = [&ui](const std::string& t) { ui.setStatusText(t); };
    // The wait window and the status bar say which table is printed or shown.
    r.tableBegun = [&ui](const std::string& t) {
        ui.setStatusText(t);
        ui.setWaitProgress(0, kPleaseWait + t);
    };
    // The wait window is captioned by the table in hand and names each file it reads.
    r.tableNamed = [&ui](const std::string& t) { ui.setWaitTitle(t); };
    r.reading = [&ui](const std::string& path) {
        ClsKalder::Prod = path;
        BasGlobal::DescribeFileKind(path);
        ui.setWaitProgress(0, kPleaseWait + ClsKalder::StartWait(2));
    };
    bool warned = false;
    r.warn = [&warned](const std::string& text, const std::string& table) {
        warned = true;
        plat::msgBox(text, plat::vbExclamation | kRtlMessage, table);
    };
    const char* what = docType == PrintData ? "طباعة المعطيات!" : docType == PrintResult ? "طباعة النتائج!"
                       : docType == DataThroughTextEditor ? "قوائم المعطيات!" : "قوائم النتائج!";
    ui.beginWait(kTitle, kPleaseWait + what, 0);
    bool done = false;
    try {
        // Stands inside the try so that an unreadable description is reported as a file error and
        // the wait window is closed.
        readProjectDescription(p->DataDir, p->Proda, r.identity);
        if (pr) {
            std::string error;
            // error is filled by the print step for the message below; done stays false and the
            // caller sees that nothing was printed.
            done = printListingOn(pr, r, o.CopyCount, &error);
            ui.endWait();
            if (!done) plat::msgBox(error, plat::vbExclamation | kRtlMessage, kTitle);
            // Printed to a file: the user is told where it is.
            if (done && pr->outputFormat() == QPrinter::PdfFormat && !pr->outputFileName().isEmpty())
                plat::msgBox("تمت الطباعة إلى الملف '" + pr->outputFileName().toStdString() + "'.",
                             plat::vbInformation | kRtlMessage, kTitle);
        } else {
            const Listing l = buildListing(r);
            ui.endWait();
            if (l.pages.empty()) {
                // Says that there are no pages only when the generator has not already given a
                // warning of its own.
                if (!warned) plat::msgBox(noPagesText(tables, p->CompleteFileName), plat::vbExclamation | kRtlMessage, kTitle);
                ui.setStatusText({});
                return false;
            }
            if (StartMode == 1 && VORNAGroup) {
                // The listing is ready by now, so a group that does not answer is passed over and
                // the editor opens all the same.
                try {
                    VORNAGroup->call("Update_File", {plat::automation::Value(3)});
                } catch (...) {
                }
            }
            // named in the editor by the project and what it lists
            std::string listed = tables.size() == 1 ? tables[0] : std::string(what);
            // One table gives its own name; several give the text of the wait window without its
            // "!".
            if (!listed.empty() && listed.back() == '!') listed.pop_back();
            showListingInEditor(l, programFolder, p->Proda + " - " + listed, p->DataDir);
            done = true;
        }
    } catch (const ListingCancelled&) {
        ui.endWait();
        // A print stopped partway writes nothing: the user is told so.
        if (pr && pr->outputFormat() == QPrinter::PdfFormat && !pr->outputFileName().isEmpty()) {
            // The name is taken from the printer, since the user may have chosen another file than
            // the project's. exists() with an error code does not throw, so the message appears in
            // any case.
            const std::string file = pr->outputFileName().toStdString();
            std::error_code ec;
            plat::msgBox("توقفت الطباعة قبل نهايتها: لم يكتب شيء إلى الملف '" + file + "'" +
                             (std::filesystem::exists(file, ec) ? "، وبقي الملف السابق كما كان." : "."),
                         plat::vbExclamation | kRtlMessage, kTitle);
        } else if (pr) {
            plat::msgBox("توقفت الطباعة قبل نهايتها: لم يرسل شيء إلى الطابعة.", plat::vbExclamation | kRtlMessage, kTitle);
        }
    } catch (const plat::VbError& e) {
        ui.endWait();
        reportFileError(e);
    }
    ui.setStatusText({});
    return done;
}

// ---------------------------------------------------------------------------
// Bars and the end of the program

int FrmListMain::navigatorDefaultWidth() const {
    // A table's node under its project's: the longest name, its icon, two
    // indentations, the frame and a vertical scroll bar.
    const QFontMetrics fm(TrVData->font());
    // Measures the names of all tables, not just those offered, so the width does not depend on
    // which project is open.
    int widest = 0;
    for (const auto* names : {&resultTableNames(), &dataTableNames()})
        for (const std::string& n : *names) widest = std::max(widest, fm.horizontalAdvance(q(n)));
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int frame = 2 * TrVData->frameWidth() + 12;
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Example: a longest name of 220, an icon of 16, two indentations of 20, 14 for the frame and
    // 16 for the scroll bar make 306. In a window of 1000 that is below the half, 500, and stands.
    const int wanted = widest + icon + 2 * TrVData->indentation() + frame + scroll;
    // Within the window: the viewers keep at least half of it.
    return std::max(PctNavigator->minimumWidth(), std::min(wanted, width() / 2));
}

// With into given, failures are gathered there and the caller reports them; own then stays empty
// and the report at the end has nothing to say. Called without it, the function reports its own
// failures.
void FrmListMain::SaveTBar(SettingsSaves* into) {
    SettingsSaves own;
    SettingsSaves& saves = into ? *into : own;
    saves.attempt([&] { bars_->SaveTBar(); });
    auto save = [&](const char* k, const KalderVariant& v) {
        // Each value is a separate attempt, so one that cannot be saved does not keep the others
        // from being written.
        saves.attempt([&] { ClsKalder::SavePrivateSetting(kTitle, "Settings", k, v); });
    };
    save("Status Bar", itemChecked("MnuStatusBar"));
    save("Project Navigator", itemChecked("MnuTrvData"));
    // Pixels to twips, the reverse of storedNavigatorWidth: 300 pixels are stored as 4500.
    save("Navigator Width", static_cast<float>(PctNavigator->width() * kTwipsPerPixel));
    own.report([this](const std::exception&) { reportError(); });
}

void FrmListMain::EndProgram(bool released) {
    // Set before anything closes: from now on the activation handler leaves the export items alone
    // and closeEvent lets the window go.
    ending_ = true;
    SettingsSaves saves;  // a settings file that cannot be written is said once, naming it
    // The window's placement is saved before its viewers are closed and the rest is torn down.
    saves.attempt([&] { ClsInerfaceSettingUi::SaveFormSetting(*this, kTitle, "Settings"); });
    // Each viewer gets its close event here, at which ViewerPlacement stores the viewer's
    // placement.
    area_->closeAllSubWindows();
    try {
        ClsKalderUi::CloseHelpProg();
    } catch (...) {
    }
    SaveTBar(&saves);
    saves.report([this](const std::exception&) { reportError(); });
    // With released set, the project is not packed and the group is not told of the end. Failures
    // in both steps are swallowed so that the program still ends.
    if (!released) {
        if (const ListProject* p = project()) {
            try {
                kalfiles::ClsCompression().CompressProject(p->DataDir + p->Proda, CompressFlag, "");
            } catch (...) {
            }
        }
        if (StartMode == 1 && VORNAGroup) {
            try {
                VORNAGroup->call("VORNAGroup_EndProg");
            } catch (...) {
            }
        }
    }
    // A hook, when set, takes over the ending; otherwise the application's event loop is left with
    // code 0.
    if (endHook) endHook();
    else QCoreApplication::exit(0);
}

// The first close is refused and handed to EndProgram, which saves and packs before the program
// ends. Once ending_ is set, further close events are accepted without asking again.
void FrmListMain::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    event->ignore();
    if (askToEndProgram()) EndProgram(false);
}

}  // namespace lists
