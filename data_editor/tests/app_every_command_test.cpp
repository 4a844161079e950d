// Every menu item and bar button of the main window and of the net editor,
// driven through the program's own start-up on each kind of example project:
// each one opens a window, dialog, table or message, changes a mode, a check
// or the view, or writes its file. Modal windows are answered by code.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QComboBox>
#include <QTableWidget>
#include <QLabel>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWidgetAction>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "common/ui/desktop_open.h"
#include "testing/action_click.h"
#include "testing/modal_dialog.h"
#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "common/dialogs/frm_grid_input.h"
#include "data_editor/shell/settings_dialogs.h"
#include "program_common/units/bas_units.h"
#include "data_editor/app/wiring.h"
#include "data_editor/tests/support/data_editor_start.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/shell/data_server.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/frm_out_of_data_msg.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi_window.h"
#include "platform/ui/kaltbar.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_every_command_test"); }

// A command that never returns ends the test with its name instead of hanging it.
char runningItem[256] = "";
extern "C" void onHang(int) {
    const char head[] = "\nhung on item: ";
    (void)!write(2, head, sizeof head - 1);
    (void)!write(2, runningItem, strlen(runningItem));
    (void)!write(2, "\n", 1);
    _exit(3);
}
void setRunning(const std::string& item) {
    std::snprintf(runningItem, sizeof runningItem, "%s", item.c_str());
    alarm(60);
}

// A message as it was written: without the marks that keep paths and names in
// their order on screen (directional isolates, breaks after separators).
std::string plainText(QString t) {
    for (char16_t mark : {u'\u2066', u'\u2067', u'\u2068', u'\u2069', u'\u200b'}) t.remove(QChar(mark));
    return t.toStdString();
}

// Answers every modal window that comes up and every pop-up menu: message boxes
// with Cancel, No or OK (in that order), the out-of-net form with Ignore,
// dialogs rejected. Notes what it saw.
class ModalDriver {
public:
    ModalDriver() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    std::vector<std::string> seen;  // "class 'title' text"
    std::vector<std::string> texts;
    // While an editor is closed: questions answered No (nothing saved), dialogs
    // confirmed (the data follow the saved net).
    bool closing = false;
    std::optional<QMessageBox::StandardButton> prefer;  // the answer to the next question, where offered
    std::string fileToChoose;  // the file the next file dialog takes
    std::function<bool(QWidget*)> custom;  // answers a window itself when it returns true

private:
    void tick() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            seen.push_back(std::string("popup ") + popup->metaObject()->className());
            popup->close();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->inherits("FrmWaitMessage")) return;  // ends by itself
        if (custom && custom(w)) return;
        std::erase_if(handled_, [](const QPointer<QWidget>& h) { return h.isNull(); });
        if (std::find(handled_.begin(), handled_.end(), w) != handled_.end()) return;
        handled_.emplace_back(w);
        std::string text;
        if (auto* box = qobject_cast<QMessageBox*>(w)) text = plainText(box->text());
        if (auto* m = dynamic_cast<FrmOutofDataMsg*>(w)) text = m->LblDataOutOfRange->text().toStdString();
        if (auto* about = w->findChild<QLabel*>("lblDescription")) text = about->text().toStdString();
        auto* files = qobject_cast<QFileDialog*>(w);
        if (files) text = files->directory().absolutePath().toStdString();
        seen.push_back(std::string(w->metaObject()->className()) + " '" + w->windowTitle().toStdString() + "' " + text);
        texts.push_back(text);
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (prefer)
                if (QAbstractButton* button = box->button(*prefer)) return button->click();
            if (closing)
                for (auto b : {QMessageBox::No, QMessageBox::Ok})
                    if (QAbstractButton* button = box->button(b)) return button->click();
            for (auto b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
                if (QAbstractButton* button = box->button(b)) return button->click();
            return box->reject();
        }
        if (auto* m = dynamic_cast<FrmOutofDataMsg*>(w)) return m->CmdIgnore->click();
        if (files && !fileToChoose.empty()) {
            vorna_test::typeFileName(*files, QString::fromStdString(fileToChoose));
            fileToChoose.clear();
            return static_cast<QDialog*>(files)->accept();  // QFileDialog's own accept: the choice taken
        }
        if (closing)
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->objectName().compare("CmdOK", Qt::CaseInsensitive) == 0 && b->isEnabled()) return b->click();
        if (auto* d = qobject_cast<QDialog*>(w)) return closing ? d->accept() : d->reject();
        w->close();
    }
    QTimer timer_;
    std::vector<QPointer<QWidget>> handled_;  // answered once each
};

// The leaf entries of a keyed menu (commands, not sub-menus or separators).
std::vector<std::string> commandKeys(const KalTBar::Menu& m) {
    std::vector<std::string> keys;
    for (int i = 1; i <= m.count(); ++i) {
        const QString key = m.MenuItemKey(i);
        if (key.isEmpty() || m.parentIndex(i) == 0 || !m.childIndexes(i).isEmpty()) continue;
        if (m.entryAction(i)->isSeparator()) continue;
        keys.push_back(key.toStdString());
    }
    return keys;
}

// An entry the user can reach now: it and every menu above it shown and enabled.
bool reachable(const KalTBar::Menu& m, const std::string& key) {
    int i = m.MenuItemIndex(QString::fromStdString(key));
    if (i <= 0) return false;
    if (!m.entryAction(i)->isVisible() || !m.entryAction(i)->isEnabled()) return false;
    for (int p = m.parentIndex(i); p > 0 && m.parentIndex(p) > 0; p = m.parentIndex(p)) {
        const QAction* a = m.entryAction(p);
        if (!a->isVisible() || !a->isEnabled()) return false;
        if (const QMenu* sub = m.submenu(p); sub && !sub->isEnabled()) return false;
    }
    return true;
}

bool under(const KalTBar::Menu& m, const std::string& key, const char* top) {
    for (int i = m.MenuItemIndex(QString::fromStdString(key)); i > 0; i = m.parentIndex(i))
        if (m.MenuItemKey(i) == QLatin1String(top)) return true;
    return false;
}

// Bar buttons that are no menu entry (the bars' own buttons).
std::vector<QAction*> ownBarActions(const QList<QToolBar*>& bars, const KalTBar::Menu& m) {
    std::vector<QAction*> own;
    std::set<QAction*> entries;
    for (int i = 1; i <= m.count(); ++i)
        if (QAction* a = m.entryAction(i)) entries.insert(a);
    for (QToolBar* bar : bars)
        for (QAction* a : bar->actions())
            if (!entries.count(a) && !a->isSeparator() && !qobject_cast<QWidgetAction*>(a)) own.push_back(a);
    return own;
}

