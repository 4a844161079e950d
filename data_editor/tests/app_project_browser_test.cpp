// The project browser reached from the data editor's file menu on the example
// projects: its first listing hands the keys to the list, on its first project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data_editor/core/global_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/browser_gui/frm_file_list.h"
#include "testing/file_bytes.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_project_browser_test"); }

using User = vorna_test::ScriptedUser;

class ProjectBrowser : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_project_browser", user_);
    }
    void TearDown() override { endShown(user_); }
    std::unique_ptr<User> user_;
};

}  // namespace

// A folder with projects: the list has the focus with its first row current
// and selected, so the arrow keys and Delete work at once; an empty folder
// keeps the focus away from the disabled list.
TEST_F(ProjectBrowser, FirstListingGivesTheListTheFocusOnItsFirstProject) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "browse");
    fs::copy_file(header, header.parent_path() / "ZETA.PO1");
    fs::copy_file(header.parent_path() / "RAFT.AUF", header.parent_path() / "ZETA.AUF");
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    struct Seen {
        bool shown = false, listFocused = false, stopEnabled = true, deleteEnabled = false;
        int current = -1, rows = 0;
        std::string title;
    };
    Seen full, empty;
    auto look = [](Seen& seen) {
        return [&seen](QWidget* w) {
            auto* d = dynamic_cast<FrmFileList*>(w);
            ASSERT_NE(d, nullptr);
            seen.shown = true;
            seen.title = d->windowTitle().toStdString();
            seen.rows = d->grid()->rowCount();
            seen.listFocused = d->focusWidget() == d->grid();
            seen.current = d->grid()->currentRow();
            seen.deleteEnabled = d->deleteButton()->isEnabled();
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QString::fromUtf8("ت&وقف")) seen.stopEnabled = b->isEnabled();
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QString::fromUtf8("إ&غلاق")) b->click();
        };
    };
    user_->then("QDialog", look(full));
    vorna_test::clickMenuItem(*window_, "mnuFileList");
    settle();
    ASSERT_TRUE(full.shown) << user_->all();
    EXPECT_EQ(full.title, "قائمة ملفات VORNA");
    EXPECT_EQ(full.rows, 2);
    EXPECT_TRUE(full.listFocused);
    EXPECT_EQ(full.current, 0);
    EXPECT_FALSE(full.stopEnabled);
    EXPECT_TRUE(full.deleteEnabled);

    const fs::path none = root_ / "none";
    fs::create_directories(none);
    G::DataDir = none.string() + "/";
    user_->then("QDialog", look(empty));
    vorna_test::clickMenuItem(*window_, "mnuFileList");
    settle();
    ASSERT_TRUE(empty.shown) << user_->all();
    EXPECT_EQ(empty.rows, 0);
    EXPECT_FALSE(empty.listFocused);
    EXPECT_FALSE(empty.deleteEnabled);
    EXPECT_FALSE(empty.stopEnabled);
}

// "ضغط مشروع" on the browser's first project (RAFT), its group chosen in the
// real group list: while another project is open it is packed (its archive
// written, no message); open, nothing of the final results to pack says so,
// naming the project, and its input is not packed: the browser says why
// before it packs anything, and every file stays as it was.
TEST_F(ProjectBrowser, CompressPacksTheChosenProjectOrSaysWhyNot) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "compress");
    const fs::path dir = header.parent_path();
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().stem() == "RAFT" && e.path().extension() != ".PO1")
            fs::copy_file(e.path(), dir / ("ZETA" + e.path().extension().string()));
    fs::copy_file(header, dir / "ZETA.PO1");
    bool packedWhileShown = false;
    auto compress = [&](int group) {
        user_->texts.clear();
        packedWhileShown = false;
        user_->then("QDialog", [&packedWhileShown, dir](QWidget* w) {
            auto* d = dynamic_cast<FrmFileList*>(w);
            ASSERT_NE(d, nullptr);
            // once the first listing has made its first project current
            auto act = std::make_shared<std::function<void()>>();
            *act = [d, act, &packedWhileShown, dir] {
                if (d->grid()->rowCount() < 2 || d->grid()->currentRow() != 0) {
                    QTimer::singleShot(20, d, *act);
                    return;
                }
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->text() == QString::fromUtf8("&ضغط مشروع")) b->click();
                packedWhileShown = fs::exists(dir / "RAFT.zip");
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->text() == QString::fromUtf8("إ&غلاق")) b->click();
            };
            QTimer::singleShot(0, d, *act);
        });
        user_->then("frmGroupList", [group](QWidget* w) {
            auto* list = w->findChild<QListWidget*>("LstGroup");
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->count(), group);
            list->item(group)->setCheckState(Qt::Checked);
            w->findChild<QPushButton*>("CmdOK")->click();
        });
        vorna_test::clickMenuItem(*window_, "mnuFileList");
        settle();
        EXPECT_TRUE(user_->script.empty()) << user_->all();
    };
    auto said = [&](const std::string& what) {
        for (const std::string& t : user_->texts)
            if (t.find("'RAFT'") != std::string::npos && t.find(what) != std::string::npos) return true;
        return false;
    };
    open(dir / "ZETA.PO1");
    ASSERT_EQ(G::Proda, "ZETA") << user_->all();
    compress(0);
    EXPECT_TRUE(fs::exists(dir / "RAFT.zip")) << user_->all();
    for (const std::string& t : user_->texts) EXPECT_TRUE(t.empty()) << "a message: " << t;
    open(header);  // unpacked as it opens
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    EXPECT_FALSE(fs::exists(dir / "RAFT.zip"));
    compress(2);
    EXPECT_TRUE(said("لا يوجد")) << user_->all();
    EXPECT_FALSE(fs::exists(dir / "RAFT.zip"));
    const std::string pl6 = vorna_test::readAll(dir / "RAFT.PL6");
    compress(0);
    EXPECT_TRUE(said("مفتوح")) << user_->all();
    EXPECT_FALSE(packedWhileShown) << "the browser packed the open project, shown as packed";
    EXPECT_FALSE(fs::exists(dir / "RAFT.zip"));
    EXPECT_TRUE(fs::exists(dir / "RAFT.PL6"));
    EXPECT_TRUE(vorna_test::readAll(dir / "RAFT.PL6") == pl6);
}
