// The soil dialogs' models: defaults, a full entry written and read back by the
// boring file codec, refused values with their messages, cancel leaving the
// files untouched; soil net sizes and levels; the limit-depth proposal.
#include <cmath>

#include "data_editor/dialogs/core/soil_dialogs.h"
#include "data_editor/tests/dialogs_fixture.h"

using namespace dedialogs;
using dialogtest::DialogTest;
using dialogtest::slurp;
namespace fs = std::filesystem;

namespace {

// Drives the soil dialogs from code, setting boxes, options and table rows as a user would, and
// judges them by what reaches the project files, the menu check marks and GLOBAL. The usual path
// is to write a project file, mark its menu entry, construct a dialog (which fills itself while
// being constructed), edit it, call save() and read the file back through kalfiles. The mark and
// the file must be in place before the dialog is constructed, or it cannot start from them.
// Refused input is checked from the other side: save() returns false, the offending box or cell is
// named and the file stays as it was.
class SoilDialogs : public DialogTest {};

// Builds on the defaults but makes the two borings differ in name, position and layer count, so a
// test can tell which boring a value or a layer list came from. The dialogs that edit only part of
// the data are compared against a fresh copy of this.
kalfiles::BoringData twoBorings() {
    kalfiles::BoringData d = defaultSoilData();
    kalfiles::Boring b2 = d.Borings[0];
    b2.BoringName = "B2";
    b2.BoringX = 12;
    // Pushing an element of the same vector is allowed: std::vector keeps the value intact even if
    // the storage has to grow.
    b2.Layers.push_back(b2.Layers[0]);
    b2.Layers[1].LayerDepth = 20;
    b2.Layers[1].LayerSoilText = "T";
    d.Borings.push_back(b2);
    // One entry per boring, in the order of Borings; a test that adds a boring must extend both
    // lists too.
    d.BoringKs = {1000, 2000};
    d.BoringQult = {300, 400};
    d.SoilDefinition = 1;  // a value the boring program writes
    return d;
}

}  // namespace

// An untouched dialog must save exactly what defaultSoilData() holds, so the texts in the boxes
// have to parse back to the same floats.
TEST_F(SoilDialogs, HalfSpaceDefaultsAndTheirFile) {
    HalfSpaceSoilDialog d;
    EXPECT_EQ(d.txtEs.text(), "10000");
    EXPECT_EQ(d.txtNue.text(), "0.3");
    EXPECT_EQ(d.txtGam.text(), "18");
    EXPECT_EQ(d.txtFhi.text(), "30");
    EXPECT_EQ(d.txtC.text(), "0");
    EXPECT_EQ(d.txtAlfa.text(), "1");
    EXPECT_EQ(d.txtGw.text(), "1.00");
    EXPECT_EQ(d.txtLimitDistance.text(), "100.00");
    EXPECT_EQ(d.definitionEntry, 1);
    EXPECT_EQ(d.lblEsCcE, "E");
    EXPECT_EQ(d.factorsOption, 0);
    EXPECT_EQ(d.ciiOption, 0);
    EXPECT_EQ(d.cijOption, 0);
    ASSERT_TRUE(d.save());
    EXPECT_TRUE(d.closed);
    EXPECT_TRUE(menuChecked(kSoilMenu));
    EXPECT_TRUE(soilFlags().HalfSpaceSoilDefined);
    const kalfiles::BoringFileContent c = kalfiles::readBoringFile(path(".BAU"));
    EXPECT_FALSE(c.ConvertedFromOldVersion);
    // The count belongs to the default data with its single boring; a change to the defaults or to
    // the record layout changes this number.
    EXPECT_EQ(kalfiles::boringFileRecordCount(c.Data), 29);
    ASSERT_EQ(c.Data.Borings.size(), 1u);
    EXPECT_EQ(c.Data.Borings[0].BoringName, "BPN1");
    EXPECT_EQ(c.Data, defaultSoilData());
}

// Changes every value the half-space dialog offers, then checks two things: the new values arrive,
// and the boring lists, which this dialog does not edit, come through the save unchanged.
TEST_F(SoilDialogs, HalfSpaceFullEntryReadBackAndBoringsKept) {
    kalfiles::writeBoringFile(path(".BAU"), twoBorings());
    GLOBAL::CheckMenu(kSoilMenu);
    {
        HalfSpaceSoilDialog d;
        EXPECT_EQ(d.definitionEntry, -1);  // 1 selects no entry
        d.selectDefinition(2);             // Cc with e0
        d.txtEs.setText("0");              // a compression index of 0 is accepted
        // As a Poisson ratio 0.8 would be out of range (0.6 is already refused in
        // HalfSpaceRefusedValuesKeepTheFile). It passes here because selectDefinition(2) turned
        // this box into the void ratio eo.
        d.txtNue.setText("0.8");
        d.txtGam.setText("19.5");
        d.txtFhi.setText("27.5");
        d.txtC.setText("5");
        d.txtAlfa.setText("0.7");
        d.txtGw.setText("1.234");
        d.txtLimitDistance.setText("25");
        d.factorsOption = 4;
        d.ciiOption = 2;
        d.cijOption = 1;
        ASSERT_TRUE(d.save()) << lastMessage();
    }
    const kalfiles::BoringData r = kalfiles::readBoringFile(path(".BAU")).Data;
    const kalfiles::BoringData before = twoBorings();
    EXPECT_EQ(r.Borings, before.Borings);
    EXPECT_EQ(r.BoringKs, before.BoringKs);
    EXPECT_EQ(r.BoringQult, before.BoringQult);
    // List entries are not the stored codes: entry 2 is written as 6 and entry 0, in the next but
    // one test, as 5. The second dialog below proves the way back from 6 to entry 2.
    EXPECT_EQ(r.SoilDefinition, 6);
    EXPECT_EQ(r.SoilModulus, 0);
    EXPECT_FLOAT_EQ(r.SoilPoisson, 0.8f);
    EXPECT_FLOAT_EQ(r.SoilUnitWeight, 19.5f);
    EXPECT_FLOAT_EQ(r.SoilFriction, 27.5f);
    EXPECT_FLOAT_EQ(r.SoilCohesion, 5);
    EXPECT_FLOAT_EQ(r.SettlementReduction, 0.7f);
    // Exact comparison on purpose. The box of the reopened dialog shows "1.23", so saving the
    // formatted text instead of the typed one would give 1.23f and fail here.
    EXPECT_EQ(r.GroundwaterDepth, 1.234f);  // as typed, not as the format shows it
    EXPECT_FLOAT_EQ(r.LimitDistance, 25);
    // Option indexes and file codes differ: factorsOption 4 is stored as 5 and ciiOption 2 as 1,
    // while cijOption 1 stays 1. Reopening the dialog must undo each mapping.
    EXPECT_EQ(r.BearingFactorsCode, 5);
    EXPECT_EQ(r.CiiOption, 1);
    EXPECT_EQ(r.CijOption, 1);
    // Read back into a new dialog.
    HalfSpaceSoilDialog again;
    EXPECT_EQ(again.definitionEntry, 2);
    EXPECT_EQ(again.lblNue, "eo");
    EXPECT_EQ(again.txtNue.text(), "0.8");
    EXPECT_EQ(again.txtGw.text(), "1.23");
    EXPECT_EQ(again.factorsOption, 4);
    EXPECT_EQ(again.ciiOption, 2);
    EXPECT_EQ(again.cijOption, 1);
}

// An incompressible soil (nu = 0.5) is taken and read back, as the settlement
// formulas take it.
TEST_F(SoilDialogs, HalfSpacePoissonRatioOneHalfIsTaken) {
    kalfiles::writeBoringFile(path(".BAU"), twoBorings());
    GLOBAL::CheckMenu(kSoilMenu);
    {
        HalfSpaceSoilDialog d;
        // The upper limit itself belongs to the range; the table in the next test shows 0.6
        // refused.
        d.txtNue.setText("0.5");
        ASSERT_TRUE(d.save()) << lastMessage();
    }
    EXPECT_FLOAT_EQ(kalfiles::readBoringFile(path(".BAU")).Data.SoilPoisson, 0.5f);
    HalfSpaceSoilDialog again;
    EXPECT_EQ(again.txtNue.text(), "0.5");
}

// Runs one bad value per dialog and expects the same reaction each time: one message, the focus on
// the box at fault, the dialog still open, and neither a file nor a menu mark.
TEST_F(SoilDialogs, HalfSpaceRefusedValuesKeepTheFile) {
    struct Case {
        // A pointer to member, so that one loop can reach a different box of each new dialog
        // through d.*c.box.
        Box HalfSpaceSoilDialog::*box;
        const char* text;
        // Only the beginning of the expected message, since the full text may go on after it.
        const char* message;
        // Null where the title is not checked.
        const char* title;
    };
    const Case cases[] = {
        {&HalfSpaceSoilDialog::txtAlfa, "0", "مدخلات المعطيات لا تقع داخل المدى ", "معامل خفض الهبوط"},
        {&HalfSpaceSoilDialog::txtAlfa, "1.5", "مدخلات المعطيات لا تقع داخل المدى ", "معامل خفض الهبوط"},
        {&HalfSpaceSoilDialog::txtGw, "-1", "مدخلات المعطيات لا تقع داخل المدى ", "عمق المياة الجوفية اسفل سطح الأرض"},
        {&HalfSpaceSoilDialog::txtEs, "abc", "'abc' ليس قيمة عددية.", "خواص مرونة التربة E"},
        {&HalfSpaceSoilDialog::txtEs, "0", "'خواص مرونة التربة E = 0 ' غير صالح", nullptr},
        {&HalfSpaceSoilDialog::txtGam, "-2", "مدخلات المعطيات لا تقع داخل المدى ", "وحدة الحجوم للتربة"},
        {&HalfSpaceSoilDialog::txtNue, "0.6", "مدخلات المعطيات لا تقع داخل المدى ", "نسبة بواسون للتربة"},
        {&HalfSpaceSoilDialog::txtLimitDistance, "-5", "مدخلات المعطيات لا تقع داخل المدى ",
         "المسافة الفعالة بين العقدة i و j لحساب معامل المرونة (c(i,j"},
    };
    for (const Case& c : cases) {
        // Messages pile up in ui_, so without this the count of exactly one would fail from the
        // second case on.
        ui_.clear();
        // A new dialog for each case starts from valid defaults, so the value under test is the
        // only one that can be refused.
        HalfSpaceSoilDialog d;
        (d.*c.box).setText(c.text);
        EXPECT_FALSE(d.save()) << c.text;
        EXPECT_FALSE(d.closed);
        EXPECT_EQ(d.failedBox, (d.*c.box).name());
        EXPECT_TRUE((d.*c.box).focused());
        ASSERT_EQ(ui_.messages().size(), 1u) << c.text;
        // rfind with position 0 can match only at the start of the string, which makes this a
        // "begins with" test.
        EXPECT_EQ(lastMessage().rfind(c.message, 0), 0u) << lastMessage();
        if (c.title) {
            EXPECT_EQ(lastTitle(), c.title);
        }
        // Holds through the whole loop because no case gets as far as writing; a single accepted
        // value would also break the cases after it.
        EXPECT_FALSE(fs::exists(path(".BAU")));
        EXPECT_FALSE(menuChecked(kSoilMenu));
    }
    // Es definition: the Poisson box is hidden and not checked, its value kept.
    HalfSpaceSoilDialog d;
    d.selectDefinition(0);
    EXPECT_FALSE(d.txtNue.visible);
    d.txtNue.setText("0.9");
    ASSERT_TRUE(d.save());
    EXPECT_EQ(kalfiles::readBoringFile(path(".BAU")).Data.SoilDefinition, 5);
}

// saveAs() and load() work on a file of the user's choice and do not touch the project; only
// save() writes the project's .BAU and marks the menu.
TEST_F(SoilDialogs, SaveAsAndLoadLeaveTheProjectAlone) {
    HalfSpaceSoilDialog d;
    d.txtFhi.setText("33");
    ASSERT_TRUE(d.saveAs(dir_ + "OTHER.BAU"));
    EXPECT_FALSE(d.closed);
    EXPECT_FALSE(fs::exists(path(".BAU")));
    EXPECT_FALSE(menuChecked(kSoilMenu));
    HalfSpaceSoilDialog e;
    ASSERT_TRUE(e.load(dir_ + "OTHER.BAU"));
    EXPECT_EQ(e.txtFhi.text(), "33");
    // After load() the dialog still belongs to the project: save() puts the loaded values into the
    // project's file, not back into OTHER.BAU.
    ASSERT_TRUE(e.save());
    EXPECT_FLOAT_EQ(kalfiles::readBoringFile(path(".BAU")).Data.SoilFriction, 33);
    // Cancel: a dialog dropped after editing writes nothing.
    const std::string before = slurp(path(".BAU"));
    {
        // The inner block destroys the dialog before the files are compared, so a write made on
        // destruction would be noticed as well.
        HalfSpaceSoilDialog f;
        f.txtFhi.setText("10");
    }
    EXPECT_EQ(slurp(path(".BAU")), before);
    // Load of a missing file: the not-found message, the values stay.
    ui_.clear();
    EXPECT_FALSE(e.load(dir_ + "NONE.BAU"));
    EXPECT_NE(lastMessage().find("غير موجود"), std::string::npos);
    EXPECT_EQ(e.txtFhi.text(), "33");
}

// Compares the whole record set with twoBorings() after changing just the depth, so any other
// field disturbed by this small dialog shows up.
TEST_F(SoilDialogs, GroundwaterOnlyChangesRecordOne) {
    kalfiles::writeBoringFile(path(".BAU"), twoBorings());
    GLOBAL::CheckMenu(kSoilMenu);
    GroundwaterSoilDialog d;
    EXPECT_EQ(d.txtGw.text(), "1.00");
    // Steps by 1, from "1.00" to "2"; the result is not put back into the two-decimal format.
    d.up();
    EXPECT_EQ(d.txtGw.text(), "2");
    d.txtGw.setText("0.5");
    // A step down from 0.5 would give -0.5, so the button refuses and leaves the text alone.
    EXPECT_FALSE(d.down());
    EXPECT_EQ(d.txtGw.text(), "0.5");
    d.txtGw.setText("-1");
    EXPECT_FALSE(d.save());
    EXPECT_EQ(lastTitle(), "عمق المياة الجوفية اسفل سطح الأرض");
    d.txtGw.setText("2.344");
    ASSERT_TRUE(d.save());
    kalfiles::BoringData expected = twoBorings();
    expected.GroundwaterDepth = 2.344f;  // as typed
    EXPECT_EQ(kalfiles::readBoringFile(path(".BAU")).Data, expected);
    EXPECT_TRUE(soilFlags().GroundwaterSoilDefined);
}

// Table rows carry no layers. On save, row i takes the layers of the i-th boring read from the
// file, whatever its name. With BPN1, B2 and B3 and the first row deleted, B2 ends up with BPN1's
// layers, B3 with B2's two layers, and the layer named "third" is dropped.
TEST_F(SoilDialogs, BoringTableKeepsLayersByPosition) {
    kalfiles::BoringData three = twoBorings();
    three.Borings.push_back(three.Borings[0]);
    three.Borings[2].BoringName = "B3";
    three.Borings[2].Layers[0].LayerSoilText = "third";
    three.BoringKs.push_back(3000);
    three.BoringQult.push_back(500);
    kalfiles::writeBoringFile(path(".BAU"), three);
    GLOBAL::CheckMenu(kSoilMenu);
    WinklerSoilDialog d;
    ASSERT_EQ(d.rows.size(), 3u);
    EXPECT_EQ(d.rows[1].name, "B2");
    EXPECT_EQ(d.rows[1].x, "12.00");
    EXPECT_EQ(d.rows[1].ks, "2000");
    // Delete row 1: the remaining rows take the layers of borings 1 and 2.
    d.currentRow = 1;
    // The answer has to be queued before deleteRow(), which asks for confirmation while it runs.
    ui_.expect(plat::vbYes);
    ASSERT_TRUE(d.deleteRow());
    // currentRow counts from 1 while rows is indexed from 0. The number stays, so it now points at
    // B2, which moved up.
    EXPECT_EQ(d.currentRow, 1);
    d.rows[0].ks = "";     // an empty cell is 0
    d.rows[1].qult = "-7";  // negative values pass
    ASSERT_TRUE(d.save()) << lastMessage();
    const kalfiles::BoringData r = kalfiles::readBoringFile(path(".BAU")).Data;
    ASSERT_EQ(r.Borings.size(), 2u);
    EXPECT_EQ(r.Borings[0].BoringName, "B2");
    EXPECT_EQ(r.Borings[0].Layers, three.Borings[0].Layers);
    EXPECT_EQ(r.Borings[1].BoringName, "B3");
    EXPECT_EQ(r.Borings[1].Layers, three.Borings[1].Layers);
    EXPECT_EQ(r.BoringKs[0], 0);
    EXPECT_EQ(r.BoringQult[1], -7);
    // Save also refreshes the borings held in GLOBAL; names there start at index 1, so
    // BoringName[1] is rows[0].
    EXPECT_EQ(GLOBAL::BoringZones.NB, 2);
    EXPECT_EQ(GLOBAL::BoringZones.BoringName[1], "B2");
}