bool insideMdi(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(w)) return true;
    return false;
}

// What can be seen of the program between two commands.
struct Snapshot {
    std::vector<QPointer<QWidget>> subWindows;  // a pointer that went null: that editor closed
    int32_t editorKind = -1;
    int32_t mouseState = 0;
    std::vector<int32_t> view;
    std::map<std::string, std::string> menuState;  // key: checked, caption
    std::map<std::string, bool> shown;             // bars and the status bar
    std::set<QWidget*> topLevels;
    bool dataChanged = false;
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    std::string project;
    size_t external = 0;
};

std::string effectOf(const Snapshot& a, const Snapshot& b) {
    std::string e;
    auto add = [&](const std::string& s) { e += (e.empty() ? "" : "; ") + s; };
    const bool closed = std::any_of(a.subWindows.begin(), a.subWindows.end(), [](const auto& w) { return w.isNull(); });
    if (closed || a.subWindows != b.subWindows)
        add(b.editorKind >= 0 ? "editor of kind " + std::to_string(b.editorKind) : "editor closed");
    if (a.mouseState != b.mouseState) add("mode " + std::to_string(a.mouseState) + "->" + std::to_string(b.mouseState));
    if (a.view != b.view && a.editorKind == b.editorKind) add("view changed");
    for (const auto& [k, v] : b.menuState) {
        const auto it = a.menuState.find(k);
        if (it != a.menuState.end() && it->second != v) add("item " + k + " now " + v);
    }
    for (const auto& [k, v] : b.shown)
        if (a.shown.count(k) && a.shown.at(k) != v) add(k + (v ? " shown" : " hidden"));
    for (QWidget* w : b.topLevels)
        if (!a.topLevels.count(w)) add("window '" + w->windowTitle().toStdString() + "'");
    if (!a.dataChanged && b.dataChanged) add("data changed");
    for (const auto& [f, v] : b.files) {
        const auto it = a.files.find(f);
        if (it == a.files.end() || it->second != v) add("wrote " + f);
    }
    if (a.project != b.project) add("project '" + b.project + "'");
    if (a.external != b.external) add("another program started");
    return e;
}

const char* const kNotAvailable[] = {"غير متاح!", "غير متاح في هذا الإصدار."};

bool notAvailableText(const std::string& t) {
    for (const char* n : kNotAvailable)
        if (t.size() >= strlen(n) && t.compare(t.size() - strlen(n), std::string::npos, n) == 0) return true;
    return false;
}

// Items whose handler shows nothing in the state they are driven in, each with
// its reason. Key alone: in every kind; "kind/key": in that editor kind only.
// None at present: every item driven shows something.
const std::map<std::string, const char*>& quietItems() {
    // the project already open, opened again: a whole system of slabs (no net
    // to load, nothing missing) shows nothing new
    static const std::map<std::string, const char*> m = {{"MnuRecentFile(1)", "the open project again"}};
    return m;
}

// What some items must open, wherever they are driven: a message of the
// redraw alone would hide that they reach nothing. "kind/key": part of the effect.
const std::map<std::string, const char*>& expectedEffects() {
    static const std::map<std::string, const char*> m = {
        {"1/Mnutable(0)", "'أركان البلاطة'"},        {"1/Mnutable(1)", "'الفتحات'"},
        {"1/Mnutable(2)", "'نقط مرجعية'"},           {"1/Mnutable(3)", "'خطوط مرجعية'"},
        {"1/Mnutable(4)", "'إحداثيات العقد'"},       {"1/Mnutable(5)", "'العقد الواصلة'"},
        {"1/MnuGenerationType", "'نوع التوليد'"},    {"1/MnuGridBased", "'المحاور المتعامدة'"},
        {"1/mnuEditNode(1)", "mode 0->9"},           {"1/MnuRefine", "mode 0->476"},
        {"3/MnuFoundation(0)", "'وزن وحدة الحجوم"},  {"3/MnuFoundation(1)", "'عمق التأسيس'"},
        {"3/Mnutable(0)", "FrmGridInput"},           {"4/mnuDistributingLoad", "'توزيع الأحمال'"},
        {"4/MnuLoadWithFormula(0)", "'قيم الأحمال باستخدام معادلة'"},
        {"4/MnuLoadWithFormula(3)", "'قيم الأحمال باستخدام معادلة'"},
        {"4/MnuLoadWithFormula(6)", "'قيم الأحمال باستخدام معادلة'"},
        {"4/Mnutable(1)", "'أحمال مركزة'"},          {"5/Mnutable(0)", "'تعريف القطاع'"},
        {"5/Mnutable(1)", "'الكمرات'"},              {"6/Mnutable(1)", "'منطقة النوع II'"},
        {"6/MnuBoringZone(1)", "mode 0->51"},        {"6/MnuBoringZone(2)", "FrmInputData"},
        {"9/Mnutable(0)", "'تعريف نماذج الخوازيق'"}, {"9/Mnutable(1)", "FrmGridInput"},
        {"9/Mnutable(2)", "'مادة الخازوق'"},         {"9/mnuEditNode(1)", "FrmInputData"},
        {"10/Mnutable(0)", "'قيود العقد'"},          {"10/Mnutable(1)", "'المفصلات'"},
        {"10/mnuEditNode(1)", "FrmInputData"},       {"14/Mnutable(0)", "'أحمال عقدية'"},
        {"14/Mnutable(1)", "'حمل العناصر'"},         {"14/MnuEditFrameDL", "mode 0->37"},
        {"15/Mnutable(0)", "'أحمال عقدية'"},         {"mnuArrangementOfBoring", "editor of kind 6"},
    };
    return m;
}

struct Example {
    const char* folder;
    const char* header;
};

