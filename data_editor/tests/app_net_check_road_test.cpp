// The net check on leaving a changed net, driven as a user does through the
// program's start-up on the raft: a node inserted beside another gives an
// element with a small angle; closing the editor lists that correction, which
// ticked and confirmed changes the net as one undo step; the corrected net is
// what the view shows when the save question comes (Cancel keeps the editor on
// it), Undo brings the net before the correction back, and a save keeps the
// corrected net for the reopened project. In every unit system and with
// formats "0".
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_net_check_road_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;
using vorna_test::UnitSystem;

// The corners of every element.
std::vector<int32_t> elementNodes() {
    std::vector<int32_t> v;
    for (int32_t e = 1; e <= G::NE; ++e)
        for (int k = 1; k <= 4; ++k) v.push_back(G::FElement[e].Node[k]);
    return v;
}

class NetCheckRoad : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_net_check_road", user_);
    }
    void TearDown() override { endShown(user_); }
    std::unique_ptr<User> user_;
};

TEST_F(NetCheckRoad, CorrectedNetIsShownUndoneAndSaved) {
    struct Case {
        UnitSystem u;
        bool coarse;
    };
    std::vector<Case> cases;
    for (const UnitSystem& u : vorna_test::unitSystems()) cases.push_back({u, false});
    cases.push_back({vorna_test::unitSystems().front(), true});
    const std::string smallAngle = "أحذف العناصر التي لها زاوية صغيرة";
    for (const Case& c : cases) {
        const UnitSystem& u = c.u;
        SCOPED_TRACE(std::string(u.name) + (c.coarse ? " formats 0" : ""));
        vorna_test::chooseUnits(*window_, u);
        if (c.coarse) {
            std::vector<std::pair<int, std::string>> formats;
            for (int entry = 0; entry < 16; ++entry) formats.emplace_back(entry, "0");
            vorna_test::chooseNumberFormats(*window_, formats);
        }
        const fs::path header = copyExample("raft", "RAFT.PO1", std::string("check_") + u.name + (c.coarse ? "0" : ""));
        open(header);
        NetEditorWindow* e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr) << user_->all();
        int n = 0;
        for (int i = 1; i <= G::Nk && !n; ++i)
            if (G::XGriD[i] == 2.5f && G::YGriD[i] == 2.5f) n = i;
        ASSERT_GT(n, 0);
        click(*e, "mnuEditNode(1)");
        mouse(*e, G::XGriD[n] + 0.012, G::YGriD[n] + 0.012);
        const int32_t nodes = G::Nk;
        const std::vector<int32_t> elements = elementNodes();
        const int16_t steps = BasDoAction::journal().UndoCount;

        std::vector<std::string> offered;
        user_->then("frmGroupList", [&](QWidget* w) {
            auto* list = w->findChild<QListWidget*>("LstGroup");
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i) {
                offered.push_back(plain(list->item(i)->text()));
                if (offered.back() == smallAngle) list->item(i)->setCheckState(Qt::Checked);
            }
            w->findChild<QPushButton*>("CmdOK")->click();
        });
        user_->order = {QMessageBox::Cancel};
        closeEditors();
        ASSERT_EQ(editor(), e) << "Cancel keeps the editor\n" << user_->all();
        ASSERT_NE(std::find(offered.begin(), offered.end(), smallAngle), offered.end()) << user_->all();
        const std::vector<int32_t> corrected = elementNodes();
        EXPECT_NE(corrected, elements);
        EXPECT_EQ(BasDoAction::journal().UndoCount, steps + 1);
        // the view shows the corrected net: a whole-page redraw draws nothing else
        const QImage shown = e->viewImage();
        click(*e, "mnuRedraw");
        EXPECT_TRUE(shown == e->viewImage()) << "the view still shows the net before the correction";

        click(*e, "mnuUndo");
        EXPECT_EQ(elementNodes(), elements);
        EXPECT_EQ(G::Nk, nodes);
        click(*e, "mnuRedo");
        EXPECT_EQ(elementNodes(), corrected);
        click(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        user_->order = {QMessageBox::Ok, QMessageBox::Yes};
        user_->confirm = true;  // the data that follow the changed net: all of them
        closeEditors();
        user_->confirm = false;
        EXPECT_EQ(editor(), nullptr) << user_->all();
        window_->CloseProject(false);
        settle();
        open(header);
        e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr) << user_->all();
        EXPECT_EQ(elementNodes(), corrected);
        user_->script.clear();
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace
