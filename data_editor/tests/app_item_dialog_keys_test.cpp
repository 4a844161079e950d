// The keys and the list of the single-item dialog, driven as a user does through
// the program's start-up on the raft: a point load placed by a click, its load
// typed in the unit shown and confirmed with Enter alone (row to row, then on
// OK); Esc leaves nothing; a column type left unchosen is refused as no number
// with the focus on the list. SI, centimetres, ft/in/kip and every format "0";
// undone, redone, saved and found again in the reopened project. The picture
// of each layout is shown or hidden as the user left it, also after a restart.
// The group dialog of picked elements cancelled drops the picks and their marks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QImage>
#include <QTableWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "common/dialogs/frm_grid_input.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/loads/slab_loads.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_item_dialog_keys_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;
using vorna_test::UnitSystem;

class ItemDialogKeys : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_item_dialog_keys", user_);
    }
    void TearDown() override { endShown(user_); }
    std::unique_ptr<User> user_;
};

TEST_F(ItemDialogKeys, EnterConfirmsEscLeavesNothingAndAnUnchosenListIsRefused) {
    struct Case {
        UnitSystem u;
        bool coarse;
    };
    std::vector<Case> cases;
    for (const UnitSystem& u : vorna_test::unitSystems()) cases.push_back({u, false});
    cases.push_back({vorna_test::unitSystems().back(), true});
    for (const Case& c : cases) {
        const UnitSystem& u = c.u;
        SCOPED_TRACE(std::string(u.name) + (c.coarse ? " formats 0" : ""));
        vorna_test::chooseUnits(*window_, u);
        if (c.coarse) {
            std::vector<std::pair<int, std::string>> formats;
            for (int entry = 0; entry < 16; ++entry) formats.emplace_back(entry, "0");
            vorna_test::chooseNumberFormats(*window_, formats);
        }
        const fs::path header = copyExample("raft", "RAFT.PO1", std::string("keys_") + u.name + (c.coarse ? "0" : ""));
        open(header);
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        const size_t before = BasLoad::SlabLoads.PointLoads.size();
        const int16_t steps = BasDoAction::journal().UndoCount;

        // Esc: the dialog closes, nothing is added or journaled
        bool escaped = false;
        user_->then("FrmInputData", [&](QWidget* w) {
            auto* d = qobject_cast<FrmInputData*>(w);
            ASSERT_NE(d, nullptr);
            d->TxtInputData[1]->setFocus();
            QTest::keyClicks(d->TxtInputData[1], "7");
            QTest::keyClick(d->TxtInputData[1], Qt::Key_Escape);
            escaped = !d->isVisible();
        });
        click(*e, "mnuAddLoad(0)");
        mouse(*e, 5.98, 3.03);
        EXPECT_TRUE(escaped) << user_->all();
        EXPECT_EQ(BasLoad::SlabLoads.PointLoads.size(), before);
        EXPECT_EQ(BasDoAction::journal().UndoCount, steps);

        // no column type chosen: refused as no number, titled with the row, the list focused;
        // then the list chosen and the load confirmed by Enter alone
        std::vector<std::string> refusals;
        bool listFocused = false, stayed = false, okFocused = false;
        user_->then("FrmInputData", [&](QWidget* w) {
            auto* d = qobject_cast<FrmInputData*>(w);
            ASSERT_NE(d, nullptr);
            ASSERT_FALSE(d->CmbInputData->isHidden());
            d->CmbInputData->setCurrentIndex(-1);
            user_->then("QMessageBox", [&](QWidget* m) {
                auto* box = qobject_cast<QMessageBox*>(m);
                refusals.push_back(plain(box->windowTitle()) + " | " + plain(box->text()));
                box->button(QMessageBox::Ok)->click();
            });
            d->CmdOK->click();
            stayed = d->isVisible();
            listFocused = d->focusWidget() == d->CmbInputData;
            d->CmbInputData->setCurrentIndex(0);
            d->TxtInputData[1]->setFocus();
            d->TxtInputData[1]->selectAll();
            QTest::keyClicks(d->TxtInputData[1], "100");
            for (int row : {1, 2, 3}) QTest::keyClick(d->TxtInputData[row], Qt::Key_Return);
            okFocused = d->focusWidget() == d->CmdOK;
            QTest::keyClick(d->CmdOK, Qt::Key_Return);
        });
        click(*e, "mnuAddLoad(0)");
        mouse(*e, 5.98, 3.03);
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(listFocused);
        EXPECT_EQ(refusals, (std::vector<std::string>{"نماذج الأعمدة | '' ليس قيمة عددية."})) << user_->all();
        EXPECT_TRUE(okFocused);
        ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), before + 1) << user_->all();
        const double p = 100 / u.force1PerKilonewton;
        EXPECT_NEAR(BasLoad::SlabLoads.PointLoads.back().P, p, 1e-5 * p);
        EXPECT_EQ(BasDoAction::journal().UndoCount, steps + 1);
        user_->script.clear();

        click(*e, "mnuUndo");
        EXPECT_EQ(BasLoad::SlabLoads.PointLoads.size(), before);
        click(*e, "mnuRedo");
        ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), before + 1);
        click(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        closeEditors();
        window_->CloseProject(false);
        settle();
        open(header);
        e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), before + 1);
        EXPECT_NEAR(BasLoad::SlabLoads.PointLoads.back().P, p, 1e-5 * p);
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

// Less on the point-load dialog, the moment dialog left as it is: each reopens so,
// also after a restart, under the program's title and the input kind.
TEST_F(ItemDialogKeys, PictureShownOrHiddenPerLayoutAsLeftAlsoAfterARestart) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "more_less");
    // the picture of the dialog the mode opens, after `toggle` clicks of More/Less, then Cancel
    auto shown = [&](const char* mode, int toggles) {
        std::vector<bool> pictures;
        std::string caption;
        open(header);
        NetEditorWindow* e = openEditor("mnuLoads");
        EXPECT_NE(e, nullptr) << user_->all();
        if (!e) return std::pair{pictures, caption};
        user_->then("FrmInputData", [&](QWidget* w) {
            auto* d = qobject_cast<FrmInputData*>(w);
            ASSERT_NE(d, nullptr);
            pictures.push_back(d->PctInput->isVisibleTo(d));
            for (int i = 0; i < toggles; ++i) {
                d->CmdMoreLess->click();
                pictures.push_back(d->PctInput->isVisibleTo(d));
            }
            caption = plain(d->CmdMoreLess->text());
            d->CmdCancel->click();
        });
        click(*e, mode);
        mouse(*e, 5.98, 3.03);
        user_->script.clear();
        closeEditors();
        window_->CloseProject(false);
        settle();
        return std::pair{pictures, caption};
    };
    EXPECT_EQ(shown("mnuAddLoad(0)", 1), std::pair(std::vector<bool>{true, false}, std::string("أكثر >>")));
    EXPECT_EQ(shown("mnuAddLoad(1)", 0), std::pair(std::vector<bool>{true}, std::string("<< أقل")));
    EXPECT_EQ(ClsKalder::GetPrivateSettingText(QCoreApplication::applicationName().toStdString(), "10", "More State", "?"),
              "False");
    // restarted
    closeSubWindows();
    window_.reset();
    startProgram();
    showWindow();
    EXPECT_EQ(shown("mnuAddLoad(0)", 1), std::pair(std::vector<bool>{false, true}, std::string("<< أقل")));
    EXPECT_EQ(shown("mnuAddLoad(1)", 0), std::pair(std::vector<bool>{true}, std::string("<< أقل")));
    closeSubWindows();
    window_.reset();
    startProgram();
    showWindow();
    EXPECT_EQ(shown("mnuAddLoad(0)", 0), std::pair(std::vector<bool>{true}, std::string("<< أقل")));
}

TEST_F(ItemDialogKeys, CancelledElementGroupDialogDropsThePicksAndTheirMarks) {
    open(copyExample("raft", "RAFT.PO1", "element_picks"));
    NetEditorWindow* e = openEditor("mnuMatrial");
    ASSERT_NE(e, nullptr) << user_->all();
    addCopiedElementGroup(*user_, *e);
    ASSERT_EQ(G::NElementGroup, 2) << user_->all();
    click(*e, "mnuElmentMark");
    ASSERT_EQ(Graphik::MouseState, 30) << user_->all();
    const QImage unpicked = e->viewImage();
    // the first element, at its corners' centre
    double x = 0, y = 0;
    const int corners = G::FElement[1].Type == ElementType::QuadrilateralElement ? 4 : 3;
    for (int k = 1; k <= corners; ++k) x += G::XGriD[G::FElement[1].Node[k]], y += G::YGriD[G::FElement[1].Node[k]];
    mouse(*e, x / corners, y / corners);
    ASSERT_TRUE(Graphik::SelectedElements.at(1)) << user_->all();
    EXPECT_FALSE(e->viewImage() == unpicked) << "the pick is marked";
    bool shown = false;
    user_->then("FrmInputData", [&](QWidget* w) {
        shown = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    const int16_t steps = BasDoAction::journal().UndoCount;
    click(*e, "mnuElementData");
    EXPECT_TRUE(shown) << user_->all();
    EXPECT_FALSE(Graphik::SelectedElements.at(1));
    EXPECT_EQ(BasDoAction::journal().UndoCount, steps);
    EXPECT_TRUE(e->viewImage() == unpicked) << "the mark of a dropped pick stays drawn";
    user_->script.clear();
    user_->order = {QMessageBox::No};
    closeEditors();
    window_->CloseProject(false);
    settle();
}

}  // namespace