// The program started as its main does, on a copy of one example project.
class ProgramOn : public ::testing::Test, protected vorna_test::DataEditorStart {
protected:
    explicit ProgramOn(Example example) : example_(example) {}
    void SetUp() override {
        app();
        std::signal(SIGALRM, onHang);
        // A settings store of its own: the recent files of programs running
        // beside it (whose items open and write projects) never name its project.
        prepareStart("app_every_command", true);
        // the programs the commands start are recorded, not started
        ClsKalderUi::setHelpOpener([this](const QUrl&) { return ++external_, true; });
        kallib::setDesktopOpener([this](const std::string&) { return ++external_, true; });
        const fs::path boring = root_ / "boring.sh";
        std::ofstream(boring) << "#!/bin/sh\ntouch '" << (root_ / "boring.started").string() << "'\n";
        fs::permissions(boring, fs::perms::owner_all);
        DataShell::BoringProgramOverride = boring.string();

        driver_ = std::make_unique<ModalDriver>();
        startProgram();
        window_->resize(1200, 800);
        window_->show();
        dir_ = root_ / example_.folder;
        fs::create_directories(dir_);
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example_.folder, dir_);
        name_ = fs::path(example_.header).stem().string();
    }
    void TearDown() override {
        alarm(0);
        closeSubWindows();
        window_.reset();
        driver_.reset();
        DataShell::BoringProgramOverride.clear();
        ClsKalderUi::setHelpOpener({});
        kallib::setDesktopOpener({});
        endProgram();
    }

    void openProject() {
        window_->OpenProjectFromCommand((dir_ / example_.header).string());
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    NetEditorWindow* editor() const {
        const auto subs = window_->mdiArea()->subWindowList();
        return subs.isEmpty() ? nullptr : qobject_cast<NetEditorWindow*>(subs.front()->widget());
    }
    // Closes the editors as the user would: changes not saved, the data made to follow a saved net.
    void closeEditors() {
        driver_->closing = true;
        for (QMdiSubWindow* s : window_->mdiArea()->subWindowList()) s->close();
        settle();
        // gone before the next one opens, as when the program's event loop runs between two commands
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        driver_->closing = false;
        ASSERT_TRUE(window_->mdiArea()->subWindowList().isEmpty()) << "an editor stays open";
    }

    Snapshot snapshot() const {
        Snapshot s;
        for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList()) s.subWindows.push_back(sub->widget());
        NetEditorWindow* e = editor();
        s.editorKind = e ? e->dataKind() : -1;
        s.mouseState = Graphik::MouseState;
        const auto& v = Graphik::ViewExtents;
        s.view = {v.WindowExtX, v.WindowExtY, v.WindowOrgX, v.WindowOrgY};
        auto menuState = [&s](const KalTBar::Menu& m, const std::string& prefix) {
            for (int i = 1; i <= m.count(); ++i) {
                const QString key = m.MenuItemKey(i);
                if (key.isEmpty() || !m.entryAction(i)) continue;
                s.menuState[prefix + key.toStdString()] =
                    std::string(m.MenuItemChecked(i) ? "checked" : "unchecked") + " '" +
                    m.entryAction(i)->text().toStdString() + "'";
            }
        };
        menuState(*window_->mainMenu(), "");
        if (e) menuState(*e->menu(), "editor ");
        for (QToolBar* bar : window_->findChildren<QToolBar*>())
            s.shown[(insideMdi(bar) ? "editor bar " : "bar ") + bar->objectName().toStdString() + " " +
                    bar->windowTitle().toStdString()] = !bar->isHidden();
        s.shown["status bar"] = !window_->statusBarWidget()->isHidden();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window_.get() && !w->isHidden() && !qobject_cast<QMenu*>(w)) s.topLevels.insert(w);
        s.dataChanged = G::NetChanged;
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(dir_, ec)) {
            // a writer's temporary file may be gone before it is looked at
            std::error_code gone;
            if (!f.is_regular_file(gone)) continue;
            const auto size = f.file_size(gone);
            const auto time = f.last_write_time(gone);
            if (!gone) s.files[f.path().filename().string()] = {size, time};
        }
        s.project = G::Proda;
        s.external = external_ + (fs::exists(root_ / "boring.started") ? 1 : 0);
        return s;
    }

    // Drives one item; returns what it did (empty: nothing).
    std::string drive(const std::string& where, QAction* a, ModalDriver& driver) {
        driver.seen.clear();
        driver.texts.clear();
        std::error_code ec;
        fs::remove(root_ / "boring.started", ec);
        const Snapshot before = snapshot();
        setRunning(std::string(example_.folder) + " " + where);
        a->trigger();
        settle();
        alarm(0);
        const Snapshot after = snapshot();
        std::string e = effectOf(before, after);
        bool onlyNotAvailable = !driver.seen.empty();
        for (size_t i = 0; i < driver.seen.size(); ++i) {
            e += (e.empty() ? "" : "; ") + driver.seen[i];
            if (i >= driver.texts.size() || !notAvailableText(driver.texts[i])) onlyNotAvailable = false;
        }
        if (onlyNotAvailable && effectOf(before, after).empty()) return "";
        return e;
    }

    void expectEffect(const std::string& kindKey, const std::string& key, const std::string& where,
                      const std::string& effect) {
        log_ += where + " => " + (effect.empty() ? "NOTHING" : effect) + "\n";
        if (const auto it = expectedEffects().find(kindKey); it != expectedEffects().end()) {
            ++expectedSeen_;
            EXPECT_TRUE(effect.find(it->second) != std::string::npos) << where << ": expected " << it->second;
        }
        if (!effect.empty()) return;
        if (quietItems().count(key) || quietItems().count(kindKey)) return;
        ADD_FAILURE() << where << ": did nothing";
    }

    // The net editor opened by the main window's item (again when a command closed it).
    NetEditorWindow* editorOf(const std::string& mainKey, int32_t kind) {
        NetEditorWindow* e = editor();
        if (e && e->dataKind() == kind) return e;
        closeEditors();
        vorna_test::clickMenuItem(*window_, mainKey);
        settle();
        e = editor();
        return e && e->dataKind() == kind ? e : nullptr;
    }

    // Nodes or elements picked by a rubber band over the whole view.
    static void pickAll(NetEditorWindow& e) {
        QWidget* v = e.view();
        const QPoint a(3, 3), b(v->width() - 3, v->height() - 3);
        QTest::mousePress(v, Qt::LeftButton, {}, a);
        QTest::mouseMove(v, (a + b) / 2);
        QTest::mouseMove(v, b);
        QTest::mouseRelease(v, Qt::LeftButton, {}, b);
        settle();
    }

    // The net editor's commands in three states: as opened (the File menu
    // last, after what the other items offered: New empties the kind's data,
    // Open and Exit replace or end the editor, which the main window's item
    // opens again); with everything picked in each picking mode
    // (the commands on picked nodes or elements); for the FE net, after the
    // net was erased (the boundary and generation commands).
    void walkEditor(const std::string& mainKey) {
        NetEditorWindow* e = editor();
        ASSERT_NE(e, nullptr);
        const int32_t kind = e->dataKind();
        std::vector<std::string> keys = commandKeys(*e->menu()), file;
        for (auto it = keys.begin(); it != keys.end();)
            if (under(*e->menu(), *it, "mnuFile")) file.push_back(*it), it = keys.erase(it);
            else ++it;
        // Save before New, so that the files keep the data for the kinds driven later
        std::stable_partition(file.begin(), file.end(), [](const std::string& k) { return k.rfind("mnuFileSave", 0) == 0; });
        EXPECT_TRUE(ownBarActions(e->findChildren<QToolBar*>(), *e->menu()).empty()) << "bar buttons outside the menu";
        std::set<std::string> driven;
        const std::string at = mainKey + " > kind " + std::to_string(kind) + " > ";
        // prepare: brings the editor into the pass's state (after the previous
        // item changed it, dirty); false when the state cannot be had
        bool dirty = true;
        auto pass = [&](const std::string& state, const std::function<bool(NetEditorWindow&)>& prepare) {
            dirty = true;
            for (const std::string& key : keys) {
                if (driven.count(key)) continue;
                NetEditorWindow* w = editorOf(mainKey, kind);
                ASSERT_NE(w, nullptr) << mainKey << " no longer opens its editor";
                if (!prepare(*w)) return;
                w = editor();  // the state may have needed a fresh editor
                ASSERT_NE(w, nullptr);
                dirty = false;
                if (!reachable(*w->menu(), key)) continue;
                QAction* a = w->menu()->entryAction(w->menu()->MenuItemIndex(QString::fromStdString(key)));
                const std::string where = at + key + " '" + a->text().toStdString() + "'" + state;
                expectEffect(std::to_string(kind) + "/" + key, key, where, drive(where, a, *driver_));
                driven.insert(key);
                dirty = true;
                ++driven_;
            }
        };
        auto asOpened = [](NetEditorWindow& w) {
            if (Graphik::MouseState != 0) w.cancelMouseMode();
            Graphik::MouseState = 0;
            return true;
        };
        auto offeredLater = [&] {
            for (size_t before = 0; before != driven.size();) before = driven.size(), pass(" (offered later)", asOpened);
        };
        pass("", asOpened);
        // items that an item further down the menu offered (the zone method offers the zones),
        // on the data the other items made; then the File menu, and what it offered
        offeredLater();
        const size_t others = keys.size();
        keys.insert(keys.end(), file.begin(), file.end());
        pass("", asOpened);
        keys.resize(others);
        offeredLater();
        for (const char* picking : {"mnuNodeMark", "mnuElmentMark"})
            pass(std::string(" (all picked by ") + picking + ")", [&, picking](NetEditorWindow&) {
                driven.insert(picking);  // the mode itself was driven as opened
                if (!dirty) return true;
                // a fresh editor: the band toggles the picks of an earlier one
                closeEditors();
                NetEditorWindow* w = editorOf(mainKey, kind);
                if (!w || !reachable(*w->menu(), picking)) return false;
                        w->menu()->entryAction(w->menu()->MenuItemIndex(picking))->trigger();
                settle();
                pickAll(*w);
                return true;
            });
        if (kind == Graphik::FENet)
            pass(" (net erased)", [&](NetEditorWindow& w) {
                if (Graphik::MouseState != 0) w.cancelMouseMode();
                Graphik::MouseState = 0;
                if (!Graphik::NetPresent) return true;
                if (!reachable(*w.menu(), "MnuNewGeneration")) return false;
                driver_->prefer = QMessageBox::Yes;
                w.menu()->entryAction(w.menu()->MenuItemIndex("MnuNewGeneration"))->trigger();
                settle();
                driver_->prefer.reset();
                return !Graphik::NetPresent;
            });
        for (const std::string& key : keys)
            if (!driven.count(key)) log_ += at + key + " -- not offered\n";
        closeEditors();
    }

    // The main window's items; with openFirst, each while the editor of that
    // data item is open (the editors are walked only without it).
    void walkMainWindow(const char* openFirst = nullptr) {
        const KalTBar::Menu& m = *window_->mainMenu();
        std::vector<std::string> keys = commandKeys(m), file;
        for (auto it = keys.begin(); it != keys.end();)
            if (under(m, *it, "mnuFile")) file.push_back(*it), it = keys.erase(it);
            else ++it;
        keys.insert(keys.end(), file.begin(), file.end());
        QList<QToolBar*> bars;
        for (QToolBar* bar : window_->findChildren<QToolBar*>())
            if (!insideMdi(bar)) bars.push_back(bar);
        ModalDriver& driver = *driver_;
        for (QAction* a : ownBarActions(bars, m)) {
            if (!a->isVisible() || !a->isEnabled()) continue;
            const std::string where = "bar button '" + a->text().toStdString() + "'";
            expectEffect(a->objectName().toStdString(), a->objectName().toStdString(), where, drive(where, a, driver));
        }
        const std::string state = openFirst ? std::string(" (with ") + openFirst + " open)" : "";
        for (const std::string& key : keys) {
            closeEditors();
            if (G::Proda != name_ || window_->exitRequested()) {
                ASSERT_FALSE(window_->exitRequested()) << "the program ended";
                openProject();
                ASSERT_EQ(G::Proda, name_);
            }
            if (openFirst) {
                if (!reachable(m, openFirst)) return;
                vorna_test::clickMenuItem(*window_, openFirst);
                settle();
                ASSERT_NE(editor(), nullptr) << openFirst;
            }
            if (!reachable(m, key)) {
                log_ += key + " -- not offered" + state + "\n";
                continue;
            }
            QAction* a = m.entryAction(m.MenuItemIndex(QString::fromStdString(key)));
            const std::string where = key + " '" + a->text().toStdString() + "'" + state;
            const std::string effect = drive(where, a, driver);
            expectEffect(key, key, where, effect);
            ++driven_;
            if (editor() && !openFirst) walkEditor(key);
        }
        closeEditors();
    }

    fs::path dir_;
    std::string name_;
    Example example_;
    std::unique_ptr<ModalDriver> driver_;
    size_t external_ = 0;
    int driven_ = 0;
    int expectedSeen_ = 0;
    std::string log_;
};

class EveryCommand : public ProgramOn, public ::testing::WithParamInterface<Example> {
protected:
    EveryCommand() : ProgramOn(GetParam()) {}
    // Three other projects opened first, copies in the test's own folder: the
    // recent files after its own are projects that are there.
    void SetUp() override {
        ProgramOn::SetUp();
        if (HasFatalFailure()) return;
        static const Example others[] = {
            {"raft", "RAFT.PO1"}, {"rigid_raft", "RIGID.PO1"}, {"sprung_raft", "SPRUNG.PO1"}, {"slab_floor", "FLOOR.PO1"}};
        int opened = 0;
        for (const Example& other : others) {
            if (opened == 3 || std::string(other.folder) == example_.folder) continue;
            const fs::path copy = root_ / "recent" / other.folder;
            fs::create_directories(copy);
            fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / other.folder, copy);
            window_->OpenProjectFromCommand((copy / other.header).string());
            settle();
            ASSERT_EQ(G::Proda, fs::path(other.header).stem().string());
            ++opened;
        }
    }
};

struct PlaneFrame : ProgramOn {
    PlaneFrame() : ProgramOn({"plane_frame", "FRAME.PO1"}) {}
};

struct Raft : ProgramOn {
    Raft() : ProgramOn({"raft", "RAFT.PO1"}) {}
};

