// The data tables through the scripted table dialog: what they show of the
// project files, what they write back, what they refuse, cancel and undo.
#include <gtest/gtest.h>

#include "data_editor/tests/support/table_fixture.h"

using namespace tabletest;
using DataTables::Outcome;

namespace {

Outcome table(const char* key) { return DataTables::ShowTableByKey(key); }

class NetTables : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        rowOfSquares();
        G::XGriD[2] = 1.00456f;  // more digits than the dimensions format shows
        saveAndReload({DataTables::kNetKind});
    }
};

}  // namespace

TEST_F(NetTables, NodeTableShowsFileValuesAndStoresEditedRowsAsTyped) {
    okWith([](Texts& t) { t[3][1] = "2.345"; });
    ASSERT_EQ(table("nodes"), Outcome::Stored);
    EXPECT_EQ(shown_[2][1], "1.00");
    EXPECT_EQ(shown_[3][2], "0.00");
    EXPECT_EQ(titles_[1], "الإحداثي-س\n" + unitSettings().Unit_Length1Symb);
    EXPECT_EQ(G::XGriD[3], 2.345f);   // as typed, not through the format "0.00"
    EXPECT_FLOAT_EQ(G::XGriD[2], 1.00456f);  // not touched: keeps every digit
    EXPECT_EQ(recorded_, 1);

    undo();
    EXPECT_FLOAT_EQ(G::XGriD[3], 2.0f);
    EXPECT_FLOAT_EQ(G::XGriD[2], 1.00456f);
}

TEST_F(NetTables, NodeRowsThatElementsStillUseCannotBeDeleted) {
    okWith([](Texts& t) { t.resize(7); });  // nodes 7 and 8 removed
    EXPECT_EQ(table("nodes"), Outcome::Refused);
    EXPECT_NE(lastMessage().find("2، 3"), std::string::npos) << lastMessage();
    EXPECT_EQ(G::Nk, 8);
    EXPECT_EQ(recorded_, 0);
}

TEST_F(NetTables, CancelLeavesTheNetAsItWas) {
    cancel();
    EXPECT_EQ(table("nodes"), Outcome::Cancelled);
    EXPECT_EQ(table("elements"), Outcome::Cancelled);
    EXPECT_EQ(G::Nk, 8);
    EXPECT_EQ(G::NE, 3);
    EXPECT_EQ(recorded_, 0);
}

TEST_F(NetTables, ElementTableTurnsTrianglesAndQuadrilateralsAndRefusesCornerZero) {
    okWith([](Texts& t) {
        EXPECT_EQ(t[1][4], "5");
        t[1][4] = "";  // element 1 becomes the triangle 1-2-6
        t.push_back({"", "2", "3", "7", ""});
    });
    ASSERT_EQ(table("elements"), Outcome::Stored);
    EXPECT_EQ(G::NE, 4);
    EXPECT_EQ(G::FElement[1].Type, ElementType::TriangularElement);
    EXPECT_EQ(G::FElement[4].Type, ElementType::TriangularElement);
    EXPECT_EQ(G::FElement[4].Node[3], 7);

    okWith([](Texts& t) {
        EXPECT_EQ(t[1][4], "");  // a triangle shows no fourth corner
        t[2][1] = "0";
    });
    EXPECT_EQ(table("elements"), Outcome::Refused);
    EXPECT_NE(lastMessage().find("مدخلات المعطيات لا تقع داخل المدى"), std::string::npos);
    EXPECT_EQ(G::FElement[2].Node[1], 2);

    okWith([](Texts& t) { t[2][1] = "9"; });  // beyond the last node
    EXPECT_EQ(table("elements"), Outcome::Refused);
    undo();
    EXPECT_EQ(G::NE, 3);
    EXPECT_EQ(G::FElement[1].Node[4], 5);
}

TEST_F(NetTables, ReferencePointsAndLines) {
    okWith([](Texts& t) { t.push_back({"", "1.5", "0.5"}); });
    ASSERT_EQ(table("referencePoints"), Outcome::Stored);
    ASSERT_EQ(G::MeshInput.points.size(), 1u);
    okWith([](Texts& t) { t = {{}, {"", "0", "0", "3", "1"}}; });
    ASSERT_EQ(table("referenceLines"), Outcome::Stored);
    ASSERT_EQ(G::MeshInput.lines.size(), 1u);
    EXPECT_FLOAT_EQ(G::MeshInput.lines[0].end.X, 3.0f);
}

// ---------------------------------------------------------------------------

class NodeDataTables : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        rowOfSquares();
    }
};

TEST_F(NodeDataTables, SupportConditionsFreeRigidElasticAndUnits) {
    auto& d = G::SupportData;
    d = {};
    okWith([](Texts& t) { t = {{}, {"", "12", "1", "f", "", "0"}, {"", "3", "1", "5", "F", "2.5"}}; });
    G::Nk = 12;
    G::XGriD.resize(13), G::YGriD.resize(13);
    unitSettings().Unit_Length2Factor = 10;  // millimetres
    ASSERT_EQ(table("supports"), Outcome::Stored);
    EXPECT_EQ(d.NSupportColumnType, 1);  // a table of supports needs a column type
    EXPECT_FLOAT_EQ(d.SupportColumnA[1], 0.5f);
    ASSERT_EQ(d.NSupport, 2);
    EXPECT_EQ(d.SupportW[1], "F");
    EXPECT_EQ(d.SupportThetaX[1], "0");  // empty: rigid
    EXPECT_EQ(d.SupportW[2], ".5");      // 5 mm stored in centimetres
    EXPECT_EQ(d.SupportThetaY[2], "2.5");

    saveAndReload({DataTables::kSupportsKind});
    okWith([](Texts& t) {
        EXPECT_EQ(t[2][3], "5");
        t[2][3] = "abc";
    });
    EXPECT_EQ(table("supports"), Outcome::Refused);
    EXPECT_NE(lastMessage().find("معطيات ذات تهيئة خاطئة"), std::string::npos);
    EXPECT_EQ(d.SupportW[2], ".5");
}

TEST_F(NodeDataTables, SpringAndSettlementTables) {
    okWith([](Texts& t) { t = {{}, {"", "2", "1", "1000", "5", "6"}}; });
    ASSERT_EQ(table("springs"), Outcome::Stored);
    EXPECT_FLOAT_EQ(G::SpringSupportData.SpringVertical[1], 1000.0f);
    saveAndReload({DataTables::kSpringsKind});
    // a rotational spring is a moment per radian: kN.m/rad in the default units, stored as typed
    EXPECT_FLOAT_EQ(G::SpringSupportData.SpringRotationY[1], 6.0f);

    okWith([](Texts& t) { t = {{}, {"", "4", "1.234"}}; });
    ASSERT_EQ(table("settlements"), Outcome::Stored);
    EXPECT_EQ(G::AddSettlementValue[1], 1.234f);  // as typed, though the settlement format shows "0.00"
    saveAndReload({DataTables::kSettlementsKind});
    okWith([](Texts& t) {
        EXPECT_EQ(t[1][2], "1.23");
        t[1] = {"", "", ""};  // the only row emptied
    });
    ASSERT_EQ(table("settlements"), Outcome::Stored);
    EXPECT_EQ(G::NAddSettlement, 0);
    undo();
    EXPECT_EQ(G::AddSettlementValue[1], 1.234f);
}

TEST_F(NodeDataTables, NodeNumbersOutsideTheNetAreRefused) {
    for (const char* key : {"supports", "springs", "settlements", "piles"}) {
        SCOPED_TRACE(key);
        okWith([](Texts& t) {
            t.resize(2, std::vector<std::string>(t.empty() ? 6 : t[0].size()));
            t[1].resize(std::max<size_t>(t[1].size(), 3));
            t[1][1] = "9";
            for (size_t c = 2; c < t[1].size(); ++c) t[1][c] = "1";
        });
        G::NPGTimp = 1;
        EXPECT_EQ(table(key), Outcome::Refused);
        EXPECT_EQ(ui_.messages().back().title, "رقم العقدة");
    }
    EXPECT_EQ(recorded_, 0);
}

// ---------------------------------------------------------------------------

class GroupTables : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        rowOfSquares();
        G::NElementGroup = 3;
        G::GroupElasticModulus = {0, 3e7f, 2e7f, 1e7f};
        G::GroupPoissonRatio = {0, 0.2f, 0.2f, 0.25f};
        G::GroupThickness = {0, 0.6f, 0.5f, 0.4f};
        G::ElementGroupNumber = {0, 1, 2, 3};
        saveAndReload({DataTables::kElementGroupsKind});
    }
};

TEST_F(GroupTables, ReducingTheGroupsAsksAndMovesElementsOfRemovedGroupsToGroupOne) {
    okWith([](Texts& t) { t.resize(3); });
    ui_.expect(plat::vbNo);
    EXPECT_EQ(table("elementGroups"), Outcome::Cancelled);
    EXPECT_EQ(G::NElementGroup, 3);
    EXPECT_EQ(recorded_, 0);

    ui_.expect(plat::vbYes);
    ASSERT_EQ(table("elementGroups"), Outcome::Stored);
    EXPECT_EQ(G::NElementGroup, 2);
    EXPECT_EQ(G::ElementGroupNumber[3], 1);
    EXPECT_NE(lastMessage().find("3"), std::string::npos);
    EXPECT_TRUE(G::ElementMarkEnabled);

    undo();
    EXPECT_EQ(G::NElementGroup, 3);
    EXPECT_EQ(G::ElementGroupNumber[3], 3);
}

TEST_F(GroupTables, PoissonRatioAboveOneHalfIsRefused) {
    okWith([](Texts& t) { t[1][2] = "0.51"; });
    EXPECT_EQ(table("elementGroups"), Outcome::Refused);
    EXPECT_EQ(lastMessage(), "'0.51' نسبة بواسون للبلاطة، الصف 1: مدخلات المعطيات لا تقع داخل المدى 0 و 0.5");
    // 0.5 itself (incompressible) is taken
    ui_.clear();
    okWith([](Texts& t) { t[1][2] = "0.5"; t.resize(2); });
    ui_.expect(plat::vbYes);
    ASSERT_EQ(table("elementGroups"), Outcome::Stored);
    ui_.clear();
    EXPECT_FALSE(G::ElementMarkEnabled);  // one group left
}

// The right-to-left grid shows a point as its first character at the far end
// (".25" reads "25."): numbers below one are shown with their leading zero.
TEST_F(GroupTables, PoissonRatioShownWithItsLeadingZero) {
    Texts seen;
    answer([&seen](Texts& t) {
        seen = t;
        return true;
    });
    EXPECT_EQ(table("elementGroups"), Outcome::Cancelled);
    ASSERT_GE(seen.size(), 4u);
    // the plain Single text of each value, whatever the formats
    EXPECT_EQ(seen[1][2], "0.2");
    EXPECT_EQ(seen[3][2], "0.25");
    EXPECT_EQ(seen[3][3], "0.4");
    // stored back unchanged
    okWith([](Texts&) {});
    ASSERT_EQ(table("elementGroups"), Outcome::Stored);
    EXPECT_FLOAT_EQ(G::GroupPoissonRatio[3], 0.25f);
}

// With every number format "0", in SI, centimetres and feet: the thickness
// 0.6 m shows its stored digits (not "1"), and each value beyond its range has
// one text, "مدخلات المعطيات لا تقع داخل المدى" with ends that are accepted as
// told (an open end said so), titled with the column and the row; an empty
// cell is told as empty. 0.6 m = 60 cm = 0.6 / 0.3048 ft = 1.968504 ft;
// 100 m = 328.08399 ft, told inwards as 328.083.
TEST_F(GroupTables, StoredValuesShownAndOneRefusalTextPerItem) {
    numberFormats().format.fill("0");
    const std::string lead = "مدخلات المعطيات لا تقع داخل المدى ";
    struct Case {
        const char* name;
        double length;
        const char* thickness;  // 0.6 m shown
        const char* top;        // the thickness' upper end told
    };
    for (const Case& u : {Case{"SI", 1, "0.6", "100"}, Case{"centimetres", 100, "60", "10000"},
                          Case{"feet", 1 / 0.3048, "1.968504", "328.083"}}) {
        SCOPED_TRACE(u.name);
        unitSettings().Unit_Length1Factor = u.length;
        Texts seen;
        answer([&seen](Texts& t) {
            seen = t;
            return true;
        });
        EXPECT_EQ(table("elementGroups"), Outcome::Cancelled);
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[1][3], u.thickness);
        EXPECT_EQ(seen[1][2], "0.2");
        struct Refused {
            int col;
            std::string typed, text;
        };
        const std::string thick = "أكبر من 0 و " + std::string(u.top) + " " + unitSettings().Unit_Length1Symb;
        const std::string row = "، الصف 1: ";
        const std::string E = "معامل المرونة للبلاطة", nu = "نسبة بواسون للبلاطة", d = "تخانة البلاطة";
        const std::string over = std::to_string(u.length * 100 * 1.0001);
        for (const Refused& r : {Refused{2, "0.51", "'0.51' " + nu + row + lead + "0 و 0.5"},
                                 Refused{3, "1E+40", "'1E+40' " + d + row + lead + thick},
                                 Refused{3, "0", "'0' " + d + row + lead + thick},
                                 Refused{3, "", "الخانة فارغة " + d + row + lead + thick},
                                 Refused{3, over, "'" + over + "' " + d + row + lead + thick},
                                 Refused{1, "1E+40", "'1E+40' " + E + row + lead + "أكبر من 0 و "}}) {
            SCOPED_TRACE(r.typed);
            ui_.clear();
            okWith([&r](Texts& t) { t[1][r.col] = r.typed; });
            EXPECT_EQ(table("elementGroups"), Outcome::Refused);
            ASSERT_FALSE(ui_.messages().empty());
            EXPECT_EQ(lastMessage().rfind(r.text, 0), 0u) << lastMessage();
            const char* column[] = {"", "معامل المرونة للبلاطة", "نسبة بواسون للبلاطة", "تخانة البلاطة"};
            EXPECT_EQ(ui_.messages().back().title, std::string(column[r.col]) + "، الصف 1");
            EXPECT_FLOAT_EQ(G::GroupThickness[1], 0.6f) << "nothing changed";
        }
        // the end as told is taken
        ui_.clear();
        okWith([&u](Texts& t) { t[1][3] = u.top; });
        ASSERT_EQ(table("elementGroups"), Outcome::Stored) << lastMessage();
        EXPECT_LE(G::GroupThickness[1], 100.0f);
        EXPECT_GT(G::GroupThickness[1], 99.99f);
        G::GroupThickness[1] = 0.6f;
    }
}

TEST_F(GroupTables, UnchangedModuliKeepTheirDigits) {
    G::GroupElasticModulus[2] = 2.1234567e7f;
    okWith([](Texts& t) { t[1][3] = "0.7"; });
    ASSERT_EQ(table("elementGroups"), Outcome::Stored);
    EXPECT_FLOAT_EQ(G::GroupElasticModulus[2], 2.1234567e7f);
    EXPECT_FLOAT_EQ(G::GroupThickness[1], 0.7f);
}

TEST_F(GroupTables, GroupOfEveryElement) {
    okWith([](Texts& t) {
        t.push_back({"", "1"});  // a row beyond the last element
    });
    EXPECT_EQ(table("groupOfElement"), Outcome::Refused);
    EXPECT_EQ(recorded_, 0);  // refused before the undo slot
    EXPECT_EQ(G::ElementGroupNumber[3], 3);

    okWith([](Texts& t) {
        t.resize(2);
        t[1][1] = "3";
    });
    ASSERT_EQ(table("groupOfElement"), Outcome::Stored);
    EXPECT_EQ(G::ElementGroupNumber[1], 3);
    EXPECT_EQ(G::ElementGroupNumber[2], 1);
    EXPECT_EQ(G::ElementGroupNumber[3], 1);
    undo();
    EXPECT_EQ(G::ElementGroupNumber[2], 2);
}

// ---------------------------------------------------------------------------

class LoadTables : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        rowOfSquares();
        BasLoad::SlabLoads = {};
        BasLoad::SlabLoads.PointLoads = {{1, 100.0f, 1.0f, 0.5f}, {2, 50.123f, 2.0f, 0.5f}};
        BasLoad::SlabLoads.ColumnTypes = {{0.4f, 0.4f}, {0.3f, 0.6f}};
        BasLoad::SlabLoads.LineLoads = {{10, 20, 0, 0, 3, 0}};
        saveAndReload({BasLoad::kSlabLoadsKind});
    }
};

TEST_F(LoadTables, PointLoadsStoredAsTypedAndRowsRenumbered) {
    okWith([](Texts& t) {
        EXPECT_EQ(t[2][2], "50.1");
        t.erase(t.begin() + 1);  // the first load removed
        t.push_back({"", "1", "12.34", "0.5", "0.25"});
    });
    ASSERT_EQ(table("pointLoads"), Outcome::Stored);
    const auto& p = BasLoad::SlabLoads.PointLoads;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].ColumnTypeNo, 2);
    EXPECT_FLOAT_EQ(p[0].P, 50.123f);  // moved up unchanged: keeps its digits
    EXPECT_EQ(p[1].P, 12.34f);  // as typed, though the loads format shows "0.0"
    EXPECT_FLOAT_EQ(p[1].Y, 0.25f);
    undo();
    EXPECT_EQ(BasLoad::SlabLoads.PointLoads.size(), 2u);
    EXPECT_FLOAT_EQ(BasLoad::SlabLoads.PointLoads[0].P, 100.0f);
}

TEST_F(LoadTables, ColumnTypeNumbersAreCheckedAgainstTheList) {
    okWith([](Texts& t) { t[1][1] = "3"; });
    EXPECT_EQ(table("pointLoads"), Outcome::Refused);
    EXPECT_EQ(ui_.messages().back().title, "نماذج الأعمدة");
}

TEST_F(LoadTables, ShorterColumnTypeListAsksAndMovesTheLoadsToTypeOne) {
    okWith([](Texts& t) { t.resize(2); });
    ui_.expect(plat::vbNo);
    EXPECT_EQ(table("loadColumnTypes"), Outcome::Cancelled);
    EXPECT_EQ(BasLoad::SlabLoads.ColumnTypes.size(), 2u);
    ui_.expect(plat::vbYes);
    ASSERT_EQ(table("loadColumnTypes"), Outcome::Stored);
    EXPECT_EQ(BasLoad::SlabLoads.ColumnTypes.size(), 1u);
    EXPECT_EQ(BasLoad::SlabLoads.PointLoads[1].ColumnTypeNo, 1);
    undo();
    EXPECT_EQ(BasLoad::SlabLoads.PointLoads[1].ColumnTypeNo, 2);
}

TEST_F(LoadTables, FormulaChangesTheShownValuesFirst) {
    DataTables::LoadingFormulaHook = [](float& fl, float& fc, float& dl, float& dx, float& dy, const std::string& head,
                                        const std::string&) {
        EXPECT_EQ(head, "أحمال خطية");
        fl = 2, dl = 1, fc = 1, dx = 0.5f, dy = 0;
        return false;
    };
    okWith([](Texts& t) {
        EXPECT_EQ(t[1][1], "21.0");
        EXPECT_EQ(t[1][5], "3.50");
    });
    ASSERT_EQ(DataTables::ShowLoadTable(4, true), Outcome::Stored);
    EXPECT_FLOAT_EQ(BasLoad::SlabLoads.LineLoads[0].EndValue, 41.0f);
    EXPECT_FLOAT_EQ(BasLoad::SlabLoads.LineLoads[0].X1, 0.5f);
    DataTables::LoadingFormulaHook = {};
}

TEST_F(LoadTables, EveryLoadTableCancelsAndStores) {
    for (const char* key : {"pointLoads", "momentsX", "momentsY", "lineLoads", "lineMoments", "distributedLoads"}) {
        SCOPED_TRACE(key);
        const auto before = BasLoad::SlabLoads;
        cancel();
        EXPECT_EQ(table(key), Outcome::Cancelled);
        EXPECT_EQ(BasLoad::SlabLoads, before);
        okWith([](Texts& t) {
            const size_t cols = t[0].size();
            t = {{}, std::vector<std::string>(cols, "1")};
        });
        EXPECT_EQ(table(key), Outcome::Stored);
    }
    EXPECT_EQ(BasLoad::SlabLoads.MomentsX.size(), 1u);
    EXPECT_EQ(BasLoad::SlabLoads.DistLoads.size(), 1u);
    EXPECT_FLOAT_EQ(BasLoad::SlabLoads.LineMoments[0].Y2, 1.0f);
}

// Loads wholly beside the slab (the net spans (0, 0) to (3, 1)) are said where
// they are entered, naming the table, the file and the rows, and are kept as typed.
TEST_F(LoadTables, LoadsBesideTheSlabAreSaidAndKept) {
    struct Case {
        const char* key;
        Texts rows;
        std::string outsideRows;  // "" when every load touches the slab
    };
    const Case cases[] = {
        {"pointLoads", {{}, {"", "1", "10", "1", "0.5"}, {"", "1", "10", "5", "0.5"}, {"", "1", "10", "3", "1"}}, "2"},
        {"pointLoads", {{}, {"", "1", "10", "0", "0"}, {"", "1", "10", "-0.1", "0.5"}, {"", "1", "10", "1", "1.2"}},
         "2، 3"},
        {"distributedLoads",
         {{}, {"", "10", "0", "0", "1", "1"}, {"", "10", "4", "3", "5", "4"}, {"", "10", "2.5", "0.5", "4", "2"}},
         "2"},
        {"distributedLoads", {{}, {"", "10", "-1", "-1", "0.5", "0.5"}, {"", "10", "3", "0", "4", "1"}}, "2"},
        {"distributedLoads", {{}, {"", "10", "0", "0", "3", "1"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.outsideRows);
        okWith([&c](Texts& t) { t = c.rows; });
        ui_.clear();
        ASSERT_EQ(table(c.key), Outcome::Stored);
        const size_t stored = std::string(c.key) == "pointLoads" ? BasLoad::SlabLoads.PointLoads.size()
                                                                 : BasLoad::SlabLoads.DistLoads.size();
        EXPECT_EQ(stored, c.rows.size() - 1);  // kept as typed
        if (c.outsideRows.empty()) {
            EXPECT_TRUE(ui_.messages().empty()) << lastMessage();
            continue;
        }
        ASSERT_EQ(ui_.messages().size(), 1u);
        const std::string m = lastMessage();
        EXPECT_NE(m.find("الصفوف " + c.outsideRows + " تقع كلها خارج البلاطة"), std::string::npos) << m;
        EXPECT_NE(m.find(G::Proda + ".PC1'"), std::string::npos) << m;
        EXPECT_NE(m.find("(0.00، 0.00) إلى (3.00، 1.00)"), std::string::npos) << m;
    }
}

// ---------------------------------------------------------------------------

class FrameTables : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        rowOfSquares();
        G::NM = 2;
        G::Mp1 = {0, 1, 2};
        G::Mp2 = {0, 2, 3};
        G::NEGrid = 2;
    }
};

TEST_F(FrameTables, RowsOnNodesWithoutMembersAreDropped) {
    okWith([](Texts& t) { t = {{}, {"", "1", "F", "0", "0"}, {"", "7", "0", "0", "0"}, {"", "3", "20", "F", "1"}}; });
    unitSettings().Unit_Length2Factor = 10;
    ASSERT_EQ(table("frameSupports"), Outcome::Stored);
    auto& d = G::SupportData;
    ASSERT_EQ(d.NSupport, 2);
    EXPECT_EQ(d.SupportNode[2], 3);
    EXPECT_EQ(d.SupportU[2], "2");
    saveAndReload({DataTables::kFrameSupportsKind});
    EXPECT_EQ(d.SupportW[2], "F");

    okWith([](Texts& t) { t = {{}, {"", "7", "1", "2", "3"}, {"", "2", "4", "5", "6"}}; });
    ASSERT_EQ(table("frameNodalLoads"), Outcome::Stored);
    ASSERT_EQ(BasLoad::FrameLoads.NodalLoads.size(), 1u);
    EXPECT_FLOAT_EQ(BasLoad::FrameLoads.NodalLoads[0].NodalMoment, 6.0f);

    okWith([](Texts& t) { t = {{}, {"", "2", "12.34", "3"}}; });
    ASSERT_EQ(table("frameMemberLoads"), Outcome::Stored);
    EXPECT_EQ(BasLoad::FrameLoads.MemberLoads[0].MemberLoadValue, 12.34f);  // as typed
    saveAndReload({BasLoad::kFrameLoadsKind});
    EXPECT_EQ(BasLoad::FrameLoads.NodalLoads[0].NodalLoadNode, 2);

    okWith([](Texts& t) { t = {{}, {"", "3", "1"}}; });
    EXPECT_EQ(table("frameMemberLoads"), Outcome::Refused);  // beam element 3 of 2
    okWith([](Texts& t) { t = {{}, {"", "1", "4"}}; });
    EXPECT_EQ(table("hinges"), Outcome::Refused);  // hinge types 1..3
}

TEST_F(FrameTables, WallTablesKeepEveryNode) {
    okWith([](Texts& t) { t = {{}, {"", "7", "0", "F"}}; });
    ASSERT_EQ(table("wallSupports"), Outcome::Stored);
    EXPECT_EQ(G::SupportData.SupportNode[1], 7);
    okWith([](Texts& t) { t = {{}, {"", "8", "1", "2"}}; });
    ASSERT_EQ(table("wallSprings"), Outcome::Stored);
    EXPECT_EQ(G::SpringSupportData.SpringNode[1], 8);
    okWith([](Texts& t) { t = {{}, {"", "8", "1", "2", "3"}}; });
    ASSERT_EQ(table("frameSprings"), Outcome::Stored);
    EXPECT_EQ(G::SpringSupportData.NSpring, 0);  // node 8 carries no member
}

// Every table of the table menu: cancel records nothing and changes nothing.
TEST_F(NodeDataTables, CancelInEveryTableLeavesNoStep) {
    G::NElementGroup = 1, G::ElementGroupNumber = {0, 1, 1, 1};
    G::NGridGruppe = 1;
    G::MethodNo = 4;
    ClsKalder::ShowMenuViewHook = [](const std::string&, std::vector<std::string>& t, std::string& c,
                                     const std::string&, const std::string&) {
        c = t[1];
        return false;
    };
    for (const char* key : {"nodes", "elements", "referencePoints", "referenceLines", "supportColumnTypes", "supports",
                            "elementGroups", "groupOfElement", "loadColumnTypes", "pointLoads", "momentsX",
                            "momentsY", "lineLoads", "lineMoments", "distributedLoads", "beamGroups", "beams",
                            "zonesI", "zonesII", "zonesIII", "springColumnTypes", "springs", "settlements",
                            "pileTypes", "piles", "frameSupports", "hinges", "wallSupports", "frameSprings",
                            "wallSprings", "frameNodalLoads", "frameMemberLoads", "wallNodalLoads"}) {
        SCOPED_TRACE(key);
        G::NetChanged = false;
        const int shownBefore = dialogs_;
        cancel();
        EXPECT_EQ(table(key), Outcome::Cancelled);
        EXPECT_EQ(dialogs_, shownBefore + 1);
        EXPECT_FALSE(G::NetChanged);
    }
    EXPECT_EQ(recorded_, 0);
    EXPECT_EQ(G::Nk, 8);
    EXPECT_EQ(G::NGridGruppe, 1);
    int kind = 0, entry = 0;
    EXPECT_FALSE(DataTables::KeyToEntry("nothing", kind, entry));
    EXPECT_FALSE(DataTables::MakeTable(4, 8).has_value());  // an entry without a table
    ClsKalder::ShowMenuViewHook = {};
}
