/*
 * Runs the data editor's main window: it builds the menus and bars, carries out their commands and
 * takes a project through opening, closing and copying. A click reaches m_cMenu_Click, which
 * checks that the command may run and passes its key to the command table; the handlers there open
 * dialogs, the net editor or the boring program. The open project lives in GLOBAL (folder, name,
 * method, net) and in project(); an empty GLOBAL::Proda means that none is open. Opening a slab
 * project sets the enabled state of the data items from the method and flags first, then ticks
 * them by the files on disk. Later commands read those ticks to decide whether the data they need
 * are there.
 */
#include "data_editor/shell/frm_data.h"
#include "mesh/core/bas_delaunay.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMenu>
#include <QProcess>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "analysis/services/vorna_class.h"
#include "common/core/settings_saves.h"
#include "common/core/cls_kalder.h"
#include "common/ui/interface_layout.h"
#include "common/ui/kalder_ui.h"
#include "common/ui/program_bars.h"
#include "common/ui/recent_files.h"
#include "data_dialogs/forms/cls_data_lib.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/core/project_copy.h"
#include "data_editor/core/settings_files.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/editing/out_of_net.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_out_of_data_msg.h"
#include "data_editor/shell/settings_dialogs.h"
#include "files/archive/project_archive.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "files/readers/cls_data_version.h"
#include "files/readers/cls_read_files.h"
#include "files/browser_gui/frm_file_list.h"
#include "common/dialogs/cls_show_dialog.h"
#include "platform/automation/auto_value.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/program_locator.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_program_start.h"
#include "platform/ui/kaltbar.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;
using KalTBar::cToolbar;

namespace DataShell {

// Created at the first call and kept until the process ends, so every caller gets a reference to
// the same object and sees the others' changes.
ProjectState& project() {
    static ProjectState p;
    return p;
}

// Nothing is put between folder and name, so DataDir must end with its separator: "/d/" and "Raft"
// give "/d/Raft.PO1" for an isolated slab and "/d/Raft.PO2" otherwise. IsolatedSlab must therefore
// be set before this is called for a new project.
std::string headerPath() { return G::DataDir + G::Proda + (project().IsolatedSlab ? ".PO1" : ".PO2"); }

std::string boringProgramPath() {
    // An override that names no existing file gives an empty path; the search for the installed
    // program is not tried then.
    if (!BoringProgramOverride.empty()) return fs::exists(BoringProgramOverride) ? BoringProgramOverride : "";
    return plat::findProgram("vornaboringqe9");
}

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

const char* const kBarKeys[4] = {"mnuFile", "mnuData", "mnuFormat", "mnuHelp"};
const char* const kBarSettings[4] = {"File Bar", "Data Bar", "Main Data Bar", "Help Bar"};
const char* const kMenuBarTitle = "شريط القوائم";
const char* const kProgramBarTitle = "برامج VORNA";
const char* const kNotAvailable = " غير متاح في هذا الإصدار.";

std::string barItemKey(int i) { return "MnuVeiwToolBar(" + std::to_string(i) + ")"; }

bool readBool(const std::string& key) {
    // The text "-1" passed as the last argument counts as true, as does any other text except the
    // three spellings tested below.
    const std::string v = ClsKalder::GetPrivateSettingText(kAppTitle, "Settings", key, "-1");
    return !(v == "0" || v == "False" || v == "false");
}

// Caption rules of the menu tables: A "&" + text, B "&" + text + "...",
// C text + "...", D text, E resolved + "...", F resolved.
std::string caption(char rule, const std::string& text) {
    switch (rule) {
    case 'A': return "&" + text;
    case 'B': return "&" + text + "...";
    case 'C': return text + "...";
    case 'E': return ClsKalder::ResolveString(text, {"|1", "&"}) + "...";
    case 'F': return ClsKalder::ResolveString(text, {"|1", "&"});
    // 'D' and any letter without a case of its own end here and leave the text as it stands.
    default: return text;
    }
}

// One row of the Data menu. The rule is the letter that caption() takes, and a text of "-" marks a
// separator, which has no icon (-1) and is no command.
struct Entry {
    const char* key;
    int icon;
    const char* shortcut;
    char rule;
    std::string text;
};

// The rows stand in menu order. BuildMainMenu makes the items from them and needsProject looks
// keys up in them, so a row added here also becomes a command that is refused while no project is
// open.
const std::vector<Entry>& dataEntries() {
    static const std::vector<Entry> e = {
        {"mnuMethod", 5, "", 'B', "طرق التحليل"},
        {"mnuAuftrag", 6, "", 'B', "توصيف المشروع"},
        {"mnuDataDash1", -1, "", 'D', "-"},
        {"mnuNet", 7, "", 'B', "شبكة العناصر المحددة"},
        {"mnuDataDash2", -1, "", 'D', "-"},
        {"mnuBeamElement", 8, "", 'E', "|1كمرات"},
        {"MnuSpringSupport", 9, "", 'E', "ركائ|1ز يايات"},
        {"mnuBoundaryCondition", 10, "", 'E', "ركا|1ئز/ شروط حدية"},
        {"mnuPiles", 11, "", 'E', "ال|1خوازيق"},
        {"mnuSoil", 12, "", 'E', "|1خواص التربة"},
        {"mnuSoilNet", 13, "", 'E', "شبكة عناصر التربة في اتجاه |1ع"},
        {"mnuLimitDepth", 14, "", 'E', "ال|1عمق الفعال"},
        {"mnuMatrial", 15, "", 'F', "خواص البلاطة"},
        {"MnuRft", 16, "", 'E', "الت|1سليح"},
        {"mnuArrangementOfBoring", 17, "", 'B', "مناطق الجسات"},
        {"mnuDataDash3", -1, "", 'D', "-"},
        {"mnuLoads", 18, "", 'B', "الأحمال"},
        {"mnuDataDash4", -1, "", 'D', "-"},
        {"mnuExternalFoundation", 19, "", 'E', "الأساسات المجاو|1رة"},
        {"mnuTemperatureChange", 20, "", 'E', "ت|1غير درجات الحرارة"},
        {"mnuAdditionalSettlement", 21, "", 'E', "|1هبوط إضافي"}};
    return e;
}

// The items that are switched together. "mnuMethod" and "mnuAuftrag" are left out because they
// stay usable in a project of several slabs, where ClearDataMenus turns off all of these.
const char* const kDataItems[] = {"mnuNet", "mnuBeamElement", "mnuBoundaryCondition", "MnuSpringSupport",
                                  "mnuSoil", "mnuPiles", "mnuLimitDepth", "mnuSoilNet", "mnuMatrial", "MnuRft",
                                  "mnuArrangementOfBoring", "mnuLoads", "mnuExternalFoundation",
                                  "mnuTemperatureChange", "mnuAdditionalSettlement"};

// Picks by the current method: 21 takes the first text, 22 the second, any other number the third.
// It serves file extensions as well as editor kinds; for the spring supports, method 21 gives
// ".P81" in one place and "SpringSupportFrame" in the other.
std::string byMethod(const char* frame, const char* wall, const char* slab) {
    return G::MethodNo == 21 ? frame : G::MethodNo == 22 ? wall : slab;
}

bool endsWithNoCase(const std::string& s, const std::string& tail) {
    // Without this test the subtraction below would wrap around for a text shorter than the tail.
    if (s.size() < tail.size()) return false;
    // The casts to unsigned char are needed because tolower is undefined for negative values,
    // which the bytes of a non-English file name can have where char is signed.
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) !=
            std::tolower(static_cast<unsigned char>(tail[i])))
            return false;
    return true;
}

// Called where an error has been caught. A failure of the report itself is dropped, so a handler
// that calls this does not throw again.
void reportError() {
    try {
        G::HandleError();
    } catch (...) {
    }
}

// The mesh input of a project without ".PL8": no border, the raster 0..10.
void defaultMeshInput() {
    // The assignment resets border, generation type and settings together; the two lists are
    // emptied so that they hold exactly the eleven values 0 to 10 afterwards.
    G::MeshInput = kalfiles::MeshInputData{};
    G::MeshInput.xElement.clear();
    G::MeshInput.yElement.clear();
    for (int i = 0; i <= 10; ++i) {
        G::MeshInput.xElement.push_back(static_cast<float>(i));
        G::MeshInput.yElement.push_back(static_cast<float>(i));
    }
}

// Reads of the net under way: the reading shows its progress and lets events
// run, but no command may run on a half-read net.
int netReads = 0;
// Counts a read for as long as the object lives, also when the read ends with an exception. A
// counter lets reads nest: commands run again only when the last one has ended. Copying is
// forbidden because a copy would count down once more than it counted up.
struct NetRead {
    NetRead() { ++netReads; }
    ~NetRead() { --netReads; }
    NetRead(const NetRead&) = delete;
    NetRead& operator=(const NetRead&) = delete;
};

// The mesh input (".PL8": border, generation type, settings and raster) into the
// data model, also of a project whose slab boundary was drawn without a net yet.
void readMeshInput(const std::string& base) {
    // Set before the file is looked for, so a project without one gets the default raster and not
    // the values of the project before it.
    defaultMeshInput();
    // a mesh input its reader refused is kept from a save without an edit
    bool refused = false;
    if (plat::fileExists(base + ".PL8")) {
        try {
            G::ReadMeshGenerationData(base);
        } catch (...) {
            reportError();
            // The reader may have filled part of the data before it failed, so the defaults are
            // set a second time.
            defaultMeshInput();
            refused = true;
        }
    }
    MeshFiles::NoteRefusedFile(base + ".PL8", refused);
}

