// Every data dialog and table of the data editor, driven through the program's
// own start-up on a copy of every example project: closed with OK (and the
// editor's Save where the window has one) without an edit, every file of the
// project stays byte for byte as it was; closed with Cancel, every file stays
// and nothing is left to save. Each under the shipped settings, in
// centimetres, in feet, inches and kips, and with every number format "0", all
// made in the data editor's own settings dialogs before its start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/frm_out_of_data_msg.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_no_edit_keeps_files_test"); }

using vorna_test::plain;

enum class Close { Ok, Cancel };

// Answers the modal windows: dialogs with their OK (or Save) or their Cancel,
// questions with No (nothing is written on a question), the out-of-net form
// with Ignore. A dialog that stays open after its OK was refused: noted, then
// cancelled. Everything seen is noted.
class NoEditUser {
public:
    explicit NoEditUser(Close how) : how_(how) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    std::vector<std::string> seen, refused;
    std::string all() const {
        std::string s;
        for (const auto& t : seen) s += "  " + t + "\n";
        return s;
    }

private:
    struct Handled {
        QPointer<QWidget> w;
        bool acted = false;
    };
    static QAbstractButton* named(QWidget* w, std::initializer_list<const char*> names) {
        for (const char* n : names)
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->objectName().compare(QLatin1String(n), Qt::CaseInsensitive) == 0 && b->isEnabled() &&
                    b->isVisibleTo(w))
                    return b;
        return nullptr;
    }
    void tick() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            seen.push_back(std::string("popup ") + popup->metaObject()->className());
            popup->close();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || qobject_cast<QProgressDialog*>(w) || w->inherits("FrmWaitMessage")) return;
        std::erase_if(handled_, [](const Handled& h) { return h.w.isNull(); });
        for (Handled& h : handled_) {
            if (h.w != w) continue;
            if (!h.acted) return;
            // back on a dialog after its OK: the OK was refused
            refused.push_back(std::string(w->metaObject()->className()) + " '" + plain(w->windowTitle()) + "'");
            h.acted = false;
            QPointer<QWidget> p(w);
            QTimer::singleShot(0, w, [p] {
                if (!p) return;
                if (auto* d = qobject_cast<QDialog*>(p.data())) d->reject();
                else p->close();
            });
            return;
        }
        std::string text;
        if (auto* box = qobject_cast<QMessageBox*>(w)) text = plain(box->text());
        if (auto* m = dynamic_cast<FrmOutofDataMsg*>(w)) text = plain(m->LblDataOutOfRange->text());
        seen.push_back(std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " '" +
                       plain(w->windowTitle()) + "' " + text);
        handled_.push_back({w, false});
        const size_t index = handled_.size() - 1;
        QPointer<QWidget> p(w);
        QTimer::singleShot(0, w, [this, p, index] {
            if (!p) return;
            act(p);
            if (p && index < handled_.size() && handled_[index].w == p) handled_[index].acted = true;
        });
    }
    void act(QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            for (auto b : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
                if (QAbstractButton* button = box->button(b)) return button->click();
            return box->reject();
        }
        if (auto* m = dynamic_cast<FrmOutofDataMsg*>(w)) return m->CmdIgnore->click();
        if (how_ == Close::Ok) {
            if (QAbstractButton* ok = named(w, {"CmdOK", "cmdSave"})) return ok->click();
        } else if (QAbstractButton* cancel = named(w, {"CmdCancel"})) {
            return cancel->click();
        }
        if (auto* d = qobject_cast<QDialog*>(w)) return how_ == Close::Ok ? d->accept() : d->reject();
        w->close();
    }
    Close how_;
    QTimer timer_;
    std::vector<Handled> handled_;
};

struct Example {
    const char* folder;
    const char* header;
};

const Example kExamples[] = {
    {"raft", "RAFT.PO1"},           {"slab_floor", "FLOOR.PO1"},         {"layered_raft", "LAYERED.PO1"},
    {"plane_frame", "FRAME.PO1"},   {"wall_plate", "WALL.PO1"},          {"iterated_raft", "ITERATED.PO1"},
    {"rigid_raft", "RIGID.PO1"},    {"flexible_tank", "TANK.PO1"},       {"nonlinear_raft", "NONLINEAR.PO1"},
    {"piled_raft", "PILED.PO1"},    {"slab_system", "RAFT1.PO1"},        {"sprung_raft", "SPRUNG.PO1"},
};

// The data windows of the main menu: the net editors (their own Save, their
// tables and dialogs) and the data dialogs of the main window.
const char* const kEditorItems[] = {"mnuNet", "mnuBeamElement", "mnuBoundaryCondition", "MnuSpringSupport",
                                    "mnuPiles", "mnuMatrial", "mnuArrangementOfBoring", "mnuLoads",
                                    "mnuAdditionalSettlement"};
const char* const kDialogItems[] = {"mnuMethod",   "mnuSoil",   "mnuAuftrag",         "MnuRft",
                                    "MnuRftParameter", "mnuLimitDepth", "mnuSoilNet", "mnuExternalFoundation",
                                    "mnuTemperatureChange"};