TEST_F(SoilDialogs, BoringTableChecksAndEdges) {
    WinklerSoilDialog d;
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.rows[0].name, "BPN1");
    EXPECT_EQ(d.rows[0].x, "0.00");
    EXPECT_FALSE(d.deleteEnabled());
    // A cell that is no number: refused with the column's title, nothing written.
    d.rows[0].y = "x";
    EXPECT_FALSE(d.save());
    // Row and column are counted from 1: rows[0] is row 1, and y is column 3 after name and x.
    EXPECT_EQ(d.failedRow, 1);
    EXPECT_EQ(d.failedColumn, 3);
    EXPECT_EQ(lastTitle(), "الإحداثي-ص للجسة");
    EXPECT_FALSE(fs::exists(path(".BAU")));
    // One empty row: no borings.
    d.rows[0] = BoringRow{};
    // A lone row with all cells empty stands for an empty table, although a single empty number
    // cell in a filled row counts as 0.
    ASSERT_TRUE(d.save());
    EXPECT_EQ(kalfiles::readBoringFile(path(".BAU")).Data.Borings.size(), 0u);
    // A row added to a one-boring file has no layers.
    GLOBAL::CheckedMenus.clear();
    // The file now holds no borings. With the menu marks cleared the dialog starts from the
    // defaults instead, which is where the one layer found below comes from.
    WinklerSoilDialog e;
    e.newTable();
    e.insertRow();
    EXPECT_EQ(e.rows.size(), 2u);
    EXPECT_EQ(e.currentRow, 1);
    e.rows[0] = {"N", "1", "2", "3", "4"};
    // Copies row 1 and moves to the copy, pushing the blank row to third place. The blank row is
    // still saved as a boring, since it is not alone in the table.
    e.copyRow();
    EXPECT_EQ(e.currentRow, 2);
    ASSERT_TRUE(e.save());
    const kalfiles::BoringData r = kalfiles::readBoringFile(path(".BAU")).Data;
    ASSERT_EQ(r.Borings.size(), 3u);
    EXPECT_EQ(r.Borings[0].Layers.size(), 1u);  // the layers of the default boring
    EXPECT_EQ(r.Borings[2].Layers.size(), 0u);
    EXPECT_FLOAT_EQ(r.Borings[1].BoringY, 2);
    // The default depth is 1.00, but a table begun with newTable() is saved with 0.
    EXPECT_FLOAT_EQ(r.GroundwaterDepth, 0);
    // A name longer than a record can hold is refused before anything is written.
    const std::string before = slurp(path(".BAU"));
    e.rows[0].name = std::string(130, 'n');
    EXPECT_FALSE(e.save());
    EXPECT_EQ(slurp(path(".BAU")), before);
    // The limit counts the file's bytes: 126 Arabic letters (252 bytes of UTF-8) fit, 127 do not.
    std::string arabic;
    for (int i = 0; i < 126; ++i) arabic += "ج";
    // Measuring the UTF-8 string would refuse this name, since it has 252 bytes, more than the 130
    // letters refused above.
    e.rows[0].name = arabic;
    ASSERT_TRUE(e.save()) << lastMessage();
    EXPECT_EQ(kalfiles::readBoringFile(path(".BAU")).Data.Borings[0].BoringName, arabic);
    const std::string saved = slurp(path(".BAU"));
    e.rows[0].name = arabic + "ج";
    EXPECT_FALSE(e.save());
    EXPECT_NE(lastMessage().find("126"), std::string::npos) << lastMessage();
    EXPECT_EQ(slurp(path(".BAU")), saved);
}

// A net is either constant (a count and one size) or a list of sizes per element, and the dialog
// picks the state from the file it reads. Levels start at 0 and go down, so ten sizes of 1.00 end
// at -10.
TEST_F(SoilDialogs, SoilNetSizesAndLevels) {
    SoilNetDialog d;
    EXPECT_TRUE(d.constantSizes);
    EXPECT_EQ(d.txtNz.text(), "10");
    EXPECT_EQ(d.txtDz.text(), "1.00");
    ASSERT_TRUE(d.save());
    const std::string text = slurp(path(".DSS"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 22);
    const std::vector<float> z = kalfiles::soilNetLevels(kalfiles::readSoilNet(path(".DSS")));
    EXPECT_EQ(z.back(), -10);
    // Per element: 0.5, 0.5, 1.0.
    kalfiles::writeSoilNet(path(".DSS"), {{0.5f, 0.5f, 1.0f}});
    SoilNetDialog e;
    EXPECT_FALSE(e.constantSizes);
    EXPECT_EQ(e.txtNz.text(), "3");
    e.txtNz.setText("abc");  // ignored in the per-element state
    ASSERT_TRUE(e.save());
    // Levels are running sums, one more than the sizes. Exact comparison works because halves are
    // exact in binary.
    EXPECT_EQ(kalfiles::soilNetLevels(kalfiles::readSoilNet(path(".DSS"))), (std::vector<float>{0, -0.5f, -1, -2}));
    // The size table: rows added, values as typed.
    SoilNetDialog f;
    EXPECT_TRUE(f.takeSizeTable({"0.123", "2", "3", "4"}));
    EXPECT_EQ(f.txtNz.text(), "4");
    EXPECT_EQ(f.Dz[0], 0.123f);
    // All or nothing: the bad second size also discards the good first one, and the four sizes
    // taken before remain.
    EXPECT_FALSE(f.takeSizeTable({"1", "-1"}));
    EXPECT_EQ(f.Dz.size(), 4u);
    // Refused counts and sizes.
    for (const char* nz : {"0", "32001", "2.5"}) {
        SoilNetDialog g;
        // The file holds per-element sizes at this point, and in that state the count box is
        // ignored, so the constant state must be set before the bad count can be refused.
        g.setConstant(true);
        g.txtNz.setText(nz);
        EXPECT_FALSE(g.save()) << nz;
        EXPECT_EQ(g.failedBox, "txtNz");
    }
    SoilNetDialog g;
    g.setConstant(true);
    g.txtDz.setText("-1");
    EXPECT_FALSE(g.save());
    EXPECT_EQ(g.failedBox, "txtDz");
    g.txtDz.setText("0");  // equal levels
    EXPECT_TRUE(g.save());
    g.txtNz.setText("1");
    // One element is the least, so the count cannot go down further.
    EXPECT_FALSE(g.down());
}

// Rectangle a x b from the origin: characteristic point (0.87 a, 0.13 b).
TEST_F(SoilDialogs, SlabShapeOfRectangleAndCircle) {
    // Makes a regular net of nx by ny quadrilaterals over w by h. Slot 0 of X, Y and E is a
    // filler, because nodes and elements are numbered from 1.
    auto grid = [](int nx, int ny, double w, double h, std::vector<float>& X, std::vector<float>& Y,
                   std::vector<FElementType>& E) {
        X.assign(1, 0);
        Y.assign(1, 0);
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                X.push_back(static_cast<float>(w * i / nx));
                Y.push_back(static_cast<float>(h * j / ny));
            }
        E.assign(1, FElementType{});
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                FElementType e;
                e.Type = ElementType::QuadrilateralElement;
                // Lower left node of the element; nodes run row by row with nx + 1 in each. For nx
                // = 10 the first element gets nodes 1, 2, 13 and 12, going round the square.
                const int n = j * (nx + 1) + i + 1;
                e.Node[1] = n;
                e.Node[2] = n + 1;
                e.Node[3] = n + nx + 2;
                e.Node[4] = n + nx + 1;
                E.push_back(e);
            }
    };
    std::vector<float> X, Y;
    std::vector<FElementType> E;
    grid(10, 20, 10, 20, X, Y, E);
    SlabShape s = slabShape(X, Y, E, 1);
    EXPECT_EQ(s.kind, SlabShape::Rectangle);
    EXPECT_NEAR(s.x, 8.7, 1e-5);
    EXPECT_NEAR(s.y, 2.6, 1e-5);
    EXPECT_NEAR(s.DzMin, 0.25, 1e-7);
    // With symmetry code 4 the net is one quarter of the slab: both sides double, the area becomes
    // 4 x 200 = 800, and the point follows the full sides, 0.87 x 20 = 17.4 and 0.13 x 40 = 5.2.
    s = slabShape(X, Y, E, 4);
    EXPECT_NEAR(s.a, 20, 1e-6);
    EXPECT_NEAR(s.b, 40, 1e-6);
    EXPECT_NEAR(s.area, 800, 1e-3);
    EXPECT_NEAR(s.x, 17.4, 1e-5);
    EXPECT_NEAR(s.y, 5.2, 1e-5);
    // A fine circle of diameter 10 in [0, 10]^2: a fan of triangles about (5, 5).
    const int n = 720;
    // Slot 0 is the filler again, node 1 is the centre and the rim nodes follow as 2 to 721.
    X = {0, 5};
    Y = {0, 5};
    const double pi = 4 * std::atan(1.0);
    for (int k = 0; k < n; ++k) {
        X.push_back(static_cast<float>(5 + 5 * std::cos(2 * pi * k / n)));
        Y.push_back(static_cast<float>(5 + 5 * std::sin(2 * pi * k / n)));
    }
    E.assign(1, FElementType{});
    for (int k = 0; k < n; ++k) {
        FElementType e;
        e.Type = ElementType::TriangularElement;
        e.Node[1] = 1;
        e.Node[2] = k + 2;
        // The modulo closes the fan: for the last triangle, k = 719, it leads back to rim node 2.
        e.Node[3] = (k + 1) % n + 2;
        E.push_back(e);
    }
    s = slabShape(X, Y, E, 1);
    ASSERT_EQ(s.kind, SlabShape::Circle);
    // 0.845 R from the centre on the x axis: inside the slab.
    EXPECT_NEAR(s.x, 9.225, 1e-3);
    EXPECT_NEAR(s.y, 5.0, 1e-3);
    EXPECT_LT(std::hypot(s.x - 5, s.y - 5), 5);
    // An L shape is neither.
    grid(2, 1, 2, 1, X, Y, E);
    // Takes away the second unit element but not its nodes: the nodes still span 2 x 1 while the
    // elements cover an area of 1.
    E.pop_back();
    EXPECT_EQ(slabShape(X, Y, E, 1).kind, SlabShape::Other);
}

// Covers the limit-depth dialog without a net: the choices per boring, the given stress point and
// the step buttons, which must stop at the limits that save() enforces.
TEST_F(SoilDialogs, LimitDepthWrittenAndReadBack) {
    kalfiles::writeBoringFile(path(".BAU"), twoBorings());
    GLOBAL::CheckMenu(kSoilMenu);
    {
        LimitDepthDialog d;
        ASSERT_TRUE(d.opened);
        ASSERT_EQ(d.ProfileName.size(), 2u);
        EXPECT_EQ(d.profileChecked, (std::vector<bool>{true, true}));
        EXPECT_EQ(d.txtDz.text(), "0.5");
        EXPECT_EQ(d.option, 1);
        d.profileChecked[1] = false;
        d.chooseOption(2);
        d.txtX.setText("3.456");
        d.txtY.setText("4");
        d.txtCs.setText("0.9");
        // 0.9 steps to 1, the upper limit, so the next step is refused.
        EXPECT_TRUE(d.csUp());
        EXPECT_EQ(d.txtCs.text(), "1");
        EXPECT_FALSE(d.csUp());
        d.txtDz.setText("0.35");
        // One step takes 0.35 to 0.25; another would fall below the lower bound.
        EXPECT_TRUE(d.dzDown());
        EXPECT_FALSE(d.dzDown());
        ASSERT_TRUE(d.save()) << lastMessage();
    }
    // The reader is told the number of borings because the file holds one "J" or "N" for each.
    const kalfiles::LimitDepthData r = kalfiles::readLimitDepth(path(".LDH"), 2);
    EXPECT_NEAR(r.Dz, 0.25, 1e-6);
    EXPECT_FLOAT_EQ(r.Cs, 1);
    EXPECT_EQ(r.ProfileFlag, (std::vector<std::string>{"J", "N"}));
    EXPECT_EQ(r.Mode, "CertainPoint");
    EXPECT_DOUBLE_EQ(r.X, 3.456);  // as typed, not rounded to "0.00"
    EXPECT_EQ(slurp(path(".LDH")).find(','), std::string::npos);
    LimitDepthDialog again;
    EXPECT_EQ(again.option, 2);
    EXPECT_EQ(again.profileChecked, (std::vector<bool>{true, false}));
    // Refused: Dz below the lower bound, Cs above 1.
    again.txtDz.setText("0.1");
    EXPECT_FALSE(again.save());
    EXPECT_EQ(again.failedBox, "txtDz");
    // The first bad value must be put right, or save() would stop at Dz again and never report Cs.
    again.txtDz.setText("1");
    again.txtCs.setText("1.5");
    EXPECT_FALSE(again.save());
    EXPECT_EQ(again.failedBox, "txtCs");
}

TEST_F(SoilDialogs, LimitDepthWithoutBoringsCloses) {
    kalfiles::BoringData none = defaultSoilData();
    none.Borings.clear();
    kalfiles::writeBoringFile(path(".BAU"), none);
    // The constructor itself gives the message; opened is how the caller learns that there is
    // nothing to show.
    LimitDepthDialog d;
    EXPECT_FALSE(d.opened);
    EXPECT_EQ(lastMessage(), "'" + path(".BAU") + "'\r\rلا توجد جسات!") << "the file named";
}

// With a rectangular net 10 m x 20 m the stress point is proposed and bounded by the slab.
TEST_F(SoilDialogs, LimitDepthProposalFromTheNetAndItsBounds) {
    kalfiles::writeBoringFile(path(".BAU"), twoBorings());
    GLOBAL::CheckMenu(kSoilMenu);
    // The proposal depends on a net being present. In LimitDepthWrittenAndReadBack, which sets up
    // none, the dialog starts with option 1 instead of 0.
    GLOBAL::CheckMenu("mnuNet");
    GLOBAL::Nk = 4;
    // One quadrilateral with its corners in slots 1 to 4; slot 0 is a filler here and in FElement.
    GLOBAL::XGriD = {0, 0, 10, 10, 0};
    GLOBAL::YGriD = {0, 0, 0, 20, 20};
    GLOBAL::NE = 1;
    GLOBAL::FElement.assign(2, FElementType{});
    GLOBAL::FElement[1].Type = ElementType::QuadrilateralElement;
    for (int j = 1; j <= 4; ++j) GLOBAL::FElement[1].Node[j] = j;
    LimitDepthDialog d;
    EXPECT_EQ(d.option, 0);
    EXPECT_EQ(d.txtX.text(), "8.70");
    EXPECT_EQ(d.txtY.text(), "2.60");
    // Under option 0 the point is computed, so its box is locked; chooseOption(2) is needed before
    // typing one.
    EXPECT_FALSE(d.txtX.enabled);
    d.chooseOption(2);
    d.txtX.setText("10.5");  // beyond a = 10
    EXPECT_FALSE(d.save());
    EXPECT_EQ(d.failedBox, "txtXStressPoint");
    EXPECT_EQ(lastTitle(), "الإجهاد اسفل نقطة x");
    EXPECT_FALSE(fs::exists(path(".LDH")));
    // Exactly the slab's edge is still accepted.
    d.txtX.setText("10");
    ASSERT_TRUE(d.save());
    EXPECT_TRUE(menuChecked(kLimitDepthMenu));
    // A file written for another boring count: what it holds is kept (Dz, Cs,
    // the stress point and the choices it has), what did not match is said,
    // naming the file; Save writes a file for today's borings.
    kalfiles::writeLimitDepth(path(".LDH"), {0.75, 0.35f, {"J"}, "CertainPoint", 6.5, 7.25});
    ui_.clear();
    {
        LimitDepthDialog e;
        ASSERT_EQ(ui_.messages().size(), 1u) << "told once";
        EXPECT_NE(lastMessage().find("P.LDH"), std::string::npos) << lastMessage();
        EXPECT_NE(lastMessage().find("تم تغيير معطيات التربة."), std::string::npos) << lastMessage();
        EXPECT_NE(lastMessage().find("1"), std::string::npos) << lastMessage();
        EXPECT_EQ(lastTitle(), ClsKalder::TextInf) << "the file kind's title";
        // The file holds one choice for two borings, so the second boring starts unchecked and is
        // saved as "N".
        EXPECT_EQ(e.profileChecked, (std::vector<bool>{true, false}));
        EXPECT_EQ(e.option, 2);
        // 0.75 and 6.5 are exact in binary and may be compared as they are; 0.35 is not, hence the
        // comparison as float on the next line.
        EXPECT_EQ(e.txtDz.value(), 0.75);
        EXPECT_FLOAT_EQ(static_cast<float>(e.txtCs.value()), 0.35f);
        EXPECT_EQ(e.txtX.value(), 6.5);
        ASSERT_TRUE(e.save()) << lastMessage();
    }
    // Reading with a count of 2 now works, as the save wrote a choice for both borings.
    const kalfiles::LimitDepthData kept = kalfiles::readLimitDepth(path(".LDH"), 2);
    EXPECT_EQ(kept.ProfileFlag, (std::vector<std::string>{"J", "N"}));
    EXPECT_EQ(kept.Dz, 0.75);
    EXPECT_EQ(kept.Y, 7.25);
    // more choices than borings: the first ones kept
    kalfiles::writeLimitDepth(path(".LDH"), {0.75, 0.35f, {"N", "J", "J"}, "SlabCenter", 1, 1});
    ui_.clear();
    LimitDepthDialog e;
    EXPECT_NE(lastMessage().find("P.LDH"), std::string::npos) << lastMessage();
    EXPECT_NE(lastMessage().find("تم تغيير معطيات التربة."), std::string::npos) << lastMessage();
    EXPECT_EQ(lastTitle(), ClsKalder::TextInf);
    // The third "J" has no boring and is dropped; "N" and "J" keep their places.
    EXPECT_EQ(e.profileChecked, (std::vector<bool>{false, true}));
    EXPECT_EQ(e.option, 1);
    // Symmetry: only a given point.
    GLOBAL::ISymtery = 4;
    // The file still says "SlabCenter", since the dialog before it was not saved, yet symmetry
    // overrides this and forces option 2.
    LimitDepthDialog s;
    EXPECT_EQ(s.option, 2);
    EXPECT_FALSE(s.optionEnabled[0]);
    EXPECT_FALSE(s.optionEnabled[1]);
    EXPECT_TRUE(s.txtX.enabled);
}