// The stored net (".PL6") and its mesh input into the data model; true when the net was read.
bool readStoredNet(const std::string& base) {
    // The object needs a name: a temporary would be destroyed at the end of this line, and
    // commands could run during the read below.
    const NetRead reading;
    // ReadFENet answers true when it fails, hence the negation.
    const bool loaded = !ClsReadFiles::ReadFENet(base, G::NE, G::FElement, G::Nk, G::XGriD, G::YGriD);
    if (!loaded) {
        // a net file its reader refused: nothing of it, nor of an earlier net, stays in memory,
        // and the file is kept from a save without an edit
        G::Nk = G::NE = 0;
        // The arrays keep one entry for index 0 while the counts are zero, the same shape
        // NewProject gives them.
        G::XGriD.assign(1, 0);
        G::YGriD.assign(1, 0);
        G::FElement.assign(1, FElementType{});
    }
    // A missing file is not a refused one; the note is set only if the file exists and could not
    // be read.
    MeshFiles::NoteRefusedFile(base + ".PL6", !loaded && plat::fileExists(base + ".PL6"));
    // a net stored without side flags would show no element sides
    vmesh::BasFEMesh::ClassifyUnflaggedSides(G::FElement);
    // Read even when the net was refused, so that border and raster are still those of this
    // project.
    readMeshInput(base);
    return loaded;
}

}  // namespace

// ---------------------------------------------------------------------------
// Window

FrmData::FrmData(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmData");
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("MDIClient");
    setCentralWidget(mdi_);
    StBGraphic = new QStatusBar(this);
    StBGraphic->setObjectName("StBGraphic");
    setStatusBar(StBGraphic);
    // The status bar is handed over only when the interaction object is the Qt one; with another
    // kind the cast gives null and this is skipped.
    if (auto* qt = dynamic_cast<plat::QtInteraction*>(&plat::interaction())) qt->setStatusBar(StBGraphic);
    DkcGraphic = new KalTBar::DockContainers(this, "DkcGraphic");
    for (int i = 0; i < KalTBar::DockContainers::count(); ++i) (*DkcGraphic)[i].setVisible(false);
    // An error while the menus are built is reported, and the window still comes up with what
    // exists by then.
    try {
        // This only stores functions in the command table, so it may run while the menus do not
        // exist yet. The setEnabledItem calls further down do need them.
        registerCommands();
        BuildMainMenu();
        setEnabledItem("mnuSaveProjectAs", false);
        setEnabledItem("mnuData", false);
        // no project yet: the data items and their bar buttons are off too
        setEnabledItem("mnuMethod", false);
        setEnabledItem("mnuAuftrag", false);
        for (const char* k : kDataItems) setEnabledItem(k, false);
        ClsKalderUi::SetRightToLeft(this);
        ClsInerfaceSettingUi::GetFormSetting(*this, kAppTitle, "Settings");
    } catch (...) {
        reportError();
    }
    updateCaption();
}

FrmData::~FrmData() = default;

void FrmData::updateCaption() {
    setWindowTitle(q(kAppTitle + " - [" + (G::Proda.empty() ? kUntitled : G::Proda) + "]"));
}

// Under Qt::WidgetShortcut an action answers only while a widget it belongs to has the focus, so a
// child window can use the same keys without Qt finding them ambiguous. Menu entries are numbered
// from 1.
void FrmData::setOwnShortcutsActive(bool active) {
    for (int i = 1; i <= m_cMenu->count(); ++i)
        if (QAction* a = m_cMenu->entryAction(i); a && !a->shortcut().isEmpty())
            a->setShortcutContext(active ? Qt::WindowShortcut : Qt::WidgetShortcut);
}

// Looks in the main menu first, then in the program bar; an index of 0 or less means not found. An
// unknown key gives null, so callers that use the result directly must pass a key that
// BuildMainMenu or BuildProgramBar adds.
QAction* FrmData::item(const std::string& key) const {
    if (const int i = m_cMenu->MenuItemIndex(q(key)); i > 0) return m_cMenu->entryAction(i);
    if (const int i = m_cPrograms->MenuItemIndex(q(key)); i > 0) return m_cPrograms->entryAction(i);
    return nullptr;
}

// An unknown key counts as not ticked. For the data items the tick stands for "these data exist",
// and the commands test it before they open an editor.
bool FrmData::isChecked(const std::string& key) const {
    const int i = m_cMenu->MenuItemIndex(q(key));
    return i > 0 && m_cMenu->MenuItemChecked(i);
}

// The tick is kept twice, in the menu and in GLOBAL::CheckedMenus. Change it through this method,
// or the two drift apart; the set is updated even for a key the menu does not have.
void FrmData::setChecked(const std::string& key, bool checked) {
    if (const int i = m_cMenu->MenuItemIndex(q(key)); i > 0) m_cMenu->SetMenuItemChecked(i, checked);
    if (checked) G::CheckedMenus.insert(key);
    else G::CheckedMenus.erase(key);
}

// Changes only whether the item can be used. Its tick stays as it was, so code that retires an
// item has to clear the tick as well, as ClearDataMenus does.
void FrmData::setEnabledItem(const std::string& key, bool enabled) {
    const int i = m_cMenu->MenuItemIndex(q(key));
    if (i <= 0) return;
    m_cMenu->entryItem(i)->setEnabled(enabled);
    if (QMenu* sub = m_cMenu->submenu(i)) sub->setEnabled(enabled);
    // the Data bar follows its menu: no data commands without a project
    if (key == "mnuData" && bars_) bars_->commandBar(1)->hWnd()->setEnabled(enabled);
}

// ---------------------------------------------------------------------------
// Menus and bars

void FrmData::BuildMainMenu() {
    m_cMenu = new KalTBar::Menu(this);
    // Works on the menu it is given by reference, so the menu has to be created first.
    recent_ = std::make_unique<RecentFileItems>(*m_cMenu, kAppTitle);
    m_cMenu->setMenuOwnerWindow(this);
    m_cMenu->setMenuPictureFile(q(G::ProgrDir + "1616data.bmp"));
    KalTBar::Menu& m = *m_cMenu;
    // Returns the index of the new entry, which the calls below pass on as the parent of their own
    // entries.
    auto add = [&m](const char* key, int parent, int icon, const char* shortcut, const std::string& text) {
        return m.AddMenuItem(key, nullptr, parent, icon, shortcut, q(text));
    };
    const int root = add("MENUBAR", 0, -1, "", kMenuBarTitle);
    const int file = add("mnuFile", root, -1, "", caption('A', "ملف"));
    add("mnuNewProject", file, 0, "Ctrl+N", caption('C', "مشروع &جديد"));
    add("mnuOpenProject", file, 1, "Ctrl+O", caption('B', "فتح مشروع"));
    add("mnuSaveProjectAs", file, 2, "", caption('C', "حفظ المشروع &باسم"));
    add("mnuFileList", file, 3, "", caption('C', "&قائمة الملفات"));
    // Separator above the recent files. It and the four blank entries after it stay hidden until
    // there is something to show.
    add("MnuRecentFile(0)", file, -1, "", "-");
    for (int i = 1; i <= 4; ++i) {
        const int r = m.AddMenuItem(q("MnuRecentFile(" + std::to_string(i) + ")"), nullptr, file, -1, {}, " ");
        m.entryItem(r)->setVisible(false);
    }
    m.SetMenuItemVisible("MnuRecentFile(0)", false);
    add("mnuFileDash2", file, -1, "", "-");
    add("mnuFileExit", file, 4, "Ctrl+Q", "إن&هاء");

    const int data = add("mnuData", root, -1, "", "مع&طيات");
    for (const Entry& e : dataEntries()) {
        // The caption of the slab properties comes from the project state and not from the table,
        // since applyDataMenuState changes it with the method.
        const std::string text = e.text == "-" ? "-" : std::string(e.key) == "mnuMatrial"
                                                           ? caption('F', project().MaterialMenuCaption)
                                                           : caption(e.rule, e.text);
        add(e.key, data, e.icon, e.shortcut, text);
    }

    const int view = add("MnuVeiw", root, -1, "", caption('A', "عرض"));
    add("MnuStatusBar", view, -1, "", "شريط المعلوما&ت");
    add("MnuVeiwDash1", view, -1, "", "-");
    const int bars = add("mnu_Toolbar", view, -1, "", caption('A', "أشر&طة الأدوات"));
    const std::string tops[4] = {caption('A', "ملف"), "مع&طيات", "معطيات رئيس&ية", caption('A', "تعليمات")};
    for (int i = 0; i < 4; ++i) m.AddMenuItem(q(barItemKey(i)), nullptr, bars, -1, {}, q(tops[i]));
    add("MnuVeiwDashRestToolBar", bars, -1, "", "-");
    add("mnuResetToolbar", bars, -1, "", "إعاد&ة تعيين شريط الأدوات");

    const int format = add("mnuFormat", root, -1, "", "معطيات رئيس&ية");
    add("mnuFirmaData", format, 22, "", caption('B', "بيانات المكتب"));
    add("mnuDirOfData", format, 23, "", caption('B', "مجلد المعطيات"));
    add("mnuPreferences", format, 24, "", caption('E', "إعدادا|1ت"));
    add("MnuLanguage", format, 25, "", "&إعدادات لغة المساعدة...");
    add("mnuUnits", format, 26, "", caption('B', "نظام الوحدات"));
    add("mnuNoFormat", format, 27, "", caption('B', "تهيئة الأرقام"));
    add("MnuRftParameter", format, 28, "", caption('E', "|1ثوابت مواصفات التصميم"));

    const int help = add("mnuHelp", root, -1, "", caption('A', "تعليمات"));
    add("mnuHelpContents", help, 29, "", "&محتويات...");
    add("mnuShortDescription", help, 30, "", "&وصف مختصر لبرنامج VORNA...");
    add("mnuNewVersion", help, 31, "", "&الجديد في VORNA...");
    add("mnuHelpDash", help, -1, "", "-");
    add("mnuAbout", help, 32, "", caption('C', "&حول " + kAppTitle));

    // The index is turned into the item's key at once, so commands depend on keys and entries can
    // be moved without touching the handlers.
    connect(m_cMenu, &KalTBar::Menu::Click, this,
            [this](int index) { m_cMenu_Click(m_cMenu->MenuItemKey(index).toStdString()); });
    // Must come before ProgramBars is made below, which takes both menus.
    BuildProgramBar();
    ProgramBars::Setup setup;
    setup.appTitle = kAppTitle;
    setup.form = FormIndex::MDIDataForm;
    setup.barKeys.assign(std::begin(kBarKeys), std::end(kBarKeys));
    setup.barSettings.assign(std::begin(kBarSettings), std::end(kBarSettings));
    setup.barPositions = {-1, -1, 2, 2};
    setup.menuBarTitle = kMenuBarTitle;
    setup.programBarTitle = kProgramBarTitle;
    bars_ = new ProgramBars(this, m_cMenu, m_cPrograms, setup);
    for (int i = 0; i < 4; ++i) {
        cToolbar* bar = bars_->commandBar(i);
        bar->setCustomiseEntryOn(0, false);
        bar->setCustomiseEntryCaption(0, "&إضا&فة أو إزالة الأزرار...");
        bar->setCustomiseEntryCaption(2, "إعاد&ة تعيين شريط الأدوات");
        bar->setCustomiseEntryCaption(1, "تخص&يص...");
    }
}

void FrmData::BuildProgramBar() {
    m_cPrograms = new KalTBar::Menu(this);
    m_cPrograms->setMenuOwnerWindow(this);
    const int root = m_cPrograms->AddMenuItem("MENUProgram", nullptr, 0, -1, {}, kProgramBarTitle);
    const char* captions[5] = {"&معطيات", "&رسومات", "&جداول", "&قطاعات", "&حسابات"};
    // Keys count from 1 and the captions from 0: "mnuPrjLink(3)" gets captions[2].
    for (int n = 1; n <= 5; ++n)
        m_cPrograms->AddMenuItem(q("mnuPrjLink(" + std::to_string(n) + ")"), nullptr, root, -1, {}, q(captions[n - 1]));
    // Entry 1 is this program itself. The methods that let bars_ build, switch or reset the
    // program bar hide it again afterwards.
    m_cPrograms->SetMenuItemVisible("mnuPrjLink(1)", false);
    connect(m_cPrograms, &KalTBar::Menu::Click, this,
            [this](int index) { m_cPrograms_Click(m_cPrograms->MenuItemKey(index).toStdString()); });
}

void FrmData::ToggleToolbarMenu(int i) {
    try {
        bars_->ToggleBarMenu(i);
    } catch (...) {
        reportError();
    }
}

void FrmData::RestoreToolbarLayout() {
    // The layout depends on the start mode, so project().StartMode has to be set before this call,
    // as StartMainWindow does.
    bars_->CreateToolbars(project().StartMode);
    m_cPrograms->SetMenuItemVisible("mnuPrjLink(1)", false);
}

void FrmData::ReadToolbarVisibility() {
    bars_->ReadToolbarVisibility();
    // The tick is set first and the bar follows it, the same order as in the menu command, so the
    // two agree from the start.
    setChecked("MnuStatusBar", readBool("Status Bar"));
    StBGraphic->setVisible(isChecked("MnuStatusBar"));
}

// The program bar offers the other programs only.
void FrmData::SetProgramBar(int mode) {
    bars_->SetProgramBar(mode);
    m_cPrograms->SetMenuItemVisible("mnuPrjLink(1)", false);
}

void FrmData::ResetToolBars() {
    bars_->ResetToolbars(project().StartMode);
    m_cPrograms->SetMenuItemVisible("mnuPrjLink(1)", false);
}

KalTBar::DockContainers* FrmData::toolbarContainers() const { return &bars_->containers(); }
KalTBar::cToolbar* FrmData::programBar() const { return bars_->programBar(); }
// An index outside 0 to 3 gives null instead of reaching into the bars.
KalTBar::cToolbar* FrmData::commandBar(int i) const { return i >= 0 && i < 4 ? bars_->commandBar(i) : nullptr; }

void FrmData::setContainersActive(bool active) {
    // Covers both sets of containers, those of the main bars and those of DkcGraphic;
    // setMainBarsShown changes only the first set.
    for (int i = 0; i < KalTBar::DockContainers::count(); ++i) {
        bars_->containers()[i].setContainerActive(active);
        (*DkcGraphic)[i].setContainerActive(active);
    }
}

void FrmData::setMainBarsShown(bool shown) {
    for (int i = 0; i < KalTBar::DockContainers::count(); ++i) {
        bars_->containers()[i].setContainerActive(shown);
        bars_->containers()[i].setVisible(shown);
    }
}