// The tables and dialogs inside a net editor ("" the editor alone).
const char* const kEditorEntries[] = {"",            "Mnutable(0)", "Mnutable(1)", "Mnutable(2)",
                                      "Mnutable(3)", "Mnutable(4)", "Mnutable(5)", "Mnutable(6)",
                                      "Mnutable(7)", "MnuFoundation(0)", "MnuFoundation(1)",
                                      "MnuFoundation(2)", "MnuFoundation(3)", "mnuDistributingLoad"};

std::map<std::string, std::string> filesOf(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::directory_iterator(dir)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[f.path().filename().string()] = s.str();
    }
    return files;
}

// A few bytes of a file about a place, control characters shown as '|'.
std::string around(const std::string& bytes, size_t at) {
    const size_t from = at > 40 ? at - 40 : 0;
    std::string t = bytes.substr(from, 80);
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 32) c = '|';
    return "'" + t + "'";
}

// The files that differ, each with the first differing byte and its neighbourhood.
std::string differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
    std::string d;
    for (const auto& [name, bytes] : after) {
        const auto it = before.find(name);
        if (it == before.end()) {
            d += "  new file " + name + " " + around(bytes, 0) + "\n";
            continue;
        }
        if (it->second == bytes) continue;
        size_t at = 0;
        while (at < bytes.size() && at < it->second.size() && bytes[at] == it->second[at]) ++at;
        d += "  " + name + " changed at byte " + std::to_string(at) + " (" + std::to_string(it->second.size()) +
             " -> " + std::to_string(bytes.size()) + " bytes): " + around(it->second, at) + " -> " +
             around(bytes, at) + "\n";
    }
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) d += "  removed " + name + "\n";
    return d;
}

bool reachable(const KalTBar::Menu& m, const std::string& key) {
    const int i = m.MenuItemIndex(QString::fromStdString(key));
    if (i <= 0 || !m.entryAction(i)) return false;
    if (!m.entryAction(i)->isVisible() || !m.entryAction(i)->isEnabled()) return false;
    for (int p = m.parentIndex(i); p > 0 && m.parentIndex(p) > 0; p = m.parentIndex(p)) {
        const QAction* a = m.entryAction(p);
        if (!a->isVisible() || !a->isEnabled()) return false;
    }
    return true;
}

// The settings the program starts with.
enum class Settings { Shipped, Centimetres, FeetInchKip, CoarseFormats };
const Settings kSettings[] = {Settings::Shipped, Settings::Centimetres, Settings::FeetInchKip, Settings::CoarseFormats};
const char* settingsName(Settings s) {
    return s == Settings::Shipped       ? "shipped"
           : s == Settings::Centimetres ? "cm"
           : s == Settings::FeetInchKip ? "ftinkip"
                                        : "format0";
}

// Made in the data editor's own dialogs, saved to the user's settings folder.
void makeSettings(Settings s) {
    using namespace vorna_test;
    if (s == Settings::FeetInchKip) setAllUnitsInDataEditor(kFootEntry, kInchEntry, kKipEntry, kKipEntry);
    if (s == Settings::Centimetres) setAllUnitsInDataEditor(3, 3, 0, 0);
    if (s == Settings::CoarseFormats) {
        std::vector<std::pair<int, std::string>> all;
        for (int e = 0; e < kNumberFormatEntries; ++e) all.emplace_back(e, "0");
        ASSERT_TRUE(setNumberFormatsInDataEditor(all));
    }
}

class NoEdit : public ::testing::TestWithParam<std::tuple<Example, Settings>>, protected vorna_test::NetEditorDriving {
protected:
    const Example& example() const { return std::get<0>(GetParam()); }
    Settings settings() const { return std::get<1>(GetParam()); }
    void SetUp() override {
        app();
        prepareStart("app_no_edit", true);
        ASSERT_NO_FATAL_FAILURE(makeSettings(settings()));
        starting_ = std::make_unique<NoEditUser>(Close::Ok);
        startProgram();
        showWindow();
        // the program runs with the settings made before its start
        if (settings() == Settings::FeetInchKip) {
            ASSERT_EQ(unitSettings().Unit_Length1Symb, "[قدم]");
            ASSERT_EQ(unitSettings().Unit_Length2Symb, "[بوصة]");
            ASSERT_EQ(unitSettings().Unit_Force1Symb, "[ك رطل]");
        }
        if (settings() == Settings::Centimetres) {
            ASSERT_EQ(unitSettings().Unit_Length1Symb, "[سم]");
        }
        if (settings() == Settings::CoarseFormats) {
            for (const std::string& f : numberFormats().format) ASSERT_EQ(f, "0");
        }
        header_ = copyExample(example().folder, example().header);
        pristine_ = filesOf(header_.parent_path());
        open(header_);
        starting_.reset();
        ASSERT_FALSE(G::Proda.empty()) << example().folder;
    }
    void TearDown() override {
        NoEditUser ending(Close::Cancel);
        closeSubWindows();
        window_.reset();
        endProgram();
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
    }

