// The result drawings on a small hand-made net, recorded: shared sides drawn
// once, circle diagrams, reaction arrows and value texts scaled and placed by
// their rules, principal bars, the deformed soil mesh, the contour graphic.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cmath>
#include <sstream>

#include "common/drawing/cls_kal_graphic.h"
#include "graphics/results/girders.h"
#include "graphics/results/net_data.h"
#include "graphics/results/result_drawings.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"

namespace {

struct Call {
    std::string name;
    std::vector<int32_t> p;
    std::string text;
};

class ResultsDrawings : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "results_drawings_test";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp) new QGuiApplication(argc, argv);
    }
    void SetUp() override {
        VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
        VORNAGraphicClass::AdjustmentFactor(1);
        ClsKalGraphic::FontHeight = 20;  // 0.2 m
        ClsKalGraphic::Texthand_Object = 0;
        ClsKalGraphic::FontFaceName = "Arial";
        rec_ = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = rec_;
        // 2 x 1 quadrilaterals over nodes (0,0) (1,0) (2,0) / (0,1) (1,1) (2,1);
        // the shared side 2-5 is flagged inner in element 1, repeated in element 2.
        auto& n = c_.net;
        n.NK = 6;
        n.XGriD = {0, 0, 1, 2, 0, 1, 2};
        n.YGriD = {0, 0, 0, 0, 1, 1, 1};
        n.NE = 2;
        n.FElement.assign(3, FElementType{});
        auto quad = [](int a, int b, int cc, int d, std::array<int, 4> sides) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            e.Node[1] = a, e.Node[2] = b, e.Node[3] = cc, e.Node[4] = d;
            for (int k = 0; k < 4; ++k) e.Side[k + 1] = sides[static_cast<size_t>(k)];
            return e;
        };
        n.FElement[1] = quad(1, 2, 5, 4, {1, 8, 1, 1});
        n.FElement[2] = quad(2, 3, 6, 5, {1, 1, 1, 32});
        n.DrawXmin = 0, n.DrawXmax = 2, n.DrawYmin = 0, n.DrawYmax = 1;
        gres::SelectElementsInRange(c_);
        c_.view.ValueScale = 0.5f;
        c_.graphic.NumberFormat = "0.00";
        for (size_t i = 1; i < c_.settings.Pens.size(); ++i) c_.settings.Pens[i] = gdi::CreatePen(0, 1, 0);
    }
    void TearDown() override {
        for (size_t i = 1; i < c_.settings.Pens.size(); ++i) gdi::DeleteObject(c_.settings.Pens[i]);
        if (rec_) gdi::DeleteMetaFile(gdi::CloseMetaFile(rec_));
        ClsKalGraphic::TargetDevice_hDC = 0;
    }
    std::vector<Call> calls(const std::string& only = {}) {
        const int32_t hmf = gdi::CloseMetaFile(rec_);
        rec_ = 0;
        std::vector<Call> out;
        for (const auto& m : gdi::EnumMetaFile(hmf)) {
            Call k{gdi::MetaFunctionName(m.function), m.params, m.text};
            if (only.empty() || k.name == only) out.push_back(k);
        }
        gdi::DeleteMetaFile(hmf);
        return out;
    }
    void values(std::vector<float> v) { c_.result.Values = std::move(v); }
    VORNAGraphicClass g_;
    gres::ResultContext c_;
    int32_t rec_ = 0;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scoped_{ui_};
};

TEST_F(ResultsDrawings, SelectionListsCornerNodesOfVisibleElements) {
    EXPECT_EQ(c_.net.NVisibleElements, 2);
    EXPECT_EQ(c_.net.NVisibleNodes, 6);
    c_.net.DrawXmax = 1.5f;  // element 2 has corners outside
    c_.net.ElementsSelected = false;
    gres::SelectElementsInRange(c_);
    EXPECT_EQ(c_.net.NVisibleElements, 1);
    EXPECT_EQ(c_.net.VisibleNodes, (std::vector<int32_t>{0, 1, 2, 4, 5}));
    // a node exactly at DrawXmax + 0.0001 is inside, at DrawXmin - 0.0001 outside
    c_.net.XGriD[1] = static_cast<float>(1.5 + 0.0001);
    EXPECT_TRUE(gres::IsNodeInRange(c_.net, 1));
    c_.net.XGriD[1] = static_cast<float>(0 - 0.0001);
    EXPECT_FALSE(gres::IsNodeInRange(c_.net, 1));
}

// Isometric: height of node n is -s v(n); every side once (7 sides, 6 nodes).
TEST_F(ResultsDrawings, IsometricDrawsEachSideOnce) {
    values({0, 1, 2, 3, 4, 5, 6});
    c_.graphic.GraphicType = gres::ResultIsometric;
    gres::DrawResultIsometric(c_, g_);
    EXPECT_EQ(calls("LineTo").size(), 7u);
}

// Distribution curve of side 1-2 (along x): offset by h = -s v along +y.
TEST_F(ResultsDrawings, DistributionCurveOffsetsAcrossTheSide) {
    values({0, 2, 2, 0, 0, 0, 0});
    c_.graphic.GraphicType = gres::ResultDistribuation;
    c_.plot.Grid = false;
    gres::DrawResultIsometric(c_, g_);
    const auto moves = calls("MoveTo");
    ASSERT_FALSE(moves.empty());
    // first side of element 1: node 1 (0,0) with h = -1: the curve starts at (0, -1)
    EXPECT_EQ(moves[0].p, (std::vector<int32_t>{0, -100}));
}

// Circle radius |v| s / 2 (diameter the scaled value); the text right of and
// below the circle by r + h/2, -r - 3h/2, then + h/2 each way.
TEST_F(ResultsDrawings, CircleDiagramsScaledByTheirValue) {
    values({0, 2, 0, -4, 0, 0, 0});
    c_.graphic.GraphicType = gres::CircularDiagramms;
    gres::DrawResultValues(c_, g_);
    const auto all = calls();
    std::vector<Call> ellipses, texts;
    for (const auto& k : all) {
        if (k.name == "Chord") ellipses.push_back(k);  // a filled circle
        if (k.name == "TextOut") texts.push_back(k);
    }
    // zeros give circles of radius 0 and no text
    ASSERT_EQ(ellipses.size(), 6u);
    // node 1: r = 2 x 0.5 / 2 = 0.5 m, 100 device units across per metre
    EXPECT_EQ(std::vector<int32_t>(ellipses[0].p.begin(), ellipses[0].p.begin() + 4), (std::vector<int32_t>{-50, 50, 50, -50}));
    EXPECT_EQ(std::vector<int32_t>(ellipses[2].p.begin(), ellipses[2].p.begin() + 4),
              (std::vector<int32_t>{200 - 100, 100, 200 + 100, -100}));  // node 3, r = 1
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "2.00");
    // x = 0 + (0.5 + 0.1) + 0.1 = 0.7, y = 0 + (-0.5 - 0.3) + 0.1 = -0.7
    EXPECT_EQ(texts[0].p[0], 70);
    EXPECT_EQ(texts[0].p[1], -70);
    EXPECT_EQ(texts[1].text, "-4.00");
}

// Rv: arrow of length s v ending at the node; text below its tail by h.
TEST_F(ResultsDrawings, ReactionArrowsScaledByTheirValue) {
    values({0, 0, 3, 0, 0, 0, 0});
    c_.graphic.GraphicType = gres::ReactionArrows;
    c_.graphic.ResultTitle = "ردود الأفعال Rv";
    gres::DrawResultValues(c_, g_);
    const auto all = calls();
    std::vector<int32_t> firstMove, firstLine;
    std::vector<Call> texts;
    for (const auto& k : all) {
        if (k.name == "MoveTo" && firstMove.empty()) firstMove = k.p;
        if (k.name == "LineTo" && firstLine.empty()) firstLine = k.p;
        if (k.name == "TextOut") texts.push_back(k);
    }
    // node 2 at (1, 0): tail at (1, -1.5), head at the node
    EXPECT_EQ(firstMove, (std::vector<int32_t>{100, -150}));
    EXPECT_EQ(firstLine, (std::vector<int32_t>{100, 0}));
    ASSERT_EQ(texts.size(), 1u);  // zero reactions are passed over
    EXPECT_EQ(texts[0].text, "3.00");
    // (1 + 0.1, 0 - 1.5 - 0.2 + 0.1)
    EXPECT_EQ(texts[0].p, (std::vector<int32_t>{110, -160}));
}

TEST_F(ResultsDrawings, FailedSectionsWrittenAsStars) {
    values({0, 1, 99999, 0, 0, 0, 0});
    c_.graphic.GraphicType = gres::ValueTabulation;
    c_.graphic.ReinforcementResult = true;
    c_.result.HasFailedSections = true;
    gres::DrawResultValues(c_, g_);
    int stars = 0, numbers = 0;
    for (const auto& k : calls("TextOut")) {
        stars += k.text == "***";
        numbers += k.text == "1.00";
    }
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(numbers, 1);
    EXPECT_EQ(c_.result.Values[2], 0);
}

// Two passes: negative bars (with ticks) first, then the positive ones.
TEST_F(ResultsDrawings, PrincipalBarsNegativeWithTicks) {
    c_.net.NK = 6;
    c_.result.Values.assign(13, 0.0f);
    c_.result.Component1.assign(7, 0.0f);
    c_.result.Component2.assign(7, 0.0f);
    c_.result.Component3.assign(7, 0.0f);
    c_.result.Values[1] = 2, c_.result.Values[7] = -1;  // node 1: bar 1 along x (A > B), bar 2 negative
    c_.result.Component1[1] = 2, c_.result.Component2[1] = -1;
    gres::DrawPrincipalBars(c_, g_);
    const auto lines = calls("LineTo");
    // 6 nodes x 2 bars, node 1's negative bar has 2 ticks
    EXPECT_EQ(lines.size(), 14u);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    c_.view.ValueScale = 0.5f;
    gres::DrawPrincipalBars(c_, g_, true, [&](double x, double y) {
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    });
    EXPECT_NEAR(minX, -0.5, 1e-6);  // bar 1 of node 1: 2 x 0.5 long, centred
    EXPECT_NEAR(maxY, 1, 1e-6);
}

TEST_F(ResultsDrawings, DeformedSoilMeshSignInVerticalPlanes) {
    c_.result.Component1.assign(7, 0.0f);
    c_.result.Component2.assign(7, 1.0f);
    c_.graphic.ChosenPlane = 3;
    gres::DrawDeformedSoilMesh(c_, g_);
    const auto moves = calls("MoveTo");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0].p, (std::vector<int32_t>{0, -50}));  // y - s v
}

// Level lines of z = x on the net: IntNc + 1 levels from SngCmin.
TEST_F(ResultsDrawings, ContourGraphicLinesAndBands) {
    values({0, 0, 1, 2, 0, 1, 2});
    gres::ContourLevels L;
    L.SngCmin = 0.5f, L.IntNc = 2, L.SngDv = {0, 1, 1};  // levels 0.5, 1.5, 2.5
    ClsContour contour;
    c_.plot.Grid = false;
    c_.settings.DisplayVal[12] = false;
    gres::DrawContourGraphic(c_, g_, contour, L);
    std::vector<Call> pieces;
    for (const auto& k : calls("MoveTo")) pieces.push_back(k);
    // every piece starts on x = 50 or x = 150 (the level lines), besides the border's moves
    int onLevels = 0;
    for (const auto& k : pieces) onLevels += k.p[0] == 50 || k.p[0] == 150;
    EXPECT_GE(onLevels, 8);  // each level crosses each of the 4 fan triangles it meets twice per element

    rec_ = gdi::CreateMetaFile();
    ClsKalGraphic::TargetDevice_hDC = rec_;
    c_.plot.FarbigeIsolinien = true;
    c_.plot.LinienZeichnen = false;
    gres::DrawContourGraphic(c_, g_, contour, L);
    EXPECT_GT(calls("Polygon").size(), 4u);
}

// Plan diagram values of a continuous girder 1-2-3-6 with start values 1, 5,
// 2 and end value 7 of the last element: the first element's start value (in
// its first-element form), the strict local maximum 5 and the last end value.
TEST_F(ResultsDrawings, GirderDiagramValuesByTheirRules) {
    gres::BeamForces f;
    f.NBeam = 3;
    f.NodeI = {0, 1, 2, 3};
    f.NodeJ = {0, 2, 3, 6};
    f.Force.assign(5, std::array<float, 3>{});
    f.Force[1] = {0, 1, 5};
    f.Force[2] = {0, 5, 2};
    f.Force[3] = {0, 2, 7};
    c_.graphic.GraphicType = gres::PlanBeamResults;
    c_.settings.DisplayVal[7] = true;
    gres::DrawBeamForces(c_, g_, f);
    std::vector<std::string> texts;
    int lines = 0;
    for (const auto& k : calls()) {
        if (k.name == "TextOut") texts.push_back(k.text);
        lines += k.name == "LineTo";
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1.00", "5.00", "7.00"}));
    EXPECT_EQ(lines, 3 + 3 * 3);  // girder lines, then three lines per diagram
}

}  // namespace
