// Enter in every box of the data editor's data dialogs, typed as a user types
// it, through the program's own start-up on copies of the example projects:
// the key moves the focus to the box's next control (a disabled one passed
// over), the dialog stays open and no file is written, byte for byte; only
// the temperature dialog's Enter presses its default button Save. Enter on a
// focused button presses that button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/codecs/method_files.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_dialog_enter_keys_test"); }

std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file under the folders, by path, with its bytes.
std::map<std::string, std::string> filesIn(const std::vector<fs::path>& dirs) {
    std::map<std::string, std::string> all;
    for (const fs::path& d : dirs)
        if (fs::exists(d))
            for (const auto& f : fs::recursive_directory_iterator(d))
                if (f.is_regular_file()) all[f.path().string()] = bytes(f.path());
    return all;
}

// Enter in `box` moves to the first of `targets` that is enabled and shown;
// "" at the end of the list: on to any other control (a Tab).
struct Row {
    const char* box;
    std::vector<const char*> targets;
};

struct Case {
    const char* name;
    const char *folder, *header;
    int flag;                 // a method flag the dialog needs, -1 none
    const char* editorItem;   // the main item of the net editor the dialog is in; nullptr: the main menu
    const char* item;         // the item that opens the dialog
    std::vector<Row> rows;
    bool enterSaves = false;  // a default button takes Enter
    std::function<void(QDialog&)> prepare = {};
    std::vector<const char*> editorItemsBefore = {};  // clicked in the net editor first
};

// Clicks the named button or option of the dialog when it is there and enabled.
void press(QDialog& d, const char* name) {
    if (auto* b = d.findChild<QAbstractButton*>(name); b && b->isEnabled()) b->click();
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"soil net", "layered_raft", "LAYERED.PO1", kalfiles::FlagSoilDisplacements, nullptr, "mnuSoilNet",
         {{"txtNz", {"txtDz", "cmdSave"}}, {"txtDz", {"cmdSave"}}}},
        {"limit depth", "layered_raft", "LAYERED.PO1", kalfiles::FlagLimitDepth, nullptr, "mnuLimitDepth",
         {{"txtDz", {"txtCs"}},
          {"txtCs", {"cmdSave"}},
          {"txtXStressPoint", {"txtYStressPoint"}},
          {"txtYStressPoint", {"cmdSave"}}},
         false,
         [](QDialog& d) {
             if (auto* o = d.findChild<QRadioButton*>("optStressPoint_2"); o && o->isEnabled()) o->click();
         }},
        {"reinforcement", "raft", "RAFT.PO1", -1, nullptr, "MnuRft",
         {{"cmbDesignCode", {"txtFyk"}},
          {"txtFyk", {"txtFck"}},
          {"txtFck", {"Txtd1x"}},
          {"Txtd1x", {"Txtd2x"}},
          {"Txtd2x", {"Txtd1y"}},
          {"Txtd1y", {"Txtd2y"}},
          {"Txtd2y", {"cmdSave"}}}},
        {"design-code parameters", "raft", "RAFT.PO1", -1, nullptr, "MnuRftParameter",
         {{"txtGammaEC2", {"txtGamma_sEC2"}},
          {"txtGamma_sEC2", {"txtGamma_cEC2"}},
          {"txtGamma_cEC2", {"txtAlfaEC2"}},
          {"txtAlfaEC2", {"txtAlfaREC2"}},
          {"txtAlfaREC2", {"txtXi", "cmdSave"}},
          {"txtXi", {"cmdSave"}},
          {"txtGamma_DIN1045", {"txtAlfa_DIN1045"}},
          {"txtAlfa_DIN1045", {"txtChi", "cmdSave"}},
          {"txtChi", {"cmdSave"}},
          {"txtGammaACI", {"txtPhi"}},
          {"txtPhi", {"txtAlfaACI"}},
          {"txtAlfaACI", {"txtBeta1ACI", "txtRmaxACI", "cmdSave"}},
          {"txtBeta1ACI", {"txtRmaxACI", "cmdSave"}},
          {"txtRmaxACI", {"cmdSave"}},
          {"txtGammaECP", {"txtGamma_sECP"}},
          {"txtGamma_sECP", {"txtGamma_cECP"}},
          {"txtGamma_cECP", {"txtAlfaECP"}},
          {"txtAlfaECP", {"txtBeta1ECP"}},
          {"txtBeta1ECP", {"txtRmaxECP", "cmdSave"}},
          {"txtRmaxECP", {"cmdSave"}},
          {"txtRohT", {"txtAsT", "txtRohC1", "txtRohC2", "txtAsC", "cmdSave"}},
          {"txtAsT", {"txtRohC1", "txtRohC2", "txtAsC", "cmdSave"}},
          {"txtRohC1", {"txtRohC2", "txtAsC", "cmdSave"}},
          {"txtRohC2", {"txtAsC", "cmdSave"}},
          {"txtAsC", {"cmdSave"}}},
         false,
         [](QDialog& d) {
             // the entered limits, so that their boxes take keys too
             for (int k = 0; k < 5; ++k) press(d, ("optEntered_" + std::to_string(k)).c_str());
         }},
        {"project description", "raft", "RAFT.PO1", -1, nullptr, "mnuAuftrag",
         {{"txtAuftr", {"txtDatum"}}, {"txtDatum", {"txtProj"}}, {"txtProj", {"cmdSave"}}}},
        {"half-space soil", "rigid_raft", "RIGID.PO1", -1, nullptr, "mnuSoil",
         {{"txtEs", {"txtGam"}},
          {"txtGam", {"txtFhi"}},
          {"txtFhi", {"txtC"}},
          {"txtC", {"txtNue", "txtAlfa"}},
          {"txtNue", {"txtAlfa"}},
          {"txtAlfa", {"txtGw"}},
          {"txtGw", {"cmdSave"}}}},
        {"load polygons", "raft", "RAFT.PO1", -1, "mnuLoads", "Mnutable(6)",
         {{"Txtp1", {"txtX1"}},
          {"txtX1", {"txty1"}},
          {"txty1", {"Txtp2"}},
          {"Txtp2", {"txtx2"}},
          {"txtx2", {"txty2"}},
          {"txty2", {"CmdOK"}}},
         false,
         [](QDialog& d) {
             if (auto* e = d.findChild<QLineEdit*>("Txtp1"); e && !e->isEnabled()) press(d, "cmdInsertLoad");
         }},
        {"slab boundary", "raft", "RAFT.PO1", -1, "mnuNet", "Mnutable(0)",
         {{"txtX1", {"txty1"}},
          {"txty1", {"txtx2"}},
          {"txtx2", {"txty2"}},
          {"txty2", {"Txtr", ""}},
          {"Txtr", {"CmdOK"}}},
         false,
         {},
         {"MnuNewGeneration"}},  // the polygon tables are off while a net exists
        {"openings", "raft", "RAFT.PO1", -1, "mnuNet", "Mnutable(1)",
         {{"txtX1", {"txty1"}},
          {"txty1", {"txtx2"}},
          {"txtx2", {"txty2"}},
          {"txty2", {"Txtr", ""}},
          {"Txtr", {"CmdOK"}}},
         false,
         [](QDialog& d) { press(d, "cmdInsertOpening"); },
         {"MnuNewGeneration"}},
        {"temperature", "raft", "RAFT.PO1", kalfiles::FlagTemperatureChange, nullptr, "mnuTemperatureChange",
         {{"txtDT", {}}, {"txtAlfaT", {}}},
         true},
    };
    return all;
}

class DialogEnterKeys : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_dialog_enter_keys", user_);
    }
    void TearDown() override { endShown(user_); }

    // The project of the case opened, with the flag its dialog needs.
    fs::path openProject(const Case& c, const std::string& as) {
        const fs::path header = copyExample(c.folder, c.header, as);
        if (c.flag >= 0) {
            kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
            h.flags[static_cast<size_t>(c.flag)] = 1;
            kalfiles::writeMethodHeader(header.string(), h);
        }
        open(header);
        return header;
    }
    // The dialog of the case, acted on by `act` once shown (closed by Cancel when left open).
    bool onDialog(const Case& c, std::function<void(QDialog&)> act) {
        bool shown = false;
        const std::string first = c.rows.front().box;
        user_->script.push_back({[first](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QWidget*>(QString::fromStdString(first)); },
                                 [&shown, act, c](QWidget* w) {
                                     shown = true;
                                     auto* d = static_cast<QDialog*>(w);
                                     d->activateWindow();
                                     if (c.prepare) c.prepare(*d);
                                     act(*d);
                                     if (d->isVisible())
                                         if (auto* cancel = d->findChild<QAbstractButton*>("CmdCancel")) cancel->click();
                                     if (d->isVisible()) d->reject();
                                 }});
        if (c.editorItem) {
            NetEditorWindow* e = editor();
            EXPECT_NE(e, nullptr) << c.name;
            if (!e) return false;
            for (const char* before : c.editorItemsBefore)
                if (e->item(before)->Enabled()) click(*e, before);
            click(*e, c.item);
        } else {
            vorna_test::clickMenuItem(*window_, c.item);
        }
        settle();
        user_->script.clear();
        return shown;
    }
    std::unique_ptr<vorna_test::ScriptedUser> user_;
};

// Shows the tab page that holds w, as the user's click on its tab does.
void showPageOf(QDialog& d, QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && p != &d; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(w)) tabs->setCurrentIndex(i);
}

// Puts the focus into w as a user's click does (its tab page first).
bool focusInto(QDialog& d, QWidget* w) {
    showPageOf(d, w);
    w->setFocus(Qt::MouseFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    return vorna_test::waitFor([&] { return QApplication::focusWidget() == w; }, 2000);
}

// The control Enter in the row's box goes to: the first of its targets usable now.
QWidget* expectedTarget(QDialog& d, const Row& r) {
    for (const char* t : r.targets) {
        if (!*t) return nullptr;  // any other control
        auto* w = d.findChild<QWidget*>(t);
        if (w && w->isEnabled() && w->isVisibleTo(&d)) return w;
    }
    return nullptr;
}

}  // namespace

TEST_F(DialogEnterKeys, EnterMovesTheFocusAndWritesNothing) {
    for (const Case& c : cases()) {
        if (c.enterSaves) continue;  // its own test below
        SCOPED_TRACE(c.name);
        const fs::path header = openProject(c, std::string("enter_") + c.item);
        ASSERT_FALSE(G::Proda.empty()) << user_->all();
        if (c.editorItem) {
            ASSERT_NE(openEditor(c.editorItem), nullptr) << user_->all();
        }
        const std::vector<fs::path> folders{header.parent_path(), root_ / "user"};
        const auto before = filesIn(folders);
        std::vector<std::string> walked;
        const bool shown = onDialog(c, [&](QDialog& d) {
            for (const Row& r : c.rows) {
                SCOPED_TRACE(r.box);
                auto* w = d.findChild<QWidget*>(r.box);
                ASSERT_NE(w, nullptr);
                showPageOf(d, w);
                if (!w->isEnabled() || !w->isVisibleTo(&d)) continue;  // a box the dialog shows disabled now
                ASSERT_TRUE(focusInto(d, w));
                QWidget* target = expectedTarget(d, r);
                QTest::keyClick(w, Qt::Key_Return);
                walked.push_back(r.box);
                ASSERT_TRUE(d.isVisible()) << "Enter closed the dialog";
                QWidget* now = QApplication::focusWidget();
                if (target) EXPECT_EQ(now, target) << (now ? now->objectName().toStdString() : "no focus");
                else EXPECT_TRUE(now && now != w && d.isAncestorOf(now)) << "the focus did not move on";
            }
        });
        ASSERT_TRUE(shown) << user_->all();
        EXPECT_GE(2 * walked.size(), c.rows.size()) << "boxes left out";
        const auto after = filesIn(folders);
        for (const auto& [path, content] : after) {
            const auto it = before.find(path);
            EXPECT_TRUE(it != before.end() && it->second == content) << "written by Enter: " << path;
        }
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

// The temperature dialog's Save is its default button: Enter in either box
// saves the values typed and closes it.
TEST_F(DialogEnterKeys, EnterInTheTemperatureDialogSaves) {
    const Case& c = cases().back();
    ASSERT_TRUE(c.enterSaves);
    for (const Row& r : c.rows) {
        SCOPED_TRACE(r.box);
        const fs::path header = openProject(c, std::string("enter_saves_") + r.box);
        const fs::path file = header.parent_path() / (fs::path(c.header).stem().string() + ".PT1");
        fs::remove(file);
        bool closed = false;
        int result = -1;
        ASSERT_TRUE(onDialog(c, [&](QDialog& d) {
            auto* e = d.findChild<QLineEdit*>(r.box);
            ASSERT_NE(e, nullptr);
            ASSERT_TRUE(focusInto(d, e));
            QTest::keyClicks(e, "12.5");
            QTest::keyClick(e, Qt::Key_Return);
            closed = !d.isVisible();
            result = d.result();
        })) << user_->all();
        EXPECT_TRUE(closed);
        EXPECT_EQ(result, QDialog::Accepted);
        ASSERT_TRUE(fs::exists(file));
        EXPECT_NE(bytes(file).find("12.5"), std::string::npos) << bytes(file);
        window_->CloseProject(false);
        settle();
    }
}

// Enter on a focused Save or OK presses it, on a focused Cancel cancels:
// where the boxes' Enter leads, the next Enter confirms.
TEST_F(DialogEnterKeys, EnterOnAFocusedButtonPressesIt) {
    for (const Case& c : cases()) {
        if (c.enterSaves || c.editorItem) continue;
        SCOPED_TRACE(c.name);
        for (const char* button : {"CmdCancel", "cmdSave"}) {
            SCOPED_TRACE(button);
            const fs::path header = openProject(c, std::string("enter_button_") + c.item + button);
            const std::vector<fs::path> folders{header.parent_path(), root_ / "user"};
            const auto before = filesIn(folders);
            bool closed = false;
            int result = -1;
            ASSERT_TRUE(onDialog(c, [&](QDialog& d) {
                auto* b = d.findChild<QAbstractButton*>(button);
                ASSERT_NE(b, nullptr);
                ASSERT_TRUE(focusInto(d, b));
                QTest::keyClick(b, Qt::Key_Return);
                closed = !d.isVisible();
                result = d.result();
            })) << user_->all();
            EXPECT_TRUE(closed);
            EXPECT_EQ(result, std::string(button) == "cmdSave" ? QDialog::Accepted : QDialog::Rejected);
            if (std::string(button) == "CmdCancel") {
                EXPECT_EQ(filesIn(folders), before);
            }
            window_->CloseProject(false);
            settle();
        }
    }
}