    // After a row: every file as it was; else noted, put back and the project opened again.
    void expectFilesKept(const std::string& row) {
        const std::string d = differences(pristine_, filesOf(header_.parent_path()));
        if (d.empty()) return;
        ADD_FAILURE() << example().folder << " " << row << ":\n" << d;
        restore();
    }
    void restore() {
        closeEditors();
        for (const auto& f : fs::directory_iterator(header_.parent_path())) fs::remove_all(f.path());
        for (const auto& [name, bytes] : pristine_) std::ofstream(header_.parent_path() / name, std::ios::binary) << bytes;
        NoEditUser user(Close::Ok);
        open(header_);
    }
    void close(const std::string& row, NoEditUser& user) {
        closeEditors();
        EXPECT_TRUE(window_->mdiArea()->subWindowList().isEmpty()) << row << " stays open\n" << user.all();
    }

    // One net editor entry: the editor opened from the main menu, the entry
    // triggered and closed as `how` says, the editor saved (OK) and closed.
    void driveEditorEntry(const char* item, const std::string& entry, Close how, int* rows) {
        NoEditUser user(how);
        NetEditorWindow* e = openEditor(item);
        if (!e) {
            closeEditors();
            return;
        }
        const std::string row = std::string(item) + (entry.empty() ? "" : " " + entry) +
                                (how == Close::Ok ? " OK" : " Cancel");
        if (!entry.empty() && !reachable(*e->menu(), entry)) {
            closeEditors();
            return;
        }
        ++*rows;
        if (!entry.empty()) {
            const int i = e->menu()->MenuItemIndex(QString::fromStdString(entry));
            emit e->menu()->Click(i);
            settle();
        }
        e = editor();
        if (how == Close::Ok && e) {
            const int i = e->menu()->MenuItemIndex("mnuFileSave");
            if (i > 0 && e->menu()->entryAction(i)->isEnabled()) emit e->menu()->Click(i);
            settle();
        }
        EXPECT_FALSE(G::NetChanged) << example().folder << " " << row << ": left something to save\n" << user.all();
        EXPECT_TRUE(user.refused.empty()) << example().folder << " " << row << ": OK refused in "
                                          << (user.refused.empty() ? "" : user.refused.front()) << "\n" << user.all();
        G::NetChanged = false;  // closing asks nothing, whatever the row left
        close(row, user);
        expectFilesKept(row);
    }

    void driveDialog(const char* item, Close how, int* rows) {
        if (!reachable(*window_->mainMenu(), item)) return;
        const std::string row = std::string(item) + (how == Close::Ok ? " OK" : " Cancel");
        ++*rows;
        NoEditUser user(how);
        vorna_test::clickMenuItem(*window_, item);
        settle();
        EXPECT_TRUE(user.refused.empty()) << example().folder << " " << row << ": OK refused in "
                                          << (user.refused.empty() ? "" : user.refused.front()) << "\n" << user.all();
        close(row, user);
        // the wizard saves a plane frame with its members' flag (line 10) set
        if (how == Close::Ok && std::string(item) == "mnuMethod" && G::MethodNo == 21) {
            std::string& h = pristine_[header_.filename().string()];
            size_t at = 0;
            for (int line = 1; line < 10; ++line) at = h.find('\n', at) + 1;
            h.replace(at, h.find('\r', at) - at, "1");
        }
        expectFilesKept(row);
    }

    std::unique_ptr<NoEditUser> starting_;
    fs::path header_;
    std::map<std::string, std::string> pristine_;
};

// Every dialog and table reachable on the example, by OK and by Cancel.
TEST_P(NoEdit, EveryDialogClosedWithoutAnEditKeepsEveryFile) {
    int rows = 0;
    for (Close how : {Close::Ok, Close::Cancel}) {
        for (const char* item : kDialogItems) driveDialog(item, how, &rows);
        for (const char* item : kEditorItems) {
            if (!reachable(*window_->mainMenu(), item)) continue;
            for (const char* entry : kEditorEntries) driveEditorEntry(item, entry, how, &rows);
        }
    }
    EXPECT_GT(rows, 4) << example().folder << ": too few windows reached";
}

// The piles and beams items follow the one rule of the methods that take them:
// on piled_raft (method 2 with piles) the piles are in reach, on plane_frame
// the members are, whatever its beam flag says.
TEST_P(NoEdit, PilesAndBeamsItemsFollowTheMethodRule) {
    const std::string folder = example().folder;
    EXPECT_EQ(reachable(*window_->mainMenu(), "mnuPiles"), folder == "piled_raft");
    EXPECT_EQ(reachable(*window_->mainMenu(), "mnuBeamElement"), folder == "plane_frame");
}

INSTANTIATE_TEST_SUITE_P(Examples, NoEdit, ::testing::Combine(::testing::ValuesIn(kExamples), ::testing::ValuesIn(kSettings)),
                         [](const ::testing::TestParamInfo<std::tuple<Example, Settings>>& i) {
                             return std::string(std::get<0>(i.param).folder) + "_" + settingsName(std::get<1>(i.param));
                         });

}  // namespace
