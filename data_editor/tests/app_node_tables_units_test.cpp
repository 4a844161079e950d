// The node-bound tables of slabs and wall plates in the units the user chose,
// through the program's own start-up: the supports' displacements and the
// additional settlements are headed by the small length unit (cm, in) and shown
// in it; a value typed there is stored in centimetres, its table step undone
// and redone, saved and found again in the file and after reopening; a coarse
// number format "0" does not round a typed value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QTableWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/boring/boring_file.h"
#include "files/codecs/method_files.h"
#include "files/loads/slab_loads.h"
#include "data_editor/loads/load_model.h"
#include "files/codecs/reinforcement_data_file.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/support_files.h"
#include "platform/core/vb_number.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "data_editor/net_view/net_view.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

// Called at the start of SetUp, because the application object has to exist before the program's
// windows are made.
QApplication& app() { return vorna_test::testApplication("app_node_tables_units_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;
using vorna_test::UnitSystem;

// One run of a table test: a unit system, the choice of number formats and what is expected of the
// small length unit.
struct Case {
    UnitSystem u;
    bool coarse;            // every number format "0"
    const char* smallUnit;  // the second length unit as headed
    double cmPerSmall;      // 1 in = 2.54 cm
};
// Fine and coarse runs may stand in any order, because choose() sets every format anew for each
// case. The second unit system has no coarse run.
std::vector<Case> cases() {
    const auto& all = vorna_test::unitSystems();
    return {{all[0], false, "[سم]", 1},
            {all[0], true, "[سم]", 1},
            {all[1], false, "[سم]", 1},
            {all[2], false, "[بوصة]", 2.54},
            {all[2], true, "[بوصة]", 2.54}};
}
// Used for the trace and for the name of the example's copy. The "0" keeps the fine and coarse
// runs of one unit system apart.
std::string nameOf(const Case& c) { return std::string(c.u.name) + (c.coarse ? "0" : ""); }

// Fixture shared by the tests of this file. A test usually calls choose() before it opens a
// project, works through an editor or the main menu, and closes the project before the next case
// begins.
class NodeTables : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_node_tables_units", user_);
    }
    void TearDown() override { endShown(user_); }

    // Sets the units first, then the second force unit through the units dialog, then all sixteen
    // number formats. The formats are written in fine cases too, so that "0" from the case before
    // does not remain.
    void choose(const Case& c) {
        vorna_test::chooseUnits(*window_, c.u);
        // the second force unit as engineers pair it: MN/m2, kN/cm2, kip/ft2
        datalib::setModalRunner([&](QDialog& d) {
            // The cast picks out the units dialog; another dialog that comes up meanwhile is left
            // unchanged and rejected below.
            if (auto* units = dynamic_cast<DataShell::FrmUnits*>(&d)) {
                // Force is tested before length: a force1 of 3 selects entry 3 whatever the length
                // unit is, then a length1 of 3 selects entry 0, and the rest take entry 8.
                units->CboForce[1]->setCurrentIndex(c.u.force1 == 3 ? 3 : c.u.length1 == 3 ? 0 : 8);
                units->cmdSave->click();
            }
            // A dialog that was not accepted is closed here, so the modal call returns instead of
            // waiting for input.
            if (d.result() != QDialog::Accepted) d.reject();
            return d.result();
        });
        window_->item("mnuUnits")->trigger();
        // The runner refers to c, which belongs to this call, so it is taken out before returning.
        // The dialogs that follow are answered by the scripted user.
        datalib::setModalRunner({});
        std::vector<std::pair<int, std::string>> formats;  // every "0", or as shipped
        for (int entry = 0; entry < 16; ++entry)
            formats.emplace_back(entry, c.coarse ? "0" : NumberFormats::defaults().format[static_cast<size_t>(entry)]);
        vorna_test::chooseNumberFormats(*window_, formats);
    }
    // The editors go first, then the project they show, and settle() comes last. Editor pointers
    // taken before this call must not be used after it.
    void closeProject() {
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
    // The table an entry opens: headings and first row; `act` answers it (else Cancel).
    Shown table(NetEditorWindow& e, const std::string& entry, std::function<void(FrmGridInput*)> act = {}) {
        return openedTable(*user_, e, entry, std::move(act));
    }
    // Handed to startShown and endShown, and used by table() to answer the table that an entry
    // opens.
    std::unique_ptr<User> user_;
};

// Text that cannot be read as a number, such as "F", becomes -1e9, so a comparison with a real
// displacement fails and no empty optional is read.
double number(const std::string& s) { return plat::vbParseNumber(s).value_or(-1e9); }

// Supports of the slab floor: w headed and shown in the small length unit;
// 0.75 typed there is stored as 0.75 cm or 1.905 cm (0.75 x 2.54).
TEST_F(NodeTables, SlabSupportDisplacementInTheSmallLengthUnit) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("slab_floor", "FLOOR.PO1", "supports_" + nameOf(c));
        open(header);
        NetEditorWindow* e = openEditor("mnuBoundaryCondition");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_GT(G::SupportData.NSupport, 0);
        // Count and node are noted before the table is opened, to show later that the edit changed
        // a value and neither added nor moved a support.
        const int32_t n = G::SupportData.NSupport, node = G::SupportData.SupportNode[1];
        const Shown s = table(*e, "Mnutable(1)", [](FrmGridInput* d) {
            // Row 1 is the first support. The grid counts one leading column that the headings
            // leave out, so column 3 here is heads[2] and first[2].
            FlexGrid(d->GrdInput).setText(1, 3, "0.75");
            d->cmdOK->click();
        });
        EXPECT_EQ(s.heads, (std::vector<std::string>{"العقدة\nرقم", "نماذج الأعمدة\nن\n[ـ]",
                                                     std::string("ازاحة\nw\n") + c.smallUnit, "دوران\nTheta x\n[ـ]",
                                                     "دوران\nTheta y\n[ـ]"}));
        ASSERT_EQ(s.first.size(), 5u);
        // The row is taken before the value is typed, so it still shows the 0 from the file and
        // not 0.75.
        EXPECT_EQ(s.first[2], "0") << "a rigid support";
        const double cm = 0.75 * c.cmPerSmall;
        ASSERT_EQ(G::SupportData.NSupport, n);
        EXPECT_NEAR(number(G::SupportData.SupportW[1]), cm, 1e-6) << G::SupportData.SupportW[1];
        click(*e, "mnuUndo");
        // Undo has to bring back the very text "0", not merely a number equal to it.
        EXPECT_EQ(G::SupportData.SupportW[1], "0");
        click(*e, "mnuRedo");
        EXPECT_NEAR(number(G::SupportData.SupportW[1]), cm, 1e-6);
        click(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        const auto saved =
            kalfiles::readSupports((header.parent_path() / "FLOOR.P31").string(), kalfiles::SupportVariant::Slab);
        ASSERT_EQ(saved.supports.size(), size_t(n));
        // The file's list counts from 0 and the global arrays from 1, so supports[0] is compared
        // with the node noted from entry 1.
        EXPECT_EQ(saved.supports[0].node, node);
        EXPECT_NEAR(number(saved.supports[0].w), cm, 1e-6) << saved.supports[0].w;
        closeProject();
        open(header);
        e = openEditor("mnuBoundaryCondition");
        ASSERT_NE(e, nullptr) << user_->all();
        // Without an action the table is cancelled, so this second look changes nothing.
        const Shown again = table(*e, "Mnutable(1)");
        ASSERT_EQ(again.first.size(), 5u);
        // Stored centimetres are turned back into the shown unit: 1.905 / 2.54 = 0.75. This holds
        // under the format "0" too, whereas the settlement table in the next test then shows "1".
        EXPECT_NEAR(number(again.first[2]), 0.75, 1e-6) << again.first[2];
        closeProject();
    }
}

// Additional settlements of the sprung raft (0.5 cm at node 1): headed by the
// small length unit and shown in it by the settlements' format; 0.75 typed
// there is stored in cm and written in metres to ".PV1".
TEST_F(NodeTables, SettlementInTheSmallLengthUnit) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("sprung_raft", "SPRUNG.PO1", "settlements_" + nameOf(c));
        open(header);
        NetEditorWindow* e = openEditor("mnuAdditionalSettlement");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_GT(G::NAddSettlement, 0);
        // The later checks rest on this state of the example: entry 1 belongs to node 1 and holds
        // 0.5 cm, which is also the value that undo must restore.
        ASSERT_EQ(G::AddSettlementNode[1], 1);
        ASSERT_NEAR(G::AddSettlementValue[1], 0.5, 1e-6);
        const int32_t n = G::NAddSettlement;
        const Shown s = table(*e, "Mnutable(0)", [](FrmGridInput* d) {
            // Column 2 is the settlement, the second heading, as the grid counts a leading column
            // before the node number.
            FlexGrid(d->GrdInput).setText(1, 2, "0.75");
            d->cmdOK->click();
        });
        EXPECT_EQ(s.heads, (std::vector<std::string>{"العقدة\nرقم", std::string("هبوط تربة إضافي\n Ss\n") + c.smallUnit}));
        ASSERT_EQ(s.first.size(), 2u);
        // 0.5 cm = 0.19685 in, by "0.00"; by "0" a non-zero value keeps three digits
        const bool cmShown = c.cmPerSmall == 1;
        // In centimetres, 0.5 becomes "0.50", or "1" when rounded to whole numbers. In inches,
        // 0.19685 becomes "0.20", or "0.197" under "0", where plain rounding would have shown a
        // zero.
        EXPECT_EQ(s.first[1], c.coarse ? (cmShown ? "1" : "0.197") : (cmShown ? "0.50" : "0.20"));
        const double cm = 0.75 * c.cmPerSmall;
        ASSERT_EQ(G::NAddSettlement, n);
        EXPECT_NEAR(G::AddSettlementValue[1], cm, 1e-5);
        click(*e, "mnuUndo");
        EXPECT_NEAR(G::AddSettlementValue[1], 0.5, 1e-6);
        click(*e, "mnuRedo");
        EXPECT_NEAR(G::AddSettlementValue[1], cm, 1e-5);
        click(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        // Nk is passed as the number of nodes and the result counts from 0, so the first value is
        // that of node 1.
        const std::vector<float> metres = kalfiles::readNodeValues((header.parent_path() / "SPRUNG.PV1").string(), G::Nk);
        ASSERT_FALSE(metres.empty());
        // Memory holds centimetres and the file metres: 0.75 in is 1.905 cm in the global array
        // and 0.01905 in the file.
        EXPECT_NEAR(metres[0], cm / 100, 1e-7);
        closeProject();
        open(header);
        e = openEditor("mnuAdditionalSettlement");
        ASSERT_NE(e, nullptr) << user_->all();
        const Shown again = table(*e, "Mnutable(0)");
        ASSERT_EQ(again.first.size(), 2u);
        // The same text is expected in centimetres and inches, since the stored value is turned
        // back into the unit it was typed in. The coarse "1" is rounding for display only; the
        // stored value was checked above.
        EXPECT_EQ(again.first[1], c.coarse ? "1" : "0.75");
        closeProject();
    }
}

// Supports of the wall plate: u and w headed by the small length unit; u 0.75
// typed there is stored in cm and saved in ".P71".
TEST_F(NodeTables, WallSupportDisplacementsInTheSmallLengthUnit) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("wall_plate", "WALL.PO1", "wall_" + nameOf(c));
        open(header);
        NetEditorWindow* e = openEditor("mnuBoundaryCondition");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_GT(G::SupportData.NSupport, 0);
        const int32_t n = G::SupportData.NSupport;
        // Kept as text, so that the later comparison is exact and would notice even a changed way
        // of writing the same number.
        const std::string wBefore = G::SupportData.SupportW[1];
        const Shown s = table(*e, "Mnutable(0)", [](FrmGridInput* d) {
            // Only u is typed. OK takes over the whole table, so the w column shows whether cells
            // left alone keep their stored text.
            FlexGrid(d->GrdInput).setText(1, 2, "0.75");
            d->cmdOK->click();
        });
        EXPECT_EQ(s.heads, (std::vector<std::string>{"العقدة\nرقم", std::string("ازاحة\nu\n") + c.smallUnit,
                                                     std::string("ازاحة\nw\n") + c.smallUnit}));
        const double cm = 0.75 * c.cmPerSmall;
        ASSERT_EQ(G::SupportData.NSupport, n);
        EXPECT_NEAR(number(G::SupportData.SupportU[1]), cm, 1e-6) << G::SupportData.SupportU[1];
        EXPECT_EQ(G::SupportData.SupportW[1], wBefore) << "untouched";
        // Undo followed by redo must end at the typed value; the state between the two is not
        // looked at here.
        click(*e, "mnuUndo");
        click(*e, "mnuRedo");
        EXPECT_NEAR(number(G::SupportData.SupportU[1]), cm, 1e-6);
        click(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        const auto saved =
            kalfiles::readSupports((header.parent_path() / "WALL.P71").string(), kalfiles::SupportVariant::Wall);
        ASSERT_EQ(saved.supports.size(), size_t(n));
        // The wall variant of the file carries u beside w. Both are text, so u is parsed and w
        // compared as written.
        EXPECT_NEAR(number(saved.supports[0].u), cm, 1e-6) << saved.supports[0].u;
        EXPECT_EQ(saved.supports[0].w, wBefore);
        closeProject();
    }
}

}  // namespace

