// The data given to picked nodes through the single-item dialog, driven as a
// user does through the program's start-up: captions, labels and units of the
// dialog, Enter from row to row and on to OK, values typed in the unit shown
// (SI, centimetres, ft/in/kip, every number format "0") stored in kN and m,
// undone, redone, saved and found again in a reopened project; the delete
// command removes them after its question; nothing picked gives a warning.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QMainWindow>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/codecs/support_files.h"
#include "files/loads/frame_loads.h"
#include "platform/core/vb_number.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

// SetUp calls this before startShown, since Qt needs its application object to exist before a
// widget is made.
QApplication& app() { return vorna_test::testApplication("app_node_dialog_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;
using vorna_test::UnitSystem;

// Drops the first and last byte, so "[m]" gives "m". The brackets take one byte each, so Arabic
// text between them stays whole. The string must not be empty: substr throws when the start lies
// past the end.
std::string inner(const std::string& s) { return s.substr(1, s.size() - 2); }

// Fixture that starts the program for a test and ends it again. The driving base supplies window_,
// open, openEditor, click and mouse; user_ answers the dialogs and message boxes that those calls
// bring up.
class NodeDialog : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_node_dialog", user_);
    }
    void TearDown() override { endShown(user_); }
    // Handed to startShown and endShown. The tests dereference it straight after SetUp, so it has
    // to be set by then.
    std::unique_ptr<User> user_;
};

// Returns a copy of the first load at the node, so the result stays usable after undo or reopening
// has changed the list. An empty optional means that the node has no load.
std::optional<kalfiles::NodalLoad> loadAt(const kalfiles::FrameLoads& l, int node) {
    for (const auto& n : l.NodalLoads)
        if (n.NodalLoadNode == node) return n;
    return std::nullopt;
}

// Pv 2.5 and M 1.25 typed in the units shown at a beam end of the plane frame
// without a load: stored in kN and kN.m as typed (a coarse format does not
// round them), one undo step, saved in ".PCF" and read again on reopening.
TEST_F(NodeDialog, NodalLoadTypedInTheUnitShownIsKeptThroughSaveAndReopen) {
    struct Case {
        UnitSystem u;
        bool coarse;
    };
    std::vector<Case> cases;
    for (const UnitSystem& u : vorna_test::unitSystems()) cases.push_back({u, false});
    // The coarse cases stand last because the loop sets the formats to "0" and does not itself set
    // them back for a later case.
    cases.push_back({vorna_test::unitSystems().back(), true});
    cases.push_back({vorna_test::unitSystems().front(), true});
    for (const Case& c : cases) {
        const UnitSystem& u = c.u;
        SCOPED_TRACE(std::string(u.name) + (c.coarse ? " formats 0" : ""));
        vorna_test::chooseUnits(*window_, u);
        if (c.coarse) {
            std::vector<std::pair<int, std::string>> formats;
            for (int entry = 0; entry < 16; ++entry) formats.emplace_back(entry, "0");
            vorna_test::chooseNumberFormats(*window_, formats);
        }
        // Kip is the force label when force1 is 3, otherwise kN. The moment label is put together
        // from the force and length labels without their brackets, as "[force.length]".
        const std::string force = u.force1 == 3 ? "[ك رطل]" : "[كن]";
        const std::string moment = "[" + inner(force) + "." + inner(u.length1Symbol) + "]";
        // The first and last unit systems run twice, so the added "0" gives their coarse runs a
        // name of their own.
        const fs::path header =
            copyExample("plane_frame", "FRAME.PO1", std::string("loads_") + u.name + (c.coarse ? "0" : ""));
        open(header);
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_EQ(e->dataKind(), Graphik::LoadPlaneFrame);
        // a beam end without a nodal load
        int node = 0;
        // Walks the beams from 1 and takes the first end that has no load. The inner test of node
        // stops the second end of that beam from replacing the first; node stays 0 if every end is
        // loaded, which the assertion below catches.
        for (int b = 1; b <= G::NEGrid && !node; ++b)
            for (int n : {G::NodeStart[b], G::NodeEnd[b]})
                if (!node && !loadAt(BasLoad::FrameLoads, n)) node = n;
        ASSERT_GT(node, 0);
        const size_t before = BasLoad::FrameLoads.NodalLoads.size();

        bool shown = false;
        // Only queued here: the function runs while a later click has the dialog open. An ASSERT
        // in it leaves just this function, not the test, so shown is checked again after the
        // click.
        user_->then("FrmInputData", [&](QWidget* w) {
            auto* d = qobject_cast<FrmInputData*>(w);
            ASSERT_NE(d, nullptr);
            shown = true;
            EXPECT_EQ(plain(d->windowTitle()), "أحمال عقدية");
            EXPECT_EQ(plain(d->FraInputData->title()), "أحمال عقدية");
            std::vector<std::string> labels, units, values;
            for (size_t i = 0; i < d->TxtInputData.size(); ++i) {
                // Rows that the dialog hides are skipped, so the three lists hold just the rows
                // offered for this kind of load.
                if (!d->LblInputData[i]->isVisibleTo(d)) continue;
                labels.push_back(plain(d->LblInputData[i]->text()));
                units.push_back(plain(d->LblInputUnit[i]->text()));
                values.push_back(plain(d->TxtInputData[i]->text()));
            }
            EXPECT_EQ(labels, (std::vector<std::string>{"الحمل Pv", "الحمل Ph", "عزم M"}));
            EXPECT_EQ(units, (std::vector<std::string>{force, force, moment}));
            // zero by the loads format ("0.0", or the coarse "0")
            const std::string zero = c.coarse ? "0" : "0.0";
            EXPECT_EQ(values, (std::vector<std::string>{zero, zero, zero}));
            EXPECT_EQ(plain(d->CmdOK->text()), "&نعم");
            EXPECT_EQ(plain(d->CmdCancel->text()), "&إلغاء الأمر");
            // Enter: row to row, then OK
            d->TxtInputData[0]->setFocus();
            // Selecting the text first makes the typed digits replace the shown zero instead of
            // being added to it.
            d->TxtInputData[0]->selectAll();
            QTest::keyClicks(d->TxtInputData[0], "2.5");
            QTest::keyClick(d->TxtInputData[0], Qt::Key_Return);
            EXPECT_TRUE(d->TxtInputData[1]->hasFocus());
            // The second row is passed with Enter and nothing typed, so its zero has to come out
            // as a stored NodalForceH of 0.
            QTest::keyClick(d->TxtInputData[1], Qt::Key_Return);
            EXPECT_TRUE(d->TxtInputData[2]->hasFocus());
            d->TxtInputData[2]->selectAll();
            QTest::keyClicks(d->TxtInputData[2], "1.25");
            QTest::keyClick(d->TxtInputData[2], Qt::Key_Return);
            // Enter in the last row moves the focus to OK but does not press it, so the click
            // below is what accepts the values.
            EXPECT_TRUE(d->CmdOK->hasFocus());
            d->CmdOK->click();
        });
        click(*e, "mnuNodeMark");
        // nothing picked: the warning, no dialog, nothing journaled
        const size_t seen = user_->seen.size();
        const int16_t steps = BasDoAction::journal().UndoCount;
        click(*e, "mnuEditNode(1)");
        EXPECT_FALSE(shown);
        ASSERT_EQ(user_->seen.size(), seen + 1) << user_->all();
        // titled by the data kind, as the same command by mouse
        EXPECT_NE(user_->seen.back().find("لا توجد عقد تم تحديدها!"), std::string::npos) << user_->all();
        EXPECT_NE(user_->seen.back().find("'" + plain(QString::fromStdString(e->title())) + "'"), std::string::npos)
            << user_->all();
        EXPECT_EQ(BasDoAction::journal().UndoCount, steps);
        mouse(*e, G::XGriD[node], G::YGriD[node]);
        // One picked node makes the list two long, so it holds one entry besides the picked node.
        ASSERT_EQ(Graphik::SelectedNodes.size(), 2u) << user_->all();
        click(*e, "mnuEditNode(1)");
        EXPECT_TRUE(shown) << user_->all();
        // The three values of the dialog count as one step, so a single undo takes the whole load
        // back.
        EXPECT_EQ(BasDoAction::journal().UndoCount, steps + 1);
        // Removes a dialog function that was not used. It refers to locals of this pass and must
        // not run in a later one.
        user_->script.clear();
        // The factors turn kN and m into the shown units, so dividing by them goes back. With kip
        // and ft, 2.5 becomes about 11.12 kN and 1.25 about 1.695 kN.m; with a length factor of
        // 100, a moment of 1.25 becomes 0.0125 kN.m.
        const double pv = 2.5 / u.force1PerKilonewton, m = 1.25 / (u.force1PerKilonewton * u.length1PerMetre);
        auto found = loadAt(BasLoad::FrameLoads, node);
        ASSERT_TRUE(found) << user_->all();
        // The tolerance is a fraction of the value, so small and large results are checked equally
        // strictly.
        EXPECT_NEAR(found->NodalForceV, pv, 1e-5 * pv);
        EXPECT_FLOAT_EQ(found->NodalForceH, 0.f);
        EXPECT_NEAR(found->NodalMoment, m, 1e-5 * m);
        EXPECT_EQ(BasLoad::FrameLoads.NodalLoads.size(), before + 1);
        EXPECT_EQ(plain(window_->statusBar()->currentMessage()), "تم الأنتهاء من تعريف الأحمال");
        click(*e, "mnuUndo");
        // Undo has to take the entry out of the list, not leave one with zero values.
        EXPECT_FALSE(loadAt(BasLoad::FrameLoads, node));
        click(*e, "mnuRedo");
        ASSERT_TRUE(loadAt(BasLoad::FrameLoads, node));
        click(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        // Reads the file directly, so the units on disk are checked apart from what the editor
        // holds in memory.
        const auto saved = loadAt(kalfiles::readFrameLoads((header.parent_path() / "FRAME.PCF").string()), node);
        ASSERT_TRUE(saved);
        EXPECT_NEAR(saved->NodalForceV, pv, 1e-5 * pv);
        EXPECT_NEAR(saved->NodalMoment, m, 1e-5 * m);
        // Editors and project are closed so that the load found below comes from the file. The
        // pointer e must not be used again until it is set anew.
        closeEditors();
        window_->CloseProject(false);
        settle();

        // reopened: found again, then deleted after the question (No keeps it)
        open(header);
        e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        found = loadAt(BasLoad::FrameLoads, node);
        ASSERT_TRUE(found) << user_->all();
        EXPECT_NEAR(found->NodalForceV, pv, 1e-5 * pv);
        // No comes first, as it has to leave both the load and the picked node for the Yes pass to
        // work on.
        for (bool yes : {false, true}) {
            SCOPED_TRACE(yes ? "Yes" : "No");
            // A single answer, given to the question that the delete command asks.
            user_->order = {yes ? QMessageBox::Yes : QMessageBox::No};
            // No keeps the picked node for the next command
            if (!yes) {
                click(*e, "mnuNodeMark");
                mouse(*e, G::XGriD[node], G::YGriD[node]);
            }
            ASSERT_EQ(Graphik::SelectedNodes.size(), 2u) << user_->all();
            click(*e, "mnuEditNode(0)");
            EXPECT_EQ(bool(loadAt(BasLoad::FrameLoads, node)), !yes) << user_->all();
        }
        // Replaces the single answer before closing, because the deletion has not been saved at
        // this point.
        user_->order = {QMessageBox::Ok, QMessageBox::Yes};
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

// A slab support at a free node of the slab floor: w 0.5 typed in the small length unit
// (cm, in) is stored in cm, "f" is taken as free "F"; saved in ".P31" and
// found again on reopening; free conditions given again remove it.
TEST_F(NodeDialog, SlabSupportDisplacementInTheSmallLengthUnitIsKept) {
    struct Case {
        UnitSystem u;
        bool coarse;
        const char* smallUnit;
        double cmPerSmall;
    };
    const auto& all = vorna_test::unitSystems();
    // The two centimetre entries have a factor of 1. The coarse run uses inches and stands last,
    // as this loop does not set the formats back either.
    const std::vector<Case> cases = {{all[0], false, "[سم]", 1},
                                     {all[1], false, "[سم]", 1},
                                     {all[2], false, "[بوصة]", 2.54},
                                     {all[2], true, "[بوصة]", 2.54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.u.name) + (c.coarse ? " formats 0" : ""));
        vorna_test::chooseUnits(*window_, c.u);
        if (c.coarse) {
            std::vector<std::pair<int, std::string>> formats;
            for (int entry = 0; entry < 16; ++entry) formats.emplace_back(entry, "0");
            vorna_test::chooseNumberFormats(*window_, formats);
        }
        const fs::path header =
            copyExample("slab_floor", "FLOOR.PO1", std::string("supports_") + c.u.name + (c.coarse ? "0" : ""));
        open(header);
        NetEditorWindow* e = openEditor("mnuBoundaryCondition");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_EQ(e->dataKind(), Graphik::EditBoundary);
        const int32_t before = G::SupportData.NSupport;
        ASSERT_GT(before, 0);
        // the first node without a support
        auto entryOf = [](int32_t n) {
            // Entries count from 1, so 0 is free to mean "no support" and the result also serves
            // as a yes or no. The global data is read at each call, so the answer follows undo,
            // redo and reopening.
            for (int32_t i = 1; i <= G::SupportData.NSupport; ++i)
                if (G::SupportData.SupportNode[i] == n) return i;
            return 0;
        };
        // Stops at the first node without a support. If there is none, node ends at Nk + 1 and the
        // assertion fails.
        int32_t node = 1;
        while (node <= G::Nk && entryOf(node)) ++node;
        ASSERT_LE(node, G::Nk);
        // The second pass needs the first: it frees the support that was given, saved and read
        // again.
        for (bool give : {true, false}) {
            SCOPED_TRACE(give ? "given" : "freed");
            bool shown = false;
            user_->then("FrmInputData", [&](QWidget* w) {
                auto* d = qobject_cast<FrmInputData*>(w);
                ASSERT_NE(d, nullptr);
                shown = true;
                EXPECT_EQ(plain(d->windowTitle()), "ركائز/ شروط حدية");
                EXPECT_EQ(plain(d->FraInputData->title()), "قيود العقد");
                std::vector<std::string> labels, units;
                for (size_t i = 0; i < d->TxtInputData.size(); ++i) {
                    labels.push_back(plain(d->LblInputData[i]->text()));
                    units.push_back(plain(d->LblInputUnit[i]->text()));
                }
                EXPECT_EQ(labels, (std::vector<std::string>{"نماذج الأعمدة", "ازاحة w", "دوران Theta x", "دوران Theta y"}));
                EXPECT_EQ(units, (std::vector<std::string>{"[ـ]", c.smallUnit, "[دائري]", "[دائري]"}));
                EXPECT_FALSE(d->CmbInputData->isHidden());
                EXPECT_EQ(plain(d->CmbInputData->currentText()), "1");
                // "F" is expected in both passes, so also for a node that already has its w of
                // 0.5: the dialog starts from free conditions, not from the values stored at the
                // node.
                EXPECT_EQ(plain(d->TxtInputData[1]->text()), "F");
                d->TxtInputData[1]->selectAll();
                // The first pass gives w a value and types a small "f" for the rotation; the
                // second types "F" in both boxes, which leaves the node free in every direction.
                QTest::keyClicks(d->TxtInputData[1], give ? "0.5" : "F");
                d->TxtInputData[2]->selectAll();
                QTest::keyClicks(d->TxtInputData[2], give ? "f" : "F");
                d->CmdOK->click();
            });
            click(*e, "mnuNodeMark");
            mouse(*e, G::XGriD[node], G::YGriD[node]);
            ASSERT_EQ(Graphik::SelectedNodes.size(), 2u) << user_->all();
            click(*e, "mnuEditNode(1)");
            EXPECT_TRUE(shown) << user_->all();
            user_->script.clear();
            EXPECT_EQ(plain(window_->statusBar()->currentMessage()), "تم الأنتهاء من تعريف الركائز والشروط الحدية");
            // With nothing held, the entry itself goes and the count returns to its first value.
            // The pass ends here, and the closing after the loop serves it.
            if (!give) {
                EXPECT_EQ(G::SupportData.NSupport, before);
                EXPECT_EQ(entryOf(node), 0);
                break;
            }
            ASSERT_EQ(G::SupportData.NSupport, before + 1);
            // A new support is appended, so the checks below find it at before + 1.
            ASSERT_EQ(entryOf(node), before + 1);
            // The displacement is kept as text because it may also be "F", so it is parsed before
            // the comparison. Typed 0.5 gives 0.5 cm, or 0.5 x 2.54 = 1.27 cm in inches.
            const auto w = plat::vbParseNumber(G::SupportData.SupportW[before + 1]);
            ASSERT_TRUE(w) << G::SupportData.SupportW[before + 1];
            EXPECT_NEAR(*w, 0.5 * c.cmPerSmall, 1e-6);
            EXPECT_EQ(G::SupportData.SupportThetaX[before + 1], "F");
            click(*e, "mnuUndo");
            EXPECT_EQ(G::SupportData.NSupport, before);
            click(*e, "mnuRedo");
            ASSERT_EQ(G::SupportData.NSupport, before + 1);
            click(*e, "mnuFileSave");
            EXPECT_FALSE(G::NetChanged);
            const auto saved = kalfiles::readSupports((header.parent_path() / "FLOOR.P31").string(),
                                                      kalfiles::SupportVariant::Slab);
            // The list read from the file counts from 0, so back() is the entry that the global
            // data holds at before + 1.
            ASSERT_EQ(saved.supports.size(), size_t(before) + 1);
            EXPECT_EQ(saved.supports.back().node, node);
            // Text that is not a number becomes -1 and fails the comparison, where reading an
            // empty optional would be undefined.
            EXPECT_NEAR(plat::vbParseNumber(saved.supports.back().w).value_or(-1), 0.5 * c.cmPerSmall, 1e-6);
            EXPECT_EQ(saved.supports.back().thetaX, "F");
            closeEditors();
            window_->CloseProject(false);
            settle();
            open(header);
            // The old editor was closed with the project, so the second pass has to work through
            // this new pointer.
            e = openEditor("mnuBoundaryCondition");
            ASSERT_NE(e, nullptr) << user_->all();
            ASSERT_EQ(entryOf(node), before + 1) << user_->all();
            EXPECT_NEAR(plat::vbParseNumber(G::SupportData.SupportW[before + 1]).value_or(-1), 0.5 * c.cmPerSmall, 1e-6);
        }
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace
