// Beam section values against hand values, and the beam group and beam tables.
#include <gtest/gtest.h>

#include "data_editor/tables/core/beam_sections.h"
#include "data_editor/tests/support/table_fixture.h"

using namespace tabletest;
using namespace BeamSections;
using DataTables::Outcome;

// Rectangle: I = h^3 b / 12; torsion J = F(r) x longer side x shorter side^3 with
// F(r) = ((2.370592 r - 2.486211) r + 0.826518) / ((7.111777 r - 3.057824) r + 1).
TEST(BeamSections, RectanglesByHand) {
    struct Case {
        double h, b, I, J;
    };
    const Case cases[] = {
        {0.5, 0.2, 0.5 * 0.5 * 0.5 * 0.2 / 12, 0.2 * 0.2 * 0.2 * 0.5 * 0.249370},  // F(2.5) = 0.249370
        {0.2, 0.5, 0.2 * 0.2 * 0.2 * 0.5 / 12, 0.2 * 0.2 * 0.2 * 0.5 * 0.249370},
        {0.3, 0.3, 0.000675, 0.3 * 0.3 * 0.3 * 0.3 * 0.140662},  // F(1) = 0.140662
    };
    for (const auto& c : cases) {
        Section s;
        s.h = static_cast<float>(c.h), s.b = static_cast<float>(c.b);
        Derive(Layout::SlabRectangular, s);
        EXPECT_NEAR(s.I, c.I, 1e-8);
        EXPECT_NEAR(s.J, c.J, 2e-8) << c.h << " x " << c.b;
    }
    Section zero;
    zero.h = 0.5f;
    Derive(Layout::SlabRectangular, zero);
    EXPECT_EQ(zero.I, 0.0f);
    EXPECT_EQ(zero.J, 0.0f);
}

// T-section: web 0.3 x 0.8 (whole height), flanges 0.45 on each side, 0.2 thick.
// A = 0.24 + 0.18 = 0.42; centroid 0.114 / 0.42 = 0.271429 below the top;
// I = 0.3 x 0.8^3/12 + 0.24 x 0.128571^2 + 0.9 x 0.2^3/12 + 0.18 x 0.171429^2 = 0.0226571;
// replacement rectangle of web width 0.3: h = (12 I / 0.3)^(1/3) = 0.967732, J = 0.00700929.
// L-section: the same with one flange: A = 0.33, centroid 0.318182, I = 0.0189909,
// h = 0.912435, J = 0.00651126.
TEST(BeamSections, FlangedSectionsByHand) {
    struct Case {
        double left, right, A, c, I, h, J;
    };
    const Case cases[] = {{0.45, 0.45, 0.42, 0.271429, 0.0226571, 0.967732, 0.00700929},
                          {0.45, 0.0, 0.33, 0.318182, 0.0189909, 0.912435, 0.00651126}};
    for (const auto& c : cases) {
        const auto f = Flanged(0.3, 0.8, c.left, c.right, 0.2);
        EXPECT_NEAR(f.A, c.A, 1e-9);
        EXPECT_NEAR(f.centroidFromTop, c.c, 1e-6);
        EXPECT_NEAR(f.I, c.I, 1e-7);
        EXPECT_NEAR(f.hReplacement, c.h, 1e-6);
        EXPECT_NEAR(f.J, c.J, 1e-7);
        // The replacement rectangle entered in the rectangular layout gives the section's I back.
        Section s;
        s.h = static_cast<float>(f.hReplacement), s.b = 0.3f;
        Derive(Layout::SlabRectangular, s);
        EXPECT_NEAR(s.I, c.I, 1e-6);
    }
}

TEST(BeamSections, EquivalentRectangleSearch) {
    const auto e = SearchEquivalentRectangle(0.00208333f, 0.000997480f);
    EXPECT_NEAR(e.h, 0.5, 0.001);
    EXPECT_NEAR(e.b, 0.2, 0.001);
    EXPECT_EQ(e.passes, 45);

    const float I = static_cast<float>(RectangleInertia(0.505, 0.213));
    const float J = static_cast<float>(TorsionConstant(0.505, 0.213));
    const auto r = SearchEquivalentRectangle(I, J);
    EXPECT_NEAR(r.h, 0.505, 0.002);
    EXPECT_NEAR(r.b, 0.213, 0.002);
    EXPECT_EQ(r.passes, 51);

    const auto none = SearchEquivalentRectangle(0, 0.001f);
    EXPECT_EQ(none.h, 0.0f);
    EXPECT_EQ(SearchEquivalentRectangle(0.002f, 0).passes, 10000);
}

TEST(BeamSections, FrameLayouts) {
    Section g;
    g.I = 0.00208333f, g.A = 0.1f;
    Derive(Layout::FrameGeneral, g);
    EXPECT_NEAR(g.h, 0.5, 1e-4);  // h = sqrt(12 I / A)
    EXPECT_NEAR(g.b, 0.2, 1e-4);
    EXPECT_NEAR(g.J, 0.000998, 2e-6);
    EXPECT_EQ(g.G, 8e6f);
    Section noArea;
    noArea.I = 0.002f;
    Derive(Layout::FrameGeneral, noArea);
    EXPECT_EQ(noArea.h, 0.0f);
    EXPECT_EQ(noArea.J, 0.0f);
    EXPECT_EQ(noArea.I, 0.002f);
    Section r;
    r.h = 0.5f, r.b = 0.2f;
    Derive(Layout::FrameRectangular, r);
    EXPECT_FLOAT_EQ(r.A, 0.1f);
}

// ---------------------------------------------------------------------------

class BeamTables : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        rowOfSquares();
        ClsKalder::ShowMenuViewHook = [this](const std::string& caption, std::vector<std::string>& texts,
                                             std::string& chosen, const std::string&, const std::string&) {
            EXPECT_EQ(caption, "تعريف القطاع");
            preselected_ = chosen;
            if (choice_ == 0) return true;
            chosen = texts[choice_];
            return false;
        };
        G::NGridGruppe = 0;
        G::NEGrid = 2;
        G::NodeStart = {0, 1, 2};
        G::NodeEnd = {0, 2, 3};
        G::NTy = {0, 1, 1};
    }
    void TearDown() override {
        ClsKalder::ShowMenuViewHook = {};
        DataTables::TeeSectionHook = {};
        TableTest::TearDown();
    }
    int choice_ = 1;
    std::string preselected_;
};

TEST_F(BeamTables, RectangularGroupsGetTheirInertiaAndTorsion) {
    G::GirderRectangular = false;
    okWith([](Texts& t) {
        ASSERT_EQ(t.size(), 2u);  // the default group
        EXPECT_EQ(t[1][3], "0.50");
        EXPECT_EQ(t[1][4], "0.20");
        t.push_back({"", "3E+07", "1.2E+07", "0.5049", "0.3", "2.5"});
    });
    ASSERT_EQ(DataTables::ShowTableByKey("beamGroups"), Outcome::Stored);
    EXPECT_EQ(preselected_, "قطاع عام");
    EXPECT_TRUE(G::GirderRectangular);
    ASSERT_EQ(G::NGridGruppe, 2);
    EXPECT_EQ(G::GirderHeight[2], 0.5049f);  // as typed, not through the dimensions format
    EXPECT_FLOAT_EQ(G::EmGirder[2], 3e7f);
    // I = b h^3 / 12 of the typed section
    EXPECT_NEAR(G::GirderInertia[2], 0.5049 * 0.5049 * 0.5049 * 0.3 / 12, 1e-8);
    EXPECT_NEAR(G::GirderInertia[1], 0.00208333, 1e-8);
    EXPECT_NEAR(G::GirderTorsion[1], 0.000997480, 2e-8);
}

TEST_F(BeamTables, TeeSectionAddsAGroupAndFewerGroupsMoveTheBeams) {
    G::GirderRectangular = true;
    choice_ = 1;
    okWith([](Texts& t) { t.push_back({"", "2E+07", "8000000", "0.5", "0.2", "0"}); });
    ASSERT_EQ(DataTables::ShowTableByKey("beamGroups"), Outcome::Stored);
    ASSERT_EQ(G::NGridGruppe, 2);
    G::NTy[2] = 2;

    choice_ = 3;
    DataTables::TeeSectionHook = [](float& J, float& I, float& h, float& bw) {
        const auto f = Flanged(0.3, 0.8, 0.45, 0.45, 0.2);
        J = static_cast<float>(f.J), I = static_cast<float>(f.I), h = static_cast<float>(f.hReplacement);
        bw = 0.3f;
        return false;
    };
    okWith([](Texts& t) {
        ASSERT_EQ(t.size(), 4u);
        EXPECT_EQ(t[3][3], "0.97");
        EXPECT_EQ(t[3][4], "0.30");
    });
    ASSERT_EQ(DataTables::ShowTableByKey("beamGroups"), Outcome::Stored);
    ASSERT_EQ(G::NGridGruppe, 3);
    // The row left as shown keeps the replacement height unrounded: I is the T-section's.
    EXPECT_NEAR(G::GirderInertia[3], 0.0226571, 1e-6);

    choice_ = 1;
    okWith([](Texts& t) { t.resize(2); });
    ui_.expect(plat::vbYes);
    ASSERT_EQ(DataTables::ShowTableByKey("beamGroups"), Outcome::Stored);
    EXPECT_EQ(G::NGridGruppe, 1);
    EXPECT_EQ(G::NTy[2], 1);  // its group is gone
    undo();
    EXPECT_EQ(G::NGridGruppe, 3);
}

TEST_F(BeamTables, CancelledChoiceOrTableChangesNothing) {
    choice_ = 0;
    EXPECT_EQ(DataTables::ShowTableByKey("beamGroups"), Outcome::Cancelled);
    EXPECT_EQ(G::NGridGruppe, 0);
    choice_ = 3;
    DataTables::TeeSectionHook = [](float&, float&, float&, float&) { return true; };
    EXPECT_EQ(DataTables::ShowTableByKey("beamGroups"), Outcome::Cancelled);
    EXPECT_EQ(recorded_, 0);
}

// The two groups of a plane frame as stored (E 3e7, G 1.25e7, rectangles): a
// table left as shown, confirmed or cancelled, keeps every stored value; an
// edited row is derived anew (A = b h, I = h^3 b / 12, J the torsion fit) and
// takes the frame layout's G, which the layouts do not show: 0 rectangular,
// 8e6 general; so does a new row, and every row when the section kind changes.
TEST_F(BeamTables, FrameGroupsTakeTheFrameRuleForGWhenEdited) {
    G::MethodNo = 21;
    G::GirderRectangular = true;
    G::NGridGruppe = 2;
    G::EmGirder = {0, 3e7f, 3e7f};
    G::GmGirder = {0, 1.25e7f, 1.25e7f};
    G::GirderInertia = {0, 0.003125f, 0.005400001f};
    G::GirderTorsion = {0, 0, 0};
    G::GirderWeight = {0, 0, 0};
    G::GirderHeight = {0, 0.5f, 0.6f};
    G::GirderWidth = {0, 0.3f, 0.3f};
    G::GirderArea = {0, 0.15f, 0.18f};
    // J = F(r) x long side x short side^3 with
    // F(r) = ((2.370592 r - 2.486211) r + 0.826518) / ((7.111777 r - 3.057824) r + 1)
    const auto fit = [](double h, double b) {
        const double r = h / b;
        const double F = ((2.370592 * r - 2.486211) * r + 0.826518) / ((7.111777 * r - 3.057824) * r + 1);
        return F * h * b * b * b;
    };
    const auto keep = [] {
        return std::vector<std::vector<float>>{G::EmGirder,     G::GmGirder,   G::GirderInertia, G::GirderTorsion,
                                               G::GirderWeight, G::GirderHeight, G::GirderWidth,  G::GirderArea};
    };
    const auto before = keep();
    struct Case {
        const char* what;
        int choice;
        bool confirmed;
    };
    for (const Case& c : {Case{"section kept, table cancelled", 1, false}, Case{"section kept, table OK", 1, true},
                          Case{"general section, table cancelled", 2, false}}) {
        SCOPED_TRACE(c.what);
        choice_ = c.choice;
        if (c.confirmed) okWith([](Texts&) {});
        else cancel();
        DataTables::ShowTableByKey("beamGroups");
        EXPECT_EQ(keep(), before);
        EXPECT_TRUE(G::GirderRectangular);
    }
    choice_ = 1;
    okWith([](Texts& t) { t[2][1] = "2E+07"; });
    ASSERT_EQ(DataTables::ShowTableByKey("beamGroups"), Outcome::Stored);
    EXPECT_EQ(G::GmGirder[1], 1.25e7f) << "left as shown";
    EXPECT_EQ(G::GirderInertia[1], 0.003125f);
    EXPECT_EQ(G::GirderTorsion[1], 0.0f);
    EXPECT_EQ(G::EmGirder[2], 2e7f);
    EXPECT_EQ(G::GmGirder[2], 0.0f) << "the rectangular frame layout's G";
    EXPECT_NEAR(G::GirderArea[2], 0.6 * 0.3, 1e-7);
    EXPECT_NEAR(G::GirderInertia[2], 0.6 * 0.6 * 0.6 * 0.3 / 12, 1e-8);
    EXPECT_NEAR(G::GirderTorsion[2], fit(0.6, 0.3), 1e-7);
    // the general layout, first taken (every group derived anew: 8e6) and then left as shown (kept)
    choice_ = 2;
    for (const char* road : {"new section kind", "left as shown"}) {
        SCOPED_TRACE(road);
        okWith([](Texts&) {});
        ASSERT_EQ(DataTables::ShowTableByKey("beamGroups"), Outcome::Stored);
        EXPECT_FALSE(G::GirderRectangular);
        EXPECT_EQ(G::GmGirder[1], 8e6f);
        EXPECT_EQ(G::GmGirder[2], 8e6f);
    }
    // a group added in the table takes the layout's G: 8e6 general, 0 rectangular
    for (const auto& [choice, g] : {std::pair{2, 8e6f}, std::pair{1, 0.0f}}) {
        SCOPED_TRACE(choice);
        choice_ = choice;
        G::NGridGruppe = 2;
        okWith([](Texts& t) {
            t.push_back(t.back());
            for (auto& cell : t.back()) cell = cell.empty() ? cell : std::string("0.5");
        });
        ASSERT_EQ(DataTables::ShowTableByKey("beamGroups"), Outcome::Stored);
        ASSERT_EQ(G::NGridGruppe, 3);
        EXPECT_EQ(G::GmGirder[3], g);
    }
    G::MethodNo = 1;
}

TEST_F(BeamTables, BeamsTable) {
    G::NGridGruppe = 2;
    okWith([](Texts& t) {
        t.erase(t.begin() + 1);
        t.push_back({"", "5", "5", "2"});  // start and end alike: stored as typed
    });
    ASSERT_EQ(DataTables::ShowTableByKey("beams"), Outcome::Stored);
    ASSERT_EQ(G::NEGrid, 2);
    EXPECT_EQ(G::NodeStart[1], 2);
    EXPECT_EQ(G::NodeEnd[2], 5);
    okWith([](Texts& t) { t[1][3] = "3"; });
    EXPECT_EQ(DataTables::ShowTableByKey("beams"), Outcome::Refused);
    EXPECT_EQ(ui_.messages().back().title, "رقم المجموعة");
}

// ---------------------------------------------------------------------------

TEST_F(TableTest, BoringZoneTablesDetermineTheZonesAgain) {
    rowOfSquares();
    G::BoringZones.NB = 3;
    int defined = 0;
    DataTables::DefineBoringZonesHook = [&] { ++defined; };
    okWith([](Texts& t) { t = {{}, {"", "1", "2", "3"}}; });
    ASSERT_EQ(DataTables::ShowTableByKey("zonesI"), Outcome::Stored);
    EXPECT_EQ(G::BoringZones.TriangleCount, 1);
    okWith([](Texts& t) { t = {{}, {"", "1", "2", "5"}}; });
    EXPECT_EQ(DataTables::ShowTableByKey("zonesII"), Outcome::Refused);  // corners 1..4
    okWith([](Texts& t) { t = {{}, {"", "8", "3"}}; });
    ASSERT_EQ(DataTables::ShowTableByKey("zonesIII"), Outcome::Stored);
    EXPECT_EQ(G::BoringZones.ConstantBoring[1], 3);
    EXPECT_EQ(defined, 2);
    DataTables::DefineBoringZonesHook = {};
}

TEST_F(TableTest, PileTypesStartAsCopiesOfTypeOne) {
    rowOfSquares();
    G::MethodNo = 3;  // given subgrade: diameters and stiffnesses
    G::NPGTimp = 1;
    G::DTimp = {0, 0.6f}, G::PileStiffness = {0, 5e4f}, G::PzTimp = {"", "P1"}, G::DfTimp = {0, 0.9f};
    G::NzTimp = {0, 1};
    G::NPile = 1, G::PileNode = {0, 5}, G::PileGroupNumber = {0, 1};
    okWith([](Texts& t) { t.push_back({"", "0.8", "70000"}); });
    ASSERT_EQ(DataTables::ShowTableByKey("pileTypes"), Outcome::Stored);
    ASSERT_EQ(G::NPGTimp, 2);
    EXPECT_EQ(G::PzTimp[2], "P1");
    EXPECT_FLOAT_EQ(G::DfTimp[2], 0.9f);
    EXPECT_FLOAT_EQ(G::DTimp[2], 0.8f);
    EXPECT_FLOAT_EQ(G::PileStiffness[2], 7e4f);
    okWith([](Texts& t) { t[1][1] = "101"; });
    EXPECT_EQ(DataTables::ShowTableByKey("pileTypes"), Outcome::Refused);  // diameters 0..100
    okWith([](Texts& t) { t = {{}, {"", "3", "2"}}; });
    ASSERT_EQ(DataTables::ShowTableByKey("piles"), Outcome::Stored);
    EXPECT_EQ(G::PileGroupNumber[1], 2);
}
