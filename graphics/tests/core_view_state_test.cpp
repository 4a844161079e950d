// Default drawing scale, page layout, zoom and scroll of the replay window.
#include <gtest/gtest.h>

#include <cmath>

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