namespace {

// The label of every boring in the boring-zone editor of the layered raft:
// name and coordinates in the length unit by the dimensions format, e.g.
// "B1(12.50, 3.00)"; x [ft] = x [m] / 0.3048.
TEST_F(NodeTables, BoringLabelsInTheLengthUnit) {
    const auto& all = vorna_test::unitSystems();
    // The number of decimals repeats the format in the form that snprintf needs, so the two must
    // be changed together.
    struct Label {
        UnitSystem u;
        const char* format;
        int decimals;
    };
    const std::vector<Label> cases = {{all[0], "0.00", 2}, {all[1], "0.00", 2}, {all[2], "0.00", 2},
                                      {all[0], "0", 0},    {all[1], "0", 0},    {all[2], "0", 0}};
    for (const Label& c : cases) {
        SCOPED_TRACE(std::string(c.u.name) + " " + c.format);
        vorna_test::chooseUnits(*window_, c.u);
        // Only the dimensions format is set in this loop, so each case replaces what the one
        // before had chosen.
        vorna_test::chooseNumberFormats(*window_, {{vorna_test::kDimensionsFormatEntry, c.format}});
        open(copyExample("layered_raft", "LAYERED.PO1", std::string("borings_") + c.u.name + c.format));
        NetEditorWindow* e = openEditor("mnuArrangementOfBoring");
        ASSERT_NE(e, nullptr) << user_->all();
        std::vector<std::string> texts;
        // The view is recorded as a metafile. Its text output calls hold the strings as drawn, so
        // the labels can be compared without reading pixels.
        for (const auto& call : gdi::EnumMetaFile(Graphik::ViewMetafile))
            if (std::string(gdi::MetaFunctionName(call.function)) == "TextOut") texts.push_back(call.text);
        const auto& z = G::BoringZones;
        ASSERT_GE(z.NB, 2);
        for (int i = 1; i <= z.NB; ++i) {
            char x[40], y[40];
            // Coordinates are stored in metres. An x of 12.5 m is 41.01 in feet with two decimals
            // and 41 with none.
            std::snprintf(x, sizeof x, "%.*f", c.decimals, z.BoringX[i] * c.u.length1PerMetre);
            std::snprintf(y, sizeof y, "%.*f", c.decimals, z.BoringY[i] * c.u.length1PerMetre);
            const std::string label = z.BoringName[i] + "(" + x + ", " + y + ")";
            // Exactly one match is asked for, so a label that is missing and one that is drawn
            // twice both fail.
            EXPECT_EQ(std::count(texts.begin(), texts.end(), label), 1) << label << " among\n"
                                                                        << ::testing::PrintToString(texts);
        }
        closeProject();
    }
    // The last case leaves the dimensions at "0", so all sixteen formats are put back to their
    // defaults at the end.
    std::vector<std::pair<int, std::string>> defaults;
    for (int i = 0; i < 16; ++i) defaults.emplace_back(i, NumberFormats::defaults().format[static_cast<size_t>(i)]);
    vorna_test::chooseNumberFormats(*window_, defaults);
}

}  // namespace

