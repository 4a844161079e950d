// A boring given to picked nodes by hand, driven as a user does through the
// program's start-up on the sprung raft: without a picked node the command
// warns as every command on picked nodes does and records nothing; with one,
// the single-item dialog lists the borings, the choice confirmed by Enter is
// the node's boring, one undo step, saved and found again after reopening.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_boring_by_hand_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;

class BoringByHand : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_boring_by_hand", user_);
    }
    void TearDown() override { endShown(user_); }
    std::unique_ptr<User> user_;
};

// The boring given to the node by hand, 0 for none.
int32_t boringOf(int32_t node) {
    const auto& z = G::BoringZones;
    for (int32_t i = 1; i <= z.ConstantNodeCount && i < int32_t(z.ConstantNode.size()); ++i)
        if (z.ConstantNode[i] == node) return z.ConstantBoring[i];
    return 0;
}

TEST_F(BoringByHand, NothingPickedWarnsAPickedNodeTakesTheBoringChosen) {
    const fs::path header = copyExample("sprung_raft", "SPRUNG.PO1");
    open(header);
    NetEditorWindow* e = openEditor("mnuArrangementOfBoring");
    ASSERT_NE(e, nullptr) << user_->all();
    click(*e, "mnuBoringField(2)");
    click(*e, "mnuNodeMark");
    ASSERT_EQ(Graphik::MouseState, 8) << user_->all();
    const int16_t steps = BasDoAction::journal().UndoCount;

    std::vector<std::string> warnings;
    user_->then("QMessageBox", [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        warnings.push_back(plain(box->windowTitle()) + " | " + plain(box->text()));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->button(QMessageBox::Ok)->click();
    });
    click(*e, "MnuBoringZone(2)");
    EXPECT_EQ(warnings, (std::vector<std::string>{"مناطق الجسات | لا توجد عقد تم تحديدها!"})) << user_->all();
    EXPECT_EQ(BasDoAction::journal().UndoCount, steps);
    user_->script.clear();

    // a node of another boring than the last
    const int32_t borings = G::BoringZones.NB;
    ASSERT_GE(borings, 2);
    int32_t node = 0;
    for (int32_t i = 1; i <= G::Nk && !node; ++i)
        if (boringOf(i) != borings) node = i;
    ASSERT_GT(node, 0);
    const int32_t before = boringOf(node);
    mouse(*e, G::XGriD[node], G::YGriD[node]);
    ASSERT_EQ(Graphik::SelectedNodes.size(), 2u) << user_->all();
    std::vector<std::string> shown;
    user_->then("FrmInputData", [&](QWidget* w) {
        auto* d = qobject_cast<FrmInputData*>(w);
        ASSERT_NE(d, nullptr);
        shown = {plain(d->windowTitle()), plain(d->LblInputData[0]->text()), std::to_string(d->CmbInputData->count())};
        d->CmbInputData->setCurrentIndex(d->CmbInputData->count() - 1);
        d->CmdOK->setFocus();
        QTest::keyClick(d->CmdOK, Qt::Key_Return);
    });
    click(*e, "MnuBoringZone(2)");
    EXPECT_EQ(shown, (std::vector<std::string>{"مناطق الجسات", "المنطقة تابعة للجسة رقم", std::to_string(borings)}))
        << user_->all();
    EXPECT_EQ(boringOf(node), borings);
    EXPECT_EQ(BasDoAction::journal().UndoCount, steps + 1);
    click(*e, "mnuUndo");
    EXPECT_EQ(boringOf(node), before);
    click(*e, "mnuRedo");
    EXPECT_EQ(boringOf(node), borings);
    click(*e, "mnuFileSave");
    EXPECT_FALSE(G::NetChanged);
    closeEditors();
    window_->CloseProject(false);
    settle();
    open(header);
    e = openEditor("mnuArrangementOfBoring");
    ASSERT_NE(e, nullptr) << user_->all();
    EXPECT_EQ(boringOf(node), borings);
    closeEditors();
    window_->CloseProject(false);
    settle();
}

}  // namespace