TEST_P(EveryCommand, ReachesWhatItNames) {
    openProject();
    ASSERT_EQ(G::Proda, name_);
    walkMainWindow();
    walkMainWindow("mnuNet");
    EXPECT_GT(driven_, 25);
    if (std::string(example_.folder) != "slab_system") {
        EXPECT_GT(expectedSeen_, 5);
    }
    if (!qgetenv("VORNA_COMMAND_LOG").isEmpty()) std::fprintf(stderr, "%s", log_.c_str());
}

// The plane frame's node data lie at the members' end nodes: the derived beam
// list is read with the editor, so picked nodes are kept and the support
// table's OK keeps its rows.
TEST_F(PlaneFrame, NodeDataAtTheMembersNodes) {
    openProject();
    vorna_test::clickMenuItem(*window_, "mnuBoundaryCondition");
    settle();
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->dataKind(), Graphik::EditFrameSupports);
    EXPECT_EQ(G::NM, 14);  // 4 + 6 + 4 members on the net's edges
    const int32_t supports = G::SupportData.NSupport;
    ASSERT_EQ(supports, 2);  // both column bases

    driver_->closing = true;  // the table confirmed with its OK
    e->menu()->entryAction(e->menu()->MenuItemIndex("Mnutable(0)"))->trigger();
    settle();
    driver_->closing = false;
    EXPECT_EQ(G::SupportData.NSupport, supports);

    e->menu()->entryAction(e->menu()->MenuItemIndex("mnuNodeMark"))->trigger();
    settle();
    pickAll(*e);
    ASSERT_GT(Graphik::SelectedNodes.size(), 1u);
    driver_->texts.clear();
    e->menu()->entryAction(e->menu()->MenuItemIndex("mnuEditNode(0)"))->trigger();  // delete, answered Cancel
    settle();
    EXPECT_EQ(driver_->texts, std::vector<std::string>{"هل تريد بالتأكيد حذف الشروط الحدية؟"});
    EXPECT_EQ(G::SupportData.NSupport, supports);
}

// Each editor starts with its own journal: the steps of the FE net's editor are
// not offered (and not redone over the beams) in the next editor.
TEST_F(PlaneFrame, AnEditorStartsWithoutTheStepsOfTheLastOne) {
    openProject();
    vorna_test::clickMenuItem(*window_, "mnuNet");
    settle();
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    e->menu()->entryAction(e->menu()->MenuItemIndex("MnuZoomIn"))->trigger();
    settle();
    ASSERT_TRUE(reachable(*e->menu(), "mnuUndo"));
    closeEditors();
    vorna_test::clickMenuItem(*window_, "mnuBeamElement");
    settle();
    e = editor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->dataKind(), Graphik::BeamElement);
    EXPECT_FALSE(reachable(*e->menu(), "mnuUndo"));
    EXPECT_FALSE(reachable(*e->menu(), "mnuRedo"));
    EXPECT_EQ(G::NEGrid, 3);  // two columns and the beam
}

// The net editor's File shortcuts reach its commands while it is open in the
// main window (the main window has the same keys), the main window's again after it.
TEST_F(Raft, EditorShortcuts) {
    fs::remove(dir_ / "RAFT.AUF");  // the description missing: closing the project asks first
    openProject();
    vorna_test::clickMenuItem(*window_, "mnuNet");
    settle();
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    e->view()->setFocus();
    driver_->seen.clear();
    QTest::keyClick(e->view(), Qt::Key_O, Qt::ControlModifier);  // the net file to open, cancelled
    settle();
    ASSERT_EQ(driver_->seen.size(), 1u) << vorna_test::joined(driver_->seen);
    EXPECT_EQ(driver_->seen[0].rfind("QFileDialog", 0), 0u) << driver_->seen[0];
    auto focus = [&](QWidget* w) {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        w->setFocus();
    };
    focus(e->view());
    driver_->closing = true;
    QTest::keyClick(e->view(), Qt::Key_Q, Qt::ControlModifier);  // the editor's Exit
    settle();
    driver_->closing = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor(), nullptr);
    focus(window_->mdiArea());
    driver_->seen.clear();
    QTest::keyClick(window_->mdiArea(), Qt::Key_O, Qt::ControlModifier);  // the project to open: the close question first
    settle();
    ASSERT_EQ(driver_->seen.size(), 1u) << vorna_test::joined(driver_->seen);
    EXPECT_NE(driver_->seen[0].find("إغلاق مشروع"), std::string::npos) << driver_->seen[0];
}

// A data item of the main window while an editor is open: one editor at a
// time. The open one closes first with its questions (Cancel keeps it and
// opens nothing); the next one finds the project's net.
TEST_F(Raft, OneEditorAtATime) {
    openProject();
    vorna_test::clickMenuItem(*window_, "mnuNet");
    settle();
    ASSERT_NE(editor(), nullptr);
    const int32_t nodes = G::Nk;
    window_->item("mnuLoads")->trigger();
    settle();
    ASSERT_EQ(window_->mdiArea()->subWindowList().size(), 1);
    ASSERT_EQ(editor()->dataKind(), Graphik::Loads);
    EXPECT_EQ(G::Nk, nodes);
    EXPECT_EQ(Graphik::DataKind, Graphik::Loads);

    G::NetChanged = true;  // an unsaved change: the save question, answered Cancel
    driver_->texts.clear();
    window_->item("mnuMatrial")->trigger();
    settle();
    ASSERT_EQ(driver_->texts.size(), 1u);
    EXPECT_NE(driver_->texts[0].find("حفظ"), std::string::npos) << driver_->texts[0];
    ASSERT_EQ(window_->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(editor()->dataKind(), Graphik::Loads);
    EXPECT_EQ(Graphik::DataKind, Graphik::Loads);
    G::NetChanged = false;
}

std::string handBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files directly in a folder, with their sizes and times.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> filesIn(const fs::path& dir) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> m;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(dir, ec))
        if (f.is_regular_file(ec)) m[f.path().filename().string()] = {f.file_size(ec), f.last_write_time(ec)};
    return m;
}

