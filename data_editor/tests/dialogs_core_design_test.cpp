// The design and project data dialogs' models: neighbour names, reinforcement
// data with the grade tables and code conversions, the design-code parameters,
// temperature change in other units and the project description.
#include "data_editor/dialogs/core/design_dialogs.h"
#include "data_editor/tests/dialogs_fixture.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/slab_properties_file.h"

using namespace dedialogs;
using dialogtest::DialogTest;
using dialogtest::slurp;
namespace fs = std::filesystem;

namespace {
// Drives the dialog models without a window: a test types into the boxes or calls commands, saves,
// then reads the file back through the codecs or compares its bytes. Messages are read with
// lastMessage and lastTitle, and answers to questions are queued with ui_.expect before the call
// that asks. The project path, the unit settings, GLOBAL and its menu marks are shared state, so a
// dialog built later in a test starts from what an earlier one saved. Units are set before a
// dialog is built, because the boxes are filled with converted values at that point.
class DesignDialogs : public DialogTest {};
}  // namespace

TEST_F(DesignDialogs, NeighbourListInsertDeleteAndPlainNames) {
    NeighbourDialog d;
    EXPECT_TRUE(d.names.empty());
    EXPECT_FALSE(d.deleteEnabled());
    EXPECT_FALSE(d.save());  // an empty list
    EXPECT_EQ(lastMessage(), "'" + path(".PP1") + "'\r\rأسماء ملفات الأساسات المجاورة مطلوبة") << "the file named";
    EXPECT_EQ(lastTitle(), "الأساسات المجاورة");
    EXPECT_FALSE(fs::exists(path(".PP1")));
    // insert takes a full path but the list holds the bare name: dir_ + "A.PO1" is stored as "A".
    for (const char* n : {"A", "B", "C"}) ASSERT_TRUE(d.insert(dir_ + n + ".PO1"));
    EXPECT_EQ(d.names, (std::vector<std::string>{"C", "B", "A"}));  // each at the current row
    d.names = {"A", "B", "C"};
    // Rows count from 1, so row 2 is B: D goes in front of it and the current row stays on the new
    // name.
    d.currentRow = 2;
    ASSERT_TRUE(d.insert(dir_ + "D.PO1"));
    EXPECT_EQ(d.names, (std::vector<std::string>{"A", "D", "B", "C"}));
    EXPECT_EQ(d.currentRow, 2);
    // Answering No returns false and leaves the list alone; the question carries the same row
    // number as currentRow.
    ui_.expect(plat::vbNo);
    EXPECT_FALSE(d.deleteRow());
    EXPECT_EQ(lastMessage(), "هل تريد بالتأكيد حذف الأساس المجاور رقم 2؟");
    EXPECT_EQ(lastTitle(), "حذف أساس مجاور") << "an Arabic title, as the button says";
    ui_.expect(plat::vbYes);
    EXPECT_TRUE(d.deleteRow());
    EXPECT_EQ(d.names, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(d.currentRow, 1);
    // A project of another folder is no neighbour: the solver looks in the data folder.
    fs::create_directories(dir_ + "sub");
    EXPECT_FALSE(d.insert(dir_ + "sub/E.PO1"));
    EXPECT_EQ(d.names.size(), 3u);
    ASSERT_TRUE(d.save());
    // The list file is a count line and then one name per line, each ended by CR LF.
    EXPECT_EQ(slurp(path(".PP1")), "3\r\nA\r\nB\r\nC\r\n");
    EXPECT_TRUE(menuChecked(kNeighbourMenu));
    // A list with a folder part (from another program's file) is refused.
    kalfiles::writeNeighbourList(dir_ + "BAD.PP1", {{"../X", "Y"}});
    NeighbourDialog e;
    ASSERT_TRUE(e.load(dir_ + "BAD.PP1"));
    // Loading puts the current row on the last name, here 2 of 2.
    EXPECT_EQ(e.currentRow, 2);
    // e was loaded from BAD.PP1 but saves to the project's own .PP1, so the bytes of that file
    // show whether the refusal came before any writing.
    const std::string before = slurp(path(".PP1"));
    EXPECT_FALSE(e.save());
    EXPECT_NE(lastMessage().find("../X"), std::string::npos);
    EXPECT_EQ(slurp(path(".PP1")), before);
    EXPECT_FALSE(isPlainProjectName("a\\b"));
    EXPECT_FALSE(isPlainProjectName(".."));
    EXPECT_TRUE(isPlainProjectName("slab2"));
}

// A neighbour whose net, placed by its slab origin and angle, lies on the
// slab is told when the list is saved (the list is stored all the same); one
// beside it, or touching it along a side, is not. The slab P: 10 m x 10 m at
// (0, 0); a neighbour of side a at (x0, y0) turned by beta covers
// x0 + xl cos beta - yl sin beta, y0 + yl cos beta + xl sin beta.
TEST_F(DesignDialogs, ANeighbourOnTheSlabIsToldWhenTheListIsSaved) {
    // Writes the two files that describe a project's place: the net (.PL6) with one square element
    // in local coordinates, and the slab properties (.P21) with the origin and angle.
    const auto project = [this](const std::string& name, float side, float x0, float y0, float beta) {
        kalfiles::FeNetData net;
        net.nodes = {{0, 0}, {side, 0}, {side, side}, {0, side}};
        FElementType e;
        e.Type = ElementType::QuadrilateralElement;
        // Node is filled from index 1 and node numbers count from 1, so number 1 is the first
        // corner in net.nodes.
        for (int k = 1; k <= 4; ++k) e.Node[k] = k;
        net.elements = {e};
        kalfiles::writeFeNet(dir_ + name + ".PL6", net);
        kalfiles::SlabPropertiesData p;
        p.Xo = x0, p.yo = y0, p.Beta = beta;
        p.groups = {{0.5f, 3e7f, 0.2f}};
        p.elementGroup = {1};
        kalfiles::writeSlabProperties(dir_ + name + ".P21", p);
    };
    project("P", 10, 0, 0, 0);
    project("FAR", 5, 20, 0, 0);
    // ON covers x 8..13 and y 2..7, so it shares a strip 2 m wide with the slab.
    project("ON", 5, 8, 2, 0);
    project("SIDE", 5, 10, 0, 0);       // x 10..15: along the slab's side
    project("TURNED", 5, 15, 0, 90);    // x 10..15 turned: along the side
    // With beta 90 the formula gives x = 15 - yl and y = xl: side 10 covers x 5..15 and y 0..10,
    // half of the slab, while side 5 stops at x = 10 and only touches.
    project("TURNEDON", 10, 15, 0, 90); // x 5..15
    struct Case {
        std::vector<std::string> names, over;
    };
    // NOFILES has neither net nor properties; such a neighbour counts as not overlapping and does
    // not stop the save.
    for (const Case& c : {Case{{"FAR", "SIDE", "TURNED", "NOFILES"}, {}}, Case{{"FAR", "ON"}, {"ON"}},
                          Case{{"TURNEDON", "SIDE"}, {"TURNEDON"}}}) {
        EXPECT_EQ(overlappingNeighbours(dir_, "P", c.names), c.over);
        NeighbourDialog d;
        d.names = c.names;
        // Clears the messages of the previous case, so that the counts below belong to this save
        // alone.
        ui_.clear();
        ASSERT_TRUE(d.save()) << lastMessage();
        EXPECT_EQ(kalfiles::readNeighbourList(path(".PP1")).Names, c.names) << "stored as given";
        if (c.over.empty()) {
            EXPECT_TRUE(ui_.messages().empty()) << lastMessage();
        } else {
            ASSERT_EQ(ui_.messages().size(), 1u);
            EXPECT_NE(lastMessage().find("'" + c.over[0] + "'"), std::string::npos) << lastMessage();
            EXPECT_NE(lastMessage().find(path(".PP1")), std::string::npos) << lastMessage();
            EXPECT_EQ(lastTitle(), "الأساسات المجاورة");
        }
    }
}

TEST_F(DesignDialogs, ReinforcementDefaultsAndFile) {
    ReinforcementDialog d;
    EXPECT_EQ(d.DesignCode, "EC 2");
    EXPECT_EQ(d.codeIndex, 0);
    EXPECT_EQ(d.concreteChoice, 7);  // C 40/50
    EXPECT_EQ(d.steelChoice, 3);     // BSt 500
    EXPECT_EQ(d.Txtd1x.text(), "5.0");
    EXPECT_EQ(d.Txtd2y.text(), "6.0");
    ASSERT_TRUE(d.save());
    // An untouched dialog must write the same data as a default ReinforcementData, so the defaults
    // of the dialog and of the codec have to change together.
    EXPECT_EQ(kalfiles::readReinforcementData(path(".P23")), kalfiles::ReinforcementData{});
    EXPECT_TRUE(menuChecked(kRftMenu));
    // Without the menu mark the next dialog starts from defaults although .P23 is still on disk;
    // method 15 then gives the smaller covers, 1.5 and 2.0 in place of 5.0 and 6.0.
    GLOBAL::CheckedMenus.clear();
    GLOBAL::MethodNo = 15;
    ReinforcementDialog floor;
    EXPECT_EQ(floor.Txtd1x.text(), "1.5");
    EXPECT_EQ(floor.Txtd1y.text(), "2.0");
    // Covers: 50 cm passes, 50.1 is refused, an empty box is 0.
    ReinforcementDialog c;
    c.Txtd1x.setText("50");
    c.Txtd2x.setText("");
    EXPECT_TRUE(c.saveAs(dir_ + "C.P23"));
    c.Txtd1x.setText("50.1");
    EXPECT_FALSE(c.saveAs(dir_ + "C.P23"));
    EXPECT_EQ(c.failedBox, "Txtd1x");
    EXPECT_EQ(lastMessage(), "مدخلات المعطيات لا تقع داخل المدى 0 و 50");
    EXPECT_FALSE(c.coverDown(c.Txtd2x));  // down on 0
}

// With the cover unit in metres the largest cover is 0.5 m, not 0.
TEST_F(DesignDialogs, ReinforcementCoverInMetres) {
    unitSettings().Unit_Length2Symb = "[m]";
    unitSettings().Unit_Length2Factor = 0.01;
    ReinforcementDialog d;
    // The limit is 50 cm times the unit factor: 50 x 0.01 = 0.5 m, and 50 x 10 = 500 mm below.
    EXPECT_DOUBLE_EQ(d.coverMax(), 0.5);
    // 5 cm is 0.05 m, which the one-decimal cover format shows as 0.1.
    EXPECT_EQ(d.Txtd1x.text(), "0.1");
    d.Txtd1x.setText("0.06");
    ASSERT_TRUE(d.save()) << lastMessage();
    // The file stays in centimetres whatever unit is shown: 0.06 / 0.01 = 6.
    EXPECT_FLOAT_EQ(kalfiles::readReinforcementData(path(".P23")).D1x, 6);
    unitSettings().Unit_Length2Factor = 10;  // millimetres: 500
    EXPECT_DOUBLE_EQ(ReinforcementDialog().coverMax(), 500);
}

TEST_F(DesignDialogs, ReinforcementCodeConversions) {
    struct Case {
        const char* from;
        int concrete, steel;
        const char* to;
        float fck, fyk;
        int concreteAfter, steelAfter;
    };
    // Choice 0 afterwards means that the converted strength is no grade of the new code and stands
    // as a free value. In the last row 20 / 2.1 = 9.52 is kept as 9.5, which is concrete choice 5,
    // while 500 / 1.75 = 285.7 is kept as 286, which matches no steel grade.
    const Case cases[] = {
        {"EC 2", 4, 3, "ACI", 25, 500, 4, 0},               // C 25/30 -> C 25
        {"EC 2", 1, 3, "ACI", 12, 500, 0, 0},               // C 12/15 -> free 12
        {"DIN 1045", 4, 3, "EC 2", 19.4f, 500, 0, 3},       // 24.25 x 0.8
        {"DIN 1045", 5, 1, "EC 2", 27.2f, 220, 0, 1},       // 33.95 x 0.8
        {"EC 2", 4, 3, "DIN 1045", 21.6f, 500, 0, 3},       // 30 / 0.97 x 0.7
        {"EC 2", 8, 3, "DIN 1045", 39.7f, 500, 0, 3},       // C 45/55
        {"ACI", 3, 2, "ECP (Working)", 10, 160, 6, 2},      // 21 / 2.1, S 280
        {"ACI", 3, 4, "ECP (Working)", 10, 240, 6, 0},      // S 420
        {"ECP (Limit)", 1, 1, "ECP (Working)", 6.5f, 140, 1, 1},
        {"ECP (Working)", 5, 3, "DIN 1045", 18.0f, 360, 0, 0},  // 9.5 x 1.89 = 17.955
        {"ECP (Working)", 5, 3, "EC 2", 20, 360, 3, 0},
        {"EC 2", 3, 3, "ECP (Working)", 9.5f, 286, 5, 0},   // 20 / 2.1, 500 / 1.75
    };
    for (const Case& c : cases) {
        ReinforcementDialog d;
        int from = 0, to = 0;
        for (int k = 0; k < 5; ++k) {
            if (c.from == std::string(kalfiles::kDesignCodes[k])) from = k;
            if (c.to == std::string(kalfiles::kDesignCodes[k])) to = k;
        }
        // The order matters: the concrete and steel choices index the grade tables of the code
        // chosen at that moment, so the starting code comes first and the last chooseCode makes
        // the conversion under test.
        d.chooseCode(from);
        d.chooseConcrete(c.concrete);
        d.chooseSteel(c.steel);
        d.chooseCode(to);
        const std::string what = std::string(c.from) + " -> " + c.to;
        EXPECT_FLOAT_EQ(d.Fck, c.fck) << what;
        EXPECT_FLOAT_EQ(d.Fyk, c.fyk) << what;
        EXPECT_EQ(d.concreteChoice, c.concreteAfter) << what;
        EXPECT_EQ(d.steelChoice, c.steelAfter) << what;
    }
    // Choosing the same code converts nothing (strengths shown in MN/m2).
    unitSettings().Unit_Force2Factor = 1;
    ReinforcementDialog d;
    d.chooseConcrete(0);
    d.txtFck.setText("12.345");
    ASSERT_TRUE(d.takeFreeConcrete());
    d.chooseCode(0);
    // The strength keeps all typed digits although its box shows one decimal.
    EXPECT_FLOAT_EQ(d.Fck, 12.345f);
    EXPECT_EQ(d.txtFck.text(), "12.3");
    EXPECT_EQ(d.concreteSymbol(), "fck");
    d.chooseCode(1);
    EXPECT_EQ(d.steelSymbol(), "كR");
    EXPECT_EQ(d.concreteCaptions().size(), 7u);
}

TEST_F(DesignDialogs, ReinforcementUnknownCodeKeptAndReadBack) {
    kalfiles::ReinforcementData r;
    r.DesignCode = "ECP Limit";
    r.Fck = 17.46f;
    kalfiles::writeReinforcementData(path(".P23"), r);
    // The file was written by the codec and not by a dialog, so the mark is set by hand to make
    // the dialog read it.
    GLOBAL::CheckMenu(kRftMenu);
    ReinforcementDialog d;
    // Index -1 stands for a code name that is not in the table; the name itself is kept and
    // written back unchanged.
    EXPECT_EQ(d.codeIndex, -1);
    EXPECT_EQ(d.concreteDescription(), "اجهاد الضغط المميز للاسطوانة");
    ASSERT_TRUE(d.save());
    EXPECT_EQ(kalfiles::readReinforcementData(path(".P23")).DesignCode, "ECP Limit");
    // Refused strength: nothing written.
    const std::string before = slurp(path(".P23"));
    ReinforcementDialog e;
    e.txtFyk.setText("-1");
    EXPECT_FALSE(e.save());
    EXPECT_EQ(lastTitle(), "رتبة حديد التسليح");
    EXPECT_EQ(slurp(path(".P23")), before);
}

TEST_F(DesignDialogs, DesignParametersStandardValuesChecksAndFile) {
    DesignParametersDialog d;
    EXPECT_EQ(d.field("txtGammaEC2")->box.text(), "1.4");
    EXPECT_EQ(d.field("txtAsT")->box.text(), "19.00");
    // Xi is taken from the code by default (flags[0] is true), which locks its box.
    EXPECT_FALSE(d.field("txtXi")->box.enabled);
    EXPECT_TRUE(d.field("txtRohC2")->box.enabled);
    EXPECT_FALSE(d.field("txtRohC1")->box.enabled);
    // An empty safety factor is 0 and fails the minimum 0.1.
    d.field("txtGamma_cECP")->box.setText("");
    EXPECT_FALSE(d.save());
    EXPECT_EQ(d.failedBox, "txtGamma_cECP");
    // A refused box also brings its tab to the front, so that the user sees it.
    EXPECT_EQ(d.currentTab, 3);
    EXPECT_FALSE(fs::exists(DesignParametersDialog::path()));
    d.field("txtGamma_cECP")->box.setText("1.6");
    d.flags[0] = false;  // Xi entered
    // Changing a flag or an option does not touch the boxes by itself; updateEnabled carries it
    // over to them.
    d.updateEnabled();
    d.field("txtXi")->box.setText("0.4");
    d.asTOption = 1;
    d.asCOption = 3;
    d.updateEnabled();
    d.field("txtAsT")->box.setText("12.345");
    d.field("txtRohC2")->box.setText("99");  // disabled: neither checked nor saved
    ASSERT_TRUE(d.save()) << lastMessage();
    const kalfiles::DesignCodeParameters p = kalfiles::readDesignCodeParameters(DesignParametersDialog::path());
    EXPECT_FLOAT_EQ(p.Gamma_cECP, 1.6f);
    EXPECT_FALSE(p.XiByCode);
    EXPECT_FLOAT_EQ(p.Xi, 0.4f);
    EXPECT_EQ(p.MinAsTOption, "As_t [cm2/m]");
    EXPECT_EQ(p.MinAsCOption, "max (1), (2) and (2)");
    EXPECT_EQ(p.AsT, 12.345f);  // as typed, though the reinforcement format shows 12.35
    // The 99 typed into the disabled box is dropped and 20 is written.
    EXPECT_FLOAT_EQ(p.RohC2, 20);
    DesignParametersDialog again;
    EXPECT_EQ(again.field("txtAsT")->box.text(), "12.35");
    EXPECT_EQ(again.field("txtAsC")->box.text(), "19.00");
    EXPECT_TRUE(again.field("txtXi")->box.enabled);
    // Puts back the standard values over those loaded: Xi returns from 0.4 to 0.35.
    again.setStandardParameters();
    EXPECT_EQ(again.field("txtXi")->box.text(), "0.35");
    EXPECT_EQ(again.field("txtAlfaECP")->box.text(), "0.67") << "the standard ECP concrete block factor";
}

// A temperature difference has no offset: 10 deg C is 18 deg F and 10 K.
TEST_F(DesignDialogs, TemperatureDifferenceInOtherUnits) {
    TemperatureDialog d;
    EXPECT_EQ(d.txtDT.text(), "0");
    EXPECT_EQ(d.txtAlfaT.text(), "1E-05");
    EXPECT_EQ(d.alphaUnit(), "[1/°C]");
    d.txtDT.setText("-10");
    ASSERT_TRUE(d.save());
    EXPECT_TRUE(menuChecked(kTemperatureMenu));
    EXPECT_EQ(kalfiles::readTemperature(path(".PT1")), (kalfiles::TemperatureData{-10, 0.00001f}));
    unitSettings().Unit_TemperatureSymb = "[°F]";
    TemperatureDialog f;
    // The file holds deg C, so the stored -10 is shown as -10 x 1.8 = -18.
    EXPECT_EQ(f.txtDT.text(), "-18");
    // The coefficient is per degree and is divided by 1.8, so its product with the difference is
    // the same in both units.
    EXPECT_FLOAT_EQ(boxValue(f.txtAlfaT), 0.00001f / 1.8f);
    f.txtDT.setText("36");
    ASSERT_TRUE(f.save());
    // Back to deg C on saving: 36 / 1.8 = 20.
    EXPECT_FLOAT_EQ(kalfiles::readTemperature(path(".PT1")).Td, 20);
    EXPECT_NEAR(kalfiles::readTemperature(path(".PT1")).AlfaT, 0.00001, 1e-11);
    unitSettings().Unit_TemperatureSymb = "[K]";
    TemperatureDialog k;
    EXPECT_EQ(k.txtDT.text(), "20");
    k.txtAlfaT.setText("0");
    // Text that is no number is refused, whereas the empty box further down counts as 0.
    k.txtDT.setText("x");
    EXPECT_FALSE(k.save());
    EXPECT_EQ(lastTitle(), "فرق درجات الحرارة");
    k.txtDT.setText("");
    ASSERT_TRUE(k.save());
    EXPECT_EQ(kalfiles::readTemperature(path(".PT1")), (kalfiles::TemperatureData{0, 0}));
}

TEST_F(DesignDialogs, DescriptionKeepsItsTextsAsTyped) {
    DescriptionDialog d;
    EXPECT_EQ(d.txtDatum.text(), DescriptionDialog::today());
    EXPECT_TRUE(d.txtAuftr.text().empty());
    d.txtAuftr.setText(" \"قاعدة\", 1");
    d.txtProj.setText("");
    ASSERT_TRUE(d.save());
    const std::string file = slurp(path(".AUF"));
    // Three texts make three lines: neither the quotes and comma in the title nor the empty
    // project text changes the count.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3);
    DescriptionDialog e;
    EXPECT_EQ(e.txtAuftr.text(), " \"قاعدة\", 1");
    ASSERT_TRUE(e.saveAs(dir_ + "Q.AUF"));
    // Each text takes one line of the file, so a line break inside it is refused and the stored
    // title remains.
    e.txtAuftr.setText("line\nbreak");
    EXPECT_FALSE(e.save());
    EXPECT_EQ(kalfiles::readProjectDescription(path(".AUF")).Title, " \"قاعدة\", 1");
}

TEST_F(DesignDialogs, UndoHookRecordsBeforeWritingAndCanRefuse) {
    std::vector<std::string> kinds;
    recordUndoHook() = [&](const std::vector<std::string>& k) {
        kinds.insert(kinds.end(), k.begin(), k.end());
        // The kinds add up over the calls: the first save makes 1 and may go on, the second makes
        // 2 and is refused.
        return kinds.size() < 2;
    };
    TemperatureDialog t;
    ASSERT_TRUE(t.saveAs(dir_ + "OTHER.PT1"));  // another project's file: no undo slot
    EXPECT_TRUE(kinds.empty());
    ASSERT_TRUE(t.save());
    DescriptionDialog d;
    EXPECT_FALSE(d.save());
    EXPECT_EQ(kinds, (std::vector<std::string>{"PT1", "AUF"}));
    // The hook is asked before the file is opened for writing, so a refusal leaves no .AUF behind.
    EXPECT_FALSE(fs::exists(path(".AUF")));
}
