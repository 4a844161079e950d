// A drag that begins right after a click, driven through the program's start-up
// on the raft (24 x 16 squares of 0.5 m): the platform gives that press only as
// a double click, and the drag must still act as a drag. The element rectangle,
// the node rectangle and a selected node dragged to a new place, each begun by
// the second press of a double click; the moved node undone, redone, saved and
// found in the file read afresh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/codecs/fe_net_file.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_press_after_click_test"); }

using User = vorna_test::ScriptedUser;

struct World {
    double x, y;
};

class PressAfterClick : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_press_after_click", user_);
    }
    void TearDown() override { endShown(user_); }

    // A click at `first`, then at once a press at `from` dragged to `to`: the
    // press arrives as the double click, with no press event of its own.
    static void clickThenDrag(NetEditorWindow& e, World first, World from, World to) {
        const QPoint c = pixelOf(e, first.x, first.y), a = pixelOf(e, from.x, from.y), b = pixelOf(e, to.x, to.y);
        QTest::mouseMove(e.view(), c);
        QTest::mouseClick(e.view(), Qt::LeftButton, {}, c);
        QTest::mouseMove(e.view(), a);
        QTest::mouseDClick(e.view(), Qt::LeftButton, {}, a);
        for (int k = 1; k <= 4; ++k) QTest::mouseMove(e.view(), a + (b - a) * k / 4);
        QTest::mouseRelease(e.view(), Qt::LeftButton, {}, b);
        settle();
    }
    static bool inside(double v, double lo, double hi) { return v > lo && v < hi; }
    std::unique_ptr<User> user_;
};

// The rectangle toggles every element whose corners all lie in it; the click
// before it toggled the element under the click.
TEST_F(PressAfterClick, ElementRectangleAfterAClick) {
    open(copyExample("raft", "RAFT.PO1", "elements"));
    NetEditorWindow* e = openEditor("mnuMatrial");
    ASSERT_NE(e, nullptr) << user_->all();
    addCopiedElementGroup(*user_, *e);
    ASSERT_EQ(G::NElementGroup, 2) << user_->all();
    click(*e, "mnuElmentMark");
    ASSERT_EQ(Graphik::MouseState, 30);

    const World first{1.25, 1.25}, from{3.1, 2.1}, to{5.9, 3.9};
    clickThenDrag(*e, first, from, to);

    std::set<int32_t> expected, picked;
    for (int32_t el = 1; el <= G::NE; ++el) {
        const int corners = G::FElement[el].Type == ElementType::QuadrilateralElement ? 4 : 3;
        bool all = true;
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int k = 1; k <= corners; ++k) {
            const double x = G::XGriD[G::FElement[el].Node[k]], y = G::YGriD[G::FElement[el].Node[k]];
            all = all && inside(x, from.x, to.x) && inside(y, from.y, to.y);
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        const bool underClick = inside(first.x, minX, maxX) && inside(first.y, minY, maxY);
        if (all != underClick) expected.insert(el);
        if (el < int32_t(Graphik::SelectedElements.size()) && Graphik::SelectedElements[el]) picked.insert(el);
    }
    // 4 columns (x 3.5 .. 5.5) by 2 rows (y 2.5 .. 3.5), and the clicked one
    ASSERT_EQ(expected.size(), 9u);
    EXPECT_EQ(picked, expected);
    user_->order = {QMessageBox::No};
    closeEditors();
}

// In the net, the rectangle picks the nodes inside it; a click away from every
// node before it picks none.
TEST_F(PressAfterClick, NodeRectangleAfterAClick) {
    open(copyExample("raft", "RAFT.PO1", "nodes"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    click(*e, "mnuNodeMark");
    ASSERT_EQ(Graphik::MouseState, 8);

    const World from{3.1, 2.1}, to{5.9, 3.9};
    clickThenDrag(*e, {1.25, 1.25}, from, to);

    std::set<int32_t> expected, picked;
    for (int32_t i = 1; i <= G::Nk; ++i)
        if (inside(G::XGriD[i], from.x, to.x) && inside(G::YGriD[i], from.y, to.y)) expected.insert(i);
    for (size_t k = 1; k < Graphik::SelectedNodes.size(); ++k) picked.insert(Graphik::SelectedNodes[k]);
    ASSERT_EQ(expected.size(), 15u);  // x 3.5 .. 5.5 by y 2.5 .. 3.5
    EXPECT_EQ(picked, expected);
    user_->order = {QMessageBox::No};
    closeEditors();
}

// A node selected by the click and dragged at once by the second press moves
// to the release point as one undo step, and is saved there.
TEST_F(PressAfterClick, SelectedNodeDraggedByTheSecondPress) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "move");
    open(header);
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    user_->then("frmPlotPar", [](QWidget* d) {
        d->findChild<QRadioButton*>("OptSnap0")->click();
        d->findChild<QPushButton*>("CmdOK")->click();
    });
    click(*e, "mnuPlotPar");
    click(*e, "mnuNodeMark");
    int32_t node = 0;
    for (int32_t i = 1; i <= G::Nk; ++i)
        if (std::fabs(G::XGriD[i] - 5) < 1e-4 && std::fabs(G::YGriD[i] - 4) < 1e-4) node = i;
    ASSERT_GT(node, 0);
    const int16_t steps = BasDoAction::journal().UndoCount;

    clickThenDrag(*e, {5, 4}, {5, 4}, {5.3, 4.2});
    // the release point as the view's pixel gives it (hundredths of a metre)
    const Graphik::LongPoint release = e->toWorld(pixelOf(*e, 5.3, 4.2));
    EXPECT_NEAR(G::XGriD[node], release.x / 100.0, 1e-4);
    EXPECT_NEAR(G::YGriD[node], release.y / 100.0, 1e-4);
    EXPECT_NEAR(G::XGriD[node], 5.3, 0.05);
    EXPECT_NEAR(G::YGriD[node], 4.2, 0.05);
    EXPECT_EQ(BasDoAction::journal().UndoCount, steps + 1);
    const float x = G::XGriD[node], y = G::YGriD[node];

    click(*e, "mnuUndo");
    EXPECT_FLOAT_EQ(G::XGriD[node], 5.0f);
    EXPECT_FLOAT_EQ(G::YGriD[node], 4.0f);
    click(*e, "mnuRedo");
    EXPECT_FLOAT_EQ(G::XGriD[node], x);
    EXPECT_FLOAT_EQ(G::YGriD[node], y);
    user_->order = {QMessageBox::Yes, QMessageBox::Ok};
    click(*e, "mnuFileSave");
    EXPECT_FALSE(G::NetChanged) << user_->all();

    const kalfiles::FeNetData net = kalfiles::readFeNet((header.parent_path() / "RAFT.PL6").string());
    ASSERT_GE(net.nodes.size(), size_t(node));
    EXPECT_FLOAT_EQ(net.nodes[node - 1].X, x);
    EXPECT_FLOAT_EQ(net.nodes[node - 1].Y, y);
}

}  // namespace