struct NoProject : ProgramOn {
    NoProject() : ProgramOn({"raft", "RAFT.PO1"}) {}
};

// Right after start-up, with no project open, every item of the Data menu is
// off, in its menu and on the bars; neither a click nor its shortcut runs it, it
// opens and writes nothing, neither in the program folder nor in the data folder.
TEST_F(NoProject, EveryDataCommandNeedsAProject) {
    ASSERT_TRUE(G::Proda.empty());
    const KalTBar::Menu& m = *window_->mainMenu();
    std::set<std::string> dataKeys;
    for (const std::string& key : commandKeys(m))
        if (under(m, key, "mnuData")) dataKeys.insert(key);
    ASSERT_GE(dataKeys.size(), 17u);
    const auto program = filesIn(G::ProgrDir), data = filesIn(G::DataDir);
    std::set<std::string> walked;
    for (const std::string& key : window_->commands().keys()) {
        if (!DataShell::FrmData::needsProject(key)) continue;
        walked.insert(key);
        QAction* a = window_->item(key);
        ASSERT_NE(a, nullptr) << key;
        EXPECT_FALSE(a->isEnabled()) << key;
        EXPECT_FALSE(reachable(m, key)) << key;
        for (QToolBar* bar : window_->findChildren<QToolBar*>()) {
            if (QWidget* button = bar->widgetForAction(a)) {
                EXPECT_FALSE(button->isEnabled()) << key << " on the bar " << bar->windowTitle().toStdString();
            }
        }
        EXPECT_FALSE(vorna_test::actionOffered(*window_, key)) << key;
        // a click or the item's shortcut reaches the action as this does: refused
        driver_->texts.clear();
        a->trigger();
        if (!a->shortcut().isEmpty()) QTest::keySequence(window_.get(), a->shortcut());
        settle();
        EXPECT_EQ(window_->mdiArea()->subWindowList().size(), 0) << key << " opened an editor";
        EXPECT_TRUE(driver_->texts.empty()) << key << ": " << (driver_->texts.empty() ? "" : driver_->texts[0]);
        EXPECT_TRUE(G::Proda.empty()) << key;
    }
    EXPECT_EQ(walked, dataKeys);
    EXPECT_TRUE(filesIn(G::ProgrDir) == program) << "written into the program folder " << G::ProgrDir;
    EXPECT_TRUE(filesIn(G::DataDir) == data) << "written into the data folder " << G::DataDir;
    // an open project offers them again
    openProject();
    ASSERT_EQ(G::Proda, name_);
    EXPECT_TRUE(reachable(m, "mnuLoads"));
    EXPECT_TRUE(reachable(m, "mnuNet"));
}

// The about box describes the method of the open project, and none without one.
TEST_F(NoProject, AboutShowsAMethodOnlyWithAProject) {
    const std::string heading = "طريقة الحساب:";
    driver_->texts.clear();
    vorna_test::clickMenuItem(*window_, "mnuAbout");
    settle();
    ASSERT_EQ(driver_->texts.size(), 1u);
    EXPECT_EQ(driver_->texts[0].find(heading), std::string::npos) << driver_->texts[0];
    openProject();
    driver_->texts.clear();
    vorna_test::clickMenuItem(*window_, "mnuAbout");
    settle();
    ASSERT_EQ(driver_->texts.size(), 1u);
    EXPECT_NE(driver_->texts[0].find(heading), std::string::npos) << driver_->texts[0];
}

// On a fresh start (no data folder chosen) the open dialog starts in the
// projects folder, not in the program folder.
struct FreshStart : ProgramOn {
    FreshStart() : ProgramOn({"raft", "RAFT.PO1"}) {}
    void SetUp() override {
        char tmpl[] = "/tmp/app_fresh_projects_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        projects_ = tmpl;
        qputenv("VORNA_PROJECTS", QByteArray::fromStdString(projects_.string()));
        ProgramOn::SetUp();
    }
    void TearDown() override {
        ProgramOn::TearDown();
        qunsetenv("VORNA_PROJECTS");
        fs::remove_all(projects_);
    }
    fs::path projects_;
};

TEST_F(FreshStart, OpenDialogStartsInTheProjectsFolder) {
    ASSERT_FALSE(fs::exists(root_ / "user" / "STEU"));
    EXPECT_EQ(fs::path(G::DataDir), fs::path(projects_.string() + "/"));
    EXPECT_NE(fs::path(G::DataDir), fs::path(G::ProgrDir));
    driver_->texts.clear();
    vorna_test::clickMenuItem(*window_, "mnuOpenProject");
    settle();
    ASSERT_EQ(driver_->texts.size(), 1u);
    EXPECT_EQ(fs::path(driver_->texts[0]), projects_);
    // the open dialog every program shares, with its own title
    ASSERT_FALSE(driver_->seen.empty());
    EXPECT_NE(driver_->seen.back().find("'فتح'"), std::string::npos) << driver_->seen.back();
}

// A table or dialog of an editor cancelled leaves nothing to save: no change
// flag, no save question when the editor closes, every file as it was.
struct CancelCase {
    Example example;
    const char* mainKey;
    const char* tableKey;
};

class CancelLeavesNothingToSave : public ProgramOn, public ::testing::WithParamInterface<CancelCase> {
protected:
    CancelLeavesNothingToSave() : ProgramOn(GetParam().example) {}
};