// With a collector passed in, failures go there and the caller reports them together with its own.
// Without one they are collected in a local object and reported at the end; when a collector is
// given, that local object stays empty and the last line has nothing to tell.
void FrmData::SaveTBar(SettingsSaves* into) {
    SettingsSaves own;
    SettingsSaves& saves = into ? *into : own;
    saves.attempt([&] { bars_->SaveTBar(); });
    saves.attempt([&] { ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Status Bar", isChecked("MnuStatusBar")); });
    own.report([](const std::exception&) { reportError(); });
}

// ---------------------------------------------------------------------------
// Click dispatch

void FrmData::registerCommands() {
    CommandTable& t = commands_;
    ShellCommands shell;
    shell.window = this;
    shell.toggleToolbar = [this](int n) { ToggleToolbarMenu(n); };
    shell.openRecentFile = [this](int n) { OpenRecentFile(n); };
    shell.toggleStatusBar = [this] {
        setChecked("MnuStatusBar", !isChecked("MnuStatusBar"));
        StBGraphic->setVisible(isChecked("MnuStatusBar"));
    };
    shell.resetToolbar = [this] { ResetToolBars(); };
    shell.about = [] {
        // without a project there is no method to describe
        const int32_t method = G::Proda.empty() ? 0 : G::MethodNo;
        ClsKalderUi::ShowAbout(static_cast<CalculationMethod>(method), static_cast<CalculationMethod>(0),
                               G::Proda.empty() || project().IsolatedSlab);
    };
    shell.switchProgram = [this](int n) {
        // Disabled while the launcher carries out the switch, so that no second click comes in
        // between. The catch enables the window again before it passes the error on to
        // m_cMenu_Click, which reports it; without this the window would stay dead.
        setEnabled(false);
        try {
            if (project().VORNAGroup) project().VORNAGroup->call("SwitchProg", {1, n});
        } catch (...) {
            setEnabled(true);
            throw;
        }
        setEnabled(true);
    };
    registerShellCommands(t, shell);

    t.add("mnuNewProject", [this] { mnuNewProject_Click(); });
    t.add("mnuOpenProject", [this] { mnuOpenProject_Click(); });
    t.add("mnuSaveProjectAs", [this] { mnuSaveProjectAs_Click(); });
    t.add("mnuFileList", [] {
        // the open project is not packed while open: the browser says so before it packs
        FrmFileList::ProjectOpen = [](const std::string& base) {
            if (!project().IsolatedSlab || G::Proda.empty()) return false;
            // The header may be written ".po1" or ".PO1" on disk, so it is looked up without
            // regard to case. Comparing with fs::equivalent then recognises the same file under
            // two different paths.
            const std::string open = plat::findFileCaseInsensitive(G::DataDir + G::Proda + ".po1");
            const std::string chosen = plat::findFileCaseInsensitive(base + ".po1");
            std::error_code ec;
            return !open.empty() && !chosen.empty() && fs::equivalent(open, chosen, ec);
        };
        FrmFileList::ShowFileList(G::ProgrDir, G::DataDir, "po1");
        FrmFileList::ProjectOpen = {};
        if (!project().IsolatedSlab || G::Proda.empty()) return;
        // the open project stays unpacked while it is open: said when the browser packed it
        const std::string header = plat::findFileCaseInsensitive(G::DataDir + G::Proda + ".po1");
        // The pack state has to be read before the extraction in the next line, which would undo
        // what is being asked for.
        const bool packed = !header.empty() && BasDataVersion::ReadCompressState(header) != 0;
        kalfiles::ClsCompression().ExtractProject(G::DataDir + G::Proda);
        if (packed)
            plat::msgBox("المشروع '" + G::Proda + "' مفتوح في البرنامج، فيبقى غير مضغوط ما دام مفتوحاً؛ " +
                             "أغلق المشروع ثم اضغطه من قائمة الملفات.",
                         plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "ضغط مشروع");
    });
    t.add("mnuFileExit", [this] { close(); });
    t.add("mnuMethod", [this] { RunMethodWizard(); });
    // The flag says whether a net must exist already. It is false here because this is the command
    // that makes the net.
    t.add("mnuNet", [this] { netEditorCommand("FENet", false); });
    t.add("mnuBeamElement", [this] { netEditorCommand("BeamElement", true); });
    t.add("MnuSpringSupport",
          [this] { netEditorCommand(byMethod("SpringSupportFrame", "SpringSupportWall", "SpringSupport"), true); });
    t.add("mnuBoundaryCondition",
          [this] { netEditorCommand(byMethod("EditFrameSupports", "EditWallSupports", "EditBoundary"), true); });
    t.add("mnuPiles", [this] { netEditorCommand("EditPiles", true); });
    t.add("mnuMatrial", [this] { netEditorCommand("Material", true); });
    t.add("mnuAdditionalSettlement", [this] { netEditorCommand("AddtionalSettlement", true); });
    t.add("mnuLoads", [this] {
        netEditorCommand(byMethod("LoadPlaneFrame", "LoadWallPlate", "Loads"), false);
        if (!isChecked("mnuNet") && isGridBeamMethod(G::MethodNo))
            plat::msgBox("شبكة العناصر المحددة غير متاحة!",
                         plat::vbExclamation | plat::vbMsgBoxRtlReading | plat::vbMsgBoxRight,
                         ClsKalder::ResolveString("معطيات الأحمال"));
    });
    t.add("mnuSoil", [this] { mnuSoil_Click(); });
    t.add("mnuArrangementOfBoring", [this] { boringZonesCommand(); });
    t.add("mnuLimitDepth", [this] {
        if (!isChecked("mnuSoil")) return refuse("خواص التربة غير متاحة!", ClsKalder::ResolveString("ال|1عمق الفعال"));
        dataDialog("mnuLimitDepth");
    });
    t.add("mnuSoilNet", [this] {
        const std::string title = ClsKalder::ResolveString("شبكة عناصر التربة في اتجاه |1ع");
        if (!isChecked("mnuNet")) return refuse("شبكة العناصر المحددة غير متاحة!", title);
        if (!isChecked("mnuSoil")) return refuse("خواص التربة غير متاحة!", title);
        dataDialog("mnuSoilNet");
    });
    for (const char* key : {"mnuAuftrag", "MnuRft", "mnuExternalFoundation", "mnuTemperatureChange", "MnuRftParameter"}) {
        // Each function gets its own copy of the key, as it is run long after the loop has ended.
        const std::string k = key;
        t.add(k, [this, k] { dataDialog(k); });
    }
    t.add("mnuFirmaData", [this] {
        // The hook goes first; when it is unset or answers false, the built-in dialog is shown
        // instead.
        if (!(ShowDataDialogHook && ShowDataDialogHook("mnuFirmaData", this))) {
            std::string f1, f2;  // the dialog reads the file itself (one report for a damaged one)
            ClsKalder::ShowFirma(f1, f2);
        }
        setFlags("Update_Firma", 3);
    });
    t.add("mnuDirOfData", [this] {
        FrmDataDir dlg(this);
        datalib::runModal(dlg);
        // Read from the dialog object after it has closed, so the object must still be alive here.
        project().CompressFlag = dlg.compressFlag();
    });
    t.add("mnuPreferences", [this] {
        FrmPreferences dlg(this);
        datalib::runModal(dlg);
    });
    t.add("mnuUnits", [this] {
        FrmUnits dlg(this);
        datalib::runModal(dlg);
        setFlags("Update_mnuUnits", 4);
    });
    t.add("mnuNoFormat", [this] {
        FrmNoFormat dlg(this);
        datalib::runModal(dlg);
        setFlags("Update_NumberFormat", 4);
    });
    t.add("MnuLanguage", [] {
        ClsKalderUi::ShowLanguageSetting("vorna");
        ClsKalder::AppHelpFile = ClsKalderUi::GetHelpFileName("vorna");
    });
}

// True for the commands of the Data menu, false for its separators and for keys of other menus,
// such as "mnuOpenProject" or "mnuUnits", which work without a project.
bool FrmData::needsProject(const std::string& key) {
    for (const Entry& e : dataEntries())
        if (key == e.key) return e.text != "-";
    return false;
}

bool FrmData::netBeingRead() { return netReads > 0; }

// The common gate for clicks in the menu and the program bar, and for the reinforcement dialog
// that RunMethodWizard opens. A running net read is tested first, then the need for a project, and
// only then is the command run. Handlers may throw, since their errors end in the report here and
// do not reach Qt's event loop.
void FrmData::m_cMenu_Click(const std::string& key) {
    // a command while the net is read waits for nothing: it is not run
    if (netReads > 0) return QApplication::beep();
    try {
        if (needsProject(key) && G::Proda.empty()) {
            const QAction* a = item(key);
            const std::string name = a ? ClsKalder::TextFromMenu(a->text().toStdString()) : key;
            return refuse("'" + name + "': لا يوجد مشروع مفتوح. افتح مشروعاً أو أنشئ مشروعاً جديداً أولاً.",
                          kAppTitle);
        }
        commands_.run(key);
    } catch (...) {
        reportError();
    }
}

// The program bar's keys are in the same command table, so its clicks take the same way and the
// same checks.
void FrmData::m_cPrograms_Click(const std::string& key) { m_cMenu_Click(key); }

void FrmData::contextMenuEvent(QContextMenuEvent* event) {
    // Only a mouse click inside the MDI area opens the popup; the context key of the keyboard and
    // clicks on the bars are ignored.
    if (event->reason() != QContextMenuEvent::Mouse || !mdi_->geometry().contains(event->pos())) return;
    const QPoint p = event->pos();
    m_cMenu->ShowMenuPopup(p.x(), p.y(), m_cMenu->MenuItemIndex("mnuFormat"));
}

// ---------------------------------------------------------------------------
// Launcher calls (server mode only)

void FrmData::callGroup(const std::string& member, int arg) {
    // Does nothing without a launcher, so callers need not test for it. An error from the
    // launcher's side is passed on to the caller.
    ProjectState& p = project();
    if (p.StartMode != 1 || !p.VORNAGroup) return;
    p.VORNAGroup->call(member, {arg});
}

void FrmData::notifyProject(const std::string& path) {
    ProjectState& p = project();
    if (p.StartMode != 1 || !p.VORNAGroup) return;
    // The path is set before the update is called, so the launcher already has the new name when
    // it reacts.
    p.VORNAGroup->let("PrjFileName", {path});
    p.VORNAGroup->call("Update_File", {1});
}

void FrmData::setFlags(const char* member, int last) {
    ProjectState& p = project();
    if (p.StartMode != 1 || !p.VORNAGroup) return;
    // Sets the indices 1 up to and including last: with "Update_Firma" and 3 the launcher gets
    // three flags, numbered 1, 2 and 3.
    for (int i = 1; i <= last; ++i) p.VORNAGroup->let(member, {i, true});
}

// ---------------------------------------------------------------------------
// Recent files

void FrmData::LoadRecentFiles() {
    if (recent_) recent_->load();
}

void FrmData::putAtTopOfRecentList(const std::string& path) {
    if (recent_) recent_->putOnTop(path);
}

void FrmData::OpenRecentFile(int n) {
    // Number 0 is the separator above the recent files and names no project.
    if (n <= 0) return;
    try {
        if (!G::Proda.empty() && !CloseProject(false)) return;
        // Kept for reopenPrevious. Closing leaves folder and name as they are, so they can still
        // be read here.
        const std::string oldDir = G::DataDir, oldName = G::Proda;
        const std::string path = recent_ ? recent_->take(n) : std::string();
        // By now CloseProject may have packed the old project; giving up without reopenPrevious
        // would leave it packed while it counts as open.
        if (path.empty() || !openCheck(path)) return reopenPrevious(oldDir, oldName);
        ProjectState& p = project();
        p.CompleteFileName = path;
        G::DataDir = plat::folderOf(path);
        G::Proda = fs::path(path).stem().string();
        p.MDIShowOpening = false;
        OpenProject();
        // OpenProject empties the name when the header cannot be read. The window then goes to the
        // state without a project, since the old one is closed already.
        if (!G::Proda.empty()) putAtTopOfRecentList(headerPath());
        else NewProject();
    } catch (...) {
        reportError();
        if (recent_) recent_->hideAll();
    }
}

// ---------------------------------------------------------------------------
// Project life cycle

// The opening check every program runs: old versions converted (the
// converters installed), a packed project unpacked.
bool FrmData::openCheck(const std::string& path) {
    // a folder that takes no file: the project opens to be read, and the user hears why nothing can be saved
    const std::string folder = plat::folderOf(path);
    // A path without a folder means the current one, which access() needs as ".".
    const bool writable = ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
    // CheckProjectFile answers true when the project cannot be opened. Only ".PO1" projects go
    // through it; a ".PO2" passes at once. The comparison ignores case.
    const bool ok = !endsWithNoCase(path, "po1") || !kalfiles::CheckProjectFile(path);
    if (!writable) {
        // Reached only for a folder that takes no file. A project that passed the check still
        // opens, and the message tells which of the two cases it is.
        const std::string why = "لا يمكن الكتابة في المجلد '" + folder + "' (للقراءة فقط أو لا يسمح للمستخدم بالكتابة فيه).";
        // told when the project is opened, not again when the launcher brings the window forward
        if (ok && project().ShownAgain) return ok;
        if (ok)
            refuse("المشروع '" + path + "' يفتح للقراءة فقط: " + why +
                       "\nلن تحفظ فيه التغييرات؛ لحفظها استخدم 'حفظ المشروع باسم' في مجلد آخر.",
                   "فتح مشروع");
        else
            refuse("تعذر فتح المشروع '" + path + "': " + why, "فتح مشروع");
    }
    // Depends on the project check alone; a read-only folder by itself does not stop the opening.
    return ok;
}

// Goes back to the project that was open before an opening was cancelled or refused. CloseProject
// may have packed it, so an isolated slab is unpacked again. With an empty name there was no
// project, and only the folder is restored.
void FrmData::reopenPrevious(const std::string& dir, const std::string& name) {
    G::DataDir = dir;
    G::Proda = name;
    if (!name.empty() && project().IsolatedSlab) kalfiles::ClsCompression().ExtractProject(dir + name);
}

void FrmData::OpenProjectFromCommand(const std::string& path) {
    if (path.empty()) return;
    // The path as given; a path that names no file as given is tried trimmed.
    std::string file = path;
    // A name that really begins or ends with a blank is found as it is. Otherwise blanks and tabs
    // at both ends are cut: "  /p/Raft.PO1 " becomes "/p/Raft.PO1". A path of blanks alone becomes
    // empty and is ignored.
    if (!fs::is_regular_file(file)) {
        const size_t a = path.find_first_not_of(" \t"), b = path.find_last_not_of(" \t");
        file = a == std::string::npos ? std::string() : path.substr(a, b - a + 1);
        if (file.empty() || !fs::is_regular_file(file)) return;
    }
    // Any other kind of file is ignored without a message, and the project that is open stays as
    // it is.
    if (!endsWithNoCase(file, "po1") && !endsWithNoCase(file, "po2")) return;
    if (!openCheck(file)) {
        // Folder and name have not been changed yet, so this still means the project that was
        // open, which has to remain unpacked while it is.
        if (project().IsolatedSlab && !G::Proda.empty()) kalfiles::ClsCompression().ExtractProject(G::DataDir + G::Proda);
        return;
    }
    ProjectState& p = project();
    p.CompleteFileName = file;
    G::DataDir = plat::folderOf(file);
    G::Proda = fs::path(file).stem().string();
    // refuse() takes this cursor off again when a message has to appear. OpenProject reports its
    // own errors and does not throw, so the restore below is reached.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OpenProject();
    QApplication::restoreOverrideCursor();
    if (!G::Proda.empty()) putAtTopOfRecentList(headerPath());
    else NewProject();
}

// Expects CompleteFileName, GLOBAL::DataDir and GLOBAL::Proda to name the new project already. An
// unreadable method header is answered by an empty Proda, which callers must test and follow with
// NewProject. Other errors are reported here and leave the name set.
void FrmData::OpenProject() {
    ProjectState& p = project();
    try {
        notifyProject(p.CompleteFileName);
        BasDoAction::ClearJournal(p.CompleteFileName);
        // the node-bound data and loads in memory are the previous project's:
        // a kind of this project without a file opens empty
        G::SupportData = {};
        G::SpringSupportData = {};
        G::NAddSettlement = 0, G::AddSettlementNode.clear(), G::AddSettlementValue.clear();
        G::NPile = 0, G::PileNode.clear(), G::PileGroupNumber.clear();
        G::NEGrid = 0, G::NodeStart.clear(), G::NodeEnd.clear(), G::NTy.clear();
        BasLoad::SlabLoads = {};
        BasLoad::FrameLoads = {};
        if (endsWithNoCase(p.CompleteFileName, "PO1")) {
            // ReadMethod is given no path; the file is named through ClsKalder::Prod, which must
            // be set first. The extension is taken from the chosen file, so its spelling stays as
            // on disk.
            ClsKalder::Prod = G::DataDir + G::Proda + fs::path(p.CompleteFileName).extension().string();
            kalfiles::MethodHeaderData h;
            // True means that the header could not be read.
            if (ClsReadFiles::ReadMethod(h)) {
                G::Proda.clear();
                return;
            }
            // Method, symmetry and flags must be in place before SetSlabProjectMenus, which works
            // out from them which data items are on and which files to look for.
            G::ISymtery = h.ISymtery;
            G::MethodNo = h.MethodNo;
            p.Flags = h.flags;
            p.IsolatedSlab = true;
            SetSlabProjectMenus();
        } else {
            p.IsolatedSlab = false;
            SetSystemProjectMenus();
        }
        setChecked("mnuMethod", true);
        const int mi = m_cMenu->MenuItemIndex("mnuMethod");
        m_cMenu->entryItem(mi)->setCaption(
            q(caption('B', p.IsolatedSlab ? "طرق التحليل" : "أسماء بلاطات الأساسات")));
    } catch (...) {
        reportError();
    }
}

// Brings window and data to the state without an open project. It is used before the wizard for a
// new project and also after an opening that failed, so whatever an earlier project left in memory
// has to be reset here.
void FrmData::NewProject() {
    ProjectState& p = project();
    G::Proda.clear();
    G::EditProda = "مشروع1";
    updateCaption();
    G::ISymtery = 1;
    G::MethodNo = 4;
    // 2 stands for an option that is off: applyDataMenuState disables the item of a flag with this
    // value.
    p.Flags.fill(2);
    p.SoilDataEntered = {};
    p.FENetLoaded = false;
    p.CompleteFileName.clear();
    G::Nk = G::NE = 0;
    G::XGriD.assign(1, 0);
    G::YGriD.assign(1, 0);
    G::FElement.assign(1, FElementType{});
    defaultMeshInput();
    G::NElementGroup = 1;
    G::NEGrid = G::NGridGruppe = G::NM = G::NME = 0;
    G::NPile = G::NPGTimp = G::NAddSettlement = 0;
    G::SupportData = {};
    G::SpringSupportData = {};
    G::BoringZones = {};
    G::NetChanged = false;
    BasDoAction::ClearJournal("");
    for (const char* k : {"mnuSaveProjectAs", "mnuData", "mnuMethod", "mnuAuftrag"}) setEnabledItem(k, false);
    setChecked("mnuMethod", false);
    setChecked("mnuAuftrag", false);
    ClearDataMenus();
}

// The wizard works on copies of name, folder, method and flags. A cancelled wizard or an empty
// name returns before anything is written back, so the open project stays untouched.
bool FrmData::RunMethodWizard() {
    ProjectState& p = project();
    // Taken before the method is overwritten, as the soil check further down compares the two.
    const int32_t oldMethod = G::MethodNo;
    std::string proda = G::Proda, dir = G::DataDir;
    bool isolated = p.IsolatedSlab;
    int32_t isym = G::ISymtery, method = G::MethodNo;
    std::array<int16_t, 13> flags = p.Flags;
    // Both the hook and the built-in wizard answer true when the user cancelled.
    const bool cancelled = MethodWizardHook ? MethodWizardHook(proda, dir, isolated, isym, method, flags)
                                            : datalib::ClsDataLib().ShowMethodWizard(proda, dir, isolated, isym,
                                                                                     method, flags);
    if (cancelled || proda.empty()) return false;
    G::Proda = proda;
    G::DataDir = dir;
    p.IsolatedSlab = isolated;
    G::ISymtery = isym;
    G::MethodNo = method;
    p.Flags = flags;
    G::EditDataDir = dir;
    G::EditProda = proda;
    updateCaption();
    m_cMenu->entryItem(m_cMenu->MenuItemIndex("mnuMethod"))
        ->setCaption(q(caption('B', isolated ? "طرق التحليل" : "أسماء بلاطات الأساسات")));
    p.CompleteFileName = headerPath();
    BasDoAction::ClearJournal(p.CompleteFileName);
    notifyProject(p.CompleteFileName);
    putAtTopOfRecentList(p.CompleteFileName);
    setEnabledItem("mnuData", true);
    setChecked("mnuMethod", true);
    if (isolated) {
        // A new method may need another kind of soil data than was entered; the tick then goes.
        // From 5 to 7 both are layered, so with LayeredSoil set the tick stays. From 5 to 2 the
        // half-space kind is needed, and without HalfSpaceSoil the tick is cleared.
        if (method != oldMethod) {
            const auto& s = p.SoilDataEntered;
            const int m = method;
            const bool layered = m == 1 || m == 5 || m == 6 || m == 7 || m == 9 || m == 13;
            const bool half = m == 2 || m == 8 || (m >= 17 && m <= 20);
            if ((layered && !s.LayeredSoil) || (half && !s.HalfSpaceSoil) || (m == 3 && !s.SubgradeModuli))
                setChecked("mnuSoil", false);
        }
        setEnabledItem("mnuSaveProjectAs", true);
        setEnabledItem("mnuMethod", true);
        setEnabledItem("mnuAuftrag", true);
        // Comes before the two steps below, because both look at whether an item is enabled.
        applyDataMenuState();
        checkBoringZones();
        // The design chosen here needs its reinforcement data: their dialog
        // follows at once, with its defaults, while the project has none.
        const QAction* rft = item("MnuRft");
        if (flags[kalfiles::FlagConcreteDesign] == 1 && rft && rft->isEnabled() &&
            !plat::fileExists(G::DataDir + G::Proda + ".P23"))
            m_cMenu_Click("MnuRft");
    } else {
        for (const char* k : {"mnuSaveProjectAs", "mnuMethod", "mnuAuftrag"}) setEnabledItem(k, true);
        ClearDataMenus();
        // In a project of several slabs only the project description can be ticked besides the
        // method, and its file decides.
        setChecked("mnuAuftrag", plat::fileExists(G::DataDir + G::Proda + ".AUF"));
    }
    return true;
}

// Answers whether the project may be left; ClsKalder::chooseControl carries the answer and starts
// as false, so a check that is not passed means staying. With askExit and complete data the exit
// question decides. Folder and name are not cleared here: callers do that or open another project.
bool FrmData::CloseProject(bool askExit) {
    ClsKalder::chooseControl = false;
    std::string missing;
    const bool ok = VORNAClass::ShowProjectCheck(G::DataDir, G::Proda, false, true, missing, !project().IsolatedSlab);
    if (ok) putAtTopOfRecentList(headerPath());
    if (ok && missing.empty()) {
        if (askExit) {
            int cancel = 0, mode = 0;
            if (ClsKalder::ExitMessage(cancel, mode)) {
                putAtTopOfRecentList(headerPath());
                ClsKalder::chooseControl = true;
            }
        } else {
            ClsKalder::chooseControl = true;
        }
    } else if (ok) {
        // The check was passed although data are missing: leaving goes ahead without the exit
        // question.
        ClsKalder::chooseControl = true;
    }
    const ProjectState& p = project();
    // Packs only when the project is really being left, compression is switched on (not 0) and it
    // is an isolated slab. Any caller that then stays with this project has to unpack it again.
    if (ClsKalder::chooseControl && p.CompressFlag != 0 && p.IsolatedSlab)
        kalfiles::ClsCompression().CompressProject(G::DataDir + G::Proda, p.CompressFlag, "");
    return ClsKalder::chooseControl;
}

void FrmData::mnuNewProject_Click() {
    if (!G::Proda.empty() && !CloseProject(false)) return;
    // Before the wizard, so that a cancelled wizard leaves a clean state without a project and not
    // the closed one.
    NewProject();
    RunMethodWizard();
}

void FrmData::mnuOpenProject_Click() {
    if (!G::Proda.empty() && !CloseProject(false)) return;
    const std::string oldDir = G::DataDir, oldName = G::Proda;
    std::optional<std::string> chosen;
    if (OpenFileHook) {
        chosen = OpenFileHook(G::DataDir, "PO1");
    } else {
        // the open dialog every program shares
        std::string complete, dir, name = G::Proda;
        std::vector<std::string> exts = {"*.PO1"};
        ClsShowDialog dlg;
        if (dlg.ShowOpenDialog(this, complete, G::DataDir, dir, name, exts).confirmed()) chosen = complete;
    }
    // Cancelling the file dialog also ends here, because the old project has already been through
    // CloseProject and may be packed.
    if (!chosen || chosen->empty() || !openCheck(*chosen)) return reopenPrevious(oldDir, oldName);
    ProjectState& p = project();
    p.CompleteFileName = *chosen;
    G::DataDir = plat::folderOf(*chosen);
    G::Proda = fs::path(*chosen).stem().string();
    p.MDIShowOpening = false;
    OpenProject();
    if (G::Proda.empty()) return NewProject();
    putAtTopOfRecentList(headerPath());
}

// Copies the checked data of the open project under the new name, all or
// nothing; a failed copy keeps the project under its old name.
void FrmData::mnuSaveProjectAs_Click() {
    if (G::Proda.empty()) return;
    ProjectState& p = project();
    const std::string ext = p.IsolatedSlab ? "PO1" : "PO2";
    std::optional<std::string> chosen;
    if (SaveFileHook) {
        chosen = SaveFileHook(G::DataDir, ext, G::Proda);
    } else {
        std::string complete = p.CompleteFileName, dir, name = G::Proda;
        std::vector<std::string> exts = {ext};
        ClsShowDialog dlg;
        if (dlg.ShowSaveFile(this, complete, G::DataDir, dir, name, exts).confirmed()) chosen = complete;
    }
    // The shortest usable path is one character and the four of the extension, as in "a.PO1". This
    // also keeps the subtraction below from wrapping for such a name.
    if (!chosen || chosen->size() < 5) return;
    const std::string newDir = plat::folderOf(*chosen);
    // Cuts the four characters of the extension: "/d/Raft2.PO1" gives "Raft2.PO1", nine
    // characters, of which the first five, "Raft2", remain.
    const std::string newName = plat::fileNameOf(*chosen).substr(0, plat::fileNameOf(*chosen).size() - 4);
    if (!plat::isPlainFileName(newName)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The ticks of the data items take part in choosing which files are copied, so they must be up
    // to date.
    const auto exts = G::SaveAsExtensions(p.IsolatedSlab, G::MethodNo, [this](const std::string& k) { return isChecked(k); });
    const G::ProjectCopyResult r = G::CopyProjectFiles(G::DataDir, G::Proda, newDir, newName, exts);
    QApplication::restoreOverrideCursor();
    // Returns before any name is changed, so work goes on in the old project.
    if (!r.ok) {
        plat::msgBox("تعذر نسخ الملف '" + r.failedFile + "': " + r.reason + "\nلم يتم حفظ المشروع باسم جديد.",
                     plat::vbCritical | plat::vbMsgBoxRtlReading | plat::vbMsgBoxRight, "حفظ المشروع باسم");
        return;
    }
    p.CompleteFileName = *chosen;
    putAtTopOfRecentList(p.CompleteFileName);
    // The copy exists by now, so a launcher that does not answer must not stop the switch to the
    // new name below.
    try {
        notifyProject(p.CompleteFileName);
    } catch (...) {
    }
    G::Proda = newName;
    G::DataDir = newDir;
    G::EditProda = newName;
    G::EditDataDir = newDir;
    BasDoAction::ClearJournal(p.CompleteFileName);
    updateCaption();
}

// Ends the program for good without asking anything; questions belong before this call. With
// fromTerminate the launcher has let the program go, so it is not called back.
void FrmData::ExitProgram(bool fromTerminate) {
    // Must be set before close() below: closeEvent accepts the event only with this flag and would
    // otherwise start its questions again.
    exiting_ = true;
    // a settings file that cannot be written: the user is told which, once
    SettingsSaves saves;
    saves.attempt([&] { ClsInerfaceSettingUi::SaveFormSetting(*this, kAppTitle, "Settings"); });
    SaveTBar(&saves);
    saves.report([](const std::exception&) { reportError(); });
    try {
        ClsKalderUi::CloseHelpProg();
    } catch (...) {
    }
    BasDoAction::DeleteUndoFiles();
    if (!fromTerminate) {
        try {
            ProjectState& p = project();
            if (p.StartMode == 1 && p.VORNAGroup) p.VORNAGroup->call("VORNAGroup_EndProg");
        } catch (...) {
        }
    }
    close();
    // Closing the window alone need not end the event loop, for example when it is hidden in
    // server mode.
    QApplication::quit();
}

// A first close is refused at once and only starts the questions. When they are all answered in
// favour of leaving, ExitProgram closes the window a second time with exiting_ set, and that event
// is accepted.
void FrmData::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        event->accept();
        return;
    }
    event->ignore();
    // The boring program is writing this project's soil file, and runBoringProgram is still
    // waiting for it further up the call stack, so the window has to stay.
    if (boringProgramRunning()) {
        plat::msgBox("برنامج الجسات ما زال يعمل. أغلقه أولاً.", plat::vbExclamation | plat::vbMsgBoxRtlReading,
                     kAppTitle);
        return;
    }
    // The net editor asks first, so that its data are saved before the project check looks at the
    // files.
    if (CloseNetEditorHook && !mdi_->subWindowList().isEmpty() && !CloseNetEditorHook()) return;
    bool leave = false;
    try {
        if (!G::Proda.empty()) {
            leave = CloseProject(true);
        } else {
            int cancel = 0, mode = 0;
            leave = ClsKalder::ExitMessage(cancel, mode);
        }
    } catch (...) {
        // leave is still false after an error, so the window stays open and no input is lost.
        reportError();
    }
    if (leave) ExitProgram(false);
}

// ---------------------------------------------------------------------------
// Data menu

void FrmData::ClearDataMenus() {
    for (const char* k : kDataItems) {
        setEnabledItem(k, false);
        setChecked(k, false);
    }
}

// The data items that the method and the option flags call for, and the
// caption of the slab-properties item.
void FrmData::applyDataMenuState() {
    // A hook replaces the whole rule below. The signal is sent in both cases, so listeners need
    // not know which one ran.
    if (SetDataMenuStateHook) {
        SetDataMenuStateHook();
        emit dataMenuStateSet();
        return;
    }
    using namespace kalfiles;
    ProjectState& p = project();
    const auto& f = p.Flags;
    const int m = G::MethodNo;
    setEnabledItem("mnuMethod", true);
    setChecked("mnuMethod", true);
    setEnabledItem("mnuAuftrag", true);
    // Everything is switched on first and the rules below take items away, so their order matters:
    // a later line overrules an earlier one.
    for (const char* k : kDataItems) setEnabledItem(k, true);
    // The methods without boring zones. checkBoringZones tests the same list and could switch the
    // item on again if the two differed.
    if (m == 2 || m == 4 || m == 8 || (m >= 17 && m <= 20)) setEnabledItem("mnuArrangementOfBoring", false);
    // Pairs each option flag with its item; a flag of 2 switches the item off, so FlagPiledRaft at
    // 2 disables "mnuPiles".
    const std::pair<MethodFlag, const char*> byFlag[] = {
        {FlagExternalSlabs, "mnuExternalFoundation"}, {FlagTemperatureChange, "mnuTemperatureChange"},
        {FlagAdditionalSetllement, "mnuAdditionalSettlement"}, {FlagConcreteDesign, "MnuRft"},
        {FlagSystemWithSprings, "MnuSpringSupport"}, {FlagSupportsBoundaryConditions, "mnuBoundaryCondition"},
        {FlagSlabWithGirders, "mnuBeamElement"}, {FlagLimitDepth, "mnuLimitDepth"}, {FlagPiledRaft, "mnuPiles"}};
    for (const auto& [flag, key] : byFlag)
        if (f[flag] == 2) setEnabledItem(key, false);
    // piles and beams only where the method takes them; a grid or plane frame
    // is its members: their item stays whatever its flag says
    if (!methodTakesPiles(m)) setEnabledItem("mnuPiles", false);
    if (!methodTakesGirders(m)) setEnabledItem("mnuBeamElement", false);
    // Stands after the flag loop and the girder test on purpose, since it has to undo what either
    // may have switched off.
    if (methodIsMembers(m)) setEnabledItem("mnuBeamElement", true);
    // The soil net serves three kinds of results, so it goes only when all three are off; one of
    // them is enough to keep it.
    if (f[FlagSoilDisplacements] == 2 && f[FlagSoilStresses] == 2 && f[FlagSoilStrains] == 2)
        setEnabledItem("mnuSoilNet", false);
    // The items that depend on the soil or on surroundings of the slab; methods 15, 16, 21 and 22
    // do without them.
    const char* soilBound[] = {"mnuSoil", "mnuLimitDepth", "mnuSoilNet", "mnuArrangementOfBoring",
                               "mnuExternalFoundation", "mnuTemperatureChange", "mnuAdditionalSettlement"};
    if (m == 15) {
        p.MaterialMenuCaption = "خواص البلاطة";
        for (const char* k : soilBound) setEnabledItem(k, false);
    } else if (m == 16 || m == 21 || m == 22) {
        p.MaterialMenuCaption = "خواص البلاطة";
        // Methods 16 and 21 lose the slab properties, while 22 keeps them.
        if (m != 22) setEnabledItem("mnuMatrial", false);
        for (const char* k : soilBound) setEnabledItem(k, false);
    } else {
        p.MaterialMenuCaption = "خ|1صائص الأساسات";
    }
    if (m == 13)
        for (const char* k : {"mnuBeamElement", "mnuBoundaryCondition", "MnuSpringSupport", "MnuRft",
                              "mnuTemperatureChange"})
            setEnabledItem(k, false);
    const int mi = m_cMenu->MenuItemIndex("mnuMatrial");
    // grids, plane frames and wall plates keep the item's own text, without the dots
    const bool members = m == 16 || m == 21 || m == 22;
    m_cMenu->entryItem(mi)->setCaption(q(caption(members ? 'F' : 'E', p.MaterialMenuCaption)));
    emit dataMenuStateSet();
}

// Ticks an item only if it is enabled and its file exists, so a file left over from another method
// does not count as data. The enabled state must be settled first. ClsKalder::Prod is left naming
// this file.
void FrmData::checkFile(const std::string& key, const std::string& ext) {
    const std::string path = G::DataDir + G::Proda + ext;
    ClsKalder::Prod = path;
    const QAction* a = item(key);
    setChecked(key, a && a->isEnabled() && plat::fileExists(path));
}

// Answers false only when the borings could not be read; a method without zones or a project
// without soil data is a normal case and gives true. afterSoilEdit stops on false.
bool FrmData::checkBoringZones() {
    const int m = G::MethodNo;
    const bool noZones = m == 2 || m == 4 || m == 8 || (m >= 17 && m <= 20);
    if (noZones || !isChecked("mnuSoil")) {
        if (item("mnuArrangementOfBoring")->isEnabled()) setChecked("mnuArrangementOfBoring", false);
        return true;
    }
    // The Edit names are pointed at the open project before the read, which is given no path of
    // its own.
    G::EditDataDir = G::DataDir;
    G::EditProda = G::Proda;
    if (!G::ReadBoringPositions()) {
        setEnabledItem("mnuArrangementOfBoring", false);  // no borings to lay zones out for
        return false;
    }
    // Zones divide the slab between borings, so with fewer than two there is nothing to lay out,
    // and an old tick is removed too.
    if (G::BoringZones.NB < 2) {
        setEnabledItem("mnuArrangementOfBoring", false);
        setChecked("mnuArrangementOfBoring", false);
    } else {
        setEnabledItem("mnuArrangementOfBoring", true);
        checkFile("mnuArrangementOfBoring", ".P41");
    }
    return true;
}

void FrmData::SetSlabProjectMenus() {
    ProjectState& p = project();
    setEnabledItem("mnuSaveProjectAs", true);
    setEnabledItem("mnuData", true);
    setEnabledItem("mnuMethod", true);
    setEnabledItem("mnuAuftrag", true);
    // Before the first checkFile, since that ticks enabled items only.
    applyDataMenuState();
    checkFile("mnuAuftrag", ".AUF");
    const std::string base = G::DataDir + G::Proda;
    G::EditDataDir = G::DataDir;
    G::EditProda = G::Proda;
    if (item("mnuNet")->isEnabled() && plat::fileExists(base + ".PL6")) {
        p.FENetLoaded = readStoredNet(base);
        // The tick tells that the project has a net file, while FENetLoaded tells whether it could
        // be read. boringZonesCommand uses the second to try the read again.
        setChecked("mnuNet", true);
    } else {
        // no net of this project: none of an earlier one stays in memory
        G::Nk = G::NE = 0;
        G::XGriD.assign(1, 0);
        G::YGriD.assign(1, 0);
        G::FElement.assign(1, FElementType{});
        p.FENetLoaded = false;
        readMeshInput(base);
        setChecked("mnuNet", false);
    }
    checkFile("mnuBeamElement", ".GL1");
    checkFile("MnuSpringSupport", byMethod(".P81", ".P91", ".P35"));
    checkFile("mnuBoundaryCondition", byMethod(".P61", ".P71", ".P31"));
    checkFile("mnuPiles", ".PIL");
    const int m = G::MethodNo;
    // Cleared first, so no mark of an earlier project survives. RunMethodWizard later compares
    // these marks with the method chosen.
    p.SoilDataEntered = {};
    checkFile("mnuSoil", ".BAU");
    if (isChecked("mnuSoil")) {
        // Example: method 7 with a ".BAU" file marks layered soil, so a later change to method 9
        // keeps the soil tick, while one to method 8 clears it.
        if (m == 1 || m == 5 || m == 6 || m == 7 || m == 9 || m == 13) p.SoilDataEntered.LayeredSoil = true;
        if (m == 2 || m == 8 || (m >= 17 && m <= 20)) p.SoilDataEntered.HalfSpaceSoil = true;
    }
    if (m == 3) p.SoilDataEntered.SubgradeModuli = true;
    if (m == 4) p.SoilDataEntered.GroundwaterOnly = true;
    checkFile("mnuLimitDepth", ".LDH");
    checkFile("mnuSoilNet", ".DSS");
    checkFile("mnuMatrial", ".P21");
    checkFile("MnuRft", ".P23");
    // Off until checkBoringZones finds at least two borings; it needs the soil tick set above, so
    // it cannot come earlier.
    setEnabledItem("mnuArrangementOfBoring", false);
    setChecked("mnuArrangementOfBoring", false);
    checkBoringZones();
    checkFile("mnuLoads", byMethod(".PCF", ".PCW", ".PC1"));
    checkFile("mnuExternalFoundation", ".PP1");
    checkFile("mnuTemperatureChange", ".PT1");
    checkFile("mnuAdditionalSettlement", ".PV1");
    updateCaption();
    // Skipped while the launcher shows the window; MDIShowOpening is set for just that time by
    // openShown.
    if (!p.MDIShowOpening) {
        std::string missing;
        VORNAClass::ShowProjectCheck(G::DataDir, G::Proda, false, false, missing, false);
    }
}

void FrmData::SetSystemProjectMenus() {
    for (const char* k : {"mnuSaveProjectAs", "mnuData", "mnuMethod", "mnuAuftrag"}) setEnabledItem(k, true);
    ClearDataMenus();
    setChecked("mnuMethod", true);
    // Set for the case that the description exists; a few lines down the tick is taken back when
    // the ".AUF" file is missing.
    setChecked("mnuAuftrag", true);
    updateCaption();
    ClsKalder::TextInf = "توصيف المشروع";
    if (plat::fileExists(G::DataDir + G::Proda + ".AUF")) return;
    setChecked("mnuAuftrag", false);
    // checked when the project was opened; the window brought forward again asks nothing
    if (project().ShownAgain) return;
    std::string missing;
    VORNAClass::ShowProjectCheck(G::DataDir, G::Proda, false, false, missing, true);
}

// The one way into the net editor for all kinds of data. Each step may end the command: the
// missing net, an open editor that stays open, and an editor that cannot be opened.
void FrmData::netEditorCommand(const std::string& kind, bool needsNet) {
    if (needsNet && !isChecked("mnuNet")) {
        plat::msgBox("شبكة العناصر المحددة غير متاحة!", plat::vbExclamation | plat::vbMsgBoxRtlReading,
                     "شبكة العناصر المحددة");
        return;
    }
    // one net editor at a time (the kinds share the data and the view): the open one closes first, with its questions
    if (!mdi_->subWindowList().isEmpty() && CloseNetEditorHook && !CloseNetEditorHook()) return;
    G::EditDataDir = G::DataDir;
    G::EditProda = G::Proda;
    // the net editor empties the net when it closes: the stored one is read again
    const std::string base = G::DataDir + G::Proda;
    // Read again only when the project has a net, none is in memory and the file is there. A net
    // that is still loaded is used as it stands.
    if (isChecked("mnuNet") && (G::Nk <= 0 || G::NE <= 0) && plat::fileExists(base + ".PL6"))
        project().FENetLoaded = readStoredNet(base);
    // The same message appears when no net editor is connected and when it returns no window.
    if (!OpenNetEditorHook || !OpenNetEditorHook(kind, mdi_)) {
        plat::msgBox("محرر الشبكة" + std::string(kNotAvailable), plat::vbInformation | plat::vbMsgBoxRtlReading,
                     "شبكة العناصر المحددة");
    }
}

void FrmData::refuse(const std::string& text, const std::string& title) {
    // A wait cursor from an opening under way would otherwise stay over the message. Without one
    // the call does nothing.
    QApplication::restoreOverrideCursor();
    plat::msgBox(text, plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, title);
}

// The boring zones need the net, the soil data and the slab origin; the net
// editor prepares the zones when it opens for them.
void FrmData::boringZonesCommand() {
    const std::string title = "مناطق الجسات";
    if (!isChecked("mnuNet")) return refuse("شبكة العناصر المحددة غير متاحة!", title);
    G::EditProda = G::Proda;
    G::EditDataDir = G::DataDir;
    // The net may have been refused when the project was opened or emptied by the net editor, so
    // it is read again before the editor needs it.
    if (!project().FENetLoaded || G::Nk <= 0) {
        project().FENetLoaded = readStoredNet(G::DataDir + G::Proda);
    }
    if (!isChecked("mnuSoil")) return refuse("خواص التربة غير متاحة!", title);
    if (!isChecked("mnuMatrial")) return refuse("إحداثي نقطة الأصل غير متاح!", title);
    netEditorCommand("Boring", true);
}

void FrmData::dataDialog(const std::string& key) {
    // An unset hook and a hook that answers false are treated alike: the user is told that the
    // dialog is not available.
    if (ShowDataDialogHook && ShowDataDialogHook(key, this)) return;
    const QAction* a = item(key);
    const std::string name = a ? ClsKalder::TextFromMenu(a->text().toStdString()) : key;
    plat::msgBox("'" + name + "'" + kNotAvailable, plat::vbInformation | plat::vbMsgBoxRtlReading, kAppTitle);
}

// Soil data: the boring program for layered soil, the soil dialogs otherwise.
void FrmData::mnuSoil_Click() {
    if (G::MethodNo == 3) {
        // the subgrade moduli keep borings too: remembered before the dialog, read again after it
        int32_t oldCount = 0;
        std::vector<float> oldX, oldY;
        if (isChecked("mnuSoil")) rememberBorings(oldCount, oldX, oldY);
        dataDialog("mnuSoil");
        afterSoilEdit(oldCount, oldX, oldY);
        return;
    }
    // Layered soil goes on to the boring program; the other methods keep their soil data in the
    // dialog alone and need no comparison of borings afterwards.
    if (!isLayeredSoilMethod(G::MethodNo)) return dataDialog("mnuSoil");
    runBoringProgram();
}

// On failure the outputs are not touched. The callers start with 0 and empty lists, so every
// boring found after the edit then counts as new.
bool FrmData::rememberBorings(int32_t& count, std::vector<float>& x, std::vector<float>& y) {
    // a soil file its reader refuses (told) is edited as if there were no borings
    // yet: the dialog and the boring program ask before they replace it
    if (!G::ReadBoringPositions()) return false;
    count = G::BoringZones.NB;
    // Copied, because the read after the edit replaces the lists in GLOBAL::BoringZones.
    x = G::BoringZones.BoringX, y = G::BoringZones.BoringY;
    return true;
}

// Brings ticks, zones and limit depth in line with the soil file after an edit. The arguments are
// the borings from before it, as rememberBorings stored them.
void FrmData::afterSoilEdit(int32_t oldCount, const std::vector<float>& oldX, const std::vector<float>& oldY) {
    checkFile("mnuSoil", ".BAU");
    if (!isChecked("mnuSoil")) return;
    project().SoilDataEntered.LayeredSoil = true;
    if (G::MethodNo == 3) project().SoilDataEntered.SubgradeModuli = true;
    // Must be read before checkBoringZones, which can clear this very tick.
    const bool zones = isChecked("mnuArrangementOfBoring");
    // reads the borings again; a soil file its reader refuses ends the command here
    if (!checkBoringZones()) return;
    // Uses the new count of borings, which checkBoringZones has just read.
    adaptLimitDepth(oldCount);
    const auto& z = G::BoringZones;
    if (z.NB < 2 || !zones) return;
    // A different count is a change already. With equal counts the positions are compared from
    // index 1 on: three borings before and after, with boring 2 moved from x = 5 to x = 6, count
    // as changed.
    bool changed = z.NB != oldCount;
    for (int32_t i = 1; !changed && i <= z.NB && i < static_cast<int32_t>(oldX.size()); ++i)
        changed = z.BoringX[i] != oldX[i] || z.BoringY[i] != oldY[i];
    if (!changed) return;
    // the zones were made for the old borings: the user is to look at them again
    setChecked("mnuArrangementOfBoring", false);
    ClsKalder::HelpText = "خواص التربة قد تغيرت. من فضلك راجع من مناطق الجسات!";
    ClsKalder::TextInf = ClsKalder::ResolveString("|1خواص التربة");
    plat::msgBox(ClsKalder::HelpText, plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                 ClsKalder::TextInf);
}

void FrmData::DataSaved(const std::string& menuItem) {
    // An empty key ticks nothing and only passes the news to the launcher.
    if (!menuItem.empty()) setChecked(menuItem, true);
    if (menuItem == "mnuNet") project().FENetLoaded = true;
    try {
        // The data are saved by now, so a launcher that fails is reported and the error goes no
        // further.
        callGroup("Update_File", 1);
    } catch (...) {
        reportError();
    }
}

// boring_ is null when no run is under way, so both parts of the test are needed.
bool FrmData::boringProgramRunning() const { return boring_ && boring_->state() != QProcess::NotRunning; }

// The boring program edits this project's ".BAU"; the window keeps serving
// its events while it runs, and refuses to close.
void FrmData::runBoringProgram() {
    const std::string program = boringProgramPath();
    // A second call during a run ends here without a message; only a missing program is told.
    if (program.empty() || boringProgramRunning()) {
        if (program.empty())
            plat::msgBox("برنامج الجسات" + std::string(kNotAvailable), plat::vbInformation | plat::vbMsgBoxRtlReading,
                         "خواص التربة");
        return;
    }
    // the borings before the edit, to see whether the boring program moved them
    int32_t oldCount = 0;
    std::vector<float> oldX, oldY;
    if (isChecked("mnuSoil")) rememberBorings(oldCount, oldX, oldY);
    callGroup("Update_File", 1);
    const std::string bau = G::DataDir + G::Proda + ".BAU";
    const std::string found = plat::findFileCaseInsensitive(bau);
    // An existing soil file is passed as found on disk, so "/d/Raft.BAU" gives
    // "/vorna.exe//d/Raft.BAU". If there is none, "FirstTimeDataFile/" goes before the path the
    // file is to get.
    const std::string arg = found.empty() ? "/vorna.exe/FirstTimeDataFile/" + bau : "/vorna.exe/" + found;
    boring_ = new QProcess(this);
    boring_->setProgram(q(program));
    boring_->setArguments({q(arg)});  // one argument: the path is never re-split
    plat::interaction().beginWait("خواص التربة", "vornaboringqe9", 0);
    boring_->start();
    // Waits up to ten seconds for the start. On failure the wait display is ended and boring_ goes
    // back to null, so the command can be tried again.
    if (!boring_->waitForStarted(10000)) {
        plat::interaction().endWait();
        plat::msgBox("تعذر تشغيل برنامج الجسات.", plat::vbCritical | plat::vbMsgBoxRtlReading, "خواص التربة");
        boring_->deleteLater();
        boring_ = nullptr;
        return;
    }
    // Disabled, so the user cannot change the project while the other program edits its soil file;
    // the loop below still lets the window repaint and answer events.
    setEnabled(false);
    while (boring_->state() != QProcess::NotRunning) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        // Waits up to 50 milliseconds for the end of the process, which keeps the loop from using
        // the processor without pause.
        boring_->waitForFinished(50);
    }
    setEnabled(true);
    plat::interaction().endWait();
    boring_->deleteLater();
    // Set to null before the borings are compared, so boringProgramRunning answers false from here
    // on.
    boring_ = nullptr;
    afterSoilEdit(oldCount, oldX, oldY);
}

// The limit-depth data hold one profile line per boring: after the count of
// borings changed the user may have them fitted (kept in order, added borings
// taking boring 1's choice).
void FrmData::adaptLimitDepth(int32_t oldCount) {
    const int32_t nb = G::BoringZones.NB;
    // Nothing to fit without limit-depth data or with an unchanged count; borings that were only
    // moved keep their lines.
    if (!isChecked("mnuLimitDepth") || nb == oldCount) return;
    OutOfNet::OutOfNetCase = OutOfNet::SoilDataChanged;
    if (!FrmOutofDataMsg::Show(0, ClsKalder::ResolveString("ال|1عمق الفعال"), {}, this)) return;
    try {
        callGroup("Update_File", 1);
        const std::string path = G::DataDir + G::Proda + ".LDH";
        // Read with the old count, because the file was written for that many borings.
        kalfiles::LimitDepthData d = kalfiles::readLimitDepth(path, oldCount);
        std::vector<std::string> lines(d.ProfileFlag.begin(),
                                       d.ProfileFlag.begin() + std::min<size_t>(d.ProfileFlag.size(), size_t(std::max(nb, 0))));
        const std::string first = d.ProfileFlag.empty() ? std::string("N") : d.ProfileFlag.front();
        // Example with old lines A, B, C: five borings give A, B, C, A, A, and two give A, B. If
        // the file held no line at all, new borings get "N".
        lines.resize(size_t(std::max(nb, 0)), first);
        d.ProfileFlag = std::move(lines);
        // The file is written last, so an error while reading leaves it as it was.
        kalfiles::writeLimitDepth(path, d);
    } catch (...) {
        reportError();
    }
}

// ---------------------------------------------------------------------------
}  // namespace DataShell
