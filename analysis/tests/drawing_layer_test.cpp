// The drawing layer against hand-computed call lists: a recording device logs
// every call the layer makes, in device units (AdjustmentFactor 1: one device
// unit per hundredth of a world unit).
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"

namespace {

using Calls = std::vector<std::string>;

std::string callText(const gdi::MetaCall& c) {
    std::ostringstream s;
    s << gdi::MetaFunctionName(c.function);
    for (int32_t p : c.params) s << ' ' << p;
    if (!c.text.empty()) s << " \"" << c.text << '"';
    return s.str();
}

class DrawingLayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "drawing_layer_test";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp) new QGuiApplication(argc, argv);
    }
    void SetUp() override {
        VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
        VORNAGraphicClass::AdjustmentFactor(1);
        ClsKalGraphic::FontHeight = 0;
        ClsKalGraphic::Texthand_Object = 0;
        start();
    }
    void TearDown() override {
        if (rec_) gdi::DeleteMetaFile(gdi::CloseMetaFile(rec_));
    }
    void start() {
        rec_ = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = rec_;
    }
    // The calls since start(), optionally only those of the named functions.
    Calls calls(const std::vector<std::string>& only = {}) {
        const int32_t hmf = gdi::CloseMetaFile(rec_);
        rec_ = 0;
        Calls out;
        for (const auto& c : gdi::EnumMetaFile(hmf)) {
            const std::string name = gdi::MetaFunctionName(c.function);
            if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
            out.push_back(callText(c));
        }
        gdi::DeleteMetaFile(hmf);
        start();
        return out;
    }
    static Calls lines(const Calls& c) {
        Calls out;
        for (const auto& s : c)
            if (s.rfind("MoveTo", 0) == 0 || s.rfind("LineTo", 0) == 0) out.push_back(s);
        return out;
    }
    VORNAGraphicClass g;
    int32_t rec_ = 0;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scoped_{ui_};
};

}  // namespace

// ---- pipeline, pen and text ----

TEST_F(DrawingLayer, PointsAreScaledAndRoundedToEven) {
    g.MovePen(0.125, 0.375);  // 12.5 -> 12, 37.5 -> 38
    g.plot(0.025, -0.035);    // 2.5 -> 2, -3.5 -> -4
    VORNAGraphicClass::AdjustmentFactor(-1);
    g.plot(1, 2);  // mirrored through the device origin
    VORNAGraphicClass::AdjustmentFactor(0.5f);
    g.plot(0.05, 0.07);  // 2.5 -> 2, 3.5 -> 4
    EXPECT_EQ(calls(), (Calls{"MoveTo 12 38", "LineTo 2 -4", "LineTo -100 -200", "LineTo 2 4"}));
}

TEST_F(DrawingLayer, AdjustmentFactorReadTurnsZeroIntoOne) {
    VORNAGraphicClass::AdjustmentFactor(0);
    g.MovePen(3, 4);  // drawn before any read: at the device origin
    EXPECT_EQ(calls(), (Calls{"MoveTo 0 0"}));
    EXPECT_EQ(VORNAGraphicClass::AdjustmentFactor(), 1.0f);
    EXPECT_EQ(VORNAGraphicClass::StoredAdjustmentFactor(), 1.0f);
    VORNAGraphicClass::AdjustmentFactor(-1);
    EXPECT_EQ(VORNAGraphicClass::AdjustmentFactor(), -1.0f);
}

TEST_F(DrawingLayer, LocalSystemConversions) {
    float gx, gy, lx, ly;
    g.LocalToGlobal(3, 4, gx, gy);
    EXPECT_EQ(gx, 3.0f);
    EXPECT_EQ(gy, 4.0f);
    VORNAGraphicClass::Beta = 90;
    VORNAGraphicClass::Xo = 10;
    g.LocalToGlobal(1, 0, gx, gy);
    EXPECT_NEAR(gx, 10.0, 1e-4);
    EXPECT_NE(gx, 10.0f);  // cos(90 x 0.0174532) is about 8e-6
    EXPECT_NEAR(gy, 1.0, 1e-6);
    g.GlobalToLocal(gx, gy, lx, ly);
    EXPECT_NEAR(lx, 1.0, 1e-5);
    EXPECT_NEAR(ly, 0.0, 1e-5);
    // Local points given to the pen go through the same conversion.
    g.MovePen(1, 0, 0, true);
    EXPECT_EQ(calls(), (Calls{"MoveTo 1000 100"}));
}

TEST_F(DrawingLayer, ViewRotationTurnsYThenZThenX) {
    double x = 1, y = 0, z = 0;
    g.RotationPt(x, y, z);
    EXPECT_EQ(x, 1.0);
    VORNAGraphicClass::Z_Rotation = 90;
    g.RotationPt(x, y, z);
    EXPECT_NEAR(x, 8e-6, 1e-6);
    EXPECT_NEAR(y, 1.0, 1e-9);
    VORNAGraphicClass::Z_Rotation = 0;
    VORNAGraphicClass::x_Rotation = 90;
    x = 0, y = 0, z = 1;  // about x by 90: z goes to -y
    g.RotationPt(x, y, z);
    EXPECT_NEAR(y, -1.0, 1e-9);
    EXPECT_NEAR(z, 8e-6, 1e-6);
    // With rotation off the pen ignores the view.
    g.MovePen(0, 0, 1, false, false);
    g.MovePen(0, 0, 1, false, true);
    EXPECT_EQ(calls(), (Calls{"MoveTo 0 0", "MoveTo 0 -100"}));
}

TEST_F(DrawingLayer, TextAttributesGiveTheEscapementTable) {
    ClsKalGraphic::FontHeight = 30;
    ClsKalGraphic::FontFaceName = "Arial";
    ClsKalGraphic::FontWeight = 700;
    VORNAGraphicClass::AdjustmentFactor(2);
    struct Case {
        double angle;
        int32_t escapement;
    } cases[] = {{0, 0}, {45, 3150}, {-30, 300}, {90, 2700}, {180, 1800}};
    for (const Case& c : cases) {
        g.TextAtt(0, c.angle);
        EXPECT_EQ(ClsKalGraphic::FontEscapement, c.escapement) << c.angle;
    }
    const Calls fonts = calls({"CreateFont"});
    EXPECT_EQ(fonts.size(), 5u);
    // The last font: height 2 x 30, escapement and orientation 1800, Arabic character set 179.
    start();
    ClsKalGraphic::Texthand_Object = 0;
    g.TextAtt(6, 180);
    const int32_t first = ClsKalGraphic::Texthand_Object;
    EXPECT_EQ(gdi::GetObjectType(first), gdi::OBJ_FONT);
    gdi::LogFont lf;
    ASSERT_TRUE(gdi::GetLogFont(first, &lf));
    EXPECT_EQ(lf.height, 60);
    EXPECT_EQ(lf.escapement, 1800);
    EXPECT_EQ(lf.orientation, 1800);
    EXPECT_EQ(lf.weight, 700);
    EXPECT_EQ(lf.charSet, 179);
    EXPECT_EQ(lf.clipPrecision, 16);
    EXPECT_EQ(gdi::GetTextAlign(rec_), 6u | 256u);
    g.TextAtt(0, 0, false, true);
    EXPECT_EQ(gdi::GetObjectType(first), 0);  // the former font is deleted
    ASSERT_TRUE(gdi::GetLogFont(ClsKalGraphic::Texthand_Object, &lf));
    EXPECT_EQ(lf.charSet, 0);
    EXPECT_EQ(gdi::GetTextAlign(rec_), 256u);
    gdi::DeleteObject(ClsKalGraphic::Texthand_Object);
}

TEST_F(DrawingLayer, TextOfHeightZeroDrawsNothing) {
    g.PlotText("A", 1, 1);
    EXPECT_TRUE(calls().empty());
    ClsKalGraphic::FontHeight = 10;
    g.PlotText("نص", 1, 2);
    EXPECT_EQ(calls(), (Calls{"TextOut 100 200 \"نص\""}));
}

// ---- arrows, dashes, circles, boxes, polygons ----

TEST_F(DrawingLayer, ArrowsHaveProportionalHeads) {
    g.Arrow(5, 5, 0, 10, 0, 0, 1, 1, false);
    EXPECT_EQ(calls(), (Calls{"MoveTo -500 500", "LineTo 500 500", "LineTo 300 535", "LineTo 300 465",
                              "LineTo 500 500"}));
    g.Arrow(5, 5, 0, 10, 0, 0, 1, 2, false);
    EXPECT_EQ(calls(), (Calls{"MoveTo 0 500", "LineTo 1000 500", "LineTo 800 535", "LineTo 800 465",
                              "LineTo 1000 500", "MoveTo 800 500", "LineTo 600 535", "LineTo 600 465",
                              "LineTo 800 500"}));
    // A vertical load: the head lies in the plane y = Hy, seen here from the side.
    VORNAGraphicClass::x_Rotation = 90;
    g.Arrow(0, 0, 0, 0, 0, -10, 1, 1, false);
    EXPECT_EQ(calls(), (Calls{"MoveTo 0 -1000", "LineTo 0 0", "LineTo 35 -200", "LineTo -35 -200", "LineTo 0 0"}));
    g.Arrow(1, 1, 0, 0, 0, 0, 1, 1);
    g.Arrow(1, 1, 0, 5, 5, 0, 0, 1);
    EXPECT_TRUE(calls().empty());
}

TEST_F(DrawingLayer, MomentSymbolArcAndHead) {
    g.MomentSymbol(1, 0, 0);
    const Calls c = calls();
    ASSERT_EQ(c.size(), 15u);  // the arc of 11 vertices and a head of 3 strokes
    EXPECT_EQ(c[0], "MoveTo 38 -92");   // vertex 6 at 292.5 degrees
    EXPECT_EQ(c[10], "LineTo -92 38");  // vertex 16 at 157.5 degrees
    EXPECT_EQ(c[11], "MoveTo 38 -92");
    EXPECT_EQ(c[14], "LineTo 38 -92");
}

TEST_F(DrawingLayer, DashedLinesAlternateDashesAndGaps) {
    g.DashLine(0, 0, 0, 7, 0, 0, 4);
    EXPECT_EQ(calls(), (Calls{"MoveTo 0 0", "LineTo 100 0", "MoveTo 200 0", "LineTo 300 0", "MoveTo 400 0",
                              "LineTo 500 0", "MoveTo 600 0", "LineTo 700 0"}));
    g.DashLine(0, 0, 0, 7, 0, 0, 1);
    EXPECT_EQ(calls(), (Calls{"MoveTo 0 0", "LineTo 700 0"}));
    g.DashLine(0, 0, 0, 7, 0, 0, 0);
    g.DashLine(0, 0, 0, 7, 0, 0, -2);
    EXPECT_TRUE(calls().empty());
}

TEST_F(DrawingLayer, CirclesInPlanAndTurnedViews) {
    g.Circ(2, 3, 0, 1);
    EXPECT_EQ(calls(), (Calls{"Arc 100 400 300 200 200 200 200 200"}));
    const int32_t brush = gdi::CreateSolidBrush(gdi::RGB(255, 0, 0));
    g.Circ(2, 3, 0, 1, true, brush);
    EXPECT_EQ(calls({"SelectObject", "Chord"}), (Calls{"SelectObject 0", "Chord 100 400 300 200 200 200 200 200"}));
    // Hatch: seven chords, the fourth a diameter at 45 degrees.
    g.Circ(2, 3, 0, 1, false, 1, true, true);
    const Calls h = calls();
    ASSERT_EQ(h.size(), 15u);
    EXPECT_EQ(h[7], "MoveTo 271 371");
    EXPECT_EQ(h[8], "LineTo 129 229");
    // A view turned about x alone: one ellipse; about x and z: four quarters.
    VORNAGraphicClass::x_Rotation = 30;
    g.Circ(0, 0, 0, 1);
    EXPECT_EQ(calls({"Arc"}).size(), 1u);
    VORNAGraphicClass::Z_Rotation = 45;
    g.Circ(0, 0, 0, 1, false, 1, true, true);
    EXPECT_EQ(calls({"Arc", "MoveTo", "LineTo"}).size(), 4u);  // no hatch in a general view
    // Rotation off: the plane case even under a view.
    g.Circ(0, 0, 0, 1, false, 1, false);
    EXPECT_EQ(calls(), (Calls{"Arc -100 100 100 -100 0 -100 0 -100"}));
    gdi::DeleteObject(brush);
}

TEST_F(DrawingLayer, TurnedCircleQuartersMeetAtTheExtremes) {
    VORNAGraphicClass::x_Rotation = 60;
    VORNAGraphicClass::Z_Rotation = 30;
    g.Circ(0, 0, 0, 10);
    const int32_t hmf = gdi::CloseMetaFile(rec_);
    rec_ = 0;
    const auto arcs = gdi::EnumMetaFile(hmf);
    ASSERT_EQ(arcs.size(), 4u);
    for (size_t q = 0; q < 4; ++q) {
        // Each quarter ends where the next begins.
        const auto& a = arcs[q].params;
        const auto& b = arcs[(q + 1) % 4].params;
        EXPECT_EQ(a[6], b[4]);
        EXPECT_EQ(a[7], b[5]);
    }
    gdi::DeleteMetaFile(hmf);
    start();
}

TEST_F(DrawingLayer, BoxesAndPolygons) {
    g.DrawCenteredBox(1, 1, 2, 1);
    EXPECT_EQ(calls({"Polygon"}), (Calls{"Polygon 0 50 200 50 200 150 0 150"}));
    g.Draw_box(0, 0, 7, 7, false, 0, false, 1);  // dashed: four sides of four dashes, nothing filled
    const Calls dashed = calls();
    EXPECT_EQ(dashed.size(), 32u);
    EXPECT_EQ(dashed[8], "MoveTo 700 700");  // the second side runs from (X22, Y22) to (X22, Y11)
    EXPECT_EQ(dashed[9], "LineTo 700 600");
    const std::vector<float> xs{0, 0, 7, 0}, ys{0, 0, 0, 7};
    g.DrawPolygon(3, xs, ys, true, 0);
    EXPECT_EQ(calls({"Polygon"}), (Calls{"Polygon 0 0 700 0 0 700"}));
    g.DrawPolygon(3, xs, ys, true, 0, false, 1);
    const Calls sides = calls();
    ASSERT_EQ(sides.size(), 24u);
    EXPECT_EQ(sides[16], "MoveTo 0 700");  // the last side back to vertex 1
    EXPECT_EQ(sides[23], "LineTo 0 0");
    EXPECT_THROW(g.DrawPolygon(0, xs, ys), plat::VbError);
    // The factor before the rotation in polygons, after it in boxes: equal up to rounding.
    VORNAGraphicClass::AdjustmentFactor(0.5f);
    VORNAGraphicClass::Beta = 90;
    g.DrawPolygon(3, xs, ys, false, 0, true);
    EXPECT_EQ(calls({"Polygon"}), (Calls{"Polygon 0 0 0 350 -350 0"}));
}

// ---- supports and springs ----

TEST_F(DrawingLayer, FixedMarkInEachPlane) {
    g.FixedMark(0, 0, 0, SpringAxis::AboutZ_Axis, 1, 0);
    const Calls plan{"MoveTo -50 0", "LineTo 50 0",  "MoveTo -40 0", "LineTo -30 -25", "MoveTo -20 0",
                     "LineTo -10 -25", "MoveTo 0 0", "LineTo 10 -25", "MoveTo 20 0",   "LineTo 30 -25",
                     "MoveTo 40 0",  "LineTo 50 -25"};
    EXPECT_EQ(calls(), plan);
    g.FixedMark(0, 0, 0, SpringAxis::AboutZ_Axis, 1, 0, false, false, -1);  // width -1: a quarter of the length
    EXPECT_EQ(calls(), plan);
    g.FixedMark(0, 0, 0, SpringAxis::AboutZ_Axis, 1, 0, false, false, 0, 1);  // dashed base line
    const Calls dashed = calls();
    EXPECT_EQ(dashed.size(), 8u + 10u);
    // About x the mark lies in the y-z plane: seen from the side (about x by 90).
    VORNAGraphicClass::x_Rotation = 90;
    g.FixedMark(0, 0, 0, SpringAxis::AboutX_Axis, 1, 0, true);
    const Calls side = calls();
    EXPECT_EQ(side[0], "MoveTo 0 0");  // (0, -0.5, 0): y goes almost nowhere, z is 0
    EXPECT_EQ(side[3], "LineTo 0 25");  // stroke end z = -0.25 shows as y = +25
    EXPECT_TRUE(calls().empty());
    g.FixedMark(0, 0, 0, SpringAxis::AboutZ_Axis, 0, 0);
    g.FixedMark(0, 0, 0, SpringAxis::AboutZ_Axis, -1, 0);
    EXPECT_TRUE(calls().empty());
}

TEST_F(DrawingLayer, PyramidWithApexAtTheNode) {
    g.Pyramid(0, 0, 0, 1, 2, 4);
    EXPECT_EQ(calls(), (Calls{"MoveTo -100 -200", "LineTo 100 -200", "LineTo 100 200", "LineTo -100 200",
                              "LineTo -100 -200", "MoveTo -100 -200", "LineTo 0 0", "LineTo 100 -200",
                              "MoveTo 100 200", "LineTo 0 0", "LineTo -100 200"}));
}

TEST_F(DrawingLayer, RotationalSpringSpiralAndBase) {
    g.RotationalSpring(0, 0, 0, SpringAxis::AboutZ_Axis, 32, 0);
    const Calls c = calls();
    ASSERT_EQ(c.size(), 1u + 1u + 30u + 2u + 10u);
    EXPECT_EQ(c[0], "Chord -200 200 200 -200 0 -200 0 -200");  // the filled dot of radius 2
    EXPECT_EQ(c[1], "MoveTo 0 0");
    EXPECT_EQ(c[6], "LineTo 400 400");   // coil 1 over the side at +90 degrees
    EXPECT_EQ(c[11], "LineTo 800 0");
    EXPECT_EQ(c[16], "LineTo 0 -800");   // coil 2 about the node
    EXPECT_EQ(c[21], "LineTo -800 0");
    EXPECT_EQ(c[26], "LineTo 800 1600");
    EXPECT_EQ(c[31], "LineTo 2400 0");
    EXPECT_EQ((Calls{c[32], c[33], c[34], c[35], c[42], c[43]}),
              (Calls{"MoveTo 1200 0", "LineTo 3400 0", "MoveTo 1600 0", "LineTo 1300 -500", "MoveTo 3200 0",
                     "LineTo 2900 -500"}));
    g.RotationalSpring(0, 0, 0, SpringAxis::AboutZ_Axis, 0, 0);
    EXPECT_TRUE(calls().empty());
}

TEST_F(DrawingLayer, VerticalSpringZigzag) {
    // Seen from the side (about x by 90): device (x, -z).
    VORNAGraphicClass::x_Rotation = 90;
    g.VerticalSpring(0, 0, 0, 0, 0, -32, true);
    EXPECT_EQ(lines(calls()),
              (Calls{"MoveTo 0 0", "LineTo 0 -300", "LineTo 300 -600", "LineTo -300 -1200", "LineTo 300 -1800",
                     "LineTo -300 -2400", "LineTo 0 -2700", "LineTo 0 -3000", "MoveTo -1200 -3000",
                     "LineTo 1200 -3000", "MoveTo 800 -3000", "LineTo 500 -3500", "MoveTo 400 -3000",
                     "LineTo 100 -3500", "MoveTo 0 -3000", "LineTo -300 -3500", "MoveTo -400 -3000",
                     "LineTo -700 -3500", "MoveTo -800 -3000", "LineTo -1100 -3500"}));
    VORNAGraphicClass::x_Rotation = 0;
    g.VerticalSpring(0, 0, 0, 32, 0, 0);
    const Calls along = lines(calls());
    EXPECT_EQ(along[2], "LineTo 600 300");  // station (6, 3) at (6, 3, 0)
    g.VerticalSpring(0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(calls().empty());
}

// ---- the FE net ----

namespace {

FElementType quad(int a, int b, int c, int d, std::array<int, 4> sides) {
    FElementType e;
    e.Type = ElementType::QuadrilateralElement;
    e.Node[1] = a, e.Node[2] = b, e.Node[3] = c, e.Node[4] = d;
    for (int j = 0; j < 4; ++j) e.Side[j + 1] = sides[j];
    return e;
}

// Two unit squares side by side: nodes 1 (0,0), 2 (1,0), 3 (2,0), 4 (0,1), 5 (1,1), 6 (2,1).
struct TwoSquares {
    std::vector<float> x{0, 0, 1, 2, 0, 1, 2};
    std::vector<float> y{0, 0, 0, 0, 1, 1, 1};
    std::vector<FElementType> e;
    TwoSquares() {
        const int outer = 1, inner = 8, boundarySide = 4, corner = 2;
        e.resize(3);
        e[1] = quad(1, 2, 5, 4, {outer | corner, inner, outer, outer});
        e[2] = quad(2, 3, 6, 5, {outer, outer, outer, inner | boundarySide});
    }
};

}  // namespace

TEST_F(DrawingLayer, NetDrawsInnerSidesOnly) {
    TwoSquares n;
    g.DrawFEGrid(n.e, n.x, n.y, false);
    // Element 1's side 2-3 is inner; element 2's side 4 is inner but a boundary line.
    EXPECT_EQ(calls(), (Calls{"SetBkMode 1", "MoveTo 100 0", "LineTo 100 100", "SetBkMode 2"}));
    std::vector<FElementType> none;
    g.DrawFEGrid(none, n.x, n.y);
    g.DrawSeparatedFENet(n.e, {}, n.y, 0.1f);
    EXPECT_TRUE(calls().empty());
}

TEST_F(DrawingLayer, SeparatedNetShrinksTowardsTheCentre) {
    std::vector<float> x{0, 1, 0, -1, 0}, y{0, 0, 1, 0, -1};
    std::vector<FElementType> e(2);
    e[1] = quad(1, 2, 3, 4, {0, 0, 0, 0});
    g.DrawSeparatedFENet(e, x, y, 0.5f, false);
    EXPECT_EQ(calls(), (Calls{"SetBkMode 1", "MoveTo 0 -50", "LineTo 50 0", "LineTo 0 50", "LineTo -50 0",
                              "LineTo 0 -50", "SetBkMode 2"}));
    g.DrawSeparatedFENet(e, x, y, 5, false);  // at least 1 % of the distance stays
    EXPECT_EQ(lines(calls())[1], "LineTo 1 0");
}

TEST_F(DrawingLayer, BorderWithBoundaryLinesAndNodes) {
    TwoSquares n;
    const int32_t pen1 = gdi::CreatePen(gdi::PS_SOLID, 0, 0), pen2 = gdi::CreatePen(gdi::PS_DOT, 0, 0);
    const int32_t nullBrush = gdi::GetStockObject(gdi::NULL_BRUSH);
    g.DrawFEBorder(n.e, n.x, n.y, pen1, pen2, nullBrush, 0.2f, false, true);
    EXPECT_EQ(calls({"SelectObject", "MoveTo", "LineTo", "Polygon"}),
              (Calls{"SelectObject 0", "MoveTo 0 0", "LineTo 100 0", "MoveTo 100 100", "LineTo 0 100",
                     "MoveTo 0 100", "LineTo 0 0", "MoveTo 100 0", "LineTo 200 0", "MoveTo 200 0",
                     "LineTo 200 100", "MoveTo 200 100", "LineTo 100 100", "SelectObject 1",
                     "SelectObject 2", "Polygon -10 -10 10 -10 10 10 -10 10", "MoveTo 100 100",
                     "LineTo 100 0"}));
    g.DrawFEBorder(n.e, n.x, n.y, pen1, pen2, nullBrush, 0.2f, false, false);
    EXPECT_EQ(calls({"Polygon"}).size(), 0u);
    EXPECT_EQ(gdi::GetCurrentObject(rec_, gdi::OBJ_PEN), gdi::GetStockObject(gdi::BLACK_PEN));
    g.DrawFEBorder(n.e, n.x, n.y, pen1, pen2, nullBrush, 0.2f, false, false);
    EXPECT_EQ(gdi::GetCurrentObject(rec_, gdi::OBJ_PEN), pen1);  // the first pen stays selected
    gdi::DeleteObject(pen1);
    gdi::DeleteObject(pen2);
}

TEST_F(DrawingLayer, SymmetryAxesWithTheirSymbols) {
    const int32_t axisPen = gdi::CreatePen(gdi::PS_DASHDOT, 0, 0), symbolPen = gdi::CreatePen(gdi::PS_SOLID, 0, 0);
    g.DrawAxisOfSymmetry(6, 10, 0, 0, SymmetricCase::XY_Symmetric, 1, axisPen, symbolPen, false);
    EXPECT_EQ(lines(calls()),
              (Calls{// axis parallel to x and its symbol at (11.5, 6), hooks towards larger x
                     "MoveTo -100 600", "LineTo 1200 600", "MoveTo 1200 650", "LineTo 1100 550", "MoveTo 1100 650",
                     "LineTo 1200 550", "MoveTo 1200 650", "LineTo 1185 650", "LineTo 1185 635", "MoveTo 1200 550",
                     "LineTo 1185 550", "LineTo 1185 565",
                     // axis parallel to y and its symbol at (10, 7.5), hooks towards larger y
                     "MoveTo 1000 -100", "LineTo 1000 800", "MoveTo 1050 800", "LineTo 950 700", "MoveTo 950 800",
                     "LineTo 1050 700", "MoveTo 1050 800", "LineTo 1050 785", "LineTo 1035 785", "MoveTo 950 800",
                     "LineTo 950 785", "LineTo 965 785"}));
    for (SymmetricCase c : {SymmetricCase::Unsymmetric, SymmetricCase::X_AntiSymmetric, SymmetricCase::Y_AntiSymmetric})
        g.DrawAxisOfSymmetry(6, 10, 0, 0, c, 1, axisPen, symbolPen, false);
    EXPECT_TRUE(calls().empty());
    gdi::DeleteObject(axisPen);
    gdi::DeleteObject(symbolPen);
}

TEST_F(DrawingLayer, BadNetDataIsReportedAndDrawingStops) {
    TwoSquares n;
    n.e[2].Node[3] = 99;  // no such node
    g.DrawFEGrid(n.e, n.x, n.y, false);
    ASSERT_EQ(ui_.messages().size(), 0u);  // element 2's inner side does not use node 99
    g.DrawFEBorder(n.e, n.x, n.y, 0, 0, 0, 1, false, false);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "خطأ");
    // What was drawn before the fault stays: the inner side, element 1's three
    // outer sides and element 2's first one; its second ends at node 99.
    EXPECT_EQ(calls({"LineTo"}).size(), 5u);
}

// ---- point location ----

TEST_F(DrawingLayer, PointLocationPrefersTheLowestElement) {
    TwoSquares n;
    struct Case {
        float x, y;
        bool inside;
        int16_t element;
    } cases[] = {{1, 0.5f, true, 1}, {1.5f, 0.5f, true, 2}, {2.004f, 0.5f, true, 2}, {2.5f, 0.5f, false, 3},
                 {0.5f, -0.005f, true, 1}, {0.5f, 1.02f, false, 3}};
    for (const Case& c : cases) {
        int16_t ie = 0;
        EXPECT_EQ(g.PointInsideElement(ie, c.x, c.y, n.x, n.y, n.e), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(ie, c.element) << c.x << "," << c.y;
    }
    int16_t ie = 7;
    std::vector<FElementType> none;
    EXPECT_FALSE(g.PointInsideElement(ie, 0.5f, 0.5f, n.x, n.y, none));
    EXPECT_EQ(ie, 1);
}

TEST_F(DrawingLayer, PointLocationRoundsTiesToEvenBeforeProbing) {
    // An element from x = 0.135 (13.5 -> 14) to 0.2: the point 0.125 rounds to 12, so
    // its probes are 11 and 13 and miss; 37.5 -> 38 likewise for y.
    std::vector<float> x{0, 0.135f, 0.2f, 0.2f, 0.135f}, y{0, 0, 0, 0.5f, 0.5f};
    std::vector<FElementType> e(2);
    e[1] = quad(1, 2, 3, 4, {0, 0, 0, 0});
    int16_t ie = 0;
    EXPECT_FALSE(g.PointInsideElement(ie, 0.125f, 0.25f, x, y, e));
    std::vector<float> y2{0, 0.385f, 0.385f, 0.5f, 0.5f};  // from y = 38.5 -> 38
    EXPECT_TRUE(g.PointInsideElement(ie, 0.15f, 0.375f, x, y2, e));
    std::vector<float> y3{0, 0.395f, 0.395f, 0.5f, 0.5f};  // from 39.5 -> 40: 37.5 -> 38 misses it
    EXPECT_FALSE(g.PointInsideElement(ie, 0.15f, 0.375f, x, y3, e));
}

TEST_F(DrawingLayer, PointLocationFaultsReachTheCaller) {
    TwoSquares n;
    int16_t ie = 0;
    n.e[1].Node[2] = 50;
    EXPECT_THROW(g.PointInsideElement(ie, 0.5f, 0.5f, n.x, n.y, n.e), plat::VbError);
    TwoSquares m;
    EXPECT_THROW(g.PointInsideElement(ie, 3e7f, 0.5f, m.x, m.y, m.e), plat::VbError);  // 3e9 leaves 32 bits
}

TEST_F(DrawingLayer, PointLocationAgreesWithPolygonRegions) {
    // Random triangles and (also concave) quadrilaterals against the region test
    // of the same corners and probes.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> corner(-300, 300);
    std::uniform_real_distribution<float> at(-3.2f, 3.2f);
    int disagreements = 0, tested = 0;
    for (int shape = 0; shape < 200; ++shape) {
        const int nc = shape % 2 ? 4 : 3;
        std::vector<float> x(nc + 1), y(nc + 1);
        std::vector<gdi::Point> pts;
        for (int k = 1; k <= nc; ++k) {
            x[k] = corner(rng) / 100.0f, y[k] = corner(rng) / 100.0f;
            pts.push_back({static_cast<int32_t>(std::nearbyint(100.0 * x[k])),
                           static_cast<int32_t>(std::nearbyint(100.0 * y[k]))});
        }
        std::vector<FElementType> e(2);
        e[1].Type = nc == 4 ? ElementType::QuadrilateralElement : ElementType::TriangularElement;
        for (int k = 1; k <= nc; ++k) e[1].Node[k] = k;
        const int32_t rgn = gdi::CreatePolygonRgn(pts.data(), nc, gdi::ALTERNATE);
        for (int p = 0; p < 200; ++p) {
            const float px = at(rng), py = at(rng);
            const int32_t cx = static_cast<int32_t>(std::nearbyint(100.0 * px));
            const int32_t cy = static_cast<int32_t>(std::nearbyint(100.0 * py));
            const bool byRegion = gdi::PtInRegion(rgn, cx - 1, cy - 1) || gdi::PtInRegion(rgn, cx + 1, cy - 1) ||
                                  gdi::PtInRegion(rgn, cx + 1, cy + 1) || gdi::PtInRegion(rgn, cx - 1, cy + 1);
            int16_t ie = 0;
            disagreements += g.PointInsideElement(ie, px, py, x, y, e) != byRegion;
            ++tested;
        }
        gdi::DeleteObject(rgn);
    }
    EXPECT_LE(disagreements, tested / 200) << disagreements << " of " << tested;
}
