// The list program started as its main starts it: no hook left empty, the
// example projects opened through its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <filesystem>

#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "platform/core/hook_registry.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;

namespace {

class ListStart : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        qputenv("VORNA_SETTINGS_DIR", dir_->filePath("settings").toUtf8());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vornalistqe9";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        window_ = lists::startListProgram(*app_, 0).release();
        window_->endHook = [] {};
    }
    static void TearDownTestSuite() {
        delete window_;
        delete dir_;
    }
    static std::string example(const std::string& folder, const std::string& po1) {
        const fs::path to = fs::path(dir_->path().toStdString()) / folder;
        if (!fs::exists(to)) fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / folder, to);
        return (to / po1).string();
    }
    static QApplication* app_;
    static lists::FrmListMain* window_;
    static QTemporaryDir* dir_;
};
QApplication* ListStart::app_ = nullptr;
lists::FrmListMain* ListStart::window_ = nullptr;
QTemporaryDir* ListStart::dir_ = nullptr;

}  // namespace

TEST_F(ListStart, LeavesNoHookEmpty) {
    std::string names;
    for (const std::string& n : plat::MissingHooks()) names += n + " ";
    EXPECT_TRUE(plat::MissingHooks().empty()) << names;
    // The table input and drawing dialogs of the common library are among those installed.
    bool grid = false, titel = false;
    for (const plat::HookEntry& e : plat::hookRegistry().entries()) {
        grid |= e.name == "ClsKalder::ShowGridInputHook" && e.isSet();
        titel |= e.name == "ClsKalGraphic::ShowTitelHook" && e.isSet();
    }
    EXPECT_TRUE(grid);
    EXPECT_TRUE(titel);
}

TEST_F(ListStart, OpensTheRaftExample) {
    ASSERT_TRUE(window_->openProject(example("raft", "RAFT.PO1")));
    EXPECT_EQ(window_->project()->Proda, "RAFT");
    EXPECT_FALSE(window_->offeredTables(1).empty());
}
