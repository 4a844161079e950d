// What the data editor writes, its readers read back, whatever the way in:
// driven as a user does through the program's start-up on copies of the
// example projects, in SI, centimetres, ft/in/kip and every number format "0".
// A spring constant below 0 in the single-item dialog of picked nodes, a point
// load beyond any load placed by the mouse, a pile stress beyond the pile
// file's range, a pile material without stiffness and a second pile on a node
// are refused before anything is stored, with the range in the unit shown and
// the item named; what is taken is saved and read back by a fresh read of the
// file, and no other entry of the file is lost. The tables keep a value typed
// into a cell however the cell is left (a click on another cell, Tab, Return,
// OK), and an empty cell of a column with a default takes it. A limit-depth
// file the reader refuses shows what was read, and Save without an edit keeps
// the file byte for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/support_files.h"
#include "files/codecs/value_ranges.h"
#include "files/loads/slab_loads.h"
#include "program_common/units/bas_units.h"
#include "testing/file_bytes.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_written_read_back_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;
using vorna_test::UnitSystem;

std::string text(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}
// A value beyond a range as a user types it into a box of nine characters.
std::string shortText(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.3g", v);
    return b;
}

// The unit systems, then SI with every number format "0".
struct UnitCase {
    UnitSystem u;
    bool coarse;
    std::string name() const { return std::string(u.name) + (coarse ? " formats 0" : ""); }
};
std::vector<UnitCase> unitCases() {
    std::vector<UnitCase> c;
    for (const UnitSystem& u : vorna_test::unitSystems()) c.push_back({u, false});
    c.push_back({vorna_test::unitSystems().front(), true});
    return c;
}

class WrittenReadBack : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_written_read_back", user_);
    }
    void TearDown() override { endShown(user_); }
    void choose(const UnitCase& c) {
        vorna_test::chooseUnits(*window_, c.u);
        std::vector<std::pair<int, std::string>> formats;
        for (int entry = 0; entry < 16; ++entry) formats.emplace_back(entry, c.coarse ? "0" : "");
        if (c.coarse) vorna_test::chooseNumberFormats(*window_, formats);
    }
    void closeProject() {
        G::NetChanged = false;
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
    // The texts of the messages shown since `from`.
    std::string said(size_t from) const {
        std::string s;
        for (size_t i = from; i < user_->texts.size(); ++i) s += user_->texts[i] + "\n";
        return s;
    }
    static void type(QLineEdit* e, const std::string& t) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromStdString(t));
    }
    // Keys typed into a cell of the table: the first opens the box over it, the rest go into the box.
    static void typeIntoCell(FrmGridInput* d, int r, int c, const QString& keys) {
        FlexGrid(d->GrdInput).setCurrent(r, c);
        d->GrdInput->setFocus();
        QTest::keyClick(d->GrdInput, keys.at(0).toLatin1());
        QTest::keyClicks(d->txtInput, keys.mid(1));
    }
    // A node of the net at (x, y) [m].
    static int nodeAt(double x, double y) {
        for (int i = 1; i <= G::Nk; ++i)
            if (std::fabs(G::XGriD[i] - x) < 1e-4 && std::fabs(G::YGriD[i] - y) < 1e-4) return i;
        return 0;
    }
    std::unique_ptr<User> user_;
    int copies_ = 0;  // the project copies made
};

// A spring picked on a free node of the sprung raft: kz below 0 is refused at
// OK with the spring range in the unit shown, the dialog stays and nothing is
// stored or journaled; the value corrected is one undo step, and after Save a
// fresh read of ".P35" holds the project's four springs and the new one.
TEST_F(WrittenReadBack, ASpringBelowZeroIsRefusedByTheItemDialogAndAddingOneKeepsTheOthers) {
    for (const UnitCase& c : unitCases()) {
        SCOPED_TRACE(c.name());
        choose(c);
        const fs::path header = copyExample("sprung_raft", "SPRUNG.PO1", "springs_" + std::to_string(++copies_));
        const fs::path p35 = header.parent_path() / "SPRUNG.P35";
        open(header);
        NetEditorWindow* e = openEditor("MnuSpringSupport");
        ASSERT_NE(e, nullptr) << user_->all();
        const kalfiles::SpringFileData before = kalfiles::readSprings(p35.string(), kalfiles::SupportVariant::Slab, G::Nk);
        ASSERT_EQ(before.springs.size(), 4u);
        ASSERT_EQ(G::SpringSupportData.NSpring, 4);
        const int node = nodeAt(6, 4);  // inside the raft, without a spring
        ASSERT_GT(node, 0);
        const double f = BasUnits::GetResultUnitFactor(BasUnits::kResultForcePerLength);
        const std::string unit = BasUnits::GetResultUnitSymbol(BasUnits::kResultForcePerLength);
        const int16_t steps = BasDoAction::journal().UndoCount;
        std::string refusal;
        bool stayed = false, storedWhileOpen = true;
        size_t told = 0;
        user_->then("FrmInputData", [&](QWidget* w) {
            auto* d = qobject_cast<FrmInputData*>(w);
            ASSERT_NE(d, nullptr);
            ASSERT_GE(d->TxtInputData.size(), 2u);
            told = user_->texts.size();
            type(d->TxtInputData[1], shortText(-5000 * f));
            d->CmdOK->click();
            refusal = said(told);
            stayed = d->isVisible();
            storedWhileOpen = G::SpringSupportData.NSpring != 4 || BasDoAction::journal().UndoCount != steps;
            type(d->TxtInputData[1], QString::number(42000 * f, 'g', 8).toStdString());
            QTest::keyClick(d->TxtInputData[1], Qt::Key_Return);
            d->CmdOK->click();
        });
        click(*e, "mnuNodeMark");
        mouse(*e, 6, 4);
        click(*e, "mnuEditNode(1)");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        user_->script.clear();
        EXPECT_TRUE(stayed);
        EXPECT_FALSE(storedWhileOpen);
        EXPECT_NE(refusal.find("ياي رأسي kz"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(kalfiles::ranges::kSpring.text(f, unit)), std::string::npos) << refusal;
        ASSERT_EQ(G::SpringSupportData.NSpring, 5) << user_->all();
        EXPECT_EQ(G::SpringSupportData.SpringNode[5], node);
        EXPECT_NEAR(G::SpringSupportData.SpringVertical[5], 42000, 42000 * 1e-5);
        EXPECT_EQ(BasDoAction::journal().UndoCount, steps + 1);
        click(*e, "mnuUndo");
        EXPECT_EQ(G::SpringSupportData.NSpring, 4) << user_->all();
        click(*e, "mnuRedo");
        EXPECT_EQ(G::SpringSupportData.NSpring, 5);
        click(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged) << user_->all();
        const kalfiles::SpringFileData after = kalfiles::readSprings(p35.string(), kalfiles::SupportVariant::Slab, G::Nk);
        ASSERT_EQ(after.springs.size(), 5u);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(after.springs[k], before.springs[k]) << k;
        EXPECT_EQ(after.springs[4].node, node);
        EXPECT_NEAR(after.springs[4].vertical, 42000, 42000 * 1e-5);
        closeProject();
        // opened again: the editor shows all five
        open(header);
        e = openEditor("MnuSpringSupport");
        ASSERT_NE(e, nullptr) << user_->all();
        EXPECT_EQ(G::SpringSupportData.NSpring, 5) << user_->all();
        closeProject();
    }
}

// A spring of the plane frame picked on its first node: kh below 0 is refused
// with the spring range in the unit shown; corrected it is stored, and the
// ".P81" written by Save is read back by a fresh read.
TEST_F(WrittenReadBack, AFrameSpringBelowZeroIsRefusedByTheItemDialog) {
    for (const UnitCase& c : unitCases()) {
        SCOPED_TRACE(c.name());
        choose(c);
        const fs::path header = copyExample("plane_frame", "FRAME.PO1", "frame_springs_" + std::to_string(++copies_));
        const fs::path p81 = header.parent_path() / "FRAME.P81";
        open(header);
        NetEditorWindow* e = openEditor("MnuSpringSupport");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_EQ(G::SpringSupportData.NSpring, 0);
        const double f = BasUnits::GetResultUnitFactor(BasUnits::kResultForcePerLength);
        const std::string unit = BasUnits::GetResultUnitSymbol(BasUnits::kResultForcePerLength);
        std::string refusal;
        bool stayed = false;
        user_->then("FrmInputData", [&](QWidget* w) {
            auto* d = qobject_cast<FrmInputData*>(w);
            ASSERT_NE(d, nullptr);
            ASSERT_GE(d->TxtInputData.size(), 2u);
            const size_t told = user_->texts.size();
            type(d->TxtInputData[0], shortText(-1000 * f));
            d->CmdOK->click();
            refusal = said(told);
            stayed = d->isVisible();
            type(d->TxtInputData[0], QString::number(8000 * f, 'g', 8).toStdString());
            d->CmdOK->click();
        });
        click(*e, "mnuNodeMark");
        mouse(*e, G::XGriD[1], G::YGriD[1]);
        click(*e, "mnuEditNode(1)");
        user_->script.clear();
        EXPECT_TRUE(stayed);
        EXPECT_NE(refusal.find("ياي أفقي kh"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(kalfiles::ranges::kSpring.text(f, unit)), std::string::npos) << refusal;
        ASSERT_EQ(G::SpringSupportData.NSpring, 1) << user_->all();
        click(*e, "mnuFileSave");
        const kalfiles::SpringFileData read = kalfiles::readSprings(p81.string(), kalfiles::SupportVariant::Frame, G::Nk);
        ASSERT_EQ(read.springs.size(), 1u);
        EXPECT_EQ(read.springs[0].node, 1);
        EXPECT_NEAR(read.springs[0].horizontal, 8000, 8000 * 1e-5);
        closeProject();
    }
}

// A point load of 2e12 kN (in the force unit shown) placed by the mouse on the
// raft is refused with the load range; Cancel leaves the loads as they were,
// and Save writes a ".PC1" that holds all of them, which a fresh read takes.
TEST_F(WrittenReadBack, APointLoadBeyondAnyLoadPlacedByTheMouseIsRefusedAndTheLoadsStay) {
    for (const UnitCase& c : unitCases()) {
        SCOPED_TRACE(c.name());
        choose(c);
        const fs::path header = copyExample("raft", "RAFT.PO1", "point_" + std::to_string(++copies_));
        const fs::path pc1 = header.parent_path() / "RAFT.PC1";
        open(header);
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        const kalfiles::SlabLoads before = kalfiles::readSlabLoads(pc1.string());
        ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), before.PointLoads.size());
        const double f = unitSettings().Unit_Force1Factor;
        const int16_t steps = BasDoAction::journal().UndoCount;
        for (double load : {2e12, -2e12}) {
            std::string refusal;
            bool stayed = false;
            user_->then("FrmInputData", [&](QWidget* w) {
                auto* d = qobject_cast<FrmInputData*>(w);
                ASSERT_NE(d, nullptr);
                d->CmbInputData->setCurrentIndex(0);
                const size_t told = user_->texts.size();
                type(d->TxtInputData[1], shortText(load * f));
                d->CmdOK->click();
                refusal = said(told);
                stayed = d->isVisible();
                d->CmdCancel->click();
            });
            click(*e, "mnuAddLoad(0)");
            mouse(*e, 5.98, 3.03);
            user_->script.clear();
            EXPECT_TRUE(stayed) << load;
            EXPECT_NE(refusal.find("الحمل"), std::string::npos) << refusal;
            EXPECT_NE(refusal.find(kalfiles::ranges::kLoadValue.text(f, unitSettings().Unit_Force1Symb)),
                      std::string::npos)
                << refusal;
            EXPECT_EQ(BasLoad::SlabLoads.PointLoads.size(), before.PointLoads.size());
            EXPECT_EQ(BasDoAction::journal().UndoCount, steps);
        }
        // a load at the end of the range is taken and kept
        user_->then("FrmInputData", [&](QWidget* w) {
            auto* d = qobject_cast<FrmInputData*>(w);
            ASSERT_NE(d, nullptr);
            d->CmbInputData->setCurrentIndex(0);
            type(d->TxtInputData[1], QString::number(1234 * f, 'g', 8).toStdString());
            d->CmdOK->click();
        });
        click(*e, "mnuAddLoad(0)");
        mouse(*e, 5.98, 3.03);
        user_->script.clear();
        ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), before.PointLoads.size() + 1) << user_->all();
        click(*e, "mnuFileSave");
        kalfiles::SlabLoads after;
        ASSERT_NO_THROW(after = kalfiles::readSlabLoads(pc1.string()));
        ASSERT_EQ(after.PointLoads.size(), before.PointLoads.size() + 1);
        for (size_t k = 0; k < before.PointLoads.size(); ++k) EXPECT_EQ(after.PointLoads[k], before.PointLoads[k]);
        EXPECT_NEAR(after.PointLoads.back().P, 1234, 1234 * 1e-5);
        closeProject();
    }
}

// The pile groups of the piled raft: 1E+38 typed into a stress box in the unit
// shown (beyond the file's range once converted, and beyond a Single under cm)
// is refused at OK naming the box and telling the range, nothing is recorded
// and the ".PIL" written by Save is the one the project had; Ep 0 in the pile
// material dialog is refused the same way.
TEST_F(WrittenReadBack, PileStressesAndAPileMaterialWithoutStiffnessAreRefused) {
    for (const UnitCase& c : unitCases()) {
        SCOPED_TRACE(c.name());
        choose(c);
        const fs::path header = copyExample("piled_raft", "PILED.PO1", "piles_" + std::to_string(++copies_));
        const fs::path pil = header.parent_path() / "PILED.PIL";
        const std::string original = vorna_test::readAll(pil);
        open(header);
        NetEditorWindow* e = openEditor("mnuPiles");
        ASSERT_NE(e, nullptr) << user_->all();
        const int16_t steps = BasDoAction::journal().UndoCount;
        struct Box {
            const char* entry;
            const char* name;
            const char* value;
            const char* says;
        };
        const Box boxes[] = {{"Mnutable(0)", "txtQssu", "1E+38", "qs"},
                             {"Mnutable(0)", "txtSig", "1E+38", "مقاومة ارتكاز الخازوق"},
                             {"Mnutable(0)", "txtTau", "1E+38", "جهد الاحتكاك"},
                             {"Mnutable(2)", "txtEp", "0", "معامل المرونة للخازوق"}};
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.name);
            bool shown = false, stayed = false;
            std::string refusal;
            user_->script.push_back(
                {[&b](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QLineEdit*>(b.name); },
                 [&](QWidget* w) {
                     shown = true;
                     auto* d = static_cast<QDialog*>(w);
                     QLineEdit* box = w->findChild<QLineEdit*>(b.name);
                     // the base resistances are typed once the tables are left for given values
                     if (!box->isEnabled())
                         if (auto* tables = w->findChild<QCheckBox*>("chkTable12")) tables->click();
                     EXPECT_TRUE(box->isEnabled());
                     box->setText(b.value);
                     const size_t told = user_->texts.size();
                     w->findChild<QPushButton*>("cmdOK")->click();
                     refusal = said(told);
                     stayed = d->isVisible();
                     if (d->isVisible()) d->reject();
                 }});
            click(*e, b.entry);
            user_->script.clear();
            EXPECT_TRUE(shown) << user_->all();
            EXPECT_TRUE(stayed) << refusal;
            EXPECT_NE(refusal.find(b.says), std::string::npos) << refusal;
            EXPECT_NE(refusal.find("القيمة يجب أن تكون"), std::string::npos) << refusal;
            EXPECT_EQ(BasDoAction::journal().UndoCount, steps);
        }
        EXPECT_FALSE(G::NetChanged);
        click(*e, "mnuFileSave");
        EXPECT_EQ(vorna_test::readAll(pil), original) << "the pile file changed";
        EXPECT_NO_THROW(kalfiles::readPiles(pil.string(), G::Nk));
        closeProject();
    }
}

// The pile-position table of the piled raft driven by keys and clicks: a node
// typed into a cell is kept when the cell is left by a click on another cell,
// by Tab and by Return (the table stays open); a second pile on a node is
// refused at OK naming the row, the table stays; corrected, the piles are
// stored, saved and read back by a fresh read of ".PIL".
TEST_F(WrittenReadBack, ThePileTableKeepsWhatIsTypedHoweverTheCellIsLeftAndRefusesASecondPileOnANode) {
    const fs::path header = copyExample("piled_raft", "PILED.PO1", "pile_table");
    const fs::path pil = header.parent_path() / "PILED.PIL";
    open(header);
    NetEditorWindow* e = openEditor("mnuPiles");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_EQ(G::NPile, 2);
    const int clash = G::PileNode[1];
    int a = 1, b = 2;  // nodes without a pile
    while (a == G::PileNode[1] || a == G::PileNode[2]) ++a;
    while (b == a || b == G::PileNode[1] || b == G::PileNode[2]) ++b;
    std::vector<QString> afterClick, afterTab, afterReturn;
    bool openAfterReturn = false, stayedOnClash = false;
    std::string refusal;
    user_->then("FrmGridInput", [&](QWidget* w) {
        auto* d = qobject_cast<FrmGridInput*>(w);
        ASSERT_NE(d, nullptr);
        QTableWidget* t = d->GrdInput;
        FlexGrid g(t);
        auto cellPoint = [t](int r, int c) { return t->visualItemRect(t->item(r - 1, c - 1)).center(); };
        d->activateWindow();
        QApplication::processEvents();
        // row 1: typed, then a click on the cell of row 2
        g.setCurrent(1, 1);
        d->cmdInsert->click();  // a third row above row 1 (the rows move down)
        typeIntoCell(d, 1, 1, QString::number(a));
        ASSERT_TRUE(d->txtInput->isVisible());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellPoint(2, 1));
        afterClick = {g.text(1, 1), g.text(2, 1)};
        // row 2: typed, then Tab
        typeIntoCell(d, 2, 1, QString::number(b));
        QTest::keyClick(d->txtInput, Qt::Key_Tab);
        afterTab = {g.text(2, 1)};
        // row 3: a second pile on row 2's node, taken with Return
        typeIntoCell(d, 3, 1, QString::number(b));
        QTest::keyClick(d->txtInput, Qt::Key_Return);
        afterReturn = {g.text(3, 1)};
        openAfterReturn = d->isVisible();
        const size_t told = user_->texts.size();
        d->cmdOK->click();
        refusal = said(told);
        stayedOnClash = d->isVisible();
        // corrected in the box that opened over the cell at fault: row 3 on the node of the pile that was there
        EXPECT_TRUE(d->txtInput->isVisible());
        EXPECT_EQ(d->txtInput->text(), QString::number(b));
        d->txtInput->selectAll();
        QTest::keyClicks(d->txtInput, QString::number(clash));
        d->cmdOK->click();
        if (d->isVisible()) d->CmdCancel->click();
    });
    click(*e, "Mnutable(1)");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    user_->script.clear();
    ASSERT_EQ(afterClick.size(), 2u);
    EXPECT_EQ(afterClick[0], QString::number(a)) << "left by a click, the typed node was dropped";
    ASSERT_EQ(afterTab.size(), 1u);
    EXPECT_EQ(afterTab[0], QString::number(b)) << "left by Tab, the typed node was dropped";
    ASSERT_EQ(afterReturn.size(), 1u);
    EXPECT_EQ(afterReturn[0], QString::number(b));
    EXPECT_TRUE(openAfterReturn) << "Return in a cell closed the table";
    EXPECT_TRUE(stayedOnClash);
    EXPECT_NE(refusal.find("الصف 3"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("العقدة " + std::to_string(b)), std::string::npos) << refusal;
    ASSERT_EQ(G::NPile, 3) << user_->all();
    EXPECT_EQ(G::PileNode[1], a);
    EXPECT_EQ(G::PileNode[2], b);
    EXPECT_EQ(G::PileNode[3], clash);
    click(*e, "mnuFileSave");
    const kalfiles::PileData d = kalfiles::readPiles(pil.string(), G::Nk);
    ASSERT_EQ(d.piles.size(), 3u);
    EXPECT_EQ(d.piles[0].node, a);
    EXPECT_EQ(d.piles[1].node, b);
    closeProject();
}

// The point-load table of the tank, which has none: a row typed into the empty
// row of the table without a column type takes type 1; a load beyond any load
// is refused naming the column and the row; the rows typed are stored and read
// back from the saved ".PC1".
TEST_F(WrittenReadBack, AnEmptyColumnTypeCellTakesItsDefault) {
    for (const UnitCase& c : unitCases()) {
        SCOPED_TRACE(c.name());
        choose(c);
        const fs::path header =
            copyExample("flexible_tank", "TANK.PO1", "tank_" + std::to_string(++copies_));
        const fs::path pc1 = header.parent_path() / "TANK.PC1";
        open(header);
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_TRUE(BasLoad::SlabLoads.PointLoads.empty());
        const double f = unitSettings().Unit_Force1Factor, l = unitSettings().Unit_Length1Factor;
        std::string refusal;
        user_->then("FrmGridInput", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            QTableWidget* t = d->GrdInput;
            FlexGrid g(t);
            ASSERT_EQ(g.rows(), 2);
            // the load and its place typed cell by cell, each taken with Return
            const std::string typed[] = {text(2e12 * f), text(1.5 * l), text(1.5 * l)};
            d->activateWindow();
            QApplication::processEvents();
            for (int col = 2; col <= 4; ++col) {
                typeIntoCell(d, 1, col, QString::fromStdString(typed[col - 2]));
                QTest::keyClick(d->txtInput, Qt::Key_Return);
            }
            const size_t told = user_->texts.size();
            d->cmdOK->click();
            refusal = said(told);
            if (d->txtInput->isVisible()) QTest::keyClick(d->txtInput, Qt::Key_Escape);
            typeIntoCell(d, 1, 2, QString::fromStdString(text(75 * f)));
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);  // the box left by the click on OK
            if (d->isVisible()) d->CmdCancel->click();
        });
        click(*e, "Mnutable(1)");
        user_->script.clear();
        EXPECT_NE(refusal.find("الصف 1"), std::string::npos) << refusal;
        EXPECT_EQ(refusal.find("المدى 1 و 1"), std::string::npos) << refusal;
        ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), 1u) << user_->all();
        EXPECT_EQ(BasLoad::SlabLoads.PointLoads[0].ColumnTypeNo, 1);
        EXPECT_NEAR(BasLoad::SlabLoads.PointLoads[0].P, 75, 75e-5);
        click(*e, "mnuFileSave");
        const kalfiles::SlabLoads saved = kalfiles::readSlabLoads(pc1.string());
        ASSERT_EQ(saved.PointLoads.size(), 1u);
        EXPECT_NEAR(saved.PointLoads[0].X, 1.5, 1e-5);
        closeProject();
    }
}

// A limit-depth file whose Cs line is no number: the dialog shows the Dz read
// (0.75 m in the unit shown), an empty Cs and the profiles not chosen; Save
// without an edit says so and leaves the file byte for byte; Cs typed, Save
// writes the Dz that was read.
TEST_F(WrittenReadBack, ALimitDepthFileTheReaderRefusesShowsWhatWasReadAndIsKeptWithoutAnEdit) {
    for (const UnitCase& c : unitCases()) {
        SCOPED_TRACE(c.name());
        choose(c);
        const fs::path header =
            copyExample("layered_raft", "LAYERED.PO1", "ldh_" + std::to_string(++copies_));
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
        h.flags[kalfiles::FlagLimitDepth] = 1;
        kalfiles::writeMethodHeader(header.string(), h);
        const fs::path ldh = header.parent_path() / "LAYERED.LDH";
        const std::string damaged = "0.75\r\nlittle\r\nJ\r\nJ\r\nCertainPoint\r\n1\r\n1\r\n";
        {
            std::ofstream out(ldh, std::ios::binary);
            out << damaged;
        }
        open(header);
        const double f = unitSettings().Unit_Length1Factor;
        auto drive = [&](std::function<void(QDialog*)> act) {
            bool shown = false;
            user_->script.push_back({[](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QLineEdit*>("txtCs"); },
                                     [&shown, act](QWidget* w) {
                                         shown = true;
                                         auto* d = static_cast<QDialog*>(w);
                                         act(d);
                                         if (d->isVisible()) d->reject();
                                     }});
            vorna_test::clickMenuItem(*window_, "mnuLimitDepth");
            settle();
            user_->script.clear();
            EXPECT_TRUE(shown) << user_->all();
        };
        std::string dz, cs, kept;
        drive([&](QDialog* d) {
            dz = d->findChild<QLineEdit*>("txtDz")->text().toStdString();
            cs = d->findChild<QLineEdit*>("txtCs")->text().toStdString();
            const size_t told = user_->texts.size();
            d->findChild<QPushButton*>("cmdSave")->click();
            kept = said(told);
        });
        EXPECT_NEAR(std::stod(dz.empty() ? "0" : dz), 0.75 * f, c.coarse ? 0.51 : 0.006) << dz;
        EXPECT_EQ(cs, "");
        EXPECT_NE(kept.find("LAYERED.LDH"), std::string::npos) << kept << user_->all();
        EXPECT_EQ(vorna_test::readAll(ldh), damaged) << "an untouched Save wrote over the file";
        drive([&](QDialog* d) {
            type(d->findChild<QLineEdit*>("txtCs"), "0.3");
            d->findChild<QPushButton*>("cmdSave")->click();
        });
        kalfiles::LimitDepthData read;
        ASSERT_NO_THROW(read = kalfiles::readLimitDepth(ldh.string(), 2)) << vorna_test::readAll(ldh);
        EXPECT_NEAR(read.Dz, 0.75, 1e-6) << "the Dz read, left as shown, is written as read";
        EXPECT_NEAR(read.Cs, 0.3, 1e-6);
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace
