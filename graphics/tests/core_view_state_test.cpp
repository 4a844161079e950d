// Default drawing scale, page layout, zoom and scroll of the replay window.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/graphic_project.h"
#include "graphics/core/view_state.h"

using graphics::PageSettings;
using graphics::ViewState;

namespace {

ViewState extents(float x0, float x1, float y0, float y1) {
    ViewState v;
    v.Xmin = x0, v.Xmax = x1, v.Ymin = y0, v.Ymax = y1;
    return v;
}

}  // namespace

// Net 20 m x 10 m on 277 mm x 190 mm, heading font 0.5: V = 190 - 0.5*2*1.15
// = 188.85; rx = 20000/277 = 72.2, ry = 10000/188.85 = 52.95, r = 72.2;
// denominator Int(72.2*1.3/5)*5 = 90, AF = 0.05/0.09.
TEST(GraphicsScaleDetermine, FitsTheNetTo1To90OnTheSheet) {
    ViewState v = extents(0, 20, 0, 10);
    graphics::AxisScaling ax;
    PageSettings page;
    graphics::scaleDetermine(v, ax, page);
    EXPECT_FLOAT_EQ(v.DrawingScale, 0.09f);
    EXPECT_NEAR(graphics::adjustmentFactorFor(v.DrawingScale), 0.05 / 0.09, 1e-6);
    // The extents span the usable paper at the new scale.
    EXPECT_NEAR(v.Xmax - v.Xmin, 277 * 0.09, 1e-3);
    EXPECT_NEAR(v.Ymax - v.Ymin, 188.85 * 0.09, 1e-3);
    EXPECT_NEAR((v.Xmin + v.Xmax) / 2, 10, 1e-4) << "grown about the centre";
    EXPECT_FLOAT_EQ(ax.DxInt, 2);
    EXPECT_FLOAT_EQ(ax.DyInt, 1);
    EXPECT_FLOAT_EQ(ax.MaxXaxis, 24);  // Int(20/2 + 0.5)*2 + 4
    EXPECT_FLOAT_EQ(ax.MinXaxis, -4);
}

TEST(GraphicsScaleDetermine, SmallNetsNeverGetAScaleOfZero) {
    for (float size : {0.001f, 0.05f, 0.2f}) {
        ViewState v = extents(0, size, 0, size / 2);
        graphics::AxisScaling ax;
        graphics::scaleDetermine(v, ax, PageSettings{});
        EXPECT_GT(v.DrawingScale, 0) << size;
        EXPECT_FLOAT_EQ(v.DrawingScale, 0.005f) << "1:5 at least";
        EXPECT_TRUE(std::isfinite(graphics::adjustmentFactorFor(v.DrawingScale)));
    }
    ViewState point = extents(3, 3, 4, 4);  // a single node
    graphics::AxisScaling ax;
    graphics::scaleDetermine(point, ax, PageSettings{});
    EXPECT_GT(point.DrawingScale, 0);
}

TEST(GraphicsPageLayout, WidensTheExtentsToTheSheetAtTheScale) {
    ViewState v = extents(0, 12, 0, 8);
    v.DrawingScale = 0.1f;
    PageSettings page;
    graphics::layoutPage(v, page);
    EXPECT_NEAR(v.Xmax - v.Xmin, 27.7, 1e-3);
    EXPECT_NEAR(v.Ymax - v.Ymin, 19.0, 1e-3);
    EXPECT_LE(v.Xmin, 0);
    EXPECT_GE(v.Xmax, 12);
    EXPECT_LE(v.Ymin, -0.5f * 1.1f * 3 * 0.1f + 1e-4) << "room for the headings";
}

TEST(GraphicsPageLayout, FreezesThePictureAsThePageExtents) {
    graphics::axisScaling() = graphics::AxisScaling{};  // no axis box of an earlier project
    ViewState v = extents(0, 12, 0, 8);
    v.DrawingScale = 0.1f;
    graphics::layoutPage(v, PageSettings{});
    EXPECT_FLOAT_EQ(v.PageXmin, 0);
    EXPECT_FLOAT_EQ(v.PageXmax, 12);
    EXPECT_FLOAT_EQ(v.PageYmax, 8);
    // A single node still gives a picture of 1 m x 1 m.
    ViewState p = extents(2, 2, 3, 3);
    p.DrawingScale = 0.1f;
    graphics::layoutPage(p, PageSettings{});
    EXPECT_FLOAT_EQ(p.PageXmin, 2);
    EXPECT_FLOAT_EQ(p.PageXmax, 3);
    EXPECT_FLOAT_EQ(p.PageYmin, 3);
    EXPECT_FLOAT_EQ(p.PageYmax, 4);
    // A picture larger than the paper at the scale gets a sheet of the paper's shape around it.
    ViewState big = extents(0, 60, 0, 10);
    big.DrawingScale = 0.1f;
    graphics::layoutPage(big, PageSettings{});
    EXPECT_NEAR((big.Xmax - big.Xmin) / (big.Ymax - big.Ymin), 277.0 / 190.0, 1e-4);
    EXPECT_LE(big.Xmin, 1e-4);
    EXPECT_GE(big.Xmax, 60 - 1e-4);
    // With the scaled axes on, the axis box is part of the picture.
    graphics::axisScaling().MinXaxis = -4, graphics::axisScaling().MaxXaxis = 16;
    graphics::axisScaling().MinYaxis = -2, graphics::axisScaling().MaxYaxis = 10;
    ViewState a = extents(0, 12, 0, 8);
    a.DrawingScale = 0.1f;
    graphics::layoutPage(a, PageSettings{});
    EXPECT_FLOAT_EQ(a.PageXmin, -4);
    EXPECT_FLOAT_EQ(a.PageYmax, 10);
    graphics::axisScaling() = graphics::AxisScaling{};
}

TEST(GraphicsReplayWindow, ZoomAndScrollChangeOnlyTheWindow) {
    ViewState v = extents(-2, 18, -1, 9);
    const float af = 0.5f;
    graphics::resetReplayWindow(v, af);
    EXPECT_EQ(v.ViewWidth, 1000);
    EXPECT_EQ(v.ViewHeight, 500);
    EXPECT_EQ(v.ViewOriginX, -100);
    EXPECT_EQ(v.ViewOriginY, -50);
    EXPECT_EQ(graphics::zoomPercent(v, af), 100);

    ASSERT_TRUE(graphics::applyZoomPercent(v, af, 200));
    EXPECT_EQ(v.ViewWidth, 500);
    EXPECT_EQ(v.ViewHeight, 250);
    EXPECT_EQ(v.ViewOriginX, -100) << "the origin stays";
    EXPECT_EQ(graphics::zoomPercent(v, af), 200);
    EXPECT_FALSE(graphics::applyZoomPercent(v, af, 0));
    EXPECT_FALSE(graphics::applyZoomPercent(v, af, 40000));
    EXPECT_EQ(v.ViewWidth, 500) << "a refused value changes nothing";

    graphics::resetReplayWindow(v, af);
    graphics::scaleReplayWindow(v, 0.95);
    graphics::scaleReplayWindow(v, 1.05);
    EXPECT_EQ(v.ViewWidth, 998) << "950 * 1.05 = 997.5, to even";

    graphics::scrollHorizontal(v, af, 1000);
    EXPECT_EQ(v.ViewOriginX, -100 + 1000) << "one whole drawing width";
    graphics::scrollHorizontal(v, af, -1000);
    EXPECT_EQ(v.ViewOriginX, -100 - 1000);
    graphics::scrollVertical(v, af, 1000);
    EXPECT_EQ(v.ViewOriginY, -50 - 500);
    graphics::scrollVertical(v, af, 0);
    EXPECT_EQ(v.ViewOriginY, -50);
}

TEST(GraphicsReplayWindow, ZoomWindowShowsTheDraggedRectangle) {
    ViewState v = extents(0, 20, 0, 10);
    const float af = 0.5f;
    graphics::resetReplayWindow(v, af);
    int32_t h = 0, vert = 0;
    EXPECT_FALSE(graphics::zoomToRectangle(v, af, {100, 100}, {101, 99}, h, vert)) << "a click is no rectangle";
    EXPECT_EQ(v.ViewWidth, 1000);
    ASSERT_TRUE(graphics::zoomToRectangle(v, af, {1000, 800}, {400, 200}, h, vert));
    EXPECT_EQ(v.ViewWidth, 300);
    EXPECT_EQ(v.ViewHeight, 300);
    EXPECT_EQ(v.ViewOriginX, 200);
    EXPECT_EQ(v.ViewOriginY, 100);
    EXPECT_EQ(h, 200);     // (400 - 0) * 10 / 20: a fifth of the drawing width
    EXPECT_EQ(vert, -200); // (0 - 200) * 10 / 10
}

TEST(GraphicsReplayWindow, PixelsMapBackToDrawingUnits) {
    ViewState v = extents(0, 20, 0, 10);
    const float af = 0.5f;
    graphics::resetReplayWindow(v, af);
    // 1025 x 545 pixels: 1000 x 520 for the view, the width fits 1000 units.
    const gdi::Point lowerLeft = graphics::pixelToDrawing(v, af, 1025, 545, 5, 545 - 20);
    EXPECT_EQ(lowerLeft.x, 0);
    EXPECT_EQ(lowerLeft.y, 0);
    const gdi::Point p = graphics::pixelToDrawing(v, af, 1025, 545, 505, 525 - 250);
    EXPECT_EQ(p.x, 1000);  // 500 logical units = 1000 drawing units = 10 m
    EXPECT_EQ(p.y, 500);
}

namespace {
// A single slab of 12 m x 8 m, nodes every 0.5 m, its origin at (100, 50).
graphics::GraphicProject gridSlab() {
    graphics::GraphicProject p;
    p.list.IsolatedSlab = true;
    p.list.NProject = 1;
    p.nets.resize(2);
    graphics::SlabNet& n = p.nets[1];
    n.NetLoaded = true;
    n.XGriD.assign(1, 0.0f), n.YGriD.assign(1, 0.0f);
    for (int j = 0; j <= 16; ++j)
        for (int i = 0; i <= 24; ++i) n.XGriD.push_back(0.5f * i), n.YGriD.push_back(0.5f * j);
    n.NK = static_cast<int32_t>(n.XGriD.size()) - 1;
    n.Xmax = 12, n.Ymax = 8, n.Xo = 100, n.yo = 50;
    return p;
}
}  // namespace

// The page fitted to a drawing range: the scale the automatic rule gives the
// extents of the range's nodes (the opening's for a range of every node), the
// axes ending at those nodes rounded out to the interval; a fixed scale stays;
// a range without a node changes nothing.
TEST(GraphicsScaleDetermine, ARangeGetsTheScaleAndAxesOfItsNodes) {
    const graphics::GraphicProject p = gridSlab();
    PageSettings page;
    struct KeepAxes {
        graphics::AxisScaling saved = graphics::axisScaling();
        ~KeepAxes() { graphics::axisScaling() = saved; }
    } keep;
    // the opening: the whole net (global metres)
    ViewState open = extents(100, 112, 50, 58);
    graphics::AxisScaling whole;
    graphics::scaleDetermine(open, whole, page);
    struct Case {
        float xs, xe, ys, ye;
        bool keep;
        bool fitted;
        float ax0, ax1, ay0, ay1;  // the axes expected (global)
        float nodes[4];            // the nodes' extents the scale is chosen for
    };
    const Case cases[] = {
        {0, 6, 0, 4, false, true, 100, 106, 50, 54, {100, 106, 50, 54}},
        {0.4f, 5.6f, 0.6f, 3.4f, false, true, 100, 106, 51, 53, {100.5f, 105.5f, 51, 53}},  // rounded out
        {2, 3, 2, 2, false, true, 102, 103, 51, 53, {102, 103, 52, 52}},  // one row: an interval each side
        {0, 6, 0, 4, true, true, 100, 106, 50, 54, {}},                     // the user's scale stays
        {-1, 13, -1, 9, false, true, whole.MinXaxis, whole.MaxXaxis, whole.MinYaxis, whole.MaxYaxis, {100, 112, 50, 58}},
        {20, 30, 20, 30, false, false, 0, 0, 0, 0, {}},                     // no node
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xs << ".." << c.xe << " x " << c.ys << ".." << c.ye);
        graphics::GraphicState s;
        s.RangeSet = true;
        s.Range.XStart = c.xs, s.Range.XEnd = c.xe, s.Range.YStart = c.ys, s.Range.YEnd = c.ye;
        graphics::axisScaling() = whole;
        ViewState v;
        v.DrawingScale = 0.2f;
        ASSERT_EQ(graphics::fitScaleToRange(v, p, s, page, 0, c.keep), c.fitted);
        const graphics::AxisScaling a = graphics::axisScaling();
        if (!c.fitted || c.keep) {
            EXPECT_EQ(v.DrawingScale, 0.2f);
            if (!c.fitted) {
                EXPECT_EQ(a.MaxXaxis, whole.MaxXaxis);
            }
        } else {
            ViewState auto_ = extents(c.nodes[0], c.nodes[1], c.nodes[2], c.nodes[3]);
            graphics::AxisScaling ignored;
            graphics::scaleDetermine(auto_, ignored, page);
            EXPECT_EQ(v.DrawingScale, auto_.DrawingScale);
        }
        if (!c.fitted) continue;
        EXPECT_FLOAT_EQ(a.MinXaxis, c.ax0);
        EXPECT_FLOAT_EQ(a.MaxXaxis, c.ax1);
        EXPECT_FLOAT_EQ(a.MinYaxis, c.ay0);
        EXPECT_FLOAT_EQ(a.MaxYaxis, c.ay1);
    }
    // the whole net's scale is the opening's
    graphics::GraphicState all;
    all.RangeSet = true;
    all.Range = {0, 12, 0, 8, 0, 0};
    ViewState v;
    ASSERT_TRUE(graphics::fitScaleToRange(v, p, all, page, 0, false));
    EXPECT_EQ(v.DrawingScale, open.DrawingScale);
}