TEST_P(CancelLeavesNothingToSave, NoChangeAndNoSaveQuestion) {
    const CancelCase& c = GetParam();
    openProject();
    ASSERT_EQ(G::Proda, name_);
    const auto before = filesIn(dir_);
    vorna_test::clickMenuItem(*window_, c.mainKey);
    settle();
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr) << c.mainKey;
    ASSERT_FALSE(G::NetChanged) << "changed before the dialog";
    ASSERT_TRUE(reachable(*e->menu(), c.tableKey)) << c.tableKey;
    driver_->seen.clear();
    e->menu()->entryAction(e->menu()->MenuItemIndex(c.tableKey))->trigger();
    settle();
    ASSERT_FALSE(driver_->seen.empty()) << "no dialog came";
    EXPECT_FALSE(G::NetChanged) << c.tableKey << " cancelled: " << driver_->seen.front();
    driver_->texts.clear();
    closeEditors();
    EXPECT_TRUE(driver_->texts.empty()) << "asked: " << driver_->texts.front();
    EXPECT_TRUE(filesIn(dir_) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CancelLeavesNothingToSave,
    ::testing::Values(CancelCase{{"raft", "RAFT.PO1"}, "mnuLoads", "Mnutable(6)"},
                      CancelCase{{"flexible_tank", "TANK.PO1"}, "mnuLoads", "Mnutable(6)"},
                      CancelCase{{"iterated_raft", "ITERATED.PO1"}, "mnuLoads", "Mnutable(6)"},
                      CancelCase{{"layered_raft", "LAYERED.PO1"}, "mnuLoads", "Mnutable(6)"},
                      CancelCase{{"nonlinear_raft", "NONLINEAR.PO1"}, "mnuLoads", "Mnutable(6)"},
                      CancelCase{{"piled_raft", "PILED.PO1"}, "mnuLoads", "Mnutable(6)"},
                      CancelCase{{"rigid_raft", "RIGID.PO1"}, "mnuLoads", "Mnutable(6)"},
                      CancelCase{{"slab_floor", "FLOOR.PO1"}, "mnuLoads", "Mnutable(6)"},
                      CancelCase{{"sprung_raft", "SPRUNG.PO1"}, "mnuLoads", "Mnutable(6)"},
                      CancelCase{{"slab_system", "RAFT1.PO1"}, "mnuLoads", "Mnutable(6)"},
                      CancelCase{{"slab_system", "RAFT2.PO1"}, "mnuLoads", "Mnutable(6)"},
                      CancelCase{{"piled_raft", "PILED.PO1"}, "mnuPiles", "Mnutable(0)"},
                      CancelCase{{"piled_raft", "PILED.PO1"}, "mnuPiles", "Mnutable(2)"}),
    [](const auto& info) {
        std::string n = std::string(info.param.example.header) + "_" + info.param.mainKey + "_" + info.param.tableKey;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A negative thickness refused in the element-group table, then the table
// cancelled: the refusal names the box, and nothing is left to save.
TEST_F(Raft, RefusedThicknessLeavesNothingToSave) {
    openProject();
    vorna_test::clickMenuItem(*window_, "mnuMatrial");
    settle();
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    ASSERT_FALSE(G::NetChanged);
    int state = 0;
    std::string refusal;
    driver_->custom = [&](QWidget* w) {
        auto* grid = dynamic_cast<FrmGridInput*>(w);
        if (grid && state == 0) {
            state = 1;
            grid->GrdInput->item(0, 2)->setText("-0.5");  // the thickness of group 1
            QTimer::singleShot(0, grid->cmdOK, &QPushButton::click);
            return true;
        }
        if (auto* box = qobject_cast<QMessageBox*>(w); box && state == 1) {
            refusal = plainText(box->text()) + " | " + box->windowTitle().toStdString();
            state = 2;
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
            return true;
        }
        if (grid && state == 2) {
            state = 3;
            grid->CmdCancel->click();
            return true;
        }
        return state == 1;
    };
    e->menu()->entryAction(e->menu()->MenuItemIndex("Mnutable(0)"))->trigger();
    settle();
    driver_->custom = {};
    ASSERT_EQ(state, 3) << "the table was not driven to its end";
    // the column, its row and the reader's range in the unit shown; the column in the title
    EXPECT_NE(refusal.find("'-0.5' تخانة البلاطة، الصف 1"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("مدخلات المعطيات لا تقع داخل المدى أكبر من 0 و 100 [م]"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("| تخانة البلاطة"), std::string::npos) << refusal;
    EXPECT_FALSE(G::NetChanged);
    driver_->texts.clear();
    closeEditors();
    EXPECT_TRUE(driver_->texts.empty()) << "asked: " << driver_->texts.front();
}

// New number formats saved in their dialog reach the editor's tables at once:
// the column types of the loads show their sizes to three decimals.
TEST_F(Raft, NewNumberFormatsReachTheTablesAtOnce) {
    openProject();
    driver_->custom = [&](QWidget* w) {
        auto* d = dynamic_cast<DataShell::FrmNoFormat*>(w);
        if (!d) return false;
        d->CboFormat->setCurrentIndex(8);  // dimensions, chosen as the user does
        emit d->CboFormat->activated(8);
        d->txtFormat->setText("0.000");
        d->findChild<QPushButton*>("cmdSave")->click();
        return true;
    };
    vorna_test::clickMenuItem(*window_, "mnuNoFormat");
    settle();
    driver_->custom = {};
    EXPECT_EQ(numberFormats().format[8], "0.000");
    vorna_test::clickMenuItem(*window_, "mnuLoads");
    settle();
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    std::string shown;
    driver_->custom = [&](QWidget* w) {
        auto* grid = dynamic_cast<FrmGridInput*>(w);
        if (!grid) return false;
        if (grid->GrdInput->rowCount() > 0 && grid->GrdInput->item(0, 0)) shown = grid->GrdInput->item(0, 0)->text().toStdString();
        grid->CmdCancel->click();
        return true;
    };
    e->menu()->entryAction(e->menu()->MenuItemIndex("Mnutable(0)"))->trigger();
    settle();
    driver_->custom = {};
    ASSERT_FALSE(shown.empty());
    const size_t point = shown.find_first_of(".,");
    ASSERT_NE(point, std::string::npos) << shown;
    EXPECT_EQ(shown.size() - point - 1, 3u) << shown;
}

// A folder made immutable (chattr +i): it takes no new file and no rename,
// for root too, whom chmod does not stop.
class ImmutableFolder {
public:
    explicit ImmutableFolder(fs::path folder) : folder_(std::move(folder)) { set_ = setFlag(true); }
    ~ImmutableFolder() { release(); }
    // Made and it does refuse a new file here.
    bool works() const {
        if (!set_) return false;
        const fs::path probe = folder_ / "probe";
        std::ofstream(probe) << "x";
        std::error_code ec;
        const bool written = fs::exists(probe, ec);
        if (written) fs::remove(probe, ec);
        return !written;
    }
    void release() {
        if (set_) setFlag(false);
        set_ = false;
    }

private:
    bool setFlag(bool on) const {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    fs::path folder_;
    bool set_ = false;
};

const char* const kNoImmutableFolder =
    "the folder cannot be made immutable here (chattr +i needs root and a file system that has the flag), "
    "so no folder that refuses a file can be made";

// A project in a folder that cannot be written opens with a note in Arabic
// that names the folder and says that it cannot be saved there.
TEST_F(Raft, ProjectInAReadOnlyFolderOpensWithANote) {
    ImmutableFolder lock(dir_);
    if (!lock.works()) GTEST_SKIP() << kNoImmutableFolder;
    const auto before = filesIn(dir_);
    driver_->fileToChoose = (dir_ / "RAFT.PO1").string();
    driver_->texts.clear();
    vorna_test::clickMenuItem(*window_, "mnuOpenProject");
    settle();
    std::string note;
    for (const std::string& t : driver_->texts)
        if (t.find("لا يمكن الكتابة في المجلد") != std::string::npos) note = t;
    EXPECT_NE(note.find("'" + dir_.string() + "/'"), std::string::npos) << note;
    EXPECT_NE(note.find("RAFT.PO1"), std::string::npos) << note;
    EXPECT_EQ(G::Proda, "RAFT");  // opened, to be read
    EXPECT_TRUE(filesIn(dir_) == before);
    lock.release();
}

// Saving into a folder made read-only after opening says so in Arabic, naming
// the user's file (no temporary name) and the folder; the change stays in
// memory and is saved once the folder takes files again.
TEST_F(Raft, SaveIntoAReadOnlyFolderKeepsTheChange) {
    openProject();
    ASSERT_EQ(G::Proda, name_);
    vorna_test::clickMenuItem(*window_, "mnuLoads");
    settle();
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->dataKind(), Graphik::Loads);
    const std::string pc1 = (dir_ / "RAFT.PC1").string();
    const std::string bytes = handBytes(pc1);
    ImmutableFolder lock(dir_);
    if (!lock.works()) GTEST_SKIP() << kNoImmutableFolder;
    G::NetChanged = true;  // an unsaved change
    driver_->texts.clear();
    e->menu()->entryAction(e->menu()->MenuItemIndex("mnuFileSave"))->trigger();
    settle();
    std::string said;
    for (const std::string& t : driver_->texts) said += t + "\n";
    EXPECT_NE(said.find("لا يمكن الكتابة في المجلد '" + dir_.string() + "/'"), std::string::npos) << said;
    EXPECT_NE(said.find(pc1), std::string::npos) << said;
    EXPECT_EQ(said.find(".~"), std::string::npos) << said;
    EXPECT_EQ(said.find(".tmp"), std::string::npos) << said;
    EXPECT_EQ(said.find("Path/File"), std::string::npos) << said;
    EXPECT_TRUE(G::NetChanged) << "the change was dropped";
    EXPECT_EQ(handBytes(pc1), bytes);
    lock.release();
    driver_->texts.clear();
    e->menu()->entryAction(e->menu()->MenuItemIndex("mnuFileSave"))->trigger();
    settle();
    EXPECT_FALSE(G::NetChanged) << (driver_->texts.empty() ? std::string() : driver_->texts.front());
}

// The launcher lets the data editor go (another program chosen) while the
// member editor holds unsaved input: the save question comes first. Cancel
// keeps the program, the editor and the input; No ends without saving; Yes
// saves, then ends.
struct LeaveCase {
    QMessageBox::StandardButton answer;
    bool ends;
    bool written;
};

class LeaveWithUnsavedInput : public ProgramOn, public ::testing::WithParamInterface<LeaveCase> {
protected:
    LeaveWithUnsavedInput() : ProgramOn({"plane_frame", "FRAME.PO1"}) {}
};

TEST_P(LeaveWithUnsavedInput, AsksBeforeTheInputIsLost) {
    const LeaveCase& c = GetParam();
    openProject();
    vorna_test::clickMenuItem(*window_, "mnuBeamElement");
    settle();
    ASSERT_NE(editor(), nullptr);
    const auto before = filesIn(dir_);
    G::NetChanged = true;  // members entered, not saved
    driver_->texts.clear();
    driver_->prefer = c.answer;
    DataShell::ReleasedByLauncher(*window_);
    settle();
    driver_->prefer.reset();
    ASSERT_FALSE(driver_->texts.empty()) << "no question";
    EXPECT_NE(driver_->texts.front().find("حفظ"), std::string::npos) << driver_->texts.front();
    EXPECT_EQ(window_->exitRequested(), c.ends);
    EXPECT_EQ(editor() != nullptr, !c.ends);
    if (!c.ends) {
        EXPECT_TRUE(G::NetChanged) << "the input was dropped";
        EXPECT_EQ(DataShell::project().StartMode, 0);
    }
    EXPECT_EQ(filesIn(dir_) != before, c.written);
}

INSTANTIATE_TEST_SUITE_P(Answers, LeaveWithUnsavedInput,
                         ::testing::Values(LeaveCase{QMessageBox::Cancel, false, false},
                                           LeaveCase{QMessageBox::No, true, false},
                                           LeaveCase{QMessageBox::Yes, true, true}),
                         [](const auto& info) {
                             return std::string(info.param.answer == QMessageBox::Cancel ? "Cancel"
                                                : info.param.answer == QMessageBox::No   ? "No"
                                                                                         : "Yes");
                         });

INSTANTIATE_TEST_SUITE_P(Examples, EveryCommand,
                         ::testing::Values(Example{"raft", "RAFT.PO1"}, Example{"slab_system", "SYSTEM.PO2"},
                                           Example{"piled_raft", "PILED.PO1"}, Example{"plane_frame", "FRAME.PO1"},
                                           Example{"wall_plate", "WALL.PO1"},
                                           // borings and their zones
                                           Example{"iterated_raft", "ITERATED.PO1"}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace

namespace {

struct SingleSlabProject : ProgramOn {
    SingleSlabProject() : ProgramOn({"raft", "RAFT.PO1"}) {}
};

}  // namespace

// The net editor's about box of a single slab describes the slab's method,
// not a system of slabs.
TEST_F(SingleSlabProject, TheNetEditorsAboutTellsASingleSlab) {
    openProject();
    ASSERT_EQ(G::Proda, name_);
    vorna_test::clickMenuItem(*window_, "mnuNet");
    settle();
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    driver_->texts.clear();
    QAction* about = e->menu()->entryAction(e->menu()->MenuItemIndex("mnuAbout"));
    ASSERT_NE(about, nullptr);
    about->trigger();
    settle();
    ASSERT_EQ(driver_->texts.size(), 1u);
    EXPECT_NE(driver_->texts[0].find("طريقة الحساب:"), std::string::npos) << driver_->texts[0];
    EXPECT_EQ(driver_->texts[0].find("نظام من البلاطات"), std::string::npos) << driver_->texts[0];
    closeEditors();
}
