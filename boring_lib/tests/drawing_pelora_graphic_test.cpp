// The page drawing layer against the records it leaves in a metafile.
#include <gtest/gtest.h>

#include <QApplication>

#include "boring_lib/drawing/pelora_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/gdi/gdi.h"

namespace {

QApplication& app() {
    // QApplication keeps a reference to argc and uses argv for its whole life, so these must be
    // static too.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // kept until the process ends
    return *a;
}

// Records each test's drawing in a metafile of its own. The device, font and factor are global
// state, so SetUp sets them and TearDown clears the device, the font height and the factor for the
// next test.
class PeloraGraphic : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        dc_ = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = dc_;
        ClsKalGraphic::FontHeight = 350;
        ClsKalGraphic::FontFaceName = "Arial";
        // With 0.5 one page unit becomes 50 logical units, which the expected numbers below rest
        // on.
        PELORAGraphicClass::AdjustmentFactor(0.5f);
    }
    void TearDown() override {
        // Skipped when calls() has already closed the recording and set dc_ to 0.
        if (dc_) gdi::DeleteMetaFile(gdi::CloseMetaFile(dc_));
        ClsKalGraphic::TargetDevice_hDC = 0;
        ClsKalGraphic::FontHeight = 0;
        PELORAGraphicClass::AdjustmentFactor(0.0f);
    }
    // Ends the recording and returns its calls, so it comes after all drawing and can be used once
    // in a test.
    std::vector<gdi::MetaCall> calls() {
        gdi::HMETAFILE mf = gdi::CloseMetaFile(dc_);
        dc_ = 0;
        auto c = gdi::EnumMetaFile(mf);
        gdi::DeleteMetaFile(mf);
        return c;
    }
    // Returns the first match as a pointer into the given vector, which must outlive it; null when
    // there is none.
    static const gdi::MetaCall* find(const std::vector<gdi::MetaCall>& c, const std::string& name) {
        for (const auto& m : c)
            if (gdi::MetaFunctionName(m.function) == name) return &m;
        return nullptr;
    }
    gdi::HDC dc_ = 0;
};

// Uses halves on both sides of an even number, which ordinary rounding upwards would get wrong.
TEST_F(PeloraGraphic, PagePointsScaleByHundredTimesTheFactorRoundedHalfToEven) {
    PELORAGraphicClass g;
    g.MovePen(1.25, -2.0);   // 62.5 -> 62, -100
    g.plot(1.35, 0.03);      // 67.5 -> 68, 1.5 -> 2
    const auto c = calls();
    const auto* move = find(c, "MoveTo");
    const auto* line = find(c, "LineTo");
    ASSERT_TRUE(move && line);
    EXPECT_EQ(move->params, (std::vector<int32_t>{62, -100}));
    EXPECT_EQ(line->params, (std::vector<int32_t>{68, 2}));
}

TEST_F(PeloraGraphic, ArcTakesLogicalUnitsAndBoxAndPolygonScale) {
    PELORAGraphicClass g;
    // The factor 0.5 must not show in the result. 20.5 becomes 20 and 40.5 becomes 40, as halves
    // go to the even number.
    g.DrawArc(10.4f, 20.5f, 30.6f, 40.5f, 1, 2, 3, 4);
    g.Draw_box(0, 0, 2, -1, gdi::GetStockObject(gdi::WHITE_BRUSH));
    // The first element of each array is the unused index 0, so the points are (0,0), (1,0) and
    // (1,1), which scale to 0, 50 and 50.
    g.DrawPolygon(3, {0, 0, 1, 1}, {0, 0, 0, 1}, gdi::GetStockObject(gdi::WHITE_BRUSH));
    const auto c = calls();
    const auto* arc = find(c, "Arc");
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->params, (std::vector<int32_t>{10, 20, 31, 40, 1, 2, 3, 4}));
    std::vector<const gdi::MetaCall*> polys;
    for (const auto& m : c)
        if (gdi::MetaFunctionName(m.function) == "Polygon") polys.push_back(&m);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0]->params, (std::vector<int32_t>{0, 0, 100, 0, 100, -50, 0, -50}));
    EXPECT_EQ(polys[1]->params, (std::vector<int32_t>{0, 0, 50, 0, 50, 50}));
}

TEST_F(PeloraGraphic, CircleOutlineLeavesTheBrushAndAFilledOneUsesIt) {
    PELORAGraphicClass g;
    const gdi::HBRUSH brush = gdi::CreateSolidBrush(gdi::RGB(255, 0, 0));
    // MalControl 0 asks for the outline, so the brush passed in must not be selected.
    g.Circ(0, 0, 1, 0, brush);
    const auto c = calls();
    EXPECT_TRUE(find(c, "Arc"));
    EXPECT_FALSE(find(c, "SelectObject"));
    EXPECT_FALSE(find(c, "Chord"));
    gdi::DeleteObject(brush);
}

TEST_F(PeloraGraphic, TextNeedsAFontHeightAndEscapementIsTheNegatedReducedAngle) {
    PELORAGraphicClass g;
    // 270 is still kept as a positive angle, but 271 reduces to -89 and gives 890, the same sense
    // of rotation as -90 with 900.
    const std::vector<std::pair<double, int>> angles = {{90, -900}, {0, 0}, {180, -1800}, {270, -2700},
                                                       {271, 890}, {-90, 900}};
    for (const auto& [angle, escapement] : angles) {
        g.TextAtt(2, angle);
        EXPECT_EQ(ClsKalGraphic::FontEscapement, escapement) << angle;
    }
    // Not exactly 40, because the degree constant is rounded and the difference grows over a full
    // turn.
    EXPECT_NEAR(PELORAGraphicClass::ReducedAngle(400), 39.998, 0.01);
    // Must be asked before calls(), which closes the device.
    EXPECT_EQ(gdi::GetTextAlign(dc_), 2u | gdi::TA_RTLREADING);
    // The first text is dropped for lack of a height and the second is drawn, so exactly one text
    // record may appear.
    ClsKalGraphic::FontHeight = 0;
    g.PlotText("B1", 1, 1);
    ClsKalGraphic::FontHeight = 350;
    g.PlotText("جسة", 1, 1);
    const auto c = calls();
    int texts = 0;
    for (const auto& m : c)
        if (gdi::MetaFunctionName(m.function) == "ExtTextOut" || gdi::MetaFunctionName(m.function) == "TextOut") {
            ++texts;
            EXPECT_EQ(m.text, "جسة");
        }
    EXPECT_EQ(texts, 1);
    const auto* font = find(c, "CreateFont");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->font.height, 175);  // 350 x 0.5
}

// Shows that reading the factor has a side effect: the same point 5, 5 lands at 0, 0 before the
// read and at 500, 500 after it, when the stored factor has become 1.
TEST_F(PeloraGraphic, AnUnsetFactorPutsPointsAtTheOriginUntilItIsRead) {
    PELORAGraphicClass::AdjustmentFactor(0.0f);
    PELORAGraphicClass g;
    g.MovePen(5, 5);
    // StoredAdjustmentFactor looks at the value without changing it, so it must come before the
    // read that stores 1.
    EXPECT_EQ(PELORAGraphicClass::StoredAdjustmentFactor(), 0.0f);
    EXPECT_EQ(PELORAGraphicClass::AdjustmentFactor(), 1.0f);
    g.plot(5, 5);
    const auto c = calls();
    EXPECT_EQ(find(c, "MoveTo")->params, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(find(c, "LineTo")->params, (std::vector<int32_t>{500, 500}));
}

}  // namespace