namespace {

// The pile types of the piled raft on subgrade moduli: the diameter headed by the length unit
// and shown in it; 2 typed in ft is stored as 0.6096 m, undone and redone.
TEST_F(NodeTables, PileDiameterInTheLengthUnit) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        // piles on subgrade moduli (method 3) take their types from this table
        const fs::path piled = copyExample("piled_raft", "PILED.PO1", "piles_" + nameOf(c));
        // The header is read, changed in one field and written back whole, so its other data stay.
        // This has to happen before the project is opened, because opening it reads the method.
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(piled.string());
        h.MethodNo = 3;
        kalfiles::writeMethodHeader(piled.string(), h);
        open(piled);
        NetEditorWindow* e = openEditor("mnuPiles");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_GE(G::NPGTimp, 1);
        // Taken before the table is opened: it is compared with the value shown there and with the
        // one that undo restores.
        const float before = G::DTimp[1];
        const Shown s = table(*e, "Mnutable(0)", [](FrmGridInput* d) {
            // Column 1 is the first heading, the diameter. The same "2" is typed in every unit, so
            // the stored value differs: 2 m with a length factor of 1, 0.02 m with a factor of
            // 100.
            FlexGrid(d->GrdInput).setText(1, 1, "2");
            d->cmdOK->click();
        });
        ASSERT_FALSE(s.heads.empty());
        EXPECT_EQ(s.heads[0], std::string("قطر الخازوق\nD\n") + c.u.length1Symbol);
        const auto shown = plat::vbParseNumber(s.first[0]);
        ASSERT_TRUE(shown) << s.first[0];
        // by "0.00" (or "0", three digits kept for a value below one)
        EXPECT_NEAR(*shown, before * c.u.length1PerMetre, c.coarse ? 0.5 : 0.005) << s.first[0];
        const double metres = 2 / c.u.length1PerMetre;
        EXPECT_NEAR(G::DTimp[1], metres, 1e-6);
        click(*e, "mnuUndo");
        // Undo restores the old number itself, not one converted to the shown unit and back.
        EXPECT_FLOAT_EQ(G::DTimp[1], before);
        click(*e, "mnuRedo");
        EXPECT_NEAR(G::DTimp[1], metres, 1e-6);
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace

namespace {

// The borings of the method with given subgrade moduli: x, y in the length
// unit by the dimensions format, ks in force per volume, qul in force per area
// (1 kip/ft3 = 4.4482216152605 kN / 0.3048^3 m3, 1 kip/ft2 = 4.4482216152605 kN / 0.3048^2 m2);
// x and ks typed in the units shown are stored in m and kN/m3, the cells left
// alone exactly as read; found again on opening the dialog anew.
TEST_F(NodeTables, SubgradeBoringsInTheUnitsShown) {
    for (const Case& c : cases()) {
        // Leaves out the coarse run in centimetres, so the coarse format is tried here with inches
        // alone.
        if (c.coarse && c.cmPerSmall == 1) continue;
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("layered_raft", "LAYERED.PO1", "winkler_" + nameOf(c));
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
        h.MethodNo = 3;
        kalfiles::writeMethodHeader(header.string(), h);
        const fs::path bau = header.parent_path() / "LAYERED.BAU";
        // The file is read before the program opens it. These values in kN and m are the reference
        // for what the dialog shows and for the cells that must not change.
        const kalfiles::BoringData before = kalfiles::readBoringFile(bau.string()).Data;
        ASSERT_EQ(before.Borings.size(), 2u);
        open(header);
        ASSERT_EQ(G::Proda, "LAYERED") << user_->all();
        const double len = c.u.length1PerMetre, kip = c.u.force1PerKilonewton;
        // Factors from stored to shown values. With kip and ft, 1 kN/m3 is about 0.006366 kip/ft3
        // and 1 kN/m2 about 0.02089 kip/ft2; with a length factor of 100, 1 kN/m3 becomes
        // 0.000001.
        const double perVolume = kip / (len * len * len), perArea = kip / (len * len);
        const std::string force = c.u.force1 == 3 ? "ك رطل" : "كن", metre = c.u.length1Symbol;
        // The unit without its brackets, for headings that combine it with the force, such as
        // "[force/length3]".
        const std::string l = metre.substr(1, metre.size() - 2);
        // The first pass compares, types and saves; the second opens the dialog again, finds the
        // typed values and cancels.
        for (bool again : {false, true}) {
            SCOPED_TRACE(again ? "opened anew" : "first");
            bool shown = false;
            // An entry is a test that recognises the window and an action to run on it. This
            // dialog is recognised by its grid and not by a name.
            user_->script.push_back(
                {[](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QTableWidget*>("GrdInput"); },
                 [&](QWidget* d) {
                     shown = true;
                     auto* g = d->findChild<QTableWidget*>("GrdInput");
                     std::vector<std::string> heads;
                     for (int k = 0; k < g->columnCount(); ++k) heads.push_back(plain(g->horizontalHeaderItem(k)->text()));
                     EXPECT_EQ(heads, (std::vector<std::string>{"عنوان\nالجسة", "الإحداثي-س\nللجسة\n" + metre,
                                                                "الإحداثي-ص\nللجسة\n" + metre,
                                                                "معامل رد فعل التربة\n ks\n[" + force + "/" + l + "3]",
                                                                "قدرة تحمل التربة القصوى qul\n[" + force + "/" + l + "2]"}));
                     ASSERT_EQ(g->rowCount(), 2);
                     // Here the table widget is used directly, so rows and columns count from 0
                     // and row 0 is the first boring.
                     auto cell = [g](int r, int k) { return plain(g->item(r, k)->text()); };
                     EXPECT_EQ(cell(0, 0), "B1");
                     if (again) {
                         // Parsed before comparing, so "2" and "2.00" pass alike. The values come
                         // back as typed although the file holds them in m and kN/m3.
                         EXPECT_NEAR(number(cell(0, 1)), 2, 1e-6) << cell(0, 1);
                         EXPECT_NEAR(number(cell(0, 3)), 100, 1e-4) << cell(0, 3);
                         d->findChild<QAbstractButton*>("CmdCancel")->click();
                         // Leaves before the typing and saving below, so the second pass has no
                         // effect on the file.
                         return;
                     }
                     char y[40];
                     // The expected text is built with as many decimals as the dimensions format
                     // has, none in the coarse case and two otherwise.
                     std::snprintf(y, sizeof y, "%.*f", c.coarse ? 0 : 2, before.Borings[0].BoringY * len);
                     EXPECT_EQ(cell(0, 2), y);
                     // The narrow tolerance applies to the coarse case as well: ks and qul have to
                     // be shown with nearly all their digits, not rounded by the format "0".
                     EXPECT_NEAR(number(cell(0, 3)), before.BoringKs[0] * perVolume, before.BoringKs[0] * perVolume * 1e-6);
                     EXPECT_NEAR(number(cell(0, 4)), before.BoringQult[0] * perArea, before.BoringQult[0] * perArea * 1e-6);
                     g->item(0, 1)->setText("2");
                     g->item(0, 3)->setText("100");
                     d->findChild<QAbstractButton*>("cmdSave")->click();
                 }});
            // The dialog is opened from the main window, without a net editor. The function queued
            // above refers to locals of this pass and has done its work by the time shown is
            // tested.
            vorna_test::clickMenuItem(*window_, "mnuSoil");
            settle();
            EXPECT_TRUE(shown) << user_->all();
            user_->script.clear();
            if (again) break;
            // No save command comes between the dialog and this reading, so the dialog's own save
            // button must have written the file.
            const kalfiles::BoringData after = kalfiles::readBoringFile(bau.string()).Data;
            ASSERT_EQ(after.Borings.size(), 2u);
            // Dividing by the factors goes back to stored units: 2 ft is 0.6096 m, and 100 kip/ft3
            // is about 15709 kN/m3.
            EXPECT_NEAR(after.Borings[0].BoringX, 2 / len, 1e-6);
            EXPECT_NEAR(after.BoringKs[0], 100 / perVolume, 100 / perVolume * 1e-6);
            // Compared exactly. A y taken back from its cell would keep only the digits shown
            // there, so an untouched cell must not be read back into the data.
            EXPECT_EQ(after.Borings[0].BoringY, before.Borings[0].BoringY) << "untouched";
            EXPECT_EQ(after.BoringQult[0], before.BoringQult[0]) << "untouched";
            EXPECT_EQ(after.Borings[1].BoringX, before.Borings[1].BoringX);
            EXPECT_EQ(after.BoringKs[1], before.BoringKs[1]);
            EXPECT_EQ(after.GroundwaterDepth, before.GroundwaterDepth) << "untouched";
        }
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace

namespace {

// The grades of the reinforcement dialog as the code changes, in every unit:
// "EC 2" "C 25/30" and "BSt 500" under "DIN 1045" are 30 / 0.97 x 0.7 = 21.6
// (free value) and 500 ("BSt 500"), then under "ECP (Working)" 21.6 / 1.89 =
// 11.4 and 500 / 1.75 = 286, both free values; captions, symbols and
// descriptions follow each code; saved in ".P23" and found again.
TEST_F(NodeTables, ReinforcementGradesFollowTheCodeInEveryUnit) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("raft", "RAFT.PO1", "grades_" + nameOf(c));
        open(header);
        ASSERT_EQ(G::Proda, "RAFT") << user_->all();
        // Factor from the stored strength to the shown one. It depends on the current units, so it
        // is fetched after choose().
        const double f8 = dedialogs::unitFactor(8);
        // Builds the text a box should hold from a stored value. With a factor of 1, shown(25, 1)
        // gives "25.0" and shown(500, 0) gives "500".
        auto shown = [f8](double v, int decimals) {
            char s[40];
            std::snprintf(s, sizeof s, "%.*f", decimals, v * f8);
            return std::string(s);
        };
        for (bool again : {false, true}) {
            SCOPED_TRACE(again ? "opened anew" : "first");
            bool opened = false;
            user_->then("frmRft", [&](QWidget* d) {
                opened = true;
                auto* list = d->findChild<QComboBox*>("cmbDesignCode");
                // A label that is not found is reported by name and gives an empty text, so the
                // rest of the dialog is still checked.
                auto text = [d](const char* name) {
                    auto* l = d->findChild<QLabel*>(name);
                    EXPECT_NE(l, nullptr) << name;
                    return l ? plain(l->text()) : std::string();
                };
                auto box = [d](const char* name) { return plain(d->findChild<QLineEdit*>(name)->text()); };
                auto option = [d](const char* kind, int k) {
                    return d->findChild<QRadioButton*>(QString("%1_%2").arg(kind).arg(k));
                };
                // Collects the grades on offer from button 1 upwards. Button 0, the free value, is
                // left out, and so are hidden buttons, because the codes differ in their number of
                // grades.
                auto captions = [&](const char* kind) {
                    std::vector<std::string> out;
                    for (int k = 1; k <= 9; ++k)
                        if (QRadioButton* b = option(kind, k); b && b->isVisibleTo(d)) out.push_back(plain(b->text()));
                    return out;
                };
                if (again) {
                    // The list writes the code without the brackets that the saved DesignCode has,
                    // so the two texts must not be compared with each other.
                    EXPECT_EQ(list->currentText().toStdString(), "ECP Working");
                    EXPECT_EQ(box("txtFck"), shown(11.4, 1));
                    EXPECT_EQ(box("txtFyk"), shown(286, 0));
                    EXPECT_TRUE(option("optConcreteGrade", 0)->isChecked());
                    EXPECT_TRUE(option("optSteelGrade", 0)->isChecked());
                    d->findChild<QAbstractButton*>("CmdCancel")->click();
                    return;
                }
                list->setCurrentIndex(0);
                // Qt sends activated only for a choice made by the user. Setting the index alone
                // would change the list without telling the dialog, so the signal is sent by hand.
                emit list->activated(0);  // EC 2
                // The fourth concrete button stands for 25 and the third steel button for 500, as
                // the two boxes show next.
                option("optConcreteGrade", 4)->click();
                option("optSteelGrade", 3)->click();
                EXPECT_EQ(box("txtFck"), shown(25, 1));
                EXPECT_EQ(box("txtFyk"), shown(500, 0));
                EXPECT_EQ(text("lblfc"), "fck");
                EXPECT_EQ(text("lblFck"), "اجهاد الضغط المميز للاسطوانة");
                EXPECT_EQ(captions("optConcreteGrade").size(), 9u);
                list->setCurrentIndex(1);
                emit list->activated(1);  // DIN 1045
                EXPECT_EQ(captions("optConcreteGrade"),
                          (std::vector<std::string>{"B 5", "B 10", "B 15", "B 25", "B 35", "B 45", "B 55"}));
                EXPECT_EQ(captions("optSteelGrade"), (std::vector<std::string>{"BSt 220", "BSt 420", "BSt 500"}));
                EXPECT_EQ(text("lblfc"), "كS");
                EXPECT_EQ(text("lblfy"), "كR");
                EXPECT_EQ(text("lblFck"), "مقاومة الضغط");
                EXPECT_EQ(text("lblFyk"), "اجهاد خضوع الشد المميز");
                EXPECT_EQ(box("txtFck"), shown(21.6, 1));
                // No grade of this code matches 21.6, so the choice falls to button 0. The steel
                // value 500 has a grade here, the third one, so that button is checked.
                EXPECT_TRUE(option("optConcreteGrade", 0)->isChecked());
                EXPECT_TRUE(option("optSteelGrade", 3)->isChecked());
                // This change starts from the values that the change before left, so the order of
                // the three codes is part of the expected numbers.
                list->setCurrentIndex(4);
                emit list->activated(4);  // ECP (Working)
                EXPECT_EQ(captions("optConcreteGrade"),
                          (std::vector<std::string>{"C 150", "C 175", "C 200", "C 225", "C 250", "C 275", "C 300"}));
                EXPECT_EQ(captions("optSteelGrade"), (std::vector<std::string>{"S 24/35", "S 28/45", "S 36/52", "S 40/60"}));
                EXPECT_EQ(text("lblfc"), "fc");
                EXPECT_EQ(text("lblfy"), "fs");
                EXPECT_EQ(text("lblFck"), "مقاومة الضغط");
                EXPECT_EQ(text("lblFyk"), "مقاومة الشد");
                // 21.6 / 1.89 = 11.43 is shown with one decimal and 500 / 1.75 = 285.7 with none.
                EXPECT_EQ(box("txtFck"), shown(11.4, 1));
                EXPECT_EQ(box("txtFyk"), shown(286, 0));
                d->findChild<QAbstractButton*>("cmdSave")->click();
            });
            vorna_test::clickMenuItem(*window_, "MnuRft");
            settle();
            EXPECT_TRUE(opened) << user_->all();
            user_->script.clear();
            // The second pass was cancelled, so the file has nothing new to check.
            if (again) break;
            const kalfiles::ReinforcementData saved =
                kalfiles::readReinforcementData((header.parent_path() / "RAFT.P23").string());
            EXPECT_EQ(saved.DesignCode, "ECP (Working)");
            // The file holds the rounded 11.4 and 286 and not 11.43 and 285.7. No unit factor is
            // applied, so the saved strengths are the same in every unit system.
            EXPECT_NEAR(saved.Fck, 11.4, 1e-5);
            EXPECT_NEAR(saved.Fyk, 286, 1e-4);
        }
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace

namespace {

// The polygon loads of the raft in every unit: the boxes show the stored
// values in the units shown (kN/m2 x force factor / length factor^2, metres x
// length factor) and OK without an edit keeps every stored value exactly, also
// where a coarse format shows too few digits (10 kN/m2 = 0.001 kN/cm2).
TEST_F(NodeTables, LoadPolygonsUntouchedKeepTheirValues) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("raft", "RAFT.PO1", "polygons_" + nameOf(c));
        {
            // a polygon load of 10 kN/m2 rising to 12.5 over the raft's corner
            const std::string pc1 = (header.parent_path() / "RAFT.PC1").string();
            kalfiles::SlabLoads loads = kalfiles::readSlabLoads(pc1);
            // Three points, each with x, y and load value. The polygon is appended to what the
            // file already holds, and this is done before the project is opened.
            loads.LoadPolygons.push_back({{{1.5f, 2, 10}, {4, 2, 12.5f}, {4, 3.25f, 10}}});
            kalfiles::writeSlabLoads(pc1, loads);
        }
        open(header);
        ASSERT_EQ(G::Proda, "RAFT") << user_->all();
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        // A copy, not a reference, as it has to keep the old values while the dialog works on the
        // list itself.
        const std::vector<kalfiles::LoadPolygon> before = BasLoad::SlabLoads.LoadPolygons;
        ASSERT_FALSE(before.empty()) << "the raft has polygon loads";
        // Turns kN/m2 into the shown load unit: 10 kN/m2 is 0.001 with a length factor of 100 and
        // about 0.209 in kip/ft2.
        const double len = c.u.length1PerMetre, area = c.u.force1PerKilonewton / (len * len);
        bool shown = false;
        user_->script.push_back(
            {[](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QWidget*>("ChkConstantLoad"); },
             [&](QWidget* d) {
                 shown = true;
                 auto box = [d](const char* name) { return number(plain(d->findChild<QLineEdit*>(name)->text())); };
                 const kalfiles::PolygonPoint& p = before[0].Points[0];
                 const double x = p.X * len, load = p.Value * area;
                 // Half a step of the last digit may be lost by rounding: 1.5 shown as 2 is off by
                 // exactly 0.5. The added 1e-9 lets such a case pass despite floating-point error.
                 EXPECT_NEAR(box("txtX1"), x, c.coarse ? 0.5 + 1e-9 : 0.005 + 1e-9);
                 // Skipped for coarse formats, where too few digits are left to compare; there the
                 // next check asks only for a value other than zero.
                 if (!c.coarse) EXPECT_NEAR(box("Txtp1"), load, std::max(0.05, std::fabs(load) * 0.01) + 1e-9);
                 EXPECT_NE(box("Txtp1"), 0) << "a non-zero load is never shown as zero";
                 // OK and not Cancel, so that the dialog goes through its way of storing values
                 // with nothing edited.
                 d->findChild<QAbstractButton*>("CmdOK")->click();
             }});
        click(*e, "Mnutable(6)");
        EXPECT_TRUE(shown) << user_->all();
        user_->script.clear();
        // Compared exactly: loads computed again from the rounded text in the boxes would differ
        // from the stored ones.
        EXPECT_EQ(BasLoad::SlabLoads.LoadPolygons, before) << "nothing typed, nothing changed";
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace
