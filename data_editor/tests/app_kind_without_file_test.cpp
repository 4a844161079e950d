// A data kind that has no file in the project opens empty, whatever another
// project or editor left in memory before: after a plane frame's beam editor
// (which reads the frame's supports and loads beside its beams), the supports
// of a raft without a support file, and the supports and loads of a frame
// without those files, show no rows; closed with Save, the empty file is
// written without an error and opens empty again.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "testing/data_editor_settings.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() { return vorna_test::testApplication("app_kind_without_file_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;

class KindWithoutFile : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_kind_without_file", user_);
    }
    void TearDown() override { endShown(user_); }

    // The rows of data the editor's table entry shows (Cancel): those with a first cell.
    int rowsShown(NetEditorWindow& e, const std::string& entry) {
        int rows = -1;
        user_->then("FrmGridInput", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            FlexGrid g(d->GrdInput);
            rows = 0;
            for (int r = 1; r < g.rows(); ++r)
                if (!plain(g.text(r, 1)).empty()) ++rows;
            d->CmdCancel->click();
        });
        click(e, entry);
        user_->script.clear();
        return rows;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> e;
        for (const std::string& s : user_->seen)
            if (s.find("'خطأ'") != std::string::npos) e.push_back(s);
        return e;
    }
    std::unique_ptr<User> user_;
};

struct Case {
    const char *folder, *header, *removed, *item;
    std::vector<const char*> tables;
};

TEST_F(KindWithoutFile, OpensEmptyAfterAFramesBeamEditorAndSavesEmpty) {
    const std::vector<Case> cases = {
        {"raft", "RAFT.PO1", "RAFT.P31", "mnuBoundaryCondition", {"Mnutable(1)"}},
        {"plane_frame", "FRAME.PO1", "FRAME.P61", "mnuBoundaryCondition", {"Mnutable(0)", "Mnutable(1)"}},
        {"plane_frame", "FRAME.PO1", "FRAME.PCF", "mnuLoads", {"Mnutable(0)", "Mnutable(1)"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.item);
        // the frame's beam editor first: it reads the frame's supports and loads
        open(copyExample("plane_frame", "FRAME.PO1", "source" + std::to_string(n)));
        NetEditorWindow* beams = openEditor("mnuBeamElement");
        ASSERT_NE(beams, nullptr);
        closeEditors();
        window_->CloseProject(false);
        settle();

        const fs::path header = copyExample(c.folder, c.header, "target" + std::to_string(n++));
        fs::remove(header.parent_path() / c.removed);
        open(header);
        user_->seen.clear();
        NetEditorWindow* e = openEditor(c.item);
        ASSERT_NE(e, nullptr);
        for (const char* t : c.tables) EXPECT_EQ(rowsShown(*e, t), 0) << t;
        closeEditors();  // the save question answered Yes
        EXPECT_EQ(editor(), nullptr) << user_->all();
        EXPECT_TRUE(errors().empty()) << user_->all();
        EXPECT_TRUE(fs::exists(header.parent_path() / c.removed)) << user_->all();

        e = openEditor(c.item);
        ASSERT_NE(e, nullptr);
        for (const char* t : c.tables) EXPECT_EQ(rowsShown(*e, t), 0) << "reopened " << t;
        closeEditors();
        EXPECT_TRUE(errors().empty()) << user_->all();
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace
